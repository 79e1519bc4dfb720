// The file identity check of the load commands: a document of the file to be
// loaded that is already in the CATIA session for another PDM file object.

#include "CATDocument.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHtUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"

// Finds the session document for the file to be loaded and passes it to the document overload,
// which in turn passes two PDM nodes to the last one. The early OK exits mean there is nothing to
// compare; *pbLoadedInDifferentVersion is not written there, so the caller sets it beforehand.
HRESULT KDNCmd::CheckFileIdentity(const KDNIPdmNode_var& spIPdmNodeOnFileObjToBeLoaded, KDNILoadCtx_var* pspILoadCtx,
                                  unsigned char* pbLoadedInDifferentVersion,
                                  const CATHashTabKDNHashTableCatBaseUnknownValue* pOpenDocsHt) {
  KDN_DEBUG_SCOPE("KDNCmd::CheckFileIdentity");
  KDN_CHECK_VAR(spIPdmNodeOnFileObjToBeLoaded);
  if (KDNPdmSessionUtil::UseBomPartStructure()) KDN_RETURN_OK;

  const KDNIPdmObjNode_var spIPdmObjNodeOnFileObj(spIPdmNodeOnFileObjToBeLoaded);
  KDN_CHECK_VAR(spIPdmObjNodeOnFileObj);
  CATBoolean bIsCatiaFileNode = FALSE;
  CATUnicodeString usCatiaFileName;
  HRESULT hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnFileObj, &bIsCatiaFileNode, &usCatiaFileName);
  // A failed query is traced and the check is skipped, so it does not stop the load.
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNPdmGraphUtil::IsCatiaFileNode");
    KDN_RETURN_OK;
  }
  if (!bIsCatiaFileNode) KDN_RETURN_OK;

  CATDocument* pDocument = NULL;
  CATBoolean bFoundAsCgr = FALSE;
  // With pOpenDocsHt the document is looked up by its file name alone, and bFoundAsCgr stays
  // FALSE. Without the table the session is searched, which may also find the file as CGR.
  if (pOpenDocsHt) {
    CATBaseUnknown_var spBaseUnknownOnDoc;
    hr = KDNHtUtil::GetValue(*pOpenDocsHt, usCatiaFileName, &spBaseUnknownOnDoc);
    // A name that is not in the table is the ordinary case of a file not yet open, so the error is
    // dropped and the result is OK.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("'", usCatiaFileName, "' not found in session hashtable");
      KDN_RETURN_OK;
    }
    const CATIEditor_var spIEditorOnPsnNodeDoc(spBaseUnknownOnDoc);
    KDN_CHECK_VAR(spIEditorOnPsnNodeDoc);
    hr = KDNDocUtil::GetDocumentPtr(spIEditorOnPsnNodeDoc, &pDocument);
    KDN_CHECK_HR_TRACE(hr, "KDNDocUtil::GetDocumentPtr");
    if (pDocument == NULL) {
      KDN_TRACE("pDocument == NULL");
      KDN_RETURN_OK;
    }
  } else {
    hr = KDNPdmGraphUtil::GetCatiaDocumentPtrInSession(spIPdmObjNodeOnFileObj, &pDocument,
                                                        KDNSchemaUtil::CheckCatPartsInVisuMode(), &bFoundAsCgr);
    if (FAILED(hr) || pDocument == NULL) {
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_OK;
    }
  }
  hr = CheckFileIdentity(spIPdmNodeOnFileObjToBeLoaded, pDocument, bFoundAsCgr ? TRUE : FALSE, pspILoadCtx,
                         pbLoadedInDifferentVersion);
  KDN_CHECK_HR(hr, "CheckFileIdentity");
  KDN_RETURN_OK;
}

