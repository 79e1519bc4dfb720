// Creating a relation between objects shown in PDM windows: which pairs the
// schema allows, and the left object's window after the relation was made
// (the server answered by a fake communication component).

#include "CATIDOMDocument.h"
#include "KDNCommUtil.h"
#include "KDNDialogAttributeList.h"
#include "KDNIPdmObjNode.h"
#include "KDNRepTreeFakeComm.h"
#include "KDNRepTreeTestSupport.h"
#include "KDNRepTreeUtil.h"
#include "KDNTestSupport.h"

// The communication component of this program (KDNRepTreeFakeComm.h).
CATImplementClass(RepTreeRelationsFakeComm, Implementation, CATBaseUnknown, KDNComm);
CATImplementBOA(KDNICommunicationServices, RepTreeRelationsFakeComm);

namespace reptreeutil_relations_test {

using kdn_model_pdm_test::KdnInfoXml;
using kdn_rep_tree_test::PrintTrees;
using kdn_rep_tree_test::Relations;
using kdn_rep_tree_test::TreeObj;
using kdn_rep_tree_test::TreeRel;

const KDNNodeRelationInfo kDown("Part BOM", "LEFT_TO_RIGHT");

std::string Instance(const std::string& iName) { return KdnInfoXml({{"CatiaInstanceName", iName}}); }

// Window 1 shows T (with A and B, A with C) and W (with A again); window 2
// shows K2 (with K3, and the document D2 where it is expanded along "Part
// Document") and the document D.
const std::string kGraph = TreeObj("T", "Assembly") + TreeObj("A", "Assembly") + TreeObj("B", "Component") +
                           TreeObj("C", "Component") + TreeObj("W", "Assembly") + TreeObj("K2", "Assembly") +
                           TreeObj("K3", "Component") + TreeObj("D", "Document") + TreeObj("D2", "Document") +
                           TreeRel("R1", "T", "A", Instance("a1")) + TreeRel("R2", "T", "B", Instance("b1")) +
                           TreeRel("R3", "A", "C", Instance("c1")) + TreeRel("R4", "W", "A", Instance("a2")) +
                           TreeRel("R6", "K2", "K3", Instance("k3")) + TreeRel("RD", "K2", "D2", "", "Part Document");
const std::vector<std::string> kKeys = {"T",  "A",  "B",  "C",  "W",  "K2", "K3", "D",
                                        "D2", "R1", "R2", "R3", "R4", "R6", "RD"};

class RepTreeRelationsTest : public RepTreeTest {
 protected:
  void SetUp() override {
    RepTreeTest::SetUp();
    RepTreeRelationsFakeComm::Reset();
    // "Part BOM" from assemblies to assemblies and components, "Part
    // Document" from assemblies to documents.
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(
        kdn_model_pdm_test::PdmSchemaXml()
            .Replace("expandAllowed=\"true\"/>", "expandAllowed=\"true\"><leftObject name=\"Assembly\"/>"
                                                 "<rightObject name=\"Assembly\"/><rightObject name=\"Component\"/>"
                                                 "</relation>")
            .Replace("expandAllowed=\"true\"/>", "expandAllowed=\"true\"><leftObject name=\"Assembly\"/>"
                                                 "<rightObject name=\"Document\"/></relation>"))));
  }
  void TearDown() override {
    KDNCommUtil::ReleaseCommComponent();
    RepTreeTest::TearDown();
  }
  // A window with the roots, each expanded along the BOM as far as the
  // graph goes.
  KDNIRepNodeCont_var Window(const std::vector<std::string>& iRoots) {
    const KDNIRepNodeCont_var spCont = NewCont();
    const CATListValKDNNodeRelationInfo Down = Relations({kDown});
    for (const std::string& Root : iRoots) {
      Stamp(kKeys);
      EXPECT_EQ(S_OK, spCont->UpdateRepTrees(Pdm(Root), &Down, TRUE, NULL, NULL, TRUE)) << Root;
      Stamp(kKeys);
      EXPECT_EQ(S_OK, spCont->UpdateRepTree(RepOf(spCont, Root), &Down, FALSE, NULL, NULL, TRUE, TRUE, FALSE, 0, NULL));
    }
    return spCont;
  }
  // The first rep node of the PDM node in the window.
  KDNIRepNode_var FirstRepOf(const KDNIRepNodeCont_var& spCont, const std::string& iKey) {
    CATListValCATBaseUnknown_var RepNodes;
    EXPECT_EQ(S_OK, Pdm(iKey)->GetRepNodes(&RepNodes, spCont));
    return RepNodes.Size() ? KDNIRepNode_var(RepNodes[1]) : NULL_var;
  }
};

