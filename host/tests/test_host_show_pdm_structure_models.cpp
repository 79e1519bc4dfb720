// The models of a part two levels below it, through the host against the
// peer on its BOM store: the arm's document holds a weld seam that is no
// part of the bill of materials (a CATIA part kept in the arm's CAD
// structure), and the site's "Part Models" tree goes on from a part's
// document along its CAD structure. The load brings the weld in as one of
// the arm's models; "Show PDM structure" finds the path from the arm's part
// through its document to the weld and shows it there. With the tree
// ending at the documents the weld is none of the arm's models and stays a
// broken link.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_show_pdm_structure_models {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kShowHeader = "header KDNGenWksShowPdmStructureCmdHdr";
const char* const kRobotWindow = "ROBOT-100 (logged in as demo, database: DemoDB)";

// The BOM store whose arm document holds the weld (BOM-C113, related to
// the document by the CAD structure relation BOM-S113).
std::string WeldFixture(const std::string& iType = "CATPart") {
  std::string Fixture = kdn_host_test::BomStore::BomFixture();
  const std::string Bolt = "instance\t1\tBolt.1\tfile\tBolt.CATPart\t\t1 0 0 0 1 0 0 0 1 0 0 50\n";
  if (!kdn_host_test::DemoStore::ReplaceText(Fixture, Bolt, Bolt + "instance\t1\tWeld.1\tfile\tWeld." + iType + "\t\n"))
    return std::string();
  const std::string Relations = "<relation key=\"BOM-B110\"";
  if (!kdn_host_test::DemoStore::ReplaceText(
          Fixture, Relations,
          "<item key=\"BOM-C113\" class=\"CAD Part\">\n"
          "    <a name=\"item_number\">WELD-113</a><a name=\"name\">Weld seam</a><a name=\"state\">Preliminary</a>\n"
          "    <info name=\"CatiaPartNumber\">WELD-113</info>\n"
          "    <file name=\"Weld." + iType + "\">CATStandInDocument\t1\t" + iType + "\nproduct\t1\tWELD-113\n"
          "pprop\t1\tnomenclature\tWeld seam\nend\n</file>\n  </item>\n"
          "  <relation key=\"BOM-S113\" class=\"CAD Structure\" left=\"BOM-C110\" right=\"BOM-C113\" "
          "instance=\"Weld.1\" offset=\"0 0 0\"/>\n  " +
              Relations))
    return std::string();
  return Fixture;
}

class HostShowPdmStructureModels : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string Fixture = WeldFixture(WeldType());
    ASSERT_FALSE(Fixture.empty());
    ASSERT_TRUE(m_Store.SeedBom(Fixture));
  }
  virtual std::string WeldType() const { return "CATPart"; }
  // The site's "Part Models" tree goes on from the documents along their
  // CAD structure to CATIA parts.
  bool ExtendPartModels() const {
    const std::string Path = m_Store.Root() + "/KDNSchema.xml";
    std::string Schema = kdn_host_test::ReadBytes(Path);
    const std::string Last = "<pdmTreeObjPartToFileInfo fileType=\"Main\" partClass=\"Component\" fileClass=\"CAD Part\"/>";
    if (!kdn_host_test::DemoStore::ReplaceText(Schema, Last,
                                               Last + "<pdmTreeRel class=\"CAD Structure\" direction=\"LEFT_TO_RIGHT\">"
                                                      "<pdmTreeObj class=\"CAD Part\"/></pdmTreeRel>"))
      return false;
    kdn_test::WriteFile(Path, Schema);
    return true;
  }
  kdn_host_test::ProgramRun Run() const {
    std::vector<std::string> Lines = m_Store.PartFound("Assembly", "ROBOT-100");
    Lines.insert(Lines.end(), {kdn_host_test::BomStore::LoadFromResultList("Assembly"), "close KDNQueryDialog",
                               "dump product", kShowHeader, std::string("dump tree \"") + kRobotWindow + "\"",
                               "dump state"});
    return m_Store.RunHost(Lines);
  }
  kdn_host_test::BomStore m_Store;
};

