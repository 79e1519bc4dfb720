// Display order of new children, the window refresh and the trust in the
// window's roots, and de-expansion cases beyond the main scenario.

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmNavigGraphicWindow.h"
#include "KDNModelTestPdmWindow.h"
#include "CATIGraphNode.h"
#include "CATIRedrawEvent.h"
#include "CATNavigController.h"
#include "CATNavigNode.h"
#include "CATNavigBox.h"
#include "CATSessionServices.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNIPdmRelNode.h"
#include "KDNLoadManager.h"
#include "KDNRepTreeProductTestSupport.h"
#include "KDNRepTreeTestSupport.h"

namespace repnodecont_update_window_test {

using kdn_model_pdm_test::AttrXml;
using kdn_rep_tree_test::NavigatorRefreshes;
using kdn_rep_tree_test::PdmKeys;
using kdn_rep_tree_test::PrintTrees;
using kdn_rep_tree_test::Relations;
using kdn_rep_tree_test::TreeObj;
using kdn_rep_tree_test::TreeRel;

// The relation most trees here hang by. The tests pass it both as a relation to follow and as the
// relation a hand-built tree node is placed under, so the two uses must stay equal.
const KDNNodeRelationInfo kDown("Part BOM", "LEFT_TO_RIGHT");


// Adds one helper to the tree fixture. The tests drive a container in two ways: through whole
// updates such as UpdateRepTrees, or by placing nodes with Rep and calling one step of the
// implementation through Impl.
class RepWindowTest : public RepTreeTest {
 protected:
  // The relation nodes below T in the order the first-level update shows them.
  std::string ShownOrder(const KDNIRepNodeCont_var& spCont) {
    const CATListValKDNNodeRelationInfo Down = Relations({kDown});
    // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and so does not
    // compile in a function that returns a string. After a failure the helper goes on, and the
    // caller's comparison of the order fails as well.
    EXPECT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("T"), &Down, TRUE, NULL, NULL, TRUE));
    CATListValCATBaseUnknown_var Children;
    EXPECT_EQ(S_OK, RepOf(spCont, "T")->GetDirectChildren(&Children, FALSE));
    return PdmKeys(Children);
  }
};

