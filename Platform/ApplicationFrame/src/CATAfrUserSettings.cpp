// The editors of the Tools/Options pages and their manager.

#include "CATEditorManager.h"
#include "CATIUserSettings.h"
#include "CATUserSettingsManager.h"

// Creates an options page editor by name through the editor manager and hands it out as a
// CATIUserSettings, leaving null in the caller's pointer when that fails.
const IID IID_CATIUserSettings = {0x4b1e9c73, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x57, 0x03}};

CATImplementInterface(CATIUserSettings, CATBaseUnknown);
CATImplementHandler(CATIUserSettings, CATBaseUnknown);

CATImplementClass(CATUserSettingsManager, Implementation, CATBaseUnknown, CATNull);

CATUserSettingsManager::CATUserSettingsManager() {}
CATUserSettingsManager::~CATUserSettingsManager() {}

HRESULT CATUserSettingsManager::CreateEditor(const CATUnicodeString& iEditorName, CATIUserSettings** oppEditor) {
  if (!oppEditor) return E_FAIL;
  *oppEditor = nullptr;
  CATBaseUnknown* pEditor =
      CATEditorManager::CreateThroughManager("CATUserSettingsManager", iEditorName, "CATIUserSettings");
  if (!pEditor) return E_FAIL;
  *oppEditor = dynamic_cast<CATIUserSettings*>(pEditor);
  // An object that is no CATIUserSettings is released here: the caller gets null and would have
  // nothing to release it through.
  if (!*oppEditor) {
    pEditor->Release();
    return E_FAIL;
  }
  return S_OK;
}
