// The backbone bridge: the message's streaming, the sender's exit codes
// against a receiver of this process served by the loop, the receiver's
// checks of the structure file, the dispatcher's refusals and the
// sender-call program's exit codes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATBackbone.h"
#include "CATDlgNotifyDriver.h"
#include "CATIAfrGeneralWksAddin.h"
#include "CATICommunicator.h"
#include "CATICommMsg.h"
#include "CATIMessageReceiver.h"
#include "CATIStreamMsg.h"
#include "CATMetaClass.h"
#include "CATProcess.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNIBackboneDataRequest.h"
#include "KDNIBackboneReceiverInt.h"
#include "KDNBackboneReceiver.h"
#include "KDNBackboneUtil.h"
#include "KDNIBackboneUtil.h"
#include "KDNIModComm.h"
#include "KDNTestSupport.h"

namespace {

std::string ProgramPath(const char* iName) {
  const char* pcBinary = std::getenv("KDN_BINARY_DIR");
  char Self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", Self, sizeof(Self) - 1);
  std::string Folder = n > 0 ? std::string(Self, static_cast<size_t>(n)) : std::string();
  Folder = Folder.substr(0, Folder.find_last_of('/'));
  return (pcBinary ? std::string(pcBinary) + "/bin" : Folder) + "/" + iName;
}

struct ProgramResult {
  int exitCode = -100;
  std::string output;
};

// Runs the program while the loop of this process serves the bus.
ProgramResult RunServed(const std::vector<std::string>& iArguments) {
  char Template[] = "/tmp/kdnbbout-XXXXXX";
  const int Fd = ::mkstemp(Template);
  const int Saved = ::dup(1);
  std::fflush(stdout);
  ::dup2(Fd, 1);
  CATProcess Process;
  const HRESULT hr = CATProcess::Start(iArguments, Process);
  std::fflush(stdout);
  ::dup2(Saved, 1);
  ::close(Saved);
  ::close(Fd);
  ProgramResult Result;
  if (SUCCEEDED(hr)) {
    for (int i = 0; i < 1000 && Process.IsRunning(); ++i) CATApplication::MainApplication()->RunFor(20);
    unsigned long Code = 0;
    if (Process.Wait(5000) && SUCCEEDED(Process.GetExitCode(&Code))) Result.exitCode = static_cast<int>(Code);
  }
  std::ifstream In(Template);
  std::ostringstream Text;
  Text << In.rdbuf();
  Result.output = Text.str();
  ::unlink(Template);
  return Result;
}

void WriteFile(const std::string& iPath, const std::string& iText) {
  std::ofstream Out(iPath, std::ios::binary);
  Out << iText;
}

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char Template[] = "/tmp/kdnbridgeXXXXXX";
    folder = ::mkdtemp(Template);
    listener = folder + "/listener";
    ASSERT_EQ(0, ::mkdir(listener.c_str(), 0700));
    ::setenv("KDN_BACKBONE_BUS", (folder + "/bus").c_str(), 1);
    ::setenv("KDN_LISTENER_KDNXMAP", listener.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("KDN_BACKBONE_BUS");
    ::unsetenv("KDN_LISTENER_KDNXMAP");
    ::unsetenv("KDN_SENDER_TIMEOUT");
    const std::string Command = "rm -rf '" + folder + "'";
    ASSERT_EQ(0, std::system(Command.c_str()));
  }
  std::string folder, listener;
};

