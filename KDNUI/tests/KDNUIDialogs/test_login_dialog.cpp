// The login dialog: the login request written from the form's fields, the
// query-form check of its build, the re-login form, and the typed password,
// which no road out of the dialog leaves in the process.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATDlgEditor.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgWidgetDriver.h"
#include "KDNDialogElementContainer.h"
#include "KDNDialogUtil.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLoginDialog.h"
#include "KDNPdmSessionUtil.h"

namespace {

const char* const kCanary = "Kan4ry-login-7";

class LoginDialogTest : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    m_SchemaXml.Replace("<form name=\"Login\">\n      <formAttribute name=\"login_name\"/>\n    </form>",
                        "<form name=\"Login\">\n"
                        "<kdnFormAttribute name=\"KDNLoginUser\" widgetType=\"SingleLineEditor\" mode=\"update\" "
                        "required=\"true\"/>\n"
                        "<kdnFormAttribute name=\"KDNLoginPassword\" widgetType=\"SingleLineEditor\" mode=\"update\"/>\n"
                        "<kdnFormAttribute name=\"LoginDatabase\" widgetType=\"SingleLineEditor\" mode=\"update\" "
                        "required=\"true\"/>\n</form>");
    m_SchemaXml.Add("<kdnAttribute name=\"KDNLoginUser\" displayName=\"User\" kdnAttrInfo=\"LoginUser\"/>");
    m_SchemaXml.Add("<kdnAttribute name=\"KDNLoginPassword\" displayName=\"Password\" kdnAttrInfo=\"LoginPassword\"/>");
    m_SchemaXml.Add("<kdnAttribute name=\"LoginDatabase\" displayName=\"Database\"/>");
    InstallSchema();
    ASSERT_EQ(KDNGlobVarsUtil::SetPdmCustomization("Std"), S_OK);
    CATApplicationFrame::CreateFrame();
    CATDlgNotifyDriver::Reset();
    KDNDialogUtil::ClearPwdStr();
  }
  void TearDown() override {
    CATApplication::MainApplication()->RunUntilIdle();
    CATApplicationFrame::DeleteFrame();
    CATDlgNotifyDriver::Reset();
    KDNDialogUtil::ClearPwdStr();
    KDNPdmSessionUtil::ClearSessionLoginInformation();
    KDNGlobVarsTest::TearDown();
  }
  static CATUnicodeString Buffer() {
    CATUnicodeString usPassword;
    EXPECT_EQ(KDNDialogUtil::GetPwdStr(&usPassword), S_OK);
    return usPassword;
  }
  static void TypeInto(KDNLoginDialog* pDialog, const char* pcField, const char* pcText) {
    CATDialog* pWidget = CATDlgWidgetDriver::FindWidget(pDialog, pcField);
    ASSERT_NE(pWidget, nullptr) << CATDlgWidgetDriver::LastError();
    ASSERT_EQ(CATDlgWidgetDriver::Type(pWidget, pcText), S_OK) << CATDlgWidgetDriver::LastError();
  }
  static KDNLoginDialog* BuiltDialog() {
    KDNLoginDialog* pDialog = new KDNLoginDialog();
    pDialog->Build();
    EXPECT_FALSE(pDialog->IsBeingDestroyed());
    // Return logs in.
    EXPECT_EQ(pDialog->GetDefaultButton(), CATDlgWndOK);
    pDialog->SetVisibility(CATDlgShow);
    return pDialog;
  }
};

