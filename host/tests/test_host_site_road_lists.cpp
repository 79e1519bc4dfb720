// What KDNPdmPeer/README.md says a fixture must hold for each road, checked
// through the host against the peer on its SQLite store: a store seeded with
// exactly what the lists of a road name (and those of the roads it starts
// from) walks that road, judged by what the user reads and what PDM holds
// afterwards; the same store without one of the session settings the road's
// own list names stops the road with the message that names the setting, and
// PDM holds what it held. The site has no processes, no design tables and no
// thumbnails: the settings of design tables and thumbnails are given empty,
// the class of processes not at all.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_site_road_lists {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

enum class Road { Login, Query, Load, Links, CheckInOut, Update, Bom };

using Settings = std::vector<std::pair<std::string, std::string>>;

// The session settings each road's own list names.
Settings OwnSettings(Road iRoad) {
  switch (iRoad) {
    case Road::Query:
      return {{"CatiaFileType", "CAD"},
              {"CATProductType", "CAD Product"},
              {"CATPartType", "CAD Part"},
              {"CATDrawingType", "CAD Drawing"},
              {"CatiaDocStructRelType", "CAD Structure"},
              {"CadDocStructMainClass", "CAD Structure"}};
    case Road::Load:
      return {{"CreateThumbnailsFromTypes", ""}, {"CATDesignTableType", ""}, {"CATDesignTableFileRelType", ""}};
    case Road::Links:
      return {{"CatiaModelLinkRelType", "CAD Link"}};
    case Road::Update:
      return {{"DeleteOrphanFilesAtUpdate", "false"}};
    case Road::Bom:
      return {{"UseBomPartStructure", "true"},
              {"BomPartStructRelType", "Part BOM"},
              {"KdnPartToCadDocRelation", "Part Document"}};
    default:
      return {};
  }
}

// The roads a road starts from, itself last.
std::vector<Road> RoadsOf(Road iRoad) {
  switch (iRoad) {
    case Road::Login:
      return {Road::Login};
    case Road::Query:
      return {Road::Login, Road::Query};
    case Road::Load:
      return {Road::Login, Road::Query, Road::Load};
    case Road::Links:
      return {Road::Login, Road::Query, Road::Load, Road::Links};
    case Road::CheckInOut:
      return {Road::Login, Road::Query, Road::CheckInOut};
    case Road::Update:
      return {Road::Login, Road::Query, Road::Load, Road::Update};
    case Road::Bom:
      return {Road::Login, Road::Query, Road::Load, Road::Update, Road::Bom};
  }
  return {};
}

bool Walks(Road iRoad, Road iOn) {
  const std::vector<Road> Roads = RoadsOf(iRoad);
  return std::find(Roads.begin(), Roads.end(), iOn) != Roads.end();
}

// A stand-in document of the type with the part number and the lines.
std::string Document(const std::string& iType, const std::string& iNumber, const std::string& iLines = "") {
  return "CATStandInDocument\t1\t" + iType + "\n" + (iType == "CATDrawing" ? "" : "product\t1\t" + iNumber + "\n") +
         iLines + "end\n";
}

std::string Item(const std::string& iKey, const std::string& iClass, const std::string& iNumber,
                 const std::string& iName, const std::string& iFile, const std::string& iContent,
                 const std::string& iMore = "") {
  std::string Text = "  <item key=\"" + iKey + "\" class=\"" + iClass + "\"" + iMore + ">\n";
  Text += "    <a name=\"item_number\">" + iNumber + "</a><a name=\"name\">" + iName + "</a>\n";
  Text += "    <info name=\"CatiaPartNumber\">" + iNumber + "</info>\n";
  if (!iFile.empty()) Text += "    <file name=\"" + iFile + "\">" + iContent + "</file>\n";
  return Text + "  </item>\n";
}

