#ifndef CATVisPropertiesValues_h
#define CATVisPropertiesValues_h
// The values of an object's visualisation properties, read and written
// through CATIVisProperties for one property type and one geometry type.
// The stand-in knows the show property: whether the object is shown (0) or
// hidden (1).

#include "IUnknown.h"

// Whether an object is shown.
enum CATShowAttribut { CATShowAttr = 0, CATNoShowAttr = 1 };

// The property a read or write is about.
enum CATVisPropertyType {
  CATVPColor = 0,
  CATVPOpacity = 1,
  CATVPLineType = 2,
  CATVPWidth = 3,
  CATVPSymbol = 4,
  CATVPLayer = 5,
  CATVPPick = 6,
  CATVPShow = 7
};

// The kind of geometry the property is about (the whole object: 0).
enum CATVisGeomType { CATVPGlobalType = 0 };

class CATVisPropertiesValues {
 public:
  CATVisPropertiesValues() = default;

  // The show attribute; fails while the values hold none (they were not
  // read for the show property and none was set).
  HRESULT GetShowAttr(CATShowAttribut& oShow) const {
    if (!_showValued) return E_FAIL;
    oShow = _show;
    return S_OK;
  }
  HRESULT SetShowAttr(CATShowAttribut iShow) {
    if (iShow != CATShowAttr && iShow != CATNoShowAttr) return E_INVALIDARG;
    _show = iShow;
    _showValued = true;
    return S_OK;
  }

 private:
  CATShowAttribut _show = CATShowAttr;
  bool _showValued = false;
};

#endif
