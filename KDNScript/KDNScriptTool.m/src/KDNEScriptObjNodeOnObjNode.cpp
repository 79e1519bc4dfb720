// The object node a macro holds: navigation and properties.

#include "KDNEScriptObjNodeOnObjNode.h"

#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATIADocument.h"
#include "CATIAPart.h"
#include "CATIAProduct.h"
#include "CATIPrtPart.h"
#include "CATISpecObject.h"
#include "CATSafeArray.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNDesignTableUtil.h"
#include "KDNDocUtil.h"
#include "KDNEScriptRelNodeOnRelNode.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIAScriptRelNode.h"
#include "KDNILinkToPsn.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNIScriptRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNScriptUtil.h"

// The class is an implementation of its own and extends no other object. The two lines below tie
// its interfaces to it: KDNIAScriptObjNode is what the macro holds, KDNIScriptObjNode is what
// internal code such as KDNScriptBindObjNode queries to reach SetPdmNode.
CATImplementClass(KDNEScriptObjNodeOnObjNode, Implementation, CATBaseObject, CATNull);
CATImplementBOA(KDNIAScriptObjNode, KDNEScriptObjNodeOnObjNode);
CATImplementBOA(KDNIScriptObjNode, KDNEScriptObjNodeOnObjNode);

// An object made this way stands for no node yet. Until SetPdmNode supplies one, the children,
// attribute and property calls fail on their null checks.
KDNEScriptObjNodeOnObjNode::KDNEScriptObjNodeOnObjNode() : m_bChildrenRetrieved(false), m_bDTRelNodesRetrieved(false) {}

// The node is known from the start, but the relations are read only when the first question needs
// them.
KDNEScriptObjNodeOnObjNode::KDNEScriptObjNodeOnObjNode(const KDNIPdmObjNode_var& spPdmNode)
    : m_spPdmNodeOnRef(spPdmNode), m_bChildrenRetrieved(false), m_bDTRelNodesRetrieved(false) {}

KDNEScriptObjNodeOnObjNode::~KDNEScriptObjNodeOnObjNode() {
  m_spPdmNodeOnRef = NULL_var;
  m_RelNodes.RemoveAll();
  m_DTRelNodes.RemoveAll();
}

// m_RelNodes can hold two things, told apart by the flags: the structure children
// (m_bChildrenRetrieved) or the answer to a by-class question (m_bRelNodesOfClass). Flags and
// lists have to be reset together: a retrieved flag left true over an emptied list would make the
// next fill return at once, and the node would seem to have no relations.
void KDNEScriptObjNodeOnObjNode::DropKeptRelations() {
  m_bChildrenRetrieved = false;
  m_bRelNodesOfClass = false;
  m_RelNodes.RemoveAll();
  m_bDTRelNodesRetrieved = false;
  m_DTRelNodes.RemoveAll();
}

// One object can serve several lookups in turn. Setting the same node again keeps the lists, so
// relations that changed in PDM in the meantime do not show up through such a call.
void KDNEScriptObjNodeOnObjNode::SetPdmNode(const KDNIPdmObjNode_var& spPdmObjNode) {
  // What was kept belongs to the node the wrapper stood for before.
  if (!(m_spPdmNodeOnRef == spPdmObjNode)) DropKeptRelations();
  // Has to follow the comparison: once assigned, the two handles would be equal and the old node's
  // relations would stay.
  m_spPdmNodeOnRef = spPdmObjNode;
}

// ---- relations ----

HRESULT KDNEScriptObjNodeOnObjNode::GetRelatedNodesForRel(const CATUnicodeString& usRelClassName, bool bChildren,
                                                          CATListValCATBaseUnknown_var* pRelNodes) {
  // Children are the right nodes of a relation class, parents the left nodes. The list is emptied
  // before the query, so nothing of an earlier answer mixes with the new one; after a failed query
  // the earlier content is gone too.
  KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::GetRelatedNodesForRel");
  KDN_CHECK_ASSERT(pRelNodes != NULL);
  if (!m_spPdmNodeOnRef) return KDNErrorUtil::AssertionFailedReturn("m_spPdmNodeOnRef != NULL", __FILE__, __LINE__);
  pRelNodes->RemoveAll();
  const CATListValCATUnicodeString NoClasses;
  if (bChildren) {
    KDN_CHECK_HR(m_spPdmNodeOnRef->GetRightNodes(usRelClassName, pRelNodes, nullptr, MOST_RECENTLY_UPDATED_NODES,
                                                 TRUE, NoClasses, FALSE),
                 "m_spPdmNodeOnRef->GetRightNodes");
  } else {
    KDN_CHECK_HR(m_spPdmNodeOnRef->GetLeftNodes(usRelClassName, pRelNodes, nullptr, MOST_RECENTLY_UPDATED_NODES,
                                                TRUE, NoClasses, FALSE),
                 "m_spPdmNodeOnRef->GetLeftNodes");
  }
  KDN_RETURN_OK;
}

