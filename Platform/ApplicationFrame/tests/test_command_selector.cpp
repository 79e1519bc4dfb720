// The command selector: activation requests run by the loop, a new exclusive
// command cancelling the active one, commands ending themselves, and delayed
// destruction carried out once, only when control is back in the loop.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CATAfrTestLog.h"
#include "CATApplication.h"
#include "CATCommand.h"
#include "CATCommandSelector.h"

namespace {

std::vector<std::string> g_SelectorLog;

class SelectorTestCommand;
std::set<const SelectorTestCommand*>& LiveSelectorCommands() {
  static std::set<const SelectorTestCommand*> s_live;
  return s_live;
}

// A command of the table: what it does when it is activated and when it is
// cancelled; it notes both, and its destruction, in the log.
class SelectorTestCommand : public CATCommand {
 public:
  enum OnActivate { Stays, EndsItself, EndsItselfTwice };
  // iRequest: whether it asks for activation (in iMode) when it is made.
  SelectorTestCommand(const char* iName, OnActivate iOnActivate, bool iEndsOnCancel, CATCommandMsg iMode,
                      bool iRequest = true)
      : CATCommand(nullptr, iName), _onActivate(iOnActivate), _endsOnCancel(iEndsOnCancel) {
    LiveSelectorCommands().insert(this);
    if (iRequest) RequestStatusChange(iMode);
  }
  ~SelectorTestCommand() override {
    LiveSelectorCommands().erase(this);
    g_SelectorLog.push_back(_label + " destroyed");
  }

  CATStatusChangeRC Activate(CATCommand*, CATNotification*) override {
    g_SelectorLog.push_back(_label + " activated");
    if (_onActivate != Stays) RequestDelayedDestruction();
    if (_onActivate == EndsItselfTwice) RequestDelayedDestruction();
    // Still usable after it asked for its end.
    g_SelectorLog.push_back(_label + " back from activation");
    return CATStatusChangeRCCompleted;
  }
  CATStatusChangeRC Cancel(CATCommand*, CATNotification*) override {
    g_SelectorLog.push_back(_label + " cancelled");
    if (_endsOnCancel) RequestDelayedDestruction();
    return CATStatusChangeRCCompleted;
  }

 private:
  std::string _label = GetName().CastToCharPtr();
  OnActivate _onActivate;
  bool _endsOnCancel;
};

std::string SelectorRecordText() {
  static const char* const kKinds[] = {"started", "cancelled", "ended"};
  std::string text;
  for (const CATCommandSelector::Event& event : CATCommandSelector::TakeRecord())
    text += std::string(text.empty() ? "" : ", ") + kKinds[event.kind] + " " + event.command;
  return text;
}

std::string SelectorLogText() { return CATAfrTakeLog(g_SelectorLog); }

class CommandSelectorTest : public ::testing::Test {
 public:
  void SetUp() override {
    application->RunUntilIdle();
    CATCommandSelector::TakeRecord();
    g_SelectorLog.clear();
  }
  void TearDown() override {
    for (auto& entry : commands)
      if (LiveSelectorCommands().count(entry.second) && !entry.second->IsDestructionRequested())
        entry.second->RequestDelayedDestruction();
    application->RunUntilIdle();
    EXPECT_TRUE(CATCommandSelector::IsIdle());
    EXPECT_EQ(nullptr, CATCommandSelector::GetActiveCommand());
  }
  SelectorTestCommand* Make(const char* iName, SelectorTestCommand::OnActivate iOnActivate,
                            bool iEndsOnCancel = true, CATCommandMsg iMode = CATCommandMsgRequestExclusiveMode) {
    SelectorTestCommand* pCommand = new SelectorTestCommand(iName, iOnActivate, iEndsOnCancel, iMode);
    commands[iName] = pCommand;
    return pCommand;
  }
  // Runs the loop: what the commands did, and what the selector recorded.
  std::string Run() {
    application->RunUntilIdle();
    return SelectorLogText() + " | " + SelectorRecordText();
  }

