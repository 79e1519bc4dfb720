// The corresponding-part choice of a register dialog that the
// synchronise-part manager opens, through the host against the peer on its
// SQLite store (the demo, no BOM part structure): the saddle checked out
// and given a new part number, the CAD part's register form offering the
// corresponding part. The dialog's first choice (no part) is made at its
// build; then the person's choices act: the label of the session's parts
// only tells what to pick, the query for a part opens the query dialog for
// one part. OK sends the answer with the choice the dialog shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostSyncPartRoadSupport.h"
#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_sync_corresponding_part {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;
using kdn_host_test::SyncPartJournal;

// "Update": the information list the run holds back made first, then the
// manager's dialog built, its replacement built at that build; only the
// replacement is shown, the replaced one ends. The update dialog takes the
// run's messages and the list goes.
const std::vector<std::string> kReplacedAtTheBuild = {
    "> dialog KDNUpdateParamsDialog press UpdateButton", "  notification activate of UpdateButton",
    "  dialog built: KDNInfoListDialog",                 "  dialog built: KDNCreateClassAttrsDialog",
    "  dialog built: KDNCreateClassAttrsDialog",         "  dialog shown: KDNCreateClassAttrsDialog",
    "  dialog destroyed: KDNCreateClassAttrsDialog",     "  dialog destroyed: KDNInfoListDialog",
    "= ok: \"Update\" pressed in \"Update PDM\""};

// The schema's corresponding-part attribute and its list, and the CAD
// part's form iForm offering the corresponding part.
bool AddCorrespondingPartForm(const kdn_host_test::DemoStore& iStore, const char* pcForm) {
  return iStore.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"
                            "<attribute name=\"KdnCorrespondingPart\" displayName=\"Part\"/>"
                            "<dataSource name=\"SaddleParts\" type=\"ValueList\"><value name=\"(no part)\"/>"
                            "<value name=\"Query for a part ...\"/><value name=\"Parts in session:\"/></dataSource>") &&
         iStore.AddToObjectClass(
             "CAD Part", std::string("<form name=\"") + pcForm +
                             "\"><formAttribute name=\"name\" widgetType=\"SingleLineEditor\" "
                             "mode=\"update\"/><formAttribute name=\"KdnCorrespondingPart\" widgetType=\"ComboBox\" "
                             "mode=\"update\" required=\"true\" kdnAttrInfo=\"CorrespondingPart\" "
                             "dataSource=\"SaddleParts\"/></form>");
}

class HostSyncCorrespondingPart : public ::testing::Test {
 protected:
  void SetUp() override {
    // The register dialogs of the update are shown.
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
        Fixture, "<session name=\"ShowCreateDialogsDuringUpdate\" value=\"false\"/>",
        "<session name=\"ShowCreateDialogsDuringUpdate\" value=\"true\"/>"));
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    ASSERT_TRUE(AddCorrespondingPartForm(m_Store, "Register"));
    ASSERT_TRUE(m_Store.AddToObjectClass("CAD Product", "<form name=\"Register\"><formAttribute name=\"name\" "
                                                        "widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"));
  }
  kdn_host_test::DemoStore m_Store;
};

