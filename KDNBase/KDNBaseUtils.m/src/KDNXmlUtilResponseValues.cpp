// Request and response XML: single values of a server response: the text of
// its "return" element (or of another single element), an attribute of a
// single element and an attribute of the first object of a named function.

#include "KDNXmlUtil.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNMessageUtil.h"

namespace {

// The first element of the list (a null handle for an empty list).
CATIDOMElement_var FirstResponseElement(const CATListValCATBaseUnknown_var& Elements) {
  // The lists count from 1, so the first entry is Elements[1], and the size has to be tested
  // before it is read. GetFirstObjectAttributeValueFromResponse calls this at each level and takes
  // a null handle as "nothing there", not as a failure.
  if (Elements.Size() == 0) return NULL_var;
  return CATIDOMElement_var(Elements[1]);
}

}  // namespace

// Both other overloads end here. *pusReturnString is cleared only once the root element is found:
// if a check before that fails, the caller's old text is still in it, so the result code has to be
// tested before the string is used.
HRESULT KDNXmlUtil::GetPdmResponseReturnString(const CATIDOMDocument_var& spIDOMDocument,
                                               const CATUnicodeString& usTagName, CATUnicodeString* pusReturnString) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetPdmResponseReturnString");
  KDN_CHECK_VAR(spIDOMDocument);
  KDN_CHECK_ASSERT(pusReturnString != NULL);
  CATIDOMElement_var spIDOMElementOnRoot;
  HRESULT hr = spIDOMDocument->GetDocumentElement(spIDOMElementOnRoot);
  KDN_CHECK_HR(hr, "spIDOMDocument->GetDocumentElement");
  KDN_CHECK_VAR(spIDOMElementOnRoot);
  *pusReturnString = "";
  hr = GetElementCharData(spIDOMElementOnRoot, usTagName, pusReturnString);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElementCharData");
  KDN_RETURN_OK;
}

// Fixes the tag to "return" and leaves the argument checks to the overload with a tag name.
HRESULT KDNXmlUtil::GetPdmResponseReturnString(const CATIDOMDocument_var& spIDOMDocument,
                                               CATUnicodeString* pusReturnString) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetPdmResponseReturnString");
  HRESULT hr = GetPdmResponseReturnString(spIDOMDocument, "return", pusReturnString);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetPdmResponseReturnString");
  KDN_RETURN_OK;
}

// Goes from the file name to a path in the exchange folder, from there to a parsed document, and
// then to the document overload. The two overloads with two arguments differ in the type of the
// first: a string is taken as a file name, not as XML text.
HRESULT KDNXmlUtil::GetPdmResponseReturnString(const CATUnicodeString& usFileName, CATUnicodeString* pusReturnString) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetPdmResponseReturnString");
  KDN_CHECK_ASSERT(usFileName != "");
  KDN_CHECK_ASSERT(pusReturnString != NULL);
  CATUnicodeString usFilePath;
  HRESULT hr = KDNFileUtil::CreateExMapFilePath(usFileName, &usFilePath);
  KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
  CATIDOMDocument_var spIDOMDocument;
  hr = GetDomDocument(usFilePath, &spIDOMDocument);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetDomDocument");
  hr = GetPdmResponseReturnString(spIDOMDocument, pusReturnString);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetPdmResponseReturnString");
  KDN_RETURN_OK;
}

// Stricter than GetFirstObjectAttributeValueFromResponse: a missing element is an error here, not
// a success without a value.
HRESULT KDNXmlUtil::GetPdmResponseAttrVal(const CATIDOMDocument_var& spIDOMDocument, const CATUnicodeString& usTagName,
                                          const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetPdmResponseAttrVal");
  KDN_CHECK_VAR(spIDOMDocument);
  KDN_CHECK_ASSERT(usTagName != "");
  KDN_CHECK_ASSERT(usAttrName != "");
  KDN_CHECK_ASSERT(pusAttrValue != NULL);

  // The element must be the only one of its tag in the whole document.
  CATIDOMElement_var spIDOMElement;
  HRESULT hr = GetSingleChildElement(spIDOMDocument, usTagName, &spIDOMElement, 0);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetSingleChildElement");
  KDN_CHECK_VAR(spIDOMElement);

  // Read into a local string first, so that a failed GetAttribute leaves the caller's value as it
  // was.
  CATUnicodeString usValue;
  hr = spIDOMElement->GetAttribute(usAttrName, usValue);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute");
  *pusAttrValue = usValue;
  KDN_RETURN_OK;
}

// Finds the root element and hands over to the overload below, which checks the names and the
// output pointer and sets the rule for values that are not found.
HRESULT KDNXmlUtil::GetFirstObjectAttributeValueFromResponse(const CATIDOMDocument_var& spIDOMDocument,
                                                             const CATUnicodeString& usFunctionName,
                                                             const CATUnicodeString& usAttrName,
                                                             CATUnicodeString* pusAttrValue) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetFirstObjectAttributeValueFromResponse");
  KDN_CHECK_VAR(spIDOMDocument);
  CATIDOMElement_var spIDOMElementOnRoot;
  HRESULT hr = spIDOMDocument->GetDocumentElement(spIDOMElementOnRoot);
  KDN_CHECK_HR(hr, "spIDOMDocument->GetDocumentElement");
  KDN_CHECK_VAR(spIDOMElementOnRoot);
  hr = GetFirstObjectAttributeValueFromResponse(spIDOMElementOnRoot, usFunctionName, usAttrName, pusAttrValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetFirstObjectAttributeValueFromResponse");
  KDN_RETURN_OK;
}

