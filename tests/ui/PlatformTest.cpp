// The platform layer: text at the boundary, the byte-counting validator, the
// paint box's repaint rule, the hint filter and the exception display.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainterPath>
#include <QRawFont>
#include <QTest>
#include <stdexcept>
#include <vector>

#include "display/Canvas.h"
#include "ui/platform/Application.h"
#include "ui/platform/Controls.h"
#include "ui/platform/Cp936Validator.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/HintFilter.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/PaintBox.h"
#include "ui/platform/TextBoundary.h"

using tavro::ui::Cp936Validator;

TEST(TextBoundaryTest, RoundTripsChineseText) {
  const QString text = QStringLiteral("点燃△℃");
  const auto bytes = tavro::ui::ToCp936(text);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(bytes->size(), 8u);
  EXPECT_EQ(tavro::ui::FromCp936(*bytes), text);
  EXPECT_FALSE(tavro::ui::ToCp936(QString::fromUtf8("H\xF0\x9F\x98\x80")).has_value());
  EXPECT_EQ(tavro::ui::ToCp936Lossy(QString::fromUtf8("H\xF0\x9F\x98\x80")), "H?");
}

struct ValidatorCase {
  const char* name;
  int maxBytes;
  const char* current;  // the field's text before the edit
  const char* edited;   // the text the edit would make
  QValidator::State expected;
};

class ValidatorTest : public testing::TestWithParam<ValidatorCase> {};

TEST_P(ValidatorTest, JudgesTheEditedText) {
  const ValidatorCase& row = GetParam();
  QLineEdit edit;
  auto* validator = new Cp936Validator(row.maxBytes, &edit);
  edit.setText(QString::fromUtf8(row.current));
  validator->AttachTo(&edit);
  QString edited = QString::fromUtf8(row.edited);
  int pos = 0;
  EXPECT_EQ(validator->validate(edited, pos), row.expected);
}

const ValidatorCase kValidatorCases[] = {
    {"AsciiAtTheLimit", 4, "abc", "abcd", QValidator::Acceptable},
    {"AsciiOverTheLimit", 4, "abcd", "abcde", QValidator::Invalid},
    {"ChineseCountsTwoBytes", 4, "a", "a水", QValidator::Acceptable},
    {"ChinesePastTheLimit", 4, "ab水", "ab水a", QValidator::Invalid},
    {"HalfAChineseDoesNotFit", 4, "abc", "abc水", QValidator::Invalid},
    {"OutsideTheCodePage", -1, "", "\xF0\x9F\x98\x80", QValidator::Invalid},
    {"NoLimit", -1, "", "催化剂催化剂催化剂", QValidator::Acceptable},
    {"LongPlacedTextMayShrink", 4, "abcdefgh", "abcdefg", QValidator::Acceptable},
    {"LongPlacedTextMayNotGrow", 4, "abcdefgh", "abcdefghi", QValidator::Invalid},
};

