// The design-table lines of the update job list, and the check for files of
// the exchange folder that a new design table would overwrite.

#include <set>
#include <string>

#include "CATDocument.h"
#include "CATErrorMacros.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNDesignTable.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNDesignTable.h"
#include "KDNDesignTableUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNInfoUtil.h"
#include "KDNInformation.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNSchemaUtil.h"
#include "KDNUpdateParamsDialog.h"

namespace {

// Looks the key up in the dialog's own message catalog and passes no parameters, so it suits only
// texts without placeholders.
CATUnicodeString UpdDesTabText(const char* iKey) {
  return CATMsgCatalog::BuildMessage("KDNUpdateParamsDialog", iKey, nullptr, 0, "");
}

// One information attribute of a design table's PDM object; a failed read
// is traced and leaves the text as it was.
void UpdDesTabReadInfo(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usName,
                       CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("UpdDesTabReadInfo");
  // The read goes into a local first, so whatever a failing call may have written there does not
  // reach the caller's string.
  CATUnicodeString usValue;
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr(usName, &usValue, TRUE, nullptr, TRUE);
  if (SUCCEEDED(hr))
    *pusValue = usValue;
  else
    KDN_TRACE("no '", usName, "' of the design table's PDM object");
  // CATIA keeps the last error globally. Clearing it here stops a tolerated read failure from
  // being taken later for the error of another call.
  CATError::CATCleanLastError();
}

}  // namespace

