#ifndef KDNScriptOrPrompt_h
#define KDNScriptOrPrompt_h
// A message for the user: into the information list, which is shown at
// once, while a script action runs; else the standard prompt of a message
// object (the information list in batch mode). The message is taken over.

#include "CATError.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPromptUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace KDNScriptOrPrompt {

inline void Show(CATError* pMessage) {
  if (!pMessage) return;
  if (KDNUserInterfaceUtil::GetScriptIsRunning()) {
    KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pMessage, TRUE),
                       "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    return;
  }
  KDN_CHECK_HR_TRACE(KDNPromptUtil::PromptKdnMessage(pMessage), "KDNPromptUtil::PromptKdnMessage");
  pMessage->Release();
}

}  // namespace KDNScriptOrPrompt

#endif
