#ifndef CATOmbInternals_h
#define CATOmbInternals_h
// What the sources of the object modeler share: the document's data, the file
// of a document, the session's internals.

#include <cstdint>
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
  int locks = 0;
  int users = 0;
  CATSession* session = nullptr;
  uint64_t sequence = 0;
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

// Reads a document file: its type and its records (the header and the final
// "end" taken off). E_FAIL when the file cannot be read or is not a complete
// document file.
HRESULT CATOmbReadFile(const CATUnicodeString& iPath, CATUnicodeString& oType, CATDocumentRecords& oRecords);
// Writes a document file of the type with the records, through a temporary
// file of the same folder renamed into place.
HRESULT CATOmbWriteFile(const CATUnicodeString& iPath, const CATUnicodeString& iType,
                        const CATDocumentRecords& iRecords);

// Session internals.
// The next number for the storage name of a new document of a type (1, 2, ...
// per session; numbers are not used again).
int CATOmbNextNewNumber(CATSession* iSession, const CATUnicodeString& iType);
void CATOmbIndexPartNumber(CATDocument* iDocument, const CATUnicodeString& iOld, const CATUnicodeString& iNew);

#endif
