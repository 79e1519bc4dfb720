// The PDM update context: the state of one update, check-in or duplication
// run (the records and the check are in KDNEPdmUpdCtxOnContextRecords.cpp).

#include "KDNEPdmUpdCtxOnContext.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"

// Carries values between the steps of a run, as members of a data extension attached to a
// KDNContext object and reached through KDNIPdmUpdCtx. One step stores nodes, names, flags or
// dialog values through a setter, and a later step reads them back through a getter or by key from
// a hash table. The constructor starts with empty tables, remembers the current frame window and
// reads the log setting. String and node attributes are not kept in these members but passed on to
// KDNECtxOnCtx. Document, data source and window are raw pointers that this class does not delete.
CATImplementClass(KDNEPdmUpdCtxOnContext, DataExtension, CATBaseUnknown, KDNContext);
CATImplementBOA(KDNIPdmUpdCtx, KDNEPdmUpdCtxOnContext);

// The tables differ by value type: strings for the duplication marks, component handles for dialog
// values and design tables, and name-value sets for the five record tables of the update check.
// Hash and Compare must come from the value class that the table stores. Saving of dialog values
// starts switched on; the other flags set here start off.
KDNEPdmUpdCtxOnContext::KDNEPdmUpdCtxOnContext()
    : m_bIsInDuplicateProcess(FALSE),
      m_bIsCanceled(FALSE),
      m_IsBeingDuplicatedHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                            KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)),
      m_bDupDrwLinked3DFilesProcessing(FALSE),
      m_bDupDrwLinked3DFilesStepDone(FALSE),
      m_pDupDrwDocument(nullptr),
      m_DlgAttrValInfoNodeHt(KDNHashTableCatBaseUnknownValue::Hash, KDNHashTableCatBaseUnknownValue::Compare,
                             KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)),
      m_PartDlgAttrValInfoNodeHt(KDNHashTableCatBaseUnknownValue::Hash, KDNHashTableCatBaseUnknownValue::Compare,
                                 KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)),
      m_bSaveDlgAttrVals(TRUE),
      m_bDuplicateDelete(FALSE),
      m_bDuplicateSupersede(FALSE),
      m_bMultiJobCheckInEnabled(FALSE),
      m_RenamedDesignTableHt(KDNHashTableCatBaseUnknownValue::Hash, KDNHashTableCatBaseUnknownValue::Compare,
                             KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)),
      m_pCorrespondingPartDataSource(nullptr),
      m_pSavedFrmWindow(nullptr),
      m_ModelsBeforePdmSyncHt(KDNHashTableNvSetValue::Hash, KDNHashTableNvSetValue::Compare,
                              KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)),
      m_ModelsAfterPdmSyncHt(KDNHashTableNvSetValue::Hash, KDNHashTableNvSetValue::Compare,
                             KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)),
      m_ModelsAfterLocalSaveHt(KDNHashTableNvSetValue::Hash, KDNHashTableNvSetValue::Compare,
                               KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)),
      m_FileUploadResultHt(KDNHashTableNvSetValue::Hash, KDNHashTableNvSetValue::Compare,
                           KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)),
      m_ModelsAfterPdmUpdateHt(KDNHashTableNvSetValue::Hash, KDNHashTableNvSetValue::Compare,
                               KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)),
      m_bLogPdmUpdFileInfoInPerfLog(FALSE) {
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::KDNEPdmUpdCtxOnContext");
  // Failing to get a window must not stop the construction, so the error is dropped.
  // GetSavedFrmWindowForUpdate refuses a null pointer later on.
  const HRESULT hr = SetCurrentFrmWindowForUpdate();
  KDNErrorUtil::ForgetError(hr);
  CATUnicodeString usValue;
  // The comparison is exact, so "True" leaves the flag off. With the flag on, RecordTraceOn
  // follows the error trace instead of the full trace.
  if (KDNSchemaUtil::SettingExists("LogPdmUpdFileInfoInPerfLog", &usValue, 1) && usValue == "true")
    m_bLogPdmUpdFileInfoInPerfLog = TRUE;
}

// ---- duplication ----

CATBoolean KDNEPdmUpdCtxOnContext::IsInDuplicateProcess() { return m_bIsInDuplicateProcess; }

