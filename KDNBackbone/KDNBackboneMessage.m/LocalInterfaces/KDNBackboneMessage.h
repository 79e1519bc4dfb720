#ifndef KDNBackboneMessage_h
#define KDNBackboneMessage_h
// The message class "KDNBackboneMessage" of the backbone bridge: two texts,
// streamed by the bus's streamer as two narrow strings (data, then
// additional data), and its factory KDNEBackboneMessage.

#include "CATBBMessage.h"
#include "CATICreateInstance.h"
#include "CATIStreamMsg.h"
#include "CATUnicodeString.h"
#include "KDNIBackboneDataRequest.h"

class KDNBackboneMessage : public CATBBMessage, public CATIStreamMsg, public KDNIBackboneDataRequest {
  CATDeclareClass;

 public:
  KDNBackboneMessage();
  ~KDNBackboneMessage() override;

  HRESULT StreamData(void** oBuffer, unsigned int* oLength) override;
  // A first string that is missing or whose announced length does not fit
  // the buffer fails the unstreaming (nothing is read past the buffer).
  HRESULT UnstreamData(void* iBuffer, unsigned int iLength) override;
  HRESULT FreeStreamData(void* iBuffer, unsigned int iLength) override;
  HRESULT SetMessageClass() override;

  HRESULT GetData(CATUnicodeString* pusData) override;
  HRESULT SetData(const CATUnicodeString& usData) override;
  HRESULT GetAdditionalData(CATUnicodeString* pusAdditionalData) override;
  HRESULT SetAdditionalData(const CATUnicodeString& usAdditionalData) override;

 private:
  CATUnicodeString _usData;
  CATUnicodeString _usAdditionalData;
};

class KDNEBackboneMessage : public CATICreateInstance {
  CATDeclareClass;

 public:
  KDNEBackboneMessage();
  ~KDNEBackboneMessage() override;
  HRESULT CreateInstance(void** oppv) override;
};

#endif
