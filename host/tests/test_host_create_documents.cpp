// The create command's road to a new PDM item and a new CATIA document,
// against the peer on its SQLite store: the general toolbar's create header
// lists the classes the schema lets the user create; the "Document" item is
// sent with the values as typed (markup, quotes, non-ASCII) and the store
// keeps them; a part class made with its CATIA file ("CreatePartsWithCadFile")
// becomes a CATPart in the exchange folder, copied from the template the
// form names, open in the session with the part number of the form. A file
// name that is no single name, a file already in the exchange folder and a
// Cancel after typing leave everything as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "KDNHostCreateTestSupport.h"
#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace create_documents_test {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kTemplateText = "CATStandInDocument\t1\tCATPart\nproduct\t1\tTEMPLATE-PART\npprop\t1\tnomenclature\tPart template\nend\n";

class HostCreateDocuments : public ::testing::Test {
 protected:
  void SetUp() override { SeedStore(false); }
  // The store; with bUpdateAfterCreate the update runs after a CATIA file
  // was made.
  void SeedStore(bool bUpdateAfterCreate) {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::AddObjectClasses(Fixture, {"Bracket"}));
    // The site's part number attributes name another attribute: the
    // documents' numbers are no CATIA part numbers.
    for (const char* pcAttr : {"CatiaCadFilePartNumberAttr", "catiaPartNumberAttribute"})
      ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
          Fixture, std::string("<session name=\"") + pcAttr + "\" value=\"item_number\"/>",
          std::string("<session name=\"") + pcAttr + "\" value=\"cad_part_number\"/>"));
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(
        Fixture, {{"DefaultCatPrtTemplateFileName", "Template.CATPart"}}));
    ASSERT_TRUE(m_Store.Seed(Fixture));
    ASSERT_TRUE(m_Store.AddToObjectClass("Document", kdn_host_test::DocumentCreateElements("allowedLength=\"80\"")));
    // The part class has no form of its own: it is made as its CATPart,
    // whose form names the file (its part number) and the template.
    m_Templates = m_Store.Root() + "/templates";
    std::filesystem::create_directories(m_Templates);
    kdn_test::WriteFile(m_Templates + "/Template.CATPart", kTemplateText);
    std::string Schema = kdn_host_test::BracketTemplateSchema(
        m_Templates, {{"ContextCreateParts", "true"}, {"ContextCreateOnNewNodes", "true"}});
    if (bUpdateAfterCreate)
      ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(Schema, "<startUpdateAfterCreateNewCatiaFile value=\"false\"/>",
                                                        "<startUpdateAfterCreateNewCatiaFile value=\"true\"/>"));
    ASSERT_TRUE(m_Store.AddToSchema(Schema));
    ASSERT_TRUE(m_Store.AddToObjectClass("Bracket", "<action name=\"Create\"/>"));
    ASSERT_TRUE(m_Store.AddToObjectClass("CAD Part", kdn_host_test::CadPartTemplateForm()));
    m_PasswordFile = m_Store.Root() + "/password.txt";
    kdn_test::WritePrivateFile(m_PasswordFile, "demo-Passw0rd");
  }
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(m_PasswordFile);
    Lines.push_back("open pdmwindow");
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  // The form of the part class, opened from the create header.
  static std::vector<std::string> OpenBracketForm() {
    return {"header KDNGenWksCreateCmdHdr", "dialog KDNCreateDialog select KDNCreateList Bracket",
            "dialog KDNCreateDialog press OK"};
  }
  // The bike opened from PDM and the bracket BRACKET-9 made in its context
  // from the template, iBeforeChoice run once the create dialog is open.
  static std::vector<std::string> BracketMadeInContext(const std::vector<std::string>& iBeforeChoice = {}) {
    std::vector<std::string> Lines = {"query \"CAD Product\" item_number=BIKE-100",
                                      "expand DEMO-P100 \"CAD Structure\" 3", "download DEMO-P100", "open DEMO-P100",
                                      "contextmenu product Bike.CATProduct . \"PDM/Create in PDM\""};
    Lines.insert(Lines.end(), iBeforeChoice.begin(), iBeforeChoice.end());
    Lines.insert(Lines.end(), {"dialog KDNCreateDialog select KDNCreateList Bracket", "dialog KDNCreateDialog press OK",
                               "dialog KDNCreateClassAttrsDialog set cad_file BRACKET-9",
                               "dialog KDNCreateClassAttrsDialog set cad_template Template.CATPart",
                               "dialog KDNCreateClassAttrsDialog press OK"});
    return Lines;
  }
  std::string XmapFile(const std::string& iName) const { return m_Store.Root() + "/xmap/" + iName; }

  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile, m_Templates;
};

