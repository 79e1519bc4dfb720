// The tree-node container over real nodes: creation with keys, links and
// records, look-ups, a failed creation undone, removal, window and switches,
// and the end of a container's life.

#include "KDNDialogAttributeList.h"
#include "KDNDocUtil.h"
#include "KDNNodesToRetrieve.h"
#include "KDNRepChildRelationsToUpdate.h"
#include "KDNRepNodeContTestFixture.h"
#include "KDNStubRepNode.h"

using kdn_model_test::LeftKeys;
using kdn_model_test::RightKeys;

// A tree node without node relations (it is no "KDNNode"): a parent under
// which no child can be linked.
class RepContTestBareRepNode : public KDNStubRepNode {
  CATDeclareClass;
};
// CATNull leaves the class without a late type to extend, and the next macro ties it to
// KDNIRepNode alone, so asking it for KDNINodeRelations yields a null handle.
CATImplementClass(RepContTestBareRepNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIRepNode, RepContTestBareRepNode);

// Two containers share one numbering, so creation is interleaved between them: the first and third
// nodes go to spCont1, the second to spCont2. The links on the PDM side cross containers, while
// look-up by key stays within one.
TEST_F(RepNodeTest, KeysNumberTreeNodesAcrossContainersAndEachNodeIsFiledLinkedAndBound) {
  const KDNIRepNodeCont_var spCont1 = NewCont(), spCont2 = NewCont();
  int iId1 = -1, iId2 = -1;
  ASSERT_EQ(S_OK, spCont1->GetId(&iId1));
  ASSERT_EQ(S_OK, spCont2->GetId(&iId2));
  // This holds only while no other container is made between the two NewCont calls. The
  // declarators of one declaration are initialised from left to right, so spCont1 is the older
  // one.
  EXPECT_EQ(iId1 + 1, iId2) << "ids follow the order of construction";

  const CATBaseUnknown_var spK1 = Object("K1"), spK2 = Object("K2");
  const KDNIRepNode_var spRep1 = Rep(spCont1, spK1), spRep2 = Rep(spCont2, spK1), spRep3 = Rep(spCont1, spK2);
  const std::string Key1 = KeyOf(spRep1);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the key begins with "K1-Rep-".
  ASSERT_EQ(0u, Key1.rfind("K1-Rep-", 0)) << Key1;
  // The counter's starting value depends on what ran before, so only differences are checked. If
  // Key1 is "K1-Rep-7", First is 7 and the next two keys must be "K1-Rep-8" and "K2-Rep-9", the
  // number running on although the PDM key changes.
  const long First = Number(Key1);
  EXPECT_EQ("K1-Rep-" + std::to_string(First + 1), KeyOf(spRep2));
  EXPECT_EQ("K2-Rep-" + std::to_string(First + 2), KeyOf(spRep3));

  // Filed under its key, bound to its container, linked to its PDM node, with
  // an element of its own.
  KDNIRepNode_var spFound;
  CATBoolean bFound = FALSE;
  ASSERT_EQ(S_OK, spCont1->GetRepNodeByKey(KeyOf(spRep3).c_str(), &spFound, &bFound));
  EXPECT_TRUE(bFound);
  EXPECT_TRUE(spFound == spRep3);
  // spFound still holds spRep3 from the look-up before, so the null check below also shows that a
  // miss clears the output. A miss is no error: the call returns S_OK and reports it through
  // bFound.
  ASSERT_EQ(S_OK, spCont2->GetRepNodeByKey(KeyOf(spRep3).c_str(), &spFound, &bFound));
  EXPECT_FALSE(bFound) << "another container's node";
  EXPECT_TRUE(!spFound);
  int iNodeContId = -1;
  ASSERT_EQ(S_OK, spRep2->GetContainerId(&iNodeContId));
  EXPECT_EQ(iId2, iNodeContId);
  // K1 is shown once in each container, and its "PdmToRep" list names both tree nodes in the order
  // they were made.
  EXPECT_EQ(KeyOf(spRep1) + "|" + KeyOf(spRep2), RightKeys(spK1, "PdmToRep"));
  KDNIPdmNode_var spShown;
  CATBoolean bLinked = FALSE;
  ASSERT_EQ(S_OK, spRep3->GetPdmNode(&spShown, FALSE, &bLinked));
  EXPECT_TRUE(spShown == spK2);
  EXPECT_TRUE(bLinked);
  CATIDOMElement_var spElement;
  ASSERT_EQ(S_OK, KDNINodeAttributes_var(spRep1)->GetXmlElement(&spElement));
  EXPECT_TRUE(!!spElement);

  CATListValCATBaseUnknown_var All;
  ASSERT_EQ(S_OK, spCont1->GetAllRepNodes(&All));
  EXPECT_EQ(KeyOf(spRep1) + "|" + KeyOf(spRep3), kdn_model_test::Keys(All));

  // Asked for the current roots only: those whose PDM node the current
  // action touched.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
  // The index has just moved on, so the nodes' earlier stamps no longer count as current. Only K2
  // gets the new value, which makes spRep3 the only current root.
  KDNIPdmNode_var(spK2)->SetActionIndex(KDNGlobVarsUtil::GetCurrentActionIndex());
  CATListValCATBaseUnknown_var Roots;
  ASSERT_EQ(S_OK, spCont1->GetRepRootNodes(&Roots, FALSE, TRUE));
  EXPECT_EQ(KeyOf(spRep1) + "|" + KeyOf(spRep3), kdn_model_test::Keys(Roots));
  // The same list is passed again with both roots still in it. One key afterwards means that the
  // call replaces the contents and does not append.
  ASSERT_EQ(S_OK, spCont1->GetRepRootNodes(&Roots, TRUE, TRUE));
  EXPECT_EQ(KeyOf(spRep3), kdn_model_test::Keys(Roots));
}

