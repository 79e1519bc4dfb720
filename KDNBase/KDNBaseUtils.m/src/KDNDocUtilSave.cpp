// The CATIA document services: saving documents in the exchange folder under
// the file names that PDM knows, and renaming a session document after its
// PDM file object.

#include <string>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmWindow.h"
#include "CATIADocument.h"
#include "CATIProduct.h"
#include "CATPathUtil.h"
#include "CATSession.h"
#include "CATSessionServices.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIGlobal.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"

namespace {

// A name that becomes a file of the exchange folder must be one entry of it;
// any other is refused as the file utilities refuse it, before a file or the
// document is touched.
HRESULT DocSaveCheckComponent(const CATUnicodeString& usFileName) {
  return KDNFileUtil::CheckNameFromOutside(usFileName, __FILE__, __LINE__);
}

// Holds the document's lock (outside batch mode) and its former read-only
// flag while it is saved. Leaving on a failure releases the lock and gives
// the document its read-only flag back; a successful save calls Unlock and
// Keep.
class DocSaveState {
 public:
  // The read-only flag is read here, so the object must be created before the document is made
  // writable. Otherwise the former state would be lost.
  explicit DocSaveState(CATDocument* pDocument) : m_pDocument(pDocument), m_bWasReadOnly(pDocument->IsReadOnly()) {}
  ~DocSaveState() {
    // True only between a successful Lock and the call of Unlock, so batch mode and a failed Lock
    // release nothing.
    if (m_bLocked) {
      const HRESULT hr = ::CATUnLockDocument(*m_pDocument);
      if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    }
    // The flag is put back only when the document had it before. One that was writable stays
    // writable after a failed save too.
    if (!m_bKeep && m_bWasReadOnly) m_pDocument->SetReadOnly(TRUE);
  }
  // A copy would release the same lock a second time when it is destroyed.
  DocSaveState(const DocSaveState&) = delete;
  DocSaveState& operator=(const DocSaveState&) = delete;

  HRESULT Lock() {
    const HRESULT hr = ::CATLockDocument(*m_pDocument);
    // Only a lock that was really obtained is noted, so the destructor cannot lower one that
    // belongs to somebody else.
    if (SUCCEEDED(hr)) m_bLocked = true;
    return hr;
  }
  HRESULT Unlock() {
    // Cleared before the call, so the destructor does not try again when the unlocking fails. The
    // caller gets that failure as the result.
    m_bLocked = false;
    return ::CATUnLockDocument(*m_pDocument);
  }
  // The save is done: the document stays writable.
  void Keep() { m_bKeep = true; }