// An item of a plain class: the store keeps the values as the user typed
// them, markup, quotes and non-ASCII letters included.
TEST_F(HostCreateDocuments, AnItemKeepsTheTypedValues) {
  const kdn_host_test::ProgramRun R =
      Run({"header KDNGenWksCreateCmdHdr", "dialog KDNCreateDialog select KDNCreateList Document",
           "dialog KDNCreateDialog press OK", "dialog KDNCreateClassAttrsDialog set item_number DOC-\xC3\x9C" "1",
           "dialog KDNCreateClassAttrsDialog set name \"<i>Gr\xC3\xB6\xC3\x9F" "e</i> & 'x' \"\"y\"\"\"",
           "dialog KDNCreateClassAttrsDialog press OK", "dump store item", "dump store info", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  item N-000001 "}),
            (std::vector<std::string>{"  item N-000001 Document generation 1 current locked by demo"}))
      << R.output;
  const std::vector<std::string> Journal = LinesStartingWith(m_Store.Admin({"journal"}).output,
                                                             {"<function name=\"createItem\""});
  ASSERT_EQ(Journal.size(), 1u);
  // Each value escaped exactly once in the request.
  EXPECT_NE(Journal[0].find("<a name=\"item_number\">DOC-\xC3\x9C" "1</a>"
                            "<a name=\"name\">&lt;i&gt;Gr\xC3\xB6\xC3\x9F" "e&lt;/i&gt; &amp; &apos;x&apos; &quot;y&quot;</a>"),
            std::string::npos)
      << Journal[0];
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}).size(), 0u) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
}

// An answer to the creation that names no new object: the user is told
// that the item could not be made, and the dialog stays with the values.
TEST_F(HostCreateDocuments, AnAnswerWithoutTheNewItemIsToldAndKeepsTheDialog) {
  ASSERT_EQ(m_Store.Admin({"inject", "CreateItem",
                           "answerEdit = <function name=\"createItem\"> | <function name=\"createItem\"/><elsewhere> "
                           "| </function> | </elsewhere>"})
                .iExitCode,
            0);
  const kdn_host_test::ProgramRun R =
      Run({"header KDNGenWksCreateCmdHdr", "dialog KDNCreateDialog select KDNCreateList Document",
           "dialog KDNCreateDialog press OK", "dialog KDNCreateClassAttrsDialog set item_number DOC-7",
           "dialog KDNCreateClassAttrsDialog press OK", "expect field KDNCreateClassAttrsDialog item_number DOC-7",
           "dialog KDNCreateClassAttrsDialog press Cancel", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            (std::vector<std::string>{"  box information \"Information 1085\": The PDM object of the class \"Document\" "
                                      "could not be created. -> OK (no answer queued: the safe default)"}))
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
}

// A part made with its CATIA file: the form of the CATPart class, the
// template copied under the part number, the document open in a window of
// its own with that part number and the part class as its PDM node type,
// nothing sent to the server.
TEST_F(HostCreateDocuments, APartIsMadeAsACatPartFromTheTemplate) {
  std::vector<std::string> Lines = OpenBracketForm();
  Lines.insert(Lines.end(), {"dump dialog KDNCreateClassAttrsDialog",
                             "dialog KDNCreateClassAttrsDialog set cad_file BRACKET-7",
                             "dialog KDNCreateClassAttrsDialog set cad_template Template.CATPart",
                             "dialog KDNCreateClassAttrsDialog press OK", "dump windows", "dump product", "dump xmap",
                             "dump registry", "dump state"});
  const kdn_host_test::ProgramRun R = Run(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}).size(), 0u) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog destroyed: KDNCreateClassAttrsDialog"}).size(), 1u) << R.output;
  EXPECT_EQ(kdn_test::ReadFile(XmapFile("BRACKET-7.CATPart")), kTemplateText);
  EXPECT_EQ(ActionOf(R.output, "dump product").at(1).rfind("  BRACKET-7 (BRACKET-7.CATPart)", 0), 0u) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  BRACKET-7.CATPart "}).size(), 1u) << R.output;
  // The document carries the class the user picked as its PDM node type.
  const std::vector<std::string> Reference = LinesStartingWith(R.output, {"  registry PersRefAttrNvSet: BRACKET-7 -> "});
  ASSERT_EQ(Reference.size(), 1u) << R.output;
  EXPECT_NE(Reference[0].find(", PdmNodeType=Bracket,"), std::string::npos) << Reference[0];
  EXPECT_TRUE(LinesStartingWith(m_Store.Admin({"journal"}).output, {"<function name=\"createItem\""}).empty());
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
}

