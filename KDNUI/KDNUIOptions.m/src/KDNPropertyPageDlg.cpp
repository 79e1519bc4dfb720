// The program's options page.

#include "KDNPropertyPageDlg.h"

#include "CATDlgCheckButton.h"
#include "CATMsgCatalog.h"
#include "CATSettingRepository.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"

namespace {
const char* const s_pcOptionsRepository = "KDNOptions";
const char* const s_pcShowRelationsKey = "UseShowRelations";

CATSettingRepository* OptionsRepository() { return CATSettingRepository::GetRepository(s_pcOptionsRepository); }

// The option as the repository holds it: the integer 1 is on; a missing key
// is off.
bool ReadShowRelations() {
  CATSettingRepository* pRepository = OptionsRepository();
  int iValue = 0;
  return pRepository && pRepository->IsPresent(s_pcShowRelationsKey, "int") > 0 &&
         pRepository->ReadSetting(s_pcShowRelationsKey, &iValue) == 1 && iValue == 1;
}

// Writes the option and hands it to the process state.
HRESULT WriteShowRelations(bool bOn) {
  CATSettingRepository* pRepository = OptionsRepository();
  KDN_CHECK_ASSERT(pRepository != NULL);
  const int iValue = bOn ? 1 : 0;
  KDN_CHECK_ASSERT(pRepository->WriteSetting(s_pcShowRelationsKey, &iValue) == 1);
  KDN_CHECK_HR(KDNGlobVarsUtil::SetShowRelations(bOn ? TRUE : FALSE), "KDNGlobVarsUtil::SetShowRelations");
  KDN_RETURN_OK;
}
}  // namespace

KDNPropertyPageDlg::KDNPropertyPageDlg(CATDialog* iParent) : CATDlgFrame(iParent, "KDNTO", CATDlgFraNoFrame) {}

KDNPropertyPageDlg::~KDNPropertyPageDlg() { m_pCbShowRelations = nullptr; }

CATString KDNPropertyPageDlg::GetResourceFilename(int iLevel) const {
  return iLevel <= 0 ? CATString("KDNPropertyPageDlg") : CATString();
}

HRESULT KDNPropertyPageDlg::Build() {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::Build");
  CATDlgFrame* pFrame = new CATDlgFrame(this, "ShowRelations");
  pFrame->SetGridConstraints(2, 0, 1, 1, CATGRID_4SIDES);
  m_pCbShowRelations = new CATDlgCheckButton(pFrame, "CbShowRelations");
  m_pCbShowRelations->SetGridConstraints(0, 0, 1, 1, 0x2);
  m_pCbShowRelations->SetTitle(
      CATMsgCatalog::BuildMessage("KDNPropertyPageDlg", "CbShowRelations", nullptr, 0, "CbShowRelations"));
  AddAnalyseNotificationCB(m_pCbShowRelations, m_pCbShowRelations->GetChkBModifyNotification(),
                           static_cast<CATCommandMethod>(&KDNPropertyPageDlg::ShowRelationsCB), nullptr);
  KDN_RETURN_OK;
}

HRESULT KDNPropertyPageDlg::ValueSettings(unsigned char bWriteBack) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::ValueSettings");
  KDN_CHECK_ASSERT(m_pCbShowRelations != NULL);
  const bool bShowRelations = ReadShowRelations();
  m_pCbShowRelations->SetState(bShowRelations ? CATDlgCheck : CATDlgUncheck, 0);
  if (bWriteBack) KDN_CHECK_HR(WriteShowRelations(bShowRelations), "WriteShowRelations");
  KDN_RETURN_OK;
}

HRESULT KDNPropertyPageDlg::GetShowRelationsState(unsigned char* pbShowRelations) const {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::GetShowRelationsState");
  KDN_CHECK_ASSERT(pbShowRelations != NULL);
  KDN_CHECK_ASSERT(m_pCbShowRelations != NULL);
  *pbShowRelations = m_pCbShowRelations->GetState() == CATDlgCheck ? 1 : 0;
  KDN_RETURN_OK;
}

void KDNPropertyPageDlg::ShowRelationsCB(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPropertyPageDlg::ShowRelationsCB");
  if (!m_pCbShowRelations) return;
  KDN_CHECK_HR_TRACE(WriteShowRelations(m_pCbShowRelations->GetState() == CATDlgCheck), "WriteShowRelations");
}
