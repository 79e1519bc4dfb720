// The checks of the structure before a synchronisation run, and the PDM
// actions the run needs.

#include <string>
#include <unordered_map>

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATListValKDNAuxPsnNodeInfo.h"
#include "KDNDebugUtil.h"
#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNInfoListDialog.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSynchronizePartState.h"

namespace {

// The auxiliary product-node records of a check in order of first
// appearance, found again by part number through an index beside the list.
// A record without part number cannot be compared: finding anything after
// it, or it before the match, raises the assertion error as a walk over the
// list would.
class KDNSyncPartMgrAuxPsnNodeInfoIndex {
 public:
  CATListValKDNAuxPsnNodeInfo& List() { return m_AuxPsnNodeInfos; }

  // Adds the part number to the record equal to AuxPsnNodeInfo, or appends
  // AuxPsnNodeInfo with it as its first BOM parent.
  void AddBomParent(KDNAuxPsnNodeInfo& AuxPsnNodeInfo, const CATUnicodeString& usBomParentPartNumber) {
    const CATUnicodeString& usAuxPartNumber = AuxPsnNodeInfo.GetAuxPsnNodePartNumber();
    const std::u16string Key = usAuxPartNumber.GetUnits();
    const auto Found = m_Positions.find(Key);
    const int iFound = Found == m_Positions.end() ? 0 : Found->second;
    // The first record without part number before the match compares first.
    if (m_iFirstWithoutPartNumber > 0 && (iFound == 0 || m_iFirstWithoutPartNumber < iFound))
      (void)(m_AuxPsnNodeInfos[m_iFirstWithoutPartNumber] == AuxPsnNodeInfo);
    if (iFound > 0) {
      m_AuxPsnNodeInfos[iFound].AppendBomParentPartNumber(usBomParentPartNumber);
      return;
    }
    AuxPsnNodeInfo.AppendBomParentPartNumber(usBomParentPartNumber);
    m_AuxPsnNodeInfos.Append(AuxPsnNodeInfo);
    const int iPosition = m_AuxPsnNodeInfos.Size();
    if (usAuxPartNumber == "") {
      if (m_iFirstWithoutPartNumber == 0) m_iFirstWithoutPartNumber = iPosition;
    } else {
      m_Positions.emplace(Key, iPosition);
    }
  }