// Builds A, its relation nodes AB and AC, and B below AB. A relation node is a tree level of its
// own here, so B's parent is the node of AB and not the node of A.
TEST_F(RepNodeTest, ChildrenHangByTheirRelationAtTheSessionsPlaceAndRelationNodesShowTheirRelation) {
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATBaseUnknown_var spA = Object("A"), spB = Object("B"), spC = Object("C");
  const CATBaseUnknown_var spAB = Relation("AB", spA, spB), spAC = Relation("AC", spA, spC);
  const KDNIRepNode_var spRoot = Rep(spCont, spA);
  CATListValCATBaseUnknown_var NewRels, NewObjs;
  KDNIRepNode_var spRelAB, spObjB;
  // Both lists go into both calls, and the container sorts by kind: the relation node ends up in
  // NewRels and the object node in NewObjs, one entry each.
  ASSERT_EQ(S_OK, Impl(spCont)->CreateRepNode(spRoot, KDNIPdmNode_var(spAB), &spRelAB, kBomLeftToRight, &NewRels,
                                              &NewObjs));
  ASSERT_EQ(S_OK, Impl(spCont)->CreateRepNode(spRelAB, KDNIPdmNode_var(spB), &spObjB, kBomLeftToRight, &NewRels,
                                              &NewObjs));
  EXPECT_EQ(KeyOf(spRelAB), kdn_model_test::Keys(NewRels));
  EXPECT_EQ(KeyOf(spObjB), kdn_model_test::Keys(NewObjs));

  // At the beginning when the session says so.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetAddNewNodeRelationsAt(static_cast<KDNPlaceToAdd>(0)));
  // The place is read when the child is linked, so it must be set before this creation. It is a
  // global setting and not one of the container, hence the second call that sets it to 1 straight
  // afterwards.
  const KDNIRepNode_var spRelAC = Rep(spCont, spAC, spRoot, kBomLeftToRight);
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetAddNewNodeRelationsAt(static_cast<KDNPlaceToAdd>(1)));
  // AC was made after AB and still comes first.
  EXPECT_EQ(KeyOf(spRelAC) + "|" + KeyOf(spRelAB), RightKeys(spRoot, "RepToRep"));
  EXPECT_EQ(KeyOf(spRoot), LeftKeys(spRelAB, "RepToRep"));

  struct Row {
    const char* Name;
    KDNIRepNode_var spRep;
    bool Root;
    std::string LeftRelation;
    std::string Single;  // "" when the node shows no single relation
  } Rows[] = {
      {"root", spRoot, true, "|UNDEFINED", ""},
      {"relation", spRelAB, false, "Part BOM|LEFT_TO_RIGHT", "Part BOM|LEFT_TO_RIGHT"},
      {"object below relation", spObjB, false, "Part BOM|LEFT_TO_RIGHT", ""},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    // Starts as the opposite of the expected value, so a call that returns S_OK without writing
    // its output fails the check.
    CATBoolean bRoot = !R.Root;
    ASSERT_EQ(S_OK, R.spRep->IsRepRootNode(&bRoot));
    EXPECT_EQ(R.Root, bRoot == TRUE);
    KDNNodeRelationInfo Left;
    ASSERT_EQ(S_OK, R.spRep->GetPdmRelationToLeftNode(&Left));
    // Name and direction are compared as one text. The root was made with a default relation
    // record, which shows as no name and the direction UNDEFINED.
    EXPECT_EQ(R.LeftRelation, (Left.GetRelationName() + "|" + Left.GetRelationDirection()).ConvertToStdString());
    KDNNodeRelationInfo Single;
    const HRESULT hr = R.spRep->GetSinglePdmRelationToBeDisplayed(&Single);
    if (R.Single.empty()) {
      // A node without exactly one relation to display answers with a filed error, not with an
      // empty record. The object below the relation falls in this case although it does know the
      // relation to its left node.
      EXPECT_EQ("AssertionFailedERR_1003 m_PdmRelationsToBeDisplayed.Size() == 1", ErrorOf(hr));
    } else {
      ASSERT_EQ(S_OK, hr);
      EXPECT_EQ(R.Single, (Single.GetRelationName() + "|" + Single.GetRelationDirection()).ConvertToStdString());
    }
  }
  KDNIRepNode_var spParent;
  ASSERT_EQ(S_OK, spObjB->GetParent(&spParent));
  EXPECT_TRUE(spParent == spRelAB);
  // spParent holds the node of AB from the call above, so the null check that follows shows that
  // the failing call clears it.
  EXPECT_EQ(E_FAIL, spRoot->GetParent(&spParent)) << "a root: a plain failure";
  EXPECT_TRUE(!spParent);

  CATListValCATBaseUnknown_var Roots;
  ASSERT_EQ(S_OK, spCont->GetRepRootNodes(&Roots, FALSE, TRUE));
  EXPECT_EQ(KeyOf(spRoot), kdn_model_test::Keys(Roots));
}

