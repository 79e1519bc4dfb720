// Archives on the update road (saving the documents of an archive into the
// exchange folder, writing its structure file and packing it anew; whether an
// archive changed) and on the load road (unpacking the archives of a load
// before its documents are opened).

#include "KDNArchiveUtil.h"

#include <sys/stat.h>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATIAProduct.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMsgCatalog.h"
#include "KDNArchiveManager.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

namespace {

// The session's document stored at exactly this path; null when none.
CATDocument* ArcUpdDocumentAt(const CATUnicodeString& usPath) {
  // Null is the answer for an empty path, a failed lookup and a document whose StorageName differs
  // from usPath. The last comparison is exact, so a document the session found under another
  // spelling or folder is not taken for this one. Callers read null as "work from the file on
  // disk".
  CATDocument* pDocument = NULL;
  if (usPath.GetLengthInChar() == 0 || FAILED(CATDocumentServices::GetDocumentInSession(usPath, pDocument)) ||
      !pDocument || pDocument->StorageName() != usPath)
    return NULL;
  return pDocument;
}

// Design mode for the product, so that an instance whose document is not
// read yet reads it and has a document to save; what it answers changes
// nothing here.
void ArcUpdSwitchToDesignMode(const CATIProduct_var& spProduct) {
  CATIAProduct_var spIAProduct(spProduct);
  // A product that does not offer CATIAProduct is left alone. A failed switch is cleaned from the
  // error state here, so that a later call in the save does not meet a stale error.
  if (!!spIAProduct && FAILED(spIAProduct->ApplyWorkMode(DESIGN_MODE))) CATError::CATCleanLastError();
}

// Whether the document stored at the path is modified in the session.
bool ArcUpdModifiedInSession(const CATUnicodeString& usPath) {
  // A document that is not in the session counts as unmodified, and so does one whose state cannot
  // be read. IsArchiveDirty can afford this because it also compares the time stamps of the files
  // on disk.
  CATDocument* pDocument = ArcUpdDocumentAt(usPath);
  if (!pDocument) return false;
  unsigned char bModified = FALSE;
  const HRESULT hr = KDNDocUtil::DocumentIsModifiedInSession(pDocument, &bModified);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) && bModified;
}

// What tells whether a file was written anew: its identity, size and
// modification time to the nanosecond.
struct ArcUpdFileState {
  // The defaults describe a file that is not there, and two such states compare equal. A caller
  // that wants to know whether something was written must therefore test bExists as well as the
  // comparison, as SaveToDir does.
  bool bExists = false;
  dev_t Device = 0;
  ino_t Inode = 0;
  off_t Size = 0;
  struct timespec Modified = {0, 0};
  // One differing field is enough to make the states unequal. A save that replaces the file by a
  // new one of the same size still shows through the inode or the modification time.
  bool operator==(const ArcUpdFileState& o) const {
    return bExists == o.bExists && Device == o.Device && Inode == o.Inode && Size == o.Size &&
           Modified.tv_sec == o.Modified.tv_sec && Modified.tv_nsec == o.Modified.tv_nsec;
  }
};

ArcUpdFileState ArcUpdStateOf(const CATUnicodeString& usPath) {
  ArcUpdFileState State;
  struct stat Status;
  // lstat does not follow links, so a symbolic link, a directory and a missing path all give the
  // default state with bExists false.
  if (::lstat(usPath.ConvertToChar(), &Status) == 0 && S_ISREG(Status.st_mode)) {
    State.bExists = true;
    State.Device = Status.st_dev;
    State.Inode = Status.st_ino;
    State.Size = Status.st_size;
    State.Modified = Status.st_mtim;
  }
  return State;
}

// The "ArchiveContentFileName" entry of an archive node; a failed read is a
// plain failure.
HRESULT ArcUpdStructureFileName(const KDNIPdmNode_var& spNode, CATUnicodeString* pusName) {
  const HRESULT hr =
      spNode->GetKdnInfoAttr(KDNPdmSessionUtil::GetArchiveContentFileNameAttr(), pusName, TRUE, NULL, TRUE);
  // The caller receives E_FAIL whatever the node answered, and the original error is dropped. The
  // name itself is not examined here; the callers join it to the exchange folder with
  // MakeComponentPath.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return E_FAIL;
  }
  return S_OK;
}

}  // namespace

// ==== saving archives for update ====

