// The session commands: the end of the session stops a running request
// before it clears anything and leaves the process logged out also without
// the session event publisher; the login command shows its dialog, or
// confirms it hidden at once or from a one-second time-out, and sets anew
// what the later requests rely on.

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATInteractiveApplication.h"
#include "CATApplicationFrame.h"
#include "CATCommandCreation.h"
#include "CATDlgDocument.h"
#include "CATDlgNotifyDriver.h"
#include "CATGetCATIALevelInfo.h"
#include "KDNEventPublisherObject.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNDebugUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLoadManager.h"
#include "KDNLoginCmd.h"
#include "KDNLoginDialog.h"
#include "KDNLogoutCmd.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaDataSource.h"
#include "KDNSchemaDataSourceValue.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

namespace {

// A running request that notes what the session held when it was cancelled.
class CancelledRequest : public KDNGVFakeAsyncRequest {
 public:
  HRESULT CancelPdmRequest() override {
    unsigned char bLoginDataSet = 0;
    KDNPdmSessionUtil::GetSessionLoginInformation(nullptr, nullptr, nullptr, nullptr, nullptr, 0, &bLoginDataSet);
    m_Cancels.push_back(KDNGlobVarsUtil::GetLoginOk() && bLoginDataSet ? "cancelled in the session"
                                                                        : "cancelled after the session");
    return S_OK;
  }
  std::vector<std::string> m_Cancels;
};

class SessionCommands : public KDNGlobVarsTest {
 protected:
  void TearDown() override {
    KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "");
    CATApplication::MainApplication()->RunUntilIdle();
    CATApplicationFrame::DeleteFrame();
    KDNGlobVarsTest::TearDown();
  }
  // The login dialogs under the application window.
  static std::vector<KDNLoginDialog*> LoginDialogs() {
    std::vector<KDNLoginDialog*> Dialogs;
    CATDlgDocument* pAppDoc = CATApplicationFrame::GetFrame()->GetApplicationDocument();
    for (int i = 1; i <= pAppDoc->GetChildCount(); i++)
      if (auto* pDialog = dynamic_cast<KDNLoginDialog*>(pAppDoc->GetChildFromChildNumber(i))) Dialogs.push_back(pDialog);
    return Dialogs;
  }
  // A login form of a user and a required database.
  void InstallLoginForm(const std::string& iSettings = "") {
    m_SchemaXml.Replace("<form name=\"Login\">\n      <formAttribute name=\"login_name\"/>\n    </form>",
                        "<form name=\"Login\">\n"
                        "<kdnFormAttribute name=\"KDNLoginUser\" widgetType=\"SingleLineEditor\" mode=\"update\"/>\n"
                        "<kdnFormAttribute name=\"LoginDatabase\" widgetType=\"SingleLineEditor\" mode=\"update\" "
                        "required=\"true\"/>\n</form>");
    m_SchemaXml.Add("<kdnAttribute name=\"KDNLoginUser\" displayName=\"User\" kdnAttrInfo=\"LoginUser\"/>");
    m_SchemaXml.Add("<kdnAttribute name=\"LoginDatabase\" displayName=\"Database\"/>");
    if (!iSettings.empty()) m_SchemaXml.Add(iSettings);
    InstallSchema();
    CATDlgNotifyDriver::Reset();
  }
  void RunLogin(unsigned char bDirectConfirm) {
    KDNLoginCmd* pCmd = new KDNLoginCmd(bDirectConfirm);
    EXPECT_EQ(pCmd->Execute(), S_OK);
    CATApplication::MainApplication()->RunUntilIdle();
  }
};

