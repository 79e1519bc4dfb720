// The choice of the session's context product: the list the user sees, and
// the product OK or a double click stores. (Cancel, which undoes the login,
// runs against the peer in the host's tests.)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATDlgDialog.h"
#include "CATDlgMultiList.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgWidgetDriver.h"
#include "KDNInteractiveDialogTest.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSelectContextProductDialog.h"
#include "KDNTestSupport.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNSessionTestSupport.h"
#include "KDNPdmPeerTestSupport.h"
#include "KDNLoginDialog.h"
#include "CATSystemTestSupport.h"

namespace {

// Checks how the session's context product gets chosen: first the choice dialog alone, then whole
// logins against a simulated server. The fixture tests build the dialog from parallel lists of
// names and ids, drive its widgets and read the result back from the session-wide value in
// KDNGlobVarsUtil. The login tests install a schema, prepare the server's answers, log in through
// KDNLoginDialog and look whether the choice opened and what was stored. That value and the login
// state outlive a single dialog, so the tests empty them around their work. Closing takes effect
// through the event loop, which therefore runs before a test asks whether a dialog is gone.
class SelectContextProduct : public KDNInteractiveDialogTest {
 protected:
  // The stored product is global and not part of the fixture object, so it is emptied after the
  // base set-up; otherwise a choice left by an earlier test could pass for this test's result.
  void SetUp() override {
    KDNInteractiveDialogTest::SetUp();
    KDNGlobVarsUtil::SetContextProduct("", "");
  }
  // The product is emptied while the base fixture is still set up, so the base tear-down comes
  // last, mirroring SetUp.
  void TearDown() override {
    KDNGlobVarsUtil::SetContextProduct("", "");
    KDNInteractiveDialogTest::TearDown();
  }
  // The dialog built on n products "Product <i>" with ids "ID-<i>" (names
  // padded with "x" to iNameLength when given).
  static CATDlgDialog* Open(int n, int iNameLength = 0) {
    // The two lists are parallel: entry i of Ids belongs to entry i of Names, and both are filled
    // in the same pass so that they always pair up here.
    CATListValCATUnicodeString Names, Ids;
    for (int i = 1; i <= n; i++) {
      std::string Name = "Product " + std::to_string(i);
      // The size check comes before the subtraction because that is unsigned and would wrap for a
      // name already long enough. With iNameLength 24, "Product 1" (9 characters) gets 15 times
      // "x"; with the default 0 no name is padded.
      if (static_cast<int>(Name.size()) < iNameLength) Name.append(static_cast<size_t>(iNameLength) - Name.size(), 'x');
      Names.Append(Name.c_str());
      Ids.Append(("ID-" + std::to_string(i)).c_str());
    }
    // The dialog is created with new and never deleted by the tests. It ends through OK, a double
    // click or RequestDelayedDestruction, each followed by a run of the event loop, after which
    // the pointer must not be dereferenced.
    KDNSelectContextProductDialog* pDialog = new KDNSelectContextProductDialog();
    pDialog->Build(Names, Ids);
    return pDialog;
  }
  // Looks the list up by its widget name; the cast gives null when the widget found is not a
  // multi-list.
  static CATDlgMultiList* List(CATDlgDialog* pDialog) {
    return dynamic_cast<CATDlgMultiList*>(CATDlgWidgetDriver::FindWidget(pDialog, "FPSelectContextProductList"));
  }
  // Joins name and id with "|" so that one comparison covers both; a bare "|" means that both are
  // empty.
  static std::string ContextProduct() {
    CATUnicodeString usName, usId;
    KDNGlobVarsUtil::GetContextProduct(&usName, &usId);
    return usName.ConvertToStdString() + "|" + usId.ConvertToStdString();
  }
};

TEST_F(SelectContextProduct, TheNamesAreListedTheFirstSelectedAndOkStoresIt) {
  CATDlgDialog* pDialog = Open(2);
  EXPECT_EQ(pDialog->GetVisibility(), static_cast<CATULong>(CATDlgShow));
  CATDlgMultiList* pList = List(pDialog);
  ASSERT_NE(pList, nullptr);
  EXPECT_EQ(pList->GetLineCount(), 2);
  EXPECT_EQ(pList->GetColumnTitle(0).ConvertToStdString(), "Context product");
  EXPECT_EQ(pList->GetColumnVisibility(0), static_cast<CATULong>(CATDlgShow));
  // The second column exists but stays hidden: the user sees the names only.
  EXPECT_EQ(pList->GetColumnVisibility(1), static_cast<CATULong>(CATDlgHide));
  // Rows count from 0 while the products are numbered from 1, so the selected row "0" is "Product
  // 1", the one OK stores below.
  EXPECT_EQ(CATDlgWidgetDriver::ShownValue(pList), "0");
  EXPECT_EQ(ContextProduct(), "|") << "nothing before the choice";
  ASSERT_EQ(CATDlgWidgetDriver::Press(pDialog, "OK"), S_OK);
  RunLoop();
  EXPECT_EQ(ContextProduct(), "Product 1|ID-1");
  EXPECT_FALSE(CATDlgWidgetDriver::IsAlive(pDialog));
}

TEST_F(SelectContextProduct, TheSelectedLineIsStoredOnOk) {
  CATDlgDialog* pDialog = Open(3);
  // Row 2 is the third line, hence "Product 3" with "ID-3". Choosing a row other than the
  // preselected one shows that OK reads the current selection.
  ASSERT_EQ(CATDlgWidgetDriver::SelectRows(List(pDialog), {2}), S_OK) << CATDlgWidgetDriver::LastError();
  ASSERT_EQ(CATDlgWidgetDriver::Press(pDialog, "OK"), S_OK);
  RunLoop();
  EXPECT_EQ(ContextProduct(), "Product 3|ID-3");
}

TEST_F(SelectContextProduct, ADoubleClickStoresThatLine) {
  CATDlgDialog* pDialog = Open(3);
  // Activating row 1 stands for the double click and must both store "Product 2" and end the
  // dialog, with no press of OK. The first row is still the preselected one, so a store of
  // "Product 1" would show up as a failure.
  ASSERT_EQ(CATDlgWidgetDriver::Activate(List(pDialog), 1), S_OK) << CATDlgWidgetDriver::LastError();
  RunLoop();
  EXPECT_EQ(ContextProduct(), "Product 2|ID-2");
  EXPECT_FALSE(CATDlgWidgetDriver::IsAlive(pDialog));
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
}

// Lists the dialog cannot show (no product, or names and ids that do not
// pair up) are reported (internal errors prompted here), the login is
// undone and the dialog ends without being shown; nothing is stored.
TEST_F(SelectContextProduct, ListsThatDoNotPairUpUndoTheLogin) {
  const struct {
    const char* pcCase;
    int iNames, iIds;
    const char* pcCheck;  // the failed check the box names
  } Cases[] = {{"no product", 0, 0, "ContextProducts.Size() >0"},
               {"an id missing", 2, 1, "ContextProducts.Size() == ContextProductIds.Size()"}};
  // The prompt setting is global, so its value is kept and put back after the loop. The loop body
  // uses EXPECT only, so a failed check cannot leave the test before the setting is restored.
  const CATBoolean bPrompted = KDNGlobVarsUtil::GetPromptInternalErrors();
  KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.pcCase);
    // The login is marked as done in each round; only then does the FALSE expected below prove
    // that the failed Build undid it.
    KDNGlobVarsUtil::SetLoginOk(TRUE);
    CATListValCATUnicodeString Names, Ids;
    for (int i = 1; i <= c.iNames; i++) Names.Append(("Product " + std::to_string(i)).c_str());
    for (int i = 1; i <= c.iIds; i++) Ids.Append(("ID-" + std::to_string(i)).c_str());
    KDNSelectContextProductDialog* pDialog = new KDNSelectContextProductDialog();
    // Tracing covers Build alone, and its output is fetched before tracing is switched off, so the
    // text searched below comes from this case's checks.
    StartTracing("ON1");
    pDialog->Build(Names, Ids);
    const std::string Traced = Output();
    StartTracing(nullptr);
    // Visibility is read before the event loop runs, since the dialog is expected to be gone
    // afterwards.
    EXPECT_NE(pDialog->GetVisibility(), static_cast<CATULong>(CATDlgShow));
    RunLoop();
    const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
    EXPECT_EQ(Boxes.size(), 1u) << "the failure is reported once";
    // The trace must hold the text of the failed check literally, including its uneven spacing, as
    // in "Size() >0". This tells the two cases apart, which the number of boxes cannot.
    EXPECT_NE(Traced.find(std::string(c.pcCheck) + " : assertion FAILED -> ERROR ("), std::string::npos) << Traced;
    EXPECT_FALSE(CATDlgWidgetDriver::IsAlive(pDialog));
    EXPECT_FALSE(KDNGlobVarsUtil::GetLoginOk()) << "the session is cleared";
    EXPECT_EQ(ContextProduct(), "|");
  }
  KDNGlobVarsUtil::SetPromptInternalErrors(bPrompted);
}

