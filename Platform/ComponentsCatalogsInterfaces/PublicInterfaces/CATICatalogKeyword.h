#ifndef CATICatalogKeyword_h
#define CATICatalogKeyword_h
// A keyword of a catalog chapter: a named column of its descriptions.
//
// Stand-in rule: a keyword has a name, a type ("String", ...) and a visible
// flag (new keywords are hidden until SetVisible(TRUE)); the flag changes
// nothing else.

#include "CATListVal.h"
#include "CATMacForIUnknown.h"
#include "CATUnicodeString.h"

extern const IID IID_CATICatalogKeyword;

class CATICatalogKeyword : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual CATUnicodeString GetKeywordName() = 0;
  virtual CATUnicodeString GetKeywordType() = 0;
  virtual HRESULT SetVisible(CATBoolean iVisible) = 0;
  virtual CATBoolean IsVisible() = 0;
};

CATDeclareHandler(CATICatalogKeyword, CATBaseUnknown);
CATLISTV_DECLARE(CATICatalogKeyword_var)

#endif
