#ifndef CATIPointedSymbols_h
#define CATIPointedSymbols_h
// The files a document points to, by their full paths.

#include "CATListOfCATUnicodeString.h"
#include "CATMacForIUnknown.h"

extern const IID IID_CATIPointedSymbols;

class CATIPointedSymbols : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // Replaces the list's content with the full paths of the document's links
  // (links whose path cannot be told are left out).
  virtual HRESULT ListPointedFiles(CATListValCATUnicodeString& oFiles) = 0;
};

CATDeclareHandler(CATIPointedSymbols, CATBaseUnknown);

#endif
