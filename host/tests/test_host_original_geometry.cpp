// The original-geometry command through the host against the peer on its
// SQLite store: the bike loaded with every document a real file; the
// command picked on the bike's root in the product tree collects the files
// of the whole structure and finds no placeholder among them, so nothing is
// downloaded and the exchange folder stays as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;

TEST(HostOriginalGeometry, RealFilesAreKeptAndNothingIsDownloaded) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                             "close KDNQueryDialog", "dump xmap", "select product Bike.CATProduct .",
                             "select more product Bike.CATProduct WheelAssy.2",
                             "header KDNPrdWksCtxGetOriginalGeometryCmdHdr", "dump xmap", "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "header KDNPrdWksCtxGetOriginalGeometryCmdHdr"),
            (std::vector<std::string>{"> header KDNPrdWksCtxGetOriginalGeometryCmdHdr",
                                      "  command started: KDNGetOriginalGeometryCmd",
                                      "  command ended: KDNGetOriginalGeometryCmd",
                                      "= ok: \"Get original geometry\" picked"}))
      << R.output;
  std::vector<std::string> Before = ActionOf(R.output, "dump xmap"), After = ActionOf(R.output, "dump xmap", 2);
  ASSERT_FALSE(Before.empty());
  EXPECT_EQ(After, Before);
  EXPECT_TRUE(Store.RunsAfter(" download#").empty()) << "nothing was asked of the server";
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace
