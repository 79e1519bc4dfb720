// Finalising a succeeded transaction: the result carried into CATIA and the
// load registry.

#include "CATBaseUnknown.h"
#include "CATError.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIModelEvents.h"
#include "CATIMovable.h"
#include "CATIRedrawEvent.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMathTransformation.h"
#include "CATModify.h"
#include "KDNCatiaFileClass.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNDesignTableUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNRefCatiaFileNodeForSync.h"
#include "KDNSyncPostProcFiles.h"
#include "KDNSyncSubPartsMgr.h"
#include "KDNSynchronizePartState.h"
#include "KDNTraceUtil.h"
#include "KDNVisUtil.h"

namespace {

// Succeeds when the part holds its CATIA part number; otherwise the
// information list names the part and the entry it lacks, and the call fails
// (the failure goes on to the update, which reads that list).
HRESULT PartNumberOfPart(const KDNIPdmNode_var& spIPdmNodeOnPart) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::FinalizeTransaction");
  KDN_CHECK_VAR(spIPdmNodeOnPart);
  CATUnicodeString usPartNumber;
  const HRESULT hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnPart, &usPartNumber, FALSE, FALSE);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && usPartNumber.GetLengthInChar() > 0) KDN_RETURN_OK;
  CATUnicodeString usPart;
  const KDNIPdmObjNode_var spIPdmObjNodeOnPart(spIPdmNodeOnPart);
  if (!!spIPdmObjNodeOnPart) {
    const HRESULT hrName = spIPdmObjNodeOnPart->GetNodeDescriptionString(&usPart);
    KDNErrorUtil::ForgetError(hrName);
    if (FAILED(hrName)) usPart = "";
  }
  if (usPart.GetLengthInChar() == 0) usPart = spIPdmNodeOnPart->GetPdmKey();
  const HRESULT hrTold = KDNGlobVarsUtil::AddMessageToInfoListDialog(
      KDNMessageUtil::PartWithoutCatiaPartNumber(usPart, KDNPdmSessionUtil::GetCatiaPartNumberAttr()), TRUE);
  KDN_CHECK_HR_TRACE(hrTold, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  KDNErrorUtil::ForgetError(hrTold);
  KDN_RETURN_FAIL;
}

// The drawing among the documents that could not be saved, under the name
// PDM gave it (its own name when PDM gives none). Nothing here fails the
// caller: a session without its information list only traces it.
void ListDrawingNotSaved(const KDNIPdmNode_var& spIPdmNodeOnFile, CATDocument* pDrwDoc) {
  CATUnicodeString usName;
  HRESULT hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnFile, &usName, FALSE);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || usName.GetLengthInChar() == 0) {
    hr = KDNFileUtil::GetFileName(pDrwDoc, &usName);
    KDNErrorUtil::ForgetError(hr);
  }
  KDNIGlobal_var spIGlobal;
  hr = KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || !spIGlobal) return;
  hr = spIGlobal->AddDocumentCouldNotBeSavedInfo(usName);
  KDN_CHECK_HR_TRACE(hr, "spIGlobal->AddDocumentCouldNotBeSavedInfo");
  KDNErrorUtil::ForgetError(hr);
}

// The product of the state's product node whose file record holds the PDM
// file usFileKey (null when none does).
CATIProduct_var KDNFinalizeProductOfFile(KDNMainPsnNodeForSync& MainPsnNodeForSync,
                                         const CATListPtrKDNCatiaNodeForSync& AuxPsnNodesForSync,
                                         const CATUnicodeString& usFileKey) {
  KDNPdmNodeForSync* pFileRecord = NULL;
  CATUnicodeString usKey;
  MainPsnNodeForSync.GetPdmNodesForSync(NULL, &pFileRecord);
  if (pFileRecord && pFileRecord->PdmNodeExists() && SUCCEEDED(pFileRecord->GetPdmNodeKey(&usKey)) &&
      usKey == usFileKey && !!MainPsnNodeForSync.GetPsnNode()) {
    return MainPsnNodeForSync.GetPsnNode();
  }
  for (int IdxAux = 1; IdxAux <= AuxPsnNodesForSync.Size(); IdxAux++) {
    KDNCatiaNodeForSync* pAuxNode = AuxPsnNodesForSync[IdxAux];
    if (!pAuxNode || !pAuxNode->GetPsnNode()) continue;
    pFileRecord = NULL;
    pAuxNode->GetPdmNodesForSync(NULL, &pFileRecord, NULL);
    if (pFileRecord && pFileRecord->PdmNodeExists() && SUCCEEDED(pFileRecord->GetPdmNodeKey(&usKey)) &&
        usKey == usFileKey) {
      return pAuxNode->GetPsnNode();
    }
  }
  return CATIProduct_var();
}

