// Relation levels of PDM trees.

#include "KDNPdmTreeRel.h"

#include <new>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmTreeObj.h"
#include "KDNSchema.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaRelationship.h"
#include "KDNSchemaElementUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSchemaXmlUtil.h"

KDNPdmTreeRel::KDNPdmTreeRel() = default;

KDNPdmTreeRel::~KDNPdmTreeRel() { KDNSchemaElementUtil::DeleteAll(m_PdmTreeObjs); }

KDNSchemaElementBase* KDNPdmTreeRel::CreateObject() { return new (std::nothrow) KDNPdmTreeRel(); }

void KDNPdmTreeRel::Empty() {
  KDNSchemaElementUtil::DeleteAll(m_PdmTreeObjs);
  m_usRelationship = "";
}

HRESULT KDNPdmTreeRel::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNPdmTreeRel::InitFromElement");
  Empty();
  KDN_CHECK_VAR(spIDOMElement);
  HRESULT hr = spIDOMElement->GetAttribute("class", m_usClass);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute class");
  hr = spIDOMElement->GetAttribute("direction", m_usDirection);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute direction");
  hr = KDNSchemaXmlUtil::ParseRecurringElement(spIDOMElement, "pdmTreeObj", &m_PdmTreeObjs, NULL,
                                               &KDNPdmTreeObj::CreateObject, 1);
  KDN_CHECK_HR(hr, "KDNSchemaXmlUtil::ParseRecurringElement pdmTreeObj");
  KDN_RETURN_OK;
}

int KDNPdmTreeRel::operator==(const KDNPdmTreeRel& iOther) const {
  return m_usClass == iOther.m_usClass && m_usDirection == iOther.m_usDirection ? 1 : 0;
}

HRESULT KDNPdmTreeRel::GetPdmTreeObjPtr(int Index, KDNPdmTreeObj** ppPdmTreeObj) const {
  KDN_DEBUG_SCOPE("KDNPdmTreeRel::GetPdmTreeObjPtr");
  KDN_CHECK_ASSERT(ppPdmTreeObj != NULL);
  *ppPdmTreeObj = NULL;
  KDN_CHECK_ASSERT(Index > 0);
  KDN_CHECK_ASSERT(Index <= m_PdmTreeObjs.Size());
  *ppPdmTreeObj = m_PdmTreeObjs[Index];
  KDN_CHECK_ASSERT(*ppPdmTreeObj != NULL);
  KDN_RETURN_OK;
}

HRESULT KDNPdmTreeRel::GetAllPdmTreeObjPtrs(CATListPtrKDNPdmTreeObj* pPdmTreeObjs) const {
  KDN_DEBUG_SCOPE("KDNPdmTreeRel::GetAllPdmTreeObjPtrs");
  KDN_CHECK_ASSERT(pPdmTreeObjs != NULL);
  pPdmTreeObjs->RemoveAll();
  for (int i = 1; i <= m_PdmTreeObjs.Size(); ++i) pPdmTreeObjs->Append(m_PdmTreeObjs[i]);
  KDN_RETURN_OK;
}

HRESULT KDNPdmTreeRel::GetAllPdmTreeObjsClassNames(CATListValCATUnicodeString* pPdmTreeObjClassNames) const {
  KDN_DEBUG_SCOPE("KDNPdmTreeRel::GetAllPdmTreeObjsClassNames");
  KDN_CHECK_ASSERT(pPdmTreeObjClassNames != NULL);
  pPdmTreeObjClassNames->RemoveAll();
  for (int i = 1; i <= m_PdmTreeObjs.Size(); ++i) {
    KDNPdmTreeObj* pPdmTreeObj = m_PdmTreeObjs[i];
    KDN_CHECK_ASSERT(pPdmTreeObj != NULL);
    CATListValCATUnicodeString* pClassNames = NULL;
    HRESULT hr = pPdmTreeObj->GetClassNameListPtr(&pClassNames);
    KDN_CHECK_HR(hr, "PdmTreeObjs[i].GetClassNameListPtr");
    KDN_CHECK_ASSERT(pClassNames != NULL);
    pPdmTreeObjClassNames->Append(*pClassNames);
  }
  pPdmTreeObjClassNames->RemoveDuplicates();
  KDN_RETURN_OK;
}

HRESULT KDNPdmTreeRel::GetRelationship(CATUnicodeString* pusRelationship) {
  KDN_DEBUG_SCOPE("KDNPdmTreeRel::GetRelationship");
  KDN_CHECK_ASSERT(pusRelationship != NULL);
  if (m_usRelationship.IsNull()) {
    // The relationship that the current schema's first relation of the
    // class defines for the direction; kept only when found and not empty.
    KDNSchema* pSchema = NULL;
    HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetCurrentSchemaPtr");
    KDNSchemaRelation* pSchemaRelation = NULL;
    hr = pSchema->GetRelationPtr(m_usClass, &pSchemaRelation, CATUnicodeString());
    KDN_CHECK_HR(hr, "pSchema->GetRelationPtr");
    KDN_CHECK_ASSERT(pSchemaRelation != NULL);
    // Only the exact text selects the left-to-right relationship.
    KDNSchemaRelationship* pSchemaRelationship = m_usDirection == "LEFT_TO_RIGHT"
                                                     ? pSchemaRelation->GetLeftToRightRelationshipPtr()
                                                     : pSchemaRelation->GetRightToLeftRelationshipPtr();
    KDN_CHECK_ASSERT(pSchemaRelationship != NULL);
    m_usRelationship = pSchemaRelationship->GetName();
    KDN_CHECK_ASSERT(m_usRelationship != "");
  }
  *pusRelationship = m_usRelationship;
  KDN_RETURN_OK;
}

HRESULT KDNPdmTreeRel::ToXmlString(CATUnicodeString* pusXmlString) {
  KDN_DEBUG_SCOPE("KDNPdmTreeRel::ToXmlString");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  CATUnicodeString usRelationship;
  HRESULT hr = GetRelationship(&usRelationship);
  KDN_CHECK_HR(hr, "GetRelationship");
  using KDNSchemaElementUtil::XmlAttribute;
  CATUnicodeString usXml = CATUnicodeString("<pdmTreeRel") + XmlAttribute("class", m_usClass) +
                           XmlAttribute("direction", m_usDirection) + XmlAttribute("relationship", usRelationship) +
                           ">";
  const int Count = m_PdmTreeObjs.Size();
  for (int i = 1; i <= Count; ++i) {
    KDNPdmTreeObj* pPdmTreeObj = NULL;
    hr = GetPdmTreeObjPtr(i, &pPdmTreeObj);
    KDN_CHECK_HR(hr, "GetPdmTreeObjPtr");
    CATUnicodeString usObjXml;
    hr = pPdmTreeObj->ToXmlString(&usObjXml);
    KDN_CHECK_HR(hr, "pPdmTreeObj->ToXmlString");
    usXml += usObjXml;
  }
  usXml += "</pdmTreeRel>";
  *pusXmlString = usXml;
  KDN_RETURN_OK;
}
