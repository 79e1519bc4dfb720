// The PDM properties dialog driven as a user drives it, against the demo
// store: after a login through the dialog the user checks the drawing out,
// loads it into its window, opens the dialog through the properties header
// of the drawing workbench, types a new value and presses OK; the
// update-item request reaches the store and a later query finds the new
// value.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

class HostPdmProps : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceFile(
        Fixture, "Bike.CATDrawing", kdn_host_test::NewDocumentBytes("Drawing", m_Store.Root() + "/empty.CATDrawing")));
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    // The drawings' update-item form: the name may be changed.
    const std::string SchemaFile = m_Store.Root() + "/KDNSchema.xml";
    std::string Schema = kdn_host_test::ReadBytes(SchemaFile);
    const std::string Anchor = "<object name=\"CAD Drawing\"";
    const size_t iObject = Schema.find(Anchor);
    ASSERT_NE(iObject, std::string::npos);
    const size_t iBody = Schema.find(">\n", iObject);
    ASSERT_NE(iBody, std::string::npos);
    Schema.insert(iBody + 2,
                  "      <form name=\"UpdateItem\">\n"
                  "        <formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" mode=\"output\"/>\n"
                  "        <formAttribute name=\"name\" widgetType=\"SingleLineEditor\" mode=\"update\"/>\n"
                  "      </form>\n");
    kdn_test::WriteFile(SchemaFile, Schema);
    m_PasswordFile = m_Store.PasswordFile();
  }

  // The login through the dialog, the drawing found, downloaded, loaded
  // into its window and checked out there (unless asked not to), then the
  // lines.
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines, bool bCheckOut = true) const {
    std::vector<std::string> Lines = {"command KDNLoginCmd", "dialog KDNLoginDialog set KDNLoginUser demo",
                                      "dialog KDNLoginDialog set KDNLoginPassword @" + m_PasswordFile,
                                      "dialog KDNLoginDialog set LoginDatabase DemoDB",
                                      "dialog KDNLoginDialog press OK",
                                      "query \"CAD Drawing\" item_number=BIKE-100-DRW"};
    Lines.push_back("download item_number=BIKE-100-DRW");
    Lines.push_back("local open item_number=BIKE-100-DRW");
    // The user checks the drawing out in its window (the drawing
    // workbench's claim header).
    if (bCheckOut) Lines.push_back("header KDNModWksClaimCmdHdr");
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }

  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
};

