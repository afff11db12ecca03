# Programs that tests start as real processes.
add_subdirectory(${CMAKE_CURRENT_SOURCE_DIR}/helpers ${CMAKE_CURRENT_BINARY_DIR}/helpers)

# The chapter window's reader: a recording program stands in for it.
add_dependencies(tst_readerstart recordingreader)
target_compile_definitions(tst_readerstart PRIVATE RECORDING_READER="$<TARGET_FILE:recordingreader>")

# Printers: two private CUPS schedulers, one with a single virtual queue and one with none.
foreach(kind queue empty)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/cups-${kind})
    add_test(NAME cups_${kind}_start
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/services/cups-start.sh ${folder} ${kind})
    add_test(NAME cups_${kind}_stop COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/services/cups-stop.sh ${folder})
    set_tests_properties(cups_${kind}_start PROPERTIES FIXTURES_SETUP cups_${kind} TIMEOUT 30)
    set_tests_properties(cups_${kind}_stop PROPERTIES FIXTURES_CLEANUP cups_${kind} TIMEOUT 30)
endforeach()
add_dependencies(tst_printers printercount)
target_compile_definitions(tst_printers PRIVATE
    PRINTER_COUNT_PROGRAM="$<TARGET_FILE:printercount>"
    CUPS_WITH_QUEUE="${CMAKE_CURRENT_BINARY_DIR}/cups-queue"
    CUPS_WITHOUT_QUEUE="${CMAKE_CURRENT_BINARY_DIR}/cups-empty")
set_tests_properties(tst_printers PROPERTIES FIXTURES_REQUIRED "cups_queue;cups_empty")

# The file copy test runs the program's file operations inside read-only and full mounts
# through this helper.
add_dependencies(tst_filecopy filecopy_helper)
target_compile_definitions(tst_filecopy PRIVATE FILECOPY_HELPER="$<TARGET_FILE:filecopy_helper>")
