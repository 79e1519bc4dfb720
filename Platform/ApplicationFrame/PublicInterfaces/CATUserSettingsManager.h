#ifndef CATUserSettingsManager_h
#define CATUserSettingsManager_h
// The platform's manager of the Tools/Options pages, the late type
// "CATUserSettingsManager": the factories of the pages' editors are its code
// extensions, each implementing a factory interface named after its editor
// as for property editors (CATEditorFactory.h).

#include "CATBaseUnknown.h"
#include "CATIUserSettings.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"

class CATUserSettingsManager : public CATBaseUnknown {
  CATDeclareClass;

 public:
  CATUserSettingsManager();
  ~CATUserSettingsManager() override;

  // A new editor of that name (one reference for the caller), made by the
  // factory that names itself the editor's; E_FAIL, *oppEditor null,
  // otherwise.
  static HRESULT CreateEditor(const CATUnicodeString& iEditorName, CATIUserSettings** oppEditor);
};

#endif
