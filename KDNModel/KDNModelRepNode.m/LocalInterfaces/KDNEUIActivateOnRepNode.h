#ifndef KDNEUIActivateOnRepNode_h
#define KDNEUIActivateOnRepNode_h
// Data extension of the late type "KDNRepNode" for CATIUIActivate:
// activating a tree node opens the PDM window's workshop "KDNPdmWks" with the
// selection command "CATAfrSelectHdr".

#include "CATExtIUIActivate.h"
#include "CATMetaClass.h"
#include "CATString.h"

class KDNEUIActivateOnRepNode : public CATExtIUIActivate {
  CATDeclareClass;

 public:
  KDNEUIActivateOnRepNode();
  ~KDNEUIActivateOnRepNode() override;
  const CATString& GetWorkshop() override;
  const CATString& GetHeaderId() override;

 private:
  CATString m_Workshop;
  CATString m_HeaderId;
};

#endif
