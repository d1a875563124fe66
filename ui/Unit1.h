#pragma once
// The main window: input and output fields, the format strip, the history
// pane, the toolbar, the contact labels and the status bar with its hints.

#include <QColor>
#include <QWidget>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Completion.h"
#include "notation/Normalize.h"
#include "text/Language.h"
#include "ui/CopyForms.h"
#include "ui/platform/Shell.h"

class QAction;
class QColorDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QToolButton;

namespace tavro::ui {
class Bevel;
class ClickLabel;
class Cp936Validator;
class HintFilter;
class FormatStrip;
class PaintBox;
class StatusBar;
class TfrmRedox;
}  // namespace tavro::ui

namespace tavro::ui {

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  // `strip` holds the connector state and the drawing guard; it must outlive
  // the window.
  explicit TForm1(tavro::ui::FormatStrip& strip, QWidget* parent = nullptr);
  ~TForm1() override;

  QWidget* ToolBar1;
  QToolButton* Begin;
  QToolButton* Refresh;
  QToolButton* Copy;
  QToolButton* Input;
  QToolButton* Help;
  QToolButton* End;
  tavro::ui::ClickLabel* lblOicq;
  tavro::ui::ClickLabel* lblEmail;
  tavro::ui::ClickLabel* lblHomepage;
  tavro::ui::Bevel* Bevel1;
  QLabel* Label1;
  QLineEdit* Edit1;
  QLabel* Label2;
  QLabel* ImageEquals;
  QLineEdit* Edit2;
  QLabel* Label3;
  tavro::ui::PaintBox* PaintBox1;
  QLabel* ImageWelcome;
  tavro::ui::Bevel* Bevel2;
  QLabel* Label4;
  QListWidget* ListBox1;
  tavro::ui::StatusBar* StatusBar1;
  QMenu* PopupMenu1;
  QAction* N1;
  QAction* N2;
  QAction* N3;
  QMenu* PopupMenu2;
  // 精细排版: the strip shows the typesetter's layout at every device pixel
  // ratio (it does at 1.5 and above anyway); remembered between runs.
  QAction* FineTypesetting;
  QAction* N7;
  QAction* N4;
  QAction* N5;
  QAction* N6;
  // Completion of ionic equations, in the strip's menu and the output field's.
  QAction* AcidComplete;
  QAction* BaseComplete;
  QAction* NeutralComplete;
  // Below N6: the submenu 复制为 with the other forms, and 另存为图片….
  QMenu* CopyAsMenu;
  // The windows' language, kept for the next start.
  QMenu* LanguageMenu;
  QAction* ChineseLanguage;
  QAction* EnglishLanguage;
  QAction* CopyAsText;
  QAction* CopyAsLatex;
  QAction* CopyAsHtml;
  QAction* CopyAsSvg;
  QAction* CopyAsPicture2;
  QAction* CopyAsPicture3;
  QAction* CopyAsPicture4;
  QAction* SaveAsPicture;
  // 电子转移: the strip's equation with its bridges in a window of its own
  // (made when first asked for).
  QAction* Electrons;
  tavro::ui::TfrmRedox* frmRedox = nullptr;
  QColorDialog* ColorDialog1;

  // The typesetting state of the strip (and of the library preview).
  tavro::ui::FormatStrip& Strip;

  // Colours of the copy picture.
  QColor CopyTextColor = Qt::black;
  QColor CopyBackColor = Qt::white;

  // The text of Edit1 as code page 936 bytes.
  std::string InputText() const;

  // Normalizes raw input (code page 936) through the strip: a connector
  // group sets its connector state, shortcut words come from the library.
  // `unknown`, when not null, receives the shortcut words the library lacks.
  std::string NormalizeEquation(std::string_view input, tavro::NormalizeMode mode,
                                std::vector<std::string>* unknown = nullptr);

  // The selected history entry's index, -1 for none.
  int HistoryIndex() const;
  // The history list's height for its fewest whole rows, frame included.
  int MinimumListHeight() const;

  void FormCreate();
  void FormResize();
  void FormClose();
  void StatusBar1DblClick();

