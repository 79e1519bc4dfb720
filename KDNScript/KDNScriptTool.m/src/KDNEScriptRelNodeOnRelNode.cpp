// The relation node a macro holds.

#include "KDNEScriptRelNodeOnRelNode.h"

#include "KDNDebugUtil.h"
#include "KDNEScriptApiOnScriptTool.h"
#include "KDNErrorUtil.h"
#include "KDNIScriptObjNode.h"
#include "KDNScriptUtil.h"

// Wraps one PDM relation for a macro and gives access to its two ends and its attributes. The
// relation comes in through the constructor or SetPdmRelNode, and the methods that read it refuse
// to work while none is bound. The automation methods for the ends go through Boundary to BindEnd,
// which fetches the end with GetChild or GetParent and binds the macro's own object node to it.
CATImplementClass(KDNEScriptRelNodeOnRelNode, Implementation, CATBaseObject, CATNull);
CATImplementBOA(KDNIAScriptRelNode, KDNEScriptRelNodeOnRelNode);
CATImplementBOA(KDNIScriptRelNode, KDNEScriptRelNodeOnRelNode);

// Leaves the wrapper unbound; this is the constructor the instance factory uses.
KDNEScriptRelNodeOnRelNode::KDNEScriptRelNodeOnRelNode() {}

KDNEScriptRelNodeOnRelNode::KDNEScriptRelNodeOnRelNode(const KDNIPdmRelNode_var& spPdmRelNode)
    : m_spPdmRelNode(spPdmRelNode) {}

KDNEScriptRelNodeOnRelNode::~KDNEScriptRelNodeOnRelNode() { m_spPdmRelNode = NULL_var; }

// Replaces the relation held; object nodes already bound to an end of the old one are not updated
// here.
void KDNEScriptRelNodeOnRelNode::SetPdmRelNode(const KDNIPdmRelNode_var& spPdmRelNode) {
  m_spPdmRelNode = spPdmRelNode;
}

// The child is the right object of the relation and the parent the left one. A missing end is
// reported as a failure, so on success the caller has a usable node.
HRESULT KDNEScriptRelNodeOnRelNode::GetChild(KDNIPdmObjNode_var* pspChild) {
  KDN_DEBUG_SCOPE("KDNEScriptRelNodeOnRelNode::GetChild");
  KDN_CHECK_ASSERT(pspChild != NULL);
  // An unbound wrapper has no relation to ask.
  KDN_CHECK_VAR(m_spPdmRelNode);
  KDN_CHECK_HR(m_spPdmRelNode->GetRightObject(pspChild), "m_spPdmRelNode->GetRightObject");
  KDN_CHECK_VAR(*pspChild);
  KDN_RETURN_OK;
}

HRESULT KDNEScriptRelNodeOnRelNode::GetParent(KDNIPdmObjNode_var* pspParent) {
  KDN_DEBUG_SCOPE("KDNEScriptRelNodeOnRelNode::GetParent");
  KDN_CHECK_ASSERT(pspParent != NULL);
  KDN_CHECK_VAR(m_spPdmRelNode);
  KDN_CHECK_HR(m_spPdmRelNode->GetLeftObject(pspParent), "m_spPdmRelNode->GetLeftObject");
  KDN_CHECK_VAR(*pspParent);
  KDN_RETURN_OK;
}

// Serves both ends; bChild picks the end and also the parameter name shown in the error text. The
// object node must be supplied by the macro, as none is created here.
HRESULT KDNEScriptRelNodeOnRelNode::BindEnd(bool bChild, KDNIAScriptObjNode* ioObjNode) {
  KDN_DEBUG_SCOPE("KDNEScriptRelNodeOnRelNode::BindEnd");
  // The macro's object and the end, named as the macro's side knows them.
  if (!ioObjNode)
    return KDNErrorUtil::AssertionFailedReturn(bChild ? "ioChild != NULL" : "ioParent != NULL", __FILE__, __LINE__);
  KDNIPdmObjNode_var spEnd;
  if (bChild)
    KDN_CHECK_HR(GetChild(&spEnd), "GetChild");
  else
    KDN_CHECK_HR(GetParent(&spEnd), "GetParent");
  if (!spEnd) return KDNErrorUtil::NoInterfaceReturn(bChild ? "spChild" : "spParent", __FILE__, __LINE__);
  return KDNScriptBindObjNode(ioObjNode, spEnd, true);
}

HRESULT KDNEScriptRelNodeOnRelNode::GetChildObjNode(KDNIAScriptObjNode*& ioChild) {
  return KDNScriptUtil::Boundary("GetChildObjNode", [&] { return BindEnd(true, ioChild); });
}

HRESULT KDNEScriptRelNodeOnRelNode::GetParentObjNode(KDNIAScriptObjNode*& ioParent) {
  return KDNScriptUtil::Boundary("GetParentObjNode", [&] { return BindEnd(false, ioParent); });
}

// Returns S_OK with the value, or S_FALSE with an empty string when the relation cannot supply it.
// S_FALSE passes a SUCCEEDED test, so a caller that must tell an empty value from an absent one
// has to compare the code itself. An unbound wrapper or an empty name is a real failure.
HRESULT KDNEScriptRelNodeOnRelNode::GetAttrValueFromPdm(const CATUnicodeString& usAttributeName,
                                                        CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("KDNEScriptRelNodeOnRelNode::GetAttrValueFromPdm");
  KDN_CHECK_ASSERT(pusValue != NULL);
  KDN_CHECK_ASSERT(usAttributeName.GetLengthInChar() > 0);
  KDN_CHECK_VAR(m_spPdmRelNode);
  const HRESULT hr = m_spPdmRelNode->GetStringAttributeValue(usAttributeName, pusValue);
  if (FAILED(hr)) {
    // A relation without the attribute: no failure.
    KDNErrorUtil::ForgetError(hr);
    *pusValue = "";
    return S_FALSE;
  }
  KDN_RETURN_OK;
}

HRESULT KDNEScriptRelNodeOnRelNode::GetAttrValueFromPdm(const CATBSTR& iAttrName, CATBSTR& oValue) {
  CATUnicodeString usValue;
  const HRESULT hr = KDNScriptUtil::Boundary(
      "GetAttrValueFromPdm", [&] { return GetAttrValueFromPdm(CATBuildFromBSTR(iAttrName), &usValue); });
  // Written whatever the outcome, so after a failed check the macro receives an empty string.
  oValue = KDNScriptUtil::ToBSTR(usValue);
  return hr;
}