void KDNEPdmUpdCtxOnContext::IsInDuplicateProcess(CATBoolean bIsInDuplicateProcess) {
  m_bIsInDuplicateProcess = bIsInDuplicateProcess;
}

CATBoolean KDNEPdmUpdCtxOnContext::IsCanceled() { return m_bIsCanceled; }

void KDNEPdmUpdCtxOnContext::IsCanceled(const CATBoolean& bIsCanceled) { m_bIsCanceled = bIsCanceled; }

// Replaces the whole list without filtering it. Duplicates passed in here stay until
// AddToPartsInDuplicateProcess next runs its filter over old and new nodes together.
HRESULT KDNEPdmUpdCtxOnContext::SetPartsInDuplicateProcess(const CATListValCATBaseUnknown_var& PartPdmNodes) {
  m_PartPdmNodesForDuplicate = PartPdmNodes;
  return S_OK;
}

// Joins stored and new nodes in the wanted order and lets the filter drop repeats. With A, B
// stored and B, C passed, adding at the end gives A, B, B, C and so A, B, C; adding at the front
// gives B, C, A, B and so B, C, A. A stored node therefore moves forward when it is added again at
// the front.
HRESULT KDNEPdmUpdCtxOnContext::AddToPartsInDuplicateProcess(const CATListValCATBaseUnknown_var& PartPdmNodes,
                                                             CATBoolean bAtFront) {
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::AddToPartsInDuplicateProcess");
  CATListValCATBaseUnknown_var Working;
  // One of these two references is the member itself, so the member must stay unchanged until both
  // lists have been copied into Working.
  const CATListValCATBaseUnknown_var& First = bAtFront ? PartPdmNodes : m_PartPdmNodesForDuplicate;
  const CATListValCATBaseUnknown_var& Second = bAtFront ? m_PartPdmNodesForDuplicate : PartPdmNodes;
  for (int i = 1; i <= First.Size(); ++i) Working.Append(First[i]);
  for (int i = 1; i <= Second.Size(); ++i) Working.Append(Second[i]);
  // Each node once, where it first occurs; a failed filter leaves the list
  // as it was.
  CATListValCATBaseUnknown_var Unique;
  const HRESULT hr = KDNPdmGraphUtil::FilterForUniquePdmNodes(Working, &Unique, TRUE);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::FilterForUniquePdmNodes");
  m_PartPdmNodesForDuplicate = Unique;
  KDN_RETURN_OK;
}

// Wraps the node in a list of one, so that order and filtering follow the list overload. A null
// node is refused before it can get into the list.
HRESULT KDNEPdmUpdCtxOnContext::AddToPartsInDuplicateProcess(const KDNIPdmNode_var& spIPdmNodeOnPart,
                                                             CATBoolean bAtFront) {
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::AddToPartsInDuplicateProcess");
  KDN_CHECK_VAR(spIPdmNodeOnPart);
  CATListValCATBaseUnknown_var Nodes;
  Nodes.Append(spIPdmNodeOnPart);
  const HRESULT hr = AddToPartsInDuplicateProcess(Nodes, bAtFront);
  KDN_CHECK_HR(hr, "AddToPartsInDuplicateProcess");
  KDN_RETURN_OK;
}

HRESULT KDNEPdmUpdCtxOnContext::GetPartsInDuplicateProcess(CATListValCATBaseUnknown_var* pPartPdmNodesForDuplicate) {
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::GetPartsInDuplicateProcess");
  KDN_CHECK_ASSERT(pPartPdmNodesForDuplicate != NULL);
  *pPartPdmNodesForDuplicate = m_PartPdmNodesForDuplicate;
  KDN_RETURN_OK;
}

// The table serves as a set: the info string is both key and value, and only the presence of an
// entry counts. FALSE therefore removes the entry instead of storing a false value, because
// GetIsBeingDuplicated goes by whether the lookup succeeds.
HRESULT KDNEPdmUpdCtxOnContext::SetIsBeingDuplicated(const CATUnicodeString& usPdmFileObjInfo,
                                                     CATBoolean bIsBeingDuplicated) {
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::SetIsBeingDuplicated");
  KDN_CHECK_ASSERT(usPdmFileObjInfo != "");
  HRESULT hr = S_OK;
  if (bIsBeingDuplicated) {
    hr = KDNHtUtil::SetValue(usPdmFileObjInfo, usPdmFileObjInfo, &m_IsBeingDuplicatedHt, 1);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  } else {
    hr = KDNHashTableUtil::Remove(usPdmFileObjInfo, &m_IsBeingDuplicatedHt, 1, 0);
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Remove");
  }
  KDN_RETURN_OK;
}

