#ifndef CATErrorMacros_h
#define CATErrorMacros_h
// Guarded blocks for thrown errors.
//
//   CATTry {
//     ...                       // may CATThrow(pError)
//   }
//   CATCatch(CATError, pError) {
//     ...                       // pError: the caught error, one reference owned
//     pError->Release();        //   here: release it, return it with
//   }                           //   CATError::GetReturn, CATThrow it or CATRethrow
//   CATCatchOthers {
//     ...                       // any other C++ exception
//   }
//   CATEndTry
//
// CATCatch catches CATError::ThrowSmartPtr only (Class must be CATError);
// CATCatchOthers catches everything else. CATRethrow in a CATCatch block
// re-throws the block's error (taking over its reference); in CATCatchOthers it
// re-throws the exception being handled. CATThrow(e) throws e (taking over the
// caller's reference) with the current source position.

#include "CATXHContextCxx.h"

#define CATTry try {

#define CATCatch(Class, var)                                                       \
  }                                                                                \
  catch (const CATError::ThrowSmartPtr& kdnCaughtException) {                      \
    static_assert(std::is_same_v<Class, CATError>, "CATCatch catches CATError");   \
    Class* var = CATXHContextCxx::CatchBlockProlog(kdnCaughtException);           \
    Class*& kdnCaughtError = var;                                                  \
    (void)kdnCaughtError;

#define CATCatchOthers                 \
  }                                    \
  catch (...) {                        \
    CATError* kdnCaughtError = nullptr; \
    (void)kdnCaughtError;

#define CATEndTry }

#define CATRethrow CATXHContextCxx::Rethrow(kdnCaughtError)

#define CATThrow(error) CATError::Throw((error), __FILE__, __LINE__)

#endif