TEST(BackboneMessage, StreamsItsTwoTextsAndRefusesForgedBuffers) {
  struct Case {
    const char* data;
    const char* additional;
  };
  const Case Cases[] = {{"KDNToCatiaCmd|LoadWithLinks", "/tmp/x/KdnToCatia.xml"},
                        {"KDNToCatiaCmd", ""},
                        {"Gr\xc3\xbc\xc3\x9f", "a b c"},
                        {"", "only additional"}};
  for (const Case& c : Cases) {
    KDNIBackboneDataRequest* pOut = nullptr;
    ASSERT_EQ(S_OK, CATInstantiateComponent("KDNBackboneMessage", IID_KDNIBackboneDataRequest, (void**)&pOut));
    pOut->SetData("first");
    pOut->SetData(c.data);
    pOut->SetAdditionalData(c.additional);
    CATIStreamMsg_var spOut(pOut);
    void* pBuffer = nullptr;
    unsigned int Length = 0;
    ASSERT_EQ(S_OK, spOut->StreamData(&pBuffer, &Length));
    KDNIBackboneDataRequest* pIn = nullptr;
    ASSERT_EQ(S_OK, CATInstantiateComponent("KDNBackboneMessage", IID_KDNIBackboneDataRequest, (void**)&pIn));
    CATUnicodeString usFresh = "unread";
    EXPECT_EQ(S_OK, pIn->GetData(&usFresh));
    EXPECT_STREQ("", usFresh.ConvertToChar()) << "a new message holds no text";
    CATIStreamMsg_var spIn(pIn);
    EXPECT_EQ(S_OK, spIn->UnstreamData(pBuffer, Length)) << c.data;
    CATUnicodeString usData, usAdditional;
    EXPECT_EQ(S_OK, pIn->GetData(&usData));
    pIn->GetAdditionalData(&usAdditional);
    EXPECT_STREQ(c.data, usData.ConvertToChar());
    EXPECT_STREQ(c.additional, usAdditional.ConvertToChar());
    // Forged: the first string claims more than the buffer holds.
    std::string Forged(static_cast<const char*>(pBuffer), Length);
    Forged[0] = '\x7f';
    Forged[3] = '\x7f';
    EXPECT_TRUE(FAILED(spIn->UnstreamData(Forged.data(), static_cast<unsigned int>(Forged.size()))));
    // A refused buffer leaves the texts read before.
    usData = usAdditional = "unread";
    pIn->GetData(&usData);
    pIn->GetAdditionalData(&usAdditional);
    EXPECT_STREQ(c.data, usData.ConvertToChar());
    EXPECT_STREQ(c.additional, usAdditional.ConvertToChar());
    // Read again over other texts: the second string, even an empty one, is
    // the additional data.
    pIn->SetAdditionalData("held before");
    EXPECT_EQ(S_OK, spIn->UnstreamData(pBuffer, Length)) << c.data;
    pIn->GetAdditionalData(&usAdditional);
    EXPECT_STREQ(c.additional, usAdditional.ConvertToChar());
    spOut->FreeStreamData(pBuffer, Length);
    EXPECT_EQ("AssertionFailedERR_1003 pusData != NULL", kdn_test::Outcome(pIn->GetData(nullptr)));
    EXPECT_EQ("AssertionFailedERR_1003 pusAdditionalData != NULL",
              kdn_test::Outcome(pIn->GetAdditionalData(nullptr)));
    CATICommMsg_var spMsg(pOut);
    spOut->SetMessageClass();
    EXPECT_STREQ("KDNBackboneMessage", spMsg->GetMessageClassName());
    // The receiver's notification holds its own copies of both texts; an
    // empty one is absent: length 0, the caller's pointer set to null.
    KDNBackboneMsgNotification* pNotification = new KDNBackboneMsgNotification(c.data, spMsg, c.additional);
    EXPECT_EQ(*c.data ? int(std::strlen(c.data)) + 1 : 0, pNotification->GetCommandLength());
    EXPECT_EQ(*c.additional ? int(std::strlen(c.additional)) + 1 : 0, pNotification->GetParametersLength());
    std::vector<char> Command(static_cast<size_t>(pNotification->GetCommandLength()) + 1, 'x');
    std::vector<char> Parameters(static_cast<size_t>(pNotification->GetParametersLength()) + 1, 'x');
    char* pcCommand = Command.data();
    char* pcParameters = Parameters.data();
    EXPECT_EQ(S_OK, pNotification->GetCommand(&pcCommand));
    EXPECT_EQ(S_OK, pNotification->GetParameters(&pcParameters));
    EXPECT_EQ(*c.data ? Command.data() : nullptr, pcCommand);
    EXPECT_EQ(*c.additional ? Parameters.data() : nullptr, pcParameters);
    if (pcCommand) EXPECT_STREQ(c.data, pcCommand);
    if (pcParameters) EXPECT_STREQ(c.additional, pcParameters);
    EXPECT_EQ(E_FAIL, pNotification->GetCommand(nullptr));
    EXPECT_EQ(E_FAIL, pNotification->GetParameters(nullptr));
    EXPECT_EQ(static_cast<CATICommMsg*>(spMsg), pNotification->GetMessage());
    pNotification->Release();
    pIn->Release();
    pOut->Release();
  }
}