// The name column is 0.8 of the longest text, 24 characters at least; up to
// 14 products show all their lines, more the toolkit's default.
TEST_F(SelectContextProduct, TheListIsSizedForItsNames) {
  struct Case {
    int iProducts;
    int iNameLength;
    int iWidth;
    int iLines;
  };
  // Names of 24 characters give 0.8 * 24 = 19.2, cut to 19, and 30 give 24. Unpadded names such as
  // "Product 10" fall below the minimum of 24 and also give 19. 14 products are the last count
  // with all lines shown; for 20 the expected 0 stands for the toolkit's default.
  const Case Cases[] = {{2, 24, 19, 2}, {2, 30, 24, 2}, {10, 0, 19, 10}, {14, 0, 19, 14}, {20, 0, 19, 0}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::to_string(c.iProducts) + " products of " + std::to_string(c.iNameLength));
    CATDlgDialog* pDialog = Open(c.iProducts, c.iNameLength);
    CATDlgMultiList* pList = List(pDialog);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->GetColumnTextWidth(0), c.iWidth);
    EXPECT_EQ(pList->GetVisibleLineCount(), c.iLines);
    // Nothing is chosen in this test, so the dialog has to be ended explicitly before the next
    // round opens another.
    pDialog->RequestDelayedDestruction();
    RunLoop();
  }
}

