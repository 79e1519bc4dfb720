// The tree update: where changes of the session's PDM graph reach a window.
// It walks the window's trees, asks for every tree node which PDM nodes to
// show below it, reuses the tree nodes that exist, creates the missing ones
// and descends into them; then it refreshes the window.
//
// One PDM level is two tree levels (object, relation, object, ...); limits
// in PDM levels are compared with twice their value. The path from the
// start node down to the node being visited is kept by PDM key in
// m_HandledNodesHt: a relation already on the path is not shown again below
// itself, which ends the walk in cyclic structures. Relations of the
// document-structure main class that are not of the session's own
// document-structure class get their tree node in place, but the tree below
// them is built after the main walk, with a level count of its own.
//
// A relation node shows one object. When the far end of its relation has
// changed (another generation of the object superseded the old one), the
// update shows the new object below it and removes the old object's
// subtree; readers never do this.
//
// The update only adds (apart from that repair); removal is de-expansion.

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "CATListValKDNNodeRelationInfo.h"
#include "KDNDebugUtil.h"
#include "KDNENodeRelationsOnNode.h"
#include "KDNERepNodeContOnRepNodeCont.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNMessageUtil.h"
#include "KDNNodeRelationInfo.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPdmTreeObj.h"
#include "KDNPdmTreeRel.h"
#include "KDNRepTreeUtil.h"
#include "CATListPtrKDNPdmTreeObj.h"
#include "KDNSchema.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

namespace {

const char* const kRepNodeContUpdateRepToRep = "RepToRep";

// The schema's maximum expansion level in PDM levels (-1: none), read again
// by every update of a start node.
int s_MaxExpansionLevel = -1;

std::string RepNodeContUpdateText(const CATUnicodeString& usText) { return usText.ConvertToChar(); }

// Marks an update of the container as running for the life of the object.
class RepNodeContRunningUpdate {
 public:
  explicit RepNodeContRunningUpdate(CATBoolean& bRunning) : m_bRunning(bRunning) { m_bRunning = TRUE; }
  ~RepNodeContRunningUpdate() { m_bRunning = FALSE; }

 private:
  CATBoolean& m_bRunning;
};

}  // namespace

// State shared by one walk: the caller's switches and lists, the relations
// and objects already met in this update, the deferred sub-trees and the
// session's two relation classes (read on first use).
struct KDNERepNodeContOnRepNodeCont::UpdateWalk {
  const CATListValKDNNodeRelationInfo* pRelations;
  CATBoolean bFirstLevelOnly;
  CATBoolean* pbWindowNeedsUpdate;
  CATListValCATBaseUnknown_var* pNewRelRepNodes;
  CATListValCATBaseUnknown_var* pNewObjRepNodes;
  CATBoolean bCollect;
  int iNodeColor;
  std::unordered_set<std::string>* pHandledRelations;
  KDNRepNodeContHandledObjects* pHandledObjects;
  CATListValCATBaseUnknown_var* pMMLRelRepNodes;
  const int* piLevelLimit;
  CATBoolean* pbMaxLevelReached;
  bool bClassesRead;
  CATUnicodeString usMMLClass;
  CATUnicodeString usDocStructClass;
};

namespace {

// One open tree node of the walk, with the children selected for it.
struct RepNodeContUpdateFrame {
  RepNodeContUpdateFrame(const KDNIRepNode_var& spIRepNode, CATBoolean bIsRelation, CATBoolean bFirstLevel,
                         int iLevel, int iKeyOnPath, int iKeysHandedOn)
      : spIRepNodeOnParent(spIRepNode),
        bParentIsRelation(bIsRelation),
        iFirstLevel(bFirstLevel),
        RecursionLevel(iLevel),
        iEnteredKey(iKeyOnPath),
        iHandedKeys(iKeysHandedOn) {}