  void BeginClick();
  // Completes the input in a medium; the completed equation replaces the
  // input and is balanced, or the status bar says why there is none.
  void CompleteClick(tavro::Medium medium);
  // The output field's context menu: its own editing items, then the
  // completion items. The caller owns it.
  QMenu* Edit2Menu();
  void Edit1KeyPress(int key);
  void Edit1Change();
  void PaintBox1Paint();
  // The connector dialog was hidden: the strip shows what was chosen there.
  void EqualDialogHide();
  void N7Click();
  void CopyClick();
  void N4Click();
  void N5Click();
  // The strip's menu opens: the copy forms and the save are enabled only
  // when the strip shows something.
  void PopupMenu2Popup();
  void FineTypesettingClick(bool on);
  // Keeps the language chosen in the menu for the next start, and says so.
  void LanguageClick(tavro::Language language);
  void CopyAsClick(tavro::ui::CopyForm form);
  void SaveAsPictureClick();
  void ElectronsClick();
  // What the strip shows now, with the copy colours.
  tavro::ui::StripContent CurrentStrip() const;

  void N1Click();
  void N2Click();
  void N3Click();
  void ListBox1KeyDown(int key);
  void ListBox1MouseDown(QPoint position);
  void ListBox1MouseMove();
  bool PaintBox1DragOver(QObject* source) const;
  void Edit1DragDrop(QObject* source);

  void EndClick();
  void HelpClick();
  void lblHomepageClick();
  void lblEmailClick();
  void RefreshClick();
  void InputClick();

  void BeginMouseMove();
  void RefreshMouseMove();
  void CopyMouseMove();
  void InputMouseMove();
  void HelpMouseMove();
  void EndMouseMove();
  void lblEmailMouseMove();
  void lblOicqMouseMove();
  void lblHomepageMouseMove();
  void Label1MouseMove();
  void Label2MouseMove();
  void Label3MouseMove();
  void Label4MouseMove();
  void StatusBar1MouseMove();

  static const QString kHomepage;
  static const QString kEmail;
  static const QString kMessenger;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateToolBar();
  void CreateFields();
  void CreateHistoryPane();
  void CreateMenus();
  void CreateLanguageMenu();
  // The keys of the toolbar commands, named in the buttons' tooltips.
  void CreateKeys();
  void ConnectHints();
  void SetStatus(const QString& text);
  // Shows what a balance has to say (why it failed, which shortcut words the
  // library lacks) and keeps it, so that it comes back when a control's hint
  // has replaced it; an empty text keeps nothing and clears the status bar
  // when it still shows an earlier diagnosis.
  void ShowDiagnosis(const QString& text);
  // The completion items are enabled while the output shows a failed balance.
  void SetFailureShown(bool shown);
  // Opens the strip's menu over the strip, as from the keyboard.
  void PopupStripMenu();
  // After a balance, puts back the text as typed; false when the input has
  // changed since (its own undo then applies).
  bool UndoBalance();
  // Reads the input as the strip shows it and draws it there, with its
  // tooltip.
  void DrawStrip();
  // The strip's tooltip: the whole equation as text when the strip shows it
  // cut, and the masses of its terms when they can be weighed.
  QString StripTip(bool cut) const;
  // Says that the help file or a link could not be opened, and why.
  void ReportNotOpened(const QString& what, const QString& target, tavro::ui::OpenFailure why);
  void SetClientHeight(int height);
  QColor ChooseColor();

  tavro::ui::HintFilter* hints_;
  tavro::ui::Cp936Validator* inputValidator_;
  QColor lastChosenColor_ = Qt::black;
  QString lastPictureFolder_;  // where 另存为图片… saved last, for this run
  QString lastPictureFilter_;
  tavro::Equation shown_;   // what the strip drew last: every copy takes this
  int listRowHeight_ = 13;  // the history list's rows, in pixels
  QString diagnosis_;       // what the last balance had to say, "" for nothing
  QString diagnosisShown_;  // the diagnosis last put into the status bar, "" for none
  std::pair<QString, QString> beforeBalance_;  // the text as typed, and the balance written
};

extern TForm1* Form1;

}  // namespace tavro::ui
