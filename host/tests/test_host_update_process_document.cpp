// Update PDM on a process document, through the host against the peer on
// its SQLite store: a process planner makes a new process document, inserts
// the loaded bike into its product list and updates PDM on a site that does
// not set the relation class between a process and its products
// ("CadProcessProductRelType"): the user is told which setting the site
// lacks, not shown an internal error, and PDM holds nothing new.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;

TEST(HostUpdateProcessDocument, ASiteWithoutTheProcessProductRelationSaysWhichSettingItLacks) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  std::vector<std::string> Lines =
      kdn_host_test::DemoStructureLoaded(Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"dump store", "local new Process", "process insert Process1.CATProcess Bike.CATProduct",
                             "fails header KDNGenWksUpdatePdmCmdHdr", "dump store", "dump state"});
  const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  std::vector<std::string> Boxes;
  for (const std::string& Line : ActionOf(Run.output, "fails header KDNGenWksUpdatePdmCmdHdr"))
    if (Line.rfind("  box ", 0) == 0) Boxes.push_back(Line);
  EXPECT_EQ(Boxes, (std::vector<std::string>{
                       "  box error \"Error 1630\": This action needs the PDM session setting "
                       "\"CadProcessProductRelType\", which your PDM site does not set. Please ask your "
                       "administrator to set it. -> OK (no answer queued: the safe default)"}))
      << Run.output;
  EXPECT_EQ(Run.output.find("Internal error"), std::string::npos) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump store", 2), ActionOf(Run.output, "dump store", 1)) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

}  // namespace
