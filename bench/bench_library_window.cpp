// The library window at scale: a generated library of groups of 100 data
// entries, shown fully expanded in an offscreen window, and what a user does
// on it: find the last entry, add, delete, sort, drag, OK in the entry
// dialog, and expanding the whole tree. Each figure includes the processing
// of the events the change posts and a repaint of the tree, which is what the
// user waits for.
//
//   QT_QPA_PLATFORM=offscreen build/release/bench/bench_library_window
// Sizes: 1,000 groups (100,000 entries) and 10,000 groups (1,000,000 entries).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "library/LibraryFile.h"
#include "ui/AppWindows.h"
#include "ui/LibraryModel.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/platform/Application.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/MessageBox.h"

namespace {

using tavro::LibraryEntry;
using tavro::ui::Form1;
using tavro::ui::frmData;
using tavro::ui::InputDialog;

constexpr int kEntriesPerGroup = 100;

std::string GroupName(int g) { return "group" + std::to_string(g); }
std::string EntryName(int g, int e) {
  return "entry" + std::to_string(g) + "_" + std::to_string(e);
}

// One top-level group holding `groups` groups of 100 data entries.
void WriteLibrary(const std::filesystem::path& path, int groups) {
  std::string text = "library 0 \"\" \\\r\n";
  for (int g = 0; g < groups; ++g) {
    text += "-" + GroupName(g) + " 0 \"\" \\\r\n";
    for (int e = 0; e < kEntriesPerGroup; ++e)
      text += "--" + EntryName(g, e) + " Fe2(SO4)3+KOH \"a remark\" \\\r\n";
  }
  std::ofstream(path, std::ios::binary) << text;
}

// The four windows over a generated library, the library window shown with
// its tree fully expanded. One at a time: the windows are globals.
class Windows {
 public:
  explicit Windows(int groups) : groups_(groups) {
    const std::filesystem::path path =
        std::filesystem::path(dir_.path().toStdString()) / "Tavro.qdb";
    WriteLibrary(path, groups);
    tavro::ui::CreateWindows(path);
    Form1->show();
    Form1->InputClick();
    frmData->TreeView1->expandAll();
    Settle();
  }
  ~Windows() { tavro::ui::DestroyWindows(); }

  int Groups() const { return groups_; }

  static LibraryEntry* Group(int g) { return frmData->Tree.First()->Child(g); }
  static LibraryEntry* Last() {
    LibraryEntry* group = Group(frmData->Tree.First()->ChildCount() - 1);
    return group->Child(group->ChildCount() - 1);
  }

  // Runs what the change posted and paints the tree as the screen would.
  static void Settle() {
    QCoreApplication::processEvents();
    frmData->TreeView1->viewport()->repaint();
  }

