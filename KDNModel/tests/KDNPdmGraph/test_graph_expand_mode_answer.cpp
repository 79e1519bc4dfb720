// The expand-mode check of an expansion reads the answer's elements instead
// of making nodes of them: for every answer here it must decide and record
// exactly what the check on relation nodes read from the same answer does
// (the outcome, the error, the mode each relation carries into the graph),
// and a refusal or failure must leave the graph as it was.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "KDNExpandUtil.h"
#include "KDNGraphExpandTestFixture.h"
#include "KDNINodeRelations.h"
#include "KDNXmlUtil.h"

namespace kdn_graph_expand_mode_answer_test {

namespace E = kdn_graph_expand_test;
using kdn_test::ErrorKey;

// "ok" or the error key.
std::string Result(HRESULT hr) { return SUCCEEDED(hr) ? "ok" : ErrorKey(hr); }

class GraphExpandModeAnswerTest : public E::GraphExpandTest {
 protected:
  void SetUp() override {
    E::GraphExpandTest::SetUp();
  }

  // The session's graph: P1 alone, or P1 -R1-> C1 expanded "Current" with
  // C1's document open.
  void Graph(bool bExpandedBefore) {
    ASSERT_EQ(S_OK, m_spCont->Cleanup());
    CloseDocuments();
    if (!bExpandedBefore) {
      Seed(E::Obj("P1", "CATProduct", {{"CatiaPartNumber", "PN-1"}}));
      return;
    }
    Seed(E::Obj("P1", "CATProduct", {{"CatiaPartNumber", "PN-1"}}) +
         E::Obj("C1", "CATPart", {{"CatiaFileName", "c1.CATPart"}}) +
         E::Rel("R1", "P1", "C1", "CAD Structure", {{"KdnExpandMode", "Current"}}));
    OpenDocument("c1.CATPart");
  }

  // The check on relation nodes read from the answer (the start node P1
  // known): the result and the mode on each of the relation keys ("-" for
  // none or no such relation).
  std::string NodeForm(const std::string& iBody, const std::vector<std::string>& iKeys) {
    CATIDOMDocument_var spAnswer = kdn_test::ParseDocument(E::Response("expand", iBody).c_str());
    CATListValCATBaseUnknown_var Known = kdn_test::ObjectList({CATBaseUnknown_var(Registered("P1"))});
    CATListValCATBaseUnknown_var Objects, Relations;
    HRESULT hr = KDNXmlUtil::GetNodesFromPdmResponse(Known, spAnswer, &Objects, &Relations);
    if (SUCCEEDED(hr)) hr = KDNExpandUtil::CheckAllRelationsExpandMode("", Relations);
    std::string Text = Result(hr);
    for (const std::string& Key : iKeys) {
      std::string Mode = "-";
      for (int i = 1; i <= Relations.Size(); i++) {
        const KDNIPdmNode_var spIPdmNode(Relations[i]);
        if (kdn_model_test::KeyOf(Relations[i]) != Key) continue;
        CATUnicodeString usMode;
        CATBoolean bExists = FALSE;
        if (SUCCEEDED(spIPdmNode->GetKdnInfoAttr("KdnExpandMode", &usMode, FALSE, &bExists, TRUE)) && bExists)
          Mode = usMode.ConvertToStdString();
      }
      Text += " " + Key + "=" + Mode;
    }
    for (int i = 1; i <= Relations.Size(); i++) KDNINodeRelations_var(Relations[i])->RemoveAllRels(nullptr);
    return Text;
  }

