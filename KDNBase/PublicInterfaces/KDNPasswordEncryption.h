#ifndef KDNPasswordEncryption_h
#define KDNPasswordEncryption_h
// The "passwordEncryption" element of the session settings: the login method
// (its "name", read through GetName; "WinAuth" is Windows authentication) and
// the names and addresses that method needs.

#include "CATIDOMElement.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNPasswordEncryption : public KDNSchemaElementBase {
 public:
  static KDNSchemaElementBase* CreateObject();
  ~KDNPasswordEncryption() override;

  // Reads "name", "windowsUserNameEnvVar" ("USERNAME" when absent or empty),
  // "customLoginTokenUrl", "oauthClientId" and "oauthRedirectUri", after
  // Empty. An absent attribute reads as "".
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  // Empties the method name and the four texts.
  void Empty() override;

  CATUnicodeString GetWindowsUserNameEnvVar() const { return m_usWindowsUserNameEnvVar; }
  CATUnicodeString GetCustomLoginTokenUrl() const { return m_usCustomLoginTokenUrl; }
  CATUnicodeString GetOAuthClientId() const { return m_usOAuthClientId; }
  CATUnicodeString GetOAuthRedirectUri() const { return m_usOAuthRedirectUri; }

 private:
  KDNPasswordEncryption();

  CATUnicodeString m_usWindowsUserNameEnvVar;
  CATUnicodeString m_usCustomLoginTokenUrl;
  CATUnicodeString m_usOAuthClientId;
  CATUnicodeString m_usOAuthRedirectUri;
};

#endif