// The CATPart's form offering the corresponding part, as a
// synchronisation's register form does: its entry (no part) is the
// dialog's first choice at its build, which makes the dialog anew for the
// class; then the person's choices act: the label of the session's parts
// tells what to pick, the query for a part opens the query dialog for one
// part, no part makes the dialog anew with the values typed so far; OK
// makes the CATPart from them.
TEST_F(HostCreateDocuments, TheCorrespondingPartChoicesActInTheCreateDialog) {
  ASSERT_TRUE(m_Store.AddToSchema(
      "<attribute name=\"KdnCorrespondingPart\" displayName=\"Part\"/>"
      "<dataSource name=\"BracketParts\" type=\"ValueList\"><value name=\"(no part)\"/>"
      "<value name=\"New bracket\"/><value name=\"Query for a part ...\"/>"
      "<value name=\"Parts in session:\"/></dataSource>"));
  const std::string Path = m_Store.Root() + "/KDNSchema.xml";
  std::string Schema = kdn_test::ReadFile(Path);
  const std::string Form = "<form name=\"Create\"><formAttribute name=\"cad_file\"";
  const size_t iForm = Schema.find(Form, Schema.find("<object name=\"CAD Part\""));
  ASSERT_NE(iForm, std::string::npos);
  Schema.insert(iForm + std::string("<form name=\"Create\">").size(),
                "<formAttribute name=\"KdnCorrespondingPart\" widgetType=\"ComboBox\" mode=\"update\" "
                "required=\"true\" kdnAttrInfo=\"CorrespondingPart\" dataSource=\"BracketParts\"/>");
  kdn_test::WriteFile(Path, Schema);
  const std::string Label = "dialog KDNCreateClassAttrsDialog select KdnCorrespondingPart \"Parts in session:\"";
  const std::string Query = "dialog KDNCreateClassAttrsDialog select KdnCorrespondingPart \"Query for a part ...\"";
  const std::string NoPart = "dialog KDNCreateClassAttrsDialog select KdnCorrespondingPart \"(no part)\"";
  std::vector<std::string> Lines = OpenBracketForm();
  Lines.insert(Lines.end(), {"dialog KDNCreateClassAttrsDialog set cad_file BRACKET-7", Label, Query,
                             "close KDNQueryDialog", NoPart, "expect field KDNCreateClassAttrsDialog cad_file BRACKET-7",
                             "dialog KDNCreateClassAttrsDialog set cad_template Template.CATPart",
                             "dialog KDNCreateClassAttrsDialog press OK", "dump state"});
  const kdn_host_test::ProgramRun R = Run(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Opened = ActionOf(R.output, "dialog KDNCreateDialog press OK");
  EXPECT_EQ(std::count(Opened.begin(), Opened.end(), "  dialog built: KDNCreateClassAttrsDialog"), 2) << R.output;
  EXPECT_EQ(std::count(Opened.begin(), Opened.end(), "  dialog destroyed: KDNCreateClassAttrsDialog"), 1)
      << R.output;
  const std::vector<std::string> Told = LinesStartingWith(R.output, {"  box "});
  ASSERT_EQ(Told.size(), 1u) << R.output;
  EXPECT_EQ(Told[0].rfind("  box information \"Information 1141\"", 0), 0u) << R.output;
  const std::vector<std::string> Labelled = ActionOf(R.output, Label);
  EXPECT_NE(std::find(Labelled.begin(), Labelled.end(), Told[0]), Labelled.end()) << R.output;
  const std::vector<std::string> Queried = ActionOf(R.output, Query);
  EXPECT_NE(std::find(Queried.begin(), Queried.end(), "  dialog shown: KDNQueryDialog"), Queried.end()) << R.output;
  const std::vector<std::string> Anew = ActionOf(R.output, NoPart);
  EXPECT_EQ(std::count(Anew.begin(), Anew.end(), "  dialog shown: KDNCreateClassAttrsDialog"), 1) << R.output;
  EXPECT_EQ(std::count(Anew.begin(), Anew.end(), "  dialog destroyed: KDNCreateClassAttrsDialog"), 1) << R.output;
  EXPECT_EQ(kdn_test::ReadFile(XmapFile("BRACKET-7.CATPart")), kTemplateText);
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
}

// Without a template to copy the part's CATPart is made from scratch under
// the part number: the template field left empty, or a site that names no
// folder of templates ("loadFrom" empty) whatever the field says.
TEST_F(HostCreateDocuments, APartWithoutATemplateIsMadeFromScratch) {
  struct Row {
    const char* pcCase;
    const char* pcNumber;
    const char* pcTemplate;
    bool bNoTemplateFolder;
  };
  const Row Rows[] = {{"template field empty", "BRACKET-8", "", false},
                      {"no template folder", "BRACKET-6", "Template.CATPart", true}};
  for (const Row& Case : Rows) {
    SCOPED_TRACE(Case.pcCase);
    if (Case.bNoTemplateFolder) {
      const std::string Path = m_Store.Root() + "/KDNSchema.xml";
      std::string Schema = kdn_test::ReadFile(Path);
      ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(Schema, "<templateFiles loadFrom=\"" + m_Templates + "\"",
                                                        "<templateFiles loadFrom=\"\""));
      kdn_test::WriteFile(Path, Schema);
    }
    const std::string Number = Case.pcNumber;
    std::vector<std::string> Lines = OpenBracketForm();
    Lines.push_back("dialog KDNCreateClassAttrsDialog set cad_file " + Number);
    if (*Case.pcTemplate)
      Lines.push_back(std::string("dialog KDNCreateClassAttrsDialog set cad_template ") + Case.pcTemplate);
    Lines.insert(Lines.end(), {"dialog KDNCreateClassAttrsDialog press OK", "dump product", "dump state"});
    const kdn_host_test::ProgramRun R = Run(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
    EXPECT_EQ(LinesStartingWith(R.output, {"  dialog destroyed: KDNCreateClassAttrsDialog"}).size(), 1u) << R.output;
    ASSERT_TRUE(std::filesystem::exists(XmapFile(Number + ".CATPart"))) << R.output;
    const std::string Made = kdn_test::ReadFile(XmapFile(Number + ".CATPart"));
    EXPECT_EQ(Made.find("TEMPLATE-PART"), std::string::npos) << Made;
    EXPECT_EQ(ActionOf(R.output, "dump product").at(1).rfind("  " + Number + " (" + Number + ".CATPart)", 0), 0u)
        << R.output;
    EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
  }
}

// A part class naming templates of its own: the template field, which the
// CATPart form fills from the site's list of CATPart templates, offers the
// part class's list instead when a part of that class is made.
TEST_F(HostCreateDocuments, APartClassOffersItsOwnTemplates) {
  const std::string Path = m_Store.Root() + "/KDNSchema.xml";
  std::string Schema = kdn_test::ReadFile(Path);
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(Schema, "<templateFiles loadFrom=\"",
                                                    "<templateFiles catPrt=\"CatPartTemplates\" loadFrom=\""));
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
      Schema, "<formAttribute name=\"cad_template\" widgetType=\"SingleLineEditor\" mode=\"update\" "
              "kdnAttrInfo=\"CatPrtTemplateListAttr\" allowedLength=\"64\"/>",
      "<formAttribute name=\"cad_template\" widgetType=\"ComboBox\" mode=\"update\" dataSource=\"CatPartTemplates\"/>"));
  kdn_test::WriteFile(Path, Schema);
  ASSERT_TRUE(m_Store.AddToSchema(
      "<dataSource name=\"CatPartTemplates\" type=\"ValueList\"><value name=\"Template.CATPart\"/></dataSource>"
      "<dataSource name=\"BracketTemplates\" type=\"ValueList\"><value name=\"Bracket.CATPart\"/>"
      "<value name=\"Angle.CATPart\"/></dataSource>"));
  ASSERT_TRUE(m_Store.AddToObjectClass(
      "Bracket", "<settings><setting name=\"TemplateFileNameDataSource\" value=\"BracketTemplates\"/></settings>"));
  std::vector<std::string> Lines = OpenBracketForm();
  Lines.insert(Lines.end(), {"dump dialog KDNCreateClassAttrsDialog", "dialog KDNCreateClassAttrsDialog press Cancel",
                             "dump state"});
  const kdn_host_test::ProgramRun R = Run(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"          combo \"cad_template\""}),
            std::vector<std::string>{
                "          combo \"cad_template\": \"\" lines [\"\", \"Bracket.CATPart\", \"Angle.CATPart\"]"})
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
}

