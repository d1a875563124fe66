/*
 * Builds the electron-transfer dialog and the widget that draws its picture. ShowEquation stores
 * the strip content without any redox options and analyses its equation with RedoxOf. It then
 * fills the summary and half-equation labels and redraws. Redraw passes Shown() to RedoxView,
 * which lays the picture out and paints it at kViewScale. Shown() adds the chosen bridge kind and
 * states only when the analysis says redox. The two choices are restored from settings at
 * construction and stored again on each toggle, and copy and save both start from Shown(), so they
 * carry what the window draws.
 */
#include "ui/RedoxWindow.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "display/Picture.h"
#include "display/RedoxDrawing.h"
#include "export/Export.h"
#include "messages/BalanceMessages.h"
#include "ui/platform/Application.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/Settings.h"

namespace tavro::ui {

namespace {

// Settings keys that keep the two choices between runs; the first is true when the single bridge
// is chosen.
const QString kSingleKey = QStringLiteral("redox/singleBridge");
const QString kStatesKey = QStringLiteral("redox/states");

// How much larger than a picture at 1 time the window draws the equation.
constexpr qreal kViewScale = 1.5;

}  // namespace

// The drawing: the picture's layout, drawn at the screen's resolution.
class RedoxView : public QWidget {
 public:
  explicit RedoxView(QWidget* parent) : QWidget(parent) { setObjectName("RedoxView"); }

  // Rebuilds the layout and its bounding area, then fixes the widget size to the scaled area plus
  // a margin on each side, so the scroll area scrolls instead of squeezing the drawing. Example: a
  // 200×40 area scales to 300×60, and the margins add 24×20, giving 324×80.
  void SetSource(const PictureSource& source) {
    source_ = source;
    layout_ = PictureLayout(source_);
    area_ = PictureArea(layout_);
    setFixedSize(Margin() * 2 + (QSizeF(area_.size()) * kViewScale).toSize());
    update();
  }

 protected:
  // The margin translation comes before the scale, so the margin stays in screen pixels. The last
  // translate moves the area's top-left corner, which need not be the origin, onto the margin
  // point.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), source_.backColor);
    // With nothing laid out, only the background is filled.
    if (area_.isEmpty()) return;
    painter.translate(Margin().width(), Margin().height());
    painter.scale(kViewScale, kViewScale);
    painter.translate(-area_.topLeft());
    PaintLayout(painter, layout_, source_.textColor);
  }

 private:
  QSize Margin() const { return {12, 10}; }

  PictureSource source_;
  EquationLayout layout_;
  QRect area_;
};

TfrmRedox::TfrmRedox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmRedox"));
  setWindowTitle(tr("电子转移"));
  setFont(SongFont(12));

  DoubleBridge = new QRadioButton(tr("双线桥"), this);
  DoubleBridge->setObjectName(QStringLiteral("DoubleBridge"));
  DoubleBridge->setToolTip(tr("每种变价元素从反应物指向生成物，标出得失电子"));
  SingleBridge = new QRadioButton(tr("单线桥"), this);
  SingleBridge->setObjectName(QStringLiteral("SingleBridge"));
  SingleBridge->setToolTip(tr("从失电子的元素指向得电子的元素，标出转移的电子数"));
  ShowStates = new QCheckBox(tr("标出化合价"), this);
  ShowStates->setObjectName(QStringLiteral("ShowStates"));
  (StoredChoice(kSingleKey, false) ? SingleBridge : DoubleBridge)->setChecked(true);
  // Both choices are restored before the toggled connections below exist, so restoring them
  // neither writes settings back nor redraws before an equation is shown.
  ShowStates->setChecked(StoredChoice(kStatesKey, false));

  view_ = new RedoxView(this);
  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1->setWidget(view_);
  ScrollBox1->setAlignment(Qt::AlignCenter);
  ScrollBox1->setBackgroundRole(QPalette::Base);

  Summary = new QLabel(this);
  Summary->setObjectName(QStringLiteral("Summary"));
  Summary->setWordWrap(true);
  Summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Halves = new QLabel(this);
  Halves->setObjectName(QStringLiteral("Halves"));
  Halves->setWordWrap(true);
  Halves->setTextInteractionFlags(Qt::TextSelectableByMouse);

  CopyPicture = new QPushButton(tr("复制图片"), this);
  CopyPicture->setObjectName(QStringLiteral("CopyPicture"));
  CopyPicture->setToolTip(tr("把图复制到剪贴板 (SVG 和两倍大小的 PNG)"));
  SavePicture = new QPushButton(tr("另存为图片…"), this);
  SavePicture->setObjectName(QStringLiteral("SavePicture"));
  CloseButton = new QPushButton(tr("关闭"), this);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));

  auto* choices = new QHBoxLayout;
  choices->addWidget(DoubleBridge);
  choices->addWidget(SingleBridge);
  choices->addSpacing(16);
  choices->addWidget(ShowStates);
  choices->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CopyPicture);
  buttons->addWidget(SavePicture);
  buttons->addWidget(CloseButton);
  auto* column = new QVBoxLayout(this);
  column->addLayout(choices);
  column->addWidget(ScrollBox1, 1);
  column->addWidget(Summary);
  column->addWidget(Halves);
  column->addLayout(buttons);

  // Only DoubleBridge is connected: the two radio buttons are auto-exclusive siblings, so every
  // switch toggles DoubleBridge, and !on is stored as whether the single bridge is now chosen.
  connect(DoubleBridge, &QRadioButton::toggled, this, [this](bool on) {
    StoreChoice(kSingleKey, !on);
    Redraw();
  });
  connect(ShowStates, &QCheckBox::toggled, this, [this](bool on) {
    StoreChoice(kStatesKey, on);
    Redraw();
  });
  connect(CopyPicture, &QPushButton::clicked, this, &TfrmRedox::CopyPictureClick);
  connect(SavePicture, &QPushButton::clicked, this, &TfrmRedox::SavePictureClick);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
  resize(720, 360);
}

