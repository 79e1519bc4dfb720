// The BOM road end to end through the host against the peer on its BOM
// store, as a user walks it: the login dialog, the root part found in the
// query dialog, "LoadStructure" from its result line's context menu. The
// session loads parts: the load expands the part's bill of materials, asks
// the server for the parts' CAD documents, downloads them and opens the root
// part's document; the part without CAD document gets an empty document of
// its own. The product tree is linked to the parts (relations and files),
// the shared part stands under both its assemblies, the PDM window shows the
// bill of materials, and the session is left clean.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kBomWindow = "\"ROBOT-100 (logged in as demo, database: DemoDB)\"";

class HostBomLoad : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_Store.SeedBom()); }
  // Logged in, the robot found in the query dialog, its structure loaded
  // from the result line, then the lines.
  // (A load expected to fail is written "fails LOAD".)
  std::vector<std::string> RobotLoaded(const std::vector<std::string>& iThen, bool bLoadFails = false) const {
    std::vector<std::string> Lines = m_Store.PartFound("Assembly", "ROBOT-100");
    Lines.push_back((bLoadFails ? "fails " : "") + kdn_host_test::BomStore::LoadFromResultList("Assembly"));
    Lines.insert(Lines.end(), iThen.begin(), iThen.end());
    return Lines;
  }
  // The store's runs as "soap ACTION" or "file ACTION", in order.
  std::vector<std::string> Journal() const { return m_Store.RunsAfter("no mark"); }
  std::vector<std::string> CatiaFiles() const { return kdn_host_test::StoreCatiaFiles(m_Store); }
  std::set<std::string> VaultContents() const { return kdn_host_test::StoreVaultContents(m_Store); }
  kdn_host_test::BomStore m_Store;
};

// The robot as it opens from the BOM store: each instance where its
// assembly's document places it, linked to its BOM relation and, where the
// part has one, to its CAD document; the bolt under both assemblies; the
// washer as the document the load made for it. Nothing is checked out, so
// every document is read-only, the washer's as its part's.
const std::vector<std::string> kRobotTree = {
    "> dump product",
    "  ROBOT-100 (Robot.CATProduct) read-only file=BOM-C100",
    "    Arm.1 -> ARM-110 (Arm.CATProduct) read-only rel=BOM-B110 file=BOM-C110",
    "      Link.1 -> LINK-111 (Link.CATPart) read-only rel=BOM-B111 file=BOM-C111",
    "      Bolt.1 -> BOLT-112 (Bolt.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 50) read-only rel=BOM-B112 file=BOM-C112",
    "    Base.1 -> BASE-120 (Base.CATProduct) @(1 0 0 0 1 0 0 0 1 0 0 -300) read-only rel=BOM-B120 file=BOM-C120",
    "      Plate.1 -> PLATE-121 (Plate.CATPart) read-only rel=BOM-B121 file=BOM-C121",
    "      Bolt.2 -> BOLT-112 (Bolt.CATPart) @(1 0 0 0 1 0 0 0 1 100 0 0) read-only rel=BOM-B122 file=BOM-C112",
    "      Washer.1 -> WASHER-122 (WASHER-122.CATPart) @(1 0 0 0 1 0 0 0 1 100 0 10) read-only rel=BOM-B123",
    "= ok: 8 products in the tree of Robot.CATProduct"};

