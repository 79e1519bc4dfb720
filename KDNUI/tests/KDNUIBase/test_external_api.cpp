// The functions for programs without a user: the login goes through the
// site's login form without showing it and starts the session on the server
// in batch mode, a refused one leaves nothing behind, the logout ends the
// session and forgets it, and the working functions hand back the collected
// messages with the result they mean.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "CATDocument.h"
#include "CATDlgWidgetDriver.h"
#include "CATDocumentServices.h"
#include "KDNDialogUtil.h"
#include "KDNExternalApi.h"
#include "KDNExternalApiTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmPeerTestSupport.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPeerSessionTestSupport.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_test::Outcome;

struct KeptLogin {
  std::string user, password, xml, database;
  bool set = false;
};

KeptLogin ReadKeptLogin() {
  CATUnicodeString usUser, usPassword, usXml, usSystem, usDatabase;
  unsigned char bSet = 0;
  KDNPdmSessionUtil::GetSessionLoginInformation(&usUser, &usPassword, &usXml, &usSystem, &usDatabase, 0, &bSet);
  return {usUser.ConvertToStdString(), usPassword.ConvertToStdString(), usXml.ConvertToStdString(),
          usDatabase.ConvertToStdString(), bSet != 0};
}

std::string UpdateParameter(const char* pcName) {
  CATUnicodeString usValue;
  if (FAILED(KDNGlobVarsUtil::GetUpdateParameter(pcName, &usValue, FALSE))) return "(not set)";
  return usValue.ConvertToStdString();
}

// What the login form's password buffer still holds.
std::string PasswordBuffer() {
  CATUnicodeString usPassword;
  KDNDialogUtil::GetPwdStr(&usPassword);
  return usPassword.ConvertToStdString();
}

std::string SessionId() {
  CATUnicodeString usId;
  KDNGlobVarsUtil::GetSessionId(&usId);
  return usId.ConvertToStdString();
}

class ExternalApi : public KDNPeerSessionTest {
 protected:
  void SetUp() override {
    ResetSession();
    LoadSchemaWith("");
  }
  void TearDown() override {
    // The logout also forgets whether the login data switched batch mode on.
    KDNExternalApi::Logout();
    m_pPeer->WaitForRuns();
    if (m_pCatalog) CATDocumentServices::Remove(*m_pCatalog);
    KDNGlobVarsUtil::ClearSessionState();
    ResetSession();
  }
  void LoadSchemaWith(const std::string& iPasswordEncryption, const std::string& iMore = "") {
    kdn_current_schema_test::SchemaXml Xml;
    if (iPasswordEncryption.empty())
      Xml.Add("<sessionSettings/>");
    else
      Xml.Add("<sessionSettings><passwordEncryption name=\"" + iPasswordEncryption + "\"/></sessionSettings>");
    kdn_external_api_test::UseTheSitesLoginForm(Xml);
    if (!iMore.empty()) Xml.Add(iMore);
    ASSERT_NO_FATAL_FAILURE(LoadSchema(Xml));
    kdn_external_api_test::AcceptLogins(*m_pPeer);
  }
  std::vector<std::string> Calls() const {
    std::vector<std::string> Actions;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      Actions.push_back(Call.action + (Call.requests.empty() ? "" : " session=" + Call.requests[0].sessionId));
    return Actions;
  }
  // The login attributes the server received with the last login.
  std::vector<std::pair<std::string, std::string>> LastLoginAttributes() const {
    const std::vector<KDNPdmPeerJournalEntry> Journal = m_pPeer->Journal();
    for (auto it = Journal.rbegin(); it != Journal.rend(); ++it)
      if (it->action == "Login") return it->loginAttributes;
    return {};
  }
  CATDocument* Catalog() {
    if (!m_pCatalog) EXPECT_EQ(S_OK, CATDocumentServices::New("Catalog", m_pCatalog));
    return m_pCatalog;
  }

  CATDocument* m_pCatalog = nullptr;
};

