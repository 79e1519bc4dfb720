// The main road end to end through the host against the peer on its SQLite
// store, as a user walks it: the login dialog, the bike found in the query
// dialog, "LoadStructure" from its result line's context menu. The load's
// requests in the peer's journal, the exchange folder, the product tree and
// the state the session is left in are compared with what the demo store
// holds; the load leaves no document modified, a second load with nothing
// changed downloads, asks and opens nothing, and a load that fails (the
// file-transfer program, a refused file, an expired session) leaves a clean
// state and no set-aside file behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kLoad = "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure";

class HostRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    m_PasswordFile = m_Store.PasswordFile();
  }
  // Logged in through the dialog, the bike found in the query dialog.
  std::vector<std::string> BikeFound() const {
    return kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
  }
  // The peer's runs as "soap ACTION" or "file ACTION", in order.
  std::vector<std::string> Journal() const {
    std::vector<std::string> Runs;
    for (const std::string& Line : kdn_host_test::Lines(m_Store.Admin({"journal"}).output)) {
      if (Line.rfind("== run ", 0) != 0) continue;
      std::vector<std::string> Words;
      size_t iStart = 0;
      while (iStart < Line.size()) {
        const size_t iEnd = std::min(Line.find(' ', iStart), Line.size());
        Words.push_back(Line.substr(iStart, iEnd - iStart));
        iStart = iEnd + 1;
      }
      if (Words.size() < 6) continue;
      Runs.push_back(Words[4] + " " + Words[5].substr(0, Words[5].find('#')));
    }
    return Runs;
  }
  // The CATIA files of the exchange folder (no request, answer or record
  // files).
  std::vector<std::string> CatiaFiles() const { return kdn_host_test::StoreCatiaFiles(m_Store); }
  std::set<std::string> VaultContents() const { return kdn_host_test::StoreVaultContents(m_Store); }
  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
};

// Road A: the requests of the load in order (one multi-level expansion, one
// download run), every file of the structure downloaded and recorded, the
// registry filled under the bike's part number only, a clean state.
TEST_F(HostRoad, TheQueryDialogsLoadBringsTheWholeStructure) {
  std::vector<std::string> Lines = BikeFound();
  Lines.insert(Lines.end(), {kLoad, "dump windows", "dump registry", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(Journal(), (std::vector<std::string>{"soap Login", "soap GetPdmSessionInformation", "soap Query",
                                                 "soap MultiExpand", "file download"}));
  const std::vector<std::string> Files = {"Bike.CATProduct", "Blade.CATPart", "ForkAssy.CATProduct",
                                          "FrameAssy.CATProduct", "Hub.CATPart", "Lug.CATPart", "Rim.CATPart",
                                          "Saddle.CATPart", "Tube.CATPart", "WheelAssy.CATProduct"};
  EXPECT_EQ(CatiaFiles(), Files);
  const std::set<std::string> Vault = VaultContents();
  const std::string Record = kdn_host_test::ReadBytes(m_Store.Root() + "/xmap/KDNDownloadedFiles.xml");
  for (const std::string& Name : Files) {
    SCOPED_TRACE(Name);
    EXPECT_EQ(Vault.count(kdn_host_test::ReadBytes(m_Store.Root() + "/xmap/" + Name)), 1u);
    EXPECT_NE(Record.find("\"" + Name + "\""), std::string::npos) << Record;
  }
  EXPECT_EQ(LinesStartingWith(Run.output, {"  1. ", "= ok: 1 window"}),
            (std::vector<std::string>{"  1. \"Bike.CATProduct\" current 800x600", "= ok: 1 window"}));
  // One relation entry per instance, one file per part number, and the
  // links of one root: the bike's.
  EXPECT_EQ(LinesStartingWith(Run.output, {"  registry InstanceInfoToPdmRel: "}).size(), 13u);
  EXPECT_EQ(LinesStartingWith(Run.output, {"  registry PartNumberToPdmFile: "}).size(), 10u);
  const std::vector<std::string> Links = LinesStartingWith(Run.output, {"  registry LinksSetForPartNumber: "});
  ASSERT_EQ(Links.size(), 1u) << Run.output;
  EXPECT_EQ(Links[0].rfind("  registry LinksSetForPartNumber: BIKE-100 -> [DEMO-P100, ", 0), 0u) << Links[0];
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"});
}

// The same load again, nothing changed on the server: the structure is
// expanded again but nothing is downloaded, asked or opened again, the tree,
// the files and the window stay as they were. The first load left no
// document modified (the documents' files place every instance where the
// server's structure does), so the reload has no change to discard: the
// answer queued for a question stays unused.
TEST_F(HostRoad, AReloadWithNothingChangedDownloadsNothing) {
  std::vector<std::string> Lines = BikeFound();
  Lines.insert(Lines.end(), {kLoad, "dump product", "dump xmap", "answer Yes", kLoad, "dump product", "dump xmap",
                             "dump infolist", "dump windows", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(Journal(), (std::vector<std::string>{"soap Login", "soap GetPdmSessionInformation", "soap Query",
                                                 "soap MultiExpand", "file download", "soap MultiExpand"}));
  const std::vector<std::string> First = ActionOf(Run.output, "dump product", 1);
  ASSERT_EQ(First.size(), 18u) << Run.output;
  for (const std::string& Line : First) EXPECT_EQ(Line.find(" dirty"), std::string::npos) << Line;
  EXPECT_EQ(ActionOf(Run.output, "dump product", 2), First);
  // The CATIA files byte for byte as the first load left them.
  const auto CatiaLines = kdn_host_test::CatiaFileLines;
  const std::vector<std::string> Files = CatiaLines(ActionOf(Run.output, "dump xmap", 1));
  EXPECT_EQ(Files.size(), 10u) << Run.output;
  EXPECT_EQ(CatiaLines(ActionOf(Run.output, "dump xmap", 2)), Files);
  EXPECT_EQ(Run.output.find("  box "), std::string::npos) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: the information list", "= ok: 1 window", "= ok: clean state"}),
            (std::vector<std::string>{"= ok: the information list is empty", "= ok: 1 window", "= ok: clean state"}));
}

// The synchronised tree and the load registry after a load, after the same
// load again, and after a load again once a designer changed one document:
// the registry each time as after the first load, the tree too, the changed
// document kept as the designer left it.
TEST_F(HostRoad, TheTreeAndTheRegistryAfterAReloadAreAsAfterTheFirstLoad) {
  std::vector<std::string> Lines = BikeFound();
  Lines.insert(Lines.end(), {kLoad, "dump product", "dump registry", kLoad, "dump product", "dump registry",
                             "edit product Hub.CATPart . Nomenclature hub-changed", "dump product", kLoad,
                             "dump product", "dump registry", "dump state"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(Journal(), (std::vector<std::string>{"soap Login", "soap GetPdmSessionInformation", "soap Query",
                                                 "soap MultiExpand", "file download", "soap MultiExpand",
                                                 "soap MultiExpand"}));
  const std::vector<std::string> Tree = ActionOf(Run.output, "dump product", 1);
  const std::vector<std::string> Registry = ActionOf(Run.output, "dump registry", 1);
  ASSERT_EQ(Tree.size(), 18u) << Run.output;
  ASSERT_GT(Registry.size(), 30u) << Run.output;
  // An instance is known by its father's part number and its name.
  for (const char* pcEntry : {"  registry InstanceInfoToPdmRel: WHEEL-120/Hub.1 -> DEMO-R123",
                              "  registry PersInstAttrNvSet: WHEEL-120/Hub.1 -> {IgnoreAtUpdateInst=false}",
                              "  registry PdmRelKeyToInstanceInfo: DEMO-R123 -> [WHEEL-120/Hub.1]"})
    EXPECT_NE(std::find(Registry.begin(), Registry.end(), pcEntry), Registry.end()) << pcEntry << "\n" << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump product", 2), Tree);
  EXPECT_EQ(ActionOf(Run.output, "dump registry", 2), Registry);
  // The change shows before the third load, and stays after it.
  std::vector<std::string> Changed = ActionOf(Run.output, "dump product", 3);
  ASSERT_EQ(Changed.size(), Tree.size()) << Run.output;
  size_t iDirty = 0;
  for (size_t i = 0; i < Changed.size(); ++i) {
    std::string Line = Changed[i];
    const size_t iAt = Line.find(" dirty");
    if (iAt == std::string::npos) continue;
    ++iDirty;
    EXPECT_NE(Line.find("Hub.CATPart"), std::string::npos) << Line;
    EXPECT_EQ(Line.erase(iAt, 6), Tree[i]);
  }
  EXPECT_EQ(iDirty, 2u) << "the hub below each wheel";
  EXPECT_EQ(ActionOf(Run.output, "dump product", 4), Changed);
  EXPECT_EQ(ActionOf(Run.output, "dump registry", 3), Registry);
  EXPECT_EQ(Run.output.find("  box "), std::string::npos) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"});
}

// A load that cannot get its files fails, opens nothing, says why and leaves
// a clean state with no file set aside.
TEST_F(HostRoad, AFailedLoadOpensNothingAndLeavesACleanState) {
  struct Row {
    const char* pcCase;
    std::vector<std::string> Inject;  // admin inject words; {"tamper"}: Hub's vault file altered
    std::string Seen;                 // a line the user reads
    bool bFails = true;               // whether the load's action fails
  } Rows[] = {
      {"the file-transfer program fails without an answer",
       {"download", "exit = 22; response = none"},
       "  | The file transfer program could not download the files."},
      {"a file refused by the server", {"tamper"}, "  | Hub.CATPart ( the vault file does not match its checksum )"},
      {"the file-transfer program killed at the time-out",
       {"download", "delay = forever"},
       "  box error \"Error 1111\": The file transfer program failed for an unknown reason. -> OK (no answer "
       "queued: the safe default)"},
      // The load ends quietly; the user reads that the session ended, and the
      // load was not done.
      {"the session expired at the expansion",
       {"MultiExpand", "SESSION_TIMEOUT"},
       "  event: KDNSessionStateNotif::LoginExpired"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    kdn_host_test::DemoStore Store;
    ASSERT_TRUE(Store.Seed(kdn_host_test::DemoStore::DemoFixture()));
    if (r.Inject[0] == "tamper") {
      std::error_code Ignored;
      for (const auto& Entry : std::filesystem::directory_iterator(Store.Root() + "/peer.db.vault", Ignored))
        if (kdn_host_test::ReadBytes(Entry.path().string()).find("HUB-122") != std::string::npos)
          kdn_test::WriteFile(Entry.path().string(), "tampered");
    } else {
      ASSERT_EQ(Store.Admin({"inject", r.Inject[0], r.Inject[1]}).iExitCode, 0);
    }
    const std::string PasswordFile = Store.Root() + "/password.txt";
    kdn_test::WritePrivateFile(PasswordFile, "demo-Passw0rd");
    m_PasswordFile = PasswordFile;
    std::vector<std::string> Lines = {"set KDN_SYSTEMCALL_TIMEOUT 2"};
    const std::vector<std::string> Found = BikeFound();
    Lines.insert(Lines.end(), Found.begin(), Found.end());
    // The load fails as the user reads it; the road goes on to what it left.
    Lines.insert(Lines.end(),
                 {std::string(r.bFails ? "fails " : "") + kLoad, "dump infolist", "dump windows", "dump state"});
    const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    EXPECT_EQ(LinesStartingWith(Run.output, {"= failed as expected: "}).size(), r.bFails ? 1u : 0u) << Run.output;
    EXPECT_NE(Run.output.find(r.Seen + "\n"), std::string::npos) << Run.output;
    EXPECT_NE(Run.output.find("\n= ok: 0 windows\n"), std::string::npos) << Run.output;
    EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean", "= ok: not clean"}),
              std::vector<std::string>{"= ok: clean state"});
    std::error_code Ignored;
    for (const auto& Entry : std::filesystem::directory_iterator(Store.Root() + "/xmap", Ignored))
      EXPECT_EQ(Entry.path().filename().string().rfind("KDNBACKUP_", 0), std::string::npos);
  }
}

}  // namespace

// The reload with tracing on looks every session setting up again instead of
// taking the answers kept from the first load: the needed files, the
// downloads, the record, the registry and the opened documents are the same
// either way.
TEST_F(HostRoad, AReloadGivesWhatTheFullSearchWithTracingOnGives) {
  const std::vector<std::string> Dumps = {"dump product", "dump registry", "dump xmap", "dump windows"};
  struct Road {
    std::vector<std::string> Product, Registry, CatiaFiles, Windows;
    std::string Record;
    bool bTraceWritten = false;
  };
  auto Reload = [&](kdn_host_test::DemoStore& Store, const std::string& PasswordFile, bool bTraced) {
    Road Result;
    kdn_test::EnvGuard Env;
    if (bTraced) Env.Set("KDN_DEBUG", "ON");
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(PasswordFile, "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), {kLoad, "answer Yes", kLoad});
    Lines.insert(Lines.end(), Dumps.begin(), Dumps.end());
    const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
    EXPECT_EQ(Run.iExitCode, 0) << Run.output.substr(0, 4000);
    // Only the dumps' own lines: the trace writes lines of its own between
    // them.
    auto DumpLines = [&](const std::string& Echo) {
      std::vector<std::string> Kept;
      for (const std::string& Line : kdn_host_test::ActionOf(Run.output, Echo))
        if (Line.rfind("  ", 0) == 0 || Line.rfind("= ", 0) == 0 || Line.rfind("> ", 0) == 0) Kept.push_back(Line);
      return Kept;
    };
    Result.Product = DumpLines("dump product");
    Result.Registry = DumpLines("dump registry");
    Result.CatiaFiles = kdn_host_test::CatiaFileLines(DumpLines("dump xmap"));
    Result.Windows = DumpLines("dump windows");
    // The record's files in order (their dates are those of the store's
    // seeding).
    const std::string Record = kdn_host_test::ReadBytes(Store.Root() + "/xmap/KDNDownloadedFiles.xml");
    for (size_t i = Record.find(" name=\""); i != std::string::npos; i = Record.find(" name=\"", i + 1))
      Result.Record += Record.substr(i + 7, Record.find('"', i + 7) - i - 7) + "\n";
    Result.bTraceWritten = Run.output.find("start node:'") != std::string::npos;
    return Result;
  };
  const Road Kept = Reload(m_Store, m_PasswordFile, false);
  kdn_host_test::DemoStore TracedStore;
  ASSERT_TRUE(TracedStore.Seed(kdn_host_test::DemoStore::DemoFixture()));
  const std::string TracedPassword = TracedStore.Root() + "/password.txt";
  kdn_test::WritePrivateFile(TracedPassword, "demo-Passw0rd");
  const Road Full = Reload(TracedStore, TracedPassword, true);
  EXPECT_FALSE(Kept.bTraceWritten);
  EXPECT_TRUE(Full.bTraceWritten);
  ASSERT_EQ(Kept.Product.size(), 18u);
  EXPECT_EQ(Full.Product, Kept.Product);
  EXPECT_FALSE(Kept.Registry.empty());
  EXPECT_EQ(Full.Registry, Kept.Registry);
  EXPECT_EQ(Kept.CatiaFiles.size(), 10u);
  EXPECT_EQ(Full.CatiaFiles, Kept.CatiaFiles);
  EXPECT_EQ(Full.Windows, Kept.Windows);
  EXPECT_FALSE(Kept.Record.empty());
  EXPECT_EQ(Full.Record, Kept.Record);
}
