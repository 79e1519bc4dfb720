#ifndef CATICommMsg_h
#define CATICommMsg_h
// A message of the backbone bus as the bus sees it: its message class (the
// late type the receiving side creates it by), its message-kind value (8: a
// request whose sender waits for an answer) and, on a received request, the
// answer operation that hands an answer back to the waiting sender.

#include "CATMacForIUnknown.h"

extern const IID IID_CATICommMsg;

// The message-kind value of a request that waits for an answer.
#define CATBB_REQUEST_WITH_ANSWER 8

class CATICommMsg : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT GetMessageSpecifications(int* oSpecifications) = 0;
  virtual HRESULT SetMessageSpecifications(int iSpecifications) = 0;
  virtual HRESULT SetMessageClassName(const char* iClassName) = 0;
  // The message class; "" when none is set.
  virtual const char* GetMessageClassName() = 0;
  // On a received request that waits for an answer: sends iAnswer to the
  // sender (once; a second answer fails). E_FAIL on any other message.
  virtual HRESULT SetAnswer(CATICommMsg* iAnswer) = 0;
};

CATDeclareHandler(CATICommMsg, CATBaseUnknown);

#endif
