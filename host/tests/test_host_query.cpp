// The query road against the peer on its SQLite store: log in through the
// login dialog, open the query dialog through its header, pick a class,
// fill its search form and query; the objects found are the lines of the
// class's result list. A search field of recently used values offers a
// number as soon as it was searched for; the site's CATIA environment values
// are shown read-only in the search form. The same query asynchronously: its
// answer reaches the dialog once the request has ended.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::LinesStartingWith;

// The login through the dialog, then the query dialog opened and its class
// "CAD Part" chosen.
std::vector<std::string> LoginAndOpen(const std::string& iPasswordFile) {
  return {"command KDNLoginCmd",
          "dialog KDNLoginDialog set KDNLoginUser demo",
          "dialog KDNLoginDialog set KDNLoginPassword @" + iPasswordFile,
          "dialog KDNLoginDialog set LoginDatabase DemoDB",
          "dialog KDNLoginDialog press OK",
          "expect loggedin",
          "header KDNGenWksQueryCmdHdr",
          "dialog KDNQueryDialog select KDNQueryList \"CAD Part\""};
}

// The dump line of the result list of the visible class "CAD Part".
std::string ResultLine(const std::string& iOutput) {
  bool bInVisiblePart = false;
  for (const std::string& Line : kdn_host_test::Lines(iOutput)) {
    if (Line.find("multilist \"AttributeList\"") != std::string::npos && bInVisiblePart) return Line;
    if (Line.find("frame \"") != std::string::npos) bInVisiblePart = Line.find("frame \"CAD Part\"") != std::string::npos &&
                                                                     Line.find("hidden") == std::string::npos;
  }
  return std::string();
}

class HostQuery : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    m_PasswordFile = m_Store.PasswordFile();
  }
  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
};

