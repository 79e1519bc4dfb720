#ifndef CATIAProduct_h
#define CATIAProduct_h
// The automation view of a product (late type "ASMPRODUCT"): its collection
// of products (the instances below its reference) and the collection of the
// user-defined properties of its reference.
//
// Objects handed out (collections, products) are new references that the
// caller releases. For an instance whose reference is not loaded both
// collections fail (E_FAIL, null).

#include "CATAutomationTypes.h"
#include "CATMacForIUnknown.h"

class CATIAProducts;
class CATIAParameters;

extern const IID IID_CATIAProduct;

class CATIAProduct : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The instances below the product's reference.
  virtual HRESULT get_Products(CATIAProducts*& oProducts) = 0;
  // The user-defined properties of the product's reference.
  virtual HRESULT get_UserRefProperties(CATIAParameters*& oParameters) = 0;
  // The part number of the product's reference.
  virtual HRESULT get_PartNumber(CATBSTR& oPartNumber) = 0;
};

CATDeclareHandler(CATIAProduct, CATBaseUnknown);

#endif
