// The backbone message and its factory.

#include "KDNBackboneMessage.h"

#include <new>
#include <vector>

#include "KDNErrorUtil.h"

CATImplementClass(KDNBackboneMessage, Implementation, CATBBMessage, CATNull);
CATImplementBOA(CATIStreamMsg, KDNBackboneMessage);
CATImplementBOA(KDNIBackboneDataRequest, KDNBackboneMessage);
CATImplementClass(KDNEBackboneMessage, CodeExtension, CATBaseUnknown, KDNBackboneMessage);
CATImplementBOA(CATICreateInstance, KDNEBackboneMessage);

namespace {

// The next string of the buffer being unstreamed; false when there is none
// or it does not fit.
bool MessageNextString(CATIBBStreamer* pStreamer, CATUnicodeString* pusText, bool* pbPresent) {
  int Length = 0;
  *pbPresent = false;
  if (FAILED(pStreamer->GetStringLength(&Length)) || Length < 0) return false;
  if (Length == 0) return true;
  std::vector<char> Bytes(static_cast<size_t>(Length));
  if (FAILED(pStreamer->UnstreamString(Bytes.data(), Length))) return false;
  *pusText = CATUnicodeString(Bytes.data());
  *pbPresent = true;
  return true;
}

}  // namespace

KDNBackboneMessage::KDNBackboneMessage() {}
KDNBackboneMessage::~KDNBackboneMessage() {}

HRESULT KDNBackboneMessage::StreamData(void** oBuffer, unsigned int* oLength) {
  CATIBBStreamer* pStreamer = nullptr;
  HRESULT hr = QueryInterface(IID_CATIBBStreamer, (void**)&pStreamer);
  if (FAILED(hr) || !pStreamer) return FAILED(hr) ? hr : E_NOINTERFACE;
  pStreamer->BeginStream();
  pStreamer->StreamString(_usData.ConvertToChar());
  pStreamer->StreamString(_usAdditionalData.ConvertToChar());
  hr = pStreamer->EndStream(oBuffer, oLength);
  pStreamer->Release();
  return hr;
}

HRESULT KDNBackboneMessage::UnstreamData(void* iBuffer, unsigned int iLength) {
  CATIBBStreamer* pStreamer = nullptr;
  HRESULT hr = QueryInterface(IID_CATIBBStreamer, (void**)&pStreamer);
  if (FAILED(hr) || !pStreamer) return FAILED(hr) ? hr : E_NOINTERFACE;
  hr = pStreamer->BeginUnstream(iBuffer, iLength);
  bool bPresent = false;
  CATUnicodeString usData;
  if (SUCCEEDED(hr) && (!MessageNextString(pStreamer, &usData, &bPresent) || !bPresent)) hr = E_FAIL;
  CATUnicodeString usAdditionalData;
  if (SUCCEEDED(hr) && !MessageNextString(pStreamer, &usAdditionalData, &bPresent)) hr = E_FAIL;
  if (SUCCEEDED(hr)) {
    _usData = usData;
    // A second string, even an empty one, is the additional data; without
    // one the message keeps its own.
    if (bPresent) _usAdditionalData = usAdditionalData;
  }
  const HRESULT hrEnd = pStreamer->EndUnstream();
  pStreamer->Release();
  return FAILED(hr) ? hr : hrEnd;
}

HRESULT KDNBackboneMessage::FreeStreamData(void* iBuffer, unsigned int) {
  CATIBBStreamer* pStreamer = nullptr;
  const HRESULT hr = QueryInterface(IID_CATIBBStreamer, (void**)&pStreamer);
  if (FAILED(hr) || !pStreamer) return FAILED(hr) ? hr : E_NOINTERFACE;
  pStreamer->FreeStreamBuffer(iBuffer);
  pStreamer->Release();
  return S_OK;
}

HRESULT KDNBackboneMessage::SetMessageClass() {
  CATICommMsg* pCommMsg = nullptr;
  const HRESULT hr = QueryInterface(IID_CATICommMsg, (void**)&pCommMsg);
  if (FAILED(hr) || !pCommMsg) return FAILED(hr) ? hr : E_NOINTERFACE;
  pCommMsg->SetMessageClassName("KDNBackboneMessage");
  pCommMsg->Release();
  return S_OK;
}

HRESULT KDNBackboneMessage::GetData(CATUnicodeString* pusData) {
  KDN_CHECK_ASSERT(pusData != NULL);
  *pusData = _usData;
  return S_OK;
}

HRESULT KDNBackboneMessage::SetData(const CATUnicodeString& usData) {
  _usData = usData;
  return S_OK;
}

HRESULT KDNBackboneMessage::GetAdditionalData(CATUnicodeString* pusAdditionalData) {
  KDN_CHECK_ASSERT(pusAdditionalData != NULL);
  *pusAdditionalData = _usAdditionalData;
  return S_OK;
}

HRESULT KDNBackboneMessage::SetAdditionalData(const CATUnicodeString& usAdditionalData) {
  _usAdditionalData = usAdditionalData;
  return S_OK;
}

KDNEBackboneMessage::KDNEBackboneMessage() {}
KDNEBackboneMessage::~KDNEBackboneMessage() {}

HRESULT KDNEBackboneMessage::CreateInstance(void** oppv) {
  if (!oppv) return E_POINTER;
  KDNBackboneMessage* pMessage = new (std::nothrow) KDNBackboneMessage();
  if (!pMessage) return E_OUTOFMEMORY;
  *oppv = static_cast<CATBaseUnknown*>(static_cast<CATBBMessage*>(pMessage));
  return S_OK;
}
