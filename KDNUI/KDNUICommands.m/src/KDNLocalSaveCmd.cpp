// The local save and the local-workspace commands.

#include "KDNLocalSaveCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATDlgUtility.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATFrmLayout.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNLocalWorkspaceCmd.h"
#include "KDNLocalWorkspaceDialog.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"

// ---- local save ----

KDNLocalSaveCmd::KDNLocalSaveCmd() : KDNCmd("KDNLocalSaveCmd", FALSE, TRUE, FALSE, TRUE) {}

KDNLocalSaveCmd::~KDNLocalSaveCmd() {}

CATCommand* fctCreateKDNLocalSaveCmd(void*) {
  KDNLocalSaveCmd* pCmd = new KDNLocalSaveCmd();
  pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  return pCmd;
}
CATImplementCommandCreation(KDNLocalSaveCmd);

HRESULT KDNLocalSaveCmd::Execute() {
  KDN_DEBUG_SCOPE_ALWAYS_LOG("KDNLocalSaveCmd::Execute");
  CATTry {
    CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
    KDN_CHECK_ASSERT_THROW(pFrmLayout != NULL);
    if (pFrmLayout->GetWindowCount() == 0)
      CATError::Throw(KDNMessageUtil::LocalSaveSessionEmpty(), __FILE__, __LINE__);
    KDN_CHECK_HR_THROW(KDNPdmSessionUtil::SaveClientKdnSession(TRUE), "KDNPdmSessionUtil::SaveClientKdnSession");
    // A box closed without its button is no failure.
    KDNPromptUtil::PromptMessage("LocalSaveSessionSaved", KDN_PROMPT_STYLE_INFORMATION, "LocalSaveSessionSavedTitle", "",
                                 "");
  }
  CATCatch(CATError, pError) {
    PromptCaughtError(pError, __FILE__, __LINE__);
    if (pError) pError->Release();
  }
  CATEndTry;
  CATError::CATCleanLastError();
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}

// ---- local workspace ----

KDNLocalWorkspaceCmd::KDNLocalWorkspaceCmd() : KDNCmd("KDNLocalWorkspaceCmd", FALSE, TRUE, FALSE, TRUE) {}

KDNLocalWorkspaceCmd::~KDNLocalWorkspaceCmd() {}

CATCommand* fctCreateKDNLocalWorkspaceCmd(void*) {
  KDNLocalWorkspaceCmd* pCmd = new KDNLocalWorkspaceCmd();
  pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  return pCmd;
}
CATImplementCommandCreation(KDNLocalWorkspaceCmd);

HRESULT KDNLocalWorkspaceCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNLocalWorkspaceCmd::Execute");
  KDNLocalWorkspaceDialog* pLocalWorkspaceDialog = new (std::nothrow) KDNLocalWorkspaceDialog();
  KDN_CHECK_ASSERT(pLocalWorkspaceDialog != NULL);
  pLocalWorkspaceDialog->Build();
  pLocalWorkspaceDialog->SetVisibility(CATDlgShow);
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
