// Collectors over the expanded rep tree of a part: its sub-structure over
// the structure relations, the distinct PDM nodes of it, the CATIA file rep
// nodes of a part or a whole tree, the file-structure keys reachable in the
// PDM graph, and the expansion of a part along its filtered-models PDM tree.
// Walks over the tree use explicit stacks: the depth of a window's tree has
// no limit of its own.

#include <unordered_set>
#include <utility>
#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableOwner.h"
#include "KDNHashTableUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNMessageUtil.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPdmTree.h"
#include "KDNPdmTreeRel.h"
#include "KDNRepTreeUtil.h"
#include "KDNRepTreeUtilRelNames.h"
#include "KDNRepTreeUtilUniquePdmNodes.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

namespace {

// An output list of the sub-structure collector with the tree nodes it
// holds beside it: a rep node is appended when its key is new, so that a
// part with many children is collected in one pass, the list's order kept.
// A tree node's key is its PDM key and a running number of the process,
// given once when the node is made: two nodes never share a key, so the
// node itself stands for its key and the key need not be read. What the
// caller's list held before is read once, when the first node is offered.
class SubStructureOutput {
 public:
  // Accepts a null list, since the pointer is first followed in Add. With a null list Add must not
  // be called.
  explicit SubStructureOutput(CATListValCATBaseUnknown_var* pList) : m_pList(pList) {}

  // A node already listed is success as well: the list stays as it is and the caller is not told
  // the difference.
  HRESULT Add(const KDNIRepNode_var& spIRepNode) {
    KDN_DEBUG_SCOPE("KDNRepTreeUtil::SetAdd");
    if (!m_bListRead) {
      m_Nodes.reserve(static_cast<size_t>(m_pList->Size()) + 16);
      for (int i = 1; i <= m_pList->Size(); i++) {
        const CATBaseUnknown* pNode = nullptr;
        const HRESULT hr = NodeOf(KDNIRepNode_var((*m_pList)[i]), &pNode);
        if (FAILED(hr)) return hr;
        m_Nodes.insert(pNode);
      }
      // Set only when the whole list was read. After a failure halfway the next Add reads the list
      // again from the start, and nodes already in the set are simply found there.
      m_bListRead = true;
    }
    const CATBaseUnknown* pNode = nullptr;
    const HRESULT hr = NodeOf(spIRepNode, &pNode);
    if (FAILED(hr)) return hr;
    if (m_Nodes.insert(pNode).second) m_pList->Append(spIRepNode);
    KDN_RETURN_OK;
  }

 private:
  // Reduces a handle to its implementation object, so that handles on different interfaces of one
  // node give the same pointer. A null handle is an error here and never gets into the set.
  static HRESULT NodeOf(const KDNIRepNode_var& spIRepNode, const CATBaseUnknown** ppNode) {
    KDN_DEBUG_SCOPE("KDNRepTreeUtil::CheckIfExistsInObjList");
    KDN_CHECK_VAR(spIRepNode);
    *ppNode = spIRepNode->GetImpl();
    KDN_RETURN_OK;
  }

  CATListValCATBaseUnknown_var* m_pList;
  // Plain pointers that hold no reference: the handles in the list keep the nodes alive. The list
  // must therefore not be emptied while this object is in use, or the set would also go on
  // refusing nodes the list no longer holds.
  std::unordered_set<const CATBaseUnknown*> m_Nodes;
  bool m_bListRead = false;
};

}  // namespace

namespace {

// Every non-empty CATIA instance name of the relations that the table does
// not hold yet, in list order.
HRESULT AddMissingInstanceNames(const CATListValCATBaseUnknown_var& RelRepNodes,
                                CATHashTabKDNHashTableCatBaseUnknownValue* pInstanceNamesHt) {
  for (int i = 1; i <= RelRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNode(RelRepNodes[i]);
    CATListValCATUnicodeString InstanceNames;
    HRESULT hr = KDNRepTreeUtilRelationInstanceNames(spIRepNode, &InstanceNames);
    KDN_CHECK_HR(hr, "KDNRepTreeUtilRelationInstanceNames");
    for (int j = 1; j <= InstanceNames.Size(); j++) {
      if (InstanceNames[j] == "") continue;
      KDNHashTableValue* pFound = nullptr;
      hr = KDNHashTableUtil::Find(InstanceNames[j], pInstanceNamesHt, &pFound, FALSE);
      // The first relation keeps the name. With relation r1 named A and relation r2 named A and B,
      // A stays with r1 and only B is inserted for r2.
      if (SUCCEEDED(hr) && pFound) continue;
      // A name that is not in the table yet is the normal case here, so whatever error the lookup
      // left is dropped before the insert.
      KDNErrorUtil::ForgetError(hr);
      hr = KDNHashTableUtil::Insert(new KDNHashTableCatBaseUnknownValue(InstanceNames[j], spIRepNode),
                                    pInstanceNamesHt, TRUE, FALSE);
      KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
    }
  }
  KDN_RETURN_OK;
}

}  // namespace

