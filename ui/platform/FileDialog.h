#pragma once
// The modal dialog that asks for the name of a file to write, which tests
// answer with a function instead.

#include <QString>
#include <functional>

class QWidget;

namespace tavro::ui {

// Asks for a file to save to: the dialog's title, the file it starts with
// (a full path) and the file types offered (";;"-separated). Returns the
// empty string when the user cancels.
QString ChooseFileToSave(QWidget* parent, const QString& title, const QString& start,
                         const QString& filters);

// Replaces the dialog by a function that receives the title and the start
// and answers with the path (empty for cancel). Pass an empty function to
// show the real dialog again.
using FileToSaveResponder = std::function<QString(const QString& title, const QString& start)>;
void SetFileToSaveResponder(FileToSaveResponder responder);

}  // namespace tavro::ui
