// The type of external links, and the xPDM item services.

#include <map>
#include <string>
#include <vector>

#include "CATIExternalLink.h"
#include "CATIExternalLinkType.h"
#include "CATIxPDMItem.h"
#include "CATMetaClass.h"
#include "CATxPDMSessionServices.h"

const IID IID_CATIExternalLinkType = {0x4b1e9ca1, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x5a, 0x01}};
const IID IID_CATIxPDMItem = {0x4b1e9ca1, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x5a, 0x02}};

CATImplementInterface(CATIExternalLinkType, CATBaseUnknown);
CATImplementInterface(CATIxPDMItem, CATBaseUnknown);
CATImplementHandler(CATIExternalLinkType, CATBaseUnknown);
CATImplementHandler(CATIxPDMItem, CATBaseUnknown);

namespace {

const char* const kKnownKinds[] = {"IsComposedOf", "Product", "Design", "DesignTable", "RuleBase",
                                   "Downstream",   "Contextual", "Result", "Reference"};

// A type object: a kind of each of its names.
class CATItfLinkTypeObject : public CATBaseUnknown {
 public:
  explicit CATItfLinkTypeObject(std::vector<std::string> iNames) : _names(std::move(iNames)) {}
  int IsAKindOf(const char* iClassName) const override {
    for (const std::string& n : _names)
      if (iClassName && n == iClassName) return 1;
    return CATBaseUnknown::IsAKindOf(iClassName);
  }

 private:
  std::vector<std::string> _names;
};

// One type object per kind text, for the life of the process.
CATBaseUnknown* TypeObjectFor(const std::string& iKind) {
  static std::map<std::string, CATBaseUnknown*>* s_types = new std::map<std::string, CATBaseUnknown*>();  // kept
  auto it = s_types->find(iKind);
  if (it != s_types->end()) return it->second;
  std::vector<std::string> Names;
  size_t Start = 0;
  while (Start <= iKind.size()) {
    const size_t Plus = iKind.find('+', Start);
    const std::string Piece = iKind.substr(Start, Plus == std::string::npos ? std::string::npos : Plus - Start);
    for (const char* pcKnown : kKnownKinds)
      if (Piece == pcKnown) Names.push_back(std::string("CATLinkType") + pcKnown);
    if (Plus == std::string::npos) break;
    Start = Plus + 1;
  }
  CATBaseUnknown* pType = Names.empty() ? nullptr : new CATItfLinkTypeObject(Names);
  (*s_types)[iKind] = pType;
  return pType;
}

class CATItfExternalLinkTypeExt : public CATIExternalLinkType {
  CATDeclareClass;

 public:
  CATItfExternalLinkTypeExt() = default;
  CATBaseUnknown* GetLinkType() override {
    CATIExternalLink_var spLink(GetImpl());
    return !spLink ? nullptr : TypeObjectFor(spLink->GetKind().ConvertToStdString());
  }
};

struct RefreshRecord {
  int count = 0;
  int lastMode = -1;
  int failures = 0;
};

RefreshRecord& Record() {
  static RefreshRecord s_record;
  return s_record;
}

}  // namespace

CATImplementClass(CATItfExternalLinkTypeExt, DataExtension, CATBaseUnknown, CATOmbExternalLink);
CATImplementBOA(CATIExternalLinkType, CATItfExternalLinkTypeExt);

HRESULT CATxPDMSessionServices::RefreshItemInformation(CATIxPDMItem* iItem, int iMode) {
  if (!iItem) return E_FAIL;
  if (Record().failures > 0) {
    Record().failures--;
    return E_FAIL;
  }
  Record().count++;
  Record().lastMode = iMode;
  return S_OK;
}

int CATxPDMSessionServices::GetRefreshCount() { return Record().count; }
int CATxPDMSessionServices::GetLastMode() { return Record().lastMode; }
void CATxPDMSessionServices::FailNextRefresh(int iCount) { Record().failures = iCount; }
void CATxPDMSessionServices::ResetRecord() { Record() = RefreshRecord(); }
