// The PDM attributes of a part's bounding box.

#include "KDNBoundingBoxAttributes.h"

#include <new>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNXmlUtil.h"

KDNBoundingBoxAttributes::KDNBoundingBoxAttributes() = default;

KDNBoundingBoxAttributes::~KDNBoundingBoxAttributes() = default;

KDNSchemaElementBase* KDNBoundingBoxAttributes::CreateObject() { return new (std::nothrow) KDNBoundingBoxAttributes(); }

void KDNBoundingBoxAttributes::Empty() {
  m_usXMinAttr = "";
  m_usXMaxAttr = "";
  m_usYMinAttr = "";
  m_usYMaxAttr = "";
  m_usZMinAttr = "";
  m_usZMaxAttr = "";
}

HRESULT KDNBoundingBoxAttributes::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNBoundingBoxAttributes::InitFromElement");
  KDN_CHECK_VAR(spIDOMElement);
  struct {
    const char* Tag;
    CATUnicodeString* pMember;
  } const Names[] = {{"boundingBoxXMinAttr", &m_usXMinAttr}, {"boundingBoxXMaxAttr", &m_usXMaxAttr},
                     {"boundingBoxYMinAttr", &m_usYMinAttr}, {"boundingBoxYMaxAttr", &m_usYMaxAttr},
                     {"boundingBoxZMinAttr", &m_usZMinAttr}, {"boundingBoxZMaxAttr", &m_usZMaxAttr}};
  bool bComplete = true;
  for (const auto& Name : Names) {
    HRESULT hr = KDNXmlUtil::GetChildElementAttrValue(spIDOMElement, Name.Tag, "name", Name.pMember, 0);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue");
  }
  for (const auto& Name : Names) bComplete = bComplete && !Name.pMember->IsNull();
  // Either all six names or none.
  if (!bComplete) Empty();
  KDN_RETURN_OK;
}
