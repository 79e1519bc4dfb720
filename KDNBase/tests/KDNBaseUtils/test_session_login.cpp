// Login data, the server checks after login, and a whole session life: login,
// session configuration, logout and a second login that must start clean.

#include <gtest/gtest.h>

#include <cstdlib>

#include "KDNFakeSessionNode.h"
#include "KDNGlobalConstants.h"
#include "KDNSessionTestSupport.h"
#include "KDNTraceTestSupport.h"

namespace {

// The minimal schema with the password encoding (none: session settings
// without it) and the data model.
kdn_current_schema_test::SchemaXml MakeSchema(const char* iPasswordEncryption, const char* iUseBomPartStructure) {
  // The attribute is set in every case, so passing "" gives a schema whose data model is empty.
  // Only iPasswordEncryption may be null here.
  kdn_current_schema_test::SchemaXml schema;
  schema.SetAttribute("UseBomPartStructure", iUseBomPartStructure);
  // The test is for null, not for empty: "" would still write a passwordEncryption element with an
  // empty name. The name is pasted in unescaped, so it must be valid inside an XML attribute.
  if (iPasswordEncryption)
    schema.Add(std::string("<sessionSettings><passwordEncryption name=\"") + iPasswordEncryption +
               "\" windowsUserNameEnvVar=\"KDN_TEST_WINDOWS_USER\"/></sessionSettings>");
  else
    schema.Add("<sessionSettings/>");
  return schema;
}

// One read of the login data as std::string, so that gtest can compare and print the values.
struct LoginData {
  std::string User, Password, Xml, System, Database;
  // Starts at 9, neither of the values the tests expect, so a getter that leaves the flag
  // unwritten fails a check for 0 as well as one for 1.
  unsigned char bSet = 9;
};

// Reads all five values and the flag in one call. It uses EXPECT because ASSERT needs a void
// function: a failed read is recorded in the running test, which then goes on with whatever was
// delivered.
LoginData ReadLogin(unsigned char bResolveWindowsUser = 0) {
  CATUnicodeString usUser, usPassword, usXml, usSystem, usDatabase;
  LoginData data;
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetSessionLoginInformation(&usUser, &usPassword, &usXml, &usSystem, &usDatabase,
                                                                bResolveWindowsUser, &data.bSet));
  data.User = usUser.ConvertToStdString();
  data.Password = usPassword.ConvertToStdString();
  data.Xml = usXml.ConvertToStdString();
  data.System = usSystem.ConvertToStdString();
  data.Database = usDatabase.ConvertToStdString();
  return data;
}

class SessionLoginTest : public KDNSessionTest {
 protected:
  void TearDown() override {
    // The environment belongs to the process, so a user name set by one test would still be there
    // for the next.
    unsetenv("KDN_TEST_WINDOWS_USER");
    KDNSessionTest::TearDown();
  }
};

// ---- login data --------------------------------------------------------------------

TEST_F(SessionLoginTest, LoginDataIsStoredAndReadBackAndCleared) {
  const auto schema = MakeSchema("MD5", "");
  InstallSchema(schema);
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("alice", "5f4dcc3b", "<login/>", "Aras", "InnovatorDB"));
  LoginData data = ReadLogin();
  EXPECT_EQ("alice", data.User);
  EXPECT_EQ("5f4dcc3b", data.Password);
  EXPECT_EQ("<login/>", data.Xml);
  EXPECT_EQ("Aras", data.System);
  EXPECT_EQ("InnovatorDB", data.Database);
  EXPECT_EQ(1, data.bSet);

  // Each output is optional: a caller may pass null for those it doesn't want, even while asking
  // for the Windows user to be resolved.
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetSessionLoginInformation(NULL, NULL, NULL, NULL, NULL, 1, NULL));

  EXPECT_EQ(S_OK, KDNPdmSessionUtil::ClearSessionLoginInformation());
  data = ReadLogin();
  // The concatenation is empty only if all five strings are, so one check covers them.
  EXPECT_EQ("", data.User + data.Password + data.Xml + data.System + data.Database);
  EXPECT_EQ(0, data.bSet);
}

