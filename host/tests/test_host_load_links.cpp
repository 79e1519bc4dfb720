// The structure load with CATIA links, as a user runs it from a PDM window,
// through the host against the peer on its SQLite store: the bike found in
// the query dialog, shown in a new PDM window and expanded there, its node
// selected and loaded through the window's load-with-links header. The demo
// store's tube is built on a frame skeleton (a model link between the two
// CATPart file objects): the load with links expands the model links of the
// structure's parts and brings the skeleton's file too; with the user option
// "OpenLinkedDocuments" on, the skeleton opens in a window of its own, linked
// to its PDM file object. A load that fails inside the command fails the
// header's action, also when the user was shown nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kLinksWindow = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";

// The demo store for one run.
struct LinksStore {
  // The store seeded from the fixture; the product class also offers the
  // multi-level expansion in the PDM window, through which the user shows
  // the structure the window's load brings.
  bool Seed(const std::string& iFixture) {
    if (!m_Store.Seed(iFixture)) return false;
    m_PasswordFile = m_Store.Root() + "/password.txt";
    kdn_test::WritePrivateFile(m_PasswordFile, "demo-Passw0rd");
    return m_Store.AddToObjectClass("CAD Product", "<contextAction name=\"MultipleExpand\" usedIn=\"PdmWindow\"/>");
  }
  // The user's options ("KDNOptions") with "OpenLinkedDocuments" as given,
  // the bike expanded in a new PDM window and selected, the header picked.
  std::vector<std::string> Script(bool bOpenLinkedDocuments, const std::string& iHeader) const {
    std::vector<std::string> Lines = {kdn_host_test::OpenLinkedDocumentsSetting(m_Store.Root(), bOpenLinkedDocuments)};
    const std::vector<std::string> Shown = kdn_host_test::DemoObjectInNewPdmWindow(m_PasswordFile, "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), Shown.begin(), Shown.end());
    Lines.insert(Lines.end(), {std::string("contextmenu pdm ") + kLinksWindow +
                                   " BIKE-100 \"Expand all levels/Consists of\"",
                               std::string("select pdm ") + kLinksWindow + " BIKE-100", "header " + iHeader});
    return Lines;
  }
  // The peer's runs as "soap ACTION" or "file ACTION", in order.
  std::vector<std::string> Journal() const {
    std::vector<std::string> Runs;
    for (const std::string& Line : kdn_host_test::Lines(m_Store.Admin({"journal"}).output)) {
      const size_t iSoap = Line.rfind("== run ", 0) == 0 ? Line.find(" soap ") : std::string::npos;
      const size_t iAt = iSoap != std::string::npos ? iSoap : Line.find(" file ");
      if (Line.rfind("== run ", 0) != 0 || iAt == std::string::npos) continue;
      Runs.push_back(Line.substr(iAt + 1, Line.find('#', iAt) - iAt - 1));
    }
    return Runs;
  }

  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
};

const char* const kWithLinks = "KDNPdmWksCtxLoadWithLinksCmdHdr";

// The load with links brings the skeleton the tube is built on: one more
// expansion (the model links of the structure's parts) before the one
// download run, the skeleton's file in the exchange folder as the vault keeps
// it and in the download record, its part number registered under its file
// object; with the option on it opens in a window of its own. The plain load
// of the same selection neither asks for links nor brings the skeleton. Each
// run shows nothing in the information list and ends in a clean state.
TEST(HostLoadLinks, TheWithLinksHeaderBringsTheLinkedPart) {
  struct Row {
    const char* pcHeader;
    const char* pcTitle;  // what the user reads on it
    bool bOpenLinkedDocuments;
    bool bLinked;  // the skeleton downloaded and registered
    bool bOpened;  // ... and open in a window of its own
    const char* pcLoaded;  // what the header's summary says PDM loaded
  } Rows[] = {
      {kWithLinks, "Load structure with links", true, true, true,
       "16 products loaded (Bike.CATProduct), 1 product loaded (Skeleton.CATPart), 11 files downloaded"},
      {kWithLinks, "Load structure with links", false, true, false, "16 products loaded (Bike.CATProduct), 11 files downloaded"},
      {"KDNPdmWksCtxLoadStructureCmdHdr", "Load structure", true, false, false, "16 products loaded (Bike.CATProduct), 10 files downloaded"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.pcHeader) + (r.bOpenLinkedDocuments ? ", linked documents opened" : ""));
    LinksStore Store;
    // The skeleton's file still carries an older name than PDM holds for it;
    // the site maps PDM's values onto the products also where the user may
    // not edit them.
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(Fixture, "pprop\t1\tnomenclature\tFrame skeleton",
                                                      "pprop\t1\tnomenclature\tOld skeleton"));
    ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
        Fixture, "<info name=\"CatiaPartNumber\">SKELETON-150</info>",
        "<info name=\"CatiaPartNumber\">SKELETON-150</info><info name=\"CatiaNomenclature\">Frame skeleton</info>"));
    ASSERT_TRUE(Store.Seed(Fixture));
    ASSERT_TRUE(Store.m_Store.AddToSchema(
        "<settings><setting name=\"AttributeMappingForReadOnlyNodes\" value=\"true\"/></settings>"));
    std::vector<std::string> Lines = Store.Script(r.bOpenLinkedDocuments, r.pcHeader);
    Lines.insert(Lines.end(), {"dump infolist", "dump windows", "dump registry", "dump state"});
    // The linked part opened in its own window shows the name PDM holds.
    if (r.bOpened)
      Lines.insert(Lines.end(), {"dump product Skeleton.CATPart",
                                 "expect product Skeleton.CATPart . Nomenclature \"Frame skeleton\""});
    const kdn_host_test::ProgramRun Run = Store.m_Store.RunHost(Lines);
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    EXPECT_EQ(ActionOf(Run.output, "header " + std::string(r.pcHeader)).back(),
              std::string("= ok: \"") + r.pcTitle + "\" picked: " + r.pcLoaded)
        << Run.output;
    std::vector<std::string> Expected = {"soap Login", "soap GetPdmSessionInformation", "soap Query",
                                         "soap MultiExpand"};
    if (r.bLinked) Expected.push_back("soap Expand");
    Expected.push_back("file download");
    EXPECT_EQ(Store.Journal(), Expected);
    const std::string Skeleton = Store.m_Store.Root() + "/xmap/Skeleton.CATPart";
    const std::string Record = kdn_host_test::ReadBytes(Store.m_Store.Root() + "/xmap/KDNDownloadedFiles.xml");
    const std::vector<std::string> Registered =
        LinesStartingWith(Run.output, {"  registry PartNumberToPdmFile: SKELETON-150 -> "});
    if (r.bLinked) {
      EXPECT_NE(kdn_host_test::ReadBytes(Skeleton).find("product\t1\tSKELETON-150\n"), std::string::npos);
      EXPECT_NE(Record.find("\"Skeleton.CATPart\""), std::string::npos) << Record;
      EXPECT_EQ(Registered, std::vector<std::string>{"  registry PartNumberToPdmFile: SKELETON-150 -> DEMO-T150"});
    } else {
      EXPECT_FALSE(std::filesystem::exists(Skeleton));
      EXPECT_EQ(Record.find("Skeleton"), std::string::npos) << Record;
      EXPECT_TRUE(Registered.empty()) << Run.output;
    }
    EXPECT_EQ(Run.output.find("\"Skeleton.CATPart\" 800x600") != std::string::npos, r.bOpened) << Run.output;
    EXPECT_EQ(ActionOf(Run.output, "dump windows").back(),
              std::string("= ok: ") + (r.bOpened ? "3" : "2") + " windows, 1 PDM window")
        << Run.output;
    // The linked part opens in its own window with its read-only state from
    // PDM (nobody has it checked out), modified by the name PDM gave it.
    if (r.bOpened)
      EXPECT_EQ(ActionOf(Run.output, "dump product Skeleton.CATPart"),
                (std::vector<std::string>{"> dump product Skeleton.CATPart",
                                          "  SKELETON-150 (Skeleton.CATPart) read-only dirty file=DEMO-T150",
                                          "= ok: 1 product in the tree of Skeleton.CATPart"}));
    EXPECT_EQ(ActionOf(Run.output, "dump infolist").back(), "= ok: the information list is empty") << Run.output;
    EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
  }
}

