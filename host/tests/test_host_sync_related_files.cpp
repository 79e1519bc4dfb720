// Which CATIA files the part synchronisation counts as belonging to a part,
// through the host against the peer: in the BOM store the files PDM relates
// to the part, in the demo store (no BOM) the main file and the parts its
// structure relates to it. A file that belongs to its part goes out as
// "RELATED_TO_PART" and asks the server for no new relation; a document
// whose part has nothing else to synchronise sends no request at all.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostSyncPartRoadSupport.h"
#include "KDNHostTestSupport.h"

namespace host_sync_related_files {

using kdn_host_test::ActionOf;
using kdn_host_test::HostSyncPartRoad;
using kdn_host_test::LinesStartingWith;
using kdn_host_test::SyncPartJournal;

const char* const kUpdateHeader = "header KDNGenWksUpdatePdmCmdHdr";
const char* const kUpdatePress = "dialog KDNUpdateParamsDialog press UpdateButton";

// The record of the request that names the PDM object (its "id"): the tag
// with its status, class and information text.
std::string RecordOf(const std::string& iRequest, const std::string& iTag, const std::string& iKey) {
  const std::string Id = "<a name=\"id\">" + iKey + "</a>";
  for (size_t iAt = iRequest.find("<" + iTag + " "); iAt != std::string::npos;
       iAt = iRequest.find("<" + iTag + " ", iAt + 1)) {
    const size_t iEnd = iRequest.find("</" + iTag + ">", iAt);
    if (iEnd == std::string::npos) break;
    const std::string Record = iRequest.substr(iAt, iEnd - iAt);
    if (Record.find(Id) != std::string::npos) return Record.substr(0, Record.find('>') + 1);
  }
  return "(no " + iTag + " of " + iKey + ")";
}

// The arm's document, related to the arm's part in PDM: a child inserted
// into the arm synchronises the part, whose request names the document as
// belonging to it; the store keeps the one part-to-document relation.
TEST_F(HostSyncPartRoad, ThePartsOwnDocumentGoesOutAsRelatedToThePart) {
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(kdn_host_test::ArmCheckedOut(
      m_Store, {"edit insert Robot.CATProduct Arm.1 Arm.1/Bolt.1", kUpdateHeader, kUpdatePress,
                "dump journal SynchronizePart", "dump store relation", "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const SyncPartJournal Journal(Run.output);
  ASSERT_EQ(Journal.requests.size(), 1u) << Journal.text;
  EXPECT_EQ(RecordOf(Journal.requests[0], "filePdmNodeForSync", "BOM-C110"),
            "<filePdmNodeForSync pdmStatus=\"EXISTING\" pdmClass=\"CAD Product\" pdmInfo=\"RELATED_TO_PART\" "
            "createNewVersion=\"false\" >")
      << Journal.text;
  EXPECT_EQ(Journal.Statuses(), std::vector<std::string>{"SUCCEEDED"}) << Journal.text;
  std::vector<std::string> ArmDocuments;
  for (const std::string& Line : ActionOf(Run.output, "dump store relation"))
    if (Line.find(" Part Document BOM-A110 -> ") != std::string::npos) ArmDocuments.push_back(Line);
  EXPECT_EQ(ArmDocuments, std::vector<std::string>{"  relation BOM-M110 Part Document BOM-A110 -> BOM-C110"});
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// Only a property of the arm changed: its part has nothing to synchronise
// (its document already belongs to it), so the update uploads the document
// without a synchronisation request.
TEST_F(HostSyncPartRoad, ADocumentThatBelongsToItsPartAsksNoSynchronisation) {
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(kdn_host_test::ArmCheckedOut(
      m_Store, {"edit product Robot.CATProduct Arm.1 Nomenclature \"Arm lever\"", kUpdateHeader, kUpdatePress,
                "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, kUpdatePress).back(),
            "= ok: \"Update\" pressed in \"Update PDM\": 1 document updated in PDM")
      << Run.output;
  EXPECT_EQ(m_Store.RunsAfter(" CheckOut#2"), (std::vector<std::string>{"file upload", "soap UpdatePdmFileData"}))
      << m_Store.Admin({"journal"}).output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// Without a bill of materials: the wheel's hub renamed in CATIA becomes a
// new document of the wheel. The wheel's request names the wheel's own file
// and the rim, which the wheel's structure relates to it, as belonging to
// it; the hub's new file, made by the first transaction, does not yet.
TEST(HostSyncRelatedFiles, WithoutBomTheMainFileAndItsStructuresPartsBelongToIt) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  ASSERT_TRUE(Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"));
  std::vector<std::string> Lines =
      kdn_host_test::DemoStructureLoaded(Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"checkout item_number=WHEEL-120", "checkout item_number=HUB-122",
                             "edit product Hub.CATPart . PartNumber HUB-122B", kUpdateHeader, kUpdatePress,
                             "dump journal SynchronizePart", "dump state"});
  const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const SyncPartJournal Journal(Run.output);
  // The wheel's request, over the lines the journal prints it in.
  const size_t iWheel = Journal.text.find("<partNumber>WHEEL-120</partNumber>");
  ASSERT_NE(iWheel, std::string::npos) << Journal.text;
  const std::string Wheel = Journal.text.substr(iWheel, Journal.text.find("</function>", iWheel) - iWheel);
  EXPECT_EQ(RecordOf(Wheel, "filePdmNodeForSync", "DEMO-P120"),
            "<filePdmNodeForSync pdmStatus=\"EXISTING\" pdmClass=\"CAD Product\" pdmInfo=\"RELATED_TO_PART\" "
            "createNewVersion=\"false\" >")
      << Wheel;
  EXPECT_EQ(RecordOf(Wheel, "filePdmNodeForSync", "DEMO-T121"),
            "<filePdmNodeForSync pdmStatus=\"EXISTING\" pdmClass=\"CAD Part\" pdmInfo=\"RELATED_TO_PART\" >")
      << Wheel;
  EXPECT_EQ(RecordOf(Wheel, "filePdmNodeForSync", "N-000001"),
            "<filePdmNodeForSync pdmStatus=\"EXISTING\" pdmClass=\"CAD Part\" pdmInfo=\"NOT_RELATED_TO_PART\" >")
      << Wheel;
  EXPECT_EQ(ActionOf(Run.output, kUpdatePress).back(),
            "= ok: \"Update\" pressed in \"Update PDM\": HUB-122B checked out, 1 document created in PDM, 1 document "
            "updated in PDM")
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

}  // namespace host_sync_related_files