 private:
  // Not owned. The document has to outlive this object, because the destructor still calls it.
  CATDocument* m_pDocument;
  bool m_bWasReadOnly;
  bool m_bLocked = false;
  bool m_bKeep = false;
};

// Puts the file name into the information list's documents that could not be
// saved.
HRESULT DocSaveListNotSaved(const CATUnicodeString& usSaveAsFileName) {
  KDN_DEBUG_SCOPE("KDNDocUtil::SaveDocumentInExMap");
  KDNIGlobal_var spIGlobal;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalInterface");
  KDN_CHECK_VAR(spIGlobal);
  hr = spIGlobal->AddDocumentCouldNotBeSavedInfo(usSaveAsFileName);
  KDN_CHECK_HR(hr, "spIGlobal->AddDocumentCouldNotBeSavedInfo");
  KDN_RETURN_OK;
}

// The save in place: drawings through the automation interface unless the
// setting "CatDrwForceRegularSave" is "true", everything else through the
// document services.
HRESULT DocSaveInPlace(CATDocument* pDocument, HRESULT* phrSave) {
  // Two results are kept apart: the return value tells whether a way of saving could be chosen,
  // and *phrSave tells how the save itself went. The caller has to look at both.
  KDN_DEBUG_SCOPE("KDNDocUtil::SaveDocumentInExMap");
  CATUnicodeString usDocType;
  HRESULT hr = KDNDocUtil::GetDocumentType(pDocument, &usDocType);
  KDN_CHECK_HR(hr, "KDNDocUtil::GetDocumentType");
  if (usDocType == "CATDrawing") {
    CATUnicodeString usForce;
    // The setting counts only with the exact text "true". A missing setting or any other value
    // leaves drawings on the automation interface.
    const bool bForced = KDNSchemaUtil::SettingExists("CatDrwForceRegularSave", &usForce) && usForce == "true";
    CATIADocument* piCATIADocument = NULL;
    hr = pDocument->QueryInterface(IID_CATIADocument, reinterpret_cast<void**>(&piCATIADocument));
    // A drawing without the automation interface is no error: it falls back to the document
    // services.
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || piCATIADocument == NULL || bForced) {
      // With the forced setting the interface was obtained but is not used, and its reference
      // still has to be given back.
      if (piCATIADocument) piCATIADocument->Release();
      *phrSave = CATDocumentServices::Save(*pDocument, FALSE);
      KDN_TRACE("drawing: used CATDocumentServices::Save -> hr:'", static_cast<long>(*phrSave), "'");
    } else {
      *phrSave = piCATIADocument->Save();
      piCATIADocument->Release();
      KDN_TRACE("drawing: used piCATIADocument->Save -> hr:'", static_cast<long>(*phrSave), "'");
    }
    KDN_RETURN_OK;
  }
  *phrSave = CATDocumentServices::Save(*pDocument, FALSE);
  KDN_TRACE("used CATDocumentServices::Save -> hr:'", static_cast<long>(*phrSave), "'");
  KDN_RETURN_OK;
}

// Whether the extension is one of the generic-shape extensions the session
// sent at login (exact comparison; none while the session sent none).
bool DocSaveIsGenericShapeExtension(const CATUnicodeString& usExtension) {
  if (usExtension.GetLengthInChar() == 0) return false;
  for (const CATUnicodeString* pusGeneric :
       {&usGENERICSHAPE_1, &usGENERICSHAPE_2, &usGENERICSHAPE_3, &usGENERICSHAPE_4, &usGENERICSHAPE_5})
    if (pusGeneric->GetLengthInChar() > 0 && usExtension == *pusGeneric) return true;
  return false;
}

// A generic-shape document that the save left at its old place: its file is
// copied to the exchange-folder path and becomes the product's shape there.
HRESULT DocSaveReplaceGenericShape(CATDocument* pDocument, const CATUnicodeString& usExMapFilePath,
                                   CATIProduct_var* pspIProduct) {
  KDN_DEBUG_SCOPE("KDNDocUtil::SaveDocumentInExMap");
  // Nothing is to be done without a product, or when the save has moved the document to the
  // exchange-folder path.
  if (pspIProduct == NULL || !*pspIProduct || pDocument->StorageName() == usExMapFilePath) KDN_RETURN_OK;
  CATUnicodeString usExtension;
  HRESULT hr = KDNFileUtil::GetFileExtensionFromFileName(usExMapFilePath, &usExtension);
  // A path whose extension cannot be taken is not a generic shape, so the finished save still
  // counts as a success.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  if (!DocSaveIsGenericShapeExtension(usExtension)) KDN_RETURN_OK;
  const CATUnicodeString usPartNumber = (*pspIProduct)->GetPartNumber();
  // The part number is passed on to the replacement of the shape. Without one the product keeps
  // the shape it has.
  if (usPartNumber.GetLengthInChar() == 0) KDN_RETURN_OK;
  KDN_TRACE("generic shape '", pDocument->StorageName(), "' -> copy '", usExMapFilePath, "'");
  // The copy comes before the replacement, because the product's shape is then set to the file at
  // this path.
  hr = KDNFileUtil::CopyFileW(pDocument->StorageName(), usExMapFilePath);
  KDN_CHECK_HR(hr, "KDNFileUtil::CopyFile");
  // The caller's own call for this path ran before the copy was written, so it is repeated for the
  // copied file.
  KDNFileUtil::KeepExMapFilePrivate(usExMapFilePath);
  hr = KDNPsnTreeUtil::ReplaceDefaultShape(*pspIProduct, usPartNumber, usExtension, usExMapFilePath);
  KDN_CHECK_HR(hr, "KDNPsnTreeUtil::ReplaceDefaultShape");
  KDN_RETURN_OK;
}

}  // namespace