TEST_F(BridgeTest, SenderExitCodesAndTheReceiversAnswers) {
  const std::string Sender = ProgramPath("KDNSender");
  // Without a receiver, without arguments, without a bus.
  ProgramResult r = RunServed({Sender, "KDNReceiverCheck"});
  EXPECT_EQ(2, r.exitCode) << r.output;
  EXPECT_NE(std::string::npos, r.output.find("KDN: SendRequest not successful"));
  r = RunServed({Sender});
  EXPECT_EQ(1, r.exitCode);
  EXPECT_NE(std::string::npos, r.output.find("Usage: SenderApplication message"));
  r = RunServed({Sender, ""});
  EXPECT_EQ(1, r.exitCode);
  EXPECT_NE(std::string::npos, r.output.find("Usage: KDNSender message"));
  ::unsetenv("KDN_BACKBONE_BUS");
  r = RunServed({Sender, "KDNReceiverCheck"});
  EXPECT_EQ(1, r.exitCode);
  EXPECT_NE(std::string::npos, r.output.find("Unable to contact the backbone bus"));
  ::setenv("KDN_BACKBONE_BUS", (folder + "/bus").c_str(), 1);

  // The add-in starts one receiver; a second call leaves it alone.
  KDNIBackboneUtil* pUtil = nullptr;
  ASSERT_EQ(S_OK, CATInstantiateComponent("KDNBackboneUtil", IID_KDNIBackboneUtil, (void**)&pUtil));
  EXPECT_TRUE(pUtil->IsReceiverMissing());
  KDNIBackboneReceiverInt* pReceiver = nullptr;
  ASSERT_EQ(S_OK, CATInstantiateComponent("KDNBackboneReceiver", IID_KDNIBackboneReceiverInt, (void**)&pReceiver));
  ASSERT_EQ(S_OK, pReceiver->Create());
  EXPECT_FALSE(pUtil->IsReceiverMissing());

  kdn_current_schema_test::CurrentSchema Schema{kdn_current_schema_test::SchemaXml()};
  const std::string ExMap = Schema.ExMapDir();
  const std::string Document = "<pdmStructure><item id=\"1\"/></pdmStructure>";
  WriteFile(listener + "/KdnToCatia.xml", Document);
  WriteFile(folder + "/KdnToCatia.xml", Document);
  WriteFile(listener + "/KDNSessionContent.kdn", Document);

  struct Row {
    std::vector<std::string> arguments;
    int exitCode;
    const char* line;
  };
  const Row Rows[] = {
      {{"KDNReceiverCheck", " "}, 0, "KDN: KDNReceiverOK finished"},
      {{"KDNToCatiaCmd", folder + "/KdnToCatia.xml"}, 4,
       "KDN: KDNToCatiaCmd failed: the structure file does not lie in the listener's folder"},
      {{"KDNToCatiaCmd", listener + "/KDNSessionContent.kdn"}, 4,
       "KDN: KDNToCatiaCmd failed: the structure file must be named KdnToCatia.xml"},
      {{"kdntocatiacmd", listener + "/KdnToCatia.xml"}, 4, "KDN: kdntocatiacmd failed: the command is not known"},
      {{"|KDNToCatiaCmd", "KdnToCatia.xml"}, 4, "KDN: |KDNToCatiaCmd failed: the command is not known"},
  };
  for (const Row& Case : Rows) {
    std::vector<std::string> Arguments = {Sender};
    Arguments.insert(Arguments.end(), Case.arguments.begin(), Case.arguments.end());
    r = RunServed(Arguments);
    EXPECT_EQ(Case.exitCode, r.exitCode) << r.output;
    EXPECT_NE(std::string::npos, r.output.find(Case.line)) << r.output;
  }
  // The listener's file is copied, not moved.
  EXPECT_EQ(0, ::access((listener + "/KdnToCatia.xml").c_str(), F_OK));
  EXPECT_EQ(0, ::access((ExMap + "/KdnToCatia.xml").c_str(), F_OK));
  // A session that does not serve its loop: no answer within the time-out.
  ::setenv("KDN_SENDER_TIMEOUT", "0", 1);
  CATProcess Process;
  ASSERT_EQ(S_OK, CATProcess::Start(std::vector<std::string>{Sender, "KDNReceiverCheck"}, Process));
  ASSERT_TRUE(Process.Wait(10000));
  unsigned long Code = 0;
  Process.GetExitCode(&Code);
  EXPECT_EQ(3u, Code);
  CATApplication::MainApplication()->RunFor(50);

  pReceiver->Release();
  EXPECT_TRUE(pUtil->IsReceiverMissing());
  pUtil->Release();
}