HRESULT KDNArchiveUtil::ValidateArchiveInCatia(const CATUnicodeString&, const KDNIPdmNode_var&,
                                               const CATIProduct_var&, unsigned char* pbValidationFailed) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::ValidateArchiveInCatia");
  if (pbValidationFailed == NULL) {
    KDN_TRACE("(pbValidationFailed == NULL)");
    return E_FAIL;
  }
  *pbValidationFailed = 0;
  KDN_RETURN_OK;
}

// Saves one document under its own file name in the target directory. A document in the session
// goes through SaveAs, so that unsaved changes reach the file; otherwise the file on disk is
// copied. usSavedPath is set only on success and keeps the caller's value on failure.
HRESULT KDNArchiveUtil::SaveToDir(const CATUnicodeString& usSourcePath, const CATUnicodeString& usTargetDirectory,
                                  CATUnicodeString& usSavedPath) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::SaveToDir");
  CATUnicodeString usFileName, usTargetPath;
  HRESULT hr = KDNFileUtil::GetFileNameFromPathString(usSourcePath, &usFileName);
  if (SUCCEEDED(hr)) hr = KDNFileUtil::MakeComponentPath(usTargetDirectory, usFileName, &usTargetPath);
  KDNErrorUtil::ForgetError(hr);
  bool bSaved = false;
  if (SUCCEEDED(hr)) {
    CATDocument* pDocument = ArcUpdDocumentAt(usSourcePath);
    if (pDocument) {
      // The state must be taken before SaveAs, because a success code alone does not show that a
      // file was written. It is compared with the state after the save.
      const ArcUpdFileState Before = ArcUpdStateOf(usTargetPath);
      // The flag is cleared before the first save attempt and is not put back afterwards.
      pDocument->SetReadOnly(0);
      KDN_TRACE("KDNArchiveUtil::SaveToDir -> usExmapFullPath:[", usTargetPath, "]");
      HRESULT hrSave = CATDocumentServices::SaveAs(*pDocument, usTargetPath, CATUnicodeString(), 0);
      // A failed save is tried once more with the same arguments. When the second attempt fails
      // too, bSaved stays false and the file on disk is not copied, since the copy could lack the
      // changes made in the session.
      if (FAILED(hrSave)) hrSave = CATDocumentServices::SaveAs(*pDocument, usTargetPath, CATUnicodeString(), 0);
      if (SUCCEEDED(hrSave)) {
        // A save that wrote nothing: the file of the document is copied.
        const ArcUpdFileState After = ArcUpdStateOf(usTargetPath);
        // The save counts when the target exists and its state changed. If the target had inode 7
        // and the same inode, size and time remain afterwards, nothing was written and the source
        // file is copied; if it now has inode 9, no copy is needed.
        bSaved = (After.bExists && !(After == Before)) || SUCCEEDED(KDNFileUtil::CopyFileW(usSourcePath, usTargetPath));
      }
    } else {
      bSaved = SUCCEEDED(KDNFileUtil::CopyFileW(usSourcePath, usTargetPath));
    }
  }
  if (bSaved) KDNFileUtil::KeepExMapFilePrivate(usTargetPath);
  if (!bSaved) {
    // The target path is still empty when the file name or the path could not be built, so the
    // message then names the source instead.
    const CATUnicodeString usParam = usTargetPath.GetLengthInChar() > 0 ? usTargetPath : usSourcePath;
    KDN_TRACE(CATMsgCatalog::BuildMessage("KDNUserMessages", "KDNMessageUtil.SaveToDirFailed_1059", &usParam, 1));
    return E_FAIL;
  }
  usSavedPath = usTargetPath;
  // Recorded after the file has its final content. IsArchiveDirty compares this record with the
  // stamp on disk, and a file without a record makes the archive count as changed.
  g_KDNTimeStampManager.Update(usTargetPath);
  KDN_RETURN_OK;
}

