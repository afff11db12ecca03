# Programs that tests start as real processes.
add_subdirectory(${CMAKE_CURRENT_SOURCE_DIR}/helpers ${CMAKE_CURRENT_BINARY_DIR}/helpers)

# The chapter window's reader: a recording program stands in for it.
add_dependencies(tst_readerstart recordingreader)
target_compile_definitions(tst_readerstart PRIVATE RECORDING_READER="$<TARGET_FILE:recordingreader>")

# Printers: private CUPS schedulers (see services/cups-start.sh): "queue" has one virtual
# printer that is not the default, "empty" none, "default" the same printer as the default
# destination, and "refusing" a default printer that accepts no jobs.
foreach(kind queue empty default refusing)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/cups-${kind})
    add_test(NAME cups_${kind}_start
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/services/cups-start.sh ${folder} ${kind})
    add_test(NAME cups_${kind}_stop COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/services/cups-stop.sh ${folder})
    set_tests_properties(cups_${kind}_start PROPERTIES FIXTURES_SETUP cups_${kind} TIMEOUT 30)
    set_tests_properties(cups_${kind}_stop PROPERTIES FIXTURES_CLEANUP cups_${kind} TIMEOUT 30)
endforeach()
# A print server that never answers stands in the test itself (a local socket).
find_package(Qt6 6.4 REQUIRED COMPONENTS Network)
target_link_libraries(tst_printers PRIVATE Qt6::Network)
add_dependencies(tst_printers printercount_helper)
target_compile_definitions(tst_printers PRIVATE
    PRINTER_COUNT_PROGRAM="$<TARGET_FILE:printercount_helper>"
    CUPS_WITH_QUEUE="${CMAKE_CURRENT_BINARY_DIR}/cups-queue"
    CUPS_WITHOUT_QUEUE="${CMAKE_CURRENT_BINARY_DIR}/cups-empty")
set_tests_properties(tst_printers PROPERTIES FIXTURES_REQUIRED "cups_queue;cups_empty")

# The book's reader, in the test process and as the real program. It prints on the default
# scheduler's queue and reads back what arrived there, as the whole road does: one at a time.
target_link_libraries(tst_readerrun PRIVATE lexivo_reader_core)
add_dependencies(tst_readerprogram recordingreader)
target_compile_definitions(tst_readerprogram PRIVATE
    RECORDING_READER="$<TARGET_FILE:recordingreader>"
    CUPS_DEFAULT_QUEUE="${CMAKE_CURRENT_BINARY_DIR}/cups-default"
    CUPS_REFUSING_QUEUE="${CMAKE_CURRENT_BINARY_DIR}/cups-refusing"
    CUPS_WITH_QUEUE="${CMAKE_CURRENT_BINARY_DIR}/cups-queue"
    CUPS_WITHOUT_QUEUE="${CMAKE_CURRENT_BINARY_DIR}/cups-empty")
set_tests_properties(tst_readerprogram PROPERTIES
    FIXTURES_REQUIRED "cups_default;cups_refusing;cups_queue;cups_empty"
    RESOURCE_LOCK cups_default TIMEOUT 240)

# The file copy test runs the program's file operations inside read-only and full mounts
# through this helper.
add_dependencies(tst_filecopy filecopy_helper)
target_compile_definitions(tst_filecopy PRIVATE FILECOPY_HELPER="$<TARGET_FILE:filecopy_helper>")

# The sound tests use the player and the WAV reader directly, besides the real service.
foreach(name tst_wavfile tst_sound tst_soundnoserver)
    target_link_libraries(${name} PRIVATE lexivo_sound)
endforeach()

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
add_dependencies(tst_sound musicmemory)
target_compile_definitions(tst_sound PRIVATE MUSIC_MEMORY_PROGRAM="$<TARGET_FILE:musicmemory>")
set_property(TEST tst_sound APPEND PROPERTY ENVIRONMENT "PULSE_SERVER=unix:${LEXIVO_PULSE_DIR}/native")
# No server at all: the socket the program is pointed at does not exist.
set_property(TEST tst_soundnoserver APPEND PROPERTY ENVIRONMENT
    "PULSE_SERVER=unix:${CMAKE_CURRENT_BINARY_DIR}/no-pulse-server/native")
# A server that never answers: the test closes it at its end, so the test program ends at
# once; waiting for Qt's own connect limit (30 s) would show as a slow exit.
set_tests_properties(tst_soundhungserver PROPERTIES TIMEOUT 20)

# The movie control tests play movies they make with the SWF writer, on the real engine.
target_link_libraries(tst_moviecontrol PRIVATE lexivo_swfwriter)
target_link_libraries(tst_swfwriter PRIVATE lexivo_swfwriter)
target_link_libraries(tst_swfplayback PRIVATE lexivo_swfwriter)

# The movie engine's start, with the program run as root and as an ordinary user, also on a
# system without user namespaces.
add_dependencies(tst_movieenginestart withoutusernamespaces)
target_compile_definitions(tst_movieenginestart PRIVATE
    WITHOUT_USER_NAMESPACES="$<TARGET_FILE:withoutusernamespaces>")

# The start window with its real services in a process of its own: this helper shows it
# and clicks one of its buttons while they slide in (its "Exit" must end that process).
add_dependencies(tst_startwindow startwindowclick)
target_compile_definitions(tst_startwindow PRIVATE START_WINDOW_CLICK_PROGRAM="$<TARGET_FILE:startwindowclick>")

# The whole road: the real program on its own X display, driven as a user would, with the
# sound server and the print queues above, a recording reader and a recording browser; then
# once more with the book's own reader, preset by an administrator.
add_dependencies(tst_wholeroad recordingreader)
target_compile_definitions(tst_wholeroad PRIVATE
    RECORDING_READER="$<TARGET_FILE:recordingreader>"
    CUPS_WITH_QUEUE="${CMAKE_CURRENT_BINARY_DIR}/cups-queue"
    CUPS_DEFAULT_QUEUE="${CMAKE_CURRENT_BINARY_DIR}/cups-default")
set_tests_properties(tst_wholeroad PROPERTIES
    FIXTURES_REQUIRED "cups_queue;cups_default;pulse_server"
    RESOURCE_LOCK "pulse_server;cups_default" TIMEOUT 400)
set_property(TEST tst_wholeroad APPEND PROPERTY ENVIRONMENT "PULSE_SERVER=unix:${LEXIVO_PULSE_DIR}/native")

# --- Under a window manager ------------------------------------------------------------------
# What depends on frames, placement, activation and focus runs again on a private X display
# with openbox, in process (xcb): a test's main() starts the display when LEXIVO_TEST_DISPLAY
# is "openbox". tst_windowmanager always runs there, with another program's window at hand.
foreach(name tst_aboutbox tst_chapterwindow tst_optionsdialog tst_pathpicker tst_startwindow)
    add_test(NAME ${name}_openbox COMMAND ${name})
    set_tests_properties(${name}_openbox PROPERTIES
        ENVIRONMENT "LEXIVO_TEST_DISPLAY=openbox;LC_ALL=C.UTF-8"
        TIMEOUT 300)
endforeach()
add_dependencies(tst_windowmanager otherwindow)
target_compile_definitions(tst_windowmanager PRIVATE OTHER_WINDOW_PROGRAM="$<TARGET_FILE:otherwindow>")
