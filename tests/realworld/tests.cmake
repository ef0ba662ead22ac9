# The real-world check joins the real documents beside the checkout in batches and checks every
# result's package, ids, references, text and schema errors (and its rendering where soffice is
# installed).
# It takes minutes: labelled so it can be chosen or left out (-L realworld / -LE realworld).
set(QUILLARY_REALWORLD_CORPUS "${PROJECT_SOURCE_DIR}/../shared/corpus/realworld"
    CACHE PATH "Folder of real .docx files for the realworld check")
set(QUILLARY_OOXML_SCHEMAS "${PROJECT_SOURCE_DIR}/../shared/schemas/ooxml-transitional"
    CACHE PATH "Folder of the WordprocessingML schemas (wml.xsd) results are validated against")
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
    add_test(NAME realworld
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/check_realworld.py
            --join $<TARGET_FILE:quillary-join>
            --corpus ${QUILLARY_REALWORLD_CORPUS}
            --schemas ${QUILLARY_OOXML_SCHEMAS} --options
            --work ${CMAKE_CURRENT_BINARY_DIR}/realworld)
    quillary_test_environment(realworld)
    set_tests_properties(realworld PROPERTIES LABELS realworld TIMEOUT 1800 SKIP_RETURN_CODE 77)
endif()

# Every real document joined alone must render with its own pages, and in the batches every
# document takes the pages it takes alone, but for the differences listed with their reasons in
# pages-expected.txt. Renders each document twice (minutes): on in CI (scripts/test.sh), off by
# default (-DQUILLARY_ALONE_PAGES=ON).
option(QUILLARY_ALONE_PAGES "Join every real document alone and compare its rendered pages" OFF)
if(Python3_Interpreter_FOUND AND QUILLARY_ALONE_PAGES)
    add_test(NAME realworld_pages
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/check_realworld.py
            --join $<TARGET_FILE:quillary-join>
            --corpus ${QUILLARY_REALWORLD_CORPUS}
            --alone-pages
            --expected-pages ${CMAKE_CURRENT_LIST_DIR}/pages-expected.txt
            --work ${CMAKE_CURRENT_BINARY_DIR}/realworld-pages)
    quillary_test_environment(realworld_pages)
    set_tests_properties(realworld_pages PROPERTIES
        LABELS "realworld;pages" TIMEOUT 1800 SKIP_RETURN_CODE 77)
endif()
