// Part synchronisation against a server whose answer does not say what it
// did, through the host against the peer on its SQLite store (the answers
// rewritten by the peer's "answerEdit" after the store has done its work, or
// scripted by its sync keys): an answer giving the washer another item (the
// arm's file, its own Component item, the two keys swapped), one
// that says "SUCCEEDED" beside an error, one of another function; the
// session expiring with automatic re-login; a structure outside the BOM with
// two children removed; and the duplicate dialog's number look-up answered
// by another function. Each road reads the store, the product tree, what the
// user was told, and ends with a clean state.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "KDNHostSyncPartRoadSupport.h"
#include "KDNHostTestSupport.h"

namespace sync_answers_host_test {

using kdn_host_test::ActionOf;
using kdn_host_test::HostSyncPartRoad;
using kdn_host_test::Joined;
using kdn_host_test::LinesStartingWith;
using kdn_host_test::SyncPartJournal;
using kdn_host_test::UpdateText;

bool AnsHas(const std::string& iText, const std::string& iPiece) { return iText.find(iPiece) != std::string::npos; }

const char* const kWasherAnsInTree = "      Washer.1 -> WASHER-122 (WASHER-122.CATPart)";
const char* const kArmAnsInTree = "    Arm.1 -> ARM-110 (Arm.CATProduct)";

// The washer's new document: the server makes its file item, but its answer
// names another item in its place: the arm's file item, the washer's own
// Component item (given to the new file's object, the right end of its
// relation, the main-file and the referenced-file records), the washer's
// Component and file keys swapped, and the washer's own item on a store
// whose keys hold a tab (a request whose keys the check reads back instead
// of those noted). Believed, the washer's document would go up onto that
// item (the upload list naming it, the store holding the CAD file on the
// arm's file or on the Component item, the product tree showing
// "file=BOM-K122") and the update would say it succeeded; refused, the user
// reads why, nothing is saved or uploaded, and every file of the store stays
// where it was.
struct WrongItemAnswer {
  const char* pcName;
  // The store's key of the washer's Component item.
  const char* pcWasherKey;
  std::string edit;
  const char* pcItem;
};
void PrintTo(const WrongItemAnswer& iAnswer, std::ostream* pOut) { *pOut << iAnswer.pcName; }

class HostSyncPartWrongItem : public HostSyncPartRoad, public ::testing::WithParamInterface<WrongItemAnswer> {
 protected:
  void SetUp() override {
    std::string Fixture = kdn_host_test::BomStore::BomFixture();
    const std::string Key = std::string("\"") + GetParam().pcWasherKey + "\"";
    while (Key != "\"BOM-K122\"" && kdn_host_test::DemoStore::ReplaceText(Fixture, "\"BOM-K122\"", Key)) {
    }
    SetUpStore(Fixture);
  }
};

TEST_P(HostSyncPartWrongItem, AnAnswerGivingTheWasherAnotherItemIsRefused) {
  ASSERT_EQ(m_Store.Admin({"inject", "SynchronizePart", GetParam().edit}).iExitCode, 0);
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(RobotCheckedOut(
      {"edit product Robot.CATProduct Arm.1 Nomenclature \"Arm & <lever>\"", "header KDNGenWksUpdatePdmCmdHdr",
       "dialog KDNUpdateParamsDialog press UpdateButton", "dialog KDNCreateClassAttrsDialog set name#2 Washer",
       "fails dialog KDNCreateClassAttrsDialog press OK", "dialog KDNCreateClassAttrsDialog press Cancel",
       "dump product", "dump store file", "dump registry", "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::string Message =
      std::string("\"Error 1576\": The PDM server's answer for \"WASHER-122\" puts the PDM item \"") +
      GetParam().pcItem +
      "\" where it does not belong: it is another object's item or of another type. Nothing was saved or uploaded.";
  EXPECT_EQ(LinesStartingWith(Run.output, {"  box "}),
            (std::vector<std::string>{"  box error " + Message + " -> OK (no answer queued: the safe default)"}))
      << Run.output;
  // The update's OK says it failed, and why.
  const std::vector<std::string> Ok = ActionOf(Run.output, "fails dialog KDNCreateClassAttrsDialog press OK");
  ASSERT_FALSE(Ok.empty()) << Run.output;
  EXPECT_EQ(Ok.back(), "= failed as expected: OK pressed in \"Create a PDM item\"; an error was shown: " + Message)
      << Run.output;
  // The answer refused, the transaction then cancelled: nothing went up.
  EXPECT_EQ(m_Store.RunsAfter(" CheckOut#3"),
            (std::vector<std::string>{"soap SynchronizePart", "soap SynchronizePart"}))
      << Run.output;
  // Every file of the store as it was: the arm's in one version under its
  // own name, none on a Component item.
  const std::vector<std::string> Files = LinesStartingWith(Run.output, {"  file "});
  EXPECT_EQ(Files.size(), 6u) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  file BOM-C110 "}),
            (std::vector<std::string>{"  file BOM-C110 Arm.CATProduct version 1 sha256 "
                                      "46bc69919fa8e60e58ba2378ad7175bee6a99374094ff8e1acbc04929bb053ac latest"}))
      << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  file BOM-K", "  file N-"}).empty()) << Run.output;
  // Neither the washer nor anything of CATIA takes the item.
  const std::vector<std::string> Washer = LinesStartingWith(Run.output, {kWasherAnsInTree});
  ASSERT_EQ(Washer.size(), 1u) << Run.output;
  EXPECT_EQ(Washer[0].find(" file="), std::string::npos) << Washer[0];
  const std::vector<std::string> Arm = LinesStartingWith(Run.output, {kArmAnsInTree});
  ASSERT_EQ(Arm.size(), 1u) << Run.output;
  EXPECT_NE(Arm[0].find(" file=BOM-C110"), std::string::npos) << Arm[0];
  // The washer's file is registered to no item.
  for (const std::string& Line : ActionOf(Run.output, "dump registry")) {
    EXPECT_FALSE(AnsHas(Line, "PartNumberToPdmFile: WASHER-122 -> ")) << Line;
    EXPECT_FALSE(AnsHas(Line, "PdmObjNameToPdmFile: WASHER-122/")) << Line;
    EXPECT_FALSE(AnsHas(Line, "WASHER-122.CATPart -> BOM-")) << Line;
  }
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HostSyncPartWrongItem,
    ::testing::Values(
        WrongItemAnswer{"the arm's file", "BOM-K122", "answerEdit = N-000001 | BOM-C110", "ARM-110 (CAD Product)"},
        WrongItemAnswer{"the washer's Component", "BOM-K122", "answerEdit = N-000001 | BOM-K122",
                        "WASHER-122 (Component)"},
        WrongItemAnswer{"the Component and file keys swapped", "BOM-K122",
                        "answerEdit = BOM-K122 | SWAPPED | N-000001 | BOM-K122 | SWAPPED | N-000001",
                        "WASHER-122 (Component)"},
        WrongItemAnswer{"the washer's Component, its key holding a tab", "BOM-K&#9;122",
                        "answerEdit = N-000001 | BOM-K\t122", "WASHER-122 (Component)"}));

// The arm's part synchronised for a bolt inserted into it, as the sub-part
// road of test_host_sub_parts_road.cpp runs it, against answers the peer
// scripts or rewrites.
class HostSyncPartAnswers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedBom());
    ASSERT_TRUE(m_Store.AddPartClassActions({"CheckOut"}));
    ASSERT_TRUE(m_Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"));
  }
  // The arm's part and document checked out, a bolt inserted into the arm,
  // "update PDM" picked and Update pressed (expected to fail with
  // bFailing); then the lines.
  std::vector<std::string> ArmUpdated(const std::vector<std::string>& iThen, bool bFailing = false) const {
    std::vector<std::string> Lines = {"edit insert Robot.CATProduct Arm.1 Arm.1/Bolt.1", "header KDNGenWksUpdatePdmCmdHdr",
                                      std::string(bFailing ? "fails " : "") +
                                          "dialog KDNUpdateParamsDialog press UpdateButton"};
    Lines.insert(Lines.end(), iThen.begin(), iThen.end());
    return kdn_host_test::ArmCheckedOut(m_Store, Lines);
  }
  kdn_host_test::BomStore m_Store;
};

const std::vector<std::string> kArmBomAsLoaded = {"  relation BOM-B111 Part BOM BOM-A110 -> BOM-K111",
                                                  "  relation BOM-B112 Part BOM BOM-A110 -> BOM-K112"};
const std::vector<std::string> kArmChecked = {"dump dialog KDNUpdateParamsDialog", "dump product",
                                              "dump store relation", "dump state"};

// An answer that is no success, injected into the arm's transaction:
// believed, the arm's sub-parts would go to the server and its document up,
// and the update would end as done. It is a failure: nothing further is
// sent, the user reads the server's error or why the answer was not used,
// and the arm's BOM and the new bolt stay as they were.
void AnsExpectFailedTransaction(const kdn_host_test::BomStore& iStore, const kdn_host_test::ProgramRun& iRun,
                                const std::vector<std::string>& iTold) {
  ASSERT_EQ(iRun.iExitCode, 0) << iRun.output;
  EXPECT_EQ(iStore.RunsAfter(" CheckOut#2"), (std::vector<std::string>{"soap SynchronizePart"})) << iRun.output;
  const std::string Told = UpdateText(iRun.output);
  for (const std::string& Piece : iTold) EXPECT_TRUE(AnsHas(Told, Piece)) << Piece << "\n" << Told;
  EXPECT_TRUE(AnsHas(Told, "The PDM update could not be completed.")) << Told;
  EXPECT_FALSE(AnsHas(Told, "File Arm.CATProduct uploaded")) << Told;
  std::vector<std::string> ArmBom;
  for (const std::string& Line : ActionOf(iRun.output, "dump store relation"))
    if (AnsHas(Line, " Part BOM BOM-A110 -> ")) ArmBom.push_back(Line);
  EXPECT_EQ(ArmBom, kArmBomAsLoaded) << iRun.output;
  const std::vector<std::string> Bolt = LinesStartingWith(iRun.output, {"      BOLT-112.1 -> BOLT-112 "});
  ASSERT_EQ(Bolt.size(), 1u) << iRun.output;
  EXPECT_EQ(Bolt[0].find(" rel="), std::string::npos) << Bolt[0];
  EXPECT_EQ(ActionOf(iRun.output, "dump state").back(), "= ok: clean state") << iRun.output;
}

// "SUCCEEDED" beside the server's error (the server changed nothing).
TEST_F(HostSyncPartAnswers, SucceededBesideAnErrorIsAFailure) {
  ASSERT_EQ(m_Store.Admin({"inject", "SynchronizePart", "syncStatus = ARM-110 | SUCCEEDED | The server refused the part"})
                .iExitCode,
            0);
  AnsExpectFailedTransaction(m_Store, m_Store.RunHost(ArmUpdated(kArmChecked, true)),
                             {"The server refused the part", "The PDM server reported errors for \\\"ARM-110\\\" "
                                                             "although its answer says the synchronisation succeeded. "
                                                             "Nothing was saved or uploaded."});
}

// The answer of another function.
TEST_F(HostSyncPartAnswers, AnAnswerToAnotherFunctionIsAFailure) {
  ASSERT_EQ(m_Store
                .Admin({"inject", "SynchronizePart",
                        "answerEdit = <function name=\"synchronizePart\" | <function name=\"query\""})
                .iExitCode,
            0);
  AnsExpectFailedTransaction(
      m_Store, m_Store.RunHost(ArmUpdated(kArmChecked, true)),
      {"The PDM server answered another request instead of the update of the part in PDM; its answer was not used."});
}

// The same failed transaction, the link's document checked out and changed
// beside the arm's bolt: the update restricts its upload to the documents
// PDM holds no file of yet, so the link (a CATPart that has its file) stays
// as PDM has it. A site that asks the user
// ("uploadChangedFilesAtSyncFailure") uploads the changed CATParts all the
// same when the user answers Yes; the arm, whose part was not synchronised,
// never goes up.
TEST(HostSyncPartAfterFailure, ChangedPartsGoUpOnlyWhenTheUserSaysSo) {
  struct Row {
    const char* pcCase;
    bool bAsk;             // the site asks the user
    const char* pcAnswer;  // the answer queued for the box
    bool bLinkUploaded;
  };
  const Row Rows[] = {
      {"not asked", false, "Yes", false}, {"asked, Yes", true, "Yes", true}, {"asked, No", true, "No", false}};
  for (const Row& Case : Rows) {
    SCOPED_TRACE(Case.pcCase);
    kdn_host_test::BomStore Store;
    ASSERT_TRUE(Store.SeedBom());
    ASSERT_TRUE(Store.AddPartClassActions({"CheckOut"}));
    ASSERT_TRUE(Store.AddToSchema(Case.bAsk ? "<redoUpdateKDNWindowButtonAvailability value=\"true\"/>\n  "
                                              "<uploadChangedFilesAtSyncFailure value=\"true\"/>"
                                            : "<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"));
    ASSERT_EQ(Store
                  .Admin({"inject", "SynchronizePart",
                          "answerEdit = <function name=\"synchronizePart\" | <function name=\"query\""})
                  .iExitCode,
              0);
    const kdn_host_test::ProgramRun R = Store.RunHost(kdn_host_test::ArmCheckedOut(
        Store, {"select product Robot.CATProduct Arm.1/Link.1", "header KDNGenWksClaimCmdHdr",
                "window Robot.CATProduct activate", "dirty Link.CATPart",
                "edit insert Robot.CATProduct Arm.1 Arm.1/Bolt.1", std::string("answer ") + Case.pcAnswer,
                "header KDNGenWksUpdatePdmCmdHdr", "fails dialog KDNUpdateParamsDialog press UpdateButton",
                "dump dialog KDNUpdateParamsDialog", "dump state"}));
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    const std::string Journal = Store.Admin({"journal"}).output;
    EXPECT_EQ(Store.RunsAfter(" CheckOut#3"),
              Case.bLinkUploaded
                  ? (std::vector<std::string>{"soap SynchronizePart", "file upload", "soap UpdatePdmFileData"})
                  : std::vector<std::string>{"soap SynchronizePart"})
        << Journal;
    // Only the link's file is handed to the transfer.
    const size_t iUpload = Journal.find(" file upload#");
    const size_t iList = iUpload == std::string::npos ? iUpload : Journal.find("== FilesToTransfer.txt\n", iUpload);
    const std::string Transferred =
        iList == std::string::npos ? "" : Journal.substr(iList, Journal.find("\n\n", iList) - iList);
    EXPECT_EQ(AnsHas(Transferred, "\nBOM-C111|F-BOM-C111|"), Case.bLinkUploaded) << Journal;
    EXPECT_FALSE(AnsHas(Transferred, "\nBOM-C110|")) << Journal;
    const std::vector<std::string> Boxes = LinesStartingWith(R.output, {"  box "});
    if (Case.bAsk) {
      ASSERT_EQ(Boxes.size(), 1u) << R.output;
      EXPECT_EQ(Boxes[0], std::string("  box question \"Upload modified files\": The synchronisation with PDM did not "
                                      "succeed for every part. Do you want to upload the modified CATParts that have "
                                      "a file in PDM all the same? -> ") +
                              Case.pcAnswer);
    } else {
      EXPECT_TRUE(Boxes.empty()) << R.output;
    }
    EXPECT_TRUE(AnsHas(UpdateText(R.output), "The PDM update could not be completed.")) << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

// With "autoLoginOnSessionExpired" the session that expires under the
// synchronisation is renewed with the kept login data and the request sent
// again: no question, no box, the arm's sub-parts reach the BOM and its
// document goes up.
void AnsExpectRenewedSession(const kdn_host_test::BomStore& iStore, const kdn_host_test::ProgramRun& iRun) {
  ASSERT_EQ(iRun.iExitCode, 0) << iRun.output;
  EXPECT_TRUE(LinesStartingWith(iRun.output, {"  box "}).empty()) << iRun.output;
  EXPECT_EQ(iStore.RunsAfter(" CheckOut#2"),
            (std::vector<std::string>{"soap SynchronizePart", "soap Login", "soap SynchronizePart",
                                      "soap SynchronizeSubParts", "file upload", "soap UpdatePdmFileData"}))
      << iRun.output;
  EXPECT_EQ(UpdateText(iRun.output), "      editor \"UpdateText\" read-only: \"File Arm.CATProduct uploaded.\\n \"")
      << iRun.output;
  std::vector<std::string> ArmBom;
  for (const std::string& Line : ActionOf(iRun.output, "dump store relation"))
    if (AnsHas(Line, " Part BOM BOM-A110 -> ")) ArmBom.push_back(Line);
  std::vector<std::string> Expected = kArmBomAsLoaded;
  Expected.push_back("  relation R-000001 Part BOM BOM-A110 -> BOM-K112");
  EXPECT_EQ(ArmBom, Expected) << iRun.output;
  EXPECT_EQ(ActionOf(iRun.output, "dump state").back(), "= ok: clean state") << iRun.output;
}

std::vector<std::string> AnsLoggedInAndChecked() {
  std::vector<std::string> Then = {"expect loggedin"};
  Then.insert(Then.end(), kArmChecked.begin(), kArmChecked.end());
  return Then;
}

// The answer says the session expired.
TEST_F(HostSyncPartAnswers, AnExpiryInTheAnswerLogsInAgainWithAutomaticLogin) {
  ASSERT_TRUE(m_Store.AddToSchema("<autoLoginOnSessionExpired value=\"true\"/>"));
  ASSERT_EQ(m_Store.Admin({"inject", "SynchronizePart#1", "syncStatus = ARM-110 | FAILED_SESSIONTIMEOUT"}).iExitCode, 0);
  AnsExpectRenewedSession(m_Store, m_Store.RunHost(ArmUpdated(AnsLoggedInAndChecked())));
}

// The server refuses the request's session.
TEST_F(HostSyncPartAnswers, ARefusedSessionLogsInAgainWithAutomaticLogin) {
  ASSERT_TRUE(m_Store.AddToSchema("<autoLoginOnSessionExpired value=\"true\"/>"));
  ASSERT_EQ(m_Store.Admin({"inject", "SynchronizePart#1", "expireSessions = true"}).iExitCode, 0);
  AnsExpectRenewedSession(m_Store, m_Store.RunHost(ArmUpdated(AnsLoggedInAndChecked())));
}

// The load road with automatic re-login, as it was: the session expired
// under the load is renewed without a question (the load itself is not
// done, and says so), and the user goes on logged in.
TEST_F(HostSyncPartAnswers, TheLoadLogsInAgainWithoutAskingWithAutomaticLogin) {
  ASSERT_TRUE(m_Store.AddToSchema("<autoLoginOnSessionExpired value=\"true\"/>"));
  ASSERT_EQ(m_Store.Admin({"inject", "GetFilteredModelsForPartSet#1", "expireSessions = true"}).iExitCode, 0);
  std::vector<std::string> Lines = m_Store.PartFound("Assembly", "ROBOT-100");
  Lines.insert(Lines.end(), {"attempt " + kdn_host_test::BomStore::LoadFromResultList("Assembly"), "expect loggedin",
                             "dialog KDNQueryDialog press OK", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  box "}),
            (std::vector<std::string>{"  box information \"Information 1005\": The PDM session has expired. -> OK (no "
                                      "answer queued: the safe default)"}))
      << Run.output;
  const std::vector<std::string> Runs = m_Store.RunsAfter(" Query#1");
  EXPECT_EQ(std::count(Runs.begin(), Runs.end(), "soap Login"), 1) << Run.output;
  EXPECT_EQ(Runs.back(), "soap Query") << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

}  // namespace sync_answers_host_test

namespace sync_answers_host_test {

// Outside the BOM: the bike checked out, its saddle and its second wheel
// removed in CATIA, "update PDM". The request names both removed children
// "DELETED"; the answer's items for them name no node and are passed over:
// the transaction succeeds, the server has taken both structure relations
// away, the bike's document goes up and CATIA's registry forgets the two
// instances.
class HostSyncPartRemoved : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    ASSERT_TRUE(m_Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"));
  }
  // Logged in, the bike loaded and checked out, iBefore, the saddle and the
  // second wheel removed, "update PDM" picked and its dialog's Update
  // pressed, then iThen.
  // (bFailing: the first update is expected to fail.)
  kdn_host_test::ProgramRun RunRemoved(const std::vector<std::string>& iBefore, const std::vector<std::string>& iThen,
                                       bool bFailing = false) const {
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 "
                               "LoadStructure",
                               "close KDNQueryDialog", "checkout item_number=BIKE-100"});
    Lines.insert(Lines.end(), iBefore.begin(), iBefore.end());
    Lines.insert(Lines.end(), {"edit remove Bike.CATProduct Saddle.1", "edit remove Bike.CATProduct WheelAssy.2",
                               "header KDNGenWksUpdatePdmCmdHdr",
                               std::string(bFailing ? "fails " : "") + "dialog KDNUpdateParamsDialog press UpdateButton"});
    Lines.insert(Lines.end(), iThen.begin(), iThen.end());
    return m_Store.RunHost(Lines);
  }
  // The bike's structure relations the iNth "dump store relation" printed.
  static std::vector<std::string> BikeChildren(const std::string& iOutput, int iNth) {
    std::vector<std::string> Relations;
    for (const std::string& Line : ActionOf(iOutput, "dump store relation", iNth))
      if (AnsHas(Line, " CAD Structure DEMO-P100 -> ")) Relations.push_back(Line);
    return Relations;
  }
  kdn_host_test::DemoStore m_Store;
};

const std::vector<std::string> kAnsBikeWithoutTheTwo = {"  relation DEMO-R110 CAD Structure DEMO-P100 -> DEMO-P110",
                                                        "  relation DEMO-R120 CAD Structure DEMO-P100 -> DEMO-P120",
                                                        "  relation DEMO-R140 CAD Structure DEMO-P100 -> DEMO-T140"};

TEST_F(HostSyncPartRemoved, TwoRemovedChildrenOutsideTheBomCompleteTheUpdate) {
  kdn_host_test::DemoStore& Store = m_Store;
  const kdn_host_test::ProgramRun Run =
      RunRemoved({"dump store relation", "dump store file"},
                 {"dump journal SynchronizePart", "dump dialog KDNUpdateParamsDialog", "dump infolist",
                  "dump store relation", "dump store file", "dump registry", "dump state"});
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
  EXPECT_EQ(Store.RunsAfter(" CheckOut#1"),
            (std::vector<std::string>{"soap SynchronizePart", "file upload", "soap UpdatePdmFileData"}))
      << Run.output;
  const SyncPartJournal Journal(Run.output);
  ASSERT_EQ(Journal.answers.size(), 1u) << Journal.text;
  EXPECT_EQ(Journal.Statuses(), (std::vector<std::string>{"SUCCEEDED"})) << Journal.text;
  // Both removed children went as "DELETED", and the answer names them so.
  const std::string Deleted = "<a name=\"CatiaInstanceName\">DELETED</a>";
  size_t iCount = 0;
  for (size_t iAt = Journal.answers[0].find(Deleted); iAt != std::string::npos;
       iAt = Journal.answers[0].find(Deleted, iAt + 1))
    iCount++;
  EXPECT_EQ(iCount, 2u) << Journal.answers[0];
  EXPECT_EQ(UpdateText(Run.output), "      editor \"UpdateText\" read-only: \"File Bike.CATProduct uploaded.\\n \"")
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump infolist").back(), "= ok: the information list is empty") << Run.output;
  // Before: the bike's saddle and both wheels; after: one wheel, no saddle.
  EXPECT_EQ(BikeChildren(Run.output, 1).size(), 5u) << Run.output;
  EXPECT_EQ(BikeChildren(Run.output, 2), kAnsBikeWithoutTheTwo) << Run.output;
  // The bike's document went up: its file in PDM is the one without the two.
  const auto BikeFile = [&](int iNth) {
    std::vector<std::string> Files;
    for (const std::string& Line : ActionOf(Run.output, "dump store file", iNth))
      if (AnsHas(Line, "  file DEMO-P100 Bike.CATProduct ")) Files.push_back(Line);
    return Files;
  };
  ASSERT_EQ(BikeFile(1).size(), 1u) << Run.output;
  ASSERT_EQ(BikeFile(2).size(), 1u) << Run.output;
  EXPECT_NE(BikeFile(1), BikeFile(2)) << Run.output;
  const std::string Registry = Joined(ActionOf(Run.output, "dump registry"));
  EXPECT_FALSE(AnsHas(Registry, "InstanceInfoToPdmRel: BIKE-100/Saddle.1 ")) << Registry;
  EXPECT_FALSE(AnsHas(Registry, "InstanceInfoToPdmRel: BIKE-100/WheelAssy.2 ")) << Registry;
  EXPECT_TRUE(AnsHas(Registry, "InstanceInfoToPdmRel: BIKE-100/WheelAssy.1 -> DEMO-R120")) << Registry;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

}  // namespace sync_answers_host_test

namespace sync_answers_host_test {

// The washer's file the server asks for is registered in PDM by the run (a
// "WORKING" answer naming the file to upload): the item the registration
// made is new in this update even when the server's later answer calls
// every item "EXISTING", so that the update's post-processing is told of it.
TEST_F(HostSyncPartRoad, AFileRegisteredForTheServerIsNewInTheUpdate) {
  ASSERT_EQ(m_Store.Admin({"inject", "SynchronizePart", "syncWorking = WASHER-122 | 1; syncUpload = WASHER-122 | WASHER-122"})
                .iExitCode,
            0);
  ASSERT_EQ(m_Store
                .Admin({"inject", "SynchronizePart#2",
                        "answerEdit = pdmStatus=\"NEW_IN_TRANSACTION\" | pdmStatus=\"EXISTING\""})
                .iExitCode,
            0);
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(RobotCheckedOut(
      {"header KDNGenWksUpdatePdmCmdHdr", "dialog KDNUpdateParamsDialog press UpdateButton",
       "dialog KDNCreateClassAttrsDialog set name#2 Washer", "dialog KDNCreateClassAttrsDialog press OK",
       "dump registry", "dump product", "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(m_Store.RunsAfter(" CheckOut#3"),
            (std::vector<std::string>{"soap SynchronizePart", "soap CreateItem", "soap SynchronizePart", "file upload",
                                      "soap UpdatePdmFileData"}))
      << Run.output;
  const std::vector<std::string> Washer = LinesStartingWith(Run.output, {kWasherAnsInTree});
  ASSERT_EQ(Washer.size(), 1u) << Run.output;
  EXPECT_NE(Washer[0].find(" file=N-000001"), std::string::npos) << Washer[0];
  EXPECT_EQ(LinesStartingWith(Run.output, {"  registry PersRefAttrNvSet: CAD Part/WASHER-122 "}),
            (std::vector<std::string>{"  registry PersRefAttrNvSet: CAD Part/WASHER-122 -> {NewInUpdate=true}"}))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// The duplicate-structure dialog asks PDM whether a new number exists; an
// answer to another function is not that answer: believed, its objects
// would decide which numbers PDM has. The user is told, and nothing is
// renamed or saved.
TEST(HostSyncPartDuplicateLookUp, AnAnswerToAnotherFunctionIsNoLookUp) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  // The second query is the look-up (the first found the bike).
  ASSERT_EQ(Store.Admin({"inject", "Query#2", "answerEdit = <function name=\"query\" | <function name=\"expand\""})
                .iExitCode,
            0);
  const std::string D = "dialog KDNDuplicateStructureDialog ";
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                             "close KDNQueryDialog",
                             "contextmenu product Bike.CATProduct . \"PDM/Duplicate structure\"",
                             D + "set EditorSourceRule *", D + "set EditorTargetRule NEW-*", D + "press PBApplyRule",
                             D + "row StructureNodeList 15", D + "set TargetEditor SKELETON-150", D + "press PBApplyEdit",
                             "attempt " + D + "press OK", "dump windows", "dump product", "dump state"});
  const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(Store.RunsAfter(" download#"), (std::vector<std::string>{"soap Query"})) << Run.output;
  const std::vector<std::string> Boxes = LinesStartingWith(Run.output, {"  box "});
  ASSERT_EQ(Boxes.size(), 1u) << Run.output;
  EXPECT_TRUE(AnsHas(Boxes[0], "The PDM server answered another request instead of the search in PDM; its answer was not used."))
      << Boxes[0];
  // Nothing renamed: the bike is as it was loaded, in its one window.
  EXPECT_EQ(ActionOf(Run.output, "dump windows"),
            (std::vector<std::string>{"> dump windows", "  1. \"Bike.CATProduct\" current 800x600", "= ok: 1 window"}))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  BIKE-100 (Bike.CATProduct)"}).size(), 1u) << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  NEW-"}).empty()) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

}  // namespace sync_answers_host_test

