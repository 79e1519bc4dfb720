// Opening a catalog from PDM, through the host against the peer on its
// SQLite store: the query dialog's "Open catalog" on a catalog object shows
// it in CATIA's catalog browser of the current window. With no CATIA window
// open the user is warned that no window can show the catalog, and the open
// fails: no browser is shown. With a window open the catalog is downloaded
// and the browser shows it, titled with its file name, until the user closes
// it. PDM holds nothing new.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::Has;

// The chapter of a catalog of parts and its first description, naming the
// part BOM-K111 and the CAD file BOM-C996.
const char* const kPartsCatalogHead =
    "chapter\tParts\n"
    "keyword\tCadNumber\tString\t1\n"
    "keyword\tPartNumber\tString\t1\n"
    "description\tLink\tCATPart\tC:\\Catalogs\\Link.CATPart\t0\n"
    "value\tPartNumber\tBOM-K111\n"
    "value\tCadNumber\tBOM-C996\n";

const char* const kCatalogMenu = "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Catalog/AttributeList\" 0 OpenCatalog";

class HostOpenCatalog : public ::testing::Test {
 protected:
  // The records of the catalog's chapters in its file (none: an empty catalog).
  virtual std::string CatalogContent() const { return ""; }
  // Whether the site downloads the catalog's content instead of placeholders.
  virtual bool DownloadsContent() const { return false; }
  void SetUp() override {
    // The site's catalogs: their class, what it offers, and one catalog of
    // screws in the vault.
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"CatalogType", "CAD Catalog"}, {"UseFloatingCatalogContent", "false"}, {"CatalogPartIdentifier", "PartNumber"}, {"CatalogCadIdentifier", "CadNumber"}}));
    ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
        Fixture, "  <objectClass name=\"CAD Drawing\" fileType=\"CATDrawing\">",
        "  <objectClass name=\"CAD Catalog\" fileType=\"catalog\">\n"
        "    <contextAction name=\"OpenCatalog\" usedIn=\"PdmWindow|QueryDialog\"/>\n"
        "  </objectClass>\n"
        "  <objectClass name=\"CAD Drawing\" fileType=\"CATDrawing\">"));
    ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
        Fixture, "  <item key=\"DEMO-S100\" class=\"Document\">",
        "  <item key=\"DEMO-C100\" class=\"CAD Catalog\">\n"
        "    <a name=\"item_number\">SCREWS-CAT</a><a name=\"name\">Screws</a><a name=\"state\">Released</a>\n"
        "    <info name=\"CatiaPartNumber\">SCREWS-CAT</info>\n"
        "    <file name=\"Screws.catalog\">CATStandInDocument\t1\tcatalog\n" + CatalogContent() + "end\n</file>\n"
        "  </item>\n"
        "  <item key=\"DEMO-S100\" class=\"Document\">"));
    if (DownloadsContent())
      ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
          Fixture, "  <setting name=\"PromptInternalErrors\" value=\"true\"/>",
          "  <setting name=\"PromptInternalErrors\" value=\"true\"/>\n"
          "  <setting name=\"DownloadCatalogContent\" value=\"true\"/>"));
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
  }
  // Logged in, the catalog found in the query dialog, then the lines.
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iThen) const {
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Catalog", "SCREWS-CAT");
    Lines.push_back("dump store");
    Lines.insert(Lines.end(), iThen.begin(), iThen.end());
    Lines.insert(Lines.end(), {"dump store", "dump state"});
    return m_Store.RunHost(Lines);
  }
  static std::vector<std::string> Boxes(const std::vector<std::string>& iAction) {
    std::vector<std::string> Found;
    for (const std::string& Line : iAction)
      if (Line.rfind("  box ", 0) == 0) Found.push_back(Line);
    return Found;
  }
  static void ExpectPdmUnchanged(const kdn_host_test::ProgramRun& iRun) {
    EXPECT_EQ(ActionOf(iRun.output, "dump store", 2), ActionOf(iRun.output, "dump store", 1)) << iRun.output;
    EXPECT_EQ(ActionOf(iRun.output, "dump state").back(), "= ok: clean state") << iRun.output;
  }
  kdn_host_test::DemoStore m_Store;
};

