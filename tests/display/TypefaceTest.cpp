#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include "display/Canvas.h"
#include "display/Typeface.h"

namespace tavro {
namespace {

struct ChoiceCase {
  std::string name;
  QStringList families;
  QString chosen;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ChooseSongSubstituteTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChooseSongSubstituteTest, PicksTheClosestSongFace) {
  EXPECT_EQ(ChooseSongSubstitute(GetParam().families), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChooseSongSubstituteTest,
    testing::Values(
        ChoiceCase{"UmingFirstWherever",
                   {"WenQuanYi Zen Hei", "AR PL UMing TW", "AR PL UMing CN"},
                   "AR PL UMing CN"},
        ChoiceCase{"MainlandMingBeforeOtherMing",
                   {"AR PL UMing TW", "AR PL UMing HK", "AR PL SungtiL GB"},
                   "AR PL SungtiL GB"},
        ChoiceCase{"AnyMingBeforeSans", {"WenQuanYi Zen Hei", "AR PL UMing TW"}, "AR PL UMing TW"},
        ChoiceCase{
            "SerifCjkIsSongStyle", {"Noto Sans CJK SC", "Noto Serif CJK SC"}, "Noto Serif CJK SC"},
        ChoiceCase{"MainlandSansBeforeOtherSans",
                   {"Noto Sans CJK TC", "Noto Sans CJK SC"},
                   "Noto Sans CJK SC"},
        ChoiceCase{"AnyFaceAtAll", {"WenQuanYi Zen Hei"}, "WenQuanYi Zen Hei"},
        ChoiceCase{"NoneInstalled", {}, ""}));

// Runs the probe under a fontconfig that loads the system's configuration
// and then applies `selection` (a fontconfig <selectfont> body). Gives the
// probe's lines: the substitute, the face the Song family resolves to, and
// the Simplified Chinese families it saw, separated by tabs.
QStringList ProbeWith(const QString& selection) {
  QTemporaryDir dir;
  const QString config = dir.filePath(QStringLiteral("fonts.conf"));
  QFile file(config);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  QTextStream(&file) << "<?xml version=\"1.0\"?>\n"
                        "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                        "<fontconfig>\n"
                        "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                        "  <selectfont>"
                     << selection
                     << "</selectfont>\n"
                        "</fontconfig>\n";
  file.close();
  QProcess probe;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("FONTCONFIG_FILE"), config);
  probe.setProcessEnvironment(env);
  probe.start(QStringLiteral(TAVRO_FONT_PROBE), {});
  EXPECT_TRUE(probe.waitForFinished(30000));
  QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'));
  while (lines.size() < 3) lines.append(QString());
  return lines;
}

// Whatever other Chinese faces the machine has (AR PL UMing's package always
// brings its TW and HK faces), the choice falls on one of them by the rule,
// and the Song family then draws with it.
TEST(SongSubstitute, AnotherChineseFaceStandsInWhenUmingIsMissing) {
  const QStringList lines = ProbeWith(QStringLiteral(
      "<rejectfont><pattern><patelt name=\"family\"><string>AR PL UMing CN</string></patelt>"
      "</pattern></rejectfont>"));
  const QStringList families = lines[2].split(QLatin1Char('\t'), Qt::SkipEmptyParts);
  EXPECT_FALSE(families.contains(QStringLiteral("AR PL UMing CN")));
  ASSERT_FALSE(families.isEmpty());
  EXPECT_FALSE(lines[0].isEmpty());
  EXPECT_EQ(lines[0], ChooseSongSubstitute(families));
  EXPECT_EQ(lines[1], lines[0]);
}

// With only DejaVu left, nothing covers Chinese and no substitute is set.
TEST(SongSubstitute, NoneWhenNoFaceCoversChinese) {
  const QStringList lines = ProbeWith(
      QStringLiteral("<rejectfont><glob>/usr/share/fonts/*</glob></rejectfont>"
                     "<acceptfont><glob>/usr/share/fonts/truetype/dejavu/*</glob></acceptfont>"));
  EXPECT_EQ(lines[0], QString());
  EXPECT_EQ(lines[2], QString());
}

// Ink of `c` drawn at a fixed origin in `font`, as a set of pixels.
QImage Ink(const QFont& font, QChar c) {
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QPoint(10, 5 + QFontMetrics(font).ascent()), QString(c));
  return image;
}

int Difference(const QImage& a, const QImage& b) {
  int different = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) different += a.pixel(x, y) != b.pixel(x, y);
  return different;
}

// In the fields' font, the letters a chemist must tell apart differ by a
// clear shape (at least six pixels): 13 pixels in the input, output and
// history fields and the connector texts, 12 in the library tree and the entry
// dialog. (At 14 pixels, the library's memo field, l and I differ by five: the
// l's serif points left only.)
TEST(LegibleSongFont, ConfusableLettersDiffer) {
  const char* groups[] = {"l1I", "O0"};
  for (int pixels : {12, 13}) {
    const QFont font = LegibleSongFont(pixels, 1.0);
    for (const char* group : groups)
      for (const char* a = group; *a; ++a)
        for (const char* b = a + 1; *b; ++b)
          EXPECT_GE(Difference(Ink(font, QLatin1Char(*a)), Ink(font, QLatin1Char(*b))), 6)
              << *a << " against " << *b << " at " << pixels << " px";
  }
}

// The Latin face keeps the Song face's half-width cell (half the height,
// rounded) and Chinese keeps the full width, so texts are as wide as designed;
// at 1x every ink pixel is the text colour.
TEST(LegibleSongFont, KeepsDesignedWidthsAndPureInk) {
  for (auto [pixels, half] : {std::pair{12, 6}, {13, 7}, {14, 7}}) {
    const QFont font = LegibleSongFont(pixels, 1.0);
    const QFontMetrics metrics(font);
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("2KClO3=2KCl+3O2")), 15 * half) << pixels;
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("输入栏")), 3 * pixels) << pixels;
    const QImage ink = Ink(font, QLatin1Char('O'));
    for (int y = 0; y < ink.height(); ++y)
      for (int x = 0; x < ink.width(); ++x) {
        const QRgb p = ink.pixel(x, y);
        ASSERT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255)) << pixels;
      }
  }
  EXPECT_EQ(LegibleSongFont(13, 2.0).styleStrategy() & QFont::NoAntialias, 0);
}

}  // namespace
}  // namespace tavro
