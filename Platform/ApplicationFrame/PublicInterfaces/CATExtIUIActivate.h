#ifndef CATExtIUIActivate_h
#define CATExtIUIActivate_h
// The adapter of CATIUIActivate: activation and deactivation succeed and do
// nothing, no workshop and no header ("" for both), no context menu, the
// document set last (none at first). Extensions override what they need.

#include "CATBaseUnknown.h"
#include "CATIUIActivate.h"
#include "CATMetaClass.h"

class CATExtIUIActivate : public CATIUIActivate {
  CATDeclareClass;

 public:
  CATExtIUIActivate() = default;
  ~CATExtIUIActivate() override = default;

  HRESULT UIActivate(CATPathElement* iPath) override;
  HRESULT UIDeactivate(CATPathElement* iPath) override;
  const CATString& GetWorkshop() override;
  const CATString& GetHeaderId() override;
  CATCmdContainer* GetContextualMenu() override;
  CATDocument* GetDocument() override;
  void SetDocument(CATDocument* iDocument) override;

 private:
  CATString _none;
  CATDocument* _document = nullptr;
};

#endif
