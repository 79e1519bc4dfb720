// The cache-mode property dialog on the main road against the demo store:
// with CATIA's cache active and the session checking the CATIA values at
// its actions, a designer's change of the saddle's nomenclature differs from
// what PDM holds; the next command of the program first asks, in the
// property dialog, which value the product keeps, then runs. A restored
// session's part file that names another part number than PDM gets PDM's
// part number from the next command, once.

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
// the command waited for the answer and runs after it (its dialog opens),
// and the session is clean. The product tree's fetch-part-number entry
// asks the same before its type dialog, its fetch-nomenclature entry before
// it asks the server (the site's one proposal is written at once).
TEST(HostCacheMode, TheNextCommandAsksWhichValueTheProductKeeps) {
  struct Row {
    const char* pcHeader;
    int iPick;  // the header's pick that runs the command (the first finds the bike)
    const char* pcPicked;
    const char* pcCommand;
    const char* pcDialog;  // the dialog the command opens afterwards, if any
    const char* pcButton;
    const char* pcKept;
  } Rows[] = {{"KDNGenWksQueryCmdHdr", 2, "\"Query\" picked", "KDNQueryCmd", "KDNQueryDialog", "OK", "Saddle"},
              {"KDNGenWksQueryCmdHdr", 2, "\"Query\" picked", "KDNQueryCmd", "KDNQueryDialog", "Cancel", "Seat"},
              {"KDNPrdWksCtxFetchPartnumberCmdHdr", 1, "\"Fetch part number\" picked", "KDNFetchPartnumberCmd",
               "KDNFetchPartnumberSelectTypeDialog", "OK", "Saddle"},
              {"KDNPrdWksCtxFetchNomenclatureCmdHdr", 1, "\"Fetch nomenclature\" picked", "KDNFetchNomenclatureCmd",
               nullptr, "OK", "Saddle"}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.pcHeader) + " " + r.pcButton);
    CacheModeRoad Road;
    Road.SetUp();
    ASSERT_TRUE(Road.Ready());
    const std::string Header = std::string("header ") + r.pcHeader;
    const kdn_host_test::ProgramRun R =
        Road.Run({"expect product Bike.CATProduct Saddle.1 Nomenclature Seat", Header,
             "dump dialog KDNCacheModePropertyDialog", std::string("dialog KDNCacheModePropertyDialog press ") + r.pcButton,
             std::string("expect product Bike.CATProduct Saddle.1 Nomenclature ") + r.pcKept, "dump state"});
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    // The command waits for the answer.
    EXPECT_EQ(ActionOf(R.output, Header, r.iPick),
              (std::vector<std::string>{"> " + Header, std::string("  command started: ") + r.pcCommand,
                                        "  dialog built: KDNCacheModePropertyDialog",
                                        "  dialog shown: KDNCacheModePropertyDialog",
                                        std::string("= ok: ") + r.pcPicked}))
        << R.output;
    EXPECT_NE(R.output.find("      multilist \"PropertyMultiList\": columns [\"Part number\", \"Property\", \"CATIA "
                            "value\", \"PDM value\"]; row 0* [\"SADDLE-130\", \"Nomenclature\", \"Seat\", \"Saddle\"]\n"),
              std::string::npos)
        << R.output;
    const std::vector<std::string> Answer =
        ActionOf(R.output, std::string("dialog KDNCacheModePropertyDialog press ") + r.pcButton);
    EXPECT_NE(std::find(Answer.begin(), Answer.end(), std::string("  command ended: ") + r.pcCommand), Answer.end())
        << R.output;
    if (r.pcDialog != nullptr)
      EXPECT_NE(std::find(Answer.begin(), Answer.end(), std::string("  dialog shown: ") + r.pcDialog), Answer.end())
          << R.output;
    EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean", "= ok: not clean"}),
              std::vector<std::string>{"= ok: clean state"})
        << R.output;
  }
}