// A session's answer as the sender sees it: the outcome is the answer's
// field of its own, whatever the text ends with.
// With bEcho it answers with what it received: the data, "|" and the
// additional data.
class ScriptedReceiver : public CATIMessageReceiver {
 public:
  std::string data, outcome;
  bool bEcho = false;
  void HandleMessage(CATICommMsg* iMessage) override {
    KDNIBackboneDataRequest* pAnswer = nullptr;
    if (FAILED(CATInstantiateComponent("KDNBackboneMessage", IID_KDNIBackboneDataRequest, (void**)&pAnswer))) return;
    std::string Text = data;
    KDNIBackboneDataRequest* pRequest = nullptr;
    if (bEcho && SUCCEEDED(iMessage->QueryInterface(IID_KDNIBackboneDataRequest, (void**)&pRequest)) && pRequest) {
      CATUnicodeString usData, usAdditional;
      pRequest->GetData(&usData);
      pRequest->GetAdditionalData(&usAdditional);
      Text = std::string(usData.ConvertToChar()) + "|" + usAdditional.ConvertToChar();
      pRequest->Release();
    }
    pAnswer->SetData(Text.c_str());
    if (!outcome.empty()) pAnswer->SetAdditionalData(outcome.c_str());
    CATICommMsg_var spAnswer(pAnswer);
    iMessage->SetAnswer(spAnswer);
    pAnswer->Release();
  }
};

TEST_F(BridgeTest, TheSenderDecidesByTheAnswersOutcomeNotByItsText) {
  CATICommunicator* pSession = CATGetBackboneConnection(CATGetDefaultBus(), 0);
  ASSERT_NE(nullptr, pSession);
  auto* pReceiver = new ScriptedReceiver();
  ASSERT_EQ(S_OK, pSession->AssociateHandler("KDNBackboneReceiver", "KDNBackboneMessage", pReceiver));
  struct Row {
    const char* data;
    const char* outcome;
    int exitCode;
    const char* line;
  };
  const Row Rows[] = {
      // A server fault, a message or a file name may end so.
      {"KDNToCatiaCmd failed: Transfer finished", "FAILED", 4, "KDN: KDNToCatiaCmd failed: Transfer finished"},
      {"KDNToCatiaCmd failed: the file a finished", "FAILED", 4, "KDN: KDNToCatiaCmd failed: the file a finished"},
      {"KDNToCatiaCmd finished", "OK", 0, "KDN: KDNToCatiaCmd finished"},
      {"KDNToCatiaCmd finished", "", 5, "KDN: the answer of the session tells no outcome"},
  };
  for (const Row& Case : Rows) {
    pReceiver->data = Case.data;
    pReceiver->outcome = Case.outcome;
    const ProgramResult r = RunServed({ProgramPath("KDNSender"), "KDNToCatiaCmd", listener + "/KdnToCatia.xml"});
    EXPECT_EQ(Case.exitCode, r.exitCode) << Case.data << ": " << r.output;
    EXPECT_NE(std::string::npos, r.output.find(Case.line)) << r.output;
  }
  pSession->RemoveHandler("KDNBackboneReceiver", "KDNBackboneMessage", pReceiver);
  pReceiver->Release();
  pSession->Release();
}

