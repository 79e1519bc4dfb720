// The set-session-configuration command.

#include "KDNSetSessionConfigCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATDlgUtility.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmSessionConfigDialog.h"
#include "KDNSchemaUtil.h"

KDNSetSessionConfigCmd::KDNSetSessionConfigCmd() : KDNCmd("KDNSetSessionConfigCmd", FALSE, TRUE, FALSE, TRUE) {}

KDNSetSessionConfigCmd::~KDNSetSessionConfigCmd() {}

CATCommand* fctCreateKDNSetSessionConfigCmd(void*) {
  KDNSetSessionConfigCmd* pCmd = new (std::nothrow) KDNSetSessionConfigCmd();
  if (pCmd) pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  return pCmd;
}
CATImplementCommandCreation(KDNSetSessionConfigCmd);

HRESULT KDNSetSessionConfigCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNSetSessionConfigCmd::Execute");
  KDNPdmSessionConfigDialog* pDialog = new (std::nothrow) KDNPdmSessionConfigDialog();
  KDN_CHECK_ASSERT(pDialog != NULL);
  // The schema's session configuration form; without it the dialog, not
  // built, goes.
  KDNSchemaForm* pSchemaForm = NULL;
  HRESULT hr = KDNSchemaUtil::GetPdmSessionConfigFormPtr(&pSchemaForm);
  if (SUCCEEDED(hr) && pSchemaForm == NULL)
    hr = KDNErrorUtil::AssertionFailedReturn("pSchemaForm != NULL", __FILE__, __LINE__);
  if (FAILED(hr)) {
    pDialog->RequestDelayedDestruction();
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetPdmSessionConfigFormPtr");
  }
  // A failed build ends the command; the dialog has shown its error and is
  // ending, so the error is not shown a second time.
  hr = pDialog->Build(pSchemaForm);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return hr;
  }
  pDialog->SetVisibility(CATDlgShow);
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