// The fixture of a site that gives what the lists of the road name, without
// the session setting iWithout: an assembly ASSY-1 of two parts (PLATE-1,
// PIN-1) and its drawing; on the road with links the plate linked to a
// skeleton part SKEL-1 outside the assembly; on the road of parts the
// assembly's part with the parts of its two components, each with its
// document.
std::string SiteFixture(Road iRoad, const std::string& iWithout = "") {
  std::string Text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<fixture name=\"site\" system=\"Aras\" customization=\"Std\">\n"
      "  <names key=\"id\" class=\"itemtype\" relation=\"itemtype\" relationship=\"relationship\"\n"
      "         left=\"Left\" right=\"Right\" leftClass=\"Class1\" rightClass=\"Class2\"/>\n"
      "  <login passwordEncryption=\"\" sessionMinutes=\"480\"/>\n  <query wildcard=\"*\"/>\n"
      "  <programs soapEnvVar=\"KDN_TEST_SOAP_CLIENT\" fileEnvVar=\"KDN_TEST_FILE_CLIENT\"/>\n"
      "  <user name=\"demo\" password=\"demo-Passw0rd\"/>\n  <database name=\"DemoDB\"/>\n";
  for (Road On : RoadsOf(iRoad))
    for (const auto& Setting : OwnSettings(On))
      if (Setting.first != iWithout)
        Text += "  <session name=\"" + Setting.first + "\" value=\"" + Setting.second + "\"/>\n";
  if (iRoad == Road::Login) return Text + "</fixture>\n";

  const bool bParts = Walks(iRoad, Road::Bom);
  if (bParts)
    Text += "  <objectClass name=\"Assembly\" part=\"true\" subParts=\"true\">\n"
            "    <contextAction name=\"CheckOut\" usedIn=\"PdmWindow|QueryDialog\"/>\n  </objectClass>\n"
            "  <objectClass name=\"Component\" part=\"true\"/>\n";
  Text += "  <objectClass name=\"CAD\"/>\n  <objectClass name=\"CAD Product\" fileType=\"CATProduct\">\n";
  if (Walks(iRoad, Road::Links)) Text += "    <contextAction name=\"MultipleExpand\" usedIn=\"PdmWindow\"/>\n";
  Text += "  </objectClass>\n  <objectClass name=\"CAD Part\" fileType=\"CATPart\">\n";
  if (Walks(iRoad, Road::CheckInOut))
    Text += "    <contextAction name=\"CheckOut\" usedIn=\"PdmWindow|QueryDialog\"/>\n"
            "    <contextAction name=\"CheckIn\" usedIn=\"PdmWindow|QueryDialog\"/>\n";
  Text += "  </objectClass>\n  <objectClass name=\"CAD Drawing\" fileType=\"CATDrawing\">\n";
  if (Walks(iRoad, Road::Load)) Text += "    <contextAction name=\"Open\" usedIn=\"PdmWindow|QueryDialog\"/>\n";
  Text += "  </objectClass>\n"
          "  <relationClass name=\"CAD Structure\" left=\"CAD Product\" right=\"CAD Product|CAD Part\"\n"
          "                 leftToRight=\"CAD Structure\" rightToLeft=\"CAD Where Used\"/>\n";
  if (Walks(iRoad, Road::Links))
    Text += "  <relationClass name=\"CAD Link\" left=\"CAD Part\" right=\"CAD Part\" leftToRight=\"CAD Link\" "
            "rightToLeft=\"CAD Linked By\"/>\n";
  if (bParts)
    Text += "  <relationClass name=\"Part BOM\" left=\"Assembly\" right=\"Assembly|Component\" "
            "leftToRight=\"Part BOM\" rightToLeft=\"Part Where Used\"/>\n"
            "  <relationClass name=\"Part Document\" left=\"Assembly|Component\" right=\"CAD Product|CAD Part\" "
            "leftToRight=\"Part Document\" rightToLeft=\"Document Of Part\"/>\n";

  // The document the user updates is checked out to the user already.
  const std::string Locked = Walks(iRoad, Road::Update) && !bParts ? " lockedBy=\"demo\"" : "";
  Text += Item("S-P1", "CAD Product", "ASSY-1", "Assembly", "Assy.CATProduct",
               Document("CATProduct", "ASSY-1",
                        "instance\t1\tPlate.1\tfile\tPlate.CATPart\t\n"
                        "instance\t1\tPin.1\tfile\tPin.CATPart\t\t1 0 0 0 1 0 0 0 1 0 0 50\n"),
               Locked);
  Text += Item("S-T1", "CAD Part", "PLATE-1", "Plate", "Plate.CATPart", Document("CATPart", "PLATE-1"));
  Text += Item("S-T2", "CAD Part", "PIN-1", "Pin", "Pin.CATPart", Document("CATPart", "PIN-1"));
  Text += Item("S-D1", "CAD Drawing", "ASSY-1-DRW", "Assembly drawing", "Assy.CATDrawing",
               Document("CATDrawing", "", "link\tDownstream\tAssy.CATProduct\n"));
  Text += "  <relation key=\"S-R1\" class=\"CAD Structure\" left=\"S-P1\" right=\"S-T1\" instance=\"Plate.1\" "
          "offset=\"0 0 0\"/>\n"
          "  <relation key=\"S-R2\" class=\"CAD Structure\" left=\"S-P1\" right=\"S-T2\" instance=\"Pin.1\" "
          "offset=\"0 0 50\"/>\n";
  if (Walks(iRoad, Road::Links)) {
    Text += Item("S-T9", "CAD Part", "SKEL-1", "Skeleton", "Skel.CATPart", Document("CATPart", "SKEL-1"));
    Text += "  <relation key=\"S-L1\" class=\"CAD Link\" left=\"S-T1\" right=\"S-T9\"/>\n";
  }
  if (bParts) {
    Text += Item("S-A1", "Assembly", "ASSY-1", "Assembly", "", "") +
            Item("S-K1", "Component", "PLATE-1", "Plate", "", "") + Item("S-K2", "Component", "PIN-1", "Pin", "", "");
    Text += "  <relation key=\"S-B1\" class=\"Part BOM\" left=\"S-A1\" right=\"S-K1\" instance=\"Plate.1\" "
            "offset=\"0 0 0\"/>\n"
            "  <relation key=\"S-B2\" class=\"Part BOM\" left=\"S-A1\" right=\"S-K2\" instance=\"Pin.1\" "
            "offset=\"0 0 50\"/>\n"
            "  <relation key=\"S-M1\" class=\"Part Document\" left=\"S-A1\" right=\"S-P1\"/>\n"
            "  <relation key=\"S-M2\" class=\"Part Document\" left=\"S-K1\" right=\"S-T1\"/>\n"
            "  <relation key=\"S-M3\" class=\"Part Document\" left=\"S-K2\" right=\"S-T2\"/>\n";
  }
  return Text + "</fixture>\n";
}

