// The fetch-part-number command through the host against the peer on its
// SQLite store (the BOM store): a part of the robot picked in its product
// tree, the part-number type chosen in the type dialog, the store's next
// numbers of that class proposed; one proposal is written at once, several
// are offered in the result dialog, none leaves the part as it was, and a
// cancel anywhere gives the part its former PDM type back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

// The BOM store with two part classes beside "Component": "Standard"
// numbered once, "Spare" without numbered items; the three of them and
// "Assembly" may be created. The one numbered item of "Standard" has the
// part number iStandard.
bool FpnSeed(kdn_host_test::BomStore& Store, const std::string& iStandard = "STD-0042") {
  std::string Fixture = kdn_host_test::BomStore::BomFixture();
  const std::string Cad = "<objectClass name=\"CAD\"/>";
  const size_t iAt = Fixture.find(Cad);
  if (iAt == std::string::npos) return false;
  Fixture.insert(iAt, "<objectClass name=\"Standard\" part=\"true\"/>\n  <objectClass name=\"Spare\" part=\"true\"/>\n  ");
  Fixture.insert(Fixture.find("<item key=\"BOM-A100\""),
                 "<item key=\"BOM-S900\" class=\"Standard\"><a name=\"item_number\">" + iStandard +
                     "</a><info name=\"CatiaPartNumber\">" + iStandard + "</info></item>\n  ");
  return Store.SeedBom(Fixture) &&
         Store.AddToObjectClasses({"Component", "Standard", "Spare", "Assembly"}, "<action name=\"Create\"/>");
}

// Logged in, the robot's structure loaded, the link of the arm picked in
// its product tree and the command's entry of its context menu taken;
// then the lines.
kdn_host_test::ProgramRun FpnRun(const kdn_host_test::BomStore& Store, const std::vector<std::string>& iLines) {
  std::vector<std::string> Lines = Store.PartFound("Assembly", "ROBOT-100");
  Lines.insert(Lines.end(), {kdn_host_test::BomStore::LoadFromResultList("Assembly"), "close KDNQueryDialog",
                             "select product Robot.CATProduct Arm.1/Link.1", "header KDNPrdWksCtxFetchPartnumberCmdHdr"});
  Lines.insert(Lines.end(), iLines.begin(), iLines.end());
  return Store.RunHost(Lines);
}

class HostFetchPartnumber : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(FpnSeed(m_Store)); }
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const { return FpnRun(m_Store, iLines); }
  kdn_host_test::BomStore m_Store;
};

// The arm's link (a CATPart) as dump product shows it.
std::string FpnLinkLine(const kdn_host_test::ProgramRun& R, const std::string& iDump, int iNth = 1) {
  for (const std::string& Line : ActionOf(R.output, iDump, iNth))
    if (Line.find("(Link.CATPart)") != std::string::npos) return Line;
  return "<no link>";
}

// The type dialog's list as dump dialog shows it, with the selected row.
std::string FpnTypeList(const std::string& iSelected) {
  std::string Rows;
  const char* const Classes[] = {"Component", "Standard", "Spare"};
  for (int i = 0; i < 3; i++)
    Rows += std::string("; row ") + std::to_string(i) + (Classes[i] == iSelected ? "*" : "") + " [\"" + Classes[i] +
            " (BOM type)\", \"" + Classes[i] + "\"]";
  return "    multilist \"FPSelectTypeList\": columns [\"Object type:\", \"internal type\"]" + Rows;
}

