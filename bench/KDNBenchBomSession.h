#ifndef KDNBenchBomSession_h
#define KDNBenchBomSession_h
// The schema and the session the benchmarks over generated structures
// share: the part classes "Assembly" (with sub-parts) and "Component", the
// CAD object types, and a session with the CATIA file types, in BOM part
// structure or not; and the end of the session. Include it in one source
// file of a program only (see KDNBenchGraphSupport.h).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "CATIDOMDocument.h"
#include "KDNBenchGraphSupport.h"
#include "KDNBenchSupport.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"

// iExMap (the exchange folder) made, the schema written to
// iFolder/KDNSchema.xml and made current, and the session set, with the
// session attributes iMoreSession (more "a" elements) after the common ones.
// Without bBomPartStructure the session works on CATIA documents only: the
// part classes are no objects of the schema and the session does not say
// "UseBomPartStructure". iAfterSchema, when given, runs once the schema is
// current, before the session is set (a container to install; false fails).
// False when the schema or the session does not load.
inline bool KDNBenchInstallBomSession(const std::string& iFolder, const std::string& iExMap,
                                      const std::string& iMoreSession = std::string(),
                                      bool bBomPartStructure = true,
                                      const std::function<bool()>& iAfterSchema = nullptr) {
  std::error_code Error;
  std::filesystem::create_directories(iExMap, Error);
  const std::string Schema = iFolder + "/KDNSchema.xml";
  std::ofstream(Schema) << KDNBenchSchemaText(
      iExMap, "<sessionSettings></sessionSettings>",
      std::string("<partClasses baseClassName=\"Part\">"
                  "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
                  "<partClassName name=\"Component\" canHaveSubParts=\"false\"/></partClasses>") +
          (bBomPartStructure ? "<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_A\"/>"
                               "<object name=\"Component\" displayName=\"Component\" icon=\"I_C\"/>"
                             : "") +
          "<object name=\"CAD Part\" displayName=\"CAD Part\" icon=\"I_D\"/>"
          "<object name=\"CAD Assembly\" displayName=\"CAD Assembly\" icon=\"I_D\"/>");
  setenv("KDN_BENCH_SOAP_CLIENT", (iFolder + "/KdnSoapClient").c_str(), 1);
  setenv("KDN_BENCH_FILE_CLIENT", (iFolder + "/KdnFileClient").c_str(), 1);
  if (!KDNBenchLoadSchema(Schema)) return false;
  if (iAfterSchema && !iAfterSchema()) return false;
  CATIDOMDocument_var spSession = KDNBenchParse(
      std::string("<o type=\"KdnSessionInformation\">") +
      (bBomPartStructure ? "<a name=\"UseBomPartStructure\">true</a>" : "") +
      "<a name=\"CatiaFileType\">CAD</a><a name=\"CATProductType\">CAD Assembly</a>"
      "<a name=\"CATProductCheckInOutFormat\">Native CATProduct</a><a name=\"CATPartType\">CAD Part</a>"
      "<a name=\"CATPartCheckInOutFormat\">Native CATPart</a><a name=\"CATDrawingType\">CAD Drawing</a>" +
      iMoreSession + "</o>");
  const HRESULT hr = KDNPdmSessionUtil::SetPdmSessionInfoNode(KDNBenchRoot(spSession));
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr);
}

// The end of such a session: the nodes of the session's container dropped,
// the session's attributes removed, the load manager's tables emptied and
// iFolder (when given) deleted.
inline void KDNBenchRemoveBomSession(const std::string& iFolder) {
  KDNIPdmNodeCont_var spCont;
  if (SUCCEEDED(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont)) && !!spCont) spCont->Cleanup();
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  g_KDNLoadManager.CleanAllHashtables();
  std::error_code Error;
  if (!iFolder.empty()) std::filesystem::remove_all(iFolder, Error);
}

#endif