// The stored copy's redox options are cleared so that Shown() adds them afresh from the current
// choices, and only for a redox equation.
void TfrmRedox::ShowEquation(const StripContent& content) {
  content_ = content;
  content_.redox.reset();
  analysis_ = RedoxOf(content_.equation);
  const bool redox = analysis_.code == RedoxCode::kRedox;
  // The bridge and states choices mean nothing for a non-redox equation, so they are greyed out
  // rather than hidden.
  for (QWidget* choice : {static_cast<QWidget*>(DoubleBridge), static_cast<QWidget*>(SingleBridge),
                          static_cast<QWidget*>(ShowStates)})
    choice->setEnabled(redox);
  Summary->setText(QString::fromStdString(RedoxColumn(analysis_, WindowLanguage())));
  // Without halves, a redox equation gets the text saying it cannot be split, while a non-redox
  // one gets an empty label, which the next step hides.
  if (analysis_.halves) {
    Halves->setText(tr("氧化半反应：%1\n还原半反应：%2")
                        .arg(HalfEquationText(analysis_.halves->oxidation),
                             HalfEquationText(analysis_.halves->reduction)));
  } else {
    Halves->setText(redox ? tr("这个反应不能拆成两个半反应 (如固体之间的反应、热分解)")
                          : QString());
  }
  Halves->setVisible(!Halves->text().isEmpty());
  Redraw();
}

// Starts from content_, so the equation and colours pass through unchanged; redox stays reset
// unless the analysis code is kRedox.
StripContent TfrmRedox::Shown() const {
  StripContent shown = content_;
  if (analysis_.code == RedoxCode::kRedox)
    shown.redox =
        RedoxDrawingOptions{SingleBridge->isChecked() ? BridgeKind::kSingle : BridgeKind::kDouble,
                            ShowStates->isChecked()};
  return shown;
}

// Only the fields the picture needs are copied into a fresh PictureSource, so the view rebuilds
// its layout on every change of choice.
void TfrmRedox::Redraw() {
  const StripContent shown = Shown();
  PictureSource source;
  source.equation = shown.equation;
  source.textColor = shown.textColor;
  source.backColor = shown.backColor;
  source.redox = shown.redox;
  view_->SetSource(source);
}

// Copies in SVG form. Nothing reaches the clipboard when MakeCopyData yields nothing, and release
// hands the mime data over to the clipboard.
void TfrmRedox::CopyPictureClick() {
  if (auto data = MakeCopyData(CopyForm::kSvg, Shown()))
    QGuiApplication::clipboard()->setMimeData(data.release());
}

// Returns early on a blank picture or a cancelled file dialog. The folder is remembered before
// saving, so a failed save still opens there next time; an empty path back from SavePictureFile
// counts as failure.
void TfrmRedox::SavePictureClick() {
  const StripContent shown = Shown();
  if (IsBlank(shown)) return;
  const QString path = ChooseSaveFile(this, lastFolder_, lastFilter_);
  if (path.isEmpty()) return;
  lastFolder_ = QFileInfo(path).absolutePath();
  if (SavePictureFile(path, lastFilter_, shown).isEmpty())
    ShowRefusal(this, tr("无法保存图片 ") + path, tr("警告"));
}

// A fresh connector state of arrow type is used to read the balanced text, so the export always
// shows an arrow. The suffix appears only for multipliers above 1, and get_str writes the big
// integer in decimal. The translation context is the dialog's because this free function has no
// tr().
QString HalfEquationText(const HalfEquation& half) {
  ConnectorState arrow;
  arrow.type = ConnectorType::kArrow;
  QString text = QString::fromStdString(
      ExportEquation(TextForm::kText, ReadEquation(half.balanced.BalancedText, arrow)));
  if (half.multiplier > 1)
    text += QCoreApplication::translate("tavro::ui::TfrmRedox", "（×%1）")
                .arg(QString::fromStdString(half.multiplier.get_str()));
  return text;
}

}  // namespace tavro::ui
