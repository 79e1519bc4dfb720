// The trace switch through the host: a session started with tracing on has
// the two super-debug headers; picking the on header switches full tracing
// on and makes the off header the one to pick, and back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;

TEST(HostTraceSwitch, TheHeadersSwitchFullTracingOnAndBack) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  const kdn_host_test::ProgramRun R = Store.RunHost(
      {"set KDN_DEBUG ON1", "expect available KDNSuperDebugOnCmdHdr", "expect unavailable KDNSuperDebugOffCmdHdr",
       "header KDNSuperDebugOnCmdHdr", "expect unavailable KDNSuperDebugOnCmdHdr",
       "expect available KDNSuperDebugOffCmdHdr", "header KDNSuperDebugOffCmdHdr",
       "expect available KDNSuperDebugOnCmdHdr", "expect unavailable KDNSuperDebugOffCmdHdr", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> On = ActionOf(R.output, "header KDNSuperDebugOnCmdHdr");
  ASSERT_FALSE(On.empty()) << R.output;
  EXPECT_EQ(On.back(), "= ok: \"Switch full tracing on\" picked") << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace
