// The report of the check of a document's CATIA links: which linked
// documents could not be opened, which were loaded from PDM, which exist in
// PDM without having been loaded from there and which do not exist in PDM.

#include <string>
#include <unordered_set>
#include <vector>

#include "CATDlgUtility.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmWindow.h"
#include "CATIProduct.h"
#include "CATListValKDNLinkDocInfo.h"
#include "CATMsgCatalog.h"
#include "KDNCatiaLinkInfo.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNQueryExpandDialog.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// The documents the check opened itself: closed again when the check no
// longer needs them, and all of them when it ends early.
class CadLinkOpenedDocuments {
 public:
  ~CadLinkOpenedDocuments() {
    for (CATDocument* pDocument : m_Documents) Close(pDocument);
  }
  void Add(CATDocument* pDocument) { m_Documents.push_back(pDocument); }
  // Closes a document the check opened (failures traced).
  void CloseOne(CATDocument* pDocument) {
    for (auto It = m_Documents.begin(); It != m_Documents.end(); ++It) {
      if (*It != pDocument) continue;
      m_Documents.erase(It);
      Close(pDocument);
      return;
    }
  }
  // The documents still open stay loaded in the session.
  void KeepTheRest() { m_Documents.clear(); }

 private:
  static void Close(CATDocument* pDocument) {
    KDN_CHECK_HR_TRACE(CATDocumentServices::Remove(*pDocument, 1), "CATDocumentServices::Remove");
  }
  std::vector<CATDocument*> m_Documents;
};

// The tree a query answer was read into (no window shows it): cleaned up
// when the check ends, unless a list window took it over.
class CadLinkResultTree {
 public:
  explicit CadLinkResultTree(const CATListValCATBaseUnknown_var& RepNodes) {
    KDNQueryDialog::AddResultContainers(RepNodes, &m_Containers);
  }
  ~CadLinkResultTree() {
    for (int i = 1; i <= m_Containers.Size(); i++) {
      KDNIRepNodeCont_var spIRepNodeCont(m_Containers[i]);
      if (!!spIRepNodeCont) KDN_CHECK_HR_TRACE(spIRepNodeCont->Cleanup(), "spIRepNodeCont->Cleanup");
    }
  }
  CadLinkResultTree(const CadLinkResultTree&) = delete;
  CadLinkResultTree& operator=(const CadLinkResultTree&) = delete;
  void HandOver() { m_Containers.RemoveAll(); }

 private:
  CATListValCATBaseUnknown_var m_Containers;
};

