quillary_add_test(tst_form1 SOURCES app/tst_form1.cpp LIBS quillary_app)