const char* const kResult = "dialog KDNQueryDialog menu \"OuterResultFrame/";

// The query dialog opened, the object of the class with the number found.
std::vector<std::string> Found(const std::string& iClass, const std::string& iNumber) {
  return {"header KDNGenWksQueryCmdHdr", "dialog KDNQueryDialog select KDNQueryList \"" + iClass + "\"",
          "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/" + iClass + "/item_number\" " + iNumber,
          "dialog KDNQueryDialog press OK"};
}

std::vector<std::string> Then(std::vector<std::string> ioLines, const std::vector<std::string>& iMore) {
  ioLines.insert(ioLines.end(), iMore.begin(), iMore.end());
  return ioLines;
}

const std::string kWindow = "\"ASSY-1 (logged in as demo, database: DemoDB)\"";

// The road's actions after the login dialog; the dumps a test reads.
std::vector<std::string> RoadLines(Road iRoad) {
  const std::string Loaded = kResult + std::string("CAD Product/AttributeList\" 0 LoadStructure");
  switch (iRoad) {
    case Road::Login:
      return {"expect loggedin"};
    case Road::Query:
      return Then(Found("CAD Product", "ASSY-1"),
                  {"dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0"});
    case Road::Load:
      return Then(Found("CAD Product", "ASSY-1"),
                  Then({Loaded, "dump product"},
                       Then(Found("CAD Drawing", "ASSY-1-DRW"),
                            {kResult + std::string("CAD Drawing/AttributeList\" 0 Open"), "dump windows"})));
    case Road::Links:
      return Then(Found("CAD Product", "ASSY-1"),
                  {"dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0",
                   "dialog KDNQueryDialog press OpenInNewPdmWindowButton", "close KDNQueryDialog",
                   "contextmenu pdm " + kWindow + " ASSY-1 \"Expand all levels/CAD Structure\"",
                   "select pdm " + kWindow + " ASSY-1", "header KDNPdmWksCtxLoadWithLinksCmdHdr", "dump xmap"});
    case Road::CheckInOut:
      return Then(Found("CAD Part", "PIN-1"),
                  {kResult + std::string("CAD Part/AttributeList\" 0 CheckOut"), "dump store",
                   kResult + std::string("CAD Part/AttributeList\" 0 CheckIn"), "dump store"});
    case Road::Update:
      return Then(Found("CAD Product", "ASSY-1"),
                  {Loaded, "close KDNQueryDialog", "edit product Assy.CATProduct . DescriptionRef \"Assembly, blue\"",
                   "select product Assy.CATProduct .", "header KDNGenWksUpdatePdmCmdHdr",
                   "dialog KDNUpdateParamsDialog press UpdateButton", "dump dialog KDNUpdateParamsDialog",
                   "dialog KDNUpdateParamsDialog press CloseButton"});
    case Road::Bom:
      // The assembly's part checked out in the query dialog and its document
      // from the product tree, a second pin put into it: the update
      // synchronises the part's bill of materials before the upload.
      return Then(Found("Assembly", "ASSY-1"),
                  {kResult + std::string("Assembly/AttributeList\" 0 LoadStructure"),
                   kResult + std::string("Assembly/AttributeList\" 0 CheckOut"), "close KDNQueryDialog",
                   "select product Assy.CATProduct .", "header KDNGenWksClaimCmdHdr",
                   "edit insert Assy.CATProduct . Pin.1", "header KDNGenWksUpdatePdmCmdHdr",
                   "dialog KDNUpdateParamsDialog press UpdateButton", "dump dialog KDNUpdateParamsDialog",
                   "dialog KDNUpdateParamsDialog press CloseButton"});
  }
  return {};
}

