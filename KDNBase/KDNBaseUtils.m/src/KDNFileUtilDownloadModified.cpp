// Files of the exchange folder changed since their download, while their PDM
// objects are unchanged: overwritten by a fresh download or kept, as the
// schema or the user decides. A file to be overwritten is set aside, never
// deleted, so that a download that fails can give it back.

#include <sys/stat.h>

#include <set>
#include <string>

#include "CATError.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMsgCatalog.h"
#include "CATPathUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNFileUtilDownloadLocal.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableOwner.h"
#include "KDNHashTableStringValue.h"
#include "KDNHtUtil.h"
#include "KDNILoadCtx.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"

namespace {

// Collects the changed files of the exchange folder, settles once for the whole batch whether they
// are overwritten, and then carries that out file by file. The settings are read first into a
// KDNDownloadModifiedFiles, which the adding functions fill with parallel lists and ready-made
// prompt texts. The deciding function turns them into set-aside files, entries of the download
// list and records in the load context. Dropping objects with nothing left to fetch relies on
// those records, so it belongs after the decision. EndOverwriteOfModifiedFile closes each
// overwrite by deleting the set-aside copy or moving it back.
const int kDlListedFiles = 20;

enum DlDecision { DL_OVERWRITE, DL_KEEP };

// Asks Yes or No with the prompt texts of the keys; true for Yes.
bool DlConfirm(const CATUnicodeString& usDlPromptTitleKey, const CATUnicodeString& usDlPromptMessageKey,
               const CATUnicodeString& usDlPromptParameter) {
  const CATUnicodeString usTitle = CATMsgCatalog::BuildMessage("KDNUserPrompts", usDlPromptTitleKey, NULL, 0, "");
  // The message takes one parameter, which for the modified files is the whole list text, with a
  // line break before each file.
  const CATUnicodeString usMessage =
      CATMsgCatalog::BuildMessage("KDNUserPrompts", usDlPromptMessageKey, &usDlPromptParameter, 1, "");
  return KDNPromptUtil::ConfirmBoxYesNo(usTitle, usMessage, "") ? true : false;
}

// Counts attempts, not files now lying aside: it grows before each rename and nothing here lowers
// it. Two readings that differ tell that a set-aside was tried between them.
unsigned long g_ulDlSetAsideCount = 0;

}  // namespace

unsigned long KDNFileUtil::SetAsideCount() { return g_ulDlSetAsideCount; }

// True means that the download may write under the name, either because nothing lies there or
// because the file was moved aside. False means that the file has to be kept. Errors are traced or
// forgotten here, so the caller sees no reason, just the answer.
bool KDNDownloadSetAside(const CATUnicodeString& usFileName, bool bKnownAbsent) {
  // Nothing lies under a name the folder is known not to hold: the two paths
  // are not needed, only the refusals their making would give.
  if (bKnownAbsent) {
    CATUnicodeString usExMapPath;
    const HRESULT hrFolder = KDNSchemaUtil::GetExMapPath(&usExMapPath);
    // Both names are tested, since the set-aside name is joined to the folder as well. If either
    // is refused, the code goes on to the full path making below, which fails in its turn and
    // traces the reason.
    if (SUCCEEDED(hrFolder) && CATIsSinglePathComponent(usFileName) &&
        CATIsSinglePathComponent(KDNFileUtil::GetSetAsideFileName(usFileName)))
      return true;
    if (FAILED(hrFolder)) KDNErrorUtil::ForgetError(hrFolder);
  }
  CATUnicodeString usFilePath, usSetAsidePath;
  HRESULT hr = KDNDownloadSetAsidePaths(usFileName, &usFilePath, &usSetAsidePath);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNDownloadSetAsidePaths");
    KDNErrorUtil::ForgetError(hr);
    return false;
  }
  if (bKnownAbsent || !KDNDownloadEntryExists(usFilePath)) return true;
  // A set-aside copy from an overwrite that was never ended is the user's
  // too: neither of the two is given up.
  if (KDNDownloadEntryExists(usSetAsidePath)) {
    KDN_TRACE_LINE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary -> '", usSetAsidePath,
                   "' exists already -> '", usFileName, "' is kept");
    return false;
  }
  // Counted before the rename: a rename that fails part-way may still have
  // left a copy under the set-aside name.
  ++g_ulDlSetAsideCount;
  // The test above and this rename are two steps. An entry that appears under the set-aside name
  // in between makes the rename fail instead of being replaced.
  hr = KDNFileUtil::RenameFileNoReplace(usFilePath, usSetAsidePath);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::RenameFileNoReplace");
    KDNErrorUtil::ForgetError(hr);
    return false;
  }
  return true;
}

