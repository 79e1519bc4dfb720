#ifndef KDNBenchBomSession_h
#define KDNBenchBomSession_h
// The schema and the session the benchmarks over generated BOM structures
// share: the part classes "Assembly" (with sub-parts) and "Component", the
// CAD object types, and a session in BOM part structure with the CATIA file
// types. Include it in one source file of a program only (see
// KDNBenchGraphSupport.h).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "CATIDOMDocument.h"
#include "KDNBenchGraphSupport.h"
#include "KDNBenchSupport.h"
#include "KDNErrorUtil.h"
#include "KDNPdmSessionUtil.h"

// iExMap (the exchange folder) made, the schema written to
// iFolder/KDNSchema.xml and made current, and the session set, with the
// session attributes iMoreSession (more "a" elements) after the common ones.
// False when the schema or the session does not load.
inline bool KDNBenchInstallBomSession(const std::string& iFolder, const std::string& iExMap,
                                      const std::string& iMoreSession = std::string()) {
  std::error_code Error;
  std::filesystem::create_directories(iExMap, Error);
  const std::string Schema = iFolder + "/KDNSchema.xml";
  std::ofstream(Schema) << KDNBenchSchemaText(
      iExMap, "<sessionSettings></sessionSettings>",
      "<partClasses baseClassName=\"Part\">"
      "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
      "<partClassName name=\"Component\" canHaveSubParts=\"false\"/></partClasses>"
      "<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_A\"/>"
      "<object name=\"Component\" displayName=\"Component\" icon=\"I_C\"/>"
      "<object name=\"CAD Part\" displayName=\"CAD Part\" icon=\"I_D\"/>"
      "<object name=\"CAD Assembly\" displayName=\"CAD Assembly\" icon=\"I_D\"/>");
  setenv("KDN_BENCH_SOAP_CLIENT", (iFolder + "/KdnSoapClient").c_str(), 1);
  setenv("KDN_BENCH_FILE_CLIENT", (iFolder + "/KdnFileClient").c_str(), 1);
  if (!KDNBenchLoadSchema(Schema)) return false;
  CATIDOMDocument_var spSession = KDNBenchParse(
      "<o type=\"KdnSessionInformation\"><a name=\"UseBomPartStructure\">true</a>"
      "<a name=\"CatiaFileType\">CAD</a><a name=\"CATProductType\">CAD Assembly</a>"
      "<a name=\"CATProductCheckInOutFormat\">Native CATProduct</a><a name=\"CATPartType\">CAD Part</a>"
      "<a name=\"CATPartCheckInOutFormat\">Native CATPart</a><a name=\"CATDrawingType\">CAD Drawing</a>" +
      iMoreSession + "</o>");
  const HRESULT hr = KDNPdmSessionUtil::SetPdmSessionInfoNode(KDNBenchRoot(spSession));
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr);
}

#endif