// Every field of the site's login form goes to the server, each value
// escaped once, the password as the schema's encryption makes it; the
// session the server opens is the session's, and the password the form was
// given is gone from it afterwards.
TEST_F(ExternalApi, TheLoginGoesThroughTheSitesLoginFormAndStartsTheSession) {
  struct {
    const char* encryption;
    unsigned char reconnect;
    const char* rule;
    const char* parameter;
    const char* sent;      // the password the server is to get, "" for none
    const char* keptUser;  // what the login data keep
    const char* kept;
  } Cases[] = {
      {"", TRUE, "", "true", "Pw-&7c1x", "de<mo", "Pw-&7c1x"},
      {"none", FALSE, "Rule <7>", "false", "Pw-&7c1x", "de<mo", "Pw-&7c1x"},
      // The digest of the password as the login form makes it.
      {"MD5", TRUE, "", "true", "f14bdddc3b0c712c6607ce081472c097", "de<mo", "f14bdddc3b0c712c6607ce081472c097"},
      // Windows authentication: no password goes to the server, and the
      // login data keep neither user nor password.
      {"WinAuth", TRUE, "", "true", "", "", ""},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(std::string("encryption '") + c.encryption + "'");
    ResetSession();
    LoadSchemaWith(c.encryption);
    // The server takes the login only with the password as it must arrive.
    m_pPeer->SetControl(*c.sent ? std::string("user = de<mo\npassword = ") + c.sent + "\n" : std::string());
    const size_t iCallsBefore = Calls().size();
    ASSERT_EQ("ok", Outcome(KDNExternalApi::SetLoginData("de<mo", "Pw-&7c1x", "Demo DB", c.rule, c.reconnect)));
    EXPECT_TRUE(KDNGlobVarsUtil::GetUseBatchMode());
    EXPECT_TRUE(KDNGlobVarsUtil::GetLoginOk());
    EXPECT_EQ(UpdateParameter("Reconnect"), c.parameter);
    EXPECT_EQ(UpdateParameter("ReconnectForDialog"), c.parameter);
    const std::vector<std::string> Made = Calls();
    EXPECT_EQ(std::vector<std::string>(Made.begin() + static_cast<long>(iCallsBefore), Made.end()),
              (std::vector<std::string>{"Login session=", "GetPdmSessionInformation session=S-1"}));
    EXPECT_EQ(SessionId(), "S-1");

    // The server read every field of the form, the site's own one too.
    const std::vector<std::pair<std::string, std::string>> Received = LastLoginAttributes();
    for (const auto& Field : std::vector<std::pair<std::string, std::string>>{
             {"User", "de<mo"}, {"LoginDatabase", "Demo DB"}, {"kdnAutonameRule", c.rule},
             {"KdnSite", kdn_external_api_test::kSite}})
      EXPECT_NE(std::find(Received.begin(), Received.end(), Field), Received.end())
          << Field.first << "=" << Field.second << " not received";

    const KeptLogin Kept = ReadKeptLogin();
    EXPECT_EQ(Kept.user, c.keptUser);
    EXPECT_EQ(Kept.password, c.kept);
    EXPECT_EQ(Kept.database, "Demo DB");
    // Each value escaped once, in the login form's order.
    const std::string Fields = std::string("<o><a name=\"User\">de&lt;mo</a><a name=\"Password\">") +
                               (std::string(c.sent) == "Pw-&7c1x" ? "Pw-&amp;7c1x" : c.sent) +
                               "</a><a name=\"LoginDatabase\">Demo DB</a><a name=\"kdnAutonameRule\">" +
                               (*c.rule ? "Rule &lt;7&gt;" : "") +
                               "</a><a name=\"KdnSite\">Berlin &amp; Nord</a></o>";
    EXPECT_NE(Kept.xml.find(Fields), std::string::npos) << Kept.xml;
    EXPECT_EQ(KDNPdmSessionUtil::GetCurrentAutonameRule().ConvertToStdString(), c.rule);
    EXPECT_EQ(PasswordBuffer(), "") << "the login form keeps no password";
    EXPECT_EQ(CATDlgWidgetDriver::FindLiveDialog("KDNLoginDialog"), nullptr) << "the login form is gone";
  }
}

