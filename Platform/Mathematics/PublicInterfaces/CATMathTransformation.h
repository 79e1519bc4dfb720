#ifndef CATMathTransformation_h
#define CATMathTransformation_h
// An affine transformation of 3D space: a 3 x 3 matrix and a translation
// vector, held as the twelve coefficients
//   c[0] c[1] c[2]  c[3] c[4] c[5]  c[6] c[7] c[8]  (the matrix, row by row)
//   c[9] c[10] c[11]                                 (the translation)
// A new transformation is the identity.
//
// A point p = (x, y, z) goes to (x y z 1) times the 4 x 4 matrix that the
// coefficients form written row by row, the translation in the last row:
//   c[0]  c[1]  c[2]  0
//   c[3]  c[4]  c[5]  0
//   c[6]  c[7]  c[8]  0
//   c[9]  c[10] c[11] 1
// (the matrix text of a position: its sixteen numbers in this order; the
// first three rows are the images of the axes). A * B is the composition:
// B first, then A, so (A * B)(p) = A(B(p)); its matrix is B's matrix times
// A's. A father's position F and a child's position C in the father give the
// child's position F * C in the father's frame. The inverse's matrix is the
// inverse of the matrix.

#include <cmath>

#include "IUnknown.h"

class CATMathTransformation {
 public:
  CATMathTransformation() = default;
  // The twelve coefficients, in the order above.
  explicit CATMathTransformation(const double iCoef[12]) { SetCoef(iCoef); }
  CATMathTransformation(const CATMathTransformation&) = default;
  CATMathTransformation& operator=(const CATMathTransformation&) = default;
  virtual ~CATMathTransformation() = default;

  // Copies the twelve coefficients into oCoef (room for twelve).
  void GetCoef(double* oCoef) const {
    for (int i = 0; i < 12; ++i) oCoef[i] = _coef[i];
  }
  // Takes the twelve coefficients from iCoef.
  void SetCoef(const double* iCoef) {
    for (int i = 0; i < 12; ++i) _coef[i] = iCoef[i];
  }

  // The twelve coefficients into oCoef (room for twelve); E_POINTER for a
  // null oCoef.
  HRESULT GetCoefficients(double* oCoef) const {
    if (!oCoef) return E_POINTER;
    GetCoef(oCoef);
    return S_OK;
  }

  // The inverse into oInverse. A singular matrix (a determinant that is zero
  // against the size of the coefficients, or a coefficient that is no finite
  // number) has none: E_FAIL, oInverse untouched.
  HRESULT ComputeInverse(CATMathTransformation& oInverse) const {
    const double* r = _coef;
    double dScale = 0;
    for (int i = 0; i < 12; ++i) {
      if (!std::isfinite(r[i])) return E_FAIL;
      if (i < 9 && std::fabs(r[i]) > dScale) dScale = std::fabs(r[i]);
    }
    // Cofactors of the 3 x 3 part, already transposed (the adjugate).
    const double adj[9] = {r[4] * r[8] - r[5] * r[7], r[2] * r[7] - r[1] * r[8], r[1] * r[5] - r[2] * r[4],
                           r[5] * r[6] - r[3] * r[8], r[0] * r[8] - r[2] * r[6], r[2] * r[3] - r[0] * r[5],
                           r[3] * r[7] - r[4] * r[6], r[1] * r[6] - r[0] * r[7], r[0] * r[4] - r[1] * r[3]};
    const double dDet = r[0] * adj[0] + r[1] * adj[3] + r[2] * adj[6];
    if (!(std::fabs(dDet) > 1e-12 * dScale * dScale * dScale)) return E_FAIL;
    double inv[12];
    for (int i = 0; i < 9; ++i) inv[i] = adj[i] / dDet;
    // The last row: minus the translation times the inverted 3 x 3 part.
    for (int j = 0; j < 3; ++j) inv[9 + j] = -(r[9] * inv[j] + r[10] * inv[3 + j] + r[11] * inv[6 + j]);
    oInverse.SetCoef(inv);
    return S_OK;
  }

  // iRight first, then this transformation: iRight's matrix times this
  // one's (see above).
  CATMathTransformation operator*(const CATMathTransformation& iRight) const {
    const double* a = iRight._coef;
    const double* b = _coef;
    double c[12];
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 3; ++j) {
        // Rows 0-2 have 0 in column 4, row 3 (the translation) has 1.
        double dSum = (i == 3) ? b[9 + j] : 0.0;
        for (int k = 0; k < 3; ++k) dSum += a[3 * i + k] * b[3 * k + j];
        c[3 * i + j] = dSum;
      }
    return CATMathTransformation(c);
  }

  // The same twelve coefficients (compared exactly).
  int operator==(const CATMathTransformation& iOther) const {
    for (int i = 0; i < 12; ++i)
      if (!(_coef[i] == iOther._coef[i])) return 0;
    return 1;
  }
  int operator!=(const CATMathTransformation& iOther) const { return !(*this == iOther); }

 private:
  double _coef[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
};

#endif