TEST_F(HostShowPdmStructureModels, AModelBelowThePartsDocumentIsLoadedAndShownBelowIt) {
  ASSERT_TRUE(ExtendPartModels());
  const kdn_host_test::ProgramRun R = Run();
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  // The weld came with the arm's models and is linked to its file and its
  // CAD structure relation.
  EXPECT_EQ(LinesStartingWith(R.output, {"      Weld.1 -> "}),
            std::vector<std::string>{"      Weld.1 -> WELD-113 (Weld.CATPart) read-only rel=BOM-S113 file=BOM-C113"})
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump product").back(), "= ok: 9 products in the tree of Robot.CATProduct") << R.output;
  // Below the arm's part: its components and its document, and below the
  // document the weld; nothing else of the store is shown.
  EXPECT_EQ(ActionOf(R.output, std::string("dump tree \"") + kRobotWindow + "\""),
            (std::vector<std::string>{std::string("> dump tree \"") + kRobotWindow + "\"",
                                      "  ROBOT-100 {I_KdnPdmObject}",
                                      "    Components (Part BOM) / ARM-110 {I_KdnPdmObject}",
                                      "      Components (Part BOM) / LINK-111 {I_KdnPdmObject}",
                                      "        CAD documents (Part Document) / LINK-111 {I_KdnPdmObject}",
                                      "      Components (Part BOM) / BOLT-112 {I_KdnPdmObject}",
                                      "        CAD documents (Part Document) / BOLT-112 {I_KdnPdmObject}",
                                      "      CAD documents (Part Document) / ARM-110 {I_KdnPdmObject}",
                                      "        Consists of (CAD Structure) / WELD-113 {I_KdnPdmObject}",
                                      "    Components (Part BOM) / BASE-120 {I_KdnPdmObject}",
                                      "      Components (Part BOM) / PLATE-121 {I_KdnPdmObject}",
                                      "        CAD documents (Part Document) / PLATE-121 {I_KdnPdmObject}",
                                      "      Components (Part BOM) / BOLT-112 {I_KdnPdmObject}",
                                      "        CAD documents (Part Document) / BOLT-112 {I_KdnPdmObject}",
                                      "      Components (Part BOM) / WASHER-122 {I_KdnPdmObject}",
                                      "      CAD documents (Part Document) / BASE-120 {I_KdnPdmObject}",
                                      "    CAD documents (Part Document) / ROBOT-100 {I_KdnPdmObject}",
                                      std::string("= ok: 1 root, 16 nodes shown in ") + kRobotWindow}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  // The command sends nothing.
  EXPECT_EQ(m_Store.RunsAfter(" GetFilteredModelsForPartSet#"), std::vector<std::string>{"file download"});
}

TEST_F(HostShowPdmStructureModels, ATreeEndingAtTheDocumentsLeavesTheWeldOut) {
  const kdn_host_test::ProgramRun R = Run();
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"      Weld.1 -> "}),
            std::vector<std::string>{"      Weld.1 -> ? (broken link)"})
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"        Consists of (CAD Structure) / WELD-113"}).size(), 0u) << R.output;
}

// The weld kept as a CATIA product in the arm's CAD structure: no model
// search is made for a product, so the weld is shown only through the arm's
// document being listed as a file with a CAD structure of its own.
class HostShowPdmStructureModelsProduct : public HostShowPdmStructureModels {
 protected:
  std::string WeldType() const override { return "CATProduct"; }
};

TEST_F(HostShowPdmStructureModelsProduct, AProductInTheDocumentsCadStructureIsShownBelowIt) {
  ASSERT_TRUE(ExtendPartModels());
  const kdn_host_test::ProgramRun R = Run();
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"      Weld.1 -> "}),
            std::vector<std::string>{"      Weld.1 -> WELD-113 (Weld.CATProduct) read-only rel=BOM-S113 file=BOM-C113"})
      << R.output;
  const std::vector<std::string> Tree = ActionOf(R.output, std::string("dump tree \"") + kRobotWindow + "\"");
  const std::vector<std::string> Document = {"      CAD documents (Part Document) / ARM-110 {I_KdnPdmObject}",
                                             "        Consists of (CAD Structure) / WELD-113 {I_KdnPdmObject}"};
  EXPECT_NE(std::search(Tree.begin(), Tree.end(), Document.begin(), Document.end()), Tree.end()) << R.output;
  ASSERT_FALSE(Tree.empty());
  EXPECT_EQ(Tree.back(), std::string("= ok: 1 root, 16 nodes shown in ") + kRobotWindow) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace host_show_pdm_structure_models