// A store seeded with the fixture, the road walked through the host.
struct Site {
  bool Seed(const std::string& iFixture) {
    if (!m_Store.SeedWithPassword(iFixture)) return false;
    m_Seeded = Store();
    return true;
  }
  kdn_host_test::ProgramRun Walk(Road iRoad) const {
    std::vector<std::string> Lines = {"set CATUserSettingPath " + m_Store.Root()};
    const std::vector<std::string> Login = kdn_host_test::DemoLoggedIn(m_Store.PasswordFile());
    Lines.insert(Lines.end(), Login.begin(), Login.end());
    const std::vector<std::string> Road = RoadLines(iRoad);
    Lines.insert(Lines.end(), Road.begin(), Road.end());
    return m_Store.RunHost(Lines);
  }
  // What PDM holds: the items, relations, attributes and file versions.
  std::vector<std::string> Store() const {
    std::vector<std::string> Lines;
    for (const std::string& Line : kdn_host_test::Lines(m_Store.Admin({"dump"}).output))
      if (Line.rfind("item ", 0) == 0 || Line.rfind("relation ", 0) == 0 || Line.rfind("attr ", 0) == 0 ||
          Line.rfind("file ", 0) == 0)
        Lines.push_back(Line);
    return Lines;
  }
  // The store's lines that the road added, and those it took away.
  std::vector<std::string> Added() const { return Difference(Store(), m_Seeded); }
  std::vector<std::string> Removed() const { return Difference(m_Seeded, Store()); }
  static std::vector<std::string> Difference(const std::vector<std::string>& iLines,
                                             const std::vector<std::string>& iWithout) {
    std::vector<std::string> Lines;
    for (const std::string& Line : iLines)
      if (std::find(iWithout.begin(), iWithout.end(), Line) == iWithout.end()) Lines.push_back(Line);
    return Lines;
  }

  kdn_host_test::DemoStore m_Store;
  std::vector<std::string> m_Seeded;
};

bool StartsWith(const std::vector<std::string>& iLines, const std::string& iStart) {
  return !iLines.empty() && iLines.back().rfind(iStart, 0) == 0;
}

