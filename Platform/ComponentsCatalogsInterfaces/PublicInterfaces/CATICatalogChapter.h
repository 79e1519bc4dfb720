#ifndef CATICatalogChapter_h
#define CATICatalogChapter_h
// A chapter of a catalog: its keywords and descriptions. Lists handed out
// are new lists the caller deletes.

#include "CATICatalogDescription.h"
#include "CATICatalogKeyword.h"
#include "CATMacForIUnknown.h"

extern const IID IID_CATICatalogChapter;

class CATICatalogChapter : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual CATUnicodeString GetChapterName() = 0;
  virtual CATListValCATICatalogDescription_var* ListDescriptions() = 0;
  // E_FAIL (null list) while a test switch refuses it.
  virtual HRESULT ListKeywords(CATListValCATICatalogKeyword_var*& oKeywords) = 0;
  // A new keyword (one reference in *oKeyword when given); E_FAIL for an
  // empty name or a name the chapter has already.
  virtual HRESULT AddKeyword(const CATUnicodeString& iName, const CATUnicodeString& iType,
                             CATICatalogKeyword** oKeyword) = 0;
};

CATDeclareHandler(CATICatalogChapter, CATBaseUnknown);
CATLISTV_DECLARE(CATICatalogChapter_var)

#endif
