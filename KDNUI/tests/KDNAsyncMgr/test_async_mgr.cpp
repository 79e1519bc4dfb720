// The asynchronous request manager on the loop with a test clock and
// in-process programs: its creation, the start, the polls, the one-second
// events, the end with the program's answer, and every other way a request
// ends (the program ends without an answer or is killed, the time limit, a
// cancel, a failed start) with its message, a program still running ended
// with its request; and no poll on a destroyed request.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATCallbackManager.h"
#include "CATDlgNotifyDriver.h"
#include "CATSystemTestSupport.h"
#include "KDNEventPublisherObject.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSessionStateNotif.h"
#include "KDNSystemCallTestAccess.h"
#include "KDNTestSupport.h"
#include "KDNUserInterfaceUtil.h"

namespace {

class TestClock : public CATApplication::Clock {
 public:
  long long NowMilliseconds() override { return m_Now; }
  void Sleep(long long iMilliseconds) override { m_Now += iMilliseconds; }

 private:
  long long m_Now = 1000000;
};

// Records the request events of the session publisher.
class EventRecorder : public CATEventSubscriber {
 public:
  void OnBegin(CATCallbackEvent, void*, CATNotification*, CATSubscriberData, CATCallback) { Add("Begin"); }
  void OnEnd(CATCallbackEvent, void*, CATNotification*, CATSubscriberData, CATCallback) { Add("End"); }
  void OnSecond(CATCallbackEvent, void*, CATNotification*, CATSubscriberData, CATCallback) { Add("Second"); }
  std::string Take() {
    std::string Text = m_Events;
    m_Events.clear();
    return Text;
  }

 private:
  void Add(const char* iEvent) { m_Events += std::string(m_Events.empty() ? "" : ", ") + iEvent; }
  std::string m_Events;
};

// The external program: waits until the test lets it go, then does what its
// mode says and returns its exit code.
class TestProgram : public KDNSystemUtil::InProcessProgram {
 public:
  enum Mode { Answer, ExitWithoutAnswer, MarkerOnly };
  explicit TestProgram(std::filesystem::path iExMap) : m_ExMap(std::move(iExMap)) {}
  unsigned long Run(const std::vector<std::string>& iArguments, const std::atomic<bool>& iEnd) override {
    m_Arguments = iArguments;
    while (!m_Go.load() && !iEnd.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (iEnd.load()) {
      m_WasEnded = true;
      return 143;
    }
    if (m_Mode == ExitWithoutAnswer) return m_ExitCode;
    if (m_Mode != MarkerOnly) std::ofstream(m_ExMap / "KdnCustomClientResponse.txt") << "answer of the program";
    std::filesystem::remove(m_ExMap / "AsyncPdmRequestRunning");
    return 0;
  }
  void Go() {
    m_Go = true;
    KDNSystemCallTestAccess::WaitForRuns();
  }
  Mode m_Mode = Answer;
  unsigned long m_ExitCode = 0;
  // Read by the test only after Go (the run has ended then).
  std::vector<std::string> m_Arguments;
  std::atomic<bool> m_WasEnded{false};

 private:
  std::filesystem::path m_ExMap;
  std::atomic<bool> m_Go{false};
};

std::string Boxes() {
  std::string Text;
  for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes()) {
    if (!Text.empty()) Text += " | ";
    Text += Box.text.ConvertToChar();
  }
  return Text;
}

class AsyncMgr : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    CATApplication::MainApplication()->SetClock(&m_Clock);
    CATDlgNotifyDriver::Reset();
    m_pPublisher = KDNEventPublisherObject::CreateEventPublisherObject();
    m_pRecorder = new EventRecorder();
    ::AddCallback(m_pRecorder, m_pPublisher, KDNSessionStateNotif::AsyncPdmRequestBegin(),
                  (CATSubscriberMethod)&EventRecorder::OnBegin, nullptr);
    ::AddCallback(m_pRecorder, m_pPublisher, KDNSessionStateNotif::AsyncPdmRequestEnd(),
                  (CATSubscriberMethod)&EventRecorder::OnEnd, nullptr);
    ::AddCallback(m_pRecorder, m_pPublisher, KDNSessionStateNotif::AsyncPdmRequestOneSecondPassed(),
                  (CATSubscriberMethod)&EventRecorder::OnSecond, nullptr);
    m_pProgram = std::make_unique<TestProgram>(m_ExMap);
    KDNSystemCallTestAccess::Install(m_pProgram.get());
  }
  void TearDown() override {
    KDNSystemCallTestAccess::Install(nullptr);
    m_Request = NULL_var;
    KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "");
    CATApplication::MainApplication()->RunUntilIdle();
    m_pRecorder->RemoveSubscriberCallbacks(m_pPublisher);
    m_pRecorder->Release();
    CATApplication::MainApplication()->SetClock(nullptr);
    CATApplicationFrame::DeleteFrame();
    CATDlgNotifyDriver::Reset();
    KDNGlobVarsTest::TearDown();
  }
  // Creates the request and starts the program; the first poll is run.
  void Start() {
    ASSERT_EQ(KDNUserInterfaceUtil::CreateAsyncMgr("CallExternalClientExe", NULL_var, &m_Request), S_OK);
    unsigned int iExitCode = 7;
    ASSERT_EQ(m_Request->CallExternalClientExe("client.exe -r Script", &iExitCode), S_OK);
    EXPECT_EQ(iExitCode, 0u);
    EXPECT_TRUE(std::filesystem::exists(ExMapFile("AsyncPdmRequestRunning")));
    Run(100);
    m_pRecorder->Take();
  }
  void Run(long long iMilliseconds) { CATApplication::MainApplication()->RunFor(iMilliseconds); }
  bool Registered() { return KDNUserInterfaceUtil::AsyncPdmRequestIsRunning("", FALSE); }
  std::string Response() {
    CATBoolean bFinished = FALSE;
    CATUnicodeString usResponse = "(unchanged)";
    const HRESULT hr = m_Request->ExternalClientExeCallIsFinished(&bFinished, &usResponse);
    // Finished without an answer: the call fails with the reason.
    if (FAILED(hr)) return std::string(bFinished ? "finished" : "running") + " without an answer: " + kdn_test::ErrorKey(hr);
    return std::string(bFinished ? "finished: " : "running: ") + usResponse.ConvertToChar();
  }

  TestClock m_Clock;
  KDNEventPublisherObject* m_pPublisher = nullptr;
  EventRecorder* m_pRecorder = nullptr;
  std::unique_ptr<TestProgram> m_pProgram;
  KDNIAsyncPdmRequest_var m_Request;
};

