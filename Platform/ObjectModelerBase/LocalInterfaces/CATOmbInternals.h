#ifndef CATOmbInternals_h
#define CATOmbInternals_h
// What the sources of the object modeler share: the document's data, the file
// of a document, the session's internals.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentType.h"

struct CATDocumentData {
  CATUnicodeString storageName;
  CATUnicodeString displayName;
  CATUnicodeString type;
  CATUnicodeString rootPartNumber;
  bool dirty = false;
  bool readOnly = false;
  bool hasDocId = true;
  bool automation = true;
  bool savedQueryFails = false;
  int locks = 0;
  int users = 0;
  CATSession* session = nullptr;
  uint64_t sequence = 0;
  // The file name the session indexes the document under while it holds it.
  CATUnicodeString indexedFileName;
  CATListValCATBaseUnknown_var roots;
  CATBaseUnknown_var rootContainer;
  std::vector<std::pair<CATUnicodeString, CATUnicodeString>> properties;
  std::vector<std::pair<CATUnicodeString, CATUnicodeString>> links;
  std::shared_ptr<CATDocument*> lifeCell;
};

struct CATDocumentAccess {
  static CATDocumentData& Data(CATDocument& iDocument) { return *iDocument._data; }
  static const CATDocumentData& Data(const CATDocument& iDocument) { return *iDocument._data; }
  static CATDocument* Make(const CATUnicodeString& iStorageName, const CATUnicodeString& iType);
};

// The file name of a path: the text after its last separator (all of it
// without one).
CATUnicodeString CATOmbFileName(const CATUnicodeString& iPath);
// The folder of a path: the text before its last separator ("" without one).
CATUnicodeString CATOmbFolder(const CATUnicodeString& iPath);

// What a document file holds: its type, its "prop" and "link" records of
// three fields (in the file's order), and the other records between the
// header and the final "end" (the content of the type, in the file's order).
struct CATOmbFileRecords {
  CATUnicodeString type;
  CATDocumentRecords meta;
  CATDocumentRecords content;
};
// Reads a document file. E_FAIL when the file cannot be read or is not a
// complete document file. The reading handed out is shared and never changed.
HRESULT CATOmbReadFile(const CATUnicodeString& iPath, std::shared_ptr<const CATOmbFileRecords>& oReading);
// Writes a document file of the type with the records, through a temporary
// file of the same folder renamed into place.
HRESULT CATOmbWriteFile(const CATUnicodeString& iPath, const CATUnicodeString& iType,
                        const CATDocumentRecords& iRecords);

// Session internals.
// Adds one to CATDocument::SessionChangeCount and tells the observers: the
// document the change concerns alone (and the file written, if any), or null.
void CATOmbNoteDocumentChange(CATDocument* iDocument = nullptr, const CATUnicodeString& iPath = CATUnicodeString());
// The next number for the storage name of a new document of a type (1, 2, ...
// per session; numbers are not used again).
int CATOmbNextNewNumber(CATSession* iSession, const CATUnicodeString& iType);
void CATOmbIndexPartNumber(CATDocument* iDocument, const CATUnicodeString& iOld, const CATUnicodeString& iNew);

// ---- documents of a program's own type (CATOmbProgramTypes.cpp) ----
// Whether iType is a program's own type: registered with CATDocumentType or
// known through CATIDocAlias, and none of the object modeler's own types.
bool CATOmbIsProgramType(const CATUnicodeString& iType);
// A new document object (one reference): for a program's own type and for a
// process ("CATProcess") a component of the late type named like the type
// (base late type "CATDocument"), after the libraries the dictionary names
// for that late type are loaded.
CATDocument* CATOmbMakeDocument(const CATUnicodeString& iStorageName, const CATUnicodeString& iType);
// The type of a name New does not know otherwise: what CATIDocAlias of the
// name (as a late type) answers; "" when nothing answers.
CATUnicodeString CATOmbTypeOfAlias(const CATUnicodeString& iName);
// Whether the document is written and read by its type's own CATIPersistent.
bool CATOmbHasOwnPersistence(CATDocument& iDocument);
// CATInit::Init(TRUE) of a document of a program's own type; E_FAIL when it
// throws a CATIA error.
HRESULT CATOmbInitDocument(CATDocument& iDocument);
// The file-open exit (CATIUExitIO of the late type "CATUExitIO") for a file
// about to be read; E_FAIL when it fails.
HRESULT CATOmbCallOpenExit(const CATUnicodeString& iPath);
// Reads a file that is no stand-in document file as a document of the
// program's own type its extension names: made, entered in the session,
// loaded (CATIPersistent::Load) and initialised. E_FAIL (nothing left in the
// session) when its type has no persistence of its own or the load throws.
HRESULT CATOmbOpenProgramFile(const CATUnicodeString& iStorageName, CATDocument*& oDocument);
// Save (iNewStorageName null) or SaveAs through the document's own
// persistence; E_FAIL when it throws a CATIA error.
HRESULT CATOmbSaveOwn(CATDocument& iDocument, const CATUnicodeString* iNewStorageName);
// ---- end ----

#endif