// Appends one line per design table of the node to nine parallel lists, first the changed tables,
// then the new ones. With two changed and three new tables every list grows by five entries. The
// call does more than read: for new tables it goes through CheckForUnrelatedDesTabFiles, which can
// ask the user and rename files in the exchange folder. When that check fails, its result is
// returned although the lists are already filled, so a caller should use them only on success.
HRESULT KDNUpdateParamsDialog::GetDesignTableAttributesForJoblist(
    const KDNPsnNodeForUpdate& Node, CATListValCATUnicodeString* pFileNames, CATListValCATUnicodeString* pKdnDisplays,
    CATListValCATUnicodeString* pPsnDisplays, CATListValCATUnicodeString* pLockedBys,
    CATListValCATUnicodeString* pPlmStates, CATListValCATUnicodeString* pBomTypes,
    CATListValCATUnicodeString* pPartNumbers, CATListValCATUnicodeString* pOperations,
    CATListValCATUnicodeString* pSessionStates) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::GetDesignTableAttributesForJoblist");
  // The texts are fetched once, ahead of the loops. Operation and state are used in matching
  // pairs: update or read-only for a changed table, create for a new one.
  const CATUnicodeString usOperationUpdate = UpdDesTabText("JobMultiList.Operation.Update");
  const CATUnicodeString usOperationReadOnly = UpdDesTabText("JobMultiList.Operation.ReadOnly");
  const CATUnicodeString usOperationCreate = UpdDesTabText("JobMultiList.Operation.Create");
  const CATUnicodeString usStateUpdate = UpdDesTabText("JobMultiList.State.Update");
  const CATUnicodeString usStateReadOnly = UpdDesTabText("JobMultiList.State.ReadOnly");
  const CATUnicodeString usStateCreate = UpdDesTabText("JobMultiList.State.Create");
  KDN_CHECK_ASSERT(pFileNames != NULL);
  KDN_CHECK_ASSERT(pKdnDisplays != NULL);
  KDN_CHECK_ASSERT(pPsnDisplays != NULL);
  KDN_CHECK_ASSERT(pLockedBys != NULL);
  KDN_CHECK_ASSERT(pPlmStates != NULL);
  KDN_CHECK_ASSERT(pBomTypes != NULL);
  KDN_CHECK_ASSERT(pPartNumbers != NULL);
  KDN_CHECK_ASSERT(pOperations != NULL);
  KDN_CHECK_ASSERT(pSessionStates != NULL);

  CATListValKDNDesignTable ChangedDesignTables, NewDesignTables, NewlyRelated;
  CATListValCATBaseUnknown_var ChangedPdmObjects, NewlyRelatedPdmObjects;
  CATIProduct_var spIProductOnReference;
  // Success alone is not enough, because the call may succeed and still hand back a null product.
  // Both cases take the document branch below.
  if (SUCCEEDED(Node.GetReferenceNode(&spIProductOnReference)) && !!spIProductOnReference) {
    HRESULT hr = KDNDesignTableUtil::GetDesignTableInformation(
        spIProductOnReference, &ChangedDesignTables, &ChangedPdmObjects, &NewDesignTables, &NewlyRelated,
        &NewlyRelatedPdmObjects, nullptr, nullptr, nullptr, "KDNPsnNodeForUpdate::GetDesignTableInformation", TRUE,
        GetPdmUpdateContextIntf());
    if (FAILED(hr)) return hr;
  } else {
    // Having no product is an expected case here, so the error it may have left is dropped before
    // the document is tried.
    CATError::CATCleanLastError();
    // A node without product (a drawing): its document and the PDM object
    // of its CATIA file, which may be missing.
    CATDocument* pDocument = nullptr;
    KDN_CHECK_HR(Node.GetCatDocPtrInSession(&pDocument), "PsnNodeForUpdate.GetCatDocPtrInSession");
    KDNIPdmNode_var spIPdmNodeOnCatiaFile;
    // A missing PDM object is passed on as a null handler, not treated as a failure. The reset
    // makes sure that nothing from the failed call is left in it.
    if (FAILED(Node.GetCorrespondingCatiaFilePdmNode(&spIPdmNodeOnCatiaFile))) spIPdmNodeOnCatiaFile = NULL_var;
    CATError::CATCleanLastError();
    HRESULT hr = KDNDesignTableUtil::GetDesignTableInformation(
        pDocument, spIPdmNodeOnCatiaFile, &ChangedDesignTables, &ChangedPdmObjects, &NewDesignTables, &NewlyRelated,
        &NewlyRelatedPdmObjects, nullptr, nullptr, nullptr, "KDNPsnNodeForUpdate::GetDesignTableInformation", TRUE,
        GetPdmUpdateContextIntf());
    if (FAILED(hr)) return hr;
  }

  // Changed design tables: each has its PDM object at the same position.
  for (int j = 1; j <= ChangedDesignTables.Size(); j++) {
    CATUnicodeString usFileName, usFileNameWithoutExtension;
    KDN_CHECK_HR(ChangedDesignTables[j].GetFileName(&usFileName, TRUE), "DesignTable.GetFileName");
    KDN_CHECK_HR(ChangedDesignTables[j].GetFileName(&usFileNameWithoutExtension, FALSE), "DesignTable.GetFileName");
    pFileNames->Append(usFileName);
    pPsnDisplays->Append(usFileNameWithoutExtension);
    KDNIPdmNode_var spIPdmNode;
    // CATIA lists count from 1. If the object list is shorter than the table list, the handler
    // stays null and is caught by the check that follows, instead of the list being read past its
    // end.
    if (j <= ChangedPdmObjects.Size()) spIPdmNode = ChangedPdmObjects[j];
    KDN_CHECK_VAR(spIPdmNode);
    // Each line reads its own texts: a value that cannot be read stays empty.
    CATUnicodeString usPartNumber, usPlmState, usDisplay, usLockedBy;
    UpdDesTabReadInfo(spIPdmNode, KDNPdmSessionUtil::GetCatiaPartNumberAttr(), &usPartNumber);
    UpdDesTabReadInfo(spIPdmNode, "KdnLifecycleState", &usPlmState);
    if (FAILED(spIPdmNode->GetDescriptionString(&usDisplay, FALSE))) {
      KDN_TRACE("no description of the design table's PDM object");
      // The failed call may have left part of a text behind, so the string is emptied and the
      // column stays blank.
      usDisplay = CATUnicodeString();
    }
    CATError::CATCleanLastError();
    pPartNumbers->Append(usPartNumber);
    // No BOM type is read for design tables, but the blank entry is still needed: the lists are
    // matched by position, and leaving it out would shift the column for the lines after it.
    pBomTypes->Append(CATUnicodeString());
    pPlmStates->Append(usPlmState);
    pKdnDisplays->Append(usDisplay);
    unsigned char bEditAllowed = FALSE;
    // The table counts as editable only if the query succeeds and also says yes. A failed query
    // therefore ends in the read-only branch. In the editable case the locked-by text comes from
    // the login of the current session.
    if (SUCCEEDED(KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNode, &bEditAllowed, TRUE)) && bEditAllowed) {
      (void)KDNPdmSessionUtil::GetSessionLoginInformation(&usLockedBy, nullptr, nullptr, nullptr, nullptr, TRUE);
      pOperations->Append(usOperationUpdate);
      pSessionStates->Append(usStateUpdate);
    } else {
      CATError::CATCleanLastError();
      // This query is made for the locked-by text it fills in. The flag is merely a required
      // output and does not influence the line, which is read-only in either case.
      unsigned char bCheckOutAllowed = FALSE;
      (void)KDNInfoUtil::PdmObjectIsCheckOutAllowed(spIPdmNode, &bCheckOutAllowed, &usLockedBy);
      pOperations->Append(usOperationReadOnly);
      pSessionStates->Append(usStateReadOnly);
    }
    CATError::CATCleanLastError();
    // Both branches leave their result in usLockedBy, so one append after them gives exactly one
    // entry per table. If neither call supplied a name, the entry is empty.
    pLockedBys->Append(usLockedBy);
  }

  // New design tables: no PDM object yet.
  CATListValCATUnicodeString NewFileNames, NewFilePaths, NewExMapPaths;
  for (int j = 1; j <= NewDesignTables.Size(); j++) {
    CATUnicodeString usFileName, usFileNameWithoutExtension, usFilePath, usExMapPath;
    KDN_CHECK_HR(NewDesignTables[j].GetFileName(&usFileName, TRUE), "DesignTable.GetFileName");
    KDN_CHECK_HR(NewDesignTables[j].GetFileName(&usFileNameWithoutExtension, FALSE), "DesignTable.GetFileName");
    KDN_CHECK_HR(NewDesignTables[j].GetFilePath(&usFilePath), "DesignTable.GetFilePath");
    KDN_CHECK_HR(NewDesignTables[j].GetExMapPath(&usExMapPath), "DesignTable.GetExMapPath");
    pFileNames->Append(usFileName);
    NewFileNames.Append(usFileName);
    pPsnDisplays->Append(usFileNameWithoutExtension);
    // With no PDM object to read a part number from, the file name without its extension stands
    // in: a table from "Bolt.xls" is listed with part number "Bolt".
    pPartNumbers->Append(usFileNameWithoutExtension);
    pKdnDisplays->Append(CATUnicodeString());
    pLockedBys->Append(CATUnicodeString());
    pPlmStates->Append(CATUnicodeString());
    pBomTypes->Append(CATUnicodeString());
    pOperations->Append(usOperationCreate);
    pSessionStates->Append(usStateCreate);
    // Names, paths and exchange folder paths are appended in the same pass, so one index means the
    // same table in all three. CheckForUnrelatedDesTabFiles depends on this.
    NewFilePaths.Append(usFilePath);
    NewExMapPaths.Append(usExMapPath);
  }
  if (NewFileNames.Size() > 0) {
    HRESULT hr = CheckForUnrelatedDesTabFiles(NewFileNames, NewFilePaths, NewExMapPaths);
    if (FAILED(hr)) return hr;
  }

  // These checks compare total sizes, not just the lines added here, so the lists must already
  // have equal lengths when they are passed in.
  KDN_CHECK_ASSERT(pFileNames->Size() == pKdnDisplays->Size());
  KDN_CHECK_ASSERT(pKdnDisplays->Size() == pPsnDisplays->Size());
  KDN_CHECK_ASSERT(pPsnDisplays->Size() == pLockedBys->Size());
  KDN_CHECK_ASSERT(pLockedBys->Size() == pPlmStates->Size());
  KDN_CHECK_ASSERT(pPlmStates->Size() == pPartNumbers->Size());
  KDN_CHECK_ASSERT(pPartNumbers->Size() == pOperations->Size());
  KDN_CHECK_ASSERT(pOperations->Size() == pSessionStates->Size());
  return S_OK;
}