namespace {

// Undoes a set-aside when no download will follow: with 0 for bDownloaded the copy is moved back
// to its name, and without a copy nothing happens. A failure is traced and does not stop the
// caller.
void DlPutBack(const CATUnicodeString& usFileName) {
  const HRESULT hr = KDNFileUtil::EndOverwriteOfModifiedFile(usFileName, 0);
  KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::EndOverwriteOfModifiedFile");
  KDNErrorUtil::ForgetError(hr);
}

// The attribute name serves as a set, the file name as the key in it and the PDM object as the
// value. DlDecidedInContext and KDNDownloadDropObjectsWithNothingToFetch look the same names up
// again, so the spelling must agree. Without a load context nothing is recorded, and a failed
// record does not undo the decision.
void DlRecordInContext(KDNILoadCtx_var* pspILoadCtx, const char* iAttrName, const CATUnicodeString& usFileName,
                       const KDNIPdmObjNode_var& spIPdmObjNode) {
  if (!pspILoadCtx || !*pspILoadCtx) return;
  const HRESULT hr = (*pspILoadCtx)->SetAttr(iAttrName, usFileName, CATBaseUnknown_var(spIPdmObjNode));
  KDN_CHECK_HR_TRACE(hr, "spILoadCtx->SetAttr");
  KDNErrorUtil::ForgetError(hr);
}

// Keeping the object's own file does not mean that the object is left out of the download: the
// last step still appends it when it has specific CAD files. The decision is recorded before that,
// so that it is in the context by the time the object is in the list.
HRESULT DlKeep(const KDNIPdmObjNode_var& spIPdmObjNode, const CATUnicodeString& usFileName,
               CATListValCATBaseUnknown_var* pCatiaFilesToDownload, KDNILoadCtx_var* pspILoadCtx,
               CATHashTabKDNHashTableStringValue* pSpecificCadFilesHt) {
  KDN_DEBUG_SCOPE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary");
  KDN_TRACE_LINE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary -> Checking file to download [", usFileName,
                 "]: -> modified in exchange map -> do not download and overwrite");
  DlRecordInContext(pspILoadCtx, "DoNotDownloadAndOverwrite", usFileName, spIPdmObjNode);
  KDN_CHECK_HR(KDNDownloadSetDownloadedFlag(spIPdmObjNode), "KDNDownloadSetDownloadedFlag");
  KDN_CHECK_HR(KDNDownloadSpecificCadFilesStep(spIPdmObjNode, usFileName, pSpecificCadFilesHt, pCatiaFilesToDownload),
               "KDNDownloadSpecificCadFilesStep");
  KDN_RETURN_OK;
}

// An object may have a second file, the one of its external authoring tool, and the two are set
// aside together or not at all. If one of them cannot be moved, the object is handled as kept and
// is not appended here.
HRESULT DlOverwrite(const KDNIPdmObjNode_var& spIPdmObjNode, const CATUnicodeString& usFileName,
                    CATListValCATBaseUnknown_var* pCatiaFilesToDownload, KDNILoadCtx_var* pspILoadCtx,
                    CATHashTabKDNHashTableStringValue* pSpecificCadFilesHt) {
  KDN_DEBUG_SCOPE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary");
  CATUnicodeString usExternalFileName;
  if (KDNSchemaUtil::CheckForCadOwner() && KDNDownloadIsOfExternalAuthoringTool(spIPdmObjNode)) {
    const HRESULT hr = KDNInfoUtil::GetExternalFileNameFromPdm(spIPdmObjNode, &usExternalFileName, 1, 1);
    KDNErrorUtil::ForgetError(hr);
    // Compare gives nonzero for equal strings in the way it is used here, unlike strcmp. If both
    // names are the same, the external one is cleared, so that a single set-aside covers the file.
    if (usExternalFileName.Compare(usFileName) != 0) usExternalFileName = "";
  }
  const bool bExternalSetAside = usExternalFileName.GetLengthInChar() == 0 || KDNDownloadSetAside(usExternalFileName);
  // The order matters: the object's own file is not touched once the external one has failed. If
  // the external one was moved and the own file then fails, the external one is given back before
  // the object is kept.
  if (!bExternalSetAside || !KDNDownloadSetAside(usFileName)) {
    if (bExternalSetAside && usExternalFileName.GetLengthInChar() > 0) DlPutBack(usExternalFileName);
    return DlKeep(spIPdmObjNode, usFileName, pCatiaFilesToDownload, pspILoadCtx, pSpecificCadFilesHt);
  }
  KDN_TRACE_LINE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary -> Checking file to download [", usFileName,
                 "]: -> modified in exchange map -> download and overwrite");
  DlRecordInContext(pspILoadCtx, "DownloadAndOverwrite", usFileName, spIPdmObjNode);
  pCatiaFilesToDownload->Append(spIPdmObjNode);
  KDN_RETURN_OK;
}

// Whether the load context holds a decision on the file already.
bool DlDecidedInContext(KDNILoadCtx_var* pspILoadCtx, const CATUnicodeString& usFileName) {
  if (!pspILoadCtx || !*pspILoadCtx) return false;
  // An entry in either set counts as a decision. Just the success of the lookup is used, not the
  // object stored with it.
  for (const char* pcSet : {"DownloadAndOverwrite", "DoNotDownloadAndOverwrite"}) {
    CATBaseUnknown_var spDecided;
    const HRESULT hr = (*pspILoadCtx)->GetAttr(pcSet, usFileName, &spDecided);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr)) return true;
  }
  return false;
}

