quillary_add_test(tst_clipboardprobe SOURCES join/tst_clipboardprobe.cpp LIBS quillary_join)
quillary_add_test(tst_operations SOURCES join/tst_operations.cpp join/FakeWord.h join/JoinRig.h LIBS quillary_join)
quillary_add_test(tst_joindriver SOURCES join/tst_joindriver.cpp join/FakeWord.h join/JoinRig.h LIBS quillary_join)
quillary_add_test(tst_joinwindow SOURCES join/tst_joinwindow.cpp join/FakeWord.h LIBS quillary_app)
quillary_add_test(tst_pdfexport SOURCES join/tst_pdfexport.cpp LIBS quillary_join)
# Checks of joins rendered by LibreOffice: labelled with the page checks, so the sanitizer build
# leaves them out; skipped (77) where soffice or poppler is missing.
find_package(Python3 COMPONENTS Interpreter)
function(quillary_add_rendered_check name script)
    add_test(NAME ${name}
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${script}
            --join $<TARGET_FILE:quillary-join>)
    set(home ${CMAKE_CURRENT_BINARY_DIR}/home/${name})
    file(MAKE_DIRECTORY ${home}/config ${home}/runtime)
    file(CHMOD ${home}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    set_tests_properties(${name} PROPERTIES
        LABELS pages
        TIMEOUT 600
        SKIP_RETURN_CODE 77
        ENVIRONMENT "HOME=${home};XDG_CONFIG_HOME=${home}/config;XDG_RUNTIME_DIR=${home}/runtime")
endfunction()
if(Python3_Interpreter_FOUND)
    # Every result option at once.
    quillary_add_rendered_check(result_options_rendered check_options.py)
    # Each document's fields after LibreOffice updates the result's (needs its Python bridge).
    quillary_add_rendered_check(own_fields_updated check_own_fields.py)
endif()
quillary_add_test(tst_passwords SOURCES join/tst_passwords.cpp support/ProtectedFiles.h LIBS quillary_join)
quillary_add_test(tst_outsidelinks SOURCES join/tst_outsidelinks.cpp LIBS quillary_join Qt6::Gui)
