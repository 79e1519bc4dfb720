// The fetch-nomenclature command through the host against the peer on its
// SQLite store: the wheel picked in the bike's product tree; the peer
// proposes the nomenclature its store holds for the wheel's part number, the
// command writes it and renames the wheel's instances after it.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

class HostFetchNomenclature : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture())); }
  // Logged in, the bike loaded, the wheel's nomenclature changed to "Rim
  // set" and its two instances named by the part number and by that
  // nomenclature; then the lines.
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const { return RunOn(m_Store, iLines); }
  static kdn_host_test::ProgramRun RunOn(const kdn_host_test::DemoStore& iStore,
                                         const std::vector<std::string>& iLines) {
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(iStore.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                               "close KDNQueryDialog",
                               "edit product Bike.CATProduct WheelAssy.1 Nomenclature \"Rim set\"",
                               "edit product Bike.CATProduct WheelAssy.1 InstanceName WHEEL-120.1",
                               "edit product Bike.CATProduct WheelAssy.2 InstanceName \"Rim set.1\""});
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return iStore.RunHost(Lines);
  }
  void ExpectWrittenAndRenamedApart();
  kdn_host_test::DemoStore m_Store;
};

// The wheels of the bike after the fetch: the proposal "Wheel assembly"
// replaced the part number in one name and the old nomenclature in the
// other, and the second of the two instances of one father that would have
// had the same name took the next free number.
const std::vector<std::string>& RenamedWheels() {
  static const std::vector<std::string> Lines = {
      "    Wheel assembly.2 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 -500 0 0) read-only dirty file=DEMO-P120",
      "    Wheel assembly.1 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 500 0 0) read-only dirty file=DEMO-P120"};
  return Lines;
}

std::vector<std::string> Wheels(const std::string& iOutput) {
  std::vector<std::string> Lines;
  for (const std::string& Line : ActionOf(iOutput, "dump product Bike.CATProduct"))
    if (Line.find(" -> WHEEL-120 ") != std::string::npos) Lines.push_back(Line);
  return Lines;
}

// One "fetchNomenclature" with the wheel, its father as the context and the
// father's other parts as siblings; the peer's one proposal is written at
// once and the wheels renamed without two names alike. A server that claims
// far more proposals than it sends (Count 2147483647) gives the same result
// at once.
void HostFetchNomenclature::ExpectWrittenAndRenamedApart() {
  {
    const auto Start = std::chrono::steady_clock::now();
    const kdn_host_test::ProgramRun R =
        Run({"select product Bike.CATProduct WHEEL-120.1", "header KDNPrdWksCtxFetchNomenclatureCmdHdr",
             "dump infolist", "dump product Bike.CATProduct", "dump state"});
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(60));
    EXPECT_EQ(ActionOf(R.output, "header KDNPrdWksCtxFetchNomenclatureCmdHdr"),
              (std::vector<std::string>{"> header KDNPrdWksCtxFetchNomenclatureCmdHdr",
                                        "  command started: KDNFetchNomenclatureCmd",
                                        "  command ended: KDNFetchNomenclatureCmd",
                                        "= ok: \"Fetch nomenclature\" picked"}))
        << R.output;
    EXPECT_EQ(Wheels(R.output), RenamedWheels()) << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump infolist").back(), "= ok: the information list is empty");
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
    EXPECT_EQ(m_Store.RunsAfter(" download#"), std::vector<std::string>{"soap FetchNomenclature"});
    const std::string Journal = m_Store.Admin({"journal"}).output;
    const size_t iRequest = Journal.find("<function name=\"fetchNomenclature\"");
    ASSERT_NE(iRequest, std::string::npos) << Journal;
    const std::string Request = Journal.substr(iRequest, Journal.find("</request>", iRequest) - iRequest);
    EXPECT_NE(Request.find("<a name=\"CatiaPartNumber\">WHEEL-120</a><a name=\"CatiaNomenclature\">Rim set</a>"),
              std::string::npos)
        << Request;
    EXPECT_NE(Request.find("<context><o><a name=\"id\">DEMO-P100</a>"), std::string::npos) << Request;
    // The other parts beside the wheel, once each, the last child first.
    const std::string Siblings = Request.substr(Request.find("<siblings>"));
    EXPECT_LT(Siblings.find("SADDLE-130"), Siblings.find("FRAME-110")) << Siblings;
    EXPECT_EQ(Siblings.find("WHEEL-120"), std::string::npos) << Siblings;
  }
}

