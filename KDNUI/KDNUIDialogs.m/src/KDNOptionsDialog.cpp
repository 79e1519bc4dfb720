// The program's options dialog.

#include "KDNOptionsDialog.h"

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNOptPropertyPageSettingCtrl.h"
#include "KDNOptionsActions.h"
#include "KDNPropertyPageDlg.h"

CATImplementClass(KDNOptionsDialog, Implementation, CATDlgDialog, CATNull);

namespace {
const CATDlgStyle s_OptionsDialogStyle = 0x3000201;

CATDialog* OptionsApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

void PresentOptionsFailure(HRESULT hr, const char* pcFile, int iLine) {
  CATError* pError = CATError::CATGetLastError(hr);
  KDNCmd::PromptCaughtError(pError, pcFile, iLine);
  if (pError) pError->Release();
  CATError::CATCleanLastError();
}
}  // namespace

KDNOptionsDialog::KDNOptionsDialog() : CATDlgDialog(OptionsApplicationWindow(), "KDNOptionsDialog", s_OptionsDialogStyle) {
  void* pController = nullptr;
  if (SUCCEEDED(::GetKDNOptPropertyPageSettingCtrl(IID_CATIIniSettingManagment, &pController)) && pController)
    m_pSettingController = static_cast<CATIIniSettingManagment*>(pController);
  else
    KDN_TRACE_LINE("KDNOptionsDialog::KDNOptionsDialog -> no setting controller");
}

KDNOptionsDialog::~KDNOptionsDialog() {
  if (m_pSettingController) m_pSettingController->Release();
  m_pSettingController = nullptr;
  m_pPropertyPage = nullptr;
}

CATString KDNOptionsDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNOptionsDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 1);
}

void KDNOptionsDialog::Build() {
  KDN_DEBUG_SCOPE("KDNOptionsDialog::Build");
  m_pPropertyPage = new KDNPropertyPageDlg(this);
  m_pPropertyPage->Build();
  m_pPropertyPage->ValueSettings(0);
  // The state the page was loaded with: what OK compares with. (The page
  // hands each change to the process state at once, so the process state no
  // longer tells what the windows show.)
  if (FAILED(m_pPropertyPage->GetShowRelationsState(&m_bShowRelationsAtBuild))) CATError::CATCleanLastError();
  m_pPropertyPage->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
  // The page's groups widen with the dialog.
  m_pPropertyPage->SetGridColumnResizable(0, 1);
  for (CATNotification* pNotification : {GetDiaCLOSENotification(), GetWindCloseNotification(), GetDiaCANCELNotification()})
    AddAnalyseNotificationCB(this, pNotification, static_cast<CATCommandMethod>(&KDNOptionsDialog::OnCANCELNotification),
                             nullptr);
  AddAnalyseNotificationCB(this, GetDiaOKNotification(), static_cast<CATCommandMethod>(&KDNOptionsDialog::OnOKNotification),
                           nullptr);
}

void KDNOptionsDialog::OnOKNotification(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNOptionsDialog::OnOKNotification");
  if (IsDestructionRequested()) return;
  const HRESULT hr = ApplyOK();
  if (FAILED(hr)) PresentOptionsFailure(hr, __FILE__, __LINE__);
  End();
}

HRESULT KDNOptionsDialog::ApplyOK() {
  KDN_DEBUG_SCOPE("KDNOptionsDialog::ApplyOK");
  return KDNOptionsActions::Commit(m_pSettingController, m_pPropertyPage, &m_bShowRelationsAtBuild, true);
}

void KDNOptionsDialog::OnCANCELNotification(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNOptionsDialog::OnCANCELNotification");
  if (IsDestructionRequested()) return;
  KDNOptionsActions::Cancel(m_pSettingController, m_pPropertyPage);
  End();
}

void KDNOptionsDialog::End() {
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}
