# The document list: its operations, the list view's own events and adding files by dialog.
quillary_add_test(tst_listview SOURCES doclist/tst_listview.cpp doclist/ListWindow.h
    LIBS quillary_app)
target_compile_definitions(tst_listview PRIVATE
    QUILLARY_BESIDE="${PROJECT_SOURCE_DIR}/resources/beside")
quillary_add_test(tst_addfiles SOURCES doclist/tst_addfiles.cpp doclist/ListWindow.h
    LIBS quillary_app)
# Adding folders: the walk, the wildcard match, the folder addition and the samples.
quillary_add_test(tst_folderwalk SOURCES doclist/tst_folderwalk.cpp LIBS quillary_doclist quillary_app)
quillary_add_test(tst_addfolder SOURCES doclist/tst_addfolder.cpp LIBS quillary_app)
quillary_add_test(tst_samples SOURCES doclist/tst_samples.cpp LIBS quillary_app)