// Made in the context of a product picked in CATIA's product tree: the new
// part's document is opened without a window of its own and inserted below
// that product, which shows it at once.
TEST_F(HostCreateDocuments, APartMadeInContextIsInsertedBelowTheProduct) {
  std::vector<std::string> Lines = BracketMadeInContext({"dump dialog KDNCreateDialog"});
  Lines.insert(Lines.end(), {"dump windows", "dump product Bike.CATProduct", "dump state"});
  const kdn_host_test::ProgramRun R = Run(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // "ContextCreateParts" offers every class the user may create in context.
  EXPECT_EQ(LinesStartingWith(R.output, {"        list \"KDNCreateList\""}),
            (std::vector<std::string>{"        list \"KDNCreateList\": [\"Document\"*, \"Bracket\"]"}))
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}).size(), 0u) << R.output;
  for (const std::string& Line : ActionOf(R.output, "dump windows"))
    EXPECT_EQ(Line.find("BRACKET-9"), std::string::npos) << "no window of its own: " << Line;
  EXPECT_EQ(LinesStartingWith(R.output, {"    BRACKET-9.1 "}),
            (std::vector<std::string>{"    BRACKET-9.1 -> BRACKET-9 (BRACKET-9.CATPart) dirty"}))
      << R.output;
  EXPECT_EQ(kdn_test::ReadFile(XmapFile("BRACKET-9.CATPart")), kTemplateText);
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
}