// Nothing of a login that did not succeed stays: not logged in, no login
// data, no password, no session, no update parameters; what made it fail is
// its failure.
TEST_F(ExternalApi, RefusedLoginDataLeaveNeitherDataNorLoginBehind) {
  struct {
    const char* what;
    const char* user;
    const char* database;
    const char* control;                // the peer's
    const char* login;                  // the peer's answer to the login, null for the accepting one
    std::string schema;                 // more of the schema
    std::vector<std::string> calls;     // what went to the server
    const char* failure;                // in the failure's text
  } Cases[] = {
      {"no user", "", "DB1", "", nullptr, "", {}, "usUser.GetLengthInChar() > 0"},
      {"no database", "demo", "", "", nullptr, "", {}, "usDatabase.GetLengthInChar() > 0"},
      {"the server refuses the login", "demo", "DB1", "", "<response><status success=\"false\"/></response>", "",
       {"Login session="}, "KDNMessageUtil.LoginFailed_1052"},
      {"the server refuses the credentials", "demo", "DB1", "user = demo\npassword = other\n", nullptr, "",
       {"Login session="}, ""},
      // A query form without its default sort attribute: the login form is
      // not built, and nobody logs in with it.
      {"the login form cannot be built", "demo", "DB1", "", nullptr,
       "<attribute name=\"name\" displayName=\"Name\"/><object name=\"Doc\" displayName=\"Doc\" icon=\"I_Doc\" "
       "defaultSortAttribute=\"item\"><action name=\"Query\"/><form name=\"Query\"><formAttribute "
       "name=\"name\"/></form></object>",
       {}, "!pLoginDialog->IsBeingDestroyed()"},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.what);
    ResetSession();
    LoadSchemaWith("", c.schema);
    m_pPeer->SetControl(c.control);
    if (c.login) m_pPeer->SetResponse("Login", c.login);
    // Logged in before: the refused login leaves nobody logged in.
    KDNGlobVarsUtil::SetLoginOk(TRUE);
    const size_t iCallsBefore = Calls().size();
    const std::string Result = Outcome(KDNExternalApi::SetLoginData(c.user, "Pw-7c1x", c.database, "Rule 1", TRUE));
    EXPECT_NE("ok", Result);
    EXPECT_NE(Result.find(c.failure), std::string::npos) << Result;
    EXPECT_FALSE(KDNGlobVarsUtil::GetLoginOk());
    EXPECT_FALSE(ReadKeptLogin().set);
    EXPECT_EQ(ReadKeptLogin().password, "");
    EXPECT_EQ(PasswordBuffer(), "");
    EXPECT_EQ(SessionId(), "");
    EXPECT_EQ(CATDlgWidgetDriver::FindLiveDialog("KDNLoginDialog"), nullptr);
    EXPECT_EQ(UpdateParameter("Reconnect"), "(not set)");
    EXPECT_EQ(UpdateParameter("ReconnectForDialog"), "(not set)");
    EXPECT_EQ(KDNPdmSessionUtil::GetCurrentAutonameRule().ConvertToStdString(), "");
    const std::vector<std::string> Made = Calls();
    EXPECT_EQ(std::vector<std::string>(Made.begin() + static_cast<long>(iCallsBefore), Made.end()), c.calls);
  }

  // An empty password is sent empty and kept as the login form keeps it.
  ResetSession();
  LoadSchemaWith("");
  m_pPeer->SetControl("");
  ASSERT_EQ("ok", Outcome(KDNExternalApi::SetLoginData("demo", "", "DB1", "", TRUE)));
  EXPECT_EQ(ReadKeptLogin().password, "<empty string>");
  EXPECT_NE(ReadKeptLogin().xml.find("<a name=\"Password\"></a>"), std::string::npos);
}

// The session on the server ends, and the client forgets it: no session id
// for the next request, no password to log in again with, not logged in.
TEST_F(ExternalApi, LogoutEndsTheSessionAndForgetsItsIdDataAndFlag) {
  struct {
    const char* what;
    const char* control;
  } Cases[] = {{"the server ends the session", ""},
               {"the server refuses the logout", "[Logout]\nerror = refused\nexit = 1\n"}};
  for (const auto& c : Cases) {
    ResetSession();
    m_pPeer->SetControl(c.control);
    kdn_external_api_test::AcceptLogins(*m_pPeer, "S-17");
    ASSERT_EQ("ok", Outcome(KDNExternalApi::SetLoginData("demo", "Pw-7c1x", "DB1", "", TRUE)));
    const size_t iCallsBefore = Calls().size();

    EXPECT_EQ(S_OK, KDNExternalApi::Logout()) << c.what;
    const std::vector<std::string> Made = Calls();
    EXPECT_EQ(std::vector<std::string>(Made.begin() + static_cast<long>(iCallsBefore), Made.end()),
              std::vector<std::string>{"Logout session=S-17"})
        << c.what;
    EXPECT_FALSE(KDNGlobVarsUtil::GetLoginOk()) << c.what;
    EXPECT_EQ(SessionId(), "") << c.what;
    EXPECT_FALSE(ReadKeptLogin().set) << c.what;
    EXPECT_FALSE(KDNGlobVarsUtil::GetUseBatchMode()) << c.what << ": switched on by the login data, off again";
  }

  // A caller in batch mode before stays in it.
  ResetSession();
  m_pPeer->SetControl("");
  KDNGlobVarsUtil::SetUseBatchMode();
  ASSERT_EQ("ok", Outcome(KDNExternalApi::SetLoginData("demo", "Pw-7c1x", "DB1", "", TRUE)));
  EXPECT_EQ(S_OK, KDNExternalApi::Logout());
  EXPECT_TRUE(KDNGlobVarsUtil::GetUseBatchMode());
}

