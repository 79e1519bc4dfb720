// The tree utilities' window refresh and tree refresh over real rep trees:
// the expand refresh (new children first, gone ones removed, the insertion
// place restored), one window refresh for a multi-node expand, orphans in a
// window, and moving a rep node between PDM nodes.

#include <memory>

#include "CATFrmNavigGraphicWindow.h"
#include "KDNModelTestPdmWindow.h"
#include "CATIGraphNode.h"
#include "CATNavigController.h"
#include "CATNavigNode.h"
#include "CATNavigBox.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeTestSupport.h"
#include "KDNRepTreeUtil.h"

namespace reptreeutil_refresh_test {

using kdn_rep_tree_test::PdmKeys;
using kdn_rep_tree_test::PrintTrees;
using kdn_rep_tree_test::Relations;
using kdn_rep_tree_test::TreeObj;
using kdn_rep_tree_test::TreeRel;

// The one relation class and direction most trees here are built with; PrintTrees shows it as
// "[Part BOM >]".
const KDNNodeRelationInfo kDown("Part BOM", "LEFT_TO_RIGHT");

class RepRefreshTest : public RepTreeTest {
 protected:
  void SetUp() override {
    RepTreeTest::SetUp();
    // Makes "Part BOM" the structure relation that the expand tests name in their calls. Tests
    // that need further settings remove all session attributes and store the complete set anew.
    ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaDocStructRelType", "CAD Structure"},
                                     {"CadDocStructMainClass", "CAD Structure"},
                                     {"BomPartStructRelType", "Part BOM"},
                                     {"UseBomPartStructure", "true"}}));
  }
  // The insertion place is global, so it is set back to 1, the end of the children, even when a
  // test stopped early. Otherwise the next test could build its trees in another order.
  void TearDown() override {
    (void)KDNGlobVarsUtil::SetAddNewNodeRelationsAt(static_cast<KDNPlaceToAdd>(1));
    RepTreeTest::TearDown();
  }
  static CATListValCATBaseUnknown_var List(const std::vector<CATBaseUnknown_var>& iNodes) {
    CATListValCATBaseUnknown_var Nodes;
    for (const CATBaseUnknown_var& spNode : iNodes) Nodes.Append(spNode);
    return Nodes;
  }
  // The count grows over the whole test, so callers compare the values before and after a step.
  static int Redraws(CATNavigBox* pBox, const KDNIRepNode_var& spRep) {
    return kdn_rep_tree_test::NavigatorRefreshes(pBox, spRep);
  }
  static int Place() {
    // Starts at -1, which is none of the values the tests expect, so an output left unwritten
    // would be noticed.
    KDNPlaceToAdd ePlace = static_cast<KDNPlaceToAdd>(-1);
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetAddNewNodeRelationsAt(&ePlace));
    return static_cast<int>(ePlace);
  }
};

