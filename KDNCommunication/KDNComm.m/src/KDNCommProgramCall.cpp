// The command line of the external programs and what their exit codes tell.

#include "KDNCommProgramCall.h"

#include "CATError.h"
#include "CATProcess.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

namespace {

// The argument that stands for a secret in the trace.
const char* const kProgramCallMask = "---";

// Exit codes above this, up to this plus the highest signal number, mean that
// a signal ended the program (the process layer's convention).
const unsigned long kProgramCallSignalBase = 128;
const unsigned long kProgramCallHighestSignal = 64;

}  // namespace

HRESULT KDNCommJoinCommandLine(std::vector<std::string>& Arguments, size_t iPasswordIndex, size_t iLoginIndex,
                               std::string* pCommandLine, std::string* pTraceCommandLine) {
  KDN_DEBUG_SCOPE("KDNCommJoinCommandLine");
  KDN_CHECK_ASSERT(pCommandLine != NULL && pTraceCommandLine != NULL);
  KDN_CHECK_ASSERT(iPasswordIndex < Arguments.size() && iLoginIndex < Arguments.size());
  std::string CommandLine;
  HRESULT hr = CATProcess::JoinCommandLine(Arguments, CommandLine);
  KDN_CHECK_HR(hr, "CATProcess::JoinCommandLine");
  Arguments[iPasswordIndex] = kProgramCallMask;
  Arguments[iLoginIndex] = kProgramCallMask;
  // Only a trace reads the trace form: it is not made for nobody.
  std::string TraceCommandLine;
  if (KDNDebugUtil::IsTraceOn()) {
    hr = CATProcess::JoinCommandLine(Arguments, TraceCommandLine);
    KDN_CHECK_HR(hr, "CATProcess::JoinCommandLine");
  }
  pCommandLine->swap(CommandLine);
  pTraceCommandLine->swap(TraceCommandLine);
  KDN_RETURN_OK;
}

int KDNCommSignalOfExitCode(unsigned long iExitCode) {
  if (iExitCode <= kProgramCallSignalBase || iExitCode > kProgramCallSignalBase + kProgramCallHighestSignal) return 0;
  return static_cast<int>(iExitCode - kProgramCallSignalBase);
}