HRESULT KDNEScriptObjNodeOnObjNode::GetChildren(CATListValCATBaseUnknown_var* pRelNodes) {
  // Asks for the right nodes once per structure relation class and joins the answers in the order
  // of the class names. The result is appended to pRelNodes without emptying it first, so the
  // caller has to pass an empty list, as FillChildren does.
  KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::GetChildren");
  KDN_CHECK_ASSERT(pRelNodes != NULL);
  if (!m_spPdmNodeOnRef) return KDNErrorUtil::AssertionFailedReturn("m_spPdmNodeOnRef != NULL", __FILE__, __LINE__);
  CATListValCATUnicodeString ClassNames;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetStructureRelationClassNames(&ClassNames, FALSE),
               "KDNPdmSessionUtil::GetStructureRelationClassNames");
  const CATListValCATUnicodeString NoClasses;
  // These lists count from 1, so the loop includes Size(). Without structure classes it does not
  // run, and the call succeeds with nothing added.
  for (int i = 1; i <= ClassNames.Size(); i++) {
    // A fresh list for each class keeps the children already collected out of reach of the next
    // query.
    CATListValCATBaseUnknown_var Found;
    KDN_CHECK_HR(m_spPdmNodeOnRef->GetRightNodes(ClassNames[i], &Found, nullptr, MOST_RECENTLY_UPDATED_NODES, TRUE,
                                                 NoClasses, FALSE),
                 "m_spPdmNodeOnRef->GetRightNodes");
    pRelNodes->Append(Found);
  }
  KDN_RETURN_OK;
}

// Fills the list behind get_ChildrenCount, GetChild and GetPdmChildren. As they share one kept
// list, a count stays valid as the upper bound for the index until a by-class question or another
// node replaces the list.
HRESULT KDNEScriptObjNodeOnObjNode::FillChildren() {
  KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::FillChildren");
  if (m_bChildrenRetrieved) KDN_RETURN_OK;
  // The list holds the structure children only, read afresh (not behind the
  // answer of a by-class question).
  CATListValCATBaseUnknown_var Children;
  // Reading into a local list means that a failure at a later class leaves m_RelNodes and both
  // flags as they were; the retrieved flag is still false, so the next call reads again.
  KDN_CHECK_HR(GetChildren(&Children), "GetChildren");
  m_RelNodes = Children;
  m_bRelNodesOfClass = false;
  m_bChildrenRetrieved = true;
  KDN_RETURN_OK;
}

// The design table relations have a list and a flag of their own, so by-class questions do not
// disturb them. The flag is set only after a successful read; a failed one is repeated by the next
// call.
HRESULT KDNEScriptObjNodeOnObjNode::FillDesignTableRelations() {
  KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::FillDesignTableRelations");
  if (m_bDTRelNodesRetrieved) KDN_RETURN_OK;
  KDN_CHECK_HR(KDNDesignTableUtil::GetRelatedDesignTablePdmRels(KDNIPdmNode_var(m_spPdmNodeOnRef), &m_DTRelNodes),
               "KDNDesignTableUtil::GetRelatedDesignTablePdmRels");
  m_bDTRelNodesRetrieved = true;
  KDN_RETURN_OK;
}

// Hands over whatever m_RelNodes holds, so the callers fill it immediately before.
HRESULT KDNEScriptObjNodeOnObjNode::ProcessRetrievedFileRelNodes(CATSafeArrayVariant* pArray) {
  KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::ProcessRetrievedFileRelNodes");
  return FillRelNodeArray(m_RelNodes, pArray);
}