// The parent handed in cannot take children, so creation fails at the link to the parent. The
// checks then go through each place where the new node could have left a trace: registry, PDM
// links, XML document and live count.
TEST_F(RepNodeTest, AFailedCreationLeavesNoNodeFiledNoLinkAndNoElement) {
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATBaseUnknown_var spA = Object("A");
  RepContTestBareRepNode* pBare = new RepContTestBareRepNode();
  const KDNIRepNode_var spBareParent(static_cast<KDNIRepNode*>(pBare));
  // The handle above took its own reference. Giving up the one from new leaves spBareParent as the
  // only holder the test has, so the parent goes away with it.
  pBare->Release();
  const int iLiveBefore = CATGetLiveComponents("KDNRepNode");

  KDNIRepNode_var spNew;
  const HRESULT hr =
      Impl(spCont)->CreateRepNode(spBareParent, KDNIPdmNode_var(spA), &spNew, kBomLeftToRight, NULL, NULL);
  // The text names the handle that came out null, the node relations of the left node, so this is
  // the expected failure and not an earlier one.
  EXPECT_EQ("NoInterfaceERR_1002 spINodeRelationsOnLeftRepNode", ErrorOf(hr)) << "the failing step is reported";
  EXPECT_TRUE(!spNew);
  CATListValCATBaseUnknown_var All;
  ASSERT_EQ(S_OK, spCont->GetAllRepNodes(&All));
  EXPECT_EQ(0, All.Size()) << "not filed";
  EXPECT_EQ("", RightKeys(spA, "PdmToRep")) << "not linked to its PDM node";
  CATIDOMElement_var spRoot;
  ASSERT_EQ(S_OK, Impl(spCont)->GetXmlDocumentRootElement(&spRoot));
  CATIDOMNode_var spFirstChild;
  ASSERT_EQ(S_OK, CATIDOMNode_var(spRoot)->GetFirstChild(spFirstChild));
  EXPECT_TRUE(!spFirstChild) << "no element left under the container's root";
  // spNew is null by now, so the test itself keeps no reference that could hide a node left alive.
  EXPECT_EQ(iLiveBefore, CATGetLiveComponents("KDNRepNode")) << "the half-made node is gone";

  // The container still works, and the number was used up.
  const KDNIRepNode_var spRep = Rep(spCont, spA);
  ASSERT_TRUE(!!spRep);
  EXPECT_EQ(KeyOf(spRep), RightKeys(spA, "PdmToRep"));
}