CATBoolean KDNEPdmUpdCtxOnContext::GetIsBeingDuplicated(const CATUnicodeString& usPdmFileObjInfo) {
  if (usPdmFileObjInfo == "") return FALSE;
  CATUnicodeString usValue;
  const HRESULT hr = KDNHtUtil::GetValue(m_IsBeingDuplicatedHt, usPdmFileObjInfo, &usValue);
  // A miss is an ordinary answer here, so the error of the lookup is forgotten and only its
  // success is turned into the result.
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) ? TRUE : FALSE;
}

// Overwrites all four values at once; a null document or an empty list is accepted and replaces
// what an earlier call left.
HRESULT KDNEPdmUpdCtxOnContext::SetDupDrwLinked3DFilesInfo(CATBoolean bProcessing, CATBoolean bStepDone,
                                                           CATDocument* pDrawingDocument,
                                                           CATListValCATBaseUnknown_var Linked3DFiles) {
  m_bDupDrwLinked3DFilesProcessing = bProcessing;
  m_bDupDrwLinked3DFilesStepDone = bStepDone;
  m_pDupDrwDocument = pDrawingDocument;
  m_DupDrwLinked3DFiles = Linked3DFiles;
  return S_OK;
}

// Moves only the two progress flags and keeps the document and file list of the last four-argument
// call. After (TRUE, FALSE, document, files), a call with (TRUE, TRUE) marks the step as done
// while readers still get the same document and files.
HRESULT KDNEPdmUpdCtxOnContext::SetDupDrwLinked3DFilesInfo(CATBoolean bProcessing, CATBoolean bStepDone) {
  m_bDupDrwLinked3DFilesProcessing = bProcessing;
  m_bDupDrwLinked3DFilesStepDone = bStepDone;
  return S_OK;
}

HRESULT KDNEPdmUpdCtxOnContext::GetDupDrwLinked3DFilesInfo(CATBoolean* pbProcessing, CATBoolean* pbStepDone,
                                                           CATDocument** ppDrawingDocument,
                                                           CATListValCATBaseUnknown_var* pLinked3DFiles) {
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::GetDupDrwLinked3DFilesInfo");
  // Only the processing flag is compulsory; the other outputs may be null if the caller has no use
  // for them.
  KDN_CHECK_ASSERT(pbProcessing != NULL);
  *pbProcessing = m_bDupDrwLinked3DFilesProcessing;
  if (pbStepDone) *pbStepDone = m_bDupDrwLinked3DFilesStepDone;
  // No reference is added for the caller, who gets the same raw pointer that was stored.
  if (ppDrawingDocument) *ppDrawingDocument = m_pDupDrwDocument;
  if (pLinked3DFiles) *pLinked3DFiles = m_DupDrwLinked3DFiles;
  KDN_RETURN_OK;
}

// ---- dialog values and server information ----

HRESULT KDNEPdmUpdCtxOnContext::SaveDialogAttrVals(const CATUnicodeString& usFileIdString,
                                                   const CATBaseUnknown_var& spIInfoNodeForDlg,
                                                   const CATBaseUnknown_var& spIInfoNodeForPartDlg) {
  // The two nodes go into separate tables under the same file id, so each can be looked up by
  // itself. Id and first node are checked before the switch is looked at, so a call refused for
  // its input does not use up a pending TempSwitchOffSaveDialogAttrVals.
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::SaveDialogAttrVals");
  KDN_CHECK_ASSERT(usFileIdString != "");
  KDN_CHECK_VAR(spIInfoNodeForDlg);
  // The skipped save also returns OK, so the caller cannot tell from the result that nothing was
  // stored. After one switch-off, the first valid save is skipped and the second one stores again.
  if (!m_bSaveDlgAttrVals) {
    // Switched off for this one save.
    m_bSaveDlgAttrVals = TRUE;
    KDN_TRACE("'", usFileIdString, "': saving switched off once, nothing stored");
    KDN_RETURN_OK;
  }
  HRESULT hr = KDNHtUtil::SetValue(usFileIdString, spIInfoNodeForDlg, &m_DlgAttrValInfoNodeHt, 1);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  if (KDNDebugUtil::IsTraceOn()) KDN_CHECK_HR_TRACE(KDNTraceUtil::PrintKdnAttributes(spIInfoNodeForDlg, 0), "KDNTraceUtil::PrintKdnAttributes");
  // A null part node is allowed and leaves the part table alone. An entry stored earlier under the
  // same file id stays there and is still found by RetrieveDialogAttrVals.
  if (spIInfoNodeForPartDlg != NULL_var) {
    hr = KDNHtUtil::SetValue(usFileIdString, spIInfoNodeForPartDlg, &m_PartDlgAttrValInfoNodeHt, 1);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  }
  KDN_RETURN_OK;
}

