#ifndef KDNEScriptRelNodeOnRelNode_h
#define KDNEScriptRelNodeOnRelNode_h
// The relation node a macro holds: one PDM relation of the session's graph,
// its parent (left) and child (right) objects and its attributes. Unbound
// until SetPdmRelNode gives it a relation; an unbound wrapper answers every
// operation with "NoInterfaceERR_1002".

#include "CATBaseObject.h"
#include "KDNIAScriptRelNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIScriptRelNode.h"

class KDNEScriptRelNodeOnRelNode : public CATBaseObject, public KDNIAScriptRelNode, public KDNIScriptRelNode {
  CATDeclareClass;

 public:
  KDNEScriptRelNodeOnRelNode();
  explicit KDNEScriptRelNodeOnRelNode(const KDNIPdmRelNode_var& spPdmRelNode);
  ~KDNEScriptRelNodeOnRelNode() override;

  HRESULT GetChildObjNode(KDNIAScriptObjNode*& ioChild) override;
  HRESULT GetParentObjNode(KDNIAScriptObjNode*& ioParent) override;
  HRESULT GetAttrValueFromPdm(const CATBSTR& iAttrName, CATBSTR& oValue) override;
  void SetPdmRelNode(const KDNIPdmRelNode_var& spPdmRelNode) override;

  HRESULT GetChild(KDNIPdmObjNode_var* pspChild);
  HRESULT GetParent(KDNIPdmObjNode_var* pspParent);
  HRESULT GetAttrValueFromPdm(const CATUnicodeString& usAttributeName, CATUnicodeString* pusValue);

 private:
  HRESULT BindEnd(bool bChild, KDNIAScriptObjNode* ioObjNode);
  KDNIPdmRelNode_var m_spPdmRelNode;
};

#endif
