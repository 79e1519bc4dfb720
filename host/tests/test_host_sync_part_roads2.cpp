// More roads of part synchronisation on the update road through the host
// against the peer on its SQLite store: a server that answers "WORKING"
// before it succeeds, the user interrupting the progress window while it
// does, a roll-back after the immediate upload of a new file failed (a
// structure outside the BOM, "RollbackCadOnError"), and a part number and an
// instance name with "&", "<" and quotes. Each road reads the server's
// journal, its store, the product tree and what the user was told.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "KDNHostSyncPartRoadSupport.h"
#include "KDNHostTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::HostSyncPartRoad;
using kdn_host_test::LinesStartingWith;
using kdn_host_test::SyncPartJournal;
using kdn_host_test::UpdateText;

// The washer's road of test_host_sync_part_road.cpp from the update on: the
// update dialog's Update, the server's create dialog answered, then iThen.
std::vector<std::string> WasherAnswered(const std::vector<std::string>& iThen) {
  std::vector<std::string> Lines = {"header KDNGenWksUpdatePdmCmdHdr", "dialog KDNUpdateParamsDialog press UpdateButton",
                                    "dialog KDNCreateClassAttrsDialog set name#2 \"Washer & <1>\""};
  Lines.insert(Lines.end(), iThen.begin(), iThen.end());
  return Lines;
}

// The store's items made by the server ("N-...") as "dump store" printed
// them.
std::vector<std::string> NewItems(const std::string& iOutput) { return LinesStartingWith(iOutput, {"  item N-"}); }

const char* const kWasherInTree = "      Washer.1 -> WASHER-122 (WASHER-122.CATPart)";

