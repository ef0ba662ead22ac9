quillary_add_test(tst_folderwalk SOURCES folders/tst_folderwalk.cpp LIBS quillary_doclist quillary_app)
quillary_add_test(tst_addfolder SOURCES folders/tst_addfolder.cpp LIBS quillary_app)
quillary_add_test(tst_samples SOURCES folders/tst_samples.cpp LIBS quillary_app)