  // The expansion of P1 with the answer: the result and the mode each
  // relation key carries in the graph ("-" for none or no such relation).
  std::string Expansion(const std::string& iBody, const std::vector<std::string>& iKeys) {
    Answer("Expand", "expand", iBody);
    const std::string Before = Snapshot();
    CATListValCATBaseUnknown_var Relations, Objects;
    const KDNExpDlgRelExpandInfo Record(Relation("CAD Structure"), TRUE, FALSE, FALSE, FALSE, FALSE, 0, FALSE);
    const HRESULT hr = KDNExpandUtil::ExpandRelationOnNode(ObjNode("P1"), Record, &Relations, &Objects, FALSE);
    std::string Text = Result(hr);
    if (FAILED(hr)) EXPECT_EQ(Before, Snapshot()) << "a refused or failed check leaves the graph as it was";
    for (const std::string& Key : iKeys) {
      std::string Mode = FAILED(hr) ? "-" : Entry(Key, "KdnExpandMode");
      if (Mode == "<missing>" || Mode == "<no node>") Mode = "-";
      // A refused answer records nothing in the graph; the session's own
      // relation keeps its mode, which is no part of the answer's.
      Text += " " + Key + "=" + Mode;
    }
    return Text;
  }
};

// Answers whose relations are checked, passed over or refused, or that the
// check cannot read: both forms agree on each.
TEST_F(GraphExpandModeAnswerTest, TheAnswerIsCheckedAsItsRelationNodesWouldBe) {
  using kdn_model_pdm_test::AttrXml;
  const std::string C1 = E::Obj("C1", "CATPart");
  const std::string C2 = E::Obj("C2", "CATPart");
  struct Row {
    const char* pcName;
    bool bExpandedBefore;
    std::string Body;
    std::vector<std::string> Keys;
    const char* pcExpected;
  } Rows[] = {
      {"two relations new to the session", false, C1 + C2 + E::Rel("R1", "P1", "C1") + E::Rel("R2", "P1", "C2"),
       {"R1", "R2"}, "ok R1=AsSaved R2=AsSaved"},
      {"a relation sent without KdnInfo gets one", false, C1 + E::Rel("R1", "P1", "C1", "CAD Structure", {}, false),
       {"R1"}, "ok R1=AsSaved"},
      {"a relation keeps its other entries and its old mode is replaced", false,
       C1 + E::Rel("R1", "P1", "C1", "CAD Structure", {{"KdnExpandMode", "Released"}, {"seq", "1"}}), {"R1"},
       "ok R1=AsSaved"},
      {"a relation of another class is not compared but gets the mode", false,
       E::Obj("D1", "Document") + E::Rel("R7", "P1", "D1", "Part Document"), {"R7"}, "ok R7=AsSaved"},
      {"a relation to an object the answer does not hold is passed over", false,
       C1 + E::Rel("R1", "P1", "C1") + E::Rel("R9", "P1", "X9"), {"R1", "R9"}, "ok R1=AsSaved R9=-"},
      {"a relation from an object the answer does not hold fails the answer", false,
       C1 + E::Rel("R1", "P1", "C1") + E::Rel("R9", "X9", "C1"), {"R1", "R9"}, "HResultFailedERR_1001 R1=- R9=-"},
      {"an object without key is passed over, and so is its relation", false,
       "<o>" + AttrXml("itemtype", "CATPart") + "</o>" + C1 + E::Rel("R1", "P1", "C1"), {"R1"}, "ok R1=AsSaved"},
      {"an object of a relevant base class the schema knows", false,
       E::Obj("W1", "Widget", {{"KdnRelevantBaseClass", "CATPart"}}) + E::Rel("R1", "P1", "W1"), {"R1"},
       "ok R1=AsSaved"},
      {"an object of a class the schema does not know", false,
       E::Obj("W1", "Widget") + C1 + E::Rel("R1", "P1", "C1"), {"R1"},
       "KDNMessageUtil.XmlElementMissing_1006 R1=-"},
      {"a relation of a class the schema does not know", false, C1 + E::Rel("R1", "P1", "C1", "Mystery"), {"R1"},
       "KDNMessageUtil.XmlElementMissing_1006 R1=-"},
      {"a relation without class", false, C1 + E::Rel("R1", "P1", "C1", ""), {"R1"},
       "KDNMessageUtil.AttributeNotDefined_1007 R1=-"},
      {"an object without class", false, E::Obj("C1", "") + E::Rel("R1", "P1", "C1"), {"R1"},
       "HResultFailedERR_1001 R1=-"},
      {"a relation with an empty end", false, C1 + E::Rel("R1", "", "C1"), {"R1"}, "AssertionFailedERR_1003 R1=-"},
      {"the same child in another mode", true, C1 + E::Rel("R1", "P1", "C1"), {"R1"}, "ok R1=AsSaved"},
      {"another child whose document is open", true, C2 + E::Rel("R1", "P1", "C2"), {"R1"},
       "KDNMessageUtil.ExpandedNodeExistsInSession_1174 R1=-"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    Graph(r.bExpandedBefore);
    const std::string ByNodes = NodeForm(r.Body, r.Keys);
    // The refused relation of the node form carries no entry either.
    EXPECT_EQ(r.pcExpected, ByNodes);
    Graph(r.bExpandedBefore);
    EXPECT_EQ(r.pcExpected, Expansion(r.Body, r.Keys));
    CheckInvariants(r.pcName);
  }
}

}  // namespace kdn_graph_expand_mode_answer_test
