quillary_add_test(tst_mainwindow SOURCES app/tst_mainwindow.cpp LIBS quillary_app)
