# The fidelity check joins the corpus with quillary-join and compares LibreOffice renderings of
# the sources and the results. Slow and needs soffice: labelled so it can be left out (-LE fidelity).
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
    add_test(NAME fidelity
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/check_fidelity.py
            --join $<TARGET_FILE:quillary-join>
            --corpus ${CMAKE_CURRENT_LIST_DIR}/../data/corpus)
    set(fidelity_home ${CMAKE_CURRENT_BINARY_DIR}/home/fidelity)
    file(MAKE_DIRECTORY ${fidelity_home}/config ${fidelity_home}/runtime)
    file(CHMOD ${fidelity_home}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    set_tests_properties(fidelity PROPERTIES
        LABELS fidelity
        TIMEOUT 1200
        SKIP_REGULAR_EXPRESSION "^SKIP fidelity:"
        ENVIRONMENT
        "QT_QPA_PLATFORM=${QUILLARY_TEST_PLATFORM};HOME=${fidelity_home};XDG_CONFIG_HOME=${fidelity_home}/config;XDG_RUNTIME_DIR=${fidelity_home}/runtime")
endif()
