// Session information and configuration: the session node the server
// returns, its database names, and a changed configuration that replaces the
// session only once the new one could be made.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATIDOMElement.h"
#include "KDNCommTestSupport.h"
#include "KDNDialogObjContainer.h"
#include "KDNFakeSessionNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_comm_test::CommTest;
using kdn_comm_test::Response;

class CommSession : public CommTest {
 protected:
  void TearDown() override {
    KDNFakeSessionNode::s_bFailSetXmlElement = false;
    CommTest::TearDown();
  }
  // The session attribute ("<missing>" when there is none).
  static std::string SessionAttribute(const char* pcName) {
    CATUnicodeString usValue;
    return KDNPdmSessionUtil::PdmSessionStringAttrExists(pcName, &usValue) ? kdn_test::Narrow(usValue)
                                                                           : std::string("<missing>");
  }
  // The "a" names of the request's object.
  static std::vector<std::string> ObjectAttributeNames(const std::string& iRequest) {
    std::vector<std::string> Names;
    const CATIDOMElement_var spRoot = kdn_test::ParseRoot(iRequest.c_str(), false);
    const CATIDOMElement_var spObject = spRoot ? kdn_test::Descendant(spRoot, "o") : CATIDOMElement_var();
    if (!spObject) return {"<no object>"};
    for (const CATIDOMElement_var& spChild : kdn_test::ChildElements(spObject)) {
      if (kdn_test::TagOf(spChild) == "a") Names.push_back(kdn_test::AttributeOf(spChild, "name"));
      for (const CATIDOMElement_var& spInner : kdn_test::ChildElements(spChild))
        if (kdn_test::TagOf(spInner) == "a") Names.push_back(kdn_test::AttributeOf(spInner, "name"));
    }
    return Names;
  }
};

// The session information replaces the session node. A response that is not
// exactly one object leaves the session as it was.
TEST_F(CommSession, SessionInformationBecomesTheSessionNode) {
  Peer().SetResponse(
      "GetPdmSessionInformation",
      Response("getKdnSessionInformation", "<o><a name=\"TimeTraceOn\">false</a><a name=\"Q\">a&amp;amp;b</a></o>"));
  ASSERT_EQ(Comm()->GetPdmSessionInformation(), S_OK);
  EXPECT_EQ(SessionAttribute("Q"), "a&amp;b");
  const auto Calls = CallsOf("GetPdmSessionInformation");
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_EQ(Calls[0].requests[0].function, "getKdnSessionInformation");
  EXPECT_EQ(ObjectAttributeNames(Calls[0].requests[0].text), std::vector<std::string>{});

  // A schema whose templates come from the PDM server tells the server the
  // template file names with the request.
  LoadSchema(kdn_comm_test::CommSchema().Add(
      "<templateFiles loadFrom=\"PDM\" catPrt=\"PrtDS\" catPrd=\"\" catDrw=\"\" catPrdTemplPartNumber=\"TPL\"/>"
      "<dataSource name=\"PrtDS\" type=\"ValueList\"><value name=\"Teil.Vorlage.CATPart\"/></dataSource>"));
  Peer().SetResponse("GetPdmSessionInformation",
                     Response("getKdnSessionInformation", "<o><a name=\"Q\">a&amp;amp;b</a></o>"));
  ASSERT_EQ(Comm()->GetPdmSessionInformation(), S_OK);
  const std::string TemplateRequest = CallsOf("GetPdmSessionInformation").back().requests[0].text;
  const std::vector<std::string> TemplateNames = ObjectAttributeNames(TemplateRequest);
  ASSERT_FALSE(TemplateNames.empty());
  EXPECT_EQ(TemplateNames[0], "DefaultCatPrtTemplateFileName");
  EXPECT_NE(TemplateRequest.find("Teil.Vorlage"), std::string::npos) << TemplateRequest;

  // Templates kept anywhere else are not the server's business.
  LoadSchema(kdn_comm_test::CommSchema().Add(
      "<templateFiles loadFrom=\"Server\" catPrt=\"PrtDS\"/>"
      "<dataSource name=\"PrtDS\" type=\"ValueList\"><value name=\"Teil.Vorlage.CATPart\"/></dataSource>"));
  ASSERT_EQ(Comm()->GetPdmSessionInformation(), S_OK);
  EXPECT_EQ(ObjectAttributeNames(CallsOf("GetPdmSessionInformation").back().requests[0].text),
            std::vector<std::string>{});

  for (const char* pcBody : {"<o><a name=\"Q\">new</a></o><o/>", ""}) {
    SCOPED_TRACE(pcBody);
    Peer().SetResponse("GetPdmSessionInformation", Response("getKdnSessionInformation", pcBody));
    EXPECT_TRUE(FAILED(Comm()->GetPdmSessionInformation()));
    EXPECT_EQ(SessionAttribute("Q"), "a&amp;b");
  }
}

