// The load's synchronisation over small structures, one row a situation:
// what CATIA holds against what the PDM window shows (matched, missing in
// CATIA, surplus on either side, wrong type, broken link, renamed, a second
// quantity missing; a multishape part in a BOM session), loaded as the
// load-structure command loads them, with the resulting product tree, load
// registry and information list as golden texts. No file that was in the
// exchange folder before the load changes.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CATError.h"
#include "KDNMessageUtil.h"
#include "KDNSyncTestFixture.h"

namespace sync_situations_test {

struct Scenario {
  const char* Name;
  const char* Pdm;    // below the root FA (ASM.CATProduct, part number ASM)
  const char* Catia;  // the root document ASM.CATProduct and what it holds
  // Documents in the exchange folder that the CATIA tree does not use (as a
  // download leaves them): file name, part number.
  std::vector<std::pair<std::string, std::string>> Downloaded;
  const char* Tree;      // the product tree after the load
  const char* Registry;  // the load registry after the load
  const char* Messages;  // the information list after the load
};

class SyncScenarioTest : public SyncTest, public ::testing::WithParamInterface<Scenario> {
 protected:
  // The information list.
  std::string Messages() const { return InfoList(); }
};

TEST_P(SyncScenarioTest, TheLoadBringsTheProductTreeInLineWithThePdmWindow) {
  const Scenario& S = GetParam();
  LoadPdm(std::string("FA (CATProduct file ASM.CATProduct, pn=ASM)\n") + S.Pdm);
  const KDNIRepNode_var spRoot = ShowInWindow("FA");
  BuildCatia(S.Catia);
  for (const auto& File : S.Downloaded)
    WriteExMapFile(File.first, "CATStandInDocument\t1\t" + File.first.substr(File.first.rfind('.') + 1) +
                                   "\nproduct\t1\t" + File.second + "\nend\n");
  const std::string FilesBefore = ExMapFiles();

  const kdn_sync_test::LoadOutcome Outcome = Load(spRoot);
  ASSERT_EQ(S_OK, Outcome.hr) << Outcome.Error;
  EXPECT_EQ(S.Tree, ProductTree());
  EXPECT_EQ(S.Registry, Registry());
  EXPECT_EQ(S.Messages, Messages());
  EXPECT_EQ(FilesBefore, ExMapFiles());
}

const Scenario kScenarios[] = {
    // Every child in place: linked, placed where PDM has them (SUB is
    // modified because A.2 moved in it).
    {"Matched",
     "FA -[CAD:A.1]-> FB (CATPart file A.CATPart, pn=A)\n"
     "FA -[CAD:S.1 | at=0 20 0]-> FS (CATProduct file SUB.CATProduct, pn=SUB)\n"
     "FS -[CAD:A.2 | at=10 0 0]-> FB\n",
     "ASM.CATProduct\n"
     "  A.1 A.CATPart\n"
     "  S.1 SUB.CATProduct at=0 20 0\n"
     "    A.2 A.CATPart\n",
     {},
     "ASM [CATProduct]\n"
     "  A.1 -> A [CATPart]\n"
     "  S.1 -> SUB [CATProduct] @(1 0 0 0 1 0 0 0 1 0 20 0) dirty\n"
     "    A.2 -> A [CATPart] @(1 0 0 0 1 0 0 0 1 10 0 0)\n",
     "ASM: file=FA\n"
     "A.1: rel=R1 file=FB\n"
     "S.1: rel=R2 file=FS\n"
     "S.1/A.2: rel=R3 file=FB\n",
     ""},
    // A relation without instance (surplus in PDM): its downloaded document
    // is attached, named and placed.
    {"MissingInCatia",
     "FA -[CAD:A.1]-> FB (CATPart file A.CATPart, pn=A)\n"
     "FA -[CAD:B.1 | at=5 0 0]-> FC (CATPart file B.CATPart, pn=B, KdnHasFile=true)\n",
     "ASM.CATProduct\n"
     "  A.1 A.CATPart\n",
     {{"B.CATPart", "B"}},
     "ASM [CATProduct] dirty\n"
     "  A.1 -> A [CATPart]\n"
     "  B.1 -> B [CATPart] @(1 0 0 0 1 0 0 0 1 5 0 0)\n",
     "ASM: file=FA\n"
     "A.1: rel=R1 file=FB\n"
     "B.1: rel=R2 file=FC\n",
     ""},
    // A CATIA child PDM does not know: kept, and left out of the update.
    {"SurplusInCatia",
     "FA -[CAD:A.1]-> FB (CATPart file A.CATPart, pn=A)\n",
     "ASM.CATProduct\n"
     "  A.1 A.CATPart\n"
     "  X.1 X.CATPart\n",
     {},
     "ASM [CATProduct]\n"
     "  A.1 -> A [CATPart]\n"
     "  X.1 -> X [CATPart] hidden\n",  // hidden: both load options are the default
     "ASM: file=FA\n"
     "A.1: rel=R1 file=FB\n"
     "X.1: IgnoreAtUpdateInst\n",
     ""},
    // An embedded component where PDM has a CATPart: replaced by the
    // downloaded document under the same instance name.
    {"WrongType",
     "FA -[CAD:B.1]-> FC (CATPart file B.CATPart, pn=B, KdnHasFile=true)\n",
     "ASM.CATProduct\n"
     "  B.1 embedded B-EMB\n",
     {{"B.CATPart", "B"}},
     "ASM [CATProduct] dirty\n"
     "  B.1 -> B [CATPart]\n",
     "ASM: file=FA\n"
     "B.1: rel=R1 file=FC\n",
     "M1:The instance \"B.1\" of \"ASM\" was replaced.\n"},
    // An instance whose document is not found: replaced by the downloaded
    // document PDM names.
    {"BrokenLink",
     "FA -[CAD:A.1]-> FB (CATPart file A.CATPart, pn=A, KdnHasFile=true)\n",
     "ASM.CATProduct\n"
     "  A.1 OLD.CATPart missing\n",
     {{"A.CATPart", "A"}},
     "ASM [CATProduct] dirty\n"
     "  A.1 -> A [CATPart]\n",
     "ASM: file=FA\n"
     "A.1: rel=R1 file=FB\n",
     "M1:The instance \"A.1\" of \"ASM\" was replaced.\n"},
    // An instance whose document is not found, and the exchange folder holds
    // another document under the name PDM gives: the instance stays broken,
    // is set aside and left out of the update.
    {"BrokenLinkNotReplaced",
     "FA -[CAD:A.1]-> FB (CATPart file A.CATPart, pn=A, KdnHasFile=true)\n",
     "ASM.CATProduct\n"
     "  A.1 OLD.CATPart missing\n",
     {{"A.CATPart", "OTHER"}},
     "ASM [CATProduct]\n"
     "  A.1 -> ? [BrokenLink] hidden\n",  // hidden: both load options are the default
     "ASM: file=FA\n"
     "A.1: IgnoreAtUpdateInst\n",
     "M1:The file \"A.CATPart\" of the exchange folder holds the document \"OTHER\", not \"A\" as PDM describes it: "
     "it was left as it is, and nothing was attached or replaced in its place.\n"},
    // Renamed in CATIA: the old name is surplus and left out of the update,
    // the PDM name is attached anew.
    {"Renamed",
     "FA -[CAD:A.1]-> FB (CATPart file A.CATPart, pn=A)\n",
     "ASM.CATProduct\n"
     "  A.9 A.CATPart\n",
     {},
     "ASM [CATProduct] dirty\n"
     "  A.9 -> A [CATPart] hidden\n"  // hidden: both load options are the default
     "  A.1 -> A [CATPart]\n",
     "ASM: file=FA\n"
     "A.9: IgnoreAtUpdateInst file=FB\n"
     "A.1: rel=R1 file=FB\n",
     ""},
    // A relation of two quantities with one instance in CATIA: the second is
    // attached; both are placed and linked with the one relation.
    {"TwoQuantitiesOneMissing",
     "FA -[CAD:A.1,A.2 | at=1 0 0 / 2 0 0]-> FB (CATPart file A.CATPart, pn=A)\n",
     "ASM.CATProduct\n"
     "  A.1 A.CATPart\n",
     {},
     "ASM [CATProduct] dirty\n"
     "  A.1 -> A [CATPart] @(1 0 0 0 1 0 0 0 1 1 0 0)\n"
     "  A.2 -> A [CATPart] @(1 0 0 0 1 0 0 0 1 2 0 0)\n",
     "ASM: file=FA\n"
     "A.1: rel=R1 file=FB\n"
     "A.2: rel=R1 file=FB\n",
     ""},
};

INSTANTIATE_TEST_SUITE_P(Table, SyncScenarioTest, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& iInfo) { return std::string(iInfo.param.Name); });

}  // namespace sync_situations_test

