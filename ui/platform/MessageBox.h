#pragma once
// Modal message boxes: a refusal with an OK button and no icon, a question
// with Yes and No buttons and a question icon, and the standard display of an
// exception's message.

#include <QString>
#include <functional>

class QWidget;

namespace tavro::ui {

enum class MessageKind { Refusal, Question, Error, Notice };

struct MessageRequest {
  MessageKind kind;
  QString title;
  QString text;
};

// Shows an OK box without an icon.
void ShowRefusal(QWidget* parent, const QString& text, const QString& title);

// Asks with Yes and No and a question icon; true for Yes. Closing the box
// counts as No.
bool AskYesNo(QWidget* parent, const QString& text, const QString& title);

// Shows a warning that must be readable without Chinese fonts: an OK box
// with a warning icon whose button says "OK".
void ShowNotice(QWidget* parent, const QString& text, const QString& title);

// The application's standard exception display: an OK box with an error icon
// titled with the application's title.
void ShowError(QWidget* parent, const QString& text);

// Replaces every message box by a function that receives the request and
// answers it (true for Yes), so tests run without a modal loop. Pass an empty
// function to show real boxes again.
using MessageResponder = std::function<bool(const MessageRequest&)>;
void SetMessageResponder(MessageResponder responder);

}  // namespace tavro::ui
