// The session settings of the schema and their two children: the password
// encryption and the switch for legacy embedded instances.

#include "KDNSessionSettings.h"

#include <new>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPasswordEncryption.h"
#include "KDNSchemaXmlUtil.h"
#include "KDNSupportLegacyEmbeddedInstances.h"

// ---- KDNSessionSettings --------------------------------------------------------

KDNSessionSettings::KDNSessionSettings() : m_pSupportLegacyEmbeddedInstances(nullptr), m_pPasswordEncryption(nullptr) {}

// Allocation uses the nothrow form, so running out of memory gives a null pointer instead of an
// exception, and the caller has to test the result.
KDNSchemaElementBase* KDNSessionSettings::CreateObject() { return new (std::nothrow) KDNSessionSettings(); }

// Freeing the children goes through Empty(), so a child added later only has to be released there.
KDNSessionSettings::~KDNSessionSettings() { Empty(); }

// Pointers handed out earlier by the two getters dangle once this has run.
void KDNSessionSettings::Empty() {
  // The session settings are the one owner of their children.
  delete m_pSupportLegacyEmbeddedInstances;
  // Resetting to null makes a repeated call harmless: InitFromElement empties first and the
  // destructor empties again, and deleting null does nothing.
  m_pSupportLegacyEmbeddedInstances = nullptr;
  delete m_pPasswordEncryption;
  m_pPasswordEncryption = nullptr;
}

// Can be called again on the same object; each call starts from no children and parses the two
// child elements in turn.
HRESULT KDNSessionSettings::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNSessionSettings::InitFromElement");
  // Has to come before the parsing: ParseElement gets the addresses of the two members, and a
  // child still held there would leak when its pointer is overwritten.
  Empty();
  HRESULT hr = KDNSchemaXmlUtil::ParseElement(spIDOMElement, "supportLegacyEmbeddedInstances",
                                              &m_pSupportLegacyEmbeddedInstances,
                                              &KDNSupportLegacyEmbeddedInstances::CreateObject);
  KDN_CHECK_HR(hr, "ParseElement");
  // If this second parse fails, the child parsed above stays in place; it is released by the next
  // Empty() or by the destructor.
  hr = KDNSchemaXmlUtil::ParseElement(spIDOMElement, "passwordEncryption", &m_pPasswordEncryption,
                                      &KDNPasswordEncryption::CreateObject);
  KDN_CHECK_HR(hr, "ParseElement");
  KDN_RETURN_OK;
}

// Lends the pointer without giving up ownership: the caller must not delete it, and must expect
// null when no such child is held. It is valid until the next InitFromElement, Empty or
// destruction.
HRESULT KDNSessionSettings::GetSupportLegacyEmbeddedInstancesPtr(
    KDNSupportLegacyEmbeddedInstances** ppSupportLegacyEmbeddedInstances) {
  KDN_DEBUG_SCOPE("KDNSessionSettings::GetSupportLegacyEmbeddedInstancesPtr");
  KDN_CHECK_ASSERT(ppSupportLegacyEmbeddedInstances != NULL);
  *ppSupportLegacyEmbeddedInstances = m_pSupportLegacyEmbeddedInstances;
  KDN_RETURN_OK;
}

// The same lending rule holds here as for the legacy switch: null is a possible result, and the
// object stays owned by the session settings.
HRESULT KDNSessionSettings::GetPasswordEncryptionPtr(KDNPasswordEncryption** ppPasswordEncryption) {
  KDN_DEBUG_SCOPE("KDNSessionSettings::GetPasswordEncryptionPtr");
  KDN_CHECK_ASSERT(ppPasswordEncryption != NULL);
  *ppPasswordEncryption = m_pPasswordEncryption;
  KDN_RETURN_OK;
}

// ---- KDNPasswordEncryption ------------------------------------------------------

KDNPasswordEncryption::KDNPasswordEncryption() = default;

KDNSchemaElementBase* KDNPasswordEncryption::CreateObject() { return new (std::nothrow) KDNPasswordEncryption(); }

KDNPasswordEncryption::~KDNPasswordEncryption() = default;

// Leaves the environment variable name empty too; the default "USERNAME" comes from
// InitFromElement alone.
void KDNPasswordEncryption::Empty() {
  m_usName = "";
  m_usWindowsUserNameEnvVar = "";
  m_usCustomLoginTokenUrl = "";
  m_usOAuthClientId = "";
  m_usOAuthRedirectUri = "";
}

// Only "name" can fail the load through its read; the other four attributes are optional. With
// just name="x" readable, the result is "x", "USERNAME" and three empty texts.
HRESULT KDNPasswordEncryption::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNPasswordEncryption::InitFromElement");
  Empty();
  KDN_CHECK_VAR(spIDOMElement);
  HRESULT hr = spIDOMElement->GetAttribute("name", m_usName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute name");
  // A failed read and an empty value both lead to the default. The length is looked at only after
  // a successful read.
  if (FAILED(spIDOMElement->GetAttribute("windowsUserNameEnvVar", m_usWindowsUserNameEnvVar)) ||
      m_usWindowsUserNameEnvVar.GetLengthInChar() == 0)
    m_usWindowsUserNameEnvVar = "USERNAME";
  // From here on a failed read is no error: the text is cleared, so nothing a failed call may have
  // written remains.
  if (FAILED(spIDOMElement->GetAttribute("customLoginTokenUrl", m_usCustomLoginTokenUrl))) m_usCustomLoginTokenUrl = "";
  if (FAILED(spIDOMElement->GetAttribute("oauthClientId", m_usOAuthClientId))) m_usOAuthClientId = "";
  if (FAILED(spIDOMElement->GetAttribute("oauthRedirectUri", m_usOAuthRedirectUri))) m_usOAuthRedirectUri = "";
  KDN_RETURN_OK;
}

// ---- KDNSupportLegacyEmbeddedInstances --------------------------------------------

KDNSupportLegacyEmbeddedInstances::KDNSupportLegacyEmbeddedInstances() : m_bValue(0) {}

KDNSchemaElementBase* KDNSupportLegacyEmbeddedInstances::CreateObject() {
  return new (std::nothrow) KDNSupportLegacyEmbeddedInstances();
}

KDNSupportLegacyEmbeddedInstances::~KDNSupportLegacyEmbeddedInstances() = default;

// Also sets the switch back to off, the same state the constructor gives.
void KDNSupportLegacyEmbeddedInstances::Empty() {
  m_usName = "";
  m_bValue = 0;
}

HRESULT KDNSupportLegacyEmbeddedInstances::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNSupportLegacyEmbeddedInstances::InitFromElement");
  // The switch is only ever raised below, never lowered, so without this reset a second load with
  // "false" would keep the 1 of an earlier "true".
  Empty();
  KDN_CHECK_VAR(spIDOMElement);
  // Despite its name, m_usName receives the raw text of the "value" attribute. When the read
  // fails, the load fails with the switch still off.
  HRESULT hr = spIDOMElement->GetAttribute("value", m_usName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute value");
  // "true" in any letter case.
  if (m_usName.Compare("true") > 0) m_bValue = 1;
  KDN_RETURN_OK;
}
