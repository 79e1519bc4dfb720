// Searches over lists of rep nodes: the newest version (numbers compare as
// numbers), the nodes of the same kind, the nodes of the same configuration
// and the duplicate-free insertion.

#include "KDNRepTreeKindsTestSupport.h"
#include "KDNRepTreeUtil.h"

namespace reptreeutil_search_test {

using kdn_rep_tree_test::PdmKeys;

class RepTreeSearchTest : public RepTreeKindsTest {
 protected:
  // The winner's PDM key, or the error.
  std::string Newest(const CATListValCATBaseUnknown_var& Nodes, KDNIRepNode_var spStart = NULL_var) {
    KDNIRepNode_var spWinner = spStart;
    const HRESULT hr = KDNRepTreeUtil::GetRepNodeWithHightestVersion(Nodes, &spWinner);
    if (FAILED(hr)) return ErrorOf(hr) + (!spWinner ? "" : " (handle kept)");
    CATListValCATBaseUnknown_var One;
    One.Append(spWinner);
    return PdmKeys(One);
  }
  // A root rep node of a new object of the version ("-": none).
  KDNIRepNode_var Versioned(const std::string& iKey, const std::string& iVersion) {
    kdn_model_pdm_test::Entries Entries;
    if (iVersion != "-") Entries.push_back({"KdnVersion", iVersion});
    EXPECT_EQ(S_OK, Read(kdn_rep_tree_test::TreeObj(iKey, "Document", kdn_model_pdm_test::KdnInfoXml(Entries))));
    Stamp({iKey});
    EXPECT_EQ(S_OK, m_spCont->UpdateRepTrees(Pdm(iKey), NULL, TRUE, NULL, NULL, TRUE));
    return R(iKey);
  }
};

TEST_F(RepTreeSearchTest, TheHighestVersionWinsAndNumbersCompareAsNumbers) {
  const KDNIRepNode_var spA = Versioned("VA", "A"), spC = Versioned("VC", "C"), spB = Versioned("VB", "B");
  const KDNIRepNode_var spC2 = Versioned("VC2", "C"), spNone = Versioned("VX", "-"), spEmpty = Versioned("VE", "");
  const KDNIRepNode_var spEmpty2 = Versioned("VE2", "");
  struct Row {
    std::vector<KDNIRepNode_var> Nodes;
    const char* pcExpected;
  } Rows[] = {
      {{spA, spC, spB}, "VC"},
      {{spC, spC2}, "VC"},
      {{spC2, spC}, "VC2"},
      {{R("P9"), R("P10")}, "P10"},  // 10 is newer than 9
      {{R("P10"), R("P9")}, "P10"},
      {{spNone, spB}, "VB"},  // an unreadable version is skipped
      {{spEmpty, spA}, "VA"},
      {{spEmpty, spEmpty2}, "VE2"},  // an empty highest version is replaced by the next readable one
      {{spNone}, "NoInterfaceERR_1002 *pspIRepNodeWithHighestVersion"},
  };
  for (const Row& Row : Rows) {
    CATListValCATBaseUnknown_var Nodes;
    for (const KDNIRepNode_var& spNode : Row.Nodes) Nodes.Append(spNode);
    EXPECT_EQ(Row.pcExpected, Newest(Nodes)) << Row.pcExpected;
  }
  // A handle passed in is never reported as a winner.
  CATListValCATBaseUnknown_var OnlyUnreadable;
  OnlyUnreadable.Append(spNone);
  EXPECT_EQ("NoInterfaceERR_1002 *pspIRepNodeWithHighestVersion", Newest(OnlyUnreadable, spA));
  EXPECT_EQ("AssertionFailedERR_1003 RepNodesWithSameClass.Size() > 0", Newest(CATListValCATBaseUnknown_var()));
}

TEST_F(RepTreeSearchTest, SameClassMeansPartsOrTheSameDocumentTypeOrNeither) {
  const CATListValCATBaseUnknown_var Candidates = Reps({"F1", "P10", "D1", "F3", "F2", "P9"});
  struct Row {
    const char* pcInput;
    const char* pcExpected;
  } Rows[] = {
      {"P9", "P10|P9"},
      {"F1", "F1|F2"},
      {"F3", "F3"},
      {"D1", "D1"},
  };
  for (const Row& Row : Rows) {
    CATListValCATBaseUnknown_var Found;
    Found.Append(R("D1"));
    ASSERT_EQ(S_OK, KDNRepTreeUtil::GetRepNodesWithSameClass(R(Row.pcInput), Candidates, &Found)) << Row.pcInput;
    EXPECT_EQ(Row.pcExpected, PdmKeys(Found)) << Row.pcInput;
  }
  CATListValCATBaseUnknown_var Found;
  Found.Append(R("D1"));
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetRepNodesWithSameClass(R("P9"), CATListValCATBaseUnknown_var(), &Found));
  EXPECT_EQ(0, Found.Size());
  EXPECT_EQ("AssertionFailedERR_1003 pRepNodeList != NULL",
            ErrorOf(KDNRepTreeUtil::GetRepNodesWithSameClass(R("P9"), Candidates, NULL)));
}

TEST_F(RepTreeSearchTest, SameConfigurationSkipsRelationsAndNeedsEveryObjectsId) {
  CATListValCATBaseUnknown_var Found;
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetRepNodesWithSameKdnId(R("P9"), Reps({"RB", "F1", "P10", "D1", "P9"}), &Found));
  EXPECT_EQ("P10|D1|P9", PdmKeys(Found)) << "the relation is skipped before its id is read";
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetRepNodesWithSameKdnId(R("F1"), Reps({"F3", "F1"}), &Found));
  EXPECT_EQ("F3|F1", PdmKeys(Found));
  // F2 has no configuration id: the call fails, the matches before it stay.
  const HRESULT hr = KDNRepTreeUtil::GetRepNodesWithSameKdnId(R("F1"), Reps({"F3", "F2", "F1"}), &Found);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ("F3", PdmKeys(Found));
  EXPECT_TRUE(FAILED(KDNRepTreeUtil::GetRepNodesWithSameKdnId(R("F2"), Reps({"F3"}), &Found)));
}

TEST_F(RepTreeSearchTest, SetAddComparesRepNodesOrTheirPdmNodes) {
  // A second rep node of P10, as a root.
  const KDNIRepNode_var spP10 = R("P10"), spP9 = R("P9");
  const KDNIRepNode_var spSecondP10 = Rep(m_spCont, Pdm("P10"));
  CATListValCATBaseUnknown_var List;
  List.Append(spP10);
  ASSERT_EQ(S_OK, KDNRepTreeUtil::SetAdd(spSecondP10, &List, TRUE));
  EXPECT_EQ(1, List.Size()) << "same PDM node";
  ASSERT_EQ(S_OK, KDNRepTreeUtil::SetAdd(spP10, &List, FALSE));
  EXPECT_EQ(1, List.Size()) << "same rep node";
  ASSERT_EQ(S_OK, KDNRepTreeUtil::SetAdd(spSecondP10, &List, FALSE));
  EXPECT_EQ(2, List.Size()) << "another rep node of the same PDM node";
  EXPECT_EQ("AssertionFailedERR_1003 pRepNodeList != NULL", ErrorOf(KDNRepTreeUtil::SetAdd(spP9, NULL, FALSE)));
}

}  // namespace reptreeutil_search_test