// A store whose session names no model-link relation class: the load with
// links fails with an internal error. The demo's site prompts internal
// errors, so the user reads it in a box; a site that does not prompt them
// shows nothing. Either way the header's action fails with the command's own
// result, and the script stops there.
// A site that does not name the link relation class: the load with links
// fails with the message that names the setting and sends the user to the
// administrator, shown whether or not the site shows internal errors, and
// never an internal error.
TEST(HostLoadLinks, ALoadOnASiteWithoutTheLinkClassNamesTheSetting) {
  for (const bool bPrompted : {true, false}) {
    SCOPED_TRACE(bPrompted ? "internal errors prompted" : "internal errors not prompted");
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    std::vector<std::string> Removed = {"  <session name=\"CatiaModelLinkRelType\" value=\"CAD Link\"/>\n"};
    if (!bPrompted) Removed.push_back("  <setting name=\"PromptInternalErrors\" value=\"true\"/>\n");
    for (const std::string& Line : Removed) {
      const size_t iLine = Fixture.find(Line);
      ASSERT_NE(iLine, std::string::npos) << Line;
      Fixture.erase(iLine, Line.size());
    }
    LinksStore Store;
    ASSERT_TRUE(Store.Seed(Fixture));
    std::vector<std::string> Lines = Store.Script(true, kWithLinks);
    Lines.push_back("dump state");
    const kdn_host_test::ProgramRun Run = Store.m_Store.RunHost(Lines);
    EXPECT_EQ(Run.iExitCode, 1) << Run.output;
    const std::vector<std::string> Header = ActionOf(Run.output, std::string("header ") + kWithLinks);
    ASSERT_FALSE(Header.empty()) << Run.output;
    const std::string Message =
        "This action needs the PDM session setting \"CatiaModelLinkRelType\", which your PDM site does not set. "
        "Please ask your administrator to set it.";
    EXPECT_EQ(Header.back().rfind("= FAILED: \"Load structure with links\" picked", 0), 0u) << Run.output;
    EXPECT_NE(Header.back().find(Message), std::string::npos) << Run.output;
    const std::vector<std::string> Boxes = LinesStartingWith(Run.output, {"  box "});
    ASSERT_EQ(Boxes.size(), 1u) << Run.output;
    EXPECT_EQ(Boxes[0].rfind("  box error \"Error 1630\": " + Message, 0), 0u) << Run.output;
    EXPECT_EQ(Run.output.find("Internal error"), std::string::npos) << Run.output;
    EXPECT_EQ(Run.output.find("> dump state"), std::string::npos) << Run.output;
    EXPECT_NE(Run.output.find("actions succeeded; stopped at line "), std::string::npos) << Run.output;
  }
}

}  // namespace