TEST_F(SessionLoginTest, ClearingTheLoginDataFreesTheSwitchesTheLoginFixed) {
  // A login that fails after the session information arrived clears the login
  // data without emptying the store: the BOM, archive and multishape switches
  // it fixed are read again from what the next login stores.
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"}, {"UseArchives", "true"}, {"UseMultishape", "true"}}));
  // The first reads after this flag is on fix the three switches. The store below then flips all
  // three attributes, and UseBomPartStructure still answers true from the fixed value.
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  EXPECT_TRUE(KDNPdmSessionUtil::UseBomPartStructure());
  EXPECT_TRUE(KDNPdmSessionUtil::UseRVQArchives());
  EXPECT_TRUE(KDNPdmSessionUtil::UseMultishape());

  ASSERT_EQ(S_OK,
            KDNStoreSession({{"UseBomPartStructure", "false"}, {"UseArchives", "false"}, {"UseMultishape", "false"}}));
  EXPECT_TRUE(KDNPdmSessionUtil::UseBomPartStructure()) << "fixed while the login is active";

  // The failed login: its data cleared, the login flag off.
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::ClearSessionLoginInformation());
  // With the login data cleared and the flag off, the reads give false, which is what the second
  // store left behind.
  KDNGlobVarsUtil::SetLoginOk(FALSE);
  EXPECT_FALSE(KDNPdmSessionUtil::UseBomPartStructure());
  EXPECT_FALSE(KDNPdmSessionUtil::UseRVQArchives());
  EXPECT_FALSE(KDNPdmSessionUtil::UseMultishape());

  // These reads follow the store at once because no login is active: the false answers just above
  // were not fixed.
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"}, {"UseArchives", "true"}, {"UseMultishape", "true"}}));
  EXPECT_TRUE(KDNPdmSessionUtil::UseBomPartStructure());
  EXPECT_TRUE(KDNPdmSessionUtil::UseRVQArchives());
  EXPECT_TRUE(KDNPdmSessionUtil::UseMultishape());
}

TEST_F(SessionLoginTest, EmptyInputsAreRefusedInOrderAndEarlierValuesStay) {
  const auto schema = MakeSchema("MD5", "");
  InstallSchema(schema);
  // The baseline for the table: "alice" and "pw" must survive each refused call, while the XML and
  // the database may move on.
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("alice", "pw", "<old/>", "Aras", "db"));

  struct Case {
    const char *pcUser, *pcPassword, *pcXml, *pcDatabase;
    const char* pcStoredXml;  // what is kept afterwards
    const char* pcStoredDatabase;
  };
  // The rows run in sequence on the same login data, so each expectation includes what earlier
  // rows left. They pin the order XML, database, then user and password. Row 1 stops at the empty
  // XML, so "db" stays; row 2 stores <new/> and stops at the empty database; row 3 stores both and
  // stops at the user. Row 4 has a valid user but no password, and "alice" stays: the two are
  // replaced together or not at all.
  const Case Cases[] = {
      {"bob", "pw2", "", "db2", "<old/>", "db"},           // nothing stored
      {"bob", "pw2", "<new/>", "", "<new/>", "db"},        // the XML stays stored
      {"", "pw2", "<new2/>", "db3", "<new2/>", "db3"},     // user refused, database kept
      {"bob", "", "<new3/>", "db4", "<new3/>", "db4"},     // password refused
  };
  for (const Case& c : Cases) {
    const HRESULT hr = KDNPdmSessionUtil::SetSessionLoginInformation(c.pcUser, c.pcPassword, c.pcXml, "Aras", c.pcDatabase);
    EXPECT_EQ("AssertionFailedERR_1003", KDNSessionErrorKey(hr));
    const LoginData data = ReadLogin();
    EXPECT_EQ("alice", data.User);
    EXPECT_EQ("pw", data.Password);
    EXPECT_EQ(c.pcStoredXml, data.Xml);
    EXPECT_EQ(c.pcStoredDatabase, data.Database);
  }

  // Without a current schema the call fails even though all its inputs are filled, and the stored
  // user is left alone.
  RemoveCurrentSchema();
  EXPECT_TRUE(FAILED(KDNPdmSessionUtil::SetSessionLoginInformation("bob", "pw2", "<x/>", "Aras", "db")));
  EXPECT_EQ("alice", ReadLogin().User);
}