namespace sync_situations_test {

class SyncDeepTest : public SyncTest {};

// A chain of 1,000 levels below the root (the deep structure of the
// benchmark) loads: the depth bound counts the levels below the root, and
// the driver's frames for 1,000 levels fit the stack also under the
// sanitizers of the test flavour.
TEST_F(SyncDeepTest, AChainOfAThousandLevelsBelowTheRootLoads) {
  const int kLevels = 1000;
  std::string Pdm = "L0 (CATProduct file L0.CATProduct)\n", Catia = "L0.CATProduct\n";
  for (int i = 1; i <= kLevels; i++) {
    const std::string Name = "L" + std::to_string(i), Type = i < kLevels ? "CATProduct" : "CATPart";
    Pdm += "L" + std::to_string(i - 1) + " -[CAD:" + Name + ".1]-> " + Name + " (" + Type + " file " + Name + "." +
           Type + ")\n";
    Catia += std::string(2 * i, ' ') + Name + ".1 " + Name + "." + Type + "\n";
  }
  LoadPdm(Pdm);
  const KDNIRepNode_var spRoot = ShowInWindow("L0");
  BuildCatia(Catia);
  const kdn_sync_test::LoadOutcome Outcome = Load(spRoot);
  EXPECT_EQ(S_OK, Outcome.hr) << Outcome.Error;
  CATIProduct_var spProduct = m_spRoot;
  for (int i = 1; i <= kLevels && !!spProduct; i++)
    spProduct = kdn_sync_test::ChildNamed(spProduct, "L" + std::to_string(i) + ".1");
  ASSERT_TRUE(!!spProduct);
  EXPECT_EQ(" rel=R1000 file=L1000", kdn_sync_test::RegistryEntries(spProduct, true));
}

}  // namespace sync_situations_test

