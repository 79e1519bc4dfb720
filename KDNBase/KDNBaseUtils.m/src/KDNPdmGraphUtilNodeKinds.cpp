// What a node of the PDM graph is: CATProduct files, part-to-part and CAD
// structure relations, standard parts and template files, the part
// structure above a part and the instance names used below it.

#include <string>
#include <unordered_set>
#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNBomType.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNInfoUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNTraceUtil.h"

namespace {

// Whether the relation is of one of the classes, asked in list order.
HRESULT NodeKindsRelationIsOfOneClass(const KDNIPdmRelNode_var& spIPdmRelNode, const CATListValCATUnicodeString& ClassNames,
                             CATBoolean* pbIsOfOneClass) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::NodeKindsRelationIsOfOneClass");
  for (int i = 1; i <= ClassNames.Size(); i++) {
    CATBoolean bIsA = FALSE;
    const HRESULT hr = spIPdmRelNode->IsA(ClassNames[i], &bIsA);
    KDN_CHECK_HR(hr, "spIPdmRelNode->IsA");
    if (bIsA) {
      *pbIsOfOneClass = TRUE;
      KDN_RETURN_OK;
    }
  }
  *pbIsOfOneClass = FALSE;
  KDN_RETURN_OK;
}

// The KdnInfo entry as a flag: TRUE for "true", "True" and "TRUE" only (not
// for the other true forms the boolean reading knows, such as "1"); FALSE
// for anything else, a missing entry or a failed read.
CATBoolean NodeKindsKdnInfoFlagIsTrue(const KDNIPdmNode_var& spIPdmNode, const char* pcEntryName) {
  CATUnicodeString usValue;
  CATBoolean bExists = FALSE;
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr(pcEntryName, &usValue, FALSE, &bExists, TRUE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return FALSE;
  }
  if (!bExists) return FALSE;
  return (usValue == "true" || usValue == "True" || usValue == "TRUE") ? TRUE : FALSE;
}

}  // namespace

HRESULT KDNPdmGraphUtil::IsCatProductNode(const KDNIPdmObjNode_var& spIPdmObjNode, CATBoolean* pbIsCatProductNode) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::IsCatProductNode");
  KDN_CHECK_ASSERT(pbIsCatProductNode != NULL);
  *pbIsCatProductNode = FALSE;
  const KDNIPdmNode_var spIPdmNode(spIPdmObjNode);
  KDN_CHECK_VAR(spIPdmNode);
  CATUnicodeString usClassName;
  HRESULT hr = spIPdmNode->GetClassName(&usClassName);
  KDN_CHECK_HR(hr, "spIPdmNode->GetClassName");
  CATUnicodeString usCatProductClass;
  hr = KDNPdmSessionUtil::GetCatiaFileClassInfo(KDN_CATIAFILECLASS_CATPRODUCT, &usCatProductClass, NULL, NULL,
                                                KDN_BOM_TYPE_NONBOM);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetCatiaFileClassInfo");
  *pbIsCatProductNode = (usClassName == usCatProductClass) ? TRUE : FALSE;
  KDN_RETURN_OK;
}

HRESULT KDNPdmGraphUtil::IsPartToPartRelationNode(const KDNIPdmRelNode_var& spIPdmRelNode,
                                                  CATBoolean* pbIsPartToPartRelationNode) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::IsPartToPartRelationNode");
  KDN_CHECK_VAR(spIPdmRelNode);
  KDN_CHECK_ASSERT(pbIsPartToPartRelationNode != NULL);
  CATListValCATUnicodeString ClassNames;
  HRESULT hr = KDNPdmSessionUtil::GetPartToPartRelationClassNames(&ClassNames);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPartToPartRelationClassNames");
  hr = NodeKindsRelationIsOfOneClass(spIPdmRelNode, ClassNames, pbIsPartToPartRelationNode);
  KDN_CHECK_HR(hr, "NodeKindsRelationIsOfOneClass");
  KDN_RETURN_OK;
}