// A drawing made with a product chosen as context: its CATDrawing is made
// from scratch (no drawing template is named) under the number of the form
// and opened in a window of its own; nothing is inserted below the product.
TEST_F(HostCreateDocuments, ADrawingMadeInContextGetsItsOwnWindowAndStaysOutOfTheProduct) {
  ASSERT_TRUE(m_Store.AddToObjectClass(
      "CAD Drawing", "<action name=\"Create\"/><form name=\"Create\">"
                     "<formAttribute name=\"cad_file\" widgetType=\"SingleLineEditor\" mode=\"update\" "
                     "required=\"true\"/></form>"));
  const kdn_host_test::ProgramRun R =
      Run({"query \"CAD Product\" item_number=BIKE-100", "expand DEMO-P100 \"CAD Structure\" 3", "download DEMO-P100",
           "open DEMO-P100", "contextmenu product Bike.CATProduct . \"PDM/Create in PDM\"",
           "dump dialog KDNCreateDialog", "dialog KDNCreateDialog select KDNCreateList \"CAD Drawing\"",
           "dialog KDNCreateDialog press OK", "dialog KDNCreateClassAttrsDialog set cad_file DRW-5",
           "dialog KDNCreateClassAttrsDialog press OK", "dump windows", "dump product Bike.CATProduct", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}).size(), 0u) << R.output;
  EXPECT_TRUE(std::filesystem::exists(XmapFile("DRW-5.CATDrawing"))) << R.output;
  bool bOwnWindow = false;
  for (const std::string& Line : ActionOf(R.output, "dump windows"))
    if (Line.find("DRW-5.CATDrawing") != std::string::npos) bOwnWindow = true;
  EXPECT_TRUE(bOwnWindow) << R.output;
  for (const std::string& Line : ActionOf(R.output, "dump product Bike.CATProduct"))
    EXPECT_EQ(Line.find("DRW-5"), std::string::npos) << "not below the product: " << Line;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
}