// Saves the document under the given name in the exchange folder, in place when it already stands
// there. The steps depend on their order: the name is checked, the document is made writable and
// locked, the target path is completed, and only then is the file written. Until Keep is called,
// each early return lets DocSaveState undo the lock and the read-only change. A file name that
// fails the check leaves the document unchanged.
HRESULT KDNDocUtil::SaveDocumentInExMap(const CATUnicodeString& usSaveAsFileName, CATDocument* pDocument,
                                        const CATUnicodeString& usFormat, unsigned char bSaveAsNew,
                                        CATIProduct_var* pspIProduct) {
  KDN_DEBUG_SCOPE("KDNDocUtil::SaveDocumentInExMap");
  KDN_CHECK_ASSERT(usSaveAsFileName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pDocument != NULL);
  HRESULT hr = DocSaveCheckComponent(usSaveAsFileName);
  if (FAILED(hr)) return hr;

  // Must stand before SetReadOnly(FALSE), since its constructor records the former flag.
  DocSaveState State(pDocument);
  pDocument->SetReadOnly(FALSE);
  const bool bBatch = KDNGlobVarsUtil::GetUseBatchMode();
  if (!bBatch) {
    hr = State.Lock();
    KDN_CHECK_HR(hr, "::CATLockDocument");
  }

  CATUnicodeString usExMapFilePath;
  hr = KDNFileUtil::CreateExMapFilePath(usSaveAsFileName, &usExMapFilePath);
  KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
  // The extension is added before the paths are compared and the owner is looked up, since both
  // need the complete path. A name without its extension would not match the document's own file.
  hr = KDNFileUtil::AddFileExtensionIfNecessary(pDocument, &usExMapFilePath, usFormat);
  KDN_CHECK_HR(hr, "KDNFileUtil::AddFileExtensionIfNecessary");

  const CATUnicodeString usDocStorageName = pDocument->StorageName();
  const bool bInPlace = usExMapFilePath == usDocStorageName;
  if (bInPlace)
    KDN_TRACE("usExMapFilePath == usDocStorageName == '", usExMapFilePath, "' -> Save, not SaveAs");
  KDN_TRACE("non-interactive");

  HRESULT hrSave = S_OK;
  if (!bInPlace) {
    // The file of another open document is never written over: that
    // document's edits and the file it stands for would be lost.
    CATSession* pSession = ::GetPtrSession();
    CATDocument* pOwner = pSession ? pSession->FindByStorageName(usExMapFilePath) : NULL;
    // Finding the document itself under the target path is no conflict; only a different one stops
    // the save.
    if (pOwner != NULL && pOwner != pDocument) {
      KDN_TRACE("'", usExMapFilePath, "' is the file of another document in the session -> not saved");
      // The message names the file and the folder it already stands in.
      CATUnicodeString usTargetName, usFolder;
      hr = KDNFileUtil::GetFileNameFromPathString(usExMapFilePath, &usTargetName);
      KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
      hr = KDNFileUtil::GetDirPathFromPathString(usExMapFilePath, &usFolder);
      KDN_CHECK_HR(hr, "KDNFileUtil::GetDirPathFromPathString");
      hr = DocSaveListNotSaved(usSaveAsFileName);
      // If the name cannot be listed, that is only traced, so the caller still receives the
      // refusal with the file and folder.
      KDN_CHECK_HR_TRACE(hr, "DocSaveListNotSaved");
      KDN_RETURN_ERROR(KDNMessageUtil::CannotSaveInExMapExistingFileError(usTargetName, usFolder));
    }
    // A failed save is tried once more, so there are at most two attempts. hrSave holds the result
    // of the last one, and the error of each failed attempt is forgotten.
    for (int Attempt = 0; Attempt < 2; Attempt++) {
      if (bSaveAsNew)
        hrSave = CATDocumentServices::SaveAsNew(*pDocument, usExMapFilePath, FALSE);
      else
        hrSave = CATDocumentServices::SaveAs(*pDocument, usExMapFilePath, usFormat, FALSE);
      if (SUCCEEDED(hrSave)) break;
      KDNErrorUtil::ForgetError(hrSave);
    }
  } else {
    hr = DocSaveInPlace(pDocument, &hrSave);
    // This is a failure before any save was tried, for example an unknown document type. The
    // result of the save itself is examined below.
    if (FAILED(hr)) return hr;
  }

  if (FAILED(hrSave)) {
    KDNErrorUtil::ForgetError(hrSave);
    KDN_TRACE("hr:'", static_cast<long>(hrSave), "' (save failed)");
    // The file name reaches the user through the information list, since the failure returned
    // below carries no message of its own.
    hr = DocSaveListNotSaved(usSaveAsFileName);
    if (FAILED(hr)) return hr;
    KDN_RETURN_FAIL;
  }

  KDNFileUtil::KeepExMapFilePrivate(usExMapFilePath);
  // Called before Unlock, so the document stays writable even when the unlocking fails: its file
  // has already been written.
  State.Keep();
  if (!bBatch) {
    hr = State.Unlock();
    if (FAILED(hr)) KDN_TRACE("'", usExMapFilePath, "' is saved, but the document could not be unlocked");
    // An unlock failure is returned although the file is saved, and the generic-shape step is then
    // left out. The trace line above tells this case from a failed save.
    KDN_CHECK_HR(hr, "::CATUnLockDocument");
  }
  // Comes last because it compares the storage name after the save with the target path.
  hr = DocSaveReplaceGenericShape(pDocument, usExMapFilePath, pspIProduct);
  if (FAILED(hr)) return hr;
  KDN_RETURN_OK;
}

