// The local-workspace dialog: the files of the exchange folder.

#include "KDNLocalWorkspaceDialog.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchemaUtil.h"

KDNLocalWorkspaceDialog* KDNLocalWorkspaceDialog::Create() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  CATDlgDocument* pAppDoc = pFrame ? pFrame->GetApplicationDocument() : nullptr;
  if (!pAppDoc) return nullptr;
  return new KDNLocalWorkspaceDialog(pAppDoc);
}

KDNLocalWorkspaceDialog::KDNLocalWorkspaceDialog(CATDialog* iParent)
    : CATDlgDialog(iParent, "KDNLocalWorkspaceDialog") {}

KDNLocalWorkspaceDialog::~KDNLocalWorkspaceDialog() {}

HRESULT KDNLocalWorkspaceDialog::Build() {
  KDN_DEBUG_SCOPE("KDNLocalWorkspaceDialog::Build");
  for (CATNotification* pNotification :
       {GetDiaOKNotification(), GetDiaCANCELNotification(), GetDiaCLOSENotification(), GetWindCloseNotification()})
    AddAnalyseNotificationCB(this, pNotification, static_cast<CATCommandMethod>(&KDNLocalWorkspaceDialog::CloseNotif),
                             nullptr);
  CATUnicodeString usExMapPath;
  KDN_CHECK_HR(KDNSchemaUtil::GetExMapPath(&usExMapPath), "KDNSchemaUtil::GetExMapPath");
  std::vector<std::string> Names;
  std::error_code Error;
  for (std::filesystem::directory_iterator It(usExMapPath.ConvertToStdString(), Error), End; !Error && It != End;
       It.increment(Error))
    if (It->is_regular_file(Error)) Names.push_back(It->path().filename().string());
  KDN_CHECK_ASSERT(!Error);
  std::sort(Names.begin(), Names.end());
  m_Files.RemoveAll();
  for (const std::string& Name : Names) m_Files.Append(CATUnicodeString(Name.c_str()));
  KDN_TRACE(m_Files.Size(), " files in '", usExMapPath, "'");
  KDN_RETURN_OK;
}

void KDNLocalWorkspaceDialog::CloseNotif(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNLocalWorkspaceDialog::CloseNotif");
  RequestDelayedDestruction();
}
