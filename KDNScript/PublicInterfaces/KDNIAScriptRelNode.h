#ifndef KDNIAScriptRelNode_h
#define KDNIAScriptRelNode_h
// The relation node (automation name "KDNScriptRelNode"): one PDM relation,
// its parent (left) and child (right) objects and its attributes.

#include "CATAutomationTypes.h"
#include "CATIABase.h"

class KDNIAScriptObjNode;

extern const IID IID_KDNIAScriptRelNode;

class KDNIAScriptRelNode : public virtual CATIABase {
  CATDeclareInterface;

 public:
  virtual HRESULT GetChildObjNode(KDNIAScriptObjNode*& ioChild) = 0;
  virtual HRESULT GetParentObjNode(KDNIAScriptObjNode*& ioParent) = 0;
  virtual HRESULT GetAttrValueFromPdm(const CATBSTR& iAttrName, CATBSTR& oValue) = 0;
};

CATDeclareHandler(KDNIAScriptRelNode, CATBaseUnknown);

#endif
