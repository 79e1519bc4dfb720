// The canned server: answers and files prepared by the test in the peer
// folder.

#include <sys/stat.h>

#include <cerrno>

#include "KDNPdmPeerExchange.h"
#include "KDNPdmPeerServer.h"

namespace {

// Answers requests, downloads and uploads from plain files under one peer folder: answers come
// from "responses", download bytes from "files", and uploads land in "vault". The constructor
// opens the three folders and the other methods keep no state between calls, so the files found
// and the call and part numbers in the request decide the outcome. An uploaded file is not offered
// for download, since Store and Fetch use different folders.
class KDNPdmPeerCannedServer : public KDNPdmPeerServer {
 public:
  explicit KDNPdmPeerCannedServer(const std::string& iPeerFolder) {
    std::string problem;
    if (iPeerFolder.empty()) return;
    m_Responses.Open(iPeerFolder + "/responses", problem);
    m_Files.Open(iPeerFolder + "/files", problem);
    // The vault is made on first use.
    const std::string vault = iPeerFolder + "/vault";
    // EEXIST is the normal case from the second run on; after any other failure the vault is left
    // unopened.
    if (::mkdir(vault.c_str(), 0700) == 0 || errno == EEXIST) m_Vault.Open(vault, problem);
  }

  KDNPdmPeerAnswer Answer(const KDNPdmPeerRequest& iRequest) override {
    KDNPdmPeerAnswer answer;
    std::string problem;
    // The answer of this call of the action ("<Action>#<N>.xml"), of the
    // part, else of every call.
    std::vector<std::string> candidates;
    if (iRequest.call > 0) candidates.push_back(iRequest.action + "#" + std::to_string(iRequest.call) + ".xml");
    if (iRequest.part > 0) candidates.push_back(iRequest.action + "_" + std::to_string(iRequest.part) + ".xml");
    candidates.push_back(iRequest.action + ".xml");
    // The most special name wins: call 2, part 1 of "Load" tries "Load#2.xml", "Load_1.xml", then
    // "Load.xml". A file that cannot be read is passed over for the next name.
    for (const std::string& name : candidates) {
      if (m_Responses.Exists(name) && m_Responses.Read(name, answer.text, problem)) {
        answer.kind = KDNPdmPeerAnswer::Response;
        return answer;
      }
    }
    // A missing answer is an error for other actions, but Logout needs no prepared file.
    if (iRequest.action == "Logout") return answer;
    answer.kind = KDNPdmPeerAnswer::ClientError;
    answer.text = "KDNPdmPeer: no canned response for the action '" + iRequest.action + "'" +
                  (problem.empty() ? std::string() : " (" + problem + ")");
    return answer;
  }

  bool Fetch(const KDNPdmPeerTransferEntry& iEntry, std::string& oBytes, std::string& oMessage) override {
    if (!m_Files.Exists(iEntry.fileName)) {
      oMessage = "no such file on the server: " + iEntry.fileName;
      return false;
    }
    return m_Files.Read(iEntry.fileName, oBytes, oMessage);
  }

  bool Store(const KDNPdmPeerTransferEntry& iEntry, std::string_view iBytes, std::string& oMessage) override {
    return m_Vault.Write(iEntry.fileName, iBytes, oMessage);
  }

  bool CannedTransferResult(const std::string& iVerb, std::string& oText) override {
    std::string problem;
    const std::string name = iVerb + ".xml";
    return m_Responses.Exists(name) && m_Responses.Read(name, oText, problem);
  }

 private:
  KDNPdmPeerFolder m_Responses;
  KDNPdmPeerFolder m_Files;
  KDNPdmPeerFolder m_Vault;
};

}  // namespace

std::unique_ptr<KDNPdmPeerServer> KDNPdmPeerMakeServer(const std::string& iPeerFolder) {
  return std::make_unique<KDNPdmPeerCannedServer>(iPeerFolder);
}