TEST_F(RepRefreshTest, AnExpandPutsNewChildrenFirstKeepsTheOthersAndDropsWhatTheAnswerLacks) {
  ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly") + TreeObj("A") + TreeObj("B") + TreeRel("R1", "T", "A") +
                       TreeRel("R2", "T", "B")));
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATListValKDNNodeRelationInfo Down = Relations({kDown});
  // Builds the tree before the expand with new children going to the end, hence R1 before R2.
  ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("T"), &Down, FALSE, NULL, NULL, TRUE));
  EXPECT_EQ("T\n  R1 [Part BOM >]\n    A\n  R2 [Part BOM >]\n    B\n", PrintTrees(spCont));

  // The next answer: R2 is gone on the server, R3 to C is new.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
  // Just the new relation and object are read. R2 and B still exist as PDM nodes; what removes
  // them from the tree is that the two lists below don't contain them.
  ASSERT_EQ(S_OK, Read(TreeObj("C") + TreeRel("R3", "T", "C")));
  // The lists stand for the whole answer, including A and R1, which are already shown. Leaving
  // them out would make the refresh drop them like R2.
  CATListValCATBaseUnknown_var ObjNodes = List({Pdm("A"), Pdm("C")}), RelNodes = List({Pdm("R1"), Pdm("R3")});
  KDNIRepNode_var spT = RepOf(spCont, "T");
  CATListValCATBaseUnknown_var NewRel, NewObj;
  ASSERT_EQ(S_OK, KDNRepTreeUtil::UpdateKdnNodeAfterExpand(ObjNodes, RelNodes, "Part BOM", "LEFT_TO_RIGHT", &spT,
                                                           FALSE, &NewRel, &NewObj, FALSE, FALSE));
  // R3 is inserted in front of R1, while R1 keeps its rep node. The new lists name just R3 and C,
  // since A and R1 were there before.
  EXPECT_EQ("T\n  R3 [Part BOM >]\n    C\n  R1 [Part BOM >]\n    A\n", PrintTrees(spCont));
  EXPECT_EQ("R3", PdmKeys(NewRel));
  EXPECT_EQ("C", PdmKeys(NewObj));
  // During the expand the place is switched so that new children come first; the value 1 shows
  // that it was switched back.
  EXPECT_EQ(1, Place()) << "new children go to the end again";

  // A failing refresh (no rep node) restores the place as well.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetAddNewNodeRelationsAt(static_cast<KDNPlaceToAdd>(1)));
  // An empty rep node makes the refresh fail, which checks the way out on which a restored place
  // is easily forgotten.
  KDNIRepNode_var spNone;
  const HRESULT hrFail = KDNRepTreeUtil::UpdateKdnNodeAfterExpand(ObjNodes, RelNodes, "Part BOM", "LEFT_TO_RIGHT",
                                                                  &spNone, FALSE, NULL, NULL, FALSE, FALSE);
  EXPECT_TRUE(FAILED(hrFail));
  KDNErrorUtil::ForgetError(hrFail);
  EXPECT_EQ(1, Place());
  ASSERT_EQ(S_OK, spCont->Cleanup());
}

TEST_F(RepRefreshTest, ExpandingTheStructureDownwardsAlsoRefreshesTheDesignTables) {
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_model_pdm_test::PdmSchemaXml(
      "<relation name=\"Design Table\" displayName=\"Design Table\" icon=\"I_KdnPartDoc\" createAllowed=\"true\" "
      "expandAllowed=\"true\"/>"))));
  // The attributes stored in SetUp are removed first, so that the set stored next is the complete
  // configuration.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaDocStructRelType", "CAD Structure"},
                                   {"CadDocStructMainClass", "CAD Structure"},
                                   {"BomPartStructRelType", "Part BOM"},
                                   {"UseBomPartStructure", "true"},
                                   {"UseDesignTables", "true"},
                                   {"CatiaDesignTableRelType", "Design Table"},
                                   {"CadDesignTableRelType", "Design Table"}}));
  struct Row {
    const char* name;
    const char* direction;
    // Downwards, R1 is placed first and DT then goes in front of it. Upwards neither relation is
    // shown, although the answer lists both, because they lead down from T.
    const char* tree;
  } Rows[] = {
      // Each new child goes in front: the design table, made last, comes first.
      {"downwards", "LEFT_TO_RIGHT", "T\n  DT [Design Table >]\n    X\n  R1 [Part BOM >]\n    A\n"},
      {"upwards", "RIGHT_TO_LEFT", "T\n"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
    ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly") + TreeObj("A") + TreeObj("X") + TreeRel("R1", "T", "A") +
                         TreeRel("DT", "T", "X", "", "Design Table")));
    // A container for each row: T starts without children both times, although its PDM node is the
    // same.
    const KDNIRepNodeCont_var spCont = NewCont();
    KDNIRepNode_var spT = Rep(spCont, Pdm("T"));
    CATListValCATBaseUnknown_var ObjNodes = List({Pdm("A"), Pdm("X")}), RelNodes = List({Pdm("R1"), Pdm("DT")});
    // The call names just "Part BOM". That the design table relation appears as well comes from
    // the session settings and the direction, not from an argument.
    ASSERT_EQ(S_OK, KDNRepTreeUtil::UpdateKdnNodeAfterExpand(ObjNodes, RelNodes, "Part BOM", r.direction, &spT, FALSE,
                                                             NULL, NULL, FALSE, FALSE));
    EXPECT_EQ(r.tree, PrintTrees(spCont));
    ASSERT_EQ(S_OK, spCont->Cleanup());
  }
  // Session attributes outlive the test, so the design table settings are taken out again.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// With the schema's out-of-date link information, expanding the structure