// Works in two stages: it first collects the names that are in conflict, then, once consent is
// settled, renames those files. S_OK means the update may go on. A refusal by the user and a file
// that could not be renamed are both returned as errors, which the caller passes on.
HRESULT KDNUpdateParamsDialog::CheckForUnrelatedDesTabFiles(const CATListValCATUnicodeString& DesTblToBeCreFileNames,
                                                           const CATListValCATUnicodeString& DesTblToBeCreFilePaths,
                                                           const CATListValCATUnicodeString& DesTblToBeCreExMapPaths) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::CheckForUnrelatedDesTabFiles");
  if (DesTblToBeCreFileNames.Size() != DesTblToBeCreFilePaths.Size() ||
      DesTblToBeCreFilePaths.Size() != DesTblToBeCreExMapPaths.Size()) {
    KDN_TRACE("lists of different sizes: ", DesTblToBeCreFileNames.Size(), ", ", DesTblToBeCreFilePaths.Size(), ", ",
              DesTblToBeCreExMapPaths.Size());
    return S_OK;
  }
  // A new design table whose file does not already lie at its place in the
  // exchange folder would be written over a file of that name there. Paths
  // compare as the file system does: two names that differ in letter case
  // are two files.
  CATListValCATUnicodeString UnrelatedFileNames;
  std::set<std::string> Seen;
  for (int i = 1; i <= DesTblToBeCreFileNames.Size(); i++) {
    // Equal paths mean the file found in the exchange folder is the table's own, so it must not be
    // moved away. Only a table stored elsewhere can collide with a foreign file.
    if (DesTblToBeCreFilePaths[i] == DesTblToBeCreExMapPaths[i]) continue;
    unsigned char bExists = FALSE;
    KDN_CHECK_HR(KDNFileUtil::FileExistsInExMap(DesTblToBeCreFileNames[i], &bExists), "KDNFileUtil::FileExistsInExMap");
    // The name is put into the set only when the file exists, and a second table with the same
    // name is skipped. Listed twice, the file would be renamed twice, and the second attempt would
    // fail because it has already been moved.
    if (!bExists || !Seen.insert(DesTblToBeCreFileNames[i].ConvertToStdString()).second) continue;
    UnrelatedFileNames.Append(DesTblToBeCreFileNames[i]);
  }
  if (UnrelatedFileNames.Size() == 0) return S_OK;
  // Unattended nobody can answer the question: the files are only set aside
  // when the setting allows it, otherwise the update does not start.
  if (KDNGlobVarsUtil::GetScriptApiIsActive() || KDNGlobVarsUtil::GetUseBatchMode()) {
    CATUnicodeString usAllowed;
    if (!KDNSchemaUtil::SettingExists("SetAsideDesignTableFilesInScriptMode", &usAllowed) ||
        usAllowed.Compare("true") == 0) {
      CATUnicodeString usNames;
      // The separator goes before each name except the first, so two files give "A.xls, B.xls".
      for (int i = 1; i <= UnrelatedFileNames.Size(); i++)
        usNames += (i > 1 ? CATUnicodeString(", ") : CATUnicodeString()) + UnrelatedFileNames[i];
      KDNError* pError = new KDNError("UnrelatedDesignTableFilesInScriptMode", "KDNUpdateParamsDialog");
      // The first argument is the number of texts that follow and must be changed together with
      // them.
      pError->SetNLSParameters(1, usNames);
      KDN_RETURN_ERROR(pError);
    }
  }
  // The question is asked once for the whole list and before the first rename, so answering no
  // leaves the folder as it was.
  if (KDNPromptUtil::PromptMessage("UnrelatedDesignTableFilesInExMapMsg", UnrelatedFileNames,
                                   KDN_PROMPT_STYLE_QUESTION_YES_NO, "UnrelatedDesignTableFilesInExMapTitle",
                                   "OverwriteDesignTableFiles") == KDN_PROMPT_RESULT_NO)
    KDN_RETURN_ERROR(KDNMessageUtil::UpdatePdmCancelledInformation());

  // The files may hold work not yet in PDM: they are set aside under the
  // backup prefix, never deleted. A file that cannot be set aside (a backup
  // of its name is there already) stops the update before anything is
  // written over it.
  CATUnicodeString usExMapFolder;
  KDN_CHECK_HR(KDNSchemaUtil::GetExMapPath(&usExMapFolder), "KDNSchemaUtil::GetExMapPath");
  for (int i = 1; i <= UnrelatedFileNames.Size(); i++) {
    CATUnicodeString usPath, usBackupPath;
    KDN_CHECK_HR(KDNFileUtil::MakeComponentPath(usExMapFolder, UnrelatedFileNames[i], &usPath),
                 "KDNFileUtil::MakeComponentPath");
    // The backup stays in the same folder and only its name changes: "Bolt.xls" becomes
    // "KDNBACKUP_Bolt.xls".
    KDN_CHECK_HR(KDNFileUtil::MakeComponentPath(usExMapFolder, CATUnicodeString("KDNBACKUP_") + UnrelatedFileNames[i],
                                                &usBackupPath),
                 "KDNFileUtil::MakeComponentPath");
    // Whatever the reason for the failure, the loop ends here. Files renamed in earlier passes
    // keep their backup names, so with three files and a failure on the third, two have already
    // been moved.
    if (FAILED(KDNFileUtil::RenameFileNoReplace(usPath, usBackupPath))) {
      CATError::CATCleanLastError();
      KDNError* pError = new KDNError("UnrelatedDesignTableFileNotSetAside", "KDNUpdateParamsDialog");
      pError->SetNLSParameters(2, UnrelatedFileNames[i], CATUnicodeString("KDNBACKUP_") + UnrelatedFileNames[i]);
      KDN_RETURN_ERROR(pError);
    }
    KDN_TRACE("set '", usPath, "' aside as '", usBackupPath, "'");
    // Each renamed file gets its own message, which tells the user under which name to find it.
    // The result of adding the message is ignored, because the rename is already done and a
    // missing notice is no reason to stop the update.
    KDNInformation* pInformation = new KDNInformation("UnrelatedDesignTableFileSetAside", "KDNUpdateParamsDialog");
    pInformation->SetNLSParameters(2, UnrelatedFileNames[i], CATUnicodeString("KDNBACKUP_") + UnrelatedFileNames[i]);
    (void)KDNGlobVarsUtil::AddMessageToInfoListDialog(pInformation, TRUE);
    CATError::CATCleanLastError();
  }
  return S_OK;
}
