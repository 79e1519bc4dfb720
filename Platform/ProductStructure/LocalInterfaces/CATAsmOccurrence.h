#ifndef CATAsmOccurrence_h
#define CATAsmOccurrence_h
// What the product structure's sources share about occurrences (CATIProduct.h
// says what an occurrence is).

#include "CATIProduct.h"

// The child instance an occurrence stands for; any other product (or a null
// handle) is its own answer.
CATIProduct_var CATAsmInstanceOf(const CATIProduct_var& iProduct);

#endif
