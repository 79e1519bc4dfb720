// The caught-error prompt: how an error that escaped a command, a session
// event dispatch or a dialog callback reaches the user.

#include <string>

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgNotify.h"
#include "CATDlgUtility.h"
#include "CATMsgCatalog.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"

namespace {

const char* const UserMessagesCatalog = "KDNUserMessages";

// The return code with which an internal error asks never to be shown.
const HRESULT SilentInternalErrorCode = static_cast<HRESULT>(0xE0000001);

CATUnicodeString CatalogText(const char* iKey) {
  return CATMsgCatalog::BuildMessage(UserMessagesCatalog, iKey, NULL, 0, "");
}

// A blocking box of the kind's style (its one button is OK) on the
// application window; ended when answered.
void ShowNotification(CATDlgStyle iIcon, const CATUnicodeString& usMessage, const CATUnicodeString& usTitle) {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  CATDialog* pParent = pFrame ? pFrame->GetApplicationDocument() : nullptr;
  CATDlgNotify* pBox = new CATDlgNotify(pParent, "Error", iIcon);
  pBox->DisplayBlocked(usMessage, usTitle);
  pBox->RequestDelayedDestruction();
}

}  // namespace

void KDNCmd::PromptCaughtError(CATError* pError, const char* iFile, int iLine) {
  KDN_DEBUG_SCOPE("KDNCmd::PromptCaughtError");
  const CATUnicodeString usFile = iFile ? iFile : "";
  KDN_TRACE_LINE("KDN_PROMPT:", usFile, "/", iLine);

  const CATUnicodeString usErrorTitle = CatalogText("Error");
  const CATUnicodeString usWarningTitle = CatalogText("Warning");
  const CATUnicodeString usInformationTitle = CatalogText("Information");
  const CATUnicodeString usInternalErrorTitle = CatalogText("InternalError");
  const CATUnicodeString usNotifyAdmin = CatalogText("NotifyAdmin");

  if (!pError) {
    CATUnicodeString usText = "Unknown Error in line ";
    usText.Append(std::to_string(iLine).c_str());
    usText.Append(" of file ");
    usText.Append(usFile);
    KDN_TRACE_LINE("Unknown Error: [", usText, "]");
    // Told only while tracing is switched on, at any trace level.
    if (!KDNDebugUtil::GetDebugStatus()) return;
    if (KDNGlobVarsUtil::GetUseBatchMode()) {
      CATUnicodeString usEntry = "Unknown Error: ";
      usEntry.Append(usText);
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddErrorToInfoListDialog(usEntry), "KDNGlobVarsUtil::AddErrorToInfoListDialog");
    } else {
      ShowNotification(CATDlgNfyError, usText, "Unknown Error:");
    }
    return;
  }

  const CATErrorId Id = pError->GetId();
  const CATUnicodeString usId = std::to_string(static_cast<unsigned long>(Id)).c_str();
  const bool bInternal = KDNErrorUtil::IsInternalError(pError);
  const bool bMayBeShown =
      !bInternal || (KDNGlobVarsUtil::GetPromptInternalErrors() && pError->GetReturnCode() != SilentInternalErrorCode);

  if (KDNGlobVarsUtil::GetUseBatchMode()) {
    // The information list takes over a reference of its own.
    pError->AddRef();
    KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, 1),
                       "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    return;
  }

  // The trace keeps the whole message; the box shows no source file or line.
  if (bInternal) KDN_TRACE_LINE("internal error: [", pError->GetNLSMessage(), "]");
  // The message's values are display texts already (server texts are decoded
  // when the response is read): decoding again would show "&amp;" in a part
  // number or file name as "&".
  const CATUnicodeString usMessage = KDNErrorUtil::UserText(pError);

  CATUnicodeString usTitle;
  CATDlgStyle Icon = CATDlgNfyError;
  if (pError->IsAKindOf("KDNWarning")) {
    usTitle = usWarningTitle;
    Icon = CATDlgNfyWarning;
  } else if (pError->IsAKindOf("KDNInformation")) {
    usTitle = usInformationTitle;
    Icon = CATDlgNfyInformation;
  } else {
    usTitle = bInternal ? usInternalErrorTitle : usErrorTitle;
  }
  // A message made from a catalogue key alone has no number to show.
  if (Id != 0) {
    usTitle.Append(" ");
    usTitle.Append(usId);
  }
  if (Icon == CATDlgNfyError && bInternal) {
    usTitle.Append(". ");
    usTitle.Append(usNotifyAdmin);
  }
  KDN_TRACE_LINE(usTitle, ": [", usMessage, "]");
  if (bMayBeShown) ShowNotification(Icon, usMessage, usTitle);
}
