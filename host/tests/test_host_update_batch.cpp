// The update road run in batch, as a program without a user drives it
// through the external API, against the peer on its SQLite store: the
// structure loaded and changed in the session, the login data handed over
// (batch mode on; the external API logs in again, a session of its own),
// then the structure synchronised and uploaded in one call.
// The peer's journal holds the run's requests in order, the vault the
// documents as the run saved them; the call hands back its messages with the
// result they mean and leaves nothing live. In the BOM store the server's
// dialog of a part synchronisation is answered from the attribute values the
// caller gave, escaped once; a file the server refuses makes the call fail
// with its error first.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "KDNHostSyncPartRoadSupport.h"
#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kBatchBike = "DEMO-P100 Bike.CATProduct";
const char* const kBatchTube = "DEMO-T111 Tube.CATPart";
const char* const kBatchHub = "DEMO-T122 Hub.CATPart";

// The messages a call printed, in order.
std::vector<std::string> BatchMessages(const std::string& iOutput, const std::string& iEcho) {
  std::vector<std::string> Messages;
  for (const std::string& Line : ActionOf(iOutput, iEcho))
    if (Line.rfind("  message: ", 0) == 0) Messages.push_back(Line.substr(11));
  return Messages;
}

class HostUpdateBatch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    m_Seeded = m_Store.LatestVersions();
  }
  // Logged in, the bike loaded from the query dialog, the bike, the tube and
  // the hub checked out and changed (a property of the tube, the saddle
  // moved in the bike, the hub modified); the login data handed to the
  // external API.
  std::vector<std::string> ChangedThenLoginData() const {
    std::vector<std::string> Lines =
        kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(),
                 {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                  "close KDNQueryDialog", "checkout item_number=BIKE-100", "checkout item_number=TUBE-111",
                  "checkout item_number=HUB-122",
                  "edit product Bike.CATProduct FrameAssy.1/Tube.2 Nomenclature \"Tube, painted red\"",
                  "move Bike.CATProduct Saddle.1 0 10 620", "dirty Hub.CATPart",
                  "api SetLoginData demo file:" + m_Store.PasswordFile() + " DemoDB \"\" false"});
    return Lines;
  }
  std::string VaultBytes(const std::string& iFile) const {
    const std::string Version = m_Store.LatestVersions()[iFile];
    return kdn_host_test::ReadBytes(m_Store.Root() + "/peer.db.vault/" + Version.substr(Version.rfind(' ') + 1));
  }
  std::string ExchangeBytes(const std::string& iFile) const {
    return kdn_host_test::ReadBytes(m_Store.Root() + "/xmap/" + iFile.substr(iFile.find(' ') + 1));
  }
  // The vault holds the saved document of each file of iSent and the seeded
  // version of every other one.
  void ExpectVault(const std::vector<std::string>& iSent) const {
    const std::map<std::string, std::string> Now = m_Store.LatestVersions();
    ASSERT_EQ(Now.size(), m_Seeded.size());
    for (const auto& File : Now) {
      SCOPED_TRACE(File.first);
      if (std::find(iSent.begin(), iSent.end(), File.first) != iSent.end())
        EXPECT_EQ(VaultBytes(File.first), ExchangeBytes(File.first));
      else
        EXPECT_EQ(File.second, m_Seeded.at(File.first));
    }
  }

  kdn_host_test::DemoStore m_Store;
  std::map<std::string, std::string> m_Seeded;
};

