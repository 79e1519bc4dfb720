#ifndef CATIIniSettingManagment_h
#define CATIIniSettingManagment_h
// The management of a settings repository (CATSettingRepository.h) by the
// controller that owns it: commit the current values as the point to come
// back to, come back to it, write the repository to its file. What the
// platform's options dialogs call when the user confirms or cancels.
//
// CATEIniSettingManagment is the implementation a controller derives from,
// bound to the repository of a name.

#include "CATMacForIUnknown.h"
#include "IUnknown.h"

extern const IID IID_CATIIniSettingManagment;

class CATIIniSettingManagment : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // Keeps the current values as the point Rollback comes back to.
  virtual HRESULT Commit() = 0;
  // Gives the settings the administrator gives a value that value again
  // (the user's values of them dropped, in memory;
  // CATSettingRepository::ResetToAdminValues).
  virtual HRESULT ResetToAdminValues() = 0;
  // Brings back the values of the last Commit.
  virtual HRESULT Rollback() = 0;
  // Writes the repository to its file; its values are then the committed
  // ones.
  virtual HRESULT SaveRepository() = 0;
};

CATDeclareHandler(CATIIniSettingManagment, CATBaseUnknown);

// The operations on the repository named at construction (looked up at each
// call; E_FAIL when there is none).
class CATEIniSettingManagment : public CATIIniSettingManagment {
  CATDeclareClass;

 public:
  explicit CATEIniSettingManagment(const char* iRepositoryName);
  ~CATEIniSettingManagment() override;

  HRESULT Commit() override;
  HRESULT ResetToAdminValues() override;
  HRESULT Rollback() override;
  HRESULT SaveRepository() override;

 private:
  char* _repositoryName;
};

#endif