// The sender's request carries its first argument as the data and the
// further arguments, joined by single blanks, as the additional data; none
// leaves the additional data empty.
TEST_F(BridgeTest, TheSenderCarriesTheCommandAndItsJoinedParameters) {
  CATICommunicator* pSession = CATGetBackboneConnection(CATGetDefaultBus(), 0);
  ASSERT_NE(nullptr, pSession);
  auto* pReceiver = new ScriptedReceiver();
  pReceiver->bEcho = true;
  pReceiver->outcome = kKDNBackboneOutcomeSucceeded;
  ASSERT_EQ(S_OK, pSession->AssociateHandler("KDNBackboneReceiver", "KDNBackboneMessage", pReceiver));
  struct Row {
    std::vector<std::string> arguments;
    const char* line;
  };
  const Row Rows[] = {
      {{"KDNToCatiaCmd|LoadWithLinks", listener + "/KdnToCatia.xml"},
       "KDN: KDNToCatiaCmd|LoadWithLinks|%/KdnToCatia.xml\n"},
      {{"KDNToCatiaCmd", "a", "b c", "d"}, "KDN: KDNToCatiaCmd|a b c d\n"},
      {{"KDNToCatiaCmd"}, "KDN: KDNToCatiaCmd|\n"},
  };
  for (const Row& Case : Rows) {
    std::vector<std::string> Arguments = {ProgramPath("KDNSender")};
    Arguments.insert(Arguments.end(), Case.arguments.begin(), Case.arguments.end());
    const ProgramResult r = RunServed(Arguments);
    std::string Line = Case.line;
    const size_t iListener = Line.find('%');
    if (iListener != std::string::npos) Line.replace(iListener, 1, listener);
    EXPECT_EQ(0, r.exitCode) << r.output;
    EXPECT_NE(std::string::npos, r.output.find(Line)) << r.output;
  }
  pSession->RemoveHandler("KDNBackboneReceiver", "KDNBackboneMessage", pReceiver);
  pReceiver->Release();
  pSession->Release();
}

