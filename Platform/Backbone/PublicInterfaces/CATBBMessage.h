#ifndef CATBBMessage_h
#define CATBBMessage_h
// The base of every message class of the bus (late type "CATBBMessage"): it
// holds the class name and the message-kind value (CATICommMsg) and offers
// the streamer (CATIBBStreamer). A message class derives from it, implements
// CATIStreamMsg and registers itself as a late type the bus creates by its
// class name.

#include <functional>
#include <string>

#include "CATIBBStreamer.h"
#include "CATICommMsg.h"
#include "CATMetaClass.h"

class CATBBMessage : public CATICommMsg, public CATIBBStreamer {
  CATDeclareClass;

 public:
  CATBBMessage();
  ~CATBBMessage() override;

  HRESULT GetMessageSpecifications(int* oSpecifications) override;
  HRESULT SetMessageSpecifications(int iSpecifications) override;
  HRESULT SetMessageClassName(const char* iClassName) override;
  const char* GetMessageClassName() override;
  HRESULT SetAnswer(CATICommMsg* iAnswer) override;

  HRESULT BeginStream() override;
  HRESULT StreamString(const char* iString) override;
  HRESULT EndStream(void** oBuffer, unsigned int* oLength) override;
  HRESULT FreeStreamBuffer(void* iBuffer) override;
  HRESULT BeginUnstream(const void* iBuffer, unsigned int iLength) override;
  HRESULT GetStringLength(int* oLength) override;
  HRESULT UnstreamString(char* oString, int iSize) override;
  HRESULT EndUnstream() override;

  // For the bus: where the answer of a received request goes.
  void SetAnswerSink(std::function<HRESULT(CATICommMsg*)> iSink) { _answerSink = std::move(iSink); }

 private:
  CATBBMessage(const CATBBMessage&) = delete;
  CATBBMessage& operator=(const CATBBMessage&) = delete;

  int _specifications = 0;
  std::string _className;
  std::string _out;
  std::string _in;
  size_t _inPos = 0;
  std::function<HRESULT(CATICommMsg*)> _answerSink;
};

#endif
