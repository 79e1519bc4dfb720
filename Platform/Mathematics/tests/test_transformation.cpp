// The transformation's coefficients.

#include <gtest/gtest.h>

#include "CATListPtrCATMathTransformation.h"
#include "CATMathTransformation.h"

TEST(CATMathTransformation, StartsAsIdentityAndKeepsTheTwelveCoefficients)
{
  double Coef[12];
  CATMathTransformation Identity;
  Identity.GetCoef(Coef);
  const double Expected[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Coef[i], Expected[i]) << i;

  const double Moved[12] = {0, -1, 0, 1, 0, 0, 0, 0, 1, 10.5, -2, 3};
  CATMathTransformation Trafo(Moved);
  Trafo.GetCoef(Coef);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Coef[i], Moved[i]) << i;
  EXPECT_TRUE(Trafo != Identity);
  EXPECT_TRUE(Trafo == CATMathTransformation(Moved));
}

TEST(CATListPtrCATMathTransformation, HoldsPointersWithoutOwningThem)
{
  CATMathTransformation A, B;
  CATListPtrCATMathTransformation List;
  List.Append(&A);
  List.Append(&B);
  CATListPtrCATMathTransformation Copy(List);
  EXPECT_EQ(Copy.Size(), 2);
  EXPECT_EQ(Copy[1], &A);
  EXPECT_EQ(Copy[2], &B);
}
