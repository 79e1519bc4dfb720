#ifndef CATCafCenterGraph_h
#define CATCafCenterGraph_h
// Centres the tree of a navigation box on objects (the mode tells which:
// "OnHSO" for the highlighted ones). Nothing is drawn: each call is recorded,
// for the host and the tests to read.

#include "CATString.h"
#include "IUnknown.h"

class CATNavigBox;

class CATCafCenterGraph {
 public:
  CATCafCenterGraph() = default;

  // Records the call; E_FAIL for a null box.
  HRESULT CenterGraph(const CATString& iMode, const CATNavigBox* iNavigBox);

  // ---- the record of the stand-in ----
  static int GetCallCount();
  static CATString GetLastMode();
  static const CATNavigBox* GetLastNavigBox();
  static void ResetRecord();
};

#endif
