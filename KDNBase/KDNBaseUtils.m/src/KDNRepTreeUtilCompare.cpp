// Comparing two structures shown in PDM windows and building the coloured
// difference tree, and comparing a container's roots with the roots a
// navigation box shows.
//
// One level compares the relation rep nodes below two object rep nodes by
// instance key (GetRelationIdVal), part number and version. Matching goes
// through a key table, one insertion per child of parent 2 and one lookup per
// child of parent 1. The walk over the levels keeps its own stack of frames,
// so deep structures do not deepen the call stack; it visits the levels in
// the same order as a descent that finishes each matched instance before
// the next.

#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableOwner.h"
#include "KDNHashTableUtil.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"

namespace {

// A KdnInfo entry of the object rep node's PDM node; a missing entry reads
// as empty, so one object without it does not end the whole comparison.
HRESULT RepTreeCompareInfoValue(const KDNIRepNode_var& spIRepNodeOnObject, const CATUnicodeString& usEntryName,
                                CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::CompareDirectChildNodeInstances::InfoValue");
  CATBoolean bExists = FALSE;
  // Only an entry that does not exist reads as empty. A call that fails is passed on and does end
  // the comparison.
  HRESULT hr = spIRepNodeOnObject->GetPdmNodeKdnInfoValue(usEntryName, pusValue, FALSE, &bExists, TRUE);
  KDN_CHECK_HR(hr, "spIRepNodeOnObject->GetPdmNodeKdnInfoValue");
  // Two objects that both lack the entry are thus equal in it, while one without it differs from
  // one that has a non-empty value.
  if (!bExists) {
    KDN_TRACE_LINE("KDNRepTreeUtil::CompareDirectChildNodeInstances -> no '", usEntryName,
                   "' entry, compared as empty");
    *pusValue = "";
  }
  KDN_RETURN_OK;
}

// The single object rep node below a matched relation rep node is read by
// the caller (its assertion texts name the side); this reads its part
// number and version.
HRESULT RepTreeComparePartAndVersion(const KDNIRepNode_var& spIRepNodeOnObject, CATUnicodeString* pusPartNumber,
                                     CATUnicodeString* pusVersion) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::CompareDirectChildNodeInstances::PartAndVersion");
  HRESULT hr = RepTreeCompareInfoValue(spIRepNodeOnObject, KDNPdmSessionUtil::GetCatiaPartNumberAttr(), pusPartNumber);
  KDN_CHECK_HR(hr, "RepTreeCompareInfoValue");
  // A null pusVersion skips the version. The comparison uses this to read part numbers first and
  // versions only for children whose part numbers agree.
  if (pusVersion) {
    hr = RepTreeCompareInfoValue(spIRepNodeOnObject, "KdnVersion", pusVersion);
    KDN_CHECK_HR(hr, "RepTreeCompareInfoValue");
  }
  KDN_RETURN_OK;
}

// The component a handle reaches (null for a null handle): handles of two
// interfaces of one rep node are the same root.
const CATBaseUnknown* RepTreeCompareIdentity(const CATBaseUnknown_var& spNode) {
  // Goes through the implementation object, because two interface handles of one node may hold
  // different pointers. The result carries no reference and serves only as a key while a handle
  // keeps the node alive.
  const CATBaseUnknown* pNode = spNode;
  return pNode ? pNode->GetImpl() : nullptr;
}

// One level of the difference tree still to be finished. Phase 0: compare,
// add the additional instances and those in another version, then descend
// into the latter; phase 1: add the identical instances and descend into
// them; phase 2: add the missing instances.
struct RepTreeDiffFrame {
  // The two object rep nodes being compared and the object node of the difference tree that stands
  // for both; new children are added below the latter.
  KDNIRepNode_var spSource1, spSource2, spDiff;
  // Tells where to go on when the frame is on top again after the levels below it are finished.
  int iPhase = 0;
  KDNIRepNodeCont_var spIRepNodeCont;
  CATListValKDNNodeRelationInfo RelationsToBeDisplayed;
  // The parents CompareDirectChildNodeInstances reports for its groups, later handed to
  // AddNodeListAsChildNodes with the group they belong to.
  KDNIRepNode_var spParentForSurplus1, spParentForSurplus2, spParentForDifferentVersion, spParentForSame;
  // Filled in phase 0 and kept in the frame, since phases 1 and 2 use them only after deeper
  // levels have been worked through. Entry i of a list ending in 1 pairs with entry i of its
  // partner ending in 2, except for the two surplus lists, which are independent.
  CATListValCATBaseUnknown_var Surplus1, Surplus2, DifferentVersion1, DifferentVersion2, Same1, Same2;
};

}  // namespace

