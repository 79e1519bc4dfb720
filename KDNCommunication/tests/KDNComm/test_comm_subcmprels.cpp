// The update of sub-component relations through the peer: the
// "updateSubCmpRels" request (byte for byte) with the object node and the
// information text, the calls refused before anything is sent, and the
// response that decides after the start.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNCommTestSupport.h"
#include "KDNCommUpdateNodes.h"
#include "KDNDumpFakes.h"
#include "KDNTestSupport.h"

namespace {

using kdn_comm_test::CommTest;
using kdn_comm_test::Response;
using kdn_comm_update_nodes::ObjectXml;
using kdn_comm_update_nodes::Options;

class CommSubCmpRels : public CommTest {
 protected:
  void SetUp() override {
    CommTest::SetUp();
    Peer().SetResponse("UpdateSubCmpRels", Response("updateSubCmpRels", "<return>3 relations</return>"));
  }

  KDNCommUpdateObjNode* NewPart(const char* iKey) {
    KDNCommUpdateObjNode* pNode = KDNCommUpdateObjNode::New(iKey, "Part");
    m_Keep.push_back(kdn_test::Hold<CATBaseUnknown_var>(pNode));
    return pNode;
  }
  // The requests the peer received, in order.
  std::vector<std::string> Requests() const {
    std::vector<std::string> Texts;
    for (const auto& Call : CallsOf("UpdateSubCmpRels"))
      for (const auto& Request : Call.requests) Texts.push_back(Request.text);
    return Texts;
  }