HRESULT KDNEPdmUpdCtxOnContext::RetrieveDialogAttrVals(const CATUnicodeString& usFileIdString,
                                                       CATBaseUnknown_var* pspIInfoNodeForDlg,
                                                       CATBaseUnknown_var* pspIInfoNodeForPartDlg) {
  // Returns OK even if neither table has an entry for the file id. Callers should pass in null
  // handles and test them afterwards instead of relying on the result.
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::RetrieveDialogAttrVals");
  KDN_CHECK_ASSERT(usFileIdString != "");
  KDN_CHECK_ASSERT(pspIInfoNodeForDlg != NULL);
  HRESULT hr = KDNHtUtil::GetValue(m_DlgAttrValInfoNodeHt, usFileIdString, pspIInfoNodeForDlg);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && KDNDebugUtil::IsTraceOn())
    KDN_CHECK_HR_TRACE(KDNTraceUtil::PrintKdnAttributes(*pspIInfoNodeForDlg, 0), "KDNTraceUtil::PrintKdnAttributes");
  // This lookup runs whether or not the first one found anything, since the two tables are filled
  // independently.
  if (pspIInfoNodeForPartDlg) {
    hr = KDNHtUtil::GetValue(m_PartDlgAttrValInfoNodeHt, usFileIdString, pspIInfoNodeForPartDlg);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && KDNDebugUtil::IsTraceOn())
      KDN_CHECK_HR_TRACE(KDNTraceUtil::PrintKdnAttributes(*pspIInfoNodeForPartDlg, 0),
                         "KDNTraceUtil::PrintKdnAttributes");
  }
  KDN_RETURN_OK;
}

// This is a flag and not a counter: two calls before a save still skip only one save.
void KDNEPdmUpdCtxOnContext::TempSwitchOffSaveDialogAttrVals() { m_bSaveDlgAttrVals = FALSE; }

void KDNEPdmUpdCtxOnContext::SetSoapExceptionInfoFromServer(const CATUnicodeString& usSoapExceptionInfo) {
  m_usSoapExceptionInfoFromServer = usSoapExceptionInfo;
}

CATUnicodeString KDNEPdmUpdCtxOnContext::GetSoapExceptionInfoFromServer() { return m_usSoapExceptionInfoFromServer; }

// Treats the stored text as a single pair of name and value. With "Reason=Locked" stored, asking
// for "Reason" returns TRUE and "Locked", while asking for "reason" returns FALSE because names
// are compared exactly.
CATBoolean KDNEPdmUpdCtxOnContext::ServerSoapExcInfoAttrExists(const CATUnicodeString& usAttrName,
                                                               CATUnicodeString* pusAttrValue) {
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::ServerSoapExcInfoAttrExists");
  if (usAttrName == "" || m_usSoapExceptionInfoFromServer == "") return FALSE;
  CATListValCATUnicodeString Parts;
  const HRESULT hr = KDNStringUtil::ConvertStringToList(m_usSoapExceptionInfoFromServer, "=", &Parts);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return FALSE;
  }
  // The size is tested first, so Parts[1] and Parts[2] exist when they are read; the list counts
  // from 1. A text that splits into more or fewer than two parts counts as not having the
  // attribute.
  if (Parts.Size() != 2 || Parts[1] != usAttrName) return FALSE;
  if (pusAttrValue) *pusAttrValue = Parts[2];
  return TRUE;
}

