// The forms of the dialog the server asked for: the schema's "Register"
// form of the CATIA file's class, or, with the server's dynamic-dialog
// method, the forms and values the server computes for the file ("Primary")
// and its corresponding part ("Secondary").

#include "KDNDebugUtil.h"
#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNSyncPartMgrDialogInfo.h"
#include "KDNUpdateDialogForms.h"
#include "KDNUserInterfaceUtil.h"

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::GetSyncDialogDefinitions(KDNSyncPartMgrDialogInfo* pDialogInfo) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::GetSyncDialogDefinitions");
  KDN_CHECK_ASSERT(pDialogInfo != NULL);
  KDNUpdateDialogFormsRequest Request;
  Request.usPrimaryClass = pDialogInfo->usCatiaFilePdmClassName;
  Request.usPrimaryFormName = usFORMNAME_REGISTER;
  Request.usSecondaryClass = pDialogInfo->usPartPdmClassName;
  Request.usSecondaryFormName = usFORMNAME_CREATE;
  Request.bThrowSecondaryEntryFailure = true;
  KDN_CHECK_HR(KDNUserInterfaceUtil::GetUpdateDialogForms(m_spIPdmUpdCtx, Request, pDialogInfo),
               "KDNUserInterfaceUtil::GetUpdateDialogForms");
  KDN_RETURN_OK;
}
