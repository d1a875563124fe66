/*
 * Turns a StripContent into clipboard data or a picture file. SourceOf copies the equation,
 * colours and electron-transfer drawing into the PictureSource that the picture code takes, and
 * titles it with the equation's plain-text export. IsBlank judges by that picture's area, and
 * MakeCopyData and SavePictureFile both stop on blank content. PictureFileFilters fixes the filter
 * order that SavePictureFile decodes by index. ChooseSaveFile asks through a replaceable chooser
 * and falls back to QFileDialog when none is set.
 */
#include "ui/CopyForms.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QSaveFile>

#include "display/Picture.h"
#include "export/Export.h"

namespace tavro::ui {
namespace {

// Function-local, so it exists from its first use; it stays empty until SetSaveFileChooser sets
// one.
SaveFileChooser& Chooser() {
  static SaveFileChooser chooser;
  return chooser;
}

PictureSource SourceOf(const StripContent& content) {
  PictureSource source;
  source.equation = content.equation;
  source.textColor = content.textColor;
  source.backColor = content.backColor;
  source.redox = content.redox;
  source.title = QString::fromStdString(ExportEquation(TextForm::kText, content.equation));
  return source;
}

QString Form(TextForm form, const StripContent& content) {
  return QString::fromStdString(ExportEquation(form, content.equation));
}

QByteArray Png(const QImage& image) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return buffer.data();
}

// Puts a picture in both the PNG type other programs read and Qt's own.
void SetPicture(QMimeData& data, const QImage& image) {
  data.setImageData(image);
  data.setData(QStringLiteral("image/png"), Png(image));
}

}  // namespace

bool IsBlank(const StripContent& content) { return PictureArea(SourceOf(content)).isEmpty(); }

std::unique_ptr<QMimeData> MakeCopyData(CopyForm form, const StripContent& content) {
  if (IsBlank(content)) return nullptr;
  auto data = std::make_unique<QMimeData>();
  const PictureSource source = SourceOf(content);
  switch (form) {
    case CopyForm::kText:
      data->setText(Form(TextForm::kText, content));
      break;
    case CopyForm::kLatex:
      data->setText(Form(TextForm::kLatex, content));
      break;
    case CopyForm::kHtml:
      data->setHtml(Form(TextForm::kHtml, content));
      data->setText(Form(TextForm::kText, content));
      break;
    case CopyForm::kSvg:
      data->setData(QStringLiteral("image/svg+xml"), EquationSvg(source));
      SetPicture(*data, EquationImage(source, 2));
      break;
    // The scale counts from kPicture2 (2, 3, 4), which needs the three enumerators to be
    // consecutive.
    case CopyForm::kPicture2:
    case CopyForm::kPicture3:
    case CopyForm::kPicture4:
      SetPicture(*data, EquationImage(source, 2 + static_cast<int>(form) -
                                                  static_cast<int>(CopyForm::kPicture2)));
      break;
  }
  return data;
}

QStringList PictureFileFilters() {
  return {QCoreApplication::translate("CopyForms", "PNG 图片 2 倍 (*.png)"),
          QCoreApplication::translate("CopyForms", "PNG 图片 3 倍 (*.png)"),
          QCoreApplication::translate("CopyForms", "PNG 图片 4 倍 (*.png)"),
          QCoreApplication::translate("CopyForms", "SVG 矢量图 (*.svg)"),
          QCoreApplication::translate("CopyForms", "PDF 文件 (*.pdf)")};
}

QString SavePictureFile(const QString& path, const QString& filter, const StripContent& content) {
  // indexOf gives -1 for a filter not in the list, which falls through to PNG at scale 2.
  const int chosen = static_cast<int>(PictureFileFilters().indexOf(filter));
  const QString suffix = QFileInfo(path).suffix().toLower();
  PictureFormat format = chosen == 3   ? PictureFormat::kSvg
                         : chosen == 4 ? PictureFormat::kPdf
                                       : PictureFormat::kPng;
  QString target = path;
  // A typed extension wins over the filter: "a.svg" under the PNG 3x filter is written as SVG.
  // Otherwise the filter's extension is added, so "a" under PDF becomes "a.pdf" and "a.txt" under
  // PNG becomes "a.txt.png".
  if (suffix == QLatin1String("png"))
    format = PictureFormat::kPng;
  else if (suffix == QLatin1String("svg"))
    format = PictureFormat::kSvg;
  else if (suffix == QLatin1String("pdf"))
    format = PictureFormat::kPdf;
  else
    target += QLatin1Char('.') + QLatin1String(PictureExtension(format));
  // Only filters 0 to 2 set the scale (chosen + 2), so a .png name typed under the SVG filter is
  // made at 2.
  const int scale = chosen >= 0 && chosen <= 2 ? chosen + 2 : 2;
  const QByteArray bytes = EquationPicture(SourceOf(content), format, scale);
  if (bytes.isEmpty()) return {};
  // QSaveFile replaces the target only on commit, so a failed write leaves an earlier file as it
  // was.
  QSaveFile file(target);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    return {};
  return target;
}

void SetSaveFileChooser(SaveFileChooser chooser) { Chooser() = std::move(chooser); }

QString ChooseSaveFile(QWidget* parent, const QString& folder, QString& filter) {
  if (Chooser()) return Chooser()(parent, folder, filter);
  // filter goes in as the preselected type and comes back as the user's choice.
  const QString start =
      QDir(folder).filePath(QCoreApplication::translate("CopyForms", "方程式.png"));
  return QFileDialog::getSaveFileName(
      parent, QCoreApplication::translate("CopyForms", "另存为图片"), start,
      PictureFileFilters().join(QStringLiteral(";;")), &filter, QFileDialog::DontUseNativeDialog);
}

}  // namespace tavro::ui