// A specific CAD file of an object that is downloaded for its specific CAD
// files: the download is told to leave a kept one alone; one to be replaced
// is set aside first, and the download's results end its overwrite. Without
// a load context the download cannot be told: the file is set aside for
// either answer, so that it can always be given back.
void DlDecideSpecificCadFile(const KDNIPdmObjNode_var& spIPdmObjNode, const CATUnicodeString& usFileName,
                             bool bOverwrite, KDNILoadCtx_var* pspILoadCtx) {
  const bool bContext = pspILoadCtx && !!*pspILoadCtx;
  // A failed set-aside falls through to the keep branch even when overwriting was chosen, so a
  // file that could not be moved is recorded as not to be overwritten.
  if ((bOverwrite || !bContext) && KDNDownloadSetAside(usFileName)) {
    KDN_TRACE_LINE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary -> Checking specific CAD file [", usFileName,
                   "]: -> modified in exchange map -> download and overwrite");
    DlRecordInContext(pspILoadCtx, "DownloadAndOverwrite", usFileName, spIPdmObjNode);
    return;
  }
  KDN_TRACE_LINE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary -> Checking specific CAD file [", usFileName,
                 "]: -> modified in exchange map -> do not download and overwrite");
  DlRecordInContext(pspILoadCtx, "DoNotDownloadAndOverwrite", usFileName, spIPdmObjNode);
}

}  // namespace

// Nonzero from Compare stands for a match, so "true" gives 1 and a text such as "false" or an
// empty one gives 0.
unsigned char KDNDownloadIsTrueText(const CATUnicodeString& usText) {
  return usText.Compare("true") != 0 ? 1 : 0;
}

// A setting that does not exist counts as off; its value is looked at after its existence is
// confirmed.
unsigned char KDNDownloadSettingIsTrue(const char* iSettingName) {
  CATUnicodeString usValue;
  return KDNSchemaUtil::SettingExists(iSettingName, &usValue) && KDNDownloadIsTrueText(usValue) ? 1 : 0;
}

// Uses lstat, so a symbolic link counts as an entry even if its target is gone, and so does a
// folder. With stat a dangling link would look like a free name. An lstat that fails for whatever
// reason gives 0.
unsigned char KDNDownloadEntryExists(const CATUnicodeString& usPath) {
  struct stat Status;
  return ::lstat(usPath.ConvertToStdString().c_str(), &Status) == 0 ? 1 : 0;
}

// Makes both paths from one file name, each as a single entry of the exchange folder: "a.CATPart"
// gives the paths of "a.CATPart" and "a.CATPart.KDNSETASIDE". The results are meant for use after
// success, as the first may be filled when the second is refused.
HRESULT KDNDownloadSetAsidePaths(const CATUnicodeString& usFileName, CATUnicodeString* pusFilePath,
                                 CATUnicodeString* pusSetAsidePath) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetSetAsideFileName");
  CATUnicodeString usExMapPath;
  KDN_CHECK_HR(KDNSchemaUtil::GetExMapPath(&usExMapPath), "KDNSchemaUtil::GetExMapPath");
  KDN_CHECK_HR(KDNFileUtil::MakeComponentPath(usExMapPath, usFileName, pusFilePath), "KDNFileUtil::MakeComponentPath");
  KDN_CHECK_HR(KDNFileUtil::MakeComponentPath(usExMapPath, KDNFileUtil::GetSetAsideFileName(usFileName),
                                              pusSetAsidePath),
               "KDNFileUtil::MakeComponentPath");
  KDN_RETURN_OK;
}

