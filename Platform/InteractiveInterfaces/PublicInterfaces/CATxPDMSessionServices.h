#ifndef CATxPDMSessionServices_h
#define CATxPDMSessionServices_h
// Services of the xPDM session on its items. Nothing is asked of a server:
// the stand-in records each refresh.

#include "IUnknown.h"

class CATIxPDMItem;

class CATxPDMSessionServices {
 public:
  // The refresh modes (ItemRefresh); the value 2 refreshes the item's
  // information.
  enum ItemRefresh { RefreshNone = 0, RefreshStatus = 1, RefreshInformation = 2 };

  // Records the refresh; E_FAIL for a null item or while switched to fail.
  static HRESULT RefreshItemInformation(CATIxPDMItem* iItem, int iMode);

  // ---- the record and a test switch of the stand-in ----
  static int GetRefreshCount();
  static int GetLastMode();
  static void FailNextRefresh(int iCount = 1);
  static void ResetRecord();
};

#endif
