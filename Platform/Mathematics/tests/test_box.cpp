// The box's limits and its empty state.

#include <gtest/gtest.h>

#include <string>

#include "CATMathBox.h"

namespace {

// The limits as "xmin xmax ymin ymax zmin zmax", or "empty" when GetLimits
// fails (the outputs then keep the marker 99).
std::string LimitsOf(const CATMathBox& iBox) {
  double d[6] = {99, 99, 99, 99, 99, 99};
  if (FAILED(iBox.GetLimits(d[0], d[1], d[2], d[3], d[4], d[5]))) {
    for (double v : d) EXPECT_EQ(99, v);
    return "empty";
  }
  std::string s;
  for (double v : d) s += (s.empty() ? "" : " ") + std::to_string(static_cast<int>(v));
  return s;
}

}  // namespace

TEST(CATMathBox, AnEmptyBoxHasNoLimitsAndIsNotTheZeroBox) {
  CATMathBox Box;
  EXPECT_TRUE(Box.IsEmpty());
  EXPECT_EQ("empty", LimitsOf(Box));

  CATMathBox Zero(0, 0, 0, 0, 0, 0);
  EXPECT_FALSE(Zero.IsEmpty());
  EXPECT_EQ("0 0 0 0 0 0", LimitsOf(Zero));

  Zero.SetToEmpty();
  EXPECT_TRUE(Zero.IsEmpty());
  EXPECT_EQ("empty", LimitsOf(Zero));
}

TEST(CATMathBox, KeepsTheSixLimitsInTheOrderTheyAreSet) {
  CATMathBox Box;
  Box.SetExtremities(1, 10, -2, 20, 3, 30);
  EXPECT_EQ("1 10 -2 20 3 30", LimitsOf(Box));

  // A copy is independent of the original.
  CATMathBox Copy(Box);
  Box.SetToEmpty();
  EXPECT_EQ("1 10 -2 20 3 30", LimitsOf(Copy));
  EXPECT_EQ("empty", LimitsOf(Box));
  Copy = Box;
  EXPECT_EQ("empty", LimitsOf(Copy));

  // Setting the limits again replaces them and ends the empty state.
  Box.SetExtremities(5, 6, 7, 8, 9, 10);
  EXPECT_EQ("5 6 7 8 9 10", LimitsOf(Box));
}
