// The setting controller of the user options.

#include "KDNOptPropertyPageSettingCtrl.h"

#include "KDNDebugUtil.h"

CATImplementClass(KDNEOptSettingManagmentForPropertyPage, Implementation, CATEIniSettingManagment, CATNull);

namespace {
// The process's controller: made at the first request, released at unload.
struct OptionsController {
  KDNEOptSettingManagmentForPropertyPage* pController = nullptr;
  ~OptionsController() {
    if (pController) pController->Release();
  }
};
OptionsController& Controller() {
  static OptionsController s_Controller;
  return s_Controller;
}
}  // namespace

KDNEOptSettingManagmentForPropertyPage::KDNEOptSettingManagmentForPropertyPage()
    : CATEIniSettingManagment("KDNOptions") {}

KDNEOptSettingManagmentForPropertyPage::~KDNEOptSettingManagmentForPropertyPage() {}

HRESULT GetKDNOptPropertyPageSettingCtrl(const IID& iIID, void** oppInterface) {
  KDN_DEBUG_SCOPE("GetKDNOptPropertyPageSettingCtrl");
  if (!oppInterface) return E_INVALIDARG;
  *oppInterface = nullptr;
  OptionsController& Owner = Controller();
  if (!Owner.pController) Owner.pController = new KDNEOptSettingManagmentForPropertyPage();
  return Owner.pController->QueryInterface(iIID, oppInterface);
}