  KDNIRepNode_var spIRepNodeOnParent;
  CATBoolean bParentIsRelation;
  CATBoolean iFirstLevel;
  int RecursionLevel;
  int iEnteredKey;  // the key this frame put on the path (KDNRepNodeContPathKeys::kNotEntered: none)
  // The keys of the ancestors closed when the walk went down into their last
  // child: the top ones of the walk's handed keys, taken off the path when
  // this frame closes.
  int iHandedKeys;
  KDNERepNodeContOnRepNodeCont::ChildSelection Children;
  int iNext = 1;
};

// The path's block grows by moving its frames, never by copying their lists.
static_assert(std::is_nothrow_move_constructible_v<RepNodeContUpdateFrame>, "frames move without a copy");

// Removes the linked children of the relation node other than the one it
// shows now (whole subtrees).
HRESULT RepNodeContDropOtherObjects(KDNERepNodeContOnRepNodeCont* pCont, const KDNIRepNode_var& spIRepNodeOnRelation,
                                    const KDNIRepNode_var& spIRepNodeOnShown) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::DropOtherObjects");
  KDNINodeRelations_var spINodeRelationsOnRelation(spIRepNodeOnRelation);
  KDN_CHECK_VAR(spINodeRelationsOnRelation);
  // Usually the node shows just the one: counted without a list.
  static const CATUnicodeString usRepToRep(kRepNodeContUpdateRepToRep);
  if (KDNENodeRelationsOnNode* pRelations = KDNENodeRelationsOnNode::OfInterface(spINodeRelationsOnRelation))
    if (pRelations->GetRightNodeCount(usRepToRep) < 2) KDN_RETURN_OK;
  CATListValCATBaseUnknown_var Linked;
  const KDNNodesToRetrieve AllNodes = ALL_NODES;
  HRESULT hr = spINodeRelationsOnRelation->GetRightNodeList(kRepNodeContUpdateRepToRep, &Linked, AllNodes);
  KDN_CHECK_HR(hr, "spINodeRelationsOnRelation->GetRightNodeList");
  if (Linked.Size() < 2) KDN_RETURN_OK;
  const KDNIRepNode* pShown = spIRepNodeOnShown;
  for (int i = Linked.Size(); i >= 1; i--) {
    KDNIRepNode_var spIRepNodeOnOld(Linked[i]);
    KDN_CHECK_VAR(spIRepNodeOnOld);
    if (static_cast<const KDNIRepNode*>(spIRepNodeOnOld) == pShown) continue;
    KDN_TRACE_LINE("KDNERepNodeContOnRepNodeCont::DropOtherObjects -> ", KDNTraceUtil::GetNodeString(spIRepNodeOnOld),
                   " replaced by ", KDNTraceUtil::GetNodeString(spIRepNodeOnShown));
    hr = pCont->RecursiveRemoveRepTree(&spIRepNodeOnOld, FALSE, FALSE);
    KDN_CHECK_HR(hr, "RecursiveRemoveRepTree");
  }
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNERepNodeContOnRepNodeCont::RecursiveUpdateRepTreeAdd(
    const KDNIRepNode_var& spIRepNodeOnStart, UpdateWalk& Walk, CATBoolean iFirstLevel, int RecursionLevel,
    const KDNIRepNode_var* pspIRepNodeOnOtherStartNodeForFirstLevel) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::RecursiveUpdateRepTreeAdd");
  KDN_CHECK_VAR(spIRepNodeOnStart);
  KDN_CHECK_ASSERT(Walk.pMMLRelRepNodes);

  // The open frames, in one block grown by doubling: a frame moves with its
  // lists (moving a list copies no element), and popping frees nothing. A
  // frame is closed as soon as the walk goes down into its last child, and
  // its key on the path is handed on to that child's frame (a key in
  // HandedKeys): the block holds the frames that still have children to
  // visit, so that a deep chain keeps one key per level open, not a frame.
  // No reference into a frame is held across the push of another.
  std::vector<RepNodeContUpdateFrame> Stack;
  Stack.reserve(64);
  std::vector<int> HandedKeys;
  KDNRepNodeContPathKeys& Path = m_HandledNodesHt;
  // Takes a closed frame's own key and the keys handed on to it off the path.
  auto LeaveFrame = [&HandedKeys, &Path](const RepNodeContUpdateFrame& Frame) {
    Path.Leave(Frame.iEnteredKey);
    for (int k = 0; k < Frame.iHandedKeys; k++) {
      Path.Leave(HandedKeys.back());
      HandedKeys.pop_back();
    }
  };
  // Takes every key of the walk off the path again (on failure).
  auto LeavePath = [&Stack, &HandedKeys, &Path]() {
    for (RepNodeContUpdateFrame& Frame : Stack) Path.Leave(Frame.iEnteredKey);
    Stack.clear();
    for (int iKey : HandedKeys) Path.Leave(iKey);
    HandedKeys.clear();
  };
  // A failure of a step that the level catches (bCaught) is traced with its
  // error's message and handed on as a failure without error object; the
  // checks before the node is entered, and those that a level returns
  // directly, hand on their error. A message for the user (a session
  // setting the site lacks, say) is handed on as it is: the user learns what
  // is missing instead of an internal error.
  auto Fail = [&LeavePath](HRESULT hrFailed, bool bCaught) -> HRESULT {
    LeavePath();
    if (!bCaught) return hrFailed;
    CATError* pError = CATError::CATGetLastError(hrFailed);
    if (!pError) return E_FAIL;
    KDN_TRACE_LINE("KDNERepNodeContOnRepNodeCont::RecursiveUpdateRepTreeAdd -> ", pError->GetNLSMessage());
    if (!KDNErrorUtil::IsInternalError(pError)) return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
    pError->Release();
    return E_FAIL;
  };
  // Set by Enter when the failure it returns is one the level returns
  // directly (not one it catches).
  bool bDirectFailure = false;
  // The relations followed and the node's path from its root, while tracing.
  auto TracePlace = [&Walk](const KDNIRepNode_var& spIRepNodeOnParent) {
    if (!KDNDebugUtil::IsTraceOn()) return;
    KDNTraceUtil::PrintNodeRelationInfoList(*Walk.pRelations, "relations to follow:");
    HRESULT hrPath = KDNTraceUtil::PrintRepPathFromRoot(spIRepNodeOnParent);
    KDNErrorUtil::ForgetError(hrPath);
  };

  // The key of the node being entered; one text for the whole walk, read
  // again for every node without a new allocation.
  CATUnicodeString usKey;

