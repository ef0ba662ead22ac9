#pragma once

// What a screen reader and the keyboard need from the main window beyond its captions: names
// for the controls whose captions say nothing, no focus stop without a purpose, F10 for the menu
// bar, and the list as the first focus.

namespace app {

class MainWindow;

void PrepareForScreenReadersAndKeyboard(MainWindow& window);

} // namespace app
