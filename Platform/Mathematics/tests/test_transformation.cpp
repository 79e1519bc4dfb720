// The transformation's coefficients.

#include <gtest/gtest.h>

#include <cmath>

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

namespace {

// The 4 x 4 matrix of the coefficients, written row by row with the
// translation in the last row, as the matrix text writes it.
struct Matrix4 {
  double m[4][4];
};

Matrix4 ToMatrix4(const CATMathTransformation& iTrafo)
{
  double c[12];
  iTrafo.GetCoef(c);
  Matrix4 M = {};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) M.m[i][j] = c[3 * i + j];
  M.m[3][3] = 1;
  return M;
}

Matrix4 Times(const Matrix4& A, const Matrix4& B)
{
  Matrix4 C = {};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k) C.m[i][j] += A.m[i][k] * B.m[k][j];
  return C;
}

void ExpectNear(const Matrix4& A, const Matrix4& B, const char* iWhat)
{
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(A.m[i][j], B.m[i][j], 1e-12) << iWhat << " [" << i << "][" << j << "]";
}

// A quarter turn about z (its matrix is not its own transpose) moved by
// (10, -2, 0.25), and a quarter turn about x moved by (1, 2, 3).
const double kTurnZ[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 10, -2, 0.25};
const double kTurnX[12] = {1, 0, 0, 0, 0, 1, 0, -1, 0, 1, 2, 3};

}  // namespace

// Where the transformation puts a point: (x y z 1) times its matrix.
static void Apply(const CATMathTransformation& iTrafo, const double iPoint[3], double oPoint[3])
{
  double c[12];
  iTrafo.GetCoef(c);
  for (int j = 0; j < 3; ++j) oPoint[j] = iPoint[0] * c[j] + iPoint[1] * c[3 + j] + iPoint[2] * c[6 + j] + c[9 + j];
}

TEST(CATMathTransformation, TheProductAppliesTheRightOperandFirst)
{
  const CATMathTransformation Z(kTurnZ), X(kTurnX);
  // (A * B)(p) = A(B(p)): a child placed by B in a father placed by A.
  const double kPoints[][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {2.5, -7, 4}};
  for (const auto& Point : kPoints) {
    double Inner[3], Outer[3], Composed[3];
    Apply(X, Point, Inner);
    Apply(Z, Inner, Outer);
    Apply(Z * X, Point, Composed);
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(Composed[j], Outer[j], 1e-12) << "Z * X at " << Point[0] << " " << j;
  }
  // Its matrix is the right operand's times the left one's.
  ExpectNear(ToMatrix4(Z * X), Times(ToMatrix4(X), ToMatrix4(Z)), "Z * X");
  ExpectNear(ToMatrix4(X * Z), Times(ToMatrix4(Z), ToMatrix4(X)), "X * Z");
  // The order matters: spelled out, Z * X turns X's rows and translation by
  // Z's turn and adds Z's translation.
  double c[12];
  (Z * X).GetCoef(c);
  const double kExpected[12] = {0, 1, 0, 0, 0, 1, 1, 0, 0, 8, -1, 3.25};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(c[i], kExpected[i]) << i;
  EXPECT_TRUE(Z * X != X * Z);
  // The identity changes nothing on either side.
  EXPECT_TRUE(Z * CATMathTransformation() == Z);
  EXPECT_TRUE(CATMathTransformation() * Z == Z);
}

TEST(CATMathTransformation, TheInverseUndoesOnBothSidesAndASingularMatrixHasNone)
{
  const CATMathTransformation Z(kTurnZ), X(kTurnX);
  const CATMathTransformation ZX = Z * X;
  for (const CATMathTransformation* pTrafo : {&Z, &X, &ZX}) {
    CATMathTransformation Inverse;
    ASSERT_EQ(pTrafo->ComputeInverse(Inverse), S_OK);
    ExpectNear(ToMatrix4(*pTrafo * Inverse), ToMatrix4(CATMathTransformation()), "T * inverse");
    ExpectNear(ToMatrix4(Inverse * *pTrafo), ToMatrix4(CATMathTransformation()), "inverse * T");
  }
  // The turn's inverse is its transpose: not the turn itself.
  CATMathTransformation InverseZ;
  ASSERT_EQ(Z.ComputeInverse(InverseZ), S_OK);
  double c[12];
  InverseZ.GetCoef(c);
  const double kExpected[12] = {0, -1, 0, 1, 0, 0, 0, 0, 1, 2, 10, -0.25};
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(c[i], kExpected[i], 1e-15) << i;

  // A father F placed in the next real ancestor and a PDM placement P
  // relative to that ancestor: inverse(F) * P placed below F gives P back,
  // point by point.
  const CATMathTransformation Father(kTurnX);
  const double kPdm[12] = {0, 1, 0, 0, 0, 1, 1, 0, 0, 100, 200, 300};
  const CATMathTransformation Pdm(kPdm);
  CATMathTransformation InverseFather;
  ASSERT_EQ(Father.ComputeInverse(InverseFather), S_OK);
  ExpectNear(ToMatrix4(Father * (InverseFather * Pdm)), ToMatrix4(Pdm), "F * (inverse(F) * P)");
  const double kPoint[3] = {3, -1, 5};
  double InFather[3], InAncestor[3], Wanted[3];
  Apply(InverseFather * Pdm, kPoint, InFather);
  Apply(Father, InFather, InAncestor);
  Apply(Pdm, kPoint, Wanted);
  for (int j = 0; j < 3; ++j) EXPECT_NEAR(InAncestor[j], Wanted[j], 1e-12) << j;

  // Small but regular coefficients still have an inverse.
  const double kSmall[12] = {1e-4, 0, 0, 0, 1e-4, 0, 0, 0, 1e-4, 1, 1, 1};
  CATMathTransformation InverseSmall;
  EXPECT_EQ(CATMathTransformation(kSmall).ComputeInverse(InverseSmall), S_OK);
  InverseSmall.GetCoef(c);
  EXPECT_NEAR(c[0], 1e4, 1e-6);
  EXPECT_NEAR(c[9], -1e4, 1e-6);

  const double kNan = std::nan("");
  const double kSingular[][12] = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3},           // all zero
      {1, 2, 3, 2, 4, 6, 0, 0, 1, 0, 0, 0},           // two rows alike
      {1, 0, 0, 0, 1, 0, 0, 0, 1e-20, 0, 0, 0},       // flat against its size
      {1, 0, 0, 0, kNan, 0, 0, 0, 1, 0, 0, 0},        // no number
      {1, 0, 0, 0, 1, 0, 0, 0, 1, HUGE_VAL, 0, 0},    // infinite translation
  };
  for (const auto& Coef : kSingular) {
    CATMathTransformation Untouched(kTurnZ);
    EXPECT_EQ(CATMathTransformation(Coef).ComputeInverse(Untouched), E_FAIL);
    EXPECT_TRUE(Untouched == CATMathTransformation(kTurnZ));
  }
}

TEST(CATMathTransformation, GetCoefficientsNeedsRoomForTheCoefficients)
{
  const CATMathTransformation Z(kTurnZ);
  double c[12] = {0};
  EXPECT_EQ(Z.GetCoefficients(c), S_OK);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(c[i], kTurnZ[i]) << i;
  EXPECT_EQ(Z.GetCoefficients(nullptr), E_POINTER);
}
