// A part and one of its auxiliary files both still without their create
// information in one transaction, through the host against the peer on its
// SQLite store (the demo, no BOM part structure, "RollbackCadOnError"): the
// bike and its saddle checked out and both given new part numbers; the
// saddle's own transaction is rolled back (its upload fails), so the bike's
// transaction holds the new bike and the saddle, neither with a file in
// PDM. OK on the bike's register dialog opens the saddle's auxiliary-file
// dialog at once, without a request to the server in between; OK there
// sends the bike's transaction once with both answers, and the store holds
// both new documents with their files.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostSyncPartRoadSupport.h"
#include "KDNHostTestSupport.h"

namespace host_sync_aux_next {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;
using kdn_host_test::SyncPartJournal;

class HostSyncAuxNext : public ::testing::Test {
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
    for (const char* pcClass : {"CAD Part", "CAD Product"})
      ASSERT_TRUE(m_Store.AddToObjectClass(pcClass, "<form name=\"Register\"><formAttribute name=\"name\" "
                                                    "widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"));
    // The saddle's own transaction fails at its upload and is taken back.
    ASSERT_EQ(m_Store.Admin({"inject", "upload#1", "error = The vault is full"}).iExitCode, 0);
  }
  kdn_host_test::DemoStore m_Store;
};

TEST_F(HostSyncAuxNext, ThePartsRegisterDialogOpensTheAuxiliaryFilesDialogAtOnce) {
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(
      Lines.end(),
      {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
       "close KDNQueryDialog", "checkout item_number=BIKE-100", "checkout item_number=SADDLE-130",
       "edit product Bike.CATProduct Saddle.1 PartNumber SADDLE-131",
       "edit product Bike.CATProduct . PartNumber BIKE-101", "header KDNGenWksUpdatePdmCmdHdr",
       "dialog KDNUpdateParamsDialog press UpdateButton",
       // The saddle's transaction: answered, uploaded, taken back.
       "dialog KDNCreateClassAttrsDialog set name \"Saddle & <1>\"", "fails dialog KDNCreateClassAttrsDialog press OK",
       // The bike's transaction: the bike's register dialog.
       "dump dialog KDNCreateClassAttrsDialog", "dialog KDNCreateClassAttrsDialog set name \"Bike & <2>\"",
       "dialog KDNCreateClassAttrsDialog press OK", "dump journal SynchronizePart",
       "dump dialog KDNAuxNodeCreateDialog", "dialog KDNAuxNodeCreateDialog set name \"Saddle & <2>\"",
       "dialog KDNAuxNodeCreateDialog press OK", "dump journal SynchronizePart", "dump store item", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;

  // The bike's register dialog (its CAD Product form) is the one answered.
  const std::vector<std::string> Bike = ActionOf(Run.output, "dump dialog KDNCreateClassAttrsDialog");
  EXPECT_NE(std::find(Bike.begin(), Bike.end(), "      label \"New CAD Product\": \"New CAD Product\""), Bike.end())
      << Run.output;
  // Its OK ends it and opens the saddle's dialog, nothing else.
  EXPECT_EQ(ActionOf(Run.output, "dialog KDNCreateClassAttrsDialog press OK"),
            (std::vector<std::string>{"> dialog KDNCreateClassAttrsDialog press OK", "  notification modify of name",
                                      "  notification focus-out of name", "  dialog built: KDNAuxNodeCreateDialog",
                                      "  dialog shown: KDNAuxNodeCreateDialog",
                                      "  dialog destroyed: KDNCreateClassAttrsDialog",
                                      "= ok: OK pressed in \"Create a PDM item\""}))
      << Run.output;
  // No request went out for it: the journal holds the saddle's transaction
  // only.
  const SyncPartJournal BeforeAux(Run.output, 1);
  ASSERT_EQ(BeforeAux.requests.size(), 1u) << BeforeAux.text;
  EXPECT_NE(BeforeAux.requests[0].find("<partNumber>SADDLE-131</partNumber>"), std::string::npos)
      << BeforeAux.requests[0];
  // The saddle's dialog, with what the user typed in its own transaction.
  const std::vector<std::string> Aux = ActionOf(Run.output, "dump dialog KDNAuxNodeCreateDialog");
  EXPECT_NE(std::find(Aux.begin(), Aux.end(), "      label \"SADDLE-131\": \"SADDLE-131\""), Aux.end()) << Run.output;
  EXPECT_NE(std::find(Aux.begin(), Aux.end(), "          editor \"name\": \"Saddle & <1>\""), Aux.end()) << Run.output;

  // Its OK sends the bike's transaction once, with both answers, each value
  // escaped once; both files go up.
  EXPECT_EQ(m_Store.RunsAfter(" CheckOut#2"),
            (std::vector<std::string>{"soap SynchronizePart", "file upload", "soap Delete", "soap SynchronizePart",
                                      "file upload", "file upload", "soap UpdatePdmFileData"}))
      << m_Store.Admin({"journal"}).output;
  const SyncPartJournal Journal(Run.output, 2);
  ASSERT_EQ(Journal.requests.size(), 2u) << Journal.text;
  const std::string& BikeRequest = Journal.requests[1];
  EXPECT_NE(BikeRequest.find("<partNumber>BIKE-101</partNumber>"), std::string::npos) << BikeRequest;
  EXPECT_NE(BikeRequest.find("<a name=\"name\">Bike &amp; &lt;2&gt;</a>"), std::string::npos) << BikeRequest;
  // (The saddle's node element comes on a line of its own.)
  const size_t iSaddle =
      Journal.text.find("<auxPsnNodeForSync ><d class=\"CAD Part\"><a name=\"name\">Saddle &amp; &lt;2&gt;</a>");
  EXPECT_NE(iSaddle, std::string::npos) << Journal.text;
  EXPECT_GT(iSaddle, Journal.text.find(BikeRequest)) << Journal.text;
  EXPECT_EQ(Journal.text.find("&amp;amp;"), std::string::npos) << Journal.text;
  EXPECT_EQ(Journal.Statuses(), (std::vector<std::string>{"SUCCEEDED", "SUCCEEDED"})) << Journal.text;

  // The store holds the two new documents, each with its file.
  EXPECT_EQ(LinesStartingWith(Run.output, {"  item N-"}),
            (std::vector<std::string>{"  item N-000002 CAD Product generation 1 current locked by demo files 1",
                                      "  item N-000003 CAD Part generation 1 current locked by demo files 1"}))
      << Run.output;
  EXPECT_NE(ActionOf(Run.output, "dump store item").back().find(", consistent"), std::string::npos) << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

}  // namespace host_sync_aux_next
