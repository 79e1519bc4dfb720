#ifndef CATProductTestRoot_h
#define CATProductTestRoot_h
// The first root of a document as a product (null when it has none), for the
// product-structure tests.

#include "CATIDocRoots.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"

class CATDocument;

inline CATIProduct_var CATProductTestRootOf(CATDocument* iDocument) {
  CATIDocRoots_var spRoots(iDocument);
  CATListValCATBaseUnknown_var* pRoots = !!spRoots ? spRoots->GiveDocRoots() : nullptr;
  CATIProduct_var spRoot;
  if (pRoots && pRoots->Size() > 0) spRoot = (*pRoots)[1];
  delete pRoots;
  return spRoot;
}

#endif