TEST_F(HostFetchNomenclature, TheProposalIsWrittenAndTheInstancesRenamedApart) { ExpectWrittenAndRenamedApart(); }

// A name that holds neither the part number nor the old nomenclature keeps
// itself behind the proposal, without a separator.
TEST_F(HostFetchNomenclature, ANameHoldingNeitherGetsTheProposalInFront) {
  const kdn_host_test::ProgramRun R =
      Run({"edit product Bike.CATProduct \"Rim set.1\" InstanceName Spare.1",
           "select product Bike.CATProduct WHEEL-120.1", "header KDNPrdWksCtxFetchNomenclatureCmdHdr",
           "dump product Bike.CATProduct"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(Wheels(R.output),
            (std::vector<std::string>{"    Wheel assembly.1 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 -500 "
                                      "0 0) read-only dirty file=DEMO-P120",
                                      "    Wheel assemblySpare.1 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 "
                                      "1 500 0 0) read-only dirty file=DEMO-P120"}))
      << R.output;
}

// Manual input is allowed by the exact value "true" only: with "TRUE" the
// single proposal is written at once, as without the setting.
TEST_F(HostFetchNomenclature, OnlyTheExactValueTrueAllowsManualInput) {
  ASSERT_TRUE(m_Store.AddToSchema(
      "<settings><setting name=\"FetchNomenclatureAllowManualInput\" value=\"TRUE\"/></settings>"));
  ExpectWrittenAndRenamedApart();
}

TEST_F(HostFetchNomenclature, ACountBeyondTheProposalsReadsOnlyThoseThere) {
  m_Store.Admin({"inject", "FetchNomenclature", "fetchCount = 2147483647"});
  ExpectWrittenAndRenamedApart();
  EXPECT_NE(m_Store.Admin({"journal"}).output.find("<Count>2147483647</Count>"), std::string::npos);
}

// A server that proposes nothing (Count 0): without manual input nothing is
// written and no dialog opens; with it the proposals dialog opens empty for
// the user to type the values, and Cancel there writes nothing.
TEST_F(HostFetchNomenclature, NoProposalWritesNothingOrOpensTheEmptyDialog) {
  m_Store.Admin({"inject", "FetchNomenclature", "fetchCount = 0"});
  const std::vector<std::string> Unchanged = {
      "    WHEEL-120.1 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 -500 0 0) read-only dirty file=DEMO-P120",
      "    Rim set.1 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 500 0 0) read-only dirty file=DEMO-P120"};
  for (const bool bManual : {false, true}) {
    SCOPED_TRACE(bManual ? "manual input" : "no manual input");
    if (bManual)
      ASSERT_TRUE(m_Store.AddToSchema(
          "<settings><setting name=\"FetchNomenclatureAllowManualInput\" value=\"true\"/></settings>"));
    std::vector<std::string> Lines = {"select product Bike.CATProduct WHEEL-120.1",
                                      "header KDNPrdWksCtxFetchNomenclatureCmdHdr"};
    if (bManual)
      Lines.insert(Lines.end(), {"dump dialog KDNFetchPartnumberSelectResultDialog",
                                 "dialog KDNFetchPartnumberSelectResultDialog press Cancel"});
    Lines.insert(Lines.end(), {"dump product Bike.CATProduct", "dump state"});
    const kdn_host_test::ProgramRun R = Run(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_EQ(m_Store.RunsAfter(" download#").back(), "soap FetchNomenclature") << R.output;
    EXPECT_EQ(R.output.find("dialog built: KDNFetchPartnumberSelectResultDialog") != std::string::npos, bManual)
        << R.output;
    if (bManual)
      EXPECT_EQ(ActionOf(R.output, "dump dialog KDNFetchPartnumberSelectResultDialog"),
                (std::vector<std::string>{
                    "> dump dialog KDNFetchPartnumberSelectResultDialog",
                    "  dialog \"KDNFetchPartnumberSelectResultDialog\": \"Fetch nomenclature: proposals\"",
                    "    multilist \"FPSelectResultList\": columns [\"Part number\", \"Nomenclature\", \"Description\", "
                    "\"Information\", \"internal type\", \"useNomForInst\"]",
                    "= ok: 1 widget in \"Fetch nomenclature: proposals\""}))
          << R.output;
    EXPECT_EQ(Wheels(R.output), Unchanged) << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

// What the direct write leaves on the wheel's reference: the proposal's
// nomenclature and description (the wheel's PDM description here); a
// proposal without nomenclature writes only the description and renames
// no instance.
TEST_F(HostFetchNomenclature, TheDirectWriteSetsTheReferencesNomenclatureAndDescription) {
  const std::string Wheel = "<a name=\"item_number\">WHEEL-120</a><a name=\"name\">Wheel assembly</a>";
  struct Row {
    const char* pcLabel;
    std::string wheel;        // the wheel's attributes in the store
    std::string nomenclature;  // then on the reference
    const char* pcInstance;    // an instance of the wheel afterwards
  } const Rows[] = {
      {"proposal with nomenclature",
       Wheel + "<a name=\"description\">Front or rear wheel</a>", "\"Wheel assembly\"", "\"Wheel assembly.1\""},
      {"proposal without nomenclature",
       "<a name=\"item_number\">WHEEL-120</a><a name=\"description\">Front or rear wheel</a>", "\"Rim set\"",
       "WHEEL-120.1"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcLabel);
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    const size_t At = Fixture.find(Wheel);
    ASSERT_NE(At, std::string::npos);
    Fixture.replace(At, Wheel.size(), r.wheel);
    kdn_host_test::DemoStore Store;
    ASSERT_TRUE(Store.SeedWithPassword(Fixture));
    const kdn_host_test::ProgramRun R = RunOn(
        Store, {"select product Bike.CATProduct WHEEL-120.1", "header KDNPrdWksCtxFetchNomenclatureCmdHdr",
                std::string("expect product Bike.CATProduct ") + r.pcInstance + " Nomenclature " + r.nomenclature,
                std::string("expect product Bike.CATProduct ") + r.pcInstance + " DescriptionRef \"Front or rear wheel\"",
                "dump state"});
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

// Forced renaming ("FetchPnForceReplaceInstanceName" exactly "true"):
// whatever the instances were called (here by the part number and by the
// old nomenclature), they are numbered after the proposal in the order of
// the bike's children, the first wheel .1. Any other value renames them as
// without the setting.
TEST_F(HostFetchNomenclature, ForcedRenamingNumbersTheInstancesInTheOrderOfTheChildren) {
  const std::vector<std::string> Forced = {
      "    Wheel assembly.1 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 -500 0 0) read-only dirty "
      "file=DEMO-P120",
      "    Wheel assembly.2 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 500 0 0) read-only dirty "
      "file=DEMO-P120"};
  const struct {
    const char* pcValue;
    const std::vector<std::string>& wheels;
  } Rows[] = {{"true", Forced}, {"TRUE", RenamedWheels()}};
  for (const auto& r : Rows) {
    const char* pcValue = r.pcValue;
    SCOPED_TRACE(pcValue);
    kdn_host_test::DemoStore Store;
    ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    ASSERT_TRUE(Store.AddToSchema(std::string("<settings><setting name=\"FetchPnForceReplaceInstanceName\" value=\"") +
                                  pcValue + "\"/></settings>"));
    const kdn_host_test::ProgramRun R =
        RunOn(Store, {"select product Bike.CATProduct WHEEL-120.1", "header KDNPrdWksCtxFetchNomenclatureCmdHdr",
                      "dump product Bike.CATProduct"});
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_EQ(Wheels(R.output), r.wheels) << R.output;
  }
}

// With manual input allowed ("FetchNomenclatureAllowManualInput") the
// proposal is offered in the nomenclature dialog (its part numbers and
// types are empty); OK there writes it and renames the wheels as the direct
// write does, Cancel writes nothing.
TEST_F(HostFetchNomenclature, TheProposalDialogOffersTheProposal) {
  ASSERT_TRUE(m_Store.AddToSchema(
      "<settings><setting name=\"FetchNomenclatureAllowManualInput\" value=\"true\"/></settings>"));
  for (const char* pcButton : {"OK", "Cancel"}) {
    SCOPED_TRACE(pcButton);
    const kdn_host_test::ProgramRun R =
        Run({"select product Bike.CATProduct WHEEL-120.1", "header KDNPrdWksCtxFetchNomenclatureCmdHdr",
             "dump dialog KDNFetchPartnumberSelectResultDialog",
             std::string("dialog KDNFetchPartnumberSelectResultDialog press ") + pcButton,
             "dump product Bike.CATProduct", "dump state"});
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump dialog KDNFetchPartnumberSelectResultDialog"),
              (std::vector<std::string>{
                  "> dump dialog KDNFetchPartnumberSelectResultDialog",
                  "  dialog \"KDNFetchPartnumberSelectResultDialog\": \"Fetch nomenclature: proposals\"",
                  "    multilist \"FPSelectResultList\": columns [\"Part number\", \"Nomenclature\", \"Description\", "
                  "\"Information\", \"internal type\", \"useNomForInst\"]; row 0* [\"\", \"Wheel assembly\", \"  \", "
                  "\"DEMO-P120  \", \"\", \"true\"]",
                  "= ok: 1 widget in \"Fetch nomenclature: proposals\""}))
        << R.output;
    if (std::string(pcButton) == "OK")
      EXPECT_EQ(Wheels(R.output), RenamedWheels()) << R.output;
    else
      EXPECT_EQ(Wheels(R.output),
                (std::vector<std::string>{"    WHEEL-120.1 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 -500 0 "
                                          "0) read-only dirty file=DEMO-P120",
                                          "    Rim set.1 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 500 0 "
                                          "0) read-only dirty file=DEMO-P120"}))
          << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

// What is refused before anything is sent: two products picked, for either
// fetch (the information that the command works on one node), and the part-number
// fetch in a store without part classes, whose type dialog offers no type
// (its OK cannot be pressed: the user cancels).
TEST_F(HostFetchNomenclature, RefusalsSendNothing) {
  struct Case {
    const char* header;
    std::vector<std::string> selection;
    std::string shown;
    std::vector<std::string> then;
  } const Cases[] = {
      {"KDNPrdWksCtxFetchNomenclatureCmdHdr",
       {"select product Bike.CATProduct WHEEL-120.1", "select more product Bike.CATProduct Saddle.1"},
       "  box information \"Information 1037\": This action works on one node only. -> OK (no answer queued: the safe "
       "default)",
       {}},
      {"KDNPrdWksCtxFetchPartnumberCmdHdr",
       {"select product Bike.CATProduct WHEEL-120.1", "select more product Bike.CATProduct Saddle.1"},
       "  box information \"Information 1037\": This action works on one node only. -> OK (no answer queued: the safe "
       "default)",
       {}},
      {"KDNPrdWksCtxFetchPartnumberCmdHdr",
       {"select product Bike.CATProduct WHEEL-120.1"},
       "= failed as expected: OK of \"Fetch part number: part type\" cannot be pressed: the dialog is hidden or the "
       "button disabled",
       {"fails dialog KDNFetchPartnumberSelectTypeDialog press OK",
        "dialog KDNFetchPartnumberSelectTypeDialog press Cancel"}},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.header);
    std::vector<std::string> Lines = c.selection;
    Lines.push_back(std::string("header ") + c.header);
    Lines.insert(Lines.end(), c.then.begin(), c.then.end());
    Lines.insert(Lines.end(), {"dump infolist", "dump product Bike.CATProduct", "dump state"});
    const kdn_host_test::ProgramRun R = Run(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_EQ(LinesStartingWith(R.output, {c.shown}), std::vector<std::string>{c.shown}) << R.output;
    EXPECT_EQ(m_Store.Admin({"journal"}).output.find(" Fetch"), std::string::npos);
    // Refused at the selection: no type dialog is opened.
    EXPECT_EQ(R.output.find("dialog built: KDNFetchPartnumberSelectTypeDialog") != std::string::npos, !c.then.empty())
        << R.output;
    EXPECT_EQ(Wheels(R.output),
              (std::vector<std::string>{
                  "    WHEEL-120.1 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 -500 0 0) read-only dirty file=DEMO-P120",
                  "    Rim set.1 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 500 0 0) read-only dirty file=DEMO-P120"}));
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

// A product the schema gives a special node behaviour (here the wheel
// assembly, skipped by its part-number prefix) is refused by either fetch
// as a wrong selection: the information that the command works on one node,
// no dialog, nothing sent, the names as they were.
TEST_F(HostFetchNomenclature, AProductWithASpecialBehaviourIsRefused) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  ASSERT_TRUE(Store.AddToSchema("<catiaNodeBehaviorDefinitions ignoreLeafComponents=\"false\" "
                                "allowDeactivatedNodes=\"false\"><catiaNodeBehavior catiaNodeType=\"CATProduct\" "
                                "partNumberPrefix=\"WHEEL-\" behavior=\"IgnoreNode\"/></catiaNodeBehaviorDefinitions>"));
  for (const char* pcHeader : {"KDNPrdWksCtxFetchNomenclatureCmdHdr", "KDNPrdWksCtxFetchPartnumberCmdHdr"}) {
    SCOPED_TRACE(pcHeader);
    const kdn_host_test::ProgramRun R = RunOn(
        Store, {"select product Bike.CATProduct WHEEL-120.1", std::string("header ") + pcHeader, "dump infolist",
                "dump product Bike.CATProduct", "dump state"});
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
              std::vector<std::string>{"  box information \"Information 1037\": This action works on one node only. -> "
                                       "OK (no answer queued: the safe default)"})
        << R.output;
    EXPECT_EQ(R.output.find("dialog built: KDNFetch"), std::string::npos) << R.output;
    EXPECT_EQ(Store.Admin({"journal"}).output.find(" Fetch"), std::string::npos);
    // The two instances keep the names given them; the load links neither
    // (the wheel assembly is passed over), so neither is read-only.
    EXPECT_EQ(Wheels(R.output),
              (std::vector<std::string>{
                  "    WHEEL-120.1 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 -500 0 0) dirty",
                  "    Rim set.1 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 500 0 0) dirty"}))
        << R.output;
    EXPECT_EQ(R.output.find("Wheel assembly"), std::string::npos) << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

// The wheel assembly is a node that the site's node behaviours pass over,
// while PDM still holds it below the bike: its two instances come with the
// bike's document and stay the only ones, with or without a link; PDM is
// left as it was.
TEST(HostLoadStructureNodeBehaviour, AnInstancePassedOverIsNotAttachedAgain) {
  for (const char* pcBehaviour : {"IgnoreNode", "SkipNode"}) {
    SCOPED_TRACE(pcBehaviour);
    kdn_host_test::DemoStore Store;
    ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    ASSERT_TRUE(Store.AddToSchema(std::string("<catiaNodeBehaviorDefinitions ignoreLeafComponents=\"false\" "
                                              "allowDeactivatedNodes=\"false\"><catiaNodeBehavior "
                                              "catiaNodeType=\"CATProduct\" partNumberPrefix=\"WHEEL-\" behavior=\"") +
                                  pcBehaviour + "\"/></catiaNodeBehaviorDefinitions>"));
    const std::string usStoreBefore = Store.Admin({"dump store"}).output;
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                               "close KDNQueryDialog", "dump product Bike.CATProduct", "dump infolist"});
    const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump product Bike.CATProduct").back(), "= ok: 16 products in the tree of Bike.CATProduct")
        << R.output;
    EXPECT_EQ(Wheels(R.output),
              (std::vector<std::string>{"    WheelAssy.1 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 -500 0 0)",
                                        "    WheelAssy.2 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 500 0 0)"}))
        << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump infolist").back(), "= ok: the information list is empty") << R.output;
    EXPECT_EQ(Store.Admin({"dump store"}).output, usStoreBefore);
  }
}

}  // namespace
