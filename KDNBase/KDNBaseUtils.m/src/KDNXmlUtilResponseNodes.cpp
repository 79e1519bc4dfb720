// Request and response XML: the PDM objects and relations of a server response
// as new PDM nodes, and the relations linked to their end objects.

#include "KDNXmlUtil.h"

#include "CATIDOMNodeList.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

namespace {

// The object nodes of one read by PDM key; the values are deleted with the
// table.
struct KDNResponseKeyTable {
  CATHashTabKDNHashTableCatBaseUnknownValue m_Table{KDNHashTableCatBaseUnknownValue::Hash,
                                                    KDNHashTableCatBaseUnknownValue::Compare,
                                                    KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM)};
  KDNResponseKeyTable() = default;
  KDNResponseKeyTable(const KDNResponseKeyTable&) = delete;
  KDNResponseKeyTable& operator=(const KDNResponseKeyTable&) = delete;
  ~KDNResponseKeyTable() { KDNHashTableUtil::RemoveAll(&m_Table, 1); }
};

// Enters the object node under its PDM key, replacing a node of the same key.
HRESULT EnterResponseObject(const CATBaseUnknown_var& spNode, KDNResponseKeyTable& KeyTable) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::EnterResponseObject");
  KDNIPdmObjNode_var spIPdmObjNode(spNode);
  KDN_CHECK_VAR(spIPdmObjNode);
  KDNIPdmNode_var spIPdmNode(spNode);
  KDN_CHECK_VAR(spIPdmNode);
  const CATUnicodeString usKey = spIPdmNode->GetPdmKey();
  HRESULT hr = KDNHtUtil::SetValue(usKey, spNode, &KeyTable.m_Table, 1);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  KDN_RETURN_OK;
}

// The object node of the key, or a null handle when the table has none that
// is an object node (the lookup is traced).
KDNIPdmObjNode_var FindResponseObject(const KDNResponseKeyTable& KeyTable, const CATUnicodeString& usKey) {
  CATBaseUnknown_var spNode;
  const HRESULT hr = KDNHtUtil::GetValue(KeyTable.m_Table, usKey, &spNode, 1);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return NULL_var;
  }
  return KDNIPdmObjNode_var(spNode);
}