TEST_F(HostSyncCorrespondingPart, TheRegisterDialogsChoicesAct) {
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(
      Lines.end(),
      {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
       "close KDNQueryDialog", "checkout item_number=BIKE-100", "checkout item_number=SADDLE-130",
       "edit product Bike.CATProduct Saddle.1 PartNumber SADDLE-131", "header KDNGenWksUpdatePdmCmdHdr",
       "dialog KDNUpdateParamsDialog press UpdateButton", "dump dialog KDNCreateClassAttrsDialog",
       "dialog KDNCreateClassAttrsDialog select KdnCorrespondingPart \"Parts in session:\"",
       "dialog KDNCreateClassAttrsDialog select KdnCorrespondingPart \"Query for a part ...\"",
       "fails dialog KDNQueryDialog press OK", "close KDNQueryDialog",
       "dialog KDNCreateClassAttrsDialog select KdnCorrespondingPart \"(no part)\"",
       "dialog KDNCreateClassAttrsDialog set name \"Saddle & <new>\"", "dialog KDNCreateClassAttrsDialog press OK",
       "dump journal SynchronizePart", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  // The manager's dialog made its first choice at its build: the one shown
  // is its replacement for no part.
  EXPECT_EQ(ActionOf(Run.output, "dialog KDNUpdateParamsDialog press UpdateButton"),
            kReplacedAtTheBuild)
      << Run.output;
  const std::vector<std::string> Shown = ActionOf(Run.output, "dump dialog KDNCreateClassAttrsDialog");
  EXPECT_NE(std::find(Shown.begin(), Shown.end(),
                      "          combo \"KdnCorrespondingPart\": \"(no part)\" lines [\"(no part)\"*, "
                      "\"Query for a part ...\", \"Parts in session:\"]"),
            Shown.end())
      << Run.output;
  // Each choice of the person's acts: the label tells what to pick, the
  // query opens the query dialog, no part replaces the dialog again.
  const std::vector<std::string> Label =
      ActionOf(Run.output, "dialog KDNCreateClassAttrsDialog select KdnCorrespondingPart \"Parts in session:\"");
  ASSERT_GE(Label.size(), 2u) << Run.output;
  EXPECT_EQ(Label[Label.size() - 2],
            "  box information \"Information 1141\": Please select a part from the list. -> OK (no answer queued: "
            "the safe default)")
      << Run.output;
  const std::vector<std::string> Query =
      ActionOf(Run.output, "dialog KDNCreateClassAttrsDialog select KdnCorrespondingPart \"Query for a part ...\"");
  EXPECT_NE(std::find(Query.begin(), Query.end(), "  dialog shown: KDNQueryDialog"), Query.end()) << Run.output;
  // The demo site names no part class for a CAD Part's file: the dialog
  // offers none and its query cannot be pressed, instead of an internal
  // error at the press.
  const std::vector<std::string> Press = ActionOf(Run.output, "fails dialog KDNQueryDialog press OK");
  ASSERT_FALSE(Press.empty()) << Run.output;
  EXPECT_EQ(Press.back().rfind("= failed as expected: ", 0), 0u) << Run.output;
  EXPECT_EQ(Run.output.find("Internal error"), std::string::npos) << Run.output;
  const std::vector<std::string> NoPart =
      ActionOf(Run.output, "dialog KDNCreateClassAttrsDialog select KdnCorrespondingPart \"(no part)\"");
  EXPECT_NE(NoPart.back().find(" opened in its place)"), std::string::npos)
      << Run.output;
  // The answer carries the choice: the saddle's document is registered
  // without a part, with the name as typed (escaped once).
  const SyncPartJournal Journal(Run.output);
  ASSERT_GE(Journal.requests.size(), 1u) << Journal.text;
  const std::string& Saddle = Journal.requests[0];
  EXPECT_NE(Saddle.find("<partNumber>SADDLE-131</partNumber><mainPsnNodeForSync isBom=\"false\"  includePart=\"false\" >"
                        "<d class=\"CAD Part\"><a name=\"name\">Saddle &amp; &lt;new&gt;</a>"
                        "<a name=\"KdnCorrespondingPart\">(no part)</a></d>"),
            std::string::npos)
      << Saddle;
  EXPECT_EQ(Journal.Statuses().front(), "SUCCEEDED") << Journal.text;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// The saddle given a new part number on the demo site, whose update shows
// no register dialog of its own: the server asks, in an answer that goes on
// working, for the saddle's new file and for a dialog of the CAD part class
// at once, and the class's create form offers the corresponding part. The
// manager's create dialog for the upload is the saddle's first dialog: it
// makes its first choice (no part) at its build, which replaces it. The
// dialog the person sees is the replacement, live; the replaced one is
// never shown.
TEST(HostSyncCorrespondingPartUpload, TheCreateDialogOfARequestedUploadIsItsReplacementAtTheBuild) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  ASSERT_TRUE(AddCorrespondingPartForm(Store, "Create"));
  ASSERT_EQ(Store
                .Admin({"inject", "SynchronizePart",
                        "syncWorking = SADDLE-131 | 1; syncUpload = SADDLE-131 | SADDLE-131; "
                        "answerEdit = <transactionStatus>WORKING</transactionStatus> | "
                        "<transactionStatus>WORKING</transactionStatus><dialogToUser pdmClass=\"CAD Part\"><d/>"
                        "</dialogToUser>"})
                .iExitCode,
            0);
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                "close KDNQueryDialog", "checkout item_number=BIKE-100", "checkout item_number=SADDLE-130",
                "edit product Bike.CATProduct Saddle.1 PartNumber SADDLE-131", "header KDNGenWksUpdatePdmCmdHdr",
                "dialog KDNUpdateParamsDialog press UpdateButton", "dump dialog KDNCreateClassAttrsDialog",
                "fails dialog KDNCreateClassAttrsDialog press Cancel", "dump journal SynchronizePart", "dump state"});
  const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dialog KDNUpdateParamsDialog press UpdateButton"),
            kReplacedAtTheBuild)
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"          combo \"KdnCorrespondingPart\""}),
            std::vector<std::string>{"          combo \"KdnCorrespondingPart\": \"(no part)\" lines [\"(no part)\"*, "
                                     "\"Query for a part ...\", \"Parts in session:\"]"})
      << Run.output;
  // Cancel on the replacement cancels the saddle's transaction: nothing
  // goes up.
  const SyncPartJournal Journal(Run.output);
  EXPECT_EQ(Journal.Statuses(), (std::vector<std::string>{"WORKING", "CANCELLED_BY_USER"})) << Journal.text;
  EXPECT_EQ(Store.RunsAfter(" CheckOut#"), (std::vector<std::string>{"soap SynchronizePart", "soap SynchronizePart"}))
      << Store.Admin({"journal"}).output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// The server's answer for a saddle's register dialog in three calls of its
