// The about box.

#include "KDNAboutDialog.h"

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgLabel.h"
#include "CATDlgSeparator.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNPdmSessionUtil.h"

// Shows the client and server versions with a notice and a year, in a dialog that ends itself.
// Build has to be called after construction, since the constructor creates no widgets; it stacks a
// picture, a separator and two text lines in one grid column and connects both ways of closing the
// box to Cancel.
CATImplementClass(KDNAboutDialog, Implementation, KDNDialog, CATNull);

namespace {
const CATDlgStyle s_AboutDialogStyle = 0x10040201;
// The notice and the year of the second text line.
const char* const s_pcNotice = "KDN Connector for CATIA V5";
const char* const s_pcYear = "2026";

CATDialog* AboutApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  // Without an application frame the dialog gets a null parent.
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}
}  // namespace

KDNAboutDialog::KDNAboutDialog()
    : KDNDialog(AboutApplicationWindow(), "KDNAboutDialog", s_AboutDialogStyle, KDNIPdmUpdCtx_var()) {}

KDNAboutDialog::~KDNAboutDialog() {
  // The widgets were created with this dialog as parent and go with its widget tree, so the
  // pointers are cleared and nothing is deleted here.
  m_pPictureLabel = nullptr;
  m_pSeparator = nullptr;
  m_pTextLine1Label = nullptr;
  m_pTextLine2Label = nullptr;
}

CATString KDNAboutDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNAboutDialog";
  // Higher levels go to CATDlgDialog, counted one lower: level 2 here is level 1 there.
  return CATDlgDialog::GetResourceFilename(iLevel - 1);
}

void KDNAboutDialog::Build() {
  KDN_DEBUG_SCOPE("KDNAboutDialog::Build");
  m_pPictureLabel = new CATDlgLabel(this, "PictureLabelId");
  m_pPictureLabel->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);

  m_pSeparator = new CATDlgSeparator(this, "SeparatorId");
  m_pSeparator->SetGridConstraints(1, 0, 1, 1, CATGRID_4SIDES);

  m_pTextLine1Label = new CATDlgLabel(this, "TextLine1LabelId");
  m_pTextLine1Label->SetGridConstraints(2, 0, 1, 1, CATGRID_4SIDES);
  CATUnicodeString Versions[2] = {KDNPdmSessionUtil::ClientVersion, KDNPdmSessionUtil::GetServerVersion()};
  // The key doubles as the default text, so a catalogue without the entry shows the key.
  m_pTextLine1Label->SetTitle(
      CATMsgCatalog::BuildMessage("KDNAboutDialog", "TextLine1LabelId.Title", Versions, 2, "TextLine1LabelId.Title"));

  m_pTextLine2Label = new CATDlgLabel(this, "TextLine2LabelId");
  m_pTextLine2Label->SetGridConstraints(3, 0, 1, 1, CATGRID_4SIDES);
  CATUnicodeString Notice[2] = {s_pcNotice, s_pcYear};
  m_pTextLine2Label->SetTitle(
      CATMsgCatalog::BuildMessage("KDNAboutDialog", "TextLine2LabelId.Title", Notice, 2, "TextLine2LabelId.Title"));

  for (CATNotification* pNotification : {GetDiaCLOSENotification(), GetWindCloseNotification()})
    AddCallbackId(AddAnalyseNotificationCB(this, pNotification, static_cast<CATCommandMethod>(&KDNAboutDialog::Cancel),
                                           nullptr));
  KDN_TRACE(m_pTextLine1Label->GetTitle());
}

void KDNAboutDialog::Cancel(CATCommand*, CATNotification* iNotification, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNAboutDialog::Cancel");
  // Destruction is delayed, so the dialog still exists when it passes the notification on to its
  // father.
  RequestDelayedDestruction();
  if (iNotification) SendNotification(GetFather(), iNotification);
}
