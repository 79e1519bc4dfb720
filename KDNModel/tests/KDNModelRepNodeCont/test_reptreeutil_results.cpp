// The tree utilities' rep nodes for callers over real rep trees: query
// results, the linked files to open with a load, the sub-structure with its
// directly linked nodes, the checks of a new relation and the instance-name
// proposal.

#include "CATIDOMDocument.h"
#include "CATSettingRepository.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNModelTestSupport.h"
#include "KDNRepTreeTestSupport.h"
#include "KDNRepTreeUtil.h"
#include "KDNTraceUtil.h"

namespace reptreeutil_results_test {

using kdn_model_pdm_test::KdnInfoXml;
using kdn_rep_tree_test::PdmKeys;
using kdn_rep_tree_test::PrintTrees;
using kdn_rep_tree_test::Relations;
using kdn_rep_tree_test::TreeObj;
using kdn_rep_tree_test::TreeRel;

const KDNNodeRelationInfo kBomDown("Part BOM", "LEFT_TO_RIGHT");

std::string File(const std::string& iKey, const std::string& iClass, const std::string& iName) {
  return TreeObj(iKey, iClass, KdnInfoXml({{"CatiaFileName", iName}}));
}

class RepResultsTest : public RepTreeTest {
 protected:
  void SetUp() override {
    RepTreeTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_model_pdm_test::PdmSchemaXml(
        "<object name=\"CATProduct\" displayName=\"CATProduct\" icon=\"I_KdnDocument\"/>"
        "<object name=\"CATPart\" displayName=\"CATPart\" icon=\"I_KdnDocument\"/>"
        "<relation name=\"Model Link\" displayName=\"Model Link\" icon=\"I_KdnPartDoc\" createAllowed=\"true\" "
        "expandAllowed=\"true\"/>"))));
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"},
                                     {"BomPartStructRelType", "Part BOM"},
                                     {"CatiaDocStructRelType", "Part Document"},
                                     {"CadDocStructMainClass", "Part Document"},
                                     {"UseNonBom3DCadDocs", "false"},
                                     {"CATProductType", "CATProduct"},
                                     {"CATPartType", "CATPart"},
                                     {"CATDrawingType", "CATDrawing"}}));
  }
  void TearDown() override {
    for (KDNIRepNodeCont_var& spCont : m_Conts) EXPECT_EQ(S_OK, spCont->Cleanup());
    m_Conts.clear();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    RepTreeTest::TearDown();
  }
  // Takes over the cleanup of the container of the rep node.
  void Adopt(const CATBaseUnknown_var& spRepNode) {
    KDNIRepNodeCont_var spCont;
    ASSERT_EQ(S_OK, KDNIRepNode_var(spRepNode)->GetRepNodeContainer(&spCont));
    for (const KDNIRepNodeCont_var& spKnown : m_Conts)
      if (spKnown == spCont) return;
    m_Conts.push_back(spCont);
  }
  KDNIRepNodeCont_var Cont() {
    m_Conts.push_back(NewCont());
    return m_Conts.back();
  }
  static CATListValCATBaseUnknown_var List(const std::vector<CATBaseUnknown_var>& iNodes) {
    CATListValCATBaseUnknown_var Nodes;
    for (const CATBaseUnknown_var& spNode : iNodes) Nodes.Append(spNode);
    return Nodes;
  }
  std::vector<KDNIRepNodeCont_var> m_Conts;
};

