// The application frame query while running without a user interface.

#include <gtest/gtest.h>

#include "CATApplicationFrame.h"

namespace {

TEST(CATApplicationFrameTest, NoFrameInBatchMode) {
  EXPECT_EQ(CATApplicationFrame::GetFrame(), nullptr);
  EXPECT_EQ(CATApplicationFrame::GetFrame(), nullptr) << "asking again makes none";
}

TEST(CATApplicationFrameTest, RegisteredAsComponentClassNotCreatableByName) {
  ASSERT_NE(CATApplicationFrame::MetaObject(), nullptr);
  EXPECT_STREQ(CATApplicationFrame::ClassName(), "CATApplicationFrame");
  EXPECT_STREQ(CATApplicationFrame::MetaObject()->GetLateType(), "CATApplicationFrame");
  CATBaseUnknown* created = nullptr;
  EXPECT_TRUE(FAILED(CATInstantiateComponent("CATApplicationFrame", IID_CATBaseUnknown,
                                             reinterpret_cast<void**>(&created))));
  EXPECT_EQ(created, nullptr);
}

}  // namespace
