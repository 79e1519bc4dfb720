// The grouping of a product tree into BOM node groups: the walk that decides
// for every product node whether it is the main node of a part of its own,
// with one part synchronisation state per group, children before fathers.
//
// The walk keeps, for one call from outside: the group keys already in the
// list (a set beside it), the documents already walked with the same flags
// (met again on another path they give nothing new) and the documents on the
// current path (a linked document that leads back to one of them is not
// entered again). Marks it sets in the load registry for its own use are
// undone on every exit by guards that restore the previous value.

#include <string>
#include <unordered_set>
#include <vector>

#include "CATListPtrKDNSynchronizePartState.h"
#include "CATListValKDNBomPsnNodeGroup.h"
#include "KDNBomGroupingLinks.h"
#include "KDNBomGroupingThrown.h"
#include "KDNBomPsnNodeGroup.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncWalkAnswers.h"
#include "KDNSyncWalkSwitches.h"
#include "KDNSynchronizePartState.h"
#include "KDNTraceUtil.h"

namespace {

using KDNBomGrouping::AuxFileMarkGuard;
using KDNBomGrouping::SettingIsOn;
using KDNBomGrouping::WalkState;

// The node types a non-BOM walk groups.
unsigned char IsGroupedNonBomType(const CATUnicodeString& usType) {
  // A null type is refused first, so the comparisons below work on a real type name. A node
  // refused here is dropped by Walk together with its whole subtree, because Walk returns before
  // it collects children.
  if (usType.IsNull()) return FALSE;
  if (usType == "CATProduct" || usType == "CATPart" || usType == "cgr" || usType == "RVQArchive" ||
      usType == "model")
    return TRUE;
  const CATUnicodeString* Shapes[] = {&usGENERICSHAPE_1, &usGENERICSHAPE_2, &usGENERICSHAPE_3, &usGENERICSHAPE_4,
                                      &usGENERICSHAPE_5};
  // The shape names come from global constants that may be null; a null one is passed over and
  // matches nothing.
  for (const CATUnicodeString* pShape : Shapes)
    if (!pShape->IsNull() && usType == *pShape) return TRUE;
  return FALSE;
}

// Whether the load registry marks the instance to be ignored at update; a
// failing read counts as not ignored.
unsigned char IgnoredAtUpdate(const CATIProduct_var& spIProduct) {
  unsigned char bIgnore = FALSE;
  const HRESULT hr = g_KDNLoadManager.GetIgnoreAtUpdateInst(spIProduct, &bIgnore);
  // The failure is traced and forgotten, and FALSE is returned whatever the call left in bIgnore.
  // A registry problem therefore leaves the node in the synchronisation instead of silently
  // dropping it.
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "g_KDNLoadManager.GetIgnoreAtUpdateInst");
    KDNErrorUtil::ForgetError(hr);
    return FALSE;
  }
  return bIgnore;
}

// The arguments of one visit. The calls below fill it with brace initialisers by position, so a
// new or moved field must be followed in each of them; the neighbouring flags share one type, and
// a swapped pair would compile without complaint.
struct Call {
  CATIProduct_var spNode;
  // FALSE limits the visit to the node's own group: no children, linked documents or non-BOM pass.
  unsigned char bProcessChildNodes;
  // Chooses the mode of the visit: TRUE groups BOM nodes and descends to BOM children, FALSE
  // groups the types of IsGroupedNonBomType and descends to non-BOM children.
  unsigned char bUseBomPartStructure;
  unsigned char bDuplicateStructureContext;
  unsigned char bPartNumberRequired;
  // May be NULL. The visits that Walk starts get NULL here, so the list is filled by the outermost
  // visit alone and holds children of the start node, not of deeper nodes.
  CATListValCATBaseUnknown_var* pNonBomRootStructureInBomMode;
  unsigned char bIsOnRootLevel;
  // On root level Walk overwrites this with what it finds for the node itself; below that it is
  // handed down unchanged, so deep nodes still know what the walk started from.
  unsigned char bRootLevelNodeIsBom;
  unsigned char bInheritNonBomFromParent;
};

