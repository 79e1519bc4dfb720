#ifndef CATIVisProperties_h
#define CATIVisProperties_h
// The visualisation properties of an object (CATVisPropertiesValues.h).
//
// Stand-in rule: offered by every component (an extension of the late type
// "CATBaseUnknown"), so every product object (an occurrence too) has a show
// state of its own; a new object is shown. Only the show property (CATVPShow
// with CATVPGlobalType) is kept: reads and writes of other properties fail.
// Writing the properties sends no notification: the writer dispatches a
// CATModifyVisProperties through the object's CATIModelEvents, and
// GetModifyEventCount counts those dispatched for the object.

#include "CATMacForIUnknown.h"
#include "CATVisPropertiesValues.h"

extern const IID IID_CATIVisProperties;

class CATIVisProperties : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT GetPropertiesAtt(CATVisPropertiesValues& oValues, CATVisPropertyType iPropertyType,
                                   CATVisGeomType iGeomType = CATVPGlobalType) = 0;
  virtual HRESULT SetPropertiesAtt(CATVisPropertiesValues& iValues, CATVisPropertyType iPropertyType,
                                   CATVisGeomType iGeomType = CATVPGlobalType) = 0;
  // The number of CATModifyVisProperties notifications dispatched for the
  // object (through CATIModelEvents) since it was made.
  virtual int GetModifyEventCount() const = 0;
  // Test switch: the next iCount reads of properties fail.
  static void FailNextRead(int iCount = 1);
};

CATDeclareHandler(CATIVisProperties, CATBaseUnknown);

#endif
