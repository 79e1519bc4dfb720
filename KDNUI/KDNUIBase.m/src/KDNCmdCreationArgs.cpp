// The record a dialog hands to a command it makes by class name.

#include "KDNCmdCreationArgs.h"

#include "CATCommandCreation.h"
#include "CATError.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"

KDNCmdCreationArgs* KDNCmdCreationArgs::s_pCurrent = nullptr;

CATCommand* KDNCmdCreationArgs::CreateCommand(const char* pcClassName) {
  // Only this record is recognised while its creation runs; a creation
  // started from inside it has its own.
  KDNCmdCreationArgs* pOuter = s_pCurrent;
  s_pCurrent = this;
  CATCommand* pCommand = ::CATCreateCommandByName(pcClassName, this);
  s_pCurrent = pOuter;
  if (!pCommand) {
    CATError::CATCleanLastError();
    KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddErrorToInfoListDialog(CATUnicodeString("The command ") + pcClassName +
                                                                 " is not available in this session."),
                       "KDNGlobVarsUtil::AddErrorToInfoListDialog");
  }
  return pCommand;
}
