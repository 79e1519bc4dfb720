// Update PDM on a process document, through the host against the peer on
// its SQLite store: a process planner makes a new process document, inserts
// the loaded bike into its product list and updates PDM on a site that does
// not set the relation class between a process and its products
// ("CadProcessProductRelType"): the user is told which setting the site
// lacks, not shown an internal error, and PDM holds nothing new.

#include <gtest/gtest.h>

#include <algorithm>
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

// On a site that relates processes to their products, the update of a
// process document first looks at the products it uses: one that PDM does
// not know stops the update with a box; one changed in CATIA and not saved
// in PDM asks whether the process is saved all the same, and the answer No
// (also the box's safe default) stops it, Yes goes on to the update dialog.
// PDM holds nothing new before the user presses Update.
TEST(HostUpdateProcessDocument, TheProductsOfAProcessAreCheckedBeforeItIsSaved) {
  struct Row {
    const char* name;
    std::vector<std::string> setup;  // after the process was made
    const char* box;                 // the box the update shows
    bool bDialog = false;            // the update goes on to its dialog
  };
  const std::vector<Row> Rows = {
      {"a product PDM does not know",
       {"local new Product", "process insert Process1.CATProcess Product1.CATProduct"},
       "  box information \"\": The process uses a product that is not in PDM. Save its products in "
       "PDM first; the process was not saved in PDM. -> OK (no answer queued: the safe default)"},
      {"a product changed in CATIA",
       {"process insert Process1.CATProcess Bike.CATProduct", "dirty Bike.CATProduct"},
       "  box question \"\": The process uses products that were changed in CATIA and are not saved in "
       "PDM. Save the process in PDM all the same? -> No (no answer queued: the safe default)"},
      {"a part below a product changed in CATIA",
       {"process insert Process1.CATProcess Bike.CATProduct", "dirty Tube.CATPart"},
       "  box question \"\": The process uses products that were changed in CATIA and are not saved in "
       "PDM. Save the process in PDM all the same? -> No (no answer queued: the safe default)"},
      {"yes to a product changed in CATIA",
       {"process insert Process1.CATProcess Bike.CATProduct", "dirty Bike.CATProduct", "answer Yes"},
       "  box question \"\": The process uses products that were changed in CATIA and are not saved in "
       "PDM. Save the process in PDM all the same? -> Yes",
       true},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    kdn_host_test::DemoStore Store;
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"CadProcessProductRelType", "CAD Process Product"},
                                                                       {"CadProcessResourcesRelType", "CAD Process Resource"},
                                                                       {"CadProcessProductLinkSubClass", "Product"},
                                                                       {"CadProcessResourceLinkSubClass", "Resource"}}));
    ASSERT_TRUE(Store.SeedWithPassword(Fixture));
    std::vector<std::string> Lines =
        kdn_host_test::DemoStructureLoaded(Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), {"dump store", "local new Process"});
    Lines.insert(Lines.end(), r.setup.begin(), r.setup.end());
    Lines.insert(Lines.end(), {"window Process1.CATProcess activate", "header KDNGenWksUpdatePdmCmdHdr", "dump store", "dump state"});
    const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    std::vector<std::string> Boxes;
    for (const std::string& Line : ActionOf(Run.output, "header KDNGenWksUpdatePdmCmdHdr"))
      if (Line.rfind("  box ", 0) == 0) Boxes.push_back(Line);
    EXPECT_EQ(Boxes, (std::vector<std::string>{r.box})) << Run.output;
    const std::vector<std::string> Picked = ActionOf(Run.output, "header KDNGenWksUpdatePdmCmdHdr");
    EXPECT_EQ(std::find(Picked.begin(), Picked.end(), "  dialog shown: KDNUpdateParamsDialog") != Picked.end(),
              r.bDialog)
        << Run.output;
    EXPECT_EQ(Run.output.find("Internal error"), std::string::npos) << Run.output;
    EXPECT_EQ(ActionOf(Run.output, "dump store", 2), ActionOf(Run.output, "dump store", 1)) << Run.output;
    EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
  }
}

}  // namespace
