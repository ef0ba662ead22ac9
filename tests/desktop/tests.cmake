# The installed tree: files in place, desktop entry and metainfo valid, the version shown.
add_test(NAME desktop_install
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/desktop/check_install.sh ${PROJECT_BINARY_DIR}
            ${QUILLARY_APP_ID} ${PROJECT_VERSION})
quillary_add_test(tst_settingsstore SOURCES desktop/tst_settingsstore.cpp LIBS quillary_desktop)
quillary_add_test(tst_passworddialog SOURCES desktop/tst_passworddialog.cpp LIBS quillary_desktop)
