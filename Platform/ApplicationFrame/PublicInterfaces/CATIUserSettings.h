#ifndef CATIUserSettings_h
#define CATIUserSettings_h
// The editor of one page of the Tools/Options dialog: built inside the frame
// the dialog gives it, then told to load the values of its settings, and
// when the user commits, cancels or resets the page. BuildEditor comes
// first; the settings repository handed to the others may be null.

#include "CATBaseUnknown.h"
#include "CATMacForIUnknown.h"

class CATDialog;
class CATSettingRepository;

extern const IID IID_CATIUserSettings;

class CATIUserSettings : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual void BuildEditor(CATDialog* iParent) = 0;
  virtual void SetUserSettingsValue(CATSettingRepository* iRepository) = 0;
  virtual void CommitModification(CATSettingRepository* iRepository) = 0;
  virtual void CancelModification(CATSettingRepository* iRepository) = 0;
  virtual void CloseWindowFromEditor() = 0;
  virtual void ResetUserSettingsValue() = 0;
};

CATDeclareHandler(CATIUserSettings, CATBaseUnknown);

#endif
