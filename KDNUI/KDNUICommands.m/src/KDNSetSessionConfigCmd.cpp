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
  KDNSchemaForm* pSchemaForm = NULL;
  KDN_CHECK_HR(KDNSchemaUtil::GetPdmSessionConfigFormPtr(&pSchemaForm), "KDNSchemaUtil::GetPdmSessionConfigFormPtr");
  KDN_CHECK_ASSERT(pSchemaForm != NULL);
  KDNPdmSessionConfigDialog* pDialog = new (std::nothrow) KDNPdmSessionConfigDialog();
  KDN_CHECK_ASSERT(pDialog != NULL);
  // A failed build has been shown and the dialog is ending.
  const HRESULT hr = pDialog->Build(pSchemaForm);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  pDialog->SetVisibility(CATDlgShow);
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