TEST_F(RepWindowTest, ChildrenAreSortedByTheirKeysGreatestFirstAndEqualKeysKeepTheirOrder) {
  // Relation attribute "pos", object attribute "name" on the far object.
  const std::string Body =
      TreeObj("T", "Assembly") + TreeObj("O1", "Component", AttrXml("name", "x")) +
      TreeObj("O2", "Component", AttrXml("name", "y")) + TreeObj("O3", "Component", AttrXml("name", "x")) +
      TreeObj("O4") + TreeObj("O5", "Component", AttrXml("name", "x")) + TreeRel("R1", "T", "O1", AttrXml("pos", "b")) +
      TreeRel("R2", "T", "O2", AttrXml("pos", "c")) + TreeRel("R3", "T", "O3", AttrXml("pos", "a")) +
      TreeRel("R4", "T", "O4") + TreeRel("R5", "T", "O5", AttrXml("pos", "b"));
  // The far objects carry the names x, y, x, none, x and the relations the positions b, c, a,
  // none, b. By position this gives c (R2), b (R1 before R5, as read), a (R3), and R4 without a
  // value last. By name, y puts R2 first, and R1, R3 and R5 tie on x; adding the position splits
  // that tie into b, b, a, so R5 moves ahead of R3.
  struct Row {
    const char* name;
    CATBoolean byAttribute;
    const char* objAttr;
    const char* relAttr;
    const char* order;
  } Rows[] = {
      {"no sort", FALSE, "", "", "R1|R2|R3|R4|R5"},
      {"relation attribute", TRUE, "", "pos", "R2|R1|R5|R3|R4"},
      {"object attribute, ties kept", TRUE, "name", "", "R2|R1|R3|R5|R4"},
      {"both, ties broken by the relation", TRUE, "name", "pos", "R2|R1|R5|R3|R4"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    // The body is read again and a new container made for each row, so neither tree nodes nor sort
    // criteria of the row before take part in the order.
    ASSERT_EQ(S_OK, Read(Body));
    const KDNIRepNodeCont_var spCont = NewCont();
    // The criteria must be set before the update, since the children are put in order while the
    // update creates them; ShownOrder then just reads the result.
    ASSERT_EQ(S_OK, spCont->SetSortCriteria(FALSE, r.byAttribute, r.objAttr, r.relAttr));
    EXPECT_EQ(r.order, ShownOrder(spCont));
    ASSERT_EQ(S_OK, spCont->Cleanup());
  }
  // A PDM node at two positions: each sorted entry takes the first
  // occurrence from the next free place on, as the exchanges left them (the
  // exchange that brought R1 forward moved the first R3 behind the second).
  const KDNIRepNodeCont_var spCont = NewCont();
  ASSERT_EQ(S_OK, spCont->SetSortCriteria(FALSE, TRUE, "", "pos"));
  CATListValCATBaseUnknown_var Nodes;
  CATListValKDNNodeRelationInfo Infos;
  // The names "first" and "second" are mere labels: both R3 entries are the same PDM node, so the
  // relation beside it is the one thing that tells the two positions apart after the sort.
  const struct {
    const char* pcKey;
    const char* pcRelation;
  } Entries[] = {{"R3", "first"}, {"R2", "Part BOM"}, {"R3", "second"}, {"R1", "Part BOM"}};
  for (const auto& e : Entries) {
    Nodes.Append(Pdm(e.pcKey));
    Infos.Append(KDNNodeRelationInfo(e.pcRelation, "LEFT_TO_RIGHT"));
  }
  // The keys are a, c, a, b, so the wanted order is R2, R1, R3, R3. R2 changes places with the
  // first R3, giving R2, R3 first, R3 second, R1. R1 then changes places with that R3, giving R2,
  // R1, R3 second, R3 first. The last two entries already stand where they belong.
  ASSERT_EQ(S_OK, Impl(spCont)->SortListsOfPdmNodesAndRelations(Rep(spCont, Pdm("T")), &Nodes, &Infos));
  EXPECT_EQ("R2|R1|R3|R3", kdn_model_test::Keys(Nodes));
  ASSERT_EQ(4, Infos.Size());
  // The relations must move with their nodes. Had only the nodes been exchanged, the third place
  // would still hold "second" but the fourth would hold "Part BOM".
  EXPECT_TRUE(Infos[3] == KDNNodeRelationInfo("second", "LEFT_TO_RIGHT"));
  EXPECT_TRUE(Infos[4] == KDNNodeRelationInfo("first", "LEFT_TO_RIGHT"));
}

// Without attribute names the key is the description text, greatest first.
TEST_F(RepWindowTest, WithoutAttributeNamesChildrenAreSortedByTheirDescriptionsGreatestFirst) {
  // This relation class builds its description from "pos", so the description texts compare as b,
  // c and a for R1, R2 and R3. The schema has to be installed before the body that uses the class
  // is read.
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_model_pdm_test::PdmSchemaXml(
      "<relation name=\"Sorted BOM\" displayName=\"Sorted BOM\" icon=\"I_KdnPartBom\" createAllowed=\"true\" "
      "expandAllowed=\"true\"><description><descAttribute name=\"pos\"/></description></relation>"))));
  const std::string Body = TreeObj("T", "Assembly") + TreeObj("O1") + TreeObj("O2") + TreeObj("O3") +
                           TreeRel("R1", "T", "O1", AttrXml("pos", "b"), "Sorted BOM") +
                           TreeRel("R2", "T", "O2", AttrXml("pos", "c"), "Sorted BOM") +
                           TreeRel("R3", "T", "O3", AttrXml("pos", "a"), "Sorted BOM");
  const CATListValKDNNodeRelationInfo Sorted = Relations({KDNNodeRelationInfo("Sorted BOM", "LEFT_TO_RIGHT")});
  // The unsorted row shows that the PDM order is R1, R2, R3; with sorting, c, b, a gives R2, R1,
  // R3. The two orders differ, so a sort that did nothing would be noticed.
  struct Row {
    CATBoolean byAttribute;
    const char* order;
  } Rows[] = {{FALSE, "R1|R2|R3"}, {TRUE, "R2|R1|R3"}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.order);
    ASSERT_EQ(S_OK, Read(Body));
    const KDNIRepNodeCont_var spCont = NewCont();
    ASSERT_EQ(S_OK, spCont->SetSortCriteria(FALSE, r.byAttribute, "", ""));
    ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("T"), &Sorted, TRUE, NULL, NULL, TRUE));
    CATListValCATBaseUnknown_var Children;
    ASSERT_EQ(S_OK, RepOf(spCont, "T")->GetDirectChildren(&Children, FALSE));
    EXPECT_EQ(r.order, PdmKeys(Children));
    ASSERT_EQ(S_OK, spCont->Cleanup());
  }
}

