# The file copy test runs the program's file operations inside read-only and full mounts
# through this helper.
add_executable(filecopy_helper helpers/filecopy_helper.cpp)
target_link_libraries(filecopy_helper PRIVATE lexivo_core)
add_dependencies(tst_filecopy filecopy_helper)
target_compile_definitions(tst_filecopy PRIVATE FILECOPY_HELPER="$<TARGET_FILE:filecopy_helper>")
