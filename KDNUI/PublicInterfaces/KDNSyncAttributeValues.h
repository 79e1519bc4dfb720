#ifndef KDNSyncAttributeValues_h
#define KDNSyncAttributeValues_h
// The PDM attribute values a program without a user supplies for one CATIA
// node of a structure synchronisation (KDNExternalApi::SynchronizeStructure):
// the node is found by its identifying CATIA attribute value, m_usKey (the
// "item_number" of the answer its part-synchronisation dialog gets), and the
// names and values, parallel lists, are the rest of that answer.

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"

struct KDNSyncAttributeValues {
  CATUnicodeString m_usKey;
  CATListValCATUnicodeString m_Names;
  CATListValCATUnicodeString m_Values;
};

#endif
