#ifndef KDNCatiaNodeBehaviorDefinitions_h
#define KDNCatiaNodeBehaviorDefinitions_h
// The node behaviours of the schema (element
// "catiaNodeBehaviorDefinitions"): its entries ("catiaNodeBehavior" at any
// depth, document order) and the flags "ignoreLeafComponents" and
// "allowDeactivatedNodes" ("true" in any letter case). The definitions own
// their entries.

#include "CATIDOMElement.h"
#include "CATListPtrKDNCatiaNodeBehavior.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNCatiaNodeBehavior;

class KDNCatiaNodeBehaviorDefinitions : public KDNSchemaElementBase {
 public:
  static KDNSchemaElementBase* CreateObject();
  KDNCatiaNodeBehaviorDefinitions();
  ~KDNCatiaNodeBehaviorDefinitions() override;

  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  // Frees the entries; the flags keep their values.
  void Empty() override;

  const unsigned char& IgnoreLeafComponents() const { return m_bIgnoreLeafComponents; }
  const unsigned char& AllowDeactivatedNodes() const { return m_bAllowDeactivatedNodes; }
  int GetCatiaNodeBehaviorCount() const { return m_ListOfCatiaNodeBehaviors.Size(); }
  // The entry at the 1-based Index (*ppCatiaNodeBehavior null first; outside
  // 1 to the count: assertion error). ppCatiaNodeBehavior must be given.
  HRESULT GetCatiaNodeBehaviorPtr(int Index, KDNCatiaNodeBehavior** ppCatiaNodeBehavior) const;

  // "\nCATIA node behavior definitions:\n", then each entry's text followed
  // by "\n", then "\n".
  HRESULT ToString(CATUnicodeString* pusCatiaNodeBehaviorDefinitions) const;

 private:
  KDNCatiaNodeBehaviorDefinitions(const KDNCatiaNodeBehaviorDefinitions&) = delete;
  KDNCatiaNodeBehaviorDefinitions& operator=(const KDNCatiaNodeBehaviorDefinitions&) = delete;

  CATListPtrKDNCatiaNodeBehavior m_ListOfCatiaNodeBehaviors;  // owned
  unsigned char m_bIgnoreLeafComponents;
  unsigned char m_bAllowDeactivatedNodes;
};

#endif
