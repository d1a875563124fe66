#include "UiFixture.h"

TEST_F(WindowsTest, StartsWithClientHeight224) { EXPECT_EQ(Form1->height(), 224); }