// Puts a new instance of the main product into the context product in place
// of the one found there, with the old instance's name and position.
HRESULT KDNFinalizeReplaceInContext(const CATIProduct_var& spIProductOnMain, const CATIProduct_var& spIProductOnContext,
                                    unsigned char* pbReplaced) {
  *pbReplaced = FALSE;
  const CATIProduct_var spIProductOnOldInstance = spIProductOnMain->FindInstance(spIProductOnContext);
  if (!spIProductOnOldInstance) return S_OK;
  CATUnicodeString usInstanceName;
  const HRESULT hrName = spIProductOnOldInstance->GetPrdInstanceName(usInstanceName);
  if (FAILED(hrName)) KDNErrorUtil::ForgetError(hrName);
  CATMathTransformation Position;
  const CATIMovable_var spIMovableOnOld(spIProductOnOldInstance);
  if (!!spIMovableOnOld) Position = spIMovableOnOld->GetPosition(NULL_var, FALSE);
  const CATIProduct_var spIProductOnNewInstance = spIProductOnContext->AddProduct(spIProductOnMain);
  if (!spIProductOnNewInstance) return S_OK;
  const HRESULT hrRemove = spIProductOnContext->RemoveProduct(spIProductOnOldInstance);
  if (FAILED(hrRemove)) {
    // The context keeps its one instance of the part.
    spIProductOnContext->RemoveProduct(spIProductOnNewInstance);
    KDN_CHECK_HR(hrRemove, "spIProductOnContext->RemoveProduct");
  }
  if (SUCCEEDED(hrName) && usInstanceName.GetLengthInChar() > 0) {
    KDN_CHECK_HR(spIProductOnNewInstance->SetPrdInstanceName(usInstanceName),
                 "spIProductOnNewInstance->SetPrdInstanceName");
  }
  const CATIMovable_var spIMovableOnNew(spIProductOnNewInstance);
  if (!!spIMovableOnOld && !!spIMovableOnNew) {
    KDN_CHECK_HR(spIMovableOnNew->SetPosition(Position, NULL_var), "spIMovableOnNew->SetPosition");
  }
  *pbReplaced = TRUE;
  return S_OK;
}


}  // namespace

