// The dialog of the parameters of an update: the job list, one line per
// node of the run.

#include "KDNUpdateParamsDialog.h"

#include "CATDlgMultiList.h"
#include "CATErrorMacros.h"
#include "CATINavigateObject.h"
#include "CATIProduct.h"
#include "CATMsgCatalog.h"
#include "KDNAuxFileMarkGuard.h"
#include "KDNBomType.h"
#include "KDNContextProcess.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTablePsnNodeForUpdateValue.h"
#include "KDNIPdmNode.h"
#include "KDNIPsnNode.h"
#include "KDNISynchronizePartManager.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnNodeForUpdateInfo.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNVisUtil.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

CATUnicodeString UpdJobText(const char* iKey) {
  return CATMsgCatalog::BuildMessage("KDNUpdateParamsDialog", iKey, nullptr, 0, "");
}

// The PDM values of a node's own line: display, lock holder, lifecycle
// state.
void UpdJobPdmValues(const KDNPsnNodeForUpdate& Node, CATUnicodeString* pusKdnDisplay, CATUnicodeString* pusLockedBy,
                     CATUnicodeString* pusPlmState) {
  KDN_DEBUG_SCOPE("UpdJobPdmValues");
  // The object of the node's CATIA file, when it has one; each read is of
  // its own text.
  KDNIPdmNode_var spIPdmNode;
  if (SUCCEEDED(Node.GetCorrespondingCatiaFilePdmNode(&spIPdmNode)) && !!spIPdmNode) {
    CATUnicodeString usDisplay;
    if (SUCCEEDED(spIPdmNode->GetDescriptionString(&usDisplay, FALSE)))
      *pusKdnDisplay = usDisplay;
    else
      KDN_TRACE("no description of the PDM object");
    CATUnicodeString usState;
    const HRESULT hrState = spIPdmNode->GetKdnInfoAttr("KdnLifecycleState", &usState, TRUE, nullptr, TRUE);
    if (SUCCEEDED(hrState))
      *pusPlmState = usState;
    else
      KDN_CHECK_HR_TRACE_FORGET(hrState, "spIPdmNode->GetKdnInfoAttr(KdnLifecycleState)");
    unsigned char bEditAllowed = FALSE;
    if (SUCCEEDED(KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNode, &bEditAllowed, TRUE)) && bEditAllowed) {
      CATUnicodeString usUser;
      (void)KDNPdmSessionUtil::GetSessionLoginInformation(&usUser, nullptr, nullptr, nullptr, nullptr, TRUE);
      *pusLockedBy = usUser;
    } else {
      CATError::CATCleanLastError();
      unsigned char bCheckOutAllowed = FALSE;
      CATUnicodeString usCheckedOutBy = *pusLockedBy;
      (void)KDNInfoUtil::PdmObjectIsCheckOutAllowed(spIPdmNode, &bCheckOutAllowed, &usCheckedOutBy);
      *pusLockedBy = usCheckedOutBy;
    }
  }
  // What the reads above left as the last error goes with them.
  CATError::CATCleanLastError();
}

}  // namespace