// The minimal schema with the login form of user, password and database,
// its exchange folder the peer's.
void InstallLoginSchema(kdn_current_schema_test::CurrentSchema& Schema, kdn_peer_test::PdmPeer& Peer,
                        const char* pcUseBomPartStructure = nullptr) {
  kdn_current_schema_test::SchemaXml Xml;
  // Without a value the attribute is left out altogether, which is how a caller gets a schema that
  // names no data model.
  if (pcUseBomPartStructure) Xml.SetAttribute("UseBomPartStructure", pcUseBomPartStructure);
  Xml.Replace("/tmp/kdn-minimal-xmap", Peer.ExchangeFolder());
  // The replacement searches for literal text, so the line breaks and indentation here have to
  // match the minimal schema's login form exactly.
  Xml.Replace("<form name=\"Login\">\n      <formAttribute name=\"login_name\"/>\n    </form>",
              "<form name=\"Login\">\n"
              "<kdnFormAttribute name=\"KDNLoginUser\" widgetType=\"SingleLineEditor\" mode=\"update\"/>\n"
              "<kdnFormAttribute name=\"KDNLoginPassword\" widgetType=\"SingleLineEditor\" mode=\"update\"/>\n"
              "<kdnFormAttribute name=\"LoginDatabase\" widgetType=\"SingleLineEditor\" mode=\"update\"/>\n</form>");
  Xml.Add("<sessionSettings/>");
  Xml.Add("<kdnAttribute name=\"KDNLoginUser\" displayName=\"User\" kdnAttrInfo=\"LoginUser\"/>");
  Xml.Add("<kdnAttribute name=\"KDNLoginPassword\" displayName=\"Password\" kdnAttrInfo=\"LoginPassword\"/>");
  Xml.Add("<kdnAttribute name=\"LoginDatabase\" displayName=\"Database\"/>");
  // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore wrap
  // the call in ASSERT_NO_FATAL_FAILURE, which stops them too.
  ASSERT_TRUE(SUCCEEDED(Schema.Install(Xml))) << Schema.LastError();
}