// The call synchronises and uploads what changed: after the check-outs the
// journal holds the upload and the file data after it, no synchronisation
// request (the session's PDM graph still links every product); the vault's
// files of the bike, the tube and the hub are the documents as the run saved
// them, the others as seeded; nothing went wrong, so no message comes back;
// nothing is left live.
TEST_F(HostUpdateBatch, TheChangedStructureIsSynchronisedAndUploadedInOneCall) {
  std::vector<std::string> Lines = ChangedThenLoginData();
  Lines.insert(Lines.end(), {"api SynchronizeStructure Bike.CATProduct", "dump vault", "dump infolist", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(m_Store.RunsAfter(" CheckOut#"), (std::vector<std::string>{"soap Login", "soap GetPdmSessionInformation",
                                                                       "file upload", "soap UpdatePdmFileData"}))
      << m_Store.Admin({"journal"}).output;
  ExpectVault({kBatchBike, kBatchTube, kBatchHub});
  // No item was made for a part PDM already holds.
  const std::string Dump = m_Store.Admin({"dump"}).output;
  EXPECT_EQ(Dump.find("item N-"), std::string::npos) << Dump;
  EXPECT_NE(VaultBytes(kBatchBike).find("\tSaddle.1\tfile\tSaddle.CATPart\t\t1 0 0 0 1 0 0 0 1 0 10 620"),
            std::string::npos)
      << VaultBytes(kBatchBike);
  // Nothing went wrong: no message, and the result says so.
  EXPECT_EQ(BatchMessages(Run.output, "api SynchronizeStructure Bike.CATProduct"), std::vector<std::string>())
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: SynchronizeStructure"}),
            std::vector<std::string>{"= ok: SynchronizeStructure: S_OK (Bike.CATProduct, 0 records, 0 messages)"})
      << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "= ok: the information list is empty"}))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state"), kdn_host_test::CleanStateDump()) << Run.output;
}

// A child renamed in CATIA: the run takes its father in as modified, so the
// father is synchronised after the child's new PDM object (its structure
// relation moves to it) and the father's document is uploaded with the
// child's; the bike and the other parts are not sent. Nothing is left live.
TEST_F(HostUpdateBatch, TheFatherOfARenamedChildIsUploadedWithIt) {
  std::vector<std::string> Lines =
      kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                "close KDNQueryDialog", "checkout item_number=WHEEL-120", "checkout item_number=HUB-122",
                "edit product Hub.CATPart . PartNumber HUB-122B",
                "api SetLoginData demo file:" + m_Store.PasswordFile() + " DemoDB \"\" false",
                "api SynchronizeStructure Bike.CATProduct", "dump infolist", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::string Journal = m_Store.Admin({"journal"}).output;
  EXPECT_EQ(m_Store.RunsAfter(" CheckOut#"),
            (std::vector<std::string>{"soap Login", "soap GetPdmSessionInformation", "soap SynchronizePart",
                                      "soap SynchronizePart", "file upload", "soap UpdatePdmFileData"}))
      << Journal;
  EXPECT_NE(Journal.find("<partNumber>WHEEL-120</partNumber>"), std::string::npos) << Journal;
  // The upload list: the renamed part's new object and its father.
  std::vector<std::string> Sent;
  for (const std::string& Line : LinesStartingWith(Journal, {"N-", "DEMO-"}))
    if (Line.find("|false|") != std::string::npos) Sent.push_back(Line.substr(Line.rfind("/xmap/") + 6));
  EXPECT_EQ(Sent, (std::vector<std::string>{"Hub.CATPart|-|false||HUB-122B|", "WheelAssy.CATProduct|-|false||WHEEL-120|"}))
      << Journal;
  EXPECT_EQ(VaultBytes("DEMO-P120 WheelAssy.CATProduct"), ExchangeBytes("DEMO-P120 WheelAssy.CATProduct"));
  EXPECT_EQ(ActionOf(Run.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "= ok: the information list is empty"}))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean state", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"})
      << Run.output;
}