HRESULT KDNUpdateParamsDialog::GetOperationInfoForPartNumber(CATUnicodeString* pusOperationInfo,
                                                             KDNISynchronizePartManager_var spISynchronizePartManager,
                                                             const CATUnicodeString& usPartNumber) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::GetOperationInfoForPartNumber");
  KDN_CHECK_ASSERT(pusOperationInfo != NULL);
  KDN_CHECK_ASSERT(usPartNumber != "");
  KDN_CHECK_VAR(spISynchronizePartManager);
  *pusOperationInfo = CATUnicodeString();
  int iNumber = 1;
  const auto AppendAction = [&](const CATUnicodeString& usAction) -> HRESULT {
    CATUnicodeString usDisplay;
    KDN_CHECK_HR(BuildDisplayMessageForAction(&usDisplay, usAction), "BuildDisplayMessageForAction");
    CATUnicodeString usNumber;
    usNumber.BuildFromNum(iNumber++);
    pusOperationInfo->Append(" " + usNumber + ". " + usDisplay);
    return S_OK;
  };
  CATUnicodeString usAdditionalType;
  const HRESULT hrType =
      g_KDNLoadManager.GetPsnNodeRefAttr(usPartNumber, "AdditionalPdmPartTypeForNonBom", &usAdditionalType, 1);
  if (FAILED(hrType)) {
    KDNErrorUtil::ForgetError(hrType);
    usAdditionalType = CATUnicodeString();
  }
  if (usAdditionalType != "") {
    const CATUnicodeString usAction = CATUnicodeString("CreatePdmAdditionalBomObject") + " (" + usAdditionalType + ")";
    const HRESULT hr = AppendAction(usAction);
    if (FAILED(hr)) return hr;
  }
  CATBoolean bNeedsPdmUpdate = FALSE;
  CATListValCATUnicodeString Actions;
  if (FAILED(spISynchronizePartManager->CheckForNecessaryPdmActions(TRUE, &bNeedsPdmUpdate, &Actions, FALSE,
                                                                      usPartNumber))) {
    CATError::CATCleanLastError();
    KDN_RETURN_FAIL;
  }
  if (Actions.Size() > 0) pusOperationInfo->Append(":");
  for (int i = 1; i <= Actions.Size(); i++) {
    if (Actions[i] == "PdmUpdBecauseCustomItemInfoMethodIsSet") {
      KDN_TRACE("current action is '", Actions[i], "', continue.");
      continue;
    }
    const HRESULT hr = AppendAction(Actions[i]);
    if (FAILED(hr)) return hr;
  }
  KDN_RETURN_OK;
}

HRESULT KDNUpdateParamsDialog::FillSyncDialog(const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::FillSyncDialog");
  KDN_CHECK_VAR(spIUpdatePdmMgr);
  KDN_CHECK_ASSERT(m_pJobMultiList != NULL);
  const CATUnicodeString usOperation[] = {UpdJobText("JobMultiList.Operation.ReadOnly"),
                                          UpdJobText("JobMultiList.Operation.Create"),
                                          UpdJobText("JobMultiList.Operation.Update")};
  const CATUnicodeString usState[] = {UpdJobText("JobMultiList.State.ReadOnly"),
                                      UpdJobText("JobMultiList.State.Create"),
                                      UpdJobText("JobMultiList.State.Update")};
  const CATUnicodeString usBomText = UpdJobText("JobMultiList.BomType.Bom");
  const CATUnicodeString usNonBomText = UpdJobText("JobMultiList.BomType.NonBom");
  unsigned char bUseDesignTables = FALSE;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables),
               "KDNPdmSessionUtil::GetDesignTableInformation");
  KDNISynchronizePartManager_var spISynchronizePartManager;
  KDN_CHECK_HR(spIUpdatePdmMgr->GetSynchronizePartManagerPtr(&spISynchronizePartManager),
               "spIUpdatePdmMgr->GetSynchronizePartManagerPtr");
  KDN_CHECK_VAR(spISynchronizePartManager);
  // A structure with a broken link is not updated unless the schema allows
  // broken links at new products: the structure check has listed each link
  // as an error, and the update cannot start from this dialog.
  if (!KDNSchemaUtil::AllowBrokenLinkAtNewProduct() && spISynchronizePartManager->BrokenLinksFound()) {
    KDN_TRACE("a broken link in the structure: the update is blocked");
    m_bUpdateBlocked = TRUE;
    DisableUpdateButton();
  }

  // The read-only nodes, then the new ones, then the writable ones: each
  // table is asked for when its turn comes, so that the lines of the tables
  // before a missing one stay.
  CATListValCATUnicodeString AllPartNumbers;
  for (int iKind = 0; iKind < 3; iKind++) {
    const CATHashTabKDNHashTablePsnNodeForUpdateValue* pPsnNodesForUpdate = nullptr;
    if (iKind == 0) {
      const CATHashTabKDNHashTablePsnNodeForUpdateValue* pReadOnlyPsnNodesForUpdate =
          spIUpdatePdmMgr->GetReadOnlyPsnNodesForUpdatePtr();
      KDN_CHECK_ASSERT(pReadOnlyPsnNodesForUpdate != NULL);
      pPsnNodesForUpdate = pReadOnlyPsnNodesForUpdate;
    } else if (iKind == 1) {
      const CATHashTabKDNHashTablePsnNodeForUpdateValue* pNewPsnNodesForUpdate =
          spIUpdatePdmMgr->GetNewPsnNodesForUpdatePtr();
      KDN_CHECK_ASSERT(pNewPsnNodesForUpdate != NULL);
      pPsnNodesForUpdate = pNewPsnNodesForUpdate;
    } else {
      const CATHashTabKDNHashTablePsnNodeForUpdateValue* pWriteablePsnNodesForUpdate =
          spIUpdatePdmMgr->GetWriteablePsnNodesForUpdatePtr();
      KDN_CHECK_ASSERT(pWriteablePsnNodesForUpdate != NULL);
      pPsnNodesForUpdate = pWriteablePsnNodesForUpdate;
    }
    // The nodes of each table in the order of their index.
    CATListValKDNPsnNodeForUpdate Sorted;
    KDN_CHECK_HR(KDNPsnNodeForUpdateInfo::GetSortedList(*pPsnNodesForUpdate, &Sorted),
                 "KDNPsnNodeForUpdateInfo::GetSortedList");
    for (int i = 1; i <= Sorted.Size(); i++) {
      const HRESULT hr = AppendNodeLines(Sorted[i], usState[iKind], usOperation[iKind], usBomText, usNonBomText,
                                         bUseDesignTables, spISynchronizePartManager, &AllPartNumbers);
      if (FAILED(hr)) return hr;
    }
  }
  // Part numbers the server cannot take block the update, unless the create
  // dialogs let the user name the parts during the update.
  if (KDNSchemaUtil::CheckCatiaPartNumbersBeforeUpdate() && !KDNPdmSessionUtil::ShowCreateDialogsDuringUpdate())
    return CheckForUnsupportedPartNumbers(AllPartNumbers);
  return S_OK;
}