HRESULT KDNPdmGraphUtil::IsCadStructureRelationNode(const KDNIPdmRelNode_var& spIPdmRelNode,
                                                    CATBoolean* pbIsCadStructureRelationNode,
                                                    const CATBoolean& bFileStructureAlsoInBomMode) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::IsCadStructureRelationNode");
  KDN_CHECK_VAR(spIPdmRelNode);
  KDN_CHECK_ASSERT(pbIsCadStructureRelationNode != NULL);
  CATListValCATUnicodeString ClassNames;
  HRESULT hr = KDNPdmSessionUtil::GetStructureRelationClassNames(&ClassNames, bFileStructureAlsoInBomMode);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetStructureRelationClassNames");
  hr = NodeKindsRelationIsOfOneClass(spIPdmRelNode, ClassNames, pbIsCadStructureRelationNode);
  KDN_CHECK_HR(hr, "NodeKindsRelationIsOfOneClass");
  KDN_RETURN_OK;
}

CATBoolean KDNPdmGraphUtil::IsStandardPart(const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::IsStandardPart");
  return NodeKindsKdnInfoFlagIsTrue(spIPdmNode, "KdnIsStandardPart");
}

CATBoolean KDNPdmGraphUtil::IsTemplateFile(const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::IsTemplateFile");
  return NodeKindsKdnInfoFlagIsTrue(spIPdmNode, "KdnIsTemplateFile");
}

HRESULT KDNPdmGraphUtil::IsSubPartOf(const KDNIPdmNode_var& spIPdmNodeOnSubPart,
                                     const KDNIPdmNode_var& spIPdmNodeOnSuperPart, CATBoolean* pbIsSubPart) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::IsSubPartOf");
  KDN_CHECK_VAR(spIPdmNodeOnSubPart);
  KDN_CHECK_VAR(spIPdmNodeOnSuperPart);
  KDN_CHECK_ASSERT(pbIsSubPart != NULL);
  *pbIsSubPart = FALSE;
  const KDNIPdmObjNode_var spIPdmObjNodeOnSubPart(spIPdmNodeOnSubPart);
  KDN_CHECK_VAR(spIPdmObjNodeOnSubPart);

  CATListValCATUnicodeString ClassNames;
  HRESULT hr = KDNPdmSessionUtil::GetPartToPartRelationClassNames(&ClassNames);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPartToPartRelationClassNames");
  if (ClassNames.Size() == 0) KDN_RETURN_OK;

  // Depth first upwards from the sub-part, in the order the node model lists
  // the parents. Every part is walked once: the answer for a structure
  // without cycles is the same as walking every path, a cycle ends, and
  // parts shared by several paths cost once. The walk keeps its own stack,
  // so a deep structure does not exhaust the call stack.
  struct Frame {
    CATListValCATBaseUnknown_var Parents;
    int iNext = 1;
  };
  std::vector<Frame> Stack;
  std::unordered_set<std::u16string> Visited;
  Visited.insert(spIPdmNodeOnSubPart->GetPdmKey().GetUnits());

  auto PushParentsOf = [&](const KDNIPdmObjNode_var& spIPdmObjNode) -> HRESULT {
    Frame NewFrame;
    for (int i = 1; i <= ClassNames.Size(); i++) {
      CATListValCATBaseUnknown_var Rels, Parents;
      const HRESULT hrLeft = spIPdmObjNode->GetLeftNodes(ClassNames[i], &Rels, &Parents, ALL_NODES, TRUE,
                                                         CATListValCATUnicodeString(), FALSE);
      if (FAILED(hrLeft)) return hrLeft;
      NewFrame.Parents.Append(Parents);
    }
    Stack.push_back(std::move(NewFrame));
    return S_OK;
  };
  hr = PushParentsOf(spIPdmObjNodeOnSubPart);
  KDN_CHECK_HR(hr, "spIPdmObjNode->GetLeftNodes");

  while (!Stack.empty()) {
    Frame& Top = Stack.back();
    if (Top.iNext > Top.Parents.Size()) {
      Stack.pop_back();
      continue;
    }
    const KDNIPdmNode_var spIPdmNodeOnParent(Top.Parents[Top.iNext++]);
    KDN_CHECK_VAR(spIPdmNodeOnParent);
    CATBoolean bKeysAreEqual = FALSE;
    hr = KeysAreEqual(spIPdmNodeOnParent, spIPdmNodeOnSuperPart, &bKeysAreEqual);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::KeysAreEqual");
    if (bKeysAreEqual) {
      *pbIsSubPart = TRUE;
      KDN_RETURN_OK;
    }
    if (!Visited.insert(spIPdmNodeOnParent->GetPdmKey().GetUnits()).second) continue;
    const KDNIPdmObjNode_var spIPdmObjNodeOnParent(spIPdmNodeOnParent);
    KDN_CHECK_VAR(spIPdmObjNodeOnParent);
    hr = PushParentsOf(spIPdmObjNodeOnParent);
    KDN_CHECK_HR(hr, "spIPdmObjNode->GetLeftNodes");
  }
  KDN_RETURN_OK;
}