TEST_F(SessionLoginTest, WindowsAuthenticationKeepsNoUserOrPasswordAndResolvesTheUserOnRequest) {
  const auto schema = MakeSchema("WinAuth", "");
  InstallSchema(schema);
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("ignored", "ignored", "<login/>", "Aras", "db"));
  // The call succeeds, yet the user and password passed in are dropped and the flag reads 0,
  // unlike the MD5 case, where it reads 1.
  LoginData data = ReadLogin();
  EXPECT_EQ("", data.User);
  EXPECT_EQ("", data.Password);
  EXPECT_EQ(0, data.bSet);

  // The variable is the one MakeSchema names in windowsUserNameEnvVar. It is removed first so that
  // the fallback text "Windows User" shows, whatever the environment held before.
  unsetenv("KDN_TEST_WINDOWS_USER");
  EXPECT_EQ("Windows User", ReadLogin(1).User);
  setenv("KDN_TEST_WINDOWS_USER", "DOMAIN\\carol", 1);
  EXPECT_EQ("DOMAIN\\carol", ReadLogin(1).User);
  // Resolving happens per call and isn't kept: after two resolved reads, a plain read still gives
  // an empty user.
  EXPECT_EQ("", ReadLogin(0).User);
}

// ---- server checks -------------------------------------------------------------------------

TEST_F(SessionLoginTest, ServerVersionMustMatchMajorAndMinorNumber) {
  struct Case {
    const char* pcServerVersion;  // null: not sent
    bool bMatch;
  };
  // The client is 20.0.12. The third number is ignored, so 20.0.5 passes, and a missing minor
  // number counts as 0, so "20" passes while 20.1.0 doesn't. A leading blank is accepted, and
  // "20x.5" passes although 5 follows its dot. A version that was not sent passes, but one sent
  // empty is a mismatch.
  const Case Cases[] = {{"20.0.12", true}, {"20.0.5", true}, {"20", true},        {"20.0", true},
                        {" 20.0.1", true}, {"20.1.0", false}, {"21.0.12", false}, {"abc", false},
                        {"", false},       {"20x.5", true},   {nullptr, true}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcServerVersion ? c.pcServerVersion : "<missing>");
    // Emptied for each row, because the null row stores no version and would otherwise find the
    // one from the row before.
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNSessionAttrs Attrs;
    if (c.pcServerVersion) Attrs.push_back({"KDNServerModuleVersion", c.pcServerVersion});
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));

    CATUnicodeString usServer, usClient;
    const HRESULT hr = KDNPdmSessionUtil::GetServerVersionMatch(&usServer, &usClient);
    EXPECT_EQ("20.0.12", usClient.ConvertToStdString());
    // A missing version has two placeholders: "NONE" from the match call and "?" from
    // GetServerVersion.
    EXPECT_EQ(c.pcServerVersion ? c.pcServerVersion : "NONE", usServer.ConvertToStdString());
    EXPECT_EQ(c.pcServerVersion ? c.pcServerVersion : "?", KDNPdmSessionUtil::GetServerVersion().ConvertToStdString());
    if (c.bMatch) {
      EXPECT_EQ(S_OK, hr);
    } else {
      EXPECT_EQ("KDNMessageUtil.VersionMismatch_1153", KDNSessionErrorKey(hr));
      // The null row expects a match, so pcServerVersion is never null in this branch. A new row
      // with null and a mismatch would need its own expected text here.
      EXPECT_EQ(c.pcServerVersion, KDNSessionErrorParameter(hr, 1));
      EXPECT_EQ("20.0.12", KDNSessionErrorParameter(hr, 2));
    }
  }
  // The last row left no version in the store, which counts as a match, so this error comes from
  // the null server output alone.
  CATUnicodeString usClient;
  EXPECT_EQ("AssertionFailedERR_1003", KDNSessionErrorKey(KDNPdmSessionUtil::GetServerVersionMatch(NULL, &usClient)));
}

TEST_F(SessionLoginTest, ServerDataModelMustMatchTheSchema) {
  struct Case {
    const char* pcSchema;
    const char* pcServer;  // null: not sent
    bool bMatch;
  };
  // The values are compared as text, case included: "true" against "True" is a mismatch. An empty
  // schema value goes with "false" and with a missing attribute, whereas a schema that says "true"
  // needs the server to say so too.
  const Case Cases[] = {{"true", "true", true},   {"true", "false", false}, {"true", nullptr, false},
                        {"false", "false", true}, {"true", "True", false},  {"", "false", true},
                        {"", nullptr, true}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.pcSchema) + "/" + (c.pcServer ? c.pcServer : "<missing>"));
    const auto schema = MakeSchema(nullptr, c.pcSchema);
    InstallSchema(schema);
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNSessionAttrs Attrs;
    if (c.pcServer) Attrs.push_back({"UseBomPartStructure", c.pcServer});
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
    const HRESULT hr = KDNPdmSessionUtil::CheckServerDatamodelMatch();
    if (c.bMatch) {
      EXPECT_EQ(S_OK, hr);
    } else {
      EXPECT_EQ("KDNMessageUtil.DatamodelMismatch_1294", KDNSessionErrorKey(hr));
      // An attribute that was not sent appears in the message as an empty string, with the
      // schema's value as the second parameter.
      EXPECT_EQ(c.pcServer ? c.pcServer : "", KDNSessionErrorParameter(hr, 1));
      EXPECT_EQ(c.pcSchema, KDNSessionErrorParameter(hr, 2));
    }
  }
  RemoveCurrentSchema();
  EXPECT_TRUE(FAILED(KDNPdmSessionUtil::CheckServerDatamodelMatch()));
}