// The end of the session in a process without the session event publisher
// (none is made in this program): the request is stopped first, and the
// login flag ends cleared.
TEST_F(SessionCommands, SessionEndStopsTheRequestFirstAndClearsTheLoginFlag) {
  ASSERT_EQ(GetEventPublisherObject(), nullptr);
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  ASSERT_EQ(KDNPdmSessionUtil::SetSessionLoginInformation("demo", "secret", "<request/>", "Aras", "DemoDB"), S_OK);
  CancelledRequest* pRequest = new CancelledRequest();
  KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(pRequest), "test");

  KDNLogoutCmd::DeleteSessionData();
  EXPECT_EQ(pRequest->m_Cancels, (std::vector<std::string>{"cancelled in the session"}));
  EXPECT_FALSE(KDNGlobVarsUtil::GetLoginOk());
  EXPECT_FALSE(KDNGlobVarsUtil::AsyncPdmRequestIsRunning("test", FALSE));
  unsigned char bLoginDataSet = 1;
  KDNPdmSessionUtil::GetSessionLoginInformation(nullptr, nullptr, nullptr, nullptr, nullptr, 0, &bLoginDataSet);
  EXPECT_FALSE(bLoginDataSet);

  // A second end finds nothing left to stop.
  KDNLogoutCmd::DeleteSessionData();
  EXPECT_EQ(pRequest->m_Cancels.size(), 1u);
  pRequest->Release();
}

// The PDM nodes and the load registry of the ended session are emptied with
// it: nothing the session loaded stays linked or marked for the next one.
TEST_F(SessionCommands, SessionEndEmptiesTheNodeContainerAndTheLoadRegistry) {
  KDNIPdmNodeCont_var spCont;
  KDNGVFakeGlobal* pGlobal = KDNGVInstallRealPdmNodeContainer(spCont);
  ASSERT_TRUE(pGlobal && !!spCont);
  CATBaseUnknown_var spNode;
  ASSERT_EQ(spCont->CreatePdmObjNode("K1", &spNode, TRUE), S_OK);
  CATListValCATBaseUnknown_var Nodes;
  ASSERT_EQ(spCont->GetAllPdmNodes(&Nodes), S_OK);
  ASSERT_EQ(Nodes.Size(), 1);
  ASSERT_EQ(g_KDNLoadManager.SetPartNumberIsProcessed("PART-A", 1), S_OK);
  ASSERT_EQ(g_KDNLoadManager.SetOriginatesFrom("A.CATDrawing", "CAD-1"), S_OK);
  unsigned char bProcessed = 0;
  ASSERT_EQ(g_KDNLoadManager.GetPartNumberIsProcessed("PART-A", &bProcessed), S_OK);
  ASSERT_TRUE(bProcessed);

  KDNLogoutCmd::DeleteSessionData();
  bProcessed = 1;
  kdn_test::ForgetError(g_KDNLoadManager.GetPartNumberIsProcessed("PART-A", &bProcessed));
  EXPECT_FALSE(bProcessed);
  CATUnicodeString usOrigin = "unread";
  kdn_test::ForgetError(g_KDNLoadManager.GetOriginatesFrom("A.CATDrawing", &usOrigin));
  EXPECT_NE(usOrigin.ConvertToStdString(), "CAD-1");
  Nodes.RemoveAll();
  ASSERT_EQ(spCont->GetAllPdmNodes(&Nodes), S_OK);
  EXPECT_EQ(Nodes.Size(), 0);
  spNode = NULL_var;
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
  pGlobal->Release();
}

// The values a data source took from the ended session are dropped with it:
// the next session's dialogs offer that session's values.
TEST_F(SessionCommands, SessionEndDropsTheValuesTakenFromTheSession) {
  m_SchemaXml.Add("<dataSource name=\"DefaultDatabase\" type=\"PdmSessionAttrSingleValue\"/>");
  InstallSchema();
  KDNSchemaDataSource* pDataSource = nullptr;
  ASSERT_EQ(KDNSchemaUtil::GetDataSourcePtr("DefaultDatabase", &pDataSource), S_OK);
  auto FirstValue = [&]() {
    KDNSchemaDataSourceValue* pValue = nullptr;
    if (FAILED(pDataSource->GetValuePtr(1, &pValue)) || !pValue) return std::string("<none>");
    return pValue->GetName().ConvertToStdString();
  };
  ASSERT_EQ(KDNStoreSession({{"DefaultDatabase", "Innovator-1"}}), S_OK);
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  EXPECT_EQ(FirstValue(), "Innovator-1");

  KDNLogoutCmd::DeleteSessionData();
  ASSERT_EQ(KDNStoreSession({{"DefaultDatabase", "Innovator-2"}}), S_OK);
  EXPECT_EQ(FirstValue(), "Innovator-2");
}

