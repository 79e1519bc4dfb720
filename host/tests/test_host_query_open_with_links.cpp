// "Open with links" of a drawing from the query dialog in a session of
// parts, against the peer on its BOM store: the drawing ROBOT-100-DRW draws
// the arm's and the base's documents. The parts behind the drawn documents
// are loaded with their structures first (one load each, one after the
// other), then the drawing opens; the windows those loads opened stay only
// when the user option "OpenLinkedDocuments" is on.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_query_open_with_links {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

// The BOM store with a drawing class whose result lines offer "Open with
// links", and the drawing ROBOT-100-DRW of the robot's part drawing the
// arm's and the base's documents.
std::string OwlFixture() {
  std::string Fixture = kdn_host_test::BomStore::BomFixture();
  if (!kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"CatiaDocToDrwRelType", "CAD Drawing Link"}}))
    return "";
  if (!kdn_host_test::BomStore::AddDrawingClass(
          Fixture,
          "    <contextAction name=\"OpenWithLinks\" usedIn=\"QueryDialog\"/>\n"
          "    <contextAction name=\"Open\" usedIn=\"QueryDialog\"/>\n",
          "<relationClass name=\"CAD Drawing Link\" left=\"CAD Drawing\" right=\"CAD Product|CAD Part\"\n"
          "                 leftToRight=\"CAD Drawing Link\" rightToLeft=\"CAD Drawn By\"/>\n  "))
    return "";
  const size_t iEnd = Fixture.rfind("</fixture>");
  if (iEnd == std::string::npos) return "";
  Fixture.insert(iEnd,
                 "  <item key=\"BOM-D100\" class=\"CAD Drawing\">\n"
                 "    <a name=\"item_number\">ROBOT-100-DRW</a><a name=\"name\">Robot drawing</a>"
                 "<a name=\"state\">Preliminary</a>\n"
                 "    <info name=\"CatiaPartNumber\">ROBOT-100-DRW</info>\n"
                 "    <file name=\"Robot.CATDrawing\">CATStandInDocument\t1\tCATDrawing\n"
                 "link\tdrawing\tArm.CATProduct\nlink\tdrawing\tBase.CATProduct\nend\n</file>\n  </item>\n"
                 "  <relation key=\"BOM-M100D\" class=\"Part Document\" left=\"BOM-A100\" right=\"BOM-D100\"/>\n"
                 "  <relation key=\"BOM-L110\" class=\"CAD Drawing Link\" left=\"BOM-D100\" right=\"BOM-C110\"/>\n"
                 "  <relation key=\"BOM-L120\" class=\"CAD Drawing Link\" left=\"BOM-D100\" right=\"BOM-C120\"/>\n");
  return Fixture;
}

// "OpenWithLinks" on the query dialog's first result line of drawings.
const char* const kOwlOpen = "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Drawing/AttributeList\" 0 OpenWithLinks";

// The exchange folder watched while the host runs: the names of the files
// set aside ("KDNBACKUP_...") at any moment.
class SetAsideWatch {
 public:
  explicit SetAsideWatch(const std::string& iFolder) : m_Folder(iFolder), m_Thread([this] { Watch(); }) {}
  ~SetAsideWatch() { Stop(); }
  std::set<std::string> Stop() {
    m_bStop = true;
    if (m_Thread.joinable()) m_Thread.join();
    return m_Seen;
  }

