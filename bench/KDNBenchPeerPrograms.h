#ifndef KDNBenchPeerPrograms_h
#define KDNBenchPeerPrograms_h
// The set-up the road benchmarks through the host against the real peer
// program share: the PDM peer program beside the benchmark linked as the
// SOAP client and the file-transfer program into iBinFolder, the variables a
// real installation would give the connector cleared, and the test variables
// naming the two links set.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "KDNPdmPeer.h"

// False, with the reason in oProblem, when the peer program is missing.
inline bool KDNBenchLinkPeerPrograms(const std::string& iBinFolder, std::string& oProblem) {
  std::error_code Error;
  std::filesystem::create_directories(iBinFolder, Error);
  const std::filesystem::path Peer =
      std::filesystem::read_symlink("/proc/self/exe", Error).parent_path() / "KDNPdmPeer";
  if (!std::filesystem::exists(Peer)) {
    oProblem = "the peer program " + Peer.string() + " is missing";
    return false;
  }
  const std::string SoapClient = iBinFolder + "/" + KDNPdmPeer::SoapClientProgramName;
  const std::string FileClient = iBinFolder + "/" + KDNPdmPeer::FileClientProgramName;
  std::filesystem::create_symlink(Peer, SoapClient, Error);
  std::filesystem::create_symlink(Peer, FileClient, Error);
  for (const char* pcName : {"CATReffilesPath", "KDN_XMAP", "KDN_SOAP_TARGET_URL", "KDN_DEBUG", "CATDLLPath",
                             "KDN_SCHEMA_FILE", "KDN_DATABASE_NAME", KDNPdmPeer::PeerFolderVariable})
    unsetenv(pcName);
  setenv("KDN_TEST_SOAP_CLIENT", SoapClient.c_str(), 1);
  setenv("KDN_TEST_FILE_CLIENT", FileClient.c_str(), 1);
  return true;
}

#endif
