#ifndef KDNNodeRelation_h
#define KDNNodeRelation_h
// A relation name and one related node, element of CATListValKDNNodeRelation.
// The element holds one reference on the node: taken when the element is made
// or copied, given back when it is destroyed or assigned another node. Two
// elements are equal when their names are equal, whatever their nodes.

#include "CATBaseUnknown.h"
#include "CATUnicodeString.h"

class KDNNodeRelation {
 public:
  KDNNodeRelation() = default;
  KDNNodeRelation(const CATUnicodeString& usName, CATBaseUnknown* pNode);
  KDNNodeRelation(const KDNNodeRelation& iOther);
  KDNNodeRelation& operator=(const KDNNodeRelation& iOther);
  virtual ~KDNNodeRelation();

  const CATUnicodeString& GetName() const { return m_usName; }
  // The node, still held by the element (no reference added).
  CATBaseUnknown* GetNode() const { return m_pNode; }

  int operator==(const KDNNodeRelation& iOther) const { return m_usName == iOther.m_usName; }
  int operator!=(const KDNNodeRelation& iOther) const { return !(*this == iOther); }

 private:
  CATUnicodeString m_usName;
  CATBaseUnknown* m_pNode = nullptr;
};

#endif