// The suffix follows the whole name, extension included, so "a.CATPart" and "a.CATDrawing" get
// different set-aside names. Setting aside and giving back both derive the name here; with a
// changed suffix, copies already lying in the folder would no longer be found.
CATUnicodeString KDNFileUtil::GetSetAsideFileName(const CATUnicodeString& usFileName) {
  return usFileName + ".KDNSETASIDE";
}

// Ends what KDNDownloadSetAside began. With a set-aside copy present there are two outcomes: the
// download succeeded and its file is there, so the copy is deleted; otherwise the copy goes back
// to its name. Once the copy is gone, a further call changes nothing.
HRESULT KDNFileUtil::EndOverwriteOfModifiedFile(const CATUnicodeString& usFileName, unsigned char bDownloaded) {
  const KDNFileUtil::ExMapChange NoteChange;
  KDN_DEBUG_SCOPE("KDNFileUtil::EndOverwriteOfModifiedFile");
  CATUnicodeString usFilePath, usSetAsidePath;
  KDN_CHECK_HR(KDNDownloadSetAsidePaths(usFileName, &usFilePath, &usSetAsidePath), "KDNDownloadSetAsidePaths");
  // Makes the call harmless for a file that was not set aside, for instance because nothing lay
  // under its name.
  if (!KDNDownloadEntryExists(usSetAsidePath)) KDN_RETURN_OK;
  // The caller's word that the download succeeded is not enough. If no entry lies under the name,
  // deleting the copy would leave the user with neither file.
  if (bDownloaded && KDNDownloadEntryExists(usFilePath)) {
    KDN_CHECK_HR(KDNFileUtil::DeleteFileInExmap(GetSetAsideFileName(usFileName)), "KDNFileUtil::DeleteFileInExmap");
    KDN_RETURN_OK;
  }
  // What a failed download left under the name gives way to the user's file.
  KDN_CHECK_HR(KDNFileUtil::MoveFileW(usSetAsidePath, usFilePath), "KDNFileUtil::MoveFileW");
  KDN_RETURN_OK;
}

// Appends the object to the download list when its KdnInfo names specific CAD files, and otherwise
// does nothing. DlKeep uses it so that those files are still fetched although the object's own
// file stays.
HRESULT KDNDownloadSpecificCadFilesStep(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usFileName,
                                        CATHashTabKDNHashTableStringValue* pSpecificCadFilesHt,
                                        CATListValCATBaseUnknown_var* pCatiaFilesToDownload) {
  KDN_DEBUG_SCOPE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary");
  CATUnicodeString usSpecificCadFiles;
  // KdnInfo "KdnSpecificCadFiles" (empty when there are none); the name is
  // made once, not for every file tested.
  static const CATUnicodeString usSpecificCadFilesName("KdnSpecificCadFiles");
  CATBoolean bExists = FALSE;
  HRESULT hr = !spIPdmNode ? E_FAIL
                           : spIPdmNode->GetKdnInfoAttr(usSpecificCadFilesName, &usSpecificCadFiles, FALSE, &bExists,
                                                        TRUE);
  KDNErrorUtil::ForgetError(hr);
  // A null node, an unreadable entry and an empty one all mean that there are no specific CAD
  // files; none of them is an error for the caller.
  if (FAILED(hr) || usSpecificCadFiles.GetLengthInChar() == 0) KDN_RETURN_OK;
  if (pSpecificCadFilesHt) {
    CATUnicodeString usKnown;
    // The table is used as a set with the file name as both key and value, so a name already there
    // is not entered again. The object is appended below in either case.
    hr = KDNHtUtil::GetValue(*pSpecificCadFilesHt, usFileName, &usKnown);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr)) {
      hr = KDNHtUtil::SetValue(usFileName, usFileName, pSpecificCadFilesHt);
      KDN_CHECK_HR_TRACE(hr, "KDNHtUtil::SetValue");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  pCatiaFilesToDownload->Append(spIPdmNode);
  KDN_RETURN_OK;
}