// Adds the message to the information list without showing it.
HRESULT AddToInfoList(CATError* pMessage) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::ShowCadLinkInfo");
  KDN_CHECK_HR(KDNGlobVarsUtil::AddMessageToInfoListDialog(pMessage, 0), "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNUserInterfaceUtil::ShowCadLinkInfo(CATDocument* pDocument, CATFrmWindow* pFrmWindow,
                                              const unsigned char& bInAssembly) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::ShowCadLinkInfo");
  KDN_CHECK_ASSERT(pDocument != NULL);
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  const CATUnicodeString usDocumentName = pDocument->StorageName();
  unsigned char bModified = FALSE;
  KDN_CHECK_HR(KDNDocUtil::DocumentIsModifiedInSession(usDocumentName, &bModified),
               "KDNDocUtil::DocumentIsModifiedInSession");

  KDNCatiaLinkInfo CatiaLinkInfo;
  CATListValCATBaseUnknown_var LinkedPdmNodes;
  KDN_CHECK_HR(KDNDocUtil::GetCatiaLinks(pDocument, &CatiaLinkInfo, &LinkedPdmNodes, 1, 0), "KDNDocUtil::GetCatiaLinks");
  CATListValCATUnicodeString LinkPaths;
  KDN_CHECK_HR(CatiaLinkInfo.GetFilePaths(&LinkPaths), "CatiaLinkInfo.GetFilePaths");
  if (LinkPaths.Size() == 0) {
    KDN_CHECK_HR(AddToInfoList(KDNMessageUtil::NoCatiaLinksInformation()), "AddToInfoList");
    KDN_RETURN_OK;
  }

  // Each linked document into its group.
  CadLinkOpenedDocuments OpenedHere;
  CATListValCATUnicodeString UnopenablePaths, PartNumbersToQuery;
  CATListValKDNLinkDocInfo NotLoadedRecords, LoadedRecords;
  CATListValCATBaseUnknown_var PdmFileNodes;
  for (int i = 1; i <= LinkPaths.Size(); i++) {
    const CATUnicodeString& usPath = LinkPaths[i];
    CATDocument* pLinked = nullptr;
    unsigned char bOpenedHere = FALSE;
    HRESULT hr = KDNDocUtil::GetDocumentPtrInSession(usPath, &pLinked);
    if (FAILED(hr) || !pLinked) {
      KDNErrorUtil::ForgetError(hr);
      pLinked = nullptr;
      unsigned char bExists = FALSE;
      hr = KDNFileUtil::FileExists(usPath, &bExists);
      KDNErrorUtil::ForgetError(hr);
      if (SUCCEEDED(hr) && bExists) {
        hr = CATDocumentServices::OpenDocument(usPath, pLinked, 0);
        KDNErrorUtil::ForgetError(hr);
        if (FAILED(hr)) pLinked = nullptr;
      }
      if (!pLinked) {
        KDN_TRACE("could not open '", usPath, "'");
        UnopenablePaths.Append(usPath);
        continue;
      }
      bOpenedHere = TRUE;
      OpenedHere.Add(pLinked);
    }
    CATIProduct_var spIProductOnRoot;
    hr = KDNDocUtil::GetDocumentRootProduct(*pLinked, &spIProductOnRoot);
    if (FAILED(hr) || !spIProductOnRoot) {
      // No product structure (a drawing): in no group.
      KDNErrorUtil::ForgetError(hr);
      if (bOpenedHere) OpenedHere.CloseOne(pLinked);
      continue;
    }
    const KDNILinkToKdn_var spILinkToKdn(spIProductOnRoot);
    KDN_CHECK_VAR(spILinkToKdn);
    CATBoolean bExist = FALSE;
    KDNIPdmObjNode_var spIPdmObjNodeOnFile;
    KDN_CHECK_HR(spILinkToKdn->CorrespondingPdmNodesExist(&bExist, nullptr, nullptr, &spIPdmObjNodeOnFile),
                 "spILinkToKdn->CorrespondingPdmNodesExist");
    if (!bExist || !spIPdmObjNodeOnFile) {
      NotLoadedRecords.Append(KDNLinkDocInfo(spIProductOnRoot, pLinked, bOpenedHere));
      PartNumbersToQuery.Append(spIProductOnRoot->GetPartNumber());
    } else {
      const KDNIPdmNode_var spIPdmNodeOnFile(spIPdmObjNodeOnFile);
      KDN_CHECK_VAR(spIPdmNodeOnFile);
      PdmFileNodes.Append(spIPdmNodeOnFile);
      LoadedRecords.Append(KDNLinkDocInfo(spIProductOnRoot, pLinked, bOpenedHere));
    }
  }

  // One query for all part numbers of the documents not loaded from PDM.
  CATUnicodeString usKeyAttrName;
  HRESULT hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute("CadLinkCheckQueryAttribute", &usKeyAttrName, FALSE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    usKeyAttrName = "";
    KDN_TRACE("no session attribute 'CadLinkCheckQueryAttribute'");
  }
  CATListValCATBaseUnknown_var FileObjectsInPdm;
  KDN_CHECK_HR(KDNCommUtil::QueryForFilePdmObjects(PartNumbersToQuery, &FileObjectsInPdm, usKeyAttrName),
               "KDNCommUtil::QueryForFilePdmObjects");
  // The answer's tree goes with the list window that shows it, else with
  // the check.
  CadLinkResultTree ResultTree(FileObjectsInPdm);
  for (int i = 1; i <= FileObjectsInPdm.Size(); i++) {
    const KDNIRepNode_var spIRepNode(FileObjectsInPdm[i]);
    KDN_CHECK_VAR(spIRepNode);
  }

  if (!bModified && FileObjectsInPdm.Size() > 0) {
    CATUnicodeString usPdmClass;
    KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmSessionStringAttribute(KDNPdmSessionUtil::GetCatiaFileType(), &usPdmClass, TRUE),
                 "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
    CATUnicodeString usTitle = CATMsgCatalog::BuildMessage("KDNUI", "LinkedCatiaDocsInPdm");
    if (usTitle == "") usTitle = "LinkedCatiaDocsInPdm";
    KDNQueryExpandDialog* pListWindow = new KDNQueryExpandDialog();
    KDN_CHECK_ASSERT(pListWindow != NULL);
    pListWindow->Build(usPdmClass, FileObjectsInPdm, usTitle);
    pListWindow->TakeOverResultContainers(FileObjectsInPdm);
    ResultTree.HandOver();
    pListWindow->SetVisibility(CATDlgShow);
  }

  // The documents not loaded from PDM: in PDM when a found file object has
  // the same CATIA part number.
  const CATUnicodeString usPartNumberAttr = KDNPdmSessionUtil::GetCatiaPartNumberAttr();
  // The CATIA part numbers of the file objects found, read once each.
  std::unordered_set<std::string> FoundPartNumbers;
  for (int j = 1; j <= FileObjectsInPdm.Size(); j++) {
    const KDNIRepNode_var spIRepNode(FileObjectsInPdm[j]);
    KDNIPdmNode_var spIPdmNode;
    KDN_CHECK_HR(spIRepNode->GetPdmNode(&spIPdmNode, TRUE, nullptr), "spIRepNode->GetPdmNode");
    KDN_CHECK_VAR(spIPdmNode);
    CATUnicodeString usFoundPartNumber;
    KDN_CHECK_HR(spIPdmNode->GetKdnInfoAttr(usPartNumberAttr, &usFoundPartNumber, TRUE, nullptr, TRUE),
                 "spIPdmNode->GetKdnInfoAttr");
    FoundPartNumbers.insert(usFoundPartNumber.ConvertToStdString());
  }
  CATListValCATBaseUnknown_var InPdmProducts, NotInPdmProducts;
  // Closed once the products' file names are read (a closed document's
  // product has no file name any more).
  std::vector<CATDocument*> ToClose;
  for (int i = 1; i <= NotLoadedRecords.Size(); i++) {
    const KDNLinkDocInfo& Record = NotLoadedRecords[i];
    KDN_CHECK_VAR(Record.m_spIProduct);
    const bool bFound = FoundPartNumbers.count(Record.m_spIProduct->GetPartNumber().ConvertToStdString()) > 0;
    if (bFound) {
      InPdmProducts.Append(Record.m_spIProduct);
      if (Record.m_bDocumentOpened) ToClose.push_back(Record.m_pDocument);
    } else {
      NotInPdmProducts.Append(Record.m_spIProduct);
      if (bModified && Record.m_bDocumentOpened) ToClose.push_back(Record.m_pDocument);
    }
  }
  for (int i = 1; i <= LoadedRecords.Size(); i++)
    if (LoadedRecords[i].m_bDocumentOpened) ToClose.push_back(LoadedRecords[i].m_pDocument);

  CATListValCATUnicodeString InPdmNames, NotInPdmNames;
  KDN_CHECK_HR(KDNFileUtil::GetFileNamesFromPsnNodes(InPdmProducts, &InPdmNames), "KDNFileUtil::GetFileNamesFromPsnNodes");
  KDN_CHECK_HR(KDNFileUtil::GetFileNamesFromPsnNodes(NotInPdmProducts, &NotInPdmNames),
               "KDNFileUtil::GetFileNamesFromPsnNodes");
  for (CATDocument* pOpened : ToClose) OpenedHere.CloseOne(pOpened);
  // What is left open now stays loaded: documents not in PDM.
  OpenedHere.KeepTheRest();

  if (InPdmNames.Size() > 0) {
    if (bModified) KDN_RETURN_ERROR(KDNMessageUtil::FileIsModifiedInformation(usDocumentName));
    if (!bInAssembly) KDN_CHECK_HR_TRACE(CloseWindow(pFrmWindow), "KDNUserInterfaceUtil::CloseWindow");
  }

  KDN_CHECK_HR(AddToInfoList(KDNMessageUtil::CatiaLinkCheckResultLine()), "AddToInfoList");
  if (UnopenablePaths.Size() > 0)
    KDN_CHECK_HR(AddToInfoList(KDNMessageUtil::LinkedCadDocsCouldNotBeOpenedInformation(UnopenablePaths)),
                 "AddToInfoList");
  if (PdmFileNodes.Size() > 0)
    KDN_CHECK_HR(AddToInfoList(KDNMessageUtil::CatiaLinksWillBeCreatedInformation(PdmFileNodes)), "AddToInfoList");
  CATError* pStatus = nullptr;
  if (NotInPdmNames.Size() > 0 && InPdmNames.Size() == 0)
    pStatus = KDNMessageUtil::CatiaLinkStatusInformation2(NotInPdmNames, usDocumentName);
  else if (NotInPdmNames.Size() > 0)
    pStatus = bInAssembly ? KDNMessageUtil::CatiaLinkStatusInformation5(NotInPdmNames, InPdmNames, usDocumentName)
                          : KDNMessageUtil::CatiaLinkStatusInformation3(NotInPdmNames, InPdmNames, usDocumentName);
  else if (InPdmNames.Size() > 0)
    pStatus = bInAssembly ? KDNMessageUtil::CatiaLinkStatusInformation4(InPdmNames, usDocumentName)
                          : KDNMessageUtil::CatiaLinkStatusInformation1(InPdmNames, usDocumentName);
  if (pStatus) KDN_CHECK_HR(AddToInfoList(pStatus), "AddToInfoList");
  KDN_CHECK_HR_TRACE(ShowInfoListDialogIfNotEmpty(), "ShowInfoListDialogIfNotEmpty");
  KDN_RETURN_OK;
}
