// The new elements of a sync-to-BOM mapping as a user meets them, through the
// host against the peer on its BOM store: the washer is in the base's bill of
// materials but has no CATIA document in PDM (the load made its CATPart). The
// user checks out the base, changes it and runs "Update PDM": the align
// dialog, OK, the update dialog's Update. The run uploads the base; the
// washer's new document is skipped (its part is not checked out), and the
// user is told in words that the BOM synchronisation could not take the
// washer's file into account yet.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kNewElementsWindow = "\"ROBOT-100 (logged in as demo, database: DemoDB)\"";

// The BOM store with the session's sync-to-BOM methods and, when asked, the
// BOM quantity attribute with each BOM line holding one of its part.
bool SeedNewElementsStore(kdn_host_test::BomStore& ioStore, bool bQuantities) {
  std::string Fixture = kdn_host_test::BomStore::BomFixture();
  std::vector<std::pair<std::string, std::string>> Settings = {
      {"SyncToBomOnUpdateMethod", "KdnSyncToBomOnUpdate"},
      {"SyncToBomOnValidateMethod", "KdnSyncToBomOnValidate"},
      {"SyncToBomWasCadInStructureMethod", "KdnWasCadInStructure"}};
  if (bQuantities) {
    Settings.push_back({"BomQuantityAttr", "Quantity"});
    kdn_host_test::BomStore::AddToBomLines(Fixture, "<a name=\"Quantity\">1</a>");
  }
  return kdn_host_test::DemoStore::AddSessionSettings(Fixture, Settings) && ioStore.SeedBom(Fixture) &&
         ioStore.AddPartClassActions({"CheckOut"});
}

// Logged in, the robot loaded and shown in a PDM window, the base's part and
// document checked out and its description changed; then the lines.
std::vector<std::string> BaseChanged(const kdn_host_test::BomStore& iStore, const std::vector<std::string>& iThen) {
  const std::string W = kNewElementsWindow;
  std::vector<std::string> Lines = iStore.PartFound("Assembly", "ROBOT-100");
  Lines.insert(Lines.end(),
               {kdn_host_test::BomStore::LoadFromResultList("Assembly"),
                "dialog KDNQueryDialog row \"OuterResultFrame/Assembly/AttributeList\" 0",
                "dialog KDNQueryDialog press OpenInNewPdmWindowButton",
                "contextmenu pdm " + W + " ROBOT-100 \"Expand all levels/Components\"",
                "contextmenu pdm " + W + " ROBOT-100 \"Components (Part BOM)\" BASE-120 \"Check out\"",
                "select product Robot.CATProduct Base.1", "header KDNGenWksClaimCmdHdr",
                "window Robot.CATProduct activate", "edit product Robot.CATProduct Base.1 Nomenclature \"Base frame\""});
  Lines.insert(Lines.end(), iThen.begin(), iThen.end());
  return Lines;
}

