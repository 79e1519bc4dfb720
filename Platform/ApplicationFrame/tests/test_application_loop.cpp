// The application's event loop: one-shot time-outs in due order, fired only
// by the loop, removed by their client's destruction.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATCommand.h"
#include "CATErrorMacros.h"
#include "CATInteractiveApplication.h"

namespace {

// A clock moved on by hand; the loop's sleeps move it on too.
class LoopTestClock : public CATApplication::Clock {
 public:
  long long NowMilliseconds() override { return now; }
  void Sleep(long long iMilliseconds) override { now += iMilliseconds; }
  long long now = 1000;
};

// What the callbacks saw, in order: "<name>@<clock time>".
struct LoopTestLog {
  std::vector<std::string> calls;
  LoopTestClock* clock = nullptr;
};

struct LoopTestData {
  LoopTestLog* log;
  std::string name;
  int rearm = 0;  // how many more times the callback adds itself again
  CATApplication* application = nullptr;
  int delay = 0;
};

void LoopTestRecord(CATCommand*, int iArgument, void* iData) {
  LoopTestData* data = static_cast<LoopTestData*>(iData);
  data->log->calls.push_back(data->name + "@" + std::to_string(data->log->clock->now) + "/" +
                             std::to_string(iArgument));
  if (data->rearm > 0) {
    --data->rearm;
    data->application->AddTimeOut(data->delay, nullptr, data, &LoopTestRecord);
  }
}

int g_LoopTestReleased = 0;
void LoopTestRelease(void* iData) {
  ++g_LoopTestReleased;
  static_cast<LoopTestData*>(iData)->log->calls.push_back("released " + static_cast<LoopTestData*>(iData)->name);
}

class CATApplicationLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.clock = &clock;
    application.SetClock(&clock);
    g_LoopTestReleased = 0;
  }
  LoopTestData* Data(const std::string& iName) {
    data.push_back(std::make_unique<LoopTestData>(LoopTestData{&log, iName, 0, &application, 0}));
    return data.back().get();
  }

  LoopTestClock clock;
  LoopTestLog log;
  CATApplication application;
  std::vector<std::unique_ptr<LoopTestData>> data;
};

TEST_F(CATApplicationLoopTest, TimeOutsFireOnceFromTheLoopInDueOrder) {
  application.AddTimeOut(300, nullptr, Data("late"), &LoopTestRecord);
  application.AddTimeOut(100, nullptr, Data("first"), &LoopTestRecord);
  application.AddTimeOut(100, nullptr, Data("second"), &LoopTestRecord);
  application.AddTimeOut(0, nullptr, Data("now"), &LoopTestRecord);
  application.AddTimeOut(-5, nullptr, Data("negative"), &LoopTestRecord);
  application.AddTimeOut(10, nullptr, Data("no callback"), nullptr);
  EXPECT_TRUE(log.calls.empty()) << "nothing fires while time-outs are added";
  EXPECT_EQ(application.GetTimeOutCount(), 5);

  EXPECT_EQ(application.RunUntilIdle(), 2);
  clock.now = 1099;
  EXPECT_EQ(application.RunUntilIdle(), 0);
  clock.now = 1100;
  EXPECT_EQ(application.RunUntilIdle(), 2);
  clock.now = 5000;
  EXPECT_EQ(application.RunUntilIdle(), 1);
  EXPECT_EQ(application.RunUntilIdle(), 0) << "each fires once";
  EXPECT_EQ(application.GetTimeOutCount(), 0);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"now@1000/0", "negative@1000/-5", "first@1100/100",
                                                  "second@1100/100", "late@5000/300"}));
}

TEST_F(CATApplicationLoopTest, RunForSleepsUntilTheNextDueTimeOut) {
  LoopTestData* polling = Data("poll");
  polling->rearm = 3;
  polling->delay = 200;
  application.AddTimeOut(200, nullptr, polling, &LoopTestRecord);
  LoopTestData* immediate = Data("chained");
  immediate->rearm = 1;  // adds itself again with no delay: fires in the same run
  application.AddTimeOut(50, nullptr, immediate, &LoopTestRecord);

  EXPECT_EQ(application.RunFor(700), 5);
  EXPECT_EQ(clock.now, 1700);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"chained@1050/50", "chained@1050/0", "poll@1200/200",
                                                  "poll@1400/200", "poll@1600/200"}));
  EXPECT_EQ(application.GetTimeOutCount(), 1);
  EXPECT_EQ(application.RunFor(500), 1);
  EXPECT_EQ(application.GetTimeOutCount(), 0);
}

