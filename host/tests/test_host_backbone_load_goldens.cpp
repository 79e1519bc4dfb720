// The load from outside as the user meets it: the session served on the
// backbone bus, the sender program handing it "KDNToCatiaCmd" with the
// structure file the listener wrote, against the peer on its SQLite store.
// What the session shows while it serves, the sender's answer, the windows,
// the product tree, the exchange folder and the state the session is left in
// are compared with golden texts:
// - the bike loads, the hidden PDM window of the load is gone, a clean state;
// - a main load that fails (the file transfer fails), and the open of a
//   drawing as the root that fails, are the command's failure: the user
//   reads the message once, the sender is answered with it and ends with 4,
//   nothing of the load stays behind;
// - a load that waits for its before-load program keeps the hidden PDM window
//   it was built from while it waits, goes on when the program has ended and
//   takes the window with it when it ends.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace kdn_backbone_load_goldens {

const char* const kBlgDocument = "<structure key=\"DEMO-P100\" mode=\"AsSaved\"/>";

class HostBackboneLoadGoldens : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    m_Listener = m_Store.Root() + "/listener";
    ASSERT_EQ(0, ::mkdir(m_Listener.c_str(), 0700));
    m_Env.Set("KDN_BACKBONE_BUS", (m_Store.Root() + "/bus").c_str());
    m_Env.Set("KDN_LISTENER_KDNXMAP", m_Listener.c_str());
    kdn_test::WriteFile(m_Listener + "/KdnToCatia.xml", kBlgDocument);
  }

  // Logged in through the login dialog, serving (iServe: "serve 120" or
  // "attempt serve 120"), then iAfter. While the host serves, the sender
  // hands it iCommand; iWhileStopped runs once the host has stopped serving
  // and printed the line iStoppedMark (empty: nothing to wait for). Returns
  // the host's output from the serve line on, the store's folder written
  // "STORE" and the download record's digest left out; *pSender gets the
  // sender's output and exit code.
  std::string ServeRun(const std::string& iServe, const std::string& iCommand, const std::vector<std::string>& iAfter,
                       kdn_host_test::ProgramRun* pSender, const std::string& iStoppedMark = std::string(),
                       const std::function<void()>& iWhileStopped = nullptr) {
    std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(m_Store.PasswordFile());
    Lines.push_back(iServe);
    Lines.insert(Lines.end(), iAfter.begin(), iAfter.end());
    kdn_host_test::ProgramRun Host;
    {
      kdn_host_test::JoinedThread Serving([&] { Host = m_Store.RunHost(Lines); });
      const std::string Output = m_Store.Root() + "/output.txt";
      auto Printed = [&](const std::string& iText) {
        for (int i = 0; i < 1200; ++i) {
          if (kdn_host_test::ReadBytes(Output).find(iText) != std::string::npos) return true;
          ::usleep(50 * 1000);
        }
        return false;
      };
      const bool bServing =
          Printed("  serving: ") && ::access((m_Store.Root() + "/bus/KDNBackboneReceiver.sock").c_str(), F_OK) == 0;
      EXPECT_TRUE(bServing);
      if (bServing)
        *pSender = kdn_host_test::RunProgram(
            {kdn_host_test::ProgramDir() + "/KDNSender", iCommand, m_Listener + "/KdnToCatia.xml"},
            m_Store.Root() + "/sender.txt");
      for (const auto& Program : kdn_host_test::HostRuns())
        if (Program.second == m_Store.Root() + "/script.kdn") ::kill(Program.first, SIGTERM);
      if (!iStoppedMark.empty()) {
        EXPECT_TRUE(Printed(iStoppedMark));
        if (iWhileStopped) iWhileStopped();
      }
    }
    EXPECT_EQ(Host.iExitCode, 0) << Host.output;
    std::string Text;
    bool bFromServe = false;
    for (std::string Line : kdn_host_test::Lines(Host.output)) {
      if (Line == "> " + iServe) bFromServe = true;
      if (!bFromServe || Line.empty()) continue;
      Line = m_Store.Normalised(Line);
      if (Line.rfind("kdn-host: ", 0) == 0) continue;
      Text += Line + "\n";
    }
    return Text;
  }

  kdn_host_test::DemoStore m_Store;
  kdn_test::EnvGuard m_Env;
  std::string m_Listener;
};

const std::string kBlgStateClean = kdn_host_test::Joined(kdn_host_test::CleanStateDump());

const char* const kBlgBikeProduct =
    "> dump product\n"
    "  BIKE-100 (Bike.CATProduct) read-only file=DEMO-P100\n"
    "    FrameAssy.1 -> FRAME-110 (FrameAssy.CATProduct) read-only rel=DEMO-R110 file=DEMO-P110\n"
    "      Tube.1 -> TUBE-111 (Tube.CATPart) read-only rel=DEMO-R111 file=DEMO-T111\n"
    "      Tube.2 -> TUBE-111 (Tube.CATPart) @(1 0 0 0 1 0 0 0 1 0 200 0) read-only rel=DEMO-R112 file=DEMO-T111\n"
    "      Lug.1 -> LUG-112 (Lug.CATPart) @(1 0 0 0 1 0 0 0 1 0 100 0) read-only rel=DEMO-R113 file=DEMO-T112\n"
    "      ForkAssy.1 -> FORK-115 (ForkAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 400 0 0) read-only rel=DEMO-R114 "
    "file=DEMO-P115\n"
    "        Blade.1 -> BLADE-116 (Blade.CATPart) @(1 0 0 0 1 0 0 0 1 0 -50 0) read-only rel=DEMO-R116 file=DEMO-T116\n"
    "        Blade.2 -> BLADE-116 (Blade.CATPart) @(1 0 0 0 1 0 0 0 1 0 50 0) read-only rel=DEMO-R117 file=DEMO-T116\n"
    "        Lug.2 -> LUG-112 (Lug.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 100) read-only rel=DEMO-R118 file=DEMO-T112\n"
    "    WheelAssy.1 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 -500 0 0) read-only rel=DEMO-R120 "
    "file=DEMO-P120\n"
    "      Rim.1 -> RIM-121 (Rim.CATPart) read-only rel=DEMO-R122 file=DEMO-T121\n"
    "      Hub.1 -> HUB-122 (Hub.CATPart) read-only rel=DEMO-R123 file=DEMO-T122\n"
    "    WheelAssy.2 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 500 0 0) read-only rel=DEMO-R121 "
    "file=DEMO-P120\n"
    "      Rim.1 -> RIM-121 (Rim.CATPart) read-only rel=DEMO-R122 file=DEMO-T121\n"
    "      Hub.1 -> HUB-122 (Hub.CATPart) read-only rel=DEMO-R123 file=DEMO-T122\n"
    "    Saddle.1 -> SADDLE-130 (Saddle.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 600) read-only rel=DEMO-R130 file=DEMO-T130\n"
    "= ok: 16 products in the tree of Bike.CATProduct\n";

// The bike's window, the load's hidden PDM window gone.
const char* const kBlgBikeWindow =
    "> dump windows\n"
    "  1. \"Bike.CATProduct (AsSaved)\" current 800x600\n"
    "= ok: 1 window\n";

// The sender's structure loads as the query dialog's load brings it; the
// sender is answered that the command finished.
TEST_F(HostBackboneLoadGoldens, TheSendersStructureLoadsAndNothingOfTheLoadStays) {
  kdn_host_test::ProgramRun Sender;
  const std::string Text =
      ServeRun("serve 120", "KDNToCatiaCmd", {"dump windows", "dump product", "dump xmap", "dump state"}, &Sender);
  EXPECT_EQ(Sender.iExitCode, 0) << Sender.output;
  EXPECT_NE(Sender.output.find("KDN: KDNToCatiaCmd finished"), std::string::npos) << Sender.output;
  EXPECT_EQ(Text, std::string("> serve 120\n"
                          "  serving: programs outside the session can hand it commands now\n"
                          "  request KDNToCatiaCmd with KdnToCatia.xml: KDNToCatiaCmd finished\n"
                          "= ok: served the session until told to stop: 16 products loaded (Bike.CATProduct), 10 "
                          "files downloaded\n") +
                          kBlgBikeWindow + kBlgBikeProduct +
                          "> dump xmap\n"
                          "  Bike.CATProduct 351 0600 c976c18eeb8bbc34\n"
                          "  Blade.CATPart 85 0600 e5362bb72e242051\n"
                          "  ForkAssy.CATProduct 280 0600 6117145abc85e1f1\n"
                          "  FrameAssy.CATProduct 327 0600 851942a5acc01dd5\n"
                          "  Hub.CATPart 76 0600 e282fe160d3d9fe4\n"
                          "  KDNDownloadedFiles.xml 1129 0600\n"
                          "  KdnToCatia.xml 43 0644 3b265a5b2271d50f\n"
                          "  Lug.CATPart 86 0600 2f6115d22db9eb27\n"
                          "  Rim.CATPart 76 0600 fbdd31a204d52acf\n"
                          "  Saddle.CATPart 82 0600 bd6a47796905da4f\n"
                          "  Tube.CATPart 78 0600 69d83cd94a233b30\n"
                          "  WheelAssy.CATProduct 162 0600 b37fdd0a8621f3ea\n"
                          "= ok: 12 entries in the exchange folder STORE/xmap\n" +
                          kBlgStateClean);
}

