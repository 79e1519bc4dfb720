// What the settings service knows of a setting beside its value.

#include "CATSettingInfo.h"

void CATSettingInfo::Set(const CATUnicodeString& iName, bool iLocked, bool iAdminValue) {
  _name = iName;
  _locked = iLocked;
  _adminValue = iAdminValue;
}
