// The CATIA document services: opening the CATIA file of a CATIA file node
// of the PDM graph, or of the tree node of a PDM window that shows one, in a
// new window.

#include <string>

#include "CATDocument.h"
#include "CATError.h"
#include "CATDocumentServices.h"
#include "CATIEditor.h"
#include "CATPathUtil.h"
#include "KDNDebugUtil.h"
#include "KDNInfoUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNDocUtilTemporaryLoad.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnFrmWindow.h"
#include "KDNIRepNode.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

HRESULT KDNDocUtilTemporaryLoadPath(const KDNIPdmObjNode_var& spIPdmObjNode, const CATUnicodeString& usPrefix,
                                    CATUnicodeString* pusPath) {
  KDN_DEBUG_SCOPE("KDNDocUtilTemporaryLoadPath");
  CATUnicodeString usFileName;
  HRESULT hr = KDNFileUtil::GetFileName(spIPdmObjNode, &usFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileName");
  // The name from PDM names one file, or the user learns which was refused.
  hr = KDNFileUtil::CheckNameFromPdm(usFileName);
  if (FAILED(hr)) return hr;
  const CATUnicodeString usTemporaryName = usPrefix + usFileName;
  hr = KDNFileUtil::CheckNameFromOutside(usTemporaryName, __FILE__, __LINE__);
  if (FAILED(hr)) return hr;
  hr = KDNFileUtil::CreateExMapFilePath(usTemporaryName, pusPath);
  KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
  KDN_RETURN_OK;
}

namespace {

// Whether a failed creation refused to replace an exchange-folder file of the
// new document's name that the user changed or that is no recorded download.
bool KDNDocUtilRefusedUsersOwnFile(HRESULT hr) {
  CATError* pCreationError = CATError::CATGetLastError(hr);
  if (!pCreationError) return false;
  const char* pcCreationErrorId = pCreationError->GetMsgId();
  const bool bUsersOwnFile = pcCreationErrorId && std::string(pcCreationErrorId) ==
                                                      "KDNMessageUtil.CannotSaveInExMapExistingFile_1178";
  pCreationError->Release();
  return bUsersOwnFile;
}

}  // namespace

HRESULT KDNDocUtil::OpenDocumentInNewWindow(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFileNode,
                                            CATIEditor_var* pspIEditorOnDocument,
                                            const CATUnicodeString* pusFileNamePrefix,
                                            KDNIPsnFrmWindow_var* pspIPsnFrmWindow) {
  KDN_DEBUG_SCOPE("KDNDocUtil::OpenDocumentInNewWindow");
  KDN_CHECK_VAR(spIPdmObjNodeOnCatiaFileNode);

  unsigned char bHasFile = TRUE;
  HRESULT hr = KDNInfoUtil::PdmDocumentHasFile(spIPdmObjNodeOnCatiaFileNode, &bHasFile);
  KDN_CHECK_HR(hr, "KDNInfoUtil::PdmDocumentHasFile");
  if (!bHasFile) {
    hr = CreateNewCatiaDocumentWindow(spIPdmObjNodeOnCatiaFileNode, pspIEditorOnDocument, pspIPsnFrmWindow);
    if (SUCCEEDED(hr)) {
      KDN_TRACE_LINE("KDNDocUtil::OpenDocumentInNewWindow -> ", "created new CATIA document window for PDM node '",
                     KDNTraceUtil::GetNodeString(spIPdmObjNodeOnCatiaFileNode, 0, 0, 0, 0), "'");
      KDN_RETURN_OK;
    }
    // An object without a CATIA file name is no CATIA file object: there is
    // no exchange-folder file to fall back on, and the user is told so
    // unless the creation failed for a reason of its own.
    CATUnicodeString usCatiaFileName;
    const HRESULT hrName = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmObjNodeOnCatiaFileNode, &usCatiaFileName, FALSE);
    if (FAILED(hrName)) {
      KDNErrorUtil::ForgetError(hrName);
      CATError* pError = CATError::CATGetLastError(hr);
      const bool bOwnReason = pError && !KDNErrorUtil::IsInternalError(pError);
      if (bOwnReason) KDN_RETURN_ERROR(pError);
      if (pError) pError->Release();
      KDN_RETURN_ERROR(KDNMessageUtil::ActionPossibleOnlyForFiles());
    }
    // The exchange folder may still hold the document's file, one the user
    // made earlier and that the new document could not replace, or the file
    // of a class that gets no new document: that file is opened instead. Any
    // other failure is the caller's: a file of the name lying there could as
    // well be stale.
    if (!KDNDocUtilRefusedUsersOwnFile(hr)) {
      const char* pcNewDocumentType = NULL;
      int iCatiaFileClass = 0;
      const HRESULT hrNew =
          GetsNewDocumentWithoutFile(spIPdmObjNodeOnCatiaFileNode, &pcNewDocumentType, &iCatiaFileClass);
      if (FAILED(hrNew)) KDNErrorUtil::ForgetError(hrNew);
      if (FAILED(hrNew) || pcNewDocumentType) KDN_CHECK_HR(hr, "KDNDocUtil::CreateNewCatiaDocumentWindow");
    }
    KDN_CHECK_HR_TRACE_FORGET(hr, "KDNDocUtil::CreateNewCatiaDocumentWindow");
  }

  unsigned char bReadOnly = FALSE;
  if (KDNSchemaUtil::SetReadOnlyFlagIsSet()) {
    KDNIPdmNode_var spIPdmNode(spIPdmObjNodeOnCatiaFileNode);
    KDN_CHECK_VAR(spIPdmNode);
    CATBoolean bIsEditAllowed = FALSE;
    hr = spIPdmNode->GetKdnInfoAttr("KdnIsEditAllowed", &bIsEditAllowed, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIPdmNodeOnCatiaFileNode->GetKdnInfoAttr");
    bReadOnly = bIsEditAllowed ? FALSE : TRUE;
  }

  KDNINodeAttributes_var spINodeAttributesOnCatiaFileNode(spIPdmObjNodeOnCatiaFileNode);
  KDN_CHECK_VAR(spINodeAttributesOnCatiaFileNode);
  CATUnicodeString usFilePath;
  if (pusFileNamePrefix) {
    hr = KDNDocUtilTemporaryLoadPath(spIPdmObjNodeOnCatiaFileNode, *pusFileNamePrefix, &usFilePath);
    if (FAILED(hr)) return hr;
  } else {
    hr = KDNFileUtil::GetCatiaFileExMapPath(spINodeAttributesOnCatiaFileNode, &usFilePath);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetCatiaFileExMapPath");
  }
  KDN_TRACE("usFilePath:'", usFilePath, "', bReadOnly:", static_cast<int>(bReadOnly));

  if (KDNGlobVarsUtil::GetUseBatchMode()) {
    CATDocument* pDocument = NULL;
    hr = CATDocumentServices::OpenDocument(usFilePath, pDocument, FALSE);
    if (FAILED(hr) || pDocument == NULL) {
      // The user reads why, as in an interactive session: the file cannot
      // be opened (the trace keeps CATIA's failure).
      KDN_CHECK_HR_TRACE_FORGET(hr, "CATDocumentServices::OpenDocument");
      CATUnicodeString usFileName;
      hr = KDNFileUtil::GetFileNameFromPathString(usFilePath, &usFileName);
      KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
      KDN_RETURN_ERROR(KDNMessageUtil::FileCanNotBeOpenedError(usFileName));
    }
    CATIEditor* pIEditor = NULL;
    hr = pDocument->QueryInterface(IID_CATIEditor, reinterpret_cast<void**>(&pIEditor));
    KDN_CHECK_HR(hr, "pDocument->QueryInterface");
    const CATIEditor_var spIEditor(pIEditor);
    if (pIEditor) pIEditor->Release();
    if (pspIEditorOnDocument) *pspIEditorOnDocument = spIEditor;
  } else {
    hr = OpenDocumentInNewWindow(usFilePath, pspIEditorOnDocument, pspIPsnFrmWindow, bReadOnly, FALSE);
    KDN_CHECK_HR(hr, "KDNDocUtil::OpenDocumentInNewWindow");
  }
  if (pspIEditorOnDocument) KDN_CHECK_VAR(*pspIEditorOnDocument);
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::OpenDocumentInNewWindow(const KDNIRepNode_var& spIRepNodeOnCatiaFileNode,
                                            CATIEditor_var* pspIEditorOnDocument,
                                            const CATUnicodeString* pusFileNamePrefix,
                                            KDNIPsnFrmWindow_var* pspIPsnFrmWindow) {
  KDN_DEBUG_SCOPE("KDNDocUtil::OpenDocumentInNewWindow");
  KDN_CHECK_VAR(spIRepNodeOnCatiaFileNode);
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = spIRepNodeOnCatiaFileNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnCatiaFileNode->GetPdmNode");
  KDNIPdmObjNode_var spIPdmObjNodeOnCatiaFileNode(spIPdmNode);
  KDN_CHECK_VAR(spIPdmObjNodeOnCatiaFileNode);
  hr = OpenDocumentInNewWindow(spIPdmObjNodeOnCatiaFileNode, pspIEditorOnDocument, pusFileNamePrefix,
                               pspIPsnFrmWindow);
  KDN_CHECK_HR(hr, "OpenDocumentInNewWindow");
  KDN_RETURN_OK;
}
