#ifndef CATIDocId_h
#define CATIDocId_h
// The identifier of a document: its type ("CATPart", "CATProduct",
// "CATDrawing", "CATProcess", "catalog", "cgr", "model", "KDNDoc", ...) and an
// identifier text (the storage name, which tells documents of a session apart).

#include "CATBaseUnknown.h"
#include "CATUnicodeString.h"

class CATIDocId : public CATBaseUnknown {
 public:
  explicit CATIDocId(const CATUnicodeString& iType, const CATUnicodeString& iIdentifier = CATUnicodeString())
      : _type(iType), _identifier(iIdentifier) {}

  HRESULT GetType(CATUnicodeString& oType) const {
    oType = _type;
    return S_OK;
  }
  HRESULT GetIdentifier(CATUnicodeString& oIdentifier) const {
    oIdentifier = _identifier;
    return S_OK;
  }

 private:
  CATUnicodeString _type;
  CATUnicodeString _identifier;
};

#endif