 private:
  void Watch() {
    while (!m_bStop) {
      // Files come and go while the folder is read: no error ends the watch.
      std::error_code Error;
      for (std::filesystem::directory_iterator It(m_Folder, Error), End; !Error && It != End; It.increment(Error)) {
        const std::string Name = It->path().filename().string();
        if (Name.rfind("KDNBACKUP_", 0) == 0) m_Seen.insert(Name);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  std::string m_Folder;
  std::atomic<bool> m_bStop{false};
  std::set<std::string> m_Seen;
  std::thread m_Thread;
};

// The drawing's part structures are loaded first: its two documents' parts
// found in one request, their structures expanded in one, each loaded by a
// load of its own; then the drawing opens. With the option on the parts'
// windows stay; off, they are closed again and the drawing's window is the
// only one. While the drawing comes from PDM (its download made slow) the
// parts' files keep their names in the exchange folder, where the drawing
// finds them, also when their windows are closed.
TEST(HostQueryOpenWithLinks, ThePartsBehindTheDrawingAreLoadedFirst) {
  const struct {
    bool bOpenLinkedDocuments;
    std::vector<std::string> Windows;
    std::string ArmProduct;  // the last line of "dump product Arm.CATProduct"
  } Cases[] = {
      {true,
       {"> dump windows", "  1. \"Arm.CATProduct\" 800x600", "  2. \"Base.CATProduct\" 800x600",
        "  3. \"Robot.CATDrawing\" current 800x600", "= ok: 3 windows"},
       "= ok: 3 products in the tree of Arm.CATProduct"},
      {false,
       {"> dump windows", "  1. \"Robot.CATDrawing\" current 800x600", "= ok: 1 window"},
       "= ok: attempted, it failed: no document Arm.CATProduct is in the session"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.bOpenLinkedDocuments ? "linked documents open" : "linked documents not open");
    kdn_host_test::BomStore Store;
    ASSERT_TRUE(Store.SeedBom(OwlFixture()));
    // The third transfer is the drawing's.
    ASSERT_EQ(Store.Admin({"inject", "download#3", "delay = 1500"}).iExitCode, 0);
    std::vector<std::string> Lines = {kdn_host_test::OpenLinkedDocumentsSetting(Store.Root(), Case.bOpenLinkedDocuments)};
    const std::vector<std::string> Found = Store.PartFound("CAD Drawing", "ROBOT-100-DRW");
    Lines.insert(Lines.end(), Found.begin(), Found.end());
    Lines.insert(Lines.end(), {kOwlOpen, "dump windows", "attempt dump product Arm.CATProduct", "dump journal Expand",
                               "dump infolist", "dump state"});
    SetAsideWatch Watch(Store.Root() + "/xmap");
    const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
    const std::set<std::string> SetAside = Watch.Stop();
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    // The drawing's documents, then their parts in one request, their
    // structures in one, the two loads' models and transfers, the drawing.
    EXPECT_EQ(LinesStartingWith(R.output, {"  run "}),
              (std::vector<std::string>{
                  "  run 1 soap Login#1 ended exit 0", "  run 2 soap GetPdmSessionInformation#1 ended exit 0",
                  "  run 3 soap Query#1 ended exit 0", "  run 4 soap Expand#1 ended exit 0",
                  "  run 5 soap Expand#2 ended exit 0", "  run 6 soap MultiExpand#1 ended exit 0",
                  "  run 7 soap GetFilteredModelsForPartSet#1 ended exit 0", "  run 8 file download#1 ended exit 0",
                  "  run 9 soap GetFilteredModelsForPartSet#2 ended exit 0", "  run 10 file download#2 ended exit 0",
                  "  run 11 file download#3 ended exit 0"}))
        << R.output;
    const size_t iParts = R.output.find("  run 5 soap Expand#2");
    ASSERT_NE(iParts, std::string::npos) << R.output;
    const std::string Parts = R.output.substr(iParts, R.output.find("  run 6 ", iParts) - iParts);
    for (const char* pcWanted : {"<a name=\"id\">BOM-C110</a>", "<a name=\"id\">BOM-C120</a>",
                                 "<a name=\"relationship\">Document Of Part</a>"})
      EXPECT_NE(Parts.find(pcWanted), std::string::npos) << pcWanted << "\n" << Parts;
    EXPECT_EQ(ActionOf(R.output, "dump windows"), Case.Windows) << R.output;
    EXPECT_EQ(ActionOf(R.output, "attempt dump product Arm.CATProduct").back(), Case.ArmProduct) << R.output;
    EXPECT_EQ(SetAside, std::set<std::string>()) << R.output;
    EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
    EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  }
}

}  // namespace host_query_open_with_links