// Saves under the document's present file name. With an empty format and no product, the extension
// is settled by the document itself and the generic-shape step does nothing.
HRESULT KDNDocUtil::SaveCatDocInExMap(CATDocument* pDocument) {
  KDN_DEBUG_SCOPE("KDNDocUtil::SaveCatDocInExMap");
  KDN_CHECK_ASSERT(pDocument != NULL);
  CATUnicodeString usFileName;
  HRESULT hr = KDNFileUtil::GetFileName(pDocument, &usFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileName");
  hr = SaveDocumentInExMap(usFileName, pDocument, CATUnicodeString(), FALSE, NULL);
  KDN_CHECK_HR(hr, "SaveDocumentInExMap");
  KDN_RETURN_OK;
}

// A document in the session is saved. For one that is not, the result tells whether a file of that
// name already exists in the exchange folder: success if it does, a plain failure if not.
HRESULT KDNDocUtil::SaveCatDocInExMap(const CATUnicodeString& usStorageName) {
  KDN_DEBUG_SCOPE("KDNDocUtil::SaveCatDocInExMap");
  CATDocument* pDocument = NULL;
  HRESULT hr = CATDocumentServices::GetDocumentInSession(usStorageName, pDocument);
  if (SUCCEEDED(hr)) {
    hr = SaveCatDocInExMap(pDocument);
    KDN_CHECK_HR(hr, "SaveCatDocInExMap");
    KDN_RETURN_OK;
  }
  // Not being in the session is an expected case here, so its error is dropped before the folder
  // is examined.
  KDNErrorUtil::ForgetError(hr);
  KDN_TRACE("document not in session -> cannot be saved");
  CATUnicodeString usFileName;
  hr = KDNFileUtil::GetFileNameFromPathString(usStorageName, &usFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
  unsigned char bExists = FALSE;
  hr = KDNFileUtil::FileExistsInExMap(usFileName, &bExists);
  KDN_CHECK_HR(hr, "KDNFileUtil::FileExistsInExMap");
  if (bExists) {
    KDN_TRACE("file exists in exchange map -> okay");
    KDN_RETURN_OK;
  }
  KDN_TRACE("file does not exist in exchange map -> not okay");
  KDN_RETURN_FAIL;
}

// Refuses a save that would change only the extension. "Bracket.CATPart" saved as
// "Bracket.CATProduct" is an error, while "Plate.CATProduct" passes because the base names differ.
// Equal names pass as well, and so does a name whose base or extension cannot be determined.
HRESULT KDNDocUtil::CheckForWrongExtension(const CATUnicodeString& usOriginalFileNameWithExtension,
                                           const CATUnicodeString& usDocFileNameForSaveAs) {
  KDN_DEBUG_SCOPE("KDNDocUtil::CheckForWrongExtension");
  CATUnicodeString usOriginalBase, usNewBase;
  HRESULT hr = KDNFileUtil::GetFileNameWithoutExtension(usOriginalFileNameWithExtension, &usOriginalBase);
  if (SUCCEEDED(hr)) hr = KDNFileUtil::GetFileNameWithoutExtension(usDocFileNameForSaveAs, &usNewBase);
  if (FAILED(hr)) {
    // The check cannot tell: it lets the save go on.
    CATError* pError = CATError::CATGetLastError(hr);
    KDN_TRACE_LINE("KDNDocUtil::CheckForWrongExtension -> usNlsMsg:'",
                   pError ? pError->GetNLSMessage() : CATUnicodeString(), "'");
    if (pError) pError->Release();
    KDN_RETURN_OK;
  }
  // Different base names cannot be a mere change of extension, so the extensions are not compared.
  if (usOriginalBase != usNewBase) KDN_RETURN_OK;
  CATUnicodeString usOriginalExt, usNewExt;
  hr = KDNFileUtil::GetFileExtensionFromFileName(usOriginalFileNameWithExtension, &usOriginalExt);
  if (FAILED(hr) || usOriginalExt.GetLengthInChar() == 0) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  hr = KDNFileUtil::GetFileExtensionFromFileName(usDocFileNameForSaveAs, &usNewExt);
  if (FAILED(hr) || usNewExt.GetLengthInChar() == 0) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  if (usOriginalExt == usNewExt) KDN_RETURN_OK;

  KDN_TRACE_LINE("KDNDocUtil::CheckForWrongExtension -> ", "usOriginalFileNameWithExtension:'",
                 usOriginalFileNameWithExtension, "', usDocFileNameForSaveAs:'", usDocFileNameForSaveAs, "'");
  hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(
      KDNMessageUtil::CannotSaveInExMapExistingFileError(usOriginalFileNameWithExtension, usDocFileNameForSaveAs),
      TRUE);
  // The list entry is an addition to the returned error, so a failure to add it does not replace
  // that error.
  KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  KDN_RETURN_ERROR(
      KDNMessageUtil::CannotSaveInExMapExistingFileError(usOriginalFileNameWithExtension, usDocFileNameForSaveAs));
}

// Chooses the file name, then leaves the writing to SaveDocumentInExMap. A given new name comes
// first, next a name built from the format, and last the document's present name. Under
// independent native file names the choice may be taken back afterwards, so a caller that needs
// the real name has to ask for pusSavedFileName.
HRESULT KDNDocUtil::SaveCatDocInExMapAs(CATDocument* pDocument, const CATUnicodeString& usNewDocFileName,
                                        const CATUnicodeString& usFormat, const CATUnicodeString& usAddedSuffix,
                                        CATUnicodeString* pusSavedFileName, unsigned char bSaveAsNew,
                                        CATIProduct_var* pspIProduct, KDNIPdmUpdCtx_var* pspIPdmUpdCtx,
                                        const CATUnicodeString& usPdmNodeGeneration) {
  KDN_DEBUG_SCOPE("KDNDocUtil::SaveCatDocInExMapAs");
  KDN_CHECK_ASSERT(pDocument != NULL);
  KDN_TRACE("usNewDocFileName:'", usNewDocFileName, "', usFormat : '", usFormat, "', usAddedSuffix:'", usAddedSuffix,
            "', usPdmNodeGeneration:'", usPdmNodeGeneration, "', document storage name:'", pDocument->StorageName(),
            "'");
  CATUnicodeString usOriginalFileNameWithExtension;
  HRESULT hr = KDNFileUtil::GetFileName(pDocument, &usOriginalFileNameWithExtension);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileName");

  // Becomes FALSE only when the name is built from a format. A given new name leaves it TRUE even
  // if a format is passed too.
  unsigned char bSameFileType = TRUE;
  CATUnicodeString usDocFileNameForSaveAs;
  if (usNewDocFileName.GetLengthInChar() > 0) {
    usDocFileNameForSaveAs = usNewDocFileName;
    KDN_TRACE("new doc file name: '", usDocFileNameForSaveAs, "'");
  } else if (usFormat.GetLengthInChar() > 0) {
    CATUnicodeString usBase;
    hr = KDNFileUtil::GetFileNameWithoutExtension(usOriginalFileNameWithExtension, &usBase);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameWithoutExtension");
    // Example: "Bracket.CATPart" with suffix "_A" and format "stp" gives "Bracket_A.stp". The
    // suffix is used in this branch only.
    usDocFileNameForSaveAs = usBase + usAddedSuffix + "." + usFormat;
    bSameFileType = FALSE;
    KDN_TRACE("different file type: '", usDocFileNameForSaveAs, "'");
  } else {
    usDocFileNameForSaveAs = usOriginalFileNameWithExtension;
    KDN_TRACE("original CATIA file name: '", usDocFileNameForSaveAs, "'");
  }

  // A null pointer and an empty context both count as "not duplicating".
  const unsigned char bIsIdDuplicateContext =
      (pspIPdmUpdCtx != NULL && !!*pspIPdmUpdCtx && (*pspIPdmUpdCtx)->IsInDuplicateProcess()) ? TRUE : FALSE;
  const unsigned char bIndependent = KDNPdmSessionUtil::IndependentNativeFileName() ? TRUE : FALSE;
  KDN_TRACE("bSameFileType:", static_cast<int>(bSameFileType), ", bIsIdDuplicateContext:",
            static_cast<int>(bIsIdDuplicateContext), ", IndependentNativeFileName:", static_cast<int>(bIndependent));

  // A format asks for another file type on purpose, so the extension is checked only without one.
  if (usFormat.GetLengthInChar() == 0) {
    hr = CheckForWrongExtension(usOriginalFileNameWithExtension, usDocFileNameForSaveAs);
    KDN_CHECK_HR(hr, "CheckForWrongExtension");
  }

  // With independent native file names an existing document keeps its name. Example: "A.CATPart"
  // to be saved as "B.CATPart" with generation "2" is saved as "A.CATPart", and with generation
  // "1" as "B.CATPart". Drawings, duplications and changes of file type take the new name
  // regardless. An empty generation is not "1", so it keeps the old name.
  if (bIndependent && usDocFileNameForSaveAs != usOriginalFileNameWithExtension && bSameFileType &&
      !KDNFileUtil::FileHasExtension(usOriginalFileNameWithExtension, "CATDrawing") && !bIsIdDuplicateContext &&
      usPdmNodeGeneration != "1") {
    KDN_TRACE("not saving '", usOriginalFileNameWithExtension, "' as '", usDocFileNameForSaveAs, "'.");
    usDocFileNameForSaveAs = usOriginalFileNameWithExtension;
  }

  KDN_TRACE("saving '", usOriginalFileNameWithExtension, "' as '", usDocFileNameForSaveAs, "'");
  hr = SaveDocumentInExMap(usDocFileNameForSaveAs, pDocument, usFormat, bSaveAsNew, pspIProduct);
  KDN_CHECK_HR(hr, "SaveDocumentInExMap");
  if (pusSavedFileName) {
    // Read back from the document after the save, because the chosen name may have been given up
    // above or completed with an extension.
    hr = KDNFileUtil::GetFileNameFromPathString(pDocument->StorageName(), pusSavedFileName);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
  }
  KDN_RETURN_OK;
}

// Renames only if the node has an old file name, that file is open in the session and it has a
// window. If one of these is missing there is nothing to rename, and the result is success.
HRESULT KDNDocUtil::RenameCatDocumentInSession(const KDNIPdmNode_var& spIPdmNodeOnCatiaFile) {
  KDN_DEBUG_SCOPE("KDNDocUtil::RenameCatDocumentInSession");
  KDN_CHECK_VAR(spIPdmNodeOnCatiaFile);
  // The entry's name follows the session's naming ("KdnOldCatiaFileName"
  // or "KdnOldCadFileName").
  const CATUnicodeString usOldFileNameAttr = KDNPdmSessionUtil::GetOldFileNameKdnAttr();
  CATUnicodeString usOldFileName;
  HRESULT hr = spIPdmNodeOnCatiaFile->GetKdnInfoAttr(usOldFileNameAttr, &usOldFileName, FALSE, NULL, TRUE);
  if (FAILED(hr) || usOldFileName.GetLengthInChar() == 0) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("KDNInfo attribute 'KdnOldCadFileName' does not exist");
    KDN_RETURN_OK;
  }
  CATUnicodeString usFileName;
  // Unlike a missing old name, a new name that cannot be read is returned as a failure.
  hr = spIPdmNodeOnCatiaFile->GetKdnInfoAttr(KDNPdmSessionUtil::GetFileNameAttr(), &usFileName, TRUE, NULL, TRUE);
  KDN_CHECK_HR(hr, "spIPdmNodeOnCatiaFile->GetKdnInfoAttr");
  KDN_TRACE("trying to rename '", usOldFileName, "' to '", usFileName, "'");

  CATUnicodeString usOldExMapPath;
  // The session still knows the document under its old name, so the search uses the old
  // exchange-folder path.
  hr = KDNFileUtil::CreateExMapFilePath(usOldFileName, &usOldExMapPath);
  KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
  CATDocument* pDocument = NULL;
  hr = CATDocumentServices::GetDocumentInSession(usOldExMapPath, pDocument);
  if (FAILED(hr) || pDocument == NULL) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("did not find document '", usOldExMapPath, "' in the CATIA session.");
    KDN_RETURN_OK;
  }
  CATFrmWindow* pFrmWindow = NULL;
  // The overload below requires a window, so a document open without one is left as it is.
  hr = GetFirstWindowPtrOfEditor(static_cast<const CATDocument*>(pDocument), &pFrmWindow);
  if (FAILED(hr) || pFrmWindow == NULL) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("could not get the window of '", usOldExMapPath, "'");
    KDN_RETURN_OK;
  }
  hr = RenameCatDocumentInSession(spIPdmNodeOnCatiaFile, pDocument, pFrmWindow);
  KDN_CHECK_HR(hr, "RenameCatDocumentInSession");
  KDN_RETURN_OK;
}

// The renaming is a save under the name from PDM, followed by the window's title. A failed save
// leaves the title unchanged.
HRESULT KDNDocUtil::RenameCatDocumentInSession(const KDNIPdmNode_var& spIPdmNode, CATDocument* pDoc,
                                               CATFrmWindow* pFrmWindow) {
  KDN_DEBUG_SCOPE("KDNDocUtil::RenameCatDocumentInSession");
  KDN_CHECK_ASSERT(pDoc != NULL);
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  CATUnicodeString usCatiaFileName;
  HRESULT hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usCatiaFileName, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
  CATUnicodeString usSavedFileName;
  // No update context and an empty generation are passed. Under independent native file names, a
  // document other than a drawing therefore keeps its present name.
  hr = SaveCatDocInExMapAs(pDoc, usCatiaFileName, CATUnicodeString(), CATUnicodeString(), &usSavedFileName, FALSE,
                           NULL, NULL, CATUnicodeString());
  KDN_CHECK_HR(hr, "SaveCatDocInExMapAs");
  // The title takes the name the document was really saved under, which need not be the one PDM
  // gave.
  pFrmWindow->SetBaseName(usSavedFileName);
  KDN_RETURN_OK;
}
