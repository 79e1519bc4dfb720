// The session's PDM node container: the late type and its factory, node
// creation and registration, the default root node and the look-ups.

#include "KDNPdmNodeCont.h"

#include <new>
#include <unordered_set>

#include "KDNDebugUtil.h"
#include "KDNEPdmNodeContOnPdmNodeCont.h"
#include "KDNNodeAttr.h"
#include "KDNEPdmNodeOnPdmNode.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNNodeTableEntry.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

// Builds PDM nodes, files them by key in the node table m_NodeHt and answers questions about the
// filed nodes. Creation runs through one path: CreatePdmNode instantiates a late type, gives the
// node its key and container, and files it only when asked, so nodes can also be prepared outside
// the table. Look-ups by key go through GetNodeByKey, while those by class, attribute, root status
// or configuration walk the whole table. Nodes of retired generations stay in the table; the root
// and part-number look-ups leave them out, the general ones return them.
CATImplementClass(KDNPdmNodeCont, Implementation, CATBaseUnknown, CATNull);
// A code extension has one instance serving all objects of the late type, so this class must stay
// without data members.
CATImplementClass(KDNECreateInstanceOnPdmNodeCont, CodeExtension, CATBaseUnknown, KDNPdmNodeCont);
CATImplementBOA(CATICreateInstance, KDNECreateInstanceOnPdmNodeCont);
// A data extension has one instance per extended object, which lets each container carry its own
// node table, retired keys and default-root flag.
CATImplementClass(KDNEPdmNodeContOnPdmNodeCont, DataExtension, CATBaseUnknown, KDNPdmNodeCont);
CATImplementBOA(KDNIPdmNodeCont, KDNEPdmNodeContOnPdmNodeCont);

// ---- the late type and its factory ----

KDNPdmNodeCont::KDNPdmNodeCont() {
  KDN_DEBUG_SCOPE("KDNPdmNodeCont::KDNPdmNodeCont");
  KDN_TRACE("constructor");
}

KDNPdmNodeCont::~KDNPdmNodeCont() {
  KDN_DEBUG_SCOPE("KDNPdmNodeCont::~KDNPdmNodeCont");
  KDN_TRACE("destructor");
}

KDNECreateInstanceOnPdmNodeCont::KDNECreateInstanceOnPdmNodeCont() {}

KDNECreateInstanceOnPdmNodeCont::~KDNECreateInstanceOnPdmNodeCont() {}

HRESULT KDNECreateInstanceOnPdmNodeCont::CreateInstance(void** oppv) {
  // Tested before the allocation, so a null argument cannot leave an object behind without an
  // owner.
  if (!oppv) return E_POINTER;
  // The non-throwing new makes the null test below meaningful. The object starts with one
  // reference, which passes to the caller; hence no AddRef and no Release here.
  KDNPdmNodeCont* pCont = new (std::nothrow) KDNPdmNodeCont();
  if (!pCont) return E_OUTOFMEMORY;
  *oppv = static_cast<CATBaseUnknown*>(pCont);
  return S_OK;
}

// ---- the extension ----

KDNEPdmNodeContOnPdmNodeCont::KDNEPdmNodeContOnPdmNodeCont() : m_bDefaultRootNodeExists(FALSE) {
  // Each container hands over the same function, so creating a further one does not change which
  // hook is installed.
  KDNNodeAttr::SetBeforeWriteHook(&KDNEPdmNodeContOnPdmNodeCont::NoteWriteIntoFiledElement);
}

KDNEPdmNodeContOnPdmNodeCont::~KDNEPdmNodeContOnPdmNodeCont() {
  // Must run in the destructor's body: C++ runs the base's destructor afterwards, and that is
  // where the nodes are released.
  ForgetAllServerDigests();
  // The base's destructor unlinks and releases the nodes.
  m_RepNodeContainers.RemoveAll();
}

// ---- node creation ----

