#ifndef CATIStreamMsg_h
#define CATIStreamMsg_h
// What a message class implements so that the bus can carry it: it turns
// itself into a buffer and back (usually with the streamer of CATBBMessage).

#include "CATMacForIUnknown.h"

extern const IID IID_CATIStreamMsg;

class CATIStreamMsg : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // A new buffer and its length; freed with FreeStreamData.
  virtual HRESULT StreamData(void** oBuffer, unsigned int* oLength) = 0;
  virtual HRESULT UnstreamData(void* iBuffer, unsigned int iLength) = 0;
  virtual HRESULT FreeStreamData(void* iBuffer, unsigned int iLength) = 0;
  // Sets the message class name (CATICommMsg) to the class's own.
  virtual HRESULT SetMessageClass() = 0;
};

CATDeclareHandler(CATIStreamMsg, CATBaseUnknown);

#endif
