// The element builders of the schema model.

#include "KDNSchemaXmlUtil.h"

#include "CATIDOMNodeList.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableSchemaElementBasePtrValue.h"
#include "KDNHashTableUtil.h"
#include "KDNSchemaElementBase.h"
#include "KDNXmlUtil.h"

HRESULT KDNSchemaXmlUtil::FindElements(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usElementName,
                                       const unsigned char& bDirectChildrenOnly,
                                       CATListValCATBaseUnknown_var* pElements) {
  KDN_DEBUG_SCOPE("KDNSchemaXmlUtil::FindElements");
  KDN_CHECK_ASSERT(pElements != NULL);
  KDN_CHECK_VAR(spIDOMElement);
  pElements->RemoveAll();

  if (bDirectChildrenOnly) {
    CATIDOMNodeList_var AllDirectChildren;
    HRESULT hr = spIDOMElement->GetChildNodes(AllDirectChildren);
    KDN_CHECK_HR(hr, "spIDOMDocument->GetChildNodes");
    KDN_CHECK_VAR(AllDirectChildren);
    unsigned int uiLength = 0;
    hr = AllDirectChildren->GetLength(uiLength);
    KDN_CHECK_HR(hr, "AllDirectChildren->GetLength");
    for (unsigned int i = 0; i < uiLength; i++) {
      CATIDOMNode_var spIDOMNodeOnChild;
      hr = AllDirectChildren->Item(i, spIDOMNodeOnChild);
      KDN_CHECK_HR(hr, "AllDirectChildren->Item");
      KDN_CHECK_VAR(spIDOMNodeOnChild);
      unsigned short usNodeType = 0;
      hr = spIDOMNodeOnChild->GetNodeType(usNodeType);
      KDN_CHECK_HR(hr, "spIDOMNodeOnChild->GetNodeType");
      if (usNodeType != CATIDOMNode::ELEMENT_NODE) continue;
      CATUnicodeString usNodeName;
      hr = spIDOMNodeOnChild->GetNodeName(usNodeName);
      KDN_CHECK_HR(hr, "spIDOMElementOnDirectChild->GetNodeName");
      if (usNodeName == usElementName) pElements->Append(spIDOMNodeOnChild);
    }
    KDN_RETURN_OK;
  }

  CATIDOMNodeList_var ListOfXmlNodes;
  HRESULT hr = spIDOMElement->GetElementsByTagName(usElementName, ListOfXmlNodes);
  KDN_CHECK_HR(hr, "spIDOMDocument->GetElementsByTagName");
  KDN_CHECK_VAR(ListOfXmlNodes);
  unsigned int uiLength = 0;
  hr = ListOfXmlNodes->GetLength(uiLength);
  KDN_CHECK_HR(hr, "ListOfXmlNodes->GetLength");
  for (unsigned int i = 0; i < uiLength; i++) {
    CATIDOMNode_var spIDOMElementOnSubElement;
    hr = ListOfXmlNodes->Item(i, spIDOMElementOnSubElement);
    KDN_CHECK_HR(hr, "ListOfXmlNodes->Item");
    // A null item is the caller's to refuse, under its own condition.
    pElements->Append(spIDOMElementOnSubElement);
  }
  KDN_RETURN_OK;
}

HRESULT KDNSchemaXmlUtil::ParseElement(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usElementName,
                                       KDNSchemaElementBase** pObjectToCreate, KDNSchemaElementFactory pFactory) {
  KDN_DEBUG_SCOPE("KDNSchemaXmlUtil::ParseElement");
  KDN_CHECK_ASSERT(pObjectToCreate != NULL);
  *pObjectToCreate = NULL;
  KDN_CHECK_ASSERT(pFactory != NULL);

  KDN_CHECK_VAR(spIDOMElement);

  // The number of matches decides first; only a single match is taken.
  CATIDOMNodeList_var ListOfXmlNodes;
  HRESULT hr = spIDOMElement->GetElementsByTagName(usElementName, ListOfXmlNodes);
  KDN_CHECK_HR(hr, "spIDOMDocument->GetElementsByTagName");
  KDN_CHECK_VAR(ListOfXmlNodes);
  unsigned int uiLength = 0;
  hr = ListOfXmlNodes->GetLength(uiLength);
  KDN_CHECK_HR(hr, "ListOfXmlNodes->GetLength");
  if (uiLength == 0) KDN_RETURN_OK;
  if (uiLength > 1) {
    KDNXmlUtil::OutputParsingError(spIDOMElement, "More than one element of this type found");
    KDN_RETURN_FAIL;
  }

  CATIDOMNode_var spIDOMNodeOnSubElement;
  hr = ListOfXmlNodes->Item(0, spIDOMNodeOnSubElement);
  KDN_CHECK_HR(hr, "ListOfXmlNodes->Item");
  CATIDOMElement_var spIDOMSubElement(spIDOMNodeOnSubElement);
  KDN_CHECK_ASSERT(spIDOMSubElement != NULL_var);
  *pObjectToCreate = pFactory();
  KDN_CHECK_ASSERT(*pObjectToCreate != NULL);
  hr = (*pObjectToCreate)->InitFromElement(spIDOMSubElement);
  if (FAILED(hr)) {
    delete *pObjectToCreate;
    *pObjectToCreate = NULL;
  }
  KDN_CHECK_HR(hr, "*pObjectToCreate->InitFromElement");
  KDN_RETURN_OK;
}

