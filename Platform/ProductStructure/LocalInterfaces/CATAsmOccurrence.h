#ifndef CATAsmOccurrence_h
#define CATAsmOccurrence_h
// What the product structure's sources share about occurrences (CATIProduct.h
// says what an occurrence is).

#include "CATIProduct.h"

// The child instance an occurrence stands for; any other product (or a null
// handle) is its own answer.
CATIProduct_var CATAsmInstanceOf(const CATIProduct_var& iProduct);

class CATMathTransformation;

// The reader's placing of an instance it has just made under its father (no
// occurrence; its document is being read, and the reader clears the
// document's modified state when it is done): the position is taken as it
// is, without the checks and the modified mark of CATIMovable::SetPosition.
// Fails when iInstance has no position of the product structure.
HRESULT CATAsmPlaceReadInstance(CATBaseUnknown* iInstance, const CATMathTransformation& iPosition);

#endif
