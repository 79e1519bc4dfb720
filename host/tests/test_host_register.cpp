// The register header of the general toolbar, against the peer on its
// SQLite store: it is offered for a CATPart window whose document PDM does
// not know (here the temporarily opened copy of the saddle, which the load
// registry leaves out) when the schema gives the part class the action
// "Register"; its command opens nothing and ends, and nothing is asked of
// the server.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

TEST(HostRegister, TheHeaderOfAnUnknownPartOnlyEnds) {
  kdn_host_test::DemoStore Store;
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceFile(
      Fixture, "Saddle.CATPart", kdn_host_test::NewDocumentBytes("Part", Store.Root() + "/Saddle.CATPart")));
  ASSERT_TRUE(Store.SeedWithPassword(Fixture));
  ASSERT_TRUE(Store.AddToObjectClass(
      "CAD Part", kdn_host_test::DemoStore::ContextActions({"Open", "TempOpen"}, "PdmWindow|QueryDialog") +
                      "<action name=\"Register\"/>"));
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Part", "SADDLE-130");
  Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Part/AttributeList\" 0 TempOpen",
                             "close KDNQueryDialog", "window TMP1_Saddle.CATPart activate", "expect available KDNGenWksRegisterCmdHdr", "dump journal",
                             "header KDNGenWksRegisterCmdHdr", "dump windows", "dump journal", "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "header KDNGenWksRegisterCmdHdr"),
            (std::vector<std::string>{"> header KDNGenWksRegisterCmdHdr", "  command started: KDNRegisterCmd",
                                      "  command ended: KDNRegisterCmd", "= ok: \"Register CATIA files\" picked"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump windows"),
            (std::vector<std::string>{"> dump windows", "  1. \"TMP1_Saddle.CATPart\" current 800x600", "= ok: 1 window"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump journal", 1).back(), ActionOf(R.output, "dump journal", 2).back()) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace
