#ifndef CATIxPDMItem_h
#define CATIxPDMItem_h
// An item of the xPDM session (a document known to an xPDM system).

#include "CATMacForIUnknown.h"

extern const IID IID_CATIxPDMItem;

class CATIxPDMItem : public virtual CATBaseUnknown {
  CATDeclareInterface;
};

CATDeclareHandler(CATIxPDMItem, CATBaseUnknown);

#endif
