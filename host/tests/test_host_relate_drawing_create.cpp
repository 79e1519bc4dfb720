// Relate a new drawing to a part through the host against the peer on its
// BOM store, as a user runs it: the plate and its drawing PLATE-121-DRW
// found in the query dialog and checked out there, a new drawing made
// current, "Relate to part" picked from the plate's result line. The update
// run's create dialog for the drawing shows the plate in its part form; the
// number typed into its drawing form either names the plate's drawing (the
// user agrees: the dialog's drawing is saved over that drawing's file and
// uploaded, no new item; or declines: nothing happens) or names none (a new
// drawing item of the plate). The relate-to-part state lives until the
// dialog's OK and is gone afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_relate_drawing_create {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

// The BOM store with a drawing class and the plate's drawing PLATE-121-DRW.
std::string RdcFixture() {
  std::string Fixture = kdn_host_test::BomStore::BomFixture();
  if (!kdn_host_test::BomStore::AddDrawingClass(Fixture,
                                                "    <contextAction name=\"CheckOut\" usedIn=\"PdmWindow|QueryDialog\"/>\n"
                                                "    <contextAction name=\"CheckIn\" usedIn=\"PdmWindow|QueryDialog\"/>\n"))
    return "";
  const std::string End = "</fixture>";
  const size_t iEnd = Fixture.rfind(End);
  if (iEnd == std::string::npos) return "";
  Fixture.insert(iEnd,
                 "  <item key=\"BOM-D121\" class=\"CAD Drawing\">\n"
                 "    <a name=\"item_number\">PLATE-121-DRW</a><a name=\"name\">Plate drawing</a>"
                 "<a name=\"state\">Preliminary</a>\n"
                 "    <info name=\"CatiaPartNumber\">PLATE-121-DRW</info>\n"
                 "    <file name=\"Plate.CATDrawing\">CATStandInDocument\t1\tCATDrawing\nlink\tdrawing\tPlate.CATPart\nend\n"
                 "</file>\n  </item>\n"
                 "  <relation key=\"BOM-M121D\" class=\"Part Document\" left=\"BOM-K121\" right=\"BOM-D121\"/>\n");
  return Fixture;
}

class HostRelateDrawingCreate : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string Fixture = RdcFixture();
    ASSERT_FALSE(Fixture.empty());
    ASSERT_TRUE(m_Store.SeedBom(Fixture));
    ASSERT_TRUE(m_Store.AddToObjectClasses(kdn_host_test::BomStore::PartClasses(),
                                           kdn_host_test::DemoStore::ContextActions({"RelateToPart"},
                                                                                    "PdmWindow|QueryDialog")));
    for (const char* pcClassAndForm : {"CAD Drawing|Register", "Component|Create"}) {
      const std::string ClassAndForm = pcClassAndForm;
      const size_t iBar = ClassAndForm.find('|');
      ASSERT_TRUE(m_Store.AddToObjectClass(
          ClassAndForm.substr(0, iBar),
          "<form name=\"" + ClassAndForm.substr(iBar + 1) +
              "\"><formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
              "<formAttribute name=\"name\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"));
    }
    ASSERT_TRUE(m_Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"));
  }
  static std::string Menu(const std::string& iClass, const std::string& iItem) {
    return "dialog KDNQueryDialog menu \"OuterResultFrame/" + iClass + "/AttributeList\" 0 " + iItem;
  }
  // The plate and its drawing checked out, a new drawing current, the store
  // and its files dumped, "Relate to part" on the plate, the drawing form's
  // number typed and the state dumped; then the lines.
  kdn_host_test::ProgramRun Run(const std::string& iDrawingNumber, const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines = m_Store.PartFound("Component", "PLATE-121");
    Lines.insert(Lines.end(),
                 {Menu("Component", "CheckOut"), "dialog KDNQueryDialog press OK",
                  "dialog KDNQueryDialog select KDNQueryList \"CAD Drawing\"",
                  "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Drawing/item_number\" PLATE-121-DRW",
                  "dialog KDNQueryDialog press OK", Menu("CAD Drawing", "CheckOut"), "dialog KDNQueryDialog press OK",
                  "dialog KDNQueryDialog select KDNQueryList Component", "local new Drawing", "dump store",
                  "dump store file", Menu("Component", "RelateToPart"), "dump dialog KDNCreateClassAttrsDialog",
                  "dialog KDNCreateClassAttrsDialog set \"item_number#2\" " + iDrawingNumber,
                  "attempt dump state"});
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  kdn_host_test::BomStore m_Store;
};

