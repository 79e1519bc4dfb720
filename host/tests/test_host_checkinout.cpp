// Check-out and check-in as the user does them, through the host against
// the peer on its SQLite store seeded from the demo fixture: from a PDM
// window's context menu and from CATIA's product tree with the headers,
// the locks the store then holds, the read-only state of the documents, the
// user callback programs around the server call with their exit codes, a
// refused check-out and an outdated file that is not checked out.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kCioWindow = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";

class HostCheckInOut : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Seed(kdn_host_test::DemoStore::DemoFixture())); }
  // A fresh store seeded from the fixture.
  void Seed(const std::string& iFixture) {
    m_pStore.reset();
    m_pStore.reset(new kdn_host_test::DemoStore());
    ASSERT_TRUE(m_pStore->SeedWithPassword(iFixture));
    m_PasswordFile = m_pStore->PasswordFile();
    // The PDM window's nodes and the query dialog's result lines of CATIA
    // parts offer the check-out and the check-in.
    ASSERT_TRUE(m_pStore->AddToObjectClass("CAD Part",
                                           "<contextAction name=\"CheckOut\" usedIn=\"PdmWindow|QueryDialog\"/>"
                                           "<contextAction name=\"CheckIn\" usedIn=\"PdmWindow|QueryDialog\"/>"));
    // The bike's node expands in the window.
    ASSERT_TRUE(m_pStore->AddToObjectClass("CAD Product", "<contextAction name=\"Expand\" usedIn=\"PdmWindow\"/>"));
  }
  void Settings(const std::string& iSettings) {
    ASSERT_TRUE(m_pStore->AddToSchema("<settings>" + iSettings + "</settings>"));
  }
  static std::string Setting(const std::string& iName, const std::string& iValue) {
    return "<setting name=\"" + iName + "\" value=\"" + iValue + "\"/>";
  }
  // Logged in, the bike's structure loaded from the query dialog's result
  // line, the dialog closed: the bike's window is the current one.
  std::vector<std::string> BikeLoaded() const {
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 "
                               "LoadStructure",
                               "close KDNQueryDialog"});
    return Lines;
  }
  // The bike loaded and shown in a PDM window, one level expanded.
  std::vector<std::string> BikeInPdmWindow() const {
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 "
                               "LoadStructure",
                               "dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0",
                               "dialog KDNQueryDialog press OpenInNewPdmWindowButton", "close KDNQueryDialog",
                               std::string("contextmenu pdm ") + kCioWindow + " BIKE-100 \"Expand/Consists of\""});
    return Lines;
  }
  // The store's lock lines ("item KEY ... lockedBy USER").
  std::vector<std::string> Locks() const {
    std::vector<std::string> Locked;
    for (const std::string& Line : kdn_host_test::Lines(m_pStore->Admin({"dump"}).output))
      if (Line.rfind("item ", 0) == 0 && Line.find(" locked by ") != std::string::npos) Locked.push_back(Line);
    return Locked;
  }
  // The line of the instance in the iNth "dump product".
  static std::string ProductLine(const std::string& iOutput, const std::string& iInstance, int iNth) {
    for (const std::string& Line : ActionOf(iOutput, "dump product Bike.CATProduct", iNth))
      if (Line.find(" " + iInstance + " -> ") != std::string::npos) return Line;
    return "";
  }
  static bool ReadOnly(const std::string& iLine) { return iLine.find(" read-only") != std::string::npos; }
  // The script checks the saddle out (and, with true, in again): a first run
  // stops after the check-out and the store then holds the user's lock; a
  // second run on a fresh store goes on, and the commands ran without a box
  // and left no lock and a clean session. The second run.
  kdn_host_test::ProgramRun CheckedOutThenIn(const std::function<std::vector<std::string>(bool)>& iScript) {
    const kdn_host_test::ProgramRun First = m_pStore->RunHost(iScript(false));
    EXPECT_EQ(First.iExitCode, 0) << First.output;
    EXPECT_EQ(Locks(), (std::vector<std::string>{"item DEMO-T130 CAD Part generation 1 current locked by demo files 1"}))
        << First.output;
    Seed(kdn_host_test::DemoStore::DemoFixture());
    const kdn_host_test::ProgramRun Run = m_pStore->RunHost(iScript(true));
    EXPECT_EQ(Run.iExitCode, 0) << Run.output;
    EXPECT_EQ(LinesStartingWith(Run.output, {"  box ", "  command started: KDNCheck", "  command ended: KDNCheck"}),
              (std::vector<std::string>{"  command started: KDNCheckOutCmd", "  command ended: KDNCheckOutCmd",
                                        "  command started: KDNCheckInCmd", "  command ended: KDNCheckInCmd"}))
        << Run.output;
    EXPECT_TRUE(Locks().empty()) << m_pStore->Admin({"dump"}).output;
    EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
    return Run;
  }
  // The demo fixture with the item checked out by the user "other".
  static std::string LockedByOther(const std::string& iKey) {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    const std::string Item = "<item key=\"" + iKey + "\" class=\"CAD Part\"";
    const size_t iAt = Fixture.find(Item);
    EXPECT_NE(iAt, std::string::npos) << iKey;
    if (iAt != std::string::npos) Fixture.replace(iAt, Item.size(), Item + " lockedBy=\"other\"");
    return Fixture;
  }
  // A callback program that writes its process id into hang.pid in the
  // exchange folder and sleeps; its path. The id is written aside and renamed
  // into place, so that whoever sees hang.pid also reads the whole id.
  std::string HangingProgram() const {
    const std::string Program = m_pStore->Root() + "/hang.sh";
    const std::string PidFile = m_pStore->Root() + "/xmap/hang.pid";
    kdn_test::WriteFile(Program, "#!/bin/sh\necho $$ > \"" + PidFile + ".part\"\nmv \"" + PidFile + ".part\" \"" +
                                     PidFile + "\"\nexec sleep 30\n");
    EXPECT_EQ(::chmod(Program.c_str(), 0700), 0);
    return Program;
  }
  // Whether the hanging program has ended (waiting up to five seconds).
  bool HangingProgramEnded() const {
    const int iPid = std::stoi(kdn_host_test::ReadBytes(m_pStore->Root() + "/xmap/hang.pid"));
    for (int i = 0; i < 100; i++) {
      if (::kill(iPid, 0) != 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  std::unique_ptr<kdn_host_test::DemoStore> m_pStore;
  // The store of the test (the last one seeded).
  std::string m_PasswordFile;
};

// A callback program that records its arguments and its input file in the
// exchange folder (NAME.args, NAME.input, NAME the callback) and exits with
// the code.
std::string CioCallback(const std::string& iRoot, const std::string& iName, int iExitCode) {
  const std::string Program = iRoot + "/" + iName + ".sh";
  const std::string Xmap = iRoot + "/xmap";
  kdn_test::WriteFile(Program, "#!/bin/sh\n"
                               "cp \"$4\" \"" + Xmap + "/$2.input.tmp\"\n"
                               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + Xmap + "/$2.args.tmp\"\n"
                               "mv \"" + Xmap + "/$2.input.tmp\" \"" + Xmap + "/$2.input\"\n"
                               "mv \"" + Xmap + "/$2.args.tmp\" \"" + Xmap + "/$2.args\"\n"
                               "exit " + std::to_string(iExitCode) + "\n");
  EXPECT_EQ(::chmod(Program.c_str(), 0700), 0);
  return Program;
}

// From the PDM window: the saddle's node checked out and in again through
// its context menu. The store locks and releases it; the loaded document
// is writable while it is checked out and read-only after; nothing is asked (no setting asks
// for a single object); the session is left clean.
TEST_F(HostCheckInOut, ThePdmWindowsContextMenuChecksOutAndIn) {
  const std::string Saddle =
      std::string("contextmenu pdm ") + kCioWindow + " BIKE-100 \"Consists of (CAD Structure)\" SADDLE-130 ";
  const auto Script = [&](bool bCheckIn) {
    std::vector<std::string> Lines = BikeInPdmWindow();
    Lines.insert(Lines.end(), {"dump product Bike.CATProduct", Saddle + "\"Check out\"",
                               "dump product Bike.CATProduct"});
    if (bCheckIn)
      Lines.insert(Lines.end(), {Saddle + "\"Check in\"", "dump product Bike.CATProduct", "dump state"});
    return Lines;
  };
  const kdn_host_test::ProgramRun Run = CheckedOutThenIn(Script);
  EXPECT_FALSE(ReadOnly(ProductLine(Run.output, "Saddle.1", 2))) << Run.output;
  EXPECT_TRUE(ReadOnly(ProductLine(Run.output, "Saddle.1", 3))) << Run.output;
  EXPECT_EQ(ProductLine(Run.output, "Tube.1", 1), ProductLine(Run.output, "Tube.1", 3)) << "only the saddle changes";
  EXPECT_NE(ProductLine(Run.output, "Tube.1", 1), "");
}

// From CATIA's product tree: the rim picked and the toolbar's claim header,
// with both callback programs: the before-callback runs first and the
// check-out waits for it (the command stays live until it ends with 0),
// the after-callback gets the objects the answer read; then the context
// entry checks it in. The callbacks' input files name the object.
TEST_F(HostCheckInOut, TheProductTreesHeadersCheckOutAndInAroundTheCallbacks) {
  Settings(Setting("OnBeforeClaimCB", CioCallback(m_pStore->Root(), "before", 0)) +
           Setting("OnAfterClaimCB", CioCallback(m_pStore->Root(), "after", 0)) +
           Setting("OnAfterUnclaimCB", CioCallback(m_pStore->Root(), "afterin", 0)));
  std::vector<std::string> Lines = BikeLoaded();
  Lines.insert(Lines.end(), {"dump product Bike.CATProduct", "select product Bike.CATProduct WheelAssy.1/Rim.1",
                             "header KDNGenWksClaimCmdHdr",
                             "dump state", "wait command 20", "wait file OnAfterClaimCB.args 20",
                             "dump product Bike.CATProduct", "select product Bike.CATProduct WheelAssy.2/Rim.1",
                             "header KDNGenWksCtxUnclaimCmdHdr", "wait file OnAfterUnclaimCB.args 20",
                             "dump product Bike.CATProduct", "dump state"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Waiting = ActionOf(Run.output, "dump state");
  EXPECT_NE(std::find(Waiting.begin(), Waiting.end(), "  commands: KDNCheckOutCmd active"), Waiting.end())
      << Run.output;
  const std::string Xmap = m_pStore->Root() + "/xmap/";
  EXPECT_EQ(kdn_host_test::ReadBytes(Xmap + "OnBeforeClaimCB.args"),
            "-r\nOnBeforeClaimCB\n-inputFile\n" + Xmap + "OnBeforeClaimCB.txt\n");
  EXPECT_EQ(kdn_host_test::ReadBytes(Xmap + "OnBeforeClaimCB.input"), "CAD Part|DEMO-T121|Rim.CATPart|RIM-121\n\n\n");
  EXPECT_EQ(kdn_host_test::ReadBytes(Xmap + "OnAfterClaimCB.input"), "CAD Part|DEMO-T121|Rim.CATPart|RIM-121\n\n\n");
  EXPECT_EQ(kdn_host_test::ReadBytes(Xmap + "OnAfterUnclaimCB.args"),
            "-r\nOnAfterUnclaimCB\n-inputFile\n" + Xmap + "OnAfterUnlaimCB.txt\n");
  // Both instances of the rim show the one document.
  EXPECT_FALSE(ReadOnly(ProductLine(Run.output, "Rim.1", 2))) << Run.output;
  EXPECT_TRUE(ReadOnly(ProductLine(Run.output, "Rim.1", 3))) << Run.output;
  EXPECT_EQ(ProductLine(Run.output, "Saddle.1", 1), ProductLine(Run.output, "Saddle.1", 3)) << Run.output;
  EXPECT_NE(ProductLine(Run.output, "Saddle.1", 1), "");
  EXPECT_TRUE(Locks().empty()) << m_pStore->Admin({"dump"}).output;
  EXPECT_EQ(ActionOf(Run.output, "dump state", 2).back(), "= ok: clean state") << Run.output;
}

// The all scope from the product tree: the bike picked, the toolbar's
// "claim all" asks once, listing every object of the structure once (the
// shared wheel, tube and lug too), and the store locks them all; "unclaim
// all" asks again and releases them.
TEST_F(HostCheckInOut, TheAllScopeOfTheProductTreeTakesTheWholeStructureOnce) {
  std::vector<std::string> Lines = BikeLoaded();
  Lines.insert(Lines.end(), {"select product Bike.CATProduct .", "answer Yes", "header KDNGenWksClaimAllCmdHdr",
                             "dump product Bike.CATProduct"});
  const kdn_host_test::ProgramRun First = m_pStore->RunHost(Lines);
  ASSERT_EQ(First.iExitCode, 0) << First.output;
  ASSERT_EQ(LinesStartingWith(First.output, {"  box "}).size(), 1u) << First.output;
  // The box as the action printed it, its list included (the summary left
  // out: it names what PDM checked out).
  std::string Box;
  for (const std::string& Line : ActionOf(First.output, "header KDNGenWksClaimAllCmdHdr"))
    if (Line.rfind("= ", 0) != 0) Box += Line + "\n";
  for (const char* pcNumber : {"BIKE-100", "FRAME-110", "TUBE-111", "LUG-112", "FORK-115", "BLADE-116", "WHEEL-120",
                               "RIM-121", "HUB-122", "SADDLE-130"}) {
    const size_t iAt = Box.find(pcNumber);
    EXPECT_NE(iAt, std::string::npos) << pcNumber << ": " << Box;
    EXPECT_EQ(Box.find(pcNumber, iAt + 1), std::string::npos) << pcNumber << " twice: " << Box;
  }
  EXPECT_EQ(Locks().size(), 10u) << m_pStore->Admin({"dump"}).output;
  for (const char* pcInstance : {"Saddle.1", "Rim.1", "Blade.2", "FrameAssy.1"})
    EXPECT_FALSE(ReadOnly(ProductLine(First.output, pcInstance, 1))) << pcInstance << "\n" << First.output;

  Lines.insert(Lines.end(), {"select product Bike.CATProduct .", "answer Yes", "header KDNGenWksUnclaimAllCmdHdr",
                             "dump product Bike.CATProduct"});
  ASSERT_NO_FATAL_FAILURE(Seed(kdn_host_test::DemoStore::DemoFixture()));
  std::vector<std::string> Again = BikeLoaded();
  Again.insert(Again.end(), Lines.end() - 8, Lines.end());
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Again);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  box "}).size(), 2u) << Run.output;
  EXPECT_TRUE(Locks().empty()) << m_pStore->Admin({"dump"}).output;
  for (const char* pcInstance : {"Saddle.1", "Rim.1", "Blade.2", "FrameAssy.1"})
    EXPECT_TRUE(ReadOnly(ProductLine(Run.output, pcInstance, 2))) << pcInstance << "\n" << Run.output;
}

// With "DisableConfirmPromptOnClaimUnclaim" the all scope asks nothing:
// the whole structure is checked out and in again without a box, the
// product the user selected is what stays highlighted, and the plain
// successes leave no information list to read.
TEST_F(HostCheckInOut, WithoutConfirmationTheAllScopeAsksNothing) {
  Settings(Setting("DisableConfirmPromptOnClaimUnclaim", "true"));
  std::vector<std::string> Lines = BikeLoaded();
  Lines.insert(Lines.end(), {"select product Bike.CATProduct .", "header KDNGenWksClaimAllCmdHdr", "dump highlight"});
  const kdn_host_test::ProgramRun First = m_pStore->RunHost(Lines);
  ASSERT_EQ(First.iExitCode, 0) << First.output;
  EXPECT_TRUE(LinesStartingWith(First.output, {"  box "}).empty()) << First.output;
  // What stays highlighted is the product the user selected.
  EXPECT_EQ(ActionOf(First.output, "dump highlight"),
            (std::vector<std::string>{"> dump highlight", "  \"Bike.CATProduct\" (current):", "    product BIKE-100",
                                      "= ok: 1 object highlighted"}))
      << First.output;
  EXPECT_EQ(Locks().size(), 10u) << m_pStore->Admin({"dump"}).output;

  ASSERT_NO_FATAL_FAILURE(Seed(kdn_host_test::DemoStore::DemoFixture()));
  Settings(Setting("DisableConfirmPromptOnClaimUnclaim", "true"));
  Lines = BikeLoaded();
  Lines.insert(Lines.end(), {"select product Bike.CATProduct .", "header KDNGenWksClaimAllCmdHdr",
                             "select product Bike.CATProduct .", "header KDNGenWksUnclaimAllCmdHdr", "dump infolist",
                             "dump state"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  dialog shown: KDNInfoListDialog"}).empty()) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump infolist").back(), "= ok: the information list is empty") << Run.output;
  EXPECT_TRUE(Locks().empty()) << m_pStore->Admin({"dump"}).output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// Without confirmation the check-out that waited for its before-callback
// treats the list as the run without a callback does: a server's
// information alone is emptied before the command ends, a warning stays and
// is shown.
TEST_F(HostCheckInOut, WithoutConfirmationTheCheckOutAfterItsCallbackKeepsOnlyWarnings) {
  for (const std::string Type : {"INFORMATION", "WARNING"}) {
    SCOPED_TRACE(Type);
    ASSERT_NO_FATAL_FAILURE(Seed(kdn_host_test::DemoStore::DemoFixture()));
    Settings(Setting("DisableConfirmPromptOnClaimUnclaim", "true") +
             Setting("OnBeforeClaimCB", CioCallback(m_pStore->Root(), "before", 0)));
    ASSERT_EQ(m_pStore->Admin({"inject", "CheckOut#1",
                               "answerEdit = </response> | <pdmMessages><pdmMessage type=\"" + Type +
                                   "\">Rim reserved for you</pdmMessage></pdmMessages></response>"})
                  .iExitCode,
              0);
    std::vector<std::string> Lines = BikeLoaded();
    Lines.insert(Lines.end(), {"select product Bike.CATProduct WheelAssy.1/Rim.1", "header KDNGenWksClaimCmdHdr",
                               "wait command 20", "dump infolist"});
    const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    EXPECT_EQ(Locks(),
              (std::vector<std::string>{"item DEMO-T121 CAD Part generation 1 current locked by demo files 1"}))
        << m_pStore->Admin({"dump"}).output;
    std::string List;
    for (const std::string& Line : ActionOf(Run.output, "dump infolist")) List += Line + "\n";
    const bool bShown = !LinesStartingWith(Run.output, {"  dialog shown: KDNInfoListDialog"}).empty();
    if (Type == "WARNING") {
      EXPECT_NE(List.find("Rim reserved for you"), std::string::npos) << Run.output;
      EXPECT_TRUE(bShown) << Run.output;
    } else {
      EXPECT_EQ(ActionOf(Run.output, "dump infolist").back(), "= ok: the information list is empty") << Run.output;
      EXPECT_FALSE(bShown) << Run.output;
    }
  }
}

// Without confirmation only a list of plain successes is emptied: when the
// after-callback's input cannot be written (a folder in the way), the
// check-out stands and its warning stays in the list for the user.
TEST_F(HostCheckInOut, WithoutConfirmationAWarningStaysInTheList) {
  Settings(Setting("DisableConfirmPromptOnClaimUnclaim", "true") +
           Setting("OnAfterClaimCB", CioCallback(m_pStore->Root(), "after", 0)));
  std::filesystem::create_directories(m_pStore->Root() + "/xmap/OnAfterClaimCB.txt/in-the-way");
  std::vector<std::string> Lines = BikeLoaded();
  Lines.insert(Lines.end(), {"select product Bike.CATProduct WheelAssy.1/Rim.1", "header KDNGenWksClaimCmdHdr",
                             "dump infolist"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(Locks(), (std::vector<std::string>{"item DEMO-T121 CAD Part generation 1 current locked by demo files 1"}))
      << m_pStore->Admin({"dump"}).output;
  std::string List;
  for (const std::string& Line : ActionOf(Run.output, "dump infolist")) List += Line + "\n";
  EXPECT_NE(List.find("The action was done in PDM"), std::string::npos) << Run.output;
}

// The settings that ask: "ClaimUnclaimAllAskUser" "false" lets the all scope
// check out the whole structure without a question; "ClaimUnclaimAskUser"
// "true" asks even for one object, and No then checks nothing out. The
// values are read without regard to letter case.
TEST_F(HostCheckInOut, TheAskSettingsDecideTheQuestion) {
  const struct {
    const char* pcSetting;
    const char* pcValue;
    std::vector<std::string> Action;  // after the bike's load
    const char* pcHeader;
    size_t iBoxes;
    size_t iLocks;
  } Cases[] = {
      {"ClaimUnclaimAllAskUser", "false", {"select product Bike.CATProduct ."}, "header KDNGenWksClaimAllCmdHdr", 0u,
       10u},
      {"ClaimUnclaimAskUser", "true", {"select product Bike.CATProduct Saddle.1", "answer No"},
       "header KDNGenWksClaimCmdHdr", 1u, 0u},
      // The values count whatever their letter case.
      {"ClaimUnclaimAllAskUser", "False", {"select product Bike.CATProduct ."}, "header KDNGenWksClaimAllCmdHdr", 0u,
       10u},
      {"ClaimUnclaimAskUser", "TRUE", {"select product Bike.CATProduct Saddle.1", "answer No"},
       "header KDNGenWksClaimCmdHdr", 1u, 0u},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(std::string(Case.pcSetting) + " " + Case.pcValue);
    ASSERT_NO_FATAL_FAILURE(Seed(kdn_host_test::DemoStore::DemoFixture()));
    Settings(Setting(Case.pcSetting, Case.pcValue));
    std::vector<std::string> Lines = BikeLoaded();
    Lines.insert(Lines.end(), Case.Action.begin(), Case.Action.end());
    Lines.push_back(Case.pcHeader);
    const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    const std::vector<std::string> Boxes = LinesStartingWith(Run.output, {"  box "});
    EXPECT_EQ(Boxes.size(), Case.iBoxes) << Run.output;
    if (Case.iBoxes > 0) EXPECT_NE(Run.output.find("SADDLE-130"), std::string::npos) << Run.output;
    EXPECT_EQ(Locks().size(), Case.iLocks) << m_pStore->Admin({"dump"}).output;
  }
}

// From the query dialog: the saddle found, its result line's "CheckOut" and
// "CheckIn" picked; each command runs as a command of the session (asking
// nothing for one object), and the store locks, then releases the saddle.
TEST_F(HostCheckInOut, TheQueryDialogsResultLineChecksOutAndIn) {
  const std::string Menu = "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Part/AttributeList\" 0 ";
  const auto Script = [&](bool bCheckIn) {
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Part", "SADDLE-130");
    Lines.push_back(Menu + "CheckOut");
    if (bCheckIn) Lines.insert(Lines.end(), {Menu + "CheckIn", "close KDNQueryDialog", "dump state"});
    return Lines;
  };
  CheckedOutThenIn(Script);
}

// The all scope with an object another user holds: the refused objects are
// listed first; No to that list checks nothing out.
TEST_F(HostCheckInOut, TheAllScopeListsTheRefusedFirstAndNoChecksNothingOut) {
  ASSERT_NO_FATAL_FAILURE(Seed(LockedByOther("DEMO-T121")));
  std::vector<std::string> Lines = BikeLoaded();
  Lines.insert(Lines.end(), {"select product Bike.CATProduct .", "answer No", "header KDNGenWksClaimAllCmdHdr"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  std::string Box;
  for (const std::string& Line : ActionOf(Run.output, "header KDNGenWksClaimAllCmdHdr")) Box += Line + "\n";
  EXPECT_EQ(LinesStartingWith(Run.output, {"  box "}).size(), 1u) << Run.output;
  EXPECT_NE(Box.find("cannot be claimed"), std::string::npos) << Box;
  EXPECT_NE(Box.find("RIM-121"), std::string::npos) << Box;
  EXPECT_EQ(Box.find("SADDLE-130"), std::string::npos) << "only the refused are listed: " << Box;
  EXPECT_EQ(Locks(), (std::vector<std::string>{"item DEMO-T121 CAD Part generation 1 current locked by other files 1"}));
}

// The check-in's all scope with an object another user holds: the refused
// objects are listed first, with a question whether to check in the others;
// No checks nothing in (the user's own lock stays), Yes checks in the
// user's own object only; the other user's lock is never touched.
TEST_F(HostCheckInOut, TheCheckInsAllScopeListsTheRefusedFirst) {
  for (const char* pcAnswer : {"No", "Yes"}) {
    SCOPED_TRACE(pcAnswer);
    ASSERT_NO_FATAL_FAILURE(Seed(LockedByOther("DEMO-T121")));
    std::vector<std::string> Lines = BikeLoaded();
    Lines.insert(Lines.end(), {"select product Bike.CATProduct Saddle.1", "header KDNGenWksClaimCmdHdr",
                               "select product Bike.CATProduct .", std::string("answer ") + pcAnswer,
                               "header KDNGenWksUnclaimAllCmdHdr"});
    const bool bYes = std::string(pcAnswer) == "Yes";
    // Yes to the refused list leads to the confirmation of the others.
    if (bYes) Lines.insert(Lines.end() - 1, "answer Yes");
    const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    // Each box with the lines of its text.
    std::vector<std::string> Boxes;
    for (const std::string& Line : ActionOf(Run.output, "header KDNGenWksUnclaimAllCmdHdr")) {
      if (Line.rfind("  box ", 0) == 0) Boxes.emplace_back();
      if (!Boxes.empty()) Boxes.back() += Line + "\n";
    }
    ASSERT_EQ(Boxes.size(), bYes ? 2u : 1u) << Run.output;
    EXPECT_NE(Boxes[0].find("cannot be unclaimed"), std::string::npos) << Boxes[0];
    EXPECT_NE(Boxes[0].find("RIM-121"), std::string::npos) << Boxes[0];
    EXPECT_EQ(Boxes[0].find("SADDLE-130"), std::string::npos) << "only the refused are listed: " << Boxes[0];
    if (bYes) {
      EXPECT_NE(Boxes[1].find("SADDLE-130"), std::string::npos) << Boxes[1];
      EXPECT_EQ(Boxes[1].find("RIM-121"), std::string::npos) << Boxes[1];
    }
    std::vector<std::string> Expected = {"item DEMO-T121 CAD Part generation 1 current locked by other files 1"};
    if (!bYes) Expected.push_back("item DEMO-T130 CAD Part generation 1 current locked by demo files 1");
    EXPECT_EQ(Locks(), Expected) << Run.output;
  }
}

// With "ModifiedFilesAtCheckInWarning" a document modified in the session
// is named by the check-in's question even where nothing else asks; No
// keeps the object checked out.
TEST_F(HostCheckInOut, AModifiedDocumentIsNamedBeforeItsCheckIn) {
  Settings(Setting("ModifiedFilesAtCheckInWarning", "true"));
  std::vector<std::string> Lines = BikeLoaded();
  Lines.insert(Lines.end(), {"select product Bike.CATProduct Saddle.1", "header KDNGenWksClaimCmdHdr",
                             "dirty Saddle.CATPart", "select product Bike.CATProduct Saddle.1", "answer No",
                             "header KDNGenWksCtxUnclaimCmdHdr"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  std::string Box;
  for (const std::string& Line : ActionOf(Run.output, "header KDNGenWksCtxUnclaimCmdHdr")) Box += Line + "\n";
  EXPECT_EQ(LinesStartingWith(Run.output, {"  box "}).size(), 1u) << Run.output;
  EXPECT_NE(Box.find("modified in the session"), std::string::npos) << Box;
  EXPECT_NE(Box.find("SADDLE-130"), std::string::npos) << Box;
  EXPECT_EQ(Locks(), (std::vector<std::string>{"item DEMO-T130 CAD Part generation 1 current locked by demo files 1"}));
}

// A before-callback that ends with 2 stops the check-out: the box says so
// with the code, nothing is sent and the document stays read-only.
TEST_F(HostCheckInOut, ABeforeCallbackThatFailsChecksNothingOut) {
  Settings(Setting("OnBeforeClaimCB", CioCallback(m_pStore->Root(), "before", 2)));
  std::vector<std::string> Lines = BikeLoaded();
  Lines.insert(Lines.end(), {"dump product Bike.CATProduct", "select product Bike.CATProduct Saddle.1",
                             "header KDNGenWksClaimCmdHdr", "fails wait command 20", "dump product Bike.CATProduct",
                             "dump state"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Boxes = LinesStartingWith(Run.output, {"  box "});
  ASSERT_EQ(Boxes.size(), 1u) << Run.output;
  EXPECT_NE(Boxes[0].find("1292"), std::string::npos) << Boxes[0];
  EXPECT_NE(Boxes[0].find("2"), std::string::npos) << Boxes[0];
  EXPECT_EQ(ProductLine(Run.output, "Saddle.1", 1), ProductLine(Run.output, "Saddle.1", 2)) << Run.output;
  EXPECT_TRUE(Locks().empty());
  const std::vector<std::string> Journal = kdn_host_test::Lines(m_pStore->Admin({"journal"}).output);
  EXPECT_EQ(std::count_if(Journal.begin(), Journal.end(),
                          [](const std::string& L) { return L.find(" CheckOut") != std::string::npos; }),
            0)
      << m_pStore->Admin({"journal"}).output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// The check-in waits for its before-callback: a program that ends with 0
// lets it run (the store releases the saddle, the after-callback gets it,
// the command ends without a box); one that ends with 2 checks nothing in:
// the box names the code and the store keeps the lock.
TEST_F(HostCheckInOut, TheCheckInRunsOnlyAfterItsBeforeCallbackEndsWithZero) {
  for (const int iExitCode : {0, 2}) {
    SCOPED_TRACE("exit code " + std::to_string(iExitCode));
    ASSERT_NO_FATAL_FAILURE(Seed(kdn_host_test::DemoStore::DemoFixture()));
    Settings(Setting("OnBeforeUnclaimCB", CioCallback(m_pStore->Root(), "beforein", iExitCode)) +
             Setting("OnAfterUnclaimCB", CioCallback(m_pStore->Root(), "afterin", 0)));
    std::vector<std::string> Lines = BikeLoaded();
    Lines.insert(Lines.end(), {"select product Bike.CATProduct Saddle.1", "header KDNGenWksClaimCmdHdr",
                               "select product Bike.CATProduct Saddle.1", "header KDNGenWksCtxUnclaimCmdHdr",
                               iExitCode == 0 ? "wait command 20" : "fails wait command 20"});
    if (iExitCode == 0) Lines.push_back("wait file OnAfterUnclaimCB.args 20");
    Lines.push_back("dump state");
    const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    const std::string Xmap = m_pStore->Root() + "/xmap/";
    EXPECT_EQ(kdn_host_test::ReadBytes(Xmap + "OnBeforeUnclaimCB.args"),
              "-r\nOnBeforeUnclaimCB\n-inputFile\n" + Xmap + "OnBeforeUnlaimCB.txt\n");
    const std::vector<std::string> Journal = kdn_host_test::Lines(m_pStore->Admin({"journal"}).output);
    const long iCheckIns = std::count_if(Journal.begin(), Journal.end(),
                                         [](const std::string& L) { return L.find(" CheckIn") != std::string::npos; });
    const std::vector<std::string> Boxes = LinesStartingWith(Run.output, {"  box "});
    if (iExitCode == 0) {
      EXPECT_EQ(iCheckIns, 1) << m_pStore->Admin({"journal"}).output;
      EXPECT_TRUE(Locks().empty()) << m_pStore->Admin({"dump"}).output;
      EXPECT_TRUE(Boxes.empty()) << Run.output;
      EXPECT_EQ(kdn_host_test::ReadBytes(Xmap + "OnAfterUnclaimCB.args"),
                "-r\nOnAfterUnclaimCB\n-inputFile\n" + Xmap + "OnAfterUnlaimCB.txt\n");
    } else {
      EXPECT_EQ(iCheckIns, 0) << m_pStore->Admin({"journal"}).output;
      EXPECT_EQ(Locks(),
                (std::vector<std::string>{"item DEMO-T130 CAD Part generation 1 current locked by demo files 1"}));
      ASSERT_EQ(Boxes.size(), 1u) << Run.output;
      EXPECT_NE(Boxes[0].find("1292"), std::string::npos) << Boxes[0];
      struct stat Status;
      EXPECT_NE(::stat((Xmap + "OnAfterUnclaimCB.args").c_str(), &Status), 0) << "no after-callback";
    }
    EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
  }
}

// A before-callback that runs longer than the limit of a synchronous call
// ends the command with the time-out message, and the program with it;
// nothing is checked out.
TEST_F(HostCheckInOut, ABeforeCallbackPastTheTimeLimitEndsTheCommand) {
  const std::string Program = HangingProgram();
  Settings(Setting("OnBeforeUnclaimCB", Program) + Setting("OnBeforeClaimCB", Program));
  std::vector<std::string> Lines = BikeLoaded();
  Lines.insert(Lines.begin(), "set KDN_SYSTEMCALL_TIMEOUT 1");
  Lines.insert(Lines.end(), {"select product Bike.CATProduct Saddle.1", "header KDNGenWksClaimCmdHdr",
                             "fails wait command 20", "dump state"});
  const auto Start = std::chrono::steady_clock::now();
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(25));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Boxes = LinesStartingWith(Run.output, {"  box "});
  ASSERT_EQ(Boxes.size(), 1u) << Run.output;
  EXPECT_NE(Boxes[0].find("1402"), std::string::npos) << Boxes[0];
  EXPECT_TRUE(Locks().empty());
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
  EXPECT_TRUE(HangingProgramEnded()) << "the program was ended with the command";
}

// Another command picked while the before-callback runs cancels the
// check-in: the program ends with it, the information list says nothing was
// checked in, and the object stays checked out.
TEST_F(HostCheckInOut, ACheckInCancelledWhileItsCallbackRunsSaysSo) {
  const std::string Program = HangingProgram();
  Settings(Setting("OnBeforeUnclaimCB", Program));
  std::vector<std::string> Lines = BikeLoaded();
  Lines.insert(Lines.end(), {"select product Bike.CATProduct Saddle.1", "header KDNGenWksClaimCmdHdr",
                             "select product Bike.CATProduct Saddle.1", "header KDNGenWksCtxUnclaimCmdHdr",
                             "wait file hang.pid 20", "header KDNGenWksAboutCmdHdr", "dump infolist", "dump state"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  std::string Info;
  for (const std::string& Line : ActionOf(Run.output, "dump infolist")) Info += Line + "\n";
  EXPECT_NE(Info.find("cancelled while the program of OnBeforeUnclaimCB ran"), std::string::npos) << Run.output;
  EXPECT_EQ(Locks(), (std::vector<std::string>{"item DEMO-T130 CAD Part generation 1 current locked by demo files 1"}));
  EXPECT_TRUE(HangingProgramEnded()) << "the program was ended with the command";
}

// An object another user has checked out is refused before anything is
// sent: the command fails with "KDNMessageUtil.LockNotAllowed_1131", and
// the store keeps the other user's lock.
TEST_F(HostCheckInOut, AnObjectLockedByAnotherUserIsRefused) {
  ASSERT_NO_FATAL_FAILURE(Seed(LockedByOther("DEMO-T130")));
  std::vector<std::string> Lines = BikeLoaded();
  Lines.insert(Lines.end(), {"select product Bike.CATProduct Saddle.1", "header KDNGenWksClaimCmdHdr"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  EXPECT_EQ(Run.iExitCode, 1) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= FAILED"}).size(), 1u) << Run.output;
  EXPECT_NE(Run.output.find("1131"), std::string::npos) << Run.output;
  EXPECT_EQ(Locks(), (std::vector<std::string>{"item DEMO-T130 CAD Part generation 1 current locked by other files 1"}));
}

// Another user checks the saddle out after the session read it: the server
// refuses the user's check-out, wherever the user picks it (the product
// toolbar's header, the PDM window's context menu, the query dialog's result
// menu). The command completes, and the information list says that the
// action failed and why: the pick is a failed action (an attempted one goes
// on, a plain one stops the run), and the store keeps the other user's lock.
TEST_F(HostCheckInOut, ACheckOutTheServerRefusesIsAFailedPickWhereverItIsPicked) {
  const std::string Refusal =
      "; the information list reads \"The action failed.\": Error from the PDM server: The object SADDLE-130 is "
      "checked out by other.";
  const std::string Saddle = std::string(kCioWindow) + " BIKE-100 \"Consists of (CAD Structure)\" SADDLE-130";
  struct Row {
    const char* pcWhere;
    std::vector<std::string> set;  // up to the pick
    std::string pick;
    std::string summary;  // the pick's own summary
  };
  const Row Rows[] = {
      {"the product toolbar",
       {"select product Bike.CATProduct Saddle.1"},
       "header KDNGenWksClaimCmdHdr",
       "\"Check out\" picked"},
      {"the PDM window",
       {},
       "contextmenu pdm " + Saddle + " \"Check out\"",
       "\"Check out\" picked in the context menu of BIKE-100 / Consists of (CAD Structure) / SADDLE-130 in BIKE-100 "
       "(logged in as demo, database: DemoDB)"},
      {"the query dialog",
       {"dialog KDNQueryDialog select KDNQueryList \"CAD Part\"",
        "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" SADDLE-130",
        "dialog KDNQueryDialog press OK"},
       "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Part/AttributeList\" 0 CheckOut",
       "\"Check out\" chosen in the menu of row 0 (SADDLE-130) of the list in \"PDM Query (logged in as demo, "
       "database: DemoDB)\""},
  };
  for (const Row& Case : Rows) {
    for (const bool bAttempted : {true, false}) {
      SCOPED_TRACE(std::string(Case.pcWhere) + (bAttempted ? ", attempted" : ", plain"));
      ASSERT_NO_FATAL_FAILURE(Seed(kdn_host_test::DemoStore::DemoFixture()));
      ASSERT_EQ(m_pStore->Admin({"inject", "CheckOut#1", "lockedBy = DEMO-T130 other"}).iExitCode, 0);
      std::vector<std::string> Lines = BikeInPdmWindow();
      if (std::string(Case.pcWhere) == "the query dialog") Lines.push_back("header KDNGenWksQueryCmdHdr");
      Lines.insert(Lines.end(), Case.set.begin(), Case.set.end());
      Lines.insert(Lines.end(), {(bAttempted ? "attempt " : "") + Case.pick, "dump state"});
      const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
      const std::vector<std::string> Pick = ActionOf(Run.output, (bAttempted ? "attempt " : "") + Case.pick);
      ASSERT_FALSE(Pick.empty()) << Run.output;
      if (bAttempted) {
        EXPECT_EQ(Run.iExitCode, 0) << Run.output;
        EXPECT_EQ(Pick.back(), "= ok: attempted, it failed: " + Case.summary + Refusal) << Run.output;
        EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
      } else {
        EXPECT_EQ(Run.iExitCode, 1) << Run.output;
        EXPECT_EQ(Pick.back(), "= FAILED: " + Case.summary + Refusal) << Run.output;
        EXPECT_TRUE(ActionOf(Run.output, "dump state").empty()) << Run.output;
      }
      EXPECT_EQ(Locks(),
                (std::vector<std::string>{"item DEMO-T130 CAD Part generation 1 current locked by other files 1"}));
    }
  }
}

// The context menu gives its check entries the permission of the product it
// is opened on, for that opening: the saddle's menu, read while the saddle is
// not checked out, greys "Check in"; after the toolbar's check-out the
// saddle's menu, opened again, offers it; a click on the rim (no menu, no
// session event) leaves the entry as that menu set it; the check-in checks
// the saddle in. PDM holds no lock afterwards.
TEST_F(HostCheckInOut, TheContextMenuGivesItsCheckEntriesTheProductsPermission) {
  std::vector<std::string> Lines = BikeLoaded();
  Lines.insert(Lines.end(), {"dump menu product Bike.CATProduct Saddle.1", "select product Bike.CATProduct Saddle.1",
                             "header KDNGenWksClaimCmdHdr", "dump menu product Bike.CATProduct Saddle.1",
                             "select product Bike.CATProduct WheelAssy.1/Rim.1",
                             "expect available KDNGenWksCtxUnclaimCmdHdr",
                             "select product Bike.CATProduct Saddle.1", "header KDNGenWksCtxUnclaimCmdHdr",
                             "dump store", "dump state"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Menu = ActionOf(Run.output, "dump menu product Bike.CATProduct Saddle.1");
  EXPECT_NE(std::find(Menu.begin(), Menu.end(), "    \"Check in\" (greyed)"), Menu.end()) << Run.output;
  const std::vector<std::string> Again = ActionOf(Run.output, "dump menu product Bike.CATProduct Saddle.1", 2);
  EXPECT_NE(std::find(Again.begin(), Again.end(), "    \"Check in\""), Again.end()) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "header KDNGenWksCtxUnclaimCmdHdr").back(),
            "= ok: \"Check in\" picked: SADDLE-130 checked in")
      << Run.output;
  EXPECT_TRUE(Locks().empty()) << m_pStore->Admin({"dump"}).output;
  EXPECT_EQ(ActionOf(Run.output, "dump store").back(), "= ok: 30 lines of the store, consistent") << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// The product tree's PDM sub-menu follows the product right-clicked: the
// root assembly offers creation (its document is a CATProduct) and greys
// "Replace from PDM" (nothing to replace it in); a child instance offers no
// creation, can be replaced, and, its file being a CATPart, can be loaded
// again.
TEST_F(HostCheckInOut, TheProductMenuFollowsTheProductClicked) {
  const struct {
    const char* pcPath;
    std::vector<std::string> Present, Absent;
  } Cases[] = {
      {".", {"    \"Create in PDM\"", "    \"Replace from PDM\" (greyed)"}, {"    \"Load again from PDM\""}},
      {"Saddle.1",
       {"    \"Replace from PDM\"", "    \"Load again from PDM\""},
       {"    \"Create in PDM\"", "    \"Replace from PDM\" (greyed)"}},
  };
  std::vector<std::string> Lines = BikeLoaded();
  for (const auto& Case : Cases) Lines.push_back(std::string("dump menu product Bike.CATProduct ") + Case.pcPath);
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pcPath);
    const std::vector<std::string> Menu = ActionOf(Run.output, std::string("dump menu product Bike.CATProduct ") +
                                                                   Case.pcPath);
    for (const std::string& Entry : Case.Present)
      EXPECT_NE(std::find(Menu.begin(), Menu.end(), Entry), Menu.end()) << Entry << "\n" << Run.output;
    for (const std::string& Entry : Case.Absent)
      EXPECT_EQ(std::find(Menu.begin(), Menu.end(), Entry), Menu.end()) << Entry << "\n" << Run.output;
  }
}

// The part workbench's check-out in the bike's window judges the part the
// user works on: greyed while the assembly itself is UI-active, available as
// soon as the saddle is activated for editing in it (no other window or
// session event in between), and it then checks out the saddle, which PDM
// then holds locked; right after it the headers offer the check-in instead.
TEST_F(HostCheckInOut, TheWorkbenchCheckOutFollowsThePartBeingEdited) {
  std::vector<std::string> Lines = BikeLoaded();
  // A new part first sets up the part workbench, whose headers the user then
  // has in the bike's window too.
  Lines.insert(Lines.end(), {"local new Part", "window Bike.CATProduct activate",
                             "expect unavailable KDNModWksClaimCmdHdr", "activate product Bike.CATProduct Saddle.1",
                             "expect available KDNModWksClaimCmdHdr", "header KDNModWksClaimCmdHdr",
                             "wait command 20", "expect unavailable KDNModWksClaimCmdHdr",
                             "expect available KDNModWksUnclaimCmdHdr"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(Locks(), (std::vector<std::string>{"item DEMO-T130 CAD Part generation 1 current locked by demo files 1"}))
      << m_pStore->Admin({"dump"}).output;
}

// A lock is the user's only where the server gives it to the user. The
// bike, which the user "other" holds, is found in the query dialog: the
// summary says nothing of a check-out. In a batch run, checking it out
// through the services alone is refused by the server, and the host says so
// with the server's words; checking in the saddle, which nobody has checked
// out, is no check-in either and says the server's warning; the saddle's
// own check-out and check-in are. The store keeps the other user's lock and
// nothing else; the session is clean.
TEST_F(HostCheckInOut, OnlyTheUsersOwnLockIsCalledCheckedOut) {
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  const std::string Bike = "<item key=\"DEMO-P100\" class=\"CAD Product\"";
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(Fixture, Bike, Bike + " lockedBy=\"other\""));
  ASSERT_NO_FATAL_FAILURE(Seed(Fixture));
  std::vector<std::string> Found = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
  Found.insert(Found.end(), {"close KDNQueryDialog", "dump state"});
  const kdn_host_test::ProgramRun Query = m_pStore->RunHost(Found);
  ASSERT_EQ(Query.iExitCode, 0) << Query.output;
  EXPECT_EQ(ActionOf(Query.output, "dialog KDNQueryDialog press OK").back(),
            "= ok: OK pressed in \"PDM Query (logged in as demo, database: DemoDB)\"")
      << Query.output;

  kdn_test::EnvGuard Env;
  Env.Set("KDN_HOST_TEST_PASSWORD", "demo-Passw0rd");
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(
      {"login demo env:KDN_HOST_TEST_PASSWORD DemoDB", "query \"CAD Product\" item_number=BIKE-100",
       "query \"CAD Part\" item_number=SADDLE-130", "fails checkout item_number=BIKE-100",
       "fails checkin item_number=SADDLE-130", "checkout item_number=SADDLE-130", "checkin item_number=SADDLE-130",
       "dump store", "dump state"});
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "fails checkout item_number=BIKE-100").back(),
            "= failed as expected: BIKE-100 (Checked out by other) was not checked out: Error from the PDM server: "
            "The object BIKE-100 is checked out by other.")
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "fails checkin item_number=SADDLE-130").back(),
            "= failed as expected: SADDLE-130 was not checked in: Warning from the PDM server: The object SADDLE-130 "
            "was not checked out.")
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "checkout item_number=SADDLE-130").back(),
            "= ok: SADDLE-130 checked out; editing allowed")
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "checkin item_number=SADDLE-130").back(), "= ok: SADDLE-130 checked in; read-only")
      << Run.output;
  EXPECT_EQ(Locks(), (std::vector<std::string>{"item DEMO-P100 CAD Product generation 1 current locked by other files 1"}));
  EXPECT_EQ(ActionOf(Run.output, "dump store").back(), "= ok: 30 lines of the store, consistent") << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// The saddle's file changed on the server after the user loaded it: a
// later query shows the open file outdated, and its check-out is refused
// with "KDNMessageUtil.FileOutdatedLockNotAllowed_1151"; nothing is locked.
TEST_F(HostCheckInOut, AnOutdatedOpenFileIsNotCheckedOut) {
  const kdn_host_test::ProgramRun Inject = m_pStore->Admin({"inject", "Query#2", "newFileVersion = DEMO-T130"});
  ASSERT_EQ(Inject.iExitCode, 0) << Inject.output;
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 "
                             "LoadStructure",
                             "dialog KDNQueryDialog select KDNQueryList \"CAD Part\"",
                             "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" SADDLE-130",
                             "dialog KDNQueryDialog press OK", "close KDNQueryDialog",
                             "select product Bike.CATProduct Saddle.1", "header KDNGenWksClaimCmdHdr"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  EXPECT_EQ(Run.iExitCode, 1) << Run.output;
  EXPECT_NE(Run.output.find("1151"), std::string::npos) << Run.output;
  EXPECT_TRUE(Locks().empty()) << m_pStore->Admin({"dump"}).output;
}

// The server takes or releases the lock, and its answer is lost: none is
// written, one that is no XML, or the program ends as killed by signal 9
// (exit code 137) once the store has committed. The user reads that the
// answer could not be read (or that the request did not finish) and that
// the objects were read again; the rim's document is then writable exactly
// while the store holds the user's lock.
TEST_F(HostCheckInOut, ALostAnswerLeavesTheDocumentsAsTheStoreHoldsTheLocks) {
  struct LostAnswer {
    const char* fault;
    const char* out;  // what the check-out's message says before "The objects were read again"
    const char* in;
  };
  const LostAnswer kCases[] = {
      {"response = none", "The answer of the PDM server to the check-out could not be read.",
       "The answer of the PDM server to the check-in could not be read."},
      {"response = malformed", "The answer of the PDM server to the check-out could not be read.",
       "The answer of the PDM server to the check-in could not be read."},
      {"exit = 137",
       "The check-out request to PDM did not finish (its program was ended or ran out of time), so the answer of "
       "the PDM server was lost.",
       "The check-in request to PDM did not finish (its program was ended or ran out of time), so the answer of "
       "the PDM server was lost."}};
  const std::string kReadAgain = " The objects were read again from PDM; their documents show what PDM holds now.";
  for (const LostAnswer& Case : kCases) {
    SCOPED_TRACE(Case.fault);
    ASSERT_NO_FATAL_FAILURE(Seed(kdn_host_test::DemoStore::DemoFixture()));
    const std::string Fault = Case.fault;
    ASSERT_EQ(m_pStore->Admin({"inject", "CheckOut#1", Fault}).iExitCode, 0);
    ASSERT_EQ(m_pStore->Admin({"inject", "CheckIn#1", Fault}).iExitCode, 0);
    std::vector<std::string> Lines = BikeLoaded();
    Lines.insert(Lines.end(), {"select product Bike.CATProduct WheelAssy.1/Rim.1", "fails header KDNGenWksClaimCmdHdr",
                               "dump infolist", "dump product Bike.CATProduct", "dump state"});
    const kdn_host_test::ProgramRun Out = m_pStore->RunHost(Lines);
    ASSERT_EQ(Out.iExitCode, 0) << Out.output;
    EXPECT_EQ(LinesStartingWith(Out.output, {"  | The answer", "  | The check-out"}),
              std::vector<std::string>{"  | " + std::string(Case.out) + kReadAgain})
        << Out.output;
    EXPECT_EQ(Locks(), (std::vector<std::string>{"item DEMO-T121 CAD Part generation 1 current locked by demo files 1"}));
    EXPECT_FALSE(ReadOnly(ProductLine(Out.output, "Rim.1", 1))) << Out.output;
    EXPECT_EQ(ActionOf(Out.output, "dump state").back(), "= ok: clean state") << Out.output;

    // The next session: the rim is the user's; its check-in loses its answer.
    std::vector<std::string> InLines = BikeLoaded();
    InLines.insert(InLines.end(), {"dump product Bike.CATProduct", "select product Bike.CATProduct WheelAssy.1/Rim.1",
                                   "fails header KDNGenWksCtxUnclaimCmdHdr", "dump infolist",
                                   "dump product Bike.CATProduct", "dump state"});
    const kdn_host_test::ProgramRun In = m_pStore->RunHost(InLines);
    ASSERT_EQ(In.iExitCode, 0) << In.output;
    EXPECT_FALSE(ReadOnly(ProductLine(In.output, "Rim.1", 1))) << In.output;
    EXPECT_TRUE(Locks().empty()) << m_pStore->Admin({"dump"}).output;
    EXPECT_TRUE(ReadOnly(ProductLine(In.output, "Rim.1", 2))) << In.output;
    EXPECT_EQ(LinesStartingWith(In.output, {"  | The answer", "  | The check-in"}),
              std::vector<std::string>{"  | " + std::string(Case.in) + kReadAgain})
        << In.output;
    EXPECT_EQ(ActionOf(In.output, "dump state").back(), "= ok: clean state") << In.output;
  }
}

// The check-out's and the check-in's program runs past the limit of a
// synchronous call and is ended before the store commits: the user reads
// that the request did not finish and that the objects were read again, and
// the rim follows the store, which neither took nor released the lock.
TEST_F(HostCheckInOut, ARequestPastTheTimeLimitReadsTheObjectsAgain) {
  const std::string kNotFinished =
      " request to PDM did not finish (its program was ended or ran out of time), so the answer of the PDM server "
      "was lost. The objects were read again from PDM; their documents show what PDM holds now.";
  ASSERT_NO_FATAL_FAILURE(Seed(kdn_host_test::DemoStore::DemoFixture()));
  ASSERT_EQ(m_pStore->Admin({"inject", "CheckOut#1", "delay = 6000"}).iExitCode, 0);
  std::vector<std::string> Lines = BikeLoaded();
  Lines.insert(Lines.begin(), "set KDN_SYSTEMCALL_TIMEOUT 2");
  Lines.insert(Lines.end(), {"select product Bike.CATProduct WheelAssy.1/Rim.1", "fails header KDNGenWksClaimCmdHdr",
                             "dump infolist", "dump product Bike.CATProduct", "dump state"});
  const kdn_host_test::ProgramRun Out = m_pStore->RunHost(Lines);
  ASSERT_EQ(Out.iExitCode, 0) << Out.output;
  EXPECT_EQ(LinesStartingWith(Out.output, {"  | The answer", "  | The check-out"}),
            std::vector<std::string>{"  | The check-out" + kNotFinished})
      << Out.output;
  EXPECT_TRUE(Locks().empty()) << m_pStore->Admin({"dump"}).output;
  EXPECT_TRUE(ReadOnly(ProductLine(Out.output, "Rim.1", 1))) << Out.output;
  EXPECT_EQ(ActionOf(Out.output, "dump state").back(), "= ok: clean state") << Out.output;

  // Checked out for real; the check-in then runs out of time.
  std::vector<std::string> Claim = BikeLoaded();
  Claim.insert(Claim.end(), {"select product Bike.CATProduct WheelAssy.1/Rim.1", "header KDNGenWksClaimCmdHdr"});
  ASSERT_EQ(m_pStore->RunHost(Claim).iExitCode, 0);
  ASSERT_EQ(Locks().size(), 1u);
  ASSERT_EQ(m_pStore->Admin({"inject", "CheckIn#1", "delay = 6000"}).iExitCode, 0);
  std::vector<std::string> InLines = BikeLoaded();
  InLines.insert(InLines.begin(), "set KDN_SYSTEMCALL_TIMEOUT 2");
  InLines.insert(InLines.end(),
                 {"select product Bike.CATProduct WheelAssy.1/Rim.1", "fails header KDNGenWksCtxUnclaimCmdHdr",
                  "dump infolist", "dump product Bike.CATProduct", "dump state"});
  const kdn_host_test::ProgramRun In = m_pStore->RunHost(InLines);
  ASSERT_EQ(In.iExitCode, 0) << In.output;
  EXPECT_EQ(LinesStartingWith(In.output, {"  | The answer", "  | The check-in"}),
            std::vector<std::string>{"  | The check-in" + kNotFinished})
      << In.output;
  EXPECT_EQ(Locks().size(), 1u) << "the store kept the lock";
  EXPECT_FALSE(ReadOnly(ProductLine(In.output, "Rim.1", 1))) << In.output;
  EXPECT_EQ(ActionOf(In.output, "dump state").back(), "= ok: clean state") << In.output;
}

// A refusal of the server stays a failure that reads nothing again: the
// check-out answered with an error document leaves the rim read-only and
// unlocked, and the user reads the server's text.
TEST_F(HostCheckInOut, ARefusedCheckOutStaysAFailure) {
  ASSERT_NO_FATAL_FAILURE(Seed(kdn_host_test::DemoStore::DemoFixture()));
  ASSERT_EQ(m_pStore->Admin({"inject", "CheckOut#1", "error = The item is frozen"}).iExitCode, 0);
  std::vector<std::string> Lines = BikeLoaded();
  Lines.insert(Lines.end(), {"select product Bike.CATProduct WheelAssy.1/Rim.1", "attempt header KDNGenWksClaimCmdHdr",
                             "dump infolist", "dump product Bike.CATProduct", "dump state"});
  const kdn_host_test::ProgramRun Out = m_pStore->RunHost(Lines);
  EXPECT_NE(Out.output.find("The item is frozen"), std::string::npos) << Out.output;
  EXPECT_EQ(Out.output.find("were read again"), std::string::npos) << Out.output;
  EXPECT_TRUE(Locks().empty()) << m_pStore->Admin({"dump"}).output;
  EXPECT_TRUE(ReadOnly(ProductLine(Out.output, "Rim.1", 1))) << Out.output;
}

}  // namespace