 private:
  QTemporaryDir dir_;
  int groups_;
};

std::unique_ptr<Windows>& Current() {
  static std::unique_ptr<Windows> windows;
  return windows;
}

Windows& WindowsOf(int groups) {
  std::unique_ptr<Windows>& w = Current();
  if (!w || w->Groups() != groups) {
    w.reset();
    w = std::make_unique<Windows>(groups);
  }
  return *w;
}

// Times `op` (with the events it posts and a repaint) after `prepare`, which
// is not timed.
template <typename Prepare, typename Op>
void Measure(benchmark::State& state, Prepare prepare, Op op) {
  for (auto _ : state) {
    prepare();
    Windows::Settle();
    QElapsedTimer timer;
    timer.start();
    op();
    Windows::Settle();
    state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
  }
}

// 查找 of the last entry by name from the top, the first jump after the
// tree was laid out again (as after showing the window and expanding it).
void BM_FindLast(benchmark::State& state) {
  WindowsOf(static_cast<int>(state.range(0)));
  const QString name = QString::fromStdString(Windows::Last()->Name());
  Measure(
      state,
      [] {
        frmData->Select(frmData->Tree.First());
        frmData->TreeView1->collapseAll();
        frmData->TreeView1->expandAll();
      },
      [&] {
        frmData->imgFindClick();
        InputDialog->edtName->setText(name);
        InputDialog->btnOKClick();
      });
  if (frmData->Selected() != Windows::Last()) state.SkipWithError("the find missed");
}

// 插入 of a sibling of the last entry through the dialog; the entries added stay.
void BM_Insert(benchmark::State& state) {
  WindowsOf(static_cast<int>(state.range(0)));
  LibraryEntry* last = Windows::Last();
  Measure(
      state, [&] { frmData->Select(last); },
      [&] {
        frmData->imgInsertClick();
        InputDialog->edtName->setText(QStringLiteral("added"));
        InputDialog->edtData->setText(QStringLiteral("H2O"));
        InputDialog->btnOKClick();
      });
}

void BM_Delete(benchmark::State& state) {
  WindowsOf(static_cast<int>(state.range(0)));
  LibraryEntry* group = Windows::Group(0);
  Measure(
      state,
      [&] {
        LibraryEntry* added =
            frmData->Model->AddChild(group, "doomed", tavro::MyData{"H2O", "", ""});
        frmData->Select(added);
      },
      [] { frmData->imgDeleteClick(); });
}

// 排序 of a group of 100 entries in reverse order.
void BM_Sort(benchmark::State& state) {
  WindowsOf(static_cast<int>(state.range(0)));
  LibraryEntry* group = Windows::Group(Windows::Last()->Parent()->Row() / 2);
  Measure(
      state,
      [&] {
        frmData->Model->SortChildren(
            group, [](const std::string& a, const std::string& b) { return b < a; });
        frmData->Select(group);
      },
      [] { frmData->imgSortClick(); });
}

// A drag of one entry onto another group, then back (two drops).
void BM_Drag(benchmark::State& state) {
  WindowsOf(static_cast<int>(state.range(0)));
  LibraryEntry* from = Windows::Group(0);
  LibraryEntry* to = Windows::Last()->Parent();
  LibraryEntry* moved = from->Child(0);
  bool there = false;
  Measure(
      state, [&] { frmData->Select(moved); },
      [&] {
        frmData->TreeView1DragDrop(frmData->TreeView1, there ? from : to);
        there = !there;
      });
}

// 修改 of the last entry's memo through the dialog.
void BM_ModifyOk(benchmark::State& state) {
  WindowsOf(static_cast<int>(state.range(0)));
  int n = 0;
  Measure(
      state, [] { frmData->Select(Windows::Last()); },
      [&] {
        frmData->imgModifyClick();
        InputDialog->edtMemo->setText(QString::number(++n));
        InputDialog->btnOKClick();
      });
}

// Space on the top entry: the whole tree expanded from collapsed.
void BM_ExpandAll(benchmark::State& state) {
  WindowsOf(static_cast<int>(state.range(0)));
  Measure(
      state,
      [] {
        frmData->TreeView1->collapseAll();
        frmData->Select(frmData->Tree.First());
      },
      [] { frmData->TreeView1KeyUp(Qt::Key_Space, Qt::NoModifier); });
  frmData->TreeView1->expandAll();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  tavro::ui::Application application(argc, argv);
  tavro::ui::InstallFontSubstitutes();
  tavro::ui::SetMessageResponder([](const tavro::ui::MessageRequest&) { return true; });
  benchmark::Initialize(&argc, argv);
  // Registered size by size, so each size's windows are made once.
  for (int groups : {1000, 10000}) {
    for (auto [name, fn] : {std::pair{"FindLast", &BM_FindLast},
                            {"Insert", &BM_Insert},
                            {"Delete", &BM_Delete},
                            {"Sort", &BM_Sort},
                            {"Drag", &BM_Drag},
                            {"ModifyOk", &BM_ModifyOk},
                            {"ExpandAll", &BM_ExpandAll}}) {
      benchmark::RegisterBenchmark(name, fn)
          ->Arg(groups)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(groups > 1000 ? 3 : 10);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  Current().reset();
  benchmark::Shutdown();
  return 0;
}
