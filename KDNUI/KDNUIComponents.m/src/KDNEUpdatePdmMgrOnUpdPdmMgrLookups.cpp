// Update-node look-ups and the product-tree checks at the checkpoints of a
// run.

#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "SettingDefs.h"

// Resolves PDM keys and file names to update nodes held in hash tables, tells standard parts from
// others, and runs the configured product-tree checks. The look-ups write the found node into the
// caller's object and report a miss as a failure code, so the result must be tested before the
// object is read. The checks run from PerformChecksAtCheckpoint, which loads the settings, to
// PerformCheckIfActivated, which decides whether one check applies and hands it
// m_WritablePsnNodesForUpdate. The one-table form of the sync look-up reads
// m_SuccessfullyUpdatedPsnNodes, so it finds only what was recorded there before the call.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::GetUpdateNodeForPdmKey(
    const CATUnicodeString& usPdmKey, const CATHashTabKDNHashTablePsnNodeForUpdateValue& PsnNodesForUpdateHt,
    KDNPsnNodeForUpdate* pFoundUpdateNode) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::GetUpdateNodeForPdmKey");
  KDN_CHECK_ASSERT(usPdmKey.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pFoundUpdateNode != NULL);
  KDNHashTableValue* pFound = nullptr;
  // The direct hit is tried first because the scan further down has to open the design tables of
  // entry after entry. A miss is no error yet.
  if (SUCCEEDED(KDNHashTableUtil::Find(usPdmKey, &PsnNodesForUpdateHt, &pFound, TRUE)) && pFound) {
    *pFoundUpdateNode = static_cast<KDNHashTablePsnNodeForUpdateValue*>(pFound)->GetValue();
    return S_OK;
  }
  unsigned char bUseDesignTables = FALSE;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables),
               "KDNPdmSessionUtil::GetDesignTableInformation");
  // Without design tables in use no entry can match through one, so the miss is final.
  if (!bUseDesignTables) return E_FAIL;
  // A design table's key leads to the node of the document carrying it.
  int iPosition = 0;
  // Next moves iPosition on and gives null at the end, so the loop body must leave the position
  // alone.
  while (const KDNHashTablePsnNodeForUpdateValue* pValue = PsnNodesForUpdateHt.Next(iPosition)) {
    CATListValCATBaseUnknown_var DesignTablePdmNodes;
    KDN_CHECK_HR(pValue->GetValue().GetDesignTableInformation(nullptr, &DesignTablePdmNodes, nullptr, nullptr),
                 "PsnNodeForUpdate.GetDesignTableInformation");
    // These lists count from 1, so Size() itself is a valid index: two nodes are read as 1 and 2.
    for (int i = 1; i <= DesignTablePdmNodes.Size(); i++) {
      KDNIPdmNode_var spIPdmObjOnDesignTable = DesignTablePdmNodes[i];
      KDN_CHECK_VAR(spIPdmObjOnDesignTable);
      // The same list entry is asked for a second interface, since the key is read through
      // KDNINodeAttributes.
      KDNINodeAttributes_var spINodeAttributesOnDesignTable = DesignTablePdmNodes[i];
      KDN_CHECK_VAR(spINodeAttributesOnDesignTable);
      CATUnicodeString usKey;
      KDN_CHECK_HR(spINodeAttributesOnDesignTable->GetKey(&usKey), "spINodeAttributesOnDesignTable->GetKey");
      if (usKey == usPdmKey) {
        *pFoundUpdateNode = pValue->GetValue();
        return S_OK;
      }
    }
  }
  // Neither a table key nor a design table matched; the caller's node has not been written.
  return E_FAIL;
}

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::GetUpdatedPsnNodeForSync(const KDNPsnNodeForUpdate& PsnNodeForUpdate,
                                                              KDNPsnNodeForUpdate* pUpdatedPsnNodeForSync) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::GetUpdatedPsnNodeForSync");
  KDN_CHECK_ASSERT(pUpdatedPsnNodeForSync != NULL);
  if (FAILED(GetUpdatedPsnNodeForSync(m_SuccessfullyUpdatedPsnNodes, PsnNodeForUpdate, pUpdatedPsnNodeForSync)))
    return E_FAIL;
  return S_OK;
}

// Matches by document file name, not by PDM key, so the table passed in must be keyed by that
// name.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::GetUpdatedPsnNodeForSync(
    const CATHashTabKDNHashTablePsnNodeForUpdateValue& PsnNodesForUpdateHt, const KDNPsnNodeForUpdate& PsnNodeForUpdate,
    KDNPsnNodeForUpdate* pUpdatedPsnNodeForSync) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::GetUpdatedPsnNodeForSync");
  KDN_CHECK_ASSERT(pUpdatedPsnNodeForSync != NULL);
  CATUnicodeString usDocumentFileName;
  KDN_CHECK_HR_TRACE(PsnNodeForUpdate.GetDocumentFileInformation(nullptr, &usDocumentFileName),
                     "PsnNodeForUpdate.GetDocumentFileInformation");
  KDNHashTableValue* pFound = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usDocumentFileName, &PsnNodesForUpdateHt, &pFound, FALSE)) || !pFound) {
    // A miss is an ordinary answer here. The last error is cleared so that later code does not
    // take it for a failure of its own.
    CATError::CATCleanLastError();
    return E_FAIL;
  }
  *pUpdatedPsnNodeForSync = static_cast<KDNHashTablePsnNodeForUpdateValue*>(pFound)->GetValue();
  return S_OK;
}

