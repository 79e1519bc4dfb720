// The add-temporary load from outside: the load-from-PDM command with the
// temporary open or the add-temporary command as its hand-over.

#include "KDNAddTempToCatiaCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATError.h"
#include "KDNAddTempCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNTempOpenCmd.h"

CATCommand* fctCreateKDNAddTempToCatiaCmd(void*) {
  return new (std::nothrow) KDNAddTempToCatiaCmd(FALSE, "KDNAddTempToCatiaCmd");
}
CATImplementCommandCreation(KDNAddTempToCatiaCmd);

KDNAddTempToCatiaCmd::KDNAddTempToCatiaCmd(unsigned char bRunAsCommand, const char* sCommandName)
    : KDNToCatiaCmd(bRunAsCommand, sCommandName ? sCommandName : "KDNAddTempToCatiaCmd") {}

KDNAddTempToCatiaCmd::~KDNAddTempToCatiaCmd() {}

HRESULT KDNAddTempToCatiaCmd::LoadStructure(const KDNIRepNode_var& spIRepNodeOnRoot, unsigned char bOpenMode,
                                            unsigned char, const CATUnicodeString&,
                                            const CATListValCATBaseUnknown_var&) {
  KDN_DEBUG_SCOPE("KDNAddTempToCatiaCmd::LoadStructure");
  KDNLoadCmd* pLoadCmd = nullptr;
  if (bOpenMode)
    pLoadCmd = new (std::nothrow) KDNTempOpenCmd(spIRepNodeOnRoot, FALSE, "KDNTempOpenCmd");
  else
    pLoadCmd = new (std::nothrow) KDNAddTempCmd(spIRepNodeOnRoot, FALSE, "KDNAddTempCmd");
  KDN_CHECK_ASSERT_THROW(pLoadCmd != NULL);
  pLoadCmd->SetCalledByToCatia(TRUE);
  const HRESULT hr = pLoadCmd->Execute();
  // Its work is done when Execute returns: ended here unless it ended itself
  // (its temporary folder goes with it) or waits for its before-load program
  // (it goes on, and ends itself, when the program has ended).
  if (!pLoadCmd->IsDestructionRequested() && !pLoadCmd->IsWaitingForProgram()) pLoadCmd->RequestDelayedDestruction();
  if (!pLoadCmd->IsDestructionRequested() && pLoadCmd->IsWaitingForProgram()) LoadGoesOn(pLoadCmd);
  if (FAILED(hr)) {
    if (CATError* pError = CATError::CATGetLastError(hr))
      return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
    return KDNErrorUtil::HResultFailedReturn(hr, "pLoadCmd->Execute", __FILE__, __LINE__);
  }
  KDN_RETURN_OK;
}
