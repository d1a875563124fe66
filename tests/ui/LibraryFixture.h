#pragma once
// The four windows as start-up creates them, with the library window on a
// library file in a temporary folder, and message boxes answered by the test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "library/LibraryTree.h"
#include "text/Cp936.h"
#include "ui/AppWindows.h"
#include "ui/LibraryModel.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/TextBoundary.h"

// The windows and their global references live in tavro::ui.
using namespace tavro::ui;

// 资料库 with two groups and three data entries, one level of nesting each.
inline const char* const kSampleLibrary =
    "资料库 0 \"欢迎使用\" \\\r\n"
    "-酸 0 \"常见的酸\" \\\r\n"
    "--硫酸 H2SO4 \"强酸\" \\ls\r\n"
    "--盐酸 HCl \"\" \\yx\r\n"
    "-水 H2O \"生命之源\" \\water\r\n"
    "-气体 0 \"\" \\\r\n"
    "--氧气 O2 \"\" \\o\r\n";

class LibraryWindowFixture : public testing::Test {
 protected:
  // The library file's content (UTF-8) before the windows are created;
  // nullptr leaves the file missing.
  virtual const char* InitialLibrary() const { return kSampleLibrary; }
  // Bytes written as they are (code page 936) when InitialLibrary gives
  // nullptr; empty leaves the file missing.
  virtual std::string InitialBytes() const { return {}; }

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    path = std::filesystem::path(dir.path().toStdString()) / "Tavro.qdb";
    if (const char* text = InitialLibrary()) {
      WriteFile(text);
    } else if (const std::string bytes = InitialBytes(); !bytes.empty()) {
      std::ofstream(path, std::ios::binary) << bytes;
    }
    tavro::ui::SetMessageResponder([this](const tavro::ui::MessageRequest& request) {
      messages.push_back(request);
      if (answers.empty()) return true;
      const bool answer = answers.front();
      answers.pop_front();
      return answer;
    });
    // 另存为 asks for a file: `saveAs`, empty for cancel.
    tavro::ui::SetFileToSaveResponder([this](const QString&, const QString&) { return saveAs; });
    tavro::ui::CreateWindows(path);
    Form1->show();
    Form1->InputClick();
    ASSERT_TRUE(frmData->isVisible());
  }

  void TearDown() override {
    tavro::ui::SetMessageResponder([](const tavro::ui::MessageRequest&) { return false; });
    tavro::ui::DestroyWindows();
    tavro::ui::SetMessageResponder({});
    tavro::ui::SetFileToSaveResponder({});
  }

  void WriteFile(const std::string& utf8) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << *tavro::Utf8ToCp936(utf8);
  }

  // The file's content as UTF-8.
  std::string FileText() const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return tavro::Cp936ToUtf8(bytes.str());
  }

  // Types text key by key; characters beyond ASCII arrive as key events
  // carrying their text, as from an input method.
  static void TypeText(QWidget* field, const QString& text) {
    for (int i = 0; i < text.size(); ++i) {
      QString one(text[i]);
      if (text[i].isHighSurrogate() && i + 1 < text.size()) one += text[++i];
      if (one.size() == 1 && one[0].unicode() < 0x80) {
        QTest::keyClick(field, one[0].toLatin1());
      } else {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, one);
        QCoreApplication::sendEvent(field, &press);
      }
    }
  }

  static std::string Bytes(const QString& text) { return *tavro::ui::ToCp936(text); }
  static QString Text(const std::string& bytes) { return tavro::ui::FromCp936(bytes); }

  // The first entry in preorder with this name.
  static tavro::LibraryEntry* Entry(const QString& name) {
    tavro::LibraryEntry* found = nullptr;
    frmData->Tree.ForEach([&](tavro::LibraryEntry& e) {
      if (!found && Text(e.Name()) == name) found = &e;
    });
    return found;
  }

  static QStringList ChildNames(const tavro::LibraryEntry* parent) {
    QStringList names;
    for (int i = 0; i < frmData->Tree.ChildCount(parent); ++i)
      names << Text(frmData->Tree.Child(parent, i)->Name());
    return names;
  }

  static void Select(const QString& name) {
    tavro::LibraryEntry* entry = Entry(name);
    ASSERT_NE(entry, nullptr) << name.toStdString();
    frmData->TreeView1->setCurrentIndex(frmData->Model->IndexOf(entry));
  }

  static QString SelectedName() {
    const tavro::LibraryEntry* entry = frmData->Selected();
    return entry ? Text(entry->Name()) : QString();
  }

  // The texts of the message boxes shown so far, then forgets them.
  QStringList TakeMessages() {
    QStringList texts;
    for (const auto& m : messages) texts << m.text;
    messages.clear();
    return texts;
  }

  QTemporaryDir dir;
  std::filesystem::path path;
  std::vector<tavro::ui::MessageRequest> messages;
  std::deque<bool> answers;  // Yes/No answers to the next questions; Yes when empty
  QString saveAs;            // the file chosen when 另存为 asks; empty: cancelled
};