// The server answers the washer's request "WORKING" twice: the run waits and
// asks again with the same request, written anew, until the server
// succeeds; then it goes on as without the waits: the new file is made once
// and uploaded, the product tree links the washer to it.
TEST_F(HostSyncPartRoad, WorkingAnswersAreAskedAgainUntilTheServerSucceeds) {
  ASSERT_EQ(m_Store.Admin({"inject", "SynchronizePart", "syncWorking = WASHER-122 | 2"}).iExitCode, 0);
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(RobotCheckedOut(WasherAnswered(
      {"dialog KDNCreateClassAttrsDialog press OK", "dump journal SynchronizePart", "dump product", "dump store item",
       "dump state"})));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
  const std::vector<std::string> Runs = m_Store.RunsAfter(" CheckOut#3");
  EXPECT_EQ(Runs, (std::vector<std::string>{"soap SynchronizePart", "soap SynchronizePart", "soap SynchronizePart",
                                            "file upload", "soap UpdatePdmFileData"}))
      << Run.output;
  const SyncPartJournal Journal(Run.output);
  EXPECT_EQ(Journal.Statuses(), (std::vector<std::string>{"WORKING", "WORKING", "SUCCEEDED"})) << Journal.text;
  ASSERT_EQ(Journal.requests.size(), 3u) << Journal.text;
  EXPECT_EQ(Journal.requests[1], Journal.requests[0]);
  EXPECT_EQ(Journal.requests[2], Journal.requests[0]);
  EXPECT_NE(Journal.requests[0].find("Washer &amp; &lt;1&gt;"), std::string::npos) << Journal.requests[0];
  // One CATIA file, one file item: the one uploaded and linked.
  EXPECT_EQ(NewItems(Run.output), (std::vector<std::string>{"  item N-000001 CAD Part generation 1 current locked by "
                                                            "demo files 1"}))
      << Run.output;
  const std::vector<std::string> Washer = LinesStartingWith(Run.output, {kWasherInTree});
  ASSERT_EQ(Washer.size(), 1u) << Run.output;
  EXPECT_NE(Washer[0].find(" rel=BOM-B123 file=N-000001"), std::string::npos) << Washer[0];
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// The user presses the progress window's cancel button while the server
// answers "WORKING": the run stops at the next pass without waiting, the
// create dialog stays open for the user, who cancels; the transaction is
// cancelled on the server, the user is told, nothing is made or uploaded,
// and nothing is left behind.
TEST_F(HostSyncPartRoad, AnInterruptWhileTheServerWorksCancelsTheRun) {
  ASSERT_EQ(m_Store.Admin({"inject", "SynchronizePart", "syncWorking = WASHER-122 | 5"}).iExitCode, 0);
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(RobotCheckedOut(WasherAnswered(
      {"progress interrupt", "fails dialog KDNCreateClassAttrsDialog press OK", "dump dialog KDNUpdateParamsDialog",
       "dialog KDNCreateClassAttrsDialog press Cancel", "dump infolist", "dump journal SynchronizePart", "dump product",
       "dump store item relation", "dump state"})));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  // The press runs the interrupted synchronisation; the create dialog stays.
  const std::vector<std::string> Ok = ActionOf(Run.output, "fails dialog KDNCreateClassAttrsDialog press OK");
  ASSERT_FALSE(Ok.empty()) << Run.output;
  EXPECT_EQ(std::count(Ok.begin(), Ok.end(), "  dialog destroyed: KDNCreateClassAttrsDialog"), 0) << Run.output;
  // The update dialog tells the user.
  EXPECT_NE(UpdateText(Run.output).find("Warnings:\\nThe synchronisation of the structure was cancelled.\\n"),
            std::string::npos)
      << Run.output;
  EXPECT_EQ(m_Store.RunsAfter(" CheckOut#3"),
            (std::vector<std::string>{"soap SynchronizePart", "soap SynchronizePart"}))
      << Run.output;
  const SyncPartJournal Journal(Run.output);
  EXPECT_EQ(Journal.Statuses(), (std::vector<std::string>{"WORKING", "CANCELLED_BY_USER"})) << Journal.text;
  ASSERT_EQ(Journal.requests.size(), 2u) << Journal.text;
  EXPECT_NE(Journal.requests[1].find("<dialogFromUser pdmInfo=\"TRANSACTION_CANCELLED\">"), std::string::npos)
      << Journal.requests[1];
  EXPECT_EQ(ActionOf(Run.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "  | Warnings:", "  | Action Cancelled", "  | ",
                                      "= ok: the information list is hidden, 3 lines"}))
      << Run.output;
  EXPECT_TRUE(NewItems(Run.output).empty()) << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  relation R-"}).empty()) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {kWasherInTree}),
            (std::vector<std::string>{std::string(kWasherInTree) + " @(1 0 0 0 1 0 0 0 1 100 0 10) rel=BOM-B123"}))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// A part number and an instance name with "&", "<", ">" and both quotes
// (the washer and its instance in the base, as the server holds them): the
// request carries each escaped once, the server's items hold the plain
// values, and the product tree shows them as they were.
class HostSyncPartRoadHostile : public HostSyncPartRoad {
 protected:
  void SetUp() override {
    std::string Fixture = kdn_host_test::BomStore::BomFixture();
    const std::vector<std::pair<std::string, std::string>> Replacements = {
        {"<a name=\"item_number\">WASHER-122</a>", "<a name=\"item_number\">W&amp;&lt;\"122\"&gt;'s</a>"},
        {"<info name=\"CatiaPartNumber\">WASHER-122</info>", "<info name=\"CatiaPartNumber\">W&amp;&lt;\"122\"&gt;'s</info>"},
        {"Washer.1", "Washer &amp; &lt;1&gt;'s"}};
    for (const auto& Replacement : Replacements) {
      int iReplaced = 0;
      for (size_t iAt = Fixture.find(Replacement.first); iAt != std::string::npos;
           iAt = Fixture.find(Replacement.first, iAt + Replacement.second.size()), iReplaced++)
        Fixture.replace(iAt, Replacement.first.size(), Replacement.second);
      ASSERT_GT(iReplaced, 0) << Replacement.first;
    }
    SetUpStore(Fixture);
  }
};

