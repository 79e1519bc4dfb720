#ifndef KDNBenchPeerPrograms_h
#define KDNBenchPeerPrograms_h
// The set-up the road benchmarks through the host against the real peer
// program share: the PDM peer program beside the benchmark linked as the
// SOAP client and the file-transfer program into iBinFolder, the variables a
// real installation would give the connector cleared, and the test variables
// naming the two links set; and the head of the store fixtures they seed.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

// The head of a road benchmark's store fixture named iName: the schema's
// attribute names, login and query, the environment variables of the two
// programs, the user iUser with iPassword and the database "Bench", the
// session attributes iMoreSession ("NAME\" value=\"VALUE", each) before the
// common ones, and the CATIA document classes with their structure
// relation. The caller adds its own classes and content and closes the
// "fixture" element.
inline std::string KDNBenchFixtureHead(const std::string& iName, const std::string& iUser,
                                       const std::string& iPassword,
                                       const std::vector<std::string>& iMoreSession = {}) {
  std::string Xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<fixture name=\"" + iName + "\" system=\"Aras\" "
      "customization=\"Std\">\n"
      "<names key=\"id\" class=\"itemtype\" relation=\"itemtype\" relationship=\"relationship\" left=\"Left\" "
      "right=\"Right\" leftClass=\"Class1\" rightClass=\"Class2\"/>\n"
      "<login passwordEncryption=\"\" sessionMinutes=\"480\"/>\n<query wildcard=\"*\"/>\n"
      "<programs soapEnvVar=\"KDN_TEST_SOAP_CLIENT\" fileEnvVar=\"KDN_TEST_FILE_CLIENT\"/>\n"
      "<user name=\"" + iUser + "\" password=\"" + iPassword + "\"/>\n<database name=\"Bench\"/>\n";
  std::vector<std::string> Settings = iMoreSession;
  for (const char* pcSetting :
       {"CATProductType\" value=\"CAD Product", "CATPartType\" value=\"CAD Part",
        "CATDrawingType\" value=\"CAD Drawing", "CATProcessType\" value=\"CAD Process",
        "CatiaFileType\" value=\"CAD", "CadFileType\" value=\"CAD", "CATDesignTableType\" value=\"CAD DesignTable",
        "CATDesignTableFileRelType\" value=\"CAD DesignTableRel",
        "CreateThumbnailsFromTypes\" value=\"CATPart|CATProduct",
        "CatiaDocStructRelType\" value=\"CAD Structure", "CadDocStructMainClass\" value=\"CAD Structure",
        "IdentifyingAttributes\" value=\"item_number", "DeleteOrphanFilesAtUpdate\" value=\"false",
        "MaxNumberOfNodesPerRequest\" value=\"0", "KdnConfigItemTimeStamp\" value=\"1"})
    Settings.push_back(pcSetting);
  for (const std::string& Setting : Settings) Xml += "<session name=\"" + Setting + "\"/>\n";
  return Xml + "<objectClass name=\"CAD\"/>\n<objectClass name=\"CAD Product\" fileType=\"CATProduct\"/>\n"
               "<objectClass name=\"CAD Part\" fileType=\"CATPart\"/>\n<objectClass name=\"CAD Drawing\" "
               "fileType=\"CATDrawing\"/>\n"
               "<relationClass name=\"CAD Structure\" left=\"CAD Product\" right=\"CAD Product|CAD Part\" "
               "leftToRight=\"CAD Structure\" rightToLeft=\"CAD Where Used\"/>\n";
}

#endif