// With the update that follows the creation (the site's default): the
// new part's document is registered in PDM as a CAD part of its own, checked
// out to the user; the bike, not checked out, gets no relation to it, and
// its instance below the bike stays where it was made.
class HostCreateDocumentsUpdated : public HostCreateDocuments {
 protected:
  void SetUp() override { SeedStore(true); }
};

TEST_F(HostCreateDocumentsUpdated, APartMadeInContextIsRegisteredByTheUpdateThatFollows) {
  std::vector<std::string> Lines = BracketMadeInContext();
  Lines.insert(Lines.end(), {"dialog KDNUpdateParamsDialog press UpdateButton", "dump infolist",
                             "dump product Bike.CATProduct", "dump store", "dump state"});
  const kdn_host_test::ProgramRun R = Run(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: \"Update\" pressed in \"Update PDM\""}),
            (std::vector<std::string>{
                "= ok: \"Update\" pressed in \"Update PDM\": BRACKET-9 checked out, 1 document created in PDM"}))
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}).size(), 0u) << R.output;
  const std::vector<std::string> Product = ActionOf(R.output, "dump product Bike.CATProduct");
  ASSERT_GE(Product.size(), 3u) << R.output;
  EXPECT_EQ(Product[Product.size() - 2], "    BRACKET-9.1 -> BRACKET-9 (BRACKET-9.CATPart) file=N-000001") << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  item N-"}),
            (std::vector<std::string>{"  item N-000001 CAD Part generation 1 current locked by demo files 1"}))
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  relation "}).size(), 16u) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: 31 lines of the store, consistent"}).size(), 1u) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
}

// A second part of the same number, once the first is in PDM: the number
// is refused as one PDM has, before anything is written, and the dialog
// stays with the values.
TEST_F(HostCreateDocumentsUpdated, ANumberPdmHasFromAnEarlierCreationIsRefused) {
  std::vector<std::string> Lines = BracketMadeInContext();
  Lines.insert(Lines.end(), {"dialog KDNUpdateParamsDialog press UpdateButton",
                             "contextmenu product Bike.CATProduct . \"PDM/Create in PDM\"",
                             "dialog KDNCreateDialog select KDNCreateList Bracket", "dialog KDNCreateDialog press OK",
                             "dialog KDNCreateClassAttrsDialog set cad_file BRACKET-9",
                             "dialog KDNCreateClassAttrsDialog set cad_template Template.CATPart",
                             "fails dialog KDNCreateClassAttrsDialog press OK",
                             "expect field KDNCreateClassAttrsDialog cad_file BRACKET-9",
                             "dialog KDNCreateClassAttrsDialog press Cancel", "dump state"});
  const kdn_host_test::ProgramRun R = Run(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            (std::vector<std::string>{"  box error \"Error 1136\": The object \"BRACKET-9\" already exists in PDM. -> "
                                      "OK (no answer queued: the safe default)"}))
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
}

