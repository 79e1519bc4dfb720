#ifndef KDNProcessUtil_h
#define KDNProcessUtil_h
// The products and resources a CATProcess document uses.

#include "CATListValCATBaseUnknown_var.h"
#include "IUnknown.h"

class CATDocument;

class KDNProcessUtil {
 public:
  // Appends to the lists (not emptied first), in the process container's
  // order, the products and the resources whose product node data gives
  // the type "CATProduct" or "CATPart"; a kind whose relation the PDM
  // session does not name is not listed, and with neither named nothing is
  // read. A process item without product node data fails the call.
  static HRESULT GetProcessChildren(CATDocument* pDocument, CATListValCATBaseUnknown_var* pProductList,
                                    CATListValCATBaseUnknown_var* pResourceList);
};

#endif
