// The functions for programs without a user: the login data are kept
// without a request and in batch mode, the logout ends the session and
// forgets it, and the working functions hand back the collected messages
// with the result they mean.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "KDNExternalApi.h"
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
  void LoadSchemaWith(const std::string& iPasswordEncryption) {
    kdn_current_schema_test::SchemaXml Xml;
    if (iPasswordEncryption.empty())
      Xml.Add("<sessionSettings/>");
    else
      Xml.Add("<sessionSettings><passwordEncryption name=\"" + iPasswordEncryption + "\"/></sessionSettings>");
    ASSERT_NO_FATAL_FAILURE(LoadSchema(Xml));
  }
  std::vector<std::string> Calls() const {
    std::vector<std::string> Actions;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      Actions.push_back(Call.action + (Call.requests.empty() ? "" : " session=" + Call.requests[0].sessionId));
    return Actions;
  }
  CATDocument* Catalog() {
    if (!m_pCatalog) EXPECT_EQ(S_OK, CATDocumentServices::New("Catalog", m_pCatalog));
    return m_pCatalog;
  }

  CATDocument* m_pCatalog = nullptr;
};

TEST_F(ExternalApi, LoginDataAreKeptInBatchModeWithoutAnyRequest) {
  struct {
    unsigned char reconnect;
    const char* rule;
    const char* parameter;
  } Cases[] = {{TRUE, "", "true"}, {FALSE, "Rule <7>", "false"}};
  for (const auto& c : Cases) {
    ResetSession();
    ASSERT_EQ("ok", Outcome(KDNExternalApi::SetLoginData("de<mo", "Pw-&7c1x", "Demo DB", c.rule, c.reconnect)));
    EXPECT_TRUE(KDNGlobVarsUtil::GetUseBatchMode());
    EXPECT_TRUE(KDNGlobVarsUtil::GetLoginOk());
    EXPECT_EQ(UpdateParameter("Reconnect"), c.parameter);
    EXPECT_EQ(UpdateParameter("ReconnectForDialog"), c.parameter);
    const KeptLogin Kept = ReadKeptLogin();
    EXPECT_EQ(Kept.user, "de<mo");
    EXPECT_EQ(Kept.password, "Pw-&7c1x");
    EXPECT_EQ(Kept.database, "Demo DB");
    // Each value escaped once, in the login form's order; the rule only
    // when given, then also the session's autoname rule.
    const std::string Fields = std::string("<o><a name=\"User\">de&lt;mo</a><a name=\"Password\">Pw-&amp;7c1x</a>") +
                               "<a name=\"LoginDatabase\">Demo DB</a>" +
                               (*c.rule ? "<a name=\"kdnAutonameRule\">Rule &lt;7&gt;</a>" : "") + "</o>";
    EXPECT_NE(Kept.xml.find(Fields), std::string::npos) << Kept.xml;
    EXPECT_EQ(KDNPdmSessionUtil::GetCurrentAutonameRule().ConvertToStdString(), c.rule);
  }
  EXPECT_TRUE(Calls().empty()) << "nothing is sent to the server";
}

TEST_F(ExternalApi, RefusedLoginDataLeaveNeitherDataNorLoginBehind) {
  struct {
    const char* what;
    const char* encryption;
    const char* user;
    const char* database;
  } Cases[] = {
      {"no user", "", "", "DB1"},
      {"no database", "", "demo", ""},
      {"a digest the login form would make", "MD5", "demo", "DB1"},
  };
  for (const auto& c : Cases) {
    ResetSession();
    LoadSchemaWith(c.encryption);
    const HRESULT hr = KDNExternalApi::SetLoginData(c.user, "Pw-7c1x", c.database, "", TRUE);
    EXPECT_NE("ok", Outcome(hr)) << c.what;
    EXPECT_FALSE(KDNGlobVarsUtil::GetLoginOk()) << c.what;
    EXPECT_FALSE(ReadKeptLogin().set) << c.what;
    EXPECT_EQ(ReadKeptLogin().password, "") << c.what;
  }

  // An empty password is sent empty and kept as the login form keeps it.
  ResetSession();
  LoadSchemaWith("");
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
    const size_t iCallsBefore = Calls().size();
    ASSERT_EQ("ok", Outcome(KDNExternalApi::SetLoginData("demo", "Pw-7c1x", "DB1", "", TRUE)));
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetSessionId("S-17"));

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
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatalogPartIdentifier", "PartId"},
                                   {"CatalogCadIdentifier", "CadId"},
                                   {"UseFloatingCatalogContent", "false"},
                                   {"CatiaFileType", "CAD"},
                                   {"CATPartType", "CAD Part"},
                                   {"CATProductType", "CAD Product"},
                                   {"CATDrawingType", "CAD Drawing"}}));
  ASSERT_EQ("ok", Outcome(KDNExternalApi::SetLoginData("demo", "Pw-7c1x", "DB1", "", TRUE)));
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
