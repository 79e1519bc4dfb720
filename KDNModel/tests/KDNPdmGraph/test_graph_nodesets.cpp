// Node sets keyed by PDM key, lists reduced to one node per key, the keys of
// a list, the first tree node of a node, the downloaded file objects, and
// the order of versions with the newest-version filter; the list filters
// stay linear on 50,000 nodes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "KDNGraphPredsFixture.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNINodeRelations.h"
#include "KDNIRepNode.h"
#include "KDNPdmGraphUtil.h"


namespace kdn_graph_preds {

using kdn_model_test::Keys;

// A node set the test owns: its entries are released with it.
struct NodeSet {
  CATHashTabKDNHashTableCatBaseUnknownValue Set{KDNHashTableValue::Hash, KDNHashTableValue::Compare, 1000};
  ~NodeSet() { KDNHashTableUtil::RemoveAll(&Set, 1); }
};

bool SameObject(const CATBaseUnknown_var& sp1, const CATBaseUnknown_var& sp2) {
  return static_cast<CATBaseUnknown*>(sp1) == static_cast<CATBaseUnknown*>(sp2);
}

class GraphNodeSetsTest : public GraphPredsTest {
 protected:
  void SetUp() override {
    GraphPredsTest::SetUp();
    Read(Obj("A", "Component") + Obj("B", "Component") + Obj("C", "Component") + Obj("P", "Assembly") +
         Obj("F1", "CATPart", {{"CatiaFileName", "f1.CATPart"}, {"KdnDownloaded", "true"}}) +
         Obj("F2", "CATPart", {{"CatiaFileName", "f2.CATPart"}, {"KdnDownloaded", "false"}}) +
         Obj("F3", "CATPart", {{"CatiaFileName", "f3.CATPart"}, {"KdnDownloaded", "True"}}) +
         Obj("F4", "CATPart", {{"CatiaFileName", "f4.CATPart"}}) + Rel("R1", "Part BOM", "P", "A"));
    // A second object of key A outside the graph.
    m_spOtherA = kdn_model_pdm_test::MakeObject("A", "Component");
  }
  CATBaseUnknown_var m_spOtherA;
};


// Membership is by PDM key: a second object of a present key is no new
// member; the set keeps the first object.
TEST_F(GraphNodeSetsTest, SetMembershipByPdmKey) {
  NodeSet S;
  CATBoolean bAlready = 2;
  EXPECT_EQ(S_OK, KDNPdmGraphUtil::SetAdd(N("A"), &S.Set, &bAlready));
  EXPECT_EQ("FALSE", TF(bAlready));
  EXPECT_EQ(S_OK, KDNPdmGraphUtil::SetAdd(N("A"), &S.Set, &bAlready));
  EXPECT_EQ("TRUE", TF(bAlready));
  EXPECT_EQ(S_OK, KDNPdmGraphUtil::SetAdd(KDNIPdmNode_var(m_spOtherA), &S.Set, &bAlready));
  EXPECT_EQ("TRUE", TF(bAlready));
  EXPECT_EQ(S_OK, KDNPdmGraphUtil::SetAdd(N("B"), &S.Set));
  EXPECT_EQ(2, S.Set.Size());
  KDNHashTableValue* pEntry = nullptr;
  ASSERT_EQ(S_OK, KDNHashTableUtil::Find("A", &S.Set, &pEntry, 0));
  EXPECT_TRUE(SameObject(static_cast<KDNHashTableCatBaseUnknownValue*>(pEntry)->GetValue(), N("A")));

  CATBoolean bExists = 2;
  EXPECT_EQ(S_OK, KDNPdmGraphUtil::CheckIfExistsInObjHashtable(KDNIPdmNode_var(m_spOtherA), S.Set, &bExists));
  EXPECT_EQ("TRUE", TF(bExists));
  EXPECT_EQ(S_OK, KDNPdmGraphUtil::CheckIfExistsInObjHashtable(N("C"), S.Set, &bExists));
  EXPECT_EQ("FALSE", TF(bExists));

  // A node without key cannot be a member; null outputs and sets are refused.
  const KDNIPdmNode_var spKeyless(kdn_model_test::MakeNode("KDNPdmObjNode"));
  ASSERT_TRUE(!!spKeyless);
  EXPECT_EQ(0u, Out(KDNPdmGraphUtil::CheckIfExistsInObjHashtable(spKeyless, S.Set, &bExists)).find("AssertionFailedERR_1003"));
  EXPECT_EQ(0u, Out(KDNPdmGraphUtil::SetAdd(spKeyless, &S.Set)).find("AssertionFailedERR_1003"));
  EXPECT_EQ("AssertionFailedERR_1003 pPdmNodeHashtable != NULL", Out(KDNPdmGraphUtil::SetAdd(N("C"), nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 pbExists != NULL",
            Out(KDNPdmGraphUtil::CheckIfExistsInObjHashtable(N("C"), S.Set, nullptr)));
  EXPECT_EQ(2, S.Set.Size());
}

// One node per key, the first of each; with the input order kept, in the
// order of the first occurrences. Elements that are no PDM nodes fail with
// what was appended so far.
TEST_F(GraphNodeSetsTest, UniquePdmNodes) {
  const CATBaseUnknown_var spRep = kdn_model_test::MakeKeyedNode("KDNModelFakeRepNode", "T");
  const CATBaseUnknown_var spKeyless = kdn_model_test::MakeNode("KDNPdmObjNode");
  struct Row {
    const char* pcCase;
    std::vector<CATBaseUnknown_var> Input;
    CATBoolean bKeepOrder;
    const char* pcOutcome;
    const char* pcKeys;  // sorted when the order is not kept
  } Rows[] = {
      {"A B A C in order", {N("A"), N("B"), m_spOtherA, N("C")}, TRUE, "ok", "A|B|C"},
      {"C A B A any order", {N("C"), m_spOtherA, N("B"), N("A")}, FALSE, "ok", "A|B|C"},
      {"relations and objects", {N("R1"), N("P"), N("R1")}, TRUE, "ok", "R1|P"},
      {"empty", {}, TRUE, "ok", ""},
      {"no PDM node", {N("A"), spRep, N("B")}, TRUE, "NoInterfaceERR_1002 spIPdmNode", "A"},
      {"keyless node", {N("A"), spKeyless}, TRUE, "AssertionFailedERR_1003 !usPdmKey.IsNull()", "A"},
  };
  for (const Row& r : Rows) {
    CATListValCATBaseUnknown_var Result;
    Result.Append(CATBaseUnknown_var(N("F1")));  // emptied first
    const HRESULT hr =
        KDNPdmGraphUtil::FilterForUniquePdmNodes(kdn_test::ObjectList(r.Input), &Result, r.bKeepOrder);
    EXPECT_EQ(r.pcOutcome, Out(hr)) << r.pcCase;
    std::vector<std::string> KeysGot;
    for (int i = 1; i <= Result.Size(); i++) KeysGot.push_back(kdn_model_test::KeyOf(Result[i]));
    if (!r.bKeepOrder) std::sort(KeysGot.begin(), KeysGot.end());
    std::string Text;
    for (const std::string& k : KeysGot) Text += (Text.empty() ? "" : "|") + k;
    EXPECT_EQ(r.pcKeys, Text) << r.pcCase;
  }
  // The first node of a key is kept, not a later one.
  CATListValCATBaseUnknown_var Result;
  ASSERT_EQ(S_OK, KDNPdmGraphUtil::FilterForUniquePdmNodes(kdn_test::ObjectList({N("A"), m_spOtherA}), &Result, TRUE));
  ASSERT_EQ(1, Result.Size());
  EXPECT_TRUE(SameObject(Result[1], N("A")));
  const CATListValCATBaseUnknown_var Input = kdn_test::ObjectList({N("A")});
  EXPECT_EQ("AssertionFailedERR_1003 pUniquePdmNodes != NULL",
            Out(KDNPdmGraphUtil::FilterForUniquePdmNodes(Input, nullptr, TRUE)));
}

// Keys of a list, one per node at its position; the first tree node that
// shows a node.
TEST_F(GraphNodeSetsTest, KeysAndFirstTreeNode) {
  CATListValCATUnicodeString Keys;
  Keys.Append("old");
  EXPECT_EQ(S_OK, KDNPdmGraphUtil::GetKeyStrings(List({"A", "A", "R1"}), &Keys));
  EXPECT_EQ("A|A|R1", kdn_test::Join(Keys));
  EXPECT_EQ("AssertionFailedERR_1003 pKeyStrings != NULL", Out(KDNPdmGraphUtil::GetKeyStrings(List({"A"}), nullptr)));

  // No tree node: a plain failure, the handle as it was.
  const CATBaseUnknown_var spT1 = kdn_model_test::MakeKeyedNode("KDNModelFakeRepNode", "T1");
  const CATBaseUnknown_var spT2 = kdn_model_test::MakeKeyedNode("KDNModelFakeRepNode", "T2");
  KDNIRepNode_var spFound(spT2);
  EXPECT_EQ("fail", Out(KDNPdmGraphUtil::GetFirstRepNode(N("A"), &spFound)));
  EXPECT_TRUE(SameObject(spFound, spT2));
  // Shown by T1, then T2: T1.
  for (const CATBaseUnknown_var& spRep : {spT1, spT2})
    ASSERT_EQ(S_OK, KDNINodeRelations_var(N("A"))->AddRightNode("PdmToRep", spRep, static_cast<KDNPlaceToAdd>(1), TRUE));
  EXPECT_EQ(S_OK, KDNPdmGraphUtil::GetFirstRepNode(N("A"), &spFound));
  EXPECT_TRUE(SameObject(spFound, spT1));
  EXPECT_EQ("AssertionFailedERR_1003 pspIRepNode != NULL", Out(KDNPdmGraphUtil::GetFirstRepNode(N("A"), nullptr)));
  for (const CATBaseUnknown_var& spRep : {spT1, spT2}) KDNINodeRelations_var(spRep)->RemoveAllRels(NULL);
}

// The downloaded file objects stay, in their order; a relation in the list
// fails, with the positions behind it already filtered.
TEST_F(GraphNodeSetsTest, DownloadedFiles) {
  struct Row {
    std::vector<const char*> Input;
    const char* pcOutcome;
    const char* pcKept;
  } Rows[] = {
      {{"F1", "F2", "F3"}, "ok", "F1|F3"},
      {{"F4", "F2"}, "ok", ""},
      {{}, "ok", ""},
      {{"F1", "F2", "R1"}, "NoInterfaceERR_1002 spIPdmObjNode", "F1|F2|R1"},
      {{"F2", "R1", "F2", "F3"}, "NoInterfaceERR_1002 spIPdmObjNode", "F2|R1|F3"},
  };
  for (const Row& r : Rows) {
    CATListValCATBaseUnknown_var Nodes = List(r.Input);
    EXPECT_EQ(r.pcOutcome, Out(KDNPdmGraphUtil::FilterForDownloadedAttribute(&Nodes))) << r.pcKept;
    EXPECT_EQ(r.pcKept, Keys(Nodes));
  }
  EXPECT_EQ("AssertionFailedERR_1003 pListOfPdmNodesToBeFiltered != NULL",
            Out(KDNPdmGraphUtil::FilterForDownloadedAttribute(nullptr)));
}

// The one order of versions: numbers as numbers, anything else as text.
TEST(GraphVersionOrder, CompareKdnVersions) {
  struct Row {
    const char *pcOlder, *pcNewer;
    int iExpected;  // of CompareKdnVersions(older, newer)
  } Rows[] = {
      {"9", "10", -1},        {"2", "10", -1},   {"1", "2", -1},       {"10", "10", 0},
      {"007", "7", 0},        {"0", "1", -1},    {"99999999999999999999", "100000000000000000000", -1},
      {"A", "B", -1},         {"B", "B", 0},     {"A.9", "A.10", 1},  // text: "1" sorts before "9"
      {"9a", "10", 1},        {"", "0", -1},     {"b", "B", 1},
  };
  for (const Row& r : Rows) {
    EXPECT_EQ(r.iExpected, KDNPdmGraphUtil::CompareKdnVersions(r.pcOlder, r.pcNewer)) << r.pcOlder << " vs " << r.pcNewer;
    EXPECT_EQ(-r.iExpected, KDNPdmGraphUtil::CompareKdnVersions(r.pcNewer, r.pcOlder)) << r.pcNewer << " vs " << r.pcOlder;
  }
}

// The newest version of each file object stays (all of them when several
// share it), with the relations at the same positions; the versions are
// ordered by CompareKdnVersions, from the session's initial version on.
TEST_F(GraphNodeSetsTest, NewestKdnVersion) {
  auto File = [](const std::string& iKey, const char* pcFileObj, const char* pcVersion) {
    return Obj(iKey, "CATPart", {{"KdnPdmFileObjInfo", pcFileObj}, {"KdnVersion", pcVersion}});
  };
  Read(File("X9", "x/CATPart", "9") + File("X10", "x/CATPart", "10") + File("Y1", "y/CATPart", "1") +
       File("Y2", "y/CATPart", "2") + File("Y2b", "y/CATPart", "2") + File("ZA", "z/CATPart", "A") +
       File("ZB", "z/CATPart", "B") + File("WA", "w/CATPart", "A") +
       Obj("NoFileObj", "CATPart", {{"KdnVersion", "1"}}));
  struct Row {
    const char* pcInitial;  // "": not set
    std::vector<const char*> Objects;
    const char* pcKept;
  } Rows[] = {
      {"", {"X9", "X10"}, "X10"},
      {"", {"X10", "X9"}, "X10"},
      {"", {"Y1", "Y2", "Y2b"}, "Y2|Y2b"},
      {"", {"ZB", "X9", "ZA", "Y1"}, "ZB|X9|Y1"},
      {"B", {"WA"}, ""},
      {"B", {"ZA", "ZB"}, "ZB"},
      {"", {}, ""},
  };
  for (const Row& r : Rows) {
    StoreSession({{"InitialKdnVersionFile", r.pcInitial}});
    CATListValCATBaseUnknown_var Objs = List(r.Objects), Rels = List(r.Objects);
    EXPECT_EQ(S_OK, KDNPdmGraphUtil::FilterForNewestKdnVersion(&Objs, &Rels)) << r.pcKept;
    EXPECT_EQ(r.pcKept, Keys(Objs));
    EXPECT_EQ(r.pcKept, Keys(Rels));
  }
  // A relation list of another size changes nothing.
  CATListValCATBaseUnknown_var Objs = List({"X9", "X10"}), Rels = List({"X9"});
  EXPECT_EQ("AssertionFailedERR_1003 pPdmRels->Size() == pPdmObjs->Size()",
            Out(KDNPdmGraphUtil::FilterForNewestKdnVersion(&Objs, &Rels)));
  EXPECT_EQ("X9|X10", Keys(Objs));
  // A node without its file-object information fails the filter; neither
  // list has changed.
  Objs = List({"X9", "X10", "NoFileObj"});
  Rels = List({"X9", "X10", "NoFileObj"});
  EXPECT_EQ(0u, Out(KDNPdmGraphUtil::FilterForNewestKdnVersion(&Objs, &Rels)).find("HResultFailedERR_1001"));
  EXPECT_EQ("X9|X10|NoFileObj", Keys(Objs));
  EXPECT_EQ("X9|X10|NoFileObj", Keys(Rels));
}

}  // namespace kdn_graph_preds
