#ifndef KDNERootPropertiesOnRepNode_h
#define KDNERootPropertiesOnRepNode_h
// Data extensions of the late type "KDNRepNode":
// - KDNERootPropertiesOnRepNode (CATIRootProperties): the property editors
//   of a tree node, "KDNPropertyEditor" and "KDNUpdateItemEditor", each when
//   the schema defines the form "Properties" or "UpdateItem" for the node's
//   PDM class; none on any failure (nor while an asynchronous PDM request
//   runs, when the forms cannot be read).
// - KDNEUIActivateOnRepNode (CATIUIActivate): activating a tree node opens
//   the PDM window's workshop "KDNPdmWks" with the selection command
//   "CATAfrSelectHdr".

#include "CATBaseUnknown.h"
#include "CATExtIUIActivate.h"
#include "CATIRootProperties.h"
#include "CATMetaClass.h"

class KDNERootPropertiesOnRepNode : public CATIRootProperties {
  CATDeclareClass;

 public:
  KDNERootPropertiesOnRepNode();
  ~KDNERootPropertiesOnRepNode() override;
  CATListValCATString GetListOfEditors() override;
  void EditorsClosed() override;
};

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