TEST_F(RepNodeTest, RemovingATreeUndoesEveryLinkAndKeepsThePdmGraph) {
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATBaseUnknown_var spA = Object("A"), spB = Object("B"), spAB = Relation("AB", spA, spB);
  const CATBaseUnknown_var spOther = Object("O");
  const KDNIRepNode_var spRoot = Rep(spCont, spA);
  const KDNIRepNode_var spRel = Rep(spCont, spAB, spRoot, kBomLeftToRight);
  const KDNIRepNode_var spObj = Rep(spCont, spB, spRel, kBomLeftToRight);
  const KDNIRepNode_var spOtherRoot = Rep(spCont, spOther);

  // The call takes the address of a handle, so it gets a copy. spRoot stays set and is used below
  // to look at the node after its removal.
  KDNIRepNode_var spTop = spRoot;
  ASSERT_EQ(S_OK, spCont->RecursiveRemoveRepTree(&spTop, FALSE, FALSE));
  CATListValCATBaseUnknown_var All;
  ASSERT_EQ(S_OK, spCont->GetAllRepNodes(&All));
  EXPECT_EQ(KeyOf(spOtherRoot), kdn_model_test::Keys(All));
  for (const CATBaseUnknown_var& spPdm : {spA, spAB, spB}) EXPECT_EQ("", RightKeys(spPdm, "PdmToRep")) << KeyOf(spPdm);
  EXPECT_EQ("", RightKeys(spRoot, "RepToRep"));
  // spObj is still held by the test, so the object exists; what must be gone is its link to the
  // parent.
  EXPECT_EQ("", LeftKeys(spObj, "RepToRep"));
  KDNIPdmNode_var spShown;
  EXPECT_EQ(E_FAIL, spObj->GetPdmNode(&spShown, FALSE, NULL)) << "a removed node shows nothing";
  // Removal works on tree nodes only: the PDM nodes must still be found by key in the session's
  // container.
  for (const char* Key : {"A", "AB", "B"}) {
    KDNIPdmNode_var spInGraph;
    CATBoolean bInGraph = FALSE;
    ASSERT_EQ(S_OK, m_spPdmCont->GetPdmNodeByKey(Key, &spInGraph, &bInGraph));
    EXPECT_TRUE(bInGraph) << Key;
  }

  // A node whose PDM node went away is removed too, with its subtree.
  const KDNIRepNode_var spRoot2 = Rep(spCont, spA);
  const KDNIRepNode_var spRel2 = Rep(spCont, spAB, spRoot2, kBomLeftToRight);
  // Cuts the link from the PDM side, so spRoot2 is still filed and has a child but no PDM node to
  // lead back to. Removal must cope with that and still reach the node of AB below it.
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spA)->RemoveRightNode("PdmToRep", spRoot2));
  spTop = spRoot2;
  ASSERT_EQ(S_OK, spCont->RecursiveRemoveRepTree(&spTop, FALSE, FALSE));
  ASSERT_EQ(S_OK, spCont->GetAllRepNodes(&All));
  EXPECT_EQ(KeyOf(spOtherRoot), kdn_model_test::Keys(All));
  EXPECT_EQ("", RightKeys(spAB, "PdmToRep"));
}

// A removal that gave up at some depth would leave nodes filed in the container or linked to their
// PDM nodes; both are checked at the end.
TEST_F(RepNodeTest, ADeepTreeIsRemovedChildrenFirstDownToItsLastLevel) {
  const KDNIRepNodeCont_var spCont = NewCont();
  // A few tree nodes per PDM node, so that the depth, not the links of one
  // PDM node, is what grows.
  std::vector<CATBaseUnknown_var> Objects;
  for (int i = 0; i < 300; i++) Objects.push_back(Object("D" + std::to_string(i)));
  const CATBaseUnknown_var spA = Objects[0];
  const KDNIRepNode_var spRoot = Rep(spCont, spA);
  KDNIRepNode_var spParent = spRoot;
  const int kDepth = 3000;
  // The index wraps round the 300 objects: i = 299 uses D299, i = 300 uses D0 again. Over 3000
  // levels each object gets ten tree nodes, and D0 has an eleventh, the root. Objects hang
  // directly below objects here, without relation nodes between them.
  for (int i = 1; i <= kDepth; i++) spParent = Rep(spCont, Objects[i % Objects.size()], spParent, kBomLeftToRight);
  // Lets go of the deepest node, so that the test holds only the root while the tree is taken
  // down.
  spParent = NULL_var;
  KDNIRepNode_var spTop = spRoot;
  ASSERT_EQ(S_OK, spCont->RecursiveRemoveRepTree(&spTop, FALSE, FALSE));
  CATListValCATBaseUnknown_var All;
  ASSERT_EQ(S_OK, spCont->GetAllRepNodes(&All));
  EXPECT_EQ(0, All.Size());
  EXPECT_EQ("", RightKeys(spA, "PdmToRep"));
}

