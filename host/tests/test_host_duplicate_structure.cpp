// The duplicate-structure road through the host against the peer on its
// SQLite store: the bike loaded from the query dialog, its root picked in the
// product tree's context menu, new part numbers given in the duplicate-
// structure dialog (the rename rule and the edit frame), OK: the rename tool
// runs as a program of its own and the renamed structure opens from the
// exchange folder. Then what is refused before anything is saved, a partial
// rename, and Cancel.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace dupstruct_host_test {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kDialog = "KDNDuplicateStructureDialog";
const char* const kPick = "contextmenu product Bike.CATProduct . \"PDM/Duplicate structure\"";

std::string D(const std::string& iRest) { return std::string("dialog ") + kDialog + " " + iRest; }

// What a box answered by the host's safe default reads after its text.
const std::string kSafe = " -> OK (no answer queued: the safe default)";

// The one box an action of the run showed, else how many it showed.
std::string OnlyBoxOf(const kdn_host_test::ProgramRun& R, const std::string& iAction) {
  std::vector<std::string> Lines;
  for (const std::string& Line : ActionOf(R.output, iAction))
    if (Line.rfind("  box ", 0) == 0) Lines.push_back(Line);
  return Lines.size() == 1 ? Lines[0] : std::to_string(Lines.size()) + " boxes";
}

class HostDuplicateStructure : public ::testing::Test {
 protected:
  // The demo (its session settings the dialog reads, the dialog offered on
  // its CAD products) with the structure dialog switched on by the test's
  // own schema element (with the further attributes iDuplicateStructure),
  // then iSchema.
  bool Seed(std::string Fixture, const std::string& iDuplicateStructure = std::string(),
            const std::string& iSchema = std::string()) {
    // The test's own structure dialog element stands for the demo site's.
    if (!kdn_host_test::DemoStore::ReplaceText(Fixture, "<duplicateStructure useStructureDialog=\"true\"/>", ""))
      return false;
    return m_Store.SeedWithPassword(Fixture) &&
           m_Store.AddToSchema("<duplicateStructure useStructureDialog=\"true\"" + iDuplicateStructure + "/>" +
                               iSchema);
  }
  // Set-up lines, then logged in, the bike loaded from the query dialog's
  // result line, then the lines.
  kdn_host_test::ProgramRun RunLoaded(const std::vector<std::string>& iLines,
                                      const std::vector<std::string>& iSetUp = {}) const {
    std::vector<std::string> Lines = iSetUp;
    const std::vector<std::string> Found =
        kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), Found.begin(), Found.end());
    Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                               "close KDNQueryDialog"});
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  // Related drawings listed (the site relates drawings, the user option
  // "DuplicateStructure" 3 or the one given), the bike loaded, its drawing
  // downloaded, the lines before, and the dialog opened on the bike; then
  // the lines.
  kdn_host_test::ProgramRun RunWithDrawingListed(const std::vector<std::string>& iLines, int iOption = 3,
                                                 const std::vector<std::string>& iBefore = {},
                                                 const std::string& iSchema = std::string(),
                                                 const std::string& iDuplicateStructure = std::string()) {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    if (!kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"CatiaDocToDrwRelType", "CAD Drawing Link"}}) ||
        !Seed(Fixture, iDuplicateStructure, iSchema)) {
      ADD_FAILURE() << "the store was not seeded";
      return kdn_host_test::ProgramRun();
    }
    const std::string Settings = m_Store.Root() + "/settings";
    std::filesystem::create_directories(Settings);
    kdn_test::WriteFile(Settings + "/KDNOptions.settings",
                        "KDNSettingRepository 1\nint\tDuplicateStructure\t" + std::to_string(iOption) + "\n");
    std::vector<std::string> Lines = {"query \"CAD Drawing\" item_number=BIKE-100-DRW",
                                      "download item_number=BIKE-100-DRW"};
    Lines.insert(Lines.end(), iBefore.begin(), iBefore.end());
    Lines.push_back(kPick);
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return RunLoaded(Lines, {"set CATUserSettingPath " + Settings});
  }
  // The files of the exchange folder.
  std::set<std::string> ExchangeFiles() const {
    std::set<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(m_Store.Root() + "/xmap"))
      if (Entry.is_regular_file()) Names.insert(Entry.path().filename().string());
    return Names;
  }
  std::vector<std::string> StoreItems() const {
    return LinesStartingWith(m_Store.Admin({"dump"}).output, {"item ", "consistent"});
  }
  kdn_host_test::DemoStore m_Store;
};

// The files of the bike as the load leaves them in the exchange folder.
const std::set<std::string>& LoadedBikeFiles() {
  static const std::set<std::string> Files = {"Bike.CATProduct", "Blade.CATPart",  "ForkAssy.CATProduct",
                                              "FrameAssy.CATProduct", "Hub.CATPart", "Lug.CATPart",
                                              "Rim.CATPart",     "Saddle.CATPart", "Tube.CATPart",
                                              "WheelAssy.CATProduct"};
  return Files;
}

