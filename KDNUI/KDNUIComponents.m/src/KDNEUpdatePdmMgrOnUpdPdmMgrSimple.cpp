// The simple update: the nodes collected again, their data retrieved, the upload started.

#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"

#include <optional>

#include "CATMsgCatalog.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNPsnNodeForUpdateInfo.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNUpdateRunNameTables.h"
#include "SettingDefs.h"

namespace {

// Whether the PDM file node already has a file; a failed query counts as
// having one.
bool UpdSimpleHasFile(const KDNIPdmNode_var& spIPdmNodeOnFile) {
  // The query may write to the flag before it fails, so it starts as TRUE and is set to TRUE again
  // in the failure branch. RestrictToNewOrChangedFiles therefore never takes a node for new just
  // because its state could not be read.
  unsigned char bHasFile = TRUE;
  if (FAILED(KDNInfoUtil::PdmDocumentHasFile(spIPdmNodeOnFile, &bHasFile))) {
    KDN_TRACE_LINE("KDNEUpdatePdmMgrOnUpdPdmMgr::DoSimpleUpdate -> KDNInfoUtil::PdmDocumentHasFile failed");
    CATError::CATCleanLastError();
    bHasFile = TRUE;
  }
  return bHasFile != 0;
}

}  // namespace

// The writable table is filled in one of two ways: with a single entry for the product to create,
// or by collecting the nodes. Both ways then pass the same checkpoint and end in SendUpdatesToPdm.
// The parameter matters only for collected nodes, where FALSE narrows the table to new or changed
// files.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::DoSimpleUpdate(CATBoolean bAllTransactionsSuccessful) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::DoSimpleUpdate");
  // Read once, so that the "start" and "end" markers follow the same reading of the setting. A run
  // that fails in between leaves "start" without "end".
  const bool bProcessCheck = KDNSchemaUtil::PdmUpdateProcessCheckIsOn();
  if (bProcessCheck) KDN_CHECK_HR(SetProcessCheckMarker("UpdatePdmMgr DoSimpleUpdate", "start"), "SetProcessCheckMarker");

  // Every attempt saves and uploads from its own collection: the sorted list
  // of an earlier attempt (and the saved flags of its copies) must not be
  // used again.
  m_SortedWritablePsnNodesForUpdate.RemoveAll();

  // Local to this attempt. When TakeKeptCollection succeeds, CollectNodes does not run and these
  // name tables stay empty, so the traces further down can show 0 names beside a filled node
  // table.
  KDNUpdateRunNameTables Names;
  // The collection of this attempt; the registry marks it writes stay only
  // when the upload starts.
  std::optional<KDNPsnNodeForUpdateInfo> PsnNodeForUpdateInfo;
  if (!!m_spIProductOnSingleProductToCreate) {
    KDNHashTableUtil::RemoveAll(&m_NewPsnNodesForUpdate, TRUE);
    KDNPsnNodeForUpdate PsnNodeForUpdate(m_spIPdmUpdCtx);
    KDN_CHECK_HR(PsnNodeForUpdate.SetReferenceNode(m_spIProductOnSingleProductToCreate), "PsnNodeForUpdate.SetReferenceNode");
    CATUnicodeString usDocumentFilePath, usDocumentFileName;
    KDN_CHECK_HR_TRACE(PsnNodeForUpdate.GetDocumentFileInformation(&usDocumentFilePath, &usDocumentFileName),
                       "PsnNodeForUpdate.GetDocumentFileInformation");
    KDN_TRACE("usDocumentFilePath == '", usDocumentFilePath, "'");
    // The writable table is keyed by the document's file name, as the
    // collector keys it.
    KDNHashTablePsnNodeForUpdateValue* pValue = new KDNHashTablePsnNodeForUpdateValue(usDocumentFileName,
                                                                                       PsnNodeForUpdate);
    // After a successful insert the table holds the value. After a failed one it still belongs to
    // this function, so it is deleted before the check, which may leave the function.
    HRESULT hr = KDNHashTableUtil::Insert(pValue, &m_WritablePsnNodesForUpdate, TRUE, FALSE);
    if (FAILED(hr)) delete pValue;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
    KDNHashTableStringValue* pName =
        new KDNHashTableStringValue(usDocumentFileName, PsnNodeForUpdate.ToString(TRUE));
    hr = KDNHashTableUtil::Insert(pName, &Names.Writable, TRUE, FALSE);
    if (FAILED(hr)) delete pName;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  } else {
    // Created outside the collection call because it has to live until the upload starts, when
    // KeepRegistryMarks is called on it. An earlier exit destroys it without that call.
    PsnNodeForUpdateInfo.emplace(m_spIPdmUpdCtx);
    if (!!m_spIProductOnUpdateRoot) m_PdmUpdateType = KDN_PDM_UPDATE_TYPE_SYNCHRONIZE;
    // With nothing changed since Execute collected, a collection now would
    // give the tables that collection left.
    if (!TakeKeptCollection()) KDN_CHECK_HR(CollectNodes(*PsnNodeForUpdateInfo, &Names, FALSE, FALSE), "CollectNodes");
    KDN_TRACE("writable/read-only/new: ", m_WritablePsnNodesForUpdate.Size(), " / ",
              m_ReadOnlyPsnNodesForUpdate.Size(), " / ", m_NewPsnNodesForUpdate.Size());
    int iPosition = 0;
    while (KDNHashTablePsnNodeForUpdateValue* pValue = m_WritablePsnNodesForUpdate.Next(iPosition)) {
      // A reference into the table, not a copy: what RetrieveData fills in here is what
      // PerformTask later finds when it builds the sorted list from the same table.
      KDNPsnNodeForUpdate& Node = pValue->GetValue();
      CATIProduct_var spIProductOnReference;
      // Refreshing the user-defined properties is best effort and comes before the data is
      // retrieved. A node without a reference product is passed over, and a failed refresh is only
      // traced.
      if (SUCCEEDED(Node.GetReferenceNode(&spIProductOnReference)) && !!spIProductOnReference &&
          FAILED(KDNPsnTreeUtil::UpdateUserDefinedPropertyValues(&spIProductOnReference)))
        KDN_TRACE("could not update user-defined properties for ", Node.ToString(TRUE));
      KDN_CHECK_HR_TRACE(Node.RetrieveData(), "PsnNodeForUpdate.RetrieveData");
      // A tolerated failure above may have left an error behind; it is cleared so that it is not
      // taken for the error of a later step.
      CATError::CATCleanLastError();
    }
    if (!bAllTransactionsSuccessful) {
      KDN_TRACE("not all transactions have been successful, only uploading new or changed files");
      KDN_CHECK_HR(RestrictToNewOrChangedFiles(&Names.Writable), "RestrictToNewOrChangedFiles");
    }
  }

  KDN_TRACE("KDNEUpdatePdmMgrOnUpdPdmMgr::DoSimpleUpdate -> WritableDocNames(2): ", Names.Writable.Size(), " / ",
            m_WritablePsnNodesForUpdate.Size());
  KDN_TRACE("KDNEUpdatePdmMgrOnUpdPdmMgr::DoSimpleUpdate -> ReadOnlyDocNames(2): ", Names.ReadOnly.Size(), " / ",
            m_ReadOnlyPsnNodesForUpdate.Size());
  KDN_TRACE("KDNEUpdatePdmMgrOnUpdPdmMgr::DoSimpleUpdate -> NewDocNames(2): ", Names.New.Size(), " / ",
            m_NewPsnNodesForUpdate.Size());
  KDN_TRACE("KDNEUpdatePdmMgrOnUpdPdmMgr::DoSimpleUpdate -> CatPartInstanceNodesInVisMode.Size()(2): ",
            Names.CatPartInstanceNodesInVisMode.Size());

  // Runs after the table has its final content and before m_bUploadStarted is set here, so a
  // failing check stops this attempt while nothing has been sent.
  KDN_CHECK_HR(PerformChecksAtCheckpoint(SettingDefs::AfterPdmSync), "PerformChecksAtCheckpoint");

  // From here on a failure must not lead to a second upload.
  m_bUploadStarted = TRUE;
  // The optional is empty when a single product is created, since nothing was collected and there
  // are no marks to keep.
  if (PsnNodeForUpdateInfo) PsnNodeForUpdateInfo->KeepRegistryMarks();
  KDN_CHECK_HR(SendUpdatesToPdm(), "SendUpdatesToPdm");
  if (bProcessCheck) KDN_CHECK_HR(SetProcessCheckMarker("UpdatePdmMgr DoSimpleUpdate", "end"), "SetProcessCheckMarker");
  return S_OK;
}