// The three answers of the store, chosen by the part type: several
// proposals (Component) offered in the result dialog, the user takes the
// third; one (Standard) written at once; none (Spare) leaves the link as it
// was. The part type the link has afterwards is the row the type dialog
// selects when it opens again. Every fetch sends the link with the chosen
// class, the arm as its context and the bolt beside it.
TEST_F(HostFetchPartnumber, OneSeveralOrNoProposals) {
  struct Case {
    const char* name;
    const char* chosen;  // the class sent
    std::vector<std::string> lines;
    const char* path;     // the link's instance afterwards
    std::string link;     // the link afterwards
    std::string type;     // its part type afterwards
    bool bResultDialog;
  } const Cases[] = {
      {"several", "Component",
       {"dialog KDNFetchPartnumberSelectTypeDialog press OK", "dump dialog KDNFetchPartnumberSelectResultDialog",
        "dialog KDNFetchPartnumberSelectResultDialog row FPSelectResultList 2",
        "dialog KDNFetchPartnumberSelectResultDialog press OK"},
       "Arm.1/PLATE-122.1",
       "      PLATE-122.1 -> PLATE-122 (Link.CATPart) read-only dirty",
       "Component",
       true},
      {"one", "Standard",
       {"dialog KDNFetchPartnumberSelectTypeDialog row FPSelectTypeList 1",
        "dialog KDNFetchPartnumberSelectTypeDialog press OK"},
       "Arm.1/STD-0043.1",
       "      STD-0043.1 -> STD-0043 (Link.CATPart) read-only dirty",
       "Standard",
       false},
      {"none", "Spare",
       {"dialog KDNFetchPartnumberSelectTypeDialog row FPSelectTypeList 2",
        "dialog KDNFetchPartnumberSelectTypeDialog press OK"},
       "Arm.1/Link.1",
       "      Link.1 -> LINK-111 (Link.CATPart) read-only rel=BOM-B111 file=BOM-C111",
       "Component",
       false},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    kdn_host_test::BomStore Store;
    ASSERT_TRUE(FpnSeed(Store));
    std::vector<std::string> Lines = {"dump dialog KDNFetchPartnumberSelectTypeDialog"};
    Lines.insert(Lines.end(), c.lines.begin(), c.lines.end());
    Lines.insert(Lines.end(), {"dump product Robot.CATProduct", "dump infolist", "select product Robot.CATProduct " + std::string(c.path),
                               "header KDNPrdWksCtxFetchPartnumberCmdHdr",
                               "dump dialog KDNFetchPartnumberSelectTypeDialog",
                               "dialog KDNFetchPartnumberSelectTypeDialog press Cancel", "dump state"});
    const kdn_host_test::ProgramRun R = FpnRun(Store, Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump dialog KDNFetchPartnumberSelectTypeDialog", 1),
              (std::vector<std::string>{"> dump dialog KDNFetchPartnumberSelectTypeDialog",
                                        "  dialog \"KDNFetchPartnumberSelectTypeDialog\": \"Fetch part number: part type\"",
                                        FpnTypeList("Component"),
                                        "= ok: 1 widget in \"Fetch part number: part type\""}))
        << R.output;
    EXPECT_EQ(FpnLinkLine(R, "dump product Robot.CATProduct"), c.link) << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump dialog KDNFetchPartnumberSelectTypeDialog", 2).at(2), FpnTypeList(c.type))
        << R.output;
    EXPECT_EQ(!LinesStartingWith(R.output, {"  dialog shown: KDNFetchPartnumberSelectResultDialog"}).empty(),
              c.bResultDialog)
        << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump infolist").back(), "= ok: the information list is empty") << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
    if (c.bResultDialog) {
      EXPECT_EQ(ActionOf(R.output, "dump dialog KDNFetchPartnumberSelectResultDialog"),
                (std::vector<std::string>{
                    "> dump dialog KDNFetchPartnumberSelectResultDialog",
                    "  dialog \"KDNFetchPartnumberSelectResultDialog\": \"Fetch part number: proposals\"",
                    "    multilist \"FPSelectResultList\": columns [\"Part number\", \"Nomenclature\", \"Description\", "
                    "\"Information\", \"internal type\", \"useNomForInst\"]; row 0* [\"LINK-112\", \"\", \"  \", \"Next "
                    "number after LINK-111  \", \"Component\", \"false\"]; row 1 [\"BOLT-113\", \"\", \"  \", \"Next "
                    "number after BOLT-112  \", \"Component\", \"false\"]; row 2 [\"PLATE-122\", \"\", \"  \", \"Next "
                    "number after PLATE-121  \", \"Component\", \"false\"]; row 3 [\"WASHER-123\", \"\", \"  \", \"Next "
                    "number after WASHER-122  \", \"Component\", \"false\"]",
                    "= ok: 1 widget in \"Fetch part number: proposals\""}))
          << R.output;
    }
    // One request, of the class chosen, with the link's context.
    const std::string Journal = Store.Admin({"journal"}).output;
    const size_t iRequest = Journal.find("<function name=\"fetchPartnumber\" information");
    ASSERT_NE(iRequest, std::string::npos) << Journal;
    EXPECT_EQ(Journal.find("<function name=\"fetchPartnumber\" information", iRequest + 1), std::string::npos);
    const std::string Request = Journal.substr(iRequest, Journal.find("</request>", iRequest) - iRequest);
    const std::string ChosenClass = std::string("<a name = \"Class\" >") + c.chosen + "</a>";
    EXPECT_NE(Request.find("<a name=\"CatiaPartNumber\">LINK-111</a>"), std::string::npos) << Request;
    EXPECT_NE(Request.find(ChosenClass), std::string::npos) << Request;
    EXPECT_NE(Request.find("<context><o><a name=\"id\">BOM-A110</a>"), std::string::npos) << Request;
    EXPECT_NE(Request.find("<siblings><o><a name=\"id\">BOM-K112</a>"), std::string::npos) << Request;
  }
}