namespace sync_answers_host_test {

// The same road with an answer the client cannot read (its items without
// their instance information), though PDM has taken the two relations away:
// the user reads that PDM synchronised the bike and CATIA did not, nothing
// is uploaded; the next "update PDM" completes it, the bike's document goes
// up and the store is as after a whole run.
TEST_F(HostSyncPartRemoved, AnAnswerNotTakenIsToldAndTheNextUpdateCompletesIt) {
  kdn_host_test::DemoStore& Store = m_Store;
  ASSERT_EQ(Store
                .Admin({"inject", "SynchronizePart#1",
                        "answerEdit = <psnInstanceInformation> | <instance> | </psnInstanceInformation> | </instance>"})
                .iExitCode,
            0);
  const kdn_host_test::ProgramRun Run = RunRemoved(
      {}, {"dump dialog KDNUpdateParamsDialog", "dump store relation", "dialog KDNUpdateParamsDialog press CloseButton",
           "window Bike.CATProduct activate", "header KDNGenWksUpdatePdmCmdHdr",
           "dialog KDNUpdateParamsDialog press UpdateButton", "dump dialog KDNUpdateParamsDialog",
           "dump store relation", "dump registry", "dump state"},
      true);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::string First = Joined(ActionOf(Run.output, "dump dialog KDNUpdateParamsDialog", 1));
  EXPECT_TRUE(AnsHas(First, "The PDM server synchronised \\\"BIKE-100\\\", but its answer could not be taken into "
                            "CATIA. Nothing was saved or uploaded; update PDM again to complete it."))
      << First;
  EXPECT_FALSE(AnsHas(First, "uploaded.\\n")) << First;
  const std::string Second = Joined(ActionOf(Run.output, "dump dialog KDNUpdateParamsDialog", 2));
  EXPECT_TRUE(AnsHas(Second, "File Bike.CATProduct uploaded.")) << Second;
  // PDM holds the change already: the second update uploads.
  EXPECT_EQ(Store.RunsAfter(" CheckOut#1"),
            (std::vector<std::string>{"soap SynchronizePart", "file upload", "soap UpdatePdmFileData"}))
      << Run.output;
  for (int iNth : {1, 2}) EXPECT_EQ(BikeChildren(Run.output, iNth), kAnsBikeWithoutTheTwo) << iNth;
  const std::string Registry = Joined(ActionOf(Run.output, "dump registry"));
  EXPECT_FALSE(AnsHas(Registry, "InstanceInfoToPdmRel: BIKE-100/Saddle.1 ")) << Registry;
  EXPECT_FALSE(AnsHas(Registry, "InstanceInfoToPdmRel: BIKE-100/WheelAssy.2 ")) << Registry;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

}  // namespace sync_answers_host_test

namespace sync_answers_host_test {

// The server asks, in one "WORKING" answer, for a create dialog of a class
// and for the upload of the washer's file, before the user said anything:
// the create dialog of that class opens for the washer (after the washer's
// own dialog before the request); the user's values go into the item that
// registers the file, the server is asked again, and the file goes up.
TEST_F(HostSyncPartRoad, ACreateDialogAndAnUploadAskedTogetherRegisterTheFileWithTheAnswer) {
  ASSERT_EQ(m_Store.Admin({"inject", "SynchronizePart", "syncUploadDialog = WASHER-122 | CAD Part | WASHER-122"})
                .iExitCode,
            0);
  const std::string D = "dialog KDNCreateClassAttrsDialog ";
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(RobotCheckedOut(
      {"header KDNGenWksUpdatePdmCmdHdr", "dialog KDNUpdateParamsDialog press UpdateButton",
       D + "set name#2 Washer", D + "press OK", "dump dialog KDNCreateClassAttrsDialog", "dump journal",
       D + "set name#2 \"Seal & <ring>\"", D + "press OK", "dump journal SynchronizePart", "dump store item attr",
       "dump product", "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  // The dialog the answer asked for: the server's class for the washer,
  // titled with the part being synchronised.
  const std::vector<std::string> Dialog = ActionOf(Run.output, "dump dialog KDNCreateClassAttrsDialog");
  ASSERT_FALSE(Dialog.empty()) << Run.output;
  EXPECT_EQ(Dialog[1], "  dialog \"KDNCreateClassAttrsDialog\": \"PDM attributes of WASHER-122\"") << Run.output;
  EXPECT_TRUE(AnsHas(Joined(Dialog), "label \"New CAD Part\": \"New CAD Part\"")) << Joined(Dialog);
  // Nothing was registered while the dialog waited for the user.
  EXPECT_FALSE(AnsHas(Joined(ActionOf(Run.output, "dump journal")), "CreateItem")) << Run.output;
  EXPECT_EQ(m_Store.RunsAfter(" CheckOut#3"),
            (std::vector<std::string>{"soap SynchronizePart", "soap CreateItem", "soap SynchronizePart", "file upload",
                                      "soap UpdatePdmFileData"}))
      << Run.output;
  const SyncPartJournal Journal(Run.output);
  ASSERT_EQ(Journal.answers.size(), 2u) << Journal.text;
  EXPECT_TRUE(AnsHas(Journal.answers[0], "<dialogToUser pdmClass=\"CAD Part\"><d></d></dialogToUser>"
                                         "<catiaFileToUpload>WASHER-122</catiaFileToUpload>"))
      << Journal.answers[0];
  EXPECT_EQ(Journal.Statuses(), (std::vector<std::string>{"WORKING", "SUCCEEDED"})) << Journal.text;
  // The second request names the file item the answer registered, and
  // carries no answer of the dialog any more.
  ASSERT_EQ(Journal.requests.size(), 2u) << Journal.text;
  EXPECT_TRUE(AnsHas(Journal.requests[1], "<filePdmNodeForSync pdmStatus=\"NEW_IN_TRANSACTION\" pdmClass=\"CAD "
                                          "Part\" pdmInfo=\"-\" ><pdmNode><a name=\"itemtype\">CAD Part</a><a "
                                          "name=\"id\">N-000001</a>"))
      << Journal.requests[1];
  EXPECT_FALSE(AnsHas(Journal.requests[1], "dialogFromUser")) << Journal.requests[1];
  // PDM holds the washer's file item with the user's value, its file up.
  EXPECT_EQ(LinesStartingWith(Run.output, {"  item N-000001 "}),
            (std::vector<std::string>{"  item N-000001 CAD Part generation 1 current locked by demo files 1"}))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  attr N-000001 name "}),
            (std::vector<std::string>{"  attr N-000001 name = Seal & <ring>"}))
      << Run.output;
  const std::vector<std::string> Washer = LinesStartingWith(Run.output, {kWasherAnsInTree});
  ASSERT_EQ(Washer.size(), 1u) << Run.output;
  EXPECT_NE(Washer[0].find(" file=N-000001"), std::string::npos) << Washer[0];
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

}  // namespace sync_answers_host_test
