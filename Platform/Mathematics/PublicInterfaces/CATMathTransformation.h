#ifndef CATMathTransformation_h
#define CATMathTransformation_h
// An affine transformation of 3D space: a 3 x 3 matrix and a translation
// vector, held as the twelve coefficients
//   c[0] c[1] c[2]  c[3] c[4] c[5]  c[6] c[7] c[8]  (the matrix, row by row)
//   c[9] c[10] c[11]                                 (the translation)
// A new transformation is the identity.
//
// So far the coefficients only: a product's position as the system reads and
// writes it.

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
