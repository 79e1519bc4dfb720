// Request and response XML: element look-ups and edits on DOM documents.

#include "KDNXmlUtil.h"

#include "CATIDOMAttr.h"
#include "CATIDOMDocument.h"
#include "CATIDOMNodeList.h"
#include "CATIDOMText.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

#include <string>
#include <utility>

namespace {

// The first text or CDATA child of the node as character data; oFound tells
// whether there is one. A failure is a DOM call that failed, or a child that
// is no character data (the empty-handle error naming pcHandleName).
HRESULT FindCharacterChild(const CATIDOMNode_var& spIDOMNode, CATIDOMCharacterData_var& oCharacterData, bool& oFound,
                           const char* pcHandleName)
{
  KDN_DEBUG_SCOPE("KDNXmlUtil::FindCharacterChild");
  oFound = false;
  CATIDOMNode_var spIDOMNodeOnChild;
  HRESULT hr = spIDOMNode->GetFirstChild(spIDOMNodeOnChild);
  KDN_CHECK_HR(hr, "spIDOMNode->GetFirstChild");
  while (!!spIDOMNodeOnChild) {
    unsigned short usNodeType = 0;
    hr = spIDOMNodeOnChild->GetNodeType(usNodeType);
    KDN_CHECK_HR(hr, "spIDOMNodeOnChild->GetNodeType");
    if (usNodeType == CATIDOMNode::TEXT_NODE || usNodeType == CATIDOMNode::CDATA_SECTION_NODE) {
      oCharacterData = spIDOMNodeOnChild;
      if (!oCharacterData) return KDNErrorUtil::NoInterfaceReturn(pcHandleName, __FILE__, __LINE__);
      oFound = true;
      KDN_RETURN_OK;
    }
    CATIDOMNode_var spIDOMNodeOnNext;
    hr = spIDOMNodeOnChild->GetNextSibling(spIDOMNodeOnNext);
    KDN_CHECK_HR(hr, "spIDOMNodeOnChild->GetNextSibling");
    spIDOMNodeOnChild = spIDOMNodeOnNext;
  }
  KDN_RETURN_OK;
}

// A new text child of the element, made in the document at hand and put last.
HRESULT AppendNewText(const CATIDOMDocument_var& spIDOMDocument, const CATIDOMElement_var& spIDOMElement,
                      const CATUnicodeString& usText)
{
  CATIDOMText_var spIDOMText;
  HRESULT hr = spIDOMDocument->CreateTextNode(usText, spIDOMText);
  KDN_CHECK_HR(hr, "spIDOMDocument->CreateTextNode");
  KDN_CHECK_VAR(spIDOMText);
  hr = spIDOMElement->AppendChild(spIDOMText);
  KDN_CHECK_HR(hr, "spIDOMElement->AppendChild");
  KDN_RETURN_OK;
}

}  // namespace

// ---- element access -------------------------------------------------------------