TEST_F(SessionLoginTest, TheConfigurationTimeStampIsTheSessionsOrEmpty) {
  EXPECT_EQ("", KDNPdmSessionUtil::GetKdnConfigItemTimeStamp().ConvertToStdString());
  ASSERT_EQ(S_OK, KDNStoreSession({{"KdnConfigItemTimeStamp", "2026-12-17T08:00:00"}}));
  EXPECT_EQ("2026-12-17T08:00:00", KDNPdmSessionUtil::GetKdnConfigItemTimeStamp().ConvertToStdString());
}

// ---- the password never reaches the trace ---------------------------------------------------

class SessionLoginTraceTest : public KDNTraceTest {
 protected:
  // This fixture derives from the trace fixture, not from KDNSessionTest, so it has to empty the
  // session store, the login data and the schema itself.
  void TearDown() override {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNPdmSessionUtil::ClearSessionLoginInformation();
    m_CurrentSchema.Uninstall();
    KDNTraceTest::TearDown();
  }
  // A failed ASSERT leaves only this helper; the test that called it carries on, with the failure
  // recorded.
  void InstallSchema(const kdn_current_schema_test::SchemaXml& iXml) {
    ASSERT_EQ(S_OK, m_CurrentSchema.Install(iXml)) << m_CurrentSchema.LastError();
  }
  kdn_current_schema_test::CurrentSchema m_CurrentSchema;
};

TEST_F(SessionLoginTraceTest, ThePasswordIsNeverTracedAtAnyLevel) {
  const auto schema = MakeSchema("MD5", "true");
  InstallSchema(schema);
  // An unusual text, so that finding it in the trace can only mean that the password was written
  // there.
  const char* const pcPassword = "S3cr3t-Pa55";
  for (const char* pcLevel : {"ON1", "ON3"}) {
    SCOPED_TRACE(pcLevel);
    StartTracing(pcLevel);
    ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("alice", pcPassword, "<login/>", "Aras", "db"));
    // The refused login is included because error paths trace too, and this one has the password
    // at hand when it fails.
    EXPECT_TRUE(FAILED(KDNPdmSessionUtil::SetSessionLoginInformation("", pcPassword, "<login/>", "Aras", "db")));
    // Version 19.0 doesn't match the client, so the mismatch path is traced as well. The results
    // of the two checks below are not needed, only their trace.
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"}, {"KDNServerModuleVersion", "19.0"}}));
    CATUnicodeString usServer, usClient, usPassword;
    KDNPdmSessionUtil::GetServerVersionMatch(&usServer, &usClient);
    KDNPdmSessionUtil::CheckServerDatamodelMatch();
    KDNPdmSessionUtil::GetSessionLoginInformation(NULL, &usPassword, NULL, NULL, NULL, 1, NULL);
    // Shows that the password really was stored and handed out during the trace; otherwise its
    // absence there would prove nothing.
    EXPECT_EQ(pcPassword, usPassword.ConvertToStdString());
    KDNPdmSessionUtil::PrintPdmSessionAttributes();
    KDNPdmSessionUtil::ClearSessionLoginInformation();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();

    // Taken after the clearing calls, so what they trace is searched too.
    const std::string Trace = Output();
    // An empty trace would pass the password check below, so a known method name must be found
    // first.
    EXPECT_NE(std::string::npos, Trace.find("SetSessionLoginInformation")) << "tracing was on";
    EXPECT_EQ(std::string::npos, Trace.find(pcPassword)) << Trace;
  }
}

// ---- a whole session life ---------------------------------------------------------------------

