// The 2D CATProduct of a session that keeps them, through the host against
// the peer on a variant of its BOM store: the bracket, a CATProduct kept in
// PDM as a CAD document of no part, holds the link's CATPart, the document
// of the link's part. Loaded on its own from its CAD document, it is the
// root of its structure and an auxiliary file whose child is in PDM: the
// create dialog the server asks for during its update offers the box that
// marks it as the session's 2D CATProduct.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostSyncPartRoadSupport.h"
#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_sync_2d_product {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

// The BOM store with the bracket BRACKET-119 (BOM-C119), a CAD Product of no
// part whose CAD structure holds the link's CATPart (Pin.1), and a session
// that keeps 2D CATProducts.
std::string BracketFixture() {
  std::string Fixture = kdn_host_test::BomStore::BomFixture();
  const std::string Bracket =
      "<item key=\"BOM-C119\" class=\"CAD Product\">\n"
      "    <a name=\"item_number\">BRACKET-119</a><a name=\"name\">Bracket</a><a name=\"state\">Preliminary</a>\n"
      "    <info name=\"CatiaPartNumber\">BRACKET-119</info>\n"
      "    <file name=\"Bracket.CATProduct\">CATStandInDocument\t1\tCATProduct\nproduct\t1\tBRACKET-119\n"
      "pprop\t1\tnomenclature\tBracket\ninstance\t1\tPin.1\tfile\tLink.CATPart\t\n"
      "instance\t1\tSpacer.1\tfile\tSpacer.CATPart\t\nend\n</file>\n  </item>\n  ";
  const std::string Structure =
      "<relation key=\"BOM-S191\" class=\"CAD Structure\" left=\"BOM-C119\" right=\"BOM-C111\" "
      "instance=\"Pin.1\" offset=\"0 0 0\"/>\n  ";
  const bool b1 = kdn_host_test::DemoStore::ReplaceText(Fixture, "<item key=\"BOM-C111\"", Bracket + "<item key=\"BOM-C111\"");
  const bool b2 = kdn_host_test::DemoStore::ReplaceText(Fixture, "<relation key=\"BOM-M110\"",
                                             Structure + "<relation key=\"BOM-M110\"");
  const bool b3 = kdn_host_test::DemoStore::AddSessionSettings(
          Fixture, {{"Use2DCatProduct", "true"}, {"2DCatPrdAttribute", "Kdn2DCatProduct"}});
  if (!b1 || !b2 || !b3) return std::string();
  return Fixture;
}

class HostSync2DProduct : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string Fixture = BracketFixture();
    ASSERT_FALSE(Fixture.empty());
    ASSERT_TRUE(m_Store.SeedBom(Fixture));
    ASSERT_TRUE(m_Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"
                                    "<attribute name=\"Kdn2DCatProduct\" displayName=\"2D CATProduct\"/>"
                                    "<dataSource name=\"YesNo\" type=\"BooleanValueList\"><value name=\"Y\" "
                                    "booleanValue=\"true\"/><value name=\"N\" booleanValue=\"false\"/></dataSource>"));
    // The CAD document's forms hold the 2D CATProduct's check box.
    const std::string Fields =
        "<formAttribute name=\"name\" widgetType=\"SingleLineEditor\" mode=\"update\"/><formAttribute "
        "name=\"Kdn2DCatProduct\" widgetType=\"SingleCheckBox\" mode=\"update\" kdnAttrInfo=\"2DProduct\" "
        "dataSource=\"YesNo\"/>";
    for (const char* pcForm : {"Create", "Register"})
      ASSERT_TRUE(m_Store.AddToObjectClass("CAD Product",
                                           std::string("<form name=\"") + pcForm + "\">" + Fields + "</form>"));
    ASSERT_EQ(m_Store.Admin({"inject", "SynchronizePart", "syncDialog = BRACKET-119 | CAD Product; answerEdit = <transactionStatus>WAITING_FOR_USER | <transactionStatus>WORKING"}).iExitCode, 0);
  }
  // Logged in, the robot loaded from its part (the link's CATPart comes in
  // with it), then the bracket from its CAD document, checked out, a
  // second instance of the link's CATPart inserted in CATIA; then the lines.
  std::vector<std::string> BracketChanged(const std::vector<std::string>& iThen) const {
    std::vector<std::string> Lines = m_Store.PartFound("Assembly", "ROBOT-100");
    Lines.insert(Lines.end(),
                 {kdn_host_test::BomStore::LoadFromResultList("Assembly"),
                  "dialog KDNQueryDialog select KDNQueryList \"CAD Product\"",
                  "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Product/item_number\" BRACKET-119",
                  "dialog KDNQueryDialog press OK", kdn_host_test::BomStore::LoadFromResultList("CAD Product"),
                  "close KDNQueryDialog", "checkout item_number=BRACKET-119",
                  "edit product Bracket.CATProduct . Nomenclature \"Bracket 2D\""});
    Lines.insert(Lines.end(), iThen.begin(), iThen.end());
    return Lines;
  }
  kdn_host_test::BomStore m_Store;
};

// The registry's reference attributes of a part number, as "dump registry"
// printed them the iNth time ("" when it printed none).
std::string S2dReference(const std::string& iOutput, const std::string& iPartNumber, int iNth) {
  const std::vector<std::string> Lines = LinesStartingWith(
      kdn_host_test::Joined(ActionOf(iOutput, "dump registry", iNth)), {"  registry PersRefAttrNvSet: " + iPartNumber + " -> "});
  return Lines.empty() ? std::string() : Lines[0];
}

// The "synchronizePart" requests of the journal, in order.
std::vector<std::string> S2dRequests(const std::string& iOutput) {
  std::vector<std::string> Requests;
  for (const std::string& Line : ActionOf(iOutput, "dump journal SynchronizePart"))
    if (Line.rfind("      <function name=\"synchronizePart\"", 0) == 0) Requests.push_back(Line);
  return Requests;
}

// The server asks for the bracket's create dialog; its box is offered (the
// bracket is the root, an auxiliary file, its one readable child is in PDM,
// the other a broken link). Checking it makes the bracket the session's 2D
// CATProduct and the link's CATPart an auxiliary file of it (recorded as a
// former BOM node; the broken link is left as it is), so that OK sends the
// bracket as a 2D CATProduct with the link as its auxiliary file. The run's
// end puts the link back into the BOM, and the update completes.
TEST_F(HostSync2DProduct, TheBoxMakesTheBracketTheSessions2DCatProduct) {
  const std::string Check = "dialog KDNCreateClassAttrsDialog check \"Kdn2DCatProduct#2\" on";
  const kdn_host_test::ProgramRun R = m_Store.RunHost(BracketChanged(
      {"header KDNGenWksUpdatePdmCmdHdr", "dialog KDNUpdateParamsDialog press UpdateButton", "dump registry", Check,
       "dump registry", "dialog KDNCreateClassAttrsDialog press OK", "dump journal SynchronizePart", "dump registry",
       "dump state"}));
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(S2dReference(R.output, "LINK-111", 1),
            "  registry PersRefAttrNvSet: LINK-111 -> {PdmFileNameAtLoad=Link.CATPart, IgnoreAtUpdateRef=false, "
            "IsAuxFile=false, AdditionalPdmPartTypeForNonBom=}")
      << R.output;
  ASSERT_FALSE(ActionOf(R.output, Check).empty()) << R.output;
  EXPECT_EQ(ActionOf(R.output, Check).back(), "= ok: \"Kdn2DCatProduct\" on in \"PDM attributes of BRACKET-119\"")
      << R.output;
  EXPECT_EQ(S2dReference(R.output, "LINK-111", 2),
            "  registry PersRefAttrNvSet: LINK-111 -> {PdmFileNameAtLoad=Link.CATPart, IgnoreAtUpdateRef=false, "
            "AdditionalPdmPartTypeForNonBom=, 2DCatProdChildWasBomNode=true, IsAuxFile=true}")
      << R.output;
  EXPECT_NE(S2dReference(R.output, "BRACKET-119", 2).find("Is2DCatProduct=true"), std::string::npos) << R.output;
  // The answer goes with the bracket as a 2D CATProduct and the link as its
  // auxiliary file, whose structure relation PDM does not hold yet.
  const std::vector<std::string> Requests = S2dRequests(R.output);
  ASSERT_EQ(Requests.size(), 2u) << R.output;
  EXPECT_EQ(Requests[0].find("is2DCatPrd"), std::string::npos) << Requests[0];
  EXPECT_NE(Requests[1].find("<mainPsnNodeForSync isBom=\"false\" is2DCatPrd=\"true\""), std::string::npos)
      << Requests[1];
  const std::string Journal = kdn_host_test::Joined(ActionOf(R.output, "dump journal SynchronizePart"));
  EXPECT_NE(Journal.find("<a name=\"CatiaInstanceName\">Pin.1</a>"), std::string::npos) << Journal;
  ASSERT_FALSE(ActionOf(R.output, "dialog KDNCreateClassAttrsDialog press OK").empty()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dialog KDNCreateClassAttrsDialog press OK").back(),
            "= ok: OK pressed in \"PDM attributes of BRACKET-119\": 1 document updated in PDM")
      << R.output;
  // The link is a BOM node again once the run has ended.
  EXPECT_EQ(S2dReference(R.output, "LINK-111", 3).find("IsAuxFile=true"), std::string::npos) << R.output;
  EXPECT_EQ(S2dReference(R.output, "LINK-111", 3).find("2DCatProdChildWasBomNode"), std::string::npos) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box error"}).empty()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// Cancelling the create dialog after the box was checked gives the
// bracket's transaction up and undoes the marks at once: the link is a BOM
// node again, the bracket no 2D CATProduct, and nothing more goes up.
TEST_F(HostSync2DProduct, CancelAfterTheBoxUndoesTheMarks) {
  const std::string Check = "dialog KDNCreateClassAttrsDialog check \"Kdn2DCatProduct#2\" on";
  const kdn_host_test::ProgramRun R = m_Store.RunHost(BracketChanged(
      {"header KDNGenWksUpdatePdmCmdHdr", "dialog KDNUpdateParamsDialog press UpdateButton", Check, "dump registry",
       "fails dialog KDNCreateClassAttrsDialog press Cancel", "dump registry", "dump journal SynchronizePart",
       "dump state"}));
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  ASSERT_NE(S2dReference(R.output, "LINK-111", 1).find("IsAuxFile=true"), std::string::npos) << R.output;
  ASSERT_NE(S2dReference(R.output, "BRACKET-119", 1).find("Is2DCatProduct=true"), std::string::npos) << R.output;
  const std::string Link = S2dReference(R.output, "LINK-111", 2);
  EXPECT_EQ(Link.find("IsAuxFile=true"), std::string::npos) << R.output;
  EXPECT_EQ(Link.find("2DCatProdChildWasBomNode"), std::string::npos) << R.output;
  EXPECT_EQ(S2dReference(R.output, "BRACKET-119", 2).find("Is2DCatProduct=true"), std::string::npos) << R.output;
  // The bracket's transaction is given up: PDM takes nothing of it.
  const kdn_host_test::SyncPartJournal Journal(R.output);
  EXPECT_EQ(Journal.Statuses(), (std::vector<std::string>{"WORKING", "CANCELLED_BY_USER"})) << Journal.text;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box error"}).empty()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace host_sync_2d_product