// B is shown below AB in both containers but nowhere below XB. The look-up starts from a parent
// and a PDM node, so it has to tell B's tree nodes apart by parent.
TEST_F(RepNodeTest, FindsOnlyTheTreeNodeOfThePdmNodeBelowTheGivenParent) {
  const KDNIRepNodeCont_var spCont1 = NewCont(), spCont2 = NewCont();
  const CATBaseUnknown_var spA = Object("A"), spX = Object("X"), spB = Object("B");
  const CATBaseUnknown_var spAB = Relation("AB", spA, spB), spXB = Relation("XB", spX, spB);
  // The root is made in the argument and its handle dropped at once; the container keeps the node
  // filed, so the tree stays whole.
  const KDNIRepNode_var spRelUnderA = Rep(spCont1, spAB, Rep(spCont1, spA), kBomLeftToRight);
  const KDNIRepNode_var spRelUnderX = Rep(spCont1, spXB, Rep(spCont1, spX), kBomLeftToRight);
  const KDNIRepNode_var spBUnderA = Rep(spCont1, spB, spRelUnderA, kBomLeftToRight);
  const KDNIRepNode_var spRelOther = Rep(spCont2, spAB, Rep(spCont2, spA), kBomLeftToRight);
  const KDNIRepNode_var spBOther = Rep(spCont2, spB, spRelOther, kBomLeftToRight);

  KDNIRepNode_var spFound;
  ASSERT_EQ(S_OK, Impl(spCont1)->FindCorrespondingRepNode(spRelUnderA, KDNIPdmNode_var(spB), &spFound));
  EXPECT_TRUE(spFound == spBUnderA);
  // Emptied first, so the null afterwards cannot be mistaken for the earlier result. Finding
  // nothing is S_OK with a null node, which callers must test for.
  spFound = NULL_var;
  ASSERT_EQ(S_OK, Impl(spCont1)->FindCorrespondingRepNode(spRelUnderX, KDNIPdmNode_var(spB), &spFound));
  EXPECT_TRUE(!spFound) << "B is shown elsewhere, not below this parent";
  ASSERT_EQ(S_OK, Impl(spCont2)->FindCorrespondingRepNode(spRelOther, KDNIPdmNode_var(spB), &spFound));
  EXPECT_TRUE(spFound == spBOther);
}

TEST_F(RepNodeTest, WindowAndSwitchesRefuseInvalidValuesAndKeepTheOldOnes) {
  const KDNIRepNodeCont_var spCont = NewCont();
  CATBoolean bSet = TRUE;
  ASSERT_EQ(S_OK, spCont->KdnFrmWindowPtrIsSet(&bSet));
  EXPECT_FALSE(bSet);
  // A non-null dummy value that the test never follows. It is there to show that the failing
  // getter writes null and does not leave the caller's pointer as it was.
  CATFrmNavigGraphicWindow* pWindow = reinterpret_cast<CATFrmNavigGraphicWindow*>(1);
  EXPECT_EQ("AssertionFailedERR_1003 *ppFrmNavigGraphicWindow != NULL", ErrorOf(spCont->GetKdnFrmWindowPtr(&pWindow)));
  EXPECT_TRUE(pWindow == nullptr);
  EXPECT_EQ("AssertionFailedERR_1003 pFrmNavigGraphicWindow != NULL", ErrorOf(spCont->SetKdnFrmWindowPtr(NULL)));

  // Detaching the window reaches every tree node.
  const CATBaseUnknown_var spA = Object("A");
  const KDNIRepNode_var spRep1 = Rep(spCont, spA), spRep2 = Rep(spCont, spA);
  CATFrmWindow* pFrmWindow = new CATFrmWindow("W");
  // The window is set on the nodes directly; the container has none of its own at this point, and
  // detaching must still reach its nodes.
  for (const KDNIRepNode_var& spRep : {spRep1, spRep2}) ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(pFrmWindow));
  ASSERT_EQ(S_OK, spCont->SetKdnFrmWindowPtrToNull());
  for (const KDNIRepNode_var& spRep : {spRep1, spRep2}) {
    CATBoolean bExists = TRUE;
    ASSERT_EQ(S_OK, spRep->FrmWindowPtrExists(&bExists));
    EXPECT_FALSE(bExists) << KeyOf(spRep);
  }
  pFrmWindow->Release();

  // Starts from a value other than the expected default, so the comparison proves that the getter
  // wrote it.
  KDNNodesToRetrieve Value = ALL_NODES;
  ASSERT_EQ(S_OK, spCont->GetPdmNodesToConsider(&Value));
  EXPECT_EQ(ONLY_CURRENT_NODES, Value);
  for (int i : {0, 1, 2}) {
    ASSERT_EQ(S_OK, spCont->SetPdmNodesToConsider(static_cast<KDNNodesToRetrieve>(i)));
    ASSERT_EQ(S_OK, spCont->GetPdmNodesToConsider(&Value));
    EXPECT_EQ(i, Value);
  }
  // The values 0 to 2 were accepted above and 3 is the first one outside. The loop ended with 2,
  // and that setting must survive the refusal.
  EXPECT_TRUE(FAILED(spCont->SetPdmNodesToConsider(static_cast<KDNNodesToRetrieve>(3))));
  ASSERT_EQ(S_OK, spCont->GetPdmNodesToConsider(&Value));
  EXPECT_EQ(ONLY_CURRENT_NODES, Value) << "kept";
  EXPECT_EQ(S_OK, spCont->SetRepChildRelationsToUpdate(ALL_RELATIONS_STORED_IN_REP_NODE));
  EXPECT_TRUE(FAILED(spCont->SetRepChildRelationsToUpdate(static_cast<KDNRepChildRelationsToUpdate>(2))));
}