TEST_F(ExternalApi, WorkingFunctionsAppendTheCollectedMessagesAndAnswerByTheirKinds) {
  // The session's settings after the login's.
  ASSERT_EQ("ok", Outcome(KDNExternalApi::SetLoginData("demo", "Pw-7c1x", "DB1", "", TRUE)));
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatalogPartIdentifier", "PartId"},
                                   {"CatalogCadIdentifier", "CadId"},
                                   {"UseFloatingCatalogContent", "false"},
                                   {"CatiaFileType", "CAD"},
                                   {"CATPartType", "CAD Part"},
                                   {"CATProductType", "CAD Product"},
                                   {"CATDrawingType", "CAD Drawing"}}));
  struct {
    std::vector<const char*> errors, warnings, informations;
    HRESULT result;
    std::string messages;
  } Cases[] = {
      {{}, {}, {}, S_OK, "earlier"},
      {{}, {}, {"i1"}, S_OK, "earlier|i1"},
      {{}, {"w1", "w2"}, {"i1"}, S_FALSE, "earlier|w1|w2|i1"},
      {{"e1", "e2"}, {"w1"}, {"i1"}, E_FAIL, "earlier|e1|e2|w1|i1"},
  };
  for (const auto& c : Cases) {
    // Collected in another order than they are handed back.
    for (const char* pcText : c.informations) KDNGlobVarsUtil::AddInformationToInfoListDialog(pcText);
    for (const char* pcText : c.warnings) KDNGlobVarsUtil::AddWarningToInfoListDialog(pcText);
    for (const char* pcText : c.errors) KDNGlobVarsUtil::AddErrorToInfoListDialog(pcText);
    CATListValCATUnicodeString Messages, Unhandled;
    Messages.Append("earlier");
    const HRESULT hr = KDNExternalApi::UpdateCatalogFilenames(Catalog(), &Unhandled, &Messages);
    EXPECT_EQ(hr, c.result) << c.messages << Outcome(hr);
    EXPECT_EQ(kdn_test::Join(Messages), c.messages);
    // Taken: the next call finds none.
    CATListValCATUnicodeString Again;
    EXPECT_EQ(KDNExternalApi::UpdateCatalogFilenames(Catalog(), &Unhandled, &Again), S_OK);
    EXPECT_EQ(Again.Size(), 0);
  }
}

TEST_F(ExternalApi, MissingArgumentsAreRefusedInOrderAndTakeNoMessages) {
  KDNGlobVarsUtil::SetUseBatchMode();
  KDNGlobVarsUtil::AddErrorToInfoListDialog("kept");
  CATListValCATUnicodeString Messages, Unhandled;
  struct {
    CATDocument* document;
    CATListValCATUnicodeString* unhandled;
    CATListValCATUnicodeString* messages;
    const char* refusal;
  } Cases[] = {
      {nullptr, nullptr, nullptr, "pCatalogDocument != NULL"},
      {Catalog(), nullptr, nullptr, "pUnhandeledDescriptions != NULL"},
      {Catalog(), &Unhandled, nullptr, "pMessages != NULL"},
  };
  for (const auto& c : Cases) {
    const std::string Result = Outcome(KDNExternalApi::UpdateCatalogFilenames(c.document, c.unhandled, c.messages));
    EXPECT_NE(Result.find(c.refusal), std::string::npos) << Result;
  }
  CATListValCATUnicodeString Errors, Warnings, Informations;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Informations));
  EXPECT_EQ(kdn_test::Join(Errors), "kept");
}

TEST_F(ExternalApi, WorkingDirectoryAndTracingGoIntoTheSession) {
  const std::string Folder = m_pPeer->ExchangeFolder() + "/other xmap";
  ASSERT_EQ(0, ::mkdir(Folder.c_str(), 0700));
  ASSERT_EQ(S_OK, KDNExternalApi::SetWorkingDirectory(Folder.c_str()));
  CATUnicodeString usPath;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetExMapPath(&usPath));
  EXPECT_EQ(usPath.ConvertToStdString(), Folder);

  for (const unsigned char bDebug : {TRUE, FALSE}) {
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDebugFlagStatus(!bDebug, 3));
    ASSERT_EQ(S_OK, KDNExternalApi::SetDebug(bDebug));
    CATBoolean bStatus = !bDebug;
    int iLevel = -1;
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetDebugFlagStatus(&bStatus, &iLevel));
    EXPECT_EQ(bStatus, bDebug);
    EXPECT_EQ(iLevel, 0);
  }
}

}  // namespace
