// The multishape road through the host against the peer on its BOM store,
// as a user walks it: the robot's bill of materials loaded from the query
// dialog, the context and the path to the occurrence checked out (the root
// part from its PDM window, the documents from the product tree), the link
// picked in the product tree and the product context menu's multishape
// header; the multishape dialog answered with a new shape and the create
// dialog filled and pressed. The server numbers the new parts, the path is
// replaced by the new documents, the multishape information is sent to the
// context's part and the update uploads the new documents; the session is
// left clean.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::Joined;
using kdn_host_test::LinesStartingWith;

const char* const kRobotWindow = "\"ROBOT-100 (logged in as demo, database: DemoDB)\"";

class HostMultishapeRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Fixture = kdn_host_test::BomStore::BomFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"UseMultishape", "true"},
                                                                       {"MultishapeDefaultContextDistance", ""},
                                                                       {"CadFilesRelation", "Part Document"},
                                                                       {"CADFilesStateAttr", "state"},
                                                                       {"CADFilesReadOnlyState", "Released"},
                                                                       {"CADFilesAdditionalKeepAttrs", ""}}));
    ASSERT_NO_FATAL_FAILURE(AdaptFixture(Fixture));
    ASSERT_TRUE(m_Store.SeedBom(Fixture));
    // The form of a new multishape document: its name.
    const std::string Path = m_Store.Root() + "/KDNSchema.xml";
    std::string Schema = kdn_host_test::ReadBytes(Path);
    const size_t iRelation = Schema.find("<relation name=\"Part Document\"");
    const size_t iEnd = iRelation == std::string::npos ? iRelation : Schema.find("</relation>", iRelation);
    ASSERT_NE(iEnd, std::string::npos) << Schema;
    Schema.insert(iEnd,
                  "<form name=\"Create\"><formAttribute name=\"name\" "
                  "widgetType=\"SingleLineEditor\" "
                  "mode=\"update\"/></form>\n    ");
    kdn_test::WriteFile(Path, Schema);
    ASSERT_TRUE(m_Store.AddPartClassActions({"CheckOut"}, {"Assembly"}));
  }
  virtual void AdaptFixture(std::string& /*ioFixture*/) {}
  // Logged in, the robot loaded from the query dialog's result line, its part
  // checked out from its PDM window and the documents of the robot, the arm
  // and the link from the product tree; the link picked and the multishape
  // header pressed.
  std::vector<std::string> MultishapeOfTheLink() const {
    std::vector<std::string> Lines = m_Store.PartFound("Assembly", "ROBOT-100");
    const std::string W = kRobotWindow;
    Lines.insert(Lines.end(), {kdn_host_test::BomStore::LoadFromResultList("Assembly"),
                               "dialog KDNQueryDialog row "
                               "\"OuterResultFrame/Assembly/AttributeList\" 0",
                               "dialog KDNQueryDialog press OpenInNewPdmWindowButton",
                               "contextmenu pdm " + W + " ROBOT-100 \"Check out\"",
                               "select product Robot.CATProduct .", "select more product Robot.CATProduct Arm.1",
                               "select more product Robot.CATProduct Arm.1/Link.1", "header KDNGenWksClaimCmdHdr",
                               "select product Robot.CATProduct Arm.1/Link.1", "header KDNPrdWksCtxMultishapeCmdHdr"});
    return Lines;
  }
  // A first session makes a new shape of the link, LINK-111-MS000002, kept
  // in the store and left in the exchange folder.
  void MakeALinkShape() const {
    std::vector<std::string> Lines = MultishapeOfTheLink();
    Lines.insert(Lines.end(),
                 {"dialog KDNMultishapeDialog press OK", "dialog KDNMultishapeCreateDialog set name \"Link shape\"",
                  "dialog KDNMultishapeCreateDialog press OK"});
    ASSERT_EQ(m_Store.RunHost(Lines).iExitCode, 0);
  }
  kdn_host_test::BomStore m_Store;
};