// Fills the settings part of the structure and leaves the collected files alone. It has to run
// before files are added, because the display attributes and bOverwriteUnclaimed shape the prompt
// lines.
HRESULT KDNDownloadReadModifiedSettings(KDNDownloadModifiedFiles& ioModified) {
  KDN_DEBUG_SCOPE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary");
  // Emptied first, so that a second reading does not add the same columns again.
  ioModified.DisplayAttributes.RemoveAll();
  CATUnicodeString usDisplay;
  if (KDNSchemaUtil::SettingExists("OverwriteModifiedFilesDisplayAttributes", &usDisplay) &&
      usDisplay.GetLengthInChar() > 0) {
    // The attributes are separated by "|", and each becomes one column of a prompt line:
    // "filename|X" gives lines such as "a.CATPart / value of X".
    const HRESULT hr = KDNStringUtil::ConvertStringToList(usDisplay, "|", &ioModified.DisplayAttributes);
    KDN_CHECK_HR_TRACE(hr, "KDNStringUtil::ConvertStringToList");
    KDNErrorUtil::ForgetError(hr);
  } else {
    ioModified.DisplayAttributes.Append("filename");
  }
  CATListValCATUnicodeString Values;
  // The list counts from 1. A single empty value is the same as no setting, which later leads to
  // the question. The values "" and "OverwriteUnclaimed" do count as set: the behaviour is then
  // empty, no question is asked, and files that may be edited are kept unless the script API is
  // active.
  ioModified.bBehaviourSet = KDNSchemaUtil::SettingExists("OverwriteModifiedBehavior", &Values) && Values.Size() > 0 &&
                                     !(Values.Size() == 1 && Values[1].GetLengthInChar() == 0)
                                 ? 1
                                 : 0;
  ioModified.usBehaviour = ioModified.bBehaviourSet ? Values[1] : CATUnicodeString();
  ioModified.bOverwriteUnclaimed =
      ioModified.bBehaviourSet && Values.Size() >= 2 && Values[2] == "OverwriteUnclaimed" ? 1 : 0;
  KDN_RETURN_OK;
}

// Adds one file to the lists that the decision walks through and, for the first files, one line to
// the prompt texts. The object may occur several times, once for each of its changed files.
HRESULT KDNDownloadAddModifiedFile(KDNDownloadModifiedFiles& ioModified, const KDNIPdmObjNode_var& spIPdmObjNode,
                                   const CATUnicodeString& usFileName, unsigned char bSpecificCadFile) {
  KDN_DEBUG_SCOPE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary");
  // These three lists must grow together, as the decision reads them by one index. The CATIA lists
  // count from 1 and the vector from 0, so file j has its flag at SpecificCadFile[j - 1].
  ioModified.ModifiedFilesInExmap.Append(spIPdmObjNode);
  ioModified.ModifiedFilenamesInExmap.Append(usFileName);
  ioModified.SpecificCadFile.push_back(bSpecificCadFile);
  // The limit holds for the prompt texts alone; files beyond it are still in the lists and are
  // decided like the others.
  if (ioModified.iCount < kDlListedFiles) {
    unsigned char bEditable = 1;
    if (ioModified.bOverwriteUnclaimed) {
      const HRESULT hr = KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmObjNode, &bEditable, 1);
      KDN_CHECK_HR_TRACE(hr, "IsEditAllowed");
      KDNErrorUtil::ForgetError(hr);
      // When the right to edit cannot be found out, the file is shown as editable. Leaving it out
      // would hide from the user a file that the answer may concern.
      if (FAILED(hr)) bEditable = 1;
    }
    KDNINodeAttributes_var spINodeAttributes = spIPdmObjNode;
    KDN_CHECK_VAR(spINodeAttributes);
    CATUnicodeString usLine = "\n";
    for (int i = 1; i <= ioModified.DisplayAttributes.Size(); i++) {
      if (i > 1) usLine.Append(" / ");
      const CATUnicodeString& usName = ioModified.DisplayAttributes[i];
      if (usName == "filename") {
        usLine.Append(usFileName);
      } else {
        CATUnicodeString usValue;
        const HRESULT hr = spINodeAttributes->GetStringAttributeValue(usName, &usValue, FALSE, TRUE);
        KDNErrorUtil::ForgetError(hr);
        // An attribute the object does not hold is named as missing, so that
        // the line never ends in an empty value.
        if (FAILED(hr))
          usValue = CATMsgCatalog::BuildMessage("KDNUserPrompts", "ModifiedFileWithoutDisplayAttribute", &usName, 1,
                                                "(no " + usName + ")");
        usLine.Append(usValue);
      }
    }
    ioModified.usAllFilesText.Append(usLine);
    // Files that may not be edited stay out of this text: with bOverwriteUnclaimed they are
    // overwritten whatever the answer is, so the question is not about them.
    if (bEditable) ioModified.usEditableFilesText.Append(usLine);
  } else if (ioModified.iCount == kDlListedFiles) {
    ioModified.usAllFilesText.Append("\n...");
    ioModified.usEditableFilesText.Append("\n...");
  }
  ioModified.iCount++;
  KDN_RETURN_OK;
}

