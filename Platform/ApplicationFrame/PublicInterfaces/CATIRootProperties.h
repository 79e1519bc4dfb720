#ifndef CATIRootProperties_h
#define CATIRootProperties_h
// The property editors an object offers: when the user asks for the
// properties of a selected object, the frame asks it for the names of the
// editors to show and creates each editor by that name (the stand-in only
// records the names).

#include "CATListOfCATString.h"
#include "CATMacForIUnknown.h"

extern const IID IID_CATIRootProperties;

class CATIRootProperties : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The editors' names, in the order they are shown.
  virtual CATListValCATString GetListOfEditors() = 0;
  // Told when the properties dialog closes.
  virtual void EditorsClosed() = 0;
};

CATDeclareHandler(CATIRootProperties, CATBaseUnknown);

#endif
