// The CATIA attributes of a node (kept by node key in the load registry, so
// that they outlive the node and are saved with the client session) and its
// control attributes (in the node only).

#include "KDNENodeAttributesOnNode.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableUtil.h"
#include "KDNLoadManager.h"
#include "KDNTraceUtil.h"

// Reads and writes two groups of named text values for a node, which follow different paths. CATIA
// attributes pass through g_KDNLoadManager under m_Key, singly by name or as a whole set through
// the pointer the registry hands out. Control attributes go into the hash table m_ControlAttrsHt
// of this extension. Lookups that find nothing hand the error to KDNErrorUtil::ForgetError before
// they answer, so a missing attribute is an ordinary result for the caller.
HRESULT KDNENodeAttributesOnNode::SetCatiaAttribute(const CATUnicodeString& usName, const CATUnicodeString& usValue) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::SetCatiaAttribute");
  KDN_CHECK_ASSERT(usName.GetLengthInChar() > 0);
  HRESULT hr = g_KDNLoadManager.SetCatiaAttr(m_Key, usName, usValue);
  KDN_CHECK_HR(hr, "g_KDNLoadManager.SetCatiaAttr");
  KDN_RETURN_OK;
}

// A failed lookup answers with a failure, and *pusValue is not written here. Callers tell a
// missing entry from one with an empty value by the result, not by the text.
HRESULT KDNENodeAttributesOnNode::GetCatiaAttribute(const CATUnicodeString& usName, CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetCatiaAttribute");
  KDN_CHECK_ASSERT(usName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pusValue != NULL);
  HRESULT hr = g_KDNLoadManager.GetCatiaAttr(m_Key, usName, pusValue);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("g_KDNLoadManager.GetCatiaAttr -> no entry found for '", usName, "'");
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

// The whole set is the registry's own: it is changed or read where it is,
// and no pointer to it is kept beyond the call.
HRESULT KDNENodeAttributesOnNode::SetCatiaAttributes(const CATListValCATUnicodeString& Names,
                                                     const CATListValCATUnicodeString& Values) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::SetCatiaAttributes");
  KDNHashTableNvSetValue* pCatiaAttrsNvSet = NULL;
  HRESULT hr = g_KDNLoadManager.GetCatiaAttributesNvSetPtr(m_Key, &pCatiaAttrsNvSet);
  KDN_CHECK_HR(hr, "g_KDNLoadManager.GetCatiaAttributesNvSetPtr");
  // Unlike the read below, a write without a set cannot go on: success with a null pointer is
  // refused here, before the pointer is used.
  KDN_CHECK_ASSERT(pCatiaAttrsNvSet != NULL);
  hr = pCatiaAttrsNvSet->SetNvSet(Names, Values);
  KDN_CHECK_HR(hr, "pCatiaAttrsNvSet->SetNvSet");
  KDN_RETURN_OK;
}

HRESULT KDNENodeAttributesOnNode::GetCatiaAttributes(CATListValCATUnicodeString* pNames,
                                                     CATListValCATUnicodeString* pValues) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetCatiaAttributes");
  KDNHashTableNvSetValue* pCatiaAttrsNvSet = NULL;
  HRESULT hr = g_KDNLoadManager.GetCatiaAttributesNvSetPtr(m_Key, &pCatiaAttrsNvSet);
  // A node with no set is no error: the call succeeds and both lists stay as the caller passed
  // them, so their content says nothing new in that case.
  if (FAILED(hr) || !pCatiaAttrsNvSet) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  hr = pCatiaAttrsNvSet->GetNvSet(pNames, pValues);
  KDN_CHECK_HR(hr, "pCatiaAttrsNvSet->GetNvSet");
  KDN_RETURN_OK;
}

HRESULT KDNENodeAttributesOnNode::PrintCatiaAttributes() {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::PrintCatiaAttributes");
  // The lookup and the node string are worked out for the trace alone, so with the trace off the
  // method ends before either.
  if (!KDNDebugUtil::IsTraceOn()) KDN_RETURN_OK;
  KDN_TRACE_LINE("CATIA attributes for [", KDNTraceUtil::GetNodeString(CATBaseUnknown_var(GetImpl())), "]");
  KDNHashTableNvSetValue* pCatiaAttrsNvSet = NULL;
  HRESULT hr = g_KDNLoadManager.GetCatiaAttributesNvSetPtr(m_Key, &pCatiaAttrsNvSet);
  if (SUCCEEDED(hr) && pCatiaAttrsNvSet) {
    pCatiaAttrsNvSet->PrintValues();
    KDN_TRACE_LINE("");
  }
  KDNErrorUtil::ForgetError(hr);
  KDN_RETURN_OK;
}

HRESULT KDNENodeAttributesOnNode::SetControlAttribute(const CATUnicodeString& usCtrlAttrName,
                                                      const CATUnicodeString& usValue) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::SetControlAttribute");
  KDN_CHECK_ASSERT(usCtrlAttrName.GetLengthInChar() > 0);
  // The table keeps the entry on success; after a failed insert it still belongs to this method
  // and is deleted here.
  KDNHashTableStringValue* pValue = new KDNHashTableStringValue(usCtrlAttrName, usValue);
  HRESULT hr = KDNHashTableUtil::Insert(pValue, &m_ControlAttrsHt, 1, 0);
  if (FAILED(hr)) {
    delete pValue;
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("'", m_Key, "': could not set '", usCtrlAttrName, "'");
    KDN_RETURN_FAIL;
  }
  KDN_TRACE("'", m_Key, "': '", usCtrlAttrName, "' to '", usValue, "'");
  KDN_RETURN_OK;
}

HRESULT KDNENodeAttributesOnNode::GetControlAttribute(const CATUnicodeString& usCtrlAttrName,
                                                      CATUnicodeString* pusCtrlAttrValue) {
  KDN_DEBUG_SCOPE("KDNENodeAttributesOnNode::GetControlAttribute");
  KDN_CHECK_ASSERT(usCtrlAttrName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pusCtrlAttrValue != NULL);
  KDNHashTableValue* pValue = nullptr;
  HRESULT hr = KDNHashTableUtil::Find(usCtrlAttrName, &m_ControlAttrsHt, &pValue, 0);
  // Both a failed search and a success without an entry count as missing, so the cast further down
  // meets a real entry. That cast relies on m_ControlAttrsHt holding KDNHashTableStringValue
  // entries, the type SetControlAttribute inserts.
  if (FAILED(hr) || !pValue) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("'", m_Key, "': control attribute '", usCtrlAttrName, "' does not exist");
    KDN_RETURN_FAIL;
  }
  *pusCtrlAttrValue = static_cast<KDNHashTableStringValue*>(pValue)->GetValue();
  KDN_TRACE("'", m_Key, "': control attribute '", usCtrlAttrName, "' is '", *pusCtrlAttrValue, "'");
  KDN_RETURN_OK;
}