// dynamic-dialog method: the form at the start, the name it proposes
// (iName) and, for the second call, the query for a part as its control
// value. The corresponding part's entries come with the form.
std::string ScpServerDialog(const std::string& iName, const std::string& iControl) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"callServerMethod\"/>"
         "<dialogs><dialog key=\"Primary\" class=\"CAD Part\"><form name=\"Register\">"
         "<formAttribute name=\"name\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
         "<formAttribute name=\"KdnCorrespondingPart\" widgetType=\"ComboBox\" mode=\"update\" "
         "kdnAttrInfo=\"CorrespondingPart\" dataSource=\"ServerParts\" updateFormIfModified=\"true\">"
         "<dataSource name=\"ServerParts\" type=\"ValueList\"><value name=\"(no part)\" actionFromServer=\"NoPart\"/>"
         "<value name=\"Query for a part ...\" actionFromServer=\"QueryForCorrespondingPart\"/></dataSource>"
         "</formAttribute></form><dlgValues><o><a name=\"name\">" +
         iName + "</a></o></dlgValues>" + iControl + "</dialog></dialogs></response>";
}

// The road of the query for a part: the site whose documents are the CAD
// parts of "Document" parts and whose dialogs come from the server; the
// person chooses the query for a part (the server's second answer asks
// for it), picks DOC-100 and hands it back. The server's answer after the
// pick carries the control values iAfterQueryControl; then the lines iThen.
// The site's parts carry the CATIA part number PDM gives them, unless
// bPartNumbers is false.
kdn_host_test::ProgramRun RunPickedPartQuery(const std::string& iAfterQueryControl,
                                             const std::vector<std::string>& iThen, bool bPartNumbers = true) {
  kdn_host_test::DemoStore Store;
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  EXPECT_TRUE(kdn_host_test::DemoStore::ReplaceText(
      Fixture, "<session name=\"ShowCreateDialogsDuringUpdate\" value=\"false\"/>",
      "<session name=\"ShowCreateDialogsDuringUpdate\" value=\"true\"/>"));
  EXPECT_TRUE(kdn_host_test::DemoStore::ReplaceText(Fixture, "<objectClass name=\"Document\">",
                                                    "<objectClass name=\"Document\" part=\"true\">"));
  if (bPartNumbers)
    EXPECT_TRUE(kdn_host_test::DemoStore::ReplaceText(
        Fixture, "<a name=\"item_number\">DOC-100</a>",
        "<info name=\"CatiaPartNumber\">DOC-100</info><a name=\"item_number\">DOC-100</a>"));
  EXPECT_TRUE(Store.SeedWithPassword(Fixture));
  EXPECT_TRUE(Store.AddToSchema(
      "<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"
      "<attribute name=\"KdnCorrespondingPart\" displayName=\"Part\"/>"
      "<pdmTree name=\"Part Models\" displayName=\"Part Models\"><pdmTreeRel class=\"CAD Structure\" "
      "direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"CAD Part\"><pdmTreeObjPartToFileInfo fileType=\"Main\" "
      "partClass=\"Document\" fileClass=\"CAD Part\"/></pdmTreeObj></pdmTreeRel></pdmTree>"));
  EXPECT_TRUE(Store.AddToObjectClass("CAD Part", "<form name=\"Create\"><formAttribute name=\"name\" "
                                                 "widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"));
  EXPECT_TRUE(Store.UseDynamicDialogMethod(ScpServerDialog("Checked by the server", "")));
  kdn_test::WriteFile(Store.Root() + "/peer/responses/CallServerMethod#2.xml",
                      ScpServerDialog("Asked for a part", "<ctrlValues><o><a name=\"ActionFromServer\">"
                                                          "QueryForCorrespondingPart</a></o></ctrlValues>"));
  kdn_test::WriteFile(Store.Root() + "/peer/responses/CallServerMethod#3.xml",
                      ScpServerDialog("After the query", iAfterQueryControl));
  std::vector<std::string> Lines{"set KDN_PDM_PEER_DIR " + Store.Root() + "/peer"};
  const std::vector<std::string> Found = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), Found.begin(), Found.end());
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                "close KDNQueryDialog", "checkout item_number=BIKE-100", "checkout item_number=SADDLE-130",
                "edit product Bike.CATProduct Saddle.1 PartNumber SADDLE-131", "header KDNGenWksUpdatePdmCmdHdr",
                "dialog KDNUpdateParamsDialog press UpdateButton",
                "dialog KDNCreateClassAttrsDialog select KdnCorrespondingPart \"Query for a part ...\"",
                "dialog KDNQueryDialog select KDNQueryList Document",
                "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/Document/item_number\" DOC-100",
                "dialog KDNQueryDialog press OK", "dialog KDNQueryDialog row \"OuterResultFrame/Document/AttributeList\" 0",
                "dialog KDNQueryDialog press OpenInNewPdmWindowButton"});
  Lines.insert(Lines.end(), iThen.begin(), iThen.end());
  return Store.RunHost(Lines);
}