// An object node records a relation it shows once, and only one its PDM
// node has; a relation node keeps what it shows.
TEST_F(RepWindowTest, ObjectNodesRecordTheRelationsTheyShowOnce) {
  ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly") + TreeObj("O1") + TreeRel("R1", "T", "O1")));
  const KDNIRepNodeCont_var spCont = NewCont();
  KDNIRepNode_var spT = Rep(spCont, Pdm("T"));
  KDNIRepNode_var spR1 = Rep(spCont, Pdm("R1"), spT, kDown);
  const KDNNodeRelationInfo Documents("Part Document", "LEFT_TO_RIGHT");
  // T has one relation, R1 of Part BOM. Of the three candidates the second is dropped because T
  // has no Part Document, and the third because it repeats the first, which leaves one recorded
  // relation.
  const CATListValKDNNodeRelationInfo Candidates = Relations({kDown, Documents, kDown});
  ASSERT_EQ(S_OK, Impl(spCont)->SetRelationsToDisplay(Candidates, &spT));
  // The same call again checks for repeats against what the node already records, not just within
  // the list passed in.
  ASSERT_EQ(S_OK, Impl(spCont)->SetRelationsToDisplay(Candidates, &spT));
  CATListValKDNNodeRelationInfo Shown;
  ASSERT_EQ(S_OK, spT->GetPdmRelationsToBeDisplayed(&Shown));
  ASSERT_EQ(1, Shown.Size());
  EXPECT_TRUE(Shown[1] == kDown);

  // The list of the relation node is taken before the call and compared entry by entry afterwards,
  // so the test does not depend on what such a node shows at the start.
  CATListValKDNNodeRelationInfo ShownBefore;
  ASSERT_EQ(S_OK, spR1->GetPdmRelationsToBeDisplayed(&ShownBefore));
  ASSERT_EQ(S_OK, Impl(spCont)->SetRelationsToDisplay(Relations({Documents}), &spR1));
  ASSERT_EQ(S_OK, spR1->GetPdmRelationsToBeDisplayed(&Shown));
  ASSERT_EQ(ShownBefore.Size(), Shown.Size());
  // These lists count from 1, so the loop includes Size() itself.
  for (int i = 1; i <= Shown.Size(); i++) EXPECT_TRUE(Shown[i] == ShownBefore[i]);

  KDNIRepNode_var spNone;
  // An empty handle and a missing pointer are told apart: the first is reported as an interface
  // that could not be had, the second as a failed assertion on the argument.
  EXPECT_EQ("NoInterfaceERR_1002 *pspIRepNode",
            kdn_test::Outcome(Impl(spCont)->SetRelationsToDisplay(Candidates, &spNone)));
  EXPECT_EQ("AssertionFailedERR_1003 pspIRepNode != NULL",
            kdn_test::Outcome(Impl(spCont)->SetRelationsToDisplay(Candidates, NULL)));
}

// Children found under different relations followed keep their own
// relation through the sort: each relation node shows its class.
TEST_F(RepWindowTest, SortedChildrenOfSeveralRelationsKeepTheirRelations) {
  // The positions are chosen so that the sort crosses the relations followed: Part BOM is asked
  // for first, yet D1 of Part Document has the greatest key, c, and must move ahead of R2 (b) and
  // R1 (a).
  ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly") + TreeObj("O1") + TreeObj("O2") + TreeObj("O3") +
                       TreeRel("R1", "T", "O1", AttrXml("pos", "a")) + TreeRel("R2", "T", "O3", AttrXml("pos", "b")) +
                       TreeRel("D1", "T", "O2", AttrXml("pos", "c"), "Part Document")));
  const KDNIRepNodeCont_var spCont = NewCont();
  ASSERT_EQ(S_OK, spCont->SetSortCriteria(FALSE, TRUE, "", "pos"));
  const CATListValKDNNodeRelationInfo Both =
      Relations({kDown, KDNNodeRelationInfo("Part Document", "LEFT_TO_RIGHT")});
  ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("T"), &Both, FALSE, NULL, NULL, TRUE));
  // If the relation list were not exchanged together with the node list, D1 would stand under Part
  // BOM here. R2 leads to O3 and D1 to O2, so a mix-up of the far objects would show too.
  EXPECT_EQ("T\n  D1 [Part Document >]\n    O2\n  R2 [Part BOM >]\n    O3\n  R1 [Part BOM >]\n    O1\n",
            PrintTrees(spCont));
  ASSERT_EQ(S_OK, spCont->Cleanup());
}

