// The SOAP client played in-process: canned answers under the response's
// name, parallel parts, the control file's misbehaviour, the marker of
// asynchronous calls, the journal and its masking, and names that must stay
// in the exchange folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "KDNPdmPeerXml.h"
#include "PeerTestFixture.h"

namespace {

using peer_test::Exists;
using peer_test::ReadAll;
using peer_test::WriteAll;

const char* const kQueryRequest =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request cadClient=\"CATIA\" customization=\"C\" "
    "KdnConfigItemTimeStamp=\"\">\n<function name=\"query\" information=\"-\" sessionId=\"S-42\" ><o>"
    "<a name=\"itemtype\">Part</a></o></function></request>\n\n";
const char* const kQueryAnswer =
    "<response><function name=\"query\"><o><a name=\"id\">K1</a></o></function></response>";

// The root tag and the fault string of a written file ("<malformed>" when it
// does not parse, "<none>" when it does not exist).
std::string SoapWritten(const std::string& iPath, std::string* oFaultString = nullptr) {
  if (!Exists(iPath)) return "<none>";
  CATIDOMDocument_var Document;
  std::string Problem;
  if (!KDNPdmPeerParse(ReadAll(iPath), iPath, Document, Problem)) return "<malformed>";
  CATIDOMElement_var Root;
  Document->GetDocumentElement(Root);
  if (oFaultString) {
    *oFaultString = "";
    for (const CATIDOMElement_var& Fault : KDNPdmPeerChildren(Root, "soapFault"))
      for (const CATIDOMElement_var& String : KDNPdmPeerChildren(Fault, "soapFaultString"))
        *oFaultString = KDNPdmPeerText(String);
  }
  CATUnicodeString Tag;
  Root->GetTagName(Tag);
  return KDNPdmPeerNarrow(Tag);
}

class SoapClientTest : public peer_test::PeerTest {};

TEST_F(SoapClientTest, TheCannedAnswerIsWrittenUnderTheResponseNameAndJournaled) {
  Request(kQueryRequest);
  Response("Query", kQueryAnswer);
  EXPECT_EQ(Run(Soap("Query")), 0);
  EXPECT_EQ(ReadAll(InXmap("KDNQueryResponse.xml")), kQueryAnswer);
  EXPECT_TRUE(Exists(InXmap("KdnRequest.xml"))) << "the connector deletes its request, not the client";

  const KDNPdmPeerJournalEntry Call = LastCall();
  EXPECT_EQ(Call.number, 1);
  EXPECT_EQ(Call.program, "soap");
  EXPECT_EQ(Call.action, "Query");
  EXPECT_EQ(Call.call, 1);
  EXPECT_TRUE(Call.ended);
  EXPECT_EQ(Call.exitCode, 0);
  EXPECT_EQ(Call.credentials, "unchecked");
  ASSERT_EQ(Call.requests.size(), 1u);
  EXPECT_EQ(Call.requests[0].file, "KdnRequest.xml");
  EXPECT_EQ(Call.requests[0].function, "query");
  EXPECT_EQ(Call.requests[0].sessionId, "S-42");
  EXPECT_EQ(Call.requests[0].text, kQueryRequest) << "kept byte for byte";
  EXPECT_EQ(Call.written, (std::vector<std::pair<std::string, std::string>>{{"KDNQueryResponse.xml", "answer"}}));
  EXPECT_EQ(Call.arguments.size(), 14u);
  EXPECT_TRUE(Call.notes.empty());
}

TEST_F(SoapClientTest, ParallelPartsAreReadAndAnsweredEachUnderItsNumberAndCallsByTheirs) {
  for (int Part = 1; Part <= 3; ++Part) Request(kQueryRequest, "KdnRequest_" + std::to_string(Part) + ".xml");
  Response("GetFilteredModelsForPartSet", "<r><function name=\"all\"/></r>");
  Response("GetFilteredModelsForPartSet_2", "<r><function name=\"second\"/></r>");
  EXPECT_EQ(Run(Soap("GetFilteredModelsForPartSet", false, 3)), 0);
  EXPECT_EQ(ReadAll(InXmap("KDNGetFilteredModelsForPartSetResponse_1.xml")), "<r><function name=\"all\"/></r>");
  EXPECT_EQ(ReadAll(InXmap("KDNGetFilteredModelsForPartSetResponse_2.xml")), "<r><function name=\"second\"/></r>");
  EXPECT_EQ(ReadAll(InXmap("KDNGetFilteredModelsForPartSetResponse_3.xml")), "<r><function name=\"all\"/></r>");
  EXPECT_FALSE(Exists(InXmap("KDNGetFilteredModelsForPartSetResponse.xml")));
  EXPECT_EQ(LastCall().requests.size(), 3u);

  // An answer of one call comes before the others.
  Response("GetFilteredModelsForPartSet#2", "<r><function name=\"call 2\"/></r>");
  EXPECT_EQ(Run(Soap("GetFilteredModelsForPartSet", false, 3)), 0);
  EXPECT_EQ(ReadAll(InXmap("KDNGetFilteredModelsForPartSetResponse_1.xml")), "<r><function name=\"call 2\"/></r>");
  EXPECT_EQ(ReadAll(InXmap("KDNGetFilteredModelsForPartSetResponse_2.xml")), "<r><function name=\"call 2\"/></r>");
  EXPECT_EQ(Run(Soap("GetFilteredModelsForPartSet", false, 3)), 0);
  EXPECT_EQ(ReadAll(InXmap("KDNGetFilteredModelsForPartSetResponse_1.xml")), "<r><function name=\"all\"/></r>");

  // No part to read: nothing written, a failure.
  EXPECT_EQ(Run(Soap("Query", false, 0)), 1);
  EXPECT_FALSE(Exists(InXmap("KDNQueryResponse.xml")));
}

// What the control file, the credentials and broken requests make of a call.
TEST_F(SoapClientTest, MisbehaviourOnRequest) {
  struct {
    const char* control;
    const char* action;
    const char* request;  // nullptr: no request file
    int exitCode;
    const char* written;  // root of KDN<action>Response.xml, "<none>", "<malformed>"
    const char* faultString;
  } Cases[] = {
      {"", "Query", kQueryRequest, 0, "response", ""},
      {"exit = 7", "Query", kQueryRequest, 7, "response", ""},
      {"[Query]\nfault = SESSION_TIMEOUT", "Query", kQueryRequest, 1, "error", "SESSION_TIMEOUT"},
      {"[Login]\nfault = SESSION_TIMEOUT", "Query", kQueryRequest, 0, "response", ""},
      {"error = the server is down\nexit = 0", "Query", kQueryRequest, 0, "error", ""},
      {"response = none", "Query", kQueryRequest, 0, "<none>", ""},
      {"response = malformed", "Query", kQueryRequest, 0, "<malformed>", ""},
      {"", "Expand", kQueryRequest, 1, "error", ""},  // no canned answer
      {"", "Logout", "<request><function name=\"logout\"></function></request>", 0, "<none>", ""},
      {"", "Query", nullptr, 1, "error", ""},
      {"", "Query", "<request><function name=\"query\">", 1, "error", ""},
      {"", "Query", "<request><function name=\"a\"/><function name=\"b\"/></request>", 1, "error", ""},
      {"user = alice\npassword = Canary-pw-7731", "Query", kQueryRequest, 0, "response", ""},
      {"user = bob", "Query", kQueryRequest, 1, "error", "AUTHENTICATION_FAILED"},
      {"password = other", "Query", kQueryRequest, 1, "error", "AUTHENTICATION_FAILED"},
      {"exit = 1000", "Query", kQueryRequest, 1, "<none>", ""},  // a control file that cannot be read
  };
  Response("Query", kQueryAnswer);
  for (const auto& c : Cases) {
    SCOPED_TRACE(std::string(c.control) + " / " + c.action);
    std::filesystem::remove(InXmap("KdnRequest.xml"));
    std::filesystem::remove(InXmap(std::string("KDN") + c.action + "Response.xml"));
    if (c.request) Request(c.request);
    Control(c.control);
    EXPECT_EQ(Run(Soap(c.action)), c.exitCode);
    std::string FaultString;
    EXPECT_EQ(SoapWritten(InXmap(std::string("KDN") + c.action + "Response.xml"), &FaultString), c.written);
    EXPECT_EQ(FaultString, c.faultString);
    const KDNPdmPeerJournalEntry Call = LastCall();
    EXPECT_EQ(Call.exitCode, c.exitCode);
    EXPECT_EQ(Call.credentials, std::string(c.control).find("user") != std::string::npos ||
                                        std::string(c.control).find("password") != std::string::npos
                                    ? (c.exitCode == 0 ? "accepted" : "refused")
                                    : "unchecked");
  }
}

// [Action#N] applies to the N-th call of the action only, counted over the
// whole journal.
TEST_F(SoapClientTest, NumberedSectionsCountTheCallsOfTheAction) {
  Request(kQueryRequest);
  Response("Query", kQueryAnswer);
  Response("Login", "<response><function name=\"login\"/><status success=\"true\"/></response>");
  Control("[Query#2]\nfault = SESSION_TIMEOUT\n");
  std::string Fault;
  EXPECT_EQ(Run(Soap("Query")), 0);
  EXPECT_EQ(Run(Soap("Login")), 0);
  EXPECT_EQ(Run(Soap("Query")), 1);
  EXPECT_EQ(SoapWritten(InXmap("KDNQueryResponse.xml"), &Fault), "error");
  EXPECT_EQ(Fault, "SESSION_TIMEOUT");
  EXPECT_EQ(Run(Soap("Query")), 0);
  const std::vector<KDNPdmPeerJournalEntry> Calls = Journal();
  ASSERT_EQ(Calls.size(), 4u);
  std::vector<std::pair<std::string, long>> Seen;
  for (const auto& Call : Calls) Seen.emplace_back(Call.action, Call.call);
  EXPECT_EQ(Seen, (std::vector<std::pair<std::string, long>>{{"Query", 1}, {"Login", 1}, {"Query", 2}, {"Query", 3}}));
}

// The password reaches no file: not the journal (argument vector, login XML
// reduced to its masked attributes, texts), not the answers; a request that
// carries it is named in the journal.
TEST_F(SoapClientTest, ThePasswordIsInNoFileAndALeakIsNamed) {
  Request(std::string("<request><function name=\"login\"><o><a name=\"x\">") + peer_test::kPassword +
          "</a></o></function></request>");
  Response("Login", "<response><function name=\"login\"/></response>");
  Control("password = Canary-pw-7731\n");
  EXPECT_EQ(Run(Soap("Login")), 0);
  const KDNPdmPeerJournalEntry Call = LastCall();
  EXPECT_EQ(Call.credentials, "accepted");
  EXPECT_EQ(Call.loginAttributes, (std::vector<std::pair<std::string, std::string>>{
                                      {"User", "alice"}, {"Password", "---"}, {"LoginDatabase", "DB & 1"}}));
  EXPECT_EQ(Call.secretSeen, std::vector<std::string>{"KdnRequest.xml"});
  EXPECT_EQ(Call.requests[0].text, "<request><function name=\"login\"><o><a name=\"x\">---</a></o></function></request>");
  for (const auto& Item : std::filesystem::recursive_directory_iterator(m_Root)) {
    if (!Item.is_regular_file() || Item.path().filename() == "KdnRequest.xml" ||
        Item.path().filename() == "control.txt")
      continue;
    EXPECT_EQ(ReadAll(Item.path().string()).find(peer_test::kPassword), std::string::npos) << Item.path();
  }
}

// Names from the command line stay single names of the exchange folder; the
// request is not read through a link; an answer replaces a link at its name
// instead of writing through it, and leaves no temporary file.
TEST_F(SoapClientTest, NamesStayInTheExchangeFolder) {
  Request(kQueryRequest);
  Response("Query", kQueryAnswer);
  ::mkdir(InXmap("sub").c_str(), 0700);
  std::vector<std::string> Arguments = Soap("../xmap/sub/Query");
  EXPECT_EQ(Run(Arguments), 1);
  EXPECT_FALSE(Exists(m_Root + "/xmap/sub/QueryResponse.xml"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(InXmap("sub")), {}), 0);

  Arguments = Soap("Query");
  Arguments[6] = "../xmap/KdnRequest.xml";
  EXPECT_EQ(Run(Arguments), 1);
  EXPECT_EQ(SoapWritten(InXmap("KDNQueryResponse.xml")), "error") << "the request is not read";

  Arguments[7] = m_Root + "/no-such-folder";
  Arguments[6] = "KdnRequest.xml";
  EXPECT_EQ(Run(Arguments), 1);

  const std::string Outside = m_Root + "/outside.xml";
  WriteAll(Outside, "keep");
  std::filesystem::remove(InXmap("KdnRequest.xml"));
  std::filesystem::create_symlink(Outside, InXmap("KdnRequest.xml"));
  EXPECT_EQ(Run(Soap("Query")), 1) << "a linked request is not read";
  std::filesystem::remove(InXmap("KdnRequest.xml"));
  Request(kQueryRequest);
  std::filesystem::remove(InXmap("KDNQueryResponse.xml"));
  std::filesystem::create_symlink(Outside, InXmap("KDNQueryResponse.xml"));
  EXPECT_EQ(Run(Soap("Query")), 0);
  EXPECT_EQ(ReadAll(Outside), "keep");
  EXPECT_FALSE(std::filesystem::is_symlink(InXmap("KDNQueryResponse.xml")));
  EXPECT_EQ(ReadAll(InXmap("KDNQueryResponse.xml")), kQueryAnswer);
  struct stat Status;
  ASSERT_EQ(::stat(InXmap("KDNQueryResponse.xml").c_str(), &Status), 0);
  EXPECT_EQ(Status.st_mode & 0077, 0u) << "readable by its owner only";
  for (const auto& Item : std::filesystem::directory_iterator(Xmap()))
    EXPECT_EQ(Item.path().filename().string().find(".saving.tmp"), std::string::npos);
}

// The marker of an asynchronous call: gone only once the answer is
// complete (after), some time after it (late), before it (before), never
// (keep); synchronous calls leave it alone.
TEST_F(SoapClientTest, TheMarkerOfAnAsynchronousCall) {
  Request(kQueryRequest);
  Response("CheckIn", kQueryAnswer);
  const std::string Marker = InXmap("AsyncPdmRequestRunning");
  const std::string Answer = InXmap("KDNCheckInResponse.xml");
  struct {
    const char* control;
    bool async;
    bool markerLeft;
  } Cases[] = {{"marker = keep", true, true}, {"marker = before", true, false}, {"", false, true}};
  for (const auto& c : Cases) {
    WriteAll(Marker, "-");
    Control(c.control);
    EXPECT_EQ(Run(Soap("CheckIn", c.async)), 0) << c.control;
    EXPECT_EQ(Exists(Marker), c.markerLeft) << c.control;
    EXPECT_EQ(ReadAll(Answer), kQueryAnswer);
  }

  // Watched while it runs: whenever the marker is gone the answer is there.
  for (const char* pcControl : {"delay = 150", "delay = 150\nmarker = late 300"}) {
    std::filesystem::remove(Answer);
    WriteAll(Marker, "-");
    Control(pcControl);
    std::atomic<bool> Done{false};
    std::thread Client([&] {
      Run(Soap("CheckIn", true));
      Done = true;
    });
    // A moment after the marker is gone, taken before waiting for the client.
    std::filesystem::file_time_type MarkerGoneSeen{};
    while (!Done || Exists(Marker)) {
      if (!Exists(Marker)) {
        MarkerGoneSeen = std::filesystem::file_time_type::clock::now();
        EXPECT_EQ(ReadAll(Answer), kQueryAnswer) << pcControl << ": the marker went before the answer was complete";
        break;
      }
      if (Done) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (MarkerGoneSeen == std::filesystem::file_time_type{})
      MarkerGoneSeen = std::filesystem::file_time_type::clock::now();
    Client.join();
    EXPECT_FALSE(Exists(Marker)) << pcControl;
    // The delay from the answer's write time to that moment is never shorter
    // than the real one, however late this loop looked on a loaded machine.
    if (std::string(pcControl).find("late") != std::string::npos) {
      EXPECT_GE(MarkerGoneSeen - std::filesystem::last_write_time(Answer), std::chrono::milliseconds(250))
          << "the marker stays a while after the answer";
    }
    EXPECT_EQ(LastCall().removed, std::vector<std::string>{"AsyncPdmRequestRunning"});
  }
}

// A caller that ends the program while it waits: it returns at once, writes
// nothing more, and the journal says so.
TEST_F(SoapClientTest, AWaitingProgramEndsWhenAsked) {
  Request(kQueryRequest);
  Response("Query", kQueryAnswer);
  Control("delay = forever\n");
  std::atomic<bool> End{false};
  KDNPdmPeer::RunOptions Options;
  Options.peerFolder = Peer();
  Options.endRequested = [&End] { return End.load(); };
  int Code = -1;
  std::thread Client([&] { Code = KDNPdmPeer::Run(Soap("Query"), Options); });
  for (int i = 0; i < 5000 && (Journal().empty() || Journal().back().requests.empty()); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const KDNPdmPeerJournalEntry Running = LastCall();
  EXPECT_FALSE(Running.ended) << "the journal shows the call while it runs";
  EXPECT_EQ(Running.requests.size(), 1u);
  End = true;
  Client.join();
  EXPECT_EQ(Code, KDNPdmPeer::ExitEnded);
  EXPECT_FALSE(Exists(InXmap("KDNQueryResponse.xml")));
  EXPECT_EQ(LastCall().exitCode, KDNPdmPeer::ExitEnded);
}

TEST_F(SoapClientTest, TheExitCallAndARunWithoutPeerFolder) {
  EXPECT_EQ(Run({"/opt/kdn/KdnArasSoapClient.exe", "-exit", Xmap()}), 0);
  EXPECT_EQ(LastCall().program, "exit");
  EXPECT_EQ(LastCall().action, "-exit");

  Request(kQueryRequest);
  Response("Query", kQueryAnswer);
  EXPECT_EQ(KDNPdmPeer::Run(Soap("Query"), KDNPdmPeer::RunOptions()), 1);
  EXPECT_EQ(SoapWritten(InXmap("KDNQueryResponse.xml")), "error") << "nothing canned without a peer folder";
}

}  // namespace
