// The update road's failures, its asynchronous road and its callbacks,
// through the host against the peer on its SQLite store: the demo structure
// loaded, the user's documents checked out and changed, the update header
// picked. A file the server refuses, an upload program that does not end in
// time or is killed, a session that expired before the file data: each run
// tells the user it failed (never that it succeeded), sends no second upload,
// leaves the vault as the peer's journal says and a clean state; a retry
// from the dialog after a further change sends the document as saved again.
// The asynchronous upload is followed by the file data; the programs before
// and after the update get their arguments, and a before-update program that
// fails stops the update.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;
using kdn_host_test::UpdateTextLines;

const char* const kUpfBike = "DEMO-P100 Bike.CATProduct";
const char* const kUpfTube = "DEMO-T111 Tube.CATPart";
const char* const kUpfHub = "DEMO-T122 Hub.CATPart";

class HostUpdateFailures : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    m_PasswordFile = m_Store.PasswordFile();
    m_Seeded = LatestVersions();
  }
  // The update offered on CATIA's windows, the modal update disabling the
  // window, and the settings and elements of the test.
  void Schema(const std::string& iSettings, const std::string& iElements = "") const {
    ASSERT_TRUE(m_Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>\n  <settings>"
                                    "<setting name=\"DeActivateWindowAtUpdate\" value=\"true\"/>" +
                                    iSettings + "</settings>" + iElements));
  }
  // Logged in, the bike loaded, the bike, the tube and the hub checked out;
  // an instance of the bike moved, both parts modified.
  std::vector<std::string> Changed() const {
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(),
                 {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                  "close KDNQueryDialog", "checkout item_number=BIKE-100", "checkout item_number=TUBE-111",
                  "checkout item_number=HUB-122", "dirty Tube.CATPart", "move Bike.CATProduct Saddle.1 0 10 620",
                  "dirty Hub.CATPart"});
    return Lines;
  }
  // The peer journal's runs after the last check-out.
  std::vector<std::string> RunsAfterCheckOut() const { return m_Store.RunsAfter(" CheckOut#"); }
  std::map<std::string, std::string> LatestVersions() const { return m_Store.LatestVersions(); }
  // The vault's latest bytes of the file ("ITEM NAME").
  std::string VaultBytes(const std::string& iFile) const {
    const std::string Version = LatestVersions()[iFile];
    return kdn_host_test::ReadBytes(m_Store.Root() + "/peer.db.vault/" + Version.substr(Version.rfind(' ') + 1));
  }
  std::string ExchangeBytes(const std::string& iFile) const {
    return kdn_host_test::ReadBytes(m_Store.Root() + "/xmap/" + iFile.substr(iFile.find(' ') + 1));
  }
  // The vault holds the saved document of each file of iSent, the seeded
  // version of every other file.
  void ExpectVault(const std::vector<std::string>& iSent) const {
    const std::map<std::string, std::string> Now = LatestVersions();
    ASSERT_EQ(Now.size(), m_Seeded.size());
    for (const auto& File : Now) {
      SCOPED_TRACE(File.first);
      if (std::find(iSent.begin(), iSent.end(), File.first) != iSent.end())
        EXPECT_EQ(VaultBytes(File.first), ExchangeBytes(File.first));
      else if (File.first != kUpfTube)  // the tube was only marked modified: its bytes are the seeded ones
        EXPECT_EQ(File.second, m_Seeded.at(File.first));
    }
  }
  static void ExpectCleanState(const kdn_host_test::ProgramRun& iRun) {
    EXPECT_EQ(ActionOf(iRun.output, "dump state"), kdn_host_test::CleanStateDump()) << iRun.output;
  }
  static std::vector<std::string> InfoList(const kdn_host_test::ProgramRun& iRun, int iNth = 1) {
    std::vector<std::string> Lines = ActionOf(iRun.output, "dump infolist", iNth);
    return Lines.size() < 2 ? Lines : std::vector<std::string>(Lines.begin() + 1, Lines.end());
  }
  // The dialog's status line and Update button as `dump dialog` shows them.
  static std::vector<std::string> DialogVerdict(const kdn_host_test::ProgramRun& iRun, int iNth = 1) {
    std::vector<std::string> Verdict;
    for (const std::string& Line : ActionOf(iRun.output, "dump dialog KDNUpdateParamsDialog", iNth))
      if (Line.find("label \"StatusMessage\":") != std::string::npos || Line.find("\"UpdateButton\"") != std::string::npos)
        Verdict.push_back(Line.substr(Line.find_first_not_of(' ')));
    return Verdict;
  }

  // The upload program never answers: the host ends it at the time-out
  // (KDN_SYSTEMCALL_TIMEOUT), or the test kills it while it works. Nothing
  // reaches the vault; the user is told the upload failed, no file data are
  // sent, the state is clean.
  void UploadProgramNeverAnswers(bool bKill) {
    ASSERT_NO_FATAL_FAILURE(Schema("<setting name=\"ShowUpdateDialogOnlyIfNeeded\" value=\"true\"/>"));
    ASSERT_EQ(m_Store.Admin({"inject", "upload", "delay = forever"}).iExitCode, 0);
    std::vector<std::string> Lines = {std::string("set KDN_SYSTEMCALL_TIMEOUT ") + (bKill ? "120" : "2")};
    const std::vector<std::string> Before = Changed();
    Lines.insert(Lines.end(), Before.begin(), Before.end());
    Lines.insert(Lines.end(),
                 {"fails header KDNGenWksUpdatePdmCmdHdr", "dump infolist", "dump dialog KDNUpdateParamsDialog",
                  "dump state"});
    kdn_host_test::ProgramRun Run;
    kdn_host_test::JoinedThread Host([&]() { Run = m_Store.RunHost(Lines); });
    if (bKill) {
      const std::string Program = m_Store.Root() + "/bin/KdnArasFileClient.exe";
      bool bKilled = false;
      for (int i = 0; i < 1200 && !bKilled; i++) {
        for (const auto& Running : kdn_host_test::PeerPrograms(Program))
          if (Running.second == "upload") {
            // Lets the peer record its run, then kills it.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            bKilled = ::kill(Running.first, SIGKILL) == 0;
          }
        if (!bKilled) std::this_thread::sleep_for(std::chrono::milliseconds(25));
      }
      EXPECT_TRUE(bKilled) << "the upload never ran";
    }
    Host.join();
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    EXPECT_EQ(RunsAfterCheckOut(), std::vector<std::string>{"file upload"}) << m_Store.Admin({"journal"}).output;
    ExpectVault({});
    EXPECT_EQ(InfoList(Run), std::vector<std::string>{"= ok: the information list is empty"}) << Run.output;
    EXPECT_EQ(UpdateTextLines(Run.output),
              (std::vector<std::string>{"Errors:", "The file transfer program could not upload the files.",
                                        "The file \"" + m_Store.Root() + "/xmap/uploadResult.xml\" does not exist.",
                                        "The PDM update could not be completed.", ""}))
        << Run.output;
    ExpectCleanState(Run);
  }
  // A program the schema names as the user's callback: it writes its
  // arguments, one a line, into the exchange-folder file iArgs and ends with
  // iExit; it lies in a folder whose name holds a blank.
  std::string CallbackProgram(const char* pcArgs, int iExit) const {
    const std::string Folder = m_Store.Root() + "/cb tools";
    std::filesystem::create_directories(Folder);
    kdn_test::WriteFile(Folder + "/cb.sh", "#!/bin/sh\nout=\"$1\"; code=\"$2\"; shift 2\n"
                                           "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.tmp\"\n"
                                           "mv \"$out.tmp\" \"$out\"\nexit $code\n");
    EXPECT_EQ(::chmod((Folder + "/cb.sh").c_str(), 0700), 0);
    return "&quot;" + Folder + "/cb.sh&quot; " + m_Store.Root() + "/xmap/" + pcArgs + " " + std::to_string(iExit);
  }
  // The callbacks' settings: the dialog shown only when needed.
  void CallbackSchema(int iBeforeExit) {
    ASSERT_NO_FATAL_FAILURE(Schema("<setting name=\"ShowUpdateDialogOnlyIfNeeded\" value=\"true\"/>"
                                   "<setting name=\"OnBeforeUpdateCB\" value=\"" +
                                   CallbackProgram("before.args", iBeforeExit) +
                                   "\"/><setting name=\"OnAfterUpdateCB\" value=\"" +
                                   CallbackProgram("after.args", 0) + "\"/>"));
  }
  kdn_host_test::ProgramRun RunWithFailingPartNumberCheck(const char* pcCheckpoint);

  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
  std::map<std::string, std::string> m_Seeded;
};