// The login against a server that offers two context products: a session
// with a user opens the choice once the login succeeded; in batch mode
// nobody could choose, so no dialog opens and no product is stored.
TEST(SelectContextProductLogin, OnlyASessionWithAUserIsAskedToChoose) {
  for (bool bBatch : {false, true}) {
    SCOPED_TRACE(bBatch ? "batch" : "interactive");
    // Schema and peer are created anew in each round, so no answer or journal entry carries over
    // to the next one.
    kdn_current_schema_test::CurrentSchema Schema;
    kdn_peer_test::PdmPeer Peer;
    KDNClearTestSession();
    ASSERT_NO_FATAL_FAILURE(InstallLoginSchema(Schema, Peer));
    ASSERT_EQ(KDNGlobVarsUtil::SetPdmCustomization("Std"), S_OK);
    Peer.SetResponse("Login", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"login\">"
                              "<status success=\"true\"/><sessionId>S-7</sessionId></function></response>");
    // The count says how many numbered pairs follow; names and ids share an index that starts at
    // 0, so "Bike line" belongs to "CP-1" and "Trike line" to "CP-2".
    Peer.SetResponse("GetPdmSessionInformation",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"getKdnSessionInformation\">"
                     "<o><a name=\"CustomMethod_ContextProduct\">KdnContext</a><a name=\"ContextProductCount\">2</a>"
                     "<a name=\"ContextProduct_0\">Bike line</a><a name=\"ContextProductId_0\">CP-1</a>"
                     "<a name=\"ContextProduct_1\">Trike line</a><a name=\"ContextProductId_1\">CP-2</a></o>"
                     "</function></response>");
    CATApplicationFrame::CreateFrame();
    if (bBatch) KDNGlobVarsUtil::SetUseBatchMode();
    KDNGlobVarsUtil::SetContextProduct("", "");
    KDNLoginDialog* pLogin = new KDNLoginDialog(0);
    pLogin->Build();
    EXPECT_EQ(kdn_test::ErrorOrNone(pLogin->SetLoginData("demo", "pw-7", "DemoDB", "")), "<none>");
    pLogin->Release();
    CATDlgDialog* pChoice = CATDlgWidgetDriver::FindLiveDialog("KDNSelectContextProductDialog");
    // Both modes get the same server answers, so the batch flag alone decides whether the choice
    // opens.
    EXPECT_EQ(pChoice != nullptr, !bBatch);
    CATUnicodeString usName, usId;
    KDNGlobVarsUtil::GetContextProduct(&usName, &usId);
    // The name is empty in both rounds for different reasons: interactively nobody has chosen yet,
    // and in batch mode nothing is stored.
    EXPECT_EQ(usName.ConvertToStdString(), "");
    CATApplication::MainApplication()->RunUntilIdle();
    CATApplicationFrame::DeleteFrame();
    CATApplication::MainApplication()->RunUntilIdle();
    // The peer is a local of this round, so its runs are waited for before it goes out of scope.
    Peer.WaitForRuns();
    KDNGlobVarsUtil::UnSetUseBatchMode();
    KDNClearTestSession();
  }
}