TEST_F(RepResultsTest, AQueryAnswerBecomesRepTreesAndObjectReferenceTargetsStayOutUnlessAsked) {
  const std::string Answer =
      "<response><function>" + TreeObj("Q1") + TreeObj("Q2", "Component", KdnInfoXml({{"KdnIsObjRefAttrTarget", "true"}})) +
      TreeObj("Q3", "Component", KdnInfoXml({{"KdnIsObjRefAttrTarget", "false"}})) + "</function></response>";
  const CATIDOMDocument_var spDoc = kdn_test::ParseDocument(Answer.c_str());
  CATListValCATBaseUnknown_var RepNodes;
  RepNodes.Append(CATBaseUnknown_var());
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetResultRepNodes(spDoc, &RepNodes, FALSE));
  EXPECT_EQ("Q1|Q3", PdmKeys(RepNodes)) << "the list passed in is emptied first";
  Adopt(RepNodes[1]);
  KDNIRepNodeCont_var spCont;
  ASSERT_EQ(S_OK, KDNIRepNode_var(RepNodes[1])->GetRepNodeContainer(&spCont));
  KDNNodesToRetrieve eMode = ALL_NODES;
  ASSERT_EQ(S_OK, spCont->GetPdmNodesToConsider(&eMode));
  EXPECT_EQ(ONLY_CURRENT_NODES, eMode) << "the container is set back to the current nodes";

  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetResultRepNodes(spDoc, &RepNodes, TRUE));
  EXPECT_EQ("Q1|Q2|Q3", PdmKeys(RepNodes));
  Adopt(RepNodes[1]);

  // An answer without objects: success and nothing.
  const CATIDOMDocument_var spEmpty = kdn_test::ParseDocument("<response><function/></response>");
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetResultRepNodes(spEmpty, &RepNodes, FALSE));
  EXPECT_EQ(0, RepNodes.Size());
  const HRESULT hrNull = KDNRepTreeUtil::GetResultRepNodes(spDoc, NULL, FALSE);
  EXPECT_EQ("AssertionFailedERR_1003 pRepNodes != NULL", ErrorOf(hrNull));
}