// The bus utility: without a receiver its check and its send fail with the
// bus's reason; with one, a send without an answer is delivered by the loop.
// The identifiers the bus reports read as the utility's texts.
TEST_F(BridgeTest, TheBusUtilityAndTheTextsOfTheBusErrors) {
  KDNIBackboneUtil* pUtil = nullptr;
  ASSERT_EQ(S_OK, CATInstantiateComponent("KDNBackboneUtil", IID_KDNIBackboneUtil, (void**)&pUtil));
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(1, pUtil->CheckReceiver());
  char* pcAnswer = nullptr;
  EXPECT_EQ(1, pUtil->ReceiverSend(true, "KDNReceiverCheck", " ", &pcAnswer));
  EXPECT_EQ(nullptr, pcAnswer);
  const std::string Output = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(std::string::npos, Output.find("KDN: SendRequest not successful")) << Output;
  EXPECT_NE(std::string::npos, Output.find("KDN: Error in ReceiverSend")) << Output;

  CATICommunicator* pSender = CATGetBackboneConnection(CATGetDefaultBus(), 0);
  ASSERT_NE(nullptr, pSender);
  ASSERT_EQ(S_OK, pSender->Declare("KDNBusErrorTest", 0));
  KDNIBackboneDataRequest* pRequest = nullptr;
  ASSERT_EQ(S_OK, CATInstantiateComponent("KDNBackboneMessage", IID_KDNIBackboneDataRequest, (void**)&pRequest));
  pRequest->SetData("KDNReceiverCheck");
  CATICommMsg_var spMessage(pRequest);
  spMessage->SetMessageSpecifications(CATBB_REQUEST_WITH_ANSWER);
  int ErrorId = 0;
  EXPECT_EQ(E_FAIL, pSender->SendRequest("KDNBackboneReceiver", spMessage));
  pSender->GetLastErrorId(&ErrorId);
  EXPECT_STREQ("TargetApplicationNotPresent", KDNBackboneUtil::BusErrorText(ErrorId));

  KDNIBackboneReceiverInt* pReceiver = nullptr;
  ASSERT_EQ(S_OK, CATInstantiateComponent("KDNBackboneReceiver", IID_KDNIBackboneReceiverInt, (void**)&pReceiver));
  ASSERT_EQ(S_OK, pReceiver->Create());
  // Not served by the loop in time: the time-out.
  ASSERT_EQ(S_OK, pSender->SendRequest("KDNBackboneReceiver", spMessage));
  CATICommMsg* pAnswer = nullptr;
  EXPECT_EQ(E_FAIL, pSender->GetRequestAnswer(spMessage, &pAnswer, 0));
  pSender->GetLastErrorId(&ErrorId);
  EXPECT_STREQ("TimeoutOccurred", KDNBackboneUtil::BusErrorText(ErrorId));
  EXPECT_STREQ("Unknown error", KDNBackboneUtil::BusErrorText(12345));
  // Without an answer the send ends at once; the loop delivers it.
  EXPECT_EQ(0, pUtil->ReceiverSend(false, "KDNReceiverCheck", " ", nullptr));
  CATApplication::MainApplication()->RunFor(100);
  EXPECT_FALSE(pUtil->IsReceiverMissing());

  pRequest->Release();
  pSender->Release();
  pReceiver->Release();
  EXPECT_TRUE(pUtil->IsReceiverMissing());
  pUtil->Release();
}

// The bus utility against a receiver that a session of its own serves (a
// wait in this process would wait for this process's loop): the check is
// answered as expected, and a send with a wait gets the session's answer.
TEST_F(BridgeTest, TheBusUtilitysCheckAndSendAreAnsweredByARunningReceiver) {
  kdn_current_schema_test::CurrentSchema Schema{kdn_current_schema_test::SchemaXml()};
  const pid_t Session = ::fork();
  ASSERT_GE(Session, 0);
  if (Session == 0) {
    KDNIBackboneReceiverInt* pReceiver = nullptr;
    if (FAILED(CATInstantiateComponent("KDNBackboneReceiver", IID_KDNIBackboneReceiverInt, (void**)&pReceiver)) ||
        FAILED(pReceiver->Create()))
      ::_exit(1);
    for (int i = 0; i < 300; ++i) CATApplication::MainApplication()->RunFor(100);
    ::_exit(0);
  }
  for (int i = 0; i < 500 && ::access((folder + "/bus/KDNBackboneReceiver.sock").c_str(), F_OK) != 0; ++i)
    ::usleep(10 * 1000);
  KDNIBackboneUtil* pUtil = nullptr;
  ASSERT_EQ(S_OK, CATInstantiateComponent("KDNBackboneUtil", IID_KDNIBackboneUtil, (void**)&pUtil));
  // No receiver runs in this process, one answers on the bus.
  EXPECT_TRUE(pUtil->IsReceiverMissing());
  EXPECT_EQ(0, pUtil->CheckReceiver());
  struct Row {
    const char* command;
    std::string parameters;
    const char* answer;
  };
  WriteFile(listener + "/KdnToCatia.xml", "<structure key=\"A\"/>");
  const Row Rows[] = {
      {"KDNReceiverCheck", " ", "KDNReceiverOK finished"},
      {"kdntocatiacmd", listener + "/KdnToCatia.xml", "kdntocatiacmd failed: the command is not known"},
  };
  for (const Row& Case : Rows) {
    char* pcAnswer = nullptr;
    EXPECT_EQ(0, pUtil->ReceiverSend(true, Case.command, Case.parameters.c_str(), &pcAnswer)) << Case.command;
    ASSERT_NE(nullptr, pcAnswer) << Case.command;
    EXPECT_STREQ(Case.answer, pcAnswer);
    std::free(pcAnswer);
  }
  pUtil->Release();
  ::kill(Session, SIGKILL);
  int iStatus = 0;
  ::waitpid(Session, &iStatus, 0);
}

