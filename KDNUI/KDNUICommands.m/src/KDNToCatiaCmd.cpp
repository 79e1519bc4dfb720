// The load-from-PDM command: construction, creation by name, the settings,
// Execute with its login check and the progress task's identity.

#include "KDNToCatiaCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATError.h"
#include "CATIProgressTask.h"
#include "CATTaskController.h"
#include "KDNContextUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNIRepNodeCont.h"
#include "KDNMessageUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// The progress window calls the task without the out root rep node.
class KDNToCatiaCmdProgressTask : public CATIProgressTask {
 public:
  explicit KDNToCatiaCmdProgressTask(KDNToCatiaCmd* pCmd) : m_pCmd(pCmd) {}
  HRESULT PerformTask(CATIProgressTaskUI* pIProgressTaskUI, void* pData) override {
    return m_pCmd->PerformTask(pIProgressTaskUI, pData, nullptr);
  }
  HRESULT GetCatalogName(CATString* pCatalogName) override { return m_pCmd->GetCatalogName(pCatalogName); }
  HRESULT GetIcon(CATString* pIconName) override { return m_pCmd->GetIcon(pIconName); }

 private:
  KDNToCatiaCmd* m_pCmd;
};

}  // namespace

CATCommand* fctCreateKDNToCatiaCmd(void*) { return new (std::nothrow) KDNToCatiaCmd(); }
CATImplementCommandCreation(KDNToCatiaCmd);

KDNToCatiaCmd::KDNToCatiaCmd(unsigned char bRunAsCommand, const char* sCommandName)
    : KDNCmd(sCommandName ? sCommandName : "KDNToCatiaCmd", FALSE, TRUE, FALSE, TRUE),
      m_bLoadWithLinks(FALSE),
      m_bLoadWithDrawing(FALSE),
      m_htAdditionalPdmRequestAttributes(new CATHashTabKDNHashTableStringValue(
          KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
          KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE))),
      m_bInActivate(FALSE) {
  KDN_DEBUG_SCOPE("KDNToCatiaCmd::KDNToCatiaCmd");
  if (bRunAsCommand) RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  const HRESULT hr = KDNContextUtil::CreateContext("KDNToCatiaCmd::KDNToCatiaCmd", &m_spILoadCtx);
  if (FAILED(hr)) {
    // The task fails later, when it needs the context.
    KDN_CHECK_HR_TRACE(hr, "KDNContextUtil::CreateContext");
    KDNErrorUtil::ForgetError(hr);
  }
}

KDNToCatiaCmd::~KDNToCatiaCmd() {
  KDN_DEBUG_SCOPE("KDNToCatiaCmd::~KDNToCatiaCmd");
  m_spILoadCtx = NULL_var;
  if (!!m_spIRepNodeContOfBatch) KDNErrorUtil::ForgetError(m_spIRepNodeContOfBatch->Cleanup());
  m_spIRepNodeContOfBatch = NULL_var;
  KDNErrorUtil::ForgetError(KDNHashTableUtil::RemoveAll(m_htAdditionalPdmRequestAttributes, TRUE));
  delete m_htAdditionalPdmRequestAttributes;
  m_htAdditionalPdmRequestAttributes = nullptr;
}

HRESULT KDNToCatiaCmd::SetParametersFromSender(const CATUnicodeString& usParametersFromSender) {
  m_usParametersFromSender = usParametersFromSender;
  KDN_RETURN_OK;
}

void KDNToCatiaCmd::SetLoadWithLinks(unsigned char bLoadWithLinks) { m_bLoadWithLinks = bLoadWithLinks ? TRUE : FALSE; }

void KDNToCatiaCmd::SetLoadWithDrawing(unsigned char bLoadWithDrawing) {
  m_bLoadWithDrawing = bLoadWithDrawing ? TRUE : FALSE;
}

HRESULT KDNToCatiaCmd::AddAdditionalPdmRequestAttribute(const CATUnicodeString& usName,
                                                        const CATUnicodeString& usValue) {
  KDN_DEBUG_SCOPE("KDNToCatiaCmd::AddAdditionalPdmRequestAttribute");
  // The table refuses an empty name.
  KDN_CHECK_HR(KDNHtUtil::SetValue(usName, usValue, m_htAdditionalPdmRequestAttributes, 1),
               "KDNHtUtil::SetValue");
  KDN_RETURN_OK;
}

HRESULT KDNToCatiaCmd::GetCatalogName(CATString* pCatalogName) {
  if (!pCatalogName) return E_FAIL;
  *pCatalogName = "KDNLoadStructureCmd";
  return S_OK;
}

HRESULT KDNToCatiaCmd::GetIcon(CATString* pIconName) {
  if (!pIconName) return E_FAIL;
  *pIconName = "KDN_Ctx_LoadStructure";
  return S_OK;
}

CATStatusChangeRC KDNToCatiaCmd::Activate(CATCommand* iFromClient, CATNotification* iNotification) {
  m_bInActivate = TRUE;
  const CATStatusChangeRC rc = KDNCmd::Activate(iFromClient, iNotification);
  m_bInActivate = FALSE;
  return rc;
}

HRESULT KDNToCatiaCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNToCatiaCmd::Execute");
  if (!KDNGlobVarsUtil::GetLoginOk()) {
    CATError* pInformation = KDNMessageUtil::LoginBeforeToCatia(KDN_MESSAGE_TYPE_INFORMATION);
    KDNCmd::PromptCaughtError(pInformation, __FILE__, __LINE__);
    if (pInformation) pInformation->Release();
    const HRESULT hr = KDNUserInterfaceUtil::EmptyInfoListDialog();
    KDN_CHECK_HR_TRACE(hr, "KDNUserInterfaceUtil::EmptyInfoListDialog");
    KDNErrorUtil::ForgetError(hr);
    // Activated by CATIA, nobody else ends the command.
    if (m_bInActivate) RequestDelayedDestruction();
    KDN_RETURN_OK;
  }

  HRESULT hrTask = S_OK;
  KDNToCatiaCmdProgressTask* pTask = new (std::nothrow) KDNToCatiaCmdProgressTask(this);
  if (pTask) {
    hrTask = CATTaskController::Schedule(pTask, TRUE, nullptr, TRUE, FALSE, 0.0, 0);
    pTask->Release();
    if (FAILED(hrTask)) KDN_TRACE("the task failed or could not be scheduled");
  }
  const HRESULT hr = KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty();
  KDN_CHECK_HR_TRACE(hr, "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  KDNErrorUtil::ForgetError(hr);
  // The task showed its failure; a creator that drives the command learns of
  // it from the result, CATIA's activation shows nothing twice.
  if (FAILED(hrTask) && !m_bInActivate) return hrTask;
  KDNErrorUtil::ForgetError(hrTask);
  // A creator that drives the command ends it; activated by CATIA, the
  // command ends itself once its task has run.
  if (m_bInActivate) RequestDelayedDestruction();
  KDN_RETURN_OK;
}
