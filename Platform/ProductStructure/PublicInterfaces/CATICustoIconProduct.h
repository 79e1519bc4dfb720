#ifndef CATICustoIconProduct_h
#define CATICustoIconProduct_h
// The icon of its own that a product of a process document shows in the
// product tree (a resource, a process's product list): the name of an icon
// (no extension), as the tree looks it up among the installation's images. Offered by the products a process document defines; the products
// of part and product documents do not offer it and show the tree's product
// or component icon.

#include "CATMacForIUnknown.h"
#include "CATUnicodeString.h"

extern const IID IID_CATICustoIconProduct;

class CATICustoIconProduct : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The icon's name; a failure or an empty name leaves the tree's own icon.
  virtual HRESULT GetCustoIconName(CATUnicodeString& oIconName) = 0;
};

CATDeclareHandler(CATICustoIconProduct, CATBaseUnknown);

#endif