TEST_F(HostOpenCatalog, WithoutAWindowTheUserIsWarnedAndTheOpenFails) {
  const std::string Failing = std::string("fails ") + kCatalogMenu;
  const kdn_host_test::ProgramRun R = Run({"dump windows", Failing, "dump windows", "close KDNQueryDialog"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Open = ActionOf(R.output, Failing);
  ASSERT_EQ(Boxes(Open).size(), 2u) << R.output;
  EXPECT_EQ(Boxes(Open)[0],
            "  box warning \"Warning 1251\": There is no window for the catalog. -> OK (no answer queued: the safe "
            "default)")
      << R.output;
  EXPECT_EQ(Boxes(Open)[1].rfind("  box error \"Internal error 1001.", 0), 0u) << R.output;
  EXPECT_EQ(Open.back().rfind("= failed as expected: ", 0), 0u) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump windows", 2).back(), "= ok: 0 windows") << R.output;
  EXPECT_EQ(R.output.find("CatalogBrowserDialog"), std::string::npos) << R.output;
  ExpectPdmUnchanged(R);
}

TEST_F(HostOpenCatalog, FromAWindowTheBrowserShowsTheCatalogUntilTheUserClosesIt) {
  const kdn_host_test::ProgramRun R =
      Run({"local new Part", kCatalogMenu, "dump dialog CatalogBrowserDialog", "dump xmap",
           "dialog CatalogBrowserDialog press Close", "close KDNQueryDialog"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Open = ActionOf(R.output, kCatalogMenu);
  EXPECT_TRUE(Boxes(Open).empty()) << R.output;
  EXPECT_TRUE(Has(Open, "  dialog shown: CatalogBrowserDialog")) << R.output;
  EXPECT_TRUE(kdn_host_test::HasText(ActionOf(R.output, "dump dialog CatalogBrowserDialog"),
                                     "Catalog Browser - Screws.catalog"))
      << R.output;
  EXPECT_TRUE(kdn_host_test::HasText(ActionOf(R.output, "dump xmap"), "Screws.catalog")) << R.output;
  EXPECT_TRUE(Has(ActionOf(R.output, "dialog CatalogBrowserDialog press Close"),
                  "  dialog destroyed: CatalogBrowserDialog"))
      << R.output;
  ExpectPdmUnchanged(R);
}

// A catalog of screws whose descriptions name the CATParts of the tube and
// the lug by their PDM keys, one of them twice, beside one product, one part
// PDM does not hold and one without an identifier.
class HostOpenCatalogOfParts : public HostOpenCatalog {
 protected:
  std::string CatalogContent() const override {
    return "chapter\tScrews\n"
           "keyword\tCadNumber\tString\t1\n"
           "keyword\tPartNumber\tString\t1\n"
           "description\tTube\tCATPart\tC:\\Catalogs\\Tube.CATPart\t0\n"
           "value\tCadNumber\tDEMO-T111\n"
           "description\tLug\tCATPart\tC:\\Catalogs\\Lug.CATPart\t0\n"
           "value\tCadNumber\tDEMO-T112\n"
           "description\tLug again\tCATPart\tC:\\Other\\Lug.CATPart\t0\n"
           "value\tCadNumber\tDEMO-T112\n"
           "description\tFrame\tCATProduct\tC:\\Catalogs\\Frame.CATProduct\t0\n"
           "value\tCadNumber\tDEMO-P110\n"
           "description\tGone\tCATPart\tC:\\Catalogs\\Gone.CATPart\t0\n"
           "value\tCadNumber\tDEMO-GONE\n"
           "description\tBare\tCATPart\tC:\\Catalogs\\Bare.CATPart\t0\n";
  }
  // The catalog opened from a window, no box shown, then the exchange folder
  // and the load registry dumped.
  kdn_host_test::ProgramRun OpenedAndDumped() const {
    kdn_host_test::ProgramRun R = Run({"local new Part", kCatalogMenu, "dump xmap", "dump registry",
                                       "dialog CatalogBrowserDialog press Close", "close KDNQueryDialog"});
    EXPECT_EQ(R.iExitCode, 0) << R.output;
    const std::vector<std::string> Open = ActionOf(R.output, kCatalogMenu);
    EXPECT_TRUE(Boxes(Open).empty()) << R.output;
    EXPECT_TRUE(Has(Open, "  dialog shown: CatalogBrowserDialog")) << R.output;
    return R;
  }
};

// Before the browser shows the catalog, the CATParts it names that PDM holds
// are registered as PDM files and stand in the exchange folder as empty
// placeholders (the site does not download catalog content); the product, the
// part PDM lacks and the description without identifier get nothing.
TEST_F(HostOpenCatalogOfParts, TheCatalogsPartsStandInTheExchangeFolderAsPlaceholders) {
  const kdn_host_test::ProgramRun R = OpenedAndDumped();
  const std::vector<std::string> XMap = ActionOf(R.output, "dump xmap");
  EXPECT_TRUE(kdn_host_test::HasText(XMap, "Tube.CATPart 0 ")) << R.output;
  EXPECT_TRUE(kdn_host_test::HasText(XMap, "Lug.CATPart 0 ")) << R.output;
  for (const char* Absent : {"Frame.CATProduct", "Gone.CATPart", "Bare.CATPart"})
    EXPECT_FALSE(kdn_host_test::HasText(XMap, Absent)) << Absent << "\n" << R.output;
  const std::vector<std::string> Registry = ActionOf(R.output, "dump registry");
  EXPECT_TRUE(kdn_host_test::HasText(Registry, "DEMO-T111")) << R.output;
  EXPECT_TRUE(kdn_host_test::HasText(Registry, "DEMO-T112")) << R.output;
  EXPECT_FALSE(kdn_host_test::HasText(Registry, "DEMO-P110")) << R.output;
  ExpectPdmUnchanged(R);
}

// A part the exchange folder holds only set aside ("KDNBACKUP_") comes back
// when the copy has the time of the PDM version: the catalog shows the copy,
// not an empty placeholder. A copy of another time is not put back: the part
// stands in the folder as a placeholder.
TEST_F(HostOpenCatalogOfParts, ACopySetAsideWithThePdmTimeComesBackInsteadOfAPlaceholder) {
  namespace fs = std::filesystem;
  // The time of the PDM version of the tube's file, as the server answered
  // it ("YYYY-MM-DDTHH:MM:SS.mmm", UTC), from a first opening.
  ASSERT_EQ(OpenedAndDumped().iExitCode, 0);
  const std::string Journal = m_Store.Admin({"journal"}).output;
  const std::string Entry = "<v name=\"KdnLastUpdate\">";
  const size_t iTube = Journal.find("<a name=\"id\">DEMO-T111</a>");
  const size_t iAt = iTube == std::string::npos ? iTube : Journal.find(Entry, iTube);
  ASSERT_NE(iAt, std::string::npos) << Journal;
  std::tm Utc = {};
  ASSERT_EQ(std::sscanf(Journal.c_str() + iAt + Entry.size(), "%d-%d-%dT%d:%d:%d", &Utc.tm_year, &Utc.tm_mon,
                        &Utc.tm_mday, &Utc.tm_hour, &Utc.tm_min, &Utc.tm_sec),
            6)
      << Journal.substr(iAt, 60);
  Utc.tm_year -= 1900;
  Utc.tm_mon -= 1;
  const auto PdmTime = fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(::timegm(&Utc)));
  // The tube's copy has that time, the lug's is an hour older.
  const std::string XMap = m_Store.Root() + "/xmap";
  for (const char* Name : {"Tube.CATPart", "Lug.CATPart"}) {
    const std::string SetAside = XMap + "/KDNBACKUP_" + Name;
    fs::remove(XMap + "/" + Name);
    kdn_test::WriteFile(SetAside, std::string("set aside ") + Name + "\n");
    fs::last_write_time(SetAside, std::string(Name) == "Tube.CATPart" ? PdmTime : PdmTime - std::chrono::hours(1));
  }
  const kdn_host_test::ProgramRun R = OpenedAndDumped();
  const std::vector<std::string> Folder = ActionOf(R.output, "dump xmap");
  EXPECT_TRUE(kdn_host_test::HasText(Folder, "Tube.CATPart ")) << R.output;
  EXPECT_FALSE(kdn_host_test::HasText(Folder, "Tube.CATPart 0 ")) << R.output;
  EXPECT_FALSE(kdn_host_test::HasText(Folder, "KDNBACKUP_Tube.CATPart")) << R.output;
  EXPECT_TRUE(kdn_host_test::HasText(Folder, "Lug.CATPart 0 ")) << R.output;
  ExpectPdmUnchanged(R);
}

// The lines of a catalog update that tell where each description points and
// which identifiers PDM does not know. An exchange-folder path ends in the
// file's name; the folder differs from run to run and is written "XMAP".
std::vector<std::string> PointedDescriptions(const std::vector<std::string>& Update) {
  std::vector<std::string> Seen;
  for (const std::string& Line : Update) {
    if (Line.rfind("  description ", 0) != 0 && Line.rfind("  not in PDM: ", 0) != 0) continue;
    const size_t iAt = Line.find(": /");
    const size_t iName = Line.rfind('/');
    Seen.push_back(iAt == std::string::npos ? Line : Line.substr(0, iAt) + ": XMAP" + Line.substr(iName));
  }
  return Seen;
}

// A program points the downloaded catalog at the exchange-folder files of the
// PDM objects its descriptions name: of two descriptions with one identifier
// the later is pointed; an identifier PDM does not know is handed back; a
// description without identifier keeps its document.
TEST_F(HostOpenCatalogOfParts, AProgramPointsTheCatalogAtTheFilesOfItsPdmObjects) {
  const char* const kUpdate = "api UpdateCatalogFilenames Screws.catalog";
  const kdn_host_test::ProgramRun R =
      Run({"local new Part", kCatalogMenu, "dialog CatalogBrowserDialog press Close", kUpdate, "close KDNQueryDialog"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Update = ActionOf(R.output, kUpdate);
  const std::vector<std::string> Seen = PointedDescriptions(Update);
  const std::vector<std::string> Expected = {
      "  description Tube: XMAP/Tube.CATPart",
      "  description Lug: C:\\Catalogs\\Lug.CATPart",
      "  description Lug again: XMAP/Lug.CATPart",
      "  description Frame: XMAP/FrameAssy.CATProduct",
      "  description Gone: C:\\Catalogs\\Gone.CATPart",
      "  description Bare: C:\\Catalogs\\Bare.CATPart",
      "  not in PDM: DEMO-GONE",
  };
  EXPECT_EQ(Seen, Expected) << R.output;
  EXPECT_EQ(Update.back(), "= ok: UpdateCatalogFilenames: S_OK (6 descriptions, 1 identifiers PDM does not know)")
      << R.output;
  ExpectPdmUnchanged(R);
}

// A site that downloads catalog content: the CATParts PDM holds come into
// the exchange folder with their content, the lug once although two
// descriptions name it.
class HostOpenCatalogDownloadingParts : public HostOpenCatalogOfParts {
 protected:
  bool DownloadsContent() const override { return true; }
};

TEST_F(HostOpenCatalogDownloadingParts, TheCatalogsPartsAreDownloaded) {
  const kdn_host_test::ProgramRun R = OpenedAndDumped();
  const std::vector<std::string> XMap = ActionOf(R.output, "dump xmap");
  for (const char* Part : {"Tube.CATPart ", "Lug.CATPart "}) {
    EXPECT_TRUE(kdn_host_test::HasText(XMap, Part)) << Part << "\n" << R.output;
    EXPECT_FALSE(kdn_host_test::HasText(XMap, std::string(Part) + "0 ")) << Part << "\n" << R.output;
  }
  for (const char* Absent : {"Frame.CATProduct", "Gone.CATPart", "Bare.CATPart"})
    EXPECT_FALSE(kdn_host_test::HasText(XMap, Absent)) << Absent << "\n" << R.output;
  EXPECT_TRUE(kdn_host_test::HasText(ActionOf(R.output, "dump registry"), "DEMO-T112")) << R.output;
  ExpectPdmUnchanged(R);
}

// A site that loads parts: a catalog naming parts by their PDM keys points
// each such description at the CATIA file of the part's model; a CAD
// identifier counts only where no part identifier is given, and a
// description without one is passed over. What PDM does not know is handed
// back, CAD identifiers first.
class HostCatalogOfBomParts : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Fixture = kdn_host_test::BomStore::BomFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(
        Fixture, {{"UseFloatingCatalogContent", "false"},
                  {"CatalogPartIdentifier", "PartNumber"},
                  {"CatalogCadIdentifier", "CadNumber"},
                  {"PdmPartClass", "Component"}}));
    ASSERT_TRUE(m_Store.SeedBom(Fixture));
    std::filesystem::create_directories(m_Store.Root() + "/xmap");
    kdn_test::WriteFile(m_Store.Root() + "/xmap/Parts.catalog",
                        std::string("CATStandInDocument\t1\tcatalog\n") + kPartsCatalogHead +
                        "description\tBolt\tCATPart\tC:\\Catalogs\\Bolt.CATPart\t0\n"
                        "value\tPartNumber\tBOM-K112\n"
                        "value\tCadNumber\tBOM-C997\n"
                        "description\tGhost\tCATPart\tC:\\Catalogs\\Ghost.CATPart\t0\n"
                        "value\tPartNumber\tBOM-K999\n"
                        "value\tCadNumber\tBOM-C995\n"
                        "description\tPlate\tCATPart\tC:\\Catalogs\\Plate.CATPart\t0\n"
                        "value\tCadNumber\tBOM-C121\n"
                        "description\tGone\tCATPart\tC:\\Catalogs\\Gone.CATPart\t0\n"
                        "value\tCadNumber\tBOM-C998\n"
                        "description\tBare\tCATPart\tC:\\Catalogs\\Bare.CATPart\t0\n"
                        "value\tPartNumber\tBOM-K121\n"
                        "end\n");
  }
  kdn_host_test::BomStore m_Store;
};

TEST_F(HostCatalogOfBomParts, PartIdentifiersPointAtTheFilesOfThePartsModels) {
  const char* const kUpdate = "api UpdateCatalogFilenames Parts.catalog";
  std::vector<std::string> Lines = m_Store.PartFound("Assembly", "ROBOT-100");
  Lines.insert(Lines.end(), {kUpdate, "close KDNQueryDialog"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Update = ActionOf(R.output, kUpdate);
  const std::vector<std::string> Seen = PointedDescriptions(Update);
  const std::vector<std::string> Expected = {
      "  description Link: XMAP/Link.CATPart",
      "  description Bolt: XMAP/Bolt.CATPart",
      "  description Ghost: C:\\Catalogs\\Ghost.CATPart",
      "  description Plate: XMAP/Plate.CATPart",
      "  description Gone: C:\\Catalogs\\Gone.CATPart",
      "  description Bare: C:\\Catalogs\\Bare.CATPart",
      "  not in PDM: BOM-C998",
      "  not in PDM: BOM-K999",
  };
  EXPECT_EQ(Seen, Expected) << R.output;
  EXPECT_EQ(Update.back(), "= ok: UpdateCatalogFilenames: S_OK (6 descriptions, 2 identifiers PDM does not know)")
      << R.output;
}

// The same site opening a catalog of its parts: a description that names a
// part stands in the exchange folder as the file of that part's model, and the
// file is registered under the part's number; a part PDM does not hold gets
// nothing.
class HostOpenCatalogOfBomParts : public ::testing::Test {
 protected:
  void SetUp() override { SetUpStore(true); }
  // The site's session names the attribute of a part's CATIA part number,
  // or (bNamesPartNumber false) leaves it out.
  void SetUpStore(bool bNamesPartNumber) {
    std::string Fixture = kdn_host_test::BomStore::BomFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"CatalogType", "CAD Catalog"},
                                                                        {"UseFloatingCatalogContent", "false"},
                                                                        {"CatalogPartIdentifier", "PartNumber"},
                                                                        {"CatalogCadIdentifier", "CadNumber"},
                                                                        {"PdmPartClass", "Component"}}));
    if (bNamesPartNumber)
      ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"catiaPartNumberAttribute", "item_number"}}));
    ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
        Fixture, "  <objectClass name=\"CAD\"/>",
        "  <objectClass name=\"CAD\"/>\n"
        "  <objectClass name=\"CAD Catalog\" fileType=\"catalog\">\n"
        "    <contextAction name=\"OpenCatalog\" usedIn=\"PdmWindow|QueryDialog\"/>\n"
        "  </objectClass>"));
    ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
        Fixture, "  <item key=\"BOM-K111\" class=\"Component\">",
        "  <item key=\"BOM-Z100\" class=\"CAD Catalog\">\n"
        "    <a name=\"item_number\">PARTS-CAT</a><a name=\"name\">Parts</a><a name=\"state\">Released</a>\n"
        "    <info name=\"CatiaPartNumber\">PARTS-CAT</info>\n"
        "    <file name=\"Parts.catalog\">CATStandInDocument\t1\tcatalog\n" +
        std::string(kPartsCatalogHead) +
        "description\tGhost\tCATPart\tC:\\Catalogs\\Ghost.CATPart\t0\n"
        "value\tPartNumber\tBOM-K999\n"
        "value\tCadNumber\tBOM-C995\n"
        "end\n</file>\n"
        "  </item>\n"
        "  <item key=\"BOM-K111\" class=\"Component\">"));
    ASSERT_TRUE(m_Store.SeedBom(Fixture));
  }
  kdn_host_test::BomStore m_Store;
};

