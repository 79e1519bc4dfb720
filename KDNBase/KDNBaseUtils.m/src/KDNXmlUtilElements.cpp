// Request and response XML: the element readers of the schema and the
// responses (attributes of named children, pairs of attribute values, unique
// descendants) and the parsing-error report.

#include "KDNXmlUtil.h"

#include "CATIDOMAttr.h"
#include "CATIDOMNamedNodeMap.h"
#include "CATIDOMNodeList.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNMessageUtil.h"

namespace {

// The first direct child element of spIParentElement whose tag is usTag (a
// null handle when there is none).
HRESULT FindFirstChildElement(const CATIDOMElement_var& spIParentElement, const CATUnicodeString& usTag,
                              CATIDOMElement_var& oChild) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::FindFirstChildElement");
  oChild = NULL_var;
  // The matching children only: the others are passed over without a node
  // handle or a name of their own.
  CATIDOMNodeList_var spIDOMNodeList;
  HRESULT hr = spIParentElement->GetChildElementsByTagName(usTag, spIDOMNodeList);
  KDN_CHECK_HR(hr, "spIParentElement->GetChildElementsByTagName");
  KDN_CHECK_VAR(spIDOMNodeList);
  unsigned int uiLength = 0;
  hr = spIDOMNodeList->GetLength(uiLength);
  KDN_CHECK_HR(hr, "spIDOMNodeList->GetLength");
  if (uiLength == 0) KDN_RETURN_OK;
  CATIDOMNode_var spIDOMNodeOnChild;
  hr = spIDOMNodeList->Item(0, spIDOMNodeOnChild);
  KDN_CHECK_HR(hr, "spIDOMNodeList->Item");
  CATIDOMElement_var spIDOMSubElement(spIDOMNodeOnChild);
  KDN_CHECK_VAR(spIDOMSubElement);
  oChild = spIDOMSubElement;
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNXmlUtil::GetChildElementAttrValue(const CATIDOMElement_var& spIParentElement,
                                             const CATUnicodeString& usChildTag,
                                             const CATUnicodeString& usChildAttrName, CATUnicodeString* pusValue,
                                             unsigned char bRequired) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetChildElementAttrValue");
  KDN_CHECK_VAR(spIParentElement);
  KDN_CHECK_ASSERT(pusValue != NULL);

  CATIDOMElement_var spIDOMSubElement;
  HRESULT hr = FindFirstChildElement(spIParentElement, usChildTag, spIDOMSubElement);
  KDN_CHECK_HR(hr, "FindFirstChildElement");

  if (!spIDOMSubElement) {
    if (!bRequired) KDN_RETURN_OK;
    OutputParsingError(spIParentElement, "Child element not found");
    KDN_RETURN_ERROR(KDNMessageUtil::XmlElementMissingError(usChildTag));
  }

  CATBoolean bHasAttribute = FALSE;
  hr = spIDOMSubElement->HasAttribute(usChildAttrName, bHasAttribute);
  if (FAILED(hr)) KDN_TRACE_LINE("usChildAttrName:", usChildAttrName);
  KDN_CHECK_HR(hr, "spIDOMSubElement->HasAttribute");
  if (bHasAttribute) {
    CATUnicodeString usValue;
    hr = spIDOMSubElement->GetAttribute(usChildAttrName, usValue);
    KDN_CHECK_HR(hr, "spIDOMSubElement->GetAttribute");
    *pusValue = usValue;
    KDN_RETURN_OK;
  }
  if (!bRequired) KDN_RETURN_OK;
  OutputParsingError(spIDOMSubElement, "Required attribute not found");
  KDN_RETURN_ERROR(KDNMessageUtil::XmlElementMissingError(usChildAttrName));
}