// Narrows the search in three steps: the first function element of the name, its first object, and
// that object's first "a" element of the attribute name. If a step finds nothing, the method
// returns success and *pusAttrValue keeps what it held, so a caller that must tell the cases apart
// has to set it beforehand. Example: with two objects of which only the second has the attribute,
// the search ends at the first and no value is set.
HRESULT KDNXmlUtil::GetFirstObjectAttributeValueFromResponse(const CATIDOMElement_var& spIDOMElementOnRoot,
                                                             const CATUnicodeString& usFunctionName,
                                                             const CATUnicodeString& usAttrName,
                                                             CATUnicodeString* pusAttrValue) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetFirstObjectAttributeValueFromResponse");
  KDN_CHECK_VAR(spIDOMElementOnRoot);
  KDN_CHECK_ASSERT(usFunctionName != "");
  KDN_CHECK_ASSERT(usAttrName != "");
  KDN_CHECK_ASSERT(pusAttrValue != NULL);

  CATListValCATBaseUnknown_var Functions;
  HRESULT hr = GetElements(spIDOMElementOnRoot, "function", "name", usFunctionName, &Functions);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements function");
  const CATIDOMElement_var spIDOMElementOnFunction = FirstResponseElement(Functions);
  if (!spIDOMElementOnFunction) KDN_RETURN_OK;

  CATListValCATBaseUnknown_var Objects;
  hr = GetElements(spIDOMElementOnFunction, "o", "", "", &Objects);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements o");
  const CATIDOMElement_var spIDOMElementOnObject = FirstResponseElement(Objects);
  if (!spIDOMElementOnObject) KDN_RETURN_OK;

  CATListValCATBaseUnknown_var Attributes;
  // An object's attributes are elements of their own: the XML attribute "name" holds the name, and
  // the element's text is the value. Hence GetCharData below and not GetAttribute.
  hr = GetElements(spIDOMElementOnObject, "a", "name", usAttrName, &Attributes);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements a");
  const CATIDOMElement_var spIDOMElementOnAttribute = FirstResponseElement(Attributes);
  if (!spIDOMElementOnAttribute) KDN_RETURN_OK;

  CATUnicodeString usValue;
  hr = GetCharData(spIDOMElementOnAttribute, &usValue, 1);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetCharData");
  *pusAttrValue = usValue;
  KDN_RETURN_OK;
}

// Once the pointer checks have passed, this returns success in each case; an empty name stands for
// no function element, several of them, or a name that cannot be read. CheckResponseFunction
// relies on this to report such responses as a mismatch.
HRESULT KDNXmlUtil::GetResponseFunctionName(const CATIDOMDocument_var& spIDOMDocument,
                                            CATUnicodeString* pusFunctionName) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetResponseFunctionName");
  KDN_CHECK_VAR(spIDOMDocument);
  KDN_CHECK_ASSERT(pusFunctionName != NULL);
  *pusFunctionName = CATUnicodeString();
  CATIDOMElement_var spIDOMElementOnFunction;
  HRESULT hr = GetSingleFunctionXmlNode(spIDOMDocument, &spIDOMElementOnFunction);
  // None or several: the response answers no one function.
  KDNErrorUtil::ForgetError(hr);
  // This test needs hr as the look-up set it: ForgetError is there to drop the error, not to reset
  // the code.
  if (FAILED(hr) || !spIDOMElementOnFunction) KDN_RETURN_OK;
  CATUnicodeString usName;
  hr = spIDOMElementOnFunction->GetAttribute("name", usName);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr)) *pusFunctionName = usName;
  KDN_RETURN_OK;
}

// The names are compared whole. Example: if "f" is expected, a response with two function elements
// gives the name "" and is refused just like one that answers "g".
HRESULT KDNXmlUtil::CheckResponseFunction(const CATIDOMDocument_var& spIDOMDocument,
                                          const CATUnicodeString& usFunctionName) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::CheckResponseFunction");
  KDN_CHECK_VAR(spIDOMDocument);
  CATUnicodeString usAnsweredFunction;
  HRESULT hr = GetResponseFunctionName(spIDOMDocument, &usAnsweredFunction);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetResponseFunctionName");
  if (usAnsweredFunction != usFunctionName) {
    KDN_ERROR_TRACE_LINE("KDNXmlUtil::CheckResponseFunction -> the answer is one of '", usAnsweredFunction, "'");
    // The expected name goes first, the answered one second; the latter is empty when the response
    // names no single function.
    KDN_RETURN_ERROR(KDNMessageUtil::ResponseOfAnotherRequest(usFunctionName, usAnsweredFunction));
  }
  KDN_RETURN_OK;
}
