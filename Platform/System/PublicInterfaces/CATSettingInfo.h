#ifndef CATSettingInfo_h
#define CATSettingInfo_h
// What the settings service knows of one setting beside its value: whether
// the administrator locked it and whether the administrator gives it a value.
// CATSettingRepository::GetInfo fills it; a lock widget (CATDlgLock.h) shows
// it beside the controls of the setting.
//
// A locked setting keeps the administrator's value (or, without one, the
// value it has): a user can read it and cannot change it. The administrator's
// values and locks come from the administrator's settings folder
// (CATSettingRepository.h).
//
// A plain value object; a new one describes no setting (empty name, not
// locked, no administrator's value).

#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATSettingInfo {
 public:
  CATSettingInfo() = default;

  // The setting described; empty until filled.
  const CATUnicodeString& GetSettingName() const { return _name; }
  // TRUE when the administrator locked the setting.
  CATBoolean IsLocked() const { return _locked ? TRUE : FALSE; }
  // TRUE when the administrator gives the setting a value.
  CATBoolean HasAdminValue() const { return _adminValue ? TRUE : FALSE; }

  // Filled by the settings service.
  void Set(const CATUnicodeString& iName, bool iLocked, bool iAdminValue);

 private:
  CATUnicodeString _name;
  bool _locked = false;
  bool _adminValue = false;
};

#endif
