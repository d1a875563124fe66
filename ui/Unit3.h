#pragma once
// The quick-library window: the library tree with its commands, the remark
// field, the typeset preview and the button pairs. It owns the library and
// its file; the main window's normalizer looks shortcut words up in it.

#include <QPixmap>
#include <QWidget>
#include <filesystem>

#include "library/EditEntry.h"
#include "library/LibraryFile.h"
#include "library/LibraryTree.h"
#include "library/LibraryWords.h"

class QAction;
class QDragMoveEvent;
class QDropEvent;
class QHelpEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QTreeView;

namespace tavro::ui {
class ClickLabel;
class FormatStrip;
class LibraryModel;
class HintFilter;
class PaintBox;
class StatusBar;
class TInputDialog;
}  // namespace tavro::ui

namespace tavro::ui {

class TfrmData : public QWidget {
  Q_OBJECT
 public:
  // The library shown.
  tavro::LibraryTree Tree;

  // `libraryPath` empty: the library file is found from the executable's
  // folder (LocateLibrary).
  explicit TfrmData(QWidget* parent = nullptr, std::filesystem::path libraryPath = {});
  ~TfrmData() override;

  QLabel* Label2;
  QTreeView* TreeView1;
  QLabel* Label3;
  QLineEdit* Edit1;
  QLabel* Label1;
  tavro::ui::PaintBox* PaintBox1;
  QLabel* ImageStart;
  tavro::ui::ClickLabel* imgNew0;
  tavro::ui::ClickLabel* imgNew;
  tavro::ui::ClickLabel* imgInsert0;
  tavro::ui::ClickLabel* imgInsert;
  tavro::ui::ClickLabel* imgModify0;
  tavro::ui::ClickLabel* imgModify;
  tavro::ui::ClickLabel* imgDelete0;
  tavro::ui::ClickLabel* imgDelete;
  tavro::ui::ClickLabel* imgFind0;
  tavro::ui::ClickLabel* imgFind;
  tavro::ui::ClickLabel* imgSort0;
  tavro::ui::ClickLabel* imgSort;
  tavro::ui::ClickLabel* imgGo0;
  tavro::ui::ClickLabel* imgGo;
  tavro::ui::StatusBar* StatusBar1;
  QMenu* PopupMenu1;
  QAction* N8;
  QAction* N9;
  QAction* N1;
  QAction* N2;
  QAction* N3;
  QAction* N4;
  QAction* N5;
  QAction* N6;
  QAction* N7;

  LibraryModel* Model;

  // Normalizes and draws the preview; set by whoever creates the windows.
  // Without it the preview stays empty.
  tavro::ui::FormatStrip* Strip = nullptr;

  // The shortcut-word lookup over this window's library.
  const tavro::WordLookup* Words() const { return &words_; }

  // The change flag: 0 after a load, 1 after any change of the tree; the
  // close handling reads it.
  int Modified = 0;
  const std::filesystem::path& LibraryPath() const { return file_.Path(); }

  // The entry every command acts on; nullptr only when the tree is empty.
  tavro::LibraryEntry* Selected() const;
  // Makes `entry` the selected entry (runs TreeView1Change).
  void Select(const tavro::LibraryEntry* entry);
  // OK in the entry dialog: decides with EditEntry on the selected entry,
  // shows a refusal or asks the question over the dialog, then finds, or
  // changes the tree and sets Modified; closes the dialog when the decision
  // says so.
  void InputDialogConfirmed(tavro::EditMode mode, const tavro::EntryFields& fields);

  void FormCreate();
  void FormShow();
  // The save question and save; false when a save failed and the window
  // stays open with the changes.
  bool FormClose();
  void FormMouseMove();

  void imgNew0MouseMove();
  void imgInsert0MouseMove();
  void imgModify0MouseMove();
  void imgDelete0MouseMove();
  void imgFind0MouseMove();
  void imgSort0MouseMove();
  void imgGo0MouseMove();
  void TreeView1MouseMove();
  void Edit1MouseMove();

  void imgNewClick();
  void imgInsertClick();
  void imgModifyClick();
  void imgDeleteClick();
  void imgFindClick();
  void imgSortClick();
  void imgGoClick();
  void N8Click();
  void N9Click();

  void TreeView1Change();
  void TreeView1DblClick();
  void TreeView1KeyUp(int key, Qt::KeyboardModifiers shift);
  void TreeView1MouseDown(QPoint position);
  void TreeView1Edited();
  void Edit1KeyPress(int key);
  // True when `source` dragged from this tree may be dropped onto `target`.
  bool TreeView1DragOver(QObject* source, tavro::LibraryEntry* target) const;
  void TreeView1DragDrop(QObject* source, tavro::LibraryEntry* target);
  // The picture a drag of `entry` carries: its tree picture.
  QPixmap DragPicture(const tavro::LibraryEntry* entry) const;
  void PaintBox1Paint();

 signals:
  // A data entry was double-clicked: its data text is to be appended to the
  // main window's input.
  void DataChosen(const QString& data);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void CreateTree();
  void CreateMemo();
  void CreatePreview();
  void CreateButtons();
  void CreateMenu();
  void ConnectHints();
  void SetStatus(const QString& text);
  // After a failed save: says why and, unless the failure would follow the
  // changes to any file, offers to save them to another file the user
  // chooses. True when they were saved there (the window may close).
  bool SaveElsewhere(const tavro::LibraryError& error);
  // Asked by every command before it changes the library: true when it may.
  // When another program is changing the same library, or has changed it
  // since it was loaded, the command changes nothing; afterwards the user is
  // told why, and in the second case the library is loaded again first.
  bool MayChange();
  // The one refusal box of this window: OK, no icon, titled "警告".
  void Warn(const QString& text);
  // The entry dialog, made to work for this window: its OK comes here.
  // nullptr when there is no dialog.
  TInputDialog* OwnInputDialog();
  // Carries out an accepted decision of the entry dialog (not find) on the
  // selected entry and shows the result.
  void ApplyEdit(tavro::EditMode mode, const tavro::EditDecision& edit);
  // Move up and down: exchanges the selected entry with `neighbour`.
  void MoveTo(tavro::LibraryEntry* neighbour);
  void ShowHover(tavro::ui::ClickLabel* normal, tavro::ui::ClickLabel* hover, const QString& text);
  // Shows a load problem once: the same text again (the next show of the
  // same damaged file) is not repeated.
  void Report(const std::string& text, const QString& title);
  void StartDrag();
  // True while the selected entry's name is being edited in place.
  bool Renaming() const;
  // Stores a name still being typed in place, as Enter would, and closes
  // its editor. Every command that reads or changes the selected entry
  // calls it first: the editor would otherwise store its text later, over
  // what the command did (a 修改 would put the old name back).
  void FinishRename();
  // Events of the tree's viewport: the mouse (selection by any button, the
  // start of a drag, double-click), dragging over and dropping, tooltips.
  bool TreeViewportEvent(QEvent* event);
  bool TreeMouseEvent(QMouseEvent* mouse);
  bool TreeDragEvent(QDragMoveEvent* drag);
  bool TreeDropEvent(QDropEvent* drop);
  bool TreeToolTip(QHelpEvent* help);

  tavro::LibraryFile file_;
  tavro::LibraryWords words_;
  tavro::ui::HintFilter* hints_;
  QString lastReport_;
  QPoint pressAt_;
  bool pressedOnEntry_ = false;
};

extern TfrmData* frmData;

}  // namespace tavro::ui