// The error the workbench met at start-up is shown by the first login, which
// opens no dialog; the next login runs as usual.
TEST_F(SessionCommands, AStartUpErrorIsShownByTheFirstLoginOnly) {
  InstallLoginForm();
  CATApplicationFrame::CreateFrame();
  CATError* pKept = KDNMessageUtil::ExMapDirDoesNotExistWarning("kept at start-up");
  ASSERT_NE(pKept, nullptr);
  KDNGlobVarsUtil::SetError(pKept);
  RunLogin(TRUE);
  const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].text.ConvertToStdString().find("kept at start-up"), std::string::npos)
      << Boxes[0].text.ConvertToStdString();
  EXPECT_TRUE(LoginDialogs().empty());
  CATError* pSlot = pKept;
  KDNGlobVarsUtil::GetError(&pSlot);
  EXPECT_EQ(pSlot, nullptr);

  RunLogin(TRUE);
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
  EXPECT_EQ(LoginDialogs().size(), 1u);
  pKept->Release();
}

// An exchange folder that cannot be used stops the login with its warning
// before the dialog; a sound one lets the login publish the schema's PDM
// system, customization and display name.
TEST_F(SessionCommands, AnUnusableExchangeFolderStopsTheLoginBeforeItsDialog) {
  InstallLoginForm();
  CATApplicationFrame::CreateFrame();
  KDNSchema* pSchema = nullptr;
  KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  ASSERT_NE(pSchema, nullptr);
  ASSERT_EQ(pSchema->SetExMapPath((m_ExMap.string() + "/").c_str()), S_OK);
  ASSERT_EQ(pSchema->SetExMapPathValid(0), S_OK);
  RunLogin(TRUE);
  const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(Boxes.size(), 1u);
  const std::string Shown = Boxes[0].title.ConvertToStdString() + ": " + Boxes[0].text.ConvertToStdString();
  EXPECT_NE(Shown.find("1036"), std::string::npos) << Shown;
  EXPECT_NE(Shown.find(m_ExMap.string()), std::string::npos) << Shown;
  EXPECT_TRUE(LoginDialogs().empty());

  ASSERT_EQ(pSchema->SetExMapPath(m_ExMap.string().c_str()), S_OK);
  ASSERT_EQ(KDNGlobVarsUtil::SetPdmSystem("stale system"), S_OK);
  ASSERT_EQ(KDNGlobVarsUtil::SetPdmCustomization("stale customization"), S_OK);
  ASSERT_EQ(KDNGlobVarsUtil::SetPdmDisplayName("stale name"), S_OK);
  RunLogin(TRUE);
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
  EXPECT_EQ(LoginDialogs().size(), 1u);
  CATUnicodeString usSystem, usCustomization, usDisplayName;
  KDNGlobVarsUtil::GetPdmSystem(&usSystem);
  KDNGlobVarsUtil::GetPdmCustomization(&usCustomization);
  KDNGlobVarsUtil::GetPdmDisplayName(&usDisplayName);
  EXPECT_EQ(usSystem.ConvertToStdString(), pSchema->GetSystem().ConvertToStdString());
  EXPECT_EQ(usCustomization.ConvertToStdString(), pSchema->GetCustomization().ConvertToStdString());
  EXPECT_EQ(usDisplayName.ConvertToStdString(), pSchema->GetSystemDisplayName().ConvertToStdString());
}

// Without a schema the login has nothing to prepare: the command returns the
// failure to its base, which reports it, and no login dialog is made.
TEST_F(SessionCommands, WithoutASchemaTheLoginFailsBeforeItsDialog) {
  CATApplicationFrame::CreateFrame();
  m_pCurrentSchema.reset();
  KDNSchema* pSchema = nullptr;
  KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  ASSERT_EQ(pSchema, nullptr);
  KDNLoginCmd* pCmd = new KDNLoginCmd(TRUE);
  EXPECT_EQ(kdn_test::kAssertionFailed + "pSchema != NULL", kdn_test::Outcome(pCmd->Execute()));
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_TRUE(LoginDialogs().empty());
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
  pCmd->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
}

