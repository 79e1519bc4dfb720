// The duplicate-structure dialog in a session that loads parts, through the
// host against the peer on a variant of its BOM store: the arm's CATProduct
// is kept in PDM as a CAD document of no part (the part-to-document relation
// of the arm is gone), while the link and the bolt it holds are the documents
// of their parts. Loaded from the CAD document, the arm is linked to its PDM
// file only (no BOM part), its children to their parts: a BOM part below a
// non-BOM product. "Duplicate structure" on it refuses the whole structure
// with one plain message and the dialog ends without showing; PDM holds
// what it held.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace dupstruct_bom_refusal_host_test {

using kdn_host_test::ActionOf;

const char* const kPick = "header KDNGenWksCtxDuplicateStructureCmdHdr";

// The BOM store with the arm's bracket: Arm.CATProduct also holds
// Bracket.1, the bracket's CATProduct (a CAD document of no part) in the
// arm's CAD structure, and the bracket holds the link's CATPart (Pin.1).
std::string ArmWithBracketFixture() {
  std::string Fixture = kdn_host_test::BomStore::BomFixture();
  const std::string ArmBolt = "instance\t1\tBolt.1\tfile\tBolt.CATPart\t\t1 0 0 0 1 0 0 0 1 0 0 50\n";
  if (!kdn_host_test::DemoStore::ReplaceText(Fixture, ArmBolt,
                                             ArmBolt + "instance\t1\tBracket.1\tfile\tBracket.CATProduct\t\n"))
    return std::string();
  const std::string Bracket =
      "<item key=\"BOM-C119\" class=\"CAD Product\">\n"
      "    <a name=\"item_number\">BRACKET-119</a><a name=\"name\">Bracket</a><a name=\"state\">Preliminary</a>\n"
      "    <info name=\"CatiaPartNumber\">BRACKET-119</info>\n"
      "    <file name=\"Bracket.CATProduct\">CATStandInDocument\t1\tCATProduct\nproduct\t1\tBRACKET-119\n"
      "pprop\t1\tnomenclature\tBracket\ninstance\t1\tPin.1\tfile\tLink.CATPart\t\nend\n</file>\n  </item>\n  ";
  const std::string Structure =
      "<relation key=\"BOM-S119\" class=\"CAD Structure\" left=\"BOM-C110\" right=\"BOM-C119\" "
      "instance=\"Bracket.1\" offset=\"0 0 0\"/>\n  "
      "<relation key=\"BOM-S191\" class=\"CAD Structure\" left=\"BOM-C119\" right=\"BOM-C111\" "
      "instance=\"Pin.1\" offset=\"0 0 0\"/>\n  ";
  if (!kdn_host_test::DemoStore::ReplaceText(Fixture, "<item key=\"BOM-C111\"", Bracket + "<item key=\"BOM-C111\"") ||
      !kdn_host_test::DemoStore::ReplaceText(Fixture, "<relation key=\"BOM-M110\"",
                                             Structure + "<relation key=\"BOM-M110\""))
    return std::string();
  return Fixture;
}

// The schema's part models: below an assembly's main CATProduct, the CAD
// documents of its CAD structure are its auxiliary files.
bool AddAuxiliaryModels(const kdn_host_test::BomStore& iStore) {
  const std::string Path = iStore.Root() + "/KDNSchema.xml";
  std::string Schema = kdn_host_test::ReadBytes(Path);
  const std::string Main = "<pdmTreeObjPartToFileInfo fileType=\"Main\" partClass=\"Assembly\" fileClass=\"CAD Product\"/>";
  if (!kdn_host_test::DemoStore::ReplaceText(
          Schema, Main,
          Main + "<pdmTreeObjPartToFileInfo fileType=\"Auxiliary\" partClass=\"Assembly\" fileClass=\"CAD Product\"/>"
                 "<pdmTreeRel class=\"CAD Structure\" direction=\"LEFT_TO_RIGHT\">"
                 "<pdmTreeObj class=\"CAD Product\"/></pdmTreeRel>"))
    return false;
  kdn_test::WriteFile(Path, Schema);
  return true;
}

class HostDuplicateStructureBomRefusal : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string Fixture = ArmWithBracketFixture();
    ASSERT_FALSE(Fixture.empty());
    ASSERT_TRUE(m_Store.SeedBom(Fixture));
    ASSERT_TRUE(AddAuxiliaryModels(m_Store));
    ASSERT_TRUE(m_Store.AddToSchema("<duplicateStructure useStructureDialog=\"true\"/>"));
  }
  kdn_host_test::BomStore m_Store;
};

