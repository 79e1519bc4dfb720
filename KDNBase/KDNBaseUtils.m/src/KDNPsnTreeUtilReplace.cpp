// Services on the CATIA product structure: replacing a child by another
// product, copying a document for a replacement, and saving documents that
// exist only in the session into the exchange folder.
//
// Exchange-folder files are never written over here: a file of the target
// name that is not the source itself is reported to the user
// ("CannotSaveInExMapExistingFile_1178") and nothing is copied or saved.

#include "CATAutomationTypes.h"
#include "CATDocument.h"
#include "CATIAProduct.h"
#include "CATIAProducts.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIPsnNode.h"
#include "KDNMessageUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNPsnTreeUtilLocal.h"
#include "KDNTraceUtil.h"

namespace {

// Releases the automation objects on every exit.
struct PsnReplAutomationObjects {
  // All five pointers start as NULL, so the destructor can run after an exit at any stage and
  // releases only what was obtained.
  CATIAProduct* pParent = NULL;
  CATIAProduct* pChild = NULL;
  CATIAProduct* pNewChildNode = NULL;
  CATIAProduct* pReplaced = NULL;
  CATIAProducts* pProducts = NULL;
  ~PsnReplAutomationObjects() {
    // The casts give the braced list one element type; CATIAProduct and CATIAProducts pointers
    // mixed would not let the loop deduce it.
    for (CATBaseUnknown* pObject : {static_cast<CATBaseUnknown*>(pParent), static_cast<CATBaseUnknown*>(pChild),
                                    static_cast<CATBaseUnknown*>(pNewChildNode), static_cast<CATBaseUnknown*>(pReplaced),
                                    static_cast<CATBaseUnknown*>(pProducts)})
      if (pObject) pObject->Release();
  }
};

// The file of the exchange folder reported as taken: its name and the folder.
CATError* PsnReplTakenFile(const CATUnicodeString& usExMapFilePath) {
  CATUnicodeString usFileName, usFolder;
  KDNFileUtil::GetFileNameFromPathString(usExMapFilePath, &usFileName);
  KDNFileUtil::GetDirPathFromPathString(usExMapFilePath, &usFolder);
  return KDNMessageUtil::CannotSaveInExMapExistingFileError(usFileName, usFolder);
}

}  // namespace