// ---- second names of the attribute store ----

HRESULT KDNEPdmUpdCtxOnContext::SetUpdInfoAttr(const CATUnicodeString& usAttrName,
                                               const CATUnicodeString& usAttrValue) {
  // This is the store from which ReportAtDestruction reads its switches. A value set here under
  // "UpdateParamsDialog Cancel" or "UpdatePdmMgr Execute Message" thus influences whether the
  // update check runs at the end.
  return KDNECtxOnCtx::SetAttr(usAttrName, usAttrValue);
}

HRESULT KDNEPdmUpdCtxOnContext::GetUpdInfoAttr(const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue) {
  return KDNECtxOnCtx::GetAttr(usAttrName, pusAttrValue);
}

CATUnicodeString KDNEPdmUpdCtxOnContext::GetUpdInfoAttrVal(const CATUnicodeString& usAttrName, CATBoolean* pbFound) {
  return KDNECtxOnCtx::GetAttrVal(usAttrName, pbFound);
}

HRESULT KDNEPdmUpdCtxOnContext::SetUpdInfoNodeAttr(const CATUnicodeString& usAttrName,
                                                   const KDNIInfoNode_var& spIInfoNode) {
  return KDNECtxOnCtx::SetNodeAttr(usAttrName, spIInfoNode);
}

HRESULT KDNEPdmUpdCtxOnContext::GetUpdInfoNodeAttr(const CATUnicodeString& usAttrName,
                                                   CATBaseUnknown_var* pspIInfoNode) {
  return KDNECtxOnCtx::GetNodeAttr(usAttrName, pspIInfoNode);
}

KDNIInfoNode_var KDNEPdmUpdCtxOnContext::GetUpdInfoNodeAttrVal(const CATUnicodeString& usAttrName,
                                                               CATBoolean* pbFound) {
  return KDNECtxOnCtx::GetNodeAttrVal(usAttrName, pbFound);
}

// ---- source and target of a duplication ----

HRESULT KDNEPdmUpdCtxOnContext::ClearDuplicateInformation() {
  // Resets source and target nodes, the delete and supersede flags, the drawing names and the
  // source product node. The duplicate process flag, the part list, the marks by file info and the
  // state of the linked 3D files are separate and keep their values. The product node comes last,
  // so if the call on that node fails, the rest is already cleared.
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::ClearDuplicateInformation");
  HRESULT hr = SetSourcePdmNodesForDuplicate(NULL_var, NULL_var, FALSE, FALSE);
  KDN_CHECK_HR(hr, "SetSourcePdmNodesForDuplicate");
  hr = SetTargetPartPdmNodeForDuplicate(NULL_var);
  KDN_CHECK_HR(hr, "SetTargetPartPdmNodeForDuplicate");
  RemoveCatDrwNameListProcessedAtDuplicate();
  hr = ClearSourcePsnNodeForDuplicate();
  KDN_CHECK_HR(hr, "ClearSourcePsnNodeForDuplicate");
  KDN_RETURN_OK;
}

