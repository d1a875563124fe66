#include <exception>

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/platform/Application.h"
#include "ui/platform/Fonts.h"

int main(int argc, char** argv) {
  tavro::ui::Application application(argc, argv);
  try {
    application.setApplicationName(QStringLiteral("Velquin之化学方程式"));
    tavro::ui::InstallFontSubstitutes();
    Form1 = new TForm1;
    EqualDialog = new TEqualDialog(Form1);
    frmData = new TfrmData(Form1);
    InputDialog = new TInputDialog(Form1);
    Form1->show();
    application.exec();
  } catch (const std::exception& error) {
    tavro::ui::ShowException(error);
  }
  delete InputDialog;
  InputDialog = nullptr;
  delete frmData;
  frmData = nullptr;
  delete EqualDialog;
  EqualDialog = nullptr;
  delete Form1;
  Form1 = nullptr;
  return 0;
}
