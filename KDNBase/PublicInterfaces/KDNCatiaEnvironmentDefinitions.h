#ifndef KDNCatiaEnvironmentDefinitions_h
#define KDNCatiaEnvironmentDefinitions_h
// The CATIA environment of the schema (element "catiaEnvironment"): its
// environment attributes ("envAttribute" at any depth, document order) and
// the flag "loadOthersReadOnly" ("true" in any letter case). The definitions
// own their entries.

#include "CATIDOMElement.h"
#include "CATListPtrKDNCatiaEnvironment.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNCatiaEnvironment;

class KDNCatiaEnvironmentDefinitions : public KDNSchemaElementBase {
 public:
  static KDNSchemaElementBase* CreateObject();
  KDNCatiaEnvironmentDefinitions();
  ~KDNCatiaEnvironmentDefinitions() override;

  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  // Frees the entries; the flag keeps its value.
  void Empty() override;

  unsigned char GetLoadOthersReadOnly() const { return m_bLoadOthersReadOnly; }
  int GetCatiaEnvironmentCount() const { return m_ListOfCatiaEnvironments.Size(); }
  // The entry at the 1-based Index (*ppCatiaEnvironment null first; outside 1
  // to the count: assertion error). ppCatiaEnvironment must be given.
  HRESULT GetCatiaEnvironmentPtr(int Index, KDNCatiaEnvironment** ppCatiaEnvironment) const;

  // "\nCATIA environment definitions:\n", then each entry's text followed by
  // "\n", then "\n".
  HRESULT ToString(CATUnicodeString* pusCatiaEnvironments) const;

 private:
  KDNCatiaEnvironmentDefinitions(const KDNCatiaEnvironmentDefinitions&) = delete;
  KDNCatiaEnvironmentDefinitions& operator=(const KDNCatiaEnvironmentDefinitions&) = delete;

  CATListPtrKDNCatiaEnvironment m_ListOfCatiaEnvironments;  // owned
  unsigned char m_bLoadOthersReadOnly;
};

#endif
