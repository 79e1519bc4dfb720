#ifndef CATDlgLock_h
#define CATDlgLock_h
// A lock: the padlock beside the controls of one setting, showing whether the
// administrator locked the setting (CATSettingInfo.h, as
// CATSettingRepository::GetInfo filled it when the lock was made). The
// controls it governs (AddAssociatedDialog) are insensitive while the setting
// is locked, so a person cannot change it; they keep whatever sensitivity the
// program gives them otherwise.

#include "CATDialog.h"
#include "CATSettingInfo.h"

#include <vector>

class CATDlgLock : public CATDialog {
  CATDeclareClass;

 public:
  // iInfo is copied; null describes an unlocked setting.
  CATDlgLock(CATDialog* iParent, const CATString& iName, CATSettingInfo* iInfo, CATDlgStyle iStyle = 0);

  // Governs iDialog too: made insensitive now when the setting is locked.
  void AddAssociatedDialog(CATDialog* iDialog);
  // The controls governed, in the order given (those that have ended are
  // left out).
  std::vector<CATDialog*> GetAssociatedDialogs() const;

  CATBoolean IsLocked() const { return _info.IsLocked(); }
  const CATSettingInfo& GetSettingInfo() const { return _info; }

 protected:
  ~CATDlgLock() override;

 private:
  CATSettingInfo _info;
  std::vector<CATDialog*> _associated;
};

#endif
