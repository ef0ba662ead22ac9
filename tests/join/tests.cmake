quillary_add_test(tst_clipboardprobe SOURCES join/tst_clipboardprobe.cpp LIBS quillary_join)
quillary_add_test(tst_operations SOURCES join/tst_operations.cpp join/FakeWord.h join/JoinRig.h LIBS quillary_join)
quillary_add_test(tst_joindriver SOURCES join/tst_joindriver.cpp join/FakeWord.h join/JoinRig.h LIBS quillary_join)
quillary_add_test(tst_joinwindow SOURCES join/tst_joinwindow.cpp join/FakeWord.h LIBS quillary_app)
quillary_add_test(tst_pdfexport SOURCES join/tst_pdfexport.cpp LIBS quillary_join)
# Every result option at once, rendered by LibreOffice: labelled with the page checks, so the
# sanitizer build leaves it out; skipped where soffice or poppler is missing.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
    add_test(NAME result_options_rendered
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/check_options.py
            --join $<TARGET_FILE:quillary-join>)
    set(options_home ${CMAKE_CURRENT_BINARY_DIR}/home/options)
    file(MAKE_DIRECTORY ${options_home}/config ${options_home}/runtime)
    file(CHMOD ${options_home}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    set_tests_properties(result_options_rendered PROPERTIES
        LABELS pages
        TIMEOUT 600
        SKIP_RETURN_CODE 77
        ENVIRONMENT
        "HOME=${options_home};XDG_CONFIG_HOME=${options_home}/config;XDG_RUNTIME_DIR=${options_home}/runtime")
endif()
# Each document's fields after LibreOffice updates the result's: skipped without soffice, the
# Python bridge to it or poppler.
if(Python3_Interpreter_FOUND)
    add_test(NAME own_fields_updated
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/check_own_fields.py
            --join $<TARGET_FILE:quillary-join>)
    set(fields_home ${CMAKE_CURRENT_BINARY_DIR}/home/fields)
    file(MAKE_DIRECTORY ${fields_home}/config ${fields_home}/runtime)
    file(CHMOD ${fields_home}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    set_tests_properties(own_fields_updated PROPERTIES
        LABELS pages
        TIMEOUT 600
        SKIP_RETURN_CODE 77
        ENVIRONMENT
        "HOME=${fields_home};XDG_CONFIG_HOME=${fields_home}/config;XDG_RUNTIME_DIR=${fields_home}/runtime")
endif()