// A new shape of the link in the context of the robot: the dialogs as the
// user sees and answers them, the requests in order, the new occurrence and
// its new parent in the product tree and the registry, the new documents in
// the exchange folder and uploaded, the multishape information on the
// context's part in the store, a clean state.
TEST_F(HostMultishapeRoad, ANewShapeOfAnOccurrenceReplacesItsPathAndReachesTheStore) {
  std::vector<std::string> Lines = MultishapeOfTheLink();
  Lines.insert(Lines.end(),
               {"dump dialog KDNMultishapeDialog", "dialog KDNMultishapeDialog press OK",
                "dump dialog KDNMultishapeCreateDialog", "dialog KDNMultishapeCreateDialog set name \"Link shape\"",
                "dialog KDNMultishapeCreateDialog press OK", "dump product", "dump windows", "dump registry",
                "dump infolist",
                "dump store item info file", "dump journal ProcessMultishape", "dump journal upload", "dump journal UpdatePdmFileData",
                "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box ", "  prompt "}).empty()) << Run.output;
  EXPECT_EQ(m_Store.RunsAfter("no mark"),
            (std::vector<std::string>{"soap Login", "soap GetPdmSessionInformation", "soap Query", "soap MultiExpand",
                                      "soap GetFilteredModelsForPartSet", "file download", "soap CheckOut",
                                      "soap CheckOut", "soap ProcessMultishape", "soap ProcessMultishape",
                                      "file upload", "soap UpdatePdmFileData"}));

  // The choice offers the four roads, a new shape first; the create dialog
  // names the occurrence's part and asks for the form's attribute.
  EXPECT_EQ(ActionOf(Run.output, "dump dialog KDNMultishapeDialog"),
            (std::vector<std::string>{
                "> dump dialog KDNMultishapeDialog", "  dialog \"KDNMultishapeDialog\": \"Define as multishape\"",
                "    label \"DefineAsMultishapeLabel1\": \"Define ARM-110/Link.1 as "
                "a multishape\"",
                "    label \"DefineAsMultishapeLabel2\": \"in the context of "
                "ROBOT-100\"",
                "    frame \"RadioFrameId\"", "      radio \"CreateNewMsRbId\": on",
                "      radio \"CreateNewMSFromDiskRb\": off", "      radio \"CreateNewMSFromTemplateRbId\": off",
                "      radio \"RbUseExistingMSId\": off", "= ok: 7 widgets in \"Define as multishape\""}))
      << Run.output;
  const std::vector<std::string> Create = ActionOf(Run.output, "dump dialog KDNMultishapeCreateDialog");
  EXPECT_NE(
      std::find(Create.begin(), Create.end(), "      label \"PartNumberLabelId\": \"New multishape of LINK-111\""),
      Create.end())
      << Run.output;
  EXPECT_NE(std::find(Create.begin(), Create.end(), "          editor \"name\": \"\""), Create.end()) << Run.output;

  // The arm and the link replaced by their new shapes, the rest as loaded:
  // the checked-out robot and the new shapes writable, the rest read-only.
  EXPECT_EQ(ActionOf(Run.output, "dump product"),
            (std::vector<std::string>{"> dump product", "  ROBOT-100 (Robot.CATProduct) file=BOM-C100",
                                      "    Base.1 -> BASE-120 (Base.CATProduct) @(1 0 0 0 1 0 0 0 1 0 0 "
                                      "-300) read-only rel=BOM-B120 file=BOM-C120",
                                      "      Plate.1 -> PLATE-121 (Plate.CATPart) read-only rel=BOM-B121 "
                                      "file=BOM-C121",
                                      "      Bolt.2 -> BOLT-112 (Bolt.CATPart) @(1 0 0 0 1 0 0 0 1 100 0 "
                                      "0) read-only rel=BOM-B122 file=BOM-C112",
                                      "      Washer.1 -> WASHER-122 (WASHER-122.CATPart) @(1 0 0 0 1 0 0 0 "
                                      "1 100 0 10) read-only rel=BOM-B123",
                                      "    Arm.1 -> ARM-110-MS000001 (ARM-110-MS000001.CATProduct) "
                                      "rel=BOM-B110 file=BOM-C110",
                                      "      Bolt.1 -> BOLT-112 (Bolt.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 50) "
                                      "read-only rel=BOM-B112 file=BOM-C112",
                                      "      Link.1 -> LINK-111-MS000002 (LINK-111-MS000002.CATPart) "
                                      "rel=BOM-B111 file=BOM-C111",
                                      "= ok: 8 products in the tree of Robot.CATProduct"}))
      << Run.output;
  // The windows the new shapes were made in are closed: their documents are
  // the robot's now.
  EXPECT_EQ(ActionOf(Run.output, "dump windows"),
            (std::vector<std::string>{"> dump windows", "  1. \"Robot.CATProduct\" current 800x600",
                                      "  2. \"ROBOT-100 (logged in as demo, database: DemoDB)\" 800x600",
                                      "  pdm 2. \"ROBOT-100 (logged in as demo, database: DemoDB)\" "
                                      "KDN_PDM_WINDOW_TYPE_REGULAR, 1 root",
                                      "= ok: 2 windows, 1 PDM window"}))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  registry PartNumberToPdmFile: ARM-110-MS",
                                           "  registry PartNumberToPdmFile: LINK-111-MS"}),
            (std::vector<std::string>{"  registry PartNumberToPdmFile: ARM-110-MS000001 -> BOM-C110",
                                      "  registry PartNumberToPdmFile: LINK-111-MS000002 -> BOM-C111"}));
  const std::vector<std::string> Refs = LinesStartingWith(
      Run.output, {"  registry PersRefAttrNvSet: ARM-110-MS", "  registry PersRefAttrNvSet: LINK-111-MS"});
  ASSERT_EQ(Refs.size(), 2u) << Run.output;
  // The multishape information the context's part holds after the update is
  // read back into the new path: each new shape belongs to the context.
  for (const char* pcPart : {"Multishape_IsMultishapeNode=true", "Multishape_OP=ARM-110",
                             "Multishape_OF=Arm.CATProduct", "Multishape_CorrespondingCadCatiaPartNumber=ROBOT-100",
                             "Multishape_MP=ARM-110-MS000001", "Multishape_MF=ARM-110-MS000001.CATProduct",
                             "Multishape_ContextPartNumber=ROBOT-100"})
    EXPECT_NE(Refs[0].find(pcPart), std::string::npos) << Refs[0];
  // A part's new shape corresponds to itself.
  for (const char* pcPart : {"Multishape_IsMultishapeNode=true", "Multishape_OP=LINK-111", "Multishape_OF=Link.CATPart",
                             "Multishape_HasSpecificCadFiles=true",
                             "Multishape_CorrespondingCadCatiaPartNumber=LINK-111-MS000002",
                             "Multishape_MP=LINK-111-MS000002", "Multishape_MF=LINK-111-MS000002.CATPart",
                             "Multishape_ContextPartNumber=ROBOT-100"})
    EXPECT_NE(Refs[1].find(pcPart), std::string::npos) << Refs[1];
  // The context has files of its own for the new shape of its assembly.
  const std::vector<std::string> Context =
      LinesStartingWith(Run.output, {"  registry PersRefAttrNvSet: ROBOT-100 "});
  ASSERT_EQ(Context.size(), 1u) << Run.output;
  EXPECT_NE(Context[0].find("Multishape_HasSpecificCadFiles=true"), std::string::npos) << Context[0];
  EXPECT_EQ(ActionOf(Run.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "  | Information:",
                                      "  | \"ARM-110\" becomes the new multishape \"ARM-110-MS000001\".",
                                      "  | \"LINK-111\" becomes the new multishape \"LINK-111-MS000002\".", "  | ",
                                      "= ok: the information list is shown, 4 lines"}));
  for (const char* pcFile :
       {"ARM-110-MS000001.CATProduct", "LINK-111-MS000002.CATPart", "Arm.CATProduct", "Link.CATPart"})
    EXPECT_TRUE(std::filesystem::exists(m_Store.Root() + "/xmap/" + pcFile)) << pcFile;

  // The requests: new part numbers for the path with the form's attributes
  // at the occurrence, then the multishape information of the context; the
  // store keeps it on the robot's part.
  const std::string Journal = Joined(ActionOf(Run.output, "dump journal ProcessMultishape"));
  for (const char* pcText : {"information=\"GetNewPartNumbers\"",
                             "<rootNode partNumber=\"ROBOT-100\" partType=\"Assembly\" "
                             "partItemId=\"BOM-A100\" cadItemId=\"BOM-C100\" >",
                             "<node partNumber=\"ARM-110\" partType=\"Assembly\" "
                             "partItemId=\"BOM-A110\" cadItemId=\"BOM-C110\" ></node>",
                             "<attrsForCreate>name=Link shape</attrsForCreate>",
                             "<childNodePartNumbers>ARM-110-MS000001|LINK-111-MS000002</"
                             "childNodePartNumbers>",
                             "information=\"SetMultishapeInfo\""})
    EXPECT_NE(Journal.find(pcText), std::string::npos) << pcText << "\n" << Journal;
  const std::string Info =
      "IN=Arm.1|OP=ARM-110|MP=ARM-110-MS000001|OF=Arm.CATProduct|MF=ARM-110-"
      "MS000001.CATProduct|TM=1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1||IN=Link.1|"
      "OP=LINK-111|MP=LINK-111-MS000002|OF=Link.CATPart|MF=LINK-111-MS000002."
      "CATPart|TM=1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1";
  EXPECT_EQ(LinesStartingWith(Run.output, {"  info BOM-A100 KdnMultishapeInfo"}),
            std::vector<std::string>{"  info BOM-A100 KdnMultishapeInfo = " + Info});
  // The update uploads the new documents with what a new multishape file is
  // made with (the relation, the original part, the form's attributes) and
  // the context's document.
  const std::string Upload = Joined(ActionOf(Run.output, "dump journal upload"));
  for (const char* pcText : {"BOM-C111|F-BOM-C111|",
                             "/xmap/LINK-111-MS000002.CATPart|-|false|Part "
                             "Document|LINK-111|name=Link shape",
                             "/xmap/ARM-110-MS000001.CATProduct|-|false|Part Document|ARM-110|", "|F-BOM-C100|",
                             "/xmap/Robot.CATProduct|-|false||ROBOT-100|"})
    EXPECT_NE(Upload.find(pcText), std::string::npos) << pcText << "\n" << Upload;
  // The store keeps each new document as a multishape file of its own of the
  // CAD item the upload names; the items' own files stay as they were.
  std::vector<std::string> Files = LinesStartingWith(Run.output, {"  file "});
  for (std::string& Line : Files) Line = Line.substr(0, Line.find(" sha256 "));
  EXPECT_EQ(Files, (std::vector<std::string>{
                       "  file BOM-C100 Robot.CATProduct version 1", "  file BOM-C110 Arm.CATProduct version 1",
                       "  file BOM-C111 Link.CATPart version 1", "  file BOM-C112 Bolt.CATPart version 1",
                       "  file BOM-C120 Base.CATProduct version 1", "  file BOM-C121 Plate.CATPart version 1",
                       "  file BOM-C100 ARM-110-MS000001.CATProduct multishape "
                       "MS-000002 of ARM-110",
                       "  file BOM-C111 LINK-111-MS000002.CATPart multishape "
                       "MS-000001 of LINK-111"}))
      << Run.output;
  // The items answer the multishape files they hold: the context's CATProduct
  // item the new shape of the arm, the link's item its new shape.
  const std::string FileData = Joined(ActionOf(Run.output, "dump journal UpdatePdmFileData"));
  for (const char* pcText : {"<v name=\"KdnSpecificCadFiles\">ARM-110-MS000001.CATProduct|MS-000002</v>",
                             "<v name=\"KdnSpecificCadFiles\">LINK-111-MS000002.CATPart|MS-000001</v>",
                             "<v name=\"KdnSpecificCadFileInfos\">ARM-110-MS000001.CATProduct||ts=",
                             "<v name=\"KdnSpecificCadFileInfos\">LINK-111-MS000002.CATPart||ts="})
    EXPECT_NE(FileData.find(pcText), std::string::npos) << pcText << "\n" << FileData;
  const std::set<std::string> Vault = kdn_host_test::StoreVaultContents(m_Store);
  for (const char* pcFile : {"ARM-110-MS000001.CATProduct", "LINK-111-MS000002.CATPart"})
    EXPECT_EQ(Vault.count(kdn_host_test::ReadBytes(m_Store.Root() + "/xmap/" + pcFile)), 1u) << pcFile;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"});
}

