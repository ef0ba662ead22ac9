# The document list: its operations, the list view's own events and adding files by dialog.
quillary_add_test(tst_listview SOURCES doclist/tst_listview.cpp doclist/ListWindow.h
    LIBS quillary_app)
target_compile_definitions(tst_listview PRIVATE
    QUILLARY_BESIDE="${PROJECT_SOURCE_DIR}/resources/beside")
quillary_add_test(tst_addfiles SOURCES doclist/tst_addfiles.cpp doclist/ListWindow.h
    LIBS quillary_app)
