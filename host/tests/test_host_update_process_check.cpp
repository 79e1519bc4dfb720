// The update's process check (the schema's setting "PdmUpdateProcessCheck"
// "true") through the host against the peer on its SQLite store: the bike
// loaded, a change made, the update picked and started from its dialog. The
// check follows every changed document through the update and reports, in
// the dialog's output and its result, each one whose update went wrong: a
// part that needed no synchronisation, a synchronised structure change and
// a synchronisation that waited for the user's answer pass it, an upload the
// server refuses is its finding; an update a program runs through the
// external API passes it without a message.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::Has;
using kdn_host_test::LinesStartingWith;

class HostUpdateProcessCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    ASSERT_TRUE(m_Store.AddToSchema("<settings><setting name=\"PdmUpdateProcessCheck\" value=\"true\"/></settings>"));
  }
  // Logged in, the bike loaded, the lines iChange; then the update picked
  // and started from its dialog, the dialog dumped and closed.
  // iAnswers: the lines that answer the dialogs the update opens.
  // (bFailing: the update is expected to fail.)
  kdn_host_test::ProgramRun Update(const std::vector<std::string>& iChange,
                                   const std::vector<std::string>& iAnswers = {}, bool bFailing = false) const {
    std::vector<std::string> Lines =
        kdn_host_test::DemoStructureLoaded(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), iChange.begin(), iChange.end());
    Lines.insert(Lines.end(), {"header KDNGenWksUpdatePdmCmdHdr",
                               std::string(bFailing ? "fails " : "") + "dialog KDNUpdateParamsDialog press UpdateButton"});
    Lines.insert(Lines.end(), iAnswers.begin(), iAnswers.end());
    Lines.insert(Lines.end(), {"dump dialog KDNUpdateParamsDialog", "close KDNUpdateParamsDialog", "dump infolist",
                               "dump state"});
    return m_Store.RunHost(Lines);
  }
  static std::vector<std::string> Shown(const kdn_host_test::ProgramRun& iRun) {
    return ActionOf(iRun.output, "dump dialog KDNUpdateParamsDialog");
  }
  static void ExpectQuietEnd(const kdn_host_test::ProgramRun& iRun) {
    EXPECT_EQ(ActionOf(iRun.output, "dump infolist").back(), "= ok: the information list is empty") << iRun.output;
    EXPECT_EQ(ActionOf(iRun.output, "dump state").back(), "= ok: clean state") << iRun.output;
    EXPECT_TRUE(LinesStartingWith(iRun.output, {"  box "}).empty()) << iRun.output;
  }
  // The update of iChange went right: the calls iRuns after the check-out,
  // the file iUploaded sent, and the check has nothing to report; the result
  // is the success of the update.
  void ExpectPassed(const std::vector<std::string>& iChange, const std::string& iUploaded,
                    const std::vector<std::string>& iRuns) const {
    const kdn_host_test::ProgramRun Run = Update(iChange);
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    EXPECT_EQ(m_Store.RunsAfter(" CheckOut#"), iRuns) << m_Store.Admin({"journal"}).output;
    EXPECT_TRUE(Has(Shown(Run), "      editor \"UpdateText\" read-only: \"File " + iUploaded + " uploaded.\\n \""))
        << Run.output;
    EXPECT_TRUE(Has(Shown(Run), "          label \"StatusMessage\": \"The action succeeded.\"")) << Run.output;
    ExpectQuietEnd(Run);
  }
  kdn_host_test::DemoStore m_Store;
};

// A changed hub needs no synchronisation: nothing of its structure changed
// and no new version is made. Its document is sent, and the check finds it
// as the synchronisation left it.
TEST_F(HostUpdateProcessCheck, AChangedPartWithoutSynchronisationPassesTheCheck) {
  ExpectPassed({"checkout item_number=HUB-122", "edit product Hub.CATPart . DescriptionRef Lighter"}, "Hub.CATPart",
               {"file upload", "soap UpdatePdmFileData"});
}

// The saddle removed from the bike: the bike is synchronised, then sent.
TEST_F(HostUpdateProcessCheck, ASynchronisedStructureChangePassesTheCheck) {
  ExpectPassed({"checkout item_number=BIKE-100", "edit remove Bike.CATProduct Saddle.1"}, "Bike.CATProduct",
               {"soap SynchronizePart", "file upload", "soap UpdatePdmFileData"});
}