HRESULT KDNEPdmNodeContOnPdmNodeCont::CreatePdmNode(const char* pLateType, const CATUnicodeString& usKey,
                                                    CATBaseUnknown_var* pspBaseUnknownOnNewNode,
                                                    CATBoolean bRegisterNode,
                                                    KDNINodeAttributes_var* pspINodeAttributes,
                                                    KDNIPdmNode_var* pspIPdmNode) {
  // Common path of the node creators. The order matters: instantiate, set the key, set the
  // container, hand out the results and only then file the node, so that whatever is found in the
  // table already has its key and container. With bRegisterNode FALSE the table and the retired
  // marks stay as they are, and the caller's reference is what keeps the node alive.
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::CreatePdmNode");
  KDN_CHECK_ASSERT(pspBaseUnknownOnNewNode != NULL);
  CATBaseUnknown* pNewNode = nullptr;
  HRESULT hr = ::CATInstantiateComponent(pLateType, IID_CATBaseUnknown, reinterpret_cast<void**>(&pNewNode));
  KDN_CHECK_HR(hr, "::CATInstantiateComponent");
  KDN_CHECK_ASSERT(pNewNode != NULL);
  CATBaseUnknown_var spNewNode(pNewNode);
  // The handler above took a reference of its own; this gives back the one that came with the
  // instantiation. Without it the node would never be freed.
  pNewNode->Release();

  KDNINodeAttributes_var spINodeAttributes(spNewNode);
  KDN_CHECK_VAR(spINodeAttributes);
  hr = spINodeAttributes->SetKey(usKey);
  KDN_CHECK_HR(hr, "spINodeAttributes->SetKey");

  KDNIPdmNodeCont_var spIPdmNodeContOnThis(static_cast<KDNIPdmNodeCont*>(this));
  KDN_CHECK_VAR(spIPdmNodeContOnThis);
  KDNIPdmNode_var spIPdmNode(spNewNode);
  KDN_CHECK_VAR(spIPdmNode);
  // Done for unregistered nodes too, so a node knows its container before it is filed there.
  hr = spIPdmNode->SetPdmNodeContainer(spIPdmNodeContOnThis);
  KDN_CHECK_HR(hr, "spIPdmNode->SetPdmNodeContainer");

  *pspBaseUnknownOnNewNode = spNewNode;
  // The two interface results are optional. They spare a caller such as CreatePdmNodeFromElement
  // from querying the node again.
  if (pspINodeAttributes) *pspINodeAttributes = spINodeAttributes;
  if (pspIPdmNode) *pspIPdmNode = spIPdmNode;

  if (bRegisterNode) {
    KDNHashTableCatBaseUnknownValue* pValue = new KDNNodeTableEntry(usKey, spIPdmNode);
    hr = KDNHashTableUtil::Insert(pValue, &m_NodeHt, 1, 0);
    // The table keeps the entry only when the insertion succeeds; after a failure it still belongs
    // to this method and is freed before the error is returned.
    if (FAILED(hr)) delete pValue;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
    // A key may have been marked as a retired generation's earlier. Filing a node under it makes
    // it current again; with the mark left on, GetPdmRootNodes and GetPdmPartByPartNumber would
    // pass over the new node.
    MarkRetired(usKey, false);
  }
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::CreatePdmObjNode(const CATUnicodeString& usKey,
                                                       CATBaseUnknown_var* pspBaseUnknownOnNewNode,
                                                       CATBoolean bRegisterNode) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::CreatePdmObjNode");
  HRESULT hr = CreatePdmNode("KDNPdmObjNode", usKey, pspBaseUnknownOnNewNode, bRegisterNode);
  KDN_CHECK_HR(hr, "CreatePdmNode");
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::CreatePdmRelNode(const CATUnicodeString& usKey,
                                                       CATBaseUnknown_var* pspBaseUnknownOnNewNode,
                                                       CATBoolean bRegisterNode) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::CreatePdmRelNode");
  HRESULT hr = CreatePdmNode("KDNPdmRelNode", usKey, pspBaseUnknownOnNewNode, bRegisterNode);
  KDN_CHECK_HR(hr, "CreatePdmNode");
  KDN_RETURN_OK;
}

