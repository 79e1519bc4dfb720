// Walks below and above a tree node: its direct children filtered by class or
// attribute, every node below it, the object node under a relation node, the
// test of an only child of another authoring tool, the nearest object node
// above it and the root of its branch.
//
// All of them read the tree and never change it. Walks over the depth of the
// tree keep their own stack of pending levels: a tree can be thousands of
// levels deep (long revision chains shown as trees), deeper than the call
// stack would allow one call per level.

#include <utility>
#include <vector>

#include "KDNDebugUtil.h"
#include "KDNERepNodeOnRepNode.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

HRESULT KDNERepNodeOnRepNode::GetFilteredDirectChildren(const CATUnicodeString& usClassName,
                                                        CATListValCATBaseUnknown_var* pListOfRepNodes) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetFilteredDirectChildren");
  KDN_CHECK_ASSERT(pListOfRepNodes != NULL);
  pListOfRepNodes->RemoveAll();
  CATListValCATBaseUnknown_var Children;
  HRESULT hr = GetDirectChildren(&Children, FALSE);
  KDN_CHECK_HR(hr, "GetDirectChildren");
  for (int i = 1; i <= Children.Size(); i++) {
    KDNIRepNode_var spIRepNodeOnChild(Children[i]);
    KDN_CHECK_VAR(spIRepNodeOnChild);
    KDNIPdmNode_var spIPdmNodeOnChild;
    hr = spIRepNodeOnChild->GetPdmNode(&spIPdmNodeOnChild, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNodeOnChild->GetPdmNode");
    // An object matches by its exact class; a relation also through a
    // class that contains the name or through its parent classes.
    KDNIPdmObjNode_var spIPdmObjNodeOnChild(spIPdmNodeOnChild);
    if (!!spIPdmObjNodeOnChild) {
      CATUnicodeString usChildClass;
      hr = spIPdmObjNodeOnChild->GetClassAttr(&usChildClass, NULL);
      KDN_CHECK_HR(hr, "spIPdmObjNodeOnChild->GetClassAttr");
      if (usChildClass == usClassName) pListOfRepNodes->Append(Children[i]);
      continue;
    }
    KDNIPdmRelNode_var spIPdmRelNodeOnChild(spIPdmNodeOnChild);
    KDN_CHECK_VAR(spIPdmRelNodeOnChild);
    CATBoolean bIsA = FALSE;
    hr = spIPdmRelNodeOnChild->IsA(usClassName, &bIsA);
    KDN_CHECK_HR(hr, "spIPdmRelNodeOnChild->IsA");
    if (bIsA) pListOfRepNodes->Append(Children[i]);
  }
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::GetFilteredDirectChildren(const CATUnicodeString& usAttrName,
                                                        const CATUnicodeString& usAttrValue,
                                                        CATListValCATBaseUnknown_var* pListOfRepNodes) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetFilteredDirectChildren");
  KDN_CHECK_ASSERT(pListOfRepNodes != NULL);
  pListOfRepNodes->RemoveAll();
  CATListValCATBaseUnknown_var Children;
  HRESULT hr = GetDirectChildren(&Children, FALSE);
  KDN_CHECK_HR(hr, "GetDirectChildren");
  for (int i = 1; i <= Children.Size(); i++) {
    KDNIRepNode_var spIRepNodeOnChild(Children[i]);
    KDN_CHECK_VAR(spIRepNodeOnChild);
    CATUnicodeString usValue;
    hr = spIRepNodeOnChild->GetPdmNodeAttributeValue(usAttrName, &usValue);
    if (FAILED(hr)) {
      // No value to compare: the child is not among the matches.
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    if (usValue == usAttrValue) pListOfRepNodes->Append(Children[i]);
  }
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::ForEachLevelBelow(
    CATBoolean bSkipRightToLeft, const std::function<HRESULT(const CATListValCATBaseUnknown_var&)>& iOnLevel) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::ForEachLevelBelow");
  // Each level is handed over whole when it is read; then the levels below
  // its children follow, first child first. A pending level is the list of
  // a node's children with the position of the next one to descend into.
  struct PendingLevel {
    CATListValCATBaseUnknown_var Children;
    int iNext;
  };
  std::vector<PendingLevel> Stack;
  Stack.push_back(PendingLevel{CATListValCATBaseUnknown_var(), 1});
  HRESULT hr = GetDirectChildren(&Stack.back().Children, bSkipRightToLeft);
  KDN_CHECK_HR(hr, "GetDirectChildren");
  KDN_CHECK_HR(iOnLevel(Stack.back().Children), "iOnLevel");

  while (!Stack.empty()) {
    PendingLevel& Top = Stack.back();
    if (Top.iNext > Top.Children.Size()) {
      Stack.pop_back();
      continue;
    }
    KDNIRepNode_var spIRepNodeOnChild(Top.Children[Top.iNext++]);
    KDN_CHECK_VAR(spIRepNodeOnChild);
    PendingLevel Below{CATListValCATBaseUnknown_var(), 1};
    hr = spIRepNodeOnChild->GetDirectChildren(&Below.Children, bSkipRightToLeft);
    KDN_CHECK_HR(hr, "spIRepNodeOnChild->GetDirectChildren");
    KDN_CHECK_HR(iOnLevel(Below.Children), "iOnLevel");
    if (Below.Children.Size() > 0) Stack.push_back(std::move(Below));
  }
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::GetAllChildren(CATListValCATBaseUnknown_var* pListOfRepNodes,
                                             CATBoolean bSkipRightToLeft) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetAllChildren");
  KDN_CHECK_ASSERT(pListOfRepNodes != NULL);
  KDN_CHECK_HR(ForEachLevelBelow(bSkipRightToLeft,
                                 [pListOfRepNodes](const CATListValCATBaseUnknown_var& Level) {
                                   pListOfRepNodes->Append(Level);
                                   return S_OK;
                                 }),
               "ForEachLevelBelow");
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::GetSingleDirectObjChildOfRelRepNode(KDNIRepNode_var* pspIRepNodeOnChildObj) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetSingleDirectObjChildOfRelRepNode");
  KDN_CHECK_ASSERT(pspIRepNodeOnChildObj != NULL);
  CATBoolean bRepresentsPdmRelNode = FALSE;
  HRESULT hr = RepresentsPdmRelNode(&bRepresentsPdmRelNode, NULL);
  KDN_CHECK_HR(hr, "RepresentsPdmRelNode");
  KDN_CHECK_ASSERT(bRepresentsPdmRelNode);
  CATListValCATBaseUnknown_var Children;
  hr = GetDirectChildren(&Children, FALSE);
  KDN_CHECK_HR(hr, "GetDirectChildren");
  KDN_CHECK_ASSERT(Children.Size() == 1);
  KDNIRepNode_var spIRepNodeOnChild(Children[1]);
  KDN_CHECK_VAR(spIRepNodeOnChild);
  CATBoolean bRepresentsPdmObjNode = FALSE;
  hr = spIRepNodeOnChild->RepresentsPdmObjNode(&bRepresentsPdmObjNode);
  KDN_CHECK_HR(hr, "spIRepNodeOnChild->RepresentsPdmObjNode");
  KDN_CHECK_ASSERT(bRepresentsPdmObjNode);
  *pspIRepNodeOnChildObj = spIRepNodeOnChild;
  KDN_RETURN_OK;
}

CATBoolean KDNERepNodeOnRepNode::ChildBelongsToExternalAuthTool() {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::ChildBelongsToExternalAuthTool");
  if (!KDNSchemaUtil::CheckForCadOwner()) return FALSE;
  CATListValCATBaseUnknown_var Children;
  HRESULT hr = GetDirectChildren(&Children, FALSE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return FALSE;
  }
  if (Children.Size() != 1) return FALSE;
  KDNIRepNode_var spIRepNodeOnChild(Children[1]);
  if (!spIRepNodeOnChild) return FALSE;
  KDNIPdmNode_var spIPdmNodeOnChild;
  hr = spIRepNodeOnChild->GetPdmNode(&spIPdmNodeOnChild, TRUE, NULL);
  if (FAILED(hr) || !spIPdmNodeOnChild) {
    KDNErrorUtil::ForgetError(hr);
    return FALSE;
  }
  return spIRepNodeOnChild->BelongsToExternalAuthoringTool() ? TRUE : FALSE;
}

HRESULT KDNERepNodeOnRepNode::GetParentObject(KDNIRepNode_var* pspIRepNodeOnParentObject,
                                              KDNIRepNode_var* pspIRepNodeOnRelation) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetParentObject");
  KDN_CHECK_ASSERT(pspIRepNodeOnParentObject != NULL);
  *pspIRepNodeOnParentObject = NULL_var;
  if (pspIRepNodeOnRelation) *pspIRepNodeOnRelation = NULL_var;

  KDNIRepNode_var spIRepNodeOnParent;
  HRESULT hr = GetParent(&spIRepNodeOnParent);
  if (FAILED(hr)) return hr;  // a root has no parent object
  CATBoolean bParentIsObject = FALSE;
  hr = spIRepNodeOnParent->RepresentsPdmObjNode(&bParentIsObject);
  KDN_CHECK_HR(hr, "spIRepNodeOnParent->RepresentsPdmObjNode");
  if (bParentIsObject) {
    // This node is a relation node right under its object.
    *pspIRepNodeOnParentObject = spIRepNodeOnParent;
    if (pspIRepNodeOnRelation) {
      *pspIRepNodeOnRelation = KDNIRepNode_var(GetImpl());
      KDN_CHECK_VAR(*pspIRepNodeOnRelation);
    }
  } else {
    // This node is an object node under a relation node.
    hr = spIRepNodeOnParent->GetParent(pspIRepNodeOnParentObject);
    KDN_CHECK_HR(hr, "spIRepNodeOnParent->GetParent");
    if (pspIRepNodeOnRelation) *pspIRepNodeOnRelation = spIRepNodeOnParent;
  }
  KDN_CHECK_VAR(*pspIRepNodeOnParentObject);
  CATBoolean bParentObjectIsObject = FALSE;
  hr = (*pspIRepNodeOnParentObject)->RepresentsPdmObjNode(&bParentObjectIsObject);
  KDN_CHECK_HR(hr, "(*pspIRepNodeOnParentObject)->RepresentsPdmObjNode");
  KDN_CHECK_ASSERT(bParentObjectIsObject);
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::GetRootParentObject(KDNIRepNode_var* pspIRepNodeOnRootParentObject,
                                                  CATListValCATBaseUnknown_var* pPath, CATBoolean bInsertAtFront) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetRootParentObject");
  KDN_CHECK_ASSERT(pspIRepNodeOnRootParentObject != NULL);
  if (pPath) pPath->RemoveAll();
  KDNIRepNode_var spIRepNodeOnCurrent(GetImpl());
  KDN_CHECK_VAR(spIRepNodeOnCurrent);
  int iSteps = 0;
  for (;;) {
    KDNIRepNode_var spIRepNodeOnParentObject, spIRepNodeOnRelation;
    HRESULT hr = spIRepNodeOnCurrent->GetParentObject(&spIRepNodeOnParentObject, &spIRepNodeOnRelation);
    if (FAILED(hr)) {
      // Whatever the reason, the walk ends at the current node.
      KDNErrorUtil::ForgetError(hr);
      break;
    }
    if (pPath) {
      if (bInsertAtFront)
        pPath->InsertAt(1, spIRepNodeOnRelation);
      else
        pPath->Append(spIRepNodeOnRelation);
    }
    KDN_CHECK_VAR(spIRepNodeOnParentObject);
    spIRepNodeOnCurrent = spIRepNodeOnParentObject;
    iSteps++;
  }
  *pspIRepNodeOnRootParentObject = spIRepNodeOnCurrent;
  if (iSteps > 0)
    KDN_TRACE("the root node is '", KDNTraceUtil::GetNodeString(spIRepNodeOnCurrent), "'");
  else
    KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIRepNodeOnCurrent), "' is itself a root node");
  KDN_RETURN_OK;
}