// Works in two walks over the writable table. The first only decides, with one question to the
// user, whether CATParts that already have a file may go up again; the second removes what is not
// to be uploaded. For example, a drawing that has a file and no design tables is removed, while
// one with a design table stays.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::RestrictToNewOrChangedFiles(CATHashTabKDNHashTableStringValue* pWritableDocNames) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::RestrictToNewOrChangedFiles");
  // Stays TRUE when the setting is off, when no CATPart with a file is found or when the user
  // answers no. A CATPart with a file is then dropped like other nodes.
  CATBoolean bSkipChangedCatParts = TRUE;
  if (KDNSchemaUtil::UploadChangedFilesAtSyncFailure()) {
    KDN_TRACE("UploadChangedFilesAtSyncFailure");
    int iPosition = 0;
    while (const KDNHashTablePsnNodeForUpdateValue* pValue = m_WritablePsnNodesForUpdate.Next(iPosition)) {
      KDNIPdmNode_var spIPdmNodeOnFile;
      if (FAILED(pValue->GetValue().GetCorrespondingCatiaFilePdmNode(&spIPdmNodeOnFile)) || !spIPdmNodeOnFile) {
        KDN_TRACE("CurrentPsnNodeForUpdate.GetCorrespondingCatiaFilePdmNode did not succeed, continuing");
        CATError::CATCleanLastError();
        // A node without a PDM file node cannot be judged. It raises no question here and stays in
        // the table in the second walk too.
        continue;
      }
      const bool bHasFile = UpdSimpleHasFile(spIPdmNodeOnFile);
      CATUnicodeString usClassName;
      KDN_CHECK_HR(spIPdmNodeOnFile->GetClassName(&usClassName), "spIPdmNodeOnFile->GetClassName");
      unsigned char bIsCatPart = FALSE;
      KDN_CHECK_HR(KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATPART, usClassName, &bIsCatPart),
                   "KDNPdmSessionUtil::IsCatiaFileClass");
      // A CATPart without a file raises no question because it is uploaded in any case. The first
      // one with a file ends the walk, so the user is asked at most once.
      if (bIsCatPart && bHasFile) {
        const CATUnicodeString usTitle = CATMsgCatalog::BuildMessage("KDNUserPrompts", "UploadModifiedFileTitle");
        const CATUnicodeString usMessage = CATMsgCatalog::BuildMessage("KDNUserPrompts", "UploadModifiedFilesMessage");
        if (KDNPromptUtil::ConfirmBoxYesNo(usTitle, usMessage, "")) bSkipChangedCatParts = FALSE;
        KDN_TRACE("found CATPart with file, break.");
        break;
      }
    }
  }
  // The walk by position is not disturbed by the removal of the current
  // entry.
  int iPosition = 0;
  while (KDNHashTablePsnNodeForUpdateValue* pValue = m_WritablePsnNodesForUpdate.Next(iPosition)) {
    const KDNPsnNodeForUpdate& Node = pValue->GetValue();
    KDNIPdmNode_var spIPdmNodeOnFile;
    if (FAILED(Node.GetCorrespondingCatiaFilePdmNode(&spIPdmNodeOnFile)) || !spIPdmNodeOnFile) {
      CATError::CATCleanLastError();
      continue;
    }
    const bool bHasFile = UpdSimpleHasFile(spIPdmNodeOnFile);
    CATUnicodeString usClassName;
    KDN_CHECK_HR(spIPdmNodeOnFile->GetClassName(&usClassName), "spIPdmNodeOnFile->GetClassName");
    unsigned char bIsDrawing = FALSE, bIsCatPart = FALSE;
    KDN_CHECK_HR(KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATDRAWING, usClassName, &bIsDrawing),
                 "KDNPdmSessionUtil::IsCatiaFileClass");
    bool bDrawingWithDesignTables = false;
    // Design tables are queried for drawings only. A single design table node is enough to keep
    // the drawing in the upload although it has a file.
    if (bIsDrawing) {
      CATListValCATBaseUnknown_var DesignTablePdmNodes;
      KDN_CHECK_HR(Node.GetDesignTableInformation(nullptr, &DesignTablePdmNodes, nullptr, nullptr),
                   "PsnNodeForUpdate.GetDesignTableInformation");
      bDrawingWithDesignTables = DesignTablePdmNodes.Size() > 0;
    }
    KDN_CHECK_HR(KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATPART, usClassName, &bIsCatPart),
                 "KDNPdmSessionUtil::IsCatiaFileClass");
    // Tested before the file check: once the user has agreed, a CATPart stays whether or not it
    // already has a file.
    if (!bSkipChangedCatParts && bIsCatPart) {
      KDN_TRACE("node '", Node.ToString(TRUE), "' is changed, uploading the file.");
      continue;
    }
    if (!bHasFile) {
      KDN_TRACE("node '", Node.ToString(TRUE), "' does not have a file yet, uploading the file.");
      continue;
    }
    if (bDrawingWithDesignTables) {
      KDN_TRACE("node '", Node.ToString(TRUE), "' is changed, uploading the file.");
      continue;
    }
    KDN_TRACE("node '", Node.ToString(TRUE), "' already has a file, not updating it.");
    const CATUnicodeString usPdmKey = spIPdmNodeOnFile->GetPdmKey();
    // Node is a reference into the entry removed here, so it must not be used after this line. The
    // key was taken from the file node, which its own smart pointer holds.
    KDN_CHECK_HR_TRACE(RemoveUpdateNode(pValue, &m_WritablePsnNodesForUpdate), "KDNHashTableUtil::Remove");
    if (usPdmKey.GetLengthInChar() == 0) {
      KDN_TRACE("empty PDM key, nothing removed from the names");
      continue;
    }
    KDN_CHECK_HR_TRACE(KDNHashTableUtil::Remove(usPdmKey, pWritableDocNames, TRUE), "KDNHashTableUtil::Remove");
  }
  return S_OK;
}
