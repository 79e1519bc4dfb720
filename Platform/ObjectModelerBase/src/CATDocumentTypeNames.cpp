// The document type a name stands for.

#include "CATDocumentTypeNames.h"

#include "CATDocumentType.h"
#include "CATOmbInternals.h"

CATUnicodeString CATDocumentTypeOfName(const CATUnicodeString& iName) {
  const CATUnicodeString usType = CATDocumentType::TypeOfNewName(iName);
  if (usType.GetLengthInChar() > 0) return usType;
  return CATOmbTypeOfAlias(iName);
}
