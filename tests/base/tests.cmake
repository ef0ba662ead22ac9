quillary_add_test(tst_filestatus SOURCES base/tst_filestatus.cpp LIBS quillary_base)
