// Pruning after an expand over real trees: the child groups and their split
// by age, marking and clean-up as the expand runs them (golden trees), the
// number of action-index increments between the read and the clean-up, and
// what failures leave behind; the children stored for a selection.

#include "../../KDNModelRepNode.m/LocalInterfaces/CATListValKDNChildRepNodeInfo.h"
#include "../../KDNModelRepNode.m/LocalInterfaces/KDNERepNodeOnRepNode.h"
#include "test_repnode_walks_fixture.h"

#include <map>
#include <vector>

namespace repwalk_test {

namespace {

KDNERepNodeOnRepNode* Ext(const KDNIRepNode_var& spRep) {
  KDNIRepNode* pIRep = spRep;
  return dynamic_cast<KDNERepNodeOnRepNode*>(pIRep);
}

CATListValKDNNodeRelationInfo Infos(std::initializer_list<KDNNodeRelationInfo> iInfos) {
  CATListValKDNNodeRelationInfo List;
  for (const KDNNodeRelationInfo& Info : iInfos) List.Append(Info);
  return List;
}

// The groups as "<relation>:<PDM keys>" separated by blanks.
std::string GroupsText(const CATListValKDNChildRepNodeInfo& Groups) {
  std::string Text;
  for (int i = 1; i <= Groups.Size(); i++) {
    CATListValCATBaseUnknown_var Children;
    EXPECT_EQ(S_OK, Groups[i].GetChildRepNodes(&Children));
    Text += (i > 1 ? " " : "") + Groups[i].GetRelationInfo().GetRelationName().ConvertToStdString() + ":";
    for (int j = 1; j <= Children.Size(); j++) {
      CATUnicodeString usKey;
      KDNIRepNode_var(Children[j])->GetPdmNodeKey(&usKey, TRUE);
      Text += (j > 1 ? "," : "") + usKey.ConvertToStdString();
    }
  }
  return Text;
}

void RaiseActionIndex(int iTimes) {
  for (int i = 0; i < iTimes; i++) ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
}

}  // namespace

// The tree of an expanded object node A:
//   A -AB-> B -BF-> F, B -BG-> G   (Part BOM)
//   A -AC-> C, A -AD-> D           (Part BOM)
//   A -AE-> E                      (Part Document)
// every PDM node read at action 1, the current index 3.
class RepWalkCleanUpTest : public RepWalkTest {
 protected:
  void TearDown() override {
    m_Obj.clear();
    m_Rel.clear();
    m_RelRep.clear();
    m_spA = m_spB = NULL_var;
    m_spCont = NULL_var;
    RepWalkTest::TearDown();
  }
  // iPrefix goes in front of every PDM key, so that several trees can be
  // built in one session.
  void Build(const std::string& iPrefix = "") {
    m_Prefix = iPrefix;
    m_spCont = NewCont();
    for (const char* Key : {"A", "B", "C", "D", "E", "F", "G"}) m_Obj[Key] = Object(m_Prefix + Key);
    m_spA = Rep(m_spCont, m_Obj["A"]);
    ASSERT_EQ(S_OK, m_spA->SetPdmRelationsToBeDisplayed(Infos({kBom, kDoc})));
    m_spB = Hang(m_spA, "AB", "B");
    ASSERT_EQ(S_OK, m_spB->SetPdmRelationsToBeDisplayed(Infos({kBom})));
    Hang(m_spB, "BF", "F");
    Hang(m_spB, "BG", "G");
    Hang(m_spA, "AC", "C");
    Hang(m_spA, "AD", "D");
    Hang(m_spA, "AE", "E", kDoc);
    std::vector<CATBaseUnknown_var> All;
    for (auto& Entry : m_Obj) All.push_back(Entry.second);
    for (auto& Entry : m_Rel) All.push_back(Entry.second);
    kdn_model_pdm_test::Stamp(All, 1);
    RaiseActionIndex(3);
  }
  KDNIRepNode_var Hang(const KDNIRepNode_var& spParent, const std::string& iRel, const std::string& iObj,
                       const KDNNodeRelationInfo& Info = kBom) {
    const std::string Left = iRel.substr(0, 1);
    m_Rel[iRel] = Relation(m_Prefix + iRel, m_Obj[Left], m_Obj[iObj], Info == kDoc ? "Part Document" : "Part BOM");
    KDNIRepNode_var spRelRep;
    const KDNIRepNode_var spObjRep = Under(m_spCont, spParent, m_Rel[iRel], m_Obj[iObj], Info, &spRelRep);
    m_RelRep[iRel] = spRelRep;
    return spObjRep;
  }
  // The graph update of the expand: a new action index on the PDM nodes the
  // server returned.
  void ServerReturns(const std::vector<std::string>& iKeys) {
    RaiseActionIndex(1);
    std::vector<CATBaseUnknown_var> Nodes;
    for (const std::string& Key : iKeys) Nodes.push_back(m_Obj.count(Key) ? m_Obj[Key] : m_Rel[Key]);
    kdn_model_pdm_test::Stamp(Nodes, KDNGlobVarsUtil::GetCurrentActionIndex());
  }