// The robot loaded from its part: the arm's bracket comes in as an
// auxiliary file of the arm (a non-BOM product) holding the link's part.
// "Duplicate structure" on the arm refuses it with one plain error and the
// dialog ends without showing; PDM holds what it held.
TEST_F(HostDuplicateStructureBomRefusal, ABomPartBelowANonBomProductRefusesTheStructure) {
  std::vector<std::string> Lines = m_Store.PartFound("Assembly", "ROBOT-100");
  const std::string Pick = std::string("fails ") + kPick;
  Lines.insert(Lines.end(), {kdn_host_test::BomStore::LoadFromResultList("Assembly"), "dump product", "dump store",
                             "select product Robot.CATProduct Arm.1", Pick, "dump store", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Tree = ActionOf(R.output, "dump product");
  EXPECT_NE(std::find(Tree.begin(), Tree.end(),
                      "      Bracket.1 -> BRACKET-119 (Bracket.CATProduct) read-only rel=BOM-S119 file=BOM-C119"),
            Tree.end())
      << R.output;
  EXPECT_NE(std::find(Tree.begin(), Tree.end(), "        Pin.1 -> LINK-111 (Link.CATPart) read-only file=BOM-C111"),
            Tree.end())
      << R.output;
  EXPECT_EQ(ActionOf(R.output, Pick),
            (std::vector<std::string>{
                "> " + Pick, "  command started: KDNDuplicateCmd", "  command ended: KDNDuplicateCmd",
                "  dialog built: KDNDuplicateStructureDialog", "  dialog destroyed: KDNDuplicateStructureDialog",
                "  box error \"Error 1261\": A structure with a BOM part under a non-BOM part cannot be duplicated. "
                "-> OK (no answer queued: the safe default)",
                "= failed as expected: \"Duplicate structure\" picked; an error was shown: \"Error 1261\": A "
                "structure with a BOM part under a non-BOM part cannot be duplicated."}))
      << R.output;
  // The store after the refusal is the store after the load.
  const std::vector<std::string> Before = ActionOf(R.output, "dump store", 1);
  const std::vector<std::string> After = ActionOf(R.output, "dump store", 2);
  ASSERT_FALSE(Before.empty());
  EXPECT_EQ(After, Before);
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The arm's bracket without the link: an auxiliary file of the arm that
// holds no BOM part, so the arm's structure may be duplicated.
class HostDuplicateStructureBomAuxiliary : public HostDuplicateStructureBomRefusal {
 protected:
  void SetUp() override {
    std::string Fixture = ArmWithBracketFixture();
    ASSERT_FALSE(Fixture.empty());
    ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(Fixture, "instance\t1\tPin.1\tfile\tLink.CATPart\t\n", ""));
    ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
        Fixture,
        "<relation key=\"BOM-S191\" class=\"CAD Structure\" left=\"BOM-C119\" right=\"BOM-C111\" "
        "instance=\"Pin.1\" offset=\"0 0 0\"/>\n  ",
        ""));
    // The attribute and the class by which the dialog asks PDM whether the
    // new numbers exist.
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(
        Fixture, {{"catiaPartNumberAttribute", "item_number"},
                  {"CatiaCadFilePartNumberAttr", "item_number"},
                  {"PdmPartClass", "Component"}}));
    ASSERT_TRUE(m_Store.SeedBom(Fixture));
    ASSERT_TRUE(AddAuxiliaryModels(m_Store));
    ASSERT_TRUE(m_Store.AddToSchema("<duplicateStructure useStructureDialog=\"true\"/>"));
  }
};

// The arm's structure duplicated under "NEW-" numbers: the renamed bracket,
// a non-BOM product of the structure, stays an auxiliary file of the copy
// (the next update registers no part for it); the renamed BOM parts do not
// become auxiliary files.
TEST_F(HostDuplicateStructureBomAuxiliary, ARenamedNonBomProductStaysAnAuxiliaryFile) {
  std::vector<std::string> Lines = m_Store.PartFound("Assembly", "ROBOT-100");
  const std::string D = "dialog KDNDuplicateStructureDialog ";
  Lines.insert(Lines.end(), {kdn_host_test::BomStore::LoadFromResultList("Assembly"),
                             "select product Robot.CATProduct Arm.1", kPick, D + "set EditorSourceRule *",
                             D + "set EditorTargetRule NEW-*", D + "press PBApplyRule", D + "press OK", "dump infolist",
                             "dump registry", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Info = ActionOf(R.output, "dump infolist");
  ASSERT_NE(std::find(Info.begin(), Info.end(), "  | The structure was duplicated under its new part numbers."),
            Info.end())
      << R.output;
  const std::vector<std::string> Registry = ActionOf(R.output, "dump registry");
  const auto MarkedAuxiliary = [&Registry](const std::string& iPartNumber) {
    return std::any_of(Registry.begin(), Registry.end(), [&iPartNumber](const std::string& Line) {
      return Line.find(" " + iPartNumber + " -> ") != std::string::npos && Line.find("IsAuxFile") != std::string::npos &&
             Line.find("true") != std::string::npos;
    });
  };
  EXPECT_TRUE(MarkedAuxiliary("NEW-BRACKET-119")) << R.output;
  EXPECT_FALSE(MarkedAuxiliary("NEW-ARM-110")) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace dupstruct_bom_refusal_host_test
