#ifndef KDNAsyncMgrPollCmd_h
#define KDNAsyncMgrPollCmd_h
// The client command of a request's time-outs: the polls and the watch on the
// started program. Owned by the request; once the request has let go of it
// (its owner is null) nothing of it reaches the request any more.

#include "CATApplication.h"
#include "CATCommand.h"
#include "KDNEAsyncPdmRequestOnAsyncMgr.h"
#include "KDNSystemUtil.h"

class KDNAsyncMgrPollCmd : public CATCommand {
 public:
  explicit KDNAsyncMgrPollCmd(KDNEAsyncPdmRequestOnAsyncMgr* pOwner) : _pOwner(pOwner) {}

  // The request the command polls for; null once the request has let go of
  // it.
  KDNEAsyncPdmRequestOnAsyncMgr* GetOwner() const { return _pOwner; }
  void ProgramEnded(const unsigned long& iExitCode) {
    if (_pOwner) _pOwner->ProgramEnded(iExitCode);
  }
  // The continuation of a watched program.
  static KDNSystemUtil::Continuation EndContinuation() {
    return static_cast<KDNSystemUtil::Continuation>(&KDNAsyncMgrPollCmd::ProgramEnded);
  }
  // Cuts the command from its request and drops its pending time-outs (a
  // program still running ends with them); it goes when control is back in
  // the loop.
  void Detach() {
    _pOwner = nullptr;
    CATApplication::ForgetClient(this);
    RequestDelayedDestruction();
  }

 private:
  KDNEAsyncPdmRequestOnAsyncMgr* _pOwner;
};

#endif
