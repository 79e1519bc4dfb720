#ifndef KDNTestRootProduct_h
#define KDNTestRootProduct_h
// The first root of a document as a product (null when the document has no
// root or its root is no product): what tests and benchmarks that build
// product documents start from.

#include "CATIDocRoots.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"

class CATDocument;

inline CATIProduct_var KDNTestRootProduct(CATDocument* pDocument) {
  CATIProduct_var spRoot;
  CATIDocRoots_var spRoots(pDocument);
  if (!spRoots) return spRoot;
  CATListValCATBaseUnknown_var* pRoots = spRoots->GiveDocRoots();
  if (pRoots && pRoots->Size() > 0) spRoot = (*pRoots)[1];
  delete pRoots;
  return spRoot;
}

#endif