TEST_F(AsyncMgr, TheFactoryRegistersOneRequestAndRefusesASecond) {
  EXPECT_NE(KDNUserInterfaceUtil::CreateAsyncMgr("Query", NULL_var, nullptr), S_OK);
  ASSERT_EQ(KDNUserInterfaceUtil::CreateAsyncMgr("Query", NULL_var, &m_Request), S_OK);
  ASSERT_TRUE(!!m_Request);
  CATUnicodeString usAction;
  ASSERT_EQ(m_Request->GetAction(&usAction), S_OK);
  EXPECT_EQ(usAction, "Query");
  EXPECT_FALSE(!!m_Request->GetDestructingContext());
  EXPECT_TRUE(KDNUserInterfaceUtil::GetAsyncPdmRequest("") == static_cast<KDNIAsyncPdmRequest*>(m_Request));
  EXPECT_EQ(Response(), "finished: ") << "no external call yet";
  EXPECT_EQ(m_pRecorder->Take(), "Begin");

  KDNIAsyncPdmRequest_var Second;
  EXPECT_TRUE(FAILED(KDNUserInterfaceUtil::CreateAsyncMgr("upload", NULL_var, &Second)));
  EXPECT_FALSE(!!Second);
  EXPECT_TRUE(KDNUserInterfaceUtil::GetAsyncPdmRequest("") == static_cast<KDNIAsyncPdmRequest*>(m_Request))
      << "the first request stays the registered one";
  EXPECT_EQ(m_pRecorder->Take(), "");
}

TEST_F(AsyncMgr, TheAnswerIsProcessedOnceOnThePollAfterTheMarkerHasGone) {
  Start();
  EXPECT_EQ(Response(), "running: (unchanged)");
  Run(1150);  // 12 polls in all: one event at the first whole second
  EXPECT_EQ(m_pRecorder->Take(), "Second");
  EXPECT_TRUE(Registered());
  EXPECT_EQ(CATApplication::MainApplication()->GetTimeOutCount(), 2) << "the next poll and the watch on the program";

  m_pProgram->Go();
  EXPECT_EQ(m_pProgram->m_Arguments, (std::vector<std::string>{"client.exe", "-r", "Script"}));
  Run(100);
  EXPECT_FALSE(Registered());
  EXPECT_EQ(m_pRecorder->Take(), "End");
  EXPECT_EQ(Response(), "finished: answer of the program");
  EXPECT_EQ(Boxes(), "");
  Run(1000);
  EXPECT_EQ(CATApplication::MainApplication()->GetTimeOutCount(), 0);
  EXPECT_EQ(m_pRecorder->Take(), "") << "processed once, no more polls";
}

