quillary_add_test(tst_mainwindow SOURCES app/tst_mainwindow.cpp LIBS quillary_app)

# The window again at scale 2 on a 1280 x 1024 screen, where its design size does not fit.
add_test(NAME tst_mainwindow_scale2 COMMAND tst_mainwindow opensWithinTheScreen)
quillary_test_environment(tst_mainwindow_scale2)
set_property(TEST tst_mainwindow_scale2 APPEND PROPERTY ENVIRONMENT QT_SCALE_FACTOR=2
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/app/screen-1280x1024.json")
# And at scale 2 on 1024 x 768, smaller than the window's controls: the list shrinks and the rest
# scrolls within the window.
add_test(NAME tst_mainwindow_scale2_small COMMAND tst_mainwindow opensWithinTheScreen)
quillary_test_environment(tst_mainwindow_scale2_small)
set_property(TEST tst_mainwindow_scale2_small APPEND PROPERTY ENVIRONMENT QT_SCALE_FACTOR=2
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/app/screen-1024x768.json")

# The list view's own events, adding files by dialog, adding folders and drops.
quillary_add_test(tst_listview SOURCES app/tst_listview.cpp app/ListWindow.h LIBS quillary_app)
target_compile_definitions(tst_listview PRIVATE
    QUILLARY_BESIDE="${PROJECT_SOURCE_DIR}/resources/beside")
quillary_add_test(tst_addfiles SOURCES app/tst_addfiles.cpp app/ListWindow.h LIBS quillary_app)
quillary_add_test(tst_addfolder SOURCES app/tst_addfolder.cpp LIBS quillary_app)

# The menu bar driving the real window: lists, orders, result options, help.
quillary_add_test(tst_mainmenu SOURCES app/tst_mainmenu.cpp LIBS quillary_app)
# Undo and redo of what the user does to the list, and moving items with the keyboard.
quillary_add_test(tst_listundo SOURCES app/tst_listundo.cpp app/ListWindow.h LIBS quillary_app)
# quillary's own command line where there is no display.
quillary_add_test(tst_helpwithoutdisplay SOURCES app/tst_helpwithoutdisplay.cpp)
target_compile_definitions(tst_helpwithoutdisplay PRIVATE
    QUILLARY_EXECUTABLE="$<TARGET_FILE:quillary>" QUILLARY_VERSION="${PROJECT_VERSION}")
add_dependencies(tst_helpwithoutdisplay quillary)

# The window in the user's language: translations, Alt letters in each, numbers in the locale.
quillary_add_test(tst_language SOURCES app/tst_language.cpp LIBS quillary_app)
# What a screen reader and the keyboard find in the window.
quillary_add_test(tst_accessibility SOURCES app/tst_accessibility.cpp LIBS quillary_app)