TEST_F(HostQuery, AClassQueriedByItsAttributesListsTheObjectsFound) {
  std::vector<std::string> Script = LoginAndOpen(m_PasswordFile);
  Script.insert(Script.end(), {"dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" TUBE-111",
                               "dialog KDNQueryDialog press OK", "dump dialog KDNQueryDialog"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_NE(Run.output.find("dialog shown: KDNQueryDialog"), std::string::npos) << Run.output;
  const std::string Result = ResultLine(Run.output);
  EXPECT_EQ(Result,
            "          multilist \"AttributeList\": columns [\"    \", \"Number\", \"Name\", \"State\"]; row 0 "
            "[\"TUBE-111\" icon I_KdnPdmObject16x16, \"TUBE-111\", \"Tube\", \"Released\"]")
      << Run.output;
}

TEST_F(HostQuery, AQueryThatFindsNothingSaysSoAndLeavesTheListEmpty) {
  std::vector<std::string> Script = LoginAndOpen(m_PasswordFile);
  Script.insert(Script.end(), {"dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" NONE-999",
                               "dialog KDNQueryDialog press OK", "dump dialog KDNQueryDialog"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::string Result = ResultLine(Run.output);
  EXPECT_NE(Result.find("columns ["), std::string::npos) << Run.output;
  EXPECT_EQ(Result.find("; row 0"), std::string::npos) << Result;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  box "}),
            (std::vector<std::string>{
                "  box message \"PDM server\": No PDM object was found. -> OK (no answer queued: the safe "
                "default)"}))
      << Run.output;
}

// A search field that offers the values recently searched for: the number
// typed in for the first search is among its choices as soon as the search
// has run, and the user picks it from the list for the next one.
TEST_F(HostQuery, ANumberSearchedForIsOfferedAtOnceByAFieldOfRecentValues) {
  ASSERT_TRUE(m_Store.AddToSchema("<dataSource name=\"RecentNumbers\" type=\"ValueList\" "
                                  "additionalValues=\"RecentlyUsedValues\"><value name=\"BIKE-100\"/></dataSource>"));
  const std::string SchemaFile = m_Store.Root() + "/KDNSchema.xml";
  std::string Schema = kdn_host_test::ReadBytes(SchemaFile);
  const size_t iForm = Schema.find("<form name=\"Query\"", Schema.find("<object name=\"CAD Part\""));
  ASSERT_NE(iForm, std::string::npos) << Schema;
  const std::string Field = "<formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\"";
  const size_t iField = Schema.find(Field, iForm);
  ASSERT_NE(iField, std::string::npos) << Schema;
  Schema.replace(iField, Field.size(),
                 "<formAttribute name=\"item_number\" widgetType=\"ComboBox\" entryAllowed=\"true\" "
                 "dataSource=\"RecentNumbers\"");
  kdn_test::WriteFile(SchemaFile, Schema);
  const std::string Number = "\"OuterFormAttrListContFrame/CAD Part/item_number\"";
  std::vector<std::string> Script = LoginAndOpen(m_PasswordFile);
  Script.insert(Script.end(), {"dialog KDNQueryDialog type " + Number + " TUBE-111", "dialog KDNQueryDialog press OK",
                               "dump dialog KDNQueryDialog", "dialog KDNQueryDialog select " + Number + " TUBE-111",
                               "dialog KDNQueryDialog press OK", "dump dialog KDNQueryDialog"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  // After the first search, before the second.
  const std::vector<std::string> Dump = kdn_host_test::ActionOf(Run.output, "dump dialog KDNQueryDialog", 1);
  EXPECT_NE(std::find_if(Dump.begin(), Dump.end(),
                         [](const std::string& Line) {
                           return Line.find("combo \"item_number\": \"TUBE-111\" lines [\"TUBE-111\", ") !=
                                  std::string::npos;
                         }),
            Dump.end())
      << Run.output;
  // The second search, with the number picked from the list, finds the tube.
  std::string Second;
  for (const std::string& Line : kdn_host_test::ActionOf(Run.output, "dump dialog KDNQueryDialog", 2))
    Second += Line + "\n";
  EXPECT_NE(ResultLine(Second).find("row 0 [\"TUBE-111\" icon I_KdnPdmObject16x16"), std::string::npos) << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
}

// A site that names CATIA environment values for its queries: the part
// class's search form shows each value the session's environment sets as a
// read-only field below the form's own fields.
TEST_F(HostQuery, TheEnvironmentsValuesAreShownReadOnlyInTheSearchForm) {
  ASSERT_TRUE(m_Store.AddToSchema("<catiaEnvironment loadOthersReadOnly=\"false\">"
                                  "<envAttribute env=\"KDN_HOST_QUERY_RELEASE\" pdm=\"cad_release\" "
                                  "displayName=\"Release\"/></catiaEnvironment>"));
  std::vector<std::string> Script = {"set KDN_HOST_QUERY_RELEASE R36"};
  const std::vector<std::string> Open = LoginAndOpen(m_PasswordFile);
  Script.insert(Script.end(), Open.begin(), Open.end());
  Script.push_back("dump dialog KDNQueryDialog");
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  // The part class's form: the lines from its frame to the next class's.
  std::vector<std::string> Fields;
  bool bInPartForm = false;
  for (const std::string& Line : kdn_host_test::ActionOf(Run.output, "dump dialog KDNQueryDialog")) {
    if (Line.rfind("          frame \"", 0) == 0) bInPartForm = Line == "          frame \"CAD Part\"";
    if (bInPartForm && Line.find("editor \"") != std::string::npos) Fields.push_back(Line);
  }
  // Number, name and state, then the release.
  ASSERT_EQ(Fields.size(), 4u) << Run.output;
  EXPECT_EQ(Fields[3], "                editor \"cad_release\" read-only: \"R36\"") << Run.output;
}

// The query dialog's asynchronous query (the host's command stands for it):
// the answer reaches the dialog once the request has ended.
TEST_F(HostQuery, TheAnswerOfAnAsynchronousQueryFillsTheVisibleList) {
  std::vector<std::string> Script = LoginAndOpen(m_PasswordFile);
  Script.insert(Script.end(), {"command KDNHostAsyncQueryCmd", "wait async 30", "dump dialog KDNQueryDialog"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_NE(Run.output.find("  event: KDNSessionStateNotif::AsyncPdmRequestEnd"), std::string::npos) << Run.output;
  const std::string Result = ResultLine(Run.output);
  // Every object of the store answers the host's query of every class:
  // fourteen lines (the site's document among them).
  EXPECT_NE(Result.find("; row 13 ["), std::string::npos) << Result;
  EXPECT_EQ(Result.find("; row 14 ["), std::string::npos) << Result;
}

// The server answers the dialog's search with another function's answer,
// the search asked at once and the one whose answer arrives later: its
// objects are no result of the search. The user reads that PDM answered
// another request (in a box, or in the information list of the request that
// ended), and the result list stays empty.
TEST_F(HostQuery, AnAnswerToAnotherRequestFillsNoList) {
  ASSERT_EQ(m_Store.Admin({"inject", "Query", "answerEdit = <function name=\"query\" | <function name=\"expand\""})
                .iExitCode,
            0);
  const std::string Told =
      "The PDM server answered another request instead of the search in PDM; its answer was not used.";
  struct Row {
    const char* what;
    std::vector<std::string> search;
    std::vector<std::string> boxes;
    std::vector<std::string> listed;
  };
  const Row Rows[] = {
      {"at once",
       {"dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" TUBE-111",
        "attempt dialog KDNQueryDialog press OK"},
       {"  box error \"Error 1564\": " + Told + " -> OK (no answer queued: the safe default)"},
       {}},
      {"answered later",
       {"command KDNHostAsyncQueryCmd", "fails wait async 30", "dump dialog KDNInfoListDialog"},
       {},
       {"      editor \"InformationList\" read-only: \"Errors:\\n" + Told + "\\n\""}},
  };
  for (const Row& Case : Rows) {
    std::vector<std::string> Script = LoginAndOpen(m_PasswordFile);
    Script.insert(Script.end(), Case.search.begin(), Case.search.end());
    Script.insert(Script.end(), {"dump dialog KDNQueryDialog", "dump state"});
    const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
    ASSERT_EQ(Run.iExitCode, 0) << Case.what << ": " << Run.output;
    EXPECT_EQ(LinesStartingWith(Run.output, {"  box "}), Case.boxes) << Case.what << ": " << Run.output;
    EXPECT_EQ(LinesStartingWith(Run.output, {"      editor \"InformationList\""}), Case.listed)
        << Case.what << ": " << Run.output;
    // The server did search: its objects are in the answer, not in the list.
    EXPECT_EQ(m_Store.RunsAfter("soap GetPdmSessionInformation"), std::vector<std::string>{"soap Query"})
        << Case.what;
    const std::string Result = ResultLine(Run.output);
    EXPECT_NE(Result.find("columns ["), std::string::npos) << Case.what << ": " << Run.output;
    EXPECT_EQ(Result.find("; row 0"), std::string::npos) << Case.what << ": " << Result;
    EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean state", "= ok: not clean"}),
              std::vector<std::string>{"= ok: clean state"})
        << Case.what << ": " << Run.output;
  }
}

// The schema switches asynchronous PDM requests on: the query dialog still
// queries synchronously, since the switch does not cover the action
// "Query": OK registers no request and opens no request window, the answer
// is in the list when OK returns, and the peer ran the query synchronously.
TEST_F(HostQuery, WithAsynchronousRequestsOnTheDialogQueriesAtOnce) {
  ASSERT_TRUE(m_Store.AddToSchema("<asyncPdmRequest value=\"true\"/>"));
  std::vector<std::string> Script = LoginAndOpen(m_PasswordFile);
  Script.insert(Script.end(), {"dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" TUBE-111",
                               "dialog KDNQueryDialog press OK", "dump dialog KDNQueryDialog", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Pressed = kdn_host_test::ActionOf(Run.output, "dialog KDNQueryDialog press OK");
  for (const std::string& Line : Pressed) {
    EXPECT_EQ(Line.find("AsyncPdmRequestBegin"), std::string::npos) << Line;
    EXPECT_EQ(Line.find("KDNAsyncPdmRequestDialog"), std::string::npos) << Line;
  }
  EXPECT_EQ(ResultLine(Run.output),
            "          multilist \"AttributeList\": columns [\"    \", \"Number\", \"Name\", \"State\"]; row 0 "
            "[\"TUBE-111\" icon I_KdnPdmObject16x16, \"TUBE-111\", \"Tube\", \"Released\"]")
      << Run.output;
  // The peer's query ran with the client waiting for it (argument 10 of the
  // SOAP client: the asynchronous flag).
  const std::vector<std::string> Runs = m_Store.RunsAfter("soap GetPdmSessionInformation");
  ASSERT_FALSE(Runs.empty());
  EXPECT_EQ(Runs[0], "soap Query");
  const std::string Journal = m_Store.Admin({"journal"}).output;
  const size_t iQuery = Journal.find("soap Query#1");
  ASSERT_NE(iQuery, std::string::npos) << Journal;
  const std::vector<std::string> Arguments = kdn_host_test::Lines(Journal.substr(iQuery));
  ASSERT_GT(Arguments.size(), 13u);
  EXPECT_EQ(Arguments[1], "-- arguments");
  EXPECT_EQ(Arguments[12], "false") << Journal.substr(iQuery, 600);
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean state", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"})
      << Run.output;
}

// A search with nothing filled in is not sent when the site asks for a
// filled field (a field of blanks counts as empty); the site's extra
// attributes of the action "Query" go with every search; with "Add to
// results" a second search adds only the objects not listed yet; a count
// shows the number found and keeps the lines, whichever way the list is set.
TEST_F(HostQuery, SearchesAddToTheListAndACountKeepsIt) {
  ASSERT_TRUE(m_Store.AddToSchema("<checkIfNoQueryAttrsFilled value=\"true\"/>\n  "
                                  "<settings><setting name=\"AmlCallAttrs\" value=\"Query:maxRecords=50\"/></settings>"));
  const std::string SchemaFile = m_Store.Root() + "/KDNSchema.xml";
  std::string Schema = kdn_host_test::ReadBytes(SchemaFile);
  const size_t iCount = Schema.find("<action name=\"Count\"/>");
  ASSERT_NE(iCount, std::string::npos);
  Schema.insert(iCount, "<action name=\"ReplaceExisting\"/>");
  kdn_test::WriteFile(SchemaFile, Schema);
  const std::string Field = "\"OuterFormAttrListContFrame/CAD Part/item_number\"";
  std::vector<std::string> Script = LoginAndOpen(m_PasswordFile);
  Script.insert(Script.end(), {"dialog KDNQueryDialog press OK", "dialog KDNQueryDialog set " + Field + " \"   \"",
                               "dialog KDNQueryDialog press OK", "dialog KDNQueryDialog set " + Field + " TUBE-111",
                               "dialog KDNQueryDialog press OK",
                               "dialog KDNQueryDialog check ReplaceExistingCheckButton off",
                               "dialog KDNQueryDialog set " + Field + " LUG-112", "dialog KDNQueryDialog press OK",
                               "dialog KDNQueryDialog set " + Field + " TUBE-111", "dialog KDNQueryDialog press OK",
                               "dump dialog KDNQueryDialog", "dialog KDNQueryDialog check ReplaceExistingCheckButton on",
                               "dialog KDNQueryDialog press CountButton",
                               "dump dialog KDNQueryDialog"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::string Nothing =
      "  box information \"Information 1179\": Please fill in at least one query attribute. -> OK (no answer "
      "queued: the safe default)";
  EXPECT_EQ(LinesStartingWith(Run.output, {"  box "}),
            (std::vector<std::string>{Nothing, Nothing,
                                      "  box message \"PDM server\": 1 -> OK (no answer queued: the safe default)"}))
      << Run.output;
  // Four searches reached the server, each with the site's extra attributes.
  EXPECT_EQ(m_Store.RunsAfter("soap GetPdmSessionInformation"), std::vector<std::string>(4, "soap Query"));
  const std::string Journal = m_Store.Admin({"journal"}).output;
  size_t iWithAttributes = 0;
  for (size_t At = Journal.find("<function name=\"query\" information=\"maxRecords=50\" "); At != std::string::npos;
       At = Journal.find("<function name=\"query\" information=\"maxRecords=50\" ", At + 1))
    iWithAttributes++;
  EXPECT_EQ(iWithAttributes, 4u) << Journal;
  // The tube searched for again is listed once; the count leaves the lines.
  const std::string Lines =
      "          multilist \"AttributeList\": columns [\"    \", \"Number\", \"Name\", \"State\"]; row 0 "
      "[\"LUG-112\" icon I_KdnPdmObject16x16, \"LUG-112\", \"Lug & bracket\", \"Released\"]; row 1 "
      "[\"TUBE-111\" icon I_KdnPdmObject16x16, \"TUBE-111\", \"Tube\", \"Released\"]";
  for (int iNth : {1, 2}) {
    const std::vector<std::string> Dump = kdn_host_test::ActionOf(Run.output, "dump dialog KDNQueryDialog", iNth);
    EXPECT_NE(std::find(Dump.begin(), Dump.end(), Lines), Dump.end()) << iNth << ": " << Run.output;
  }
}

// The names in one line, in the order of the rows of the dump line.
std::vector<std::string> NamesShown(const std::string& iResultLine) {
  std::vector<std::string> Names;
  for (size_t At = iResultLine.find("; row "); At != std::string::npos; At = iResultLine.find("; row ", At + 1)) {
    // row N ["KEY" icon ..., "NUMBER", "NAME", "STATE"]
    size_t iQuote = At;
    for (int i = 0; i < 5; i++) iQuote = iResultLine.find('"', iQuote + 1);
    const size_t iEnd = iResultLine.find('"', iQuote + 1);
    Names.push_back(iResultLine.substr(iQuote + 1, iEnd - iQuote - 1));
  }
  return Names;
}

// A click on the title of the names' column sorts the parts found by name,
// a second click the other way round; the line the user picks then is the
// object it shows: the new PDM window holds the tube, the first line.
TEST_F(HostQuery, AColumnTitleSortsTheResultLines) {
  std::vector<std::string> Script = LoginAndOpen(m_PasswordFile);
  const std::string List = "\"OuterResultFrame/CAD Part/AttributeList\"";
  Script.insert(Script.end(), {"dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" *",
                               "dialog KDNQueryDialog press OK", "dialog KDNQueryDialog column " + List + " 2",
                               "dump dialog KDNQueryDialog", "dialog KDNQueryDialog column " + List + " 2",
                               "dump dialog KDNQueryDialog", "dialog KDNQueryDialog row " + List + " 0",
                               "dialog KDNQueryDialog press OpenInNewPdmWindowButton", "dump windows"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(kdn_host_test::ActionOf(Run.output, "dialog KDNQueryDialog column " + List + " 2").back(),
            "= ok: the title of column \"Name\" of the list clicked in \"PDM Query (logged in as demo, database: "
            "DemoDB)\"");
  auto Dumped = [&Run](int iNth) {
    for (const std::string& Line : kdn_host_test::ActionOf(Run.output, "dump dialog KDNQueryDialog", iNth))
      if (Line.find("row 0 [") != std::string::npos && Line.find("\"Number\"") != std::string::npos)
        return NamesShown(Line);
    return std::vector<std::string>();
  };
  const std::vector<std::string> Ascending = {"Bell",          "Fork blade", "Frame skeleton", "Hub",
                                              "Lug & bracket", "Rim",        "Saddle",         "Tube"};
  EXPECT_EQ(Dumped(1), Ascending) << Run.output;
  EXPECT_EQ(Dumped(2), std::vector<std::string>(Ascending.rbegin(), Ascending.rend())) << Run.output;
  EXPECT_NE(Run.output.find("pdm 1. \"TUBE-111 (logged in as demo, database: DemoDB)\""), std::string::npos)
      << Run.output;
}

// The result line's context menu offers the class's context actions for the
// query dialog; a deletion the user declines sends nothing and keeps the line.
TEST_F(HostQuery, TheContextMenuOfAResultLineRunsTheChosenAction) {
  const std::string SchemaFile = m_Store.Root() + "/KDNSchema.xml";
  std::string Schema = kdn_host_test::ReadBytes(SchemaFile);
  const size_t iPart = Schema.find("<object name=\"CAD Part\"");
  ASSERT_NE(iPart, std::string::npos);
  const size_t iAction = Schema.find("<action name=\"Query\"/>", iPart);
  ASSERT_NE(iAction, std::string::npos);
  Schema.insert(iAction, "<contextAction name=\"DeleteItem\" usedIn=\"QueryDialog\"/>"
                         "<contextAction name=\"LoadStructureCurrent\" usedIn=\"QueryDialog\"/>"
                         "<contextAction name=\"LoadStructureReleased\" usedIn=\"QueryDialog\"/>"
                         "<contextAction name=\"CheckOut\" usedIn=\"PdmWindow\"/>");
  kdn_test::WriteFile(SchemaFile, Schema);
  std::vector<std::string> Script = LoginAndOpen(m_PasswordFile);
  const std::string List = "\"OuterResultFrame/CAD Part/AttributeList\"";
  Script.insert(Script.end(), {"dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" TUBE-111",
                               "dialog KDNQueryDialog press OK", "answer No",
                               "dialog KDNQueryDialog menu " + List + " 0 DeleteItem", "dump dialog KDNQueryDialog"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Boxes = LinesStartingWith(Run.output, {"  box "});
  ASSERT_EQ(Boxes.size(), 1u) << Run.output;
  EXPECT_EQ(Boxes[0].rfind("  box question \"Delete objects\": Do you really want to delete:", 0), 0u) << Boxes[0];
  EXPECT_NE(ResultLine(Run.output).find("TUBE-111"), std::string::npos) << Run.output;
  // The menu lists the actions for the query dialog only.
  EXPECT_NE(Run.output.find("item \"DeleteItem\""), std::string::npos) << Run.output;
  EXPECT_EQ(Run.output.find("item \"CheckOut\""), std::string::npos) << Run.output;
  // Each entry shows its title in plain words.
  for (const char* pcEntry : {"item \"DeleteItem\": \"Delete\"",
                              "item \"LoadStructureCurrent\": \"Load structure (current versions)\"",
                              "item \"LoadStructureReleased\": \"Load structure (released versions)\""})
    EXPECT_NE(Run.output.find(pcEntry), std::string::npos) << pcEntry << "\n" << Run.output;
  // No delete request reached the peer.
  const std::string Journal = m_Store.Admin({"journal"}).output;
  EXPECT_EQ(Journal.find(" soap Delete#"), std::string::npos) << Journal;
}

}  // namespace
