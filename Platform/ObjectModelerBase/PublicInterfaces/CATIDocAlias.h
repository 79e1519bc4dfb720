#ifndef CATIDocAlias_h
#define CATIDocAlias_h
// The alias of a document type: the late type that carries the extensions of
// the documents made under the type's name. Offered by the type's name as a
// late type ("KDNDocument" answers "KDNDoc"): CATDocumentServices::New asks
// it for a type name it does not know otherwise.

#include "CATMacForIUnknown.h"
#include "CATUnicodeString.h"

extern const IID IID_CATIDocAlias;

class CATIDocAlias : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual CATUnicodeString GiveDocSuffix() = 0;
};

CATDeclareHandler(CATIDocAlias, CATBaseUnknown);

#endif
