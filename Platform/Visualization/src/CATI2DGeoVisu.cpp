// The 2D visualisation of every component (CATI2DGeoVisu.h).

#include "CATI2DGeoVisu.h"

#include "CATRep.h"

// Gives an object one 2D bag representation, built by the first GiveRep and kept until the
// extension goes.
const IID IID_CATI2DGeoVisu = {0x3f81c2d7, 0x5a94, 0x4e0b, {0xa6, 0x1d, 0x72, 0xc8, 0x0e, 0x95, 0x4b, 0x13}};
CATImplementInterface(CATI2DGeoVisu, CATBaseUnknown);

namespace {

class CAT2DGeoVisuExt : public CATI2DGeoVisu {
  CATDeclareClass;

 public:
  CAT2DGeoVisuExt() = default;
  ~CAT2DGeoVisuExt() override {
    // Gives back the reference that came with new; GiveRep hands out the bare pointer without
    // adding one, so its callers must not release it.
    if (m_rep) m_rep->Release();
  }
  CATRep* GiveRep() override {
    if (!m_rep) m_rep = new CAT2DBagRep();
    return m_rep;
  }
  int HasRep() const override { return m_rep ? 1 : 0; }

 private:
  CATRep* m_rep = nullptr;
};

}  // namespace

CATImplementClass(CAT2DGeoVisuExt, DataExtension, CATBaseUnknown, CATBaseUnknown);
CATImplementBOA(CATI2DGeoVisu, CAT2DGeoVisuExt);
