// Identifiers and metaclasses of the ObjectModelerBase framework's interfaces.

#include "CATIADocument.h"
#include "CATIDocRoots.h"
#include "CATILinkableObject.h"
#include "CATIPersistent.h"
#include "CATIPrtContainer.h"
#include "CATISPPProcessContainer.h"
#include "CATISpecAttrAccess.h"
#include "CATISpecAttrKey.h"
#include "CATISpecObject.h"
#include "CATInit.h"
#include "CATListValCATISpecObject_var.h"

const IID IID_CATILinkableObject = {0x4b1e9c70, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x50, 0x02}};
const IID IID_CATISpecObject = {0x4b1e9c70, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x50, 0x03}};
const IID IID_CATISpecAttrAccess = {0x4b1e9c70, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x50, 0x04}};
const IID IID_CATISpecAttrKey = {0x4b1e9c70, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x50, 0x05}};
const IID IID_CATIDocRoots = {0x4b1e9c71, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x51, 0x01}};
const IID IID_CATInit = {0x4b1e9c71, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x51, 0x02}};
const IID IID_CATIPersistent = {0x4b1e9c71, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x51, 0x03}};
const IID IID_CATIADocument = {0x4b1e9c71, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x51, 0x04}};
const IID IID_CATIPrtContainer = {0x4b1e9c71, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x51, 0x05}};
const IID IID_CATISPPProcessContainer = {0x4b1e9c71, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x51, 0x06}};

CATImplementInterface(CATILinkableObject, CATBaseUnknown);
CATImplementInterface(CATISpecObject, CATBaseUnknown);
CATImplementInterface(CATISpecAttrAccess, CATBaseUnknown);
CATImplementInterface(CATISpecAttrKey, CATBaseUnknown);
CATImplementInterface(CATIDocRoots, CATBaseUnknown);
CATImplementInterface(CATInit, CATBaseUnknown);
CATImplementInterface(CATIPersistent, CATBaseUnknown);
CATImplementInterface(CATIADocument, CATBaseUnknown);
CATImplementInterface(CATIPrtContainer, CATBaseUnknown);
CATImplementInterface(CATISPPProcessContainer, CATBaseUnknown);

HRESULT CATISpecObject::GetComponents(CATListValCATISpecObject_var& oComponents) {
  oComponents.RemoveAll();
  return S_OK;
}

// ---- attributes by name ----
#include <string>

CATISpecAttrKey* CATISpecAttrAccess::GetAttrKey(const char* iName) {
  if (!iName) return nullptr;
  CATListValCATISpecAttrKey_var* pKeys = ListAttrKeys(1);
  CATISpecAttrKey* pFound = nullptr;
  for (int i = 1; pKeys && i <= pKeys->Size() && !pFound; ++i) {
    CATISpecAttrKey_var spKey = (*pKeys)[i];
    const char* pName = !spKey ? nullptr : spKey->GetName();
    if (pName && std::string(pName) == iName) {
      pFound = static_cast<CATISpecAttrKey*>(spKey);
      pFound->AddRef();
    }
  }
  delete pKeys;
  return pFound;
}
// ---- end ----
