// The item model over the library tree, checked by Qt's model tester while
// every kind of change runs through it.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QSignalSpy>

#include "library/LibraryFile.h"
#include "text/Cp936.h"
#include "ui/LibraryModel.h"
#include "ui/platform/TextBoundary.h"

using namespace tavro::ui;

using tavro::LibraryEntry;

namespace {

// A function-local static, so the free message handler below can reach the list without any
// capture.
QStringList& TesterFailures() {
  static QStringList failures;
  return failures;
}

// Keeps only non-debug messages from the model tester's category. While this handler is installed,
// every other message is dropped rather than passed on.
void CollectFailures(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtDebugMsg && context.category && QByteArray(context.category) == "qt.modeltest")
    TesterFailures() << text;
}

class LibraryModelTest : public testing::Test {
 protected:
  // The tree is parsed before the tester is made, because the tester inspects the model as soon as
  // it is constructed. The tree is 资料库 with 酸 (硫酸), 水 and 气体 (氧气). Names are given as UTF-8 and
  // stored as code page 936 bytes.
  void SetUp() override {
    tavro::ParseLibrary(
        *tavro::Utf8ToCp936("资料库 0 \"\" \\\r\n-酸 0 \"\" \\\r\n--硫酸 H2SO4 \"\" \\ls\r\n"
                            "-水 H2O \"\" \\water\r\n-气体 0 \"\" \\\r\n"
                            "--氧气 O2 \"\" \\o\r\n"),
        tree);
    TesterFailures().clear();
    // The previous handler is kept so TearDown can put it back. In Warning mode the tester reports
    // through this handler instead of aborting the test.
    previous = qInstallMessageHandler(CollectFailures);
    tester = std::make_unique<QAbstractItemModelTester>(
        &model, QAbstractItemModelTester::FailureReportingMode::Warning);
  }
  // The tester is destroyed first, so it stops watching the model while the collecting handler is
  // still installed. Then anything it reported fails the test, with all messages joined.
  void TearDown() override {
    tester.reset();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(TesterFailures().isEmpty()) << TesterFailures().join('\n').toStdString();
  }

  // Names in the tree are code page 936 bytes, so the UTF-8 name is converted before comparing.
  // Returns the first match ForEach visits, or nullptr if there is none.
  LibraryEntry* Entry(const char* name) {
    const std::string bytes = *tavro::Utf8ToCp936(name);
    LibraryEntry* found = nullptr;
    tree.ForEach([&](LibraryEntry& e) {
      if (!found && e.Name() == bytes) found = &e;
    });
    return found;
  }

  tavro::LibraryTree tree;
  // Declared after tree, so member order constructs the tree first and the model never sees an
  // unconstructed tree.
  LibraryModel model{tree};
  // Held by pointer so that SetUp can create it after parsing and TearDown can destroy it before
  // the handler is restored.
  std::unique_ptr<QAbstractItemModelTester> tester;
  QtMessageHandler previous = nullptr;
};

}  // namespace

// The invisible root has one row, the library root 资料库, and the library root has three children.
TEST_F(LibraryModelTest, ShowsNamesAndPictures) {
  const QModelIndex root = model.index(0, 0);
  EXPECT_EQ(model.rowCount(), 1);
  EXPECT_EQ(model.rowCount(root), 3);
  EXPECT_EQ(root.data().toString(), QStringLiteral("资料库"));
  const QModelIndex water = model.index(1, 0, root);
  EXPECT_EQ(water.data().toString(), QStringLiteral("水"));
  EXPECT_EQ(model.parent(water), root);
  EXPECT_EQ(model.EntryAt(water), Entry("水"));
  EXPECT_EQ(model.IndexOf(Entry("水")), water);
  EXPECT_FALSE(water.data(Qt::DecorationRole).value<QIcon>().isNull());
  EXPECT_TRUE(model.flags(water).testFlag(Qt::ItemIsEditable));
  EXPECT_TRUE(model.flags(water).testFlag(Qt::ItemIsDragEnabled));
}