TEST_F(RepNodeTest, CleanupEmptiesTheContainerAndItEndsWithItsLastHolder) {
  const int iContsBefore = CATGetLiveComponents("KDNRepNodeCont");
  {
    // Not made through NewCont, so TearDown does not know this container and the test has to clean
    // it up itself. The inner block ends the handles to it and its nodes before the live count is
    // read.
    KDNIRepNodeCont_var spCont;
    ASSERT_EQ(S_OK, KDNDocUtil::CreateRepNodeContainer(&spCont)) << "made by name through the document services";
    const CATBaseUnknown_var spA = Object("A"), spB = Object("B"), spAB = Relation("AB", spA, spB);
    const KDNIRepNode_var spRoot = Rep(spCont, spA);
    // The inner call runs first and gives the node of AB, which is then the parent of B's node.
    Rep(spCont, spB, Rep(spCont, spAB, spRoot, kBomLeftToRight), kBomLeftToRight);
    EXPECT_EQ(iContsBefore + 1, CATGetLiveComponents("KDNRepNodeCont"));
    ASSERT_EQ(S_OK, spCont->Cleanup());
    CATListValCATBaseUnknown_var All;
    ASSERT_EQ(S_OK, spCont->GetAllRepNodes(&All));
    EXPECT_EQ(0, All.Size());
    EXPECT_EQ("", RightKeys(spA, "PdmToRep"));
    EXPECT_EQ(S_OK, spCont->Cleanup()) << "a second clean-up finds nothing to do";
  }
  // Clean-up only empties the container; its life ends when the last handle goes at the end of the
  // block. A tree node or a session entry still referring to it would keep the count one too high.
  EXPECT_EQ(iContsBefore, CATGetLiveComponents("KDNRepNodeCont"))
      << "neither the session's container nor the removed nodes hold it any more";
}

TEST_F(RepNodeTest, ARelationIsNotRequestedForAnObjectMissingFromTheGraph) {
  const KDNIRepNodeCont_var spCont = NewCont();
  // FALSE leaves L unregistered: the PDM container makes the node but does not file it in the
  // graph. A tree node can still be made for it.
  const CATBaseUnknown_var spA = Object("A"), spLoose = Object("L", "Component", FALSE);
  const KDNIRepNode_var spLeft = Rep(spCont, spA), spRight = Rep(spCont, spLoose);
  KDNDialogAttributeList Attributes;
  // A is registered, so it is L on the right side that fails the existence check. The error is
  // filed under the returned HRESULT, from which ErrorOf reads it.
  EXPECT_EQ("AssertionFailedERR_1003 bPdmNodeExists",
            ErrorOf(spCont->CreateRelation("Part BOM", spLeft, spRight, CATListValCATBaseUnknown_var(), Attributes)));
}