TEST_F(SessionCommands, LoginDialogIsShownUnlessTheSchemaHidesIt) {
  InstallLoginForm();
  CATApplicationFrame::CreateFrame();
  RunLogin(TRUE);
  std::vector<KDNLoginDialog*> Dialogs = LoginDialogs();
  ASSERT_EQ(Dialogs.size(), 1u);
  EXPECT_EQ(Dialogs[0]->GetVisibility(), static_cast<CATULong>(CATDlgShow));
  EXPECT_EQ(CATApplication::MainApplication()->GetTimeOutCount(), 0);
}

// Hidden: confirmed at once with direct confirm, else one second later; the
// session keeps no login data and the form's required fields are empty, so
// the confirmed login stops with the warning. Nobody could correct a hidden
// dialog: it ends.
TEST_F(SessionCommands, HiddenLoginIsConfirmedAtOnceOrAfterOneSecond) {
  InstallLoginForm("<settings><setting name=\"ShowLoginDialog\" value=\"false\"/></settings>");
  CATApplicationFrame::CreateFrame();
  CATApplication* pApplication = CATApplication::MainApplication();

  RunLogin(TRUE);
  EXPECT_EQ(CATDlgNotifyDriver::TakeShownBoxes().size(), 1u) << "the confirmed login did not run";
  EXPECT_TRUE(LoginDialogs().empty()) << "a hidden dialog nobody can correct stayed";
  EXPECT_EQ(pApplication->GetTimeOutCount(), 0);

  RunLogin(FALSE);
  ASSERT_EQ(LoginDialogs().size(), 1u);
  KDNLoginDialog* pDeferred = LoginDialogs()[0];
  EXPECT_EQ(pDeferred->GetVisibility(), static_cast<CATULong>(CATDlgHide));
  EXPECT_EQ(pApplication->GetTimeOutCount(pDeferred), 1);
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty()) << "confirmed before its time";
  pApplication->RunFor(1100);
  EXPECT_EQ(CATDlgNotifyDriver::TakeShownBoxes().size(), 1u);
  EXPECT_TRUE(LoginDialogs().empty());
  EXPECT_EQ(pApplication->GetTimeOutCount(), 0);

  // Made by class name, as the header makes it: only an argument that
  // points to the integer 1 confirms at once.
  const int iOne = 1, iZero = 0, iTwo = 2;
  struct Row {
    const char* pcCase;
    const void* pArgument;
    bool bAtOnce;
  } Rows[] = {
      {"1", &iOne, true},
      {"0", &iZero, false},
      {"2", &iTwo, false},
      {"none", nullptr, false},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    CATCommand* pCommand = CATCreateCommandByName("KDNLoginCmd", const_cast<void*>(r.pArgument));
    KDNLoginCmd* pCmd = dynamic_cast<KDNLoginCmd*>(pCommand);
    ASSERT_NE(pCmd, nullptr);
    // Made as a command, it is activated by the loop, which runs it.
    pApplication->RunUntilIdle();
    EXPECT_EQ(CATDlgNotifyDriver::TakeShownBoxes().size(), r.bAtOnce ? 1u : 0u);
    EXPECT_EQ(LoginDialogs().size(), r.bAtOnce ? 0u : 1u);
    pApplication->RunFor(1100);
    CATDlgNotifyDriver::TakeShownBoxes();
    EXPECT_TRUE(LoginDialogs().empty());
    EXPECT_EQ(pApplication->GetTimeOutCount(), 0);
  }
}

