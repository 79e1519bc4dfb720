#ifndef KDNSessionSettings_h
#define KDNSessionSettings_h
// The schema's "sessionSettings" element: how the client logs in to the PDM
// server ("passwordEncryption") and how embedded instances are treated
// ("supportLegacyEmbeddedInstances"), each found at most once anywhere below
// it. The schema owns the session settings, which own their two children.

#include "CATIDOMElement.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNPasswordEncryption;
class KDNSupportLegacyEmbeddedInstances;

class KDNSessionSettings : public KDNSchemaElementBase {
 public:
  static KDNSchemaElementBase* CreateObject();
  ~KDNSessionSettings() override;

  // Builds the two children (an absent one stays null). Two elements of one
  // kind, or a child that fails to read, fail with "ParseElement".
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  // Frees the two children.
  void Empty() override;

  // The child read, or null when the element was absent (not configured).
  // A null output fails ("ppSupportLegacyEmbeddedInstances != NULL",
  // "ppPasswordEncryption != NULL").
  HRESULT GetSupportLegacyEmbeddedInstancesPtr(KDNSupportLegacyEmbeddedInstances** ppSupportLegacyEmbeddedInstances);
  HRESULT GetPasswordEncryptionPtr(KDNPasswordEncryption** ppPasswordEncryption);

 private:
  KDNSessionSettings();
  KDNSessionSettings(const KDNSessionSettings&) = delete;
  KDNSessionSettings& operator=(const KDNSessionSettings&) = delete;

  KDNSupportLegacyEmbeddedInstances* m_pSupportLegacyEmbeddedInstances;
  KDNPasswordEncryption* m_pPasswordEncryption;
};

#endif
