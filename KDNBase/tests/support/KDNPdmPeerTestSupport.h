#ifndef KDNPdmPeerTestSupport_h
#define KDNPdmPeerTestSupport_h
// The PDM peer (KDNPdmPeer/) as the SOAP client and file-transfer program of
// a test. A program including this header links KDNPdmPeerCore.
//
//   kdn_peer_test::PdmPeer Peer;                       // in-process, or PdmPeer(PdmPeer::RealProcess)
//   Peer.SetResponse("Login", "<response><function name=\"login\"/>"
//                             "<status success=\"true\"/><sessionId>S1</sessionId></response>");
//   Peer.SetControl("[Query]\nfault = SESSION_TIMEOUT\n");
//   ... load the schema (KDN_TEST_SOAP_CLIENT / KDN_TEST_FILE_CLIENT now name the
//       peer), run the connector ...
//   std::vector<KDNPdmPeerJournalEntry> Calls = Peer.Journal();
//
// A PdmPeer makes a private folder holding the peer folder ("peer": control
// file, canned responses, files, vault, journal), the programs ("bin":
// "KdnArasSoapClient.exe" and "KdnArasFileClient.exe", links to the built
// peer program) and an exchange folder ("xmap", 0700) a test may use. For
// its lifetime it sets KDN_TEST_SOAP_CLIENT and KDN_TEST_FILE_CLIENT (the
// variables the schema fixtures name for the two programs) to those
// programs and KDN_PDM_PEER_DIR to the peer folder. The schema reads the
// program paths when it is loaded: make the PdmPeer first.
//
// In-process (the default), every program the connector starts through
// KDNSystemUtil runs the peer on a thread of the test's process instead
// (KDNSystemUtil.h, in-process programs), which is quick and needs no
// built program; RealProcess starts the built program "KDNPdmPeer" beside
// the test program, as the connector does in production. Only one PdmPeer may
// exist at a time. Its destruction ends and waits for in-process runs still
// going, removes the seam and puts the environment back.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "CATSystemTestSupport.h"
#include "KDNPdmPeer.h"
#include "KDNPdmPeerJournal.h"
#include "KDNSystemCallTestAccess.h"
#include "KDNSystemUtil.h"

namespace kdn_peer_test {

// The peer run in-process, on the peer folder it was made with.
class InProcessPeer : public KDNSystemUtil::InProcessProgram {
 public:
  explicit InProcessPeer(std::string iPeerFolder) : m_PeerFolder(std::move(iPeerFolder)) {}
  unsigned long Run(const std::vector<std::string>& iArguments, const std::atomic<bool>& iEnd) override {
    KDNPdmPeer::RunOptions Options;
    Options.peerFolder = m_PeerFolder;
    Options.endRequested = [&iEnd] { return iEnd.load(); };
    return static_cast<unsigned long>(KDNPdmPeer::Run(iArguments, Options));
  }

 private:
  std::string m_PeerFolder;
};

// The built peer program: beside the running test program.
inline std::string PeerProgramPath() {
  char Self[4096];
  const ssize_t Length = ::readlink("/proc/self/exe", Self, sizeof Self - 1);
  if (Length <= 0) return "KDNPdmPeer";
  const std::string Path(Self, static_cast<size_t>(Length));
  return Path.substr(0, Path.rfind('/') + 1) + "KDNPdmPeer";
}

class PdmPeer {
 public:
  enum Mode { InProcess, RealProcess };