// Goes through the relation classes one by one and adds the relation and object rep nodes directly
// below the part to the outputs, without repeating a node. With bClear FALSE the outputs grow over
// several calls, and nodes from earlier calls count as present. A class whose relations cannot be
// read or checked is traced and skipped, so success does not mean that every class was read. A
// failure after the clearing can leave the outputs partly filled.
HRESULT KDNRepTreeUtil::GetAllDirectSubStructureNodes(const KDNIRepNode_var& spIRepNodeOnPart,
                                                      CATListValCATUnicodeString& RelationClassNames,
                                                      CATListValCATBaseUnknown_var* pRelRepNodes,
                                                      CATListValCATBaseUnknown_var* pObjRepNodes,
                                                      CATHashTabKDNHashTableCatBaseUnknownValue* pInstanceNamesHt,
                                                      const unsigned char& bClear,
                                                      CATHashTabKDNHashTableCatBaseUnknownValue* pFileNamesHt) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetAllDirectSubStructureNodes");
  KDN_CHECK_VAR(spIRepNodeOnPart);
  HRESULT hr = S_OK;
  if (bClear) {
    if (pRelRepNodes) pRelRepNodes->RemoveAll();
    if (pObjRepNodes) pObjRepNodes->RemoveAll();
    if (pInstanceNamesHt) {
      hr = KDNHashTableUtil::RemoveAll(pInstanceNamesHt, TRUE);
      KDN_CHECK_HR(hr, "KDNHashTableUtil::RemoveAll");
    }
    if (pFileNamesHt) {
      hr = KDNHashTableUtil::RemoveAll(pFileNamesHt, TRUE);
      KDN_CHECK_HR(hr, "KDNHashTableUtil::RemoveAll");
    }
  }
  // An empty list is filled with the session's structure relation classes and goes back to the
  // caller filled. EachSubStructurePart relies on this: it passes the same list for each part and
  // so has the classes read once.
  if (RelationClassNames.Size() == 0) {
    hr = KDNPdmSessionUtil::GetStructureRelationClassNames(&RelationClassNames, FALSE);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetStructureRelationClassNames");
  }
  // Built for null lists too, as they touch the list only in Add. The null checks before the two
  // loops below are what keeps Add from being called then.
  SubStructureOutput RelOutput(pRelRepNodes), ObjOutput(pObjRepNodes);
  for (int iClass = 1; iClass <= RelationClassNames.Size(); iClass++) {
    CATListValCATBaseUnknown_var RelationRepNodes, ObjectRepNodes;
    hr = GetRelatedRightNodes(spIRepNodeOnPart, RelationClassNames[iClass], usLEFT_TO_RIGHT, &RelationRepNodes,
                              &ObjectRepNodes);
    // One unreadable class does not end the collection: its error is dropped and the next class
    // follows.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNRepTreeUtil::GetAllDirectSubStructureNodes -> ", "GetRelatedRightNodes !");
      continue;
    }
    unsigned char bDuplicate = FALSE;
    CATUnicodeString usDuplicateName;
    // The check also enters the names it passes into pInstanceNamesHt, if there is one. As the
    // table is shared by the turns of this loop, it comes to hold the names of several relation
    // classes.
    hr = CheckForDuplicateInstanceName(RelationRepNodes, &bDuplicate, &usDuplicateName, pInstanceNamesHt);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNRepTreeUtil::GetAllDirectSubStructureNodes -> ",
                     "CheckForDuplicateInstanceName failed -> continuing !");
      continue;
    }
    if (bDuplicate) {
      CATUnicodeString usPartText;
      hr = spIRepNodeOnPart->GetDisplayString(&usPartText, FALSE);
      // The part's text is needed for the message only, so a failure to read it falls back to the
      // trace text and does not hide the repeated name.
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        usPartText = KDNTraceUtil::GetNodeString(spIRepNodeOnPart);
      }
      CATError* pWarning = KDNMessageUtil::InstanceNameOccursMoreThanOnce(usPartText, usDuplicateName);
      // Unless CAD is master, a repeated instance name ends the call with the warning as its
      // error. The outputs then hold what earlier classes gave, but nothing of this class. With
      // CAD as master the warning goes to the info list and the class is collected as usual.
      if (!KDNPdmSessionUtil::UseCadIsMaster()) KDN_RETURN_ERROR(pWarning);
      hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(pWarning, TRUE);
      KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      KDNErrorUtil::ForgetError(hr);
      // The check stopped at the repeated name: the names of the relations
      // after it go into the table as well, the first relation keeping a
      // repeated one.
      if (pInstanceNamesHt) {
        hr = AddMissingInstanceNames(RelationRepNodes, pInstanceNamesHt);
        KDN_CHECK_HR(hr, "AddMissingInstanceNames");
      }
    }
    if (pRelRepNodes) {
      for (int i = 1; i <= RelationRepNodes.Size(); i++) {
        hr = RelOutput.Add(KDNIRepNode_var(RelationRepNodes[i]));
        KDN_CHECK_HR(hr, "SetAdd");
      }
    }
    // File names are gathered inside this loop, so pFileNamesHt is filled only when pObjRepNodes
    // is given too.
    if (pObjRepNodes) {
      for (int i = 1; i <= ObjectRepNodes.Size(); i++) {
        const KDNIRepNode_var spIRepNodeOnObject(ObjectRepNodes[i]);
        hr = ObjOutput.Add(spIRepNodeOnObject);
        KDN_CHECK_HR(hr, "SetAdd");
        if (!pFileNamesHt) continue;
        KDNIPdmNode_var spIPdmNode;
        hr = spIRepNodeOnObject->GetPdmNode(&spIPdmNode, TRUE, NULL);
        KDN_CHECK_HR(hr, "spIRepNodeOnObject->GetPdmNode");
        const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
        KDN_CHECK_VAR(spIPdmObjNode);
        CATUnicodeString usFileName;
        hr = KDNFileUtil::GetFileName(spIPdmObjNode, &usFileName);
        // An object without a readable file name is left out of the file name table only; it was
        // added to the object list above and stays there.
        if (FAILED(hr) || usFileName == "") {
          KDNErrorUtil::ForgetError(hr);
          continue;
        }
        hr = KDNHashTableUtil::Insert(new KDNHashTableCatBaseUnknownValue(usFileName, spIPdmObjNode), pFileNamesHt,
                                      TRUE, FALSE);
        KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
      }
    }
  }
  KDN_RETURN_OK;
}