// Every road out of a dialog that had a password typed empties the password
// buffer and the editor; only an OK stopped before anything is sent (an empty
// required field, a password the request cannot carry) keeps them, since the
// dialog stays for the user.
TEST_F(LoginDialogTest, NoRoadLeavesTheTypedPassword) {
  struct Road {
    const char* pcName;
    const char* pcDatabase;
    std::string Password;
    std::function<void(KDNLoginDialog*)> End;
    bool bEnded;
    const char* pcTold;  // what the box of a dialog that stays names
  };
  const std::string TabPassword = std::string(kCanary) + "\t1";
  const std::vector<Road> Roads = {
      {"OK that reached the login", "DemoDB", kCanary, [](KDNLoginDialog* p) { CATDlgWidgetDriver::Press(p, "OK"); },
       true, ""},
      {"OK with the database missing", "", kCanary, [](KDNLoginDialog* p) { CATDlgWidgetDriver::Press(p, "OK"); },
       false, "\"Database\""},
      // The request would carry it without the tab, the SOAP client with it.
      {"OK with a tab in the password", "DemoDB", TabPassword,
       [](KDNLoginDialog* p) { CATDlgWidgetDriver::Press(p, "OK"); }, false, "control character"},
      {"Cancel", "DemoDB", kCanary, [](KDNLoginDialog* p) { CATDlgWidgetDriver::Press(p, "Cancel"); }, true, ""},
      {"window close", "DemoDB", kCanary, [](KDNLoginDialog* p) { CATDlgWidgetDriver::Press(p, "WindowClose"); }, true,
       ""},
      {"the session's clean-up", "DemoDB", kCanary, [](KDNLoginDialog* p) { p->RequestDelayedDestruction(); }, true,
       ""},
  };
  for (const Road& Case : Roads) {
    SCOPED_TRACE(Case.pcName);
    KDNLoginDialog* pDialog = BuiltDialog();
    TypeInto(pDialog, "KDNLoginUser", "demo");
    TypeInto(pDialog, "KDNLoginPassword", Case.Password.c_str());
    if (*Case.pcDatabase) TypeInto(pDialog, "LoginDatabase", Case.pcDatabase);
    CATDlgWidgetDriver::Commit();
    ASSERT_EQ(Buffer(), Case.Password.c_str());
    Case.End(pDialog);
    EXPECT_EQ(pDialog->IsBeingDestroyed() != 0, Case.bEnded);
    if (!Case.bEnded) {
      EXPECT_EQ(Buffer(), Case.Password.c_str());
      const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
      ASSERT_EQ(Boxes.size(), 1u) << "the refusal was not told";
      EXPECT_NE(std::string(Boxes[0].text.ConvertToChar()).find(Case.pcTold), std::string::npos)
          << Boxes[0].text.ConvertToChar();
      // Nothing was sent: no login data is kept.
      CATUnicodeString usKeptUser;
      KDNPdmSessionUtil::GetSessionLoginInformation(&usKeptUser, nullptr, nullptr, nullptr, nullptr, TRUE);
      CATError::CATCleanLastError();
      EXPECT_EQ(usKeptUser, "");
      // The user can correct the value and press OK or Cancel again.
      EXPECT_EQ(pDialog->GetButtonSensitivity("OK"), static_cast<CATULong>(CATDlgEnable));
      EXPECT_EQ(pDialog->GetButtonSensitivity("Cancel"), static_cast<CATULong>(CATDlgEnable));
      pDialog->RequestDelayedDestruction();
    } else {
      CATDlgEditor* pEditor = dynamic_cast<CATDlgEditor*>(CATDlgWidgetDriver::FindWidget(pDialog, "KDNLoginPassword"));
      ASSERT_NE(pEditor, nullptr);
      EXPECT_EQ(pEditor->GetText(), "");
    }
    CATApplication::MainApplication()->RunUntilIdle();
    EXPECT_EQ(Buffer(), "");
    CATDlgNotifyDriver::Reset();
  }

  // The invisible login of the external API: the password only passes
  // through, and a failed session start is the answer.
  KDNLoginDialog* pInvisible = new KDNLoginDialog(1);
  pInvisible->Build();
  ASSERT_FALSE(pInvisible->IsBeingDestroyed());
  EXPECT_TRUE(FAILED(pInvisible->SetLoginData("demo", kCanary, "DemoDB", "")));
  EXPECT_EQ(Buffer(), "");
  CATDlgEditor* pEditor = dynamic_cast<CATDlgEditor*>(CATDlgWidgetDriver::FindWidget(pInvisible, "KDNLoginPassword"));
  ASSERT_NE(pEditor, nullptr);
  EXPECT_EQ(pEditor->GetText(), "");
  pInvisible->RequestDelayedDestruction();
}