HRESULT KDNArchiveUtil::CopySingleArchiveFileToXmap(const CATIProduct_var& spProduct,
                                                    const CATUnicodeString& usTargetDirectory,
                                                    CATListValCATUnicodeString& usSavedPaths) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::CopySingleArchiveFileToXmap");
  if (!spProduct) {
    KDN_TRACE("(spProduct==NULL_var)");
    return E_FAIL;
  }
  // The switch has to come before the path is asked for, because an instance whose document is not
  // read yet may have no path to give.
  ArcUpdSwitchToDesignMode(spProduct);
  CATUnicodeString usPath;
  HRESULT hr = GetProductFullPathAndType(spProduct, &usPath, NULL);
  KDNErrorUtil::ForgetError(hr);
  // A product without a usable path is passed over with success, so a component that has no file
  // of its own does not stop the whole archive from being saved.
  if (FAILED(hr) || usPath.GetLengthInChar() == 0 || usSavedPaths.Locate(usPath) > 0) KDN_RETURN_OK;
  CATUnicodeString usSavedPath;
  if (FAILED(SaveToDir(usPath, usTargetDirectory, usSavedPath))) {
    KDN_TRACE("RVQCommand::SaveToDir failed with path ", usPath);
    return E_FAIL;
  }
  usSavedPaths.Append(usSavedPath);
  KDN_RETURN_OK;
}

// Saves the documents of the whole structure, descendants first and the root last, and stops at
// the first failure. The list is emptied at the start, so on success it holds the paths of this
// run alone, ready to be handed to PackArchive. After a failure, files saved up to then remain in
// the target directory.
HRESULT KDNArchiveUtil::CopyArchiveFilesToXmap(const CATIProduct_var& spRoot, const CATUnicodeString& usTargetDirectory,
                                               CATListValCATUnicodeString& usSavedPaths) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::CopyArchiveFilesToXmap");
  if (!spRoot) {
    KDN_TRACE("KDN: AttachArchive: Selected is NULL");
    return E_FAIL;
  }
  ArcUpdSwitchToDesignMode(spRoot);
  usSavedPaths.RemoveAll();
  // The list belongs to this method and is deleted on the failure exit inside the loop as well as
  // after it. It may be null, which the loop condition tests; deleting null does nothing.
  CATListValCATBaseUnknown_var* pDescendants = spRoot->GetAllChildren("CATIProduct");
  for (int i = 1; pDescendants && i <= pDescendants->Size(); i++) {
    CATIProduct_var spProduct((*pDescendants)[i]);
    if (!spProduct) continue;
    if (FAILED(CopySingleArchiveFileToXmap(spProduct, usTargetDirectory, usSavedPaths))) {
      delete pDescendants;
      KDN_TRACE("CopySingleArchiveFileToXmap failed");
      return E_FAIL;
    }
  }
  delete pDescendants;
  if (FAILED(CopySingleArchiveFileToXmap(spRoot, usTargetDirectory, usSavedPaths))) {
    KDN_TRACE("CopySingleArchiveFileToXmap Root failed");
    return E_FAIL;
  }
  KDN_RETURN_OK;
}

