#ifndef CATICatalogDescription_h
#define CATICatalogDescription_h
// A description of a catalog chapter: a reference to a CATIA document and
// one value per keyword of its chapter.
//
// Stand-in rules:
// - The referenced document is kept as its type ("CATPart", ...) and path;
//   GetDocumentId hands out a new identifier (CATIDocId, one reference) with
//   that type and the path as identifier text; a description without
//   document fails. SetDocumentName replaces the path.
// - Keyword values are texts; reading a keyword the description has no value
//   of fails (E_FAIL), as does writing a keyword its chapter lacks.
// - IsExcluded: whether the description is left out of the catalog's
//   content (a resolved-out description).

#include "CATListVal.h"
#include "CATMacForIUnknown.h"
#include "CATUnicodeString.h"

class CATICatalogChapter;
class CATIDocId;

extern const IID IID_CATICatalogDescription;

class CATICatalogDescription : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual CATUnicodeString GetName() = 0;
  virtual int IsExcluded() = 0;
  virtual HRESULT GetValueAsString(const CATUnicodeString& iKeyword, CATUnicodeString& oValue) = 0;
  virtual HRESULT SetValueFromString(const CATUnicodeString& iKeyword, const CATUnicodeString& iValue) = 0;
  virtual HRESULT GetDocumentId(CATIDocId*& oDocId) = 0;
  virtual HRESULT SetDocumentName(const CATUnicodeString& iDocumentName) = 0;
  // The chapter, with one reference for the caller.
  virtual HRESULT GetChapter(CATICatalogChapter*& oChapter) = 0;
};

CATDeclareHandler(CATICatalogDescription, CATBaseUnknown);
CATLISTV_DECLARE(CATICatalogDescription_var)

#endif
