#ifndef CATXHContextCxx_h
#define CATXHContextCxx_h
// The steps that the error macros (CATErrorMacros.h) run around a caught error.

#include "CATError.h"

class CATXHContextCxx {
 public:
  // The error of a caught exception, with a new reference for the catch block.
  static CATError* CatchBlockProlog(const CATError::ThrowSmartPtr& iCaught);
  // Re-throws: iOwned (the catch block's reference, taken over) when not null,
  // else the exception being handled.
  [[noreturn]] static void Rethrow(CATError* iOwned);
};

#endif