// The deferred login first refreshes the display; a display that cannot be
// refreshed then gets another second, and the login runs after the refresh
// that works.
TEST_F(SessionCommands, HiddenLoginWaitsForTheDisplayToBeRefreshed) {
  InstallLoginForm("<settings><setting name=\"ShowLoginDialog\" value=\"false\"/></settings>");
  CATApplicationFrame::CreateFrame();
  CATInteractiveApplication* pApplication = dynamic_cast<CATInteractiveApplication*>(CATApplication::MainApplication());
  ASSERT_NE(pApplication, nullptr);
  const int iRefreshes = pApplication->GetUpdateDisplayCount();
  CATInteractiveApplication::FailNextUpdateDisplays(1);
  RunLogin(FALSE);
  ASSERT_EQ(LoginDialogs().size(), 1u);
  KDNLoginDialog* pDeferred = LoginDialogs()[0];
  pApplication->RunFor(1100);
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty()) << "confirmed without the display refreshed";
  ASSERT_EQ(LoginDialogs().size(), 1u);
  EXPECT_EQ(pApplication->GetTimeOutCount(pDeferred), 1) << "tried again one second later";
  EXPECT_EQ(pApplication->GetUpdateDisplayCount(), iRefreshes);
  pApplication->RunFor(1000);
  EXPECT_EQ(pApplication->GetUpdateDisplayCount(), iRefreshes + 1);
  EXPECT_EQ(CATDlgNotifyDriver::TakeShownBoxes().size(), 1u) << "the confirmed login did not run";
  EXPECT_TRUE(LoginDialogs().empty());
  EXPECT_EQ(pApplication->GetTimeOutCount(), 0);
  CATInteractiveApplication::FailNextUpdateDisplays(0);
}

// A login dialog whose build failed (a form field of no attribute) has told
// why and is gone: it is neither shown nor confirmed, at once or later.
TEST_F(SessionCommands, LoginDialogWhoseBuildFailedIsNeitherShownNorConfirmed) {
  const kdn_current_schema_test::SchemaXml Minimal = m_SchemaXml;
  for (const char* pcShow : {"true", "false"}) {
    m_SchemaXml.Add(std::string("<settings><setting name=\"ShowLoginDialog\" value=\"") + pcShow +
                    "\"/></settings>");
    InstallSchema();
    CATApplicationFrame::CreateFrame();
    CATDlgNotifyDriver::Reset();
    for (unsigned char bDirectConfirm : {TRUE, FALSE}) {
      KDNGlobVarsUtil::SetLoginOk(TRUE);
      RunLogin(bDirectConfirm);
      EXPECT_TRUE(LoginDialogs().empty()) << pcShow;
      EXPECT_EQ(CATApplication::MainApplication()->GetTimeOutCount(), 0) << pcShow;
      CATApplication::MainApplication()->RunFor(1100);
      EXPECT_TRUE(KDNGlobVarsUtil::GetLoginOk()) << "a failed dialog was confirmed";
    }
    CATApplicationFrame::DeleteFrame();
    m_SchemaXml = Minimal;
  }
}

}  // namespace