// The saddle's transaction sent what the server's last answer proposed
// (the first request, the root's follows); both transactions succeeded,
// the register dialog's OK was taken and the update's files went up.
void ExpectTheSaddlesAnswerSentAndTheUpdateDone(const kdn_host_test::ProgramRun& iRun) {
  const SyncPartJournal Journal(iRun.output);
  ASSERT_FALSE(Journal.requests.empty()) << iRun.output;
  EXPECT_NE(Journal.requests.front().find("<partNumber>SADDLE-131</partNumber>"), std::string::npos) << Journal.text;
  EXPECT_NE(Journal.requests.front().find("<a name=\"name\">After the query</a>"), std::string::npos)
      << Journal.text;
  EXPECT_EQ(Journal.Statuses(), (std::vector<std::string>{"SUCCEEDED", "SUCCEEDED"})) << Journal.text;
  EXPECT_EQ(ActionOf(iRun.output, "dialog KDNCreateClassAttrsDialog press OK").back().rfind("= ok: ", 0), 0u)
      << iRun.output;
  const std::vector<std::string> Runs = ActionOf(iRun.output, "dump journal SynchronizePart");
  EXPECT_NE(std::find_if(Runs.begin(), Runs.end(),
                         [](const std::string& Line) { return Line.find(" file upload#") != std::string::npos; }),
            Runs.end())
      << iRun.output;
}

