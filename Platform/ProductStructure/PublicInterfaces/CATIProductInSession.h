#ifndef CATIProductInSession_h
#define CATIProductInSession_h
// The shape representations of a product as the session uses them: which one
// is active, which one is the default, and adding and removing them by name.
//
// A product's representations belong to its reference (the representations
// of CATIProduct: a name, a kind and the path of a document); so does the
// default. The active representation is chosen per product (an instance or a
// reference); while none is chosen the default is the active one. The active
// choice lives only in the session.
//
// The kind argument is the representation context of CATIProduct
// (MfDefault3DRep, 0, the 3D representation). The flag that follows it asks
// for the representation of the product's reference, which is where the
// product structure keeps them; it is accepted as the callers pass it (TRUE).
//
// The product structure's products (late type "ASMPRODUCT") offer it.

#include "CATIProduct.h"
#include "CATILinkableObject.h"
#include "CATListOfCATUnicodeString.h"
#include "CATMacForIUnknown.h"
#include "CATUnicodeString.h"

extern const IID IID_CATIProductInSession;

class CATIProductInSession : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The name of the active representation; "" (S_OK) when the product has
  // none (no representation chosen and no default). Fails for a product
  // whose reference is not loaded.
  virtual HRESULT GetActiveShapeName(CATUnicodeString& oShapeName) = 0;
  // Makes the representation of that name the active one of this product.
  // The flags after the name (activate, load, context, redraw, keep the
  // others) are accepted as the callers pass them. Fails when the reference
  // has no representation of that name and kind.
  virtual HRESULT SetActiveShapeRep(const CATUnicodeString& iShapeName, CATBoolean iActivate, CATBoolean iLoad,
                                    CATPrdRepType iRepType, CATBoolean iRedraw, CATBoolean iKeepOthers) = 0;
  // Removes the representation of that name and kind from the reference; a
  // product that had chosen it, or a reference whose default it was, has
  // none chosen afterwards. Fails when there is no such representation.
  virtual HRESULT RemoveShapeRep(const CATUnicodeString& iShapeName, CATPrdRepType iRepType,
                                 CATBoolean iOnReference) = 0;
  // Associates the reference with the document at iPath (of the document
  // type iDocType, its extension) as the representation of that name and
  // kind; one of that name and kind is replaced. An empty name means the
  // default representation name, "Default" (as in CATIA). Fails for an empty
  // type or path. Written as a call of AddSessionShapeRep, so that classes
  // implementing CATIProduct beside this interface hide nothing.
  HRESULT AddShapeRepresentation(const CATUnicodeString& iDocType, const CATUnicodeString& iPath,
                                 const CATUnicodeString& iShapeName, CATPrdRepType iRepType,
                                 CATBoolean iOnReference) {
    return AddSessionShapeRep(iDocType, iPath, iShapeName, iRepType, iOnReference);
  }
  // Makes the representation of that name the reference's default. Fails
  // when there is no such representation.
  virtual HRESULT SetDefaultRep(const CATUnicodeString& iShapeName, CATPrdRepType iRepType,
                                CATBoolean iOnReference) = 0;
  // ---- product-structure edits: activation ----
  // The names of the reference's representations of that kind, in the order
  // they were added, into a new list the caller deletes (null for a product
  // whose reference is not loaded).
  virtual HRESULT GetAllShapesRepNames(CATListValCATUnicodeString*& oNames, CATPrdRepType iRepType) {
    oNames = nullptr;
    return E_NOTIMPL;
  }
  // The active representation as an object whose CATILinkableObject gives
  // its document (the document is not read: null while it is not in the
  // session); a null handle when none is active (none chosen and no default,
  // or deactivated).
  virtual HRESULT GetActiveShapeRep(CATILinkableObject_var& oShapeRep) {
    return E_NOTIMPL;
  }
  // A null handle deactivates the active representation: the product has none
  // active until one is chosen by name again. Any other handle makes the
  // representation it stands for the active one.
  // Written as a call of SetActiveSessionShapeRep (see AddShapeRepresentation).
  HRESULT SetActiveShapeRep(const CATILinkableObject_var& iShapeRep) { return SetActiveSessionShapeRep(iShapeRep); }
  // ---- end ----
  // ---- representation of an embedded component ----
  // The representation of its own that a component defined inside its
  // father's document refers to: its name ("" while it has none, which is the
  // default) and its kind (0); iFromReference as the callers pass it (1). The
  // name belongs to the component (the reference), so every instance of it
  // answers the same. Fails for a product whose reference is not loaded.
  virtual HRESULT GetComponentRepresentation(CATUnicodeString& oName, int& oKind, int iFromReference) {
    oName = CATUnicodeString();
    oKind = 0;
    return E_NOTIMPL;
  }
  // Names that representation ("" takes it away). The name is kept in the
  // file of the component's document, which a change marks modified.
  virtual HRESULT SetComponentRepresentation(const CATUnicodeString& iName) { return E_NOTIMPL; }
  // ---- end ----

 protected:
  // The body of AddShapeRepresentation.
  virtual HRESULT AddSessionShapeRep(const CATUnicodeString& iDocType, const CATUnicodeString& iPath,
                                     const CATUnicodeString& iShapeName, CATPrdRepType iRepType,
                                     CATBoolean iOnReference) = 0;
  // ---- product-structure edits: activation ----
  // The body of SetActiveShapeRep by handle.
  virtual HRESULT SetActiveSessionShapeRep(const CATILinkableObject_var& iShapeRep) { return E_NOTIMPL; }
  // ---- end ----
};

CATDeclareHandler(CATIProductInSession, CATBaseUnknown);

#endif