// downwards also refreshes the model links below the node; without it only
// the structure.
TEST_F(RepRefreshTest, ExpandingTheStructureDownwardsRefreshesModelLinksWhenTheSchemaShowsThem) {
  struct Row {
    const char* name;
    const char* setting;
    // The suffix gives each row PDM objects of its own, such as T1 and T2, so that nothing read
    // for the first row can show up in the second.
    std::string key;
    const char* tree;
  } Rows[] = {
      {"shown", "<showOutOfDateLinkInfo value=\"true\"/>", "1", "T1\n  ML1 [Model Link >]\n    X1\n  R1 [Part BOM >]\n    A1\n"},
      {"not shown", "", "2", "T2\n  R2 [Part BOM >]\n    A2\n"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    // The schema is installed again in each round, because the setting under test is part of it;
    // the relation "Model Link" is present in both rows.
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_model_pdm_test::PdmSchemaXml(
        "<relation name=\"Model Link\" displayName=\"Model Link\" icon=\"I_KdnPartDoc\" createAllowed=\"true\" "
        "expandAllowed=\"true\"/>" + std::string(r.setting)))));
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaDocStructRelType", "CAD Structure"},
                                     {"CadDocStructMainClass", "CAD Structure"},
                                     {"BomPartStructRelType", "Part BOM"},
                                     {"UseBomPartStructure", "true"},
                                     {"CatiaModelLinkRelType", "Model Link"},
                                     {"CadModelLinkRelType", "Model Link"}}));
    const std::string K = r.key;
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
    ASSERT_EQ(S_OK, Read(TreeObj("T" + K, "Assembly") + TreeObj("A" + K) + TreeObj("X" + K) +
                         TreeRel("R" + K, "T" + K, "A" + K) + TreeRel("ML" + K, "T" + K, "X" + K, "", "Model Link")));
    const KDNIRepNodeCont_var spCont = NewCont();
    KDNIRepNode_var spT = Rep(spCont, Pdm("T" + K));
    // Both rows pass the model link and its object in the answer. In the second row they are left
    // out of the tree even so, which shows that the schema setting decides and not the data.
    CATListValCATBaseUnknown_var ObjNodes = List({Pdm("A" + K), Pdm("X" + K)}),
                                 RelNodes = List({Pdm("R" + K), Pdm("ML" + K)});
    ASSERT_EQ(S_OK, KDNRepTreeUtil::UpdateKdnNodeAfterExpand(ObjNodes, RelNodes, "Part BOM", "LEFT_TO_RIGHT", &spT,
                                                             FALSE, NULL, NULL, FALSE, FALSE));
    EXPECT_EQ(r.tree, PrintTrees(spCont));
    ASSERT_EQ(S_OK, spCont->Cleanup());
  }
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// The same expand refreshed again over the same window: the tree nodes that
// are there stay (none made twice, none lost, the order kept); an answer
// with one relation more and one less, and a leaf that gained a child, give
// the new tree, every PDM node shown once.
TEST_F(RepRefreshTest, ExpandsRepeatedOverOneWindowKeepTheTreeAndFollowTheAnswer) {
  ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly") + TreeObj("A", "Assembly") + TreeObj("B") + TreeObj("C") +
                       TreeRel("R1", "T", "A") + TreeRel("R2", "T", "B") + TreeRel("R3", "A", "C")));
  const KDNIRepNodeCont_var spCont = NewCont();
  KDNIRepNode_var spT = Rep(spCont, Pdm("T"));
  // The tree, then each PDM node with the number of its tree nodes here.
  auto Shown = [&](const std::vector<const char*>& iKeys) {
    std::string Text = PrintTrees(spCont) + "--";
    for (const char* pKey : iKeys) {
      CATBaseUnknown_var spPdm = Pdm(pKey);
      CATListValCATBaseUnknown_var RepNodes;
      EXPECT_EQ(S_OK, KDNIPdmNode_var(spPdm)->GetRepNodes(&RepNodes, spCont));
      Text += std::string(" ") + pKey + ":" + std::to_string(RepNodes.Size());
    }
    return Text;
  };
  struct Step {
    const char* pName;
    // Empty where the step works with what has already been read.
    std::string Answer;  // read before the refresh
    std::vector<const char*> Objects, Rels;
    const char* pTree;
    // The nodes are listed in the order in which they are made, going down before going on to the
    // next sibling: A, then C below it, then B gives "A|C|B". In the last step E below C comes
    // before D, although D is printed above it.
    const char* pNewObjects;
  } Steps[] = {
      // Each new child goes in front of its siblings.
      {"first expand", "", {"A", "B", "C"}, {"R1", "R2", "R3"},
       "T\n  R2 [Part BOM >]\n    B\n  R1 [Part BOM >]\n    A\n      R3 [Part BOM >]\n        C\n"
       "-- T:1 A:1 B:1 C:1 R1:1 R2:1 R3:1",
       "A|C|B"},
      {"the same answer again", "", {"A", "B", "C"}, {"R1", "R2", "R3"},
       "T\n  R2 [Part BOM >]\n    B\n  R1 [Part BOM >]\n    A\n      R3 [Part BOM >]\n        C\n"
       "-- T:1 A:1 B:1 C:1 R1:1 R2:1 R3:1",
       ""},
      {"R2 gone, R4 to D new, the leaf C with a child",
       TreeObj("D") + TreeObj("E") + TreeRel("R4", "T", "D") + TreeRel("R5", "C", "E"), {"A", "D", "C", "E"},
       {"R1", "R4", "R3", "R5"},
       "T\n  R4 [Part BOM >]\n    D\n  R1 [Part BOM >]\n    A\n      R3 [Part BOM >]\n        C\n"
       "          R5 [Part BOM >]\n            E\n"
       "-- A:1 D:1 C:1 E:1 R1:1 R4:1 R3:1 R5:1 T:1 B:0 R2:0",
       "E|D"},
  };
  for (const Step& s : Steps) {
    SCOPED_TRACE(s.pName);
    // Each step counts as a new user action; the index has to advance before the answer is read.
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
    if (!s.Answer.empty()) ASSERT_EQ(S_OK, Read(s.Answer));
    std::vector<CATBaseUnknown_var> Objects, Rels;
    for (const char* pKey : s.Objects) Objects.push_back(Pdm(pKey));
    for (const char* pKey : s.Rels) Rels.push_back(Pdm(pKey));
    // The lists follow the order in the step. T itself is not in them; it is the node being
    // refreshed.
    CATListValCATBaseUnknown_var ObjNodes = List(Objects), RelNodes = List(Rels);
    CATListValCATBaseUnknown_var NewRel, NewObj;
    ASSERT_EQ(S_OK, KDNRepTreeUtil::UpdateKdnNodeAfterExpand(ObjNodes, RelNodes, "Part BOM", "LEFT_TO_RIGHT", &spT,
                                                             FALSE, &NewRel, &NewObj, FALSE, FALSE));
    // The answer's nodes, and the ones the last answer lacks.
    std::vector<const char*> Keys = s.Objects;
    Keys.insert(Keys.end(), s.Rels.begin(), s.Rels.end());
    // Without a new answer the keys follow a fixed order. Otherwise T and the two dropped nodes B
    // and R2 are added at the end, so that "B:0 R2:0" proves they have no rep nodes left.
    if (s.Answer.empty()) Keys = {"T", "A", "B", "C", "R1", "R2", "R3"};
    else Keys.insert(Keys.end(), {"T", "B", "R2"});
    EXPECT_EQ(s.pTree, Shown(Keys));
    EXPECT_EQ(s.pNewObjects, PdmKeys(NewObj));
  }
  ASSERT_EQ(S_OK, spCont->Cleanup());
}

