// Helpers shared by the schema's element classes.

#include "KDNSchemaElementUtil.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNMessageUtil.h"
#include "KDNStringUtil.h"

namespace KDNSchemaElementUtil {

// The result starts with a space so that several can be strung together after a tag name. Only the
// value is escaped; the name goes in as it is and must already be valid XML.
CATUnicodeString XmlAttribute(const char* iName, const CATUnicodeString& iValue) {
  return CATUnicodeString(" ") + iName + "=\"" + KDNStringUtil::ConvertDisplayStringToXmlStringByVal(iValue, 0, 0) +
         "\"";
}

// "A" and "B" give "{ A B }"; an empty list gives "{ }".
CATUnicodeString BraceForm(const CATListValCATUnicodeString& iNames) {
  CATUnicodeString usText("{ ");
  for (int i = 1; i <= iNames.Size(); ++i) usText += iNames[i] + " ";
  return usText + "}";
}

HRESULT RequiredValueMissingReturn(const CATUnicodeString& usTag, const CATUnicodeString& usName,
                                   const char* pcAttribute) {
  CATError* pError = KDNMessageUtil::SchemaValueMissing(usTag, usName, pcAttribute);
  // Without an error object there is no message to pass on, but the caller must still get a
  // failure.
  if (!pError) KDN_RETURN_FAIL;
  if (KDNDebugUtil::IsErrorTraceOn()) KDNDebugUtil::WriteLine(pError->GetNLSMessage());
  KDN_RETURN_ERROR(pError);
}

HRESULT RequiredValueMissingReturn(const CATIDOMElement_var& spIDOMElement, const char* pcAttribute) {
  CATUnicodeString usTag, usName;
  // A null element only leaves tag and name empty in the message; the missing value is reported
  // all the same.
  if (!!spIDOMElement) {
    HRESULT hr = spIDOMElement->GetTagName(usTag);
    // Failures while collecting details for the message are dropped, so that they do not take the
    // place of the error being reported.
    KDNErrorUtil::ForgetError(hr);
    // The name itself may be what is missing: then the element has none.
    if (CATUnicodeString("name") != pcAttribute) {
      hr = spIDOMElement->GetAttribute("name", usName);
      KDNErrorUtil::ForgetError(hr);
      if (FAILED(hr)) usName = "";
    }
  }
  return RequiredValueMissingReturn(usTag, usName, pcAttribute);
}

}  // namespace KDNSchemaElementUtil