// In the order of the CATIA product: the children whose instances the
// product holds come first, in the product's order, each taking the next
// place by an exchange with the entry there; the others follow in the order
// these exchanges leave them. PDM: WORLD.CATProduct holding TOP.CATProduct
// as TOP.1, TOP holding A.1, B.1, C.1 and D.1 (in this order); CATIA: the
// same files open from the exchange folder, TOP holding D.1 and then A.1
// only, the load registry knowing the two instances.
TEST_F(RepWindowTest, ChildrenFollowTheOrderOfTheInstancesOfTheCorrespondingProduct) {
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_rep_tree_test::CadFilesSchemaXml())));
  // The session attributes are shared by the whole process. They are emptied before the test
  // stores its own and again at its end, so that no other test sees the CAD settings.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  // The class names stored here must match those the File and Instance helpers below give to the
  // PDM nodes, "CAD Structure", "CATProduct" and "CATPart" among them.
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseCadInstance", "false"},
                                   {"CatiaDocStructRelType", "CAD Structure"},
                                   {"CadDocStructMainClass", "CAD Structure"},
                                   {"CATProductType", "CATProduct"},
                                   {"CATPartType", "CATPart"},
                                   {"CATDrawingType", "CATDrawing"}}));
  using kdn_model_pdm_test::KdnInfoXml;
  // The file name is the part number with the extension, so part number A gives "A.CATPart". This
  // must equal the name under which the document is saved further down, as the PDM object and the
  // open document have that name in common.
  auto File = [](const std::string& iKey, const char* iClass, const std::string& iPartNumber,
                 const std::string& iExtension) {
    return TreeObj(iKey, iClass,
                   KdnInfoXml({{"CatiaFileName", iPartNumber + iExtension}, {"CatiaPartNumber", iPartNumber}}));
  };
  auto Instance = [](const std::string& iKey, const std::string& iLeft, const std::string& iRight,
                     const std::string& iName) {
    return TreeRel(iKey, iLeft, iRight, KdnInfoXml({{"CatiaInstanceName", iName}}), "CAD Structure");
  };
  std::string Body = File("FW", "CATProduct", "WORLD", ".CATProduct") + File("FT", "CATProduct", "TOP", ".CATProduct") +
                     Instance("RT", "FW", "FT", "TOP.1");
  // Each part gives an object and a relation below TOP: for "A" these are FA with the file
  // A.CATPart and RA with the instance name A.1.
  for (const std::string Part : {"A", "B", "C", "D"})
    Body += File("F" + Part, "CATPart", Part, ".CATPart") + Instance("R" + Part, "FT", "F" + Part, Part + ".1");
  ASSERT_EQ(S_OK, Read(Body));

  const std::string Folder = m_Schema.ExMapDir() + "/";
  CATDocument *pTopDoc = nullptr, *pWorldDoc = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pTopDoc));
  const CATIProduct_var spTop = kdn_rep_tree_test::RootOf(pTopDoc);
  spTop->SetPartNumber("TOP");
  // The order of this loop is the order of the instances in the product: D.1 comes before A.1, the
  // reverse of the PDM order. B and C are left out, so they have neither an instance nor an entry
  // in the load registry.
  for (const std::string Part : {"D", "A"}) {
    CATDocument* pPartDoc = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pPartDoc));
    kdn_rep_tree_test::RootOf(pPartDoc)->SetPartNumber(Part.c_str());
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pPartDoc, (Folder + Part + ".CATPart").c_str()));
    ASSERT_TRUE(!!spTop->AddProduct(kdn_rep_tree_test::RootOf(pPartDoc)));
    // Ties the PDM relation to an instance of the product by the part number of the parent and the
    // instance name, for example RD to D.1 in TOP.
    ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(Pdm("R" + Part)), "TOP",
                                                             (Part + ".1").c_str(), ""));
  }
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pTopDoc, (Folder + "TOP.CATProduct").c_str()));
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pWorldDoc));
  kdn_rep_tree_test::RootOf(pWorldDoc)->SetPartNumber("WORLD");
  ASSERT_TRUE(!!kdn_rep_tree_test::RootOf(pWorldDoc)->AddProduct(spTop));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pWorldDoc, (Folder + "WORLD.CATProduct").c_str()));

  const CATListValKDNNodeRelationInfo Rels = Relations({{"CAD Structure", "LEFT_TO_RIGHT"}});
  // With the product's order the list starts as RA, RB, RC, RD. D.1 comes first, so RD changes
  // places with RA: RD, RB, RC, RA. A.1 is next, so RA changes places with RB: RD, RA, RC, RB.
  // That is why RC ends up ahead of RB although neither is in the product.
  struct Row {
    const char* name;
    CATBoolean byProduct;
    const char* order;
  } Rows[] = {{"as PDM gives them", FALSE, "RA|RB|RC|RD"}, {"in the product's order", TRUE, "RD|RA|RC|RB"}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    const KDNIRepNodeCont_var spCont = NewCont();
    ASSERT_EQ(S_OK, spCont->SetSortCriteria(r.byProduct, FALSE, "", ""));
    // The body is read once for both rows, so the nodes are stamped anew before each update
    // instead of being read again.
    Stamp({"FW", "FT", "RT", "FA", "FB", "FC", "FD", "RA", "RB", "RC", "RD"});
    ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("FW"), &Rels, FALSE, NULL, NULL, TRUE));
    CATListValCATBaseUnknown_var Children;
    // The children of TOP are compared, not those of the root: WORLD holds the single instance
    // TOP.1 and has nothing to sort.
    ASSERT_EQ(S_OK, RepOf(spCont, "FT")->GetDirectChildren(&Children, FALSE));
    EXPECT_EQ(r.order, PdmKeys(Children));
    ASSERT_EQ(S_OK, spCont->Cleanup());
  }
  // The load manager is a global object, so the relations registered above would otherwise still
  // be there for the next test.
  g_KDNLoadManager.CleanAllHashtables();
  Delete_Session("repnodecont-product-order");
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// What is kept of one PDM node's children for the lists of relations asked
// for, many lists and one list again among them, answers each list with its
// own children (more lists than are kept per node, and than are kept in all).
TEST_F(RepWindowTest, ChildrenAskedForWithManyListsOfRelationsAnswerEachList) {
  ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly") + TreeObj("O1") + TreeObj("O2") + TreeRel("R1", "T", "O1") +
                       TreeRel("D1", "T", "O2", "", "Part Document")));
  const KDNIRepNodeCont_var spCont = NewCont();
  const KDNIRepNode_var spT = Rep(spCont, Pdm("T"));
  const KDNNodeRelationInfo kDoc("Part Document", "LEFT_TO_RIGHT"), kUp("Part BOM", "RIGHT_TO_LEFT");
  // Puts the node keys and then the relation names into one text, so a row checks both parallel
  // lists at once: "R1|D1 Part BOM Part Document" means two nodes and their two relations in the
  // same order.
  auto Shown = [&](const CATListValKDNNodeRelationInfo& Followed) {
    CATListValCATBaseUnknown_var Nodes;
    CATListValKDNNodeRelationInfo Infos;
    EXPECT_EQ(S_OK, Impl(spCont)->GetPdmNodesToBeShownAsChildren(spT, Followed, &Nodes, &Infos));
    std::string Text = kdn_model_test::Keys(Nodes);
    for (int i = 1; i <= Infos.Size(); i++) Text += " " + std::string(Infos[i].GetRelationName().ConvertToChar());
    return Text;
  };
  // The third and fourth rows hold the same relations in a different order and expect different
  // answers, so a kept answer must be found by the ordered list. T is on the left of R1, so
  // following Part BOM from right to left finds nothing and adds nothing in the last row.
  const struct {
    CATListValKDNNodeRelationInfo Followed;
    const char* shown;
  } Rows[] = {
      {Relations({kDown}), "R1 Part BOM"},
      {Relations({kDoc}), "D1 Part Document"},
      {Relations({kDown, kDoc}), "R1|D1 Part BOM Part Document"},
      {Relations({kDoc, kDown}), "D1|R1 Part Document Part BOM"},
      {Relations({kUp}), ""},
      {Relations({kDown, kUp}), "R1 Part BOM"},
  };
  // The 40 extra names are new in each round: round 2 uses "Other 80" to "Other 119". They push
  // kept answers out, so the rows of the next round must come out right whether their answer was
  // still kept or had to be found again.
  for (int round = 0; round < 3; round++) {
    for (const auto& r : Rows) EXPECT_EQ(r.shown, Shown(r.Followed)) << "round " << round;
    // Lists of relations the node has none of, more of them than are kept.
    for (int i = 0; i < 40; i++)
      EXPECT_EQ("", Shown(Relations({KDNNodeRelationInfo(("Other " + std::to_string(round * 40 + i)).c_str(),
                                                          "LEFT_TO_RIGHT")})));
  }
  ASSERT_EQ(S_OK, spCont->Cleanup());
}