TEST_F(RepRefreshTest, AMultiNodeExpandRefreshesTheWindowOnceAndEachTreeGrows) {
  CATFrmEditor* pEditor = new CATFrmEditor(nullptr);
  KDNModelTestPdmWindow* pWindow = new KDNModelTestPdmWindow("PDM window", pEditor);
  {
    // The inner block ends the life of the smart pointers to nodes and container before the window
    // and the editor are released below.
    ASSERT_EQ(S_OK, Read(TreeObj("P1", "Assembly") + TreeObj("P2", "Assembly") + TreeObj("P3", "Assembly") +
                         TreeObj("U")));
    const KDNIRepNodeCont_var spCont = NewCont();
    ASSERT_EQ(S_OK, pWindow->Show(spCont));
    const KDNIRepNode_var spP1 = Rep(spCont, Pdm("P1")), spP2 = Rep(spCont, Pdm("P2")), spP3 = Rep(spCont, Pdm("P3"));
    // U is never expanded. Its redraws therefore come from refreshes of the whole window, which
    // makes it the counter for them.
    const KDNIRepNode_var spU = Rep(spCont, Pdm("U"));
    CATNavigBox* pBox = pWindow->GetNavigBox();
    pBox->GetController()->Show();  // as the host shows the window
    for (const KDNIRepNode_var& spRoot : {spP1, spP2, spP3, spU}) pBox->AddRoot(spRoot);

    ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
    ASSERT_EQ(S_OK, Read(TreeObj("C1") + TreeObj("C2") + TreeObj("C3") + TreeRel("R1", "P1", "C1") +
                         TreeRel("R2", "P2", "C2") + TreeRel("R3", "P3", "C3")));
    CATListValCATBaseUnknown_var ObjNodes = List({Pdm("C1"), Pdm("C2"), Pdm("C3")});
    CATListValCATBaseUnknown_var RelNodes = List({Pdm("R1"), Pdm("R2"), Pdm("R3")});
    CATListValCATBaseUnknown_var RepNodes = List({spP1, spP2, spP3});
    // Showing the window and adding the roots may already have caused redraws and title updates,
    // so just the difference counts.
    const int iBefore = Redraws(pBox, spU);
    const int iTitlesBefore = pWindow->TitleUpdates();
    CATListValCATBaseUnknown_var NewObj;
    ASSERT_EQ(S_OK, KDNRepTreeUtil::UpdateKdnNodesAfterExpand(ObjNodes, RelNodes, "Part BOM", "LEFT_TO_RIGHT",
                                                              RepNodes, FALSE, NULL, &NewObj, FALSE));
    EXPECT_EQ("C1|C2|C3", PdmKeys(NewObj));
    // A refresh for each expanded node would give 3 here instead of 1.
    EXPECT_EQ(1, Redraws(pBox, spU) - iBefore) << "one window refresh for three expanded nodes";
    EXPECT_EQ(1, pWindow->TitleUpdates() - iTitlesBefore) << "the refresh renews the window's title";
    EXPECT_EQ(1, Place());
    // The caller owns the list that GetAllRoots returns, hence the unique_ptr.
    std::unique_ptr<CATListValCATBaseUnknown_var> pShown(pBox->GetAllRoots());
    EXPECT_EQ("P1\n  R1 [Part BOM >]\n    C1\nP2\n  R2 [Part BOM >]\n    C2\nP3\n  R3 [Part BOM >]\n    C3\nU\n",
              PrintTrees(*pShown));
    // The navigator shows every expanded node's new child at once, not after
    // a later expand of that node alone.
    std::string ChildCounts;
    // One digit for each root in the order P1, P2, P3, U: one child each for the expanded ones and
    // none for U gives "1110".
    for (const CATNavigNode* pRoot : pBox->GetController()->GetRootNodes())
      ChildCounts += std::to_string(pRoot->GetChildNodes().size());
    EXPECT_EQ("1110", ChildCounts) << pBox->GetController()->Dump();

    // A shown node that lost its window does not stop the refresh of the
    // others.
    const KDNIRepNode_var spC3 = RepOf(spCont, "C3");
    // With its window pointer gone, C3 can no longer be refreshed in the window; the container's
    // refresh has to pass over it and still reach U.
    ASSERT_EQ(S_OK, spC3->SetFrmWindowPtr(NULL));
    const int iU = Redraws(pBox, spU);
    ASSERT_EQ(S_OK, spCont->UpdateKdnWindow(FALSE, FALSE));
    EXPECT_EQ(iU + 1, Redraws(pBox, spU));

    // A rep node shown twice: the first graph element refreshes itself, the
    // other one gets the flagged refresh.
    const KDNIRepNode_var spC1 = RepOf(spCont, "C1");
    // C1 is already shown below P1, so adding it as a root gives it a second graph element.
    pBox->AddRoot(spC1);
    std::unique_ptr<CATListValCATBaseUnknown_var> pElements(pBox->GetController()->GetAssociatedElements(spC1));
    // Exactly two elements are required, because the checks below treat the first and the second
    // differently.
    ASSERT_TRUE(pElements && pElements->Size() == 2);
    CATNavigNode* pFirst = dynamic_cast<CATNavigNode*>(CATIGraphNode_var((*pElements)[1]).operator->());
    CATNavigNode* pSecond = dynamic_cast<CATNavigNode*>(CATIGraphNode_var((*pElements)[2]).operator->());
    ASSERT_TRUE(pFirst && pSecond);
    // Two counters are kept for each element: the plain updates and the flagged ones. The first
    // element must raise just its plain counter, the second just its flagged one.
    const int iFirstUpdates = pFirst->GetUpdateCount(), iFirstFlagged = pFirst->GetProcessUpdateCount();
    const int iSecondUpdates = pSecond->GetUpdateCount(), iSecondFlagged = pSecond->GetProcessUpdateCount();
    ASSERT_EQ(S_OK, spCont->UpdateKdnWindow(FALSE, FALSE));
    EXPECT_LT(iFirstUpdates, pFirst->GetUpdateCount());
    EXPECT_EQ(iFirstFlagged, pFirst->GetProcessUpdateCount());
    EXPECT_EQ(iSecondUpdates, pSecond->GetUpdateCount());
    EXPECT_LT(iSecondFlagged, pSecond->GetProcessUpdateCount());
    // The list lets go of its elements before the extra root is removed. pFirst and pSecond are
    // raw pointers and must not be used from here on.
    pElements.reset();
    pBox->RemoveRoot(spC1);

    // A window that is not a navigation window is refused.
    const HRESULT hrNoWindow = KDNRepTreeUtil::UpdateKdnWindow(NULL, TRUE, FALSE);
    EXPECT_TRUE(FAILED(hrNoWindow));
    KDNErrorUtil::ForgetError(hrNoWindow);
    CATFrmWindow* pPlainWindow = new CATFrmWindow("plain window", pEditor);
    EXPECT_EQ("AssertionFailedERR_1003 pFrmWindow->IsAKindOf(\"CATFrmNavigGraphicWindow\") == 1",
              ErrorOf(KDNRepTreeUtil::UpdateKdnWindow(pPlainWindow, TRUE, FALSE)));
    pPlainWindow->Release();
    // A navigation window without PDM-window data has no title to renew:
    // the refresh of the container it shows fails.
    CATFrmNavigGraphicWindow* pBareWindow = new CATFrmNavigGraphicWindow("bare window", nullptr, pEditor);
    {
      // The bare window gets its own container, so the failing refresh doesn't touch the one shown
      // in pWindow. It is cleaned up before its window is released.
      const KDNIRepNodeCont_var spBareCont = NewCont();
      ASSERT_EQ(S_OK, spBareCont->SetKdnFrmWindowPtr(pBareWindow));
      EXPECT_EQ("NoInterfaceERR_1002 spIKdnFrmWindow", ErrorOf(spBareCont->UpdateKdnWindow(FALSE, FALSE)));
      ASSERT_EQ(S_OK, spBareCont->Cleanup());
    }
    pBareWindow->Release();
    // None of the refused refreshes may have changed the roots, and the extra root for C1 is gone
    // again.
    EXPECT_EQ("P1|P2|P3|U", PdmKeys(*std::unique_ptr<CATListValCATBaseUnknown_var>(pBox->GetAllRoots())));
    // The navigator gives up its roots before the container cleans up the rep nodes behind them.
    pBox->RemoveAllRoots();
    ASSERT_EQ(S_OK, spCont->Cleanup());
  }
  // The window was made with the editor, so it is released first.
  pWindow->Release();
  pEditor->Release();
}