// Wraps each relation in a new automation object and puts these into the macro's array, which the
// macro has to size beforehand. For 3 relations an array of 3 is filled, while one of 2 or 4 gives
// E_FAIL. Without relations the answer is S_FALSE, and the array is not even looked at.
HRESULT KDNEScriptObjNodeOnObjNode::FillRelNodeArray(const CATListValCATBaseUnknown_var& RelNodes,
                                                     CATSafeArrayVariant* pArray) {
  KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::FillRelNodeArray");
  if (RelNodes.Size() == 0) return S_FALSE;
  int iSize = 0;
  // The conversion is called without a buffer, only to learn the size of the array.
  if (!pArray || FAILED(ConvertSafeArrayVariant(pArray, nullptr, &iSize)) || iSize != RelNodes.Size()) return E_FAIL;
  // Holds one counted reference per entry. Raw pointers do not release themselves, so each early
  // exit from here on has to call ReleaseBuffer first.
  std::vector<CATBaseDispatch*> Buffer;
  auto ReleaseBuffer = [&Buffer] {
    for (CATBaseDispatch* p : Buffer) p->Release();
    Buffer.clear();
  };
  for (int i = 1; i <= RelNodes.Size(); i++) {
    KDNIPdmRelNode_var spRelNode(RelNodes[i]);
    // The handle is already known to be null here, so the check inside always leaves the function;
    // the surrounding test exists to release the buffer before that happens.
    if (!spRelNode) {
      ReleaseBuffer();
      KDN_CHECK_VAR(spRelNode);
    }
    KDNEScriptRelNodeOnRelNode* pScriptRelNodeOnScriptTool = new KDNEScriptRelNodeOnRelNode(spRelNode);
    KDNIAScriptRelNode* pAutomation = nullptr;
    const HRESULT hr =
        pScriptRelNodeOnScriptTool->QueryInterface(IID_KDNIAScriptRelNode, reinterpret_cast<void**>(&pAutomation));
    // The new object starts with one reference and a successful query adds a second. Dropping the
    // first leaves pAutomation as the only owner; after a failed query the same call destroys the
    // object.
    pScriptRelNodeOnScriptTool->Release();
    if (FAILED(hr) || !pAutomation) {
      ReleaseBuffer();
      KDN_CHECK_HR(E_FAIL, "pScriptRefNodeOnScriptTool->QueryInterface");
    }
    Buffer.push_back(static_cast<CATIABase*>(pAutomation));
  }
  // The array takes over the references of the buffer.
  const HRESULT hrFill = FillSafeArrayVariant(Buffer.data(), static_cast<int>(Buffer.size()), pArray);
  // On failure the references are taken to be still ours, so they are released here.
  if (FAILED(hrFill)) {
    ReleaseBuffer();
    KDN_CHECK_HR(hrFill, "FillSafeArrayVariant");
  }
  KDN_RETURN_OK;
}

// Points the macro's own relation object at one entry of a list. The index counts from 1, as the
// lists do: with 3 relations 1 to 3 are accepted, 0 and 4 are refused. The range is checked before
// the macro's object is touched.
HRESULT KDNEScriptObjNodeOnObjNode::BindRelNode(const CATListValCATBaseUnknown_var& RelNodes, const char* pcListName,
                                                CATLONG iIndex, KDNIAScriptRelNode* ioRelNode) {
  KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::BindRelNode");
  // An index below 1 is refused with the same text as one above the size.
  if (iIndex < 1 || iIndex > RelNodes.Size()) {
    // pcListName serves this text only. A bad index into the children is reported as "iIndex <=
    // m_RelNodes.Size()", so the message shows which list was meant.
    const std::string Condition = std::string("iIndex <= ") + pcListName + ".Size()";
    return KDNErrorUtil::AssertionFailedReturn(Condition.c_str(), __FILE__, __LINE__);
  }
  KDNIScriptRelNode* pScriptRelNode = nullptr;
  // Setting the pointer to null after a failed query lets the one check below cover both a failure
  // and a success without a pointer.
  if (FAILED(ioRelNode->QueryInterface(IID_KDNIScriptRelNode, reinterpret_cast<void**>(&pScriptRelNode))))
    pScriptRelNode = nullptr;
  KDN_CHECK_ASSERT(pScriptRelNode);
  KDNIPdmRelNode_var spRelNode(RelNodes[iIndex]);
  if (!spRelNode) {
    // The interface pointer is raw, so it has to be released by hand before the check leaves the
    // function.
    pScriptRelNode->Release();
    KDN_CHECK_VAR(spRelNode);
  }
  pScriptRelNode->SetPdmRelNode(spRelNode);
  pScriptRelNode->Release();
  KDN_RETURN_OK;
}

// The common first half of the four by-class calls. The answer goes straight into m_RelNodes and
// replaces the structure children; the callers then take its size or wrap its entries. pcOperation
// carries the public method's name into the trace.
HRESULT KDNEScriptObjNodeOnObjNode::KeepRelatedNodesForRel(const char* pcOperation, const CATBSTR& iRelClassName,
                                                           bool bChildren) {
  KDN_DEBUG_SCOPE(pcOperation);
  const CATUnicodeString usRelClassName = CATBuildFromBSTR(iRelClassName);
  KDN_TRACE(pcOperation, " -> ", "usRelClassName:'", usRelClassName, "'");
  // The answer stays for GetChild; the structure children are read afresh
  // by the next children question.
  m_bChildrenRetrieved = false;
  // After GetParentNodeCountForRel, for example, GetChild(1) gives the first parent relation. A
  // following get_ChildrenCount finds m_bChildrenRetrieved false, refills the list with the
  // structure children and clears this flag, and GetChild(1) then gives the first child.
  m_bRelNodesOfClass = true;
  KDN_CHECK_HR(GetRelatedNodesForRel(usRelClassName, bChildren, &m_RelNodes), "GetRelatedNodesForRel");
  KDN_RETURN_OK;
}