TEST_F(HostOpenCatalogOfBomParts, ADescriptionNamingAPartStandsAsTheFileOfThePartsModel) {
  std::vector<std::string> Lines = m_Store.PartFound("CAD Catalog", "PARTS-CAT");
  Lines.insert(Lines.end(), {"local new Part", kCatalogMenu, "dump xmap", "dump registry",
                             "dialog CatalogBrowserDialog press Close", "close KDNQueryDialog"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_TRUE(Has(ActionOf(R.output, kCatalogMenu), "  dialog shown: CatalogBrowserDialog")) << R.output;
  const std::vector<std::string> XMap = ActionOf(R.output, "dump xmap");
  EXPECT_TRUE(kdn_host_test::HasText(XMap, "Link.CATPart 0 ")) << R.output;
  EXPECT_FALSE(kdn_host_test::HasText(XMap, "Ghost.CATPart")) << R.output;
  const std::vector<std::string> Registry = ActionOf(R.output, "dump registry");
  EXPECT_TRUE(kdn_host_test::HasText(Registry, "PartNumberToPdmFile: LINK-111 -> BOM-C111")) << R.output;
}

// A site whose session names no attribute for a part's CATIA part number:
// the catalog is not opened, and the user is told which setting is missing.
class HostOpenCatalogOfBomPartsWithoutPartNumberSetting : public HostOpenCatalogOfBomParts {
 protected:
  void SetUp() override { SetUpStore(false); }
};

TEST_F(HostOpenCatalogOfBomPartsWithoutPartNumberSetting, TheUserIsToldTheMissingSessionSetting) {
  std::vector<std::string> Lines = m_Store.PartFound("CAD Catalog", "PARTS-CAT");
  Lines.insert(Lines.end(), {"local new Part", kCatalogMenu, "dump registry"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  const std::vector<std::string> Menu = ActionOf(R.output, kCatalogMenu);
  EXPECT_TRUE(kdn_host_test::HasText(Menu, "FAILED")) << R.output;
  EXPECT_TRUE(kdn_host_test::HasText(Menu, "PDM session setting \"catiaPartNumberAttribute\"")) << R.output;
  EXPECT_FALSE(kdn_host_test::HasText(Menu, "The attribute \"\"")) << R.output;
  EXPECT_FALSE(Has(Menu, "  dialog shown: CatalogBrowserDialog")) << R.output;
}

}  // namespace
