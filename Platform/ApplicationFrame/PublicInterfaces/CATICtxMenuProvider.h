#ifndef CATICtxMenuProvider_h
#define CATICtxMenuProvider_h
// A provider of context-menu entries, registered with a document
// (CATIProviders): when the context menu of an object of the document
// opens, each provider may append its entries to the menu.

#include "CATMacForIUnknown.h"

class CATCmdContainer;

extern const IID IID_CATICtxMenuProvider;

class CATICtxMenuProvider : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // Appends the provider's entries for the picked object to ioMenu (the
  // menu as built so far); a failure leaves the menu as it was.
  virtual HRESULT GetContextualMenu(CATBaseUnknown* iPicked, CATCmdContainer* ioMenu) = 0;
};

CATDeclareHandler(CATICtxMenuProvider, CATBaseUnknown);

#endif
