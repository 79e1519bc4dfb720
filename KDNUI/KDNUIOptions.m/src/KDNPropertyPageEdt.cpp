// The editor of the program's Tools/Options page, and its factory.

#include "KDNPropertyPageEdt.h"

#include <new>

#include "CATError.h"
#include "CATUserSettingsManager.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNOptPropertyPageSettingCtrl.h"
#include "KDNOptionsActions.h"
#include "KDNPropertyPageDlg.h"

const IID IID_KDNIPropertyPageEdtFactory = {0x9F0725AE, 0xC9B6, 0x4A9E, {0x96, 0xEA, 0xB7, 0x87, 0xFA, 0x61, 0x47, 0xDC}};

CATImplementInterface(KDNIPropertyPageEdtFactory, CATIGenericFactory);
CATImplementHandler(KDNIPropertyPageEdtFactory, CATIGenericFactory);

CATImplementClass(KDNPropertyPageEdt, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIUserSettings, KDNPropertyPageEdt);

CATImplementClass(KDNPropertyPageEdtFactory, CodeExtension, CATExtensionAdapter, CATEditorManager2);
CATAddClassExtension(KDNPropertyPageEdtFactory, CATUserSettingsManager);
CATImplementBOA(KDNIPropertyPageEdtFactory, KDNPropertyPageEdtFactory);

namespace {
// A failure of the page shown as the options dialog shows its own.
void PropertyPageEdtShow(HRESULT hr, const char* pcFile, int iLine) {
  CATError* pError = CATError::CATGetLastError(hr);
  KDNCmd::PromptCaughtError(pError, pcFile, iLine);
  if (pError) pError->Release();
  CATError::CATCleanLastError();
}
}  // namespace

KDNPropertyPageEdt::KDNPropertyPageEdt() {
  KDN_DEBUG_SCOPE("KDNPropertyPageEdt::KDNPropertyPageEdt");
  void* pController = nullptr;
  if (SUCCEEDED(::GetKDNOptPropertyPageSettingCtrl(IID_CATIIniSettingManagment, &pController)) && pController) {
    m_pSettingManagment = static_cast<CATIIniSettingManagment*>(pController);
  } else {
    CATError::CATCleanLastError();
    KDN_TRACE("GetKDNOptPropertyPageSettingCtrl failed");
  }
}

KDNPropertyPageEdt::~KDNPropertyPageEdt() {
  KDN_DEBUG_SCOPE("KDNPropertyPageEdt::~KDNPropertyPageEdt");
  m_pPage = nullptr;
  if (m_pSettingManagment) m_pSettingManagment->Release();
  m_pSettingManagment = nullptr;
}

void KDNPropertyPageEdt::BuildEditor(CATDialog* iParent) {
  KDN_DEBUG_SCOPE("KDNPropertyPageEdt::BuildEditor");
  if (!iParent) return;
  m_pPage = new KDNPropertyPageDlg(iParent);
  m_pPage->Build();
}

void KDNPropertyPageEdt::SetUserSettingsValue(CATSettingRepository*) {
  KDN_DEBUG_SCOPE("KDNPropertyPageEdt::SetUserSettingsValue");
  if (!m_pPage) return;
  m_pPage->ValueSettings(0);
  const HRESULT hr = m_pPage->GetShowRelationsState(&m_bShowRelationsShown);
  if (FAILED(hr)) {
    // Traced only: the remembered state keeps its last value.
    KDNErrorUtil::ForgetError(hr);
    CATError* pError = KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, "???", __FILE__, __LINE__);
    KDN_TRACE_LINE("! ", pError ? pError->GetNLSMessage() : CATUnicodeString());
    if (pError) pError->Release();
  }
}

void KDNPropertyPageEdt::CommitModification(CATSettingRepository*) {
  KDN_DEBUG_SCOPE("KDNPropertyPageEdt::CommitModification");
  const HRESULT hr = KDNOptionsActions::Commit(m_pSettingManagment, m_pPage, &m_bShowRelationsShown, false);
  if (FAILED(hr)) PropertyPageEdtShow(hr, __FILE__, __LINE__);
}

void KDNPropertyPageEdt::CancelModification(CATSettingRepository*) {
  KDN_DEBUG_SCOPE("KDNPropertyPageEdt::CancelModification");
  // Without a controller nothing is rolled back.
  if (!m_pSettingManagment) return;
  if (!m_pPage) {
    // The options go back to their last committed state; the page's part
    // (its values shown again, the list views read again) has no page.
    KDN_CHECK_HR_TRACE(m_pSettingManagment->Rollback(), "m_pSettingManagment->Rollback");
    KDN_CHECK_HR_TRACE(m_pSettingManagment->Commit(), "m_pSettingManagment->Commit");
    CATError::CATCleanLastError();
    return;
  }
  KDNOptionsActions::Cancel(m_pSettingManagment, m_pPage);
}

void KDNPropertyPageEdt::CloseWindowFromEditor() { CATEditor::CloseWindowFromEditor(); }

void KDNPropertyPageEdt::ResetUserSettingsValue() {
  KDN_DEBUG_SCOPE("KDNPropertyPageEdt::ResetUserSettingsValue");
  if (!m_pSettingManagment) return;
  KDN_CHECK_HR_TRACE(m_pSettingManagment->ResetToAdminValues(), "m_pSettingManagment->ResetToAdminValues");
  // The page and the session follow the administrator's values at once,
  // as after a cancel.
  if (m_pPage) m_pPage->ValueSettings(1);
  CATError::CATCleanLastError();
}

KDNPropertyPageEdtFactory::KDNPropertyPageEdtFactory() {}

KDNPropertyPageEdtFactory::~KDNPropertyPageEdtFactory() {}

CATBoolean KDNPropertyPageEdtFactory::IsFactoryOf(const CATUnicodeString& iName) {
  return iName == "KDNPropertyPageEdt" ? TRUE : FALSE;
}

CATBaseUnknown* KDNPropertyPageEdtFactory::CreateObject(const CATUnicodeString& iInterfaceName) {
  KDNPropertyPageEdt* pEditor = new (std::nothrow) KDNPropertyPageEdt();
  if (!pEditor) return nullptr;
  CATMetaClass* pInterface = CATGetMetaClassByName(iInterfaceName.ConvertToStdString().c_str());
  void* pAnswer = nullptr;
  const HRESULT hr = pInterface ? pEditor->QueryInterface(pInterface->GetClassId(), &pAnswer) : E_NOINTERFACE;
  // The answer's reference keeps the editor; without one it ends here.
  const bool bAnswered = SUCCEEDED(hr) && pAnswer;
  pEditor->Release();
  return bAnswered ? static_cast<CATIUserSettings*>(pEditor) : nullptr;
}