// The upload of the new documents fails: the update tells the user it could
// not be completed, and the multishape run, which cannot go on without it,
// ends at that step; the steps listed as done are those before it.
TEST_F(HostMultishapeRoad, AnUpdateThatCouldNotBeCompletedIsNoStepDone) {
  ASSERT_EQ(m_Store.Admin({"inject", "upload", "exit = 12"}).iExitCode, 0);
  std::vector<std::string> Lines = MultishapeOfTheLink();
  Lines.insert(Lines.end(),
               {"dialog KDNMultishapeDialog press OK", "dialog KDNMultishapeCreateDialog set name \"Link shape\"",
                "fails dialog KDNMultishapeCreateDialog press OK", "dump infolist", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  box error \"Error\""}),
            std::vector<std::string>{"  box error \"Error\": The multishape could not be completed: update PDM of the "
                                     "new structure failed. -> OK (no answer queued: the safe default)"})
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump infolist"),
            (std::vector<std::string>{
                "> dump infolist", "  | Information:",
                "  | \"ARM-110\" becomes the new multishape \"ARM-110-MS000001\".",
                "  | \"LINK-111\" becomes the new multishape \"LINK-111-MS000002\".",
                "  | The multishape was not completed. These steps were done and stay done:   new part numbers and new "
                "documents in the exchange folder   the new documents put into the product structure   the multishape "
                "information sent to PDM",
                "  | ", "  | Errors:", "  | The file transfer program could not find its program library.",
                "  | The PDM update could not be completed.", "  | ", "= ok: the information list is shown, 9 lines"}))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"});
}