// Replaces the child through the parent's products collection, either by the file at
// usFilePathForReplace or, when spIProductOnNewChildNode is set, by that product; the path is then
// not used. *pspIProductOnChild is the old child on entry and the new one after success. Failures
// up to the replacement are returned, while those in the marking afterwards are only traced,
// because the structure has changed by then.
HRESULT KDNPsnTreeUtil::ReplaceProduct(CATIProduct_var& spIProductOnParent, const CATUnicodeString& usFilePathForReplace,
                                       CATIProduct_var* pspIProductOnChild,
                                       const CATIProduct_var& spIProductOnNewChildNode) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::ReplaceProduct");
  KDN_CHECK_VAR(spIProductOnParent);
  KDN_CHECK_ASSERT(pspIProductOnChild != NULL);
  KDN_CHECK_VAR(*pspIProductOnChild);
  const KDNIPsnNode_var spIPsnNodeOnChild(*pspIProductOnChild);
  KDN_CHECK_VAR(spIPsnNodeOnChild);
  KDN_CHECK_HR(spIPsnNodeOnChild->ResetCachedTypeAndFilename(), "spIPsnNodeOnChild->ResetCachedTypeAndFilename");

  // The automation replaces instances of the parent's reference: a child seen
  // below an instance is replaced through the instance its father's
  // reference holds.
  CATIProduct_var spIProductOnOldInstance = *pspIProductOnChild;
  const CATIProduct_var spIProductOnChildFather = spIProductOnOldInstance->GetFatherProduct();
  // A child without a father, or one directly below a reference, is used as it is. The comparison
  // is with S_OK itself, since S_FALSE would also count as success.
  if (!!spIProductOnChildFather && spIProductOnChildFather->IsReference() != S_OK)
    KDN_CHECK_HR(GetInstanceInParentContext(*pspIProductOnChild, &spIProductOnOldInstance),
                 "GetInstanceInParentContext");

  // Declared before the first object is fetched, so that each return below releases what has been
  // collected so far.
  PsnReplAutomationObjects Objects;
  Objects.pParent = KDNPsnTreeUtilAutomationOf(spIProductOnParent);
  KDN_CHECK_ASSERT(Objects.pParent != NULL);
  Objects.pChild = KDNPsnTreeUtilAutomationOf(spIProductOnOldInstance);
  KDN_CHECK_ASSERT(Objects.pChild != NULL);
  if (FAILED(Objects.pParent->get_Products(Objects.pProducts)) || Objects.pProducts == NULL) {
    KDN_TRACE_LINE("KDNPsnTreeUtil::ReplaceProduct -> the parent has no products collection");
    return E_FAIL;
  }

  CATUnicodeString usReplacedNodePdmKey;
  // Must be read before the replacement, while *pspIProductOnChild still is the old child. The key
  // is optional: on failure the error is dropped and the empty key makes the marking further down
  // be skipped.
  HRESULT hr = GetReplacedNodePdmKey(*pspIProductOnChild, &usReplacedNodePdmKey);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "GetReplacedNodePdmKey");
    KDNErrorUtil::ForgetError(hr);
    usReplacedNodePdmKey = CATUnicodeString();
  }

  if (!spIProductOnNewChildNode) {
    CATBSTR bstrFilePath = NULL;
    KDN_CHECK_HR(CATConvertToBSTR(usFilePathForReplace, &bstrFilePath), "CATConvertToBSTR");
    hr = Objects.pProducts->ReplaceComponent(Objects.pChild, bstrFilePath, 0, Objects.pReplaced);
    // Freed before hr is examined, so that a failed replacement does not leak the string.
    CATFreeString(bstrFilePath);
    if (FAILED(hr)) KDN_TRACE_LINE("KDNPsnTreeUtil::ReplaceProduct -> ReplaceComponent failed for '", usFilePathForReplace, "'");
    KDN_CHECK_HR(hr, "spIAProductsOnParent->ReplaceComponent");
  } else {
    Objects.pNewChildNode = KDNPsnTreeUtilAutomationOf(spIProductOnNewChildNode);
    KDN_CHECK_ASSERT(Objects.pNewChildNode != NULL);
    hr = Objects.pProducts->ReplaceProduct(Objects.pChild, Objects.pNewChildNode, 0, Objects.pReplaced);
    if (FAILED(hr)) KDN_TRACE_LINE("KDNPsnTreeUtil::ReplaceProduct -> ReplaceProduct failed");
    KDN_CHECK_HR(hr, "spIAProductsOnParent->ReplaceProduct");
  }
  // A successful call that hands back no product is treated as a failure too, since the new child
  // is taken from this pointer.
  KDN_CHECK_ASSERT(Objects.pReplaced != NULL);

  // The new child as the parent sees it.
  CATIProduct_var spIProductOnNewChild(Objects.pReplaced);
  KDN_CHECK_VAR(spIProductOnNewChild);
  // The replacement was made in the parent's reference. If the parent is itself an instance, the
  // new child is looked up again below it, so that the caller gets the node in the same context as
  // the parent. If the lookup finds nothing, the product from the collection is returned.
  if (spIProductOnParent->IsReference() != S_OK) {
    const CATIProduct_var spIProductInContext = spIProductOnNewChild->FindInstance(spIProductOnParent);
    if (!!spIProductInContext) spIProductOnNewChild = spIProductInContext;
  }
  *pspIProductOnChild = spIProductOnNewChild;

  // Records on the new child which node it took the place of, under the sync attribute "replaces".
  // Without a key or product data the replacement still succeeds, only unmarked.
  if (usReplacedNodePdmKey.GetLengthInChar() > 0) {
    const KDNIPsnNode_var spIPsnNodeOnNewChild(spIProductOnNewChild);
    if (!spIPsnNodeOnNewChild) {
      KDN_TRACE_LINE("KDNPsnTreeUtil::ReplaceProduct -> the new child has no product data: not marked");
    } else {
      hr = spIPsnNodeOnNewChild->SetSyncInfoAttribute("replaces", usReplacedNodePdmKey);
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "spIPsnNodeOnNewChild->SetSyncInfoAttribute");
        KDNErrorUtil::ForgetError(hr);
      }
    }
  }

  CATDocument* pDocument = NULL;
  // The changed child list belongs to the parent's reference, so its document is the one to mark
  // for saving. Not finding it does not undo or fail the replacement.
  hr = GetDocumentPtrFromPsnNode(spIProductOnParent, &pDocument, TRUE, FALSE);
  if (FAILED(hr) || pDocument == NULL) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNPsnTreeUtil::ReplaceProduct -> no document of the parent's reference to mark");
  } else {
    KDNDocUtil::SetDirty(TRUE, pDocument);
  }
  KDN_RETURN_OK;
}