// The order of steps matters: the documents are saved, the structure file and its DTD are written,
// and then everything is packed, because PackArchive takes these files from the disk. A null node
// is allowed and means that the names are made from the part number.
HRESULT KDNArchiveUtil::SaveAndPackArchive(const CATIProduct_var& spArchiveRoot,
                                           const KDNIPdmNode_var& spArchiveNode) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::SaveAndPackArchive");
  const CATIProduct_var& spIProductOnArchiveRoot = spArchiveRoot;
  KDN_CHECK_VAR(spIProductOnArchiveRoot);
  KDNILinkToKdn_var spILinkToKdnOnArchiveRoot(spArchiveRoot);
  KDN_CHECK_VAR(spILinkToKdnOnArchiveRoot);
  CATUnicodeString usPartNumber;
  KDN_CHECK_HR(spILinkToKdnOnArchiveRoot->GetCatiaPartNumberForLink(&usPartNumber, 0, NULL),
               "spILinkToKdnOnArchiveRoot->GetCatiaPartNumberForLink");
  KDN_CHECK_ASSERT(usPartNumber.GetLengthInChar() > 0);

  CATUnicodeString usStructureFileName, usRootFileName;
  HRESULT hr = S_OK;
  if (!!spArchiveNode) {
    if (FAILED(ArcUpdStructureFileName(spArchiveNode, &usStructureFileName))) {
      KDN_TRACE("KDN: spIPdmNode->GetKdnInfoAttr failed");
      return E_FAIL;
    }
    hr = GetRootFileName(spArchiveNode, &usRootFileName);
    KDNErrorUtil::ForgetError(hr);
  } else {
    // Without a node, part number "Bracket" gives the structure file "Bracket.xml" and, further
    // down, the archive "Bracket.RVQArchive". E_FAIL is no error here; it makes the next step ask
    // the product for the root file name.
    usStructureFileName = usPartNumber + ".xml";
    hr = E_FAIL;
  }
  if (FAILED(hr))
    KDN_CHECK_HR(KDNFileUtil::GetReferenceFileName(spArchiveRoot, &usRootFileName, NULL),
                 "KDNFileUtil::GetReferenceFileName");

  CATUnicodeString usExMap;
  KDN_CHECK_HR(KDNSchemaUtil::GetExMapPath(&usExMap), "KDNSchemaUtil::GetExMapPath");
  // Names made of the part number or read from the node stay in the folder.
  CATUnicodeString usStructureFilePath, usArchivePath;
  const CATUnicodeString usArchiveName = usPartNumber + ".RVQArchive";
  KDN_CHECK_HR(KDNFileUtil::MakeComponentPath(usExMap, usStructureFileName, &usStructureFilePath),
               "KDNFileUtil::MakePath");
  KDN_CHECK_HR(KDNFileUtil::MakeComponentPath(usExMap, usArchiveName, &usArchivePath), "KDNFileUtil::MakePath");
  KDN_TRACE("KDN: archive root file '", usRootFileName, "' in ", usExMap);

  if (!!spArchiveNode) {
    unsigned char bValidationFailed = 0;
    hr = ValidateArchiveInCatia(usStructureFilePath, spArchiveNode, spArchiveRoot, &bValidationFailed);
    KDNErrorUtil::ForgetError(hr);
  }

  CATListValCATUnicodeString SavedPaths;
  KDN_CHECK_HR(CopyArchiveFilesToXmap(spArchiveRoot, usExMap, SavedPaths), "CopyArchiveFilesToXmap");
  KDN_CHECK_HR(WriteStructureFile(spArchiveRoot, usStructureFilePath, usExMap), "WriteStructureFile");
  KDN_CHECK_HR(PackArchive(usArchivePath, usStructureFilePath, SavedPaths), "PackArchive");
  // The archive is registered with the load manager after packing has succeeded, so a failed pack
  // leaves no entry for an archive that was not built.
  KDN_CHECK_HR(g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(usPartNumber, static_cast<unsigned char>(1),
                                                             usArchiveName),
               "g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot");
  // Reading the new structure file has to wait until now. WriteStructureFile and PackArchive still
  // take the parent part number and the non-CATIA file names from what g_KDNArchiveManager held
  // for this path before. The time stamps are then set for the content just read.
  g_KDNArchiveManager.Read(usStructureFilePath);
  hr = g_KDNArchiveManager.SetTimeStampForNonCatiaFiles(usStructureFilePath);
  KDNErrorUtil::ForgetError(hr);
  KDN_RETURN_OK;
}

HRESULT KDNArchiveUtil::SaveAndPackArchive(const KDNPsnNodeForUpdate& PsnNodeForUpdate) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::SaveAndPackArchive");
  CATListValCATBaseUnknown_var InstanceNodes;
  KDN_CHECK_HR(PsnNodeForUpdate.GetInstanceNodeList(&InstanceNodes), "PsnNodeForUpdate.GetInstanceNodeList");
  CATIProduct_var spIProductOnPsnNode;
  // With exactly one instance that instance is used, so that WriteStructureFile can ask it for its
  // father product. With none or several there is no single father to name, and the reference is
  // taken instead.
  if (InstanceNodes.Size() == 1) {
    spIProductOnPsnNode = InstanceNodes[1];
  } else {
    KDN_CHECK_HR(PsnNodeForUpdate.GetReferenceNode(&spIProductOnPsnNode), "PsnNodeForUpdate.GetReferenceNode");
  }
  KDN_CHECK_VAR(spIProductOnPsnNode);
  KDNIPdmNode_var spIPdmNodeOnArchive;
  KDN_CHECK_HR(PsnNodeForUpdate.GetCorrespondingCatiaFilePdmNode(&spIPdmNodeOnArchive),
               "PsnNodeForUpdate.GetCorrespondingCatiaFilePdmNode");
  KDN_CHECK_HR(SaveAndPackArchive(spIProductOnPsnNode, spIPdmNodeOnArchive), "SaveAndPackArchive");
  KDN_RETURN_OK;
}

