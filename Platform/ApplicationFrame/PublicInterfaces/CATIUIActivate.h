#ifndef CATIUIActivate_h
#define CATIUIActivate_h
// UI activation of an object (double-click, "Edit"): the frame asks the
// object which workshop to switch to and which command header to start
// there. The stand-in records the names; switching workshops does nothing.

#include "CATMacForIUnknown.h"
#include "CATString.h"

class CATCmdContainer;
class CATDocument;
class CATPathElement;

extern const IID IID_CATIUIActivate;

class CATIUIActivate : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT UIActivate(CATPathElement* iPath) = 0;
  virtual HRESULT UIDeactivate(CATPathElement* iPath) = 0;
  // The workshop to switch to ("" : stay).
  virtual const CATString& GetWorkshop() = 0;
  // The header whose command starts in that workshop ("" : none).
  virtual const CATString& GetHeaderId() = 0;
  virtual CATCmdContainer* GetContextualMenu() = 0;
  virtual CATDocument* GetDocument() = 0;
  virtual void SetDocument(CATDocument* iDocument) = 0;
};

CATDeclareHandler(CATIUIActivate, CATBaseUnknown);

#endif