TEST_F(CATApplicationLoopTest, RemovedAndOrphanedTimeOutsReleaseTheirDataAndNeverFire) {
  CATCommand* pKept = new CATCommand();
  CATCommand* pDestroyed = new CATCommand();
  LoopTestData* a = Data("a");
  LoopTestData* b = Data("b");
  application.AddTimeOut(10, pKept, a, &LoopTestRecord, &LoopTestRelease);
  application.AddTimeOut(10, pKept, b, &LoopTestRecord, &LoopTestRelease);
  application.AddTimeOut(20, pDestroyed, a, &LoopTestRecord, &LoopTestRelease);
  application.AddTimeOut(30, pDestroyed, b, &LoopTestRecord, &LoopTestRelease);
  EXPECT_EQ(application.GetTimeOutCount(pKept), 2);

  // Only the time-out of that client, data and callback goes.
  application.RemoveTimeOut(pKept, a, &LoopTestRecord);
  application.RemoveTimeOut(pKept, b, nullptr);
  application.RemoveTimeOut(nullptr, b, &LoopTestRecord);
  EXPECT_EQ(application.GetTimeOutCount(pKept), 1);
  // A destroyed command takes all of its time-outs with it.
  pDestroyed->Release();
  EXPECT_EQ(application.GetTimeOutCount(), 1);
  EXPECT_EQ(g_LoopTestReleased, 3);

  clock.now += 100;
  EXPECT_EQ(application.RunUntilIdle(), 1);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"released a", "released a", "released b", "b@1100/10"}));
  pKept->Release();
}

// A client that destroys itself in its own callback takes its other
// time-outs with it, also the one due in the same run.
void LoopTestDestroyClient(CATCommand* iClient, int, void*) { iClient->Release(); }

TEST_F(CATApplicationLoopTest, AClientDestroyedByItsCallbackLosesItsOtherTimeOuts) {
  CATCommand* pCommand = new CATCommand();
  application.AddTimeOut(10, pCommand, nullptr, &LoopTestDestroyClient);
  application.AddTimeOut(10, pCommand, Data("after"), &LoopTestRecord, &LoopTestRelease);
  application.AddTimeOut(10, nullptr, Data("other"), &LoopTestRecord);
  clock.now += 10;
  EXPECT_EQ(application.RunUntilIdle(), 2);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"released after", "other@1010/10"}));
}

TEST(CATApplicationMainTest, OneMainApplicationOnTheSystemClock) {
  CATApplication* pMain = CATApplication::MainApplication();
  ASSERT_NE(pMain, nullptr);
  EXPECT_EQ(CATApplication::MainApplication(), pMain);
  {
    CATApplication other;
    EXPECT_EQ(CATApplication::MainApplication(), pMain) << "the first one stays the main application";
  }
  LoopTestClock unused;
  LoopTestLog log;
  log.clock = &unused;
  LoopTestData data{&log, "real", 0, pMain, 0};
  pMain->AddTimeOut(30, nullptr, &data, &LoopTestRecord);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(pMain->RunUntilIdle(), 0);
  EXPECT_EQ(pMain->RunFor(100), 1);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed, std::chrono::milliseconds(95));  // whole milliseconds of the clock
  EXPECT_LT(elapsed, std::chrono::milliseconds(5000));
  EXPECT_EQ(log.calls.size(), 1u);
}

}  // namespace

namespace {

// The main application made on first use has a display; a refresh asked to
// fail throws, the next one is made and counted.
TEST(CATInteractiveApplicationTest, TheMainApplicationRefreshesItsDisplay) {
  CATInteractiveApplication* pApplication = dynamic_cast<CATInteractiveApplication*>(CATApplication::MainApplication());
  ASSERT_NE(pApplication, nullptr);
  const int iBefore = pApplication->GetUpdateDisplayCount();
  CATInteractiveApplication::FailNextUpdateDisplays(1);
  bool bThrown = false;
  CATTry { pApplication->UpdateDisplay(); }
  CATCatch(CATError, pError) {
    bThrown = pError != nullptr;
    if (pError) pError->Release();
  }
  CATEndTry;
  EXPECT_TRUE(bThrown);
  EXPECT_EQ(pApplication->GetUpdateDisplayCount(), iBefore);
  pApplication->UpdateDisplay();
  EXPECT_EQ(pApplication->GetUpdateDisplayCount(), iBefore + 1);
}

}  // namespace
