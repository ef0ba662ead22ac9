# Page for page: pairs and triples of real documents keep their pages when joined, and the first
# document's pages stay as they were. Renders with LibreOffice: labelled so it can be left out
# (-LE pages); skipped where soffice or the corpus is missing.
set(QUILLARY_REALWORLD_CORPUS "${PROJECT_SOURCE_DIR}/../shared/corpus/realworld"
    CACHE PATH "Folder of real-world .docx files the real-world checks join")
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
    add_test(NAME pages
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/check_pages.py
            --join $<TARGET_FILE:quillary-join>
            --corpus ${QUILLARY_REALWORLD_CORPUS})
    set(pages_home ${CMAKE_CURRENT_BINARY_DIR}/home/pages)
    file(MAKE_DIRECTORY ${pages_home}/config ${pages_home}/runtime)
    file(CHMOD ${pages_home}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    set_tests_properties(pages PROPERTIES
        LABELS pages
        TIMEOUT 900
        SKIP_RETURN_CODE 77
        ENVIRONMENT
        "QT_QPA_PLATFORM=${QUILLARY_TEST_PLATFORM};HOME=${pages_home};XDG_CONFIG_HOME=${pages_home}/config;XDG_RUNTIME_DIR=${pages_home}/runtime")
endif()
