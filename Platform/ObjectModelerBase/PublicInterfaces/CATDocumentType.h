#ifndef CATDocumentType_h
#define CATDocumentType_h
// Document types: what a document of a type holds, and how it is read from and
// written to its file. The stand-in's own registry.
//
// File format (all types; README.md of this framework has the full text): a
// text file in UTF-8, one record a line, fields separated by one tab; in a
// field, '%' , tab, CR and LF are written as "%25", "%09", "%0D", "%0A". The
// first record is "CATStandInDocument" "1" <type>; then the document's
// properties ("prop" name value) and links ("link" kind path); then the
// records of the type's content, which the type's handler reads and writes;
// the last record is "end" (a file without it is truncated and is refused).
//
// The object modeler itself handles every type without content of its own
// (drawings): properties and links only. The component catalogs register the
// chapters of "catalog" documents. The product
// structure registers the content of "CATPart", "CATProduct", "cgr", "model"
// (a root product with its instances and shape representations); a program can
// register its own type (for example "KDNDoc", new name "KDNDocument").

#include <vector>

#include "CATBaseUnknown.h"
#include "CATUnicodeString.h"

class CATDocument;

typedef std::vector<CATUnicodeString> CATDocumentRecord;
typedef std::vector<CATDocumentRecord> CATDocumentRecords;

class CATDocumentType {
 public:
  virtual ~CATDocumentType();

  // The roots of a new, empty document.
  virtual HRESULT InitNew(CATDocument& ioDocument) = 0;
  // The content from the type's records of a file (properties and links are
  // already set). iFolder is the folder of the file, against which relative
  // links resolve.
  virtual HRESULT Read(CATDocument& ioDocument, const CATDocumentRecords& iRecords,
                       const CATUnicodeString& iFolder) = 0;
  // The type's records of the document's content.
  virtual HRESULT Write(CATDocument& iDocument, CATDocumentRecords& oRecords) = 0;

  // One file an export writes: its path and the records the type adds to it
  // after the document's own.
  struct ExportFile {
    CATUnicodeString path;
    CATDocumentRecords records;
  };
  // The files that an export of the document into another format writes when
  // iPath is asked for (CATDocumentServices::SaveAs with a format). The
  // default: iPath alone, with no records of its own. A type whose export
  // writes several files (a drawing's sheets) names them here.
  virtual std::vector<ExportFile> ExportFiles(CATDocument& iDocument, const CATUnicodeString& iPath,
                                              const CATUnicodeString& iFormat);

  // Registers the handler of a type (iType: the type name and extension;
  // iNewName: the short name New accepts too, or null). The registry takes
  // ownership; a second registration of a type replaces the first.
  static void Register(const char* iType, const char* iNewName, CATDocumentType* iHandler);
  // The handler of a type, or null (then the document has properties and
  // links only).
  static CATDocumentType* Find(const CATUnicodeString& iType);
  // The type name for a name given to New ("Part" -> "CATPart"); "" when
  // unknown.
  static CATUnicodeString TypeOfNewName(const CATUnicodeString& iName);
};

#endif
