#ifndef KDNTestRootProduct_h
#define KDNTestRootProduct_h
// The first root of a document as a product (null when the document has no
// root or its root is no product), and the direct child of a product by its
// instance name: what tests and benchmarks that build product documents
// start from.

#include "CATIDocRoots.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"

#include "CATDocument.h"

inline CATIProduct_var KDNTestRootProduct(CATDocument* pDocument) {
  CATIProduct_var spRoot;
  CATIDocRoots_var spRoots(pDocument);
  if (!spRoots) return spRoot;
  CATListValCATBaseUnknown_var* pRoots = spRoots->GiveDocRoots();
  if (pRoots && pRoots->Size() > 0) spRoot = (*pRoots)[1];
  delete pRoots;
  return spRoot;
}

// The direct child of iFather's reference with that instance name (null when
// there is none; the last one when several carry it).
inline CATIProduct_var KDNTestChildNamed(const CATIProduct_var& iFather, const char* iInstanceName) {
  CATIProduct_var spFound;
  if (!iFather) return spFound;
  CATListValCATBaseUnknown_var* pChildren = iFather->GetChildren("CATIProduct");
  for (int i = 1; pChildren && i <= pChildren->Size(); ++i) {
    CATIProduct_var spChild((*pChildren)[i]);
    CATUnicodeString usName;
    if (!!spChild && SUCCEEDED(spChild->GetPrdInstanceName(usName)) && usName == iInstanceName) spFound = spChild;
  }
  delete pChildren;
  return spFound;
}

#endif
