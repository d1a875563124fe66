#include "ui/AppWindows.h"

#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <memory>

#include "ui/FormatStrip.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/platform/Placement.h"

namespace tavro::ui {
namespace {

// Shared by the main window's strip and the library preview; made before the
// windows and destroyed after them.
std::unique_ptr<FormatStrip> strip;

// The announcements between the windows are wired here: the strip's
// connector state and the connector dialog, the dialog's hiding and the main
// window's strip, a chosen library entry and the input field. Commands that
// open another window (the main window shows the dialog and the library
// window; the library window shows the entry dialog) call it directly.
void ConnectWindows() {
  strip->SetConnectorListener([](const ConnectorState& state) {
    if (EqualDialog) EqualDialog->ShowConnector(state);
  });
  QObject::connect(EqualDialog, &TEqualDialog::ConnectorChanged, Form1,
                   [](const ConnectorState& state) { strip->SetConnector(state); });
  QObject::connect(EqualDialog, &TEqualDialog::Hidden, Form1, [] {
    if (Form1) Form1->EqualDialogHide();
  });
  frmData->Strip = strip.get();
  QObject::connect(frmData, &TfrmData::DataChosen, Form1, [](const QString& data) {
    if (Form1) Form1->Edit1->setText(Form1->Edit1->text() + data);
  });
}

template <typename Window>
void Destroy(Window*& window) {
  delete window;
  window = nullptr;
}

}  // namespace

void CreateWindows(const std::filesystem::path& libraryPath) {
  strip = std::make_unique<FormatStrip>([] { return frmData ? frmData->Words() : nullptr; });
  Form1 = new TForm1(*strip);
  EqualDialog = new TEqualDialog(Form1);
  frmData = new TfrmData(Form1, libraryPath);
  InputDialog = new TInputDialog(Form1);
  ConnectWindows();
}

void KeepWindowPlaces() {
  const QString history = QStringLiteral("main/history");
  if (Settings().value(history, false).toBool() && Form1->Label4->isHidden())
    Form1->StatusBar1DblClick();
  TForm1* form = Form1;
  KeepPlacement(form, QStringLiteral("main"),
                [form, history] { Settings().setValue(history, !form->Label4->isHidden()); });
  KeepPlacement(frmData, QStringLiteral("library"));
}

void DestroyWindows() {
  Destroy(InputDialog);
  Destroy(frmData);
  Destroy(EqualDialog);
  Destroy(Form1);
  strip.reset();
}

}  // namespace tavro::ui