namespace {

// Hands each structure relation below the part (most recently updated
// nodes) to Visit, class by class in the session's order, until Visit fails
// or sets *pbStop.
template <typename Visitor>
HRESULT NodeKindsVisitStructureRelations(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart, Visitor Visit) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::NodeKindsVisitStructureRelations");
  KDN_CHECK_VAR(spIPdmObjNodeOnPart);
  CATListValCATUnicodeString ClassNames;
  HRESULT hr = KDNPdmSessionUtil::GetStructureRelationClassNames(&ClassNames, FALSE);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetStructureRelationClassNames");
  for (int i = 1; i <= ClassNames.Size(); i++) {
    CATListValCATBaseUnknown_var Rels;
    hr = spIPdmObjNodeOnPart->GetRightNodes(ClassNames[i], &Rels, NULL, MOST_RECENTLY_UPDATED_NODES, TRUE,
                                            CATListValCATUnicodeString(), FALSE);
    KDN_CHECK_HR(hr, "spIPdmObjNodeOnPart->GetRightNodes");
    for (int j = 1; j <= Rels.Size(); j++) {
      const KDNIPdmNode_var spIPdmNodeOnRelation(Rels[j]);
      KDN_CHECK_VAR(spIPdmNodeOnRelation);
      bool bStop = false;
      hr = Visit(spIPdmNodeOnRelation, &bStop);
      if (FAILED(hr)) return hr;
      if (bStop) KDN_RETURN_OK;
    }
  }
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNPdmGraphUtil::InstanceNameInUse(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                           const CATUnicodeString& usInstanceName, CATBoolean* pbInUse) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::InstanceNameInUse");
  KDN_CHECK_ASSERT(pbInUse != NULL);
  *pbInUse = FALSE;
  return NodeKindsVisitStructureRelations(
      spIPdmObjNodeOnPart, [&](const KDNIPdmNode_var& spIPdmNodeOnRelation, bool* pbStop) -> HRESULT {
        const HRESULT hr = KDNInfoUtil::CatiaInstanceNameIsUsedInRelation(spIPdmNodeOnRelation, usInstanceName, pbInUse);
        KDN_CHECK_HR(hr, "KDNInfoUtil::CatiaInstanceNameIsUsedInRelation");
        *pbStop = *pbInUse != FALSE;
        KDN_RETURN_OK;
      });
}

// The relations InstanceNameInUse looks at, and per relation the names it
// compares with.
HRESULT KDNPdmGraphUtil::GetInstanceNamesInUse(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                               CATListValCATUnicodeString* pInstanceNames) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetInstanceNamesInUse");
  KDN_CHECK_ASSERT(pInstanceNames != NULL);
  return NodeKindsVisitStructureRelations(
      spIPdmObjNodeOnPart, [&](const KDNIPdmNode_var& spIPdmNodeOnRelation, bool*) -> HRESULT {
        const HRESULT hr = KDNInfoUtil::GetCatiaInstanceNamesUsedInRelation(spIPdmNodeOnRelation, pInstanceNames);
        KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaInstanceNamesUsedInRelation");
        KDN_RETURN_OK;
      });
}
