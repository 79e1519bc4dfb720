#ifndef KDNNodeCatiaAttributes_h
#define KDNNodeCatiaAttributes_h
// The CATIA attributes of the nodes, by node key: one name-value set per key,
// made on first use and kept for the life of the process, so that they outlive
// the nodes (a node made again under the same key finds them). The part of
// the load registry that the node attributes use, with its operations'
// names.

#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNHashTableNvSetValue;

class KDNNodeCatiaAttributes {
 public:
  // Sets the value under the name in the key's set, making the set first.
  static HRESULT SetCatiaAttr(const CATUnicodeString& usKey, const CATUnicodeString& usName,
                              const CATUnicodeString& usValue);
  // The value of the name in the key's set; a plain failure (no error
  // object), *pusValue untouched, when the key has no set or the set no such
  // name.
  static HRESULT GetCatiaAttr(const CATUnicodeString& usKey, const CATUnicodeString& usName,
                              CATUnicodeString* pusValue);
  // The key's set (still owned here), made empty on first use.
  static HRESULT GetCatiaAttributesNvSetPtr(const CATUnicodeString& usKey, KDNHashTableNvSetValue** ppNvSet);

 private:
  KDNNodeCatiaAttributes() = delete;
};

#endif
