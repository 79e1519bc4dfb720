// The check-CAD-links command.

#include "KDNCheckCadLinksCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATIProduct.h"
#include "CATPathElement.h"
#include "KDNCommandWindow.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNUserInterfaceUtil.h"

// Finds the document to check from the current window and hands it to the CAD link display. The
// type of the window's root document decides which document that is: a part or drawing is taken
// from the editor, an assembly gives the document of the product being worked on. Without a
// window, or with another type, the command completes without showing anything.
KDNCheckCadLinksCmd::KDNCheckCadLinksCmd() : KDNCmd("KDNCheckCadLinksCmd", FALSE, TRUE, FALSE, TRUE) {}

KDNCheckCadLinksCmd::~KDNCheckCadLinksCmd() {}

// The header gives no argument.
CATCommand* fctCreateKDNCheckCadLinksCmd(void*) {
  KDNCheckCadLinksCmd* pCmd = new (std::nothrow) KDNCheckCadLinksCmd();
  if (pCmd) pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  return pCmd;
}
CATImplementCommandCreation(KDNCheckCadLinksCmd);

HRESULT KDNCheckCadLinksCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNCheckCadLinksCmd::Execute");
  CATFrmWindow* pFrmWindow = nullptr;
  const HRESULT hrWindow = KDNCommandWindow::CurrentOrNone(&pFrmWindow);
  if (FAILED(hrWindow)) return hrWindow;
  // Nothing to check: the command ends as a completed one.
  if (!pFrmWindow) {
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  CATUnicodeString usFileName, usFileType;
  // The type read here picks the branch below: "CATDrawing" takes the editor's document,
  // "CATProduct" the active product's, and a type such as "cgr" is traced and ends the command
  // successfully.
  KDN_CHECK_HR(KDNFileUtil::GetRootDocFileName(pFrmWindow, &usFileName, &usFileType),
               "KDNFileUtil::GetRootDocFileName");
  CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
  CATDocument* pDocument = nullptr;
  unsigned char bKeepWindow = FALSE;
  if (usFileType == "CATPart" || usFileType == "CATDrawing") {
    KDN_CHECK_ASSERT(pFrmEditor != NULL);
    pDocument = pFrmEditor->GetDocument();
  } else if (usFileType == "CATProduct") {
    KDN_CHECK_ASSERT(pFrmEditor != NULL);
    // The product the user works on in the assembly, as its reference's
    // document.
    const CATPathElement UIActivePath = pFrmEditor->GetUIActiveObject();
    CATBaseUnknown* pFound = UIActivePath.FindElement(IID_CATIProduct);
    CATIProduct_var spIProductOnUIActive(pFound);
    if (pFound) {
      // FindElement's reference is given back after the smart pointer has taken its own, so the
      // product stays alive. Released earlier, the object could be gone before the interface
      // query.
      pFound->Release();
      // An element found under the product interface must also yield that interface. When nothing
      // was found, the null product goes on to the look-up below.
      KDN_CHECK_VAR(spIProductOnUIActive);
    }
    KDN_CHECK_HR(KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spIProductOnUIActive, &pDocument, TRUE, TRUE),
                 "KDNPsnTreeUtil::GetDocumentPtrFromPsnNode");
    // The keep-window flag is set for assemblies and stays off for parts and drawings.
    bKeepWindow = TRUE;
  } else {
    KDN_TRACE("nothing to check in a window of type '", usFileType, "'");
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR(KDNUserInterfaceUtil::ShowCadLinkInfo(pDocument, pFrmWindow, bKeepWindow),
               "KDNUserInterfaceUtil::ShowCadLinkInfo");
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
