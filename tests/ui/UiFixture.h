#pragma once
// Creates the four windows as start-up does, into the global references,
// and destroys them after each test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QUrl>
#include <ostream>
#include <vector>

#include "ui/AppWindows.h"
#include "ui/FormatStrip.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/platform/Controls.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/PaintBox.h"
#include "ui/platform/Shell.h"

// The windows and their global references live in tavro::ui.
using namespace tavro::ui;

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* out) {
  *out << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

class WindowsTest : public testing::Test {
 protected:
  void SetUp() override {
    tavro::ui::SetShellOpener([this](const QUrl& url) {
      opened.push_back(url);
      return opens;
    });
    tavro::ui::SetMessageResponder([this](const tavro::ui::MessageRequest& request) {
      messages.push_back(request);
      return answer;
    });
    tavro::ui::CreateWindows();
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
  }

  void TearDown() override {
    tavro::ui::DestroyWindows();
    tavro::ui::SetShellOpener({});
    tavro::ui::SetMessageResponder({});
  }

  // Types text into a field as a user would, key by key (Chinese characters
  // arrive as key events carrying their text, as from an input method).
  static void Type(const QString& text, QWidget* field = nullptr) {
    if (!field) field = Form1->Edit1;
    for (QChar c : text) {
      if (c.unicode() < 0x80) {
        QTest::keyClick(field, c.toLatin1());
      } else {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &press);
      }
    }
  }

  static QStringList History() {
    QStringList items;
    for (int i = 0; i < Form1->ListBox1->count(); ++i) items << Form1->ListBox1->item(i)->text();
    return items;
  }

  std::vector<QUrl> opened;
  std::vector<tavro::ui::MessageRequest> messages;
  bool answer = true;
  bool opens = true;  // what the desktop's open answers
};