// A refresh keeps its own tree updates from advancing the action index, but
// leaves the container's switch as it found it, on every path: the
// container's next single-tree update advances the index again.
TEST_F(RepRefreshTest, AfterARefreshTheContainersOwnUpdatesAdvanceTheActionIndexAgain) {
  ASSERT_EQ(S_OK, Read(TreeObj("P", "Assembly") + TreeObj("C") + TreeRel("R", "P", "C")));
  const CATListValKDNNodeRelationInfo Down = Relations({kDown});
  struct Row {
    const char* name;
    // The limit "0" is what makes the update fail in the two failing rows.
    const char* maxLevel;  // of the refresh; "" for none
    bool bMultiNode;       // UpdateKdnNodes, else UpdateKdnNode without window refresh
    bool bRefreshFails;
  } Rows[] = {
      {"several nodes", "", true, false},
      {"several nodes, the update failing", "0", true, true},
      {"one node, no window refresh", "", false, false},
      {"one node, no window refresh, the update failing", "0", false, true},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    MaxLevel(r.maxLevel);
    const KDNIRepNodeCont_var spCont = NewCont();
    KDNIRepNode_var spP = Rep(spCont, Pdm("P"));
    CATListValCATBaseUnknown_var ObjNodes = List({Pdm("C")}), RelNodes = List({Pdm("R")});
    const int iBefore = KDNGlobVarsUtil::GetCurrentActionIndex();
    // Starts as a failure, so a row that set no result could not pass as a success.
    HRESULT hr = E_FAIL;
    if (r.bMultiNode) {
      CATListValCATBaseUnknown_var RepNodes = List({spP});
      hr = KDNRepTreeUtil::UpdateKdnNodes(ObjNodes, RelNodes, RepNodes, Down, FALSE, NULL, NULL, FALSE);
    } else {
      hr = KDNRepTreeUtil::UpdateKdnNode(ObjNodes, RelNodes, &spP, Down, FALSE, NULL, NULL, FALSE, TRUE);
    }
    EXPECT_EQ(r.bRefreshFails, FAILED(hr)) << kdn_test::Outcome(hr);
    KDNErrorUtil::ForgetError(hr);
    // Holds for the failing rows too: a refresh that breaks off must not have advanced the index
    // either.
    EXPECT_EQ(iBefore, KDNGlobVarsUtil::GetCurrentActionIndex()) << "the refresh itself does not advance it";

    // Takes the limit away before the next update; otherwise that update would fail in the rows
    // that used "0".
    MaxLevel("");
    ASSERT_EQ(S_OK, spCont->UpdateRepTree(spP, &Down, FALSE, NULL, NULL, TRUE, FALSE, FALSE, 0, NULL));
    // A container still switched off by the refresh would leave the index at iBefore, so the +1
    // shows that the switch was put back.
    EXPECT_EQ(iBefore + 1, KDNGlobVarsUtil::GetCurrentActionIndex()) << "the container's own update advances it";
    ASSERT_EQ(S_OK, spCont->Cleanup());
  }
}