namespace {

// Pre-order over parts below spIRepNode: iVisit gets each part's direct
// relation and object rep nodes as one block, then the sub-structure of each
// child follows in order. The session's structure relation classes are read
// at the first part and serve the whole walk; the lists of a part's children
// are emptied and filled again for each part.
template <class Visit>
HRESULT EachSubStructurePart(const KDNIRepNode_var& spIRepNode, Visit&& iVisit) {
  // Holds the nodes whose children are still to be read. The start node is the first of them and
  // is not itself handed to iVisit.
  std::vector<KDNIRepNode_var> Stack{spIRepNode};
  CATListValCATUnicodeString ClassNames;
  CATListValCATBaseUnknown_var DirectRelRepNodes, DirectObjRepNodes;
  while (!Stack.empty()) {
    // Taken off before the children are pushed, because push_back may move the vector's elements
    // and a reference into it would no longer hold.
    const KDNIRepNode_var spIRepNodeOnCurrent = std::move(Stack.back());
    Stack.pop_back();
    // bClear is TRUE, so both lists lose the previous part's nodes here. A visitor must copy what
    // it wants to keep and must not hold on to the lists themselves.
    const HRESULT hr = KDNRepTreeUtil::GetAllDirectSubStructureNodes(
        spIRepNodeOnCurrent, ClassNames, &DirectRelRepNodes, &DirectObjRepNodes, NULL, TRUE, NULL);
    KDN_CHECK_HR(hr, "GetAllDirectSubStructureNodes");
    iVisit(DirectRelRepNodes, DirectObjRepNodes);
    // Pushed from last to first so that the first child lies on top. For children A, B, C the
    // stack receives C, B, A; A is taken next, and everything below A is visited before B.
    for (int i = DirectObjRepNodes.Size(); i >= 1; i--) {
      KDNIRepNode_var spIRepNodeOnChild(DirectObjRepNodes[i]);
      KDN_CHECK_VAR(spIRepNodeOnChild);
      Stack.push_back(spIRepNodeOnChild);
    }
  }
  KDN_RETURN_OK;
}

}  // namespace

// Appends to the lists without emptying them, and either may be null. The start node is not
// listed. Direct children come as one block before anything deeper: if P has the children A and B,
// A has A1 and B has B1, the objects are listed as A, B, A1, B1. If the walk fails, what was
// appended up to then stays in the lists.
HRESULT KDNRepTreeUtil::GetAllSubStructureNodes(const KDNIRepNode_var& spIRepNodeOnPart,
                                                CATListValCATBaseUnknown_var* pRelRepNodes,
                                                CATListValCATBaseUnknown_var* pObjRepNodes) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetAllSubStructureNodes");
  KDN_CHECK_VAR(spIRepNodeOnPart);
  return EachSubStructurePart(spIRepNodeOnPart, [&](const CATListValCATBaseUnknown_var& DirectRelRepNodes,
                                                    const CATListValCATBaseUnknown_var& DirectObjRepNodes) {
    if (pRelRepNodes) pRelRepNodes->Append(DirectRelRepNodes);
    if (pObjRepNodes) pObjRepNodes->Append(DirectObjRepNodes);
  });
}