namespace sync_situations_test {

class SyncMultishapeLoadTest : public SyncTest {};

// A BOM load of a multishape part: the instances the part's multishape
// information names are marked multishape nodes, get its attributes and stand
// where its "TM" places them, not where the BOM relations would (3 0 0); B.1,
// for which it has no information, follows its relation.
TEST_F(SyncMultishapeLoadTest, TheMultishapeInformationPlacesTheInstancesItNames) {
  UsePartMainFiles();
  const std::string Info =
      "IN=A.1|OP=SUBA|MP=SUBA-MS|OF=SUBA.CATProduct|MF=SUBA-MS.CATProduct|TM=1 0 0 0 0 1 0 0 0 0 1 0 10 0 0 1|||"
      "IN=C.1|OP=PC|MP=PC-MS|OF=PC.CATPart|MF=PC-MS.CATPart|TM=1 0 0 0 0 1 0 0 0 0 1 0 0 5 0 1";
  LoadPdm("session: UseBomPartStructure=true, UseMultishape=true\n"
          "MSP (Assembly, pn=ASM, KdnMultishapeInfo=" + Info + ")\n"
          "MSP -[DOC]-> MSF (CATProduct file ASM.CATProduct, pn=ASM)\n"
          "MSP -[BOM:A.1 | at=3 0 0]-> SUBA (Assembly)\n"
          "MSP -[BOM:B.1 | at=3 0 0]-> PB (Component)\n"
          "MSP -[BOM:C.1 | at=3 0 0]-> PC (Component)\n"
          "SUBA -[DOC]-> FSA (CATProduct file SUBA.CATProduct, pn=SUBA)\n"
          "PB -[DOC]-> FB (CATPart file PB.CATPart, pn=PB)\n"
          "PC -[DOC]-> FC (CATPart file PC.CATPart, pn=PC)\n");
  const KDNIRepNode_var spRoot = ShowInWindow("MSP");
  BuildCatia("ASM.CATProduct\n  A.1 SUBA.CATProduct\n  B.1 PB.CATPart\n  C.1 PC.CATPart\n");
  const kdn_sync_test::LoadOutcome Outcome = Load(spRoot);
  ASSERT_EQ(S_OK, Outcome.hr) << Outcome.Error;
  EXPECT_EQ(
      "ASM [CATProduct] dirty\n"
      "  A.1 -> SUBA [CATProduct] @(1 0 0 0 1 0 0 0 1 10 0 0)\n"
      "  B.1 -> PB [CATPart] @(1 0 0 0 1 0 0 0 1 3 0 0)\n"
      "  C.1 -> PC [CATPart] @(1 0 0 0 1 0 0 0 1 0 5 0)\n",
      ProductTree());
  EXPECT_EQ(
      "ASM: part=MSP file=MSF\n"
      "A.1: rel=R2 part=SUBA file=FSA\n"
      "B.1: rel=R3 part=PB file=FB\n"
      "C.1: rel=R4 part=PC file=FC\n",
      Registry());
  // The load's marks are gone: the next run places the nodes again.
  EXPECT_EQ(
      "A.1: true SUBA SUBA-MS SUBA.CATProduct SUBA-MS.CATProduct ASM ASM mark=\n"
      "C.1: true PC PC-MS PC.CATPart PC-MS.CATPart PC-MS ASM mark=\n",
      Multishape());
}

}  // namespace sync_situations_test

namespace sync_situations_test {

class SyncMessageTest : public SyncTest {};

// A link that fails is reported with the product and the PDM window's node
// it was to be linked with; a node whose class the schema describes by no
// attribute is named by its class and key.
TEST_F(SyncMessageTest, AFailedLinkNamesTheWindowsNode) {
  LoadPdm("FA (CATProduct file ASM.CATProduct, pn=ASM)\n");
  const KDNIRepNode_var spRoot = ShowInWindow("FA");
  BuildCatia("ASM.CATProduct\n");
  CATError* pWarning = KDNMessageUtil::PsnNodeNotLinkedWarning(m_spRoot, spRoot, "a reason");
  ASSERT_TRUE(pWarning != nullptr);
  const std::string Text = pWarning->GetNLSMessage().ConvertToStdString();
  pWarning->Release();
  EXPECT_NE(std::string::npos, Text.find("could not be linked with CATProduct FA (a reason)")) << Text;
}

}  // namespace sync_situations_test
