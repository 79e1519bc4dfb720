// The properties command: opens the PDM properties dialog, in its
// update-item mode where the schema asks for it, and ends.

#include "KDNPropertiesCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATDlgUtility.h"
#include "CATFrmWindow.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNInfoUtil.h"
#include "KDNPdmPropertiesDialog.h"
#include "KDNSchemaUtil.h"

namespace {

// Builds the dialog in the mode and shows it, unless the build failed: the
// dialog has then shown its error and asked for its end.
void BuildAndShow(KDNPdmPropertiesDialog* pPdmPropertiesDialog, unsigned char bUpdateItem) {
  pPdmPropertiesDialog->Build(bUpdateItem, CATListValCATUnicodeString(), CATUnicodeString());
  if (!pPdmPropertiesDialog->IsBeingDestroyed()) pPdmPropertiesDialog->SetVisibility(CATDlgShow);
}

// False: properties mode (a PDM window, or the schema's "Properties" for any
// other window); true: update-item mode.
HRESULT ChooseMode(unsigned char* pbUpdateItem) {
  KDN_DEBUG_SCOPE("KDNPropertiesCmd::ChooseMode");
  CATFrmWindow* pFrmWindow = NULL;
  KDN_CHECK_HR(KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow), "KDNDocUtil::GetCurrentFrmWindowPtr");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  unsigned char bIsKdnWindow = FALSE;
  KDN_CHECK_HR(KDNInfoUtil::IsKdnWindow(pFrmWindow, &bIsKdnWindow), "KDNInfoUtil::IsKdnWindow");
  *pbUpdateItem = FALSE;
  if (!bIsKdnWindow) {
    const CATUnicodeString usPdmPropsDlgFromPsnWnd = KDNSchemaUtil::PdmPropsDlgFromPsnWnd();
    KDN_TRACE_LINE("KDNPropertiesCmd::Execute -> ", "usPdmPropsDlgFromPsnWnd:'", usPdmPropsDlgFromPsnWnd, "'");
    *pbUpdateItem = usPdmPropsDlgFromPsnWnd == "Properties" ? FALSE : TRUE;
  }
  KDN_RETURN_OK;
}

}  // namespace

KDNPropertiesCmd::KDNPropertiesCmd(bool bUseActiveNode)
    : KDNCmd("KDNPropertiesCmd", FALSE, TRUE, FALSE, TRUE), m_bUseActiveNode(bUseActiveNode) {}

KDNPropertiesCmd::~KDNPropertiesCmd() {}

// The argument, when there is one, is a byte: non-zero lets the active node
// stand for the selection.
CATCommand* fctCreateKDNPropertiesCmd(void* iArgument) {
  const bool bUseActiveNode = iArgument != NULL && *static_cast<const unsigned char*>(iArgument) != 0;
  KDNPropertiesCmd* pCmd = new (std::nothrow) KDNPropertiesCmd(bUseActiveNode);
  if (pCmd) pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  return pCmd;
}
CATImplementCommandCreation(KDNPropertiesCmd);

HRESULT KDNPropertiesCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNPropertiesCmd::Execute");
  KDNPdmPropertiesDialog* pPdmPropertiesDialog = new (std::nothrow) KDNPdmPropertiesDialog(NULL_var, FALSE);
  KDN_CHECK_ASSERT(pPdmPropertiesDialog != NULL);
  pPdmPropertiesDialog->SetUseActiveNode(m_bUseActiveNode);
  // The mode from the current window; a dialog that is not built goes.
  unsigned char bUpdateItem = FALSE;
  const HRESULT hrMode = ChooseMode(&bUpdateItem);
  if (FAILED(hrMode)) {
    pPdmPropertiesDialog->RequestDelayedDestruction();
    return hrMode;
  }
  BuildAndShow(pPdmPropertiesDialog, bUpdateItem);
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