  CATApplication* application = CATApplication::MainApplication();
  std::map<std::string, SelectorTestCommand*> commands;
};

TEST_F(CommandSelectorTest, TheLifeCycleOfCommandsFollowsTheirRequests) {
  using C = SelectorTestCommand;
  struct Row {
    const char* name;
    std::function<void(CommandSelectorTest&)> steps;
    std::vector<std::string> runs;  // what each run of the loop shows
    const char* active;             // the command active afterwards
  };
  const std::vector<Row> rows = {
      {"activated by the loop, not by the request",
       [](CommandSelectorTest& t) { t.Make("A", C::Stays); },
       {"A activated, A back from activation | started A"},
       "A"},
      {"ends itself when done",
       [](CommandSelectorTest& t) { t.Make("A", C::EndsItself); },
       {"A activated, A back from activation, A destroyed | started A, ended A"},
       ""},
      {"delayed destruction requested twice: destroyed once, after its activation returned",
       [](CommandSelectorTest& t) { t.Make("A", C::EndsItselfTwice); },
       {"A activated, A back from activation, A destroyed | started A, ended A"},
       ""},
      {"a new exclusive command cancels the active one",
       [](CommandSelectorTest& t) {
         t.Make("A", C::Stays);
         t.Make("B", C::Stays);
       },
       {"A activated, A back from activation, A cancelled, B activated, B back from activation, A destroyed | "
        "started A, cancelled A, ended A, started B"},
       "B"},
      {"a cancelled command that does not end stays, no longer active",
       [](CommandSelectorTest& t) {
         t.Make("A", C::Stays, false);
         t.Make("B", C::Stays);
       },
       {"A activated, A back from activation, A cancelled, B activated, B back from activation | "
        "started A, cancelled A, started B"},
       "B"},
      {"a shared command leaves the active one alone",
       [](CommandSelectorTest& t) {
         t.Make("A", C::Stays);
         t.Make("S", C::EndsItself, true, CATCommandMsgRequestSharedMode);
       },
       {"A activated, A back from activation, S activated, S back from activation, S destroyed | "
        "started A, started S, ended S"},
       "A"},
      {"a command ended as soon as it is made is activated first, then destroyed",
       [](CommandSelectorTest& t) {
         t.Make("A", C::Stays)->RequestDelayedDestruction();
         EXPECT_EQ(1, CATCommandSelector::GetPendingDestructionCount());
       },
       {"A activated, A back from activation, A destroyed | started A, ended A"},
       ""},
      {"one ended as soon as it is made that ends itself again is destroyed once",
       [](CommandSelectorTest& t) { t.Make("A", C::EndsItselfTwice)->RequestDelayedDestruction(); },
       {"A activated, A back from activation, A destroyed | started A, ended A"},
       ""},
      {"one ended as soon as it is made still cancels the active one",
       [](CommandSelectorTest& t) {
         t.Make("A", C::Stays);
         t.Make("B", C::Stays)->RequestDelayedDestruction();
       },
       {"A activated, A back from activation, A cancelled, B activated, B back from activation, A destroyed, "
        "B destroyed | started A, cancelled A, ended A, started B, ended B"},
       ""},
      {"asking twice for activation activates once",
       [](CommandSelectorTest& t) { t.Make("A", C::Stays)->RequestStatusChange(CATCommandMsgRequestExclusiveMode); },
       {"A activated, A back from activation | started A"},
       "A"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.steps(*this);
    EXPECT_EQ(SelectorLogText(), "") << "nothing happens before the loop runs";
    for (const std::string& expected : row.runs) EXPECT_EQ(Run(), expected);
    CATCommand* pActive = CATCommandSelector::GetActiveCommand();
    EXPECT_EQ(std::string(row.active), pActive ? pActive->GetName().CastToCharPtr() : "");
    TearDown();
    commands.clear();
    SetUp();
  }
}

TEST_F(CommandSelectorTest, AnActiveCommandEndsItselfLaterWhenControlIsBackInTheLoop) {
  SelectorTestCommand* pCommand = Make("A", SelectorTestCommand::Stays);
  EXPECT_EQ(Run(), "A activated, A back from activation | started A");
  // Its dialog's callback, say, ends it: it stops being active at once and
  // is destroyed by the next run of the loop.
  pCommand->RequestDelayedDestruction();
  pCommand->RequestDelayedDestruction();
  EXPECT_EQ(nullptr, CATCommandSelector::GetActiveCommand());
  EXPECT_EQ(1, CATCommandSelector::GetPendingDestructionCount());
  EXPECT_EQ(SelectorLogText(), "");
  EXPECT_EQ(Run(), "A destroyed | ended A");
}

// A time-out callback that ends its client and runs the loop itself: the
// nested run must not destroy the client under the callback.
struct NestedRunProbe {
  CATApplication* application;
  bool aliveAfterNestedRun = false;
};

void SelectorEndClientAndRunNested(CATCommand* iClient, int, void* iData) {
  NestedRunProbe* probe = static_cast<NestedRunProbe*>(iData);
  iClient->RequestDelayedDestruction();
  probe->application->RunUntilIdle();
  probe->aliveAfterNestedRun = LiveSelectorCommands().count(static_cast<SelectorTestCommand*>(iClient)) == 1;
  g_SelectorLog.push_back(std::string(iClient->GetName().CastToCharPtr()) + " still here");
}

TEST_F(CommandSelectorTest, NoDestructionInsideACallbackEvenWhenTheLoopRunsNested) {
  CATCommand* pClient = new SelectorTestCommand("T", SelectorTestCommand::Stays, true, CATCommandMsgRequestExclusiveMode, false);
  NestedRunProbe probe{application};
  application->AddTimeOut(0, pClient, &probe, &SelectorEndClientAndRunNested);
  EXPECT_EQ(Run(), "T still here, T destroyed | ");
  EXPECT_TRUE(probe.aliveAfterNestedRun);
}

TEST_F(CommandSelectorTest, ADestroyedCommandLeavesEveryQueue) {
  SelectorTestCommand* pActive = Make("A", SelectorTestCommand::Stays);
  EXPECT_EQ(Run(), "A activated, A back from activation | started A");
  SelectorTestCommand* pQueued = Make("B", SelectorTestCommand::Stays);
  SelectorTestCommand* pEnding = new SelectorTestCommand("C", SelectorTestCommand::Stays, true, CATCommandMsgRequestExclusiveMode, false);
  pEnding->RequestDelayedDestruction();
  // Released by someone else before the loop runs.
  pQueued->Release();
  pEnding->Release();
  pActive->Release();
  commands.clear();
  EXPECT_EQ(CATCommandSelector::GetPendingActivationCount(), 0);
  EXPECT_EQ(CATCommandSelector::GetPendingDestructionCount(), 0);
  EXPECT_EQ(nullptr, CATCommandSelector::GetActiveCommand());
  EXPECT_EQ(Run(), "B destroyed, C destroyed, A destroyed | ended A");
}

}  // namespace

// The observer hears of each command before its activation and before it is
// cancelled for another, so that it can follow what the command then does.
namespace {
void SelectorObserve(CATCommandSelector::Event::Kind iKind, CATCommand* iCommand, void*) {
  g_SelectorLog.push_back(std::string(iKind == CATCommandSelector::Event::Started ? "observed start of " : "observed cancel of ") +
                          iCommand->GetName().CastToCharPtr());
}
}  // namespace

TEST_F(CommandSelectorTest, TheObserverHearsOfStartsAndCancelsBeforeTheyHappen) {
  CATCommandSelector::SetObserver(&SelectorObserve, nullptr);
  Make("A", SelectorTestCommand::Stays);
  Make("B", SelectorTestCommand::EndsItself);
  EXPECT_EQ(Run(),
            "observed start of A, A activated, A back from activation, observed cancel of A, A cancelled, "
            "observed start of B, B activated, B back from activation, A destroyed, B destroyed | "
            "started A, cancelled A, ended A, started B, ended B");
  CATCommandSelector::SetObserver(nullptr, nullptr);
  Make("C", SelectorTestCommand::EndsItself);
  EXPECT_EQ(Run(), "C activated, C back from activation, C destroyed | started C, ended C");
}
