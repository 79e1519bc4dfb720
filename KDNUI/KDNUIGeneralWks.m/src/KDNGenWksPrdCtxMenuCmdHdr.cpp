// The hook of the product context menu.

#include "KDNGenWksPrdCtxMenuCmdHdr.h"

#include <iostream>

#include "KDNSchemaUtil.h"

KDNImplementCmdHdr(KDNGenWksPrdCtxMenuCmdHdr, nullptr, Init)

void KDNGenWksPrdCtxMenuCmdHdr::Init() {
  KDN_DEBUG_SCOPE("KDNGenWksPrdCtxMenuCmdHdr::Init");
  static const char* const kMethod = "KDNGenWksPrdCtxMenuCmdHdr::Init";
  if (KDNSchemaUtil::GetActionForMethod(kMethod) == KDN_METHOD_ACTION_DO_NOT_EXECUTE) return;
  const bool bLogs = KDNSchemaUtil::AdditionalLogsForMethod(kMethod) && KDNDebugUtil::GetDebugStatus() &&
                     KDNDebugUtil::GetDebugTraceLevel() != 2;
  if (bLogs) std::cout << kMethod << " -> before 'SetAvailability'\n";
  SetAvailability();
}

void KDNGenWksPrdCtxMenuCmdHdr::SetAvailability() {
  KDN_DEBUG_SCOPE("KDNGenWksPrdCtxMenuCmdHdr::SetAvailability");
  BecomeUnavailable();
}
