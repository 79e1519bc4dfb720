// Object levels of PDM trees.

#include "KDNPdmTreeObj.h"

#include <new>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmTreeObjPartToFileInfo.h"
#include "KDNPdmTreeRel.h"
#include "KDNSchemaElementUtil.h"
#include "KDNSchemaXmlUtil.h"
#include "KDNStringUtil.h"

KDNPdmTreeObj::KDNPdmTreeObj() = default;

KDNPdmTreeObj::~KDNPdmTreeObj() {
  KDNSchemaElementUtil::DeleteAll(m_PdmTreeObjPartToFileInfos);
  KDNSchemaElementUtil::DeleteAll(m_PdmTreeRels);
}

KDNSchemaElementBase* KDNPdmTreeObj::CreateObject() { return new (std::nothrow) KDNPdmTreeObj(); }

void KDNPdmTreeObj::Empty() {
  KDNSchemaElementUtil::DeleteAll(m_PdmTreeObjPartToFileInfos);
  KDNSchemaElementUtil::DeleteAll(m_PdmTreeRels);
  m_ClassNames.RemoveAll();
}

HRESULT KDNPdmTreeObj::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNPdmTreeObj::InitFromElement");
  Empty();
  KDN_CHECK_VAR(spIDOMElement);
  HRESULT hr = spIDOMElement->GetAttribute("class", m_usClass);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute class");
  hr = KDNSchemaXmlUtil::ParseRecurringElement(spIDOMElement, "pdmTreeObjPartToFileInfo", &m_PdmTreeObjPartToFileInfos,
                                               NULL, &KDNPdmTreeObjPartToFileInfo::CreateObject, 1);
  KDN_CHECK_HR(hr, "KDNSchemaXmlUtil::ParseRecurringElement pdmTreeObjPartToFileInfo");
  hr = KDNSchemaXmlUtil::ParseRecurringElement(spIDOMElement, "pdmTreeRel", &m_PdmTreeRels, NULL,
                                               &KDNPdmTreeRel::CreateObject, 1);
  KDN_CHECK_HR(hr, "KDNSchemaXmlUtil::ParseRecurringElement pdmTreeRel");
  KDN_RETURN_OK;
}

HRESULT KDNPdmTreeObj::GetPdmTreeRelPtr(int Index, KDNPdmTreeRel** ppPdmTreeRel) const {
  KDN_DEBUG_SCOPE("KDNPdmTreeObj::GetPdmTreeRelPtr");
  KDN_CHECK_ASSERT(ppPdmTreeRel != NULL);
  *ppPdmTreeRel = NULL;
  KDN_CHECK_ASSERT(Index > 0);
  KDN_CHECK_ASSERT(Index <= m_PdmTreeRels.Size());
  *ppPdmTreeRel = m_PdmTreeRels[Index];
  KDN_CHECK_ASSERT(*ppPdmTreeRel != NULL);
  KDN_RETURN_OK;
}

HRESULT KDNPdmTreeObj::GetPdmTreeObjPartToFileInfoPtr(int Index,
                                                      KDNPdmTreeObjPartToFileInfo** ppPdmTreeObjPartToFileInfo) const {
  KDN_DEBUG_SCOPE("KDNPdmTreeObj::GetPdmTreeObjPartToFileInfoPtr");
  KDN_CHECK_ASSERT(ppPdmTreeObjPartToFileInfo != NULL);
  *ppPdmTreeObjPartToFileInfo = NULL;
  KDN_CHECK_ASSERT(Index > 0);
  KDN_CHECK_ASSERT(Index <= m_PdmTreeObjPartToFileInfos.Size());
  *ppPdmTreeObjPartToFileInfo = m_PdmTreeObjPartToFileInfos[Index];
  KDN_CHECK_ASSERT(*ppPdmTreeObjPartToFileInfo != NULL);
  KDN_RETURN_OK;
}

HRESULT KDNPdmTreeObj::GetAllPdmTreeRelPtrs(CATListPtrKDNPdmTreeRel* pPdmTreeRels) const {
  KDN_DEBUG_SCOPE("KDNPdmTreeObj::GetAllPdmTreeRelPtrs");
  KDN_CHECK_ASSERT(pPdmTreeRels != NULL);
  pPdmTreeRels->RemoveAll();
  for (int i = 1; i <= m_PdmTreeRels.Size(); ++i) pPdmTreeRels->Append(m_PdmTreeRels[i]);
  KDN_RETURN_OK;
}

HRESULT KDNPdmTreeObj::GetAllPdmTreeRels(CATListValKDNNodeRelationInfo* pNodeRelationInfoList) const {
  KDN_DEBUG_SCOPE("KDNPdmTreeObj::GetAllPdmTreeRels");
  KDN_CHECK_ASSERT(pNodeRelationInfoList != NULL);
  pNodeRelationInfoList->RemoveAll();
  CATListPtrKDNPdmTreeRel PdmTreeRels;
  HRESULT hr = GetAllPdmTreeRelPtrs(&PdmTreeRels);
  KDN_CHECK_HR(hr, "GetAllPdmTreeRelPtrs");
  for (int i = 1; i <= PdmTreeRels.Size(); ++i) {
    KDNPdmTreeRel* pPdmTreeRel = PdmTreeRels[i];
    KDN_CHECK_ASSERT(pPdmTreeRel != NULL);
    pNodeRelationInfoList->Append(KDNNodeRelationInfo(pPdmTreeRel->GetClass(), pPdmTreeRel->GetDirection()));
  }
  pNodeRelationInfoList->RemoveDuplicates();
  KDN_RETURN_OK;
}

HRESULT KDNPdmTreeObj::GetClassNameListPtr(CATListValCATUnicodeString** ppClassNames) {
  KDN_DEBUG_SCOPE("KDNPdmTreeObj::GetClassNameListPtr");
  KDN_CHECK_ASSERT(ppClassNames != NULL);
  if (m_ClassNames.Size() == 0) {
    // Split aside, kept only when complete.
    CATListValCATUnicodeString ClassNames;
    HRESULT hr = KDNStringUtil::ConvertStringToList(m_usClass, "|", &ClassNames);
    KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
    m_ClassNames = ClassNames;
  }
  *ppClassNames = &m_ClassNames;
  KDN_RETURN_OK;
}

HRESULT KDNPdmTreeObj::ToXmlString(CATUnicodeString* pusXmlString) {
  KDN_DEBUG_SCOPE("KDNPdmTreeObj::ToXmlString");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  CATListValCATUnicodeString* pClassNames = NULL;
  HRESULT hr = GetClassNameListPtr(&pClassNames);
  KDN_CHECK_HR(hr, "GetClassNameListPtr");
  KDN_CHECK_ASSERT(pClassNames != NULL);
  CATUnicodeString usXml = CATUnicodeString("<pdmTreeObj") +
                           KDNSchemaElementUtil::XmlAttribute("class", KDNSchemaElementUtil::BraceForm(*pClassNames)) +
                           ">";
  const int Count = m_PdmTreeRels.Size();
  for (int i = 1; i <= Count; ++i) {
    KDNPdmTreeRel* pPdmTreeRel = NULL;
    hr = GetPdmTreeRelPtr(i, &pPdmTreeRel);
    KDN_CHECK_HR(hr, "GetPdmTreeRelPtr");
    CATUnicodeString usRelXml;
    hr = pPdmTreeRel->ToXmlString(&usRelXml);
    KDN_CHECK_HR(hr, "pPdmTreeRel->ToXmlString");
    usXml += usRelXml;
  }
  usXml += "</pdmTreeObj>";
  *pusXmlString = usXml;
  KDN_RETURN_OK;
}
