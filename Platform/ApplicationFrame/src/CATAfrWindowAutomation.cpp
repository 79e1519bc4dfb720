// The automation view of frame windows: the caption is the base name.

#include <cstring>
#include <string>

#include "CATFrmWindow.h"
#include "CATIAWindow.h"

// Reads and writes a frame window's base name as its automation caption, through an extension that
// finds its window again with GetImpl on each call.
const IID IID_CATIAWindow = {0x5c2f0d84, 0x3a4e, 0x4b62, {0x9f, 0x18, 0x7d, 0x2a, 0xb3, 0x4c, 0x65, 0x13}};
CATImplementInterface(CATIAWindow, CATBaseUnknown);
CATImplementHandler(CATIAWindow, CATBaseUnknown);

namespace {

class CATAfrWindowAutomation : public CATIAWindow {
  CATDeclareClass;

 public:
  CATAfrWindowAutomation() = default;
  HRESULT get_Caption(CATBSTR& oCaption) override {
    CATFrmWindow* pWindow = dynamic_cast<CATFrmWindow*>(GetImpl());
    if (!pWindow) return E_FAIL;
    // A buffer as automation strings are made (CATFreeString frees it).
    const CATUnicodeString usCaption = pWindow->GetBaseName();
    const std::u16string& units = usCaption.GetUnits();
    // One unit more than the text, for the closing zero: a base name of 3 units gets a 4-unit
    // buffer with the zero at index 3.
    oCaption = new char16_t[units.size() + 1];
    std::memcpy(oCaption, units.data(), units.size() * sizeof(char16_t));
    oCaption[units.size()] = 0;
    return S_OK;
  }
  HRESULT put_Caption(const CATBSTR& iCaption) override {
    CATFrmWindow* pWindow = dynamic_cast<CATFrmWindow*>(GetImpl());
    if (!pWindow) return E_FAIL;
    // Counts the units before the closing zero. A null caption leaves n at 0 and so sets an empty
    // base name.
    size_t n = 0;
    while (iCaption && iCaption[n]) ++n;
    pWindow->SetBaseName(CATUnicodeString(std::u16string_view(iCaption ? iCaption : u"", n)));
    return S_OK;
  }
};

}  // namespace

CATImplementClass(CATAfrWindowAutomation, DataExtension, CATBaseUnknown, CATFrmWindow);
CATImplementBOA(CATIAWindow, CATAfrWindowAutomation);