TEST_F(RepResultsTest, LinkedFilesFromInsideTheLoadedStructureAreOpenedOnceAndOthersAreNot) {
  // F3 holds F1 (document structure); F1 links to F5 and to F1B (also part
  // of the structure), outside file F6 links to F7; F1 links to the part
  // P; F3 links twice to F8, which no window shows. CATIA documents have
  // their own structure beside the parts.
  // The user's options ("KDNOptions") live in a settings folder of the test.
  kdn_test::TempFolder Settings("kdn-reptree-links");
  kdn_test::EnvGuard Env;
  Env.Set("CATUserSettingPath", Settings.Path());
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseNonBom3DCadDocs", "true"}}));
  ASSERT_EQ(S_OK, Read(File("F3", "CATProduct", "f3.CATProduct") + File("F1", "CATPart", "f1.CATPart") +
                       File("F1B", "CATPart", "f1b.CATPart") + File("F5", "CATPart", "f5.CATPart") +
                       File("F6", "CATPart", "f6.CATPart") + File("F7", "CATPart", "f7.CATPart") +
                       File("F8", "CATPart", "f8.CATPart") + TreeObj("P", "Assembly") +
                       TreeRel("RS", "F3", "F1", "", "Part Document") +
                       TreeRel("RS2", "F3", "F1B", "", "Part Document") + TreeRel("L1", "F1", "F5", "", "Model Link") +
                       TreeRel("L2", "F6", "F7", "", "Model Link") + TreeRel("L3", "F1", "F1B", "", "Model Link") +
                       TreeRel("L4", "F1", "P", "", "Model Link") + TreeRel("L5", "F3", "F5", "", "Model Link") +
                       TreeRel("L6", "F3", "F8", "", "Model Link") +
                       TreeRel("L7", "F6", "F1", "", "Model Link")));
  const KDNIRepNodeCont_var spCont = Cont();
  const KDNIRepNode_var spF3 = Rep(spCont, Pdm("F3"));
  for (const char* Key : {"F1", "F5", "F7", "F1B", "P"}) (void)Rep(spCont, Pdm(Key));
  const CATListValCATBaseUnknown_var Links =
      List({Pdm("RS"), Pdm("L1"), Pdm("L2"), Pdm("L3"), Pdm("L4"), Pdm("L5"), Pdm("L6"), Pdm("L7")});

  CATListValCATBaseUnknown_var ToOpen;
  ToOpen.Append(spF3);
  const HRESULT hrLinks = KDNRepTreeUtil::GetRootRepNodesOfLinksToOpen(Links, List({spF3}), &ToOpen);
  ASSERT_EQ(S_OK, hrLinks) << ErrorOf(hrLinks);
  EXPECT_EQ("F5|F3", PdmKeys(ToOpen)) << "new rep nodes in front of the caller's";

  // Nothing to follow: the list stays as passed.
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetRootRepNodesOfLinksToOpen(CATListValCATBaseUnknown_var(), List({spF3}), &ToOpen));
  EXPECT_EQ("F5|F3", PdmKeys(ToOpen));
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetRootRepNodesOfLinksToOpen(Links, CATListValCATBaseUnknown_var(), &ToOpen));
  EXPECT_EQ("F5|F3", PdmKeys(ToOpen)) << "without nodes to load no link starts inside";
  const HRESULT hrNull = KDNRepTreeUtil::GetRootRepNodesOfLinksToOpen(Links, List({spF3}), NULL);
  EXPECT_EQ("AssertionFailedERR_1003 pRootRepNodesOfLinksToOpen != NULL", ErrorOf(hrNull));

  // With the user's option to follow links recursively every linked CATIA
  // file counts, wherever the link starts (F6 to F7), and so does F1B, which
  // no document-structure relation of the list reaches; F1, reached through
  // RS, does not, although F6 links to it.
  CATSettingRepository* pOptions = CATSettingRepository::GetRepository("KDNOptions");
  ASSERT_NE(nullptr, pOptions);
  int iRecurse = 1;
  pOptions->WriteSetting("LoadWithLinksRecurse", &iRecurse);
  CATListValCATBaseUnknown_var Recursive;
  const HRESULT hrRecursive = KDNRepTreeUtil::GetRootRepNodesOfLinksToOpen(Links, List({spF3}), &Recursive);
  iRecurse = 0;
  pOptions->WriteSetting("LoadWithLinksRecurse", &iRecurse);
  ASSERT_EQ(S_OK, hrRecursive) << ErrorOf(hrRecursive);
  // (In the table's order, reversed: the second link to F5, L5, took its
  // entry last.)
  EXPECT_EQ("F5|F1B|F7", PdmKeys(Recursive));

  // A link whose right object has left the graph, and which the graph no
  // longer holds either, fails the call and leaves the list as it was passed.
  const KDNIPdmNode_var spStaleLink = Pdm("L1");
  ASSERT_EQ(S_OK, m_spPdmCont->RemoveNodeFromPdmGraph("F5", FALSE, FALSE, FALSE, NULL));
  CATListValCATBaseUnknown_var Stale;
  Stale.Append(spF3);
  const HRESULT hrStale = KDNRepTreeUtil::GetRootRepNodesOfLinksToOpen(List({spStaleLink}), List({spF3}), &Stale);
  EXPECT_TRUE(FAILED(hrStale));
  kdn_test::ForgetError(hrStale);
  EXPECT_EQ("F3", PdmKeys(Stale));

  // Once the graph holds the link again, with its file, the stale node is
  // refreshed and the file is opened.
  ASSERT_EQ(S_OK, Read(File("F5", "CATPart", "f5.CATPart") + TreeRel("L1", "F1", "F5", "", "Model Link")));
  (void)Rep(spCont, Pdm("F5"));
  const HRESULT hrRefreshed = KDNRepTreeUtil::GetRootRepNodesOfLinksToOpen(List({spStaleLink}), List({spF3}), &Stale);
  ASSERT_EQ(S_OK, hrRefreshed) << ErrorOf(hrRefreshed);
  EXPECT_EQ("F5|F3", PdmKeys(Stale));
}

// A document structure that leads back to its start (F1 holds F3 again)
// is walked once: the link out of it is still found.
TEST_F(RepResultsTest, ADocumentStructureThatLeadsBackToItsStartIsWalkedOnce) {
  kdn_test::TempFolder Settings("kdn-reptree-links-cycle");
  kdn_test::EnvGuard Env;
  Env.Set("CATUserSettingPath", Settings.Path());
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseNonBom3DCadDocs", "true"}}));
  ASSERT_EQ(S_OK, Read(File("F3", "CATProduct", "f3.CATProduct") + File("F1", "CATPart", "f1.CATPart") +
                       File("F5", "CATPart", "f5.CATPart") + TreeRel("RS", "F3", "F1", "", "Part Document") +
                       TreeRel("RC", "F1", "F3", "", "Part Document") + TreeRel("L1", "F1", "F5", "", "Model Link") +
                       TreeRel("L2", "F5", "F1", "", "Model Link")));
  const KDNIRepNodeCont_var spCont = Cont();
  const KDNIRepNode_var spF3 = Rep(spCont, Pdm("F3"));
  for (const char* Key : {"F1", "F5"}) (void)Rep(spCont, Pdm(Key));
  CATListValCATBaseUnknown_var ToOpen;
  ToOpen.Append(spF3);
  const HRESULT hr = KDNRepTreeUtil::GetRootRepNodesOfLinksToOpen(List({Pdm("L1"), Pdm("L2")}), List({spF3}), &ToOpen);
  ASSERT_EQ(S_OK, hr) << ErrorOf(hr);
  EXPECT_EQ("F5|F3", PdmKeys(ToOpen)) << "F5 once; F1, inside the structure, not at all";
}

