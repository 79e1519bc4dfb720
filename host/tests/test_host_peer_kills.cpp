// The PDM server killed (kill -9 of the peer's program) at random points of
// the user's roads through the host: the structure load from the query
// dialog, the check-out and the check-in from the product tree, the update
// of modified documents and the part synchronisation of the update on the
// BOM store. Each road runs on a fresh store; a killer thread waits for the
// first program of the road's own requests and kills it after a random
// delay from its start (a fixed seed; a program that ended before is missed
// and the next one of the road is tried sooner; the longest delay follows
// the run time of the road's requests on the machine). A program killed
// after the peer recorded the end of its run had done its work: it does not
// count as a kill, and either outcome is right then. For every run:
// - a kill is reported as a failure (a plain message, never a catalogue
//   key), and a run without a kill fails nowhere;
// - the session is clean afterwards;
// - the user's local change (an instance moved before the request) is still
//   there;
// - the store is consistent;
// - every document's read-only state is the store's lock: writable exactly
//   when the user holds the lock.
// The number of kills is KDN_HOST_PEER_KILLS (at least 50 by default),
// spread evenly over the roads; two runs go on at a time.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kKillsVariable = "KDN_HOST_PEER_KILLS";
const int kDefaultKills = 50;
const unsigned kSeed = 20261229;
// The longest wait before a kill at first; it follows the run time of the
// road's requests on this machine: shorter after a miss, longer after a hit.
const double kFirstMaxDelayMicros = 100 * 1000;

const char* const kMoved = "@(1 0 0 0 1 0 0 0 1 0 10 620)";

// Whether a check-in or check-out whose answer the kill took after the store
// had committed reads its objects again from PDM, so that the documents
// follow the store's locks then too. While it does not, such a run's
// documents that lag behind the store are counted (the property "documents
// behind the store") instead of failing the run; every other run is held
// to the store's locks.
const bool kLostAnswerReadsObjectsAgain = true;

struct KillRoad {
  const char* name;
  bool bBom;
  // The script after the set-up lines.
  std::vector<std::string> (*script)(const kdn_host_test::BomStore&);
  // The requests a kill may hit (the peer's action names); empty: any but
  // those of the set-up.
  std::set<std::string> targets;
  // The document whose products are compared with the store, and the
  // instance moved before the request ("" for none).
  const char* document;
  const char* moved;
};

const std::string kLoadLine = "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure";

// What every road ends with: what the update dialog says when it is open,
// the session, the products (none after a failed load) and the store.
std::vector<std::string> KillCheckLines(const std::string& iDocument) {
  return {"wait command 20", "dump infolist", "attempt dump dialog KDNUpdateParamsDialog", "dump state",
          "attempt dump product " + iDocument, "dump store", "dump journal"};
}
void KillChecks(std::vector<std::string>& ioLines, const std::string& iDocument) {
  const std::vector<std::string> Checks = KillCheckLines(iDocument);
  ioLines.insert(ioLines.end(), Checks.begin(), Checks.end());
}

std::vector<std::string> KillBikeLoaded(const kdn_host_test::BomStore& iStore) {
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(iStore.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {kLoadLine, "close KDNQueryDialog", "move Bike.CATProduct Saddle.1 0 10 620"});
  return Lines;
}

std::vector<std::string> KillLoadRoad(const kdn_host_test::BomStore& iStore) {
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(iStore.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"attempt " + kLoadLine, "close KDNQueryDialog"});
  KillChecks(Lines, "Bike.CATProduct");
  return Lines;
}

std::vector<std::string> KillCheckOutRoad(const kdn_host_test::BomStore& iStore) {
  std::vector<std::string> Lines = KillBikeLoaded(iStore);
  Lines.insert(Lines.end(), {"select product Bike.CATProduct FrameAssy.1/Tube.1", "attempt header KDNGenWksClaimCmdHdr"});
  KillChecks(Lines, "Bike.CATProduct");
  return Lines;
}

std::vector<std::string> KillCheckInRoad(const kdn_host_test::BomStore& iStore) {
  std::vector<std::string> Lines = KillBikeLoaded(iStore);
  Lines.insert(Lines.end(), {"select product Bike.CATProduct FrameAssy.1/Tube.1", "header KDNGenWksClaimCmdHdr",
                             "select product Bike.CATProduct FrameAssy.1/Tube.1",
                             "attempt header KDNGenWksCtxUnclaimCmdHdr"});
  KillChecks(Lines, "Bike.CATProduct");
  return Lines;
}