TEST_F(RepTreeRelationsTest, OnlyObjectsWithAnApplicableRelationClassCanBeRelated) {
  ASSERT_EQ(S_OK, Read(kGraph));
  const KDNIRepNodeCont_var spWindow1 = Window({"T"});
  const KDNIRepNodeCont_var spWindow2 = Window({"K2", "D"});
  const KDNIRepNode_var spA = RepOf(spWindow1, "A"), spB = RepOf(spWindow1, "B"), spC = RepOf(spWindow1, "C");
  const KDNIRepNode_var spD = RepOf(spWindow2, "D"), spR1 = RepOf(spWindow1, "R1");
  struct Row {
    const char* pName;
    KDNIRepNode_var spLeft, spRight;
    const char* pOutcome;
  } Rows[] = {
      {"assembly to component", spA, spC, ""},
      {"assembly to a document of another window", spA, spD, ""},
      {"document to assembly", spD, spA, "KDNMessageUtil.NoApplicableRelations_1012 Document|Assembly"},
      {"component to component", spB, spC, "KDNMessageUtil.NoApplicableRelations_1012 Component|Component"},
      {"relation on the left", spR1, spC, "KDNMessageUtil.RelCreateObjectsNotValid_1011"},
      {"relation on the right", spA, spR1, "KDNMessageUtil.RelCreateObjectsNotValid_1011"},
  };
  for (const Row& R : Rows) {
    const HRESULT hr = KDNRepTreeUtil::CheckForCreateRelation(R.spLeft, R.spRight);
    EXPECT_EQ(R.pOutcome, kdn_test::ErrorTextOf(hr)) << R.pName;
    EXPECT_EQ(*R.pOutcome == 0, SUCCEEDED(hr)) << R.pName;
  }
  EXPECT_TRUE(RepTreeRelationsFakeComm::s_Requests.empty()) << "checking asks no server";
}

// The new object below the relation shows what the right node shows, also
// along relations other than the new one.
TEST_F(RepTreeRelationsTest, TheNewRelationAppearsBelowEveryOccurrenceOfTheLeftObjectExpandedLikeTheRightNode) {
  ASSERT_EQ(S_OK, Read(kGraph));
  const KDNIRepNodeCont_var spWindow1 = Window({"T", "W"});
  const KDNIRepNodeCont_var spWindow2 = Window({"K2"});
  // K2 is also expanded along "Part Document" in its window.
  const CATListValKDNNodeRelationInfo Doc = Relations({KDNNodeRelationInfo("Part Document", "LEFT_TO_RIGHT")});
  Stamp(kKeys);
  ASSERT_EQ(S_OK, spWindow2->UpdateRepTree(RepOf(spWindow2, "K2"), &Doc, FALSE, NULL, NULL, TRUE, TRUE, FALSE, 0, NULL));
  const std::string Window1Before = PrintTrees(spWindow1), Window2Before = PrintTrees(spWindow2);
  ASSERT_EQ("K2\n  R6 [Part BOM >]\n    K3\n  RD [Part Document >]\n    D2\n", Window2Before);

  // The server refuses: nothing changes.
  RepTreeRelationsFakeComm::s_hr = E_ACCESSDENIED;
  KDNDialogAttributeList Attributes;
  const CATListValCATBaseUnknown_var NoInstances;
  HRESULT hr = KDNRepTreeUtil::CreateRelationAndUpdateRep("Part BOM", FirstRepOf(spWindow1, "A"),
                                                          RepOf(spWindow2, "K2"), nullptr, NoInstances, Attributes);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(Window1Before, PrintTrees(spWindow1));
  EXPECT_EQ(Window2Before, PrintTrees(spWindow2));

  // The server answers the relation A -RN-> K2.
  RepTreeRelationsFakeComm::s_hr = S_OK;
  RepTreeRelationsFakeComm::s_Response =
      TreeObj("A", "Assembly") + TreeObj("K2", "Assembly") + TreeRel("RN", "A", "K2", Instance("n1"));
  hr = KDNRepTreeUtil::CreateRelationAndUpdateRep("Part BOM", FirstRepOf(spWindow1, "A"), RepOf(spWindow2, "K2"),
                                                  nullptr, NoInstances, Attributes);
  ASSERT_EQ(S_OK, hr) << ErrorOf(hr);
  ASSERT_EQ(2u, RepTreeRelationsFakeComm::s_Requests.size());
  EXPECT_EQ("Part BOM A->K2 children:0", RepTreeRelationsFakeComm::s_Requests[1]);
  EXPECT_EQ(
      "T\n"
      "  R1 [Part BOM >]\n"
      "    A\n"
      "      R3 [Part BOM >]\n"
      "        C\n"
      "      RN [Part BOM >]\n"
      "        K2\n"
      "          R6 [Part BOM >]\n"
      "            K3\n"
      "          RD [Part Document >]\n"
      "            D2\n"
      "  R2 [Part BOM >]\n"
      "    B\n"
      "W\n"
      "  R4 [Part BOM >]\n"
      "    A\n"
      "      R3 [Part BOM >]\n"
      "        C\n"
      "      RN [Part BOM >]\n"
      "        K2\n"
      "          R6 [Part BOM >]\n"
      "            K3\n"
      "          RD [Part Document >]\n"
      "            D2\n",
      PrintTrees(spWindow1));
  EXPECT_EQ(Window2Before, PrintTrees(spWindow2)) << "the right node's window is not updated";
}

}  // namespace reptreeutil_relations_test