// Each road on a site that gives exactly what its lists name: every action
// succeeds, nothing is shown in a box, and PDM holds what the road made.
TEST(HostSiteRoadLists, EachRoadWalksOnWhatItsListsName) {
  for (Road r : {Road::Login, Road::Query, Road::Load, Road::Links, Road::CheckInOut, Road::Update, Road::Bom}) {
    SCOPED_TRACE(static_cast<int>(r));
    Site S;
    ASSERT_TRUE(S.Seed(SiteFixture(r)));
    const kdn_host_test::ProgramRun R = S.Walk(r);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    const std::vector<std::string> Summary = LinesStartingWith(R.output, {"kdn-host: "});
    ASSERT_FALSE(Summary.empty()) << R.output;
    const std::string Actions = std::to_string(RoadLines(r).size() + 5);
    EXPECT_EQ(Summary.back(), "kdn-host: " + Actions + " of " + Actions + " actions succeeded") << R.output;
    EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
    EXPECT_EQ(R.output.find("Internal error"), std::string::npos) << R.output;
    switch (r) {
      case Road::Login:
      case Road::Query:
        EXPECT_TRUE(S.Added().empty() && S.Removed().empty()) << R.output;
        break;
      case Road::Load: {
        // The two-part assembly opens whole, each part linked to its file
        // object; the drawing opens in a window of its own.
        EXPECT_EQ(ActionOf(R.output, "dump product"),
                  (std::vector<std::string>{
                      "> dump product", "  ASSY-1 (Assy.CATProduct) file=S-P1",
                      "    Plate.1 -> PLATE-1 (Plate.CATPart) rel=S-R1 file=S-T1",
                      "    Pin.1 -> PIN-1 (Pin.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 50) rel=S-R2 file=S-T2",
                      "= ok: 3 products in the tree of Assy.CATProduct"}))
            << R.output;
        const std::vector<std::string> Windows = ActionOf(R.output, "dump windows");
        EXPECT_NE(std::find(Windows.begin(), Windows.end(), "  2. \"Assy.CATDrawing\" current 800x600"), Windows.end())
            << R.output;
        EXPECT_TRUE(S.Added().empty() && S.Removed().empty()) << R.output;
        break;
      }
      case Road::Links: {
        // The skeleton the plate links to comes with the structure.
        const std::vector<std::string> Xmap = ActionOf(R.output, "dump xmap");
        for (const char* pcFile : {"  Assy.CATProduct ", "  Plate.CATPart ", "  Pin.CATPart ", "  Skel.CATPart "})
          EXPECT_TRUE(std::any_of(Xmap.begin(), Xmap.end(),
                                  [&](const std::string& Line) { return Line.rfind(pcFile, 0) == 0; }))
              << pcFile << R.output;
        break;
      }
      case Road::CheckInOut: {
        const std::string Locked = "  item S-T2 CAD Part generation 1 current locked by demo files 1";
        std::vector<std::string> First = ActionOf(R.output, "dump store");
        EXPECT_NE(std::find(First.begin(), First.end(), Locked), First.end()) << R.output;
        EXPECT_EQ(R.output.find(Locked, R.output.find(Locked) + 1), std::string::npos) << "checked in again";
        EXPECT_TRUE(S.Added().empty() && S.Removed().empty()) << R.output;
        break;
      }
      case Road::Update: {
        // The vault holds the assembly's new file, nothing else changed.
        const std::vector<std::string> Added = S.Added();
        ASSERT_EQ(Added.size(), 1u) << R.output;
        EXPECT_EQ(Added[0].rfind("file S-P1 Assy.CATProduct version 1 ", 0), 0u) << Added[0];
        EXPECT_EQ(S.Removed().size(), 1u) << R.output;
        break;
      }
      case Road::Bom: {
        // The second pin is a new BOM line of the assembly's part; its
        // document's new file is in the vault; the part and its document
        // stay checked out to the user.
        const std::vector<std::string> Added = S.Added();
        EXPECT_NE(std::find(Added.begin(), Added.end(), "relation R-000001 Part BOM S-A1 -> S-K2"), Added.end())
            << R.output;
        EXPECT_TRUE(std::any_of(Added.begin(), Added.end(), [](const std::string& Line) {
          return Line.rfind("file S-P1 Assy.CATProduct version 1 ", 0) == 0;
        })) << R.output;
        EXPECT_NE(std::find(Added.begin(), Added.end(), "item S-A1 Assembly generation 1 current locked by demo"),
                  Added.end())
            << R.output;
        break;
      }
    }
  }
}