TEST_F(HostBackboneLoadGoldens, AFailedMainLoadIsTheSendersFailureWithItsMessage) {
  // The lug's file in the server's vault is damaged: its transfer fails.
  const std::string Prefix = "file DEMO-T112 Lug.CATPart version 1 sha256 ";
  const std::vector<std::string> Vault = kdn_host_test::LinesStartingWith(m_Store.Admin({"dump"}).output, {Prefix});
  ASSERT_EQ(Vault.size(), 1u);
  const std::string Checksum = Vault[0].substr(Prefix.size(), Vault[0].find(' ', Prefix.size()) - Prefix.size());
  kdn_test::WriteFile(m_Store.Root() + "/peer.db.vault/" + Checksum, "damaged");
  kdn_host_test::ProgramRun Sender;
  const std::string Text = ServeRun("attempt serve 120", "KDNToCatiaCmd",
                                    {"close KDNInfoListDialog", "dump windows", "dump xmap", "dump state"}, &Sender);
  EXPECT_EQ(Sender.iExitCode, 4) << Sender.output;
  EXPECT_NE(Sender.output.find("KDN: KDNToCatiaCmd failed: The following files could not be downloaded:\n"
                               "Lug.CATPart\n"),
            std::string::npos)
      << Sender.output;
  EXPECT_EQ(Text, std::string("> attempt serve 120\n"
                          "  serving: programs outside the session can hand it commands now\n"
                          "  dialog built: KDNInfoListDialog\n"
                          "  dialog shown: KDNInfoListDialog\n"
                          "  box question \"File transfer\": Some files could not be downloaded. The information list "
                          "names them. -> OK (no answer queued: the safe default)\n"
                          "  box error \"Error 1016\": The following files could not be downloaded:\n"
                          "Lug.CATPart\n"
                          " -> OK (no answer queued: the safe default)\n"
                          "  request KDNToCatiaCmd with KdnToCatia.xml: KDNToCatiaCmd failed: The following files "
                          "could not be downloaded:\n"
                          "Lug.CATPart\n"
                          "= ok: attempted, it failed: served the session until told to stop; an error was shown: "
                          "\"Error 1016\": The following files could not be downloaded: Lug.CATPart \n"
                          "> close KDNInfoListDialog\n"
                          "  dialog destroyed: KDNInfoListDialog\n"
                          "= ok: \"Information list\" closed\n"
                          "> dump windows\n"
                          "= ok: 0 windows\n"
                          "> dump xmap\n"
                          "  Bike.CATProduct 351 0600 c976c18eeb8bbc34\n"
                          "  Blade.CATPart 85 0600 e5362bb72e242051\n"
                          "  ForkAssy.CATProduct 280 0600 6117145abc85e1f1\n"
                          "  FrameAssy.CATProduct 327 0600 851942a5acc01dd5\n"
                          "  Hub.CATPart 76 0600 e282fe160d3d9fe4\n"
                          "  KDNDownloadedFiles.xml 1025 0600\n"
                          "  KdnToCatia.xml 43 0644 3b265a5b2271d50f\n"
                          "  Rim.CATPart 76 0600 fbdd31a204d52acf\n"
                          "  Saddle.CATPart 82 0600 bd6a47796905da4f\n"
                          "  Tube.CATPart 78 0600 69d83cd94a233b30\n"
                          "  WheelAssy.CATProduct 162 0600 b37fdd0a8621f3ea\n"
                          "= ok: 11 entries in the exchange folder STORE/xmap\n") +
                          kBlgStateClean);
}

