// The read-attributes dialog: a class's list-view columns, with or without
// one node's values.

#include "KDNReadAttributesDialog.h"

#include <vector>

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgFrame.h"
#include "CATDlgMultiList.h"
#include "CATDlgUtility.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSessionDialog.h"

CATImplementClass(KDNReadAttributesDialog, Implementation, KDNAttrsBaseDialog, CATNull);

namespace {
const CATDlgStyle s_ReadAttributesDialogStyle = 0x2000001;
const int s_iAttributeListTextWidth = 40;

CATDialog* ReadAttributesApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}
}  // namespace

KDNReadAttributesDialog::KDNReadAttributesDialog()
    : KDNAttrsBaseDialog(ReadAttributesApplicationWindow(), "KDNReadAttributesDialog", s_ReadAttributesDialogStyle,
                         KDNIPdmUpdCtx_var()),
      m_pListFrame(nullptr),
      m_pDlgMultiList(nullptr) {}

KDNReadAttributesDialog::~KDNReadAttributesDialog() {
  m_pListFrame = nullptr;
  m_pDlgMultiList = nullptr;
  m_spINodeAttributes = NULL_var;
}

CATString KDNReadAttributesDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNReadAttributesDialog";
  if (iLevel == 1) return "KDNAttrsBaseDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}

HRESULT KDNReadAttributesDialog::Build(const CATBaseUnknown_var& spNode, const CATUnicodeString& usClassName,
                                       CATBoolean bTitlesOnly) {
  KDN_DEBUG_SCOPE("KDNReadAttributesDialog::Build");
  SetGridRowResizable(0, 1);
  SetGridColumnResizable(0, 1);
  m_pListFrame = new CATDlgFrame(this, "List", 0x80001);
  m_pListFrame->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
  m_pListFrame->SetGridRowResizable(0, 1);
  m_pListFrame->SetGridColumnResizable(0, 1);
  m_pDlgMultiList = new CATDlgMultiList(m_pListFrame, "AttributeList", 0);
  KDN_CHECK_ASSERT(m_pDlgMultiList != NULL);
  m_pDlgMultiList->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);

  // One column per list-view attribute, also when the stored list view has
  // fewer display names than names.
  CATListValCATUnicodeString AttrNames = KDNSessionDialog::GetCustomAttributes(usClassName);
  const CATListValCATUnicodeString AttrDisplayNames = KDNSessionDialog::GetCustomAttributeDisplays(usClassName);
  if (!bTitlesOnly) {
    m_spINodeAttributes = spNode;
    KDN_CHECK_VAR(m_spINodeAttributes);
    CATUnicodeString usKey;
    KDN_CHECK_HR(m_spINodeAttributes->GetKey(&usKey), "m_spINodeAttributes->GetKey");
    KDN_TRACE("node '", usKey, "' of class '", usClassName, "'");
    if (AttrNames.Size() == 0)
      KDN_CHECK_HR(m_spINodeAttributes->GetStringAttributeNames(&AttrNames),
                   "m_spINodeAttributes->GetStringAttributeNames");
  }
  // Every column has a title: a column without display name shows the
  // attribute's own name.
  std::vector<CATUnicodeString> Titles;
  for (int i = 1; i <= AttrNames.Size(); i++)
    Titles.push_back(i <= AttrDisplayNames.Size() && AttrDisplayNames[i] != "" ? AttrDisplayNames[i] : AttrNames[i]);
  m_pDlgMultiList->SetColumnTitles(static_cast<int>(Titles.size()), Titles.empty() ? nullptr : Titles.data());
  if (!bTitlesOnly) {
    for (int i = 1; i <= AttrNames.Size(); i++) {
      CATUnicodeString usValue;
      KDN_CHECK_HR(m_spINodeAttributes->GetStringAttributeValue(AttrNames[i], &usValue, FALSE, TRUE),
                   "m_spINodeAttributes->GetStringAttributeValue");
      m_pDlgMultiList->SetColumnItem(i - 1, usValue, 0, CATDlgDataAdd);
    }
  }
  m_pDlgMultiList->SetVisibleTextWidth(s_iAttributeListTextWidth);

  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaCANCELNotification(),
                                         static_cast<CATCommandMethod>(&KDNReadAttributesDialog::OnCancel), nullptr));
  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaOKNotification(),
                                         static_cast<CATCommandMethod>(&KDNReadAttributesDialog::OnOk), nullptr));
  AddCallbackId(AddAnalyseNotificationCB(this, GetWindCloseNotification(),
                                         static_cast<CATCommandMethod>(&KDNReadAttributesDialog::OnCancel), nullptr));
  AddCallbackId(AddAnalyseNotificationCB(m_pDlgMultiList, m_pDlgMultiList->GetListColumnActivateNotification(),
                                         static_cast<CATCommandMethod>(&KDNReadAttributesDialog::OnColumnSelected),
                                         nullptr));
  KDN_RETURN_OK;
}

void KDNReadAttributesDialog::End(CATNotification* iNotification) {
  if (IsBeingDestroyed()) return;
  RequestDelayedDestruction();
  if (GetFather() && iNotification) SendNotification(GetFather(), iNotification);
}

void KDNReadAttributesDialog::OnOk(CATCommand*, CATNotification* iNotification, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNReadAttributesDialog::OnOk");
  End(iNotification);
}

void KDNReadAttributesDialog::OnCancel(CATCommand*, CATNotification* iNotification, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNReadAttributesDialog::OnCancel");
  End(iNotification);
}

void KDNReadAttributesDialog::OnColumnSelected(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNReadAttributesDialog::OnColumnSelected");
}
