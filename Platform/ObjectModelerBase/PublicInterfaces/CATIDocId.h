#ifndef CATIDocId_h
#define CATIDocId_h
// The identifier of a document: so far its type ("CATPart", "CATProduct",
// "CATDrawing", "cgr", "model", ...), the extension of its file.

#include "CATBaseUnknown.h"
#include "CATUnicodeString.h"

class CATIDocId : public CATBaseUnknown {
 public:
  explicit CATIDocId(const CATUnicodeString& iType) : _type(iType) {}

  HRESULT GetType(CATUnicodeString& oType) const {
    oType = _type;
    return S_OK;
  }

 private:
  CATUnicodeString _type;
};

#endif