// In the drawing's window the properties header opens the dialog in
// update-item mode with the drawing's form; the typed value (markup
// characters too) goes to the store escaped once, the dialog closes, the
// session's graph holds the answer (the dialog opened again shows it) and the
// store finds the drawing by its new name.
TEST_F(HostPdmProps, TheUserEditsTheDrawingsNameInTheDialogAndTheStoreHoldsIt) {
  const kdn_host_test::ProgramRun R =
      Run({"header KDNModWksPropertiesCmdHdr", "dump dialog KDNPdmPropertiesDialog",
           "dialog KDNPdmPropertiesDialog set name \"Bike <B> & C\"", "dialog KDNPdmPropertiesDialog press OK",
           "header KDNModWksPropertiesCmdHdr", "expect field KDNPdmPropertiesDialog name \"Bike <B> & C\"",
           "close KDNPdmPropertiesDialog", "query \"CAD Drawing\" \"name=Bike <B> & C\"", "dump infolist"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "header KDNModWksPropertiesCmdHdr"),
            (std::vector<std::string>{"> header KDNModWksPropertiesCmdHdr", "  command started: KDNPropertiesCmd",
                                      "  command ended: KDNPropertiesCmd", "  dialog built: KDNPdmPropertiesDialog",
                                      "  dialog shown: KDNPdmPropertiesDialog",
                                      "= ok: \"PDM properties\" picked"}));
  // The drawing's update-item form: the identifying number read-only.
  const std::vector<std::string> Dump = ActionOf(R.output, "dump dialog KDNPdmPropertiesDialog");
  for (const char* pcLine : {"              editor \"item_number\" read-only: \"BIKE-100-DRW\"",
                             "              editor \"name\": \"Bike drawing\"",
                             "        frame \"NoPdmObject\": \"No part relation\""})
    EXPECT_NE(std::find(Dump.begin(), Dump.end(), pcLine), Dump.end()) << pcLine << "\n" << R.output;
  // The frame's update asks the session's information list (made for the
  // question) whether the update left errors, and the dialog's end asks
  // again; each is ended again as it stays empty.
  EXPECT_EQ(ActionOf(R.output, "dialog KDNPdmPropertiesDialog press OK"),
            (std::vector<std::string>{"> dialog KDNPdmPropertiesDialog press OK", "  notification modify of name",
                                      "  notification focus-out of name", "  dialog built: KDNInfoListDialog",
                                      "  dialog built: KDNInfoListDialog", "  dialog destroyed: KDNInfoListDialog",
                                      "  dialog destroyed: KDNInfoListDialog", "  dialog destroyed: KDNPdmPropertiesDialog",
                                      "= ok: OK pressed in \"CAD Drawing (non-BOM type)\""}));
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: \"Name\" shows", "= ok: 1 object found", "= ok: the information list"}),
            (std::vector<std::string>{"= ok: 1 object found: BIKE-100-DRW", "= ok: \"Name\" shows \"Bike <B> & C\"",
                                      "= ok: 1 object found: BIKE-100-DRW", "= ok: the information list is empty"}));
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;

  // The update-item request the store received.
  const std::string Journal = m_Store.Admin({"journal"}).output;
  const size_t iUpdate = Journal.find("<function name=\"updateItem\"");
  ASSERT_NE(iUpdate, std::string::npos) << Journal;
  const std::string Request = Journal.substr(iUpdate, Journal.find("</request>", iUpdate) - iUpdate);
  EXPECT_NE(Request.find("<a name=\"id\">DEMO-D100</a>"), std::string::npos) << Request;
  EXPECT_NE(Request.find("<a name=\"name\">Bike &lt;B&gt; &amp; C</a>"), std::string::npos) << Request;
}

