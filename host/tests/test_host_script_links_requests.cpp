// Macros against the peer on its SQLite store seeded from the demo fixture:
// a structure load with links, which first loads the documents the
// structure links to but does not hold (the tube is built on the frame
// skeleton) when the user opens linked documents, and a server method the
// macro calls with request attributes, whose answer it reads back, and one
// the server does not have.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_script_links_requests {

using kdn_host_test::ActionOf;
using kdn_host_test::HasText;
using kdn_host_test::LinesStartingWith;

class HostScriptLinksRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pStore.reset(new kdn_host_test::DemoStore());
    const std::string Fixture = kdn_host_test::DemoStore::DocumentRelationFixture();
    ASSERT_FALSE(Fixture.empty());
    ASSERT_TRUE(m_pStore->SeedWithPassword(Fixture));
    m_PasswordFile = m_pStore->PasswordFile();
  }
  // The user's option for linked documents as given; logged in; the script
  // tool t; the script action begun; the bike bound to "bike".
  std::vector<std::string> BikeFound(bool bOpenLinkedDocuments) const {
    std::vector<std::string> Lines = {
        kdn_host_test::OpenLinkedDocumentsSetting(m_pStore->Root(), bOpenLinkedDocuments)};
    const std::vector<std::string> Login = kdn_host_test::DemoLoggedIn(m_PasswordFile);
    Lines.insert(Lines.end(), Login.begin(), Login.end());
    Lines.insert(Lines.end(), {"macro new KDNScriptTool t", "macro call t SetKdnToolbarActive false",
                               "macro new KDNScriptQueryObj q", "macro call q SetType \"CAD Product\"",
                               "macro call q AddAttribute item_number BIKE-100", "macro call q Execute",
                               "macro new KDNScriptObjNode bike", "macro call q GetResult 1 bike"});
    return Lines;
  }
  std::unique_ptr<kdn_host_test::DemoStore> m_pStore;
  std::string m_PasswordFile;
};

// The macro's load with links on the site whose main relation class holds
// the links: with the user's option for linked documents on, the skeleton
// the tube is built on loads first, in a window of its own, then the bike;
// with it off, the skeleton's file comes along with the bike's files but
// opens nowhere; without links it stays on the server. Each load is one
// expansion and one download, changes nothing in the store, leaves nothing
// set aside and ends in a clean state.
TEST_F(HostScriptLinksRequests, ALoadWithLinksLoadsTheLinkedSkeletonBeforeTheBike) {
  struct Row {
    const char* pcWhat;
    bool bWithLinks, bOpenLinkedDocuments;
    bool bSkeletonFile, bSkeletonWindow;
  } const Rows[] = {
      {"links, linked documents opened", true, true, true, true},
      {"links, linked documents not opened", true, false, true, false},
      {"no links", false, true, false, false},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcWhat);
    if (&r != &Rows[0]) SetUp();
    std::vector<std::string> Lines = BikeFound(r.bOpenLinkedDocuments);
    const std::string Load = std::string("macro call bike Load AsSaved ") + (r.bWithLinks ? "true" : "false") + " false";
    Lines.insert(Lines.end(), {"dump store", Load, "dump windows", "dump product", "dump registry", "dump store",
                               "dump xmap", "dump infolist", "macro call t SetKdnToolbarActive true", "dump state"});
    if (r.bSkeletonWindow) Lines.push_back("dump product Skeleton.CATPart");
    const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    EXPECT_EQ(ActionOf(Run.output, Load), (std::vector<std::string>{"> " + Load, "  out HasError: 0", "  out HasWarning: 0",
                                                                     "  out Messages: ", "= ok: bike.Load: S_OK"}))
        << Run.output;
    std::vector<std::string> Windows = {"> dump windows"};
    if (r.bSkeletonWindow) Windows.push_back("  1. \"Skeleton.CATPart\" 800x600");
    Windows.push_back(std::string("  ") + (r.bSkeletonWindow ? "2" : "1") + ". \"Bike.CATProduct\" current 800x600");
    Windows.push_back(r.bSkeletonWindow ? "= ok: 2 windows" : "= ok: 1 window");
    EXPECT_EQ(ActionOf(Run.output, "dump windows"), Windows) << Run.output;
    EXPECT_EQ(ActionOf(Run.output, "dump product").back(), "= ok: 16 products in the tree of Bike.CATProduct")
        << Run.output;
    if (r.bSkeletonWindow)
      EXPECT_EQ(ActionOf(Run.output, "dump product Skeleton.CATPart"),
                (std::vector<std::string>{"> dump product Skeleton.CATPart",
                                          "  SKELETON-150 (Skeleton.CATPart) read-only file=DEMO-T150",
                                          "= ok: 1 product in the tree of Skeleton.CATPart"}))
          << Run.output;
    EXPECT_EQ(HasText(ActionOf(Run.output, "dump xmap"), "  Skeleton.CATPart "), r.bSkeletonFile) << Run.output;
    EXPECT_FALSE(HasText(ActionOf(Run.output, "dump xmap"), "KDNBACKUP_")) << Run.output;
    EXPECT_EQ(HasText(ActionOf(Run.output, "dump registry"),
                             "  registry PartNumberToPdmFile: SKELETON-150 -> DEMO-T150"),
              r.bSkeletonWindow)
        << Run.output;
    EXPECT_EQ(ActionOf(Run.output, "dump store", 1), ActionOf(Run.output, "dump store", 2));
    EXPECT_EQ(ActionOf(Run.output, "dump infolist").back(), "= ok: the information list is empty") << Run.output;
    EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
    EXPECT_EQ(m_pStore->RunsAfter("no mark"), (std::vector<std::string>{"soap Login", "soap GetPdmSessionInformation",
                                                                        "soap Query", "soap MultiExpand", "file download"}));
  }
}