// Road A in BOM mode: the requests in order (the bill of materials in one
// multi-level expansion, the parts' documents, one download run), every
// document downloaded and recorded, the washer's made, the product tree and
// the registry linked to the parts, the PDM window's bill of materials, a
// clean state.
TEST_F(HostBomLoad, TheRootPartLoadsWithItsBillOfMaterialsAndDocuments) {
  const std::string W = kBomWindow;
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(RobotLoaded(
      {"dump product", "dump registry", "dump windows", "dump infolist", "dump state",
       "dialog KDNQueryDialog row \"OuterResultFrame/Assembly/AttributeList\" 0",
       "dialog KDNQueryDialog press OpenInNewPdmWindowButton",
       "contextmenu pdm " + W + " ROBOT-100 \"Expand all levels/Components\"", "dump tree " + W, "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"soap Login", "soap GetPdmSessionInformation", "soap Query", "soap MultiExpand",
                                      "soap GetFilteredModelsForPartSet", "file download", "soap MultiExpand"}));

  // The documents byte for byte as the vault holds them and recorded as
  // downloads; the washer's is a new document of its part number.
  const std::vector<std::string> Downloaded = {"Arm.CATProduct", "Base.CATProduct", "Bolt.CATPart",
                                               "Link.CATPart",   "Plate.CATPart",   "Robot.CATProduct"};
  std::vector<std::string> Files = Downloaded;
  Files.push_back("WASHER-122.CATPart");
  EXPECT_EQ(CatiaFiles(), Files);
  const std::set<std::string> Vault = VaultContents();
  const std::string Record = kdn_host_test::ReadBytes(m_Store.Root() + "/xmap/KDNDownloadedFiles.xml");
  for (const std::string& Name : Downloaded) {
    SCOPED_TRACE(Name);
    EXPECT_EQ(Vault.count(kdn_host_test::ReadBytes(m_Store.Root() + "/xmap/" + Name)), 1u);
    EXPECT_NE(Record.find("\"" + Name + "\""), std::string::npos) << Record;
  }
  EXPECT_EQ(Vault.count(kdn_host_test::ReadBytes(m_Store.Root() + "/xmap/WASHER-122.CATPart")), 0u);
  EXPECT_EQ(Record.find("WASHER-122"), std::string::npos) << Record;

  EXPECT_EQ(ActionOf(Run.output, "dump product"), kRobotTree) << Run.output;
  // One part entry per part, one relation entry per instance, one file per
  // part with a document, and the links of one root: the robot's.
  EXPECT_EQ(LinesStartingWith(Run.output, {"  registry PartNumberToPdmPart: "}),
            (std::vector<std::string>{"  registry PartNumberToPdmPart: ROBOT-100 -> BOM-A100",
                                      "  registry PartNumberToPdmPart: ARM-110 -> BOM-A110",
                                      "  registry PartNumberToPdmPart: BASE-120 -> BOM-A120",
                                      "  registry PartNumberToPdmPart: LINK-111 -> BOM-K111",
                                      "  registry PartNumberToPdmPart: BOLT-112 -> BOM-K112",
                                      "  registry PartNumberToPdmPart: PLATE-121 -> BOM-K121",
                                      "  registry PartNumberToPdmPart: WASHER-122 -> BOM-K122"}));
  EXPECT_EQ(LinesStartingWith(Run.output, {"  registry InstanceInfoToPdmRel: "}),
            (std::vector<std::string>{"  registry InstanceInfoToPdmRel: ROBOT-100/Arm.1 -> BOM-B110",
                                      "  registry InstanceInfoToPdmRel: ROBOT-100/Base.1 -> BOM-B120",
                                      "  registry InstanceInfoToPdmRel: ARM-110/Link.1 -> BOM-B111",
                                      "  registry InstanceInfoToPdmRel: ARM-110/Bolt.1 -> BOM-B112",
                                      "  registry InstanceInfoToPdmRel: BASE-120/Plate.1 -> BOM-B121",
                                      "  registry InstanceInfoToPdmRel: BASE-120/Bolt.2 -> BOM-B122",
                                      "  registry InstanceInfoToPdmRel: BASE-120/Washer.1 -> BOM-B123"}));
  // The root's file, registered when its document opened, keeps its place
  // when the synchronisation registers it again as it stands.
  EXPECT_EQ(LinesStartingWith(Run.output, {"  registry PartNumberToPdmFile: "}),
            (std::vector<std::string>{"  registry PartNumberToPdmFile: ROBOT-100 -> BOM-C100",
                                      "  registry PartNumberToPdmFile: ARM-110 -> BOM-C110",
                                      "  registry PartNumberToPdmFile: BASE-120 -> BOM-C120",
                                      "  registry PartNumberToPdmFile: LINK-111 -> BOM-C111",
                                      "  registry PartNumberToPdmFile: BOLT-112 -> BOM-C112",
                                      "  registry PartNumberToPdmFile: PLATE-121 -> BOM-C121"}));
  const std::vector<std::string> Links = LinesStartingWith(Run.output, {"  registry LinksSetForPartNumber: "});
  ASSERT_EQ(Links.size(), 1u) << Run.output;
  EXPECT_EQ(Links[0].rfind("  registry LinksSetForPartNumber: ROBOT-100 -> [BOM-A100, BOM-C100, ", 0), 0u) << Links[0];
  for (const char* pcKey : {"BOM-B123", "BOM-K122", "BOM-K112", "BOM-C112"})
    EXPECT_NE(Links[0].find(pcKey), std::string::npos) << pcKey;
  EXPECT_EQ(Run.output.find("CreatedAtLoad"), std::string::npos) << Run.output;

  EXPECT_EQ(
      ActionOf(Run.output, "dump windows", 1),
      (std::vector<std::string>{"> dump windows", "  1. \"Robot.CATProduct\" current 800x600", "= ok: 1 window"}));
  EXPECT_EQ(ActionOf(Run.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "= ok: the information list is empty"}));
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box ", "  prompt "}).empty()) << Run.output;
  EXPECT_EQ(
      ActionOf(Run.output, "dump tree " + W),
      (std::vector<std::string>{"> dump tree " + W, "  ROBOT-100 {I_KdnPdmObject}",
                                "    Components (Part BOM) / BASE-120 {I_KdnPdmObject}",
                                "      Components (Part BOM) / WASHER-122 {I_KdnPdmObject}",
                                "      Components (Part BOM) / BOLT-112 {I_KdnPdmObject}",
                                "      Components (Part BOM) / PLATE-121 {I_KdnPdmObject}",
                                "    Components (Part BOM) / ARM-110 {I_KdnPdmObject}",
                                "      Components (Part BOM) / BOLT-112 {I_KdnPdmObject}",
                                "      Components (Part BOM) / LINK-111 {I_KdnPdmObject}",
                                "= ok: 1 root, 8 nodes shown in ROBOT-100 (logged in as demo, database: DemoDB)"}))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean", "= ok: not clean"}),
            (std::vector<std::string>{"= ok: clean state", "= ok: clean state"}));
}

