# The start window with its real services in a process of its own: this helper shows it
# and clicks one of its buttons while they slide in (its "Exit" must end that process).
add_executable(form1click helpers/form1click.cpp)
target_link_libraries(form1click PRIVATE lexivo_core Qt6::Test)
add_dependencies(tst_form1 form1click)
target_compile_definitions(tst_form1 PRIVATE FORM1_CLICK_PROGRAM="$<TARGET_FILE:form1click>")