// The database names are the texts of the root's "database" children,
// appended to the caller's list after the server said it answered.
TEST_F(CommSession, DatabaseNames) {
  const std::string Ok = "<status success=\"true\"/>";
  struct Row {
    const char* pcName;
    std::string Body;  // below the root
    const char* pcOutcome;
    std::vector<std::string> List;  // after the call; it held "earlier" before
  } Rows[] = {
      {"none", Ok, "ok", {"earlier"}},
      {"three in order",
       Ok + "<database>B</database><database>A</database><database>a&amp;amp;c</database>",
       "ok",
       {"earlier", "B", "A", "a&amp;c"}},
      {"status deeper, database deeper",
       "<x><status success=\"true\"/><database>deep</database></x><database>top</database>",
       "ok",
       {"earlier", "top"}},
      {"the root's own status before a deeper one",
       "<x><status success=\"false\"/></x><status success=\"true\"/><database>A</database>",
       "ok",
       {"earlier", "A"}},
      {"two status of the root", Ok + Ok + "<database>A</database>", "HResultFailedERR_1001", {"earlier"}},
      {"success in another letter case", "<status success=\"True\"/><database>A</database>", "ok", {"earlier", "A"}},
      {"refused", "<status success=\"false\"/><database>A</database>",
       "AssertionFailedERR_1003 usSuccessvalue.Compare(\"true\") > 0", {"earlier"}},
      {"refused by a longer text", "<status success=\"trueish\"/><database>A</database>", "AssertionFailedERR_1003",
       {"earlier"}},
      {"no status", "<database>A</database>", "HResultFailedERR_1001", {"earlier"}},
      {"one without text",
       Ok + "<database>A</database><database/><database>C</database>",
       "NoInterfaceERR_1002",
       {"earlier", "A"}},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    Peer().SetResponse("GetDatabaseFromServer", "<response>" + r.Body + "</response>");
    CATListValCATUnicodeString Names;
    Names.Append("earlier");
    const HRESULT hr = Comm()->GetDatabaseNames(&Names);
    EXPECT_EQ(kdn_test::Outcome(hr).rfind(r.pcOutcome, 0), 0u) << kdn_test::Outcome(hr);
    EXPECT_EQ(kdn_test::Strings(Names), r.List);
  }
  EXPECT_EQ(CallsOf("GetDatabaseFromServer").back().requests[0].function, "GetDatabaseFromServer");
  EXPECT_EQ(kdn_test::Outcome(Comm()->GetDatabaseNames(nullptr)).rfind(kdn_test::kAssertionFailed, 0), 0u);
}

// A new session configuration replaces the session node only when the
// server took it ("OK") and answered the complete session; a refusal, an
// answer without return text, an empty session and one the session cannot
// take leave every session attribute as it was, with a user message.
TEST_F(CommSession, ConfigurationReplacesTheSessionOnlyWhenTheServerTookIt) {
  ASSERT_EQ(KDNStoreSession({{"Old", "1"}, {"Kept", "k"}}), S_OK);
  KDNDialogObjContainer Config;
  Config.AddStringAttribute("Mode", "fast");

  const std::string NewSession = "<o><a name=\"New\">2</a></o>";
  struct Row {
    const char* pcName;
    std::string Body;  // inside the function element
    const char* pcKey;  // of the failure
  } Rows[] = {
      {"refused", NewSession + "<return>NOT OK</return>", "KDNMessageUtil.SessionConfigurationRefused_1611"},
      {"no return text", NewSession, "KDNMessageUtil.SessionConfigurationRefused_1611"},
      {"empty session", "<o/><return>OK</return>", "KDNMessageUtil.SessionConfigurationRefused_1611"},
      {"no session", "<return>OK</return>", "KDNMessageUtil.SessionConfigurationRefused_1611"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    Peer().SetResponse("SetPdmSessionConfig", Response("setKdnSessionConfig", r.Body));
    CATIDOMDocument_var spResponse;
    EXPECT_EQ(kdn_test::ErrorKey(Comm()->SetPdmSessionConfig(Config, &spResponse)), r.pcKey);
    EXPECT_EQ(SessionAttribute("Old"), "1");
    EXPECT_EQ(SessionAttribute("New"), "<missing>");
  }

  KDNFakeSessionNode::s_bFailSetXmlElement = true;
  Peer().SetResponse("SetPdmSessionConfig", Response("setKdnSessionConfig", NewSession + "<return>OK</return>"));
  CATIDOMDocument_var spResponse;
  EXPECT_TRUE(FAILED(Comm()->SetPdmSessionConfig(Config, &spResponse)));
  EXPECT_EQ(SessionAttribute("Old"), "1");
  EXPECT_EQ(SessionAttribute("New"), "<missing>");

  KDNFakeSessionNode::s_bFailSetXmlElement = false;
  spResponse = NULL_var;
  ASSERT_EQ(Comm()->SetPdmSessionConfig(Config, &spResponse), S_OK);
  EXPECT_FALSE(!spResponse);
  EXPECT_EQ(SessionAttribute("New"), "2");
  EXPECT_EQ(SessionAttribute("Old"), "<missing>");
  const auto Calls = CallsOf("SetPdmSessionConfig");
  EXPECT_EQ(Calls.back().requests[0].function, "setKdnSessionConfig");
  EXPECT_EQ(ObjectAttributeNames(Calls.back().requests[0].text), std::vector<std::string>{"Mode"});
}

}  // namespace