TEST_F(RepResultsTest, TheSubStructureWithItsLinkedNodesListsEachPdmNodeOnce) {
  ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly") + TreeObj("A", "Assembly") + TreeObj("B") + TreeObj("C") +
                       TreeRel("R1", "T", "A") + TreeRel("R2", "T", "B") + TreeRel("R3", "A", "C") +
                       TreeRel("R4", "T", "C")));
  const KDNIRepNodeCont_var spCont = Cont();
  const CATListValKDNNodeRelationInfo Down = Relations({kBomDown});
  ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("T"), &Down, FALSE, NULL, NULL, TRUE));
  CATListValCATBaseUnknown_var Found;
  Found.Append(CATBaseUnknown_var());
  KDNIRepNode_var spT;
  {
    CATListValCATBaseUnknown_var Roots;
    ASSERT_EQ(S_OK, spCont->GetRepRootNodes(&Roots, FALSE, TRUE));
    ASSERT_EQ(1, Roots.Size());
    spT = Roots[1];
  }
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetSubStructureAndDirectlyLinkedRepNodes(spT, &Found));
  ASSERT_EQ(4, Found.Size()) << "appended to what the list held";
  Found.RemovePosition(1);
  const std::string Keys = PdmKeys(Found);
  EXPECT_EQ(3u, Keys.size() - 2) << Keys;
  for (const char* Key : {"A", "B", "C"}) EXPECT_NE(std::string::npos, Keys.find(Key)) << Keys;

  // A leaf gives nothing.
  CATListValCATBaseUnknown_var Leaf;
  KDNIRepNode_var spB;
  {
    CATListValCATBaseUnknown_var RepNodes;
    ASSERT_EQ(S_OK, Pdm("B")->GetRepNodes(&RepNodes, spCont));
    spB = RepNodes[1];
  }
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetSubStructureAndDirectlyLinkedRepNodes(spB, &Leaf));
  EXPECT_EQ(0, Leaf.Size());

  // The assembly that uses a part, shown above it from right to left, is no
  // node linked to the part's structure.
  ASSERT_EQ(S_OK, Read(TreeObj("T2", "Assembly") + TreeObj("A2") + TreeObj("U2", "Assembly") +
                       TreeRel("S1", "T2", "A2") + TreeRel("S2", "U2", "T2")));
  const KDNIRepNodeCont_var spBoth = Cont();
  const CATListValKDNNodeRelationInfo Both = Relations({kBomDown, KDNNodeRelationInfo("Part BOM", "RIGHT_TO_LEFT")});
  ASSERT_EQ(S_OK, spBoth->UpdateRepTrees(Pdm("T2"), &Both, FALSE, NULL, NULL, TRUE));
  CATListValCATBaseUnknown_var Roots, Linked;
  ASSERT_EQ(S_OK, spBoth->GetRepRootNodes(&Roots, FALSE, TRUE));
  ASSERT_EQ(1, Roots.Size()) << PrintTrees(spBoth);
  CATListValCATBaseUnknown_var Shown;
  ASSERT_EQ(S_OK, KDNIRepNode_var(Roots[1])->GetDirectChildren(&Shown, FALSE));
  ASSERT_EQ(2, Shown.Size()) << PrintTrees(spBoth);
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetSubStructureAndDirectlyLinkedRepNodes(KDNIRepNode_var(Roots[1]), &Linked));
  EXPECT_EQ("A2", PdmKeys(Linked)) << PrintTrees(spBoth);
}