 private:
  CATListValKDNAuxPsnNodeInfo m_AuxPsnNodeInfos;
  std::unordered_map<std::u16string, int> m_Positions;
  int m_iFirstWithoutPartNumber = 0;
};

}  // namespace

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::CheckIfPsnStructureIsValidForSynchronize(
    CATBoolean* pbIsValidForSynchronize) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::CheckIfPsnStructureIsValidForSynchronize");
  KDN_CHECK_ASSERT(pbIsValidForSynchronize != NULL);
  *pbIsValidForSynchronize = TRUE;
  CATTry {
    if (!m_bBomPsnNodeGroupInfoRetrieved)
      KDN_CHECK_HR(GetCurrentWindowBomNodeGroupInfo(), "GetCurrentWindowBomNodeGroupInfo");
    // Outside batch mode the session object's list, made when there is none;
    // in batch mode the findings go to the run's lists.
    KDNInfoListDialog* pInfoListDialog = nullptr;
    if (!KDNGlobVarsUtil::GetUseBatchMode()) {
      KDNIGlobal_var spIGlobal;
      KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal), "KDNGlobVarsUtil::GetGlobalInterface");
      KDN_CHECK_VAR(spIGlobal);
      KDN_CHECK_HR(spIGlobal->GetInfoListDialogPtr(&pInfoListDialog, TRUE), "spIGlobal->GetInfoListDialogPtr");
    }

    KDNSyncPartMgrAuxPsnNodeInfoIndex AuxPsnNodeInfos;
    const int iStateCount = m_SynchronizePartStateList.Size();
    for (int i = 1; i <= iStateCount; i++) {
      KDNSynchronizePartState* pSynchronizePartState = m_SynchronizePartStateList[i];
      KDN_CHECK_ASSERT(pSynchronizePartState != NULL);
      unsigned char bIsValidForSync = TRUE;
      CATListValCATUnicodeString Messages, Reasons;
      KDN_CHECK_HR(pSynchronizePartState->IsValidForSync(&bIsValidForSync, &Messages, &Reasons),
                   "pSynchronizePartState->IsValidForSync");
      if (!bIsValidForSync) {
        *pbIsValidForSynchronize = FALSE;
        for (int j = 1; j <= Messages.Size(); j++)
          KDN_CHECK_HR(KDNGlobVarsUtil::AddErrorToInfoListDialog(Messages[j]),
                       "KDNGlobVarsUtil::AddErrorToInfoListDialog");
      }

      CATListPtrKDNCatiaNodeForSync* pAuxPsnNodesForSync = NULL;
      KDN_CHECK_HR(pSynchronizePartState->GetAuxPsnNodesForSyncPtrs(&pAuxPsnNodesForSync),
                   "pSynchronizePartState->GetAuxPsnNodesForSyncPtrs");
      KDN_CHECK_ASSERT(pAuxPsnNodesForSync != NULL);
      if (pAuxPsnNodesForSync->Size() == 0) continue;
      const CATUnicodeString usPartNumber = pSynchronizePartState->GetPartNumber();
      // One auxiliary node listed twice by one state counts twice.
      for (int j = 1; j <= pAuxPsnNodesForSync->Size(); j++) {
        KDNCatiaNodeForSync* pAuxPsnNodeForSync = (*pAuxPsnNodesForSync)[j];
        if (!pAuxPsnNodeForSync) continue;
        const CATIProduct_var spIProductOnAuxPsnNode = pAuxPsnNodeForSync->GetPsnNode();
        if (!spIProductOnAuxPsnNode) continue;
        KDNAuxPsnNodeInfo AuxPsnNodeInfo(spIProductOnAuxPsnNode);
        AuxPsnNodeInfos.AddBomParent(AuxPsnNodeInfo, usPartNumber);
      }
    }

    // Outside BOM mode an auxiliary node may be shared by several parts.
    if (KDNPdmSessionUtil::UseBomPartStructure()) {
      CATListValKDNAuxPsnNodeInfo& List = AuxPsnNodeInfos.List();
      for (int i = 1; i <= List.Size(); i++) {
        if (List[i].GetBomParentPartNumberListSize() <= 1) continue;
        *pbIsValidForSynchronize = FALSE;
        CATUnicodeString usAuxPartNumber, usAuxFileName;
        CATListValCATUnicodeString BomParentPartNumbers;
        KDN_CHECK_HR(List[i].GetInfo(&usAuxPartNumber, &usAuxFileName, &BomParentPartNumbers),
                     "KDNAuxPsnNodeInfo::GetInfo");
        if (pInfoListDialog)
          KDN_CHECK_HR(
              pInfoListDialog->AddInvalidAuxPsnNodeForSync(usAuxPartNumber, usAuxFileName, BomParentPartNumbers),
              "KDNInfoListDialog::AddInvalidAuxPsnNodeForSync");
        else
          KDN_CHECK_HR(KDNGlobVarsUtil::AddMessageToInfoListDialog(
                           KDNMessageUtil::AddInvalidAuxPsnNodeForSync(usAuxPartNumber, usAuxFileName,
                                                                       BomParentPartNumbers),
                           TRUE),
                       "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      }
    }
  }
  CATCatch(CATError, pError) {
    // Whatever could not be checked may not be synchronised.
    *pbIsValidForSynchronize = FALSE;
    KDN_TRACE("structure not valid after an error: ", pError ? pError->GetNLSMessage() : CATUnicodeString());
    // The information list takes the error's reference.
    if (pError)
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, TRUE),
                         "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    CATError::CATCleanLastError();
  }
  CATEndTry;
  KDN_RETURN_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::CheckForNecessaryPdmActions(
    CATBoolean bIncludeNonBomActions, CATBoolean* pbNeedsPdmUpdate, CATListValCATUnicodeString* pNecessaryPdmActions,
    CATBoolean bAddToInfoListDialog, const CATUnicodeString& usPartNumber) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::CheckForNecessaryPdmActions");
  KDN_CHECK_ASSERT(pbNeedsPdmUpdate != NULL);
  *pbNeedsPdmUpdate = FALSE;
  if (!m_bBomPsnNodeGroupInfoRetrieved)
    KDN_CHECK_HR(GetCurrentWindowBomNodeGroupInfo(), "GetCurrentWindowBomNodeGroupInfo");
  // The information list is asked for even when one part is asked about,
  // whose actions are not listed.
  KDNInfoListDialog* pInfoListDialog = nullptr;
  if (bAddToInfoListDialog) {
    KDNIGlobal_var spIGlobal;
    KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal), "KDNGlobVarsUtil::GetGlobalInterface");
    KDN_CHECK_VAR(spIGlobal);
    KDN_CHECK_HR(spIGlobal->GetInfoListDialogPtr(&pInfoListDialog, TRUE), "spIGlobal->GetInfoListDialogPtr");
    KDN_CHECK_ASSERT(pInfoListDialog != NULL);
  }

  if (usPartNumber != "") {
    if (!pNecessaryPdmActions) KDN_RETURN_FAIL;
    KDNSynchronizePartState* pSynchronizePartState = FirstStateOfPartNumber(usPartNumber);
    if (!pSynchronizePartState) {
      KDN_TRACE("no state of part number '", usPartNumber, "'");
      KDN_RETURN_FAIL;
    }
    KDN_CHECK_HR(pSynchronizePartState->NeedsPdmUpdate(bIncludeNonBomActions, pbNeedsPdmUpdate, pNecessaryPdmActions,
                                                       NULL, FALSE),
                 "pSynchronizePartState->NeedsPdmUpdate");
    KDN_RETURN_OK;
  }

  if (pNecessaryPdmActions) pNecessaryPdmActions->RemoveAll();
  for (int i = 1; i <= m_SynchronizePartStateList.Size(); i++) {
    KDNSynchronizePartState* pSynchronizePartState = m_SynchronizePartStateList[i];
    KDN_CHECK_ASSERT(pSynchronizePartState != NULL);
    unsigned char bNeedsPdmUpdate = FALSE;
    CATListValCATUnicodeString NecessaryPdmActions;
    KDN_CHECK_HR(pSynchronizePartState->NeedsPdmUpdate(bIncludeNonBomActions, &bNeedsPdmUpdate, &NecessaryPdmActions,
                                                       NULL, FALSE),
                 "pSynchronizePartState->NeedsPdmUpdate");
    if (pNecessaryPdmActions) pNecessaryPdmActions->Append(NecessaryPdmActions);
    if (!bNeedsPdmUpdate) continue;
    *pbNeedsPdmUpdate = TRUE;
    if (!pInfoListDialog) continue;
    // The part and the actions it needs, a line each.
    KDN_CHECK_HR(pInfoListDialog->AddNecessaryPdmActions(pSynchronizePartState, bIncludeNonBomActions),
                 "KDNInfoListDialog::AddNecessaryPdmActions");
  }
  KDN_RETURN_OK;
}

