#pragma once
// The program's four windows, created and destroyed in one place so the
// program, the window tests and the screenshot tool start up alike.

#include <filesystem>

namespace tavro::ui {

// Creates Form1, EqualDialog, frmData and InputDialog in that order into their
// global references; creating frmData loads the library. An empty path means
// the library found from the executable's folder. Nothing is shown.
void CreateWindows(const std::filesystem::path& libraryPath = {});

// The main window and the library window open where and as large as they
// were left in the last run (the main window with its history pane shown or
// hidden as then), and keep their places from now on. The program calls it
// once after CreateWindows.
void KeepWindowPlaces();

// Destroys the four windows in the reverse order and clears the references.
void DestroyWindows();

}  // namespace tavro::ui