// Copies the source file into the exchange folder under the new name, opens the copy in a window
// of its own, gives it the new part number and saves it. The opened root product is handed back
// before the renaming, so the caller already holds it if a later step fails.
HRESULT KDNPsnTreeUtil::CopyFileAndOpenForReplace(const CATIProduct_var& spIProductOnExistingNode,
                                                  const CATUnicodeString& usNewPartNumber,
                                                  const CATUnicodeString& usNewFileName,
                                                  CATIProduct_var* pspIProductOnNewNode,
                                                  const CATUnicodeString* pusSourceFilePath) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::CopyFileAndOpenForReplace");
  KDN_CHECK_VAR(spIProductOnExistingNode);
  KDN_CHECK_ASSERT(usNewPartNumber.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(usNewFileName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pspIProductOnNewNode != NULL);

  CATUnicodeString usSourcePath;
  // A path from the caller takes precedence; the existing node then only has to be set. Otherwise
  // the source is the storage name of the node's document.
  if (pusSourceFilePath) {
    usSourcePath = *pusSourceFilePath;
  } else {
    CATDocument* pSourceDocument = NULL;
    KDN_CHECK_HR(GetDocumentPtrFromPsnNode(spIProductOnExistingNode, &pSourceDocument, TRUE, TRUE),
                 "GetDocumentPtrFromPsnNode");
    usSourcePath = pSourceDocument->StorageName();
  }
  // The name becomes a file of the exchange folder: one path component only.
  CATUnicodeString usTargetPath;
  KDN_CHECK_HR(KDNFileUtil::CreateExMapFilePath(usNewFileName, &usTargetPath), "KDNFileUtil::CreateExMapFilePath");

  unsigned char bSame = FALSE;
  KDN_CHECK_HR(KDNFileUtil::CompareFullPath(usSourcePath, usTargetPath, &bSame), "KDNFileUtil::CompareFullPath");
  // The name is tested only when source and target differ. If they are the same file, it exists by
  // nature and would be reported as taken by another document.
  if (!bSame) {
    unsigned char bTaken = FALSE;
    KDN_CHECK_HR(KDNFileUtil::FileExistsInExMap(usNewFileName, &bTaken), "KDNFileUtil::FileExistsInExMap");
    if (bTaken) {
      KDN_TRACE_LINE("KDNPsnTreeUtil::CopyFileAndOpenForReplace -> '", usTargetPath, "' exists: not written over");
      KDN_RETURN_ERROR(PsnReplTakenFile(usTargetPath));
    }
  }
  // Comes after the test for a taken name, because the copy is what puts the file into the folder.
  KDN_CHECK_HR(KDNFileUtil::CopyFileW(usSourcePath, usTargetPath), "KDNFileUtil::CopyFileW");

  CATIEditor_var spIEditorOnDocument;
  KDN_CHECK_HR(KDNDocUtil::OpenDocumentInNewWindow(usTargetPath, &spIEditorOnDocument, NULL, FALSE, FALSE),
               "KDNDocUtil::OpenDocumentInNewWindow");
  CATIProduct_var spIProductOnNewRoot;
  KDN_CHECK_HR(KDNDocUtil::GetRootProductFromEditor(spIEditorOnDocument, &spIProductOnNewRoot),
               "KDNDocUtil::GetRootProductFromEditor");
  KDN_CHECK_VAR(spIProductOnNewRoot);
  *pspIProductOnNewNode = spIProductOnNewRoot;
  spIProductOnNewRoot->SetPartNumber(usNewPartNumber);
  // The part number has so far changed only in the session; the document is marked and then saved,
  // so that the file carries the new number as well.
  KDN_CHECK_HR(SetDirtyFlagToReferenceDocument(TRUE, &spIProductOnNewRoot, FALSE), "SetDirtyFlagToReferenceDocument");
  CATDocument* pNewDocument = NULL;
  KDN_CHECK_HR(KDNDocUtil::GetDocumentPtr(spIEditorOnDocument, &pNewDocument), "KDNDocUtil::GetDocumentPtr");
  KDN_CHECK_HR(KDNDocUtil::SaveCatDocInExMap(pNewDocument), "KDNDocUtil::SaveCatDocInExMap");
  KDN_RETURN_OK;
}

