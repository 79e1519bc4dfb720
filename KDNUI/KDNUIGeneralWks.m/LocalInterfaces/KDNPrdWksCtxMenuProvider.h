#ifndef KDNPrdWksCtxMenuProvider_h
#define KDNPrdWksCtxMenuProvider_h
// The provider of the PDM sub-menu in the context menu of a product
// instance of a CATProduct document: a separator and the sub-menu with the
// PDM actions that apply to the picked product, each a starter naming a
// header of the general workshop by identifier; some of those headers are
// made available or unavailable for the picked product while the menu is
// built. Nothing while nobody is logged in or a request or a script runs.
// The session's information list is left as it is.

#include "CATICtxMenuProvider.h"

class KDNPrdWksCtxMenuProvider : public CATICtxMenuProvider {
  CATDeclareClass;

 public:
  KDNPrdWksCtxMenuProvider();
  ~KDNPrdWksCtxMenuProvider() override;

  HRESULT GetContextualMenu(CATBaseUnknown* iPicked, CATCmdContainer* ioMenu) override;

 private:
  KDNPrdWksCtxMenuProvider(const KDNPrdWksCtxMenuProvider&) = delete;
  KDNPrdWksCtxMenuProvider& operator=(const KDNPrdWksCtxMenuProvider&) = delete;
};

#endif