// Declared ahead because Descend and Walk call each other.
HRESULT Walk(WalkState& State, const Call& c);

// Recurses on a child unless the same document was walked with the same
// flags before (it would add nothing) or is being walked on the current path
// (a link that leads back).
HRESULT Descend(WalkState& State, const Call& c, const char* pcWhat) {
  // Every flag that can change what a visit appends or refuses.
  const char Flags[] = {c.bProcessChildNodes ? '1' : '0',      c.bUseBomPartStructure ? '1' : '0',
                        c.bDuplicateStructureContext ? '1' : '0', c.bIsOnRootLevel ? '1' : '0',
                        c.bRootLevelNodeIsBom ? '1' : '0',     c.bInheritNonBomFromParent ? '1' : '0',
                        '\0'};
  // The key joins the document with the flags. For a BOM root with children, no duplicate context
  // and inheritance the flags are "110111"; its BOM children get "110011", and its later non-BOM
  // pass "100111". The same document can thus be visited once for each combination.
  CATUnicodeString usVisitKey;
  const HRESULT hrKey = State.VisitKey(c.spNode, Flags, &usVisitKey);
  KDNErrorUtil::ForgetError(hrKey);
  // Without a key the node is still walked, but it can be neither recognised as done nor as lying
  // on the path. The depth limit below is then what stops an endless descent.
  if (SUCCEEDED(hrKey)) {
    if (State.Done.count(usVisitKey)) {
      KDN_TRACE_LINE("::GetBomPsnNodeGroupInformation -> '", KDNTraceUtil::GetNodeString(c.spNode),
                     "' already grouped");
      KDN_RETURN_OK;
    }
    if (State.OnPath.count(usVisitKey)) {
      // A link that leads back is reported and skipped, and the walk goes on with the next node;
      // it fails here only if the report itself fails.
      KDN_CHECK_HR(State.ReportLinkCycle(c.spNode), "ReportLinkCycle");
      KDN_RETURN_OK;
    }
  }
  // Tested before anything is recorded, so this error exit leaves Depth and OnPath as they were.
  if (State.Depth >= WalkState::MaxDepth)
    KDN_RETURN_ERROR(KDNMessageUtil::SyncStructureCycle(c.spNode));
  if (SUCCEEDED(hrKey)) State.OnPath.insert(usVisitKey);
  State.Depth++;
  const HRESULT hr = Walk(State, c);
  // Depth and path are restored before hr is checked, so a failed visit leaves them balanced too.
  // The key enters Done after a successful visit only, since Done promises that the groups of this
  // document are in the list.
  State.Depth--;
  if (SUCCEEDED(hrKey)) {
    State.OnPath.erase(usVisitKey);
    if (SUCCEEDED(hr)) State.Done.insert(usVisitKey);
  }
  KDN_CHECK_HR(hr, pcWhat);
  KDN_RETURN_OK;
}

// The descent of the walk: every node of the list that is neither
// ignored at update nor a broken link gets its walk.
HRESULT DescendAll(WalkState& State, const CATListValCATBaseUnknown_var& Nodes, const Call& Template) {
  // CATIA lists count from 1, so the last index is Size() itself.
  for (int i = 1; i <= Nodes.Size(); i++) {
    const CATIProduct_var spIProductOnChild(Nodes[i]);
    KDN_CHECK_VAR(spIProductOnChild);
    if (IgnoredAtUpdate(spIProductOnChild)) {
      KDN_TRACE_LINE("::GetBomPsnNodeGroupInformation -> Ignoring node ", KDNTraceUtil::GetNodeString(spIProductOnChild),
                     " at update.");
      continue;
    }
    unsigned char bIsBrokenLink = FALSE;
    HRESULT hr = CheckForBrokenLinkOnChildNode(spIProductOnChild, &bIsBrokenLink);
    // A node type that cannot be read does not arrive here: the check reports it as a broken link
    // and succeeds. What remains, such as a missing interface, is traced, and the node is walked
    // as if its link were intact.
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "CheckForBrokenLinkOnChildNode");
      KDNErrorUtil::ForgetError(hr);
      bIsBrokenLink = FALSE;
    }
    if (bIsBrokenLink) {
      KDN_TRACE_LINE("::GetBomPsnNodeGroupInformation -> broken link ", KDNTraceUtil::GetNodeString(spIProductOnChild));
      continue;
    }
    // Each child starts from a fresh copy of the template, so siblings differ in the node alone.
    Call Child = Template;
    Child.spNode = spIProductOnChild;
    KDN_CHECK_HR(Descend(State, Child, "GetBomPsnNodeGroupInformation"), "GetBomPsnNodeGroupInformation");
  }
  KDN_RETURN_OK;
}

