#ifndef CATI3DGeoVisu_h
#define CATI3DGeoVisu_h
// The 3D visualisation of a geometric object: its representation.
//
// Stand-in rule: offered by every component (an extension of the late type
// "CATBaseUnknown"). GiveRep builds the object's representation (an empty
// CAT3DBagRep) the first time and gives the same one afterwards; it stays
// owned by the object. HasRep tells whether it was built, GetRepBuildCount
// how often one was built (0 or 1).

#include "CATMacForIUnknown.h"

class CATRep;

extern const IID IID_CATI3DGeoVisu;

class CATI3DGeoVisu : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual CATRep* GiveRep() = 0;
  virtual int HasRep() const = 0;
  virtual int GetRepBuildCount() const = 0;
};

CATDeclareHandler(CATI3DGeoVisu, CATBaseUnknown);

#endif
