/*
 * Draws balanced equations into picture files with Qt. Create makes the folder, starts one
 * offscreen QGuiApplication, maps the picture kind to a format, and returns a QtPictureWriter
 * holding those settings. Each Write call typesets one record's balanced equation into bytes and
 * saves them under the line number. StartQt must run before any picture is drawn, and Create makes
 * sure it does.
 */
#include "cli/Pictures.h"

#include <QGuiApplication>
#include <QSaveFile>
#include <QString>
#include <cstdio>

#include "display/Canvas.h"
#include "display/Picture.h"
#include "display/RedoxDrawing.h"
#include "export/Export.h"
#include "text/Utf8Path.h"

namespace {

class QtPictureWriter final : public PictureWriter {
 public:
  QtPictureWriter(std::filesystem::path folder, tavro::PictureFormat format, int scale,
                  RedoxBridges bridges, tavro::Language language)
      : folder_(std::move(folder)),
        format_(format),
        scale_(scale),
        bridges_(bridges),
        language_(language) {}

  bool Write(std::size_t number, const tavro::BalanceRecord& record, std::string& error) override {
    // For number 3 and PNG this is folder/3.png, so each input line gets its own file.
    const std::filesystem::path path =
        folder_ / (std::to_string(number) + "." + tavro::PictureExtension(format_));
    constexpr tavro::Bilingual kCannotWrite{"无法写入图片 ", "cannot write the picture "};
    // This is set before any step can fail, so every false return below carries it. It is cleared
    // only on success.
    error = std::string(kCannotWrite.In(language_)) + tavro::PathToUtf8(path);
    tavro::PictureSource source;
    source.equation = record.balanced;
    source.title =
        QString::fromStdString(tavro::ExportEquation(tavro::TextForm::kText, record.balanced));
    if (bridges_ != RedoxBridges::kNone)
      source.redox =
          tavro::RedoxDrawingOptions{bridges_ == RedoxBridges::kSingle ? tavro::BridgeKind::kSingle
                                                                       : tavro::BridgeKind::kDouble,
                                     false};
    const QByteArray bytes = tavro::EquationPicture(source, format_, scale_);
    // An empty byte array means no picture could be made, and it is reported with the cannot-write
    // message.
    if (bytes.isEmpty()) return false;
    // Written beside the target and renamed over it when whole.
    QSaveFile file(QString::fromStdString(tavro::PathToUtf8(path)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
      return false;
    error.clear();
    return true;
  }

 private:
  std::filesystem::path folder_;
  tavro::PictureFormat format_;
  int scale_;
  RedoxBridges bridges_;
  tavro::Language language_;
};

// The offscreen Qt application that the typesetting needs, made once.
void StartQt() {
  // These are static because QGuiApplication keeps referring to argc and argv for as long as it
  // lives.
  static int argc = 1;
  static char name[] = "tavro-balance";
  static char* argv[] = {name, nullptr};
  // A second Create reuses the running instance.
  if (QGuiApplication::instance()) return;
  // This must be set before the application is constructed, since that is when Qt picks its
  // platform.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's notes about the session (no runtime folder, say) mean nothing to a
  // command; only its errors reach standard error.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
      std::fprintf(stderr, "tavro-balance: %s\n", message.toLocal8Bit().constData());
  });
  // Being static, the application lives until exit, so the check above finds it on later calls.
  static QGuiApplication app(argc, argv);
  tavro::InstallSongTypeface();
}

}  // namespace

std::unique_ptr<PictureWriter> PictureWriter::Create(const std::filesystem::path& folder,
                                                     PictureKind kind, int scale,
                                                     RedoxBridges bridges, tavro::Language language,
                                                     std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The creation error is ignored: the folder counts as made whenever it exists afterwards.
  if (!std::filesystem::is_directory(folder, ec)) {
    constexpr tavro::Bilingual kCannotMake{"无法建立图片目录 ", "cannot make the picture folder "};
    error = std::string(kCannotMake.In(language)) + tavro::PathToUtf8(folder);
    return nullptr;
  }
  StartQt();
  // Any kind other than SVG or PDF becomes PNG.
  const tavro::PictureFormat format = kind == PictureKind::kSvg   ? tavro::PictureFormat::kSvg
                                      : kind == PictureKind::kPdf ? tavro::PictureFormat::kPdf
                                                                  : tavro::PictureFormat::kPng;
  return std::make_unique<QtPictureWriter>(folder, format, scale, bridges, language);
}