  // Opens a frame for the node: puts it on the path, checks the limits and
  // selects its children. A frame that stops at a limit has no children.
  // The frame leaves the top iHanded of the handed keys when it closes.
  // For a child the walk knows the PDM node the tree node shows (pspShown,
  // the one it was found or made for) and whether that is a relation
  // (pbShownIsRelation); for the start node both are read here.
  auto Enter = [&](const KDNIRepNode_var& spIRepNodeOnParent, CATBoolean bFirst, int iLevel,
                   const KDNIRepNode_var* pspIRepNodeOnOther, int iHanded, const KDNIPdmNode_var* pspShown,
                   const bool* pbShownIsRelation) -> HRESULT {
    bDirectFailure = true;
    KDN_CHECK_VAR(spIRepNodeOnParent);
    KDN_TRACE("current RecursionLevel level '", iLevel, "'");
    HRESULT hr = spIRepNodeOnParent->GetPdmNodeKey(&usKey, FALSE);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "spIRepNodeOnParent->GetPdmNodeKey");
      usKey = "";
    }
    if (usKey.GetLengthInChar() == 0) KDN_TRACE("empty PDM node key");
    KDNIPdmNode_var spIPdmNodeOnParent;
    if (pspShown) {
      spIPdmNodeOnParent = *pspShown;
    } else {
      hr = spIRepNodeOnParent->GetPdmNode(&spIPdmNodeOnParent, TRUE, NULL);
      KDN_CHECK_HR(hr, "spIRepNodeOnParent->GetPdmNode");
    }
    KDN_CHECK_VAR(spIPdmNodeOnParent);
    // The kind of the PDM node is asked once; an object is never a relation.
    const CATBoolean bIsObject =
        (pbShownIsRelation && *pbShownIsRelation) || !KDNIPdmObjNode_var(spIPdmNodeOnParent) ? FALSE : TRUE;

    int iEnteredKey = KDNRepNodeContPathKeys::kNotEntered;
    if (usKey.GetLengthInChar() > 0) {
      iEnteredKey = Path.Enter(usKey.GetUnits());
      if (bIsObject && !Walk.pHandledObjects->Insert(spIPdmNodeOnParent->GetImpl()))
        KDN_TRACE(usKey, " already handled");
    }
    Stack.emplace_back(spIRepNodeOnParent, bIsObject ? FALSE : TRUE, bFirst, iLevel, iEnteredKey, iHanded);
    RepNodeContUpdateFrame& Top = Stack.back();

    if (s_MaxExpansionLevel != -1 && iLevel >= 2 * s_MaxExpansionLevel) {
      *Walk.pbMaxLevelReached = TRUE;
      return S_OK;
    }
    if (Walk.piLevelLimit && *Walk.piLevelLimit != -1 && iLevel >= 2 * *Walk.piLevelLimit) return S_OK;
    if (!bFirst && Walk.bFirstLevelOnly) return S_OK;

    // From here on the level catches the failures of its calls, except
    // those it returns directly (the other start node, the size check, the
    // document-structure relation class).
    bDirectFailure = false;
    KDNIRepNode_var spIRepNodeRecording(spIRepNodeOnParent);
    hr = SetRelationsToDisplay(*Walk.pRelations, &spIRepNodeRecording);
    KDN_CHECK_HR(hr, "SetRelationsToDisplay");
    if (pspIRepNodeOnOther) {
      bDirectFailure = true;
      KDN_CHECK_VAR(*pspIRepNodeOnOther);
      bDirectFailure = false;
      hr = GetPdmNodesToBeShownAsChildren(*pspIRepNodeOnOther, *Walk.pRelations, &Top.Children);
      KDN_CHECK_HR(hr, "GetPdmNodesToBeShownAsChildren");
    } else {
      const CATBoolean bRepresentsPdmRelNode =
          !bIsObject && ((pbShownIsRelation && *pbShownIsRelation) || !!KDNIPdmRelNode_var(spIPdmNodeOnParent))
              ? TRUE
              : FALSE;
      hr = GetPdmNodesToBeShownAsChildren(spIRepNodeOnParent, spIPdmNodeOnParent, bRepresentsPdmRelNode,
                                          *Walk.pRelations, &Top.Children);
      KDN_CHECK_HR(hr, "GetPdmNodesToBeShownAsChildren");
    }
    const int SizeOfPdmNodes = Top.Children.Nodes.Size();
    bDirectFailure = true;
    KDN_CHECK_ASSERT(SizeOfPdmNodes == static_cast<int>(Top.Children.RelationOf.size()));
    bDirectFailure = false;
    if (SizeOfPdmNodes == 0) {
      KDN_TRACE("no child nodes for '", KDNTraceUtil::GetNodeString(spIRepNodeOnParent), "'.");
      TracePlace(spIRepNodeOnParent);
    } else if (SizeOfPdmNodes >= 2) {
      hr = SortListsOfPdmNodesAndRelations(spIRepNodeOnParent, &Top.Children);
      KDN_CHECK_HR(hr, "SortListsOfPdmNodesAndRelations");
    }
    if (!Walk.bClassesRead) {
      hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute("CadDocStructMainClass", &Walk.usMMLClass, 1);
      KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
      bDirectFailure = true;
      hr = KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_DOC_STRUCT, &Walk.usDocStructClass);
      KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmRelationType");
      bDirectFailure = false;
      Walk.bClassesRead = true;
    }
    return S_OK;
  };

  HRESULT hr =
      Enter(spIRepNodeOnStart, iFirstLevel, RecursionLevel, pspIRepNodeOnOtherStartNodeForFirstLevel, 0, NULL, NULL);
  if (FAILED(hr)) return Fail(hr, !bDirectFailure);

  while (!Stack.empty()) {
    RepNodeContUpdateFrame& Top = Stack.back();
    if (Top.iNext > Top.Children.Nodes.Size()) {
      LeaveFrame(Top);
      Stack.pop_back();
      continue;
    }
    const int i = Top.iNext++;
    // The frame's node and the child's relation record are used where they
    // are: nothing below changes the stack before the descent at the end.
    const KDNIRepNode_var& spIRepNodeOnParent = Top.spIRepNodeOnParent;
    const KDNNodeRelationInfo& RelationInfo =
        Top.Children.Followed[Top.Children.RelationOf[static_cast<size_t>(i - 1)]];
    const CATBoolean bParentIsRelation = Top.bParentIsRelation;
    const CATBoolean bFrameFirstLevel = Top.iFirstLevel;
    const int iLevel = Top.RecursionLevel;
    KDNIPdmNode_var spIPdmNodeOnChild(Top.Children.Nodes[i]);
    if (!spIPdmNodeOnChild) {
      hr = KDNErrorUtil::NoInterfaceReturn("spIPdmNodeOnChild", __FILE__, __LINE__);
      return Fail(hr, true);
    }

    CATBoolean bChildIsMML = FALSE;
    KDNIPdmRelNode_var spIPdmRelNodeOnChild(spIPdmNodeOnChild);
    if (!!spIPdmRelNodeOnChild) {
      CATBoolean bIsA = FALSE;
      hr = spIPdmRelNodeOnChild->IsA(Walk.usMMLClass, &bIsA);
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "spIPdmRelNodeOnChild->IsA");
        bIsA = FALSE;
      }
      if (bIsA) {
        CATUnicodeString usChildClass;
        hr = spIPdmRelNodeOnChild->GetPdmClass(&usChildClass);
        if (FAILED(hr)) return Fail(hr, true);
        if (usChildClass != Walk.usDocStructClass) {
          const CATUnicodeString& usRelKey = spIPdmNodeOnChild->GetPdmKey();
          if (Walk.pHandledRelations->insert(RepNodeContUpdateText(usRelKey)).second) {
            KDN_TRACE("Reset current RecursionLevel level from '", iLevel, "' to '0'");
            bChildIsMML = TRUE;
          } else {
            KDN_TRACE(usRelKey, " Relation already handled");
            continue;
          }
        }
      }
      // The relation must have its object at the far end (every PDM object
      // is a PDM node).
      KDNIPdmObjNode_var spIPdmObjNodeOnFarEnd;
      if (RelationInfo.GetRelationDirection() == usLEFT_TO_RIGHT)
        hr = spIPdmRelNodeOnChild->GetRightObject(&spIPdmObjNodeOnFarEnd);
      else
        hr = spIPdmRelNodeOnChild->GetLeftObject(&spIPdmObjNodeOnFarEnd);
      if (FAILED(hr)) return Fail(hr, true);
      if (!spIPdmObjNodeOnFarEnd)
        return Fail(KDNErrorUtil::NoInterfaceReturn("spIPdmNodeOnChildObj", __FILE__, __LINE__), true);
      if (!bFrameFirstLevel) {
        if (Path.Contains(spIPdmNodeOnChild->GetPdmKey().GetUnits())) {
          KDN_TRACE("The node '", KDNTraceUtil::GetNodeString(spIPdmNodeOnChild),
                    "' is used recursively below itself. ", "Expand is stopped at this node !");
          TracePlace(spIRepNodeOnParent);
          continue;
        }
      }
    }

    KDNIRepNode_var spIRepNodeOnChild;
    hr = FindCorrespondingRepNode(spIRepNodeOnParent, spIPdmNodeOnChild, &spIRepNodeOnChild);
    if (FAILED(hr)) return Fail(hr, true);
    if (!!spIRepNodeOnChild) {
      if (Walk.bCollect) {
        CATBoolean bRepresentsPdmObjNode = FALSE;
        hr = spIRepNodeOnChild->RepresentsPdmObjNode(&bRepresentsPdmObjNode);
        if (FAILED(hr)) return Fail(hr, true);
        CATListValCATBaseUnknown_var* pList = bRepresentsPdmObjNode ? Walk.pNewObjRepNodes : Walk.pNewRelRepNodes;
        if (pList) pList->Append(spIRepNodeOnChild);
      }
    } else {
      hr = CreateRepNode(spIRepNodeOnParent, spIPdmNodeOnChild, &spIRepNodeOnChild, RelationInfo,
                         Walk.pNewRelRepNodes, Walk.pNewObjRepNodes);
      if (FAILED(hr)) return Fail(hr, true);
      if (Walk.iNodeColor != 0) spIRepNodeOnChild->SetNodeColor(Walk.iNodeColor);
      // A new node may make the window's tree out of date.
      hr = WindowNeedsToBeUpdated(spIRepNodeOnParent, spIRepNodeOnChild, RelationInfo, Walk.pbWindowNeedsUpdate);
      if (FAILED(hr)) return Fail(hr, true);
    }
    if (bParentIsRelation) {
      hr = RepNodeContDropOtherObjects(this, spIRepNodeOnParent, spIRepNodeOnChild);
      if (FAILED(hr)) return Fail(hr, true);
    }
    if (bChildIsMML) {
      Walk.pMMLRelRepNodes->Append(spIRepNodeOnChild);
      continue;
    }
    const CATBoolean bChildFirstLevel = bFrameFirstLevel && !!spIPdmRelNodeOnChild ? TRUE : FALSE;
    int iHanded = 0;
    if (i == Top.Children.Nodes.Size()) {
      // The last child: the frame closes before the descent, while its lists
      // and node are at hand (the references into the frame are not used
      // after this), and its keys stay on the path until the child's frame
      // closes.
      iHanded = Top.iHandedKeys;
      if (Top.iEnteredKey != KDNRepNodeContPathKeys::kNotEntered) {
        HandedKeys.push_back(Top.iEnteredKey);
        iHanded++;
      }
      Stack.pop_back();
    }
    const bool bChildIsRelation = !!spIPdmRelNodeOnChild;
    hr = Enter(spIRepNodeOnChild, bChildFirstLevel, iLevel + 1, NULL, iHanded, &spIPdmNodeOnChild, &bChildIsRelation);
    if (FAILED(hr)) return Fail(hr, true);
  }
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::UpdateRepTreeIntern(
    const KDNIRepNode_var& spIRepNode, const CATListValKDNNodeRelationInfo& NodeRelationInfos,
    const CATBoolean& bFirstLevelOnly, CATBoolean* obWindowNeedsUpdate, CATListValCATBaseUnknown_var* pNewRelRepNodes,
    CATListValCATBaseUnknown_var* pNewObjRepNodes, const CATBoolean& bAddRepNodes,
    const CATBoolean& bCollectExistingRepNodes, int iNodeColor, const KDNIRepNode_var* pspIRepNodeOnOtherStartNode,
    CATBoolean* pbMaxLevelReached) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::UpdateRepTreeIntern");
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_ASSERT(obWindowNeedsUpdate != NULL);
  KDN_CHECK_ASSERT(pbMaxLevelReached != NULL);
  // Updates share the path table: one at a time per container.
  KDN_CHECK_ASSERT(m_bUpdateRunning == FALSE);
  RepNodeContRunningUpdate Running(m_bUpdateRunning);

  KDNSchema* pSchema = NULL;
  HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetCurrentSchemaPtr");
  KDN_CHECK_ASSERT(pSchema != NULL);
  hr = pSchema->GetMaxExpansionLevel(&s_MaxExpansionLevel);
  KDN_CHECK_HR(hr, "pSchema->GetMaxExpansionLevel");

  if (bAddRepNodes) {
    std::unordered_set<std::string> HandledRelations;
    KDNRepNodeContHandledObjects& HandledObjects = m_HandledObjects;
    HandledObjects.Clear();
    CATListValCATBaseUnknown_var MMLRelRepNodes;
    CATBoolean bMainWindowNeedsUpdate = FALSE;
    UpdateWalk Walk{&NodeRelationInfos, bFirstLevelOnly, &bMainWindowNeedsUpdate, pNewRelRepNodes, pNewObjRepNodes,
                    bCollectExistingRepNodes, iNodeColor, &HandledRelations, &HandledObjects, &MMLRelRepNodes, NULL,
                    pbMaxLevelReached, false, CATUnicodeString(), CATUnicodeString()};
    hr = RecursiveUpdateRepTreeAdd(spIRepNode, Walk, TRUE, 0, pspIRepNodeOnOtherStartNode);
    KDN_CHECK_HR(hr, "RecursiveUpdateRepTreeAdd");

    // The deferred sub-trees; those found meanwhile are appended and done too.
    for (int k = 1; k <= MMLRelRepNodes.Size(); k++) {
      KDNIRepNode_var spRepNodeOnMMLRel(MMLRelRepNodes[k]);
      KDN_CHECK_VAR(spRepNodeOnMMLRel);
      KDNIPdmNode_var spIPdmNode;
      hr = spRepNodeOnMMLRel->GetPdmNode(&spIPdmNode, TRUE, NULL);
      KDN_CHECK_HR(hr, "spRepNodeOnMMLRel->GetPdmNode");
      KDNIPdmRelNode_var spPdmRelNodeOnMMLRel(spIPdmNode);
      KDN_CHECK_VAR(spPdmRelNodeOnMMLRel);
      KDNIPdmObjNode_var spPdmObjNode;
      hr = spPdmRelNodeOnMMLRel->GetRightObject(&spPdmObjNode);
      KDN_CHECK_HR(hr, "spPdmRelNodeOnMMLRel->GetRightObject");
      KDN_CHECK_VAR(spPdmObjNode);
      const int iLevelLimit = HandledObjects.Contains(spPdmObjNode->GetImpl()) ? 1 : s_MaxExpansionLevel;
      CATListValCATBaseUnknown_var FurtherMMLRelRepNodes;
      UpdateWalk Deferred = Walk;
      Deferred.pbWindowNeedsUpdate = obWindowNeedsUpdate;
      Deferred.pMMLRelRepNodes = &FurtherMMLRelRepNodes;
      Deferred.piLevelLimit = &iLevelLimit;
      hr = RecursiveUpdateRepTreeAdd(spRepNodeOnMMLRel, Deferred, FALSE, 1, NULL);
      KDN_CHECK_HR(hr, "RecursiveUpdateRepTreeAdd");
      Walk.bClassesRead = Deferred.bClassesRead;
      Walk.usMMLClass = Deferred.usMMLClass;
      Walk.usDocStructClass = Deferred.usDocStructClass;
      for (int m = 1; m <= FurtherMMLRelRepNodes.Size(); m++) MMLRelRepNodes.Append(FurtherMMLRelRepNodes[m]);
    }
    if (bMainWindowNeedsUpdate) {
      *obWindowNeedsUpdate = TRUE;
      KDN_RETURN_OK;
    }
  }
  hr = spIRepNode->Redraw(FALSE);
  KDN_CHECK_HR(hr, "spIRepNode->Redraw");
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::UpdateOneRepTree(
    const KDNIRepNode_var& spIRepNode, const CATListValKDNNodeRelationInfo* pNodeRelationInfos,
    const CATBoolean& bFirstLevelOnly, CATListValCATBaseUnknown_var* pNewRelRepNodes,
    CATListValCATBaseUnknown_var* pNewObjRepNodes, const CATBoolean& bAddRepNodes, const CATBoolean& bRefreshWindow,
    const CATBoolean& bCollectExistingRepNodes, int iNodeColor, const KDNIRepNode_var* pspIRepNodeOnOtherStartNode,
    CATBoolean* pbMaxLevelReached) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::UpdateRepTree");
  const CATListValKDNNodeRelationInfo Relations =
      pNodeRelationInfos ? *pNodeRelationInfos : CATListValKDNNodeRelationInfo();
  CATBoolean bWindowNeedsUpdate = FALSE;
  HRESULT hr = UpdateRepTreeIntern(spIRepNode, Relations, bFirstLevelOnly, &bWindowNeedsUpdate, pNewRelRepNodes,
                                   pNewObjRepNodes, bAddRepNodes, bCollectExistingRepNodes, iNodeColor,
                                   pspIRepNodeOnOtherStartNode, pbMaxLevelReached);
  KDN_CHECK_HR(hr, "UpdateRepTreeIntern");
  if (bWindowNeedsUpdate && m_pKdnFrmNavigGraphicWindow && bRefreshWindow) {
    hr = KDNRepTreeUtil::UpdateKdnWindow(m_pKdnFrmNavigGraphicWindow, FALSE, FALSE);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::UpdateKdnWindow");
  }
  if (m_bIncActionIndexAfterUpdate) {
    hr = KDNGlobVarsUtil::IncActionIndex();
    KDN_CHECK_HR(hr, "KDNGlobVarsUtil::IncActionIndex");
  }
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::UpdateRepTree(const KDNIRepNode_var& spIRepNode,
                                                    const CATListValKDNNodeRelationInfo* pNodeRelationInfos,
                                                    const CATBoolean& bFirstLevelOnly,
                                                    CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                                    CATListValCATBaseUnknown_var* pNewObjRepNodes,
                                                    const CATBoolean& bAddRepNodes, const CATBoolean& bRefreshWindow,
                                                    const CATBoolean& bCollectExistingRepNodes, int iNodeColor,
                                                    const KDNIRepNode_var* pspIRepNodeOnOtherStartNode) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::UpdateRepTree");
  CATBoolean bMaxLevelReached = FALSE;
  HRESULT hr = UpdateOneRepTree(spIRepNode, pNodeRelationInfos, bFirstLevelOnly, pNewRelRepNodes, pNewObjRepNodes,
                                bAddRepNodes, bRefreshWindow, bCollectExistingRepNodes, iNodeColor,
                                pspIRepNodeOnOtherStartNode, &bMaxLevelReached);
  if (FAILED(hr)) return hr;
  if (bMaxLevelReached) KDN_RETURN_ERROR(KDNMessageUtil::MaxExpansionLevelReached(s_MaxExpansionLevel));
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::UpdateTreesOfPdmNode(const KDNIPdmNode_var& spIPdmNode,
                                                           const CATListValKDNNodeRelationInfo* pNodeRelationInfos,
                                                           const CATBoolean& bFirstLevelOnly,
                                                           CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                                           CATListValCATBaseUnknown_var* pNewObjRepNodes,
                                                           const CATBoolean& bAddRepNodes,
                                                           CATBoolean* pbMaxLevelReached) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::UpdateRepTrees");
  KDN_CHECK_VAR(spIPdmNode);
  KDNIRepNodeCont_var spIRepNodeContOnThis(static_cast<KDNIRepNodeCont*>(this));
  KDN_CHECK_VAR(spIRepNodeContOnThis);
  CATListValCATBaseUnknown_var RepNodes;
  HRESULT hr = spIPdmNode->GetRepNodes(&RepNodes, spIRepNodeContOnThis);
  KDN_CHECK_HR(hr, "spIPdmNode->GetRepNodes");

  if (RepNodes.Size() == 0) {
    // The default root node, a node affected by the current action, or any
    // node when the container considers more than the current ones.
    CATBoolean bMakeRoot = FALSE;
    hr = KDNPdmGraphUtil::IsDefaultRootNode(spIPdmNode, &bMakeRoot);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsDefaultRootNode");
    if (!bMakeRoot) {
      hr = spIPdmNode->IsAffectedByCurrentAction(&bMakeRoot);
      KDN_CHECK_HR(hr, "spIPdmNode->IsAffectedByCurrentAction");
    }
    if (!bMakeRoot && m_PdmNodesToConsider != ONLY_CURRENT_NODES) bMakeRoot = TRUE;
    if (bMakeRoot) {
      KDNIRepNode_var spIRepNodeOnNewRoot;
      hr = CreateRepNode(NULL_var, spIPdmNode, &spIRepNodeOnNewRoot, KDNNodeRelationInfo(), pNewRelRepNodes,
                         pNewObjRepNodes);
      KDN_CHECK_HR(hr, "CreateRepNode");
      RepNodes.Append(spIRepNodeOnNewRoot);
    }
  }

  const CATListValKDNNodeRelationInfo Relations =
      pNodeRelationInfos ? *pNodeRelationInfos : CATListValKDNNodeRelationInfo();
  CATBoolean bAnyWindowNeedsUpdate = FALSE;
  for (int i = 1; i <= RepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    CATBoolean bIsDefault = FALSE;
    hr = spIRepNode->IsRepDefaultNode(&bIsDefault);
    KDN_CHECK_HR(hr, "spIRepNode->IsRepDefaultNode");
    if (bIsDefault) continue;
    CATBoolean bWindowNeedsUpdate = FALSE;
    hr = UpdateRepTreeIntern(spIRepNode, Relations, bFirstLevelOnly, &bWindowNeedsUpdate, pNewRelRepNodes,
                             pNewObjRepNodes, bAddRepNodes, FALSE, 0, NULL, pbMaxLevelReached);
    KDN_CHECK_HR(hr, "UpdateRepTreeIntern");
    if (bWindowNeedsUpdate) bAnyWindowNeedsUpdate = TRUE;
  }
  if (bAnyWindowNeedsUpdate && m_pKdnFrmNavigGraphicWindow) {
    hr = KDNRepTreeUtil::UpdateKdnWindow(m_pKdnFrmNavigGraphicWindow, FALSE, FALSE);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::UpdateKdnWindow");
  }
  if (m_bIncActionIndexAfterUpdate) {
    hr = KDNGlobVarsUtil::IncActionIndex();
    KDN_CHECK_HR(hr, "KDNGlobVarsUtil::IncActionIndex");
  }
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::UpdateRepTrees(const KDNIPdmNode_var& spIPdmNode,
                                                     const CATListValKDNNodeRelationInfo* pNodeRelationInfos,
                                                     const CATBoolean& bFirstLevelOnly,
                                                     CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                                     CATListValCATBaseUnknown_var* pNewObjRepNodes,
                                                     const CATBoolean& bAddRepNodes) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::UpdateRepTrees");
  CATBoolean bMaxLevelReached = FALSE;
  HRESULT hr = UpdateTreesOfPdmNode(spIPdmNode, pNodeRelationInfos, bFirstLevelOnly, pNewRelRepNodes,
                                    pNewObjRepNodes, bAddRepNodes, &bMaxLevelReached);
  if (FAILED(hr)) return hr;
  if (bMaxLevelReached) KDN_RETURN_ERROR(KDNMessageUtil::MaxExpansionLevelReached(s_MaxExpansionLevel));
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::UpdateAllRepTrees(const CATBoolean& bRecreateRootNodes,
                                                        const CATBoolean& bReorderRoots,
                                                        const CATListValKDNNodeRelationInfo* pNodeRelationInfos,
                                                        CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                                        CATListValCATBaseUnknown_var* pNewObjRepNodes,
                                                        const CATBoolean& bAddRepNodes) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::UpdateAllRepTrees");
  KDN_CHECK_VAR(m_spIPdmNodeCont);

  // The per-tree updates leave the action index alone; it is raised once at
  // the end, and the switch is back on, on every path.
  struct IncrementAtEnd {
    CATBoolean& bIncActionIndexAfterUpdate;
    ~IncrementAtEnd() {
      bIncActionIndexAfterUpdate = TRUE;
      HRESULT hrInc = KDNGlobVarsUtil::IncActionIndex();
      KDN_CHECK_HR_TRACE(hrInc, "KDNGlobVarsUtil::IncActionIndex");
    }
  } AtEnd{m_bIncActionIndexAfterUpdate};
  m_bIncActionIndexAfterUpdate = FALSE;

  // Tree nodes that lost their PDM node go first; the window shows the
  // change at the refresh below.
  HRESULT hr = RemoveOrphanedRepNodes(NULL);
  KDN_CHECK_HR(hr, "RemoveOrphanedRepNodes");
  CATBoolean bMaxLevelReached = FALSE;
  CATListValCATBaseUnknown_var Roots;
  hr = GetRepRootNodes(&Roots, FALSE, FALSE);
  KDN_CHECK_HR(hr, "GetRepRootNodes");
  for (int i = 1; i <= Roots.Size(); i++) {
    KDNIRepNode_var spIRepNodeOnRootNode(Roots[i]);
    KDN_CHECK_VAR(spIRepNodeOnRootNode);
    KDN_TRACE("rep root node (", i, "/", Roots.Size(), "): ", KDNTraceUtil::GetNodeString(spIRepNodeOnRootNode));
    CATListValKDNNodeRelationInfo RootRelations;
    hr = spIRepNodeOnRootNode->GetPdmRelationsToBeDisplayed(&RootRelations);
    KDN_CHECK_HR(hr, "spIRepNodeOnRootNode->GetPdmRelationsToBeDisplayed");
    hr = UpdateOneRepTree(spIRepNodeOnRootNode, &RootRelations, FALSE, pNewRelRepNodes, pNewObjRepNodes, bAddRepNodes,
                          TRUE, FALSE, 0, NULL, &bMaxLevelReached);
    KDN_CHECK_HR(hr, "UpdateRepTree");
  }

  CATListValCATBaseUnknown_var PdmRoots;
  hr = m_spIPdmNodeCont->GetPdmRootNodes(&PdmRoots);
  KDN_CHECK_HR(hr, "m_spIPdmNodeCont->GetPdmRootNodes");
  for (int i = 1; i <= PdmRoots.Size(); i++) {
    KDNIPdmNode_var spIPdmNodeOnPdmRoot(PdmRoots[i]);
    KDN_CHECK_VAR(spIPdmNodeOnPdmRoot);
    hr = UpdateTreesOfPdmNode(spIPdmNodeOnPdmRoot, pNodeRelationInfos, FALSE, pNewRelRepNodes, pNewObjRepNodes,
                              bAddRepNodes, &bMaxLevelReached);
    KDN_CHECK_HR(hr, "UpdateRepTrees");
  }

  hr = UpdateKdnWindow(bRecreateRootNodes, bReorderRoots);
  KDN_CHECK_HR(hr, "UpdateKdnWindow");
  if (bMaxLevelReached) KDN_RETURN_ERROR(KDNMessageUtil::MaxExpansionLevelReached(s_MaxExpansionLevel));
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::UpdateRepNodeList(CATListValCATBaseUnknown_var* pRepNodes,
                                                        CATListPtrKDNPdmTreeRel* pPdmTreeRels,
                                                        CATListValKDNNodeRelationInfo* pNodeRelInfos,
                                                        CATListValCATBaseUnknown_var* pNewObjRepNodes) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::UpdateRepNodeList");
  KDN_CHECK_ASSERT(pRepNodes != NULL);
  KDN_CHECK_ASSERT(pPdmTreeRels != NULL);
  KDN_CHECK_ASSERT(pNodeRelInfos != NULL);
  const int SizePdmTreeRels = pPdmTreeRels->Size();
  const int SizeNodeRelInfos = pNodeRelInfos->Size();
  KDN_CHECK_ASSERT(SizePdmTreeRels == SizeNodeRelInfos);
  for (int n = 1; n <= pRepNodes->Size(); n++) {
    KDNIRepNode_var spIRepNode((*pRepNodes)[n]);
    KDN_CHECK_VAR(spIRepNode);
    for (int i = 1; i <= SizePdmTreeRels; i++) {
      CATListValKDNNodeRelationInfo Level;
      Level.Append((*pNodeRelInfos)[i]);
      CATListValCATBaseUnknown_var NewObjs;
      HRESULT hr = UpdateRepTree(spIRepNode, &Level, TRUE, NULL, &NewObjs, TRUE, FALSE, FALSE, 0, NULL);
      KDN_CHECK_HR(hr, "UpdateRepTree");
      if (pNewObjRepNodes)
        for (int k = 1; k <= NewObjs.Size(); k++) pNewObjRepNodes->Append(NewObjs[k]);

      KDNPdmTreeRel* pPdmTreeRel = (*pPdmTreeRels)[i];
      KDN_CHECK_ASSERT(pPdmTreeRel != NULL);
      CATListPtrKDNPdmTreeObj PdmTreeObjs;
      hr = pPdmTreeRel->GetAllPdmTreeObjPtrs(&PdmTreeObjs);
      KDN_CHECK_HR(hr, "pPdmTreeRel->GetAllPdmTreeObjPtrs");
      CATListPtrKDNPdmTreeRel NextPdmTreeRels;
      CATListValKDNNodeRelationInfo NextNodeRelInfos;
      for (int o = 1; o <= PdmTreeObjs.Size(); o++) {
        KDNPdmTreeObj* pPdmTreeObj = PdmTreeObjs[o];
        KDN_CHECK_ASSERT(pPdmTreeObj != NULL);
        CATListPtrKDNPdmTreeRel Below;
        hr = pPdmTreeObj->GetAllPdmTreeRelPtrs(&Below);
        KDN_CHECK_HR(hr, "pPdmTreeObj->GetAllPdmTreeRelPtrs");
        // One record per level, taken from the level itself, so that the two
        // lists stay parallel also for equal levels.
        for (int r = 1; r <= Below.Size(); r++) {
          KDN_CHECK_ASSERT(Below[r] != NULL);
          NextPdmTreeRels.Append(Below[r]);
          NextNodeRelInfos.Append(KDNNodeRelationInfo(Below[r]->GetClass(), Below[r]->GetDirection()));
        }
      }
      hr = UpdateRepNodeList(&NewObjs, &NextPdmTreeRels, &NextNodeRelInfos, NULL);
      KDN_CHECK_HR(hr, "UpdateRepNodeList");
    }
  }
  KDN_RETURN_OK;
}
