#ifndef CATAsmShapePath_h
#define CATAsmShapePath_h
// What the product structure's sources share about the paths of shape
// representations (CATIAProduct::GetShapePath says which path).

#include "CATIProduct.h"

// The path of the document of the product's shape representation of that
// name and kind, read from the product structure whether the document is in
// the session or not. E_FAIL (and an empty path) when the product has none,
// or is no product of the product structure.
HRESULT CATAsmShapePath(const CATIProduct_var& iProduct, const CATUnicodeString& iShapeName, CATPrdRepType iRepType,
                        CATUnicodeString& oPath);

#endif