// Watches the exchange folder for a run of the rename tool and ends it with
// kill -9, through its process handle: as soon as its private folder
// appears, or once the run has put its first renamed document in place.
// Only the run this test's host started makes a folder there.
//
// The run is held by its process handle, taken when its folder appears (so
// that a process id used again is never signalled), and stopped before it is
// killed: only a run still alive once stopped counts as killed. A run that
// ended before the watcher came (a loaded machine: the last documents are
// moved and the run ends within microseconds of the first) was not killed,
// and Late() says so. So was a run that, once stopped, had already put its
// log in place: it had done all its work and was only short of its exit (the
// watcher saw the first document moved after the run had moved the rest and
// its own log and message file), so the files in the exchange folder are
// this run's and not an earlier one's.
class RenameRunKiller {
 public:
  enum When { AtStart, AtFirstDocumentInPlace };
  RenameRunKiller(const std::string& iExchangeFolder, When iWhen) : m_When(iWhen), m_Folder(iExchangeFolder) {
    m_Fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_Fd >= 0 && ::inotify_add_watch(m_Fd, iExchangeFolder.c_str(), IN_CREATE | IN_MOVED_TO) >= 0)
      m_Thread = std::thread([this] { Watch(); });
  }
  ~RenameRunKiller() {
    m_Stop = true;
    if (m_Thread.joinable()) m_Thread.join();
    if (m_Fd >= 0) ::close(m_Fd);
    if (m_Run >= 0) ::close(m_Run);
  }
  RenameRunKiller(const RenameRunKiller&) = delete;
  RenameRunKiller& operator=(const RenameRunKiller&) = delete;
  bool Killed() const { return m_Killed; }
  bool Late() const { return m_Late; }

 private:
  void Watch() {
    pid_t Run = 0;
    alignas(inotify_event) char Buffer[8192];
    while (!m_Stop && !m_Killed && !m_Late) {
      pollfd Poll{m_Fd, POLLIN, 0};
      if (::poll(&Poll, 1, 20) <= 0) continue;
      const ssize_t n = ::read(m_Fd, Buffer, sizeof Buffer);
      for (ssize_t At = 0; n > 0 && At < n;) {
        const inotify_event* pEvent = reinterpret_cast<const inotify_event*>(Buffer + At);
        At += static_cast<ssize_t>(sizeof(inotify_event) + pEvent->len);
        const std::string Name = pEvent->len ? pEvent->name : "";
        if ((pEvent->mask & IN_CREATE) && (pEvent->mask & IN_ISDIR) && Name.rfind(".KDNRename.", 0) == 0) {
          Run = static_cast<pid_t>(std::atol(Name.c_str() + 11));
          if (m_Stage.empty()) m_Stage = m_Folder + "/" + Name;
          Hold(Run);
          if (m_When == AtStart) Kill(Run);
        } else if ((pEvent->mask & IN_MOVED_TO) && Name.rfind("NEW-", 0) == 0 && m_When == AtFirstDocumentInPlace) {
          Kill(Run);
        }
      }
    }
  }
  // The process handle of the run, if the process is the rename tool.
  void Hold(pid_t iRun) {
    if (iRun <= 0 || m_Run >= 0) return;
    const int iHandle = static_cast<int>(::syscall(SYS_pidfd_open, iRun, 0));
    if (iHandle < 0) return;
    std::error_code Ignored;
    const std::string Program =
        std::filesystem::read_symlink("/proc/" + std::to_string(iRun) + "/exe", Ignored).filename().string();
    if (Program == "KDNRename")
      m_Run = iHandle;
    else
      ::close(iHandle);
  }
  // Whether the held run has ended (a zombie included).
  bool Ended() const {
    pollfd Poll{m_Run, POLLIN, 0};
    return ::poll(&Poll, 1, 0) > 0;
  }
  // The state letter of the held run in /proc ("T": stopped); its process id
  // stays the run's while the run has not ended.
  static char State(pid_t iRun) {
    const std::string Stat = kdn_host_test::ReadBytes("/proc/" + std::to_string(iRun) + "/stat");
    const size_t iAt = Stat.rfind(')');
    return iAt == std::string::npos || iAt + 2 >= Stat.size() ? '?' : Stat[iAt + 2];
  }
  void Kill(pid_t iRun) {
    if (m_Run < 0 || m_Killed || m_Late) {
      if (m_Run < 0) m_Late = true;
      return;
    }
    if (::syscall(SYS_pidfd_send_signal, m_Run, SIGSTOP, nullptr, 0) != 0) {
      m_Late = true;
      return;
    }
    for (int i = 0; i < 10000 && !Ended(); i++) {
      if (State(iRun) == 'T' && !Ended()) {
        // The log is made in the run's own folder at its start and leaves it
        // only at its very end; a run stopped with a document in place and
        // its log gone from there has finished its work.
        std::error_code Ignored;
        if (m_When == AtFirstDocumentInPlace && !std::filesystem::exists(m_Stage + "/KDNRename.log", Ignored)) break;
        m_Killed = ::syscall(SYS_pidfd_send_signal, m_Run, SIGKILL, nullptr, 0) == 0;
        break;
      }
      ::usleep(1000);
    }
    if (!m_Killed) {
      // Not killed: the run goes on (and the host's wait with it) rather
      // than stay stopped.
      (void)::syscall(SYS_pidfd_send_signal, m_Run, SIGCONT, nullptr, 0);
      m_Late = true;
    }
  }

  const When m_When;
  const std::string m_Folder;
  std::string m_Stage;
  int m_Fd = -1;
  int m_Run = -1;
  std::atomic<bool> m_Stop{false};
  std::atomic<bool> m_Killed{false};
  std::atomic<bool> m_Late{false};
  std::thread m_Thread;
};