// Finds the PDM file node the open document stands for. A root product leads to it through its KDN
// link, and a CATDrawing without one goes through the load manager. Another type without a root
// product has no node and ends the check with OK.
HRESULT KDNCmd::CheckFileIdentity(const KDNIPdmNode_var& spIPdmNodeOnFileObjToBeLoaded, const CATDocument* pDocument,
                                  unsigned char bFoundAsCgr, KDNILoadCtx_var* pspILoadCtx,
                                  unsigned char* pbLoadedInDifferentVersion) {
  KDN_DEBUG_SCOPE("KDNCmd::CheckFileIdentity");
  KDN_CHECK_ASSERT(pDocument != NULL);
  CATDocument& Document = const_cast<CATDocument&>(*pDocument);
  KDNIPdmNode_var spIPdmNodeOnCurrentlyLoadedFileObj;
  CATIProduct_var spIProductOnRoot;
  HRESULT hr = KDNDocUtil::GetDocumentRootProduct(Document, &spIProductOnRoot);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && !!spIProductOnRoot) {
    const KDNILinkToKdn_var spILinkToKdn(spIProductOnRoot);
    KDN_CHECK_VAR(spILinkToKdn);
    CATBoolean bExists = FALSE;
    hr = spILinkToKdn->CatiaFilePdmNodeExists(&bExists, &spIPdmNodeOnCurrentlyLoadedFileObj, FALSE);
    // A document without a link to a PDM file is not a conflict: the node is reset, so the test
    // near the end leaves with OK.
    if (FAILED(hr) || !bExists) {
      KDNErrorUtil::ForgetError(hr);
      spIPdmNodeOnCurrentlyLoadedFileObj = NULL_var;
    }
  } else {
    CATUnicodeString usComponentName;
    hr = KDNInfoUtil::GetComponentName(pDocument, &usComponentName);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetComponentName");
    if (usComponentName == "CATDrawing") {
      const CATIEditor_var spIEditorOnCatDrw(&Document);
      KDN_CHECK_VAR(spIEditorOnCatDrw);
      hr = g_KDNLoadManager.GetFileFromEditorItf(KDNIPdmUpdCtx_var(), spIEditorOnCatDrw,
                                                 &spIPdmNodeOnCurrentlyLoadedFileObj);
      KDNErrorUtil::ForgetError(hr);
      if (FAILED(hr)) spIPdmNodeOnCurrentlyLoadedFileObj = NULL_var;
      if (!!spIPdmNodeOnCurrentlyLoadedFileObj) KDN_TRACE("CATDrawing exists in PDM");
    }
  }
  if (!spIPdmNodeOnCurrentlyLoadedFileObj) KDN_RETURN_OK;
  hr = CheckFileIdentity(spIPdmNodeOnFileObjToBeLoaded, spIPdmNodeOnCurrentlyLoadedFileObj, bFoundAsCgr, pspILoadCtx,
                         pbLoadedInDifferentVersion);
  KDN_CHECK_HR(hr, "CheckFileIdentity");
  KDN_RETURN_OK;
}

// Decides by comparing the keys of the two file objects. Equal keys leave the flag FALSE and end
// the check. Different keys set it to TRUE, and the difference is processed only if a load context
// was given.
HRESULT KDNCmd::CheckFileIdentity(const KDNIPdmNode_var& spIPdmNodeOnFileObjToBeLoaded,
                                  const KDNIPdmNode_var& spIPdmNodeOnCurrentlyLoadedFileObj, unsigned char bFoundAsCgr,
                                  KDNILoadCtx_var* pspILoadCtx, unsigned char* pbLoadedInDifferentVersion) {
  KDN_DEBUG_SCOPE("KDNCmd::CheckFileIdentity");
  KDN_CHECK_VAR(spIPdmNodeOnFileObjToBeLoaded);
  KDN_CHECK_VAR(spIPdmNodeOnCurrentlyLoadedFileObj);
  if (pbLoadedInDifferentVersion) *pbLoadedInDifferentVersion = FALSE;
  CATBoolean bKeysAreEqual = TRUE;
  HRESULT hr =
      KDNPdmGraphUtil::KeysAreEqual(spIPdmNodeOnCurrentlyLoadedFileObj, spIPdmNodeOnFileObjToBeLoaded, &bKeysAreEqual);
  // Keys that cannot be compared count as equal, so an error here neither reports another version
  // nor starts the processing below.
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNPdmGraphUtil::KeysAreEqual");
    bKeysAreEqual = TRUE;
  }
  if (bKeysAreEqual) KDN_RETURN_OK;

  KDN_TRACE("another version of the file is in session");
  // Set before the context is tested, so a caller can pass NULL for pspILoadCtx just to ask
  // whether the versions differ.
  if (pbLoadedInDifferentVersion) *pbLoadedInDifferentVersion = TRUE;
  if (pspILoadCtx == NULL) KDN_RETURN_OK;
  const KDNIPdmObjNode_var spIPdmObjNodeOnFileObj(spIPdmNodeOnFileObjToBeLoaded);
  KDN_CHECK_VAR(spIPdmObjNodeOnFileObj);
  const KDNIPdmObjNode_var spIPdmObjNodeOnCurrentlyLoadedFileObj(spIPdmNodeOnCurrentlyLoadedFileObj);
  KDN_CHECK_VAR(spIPdmObjNodeOnCurrentlyLoadedFileObj);
  // The loaded file object goes first and the one to be loaded second. A failure here is returned
  // to the caller, unlike that of the key comparison.
  hr = KDNPdmGraphUtil::ProcessDifferingPdmObjVersions(spIPdmObjNodeOnCurrentlyLoadedFileObj, spIPdmObjNodeOnFileObj,
                                                       pspILoadCtx, bFoundAsCgr ? TRUE : FALSE);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::ComparePdmFileVersions");
  KDN_RETURN_OK;
}