HRESULT KDNSchemaXmlUtil::ParseRecurringElement(const CATIDOMElement_var& spIDOMElement,
                                                const CATUnicodeString& usElementName,
                                                CATListPtrKDNSchemaElementBase* pListObjects,
                                                CATHashTabKDNHashTableValue* pNameTable,
                                                KDNSchemaElementFactory pFactory,
                                                const unsigned char& bDirectChildrenOnly) {
  KDN_DEBUG_SCOPE("KDNSchemaXmlUtil::ParseRecurringElement");
  KDN_CHECK_ASSERT(usElementName != "");
  KDN_CHECK_ASSERT(pFactory != NULL);

  CATListValCATBaseUnknown_var Elements;
  HRESULT hr = FindElements(spIDOMElement, usElementName, bDirectChildrenOnly, &Elements);
  KDN_CHECK_HR(hr, "FindElements");

  for (int i = 1; i <= Elements.Size(); i++) {
    if (!bDirectChildrenOnly) {
      // An item of the subtree search that came back null.
      const CATBaseUnknown_var& spIDOMElementOnSubElement = Elements[i];
      KDN_CHECK_ASSERT(spIDOMElementOnSubElement != NULL_var);
    }
    CATIDOMElement_var spIDOMElementOnSubElement(Elements[i]);
    KDN_CHECK_ASSERT(spIDOMElementOnSubElement);
    KDNSchemaElementBase* pObject = pFactory();
    KDN_CHECK_ASSERT(pObject != NULL);
    hr = pObject->InitFromElement(spIDOMElementOnSubElement);
    if (FAILED(hr)) delete pObject;
    KDN_CHECK_HR(hr, "pObject->InitFromElement");

    if (pListObjects) pListObjects->Append(pObject);
    if (pNameTable) {
      KDNHashTableSchemaElementBasePtrValue* pValue = new KDNHashTableSchemaElementBasePtrValue(pObject->GetName(), pObject);
      hr = KDNHashTableUtil::Insert(pValue, pNameTable, 0, 1);
      if (FAILED(hr)) {
        // The table keeps the first element of that name. The refused value
        // is the builder's; the refused object belongs to the list when there
        // is one, else to nobody and is freed here.
        delete pValue;
        if (!pListObjects) delete pObject;
      }
      KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
    } else if (!pListObjects) {
      // Neither list nor table: the caller keeps nothing of the object.
      delete pObject;
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNSchemaXmlUtil::GetAllChildren(const CATIDOMElement_var& spIDOMElement,
                                         CATListPtrKDNSchemaElementBase* pListObjects,
                                         KDNSchemaElementFactory pFactory) {
  KDN_DEBUG_SCOPE("KDNSchemaXmlUtil::GetAllChildren");
  KDN_CHECK_ASSERT(pListObjects != NULL);
  pListObjects->RemoveAll();
  KDN_CHECK_ASSERT(pFactory != NULL);
  KDN_CHECK_VAR(spIDOMElement);

  CATIDOMNodeList_var ListOfXmlNodes;
  HRESULT hr = spIDOMElement->GetChildNodes(ListOfXmlNodes);
  KDN_CHECK_HR(hr, "spIDOMDocument->GetChildNodes");
  KDN_CHECK_VAR(ListOfXmlNodes);
  unsigned int uiLength = 0;
  hr = ListOfXmlNodes->GetLength(uiLength);
  KDN_CHECK_HR(hr, "ListOfXmlNodes->GetLength");
  for (unsigned int i = 0; i < uiLength; i++) {
    CATIDOMNode_var spIDOMSubElement;
    hr = ListOfXmlNodes->Item(i, spIDOMSubElement);
    KDN_CHECK_HR(hr, "ListOfXmlNodes->Item");
    KDN_CHECK_ASSERT(spIDOMSubElement != NULL_var);
    unsigned short usNodeType = 0;
    hr = spIDOMSubElement->GetNodeType(usNodeType);
    KDN_CHECK_HR(hr, "spIDOMSubElement->GetNodeType");
    if (usNodeType != CATIDOMNode::ELEMENT_NODE) continue;
    CATIDOMElement_var spIDOMChildElement(spIDOMSubElement);
    KDN_CHECK_VAR(spIDOMChildElement);
    KDNSchemaElementBase* pObject = pFactory();
    KDN_CHECK_ASSERT(pObject != NULL);
    hr = pObject->InitFromElement(spIDOMChildElement);
    if (FAILED(hr)) delete pObject;
    KDN_CHECK_HR(hr, "pObject->InitFromElement");
    pListObjects->Append(pObject);
  }
  KDN_RETURN_OK;
}
