#ifndef CATIProduct_h
#define CATIProduct_h
// A product of a product structure: a reference (the product a document
// defines: the root product of a Part or Product document, or a component
// defined inside a Product document) or an instance of a reference placed
// under a father product.
//
// An instance is aggregated in the reference of its father: it belongs to the
// document of that reference. A reference's instances are its children.
// IsReference gives S_OK for a reference and E_FAIL for an instance.
//
// The product structure's products (late type "ASMPRODUCT") also offer
// CATILinkableObject (the document that holds the product: a reference's own
// document, an instance's father's document), CATIPrdProperties and
// CATIRedrawEvent (application frame). Edits mark the holding document
// modified.
//
// ---- occurrences ----
// Occurrences. An instance seen in two contexts is two product objects. The
// children of a reference are its own instances (their father: the
// reference). The children of an instance (or of an occurrence) P are the
// occurrences of the instances of P's reference below P: product objects of
// late type "ASMPRODUCT" (so data extensions attach per occurrence), made on
// first use and kept by P, one per child instance, the same object on every
// call while that instance stays a child of the reference. An occurrence is
// no reference; its father is P, its reference the child instance's
// reference; its instance name, instance description and position (and its
// shape representations) are the child instance's: reads and writes go to
// that instance, they are one instance's data. The document that holds it is
// the child instance's (the document of P's reference). Taking an occurrence
// out of a product takes the child instance out of the reference. A walk from
// any product to its fathers thus runs through the contexts it was reached
// in, up to the reference it started from. AddProduct on an instance answers
// the new instance's occurrence below it; GetAllChildren gives products as
// seen from the product asked (occurrences below its children).
// ---- end ----
//
// Operations added after the first ones have default bodies that fail (or give
// nothing), so that other implementations (test doubles) need not define them.
// GetFatherProduct and GetAllChildren are written as non-virtual calls of
// virtual ones (FatherProduct, AllChildren), so that classes implementing
// CATIProduct beside interfaces with operations of the same names hide nothing.