// The arm holds the link twice: a shape made for the first link in the
// context of the robot makes that occurrence a multishape of the robot in
// every later session (the robot's part keeps the information and the load
// reads it back), so a later session gives the second link its shape.
class HostMultishapeRoadTwoLinks : public HostMultishapeRoad {
 protected:
  // The question a later load asks about the shapes the first session left
  // in the exchange folder: the server's copy would replace the link's shape,
  // which the user changed since. The arm's shape, recorded with the time
  // the server gave it and left as it was, is not asked about.
  static std::string ModifiedShapesText() {
    return "The following files were changed in the exchange folder since their download:\n"
           "LINK-111-MS000002.CATPart\n"
           "Do you want to overwrite them with the files from PDM?";
  }
  // The output's question box, from its first line to its answer.
  static std::string QuestionOf(const std::string& iOutput) {
    const size_t iBox = iOutput.find("  box question ");
    if (iBox == std::string::npos) return std::string();
    const size_t iAnswer = iOutput.find(" -> ", iBox);
    const size_t iEnd = iAnswer == std::string::npos ? iAnswer : iOutput.find('\n', iAnswer);
    return iOutput.substr(iBox, iEnd == std::string::npos ? iEnd : iEnd - iBox);
  }
  // The user's change of a shape the first session left: new bytes, saved
  // a little later than the download record's time of the file (the record
  // keeps the file's time to the second; a save within the same second as
  // the record would go unnoticed by any load).
  static void ChangeShape(const std::string& iPath, const std::string& iBytes) {
    const std::filesystem::file_time_type Recorded = std::filesystem::last_write_time(iPath);
    kdn_test::WriteFile(iPath, iBytes);
    std::filesystem::last_write_time(iPath, Recorded + std::chrono::seconds(5));
  }
  void AdaptFixture(std::string& ioFixture) override {
    const std::string Link1 = "instance\t1\tLink.1\tfile\tLink.CATPart\t\n";
    const size_t iLink1 = ioFixture.find(Link1);
    ASSERT_NE(iLink1, std::string::npos);
    ioFixture.insert(iLink1 + Link1.size(), "instance\t1\tLink.2\tfile\tLink.CATPart\t\t1 0 0 0 1 0 0 0 1 0 100 0\n");
    const std::string Relation = "<relation key=\"BOM-B111\"";
    const size_t iRelation = ioFixture.find(Relation);
    ASSERT_NE(iRelation, std::string::npos);
    ioFixture.insert(iRelation,
                     "<relation key=\"BOM-B113\" class=\"Part BOM\" left=\"BOM-A110\" right=\"BOM-K111\" "
                     "instance=\"Link.2\" offset=\"0 100 0\"/>\n  ");
  }
};