HRESULT KDNXmlUtil::GetElements(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usElementName,
                                const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue,
                                CATListValCATBaseUnknown_var* pspINodeList)
{
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetElements");
  KDN_CHECK_ASSERT(pspINodeList != NULL);
  KDN_CHECK_ASSERT(usElementName != "");
  KDN_CHECK_VAR(spIDOMElement);
  pspINodeList->RemoveAll();

  const bool bFilterByAttr = usAttrName.GetLengthInChar() > 0;
  const bool bFilterByValue = bFilterByAttr && usAttrValue.GetLengthInChar() > 0;
  // A value asked for: the children's values are compared where the DOM
  // holds them, and only a child that carries it gets a handle (the entries
  // of a node's name-value list are dozens, one or two of them asked for).
  // An attribute that is not there reads empty, which is no value asked
  // for. Names of namespace declarations are left to the attribute nodes.
  static const std::u16string usDeclaration(u"xmlns");
  if (bFilterByValue && usAttrName.GetUnits().compare(0, usDeclaration.size(), usDeclaration) != 0) {
    const HRESULT hr =
        spIDOMElement->AppendChildElementsByAttribute(usElementName, usAttrName, usAttrValue, *pspINodeList);
    if (FAILED(hr)) return ChildElementsFailure(hr, "spIDOMElement->AppendChildElementsByAttribute");
    return S_OK;
  }
  return ForEachChildElement(spIDOMElement, usElementName, [&](const CATIDOMElement_var& spIDOMElementOnChild,
                                                               const CATIDOMNode_var&) {
    if (bFilterByAttr) {
      CATIDOMAttr_var spIDOMAttribute;
      HRESULT hr = spIDOMElementOnChild->GetAttributeNode(usAttrName, spIDOMAttribute);
      KDN_CHECK_HR(hr, "spIDOMElementOnChild->GetAttributeNode");
      if (!spIDOMAttribute) KDN_RETURN_OK;
      if (bFilterByValue) {
        CATUnicodeString usValue;
        hr = spIDOMAttribute->GetValue(usValue);
        KDN_CHECK_HR(hr, "spIDOMAttribute->GetValue");
        if (usValue != usAttrValue) KDN_RETURN_OK;
      }
    }
    pspINodeList->Append(spIDOMElementOnChild);
    KDN_RETURN_OK;
  });
}

HRESULT KDNXmlUtil::ChildElementsFailure(HRESULT hr, const char* pcWhat)
{
  if (hr == 0) return KDNErrorUtil::NoInterfaceReturn(pcWhat, __FILE__, __LINE__);
  return KDNErrorUtil::HResultFailedReturn(hr, pcWhat, __FILE__, __LINE__);
}

HRESULT KDNXmlUtil::MatchingChildElements(const CATIDOMElement_var& spIDOMElement,
                                          const CATUnicodeString& usElementName,
                                          CATIDOMNodeList_var& spIDOMNodeList, unsigned int& uiLength)
{
  uiLength = 0;
  if (!spIDOMElement) return ChildElementsFailure(0, "spIDOMElement");
  HRESULT hr = spIDOMElement->GetChildElementsByTagName(usElementName, spIDOMNodeList);
  if (FAILED(hr) || !spIDOMNodeList) return ChildElementsFailure(hr, "spIDOMElement->GetChildElementsByTagName");
  hr = spIDOMNodeList->GetLength(uiLength);
  if (FAILED(hr)) return ChildElementsFailure(hr, "spIDOMNodeList->GetLength");
  return S_OK;
}