// The tests run one after another, and the first one that finds a change sets the flag and returns
// S_OK. An error code means that the question could not be answered, for example because the root
// has no PDM node; the flag is 0 then and must not be read as "unchanged".
HRESULT KDNArchiveUtil::IsArchiveDirty(const CATIProduct_var& spArchiveRoot, unsigned char* pbIsDirty) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::IsArchiveDirty");
  const CATIProduct_var& spIProductOnArchiveRoot = spArchiveRoot;
  KDN_CHECK_VAR(spIProductOnArchiveRoot);
  KDN_CHECK_ASSERT(pbIsDirty != NULL);
  *pbIsDirty = 0;
  KDNILinkToKdn_var spILinkToKdnOnArchiveRoot(spArchiveRoot);
  KDN_CHECK_VAR(spILinkToKdnOnArchiveRoot);
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNodeOnArchiveFileObj;
  KDN_CHECK_HR(spILinkToKdnOnArchiveRoot->CatiaFilePdmNodeExists(&bExists, &spIPdmNodeOnArchiveFileObj, FALSE),
               "spILinkToKdnOnArchiveRoot->CatiaFilePdmNodeExists");
  if (!bExists || !spIPdmNodeOnArchiveFileObj) return E_FAIL;

  CATUnicodeString usExMap;
  KDN_CHECK_HR(KDNSchemaUtil::GetExMapPath(&usExMap), "KDNSchemaUtil::GetExMapPath");
  CATUnicodeString usStructureFileName;
  if (FAILED(ArcUpdStructureFileName(spIPdmNodeOnArchiveFileObj, &usStructureFileName))) {
    KDN_TRACE("KDNArchiveUtil::IsArchiveDirty -> spIPdmNodeOnArchiveFileObj->GetKdnInfoAttr did not succeed on the "
              "following node:");
    KDN_CHECK_HR(KDNTraceUtil::PrintKdnInfoAttributes(spIPdmNodeOnArchiveFileObj),
                 "KDNTraceUtil::PrintKdnInfoAttributes");
    return E_FAIL;
  }
  CATUnicodeString usStructureFilePath;
  KDN_CHECK_HR(KDNFileUtil::MakeComponentPath(usExMap, usStructureFileName, &usStructureFilePath),
               "KDNFileUtil::MakePath");
  CATUnicodeString usRootFileName, usRootPath;
  // A root name that cannot be found is tolerated. The root path then stays empty,
  // ArcUpdDocumentAt answers null for it, and the root is still tested through its entry in Paths.
  HRESULT hr = GetRootFileName(spIPdmNodeOnArchiveFileObj, &usRootFileName);
  if (SUCCEEDED(hr)) hr = KDNFileUtil::MakeComponentPath(usExMap, usRootFileName, &usRootPath);
  KDNErrorUtil::ForgetError(hr);

  // The documents of the structure in the session: paths and file names, the
  // root's first.
  CATListValCATUnicodeString Paths, FileNames;
  auto AddDocumentOf = [&](const CATIProduct_var& spProduct) {
    CATUnicodeString usPath, usFileName;
    HRESULT hrPath = GetProductFullPathAndType(spProduct, &usPath, NULL);
    KDNErrorUtil::ForgetError(hrPath);
    // A document used by several instances is listed once. Paths and FileNames grow together, so
    // equal indexes belong to the same document; the file name may be empty, and the name
    // comparisons below skip it.
    if (usPath.GetLengthInChar() == 0 || Paths.Locate(usPath) > 0) return;
    hrPath = KDNFileUtil::GetFileNameFromPathString(usPath, &usFileName);
    KDNErrorUtil::ForgetError(hrPath);
    Paths.Append(usPath);
    FileNames.Append(usFileName);
  };
  AddDocumentOf(spArchiveRoot);
  CATListValCATBaseUnknown_var* pDescendants = spArchiveRoot->GetAllChildren("CATIProduct");
  for (int i = 1; pDescendants && i <= pDescendants->Size(); i++) {
    CATIProduct_var spProduct((*pDescendants)[i]);
    if (!!spProduct) AddDocumentOf(spProduct);
  }
  delete pDescendants;

  auto Dirty = [&](const char* pcWhy) {
    KDN_TRACE(pcWhy);
    *pbIsDirty = 1;
    return S_OK;
  };
  if (g_KDNArchiveManager.GetNonCatiaChanged(usStructureFilePath)) return Dirty("Non Catia dirty");
  if (ArcUpdModifiedInSession(usRootPath)) return Dirty("Root dirty");
  for (int i = Paths.Size(); i >= 1; i--)
    if (Paths[i].GetLengthInChar() > 0 && ArcUpdModifiedInSession(Paths[i])) return Dirty("child dirty");

  CATListValCATUnicodeString PartFileNames, StoredNames;
  g_KDNArchiveManager.GetPartAttributes(usStructureFilePath, "FILENAME", PartFileNames);
  for (int i = 1; i <= PartFileNames.Size(); i++)
    if (PartFileNames[i].GetLengthInChar() > 0) StoredNames.Append(PartFileNames[i]);
  // The structure file keeps the root apart from its parts, so its name is added here. Without it
  // the root's document in FileNames would be reported as an added file.
  StoredNames.Append(g_KDNArchiveManager.GetRootAttribute(usStructureFilePath, "FILENAME"));
  // The names are compared in both directions. If the structure file lists a.CATPart and
  // r.CATProduct while the session has r.CATProduct and b.CATPart, a.CATPart is missing and the
  // answer is "removed File"; with a.CATPart still present, the second loop would find b.CATPart
  // as added.
  for (int i = 1; i <= StoredNames.Size(); i++)
    if (StoredNames[i].GetLengthInChar() > 0 && FileNames.Locate(StoredNames[i]) <= 0) return Dirty("removed File");
  for (int i = 1; i <= FileNames.Size(); i++)
    if (FileNames[i].GetLengthInChar() > 0 && StoredNames.Locate(FileNames[i]) <= 0) return Dirty("added File");

  for (int i = 1; i <= Paths.Size(); i++) {
    const CATUnicodeString usRecorded = g_KDNTimeStampManager.GetTimeStamp(Paths[i]);
    CATUnicodeString usCurrent;
    hr = KDNTimeStampManager::GetFileTimeStamp(Paths[i], &usCurrent);
    KDNErrorUtil::ForgetError(hr);
    // Doubt counts as a change: a document without a recorded stamp, or whose file gives no
    // current stamp, makes the archive dirty just as a differing stamp does.
    if (usRecorded.GetLengthInChar() == 0 || FAILED(hr) || usCurrent.GetLengthInChar() == 0 ||
        usCurrent != usRecorded)
      return Dirty("timestamp check failed");
  }
  KDN_RETURN_OK;
}