// Each session setting a road's own list names, left out: the road stops
// with the message that names it (shown in a box, or in the update dialog
// that ran the update), no internal error, and PDM holds what it held. (A
// site that does not set "UseBomPartStructure" loads documents: no setting
// missing.)
TEST(HostSiteRoadLists, WithoutASettingItsListNamesTheRoadNamesIt) {
  for (Road r : {Road::Query, Road::Load, Road::Links, Road::Update, Road::Bom}) {
    for (const auto& Setting : OwnSettings(r)) {
      if (Setting.first == "UseBomPartStructure") continue;
      SCOPED_TRACE(Setting.first);
      Site S;
      ASSERT_TRUE(S.Seed(SiteFixture(r, Setting.first)));
      const kdn_host_test::ProgramRun R = S.Walk(r);
      // The run ends normally (a stopped script with 1).
      ASSERT_TRUE(R.iExitCode == 0 || R.iExitCode == 1) << R.output;
      const std::string Message = "This action needs the PDM session setting \"" + Setting.first +
                                  "\", which your PDM site does not set. Please ask your administrator to set it.";
      // A dialog's text is printed with its quotes escaped.
      std::string Quoted;
      for (char c : Message) Quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
      EXPECT_TRUE(R.output.find(Message) != std::string::npos || R.output.find(Quoted) != std::string::npos)
          << R.output;
      const std::vector<std::string> Boxes = LinesStartingWith(R.output, {"  box "});
      for (const std::string& Box : Boxes) EXPECT_NE(Box.find(Message), std::string::npos) << Box;
      EXPECT_EQ(R.output.find("Internal error"), std::string::npos) << R.output;
      EXPECT_TRUE(S.Added().empty()) << R.output;
      EXPECT_TRUE(S.Removed().empty()) << R.output;
      const std::vector<std::string> Summary = LinesStartingWith(R.output, {"kdn-host: "});
      ASSERT_FALSE(Summary.empty());
      if (r != Road::Update) {
        EXPECT_NE(Summary.back().find("; stopped at line "), std::string::npos) << R.output;
      }
    }
  }
}

// The store made for benchmarks ("generated:N") gives what the query's list
// names too: its query dialog shows the root product's line.
TEST(HostSiteRoadLists, TheGeneratedStoresQueryDialogShowsItsLines) {
  kdn_host_test::DemoStore Store;
  ASSERT_EQ(Store.Admin({"seed", "generated:3"}).iExitCode, 0);
  std::filesystem::create_directories(Store.Root() + "/bin");
  for (const char* pcProgram : {"/bin/KdnArasSoapClient.exe", "/bin/KdnArasFileClient.exe"})
    std::filesystem::create_symlink(Store.Peer(), Store.Root() + pcProgram);
  kdn_test::WritePrivateFile(Store.Root() + "/bench.txt", "bench-password");
  const std::string RowLine = "dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0";
  const kdn_host_test::ProgramRun R = Store.RunHost(
      Then({"command KDNLoginCmd", "dialog KDNLoginDialog set KDNLoginUser bench",
            "dialog KDNLoginDialog set KDNLoginPassword @" + Store.Root() + "/bench.txt",
            "dialog KDNLoginDialog set LoginDatabase Bench", "dialog KDNLoginDialog press OK"},
           Then(Found("CAD Product", "Root"), {RowLine})));
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Row = ActionOf(R.output, RowLine);
  ASSERT_FALSE(Row.empty()) << R.output;
  EXPECT_EQ(Row.back().rfind("= ok: row 0 (Root) of the list selected", 0), 0u) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
}

}  // namespace host_site_road_lists