// Only a data entry without children is announced as a leaf, and it stops
// being one once it has a child; a grouping node never is, empty or not.
TEST_F(LibraryModelTest, OnlyDataEntriesWithoutChildrenAreLeaves) {
  // Data "0" makes 空 a grouping node, here with no children, which is the case the test needs.
  model.AddChild(Entry("资料库"), "空", {"0", "", ""});
  const auto leaf = [this](const char* name) {
    return model.flags(model.IndexOf(Entry(name))).testFlag(Qt::ItemNeverHasChildren);
  };
  EXPECT_TRUE(leaf("水"));
  EXPECT_TRUE(leaf("硫酸"));
  EXPECT_FALSE(leaf("资料库"));
  EXPECT_FALSE(leaf("酸"));
  EXPECT_FALSE(leaf("空"));
  // Moving 硫酸 under the data entry 水 gives 水 a child, so the model must stop announcing it as a
  // leaf.
  ASSERT_TRUE(model.MoveEntry(Entry("硫酸"), Entry("水")));
  EXPECT_FALSE(leaf("水"));
  EXPECT_TRUE(model.hasChildren(model.IndexOf(Entry("水"))));
}

// Runs each kind of change in turn while the tester checks every signal the model sends. The
// rename to H2O is done first, so later calls look the entry up by its new name.
TEST_F(LibraryModelTest, EveryChangeKeepsTheModelConsistent) {
  LibraryEntry* root = Entry("资料库");
  model.AddChild(root, "CO2", {"CO2", "", ""});
  model.AddSibling(Entry("水"), "NaCl", {"NaCl", "", ""});
  ASSERT_TRUE(model.setData(model.IndexOf(Entry("水")), QStringLiteral("H2O")));
  model.SetRecord(Entry("H2O"), {"0", "m", ""});
  model.SetPictures(Entry("H2O"), tavro::kFolderPicture);
  model.SwapNameAndRecord(Entry("酸"), Entry("气体"));
  EXPECT_TRUE(model.MoveEntry(Entry("酸"), Entry("H2O")));
  // A move into the entry's own subtree is refused and returns false, leaving the tree unchanged.
  EXPECT_FALSE(model.MoveEntry(Entry("H2O"), Entry("酸")));  // into its own subtree
  EXPECT_TRUE(model.MoveEntry(Entry("酸"), Entry("H2O")));   // already its last child
  model.SortChildren(root, [](const std::string& a, const std::string& b) { return a < b; });
  model.DeleteChildren(Entry("H2O"));
  model.Delete(Entry("CO2"));
  // Reload runs the given function between the model's reset signals. The function empties the
  // tree, so the invisible root ends with no rows.
  model.Reload([this] { tree.Clear(); });
  EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(LibraryModelTest, SortKeepsPersistentIndexesOnTheirEntries) {
  const QPersistentModelIndex gases = model.IndexOf(Entry("气体"));
  const QPersistentModelIndex oxygen = model.IndexOf(Entry("氧气"));
  // Sorting in descending byte order moves rows. Persistent indexes must follow their entries
  // rather than stay on their old rows.
  model.SortChildren(Entry("资料库"),
                     [](const std::string& a, const std::string& b) { return a > b; });
  EXPECT_EQ(model.EntryAt(gases), Entry("气体"));
  // The persistent index's row must match the entry's own Row() after the sort, not only point at
  // the right entry.
  EXPECT_EQ(gases.row(), Entry("气体")->Row());
  EXPECT_EQ(model.EntryAt(oxygen), Entry("氧气"));
}

// Each rename attempt must emit exactly one of the two signals: renamed when the name is stored,
// renameRefused when it is not.
TEST_F(LibraryModelTest, RenameRefusesNamesTheFileCannotHold) {
  QSignalSpy refused(&model, &LibraryModel::renameRefused);
  QSignalSpy renamed(&model, &LibraryModel::renamed);
  const QModelIndex water = model.IndexOf(Entry("水"));
  struct Case {
    const char* name;
    QString text;
    bool stored;
  };
  // Names with a space, a tab or a leading dash are refused, and so are empty names and characters
  // code page 936 cannot hold. A dash after the first character is accepted.
  const Case cases[] = {
      {"empty", "", false},
      {"space", "a b", false},
      {"tab", "a\tb", false},
      {"leading dash", "-a", false},
      {"outside code page 936", QString::fromUtf8("\xF0\x9F\x98\x80"), false},
      {"dash inside", "a-b", true},
      {"chinese", "蒸馏水", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    refused.clear();
    renamed.clear();
    // setData's return value must match whether the name was stored, and the shown name is checked
    // only when it was.
    EXPECT_EQ(model.setData(water, c.text), c.stored);
    EXPECT_EQ(refused.size(), c.stored ? 0 : 1);
    EXPECT_EQ(renamed.size(), c.stored ? 1 : 0);
    if (c.stored) {
      EXPECT_EQ(water.data().toString(), c.text);
    }
  }
}