namespace {

// The sub-structure below a rep node as GetAllSubStructureNodes lists it:
// its relation rep nodes and its object rep nodes, in that function's order.
struct ExpandedSubStructure {
  // Handles, not plain pointers: the nodes stay referenced after the walk has emptied its own
  // lists for the next part.
  std::vector<CATBaseUnknown_var> RelRepNodes, ObjRepNodes;
};

// Appends to pFound, which the callers pass in freshly made. A null start node is refused before
// the walk begins.
HRESULT CollectExpandedSubStructure(const KDNIRepNode_var& spIRepNode, ExpandedSubStructure* pFound) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetAllSubStructureNodes");
  KDN_CHECK_VAR(spIRepNode);
  return EachSubStructurePart(spIRepNode, [&](const CATListValCATBaseUnknown_var& DirectRelRepNodes,
                                              const CATListValCATBaseUnknown_var& DirectObjRepNodes) {
    for (int i = 1; i <= DirectRelRepNodes.Size(); i++) pFound->RelRepNodes.push_back(DirectRelRepNodes[i]);
    for (int i = 1; i <= DirectObjRepNodes.Size(); i++) pFound->ObjRepNodes.push_back(DirectObjRepNodes[i]);
  });
}

// The node itself, then the relations, then the objects offered to the
// unique filter: what the filter of the three lists joined answers, without
// the lists copied into one.
HRESULT OfferExpandedSubStructure(const KDNIRepNode_var& spIRepNode, const ExpandedSubStructure& Found,
                                  KDNRepTreeUtilUniquePdmNodes* pUnique) {
  // The start node goes first, so unlike in GetAllSubStructureNodes it takes part in the result.
  // The first refusal ends the offering.
  HRESULT hr = pUnique->Offer(CATBaseUnknown_var(spIRepNode));
  if (FAILED(hr)) return hr;
  for (const std::vector<CATBaseUnknown_var>* pNodes : {&Found.RelRepNodes, &Found.ObjRepNodes}) {
    for (const CATBaseUnknown_var& spNode : *pNodes) {
      hr = pUnique->Offer(spNode);
      if (FAILED(hr)) return hr;
    }
  }
  KDN_RETURN_OK;
}

}  // namespace

// Walks the whole sub-structure into a local store, passes it through the unique filter and has
// the filter split the result into object and relation nodes. The two PDM lists are required, the
// two rep node lists may be null. The start node is offered along with what lies below it.
HRESULT KDNRepTreeUtil::GetAllExpandedSubStrucPdmNodes(const KDNIRepNode_var& spIRepNode,
                                                       CATListValCATBaseUnknown_var* pPdmObjNodes,
                                                       CATListValCATBaseUnknown_var* pPdmRelNodes,
                                                       CATListValCATBaseUnknown_var* pObjRepNodes,
                                                       CATListValCATBaseUnknown_var* pRelRepNodes) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetAllExpandedSubStrucPdmNodes");
  KDN_CHECK_ASSERT(pPdmObjNodes != NULL);
  KDN_CHECK_ASSERT(pPdmRelNodes != NULL);
  ExpandedSubStructure Found;
  HRESULT hr = CollectExpandedSubStructure(spIRepNode, &Found);
  KDN_CHECK_HR(hr, "GetAllSubStructureNodes");
  // Emptied only after the walk succeeded: if collecting fails, the caller's lists keep their old
  // contents. A failure further down finds them already emptied.
  pPdmObjNodes->RemoveAll();
  pPdmRelNodes->RemoveAll();
  if (pObjRepNodes) pObjRepNodes->RemoveAll();
  if (pRelRepNodes) pRelRepNodes->RemoveAll();
  KDNRepTreeUtilUniquePdmNodes Unique(false);
  hr = OfferExpandedSubStructure(spIRepNode, Found, &Unique);
  KDN_CHECK_HR(hr, "FilterForUniquePdmNodes2");
  hr = Unique.AppendSplitTo(pPdmObjNodes, pPdmRelNodes, pObjRepNodes, pRelRepNodes);
  KDN_CHECK_HR(hr, "FilterForUniquePdmNodes2");
  KDN_RETURN_OK;
}

