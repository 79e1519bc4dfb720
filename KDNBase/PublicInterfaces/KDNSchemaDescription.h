#ifndef KDNSchemaDescription_h
#define KDNSchemaDescription_h
// The description of a node type (element "description"): the attributes
// whose values make up a node's description string, in order.

#include "CATIDOMElement.h"
#include "CATListPtrKDNSchemaAttributeRep.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNSchemaAttributeRep;

class KDNSchemaDescription : public KDNSchemaElementBase {
 public:
  static KDNSchemaElementBase* CreateObject();
  KDNSchemaDescription();
  ~KDNSchemaDescription() override;

  // After Empty, one entry per "descAttribute" element below (any depth,
  // document order); a failing entry fails the reading.
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  // Frees the entries.
  void Empty() override;

  int GetDescAttrCount() const { return m_ListOfDescAttributes.Size(); }
  // The entry at the 1-based Index; outside 1 to the count the result is null
  // and the call fails with an assertion error. ppDescAttr must be given.
  HRESULT GetDescAttrPtr(int Index, KDNSchemaAttributeRep** ppDescAttr) const;

 private:
  KDNSchemaDescription(const KDNSchemaDescription&) = delete;
  KDNSchemaDescription& operator=(const KDNSchemaDescription&) = delete;

  CATListPtrKDNSchemaAttributeRep m_ListOfDescAttributes;  // owned
};

#endif