// The shape made first is offered as a template in a later session: the
// load brings the multishape files the server names for the robot's and the
// link's CAD items into the exchange folder by their file keys (the copy the
// first session left and the user changed since is the server's again, on
// the user's word: the load asks as it asks for any file changed here), the
// server lists the multishape files of the link's CAD item, the one taken is
// the template of the second link's new shape, and the store keeps both
// shapes beside the link's own document. The arm, a multishape of the robot
// already, keeps its shape.
TEST_F(HostMultishapeRoadTwoLinks, AShapeMadeBeforeIsOfferedAsTheTemplateOfTheNext) {
  ASSERT_NO_FATAL_FAILURE(MakeALinkShape());
  const std::string Made = m_Store.Root() + "/xmap/LINK-111-MS000002.CATPart";
  const std::string Template = kdn_host_test::ReadBytes(Made);
  ChangeShape(Made, "changed here");

  std::vector<std::string> Lines = m_Store.PartFound("Assembly", "ROBOT-100");
  Lines.insert(Lines.end(),
               {"answer Yes", kdn_host_test::BomStore::LoadFromResultList("Assembly"),
                "select product Robot.CATProduct Arm.1/Link.2", "header KDNPrdWksCtxMultishapeCmdHdr",
                "dialog KDNMultishapeDialog choose RadioFrameId "
                "CreateNewMSFromTemplateRbId",
                "dialog KDNMultishapeDialog press OK", "dump dialog KDNMultishapeSelectDialog",
                "dialog KDNMultishapeSelectDialog activate ListOfCADFiles 0",
                "dialog KDNMultishapeCreateDialog press OK", "dump product", "dump store file", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(
      ActionOf(Run.output, "dump dialog KDNMultishapeSelectDialog"),
      (std::vector<std::string>{"> dump dialog KDNMultishapeSelectDialog", "  dialog \"KDNMultishapeSelectDialog\": \"Multishape files in PDM\"",
                                "    label \"ActionLabelId\": \"Double-click the file to take "
                                "as the template of the new multishape:  "
                                "                    \"",
                                "    multilist \"ListOfCADFiles\": columns [\"File name\", "
                                "\"Comments\", \"Classification\", \"id\"]; row "
                                "0 [\"LINK-111-MS000002.CATPart\", \"name=Link shape\", "
                                "\"LINK-111\", \"MS-000001\"]",
                                "= ok: 2 widgets in \"Multishape files in PDM\""}))
      << Run.output;
  // The one question: the changed copy is named, and replaced on Yes with
  // nothing of it left behind.
  ASSERT_EQ(LinesStartingWith(Run.output, {"  box "}).size(), 1u) << Run.output;
  EXPECT_EQ(QuestionOf(Run.output), "  box question \"Modified files\": " + ModifiedShapesText() + " -> Yes")
      << Run.output;
  EXPECT_EQ(kdn_host_test::ReadBytes(Made), Template);
  EXPECT_FALSE(std::filesystem::exists(Made + ".KDNSETASIDE"));
  const std::vector<std::string> Runs = m_Store.RunsAfter("no mark");
  ASSERT_GE(Runs.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(Runs.end() - 8, Runs.end()),
            (std::vector<std::string>{"soap MultiExpand", "soap GetFilteredModelsForPartSet", "file download",
                                      "soap ProcessMultishape", "soap ProcessMultishape", "soap ProcessMultishape",
                                      "file upload", "soap UpdatePdmFileData"}));
  const std::string Journal = m_Store.Admin({"journal"}).output;
  EXPECT_NE(Journal.find("information=\"GetExistingMultishapeFiles\""), std::string::npos);
  EXPECT_NE(Journal.find("<leafNode partNumber=\"LINK-111\" cadItemId=\"BOM-C111\" />"), std::string::npos) << Journal;
  EXPECT_NE(Journal.find("BOM-C111|MS-000001|"), std::string::npos) << Journal;
  const std::vector<std::string> Product = ActionOf(Run.output, "dump product");
  EXPECT_NE(std::find(Product.begin(), Product.end(),
                      "      Link.2 -> LINK-111-MS000003 (LINK-111-MS000003.CATPart) @(1 0 0 0 1 0 0 0 1 0 100 0) "
                      "rel=BOM-B113 file=BOM-C111"),
            Product.end())
      << Run.output;
  std::vector<std::string> Files = LinesStartingWith(Run.output, {"  file BOM-C111 "});
  for (std::string& Line : Files) Line = Line.substr(0, Line.find(" sha256 "));
  EXPECT_EQ(Files, (std::vector<std::string>{"  file BOM-C111 Link.CATPart version 1",
                                             "  file BOM-C111 LINK-111-MS000002.CATPart multishape "
                                             "MS-000001 of LINK-111",
                                             "  file BOM-C111 LINK-111-MS000003.CATPart multishape "
                                             "MS-000003 of LINK-111"}))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"});
}

// A shape made before taken as it is ("use an existing multishape"): the
// user changed the copy the first session left, and keeps it when the load
// asks whether to replace it; the second session lists the link's
// multishape files, the one taken (in the session already: the first link's
// shape, the user's copy) becomes the second link's occurrence under its own
// part number; the information list says so, and the store gets no further
// shape.
TEST_F(HostMultishapeRoadTwoLinks, AnExistingShapeIsTakenAsItIs) {
  ASSERT_NO_FATAL_FAILURE(MakeALinkShape());
  const std::string Made = m_Store.Root() + "/xmap/LINK-111-MS000002.CATPart";
  std::string Changed = kdn_host_test::ReadBytes(Made);
  const size_t iName = Changed.find("nomenclature\tLink");
  ASSERT_NE(iName, std::string::npos) << Changed;
  Changed.insert(iName + std::string("nomenclature\tLink").size(), " changed here");
  ChangeShape(Made, Changed);
  std::vector<std::string> Lines = m_Store.PartFound("Assembly", "ROBOT-100");
  Lines.insert(Lines.end(),
               {"answer No", kdn_host_test::BomStore::LoadFromResultList("Assembly"),
                "select product Robot.CATProduct Arm.1/Link.2", "header KDNPrdWksCtxMultishapeCmdHdr",
                "dialog KDNMultishapeDialog choose RadioFrameId RbUseExistingMSId",
                "dialog KDNMultishapeDialog press OK",
                "dialog KDNMultishapeSelectDialog activate ListOfCADFiles 0", "dump product", "dump infolist",
                "dump store file", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  // The load asks once, naming the changed copy, which stays the user's;
  // the file is the session's document then: nothing more to download.
  ASSERT_EQ(LinesStartingWith(Run.output, {"  box "}).size(), 1u) << Run.output;
  EXPECT_EQ(QuestionOf(Run.output), "  box question \"Modified files\": " + ModifiedShapesText() + " -> No")
      << Run.output;
  EXPECT_EQ(kdn_host_test::ReadBytes(Made), Changed);
  const std::vector<std::string> Product = ActionOf(Run.output, "dump product");
  EXPECT_NE(std::find(Product.begin(), Product.end(),
                      "      Link.2 -> LINK-111-MS000002 (LINK-111-MS000002.CATPart) @(1 0 0 0 1 0 0 0 1 0 100 0) "
                      "rel=BOM-B113 file=BOM-C111"),
            Product.end())
      << Run.output;
  const std::vector<std::string> Info = ActionOf(Run.output, "dump infolist");
  EXPECT_NE(std::find(Info.begin(), Info.end(),
                      "  | \"LINK-111\" becomes the existing multishape \"LINK-111-MS000002\"."),
            Info.end())
      << Run.output;
  std::vector<std::string> LinkShapes = LinesStartingWith(Run.output, {"  file BOM-C111 LINK-111-"});
  for (std::string& Line : LinkShapes) Line = Line.substr(0, Line.find(" sha256 "));
  EXPECT_EQ(LinkShapes,
            (std::vector<std::string>{"  file BOM-C111 LINK-111-MS000002.CATPart multishape MS-000001 of LINK-111"}))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"});
}

}  // namespace