// Runs the same walk and the same filter as GetAllExpandedSubStrucPdmNodes, but asks for the rep
// nodes alone. Here both rep node lists are required, and they too are emptied only once the walk
// has succeeded.
HRESULT KDNRepTreeUtil::GetAllExpandedSubStrucRepNodes(const KDNIRepNode_var& spIRepNode,
                                                       CATListValCATBaseUnknown_var* pObjRepNodes,
                                                       CATListValCATBaseUnknown_var* pRelRepNodes) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetAllExpandedSubStrucRepNodes");
  KDN_CHECK_ASSERT(pObjRepNodes != NULL);
  KDN_CHECK_ASSERT(pRelRepNodes != NULL);
  ExpandedSubStructure Found;
  HRESULT hr = CollectExpandedSubStructure(spIRepNode, &Found);
  KDN_CHECK_HR(hr, "GetAllSubStructureNodes");
  pObjRepNodes->RemoveAll();
  pRelRepNodes->RemoveAll();
  KDNRepTreeUtilUniquePdmNodes Unique(false);
  hr = OfferExpandedSubStructure(spIRepNode, Found, &Unique);
  KDN_CHECK_HR(hr, "FilterForUniquePdmNodes2");
  hr = Unique.AppendSplitTo(NULL, NULL, pObjRepNodes, pRelRepNodes);
  KDN_CHECK_HR(hr, "FilterForUniquePdmNodes2");
  KDN_RETURN_OK;
}

// Enters the PDM keys of the object nodes reachable to the right over the session's default
// file-to-file relation class, each key being its own value. Keys in the table before the call
// count as visited, so nothing below them is followed. The start node's key is not entered up
// front: it gets in only when a cycle leads back to it. For A to B to A, started at A, the table
// ends with B and A, and the walk stops when B is found again.
HRESULT KDNRepTreeUtil::GetChildStructureNodesRecursively(const KDNIPdmObjNode_var& spIPdmObjNode,
                                                          const CATUnicodeString& usRelationClass,
                                                          CATHashTabKDNHashTableStringValue* pStructureNodesHt) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetChildStructureNodesRecursively");
  KDN_CHECK_ASSERT(pStructureNodesHt != NULL);
  KDN_CHECK_VAR(spIPdmObjNode);
  CATUnicodeString usFileToFile;
  HRESULT hr = KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName(&usFileToFile);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName");
  // Depth-first over the graph with the table as the visited set; the
  // explicit stack keeps long chains off the call stack.
  std::vector<KDNIPdmObjNode_var> Stack{spIPdmObjNode};
  while (!Stack.empty()) {
    // Copied before the pop, which destroys the element on the stack.
    const KDNIPdmObjNode_var spIPdmObjNodeOnCurrent = Stack.back();
    Stack.pop_back();
    CATListValCATBaseUnknown_var Rels, Objs;
    const KDNNodesToRetrieve eNodes = ALL_NODES;
    hr = spIPdmObjNodeOnCurrent->GetRightNodes(usFileToFile, &Rels, &Objs, eNodes, TRUE, CATListValCATUnicodeString(),
                                               FALSE);
    if (FAILED(hr)) {
      // A plain failure means no right-hand nodes; an error is passed on.
      CATError* pError = CATError::CATGetLastError(hr);
      if (pError) {
        // The pointer only answers whether there is an error, so its reference is given back
        // before the macro deals with hr.
        pError->Release();
        KDN_CHECK_HR(hr, "spIPdmObjNodeOnCurrent->GetRightNodes");
      }
      continue;
    }
    // From last to first, so that the first right-hand node is on top of the stack and is followed
    // first.
    for (int i = Objs.Size(); i >= 1; i--) {
      const KDNIPdmObjNode_var spIPdmObjNodeOnRight(Objs[i]);
      KDN_CHECK_VAR(spIPdmObjNodeOnRight);
      const KDNIPdmNode_var spIPdmNodeOnRight(spIPdmObjNodeOnRight);
      KDN_CHECK_VAR(spIPdmNodeOnRight);
      const CATUnicodeString usKey = spIPdmNodeOnRight->GetPdmKey();
      KDNHashTableValue* pFound = nullptr;
      hr = KDNHashTableUtil::Find(usKey, pStructureNodesHt, &pFound, FALSE);
      // The key is entered when a node is pushed, not when it is taken off, so a node reached over
      // two paths is pushed once. If S leads to A and B and both lead to C, C is entered while A
      // is handled, and B then finds the key and skips it.
      if (SUCCEEDED(hr) && pFound) continue;
      KDNErrorUtil::ForgetError(hr);
      hr = KDNHashTableUtil::Insert(new KDNHashTableStringValue(usKey, usKey), pStructureNodesHt, FALSE, FALSE);
      KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
      Stack.push_back(spIPdmObjNodeOnRight);
    }
  }
  KDN_RETURN_OK;
}