std::vector<std::string> KillUpdateRoad(const kdn_host_test::BomStore& iStore) {
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(iStore.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {kLoadLine, "close KDNQueryDialog", "select product Bike.CATProduct .",
                             "header KDNGenWksClaimCmdHdr", "select product Bike.CATProduct FrameAssy.1/Tube.1",
                             "header KDNGenWksClaimCmdHdr", "move Bike.CATProduct Saddle.1 0 10 620",
                             "dirty Tube.CATPart", "attempt header KDNGenWksUpdatePdmCmdHdr"});
  KillChecks(Lines, "Bike.CATProduct");
  return Lines;
}

std::vector<std::string> KillSyncRoad(const kdn_host_test::BomStore& iStore) {
  std::vector<std::string> Lines = iStore.PartFound("Assembly", "ROBOT-100");
  const std::string W = "\"ROBOT-100 (logged in as demo, database: DemoDB)\"";
  Lines.insert(
      Lines.end(),
      {kdn_host_test::BomStore::LoadFromResultList("Assembly"),
       "dialog KDNQueryDialog row \"OuterResultFrame/Assembly/AttributeList\" 0",
       "dialog KDNQueryDialog press OpenInNewPdmWindowButton", "contextmenu pdm " + W + " ROBOT-100 \"Check out\"",
       "contextmenu pdm " + W + " ROBOT-100 \"Expand all levels/Components\"",
       "contextmenu pdm " + W +
           " ROBOT-100 \"Components (Part BOM)\" BASE-120 \"Components (Part BOM)\" WASHER-122 "
           "\"Check out\"",
       "select product Robot.CATProduct .", "select more product Robot.CATProduct Arm.1",
       "select more product Robot.CATProduct Arm.1/Link.1", "header KDNGenWksClaimCmdHdr",
       "window Robot.CATProduct activate", "move Robot.CATProduct Arm.1 0 10 620",
       "edit product Robot.CATProduct Arm.1 Nomenclature \"Arm lever\"", "header KDNGenWksUpdatePdmCmdHdr",
       "attempt dialog KDNUpdateParamsDialog press UpdateButton",
       "attempt dialog KDNCreateClassAttrsDialog set name#2 Washer",
       "attempt dialog KDNCreateClassAttrsDialog press OK"});
  KillChecks(Lines, "Robot.CATProduct");
  return Lines;
}

const KillRoad kRoads[] = {
    {"load", false, &KillLoadRoad, {"MultiExpand", "download"}, "Bike.CATProduct", ""},
    {"check-out", false, &KillCheckOutRoad, {"CheckOut"}, "Bike.CATProduct", "Saddle.1"},
    {"check-in", false, &KillCheckInRoad, {"CheckIn"}, "Bike.CATProduct", "Saddle.1"},
    {"update", false, &KillUpdateRoad, {"upload", "UpdatePdmFileData"}, "Bike.CATProduct", "Saddle.1"},
    {"synchronisation", true, &KillSyncRoad, {"SynchronizePart"}, "Robot.CATProduct", "Arm.1"},
};

// Whether the process is there and has not ended.
bool KillIsRunning(pid_t iPid) {
  const std::string Stat = kdn_host_test::ReadBytes("/proc/" + std::to_string(iPid) + "/stat");
  const size_t iEnd = Stat.rfind(')');
  if (iEnd == std::string::npos || iEnd + 2 >= Stat.size()) return false;
  const char cState = Stat[iEnd + 2];
  return cState != 'Z' && cState != 'X';
}

// Kills the first program of the road's requests that is still running
// after the delay; a program that ended first is missed, and the next one
// is waited for half as long. The programs are told by the file "started"
// of the store's folder, where each writes its process id and action as it
// starts (see KillStore).
class PeerKiller {
 public:
  PeerKiller(const std::string& iRoot, const std::set<std::string>& iTargets, int iDelayMicros)
      : m_Started(iRoot + "/started"),
        m_Targets(iTargets),
        m_iDelayMicros(iDelayMicros),
        m_Thread([this]() { Loop(); }) {}
  ~PeerKiller() { Stop(); }
  void Stop() {
    m_bStop = true;
    if (m_Thread.joinable()) m_Thread.join();
  }
  bool Killed() const { return m_bKilled; }
  const std::string& Action() const { return m_Action; }