// What is refused leaves the exchange folder as it was and the dialog open
// with the values; Cancel then ends it without anything made. A form that
// does not require the file name still needs one to name the document.
TEST_F(HostCreateDocuments, RefusedFileNamesAndCancelMakeNothing) {
  ASSERT_TRUE(m_Store.AddToObjectClass("CAD Part", kdn_host_test::CadPartTemplateForm(true)));
  kdn_test::WriteFile(XmapFile("BRACKET.CATPart"), "someone else's part\n");
  std::vector<std::string> Lines = OpenBracketForm();
  Lines.insert(Lines.end(), {"dialog KDNCreateClassAttrsDialog set cad_template Template.CATPart",
                             "dialog KDNCreateClassAttrsDialog set cad_file SUB/BRACKET",
                             "dialog KDNCreateClassAttrsDialog press OK",
                             "dialog KDNCreateClassAttrsDialog set cad_file \"\"",
                             "dialog KDNCreateClassAttrsDialog press OK",
                             "dialog KDNCreateClassAttrsDialog set cad_file BRACKET",
                             "dialog KDNCreateClassAttrsDialog press OK",
                             "expect field KDNCreateClassAttrsDialog cad_file BRACKET",
                             "dialog KDNCreateClassAttrsDialog press Cancel", "dump windows", "dump xmap",
                             "dump state"});
  const kdn_host_test::ProgramRun R = Run(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            (std::vector<std::string>{
                "  box warning \"Warning 1039\": The attribute \"File name\" contains invalid characters: SUB/BRACKET "
                "-> OK (no answer queued: the safe default)",
                "  box warning \"Warning 1008\": The required attribute \"File name\" is not set. -> OK (no answer "
                "queued: the safe default)",
                "  box warning \"Warning 1077\": The file \"BRACKET.CATPart\" already exists in the exchange folder. -> OK "
                "(no answer queued: the safe default)"}))
      << R.output;
  EXPECT_EQ(kdn_test::ReadFile(XmapFile("BRACKET.CATPart")), "someone else's part\n");
  EXPECT_FALSE(std::filesystem::exists(XmapFile("SUB")));
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog destroyed: KDNCreateClassAttrsDialog"}).size(), 1u) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  window BRACKET"}).empty()) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
}

// The server's session expires as the item is sent: the user reads why, is
// asked to log in again (No ends the session) and the dialog ends; nothing
// is made.
TEST_F(HostCreateDocuments, ASessionExpiredAtTheCreationEndsTheDialogAndTheSession) {
  ASSERT_EQ(m_Store.Admin({"inject", "CreateItem", "SESSION_TIMEOUT"}).iExitCode, 0);
  const kdn_host_test::ProgramRun R =
      Run({"header KDNGenWksCreateCmdHdr", "dialog KDNCreateDialog select KDNCreateList Document",
           "dialog KDNCreateDialog press OK", "dialog KDNCreateClassAttrsDialog set item_number DOC-9", "answer OK",
           "answer No", "fails dialog KDNCreateClassAttrsDialog press OK", "expect loggedout", "dump store item",
           "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Boxes = LinesStartingWith(R.output, {"  box "});
  ASSERT_EQ(Boxes.size(), 2u) << R.output;
  EXPECT_NE(Boxes[0].find("Your PDM session has expired."), std::string::npos) << Boxes[0];
  EXPECT_NE(Boxes[1].find("The PDM session has expired"), std::string::npos) << Boxes[1];
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog destroyed: KDNCreateClassAttrsDialog"}).size(), 1u) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  item N-000001 "}).empty()) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
}

}  // namespace create_documents_test