// Follows the relations of the PDM tree from the part in index order, handing the same source and
// result lists to FollowRelation each time. Both output lists are optional. They are emptied at
// the start and written only after the last relation, so a failure while following leaves them
// empty.
HRESULT KDNRepTreeUtil::GetCatiaFileNodesFromPartNode(const KDNIRepNode_var& spIRepNodeOnPart, KDNPdmTree* pPdmTree,
                                                      const CATUnicodeString& usType,
                                                      CATListValCATBaseUnknown_var* pFileRepNodes,
                                                      CATListValCATBaseUnknown_var* pParentRepNodes,
                                                      const unsigned char& bAuxiliaryOnlyForDrawing) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetCatiaFileNodesFromPartNode");
  KDN_CHECK_ASSERT(spIRepNodeOnPart != NULL_var);
  KDN_CHECK_ASSERT(pPdmTree != NULL);
  KDN_CHECK_ASSERT(usType == usMAIN || usType == usAUXILIARY);
  if (pFileRepNodes) pFileRepNodes->RemoveAll();
  if (pParentRepNodes) pParentRepNodes->RemoveAll();
  CATUnicodeString usPartClass;
  HRESULT hr = spIRepNodeOnPart->GetPdmNodeClassName(&usPartClass);
  KDN_CHECK_HR(hr, "spIRepNodeOnPart->GetPdmNodeClassName");
  // With the flag set, auxiliary files are wanted for drawings only: a part of another class
  // returns success with empty lists before a single relation is followed.
  if (bAuxiliaryOnlyForDrawing && usType == usAUXILIARY) {
    unsigned char bIsDrawing = FALSE;
    hr = KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATDRAWING, usPartClass, &bIsDrawing);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::IsCatiaFileClass");
    if (!bIsDrawing) KDN_RETURN_OK;
  }
  CATListValCATBaseUnknown_var Sources, Found;
  Sources.Append(spIRepNodeOnPart);
  for (int i = 1; i <= pPdmTree->GetPdmTreeRelCount(); i++) {
    KDNPdmTreeRel* pPdmTreeRel = nullptr;
    hr = pPdmTree->GetPdmTreeRelPtr(i, &pPdmTreeRel);
    KDN_CHECK_HR(hr, "pPdmTree->GetPdmTreeRelPtr");
    hr = FollowRelation(usPartClass, usType, Sources, pPdmTreeRel, &Found);
    KDN_CHECK_HR(hr, "FollowRelation");
  }
  if (pFileRepNodes) *pFileRepNodes = Found;
  // Entry i of the parents belongs to entry i of the files. A parent is therefore repeated when
  // several of its files were found, and must not be filtered out here.
  if (pParentRepNodes) {
    for (int i = 1; i <= Found.Size(); i++) {
      KDNIRepNode_var spIRepNodeOnFile(Found[i]);
      KDN_CHECK_VAR(spIRepNodeOnFile);
      KDNIRepNode_var spIRepNodeOnParent;
      hr = spIRepNodeOnFile->GetParent(&spIRepNodeOnParent);
      KDN_CHECK_HR(hr, "spIRepNodeOnFile->GetParent");
      pParentRepNodes->Append(spIRepNodeOnParent);
    }
  }
  KDN_RETURN_OK;
}

// Picks the part's files by count and kind. No files: empty. Drawings wanted, or a single file:
// everything, so a lone drawing is returned even with bIncludeDrawings FALSE. Several files with
// at least one that is no drawing: drawings are dropped, so one model and two drawings give the
// model. Several drawings and nothing else: the setting decides between all and none.
HRESULT KDNRepTreeUtil::GetCatiaFileNodesOfPart(const KDNIRepNode_var& spIRepNodeOnPart, unsigned char bIncludeDrawings,
                                                CATListValCATBaseUnknown_var* pFileRepNodes,
                                                unsigned char* pbFilesExist) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetCatiaFileNodesOfPart");
  KDN_CHECK_ASSERT(pFileRepNodes != NULL);
  pFileRepNodes->RemoveAll();
  unsigned char bExist = FALSE;
  CATListValCATBaseUnknown_var FileRepNodes;
  HRESULT hr = RelatedCatiaFileNodesExist(spIRepNodeOnPart, &bExist, &FileRepNodes);
  KDN_CHECK_HR(hr, "RelatedCatiaFileNodesExist");
  // The returned list decides whether there are files; bExist is not consulted.
  if (FileRepNodes.Size() == 0) {
    if (pbFilesExist) *pbFilesExist = FALSE;
    KDN_RETURN_OK;
  }
  if (pbFilesExist) *pbFilesExist = TRUE;
  if (bIncludeDrawings || FileRepNodes.Size() <= 1) {
    *pFileRepNodes = FileRepNodes;
    KDN_RETURN_OK;
  }
  bool bAllDrawings = true;
  for (int i = 1; i <= FileRepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(FileRepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    CATUnicodeString usClassName;
    hr = spIRepNode->GetPdmNodeClassName(&usClassName);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmNodeClassName");
    unsigned char bIsDrawing = FALSE;
    hr = KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATDRAWING, usClassName, &bIsDrawing);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::IsCatiaFileClass");
    if (!bIsDrawing) bAllDrawings = false;
  }
  // At least one file that is no drawing is in the list, so removing the drawings cannot empty it
  // and the TRUE set above still holds.
  if (!bAllDrawings) {
    hr = RemoveDrawingRepNodesFromList(&FileRepNodes);
    KDN_CHECK_HR(hr, "RemoveDrawingRepNodesFromList");
    *pFileRepNodes = FileRepNodes;
    KDN_RETURN_OK;
  }
  CATUnicodeString usSetting;
  // Only the exact text "true" opens several drawings; a setting that does not exist or reads
  // otherwise counts as no.
  if (KDNSchemaUtil::SettingExists("OpenMultipleDrawingsForPart", &usSetting) && usSetting == "true") {
    *pFileRepNodes = FileRepNodes;
    KDN_RETURN_OK;
  }
  // Takes back the TRUE set above: the part has drawings, but none of them is handed out, and the
  // caller is to see the same answer as for a part without files.
  if (pbFilesExist) *pbFilesExist = FALSE;
  KDN_RETURN_OK;
}