// Server A: BOM mode, CATIA names, derived PDF files, a generic shape, the
// file-service target and a configuration time stamp.
const KDNSessionAttrs kServerA = {
    {"KDNServerModuleVersion", "20.0.3"},
    {"UseBomPartStructure", "true"},
    {"UseMultishape", "true"},
    {"CATPartType", "CAD Part|CAD Part Old"},
    {"CATProductType", "CAD Assembly"},
    {"CATDrawingType", "CAD Drawing"},
    {"GenericShapeType2", "CAD Step"},
    {"GenericShapeExtension2", "stp"},
    {"CatiaFileType", "CAD"},
    {"DerivedFiles", "CATDrawing|pdf|PdfFile"},
    {"UseDesignTables", "true"},
    {"CatiaDesignTableRelType", "CAD Design Table"},
    {"FileServiceRequestTarget_Protocol", "https"},
    {"FileServiceRequestTarget_Host", "a.example"},
    {"FileServiceRequestTarget_Port", "443"},
    {"FileServiceRequestTarget_WebAppRoot", "InnovatorServer"},
    {"KdnConfigItemTimeStamp", "A-1"},
};

// Server B: non-BOM mode, CAD-neutral names, other classes, nothing else.
const KDNSessionAttrs kServerB = {
    {"KDNServerModuleVersion", "20.0.9"},
    {"UseBomPartStructure", "false"},
    {"UseCatiaSpecificAttributes", "false"},
    {"CATPartType", "Document Part"},
    {"CATProductType", "Document Assembly"},
    {"CATDrawingType", "Document Drawing"},
    {"CadFileType", "Document"},
};

