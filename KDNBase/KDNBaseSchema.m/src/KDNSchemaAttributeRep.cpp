// Entries of the descriptions of node types.

#include "KDNSchemaAttributeRep.h"

#include <new>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchemaElementUtil.h"

// Reads one entry of a node type's description: a mandatory name, a flag and two texts about an
// embedded attribute. InitFromElement clears the old state, insists on a name and only then reads
// the rest.
KDNSchemaAttributeRep::KDNSchemaAttributeRep() : m_bKdnInfoAttribute(0) {}

KDNSchemaAttributeRep::~KDNSchemaAttributeRep() = default;

KDNSchemaElementBase* KDNSchemaAttributeRep::CreateObject() { return new (std::nothrow) KDNSchemaAttributeRep(); }

void KDNSchemaAttributeRep::Empty() {
  m_usName = "";
  m_usEmbeddedObjAttr = "";
  m_usEmbeddedAttribute = "";
  m_bKdnInfoAttribute = 0;
}

HRESULT KDNSchemaAttributeRep::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNSchemaAttributeRep::InitFromElement");
  Empty();
  KDN_CHECK_VAR(spIDOMElement);
  HRESULT hr = spIDOMElement->GetAttribute("name", m_usName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute name");
  // The read can succeed and still give an empty name, so the text is tested apart from the result
  // code.
  if (m_usName == "") return KDNSchemaElementUtil::RequiredValueMissingReturn(spIDOMElement, "name");
  CATUnicodeString usKdnInfoAttribute;
  hr = spIDOMElement->GetAttribute("kdnInfoAttribute", usKdnInfoAttribute);
  // A failed read is tolerated here and leaves the 0 set by Empty. The comparison is the exact
  // one, unlike the flags of KDNSchemaAttribute, which accept any case.
  if (SUCCEEDED(hr)) m_bKdnInfoAttribute = KDNSchemaElementUtil::IsExactlyTrue(usKdnInfoAttribute);
  hr = spIDOMElement->GetAttribute("embeddedObjAttr", m_usEmbeddedObjAttr);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute embeddedObjAttr");
  hr = spIDOMElement->GetAttribute("embeddedAttribute", m_usEmbeddedAttribute);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute embeddedAttribute");
  KDN_RETURN_OK;
}
