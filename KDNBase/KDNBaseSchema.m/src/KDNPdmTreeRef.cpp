// References to PDM trees by name.

#include "KDNPdmTreeRef.h"

#include <new>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmTree.h"
#include "KDNSchemaElementUtil.h"
#include "KDNSchemaUtil.h"

KDNPdmTreeRef::KDNPdmTreeRef() : m_pPdmTree(NULL) {}

KDNPdmTreeRef::~KDNPdmTreeRef() { m_pPdmTree = NULL; }

KDNSchemaElementBase* KDNPdmTreeRef::CreateObject() { return new (std::nothrow) KDNPdmTreeRef(); }

void KDNPdmTreeRef::Empty() {
  m_usName = "";
  m_pPdmTree = NULL;
}

HRESULT KDNPdmTreeRef::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNPdmTreeRef::InitFromElement");
  Empty();
  KDN_CHECK_VAR(spIDOMElement);
  HRESULT hr = spIDOMElement->GetAttribute("name", m_usName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute name");
  hr = spIDOMElement->GetAttribute("partType", m_usPartType);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute partType");
  KDN_RETURN_OK;
}

HRESULT KDNPdmTreeRef::ToXmlString(CATUnicodeString* pusXmlString) {
  KDN_DEBUG_SCOPE("KDNPdmTreeRef::ToXmlString");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  *pusXmlString = CATUnicodeString("<pdmTreeRef") + KDNSchemaElementUtil::XmlAttribute("name", m_usName) + "/>";
  KDN_RETURN_OK;
}

HRESULT KDNPdmTreeRef::GetPdmTreePtr(KDNPdmTree** ppPdmTree) {
  KDN_DEBUG_SCOPE("KDNPdmTreeRef::GetPdmTreePtr");
  KDN_CHECK_ASSERT(ppPdmTree != NULL);
  *ppPdmTree = NULL;
  if (!m_pPdmTree) {
    KDNPdmTree* pPdmTree = NULL;
    HRESULT hr = KDNSchemaUtil::GetPdmTreePtr(m_usName, &pPdmTree);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetPdmTreePtr");
    KDN_CHECK_ASSERT(pPdmTree != NULL);
    m_pPdmTree = pPdmTree;
  }
  *ppPdmTree = m_pPdmTree;
  KDN_RETURN_OK;
}