// For a 2D CATProduct: its BOM children with a CATIA file in PDM
// that PDM knows no structure relation for become auxiliary files (these
// marks are meant to last).
HRESULT Mark2DCatProductChildren(const Call& c, const KDNIPsnNode_var& spIPsnNode) {
  CATListValCATBaseUnknown_var BomChildren;
  KDN_CHECK_HR(spIPsnNode->GetDirectReferenceChildNodes(&BomChildren, KDN_BOM_TYPE_BOM, NULL,
                                                        c.bInheritNonBomFromParent, KDNContextProcess(0), FALSE),
               "spIPsnNode->GetDirectReferenceChildNodes");
  const CATUnicodeString usPartNumber = c.spNode->GetPartNumber();
  for (int i = 1; i <= BomChildren.Size(); i++) {
    const CATIProduct_var spIProductOnChild(BomChildren[i]);
    KDN_CHECK_VAR(spIProductOnChild);
    const KDNILinkToKdn_var spILinkToKdnOnChild(spIProductOnChild);
    KDN_CHECK_VAR(spILinkToKdnOnChild);
    CATBoolean bExists = FALSE;
    KDN_CHECK_HR(spILinkToKdnOnChild->CatiaFilePdmNodeExists(&bExists, NULL, FALSE),
                 "spILinkToKdnOnChild->CatiaFilePdmNodeExists");
    // Without a CATIA file in PDM there is nothing to mark as auxiliary, and the child keeps its
    // state.
    if (!bExists) continue;
    const KDNIPsnNode_var spIPsnNodeOnChild(spIProductOnChild);
    KDN_CHECK_VAR(spIPsnNodeOnChild);
    CATUnicodeString usPathName, usInstanceName;
    CATBoolean bDiffer = FALSE;
    HRESULT hr = spIPsnNodeOnChild->GetInstanceName(&usPathName, &usInstanceName, &bDiffer, NULL);
    KDN_CHECK_HR(hr, "spIPsnNodeOnChild->GetInstanceName");
    KDNIPdmRelNode_var spIPdmRelNode;
    // The relation is looked up under the path name first, and under the instance name only if
    // nothing was found and GetInstanceName reported that the two differ. A failed look-up is
    // forgotten and counts as no relation, so such a child is marked below.
    hr = g_KDNLoadManager.GetPdmRelationForInstance(usPartNumber, usPathName, &spIPdmRelNode);
    KDNErrorUtil::ForgetError(hr);
    if (!spIPdmRelNode && bDiffer) {
      hr = g_KDNLoadManager.GetPdmRelationForInstance(usPartNumber, usInstanceName, &spIPdmRelNode);
      KDNErrorUtil::ForgetError(hr);
    }
    if (!!spIPdmRelNode) continue;
    // Set directly in the registry and not through AuxFileMarkGuard, which would take the mark
    // back at the end of its scope.
    KDN_CHECK_HR(g_KDNLoadManager.SetPsnReferenceIsAuxFile(spIProductOnChild, TRUE, "", FALSE),
                 "g_KDNLoadManager.SetPsnReferenceIsAuxFile");
  }
  KDN_RETURN_OK;
}

