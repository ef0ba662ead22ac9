quillary_add_test(tst_mainwindow SOURCES app/tst_mainwindow.cpp LIBS quillary_app)

# The window again at scale 2 on a 1280 x 1024 screen, where its design size does not fit.
add_test(NAME tst_mainwindow_scale2 COMMAND tst_mainwindow opensWithinTheScreen)
quillary_test_environment(tst_mainwindow_scale2)
set_property(TEST tst_mainwindow_scale2 APPEND PROPERTY ENVIRONMENT QT_SCALE_FACTOR=2
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/app/screen-1280x1024.json")
