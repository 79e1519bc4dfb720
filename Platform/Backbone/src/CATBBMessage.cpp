// The message base of the bus and its streamer.

#include "CATBBMessage.h"

#include <cstdlib>
#include <cstring>

#include "CATIMessageReceiver.h"
#include "CATICommunicator.h"
#include "CATIStreamMsg.h"

// Streams strings into a byte buffer and reads them back, and holds the class name, kind value and
// answer route the bus works with. Writing gathers bytes in _out from BeginStream to EndStream;
// reading walks a copy in _in, with _inPos at the next count, from BeginUnstream to EndUnstream. A
// reader calls GetStringLength, then UnstreamString, for each string in turn. The interface
// identifiers of the bus are defined here too.
const IID IID_CATICommMsg = {0x5d1c7a30, 0x8b2e, 0x4f61, {0x9a, 0x11, 0x3c, 0x6e, 0x02, 0x7b, 0x41, 0x01}};
const IID IID_CATIStreamMsg = {0x5d1c7a30, 0x8b2e, 0x4f61, {0x9a, 0x11, 0x3c, 0x6e, 0x02, 0x7b, 0x41, 0x02}};
const IID IID_CATIBBStreamer = {0x5d1c7a30, 0x8b2e, 0x4f61, {0x9a, 0x11, 0x3c, 0x6e, 0x02, 0x7b, 0x41, 0x03}};
const IID IID_CATIMessageReceiver = {0x5d1c7a30, 0x8b2e, 0x4f61, {0x9a, 0x11, 0x3c, 0x6e, 0x02, 0x7b, 0x41, 0x04}};
const IID IID_CATICommunicator = {0x5d1c7a30, 0x8b2e, 0x4f61, {0x9a, 0x11, 0x3c, 0x6e, 0x02, 0x7b, 0x41, 0x05}};

CATImplementInterface(CATICommMsg, CATBaseUnknown);
CATImplementInterface(CATIStreamMsg, CATBaseUnknown);
CATImplementInterface(CATIBBStreamer, CATBaseUnknown);
CATImplementInterface(CATIMessageReceiver, CATBaseUnknown);
CATImplementInterface(CATICommunicator, CATBaseUnknown);

CATImplementClass(CATBBMessage, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATICommMsg, CATBBMessage);
CATImplementBOA(CATIBBStreamer, CATBBMessage);

CATBBMessage::CATBBMessage() {}
CATBBMessage::~CATBBMessage() {}

HRESULT CATBBMessage::GetMessageSpecifications(int* oSpecifications) {
  if (!oSpecifications) return E_POINTER;
  *oSpecifications = _specifications;
  return S_OK;
}

HRESULT CATBBMessage::SetMessageSpecifications(int iSpecifications) {
  _specifications = iSpecifications;
  return S_OK;
}

HRESULT CATBBMessage::SetMessageClassName(const char* iClassName) {
  _className = iClassName ? iClassName : "";
  return S_OK;
}

const char* CATBBMessage::GetMessageClassName() { return _className.c_str(); }

HRESULT CATBBMessage::SetAnswer(CATICommMsg* iAnswer) {
  if (!iAnswer || !_answerSink) return E_FAIL;
  // Taken out before the call, so a second answer fails even when sending the first one failed.
  auto Sink = std::move(_answerSink);
  _answerSink = nullptr;
  return Sink(iAnswer);
}

HRESULT CATBBMessage::BeginStream() {
  _out.clear();
  return S_OK;
}

HRESULT CATBBMessage::StreamString(const char* iString) {
  const std::string Text = iString ? iString : "";
  const unsigned int Length = static_cast<unsigned int>(Text.size());
  // "abc" goes out as 03 00 00 00 61 62 63; a null string is written like an empty one, as four
  // zero bytes.
  for (int i = 0; i < 4; ++i) _out.push_back(static_cast<char>((Length >> (8 * i)) & 0xFF));
  _out += Text;
  return S_OK;
}

HRESULT CATBBMessage::EndStream(void** oBuffer, unsigned int* oLength) {
  if (!oBuffer || !oLength) return E_POINTER;
  // malloc(0) may return null, which would look like a lack of memory, so an empty stream still
  // gets one byte; the length reported stays 0.
  void* pBuffer = std::malloc(_out.size() ? _out.size() : 1);
  if (!pBuffer) return E_OUTOFMEMORY;
  if (!_out.empty()) std::memcpy(pBuffer, _out.data(), _out.size());
  *oBuffer = pBuffer;
  *oLength = static_cast<unsigned int>(_out.size());
  _out.clear();
  return S_OK;
}

HRESULT CATBBMessage::FreeStreamBuffer(void* iBuffer) {
  std::free(iBuffer);
  return S_OK;
}

HRESULT CATBBMessage::BeginUnstream(const void* iBuffer, unsigned int iLength) {
  if (!iBuffer && iLength) return E_POINTER;
  // A copy, so the caller may free its buffer before the strings are read.
  _in.assign(static_cast<const char*>(iBuffer), iBuffer ? iLength : 0);
  _inPos = 0;
  return S_OK;
}

HRESULT CATBBMessage::GetStringLength(int* oLength) {
  if (!oLength) return E_POINTER;
  *oLength = -1;
  // Only the end of the buffer announces 0; an empty string announces 1, for its terminator.
  if (_inPos == _in.size()) {
    *oLength = 0;
    return S_OK;
  }
  if (_in.size() - _inPos < 4) return E_FAIL;
  unsigned long long Count = 0;
  for (int i = 0; i < 4; ++i) Count |= static_cast<unsigned long long>(static_cast<unsigned char>(_in[_inPos + i])) << (8 * i);
  // At least 4 bytes are left here, so the subtraction cannot wrap; the second test keeps Count +
  // 1 within an int.
  if (Count > _in.size() - _inPos - 4 || Count >= 0x7FFFFFFFULL) return E_FAIL;
  *oLength = static_cast<int>(Count) + 1;
  return S_OK;
}

HRESULT CATBBMessage::UnstreamString(char* oString, int iSize) {
  int Length = -1;
  if (!oString || FAILED(GetStringLength(&Length)) || Length <= 0 || iSize < Length) return E_FAIL;
  std::memcpy(oString, _in.data() + _inPos + 4, static_cast<size_t>(Length - 1));
  oString[Length - 1] = '\0';
  // For "abc" the announced length is 4: 3 bytes are copied, the terminator goes to index 3 and
  // the position moves on by 7.
  _inPos += 4 + static_cast<size_t>(Length - 1);
  return S_OK;
}

HRESULT CATBBMessage::EndUnstream() {
  const bool bAll = _inPos == _in.size();
  _in.clear();
  _inPos = 0;
  return bAll ? S_OK : E_FAIL;
}