// Stamping a rep node's PDM node with the current action, alone or with the
// nodes below it; the tree refreshes stamp the PDM nodes they are given even
// when there is no rep node to refresh.
TEST_F(RepRefreshTest, TheCurrentActionIsStampedOnTheNodesAskedFor) {
  ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly") + TreeObj("A", "Assembly") + TreeObj("B") + TreeRel("R1", "T", "A") +
                       TreeRel("R2", "A", "B")));
  const KDNIRepNodeCont_var spCont = NewCont();
  const KDNIRepNode_var spT = Rep(spCont, Pdm("T"));
  // The inner call makes the rep node of R1 below T, the outer one A below R1. Together with the
  // next line this gives the chain T, R1, A, R2, B.
  const KDNIRepNode_var spA = Rep(spCont, Pdm("A"), Rep(spCont, Pdm("R1"), spT, kDown), kDown);
  Rep(spCont, Pdm("B"), Rep(spCont, Pdm("R2"), spA, kDown), kDown);
  const std::vector<const char*> Keys = {"T", "R1", "A", "R2", "B"};
  // Names the nodes whose index equals the current one, in the order of Keys and not in the order
  // of stamping.
  auto Stamped = [&Keys, this]() {
    std::string Out;
    for (const char* pcKey : Keys)
      if (Pdm(pcKey)->GetActionIndex() == KDNGlobVarsUtil::GetCurrentActionIndex())
        Out += (Out.empty() ? "" : "|") + std::string(pcKey);
    return Out;
  };
  struct Row {
    int iChildren;
    // The value 0 stamps the node alone, 1 adds its direct children, here R1, and 2 everything
    // below it. The value 3 lies outside these and acts like 0.
    const char* pcStamped;
  } Rows[] = {{0, "T"}, {1, "T|R1"}, {2, "T|R1|A|R2|B"}, {3, "T"}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.iChildren);
    // Advancing the index makes all earlier stamps out of date, so each row starts with no node
    // stamped; the next line checks that.
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
    ASSERT_EQ("", Stamped());
    // The call takes the address of a smart pointer that is not const, hence the copy of spT.
    KDNIRepNode_var spRoot = spT;
    ASSERT_EQ(S_OK, KDNRepTreeUtil::SetCurrentActionIndexToPdmNode(&spRoot, static_cast<KDNRepChildren>(r.iChildren)));
    EXPECT_EQ(r.pcStamped, Stamped());
  }

  // No rep node, or none in the list: the PDM nodes read are stamped all the
  // same and nothing else happens.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
  CATListValCATBaseUnknown_var ObjNodes = List({Pdm("B")}), RelNodes = List({Pdm("R2")}), NoRepNodes;
  KDNIRepNode_var spNone;
  ASSERT_EQ(S_OK, KDNRepTreeUtil::UpdateKdnNode(ObjNodes, RelNodes, &spNone, Relations({kDown}), FALSE, NULL, NULL,
                                                FALSE, FALSE));
  // B is stamped although no rep node was given. "R2" comes first because of the order of Keys.
  EXPECT_EQ("R2|B", Stamped());
  // A new action again, or the stamps of the call above would make this check pass on their own.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
  ASSERT_EQ(S_OK, KDNRepTreeUtil::UpdateKdnNodes(ObjNodes, RelNodes, NoRepNodes, Relations({kDown}), FALSE, NULL, NULL,
                                                 FALSE));
  EXPECT_EQ("R2|B", Stamped());
  EXPECT_EQ("AssertionFailedERR_1003",
            kdn_test::ErrorKey(KDNRepTreeUtil::SetCurrentActionIndexToPdmNode(NULL, KDN_REP_CHILDREN_NONE)));
  ASSERT_EQ(S_OK, spCont->Cleanup());
}