// The server refuses the hub (another user holds it now): the bike and the
// tube reach the vault and their file data follow, the hub does not; the
// call fails with E_FAIL and
// hands back the server's reason first and the end of the run last. The
// reason comes first as the fault of the file-transfer program's error
// document (the store writes the first refused file's reason there), then
// once more in the one line that names the hub as not uploaded, built from
// the hub's result record.
TEST_F(HostUpdateBatch, ARefusedFileFailsTheCallWithItsErrorFirst) {
  ASSERT_EQ(m_Store.Admin({"inject", "upload", "lockedBy = DEMO-T122 other"}).iExitCode, 0);
  std::vector<std::string> Lines = ChangedThenLoginData();
  Lines.insert(Lines.end(), {"api SynchronizeStructure Bike.CATProduct", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  EXPECT_NE(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(m_Store.RunsAfter(" CheckOut#"), (std::vector<std::string>{"soap Login", "soap GetPdmSessionInformation",
                                                                       "file upload", "soap UpdatePdmFileData"}))
      << m_Store.Admin({"journal"}).output;
  ExpectVault({kBatchBike, kBatchTube});
  const std::vector<std::string> Messages = BatchMessages(Run.output, "api SynchronizeStructure Bike.CATProduct");
  EXPECT_EQ(Messages, (std::vector<std::string>{
                          "the object HUB-122 is not checked out by demo",
                          "Upload faild: Hub.CATPart Reason: the object HUB-122 is not checked out by demo",
                          "The PDM update could not be completed."}))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= FAILED: "}),
            std::vector<std::string>{"= FAILED: SynchronizeStructure: E_FAIL (" + std::to_string(Messages.size()) +
                                     " messages)"})
      << Run.output;
}

// With "true" the root gets the PDM node type of its document: "CATPart"
// (the schema's part class) for the root of a CATPart document, "CATProduct"
// for any other. Nothing changed: the call says there is nothing to update,
// an information, and succeeds.
TEST_F(HostUpdateBatch, TheRootGetsThePdmNodeTypeOfItsDocument) {
  std::vector<std::string> Lines =
      kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                "close KDNQueryDialog", "api SetLoginData demo file:" + m_Store.PasswordFile() + " DemoDB \"\" false",
                "api SynchronizeStructure Hub.CATPart true", "api SynchronizeStructure Bike.CATProduct true",
                "local state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  for (const char* pcDocument : {"Hub.CATPart", "Bike.CATProduct"}) {
    SCOPED_TRACE(pcDocument);
    const std::string Echo = std::string("api SynchronizeStructure ") + pcDocument + " true";
    EXPECT_EQ(BatchMessages(Run.output, Echo), std::vector<std::string>{"There is nothing to update."}) << Run.output;
    EXPECT_EQ(ActionOf(Run.output, Echo).back(),
              std::string("= ok: SynchronizeStructure: S_OK (") + pcDocument + ", 0 records, 1 message)")
        << Run.output;
  }
  const std::vector<std::string> Types = LinesStartingWith(
      Run.output, {"  registry PersRefAttrNvSet: HUB-122 ", "  registry PersRefAttrNvSet: BIKE-100 "});
  ASSERT_EQ(Types.size(), 2u) << Run.output;
  for (const std::string& Line : Types) {
    const bool bHub = Line.find(" HUB-122 ") != std::string::npos;
    EXPECT_NE(Line.find(bHub ? "PdmNodeType=CAD Part," : "PdmNodeType=CAD Product,"), std::string::npos) << Line;
  }
  EXPECT_EQ(m_Store.RunsAfter(" MultiExpand#"),
            (std::vector<std::string>{"file download", "soap Login", "soap GetPdmSessionInformation"}))
      << "nothing sent after the load but the external API's login";
}

// The words of the call are checked before the script runs.
TEST_F(HostUpdateBatch, TheCallsWordsAreCheckedBeforeTheScriptRuns) {
  struct Case {
    const char* pcLine;
    const char* pcProblem;
  } const Cases[] = {
      {"api SynchronizeStructure", "usage: api SynchronizeStructure DOC [true|false] [KEY [NAME=VALUE ...] ...]"},
      {"api SynchronizeStructure Bike.CATProduct true name=x", "the attribute value name=x comes before any key"},
      {"api SynchronizeStructure Bike.CATProduct BIKE-100 =x", "the attribute value =x has no name"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcLine);
    const kdn_host_test::ProgramRun Run = m_Store.RunHost({c.pcLine});
    EXPECT_NE(Run.iExitCode, 0);
    EXPECT_NE(Run.output.find(c.pcProblem), std::string::npos) << Run.output;
    EXPECT_EQ(Run.output.find("> api"), std::string::npos) << Run.output;
  }
}

using HostUpdateBatchBom = kdn_host_test::HostSyncPartRoad;

// The washer, a part without CAD document, gets its new document's file in
// PDM; the server asks for the file's attributes in a dialog. The caller
// gave them (a value with "&" and "<"): the run sends one synchronisation
// request carrying the answer escaped once, the server relates the new file,
// the run uploads; the call succeeds and nothing is left live. Without them
// nobody can answer in batch mode: the run ends after the server's question,
// uploads nothing and the call fails, saying so.
TEST_F(HostUpdateBatchBom, TheServersDialogIsAnsweredFromTheCallersValues) {
  ASSERT_EQ(m_Store.Admin({"inject", "SynchronizePart", "syncDialog = WASHER-122 | CAD Part | name=Washer"})
                .iExitCode,
            0);
  const std::string Call = "api SynchronizeStructure Robot.CATProduct WASHER-122 \"name=Washer & <1>\"";
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(RobotCheckedOut(
      {"api SetLoginData demo file:" + m_Store.PasswordFile() + " DemoDB \"\" false", Call,
       "dump journal SynchronizePart", "dump product", "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box ", "  dialog built: KDNCreateClassAttrsDialog"}).empty())
      << Run.output;
  EXPECT_EQ(m_Store.RunsAfter(" CheckOut#"),
            (std::vector<std::string>{"soap Login", "soap GetPdmSessionInformation", "soap SynchronizePart",
                                      "file upload", "soap UpdatePdmFileData"}))
      << m_Store.Admin({"journal"}).output;
  const kdn_host_test::SyncPartJournal Journal(Run.output);
  ASSERT_EQ(Journal.requests.size(), 1u) << Journal.text;
  EXPECT_NE(Journal.requests[0].find("<partNumber>WASHER-122</partNumber>"), std::string::npos) << Journal.text;
  EXPECT_NE(Journal.requests[0].find("Washer &amp; &lt;1&gt;"), std::string::npos) << Journal.text;
  EXPECT_EQ(Journal.text.find("&amp;amp;"), std::string::npos) << Journal.text;
  EXPECT_EQ(Journal.Statuses(), std::vector<std::string>{"SUCCEEDED"}) << Journal.text;
  const std::vector<std::string> Washer =
      LinesStartingWith(Run.output, {"      Washer.1 -> WASHER-122 (WASHER-122.CATPart)"});
  ASSERT_EQ(Washer.size(), 1u) << Run.output;
  EXPECT_NE(Washer[0].find(" file=N-"), std::string::npos) << Washer[0];
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: SynchronizeStructure"}),
            std::vector<std::string>{"= ok: SynchronizeStructure: S_OK (Robot.CATProduct, 1 record, 0 messages)"})
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  commands: ", "  asynchronous request: "}),
            (std::vector<std::string>{"  commands: none live", "  asynchronous request: none registered"}))
      << Run.output;
}

TEST_F(HostUpdateBatchBom, AServerDialogNobodyAnswersFailsTheCall) {
  ASSERT_EQ(m_Store.Admin({"inject", "SynchronizePart", "syncDialog = WASHER-122 | CAD Part | name=Washer"})
                .iExitCode,
            0);
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(
      RobotCheckedOut({"api SetLoginData demo file:" + m_Store.PasswordFile() + " DemoDB \"\" false",
                       "api SynchronizeStructure Robot.CATProduct"}));
  EXPECT_NE(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(m_Store.RunsAfter(" CheckOut#"),
            (std::vector<std::string>{"soap Login", "soap GetPdmSessionInformation", "soap SynchronizePart"}))
      << m_Store.Admin({"journal"}).output;
  EXPECT_EQ(BatchMessages(Run.output, "api SynchronizeStructure Robot.CATProduct"),
            std::vector<std::string>{"The PDM update could not be completed."})
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= FAILED: "}),
            std::vector<std::string>{"= FAILED: SynchronizeStructure: E_FAIL (1 message)"})
      << Run.output;
}

}  // namespace