TEST_F(HostSyncPartRoadHostile, HostileValuesSurviveTheRoundTrip) {
  // The base's document, whose instance the load relinked to the washer's
  // new document, is read-only: the user goes on with the update.
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(RobotCheckedOut(
      {"answer Yes", "header KDNGenWksUpdatePdmCmdHdr", "dialog KDNUpdateParamsDialog press UpdateButton",
       "dialog KDNCreateClassAttrsDialog set name#2 \"Washer & <1>\"", "answer Yes",
       "dialog KDNCreateClassAttrsDialog press OK", "dump journal SynchronizePart", "dump product",
       "dump store item info"},
      "\"W&<\"\"122\"\">'s\""));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(m_Store.RunsAfter(" CheckOut#3"),
            (std::vector<std::string>{"soap SynchronizePart", "file upload", "soap UpdatePdmFileData"}))
      << Run.output;
  const SyncPartJournal Journal(Run.output);
  ASSERT_EQ(Journal.requests.size(), 1u) << Journal.text;
  const std::string& Request = Journal.requests[0];
  EXPECT_NE(Request.find("<partNumber>W&amp;&lt;&quot;122&quot;&gt;&apos;s</partNumber>"), std::string::npos)
      << Request;
  EXPECT_NE(Request.find("<a name=\"CatiaPartNumber\">W&amp;&lt;&quot;122&quot;&gt;&apos;s</a>"), std::string::npos)
      << Request;
  EXPECT_EQ(Request.find("&amp;amp;"), std::string::npos) << Request;
  EXPECT_EQ(Journal.Statuses(), (std::vector<std::string>{"SUCCEEDED"})) << Journal.text;
  // The store holds the plain value; the product tree shows both values.
  EXPECT_EQ(LinesStartingWith(Run.output, {"  info N-000001 CatiaPartNumber"}),
            (std::vector<std::string>{"  info N-000001 CatiaPartNumber = W&<\"122\">'s"}))
      << Run.output;
  EXPECT_EQ(NewItems(Run.output), (std::vector<std::string>{"  item N-000001 CAD Part generation 1 current locked by "
                                                            "demo files 1"}))
      << Run.output;
  const std::vector<std::string> Washer =
      LinesStartingWith(Run.output, {"      Washer & <1>'s -> W&<\"122\">'s (W&<\"122\">'s.CATPart)"});
  ASSERT_EQ(Washer.size(), 1u) << Run.output;
  EXPECT_NE(Washer[0].find(" rel=BOM-B123 file=N-000001"), std::string::npos) << Washer[0];
}

// Outside the BOM, with "RollbackCadOnError": the saddle, renamed in CATIA,
// is a new CATIA file; its transaction makes its file item, the file is
// uploaded at once, the upload fails, and the transaction is taken back:
// the new file item is deleted on the server, CATIA's load registry and the
// product tree keep nothing of it, and the user reads the failed upload
// in the update dialog and the information list. The create dialog ends
// and the run shows the saddle's create dialog again, with the values
// typed, in the bike's transaction; the user cancels it, which cancels
// that transaction.
class HostSyncPartRollback : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    // The update shows the create dialog of each new file.
    ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
        Fixture, "<session name=\"ShowCreateDialogsDuringUpdate\" value=\"false\"/>",
        "<session name=\"ShowCreateDialogsDuringUpdate\" value=\"true\"/>"));
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(
        Fixture, {{"RollbackCadOnError", "true"}, {"NativeFileAttribute", "native_file"}}));
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    ASSERT_TRUE(m_Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"));
    ASSERT_TRUE(m_Store.AddToObjectClass("CAD Part", "<form name=\"Register\"><formAttribute name=\"name\" "
                                                     "widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"));
  }
  // The bike loaded and checked out with its saddle, the saddle given a new
  // part number, the update started and the saddle's create dialog
  // confirmed with a name that needs escaping (expected to fail with
  // bFailing: the store refuses the upload).
  std::vector<std::string> SaddleRenamedAndRegistered(bool bFailing = true) const {
    std::vector<std::string> Lines =
        kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(),
                 {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                  "close KDNQueryDialog", "checkout item_number=BIKE-100", "checkout item_number=SADDLE-130",
                  "edit product Bike.CATProduct Saddle.1 PartNumber SADDLE-131", "header KDNGenWksUpdatePdmCmdHdr",
                  "dialog KDNUpdateParamsDialog press UpdateButton",
                  "dialog KDNCreateClassAttrsDialog set name \"Saddle & <2>\"",
                  std::string(bFailing ? "fails " : "") + "dialog KDNCreateClassAttrsDialog press OK"});
    return Lines;
  }
  kdn_host_test::DemoStore m_Store;
};

