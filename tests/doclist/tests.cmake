# The document list without a window: the folder walk, the wildcard match and the samples.
quillary_add_test(tst_folderwalk SOURCES doclist/tst_folderwalk.cpp LIBS quillary_doclist)
quillary_add_test(tst_samples SOURCES doclist/tst_samples.cpp LIBS quillary_app)
