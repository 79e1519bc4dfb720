#ifndef CATIBBStreamer_h
#define CATIBBStreamer_h
// The bus's streamer, offered by every CATBBMessage: strings written one
// after the other into a buffer and read back in the same order.
//
// Layout: each string is its byte count (4 bytes, little-endian) followed by
// its bytes, without a terminator. GetStringLength announces the next string's
// byte count plus one (room for the terminator UnstreamString writes); it
// announces 0 at the end of the buffer and fails (-1) when the buffer is too
// short for the count or for the bytes it promises, so a forged length is
// never read past the buffer.

#include "CATMacForIUnknown.h"

extern const IID IID_CATIBBStreamer;

class CATIBBStreamer : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT BeginStream() = 0;
  virtual HRESULT StreamString(const char* iString) = 0;
  // The buffer made since BeginStream (a new one, freed with FreeStreamBuffer).
  virtual HRESULT EndStream(void** oBuffer, unsigned int* oLength) = 0;
  virtual HRESULT FreeStreamBuffer(void* iBuffer) = 0;

  virtual HRESULT BeginUnstream(const void* iBuffer, unsigned int iLength) = 0;
  virtual HRESULT GetStringLength(int* oLength) = 0;
  // Copies the next string and its terminator into oString, which holds
  // iSize bytes (at least the announced length).
  virtual HRESULT UnstreamString(char* oString, int iSize) = 0;
  // S_OK when the whole buffer was read.
  virtual HRESULT EndUnstream() = 0;
};

CATDeclareHandler(CATIBBStreamer, CATBaseUnknown);

#endif