TEST_F(HostSyncPartRollback, AFailedUploadTakesTheTransactionBack) {
  ASSERT_EQ(m_Store.Admin({"inject", "upload#1", "error = The vault is full"}).iExitCode, 0);
  std::vector<std::string> Lines = SaddleRenamedAndRegistered();
  Lines.insert(Lines.end(), {"dump dialog KDNUpdateParamsDialog", "dump dialog KDNAuxNodeCreateDialog",
                             "dump infolist", "dump product", "fails dialog KDNAuxNodeCreateDialog press Cancel",
                             "dump journal SynchronizePart", "dump product", "dump store item relation",
                             "dump registry", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  // The create dialog ends and the saddle's create dialog is shown again
  // with what the user typed; the update dialog and the information list
  // report the failed upload (the program's error document names no fault:
  // no empty line for it).
  const std::vector<std::string> Ok = ActionOf(Run.output, "fails dialog KDNCreateClassAttrsDialog press OK");
  EXPECT_EQ(std::count(Ok.begin(), Ok.end(), "  dialog destroyed: KDNCreateClassAttrsDialog"), 1) << Run.output;
  EXPECT_EQ(std::count(Ok.begin(), Ok.end(), "  dialog shown: KDNAuxNodeCreateDialog"), 1) << Run.output;
  const std::vector<std::string> Again = ActionOf(Run.output, "dump dialog KDNAuxNodeCreateDialog");
  EXPECT_NE(std::find(Again.begin(), Again.end(), "          editor \"name\": \"Saddle & <2>\""), Again.end())
      << Run.output;
  EXPECT_NE(std::find(Again.begin(), Again.end(), "      label \"SADDLE-131\": \"SADDLE-131\""), Again.end())
      << Run.output;
  EXPECT_NE(UpdateText(Run.output).find("read-only: \"Errors:\\nFailed to Upload File - Rollback\\nThe file "
                                        "transfer program could not upload the files."),
            std::string::npos)
      << Run.output;
  const std::vector<std::string> Info = ActionOf(Run.output, "dump infolist");
  EXPECT_NE(std::find(Info.begin(), Info.end(), "  | Failed to Upload File - Rollback"), Info.end()) << Run.output;
  // The transaction, its file's upload and the new file item deleted; then
  // the bike's transaction, cancelled with the dialog shown again.
  EXPECT_EQ(m_Store.RunsAfter(" CheckOut#2"),
            (std::vector<std::string>{"soap SynchronizePart", "file upload", "soap Delete", "soap SynchronizePart"}))
      << m_Store.Admin({"journal"}).output;
  const SyncPartJournal Journal(Run.output);
  ASSERT_EQ(Journal.answers.size(), 2u) << Journal.text;
  EXPECT_NE(Journal.answers[0].find("<mainFilePdmNodeForSync pdmStatus=\"NEW_IN_TRANSACTION\" pdmClass=\"CAD Part\" "
                                    "pdmInfo=\"-\"><pdmNode><a name=\"itemtype\">CAD Part</a><a name=\"id\">N-000001"),
            std::string::npos)
      << Journal.answers[0];
  EXPECT_NE(Journal.answers[1].find("<transactionStatus>CANCELLED_BY_USER</transactionStatus>"), std::string::npos)
      << Journal.answers[1];
  const std::string Journals = m_Store.Admin({"journal"}).output;
  EXPECT_NE(Journals.find("<objectToDelete>N-000001</objectToDelete>"), std::string::npos) << Journals;
  // Nothing of it is left on the server or in CATIA's registry; the saddle
  // keeps its relation and has no file.
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  item N-", "  relation R-"}).empty()) << Run.output;
  EXPECT_NE(ActionOf(Run.output, "dump store item relation").back().find(", consistent"), std::string::npos)
      << Run.output;
  std::string Registry;
  for (const std::string& Line : ActionOf(Run.output, "dump registry")) Registry += Line + "\n";
  EXPECT_EQ(Registry.find("N-000001"), std::string::npos) << Registry;
  EXPECT_EQ(Registry.find("PartNumberToPdmFile: SADDLE-131"), std::string::npos) << Registry;
  // The deleted file is no file made in this update any more.
  EXPECT_EQ(Registry.find("NewInUpdate=true"), std::string::npos) << Registry;
  // The product tree as the rollback left it, before the dialog shown again
  // is answered.
  const std::vector<std::string> Product = ActionOf(Run.output, "dump product", 1);
  EXPECT_NE(std::find(Product.begin(), Product.end(),
                      "    Saddle.1 -> SADDLE-131 (Saddle.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 600) rel=DEMO-R130"),
            Product.end())
      << Run.output;
  // The bike's cancelled transaction leaves the saddle linked to its
  // relation, which PDM still holds: the next update names it to replace.
  const std::vector<std::string> AfterCancel = ActionOf(Run.output, "dump product", 2);
  EXPECT_NE(std::find(AfterCancel.begin(), AfterCancel.end(),
                      "    Saddle.1 -> SADDLE-131 (Saddle.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 600) rel=DEMO-R130"),
            AfterCancel.end())
      << Run.output;
  EXPECT_NE(Registry.find("InstanceInfoToPdmRel: BIKE-100/Saddle.1 -> DEMO-R130"), std::string::npos) << Registry;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}


// The same road when the schema asks not to keep dialog values
// ("Upd-SaveDlgAttrValues" "false"): the saddle's create dialog shown again
// after the rollback starts without what the user typed.
TEST_F(HostSyncPartRollback, DialogValuesAreNotKeptWhenTheSchemaSaysSo) {
  ASSERT_TRUE(m_Store.AddToSchema("<settings><setting name=\"Upd-SaveDlgAttrValues\" value=\"false\"/></settings>"));
  ASSERT_EQ(m_Store.Admin({"inject", "upload#1", "error = The vault is full"}).iExitCode, 0);
  std::vector<std::string> Lines = SaddleRenamedAndRegistered();
  Lines.insert(Lines.end(), {"dump dialog KDNAuxNodeCreateDialog",
                             "fails dialog KDNAuxNodeCreateDialog press Cancel", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Again = ActionOf(Run.output, "dump dialog KDNAuxNodeCreateDialog");
  EXPECT_NE(std::find(Again.begin(), Again.end(), "          editor \"name\": \"\""), Again.end()) << Run.output;
  EXPECT_NE(std::find(Again.begin(), Again.end(), "      label \"SADDLE-131\": \"SADDLE-131\""), Again.end())
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// The same road with the upload succeeding: the saddle's new file is
// uploaded once, right after its transaction, as the file of its item (the
// entry names the session's native-file attribute). The bike's transaction
// then reads the saddle's file as in PDM, and the update that follows sends
// only the bike, the father of the renamed saddle, whether or not a second
// of the clock has passed since the saddle was loaded: no file goes up
// twice.
TEST_F(HostSyncPartRollback, AFileUploadedAfterItsTransactionIsNotUploadedAgain) {
  std::vector<std::string> Lines = SaddleRenamedAndRegistered(false);
  Lines.insert(Lines.end(), {"dump journal upload", "dump journal SynchronizePart",
                             "dump store item file", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  // Both transactions succeed: the create dialog goes, no information list
  // opens and no box is shown; the update that follows sends the bike alone
  // (the saddle's file counts as unchanged since it reached PDM).
  const std::vector<std::string> Ok = ActionOf(Run.output, "dialog KDNCreateClassAttrsDialog press OK");
  EXPECT_EQ(std::count(Ok.begin(), Ok.end(), "  dialog destroyed: KDNCreateClassAttrsDialog"), 1) << Run.output;
  EXPECT_EQ(std::count(Ok.begin(), Ok.end(), "  dialog shown: KDNInfoListDialog"), 0) << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
  EXPECT_EQ(m_Store.RunsAfter(" CheckOut#2"),
            (std::vector<std::string>{"soap SynchronizePart", "file upload", "soap SynchronizePart", "file upload",
                                      "soap UpdatePdmFileData"}))
      << Run.output;
  std::string Uploads;
  for (const std::string& Line : ActionOf(Run.output, "dump journal upload")) Uploads += Line + "\n";
  EXPECT_NE(Uploads.find("N-000001|-|"), std::string::npos) << Uploads;
  EXPECT_EQ(Uploads.find("N-000001|-|"), Uploads.rfind("N-000001|-|")) << Uploads;
  EXPECT_NE(Uploads.find("DEMO-P100|F-DEMO-P100|"), std::string::npos) << Uploads;
  EXPECT_EQ(Uploads.find("DEMO-P100|F-DEMO-P100|"), Uploads.rfind("DEMO-P100|F-DEMO-P100|")) << Uploads;
  // The bike's transaction reads the saddle's item with its file.
  const SyncPartJournal Journal(Run.output);
  ASSERT_EQ(Journal.answers.size(), 2u) << Journal.text;
  const size_t iSaddle = Journal.answers[1].find("<a name=\"id\">N-000001</a><a name=\"itemtype\">CAD Part</a>");
  ASSERT_NE(iSaddle, std::string::npos) << Journal.answers[1];
  const size_t iHasFile = Journal.answers[1].find("<v name=\"KdnHasFile\">", iSaddle);
  ASSERT_NE(iHasFile, std::string::npos) << Journal.answers[1];
  const std::string HasFile = "<v name=\"KdnHasFile\">true</v>";
  EXPECT_EQ(Journal.answers[1].substr(iHasFile, HasFile.size()), HasFile) << Journal.answers[1];
  EXPECT_EQ(NewItems(Run.output), (std::vector<std::string>{"  item N-000001 CAD Part generation 1 current locked by "
                                                            "demo files 1"}))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// The register dialog of a new file starts with what CATIA knows of it: the
// session maps the product's nomenclature to the attribute "name" of a file
// object, so the saddle's dialog shows the nomenclature the designer gave,
// and OK without typing stores it on the new item.
TEST(HostSyncPartCatiaValues, TheRegisterDialogStartsWithTheMappedCatiaValue) {
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
      Fixture, "<session name=\"ShowCreateDialogsDuringUpdate\" value=\"false\"/>",
      "<session name=\"ShowCreateDialogsDuringUpdate\" value=\"true\"/>"));
  ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"CatiaNomenclature", "name||File"}}));
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(Fixture));
  ASSERT_TRUE(Store.AddToObjectClass("CAD Part", "<form name=\"Register\"><formAttribute name=\"name\" "
                                                 "widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"));
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                "close KDNQueryDialog", "checkout item_number=BIKE-100", "checkout item_number=SADDLE-130",
                "edit product Bike.CATProduct Saddle.1 PartNumber SADDLE-131",
                "edit product Bike.CATProduct Saddle.1 Nomenclature \"Racing saddle\"",
                "header KDNGenWksUpdatePdmCmdHdr", "dialog KDNUpdateParamsDialog press UpdateButton",
                "dump dialog KDNCreateClassAttrsDialog", "dialog KDNCreateClassAttrsDialog press OK",
                "dump store attr", "dump state"});
  const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Dialog = ActionOf(Run.output, "dump dialog KDNCreateClassAttrsDialog");
  EXPECT_NE(std::find(Dialog.begin(), Dialog.end(), "          editor \"name\": \"Racing saddle\""), Dialog.end())
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  attr N-000001 name "}),
            (std::vector<std::string>{"  attr N-000001 name = Racing saddle"}))
      << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

}  // namespace