// Appends the files of the parts in the order of the parts. The flag is only ever lowered: it
// becomes FALSE when a part has no files and is never set to TRUE, so the caller must give it a
// start value. A part whose files cannot be determined is reported in the info list and passed
// over; it neither lowers the flag nor appears among the parts without files.
HRESULT KDNRepTreeUtil::GetAllRelatedCatiaFileNodes(const CATListValCATBaseUnknown_var& PartRepNodes,
                                                    CATListValCATBaseUnknown_var* pFileRepNodes,
                                                    unsigned char* pbFilesExist,
                                                    CATListValCATUnicodeString* pPartsWithoutFiles) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetAllRelatedCatiaFileNodes");
  KDN_CHECK_ASSERT(pFileRepNodes != NULL);
  pFileRepNodes->RemoveAll();
  if (pPartsWithoutFiles) pPartsWithoutFiles->RemoveAll();
  const int iBuckets = KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM);
  KDN_CHECK_ASSERT(iBuckets > 0);
  // Gathers the labels of the parts without files, so that parts with the same trace text are
  // named once.
  CATHashTabKDNHashTableStringValue LabelsHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, iBuckets);
  KDNHashTableOwner Owner(&LabelsHt);
  for (int i = 1; i <= PartRepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNodeOnPart(PartRepNodes[i]);
    KDN_CHECK_VAR(spIRepNodeOnPart);
    unsigned char bExist = FALSE;
    CATListValCATBaseUnknown_var Files;
    HRESULT hr = RelatedCatiaFileNodesExist(spIRepNodeOnPart, &bExist, &Files);
    if (FAILED(hr)) {
      KDN_TRACE_LINE("KDNRepTreeUtil::GetAllRelatedCatiaFileNodes -> RelatedCatiaFileNodesExist failed -> continuing !");
      CATError* pError = CATError::CATGetLastError(hr);
      // The error becomes a message in the info list in place of ending the call, and the
      // remaining parts are still read. Failing to add the message is only traced.
      const HRESULT hrInfo = KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, TRUE);
      KDN_CHECK_HR_TRACE(hrInfo, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      KDNErrorUtil::ForgetError(hrInfo);
      continue;
    }
    if (Files.Size() > 0) {
      pFileRepNodes->Append(Files);
      continue;
    }
    if (pPartsWithoutFiles) {
      unsigned char bKeyExisted = FALSE;
      KDNHashTableStringValue* pLabel = new KDNHashTableStringValue(KDNTraceUtil::GetNodeString(spIRepNodeOnPart));
      // A label that is already there comes back as a failure with bKeyExisted set. The table has
      // not taken the new object then, so it is deleted here; only a failure for another reason is
      // traced.
      hr = KDNHashTableUtil::SetAdd(pLabel, &LabelsHt, &bKeyExisted);
      if (FAILED(hr)) {
        delete pLabel;
        if (!bKeyExisted) KDN_CHECK_HR_TRACE(hr, "KDNHashTableUtil::SetAdd");
        KDNErrorUtil::ForgetError(hr);
      }
    }
    // Lowered whether or not the caller asked for the labels.
    if (pbFilesExist) *pbFilesExist = FALSE;
  }
  if (pPartsWithoutFiles) {
    // The labels come in the table's own order, which need not be that of the parts.
    int iPosition = 0;
    while (KDNHashTableValue* pValue = LabelsHt.Next(iPosition)) pPartsWithoutFiles->Append(pValue->GetKey());
  }
  KDN_RETURN_OK;
}

