#ifndef KDNSchemata_h
#define KDNSchemata_h
// The schemata: the object read from the schema file's root element, holder of
// the current schema.
//
// Reading the root element builds one KDNSchema from the one KDNSchema element
// anywhere below it. While that schema reads itself it makes itself current
// (KDNSchemaUtil::SetSchemaPtr, which ends in SetSchemaPtr here). The
// schemata own the schema they built and free it only when they are emptied
// or destroyed, never while it may be current: a schema whose reading failed
// after it made itself current stays alive and current, and the message of
// the failure is kept as the schema initialisation error text. No KDNSchema
// element, or more than one, builds no schema at all and leaves the reason in
// that text.

#include "CATIDOMElement.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class CATError;
class KDNSchema;

class KDNSchemata : public KDNSchemaElementBase {
 public:
  // A new, empty schemata object.
  static KDNSchemaElementBase* CreateObject();
  ~KDNSchemata() override;

  // Reads the root element (frees what an earlier reading built). Always
  // succeeds; whether a schema became current is asked with GetSchemaPtr.
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  // Forgets the current schema (it is not freed here).
  void Empty() override;

  // *ppSchema: the current schema; the assertion error "m_pSchema != NULL"
  // when there is none (*ppSchema null then). A null ppSchema fails
  // ("ppSchema != NULL").
  HRESULT GetSchemaPtr(KDNSchema** ppSchema);
  // Makes pSchema current, also a null one, which then fails
  // ("NULL != m_pSchema").
  HRESULT SetSchemaPtr(KDNSchema* pSchema);

  // The current schema's "visibleLength" and "allowedLength" texts, whatever
  // the system and customization given. Fails as GetSchemaPtr without a
  // schema; null outputs fail ("oVisibleLength != NULL",
  // "oAllowedLength != NULL").
  HRESULT GetVisibleAndAllowedLengthForSystem(const CATUnicodeString& usSystem, const CATUnicodeString& usCustomization,
                                              CATUnicodeString* oVisibleLength, CATUnicodeString* oAllowedLength);

  // The message of the error that stopped the reading of the KDNSchema
  // element (or why no schema was built); empty otherwise.
  CATUnicodeString GetSchemaInitErrorString() const { return m_usSchemaInitErrorString; }
  // The error itself (a new reference, which the caller releases), or null
  // when the reading did not fail with an error object.
  CATError* GetSchemaInitError() const;

  // Stops holding pSchema as the current schema (nothing when another one is
  // current); for a schema that is about to be freed.
  void ForgetSchema(const KDNSchema* pSchema) {
    if (pSchema && m_pSchema == pSchema) m_pSchema = nullptr;
  }

  // Number of KDNSchema elements found by the last reading.
  int GetSchemaElementCount() const { return m_iSchemaElementCount; }

 private:
  KDNSchemata();
  KDNSchemata(const KDNSchemata&) = delete;
  KDNSchemata& operator=(const KDNSchemata&) = delete;

  // Keeps the error filed under hr (and its message) as the schema
  // initialisation error.
  void KeepInitError(HRESULT hr);
  // Frees the schema built here, after making sure it is nobody's current
  // schema any more.
  void FreeOwnedSchema();

  KDNSchema* m_pSchema;                 // the current schema, not owned
  CATUnicodeString m_usSchemaInitErrorString;
  CATError* m_pSchemaInitError;         // one reference, or null
  KDNSchema* m_pOwnedSchema;            // the schema built from the file, owned
  int m_iSchemaElementCount;
};

#endif