// A value the attribute check refuses (longer than the attribute allows)
// keeps the dialog open with what the user typed, says why, and sends
// nothing; a value that fits then goes through.
TEST_F(HostPdmProps, ARefusedValueKeepsTheDialogWithTheUsersText) {
  const std::string Long = "\"A name much too long here\"";
  const kdn_host_test::ProgramRun R =
      Run({"header KDNModWksPropertiesCmdHdr", "dialog KDNPdmPropertiesDialog set name " + Long,
           "fails dialog KDNPdmPropertiesDialog press OK", "expect field KDNPdmPropertiesDialog name " + Long,
           "dialog KDNPdmPropertiesDialog set name Tandem", "dialog KDNPdmPropertiesDialog press OK",
           "query \"CAD Drawing\" name=Tandem"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Boxes = LinesStartingWith(R.output, {"  box "});
  ASSERT_EQ(Boxes.size(), 1u) << R.output;
  EXPECT_NE(Boxes[0].find("is longer than 15 characters"), std::string::npos) << Boxes[0];
  EXPECT_EQ(ActionOf(R.output, "dialog KDNPdmPropertiesDialog press OK", 1).size(), 9u) << "the second OK closes";
  EXPECT_EQ(ActionOf(R.output, "dialog KDNPdmPropertiesDialog press OK", 1).at(7),
            "  dialog destroyed: KDNPdmPropertiesDialog") << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: 1 object found"}).back(), "= ok: 1 object found: BIKE-100-DRW");
  const std::string Journal = m_Store.Admin({"journal"}).output;
  EXPECT_EQ(Journal.find("much too long"), std::string::npos) << "the refused value was never sent";
  EXPECT_NE(Journal.find("<a name=\"name\">Tandem</a>"), std::string::npos);
}

// A message the server sends with its answer to the update reaches the
// user once the dialog's frames are done: the information list opens with
// it, and the store holds the new name.
TEST_F(HostPdmProps, TheServersMessageOnTheUpdateIsShownInTheInformationList) {
  ASSERT_EQ(m_Store.Admin({"inject", "UpdateItem",
                           "answerEdit = </response> | <pdmMessages><pdmMessage type=\"WARNING\">Name checked by "
                           "the server</pdmMessage></pdmMessages></response>"})
                .iExitCode,
            0);
  const kdn_host_test::ProgramRun R =
      Run({"header KDNModWksPropertiesCmdHdr", "dialog KDNPdmPropertiesDialog set name Tandem",
           "dialog KDNPdmPropertiesDialog press OK", "dump infolist", "query \"CAD Drawing\" name=Tandem"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Ok = ActionOf(R.output, "dialog KDNPdmPropertiesDialog press OK");
  EXPECT_NE(std::find(Ok.begin(), Ok.end(), "  dialog shown: KDNInfoListDialog"), Ok.end()) << R.output;
  EXPECT_NE(kdn_host_test::Joined(ActionOf(R.output, "dump infolist")).find("Name checked by the server"),
            std::string::npos)
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: 1 object found"}).back(), "= ok: 1 object found: BIKE-100-DRW");
}

// Without the check-out the name is read-only: typing is refused as a
// person could not type there, and OK sends nothing.
TEST_F(HostPdmProps, WithoutTheCheckOutTheNameCannotBeEditedAndOkSendsNothing) {
  const kdn_host_test::ProgramRun Refused =
      Run({"header KDNModWksPropertiesCmdHdr", "dialog KDNPdmPropertiesDialog set name Tandem"}, false);
  EXPECT_EQ(Refused.iExitCode, 1) << Refused.output;
  EXPECT_EQ(LinesStartingWith(Refused.output, {"= FAILED"}), (std::vector<std::string>{"= FAILED: name is read-only"}));

  const kdn_host_test::ProgramRun R = Run({"header KDNModWksPropertiesCmdHdr", "dump dialog KDNPdmPropertiesDialog",
                                           "dialog KDNPdmPropertiesDialog press OK"},
                                          false);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Dump = ActionOf(R.output, "dump dialog KDNPdmPropertiesDialog");
  EXPECT_NE(std::find(Dump.begin(), Dump.end(), "              editor \"name\" read-only: \"Bike drawing\""),
            Dump.end())
      << R.output;
  EXPECT_NE(R.output.find("  dialog destroyed: KDNPdmPropertiesDialog\n= ok: OK pressed"), std::string::npos)
      << R.output;
  EXPECT_EQ(m_Store.Admin({"journal"}).output.find("updateItem"), std::string::npos);
}

}  // namespace

namespace {

// The demo store whose saddle file object keeps the CATIA nomenclature in
// its attribute "name", with the update-item forms of the saddle's class
// and of the structure relation.
void SeedNomenclatureStore(kdn_host_test::DemoStore& Store) {
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  const std::string Session = "<session name=\"CATDrawingType\" value=\"CAD Drawing\"/>";
  const size_t iSession = Fixture.find(Session);
  ASSERT_NE(iSession, std::string::npos);
  Fixture.insert(iSession + Session.size(), "<session name=\"catiaNomenclatureAttribute\" value=\"name\"/>");
  // The saddle's file object says which CATIA property PDM keeps for it.
  const std::string SaddleInfo = "<info name=\"CatiaPartNumber\">SADDLE-130</info>";
  const size_t iSaddle = Fixture.find(SaddleInfo);
  ASSERT_NE(iSaddle, std::string::npos);
  Fixture.insert(iSaddle + SaddleInfo.size(), "<info name=\"CatiaNomenclature\">Saddle</info>");
  ASSERT_TRUE(Store.SeedWithPassword(Fixture));
  ASSERT_TRUE(Store.AddToObjectClass("CAD Part",
                                     "<form name=\"UpdateItem\">"
                                     "<formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" "
                                     "mode=\"output\"/>"
                                     "<formAttribute name=\"name\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
                                     "</form>"));
  // The structure relation's form (the instance's frame of the dialog).
  const std::string SchemaFile = Store.Root() + "/KDNSchema.xml";
  std::string Schema = kdn_host_test::ReadBytes(SchemaFile);
  const size_t iRelation = Schema.find("<relation name=\"CAD Structure\"");
  ASSERT_NE(iRelation, std::string::npos);
  Schema.insert(Schema.find("</relation>", iRelation),
                "<form name=\"UpdateItem\"><formAttribute name=\"quantity\" widgetType=\"SingleLineEditor\" "
                "mode=\"output\"/></form>\n    ");
  kdn_test::WriteFile(SchemaFile, Schema);
}

// In a product's window the properties header opens the dialog for the
// selected product: a CATIA property the designer changed since the load
// (here the saddle's nomenclature, which the session maps to the part's
// "name") stands in the form with its CATIA value, so that OK sends it; an
// unchanged product shows the PDM value.
TEST(HostPdmPropsOfAProduct, TheChangedCatiaPropertiesStandInTheForm) {
  kdn_host_test::DemoStore Store;
  ASSERT_NO_FATAL_FAILURE(SeedNomenclatureStore(Store));
  const std::string PasswordFile = Store.PasswordFile();
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(PasswordFile, "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                "close KDNQueryDialog", "select product Bike.CATProduct Saddle.1",
                "header KDNGenWksCtxPropertiesCmdHdr", "expect field KDNPdmPropertiesDialog name Saddle",
                "close KDNPdmPropertiesDialog",
                "edit product Bike.CATProduct Saddle.1 Nomenclature \"Racing saddle\"",
                "select product Bike.CATProduct Saddle.1", "header KDNGenWksCtxPropertiesCmdHdr",
                "expect field KDNPdmPropertiesDialog name \"Racing saddle\"", "close KDNPdmPropertiesDialog",
                "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// With CATIA's cache on, OK of the dialog opened on the product sends the
// new name; the server's answer, which keeps the file's CATIA nomenclature
// with its name, goes back into the product's properties, so that CATIA
// shows the nomenclature PDM now holds.
TEST(HostPdmPropsOfAProduct, AfterTheUpdateTheProductShowsThePdmValue) {
  kdn_host_test::DemoStore Store;
  ASSERT_NO_FATAL_FAILURE(SeedNomenclatureStore(Store));
  // The server keeps the file's CATIA nomenclature with its name.
  ASSERT_EQ(Store.Admin({"inject", "UpdateItem",
                         "answerEdit = <v name=\"CatiaNomenclature\">Saddle</v> | "
                         "<v name=\"CatiaNomenclature\">Touring saddle</v>"})
                .iExitCode,
            0);
  // CATIA's cache is on: the product's properties follow PDM's values.
  const std::string Settings = Store.Root() + "/settings";
  std::filesystem::create_directories(Settings);
  kdn_test::WriteFile(Settings + "/CATIAV5Cache.settings", "KDNSettingRepository 1\nint\tCacheActivation\t1\n");
  std::vector<std::string> Lines = {"set CATUserSettingPath " + Settings};
  const std::vector<std::string> Found = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), Found.begin(), Found.end());
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                "close KDNQueryDialog", "checkout item_number=SADDLE-130", "select product Bike.CATProduct Saddle.1",
                "header KDNGenWksCtxPropertiesCmdHdr", "dialog KDNPdmPropertiesDialog set name \"Touring saddle\"",
                "dialog KDNPdmPropertiesDialog press OK",
                "expect product Bike.CATProduct Saddle.1 Nomenclature \"Touring saddle\"", "dump store attr",
                "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  attr DEMO-T130 name "}),
            (std::vector<std::string>{"  attr DEMO-T130 name = Touring saddle"}))
      << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace
