// The cache-mode property dialog on the main road against the demo store:
// with CATIA's cache active and the session checking the CATIA values at
// its actions, a designer's change of the saddle's nomenclature differs from
// what PDM holds; the next command of the program first asks, in the
// property dialog, which value the product keeps, then runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

// The demo store with PDM's nomenclature of the saddle, the session's check
// and CATIA's cache on.
class CacheModeRoad {
 public:
  void SetUp() {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    // PDM names the saddle's nomenclature.
    const std::string Saddle = "<info name=\"CatiaPartNumber\">SADDLE-130</info>";
    const size_t iAt = Fixture.find(Saddle);
    ASSERT_NE(iAt, std::string::npos);
    Fixture.insert(iAt + Saddle.size(), "<info name=\"CatiaNomenclature\">Saddle</info>");
    ASSERT_TRUE(m_Store.Seed(Fixture));
    ASSERT_TRUE(m_Store.AddToSchema(
        "<settings><setting name=\"CheckVisuNodeCatPropValsAtKdnActions\" value=\"true\"/></settings>"));
    m_PasswordFile = m_Store.Root() + "/password.txt";
    kdn_test::WritePrivateFile(m_PasswordFile, "demo-Passw0rd");
    // CATIA's cache is on.
    const std::string Settings = m_Store.Root() + "/settings";
    std::filesystem::create_directories(Settings);
    kdn_test::WriteFile(Settings + "/CATIAV5Cache.settings", "KDNSettingRepository 1\nint\tCacheActivation\t1\n");
    m_SettingsLine = "set CATUserSettingPath " + Settings;
    m_bReady = true;
  }
  bool Ready() const { return m_bReady; }
  // The bike loaded from the query dialog, the saddle checked out and its
  // nomenclature changed in CATIA, then the lines.
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iThen) const {
    std::vector<std::string> Lines = {m_SettingsLine};
    const std::vector<std::string> Found = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), Found.begin(), Found.end());
    Lines.insert(Lines.end(),
                 {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                  "close KDNQueryDialog", "select product Bike.CATProduct Saddle.1", "header KDNGenWksClaimCmdHdr",
                  "edit product Bike.CATProduct Saddle.1 Nomenclature Seat"});
    Lines.insert(Lines.end(), iThen.begin(), iThen.end());
    return m_Store.RunHost(Lines);
  }

  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
  std::string m_SettingsLine;
  bool m_bReady = false;
};

// OK gives the product PDM's value, Cancel keeps the designer's; either way
// the command waited for the answer and runs after it (the query dialog
// opens), and the session is clean.
TEST(HostCacheMode, TheNextCommandAsksWhichValueTheProductKeeps) {
  struct Row {
    const char* pcButton;
    const char* pcKept;
  } Rows[] = {{"OK", "Saddle"}, {"Cancel", "Seat"}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcButton);
    CacheModeRoad Road;
    Road.SetUp();
    ASSERT_TRUE(Road.Ready());
    const kdn_host_test::ProgramRun R =
        Road.Run({"expect product Bike.CATProduct Saddle.1 Nomenclature Seat", "header KDNGenWksQueryCmdHdr",
             "dump dialog KDNCacheModePropertyDialog", std::string("dialog KDNCacheModePropertyDialog press ") + r.pcButton,
             std::string("expect product Bike.CATProduct Saddle.1 Nomenclature ") + r.pcKept, "dump state"});
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    // The query command (picked a second time) waits for the answer.
    EXPECT_EQ(ActionOf(R.output, "header KDNGenWksQueryCmdHdr", 2),
              (std::vector<std::string>{"> header KDNGenWksQueryCmdHdr", "  command started: KDNQueryCmd",
                                        "  dialog built: KDNCacheModePropertyDialog",
                                        "  dialog shown: KDNCacheModePropertyDialog",
                                        "= ok: \"Query\" picked"}))
        << R.output;
    EXPECT_NE(R.output.find("      multilist \"PropertyMultiList\": columns [\"Part number\", \"Property\", \"CATIA "
                            "value\", \"PDM value\"]; row 0* [\"SADDLE-130\", \"Nomenclature\", \"Seat\", \"Saddle\"]\n"),
              std::string::npos)
        << R.output;
    const std::vector<std::string> Answer =
        ActionOf(R.output, std::string("dialog KDNCacheModePropertyDialog press ") + r.pcButton);
    EXPECT_NE(std::find(Answer.begin(), Answer.end(), "  command ended: KDNQueryCmd"), Answer.end()) << R.output;
    EXPECT_NE(std::find(Answer.begin(), Answer.end(), "  dialog shown: KDNQueryDialog"), Answer.end()) << R.output;
    EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean", "= ok: not clean"}),
              std::vector<std::string>{"= ok: clean state"})
        << R.output;
  }
}

}  // namespace
