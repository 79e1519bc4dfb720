// Structure documents the session refuses, handed over from outside through
// the backbone bus: the host serves a logged-in session, the sender (a
// program of its own) hands it "KDNToCatiaCmd" with the file the listener
// wrote. Each document of the table is refused by the structure request
// with the reason (message 1640), before anything is asked of the server,
// and is then gone from the exchange folder and from the listener's folder,
// so that no refused document waits there as the one to load. A sound
// document after them loads, and its file stays.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;

bool Exists(const std::string& iPath) { return ::access(iPath.c_str(), F_OK) == 0; }

size_t Occurrences(const std::string& iText, const std::string& iWhat) {
  size_t iCount = 0;
  for (size_t iAt = iText.find(iWhat); iAt != std::string::npos; iAt = iText.find(iWhat, iAt + 1)) iCount++;
  return iCount;
}

TEST(HostRefusedStructureDocuments, ARefusedDocumentIsNeitherSentNorLeftBehind) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  const std::string Bus = Store.Root() + "/bus";
  const std::string Listener = Store.Root() + "/listener";
  const std::string Exchange = Store.Root() + "/xmap";
  ASSERT_EQ(0, ::mkdir(Listener.c_str(), 0700));
  kdn_test::EnvGuard Env;
  Env.Set("KDN_BACKBONE_BUS", Bus.c_str());
  Env.Set("KDN_LISTENER_KDNXMAP", Listener.c_str());

  std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(Store.PasswordFile());
  Lines.insert(Lines.end(), {"attempt serve 120", "dump product", "dump state"});
  kdn_host_test::ProgramRun Host;
  kdn_host_test::JoinedThread Serving([&] { Host = Store.RunHost(Lines); });
  const std::string HostOutput = Store.Root() + "/output.txt";
  auto Serves = [&] { return kdn_host_test::ReadBytes(HostOutput).find("  serving: ") != std::string::npos; };
  for (int i = 0; i < 600 && !Serves(); ++i) ::usleep(50 * 1000);
  const bool bServing = Serves() && Exists(Bus + "/KDNBackboneReceiver.sock");
  EXPECT_TRUE(bServing);

  std::string Attributes = "<structure key=\"DEMO-P100\"";
  for (int i = 0; i < 257; ++i) Attributes += " a" + std::to_string(i) + "=\"v\"";
  std::string Deep;
  for (int i = 0; i < 300; ++i) Deep += "<n>";
  for (int i = 0; i < 300; ++i) Deep += "</n>";
  struct Row {
    const char* what;
    std::string document, reason;
  };
  const Row Rows[] = {
      {"a document type", "<!DOCTYPE s [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><s>&e;</s>",
       "it holds a document type"},
      {"257 attributes", Attributes + "/>", "an element has more than 256 attributes"},
      {"a UTF-16 declaration", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><structure key=\"DEMO-P100\"/>",
       "it is declared in the encoding UTF-16; only UTF-8 is read"},
      {"UTF-16 itself", std::string("\xFF\xFE<\0s\0/\0>\0", 10), "it is written in UTF-16; only UTF-8 is read"},
      {"300 levels", Deep, "its elements nest deeper than the parser's limit of 256 levels"},
      {"an attribute of 15 MiB", "<structure key=\"" + std::string(15 * 1024 * 1024, 'x') + "\"/>",
       "an attribute value is longer than the parser's limit of 10,000,000 bytes"},
      {"an element not closed", "<structure key=\"DEMO-P100\">", "it is not well-formed XML ("},
      {"a NUL", std::string("<structure key=\"DEMO-P100\"/>\0<structure key=\"X\"/>", 49), "it holds a NUL character"},
      // No single element: nothing the server could load a structure from.
      {"a word", "hello", "it holds text outside its element; it must be one element"},
      {"blanks only", "  \n\t\n", "it holds no element; it must be one element"},
      {"an empty document", "", "it holds no element; it must be one element"},
      {"two root elements", "<structure key=\"DEMO-P100\"/><structure key=\"DEMO-P110\"/>",
       "it holds 2 elements side by side; it must be one element"},
  };
  const std::string Sender = kdn_host_test::ProgramDir() + "/KDNSender";
  for (const Row& Case : Rows) {
    if (!bServing) break;
    SCOPED_TRACE(Case.what);
    kdn_test::WriteFile(Listener + "/KdnToCatia.xml", Case.document);
    const kdn_host_test::ProgramRun Run = kdn_host_test::RunProgram(
        {Sender, "KDNToCatiaCmd", Listener + "/KdnToCatia.xml"}, Store.Root() + "/sender.txt");
    EXPECT_EQ(Run.iExitCode, 4) << Run.output;
    EXPECT_NE(Run.output.find("KDN: KDNToCatiaCmd failed: The structure document is refused: " + Case.reason),
              std::string::npos)
        << Run.output;
    // Gone from both folders.
    EXPECT_FALSE(Exists(Exchange + "/KdnToCatia.xml"));
    EXPECT_FALSE(Exists(Listener + "/KdnToCatia.xml"));
  }
  // Nothing of them reached the server.
  EXPECT_EQ(Store.Admin({"journal"}).output.find("GetPdmStructureForToCatia"), std::string::npos);

  // A sound document loads; its file stays where the listener wrote it.
  if (bServing) {
    kdn_test::WriteFile(Listener + "/KdnToCatia.xml", "<structure key=\"DEMO-P100\" mode=\"AsSaved\"/>");
    const kdn_host_test::ProgramRun Run = kdn_host_test::RunProgram(
        {Sender, "KDNToCatiaCmd", Listener + "/KdnToCatia.xml"}, Store.Root() + "/sender.txt");
    EXPECT_EQ(Run.iExitCode, 0) << Run.output;
    EXPECT_NE(Run.output.find("KDN: KDNToCatiaCmd finished"), std::string::npos) << Run.output;
    EXPECT_TRUE(Exists(Listener + "/KdnToCatia.xml"));
    EXPECT_TRUE(Exists(Exchange + "/KdnToCatia.xml"));
  }
  for (const auto& Program : kdn_host_test::PeerPrograms(kdn_host_test::HostProgram()))
    if (Program.second == Store.Root() + "/script.kdn") ::kill(Program.first, SIGTERM);
  Serving.join();
  ASSERT_EQ(Host.iExitCode, 0) << Host.output;
  // The user at the session read each refusal; the bike loaded once.
  for (const Row& Case : Rows)
    EXPECT_NE(Host.output.find("  box error \"Error 1640\": The structure document is refused: " + Case.reason),
              std::string::npos)
        << Case.what << ": " << Host.output;
  EXPECT_EQ(ActionOf(Host.output, "dump product").size(), 18u) << Host.output;
  EXPECT_EQ(ActionOf(Host.output, "dump state").back(), "= ok: clean state") << Host.output;
  const std::string Journal = Store.Admin({"journal"}).output;
  EXPECT_EQ(Occurrences(Journal, "<pdmStructure>"), 1u) << Journal;
}

}  // namespace