HRESULT KDNUpdateParamsDialog::AppendNodeLines(const KDNPsnNodeForUpdate& Node, const CATUnicodeString& usState, const CATUnicodeString& usOperation,
                                               const CATUnicodeString& usBomText, const CATUnicodeString& usNonBomText,
                                               unsigned char bUseDesignTables,
                                               const KDNISynchronizePartManager_var& spISynchronizePartManager,
                                               CATListValCATUnicodeString* pAllPartNumbers) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::AppendNodeLines");
  // The columns 0 to 8 of the node's own line; the lines of its design
  // tables follow it from lists of their own.
  CATUnicodeString usFileName, usKdnDisplay, usPsnDisplay, usLockedBy, usPlmState, usBomType, usPartNumber;
  if (FAILED(GetAttributesForJoblist(Node, &usFileName, &usKdnDisplay, &usPsnDisplay, &usLockedBy, &usPlmState,
                                     &usBomType, &usPartNumber)))
    KDN_TRACE("GetAttributesForJoblist failed: the line shows what was read");
  CATError::CATCleanLastError();
  if (usBomType == "BOM")
    usBomType = usBomText;
  else if (usBomType == "Non-BOM")
    usBomType = usNonBomText;
  pAllPartNumbers->Append(usPartNumber);

  CATIProduct_var spIProduct;
  if (FAILED(Node.GetPsnNode(&spIProduct))) spIProduct = NULL_var;
  CATError::CATCleanLastError();
  CATUnicodeString usOwnOperation;
  {
    // The children of an auxiliary file count as auxiliary files while the
    // pending actions are asked for; the registry keeps its marks.
    std::vector<KDNAuxFileMarkGuard> Marks;
    unsigned char bAuxFile = FALSE;
    if (KDNPdmSessionUtil::AllowBomInNonBomStructure() && !!spIProduct &&
        SUCCEEDED(g_KDNLoadManager.GetPsnReferenceIsAuxFile(spIProduct, &bAuxFile, nullptr, FALSE)) && bAuxFile) {
      KDNIPsnNode_var spIPsnNode(spIProduct);
      KDN_CHECK_VAR(spIPsnNode);
      CATListValCATBaseUnknown_var Children;
      KDN_CHECK_HR(spIPsnNode->GetDirectReferenceChildNodes(&Children, KDN_BOM_TYPE_ALL, nullptr, FALSE,
                                                            KDN_CONTEXT_PROCESS_DEFAULT, FALSE),
                   "spIPsnNode->GetDirectReferenceChildNodes");
      Marks.reserve(static_cast<size_t>(Children.Size()));
      for (int i = 1; i <= Children.Size(); i++) {
        CATIProduct_var spIProductOnChild(Children[i]);
        KDN_CHECK_VAR(spIProductOnChild);
        Marks.emplace_back(spIProductOnChild);
        KDN_CHECK_HR(Marks.back().Set(TRUE), "g_KDNLoadManager.SetPsnReferenceIsAuxFile");
      }
    }
    CATError::CATCleanLastError();
    CATUnicodeString usOperationInfo;
    if (FAILED(GetOperationInfoForPartNumber(&usOperationInfo, spISynchronizePartManager, usPartNumber))) {
      // The line shows what was made before the failure.
      KDN_TRACE("no operation information for part number '", usPartNumber, "'");
    }
    CATError::CATCleanLastError();
    usOwnOperation = usOperationInfo;
  }
  // The node's own line is entry 1 of the nine lists; each changed or new
  // design table of the node appends one entry to every list.
  CATListValCATUnicodeString FileNames, KdnDisplays, PsnDisplays, LockedBys, PlmStates, BomTypes, PartNumbers,
      Operations, SessionStates;
  FileNames.Append(usFileName);
  KdnDisplays.Append(usKdnDisplay);
  PsnDisplays.Append(usPsnDisplay);
  LockedBys.Append(usLockedBy);
  PlmStates.Append(usPlmState);
  BomTypes.Append(usBomType);
  PartNumbers.Append(usPartNumber);
  SessionStates.Append(usState);
  Operations.Append(usOwnOperation);
  if (bUseDesignTables) {
    const HRESULT hr = GetDesignTableAttributesForJoblist(Node, &FileNames, &KdnDisplays, &PsnDisplays, &LockedBys,
                                                          &PlmStates, &BomTypes, &PartNumbers, &Operations,
                                                          &SessionStates);
    if (FAILED(hr)) return hr;
  }
  CATUnicodeString usDocPartNumber;
  KDN_CHECK_HR(Node.GetCatDocPartNumber(&usDocPartNumber), "PsnNodeForUpdate.GetCatDocPartNumber");

  const auto AddLine = [&](const CATUnicodeString& usLineFileName, const CATUnicodeString& usLinePartNumber,
                           const CATUnicodeString& usLineKdnDisplay, const CATUnicodeString& usLinePsnDisplay,
                           const CATUnicodeString& usLineLockedBy, const CATUnicodeString& usLinePlmState,
                           const CATUnicodeString& usLineBomType, const CATUnicodeString& usLineSessionState,
                           const CATUnicodeString& usLineOperation) {
    // The line's number is known from the node list: no search of the list.
    const int iRow = m_NodesInJobMultiList.Size();
    char Number[16];
    std::snprintf(Number, sizeof Number, "%d", iRow + 1);
    m_pJobMultiList->SetColumnItem(0, usLineFileName, -1, CATDlgDataAdd);
    m_pJobMultiList->SetColumnItem(1, usLinePartNumber, iRow, CATDlgDataAdd);
    m_pJobMultiList->SetColumnItem(2, usLineKdnDisplay, iRow, CATDlgDataAdd);
    m_pJobMultiList->SetColumnItem(3, usLinePsnDisplay, iRow, CATDlgDataAdd);
    m_pJobMultiList->SetColumnItem(4, usLineLockedBy, iRow, CATDlgDataAdd);
    m_pJobMultiList->SetColumnItem(5, usLinePlmState, iRow, CATDlgDataAdd);
    m_pJobMultiList->SetColumnItem(6, usLineBomType, iRow, CATDlgDataAdd);
    m_pJobMultiList->SetColumnItem(7, usLineSessionState, iRow, CATDlgDataAdd);
    m_pJobMultiList->SetColumnItem(8, usLinePartNumber == usDocPartNumber ? usOperation + " " + usLineOperation
                                                                          : usLineOperation,
                                   iRow, CATDlgDataAdd);
    // Every line starts without result and without trace line.
    m_pJobMultiList->SetColumnItem(9, "", iRow, CATDlgDataAdd);
    m_pJobMultiList->SetColumnItem(10, "-1", iRow, CATDlgDataAdd);
    m_pJobMultiList->SetColumnItem(11, Number, iRow, CATDlgDataAdd);
    m_NodesInJobMultiList.Append(Node);
  };
  for (int i = 1; i <= FileNames.Size(); i++)
    AddLine(FileNames[i], PartNumbers[i], KdnDisplays[i], PsnDisplays[i], LockedBys[i], PlmStates[i], BomTypes[i],
            SessionStates[i], Operations[i]);
  return S_OK;
}

HRESULT KDNUpdateParamsDialog::GetAttributesForJoblist(const KDNPsnNodeForUpdate& Node, CATUnicodeString* pusFileName,
                                                       CATUnicodeString* pusKdnDisplay, CATUnicodeString* pusPsnDisplay,
                                                       CATUnicodeString* pusLockedBy, CATUnicodeString* pusPlmState,
                                                       CATUnicodeString* pusBomType,
                                                       CATUnicodeString* pusPartNumber) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::GetAttributesForJoblist");
  KDN_CHECK_ASSERT(pusFileName != NULL);
  KDN_CHECK_ASSERT(pusKdnDisplay != NULL);
  KDN_CHECK_ASSERT(pusPsnDisplay != NULL);
  KDN_CHECK_ASSERT(pusLockedBy != NULL);
  KDN_CHECK_ASSERT(pusPlmState != NULL);
  KDN_CHECK_ASSERT(pusBomType != NULL);
  KDN_CHECK_ASSERT(pusPartNumber != NULL);
  (void)Node.GetDocumentFileInformation(nullptr, pusFileName);
  CATUnicodeString usPartNumber;
  if (SUCCEEDED(Node.GetCatDocPartNumber(&usPartNumber)))
    *pusPartNumber = usPartNumber;
  else
    KDN_TRACE("no part number of the document");
  CATError::CATCleanLastError();

  // Without a product only the PDM values are read; with one they follow
  // its BOM kind, and a BOM query that fails leaves them unread.
  CATIProduct_var spIProduct;
  if (FAILED(Node.GetPsnNode(&spIProduct)) || !spIProduct) {
    CATError::CATCleanLastError();
    UpdJobPdmValues(Node, pusKdnDisplay, pusLockedBy, pusPlmState);
    return S_OK;
  }
  KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  KDNBomType BomType = KDN_BOM_TYPE_INVALID;
  KDN_CHECK_HR(spIPsnNode->GetPdmBomInfo(&BomType, TRUE, KDN_CONTEXT_PROCESS_DEFAULT), "spIPsnNode->GetPdmBomInfo");
  *pusBomType = BomType == KDN_BOM_TYPE_BOM ? "BOM" : "Non-BOM";
  UpdJobPdmValues(Node, pusKdnDisplay, pusLockedBy, pusPlmState);
  CATIProduct_var spIProductOnReference = spIProduct->GetReferenceProduct();
  CATINavigateObject_var spINavigateObject(spIProductOnReference);
  if (!!spINavigateObject) {
    std::unique_ptr<CATListValCATUnicodeString> pIdentificators(spINavigateObject->GetIdentificators());
    if (pIdentificators) {
      CATUnicodeString usPsnDisplay;
      for (int i = 1; i <= pIdentificators->Size(); i++) usPsnDisplay += (*pIdentificators)[i] + " ";
      *pusPsnDisplay = usPsnDisplay;
    }
  }
  return S_OK;
}

HRESULT KDNUpdateParamsDialog::CheckForUnsupportedPartNumbers(CATListValCATUnicodeString PartNumbers) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::CheckForUnsupportedPartNumbers");
  CATListValCATUnicodeString Unsupported;
  KDN_CHECK_HR(KDNStringUtil::CheckForEligiblePartNumbers(PartNumbers, &Unsupported),
               "KDNStringUtil::CheckForEligiblePartNumbers");
  if (Unsupported.Size() == 0) return S_OK;
  // The update cannot start from this dialog; the numbers are listed first,
  // so that a failed highlight never hides the cause.
  m_bUpdateBlocked = TRUE;
  DisableUpdateButton();
  for (int i = 1; i <= Unsupported.Size(); i++)
    KDN_CHECK_HR(KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::PartNumberNotSupported(Unsupported[i]), TRUE),
                 "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  // The run's post-update check leaves the highlight of the products below
  // in place: it shows the user where to correct the number.
  KDN_CHECK_VAR(m_spIUpdatePdmMgr);
  m_spIUpdatePdmMgr->SetKeepHighlightAfterUpdate();
  if (FAILED(HighlightPartNumber(Unsupported[1]))) KDN_TRACE("the products of '", Unsupported[1], "' not highlighted");
  CATError::CATCleanLastError();
  return S_OK;
}

HRESULT KDNUpdateParamsDialog::HighlightPartNumber(const CATUnicodeString& usPartNumber) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::HighlightPartNumber");
  CATFrmWindow* pFrmWindow = nullptr;
  KDN_CHECK_HR(KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow), "KDNDocUtil::GetCurrentFrmWindowPtr");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  CATDocument* pDocument = pFrmEditor->GetDocument();
  KDN_CHECK_ASSERT(pDocument != NULL);
  // A document without a root product has nothing to highlight; the graph
  // is centred all the same.
  CATIProduct_var spIProductOnRoot;
  if (FAILED(KDNDocUtil::GetDocumentRootProduct(*pDocument, &spIProductOnRoot)) || !spIProductOnRoot) {
    CATError::CATCleanLastError();
  } else {
    KDNIPsnNode_var spIPsnNodeOnRoot(spIProductOnRoot);
    KDN_CHECK_VAR(spIPsnNodeOnRoot);
    CATListValCATBaseUnknown_var Nodes;
    KDN_CHECK_HR(spIPsnNodeOnRoot->GetAllChildren(&Nodes, FALSE, FALSE, KDN_BOM_TYPE_ALL, FALSE, FALSE, FALSE),
                 "spIPsnNodeOnRoot->GetAllChildren");
    Nodes.Append(spIProductOnRoot);
    // Every product of the number is shown: the highlight of the window is
    // replaced by the first one and the others are added to it.
    CATBoolean bEmptyHSO = TRUE;
    for (int i = 1; i <= Nodes.Size(); i++) {
      CATIProduct_var spIProduct(Nodes[i]);
      if (!spIProduct || spIProduct->GetPartNumber() != usPartNumber) continue;
      KDNIPsnNode_var spIPsnNode(spIProduct);
      KDN_CHECK_VAR(spIPsnNode);
      KDN_CHECK_HR(spIPsnNode->Highlight(bEmptyHSO), "spIPsnNode->Highlight");
      bEmptyHSO = FALSE;
    }
  }
  KDN_CHECK_HR_TRACE(KDNVisUtil::CenterGraphOnHighlightedNode(pFrmWindow), "KDNVisUtil::CenterGraphOnHighlightedNode");
  CATError::CATCleanLastError();
  return S_OK;
}