  KDNIRepNodeCont_var m_spCont;
  std::map<std::string, CATBaseUnknown_var> m_Obj, m_Rel;
  std::map<std::string, KDNIRepNode_var> m_RelRep;
  KDNIRepNode_var m_spA, m_spB;
  std::string m_Prefix;
};

TEST_F(RepWalkCleanUpTest, ChildrenGroupByTheRelationTheyShowAndSplitByTheAgeOfTheirPdmNodes) {
  Build();
  const KDNIRepNode_var spBack = Rep(m_spCont, Relation("AX", m_Obj["A"], Object("X")), m_spA, kBomBack);
  CATListValCATBaseUnknown_var Children;
  ASSERT_EQ(S_OK, m_spA->GetDirectChildren(&Children, FALSE));
  struct {
    CATListValKDNNodeRelationInfo Relations;
    const char* Expected;
  } Rows[] = {{Infos({kDoc, kBom}), "Part Document:AE Part BOM:AB,AC,AD"},
              {Infos({kBomBack}), "Part BOM:AX"},
              {Infos({kBom, kBom}), "Part BOM:AB,AC,AD Part BOM:AB,AC,AD"},
              {Infos({KDNNodeRelationInfo("Part BOM", "UNDEFINED")}), ""},
              {Infos({}), ""}};
  for (const auto& R : Rows) {
    CATListValKDNChildRepNodeInfo Groups;
    Groups.Append(KDNChildRepNodeInfo(kDoc));
    ASSERT_EQ(S_OK, Ext(m_spA)->GetChildRepNodeInfo(Children, R.Relations, &Groups));
    EXPECT_EQ(R.Expected, GroupsText(Groups));
  }
  CATListValKDNChildRepNodeInfo Groups;
  ASSERT_EQ(S_OK, Ext(m_spA)->GetChildRepNodeInfo(CATListValCATBaseUnknown_var(), Infos({kBom}), &Groups));
  EXPECT_EQ(0, Groups.Size());
  EXPECT_EQ("AssertionFailedERR_1003 pChildRepNodeInfoList != NULL",
            ErrorOf(Ext(m_spA)->GetChildRepNodeInfo(Children, Infos({kBom}), NULL)));

  // The split at the current index 7: changed by this action or the one
  // before is recent.
  RaiseActionIndex(4);
  kdn_model_pdm_test::Stamp({m_Rel["AB"]}, 7);
  kdn_model_pdm_test::Stamp({m_Rel["AC"]}, 6);
  kdn_model_pdm_test::Stamp({m_Rel["AD"]}, 5);
  KDNChildRepNodeInfo Group(kBom);
  for (const char* Key : {"AD", "AB", "AC"}) Group.AppendChildRepNode(m_RelRep[Key]);
  CATListValCATBaseUnknown_var Recent, Older;
  Recent.Append(spBack);
  ASSERT_EQ(S_OK, Group.GetChildRepNodes(&Recent, &Older));
  EXPECT_EQ("AB|AC", Pdm(Recent));
  EXPECT_EQ("AD", Pdm(Older));
  EXPECT_EQ("AssertionFailedERR_1003 pOlderChildNodes != NULL", ErrorOf(Group.GetChildRepNodes(&Recent, NULL)));
  EXPECT_TRUE(Group == Group);
  EXPECT_FALSE(Group == KDNChildRepNodeInfo(kBom));
}

TEST_F(RepWalkCleanUpTest, AnExpandKeepsWhatTheServerReturnedAndRemovesTheMarkedRest) {
  Build();
  ASSERT_EQ(S_OK, m_spA->MarkChildrenForRemoval(kBom, TRUE));
  EXPECT_EQ(
      "A\n"
      "  AB (Part BOM ->) *\n    B\n      BF (Part BOM ->) *\n        F\n      BG (Part BOM ->) *\n        G\n"
      "  AC (Part BOM ->) *\n    C\n"
      "  AD (Part BOM ->) *\n    D\n"
      "  AE (Part Document ->)\n    E\n",
      Tree(m_spA));

  ServerReturns({"AB", "B", "BF", "F", "AC", "C"});
  RaiseActionIndex(1);  // the tree update
  ASSERT_EQ(S_OK, m_spA->CleanUpChildren(TRUE));
  EXPECT_EQ(
      "A\n"
      "  AB (Part BOM ->)\n    B\n      BF (Part BOM ->)\n        F\n"
      "  AC (Part BOM ->)\n    C\n"
      "  AE (Part Document ->)\n    E\n",
      Tree(m_spA))
      << "AD and BG went with the object nodes below them; AE was never marked";
  CATListValCATBaseUnknown_var All;
  ASSERT_EQ(S_OK, m_spCont->GetAllRepNodes(&All));
  EXPECT_EQ(9, All.Size()) << "the removed nodes left the container";

  // Without recursion only the relation children of the node itself.
  ASSERT_EQ(S_OK, m_spA->MarkChildrenForRemoval(Infos({kBom, kDoc}), FALSE));
  EXPECT_EQ(
      "A\n"
      "  AB (Part BOM ->) *\n    B\n      BF (Part BOM ->)\n        F\n"
      "  AC (Part BOM ->) *\n    C\n"
      "  AE (Part Document ->) *\n    E\n",
      Tree(m_spA));
  ServerReturns({"AB", "AE"});
  ASSERT_EQ(S_OK, m_spA->CleanUpChildren(FALSE));
  EXPECT_EQ("A\n  AB (Part BOM ->)\n    B\n      BF (Part BOM ->)\n        F\n  AE (Part Document ->)\n    E\n",
            Tree(m_spA));
}

TEST_F(RepWalkCleanUpTest, ExtraActionIndexIncrementsBeforeTheCleanUpNeverCostWhatTheServerReturned) {
  // Rows: increments between the graph update and the clean-up; whether the
  // marks were set by MarkChildrenForRemoval (they remember their index) or
  // by hand (they do not, and the age rule alone decides).
  struct {
    int Extra;
    bool ByHand;
    const char* Expected;
  } Rows[] = {
      {0, false, "A|AB|AE|B|BF|BG|F|G|E"},
      {1, false, "A|AB|AE|B|BF|BG|F|G|E"},
      {3, false, "A|AB|AE|B|BF|BG|F|G|E"},
      {1, true, "A|AB|AE|B|BF|BG|F|G|E"},
      {3, true, "A|AE|E"},
  };
  int iRow = 0;
  for (const auto& R : Rows) {
    m_Obj.clear();
    m_Rel.clear();
    m_RelRep.clear();
    const std::string Prefix = "r" + std::to_string(++iRow) + ".";
    Build(Prefix);
    if (R.ByHand) {
      for (const char* Key : {"AB", "AC", "AD"}) ASSERT_EQ(S_OK, m_RelRep[Key]->SetMarkForRemoval(TRUE));
    } else {
      ASSERT_EQ(S_OK, m_spA->MarkChildrenForRemoval(Infos({kBom}), FALSE));
    }
    ServerReturns({"AB", "B"});
    RaiseActionIndex(R.Extra);
    ASSERT_EQ(S_OK, m_spA->CleanUpChildren(FALSE)) << R.Extra;
    CATListValCATBaseUnknown_var Nodes;
    Nodes.Append(m_spA);
    ASSERT_EQ(S_OK, m_spA->GetAllChildren(&Nodes, FALSE));
    std::string Seen = Pdm(Nodes);
    for (size_t Pos; (Pos = Seen.find(Prefix)) != std::string::npos;) Seen.erase(Pos, Prefix.size());
    EXPECT_EQ(R.Expected, Seen) << R.Extra << (R.ByHand ? " increments, marks set by hand" : " increments");
  }
}

TEST_F(RepWalkCleanUpTest, NoRemovalMarkOutlivesAFailedOrAPartialRun) {
  Build();
  // A child whose PDM node is gone stops the clean-up half-way.
  ASSERT_EQ(S_OK, m_spA->MarkChildrenForRemoval(kBom, TRUE));
  ServerReturns({"AB", "B", "BF", "F", "BG", "G"});
  ASSERT_EQ(S_OK, KDNINodeRelations_var(m_Rel["AC"])->RemoveRightNode("PdmToRep", m_RelRep["AC"]));
  EXPECT_EQ("HResultFailedERR_1001 GetPdmNode", ErrorOf(m_spA->CleanUpChildren(TRUE)));
  const std::string Unmarked =
      "A\n"
      "  AB (Part BOM ->)\n    B\n      BF (Part BOM ->)\n        F\n      BG (Part BOM ->)\n        G\n"
      "  AC\n    C\n"
      "  AD (Part BOM ->)\n    D\n"
      "  AE (Part Document ->)\n    E\n";
  EXPECT_EQ(Unmarked, Tree(m_spA)) << "nothing removed, no mark left";
  ASSERT_EQ(S_OK, KDNINodeRelations_var(m_Rel["AC"])->AddRightNode("PdmToRep", m_RelRep["AC"],
                                                                     static_cast<KDNPlaceToAdd>(1), TRUE));
  std::string Relinked = Unmarked;
  Relinked.replace(Relinked.find("  AC\n"), 5, "  AC (Part BOM ->)\n");

  // A relation node without object child stops the marking half-way: the
  // marks set before it go again.
  const KDNIRepNode_var spBare = Rep(m_spCont, Relation("AZ", m_Obj["A"], Object("Z")), m_spA, kBom);
  EXPECT_EQ("AssertionFailedERR_1003 GrandChildren.Size() == 1",
            ErrorOf(m_spA->MarkChildrenForRemoval(kBom, TRUE)));
  EXPECT_EQ(Relinked + "  AZ (Part BOM ->)\n", Tree(m_spA));
  KDNIRepNode_var spToRemove = spBare;
  ASSERT_EQ(S_OK, m_spCont->RecursiveRemoveRepTree(&spToRemove, FALSE, FALSE));

  // Marks under a relation the node no longer shows are not reached by the
  // clean-up; they are cleared instead of waiting for a later one.
  ASSERT_EQ(S_OK, m_spA->SetPdmRelationsToBeDisplayed(Infos({kBom})));
  ASSERT_EQ(S_OK, m_spA->MarkChildrenForRemoval(kDoc, TRUE));
  RaiseActionIndex(5);
  ASSERT_EQ(S_OK, m_spA->CleanUpChildren(TRUE));
  EXPECT_EQ(Relinked, Tree(m_spA)) << "the old children were not marked, AE kept and unmarked";

  // Relation nodes are refused before anything changes.
  ASSERT_EQ(S_OK, m_RelRep["AB"]->SetMarkForRemoval(TRUE));
  EXPECT_EQ("AssertionFailedERR_1003 bRepresentsPdmObjNode", ErrorOf(m_RelRep["AB"]->CleanUpChildren(TRUE)));
  EXPECT_EQ("AssertionFailedERR_1003 bRepresentsPdmObjNode",
            ErrorOf(m_RelRep["AB"]->MarkChildrenForRemoval(kBom, TRUE)));
  CATBoolean bMarked = FALSE;
  ASSERT_EQ(S_OK, m_RelRep["AB"]->GetMarkForRemoval(&bMarked));
  EXPECT_TRUE(bMarked);

  // A leaf object node: both succeed and change nothing.
  const KDNIRepNode_var spLeaf = Rep(m_spCont, m_Obj["G"]);
  EXPECT_EQ(S_OK, spLeaf->MarkChildrenForRemoval(kBom, TRUE));
  EXPECT_EQ(S_OK, spLeaf->CleanUpChildren(TRUE));
}

TEST_F(RepWalkTest, ChildrenForSelectionAreStoredAsGiven) {
  const KDNIRepNodeCont_var spCont = NewCont();
  const KDNIRepNode_var spRoot = Rep(spCont, Object("A")), spOther = Rep(spCont, Object("B"));
  CATListValCATBaseUnknown_var Given, Read;
  Given.Append(spOther);
  Given.Append(spRoot);
  StartTracing("ON1");  // the trace cannot name the node yet: never a failure
  ASSERT_EQ(S_OK, spRoot->SetChildRepNodesForSelection(Given));
  Read.Append(spRoot);
  ASSERT_EQ(S_OK, spRoot->GetChildRepNodesForSelection(&Read));
  EXPECT_EQ("B|A", Pdm(Read)) << "stored as given, not checked";
  EXPECT_EQ("AssertionFailedERR_1003 pChildRepNodesForSelection != NULL",
            ErrorOf(spRoot->GetChildRepNodesForSelection(NULL)));
  ASSERT_EQ(S_OK, spRoot->SetChildRepNodesForSelection(CATListValCATBaseUnknown_var()));
  ASSERT_EQ(S_OK, spRoot->GetChildRepNodesForSelection(&Read));
  EXPECT_EQ(0, Read.Size());
  StartTracing(nullptr);
}

TEST_F(RepWalkTest, ChildrenForSelectionNeitherKeepRemovedNodesNorTheNodeItself) {
  const KDNIRepNodeCont_var spCont = NewCont();
  KDNIRepNode_var spRoot = Rep(spCont, Object("A"));
  KDNIRepNode_var spOther = Rep(spCont, Object("B"));
  CATListValCATBaseUnknown_var Given, Read;
  Given.Append(spRoot);
  Given.Append(spOther);
  ASSERT_EQ(S_OK, spRoot->SetChildRepNodesForSelection(Given));
  Given.RemoveAll();
  const int iLive = CATGetLiveComponents("KDNRepNode");
  ASSERT_EQ(S_OK, spCont->RecursiveRemoveRepTree(&spOther, FALSE, FALSE));
  spOther = NULL_var;
  EXPECT_EQ(iLive - 1, CATGetLiveComponents("KDNRepNode")) << "the list does not keep a removed node alive";
  ASSERT_EQ(S_OK, spRoot->GetChildRepNodesForSelection(&Read));
  EXPECT_EQ("A", Pdm(Read)) << "a removed node is left out";
  Read.RemoveAll();
  // The node holding itself in its list still ends with its tree.
  ASSERT_EQ(S_OK, spCont->RecursiveRemoveRepTree(&spRoot, FALSE, FALSE));
  spRoot = NULL_var;
  EXPECT_EQ(iLive - 2, CATGetLiveComponents("KDNRepNode"));
}

}  // namespace repwalk_test
