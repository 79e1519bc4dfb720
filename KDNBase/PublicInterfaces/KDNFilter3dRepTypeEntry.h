#ifndef KDNFilter3dRepTypeEntry_h
#define KDNFilter3dRepTypeEntry_h
// One entry of the user's 3D representation-type filter (the list that
// KDNGlobVarsUtil::SetFilter3dRepTypeList keeps as pointers): a
// representation type, as the schema and the login session name it, and
// whether the user wants CATIA models of that type when a structure is
// loaded.

#include "CATUnicodeString.h"

struct KDNFilter3dRepTypeEntry {
  CATUnicodeString usName;
  bool bSelected = false;
};

#endif
