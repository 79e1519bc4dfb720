#ifndef CATIProviders_h
#define CATIProviders_h
// The providers registered with a document, by the interface they provide
// (CATICtxMenuProvider.h). Every document offers it; the providers are kept
// (one reference each) in registration order and released with the
// document.

#include "CATListValCATBaseUnknown_var.h"
#include "CATMacForIUnknown.h"

extern const IID IID_CATIProviders;

class CATIProviders : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // Adds iProvider for the interface iIID (a reference is taken); a null
  // provider, or one that does not answer iIID, is refused (E_INVALIDARG).
  virtual HRESULT AddProvider(const IID& iIID, CATBaseUnknown* iProvider) = 0;
  // Appends the providers of iIID to *oProviders in registration order.
  virtual HRESULT ListProviders(const IID& iIID, CATListValCATBaseUnknown_var* oProviders) = 0;
};

CATDeclareHandler(CATIProviders, CATBaseUnknown);

// The product context menu, as the application builds it when the user opens
// the context menu of iPicked in iDocument: a new menu holding the
// application's own entry ("Properties"), to which every context-menu
// provider of the document appends its entries in registration order. One
// reference on the menu for the caller.
class CATCmdContainer;
class CATDocument;
CATCmdContainer* CATAfrBuildContextMenu(CATDocument* iDocument, CATBaseUnknown* iPicked);

#endif
