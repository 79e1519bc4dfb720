#ifndef CATIAProducts_h
#define CATIAProducts_h
// The automation collection of the instances below a reference product
// (CATIAProduct::get_Products): counting and adding, replacing and creating
// components. Each call that gives a product hands out the new instance as a
// new reference the caller releases; on failure the output is null and the
// structure is as it was.
//
// Adding:
//   AddNewComponent(type, part number)  a new document of the type
//                    ("CATPart" or "CATProduct") whose root gets the part
//                    number, and an instance of that root
//   AddComponent(product)               an instance of the product's reference
//   AddNewProduct(part number)          a new component defined inside the
//                    reference's own document, and its instance
//   AddExternalComponent(document)      an instance of the document's root
//   A cyclic insert (the reference itself or one of its fathers) fails.
// Replacing (the old component must be an instance below this reference):
//   ReplaceProduct(old, new product, multi)    the old instance's place (its
//                    instance name and position) goes to a new instance of the
//                    new product's reference; the old instance is removed
//   ReplaceComponent(old, path, multi)  the same with the document at path
//                    (read into the session when it is not there); a document
//                    without a root product (a shape file such as a cgr) is
//                    placed as a new component defined in this reference's
//                    document, named after the file without its extension,
//                    with the file as its shape representation
//   The new instance comes last among the children. iMultiInstances (replace
//   every instance of the old reference) is accepted and not used: only the
//   instance given is replaced.
// Test switches: FailNext makes the next iCount calls of any adding or
// replacing operation fail (E_FAIL); Calls counts them since the last Reset.

#include "CATAutomationTypes.h"
#include "CATMacForIUnknown.h"

class CATIADocument;
class CATIAProduct;

extern const IID IID_CATIAProducts;

class CATIAProducts : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT get_Count(CATLONG& oCount) = 0;
  virtual HRESULT AddNewComponent(const CATBSTR& iDocumentType, const CATBSTR& iPartNumber,
                                  CATIAProduct*& oProduct) = 0;
  virtual HRESULT AddComponent(CATIAProduct* iProduct, CATIAProduct*& oProduct) = 0;
  virtual HRESULT AddNewProduct(const CATBSTR& iPartNumber, CATIAProduct*& oProduct) = 0;
  virtual HRESULT AddExternalComponent(CATIADocument* iDocument, CATIAProduct*& oProduct) = 0;
  virtual HRESULT ReplaceProduct(CATIAProduct* iOldComponent, CATIAProduct* iNewComponent,
                                 CAT_VARIANT_BOOL iMultiInstances, CATIAProduct*& oProduct) = 0;
  virtual HRESULT ReplaceComponent(CATIAProduct* iOldComponent, const CATBSTR& iFilePath,
                                   CAT_VARIANT_BOOL iMultiInstances, CATIAProduct*& oProduct) = 0;

  // ---- test switches of the stand-in ----
  static void FailNext(int iCount = 1);
  static int Calls();
  static void ResetTestSwitches();
};

CATDeclareHandler(CATIAProducts, CATBaseUnknown);

#endif
