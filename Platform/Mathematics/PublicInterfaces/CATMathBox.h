#ifndef CATMathBox_h
#define CATMathBox_h
// An axis-aligned box of 3D space, held as its six limits: the minimum and
// maximum along X, along Y and along Z. A box is either empty (it holds no
// point, and has no limits) or has its limits; an empty box is not the same
// as the box of the single point (0, 0, 0). A new box is empty.
//
// So far the limits only: setting them, reading them back and emptying the
// box.

#include "IUnknown.h"

class CATMathBox {
 public:
  CATMathBox() = default;
  // The box with these limits (not empty).
  CATMathBox(double iXMin, double iXMax, double iYMin, double iYMax, double iZMin, double iZMax) {
    SetExtremities(iXMin, iXMax, iYMin, iYMax, iZMin, iZMax);
  }
  CATMathBox(const CATMathBox&) = default;
  CATMathBox& operator=(const CATMathBox&) = default;
  virtual ~CATMathBox() = default;

  // Gives the box these limits; it is no longer empty. The values are kept
  // as given.
  void SetExtremities(double iXMin, double iXMax, double iYMin, double iYMax, double iZMin, double iZMax) {
    _limits[0] = iXMin;
    _limits[1] = iXMax;
    _limits[2] = iYMin;
    _limits[3] = iYMax;
    _limits[4] = iZMin;
    _limits[5] = iZMax;
    _empty = FALSE;
  }

  // The six limits in the order of SetExtremities. An empty box has none:
  // E_FAIL, the outputs untouched.
  HRESULT GetLimits(double& oXMin, double& oXMax, double& oYMin, double& oYMax, double& oZMin, double& oZMax) const {
    if (_empty) return E_FAIL;
    oXMin = _limits[0];
    oXMax = _limits[1];
    oYMin = _limits[2];
    oYMax = _limits[3];
    oZMin = _limits[4];
    oZMax = _limits[5];
    return S_OK;
  }

  // Makes the box empty.
  void SetToEmpty() { _empty = TRUE; }
  // TRUE while the box is empty.
  CATBoolean IsEmpty() const { return _empty; }

 private:
  double _limits[6] = {0, 0, 0, 0, 0, 0};
  CATBoolean _empty = TRUE;
};

#endif