// A kept user (an expired session) gives the re-login form: the user shown
// and read-only, only the password can be typed. The Windows user that a
// "WinAuth" schema shows is no kept user: a first login there gets the
// fresh form with that user in it.
TEST_F(LoginDialogTest, AKeptUserGivesTheReloginForm) {
  struct Case {
    const char* pcName;
    bool bWinAuth;
    const char* pcKeptUser;  // null: none kept
    const char* pcShownUser;
    bool bRelogin;
  };
  const Case Cases[] = {
      {"a kept user", false, "demo", "demo", true},
      {"a Windows user, none kept", true, nullptr, "winuser", false},
  };
  const kdn_current_schema_test::SchemaXml Base = m_SchemaXml;
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcName);
    m_SchemaXml = Base;
    if (c.bWinAuth)
      m_SchemaXml.Replace(kSessionSettings, "<sessionSettings><passwordEncryption name=\"WinAuth\" "
                                            "windowsUserNameEnvVar=\"KDN_TEST_LOGIN_WINDOWS_USER\"/></sessionSettings>");
    InstallSchema();
    setenv("KDN_TEST_LOGIN_WINDOWS_USER", "winuser", 1);
    KDNPdmSessionUtil::ClearSessionLoginInformation();
    if (c.pcKeptUser)
      ASSERT_EQ(KDNPdmSessionUtil::SetSessionLoginInformation(c.pcKeptUser, "old", "<request/>", "Aras", "DemoDB"),
                S_OK);
    KDNLoginDialog* pDialog = BuiltDialog();
    const CATListPtrKDNDialogElementContainer& Fields = pDialog->GetFormFields();
    ASSERT_EQ(Fields.Size(), 3);
    for (int i = 1; i <= Fields.Size(); i++)
      EXPECT_EQ(Fields[i]->GetMode(),
                c.bRelogin && Fields[i]->GetName() != "KDNLoginPassword" ? "output" : "update")
          << Fields[i]->GetName().ConvertToChar();
    CATDlgEditor* pUser = dynamic_cast<CATDlgEditor*>(CATDlgWidgetDriver::FindWidget(pDialog, "KDNLoginUser"));
    ASSERT_NE(pUser, nullptr);
    EXPECT_EQ(pUser->GetText(), c.pcShownUser);
    EXPECT_EQ(FAILED(CATDlgWidgetDriver::Type(pUser, "other")), c.bRelogin);
    unsetenv("KDN_TEST_LOGIN_WINDOWS_USER");
    pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// The schema's query forms must hold their default sort attribute; a schema