// When only asking, the first non-standard part settles the answer; when removing, the walk must
// reach the end, as standard parts may still follow. For standard, other, standard, asking stops
// at the second entry, while removing drops the first and third; both answer TRUE. An empty table
// answers FALSE.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::HashtableContainsNonStandardParts(
    CATHashTabKDNHashTablePsnNodeForUpdateValue* pPsnNodeForUpdateHt, CATBoolean* pbContainsNonStandardParts,
    CATBoolean bRemoveStandardParts) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::HashtableContainsNonStandardParts");
  KDN_CHECK_ASSERT(pPsnNodeForUpdateHt != NULL);
  KDN_CHECK_ASSERT(pbContainsNonStandardParts != NULL);
  *pbContainsNonStandardParts = FALSE;
  // The walk by position is not disturbed by the removal of the current
  // entry.
  int iPosition = 0;
  while (KDNHashTablePsnNodeForUpdateValue* pValue = pPsnNodeForUpdateHt->Next(iPosition)) {
    KDNIPdmNode_var spIPdmNodeOnFile;
    // A node without a PDM file node counts as neither kind: it stays in the table and does not
    // set the answer.
    if (FAILED(pValue->GetValue().GetCorrespondingCatiaFilePdmNode(&spIPdmNodeOnFile)) || !spIPdmNodeOnFile) {
      CATError::CATCleanLastError();
      continue;
    }
    if (!KDNPdmGraphUtil::IsStandardPart(spIPdmNodeOnFile)) {
      *pbContainsNonStandardParts = TRUE;
      if (!bRemoveStandardParts) return S_OK;
      continue;
    }
    if (!bRemoveStandardParts) continue;
    KDN_TRACE("removing standard part node '", pValue->GetValue().ToString(TRUE), "' from hash table");
    KDN_CHECK_HR_TRACE(RemoveUpdateNode(pValue, pPsnNodeForUpdateHt), "KDNHashTableUtil::Remove");
  }
  return S_OK;
}

// A check that has no entry in CheckHt, or whose entry does not list this checkpoint, is skipped
// with S_OK, so a caller cannot tell a skipped check from a passed one.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::PerformCheckIfActivated(const CATUnicodeString& usCheckName,
                                                             const CATUnicodeString& usCheckpoint,
                                                             const CATHashTabKDNHashTableNvSetValue& CheckHt) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::PerformCheckIfActivated");
  const KDNHashTableNvSetValue* pCheckOptions = KDNHtUtil::GetValue(CheckHt, usCheckName);
  if (!pCheckOptions) return S_OK;
  KDN_TRACE("found '", usCheckName, "' at '", usCheckpoint, "', options:");
  pCheckOptions->PrintValues();
  CATUnicodeString usCheckpoints;
  if (FAILED(pCheckOptions->GetValue(SettingDefs::Checkpoint, &usCheckpoints)) ||
      !KDNStringUtil::ContainsEntry(usCheckpoints, usCheckpoint)) {
    CATError::CATCleanLastError();
    return S_OK;
  }
  KDN_TRACE("performing check '", usCheckName, "' at checkpoint '", usCheckpoint, "'");
  KDN_CHECK_HR(KDNPsnTreeUtil::CheckPsnNodeConsistency(usCheckName, usCheckpoint, pCheckOptions, m_spIPdmUpdCtx,
                                                       m_WritablePsnNodesForUpdate),
               "KDNPsnTreeUtil::CheckPsnNodeConsistency");
  return S_OK;
}

// Without the setting no check runs and the result is S_OK.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::PerformChecksAtCheckpoint(const CATUnicodeString& usCheckpoint) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::PerformChecksAtCheckpoint");
  KDN_CHECK_ASSERT_THROW(KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM) > 0);
  CATHashTabKDNHashTableNvSetValue CheckHt(KDNHashTableNvSetValue::Hash, KDNHashTableNvSetValue::Compare,
                                           KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  unsigned char bSettingExists = FALSE;
  KDN_CHECK_HR_TRACE(KDNSchemaUtil::TryGetHtValueSetting(SettingDefs::PsnReferenceCheck, &bSettingExists, &CheckHt),
                     "KDNSchemaUtil::TryGetHtValueSetting");
  HRESULT hr = S_OK;
  if (bSettingExists) {
    hr = PerformCheckIfActivated(SettingDefs::CatiaFileNameEqPdmFileName, usCheckpoint, CheckHt);
    // The second check runs only if the first succeeded, so hr holds the first failure.
    if (SUCCEEDED(hr)) hr = PerformCheckIfActivated(SettingDefs::CatiaPartNumberEqFileName, usCheckpoint, CheckHt);
  }
  // The table is emptied before hr is examined, so that the entries are removed after a failed
  // check too.
  KDNHashTableUtil::RemoveAll(&CheckHt, TRUE);
  KDN_CHECK_HR(hr, "PerformCheckIfActivated");
  return S_OK;
}