// The count tells the macro how large an array GetChildNodesForRel needs, and the answer can also
// be walked with GetChild.
HRESULT KDNEScriptObjNodeOnObjNode::GetChildNodeCountForRel(const CATBSTR& iRelClassName, CATLONG& oCount) {
  return KDNScriptUtil::Boundary("GetChildNodeCountForRel", [&]() -> HRESULT {
    KDN_CHECK_HR(KeepRelatedNodesForRel("KDNEScriptObjNodeOnObjNode::GetChildNodeCountForRel", iRelClassName, true),
                 "GetRelatedNodesForRel");
    oCount = m_RelNodes.Size();
    KDN_RETURN_OK;
  });
}

// Queries again and does not reuse the answer of an earlier count call. If the relations changed
// in between, the array no longer fits and the call gives E_FAIL. The closing true hands the inner
// result on as it is, which matters because an empty list answers S_FALSE.
HRESULT KDNEScriptObjNodeOnObjNode::GetChildNodesForRel(const CATBSTR& iRelClassName, CATSafeArrayVariant& ioRelNodes) {
  return KDNScriptUtil::Boundary(
      "GetChildNodesForRel",
      [&]() -> HRESULT {
        KDN_CHECK_HR(KeepRelatedNodesForRel("KDNEScriptObjNodeOnObjNode::GetChildNodesForRel", iRelClassName, true),
                     "GetRelatedNodesForRel");
        return ProcessRetrievedFileRelNodes(&ioRelNodes);
      },
      true);
}

// The same path as for children, but over the left nodes. The parents land in m_RelNodes too, so
// GetChild indexes them afterwards.
HRESULT KDNEScriptObjNodeOnObjNode::GetParentNodeCountForRel(const CATBSTR& iRelClassName, CATLONG& oCount) {
  return KDNScriptUtil::Boundary("GetParentNodeCountForRel", [&]() -> HRESULT {
    KDN_CHECK_HR(KeepRelatedNodesForRel("KDNEScriptObjNodeOnObjNode::GetParentNodeCountForRel", iRelClassName, false),
                 "GetRelatedNodesForRel");
    oCount = m_RelNodes.Size();
    KDN_RETURN_OK;
  });
}

// The array has to match the current number of parents, under the same rules as in
// GetChildNodesForRel.
HRESULT KDNEScriptObjNodeOnObjNode::GetParentNodesForRel(const CATBSTR& iRelClassName,
                                                         CATSafeArrayVariant& ioRelNodes) {
  return KDNScriptUtil::Boundary(
      "GetParentNodesForRel",
      [&]() -> HRESULT {
        KDN_CHECK_HR(KeepRelatedNodesForRel("KDNEScriptObjNodeOnObjNode::GetParentNodesForRel", iRelClassName, false),
                     "GetRelatedNodesForRel");
        return ProcessRetrievedFileRelNodes(&ioRelNodes);
      },
      true);
}

// Besides counting, this call switches GetChild back to the structure children after a by-class
// question, because FillChildren replaces the kept list.
HRESULT KDNEScriptObjNodeOnObjNode::get_ChildrenCount(CATLONG& oCount) {
  return KDNScriptUtil::Boundary("get_ChildrenCount", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::get_ChildrenCount");
    KDN_CHECK_VAR(m_spPdmNodeOnRef);
    KDN_CHECK_HR(FillChildren(), "GetChildren");
    oCount = m_RelNodes.Size();
    KDN_RETURN_OK;
  });
}

// The index refers to the list that the last question left behind. Without a by-class question the
// structure children are filled on demand, so get_ChildrenCount need not have been called before.
HRESULT KDNEScriptObjNodeOnObjNode::GetChild(CATLONG iIndex, KDNIAScriptRelNode*& ioRelNode) {
  return KDNScriptUtil::Boundary("GetChild", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::GetChild");
    KDN_CHECK_ASSERT(ioRelNode != NULL);
    KDN_CHECK_VAR(m_spPdmNodeOnRef);
    // After a by-class question the macro indexes its answer.
    if (!m_bRelNodesOfClass) KDN_CHECK_HR(FillChildren(), "GetChildren");
    return BindRelNode(m_RelNodes, "m_RelNodes", iIndex, ioRelNode);
  });
}

// Gives the structure children even after a by-class question, since that question cleared
// m_bChildrenRetrieved. The array has to have the size get_ChildrenCount reports.
HRESULT KDNEScriptObjNodeOnObjNode::GetPdmChildren(CATSafeArrayVariant& ioRelNodes) {
  return KDNScriptUtil::Boundary(
      "GetPdmChildren",
      [&]() -> HRESULT {
        KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::GetPdmChildren");
        KDN_CHECK_HR(FillChildren(), "GetChildren");
        return ProcessRetrievedFileRelNodes(&ioRelNodes);
      },
      true);
}