// The job list asks once per document: the positions are made once for the
// list as it stands (a walk per question grew with the square of the parts).
KDNSynchronizePartState* KDNESynchronizePartManagerOnSyncPartMgr::FirstStateOfPartNumber(
    const CATUnicodeString& usPartNumber) {
  if (usPartNumber.GetLengthInChar() == 0) return nullptr;
  FirstStates& Kept = m_FirstStates;
  const int iSize = m_SynchronizePartStateList.Size();
  const unsigned long ulPartNumberChanges = KDNSynchronizePartState::PartNumberChangeCount();
  if (!Kept.bMade || Kept.iListSize != iSize || Kept.ulListChanges != m_ulStateListChanges ||
      Kept.ulPartNumberChanges != ulPartNumberChanges) {
    Kept.Positions.clear();
    Kept.Positions.reserve(static_cast<size_t>(iSize));
    for (int i = 1; i <= iSize; i++) {
      const KDNSynchronizePartState* pState = m_SynchronizePartStateList[i];
      if (!pState || pState->GetMainNodePartNumber().GetLengthInChar() == 0) continue;
      Kept.Positions.emplace(pState->GetMainNodePartNumber(), i);
    }
    Kept.bMade = true;
    Kept.iListSize = iSize;
    Kept.ulListChanges = m_ulStateListChanges;
    Kept.ulPartNumberChanges = ulPartNumberChanges;
  }
  const auto Found = Kept.Positions.find(usPartNumber);
  if (Found == Kept.Positions.end()) return nullptr;
  KDNSynchronizePartState* pState = m_SynchronizePartStateList[Found->second];
  if (pState && pState->GetMainNodePartNumber() == usPartNumber) return pState;
  // An entry changed in place behind the manager's back: the list is walked.
  Kept.bMade = false;
  for (int i = 1; i <= iSize; i++) {
    pState = m_SynchronizePartStateList[i];
    if (pState && pState->GetMainNodePartNumber() == usPartNumber) return pState;
  }
  return nullptr;
}
