#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "ui/platform/Cp936Validator.h"
#include "ui/platform/TextBoundary.h"

using tavro::ui::Cp936Validator;

TEST(TextBoundaryTest, RoundTripsChineseText) {
  const QString text = QStringLiteral("点燃△℃");
  const auto bytes = tavro::ui::ToCp936(text);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(bytes->size(), 8u);
  EXPECT_EQ(tavro::ui::FromCp936(*bytes), text);
}