// A site whose documents are the CAD parts of "Document" parts and whose
// dialogs come from the server: choosing the query for a part asks the
// server, which answers with the query; the part picked in the query
// dialog goes back to the register dialog, which then asks the server
// again and is rebuilt from its answer, the part's form beside it. OK sends
// what the server's last answer proposed in the saddle's transaction, and
// the update goes through to the end.
TEST(HostSyncCorrespondingPartQuery, TheDialogAsksTheServerAgainAfterThePartWasPicked) {
  const std::string HandBack = "dialog KDNQueryDialog press OpenInNewPdmWindowButton";
  const kdn_host_test::ProgramRun Run = RunPickedPartQuery(
      "", {"dump dialog KDNCreateClassAttrsDialog", "dump journal CallServerMethod",
           "dialog KDNCreateClassAttrsDialog press OK", "dump journal SynchronizePart", "dump state"});
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  // The hand-back replaced the dialog; the one that stands shows the part's
  // name in the part form and the server's new proposal in its own.
  ASSERT_FALSE(ActionOf(Run.output, HandBack).empty()) << Run.output;
  EXPECT_NE(ActionOf(Run.output, HandBack).back().find(" opened in its place)"), std::string::npos) << Run.output;
  const std::vector<std::string> Names =
      LinesStartingWith(kdn_host_test::Joined(ActionOf(Run.output, "dump dialog KDNCreateClassAttrsDialog")),
                        {"          editor \"name\""});
  EXPECT_EQ(Names, (std::vector<std::string>{"          editor \"name\" read-only: \"Bike data sheet\"",
                                             "          editor \"name\": \"After the query\""}))
      << Run.output;
  // The server was asked three times: at the start, for the choice and
  // after the part was picked.
  size_t iCalls = 0;
  for (const std::string& Line : ActionOf(Run.output, "dump journal CallServerMethod"))
    if (Line.find(" soap CallServerMethod#") != std::string::npos) iCalls++;
  EXPECT_EQ(iCalls, 3u) << Run.output;
  ExpectTheSaddlesAnswerSentAndTheUpdateDone(Run);
  EXPECT_EQ(LinesStartingWith(Run.output, {"  box error"}), std::vector<std::string>{}) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// The server's answer after the pick asks for the query once more: the
// dialog rebuilt from it belongs to the part just picked and does not open
// the query again; OK sends the pick, and the update goes through.
TEST(HostSyncCorrespondingPartQuery, TheRebuildAfterThePickDoesNotAskForTheQueryAgain) {
  const std::string HandBack = "dialog KDNQueryDialog press OpenInNewPdmWindowButton";
  const kdn_host_test::ProgramRun Run = RunPickedPartQuery(
      "<ctrlValues><o><a name=\"ActionFromServer\">QueryForCorrespondingPart</a></o></ctrlValues>",
      {"dialog KDNCreateClassAttrsDialog press OK", "dump journal SynchronizePart", "dump state"});
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Opened = ActionOf(Run.output, HandBack);
  ASSERT_FALSE(Opened.empty()) << Run.output;
  EXPECT_EQ(std::count(Opened.begin(), Opened.end(), "  dialog built: KDNQueryDialog"), 0) << Run.output;
  ExpectTheSaddlesAnswerSentAndTheUpdateDone(Run);
  EXPECT_EQ(LinesStartingWith(Run.output, {"  box error"}), std::vector<std::string>{}) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// The same road on a site whose "Document" part holds no CATIA part number:
// the saddle's transaction cannot link the saddle to the part it picked,
// the update fails, and the user reads which part lacks what, never an
// internal error.
TEST(HostSyncCorrespondingPartQuery, APickedPartWithoutItsCatiaPartNumberIsNamed) {
  const std::string Press = "fails dialog KDNCreateClassAttrsDialog press OK";
  const kdn_host_test::ProgramRun Run = RunPickedPartQuery("", {Press, "dump state"}, false);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, Press).back(),
            "= failed as expected: OK pressed in \"Create a PDM item\"; the information list reads \"The action "
            "failed.\": The PDM part \"DOC-100\" holds no CATIA part number (\"CatiaPartNumber\"), so no CATIA "
            "document can be linked to it. Please ask your administrator to correct the part in PDM. / The PDM "
            "update could not be completed.")
      << Run.output;
  EXPECT_EQ(Run.output.find("Internal error"), std::string::npos) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

}  // namespace host_sync_corresponding_part