// Where the login takes its context product from: the environment's id wins
// over whatever the server offers (its name defaulting to the id), and a
// single product the server offers is taken without asking.
TEST(SelectContextProductLogin, TheEnvironmentOrTheServersOnlyProductIsTakenAtOnce) {
  struct Case {
    const char* envId;    // nullptr: unset
    const char* envName;  // nullptr: unset
    int offered;          // products the server offers
    const char* stored;   // name|id after the login
  };
  // With an id but no name in the environment, the id serves as both, giving "CP-ENV|CP-ENV". The
  // third case shows that the environment also wins over a single offered product, which the
  // fourth case takes when no variable is set.
  const Case kCases[] = {
      {"CP-ENV", "Env line", 2, "Env line|CP-ENV"},
      {"CP-ENV", nullptr, 2, "CP-ENV|CP-ENV"},
      {"CP-ENV", nullptr, 1, "CP-ENV|CP-ENV"},
      {nullptr, nullptr, 1, "Bike line|CP-1"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.envId ? c.envId : "-") + "/" + (c.envName ? c.envName : "-") + "/" +
                 std::to_string(c.offered));
    cat_test::ScopedEnv EnvId("KDN_CONTEXT_PRODUCT_ID");
    cat_test::ScopedEnv EnvName("KDN_CONTEXT_PRODUCT");
    // A null entry removes the variable instead of leaving it alone, so a value set in the shell
    // that runs the tests cannot change the case.
    if (c.envId) ::setenv("KDN_CONTEXT_PRODUCT_ID", c.envId, 1); else ::unsetenv("KDN_CONTEXT_PRODUCT_ID");
    if (c.envName) ::setenv("KDN_CONTEXT_PRODUCT", c.envName, 1); else ::unsetenv("KDN_CONTEXT_PRODUCT");
    kdn_current_schema_test::CurrentSchema Schema;
    kdn_peer_test::PdmPeer Peer;
    KDNClearTestSession();
    ASSERT_NO_FATAL_FAILURE(InstallLoginSchema(Schema, Peer));
    ASSERT_EQ(KDNGlobVarsUtil::SetPdmCustomization("Std"), S_OK);
    Peer.SetResponse("Login", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"login\">"
                              "<status success=\"true\"/><sessionId>S-7</sessionId></function></response>");
    std::string Offered = "<a name=\"ContextProductCount\">" + std::to_string(c.offered) + "</a>"
                          "<a name=\"ContextProduct_0\">Bike line</a><a name=\"ContextProductId_0\">CP-1</a>";
    // The second pair is added only when two products are offered, which keeps the numbered
    // entries in step with the count.
    if (c.offered > 1) Offered += "<a name=\"ContextProduct_1\">Trike line</a><a name=\"ContextProductId_1\">CP-2</a>";
    Peer.SetResponse("GetPdmSessionInformation",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"getKdnSessionInformation\">"
                     "<o><a name=\"CustomMethod_ContextProduct\">KdnContext</a>" + Offered + "</o>"
                     "</function></response>");
    CATApplicationFrame::CreateFrame();
    KDNGlobVarsUtil::SetContextProduct("", "");
    KDNLoginDialog* pLogin = new KDNLoginDialog(0);
    pLogin->Build();
    EXPECT_EQ(kdn_test::ErrorOrNone(pLogin->SetLoginData("demo", "pw-7", "DemoDB", "")), "<none>");
    pLogin->Release();
    EXPECT_EQ(CATDlgWidgetDriver::FindLiveDialog("KDNSelectContextProductDialog"), nullptr) << "nobody is asked";
    CATUnicodeString usName, usId;
    // The product is read before the event loop runs again, so it must already be stored when
    // SetLoginData returns.
    KDNGlobVarsUtil::GetContextProduct(&usName, &usId);
    EXPECT_EQ(usName.ConvertToStdString() + "|" + usId.ConvertToStdString(), c.stored);
    CATApplication::MainApplication()->RunUntilIdle();
    CATApplicationFrame::DeleteFrame();
    CATApplication::MainApplication()->RunUntilIdle();
    Peer.WaitForRuns();
    KDNGlobVarsUtil::SetContextProduct("", "");
    KDNClearTestSession();
  }
}

