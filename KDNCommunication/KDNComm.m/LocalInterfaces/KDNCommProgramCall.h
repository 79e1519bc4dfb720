#ifndef KDNCommProgramCall_h
#define KDNCommProgramCall_h
// What the starts of the external programs (the SOAP client and the
// file-transfer program) have in common: the command line in its two forms,
// the one started and the one traced, and what an exit code tells.

#include <cstddef>
#include <string>
#include <vector>

#include "IUnknown.h"

// The command line of the argument vector (quoted by the Windows rules) in
// *pCommandLine, and its trace form in *pTraceCommandLine, in which the
// password and the login data (the arguments at the two indices) stand as
// "---"; with tracing off the trace form is empty (nothing traces it). The
// two secrets are replaced in Arguments as well: clear the vector once the
// command line is made.
HRESULT KDNCommJoinCommandLine(std::vector<std::string>& Arguments, size_t iPasswordIndex, size_t iLoginIndex,
                               std::string* pCommandLine, std::string* pTraceCommandLine);

// The signal that ended a program with this exit code (the process layer
// reports one as 128 plus its number, up to 64); 0 when the program ended by
// itself.
int KDNCommSignalOfExitCode(unsigned long iExitCode);

#endif
