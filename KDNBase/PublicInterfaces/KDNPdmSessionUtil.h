#ifndef KDNPdmSessionUtil_h
#define KDNPdmSessionUtil_h
// The PDM session: the session node returned at login and its settings.
//
// So far only the names of the CATIA properties that carry instance names and
// matrix indices. The session settings arrive with the login; until they say
// otherwise the CATIA names are in use (the default), not the CAD-neutral ones.

#include "CATUnicodeString.h"

class KDNPdmSessionUtil {
 public:
  // "CatiaInstanceNames" ("CadInstanceNames" with CAD-neutral names).
  static CATUnicodeString GetInstanceNamesKdnInfoAttr();
  // "CatiaMatrixIndices" ("CadMatrixIndices" with CAD-neutral names).
  static CATUnicodeString GetMatrixIndicesAttr();
};

#endif