// Sorts the relation nodes directly below two object nodes into four groups, writing instance
// key:part number/version here. Parent 1 with k1:P/A, k2:Q/A, k3:R/A and parent 2 with k1:P/A,
// k2:Q/B, k4:S/A give k1 as the same, k2 as the same in another version, k3 as surplus of 1 and k4
// as surplus of 2. The nodes put into the lists are the relation nodes, not the objects below
// them. Only this one level is read; CreateDiffTree does the descent.
HRESULT KDNRepTreeUtil::CompareDirectChildNodeInstances(
    const KDNIRepNode_var& spIRepNodeOnParent1, const KDNIRepNode_var& spIRepNodeOnParent2,
    KDNIRepNode_var* pspIRepNodeOnParentForSurplusChildRepNodes1, CATListValCATBaseUnknown_var* pSurplusChildRepNodes1,
    KDNIRepNode_var* pspIRepNodeOnParentForSurplusChildRepNodes2, CATListValCATBaseUnknown_var* pSurplusChildRepNodes2,
    KDNIRepNode_var* pspIRepNodeOnParentForChildRepNodesInDifferentVersion1,
    CATListValCATBaseUnknown_var* pSameChildRepNodesInDifferentVersion1,
    CATListValCATBaseUnknown_var* pSameChildRepNodesInDifferentVersion2,
    KDNIRepNode_var* pspIRepNodeOnParentForSameChildRepNodes1, CATListValCATBaseUnknown_var* pSameChildRepNodes1,
    CATListValCATBaseUnknown_var* pSameChildRepNodes2) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::CompareDirectChildNodeInstances");
  KDN_CHECK_VAR(spIRepNodeOnParent1);
  KDN_CHECK_VAR(spIRepNodeOnParent2);
  KDN_CHECK_ASSERT(pspIRepNodeOnParentForSurplusChildRepNodes1 != NULL);
  KDN_CHECK_ASSERT(pSurplusChildRepNodes1 != NULL);
  KDN_CHECK_ASSERT(pspIRepNodeOnParentForSurplusChildRepNodes2 != NULL);
  KDN_CHECK_ASSERT(pSurplusChildRepNodes2 != NULL);
  KDN_CHECK_ASSERT(pspIRepNodeOnParentForChildRepNodesInDifferentVersion1 != NULL);
  KDN_CHECK_ASSERT(pSameChildRepNodesInDifferentVersion1 != NULL);
  KDN_CHECK_ASSERT(pSameChildRepNodesInDifferentVersion2 != NULL);
  KDN_CHECK_ASSERT(pspIRepNodeOnParentForSameChildRepNodes1 != NULL);
  KDN_CHECK_ASSERT(pSameChildRepNodes1 != NULL);
  KDN_CHECK_ASSERT(pSameChildRepNodes2 != NULL);

  pSurplusChildRepNodes1->RemoveAll();
  pSurplusChildRepNodes2->RemoveAll();
  pSameChildRepNodesInDifferentVersion1->RemoveAll();
  pSameChildRepNodesInDifferentVersion2->RemoveAll();
  pSameChildRepNodes1->RemoveAll();
  pSameChildRepNodes2->RemoveAll();
  *pspIRepNodeOnParentForSurplusChildRepNodes1 = spIRepNodeOnParent1;
  *pspIRepNodeOnParentForSurplusChildRepNodes2 = spIRepNodeOnParent2;
  *pspIRepNodeOnParentForChildRepNodesInDifferentVersion1 = spIRepNodeOnParent1;
  *pspIRepNodeOnParentForSameChildRepNodes1 = spIRepNodeOnParent1;

  // Object and relation nodes alternate in the tree: below an object lie relations, and below a
  // relation lies one object. Each assertion on the kind of a node guards this pattern, without
  // which instance keys and part numbers would be read from the wrong kind of node.
  CATBoolean bParentRepresentsPdmObjNode1 = FALSE;
  HRESULT hr = spIRepNodeOnParent1->RepresentsPdmObjNode(&bParentRepresentsPdmObjNode1);
  KDN_CHECK_HR(hr, "spIRepNodeOnParent1->RepresentsPdmObjNode");
  KDN_CHECK_ASSERT(bParentRepresentsPdmObjNode1);
  CATListValCATBaseUnknown_var DirectChildRepNodes1;
  hr = spIRepNodeOnParent1->GetDirectChildren(&DirectChildRepNodes1, FALSE);
  KDN_CHECK_HR(hr, "spIRepNodeOnParent1->GetDirectChildren");
  CATBoolean bParentRepresentsPdmObjNode2 = FALSE;
  hr = spIRepNodeOnParent2->RepresentsPdmObjNode(&bParentRepresentsPdmObjNode2);
  KDN_CHECK_HR(hr, "spIRepNodeOnParent2->RepresentsPdmObjNode");
  KDN_CHECK_ASSERT(bParentRepresentsPdmObjNode2);
  CATListValCATBaseUnknown_var DirectChildRepNodes2;
  hr = spIRepNodeOnParent2->GetDirectChildren(&DirectChildRepNodes2, FALSE);
  KDN_CHECK_HR(hr, "spIRepNodeOnParent2->GetDirectChildren");

  // Instance key -> the child of parent 2 with that key that a child of
  // parent 1 meets next: the earliest in list order not yet matched. The
  // later ones of a key wait in line and take the entry's place when it is
  // matched, so that each instance of parent 2 is compared at most once and
  // none is lost.
  CATHashTabKDNHashTableCatBaseUnknownValue KeyTable(KDNHashTableCatBaseUnknownValue::Hash,
                                                     KDNHashTableCatBaseUnknownValue::Compare,
                                                     KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
  KDNHashTableOwner KeyTableOwner(&KeyTable);
  // Has entries only for instance keys that occur more than once below parent 2; with distinct
  // keys it stays empty.
  std::unordered_map<std::u16string, std::deque<CATBaseUnknown_var>> Waiting;
  for (int i = 1; i <= DirectChildRepNodes2.Size(); i++) {
    const KDNIRepNode_var spIRepNodeOnChild2(DirectChildRepNodes2[i]);
    KDN_CHECK_VAR(spIRepNodeOnChild2);
    CATBoolean bRepresentsPdmRelNode2 = FALSE;
    hr = spIRepNodeOnChild2->RepresentsPdmRelNode(&bRepresentsPdmRelNode2, NULL);
    KDN_CHECK_HR(hr, "spIRepNodeOnChild2->RepresentsPdmRelNode");
    KDN_CHECK_ASSERT(bRepresentsPdmRelNode2);
    CATUnicodeString usInstanceName2;
    hr = GetRelationIdVal(spIRepNodeOnChild2, &usInstanceName2);
    KDN_CHECK_HR(hr, "GetRelationIdVal");
    KDNHashTableValue* pFound = nullptr;
    hr = KDNHashTableUtil::Find(usInstanceName2, &KeyTable, &pFound, FALSE);
    // Finding nothing is the usual outcome here, so the lookup's error is dropped and pFound alone
    // decides.
    KDNErrorUtil::ForgetError(hr);
    // If parent 2 has x1, x2, x3 under one key, x1 is in the table and x2, x3 wait. Two children
    // of parent 1 with that key then take x1 and x2, and x3 is left over as surplus of parent 2.
    if (pFound) {
      Waiting[usInstanceName2.GetUnits()].push_back(DirectChildRepNodes2[i]);
      continue;
    }
    KDNHashTableCatBaseUnknownValue* pEntry =
        new KDNHashTableCatBaseUnknownValue(usInstanceName2, DirectChildRepNodes2[i]);
    hr = KDNHashTableUtil::Insert(pEntry, &KeyTable, TRUE, FALSE);
    // An entry the table did not take still belongs to this method and is deleted before the error
    // is passed on.
    if (FAILED(hr)) delete pEntry;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  // The children of parent 2 a child of parent 1 took.
  std::unordered_set<const CATBaseUnknown*> Matched2;

  for (int i = 1; i <= DirectChildRepNodes1.Size(); i++) {
    const KDNIRepNode_var spIRepNodeOnChild1(DirectChildRepNodes1[i]);
    KDN_CHECK_VAR(spIRepNodeOnChild1);
    CATBoolean bRepresentsPdmRelNode1 = FALSE;
    hr = spIRepNodeOnChild1->RepresentsPdmRelNode(&bRepresentsPdmRelNode1, NULL);
    KDN_CHECK_HR(hr, "spIRepNodeOnChild1->RepresentsPdmRelNode");
    KDN_CHECK_ASSERT(bRepresentsPdmRelNode1);
    CATUnicodeString usInstanceName1;
    hr = GetRelationIdVal(spIRepNodeOnChild1, &usInstanceName1);
    KDN_CHECK_HR(hr, "GetRelationIdVal");

    KDNHashTableValue* pFound = nullptr;
    hr = KDNHashTableUtil::Find(usInstanceName1, &KeyTable, &pFound, FALSE);
    KDNErrorUtil::ForgetError(hr);
    KDNHashTableCatBaseUnknownValue* pEntry = static_cast<KDNHashTableCatBaseUnknownValue*>(pFound);
    // No instance of parent 2 is left under this key: either there was none, or earlier children
    // of parent 1 have used them up.
    if (!pEntry) {
      pSurplusChildRepNodes1->Append(spIRepNodeOnChild1);
      continue;
    }
    // Key, child and identity are all taken from the entry before it leaves the table; pEntry is
    // not touched after RemoveHashTableEntry.
    const CATUnicodeString usInstanceName2 = pEntry->GetKey();
    KDN_CHECK_ASSERT(usInstanceName1 == usInstanceName2);
    const KDNIRepNode_var spIRepNodeOnChild2(pEntry->GetValue());
    KDN_CHECK_VAR(spIRepNodeOnChild2);
    // Recorded before part numbers are compared, so it means taken, not equal. The closing pass
    // over parent 2 skips such a child, and a child whose part number differs must therefore be
    // put into the surplus list right where that is found.
    Matched2.insert(RepTreeCompareIdentity(pEntry->GetValue()));
    // Taken off the table whatever the outcome: a later child of parent 1
    // with this key meets the next instance of parent 2, or none.
    hr = RemoveHashTableEntry(pEntry, &KeyTable);
    KDN_CHECK_HR(hr, "RemoveHashTableEntry");
    const auto ItWaiting = Waiting.find(usInstanceName1.GetUnits());
    // Puts the next waiting instance into the free place under the same key. This must follow the
    // removal, since the table holds one entry per key.
    if (ItWaiting != Waiting.end() && !ItWaiting->second.empty()) {
      KDNHashTableCatBaseUnknownValue* pNext =
          new KDNHashTableCatBaseUnknownValue(usInstanceName1, ItWaiting->second.front());
      ItWaiting->second.pop_front();
      hr = KDNHashTableUtil::Insert(pNext, &KeyTable, TRUE, FALSE);
      if (FAILED(hr)) delete pNext;
      KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
    }

    CATListValCATBaseUnknown_var ChildRepNodes1;
    hr = spIRepNodeOnChild1->GetDirectChildren(&ChildRepNodes1, FALSE);
    KDN_CHECK_HR(hr, "spIRepNodeOnChild1->GetDirectChildren");
    // A relation instance leads to exactly one object. None or several would leave open whose part
    // number counts, so this ends the comparison with an error.
    KDN_CHECK_ASSERT(ChildRepNodes1.Size() == 1);
    const KDNIRepNode_var spIRepNodeOnChildObj1(ChildRepNodes1[1]);
    KDN_CHECK_VAR(spIRepNodeOnChildObj1);
    CATBoolean bChildRepresentsPdmObjNode1 = FALSE;
    hr = spIRepNodeOnChildObj1->RepresentsPdmObjNode(&bChildRepresentsPdmObjNode1);
    KDN_CHECK_HR(hr, "spIRepNodeOnChildObj1->RepresentsPdmObjNode");
    KDN_CHECK_ASSERT(bChildRepresentsPdmObjNode1);
    CATUnicodeString usPartNumber1;
    hr = RepTreeComparePartAndVersion(spIRepNodeOnChildObj1, &usPartNumber1, NULL);
    KDN_CHECK_HR(hr, "RepTreeComparePartAndVersion");

    CATListValCATBaseUnknown_var ChildRepNodes2;
    hr = spIRepNodeOnChild2->GetDirectChildren(&ChildRepNodes2, FALSE);
    KDN_CHECK_HR(hr, "spIRepNodeOnChild2->GetDirectChildren");
    KDN_CHECK_ASSERT(ChildRepNodes2.Size() == 1);
    const KDNIRepNode_var spIRepNodeOnChildObj2(ChildRepNodes2[1]);
    KDN_CHECK_VAR(spIRepNodeOnChildObj2);
    CATBoolean bChildRepresentsPdmObjNode2 = FALSE;
    hr = spIRepNodeOnChildObj2->RepresentsPdmObjNode(&bChildRepresentsPdmObjNode2);
    KDN_CHECK_HR(hr, "spIRepNodeOnChildObj2->RepresentsPdmObjNode");
    KDN_CHECK_ASSERT(bChildRepresentsPdmObjNode2);
    CATUnicodeString usPartNumber2;
    hr = RepTreeComparePartAndVersion(spIRepNodeOnChildObj2, &usPartNumber2, NULL);
    KDN_CHECK_HR(hr, "RepTreeComparePartAndVersion");

    // The same instance key with another part is a replacement, not a new version: the child of
    // parent 1 counts as additional and that of parent 2 as missing. In the surplus list of parent
    // 2 these come before the children that met no partner at all.
    if (usPartNumber1 != usPartNumber2) {
      pSurplusChildRepNodes1->Append(spIRepNodeOnChild1);
      pSurplusChildRepNodes2->Append(spIRepNodeOnChild2);
      continue;
    }
    // Versions matter only now that the part numbers agree.
    CATUnicodeString usVersion1, usVersion2;
    hr = RepTreeComparePartAndVersion(spIRepNodeOnChildObj1, &usPartNumber1, &usVersion1);
    KDN_CHECK_HR(hr, "RepTreeComparePartAndVersion");
    hr = RepTreeComparePartAndVersion(spIRepNodeOnChildObj2, &usPartNumber2, &usVersion2);
    KDN_CHECK_HR(hr, "RepTreeComparePartAndVersion");
    // A plain text comparison that knows no older or newer. Two objects without a version entry
    // both read as empty and count as identical.
    if (usVersion1 == usVersion2) {
      pSameChildRepNodes1->Append(spIRepNodeOnChild1);
      pSameChildRepNodes2->Append(spIRepNodeOnChild2);
    } else {
      // Appended to both lists in the same step, as in the branch above; this is what keeps the
      // pairs at equal positions.
      pSameChildRepNodesInDifferentVersion1->Append(spIRepNodeOnChild1);
      pSameChildRepNodesInDifferentVersion2->Append(spIRepNodeOnChild2);
    }
  }

  // What no child of parent 1 took, in the list order of parent 2.
  for (int i = 1; i <= DirectChildRepNodes2.Size(); i++)
    if (Matched2.count(RepTreeCompareIdentity(DirectChildRepNodes2[i])) == 0)
      pSurplusChildRepNodes2->Append(DirectChildRepNodes2[i]);
  KDN_CHECK_HR(KDNHashTableUtil::RemoveAll(&KeyTable, TRUE), "KDNHashTableUtil::RemoveAll");
  KDN_TRACE_LINE("KDNRepTreeUtil::CompareDirectChildNodeInstances -> additional ", pSurplusChildRepNodes1->Size(),
                 ", missing ", pSurplusChildRepNodes2->Size(), ", other version ",
                 pSameChildRepNodesInDifferentVersion1->Size(), ", identical ", pSameChildRepNodes1->Size());

  // CreateDiffTreeProcessChildNodeLists walks the lists by a common index, so unequal lengths
  // would pair unrelated instances.
  KDN_CHECK_ASSERT(pSameChildRepNodesInDifferentVersion1->Size() == pSameChildRepNodesInDifferentVersion2->Size());
  KDN_CHECK_ASSERT(pSameChildRepNodes1->Size() == pSameChildRepNodes2->Size());
  KDN_RETURN_OK;
}

// Builds the difference tree below an existing object node, using one frame per level. The two
// start nodes are not compared with each other, only what lies below them. A level adds its nodes
// in the order additional, other version, identical, missing, and finishes the levels below a
// group before adding the next. Without bShowSameChildNodes identical instances are neither added
// nor descended into, so differences deeper below them do not show. A failure ends the walk and
// leaves the nodes added so far in the tree.
HRESULT KDNRepTreeUtil::CreateDiffTree(unsigned char bShowSameChildNodes, unsigned int iAdditionalNodesColor,
                                       unsigned int iMissingNodesColor, unsigned int iSameNodesDifferentVersionColor,
                                       unsigned int iSameNodesColor, KDNIRepNode_var& spIRepNodeOnParentObjInSourceTree1,
                                       KDNIRepNode_var& spIRepNodeOnParentObjInSourceTree2,
                                       KDNIRepNode_var* pspIRepNodeOnParentObjInDiffTree) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::CreateDiffTree");
  KDN_CHECK_VAR(spIRepNodeOnParentObjInSourceTree1);
  KDN_CHECK_VAR(spIRepNodeOnParentObjInSourceTree2);
  KDN_CHECK_ASSERT(pspIRepNodeOnParentObjInDiffTree);
  KDN_CHECK_VAR(*pspIRepNodeOnParentObjInDiffTree);
  const KDNIRepNode_var spIRepNodeOnParentObjInDiffTree(*pspIRepNodeOnParentObjInDiffTree);
  KDN_CHECK_VAR(spIRepNodeOnParentObjInDiffTree);

  // Starts with one frame for the given nodes. The frame on top is the level being worked on,
  // those beneath it wait for their next phase.
  std::vector<RepTreeDiffFrame> Frames(1);
  Frames.back().spSource1 = spIRepNodeOnParentObjInSourceTree1;
  Frames.back().spSource2 = spIRepNodeOnParentObjInSourceTree2;
  Frames.back().spDiff = spIRepNodeOnParentObjInDiffTree;
  HRESULT hr = S_OK;
  while (!Frames.empty()) {
    // The frame is copied out: pushing children may move the stack.
    const size_t iFrame = Frames.size() - 1;
    // Receives the levels to descend into as groups of three object nodes: source 1, source 2,
    // difference tree.
    CATListValCATBaseUnknown_var Pending;
    if (Frames[iFrame].iPhase == 0) {
      // The reference is meant for this branch alone: pushing the children further down may move
      // the frames, and F would then refer to freed storage.
      RepTreeDiffFrame& F = Frames[iFrame];
      hr = CompareDirectChildNodeInstances(F.spSource1, F.spSource2, &F.spParentForSurplus1, &F.Surplus1,
                                           &F.spParentForSurplus2, &F.Surplus2, &F.spParentForDifferentVersion,
                                           &F.DifferentVersion1, &F.DifferentVersion2, &F.spParentForSame, &F.Same1,
                                           &F.Same2);
      KDN_CHECK_HR(hr, "CompareDirectChildNodeInstances");
      hr = F.spDiff->GetRepNodeContainer(&F.spIRepNodeCont);
      KDN_CHECK_HR(hr, "spIRepNodeOnParentObjInDiffTree->GetRepNodeContainer");
      KDN_CHECK_VAR(F.spIRepNodeCont);
      hr = GetRelationsToBeDisplayed(F.spDiff, &F.RelationsToBeDisplayed);
      KDN_CHECK_HR(hr, "GetRelationsToBeDisplayed");

      // Additional instances have no partner to compare with, so the new nodes are not asked for
      // and no descent follows.
      hr = AddNodeListAsChildNodes(F.RelationsToBeDisplayed, FALSE, F.spParentForSurplus1, F.Surplus1,
                                   iAdditionalNodesColor, &F.spIRepNodeCont, &F.spDiff, NULL);
      KDN_CHECK_HR(hr, "AddNodeListAsChildNodes");
      // Gets the nodes created for DifferentVersion1. They are used by position next to the two
      // source lists, so there must be one for each entry, in the same order.
      CATListValCATBaseUnknown_var NewNodes;
      hr = AddNodeListAsChildNodes(F.RelationsToBeDisplayed, TRUE, F.spParentForDifferentVersion, F.DifferentVersion1,
                                   iSameNodesDifferentVersionColor, &F.spIRepNodeCont, &F.spDiff, &NewNodes);
      KDN_CHECK_HR(hr, "AddNodeListAsChildNodes");
      hr = CreateDiffTreeProcessChildNodeLists(bShowSameChildNodes, iAdditionalNodesColor, iMissingNodesColor,
                                               iSameNodesDifferentVersionColor, iSameNodesColor, F.DifferentVersion1,
                                               F.DifferentVersion2, NewNodes, &Pending);
      KDN_CHECK_HR(hr, "CreateDiffTreeProcessChildNodeLists");
      // Set before the children go on the stack. When they are finished this frame is on top again
      // and goes on with the identical instances.
      F.iPhase = 1;
    } else if (Frames[iFrame].iPhase == 1) {
      RepTreeDiffFrame& F = Frames[iFrame];
      // If identical instances are not wanted, Pending stays empty, nothing is pushed, and the
      // next turn goes straight to phase 2 of the same frame.
      if (bShowSameChildNodes) {
        CATListValCATBaseUnknown_var NewNodes;
        hr = AddNodeListAsChildNodes(F.RelationsToBeDisplayed, TRUE, F.spParentForSame, F.Same1, iSameNodesColor,
                                     &F.spIRepNodeCont, &F.spDiff, &NewNodes);
        KDN_CHECK_HR(hr, "AddNodeListAsChildNodes");
        hr = CreateDiffTreeProcessChildNodeLists(bShowSameChildNodes, iAdditionalNodesColor, iMissingNodesColor,
                                                 iSameNodesDifferentVersionColor, iSameNodesColor, F.Same1, F.Same2,
                                                 NewNodes, &Pending);
        KDN_CHECK_HR(hr, "CreateDiffTreeProcessChildNodeLists");
      }
      F.iPhase = 2;
    } else {
      RepTreeDiffFrame& F = Frames[iFrame];
      // Comes last so that missing instances stand after everything else of the level. As they
      // exist only in source 2, there is no descent here either.
      hr = AddNodeListAsChildNodes(F.RelationsToBeDisplayed, FALSE, F.spParentForSurplus2, F.Surplus2,
                                   iMissingNodesColor, &F.spIRepNodeCont, &F.spDiff, NULL);
      KDN_CHECK_HR(hr, "AddNodeListAsChildNodes");
      // The level is finished. F must not be used after this, and the frame beneath, if there is
      // one, goes on with its next phase.
      Frames.pop_back();
      continue;
    }
    // The first matched instance on top: it is finished before the next.
    KDN_CHECK_ASSERT(Pending.Size() % 3 == 0);
    // Steps through the groups from last to first. With two matched instances Pending has 6
    // entries: i starts at 4 and pushes the second group, then at 1 pushes the first, which is
    // thus on top. An empty Pending starts at -2 and pushes nothing.
    for (int i = Pending.Size() - 2; i >= 1; i -= 3) {
      RepTreeDiffFrame Child;
      Child.spSource1 = Pending[i];
      Child.spSource2 = Pending[i + 1];
      Child.spDiff = Pending[i + 2];
      Frames.push_back(Child);
    }
  }
  KDN_RETURN_OK;
}