// The node's own group and state, unless its key is in the list.
HRESULT AppendOwnGroup(WalkState& State, const Call& c, const CATListValCATBaseUnknown_var& BomInNonBom) {
  const KDNBomPsnNodeGroup Group(c.spNode, c.bUseBomPartStructure);
  // A second node with the same key adds nothing and is no error. The test comes before the state
  // is allocated, so there is nothing to free on this exit.
  if (State.Keys.count(Group.GetKey())) KDN_RETURN_OK;
  // The state belongs to this function until it is appended to the list: each failure up to then
  // has to pass the delete below, which is why errors are gathered in hr here instead of returning
  // at once.
  KDNSynchronizePartState* pSynchronizePartState = new KDNSynchronizePartState(State.spIPdmUpdCtx,
                                                                                c.bUseBomPartStructure);
  HRESULT hr = pSynchronizePartState->SetContextInformation(c.bDuplicateStructureContext);
  if (SUCCEEDED(hr)) {
    // While the state is built, the BOM children of a non-BOM node count as
    // non-BOM nodes; the guards put back what was there.
    std::vector<AuxFileMarkGuard> Marks;
    // With the room reserved, emplace_back does not reallocate, so no guard is moved while it
    // holds a mark.
    Marks.reserve(static_cast<size_t>(BomInNonBom.Size()));
    for (int i = 1; i <= BomInNonBom.Size() && SUCCEEDED(hr); i++) {
      const CATIProduct_var spIProductOnBomChild(BomInNonBom[i]);
      if (!spIProductOnBomChild) {
        hr = KDNErrorUtil::NoInterfaceReturn("spIProductOnBomChild", __FILE__, __LINE__);
        break;
      }
      Marks.emplace_back(spIProductOnBomChild);
      // A mark that cannot be set is tolerated; the state is then built with the child as it
      // stands.
      KDNErrorUtil::ForgetError(Marks.back().Set(TRUE));
    }
    // This has to stay inside the block: the guards in Marks restore the old values at its closing
    // brace, and the state must be built while the marks still hold.
    if (SUCCEEDED(hr)) hr = Group.GetSynchronizePartState(pSynchronizePartState, c.bPartNumberRequired);
  }
  if (FAILED(hr)) {
    delete pSynchronizePartState;
    KDN_CHECK_HR(hr, "BomPsnNodeGroup.GetSynchronizePartState");
  }
  // Group, key and state are added together and after the last step that can fail, so entry i of
  // the group list and entry i of the state list come from the same node.
  State.pGroups->Append(Group);
  State.Keys.insert(Group.GetKey());
  State.pStates->Append(pSynchronizePartState);
  KDN_RETURN_OK;
}

