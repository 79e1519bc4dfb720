#ifndef CATDocument_h
#define CATDocument_h
// A document: the storage name (the full path of its file; for a document not
// yet saved, a name without folder such as "Part1.CATPart"), the display name
// (the file name), its type (CATIDocId), its roots, and its state in the
// session: modified ("dirty"), read-only and its lock count.
//
// A component of late type "CATDocument" (a process document: of late type
// "CATProcess", based on "CATDocument", so that it is a kind of
// "CATProcess"; a program's own type likewise). It offers CATIDocRoots (its roots;
// every document has them, possibly none), CATInit (its root container),
// CATIPersistent (the modified state) and, unless switched off, the automation
// document CATIADocument; the application frame adds CATIEditor.
//
// Documents of the session are made by CATDocumentServices (New, Open) and
// belong to the session (CATSessionServices.h). Objects made with the protected
// constructor outside the session (test doubles) have the type of their
// storage name's extension and are in no session.
//
// Besides its roots a document keeps named properties and links to other
// files (kind and path), which its file keeps (CATDocumentType.h).
//
// Dirty and read-only are session state: they are not stored in the file.
// Saving a document clears its dirty flag.

#include <memory>

#include "CATBaseUnknown.h"
#include "CATIDocId.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"

class CATSession;
struct CATDocumentData;

class CATDocument : public virtual CATBaseUnknown {
  CATDeclareClass;

 public:
  virtual CATUnicodeString StorageName();
  virtual CATUnicodeString DisplayName();

  // A new identifier (one reference, released by the caller): its type is the
  // document's type. E_POINTER for a null output; E_FAIL (and null) for a
  // document switched to have no identifier (SetHasDocId).
  virtual HRESULT GetDocId(CATIDocId** oDocId);

  // The modified flag.
  void SetDirty(CATBoolean iDirty = TRUE);
  CATBoolean IsDirty() const;
  // The read-only flag (of the document only: the file's mode is not changed).
  void SetReadOnly(CATBoolean iReadOnly = TRUE);
  CATBoolean IsReadOnly() const;
  // The lock count (CATLockDocument / CATUnLockDocument).
  int GetLockCount() const;

  // A count of the changes of the session's documents, for callers that keep
  // answers about documents: every change of a document's modified state
  // (also one that sets it again), every save, export and rename, every
  // document entered into or taken out of the session and every change of a
  // root part number adds to it. An equal count means none of these happened
  // in between.
  static unsigned long SessionChangeCount();
  // Functions told of each of these changes as it is counted: the document
  // it concerns alone (its modified state set; its file written, iPath then
  // naming the file written, else empty), or null for a change that may
  // concern any document (one entered into or taken out of the session or
  // renamed, a root part number changed). An observer added twice is told
  // once.
  typedef void (*SessionChangeFunction)(CATDocument* iDocument, const CATUnicodeString& iPath);
  static void AddSessionChangeObserver(SessionChangeFunction iFunction);

  // The document type ("CATPart", "CATProduct", "CATDrawing", ...), as
  // CATIDocId::GetType gives it.
  const CATUnicodeString& GetType() const;
  // The session that holds the document; null when it is in none.
  CATSession* GetSession() const;

  // ---- roots (what CATIDocRoots hands out), in order ----
  void AddRoot(CATBaseUnknown* iRoot);
  void RemoveAllRoots();
  const CATListValCATBaseUnknown_var& GetRoots() const;
  // The root container (what CATInit gives), made on first use.
  CATBaseUnknown* GetRootContainer();
  // The root container as CATInit::GetRootContainer gives it for an
  // interface name: itself for none or "CATBaseUnknown", null when it does
  // not offer the interface.
  CATBaseUnknown* GetRootContainerAs(const char* iInterfaceName);

  // ---- properties (name, value), kept by the file ----
  void SetProperty(const CATUnicodeString& iName, const CATUnicodeString& iValue);
  // S_OK and the value, or E_FAIL when the document has no such property.
  HRESULT GetProperty(const CATUnicodeString& iName, CATUnicodeString& oValue) const;
  void RemoveProperty(const CATUnicodeString& iName);
  // Names and values in the order the properties were first set.
  void ListProperties(CATListValCATUnicodeString& oNames, CATListValCATUnicodeString& oValues) const;

  // ---- links to other files (kind, path as written), kept by the file ----
  void AddLink(const CATUnicodeString& iKind, const CATUnicodeString& iPath);
  void RemoveAllLinks();
  void ListLinks(CATListValCATUnicodeString& oKinds, CATListValCATUnicodeString& oPaths) const;

  // ---- for the product structure: the part number of the root product, by
  // which the session finds the document ----
  void SetRootPartNumber(const CATUnicodeString& iPartNumber);
  const CATUnicodeString& GetRootPartNumber() const;
  // Counts the products of other documents that use this document's root as
  // their reference; a document in use cannot be removed from the session.
  void AddUser();
  void RemoveUser();
  int GetUserCount() const;
  // A cell that holds this document while it lives and null afterwards, for
  // objects that may outlive the document they belong to.
  std::shared_ptr<CATDocument*> GetLifeCell() const;

  // ---- test switches of the stand-in ----
  // Without an identifier GetDocId fails.
  void SetHasDocId(CATBoolean iHasDocId);
  // Without automation the document does not offer CATIADocument.
  void SetOffersAutomation(CATBoolean iOffers);
  CATBoolean OffersAutomation() const;

 protected:
  CATDocument(const CATUnicodeString& iStorageName, const CATUnicodeString& iDisplayName);
  ~CATDocument() override;

 private:
  friend class CATDocumentServices;
  friend class CATSession;
  friend struct CATDocumentAccess;
  CATDocument(const CATUnicodeString& iStorageName, const CATUnicodeString& iDisplayName,
              const CATUnicodeString& iType);
  CATDocumentData* _data;
};

#endif