// that breaks this ends the dialog at its build with the warning.
TEST_F(LoginDialogTest, QueryFormCheckOfTheBuild) {
  struct Case {
    const char* pcName;
    const char* pcObject;
    bool bRefused;
  };
  const Case Cases[] = {
      {"sort attribute in the form", "defaultSortAttribute=\"name\"><action name=\"Query\"/>", false},
      {"empty sort attribute", "defaultSortAttribute=\"\"><action name=\"Query\"/>", false},
      {"no Query action", "defaultSortAttribute=\"item\"><action name=\"Create\"/>", false},
      {"sort attribute missing", "defaultSortAttribute=\"item\"><action name=\"Query\"/>", true},
  };
  const kdn_current_schema_test::SchemaXml Base = m_SchemaXml;
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcName);
    m_SchemaXml = Base;
    m_SchemaXml.Add("<attribute name=\"name\" displayName=\"Name\"/>");
    m_SchemaXml.Add(std::string("<object name=\"Doc\" displayName=\"Doc\" icon=\"I_Doc\" ") + c.pcObject +
                    "<form name=\"Query\"><formAttribute name=\"name\"/></form></object>");
    InstallSchema();
    KDNLoginDialog* pDialog = new KDNLoginDialog();
    pDialog->Build();
    EXPECT_EQ(pDialog->IsBeingDestroyed() != 0, c.bRefused);
    const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
    if (c.bRefused) {
      ASSERT_EQ(Boxes.size(), 1u);
      EXPECT_NE(std::string(Boxes[0].text.ConvertToChar()).find("\"item\""), std::string::npos)
          << Boxes[0].text.ConvertToChar();
      // The object type is named as well.
      EXPECT_NE(std::string(Boxes[0].text.ConvertToChar()).find("\"Doc\""), std::string::npos)
          << Boxes[0].text.ConvertToChar();
    } else {
      EXPECT_TRUE(Boxes.empty());
      pDialog->RequestDelayedDestruction();
    }
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// The login request: the document's lines, every value escaped once (single
// values also without control characters), a name-value list by its pairs,
// the password from the password buffer.
TEST_F(LoginDialogTest, LoginRequestDocument) {
  auto Single = [](const char* pcName, const char* pcValue) {
    KDNDialogElementContainer* p = new KDNDialogElementContainer();
    p->SetName(pcName);
    p->SetIsSingleValue(TRUE);
    p->SetValue(pcValue, FALSE, FALSE);
    return p;
  };
  KDNDialogElementContainer* pUser = Single("User", "d<e&m\"o");
  KDNDialogElementContainer* pPassword = Single("Password", "****");
  KDNDialogElementContainer* pDatabase = Single("LoginDatabase", "Demo\tDB\n");
  KDNDialogElementContainer* pList = new KDNDialogElementContainer();
  pList->SetName("Roles");
  pList->SetIsValueSet(TRUE);
  CATListValCATUnicodeString Values;
  Values.Append("a<b");
  Values.Append("c&d");
  pList->SetValueSet(Values, FALSE);
  KDNDialogElementContainer* pPairs = new KDNDialogElementContainer();
  pPairs->SetName("Extra");
  pPairs->SetIsNameValueList(TRUE);
  CATListValCATUnicodeString Names;
  Names.Append("site");
  pPairs->SetNameValueListNames(Names);
  CATListValCATUnicodeString PairValues;
  PairValues.Append("Ulm & Neu-Ulm");
  pPairs->SetNameValueListValues(PairValues);
  KDNDialogUtil::PasswordInputCallback(kCanary, nullptr);

  CATListPtrKDNDialogElementContainer Fields;
  for (KDNDialogElementContainer* p : {pUser, pPassword, pDatabase, pList, pPairs}) Fields.Append(p);
  CATUnicodeString usDocument;
  ASSERT_EQ(KDNLoginDialog::CreateLoginAttributeStrings(Fields, &usDocument), S_OK);
  EXPECT_EQ(std::string(usDocument.ConvertToChar()),
            std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request customization=\"Std\">\n"
                        "<function name=\"login\">\n<o><a name=\"User\">d&lt;e&amp;m&quot;o</a>"
                        "<a name=\"Password\">") +
                kCanary +
                "</a><a name=\"LoginDatabase\">DemoDB</a>"
                "<a name=\"Roles\" type=\"GenericSimpleList\"><v>a&lt;b</v><v>c&amp;d</v></a>"
                "<a name=\"Extra\" type=\"GenericNameValueList\"><v name=\"site\">Ulm &amp; Neu-Ulm</v></a></o>\n"
                "</function>\n</request>\n");

  CATUnicodeString usEmpty;
  ASSERT_EQ(KDNLoginDialog::CreateLoginAttributeStrings(CATListPtrKDNDialogElementContainer(), &usEmpty), S_OK);
  EXPECT_EQ(std::string(usEmpty.ConvertToChar()),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request customization=\"Std\">\n"
            "<function name=\"login\">\n</function>\n</request>\n");
  for (KDNDialogElementContainer* p : {pUser, pPassword, pDatabase, pList, pPairs}) p->Release();
}

}  // namespace