HRESULT Walk(WalkState& State, const Call& Given) {
  KDN_DEBUG_SCOPE("::GetBomPsnNodeGroupInformation");
  // A working copy, because two flags may change below. The visit key was formed from the values
  // as given, before these changes.
  Call c = Given;
  KDN_CHECK_VAR(c.spNode);
  const KDNIPsnNode_var spIPsnNode(c.spNode);
  KDN_CHECK_VAR(spIPsnNode);
  unsigned char bOnlyDirect = FALSE;
  KDN_CHECK_HR(g_KDNLoadManager.GetProcessOnlyDirectChildNodes(c.spNode, &bOnlyDirect),
               "g_KDNLoadManager.GetProcessOnlyDirectChildNodes");
  // The registry can cut off the descent at this node. The node itself is still grouped further
  // down, just without its children.
  if (bOnlyDirect) {
    KDN_TRACE_LINE("'bProcessOnlyDirectChildNodes' is TRUE for all child nodes, not processing child nodes of '",
                   KDNTraceUtil::GetNodeString(c.spNode), "'");
    c.bProcessChildNodes = FALSE;
  }
  KDNBomType BomType = KDN_BOM_TYPE_INVALID;
  KDN_CHECK_HR(spIPsnNode->GetPdmBomInfo(&BomType, TRUE, KDNContextProcess(0)), "spIPsnNode->GetPdmBomInfo");
  const unsigned char bIsBomNode = BomType == KDN_BOM_TYPE_BOM;
  // A value passed in by the caller does not count on root level: the node's own BOM type replaces
  // it, and the visits below inherit the result.
  if (c.bIsOnRootLevel) c.bRootLevelNodeIsBom = bIsBomNode;
  // The structure is checked once per walk: the non-BOM pass of a node
  // starts at root level again but the tree below it was checked.
  if (c.bIsOnRootLevel && !State.bStructureChecked) {
    KDN_CHECK_HR(CheckStructure(spIPsnNode, State.pbBrokenLinkFound), "CheckStructure");
    // Set only after the check has succeeded; a failing check has already ended the walk.
    State.bStructureChecked = TRUE;
  }

  if (!c.bUseBomPartStructure) {
    CATUnicodeString usType;
    KDN_CHECK_HR(spIPsnNode->GetPsnNodeType(&usType, NULL, NULL, NULL), "spIPsnNode->GetPsnNodeType");
    if (!IsGroupedNonBomType(usType)) KDN_RETURN_OK;
  } else if (!bIsBomNode) {
    // In BOM mode a non-BOM node normally ends the visit. Two cases go on: a root CATPart, and
    // other nodes when Use2DCatProduct is on, whose BOM children are marked first.
    unsigned char bIsRootCatPart = FALSE;
    KDN_CHECK_HR(KDNPsnTreeUtil::IsRootCatPartNode(c.spNode, &bIsRootCatPart), "KDNPsnTreeUtil::IsRootCatPartNode");
    if (!bIsRootCatPart) {
      if (!KDNSyncWalkSwitches::Use2DCatProduct()) KDN_RETURN_OK;
      KDN_CHECK_HR(Mark2DCatProductChildren(c, spIPsnNode), "Mark2DCatProductChildren");
    }
    const KDNILinkToKdn_var spILinkToKdn(c.spNode);
    KDN_CHECK_VAR(spILinkToKdn);
    CATBoolean bFileExists = FALSE;
    KDN_CHECK_HR(spILinkToKdn->CatiaFilePdmNodeExists(&bFileExists, NULL, FALSE),
                 "spILinkToKdn->CatiaFilePdmNodeExists");
    // A root CATPart whose file PDM already knows gets no group; one without a file in PDM goes on
    // and is grouped.
    if (bFileExists && bIsRootCatPart) KDN_RETURN_OK;
  }

  // Descending is walked in the mode of this visit. HeldBack takes CATParts of a non-BOM node that
  // must wait until Descending is done. BomInNonBom takes BOM children of a non-BOM node, which
  // are visited under a temporary mark.
  CATListValCATBaseUnknown_var Descending, HeldBack, BomInNonBom;
  unsigned char bNonBomInBomMode = FALSE;
  if (c.bProcessChildNodes) {
    // A standard part (BOM mode) or a template file (non-BOM mode) the user
    // may not update is no part of the synchronisation.
    unsigned char bRestricted = FALSE, bUpdatePossible = TRUE;
    KDN_CHECK_HR(KDNPsnTreeUtil::IsRestrictedAccessNode(
                     c.spNode,
                     c.bUseBomPartStructure ? KDN_RESTRICTED_ACCESS_STANDARD_PART : KDN_RESTRICTED_ACCESS_TEMPLATE_FILE,
                     &bRestricted, &bUpdatePossible),
                 "KDNPsnTreeUtil::IsRestrictedAccessNode");
    // This leaves out the node's own group as well as everything below it. A restricted node that
    // may be updated is treated like any other.
    if (bRestricted && !bUpdatePossible) {
      KDN_TRACE_LINE("::GetBomPsnNodeGroupInformation -> ",
                     c.bUseBomPartStructure ? "Standard part node cannot be updated."
                                            : "Template file node cannot be updated.");
      KDN_RETURN_OK;
    }
    if (c.bUseBomPartStructure) {
      KDN_CHECK_HR(spIPsnNode->GetDirectReferenceChildNodes(&Descending, KDN_BOM_TYPE_BOM, NULL, TRUE,
                                                            KDNContextProcess(0), FALSE),
                   "spIPsnNode->GetDirectReferenceChildNodes");
      if (KDNSyncWalkSwitches::UseNonBom3DCadDocs()) {
        CATListValCATBaseUnknown_var NonBomChildren;
        KDN_CHECK_HR(spIPsnNode->GetDirectReferenceChildNodes(&NonBomChildren, KDN_BOM_TYPE_NONBOM, NULL, TRUE,
                                                              KDNContextProcess(0), FALSE),
                     "spIPsnNode->GetDirectReferenceChildNodes");
        // Only noted here; the non-BOM pass over this same node runs after its BOM children have
        // been walked.
        bNonBomInBomMode = NonBomChildren.Size() > 0;
      }
    } else {
      CATListValCATBaseUnknown_var NonBomChildren;
      KDN_CHECK_HR(spIPsnNode->GetDirectReferenceChildNodes(&NonBomChildren, KDN_BOM_TYPE_NONBOM, NULL, TRUE,
                                                            KDNContextProcess(0), FALSE),
                   "spIPsnNode->GetDirectReferenceChildNodes");
      if (NonBomChildren.Size() > 0) {
        unsigned char bMainFileReadOnly = FALSE;
        const KDNILinkToKdn_var spILinkToKdn(c.spNode);
        KDN_CHECK_VAR(spILinkToKdn);
        CATBoolean bExist = FALSE;
        KDNIPdmObjNode_var spIPdmObjNodeOnFile;
        KDN_CHECK_HR(spILinkToKdn->CorrespondingPdmNodesExist(&bExist, NULL, NULL, &spIPdmObjNodeOnFile),
                     "spILinkToKdn->CorrespondingPdmNodesExist");
        // If PDM has no file object yet, the main file counts as writable and bMainFileReadOnly
        // stays FALSE.
        if (!!spIPdmObjNodeOnFile) {
          unsigned char bEditAllowed = TRUE;
          KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsEditAllowed(KDNIPdmNode_var(spIPdmObjNodeOnFile), &bEditAllowed, TRUE),
                       "KDNInfoUtil::PdmObjectIsEditAllowed");
          bMainFileReadOnly = !bEditAllowed;
        }
        const unsigned char bLegacyOrder = KDNSyncWalkSwitches::UseLegacyAuxCreateOrder();
        const unsigned char bDynDlg = KDNSchemaUtil::GetDynDlgServerMethod().GetLengthInChar() > 0;
        const unsigned char bLinkedFiles = KDNSyncWalkSwitches::UpdateLinkedFiles();
        for (int i = 1; i <= NonBomChildren.Size(); i++) {
          const KDNIPsnNode_var spIPsnNodeOnChild(NonBomChildren[i]);
          KDN_CHECK_VAR(spIPsnNodeOnChild);
          CATUnicodeString usType;
          KDN_CHECK_HR(spIPsnNodeOnChild->GetPsnNodeType(&usType, NULL, NULL, NULL),
                       "spIPsnNodeOnChild->GetPsnNodeType");
          // HeldBack can fill only under the legacy order. Example with that order on, no dialog
          // server method and no linked files: a CATProduct descends, a CATPart is held back if
          // the main file is editable but descends if it is read-only, and a cgr enters neither
          // list. With the legacy order off, every child descends.
          if (bDynDlg || bLinkedFiles || usType == "CATProduct" || (bMainFileReadOnly && usType == "CATPart") ||
              !bLegacyOrder)
            Descending.Append(NonBomChildren[i]);
          else if (usType == "CATPart")
            HeldBack.Append(NonBomChildren[i]);
        }
      }
      if (KDNSyncWalkSwitches::AllowBomInNonBomStructure()) {
        KDN_CHECK_HR(spIPsnNode->GetDirectReferenceChildNodes(&BomInNonBom, KDN_BOM_TYPE_BOM, NULL, TRUE,
                                                              KDNContextProcess(0), FALSE),
                     "spIPsnNode->GetDirectReferenceChildNodes");
        // Handed out before the linked documents are appended below, so the caller's list holds
        // structure children only.
        if (c.pNonBomRootStructureInBomMode) c.pNonBomRootStructureInBomMode->Append(Descending);
      }
    }

    if (KDNSyncWalkSwitches::UpdateLinkedFiles()) {
      CATListValCATBaseUnknown_var Linked;
      KDN_CHECK_HR(State.CollectLinkedDocuments(c.spNode, HeldBack, &Linked), "CollectLinkedDocuments");
      Descending.Append(Linked);
    }

    // Children are asked to process their own children even if a registry mark may stop them; Walk
    // reads that mark again for each node. They are not on root level, so they neither repeat the
    // structure check nor replace bRootLevelNodeIsBom.
    const Call ForDescend{NULL_var, TRUE, c.bUseBomPartStructure, c.bDuplicateStructureContext, c.bPartNumberRequired,
                          NULL, FALSE, c.bRootLevelNodeIsBom, TRUE};
    KDN_CHECK_HR(DescendAll(State, Descending, ForDescend), "GetBomPsnNodeGroupInformation");

    // Held-back parts follow after Descending, and only if the walk started from a BOM node. The
    // check of modified parts after this block runs in either case.
    if (c.bRootLevelNodeIsBom && HeldBack.Size() > 0 && !KDNSyncWalkSwitches::DisableCreateNonBomCATPartFix()) {
      const Call ForHeldBack{NULL_var, TRUE, FALSE, c.bDuplicateStructureContext, c.bPartNumberRequired,
                             NULL, FALSE, c.bRootLevelNodeIsBom, TRUE};
      KDN_CHECK_HR(DescendAll(State, HeldBack, ForHeldBack), "GetBomPsnNodeGroupInformation");
    }

    KDN_CHECK_HR(KDNBomGrouping::CheckModifiedAuxCatParts(HeldBack, c.bRootLevelNodeIsBom),
                 "CheckModifiedAuxCatParts");
    for (int i = 1; i <= BomInNonBom.Size(); i++) {
      const CATIProduct_var spIProductOnBomChild(BomInNonBom[i]);
      KDN_CHECK_VAR(spIProductOnBomChild);
      if (IgnoredAtUpdate(spIProductOnBomChild)) {
        KDN_TRACE_LINE("::GetBomPsnNodeGroupInformation -> Ignoring node ",
                       KDNTraceUtil::GetNodeString(spIProductOnBomChild), " at update.");
        continue;
      }
      KDN_CHECK_HR(KDNBomGrouping::CheckBomChildChanges(spIProductOnBomChild, c.bRootLevelNodeIsBom),
                   "CheckBomChildChanges");
      KDN_TRACE_LINE("::GetBomPsnNodeGroupInformation -> setting child PSN node '",
                     KDNTraceUtil::GetNodeString(spIProductOnBomChild), "' temporarily to non-BOM");
      // The guard lives for one turn of the loop. The continue for a broken link and an error
      // return both pass its destructor, so the child gets its old value back on these ways out
      // too.
      AuxFileMarkGuard Mark(spIProductOnBomChild);
      KDNErrorUtil::ForgetError(Mark.Set(TRUE));
      unsigned char bIsBrokenLink = FALSE;
      KDN_CHECK_HR(CheckForBrokenLinkOnChildNode(spIProductOnBomChild, &bIsBrokenLink),
                   "CheckForBrokenLinkOnChildNode");
      if (bIsBrokenLink) continue;
      // The child is visited without its own children and in the mode of the session, not that of
      // this visit, so it adds at most its own group.
      const Call ForBomChild{spIProductOnBomChild, FALSE, KDNPdmSessionUtil::UseBomPartStructure(), FALSE,
                             c.bPartNumberRequired, NULL, FALSE, c.bRootLevelNodeIsBom, FALSE};
      KDN_CHECK_HR(Descend(State, ForBomChild, "GetBomPsnNodeGroupInformation"), "GetBomPsnNodeGroupInformation");
      KDN_TRACE_LINE("::GetBomPsnNodeGroupInformation -> re-setting child PSN node '",
                     KDNTraceUtil::GetNodeString(spIProductOnBomChild), "' back to BOM");
    }

    if (bNonBomInBomMode) {
      CATUnicodeString usPdmNodeType, usStoredType;
      KDN_CHECK_HR(spIPsnNode->GetPdmNodeType(&usPdmNodeType, NULL, NULL, NULL, TRUE, KDNContextProcess(0)),
                   "spIPsnNode->GetPdmNodeType");
      KDN_CHECK_HR(g_KDNLoadManager.GetPdmNodeType(c.spNode, &usStoredType, FALSE), "g_KDNLoadManager.GetPdmNodeType");
      // A type already stored is left alone; the computed one is written only where the registry
      // has none.
      if (usStoredType.IsNull())
        KDN_CHECK_HR(g_KDNLoadManager.SetPdmNodeType(c.spNode, usPdmNodeType, TRUE), "g_KDNLoadManager.SetPdmNodeType");
      // The same node again, now in non-BOM mode. Its own key is still on the path, but the mode
      // flag differs, so Descend does not take this for a cycle. The pass cannot start another
      // one, as bNonBomInBomMode is set in BOM mode only.
      const Call NonBomPass{c.spNode, TRUE, FALSE, c.bDuplicateStructureContext, c.bPartNumberRequired,
                            NULL, TRUE, c.bRootLevelNodeIsBom, TRUE};
      KDN_CHECK_HR(Descend(State, NonBomPass, "GetBomPsnNodeGroupInformation"), "GetBomPsnNodeGroupInformation");
    }
  }

  // Last on purpose: all visits below have appended their groups by now, which puts children
  // before their father. The marks of the loop above are gone, so AppendOwnGroup sets its own for
  // BomInNonBom.
  KDN_CHECK_HR(AppendOwnGroup(State, c, BomInNonBom), "AppendOwnGroup");
  KDN_RETURN_OK;
}

}  // namespace

