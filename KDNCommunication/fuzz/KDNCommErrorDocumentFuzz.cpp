// Fuzz target over the error documents of the SOAP client: the input (after
// one byte of options) is parsed as a response; its error document, when it
// is one, is read with the server's own answer and its fault turned into the
// request's failure as the action of the options would (a login's fault text
// with its fault code, the fault detail cleaned for the trace, a time-out
// marking the login expired), and the failure handed on as every failed
// request hands it on.
//
// Nothing may crash, leak or show undefined behaviour, whatever the input.

#include <cstddef>
#include <cstdint>
#include <string>

#include "KDNCommFuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  kdn_comm_fuzz::Initialize("KDNCommErrorDocumentFuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t iSize) {
  if (iSize < 1 || iSize > (1u << 16)) return 0;
  KDNICommInternals* pInternals = kdn_comm_fuzz::Internals();
  if (!pInternals) return 0;
  const uint8_t Options = pData[0];
  CATUnicodeString usText;
  usText.BuildFromUTF8(reinterpret_cast<const char*>(pData + 1), iSize - 1);
  CATIDOMDocument_var spDocument;
  HRESULT hr = KDNXmlUtil::GetDomDocumentFromXmlString(&usText, &spDocument, 0);
  if (FAILED(hr) || !spDocument) {
    kdn_comm_fuzz::Forget(hr);
    return 0;
  }
  CATUnicodeString usClientError, usFaultCode, usFaultString, usFaultDetail, usServerInfo;
  hr = pInternals->GetExternalSoapClientErrorStrings(spDocument, &usClientError, &usFaultCode, &usFaultString,
                                                     &usFaultDetail, (Options & 2) ? &usServerInfo : NULL);
  if (FAILED(hr)) {
    kdn_comm_fuzz::Forget(hr);
    return 0;
  }
  hr = pInternals->HandleSoapError((Options & 1) ? "Login" : "Query", usFaultCode, usFaultString, usFaultDetail);
  hr = pInternals->ProcessSoapError(hr, NULL);
  kdn_comm_fuzz::Forget(hr);
  return 0;
}
