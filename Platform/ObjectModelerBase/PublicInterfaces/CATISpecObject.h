#ifndef CATISpecObject_h
#define CATISpecObject_h
// A feature object (CATISpecObject) of a document.
//
// Its names, its type, its aggregating father, its component features and the
// container that holds it.

#include "CATMacForIUnknown.h"
#include "CATUnicodeString.h"

class CATListValCATISpecObject_var;

extern const IID IID_CATISpecObject;

class CATISpecObject : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual CATUnicodeString GetName() = 0;
  virtual CATUnicodeString GetDisplayName() = 0;
  // The name of the feature's type.
  virtual CATUnicodeString GetType() = 0;
  // The aggregating father with one reference for the caller (who releases
  // it), or null at the top of the chain.
  virtual CATISpecObject* GetFather() = 0;
  // The feature container that holds the object (it offers CATILinkableObject,
  // which gives the document); null when the object tells none.
  virtual CATBaseUnknown_var GetFeatContainer() { return CATBaseUnknown_var(); }
  // The features the object aggregates, in their order, replacing the list's
  // content; a feature without components gives an empty list.
  virtual HRESULT GetComponents(CATListValCATISpecObject_var& oComponents);
  // ---- the feature's state ----
  // Whether the feature is whole: FALSE when something it is made from
  // cannot be reached (a product instance whose reference cannot be read).
  // The default: whole.
  virtual CATBoolean IsIntact() { return TRUE; }
  // ---- end ----
  // ---- knowledge features (KnowledgeInterfaces) ----
  // Gives the feature the name it shows; features that cannot be renamed
  // answer E_NOTIMPL.
  virtual HRESULT SetDisplayName(const CATUnicodeString& iName) { return E_NOTIMPL; }
  // ---- end ----
};

CATDeclareHandler(CATISpecObject, CATBaseUnknown);

#endif