// With the schema's parallel requests the parts' documents are asked for in
// numbered parts of one run (seven parts in three: 2, 2 and 3), each
// answered from its own request; the structure opens as from one request.
TEST_F(HostBomLoad, ThePartsDocumentsComeInNumberedParallelParts) {
  ASSERT_TRUE(m_Store.AddToSchema("<getFilesForParts parallelRequests=\"3\"/>"));
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(RobotLoaded({"dump product", "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"soap Login", "soap GetPdmSessionInformation", "soap Query", "soap MultiExpand",
                                      "soap GetFilteredModelsForPartSet", "file download"}));
  const std::string Text = m_Store.Admin({"journal"}).output;
  const size_t iRun = Text.find(" soap GetFilteredModelsForPartSet#1 ");
  ASSERT_NE(iRun, std::string::npos) << Text;
  const std::string Models = Text.substr(iRun, Text.find("== run ", iRun) - iRun);
  // The parts of each request, as the connector cut the set.
  auto PartsOf = [&Models](const std::string& iFile) {
    const size_t iStart = Models.find("== " + iFile + "\n");
    const std::string Part =
        iStart == std::string::npos ? std::string() : Models.substr(iStart, Models.find("\n== ", iStart + 1) - iStart);
    size_t iCount = 0;
    for (const char* pcEnd : {">Assembly</a></o>", ">Component</a></o>"})
      for (size_t iAt = Part.find(pcEnd); iAt != std::string::npos; iAt = Part.find(pcEnd, iAt + 1)) iCount++;
    return iCount;
  };
  EXPECT_EQ(PartsOf("KdnRequest_1.xml"), 2u);
  EXPECT_EQ(PartsOf("KdnRequest_2.xml"), 2u);
  EXPECT_EQ(PartsOf("KdnRequest_3.xml"), 3u);
  EXPECT_EQ(ActionOf(Run.output, "dump product"), kRobotTree) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"});
}

// The same load again, nothing changed on the server: the bill of materials
// and the documents are asked for again, but nothing is downloaded or made
// again; the tree and the exchange folder stay as they were.
TEST_F(HostBomLoad, AReloadWithNothingChangedDownloadsAndMakesNothing) {
  const std::string Load = kdn_host_test::BomStore::LoadFromResultList("Assembly");
  const kdn_host_test::ProgramRun Run =
      m_Store.RunHost(RobotLoaded({"dump xmap", Load, "dump product", "dump xmap", "dump infolist", "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"soap Login", "soap GetPdmSessionInformation", "soap Query", "soap MultiExpand",
                                      "soap GetFilteredModelsForPartSet", "file download", "soap MultiExpand",
                                      "soap GetFilteredModelsForPartSet"}));
  EXPECT_EQ(ActionOf(Run.output, "dump product"), kRobotTree) << Run.output;
  const auto CatiaLines = kdn_host_test::CatiaFileLines;
  const std::vector<std::string> First = CatiaLines(ActionOf(Run.output, "dump xmap", 1));
  EXPECT_EQ(First.size(), 7u) << Run.output;
  EXPECT_EQ(CatiaLines(ActionOf(Run.output, "dump xmap", 2)), First);
  EXPECT_EQ(ActionOf(Run.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "= ok: the information list is empty"}));
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"});
}

