// Creating a PDM item from a form, as a user does it, against the peer on
// its SQLite store: the general toolbar's create header opens the list of
// the classes the schema lets the user create, OK opens the class's
// "Create" form, OK there sends the item to the server, which keeps it, and
// the new object is shown in the current PDM window; attributes copied from
// an object of a PDM window, or from a product in CATIA's tree (its
// document's object), fill the form. The demo site's plain item class
// "Document" with its create form is made a part class of the schema.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostCreateTestSupport.h"
#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

class HostCreate : public ::testing::Test {
 protected:
  void SetUp() override {
    // The demo site's plain class "Document" with its "Create" form.
    ASSERT_TRUE(m_Store.Seed(kdn_host_test::DemoStore::DemoFixture()));
    ASSERT_TRUE(m_Store.AddToSchema("<partClasses baseClassName=\"Document\">"
                                    "<partClassName name=\"Document\" canHaveSubParts=\"false\"/></partClasses>"));
    ASSERT_TRUE(m_Store.AddToObjectClass("CAD Product", "<contextAction name=\"CopyAttributes\" usedIn=\"PdmWindow\"/>"));
    m_PasswordFile = m_Store.Root() + "/password.txt";
    kdn_test::WritePrivateFile(m_PasswordFile, "demo-Passw0rd");
  }
  // Logged in through the dialog, an empty PDM window open; then the lines.
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(m_PasswordFile);
    Lines.push_back("open pdmwindow");
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  // The store's lines of the item.
  std::vector<std::string> StoreLines(const std::string& iKey) const {
    return LinesStartingWith(m_Store.Admin({"dump"}).output, {"item " + iKey + " "});
  }
  // The journal's texts of the create requests and their answers.
  std::vector<std::string> CreateTexts() const {
    return LinesStartingWith(m_Store.Admin({"journal"}).output,
                             {"<function name=\"createItem\"", "<response><function name=\"createItem\""});
  }

  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
};

TEST_F(HostCreate, AnItemIsCreatedFromItsFormAndShownInTheCurrentPdmWindow) {
  const kdn_host_test::ProgramRun R = Run(
      {"header KDNGenWksCreateCmdHdr", "dump dialog KDNCreateDialog", "dialog KDNCreateDialog press OK",
       "dump dialog KDNCreateClassAttrsDialog", "dialog KDNCreateClassAttrsDialog press OK",
       "dialog KDNCreateClassAttrsDialog set item_number DOC-1",
       // What a user types never changes the request's structure.
       "dialog KDNCreateClassAttrsDialog set name \"<b>&\"\"x\"", "dialog KDNCreateClassAttrsDialog press OK",
       "dump windows", "dump tree \"DOC-1 (logged in as demo, database: DemoDB)\"", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "header KDNGenWksCreateCmdHdr"),
            (std::vector<std::string>{"> header KDNGenWksCreateCmdHdr", "  command started: KDNCreateCmd",
                                      "  command ended: KDNCreateCmd", "  dialog built: KDNCreateDialog",
                                      "  dialog shown: KDNCreateDialog",
                                      "= ok: \"Create in PDM\" picked"}));
  // Only the class with the action "Create" is offered, and chosen.
  EXPECT_EQ(ActionOf(R.output, "dump dialog KDNCreateDialog"),
            (std::vector<std::string>{"> dump dialog KDNCreateDialog",
                                      "  dialog \"KDNCreateDialog\": \"Create in PDM\"", "    frame \"KDNMainFrame\"",
                                      "      frame \"PDM classes\"", "        list \"KDNCreateList\": [\"Document\"*]",
                                      "= ok: 3 widgets in \"Create in PDM\""}));
  EXPECT_EQ(ActionOf(R.output, "dialog KDNCreateDialog press OK"),
            (std::vector<std::string>{"> dialog KDNCreateDialog press OK", "  dialog built: KDNCreateClassAttrsDialog",
                                      "  dialog shown: KDNCreateClassAttrsDialog", "  dialog hidden: KDNCreateDialog",
                                      "  dialog destroyed: KDNCreateDialog", "= ok: OK pressed in \"Create in PDM\""}));
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog \"KDNCreateClassAttrsDialog\""}),
            (std::vector<std::string>{"  dialog \"KDNCreateClassAttrsDialog\": \"Create a PDM item\""}));
  // The form is headed by the class it creates.
  EXPECT_EQ(LinesStartingWith(R.output, {"      label \"New "}),
            (std::vector<std::string>{"      label \"New Document\": \"New Document\""}))
      << R.output;
  // The first OK is refused: the required number is missing; nothing is
  // sent, the dialog stays for the values.
  EXPECT_EQ(ActionOf(R.output, "dialog KDNCreateClassAttrsDialog press OK"),
            (std::vector<std::string>{"> dialog KDNCreateClassAttrsDialog press OK",
                                      "  box warning \"Warning 1008\": The required attribute \"Number\" is not "
                                      "set. -> OK (no answer queued: the safe default)",
                                      "= ok: OK pressed in \"Create a PDM item\""}));
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}).size(), 1u) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dialog KDNCreateClassAttrsDialog press OK", 2).back(),
            "= ok: OK pressed in \"Create a PDM item\": DOC-1 created");
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog destroyed: KDNCreateClassAttrsDialog"}).size(), 1u) << R.output;
  // The new item is the root of the PDM window, shown by its number (the
  // site's documents are), and the store keeps the values as they were
  // typed.
  EXPECT_EQ(ActionOf(R.output, "dump tree \"DOC-1 (logged in as demo, database: DemoDB)\""),
            (std::vector<std::string>{"> dump tree \"DOC-1 (logged in as demo, database: DemoDB)\"",
                                      "  DOC-1 {I_KdnPdmObject} #246",
                                      "= ok: 1 root, 1 node shown in DOC-1 (logged in as demo, database: DemoDB)"}));
  EXPECT_EQ(StoreLines("N-000001"),
            (std::vector<std::string>{"item N-000001 Document generation 1 current locked by demo"}));
  const std::vector<std::string> Texts = CreateTexts();
  ASSERT_EQ(Texts.size(), 2u);
  EXPECT_NE(Texts[0].find("<o><a name=\"itemtype\">Document</a><d><a name=\"item_number\">DOC-1</a>"
                          "<a name=\"name\">&lt;b&gt;&amp;&quot;x</a></d></o>"),
            std::string::npos)
      << Texts[0];
  EXPECT_NE(Texts[1].find("<a name=\"item_number\">DOC-1</a><a name=\"name\">&lt;b&gt;&amp;\"x</a>"), std::string::npos)
      << Texts[1];
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
}

