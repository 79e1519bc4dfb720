// Checks and callbacks that commands and dialogs run at fixed points of an
// action: the left-over local session file before loads and updates, and the
// user's callback program after an update.

#include <string>

#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATIProduct.h"
#include "CATProcess.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIDrawing.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNPromptUtil.h"
#include "KDNSavedClientSession.h"
#include "KDNSchemaUtil.h"
#include "KDNSystemUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// One value of a callback command line, written so that the program receives
// it as exactly one argument.
CATUnicodeString ChecksArgument(const CATUnicodeString& usValue) {
  return CATUnicodeString(CATProcess::QuoteArgument(usValue.ConvertToStdString()).c_str());
}

// The document of the current window; null without a layout, a current
// window, an editor or a document.
CATDocument* ChecksCurrentDocument() {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::CallOnAfterUpdateCBIfNecessary");
  CATFrmWindow* pFrmWindow = NULL;
  const HRESULT hr = KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow);
  if (FAILED(hr) || pFrmWindow == NULL) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no current window");
    return NULL;
  }
  CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
  return pFrmEditor ? pFrmEditor->GetDocument() : NULL;
}

// The PDM node of the document's CATIA file: a drawing's own, else that of
// its root product's link to the PDM window; nothing (and success) for a
// document without root product.
HRESULT ChecksCatiaFilePdmNode(CATDocument& Document, CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::CallOnAfterUpdateCBIfNecessary");
  HRESULT hr = S_OK;
  const KDNIDrawing_var spIDrawing(&Document);
  if (!!spIDrawing) {
    hr = spIDrawing->CatiaFilePdmNodeExists(NULL_var, pbExists, pspIPdmNode);
    KDN_CHECK_HR(hr, "spIDrawing->CatiaFilePdmNodeExists");
    KDN_RETURN_OK;
  }
  CATIProduct_var spIProductOnRoot;
  hr = KDNDocUtil::GetDocumentRootProduct(Document, &spIProductOnRoot);
  if (FAILED(hr) || !spIProductOnRoot) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("the document has no root product");
    KDN_RETURN_OK;
  }
  const KDNILinkToKdn_var spILinkToKdnOnRoot(spIProductOnRoot);
  KDN_CHECK_VAR(spILinkToKdnOnRoot);
  hr = spILinkToKdnOnRoot->CatiaFilePdmNodeExists(pbExists, pspIPdmNode, FALSE);
  KDN_CHECK_HR(hr, "spILinkToKdnOnRoot->CatiaFilePdmNodeExists");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNUserInterfaceUtil::CheckForKdnSessionContentFile(const CATUnicodeString& usPromptKey,
                                                            unsigned char* pbContinueLoad) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::CheckForKdnSessionContentFile");
  KDN_CHECK_ASSERT(pbContinueLoad != NULL);
  *pbContinueLoad = TRUE;

  CATUnicodeString usQuickSave;
  if (KDNSchemaUtil::SettingExists("QuickSaveLocalKdnSession", &usQuickSave) && usQuickSave == "true") {
    KDN_TRACE("QuickSaveLocalKdnSession is on");
    KDN_RETURN_OK;
  }

  unsigned char bFileExists = FALSE;
  HRESULT hr = KDNFileUtil::FileExistsInExMap(KDNSavedClientSession::FileName, &bFileExists);
  KDN_CHECK_HR(hr, "KDNFileUtil::FileExistsInExMap");
  if (!bFileExists) KDN_RETURN_OK;

  const KDNPromptResult Answer =
      KDNPromptUtil::PromptMessage(usPromptKey, KDN_PROMPT_STYLE_QUESTION_YES_NO, "LocalSessionFoundTitle", "", "");
  if (Answer == KDN_PROMPT_RESULT_NO) {
    KDN_TRACE("the local session file is kept, the action stops");
    *pbContinueLoad = FALSE;
    KDN_RETURN_OK;
  }
  hr = KDNFileUtil::DeleteFileInExmap(KDNSavedClientSession::FileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::DeleteFileInExmap");
  KDN_RETURN_OK;
}

HRESULT KDNUserInterfaceUtil::CallOnAfterUpdateCBIfNecessary() {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::CallOnAfterUpdateCBIfNecessary");
  CATUnicodeString usCallback;
  if (!KDNSchemaUtil::SettingExists("OnAfterUpdateCB", &usCallback) || usCallback.GetLengthInChar() == 0)
    KDN_RETURN_OK;

  CATUnicodeString usDocumentPath;
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spPdmNodeOnCorrespondingNode;
  CATDocument* pDocument = ChecksCurrentDocument();
  if (pDocument) {
    usDocumentPath = pDocument->StorageName();
    const HRESULT hr = ChecksCatiaFilePdmNode(*pDocument, &bExists, &spPdmNodeOnCorrespondingNode);
    KDN_CHECK_HR(hr, "ChecksCatiaFilePdmNode");
    KDN_TRACE("bExists:", bExists ? "TRUE" : "FALSE", ", spPdmNodeOnCorrespondingNode:'",
              !spPdmNodeOnCorrespondingNode ? CATUnicodeString() : spPdmNodeOnCorrespondingNode->GetPdmKey(), "'");
  }

  CATUnicodeString usCommandline = usCallback;
  usCommandline.Append(" -r OnAfterUpdateCB ");
  if (usDocumentPath.GetLengthInChar() > 0) {
    usCommandline.Append(" -f ");
    usCommandline.Append(ChecksArgument(usDocumentPath));
  }
  if (bExists && !!spPdmNodeOnCorrespondingNode) {
    usCommandline.Append(" -id ");
    usCommandline.Append(ChecksArgument(spPdmNodeOnCorrespondingNode->GetPdmKey()));
  }

  unsigned long ExitCode = 0;
  const HRESULT hr = KDNSystemUtil::SystemCall(usCommandline, &ExitCode, TRUE, "", FALSE, usCommandline);
  KDN_CHECK_HR_TRACE(hr, "KDNSystemUtil::SystemCall");
  KDN_RETURN_OK;
}