TEST_F(RepWindowTest, TheWindowsRootsFollowTheContainerAndEveryShownNodeIsRedrawn) {
  CATFrmEditor* pEditor = new CATFrmEditor(nullptr);
  KDNModelTestPdmWindow* pWindow = new KDNModelTestPdmWindow("PDM window", pEditor);
  {
    // The inner block ends the life of the containers and node handles before the window and the
    // editor are released below.
    ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly") + TreeObj("A") + TreeRel("R1", "T", "A") + TreeObj("U") +
                         TreeObj("V") + TreeObj("X")));
    // Two containers are needed: X and the default root belong to the other one, so the window
    // first shows roots that are not among those of spCont, the container attached to it later.
    const KDNIRepNodeCont_var spCont = NewCont(), spOther = NewCont();
    const KDNIRepNode_var spX = Rep(spOther, Pdm("X"));
    const KDNIRepNode_var spT = Rep(spCont, Pdm("T")), spU = Rep(spCont, Pdm("U"));
    const KDNIRepNode_var spA = Rep(spCont, Pdm("A"), Rep(spCont, Pdm("R1"), spT, kDown), kDown);
    CATNavigBox* pBox = pWindow->GetNavigBox();
    pBox->GetController()->Show();  // as the host shows the window
    auto Refreshes = [pBox](const KDNIRepNode_var& spRep) { return NavigatorRefreshes(pBox, spRep); };
    auto BoxKeys = [pBox]() {
      // The caller owns the list that GetAllRoots returns, hence the unique_ptr. A root that has
      // lost its PDM node appears as "?" in the keys.
      std::unique_ptr<CATListValCATBaseUnknown_var> pRoots(pBox->GetAllRoots());
      return PdmKeys(*pRoots);
    };
    auto Valid = [&](CATFrmNavigGraphicWindow* pWin) {
      // Starts as TRUE, so an answer of FALSE must have been written by the call. A missing window
      // is no error either: the call succeeds and answers FALSE.
      CATBoolean bValid = TRUE;
      EXPECT_EQ(S_OK, Impl(spCont)->KdnWindowContainsValidNodes(pWin, &bValid));
      return bValid == TRUE;
    };

    // Trust in the shown roots.
    EXPECT_FALSE(Valid(NULL));
    EXPECT_FALSE(Valid(pWindow)) << "nothing shown";
    ASSERT_EQ(S_OK, m_spPdmCont->CreateDefaultRootNode());
    const KDNIRepNode_var spDefault = Rep(spOther, Pdm("DEFAULT_ROOT_NODE"));
    pBox->AddRoot(spDefault);
    EXPECT_FALSE(Valid(pWindow)) << "only the default root";
    pBox->AddRoot(spX);
    EXPECT_TRUE(Valid(pWindow));
    // Cuts the link from the PDM node X to its tree node while the tree node stays in the window.
    // One such root is enough to lose the trust in what the window shows.
    ASSERT_EQ(S_OK, KDNINodeRelations_var(Pdm("X"))->RemoveRightNode("PdmToRep", spX));
    EXPECT_FALSE(Valid(pWindow)) << "a root lost its PDM node";
    pBox->RemoveRoot(spDefault);

    // Without a window nothing happens; attached, the roots follow the
    // container without reordering.
    ASSERT_EQ(S_OK, spCont->UpdateKdnWindow(TRUE, FALSE));
    EXPECT_EQ("?", BoxKeys());
    // U is put into the box before the container is attached, so it keeps its place in the update
    // below, while T, the container's other root, has to be added behind it.
    pBox->AddRoot(spU);
    ASSERT_EQ(S_OK, pWindow->Show(spCont));
    const int iRefreshesOfA = Refreshes(spA);
    ASSERT_EQ(S_OK, spCont->UpdateKdnWindow(TRUE, FALSE));
    EXPECT_EQ("U|T", BoxKeys()) << "the lost root left, T joined at the end";
    EXPECT_EQ(iRefreshesOfA + 1, Refreshes(spA)) << "nodes below roots are refreshed";

    // Reordering: new roots first, then those of the current action.
    const KDNIRepNode_var spV = Rep(spCont, Pdm("V"));
    // A new action is started and T alone is stamped with it, which sets T apart from U. V is not
    // in the window yet and goes first as a new root, then T of the current action, then U.
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
    Stamp({"T"});
    ASSERT_EQ(S_OK, spCont->UpdateKdnWindow(TRUE, TRUE));
    EXPECT_EQ("V|T|U", BoxKeys());
    // An update without reordering must leave the order reached before; it does not return to U
    // ahead of T.
    ASSERT_EQ(S_OK, spCont->UpdateKdnWindow(FALSE, FALSE));
    EXPECT_EQ("V|T|U", BoxKeys());

    // De-expanding a root takes it out of the window; the others keep their
    // places.
    KDNIRepNode_var spRoot = spT;
    ASSERT_EQ(S_OK, spCont->DeExpand(&spRoot));
    EXPECT_EQ("V|U", BoxKeys());

    // Asking again for the default root changes no tree and still refreshes
    // what the window shows.
    ASSERT_EQ(S_OK, spCont->CreateDefaultRootNode());
    const int iRefreshesOfU = Refreshes(spU);
    ASSERT_EQ(S_OK, spCont->CreateDefaultRootNode());
    EXPECT_EQ(iRefreshesOfU + 1, Refreshes(spU));
    ASSERT_EQ(S_OK, spCont->Cleanup());
    pBox->RemoveAllRoots();
  }
  pWindow->Release();
  pEditor->Release();
}