// Saves a document into the exchange folder only if its storage name has no folder part. A name
// like "A.CATPart" goes on to the save, while "C:\work\A.CATPart" returns at once with success and
// nothing written.
HRESULT KDNPsnTreeUtil::SaveInExMapIfNecessary(CATDocument* pDocumentInSession) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::SaveInExMapIfNecessary");
  KDN_CHECK_ASSERT(pDocumentInSession != NULL);
  const CATUnicodeString usStorageName = pDocumentInSession->StorageName();
  CATUnicodeString usDirectory;
  KDN_CHECK_HR(KDNFileUtil::GetDirPathFromPathString(usStorageName, &usDirectory),
               "KDNFileUtil::GetDirPathFromPathString");
  if (usDirectory.GetLengthInChar() > 0) {
    KDN_TRACE("'", usStorageName, "' is stored in a folder already");
    KDN_RETURN_OK;
  }
  CATUnicodeString usFileName;
  KDN_CHECK_HR(KDNFileUtil::GetFileNameFromPathString(usStorageName, &usFileName),
               "KDNFileUtil::GetFileNameFromPathString");
  // Must precede the save. The document has no folder of its own yet, so a file already carrying
  // its name in the exchange folder cannot be its earlier copy.
  unsigned char bExists = FALSE;
  KDN_CHECK_HR(KDNFileUtil::FileExistsInExMap(usFileName, &bExists), "KDNFileUtil::FileExistsInExMap");
  if (bExists) {
    CATUnicodeString usExMapFilePath;
    KDN_CHECK_HR(KDNFileUtil::CreateExMapFilePath(usFileName, &usExMapFilePath), "KDNFileUtil::CreateExMapFilePath");
    KDN_TRACE_LINE("KDNPsnTreeUtil::SaveInExMapIfNecessary -> '", usExMapFilePath,
                   "' belongs to another document: not taken for '", usStorageName, "' nor written over");
    // The user's message names the file and folder; the document stays unsaved in the session.
    KDN_RETURN_ERROR(PsnReplTakenFile(usExMapFilePath));
  }
  KDN_CHECK_HR(KDNDocUtil::SaveCatDocInExMap(pDocumentInSession), "KDNDocUtil::SaveCatDocInExMap");
  KDN_RETURN_OK;
}
