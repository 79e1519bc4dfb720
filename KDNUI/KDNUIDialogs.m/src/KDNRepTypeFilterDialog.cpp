// The 3D representation-type filter dialog.

#include "KDNRepTypeFilterDialog.h"

#include <memory>

#include "CATApplicationFrame.h"
#include "CATDlgCheckButton.h"
#include "CATDlgDocument.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFilter3dRepTypeEntry.h"
#include "KDNGlobVarsUtil.h"

CATImplementClass(KDNRepTypeFilterDialog, Implementation, KDNDialog, CATNull);

namespace {
const CATDlgStyle s_RepTypeFilterDialogStyle = 0x2040201;

CATDialog* RepTypeFilterApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

// The entries of the session's stored filter list: kept here, replaced by
// each OK, freed when the process ends.
std::vector<std::unique_ptr<KDNFilter3dRepTypeEntry>>& StoredRepTypeEntries() {
  static std::vector<std::unique_ptr<KDNFilter3dRepTypeEntry>> s_Entries;
  return s_Entries;
}
}  // namespace

KDNRepTypeFilterDialog::KDNRepTypeFilterDialog(const CATRawCollPV& Filter3dRepTypeList)
    : KDNDialog(RepTypeFilterApplicationWindow(), "KDNRepTypeFilterDialog", s_RepTypeFilterDialogStyle,
                KDNIPdmUpdCtx_var()) {
  for (int i = 1; i <= Filter3dRepTypeList.Size(); i++) {
    const KDNFilter3dRepTypeEntry* pEntry = static_cast<const KDNFilter3dRepTypeEntry*>(Filter3dRepTypeList[i]);
    if (pEntry) m_Rows.push_back(Row{pEntry->usName, pEntry->bSelected, nullptr});
  }
}

KDNRepTypeFilterDialog::~KDNRepTypeFilterDialog() {
  for (Row& r : m_Rows) r.pCheckButton = nullptr;
}

CATString KDNRepTypeFilterDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNRepTypeFilterDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 1);
}

void KDNRepTypeFilterDialog::Build() {
  KDN_DEBUG_SCOPE("KDNRepTypeFilterDialog::Build");
  const CATUnicodeString usHelp =
      CATMsgCatalog::BuildMessage("KDNRepTypeFilterDialog", "RepTypeHelp", nullptr, 0, "");
  for (size_t i = 0; i < m_Rows.size(); i++) {
    Row& r = m_Rows[i];
    r.pCheckButton = new CATDlgCheckButton(this, r.usName.ConvertToStdString().c_str());
    r.pCheckButton->SetTitle(r.usName);
    r.pCheckButton->SetHelp(usHelp);
    r.pCheckButton->SetGridConstraints(static_cast<int>(i), 0, 1, 1, CATGRID_LEFT);
    r.pCheckButton->SetState(r.bSelected ? CATDlgCheck : CATDlgUncheck, 0);
  }
  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaOKNotification(),
                                         static_cast<CATCommandMethod>(&KDNRepTypeFilterDialog::OnOk), nullptr));
  for (CATNotification* pNotification : {GetDiaCANCELNotification(), GetDiaCLOSENotification(), GetWindCloseNotification()})
    AddCallbackId(AddAnalyseNotificationCB(this, pNotification,
                                           static_cast<CATCommandMethod>(&KDNRepTypeFilterDialog::OnCancel), nullptr));
  SetVisibility(CATDlgShow);
}

void KDNRepTypeFilterDialog::OnOk(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNRepTypeFilterDialog::OnOk");
  if (IsBeingDestroyed()) return;
  // The new entries first, then the list that points to them; the old
  // entries go once nothing points to them any more.
  std::vector<std::unique_ptr<KDNFilter3dRepTypeEntry>> NewEntries;
  CATRawCollPV NewList;
  for (const Row& r : m_Rows) {
    std::unique_ptr<KDNFilter3dRepTypeEntry> pEntry(new KDNFilter3dRepTypeEntry);
    pEntry->usName = r.usName;
    pEntry->bSelected = r.pCheckButton && r.pCheckButton->GetState() == CATDlgCheck;
    NewList.Append(pEntry.get());
    NewEntries.push_back(std::move(pEntry));
  }
  KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::SetFilter3dRepTypeList(NewList), "KDNGlobVarsUtil::SetFilter3dRepTypeList");
  StoredRepTypeEntries().swap(NewEntries);
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}

void KDNRepTypeFilterDialog::OnCancel(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNRepTypeFilterDialog::OnCancel");
  if (IsBeingDestroyed()) return;
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}