// ==== archives before opening ====

HRESULT KDNArchiveUtil::ProcessArchivesBeforeOpen(CATListValCATBaseUnknown_var& PdmNodes) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::ProcessArchivesBeforeOpen");
  if (PdmNodes.Size() == 0) KDN_RETURN_OK;
  for (int i = 1; i <= PdmNodes.Size(); i++) {
    KDNIPdmNode_var spIPdmNode(PdmNodes[i]);
    if (!spIPdmNode) continue;
    CATUnicodeString usClassName;
    HRESULT hr = spIPdmNode->GetClassName(&usClassName);
    KDNErrorUtil::ForgetError(hr);
    if (usClassName.GetLengthInChar() == 0) continue;
    unsigned char bIsArchive = 0;
    KDN_CHECK_HR(KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_RVQARCHIVE, usClassName, &bIsArchive),
                 "KDNPdmSessionUtil::IsCatiaFileClass");
    if (!bIsArchive) continue;
    // Unpacking must come before the names are asked for, because GetStoredArchiveFileNames
    // answers from the structure file that UnpackArchive has put into the exchange folder and read
    // into g_KDNArchiveManager.
    KDN_CHECK_HR(UnpackArchive(spIPdmNode), "UnpackArchive");
    // The archive's CATIA file name, as the PDM holds it.
    CATUnicodeString usArchiveFileName;
    KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usArchiveFileName, 1),
                 "KDNInfoUtil::GetCatiaFileNameFromPdm");
    CATListValCATUnicodeString StoredNames;
    KDN_CHECK_HR(GetStoredArchiveFileNames(spIPdmNode, &StoredNames), "KDNArchiveUtil::GetStoredArchiveFileNames");
    for (int j = StoredNames.Size(); j >= 1; j--) {
      if (StoredNames[j].GetLengthInChar() == 0) continue;
      // The link is made by name: each non-empty stored part file name is marked as content of
      // usArchiveFileName. The root's file name is not in this list, since the stored names are
      // those of the parts.
      KDN_CHECK_HR(g_KDNLoadManager.SetCatiaFileIsRvqArchiveContent(StoredNames[j], static_cast<unsigned char>(1),
                                                                    usArchiveFileName),
                   "g_KDNLoadManager.SetCatiaFileIsRvqArchiveContent");
    }
  }
  KDN_RETURN_OK;
}
