#ifndef CATICommunicator_h
#define CATICommunicator_h
// A connection to the backbone bus (CATBackbone.h).
//
// An application is declared under its name (a single path component of
// letters, digits, '_', '.' and '-'). A receiving application associates a
// handler for a message class: its socket "<bus folder>/<application>.sock"
// is made then (a second live process with the same application fails,
// error 2), and from then on the session's loop (CATApplication) takes the
// requests and hands each to the handler, one at a time and never while a
// handler runs (a request that comes meanwhile waits). A request is read as
// its bytes arrive, at every turn of the loop: a sender that sends slowly
// holds up neither the loop nor the requests of others, and its connection
// is dropped when its request is not whole 5 s after it connected.
//
// SendRequest sends a message to an application; when its message kind
// value is 8 the answer is taken with GetRequestAnswer, which waits at most
// iTimeOut seconds (a negative value: without limit). Every failure sets the
// last error identifier (GetLastErrorId): 1 the bus cannot be reached, 2 the
// application cannot be declared, 260 the connection ended without an answer,
// 4097 the answer's message class is not known, 4099 the answer cannot be
// unstreamed, 8193 the message does not implement CATIStreamMsg, 8195 the
// message needs no answer, 8198 the time-out passed, 8199 the application is
// not present.

#include "CATMacForIUnknown.h"

class CATICommMsg;
class CATIMessageReceiver;

extern const IID IID_CATICommunicator;

class CATICommunicator : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT Declare(const char* iApplication, int iMode) = 0;
  virtual HRESULT AssociateHandler(const char* iApplication, const char* iMessageClass,
                                   CATIMessageReceiver* iHandler) = 0;
  virtual HRESULT RemoveHandler(const char* iApplication, const char* iMessageClass,
                                CATIMessageReceiver* iHandler) = 0;
  virtual HRESULT SendRequest(const char* iApplication, CATICommMsg* iMessage) = 0;
  // *oAnswer: the answer with one reference.
  virtual HRESULT GetRequestAnswer(CATICommMsg* iMessage, CATICommMsg** oAnswer, int iTimeOut) = 0;
  virtual HRESULT GetLastErrorId(int* oErrorId) = 0;
};

CATDeclareHandler(CATICommunicator, CATBaseUnknown);

#endif