TEST_F(RepRefreshTest, ARepNodeMovesToAnotherPdmNodeAndStaysWhenBothAreTheSame) {
  ASSERT_EQ(S_OK, Read(TreeObj("A") + TreeObj("B")));
  const KDNIRepNodeCont_var spCont = NewCont();
  const KDNIRepNode_var spRep = Rep(spCont, Pdm("A"));
  KDNIPdmNode_var spA = Pdm("A"), spB = Pdm("B");
  // Counts the rep nodes of a PDM node in this container, which shows the link from the PDM side.
  // GetPdmNodeKey shows it from the rep side, and after a move both must agree.
  auto Shown = [&](KDNIPdmNode_var& spPdm) {
    CATListValCATBaseUnknown_var RepNodes;
    EXPECT_EQ(S_OK, spPdm->GetRepNodes(&RepNodes, spCont));
    return RepNodes.Size();
  };
  // Old and new the same: nothing changes.
  ASSERT_EQ(S_OK, KDNRepTreeUtil::ReplacePdmNodeOfRepNode(spRep, spA, spA));
  // Still exactly one: replacing a node by itself must neither cut the link nor add it a second
  // time.
  EXPECT_EQ(1, Shown(spA));
  KDNIPdmNode_var spNow;
  ASSERT_EQ(S_OK, spRep->GetPdmNode(&spNow, FALSE, NULL));
  CATUnicodeString usKey;
  ASSERT_EQ(S_OK, spRep->GetPdmNodeKey(&usKey, FALSE));
  EXPECT_EQ("A", std::string(usKey.ConvertToChar()));

  ASSERT_EQ(S_OK, KDNRepTreeUtil::ReplacePdmNodeOfRepNode(spRep, spA, spB));
  // The rep node has left A and belongs to B now. Without the first check, a rep node attached to
  // both PDM nodes would go unnoticed.
  EXPECT_EQ(0, Shown(spA));
  EXPECT_EQ(1, Shown(spB));
  ASSERT_EQ(S_OK, spRep->GetPdmNodeKey(&usKey, FALSE));
  EXPECT_EQ("B", std::string(usKey.ConvertToChar()));
  ASSERT_EQ(S_OK, spCont->Cleanup());
}

}  // namespace reptreeutil_refresh_test