// The server refuses the hub's upload (another user has it now): the check
// reports that the upload did not succeed, with the program's result and the
// server's reason, after the run's own messages; the run failed.
TEST_F(HostUpdateProcessCheck, ARefusedUploadIsTheChecksFinding) {
  ASSERT_EQ(m_Store.Admin({"inject", "upload", "lockedBy = DEMO-T122 other"}).iExitCode, 0);
  const kdn_host_test::ProgramRun Run =
      Update({"checkout item_number=HUB-122", "edit product Hub.CATPart . DescriptionRef Lighter"}, {}, true);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(m_Store.RunsAfter(" CheckOut#"), std::vector<std::string>{"file upload"})
      << m_Store.Admin({"journal"}).output;
  EXPECT_TRUE(Has(Shown(Run), "      editor \"UpdateText\" read-only: \"Files whose upload failed:\\nHub.CATPart\\n\\n"
                              "Errors:\\nthe object HUB-122 is not checked out by demo\\nThe file transfer program "
                              "could not upload the files.\\nThe PDM update could not be completed.\\nThe upload of "
                              "\\\"HUB-122\\\" (\\\"Hub.CATPart\\\") did not succeed: \\\"NOK\\\" \\\"the object "
                              "HUB-122 is not checked out by demo\\\".\""))
      << Run.output;
  EXPECT_TRUE(Has(Shown(Run), "          label \"StatusMessage\": \"The action failed.\"")) << Run.output;
  ExpectQuietEnd(Run);
}

// A synchronisation that waits for a person hands the update on to a run of
// its own once answered, and the check keeps what it recorded before the
// synchronisation: the saddle renamed (a new document, its register dialog
// answered) and the bike changed pass it, with no finding about the
// document the synchronisation created.
class HostUpdateProcessCheckAnswered : public HostUpdateProcessCheck {
 protected:
  void SetUp() override {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
        Fixture, "<session name=\"ShowCreateDialogsDuringUpdate\" value=\"false\"/>",
        "<session name=\"ShowCreateDialogsDuringUpdate\" value=\"true\"/>"));
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    ASSERT_TRUE(m_Store.AddToSchema("<settings><setting name=\"PdmUpdateProcessCheck\" value=\"true\"/></settings>"));
    for (const char* pcClass : {"CAD Part", "CAD Product"})
      ASSERT_TRUE(m_Store.AddToObjectClass(pcClass, "<form name=\"Register\"><formAttribute name=\"name\" "
                                                    "widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"));
  }
};

TEST_F(HostUpdateProcessCheckAnswered, ADocumentMadeInTheAnsweredSynchronisationPassesTheCheck) {
  const kdn_host_test::ProgramRun Run =
      Update({"checkout item_number=BIKE-100", "checkout item_number=SADDLE-130",
              "edit product Bike.CATProduct Saddle.1 PartNumber SADDLE-131",
              "edit product Bike.CATProduct . DescriptionRef Lighter"},
             // The synchronisation waits for the saddle's register dialog;
             // its OK goes on with the update.
             {"dialog KDNCreateClassAttrsDialog set name Saddle2", "dialog KDNCreateClassAttrsDialog press OK"});
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_TRUE(Has(Shown(Run), "      editor \"UpdateText\" read-only: \"File Saddle.CATPart uploaded.\\n \\nFile "
                              "Bike.CATProduct uploaded.\\n \""))
      << Run.output;
  EXPECT_TRUE(Has(Shown(Run), "          label \"StatusMessage\": \"The action succeeded.\"")) << Run.output;
  ExpectQuietEnd(Run);
}

// A program updates the changed structure through the external API: the
// check runs when the run ends and has nothing to say, so the call hands
// back no message and the information list stays empty.
TEST_F(HostUpdateProcessCheck, AProgramsUpdatePassesTheCheckWithoutAMessage) {
  std::vector<std::string> Lines =
      kdn_host_test::DemoStructureLoaded(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"checkout item_number=BIKE-100", "checkout item_number=HUB-122",
                             "move Bike.CATProduct Saddle.1 0 10 620",
                             "edit product Hub.CATPart . DescriptionRef Lighter",
                             "api SetLoginData demo file:" + m_Store.PasswordFile() + " DemoDB \"\" false",
                             "api SynchronizeStructure Bike.CATProduct", "dump infolist", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(m_Store.RunsAfter(" CheckOut#"), (std::vector<std::string>{"soap Login", "soap GetPdmSessionInformation",
                                                                       "file upload", "soap UpdatePdmFileData"}))
      << m_Store.Admin({"journal"}).output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: SynchronizeStructure"}),
            std::vector<std::string>{"= ok: SynchronizeStructure: S_OK (Bike.CATProduct, 0 records, 0 messages)"})
      << Run.output;
  ExpectQuietEnd(Run);
}

}  // namespace