  std::vector<CATBaseUnknown_var> m_Keep;
};

// One object element (identifying attributes, node type, right relations;
// neither update context nor status attributes) in a request whose
// information is the first text, and "|" and the second when there is one
// (escaped once by the envelope); the server's answer comes back.
TEST_F(CommSubCmpRels, GoldenRequestWithItsInformation) {
  struct Row {
    const char* pcFirst;
    const char* pcSecond;
    const char* pcInformation;
  };
  const Row Rows[] = {
      {"", "", "-"},
      {"refresh", "", "refresh"},
      {"refresh", "level=2", "refresh|level=2"},
      {"a & b", "<c>", "a &amp; b|&lt;c&gt;"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcInformation);
    KDNCommUpdateObjNode* pPart = NewPart("P1 & co");
    CATIDOMDocument_var spResponse;
    ASSERT_EQ(Comm()->UpdateSubCmpRels(CATBaseUnknown_var(pPart), &spResponse, r.pcFirst, r.pcSecond), S_OK)
        << kdn_test::ErrorOrNone(E_FAIL);
    EXPECT_FALSE(!spResponse);
    ASSERT_FALSE(Requests().empty());
    EXPECT_EQ(Requests().back(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<request cadClient=\"CATIA\" customization=\"Std\" KdnConfigItemTimeStamp=\"\">\n"
              "<function name=\"updateSubCmpRels\" information=\"" +
                  std::string(r.pcInformation) + "\" >" + ObjectXml("P1 & co", "Part", "", true) +
                  "</function></request>\n\n");
    EXPECT_EQ(pPart->m_ToXmlCalls,
              std::vector<std::string>{Options(true, true, true, false, false, false) + "|inner="});
    EXPECT_EQ(ExMapFiles(), std::vector<std::string>{});
  }
}

// The same request from the node model's part: its class and key
// attributes (escaped once), the node type, then its right relations, each
// with its key, relation key when it has one, and node type, in the order
// they were linked; an object that is no part has none.
TEST_F(CommSubCmpRels, GoldenRequestOfARealPart) {
  using kdn_comm_update_nodes::RealAttr;
  using kdn_comm_update_nodes::RealObjectXml;
  LoadSchema(kdn_comm_test::CommSchema().Add(
      "<partClasses baseClassName=\"Part\"><partClassName name=\"Part\" canHaveSubParts=\"true\"/></partClasses>"));
  kdn_comm_update_nodes::RealNodes Real;
  const CATBaseUnknown_var spPart = Real.Object("P1 & co", "Part", {{"CatiaFileName", "p1.CATPart"}},
                                                RealAttr("name", "not sent"));
  Real.Relation("R2", "PartBom", spPart, Real.Object("C2", "Part"), {{"KdnRelationKey", "RK<2>"}});
  Real.Relation("R1", "PartBom", spPart, Real.Object("C1", "Part"));
  const CATBaseUnknown_var spDocument = Real.Object("D1", "Document");
  Real.Relation("R3", "PartBom", spDocument, Real.Object("C3", "Part"));
  struct Row {
    CATBaseUnknown_var spNode;
    std::string Element;
  };
  const Row Rows[] = {
      {spPart, RealObjectXml("P1 & co", "Part", "", true, "",
                             "<rightRelations><r>" + RealAttr("id", "R2") + RealAttr("KdnRelationKey", "RK<2>") +
                                 "<a name=\"NodeType\">RELATION</a></r>" +
                                 kdn_comm_update_nodes::RealRightRelationXml("R1") + "</rightRelations>")},
      {spDocument, RealObjectXml("D1", "Document", "", true)},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.Element);
    CATIDOMDocument_var spResponse;
    ASSERT_EQ(Comm()->UpdateSubCmpRels(r.spNode, &spResponse, "refresh", "level=2"), S_OK)
        << kdn_test::ErrorOrNone(E_FAIL);
    EXPECT_FALSE(!spResponse);
    ASSERT_FALSE(Requests().empty());
    EXPECT_EQ(Requests().back(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<request cadClient=\"CATIA\" customization=\"Std\" KdnConfigItemTimeStamp=\"\">\n"
              "<function name=\"updateSubCmpRels\" information=\"refresh|level=2\" >" +
                  r.Element + "</function></request>\n\n");
  }
}

// A call without a node, with a node that is no PDM object, without a place
// for the response, or whose object cannot be written, fails before
// anything is sent; the response handle stays as it was.
TEST_F(CommSubCmpRels, CallsThatCannotSucceedSendNothing) {
  KDNCommUpdateObjNode* pFailing = NewPart("P2");
  pFailing->m_Fail.insert("ToXml");
  KDNCommUpdateRelNode* pRelation = KDNCommUpdateRelNode::New("R1", "PartBom", NULL_var, NULL_var);
  m_Keep.push_back(kdn_test::Hold<CATBaseUnknown_var>(pRelation));
  struct Row {
    const char* pcCase;
    CATBaseUnknown_var spNode;
    bool bResponse;
    std::string Error;
  };
  const Row Rows[] = {
      {"no node", NULL_var, true, "NoInterfaceERR_1002 spIPdmNode"},
      {"a relation node", CATBaseUnknown_var(pRelation), true, "NoInterfaceERR_1002 spIPdmObjNode"},
      {"no place for the response", CATBaseUnknown_var(NewPart("P1")), false,
       kdn_test::kAssertionFailed + "pspIDOMDocumentOnResponse != NULL"},
      {"the object cannot be written", CATBaseUnknown_var(pFailing), true,
       "HResultFailedERR_1001 spIPdmObjNode->ToXml"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    CATIDOMDocument_var spResponse;
    const HRESULT hr = Comm()->UpdateSubCmpRels(r.spNode, r.bResponse ? &spResponse : nullptr, "info", "");
    EXPECT_EQ(kdn_test::ErrorOrNone(hr), r.Error);
    EXPECT_TRUE(!spResponse);
  }
  EXPECT_TRUE(Peer().Journal().empty());
}

// After the start the response decides: a program that did not run to its
// end (here: out of time) fails the update with its own reason; one that
// ended with another code than 0 hands on its response, or fails with the
// reason its response gives (a fault, the session's time-out).
TEST_F(CommSubCmpRels, TheResponseDecidesAfterTheStart) {
  kdn_test::EnvGuard Env;
  Env.Set("KDN_SYSTEMCALL_TIMEOUT", "1");
  struct Row {
    const char* pcControl;
    const char* pcError;  // "" for success
  } Rows[] = {
      {"[UpdateSubCmpRels]\nexit = 3\n", ""},
      {"[UpdateSubCmpRels]\nfault = SESSION_TIMEOUT\n", "KDNMessageUtil.Timeout_1005"},
      {"[UpdateSubCmpRels]\ndelay = forever\n", "KDNMessageUtil.ProgramTimedOut_1402"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcControl);
    Peer().SetControl(r.pcControl);
    const size_t iBefore = Requests().size();
    CATIDOMDocument_var spResponse;
    const HRESULT hr = Comm()->UpdateSubCmpRels(CATBaseUnknown_var(NewPart("P1")), &spResponse, "info", "");
    EXPECT_EQ(kdn_test::ErrorKey(hr), r.pcError) << kdn_test::Outcome(hr);
    if (*r.pcError == 0) EXPECT_FALSE(!spResponse);
    kdn_test::ForgetError(hr);
    EXPECT_EQ(Requests().size(), iBefore + 1);
  }
}

}  // namespace