// The checks right after the login: a server module of another major or
// minor version, or a server whose data model is not the schema's, refuses
// the login with its message, the server's session is ended again and no
// context product is offered; a server without version information, or a
// schema that names no data model, is accepted.
TEST(SelectContextProductLogin, TheVersionAndDataModelChecksRefuseAServerThatDoesNotFit) {
  struct Case {
    const char* pcServerVersion;  // nullptr: not sent
    const char* pcSchemaBom;      // nullptr: the schema names no data model
    const char* pcServerBom;      // nullptr: not sent
    const char* pcOutcome;
  };
  // Only major and minor have to fit: 20.0.5 is accepted and 20.0.12 gets as far as the data model
  // check, while 20.1.0 and 19.0.12 are refused. In the last case the schema asks for "true" and
  // the server sends nothing; that is a mismatch too, and the message ends with an empty value
  // after the space.
  const Case kCases[] = {
      {"20.0.5", "true", "true", "<none>"},
      {nullptr, nullptr, "false", "<none>"},
      {"20.1.0", "true", "true", "KDNMessageUtil.VersionMismatch_1153 20.1.0"},
      {"19.0.12", nullptr, nullptr, "KDNMessageUtil.VersionMismatch_1153 19.0.12"},
      {"20.0.12", "true", "false", "KDNMessageUtil.DatamodelMismatch_1294 false"},
      {"20.0.12", "true", nullptr, "KDNMessageUtil.DatamodelMismatch_1294 "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.pcServerVersion ? c.pcServerVersion : "-") + "/" +
                 (c.pcSchemaBom ? c.pcSchemaBom : "-") + "/" + (c.pcServerBom ? c.pcServerBom : "-"));
    kdn_current_schema_test::CurrentSchema Schema;
    kdn_peer_test::PdmPeer Peer;
    KDNClearTestSession();
    ASSERT_NO_FATAL_FAILURE(InstallLoginSchema(Schema, Peer, c.pcSchemaBom));
    ASSERT_EQ(KDNGlobVarsUtil::SetPdmCustomization("Std"), S_OK);
    Peer.SetResponse("Login", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"login\">"
                              "<status success=\"true\"/><sessionId>S-7</sessionId></function></response>");
    // Two products are offered in every case, so an accepted login must open the choice, and its
    // absence can be put down to the refusal.
    std::string Attributes = "<a name=\"CustomMethod_ContextProduct\">KdnContext</a><a name=\"ContextProductCount\">2</a>"
                             "<a name=\"ContextProduct_0\">Bike line</a><a name=\"ContextProductId_0\">CP-1</a>"
                             "<a name=\"ContextProduct_1\">Trike line</a><a name=\"ContextProductId_1\">CP-2</a>";
    // A null leaves the element out of the answer, which differs from sending it with an empty
    // value.
    if (c.pcServerVersion)
      Attributes += std::string("<a name=\"KDNServerModuleVersion\">") + c.pcServerVersion + "</a>";
    if (c.pcServerBom) Attributes += std::string("<a name=\"UseBomPartStructure\">") + c.pcServerBom + "</a>";
    Peer.SetResponse("GetPdmSessionInformation",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"getKdnSessionInformation\">"
                     "<o>" + Attributes + "</o></function></response>");
    CATApplicationFrame::CreateFrame();
    KDNGlobVarsUtil::SetContextProduct("", "");
    KDNLoginDialog* pLogin = new KDNLoginDialog(0);
    pLogin->Build();
    // The outcome is kept in a string first, so that the login dialog is released before the
    // checks begin.
    const std::string Outcome = kdn_test::ErrorOrNone(pLogin->SetLoginData("demo", "pw-7", "DemoDB", ""));
    pLogin->Release();
    EXPECT_EQ(Outcome, c.pcOutcome);
    const bool bRefused = std::string(c.pcOutcome) != "<none>";
    EXPECT_EQ(CATDlgWidgetDriver::FindLiveDialog("KDNSelectContextProductDialog") != nullptr, !bRefused);
    CATApplication::MainApplication()->RunUntilIdle();
    CATApplicationFrame::DeleteFrame();
    CATApplication::MainApplication()->RunUntilIdle();
    Peer.WaitForRuns();
    // The journal is read only after WaitForRuns, so that a Logout sent at the end of the login is
    // already in it. Entries of programs other than "soap" are skipped, as they could hide which
    // server call came last.
    std::vector<std::string> Actions;
    for (const auto& Entry : Peer.Journal())
      if (Entry.program == "soap") Actions.push_back(Entry.action);
    // A refused login must have "Logout" as its last server call, and an accepted one must not.
    // The test for an empty list comes first because back() on an empty vector is undefined; with
    // no calls at all, a refused case fails here.
    EXPECT_EQ(!Actions.empty() && Actions.back() == "Logout", bRefused) << ::testing::PrintToString(Actions);
    KDNGlobVarsUtil::SetContextProduct("", "");
    KDNClearTestSession();
  }
}

}  // namespace