TEST_F(HostBackboneLoadGoldens, TheHiddenWindowStaysWhileTheLoadWaitsForItsProgram) {
  const std::string Xmap = m_Store.Root() + "/xmap";
  const std::string Program = m_Store.Root() + "/before-load.sh";
  // It writes its arguments, then waits (at most a minute) for the test to
  // release it, and approves the load.
  kdn_test::WriteFile(Program, "#!/bin/sh\n"
                               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                   m_Store.Root() + "/before-load.args\"\n"
                                   "i=0\n"
                                   "while [ ! -e \"" +
                                   m_Store.Root() +
                                   "/release\" ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done\n"
                                   "exit 0\n");
  ASSERT_EQ(::chmod(Program.c_str(), 0700), 0);
  ASSERT_TRUE(m_Store.AddToSchema("<settings><setting name=\"OnBeforeLoadCB\" value=\"" + Program + "\"/></settings>"));
  kdn_host_test::ProgramRun Sender;
  const std::string Text = ServeRun(
      "serve 120", "KDNToCatiaCmd",
      {"dump windows", "dump state", "wait file Bike.CATProduct 60", "dump windows", "dump product", "dump state"},
      &Sender,
      "= ok: served the session", [&] {
        // Released once the host has shown the window the load waits with.
        for (int i = 0; i < 600; ++i) {
          const std::string Output = kdn_host_test::ReadBytes(m_Store.Root() + "/output.txt");
          if (Output.find("> dump state") != std::string::npos) break;
          ::usleep(50 * 1000);
        }
        kdn_test::WriteFile(m_Store.Root() + "/release", "go\n");
      });
  EXPECT_EQ(Sender.iExitCode, 0) << Sender.output;
  EXPECT_EQ(kdn_host_test::ReadBytes(m_Store.Root() + "/before-load.args"),
            "-r\nOnBeforeLoadCB\n-id\nDEMO-P100\n-f\nBike.CATProduct\n");
  EXPECT_EQ(Text, std::string("> serve 120\n"
                          "  serving: programs outside the session can hand it commands now\n"
                          "  request KDNToCatiaCmd with KdnToCatia.xml: KDNToCatiaCmd finished\n"
                          "= ok: served the session until told to stop\n"
                          "> dump windows\n"
                          "  1. \"BIKE-100 (logged in as demo, database: DemoDB)\" current hidden 800x600\n"
                          "  pdm 1. \"BIKE-100 (logged in as demo, database: DemoDB)\" KDN_PDM_WINDOW_TYPE_REGULAR, 1 "
                          "root\n"
                          "= ok: 1 window, 1 PDM window\n") +
                          kBlgStateClean +
                          "> wait file Bike.CATProduct 60\n"
                          "= ok: STORE/xmap/Bike.CATProduct exists (351 bytes): 16 products loaded (Bike.CATProduct), "
                          "10 files downloaded\n" +
                          kBlgBikeWindow + kBlgBikeProduct + kBlgStateClean);
}

}  // namespace kdn_backbone_load_goldens

namespace kdn_backbone_load_goldens {

// A drawing as the structure's root opens by itself; its file cannot be
// transferred (damaged in the vault): the open's failure is the command's,
// shown once and answered to the sender with its message.
TEST_F(HostBackboneLoadGoldens, AFailedOpenOfADrawingIsTheSendersFailure) {
  kdn_test::WriteFile(m_Listener + "/KdnToCatia.xml", "<structure key=\"DEMO-D100\" mode=\"AsSaved\"/>");
  const std::string Prefix = "file DEMO-D100 Bike.CATDrawing version 1 sha256 ";
  const std::vector<std::string> Vault = kdn_host_test::LinesStartingWith(m_Store.Admin({"dump"}).output, {Prefix});
  ASSERT_EQ(Vault.size(), 1u);
  const std::string Checksum = Vault[0].substr(Prefix.size(), Vault[0].find(' ', Prefix.size()) - Prefix.size());
  kdn_test::WriteFile(m_Store.Root() + "/peer.db.vault/" + Checksum, "damaged");
  kdn_host_test::ProgramRun Sender;
  const std::string Text = ServeRun("attempt serve 120", "KDNToCatiaCmd",
                                    {"close KDNInfoListDialog", "dump windows", "dump xmap", "dump state"}, &Sender);
  EXPECT_EQ(Sender.iExitCode, 4) << Sender.output;
  EXPECT_NE(Sender.output.find("KDN: KDNToCatiaCmd failed: The following files could not be downloaded:\n"
                               "Bike.CATDrawing\n"),
            std::string::npos)
      << Sender.output;
  EXPECT_EQ(Text, std::string("> attempt serve 120\n"
                          "  serving: programs outside the session can hand it commands now\n"
                          "  dialog built: KDNInfoListDialog\n"
                          "  dialog shown: KDNInfoListDialog\n"
                          "  box question \"File transfer\": Some files could not be downloaded. The information list "
                          "names them. -> OK (no answer queued: the safe default)\n"
                          "  box error \"Error 1016\": The following files could not be downloaded:\n"
                          "Bike.CATDrawing\n"
                          " -> OK (no answer queued: the safe default)\n"
                          "  request KDNToCatiaCmd with KdnToCatia.xml: KDNToCatiaCmd failed: The following files "
                          "could not be downloaded:\n"
                          "Bike.CATDrawing\n"
                          "= ok: attempted, it failed: served the session until told to stop; an error was shown: "
                          "\"Error 1016\": The following files could not be downloaded: Bike.CATDrawing \n"
                          "> close KDNInfoListDialog\n"
                          "  dialog destroyed: KDNInfoListDialog\n"
                          "= ok: \"Information list\" closed\n"
                          "> dump windows\n"
                          "= ok: 0 windows\n"
                          "> dump xmap\n"
                          "  KdnToCatia.xml 43 0644 b338a000ad0c1a43\n"
                          "= ok: 1 entry in the exchange folder STORE/xmap\n") +
                          kBlgStateClean);
}

}  // namespace kdn_backbone_load_goldens
