// Request and response XML: look-ups of the one element a format demands (an
// attribute element of an object, the function and the object of a
// response) and the texts of a recurring element.

#include "KDNXmlUtil.h"

#include "CATIDOMNodeList.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

HRESULT KDNXmlUtil::GetSingleAttributeElement(const CATIDOMElement_var& spIDOMElement,
                                              const CATUnicodeString& usAttrName,
                                              CATIDOMElement_var* pspIDOMAttributeElement) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetSingleAttributeElement");
  KDN_CHECK_VAR(spIDOMElement);
  KDN_CHECK_ASSERT(usAttrName != "");
  KDN_CHECK_ASSERT(pspIDOMAttributeElement != NULL);

  CATListValCATBaseUnknown_var AttributeElements;
  HRESULT hr = GetElements(spIDOMElement, "a", "name", usAttrName, &AttributeElements);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
  if (AttributeElements.Size() != 1) {
    if (AttributeElements.Size() == 0)
      KDN_TRACE_LINE("WARNING: KDNXmlUtil::GetElements returned no attribute");
    else
      KDN_TRACE_LINE("WARNING: KDNXmlUtil::GetElements returned more than one attribute");
    KDN_TRACE_LINE("         with name ", usAttrName);
    KDN_RETURN_FAIL;
  }
  CATIDOMElement_var spIDOMAttributeElement(AttributeElements[1]);
  KDN_CHECK_VAR(spIDOMAttributeElement);
  *pspIDOMAttributeElement = spIDOMAttributeElement;
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::GetSingleFunctionXmlNode(const CATIDOMElement_var& spIDOMElement,
                                             CATIDOMElement_var* pspIDOMFunctionElement) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetSingleFunctionXmlNode");
  KDN_CHECK_VAR(spIDOMElement);
  KDN_CHECK_ASSERT(pspIDOMFunctionElement != NULL);
  CATListValCATBaseUnknown_var FunctionElements;
  HRESULT hr = GetElements(spIDOMElement, "function", "", "", &FunctionElements);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
  KDN_CHECK_ASSERT(FunctionElements.Size() == 1);
  CATIDOMElement_var spIDOMFunctionElement(FunctionElements[1]);
  KDN_CHECK_VAR(spIDOMFunctionElement);
  *pspIDOMFunctionElement = spIDOMFunctionElement;
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::GetSingleFunctionXmlNode(const CATIDOMDocument_var& spIDOMDocument,
                                             CATIDOMElement_var* pspIDOMFunctionElement) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetSingleFunctionXmlNode");
  KDN_CHECK_VAR(spIDOMDocument);
  KDN_CHECK_ASSERT(pspIDOMFunctionElement != NULL);
  CATIDOMElement_var spIDOMElementOnRoot;
  HRESULT hr = spIDOMDocument->GetDocumentElement(spIDOMElementOnRoot);
  KDN_CHECK_HR(hr, "spIDOMDocument->GetDocumentElement");
  KDN_CHECK_VAR(spIDOMElementOnRoot);
  hr = GetSingleFunctionXmlNode(spIDOMElementOnRoot, pspIDOMFunctionElement);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetSingleFunctionXmlNode");
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::GetSingleObjectXmlNode(const CATIDOMDocument_var& spIDOMDocument,
                                           CATIDOMElement_var* pspIDOMObjectElement) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetSingleObjectXmlNode");
  KDN_CHECK_VAR(spIDOMDocument);
  KDN_CHECK_ASSERT(pspIDOMObjectElement != NULL);
  CATIDOMElement_var spIDOMFunctionElement;
  HRESULT hr = GetSingleFunctionXmlNode(spIDOMDocument, &spIDOMFunctionElement);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetSingleFunctionXmlNode");
  CATListValCATBaseUnknown_var ObjectElements;
  hr = GetElements(spIDOMFunctionElement, "o", "", "", &ObjectElements);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
  KDN_CHECK_ASSERT(ObjectElements.Size() == 1);
  CATIDOMElement_var spIDOMObjectElement(ObjectElements[1]);
  KDN_CHECK_VAR(spIDOMObjectElement);
  *pspIDOMObjectElement = spIDOMObjectElement;
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::GetRecurringElementCharData(const CATIDOMElement_var& spIDOMElement,
                                                const CATUnicodeString& usElementName,
                                                CATListValCATUnicodeString* pCharDataList) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetRecurringElementCharData");
  KDN_CHECK_ASSERT(pCharDataList != NULL);
  KDN_CHECK_ASSERT(usElementName != "");
  KDN_CHECK_VAR(spIDOMElement);
  pCharDataList->RemoveAll();

  CATIDOMNodeList_var spIDOMNodeListOnElements;
  HRESULT hr = spIDOMElement->GetElementsByTagName(usElementName, spIDOMNodeListOnElements);
  KDN_CHECK_HR(hr, "spIDOMElement->GetElementsByTagName");
  KDN_CHECK_VAR(spIDOMNodeListOnElements);
  unsigned int uiCount = 0;
  hr = spIDOMNodeListOnElements->GetLength(uiCount);
  KDN_CHECK_HR(hr, "spIDOMNodeListOnElements->GetLength");
  for (unsigned int i = 0; i < uiCount; i++) {
    CATIDOMNode_var spIDOMNodeOnElement;
    hr = spIDOMNodeListOnElements->Item(i, spIDOMNodeOnElement);
    KDN_CHECK_HR(hr, "spIDOMNodeListOnElements->Item");
    KDN_CHECK_VAR(spIDOMNodeOnElement);
    // Decoded once, by the parser.
    CATUnicodeString usText;
    hr = GetCharData(spIDOMNodeOnElement, &usText, 1);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetCharData");
    if (usText.GetLengthInChar() > 0) pCharDataList->Append(usText);
  }
  KDN_RETURN_OK;
}