// Looks through the specific CAD files of the given objects and adds those that exist and were
// changed. Objects whose entry or table cannot be read are skipped, while a failing path or file
// state ends the search with an error.
HRESULT KDNDownloadAddModifiedSpecificCadFiles(KDNDownloadModifiedFiles& ioModified,
                                               const CATListValCATBaseUnknown_var& Objects,
                                               KDNILoadCtx_var* pspILoadCtx) {
  KDN_DEBUG_SCOPE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary");
  // Several objects may name the same file. It is added once, with the first object that names it,
  // so that it is neither listed nor set aside twice.
  std::set<std::string> Seen;
  for (int i = 1; i <= Objects.Size(); i++) {
    const KDNIPdmObjNode_var spIPdmObjNode = Objects[i];
    const KDNIPdmNode_var spIPdmNode = Objects[i];
    if (!spIPdmObjNode || !spIPdmNode) continue;
    // Most objects have none: the entry is read before any table is made.
    CATUnicodeString usSpecificCadFiles;
    HRESULT hr = spIPdmNode->GetKdnInfoAttr("KdnSpecificCadFiles", &usSpecificCadFiles, FALSE, NULL, TRUE);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || usSpecificCadFiles.GetLengthInChar() == 0) continue;
    CATHashTabKDNHashTableStringValue SpecificFiles(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                                    100);
    // Declared after the table, so it is destroyed before it, while the table still exists.
    KDNHashTableOwner Owner(&SpecificFiles);
    hr = KDNInfoUtil::GetSpecificCadFilesHt(spIPdmObjNode, &SpecificFiles);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    int iPosition = 0;
    while (KDNHashTableStringValue* pFile = SpecificFiles.Next(iPosition)) {
      const CATUnicodeString usFileName = pFile->GetKey();
      if (!Seen.insert(usFileName.ConvertToStdString()).second) continue;
      // A decision already in the load context stands, and the user is not asked about the same
      // file again.
      if (DlDecidedInContext(pspILoadCtx, usFileName)) continue;
      // A name the download refuses, and a file whose document is open, are
      // not downloaded: nothing of them is replaced.
      if (!KDNFileUtil::IsNameFromOutsideAccepted(usFileName)) continue;
      CATUnicodeString usPath;
      hr = KDNFileUtil::CreateExMapFilePath(usFileName, &usPath);
      KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
      CATDocument* pDocument = NULL;
      hr = KDNDocUtil::GetDocumentPtrInSession(usPath, &pDocument);
      KDNErrorUtil::ForgetError(hr);
      if (SUCCEEDED(hr) && pDocument != NULL) continue;
      unsigned char bExists = 0, bModified = 0;
      // A file without a readable download record also counts as modified, so a file the user put
      // into the folder under this name is included.
      KDN_CHECK_HR(KDNFileUtil::FileExistsInExMap(usFileName, &bExists, &bModified), "KDNFileUtil::FileExistsInExMap");
      if (!bExists || !bModified) continue;
      KDN_TRACE_LINE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary -> Checking specific CAD file [", usFileName,
                     "]: -> modified in exchange map");
      KDN_CHECK_HR(KDNDownloadAddModifiedFile(ioModified, spIPdmObjNode, usFileName, 1), "KDNDownloadAddModifiedFile");
    }
  }
  KDN_RETURN_OK;
}

