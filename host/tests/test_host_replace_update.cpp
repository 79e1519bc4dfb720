// Replace, then update PDM, through the host against the peer on its SQLite
// store: the bike loaded and checked out, its saddle replaced from the
// query-for-insert dialog by the lug, PDM updated from the update dialog.
// The bike's relation for the instance keeps its key and leads to the lug:
// the update asks to move it and to delete nothing, the store holds it so,
// and a fresh load shows the lug where the saddle was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace kdn_host_replace_update {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

// The request of the journal's first run of the action ("SynchronizePart"):
// the text between its "-- request" and "-- response" lines.
std::string RequestOfRun(const std::string& iJournal, const std::string& iAction) {
  const size_t iRun = iJournal.find(" soap " + iAction + "#");
  const size_t iStart = iRun == std::string::npos ? iRun : iJournal.find("\n-- request\n", iRun);
  const size_t iEnd = iStart == std::string::npos ? iStart : iJournal.find("\n-- response\n", iStart);
  if (iEnd == std::string::npos) return std::string();
  return iJournal.substr(iStart, iEnd - iStart);
}

size_t Occurrences(const std::string& iText, const std::string& iWhat) {
  size_t iCount = 0;
  for (size_t iAt = iText.find(iWhat); iAt != std::string::npos; iAt = iText.find(iWhat, iAt + 1)) iCount++;
  return iCount;
}

class HostReplaceUpdate : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture())); }
  // Logged in, the bike's structure loaded from the query dialog, the
  // dialog closed, then the lines.
  kdn_host_test::ProgramRun RunLoaded(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines =
        kdn_host_test::DemoStructureLoaded(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  kdn_host_test::DemoStore m_Store;
};

TEST_F(HostReplaceUpdate, TheReplacedInstancesRelationLeadsToTheNewPartAfterTheUpdate) {
  const kdn_host_test::ProgramRun R = RunLoaded(
      {"checkout item_number=BIKE-100", "select product Bike.CATProduct Saddle.1", "header KDNGenWksCtxReplaceCmdHdr",
       "dialog KDNQueryForInsertDialog select KDNQueryList \"CAD Part\"",
       "dialog KDNQueryForInsertDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" LUG-112",
       "dialog KDNQueryForInsertDialog press OK",
       "dialog KDNQueryForInsertDialog activate \"OuterResultFrame/CAD Part/AttributeList\" 0", "dump product",
       "header KDNGenWksUpdatePdmCmdHdr", "dump dialog KDNUpdateParamsDialog",
       "dialog KDNUpdateParamsDialog press UpdateButton",
       "dialog KDNUpdateParamsDialog press CloseButton", "dump infolist", "dump store relation", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // The saddle's instance shows the lug, still placed by the saddle's
  // relation.
  EXPECT_EQ(LinesStartingWith(R.output, {"    Saddle.1 "}),
            std::vector<std::string>{"    Saddle.1 -> LUG-112 (Lug.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 600) read-only "
                                     "rel=DEMO-R130 file=DEMO-T112"})
      << R.output;
  // The job list names each action the synchronisation reports for the
  // bike, numbered in its order: the instance's relation added and removed.
  const std::vector<std::string> Jobs = LinesStartingWith(R.output, {"    multilist \"JobMultiList\""});
  ASSERT_EQ(Jobs.size(), 1u) << R.output;
  EXPECT_NE(Jobs[0].find("\"Update : 1. Add the structure relation \\\"BIKE-100/Saddle.1\\\" 2. Remove the structure "
                         "relation \\\"BIKE-100/Saddle.1\\\"\""),
            std::string::npos)
      << Jobs[0];
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: \"Update\" pressed"}),
            std::vector<std::string>{"= ok: \"Update\" pressed in \"Update PDM\": 1 document updated in PDM"})
      << R.output;
  // The update asks to move that relation to the lug, and to delete none.
  const std::string Request = RequestOfRun(m_Store.Admin({"journal"}).output, "SynchronizePart");
  ASSERT_FALSE(Request.empty()) << m_Store.Admin({"journal"}).output;
  EXPECT_EQ(Occurrences(Request, "pdmStatus=\"TO_BE_MOVED\""), 1u) << Request;
  EXPECT_EQ(Occurrences(Request, "pdmStatus=\"TO_BE_DELETED\""), 0u) << Request;
  EXPECT_EQ(Occurrences(Request, "<a name=\"id\">DEMO-R130</a>"), 1u) << Request;
  // The store: the bike's relation for the instance leads to the lug; every
  // other relation as seeded.
  const std::vector<std::string> Relations = ActionOf(R.output, "dump store relation");
  EXPECT_EQ(LinesStartingWith(R.output, {"  relation DEMO-R130 "}),
            std::vector<std::string>{"  relation DEMO-R130 CAD Structure DEMO-P100 -> DEMO-T112"})
      << R.output;
  EXPECT_EQ(Relations.back(), "= ok: 16 lines of the store, consistent") << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist").back(), "= ok: the information list is empty") << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;

  // A fresh session loads the bike with the lug in the saddle's place.
  const kdn_host_test::ProgramRun Fresh = RunLoaded({"dump product", "dump state"});
  ASSERT_EQ(Fresh.iExitCode, 0) << Fresh.output;
  EXPECT_EQ(LinesStartingWith(Fresh.output, {"    Saddle.1 "}),
            std::vector<std::string>{"    Saddle.1 -> LUG-112 (Lug.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 600) read-only "
                                     "rel=DEMO-R130 file=DEMO-T112"})
      << Fresh.output;
  EXPECT_EQ(Fresh.output.find("broken link"), std::string::npos) << Fresh.output;
  EXPECT_EQ(ActionOf(Fresh.output, "dump state").back(), "= ok: clean state") << Fresh.output;
}

}  // namespace kdn_host_replace_update
