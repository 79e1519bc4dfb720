#ifndef KDNSchemaManager_h
#define KDNSchemaManager_h
// The schema manager: finds the installation's schema file, reads it once into
// the schema model and hands out its two roots, the schemata (the file's root
// element) and the current schema (its one KDNSchema element).
//
// There is one manager in the process, GlobalSchemaManager; everything else
// reaches the schema through it, as a rule by way of KDNSchemaUtil.
//
// The file: the environment variable "KDN_SCHEMA_FILE" when it is set and not
// empty (no search follows, even when the file it names is missing), else
// "KDNSchema.xml" in the first folder of the list "CATReffilesPath" (folders
// separated by ':') that holds it. It is parsed without validation; the tag of
// the root element is not checked.
//
// States: not read (no schemata) and read. A failure before the schemata exist
// (no path, a missing file, a parse failure) leaves the manager not read, so
// the next request tries again from the start. Once the schemata exist they
// are kept, also after a later failure of the read (no or several KDNSchema
// elements, a failing KDNSchema element, a missing "Login" or
// "PdmSessionConfig" form, a failing form link): that request throws the
// error, later requests return the schemata as they stand. A KDNSchema
// element whose reading failed after it had made itself current stays current
// as far as it was read; when its forms then fail to link, the error thrown is
// the one that stopped its reading.
//
// Ownership: the manager owns the schemata; the schemata own the schema they
// read, whose elements it owns in turn. Empty (and the manager's destruction
// at unload) frees them all and makes KDNSchemaUtil forget the current schema
// they held, so no pointer to a freed schema is ever handed out again.

#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNSchemata;
class KDNSchema;
class KDNSchemaForm;
class KDNSchemaFormElement;

class KDNSchemaManager {
 public:
  constexpr KDNSchemaManager() : m_pSchemata(nullptr) {}
  virtual ~KDNSchemaManager();

  // The schemata, reading the file first while there are none. Never null:
  // every failure is thrown as a CATError (CATThrow), to be caught with
  // CATTry/CATCatch.
  KDNSchemata* GetSchemataPtr();
  // The current schema of the schemata (GetSchemataPtr, then
  // KDNSchemata::GetSchemaPtr); throws like GetSchemataPtr, or the error of
  // GetSchemaPtr when there is no current schema.
  KDNSchema* GetCurrentSchemaPtr();

  // Frees the schemata held, then reads the file at usPath: builds the
  // schemata, which read the root element, and links the form attributes of
  // the forms that come with the schema to their attribute definitions. A
  // link failure of a schema read only in part is reported as the error that
  // stopped its reading.
  HRESULT InitFromFile(const CATUnicodeString& usPath);
  // Frees the schemata; the next GetSchemataPtr reads the file again.
  void Empty();

  // Links every form attribute of pForm, in frames at any depth, to the
  // schema's definition of the same name: a "formAttribute" to the
  // "attribute" definition (none: left without defaults), a
  // "kdnFormAttribute" to the "kdnAttribute" definition (none: the error
  // "KDNMessageUtil.XmlElementMissing_1006" for the name). A null form fails
  // ("pForm != NULL").
  HRESULT SetAllFormAttributeDefaultValues(KDNSchema& rSchema, KDNSchemaForm* pForm);

  // Whether the schemata exist (the file was read, successfully or not),
  // without reading anything.
  unsigned char IsRead() const { return m_pSchemata != nullptr; }

 private:
  KDNSchemaManager(const KDNSchemaManager&) = delete;
  KDNSchemaManager& operator=(const KDNSchemaManager&) = delete;

  HRESULT SetFormAttributeDefaultValues(KDNSchema& rSchema, KDNSchemaFormElement* pFormElement);
  // The link walk after the load: "Login", "PdmSessionConfig", the optional
  // global forms, then every form of every object and of every relation.
  HRESULT LinkFormsOfSchema(KDNSchema& rSchema);

  KDNSchemata* m_pSchemata;
};

// The process's one schema manager, usable from load on (its construction is
// constant initialisation).
extern KDNSchemaManager GlobalSchemaManager;

#endif
