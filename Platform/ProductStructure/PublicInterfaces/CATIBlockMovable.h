#ifndef CATIBlockMovable_h
#define CATIBlockMovable_h
// How an instance of a sub-assembly moves: rigid (the default, its children
// move with it as one block) or soft, the "flexible sub-assembly" a designer
// makes of it (Edit > Components > Flexible/Rigid Sub-Product), whose
// children may then be moved on their own in the assembly that uses it.
// Offered by the product structure's products (late type "ASMPRODUCT").
//
// The state belongs to the instance; a reference has none (always rigid, and
// it cannot be made soft). An occurrence answers for the instance it stands
// for. Making an instance soft or rigid marks the document that holds the
// instance modified; the state is kept for the session (the documents' files
// do not hold it).

#include "CATMacForIUnknown.h"

extern const IID IID_CATIBlockMovable;

class CATIBlockMovable : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // TRUE for a soft (flexible) instance.
  virtual CATBoolean IsSoft() = 0;
  // Makes the instance soft or rigid; E_FAIL for a reference.
  virtual HRESULT SetSoft(CATBoolean iSoft) = 0;
};

CATDeclareHandler(CATIBlockMovable, CATBaseUnknown);

#endif