TEST_F(RepWindowTest, ARepeatedRelationBelowItsOwnRelationCallsForARefresh) {
  ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly") + TreeObj("A", "Assembly") + TreeObj("B") + TreeRel("R1", "T", "A") +
                       TreeRel("R2", "A", "B") + TreeRel("RD", "A", "B", "", "Part Document")));
  const KDNIRepNodeCont_var spCont = NewCont();
  const KDNIRepNode_var spT = Rep(spCont, Pdm("T"));
  const KDNIRepNode_var spR1 = Rep(spCont, Pdm("R1"), spT, kDown);
  const KDNIRepNode_var spA = Rep(spCont, Pdm("A"), spR1, kDown);
  const KDNIRepNode_var spR2 = Rep(spCont, Pdm("R2"), spA, kDown);
  const KDNNodeRelationInfo kDoc("Part Document", "LEFT_TO_RIGHT");
  const KDNIRepNode_var spRD = Rep(spCont, Pdm("RD"), spA, kDoc);
  const KDNIRepNode_var spB = Rep(spCont, Pdm("B"), spR2, kDown);
  // A hangs below R1 by Part BOM, and R2 repeats that relation below A, which calls for a refresh.
  // RD has another relation, B is an object and not a relation node, and T is a root, so there is
  // no relation above it that R1 could repeat.
  struct Row {
    const char* name;
    KDNIRepNode_var left, added;
    KDNNodeRelationInfo info;
    bool refresh;
  } Rows[] = {
      {"same relation one level down", spA, spR2, kDown, true},
      {"another relation", spA, spRD, kDoc, false},
      {"an object", spR2, spB, kDown, false},
      {"a root parent", spT, spR1, kDown, false},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    CATBoolean bRefresh = FALSE;
    ASSERT_EQ(S_OK, Impl(spCont)->WindowNeedsToBeUpdated(r.left, r.added, r.info, &bRefresh));
    EXPECT_EQ(r.refresh, bRefresh == TRUE);
  }
}

