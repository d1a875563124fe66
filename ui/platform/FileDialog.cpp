/*
 * Asks for a save file name through a non-native Qt dialog. When a responder is stored in the
 * function-local static, the responder answers instead, and parent and filters go unused.
 */
#include "ui/platform/FileDialog.h"

#include <QFileDialog>

namespace tavro::ui {
namespace {

FileToSaveResponder& Responder() {
  static FileToSaveResponder responder;
  return responder;
}

}  // namespace

QString ChooseFileToSave(QWidget* parent, const QString& title, const QString& start,
                         const QString& filters) {
  if (Responder()) return Responder()(title, start);
  return QFileDialog::getSaveFileName(parent, title, start, filters, nullptr,
                                      QFileDialog::DontUseNativeDialog);
}

void SetFileToSaveResponder(FileToSaveResponder responder) { Responder() = std::move(responder); }

}  // namespace tavro::ui
