// Context actions and custom context actions of node types.

#include "KDNContextAction.h"

#include <new>

#include "KDNCustomContextAction.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchemaElementUtil.h"

// ---- KDNContextAction ----

KDNContextAction::KDNContextAction() : m_bDefaultAction(0), m_bRemoveFromCatiaWindow(0) {}

KDNContextAction::~KDNContextAction() = default;

KDNSchemaElementBase* KDNContextAction::CreateObject() { return new (std::nothrow) KDNContextAction(); }

void KDNContextAction::Empty() {
  m_usName = "";
  m_usUsedIn = "";
  m_bDefaultAction = 0;
  m_bRemoveFromCatiaWindow = 0;
}

HRESULT KDNContextAction::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNContextAction::InitFromElement");
  Empty();
  KDN_CHECK_VAR(spIDOMElement);
  HRESULT hr = spIDOMElement->GetAttribute("name", m_usName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute name");
  if (m_usName == "") return KDNSchemaElementUtil::RequiredValueMissingReturn(spIDOMElement, "name");
  hr = spIDOMElement->GetAttribute("usedIn", m_usUsedIn);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute usedIn");
  if (m_usUsedIn.IsNull()) m_usUsedIn = "PdmWindow";
  CATUnicodeString usFlag;
  hr = spIDOMElement->GetAttribute("defaultAction", usFlag);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute defaultAction");
  m_bDefaultAction = KDNSchemaElementUtil::IsExactlyTrue(usFlag);
  hr = spIDOMElement->GetAttribute("removeFromCatiaWindow", usFlag);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute removeFromCatiaWindow");
  m_bRemoveFromCatiaWindow = KDNSchemaElementUtil::IsExactlyTrue(usFlag);
  KDN_RETURN_OK;
}

// ---- KDNCustomContextAction ----

KDNCustomContextAction::KDNCustomContextAction() = default;

KDNCustomContextAction::~KDNCustomContextAction() = default;

KDNSchemaElementBase* KDNCustomContextAction::CreateObject() { return new (std::nothrow) KDNCustomContextAction(); }

void KDNCustomContextAction::Empty() {
  m_usName = "";
  m_usUsedIn = "";
  m_usConfirm = "";
  m_usMultiple = "";
  m_usDialog = "";
}

HRESULT KDNCustomContextAction::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNCustomContextAction::InitFromElement");
  Empty();
  KDN_CHECK_VAR(spIDOMElement);
  HRESULT hr = spIDOMElement->GetAttribute("name", m_usName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute name");
  if (m_usName == "") return KDNSchemaElementUtil::RequiredValueMissingReturn(spIDOMElement, "name");
  struct {
    const char* Name;
    CATUnicodeString* pMember;
    const char* Default;
  } const Attributes[] = {{"usedIn", &m_usUsedIn, "PdmWindow"},
                          {"confirm", &m_usConfirm, "true"},
                          {"multiple", &m_usMultiple, "false"},
                          {"dialog", &m_usDialog, ""}};
  for (const auto& Attribute : Attributes) {
    hr = spIDOMElement->GetAttribute(Attribute.Name, *Attribute.pMember);
    KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute");
    if (Attribute.pMember->IsNull()) *Attribute.pMember = Attribute.Default;
  }
  KDN_RETURN_OK;
}
