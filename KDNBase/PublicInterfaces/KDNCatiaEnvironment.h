#ifndef KDNCatiaEnvironment_h
#define KDNCatiaEnvironment_h
// One environment attribute of the CATIA session (element "envAttribute"):
// the environment variable ("env", required), the PDM attribute it fills
// ("pdm"), a display name and an optional default value.

#include "CATIDOMElement.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNCatiaEnvironment : public KDNSchemaElementBase {
 public:
  static KDNSchemaElementBase* CreateObject();
  KDNCatiaEnvironment();
  ~KDNCatiaEnvironment() override;

  // After Empty: "env" (not empty), "pdm", "displayName", "defaultValue".
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  // Empties the four texts and clears the default-value flag.
  void Empty() override;

  const CATUnicodeString& GetCatiaEnvName() const { return m_usCatiaEnvName; }
  const CATUnicodeString& GetPdmAttrName() const { return m_usPdmAttrName; }
  const CATUnicodeString& GetNlsDisplayName() const { return m_usNlsDisplayName; }
  const CATUnicodeString& GetDefaultValue() const { return m_usDefaultValue; }
  unsigned char ContainsDefaultValue() const { return m_bContainsDefaultValue; }

  // "CATIA environment name:[E], PDM attribute name:[P], PDM display name:
  // [D]Default value: [V]" into *pusCatiaEnvironment.
  HRESULT ToString(CATUnicodeString* pusCatiaEnvironment) const;

 private:
  CATUnicodeString m_usCatiaEnvName;
  CATUnicodeString m_usPdmAttrName;
  CATUnicodeString m_usNlsDisplayName;
  unsigned char m_bContainsDefaultValue;
  CATUnicodeString m_usDefaultValue;
};

#endif