// The sample command shows the sender's parameters in a box; a release
// build does not dispatch it: any program of the user's that reaches the
// bus could otherwise put blocking boxes before the user.
TEST(BackboneDispatcher, TheSampleCommandIsDispatchedInDebugBuildsOnly) {
  CATDlgNotifyDriver::Reset();
  KDNIModComm* pModComm = nullptr;
  ASSERT_EQ(S_OK, CATInstantiateComponent("KDNModComm", IID_KDNIModComm, (void**)&pModComm));
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::OK);
  const HRESULT hr = pModComm->StartCmd("KDNBackboneSampleCmd", "KdnToCatia.xml");
  CATApplication::MainApplication()->RunFor(20);
  const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
#ifndef NDEBUG
  EXPECT_EQ(S_OK, hr);
  ASSERT_EQ(1u, Boxes.size());
  EXPECT_STREQ("Message from Sender", Boxes[0].title.ConvertToChar());
  EXPECT_STREQ("KdnToCatia.xml", Boxes[0].text.ConvertToChar());
  EXPECT_EQ(0x4000200, static_cast<int>(Boxes[0].style));
#else
  EXPECT_EQ(E_FAIL, hr);
  EXPECT_TRUE(Boxes.empty());
#endif
  CATDlgNotifyDriver::Reset();
  pModComm->Release();
}

TEST(BackboneDispatcher, RefusesUnknownCommands) {
  KDNIModComm* pModComm = nullptr;
  ASSERT_EQ(S_OK, CATInstantiateComponent("KDNModComm", IID_KDNIModComm, (void**)&pModComm));
  for (const char* pcCommand : {"", "|KDNToCatiaCmd", "kdntocatiacmd", "KDNReceiverCheck", " KDNToCatiaCmd"})
    EXPECT_EQ(E_FAIL, pModComm->StartCmd(pcCommand, "KdnToCatia.xml")) << pcCommand;
  CATString Status;
  pModComm->SetStatusText("busy");
  pModComm->GetStatusText(&Status);
  EXPECT_STREQ("busy", Status.CastToCharPtr());
  pModComm->Release();
}

TEST(SenderCall, ExitCodesOfTheWatchdog) {
  const std::string Call = ProgramPath("KDNSenderCall");
  struct Row {
    std::vector<std::string> arguments;
    int exitCode;
    const char* line;
  };
  const Row Rows[] = {
      {{}, 255, "Usage:"},
      {{"-e", "/bin/true", "-m", "x"}, 255, " Missing option:  -t <Timeout in seconds>"},
      {{"-e", "/bin/true", "-m", "x", "-t"}, 255, " Missing option:  -t <Timeout in seconds>"},
      {{"-m", "x", "-t", "1"}, 255, " Missing option:  -e <Command to execute>"},
      {{"-e", "/bin/true", "-t", "1"}, 255, " Missing option:  -m <Message to send>"},
      {{"-e", "/bin/sleep", "-m", "5", "-t", "0"}, 254, "Stop processing because of timeout"},
      // A time-out without leading digits counts as none.
      {{"-e", "/bin/sleep", "-m", "5", "-t", "soon"}, 254, "Stop processing because of timeout"},
      {{"-e", "/bin/sleep", "-m", "1", "-t", " 9"}, 254, "Stop processing because of timeout"},
      {{"-e", "/bin/sh", "-m", "-c \"exit 5\"", "-t", "10"}, 5, ""},
      {{"-e", "/no/such/program", "-m", "x", "-t", "1"}, 255, "Error calling Process : /no/such/program"},
      // A command line longer than 1,023 characters is not started cut off.
      {{"-e", "/bin/true", "-m", std::string(1100, 'x'), "-t", "1"}, 255, "Error calling Process : /bin/true"},
      // An option given twice: the first one counts.
      {{"-e", "/bin/sh", "-m", "-c \"exit 3\"", "-t", "10", "-e", "/bin/false", "-t", "0"}, 3, ""},
  };
  for (const Row& Case : Rows) {
    std::vector<std::string> Arguments = {Call};
    Arguments.insert(Arguments.end(), Case.arguments.begin(), Case.arguments.end());
    const ProgramResult r = RunServed(Arguments);
    EXPECT_EQ(Case.exitCode, r.exitCode) << r.output;
    EXPECT_NE(std::string::npos, r.output.find(Case.line)) << r.output;
  }
}

