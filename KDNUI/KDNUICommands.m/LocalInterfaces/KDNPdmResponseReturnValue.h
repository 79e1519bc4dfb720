#ifndef KDNPdmResponseReturnValue_h
#define KDNPdmResponseReturnValue_h
// The return value of a PDM server's answer, shown to the user when there is
// one (KDNPromptUtil::PromptPdmResponseReturnValue: the catalogue text whose
// key it is, or the value itself). An answer without a return value shows
// nothing and is no failure; *pbShown (optional) says whether a value was
// shown. A failing prompt is returned.

#include "CATIDOMDocument.h"
#include "CATUnicodeString.h"
#include "KDNErrorUtil.h"
#include "KDNPromptUtil.h"
#include "KDNXmlUtil.h"

inline HRESULT KDNShowPdmResponseReturnValue(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                             bool* pbShown = nullptr) {
  if (pbShown) *pbShown = false;
  CATUnicodeString usReturnValue;
  HRESULT hr = KDNXmlUtil::GetPdmResponseReturnString(spIDOMDocumentOnResponse, &usReturnValue);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return S_OK;
  }
  if (usReturnValue.GetLengthInChar() == 0) return S_OK;
  hr = KDNPromptUtil::PromptPdmResponseReturnValue(usReturnValue);
  KDN_CHECK_HR(hr, "KDNPromptUtil::PromptPdmResponseReturnValue");
  if (pbShown) *pbShown = true;
  return S_OK;
}

#endif
