quillary_add_test(tst_frame SOURCES frame/tst_frame.cpp LIBS quillary_frame)