HRESULT KDNEScriptObjNodeOnObjNode::get_DesignTableRelationCount(CATLONG& oCount) {
  return KDNScriptUtil::Boundary("get_DesignTableRelationCount", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::get_DesignTableRelationCount");
    KDN_CHECK_VAR(m_spPdmNodeOnRef);
    KDN_CHECK_HR(FillDesignTableRelations(), "KDNDesignTableUtil::GetRelatedDesignTablePdmRels");
    oCount = m_DTRelNodes.Size();
    KDN_RETURN_OK;
  });
}

// Indexes the design table list whatever was asked about children before, and fills it on demand
// if the count was not asked first.
HRESULT KDNEScriptObjNodeOnObjNode::GetDesignTableRelation(CATLONG iIndex, KDNIAScriptRelNode*& ioRelNode) {
  return KDNScriptUtil::Boundary("GetDesignTableRelation", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::GetDesignTableRelation");
    KDN_CHECK_ASSERT(ioRelNode != NULL);
    KDN_CHECK_VAR(m_spPdmNodeOnRef);
    KDN_CHECK_HR(FillDesignTableRelations(), "KDNDesignTableUtil::GetRelatedDesignTablePdmRels");
    return BindRelNode(m_DTRelNodes, "m_DTRelNodes", iIndex, ioRelNode);
  });
}

// The array needs the size given by get_DesignTableRelationCount. Both calls work from the kept
// list, so the two numbers agree as long as the object stands for the same node.
HRESULT KDNEScriptObjNodeOnObjNode::GetPdmDesignTableRelations(CATSafeArrayVariant& ioRelNodes) {
  return KDNScriptUtil::Boundary(
      "GetPdmDesignTableRelations",
      [&]() -> HRESULT {
        KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::GetPdmDesignTableRelations");
        KDN_CHECK_HR(FillDesignTableRelations(), "KDNDesignTableUtil::GetRelatedDesignTablePdmRels");
        return FillRelNodeArray(m_DTRelNodes, &ioRelNodes);
      },
      true);
}

// ---- attribute and properties ----

HRESULT KDNEScriptObjNodeOnObjNode::GetAttrValueFromPdm(const CATBSTR& iAttrName, CATBSTR& oValue) {
  CATUnicodeString usValue;
  const HRESULT hr = KDNScriptUtil::Boundary("GetAttrValueFromPdm", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::GetAttrValueFromPdm");
    return GetAttrValueFromPdm(CATBuildFromBSTR(iAttrName), &usValue);
  });
  // Also after a failure: then the empty string.
  oValue = KDNScriptUtil::ToBSTR(usValue);
  return hr;
}

// Tells a failed attribute read from a misuse of the call: the first gives S_FALSE and an empty
// value, while an empty attribute name or an object without a node is a failure. The value is
// emptied before those checks, so it does not carry old text out of a refused call.
HRESULT KDNEScriptObjNodeOnObjNode::GetAttrValueFromPdm(const CATUnicodeString& usAttributeName,
                                                        CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::GetAttrValueFromPdm");
  KDN_CHECK_ASSERT(pusValue != NULL);
  *pusValue = "";
  KDN_CHECK_ASSERT(usAttributeName.GetLengthInChar() > 0);
  KDN_CHECK_VAR(m_spPdmNodeOnRef);
  const HRESULT hrRead = m_spPdmNodeOnRef->GetStringAttributeValue(usAttributeName, pusValue);
  if (FAILED(hrRead)) {
    // An attribute the node does not carry: no value, and no error of ours.
    KDNErrorUtil::ForgetError(hrRead);
    *pusValue = "";
    return S_FALSE;
  }
  KDN_RETURN_OK;
}

// iWhich selects the question: 0 asks for check-out, 1 for check-in, any other value for edit. The
// three getters below pass 0, 1 and 2. *pbAnswer is written only when the question could be
// answered.
HRESULT KDNEScriptObjNodeOnObjNode::Permission(int iWhich, bool* pbAnswer) {
  KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::Permission");
  KDN_CHECK_VAR(m_spPdmNodeOnRef);
  unsigned char bAnswer = FALSE;
  const KDNIPdmNode_var spIPdmNode(m_spPdmNodeOnRef);
  if (iWhich == 0)
    KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsCheckOutAllowed(spIPdmNode, &bAnswer, nullptr),
                 "KDNInfoUtil::PdmObjectIsCheckOutAllowed");
  else if (iWhich == 1)
    KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsCheckInAllowed(spIPdmNode, &bAnswer),
                 "KDNInfoUtil::PdmObjectIsCheckInAllowed");
  else
    KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNode, &bAnswer, TRUE),
                 "KDNInfoUtil::PdmObjectIsEditAllowed");
  *pbAnswer = bAnswer ? true : false;
  KDN_RETURN_OK;
}

// To be claimed means here that check-out is allowed. When the question fails, oAnswer keeps the
// macro's value, so a failure does not read as a plain "no".
HRESULT KDNEScriptObjNodeOnObjNode::get_CanBeClaimed(CAT_VARIANT_BOOL& oAnswer) {
  bool bAnswer = false;
  const HRESULT hr = KDNScriptUtil::Boundary("get_CanBeClaimed", [&] { return Permission(0, &bAnswer); });
  if (SUCCEEDED(hr)) oAnswer = KDNScriptUtil::ToVariantBool(bAnswer);
  return hr;
}