// A restored session whose saddle file holds another part number than PDM
// defines for it (a file kept in CATIA's cache from before): with CATIA's
// cache on and the schema's "SetPartNumberAtLoad", the next command of the
// program gives the saddle PDM's part number and marks its document
// modified, once: a later change of the designer stays. Without the setting
// the file's part number stays.
TEST(HostCacheMode, TheNextCommandGivesAStaleFilePdmsPartNumberOnce) {
  for (const bool bSetPartNumber : {true, false}) {
    SCOPED_TRACE(bSetPartNumber ? "SetPartNumberAtLoad" : "without the setting");
    kdn_host_test::DemoStore Store;
    // The session keeps the file names apart from the part numbers.
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    const std::string Session = "<session name=\"CadFileType\" value=\"CAD\"/>";
    const size_t iSession = Fixture.find(Session);
    ASSERT_NE(iSession, std::string::npos);
    Fixture.insert(iSession + Session.size(), "<session name=\"IndependentNativeFileName\" value=\"true\"/>");
    ASSERT_TRUE(Store.SeedWithPassword(Fixture));
    if (bSetPartNumber)
      ASSERT_TRUE(Store.AddToSchema("<settings><setting name=\"SetPartNumberAtLoad\" value=\"true\"/></settings>"));
    const std::string Settings = Store.Root() + "/settings";
    std::filesystem::create_directories(Settings);
    kdn_test::WriteFile(Settings + "/CATIAV5Cache.settings", "KDNSettingRepository 1\nint\tCacheActivation\t1\n");
    const std::string SettingsLine = "set CATUserSettingPath " + Settings;
    std::vector<std::string> Lines = {SettingsLine};
    const std::vector<std::string> Loaded =
        kdn_host_test::DemoStructureLoaded(Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), Loaded.begin(), Loaded.end());
    Lines.insert(Lines.end(), {"answer OK", "command KDNLocalSaveCmd"});
    kdn_host_test::ProgramRun R = Store.RunHost(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    // The saddle's file names another part number.
    const std::string Saddle = Store.Root() + "/xmap/Saddle.CATPart";
    std::string Text = kdn_test::ReadFile(Saddle);
    const size_t iAt = Text.find("product\t1\tSADDLE-130\n");
    ASSERT_NE(iAt, std::string::npos) << Text;
    Text.replace(iAt, std::string("product\t1\tSADDLE-130\n").size(), "product\t1\tSADDLE-OLD\n");
    kdn_test::WriteFile(Saddle, Text);

    Lines = {SettingsLine};
    const std::vector<std::string> LoggedIn = kdn_host_test::DemoLoggedIn(Store.PasswordFile());
    Lines.insert(Lines.end(), LoggedIn.begin(), LoggedIn.end());
    const std::string Corrected = bSetPartNumber ? "SADDLE-130" : "SADDLE-OLD";
    Lines.insert(Lines.end(),
                 {"command KDNLocalRestoreCmd", "expect product Bike.CATProduct Saddle.1 PartNumber SADDLE-OLD",
                  "header KDNGenWksQueryCmdHdr", "close KDNQueryDialog",
                  "expect product Bike.CATProduct Saddle.1 PartNumber " + Corrected, "dump product Bike.CATProduct",
                  "edit product Bike.CATProduct Saddle.1 PartNumber SADDLE-NEW", "header KDNGenWksQueryCmdHdr",
                  "close KDNQueryDialog", "expect product Bike.CATProduct Saddle.1 PartNumber SADDLE-NEW"});
    R = Store.RunHost(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    const std::vector<std::string> Dump = ActionOf(R.output, "dump product Bike.CATProduct");
    const auto Line = std::find_if(Dump.begin(), Dump.end(),
                                   [](const std::string& s) { return s.find("Saddle.1 -> ") != std::string::npos; });
    ASSERT_NE(Line, Dump.end()) << R.output;
    // The corrected saddle's document has a change to save.
    EXPECT_EQ(Line->find(" dirty") != std::string::npos, bSetPartNumber) << *Line;
  }
}

}  // namespace