HRESULT KDNSynchronizePartState::FinalizeTransaction() {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::FinalizeTransaction");
  // 1. Only a succeeded transaction, and only once for its reply.
  KDN_CHECK_ASSERT(m_TransactionStatus == KDN_TRANSACTION_STATUS_SUCCEEDED);
  KDN_CHECK_ASSERT(!m_bTransactionFinalized);
  m_bTransactionFinalized = TRUE;
  // What the finalisation renames and registers is classified anew by a
  // later check.
  ForgetDesignTableChanges();
  const CATUnicodeString usPostProcFileId = m_usPostProcFileId;
  const CATUnicodeString usPostProcFileName = m_usPostProcFileName;

  // 2. The main node and its records.
  KDNPdmNodeForSync* pCorrespondingPartPdmNodeForSync = NULL;
  KDNPdmNodeForSync* pCorrespondingMainFilePdmNodeForSync = NULL;
  KDN_CHECK_HR(
      m_MainPsnNodeForSync.GetPdmNodesForSync(&pCorrespondingPartPdmNodeForSync, &pCorrespondingMainFilePdmNodeForSync),
      "m_MainPsnNodeForSync.GetPdmNodesForSync");
  KDN_CHECK_ASSERT(pCorrespondingPartPdmNodeForSync != NULL);
  KDN_CHECK_ASSERT(pCorrespondingMainFilePdmNodeForSync != NULL);
  CATIProduct_var spIProductOnMain = m_MainPsnNodeForSync.GetPsnNode();
  unsigned char bUseBomPartStructure = m_bUseBomPartStructure;

  // 3. The BOM type of the main product; without it the finalisation cannot
  // tell which registrations apply, so it stops before any of them.
  if (!!spIProductOnMain) {
    const KDNIPsnNode_var spIPsnNodeOnMainProd(spIProductOnMain);
    KDN_CHECK_VAR(spIPsnNodeOnMainProd);
    KDNBomType BomType = KDN_BOM_TYPE_INVALID;
    KDN_CHECK_HR(spIPsnNodeOnMainProd->GetPdmBomInfo(&BomType, TRUE, KDN_CONTEXT_PROCESS_DEFAULT),
                 "spIPsnNodeOnMainProd->GetPdmBomInfo");
    if (BomType == KDN_BOM_TYPE_NONBOM) bUseBomPartStructure = FALSE;
  }

  // 4. The part node.
  const KDNPdmStatus PartPdmStatus = pCorrespondingPartPdmNodeForSync->GetPdmStatus();
  CATBoolean bIsPartNode = FALSE;
  KDNIPdmNode_var spIPdmNodeOnPartNode1;
  if (pCorrespondingPartPdmNodeForSync->PdmNodeExists()) {
    const HRESULT hrPart = pCorrespondingPartPdmNodeForSync->GetPdmNode(&spIPdmNodeOnPartNode1);
    if (FAILED(hrPart)) {
      KDNErrorUtil::ForgetError(hrPart);
      spIPdmNodeOnPartNode1 = NULL_var;
    }
  }
  if (!!spIPdmNodeOnPartNode1) {
    const KDNIPdmObjNode_var spIPdmObjNodeOnPart(spIPdmNodeOnPartNode1);
    if (!!spIPdmObjNodeOnPart) {
      KDN_CHECK_HR(KDNPdmGraphUtil::IsPartNode(spIPdmObjNodeOnPart, &bIsPartNode), "KDNPdmGraphUtil::IsPartNode");
    }
  }

  // 5. The part.
  if (bIsPartNode) {
    CATUnicodeString usPartClassName;
    KDN_CHECK_HR_TRACE(spIPdmNodeOnPartNode1->GetClassName(&usPartClassName), "spIPdmNodeOnPartNode1->GetClassName");
    KDN_TRACE("spIPdmNodeOnPartNode1:'", KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNodeOnPartNode1)),
              "', usPartClassName:'", usPartClassName, "', PartPdmStatus:'", static_cast<int>(PartPdmStatus), "'");
    const HRESULT hrAdded = g_KDNLoadManager.AddPartPdmItem(spIPdmNodeOnPartNode1);
    // A part PDM holds without its CATIA part number cannot be registered:
    // the user reads which part lacks it.
    if (FAILED(hrAdded)) KDN_CHECK_HR(PartNumberOfPart(spIPdmNodeOnPartNode1), "PartNumberOfPart");
    KDN_CHECK_HR(hrAdded, "g_KDNLoadManager.AddPartPdmItem");
    if (!!spIProductOnMain) {
      unsigned char bSetPdmProps = TRUE;
      if (KDNPdmSessionUtil::FlexibleItemInfoIsSwitchedOn()) {
        KDN_CHECK_HR_TRACE(CheckWhetherToSetPdmProperties(&bSetPdmProps), "CheckWhetherToSetPdmProperties");
        KDN_TRACE("bSetPdmProps:", static_cast<int>(bSetPdmProps));
      }
      if (bSetPdmProps) {
        KDN_CHECK_HR(KDNPsnTreeUtil::SetPdmPropertiesToPsnNode(spIPdmNodeOnPartNode1, &spIProductOnMain),
                     "KDNPsnTreeUtil::SetPdmPropertiesToPsnNode");
      }
      if (bUseBomPartStructure) {
        KDN_CHECK_HR(KDNPsnTreeUtil::SetCurrentNonBomRefChildPartNumbers(spIProductOnMain, KDN_CONTEXT_PROCESS_DEFAULT),
                     "KDNPsnTreeUtil::SetCurrentNonBomRefChildPartNumbers");
      }
    }
  }

  // 6. The main file, when the transaction created it.
  if (pCorrespondingMainFilePdmNodeForSync->GetPdmStatus() == KDN_PDM_STATUS_NEW_IN_TRANSACTION) {
    KDNIPdmNode_var spIPdmNodeOnMainFile;
    KDN_CHECK_HR(pCorrespondingMainFilePdmNodeForSync->GetPdmNode(&spIPdmNodeOnMainFile),
                 "pCorrespondingMainFilePdmNodeForSync->GetPdmNode");
    if (!!spIProductOnMain) {
      KDN_CHECK_HR(KDNPsnTreeUtil::SetPdmPropertiesToPsnNode(spIPdmNodeOnMainFile, &spIProductOnMain),
                   "KDNPsnTreeUtil::SetPdmPropertiesToPsnNode");
    }
    CATUnicodeString usCatiaPartNumber;
    if (bUseBomPartStructure) {
      KDNIPdmNode_var spIPdmNodeOnPart;
      KDN_CHECK_HR(pCorrespondingPartPdmNodeForSync->GetPdmNode(&spIPdmNodeOnPart),
                   "pCorrespondingPartPdmNodeForSync->GetPdmNode");
      KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnPart, &usCatiaPartNumber, FALSE, TRUE),
                   "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    } else if (!!spIPdmNodeOnMainFile) {
      KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnMainFile, &usCatiaPartNumber, FALSE, TRUE),
                   "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    }
    const CATUnicodeString usMainFileClass = pCorrespondingMainFilePdmNodeForSync->GetPdmClassString();
    unsigned char bIsDocumentClass = FALSE;
    const KDNCatiaFileClass DocumentClasses[] = {KDN_CATIAFILECLASS_CATDRAWING, KDN_CATIAFILECLASS_CATALOG,
                                                 KDN_CATIAFILECLASS_CATPROCESS};
    for (const KDNCatiaFileClass DocumentClass : DocumentClasses) {
      unsigned char bIsClass = FALSE;
      KDN_CHECK_HR(KDNPdmSessionUtil::IsCatiaFileClass(DocumentClass, usMainFileClass, &bIsClass),
                   "KDNPdmSessionUtil::IsCatiaFileClass");
      if (bIsClass) bIsDocumentClass = TRUE;
    }
    if (!bIsDocumentClass) {
      KDN_TRACE(
          "KDNSynchronizePartState::FinalizeTransaction -> the main file "
          "is a PSN node");
      KDN_CHECK_HR(g_KDNLoadManager.AddCatiaFilePdmItem(spIPdmNodeOnMainFile, &spIProductOnMain, usCatiaPartNumber,
                                                        NULL_var, NULL),
                   "g_KDNLoadManager.AddCatiaFilePdmItem");
    } else {
      KDN_TRACE(
          "KDNSynchronizePartState::FinalizeTransaction -> the main file "
          "is a CATDrawing");
      if (!!spIPdmNodeOnMainFile) {
        KDN_TRACE("KDNSynchronizePartState::FinalizeTransaction -> ",
                  "try to get the CATDrawing document pointer from '",
                  KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNodeOnMainFile)), "'");
        CATDocument* pDrwDoc = NULL;
        const HRESULT hrDoc = m_MainPsnNodeForSync.GetDocumentPtr(&pDrwDoc);
        KDN_CHECK_HR_TRACE(hrDoc, "KDNDocUtil::GetDocumentPtr");
        if (SUCCEEDED(hrDoc) && pDrwDoc) {
          KDN_TRACE("processing main node CATDrawing");
          const HRESULT hrRename = KDNFileUtil::RenameDrwDocInSessionIfNecessary(spIPdmNodeOnMainFile, pDrwDoc);
          if (FAILED(hrRename)) {
            // The user reads which document was not saved under the name PDM
            // gave it; the transaction's failure stays the rename's.
            CATError* pRenameError = CATError::CATGetLastError(hrRename);
            ListDrawingNotSaved(spIPdmNodeOnMainFile, pDrwDoc);
            KDN_TRACE("KDNFileUtil::RenameDrwDocInSessionIfNecessary failed");
            if (pRenameError) return CATError::GetReturn(2, pRenameError, nullptr, __FILE__, __LINE__);
            return hrRename;
          }
        }
      }
      KDN_CHECK_HR(g_KDNLoadManager.AddCatiaFilePdmItem(spIPdmNodeOnMainFile, NULL, CATUnicodeString(), NULL_var, NULL),
                   "g_KDNLoadManager.AddCatiaFilePdmItem");
    }
  }

  // 7. and 8. The auxiliary product nodes, and in BOM mode the drawings.
  KDN_CHECK_HR(ProcessAuxNodesAtFinalizeTransaction(&m_AuxPsnNodesForSync, NULL_var),
               "ProcessAuxNodesAtFinalizeTransaction");
  if (bUseBomPartStructure) {
    KDNIPdmNode_var spIPdmNodeOnPart;
    KDN_CHECK_HR(pCorrespondingPartPdmNodeForSync->GetPdmNode(&spIPdmNodeOnPart),
                 "pCorrespondingPartPdmNodeForSync->GetPdmNode");
    KDN_CHECK_HR(ProcessAuxNodesAtFinalizeTransaction(&m_AuxDrwNodesForSync, spIPdmNodeOnPart),
                 "ProcessAuxNodesAtFinalizeTransaction");
  }

  // 9. The referenced files: design tables renamed as PDM names them, in the
  // document of the product node of that file, then their PDM objects
  // registered.
  for (int IdxRef = 1; IdxRef <= m_RefCatiaFileNodesForSync.Size(); IdxRef++) {
    const KDNRefCatiaFileNodeForSync& RefNode = m_RefCatiaFileNodesForSync[IdxRef];
    if (KDNDebugUtil::IsTraceOn()) {
      CATUnicodeString usIdx;
      usIdx.BuildFromNum(IdxRef);
      KDN_TRACE(
          "KDNSynchronizePartState::FinalizeTransaction -> "
          "m_RefCatiaFileNodesForSync[",
          usIdx, "]:");
      RefNode.Print(CATUnicodeString());
    }
    KDNIPdmNode_var spIPdmNodeOnRefFile;
    KDN_CHECK_HR(RefNode.GetPdmNode(&spIPdmNodeOnRefFile), "m_RefCatiaFileNodesForSync[IdxRef].GetPdmNode");
    if (!!m_spIProductOnMainPsnNode && !!spIPdmNodeOnRefFile) {
      const CATIProduct_var spIProductOfFile =
          KDNFinalizeProductOfFile(m_MainPsnNodeForSync, m_AuxPsnNodesForSync, spIPdmNodeOnRefFile->GetPdmKey());
      if (!spIProductOfFile) {
        KDN_TRACE("no product node of the file ", spIPdmNodeOnRefFile->GetPdmKey(), ": no design table renamed");
      } else {
        KDNRefCatiaFileNodeForSync RefCatiaFileNodeForSync(RefNode);
        KDN_CHECK_HR(RefCatiaFileNodeForSync.RenameDesignTablesFromPdm(spIProductOfFile),
                     "RefCatiaFileNodeForSync.RenameDesignTablesFromPdm");
      }
    }
    KDN_CHECK_HR(KDNDesignTableUtil::AddRelatedDesTabPdmObjsToLoadMgr(spIPdmNodeOnRefFile),
                 "KDNDesignTableUtil::AddRelatedDesTabPdmObjsToLoadMgr");
  }

  // 10. The sub-parts.
  if (bUseBomPartStructure && !!m_spIProductOnMainPsnNode) {
    KDNSyncSubPartsMgr SyncSubPartsMgr;
    KDN_CHECK_HR(SyncSubPartsMgr.SynchronizeSubParts(m_spIProductOnMainPsnNode), "SyncSubPartsMgr.SynchronizeSubParts");
  }

  // 11. The child-instance information of the main product.
  if (!!spIProductOnMain) {
    const KDNIPsnNode_var spIPsnNodeOnMainPsnNode(spIProductOnMain);
    KDN_CHECK_VAR(spIPsnNodeOnMainPsnNode);
    KDN_CHECK_HR(spIPsnNodeOnMainPsnNode->SaveCurrentChildInstanceInfoStrings(bUseBomPartStructure, FALSE, FALSE,
                                                                              KDN_CONTEXT_PROCESS_DEFAULT, NULL),
                 "spIPsnNodeOnMainPsnNode->SaveCurrentChildInstanceInfoStrings");
  }

  // 12. The 2D CATProduct flag of the main product (read; nothing depends on
  // it here).
  if (KDNPdmSessionUtil::Use2DCatProduct() && !!spIProductOnMain) {
    unsigned char bIs2DCatProduct = FALSE;
    KDN_CHECK_HR(g_KDNLoadManager.GetIs2DCatProduct(spIProductOnMain, &bIs2DCatProduct),
                 "g_KDNLoadManager.GetIs2DCatProduct");
    KDN_TRACE("bIs2DCatProduct:", static_cast<int>(bIs2DCatProduct));
  }

  // 13. Creation in the context of another product.
  if (!!m_spIProductCreateInContext && !!spIProductOnMain) {
    unsigned char bReplaced = FALSE;
    KDN_CHECK_HR(KDNFinalizeReplaceInContext(spIProductOnMain, m_spIProductCreateInContext, &bReplaced),
                 "KDNFinalizeReplaceInContext");
    if (bReplaced) {
      KDN_CHECK_HR(KDNVisUtil::RefreshWindowsShowingPartNumber(m_spIProductCreateInContext),
                   "KDNVisUtil::RefreshWindowsShowingPartNumber");
    }
  }

  // The main file whose child relations the server's post-processing moves
  // to current, as the last check before this transaction found it.
  KDNSyncPostProcFiles::Record(m_spIPdmUpdCtx, usPostProcFileId, usPostProcFileName);
  KDN_RETURN_OK;
}