// Through the tree update: a new relation node that repeats the relation by
// which its parent hangs makes the update refresh the whole window (another
// root of the window is redrawn too); a tree of one level of that relation,
// or a relation of another name below it, redraws only the updated tree.
TEST_F(RepWindowTest, AnUpdateFindingARepeatedRelationRefreshesTheWindow) {
  const KDNNodeRelationInfo kDoc("Part Document", "LEFT_TO_RIGHT");
  // In the second row A is reached by Part BOM and R2 follows it again below A. In the third row
  // the tree is just as deep but RD is a Part Document, so depth alone must not cause the refresh.
  struct Row {
    const char* name;
    std::string body;
    bool refresh;
  } Rows[] = {
      {"one level", TreeObj("T", "Assembly") + TreeObj("A", "Assembly") + TreeRel("R1", "T", "A"), false},
      {"the same relation one level down",
       TreeObj("T", "Assembly") + TreeObj("A", "Assembly") + TreeObj("B") + TreeRel("R1", "T", "A") +
           TreeRel("R2", "A", "B"),
       true},
      {"another relation one level down",
       TreeObj("T", "Assembly") + TreeObj("A", "Assembly") + TreeObj("B") + TreeRel("R1", "T", "A") +
           TreeRel("RD", "A", "B", "", "Part Document"),
       false},
  };
  CATFrmEditor* pEditor = new CATFrmEditor(nullptr);
  KDNModelTestPdmWindow* pWindow = new KDNModelTestPdmWindow("PDM window", pEditor);
  CATNavigBox* pBox = pWindow->GetNavigBox();
  pBox->GetController()->Show();
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    // U has no relation to T and is not touched by the update of T's tree. As a second root of the
    // window it serves as the probe: its count rises only if the whole window is refreshed.
    ASSERT_EQ(S_OK, Read(r.body + TreeObj("U")));
    const KDNIRepNodeCont_var spCont = NewCont();
    const KDNIRepNode_var spT = Rep(spCont, Pdm("T")), spU = Rep(spCont, Pdm("U"));
    pBox->AddRoot(spT);
    pBox->AddRoot(spU);
    ASSERT_EQ(S_OK, pWindow->Show(spCont));
    auto Refreshes = [pBox](const KDNIRepNode_var& spRep) { return NavigatorRefreshes(pBox, spRep); };
    // Counted after the window was attached, so that redraws caused by adding the roots or by Show
    // do not enter the comparison.
    const int iRefreshesOfU = Refreshes(spU);
    // Both relations are followed in all rows; otherwise RD would not be found and the third row
    // would prove nothing.
    const CATListValKDNNodeRelationInfo Down = Relations({kDown, kDoc});
    ASSERT_EQ(S_OK, spCont->UpdateRepTree(spT, &Down, FALSE, NULL, NULL, TRUE, TRUE, FALSE, 0, NULL));
    EXPECT_EQ(r.refresh ? iRefreshesOfU + 1 : iRefreshesOfU, Refreshes(spU));
    // The window is shared by the rows, so its box is emptied before the container is cleaned up
    // and the next row adds its own roots.
    pBox->RemoveAllRoots();
    ASSERT_EQ(S_OK, spCont->Cleanup());
  }
  pWindow->Release();
  pEditor->Release();
}

