/*
 * Creates the four windows, the main window first as parent of the other three, and deletes them
 * in the reverse order, setting each global pointer back to nullptr.
 */
#include "ui/Windows.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

namespace tavro::ui {

void CreateWindows(const std::filesystem::path& libraryPath) {
  Form1 = new TForm1;
  EqualDialog = new TEqualDialog(Form1);
  frmData = new TfrmData(Form1, libraryPath);
  InputDialog = new TInputDialog(Form1);
}

namespace {

template <typename Window>
void Destroy(Window*& window) {
  delete window;
  window = nullptr;
}

}  // namespace

void DestroyWindows() {
  Destroy(InputDialog);
  Destroy(frmData);
  Destroy(EqualDialog);
  Destroy(Form1);
}

}  // namespace tavro::ui
