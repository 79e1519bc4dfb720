/*
 * Gives each test its own temporary folder tree and the helpers to drive the peer in it. A test
 * writes its inputs first (scripted responses, control text, a request), builds an argument vector
 * with Soap or Transfer, and hands it to Run, which calls the peer in-process. What the peer did
 * is then read from the exchange folder or from the journal in the peer folder. The helpers find
 * each other's files through paths derived from m_Root, so they work only after SetUp.
 */
#ifndef KDNPdmPeer_PeerTestFixture_h
#define KDNPdmPeer_PeerTestFixture_h
// The peer's tests: a private folder with a peer folder and an exchange
// folder, the argument vectors the connector builds, and the peer run
// in-process or as the built program.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "KDNPdmPeer.h"
#include "KDNPdmPeerJournal.h"

namespace peer_test {

const char* const kPassword = "Canary-pw-7731";
// The login text repeats kPassword by hand, so the two must be changed together. The database name
// holds an escaped ampersand and reads back as "DB & 1" once parsed.
const char* const kLoginXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><request customization=\"C\"><function name=\"login\"><o>"
    "<a name=\"User\">alice</a><a name=\"Password\">Canary-pw-7731</a><a name=\"LoginDatabase\">DB &amp; 1</a>"
    "</o></function></request>";

// A missing file reads as an empty string, just like an empty one; Exists tells the two apart.
inline std::string ReadAll(const std::string& iPath) {
  std::ifstream In(iPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}
inline void WriteAll(const std::string& iPath, const std::string& iText) {
  std::ofstream Out(iPath, std::ios::binary | std::ios::trunc);
  Out << iText;
}
// lstat looks at the link itself, so a symbolic link counts as existing even when its target does
// not.
inline bool Exists(const std::string& iPath) {
  struct stat Status;
  return ::lstat(iPath.c_str(), &Status) == 0;
}

// The built peer program, beside the test program: in the test flavour the
// one built with the sanitizers.
#ifndef KDN_PDM_PEER_PROGRAM
#define KDN_PDM_PEER_PROGRAM "KDNPdmPeer"
#endif
// readlink adds no terminating zero, hence the string built from Length. The name after the last
// slash is replaced: /b/tests gives /b/ plus the program name. If the link cannot be read, the
// bare program name is left.
inline std::string PeerProgram() {
  char Self[4096];
  const ssize_t Length = ::readlink("/proc/self/exe", Self, sizeof Self - 1);
  const std::string Path(Self, Length > 0 ? static_cast<size_t>(Length) : 0);
  return Path.substr(0, Path.rfind('/') + 1) + KDN_PDM_PEER_PROGRAM;
}

class PeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so it needs a buffer it may change; m_Root is
    // set only once the folder exists.
    std::string Template = "/tmp/kdn-peer-test-XXXXXX";
    ASSERT_NE(::mkdtemp(Template.data()), nullptr);
    m_Root = Template;
    // mkdir makes one level at a time, so "peer" must stand before the folders inside it.
    for (const char* pcName : {"peer", "peer/responses", "peer/files", "xmap", "bin"})
      ::mkdir((m_Root + "/" + pcName).c_str(), 0700);
  }
  void TearDown() override {
    // The overload with an error code does not report a failed removal by throwing, so clean-up
    // cannot fail a test.
    std::error_code Ignored;
    std::filesystem::remove_all(m_Root, Ignored);
  }

  std::string Peer() const { return m_Root + "/peer"; }
  std::string Xmap() const { return m_Root + "/xmap"; }
  std::string InXmap(const std::string& iName) const { return Xmap() + "/" + iName; }
  void Response(const std::string& iAction, const std::string& iXml) const {
    WriteAll(Peer() + "/responses/" + iAction + ".xml", iXml);
  }
  void Control(const std::string& iText) const { WriteAll(Peer() + "/control.txt", iText); }
  void Request(const std::string& iXml, const std::string& iName = "KdnRequest.xml") const {
    WriteAll(InXmap(iName), iXml);
  }

  // The SOAP client's vector as the connector builds it.
  std::vector<std::string> Soap(const std::string& iAction, bool iAsync = false, int iParallel = 1,
                                const std::string& iProgram = "/opt/kdn/KdnArasSoapClient.exe") const {
    // The vector is positional: iAsync is at index 10 and iParallel at 12, counted from the
    // program at 0. An entry added in between shifts the ones after it.
    return {iProgram, iAction, "https://plm.example.com/Server", "alice", kPassword, kLoginXml,
            "KdnRequest.xml", Xmap(), "false", "0", iAsync ? "true" : "false", "0", std::to_string(iParallel),
            "CatSoapDummyAttr1=CatSoapDummyVal1|PostProcessClientSoapErrors=true"};
  }
  // The file-transfer program's vector.
  std::vector<std::string> Transfer(const std::string& iVerb, bool iAsync = false,
                                    const std::string& iProgram = "/opt/kdn/KdnArasFileClient.exe") const {
    // Here iAsync is at index 14, and index 16 depends on the verb: "-" for a download, "false"
    // otherwise.
    return {iProgram, iVerb, Xmap(), "FilesToTransfer.txt", "alice", kPassword, kLoginXml,
            "https://plm.example.com/Server", "false", "CAD Document", "CATDesignTable|DesignTableRel",
            "CATPart|CATProduct", "", "CATIA", iAsync ? "true" : "false", "0", iVerb == "download" ? "-" : "false",
            "CatiaDummyAttr1=DummyVal1|CatiaDummyAttr2=DummyVal2"};
  }
  // The peer folder is passed as an option rather than an argument, so the vectors keep the
  // connector's form.
  int Run(const std::vector<std::string>& iArguments) const {
    KDNPdmPeer::RunOptions Options;
    Options.peerFolder = Peer();
    return KDNPdmPeer::Run(iArguments, Options);
  }
  std::vector<KDNPdmPeerJournalEntry> Journal() const { return KDNPdmPeerJournal::Read(Peer()); }
  // back() on an empty vector is undefined, so a test without a call gets a default entry.
  KDNPdmPeerJournalEntry LastCall() const {
    const std::vector<KDNPdmPeerJournalEntry> Entries = Journal();
    return Entries.empty() ? KDNPdmPeerJournalEntry() : Entries.back();
  }

  std::string m_Root;
};

}  // namespace peer_test

#endif
