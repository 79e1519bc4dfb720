#ifndef CATICkeRelation_h
#define CATICkeRelation_h
// A knowledge relation (a design table, a rule, ...).

#include "CATMacForIUnknown.h"

extern const IID IID_CATICkeRelation;

class CATICkeRelation : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual CATBoolean IsActivated() = 0;
};

CATDeclareHandler(CATICkeRelation, CATBaseUnknown);

#endif