// The lines of the iNth dump of the store (without echo and summary).
std::vector<std::string> RdcStore(const std::string& iOutput, const std::string& iDump, int iNth) {
  std::vector<std::string> Lines = ActionOf(iOutput, iDump, iNth);
  if (Lines.size() >= 2) Lines = std::vector<std::string>(Lines.begin() + 1, Lines.end() - 1);
  return Lines;
}

std::vector<std::string> RdcAdded(const std::vector<std::string>& iBefore, const std::vector<std::string>& iAfter) {
  std::vector<std::string> Added;
  for (const std::string& Line : iAfter)
    if (std::find(iBefore.begin(), iBefore.end(), Line) == iBefore.end()) Added.push_back(Line);
  return Added;
}

const char* const kRdcQuestion =
    "  box question \"\": The values name a drawing the part already has in PDM. Shall the new drawing replace that "
    "drawing's CATIA file in PDM? Answer No to cancel. -> ";

// The part form shows the plate; while the dialog is open the state holds
// the plate.
void RdcExpectDialogAndState(const std::string& iOutput) {
  const std::vector<std::string> Dialog = ActionOf(iOutput, "dump dialog KDNCreateClassAttrsDialog");
  const std::vector<std::string> Editors = LinesStartingWith(iOutput, {"          editor "});
  // The part's form shows the part in PDM; the drawing's is to be filled.
  EXPECT_EQ(Editors, (std::vector<std::string>{"          editor \"item_number\" read-only: \"PLATE-121\"",
                                               "          editor \"name\" read-only: \"Plate\"",
                                               "          editor \"item_number\": \"\"",
                                               "          editor \"name\": \"\""}))
      << iOutput;
  const std::vector<std::string> State = ActionOf(iOutput, "attempt dump state");
  EXPECT_NE(std::find_if(State.begin(), State.end(),
                         [](const std::string& Line) { return Line.rfind("  relate to part: ", 0) == 0; }),
            State.end())
      << iOutput;
}

