#ifndef KDNIScriptRelNode_h
#define KDNIScriptRelNode_h
// The relation node's internal interface: its automation operations with the
// same arguments, and the binding to a PDM relation node. Not seen by macros.
#include "CATAutomationTypes.h"
#include "CATIABase.h"
#include "CATMacForIUnknown.h"

class KDNIAScriptObjNode;
class KDNIPdmRelNode_var;

extern const IID IID_KDNIScriptRelNode;

class KDNIScriptRelNode : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT GetChildObjNode(KDNIAScriptObjNode*& ioChild) = 0;
  virtual HRESULT GetParentObjNode(KDNIAScriptObjNode*& ioParent) = 0;
  virtual HRESULT GetAttrValueFromPdm(const CATBSTR& iAttrName, CATBSTR& oValue) = 0;
  // Makes the wrapper stand for the relation (the previous one released).
  virtual void SetPdmRelNode(const KDNIPdmRelNode_var& spPdmRelNode) = 0;
};

CATDeclareHandler(KDNIScriptRelNode, CATBaseUnknown);

#endif
