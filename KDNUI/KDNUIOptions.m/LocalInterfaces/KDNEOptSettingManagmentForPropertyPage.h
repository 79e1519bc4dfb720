#ifndef KDNEOptSettingManagmentForPropertyPage_h
#define KDNEOptSettingManagmentForPropertyPage_h
// The management of the repository "KDNOptions" on the options' setting
// controller: commit, roll back and save.
//
// Main thread only.

#include "CATIIniSettingManagment.h"

class KDNEOptSettingManagmentForPropertyPage : public CATEIniSettingManagment {
  CATDeclareClass;

 public:
  KDNEOptSettingManagmentForPropertyPage();
  ~KDNEOptSettingManagmentForPropertyPage() override;
};

#endif
