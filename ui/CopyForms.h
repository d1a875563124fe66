#pragma once
// The strip's equation taken out in other forms: put on the clipboard as
// text, LaTeX, HTML, SVG or a high-density picture, or saved as a picture
// file through a save dialog.

#include <QColor>
#include <QMimeData>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "display/RedoxDrawing.h"
#include "notation/Equation.h"

class QWidget;

namespace tavro::ui {

// What the strip shows, and how a picture of it is coloured.
struct StripContent {
  Equation equation;  // as the strip drew it last, with its connector
  QColor textColor = Qt::black;
  QColor backColor = Qt::white;
  // The electron transfer drawn around it in the pictures (the 电子转移
  // window's); none for the strip's own.
  std::optional<RedoxDrawingOptions> redox;
};

enum class CopyForm { kText, kLatex, kHtml, kSvg, kPicture2, kPicture3, kPicture4 };

// True when the content draws nothing (an empty input, a lone connector
// group): then there is nothing to copy or save.
bool IsBlank(const StripContent& content);

// The clipboard data of a form, or null when the content is blank:
//  kText, kLatex: text/plain;
//  kHtml: text/html with the Unicode text as its text/plain alternative;
//  kSvg: image/svg+xml with a PNG at 2 times (image/png and Qt's image) as
//        its alternative;
//  kPicture2..4: the PNG at that scale (image/png and Qt's image).
std::unique_ptr<QMimeData> MakeCopyData(CopyForm form, const StripContent& content);

// The file types the save dialog offers, in order: PNG at 2, 3 and 4 times,
// SVG, PDF.
QStringList PictureFileFilters();

// Writes the picture of `content` to `path`, whole or not at all. The type
// is the file's extension (png, svg, pdf) when it has one of these, else the
// chosen filter's, whose extension is then added; a PNG takes the scale of a
// PNG filter (2 otherwise). Returns the path written, or the empty string
// when the content is blank or the file cannot be written.
QString SavePictureFile(const QString& path, const QString& filter, const StripContent& content);

// Asks for a file name: `folder` to start in, `filter` the chosen file type
// (in and out). Returns the empty string when the user cancels. Tests
// replace the dialog with a function; pass an empty one for the real dialog.
using SaveFileChooser =
    std::function<QString(QWidget* parent, const QString& folder, QString& filter)>;
void SetSaveFileChooser(SaveFileChooser chooser);
QString ChooseSaveFile(QWidget* parent, const QString& folder, QString& filter);

}  // namespace tavro::ui