#include "CATListValCATBaseUnknown_var.h"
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
  // ---- names ----
  // The part number (of the reference, for an instance).
  virtual CATUnicodeString GetPartNumber() const = 0;
  // Sets the part number of the reference (for an instance: of its
  // reference). The write can be refused (see the product structure's test
  // switch): callers read the part number back.
  virtual void SetPartNumber(const CATUnicodeString& iPartNumber) {}
  // The instance name; fails for a product that has none (a reference).
  virtual HRESULT GetPrdInstanceName(CATUnicodeString& oInstanceName) const = 0;
  // Renames an instance; fails for a reference.
  virtual HRESULT SetPrdInstanceName(const CATUnicodeString& iInstanceName) { return E_NOTIMPL; }

  // ---- reference and instance ----
  // Succeeds (S_OK) for a reference, fails for an instance.
  virtual HRESULT IsReference() const = 0;
  // The reference of an instance (the product itself for a reference); null
  // when the reference is not loaded (a broken link).
  virtual CATIProduct_var GetReferenceProduct() = 0;
  // The father of an instance: the reference product that aggregates it; null
  // for a reference.
  CATIProduct_var GetFatherProduct() const;
  // The instance of this product's reference that stands under iRootProduct
  // (searched depth-first from iRootProduct's reference, children in order);
  // null when there is none.
  // ---- an instance standing under the root ----
  // An instance that itself stands under iRootProduct answers itself.
  // ---- end ----
  // ---- occurrences ----
  // The search runs over the products as iRootProduct sees them (its
  // children, their occurrences, ...). An instance or occurrence whose
  // fathers lead to iRootProduct answers itself; else the first product met
  // that stands for the same child instance (so an occurrence asked with its
  // father's reference answers the instance that reference holds, and an
  // instance asked with an instance of its father's reference its occurrence
  // there); else, and for a reference, the first of the same reference.
  // ---- end ----
  virtual CATIProduct_var FindInstance(const CATIProduct_var& iRootProduct);

  // A count of the changes of product structures, for callers that keep
  // answers about products: every edit of a product (names, part number,
  // properties, children, representations; an instance's position is not
  // counted), every product made, every product destroyed that held
  // children, every instance linked to its reference's document, and every
  // document entered into or taken out of the session, renamed or given
  // another root part number adds to it; a document's modified state or a
  // save alone does not. An equal count means none of these happened in
  // between.
  static unsigned long StructureChangeCount();

  // ---- children (the instances of the reference) ----
  virtual int GetChildrenCount() { return 0; }
  // A new list of the direct children queried for the interface named
  // iInterfaceName (those that do not offer it are left out); the caller
  // deletes it. Null when iInterfaceName is not a known interface.
  virtual CATListValCATBaseUnknown_var* GetChildren(const char* iInterfaceName = "CATIProduct");
  // The same with every descendant, depth-first (an instance before its own
  // children).
  CATListValCATBaseUnknown_var* GetAllChildren(const char* iInterfaceName = "CATIProduct");
  // A new instance of iReference under this product's reference (the instance
  // name is the reference's part number and ".", and the lowest free number);
  // null when iReference is no reference, or when it is this product's
  // reference or one of its fathers (a cycle).
  virtual CATIProduct_var AddProduct(const CATIProduct_var& iReference);
  // A new component defined inside this product's document (a reference of
  // part number iPartNumber) and its instance under this product.
  virtual CATIProduct_var AddProduct(const CATUnicodeString& iPartNumber);
  // Takes an instance out of this product's reference; fails when iInstance
  // is no child of it.
  virtual HRESULT RemoveProduct(const CATIProduct_var& iInstance) { return E_NOTIMPL; }

  // ---- shape representations ----
  // The shape representation of the given name and kind (of the product; with
  // iSearchInReference, of an instance's reference): an object whose
  // CATILinkableObject gives the representation's document. With iLoad the
  // document is read when it is not in the session. Fails when there is none
  // (or, without iLoad, when its document is not loaded).
  virtual HRESULT GetShapeRep(CATILinkableObject_var& oShapeRep, const CATUnicodeString& iShapeName,
                              CATPrdRepType iRepType, CATBoolean iSearchInReference,
                              CATBoolean iLoad) = 0;
  // S_OK when the product has a shape representation of that name and kind,
  // else E_FAIL.
  virtual HRESULT IsAssociatedToShape(const CATUnicodeString& iShapeName, CATPrdRepType iRepType,
                                      CATBoolean iSearchInReference) {
    return E_NOTIMPL;
  }
  // Associates the product (an instance: its reference, unless it is a
  // component defined in the father's document, which keeps the
  // representation on the instance) with the document at iPath as the shape
  // representation of that name and kind; a representation of that name and
  // kind is replaced.
  virtual HRESULT AddShapeRepresentation(const CATUnicodeString& iPath, const CATUnicodeString& iShapeName,
                                         CATPrdRepType iRepType = MfDefault3DRep) {
    return E_NOTIMPL;
  }
  virtual HRESULT RemoveShapeRepresentation(const CATUnicodeString& iShapeName,
                                            CATPrdRepType iRepType = MfDefault3DRep) {
    return E_NOTIMPL;
  }
  // ---- the default shape representation (CATIProductInSession.h) ----
  // The name of the default shape representation of the product's reference
  // ("" when it has none).
  virtual HRESULT GetDefaultShapeName(CATUnicodeString& oShapeName) {
    oShapeName = CATUnicodeString();
    return E_NOTIMPL;
  }
  // ---- end ----

 protected:
  // The bodies of GetFatherProduct and GetAllChildren.
  virtual CATIProduct_var FatherProduct() const;
  virtual CATListValCATBaseUnknown_var* AllChildren(const char* iInterfaceName);
};

CATDeclareHandler(CATIProduct, CATBaseUnknown);

// Test switch: after iAfter more renames of instances (SetPrdInstanceName),
// the next iCount fail and change nothing, as CATIA refuses a name.
void CATAsmFailNextRename(int iCount = 1, int iAfter = 0);

#endif
