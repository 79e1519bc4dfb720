#ifndef KDNCommandNotices_h
#define KDNCommandNotices_h
// What the object and view commands tell the user without ending in a
// failure: a message of the catalogue shown as a command shows its
// messages (the information list in batch mode), and a plain text put into
// the information list, which is then shown.

#include "CATError.h"
#include "CATUnicodeString.h"
#include "KDNCmd.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace KDNCommandNotices {

// Shows the message and lets it go (null: nothing); the trace names the
// caller's file and line.
inline void Show(CATError* pMessage, const char* iFile = __builtin_FILE(), int iLine = __builtin_LINE()) {
  if (!pMessage) return;
  KDNCmd::PromptCaughtError(pMessage, iFile, iLine);
  pMessage->Release();
}

// The error text in the information list, and the list shown.
inline HRESULT ListError(const CATUnicodeString& usText) {
  KDN_CHECK_HR(KDNGlobVarsUtil::AddErrorToInfoListDialog(usText), "KDNGlobVarsUtil::AddErrorToInfoListDialog");
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(),
                     "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  return S_OK;
}

}  // namespace KDNCommandNotices

#endif