HRESULT KDNSynchronizePartState::ProcessAuxNodesAtFinalizeTransaction(
    CATListPtrKDNCatiaNodeForSync* pAuxCatiaNodesForSync, const KDNIPdmNode_var& spIPdmNodeOnRelatedPart) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::ProcessAuxNodesAtFinalizeTransaction");
  KDN_CHECK_ASSERT(pAuxCatiaNodesForSync != NULL);
  for (int IdxAux = 1; IdxAux <= pAuxCatiaNodesForSync->Size(); IdxAux++) {
    KDNCatiaNodeForSync* pAuxNode = (*pAuxCatiaNodesForSync)[IdxAux];
    KDN_CHECK_ASSERT(pAuxNode != NULL);
    KDNPdmNodeForSync* pCorrespondingAuxFilePdmNodeForSync = NULL;
    KDNPdmNodeForSync* pCorrespondingAuxStructRelPdmNodeForSync = NULL;
    KDN_CHECK_HR(pAuxNode->GetPdmNodesForSync(NULL, &pCorrespondingAuxFilePdmNodeForSync,
                                              &pCorrespondingAuxStructRelPdmNodeForSync),
                 "(*pAuxCatiaNodesForSync)[IdxAux].GetPdmNodesForSync");
    KDN_CHECK_ASSERT(pCorrespondingAuxFilePdmNodeForSync != NULL);
    KDN_CHECK_ASSERT(pCorrespondingAuxStructRelPdmNodeForSync != NULL);
    CATIProduct_var spIProductOnAux = pAuxNode->GetPsnNode();
    const unsigned char bFileIsNew =
        pCorrespondingAuxFilePdmNodeForSync->GetPdmStatus() == KDN_PDM_STATUS_NEW_IN_TRANSACTION;

    if (!spIProductOnAux) {
      if (bFileIsNew) {
        KDNIPdmNode_var spIPdmNodeOnAuxFile;
        KDN_CHECK_HR(pCorrespondingAuxFilePdmNodeForSync->GetPdmNode(&spIPdmNodeOnAuxFile),
                     "pCorrespondingAuxFilePdmNodeForSync->GetPdmNode");
        KDN_CHECK_HR(g_KDNLoadManager.AddCatiaFilePdmItem(spIPdmNodeOnAuxFile, NULL, CATUnicodeString(),
                                                          spIPdmNodeOnRelatedPart, NULL),
                     "g_KDNLoadManager.AddCatiaFilePdmItem");
      }
      continue;
    }

    if (bFileIsNew) {
      KDNIPdmNode_var spIPdmNodeOnAuxFile;
      KDN_CHECK_HR(pCorrespondingAuxFilePdmNodeForSync->GetPdmNode(&spIPdmNodeOnAuxFile),
                   "pCorrespondingAuxFilePdmNodeForSync->GetPdmNode");
      KDN_CHECK_HR(KDNPsnTreeUtil::SetPdmPropertiesToPsnNode(spIPdmNodeOnAuxFile, &spIProductOnAux),
                   "KDNPsnTreeUtil::SetPdmPropertiesToPsnNode");
      CATUnicodeString usCatiaPartNumber;
      KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnAuxFile, &usCatiaPartNumber, FALSE, TRUE),
                   "KDNInfoUtil::GetCatiaPartNumberFromPdm");
      KDN_CHECK_HR(g_KDNLoadManager.AddCatiaFilePdmItem(spIPdmNodeOnAuxFile, &spIProductOnAux, usCatiaPartNumber,
                                                        NULL_var, NULL),
                   "g_KDNLoadManager.AddCatiaFilePdmItem");
    }

    const KDNIPsnNode_var spIPsnNodeOnAuxPsnNode(spIProductOnAux);
    KDN_CHECK_VAR(spIPsnNodeOnAuxPsnNode);
    KDNBomType AuxBomType = KDN_BOM_TYPE_INVALID;
    KDN_CHECK_HR(spIPsnNodeOnAuxPsnNode->GetPdmBomInfo(&AuxBomType, TRUE, KDN_CONTEXT_PROCESS_DEFAULT),
                 "spIPsnNodeOnAuxPsnNode->GetPdmBomInfo");
    const unsigned char bRegisterRelation = !m_bUseBomPartStructure || AuxBomType == KDN_BOM_TYPE_NONBOM;
    if (bRegisterRelation &&
        pCorrespondingAuxStructRelPdmNodeForSync->GetPdmStatus() == KDN_PDM_STATUS_NEW_IN_TRANSACTION) {
      KDNIPdmNode_var spIPdmNodeOnStructRel;
      KDN_CHECK_HR(pCorrespondingAuxStructRelPdmNodeForSync->GetPdmNode(&spIPdmNodeOnStructRel),
                   "pCorrespondingAuxStructRelPdmNodeForSync->GetPdmNode");
      const KDNIPdmRelNode_var spIPdmRelNodeOnStructRel(spIPdmNodeOnStructRel);
      KDN_CHECK_VAR(spIPdmRelNodeOnStructRel);
      KDN_CHECK_HR(g_KDNLoadManager.AddStructurePdmRelation(spIPdmRelNodeOnStructRel, spIProductOnAux),
                   "g_KDNLoadManager.AddStructurePdmRelation");
    }
  }
  KDN_RETURN_OK;
}
