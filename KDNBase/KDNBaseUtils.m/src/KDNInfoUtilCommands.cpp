// Information about the session's commands for traces: which command it is
// (its component) and where it sits in CATIA's command tree.

#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "CATCommand.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNInfoUtil.h"

namespace {

// The command's address in lower-case hexadecimal without leading zeros.
CATUnicodeString InfoUtilCommandAddress(const CATCommand* pCommand) {
  char acAddress[2 * sizeof(uintptr_t) + 1];
  std::snprintf(acAddress, sizeof(acAddress), "%" PRIxPTR, reinterpret_cast<uintptr_t>(pCommand));
  return CATUnicodeString(acAddress);
}

}  // namespace

CATUnicodeString KDNInfoUtil::GetCmdPtrsPathToRoot(const CATCommand* pCommand) {
  if (pCommand == NULL) return CATUnicodeString("00000000000");
  // The father is fixed when a command is made and must exist before it, so
  // the walk ends at a root.
  CATUnicodeString usPath("CmdPath:");
  for (const CATCommand* pCurrent = pCommand; pCurrent != NULL; pCurrent = pCurrent->GetFather()) {
    if (pCurrent != pCommand) usPath.Append("/");
    usPath.Append("'");
    usPath.Append(InfoUtilCommandAddress(pCurrent));
    usPath.Append("'(\"");
    usPath.Append(CATUnicodeString(pCurrent->GetName().CastToCharPtr()));
    usPath.Append("\")");
  }
  return usPath;
}

void KDNInfoUtil::LogCmdInfo(const CATUnicodeString& usText, KDNCmdInfo* pCmdInfo) {
  if (pCmdInfo != NULL)
    KDN_TRACE_LINE(pCmdInfo->LogString(usText));
  else
    KDN_TRACE_LINE("pCmdInfo == NULL -> ", usText);
}

KDNCmdInfo::KDNCmdInfo() : m_pCmdPtr(NULL) {}

KDNCmdInfo::~KDNCmdInfo() { m_pCmdPtr = NULL; }

void KDNCmdInfo::SetCmdPtr(CATCommand* pCommand) { m_pCmdPtr = pCommand; }

CATUnicodeString KDNCmdInfo::LogString(const CATUnicodeString& usText) const {
  CATUnicodeString usComponentName;
  const HRESULT hr = KDNInfoUtil::GetComponentName(m_pCmdPtr, &usComponentName);
  // Soft: without a command the line goes on without its component.
  KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::GetComponentName");
  CATUnicodeString usLine = usText;
  usLine.Append(" ");
  if (usComponentName != "") {
    usLine.Append("Cmp:'");
    usLine.Append(usComponentName);
    usLine.Append("' ");
  }
  usLine.Append(KDNInfoUtil::GetCmdPtrsPathToRoot(m_pCmdPtr));
  return usLine;
}