// The key of the relation's end ("Left" or "Right"), which must not be empty.
HRESULT GetResponseRelationEnd(const KDNIPdmNode_var& spIPdmNodeOnRelation, const char* pcEnd,
                               CATUnicodeString* pusKey) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetResponseRelationEnd");
  HRESULT hr = spIPdmNodeOnRelation->GetStringAttributeValue(pcEnd, pusKey);
  KDN_CHECK_HR(hr, "spIPdmNodeOnRelation->GetStringAttributeValue");
  KDN_CHECK_ASSERT(*pusKey != "");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNXmlUtil::GetXmlElementList(const CATUnicodeString& usKind, const CATIDOMElement_var& spIDOMElementOnRoot,
                                      unsigned char bInFunction, CATListValCATBaseUnknown_var* pElements,
                                      const CATUnicodeString& usFunctionTag) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetXmlElementList");
  KDN_CHECK_ASSERT(usKind != "");
  KDN_CHECK_VAR(spIDOMElementOnRoot);
  KDN_CHECK_ASSERT(pElements != NULL);
  pElements->RemoveAll();

  if (bInFunction) {
    CATListValCATBaseUnknown_var FunctionElements;
    HRESULT hr = GetElements(spIDOMElementOnRoot, usFunctionTag, "", "", &FunctionElements);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
    KDN_CHECK_ASSERT(FunctionElements.Size() == 1);
    CATIDOMElement_var spIDOMElementOnFunction(FunctionElements[1]);
    KDN_CHECK_VAR(spIDOMElementOnFunction);
    hr = GetElements(spIDOMElementOnFunction, usKind, "", "", pElements);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
    KDN_RETURN_OK;
  }

  CATIDOMNodeList_var spIDOMNodeListOnElements;
  HRESULT hr = spIDOMElementOnRoot->GetElementsByTagName(usKind, spIDOMNodeListOnElements);
  KDN_CHECK_HR(hr, "spIDOMElementOnRoot->GetElementsByTagName");
  KDN_CHECK_VAR(spIDOMNodeListOnElements);
  unsigned int uiCount = 0;
  hr = spIDOMNodeListOnElements->GetLength(uiCount);
  KDN_CHECK_HR(hr, "spIDOMNodeListOnElements->GetLength");
  for (unsigned int i = 0; i < uiCount; i++) {
    CATIDOMNode_var spIDOMNodeOnElement;
    hr = spIDOMNodeListOnElements->Item(i, spIDOMNodeOnElement);
    KDN_CHECK_HR(hr, "spIDOMNodeListOnElements->Item");
    CATIDOMElement_var spIDOMElement(spIDOMNodeOnElement);
    KDN_CHECK_VAR(spIDOMElement);
    pElements->Append(spIDOMElement);
  }
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::ReadPdmNodesOfType(const CATUnicodeString& usKind, const CATIDOMElement_var& spIDOMElementOnRoot,
                                       unsigned char bInFunction, CATListValCATBaseUnknown_var* pPdmNodes,
                                       const CATUnicodeString& usFunctionTag) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::ReadPdmNodesOfType");
  KDN_CHECK_ASSERT(usKind == "o" || usKind == "r");
  KDN_CHECK_ASSERT(pPdmNodes != NULL);
  pPdmNodes->RemoveAll();
  const bool bObjects = usKind == "o";

  CATListValCATBaseUnknown_var Elements;
  HRESULT hr = GetXmlElementList(usKind, spIDOMElementOnRoot, bInFunction, &Elements, usFunctionTag);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetXmlElementList");

  // The key attribute and the container are needed also for an answer
  // without elements: a session that lacks them reads no answer.
  CATUnicodeString usKeyAttr;
  hr = KDNSchemaUtil::GetKeyAttr(&usKeyAttr);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetKeyAttr");
  KDN_CHECK_ASSERT(usKeyAttr != "");
  KDNIPdmNodeCont_var spIPdmNodeCont;
  hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);

  static const CATUnicodeString usAttributeTag("a"), usNameAttr("name");
  for (int i = 1; i <= Elements.Size(); i++) {
    CATIDOMElement_var spIDOMElement(Elements[i]);
    KDN_CHECK_VAR(spIDOMElement);
    CATListValCATBaseUnknown_var ListOfXmlKeyNodes;
    hr = GetElements(spIDOMElement, usAttributeTag, usNameAttr, usKeyAttr, &ListOfXmlKeyNodes);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
    if (ListOfXmlKeyNodes.Size() != 1) {
      KDN_TRACE("ListOfXmlKeyNodes.Size() is ", ListOfXmlKeyNodes.Size(), " != 1 -> continue!");
      continue;
    }
    CATUnicodeString usKey;
    hr = GetCharData(CATIDOMElement_var(ListOfXmlKeyNodes[1]), &usKey, 1);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetCharData");
    KDN_CHECK_ASSERT(usKey != "");

    // A new node of the kind, not entered in the container's key table; it
    // reads the element, takes its PDM key from it and is bound to the
    // schema definition of its class.
    CATBaseUnknown_var spNode;
    hr = bObjects ? spIPdmNodeCont->CreatePdmObjNode(usKey, &spNode, FALSE)
                  : spIPdmNodeCont->CreatePdmRelNode(usKey, &spNode, FALSE);
    KDN_CHECK_HR(hr, bObjects ? "spIPdmNodeCont->CreatePdmObjNode" : "spIPdmNodeCont->CreatePdmRelNode");
    KDN_CHECK_VAR(spNode);
    hr = KDNSchemaUtil::BindNewPdmNodeToElement(spNode, spIDOMElement);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::BindNewPdmNodeToElement");
    pPdmNodes->Append(spNode);
  }
  KDN_RETURN_OK;
}