TEST_F(RepResultsTest, APartToPartRelationRefusesTheNodeItselfAndItsOwnAncestors) {
  // C is of another class than T, so that their labels differ.
  ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly") + TreeObj("A", "Assembly") + TreeObj("C", "Component") +
                       TreeRel("R1", "T", "A") + TreeRel("R3", "A", "C")));
  const KDNIRepNodeCont_var spCont = Cont();
  const KDNIRepNode_var spT = Rep(spCont, Pdm("T")), spC = Rep(spCont, Pdm("C")), spT2 = Rep(spCont, Pdm("T"));
  struct Row {
    const char* name;
    const char* relClass;
    KDNIRepNode_var target, source;
    bool allowed;
    const char* message;
  } Rows[] = {
      {"another class, even to itself", "Part Document", spT, spT, true, ""},
      {"itself through two rep nodes", "Part BOM", spT, spT2, false, "CanNotRelateNodeToItself_1101"},
      {"the target is below the source", "Part BOM", spC, spT, false, "SubPartRelationNotPossible_1102"},
      {"the source is below the target", "Part BOM", spT, spC, true, ""},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    unsigned char bAllowed = 2;
    CATError* pMessage = nullptr;
    ASSERT_EQ(S_OK, KDNRepTreeUtil::ValidateForCreateRelation(r.relClass, r.target, r.source, &bAllowed, &pMessage));
    EXPECT_EQ(r.allowed ? 1 : 0, bAllowed);
    if (r.allowed) {
      EXPECT_EQ(nullptr, pMessage);
    } else {
      ASSERT_NE(nullptr, pMessage);
      EXPECT_NE(std::string::npos, std::string(pMessage->GetMsgId()).find(r.message));
      if (std::string(r.message) == "SubPartRelationNotPossible_1102") {
        // The labels name the source first, then the target.
        ASSERT_EQ(2, pMessage->GetNLSParameterCount());
        EXPECT_NE(pMessage->GetNLSParameter(1).ConvertToStdString(), pMessage->GetNLSParameter(2).ConvertToStdString());
        EXPECT_EQ(KDNTraceUtil::GetNodeString(Pdm("T")).ConvertToStdString(),
                  pMessage->GetNLSParameter(1).ConvertToStdString());
        EXPECT_EQ(KDNTraceUtil::GetNodeString(Pdm("C")).ConvertToStdString(),
                  pMessage->GetNLSParameter(2).ConvertToStdString());
      }
      pMessage->Release();
    }
  }
  unsigned char bAllowed = 2;
  CATError* pMessage = nullptr;
  const HRESULT hrEmpty = KDNRepTreeUtil::ValidateForCreateRelation("", spT, spC, &bAllowed, &pMessage);
  EXPECT_EQ("AssertionFailedERR_1003", ErrorOf(hrEmpty).substr(0, 23));

  // A check that fails after the class was found to be a part-to-part class
  // never reads as permission: a tree node without its PDM node.
  const KDNIRepNode_var spLoose(kdn_model_test::MakeKeyedNode("KDNRepNode", "LOOSE-Rep-1"));
  bAllowed = 2;
  pMessage = nullptr;
  const HRESULT hrLoose = KDNRepTreeUtil::ValidateForCreateRelation("Part BOM", spT, spLoose, &bAllowed, &pMessage);
  EXPECT_EQ("HResultFailedERR_1001 spIRepNodeOnSourceNode->GetPdmNode", ErrorOf(hrLoose));
  EXPECT_EQ(0, bAllowed);
  EXPECT_EQ(nullptr, pMessage);
}

