#ifndef KDNOptPropertyPageSettingCtrl_h
#define KDNOptPropertyPageSettingCtrl_h
// The setting controller of the user options, the settings repository
// "KDNOptions": one per process, made at the first request, which writes
// every option still missing with its default and commits the repository.
// Through KDNIOptPropertyPageSettingAtt it reads and writes the options one
// by one; through CATIIniSettingManagment it commits, rolls back and saves
// the repository. The options page and the options dialog reach it only
// through GetKDNOptPropertyPageSettingCtrl.
//
// Main thread only.

#include "CATBaseUnknown.h"
#include "CATMetaClass.h"
#include "CATIIniSettingManagment.h"
#include "KDNIOptPropertyPageSettingAtt.h"

// The controller through the interface iIID (one reference for the
// caller in *oppInterface); E_FAIL for a null output; a failure with
// the error "pCtrl->QueryInterface" for an interface it does not offer (the
// controller stays), and with the error of the first option that cannot be
// read or written when the controller is made (it is then not kept: the next
// request tries again).
HRESULT GetKDNOptPropertyPageSettingCtrl(const IID& iIID, void** oppInterface);

// The controller's component: the late type of the options' setting
// controller. Its extensions give it its interfaces: the options one by one
// (KDNEOptPropertyPageSettingAtt), the management of the repository
// (KDNEOptSettingManagmentForPropertyPage).
class KDNOptPropertyPageSettingCtrl : public CATBaseUnknown {
  CATDeclareClass;

 public:
  KDNOptPropertyPageSettingCtrl();
  ~KDNOptPropertyPageSettingCtrl() override;

  // The controller of the process, made at the first call (its options
  // written where missing, the repository committed); one reference for the
  // caller in *oppCtrl. E_FAIL for a null output; when the controller cannot
  // be made, the failure of the option that could not be read, and nothing
  // is kept.
  static HRESULT GetSettingController(KDNOptPropertyPageSettingCtrl** oppCtrl);
};

// Forgets the controller of the process (tests: a new settings folder).
void KDNResetOptPropertyPageSettingCtrl();

#endif