// Takes objects out of the download list when their own file is present and each specific CAD file
// is either kept or open in the session. Entries before iFirst are left alone. An object stays in
// the list if one of these points cannot be established.
HRESULT KDNDownloadDropObjectsWithNothingToFetch(const KDNDownloadModifiedFiles& Modified,
                                                 CATListValCATBaseUnknown_var* pCatiaFilesToDownload, int iFirst,
                                                 KDNILoadCtx_var* pspILoadCtx) {
  KDN_DEBUG_SCOPE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary");
  if (!pspILoadCtx || !*pspILoadCtx) KDN_RETURN_OK;
  std::set<std::string> Looked;
  for (int j = 1;
       j <= Modified.ModifiedFilesInExmap.Size() && j <= static_cast<int>(Modified.SpecificCadFile.size()); j++) {
    if (!Modified.SpecificCadFile[j - 1]) continue;
    const KDNIPdmNode_var spIPdmNode = Modified.ModifiedFilesInExmap[j];
    const KDNIPdmObjNode_var spIPdmObjNode = Modified.ModifiedFilesInExmap[j];
    // One look per PDM key is enough, even if the object's first listed file turns out not to be
    // kept: such a file has to be fetched, so the object stays whatever its other files are.
    if (!spIPdmNode || !spIPdmObjNode || !Looked.insert(spIPdmNode->GetPdmKey().ConvertToStdString()).second) continue;
    CATBaseUnknown_var spKept;
    HRESULT hr =
        (*pspILoadCtx)->GetAttr("DoNotDownloadAndOverwrite", Modified.ModifiedFilenamesInExmap[j], &spKept);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr)) continue;
    CATUnicodeString usOwnPath;
    hr = KDNFileUtil::GetCatiaFileExMapPath(CATBaseUnknown_var(spIPdmNode), &usOwnPath);
    KDNErrorUtil::ForgetError(hr);
    // If the object's own file is not in the folder, the object is still needed for that file.
    if (FAILED(hr) || !KDNDownloadEntryExists(usOwnPath)) continue;
    CATHashTabKDNHashTableStringValue SpecificFiles(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                                    100);
    KDNHashTableOwner Owner(&SpecificFiles);
    hr = KDNInfoUtil::GetSpecificCadFilesHt(spIPdmObjNode, &SpecificFiles);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr)) continue;
    // Holds until one file proves otherwise. With one file kept, one open and one neither, the
    // third sets it to false and the object stays.
    bool bNothingToFetch = true;
    int iPosition = 0;
    while (KDNHashTableStringValue* pFile = SpecificFiles.Next(iPosition)) {
      hr = (*pspILoadCtx)->GetAttr("DoNotDownloadAndOverwrite", pFile->GetKey(), &spKept);
      KDNErrorUtil::ForgetError(hr);
      if (SUCCEEDED(hr)) continue;
      CATUnicodeString usPath;
      CATDocument* pDocument = NULL;
      hr = KDNFileUtil::CreateExMapFilePath(pFile->GetKey(), &usPath);
      if (SUCCEEDED(hr)) hr = KDNDocUtil::GetDocumentPtrInSession(usPath, &pDocument);
      KDNErrorUtil::ForgetError(hr);
      // A file that is not marked as kept needs no download if its document is open. If its path
      // or document cannot be found, it counts as still to be fetched.
      if (FAILED(hr) || pDocument == NULL) {
        bNothingToFetch = false;
        break;
      }
    }
    if (!bNothingToFetch) continue;
    KDN_TRACE_LINE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary -> '", KDNTraceUtil::GetNodeString(spIPdmNode),
                   "': nothing to download");
    // Runs from the end, because removing a position moves the later entries down and a forward
    // loop would skip one. It goes on after a match, so repeated entries with the same PDM key are
    // all removed.
    for (int i = pCatiaFilesToDownload->Size(); i >= iFirst && i >= 1; i--) {
      const KDNIPdmNode_var spListed = (*pCatiaFilesToDownload)[i];
      if (!!spListed && spListed->GetPdmKey() == spIPdmNode->GetPdmKey()) pCatiaFilesToDownload->RemovePosition(i);
    }
  }
  KDN_RETURN_OK;
}

