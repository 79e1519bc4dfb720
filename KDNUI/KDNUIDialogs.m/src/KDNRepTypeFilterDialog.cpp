// The 3D representation-type filter dialog.

#include "KDNRepTypeFilterDialog.h"

#include <memory>

#include "CATApplicationFrame.h"
#include "CATDlgCheckButton.h"
#include "CATDlgDocument.h"
#include "CATDlgFrame.h"
#include "CATError.h"
#include "CATMsgCatalog.h"
#include "KDNAttrsDialogValues.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNRepTypeFilterEntry.h"

CATImplementClass(KDNRepTypeFilterDialog, Implementation, KDNDialog, CATNull);

namespace {
const CATDlgStyle s_RepTypeFilterDialogStyle = 0x2000201;
const CATDlgStyle s_RepTypeFilterFrameStyle = 0xc0001;

CATUnicodeString RepTypeFilterText(const char* pcKey) {
  return CATMsgCatalog::BuildMessage("KDNRepTypeFilterDialog", pcKey, nullptr, 0, "");
}

CATDialog* RepTypeFilterApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}
}  // namespace

KDNRepTypeFilterDialog::KDNRepTypeFilterDialog(const CATRawCollPV& Filter3dRepTypeList)
    : KDNDialog(RepTypeFilterApplicationWindow(), "KDNRepTypeFilterDialog", s_RepTypeFilterDialogStyle,
                KDNIPdmUpdCtx_var()) {
  SetTitle(RepTypeFilterText("Title"));
  for (int i = 1; i <= Filter3dRepTypeList.Size(); i++) {
    const KDNRepTypeFilterEntry* pEntry = static_cast<const KDNRepTypeFilterEntry*>(Filter3dRepTypeList[i]);
    if (pEntry) m_Rows.push_back(Row{pEntry->usName, pEntry->bSelected, nullptr});
  }
}

KDNRepTypeFilterDialog::~KDNRepTypeFilterDialog() {
  for (Row& r : m_Rows) r.pCheckButton = nullptr;
  m_pFrame = nullptr;
}

CATString KDNRepTypeFilterDialog::GetResourceFilename(int iLevel) const {
  // Its own texts first, then those every dialog of the program shares.
  if (iLevel <= 0) return "KDNRepTypeFilterDialog";
  return KDNDialog::GetResourceFilename(iLevel - 1);
}

void KDNRepTypeFilterDialog::Build() {
  KDN_DEBUG_SCOPE("KDNRepTypeFilterDialog::Build");
  if (SUCCEEDED(RunShowingFailure([&]() { return BuildWidgets(); }))) {
    SetDefaultButton(0x400);
    SetVisibility(CATDlgShow);
    return;
  }
  RequestDelayedDestruction();
}

HRESULT KDNRepTypeFilterDialog::BuildWidgets() {
  KDN_DEBUG_SCOPE("KDNRepTypeFilterDialog::BuildWidgets");
  // Every box explains the same: what checking a type does.
  const CATUnicodeString usHelp = RepTypeFilterText("Help"), usLongHelp = RepTypeFilterText("LongHelp"),
                         usShortHelp = RepTypeFilterText("ShortHelp");
  m_pFrame = new CATDlgFrame(this, "", s_RepTypeFilterFrameStyle);
  KDN_CHECK_ASSERT(m_pFrame != NULL);
  m_pFrame->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
  for (size_t i = 0; i < m_Rows.size(); i++) {
    Row& r = m_Rows[i];
    r.pCheckButton = new CATDlgCheckButton(m_pFrame, r.usName.ConvertToStdString().c_str());
    KDN_CHECK_ASSERT(r.pCheckButton != NULL);
    r.pCheckButton->SetTitle(r.usName);
    r.pCheckButton->SetState(r.bSelected ? CATDlgCheck : CATDlgUncheck, 0);
    r.pCheckButton->SetHelp(usHelp);
    r.pCheckButton->SetLongHelp(usLongHelp);
    r.pCheckButton->SetShortHelp(usShortHelp);
    r.pCheckButton->SetGridConstraints(static_cast<int>(i), 0, 1, 1, CATGRID_4SIDES);
  }
  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaOKNotification(),
                                         static_cast<CATCommandMethod>(&KDNRepTypeFilterDialog::DiaOKNotif), nullptr));
  for (CATNotification* pNotification : {GetDiaCANCELNotification(), GetDiaCLOSENotification(), GetWindCloseNotification()})
    AddCallbackId(AddAnalyseNotificationCB(this, pNotification,
                                           static_cast<CATCommandMethod>(&KDNRepTypeFilterDialog::DiaCancelNotif), nullptr));
  KDN_RETURN_OK;
}

void KDNRepTypeFilterDialog::DiaOKNotif(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNRepTypeFilterDialog::DiaOKNotif");
  if (IsBeingDestroyed()) return;
  // The new entries first, then the list that points to them; the old
  // entries go once nothing points to them any more. The session owns the
  // new ones.
  std::vector<std::unique_ptr<KDNRepTypeFilterEntry>> NewEntries;
  CATRawCollPV NewList;
  for (const Row& r : m_Rows) {
    if (!r.pCheckButton) continue;
    std::unique_ptr<KDNRepTypeFilterEntry> pEntry(new KDNRepTypeFilterEntry);
    pEntry->usName = r.usName;
    pEntry->bSelected = r.pCheckButton->GetState() == CATDlgCheck;
    NewList.Append(pEntry.get());
    NewEntries.push_back(std::move(pEntry));
  }
  CATRawCollPV OldList;
  HRESULT hr = S_OK;
  if (KDNGlobVarsUtil::Filter3dRepTypeListIsSet()) {
    hr = KDNGlobVarsUtil::GetFilter3dRepTypeList(&OldList);
    KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::GetFilter3dRepTypeList");
  }
  if (SUCCEEDED(hr)) {
    hr = KDNGlobVarsUtil::SetFilter3dRepTypeList(NewList);
    KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::SetFilter3dRepTypeList");
  }
  if (SUCCEEDED(hr)) {
    for (std::unique_ptr<KDNRepTypeFilterEntry>& pEntry : NewEntries) (void)pEntry.release();
    for (int i = 1; i <= OldList.Size(); i++) delete static_cast<KDNRepTypeFilterEntry*>(OldList[i]);
  }
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}

void KDNRepTypeFilterDialog::DiaCancelNotif(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNRepTypeFilterDialog::DiaCancelNotif");
  if (IsBeingDestroyed()) return;
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}
