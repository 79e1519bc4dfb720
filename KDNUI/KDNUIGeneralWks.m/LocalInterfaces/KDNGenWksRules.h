#ifndef KDNGenWksRules_h
#define KDNGenWksRules_h
// The availability rules of the general workshop's command headers, one
// function per rule. Each sets the header available or unavailable (or
// leaves it as it was when the schema's method action for iMethod is
// "do_not_execute", for the rules that consult it). iMethod is the rule's own
// method name, "<class>::SetAvailability".
//
//   A  about, options: nothing runs (no request, no script action)
//   B  local save/restore/workspace, representation-type filter: logged in
//      and nothing runs; no method action
//   C  login: nobody logged in and nothing runs
//   D  check-in-all, check-out-all: logged in, a current window showing a
//      product, nothing runs
//   E  check-in, check-out: logged in, a product window, or a part or
//      drawing window whose PDM file or part object allows the action;
//      nothing runs
//   F  synchronize, pre-process CAD structure, show PDM structure
//   G  refresh
//   H  register
//   I  update PDM, blinking while a request runs
// Rules D to I run guarded: a failing call inside makes the header
// unavailable, its message written while tracing is on (level other than 2).

#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNCmdHdr;

namespace KDNGenWksRules {

enum class Check { In, Out };
enum class StructureEntry { Synchronize, PreProcess, ShowPdmStructure };

void RuleA(KDNCmdHdr& ioHeader);
void RuleB(KDNCmdHdr& ioHeader);
void RuleC(KDNCmdHdr& ioHeader);
void RuleD(KDNCmdHdr& ioHeader);
void RuleE(KDNCmdHdr& ioHeader, Check iCheck);
// iWindowButtons: the header's window-button flag.
void RuleF(KDNCmdHdr& ioHeader, const char* iMethod, StructureEntry iEntry, bool iWindowButtons);
void RuleG(KDNCmdHdr& ioHeader, const char* iMethod);
void RuleH(KDNCmdHdr& ioHeader, const char* iMethod);
// ioBlinkOn: the update header's blink phase.
void RuleI(KDNCmdHdr& ioHeader, const char* iMethod, bool iWindowButtons, bool& ioBlinkOn);

// Whether the schema object of the PDM class lists the action "Register".
// Failures (empty class, null output, no schema, no object) are returned
// with the internal error set as the last error.
HRESULT RegisterActionIsDefined(const CATUnicodeString& usClassName, bool* pbIsDefined);

}  // namespace KDNGenWksRules

#endif