// Makes one decision for the batch and then applies it to each file, with bOverwriteUnclaimed able
// to change it for single files. Own files go through DlOverwrite or DlKeep, which may append the
// object to the download list; specific CAD files go through DlDecideSpecificCadFile, which does
// not touch that list.
HRESULT KDNDownloadDecideModifiedFiles(KDNDownloadModifiedFiles& ioModified,
                                       CATListValCATBaseUnknown_var* pCatiaFilesToDownload,
                                       KDNILoadCtx_var* pspILoadCtx,
                                       CATHashTabKDNHashTableStringValue* pSpecificCadFilesHt,
                                       unsigned char bOverwriteCatProducts) {
  KDN_DEBUG_SCOPE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary");
  const unsigned char bPerfLog = KDNDownloadSettingIsTrue("LogPdmUpdFileInfoInPerfLog");
  const CATUnicodeString& usList =
      ioModified.bOverwriteUnclaimed ? ioModified.usEditableFilesText : ioModified.usAllFilesText;

  // Keeping is the default, so a behaviour that matches none of the values below keeps the files
  // without a question.
  DlDecision Decision = DL_KEEP;
  // With the script API active no prompt is shown and the behaviour setting is not consulted.
  if (KDNGlobVarsUtil::GetScriptApiIsActive()) {
    Decision = DL_OVERWRITE;
  } else {
    const CATUnicodeString& usBehaviour = ioModified.usBehaviour;
    // A missing setting is handled like "AskOverwrite". As elsewhere here, nonzero from Compare
    // means that the texts match.
    if (!ioModified.bBehaviourSet || usBehaviour.Compare("AskOverwrite") != 0) {
      Decision = DlConfirm("OverwriteModifiedFilesTitle",
                           bOverwriteCatProducts ? "OverwriteModifiedCatPartFilesMessage"
                                                 : "OverwriteModifiedFilesMessage",
                           usList)
                     ? DL_OVERWRITE
                     : DL_KEEP;
    } else if (usBehaviour.Compare("Overwrite") != 0) {
      Decision = DL_OVERWRITE;
    } else if (usBehaviour.Compare("AskKeep") != 0) {
      // This question is the reverse of the one above: Yes keeps the files and No overwrites them.
      Decision = DlConfirm("KeepModifiedFilesTitle",
                           bOverwriteCatProducts ? "KeepModifiedCatPartFilesMessage" : "KeepModifiedFilesMessage",
                           usList)
                     ? DL_KEEP
                     : DL_OVERWRITE;
    }
    KDN_TRACE("setting 'OverwriteModifiedBehavior': ", KDNTraceUtil::GetBooleanString(ioModified.bBehaviourSet),
              " -> ", Decision == DL_OVERWRITE ? "overwrite" : "keep", "/",
              KDNTraceUtil::GetBooleanString(ioModified.bOverwriteUnclaimed));
  }

  for (int j = 1; j <= ioModified.ModifiedFilesInExmap.Size(); j++) {
    KDNIPdmObjNode_var spIPdmObjNode = ioModified.ModifiedFilesInExmap[j];
    KDN_CHECK_VAR(spIPdmObjNode);
    const CATUnicodeString& usFileName = ioModified.ModifiedFilenamesInExmap[j];
    bool bOverwrite = Decision == DL_OVERWRITE;
    if (ioModified.bOverwriteUnclaimed) {
      unsigned char bEditAllowed = 1;
      KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmObjNode, &bEditAllowed, 1),
                   "KDNInfoUtil::PdmObjectIsEditAllowed");
      // Works in one direction: it turns keep into overwrite for a file whose object may not be
      // edited, and leaves an overwrite as it is. After the answer "keep", an editable file stays
      // and one that is not editable is replaced.
      if (!bEditAllowed) bOverwrite = true;
      if (bPerfLog && Decision == DL_KEEP && !bEditAllowed &&
          (KDNDebugUtil::IsTraceOn() || KDNDebugUtil::GetDebugTraceLevel() == -1))
        KDNDebugUtil::WriteLine("OverwriteUnclaimed -> '", usFileName,
                                "' edit allowed : ", KDNTraceUtil::GetBooleanString(bEditAllowed),
                                " -> overwrite:", KDNTraceUtil::GetBooleanString(bOverwrite ? 1 : 0));
    }
    // The length test comes first, so a file without a flag in the vector is handled as the
    // object's own file instead of reading past the end.
    if (j <= static_cast<int>(ioModified.SpecificCadFile.size()) && ioModified.SpecificCadFile[j - 1]) {
      DlDecideSpecificCadFile(spIPdmObjNode, usFileName, bOverwrite, pspILoadCtx);
      continue;
    }
    if (bOverwrite)
      KDN_CHECK_HR(DlOverwrite(spIPdmObjNode, usFileName, pCatiaFilesToDownload, pspILoadCtx, pSpecificCadFilesHt),
                   "DlOverwrite");
    else
      KDN_CHECK_HR(DlKeep(spIPdmObjNode, usFileName, pCatiaFilesToDownload, pspILoadCtx, pSpecificCadFilesHt),
                   "DlKeep");
  }
  KDN_RETURN_OK;
}