HRESULT KDNXmlUtil::RemoveElements(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usElementName,
                                   const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue)
{
  KDN_DEBUG_SCOPE("KDNXmlUtil::RemoveElements");
  KDN_CHECK_VAR(spIDOMElement);
  CATListValCATBaseUnknown_var Elements;
  HRESULT hr = KDNXmlUtil::GetElements(spIDOMElement, usElementName, usAttrName, usAttrValue, &Elements);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
  for (int i = 1; i <= Elements.Size(); i++) {
    CATIDOMNode_var spIDOMNodeOnChild(Elements[i]);
    KDN_CHECK_VAR(spIDOMNodeOnChild);
    hr = spIDOMElement->RemoveChild(spIDOMNodeOnChild);
    KDN_CHECK_HR(hr, "spIDOMElement->RemoveChild");
  }
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::XmlNodeHasAttribute(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usXmlAttrName,
                                        unsigned char* pbHasAttribute, CATUnicodeString* pusAttrValue)
{
  KDN_DEBUG_SCOPE("KDNXmlUtil::XmlNodeHasAttribute");
  KDN_CHECK_VAR(spIDOMElement);
  KDN_CHECK_ASSERT(usXmlAttrName != "");
  KDN_CHECK_ASSERT(pbHasAttribute != NULL);
  CATBoolean bHasAttribute = 0;
  HRESULT hr = spIDOMElement->HasAttribute(usXmlAttrName, bHasAttribute);
  KDN_CHECK_HR(hr, "spIDOMElement->HasAttribute");
  *pbHasAttribute = bHasAttribute ? 1 : 0;
  if (bHasAttribute && pusAttrValue) {
    CATUnicodeString usValue;
    hr = spIDOMElement->GetAttribute(usXmlAttrName, usValue);
    KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute");
    *pusAttrValue = usValue;
  }
  KDN_RETURN_OK;
}

// ---- character data ----------------------------------------------------------------

HRESULT KDNXmlUtil::GetCharacterChildNode(const CATIDOMNode_var& spIDOMNode,
                                          CATIDOMCharacterData_var* pspIDOMCharacterData)
{
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetCharacterChildNode");
  KDN_CHECK_VAR(spIDOMNode);
  KDN_CHECK_ASSERT(pspIDOMCharacterData != NULL);
  CATIDOMCharacterData_var spIDOMCharacterData;
  bool bFound = false;
  HRESULT hr = FindCharacterChild(spIDOMNode, spIDOMCharacterData, bFound, "*pspIDOMCharacterData");
  KDN_CHECK_HR(hr, "FindCharacterChild");
  if (!bFound) KDN_RETURN_FAIL;
  *pspIDOMCharacterData = spIDOMCharacterData;
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::GetCharData(const CATIDOMNode_var& spIDOMNode, CATUnicodeString* pusValue,
                                const unsigned char& bConvert)
{
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetCharData");
  KDN_CHECK_ASSERT(pusValue != NULL);
  CATUnicodeString usValue;
  if (!!spIDOMNode) {
    // The data of the first text or CDATA child (as the parser decoded it),
    // read without a handle on that child. Texts are read many thousand
    // times per response.
    CATBoolean bFound = FALSE;
    HRESULT hr = spIDOMNode->GetFirstCharacterData(usValue, bFound);
    KDN_CHECK_HR(hr, "spIDOMNode->GetFirstCharacterData");
  }
  *pusValue = std::move(usValue);
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::SetCharDataToXmlNode(const CATUnicodeString& usCharData, CATIDOMElement_var* pspIDOMElement)
{
  KDN_DEBUG_SCOPE("KDNXmlUtil::SetCharDataToXmlNode");
  KDN_CHECK_ASSERT(pspIDOMElement != NULL);
  CATIDOMElement_var spIDOMElement(*pspIDOMElement);
  KDN_CHECK_VAR(spIDOMElement);

  // The first text or CDATA child takes the text; a plain failure says
  // there is none, a failure with an error is passed on.
  CATIDOMCharacterData_var spIDOMCharacterData;
  HRESULT hr = GetCharacterChildNode(spIDOMElement, &spIDOMCharacterData);
  if (SUCCEEDED(hr)) {
    hr = spIDOMCharacterData->SetData(usCharData);
    KDN_CHECK_HR(hr, "spIDOMCharacterData->SetData");
    KDN_RETURN_OK;
  }
  CATError* pError = CATError::CATGetLastError(hr);
  if (pError) {
    pError->Release();
    return hr;
  }

  CATIDOMDocument_var spIDOMDocument;
  hr = spIDOMElement->GetOwnerDocument(spIDOMDocument);
  KDN_CHECK_HR(hr, "spIDOMElement->GetOwnerDocument");
  KDN_CHECK_VAR(spIDOMDocument);
  hr = AppendNewText(spIDOMDocument, spIDOMElement, usCharData);
  KDN_CHECK_HR(hr, "AppendNewText");
  KDN_RETURN_OK;
}

// ---- new elements -------------------------------------------------------------------

HRESULT KDNXmlUtil::CreateChildNode(const CATUnicodeString& usTagName, const CATUnicodeString& usCharData,
                                    CATIDOMElement_var* pspIDOMElementOnParentNode,
                                    CATIDOMElement_var* pspIDOMElementOnNewChildNode)
{
  KDN_DEBUG_SCOPE("KDNXmlUtil::CreateChildNode");
  KDN_CHECK_ASSERT(pspIDOMElementOnParentNode != NULL);
  KDN_CHECK_ASSERT(*pspIDOMElementOnParentNode != NULL_var);
  KDN_CHECK_ASSERT(pspIDOMElementOnNewChildNode != NULL);
  KDN_CHECK_ASSERT(*pspIDOMElementOnNewChildNode == NULL_var);
  CATIDOMElement_var spIDOMElementOnParentNode(*pspIDOMElementOnParentNode);

  CATIDOMDocument_var spIDOMDocument;
  HRESULT hr = spIDOMElementOnParentNode->GetOwnerDocument(spIDOMDocument);
  KDN_CHECK_HR(hr, "spIDOMElementOnParentNode->GetOwnerDocument");
  KDN_CHECK_VAR(spIDOMDocument);
  CATIDOMElement_var spIDOMElementOnNewNode;
  hr = spIDOMDocument->CreateElement(usTagName, spIDOMElementOnNewNode);
  KDN_CHECK_HR(hr, "spIDOMDocument->CreateElement");
  KDN_CHECK_ASSERT(spIDOMElementOnNewNode != NULL_var);

  // The text goes in before the element is attached, so that a text the DOM
  // refuses leaves the parent unchanged.
  if (usCharData.GetLengthInChar() > 0) {
    hr = KDNXmlUtil::SetCharDataToXmlNode(usCharData, &spIDOMElementOnNewNode);
    KDN_CHECK_HR(hr, "KDNXmlUtil::SetCharDataToXmlNode");
  }
  hr = spIDOMElementOnParentNode->AppendChild(spIDOMElementOnNewNode);
  KDN_CHECK_HR(hr, "spIDOMElementOnParentNode->AppendChild");

  *pspIDOMElementOnNewChildNode = spIDOMElementOnNewNode;
  KDN_CHECK_ASSERT(*pspIDOMElementOnNewChildNode != NULL_var);
  KDN_RETURN_OK;
}

namespace {
// The tag of a value element, converted once.
const CATUnicodeString& ValueTagName()
{
  static const CATUnicodeString usValueTag("v");
  return usValueTag;
}
}  // namespace

HRESULT KDNXmlUtil::AppendNewValueNode(const CATUnicodeString& usValue, int iPosition,
                                       CATIDOMElement_var* pspIDOMElementOnParentNode)
{
  KDN_DEBUG_SCOPE("KDNXmlUtil::AppendNewValueNode");
  CATIDOMElement_var spIDOMElementOnNewNode;
  HRESULT hr = KDNXmlUtil::CreateChildNode(ValueTagName(), usValue, pspIDOMElementOnParentNode, &spIDOMElementOnNewNode);
  KDN_CHECK_HR(hr, "CreateNode");
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::AppendNewNameValueNode(const CATUnicodeString& usName, const CATUnicodeString& usValue,
                                           int iPosition, CATIDOMElement_var* pspIDOMElementOnParentNode)
{
  KDN_DEBUG_SCOPE("KDNXmlUtil::AppendNewNameValueNode");
  // Converted once: a load writes an entry into each node it brings.
  static const CATUnicodeString usNameAttr("name");
  CATIDOMElement_var spIDOMElementOnNewNode;
  HRESULT hr = KDNXmlUtil::CreateChildNode(ValueTagName(), usValue, pspIDOMElementOnParentNode, &spIDOMElementOnNewNode);
  KDN_CHECK_HR(hr, "CreateNode");
  hr = spIDOMElementOnNewNode->SetAttribute(usNameAttr, usName);
  if (FAILED(hr)) {
    // No entry without its name is left behind.
    (*pspIDOMElementOnParentNode)->RemoveChild(spIDOMElementOnNewNode);
    KDN_CHECK_HR(hr, "spIDOMElementOnNewNode->SetAttribute");
  }
  KDN_RETURN_OK;
}