HRESULT KDNXmlUtil::GetRecurringChildElementAttrValues(const CATIDOMElement_var& spIDOMElement,
                                                       const CATUnicodeString& usChildTag,
                                                       const CATUnicodeString& usChildAttrName,
                                                       CATListValCATUnicodeString* pListAttrValues) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetRecurringChildElementAttrValues");
  KDN_CHECK_VAR(spIDOMElement);
  KDN_CHECK_ASSERT(pListAttrValues != NULL);
  pListAttrValues->RemoveAll();
  // No child carries an empty tag.
  if (usChildTag.GetLengthInChar() == 0) KDN_RETURN_OK;
  CATListValCATBaseUnknown_var Children;
  HRESULT hr = GetElements(spIDOMElement, usChildTag, "", "", &Children);
  KDN_CHECK_HR(hr, "GetElements");
  for (int i = 1; i <= Children.Size(); i++) {
    CATIDOMElement_var spIDOMChild(Children[i]);
    KDN_CHECK_VAR(spIDOMChild);
    // A child without the attribute gives nothing; an empty value counts.
    CATBoolean bHasAttribute = FALSE;
    hr = spIDOMChild->HasAttribute(usChildAttrName, bHasAttribute);
    KDN_CHECK_HR(hr, "spIDOMChild->HasAttribute");
    if (!bHasAttribute) continue;
    CATUnicodeString usValue;
    hr = spIDOMChild->GetAttribute(usChildAttrName, usValue);
    KDN_CHECK_HR(hr, "spIDOMChild->GetAttribute");
    pListAttrValues->Append(usValue);
  }
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::GetDocumentElements(const CATIDOMDocument_var& spIDOMDocument,
                                        const CATUnicodeString& usElementName,
                                        CATListValCATBaseUnknown_var* pElements) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetDocumentElements");
  KDN_CHECK_VAR(spIDOMDocument);
  KDN_CHECK_ASSERT(pElements != NULL);
  CATIDOMNodeList_var spIDOMNodeList;
  KDN_CHECK_HR(spIDOMDocument->GetElementsByTagName(usElementName, spIDOMNodeList),
               "spIDOMDocument->GetElementsByTagName");
  KDN_CHECK_VAR(spIDOMNodeList);
  unsigned int uiLength = 0;
  KDN_CHECK_HR(spIDOMNodeList->GetLength(uiLength), "spIDOMNodeList->GetLength");
  for (unsigned int i = 0; i < uiLength; ++i) {
    CATIDOMNode_var spIDOMNode;
    KDN_CHECK_HR(spIDOMNodeList->Item(i, spIDOMNode), "spIDOMNodeList->Item");
    pElements->Append(CATBaseUnknown_var(spIDOMNode));
  }
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::GetElementCharData(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usElementName,
                                       CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetElementCharData");
  KDN_CHECK_VAR(spIDOMElement);
  KDN_CHECK_ASSERT(usElementName != "");
  KDN_CHECK_ASSERT(pusValue != NULL);
  *pusValue = "";

  CATIDOMNodeList_var ListOfXmlNodes;
  HRESULT hr = spIDOMElement->GetElementsByTagName(usElementName, ListOfXmlNodes);
  KDN_CHECK_HR(hr, "spIDOMElement->GetElementsByTagName");
  KDN_CHECK_VAR(ListOfXmlNodes);
  unsigned int uiLength = 0;
  hr = ListOfXmlNodes->GetLength(uiLength);
  KDN_CHECK_HR(hr, "ListOfXmlNodes->GetLength");
  if (uiLength == 0) KDN_RETURN_OK;
  if (uiLength > 1) {
    OutputParsingError(spIDOMElement, "More than one element of this type found");
    KDN_RETURN_FAIL;
  }
  CATIDOMNode_var spIDOMNode;
  hr = ListOfXmlNodes->Item(0, spIDOMNode);
  KDN_CHECK_HR(hr, "ListOfXmlNodes->Item");
  hr = GetCharData(spIDOMNode, pusValue, 1);
  KDN_CHECK_HR(hr, "GetCharData");
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::GetDocElementCharData(const CATIDOMDocument_var& spIDOMDocument,
                                          const CATUnicodeString& usElementName, CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetDocElementCharData");
  KDN_CHECK_VAR(spIDOMDocument);
  KDN_CHECK_ASSERT(usElementName != "");
  CATIDOMElement_var spIDOMRootElement;
  HRESULT hr = spIDOMDocument->GetDocumentElement(spIDOMRootElement);
  KDN_CHECK_HR(hr, "spIDOMDocument->GetDocumentElement");
  hr = GetElementCharData(spIDOMRootElement, usElementName, pusValue);
  KDN_CHECK_HR(hr, "GetElementCharData");
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::GetElementInformation(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usParentTag,
                                          const CATUnicodeString& usChildTag, const CATUnicodeString& usFirstAttrName,
                                          const CATListValCATUnicodeString& ValidFirstAttrValues,
                                          const CATUnicodeString& usSecondAttrName,
                                          const CATListValCATUnicodeString& ValidSecondAttrValues,
                                          CATHashTabKDNHashTableStringValue* pHashTable) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetElementInformation");
  KDN_CHECK_VAR(spIDOMElement);
  KDN_CHECK_ASSERT(usParentTag != "");
  KDN_CHECK_ASSERT(usChildTag != "");
  KDN_CHECK_ASSERT(usFirstAttrName != "");
  KDN_CHECK_ASSERT(usSecondAttrName != "");
  KDN_CHECK_ASSERT(pHashTable != NULL);

  CATListValCATBaseUnknown_var ListOfXmlElements;
  HRESULT hr = GetElements(spIDOMElement, usParentTag, "", "", &ListOfXmlElements);
  KDN_CHECK_HR(hr, "GetElements usParentTag");
  // The pairs are traced under the tag of the element searched.
  CATUnicodeString usElementTag;
  KDN_CHECK_HR_TRACE_FORGET(spIDOMElement->GetTagName(usElementTag), "spIDOMElement->GetTagName");
  if (ListOfXmlElements.Size() == 0) KDN_RETURN_OK;
  if (ListOfXmlElements.Size() > 1) {
    KDN_TRACE_LINE("KDNXmlUtil::GetElementInformation -> ListOfXmlElements.Size (\"", usParentTag, "\") is ",
                   ListOfXmlElements.Size(), ", ignoring !");
    KDN_RETURN_OK;
  }
  hr = GetSectionInformation(CATIDOMElement_var(ListOfXmlElements[1]), usChildTag, usFirstAttrName,
                             ValidFirstAttrValues, usSecondAttrName, ValidSecondAttrValues, pHashTable,
                             &usElementTag);
  KDN_CHECK_HR(hr, "GetSectionInformation");
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::GetSectionInformation(const CATIDOMElement_var& spIDOMParent, const CATUnicodeString& usChildTag,
                                          const CATUnicodeString& usFirstAttrName,
                                          const CATListValCATUnicodeString& ValidFirstAttrValues,
                                          const CATUnicodeString& usSecondAttrName,
                                          const CATListValCATUnicodeString& ValidSecondAttrValues,
                                          CATHashTabKDNHashTableStringValue* pHashTable,
                                          const CATUnicodeString* pusTracedTag) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetElementInformation");
  KDN_CHECK_VAR(spIDOMParent);
  KDN_CHECK_ASSERT(usChildTag != "");
  KDN_CHECK_ASSERT(usFirstAttrName != "");
  KDN_CHECK_ASSERT(usSecondAttrName != "");
  KDN_CHECK_ASSERT(pHashTable != NULL);
  CATUnicodeString usElementTag;
  if (pusTracedTag)
    usElementTag = *pusTracedTag;
  else
    KDN_CHECK_HR_TRACE_FORGET(spIDOMParent->GetTagName(usElementTag), "spIDOMParent->GetTagName");

  CATListValCATUnicodeString FirstAttrValues, SecondAttrValues;
  HRESULT hr = GetRecurringChildElementAttrValues(spIDOMParent, usChildTag, usFirstAttrName, &FirstAttrValues);
  KDN_CHECK_HR(hr, "GetRecurringChildElementAttrValues usChildTag usFirstAttrName");
  hr = GetRecurringChildElementAttrValues(spIDOMParent, usChildTag, usSecondAttrName, &SecondAttrValues);
  KDN_CHECK_HR(hr, "GetRecurringChildElementAttrValues usChildTag usSecondAttrName");
  if (FirstAttrValues.Size() != SecondAttrValues.Size())
    KDN_TRACE("'", usChildTag, "'/'", usFirstAttrName, "'/'", usSecondAttrName, "' -> sizes:", FirstAttrValues.Size(),
              "/", SecondAttrValues.Size());
  KDN_CHECK_ASSERT(FirstAttrValues.Size() == SecondAttrValues.Size());

  for (int i = 1; i <= FirstAttrValues.Size(); i++) {
    const CATUnicodeString& usFirstAttrValue = FirstAttrValues[i];
    const CATUnicodeString& usSecondAttrValue = SecondAttrValues[i];
    KDN_TRACE_LINE("KDNXmlUtil::GetElementInformation -> '", usElementTag, "'/'", usChildTag, "': '",
                   usFirstAttrValue, "' -> '", usSecondAttrValue, "'");
    if (ValidFirstAttrValues.Size() > 0 && !ValidFirstAttrValues.Locate(usFirstAttrValue)) {
      KDN_TRACE_LINE("KDNXmlUtil::GetElementInformation -> usFirstAttrValue '", usFirstAttrValue,
                     "' is not valid, skipping it !");
      continue;
    }
    if (ValidSecondAttrValues.Size() > 0 && !ValidSecondAttrValues.Locate(usSecondAttrValue)) {
      KDN_TRACE_LINE("KDNXmlUtil::GetElementInformation -> usSecondAttrValue '", usSecondAttrValue,
                     "' is not valid, skipping it !");
      continue;
    }
    KDNHashTableStringValue* pValue = new KDNHashTableStringValue(usFirstAttrValue, usSecondAttrValue);
    hr = KDNHashTableUtil::Insert(pValue, pHashTable, 1, 0);
    if (FAILED(hr)) {
      delete pValue;
      KDN_TRACE_LINE("KDNXmlUtil::GetElementInformation -> adding '", usFirstAttrValue, "' -> '", usSecondAttrValue,
                     "' to hash table failed, skipping it !");
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::GetElementPath(const CATIDOMElement_var& spIDOMElement, CATUnicodeString* pusPath) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetElementPath");
  KDN_CHECK_ASSERT(pusPath != NULL);
  KDN_CHECK_VAR(spIDOMElement);

  CATIDOMNode_var spIDOMParent;
  HRESULT hr = spIDOMElement->GetParentNode(spIDOMParent);
  KDN_CHECK_HR(hr, "spIDOMElement->GetParentNode");
  if (!!spIDOMParent) {
    unsigned short usNodeType = 0;
    hr = spIDOMParent->GetNodeType(usNodeType);
    KDN_CHECK_HR(hr, "spIDOMParent->GetNodeType");
    if (usNodeType == CATIDOMNode::ELEMENT_NODE) {
      CATIDOMElement_var spIDOMParentElement(spIDOMParent);
      if (!!spIDOMParentElement) GetElementPath(spIDOMParentElement, pusPath);
    }
  }

  CATUnicodeString usName;
  hr = spIDOMElement->GetNodeName(usName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetNodeName");
  CATUnicodeString usLine = "<";
  usLine.Append(usName);
  CATIDOMNamedNodeMap_var spAttributes;
  hr = spIDOMElement->GetAttributes(spAttributes);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttributes");
  if (!!spAttributes) {
    unsigned int uiLength = 0;
    hr = spAttributes->GetLength(uiLength);
    KDN_CHECK_HR(hr, "spAttributes->GetLength");
    for (unsigned int i = 0; i < uiLength; i++) {
      CATIDOMNode_var spIDOMNodeOnAttr;
      hr = spAttributes->Item(i, spIDOMNodeOnAttr);
      KDN_CHECK_HR(hr, "spAttributes->Item");
      CATIDOMAttr_var spIDOMAttr(spIDOMNodeOnAttr);
      KDN_CHECK_VAR(spIDOMAttr);
      CATUnicodeString usAttrName, usAttrValue;
      hr = spIDOMAttr->GetName(usAttrName);
      KDN_CHECK_HR(hr, "spIDOMAttr->GetName");
      hr = spIDOMAttr->GetValue(usAttrValue);
      KDN_CHECK_HR(hr, "spIDOMAttr->GetValue");
      usLine.Append(" ");
      usLine.Append(usAttrName);
      usLine.Append("=");
      usLine.Append(usAttrValue);
    }
  }
  usLine.Append("> \n");
  pusPath->Append(usLine);
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::GetNodeAttributeDataType(const CATIDOMElement_var& spIDOMElement,
                                             CATUnicodeString* pusAttributeDataType) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetNodeAttributeDataType");
  KDN_CHECK_ASSERT(pusAttributeDataType != NULL);
  KDN_CHECK_VAR(spIDOMElement);
  HRESULT hr = spIDOMElement->GetAttribute("type", *pusAttributeDataType);
  KDN_CHECK_HR(hr, "spIDOMElement->HasAttribute");
  if (pusAttributeDataType->GetLengthInChar() == 0) *pusAttributeDataType = "GenericString";
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::OutputParsingError(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usReason) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::OutputParsingError");
  CATUnicodeString usPath;
  HRESULT hr = GetElementPath(spIDOMElement, &usPath);
  KDN_CHECK_HR(hr, "GetElementPath");
  if (!KDNDebugUtil::IsTraceOn()) KDN_RETURN_OK;
  // Blank lines are one blank each; the asterisk lines end in a blank.
  KDNDebugUtil::WriteLine(" ");
  KDNDebugUtil::WriteLine("********************************* ");
  KDNDebugUtil::WriteLine("Element parsing failed. ");
  KDNDebugUtil::WriteLine("********************************* ");
  KDNDebugUtil::WriteLine("Reason: ", usReason);
  KDNDebugUtil::WriteLine(" ");
  KDNDebugUtil::WriteLine("Path to failed element:");
  KDNDebugUtil::Put(KDNDebugUtil::Stream(), usPath);
  KDNDebugUtil::WriteLine(" ");
  KDN_RETURN_OK;
}

namespace {

// The one element of the list (all elements usTagName below spIDOMContainer,
// in document order) that GetSingleChildElement answers with (see there), in
// oFound; a null handle when it answers with a plain failure. In the direct
// mode with no direct child among them, the first of the list is taken. A
// failure is an internal error.
HRESULT PickSingleChildElementOfList(const CATIDOMNodeList_var& ListOfXmlElementNodes,
                                     const CATIDOMNode_var& spIDOMContainer, const CATUnicodeString& usTagName,
                                     unsigned char bOnlyDirectChildren, CATIDOMElement_var& oFound) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetSingleChildElement");
  oFound = NULL_var;
  KDN_CHECK_VAR(ListOfXmlElementNodes);
  unsigned int uiLength = 0;
  HRESULT hr = ListOfXmlElementNodes->GetLength(uiLength);
  KDN_CHECK_HR(hr, "ListOfXmlElementNodes->GetLength");
  if (uiLength == 0) KDN_RETURN_OK;

  if (!bOnlyDirectChildren) {
    if (uiLength > 1) {
      KDN_TRACE_LINE("KDNXmlUtil::GetSingleChildElement (all children) -> usTagName:'", usTagName, "' occurs ",
                     uiLength, " times, which is more than once !");
      KDN_RETURN_OK;
    }
    CATIDOMNode_var spIDOMNode;
    hr = ListOfXmlElementNodes->Item(0, spIDOMNode);
    KDN_CHECK_HR(hr, "ListOfXmlElementNodes->Item");
    CATIDOMElement_var spIDOMChild(spIDOMNode);
    KDN_CHECK_VAR(spIDOMChild);
    oFound = spIDOMChild;
    KDN_RETURN_OK;
  }

  CATIDOMElement_var spIDOMFound, spIDOMFirst;
  for (unsigned int i = 0; i < uiLength; i++) {
    CATIDOMNode_var spIDOMElementOnCurrentChild;
    hr = ListOfXmlElementNodes->Item(i, spIDOMElementOnCurrentChild);
    KDN_CHECK_HR(hr, "ListOfXmlElementNodes->Item");
    KDN_CHECK_VAR(spIDOMElementOnCurrentChild);
    if (i == 0) {
      spIDOMFirst = spIDOMElementOnCurrentChild;
      KDN_CHECK_VAR(spIDOMFirst);
    }
    CATIDOMNode_var spIDOMParent;
    hr = spIDOMElementOnCurrentChild->GetParentNode(spIDOMParent);
    KDN_CHECK_HR(hr, "spIDOMElementOnCurrentChild->GetParentNode");
    KDN_CHECK_VAR(spIDOMParent);
    if (spIDOMParent != spIDOMContainer) continue;
    if (!!spIDOMFound) {
      KDN_TRACE_LINE("KDNXmlUtil::GetSingleChildElement (only direct children) -> usTagName:'", usTagName,
                     "' occurs more than once !");
      KDN_RETURN_OK;
    }
    spIDOMFound = spIDOMElementOnCurrentChild;
    KDN_CHECK_VAR(spIDOMFound);
  }
  if (!spIDOMFound) spIDOMFound = spIDOMFirst;
  oFound = spIDOMFound;
  KDN_RETURN_OK;
}

// The element usTagName below spIDOMElement that PickSingleChildElementOfList
// picks, into *pspIDOMChildElement; none is a plain failure.
HRESULT SingleChildElementBelow(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usTagName,
                                unsigned char bOnlyDirectChildren, CATIDOMElement_var* pspIDOMChildElement) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetSingleChildElement");
  CATIDOMNodeList_var ListOfXmlElementNodes;
  HRESULT hr = spIDOMElement->GetElementsByTagName(usTagName, ListOfXmlElementNodes);
  KDN_CHECK_HR(hr, "spIDOMElement->GetElementsByTagName");
  CATIDOMElement_var spIDOMFound;
  hr = PickSingleChildElementOfList(ListOfXmlElementNodes, spIDOMElement, usTagName, bOnlyDirectChildren, spIDOMFound);
  KDN_CHECK_HR(hr, "PickSingleChildElementOfList");
  if (!spIDOMFound) KDN_RETURN_FAIL;
  *pspIDOMChildElement = spIDOMFound;
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNXmlUtil::GetSingleChildElement(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usTagName,
                                          CATIDOMElement_var* pspIDOMChildElement, unsigned char bOnlyDirectChildren) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetSingleChildElement");
  KDN_CHECK_VAR(spIDOMElement);
  KDN_CHECK_ASSERT(usTagName != "");
  KDN_CHECK_ASSERT(pspIDOMChildElement != NULL);

  // In the direct mode an element without a direct child of the tag gives
  // the first deeper one, as a document does.
  return SingleChildElementBelow(spIDOMElement, usTagName, bOnlyDirectChildren, pspIDOMChildElement);
}

HRESULT KDNXmlUtil::GetSingleChildElement(const CATIDOMDocument_var& spIDOMDocument, const CATUnicodeString& usTagName,
                                          CATIDOMElement_var* pspIDOMChildElement, unsigned char bOnlyDirectChildren) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetSingleChildElement");
  KDN_CHECK_VAR(spIDOMDocument);
  KDN_CHECK_ASSERT(usTagName != "");
  KDN_CHECK_ASSERT(pspIDOMChildElement != NULL);

  CATIDOMNodeList_var ListOfXmlElementNodes;
  HRESULT hr = spIDOMDocument->GetElementsByTagName(usTagName, ListOfXmlElementNodes);
  KDN_CHECK_HR(hr, "spIDOMDocument->GetElementsByTagName");
  // The only direct child of a document is its root element; a response's
  // "function" below the root is found all the same.
  CATIDOMElement_var spIDOMFound;
  hr = PickSingleChildElementOfList(ListOfXmlElementNodes, spIDOMDocument, usTagName, bOnlyDirectChildren,
                                    spIDOMFound);
  KDN_CHECK_HR(hr, "PickSingleChildElementOfList");
  if (!spIDOMFound) KDN_RETURN_FAIL;
  *pspIDOMChildElement = spIDOMFound;
  KDN_RETURN_OK;
}
