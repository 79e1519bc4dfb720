#ifndef CATIProduct_h
#define CATIProduct_h
// A product of a product structure: a reference (the product a document
// defines) or an instance of a reference placed under a father product.
//
// So far the operations that name a product and find its reference and its
// shape representation.

#include "CATMacForIUnknown.h"
#include "CATUnicodeString.h"

class CATILinkableObject_var;
class CATIProduct_var;

// Kinds of representation of a product.
enum CATPrdRepType { MfDefault3DRep = 0 };

extern const IID IID_CATIProduct;

class CATIProduct : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The part number (of the reference, for an instance).
  virtual CATUnicodeString GetPartNumber() const = 0;
  // The instance name; fails for a product that has none.
  virtual HRESULT GetPrdInstanceName(CATUnicodeString& oInstanceName) const = 0;
  // Succeeds (S_OK) for a reference, fails for an instance.
  virtual HRESULT IsReference() const = 0;
  // The reference of an instance (the product itself for a reference); null
  // when the reference is not loaded.
  virtual CATIProduct_var GetReferenceProduct() = 0;
  // The shape representation of the given name and kind; fails when the
  // product has none.
  virtual HRESULT GetShapeRep(CATILinkableObject_var& oShapeRep, const CATUnicodeString& iShapeName,
                              CATPrdRepType iRepType, CATBoolean iSearchInReference,
                              CATBoolean iLoad) = 0;
};

CATDeclareHandler(CATIProduct, CATBaseUnknown);

#endif
