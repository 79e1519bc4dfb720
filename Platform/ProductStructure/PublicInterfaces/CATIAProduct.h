#ifndef CATIAProduct_h
#define CATIAProduct_h
// The automation view of a product (late type "ASMPRODUCT"): its collection
// of products (the instances below its reference), the collection of the
// user-defined properties of its reference, and the paths of its shape
// representations.
//
// Objects handed out (collections, products) are new references that the
// caller releases. For an instance whose reference is not loaded both
// collections fail (E_FAIL, null).

#include "CATAutomationTypes.h"
#include "CATMacForIUnknown.h"

class CATIAProducts;
class CATIAParameters;

extern const IID IID_CATIAProduct;

// The work modes of CATIAProduct::ApplyWorkMode.
enum CatWorkModeType { DEFAULT_MODE = 0, VISUALIZATION_MODE = 1, DESIGN_MODE = 2 };

class CATIAProduct : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The instances below the product's reference.
  virtual HRESULT get_Products(CATIAProducts*& oProducts) = 0;
  // The user-defined properties of the product's reference.
  virtual HRESULT get_UserRefProperties(CATIAParameters*& oParameters) = 0;
  // The part number of the product's reference.
  virtual HRESULT get_PartNumber(CATBSTR& oPartNumber) = 0;
  // The path of the document of the product's shape representation of that
  // name (the 3D representations its reference keeps), as the product
  // structure records it: the document need not be in the session. For an
  // instance whose reference is not read (CATIProduct::IsAssociatedToShape)
  // the "Default" representation is the linked document, while that can be
  // read. Fails (oPath null) when the product has no such representation.
  // Added after the first operations: the default body fails.
  virtual HRESULT GetShapePath(const CATBSTR& iShapeName, CATBSTR& oPath) {
    oPath = nullptr;
    return E_NOTIMPL;
  }
  // Switches the product to a work mode. In design mode an instance whose
  // reference is not read reads its linked document now, when that can be
  // read (it is in the session or its file is there): the instance then has
  // its reference and part number; otherwise it stays as it was (S_OK all
  // the same, as CATIA gives). A reference, or an instance whose reference is
  // read, is left as it is. The other modes change nothing here. Added after
  // the first operations: the default body fails.
  virtual HRESULT ApplyWorkMode(CatWorkModeType iMode) { return E_NOTIMPL; }
};

CATDeclareHandler(CATIAProduct, CATBaseUnknown);

#endif