TEST_F(SessionLoginTest, LoginConfigureLogoutLoginLeavesNothingOfTheEndedSession) {
  // The counter is static and other tests may have left a node alive, so later checks compare with
  // this value, not with zero.
  const int iNodesBefore = KDNFakeSessionNode::s_iLiveNodes;
  auto schema = MakeSchema("MD5", "true");
  InstallSchema(schema);

  // -- login to server A
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("alice", "digest-a", "<login/>", "Aras", "dbA"));
  ASSERT_EQ(S_OK, KDNStoreSession(kServerA));
  CATUnicodeString usServer, usClient;
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::GetServerVersionMatch(&usServer, &usClient));
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::CheckServerDatamodelMatch());
  // Set only after both server checks have passed. From here on the switches are fixed at their
  // first read.
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetSessionId("session-A"));
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetAutonameRule("Rule-A"));

  EXPECT_TRUE(KDNPdmSessionUtil::UseBomPartStructure());
  EXPECT_TRUE(KDNPdmSessionUtil::UseMultishape());
  unsigned char bFlag = FALSE;
  // CATPartType holds two classes separated by a bar, "CAD Part|CAD Part Old"; asking for the
  // second shows that the list is split.
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::IsCatiaFileType("CAD Part Old", &bFlag));
  EXPECT_TRUE(bFlag);
  // The extension is the middle field of "CATDrawing|pdf|PdfFile".
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::IsDefinedAsDerivedFile("pdf", &bFlag));
  EXPECT_TRUE(bFlag);
  CATUnicodeString usRelationClass;
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::GetDesignTableInformation(&bFlag, &usRelationClass));
  EXPECT_EQ("CAD Design Table", usRelationClass.ConvertToStdString());
  EXPECT_EQ("stp", usGENERICSHAPE_2.ConvertToStdString());
  EXPECT_EQ("CatiaPartNumber", KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString());
  EXPECT_GT(KDNFakeSessionNode::s_iLiveNodes, iNodesBefore);

  // -- session configuration: the server answers without multishape and with
  //    another part class; the cached switches follow.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  KDNSessionAttrs Configured = kServerA;
  // The entries are changed by position, so a new line ahead of them in kServerA would make these
  // two assignments hit other attributes.
  Configured[2].second = "false";           // UseMultishape
  Configured[3].second = "CAD Part New";    // CATPartType
  ASSERT_EQ(S_OK, KDNStoreSession(Configured));
  // The login flag is still on, so it is the removal before the store that frees the switch; a
  // second store alone leaves fixed values in place.
  EXPECT_FALSE(KDNPdmSessionUtil::UseMultishape());
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::IsCatiaFileType("CAD Part Old", &bFlag));
  EXPECT_FALSE(bFlag);
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::IsCatiaFileType("CAD Part New", &bFlag));
  EXPECT_TRUE(bFlag);
  // The rule was set by SetAutonameRule and is not among the server's attributes, so the removal
  // drops it and the new store doesn't bring it back.
  EXPECT_EQ("", KDNPdmSessionUtil::GetCurrentAutonameRule().ConvertToStdString());
  EXPECT_EQ("stp", usGENERICSHAPE_2.ConvertToStdString());

  // -- logout
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::ClearSessionLoginInformation());
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::ClearSessionState());

  const LoginData data = ReadLogin();
  EXPECT_EQ("", data.User + data.Password + data.Xml + data.System + data.Database);
  // The ended session's node stays until the next session replaces it: the
  // file-service target still answers from it.
  EXPECT_GT(KDNFakeSessionNode::s_iLiveNodes, iNodesBefore) << "the session node stays";
  CATUnicodeString usProtocol, usHost, usPort, usWebApp;
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetPdmSessionInformation(&usProtocol, &usHost, &usPort, &usWebApp));
  EXPECT_EQ("https://a.example:443/InnovatorServer",
            (usProtocol + "://" + usHost + ":" + usPort + "/" + usWebApp).ConvertToStdString());
  EXPECT_FALSE(KDNPdmSessionUtil::PdmSessionStringAttrExists("CATPartType"));
  EXPECT_EQ("", KDNPdmSessionUtil::GetKdnConfigItemTimeStamp().ConvertToStdString());
  EXPECT_EQ("?", KDNPdmSessionUtil::GetServerVersion().ConvertToStdString());
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::IsDefinedAsDerivedFile("pdf", &bFlag));
  EXPECT_FALSE(bFlag);
  // Server A's "true" was fixed under the login, so false here shows that logout freed the switch
  // as well as emptying the store.
  EXPECT_FALSE(KDNPdmSessionUtil::UseBomPartStructure());
  // The generic-shape extensions are the process's, not the session's.
  EXPECT_EQ("stp", usGENERICSHAPE_2.ConvertToStdString());
  EXPECT_EQ("CadPartNumber", KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString());
  EXPECT_FALSE(KDNGlobVarsUtil::GetLoginOk());
  // Filled beforehand so that the check sees the getter write an empty string, not merely leave
  // the variable alone.
  CATUnicodeString usSessionId = "untouched";
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetSessionId(&usSessionId));
  EXPECT_EQ("", usSessionId.ConvertToStdString());

  // -- login to server B
  schema.SetAttribute("UseBomPartStructure", "false");
  InstallSchema(schema);
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("bob", "digest-b", "<login/>", "Aras", "dbB"));
  ASSERT_EQ(S_OK, KDNStoreSession(kServerB));
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::GetServerVersionMatch(&usServer, &usClient));
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::CheckServerDatamodelMatch());
  KDNGlobVarsUtil::SetLoginOk(TRUE);

  EXPECT_FALSE(KDNPdmSessionUtil::UseBomPartStructure());
  EXPECT_FALSE(KDNPdmSessionUtil::UseMultishape());
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::IsCatiaFileType("CAD Part New", &bFlag));
  EXPECT_FALSE(bFlag);
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::IsCatiaFileType("Document Part", &bFlag));
  EXPECT_TRUE(bFlag);
  // The relation class output may be null; here only the flag is wanted.
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::GetDesignTableInformation(&bFlag, NULL));
  EXPECT_FALSE(bFlag);
  // "CAD Step" was server A's GenericShapeType2. Server B sends no such type, so the mapping must
  // fail, although the extension from A is still set.
  CATUnicodeString usDocType = "untouched";
  EXPECT_TRUE(FAILED(KDNPdmSessionUtil::CatDocTypePdmToCat("CAD Step", &usDocType)));
  EXPECT_EQ("stp", usGENERICSHAPE_2.ConvertToStdString()) << "server B sends no extension of its own";
  EXPECT_EQ("CadPartNumber", KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString());
  CATUnicodeString usBaseClass;
  // The base class now comes from server B's CadFileType; server A sent "CAD" under CatiaFileType.
  EXPECT_EQ(S_OK, KDNPdmSessionUtil::GetCatiaFileBaseClass(&usBaseClass));
  EXPECT_EQ("Document", usBaseClass.ConvertToStdString());
  const LoginData dataB = ReadLogin();
  EXPECT_EQ("bob", dataB.User);
  EXPECT_EQ("dbB", dataB.Database);
  // Server B's node replaced A's: it names no file-service target.
  EXPECT_TRUE(FAILED(KDNPdmSessionUtil::GetPdmSessionInformation(&usProtocol, &usHost, &usPort, &usWebApp)));
  // Drops the error left by the refused calls above, so that it isn't still pending when another
  // test looks at the last error.
  CATError::CATCleanLastError();
}

}  // namespace
