#ifndef CATIMovable_h
#define CATIMovable_h
// The position of a product: where an instance stands in the frame of its
// father (the reference product that holds it), as a transformation
// (CATMathTransformation.h of the Mathematics framework: nine matrix
// coefficients, then the translation). Offered by the product structure's
// products (late type "ASMPRODUCT").
//
// A new instance stands at the identity. A reference stands in its own frame:
// its position is the identity and cannot be set. Setting an instance's
// position marks the document that holds the instance modified. The
// documents' files keep the positions of their instances (the instance
// records, CATAsmProduct.cpp): an instance read from a file stands where it
// stood when the file was written; one whose record has no position stands
// at the identity.
//
// Frames. The context movable names the frame the position is given in: a
// null handle, the father, or any product whose reference is the father (an
// instance of it: an instance's frame is its reference's frame). Positions in
// other frames are not offered: GetPosition gives the identity and
// SetPosition fails for them.

#include "CATMacForIUnknown.h"

class CATMathTransformation;
class CATIMovable_var;

extern const IID IID_CATIMovable;

class CATIMovable : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The position in the frame of iContext. iUpdate (the platform's request to
  // bring the position up to date first) has nothing to do here: positions
  // are always current.
  virtual CATMathTransformation GetPosition(const CATIMovable_var& iContext, CATBoolean iUpdate) = 0;
  // Places the product at iPosition in the frame of iContext. Fails (E_FAIL)
  // for a reference and for a frame that is not offered.
  virtual HRESULT SetPosition(const CATMathTransformation& iPosition, const CATIMovable_var& iContext) = 0;
};

CATDeclareHandler(CATIMovable, CATBaseUnknown);

#endif