// Takes three lists of relation nodes that belong together by position and steps from each
// relation to its single object. With pPendingObjRepNodes the three objects are appended there for
// the caller to work off, which is how CreateDiffTree avoids nested calls. Without it,
// CreateDiffTree is called for each instance in turn.
HRESULT KDNRepTreeUtil::CreateDiffTreeProcessChildNodeLists(
    unsigned char bShowSameChildNodes, unsigned int iAdditionalNodesColor, unsigned int iMissingNodesColor,
    unsigned int iSameNodesDifferentVersionColor, unsigned int iSameNodesColor,
    const CATListValCATBaseUnknown_var& OriginalChildRepNodes1, const CATListValCATBaseUnknown_var& OriginalChildRepNodes2,
    const CATListValCATBaseUnknown_var& NewChildRepNodes, CATListValCATBaseUnknown_var* pPendingObjRepNodes) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::CreateDiffTreeProcessChildNodeLists");
  // Checked before anything is read: with lists of unequal length, position i would bring together
  // nodes of different instances.
  KDN_CHECK_ASSERT(OriginalChildRepNodes1.Size() == OriginalChildRepNodes2.Size());
  KDN_CHECK_ASSERT(OriginalChildRepNodes2.Size() == NewChildRepNodes.Size());
  for (int i = 1; i <= NewChildRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNodeOnOrigChildRel1(OriginalChildRepNodes1[i]);
    KDN_CHECK_VAR(spIRepNodeOnOrigChildRel1);
    const KDNIRepNode_var spIRepNodeOnOrigChildRel2(OriginalChildRepNodes2[i]);
    KDN_CHECK_VAR(spIRepNodeOnOrigChildRel2);
    const KDNIRepNode_var spIRepNodeOnNewChildRel(NewChildRepNodes[i]);
    KDN_CHECK_VAR(spIRepNodeOnNewChildRel);
    KDNIRepNode_var spIRepNodeOnOrigChildObj1, spIRepNodeOnOrigChildObj2, spIRepNodeOnNewChildObj;
    HRESULT hr = spIRepNodeOnOrigChildRel1->GetSingleDirectObjChildOfRelRepNode(&spIRepNodeOnOrigChildObj1);
    KDN_CHECK_HR(hr, "spIRepNodeOnOrigChildRel1->GetSingleDirectObjChildOfRelRepNode");
    hr = spIRepNodeOnOrigChildRel2->GetSingleDirectObjChildOfRelRepNode(&spIRepNodeOnOrigChildObj2);
    KDN_CHECK_HR(hr, "spIRepNodeOnOrigChildRel2->GetSingleDirectObjChildOfRelRepNode");
    hr = spIRepNodeOnNewChildRel->GetSingleDirectObjChildOfRelRepNode(&spIRepNodeOnNewChildObj);
    KDN_CHECK_HR(hr, "spIRepNodeOnNewChildRel->GetSingleDirectObjChildOfRelRepNode");
    if (pPendingObjRepNodes) {
      // The order source 1, source 2, difference tree is fixed: CreateDiffTree reads the entries
      // back in groups of three by position.
      pPendingObjRepNodes->Append(spIRepNodeOnOrigChildObj1);
      pPendingObjRepNodes->Append(spIRepNodeOnOrigChildObj2);
      pPendingObjRepNodes->Append(spIRepNodeOnNewChildObj);
      continue;
    }
    // The colours and the flag go on unchanged, so deeper levels are shown by the same rules as
    // this one.
    hr = CreateDiffTree(bShowSameChildNodes, iAdditionalNodesColor, iMissingNodesColor,
                        iSameNodesDifferentVersionColor, iSameNodesColor, spIRepNodeOnOrigChildObj1,
                        spIRepNodeOnOrigChildObj2, &spIRepNodeOnNewChildObj);
    KDN_CHECK_HR(hr, "CreateDiffTree");
  }
  KDN_RETURN_OK;
}

