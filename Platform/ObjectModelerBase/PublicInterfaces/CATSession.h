#ifndef CATSession_h
#define CATSession_h
// The session of the process (see CATSessionServices.h for how it is reached).
//
// A component of late type "CATSession": extensions such as the interactive
// session (CATIIniInteractiveSession, application frame) attach to it.
//
// Look-ups by storage name, file name and by the part number of a document's
// root product are indexed (hash tables), so that they cost the same in
// sessions of twenty documents or twenty thousand.

#include "CATBaseUnknown.h"
#include "CATMetaClass.h"
#include "CATSessionServices.h"
#include "CATUnicodeString.h"

class CATDocument;
class CATListPtrCATDocument;
struct CATSessionData;

class CATSession : public CATBaseUnknown {
  CATDeclareClass;

 public:
  // The session's name (given to Create_Session, or "CATIA_SESSION").
  const CATUnicodeString& GetName() const;

  // The documents in session order (never null).
  const CATListPtrCATDocument* ListDocuments() const;
  int GetDocumentCount() const;

  // The document of that exact storage name; null when none.
  CATDocument* FindByStorageName(const CATUnicodeString& iStorageName) const;
  // The first document (in session order) whose file name (the text after the
  // last path separator of its storage name) is iFileName, compared exactly;
  // null when none.
  CATDocument* FindByFileName(const CATUnicodeString& iFileName) const;
  // The first document in session order whose root product has the part
  // number iPartNumber, compared exactly; null when none.
  CATDocument* FindByPartNumber(const CATUnicodeString& iPartNumber) const;

  // ---- used by the document services and the product structure ----
  // Enters a document at the end of the session (one reference held).
  void Add(CATDocument* iDocument);
  // Takes a document out (its reference is released; it may die).
  void Take(CATDocument* iDocument);
  // Re-indexes a document after its storage name changed (iOldStorageName).
  void Renamed(CATDocument* iDocument, const CATUnicodeString& iOldStorageName);
  // Re-indexes a document under a part number of its root product (the
  // product structure calls these when a root's part number is set).
  void PartNumberChanged(CATDocument* iDocument, const CATUnicodeString& iOldPartNumber,
                         const CATUnicodeString& iNewPartNumber);

  // Observers told when a document leaves the session (for example the
  // application frame, which closes the document's windows). iFunction is
  // called with the document before its reference is released.
  typedef void (*DocumentRemovedFunction)(CATDocument* iDocument);
  static void AddDocumentRemovedObserver(DocumentRemovedFunction iFunction);

  // The one session object (null while none): what GetPtrSession gives.
  static CATSession* Current();

 private:
  friend HRESULT Create_Session(const char*, CATSession*&);
  friend HRESULT Delete_Session(const char*);
  friend int CATOmbNextNewNumber(CATSession*, const CATUnicodeString&);
  CATSession();
  ~CATSession() override;
  CATSessionData* _data;
};

#endif