 private:
  void Loop() {
    size_t iRead = 0;
    while (!m_bStop && !m_bKilled) {
      const std::string Text = kdn_host_test::ReadBytes(m_Started);
      size_t iEnd = Text.find('\n', iRead);
      for (; iEnd != std::string::npos && !m_bKilled; iRead = iEnd + 1, iEnd = Text.find('\n', iRead)) {
        const std::string Line = Text.substr(iRead, iEnd - iRead);
        const size_t iBlank = Line.find(' ');
        if (iBlank == std::string::npos || !m_Targets.count(Line.substr(iBlank + 1))) continue;
        const pid_t Pid = static_cast<pid_t>(std::atol(Line.substr(0, iBlank).c_str()));
        std::this_thread::sleep_for(std::chrono::microseconds(m_iDelayMicros));
        if (Pid > 0 && KillIsRunning(Pid) && ::kill(Pid, SIGKILL) == 0) {
          m_Action = Line.substr(iBlank + 1);
          m_bKilled = true;
        } else {
          m_iDelayMicros /= 2;
        }
      }
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  }

  const std::string m_Started;
  const std::set<std::string> m_Targets;
  int m_iDelayMicros;
  std::atomic<bool> m_bStop{false};
  std::atomic<bool> m_bKilled{false};
  std::string m_Action;
  std::thread m_Thread;
};

// The SOAP client and the file-transfer program say when they start: they
// link to this script, named as the peer (so that the host still finds the
// peer's store through them), which writes "PID ACTION" into the file
// "started" of the store's folder (the folder of the link's bin/) and
// becomes the peer under the name it was called by. It is written once,
// before any run starts: a script written while the other run starts a
// program could be held open for writing by that program, and could not be
// run then ("Text file busy").
std::string KillWrapper(const std::string& iFolder) {
  const std::string Wrapper = iFolder + "/KDNPdmPeer";
  kdn_test::WriteFile(Wrapper, "#!/bin/bash\n[ \"$1\" = admin ] || printf '%s %s\\n' \"$$\" \"$1\" >> \"${0%/bin/*}/started\"\n"
                               "exec -a \"$0\" \"" + kdn_host_test::ProgramDir() + "/KDNPdmPeer\" \"$@\"\n");
  EXPECT_EQ(::chmod(Wrapper.c_str(), 0700), 0);
  return Wrapper;
}

// A fresh store for the road, its programs linked to the wrapper.
std::unique_ptr<kdn_host_test::BomStore> KillStore(const KillRoad& iRoad, const std::string& iWrapper) {
  std::unique_ptr<kdn_host_test::BomStore> pStore(new kdn_host_test::BomStore());
  if (iRoad.bBom) {
    EXPECT_TRUE(pStore->SeedBom());
    EXPECT_TRUE(pStore->AddPartClassActions({"CheckOut"}));
    EXPECT_TRUE(pStore->AddToObjectClass("CAD Part", "<form name=\"Register\"><formAttribute name=\"name\" "
                                                     "widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"));
    EXPECT_TRUE(pStore->AddToObjectClass("Component", "<form name=\"Create\"><formAttribute name=\"name\" "
                                                      "widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"));
  } else {
    EXPECT_TRUE(pStore->SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  }
  for (const char* pcProgram : {"KdnArasSoapClient.exe", "KdnArasFileClient.exe"}) {
    const std::string Path = pStore->Root() + "/bin/" + pcProgram;
    std::filesystem::remove(Path);
    std::filesystem::create_symlink(iWrapper, Path);
  }
  // Documents the user does not hold are read-only; the update runs without
  // its dialog unless needed.
  EXPECT_TRUE(pStore->AddToSchema("<setReadOnly value=\"true\"/>\n  <redoUpdateKDNWindowButtonAvailability "
                                  "value=\"true\"/>\n  <settings><setting name=\"ShowUpdateDialogOnlyIfNeeded\" "
                                  "value=\"true\"/></settings>"));
  return pStore;
}

// The outcome of one run, checked.
struct KillRun {
  std::string road;
  bool bKilled = false;
  bool bKilledAfterItsEnd = false;
  std::string action;
  std::vector<std::string> problems;
  // Documents behind the store after an answer lost to a late kill.
  std::vector<std::string> lagging;
  std::string output;
};

// The keys the store's user holds ("item KEY ... locked by demo ...").
std::set<std::string> KillLocks(const std::vector<std::string>& iStoreDump) {
  std::set<std::string> Keys;
  for (const std::string& Line : iStoreDump)
    if (Line.rfind("  item ", 0) == 0 && Line.find(" locked by demo") != std::string::npos)
      Keys.insert(Line.substr(7, Line.find(' ', 7) - 7));
  return Keys;
}

// The actions of a run's output: the echo (without "> ") and the lines up
// to and with the summary.
std::vector<std::pair<std::string, std::vector<std::string>>> KillActions(const std::string& iOutput) {
  std::vector<std::pair<std::string, std::vector<std::string>>> Actions;
  for (const std::string& Line : kdn_host_test::Lines(iOutput)) {
    if (Line.rfind("> ", 0) == 0)
      Actions.push_back({Line.substr(2), {}});
    else if (!Actions.empty())
      Actions.back().second.push_back(Line);
  }
  return Actions;
}

void KillCheck(const KillRoad& iRoad, const kdn_host_test::ProgramRun& iRun, KillRun* pResult) {
  auto Problem = [&](const std::string& iText) { pResult->problems.push_back(iText); };
  if (iRun.iExitCode != 0) Problem("the run stopped (exit code " + std::to_string(iRun.iExitCode) + ")");
  // What the user read of a failure on the road (not in the checks at its
  // end): an action that failed, an error box, the update dialog's verdict.
  const std::vector<std::string> Checks = KillCheckLines(iRoad.document);
  const std::string kFailed = "= ok: attempted, it failed: ";
  std::vector<std::string> Failures;
  for (const auto& Action : KillActions(iRun.output)) {
    const bool bCheck = std::find(Checks.begin(), Checks.end(), Action.first) != Checks.end();
    for (const std::string& Line : Action.second) {
      if (!bCheck && Line.rfind(kFailed, 0) == 0) Failures.push_back(Line.substr(kFailed.size()));
      if (Line.rfind("  box error ", 0) == 0) Failures.push_back(Line.substr(Line.find(':') + 2));
      if (bCheck && Line.find("label \"StatusMessage\": \"The action failed.\"") != std::string::npos)
        Failures.push_back("The action failed.");
    }
    // The information list's errors: the line after an error section's title.
    if (Action.first == "dump infolist")
      for (size_t i = 0; i + 1 < Action.second.size(); i++)
        if (Action.second[i].rfind("  | ", 0) == 0 && Action.second[i].find("rror") != std::string::npos &&
            Action.second[i].back() == ':')
          Failures.push_back(Action.second[i + 1].substr(std::min<size_t>(4, Action.second[i + 1].size())));
  }
  // A program killed after the peer had recorded the end of its run had
  // done its work: the request is whole, and either outcome is right. One
  // killed before the peer recorded its start, or while it ran, was cut.
  if (pResult->bKilled) {
    // The last run of the action is the one killed.
    bool bCut = true;
    for (const std::string& Line : ActionOf(iRun.output, "dump journal"))
      if (Line.rfind("  run ", 0) == 0 && Line.find(" " + pResult->action + "#") != std::string::npos)
        bCut = Line.find(" ended") == std::string::npos;
    if (!bCut) {
      pResult->bKilled = false;
      pResult->bKilledAfterItsEnd = true;
    }
  }
  if (pResult->bKilled && Failures.empty()) Problem("the kill of " + pResult->action + " was not reported");
  if (!pResult->bKilled && !pResult->bKilledAfterItsEnd && !Failures.empty())
    Problem("a run without a kill failed: " + Failures.front());
  static const std::regex CatalogueKey("[A-Za-z]+\\.[A-Za-z0-9]+_[0-9]+");
  for (const std::string& Text : Failures)
    if (Text.empty() || std::regex_search(Text, CatalogueKey)) Problem("not a plain message: \"" + Text + "\"");
  const std::vector<std::string> Products = ActionOf(iRun.output, "attempt dump product " + std::string(iRoad.document));
  // The session is clean.
  const std::vector<std::string> State = ActionOf(iRun.output, "dump state");
  if (State.empty() || State.back() != "= ok: clean state") Problem("the state is not clean");
  // The store is consistent.
  const std::vector<std::string> Store = ActionOf(iRun.output, "dump store");
  if (Store.empty() || Store.back().find("consistent") == std::string::npos ||
      Store.back().find("inconsistent") != std::string::npos)
    Problem("the store is not consistent");
  // Read-only exactly where the user holds no lock; the moved instance kept.
  const std::set<std::string> Locks = KillLocks(Store);
  bool bMovedSeen = false;
  for (const std::string& Line : Products) {
    const size_t iFile = Line.find(" file=");
    if (iFile == std::string::npos) continue;
    const std::string Key = Line.substr(iFile + 6, Line.find(' ', iFile + 6) - iFile - 6);
    const bool bReadOnly = Line.find(" read-only") != std::string::npos;
    if (bReadOnly == (Locks.count(Key) > 0)) {
      const std::string Text =
          std::string(bReadOnly ? "read-only although the user holds " : "writable although the user does not hold ") +
          Key + ": " + Line;
      if (pResult->bKilledAfterItsEnd && !kLostAnswerReadsObjectsAgain)
        pResult->lagging.push_back(Text);
      else
        Problem(Text);
    }
    if (*iRoad.moved && Line.find(" " + std::string(iRoad.moved) + " -> ") != std::string::npos) {
      bMovedSeen = true;
      if (Line.find(kMoved) == std::string::npos) Problem("the moved instance lost its position: " + Line);
    }
  }
  if (*iRoad.moved && !bMovedSeen) Problem(std::string("the moved instance ") + iRoad.moved + " is not shown");
}

int KillsWanted() {
  const char* pcKills = std::getenv(kKillsVariable);
  const int iKills = pcKills && *pcKills ? std::atoi(pcKills) : kDefaultKills;
  return iKills > 0 ? iKills : kDefaultKills;
}

}  // namespace

TEST(HostPeerKills, EveryKillIsAFailureThatLeavesTheSessionTheStoreAndTheDocumentsInStep) {
  const int iRoads = static_cast<int>(sizeof(kRoads) / sizeof(kRoads[0]));
  const int iPerRoad = (KillsWanted() + iRoads - 1) / iRoads;
  // A road whose kills keep missing gives up after three times its share.
  const int iMaxRuns = 3 * iPerRoad;
  std::mutex Lock;
  std::vector<int> Kills(iRoads, 0), Runs(iRoads, 0);
  std::vector<double> MaxDelays(iRoads, kFirstMaxDelayMicros);
  std::vector<KillRun> Results;
  int iNextRoad = 0;
  unsigned iTask = 0;
  // The next road that still needs kills, in turn; -1 when none does.
  auto Next = [&](unsigned* pTask, int* pMaxDelay) {
    std::lock_guard<std::mutex> Guard(Lock);
    for (int i = 0; i < iRoads; i++) {
      const int r = (iNextRoad + i) % iRoads;
      if (Kills[r] < iPerRoad && Runs[r] < iMaxRuns) {
        Runs[r]++;
        iNextRoad = r + 1;
        *pTask = iTask++;
        *pMaxDelay = static_cast<int>(MaxDelays[r]);
        return r;
      }
    }
    return -1;
  };
  kdn_test::TempFolder WrapperFolder("kdn-peer-kills");
  const std::string Wrapper = KillWrapper(WrapperFolder.Path());
  auto Worker = [&]() {
    unsigned uTask = 0;
    int iMaxDelay = 1;
    for (int r = Next(&uTask, &iMaxDelay); r >= 0; r = Next(&uTask, &iMaxDelay)) {
      const KillRoad& Road = kRoads[r];
      std::unique_ptr<kdn_host_test::BomStore> pStore = KillStore(Road, Wrapper);
      std::mt19937 Random(kSeed + uTask);
      KillRun Result;
      Result.road = Road.name;
      kdn_host_test::ProgramRun Run;
      {
        PeerKiller Killer(pStore->Root(), Road.targets, static_cast<int>(Random() % static_cast<unsigned>(iMaxDelay)));
        Run = pStore->RunHost(Road.script(*pStore));
        Killer.Stop();
        Result.bKilled = Killer.Killed();
        Result.action = Killer.Action();
      }
      KillCheck(Road, Run, &Result);
      if (!Result.problems.empty()) Result.output = Run.output;
      std::lock_guard<std::mutex> Guard(Lock);
      if (Result.bKilled) Kills[r]++;
      MaxDelays[r] = Result.bKilled ? std::min(MaxDelays[r] * 1.05, 6e5) : std::max(MaxDelays[r] * 0.8, 2e3);
      Results.push_back(Result);
    }
  };
  {
    kdn_host_test::JoinedThread First(Worker);
    kdn_host_test::JoinedThread Second(Worker);
  }
  int iKilled = 0, iLagging = 0;
  for (const KillRun& Result : Results) {
    iKilled += Result.bKilled ? 1 : 0;
    iLagging += Result.lagging.empty() ? 0 : 1;
    for (const std::string& Problem : Result.problems)
      ADD_FAILURE() << Result.road << (Result.bKilled ? " (killed " + Result.action + ")" : " (no kill)") << ": "
                    << Problem << "\n"
                    << Result.output;
  }
  for (int r = 0; r < iRoads; r++) {
    EXPECT_GE(Kills[r], iPerRoad) << kRoads[r].name << ": " << Kills[r] << " kills in " << Runs[r] << " runs";
    RecordProperty(std::string("kills ") + kRoads[r].name, Kills[r]);
  }
  RecordProperty("documents behind the store", iLagging);
  EXPECT_GE(iKilled, KillsWanted());
}