TEST_F(RepResultsTest, TheSuggestedInstanceNameTakesTheFirstFreeNumber) {
  ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly") + TreeObj("A", "Assembly", KdnInfoXml({{"CatiaPartNumber", "P-100"}})) +
                       TreeObj("N", "Assembly") + TreeObj("D", "Document") +
                       TreeRel("R1", "T", "A", KdnInfoXml({{"CatiaInstanceName", "P-100.1"}})) +
                       TreeRel("R3", "T", "A", KdnInfoXml({{"CatiaInstanceName", "P-100.3"}}))));
  const KDNIRepNodeCont_var spCont = Cont();
  const KDNIRepNode_var spT = Rep(spCont, Pdm("T")), spA = Rep(spCont, Pdm("A"));
  const KDNIRepNode_var spN = Rep(spCont, Pdm("N")), spD = Rep(spCont, Pdm("D"));
  // The parent part is marked as touched by the current action (so that the
  // next tree update shows it afresh); other nodes are not.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
  CATBoolean bParentTouched = TRUE, bOtherTouched = TRUE;
  ASSERT_EQ(S_OK, spT->PdmNodeIsIsAffectedByCurrentAction(&bParentTouched));
  ASSERT_FALSE(bParentTouched);
  CATUnicodeString usName = "unchanged";
  ASSERT_EQ(S_OK, KDNRepTreeUtil::SuggestInstanceName(spT, spA, &usName));
  EXPECT_EQ("P-100.2", std::string(usName.ConvertToChar()));
  ASSERT_EQ(S_OK, spT->PdmNodeIsIsAffectedByCurrentAction(&bParentTouched));
  ASSERT_EQ(S_OK, spN->PdmNodeIsIsAffectedByCurrentAction(&bOtherTouched));
  EXPECT_TRUE(bParentTouched);
  EXPECT_FALSE(bOtherTouched);
  usName = "unchanged";
  ASSERT_EQ(S_OK, KDNRepTreeUtil::SuggestInstanceName(spA, spT, &usName));
  EXPECT_EQ("unchanged", std::string(usName.ConvertToChar())) << "a child part without part number";
  ASSERT_EQ(S_OK, KDNRepTreeUtil::SuggestInstanceName(spD, spA, &usName));
  EXPECT_EQ("unchanged", std::string(usName.ConvertToChar())) << "a parent that is no part";
  ASSERT_EQ(S_OK, KDNRepTreeUtil::SuggestInstanceName(spT, spD, &usName));
  EXPECT_EQ("unchanged", std::string(usName.ConvertToChar())) << "a child that is no part";
}

// The local names of a relation that stands for several instances are used
// names as well; the names are read once, whatever their number. An
// instance the server left unnamed takes its generated name (the
// relation's name, "#" and its index), not a number.
TEST_F(RepResultsTest, TheSuggestedInstanceNameSkipsTheLocalNamesOfSeveralInstances) {
  const struct {
    const char* pcCase;
    const char* pcName;
    const char* pcLocalNames;
    const char* pcSuggested;
  } Rows[] = {
      {"all named", "P-100.2", "{P-100.2}{P-100.3}", "P-100.301"},
      {"an unnamed instance", "P-100.2", "{P-100.2}{}", "P-100.3"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.pcCase);
    // A parent of its own per row.
    const std::string T = std::string("T-") + Row.pcCase;
    std::string Text = TreeObj(T, "Assembly") + TreeObj("A", "Assembly", KdnInfoXml({{"CatiaPartNumber", "P-100"}})) +
                       TreeRel(T + "-R1", T, "A", KdnInfoXml({{"CatiaInstanceName", "P-100.1"}})) +
                       TreeRel(T + "-RM", T, "A",
                               KdnInfoXml({{"CatiaInstanceName", Row.pcName},
                                           {"CatiaInstanceNames", Row.pcLocalNames},
                                           {"CatiaMatrixIndices", "{1}{2}"}}));
    for (int i = 4; i <= 300; i++)
      Text += TreeRel(T + "-R" + std::to_string(i), T, "A",
                      KdnInfoXml({{"CatiaInstanceName", "P-100." + std::to_string(i)}}));
    ASSERT_EQ(S_OK, Read(Text));
    const KDNIRepNodeCont_var spCont = Cont();
    CATUnicodeString usName;
    const HRESULT hr = KDNRepTreeUtil::SuggestInstanceName(Rep(spCont, Pdm(T)), Rep(spCont, Pdm("A")), &usName);
    EXPECT_EQ(S_OK, hr) << ErrorOf(hr);
    EXPECT_EQ(Row.pcSuggested, std::string(usName.ConvertToChar()));
  }
}

}  // namespace reptreeutil_results_test