// A class that the father's class forbids below it (the arm is an
// assembly) is not offered; the row of the link's own type is selected.
TEST(HostFetchPartnumberTypes, AClassTheFatherForbidsIsNotOffered) {
  kdn_host_test::BomStore Store;
  ASSERT_TRUE(FpnSeed(Store));
  ASSERT_TRUE(Store.AddToObjectClass(
      "Assembly", "<settings><setting name=\"DisallowChildNodeTypesForCreate\" value=\"Standard\"/></settings>"));
  const kdn_host_test::ProgramRun R =
      FpnRun(Store, {"dump dialog KDNFetchPartnumberSelectTypeDialog",
                     "dialog KDNFetchPartnumberSelectTypeDialog press Cancel", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Dump = ActionOf(R.output, "dump dialog KDNFetchPartnumberSelectTypeDialog");
  ASSERT_GE(Dump.size(), 3u) << R.output;
  EXPECT_EQ(Dump.at(2),
            "    multilist \"FPSelectTypeList\": columns [\"Object type:\", \"internal type\"]; row 0* "
            "[\"Component (BOM type)\", \"Component\"]; row 1 [\"Spare (BOM type)\", \"Spare\"]")
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// Cancel in the type dialog sends nothing. With manual input allowed the
// one proposal of "Standard" is offered in the result dialog: its Cancel
// gives the link its former type back, its Apply opens the dialog of typed
// values, which start with the link's own and are written on OK.
TEST_F(HostFetchPartnumber, CancelChangesNothingAndTypedValuesAreWritten) {
  {
    const kdn_host_test::ProgramRun R =
        Run({"dialog KDNFetchPartnumberSelectTypeDialog row FPSelectTypeList 1",
             "dialog KDNFetchPartnumberSelectTypeDialog press Cancel", "dump product Robot.CATProduct", "dump state"});
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_EQ(FpnLinkLine(R, "dump product Robot.CATProduct"),
              "      Link.1 -> LINK-111 (Link.CATPart) read-only rel=BOM-B111 file=BOM-C111");
    EXPECT_EQ(m_Store.Admin({"journal"}).output.find("fetchPartnumber"), std::string::npos);
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
  ASSERT_TRUE(m_Store.AddToSchema("<settings><setting name=\"FetchPnAllowManualInput\" value=\"true\"/></settings>"));
  {
    const kdn_host_test::ProgramRun R = Run(
        {"dialog KDNFetchPartnumberSelectTypeDialog row FPSelectTypeList 1",
         "dialog KDNFetchPartnumberSelectTypeDialog press OK", "dialog KDNFetchPartnumberSelectResultDialog press Cancel",
         "dump product Robot.CATProduct", "select product Robot.CATProduct Arm.1/Link.1",
         "header KDNPrdWksCtxFetchPartnumberCmdHdr", "dump dialog KDNFetchPartnumberSelectTypeDialog",
         "dialog KDNFetchPartnumberSelectTypeDialog row FPSelectTypeList 1",
         "dialog KDNFetchPartnumberSelectTypeDialog press OK", "dialog KDNFetchPartnumberSelectResultDialog press Apply",
         "dump dialog KDNFetchPartnumberSelectResultManual",
         "dialog KDNFetchPartnumberSelectResultManual set EditorPartNumber LINK-900",
         "dialog KDNFetchPartnumberSelectResultManual set EditorNomenclature \"Link, long\"",
         "dialog KDNFetchPartnumberSelectResultManual press OK", "dump product Robot.CATProduct",
         "expect product Robot.CATProduct Arm.1/LINK-900.1 Nomenclature \"Link, long\"", "dump state"});
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_EQ(FpnLinkLine(R, "dump product Robot.CATProduct"),
              "      Link.1 -> LINK-111 (Link.CATPart) read-only rel=BOM-B111 file=BOM-C111")
        << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump dialog KDNFetchPartnumberSelectTypeDialog").at(2), FpnTypeList("Component"))
        << "the cancel gave the link its type back";
    // The typed values start with the link's own.
    EXPECT_EQ(ActionOf(R.output, "dump dialog KDNFetchPartnumberSelectResultManual"),
              (std::vector<std::string>{"> dump dialog KDNFetchPartnumberSelectResultManual",
                                        "  dialog \"KDNFetchPartnumberSelectResultManual\": \"Fetch part number: your values\"",
                                        "    frame \"Frame1\"",
                                        "      label \"PartNumberLB\": \"Part number\"",
                                        "      editor \"EditorPartNumber\": \"LINK-111\"",
                                        "      frame \"EmptyFrame1\"",
                                        "        separator \"pSeparator1\"",
                                        "      label \"NomenclatureLB\": \"Nomenclature\"",
                                        "      editor \"EditorNomenclature\": \"Link\"",
                                        "      frame \"EmptyFrame2\"",
                                        "        separator \"pSeparator2\"",
                                        "      label \"DescriptionLB\": \"Description\"",
                                        "      editor \"EditorDescription\": \"\"",
                                        "      frame \"EmptyFrame3\"",
                                        "        separator \"pSeparator3\"",
                                        "    frame \"Frame2\"",
                                        "      check \"CBUseNomenclatureForInstanceName\": off",
                                        "= ok: 15 widgets in \"Fetch part number: your values\""}))
        << R.output;
    // The instance named after the typed part number in place of the old
    // nomenclature.
    EXPECT_EQ(FpnLinkLine(R, "dump product Robot.CATProduct", 2), "      LINK-900.1 -> LINK-900 (Link.CATPart) read-only dirty")
        << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

// A part number typed by hand with the instance names to follow an empty
// nomenclature: the link takes the number and keeps its instance name, and
// the arm, whose document holds the link's instance, is modified all the
// same, so that the next update takes it along.
// Closing the frame of any of the three fetch dialogs in CATIA's document
// area is a cancel: the dialog ends, nothing is written into the link, and
// the link keeps its former PDM type.
TEST(HostFetchPartnumberFrames, ClosingTheFrameOfAFetchDialogCancelsIt) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    const char* closed;
    const char* title;
    bool bFetched;
  };
  const std::vector<std::string> ToResult = {"dialog KDNFetchPartnumberSelectTypeDialog row FPSelectTypeList 1",
                                             "dialog KDNFetchPartnumberSelectTypeDialog press OK"};
  std::vector<std::string> ToManual = ToResult;
  ToManual.push_back("dialog KDNFetchPartnumberSelectResultDialog press Apply");
  const Case Cases[] = {
      {"type", {"dialog KDNFetchPartnumberSelectTypeDialog row FPSelectTypeList 1"},
       "KDNFetchPartnumberSelectTypeDialog", "Fetch part number: part type", false},
      {"proposals", ToResult, "KDNFetchPartnumberSelectResultDialog", "Fetch part number: proposals", true},
      {"typed values", ToManual, "KDNFetchPartnumberSelectResultManual", "Fetch part number: your values", true},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    kdn_host_test::BomStore Store;
    ASSERT_TRUE(FpnSeed(Store));
    ASSERT_TRUE(Store.AddToSchema("<settings><setting name=\"FetchPnAllowManualInput\" value=\"true\"/></settings>"));
    std::vector<std::string> Lines = c.lines;
    const std::string Close = std::string("dialog ") + c.closed + " press MDIClose";
    Lines.insert(Lines.end(), {Close, "dump product Robot.CATProduct", "select product Robot.CATProduct Arm.1/Link.1",
                               "header KDNPrdWksCtxFetchPartnumberCmdHdr",
                               "dump dialog KDNFetchPartnumberSelectTypeDialog",
                               "dialog KDNFetchPartnumberSelectTypeDialog press Cancel", "dump state"});
    const kdn_host_test::ProgramRun R = FpnRun(Store, Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_EQ(ActionOf(R.output, Close).back(), std::string("= ok: \"") + c.title + "\" closed with its frame")
        << R.output;
    EXPECT_EQ(FpnLinkLine(R, "dump product Robot.CATProduct"),
              "      Link.1 -> LINK-111 (Link.CATPart) read-only rel=BOM-B111 file=BOM-C111")
        << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump dialog KDNFetchPartnumberSelectTypeDialog").at(2), FpnTypeList("Component"))
        << "the link keeps its type";
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
    EXPECT_EQ(Store.Admin({"journal"}).output.find("fetchPartnumber") != std::string::npos, c.bFetched);
  }
}

TEST_F(HostFetchPartnumber, ANewNumberWithoutRenameMarksTheFathersDocument) {
  ASSERT_TRUE(m_Store.AddToSchema("<settings><setting name=\"FetchPnAllowManualInput\" value=\"true\"/></settings>"));
  const kdn_host_test::ProgramRun R =
      Run({"dialog KDNFetchPartnumberSelectTypeDialog row FPSelectTypeList 1",
           "dialog KDNFetchPartnumberSelectTypeDialog press OK", "dialog KDNFetchPartnumberSelectResultDialog press Apply",
           "dialog KDNFetchPartnumberSelectResultManual set EditorPartNumber LINK-901",
           "dialog KDNFetchPartnumberSelectResultManual set EditorNomenclature \"\"",
           "dialog KDNFetchPartnumberSelectResultManual check CBUseNomenclatureForInstanceName on",
           "dialog KDNFetchPartnumberSelectResultManual press OK", "dump product Robot.CATProduct", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(FpnLinkLine(R, "dump product Robot.CATProduct"),
            "      Link.1 -> LINK-901 (Link.CATPart) read-only dirty rel=BOM-B111")
      << R.output;
  const std::vector<std::string> Arm = LinesStartingWith(R.output, {"    Arm.1 -> "});
  ASSERT_EQ(Arm.size(), 1u) << R.output;
  EXPECT_NE(Arm[0].find(" dirty"), std::string::npos) << Arm[0];
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// What the server sends is not trusted: a proposal whose part number the
// system cannot use (it becomes a file name) is refused with its message
// before anything is written, and the link keeps its part number and type;
// a server that claims 2147483647 proposals and sends four is read as four.
TEST(HostFetchPartnumberFaults, AnUnusablePartNumberIsRefusedAndAHugeCountReadsWhatIsThere) {
  {
    kdn_host_test::BomStore Store;
    ASSERT_TRUE(FpnSeed(Store, "STD/0042"));
    const kdn_host_test::ProgramRun R =
        FpnRun(Store, {"dialog KDNFetchPartnumberSelectTypeDialog row FPSelectTypeList 1",
                       "fails dialog KDNFetchPartnumberSelectTypeDialog press OK", "dump product Robot.CATProduct",
                       "header KDNPrdWksCtxFetchPartnumberCmdHdr", "dump dialog KDNFetchPartnumberSelectTypeDialog",
                       "dialog KDNFetchPartnumberSelectTypeDialog press Cancel", "dump state"});
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    const std::vector<std::string> Boxes = LinesStartingWith(R.output, {"  box error"});
    ASSERT_EQ(Boxes.size(), 1u) << R.output;
    EXPECT_NE(Boxes[0].find("STD/0043"), std::string::npos) << Boxes[0];
    EXPECT_EQ(FpnLinkLine(R, "dump product Robot.CATProduct"),
              "      Link.1 -> LINK-111 (Link.CATPart) read-only rel=BOM-B111 file=BOM-C111");
    EXPECT_EQ(ActionOf(R.output, "dump dialog KDNFetchPartnumberSelectTypeDialog").at(2), FpnTypeList("Component"));
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
  {
    kdn_host_test::BomStore Store;
    ASSERT_TRUE(FpnSeed(Store));
    ASSERT_EQ(Store.Admin({"inject", "FetchPartnumber", "fetchCount = 2147483647"}).iExitCode, 0);
    const kdn_host_test::ProgramRun R =
        FpnRun(Store, {"dialog KDNFetchPartnumberSelectTypeDialog press OK",
                       "dialog KDNFetchPartnumberSelectResultDialog row FPSelectResultList 3",
                       "dialog KDNFetchPartnumberSelectResultDialog press OK", "dump product Robot.CATProduct",
                       "dump state"});
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_NE(Store.Admin({"journal"}).output.find("<Count>2147483647</Count>"), std::string::npos);
    EXPECT_EQ(FpnLinkLine(R, "dump product Robot.CATProduct"),
              "      WASHER-123.1 -> WASHER-123 (Link.CATPart) read-only dirty")
        << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

}  // namespace