// Joins the files of the root part, chosen by the rules of GetCatiaFileNodesOfPart, with those of
// the parts below it. bIncludeDrawings concerns the root only: drawings of lower parts are always
// removed.
HRESULT KDNRepTreeUtil::GetAllCatiaFileNodesOfTree(const KDNIRepNode_var& spIRepNodeOnRootPart,
                                                   unsigned char bIncludeDrawings,
                                                   CATListValCATBaseUnknown_var* pFileRepNodes,
                                                   unsigned char* pbFilesExist) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetAllCatiaFileNodesOfTree");
  KDN_CHECK_ASSERT(pFileRepNodes != NULL);
  pFileRepNodes->RemoveAll();
  // A list of its own, because GetAllRelatedCatiaFileNodes empties pFileRepNodes before it fills
  // it.
  CATListValCATBaseUnknown_var RootPartFileRepNodes;
  // Must run before the lower parts are read: this call sets the flag to TRUE or FALSE for the
  // root, and the later one can only lower it. In the reverse order the root's answer would
  // overwrite that of the lower parts.
  HRESULT hr = GetCatiaFileNodesOfPart(spIRepNodeOnRootPart, bIncludeDrawings, &RootPartFileRepNodes, pbFilesExist);
  KDN_CHECK_HR(hr, "GetCatiaFileNodesOfPart");
  KDN_TRACE_LINE("KDNRepTreeUtil::GetAllCatiaFileNodesOfTree -> ", "spIRepNodeOnRootPart:'",
                 KDNTraceUtil::GetNodeString(spIRepNodeOnRootPart), "', bIncludeDrawings:",
                 bIncludeDrawings ? "TRUE" : "FALSE", ", RootPartFileRepNodes.Size():", RootPartFileRepNodes.Size());
  CATListValCATBaseUnknown_var SubRelRepNodes, SubObjRepNodes;
  hr = GetAllSubStructureNodes(spIRepNodeOnRootPart, &SubRelRepNodes, &SubObjRepNodes);
  KDN_CHECK_HR(hr, "GetAllSubStructureNodes");
  hr = GetAllRelatedCatiaFileNodes(SubObjRepNodes, pFileRepNodes, pbFilesExist, NULL);
  KDN_CHECK_HR(hr, "GetAllRelatedCatiaFileNodes");
  hr = RemoveDrawingRepNodesFromList(pFileRepNodes);
  KDN_CHECK_HR(hr, "RemoveDrawingRepNodesFromList");
  // Appended after the drawings were removed, so that the root's own drawings remain. With a
  // drawing D at the root and a child having a model M and a drawing E, the result is M, D.
  pFileRepNodes->Append(RootPartFileRepNodes);
  KDN_RETURN_OK;
}

// Has the container update the rep tree below the part along the relations of the filtered-models
// PDM tree that the part's schema object gives. The handle behind the pointer is read and not
// replaced. The node must represent a PDM part; another node is an error, not a case to skip.
HRESULT KDNRepTreeUtil::ExpandToRelatedFiles(KDNIRepNode_var* pspIRepNodeOnPart) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::ExpandToRelatedFiles");
  KDN_CHECK_ASSERT(pspIRepNodeOnPart != NULL);
  const KDNIRepNode_var spIRepNodeOnPart = *pspIRepNodeOnPart;
  KDN_CHECK_VAR(spIRepNodeOnPart);
  unsigned char bIsPart = FALSE;
  HRESULT hr = RepresentsPdmPartNode(spIRepNodeOnPart, &bIsPart, NULL);
  KDN_CHECK_HR(hr, "RepresentsPdmPartNode");
  KDN_CHECK_ASSERT(bIsPart);
  KDNIPdmNode_var spIPdmNode;
  hr = spIRepNodeOnPart->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnPart->GetPdmNode");
  const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  KDN_CHECK_VAR(spIPdmObjNode);
  KDNSchemaObject* pSchemaObject = nullptr;
  hr = spIPdmObjNode->GetSchemaObjectPtr(&pSchemaObject);
  KDN_CHECK_HR(hr, "spIPdmObjNode->GetSchemaObjectPtr");
  KDN_CHECK_ASSERT(pSchemaObject != NULL);
  KDNPdmTree* pPdmTree = nullptr;
  hr = pSchemaObject->GetFilteredModelsForPartPdmTreePtr(&pPdmTree, spIPdmObjNode);
  // A failure and a null tree are treated alike: without a tree there is nothing to expand, which
  // is success and leaves the rep tree as it was.
  if (FAILED(hr) || pPdmTree == nullptr) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNRepTreeUtil::ExpandToRelatedFiles -> ", "no PDM tree defined -> returning");
    KDN_RETURN_OK;
  }
  CATListValKDNNodeRelationInfo NodeRelationInfos;
  hr = pPdmTree->GetAllPdmTreeRels(&NodeRelationInfos, TRUE);
  KDN_CHECK_HR(hr, "pPdmTree->GetAllPdmTreeRels");
  KDNIRepNodeCont_var spIRepNodeCont;
  hr = spIRepNodeOnPart->GetRepNodeContainer(&spIRepNodeCont);
  KDN_CHECK_HR(hr, "spIRepNodeOnPart->GetRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  hr = spIRepNodeCont->UpdateRepTree(spIRepNodeOnPart, &NodeRelationInfos, FALSE, NULL, NULL, TRUE, TRUE, FALSE, 0,
                                     NULL);
  KDN_CHECK_HR(hr, "spIRepNodeCont->UpdateRepTree");
  KDN_RETURN_OK;
}