// The reverse of a claim: asks whether check-in is allowed.
HRESULT KDNEScriptObjNodeOnObjNode::get_CanBeUnclaimed(CAT_VARIANT_BOOL& oAnswer) {
  bool bAnswer = false;
  const HRESULT hr = KDNScriptUtil::Boundary("get_CanBeUnclaimed", [&] { return Permission(1, &bAnswer); });
  if (SUCCEEDED(hr)) oAnswer = KDNScriptUtil::ToVariantBool(bAnswer);
  return hr;
}

HRESULT KDNEScriptObjNodeOnObjNode::get_IsEditAllowed(CAT_VARIANT_BOOL& oAnswer) {
  bool bAnswer = false;
  const HRESULT hr = KDNScriptUtil::Boundary("get_IsEditAllowed", [&] { return Permission(2, &bAnswer); });
  if (SUCCEEDED(hr)) oAnswer = KDNScriptUtil::ToVariantBool(bAnswer);
  return hr;
}

// Decides by the node's PDM class, not by a file name or extension: the class name is read from
// the node and the session util says whether it belongs to the given KDNCatiaFileClass value.
HRESULT KDNEScriptObjNodeOnObjNode::IsFileClass(int iFileClass, bool* pbAnswer) {
  KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::IsFileClass");
  KDN_CHECK_VAR(m_spPdmNodeOnRef);
  CATUnicodeString usPdmClass;
  KDN_CHECK_HR(m_spPdmNodeOnRef->GetPdmClass(&usPdmClass), "spIRepNodeOnParentObject->GetPdmClass");
  unsigned char bAnswer = FALSE;
  KDN_CHECK_HR(KDNPdmSessionUtil::IsCatiaFileClass(static_cast<KDNCatiaFileClass>(iFileClass), usPdmClass, &bAnswer),
               "KDNPdmSessionUtil::IsCatiaFileClass");
  *pbAnswer = bAnswer ? true : false;
  KDN_RETURN_OK;
}

// The numbers 1, 2 and 3 in this getter and the next two are values of KDNCatiaFileClass and have
// to stay in step with it. get_IsLoadedInSession uses the same 3 to recognise a drawing.
HRESULT KDNEScriptObjNodeOnObjNode::get_IsCATProduct(CAT_VARIANT_BOOL& oAnswer) {
  bool bAnswer = false;
  const HRESULT hr = KDNScriptUtil::Boundary("get_IsCATProduct", [&] { return IsFileClass(1, &bAnswer); });
  if (SUCCEEDED(hr)) oAnswer = KDNScriptUtil::ToVariantBool(bAnswer);
  return hr;
}

HRESULT KDNEScriptObjNodeOnObjNode::get_IsCATPart(CAT_VARIANT_BOOL& oAnswer) {
  bool bAnswer = false;
  const HRESULT hr = KDNScriptUtil::Boundary("get_IsCATPart", [&] { return IsFileClass(2, &bAnswer); });
  if (SUCCEEDED(hr)) oAnswer = KDNScriptUtil::ToVariantBool(bAnswer);
  return hr;
}

HRESULT KDNEScriptObjNodeOnObjNode::get_IsCATDrawing(CAT_VARIANT_BOOL& oAnswer) {
  bool bAnswer = false;
  const HRESULT hr = KDNScriptUtil::Boundary("get_IsCATDrawing", [&] { return IsFileClass(3, &bAnswer); });
  if (SUCCEEDED(hr)) oAnswer = KDNScriptUtil::ToVariantBool(bAnswer);
  return hr;
}

// Gets the CATIA file name from PDM and searches the session for a document of that name. A
// document that is not open, or that has no automation interface, gives a success with a null
// oDocument, so the macro has to test the object and not only the result.
HRESULT KDNEScriptObjNodeOnObjNode::get_Document(CATIADocument*& oDocument) {
  // Set outside the boundary so that the output is null on each path that does not find a
  // document.
  oDocument = nullptr;
  return KDNScriptUtil::Boundary("get_Document", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::get_Document");
    KDN_CHECK_VAR(m_spPdmNodeOnRef);
    CATUnicodeString usFileName;
    KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(KDNIPdmNode_var(m_spPdmNodeOnRef), &usFileName, FALSE),
                 "KDNInfoUtil::GetCatiaFileNameFromPdm");
    KDN_CHECK_ASSERT(usFileName.GetLengthInChar() > 0);
    CATDocument* pDoc = nullptr;
    KDN_CHECK_HR(KDNFileUtil::FindDocumentInSession(usFileName, &pDoc, FALSE), "KDNFileUtil::FindDocumentInSession");
    if (!pDoc) KDN_RETURN_OK;
    // After a success the reference taken here passes to the macro and is not released. After a
    // failure the recorded error is cleared, because the call itself still reports success.
    if (FAILED(pDoc->QueryInterface(IID_CATIADocument, reinterpret_cast<void**>(&oDocument)))) {
      CATError::CATCleanLastError();
      KDN_TRACE("pDoc->QueryInterface failed");
      oDocument = nullptr;
    }
    KDN_RETURN_OK;
  });
}

