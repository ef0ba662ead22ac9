quillary_add_test(tst_filestatus SOURCES base/tst_filestatus.cpp LIBS quillary_base)
quillary_add_test(tst_newfile SOURCES base/tst_newfile.cpp LIBS quillary_base)
