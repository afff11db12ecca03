# --- Sound: a private PulseAudio server with a null sink for the real-sound tests ---------
# Its socket path has to fit a Unix socket address (108 bytes); a deep build folder gets a
# short folder under /tmp instead.
set(LEXIVO_PULSE_DIR ${CMAKE_CURRENT_BINARY_DIR}/pulse)
string(LENGTH "${LEXIVO_PULSE_DIR}/native" pulse_socket_length)
if(pulse_socket_length GREATER 100)
    string(MD5 pulse_hash "${CMAKE_CURRENT_BINARY_DIR}")
    string(SUBSTRING "${pulse_hash}" 0 12 pulse_hash)
    set(LEXIVO_PULSE_DIR /tmp/lexivo-pulse-${pulse_hash})
endif()
add_test(NAME pulse_server_start
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/services/pulse-server.sh start ${LEXIVO_PULSE_DIR})
add_test(NAME pulse_server_stop
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/services/pulse-server.sh stop ${LEXIVO_PULSE_DIR})
set_tests_properties(pulse_server_start PROPERTIES FIXTURES_SETUP pulse_server TIMEOUT 30)
set_tests_properties(pulse_server_stop PROPERTIES FIXTURES_CLEANUP pulse_server TIMEOUT 30)
set_tests_properties(tst_sound PROPERTIES FIXTURES_REQUIRED pulse_server RESOURCE_LOCK pulse_server)
set_property(TEST tst_sound APPEND PROPERTY ENVIRONMENT "PULSE_SERVER=unix:${LEXIVO_PULSE_DIR}/native")
# No server at all: the socket the program is pointed at does not exist.
set_property(TEST tst_soundnoserver APPEND PROPERTY ENVIRONMENT
    "PULSE_SERVER=unix:${CMAKE_CURRENT_BINARY_DIR}/no-pulse-server/native")
# A server that never answers: the test closes it at its end, so the test program ends at
# once; waiting for Qt's own connect limit (30 s) would show as a slow exit.
set_tests_properties(tst_soundhungserver PROPERTIES TIMEOUT 20)
