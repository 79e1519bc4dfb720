#ifndef KDNOptPropertyPageSettingCtrl_h
#define KDNOptPropertyPageSettingCtrl_h
// The setting controller of the user options, the settings repository
// "KDNOptions": one per process, made at the first request. Through
// CATIIniSettingManagment it commits, rolls back and saves the repository;
// the options page and the options dialog reach it only through
// GetKDNOptPropertyPageSettingCtrl.
//
// Main thread only.

#include "CATIIniSettingManagment.h"

// The controller through the interface iIID (one reference for the
// caller in *oppInterface); E_NOINTERFACE for an interface it does not
// offer, E_INVALIDARG for a null output.
HRESULT GetKDNOptPropertyPageSettingCtrl(const IID& iIID, void** oppInterface);

// The management of the repository "KDNOptions".
class KDNEOptSettingManagmentForPropertyPage : public CATEIniSettingManagment {
  CATDeclareClass;

 public:
  KDNEOptSettingManagmentForPropertyPage();
  ~KDNEOptSettingManagmentForPropertyPage() override;
};

#endif
