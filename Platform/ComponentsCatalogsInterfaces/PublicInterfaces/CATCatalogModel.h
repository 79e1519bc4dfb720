#ifndef CATCatalogModel_h
#define CATCatalogModel_h
// Building the content of a catalog document in the stand-in session.

#include "CATICatalogChapter.h"
#include "CATUnicodeString.h"

class CATDocument;

class CATCatalogModel {
 public:
  // A new chapter of the catalog document; null for another document.
  static CATICatalogChapter_var AddChapter(CATDocument& iCatalog, const CATUnicodeString& iName);
  // A new description of the chapter referring to a document (iDocType ""
  // for none).
  static CATICatalogDescription_var AddDescription(const CATICatalogChapter_var& iChapter,
                                                   const CATUnicodeString& iName, const CATUnicodeString& iDocType,
                                                   const CATUnicodeString& iDocPath);
  static HRESULT SetExcluded(const CATICatalogDescription_var& iDescription, CATBoolean iExcluded);
  // Test switch: the chapter refuses to list its keywords.
  static HRESULT SetKeywordsListable(const CATICatalogChapter_var& iChapter, CATBoolean iListable);
  // The document path the description refers to.
  static CATUnicodeString GetDocumentPath(const CATICatalogDescription_var& iDescription);
};

#endif