// Gives the first tree node that stands for the PDM node. With bCreate a node that has none gets
// one made, so merely asking can add to the tree nodes; without it an empty list ends in the
// failed check.
HRESULT KDNEScriptObjNodeOnObjNode::FirstRepNode(bool bCreate, CATBaseUnknown_var* pspRepNode) {
  KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::FirstRepNode");
  KDN_CHECK_VAR(m_spPdmNodeOnRef);
  CATListValCATBaseUnknown_var ListOfRepNodes;
  KDN_CHECK_HR(m_spPdmNodeOnRef->GetRepNodes(&ListOfRepNodes, KDNIRepNodeCont_var()),
               "spIPdmNodeOnCatiaFilePdmNode->GetRepNodes");
  if (ListOfRepNodes.Size() == 0 && bCreate) {
    CATListValCATBaseUnknown_var Nodes;
    Nodes.Append(CATBaseUnknown_var(m_spPdmNodeOnRef));
    KDN_CHECK_HR(KDNRepTreeUtil::CreateRepNodes(Nodes, &ListOfRepNodes), "KDNRepTreeUtil::CreateRepNodes");
  }
  // Protects the access to element 1, the first of the list, also when the creation reported
  // success but delivered nothing.
  KDN_CHECK_ASSERT(ListOfRepNodes.Size() > 0);
  *pspRepNode = ListOfRepNodes[1];
  KDN_RETURN_OK;
}

// Goes from the PDM node to its first tree node and from there to the product nodes linked with
// it. S_FALSE with a null product means that none is loaded, a failure that the path itself broke.
// get_Product and get_Part depend on this difference and test the handle after the result.
HRESULT KDNEScriptObjNodeOnObjNode::GetLoadedProduct(CATIProduct_var* pspLoadedProduct) {
  KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::GetLoadedProduct");
  KDN_CHECK_ASSERT(pspLoadedProduct != NULL);
  if (!m_spPdmNodeOnRef) return KDNErrorUtil::AssertionFailedReturn("m_spPdmNodeOnRef != NULL", __FILE__, __LINE__);
  *pspLoadedProduct = NULL_var;
  CATUnicodeString usFileName;
  KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(KDNIPdmNode_var(m_spPdmNodeOnRef), &usFileName, FALSE),
               "KDNInfoUtil::GetCatiaFileNameFromPdm");
  // A drawing is not looked for among the products. Leaving before FirstRepNode also keeps a tree
  // node from being created for it.
  if (KDNFileUtil::FileHasExtension(usFileName, "CATDrawing")) return S_FALSE;
  // The same rule as the loaded state: a node no PDM window shows gets its
  // tree nodes here too.
  CATBaseUnknown_var spFirst;
  KDN_CHECK_HR(FirstRepNode(true, &spFirst), "FirstRepNode");
  // This handle only confirms that the object is a tree node; the link is taken from spFirst.
  KDNIRepNode_var spRepNode(spFirst);
  KDN_CHECK_VAR(spRepNode);
  KDNILinkToPsn_var spLinkToPsn(spFirst);
  KDN_CHECK_VAR(spLinkToPsn);
  CATBoolean bExist = FALSE;
  CATListValCATBaseUnknown_var PsnNodes;
  KDN_CHECK_HR(spLinkToPsn->CorrespondingPsnNodesExist(&bExist, &PsnNodes, nullptr),
               "spLinkToPsn->CorrespondingPsnNodesExist");
  if (!bExist || PsnNodes.Size() == 0) return S_FALSE;
  // When several products stand for the node, the first one of the list is the answer.
  CATIProduct_var spProduct(PsnNodes[1]);
  KDN_CHECK_VAR(spProduct);
  *pspLoadedProduct = spProduct;
  KDN_RETURN_OK;
}