INSTANTIATE_TEST_SUITE_P(Table, ValidatorTest, testing::ValuesIn(kValidatorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A paste of several lines into a single-line field keeps its first line.
TEST(PasteTest, KeepsItsFirstLineOnly) {
  struct Row {
    const char* name;
    const char* before;
    int cursor;
    const char* pasted;
    const char* after;
  };
  const Row rows[] = {
      {"IntoAnEmptyField", "", 0, "H2+O2=H2O\nxyz\tq", "H2+O2=H2O"},
      {"WindowsLineEnds", "", 0, "H2\r\nO2", "H2"},
      {"BetweenCharacters", "AB", 1, "H2\nO2", "AH2B"},
      {"ALineBreakFirst", "AB", 2, "\nO2", "AB"},
      {"OneLine", "AB", 2, "\tC", "AB\tC"},
  };
  for (const Row& row : rows) {
    QLineEdit edit;
    edit.setText(QString::fromUtf8(row.before));
    (new Cp936Validator(100, &edit))->AttachTo(&edit);
    edit.setCursorPosition(row.cursor);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(row.pasted));
    edit.paste();
    EXPECT_EQ(edit.text(), QString::fromUtf8(row.after)) << row.name;
  }
}

TEST(ToolTipTest, WrapsLongTextAfterSeparators) {
  struct Row {
    const char* name;
    const char* text;
    int width;
    std::vector<const char*> lines;
  };
  const Row rows[] = {
      {"Short", "H2+O2=H2O", 64, {"H2+O2=H2O"}},
      {"AfterTheLastSeparator", "H2SO4+Zn=ZnSO4+H2", 10, {"H2SO4+Zn=", "ZnSO4+H2"}},
      {"NoSeparatorCutsAtTheWidth", "ABCDEFGHIJKL", 5, {"ABCDE", "FGHIJ", "KL"}},
      {"SeparatorTooEarlyIsNotUsed", "A+BCDEFGHIJ", 8, {"A+BCDEFG", "HIJ"}},
      {"Exact", "ABCDE", 5, {"ABCDE"}},
  };
  for (const Row& row : rows) {
    QStringList expected;
    for (const char* line : row.lines) expected << QString::fromUtf8(line);
    EXPECT_EQ(tavro::ui::WrappedToolTip(QString::fromUtf8(row.text), row.width),
              expected.join(QLatin1Char('\n')))
        << row.name;
  }
}

TEST(PaintBoxTest, RunsItsHandlerOnRepaintButNotToShowItsOwnDrawing) {
  tavro::ui::PaintBox box;
  box.resize(50, 20);
  int calls = 0;
  box.OnPaint = [&calls] { ++calls; };
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  QTest::qWait(10);
  const int afterShow = calls;
  EXPECT_GE(afterShow, 1);

  box.Refresh(120);  // a drawing: the image grows to hold it
  EXPECT_EQ(box.Image().width(), 120);
  EXPECT_EQ(box.Image().pixel(100, 5), box.Color().rgb());
  QTest::qWait(10);
  EXPECT_EQ(calls, afterShow);

  box.repaint();
  EXPECT_EQ(calls, afterShow + 1);
  box.Refresh();
  EXPECT_EQ(box.Image().width(), 50);
}

TEST(PaintBoxTest, LeftClickReportsAClick) {
  tavro::ui::PaintBox box;
  box.resize(50, 20);
  int clicks = 0;
  box.OnClick = [&clicks] { ++clicks; };
  QTest::mouseClick(&box, Qt::LeftButton);
  QTest::mouseClick(&box, Qt::RightButton);
  EXPECT_EQ(clicks, 1);
}

TEST(HintFilterTest, CallsTheHandlerOnPointerMovement) {
  QWidget window;
  auto* a = new QWidget(&window);
  auto* b = new QWidget(&window);
  tavro::ui::HintFilter hints;
  QStringList seen;
  hints.Add(a, [&seen] { seen << "a"; });
  hints.Add(b, [&seen] { seen << "b"; });
  for (QWidget* target : {a, b, a}) {
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), target->mapToGlobal(QPointF(1, 1)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
  }
  EXPECT_EQ(seen, (QStringList{"a", "b", "a"}));
  EXPECT_TRUE(a->hasMouseTracking());
}

namespace {

class Throwing : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw std::runtime_error("broken handler");
    return QObject::event(event);
  }
};

}  // namespace

TEST(ApplicationTest, ShowsAnExceptionFromAHandlerAndGoesOn) {
  std::vector<tavro::ui::MessageRequest> shown;
  tavro::ui::SetMessageResponder([&shown](const tavro::ui::MessageRequest& request) {
    shown.push_back(request);
    return false;
  });
  Throwing object;
  QEvent event(QEvent::User);
  QCoreApplication::sendEvent(&object, &event);
  tavro::ui::SetMessageResponder({});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, tavro::ui::MessageKind::Error);
  EXPECT_EQ(shown[0].text, QStringLiteral("broken handler"));
}