// The download of the linked skeleton's load fails: the macro's load ends
// there, successfully for the macro, with the error flag and the failure's
// messages, and the bike is not loaded; nothing is left set aside and the
// session is clean.
TEST_F(HostScriptLinksRequests, ALinkedLoadThatFailsEndsTheLoadWithItsMessage) {
  ASSERT_EQ(m_pStore->Admin({"inject", "download#1", "response = none; exit = 4"}).iExitCode, 0);
  std::vector<std::string> Lines = BikeFound(true);
  Lines.insert(Lines.end(), {"macro call bike Load AsSaved true false", "dump windows", "dump xmap",
                             "macro call t SetKdnToolbarActive true", "dump state"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Load = ActionOf(Run.output, "macro call bike Load AsSaved true false");
  EXPECT_EQ(Load.back(), "= ok: bike.Load: S_OK") << Run.output;
  EXPECT_TRUE(HasText(Load, "  out HasError: -1")) << Run.output;
  EXPECT_TRUE(HasText(Load, "  out Messages: UserErrorNlsMessages:")) << Run.output;
  EXPECT_TRUE(HasText(Load, "    | The file transfer program could not download the files.")) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump windows").back(), "= ok: 0 windows") << Run.output;
  EXPECT_FALSE(HasText(ActionOf(Run.output, "dump xmap"), "KDNBACKUP_")) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// A server method of the macro: the request carries the macro's attributes,
// each escaped once, an attribute set twice with its first value; the result text holds the server's messages, and the
// answer's attributes are read back as the store holds them. A request the
// server refuses with a message succeeds and says so; a method the server
// does not have fails the call with the server's error, which the
// information list also shows, and leaves no answer to read.
TEST_F(HostScriptLinksRequests, AServerMethodAnswersAndARefusedOneFailsTheCall) {
  std::vector<std::string> Lines = BikeFound(false);
  Lines.insert(Lines.end(), {"macro call t SetPdmRequestAttr id DEMO-P100",
                             "fails macro call t SetPdmRequestAttr id DEMO-P200",
                             "macro call t SetPdmRequestAttr purpose \"a <b> & c\"",
                             "macro call t SendPdmRequest GetItemAttributes", "macro call t GetPdmResponseAttr name",
                             "macro call t GetPdmResponseAttr item_number", "fails macro call t GetPdmResponseAttr NoSuch",
                             "macro call t SetPdmRequestAttr id \"<X> & Y\"", "macro call t SendPdmRequest GetItemAttributes",
                             "fails macro call t SendPdmRequest NoSuchMethod", "fails macro call t GetPdmResponseAttr name",
                             "dump infolist", "macro call t SetKdnToolbarActive true", "dump state"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "macro call t SendPdmRequest GetItemAttributes", 1),
            (std::vector<std::string>{"> macro call t SendPdmRequest GetItemAttributes",
                                      "  out Result: Information: GetItemAttributes read 3 attributes of DEMO-P100.",
                                      "= ok: t.SendPdmRequest: S_OK"}))
      << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro call t GetPdmResponseAttr name"), "  out Value: Bike"));
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro call t GetPdmResponseAttr item_number"), "  out Value: BIKE-100"));
  EXPECT_EQ(ActionOf(Run.output, "macro call t SendPdmRequest GetItemAttributes", 2),
            (std::vector<std::string>{"> macro call t SendPdmRequest GetItemAttributes",
                                      "  out Result: Error: The object <X> & Y does not exist.",
                                      "= ok: t.SendPdmRequest: S_OK"}))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "fails macro call t SendPdmRequest NoSuchMethod").back(),
            "= failed as expected: SendPdmRequest: The PDM server reported an error: The PDM server has no method "
            "\"NoSuchMethod\" for macros.")
      << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "dump infolist"),
                             "The PDM server reported an error: The PDM server has no method \"NoSuchMethod\" for macros."))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
  // The requests as the server received them: the attributes set since the
  // last request, each escaped once.
  const std::string Journal = m_pStore->Admin({"journal"}).output;
  std::vector<std::string> Requests;
  for (size_t At = Journal.find("== KdnRequest.xml"); At != std::string::npos;
       At = Journal.find("== KdnRequest.xml", At + 1)) {
    const size_t Function = Journal.find("<function name=\"callServerMethod\"", At);
    if (Function == std::string::npos || Function > Journal.find("-- response", At)) continue;
    const size_t Open = Journal.find('>', Function) + 1;
    Requests.push_back(Journal.substr(Open, Journal.find("</function>", Open) - Open));
  }
  EXPECT_EQ(Requests,
            (std::vector<std::string>{"<a name=\"id\" >DEMO-P100</a><a name=\"purpose\" >a &lt;b&gt; &amp; c</a>",
                                      "<a name=\"id\" >&lt;X&gt; &amp; Y</a>", ""}))
      << Journal;
}

}  // namespace host_script_links_requests

