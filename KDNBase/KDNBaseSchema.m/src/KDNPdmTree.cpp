// PDM trees of the schema: reading, the text and XML forms, traversal and the
// part class to CATIA file class queries.

#include "KDNPdmTree.h"

#include <new>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNMessageUtil.h"
#include "KDNPdmTreeObj.h"
#include "KDNPdmTreeObjPartToFileInfo.h"
#include "KDNPdmTreeRel.h"
#include "KDNSchemaElementUtil.h"
#include "KDNSchemaXmlUtil.h"

KDNPdmTree::KDNPdmTree() : m_bPartToFileInfosCollected(0) {}

KDNPdmTree::~KDNPdmTree() {
  m_PartToFileInfos.RemoveAll();
  KDNSchemaElementUtil::DeleteAll(m_PdmTreeRels);
}

KDNSchemaElementBase* KDNPdmTree::CreateObject() { return new (std::nothrow) KDNPdmTree(); }

void KDNPdmTree::Empty() {
  m_usName = "";
  // The derived texts describe the levels that go now.
  m_usAsciiString = "";
  m_PartToFileInfos.RemoveAll();
  m_bPartToFileInfosCollected = 0;
  KDNSchemaElementUtil::DeleteAll(m_PdmTreeRels);
}

HRESULT KDNPdmTree::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNPdmTree::InitFromElement");
  Empty();
  KDN_CHECK_VAR(spIDOMElement);
  HRESULT hr = spIDOMElement->GetAttribute("name", m_usName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute name");
  hr = spIDOMElement->GetAttribute("displayName", m_usDisplayName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute displayName");
  hr = KDNSchemaXmlUtil::ParseRecurringElement(spIDOMElement, "pdmTreeRel", &m_PdmTreeRels, NULL,
                                               &KDNPdmTreeRel::CreateObject, 1);
  KDN_CHECK_HR(hr, "KDNSchemaXmlUtil::ParseRecurringElement pdmTreeRel");
  KDN_RETURN_OK;
}

// ---- text and XML forms ----

HRESULT KDNPdmTree::ToXmlString(CATUnicodeString* pusXmlString) {
  KDN_DEBUG_SCOPE("KDNPdmTree::ToXmlString");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  CATUnicodeString usXml = CATUnicodeString("<pdmTree") + KDNSchemaElementUtil::XmlAttribute("name", m_usName) + ">";
  const int Count = m_PdmTreeRels.Size();
  for (int i = 1; i <= Count; ++i) {
    KDNPdmTreeRel* pPdmTreeRel = NULL;
    HRESULT hr = GetPdmTreeRelPtr(i, &pPdmTreeRel);
    KDN_CHECK_HR(hr, "GetPdmTreeRelPtr");
    CATUnicodeString usRelXml;
    hr = pPdmTreeRel->ToXmlString(&usRelXml);
    KDN_CHECK_HR(hr, "pPdmTreeRel->ToXmlString");
    usXml += usRelXml;
  }
  CATUnicodeString usAsciiString;
  HRESULT hr = ToAsciiString(&usAsciiString);
  KDN_CHECK_HR(hr, "ToAsciiString");
  usXml += CATUnicodeString("<pdmTreeAsciiString") + KDNSchemaElementUtil::XmlAttribute("value", usAsciiString) +
           "/></pdmTree>";
  *pusXmlString = usXml;
  KDN_RETURN_OK;
}

HRESULT KDNPdmTree::ToAsciiString(CATUnicodeString* pusAsciiString) {
  KDN_DEBUG_SCOPE("KDNPdmTree::ToAsciiString");
  KDN_CHECK_ASSERT(pusAsciiString != NULL);
  if (m_usAsciiString.IsNull()) {
    // Built aside, so that a failure keeps no half-built text.
    CATUnicodeString usAsciiString;
    for (int i = 1; i <= m_PdmTreeRels.Size(); ++i) {
      KDNPdmTreeRel* pPdmTreeRel = NULL;
      HRESULT hr = GetPdmTreeRelPtr(i, &pPdmTreeRel);
      KDN_CHECK_HR(hr, "GetPdmTreeRelPtr");
      usAsciiString += "( ";
      hr = RecursiveCreateAsciiString(pPdmTreeRel, &usAsciiString);
      KDN_CHECK_HR(hr, "RecursiveCreateAsciiString");
      usAsciiString += ") ";
    }
    m_usAsciiString = usAsciiString;
  }
  *pusAsciiString = m_usAsciiString;
  KDN_RETURN_OK;
}

HRESULT KDNPdmTree::RecursiveCreateAsciiString(KDNPdmTreeRel* pPdmTreeRel, CATUnicodeString* pAsciiString) {
  KDN_DEBUG_SCOPE("KDNPdmTree::RecursiveCreateAsciiString");
  KDN_CHECK_ASSERT(pPdmTreeRel != NULL);
  KDN_CHECK_ASSERT(pAsciiString != NULL);
  CATUnicodeString usRelationship;
  HRESULT hr = pPdmTreeRel->GetRelationship(&usRelationship);
  KDN_CHECK_HR(hr, "pPdmTreeRel->GetRelationship");
  *pAsciiString += pPdmTreeRel->GetClass() + " " + usRelationship + " ( ";
  for (int i = 1; i <= pPdmTreeRel->GetPdmTreeObjCount(); ++i) {
    KDNPdmTreeObj* pPdmTreeObj = NULL;
    hr = pPdmTreeRel->GetPdmTreeObjPtr(i, &pPdmTreeObj);
    KDN_CHECK_HR(hr, "pPdmTreeRel->GetPdmTreeObjPtr");
    hr = RecursiveCreateAsciiString(pPdmTreeObj, pAsciiString);
    KDN_CHECK_HR(hr, "RecursiveCreateAsciiString (pPdmTreeObj)");
  }
  *pAsciiString += ") ";
  KDN_RETURN_OK;
}

HRESULT KDNPdmTree::RecursiveCreateAsciiString(KDNPdmTreeObj* pPdmTreeObj, CATUnicodeString* pAsciiString) {
  KDN_DEBUG_SCOPE("KDNPdmTree::RecursiveCreateAsciiString");
  KDN_CHECK_ASSERT(pPdmTreeObj != NULL);
  KDN_CHECK_ASSERT(pAsciiString != NULL);
  *pAsciiString += "{ ";
  CATListValCATUnicodeString* pClassNames = NULL;
  HRESULT hr = pPdmTreeObj->GetClassNameListPtr(&pClassNames);
  KDN_CHECK_HR(hr, "pPdmTreeObj->GetClassNameListPtr");
  KDN_CHECK_ASSERT(pClassNames != NULL);
  for (int i = 1; i <= pClassNames->Size(); ++i) *pAsciiString += (*pClassNames)[i] + " ";
  *pAsciiString += "} ";
  if (pPdmTreeObj->GetPdmTreeRelCount() > 0) {
    *pAsciiString += "( ";
    for (int i = 1; i <= pPdmTreeObj->GetPdmTreeRelCount(); ++i) {
      KDNPdmTreeRel* pPdmTreeRel = NULL;
      hr = pPdmTreeObj->GetPdmTreeRelPtr(i, &pPdmTreeRel);
      KDN_CHECK_HR(hr, "pPdmTreeObj->GetPdmTreeRelPtr");
      hr = RecursiveCreateAsciiString(pPdmTreeRel, pAsciiString);
      KDN_CHECK_HR(hr, "RecursiveCreateAsciiString (pPdmTreeRel)");
    }
    *pAsciiString += ") ";
  }
  KDN_RETURN_OK;
}

// ---- traversal ----

HRESULT KDNPdmTree::GetPdmTreeRelPtr(int Index, KDNPdmTreeRel** ppPdmTreeRel) const {
  KDN_DEBUG_SCOPE("KDNPdmTree::GetPdmTreeRelPtr");
  KDN_CHECK_ASSERT(ppPdmTreeRel != NULL);
  *ppPdmTreeRel = NULL;
  KDN_CHECK_ASSERT(Index > 0);
  KDN_CHECK_ASSERT(Index <= m_PdmTreeRels.Size());
  *ppPdmTreeRel = m_PdmTreeRels[Index];
  KDN_CHECK_ASSERT(*ppPdmTreeRel != NULL);
  KDN_RETURN_OK;
}

HRESULT KDNPdmTree::GetAllPdmTreeRelPtrs(CATListPtrKDNPdmTreeRel* pPdmTreeRels, const CATBoolean& bRecursive) {
  KDN_DEBUG_SCOPE("KDNPdmTree::GetAllPdmTreeRelPtrs");
  KDN_CHECK_ASSERT(pPdmTreeRels != NULL);
  pPdmTreeRels->RemoveAll();
  for (int i = 1; i <= m_PdmTreeRels.Size(); ++i) {
    KDNPdmTreeRel* pPdmTreeRel = NULL;
    HRESULT hr = GetPdmTreeRelPtr(i, &pPdmTreeRel);
    KDN_CHECK_HR(hr, "GetPdmTreeRelPtr");
    if (bRecursive) {
      hr = RecursiveGetRelPtrs(pPdmTreeRel, pPdmTreeRels);
      KDN_CHECK_HR(hr, "RecursiveGetRelPtrs");
    } else {
      pPdmTreeRels->Append(pPdmTreeRel);
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNPdmTree::RecursiveGetRelPtrs(KDNPdmTreeRel* pPdmTreeRel, CATListPtrKDNPdmTreeRel* pTreeRelObjs) {
  KDN_DEBUG_SCOPE("KDNPdmTree::RecursiveGetRelPtrs");
  KDN_CHECK_ASSERT(pPdmTreeRel != NULL);
  KDN_CHECK_ASSERT(pTreeRelObjs != NULL);
  HRESULT hr = AddUnique(pPdmTreeRel, pTreeRelObjs);
  KDN_CHECK_HR(hr, "AddUnique");
  for (int i = 1; i <= pPdmTreeRel->GetPdmTreeObjCount(); ++i) {
    KDNPdmTreeObj* pPdmTreeObj = NULL;
    hr = pPdmTreeRel->GetPdmTreeObjPtr(i, &pPdmTreeObj);
    KDN_CHECK_HR(hr, "pPdmTreeRel->GetPdmTreeObjPtr");
    hr = RecursiveGetRelPtrs(pPdmTreeObj, pTreeRelObjs);
    KDN_CHECK_HR(hr, "RecursiveGetRelPtrs (pPdmTreeObj)");
  }
  KDN_RETURN_OK;
}

HRESULT KDNPdmTree::RecursiveGetRelPtrs(KDNPdmTreeObj* pPdmTreeObj, CATListPtrKDNPdmTreeRel* pTreeRelObjs) {
  KDN_DEBUG_SCOPE("KDNPdmTree::RecursiveGetRelPtrs");
  KDN_CHECK_ASSERT(pPdmTreeObj != NULL);
  KDN_CHECK_ASSERT(pTreeRelObjs != NULL);
  for (int i = 1; i <= pPdmTreeObj->GetPdmTreeRelCount(); ++i) {
    KDNPdmTreeRel* pPdmTreeRel = NULL;
    HRESULT hr = pPdmTreeObj->GetPdmTreeRelPtr(i, &pPdmTreeRel);
    KDN_CHECK_HR(hr, "pPdmTreeObj->GetPdmTreeRelPtr");
    hr = RecursiveGetRelPtrs(pPdmTreeRel, pTreeRelObjs);
    KDN_CHECK_HR(hr, "RecursiveGetRelPtrs (pPdmTreeRel)");
  }
  KDN_RETURN_OK;
}

HRESULT KDNPdmTree::AddUnique(KDNPdmTreeRel* pPdmTreeRel, CATListPtrKDNPdmTreeRel* pPdmTreeRelList) {
  KDN_DEBUG_SCOPE("KDNPdmTree::AddUnique");
  KDN_CHECK_ASSERT(pPdmTreeRelList != NULL);
  KDN_CHECK_ASSERT(pPdmTreeRel != NULL);
  // The very object, not an equal one.
  if (pPdmTreeRelList->Locate(pPdmTreeRel) == 0) pPdmTreeRelList->Append(pPdmTreeRel);
  KDN_RETURN_OK;
}

HRESULT KDNPdmTree::GetAllPdmTreeRels(CATListValKDNNodeRelationInfo* pNodeRelationInfoList,
                                      const CATBoolean& bRecursive) {
  KDN_DEBUG_SCOPE("KDNPdmTree::GetAllPdmTreeRels");
  KDN_CHECK_ASSERT(pNodeRelationInfoList != NULL);
  pNodeRelationInfoList->RemoveAll();
  CATListPtrKDNPdmTreeRel PdmTreeRels;
  HRESULT hr = GetAllPdmTreeRelPtrs(&PdmTreeRels, bRecursive);
  KDN_CHECK_HR(hr, "GetAllPdmTreeRelPtrs");
  for (int i = 1; i <= PdmTreeRels.Size(); ++i) {
    KDNPdmTreeRel* pPdmTreeRel = PdmTreeRels[i];
    KDN_CHECK_ASSERT(pPdmTreeRel != NULL);
    pNodeRelationInfoList->Append(KDNNodeRelationInfo(pPdmTreeRel->GetClass(), pPdmTreeRel->GetDirection()));
  }
  pNodeRelationInfoList->RemoveDuplicates();
  KDN_RETURN_OK;
}

// ---- part class to CATIA file class ----

HRESULT KDNPdmTree::GetAllPartToFileInfoObjPtrs(CATListPtrKDNPdmTreeObjPartToFileInfo* pPartToFileInfoObjs) {
  KDN_DEBUG_SCOPE("KDNPdmTree::GetAllPartToFileInfoObjPtrs");
  KDN_CHECK_ASSERT(pPartToFileInfoObjs != NULL);
  pPartToFileInfoObjs->RemoveAll();
  if (!m_bPartToFileInfosCollected) {
    // Collected aside and kept only when the whole tree was walked.
    CATListPtrKDNPdmTreeObjPartToFileInfo PartToFileInfos;
    for (int i = 1; i <= m_PdmTreeRels.Size(); ++i) {
      KDNPdmTreeRel* pPdmTreeRel = NULL;
      HRESULT hr = GetPdmTreeRelPtr(i, &pPdmTreeRel);
      KDN_CHECK_HR(hr, "GetPdmTreeRelPtr");
      hr = RecursiveGetPartToFileInfoPtrs(pPdmTreeRel, &PartToFileInfos);
      KDN_CHECK_HR(hr, "RecursiveGetPartToFileInfoPtrs");
    }
    m_PartToFileInfos = PartToFileInfos;
    m_bPartToFileInfosCollected = 1;
  }
  pPartToFileInfoObjs->Append(m_PartToFileInfos);
  KDN_RETURN_OK;
}

HRESULT KDNPdmTree::RecursiveGetPartToFileInfoPtrs(KDNPdmTreeRel* pPdmTreeRel,
                                                   CATListPtrKDNPdmTreeObjPartToFileInfo* pPartToFileInfoObjs) {
  KDN_DEBUG_SCOPE("KDNPdmTree::RecursiveGetPartToFileInfoPtrs");
  KDN_CHECK_ASSERT(pPdmTreeRel != NULL);
  KDN_CHECK_ASSERT(pPartToFileInfoObjs != NULL);
  for (int i = 1; i <= pPdmTreeRel->GetPdmTreeObjCount(); ++i) {
    KDNPdmTreeObj* pPdmTreeObj = NULL;
    HRESULT hr = pPdmTreeRel->GetPdmTreeObjPtr(i, &pPdmTreeObj);
    KDN_CHECK_HR(hr, "GetPdmTreeObjPtr");
    hr = RecursiveGetPartToFileInfoPtrs(pPdmTreeObj, pPartToFileInfoObjs);
    KDN_CHECK_HR(hr, "RecursiveGetPartToFileInfoPtrs (pPdmTreeObj)");
  }
  KDN_RETURN_OK;
}

HRESULT KDNPdmTree::RecursiveGetPartToFileInfoPtrs(KDNPdmTreeObj* pPdmTreeObj,
                                                   CATListPtrKDNPdmTreeObjPartToFileInfo* pPartToFileInfoObjs) {
  KDN_DEBUG_SCOPE("KDNPdmTree::RecursiveGetPartToFileInfoPtrs");
  KDN_CHECK_ASSERT(pPdmTreeObj != NULL);
  KDN_CHECK_ASSERT(pPartToFileInfoObjs != NULL);
  for (int i = 1; i <= pPdmTreeObj->GetPdmTreeObjPartToFileInfoCount(); ++i) {
    KDNPdmTreeObjPartToFileInfo* pPartToFileInfo = NULL;
    HRESULT hr = pPdmTreeObj->GetPdmTreeObjPartToFileInfoPtr(i, &pPartToFileInfo);
    KDN_CHECK_HR(hr, "pPdmTreeObj->GetPdmTreeObjPartToFileInfoPtr");
    pPartToFileInfoObjs->Append(pPartToFileInfo);
  }
  for (int i = 1; i <= pPdmTreeObj->GetPdmTreeRelCount(); ++i) {
    KDNPdmTreeRel* pPdmTreeRel = NULL;
    HRESULT hr = pPdmTreeObj->GetPdmTreeRelPtr(i, &pPdmTreeRel);
    KDN_CHECK_HR(hr, "pPdmTreeObj->GetPdmTreeRelPtr");
    hr = RecursiveGetPartToFileInfoPtrs(pPdmTreeRel, pPartToFileInfoObjs);
    KDN_CHECK_HR(hr, "RecursiveGetPartToFileInfoPtrs (pPdmTreeRel)");
  }
  KDN_RETURN_OK;
}

HRESULT KDNPdmTree::GetPartToFileInfoObjPtrsForPartClass(const CATUnicodeString& usPartClass,
                                                         CATListPtrKDNPdmTreeObjPartToFileInfo* pPartToFileInfoObjs) {
  KDN_DEBUG_SCOPE("KDNPdmTree::GetPartToFileInfoObjPtrsForPartClass");
  KDN_CHECK_ASSERT(pPartToFileInfoObjs != NULL);
  pPartToFileInfoObjs->RemoveAll();
  CATListPtrKDNPdmTreeObjPartToFileInfo AllPartToFileInfos;
  HRESULT hr = GetAllPartToFileInfoObjPtrs(&AllPartToFileInfos);
  KDN_CHECK_HR(hr, "GetAllPartToFileInfoObjPtrs");
  CATListPtrKDNPdmTreeObjPartToFileInfo Matching;
  for (int i = 1; i <= AllPartToFileInfos.Size(); ++i) {
    KDNPdmTreeObjPartToFileInfo* pPartToFileInfo = AllPartToFileInfos[i];
    KDN_CHECK_ASSERT(pPartToFileInfo != NULL);
    CATListValCATUnicodeString PartClassNames;
    hr = pPartToFileInfo->GetPartClassNames(&PartClassNames);
    KDN_CHECK_HR(hr, "pPartToFileInfo->GetPartClassNames");
    if (PartClassNames.Locate(usPartClass) > 0) Matching.Append(pPartToFileInfo);
  }
  pPartToFileInfoObjs->Append(Matching);
  KDN_RETURN_OK;
}

HRESULT KDNPdmTree::GetMainCatiaFileClassForPartClass(const CATUnicodeString& usPartClass,
                                                      CATUnicodeString* pusCatiaFileClass) {
  KDN_DEBUG_SCOPE("KDNPdmTree::GetMainCatiaFileClassForPartClass");
  KDN_CHECK_ASSERT(pusCatiaFileClass != NULL);
  CATListPtrKDNPdmTreeObjPartToFileInfo PartToFileInfos;
  HRESULT hr = GetPartToFileInfoObjPtrsForPartClass(usPartClass, &PartToFileInfos);
  KDN_CHECK_HR(hr, "GetPartToFileInfoObjPtrsForPartClass");
  for (int i = 1; i <= PartToFileInfos.Size(); ++i) {
    KDNPdmTreeObjPartToFileInfo* pPartToFileInfo = PartToFileInfos[i];
    KDN_CHECK_ASSERT(pPartToFileInfo != NULL);
    if (pPartToFileInfo->GetFileType() != usMAIN) continue;
    CATListValCATUnicodeString FileClassNames;
    hr = pPartToFileInfo->GetFileClassNames(&FileClassNames);
    KDN_CHECK_HR(hr, "pPartToFileInfo->GetFileClassNames");
    if (FileClassNames.Size() > 0) {
      *pusCatiaFileClass = FileClassNames[1];
      KDN_RETURN_OK;
    }
  }
  KDN_TRACE_LINE("Warning: No main CATIA file class defined.");
  CATError* pWarning = KDNMessageUtil::NoMainCatiaFileClassDefinedWarning(usPartClass);
  if (!pWarning) KDN_RETURN_FAIL;
  KDN_RETURN_ERROR(pWarning);
}

HRESULT KDNPdmTree::GetAuxCatiaFileClassesForPartClass(const CATUnicodeString& usPartClass,
                                                       CATListValCATUnicodeString* pListOfAuxCatiaFileClasses) {
  KDN_DEBUG_SCOPE("KDNPdmTree::GetAuxCatiaFileClassesForPartClass");
  KDN_CHECK_ASSERT(usPartClass != "");
  KDN_CHECK_ASSERT(pListOfAuxCatiaFileClasses != NULL);
  CATListPtrKDNPdmTreeObjPartToFileInfo PartToFileInfos;
  HRESULT hr = GetPartToFileInfoObjPtrsForPartClass(usPartClass, &PartToFileInfos);
  KDN_CHECK_HR(hr, "GetPartToFileInfoObjPtrsForPartClass");
  CATListValCATUnicodeString AuxCatiaFileClasses;
  for (int i = 1; i <= PartToFileInfos.Size(); ++i) {
    KDNPdmTreeObjPartToFileInfo* pPartToFileInfo = PartToFileInfos[i];
    KDN_CHECK_ASSERT(pPartToFileInfo != NULL);
    if (pPartToFileInfo->GetFileType() != usAUXILIARY) continue;
    CATListValCATUnicodeString FileClassNames;
    hr = pPartToFileInfo->GetFileClassNames(&FileClassNames);
    KDN_CHECK_HR(hr, "pPartToFileInfo->GetFileClassNames");
    AuxCatiaFileClasses.Append(FileClassNames);
  }
  *pListOfAuxCatiaFileClasses = AuxCatiaFileClasses;
  KDN_RETURN_OK;
}
