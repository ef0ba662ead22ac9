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
quillary_add_test(tst_outsidelinks SOURCES join/tst_outsidelinks.cpp LIBS quillary_join Qt6::Gui)
