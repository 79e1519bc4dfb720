#ifndef KDNUpdatePdmCmdTestAccess_h
#define KDNUpdatePdmCmdTestAccess_h
// The tests' access to the update-PDM command's run and its private checks.

#include "KDNUpdatePdmCmd.h"

// The tests' access to the command's run and its private checks.
class KDNUpdatePdmCmdTestAccess {
 public:
  static KDNIUpdatePdmMgr_var Run(KDNUpdatePdmCmd* pCmd) { return pCmd->m_spIUpdatePdmMgr; }
  static void SetRun(KDNUpdatePdmCmd* pCmd, const KDNIUpdatePdmMgr_var& spRun) { pCmd->m_spIUpdatePdmMgr = spRun; }
  static HRESULT CheckForRepeatedlyOccurringFilenames(KDNUpdatePdmCmd* pCmd) {
    return pCmd->CheckForRepeatedlyOccurringFilenames();
  }
  static HRESULT CheckRefreshBeforeUpdate(KDNUpdatePdmCmd* pCmd) { return pCmd->CheckRefreshBeforeUpdate(); }
};

#endif