// Entry from outside. Results are appended to the caller's lists, which are not cleared here;
// after a failure they may already hold groups and states of nodes finished before it. The caller
// takes over the states in the list.
HRESULT GetBomPsnNodeGroupInformation(
    KDNIPdmUpdCtx_var spIPdmUpdCtx, const CATIProduct_var& spIProductOnCurrentPsnTreeMainNode,
    CATListValKDNBomPsnNodeGroup* pBomPsnNodeGroups, CATListPtrKDNSynchronizePartState* pSynchronizePartStateList,
    CATHashTabKDNHashTableStringValue* pLinkedFilesPartNumbers, unsigned char* pbBrokenLinkFound,
    unsigned char bProcessChildNodes, unsigned char bUseBomPartStructure, unsigned char bDuplicateStructureContext,
    unsigned char bPartNumberRequired, CATListValCATBaseUnknown_var* pNonBomRootStructureInBomMode,
    unsigned char bIsOnRootLevel, unsigned char bRootLevelNodeIsBom, unsigned char bInheritNonBomFromParent) {
  KDN_DEBUG_SCOPE("::GetBomPsnNodeGroupInformation");
  KDN_CHECK_VAR(spIProductOnCurrentPsnTreeMainNode);
  KDN_CHECK_ASSERT(pBomPsnNodeGroups != NULL);
  KDN_CHECK_ASSERT(pSynchronizePartStateList != NULL);
  // The product links' answers are kept while the walk builds its states.
  const KDNSyncWalkAnswers::Walk KeepAnswers;
  // The walk's bookkeeping lives inside the try block. When a CATError is thrown, the guards on
  // the stack are unwound and restore their marks before the handler turns the error into a
  // result.
  try {
    WalkState State(spIPdmUpdCtx, pBomPsnNodeGroups, pSynchronizePartStateList, pLinkedFilesPartNumbers,
                    pbBrokenLinkFound);
    // Not on root level the tree was checked by the caller's walk.
    State.bStructureChecked = !bIsOnRootLevel;
    const Call c{spIProductOnCurrentPsnTreeMainNode, bProcessChildNodes, bUseBomPartStructure,
                 bDuplicateStructureContext, bPartNumberRequired, pNonBomRootStructureInBomMode, bIsOnRootLevel,
                 bRootLevelNodeIsBom, bInheritNonBomFromParent};
    // The start node goes through Descend, not straight to Walk, so it gets its visit key, its
    // place on the path and its depth count like every other node.
    KDN_CHECK_HR(Descend(State, c, "GetBomPsnNodeGroupInformation"), "GetBomPsnNodeGroupInformation");
  } catch (CATError::ThrowSmartPtr& Thrown) {
    return KDNBomGroupingResultOfThrown(Thrown, __FILE__, __LINE__);
  }
  KDN_RETURN_OK;
}