// The whole road: every product gets "NEW-" before its number by the rule,
// the wheel assembly (shared twice) a number of its own typed in the edit
// frame. OK asks PDM once whether the new numbers exist, runs the rename
// tool, which saves the renamed documents into the exchange folder, and the
// renamed structure opens in a window of its own; the originals stay as they
// were, nothing goes to the server, the tool's files are cleaned up.
TEST_F(HostDuplicateStructure, AStructureIsDuplicatedUnderTheNumbersTypedInTheDialog) {
  ASSERT_TRUE(Seed(kdn_host_test::DemoStore::DemoFixture()));
  const std::vector<std::string> Before = StoreItems();
  const kdn_host_test::ProgramRun R =
      RunLoaded({kPick, D("set EditorSourceRule *"), D("set EditorTargetRule NEW-*"), D("press PBApplyRule"),
                 D("row StructureNodeList 9"), D("set TargetEditor SEAT-200"), D("press PBApplyEdit"),
                 "expect field KDNDuplicateStructureDialog SourceEditor WHEEL-120", D("press OK"), "dump infolist",
                 "dump windows", "dump product", "dump product Bike.CATProduct", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, kPick),
            (std::vector<std::string>{std::string("> ") + kPick, "  command started: KDNDuplicateCmd",
                                      "  command ended: KDNDuplicateCmd",
                                      "  dialog built: KDNDuplicateStructureDialog",
                                      "  dialog shown: KDNDuplicateStructureDialog",
                                      "= ok: \"PDM/Duplicate structure\" picked in the context menu of the root product in "
                                      "Bike.CATProduct"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "  | Information:",
                                      "  | The structure was duplicated under its new part numbers.", "  | ",
                                      "= ok: the information list is shown, 3 lines"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump product"),
            (std::vector<std::string>{
                "> dump product", "  NEW-BIKE-100 (NEW-BIKE-100.CATProduct)",
                "    FrameAssy.1 -> NEW-FRAME-110 (NEW-FRAME-110.CATProduct)",
                "      Tube.1 -> NEW-TUBE-111 (NEW-TUBE-111.CATPart)",
                "      Tube.2 -> NEW-TUBE-111 (NEW-TUBE-111.CATPart) @(1 0 0 0 1 0 0 0 1 0 200 0)",
                "      Lug.1 -> NEW-LUG-112 (NEW-LUG-112.CATPart) @(1 0 0 0 1 0 0 0 1 0 100 0)",
                "      ForkAssy.1 -> NEW-FORK-115 (NEW-FORK-115.CATProduct) @(1 0 0 0 1 0 0 0 1 400 0 0)",
                "        Blade.1 -> NEW-BLADE-116 (NEW-BLADE-116.CATPart) @(1 0 0 0 1 0 0 0 1 0 -50 0)",
                "        Blade.2 -> NEW-BLADE-116 (NEW-BLADE-116.CATPart) @(1 0 0 0 1 0 0 0 1 0 50 0)",
                "        Lug.2 -> NEW-LUG-112 (NEW-LUG-112.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 100)",
                "    WheelAssy.1 -> SEAT-200 (SEAT-200.CATProduct) @(1 0 0 0 1 0 0 0 1 -500 0 0)",
                "      Rim.1 -> NEW-RIM-121 (NEW-RIM-121.CATPart)", "      Hub.1 -> NEW-HUB-122 (NEW-HUB-122.CATPart)",
                "    WheelAssy.2 -> SEAT-200 (SEAT-200.CATProduct) @(1 0 0 0 1 0 0 0 1 500 0 0)",
                "      Rim.1 -> NEW-RIM-121 (NEW-RIM-121.CATPart)", "      Hub.1 -> NEW-HUB-122 (NEW-HUB-122.CATPart)",
                "    Saddle.1 -> NEW-SADDLE-130 (NEW-SADDLE-130.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 600)",
                "= ok: 16 products in the tree of NEW-BIKE-100.CATProduct"}))
      << R.output;
  // The original structure keeps its numbers.
  EXPECT_EQ(LinesStartingWith(R.output, {"    WheelAssy.1 -> "}).back(),
            "    WheelAssy.1 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 -500 0 0) read-only rel=DEMO-R120 "
            "file=DEMO-P120")
      << R.output;
  std::set<std::string> Expected = LoadedBikeFiles();
  for (const char* pcName : {"NEW-BIKE-100.CATProduct", "NEW-FRAME-110.CATProduct", "NEW-FORK-115.CATProduct",
                             "SEAT-200.CATProduct", "NEW-TUBE-111.CATPart", "NEW-LUG-112.CATPart",
                             "NEW-BLADE-116.CATPart", "NEW-RIM-121.CATPart", "NEW-HUB-122.CATPart",
                             "NEW-SADDLE-130.CATPart"})
    Expected.insert(pcName);
  std::set<std::string> Files = ExchangeFiles();
  for (auto it = Files.begin(); it != Files.end();)
    it = (it->find(".CAT") == std::string::npos && it->rfind("KDNRename", 0) != 0) ? Files.erase(it) : std::next(it);
  EXPECT_EQ(Files, Expected) << "the renamed documents beside the originals, the tool's files cleaned up";
  // One query for the new numbers that exist as CATIA files; nothing else
  // went to the server.
  EXPECT_EQ(m_Store.RunsAfter(" download#"), (std::vector<std::string>{"soap Query"})) << R.output;
  const std::string Journal = m_Store.Admin({"journal"}).output;
  EXPECT_NE(Journal.find("NEW-BIKE-100,NEW-FRAME-110,NEW-TUBE-111,NEW-LUG-112,NEW-FORK-115,NEW-BLADE-116,SEAT-200"),
            std::string::npos)
      << Journal;
  EXPECT_EQ(StoreItems(), Before);
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// With the method timing on ("ONT") the rename tool runs with its own
// timing: its log ends with the table of its methods and has no start and
// end lines. After the successful run the tool's files stay in the exchange
// folder for a look, the mapping file too.
TEST_F(HostDuplicateStructure, WithTheMethodTimingOnTheToolTimesItselfAndItsFilesStay) {
  ASSERT_TRUE(Seed(kdn_host_test::DemoStore::DemoFixture()));
  const kdn_host_test::ProgramRun R =
      RunLoaded({kPick, D("set EditorSourceRule *"), D("set EditorTargetRule NEW-*"), D("press PBApplyRule"),
                 D("row StructureNodeList 9"), D("set TargetEditor SEAT-200"), D("press PBApplyEdit"), D("press OK"),
                 "dump infolist", "dump state"},
                {"set KDN_DEBUG ONT"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "  | Information:",
                                      "  | The structure was duplicated under its new part numbers.", "  | ",
                                      "= ok: the information list is shown, 3 lines"}))
      << R.output;
  const std::set<std::string> Files = ExchangeFiles();
  for (const char* pcName : {"KDNRename.log", "KDNRenameMessage.txt", "KDNRenameProducts.txt"})
    EXPECT_EQ(Files.count(pcName), 1u) << pcName << " stays after a run with the timing on";
  const std::string Log = kdn_host_test::ReadBytes(m_Store.Root() + "/xmap/KDNRename.log");
  EXPECT_NE(Log.find("   Calls  |   Time   | No Child | Method  "), std::string::npos) << Log;
  EXPECT_EQ(Log.find(" KDNBatch: "), std::string::npos) << Log;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// What OK refuses before anything is saved: the message in a box, the
// dialog open with its lines as they were, no mapping file written, no
// document renamed; Cancel then closes it and leaves every file.
TEST_F(HostDuplicateStructure, CollisionsAndNumbersPdmHasAreRefusedBeforeAnythingIsSaved) {
  // Without the schema's character check, so that "/" and ":" reach OK.
  ASSERT_TRUE(Seed(kdn_host_test::DemoStore::DemoFixture(), std::string(),
                   "<checkCatiaPartNumbersBeforeUpdate value=\"false\"/>"));
  const std::string Taken =
      "  box information \"Information 1210\": These new part numbers would overwrite other files in the exchange "
      "folder:";
  struct Case {
    const char* name;
    std::vector<std::string> edits;  // the dialog lines before OK
    const char* placed;              // a file of another structure in the exchange folder
    std::vector<std::string> box;    // the box's lines
    const char* marked;              // a cell marked as existing in PDM
  } const Cases[] = {
      {"two numbers giving one file name",
       {D("row StructureNodeList 1"), D("set TargetEditor A/1"), D("press PBApplyEdit"), D("row StructureNodeList 9"),
        D("set TargetEditor A:1"), D("press PBApplyEdit")},
       nullptr,
       {Taken, "A_1.CATProduct: FRAME-110 and WHEEL-120", kSafe},
       nullptr},
      {"names differing only in letter case",
       {D("row StructureNodeList 1"), D("set TargetEditor X-1"), D("press PBApplyEdit"), D("row StructureNodeList 9"),
        D("set TargetEditor x-1"), D("press PBApplyEdit")},
       nullptr,
       {Taken, "x-1.CATProduct: FRAME-110 and WHEEL-120", kSafe},
       nullptr},
      {"a file of another structure",
       {},
       "NEW-SADDLE-130.CATPart",
       {Taken, "NEW-SADDLE-130.CATPart: SADDLE-130 and the file of that name already there", kSafe},
       nullptr},
      {"a comma",
       {D("row StructureNodeList 15"), D("set TargetEditor \"S,1\""), D("press PBApplyEdit")},
       nullptr,
       {"  box information \"Information 1249\": The new part number \"S,1\" contains invalid characters." + kSafe},
       nullptr},
      {"a number left empty",
       {D("row StructureNodeList 15"), D("set TargetEditor \"\""), D("press PBApplyEdit")},
       nullptr,
       {"  box information \"Information 1215\": The new part number of \"SADDLE-130\" is empty." + kSafe},
       nullptr},
      {"a number not changed",
       {D("row StructureNodeList 15"), D("set TargetEditor \" SADDLE-130 \""), D("press PBApplyEdit")},
       nullptr,
       {"  box information \"Information 1216\": The new part number of \"SADDLE-130\" is the same as the old "
        "one." + kSafe},
       nullptr},
      {"a number given twice",
       {D("row StructureNodeList 1"), D("set TargetEditor X-1"), D("press PBApplyEdit"), D("row StructureNodeList 9"),
        D("set TargetEditor X-1"), D("press PBApplyEdit")},
       nullptr,
       {"  box information \"Information 1218\": The new part number \"X-1\" is given more than once." + kSafe},
       nullptr},
      {"a number still marked as one PDM has",
       {D("row StructureNodeList 15"), D("set TargetEditor \"*** SADDLE-9\""), D("press PBApplyEdit")},
       nullptr,
       {"  box information \"Information 1216\": The new part number of \"SADDLE-130\" is the same as the old "
        "one." + kSafe},
       "\"*** SADDLE-9\""},
      {"a number PDM has",
       {D("row StructureNodeList 15"), D("set TargetEditor SKELETON-150"), D("press PBApplyEdit")},
       nullptr,
       {"  box information \"Information 1217\": These names already exist:", "SKELETON-150", kSafe},
       "\"*** SKELETON-150\"]"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    if (c.placed) kdn_test::WriteFile(m_Store.Root() + "/xmap/" + c.placed, "not a document of this structure");
    std::vector<std::string> Lines = {kPick, D("set EditorSourceRule *"), D("set EditorTargetRule NEW-*"),
                                      D("press PBApplyRule")};
    Lines.insert(Lines.end(), c.edits.begin(), c.edits.end());
    Lines.insert(Lines.end(), {D("press OK"), "dump dialog KDNDuplicateStructureDialog", D("press Cancel"),
                               "dump windows", "dump state"});
    const kdn_host_test::ProgramRun R = RunLoaded(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    std::vector<std::string> Ok = {"> " + D("press OK")};
    Ok.insert(Ok.end(), c.box.begin(), c.box.end());
    Ok.push_back("= ok: OK pressed in \"Duplicate structure\"");
    EXPECT_EQ(ActionOf(R.output, D("press OK")), Ok) << R.output;
    // The dialog is still open with its lines; only a number PDM has is
    // marked in its cell.
    const std::vector<std::string> List = LinesStartingWith(R.output, {"      multilist \"StructureNodeList\""});
    ASSERT_EQ(List.size(), 1u) << R.output;
    if (c.marked) EXPECT_NE(List[0].find(c.marked), std::string::npos) << List[0];
    EXPECT_EQ(List[0].find("\"*** "), c.marked ? List[0].find(c.marked) : std::string::npos) << List[0];
    EXPECT_NE(List[0].find("row 0 [\"\" icon CopyStructureSelect.bmp, \"BIKE-100\", \"  \", \"  BIKE-100 \", "
                           "\"NEW-BIKE-100\"]"),
              std::string::npos)
        << List[0];
    EXPECT_EQ(ActionOf(R.output, "dump windows"),
              (std::vector<std::string>{"> dump windows", "  1. \"Bike.CATProduct\" current 800x600",
                                        "= ok: 1 window"}))
        << R.output;
    std::set<std::string> Expected = LoadedBikeFiles();
    if (c.placed) Expected.insert(c.placed);
    std::set<std::string> Files = ExchangeFiles();
    for (auto it = Files.begin(); it != Files.end();)
      it = (it->find(".CAT") == std::string::npos && it->rfind("KDNRename", 0) != 0) ? Files.erase(it) : std::next(it);
    EXPECT_EQ(Files, Expected) << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
    if (c.placed) std::filesystem::remove(m_Store.Root() + "/xmap/" + c.placed);
  }
}

// The session allows new part numbers of 13 characters: the rename rule
// whose result for the saddle ("NEW-SADDLE-130") is longer gives no line a
// new number and says which one is too long; a number typed in the edit
// frame beyond the limit is refused the same way. OK then finds the numbers
// still empty, and nothing is renamed. The setting is read as a number up to
// its first other character.
class HostDuplicateStructureLength : public HostDuplicateStructure,
                                     public ::testing::WithParamInterface<const char*> {};

TEST_P(HostDuplicateStructureLength, ANumberLongerThanTheSessionAllowsIsRefused) {
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"FilePartNumberAttrLength", GetParam()}}));
  ASSERT_TRUE(Seed(Fixture));
  const kdn_host_test::ProgramRun R = RunLoaded(
      {kPick, D("set EditorSourceRule *"), D("set EditorTargetRule NEW-*"), D("press PBApplyRule"),
       D("row StructureNodeList 15"), D("set TargetEditor SADDLE-130-NEW"), D("press PBApplyEdit"),
       "dump dialog KDNDuplicateStructureDialog", D("press OK"), D("press Cancel"), "dump windows", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(OnlyBoxOf(R, D("press PBApplyRule")),
            "  box information \"Information 1248\": The new part number \"NEW-SADDLE-130\" is too long." + kSafe)
      << R.output;
  EXPECT_EQ(OnlyBoxOf(R, D("press PBApplyEdit")),
            "  box information \"Information 1248\": The new part number \"SADDLE-130-NEW\" is too long." + kSafe)
      << R.output;
  const std::vector<std::string> List = LinesStartingWith(R.output, {"      multilist \"StructureNodeList\""});
  ASSERT_EQ(List.size(), 1u) << R.output;
  EXPECT_EQ(List[0].find("NEW-"), std::string::npos) << "no line took a number of the rule: " << List[0];
  EXPECT_NE(ActionOf(R.output, D("press OK")).at(1).find("\"Information 1215\""), std::string::npos) << R.output;
  std::set<std::string> Files = ExchangeFiles();
  for (auto it = Files.begin(); it != Files.end();)
    it = (it->find(".CAT") == std::string::npos && it->rfind("KDNRename", 0) != 0) ? Files.erase(it) : std::next(it);
  EXPECT_EQ(Files, LoadedBikeFiles()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

INSTANTIATE_TEST_SUITE_P(Settings, HostDuplicateStructureLength, ::testing::Values("13", "13 characters"),
                         [](const ::testing::TestParamInfo<const char*>& Info) {
                           return Info.index == 0 ? std::string("Number") : std::string("NumberAndText");
                         });

// While the schema checks part numbers, a rule whose target holds a refused
// character (its wildcards aside) and a typed number holding one ("*"
// included) are refused with the text as typed; no line takes a number.
TEST_F(HostDuplicateStructure, ARefusedCharacterInTheRuleOrTheEditFrameIsRefused) {
  ASSERT_TRUE(Seed(kdn_host_test::DemoStore::DemoFixture(), std::string(),
                   "<checkCatiaPartNumbersBeforeUpdate value=\"true\"/>"));
  const kdn_host_test::ProgramRun R = RunLoaded(
      {kPick, D("set EditorSourceRule *"), D("set EditorTargetRule \"N:*\""), D("press PBApplyRule"),
       D("row StructureNodeList 15"), D("set TargetEditor S*1"), D("press PBApplyEdit"),
       "dump dialog KDNDuplicateStructureDialog", D("press Cancel"), "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(OnlyBoxOf(R, D("press PBApplyRule")),
            "  box information \"Information 1249\": The new part number \"N:*\" contains invalid characters." + kSafe)
      << R.output;
  EXPECT_EQ(OnlyBoxOf(R, D("press PBApplyEdit")),
            "  box information \"Information 1249\": The new part number \"S*1\" contains invalid characters." + kSafe)
      << R.output;
  const std::vector<std::string> List = LinesStartingWith(R.output, {"      multilist \"StructureNodeList\""});
  ASSERT_EQ(List.size(), 1u) << R.output;
  EXPECT_EQ(List[0].find("N:"), std::string::npos) << List[0];
  EXPECT_EQ(List[0].find("S*1"), std::string::npos) << List[0];
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace dupstruct_host_test

namespace dupstruct_host_test {

// The fork assembly a standard part, and the user leaves standard parts out:
// its line is unchecked, while the blades below it (only there) stay
// checked. The rename tool cannot rename them without their assembly; it
// saves nothing and fails, and the information list names what was not
// renamed. No renamed document opens; the mapping file stays for a look.
TEST_F(HostDuplicateStructure, APartialRenameFailsAndNamesWhatWasNotRenamed) {
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  const std::string Fork = "<info name=\"CatiaPartNumber\">FORK-115</info>";
  ASSERT_NE(Fixture.find(Fork), std::string::npos);
  Fixture.replace(Fixture.find(Fork), Fork.size(), Fork + "<info name=\"KdnIsStandardPart\">true</info>");
  ASSERT_TRUE(Seed(Fixture, " showDuplicateStdParts=\"true\""));
  const kdn_host_test::ProgramRun R =
      RunLoaded({kPick, D("check CBStdRule off"), D("set EditorSourceRule *"), D("set EditorTargetRule NEW-*"),
                 D("press PBApplyRule"), "fails " + D("press OK"), "dump infolist", "dump windows", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "  | Errors:", "  | Not renamed: BLADE-116",
                                      "  | Failed to Rename Structure", "  | ",
                                      "= ok: the information list is shown, 4 lines"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump windows"),
            (std::vector<std::string>{"> dump windows", "  1. \"Bike.CATProduct\" current 800x600", "= ok: 1 window"}))
      << R.output;
  std::set<std::string> Files = ExchangeFiles();
  EXPECT_EQ(Files.count("KDNRenameProducts.txt"), 1u);
  for (const std::string& Name : Files) EXPECT_EQ(Name.rfind("NEW-", 0), std::string::npos) << Name;
  const std::string Mapping = kdn_host_test::ReadBytes(m_Store.Root() + "/xmap/KDNRenameProducts.txt");
  EXPECT_EQ(Mapping.find("FORK-115;"), std::string::npos) << Mapping;
  EXPECT_NE(Mapping.find("BLADE-116;NEW-BLADE-116\n"), std::string::npos) << Mapping;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// A rename run that is killed never passes for one that finished: the
// message file and log an earlier run left are gone before the tool starts
// (so its "success" is not shown), the information list says that the run
// did not finish, and the renamed documents the run had already put into the
// exchange folder are removed, each named, so that OK can be given again.
TEST_F(HostDuplicateStructure, AKilledRenameRunIsToldApartFromAFinishedOne) {
  ASSERT_TRUE(Seed(kdn_host_test::DemoStore::DemoFixture()));
  const std::string ExMap = m_Store.Root() + "/xmap";
  for (const RenameRunKiller::When When : {RenameRunKiller::AtStart, RenameRunKiller::AtFirstDocumentInPlace}) {
    SCOPED_TRACE(When == RenameRunKiller::AtStart ? "killed at its start" : "killed with a document in place");
    // A run that ended before the watcher could stop it was not killed: the
    // road is taken again from a clean exchange folder (a few times at most).
    kdn_host_test::ProgramRun R;
    bool bKilled = false;
    for (int iTry = 0; iTry < 5 && !bKilled; iTry++) {
      for (const std::string& Name : ExchangeFiles())
        if (Name.rfind("NEW-", 0) == 0) std::filesystem::remove(ExMap + "/" + Name);
      kdn_test::WriteFile(ExMap + "/KDNRenameMessage.txt", "KDNRename SUCCESS \n");
      kdn_test::WriteFile(ExMap + "/KDNRename.log", "an earlier run\n");
      RenameRunKiller Killer(ExMap, When);
      // Whether the run is killed is known only afterwards: the OK is
      // attempted.
      R = RunLoaded({kPick, D("set EditorSourceRule *"), D("set EditorTargetRule NEW-*"), D("press PBApplyRule"),
                     "attempt " + D("press OK"), "dump infolist", "dump windows", "dump state"});
      ASSERT_EQ(R.iExitCode, 0) << R.output;
      bKilled = Killer.Killed();
      ASSERT_TRUE(bKilled || Killer.Late()) << "no rename run was seen: " << R.output;
    }
    ASSERT_TRUE(bKilled) << R.output;
    // The killed run is a failed action.
    EXPECT_EQ(ActionOf(R.output, "attempt " + D("press OK")).back().rfind("= ok: attempted, it failed: ", 0), 0u)
        << R.output;
    const std::vector<std::string> List = ActionOf(R.output, "dump infolist");
    const std::string Text = R.output.substr(R.output.find("> dump infolist"));
    EXPECT_EQ(Text.find("KDNRename SUCCESS"), std::string::npos) << R.output;
    EXPECT_NE(Text.find("  | The rename tool ended before it had finished (exit code 137): the structure was not "
                        "duplicated."),
              std::string::npos)
        << R.output;
    const std::vector<std::string> Removed =
        LinesStartingWith(R.output, {"  | The renamed document \"" + ExMap + "/NEW-"});
    if (When == RenameRunKiller::AtStart) EXPECT_TRUE(Removed.empty()) << R.output;
    if (When == RenameRunKiller::AtFirstDocumentInPlace) EXPECT_FALSE(Removed.empty()) << R.output;
    for (const std::string& Line : Removed)
      EXPECT_NE(Line.find("\", which the unfinished rename left in the exchange folder, was removed."), std::string::npos)
          << Line;
    EXPECT_EQ(ActionOf(R.output, "dump windows"),
              (std::vector<std::string>{"> dump windows", "  1. \"Bike.CATProduct\" current 800x600", "= ok: 1 window"}))
        << R.output;
    for (const std::string& Name : ExchangeFiles()) {
      EXPECT_EQ(Name.rfind("NEW-", 0), std::string::npos) << Name;
      EXPECT_NE(Name, "KDNRenameMessage.txt");
      EXPECT_NE(Name, "KDNRename.log");
    }
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

// Related drawings listed (the user option "DuplicateStructure" 3): the
// bike's drawing, downloaded before, is listed below the bike; Cancel closes
// the dialog, and no file of the exchange folder is gone, the drawing's
// included.
TEST_F(HostDuplicateStructure, CancelAfterOpeningLeavesEveryFile) {
  const kdn_host_test::ProgramRun R =
      RunWithDrawingListed({"dump dialog KDNDuplicateStructureDialog", D("press Cancel"), "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> List = LinesStartingWith(R.output, {"      multilist \"StructureNodeList\""});
  ASSERT_EQ(List.size(), 1u) << R.output;
  EXPECT_NE(List[0].find("row 1 [\"\" icon CopyStructureSelect.bmp, \"-Bike\", \"  DRW \", \" DRW \", \"\"]"),
            std::string::npos)
      << List[0];
  std::set<std::string> Expected = LoadedBikeFiles();
  Expected.insert("Bike.CATDrawing");
  std::set<std::string> Files = ExchangeFiles();
  for (auto it = Files.begin(); it != Files.end();)
    it = it->find(".CAT") == std::string::npos ? Files.erase(it) : std::next(it);
  EXPECT_EQ(Files, Expected) << R.output;
  EXPECT_NE(R.output.find("  dialog destroyed: KDNDuplicateStructureDialog"), std::string::npos) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The drawings the user option lists: with "drawings in session" (2) the
// bike's downloaded drawing only once it is open in CATIA; without drawings
// (1) none, open or not, and PDM is not asked for them.
struct HostDupDrawingCase {
  const char* pcCase;
  int iOption;
  bool bOpen;
  bool bListed;
};
class HostDuplicateStructureDrawings : public HostDuplicateStructure,
                                       public ::testing::WithParamInterface<HostDupDrawingCase> {};

TEST_P(HostDuplicateStructureDrawings, TheUserOptionDecidesWhichDrawingsAreListed) {
  const HostDupDrawingCase& Case = GetParam();
  std::vector<std::string> Before;
  if (Case.bOpen) Before.push_back("local open item_number=BIKE-100-DRW");
  const kdn_host_test::ProgramRun R = RunWithDrawingListed(
      {"dump dialog KDNDuplicateStructureDialog", D("press Cancel"), "dump state"}, Case.iOption, Before);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> List = LinesStartingWith(R.output, {"      multilist \"StructureNodeList\""});
  ASSERT_EQ(List.size(), 1u) << R.output;
  EXPECT_EQ(Case.bListed, List[0].find("\"  DRW \"") != std::string::npos) << List[0];
  // The drawings related to the structure are asked for once, after the
  // drawing's download, unless none are to be listed.
  const std::vector<std::string> Runs = m_Store.RunsAfter(" download#");
  EXPECT_EQ(std::count(Runs.begin(), Runs.end(), "soap Expand"), Case.iOption == 1 ? 0 : 1)
      << m_Store.Admin({"journal"}).output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

INSTANTIATE_TEST_SUITE_P(Options, HostDuplicateStructureDrawings,
                         ::testing::Values(HostDupDrawingCase{"InSessionNotOpen", 2, false, false},
                                           HostDupDrawingCase{"InSessionOpen", 2, true, true},
                                           HostDupDrawingCase{"NoDrawings", 1, true, false}),
                         [](const ::testing::TestParamInfo<HostDupDrawingCase>& Info) {
                           return std::string(Info.param.pcCase);
                         });

// The drawings related to the structure are asked for in requests of at
// most the schema's request size, one node per reference of the bike; a size
// that is no positive number gives one request for them all. The check
// button for standard parts is shown and preset as the schema says: hidden
// and checked unless told otherwise.
struct HostDupRequestSizeCase {
  const char* pcCase;
  const char* pcSize;
  const char* pcDuplicateStructure;
  long lExpands;
  const char* pcStdRule;
};
class HostDuplicateStructureRequestSize : public HostDuplicateStructure,
                                          public ::testing::WithParamInterface<HostDupRequestSizeCase> {};

TEST_P(HostDuplicateStructureRequestSize, RelatedDrawingsAreAskedForInRequestsOfTheSchemasSize) {
  const HostDupRequestSizeCase& Case = GetParam();
  const kdn_host_test::ProgramRun R =
      RunWithDrawingListed({"dump dialog KDNDuplicateStructureDialog", D("press Cancel"), "dump state"}, 3, {},
                           std::string("<duplicateStructureRequest size=\"") + Case.pcSize + "\"/>",
                           Case.pcDuplicateStructure);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> List = LinesStartingWith(R.output, {"      multilist \"StructureNodeList\""});
  ASSERT_EQ(List.size(), 1u) << R.output;
  EXPECT_NE(List[0].find("\"  DRW \""), std::string::npos) << List[0];
  const std::vector<std::string> Runs = m_Store.RunsAfter(" download#");
  EXPECT_EQ(std::count(Runs.begin(), Runs.end(), "soap Expand"), Case.lExpands) << m_Store.Admin({"journal"}).output;
  std::vector<std::string> StdRule;
  for (const std::string& Line : ActionOf(R.output, "dump dialog KDNDuplicateStructureDialog")) {
    const size_t iAt = Line.find("check \"CBStdRule\"");
    if (iAt != std::string::npos) StdRule.push_back(Line.substr(iAt));
  }
  EXPECT_EQ(StdRule, std::vector<std::string>{Case.pcStdRule}) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, HostDuplicateStructureRequestSize,
    ::testing::Values(HostDupRequestSizeCase{"FourPerRequest", "4", "", 3, "check \"CBStdRule\" hidden: on"},
                      HostDupRequestSizeCase{"ZeroMeansTheDefault", "0",
                                             " showDuplicateStdParts=\"TRUE\" defaultDuplicateStdParts=\"False\"", 1,
                                             "check \"CBStdRule\": off"}),
    [](const ::testing::TestParamInfo<HostDupRequestSizeCase>& Info) { return std::string(Info.param.pcCase); });

// A listed drawing goes with the structure: the rule renames it too, the
// rename tool saves it under its new name beside the renamed products, it
// opens with them, and the load registry records the drawing it was made
// from, which a later update sends as its origin.
TEST_F(HostDuplicateStructure, AListedDrawingIsDuplicatedAndRecordedAsMadeFromItsSource) {
  const kdn_host_test::ProgramRun R =
      RunWithDrawingListed({D("set EditorSourceRule *"), D("set EditorTargetRule NEW-*"), D("press PBApplyRule"),
                            D("press OK"), "dump infolist", "dump windows", "dump registry", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ExchangeFiles().count("NEW-Bike.CATDrawing"), 1u) << R.output;
  EXPECT_EQ(ExchangeFiles().count("Bike.CATDrawing"), 1u) << "the source drawing stays";
  // The new drawing shows the new structure, the source drawing the old.
  const std::string NewDrawing = kdn_host_test::ReadBytes(m_Store.Root() + "/xmap/NEW-Bike.CATDrawing");
  EXPECT_NE(NewDrawing.find("\nlink\tDownstream\tNEW-BIKE-100.CATProduct\n"), std::string::npos) << NewDrawing;
  EXPECT_EQ(NewDrawing.find("\tBike.CATProduct\n"), std::string::npos) << NewDrawing;
  const std::string OldDrawing = kdn_host_test::ReadBytes(m_Store.Root() + "/xmap/Bike.CATDrawing");
  EXPECT_NE(OldDrawing.find("\nlink\tDownstream\tBike.CATProduct\n"), std::string::npos) << OldDrawing;
  const std::vector<std::string> Windows = ActionOf(R.output, "dump windows");
  EXPECT_NE(std::find_if(Windows.begin(), Windows.end(),
                         [](const std::string& Line) { return Line.find("\"NEW-Bike.CATDrawing\"") != std::string::npos; }),
            Windows.end())
      << R.output;
  const std::vector<std::string> Origin = LinesStartingWith(R.output, {"  registry "});
  EXPECT_NE(std::find_if(Origin.begin(), Origin.end(),
                         [](const std::string& Line) {
                           return Line.find("NEW-Bike.CATDrawing") != std::string::npos &&
                                  Line.find("OriginatedFromCad") != std::string::npos &&
                                  Line.find("DEMO-D100") != std::string::npos;
                         }),
            Origin.end())
      << R.output;
  EXPECT_NE(R.output.find("  | The structure was duplicated under its new part numbers."), std::string::npos)
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace dupstruct_host_test

namespace dupstruct_host_test {

// What the dump of the structure list shows of each row: the check mark's
// icon and the new part number (the last column), "icon|number".
std::vector<std::string> MarksAndNumbers(const std::string& iDump) {
  std::vector<std::string> Rows;
  for (int r = 0;; r++) {
    // A selected row is marked "*".
    size_t iAt = iDump.find("row " + std::to_string(r) + " [");
    if (iAt == std::string::npos) iAt = iDump.find("row " + std::to_string(r) + "* [");
    if (iAt == std::string::npos) break;
    const size_t iEnd = iDump.find("\"]", iAt);
    const size_t iIcon = iDump.find("icon ", iAt);
    if (iEnd == std::string::npos || iIcon == std::string::npos || iIcon > iEnd) break;
    const std::string Icon = iDump.substr(iIcon + 5, iDump.find(',', iIcon) - iIcon - 5);
    const size_t iLast = iDump.rfind(", \"", iEnd);
    Rows.push_back(Icon + "|" + iDump.substr(iLast + 3, iEnd - iLast - 3));
  }
  return Rows;
}

// The edit frame and the options act on every line of a part. Unchecking
// the fork assembly in the edit frame unchecks it and everything below it,
// wherever that occurs (the lug under the frame too), and empties their
// numbers; a number typed for a blade checks both blade lines and every
// assembly above them, each keeping its own number. Leaving everything out
// and taking it in again gives no number back; clearing empties the
// numbers of the checked lines only, and the rule passes over the lines
// left out.
TEST_F(HostDuplicateStructure, TheEditFrameAndTheOptionsActOnEveryLineOfAPart) {
  ASSERT_TRUE(Seed(kdn_host_test::DemoStore::DemoFixture()));
  const std::string Dump = "dump dialog KDNDuplicateStructureDialog";
  const kdn_host_test::ProgramRun R = RunLoaded(
      {kPick, D("set EditorSourceRule *"), D("set EditorTargetRule NEW-*"), D("press PBApplyRule"),
       // Taking the line out and in again in the edit frame drops what was
       // typed and shows the line's own number.
       D("row StructureNodeList 15"), D("set TargetEditor TYPED"), D("check CBSelect off"),
       "expect field KDNDuplicateStructureDialog TargetEditor \"\"", D("check CBSelect on"),
       "expect field KDNDuplicateStructureDialog TargetEditor NEW-SADDLE-130",
       D("row StructureNodeList 5"), D("check CBSelect off"), D("press PBApplyEdit"), Dump,
       D("row StructureNodeList 7"), D("check CBSelect on"), D("set TargetEditor BLADE-9"), D("press PBApplyEdit"),
       Dump, D("row StructureNodeList 4"), "expect field KDNDuplicateStructureDialog CBSelect off",
       D("check CBDuplicateAll off"), Dump, D("check CBDuplicateAll on"), Dump,
       D("press PBApplyRule"), D("row StructureNodeList 2"), D("check CBSelect off"), D("press PBApplyEdit"),
       D("press PBClearTarget"), Dump, D("press PBApplyRule"), Dump, D("press Cancel"), "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const auto ListAt = [&R, &Dump](int iNth) {
    for (const std::string& Line : ActionOf(R.output, Dump, iNth))
      if (Line.rfind("      multilist \"StructureNodeList\"", 0) == 0) return MarksAndNumbers(Line);
    return std::vector<std::string>();
  };
  const std::string On = "CopyStructureSelect.bmp|", Off = "CopyStructureDeSelect.bmp|";
  // Rows: 0 bike, 1 frame, 2-3 tubes, 4 lug, 5 fork, 6-7 blades, 8 lug,
  // 9 wheel (10-11 its rim and hub), 12 wheel again (13-14), 15 saddle.
  const std::vector<std::string> Rule = {On + "NEW-BIKE-100",  On + "NEW-FRAME-110", On + "NEW-TUBE-111",
                                         On + "NEW-TUBE-111",  On + "NEW-LUG-112",   On + "NEW-FORK-115",
                                         On + "NEW-BLADE-116", On + "NEW-BLADE-116", On + "NEW-LUG-112",
                                         On + "NEW-WHEEL-120", On + "NEW-RIM-121",   On + "NEW-HUB-122",
                                         On + "NEW-WHEEL-120", On + "NEW-RIM-121",   On + "NEW-HUB-122",
                                         On + "NEW-SADDLE-130"};
  std::vector<std::string> Expected = Rule;
  for (int r : {4, 5, 6, 7, 8}) Expected[r] = Off;
  EXPECT_EQ(ListAt(1), Expected) << "the fork, its blades and the lug everywhere it occurs";
  for (int r : {6, 7}) Expected[r] = On + "BLADE-9";
  Expected[5] = On;
  EXPECT_EQ(ListAt(2), Expected) << "both blades, and the fork above them without a number";
  EXPECT_EQ(ListAt(3), std::vector<std::string>(16, Off));
  EXPECT_EQ(ListAt(4), std::vector<std::string>(16, On)) << "taken in again, without numbers";
  Expected = std::vector<std::string>(16, On);
  Expected[2] = Expected[3] = Off;
  EXPECT_EQ(ListAt(5), Expected);
  // The rule passes over the lines left out.
  Expected = Rule;
  Expected[2] = Expected[3] = Off;
  EXPECT_EQ(ListAt(6), Expected);
  // A line left out: its number cannot be typed until it is taken in.
  EXPECT_TRUE(kdn_host_test::Has(ActionOf(R.output, Dump, 3), "      editor \"TargetEditor\" insensitive: \"\""))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// OK with every line left out closes the dialog: nothing is asked of the
// server, no mapping file is written and the rename tool does not run.
TEST_F(HostDuplicateStructure, OkWithNoLineCheckedClosesTheDialogAndChangesNothing) {
  ASSERT_TRUE(Seed(kdn_host_test::DemoStore::DemoFixture()));
  const kdn_host_test::ProgramRun R =
      RunLoaded({kPick, D("set EditorSourceRule *"), D("set EditorTargetRule NEW-*"), D("press PBApplyRule"),
                 D("check CBDuplicateAll off"), D("press OK"), "dump windows", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, D("press OK")),
            (std::vector<std::string>{"> " + D("press OK"), "  dialog destroyed: KDNDuplicateStructureDialog",
                                      "= ok: OK pressed in \"Duplicate structure\""}))
      << R.output;
  for (const std::string& File : ExchangeFiles()) {
    EXPECT_NE(File.rfind("KDNRename", 0), 0u) << File;
    EXPECT_EQ(File.find("NEW-"), std::string::npos) << File;
  }
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace dupstruct_host_test

namespace dupstruct_host_test {

// The schema's "DuplicateStructureHideCatiaDisplay" decides which of the
// list's two middle columns is hidden: on ("true", in any case) the one that
// shows what CATIA's tree shows (3), otherwise the drawing mark's (2).
// Clicking a hidden column's title is refused.
struct HostDupHideCase {
  const char* pcCase;
  const char* pcSetting;  // nullptr: not in the schema
  int iHidden;
};
class HostDuplicateStructureHideCatiaDisplay : public HostDuplicateStructure,
                                               public ::testing::WithParamInterface<HostDupHideCase> {};

TEST_P(HostDuplicateStructureHideCatiaDisplay, TheSettingDecidesWhichColumnIsHidden) {
  const HostDupHideCase& Case = GetParam();
  const std::string Setting =
      Case.pcSetting ? std::string("<settings><setting name=\"DuplicateStructureHideCatiaDisplay\" value=\"") +
                           Case.pcSetting + "\"/></settings>"
                     : std::string();
  ASSERT_TRUE(Seed(kdn_host_test::DemoStore::DemoFixture(), "", Setting));
  const std::string Column2 = std::string(Case.iHidden == 2 ? "fails " : "") + D("column StructureNodeList 2");
  const std::string Column3 = std::string(Case.iHidden == 3 ? "fails " : "") + D("column StructureNodeList 3");
  const kdn_host_test::ProgramRun R = RunLoaded({kPick, Column2, Column3, D("press Cancel"), "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::string Hidden = Case.iHidden == 2 ? Column2 : Column3;
  EXPECT_TRUE(ActionOf(R.output, Hidden).back().find("column " + std::to_string(Case.iHidden) +
                                                     " of StructureNodeList is hidden") !=
              std::string::npos)
      << R.output;
  EXPECT_EQ(ActionOf(R.output, Case.iHidden == 2 ? Column3 : Column2).back().rfind("= ok: ", 0), 0u) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

INSTANTIATE_TEST_SUITE_P(Settings, HostDuplicateStructureHideCatiaDisplay,
                         ::testing::Values(HostDupHideCase{"NotSet", nullptr, 2}, HostDupHideCase{"True", "true", 3},
                                           HostDupHideCase{"TrueInCapitals", "TRUE", 3},
                                           HostDupHideCase{"False", "false", 2}),
                         [](const ::testing::TestParamInfo<HostDupHideCase>& Info) {
                           return std::string(Info.param.pcCase);
                         });

}  // namespace dupstruct_host_test