TEST_F(HostCreate, CancelCreatesNothing) {
  const kdn_host_test::ProgramRun R =
      Run({"header KDNGenWksCreateCmdHdr", "dialog KDNCreateDialog press OK", "dialog KDNCreateClassAttrsDialog set "
           "item_number DOC-2", "dialog KDNCreateClassAttrsDialog press Cancel", "header KDNGenWksCreateCmdHdr",
           "close KDNCreateDialog", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog destroyed: KDNCreate"}),
            (std::vector<std::string>{"  dialog destroyed: KDNCreateDialog",
                                      "  dialog destroyed: KDNCreateClassAttrsDialog",
                                      "  dialog destroyed: KDNCreateDialog"}));
  EXPECT_TRUE(StoreLines("N-000001").empty());
  EXPECT_TRUE(CreateTexts().empty());
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
}

// Copy attributes in a PDM window, then the create form's clipboard button:
// the copied object's values of the form's attributes fill it.
TEST_F(HostCreate, AttributesCopiedInAPdmWindowOrFromAProductFillTheCreateForm) {
  const std::string W = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";
  std::vector<std::string> Lines = {"header KDNGenWksCreateCmdHdr", "dialog KDNCreateDialog press OK",
                                    "expect field KDNCreateClassAttrsDialog item_number \"\"",
                                    "dump dialog KDNCreateClassAttrsDialog"};
  const std::vector<std::string> Found = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
  // Nothing copied yet: no clipboard button.
  kdn_host_test::ProgramRun R = Run(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog \"KDNCreateClassAttrsDialog\""}).size(), 1u) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"        button \"Insert from clipboard\""}).empty()) << R.output;
  Lines = {Found.begin() + kdn_host_test::DemoLoggedIn(m_PasswordFile).size(), Found.end()};
  Lines.insert(
      Lines.end(),
      {"dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0",
       "dialog KDNQueryDialog press OpenInNewPdmWindowButton", "contextmenu pdm " + W + " BIKE-100 \"Copy attributes\"",
       "header KDNGenWksCreateCmdHdr", "dialog KDNCreateDialog press OK", "dump dialog KDNCreateClassAttrsDialog",
       "dialog KDNCreateClassAttrsDialog press \"Insert from clipboard\"",
       "expect field KDNCreateClassAttrsDialog item_number BIKE-100",
       "expect field KDNCreateClassAttrsDialog name Bike", "dialog KDNCreateClassAttrsDialog set item_number BIKE-101",
       "dialog KDNCreateClassAttrsDialog press OK",
       "dump tree \"Document, CAD Product (logged in as demo, database: DemoDB)\"", "dump state"});
  R = Run(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"        button \"Insert from clipboard\""}).size(), 1u) << R.output;
  // The new item joins the bike in the query's window, the current one.
  EXPECT_EQ(ActionOf(R.output, "dump tree \"Document, CAD Product (logged in as demo, database: DemoDB)\""),
            (std::vector<std::string>{
                "> dump tree \"Document, CAD Product (logged in as demo, database: DemoDB)\"",
                "  BIKE-101 {I_KdnPdmObject} #246", "  BIKE-100 {I_KdnPdmObject}",
                "= ok: 2 roots, 2 nodes shown in Document, CAD Product (logged in as demo, database: DemoDB)"}))
      << R.output;
  const std::vector<std::string> Texts = CreateTexts();
  ASSERT_EQ(Texts.size(), 2u);
  EXPECT_NE(Texts[1].find("<a name=\"item_number\">BIKE-101</a><a name=\"name\">Bike</a>"), std::string::npos)
      << Texts[1];
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;

  // A product picked in CATIA's product tree gives the attributes of its
  // document's PDM object.
  Lines = kdn_host_test::DemoStructureLoaded(m_PasswordFile, "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(),
               {"select product Bike.CATProduct .", "header KDNPdmWksCtxCopyAttributesCmdHdr",
                "header KDNGenWksCreateCmdHdr", "dialog KDNCreateDialog press OK",
                "dialog KDNCreateClassAttrsDialog press \"Insert from clipboard\"",
                "expect field KDNCreateClassAttrsDialog item_number BIKE-100",
                "expect field KDNCreateClassAttrsDialog name Bike", "dialog KDNCreateClassAttrsDialog press Cancel",
                "dump state"});
  R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
}

}  // namespace
