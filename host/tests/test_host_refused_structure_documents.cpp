// Structure documents the session refuses, handed over from outside through
// the backbone bus: the host serves a logged-in session, the sender (a
// program of its own) hands it "KDNToCatiaCmd" with the file the listener
// wrote. Each document of the table is refused by the structure request
// with the reason (message 1640), before anything is asked of the server,
// and is then gone from the exchange folder and from the listener's folder,
// so that no refused document waits there as the one to load; what took
// the name of a refused document meanwhile (a folder link re-pointed, a
// newer document) stays. A sound document after them loads, and its file
// stays.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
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
      {"a text of 12 MiB", "<structure key=\"DEMO-P100\">" + std::string(12 * 1024 * 1024, 'x') + "</structure>",
       "a text is longer than the parser's limit of 10,000,000 bytes"},
      {"a comment of 12 MiB", "<!--" + std::string(12 * 1024 * 1024, 'x') + "--><structure key=\"DEMO-P100\"/>",
       "a comment is longer than the parser's limit of 10,000,000 bytes"},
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

  // Races with the refusal: once the exchange folder's copy of a refused
  // document is whole (the copy renamed into place, seen here), something
  // else takes a name, before the session has refused the document (a
  // document of 15 MiB, long to read). What took the name stays; only the
  // refused document goes, its copy and the listener's file it was copied
  // from.
  ASSERT_EQ(0, ::mkdir((Store.Root() + "/outside").c_str(), 0700));
  const std::string Outside = Store.Root() + "/outside/KdnToCatia.xml";
  const std::string Link = Store.Root() + "/link";
  const std::string Newer = "<structure key=\"DEMO-P100\" mode=\"Newer\"/>";
  auto ReplaceAtomically = [](const std::string& iPath, const std::function<void(const std::string&)>& iMake) {
    iMake(iPath + ".new");
    ::rename((iPath + ".new").c_str(), iPath.c_str());
  };
  struct Race {
    const char* what;
    // The path the sender names.
    std::string path;
    std::function<void()> takeTheName;
    std::function<void()> check;
  };
  const Race Races[] = {
      // The sender names the listener's file through a link to the
      // listener's folder, which is re-pointed to a folder outside holding a
      // file of that name.
      {"a folder link re-pointed", Link + "/KdnToCatia.xml",
       [&] {
         ReplaceAtomically(Link, [&](const std::string& iPath) {
           EXPECT_EQ(0, ::symlink((Store.Root() + "/outside").c_str(), iPath.c_str()));
         });
       },
       [&] {
         EXPECT_EQ(kdn_host_test::ReadBytes(Outside), "<outside/>");
         EXPECT_FALSE(Exists(Listener + "/KdnToCatia.xml"));
       }},
      // The listener writes a newer, sound document under its name.
      {"a newer document in the listener's file", Listener + "/KdnToCatia.xml",
       [&] {
         ReplaceAtomically(Listener + "/KdnToCatia.xml",
                           [&](const std::string& iPath) { kdn_test::WriteFile(iPath, Newer); });
       },
       [&] { EXPECT_EQ(kdn_host_test::ReadBytes(Listener + "/KdnToCatia.xml"), Newer); }},
  };
  for (const Race& Case : Races) {
    if (!bServing) break;
    SCOPED_TRACE(Case.what);
    kdn_test::WriteFile(Outside, "<outside/>");
    ::unlink(Link.c_str());
    ASSERT_EQ(0, ::symlink(Listener.c_str(), Link.c_str()));
    kdn_test::WriteFile(Listener + "/KdnToCatia.xml",
                        "<structure key=\"" + std::string(15 * 1024 * 1024, 'x') + "\"/>");
    const int Watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(Watch, 0);
    ASSERT_GE(::inotify_add_watch(Watch, Exchange.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE), 0);
    // Whether the name was taken while the copy still lay there, that is
    // before the refusal removed anything.
    bool bInTime = false;
    kdn_host_test::JoinedThread Watcher([&] {
      alignas(inotify_event) char Events[4096];
      pollfd Poll = {Watch, POLLIN, 0};
      while (::poll(&Poll, 1, 120 * 1000) > 0) {
        const ssize_t n = ::read(Watch, Events, sizeof(Events));
        bool bCopied = false;
        for (ssize_t i = 0; i < n;) {
          const auto* pEvent = reinterpret_cast<const inotify_event*>(Events + i);
          bCopied = bCopied || (pEvent->len && std::string(pEvent->name) == "KdnToCatia.xml");
          i += static_cast<ssize_t>(sizeof(inotify_event) + pEvent->len);
        }
        if (!bCopied) continue;
        Case.takeTheName();
        bInTime = Exists(Exchange + "/KdnToCatia.xml");
        return;
      }
    });
    const kdn_host_test::ProgramRun Run =
        kdn_host_test::RunProgram({Sender, "KDNToCatiaCmd", Case.path}, Store.Root() + "/sender.txt");
    Watcher.join();
    ::close(Watch);
    EXPECT_TRUE(bInTime) << "the name was taken only after the refusal";
    EXPECT_EQ(Run.iExitCode, 4) << Run.output;
    EXPECT_NE(Run.output.find("KDN: KDNToCatiaCmd failed: The structure document is refused: an attribute value is "
                              "longer than the parser's limit"),
              std::string::npos)
        << Run.output;
    EXPECT_FALSE(Exists(Exchange + "/KdnToCatia.xml"));
    Case.check();
  }
  ::unlink(Link.c_str());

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
  for (const auto& Program : kdn_host_test::HostRuns())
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
