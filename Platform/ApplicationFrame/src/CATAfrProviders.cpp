// The providers of a document, and the context menu built from them.

#include <utility>
#include <vector>

#include "CATCmdContainer.h"
#include "CATCmdStarter.h"
#include "CATDocument.h"
#include "CATICtxMenuProvider.h"
#include "CATIProviders.h"

const IID IID_CATICtxMenuProvider = {0x4b1e9c73, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x55, 0x01}};
const IID IID_CATIProviders = {0x4b1e9c73, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x55, 0x02}};

CATImplementInterface(CATICtxMenuProvider, CATBaseUnknown);
CATImplementInterface(CATIProviders, CATBaseUnknown);

namespace {

class CATAfrProvidersOnDocument : public CATIProviders {
  CATDeclareClass;

 public:
  CATAfrProvidersOnDocument() = default;
  ~CATAfrProvidersOnDocument() override {
    for (auto& Entry : _providers) Entry.second->Release();
  }
  HRESULT AddProvider(const IID& iIID, CATBaseUnknown* iProvider) override {
    if (!iProvider) return E_INVALIDARG;
    void* pInterface = nullptr;
    if (FAILED(iProvider->QueryInterface(iIID, &pInterface)) || !pInterface) return E_INVALIDARG;
    // The query's reference (one count serves the whole component) is the
    // one kept, on the object as given.
    _providers.emplace_back(iIID, iProvider);
    return S_OK;
  }
  HRESULT ListProviders(const IID& iIID, CATListValCATBaseUnknown_var* oProviders) override {
    if (!oProviders) return E_POINTER;
    for (auto& Entry : _providers)
      if (Entry.first == iIID) oProviders->Append(CATBaseUnknown_var(Entry.second));
    return S_OK;
  }

 private:
  std::vector<std::pair<IID, CATBaseUnknown*>> _providers;
};

}  // namespace

CATImplementClass(CATAfrProvidersOnDocument, DataExtension, CATBaseUnknown, CATDocument);
CATImplementBOA(CATIProviders, CATAfrProvidersOnDocument);

CATCmdContainer* CATAfrBuildContextMenu(CATDocument* iDocument, CATBaseUnknown* iPicked) {
  CATCmdContainer* pMenu = new CATCmdContainer("CATPrdContextMenu", 0);
  // CATIA's own entry, named by the text it shows (as the navigator's own
  // entries are).
  CATCmdStarter* pOwn = new CATCmdStarter("Properties", 0);
  pMenu->SetChild(pOwn);
  CATIProviders_var spProviders(iDocument);
  if (!spProviders) return pMenu;
  CATListValCATBaseUnknown_var Providers;
  spProviders->ListProviders(IID_CATICtxMenuProvider, &Providers);
  for (int i = 1; i <= Providers.Size(); i++) {
    CATICtxMenuProvider_var spProvider(Providers[i]);
    if (!!spProvider) spProvider->GetContextualMenu(iPicked, pMenu);
  }
  return pMenu;
}
