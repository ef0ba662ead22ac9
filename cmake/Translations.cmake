# The translations: each translations/quillary_<language>.ts becomes a .qm that both programs carry
# as a resource under :/i18n. lrelease and lupdate come with Qt's localisation tools; the CMake
# helpers for them come only with Qt's designer tools, which the build does not otherwise need.

set(QUILLARY_LANGUAGES de fr es it pt_BR zh_CN)

get_target_property(quillary_qmake Qt6::qmake LOCATION)
execute_process(COMMAND "${quillary_qmake}" -query QT_INSTALL_BINS
    OUTPUT_VARIABLE quillary_qt_bin OUTPUT_STRIP_TRAILING_WHITESPACE)
find_program(QUILLARY_LRELEASE NAMES lrelease-qt6 lrelease HINTS "${quillary_qt_bin}" REQUIRED)
find_program(QUILLARY_LUPDATE NAMES lupdate-qt6 lupdate HINTS "${quillary_qt_bin}")

set(quillary_qm_files)
set(quillary_qrc "${CMAKE_CURRENT_BINARY_DIR}/translations/translations.qrc")
set(quillary_qrc_text "<RCC><qresource prefix=\"/i18n\">\n")
foreach(language ${QUILLARY_LANGUAGES})
    set(ts "${PROJECT_SOURCE_DIR}/translations/quillary_${language}.ts")
    set(qm "${CMAKE_CURRENT_BINARY_DIR}/translations/quillary_${language}.qm")
    add_custom_command(OUTPUT "${qm}"
        COMMAND "${QUILLARY_LRELEASE}" -silent "${ts}" -qm "${qm}"
        DEPENDS "${ts}"
        COMMENT "Compiling the ${language} translation")
    list(APPEND quillary_qm_files "${qm}")
    string(APPEND quillary_qrc_text "  <file alias=\"quillary_${language}.qm\">${qm}</file>\n")
endforeach()
string(APPEND quillary_qrc_text "</qresource></RCC>\n")
file(WRITE "${quillary_qrc}" "${quillary_qrc_text}")

# The resource is linked whole into each program, so nothing has to register it by hand.
add_library(quillary_translations OBJECT)
qt_add_resources(quillary_translations_sources "${quillary_qrc}")
target_sources(quillary_translations PRIVATE ${quillary_translations_sources})
target_link_libraries(quillary_translations PRIVATE Qt6::Core)

# `ninja quillary_lupdate` gathers new and changed texts from the sources into every .ts file.
if(QUILLARY_LUPDATE)
    set(quillary_ts_files)
    foreach(language ${QUILLARY_LANGUAGES})
        list(APPEND quillary_ts_files "${PROJECT_SOURCE_DIR}/translations/quillary_${language}.ts")
    endforeach()
    add_custom_target(quillary_lupdate
        COMMAND "${QUILLARY_LUPDATE}" -locations none -no-obsolete -I .
            base platform desktop frame doclist join app cli -ts ${quillary_ts_files}
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        COMMENT "Gathering the texts to translate"
        VERBATIM)
endif()
