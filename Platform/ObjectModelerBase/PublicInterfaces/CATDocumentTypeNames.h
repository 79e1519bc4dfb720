#ifndef CATDocumentTypeNames_h
#define CATDocumentTypeNames_h
// The document type a name stands for: the type itself, the short name New
// accepts (CATDocumentType), or a program's name for its own type known
// through CATIDocAlias ("KDNDocument" for "KDNDoc"). "" when the name
// stands for no type.

#include "CATUnicodeString.h"

CATUnicodeString CATDocumentTypeOfName(const CATUnicodeString& iName);

#endif
