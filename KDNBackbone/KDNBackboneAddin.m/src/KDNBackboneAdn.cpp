// The backbone add-in of the general workshop: makes sure that one backbone
// receiver runs in the session. It declares no commands and no toolbar.

#include "CATIAfrGeneralWksAddin.h"
#include "CATMetaClass.h"
#include "KDNDebugUtil.h"
#include "KDNIBackboneReceiverInt.h"
#include "KDNIBackboneUtil.h"

class KDNBackboneAdn : public CATIAfrGeneralWksAddin {
  CATDeclareClass;

 public:
  void CreateCommands() override {}
  CATCmdContainer* CreateToolbars() override;
};

CATImplementClass(KDNBackboneAdn, DataExtension, CATBaseUnknown, KDNBackboneAddin);
CATImplementTIE(CATIAfrGeneralWksAddin, KDNBackboneAdn);

namespace {

// The receiver the add-in started: it lives until the session ends.
KDNIBackboneReceiverInt*& AdnRunningReceiver() {
  static KDNIBackboneReceiverInt* s_pReceiver = nullptr;
  return s_pReceiver;
}

}  // namespace

CATCmdContainer* KDNBackboneAdn::CreateToolbars() {
  KDN_DEBUG_SCOPE("KDNBackboneAdn::CreateToolbars");
  KDNIBackboneUtil* pUtil = nullptr;
  if (FAILED(CATInstantiateComponent("KDNBackboneUtil", IID_KDNIBackboneUtil, (void**)&pUtil)) || !pUtil) {
    KDN_TRACE("the bus utility cannot be made");
    return nullptr;
  }
  if (pUtil->IsReceiverMissing()) {
    KDNIBackboneReceiverInt* pReceiver = nullptr;
    if (FAILED(CATInstantiateComponent("KDNBackboneReceiver", IID_KDNIBackboneReceiverInt, (void**)&pReceiver)) ||
        !pReceiver) {
      KDN_TRACE("the receiver cannot be made");
    } else {
      pReceiver->Create();
      const bool bStarted = !pUtil->IsReceiverMissing();
      KDN_TRACE(bStarted ? "receiver started" : "receiver not started");
      // A receiver that did not start is not kept; a running one lives with
      // the session, held here.
      if (bStarted) {
        AdnRunningReceiver() = pReceiver;
      } else {
        pReceiver->Release();
      }
    }
  }
  pUtil->Release();
  return nullptr;
}