HRESULT KDNEPdmUpdCtxOnContext::SetSourcePsnNodeForDuplicate(const CATBaseUnknown_var& spIPsnNodeOnSource) {
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::SetSourcePsnNodeForDuplicate");
  // The first registration wins, and a second call fails even for the same node until
  // ClearSourcePsnNodeForDuplicate has run. Replacing the handle silently would lose the node
  // whose synchronisation mark has to be taken back.
  if (m_spIPsnNodeOnSourceForDuplicate != NULL_var) {
    KDN_TRACE("a source product node is registered already, keeping it");
    KDN_RETURN_FAIL;
  }
  m_spIPsnNodeOnSourceForDuplicate = spIPsnNodeOnSource;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmUpdCtxOnContext::GetSourcePsnNodeForDuplicate(CATBaseUnknown_var* pspIPsnNodeOnSource) {
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::GetSourcePsnNodeForDuplicate");
  KDN_CHECK_ASSERT(pspIPsnNodeOnSource != NULL);
  *pspIPsnNodeOnSource = m_spIPsnNodeOnSourceForDuplicate;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmUpdCtxOnContext::ClearSourcePsnNodeForDuplicate() {
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::ClearSourcePsnNodeForDuplicate");
  if (m_spIPsnNodeOnSourceForDuplicate != NULL_var) {
    // Takes back the synchronisation mark of the duplication.
    const HRESULT hr = m_spIPsnNodeOnSourceForDuplicate->SetSyncIsNecessary(KDNSyncReason(0), FALSE);
    // If the node refuses, the handle stays registered and the clearing can be tried again.
    KDN_CHECK_HR(hr, "m_spIPsnNodeOnSourceForDuplicate->SetSyncIsNecessary");
  }
  m_spIPsnNodeOnSourceForDuplicate = NULL_var;
  KDN_RETURN_OK;
}

// Sets the source side as a unit; ClearDuplicateInformation resets it by passing null nodes and
// FALSE. The target node has its own setter and is not touched here.
HRESULT KDNEPdmUpdCtxOnContext::SetSourcePdmNodesForDuplicate(const CATBaseUnknown_var& spSourcePartPdmNode,
                                                              const CATBaseUnknown_var& spSourceFilePdmNode,
                                                              CATBoolean bDuplicateDelete,
                                                              CATBoolean bDuplicateSupersede) {
  m_spSourcePartPdmNodeForDuplicate = spSourcePartPdmNode;
  m_spSourceFilePdmNodeForDuplicate = spSourceFilePdmNode;
  m_bDuplicateDelete = bDuplicateDelete;
  m_bDuplicateSupersede = bDuplicateSupersede;
  return S_OK;
}

HRESULT KDNEPdmUpdCtxOnContext::SetTargetPartPdmNodeForDuplicate(const CATBaseUnknown_var& spTargetPartPdmNode) {
  m_spTargetPartPdmNodeForDuplicate = spTargetPartPdmNode;
  return S_OK;
}

HRESULT KDNEPdmUpdCtxOnContext::GetPdmNodesForDuplicate(CATBaseUnknown_var* pspSourcePartPdmNode,
                                                        CATBaseUnknown_var* pspSourceFilePdmNode,
                                                        CATBaseUnknown_var* pspTargetPartPdmNode,
                                                        CATBoolean* pbDuplicateDelete,
                                                        CATBoolean* pbDuplicateSupersede) {
  // Each output is optional. Nodes that were not set come back as null handles together with S_OK,
  // so the caller has to test them.
  if (pspSourcePartPdmNode) *pspSourcePartPdmNode = m_spSourcePartPdmNodeForDuplicate;
  if (pspSourceFilePdmNode) *pspSourceFilePdmNode = m_spSourceFilePdmNodeForDuplicate;
  if (pspTargetPartPdmNode) *pspTargetPartPdmNode = m_spTargetPartPdmNodeForDuplicate;
  if (pbDuplicateDelete) *pbDuplicateDelete = m_bDuplicateDelete;
  if (pbDuplicateSupersede) *pbDuplicateSupersede = m_bDuplicateSupersede;
  return S_OK;
}

// Names are not tested for repeats; a name stored twice does not change the answer of the search
// below.
void KDNEPdmUpdCtxOnContext::AddToCatDrwNameListProcessedAtDuplicate(const CATUnicodeString& usCatDrwName) {
  m_AlreadyProcessedCatDrwNames.Append(usCatDrwName);
}

CATBoolean KDNEPdmUpdCtxOnContext::IsInCatDrwNameListProcessedAtDuplicate(const CATUnicodeString& usCatDrwName) {
  // The search is linear and the comparison exact, so a name must be passed in the same spelling
  // as when it was added.
  for (int i = 1; i <= m_AlreadyProcessedCatDrwNames.Size(); ++i)
    if (m_AlreadyProcessedCatDrwNames[i] == usCatDrwName) return TRUE;
  return FALSE;
}

void KDNEPdmUpdCtxOnContext::RemoveCatDrwNameListProcessedAtDuplicate() { m_AlreadyProcessedCatDrwNames.RemoveAll(); }

// ---- check-in, design tables, data source, read-only products ----

HRESULT KDNEPdmUpdCtxOnContext::SetNodesInUpdateParamsMultiJobListForCheckIn(
    const CATListValKDNPsnNodeForUpdate& PsnNodesInJobMultiList) {
  m_PsnNodesInUpdateParamsMultiJobListForCheckIn = PsnNodesInJobMultiList;
  return S_OK;
}

HRESULT KDNEPdmUpdCtxOnContext::GetNodesInUpdateParamsMultiJobListForCheckIn(
    CATListValKDNPsnNodeForUpdate* pPsnNodesInJobMultiList) {
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::GetNodesInUpdateParamsMultiJobListForCheckIn");
  KDN_CHECK_ASSERT(pPsnNodesInJobMultiList != NULL);
  *pPsnNodesInJobMultiList = m_PsnNodesInUpdateParamsMultiJobListForCheckIn;
  KDN_RETURN_OK;
}

// Takes no argument, so it can only switch the mode on, and repeated calls change nothing.
void KDNEPdmUpdCtxOnContext::SetMultiJobCheckInEnabled() { m_bMultiJobCheckInEnabled = TRUE; }

CATBoolean KDNEPdmUpdCtxOnContext::IsMultiJobCheckInEnabled() { return m_bMultiJobCheckInEnabled; }

HRESULT KDNEPdmUpdCtxOnContext::AddRenamedDesignTable(const CATUnicodeString& usOrinalFullPath,
                                                      const CATBaseUnknown_var& spPdmNodeOnDesignTable) {
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::AddRenamedDesignTable");
  KDN_CHECK_ASSERT(usOrinalFullPath != "");
  KDN_CHECK_VAR(spPdmNodeOnDesignTable);
  // The path string is the key, so GetRenamedDesignTable finds the node only with the same string
  // that was used here.
  const HRESULT hr = KDNHtUtil::SetValue(usOrinalFullPath, spPdmNodeOnDesignTable, &m_RenamedDesignTableHt, 1);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  KDN_RETURN_OK;
}

HRESULT KDNEPdmUpdCtxOnContext::GetRenamedDesignTable(const CATUnicodeString& usOrinalFullPath,
                                                      CATBaseUnknown_var* pspPdmNodeOnDesignTable) {
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::GetRenamedDesignTable");
  KDN_CHECK_ASSERT(usOrinalFullPath != "");
  KDN_CHECK_ASSERT(pspPdmNodeOnDesignTable != NULL);
  const HRESULT hr = KDNHtUtil::GetValue(m_RenamedDesignTableHt, usOrinalFullPath, pspPdmNodeOnDesignTable);
  // Unlike RetrieveDialogAttrVals, a miss is reported as a failure here. The caller can branch on
  // the result and does not need to test the node.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

// Only the pointer is kept. Whoever owns the data source must see that it outlives its use here,
// or set null before it goes away.
void KDNEPdmUpdCtxOnContext::SetCorrespondingPartDataSourcePtr(KDNSchemaDataSource* pDataSource) {
  m_pCorrespondingPartDataSource = pDataSource;
}

KDNSchemaDataSource* KDNEPdmUpdCtxOnContext::GetCorrespondingPartDataSourcePtr() {
  return m_pCorrespondingPartDataSource;
}

HRESULT KDNEPdmUpdCtxOnContext::AddModifiedReadOnlyProducts(const CATListValCATUnicodeString& UnsavedReadOnlyProducts) {
  // Appends to what earlier calls collected and keeps repeated names.
  for (int i = 1; i <= UnsavedReadOnlyProducts.Size(); ++i) m_UnsavedReadOnlyProducts.Append(UnsavedReadOnlyProducts[i]);
  return S_OK;
}

HRESULT KDNEPdmUpdCtxOnContext::GetModifiedReadOnlyProducts(CATListValCATUnicodeString* pUnsavedReadOnlyProducts,
                                                            CATBoolean bRemove) {
  KDN_DEBUG_SCOPE("KDNEPdmUpdCtxOnContext::GetModifiedReadOnlyProducts");
  KDN_CHECK_ASSERT(pUnsavedReadOnlyProducts != NULL);
  *pUnsavedReadOnlyProducts = m_UnsavedReadOnlyProducts;
  // The copy is made before the list is emptied. With bRemove TRUE a collected name is handed out
  // once; with FALSE the next call returns it again, along with names added since.
  if (bRemove) m_UnsavedReadOnlyProducts.RemoveAll();
  KDN_RETURN_OK;
}
