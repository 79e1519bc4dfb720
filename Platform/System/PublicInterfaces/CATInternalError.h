#ifndef CATInternalError_h
#define CATInternalError_h
// An error of the program itself (a failed call, a null handle, a condition
// that did not hold), as opposed to a message for the user.

#include "CATError.h"

class CATInternalError : public CATError {
  CATDeclareClass;

 public:
  explicit CATInternalError(CATErrorId iId);
  CATInternalError(CATErrorId iId, const char* iMsgId, const char* iCatalog);
  CATInternalError(const char* iMsgId, const char* iCatalog);
  CATInternalError(const CATInternalError& iOther);
  ~CATInternalError() override;

  CATError* CloneSelf() const override;
  [[noreturn]] void raise() override;
};

#endif
