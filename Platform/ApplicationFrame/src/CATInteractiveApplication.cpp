// The application of an interactive session (see the header).

#include "CATInteractiveApplication.h"

#include "CATError.h"
#include "CATInternalError.h"

namespace {
int& FailingUpdateDisplays() {
  static int s_count = 0;
  return s_count;
}
}  // namespace

CATInteractiveApplication::CATInteractiveApplication() = default;

CATInteractiveApplication::~CATInteractiveApplication() = default;

void CATInteractiveApplication::UpdateDisplay() {
  if (FailingUpdateDisplays() > 0) {
    --FailingUpdateDisplays();
    CATError::Throw(new CATInternalError("CATInteractiveApplication.UpdateDisplay_1", "CATApplicationFrame"), __FILE__,
                    __LINE__);
  }
  ++_updateDisplayCount;
}

void CATInteractiveApplication::FailNextUpdateDisplays(int iCount) { FailingUpdateDisplays() = iCount < 0 ? 0 : iCount; }