// Without a Chinese face the notice must be readable: an English sentence
// first, then the same in Chinese, in a warning box that lets the program go on.
TEST(FontsTest, MissingChineseFontNoticeIsBilingual) {
  std::vector<tavro::ui::MessageRequest> shown;
  tavro::ui::SetMessageResponder([&](const tavro::ui::MessageRequest& request) {
    shown.push_back(request);
    return false;
  });
  tavro::ui::WarnNoChineseFont();
  tavro::ui::SetMessageResponder({});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, tavro::ui::MessageKind::Notice);
  EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("No font for Chinese text")));
  EXPECT_TRUE(shown[0].text.contains(QStringLiteral("未安装中文字体")));
  for (QChar c : shown[0].title) EXPECT_LT(c.unicode(), 0x80) << shown[0].title.toStdString();
}

// The windows' Song font takes letters and digits from the Latin face, and
// Chinese and all punctuation (the ellipsis, the quotation marks, the
// Chinese comma and full stop) from a face that sets them as mainland books
// do, fully hinted and, at 1x, without grey. The Latin face holds ASCII only:
// its own ellipsis is a low bar at 12 and 13 pixels.
TEST(FontsTest, SongFontTakesPunctuationFromAMainlandFace) {
  const QFont font = tavro::ui::SongFont(13);
  EXPECT_EQ(font.pixelSize(), 13);
  EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Tavro Latin"));
  EXPECT_EQ(font.hintingPreference(), QFont::PreferFullHinting);
  EXPECT_TRUE(font.styleStrategy() & QFont::NoAntialias);
  const QStringList faces = font.families();
  ASSERT_GE(faces.size(), 2);
  EXPECT_EQ(faces.last(), tavro::SongFace().family());
  if (faces.size() == 3) {
    EXPECT_EQ(faces[1], tavro::ui::ChooseMainlandFace(
                            QFontDatabase::families(QFontDatabase::SimplifiedChinese)));
  }
  QFont latin(faces.first());
  latin.setPixelSize(13);
  const QRawFont raw = QRawFont::fromFont(latin, QFontDatabase::Latin);
  for (char32_t c : {U'l', U'1', U'I', U'O', U'0', U'~'}) EXPECT_TRUE(raw.supportsCharacter(c));
  for (char32_t c : {U'“', U'”', U'—', U'·', U'，', U'。'})
    EXPECT_FALSE(raw.supportsCharacter(c)) << static_cast<unsigned>(c);
  // Its ellipsis, which elided text takes from the first face: a full em
  // wide and drawn on the middle of the line, as Chinese text sets it.
  ASSERT_TRUE(raw.supportsCharacter(U'…'));
  const QList<quint32> glyph = raw.glyphIndexesForString(QStringLiteral("…"));
  ASSERT_EQ(glyph.size(), 1);
  EXPECT_EQ(raw.advancesForGlyphIndexes(glyph).value(0).x(), 13);
  const QRectF ink = raw.pathForGlyph(glyph[0]).boundingRect();
  EXPECT_LT(ink.bottom(), -2.0);  // above the base line, not a low bar
  EXPECT_GT(ink.width(), 9.0);
}

TEST(FontsTest, MainlandFacePrefersASimplifiedChineseSongFace) {
  using tavro::ui::ChooseMainlandFace;
  EXPECT_EQ(ChooseMainlandFace({"AR PL UMing CN", "Noto Sans CJK SC", "Noto Serif CJK SC"}),
            "Noto Serif CJK SC");
  EXPECT_EQ(ChooseMainlandFace({"AR PL UMing CN", "Noto Sans CJK SC"}), "Noto Sans CJK SC");
  // Taiwan-style punctuation: no mainland face.
  EXPECT_EQ(ChooseMainlandFace({"AR PL UMing CN", "AR PL UMing TW", "Noto Serif CJK TC"}), "");
  EXPECT_EQ(ChooseMainlandFace({}), "");
}