namespace {

// The login stores the level of the running CATIA; a level that cannot be
// read keeps the one stored before.
TEST_F(SessionCommands, TheLoginStoresTheRunningCatiaLevel) {
  InstallLoginForm();
  CATApplicationFrame::CreateFrame();
  KDNGlobVarsUtil::SetCatiaInformation(0, 0, 0, 0, "");
  RunLogin(TRUE);
  CATUnicodeString usLevel, usBuildDate;
  int iServicePack = -1;
  KDNGlobVarsUtil::GetCatiaInformation(&usLevel);
  KDNGlobVarsUtil::GetCatiaInformation(nullptr, nullptr, &iServicePack, nullptr, &usBuildDate);
  EXPECT_EQ(usLevel, "V5R36");
  EXPECT_EQ(iServicePack, 2);
  EXPECT_EQ(usBuildDate, "2025-11-03");

  CATCATIALevelInfo Other;
  Other.Version = 5;
  Other.Release = 40;
  CATSetCATIALevelInfoForTests(Other, true);
  RunLogin(TRUE);
  KDNGlobVarsUtil::GetCatiaInformation(&usLevel);
  EXPECT_EQ(usLevel, "V5R36") << "a failed read keeps the level";
  CATSetCATIALevelInfoForTests(Other, false);
  RunLogin(TRUE);
  KDNGlobVarsUtil::GetCatiaInformation(&usLevel);
  EXPECT_EQ(usLevel, "V5R40");
  CATResetCATIALevelInfoForTests();
  KDNGlobVarsUtil::SetCatiaInformation(0, 0, 0, 0, "");
  for (KDNLoginDialog* pDialog : LoginDialogs()) pDialog->RequestDelayedDestruction();
}

// Every login sets what the later requests rely on anew: the client
// programs' debugging only from the exact value "ON" of their environment
// settings, and never back off; the prompting of internal errors from the
// schema, off when the schema does not ask for it, whatever it was before.
TEST_F(SessionCommands, TheLoginPreparesTheProcessStateForTheRequests) {
  struct Row {
    const char* pcSoapDebug;  // null: not set
    const char* pcFileDebug;
    bool bPromptSetting;
    bool bPromptBefore;
    bool bSoapDebug, bFileDebug, bPrompt;
  } Rows[] = {
      {nullptr, nullptr, false, true, false, false, false},
      {"on", "On", false, false, false, false, false},
      {"ON", nullptr, true, false, true, false, true},
      {nullptr, "ON", true, true, false, true, true},
  };
  InstallLoginForm();
  bool bPromptSettingInstalled = false;
  // The rows without the schema setting come first.
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.pcSoapDebug ? r.pcSoapDebug : "-") + "/" + (r.pcFileDebug ? r.pcFileDebug : "-") +
                 (r.bPromptSetting ? " prompting" : ""));
    if (r.bPromptSetting && !bPromptSettingInstalled) {
      m_SchemaXml.Add("<settings><setting name=\"PromptInternalErrors\" value=\"true\"/></settings>");
      InstallSchema();
      bPromptSettingInstalled = true;
    }
    CATApplicationFrame::CreateFrame();
    kdn_test::EnvGuard Env;
    if (r.pcSoapDebug) Env.Set("KDN_SOAPCLIENT_DEBUG", r.pcSoapDebug); else Env.Unset("KDN_SOAPCLIENT_DEBUG");
    if (r.pcFileDebug) Env.Set("KDN_FILECLIENT_DEBUG", r.pcFileDebug); else Env.Unset("KDN_FILECLIENT_DEBUG");
    KDNGlobVarsUtil::SetSoapClientDebug(FALSE);
    KDNGlobVarsUtil::SetFileClientDebug(FALSE);
    KDNGlobVarsUtil::SetPromptInternalErrors(r.bPromptBefore ? TRUE : FALSE);
    // The process state carries this library's trace switch and level.
    KDNGlobVarsUtil::SetDebugFlagStatus(KDNDebugUtil::GetDebugStatus() ? FALSE : TRUE, 7);
    RunLogin(FALSE);
    EXPECT_EQ(KDNGlobVarsUtil::SoapClientDebug() != FALSE, r.bSoapDebug);
    EXPECT_EQ(KDNGlobVarsUtil::FileClientDebug() != FALSE, r.bFileDebug);
    EXPECT_EQ(KDNGlobVarsUtil::GetPromptInternalErrors() != FALSE, r.bPrompt);
    CATBoolean bTraceOn = FALSE;
    int iTraceLevel = -1;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetDebugFlagStatus(&bTraceOn, &iTraceLevel));
    EXPECT_EQ(bTraceOn != FALSE, KDNDebugUtil::GetDebugStatus() != FALSE);
    EXPECT_EQ(iTraceLevel, KDNDebugUtil::GetDebugTraceLevel());
    // A second login without the settings leaves the debugging on.
    Env.Unset("KDN_SOAPCLIENT_DEBUG");
    Env.Unset("KDN_FILECLIENT_DEBUG");
    RunLogin(FALSE);
    EXPECT_EQ(KDNGlobVarsUtil::SoapClientDebug() != FALSE, r.bSoapDebug);
    EXPECT_EQ(KDNGlobVarsUtil::FileClientDebug() != FALSE, r.bFileDebug);
    for (KDNLoginDialog* pDialog : LoginDialogs()) pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    CATApplicationFrame::DeleteFrame();
  }
  KDNGlobVarsUtil::SetSoapClientDebug(FALSE);
  KDNGlobVarsUtil::SetFileClientDebug(FALSE);
  KDNGlobVarsUtil::SetPromptInternalErrors(FALSE);
}

