// The background colour of a viewer.

#include <gtest/gtest.h>

#include "CATViewer.h"

namespace {

TEST(CATViewerTest, BackgroundColourAsSetBlackAtFirst) {
  CATViewer viewer;
  // Starting at -1, a value no expectation below accepts, shows that the call really wrote all
  // four outputs.
  float r = -1, g = -1, b = -1, a = -1;
  viewer.GetBackgroundColor(&r, &g, &b, &a);
  EXPECT_EQ(r, 0.0f);
  EXPECT_EQ(g, 0.0f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(a, 1.0f);

  viewer.SetBackgroundColor(0.25f, 1.5f, -0.5f);  // kept unclamped
  viewer.GetBackgroundColor(&r, &g, &b, &a);
  EXPECT_EQ(r, 0.25f);
  EXPECT_EQ(g, 1.5f);
  EXPECT_EQ(b, -0.5f);
  EXPECT_EQ(a, 1.0f) << "alpha defaults to opaque";

  // Only green is asked for; the alpha output is left to its default argument.
  float only = -1;
  viewer.GetBackgroundColor(nullptr, &only, nullptr);
  EXPECT_EQ(only, 1.5f) << "null outputs are skipped";
}

}  // namespace