// The user has changed the open robot and loads it again; PDM now names the
// plate's file otherwise, so the load gets past the version check and the
// clean-up of the robot's links to a download, and the file-transfer program
// fails without an answer. The load fails as the user is told; the changed
// robot stays open (a modified document never leaves the session) and stays
// linked as it was: its product tree still shows each instance's BOM
// relation and each part's document, the registry's links and the robot's
// record of them are what they were before the failed load, so an update of
// the robot finds its documents in PDM rather than as new ones.
TEST_F(HostBomLoad, AReloadThatFailsLeavesTheOpenStructureLinked) {
  ASSERT_EQ(
      m_Store.Admin({"inject", "GetFilteredModelsForPartSet#2", "fileName = BOM-C121 | Plate2.CATPart"}).iExitCode, 0);
  ASSERT_EQ(m_Store.Admin({"inject", "download#2", "response = none; exit = 1"}).iExitCode, 0);
  const std::string Load = kdn_host_test::BomStore::LoadFromResultList("Assembly");
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(RobotLoaded(
      {"edit product Robot.CATProduct . DescriptionRef \"Robot, second arm planned\"", "dump registry",
       "fails " + Load, "dump registry", "dump product Robot.CATProduct", "dump infolist", "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"soap Login", "soap GetPdmSessionInformation", "soap Query", "soap MultiExpand",
                                      "soap GetFilteredModelsForPartSet", "file download", "soap MultiExpand",
                                      "soap GetFilteredModelsForPartSet", "file download"}));
  const std::vector<std::string> Failed = LinesStartingWith(Run.output, {"= failed as expected: "});
  ASSERT_EQ(Failed.size(), 1u) << Run.output;
  EXPECT_NE(Failed[0].find("message 1109: The file transfer program could not download the files."),
            std::string::npos)
      << Failed[0];
  std::vector<std::string> Tree = kRobotTree;
  Tree.front() = "> dump product Robot.CATProduct";
  Tree[1] = "  ROBOT-100 (Robot.CATProduct) read-only dirty file=BOM-C100";
  EXPECT_EQ(ActionOf(Run.output, "dump product Robot.CATProduct"), Tree) << Run.output;
  // The links and the robot's record of them, before and after.
  auto Links = [&Run](int iNth) {
    std::vector<std::string> Kept;
    for (const std::string& Line : ActionOf(Run.output, "dump registry", iNth))
      for (const char* pcTable : {"PartNumberToPdmPart", "PdmObjNameToPdmPart", "PartNumberToPdmFile",
                                  "FileNameToPdmFile", "PdmObjNameToPdmFile", "InstanceInfoToPdmRel",
                                  "PdmRelKeyToInstanceInfo", "LinksSetForPartNumber"})
        if (Line.rfind(std::string("  registry ") + pcTable + ": ", 0) == 0) Kept.push_back(Line);
    return Kept;
  };
  ASSERT_EQ(Links(1).size(), 34u) << Run.output;
  EXPECT_EQ(Links(2), Links(1)) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"});
}

// The server refuses the parts' documents: the load fails, nothing is
// downloaded, made or opened, the information list says why, and the
// session is left clean.
TEST_F(HostBomLoad, ARefusedModelsRequestLoadsNothing) {
  ASSERT_EQ(m_Store.Admin({"inject", "GetFilteredModelsForPartSet", "error = the models are not available"}).iExitCode,
            0);
  const kdn_host_test::ProgramRun Run =
      m_Store.RunHost(RobotLoaded({"dump infolist", "dump windows", "dump state"}, true));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(Journal(), (std::vector<std::string>{"soap Login", "soap GetPdmSessionInformation", "soap Query",
                                                 "soap MultiExpand", "soap GetFilteredModelsForPartSet"}));
  EXPECT_TRUE(CatiaFiles().empty());
  const std::vector<std::string> Messages = LinesStartingWith(Run.output, {"  | "});
  EXPECT_NE(std::find_if(Messages.begin(), Messages.end(),
                         [](const std::string& iLine) {
                           return iLine.find("(the models are not available)") != std::string::npos;
                         }),
            Messages.end())
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump windows"), (std::vector<std::string>{"> dump windows", "= ok: 0 windows"}));
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"});
}

// The user closes the loaded robot: every document the load opened or made
// closes, the parts the assemblies use with them (the part documents come
// before their assemblies in the session).
TEST_F(HostBomLoad, TheLoadedStructureCloses) {
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(RobotLoaded({"local close", "dump windows"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "local close"),
            (std::vector<std::string>{"> local close", "= ok: 8 documents closed"}))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump windows"), (std::vector<std::string>{"> dump windows", "= ok: 0 windows"}));
}

}  // namespace
