/*
 * Builds every modal box through Show. Show first hands the request to a test responder held in a
 * function-local static, and otherwise runs a QMessageBox with the icon and buttons of the
 * request's kind. The public functions only fill in a MessageRequest; ShowError takes its title
 * from the application name.
 */
#include "ui/platform/MessageBox.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace tavro::ui {
namespace {

MessageResponder& Responder() {
  static MessageResponder responder;
  return responder;
}

bool Show(QWidget* parent, const MessageRequest& request) {
  if (Responder()) return Responder()(request);
  QMessageBox box(parent);
  box.setWindowTitle(request.title);
  box.setText(request.text);
  switch (request.kind) {
    case MessageKind::Refusal:
      box.setIcon(QMessageBox::NoIcon);
      box.setStandardButtons(QMessageBox::Ok);
      // Refusal and Error relabel the OK button through translate, while Notice keeps Qt's own
      // button text.
      box.button(QMessageBox::Ok)->setText(QCoreApplication::translate("MessageBox", "确定"));
      break;
    case MessageKind::Question:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      // Enter answers Yes, and Escape or closing the box answers No.
      box.setDefaultButton(QMessageBox::Yes);
      box.setEscapeButton(QMessageBox::No);
      box.button(QMessageBox::Yes)->setText(QCoreApplication::translate("MessageBox", "是(&Y)"));
      box.button(QMessageBox::No)->setText(QCoreApplication::translate("MessageBox", "否(&N)"));
      break;
    case MessageKind::Error:
      box.setIcon(QMessageBox::Critical);
      box.setStandardButtons(QMessageBox::Ok);
      box.button(QMessageBox::Ok)->setText(QCoreApplication::translate("MessageBox", "确定"));
      break;
    case MessageKind::Notice:
      box.setIcon(QMessageBox::Warning);
      box.setStandardButtons(QMessageBox::Ok);
      break;
  }
  // Only the Yes button yields true, so every kind but Question returns false.
  return box.exec() == QMessageBox::Yes;
}

}  // namespace

void ShowRefusal(QWidget* parent, const QString& text, const QString& title) {
  Show(parent, {MessageKind::Refusal, title, text});
}

bool AskYesNo(QWidget* parent, const QString& text, const QString& title) {
  return Show(parent, {MessageKind::Question, title, text});
}

void ShowNotice(QWidget* parent, const QString& text, const QString& title) {
  Show(parent, {MessageKind::Notice, title, text});
}

void ShowError(QWidget* parent, const QString& text) {
  Show(parent, {MessageKind::Error, QCoreApplication::applicationName(), text});
}

// The moved-in responder applies to every later Show call.
void SetMessageResponder(MessageResponder responder) { Responder() = std::move(responder); }

}  // namespace tavro::ui
