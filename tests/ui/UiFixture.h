#pragma once
// Creates the four windows as start-up does, into the global references,
// and destroys them after each test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QUrl>
#include <vector>

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/PaintBox.h"
#include "ui/platform/Shell.h"

class WindowsTest : public testing::Test {
 protected:
  void SetUp() override {
    tavro::ui::SetShellOpener([this](const QUrl& url) { opened.push_back(url); });
    tavro::ui::SetMessageResponder([this](const tavro::ui::MessageRequest& request) {
      messages.push_back(request);
      return answer;
    });
    Form1 = new TForm1;
    EqualDialog = new TEqualDialog(Form1);
    frmData = new TfrmData(Form1);
    InputDialog = new TInputDialog(Form1);
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
  }

  void TearDown() override {
    delete InputDialog;
    InputDialog = nullptr;
    delete frmData;
    frmData = nullptr;
    delete EqualDialog;
    EqualDialog = nullptr;
    delete Form1;
    Form1 = nullptr;
    tavro::ui::SetShellOpener({});
    tavro::ui::SetMessageResponder({});
  }

  // Types text into the input field as a user would, key by key.
  static void Type(const QString& text) { QTest::keyClicks(Form1->Edit1, text); }

  static QStringList History() {
    QStringList items;
    for (int i = 0; i < Form1->ListBox1->count(); ++i) items << Form1->ListBox1->item(i)->text();
    return items;
  }

  std::vector<QUrl> opened;
  std::vector<tavro::ui::MessageRequest> messages;
  bool answer = true;
};