// The server refuses the hub (another user has it now): the upload program
// ends with its refusal; the bike and the tube reached the vault, the hub did
// not. The files that went up get their results (their message and their
// file data); the user reads the refused file and why, the dialog shown only
// when needed appears with the failure and offers a retry. No second upload
// follows.
TEST_F(HostUpdateFailures, OneFileRefusedIsReportedAndNotSentAgain) {
  ASSERT_NO_FATAL_FAILURE(Schema("<setting name=\"ShowUpdateDialogOnlyIfNeeded\" value=\"true\"/>"));
  ASSERT_EQ(m_Store.Admin({"inject", "upload", "lockedBy = DEMO-T122 other"}).iExitCode, 0);
  std::vector<std::string> Lines = Changed();
  Lines.insert(Lines.end(), {"fails header KDNGenWksUpdatePdmCmdHdr", "dump infolist", "dump dialog KDNUpdateParamsDialog",
                             "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  // The update is a failed action: the user reads its errors in the dialog.
  EXPECT_EQ(ActionOf(Run.output, "fails header KDNGenWksUpdatePdmCmdHdr").back(),
            "= failed as expected: \"Update PDM\" picked; \"Update PDM\" reads \"The action failed.\": Files whose "
            "upload failed: Hub.CATPart / the object HUB-122 is not checked out by demo / The file transfer program "
            "could not upload the files. / The PDM update could not be completed.")
      << Run.output;
  EXPECT_EQ(RunsAfterCheckOut(), (std::vector<std::string>{"file upload", "soap UpdatePdmFileData"}))
      << m_Store.Admin({"journal"}).output;
  ExpectVault({kUpfBike, kUpfTube});
  EXPECT_NE(LatestVersions()[kUpfHub], "") << "the hub keeps its file";
  EXPECT_EQ(InfoList(Run), std::vector<std::string>{"= ok: the information list is empty"}) << Run.output;
  EXPECT_EQ(UpdateTextLines(Run.output), (std::vector<std::string>{"File Tube.CATPart uploaded.", " ",
                                                         "File Hub.CATPart could not be uploaded.",
                                                         "the object HUB-122 is not checked out by demo", " ",
                                                         "File Bike.CATProduct uploaded.", " ", "",
                                                         "Files whose upload failed:", "Hub.CATPart", "", "Errors:",
                                                         "the object HUB-122 is not checked out by demo",
                                                         "The file transfer program could not upload the files.",
                                                         "The PDM update could not be completed."}))
      << Run.output;
  // The files that went up were shown as a success before the refusal
  // failed the run: the second line says errors came first.
  EXPECT_EQ(DialogVerdict(Run), (std::vector<std::string>{"label \"StatusMessage\": \"The action failed.\"",
                                                          "label \"StatusMessage\": \"Errors occurred before.\"",
                                                          "button \"UpdateButton\": \"Retry\""}))
      << Run.output;
  ExpectCleanState(Run);
}

// The user gives up after the hub was refused: the update dialog closes and
// the hub's document, saved for the upload, counts as modified again; so the
// next update, once the hub is the user's again, sends it to the vault.
TEST_F(HostUpdateFailures, ClosingTheDialogAfterARefusedFileLeavesItsDocumentForTheNextUpdate) {
  ASSERT_NO_FATAL_FAILURE(Schema(""));
  ASSERT_EQ(m_Store.Admin({"inject", "upload#1", "lockedBy = DEMO-T122 other"}).iExitCode, 0);
  ASSERT_EQ(m_Store.Admin({"inject", "upload#2", "lockedBy = DEMO-T122 demo"}).iExitCode, 0);
  std::vector<std::string> Lines = Changed();
  Lines.insert(Lines.end(), {"header KDNGenWksUpdatePdmCmdHdr", "fails dialog KDNUpdateParamsDialog press UpdateButton",
                             "dump product Bike.CATProduct", "dialog KDNUpdateParamsDialog press Cancel",
                             "dump product Bike.CATProduct", "header KDNGenWksUpdatePdmCmdHdr",
                             "dialog KDNUpdateParamsDialog press UpdateButton", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  auto Dirty = [&](int iNth) {
    std::vector<std::string> Lines;
    for (const std::string& Line : ActionOf(Run.output, "dump product Bike.CATProduct", iNth))
      if (Line.find(" dirty ") != std::string::npos) Lines.push_back(Line.substr(Line.find_first_not_of(' ')));
    return Lines;
  };
  EXPECT_EQ(Dirty(1), std::vector<std::string>{}) << Run.output;
  EXPECT_EQ(Dirty(2), (std::vector<std::string>{"Hub.1 -> HUB-122 (Hub.CATPart) dirty rel=DEMO-R123 file=DEMO-T122",
                                                "Hub.1 -> HUB-122 (Hub.CATPart) dirty rel=DEMO-R123 file=DEMO-T122"}))
      << Run.output;
  EXPECT_EQ(RunsAfterCheckOut(),
            (std::vector<std::string>{"file upload", "soap UpdatePdmFileData", "file upload", "soap UpdatePdmFileData"}))
      << m_Store.Admin({"journal"}).output;
  ExpectVault({kUpfBike, kUpfTube, kUpfHub});
  ExpectCleanState(Run);
}

TEST_F(HostUpdateFailures, AnUploadProgramEndedAtTheTimeOutSendsNothingAndSaysSo) {
  UploadProgramNeverAnswers(false);
}

TEST_F(HostUpdateFailures, AnUploadProgramKilledWhileItWorksSendsNothingAndSaysSo) {
  UploadProgramNeverAnswers(true);
}

// The session expired while the upload ran: the files are in the vault, the
// file data after them are refused. The user is asked whether to log in
// again: No ends the session, and the update dialog goes with it; Yes keeps
// it, telling that the session expired and that the update could not be
// completed, and the user logs in again.
TEST_F(HostUpdateFailures, ASessionExpiredBeforeTheFileDataAnsweredNoEndsTheSessionAndTheUpdateDialog) {
  ASSERT_NO_FATAL_FAILURE(Schema("<setting name=\"ShowUpdateDialogOnlyIfNeeded\" value=\"true\"/>"));
  ASSERT_EQ(m_Store.Admin({"inject", "UpdatePdmFileData", "SESSION_TIMEOUT"}).iExitCode, 0);
  std::vector<std::string> Ended = Changed();
  // The update met the expiry: it failed, whatever the answer.
  Ended.insert(Ended.end(), {"answer No", "fails header KDNGenWksUpdatePdmCmdHdr", "expect loggedout", "dump state"});
  const kdn_host_test::ProgramRun EndedRun = m_Store.RunHost(Ended);
  ASSERT_EQ(EndedRun.iExitCode, 0) << EndedRun.output;
  const std::vector<std::string> EndedHeader = ActionOf(EndedRun.output, "fails header KDNGenWksUpdatePdmCmdHdr");
  for (const char* pcLine : {"  dialog destroyed: KDNUpdateParamsDialog", "  event: KDNSessionStateNotif::LoginExpired"})
    EXPECT_NE(std::find(EndedHeader.begin(), EndedHeader.end(), pcLine), EndedHeader.end()) << EndedRun.output;
  ExpectCleanState(EndedRun);
}

TEST_F(HostUpdateFailures, ASessionExpiredBeforeTheFileDataEndsTheRunAsFailed) {
  ASSERT_NO_FATAL_FAILURE(Schema("<setting name=\"ShowUpdateDialogOnlyIfNeeded\" value=\"true\"/>"));
  ASSERT_EQ(m_Store.Admin({"inject", "UpdatePdmFileData", "SESSION_TIMEOUT"}).iExitCode, 0);
  std::vector<std::string> Lines = Changed();
  Lines.insert(Lines.end(),
               {"answer Yes", "fails header KDNGenWksUpdatePdmCmdHdr", "dump infolist",
                "dump dialog KDNUpdateParamsDialog", "relogin @" + m_PasswordFile, "expect loggedin", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(RunsAfterCheckOut(), (std::vector<std::string>{"file upload", "soap UpdatePdmFileData", "soap Login",
                                                           "soap GetPdmSessionInformation"}));
  ExpectVault({kUpfBike, kUpfTube, kUpfHub});
  EXPECT_NE(Run.output.find("\"PDM session expired\": Your PDM session has expired."), std::string::npos)
      << Run.output;
  EXPECT_NE(Run.output.find("= ok: logged in again to PDM as demo"), std::string::npos) << Run.output;
  EXPECT_EQ(InfoList(Run), std::vector<std::string>{"= ok: the information list is empty"}) << Run.output;
  // The files went up (each job's message), the file data did not.
  EXPECT_EQ(UpdateTextLines(Run.output),
            (std::vector<std::string>{"File Tube.CATPart uploaded.", " ", "File Hub.CATPart uploaded.", " ",
                                      "File Bike.CATProduct uploaded.", " ", "", "Errors:",
                                      "The PDM session has expired.", "The PDM update could not be completed.", ""}))
      << Run.output;
  ExpectCleanState(Run);
}

// The dialog shown: the first Update has the hub refused, the dialog says so
// and offers a retry; the user moves the saddle again and presses Retry
// (the hub is the user's again): the second upload sends the documents as
// saved now, the file data follow, and the dialog tells of success.
TEST_F(HostUpdateFailures, ARetryAfterAFurtherChangeSendsTheDocumentsAsSavedAgain) {
  ASSERT_NO_FATAL_FAILURE(Schema(""));
  ASSERT_EQ(m_Store.Admin({"inject", "upload#1", "lockedBy = DEMO-T122 other"}).iExitCode, 0);
  ASSERT_EQ(m_Store.Admin({"inject", "upload#2", "lockedBy = DEMO-T122 demo"}).iExitCode, 0);
  std::vector<std::string> Lines = Changed();
  Lines.insert(Lines.end(), {"header KDNGenWksUpdatePdmCmdHdr", "fails dialog KDNUpdateParamsDialog press UpdateButton",
                             "dump dialog KDNUpdateParamsDialog", "dump infolist",
                             "move Bike.CATProduct Saddle.1 0 20 640", "dialog KDNUpdateParamsDialog press UpdateButton",
                             "dump dialog KDNUpdateParamsDialog", "dump infolist", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(DialogVerdict(Run, 1), (std::vector<std::string>{"label \"StatusMessage\": \"The action failed.\"",
                                                             "label \"StatusMessage\": \"Errors occurred before.\"",
                                                             "button \"UpdateButton\": \"Retry\""}))
      << Run.output;
  // The user reads which file could not be sent in the dialog's output.
  const std::vector<std::string> FirstOutput = UpdateTextLines(Run.output, 1);
  const auto iFailed = std::find(FirstOutput.begin(), FirstOutput.end(), "Files whose upload failed:");
  ASSERT_TRUE(iFailed != FirstOutput.end() && iFailed + 1 != FirstOutput.end()) << Run.output;
  EXPECT_EQ(*(iFailed + 1), "Hub.CATPart") << Run.output;
  EXPECT_EQ(RunsAfterCheckOut(), (std::vector<std::string>{"file upload", "soap UpdatePdmFileData", "file upload",
                                                            "soap UpdatePdmFileData"}));
  ExpectVault({kUpfBike, kUpfTube, kUpfHub});
  // The bike in the vault is the second save, with the saddle where the
  // user moved it last.
  EXPECT_NE(VaultBytes(kUpfBike).find("\tSaddle.1\tfile\tSaddle.CATPart\t\t1 0 0 0 1 0 0 0 1 0 20 640"), std::string::npos)
      << VaultBytes(kUpfBike);
  EXPECT_EQ(DialogVerdict(Run, 2), (std::vector<std::string>{"label \"StatusMessage\": \"The action succeeded.\"",
                                                             "button \"UpdateButton\" insensitive: \"Retry\""}))
      << Run.output;
  EXPECT_EQ(InfoList(Run, 2), std::vector<std::string>{"= ok: the information list is empty"})
      << Run.output;
  ExpectCleanState(Run);
}

// The asynchronous road: the upload runs as a request while the user goes
// on; its end sends the file data, ends the hidden dialog and the request.
// The vault holds the documents as saved, the information list is empty and
// the state clean.
TEST_F(HostUpdateFailures, TheAsynchronousUploadIsFollowedByTheFileData) {
  ASSERT_NO_FATAL_FAILURE(Schema("<setting name=\"ShowUpdateDialogOnlyIfNeeded\" value=\"true\"/>",
                                 "<asyncPdmRequest value=\"true\"/>"));
  std::vector<std::string> Lines = Changed();
  Lines.insert(Lines.end(), {"header KDNGenWksUpdatePdmCmdHdr", "wait async 30", "dump infolist", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Header = ActionOf(Run.output, "header KDNGenWksUpdatePdmCmdHdr");
  EXPECT_NE(std::find(Header.begin(), Header.end(), "  event: KDNSessionStateNotif::AsyncPdmRequestBegin"),
            Header.end())
      << Run.output;
  EXPECT_EQ(std::find(Header.begin(), Header.end(), "  dialog destroyed: KDNUpdateParamsDialog"), Header.end())
      << "the run goes on after the header";
  const std::vector<std::string> Wait = ActionOf(Run.output, "wait async 30");
  EXPECT_NE(std::find(Wait.begin(), Wait.end(), "  dialog destroyed: KDNUpdateParamsDialog"), Wait.end())
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  event: KDNSessionStateNotif::AsyncPdmRequestBegin",
                                              // how many seconds pass depends on the machine's load
                                              "  event: KDNSessionStateNotif::AsyncPdmRequestEnd"}),
            (std::vector<std::string>{"  event: KDNSessionStateNotif::AsyncPdmRequestBegin",
                                      "  event: KDNSessionStateNotif::AsyncPdmRequestEnd"}));
  EXPECT_EQ(RunsAfterCheckOut(), (std::vector<std::string>{"file upload", "soap UpdatePdmFileData"}));
  ExpectVault({kUpfBike, kUpfTube, kUpfHub});
  EXPECT_EQ(InfoList(Run), std::vector<std::string>{"= ok: the information list is empty"}) << Run.output;
  ExpectCleanState(Run);
}

// CATIA is closed while the asynchronous upload still runs: the session
// shuts down with the request registered. The request ends first, before
// the tables its teardown reads are gone, and the host ends normally.
TEST_F(HostUpdateFailures, ClosingCatiaWhileTheAsynchronousUploadRunsEndsTheRequestFirst) {
  ASSERT_NO_FATAL_FAILURE(Schema("<setting name=\"ShowUpdateDialogOnlyIfNeeded\" value=\"true\"/>",
                                 "<asyncPdmRequest value=\"true\"/>"));
  ASSERT_EQ(m_Store.Admin({"inject", "upload", "delay = 3000"}).iExitCode, 0);
  std::vector<std::string> Lines = Changed();
  Lines.insert(Lines.end(), {"header KDNGenWksUpdatePdmCmdHdr", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(Run.output.find("runtime error"), std::string::npos) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  asynchronous request: "}),
            std::vector<std::string>{"  asynchronous request: registered"})
      << Run.output;
  EXPECT_NE(Run.output.find("actions succeeded"), std::string::npos) << Run.output;
}

// The user's programs before and after the update, from a folder whose name
// holds a blank: each gets its own arguments, one by one (the document and
// its PDM object), and the update goes on between them.
TEST_F(HostUpdateFailures, TheProgramsBeforeAndAfterTheUpdateGetTheirArguments) {
  ASSERT_NO_FATAL_FAILURE(CallbackSchema(0));
  std::vector<std::string> Lines = Changed();
  Lines.insert(Lines.end(),
               {"header KDNGenWksUpdatePdmCmdHdr", "wait file after.args 20", "dump infolist", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::string Xmap = m_Store.Root() + "/xmap";
  for (const char* pcWhen : {"before", "after"}) {
    const std::string When = pcWhen;
    EXPECT_EQ(kdn_host_test::ReadBytes(Xmap + "/" + When + ".args"),
              "-r\nOn" + std::string(When == "before" ? "Before" : "After") + "UpdateCB\n-f\n" + Xmap +
                  "/Bike.CATProduct\n-id\nDEMO-P100\n");
  }
  EXPECT_EQ(RunsAfterCheckOut(), (std::vector<std::string>{"file upload", "soap UpdatePdmFileData"}));
  ExpectVault({kUpfBike, kUpfTube, kUpfHub});
  EXPECT_EQ(LinesStartingWith(Run.output, {"  box "}), std::vector<std::string>()) << Run.output;
  EXPECT_EQ(InfoList(Run), std::vector<std::string>{"= ok: the information list is empty"}) << Run.output;
  ExpectCleanState(Run);
}

// A before-update program that fails (exit code 3) stops the update with its
// message: nothing is saved into the vault or sent, the program after the
// update does not run, CATIA's window is enabled again.
TEST_F(HostUpdateFailures, AFailingBeforeUpdateProgramStopsTheUpdate) {
  ASSERT_NO_FATAL_FAILURE(CallbackSchema(3));
  std::vector<std::string> Lines = Changed();
  Lines.insert(Lines.end(), {"header KDNGenWksUpdatePdmCmdHdr", "wait file before.args 20", "fails wait 2",
                             "dump infolist", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_FALSE(std::filesystem::exists(m_Store.Root() + "/xmap/after.args"));
  EXPECT_EQ(RunsAfterCheckOut(), std::vector<std::string>()) << "nothing sent";
  ExpectVault({});
  EXPECT_EQ(LinesStartingWith(Run.output, {"  box "}),
            std::vector<std::string>{"  box error \"Error 1292\": The action cannot be performed (3). -> OK (no "
                                     "answer queued: the safe default)"})
      << Run.output;
  ExpectCleanState(Run);
}

// The site checks that each written document's part number names its file
// (the setting "PsnReferenceCheck", the check "CatiaPartNumberEqFileName",
// an error box) at the checkpoint given: the demo's documents do not
// (Tube.CATPart holds TUBE-111), so the user reads why in the error box,
// nothing is uploaded and the dialog tells the action failed. The lines
// of the run are handed back.
kdn_host_test::ProgramRun HostUpdateFailures::RunWithFailingPartNumberCheck(const char* pcCheckpoint) {
  kdn_host_test::ProgramRun Run;
  [&] {
    ASSERT_NO_FATAL_FAILURE(Schema(std::string("<setting name=\"ShowUpdateDialogOnlyIfNeeded\" value=\"true\"/>"
                                               "<setting name=\"PsnReferenceCheck\" "
                                               "value=\"CatiaPartNumberEqFileName:Checkpoint=") +
                                   pcCheckpoint + ",PromptStyle=Error\"/>"));
    std::vector<std::string> Lines = Changed();
    Lines.insert(Lines.end(), {"fails header KDNGenWksUpdatePdmCmdHdr", "dump infolist",
                               "dump dialog KDNUpdateParamsDialog", "dump state"});
    Run = m_Store.RunHost(Lines);
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    EXPECT_EQ(RunsAfterCheckOut(), std::vector<std::string>()) << m_Store.Admin({"journal"}).output;
    ExpectVault({});
    const std::vector<std::string> Boxes = LinesStartingWith(Run.output, {"  box "});
    ASSERT_FALSE(Boxes.empty()) << Run.output;
    for (const std::string& Box : Boxes)
      EXPECT_EQ(Box, "  box error \"Error 1304\": The product TUBE-111 is inconsistent: The part number \"TUBE-111\" "
                     "differs from the file name \"Tube\". -> OK (no answer queued: the safe default)")
          << Run.output;
    EXPECT_EQ(DialogVerdict(Run).at(0), "label \"StatusMessage\": \"The action failed.\"") << Run.output;
    ExpectCleanState(Run);
  }();
  return Run;
}

// After the local save the documents are in the exchange folder, and the
// check tells it once.
TEST_F(HostUpdateFailures, ACheckFailedAfterTheLocalSaveStopsTheUpload) {
  const kdn_host_test::ProgramRun Run = RunWithFailingPartNumberCheck("AfterLocalSave");
  EXPECT_EQ(LinesStartingWith(Run.output, {"  box "}).size(), 1u) << Run.output;
  EXPECT_TRUE(std::filesystem::exists(m_Store.Root() + "/xmap/Tube.CATPart"));
}

// The same check after the PDM synchronisation, which comes before the
// local save.
TEST_F(HostUpdateFailures, ACheckFailedAfterThePdmSynchronisationStopsTheUpload) {
  RunWithFailingPartNumberCheck("AfterPdmSync");
}

}  // namespace
