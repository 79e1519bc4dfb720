// The data sources whose values come from the PDM server, filled through the
// real communication component with the PDM peer as the SOAP client: the
// variant filter condition sets of a server method and the database names of
// the login form, with what the peer received and how a failing server ends.

#include <gtest/gtest.h>

#include "KDNDataSourceTestSupport.h"
#include "KDNGlobVarsFakes.h"
#include "KDNPdmPeerTestSupport.h"

namespace kdn_datasource_test {

class DataSourcePeerTest : public DataSourceTest {
 protected:
  void SetUp() override {
    DataSourceTest::SetUp();
    // The peer names its programs in the environment the schema reads: the
    // schema is read again after it.
    m_pPeer.reset(new kdn_peer_test::PdmPeer());
    LoadSchema(kdn_current_schema_test::SchemaXml()
                   .Add(DataSourceSchemaElements())
                   .Replace("/tmp/kdn-minimal-xmap", m_pPeer->ExchangeFolder()));
    ASSERT_EQ(S_OK, KDNStoreSession(DataSourceSession()));
    m_pGlobal = KDNGVFakeGlobal::New();
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_pGlobal);
    ASSERT_EQ("ok", kdn_test::Outcome(KDNPdmSessionUtil::SetSessionLoginInformation(
                        "tester", "Pw-7c1x", "<o><a name=\"User\">tester</a></o>", "Aras", "DB1")));
  }
  void TearDown() override {
    m_pPeer->WaitForRuns();
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(NULL);
    if (m_pGlobal) m_pGlobal->Release();
    m_pGlobal = nullptr;
    m_pPeer.reset();
    DataSourceTest::TearDown();
  }
  // The requests the peer received for the action.
  std::vector<std::string> RequestsOf(const std::string& iAction) const {
    std::vector<std::string> Texts;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      if (Call.action == iAction)
        for (const KDNPdmPeerJournalEntry::Request& Sent : Call.requests) Texts.push_back(Sent.text);
    return Texts;
  }

  std::unique_ptr<kdn_peer_test::PdmPeer> m_pPeer;
  KDNGVFakeGlobal* m_pGlobal = nullptr;
};

TEST_F(DataSourcePeerTest, VariantFilterConditionSetsComeFromTheServerMethodsAnswer) {
  struct Case {
    const char* pcWhat;
    const char* pcAnswer;  // the answer of "getMethodResult"
    const char* pcResult;
  };
  const Case Cases[] = {
      {"condition sets in answer order, only the method result's and only the named attribute",
       "<response><function name=\"getMethodResult\">"
       "<o><a name=\"condition_set_name\">Serie A</a><a name=\"other\">x</a>"
       "<a name=\"condition_set_name\">Öl &amp; Gas &lt;EU&gt;</a></o>"
       "<o><a name=\"condition_set_name\">Export|Nord,Süd</a><a name=\"condition_set_name\"/></o>"
       "</function><function name=\"other\"><o><a name=\"condition_set_name\">not this</a></o></function>"
       "</response>",
       "list[*|Serie A|Öl & Gas <EU>|Export|Nord,Süd||fixed/*|Serie A|Öl & Gas <EU>|Export|Nord,Süd||fixed]"},
      {"no method result", "<response><function name=\"other\"/></response>", "list[*|fixed/*|fixed]"},
      {"a method result without objects", "<response><function name=\"getMethodResult\"/></response>",
       "list[*|fixed/*|fixed]"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcWhat);
    m_pPeer->SetResponse("getMethodResult", std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + c.pcAnswer);
    // The "|" inside a name shows that nothing joins and splits the names on
    // the way (the list keeps one entry per name).
    std::string Text;
    Request R;
    R.name = "Conditions";
    Text = Ask(R);
    EXPECT_EQ(c.pcResult, Text);
  }
  // One request per call, naming the method.
  const std::vector<std::string> Sent = RequestsOf("getMethodResult");
  ASSERT_EQ(3u, Sent.size());
  for (const std::string& Text : Sent) EXPECT_NE(std::string::npos, Text.find("KdnGetFilterConditionSetNames")) << Text;
}

TEST_F(DataSourcePeerTest, AFailingServerMethodFailsTheDataSource) {
  struct Case {
    const char* pcWhat;
    const char* pcControl;
  };
  const Case Cases[] = {
      {"a fault", "[getMethodResult]\nfault = SERVER_ERROR\n"},
      {"a malformed answer", "[getMethodResult]\nresponse = malformed\n"},
      {"no answer", "[getMethodResult]\nresponse = none\n"},
  };
  m_pPeer->SetResponse("getMethodResult", "<response><function name=\"getMethodResult\"/></response>");
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcWhat);
    m_pPeer->SetControl(c.pcControl);
    // The failure of the call, with its error (Ask checks that no container
    // is handed out).
    const std::string Outcome = Ask("Conditions");
    EXPECT_NE(0u, Outcome.find("list[")) << Outcome;
    EXPECT_NE("fail", Outcome);
  }
}

TEST_F(DataSourcePeerTest, TheLoginDatabaseListAsksTheServerOnlyWhenTheSchemaGivesNone) {
  m_pPeer->SetResponse("GetDatabaseFromServer",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"GetDatabaseFromServer\"/>"
                       "<status success=\"true\"/><database>DB1</database><database>Prüf-DB</database></response>");
  EXPECT_EQ("list[DB1|Prüf-DB/DB1|Prüf-DB]", Ask("Databases", "LoginDatabase"));
  // Another attribute, or values in the schema: no request.
  EXPECT_EQ("list[/]", Ask("Databases", "Other"));
  EXPECT_EQ("list[Local/Local]", Ask("DatabasesGiven", "LoginDatabase"));
  EXPECT_EQ(1u, RequestsOf("GetDatabaseFromServer").size());

  // A server that cannot say leaves the list empty; the form still gets it.
  m_pPeer->SetControl("[GetDatabaseFromServer]\nfault = SERVER_ERROR\n");
  EXPECT_EQ("list[/]", Ask("Databases", "LoginDatabase"));
  m_pPeer->SetResponse("GetDatabaseFromServer",
                       "<response><function name=\"GetDatabaseFromServer\"/><status success=\"false\"/></response>");
  m_pPeer->SetControl("");
  EXPECT_EQ("list[/]", Ask("Databases", "LoginDatabase"));
}

}  // namespace kdn_datasource_test
