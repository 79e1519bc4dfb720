// Responses that once broke the PDM graph update, one row each: a response
// whose update fails leaves the container as it was, whatever part of the
// response the failure comes from; a relation whose class changes (read
// again, or superseded by a relation of another class) links its ends under
// its new class only.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "KDNModelTestSupport.h"
#include "KDNPdmNodeContTestFixture.h"
#include "KDNTestSupport.h"

using kdn_model_pdm_test::AttrXml;
using kdn_model_pdm_test::ObjectXml;
using kdn_model_pdm_test::RelationXml;
using kdn_model_test::KeyOf;

namespace {

std::string RegrRel(const std::string& iKey, const std::string& iLeft, const std::string& iRight,
                    const std::string& iClass = "Part BOM", const std::string& iExtra = "") {
  return RelationXml(iKey, iClass,
                     AttrXml("itemtype", iClass) + AttrXml("source_id", iLeft) + AttrXml("related_id", iRight) + iExtra);
}

class PdmNodeContUpdateRegressionTest : public PdmNodeContTest {
 protected:
  HRESULT Update(const std::string& iResponse) {
    CATIDOMElement_var spRoot = kdn_test::ParseRoot(iResponse.c_str());
    return m_spCont->UpdatePdmGraph(spRoot, nullptr, nullptr, "function", FALSE, TRUE);
  }
  // Every registered node (identity included) with its relation ends.
  std::string Snapshot() {
    CATListValCATBaseUnknown_var All;
    EXPECT_EQ(S_OK, m_spCont->GetAllPdmNodes(&All));
    std::set<std::string> Lines;
    for (int i = 1; i <= All.Size(); i++) {
      char Id[32];
      snprintf(Id, sizeof Id, "%p", static_cast<void*>(static_cast<CATBaseUnknown*>(All[i])));
      Lines.insert(KeyOf(All[i]) + "@" + Id + " L[" + kdn_model_test::LeftKeys(All[i], "Part BOM") + "] R[" +
                   kdn_model_test::RightKeys(All[i], "Part BOM") + "]");
    }
    std::string Text;
    for (const std::string& Line : Lines) Text += Line + "\n";
    return Text;
  }
};

TEST_F(PdmNodeContUpdateRegressionTest, AFailedUpdateChangesNothing) {
  const std::string Graph = ObjectXml("TOP", "Assembly") + ObjectXml("P1", "Component") + RegrRel("B1", "TOP", "P1");
  struct Row {
    const char* name;
    std::string response;
  } Rows[] = {
      // The deletions are applied after the merge: an entry that cannot be
      // read failed the update with the nodes of the response already in.
      {"empty object deletion entry",
       "<response><function>" + ObjectXml("N1", "Component") + ObjectXml("P1", "Assembly") + RegrRel("B2", "P1", "N1") +
           "</function><objectToDelete></objectToDelete></response>"},
      {"empty relation deletion entry",
       "<response><function>" + ObjectXml("N1", "Component") + RegrRel("B1", "N1", "P1") +
           "</function><relationToDelete>B1</relationToDelete><relationToDelete/></response>"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    ASSERT_EQ(S_OK, m_spCont->Cleanup());
    ASSERT_EQ(S_OK, Update("<response><function>" + Graph + "</function></response>"));
    const std::string Before = Snapshot();
    EXPECT_TRUE(FAILED(Update(r.response)));
    EXPECT_EQ(Before, Snapshot());
  }
}

TEST_F(PdmNodeContUpdateRegressionTest, ARelationOfANewClassLinksItsEndsUnderThatClassOnly) {
  struct Row {
    const char* name;
    std::string response;
    // Each object's relations afterwards: "Part BOM" right | "Part Document" right.
    const char* top;
    const char* p1Left;  // "Part BOM" | "Part Document"
  } Rows[] = {
      {"read again under another class", RegrRel("B1", "TOP", "P1", "Part Document"), "|B1", "|B1"},
      {"superseded by a relation of another class",
       RegrRel("D9", "TOP", "F1", "Part Document", kdn_model_pdm_test::KdnInfoXml({{"KdnSupersedes", "B1"}})), "|D9",
       "|"},
  };
  for (bool bSpecial : {false, true}) {
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(
        kdn_model_pdm_test::PdmSchemaXml(bSpecial ? "<specialPdmNodeHandling value=\"true\"/>" : ""))));
    for (const Row& r : Rows) {
      SCOPED_TRACE(std::string(r.name) + (bSpecial ? " (special)" : " (default)"));
      ASSERT_EQ(S_OK, m_spCont->Cleanup());
      ASSERT_EQ(S_OK, Update("<response><function>" + ObjectXml("TOP", "Assembly") + ObjectXml("P1", "Component") +
                             ObjectXml("F1", "Document") + RegrRel("B1", "TOP", "P1") + "</function></response>"));
      ASSERT_EQ(S_OK, Update("<response><function>" + r.response + "</function></response>"));
      KDNIPdmNode_var spTop = Registered("TOP"), spP1 = Registered("P1");
      EXPECT_EQ(r.top, kdn_model_test::RightKeys(spTop, "Part BOM") + "|" +
                           kdn_model_test::RightKeys(spTop, "Part Document"));
      EXPECT_EQ(r.p1Left, kdn_model_test::LeftKeys(spP1, "Part BOM") + "|" +
                              kdn_model_test::LeftKeys(spP1, "Part Document"));
      EXPECT_EQ("", kdn_model_test::RelationBreaches({spTop, spP1, Registered("F1"), Registered("B1")}));
    }
  }
}

}  // namespace