// The number of the plate's drawing, and Yes: the new drawing is saved as
// the plate's drawing's file (Plate.CATDrawing), linked to it and uploaded
// to it by the update the dialog starts; the store gains no item and no
// relation, the drawing's file is the new one. The question came from the
// dialog's drawing, the window shows it under its new name, and the
// relate-to-part state is gone. "Show PDM structure" on the drawing then
// shows the plate, the part the load registry now links the drawing to,
// with the drawing below it.
TEST_F(HostRelateDrawingCreate, TheDrawingTheValuesNameIsReplacedByTheDialogsDrawing) {
  const std::string PlateWindow = "PLATE-121 (logged in as demo, database: DemoDB)";
  const kdn_host_test::ProgramRun R = Run(
      "PLATE-121-DRW", {"answer Yes", "dialog KDNCreateClassAttrsDialog press OK", "dump store", "dump store file",
                        "dump registry", "dump infolist", "dump windows", "dump state",
                        "header KDNGenWksShowPdmStructureCmdHdr", "dump tree \"" + PlateWindow + "\""});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  RdcExpectDialogAndState(R.output);
  const std::vector<std::string> Ok = ActionOf(R.output, "dialog KDNCreateClassAttrsDialog press OK");
  EXPECT_NE(std::find(Ok.begin(), Ok.end(), std::string(kRdcQuestion) + "Yes"), Ok.end()) << R.output;
  EXPECT_EQ(RdcStore(R.output, "dump store", 1), RdcStore(R.output, "dump store", 2)) << R.output;
  // The drawing's file changed; no other file did.
  const std::vector<std::string> FilesBefore = RdcStore(R.output, "dump store file", 1);
  const std::vector<std::string> FilesAfter = RdcStore(R.output, "dump store file", 2);
  const std::vector<std::string> Changed = RdcAdded(FilesBefore, FilesAfter);
  ASSERT_EQ(Changed.size(), 1u) << R.output;
  EXPECT_EQ(Changed[0].rfind("  file BOM-D121 Plate.CATDrawing ", 0), 0u) << R.output;
  EXPECT_EQ(FilesAfter.size(), FilesBefore.size()) << R.output;
  const std::vector<std::string> Registry = ActionOf(R.output, "dump registry");
  EXPECT_NE(std::find(Registry.begin(), Registry.end(), "  registry PdmObjNameToPdmFile: Plate/CAD Drawing -> BOM-D121"),
            Registry.end())
      << R.output;
  const std::vector<std::string> Info = ActionOf(R.output, "dump infolist");
  EXPECT_NE(std::find(Info.begin(), Info.end(), "  | Plate.CATDrawing"), Info.end()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump windows"),
            (std::vector<std::string>{"> dump windows", "  1. \"Plate.CATDrawing\" current 800x600", "= ok: 1 window"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state"), kdn_host_test::CleanStateDump()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump tree \"" + PlateWindow + "\""),
            (std::vector<std::string>{"> dump tree \"" + PlateWindow + "\"", "  PLATE-121 {I_KdnPdmObject} #246",
                                      "    CAD documents (Part Document) / PLATE-121-DRW {I_KdnPdmObject} #246",
                                      "= ok: 1 root, 2 nodes shown in " + PlateWindow}))
      << R.output;
}

// Another window made current before OK: the dialog's drawing is still the
// one saved over the plate's drawing and uploaded; the part in the other
// window stays as it was.
TEST_F(HostRelateDrawingCreate, TheDrawingSavedIsTheDialogsNotTheCurrentWindows) {
  const kdn_host_test::ProgramRun R =
      Run("PLATE-121-DRW", {"local new Part", "answer Yes", "dialog KDNCreateClassAttrsDialog press OK",
                            "dump store file", "dump windows", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Changed =
      RdcAdded(RdcStore(R.output, "dump store file", 1), RdcStore(R.output, "dump store file", 2));
  ASSERT_EQ(Changed.size(), 1u) << R.output;
  EXPECT_EQ(Changed[0].rfind("  file BOM-D121 Plate.CATDrawing ", 0), 0u) << R.output;
  const std::vector<std::string> Windows = ActionOf(R.output, "dump windows");
  EXPECT_NE(std::find(Windows.begin(), Windows.end(), "  1. \"Plate.CATDrawing\" current 800x600"), Windows.end())
      << R.output;
  EXPECT_NE(std::find(Windows.begin(), Windows.end(), "  2. \"Part2.CATPart\" 800x600"), Windows.end()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state"), kdn_host_test::CleanStateDump()) << R.output;
}

// No to the question: the dialog is cancelled, nothing is created or
// uploaded, and the state is gone.
TEST_F(HostRelateDrawingCreate, NoToTheQuestionCancelsTheDialog) {
  const kdn_host_test::ProgramRun R =
      Run("PLATE-121-DRW", {"answer No", "fails dialog KDNCreateClassAttrsDialog press OK", "dump store", "dump store file",
                            "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Ok = ActionOf(R.output, "fails dialog KDNCreateClassAttrsDialog press OK");
  EXPECT_NE(std::find(Ok.begin(), Ok.end(), std::string(kRdcQuestion) + "No"), Ok.end()) << R.output;
  EXPECT_NE(std::find(Ok.begin(), Ok.end(), "  dialog destroyed: KDNCreateClassAttrsDialog"), Ok.end()) << R.output;
  EXPECT_EQ(RdcStore(R.output, "dump store", 1), RdcStore(R.output, "dump store", 2)) << R.output;
  EXPECT_EQ(RdcStore(R.output, "dump store file", 1), RdcStore(R.output, "dump store file", 2)) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state"), kdn_host_test::CleanStateDump()) << R.output;
}

// A number no drawing of the plate has: no question; the drawing becomes a
// new drawing item of the plate with its own file, the plate's drawing
// stays as it was. The drawing, which the synchronisation sends as its main
// document and again as its auxiliary drawing, is one item: no second,
// file-less drawing item.
TEST_F(HostRelateDrawingCreate, ValuesNamingNoDrawingOfThePartMakeANewDrawing) {
  const kdn_host_test::ProgramRun R =
      Run("PLATE-121-DRW2", {"dialog KDNCreateClassAttrsDialog press OK", "dump journal SynchronizePart", "dump store",
                             "dump store file", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(R.output.find("box question"), std::string::npos) << R.output;
  // The request: the part form on the main (part) node, the drawing form on
  // the drawing.
  EXPECT_NE(R.output.find("<mainPsnNodeForSync isBom=\"true\"  ><d class=\"Component\"><a name=\"item_number\">"
                          "PLATE-121</a><a name=\"name\">Plate</a></d><partPdmNodeForSync "),
            std::string::npos)
      << R.output;
  EXPECT_NE(R.output.find("<auxDrwNodeForSync><d class=\"CAD Drawing\"><a name=\"item_number\">PLATE-121-DRW2</a>"
                          "<a name=\"name\"></a></d><drwNode>"),
            std::string::npos)
      << R.output;
  const std::vector<std::string> Added = RdcAdded(RdcStore(R.output, "dump store", 1), RdcStore(R.output, "dump store", 2));
  EXPECT_NE(std::find(Added.begin(), Added.end(), "  item N-000001 CAD Drawing generation 1 current locked by demo files 1"),
            Added.end())
      << R.output;
  EXPECT_NE(std::find(Added.begin(), Added.end(), "  relation R-000001 Part Document BOM-K121 -> N-000001"), Added.end())
      << R.output;
  EXPECT_EQ(std::count_if(Added.begin(), Added.end(),
                          [](const std::string& Line) { return Line.rfind("  item ", 0) == 0; }),
            1)
      << R.output;
  const std::vector<std::string> FilesAdded =
      RdcAdded(RdcStore(R.output, "dump store file", 1), RdcStore(R.output, "dump store file", 2));
  ASSERT_EQ(FilesAdded.size(), 1u) << R.output;
  EXPECT_EQ(FilesAdded[0].rfind("  file N-000001 PLATE-121-DRW2.CATDrawing ", 0), 0u) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state"), kdn_host_test::CleanStateDump()) << R.output;
}

// The user closes the create dialog of the related drawing: nothing is
// synchronised, and the drawing is no longer the plate's. Its next update
// asks for it as for any drawing of its own (the dialog of a further CAD
// document), not for a drawing of the plate with the plate's part form; the
// store stays as it was.
TEST_F(HostRelateDrawingCreate, AnUpdateAfterAClosedDialogTakesTheDrawingForNoPartsDrawing) {
  const std::string Update = "dialog KDNUpdateParamsDialog press UpdateButton";
  const kdn_host_test::ProgramRun R =
      Run("PLATE-121-DRW2", {"fails close KDNCreateClassAttrsDialog", "header KDNGenWksUpdatePdmCmdHdr", Update,
                             "fails close KDNAuxNodeCreateDialog", "dump store"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Pressed = ActionOf(R.output, Update);
  EXPECT_NE(std::find(Pressed.begin(), Pressed.end(), "  dialog shown: KDNAuxNodeCreateDialog"), Pressed.end())
      << R.output;
  EXPECT_EQ(std::find(Pressed.begin(), Pressed.end(), "  dialog built: KDNCreateClassAttrsDialog"), Pressed.end())
      << R.output;
  EXPECT_EQ(RdcStore(R.output, "dump store", 1), RdcStore(R.output, "dump store", 2)) << R.output;
}

}  // namespace host_relate_drawing_create