// The add-in of the general workshop starts the session's receiver: not
// without a bus (and none is left half connected), then one, which a later
// workbench start leaves alone. It adds no toolbar. The receiver it started
// lives on with the process: the bridge's other tests come before this one.
TEST_F(BridgeTest, TheAddinStartsOneReceiverForTheSession) {
  KDNIBackboneUtil* pUtil = nullptr;
  ASSERT_EQ(S_OK, CATInstantiateComponent("KDNBackboneUtil", IID_KDNIBackboneUtil, (void**)&pUtil));
  ASSERT_TRUE(pUtil->IsReceiverMissing());
  auto StartWorkbench = [] {
    // As the workbench's set-up finds the add-ins: by the dictionary.
    CATLoadLibrariesOfLateType("KDNBackboneAddin");
    // A data extension of the late type the dictionary names.
    const CATMetaClass* pMeta = CATGetMetaClassByName("KDNBackboneAdn");
    ASSERT_NE(pMeta, nullptr);
    EXPECT_EQ(pMeta->GetTypeOfClass(), CATClassKind_DataExtension);
    EXPECT_STREQ(pMeta->GetLateType(), "KDNBackboneAddin");
    CATIAfrGeneralWksAddin* pAddin = nullptr;
    EXPECT_EQ(S_OK, CATInstantiateComponent("KDNBackboneAddin", IID_CATIAfrGeneralWksAddin, (void**)&pAddin));
    if (!pAddin) return;
    pAddin->CreateCommands();
    EXPECT_EQ(nullptr, pAddin->CreateToolbars());
    pAddin->Release();
  };
  ::unsetenv("KDN_BACKBONE_BUS");
  StartWorkbench();
  EXPECT_TRUE(pUtil->IsReceiverMissing());
  EXPECT_EQ(nullptr, KDNBackboneReceiver::RunningPublisher());

  ::setenv("KDN_BACKBONE_BUS", (folder + "/bus").c_str(), 1);
  StartWorkbench();
  EXPECT_FALSE(pUtil->IsReceiverMissing());
  CATBaseUnknown* pRunning = KDNBackboneReceiver::RunningPublisher();
  EXPECT_NE(nullptr, pRunning);
  EXPECT_EQ(0, ::access((folder + "/bus/KDNBackboneReceiver.sock").c_str(), F_OK));
  // Nothing is declared again: the bus would refuse a second receiver.
  ::testing::internal::CaptureStdout();
  StartWorkbench();
  const std::string Said = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(std::string::npos, Said.find("backbone bus")) << Said;
  EXPECT_EQ(std::string::npos, Said.find("Backbone Init failed")) << Said;
  EXPECT_FALSE(pUtil->IsReceiverMissing());
  EXPECT_EQ(pRunning, KDNBackboneReceiver::RunningPublisher());
  pUtil->Release();
}

}  // namespace