// A drawing counts as loaded when a document with its file name is open in the session, a node of
// another class when a product is linked to its tree node.
HRESULT KDNEScriptObjNodeOnObjNode::get_IsLoadedInSession(CAT_VARIANT_BOOL& oAnswer) {
  bool bAnswer = false;
  const HRESULT hr = KDNScriptUtil::Boundary("get_IsLoadedInSession", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::get_IsLoadedInSession");
    KDN_CHECK_VAR(m_spPdmNodeOnRef);
    bool bDrawing = false;
    KDN_CHECK_HR(IsFileClass(3, &bDrawing), "KDNPdmSessionUtil::IsCatiaFileClass");
    if (bDrawing) {
      CATUnicodeString usFileName;
      // Failures of the name and of the search are traced but not passed on: for a drawing the
      // answer is then false with a successful result.
      HRESULT hrName = KDNInfoUtil::GetCatiaFileNameFromPdm(KDNIPdmNode_var(m_spPdmNodeOnRef), &usFileName, FALSE);
      KDN_CHECK_HR_TRACE(hrName, "KDNInfoUtil::GetCatiaFileNameFromPdm");
      if (SUCCEEDED(hrName) && usFileName.GetLengthInChar() > 0) {
        CATDocument* pDoc = nullptr;
        const HRESULT hrFind = KDNFileUtil::FindDocumentInSession(usFileName, &pDoc, FALSE);
        KDN_CHECK_HR_TRACE(hrFind, "KDNFileUtil::FindDocumentInSession");
        bAnswer = SUCCEEDED(hrFind) && pDoc;
      }
      KDN_RETURN_OK;
    }
    // Another class: its tree node (made when no PDM window shows the node)
    // knows whether a product stands for it.
    CATBaseUnknown_var spFirst;
    KDN_CHECK_HR(FirstRepNode(true, &spFirst), "FirstRepNode");
    KDNIRepNode_var spRepNode(spFirst);
    KDN_CHECK_VAR(spRepNode);
    KDNILinkToPsn_var spLinkToPsn(spRepNode);
    // A tree node without the link interface counts as not loaded here, whereas GetLoadedProduct
    // treats the same case as a failure.
    if (!spLinkToPsn) KDN_RETURN_OK;
    CATBoolean bExist = FALSE;
    // Only the yes or no matters, so the list of products is not asked for.
    KDN_CHECK_HR(spLinkToPsn->CorrespondingPsnNodesExist(&bExist, nullptr, nullptr),
                 "spLinkToPsn->CorrespondingPsnNodesExist");
    bAnswer = bExist ? true : false;
    KDN_RETURN_OK;
  });
  if (SUCCEEDED(hr)) oAnswer = KDNScriptUtil::ToVariantBool(bAnswer);
  return hr;
}

// A node that is not loaded gives a success with a null oProduct. When a product is found, the
// reference taken by QueryInterface passes to the macro.
HRESULT KDNEScriptObjNodeOnObjNode::get_Product(CATIAProduct*& oProduct) {
  oProduct = nullptr;
  return KDNScriptUtil::Boundary("get_Product", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::get_Product");
    KDN_CHECK_VAR(m_spPdmNodeOnRef);
    CATIProduct_var spLoadedProduct;
    KDN_CHECK_HR(GetLoadedProduct(&spLoadedProduct), "GetLoadedProduct");
    if (!spLoadedProduct) KDN_RETURN_OK;
    KDN_CHECK_HR(spLoadedProduct->QueryInterface(IID_CATIAProduct, reinterpret_cast<void**>(&oProduct)),
                 "spLoadedProduct->QueryInterface");
    KDN_RETURN_OK;
  });
}

// Goes further than get_Product: from the loaded product to its document, to the root object of
// that document and to the part interface of the root. A loaded product whose root is no part
// gives a success with a null oPart.
HRESULT KDNEScriptObjNodeOnObjNode::get_Part(CATIAPart*& oPart) {
  oPart = nullptr;
  return KDNScriptUtil::Boundary("get_Part", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::get_Part");
    KDN_CHECK_VAR(m_spPdmNodeOnRef);
    CATIProduct_var spLoadedProduct;
    KDN_CHECK_HR(GetLoadedProduct(&spLoadedProduct), "GetLoadedProduct");
    if (!spLoadedProduct) KDN_RETURN_OK;
    CATDocument* pDocument = nullptr;
    KDN_CHECK_HR(KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spLoadedProduct, &pDocument, TRUE, TRUE),
                 "KDNPsnTreeUtil::GetDocumentPtrFromPsnNode");
    KDN_CHECK_ASSERT(pDocument);
    CATISpecObject_var spRoot;
    // A failure is traced only. When no root was delivered, spRoot is still null and the test
    // below ends the call without a part.
    KDN_CHECK_HR_TRACE(KDNDocUtil::GetRootSpecObjectFromDocumentPtr(pDocument, &spRoot),
                       "KDNDocUtil::GetRootSpecObjectFromDocumentPtr");
    CATIPrtPart_var spPrtPartOnProduct(spRoot);
    if (!spPrtPartOnProduct) KDN_RETURN_OK;
    if (FAILED(spPrtPartOnProduct->QueryInterface(IID_CATIAPart, reinterpret_cast<void**>(&oPart)))) {
      // Clears what the failed query may have written, so the macro does not receive a pointer
      // together with the failure.
      oPart = nullptr;
      KDN_CHECK_HR(E_FAIL, "spPrtPartOnProduct->QueryInterface");
    }
    KDN_RETURN_OK;
  });
}
