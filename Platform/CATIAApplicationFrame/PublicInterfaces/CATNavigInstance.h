#ifndef CATNavigInstance_h
#define CATNavigInstance_h
// One place where a navigator shows an object: the object shown (its
// reference). The navigator's node objects are navig instances
// (CATNavigController.h).

#include "CATBaseUnknown.h"

class CATNavigInstance : public virtual CATBaseUnknown {
 public:
  // The object shown (no reference added); null once the node was dropped.
  virtual CATBaseUnknown* GetReference() const = 0;
};

#endif
