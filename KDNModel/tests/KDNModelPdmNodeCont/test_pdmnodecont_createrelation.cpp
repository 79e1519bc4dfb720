// The PDM node container: creating a relation on the PDM server and merging
// the server's answer into the graph.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../KDNModelPdmNodeCont.m/LocalInterfaces/KDNEPdmNodeContOnPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNModelTestSupport.h"
#include "KDNPdmNodeContFakeComm.h"
#include "KDNPdmNodeContTestFixture.h"
#include "KDNTestSupport.h"

using kdn_model_pdm_test::AttrXml;
using kdn_model_pdm_test::ObjectXml;
using kdn_model_test::KeyOf;
using kdn_test::Outcome;

namespace {

const char* const kCreateRelClass = "Part BOM";

// The ends travel as attributes: iLeft goes into source_id and iRight into related_id, so ("R9",
// "P", "C") describes R9 leading from P to C.
std::string CreateRelRelationXml(const std::string& iKey, const std::string& iLeft, const std::string& iRight) {
  return kdn_model_pdm_test::RelationXml(iKey, kCreateRelClass,
                                         AttrXml("itemtype", kCreateRelClass) + AttrXml("source_id", iLeft) +
                                             AttrXml("related_id", iRight));
}

// The fake's settings and records are static and outlive a test, so they are reset on both sides
// of each one; a canned failure left behind would otherwise reach the next test that uses the
// fake.
class PdmNodeContCreateRelationTest : public PdmNodeContTest {
 protected:
  void SetUp() override {
    PdmNodeContTest::SetUp();
    PdmNodeContFakeComm::Reset();
  }
  void TearDown() override {
    PdmNodeContFakeComm::Reset();
    PdmNodeContTest::TearDown();
  }
  // CreateRelationInPdmGraph is called on the implementation class, so the interface handle is
  // cast down to it; the cast yields null if the container is of another class.
  KDNEPdmNodeContOnPdmNodeCont* Ext() {
    return dynamic_cast<KDNEPdmNodeContOnPdmNodeCont*>(static_cast<KDNIPdmNodeCont*>(m_spCont));
  }
  // The registered keys, then the relations each end lists.
  std::string Graph() {
    CATListValCATBaseUnknown_var All;
    EXPECT_EQ(S_OK, m_spCont->GetAllPdmNodes(&All));
    std::vector<std::string> Keys;
    for (int i = 1; i <= All.Size(); i++) Keys.push_back(KeyOf(All[i]));
    // Sorting makes the key part independent of the container's order. The relation lists after it
    // keep the order in which each end lists them, so "[R1|R9]" also checks that R9 comes after
    // R1.
    std::sort(Keys.begin(), Keys.end());
    std::string Text;
    for (const std::string& Key : Keys) Text += (Text.empty() ? "" : "|") + Key;
    Text += " P>[" + kdn_model_test::RightKeys(Registered("P"), kCreateRelClass) + "]";
    Text += " C<[" + kdn_model_test::LeftKeys(Registered("C"), kCreateRelClass) + "]";
    return Text;
  }
};

TEST_F(PdmNodeContCreateRelationTest, AsksTheServerAndMergesItsAnswer) {
  // P and C are in the graph already when this answer arrives; the expected "C|P|R1|R9" has each
  // of them once, so the merge must not register them a second time.
  const std::string Answer =
      ObjectXml("P", "Assembly") + ObjectXml("C", "Component") + CreateRelRelationXml("R9", "P", "C");
  // The faulty element comes last, after a complete R9. The unchanged graph expected for this row
  // therefore shows that nothing of the valid part stays behind either.
  const std::string Unmergeable =
      Answer + "<o>" + AttrXml("id", "") + AttrXml("itemtype", "Component") + "</o>";  // an element without a key
  struct Row {
    const char* name;
    HRESULT hrServer;
    std::string body;  // inside <response><function>...</function></response>
    std::string outcome;  // the start of Outcome() of the call
    const char* graph;  // as Graph() after the call
  } Rows[] = {
      {"answered with the relation", S_OK, Answer, "ok", "C|P|R1|R9 P>[R1|R9] C<[R1|R9]"},
      {"server call fails", E_ACCESSDENIED, Answer,
       "HResultFailedERR_1001 spICommunicationServices->CreateRelation", "C|P|R1 P>[R1] C<[R1]"},
      {"answer cannot be merged", S_OK, Unmergeable, kdn_test::kAssertionFailed, "C|P|R1 P>[R1] C<[R1]"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    // All rows share one container; without the cleanup, R9 from the first row would still be
    // there in the second.
    ASSERT_EQ(S_OK, m_spCont->Cleanup());
    PdmNodeContFakeComm::Reset();
    CATBaseUnknown_var spP = AddObject("P", "Assembly");
    CATBaseUnknown_var spC = AddObject("C", "Component");
    CATBaseUnknown_var spR1 = AddRelation("R1", kCreateRelClass);
    kdn_model_pdm_test::Join(spP, spR1, spC);
    const std::string Before = Graph();
    ASSERT_EQ("C|P|R1 P>[R1] C<[R1]", Before);

    // When this is a failure code, the fake returns it before it parses the text, so the body set
    // for that row never becomes a document.
    PdmNodeContFakeComm::s_hrCreateRelation = r.hrServer;
    PdmNodeContFakeComm::s_CreateRelationResponse = "<response><function>" + r.body + "</function></response>";
    CATListValCATBaseUnknown_var Children;
    Children.Append(spR1);
    const HRESULT hr = Ext()->CreateRelationInPdmGraph(kCreateRelClass, KDNIPdmObjNode_var(spP),
                                                       KDNIPdmObjNode_var(spC), Children, nullptr);
    const std::string Got = Outcome(hr);
    // rfind from position 0 matches only at the start, so the row gives a prefix and the rest of
    // the message is free.
    EXPECT_EQ(0u, Got.rfind(r.outcome, 0)) << Got;
    EXPECT_EQ(r.outcome == "ok", SUCCEEDED(hr)) << Got;

    // The server is asked once, with the class, both ends and the children.
    ASSERT_EQ(1u, PdmNodeContFakeComm::s_CreatedRelations.size());
    EXPECT_EQ("Part BOM P->C children:1 attributes:0", PdmNodeContFakeComm::s_CreatedRelations[0]);
    EXPECT_EQ(r.graph, Graph());
    // After a failure R9 is not registered, so there are no ends to look at.
    if (FAILED(hr)) continue;
    KDNIPdmRelNode_var spRel(Registered("R9"));
    ASSERT_TRUE(!!spRel);
    KDNIPdmObjNode_var spLeft, spRight;
    EXPECT_EQ(S_OK, spRel->GetLeftObject(&spLeft));
    EXPECT_EQ(S_OK, spRel->GetRightObject(&spRight));
    // The handles are compared, not the keys: a relation tied to a second node with key P would
    // pass the Graph() text but fail here.
    EXPECT_TRUE(!!spLeft && spLeft == Registered("P"));
    EXPECT_TRUE(!!spRight && spRight == Registered("C"));
  }
}

}  // namespace