// The base's BOM line of the washer has its CATIA child, although PDM
// holds no CATIA file of it: the load made the washer's CATPart for its
// part, so the washer stands for its BOM line. The align dialog finds every
// child of the base mapped, the washer's line is a mapped line the user has
// nothing to decide about (its action dialog ends unseen), and nothing offers
// to delete it. OK shows the update dialog, which lists the washer's new
// document and the base; Update uploads the base, sends the mapping with the
// washer's line mapped and tells the user in words that a component's file
// is not in PDM yet. The BOM in PDM is as it was, the washer's line among
// it; the session is left clean.
TEST(HostSyncBomNewElements, AComponentWithoutDocumentIsToldAfterTheUpdate) {
  kdn_host_test::BomStore Store;
  ASSERT_TRUE(SeedNewElementsStore(Store, true));
  const std::vector<std::string> Before = LinesStartingWith(Store.Admin({"dump"}).output, {"item ", "relation "});
  const kdn_host_test::ProgramRun Run = Store.RunHost(BaseChanged(
      Store, {"header KDNGenWksUpdatePdmCmdHdr", "dump dialog KDNAlignCadAndBomDialog",
              "dialog KDNAlignCadAndBomDialog activate MappedDocList 0", "dump dialog KDNSyncBomChildDialog",
              "dialog KDNSyncBomChildDialog activate KDNSyncBomChildDialogChildrenList 2",
              "fails dump dialog KDNSyncBomActionDialog",
              "dialog KDNSyncBomChildDialog press Close", "dump dialog KDNAlignCadAndBomDialog",
              "dialog KDNAlignCadAndBomDialog press OK", "dump dialog KDNUpdateParamsDialog",
              "dialog KDNUpdateParamsDialog press UpdateButton", "dump dialog KDNUpdateParamsDialog",
              "dump journal getMethodResult", "dump store", "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  auto Line = [&](const std::string& iAction, int iNth, const std::string& iStart) {
    for (const std::string& L : ActionOf(Run.output, iAction, iNth))
      if (L.find(iStart) != std::string::npos) return L;
    return std::string("<none>");
  };
  const std::string kAlign = "      multilist \"MappedDocList\": columns [\"\", \"State\", \"File\", \"Part number\", "
                             "\"Part\"]; row 0 [\"BOM-C120\", \"";
  for (int iNth : {1, 2})
    EXPECT_EQ(Line("dump dialog KDNAlignCadAndBomDialog", iNth, "MappedDocList"),
              kAlign + "All children mapped\" icon I_KdnAlignAllChildrenMapped, \"Base.CATProduct\", \"BASE-120\", "
                       "\"BASE-120\"]")
        << Run.output;
  // The plate, the bolt and the washer are mapped: the washer's line is the
  // document the load made, without CAD key, with its one instance; no line
  // is a BOM line without CATIA child.
  EXPECT_EQ(Line("dump dialog KDNSyncBomChildDialog", 1, "ChildrenList"),
            "      multilist \"KDNSyncBomChildDialogChildrenList\": columns [\"CAD key\", \"Part key\", \"Action\", "
            "\"Document\", \"CATIA quantity\", \"BOM line\", \"Changeable\", \"Part\"]; row 0 [\"BOM-C121\", "
            "\"BOM-K121\", \"Mapped\" icon I_KdnSyncNoAction, \"Plate.CATPart\", \"1\", \"Part BOM\", \"TRUE\", "
            "\"PLATE-121\"]; row 1 [\"BOM-C112\", \"BOM-K112\", \"Mapped\" icon I_KdnSyncNoAction, \"Bolt.CATPart\", "
            "\"1\", \"Part BOM\", \"TRUE\", \"BOLT-112\"]; row 2 [\"\", \"BOM-K122\", \"Mapped\" icon "
            "I_KdnSyncNoAction, \"WASHER-122.CATPart\", \"1\", \"Part BOM\", \"TRUE\", \"WASHER-122\"]")
      << Run.output;
  // Its line offers nothing: no action dialog comes up.
  const std::vector<std::string> Activated =
      ActionOf(Run.output, "dialog KDNSyncBomChildDialog activate KDNSyncBomChildDialogChildrenList 2");
  EXPECT_EQ(std::count(Activated.begin(), Activated.end(), "  dialog shown: KDNSyncBomActionDialog"), 0)
      << Run.output;
  // The mapping sent after the upload names the washer's line as mapped,
  // with its instance; no BOM line is to be removed or kept.
  std::string Sent;
  for (const std::string& L : ActionOf(Run.output, "dump journal getMethodResult")) Sent += L + "\n";
  EXPECT_NE(Sent.find("CAD = &quot;&quot; Part = &quot;BOM-K122&quot; PartBOM = &quot;BOM-B123&quot; &gt;&lt;fileName&gt;"
                      "WASHER-122.CATPart&lt;/fileName&gt;&lt;instanceNames&gt;Washer.1&lt;/instanceNames&gt;"),
            std::string::npos)
      << Sent;
  for (const char* pcDecisions : {"&lt;bomInstancesToRemove&gt;&lt;r", "&lt;bomInstancesToIgnore&gt;&lt;r"})
    EXPECT_EQ(Sent.find(pcDecisions), std::string::npos) << Sent;
  // The update dialog lists the washer's new document and the base; after
  // the run the base is uploaded and the washer's document is skipped.
  const std::string kJobs = "    multilist \"JobMultiList\": columns [\"File\", \"Part number\", \"PDM object\", "
                            "\"Product structure\", \"Locked by\", \"State\", \"BOM type\", \"Session state\", "
                            "\"Operation\", \"Result\", \"\", \"\"]; row 0 [\"WASHER-122.CATPart\", \"WASHER-122\", "
                            "\"\", \"WASHER-122 \", \"\", \"\", \"BOM\", \"New\", \"Create : 1. Create a PDM file "
                            "object and relate it to the part: (\\\"CAD Part\\\"/\\\"BASE-120/Washer.1\\\")\", \"";
  EXPECT_EQ(Line("dump dialog KDNUpdateParamsDialog", 1, "JobMultiList"),
            kJobs + "\", \"-1\", \"1\"]; row 1 [\"Base.CATProduct\", \"BASE-120\", \"BASE-120\", \"BASE-120 \", "
                    "\"demo\", \"\", \"BOM\", \"Modified\", \"Update \", \"\", \"-1\", \"2\"]")
      << Run.output;
  EXPECT_EQ(Line("dump dialog KDNUpdateParamsDialog", 2, "JobMultiList"),
            kJobs + "Skipped\", \"-1\", \"1\"]; row 1 [\"Base.CATProduct\", \"BASE-120\", \"BASE-120\", "
                    "\"BASE-120 \", \"demo\", \"\", \"BOM\", \"Modified\", \"Update \", \"Success\", \"0\", \"2\"]")
      << Run.output;
  const std::string Output = Line("dump dialog KDNUpdateParamsDialog", 2, "UpdateText");
  EXPECT_NE(Output.find("File Base.CATProduct uploaded."), std::string::npos) << Output;
  EXPECT_NE(Output.find("Part BOM-A120: 0 BOM lines created, 0 removed, 0 updated."), std::string::npos) << Output;
  // The one box the user meets says it in words.
  EXPECT_EQ(LinesStartingWith(Run.output, {"  box "}),
            std::vector<std::string>{
                "  box information \"BOM synchronisation\": Some components of the structure have no CATIA file in "
                "PDM yet, so the BOM synchronisation could not take them into account. Update PDM with them and "
                "synchronise the BOM again. -> OK (no answer queued: the safe default)"})
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dialog KDNUpdateParamsDialog press UpdateButton").back(),
            "= ok: \"Update\" pressed in \"Update PDM\": 1 document updated in PDM")
      << Run.output;
  // The base's document went up and the mapping after it.
  const std::vector<std::string> Runs = Store.RunsAfter("no mark");
  const auto Upload = std::find(Runs.begin(), Runs.end(), "file upload");
  ASSERT_NE(Upload, Runs.end()) << Run.output;
  EXPECT_EQ(std::vector<std::string>(Upload, Runs.end()),
            (std::vector<std::string>{"file upload", "soap UpdatePdmFileData", "soap getMethodResult"}));
  // PDM holds what it held: the washer's BOM line among the base's, the
  // base's document as it was but still locked, and no new object.
  std::vector<std::string> After;
  for (const std::string& L : ActionOf(Run.output, "dump store"))
    if (L.rfind("  item ", 0) == 0 || L.rfind("  relation ", 0) == 0) After.push_back(L.substr(2));
  std::vector<std::string> Expected;
  for (std::string L : Before) {
    if (L.find("item BOM-A120 ") == 0 || L.find("item BOM-C120 ") == 0)
      L.insert(L.find(" current") + 8, " locked by demo");
    Expected.push_back(L);
  }
  EXPECT_EQ(After, Expected) << Run.output;
  EXPECT_NE(std::find(After.begin(), After.end(), "relation BOM-B123 Part BOM BOM-A120 -> BOM-K122"), After.end());
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// A site whose session names no BOM quantity attribute: the mapping the
// align dialog builds needs it; the user is told which setting the site
// lacks, not that an attribute without name is undefined. Nothing reaches
// PDM and the session is left clean.
TEST(HostSyncBomNewElements, ASiteWithoutQuantityAttributeIsToldWhichSettingItLacks) {
  kdn_host_test::BomStore Store;
  ASSERT_TRUE(SeedNewElementsStore(Store, false));
  const kdn_host_test::ProgramRun Run =
      Store.RunHost(BaseChanged(Store, {"fails header KDNGenWksUpdatePdmCmdHdr", "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  box "}),
            std::vector<std::string>{
                "  box error \"Error 1630\": This action needs the PDM session setting \"BomQuantityAttr\", which "
                "your PDM site does not set. Please ask your administrator to set it. -> OK (no answer queued: the "
                "safe default)"})
      << Run.output;
  const std::vector<std::string> Runs = Store.RunsAfter("no mark");
  EXPECT_EQ(std::count(Runs.begin(), Runs.end(), "file upload"), 0) << Run.output;
  EXPECT_EQ(std::count(Runs.begin(), Runs.end(), "soap getMethodResult"), 0) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

}  // namespace
