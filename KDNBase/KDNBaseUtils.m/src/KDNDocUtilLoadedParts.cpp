// The CATIA document services: which PDM parts and files are loaded in the
// session.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CATDocument.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrCATDocument.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATSessionServices.h"
#include "KDNBomType.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmGraphUtil.h"
#include "KDNSpecialLinkInfo.h"
#include "KDNTraceUtil.h"

namespace {

// A local table of part nodes by PDM key that owns its values.
class DocPartsTable {
public:
  DocPartsTable()
      : m_Table(KDNHashTableCatBaseUnknownValue::Hash,
                KDNHashTableCatBaseUnknownValue::Compare, 100) {}
  DocPartsTable(const DocPartsTable &) = delete;
  DocPartsTable &operator=(const DocPartsTable &) = delete;
  ~DocPartsTable() {
    const HRESULT hr = KDNHashTableUtil::RemoveAll(&m_Table, TRUE);
    KDNErrorUtil::ForgetError(hr);
  }
  CATHashTabKDNHashTableCatBaseUnknownValue m_Table;
};

// Enters the part under its key; a key entered before gets the new value.
HRESULT DocPartsEnter(const KDNIPdmObjNode_var &spIPdmObjNodeOnPart,
                      DocPartsTable *pTable, bool bChild) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetLoadedPartsInSession");
  const KDNINodeAttributes_var spINodeAttributes(spIPdmObjNodeOnPart);
  if (!spINodeAttributes)
    return KDNErrorUtil::NoInterfaceReturn(
        bChild ? "spINodeAttributesOnChildPart" : "spINodeAttributesOnPart",
        __FILE__, __LINE__);
  CATUnicodeString usKey;
  HRESULT hr = spINodeAttributes->GetKey(&usKey);
  KDN_CHECK_HR(hr, bChild ? "spINodeAttributesOnChildPart->GetKey"
                          : "spINodeAttributesOnPart->GetKey");
  KDNHashTableCatBaseUnknownValue *pValue =
      new KDNHashTableCatBaseUnknownValue(usKey, spIPdmObjNodeOnPart);
  hr = KDNHashTableUtil::Insert(pValue, &pTable->m_Table, TRUE, FALSE);
  if (FAILED(hr))
    delete pValue;
  KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  KDN_RETURN_OK;
}

// The part the load registry links the product to (null when none).
HRESULT DocPartsOfProduct(const KDNILinkToKdn_var &spILinkToKdn,
                          KDNIPdmObjNode_var *pspIPdmObjNodeOnPart,
                          const char *pcCall) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetLoadedPartsInSession");
  CATBoolean bExists = FALSE;
  KDNIPdmObjNode_var spIPdmObjNodeOnPart;
  const HRESULT hr = spILinkToKdn->ProdStrucPdmNodeExists(&bExists, NULL,
                                                          &spIPdmObjNodeOnPart);
  KDN_CHECK_HR(hr, pcCall);
  *pspIPdmObjNodeOnPart = bExists ? spIPdmObjNodeOnPart : KDNIPdmObjNode_var();
  KDN_RETURN_OK;
}

} // namespace