TEST_F(RepWindowTest, DeExpandingKeepsARelationStillShownAndRefusesABrokenShape) {
  ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly") + TreeObj("A") + TreeObj("B") + TreeRel("R1", "T", "A") +
                       TreeRel("R2", "T", "B")));
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATListValKDNNodeRelationInfo Down = Relations({kDown});
  ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("T"), &Down, TRUE, NULL, NULL, TRUE));
  const KDNIRepNode_var spT = RepOf(spCont, "T");

  KDNIRepNode_var spR1 = RepOf(spCont, "R1");
  // The overload taking a value sets the mark, and the one taking a pointer, used below, reads it.
  // Setting it first proves that the FALSE read later was brought about by the de-expansion.
  ASSERT_EQ(S_OK, spT->UseCachedDataAtUpdate(1));
  const CATIRedrawEvent_var spTRedraws(spT);
  ASSERT_TRUE(!!spTRedraws);
  const int iTRedrawsBefore = spTRedraws->GetRedrawCount();
  // Takes out R1 together with A below it. Part BOM stays recorded on T because R2 is still a
  // child by that relation.
  ASSERT_EQ(S_OK, spCont->DeExpand(&spR1));
  EXPECT_EQ(iTRedrawsBefore + 1, spTRedraws->GetRedrawCount()) << "the parent is redrawn without the branch";
  CATListValKDNNodeRelationInfo Shown;
  ASSERT_EQ(S_OK, spT->GetPdmRelationsToBeDisplayed(&Shown));
  EXPECT_EQ(1, Shown.Size()) << "R2 still shows the relation";
  CATBoolean bUseCachedData = TRUE;
  ASSERT_EQ(S_OK, spT->UseCachedDataAtUpdate(&bUseCachedData));
  EXPECT_FALSE(bUseCachedData) << "the parent reads its children again at the next update";
  KDNIRepNode_var spB = RepOf(spCont, "B");
  // De-expanding the object node B also takes away R2, the relation node above it. With that the
  // last child by Part BOM is gone, and T no longer records the relation.
  ASSERT_EQ(S_OK, spCont->DeExpand(&spB));
  ASSERT_EQ(S_OK, spT->GetPdmRelationsToBeDisplayed(&Shown));
  EXPECT_EQ(0, Shown.Size());
  EXPECT_EQ("T\n", PrintTrees(spCont));

  // A relation node below a relation node: its branch goes, then the shape
  // is refused.
  const KDNIRepNode_var spR1Again = Rep(spCont, Pdm("R1"), spT, kDown);
  // Rep places R2 directly below R1 with no object node between them, a shape the updates in these
  // tests do not produce: there relation nodes and object nodes alternate.
  KDNIRepNode_var spInner = Rep(spCont, Pdm("R2"), spR1Again, kDown);
  // The refusal comes after the branch was removed, as the tree printed next shows: R2 is gone and
  // R1 remains. A failed call here does not mean an unchanged tree.
  EXPECT_EQ("AssertionFailedERR_1003 bRepresentsPdmObjNode", ErrorOf(spCont->DeExpand(&spInner)));
  EXPECT_EQ("T\n  R1 [Part BOM >]\n", PrintTrees(spCont));
  KDNIRepNode_var spNone;
  EXPECT_EQ("NoInterfaceERR_1002", kdn_test::ErrorKey(spCont->DeExpand(&spNone)));
  EXPECT_EQ("AssertionFailedERR_1003 pspIRepNode != NULL", ErrorOf(spCont->DeExpand(NULL)));
}

}  // namespace repnodecont_update_window_test