// The login takes the date format of the always-logged end lines from
// "KDN_DATETIME_FORMATSTRING" when it is set and not empty; otherwise the
// format in force stays.
TEST_F(SessionCommands, TheLoginTakesTheTraceDateFormatFromTheEnvironment) {
  struct Row {
    const char* pcFormat;  // null: not set
    const char* pcTimeText;
  } Rows[] = {
      {"STAMP-%Y", " at STAMP-"},
      {"", " at 1999-"},
      {nullptr, " at 1999-"},
  };
  InstallLoginForm();
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcFormat ? r.pcFormat : "-");
    KDNDebugUtil::SetDatetimeFormatString("1999-%Y");
    CATApplicationFrame::CreateFrame();
    kdn_test::EnvGuard Env;
    if (r.pcFormat) Env.Set("KDN_DATETIME_FORMATSTRING", r.pcFormat); else Env.Unset("KDN_DATETIME_FORMATSTRING");
    RunLogin(FALSE);
    for (KDNLoginDialog* pDialog : LoginDialogs()) pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    CATApplicationFrame::DeleteFrame();

    // An always-logged scope closed while tracing shows the format taken.
    std::ostringstream Captured;
    std::streambuf* pOld = std::cout.rdbuf(Captured.rdbuf());
    KDNDebugUtil::SetSuperDebugMode("", 1);
    { KDNDebugUtil Scope("SessionCommands::DateFormat", 7, 1); }
    KDNDebugUtil::SetSuperDebugMode("", 0);
    std::cout.rdbuf(pOld);
    EXPECT_NE(Captured.str().find(std::string("SessionCommands::DateFormat:7 end: ")), std::string::npos)
        << Captured.str();
    EXPECT_NE(Captured.str().find(r.pcTimeText), std::string::npos) << Captured.str();
  }
  KDNDebugUtil::SetDatetimeFormatString("%Y-%m-%d/%H:%M:%S");
}

// An expired session: nothing is asked without a user; No ends the session;
// Yes opens the login dialog for the kept user and keeps the session, and a
// second caller of the same expiry is not asked again while it is open.
TEST_F(SessionCommands, AnExpiredLoginAsksOnceWhetherToLogInAgain) {
  InstallLoginForm();
  CATApplicationFrame::CreateFrame();
  KDNLogoutCmd::LoginExpired();
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty()) << "nobody logged in: nothing to ask";

  for (const bool bYes : {false, true}) {
    SCOPED_TRACE(bYes ? "Yes" : "No");
    KDNGlobVarsUtil::SetLoginOk(TRUE);
    ASSERT_EQ(KDNPdmSessionUtil::SetSessionLoginInformation("demo", "secret", "<request/>", "Aras", "DemoDB"), S_OK);
    CATDlgNotifyDriver::QueueAnswer(bYes ? CATDlgNotifyDriver::Yes : CATDlgNotifyDriver::No);
    KDNLogoutCmd::LoginExpired();
    KDNLogoutCmd::LoginExpired();
    const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
    ASSERT_EQ(Boxes.size(), 1u) << "asked once";
    EXPECT_EQ(Boxes[0].title, "PDM session expired");
    EXPECT_EQ(KDNGlobVarsUtil::GetLoginOk() ? true : false, bYes);
    CATApplication::MainApplication()->RunUntilIdle();
    const std::vector<KDNLoginDialog*> Dialogs = LoginDialogs();
    ASSERT_EQ(Dialogs.size(), bYes ? 1u : 0u);
    if (bYes) {
      EXPECT_EQ(Dialogs[0]->GetVisibility(), static_cast<CATULong>(CATDlgShow));
      // Its Cancel ends the session.
      Dialogs[0]->DiaCANCELNotif(nullptr, nullptr, nullptr);
      CATApplication::MainApplication()->RunUntilIdle();
      EXPECT_FALSE(KDNGlobVarsUtil::GetLoginOk());
      EXPECT_TRUE(LoginDialogs().empty());
    }
  }
}

}  // namespace