HRESULT KDNDocUtil::CorrespondingFileIsLoadedInSession(
    const KDNIPdmObjNode_var &spIPdmObjNode, unsigned char *pbIsLoaded,
    CATIProduct_var *pspIProductOnLoadedCatDoc, CATDocument **ppLoadedCatDoc,
    KDNIPdmObjNode_var *pspIPdmObjNodeOnLinkedFile,
    KDNIPdmObjNode_var *pspIPdmObjNodeOnLinkedPart,
    KDNIPdmObjNode_var *pspIPdmObjNodeOnRelatedMainFile,
    CATListValCATBaseUnknown_var *pRelatedAuxDrwFilePdmNodes,
    CATListPtrCATDocument *pCorrespondingDrwDocList) {
  KDN_DEBUG_SCOPE("KDNDocUtil::CorrespondingFileIsLoadedInSession");
  KDN_CHECK_VAR(spIPdmObjNode);
  KDN_CHECK_ASSERT(pbIsLoaded != NULL);
  *pbIsLoaded = FALSE;

  CATBoolean bIsPartNode = FALSE;
  HRESULT hr = KDNPdmGraphUtil::IsPartNode(spIPdmObjNode, &bIsPartNode);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsPartNode");

  KDNIPdmObjNode_var spIPdmObjNodeOnMainFile;
  CATListValCATBaseUnknown_var AuxDrawingFileNodes;
  if (bIsPartNode) {
    hr = KDNPdmGraphUtil::GetPdmFileObjsRelatedToPart(
        spIPdmObjNode, &spIPdmObjNodeOnMainFile, &AuxDrawingFileNodes);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::GetPdmFileObjsRelatedToPart");
  } else {
    spIPdmObjNodeOnMainFile = spIPdmObjNode;
    KDN_CHECK_VAR(spIPdmObjNodeOnMainFile);
    CATBoolean bIsCatiaFileNode = FALSE;
    hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnMainFile,
                                          &bIsCatiaFileNode);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsCatiaFileNode");
    KDN_CHECK_ASSERT(bIsCatiaFileNode);
  }

  if (!!spIPdmObjNodeOnMainFile) {
    if (pspIPdmObjNodeOnRelatedMainFile) {
      *pspIPdmObjNodeOnRelatedMainFile = spIPdmObjNodeOnMainFile;
      KDN_CHECK_VAR(*pspIPdmObjNodeOnRelatedMainFile);
    }
    CATDocument *pLoadedDoc = NULL;
    hr = GetDocumentPtrInSession(spIPdmObjNodeOnMainFile, &pLoadedDoc);
    if (FAILED(hr) || pLoadedDoc == NULL) {
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_OK;
    }
    *pbIsLoaded = TRUE;
    if (ppLoadedCatDoc)
      *ppLoadedCatDoc = pLoadedDoc;
    if (!pspIProductOnLoadedCatDoc && !pspIPdmObjNodeOnLinkedFile &&
        !pspIPdmObjNodeOnLinkedPart)
      KDN_RETURN_OK;

    CATIProduct_var spIProductOnRoot;
    hr = GetDocumentRootProduct(*pLoadedDoc, &spIProductOnRoot);
    if (FAILED(hr)) {
      // A document without a root product (a drawing): the registry by its
      // PDM object name.
      KDNErrorUtil::ForgetError(hr);
      CATUnicodeString usFileName, usPdmFileObjInfo;
      hr = KDNFileUtil::GetFileName(pLoadedDoc, &usFileName);
      KDN_CHECK_HR(hr, "KDNFileUtil::GetFileName");
      hr = KDNInfoUtil::GetPdmFileObjInfo(usFileName, &usPdmFileObjInfo);
      KDN_CHECK_HR(hr, "KDNInfoUtil::GetPdmFileObjInfo");
      KDNIPdmNode_var spIPdmNodeOnPart, spIPdmNodeOnFile;
      hr = g_KDNLoadManager.GetPdmPartForPdmObjName(NULL_var, usPdmFileObjInfo,
                                                    &spIPdmNodeOnPart, FALSE);
      if (SUCCEEDED(hr) && pspIPdmObjNodeOnLinkedPart)
        *pspIPdmObjNodeOnLinkedPart = spIPdmNodeOnPart;
      KDNErrorUtil::ForgetError(hr);
      hr = g_KDNLoadManager.GetPdmFileForPdmObjName(NULL_var, usPdmFileObjInfo,
                                                    &spIPdmNodeOnFile, FALSE,
                                                    LINK_INFO_DEFAULT);
      if (SUCCEEDED(hr) && pspIPdmObjNodeOnLinkedFile) {
        *pspIPdmObjNodeOnLinkedFile = spIPdmNodeOnFile;
        KDN_CHECK_VAR(*pspIPdmObjNodeOnLinkedFile);
      }
      KDNErrorUtil::ForgetError(hr);
    } else {
      if (pspIProductOnLoadedCatDoc) {
        *pspIProductOnLoadedCatDoc = spIProductOnRoot;
        KDN_CHECK_VAR(*pspIProductOnLoadedCatDoc);
      }
      const KDNILinkToKdn_var spILinkToKdnOnMainPsnNode(spIProductOnRoot);
      KDN_CHECK_VAR(spILinkToKdnOnMainPsnNode);
      CATBoolean bExist = FALSE;
      KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnFile;
      hr = spILinkToKdnOnMainPsnNode->CorrespondingPdmNodesExist(
          &bExist, NULL, &spIPdmObjNodeOnPart, &spIPdmObjNodeOnFile);
      KDN_CHECK_HR(hr, "spILinkToKdnOnMainPsnNode->CorrespondingPdmNodesExist");
      if (bExist) {
        if (pspIPdmObjNodeOnLinkedFile) {
          *pspIPdmObjNodeOnLinkedFile = spIPdmObjNodeOnFile;
          KDN_CHECK_VAR(*pspIPdmObjNodeOnLinkedFile);
        }
        if (pspIPdmObjNodeOnLinkedPart)
          *pspIPdmObjNodeOnLinkedPart = spIPdmObjNodeOnPart;
      }
    }
  }

  if (pRelatedAuxDrwFilePdmNodes) {
    pRelatedAuxDrwFilePdmNodes->RemoveAll();
    pRelatedAuxDrwFilePdmNodes->Append(AuxDrawingFileNodes);
    if (pCorrespondingDrwDocList) {
      pCorrespondingDrwDocList->RemoveAll();
      for (int i = 1; i <= AuxDrawingFileNodes.Size(); i++) {
        const KDNIPdmObjNode_var spIPdmObjNodeOnAuxDrwFile(
            AuxDrawingFileNodes[i]);
        KDN_CHECK_VAR(spIPdmObjNodeOnAuxDrwFile);
        CATDocument *pDrawingDoc = NULL;
        hr = GetDocumentPtrInSession(spIPdmObjNodeOnAuxDrwFile, &pDrawingDoc);
        if (FAILED(hr)) {
          KDNErrorUtil::ForgetError(hr);
          pDrawingDoc = NULL;
        }
        pCorrespondingDrwDocList->Append(pDrawingDoc);
      }
      KDN_CHECK_ASSERT(pCorrespondingDrwDocList->Size() ==
                       pRelatedAuxDrwFilePdmNodes->Size());
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::GetLoadedPartsInSession(
    CATListValCATBaseUnknown_var *pLoadedPartPdmNodes,
    unsigned char bSortByDescription) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetLoadedPartsInSession");
  KDN_CHECK_ASSERT(pLoadedPartPdmNodes != NULL);
  pLoadedPartPdmNodes->RemoveAll();
  DocPartsTable Parts;

  CATListPtrCATDocument Documents;
  HRESULT hr = GetPsnDocumentsInSession(&Documents, TRUE, TRUE, FALSE);
  KDN_CHECK_HR(hr, "GetPsnDocumentsInSession");
  for (int i = 1; i <= Documents.Size(); i++) {
    CATDocument *pDocument = Documents[i];
    KDN_CHECK_ASSERT(pDocument != NULL);
    CATIProduct_var spIProductOnRoot;
    hr = GetDocumentRootProduct(*pDocument, &spIProductOnRoot);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("could not get root CATIProduct for '",
                KDNTraceUtil::GetNodeString(spIProductOnRoot), "'");
      continue;
    }
    const KDNILinkToKdn_var spILinkToKdn(spIProductOnRoot);
    KDN_CHECK_VAR(spILinkToKdn);
    KDNIPdmObjNode_var spIPdmObjNodeOnPart;
    hr = DocPartsOfProduct(spILinkToKdn, &spIPdmObjNodeOnPart,
                           "spILinkToKdn->ProdStrucPdmNodeExists");
    if (FAILED(hr))
      return hr;
    // A root without a PDM part hides its children too.
    if (!spIPdmObjNodeOnPart)
      continue;
    hr = DocPartsEnter(spIPdmObjNodeOnPart, &Parts, false);
    if (FAILED(hr))
      return hr;

    const KDNIPsnNode_var spIPsnNodeOnPart(spIProductOnRoot);
    KDN_CHECK_VAR(spIPsnNodeOnPart);
    CATListValCATBaseUnknown_var ReferenceChildren;
    hr = spIPsnNodeOnPart->GetAllReferenceChildNodes(
        &ReferenceChildren, KDN_BOM_TYPE_BOM, NULL,
        static_cast<KDNContextProcess>(0), FALSE);
    KDN_CHECK_HR(hr, "spIPsnNodeOnPart->GetAllReferenceChildNodes");
    for (int j = 1; j <= ReferenceChildren.Size(); j++) {
      const KDNILinkToKdn_var spILinkToKdnOnChild(ReferenceChildren[j]);
      KDN_CHECK_VAR(spILinkToKdnOnChild);
      KDNIPdmObjNode_var spIPdmObjNodeOnChildPart;
      hr = DocPartsOfProduct(spILinkToKdnOnChild, &spIPdmObjNodeOnChildPart,
                             "spILinkToKdnOnChild->ProdStrucPdmNodeExists");
      if (FAILED(hr))
        return hr;
      if (!spIPdmObjNodeOnChildPart)
        continue;
      hr = DocPartsEnter(spIPdmObjNodeOnChildPart, &Parts, true);
      if (FAILED(hr))
        return hr;
    }
  }

  // In the table's order; sorted, a stable sort by description keeps that
  // order among equal texts (the order an insertion after every equal entry
  // gives, without reading the texts again for every comparison).
  std::vector<std::pair<CATUnicodeString, KDNIPdmObjNode_var>> Sorted;
  const auto AppendSorted = [&]() {
    std::stable_sort(
        Sorted.begin(), Sorted.end(),
        [](const auto &iA, const auto &iB) { return iA.first < iB.first; });
    for (const auto &Entry : Sorted)
      pLoadedPartPdmNodes->Append(Entry.second);
  };
  int iPosition = 0;
  while (KDNHashTableCatBaseUnknownValue *pValue =
             Parts.m_Table.Next(iPosition)) {
    const KDNIPdmObjNode_var spIPdmObjNodeOnPart(pValue->GetValue());
    if (!spIPdmObjNodeOnPart) {
      if (bSortByDescription)
        AppendSorted();
      KDN_CHECK_VAR(spIPdmObjNodeOnPart);
    }
    KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIPdmObjNodeOnPart), "'");
    if (!bSortByDescription) {
      pLoadedPartPdmNodes->Append(spIPdmObjNodeOnPart);
      continue;
    }
    CATUnicodeString usDescription;
    hr = spIPdmObjNodeOnPart->GetDescriptionString(&usDescription, 0);
    KDNErrorUtil::ForgetError(hr);
    Sorted.emplace_back(usDescription, spIPdmObjNodeOnPart);
  }
  if (bSortByDescription)
    AppendSorted();
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::GetPartsInVisuMode(
    CATHashTabKDNHashTableCatBaseUnknownValue *pCatPartInVisuModePdmNodeHt) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetPartsInVisuMode");
  KDN_CHECK_ASSERT(pCatPartInVisuModePdmNodeHt != NULL);
  CATListPtrCATDocument Documents;
  HRESULT hr = GetPsnDocumentsInSession(&Documents, FALSE, FALSE, TRUE);
  KDN_CHECK_HR(hr, "KDNDocUtil::GetPsnDocumentsInSession");
  for (int i = 1; i <= Documents.Size(); i++) {
    CATDocument *pDoc = Documents[i];
    KDN_CHECK_ASSERT(pDoc != NULL);
    const CATUnicodeString usStorageName = pDoc->StorageName();
    CATUnicodeString usFileName, usExtension;
    hr = KDNFileUtil::GetFileNameFromPathString(usStorageName, &usFileName);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
    hr = KDNFileUtil::GetFileExtensionFromFileName(usFileName, &usExtension);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetFileExtensionFromFileName");
    if (usExtension != "cgr")
      continue;
    CATUnicodeString usOrigFilePath;
    hr = KDNFileUtil::GetOrigFilePathFromCgrCacheFilePath(
        usStorageName, usOrigFilePath, FALSE);
    if (FAILED(hr) || usOrigFilePath.IsNull()) {
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    KDN_TRACE("CATPart in visu mode usOrigFilePath:'", usOrigFilePath, "'");
    CATUnicodeString usOrigFileName;
    hr =
        KDNFileUtil::GetFileNameFromPathString(usOrigFilePath, &usOrigFileName);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
    KDNIPdmNode_var spIPdmNodeOnFile;
    hr = g_KDNLoadManager.GetPdmFileForFileName(
        NULL_var, usOrigFileName, &spIPdmNodeOnFile, LINK_INFO_DEFAULT);
    if (FAILED(hr) || !spIPdmNodeOnFile) {
      KDNErrorUtil::ForgetError(hr);
      KDN_ERROR_TRACE_LINE(usOrigFileName, " not loaded from PDM");
      continue;
    }
    KDN_TRACE("CATPart in visu mode spIPdmNodeOnFile:'",
              KDNTraceUtil::GetNodeString(spIPdmNodeOnFile), "'");
    hr = KDNHtUtil::SetValue(usOrigFileName,
                             CATBaseUnknown_var(spIPdmNodeOnFile),
                             pCatPartInVisuModePdmNodeHt);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  }
  KDN_RETURN_OK;
}
