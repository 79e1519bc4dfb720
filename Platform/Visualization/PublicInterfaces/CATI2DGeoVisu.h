#ifndef CATI2DGeoVisu_h
#define CATI2DGeoVisu_h
// The 2D visualisation of a geometric object (a drawing's sheet, for
// example): its representation.
//
// Stand-in rule: offered by every component (an extension of the late type
// "CATBaseUnknown"). GiveRep builds the object's representation (an empty
// CAT2DBagRep) the first time and gives the same one afterwards; it stays
// owned by the object. HasRep tells whether it was built.

#include "CATMacForIUnknown.h"

class CATRep;

extern const IID IID_CATI2DGeoVisu;

class CATI2DGeoVisu : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual CATRep* GiveRep() = 0;
  virtual int HasRep() const = 0;
};

CATDeclareHandler(CATI2DGeoVisu, CATBaseUnknown);

#endif
