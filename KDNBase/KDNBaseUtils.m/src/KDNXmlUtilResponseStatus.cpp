// Request and response XML: the transaction status and the time-trace lines
// a server response carries besides its objects.

#include "KDNXmlUtil.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

namespace {

// The deepest indentation of a time-trace line: a server's nesting depth
// never comes near it, and a depth read from a response cannot make a line
// of any size.
const int kTimeTraceMaxTabs = 256;

}  // namespace

HRESULT KDNXmlUtil::GetTransactionStatusFromPdm(const CATIDOMDocument_var& spIDOMDocument,
                                                CATUnicodeString* pusTransactionStatus) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetTransactionStatusFromPdm");
  KDN_CHECK_VAR(spIDOMDocument);
  KDN_CHECK_ASSERT(pusTransactionStatus != NULL);
  *pusTransactionStatus = "";
  // Absent when there is none, and when there are several: the look-up
  // traces those.
  CATIDOMElement_var spIDOMElementOnStatus;
  HRESULT hr = GetSingleChildElement(spIDOMDocument, "transactionStatus", &spIDOMElementOnStatus, 0);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  // Decoded once, by the parser.
  CATUnicodeString usStatus;
  hr = GetCharData(spIDOMElementOnStatus, &usStatus, 1);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetCharData");
  *pusTransactionStatus = usStatus;
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::GetTimeTraceInfoFromPdm(const CATIDOMDocument_var& spIDOMDocument,
                                            CATListValCATUnicodeString* pTimeTraceStrings) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetTimeTraceInfoFromPdm");
  KDN_CHECK_VAR(spIDOMDocument);
  KDN_CHECK_ASSERT(pTimeTraceStrings != NULL);
  CATIDOMElement_var spIDOMElementOnTimeTrace;
  HRESULT hr = GetSingleChildElement(spIDOMDocument, "timeTrace", &spIDOMElementOnTimeTrace, 0);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  hr = GetTTInfoStringsFromXml(spIDOMElementOnTimeTrace, pTimeTraceStrings);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetTTInfoStringsFromXml");
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::GetTTInfoStringsFromXml(const CATIDOMElement_var& spIDOMElementOnTimeTrace,
                                            CATListValCATUnicodeString* pTimeTraceStrings) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetTTInfoStringsFromXml");
  KDN_CHECK_VAR(spIDOMElementOnTimeTrace);
  KDN_CHECK_ASSERT(pTimeTraceStrings != NULL);
  pTimeTraceStrings->RemoveAll();

  CATListValCATBaseUnknown_var TimeTraceElements;
  HRESULT hr = GetElements(spIDOMElementOnTimeTrace, "tt", "", "", &TimeTraceElements);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
  for (int i = 1; i <= TimeTraceElements.Size(); i++) {
    CATIDOMElement_var spIDOMElementOnLine(TimeTraceElements[i]);
    KDN_CHECK_VAR(spIDOMElementOnLine);
    CATUnicodeString usText;
    hr = GetCharData(spIDOMElementOnLine, &usText, 1);
    if (FAILED(hr) || usText.GetLengthInChar() == 0) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("empty time-trace string from PDM");
      continue;
    }
    CATUnicodeString usStack;
    hr = spIDOMElementOnLine->GetAttribute("stack", usStack);
    KDN_CHECK_HR(hr, "spIDOMElementOnLine->GetAttribute");
    int iDepth = 0;
    if (usStack.ConvertToNum(&iDepth, "%d") != 1) {
      KDN_TRACE("time-trace depth '", usStack, "' is no number");
      iDepth = 0;
    }
    int iTabs = iDepth > 1 ? iDepth - 1 : 0;
    if (iTabs > kTimeTraceMaxTabs) iTabs = kTimeTraceMaxTabs;
    CATUnicodeString usLine = "|";
    for (int iTab = 0; iTab < iTabs; iTab++) usLine.Append("\t");
    usLine.Append(usText);
    pTimeTraceStrings->Append(usLine);
  }
  KDN_RETURN_OK;
}