// Each way a request ends without its answer: it is unregistered (the end
// event), polled no more, its marker gone, its message shown, and an answer
// written afterwards is never read.
TEST_F(AsyncMgr, EveryRequestEndsWithItsMessage) {
  struct Case {
    const char* name;
    TestProgram::Mode mode;
    unsigned long exitCode;
    const char* limit;
    bool cancel;
    long long busyMs;  // the loop kept busy elsewhere: time passes without a poll
    long long runMs;
    const char* box;
    const char* reason;
  };
  const Case Cases[] = {
      {"ends without an answer", TestProgram::ExitWithoutAnswer, 3, nullptr, false, 0, 300,
       "The program of the call of the site's client program ended (exit code 3) without giving its answer; the "
       "request was ended.",
       "KDNMessageUtil.AsyncRequestWithoutAnswer_1474"},
      {"killed", TestProgram::ExitWithoutAnswer, 137, nullptr, false, 0, 300,
       "The program of the call of the site's client program ended (exit code 137) without giving its answer; the "
       "request was ended.",
       "KDNMessageUtil.AsyncRequestWithoutAnswer_1474"},
      {"time limit", TestProgram::Answer, 0, "2", false, 0, 2000,
       "The program of the call of the site's client program did not end within 2 seconds and was stopped; the "
       "request was ended.",
       "KDNMessageUtil.AsyncRequestTimedOut_1476"},
      {"time limit passed while the loop was busy", TestProgram::Answer, 0, "2", false, 2500, 100,
       "The program of the call of the site's client program did not end within 2 seconds and was stopped; the "
       "request was ended.",
       "KDNMessageUtil.AsyncRequestTimedOut_1476"},
      {"cancel", TestProgram::Answer, 0, nullptr, true, 0, 0,
       "The call of the site's client program was cancelled; its answer is not used.",
       "KDNMessageUtil.AsyncRequestCancelled_1475"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    cat_test::ScopedEnv Limit("KDN_SYSTEMCALL_TIMEOUT");
    if (c.limit) ::setenv("KDN_SYSTEMCALL_TIMEOUT", c.limit, 1);
    m_pProgram = std::make_unique<TestProgram>(m_ExMap);
    m_pProgram->m_Mode = c.mode;
    m_pProgram->m_ExitCode = c.exitCode;
    KDNSystemCallTestAccess::Install(m_pProgram.get());
    Start();
    if (c.mode == TestProgram::ExitWithoutAnswer) m_pProgram->Go();
    if (c.cancel) EXPECT_EQ(m_Request->CancelPdmRequest(), S_OK);
    m_Clock.Sleep(c.busyMs);
    Run(c.runMs);
    EXPECT_FALSE(Registered());
    EXPECT_NE(m_pRecorder->Take().find("End"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(ExMapFile("AsyncPdmRequestRunning")));
    EXPECT_EQ(Boxes(), c.box);
    // A program still running was ended with its request.
    m_pProgram->Go();
    EXPECT_EQ(m_pProgram->m_WasEnded.load(), c.mode == TestProgram::Answer);
    Run(1000);
    EXPECT_EQ(Response(), std::string("finished without an answer: ") + c.reason)
        << "an answer written afterwards is never read, and no empty text passes for one";
    EXPECT_EQ(CATApplication::MainApplication()->GetTimeOutCount(), 0);
    EXPECT_EQ(m_pRecorder->Take().find("End"), std::string::npos) << "ended once";
    std::filesystem::remove(ExMapFile("KdnCustomClientResponse.txt"));
    m_Request = NULL_var;
  }
}

// A program that removes its marker without writing its answer: the call is
// finished, and it fails instead of handing on an empty text as the answer.
TEST_F(AsyncMgr, AMissingAnswerIsNoEmptyAnswer) {
  // An answer an earlier program left is not this one's.
  WriteExMapFile("KdnCustomClientResponse.txt", "answer of an earlier program");
  m_pProgram->m_Mode = TestProgram::MarkerOnly;
  Start();
  m_pProgram->Go();
  Run(100);
  EXPECT_FALSE(Registered());
  EXPECT_EQ(m_pRecorder->Take(), "End");
  EXPECT_EQ(Response(), "finished without an answer: KDNMessageUtil.FileNotFound_1176");
}

TEST_F(AsyncMgr, AFailedStartEndsTheRequestAndReturnsTheFailure) {
  KDNSystemCallTestAccess::Install(nullptr);
  ASSERT_EQ(KDNUserInterfaceUtil::CreateAsyncMgr("CallExternalClientExe", NULL_var, &m_Request), S_OK);
  m_pRecorder->Take();
  unsigned int iExitCode = 7;
  const std::string Missing = (m_Folder / "no such program").string();
  EXPECT_TRUE(FAILED(m_Request->CallExternalClientExe(("\"" + Missing + "\"").c_str(), &iExitCode)));
  EXPECT_EQ(iExitCode, 7u);
  EXPECT_FALSE(Registered());
  EXPECT_EQ(m_pRecorder->Take(), "End");
  EXPECT_FALSE(std::filesystem::exists(ExMapFile("AsyncPdmRequestRunning")));
  EXPECT_NE(Boxes().find("could not be started"), std::string::npos);
  Run(1000);
  EXPECT_EQ(CATApplication::MainApplication()->GetTimeOutCount(), 0);
}

TEST_F(AsyncMgr, NoPollRunsOnADestroyedRequest) {
  Start();
  // The session lets go of the request (as a logout does) and so does the caller.
  KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "test");
  m_Request = NULL_var;
  Run(100);
  EXPECT_EQ(CATApplication::MainApplication()->GetTimeOutCount(), 0);
  m_pProgram->Go();
  EXPECT_TRUE(m_pProgram->m_WasEnded.load()) << "the program ended with its request";
  Run(1000);
  EXPECT_EQ(m_pRecorder->Take(), "");
}

}  // namespace
