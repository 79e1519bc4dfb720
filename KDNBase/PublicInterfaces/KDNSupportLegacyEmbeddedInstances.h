#ifndef KDNSupportLegacyEmbeddedInstances_h
#define KDNSupportLegacyEmbeddedInstances_h
// The "supportLegacyEmbeddedInstances" element of the session settings: one
// switch, set by a "value" of "true" in any letter case. The value text is
// kept as the element's name (GetName).

#include "CATIDOMElement.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNSupportLegacyEmbeddedInstances : public KDNSchemaElementBase {
 public:
  static KDNSchemaElementBase* CreateObject();
  ~KDNSupportLegacyEmbeddedInstances() override;

  // Reads "value", after Empty.
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  // Empties the value text and clears the switch.
  void Empty() override;

  unsigned char GetValue() const { return m_bValue; }

 private:
  KDNSupportLegacyEmbeddedInstances();

  unsigned char m_bValue;
};

#endif