  explicit PdmPeer(Mode iMode = InProcess) : m_Mode(iMode) {
    const char* pcTmp = std::getenv("TMPDIR");
    std::string Template = std::string(pcTmp && *pcTmp ? pcTmp : "/tmp") + "/kdn-pdmpeer-XXXXXX";
    if (!::mkdtemp(Template.data())) {
      ADD_FAILURE() << "no temporary folder for the peer";
      return;
    }
    m_Root = Template;
    for (const char* pcName : {"peer", "peer/responses", "peer/files", "bin", "xmap"})
      ::mkdir((m_Root + "/" + pcName).c_str(), 0700);
    const std::string Program = PeerProgramPath();
    if (m_Mode == RealProcess && ::access(Program.c_str(), X_OK) != 0)
      ADD_FAILURE() << "the peer program is not built: " << Program;
    for (const char* pcName : {KDNPdmPeer::SoapClientProgramName, KDNPdmPeer::FileClientProgramName})
      std::filesystem::create_symlink(Program, BinFolder() + "/" + pcName);
    m_Env.push_back(std::make_unique<cat_test::ScopedEnv>("KDN_TEST_SOAP_CLIENT", SoapClientPath()));
    m_Env.push_back(std::make_unique<cat_test::ScopedEnv>("KDN_TEST_FILE_CLIENT", FileClientPath()));
    m_Env.push_back(std::make_unique<cat_test::ScopedEnv>(KDNPdmPeer::PeerFolderVariable, PeerFolder()));
    if (m_Mode == InProcess) {
      m_pProgram = std::make_unique<InProcessPeer>(PeerFolder());
      KDNSystemCallTestAccess::Install(m_pProgram.get());
    }
  }
  ~PdmPeer() {
    if (m_pProgram) KDNSystemCallTestAccess::Install(nullptr);
    m_Env.clear();
    std::error_code Ignored;
    if (!m_Root.empty()) std::filesystem::remove_all(m_Root, Ignored);
  }
  PdmPeer(const PdmPeer&) = delete;
  PdmPeer& operator=(const PdmPeer&) = delete;

  Mode GetMode() const { return m_Mode; }
  std::string PeerFolder() const { return m_Root + "/peer"; }
  std::string BinFolder() const { return m_Root + "/bin"; }
  std::string ExchangeFolder() const { return m_Root + "/xmap"; }
  std::string SoapClientPath() const { return BinFolder() + "/" + KDNPdmPeer::SoapClientProgramName; }
  std::string FileClientPath() const { return BinFolder() + "/" + KDNPdmPeer::FileClientProgramName; }

  // The canned answer to the action (part i of a parallel request when
  // iPart > 0).
  void SetResponse(const std::string& iAction, const std::string& iXml, int iPart = 0) const {
    Write(PeerFolder() + "/responses/" + iAction + (iPart > 0 ? "_" + std::to_string(iPart) : "") + ".xml", iXml);
  }
  // The canned answer to the iCall-th call of the action (counted in the
  // journal), ahead of the action's other answers.
  void SetResponseOfCall(const std::string& iAction, int iCall, const std::string& iXml) const {
    Write(PeerFolder() + "/responses/" + iAction + "#" + std::to_string(iCall) + ".xml", iXml);
  }
  // The result file a transfer writes ("download" or "upload") in place of
  // the one made from the files' outcomes.
  void SetTransferResult(const std::string& iVerb, const std::string& iXml) const {
    Write(PeerFolder() + "/responses/" + iVerb + ".xml", iXml);
  }
  // The control file (KDNPdmPeerControl.h, README.md).
  void SetControl(const std::string& iText) const { Write(PeerFolder() + "/control.txt", iText); }
  // A file the server holds: a download whose target is named iName gets it.
  void SetServerFile(const std::string& iName, const std::string& iBytes) const {
    Write(PeerFolder() + "/files/" + iName, iBytes);
  }
  // What an upload stored under the name ("" when nothing).
  std::string VaultFile(const std::string& iName) const { return Read(PeerFolder() + "/vault/" + iName); }

  // Every call so far, as the journal stands: an asynchronous call may still
  // be running (state "running"; WaitForRuns first when that matters).
  std::vector<KDNPdmPeerJournalEntry> Journal() const { return KDNPdmPeerJournal::Read(PeerFolder()); }
  // Waits until every in-process run has ended (asynchronous starts; one that
  // waits "forever" is not ended by this); real processes are not waited for.
  void WaitForRuns() const {
    if (m_pProgram) KDNSystemCallTestAccess::WaitForRuns();
  }

  static void Write(const std::string& iPath, const std::string& iText) {
    std::ofstream Out(iPath, std::ios::binary | std::ios::trunc);
    Out << iText;
    if (!Out) ADD_FAILURE() << "cannot write " << iPath;
  }
  static std::string Read(const std::string& iPath) {
    std::ifstream In(iPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  }

 private:
  Mode m_Mode;
  std::string m_Root;
  std::vector<std::unique_ptr<cat_test::ScopedEnv>> m_Env;
  std::unique_ptr<InProcessPeer> m_pProgram;
};

}  // namespace kdn_peer_test

#endif
