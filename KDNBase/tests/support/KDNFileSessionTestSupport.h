#ifndef KDNFileSessionTestSupport_h
#define KDNFileSessionTestSupport_h
// The session of CATIA files the model tests start from, and the reset to
// no session. Free of the test framework: the benchmarks take it too.

#include <string>
#include <utility>
#include <vector>

#include "KDNGenericShapeTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"

// The session attributes naming the CATIA file classes and the structure
// and part-document relations ("CAD Structure", "Part BOM", "Part
// Document") of the model tests' schemas; a test adds or replaces some.
inline std::vector<std::pair<std::string, std::string>> KDNCatiaFileSessionAttrs() {
  return {{"CatiaDocStructRelType", "CAD Structure"},
          {"CadDocStructMainClass", "CAD Structure"},
          {"CATProductType", "CATProduct"},
          {"CATPartType", "CATPart"},
          {"CATDrawingType", "CATDrawing"},
          {"BomPartStructRelType", "Part BOM"},
          {"KdnPartToCadDocRelation", "Part Document"}};
}

// No session: no attributes, no session node, no login data, not logged in,
// no batch mode.
inline void KDNClearTestSession() {
  KDNPdmSessionUtil::ReleaseSessionState();
  KDNPdmSessionUtil::ClearSessionLoginInformation();
  KDNForgetGenericShapeExtensions();
  KDNGlobVarsUtil::SetLoginOk(FALSE);
  KDNGlobVarsUtil::UnSetUseBatchMode();
}

#endif
