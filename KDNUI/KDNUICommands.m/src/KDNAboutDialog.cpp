// The about box.

#include "KDNAboutDialog.h"

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmSessionUtil.h"

// Composes the two text lines of the about box and ends the dialog when the user closes it. Create
// takes the application frame's document as parent and gives null when there is none. Build
// connects the three closing notifications to CloseNotif, so it has to run before the dialog is
// shown.
KDNAboutDialog* KDNAboutDialog::Create() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  CATDlgDocument* pAppDoc = pFrame ? pFrame->GetApplicationDocument() : nullptr;
  if (!pAppDoc) return nullptr;
  return new KDNAboutDialog(pAppDoc);
}

KDNAboutDialog::KDNAboutDialog(CATDialog* iParent) : CATDlgDialog(iParent, "KDNAboutDialog") {}

KDNAboutDialog::~KDNAboutDialog() {}

HRESULT KDNAboutDialog::Build() {
  KDN_DEBUG_SCOPE("KDNAboutDialog::Build");
  for (CATNotification* pNotification : {GetDiaOKNotification(), GetDiaCLOSENotification(), GetWindCloseNotification()})
    AddAnalyseNotificationCB(this, pNotification, static_cast<CATCommandMethod>(&KDNAboutDialog::CloseNotif), nullptr);
  // The message takes its parameters by position: the client version first, the server version
  // second.
  CATUnicodeString Parameters[2] = {KDNPdmSessionUtil::ClientVersion, KDNPdmSessionUtil::GetServerVersion()};
  m_usVersionLine = CATMsgCatalog::BuildMessage("KDNUserPrompts", "AboutVersionLine", Parameters, 2, "AboutVersionLine");
  m_usSecondLine = CATMsgCatalog::BuildMessage("KDNUserPrompts", "AboutSecondLine", nullptr, 0, "AboutSecondLine");
  KDN_TRACE(m_usVersionLine);
  KDN_RETURN_OK;
}

void KDNAboutDialog::CloseNotif(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNAboutDialog::CloseNotif");
  // The end is delayed because this method still runs inside a notification of the dialog itself.
  RequestDelayedDestruction();
}