namespace host_script_links_requests {

// An answer's attribute whose name holds markup is read back by that name,
// as the macro writes it; its value comes decoded once.
TEST_F(HostScriptLinksRequests, AnAnswersAttributeWithMarkupInItsNameIsFound) {
  std::string Fixture = kdn_host_test::DemoStore::DocumentRelationFixture();
  const std::string Bike = "<a name=\"name\">Bike</a>";
  const size_t iAt = Fixture.find(Bike);
  ASSERT_NE(iAt, std::string::npos);
  Fixture.insert(iAt + Bike.size(), "<a name=\"fit &lt;mm&gt; &amp; &quot;gap&quot;\">26 &amp; &lt;up&gt;</a>");
  m_pStore.reset(new kdn_host_test::DemoStore());
  ASSERT_TRUE(m_pStore->SeedWithPassword(Fixture));
  m_PasswordFile = m_pStore->PasswordFile();
  std::vector<std::string> Lines = BikeFound(false);
  Lines.insert(Lines.end(), {"macro call t SetPdmRequestAttr id DEMO-P100", "macro call t SendPdmRequest GetItemAttributes",
                             "macro call t GetPdmResponseAttr \"fit <mm> & \"\"gap\"\"\"",
                             "fails macro call t GetPdmResponseAttr \"fit &lt;mm&gt; &amp; &quot;gap&quot;\"",
                             "macro call t SetKdnToolbarActive true", "dump state"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "macro call t GetPdmResponseAttr \"fit <mm> & \"\"gap\"\"\""),
            (std::vector<std::string>{"> macro call t GetPdmResponseAttr \"fit <mm> & \"\"gap\"\"\"",
                                      "  out Value: 26 & <up>", "= ok: t.GetPdmResponseAttr: S_OK"}))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

}  // namespace host_script_links_requests
