// The create dialog's own roads, as a user takes them against the peer on
// its SQLite store: Apply creates an item of a plain class and keeps the
// dialog for the next one; a class whose form has only display-only fields
// is created at once, without a dialog to fill in; a field the server
// watches sends the form to the schema's dynamic-dialog method when the user
// changes it, and the dialog is rebuilt from the server's answer; a form's
// main-geometry choice of one real file has it chosen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KDNHostCreateTestSupport.h"
#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_create_dialog_roads {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

// The lines of an action that begin with the prefix.
size_t Counted(const std::vector<std::string>& iLines, const std::string& iPrefix) {
  size_t n = 0;
  for (const std::string& Line : iLines) n += Line.rfind(iPrefix, 0) == 0 ? 1 : 0;
  return n;
}

class HostCreateDialogRoads : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::AddObjectClasses(Fixture, {"Note"}));
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    ASSERT_TRUE(m_Store.AddToObjectClass("Document", kdn_host_test::DocumentCreateElements("allowedLength=\"80\"")));
    // A note asks nothing: its form only shows the state it will get.
    ASSERT_TRUE(m_Store.AddToObjectClass(
        "Note", "<action name=\"Create\"/><form name=\"Create\">"
                "<formAttribute name=\"state\" widgetType=\"SingleLineEditor\" mode=\"output\" "
                "displayOnly=\"true\"/></form>"));
  }
  // Logged in through the dialog, an empty PDM window open; then the lines.
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(m_Store.PasswordFile());
    Lines.push_back("open pdmwindow");
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  // The journal's texts of the create requests.
  std::vector<std::string> CreateRequests() const {
    return LinesStartingWith(m_Store.Admin({"journal"}).output, {"<function name=\"createItem\""});
  }
  std::vector<std::string> StoreItems(const std::string& iClass) const {
    std::vector<std::string> Items;
    for (const std::string& Line : LinesStartingWith(m_Store.Admin({"dump"}).output, {"item N-"}))
      if (Line.find(" " + iClass + " ") != std::string::npos) Items.push_back(Line);
    return Items;
  }

  kdn_host_test::DemoStore m_Store;
};

