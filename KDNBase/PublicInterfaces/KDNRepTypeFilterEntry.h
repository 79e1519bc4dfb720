#ifndef KDNRepTypeFilterEntry_h
#define KDNRepTypeFilterEntry_h
// One entry of the user's 3D representation-type filter (the list that
// KDNGlobVarsUtil::SetFilter3dRepTypeList hands to the session, which owns
// its entries until the session's state is cleared): a
// representation type, as the schema and the login session name it, and
// whether the user wants CATIA models of that type when a structure is
// loaded.

#include "CATUnicodeString.h"

struct KDNRepTypeFilterEntry {
  CATUnicodeString usName;
  bool bSelected = false;
};

#endif