// Compares the lists as collections in which a root may occur several times. With the container A,
// B, A and the navigation box A, C, one A fits; surplus in the container are B and the second A,
// surplus in the box is C. The fitting roots come in reverse container order: container A, B and
// box A, B give B, A.
HRESULT KDNRepTreeUtil::CompareRepRootNodes(const CATListValCATBaseUnknown_var& KdnContainerRepRootNodes,
                                            const CATListValCATBaseUnknown_var& NavigBoxRepRootNodes,
                                            CATListValCATBaseUnknown_var* pFittingKdnContainerRepRootNodes,
                                            CATListValCATBaseUnknown_var* pSurplusKdnContainerRepRootNodes,
                                            CATListValCATBaseUnknown_var* pSurplusNavigBoxRepRootNodes) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::CompareRepRootNodes");
  KDN_CHECK_ASSERT(pFittingKdnContainerRepRootNodes != NULL);
  KDN_CHECK_ASSERT(pSurplusKdnContainerRepRootNodes != NULL);
  KDN_CHECK_ASSERT(pSurplusNavigBoxRepRootNodes != NULL);
  // Copies first: an output may be one of the inputs.
  const CATListValCATBaseUnknown_var ContainerRoots = KdnContainerRepRootNodes;
  const CATListValCATBaseUnknown_var NavigBoxRoots = NavigBoxRepRootNodes;
  pFittingKdnContainerRepRootNodes->RemoveAll();
  pSurplusKdnContainerRepRootNodes->RemoveAll();
  pSurplusNavigBoxRepRootNodes->RemoveAll();

  // By identity of the component: how often each occurs in the navigation
  // box, then how often it is common to both lists.
  std::unordered_map<const CATBaseUnknown*, int> InNavigBox, Common;
  // A root seen for the first time starts at 0 through the map's operator[]. Null handles share
  // the null identity and are counted as one root.
  for (int i = 1; i <= NavigBoxRoots.Size(); i++) InNavigBox[RepTreeCompareIdentity(NavigBoxRoots[i])]++;
  for (int i = ContainerRoots.Size(); i >= 1; i--) {
    const CATBaseUnknown* pRoot = RepTreeCompareIdentity(ContainerRoots[i]);
    auto Found = InNavigBox.find(pRoot);
    // A count of 0 means that the box has the root, but each of its occurrences there is already
    // paired with one of the container.
    if (Found == InNavigBox.end() || Found->second == 0) continue;
    Found->second--;
    Common[pRoot]++;
    pFittingKdnContainerRepRootNodes->Append(ContainerRoots[i]);
  }
  // Each common occurrence takes the first occurrences of its object on
  // both sides; the rest keep their order.
  std::unordered_map<const CATBaseUnknown*, int> TakenFromContainer = Common, TakenFromNavigBox = Common;
  for (int i = 1; i <= ContainerRoots.Size(); i++) {
    // A reference into the map, so lowering it lasts for later occurrences. A root not common to
    // both lists gets a new entry of 0 here and goes straight to the surplus.
    int& iTake = TakenFromContainer[RepTreeCompareIdentity(ContainerRoots[i])];
    if (iTake > 0)
      iTake--;
    else
      pSurplusKdnContainerRepRootNodes->Append(ContainerRoots[i]);
  }
  for (int i = 1; i <= NavigBoxRoots.Size(); i++) {
    // Works on its own copy of the counts: the pass over the container has already lowered the
    // other one to zero for the common roots.
    int& iTake = TakenFromNavigBox[RepTreeCompareIdentity(NavigBoxRoots[i])];
    if (iTake > 0)
      iTake--;
    else
      pSurplusNavigBoxRepRootNodes->Append(NavigBoxRoots[i]);
  }
  KDN_TRACE_LINE("KDNRepTreeUtil::CompareRepRootNodes -> fitting ", pFittingKdnContainerRepRootNodes->Size(),
                 ", surplus in the container ", pSurplusKdnContainerRepRootNodes->Size(),
                 ", surplus in the navigation box ", pSurplusNavigBoxRepRootNodes->Size());
  KDN_RETURN_OK;
}