// Apply sends the item and leaves the dialog open with its buttons usable
// and the values typed; a second Apply makes the next item; Cancel then
// ends the dialog without sending anything more.
TEST_F(HostCreateDialogRoads, ApplyCreatesAnItemAndKeepsTheDialogForTheNext) {
  const kdn_host_test::ProgramRun R =
      Run({"header KDNGenWksCreateCmdHdr", "dialog KDNCreateDialog select KDNCreateList Document",
           "dialog KDNCreateDialog press OK", "dialog KDNCreateClassAttrsDialog set item_number DOC-1",
           "dialog KDNCreateClassAttrsDialog set name \"First & one\"", "dialog KDNCreateClassAttrsDialog press Apply",
           "expect field KDNCreateClassAttrsDialog name \"First & one\"",
           "dialog KDNCreateClassAttrsDialog set item_number DOC-2", "dialog KDNCreateClassAttrsDialog press Apply",
           "dialog KDNCreateClassAttrsDialog press Cancel", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> First = ActionOf(R.output, "dialog KDNCreateClassAttrsDialog press Apply");
  // (The second press is refused unless Apply is usable again.)
  EXPECT_EQ(First.back().rfind("= ok: Apply pressed in \"Create a PDM item\": DOC-1 created", 0), 0u) << R.output;
  EXPECT_EQ(Counted(First, "  dialog destroyed"), 0u) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dialog KDNCreateClassAttrsDialog press Apply", 2)
                .back()
                .rfind("= ok: Apply pressed in \"Create a PDM item\": DOC-2 created", 0),
            0u)
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog destroyed: KDNCreateClassAttrsDialog"}).size(), 1u) << R.output;
  const std::vector<std::string> Requests = CreateRequests();
  ASSERT_EQ(Requests.size(), 2u) << m_Store.Admin({"journal"}).output;
  EXPECT_NE(Requests[0].find("<a name=\"item_number\">DOC-1</a><a name=\"name\">First &amp; one</a>"), std::string::npos)
      << Requests[0];
  EXPECT_NE(Requests[1].find("<a name=\"item_number\">DOC-2</a><a name=\"name\">First &amp; one</a>"), std::string::npos)
      << Requests[1];
  EXPECT_EQ(StoreItems("Document"),
            (std::vector<std::string>{"item N-000001 Document generation 1 current locked by demo",
                                      "item N-000002 Document generation 1 current locked by demo"}));
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// OK in the class list creates a note at once: no dialog is shown to fill
// in, one item is sent without attributes of the person's.
TEST_F(HostCreateDialogRoads, AFormOfDisplayOnlyFieldsCreatesTheItemAtOnce) {
  const kdn_host_test::ProgramRun R = Run({"header KDNGenWksCreateCmdHdr",
                                           "dialog KDNCreateDialog select KDNCreateList Note",
                                           "dialog KDNCreateDialog press OK", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Ok = ActionOf(R.output, "dialog KDNCreateDialog press OK");
  EXPECT_EQ(Counted(Ok, "  dialog shown: KDNCreateClassAttrsDialog"), 0u) << R.output;
  EXPECT_EQ(Counted(Ok, "  dialog destroyed: KDNCreateClassAttrsDialog"), 1u) << R.output;
  const std::vector<std::string> Requests = CreateRequests();
  ASSERT_EQ(Requests.size(), 1u) << m_Store.Admin({"journal"}).output;
  EXPECT_NE(Requests[0].find("<a name=\"itemtype\">Note</a>"), std::string::npos) << Requests[0];
  EXPECT_EQ(Requests[0].find("name=\"state\""), std::string::npos) << Requests[0];
  EXPECT_EQ(StoreItems("Note"), (std::vector<std::string>{"item N-000001 Note generation 1 current locked by demo"}));
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// A site whose schema names a dynamic-dialog method: the server gives the
// create form at the start (the number plain, the name watched); the
// person's change of the name sends the form with the change to the method
// (what was typed a value, not markup), and the dialog is rebuilt from the
// answer, which proposes the name; OK creates the item with it.
TEST_F(HostCreateDialogRoads, AWatchedFieldRebuildsTheDialogFromTheServersAnswer) {
  ASSERT_TRUE(m_Store.UseDynamicDialogMethod(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"callServerMethod\"/>"
      "<dialogs><dialog key=\"Primary\" class=\"Document\"><form name=\"Create\">"
      "<formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
      "<formAttribute name=\"name\" widgetType=\"SingleLineEditor\" mode=\"update\" "
      "allowedLength=\"80\" updateFormIfModified=\"true\"/></form>"
      "<dlgValues><o><a name=\"name\">Checked by the server</a></o></dlgValues></dialog></dialogs>"
      "</response>"));
  const std::string Peer = m_Store.Root() + "/peer";
  std::vector<std::string> Lines{"set KDN_PDM_PEER_DIR " + Peer};
  const std::vector<std::string> Login = kdn_host_test::DemoLoggedIn(m_Store.PasswordFile());
  Lines.insert(Lines.end(), Login.begin(), Login.end());
  const std::vector<std::string> Road = {"open pdmwindow",
      "header KDNGenWksCreateCmdHdr", "dialog KDNCreateDialog select KDNCreateList Document",
      "dialog KDNCreateDialog press OK", "expect field KDNCreateClassAttrsDialog name \"Checked by the server\"",
      "dialog KDNCreateClassAttrsDialog set name \"Typed <&>\"", "dialog KDNCreateClassAttrsDialog commit name",
      "expect field KDNCreateClassAttrsDialog name \"Checked by the server\"",
      "dialog KDNCreateClassAttrsDialog set item_number DOC-7", "dialog KDNCreateClassAttrsDialog press OK",
      "dump state"};
  Lines.insert(Lines.end(), Road.begin(), Road.end());
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // The change replaced the dialog by the one built from the answer.
  const std::vector<std::string> Commit = ActionOf(R.output, "dialog KDNCreateClassAttrsDialog commit name");
  EXPECT_EQ(Counted(Commit, "  dialog shown: KDNCreateClassAttrsDialog"), 1u) << R.output;
  EXPECT_EQ(Counted(Commit, "  dialog destroyed: KDNCreateClassAttrsDialog"), 1u) << R.output;
  EXPECT_NE(Commit.back().find(" opened in its place)"), std::string::npos) << R.output;
  const std::string Journal = m_Store.Admin({"journal"}).output;
  const std::vector<std::string> Calls = LinesStartingWith(Journal, {"<function name=\"callServerMethod\""});
  ASSERT_EQ(Calls.size(), 2u) << Journal;
  for (const char* pcPart : {"KdnDynamicDialog", "changedAttr=\"name\"", "newAttrVal=\"Typed &lt;&amp;&gt;\""})
    EXPECT_NE(Calls[1].find(pcPart), std::string::npos) << pcPart << "\n" << Calls[1];
  const std::vector<std::string> Requests = CreateRequests();
  ASSERT_EQ(Requests.size(), 1u) << Journal;
  EXPECT_NE(Requests[0].find("<a name=\"item_number\">DOC-7</a><a name=\"name\">Checked by the server</a>"),
            std::string::npos)
      << Requests[0];
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// A drawing's create form whose main-geometry choice has one real file
// besides the empty line: the dialog opens with that file chosen.
TEST_F(HostCreateDialogRoads, TheOneMainGeometryFileIsChosenWhenTheDialogOpens) {
  ASSERT_TRUE(m_Store.AddToSchema(
      "<attribute name=\"main_geometry\" displayName=\"Main geometry\"/>"
      "<dataSource name=\"MainGeometryFiles\" type=\"ValueList\"><value name=\"\"/>"
      "<value name=\"Frame.CATPart\"/></dataSource>"));
  const std::string Path = m_Store.Root() + "/KDNSchema.xml";
  std::string Schema = kdn_host_test::ReadBytes(Path);
  const std::string Form = "<form name=\"Create\"><formAttribute name=\"item_number\"";
  const size_t iForm = Schema.find(Form, Schema.find("<object name=\"Document\""));
  ASSERT_NE(iForm, std::string::npos);
  Schema.insert(iForm + std::string("<form name=\"Create\">").size(),
                "<formAttribute name=\"main_geometry\" widgetType=\"ComboBox\" mode=\"update\" required=\"true\" "
                "kdnAttrInfo=\"MainDrwGeometryFile\" dataSource=\"MainGeometryFiles\"/>");
  kdn_test::WriteFile(Path, Schema);
  const kdn_host_test::ProgramRun R =
      Run({"header KDNGenWksCreateCmdHdr", "dialog KDNCreateDialog select KDNCreateList Document",
           "dialog KDNCreateDialog press OK", "dump dialog KDNCreateClassAttrsDialog"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"          combo \"main_geometry\""}),
            (std::vector<std::string>{"          combo \"main_geometry\": \"Frame.CATPart\" lines [\"\", "
                                      "\"Frame.CATPart\"*]"}))
      << R.output;
}

}  // namespace host_create_dialog_roads