// Makes a node and binds it to its XML element and schema without filing it, so the container's
// table is unchanged whether this succeeds or fails. Registering the node is left to the caller.
HRESULT KDNEPdmNodeContOnPdmNodeCont::CreatePdmNodeFromElement(const CATUnicodeString& usKey, CATBoolean bObject,
                                                               const CATIDOMElement_var& spIDOMElement,
                                                               CATBaseUnknown_var* pspBaseUnknownOnNewNode) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::CreatePdmNodeFromElement");
  KDN_CHECK_ASSERT(pspBaseUnknownOnNewNode != NULL);
  KDN_CHECK_VAR(spIDOMElement);
  CATBaseUnknown_var spNewNode;
  KDNINodeAttributes_var spINodeAttributes;
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = CreatePdmNode(bObject ? "KDNPdmObjNode" : "KDNPdmRelNode", usKey, &spNewNode, FALSE,
                             &spINodeAttributes, &spIPdmNode);
  KDN_CHECK_HR(hr, bObject ? "CreatePdmObjNode" : "CreatePdmRelNode");
  // The result is assigned only after the binding has succeeded. When it fails, the local handlers
  // drop the half-made node and the caller's variable keeps its old value.
  hr = KDNSchemaUtil::BindNewPdmNodeToElement(spNewNode, spIDOMElement, spINodeAttributes, spIPdmNode);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::BindNewPdmNodeToElement");
  *pspBaseUnknownOnNewNode = spNewNode;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::CreateDefaultRootNode() {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::CreateDefaultRootNode");
  CATBaseUnknown_var spRoot;
  HRESULT hr = CreatePdmObjNode(KDNPdmNodeDefaultRootKey, &spRoot, TRUE);
  KDN_CHECK_HR(hr, "CreatePdmObjNode");
  // Set only once the root is in the table, so a failed creation does not leave the flag claiming
  // a root that was not filed.
  m_bDefaultRootNodeExists = TRUE;
  KDN_RETURN_OK;
}

// ---- look-ups ----

HRESULT KDNEPdmNodeContOnPdmNodeCont::GetPdmNodeByKey(const CATUnicodeString& usKey, KDNIPdmNode_var* pspIPdmNode,
                                                      CATBoolean* pbNodeFound) {
  // A missing key is no error: the method returns success with a null node and *pbNodeFound false,
  // so callers must test the flag. pbNodeFound is read here and must not be null. A filed object
  // that lacks the node interface does count as an error.
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::GetPdmNodeByKey");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  *pspIPdmNode = NULL_var;
  CATBaseUnknown_var spNode;
  HRESULT hr = GetNodeByKey(usKey, &spNode, pbNodeFound);
  KDN_CHECK_HR(hr, "GetNodeByKey");
  if (*pbNodeFound) {
    *pspIPdmNode = spNode;
    KDN_CHECK_VAR(*pspIPdmNode);
  }
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::GetPdmNodes(const CATListValCATUnicodeString& ClassNames,
                                                  const CATListValCATUnicodeString& PdmAttributeNames,
                                                  const CATListValCATUnicodeString& PdmAttributeValues,
                                                  CATListValCATBaseUnknown_var* pPdmNodes) {
  // Scans the table for nodes whose class name is in ClassNames and whose attributes all have the
  // wanted values, names and values being paired by position. With names {A, B} and values {1, 2},
  // a node with A=1 and B=3 is dropped at the second pair. Retired generations are not filtered
  // out.
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::GetPdmNodes");
  KDN_CHECK_ASSERT(pPdmNodes != NULL);
  KDN_CHECK_ASSERT(PdmAttributeNames.Size() == PdmAttributeValues.Size());
  pPdmNodes->RemoveAll();
  int iPosition = 0;
  while (KDNHashTableCatBaseUnknownValue* pValue = m_NodeHt.Next(iPosition)) {
    KDNIPdmNode_var spIPdmNode(pValue->GetValue());
    KDN_CHECK_VAR(spIPdmNode);
    CATUnicodeString usClassName;
    HRESULT hr = spIPdmNode->GetClassName(&usClassName);
    KDN_CHECK_HR(hr, "spIPdmNode->GetClassName");
    // Locate counts from 1 and gives 0 for "not in the list". The class's own name is compared,
    // with no look at parent classes, and an empty ClassNames therefore matches no node.
    if (ClassNames.Locate(usClassName) == 0) continue;
    if (PdmAttributeNames.Size() == 0) {
      pPdmNodes->Append(spIPdmNode);
      continue;
    }
    KDNINodeAttributes_var spINodeAttributes(spIPdmNode);
    KDN_CHECK_VAR(spINodeAttributes);
    bool bAllEqual = true;
    for (int i = 1; i <= PdmAttributeNames.Size() && bAllEqual; i++) {
      CATUnicodeString usValue;
      hr = spINodeAttributes->GetStringAttributeValue(PdmAttributeNames[i], &usValue, FALSE, TRUE);
      if (FAILED(hr)) {
        // A node whose attribute cannot be read merely does not match. The error is cleared so
        // that it does not linger as the last error of a search that goes on.
        KDNErrorUtil::ForgetError(hr);
        bAllEqual = false;
      } else if (usValue != PdmAttributeValues[i]) {
        bAllEqual = false;
      }
    }
    if (bAllEqual) pPdmNodes->Append(spIPdmNode);
  }
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::GetPdmNodes(const CATUnicodeString& usClassName,
                                                  const CATUnicodeString& usAttrName,
                                                  const CATUnicodeString& usAttrValue,
                                                  CATListValCATBaseUnknown_var* pPdmNodes) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::GetPdmNodes");
  KDN_CHECK_ASSERT(pPdmNodes != NULL);
  CATListValCATUnicodeString ClassNames, AttrNames, AttrValues;
  ClassNames.Append(usClassName);
  // An empty attribute name means a search by class alone; usAttrValue is then ignored.
  if (usAttrName.GetLengthInChar() > 0) {
    AttrNames.Append(usAttrName);
    AttrValues.Append(usAttrValue);
  }
  HRESULT hr = GetPdmNodes(ClassNames, AttrNames, AttrValues, pPdmNodes);
  KDN_CHECK_HR(hr, "GetPdmNodes");
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::GetPdmNode(const CATUnicodeString& usClassName,
                                                 const CATUnicodeString& usAttrName,
                                                 const CATUnicodeString& usAttrValue, KDNIPdmNode_var* pspIPdmNode) {
  // Picks one node out of possibly several matches. No match is a failure that leaves *pspIPdmNode
  // untouched, a single match is taken as it is, and among several the filter for the newest
  // action index decides. If five match and the filter leaves two, the first of those two is
  // returned, with success.
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::GetPdmNode");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  CATListValCATBaseUnknown_var PdmNodes;
  HRESULT hr = GetPdmNodes(usClassName, usAttrName, usAttrValue, &PdmNodes);
  KDN_CHECK_HR(hr, "GetPdmNodes");
  if (PdmNodes.Size() == 0) KDN_RETURN_FAIL;
  CATBaseUnknown_var spChosen = PdmNodes[1];
  if (PdmNodes.Size() > 1) {
    const int iFound = PdmNodes.Size();
    // The filter works on the list in place, so a copy is kept to fall back on when it fails or
    // leaves nothing.
    CATListValCATBaseUnknown_var Unfiltered = PdmNodes;
    hr = FilterPdmNodes(&PdmNodes);
    if (SUCCEEDED(hr) && PdmNodes.Size() > 0) {
      spChosen = PdmNodes[1];
      if (PdmNodes.Size() > 1 && KDNDebugUtil::IsTraceOn())
        KDNDebugUtil::WriteLine("WARNING: KDNEPdmNodeContOnPdmNodeCont::GetPdmNode -> GetPdmNodes returned ",
                                iFound, " nodes (after filtering)");
    } else {
      // The filter's error stays the last error.
      spChosen = Unfiltered[1];
    }
  }
  KDNIPdmNode_var spIPdmNode(spChosen);
  KDN_CHECK_VAR(spIPdmNode);
  *pspIPdmNode = spIPdmNode;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::GetPdmPartByPartNumber(const CATUnicodeString& usPartNumber,
                                                             KDNIPdmNode_var* pspIPdmNodeOnPart,
                                                             const CATUnicodeString& usClassName) {
  // Insists on exactly one current part, unlike GetPdmNode, which settles for the first of
  // several. An empty usClassName widens the search to all part classes the schema utility names.
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::GetPdmPartByPartNumber");
  KDN_CHECK_ASSERT(usPartNumber.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pspIPdmNodeOnPart != NULL);
  CATListValCATUnicodeString ClassNames;
  HRESULT hr = S_OK;
  if (usClassName.GetLengthInChar() > 0) {
    ClassNames.Append(usClassName);
  } else {
    hr = KDNSchemaUtil::GetPartClassNames(&ClassNames, NULL, NULL);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetPartClassNames");
  }
  CATUnicodeString usPartNumberAttr;
  // The attribute that holds the part number is a session setting, not a fixed name, so it is
  // looked up on each call.
  hr = KDNPdmSessionUtil::GetPdmSessionStringAttrValue(PDMSESSION_STRINGATTR_PARTNUMBER, &usPartNumberAttr, 1);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmSessionStringAttrValue");
  CATListValCATUnicodeString AttrNames, AttrValues;
  AttrNames.Append(usPartNumberAttr);
  AttrValues.Append(usPartNumber);
  CATListValCATBaseUnknown_var PdmNodes;
  hr = GetPdmNodes(ClassNames, AttrNames, AttrValues, &PdmNodes);
  KDN_CHECK_HR(hr, "GetPdmNodes");
  // Retired generations keep their part numbers; the newest one answers.
  if (!m_RetiredKeys.empty()) {
    // Runs backwards because a removal moves the later entries down. With retired nodes at
    // positions 2 and 3, going forwards would remove 2 and then step past the old 3, now at 2.
    for (int i = PdmNodes.Size(); i >= 1; i--) {
      KDNIPdmNode_var spIPdmNodeFound(PdmNodes[i]);
      if (!!spIPdmNodeFound && IsRetiredGeneration(spIPdmNodeFound->GetPdmKey())) PdmNodes.RemovePosition(i);
    }
  }
  // Neither zero nor several matches yields a part: the call fails and *pspIPdmNodeOnPart is not
  // written. The trace output shows which case it was.
  if (PdmNodes.Size() != 1) {
    if (KDNDebugUtil::IsTraceOn()) {
      KDNDebugUtil::WriteLine("KDNEPdmNodeContOnPdmNodeCont::GetPdmPartByPartNumber -> ", "(usPartNumber:'",
                              usPartNumber, "' / usClassName:'", usClassName, "') -> ", "PdmNodes.Size() == ",
                              PdmNodes.Size(), " != 1 !");
      if (PdmNodes.Size() > 1)
        KDNTraceUtil::PrintNodeStrings(PdmNodes, "PdmNodes:", 1, 1, 1, 0, CATListValCATUnicodeString());
    }
    KDN_RETURN_FAIL;
  }
  KDNIPdmNode_var spIPdmNode(PdmNodes[1]);
  KDN_CHECK_VAR(spIPdmNode);
  *pspIPdmNodeOnPart = spIPdmNode;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::GetPdmRootNodes(CATListValCATBaseUnknown_var* pListOfNodes) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::GetPdmRootNodes");
  KDN_CHECK_ASSERT(pListOfNodes != NULL);
  pListOfNodes->RemoveAll();
  int iPosition = 0;
  while (KDNHashTableCatBaseUnknownValue* pValue = m_NodeHt.Next(iPosition)) {
    KDNIPdmObjNode_var spIPdmObjNode(pValue->GetValue());
    // Relation nodes share the table with object nodes; they lack this interface and are passed
    // over.
    if (!spIPdmObjNode) continue;
    if (IsRetiredGeneration(pValue->GetKey())) continue;
    CATBoolean bIsRoot = FALSE;
    HRESULT hr = spIPdmObjNode->IsPdmRootNode(&bIsRoot);
    KDN_CHECK_HR(hr, "spIPdmObjNode->IsPdmRootNode");
    if (bIsRoot) pListOfNodes->Append(spIPdmObjNode);
  }
  KDN_RETURN_OK;
}

// Applies the root test of GetPdmRootNodes to a given list instead of the whole table, keeping the
// list's order. If A is a filed root and another node is now filed under B's key, the input {A, A,
// B} gives {A}.
HRESULT KDNEPdmNodeContOnPdmNodeCont::GetPdmRootNodesAmong(const CATListValCATBaseUnknown_var& Nodes,
                                                           CATListValCATBaseUnknown_var* pListOfNodes) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::GetPdmRootNodesAmong");
  KDN_CHECK_ASSERT(pListOfNodes != NULL);
  pListOfNodes->RemoveAll();
  std::unordered_set<const void*> Taken;
  for (int i = 1; i <= Nodes.Size(); i++) {
    KDNIPdmObjNode_var spIPdmObjNode(Nodes[i]);
    if (!spIPdmObjNode) continue;
    // Listed as GetPdmRootNodes lists it: filed under its own key, which is
    // no retired generation's.
    KDNINodeAttributes_var spINodeAttributes(spIPdmObjNode);
    KDN_CHECK_VAR(spINodeAttributes);
    CATUnicodeString usKey;
    HRESULT hr = spINodeAttributes->GetKey(&usKey);
    KDN_CHECK_HR(hr, "spINodeAttributes->GetKey");
    CATBaseUnknown_var spFiled;
    CATBoolean bFound = FALSE;
    hr = GetNodeByKey(usKey, &spFiled, &bFound);
    KDN_CHECK_HR(hr, "GetNodeByKey");
    // The comparison with the filed node rejects nodes that were never registered and nodes whose
    // key now belongs to a different node.
    if (!bFound || spFiled != spIPdmObjNode || IsRetiredGeneration(usKey)) continue;
    CATBoolean bIsRoot = FALSE;
    hr = spIPdmObjNode->IsPdmRootNode(&bIsRoot);
    KDN_CHECK_HR(hr, "spIPdmObjNode->IsPdmRootNode");
    // GetImpl identifies the object behind the interface pointer, so a node listed twice is taken
    // once.
    if (bIsRoot && Taken.insert(spIPdmObjNode->GetImpl()).second) pListOfNodes->Append(spIPdmObjNode);
  }
  KDN_RETURN_OK;
}

// Unfiltered: object nodes, relation nodes and retired generations are all returned, and a
// registered default root as well.
HRESULT KDNEPdmNodeContOnPdmNodeCont::GetAllPdmNodes(CATListValCATBaseUnknown_var* pListOfNodes) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::GetAllPdmNodes");
  KDN_CHECK_ASSERT(pListOfNodes != NULL);
  pListOfNodes->RemoveAll();
  int iPosition = 0;
  while (KDNHashTableCatBaseUnknownValue* pValue = m_NodeHt.Next(iPosition)) pListOfNodes->Append(pValue->GetValue());
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::GetAllRelationNodes(CATListValCATBaseUnknown_var* pListOfNodes) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::GetAllRelationNodes");
  KDN_CHECK_ASSERT(pListOfNodes != NULL);
  pListOfNodes->RemoveAll();
  int iPosition = 0;
  while (KDNHashTableCatBaseUnknownValue* pValue = m_NodeHt.Next(iPosition)) {
    KDNIPdmRelNode_var spIPdmRelNode(pValue->GetValue());
    // Retired generations are kept here; callers wanting only current relations must filter them
    // themselves.
    if (!!spIPdmRelNode) pListOfNodes->Append(spIPdmRelNode);
  }
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::FilterPdmNodes(CATListValCATBaseUnknown_var* pPdmNodes) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::FilterPdmNodes");
  KDN_CHECK_ASSERT(pPdmNodes != NULL);
  HRESULT hr = KDNPdmGraphUtil::FilterForNewestActionIndex(pPdmNodes);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::FilterForNewestActionIndex");
  KDN_RETURN_OK;
}

// Collects the filed nodes that share the given node's configuration id, retired ones included.
// With ids C1, C1 and C2 in the table, a node of C1 yields the first two. The given node is in the
// result only if it is filed itself, except in the fallback below.
HRESULT KDNEPdmNodeContOnPdmNodeCont::GetAllGenerationsOfPdmNode(KDNIPdmNode_var spIPdmNode,
                                                                 CATListValCATBaseUnknown_var* pPdmNodes) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::GetAllGenerationsOfPdmNode");
  KDN_CHECK_ASSERT(pPdmNodes != NULL);
  pPdmNodes->RemoveAll();
  CATUnicodeString usConfigId;
  HRESULT hr = KDNInfoUtil::GetKdnConfigId(spIPdmNode, &usConfigId);
  // Without a configuration id there is nothing to compare, so the node counts as its own single
  // generation and the call succeeds. This also keeps an empty id from matching all other nodes
  // that have none.
  if (FAILED(hr) || usConfigId.GetLengthInChar() == 0) {
    KDNErrorUtil::ForgetError(hr);
    pPdmNodes->Append(spIPdmNode);
    KDN_RETURN_OK;
  }
  int iPosition = 0;
  while (KDNHashTableCatBaseUnknownValue* pValue = m_NodeHt.Next(iPosition)) {
    KDNIPdmNode_var spIPdmNodeOfEntry(pValue->GetValue());
    KDN_CHECK_VAR(spIPdmNodeOfEntry);
    CATUnicodeString usEntryConfigId;
    hr = KDNInfoUtil::GetKdnConfigId(spIPdmNodeOfEntry, &usEntryConfigId);
    // One entry whose id cannot be read must not end the scan; its error is cleared and the entry
    // skipped.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    if (usEntryConfigId == usConfigId) pPdmNodes->Append(spIPdmNodeOfEntry);
  }
  KDN_RETURN_OK;
}