HRESULT KDNXmlUtil::GetNodesFromPdmResponse(const CATListValCATBaseUnknown_var& KnownNodes,
                                            const CATIDOMDocument_var& spIDOMDocument,
                                            CATListValCATBaseUnknown_var* pPdmObjNodes,
                                            CATListValCATBaseUnknown_var* pPdmRelNodes) {
  KDN_DEBUG_SCOPE("KDNXmlUtil::GetNodesFromPdmResponse");
  KDN_CHECK_VAR(spIDOMDocument);
  KDN_CHECK_ASSERT(pPdmObjNodes != NULL);
  KDN_CHECK_ASSERT(pPdmRelNodes != NULL);
  pPdmObjNodes->RemoveAll();
  pPdmRelNodes->RemoveAll();

  CATIDOMElement_var spIDOMElementOnRoot;
  HRESULT hr = spIDOMDocument->GetDocumentElement(spIDOMElementOnRoot);
  KDN_CHECK_HR(hr, "spIDOMDocument->GetDocumentElement");
  KDN_CHECK_VAR(spIDOMElementOnRoot);

  CATListValCATBaseUnknown_var NewObjects, NewRelations;
  hr = ReadPdmNodesOfType("o", spIDOMElementOnRoot, 1, &NewObjects, "function");
  KDN_CHECK_HR(hr, "KDNXmlUtil::ReadPdmNodesOfType o");
  hr = ReadPdmNodesOfType("r", spIDOMElementOnRoot, 0, &NewRelations, "function");
  KDN_CHECK_HR(hr, "KDNXmlUtil::ReadPdmNodesOfType r");

  // The known nodes first, so that an object of the response replaces a known
  // node of the same key, and a later object an earlier one.
  KDNResponseKeyTable KeyTable;
  for (int i = 1; i <= KnownNodes.Size(); i++) {
    hr = EnterResponseObject(KnownNodes[i], KeyTable);
    KDN_CHECK_HR(hr, "EnterResponseObject known node");
  }
  for (int i = 1; i <= NewObjects.Size(); i++) {
    hr = EnterResponseObject(NewObjects[i], KeyTable);
    KDN_CHECK_HR(hr, "EnterResponseObject new node");
  }
  int iPosition = 0;
  while (KDNHashTableCatBaseUnknownValue* pEntry = KeyTable.m_Table.Next(iPosition))
    pPdmObjNodes->Append(pEntry->GetValue());

  // Relations are resolved among the known and the new objects only. Their
  // left end must be one of them; a relation whose right end is not is
  // dropped, keeping the left object already set on it.
  for (int i = 1; i <= NewRelations.Size(); i++) {
    const CATBaseUnknown_var& spRelation = NewRelations[i];
    KDNIPdmNode_var spIPdmNodeOnRelation(spRelation);
    KDN_CHECK_VAR(spIPdmNodeOnRelation);
    KDNIPdmRelNode_var spIPdmRelNode(spRelation);
    KDN_CHECK_VAR(spIPdmRelNode);
    CATUnicodeString usLeftKey, usRightKey;
    hr = GetResponseRelationEnd(spIPdmNodeOnRelation, "Left", &usLeftKey);
    KDN_CHECK_HR(hr, "GetResponseRelationEnd Left");
    hr = GetResponseRelationEnd(spIPdmNodeOnRelation, "Right", &usRightKey);
    KDN_CHECK_HR(hr, "GetResponseRelationEnd Right");

    CATBaseUnknown_var spLeftNode;
    hr = KDNHtUtil::GetValue(KeyTable.m_Table, usLeftKey, &spLeftNode, 1);
    KDN_CHECK_HR(hr, "KDNHtUtil::GetValue Left");
    KDN_CHECK_VAR(spLeftNode);
    KDNIPdmObjNode_var spIPdmObjNodeOnLeft(spLeftNode);
    KDN_CHECK_VAR(spIPdmObjNodeOnLeft);
    hr = spIPdmRelNode->SetLeftObject(spIPdmObjNodeOnLeft);
    KDN_CHECK_HR(hr, "spIPdmRelNode->SetLeftObject");

    const KDNIPdmObjNode_var spIPdmObjNodeOnRight = FindResponseObject(KeyTable, usRightKey);
    if (!spIPdmObjNodeOnRight) {
      KDNTraceUtil::PrintPdmNodeInfo(spIPdmNodeOnRelation,
                                     "KDNXmlUtil::GetNodesFromPdmResponse -> Right Obbject of does not exist:");
      continue;
    }
    hr = spIPdmRelNode->SetRightObject(spIPdmObjNodeOnRight);
    KDN_CHECK_HR(hr, "spIPdmRelNode->SetRightObject");
    pPdmRelNodes->Append(spRelation);
  }
  KDN_RETURN_OK;
}
