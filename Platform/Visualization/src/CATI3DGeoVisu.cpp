// The 3D visualisation of every component (CATI3DGeoVisu.h).

#include "CATI3DGeoVisu.h"

#include "CATRep.h"

// Builds an object's 3D bag representation on first demand, keeps it as long as the extension
// lives and counts the build.
const IID IID_CATI3DGeoVisu = {0x6d2a91c4, 0x3b7e, 0x4f15, {0x9c, 0x48, 0x1e, 0xa7, 0x53, 0xd0, 0x2b, 0x6e}};
CATImplementInterface(CATI3DGeoVisu, CATBaseUnknown);

namespace {

class CATGeoVisuExt : public CATI3DGeoVisu {
  CATDeclareClass;

 public:
  CATGeoVisuExt() = default;
  ~CATGeoVisuExt() override {
    if (m_rep) m_rep->Release();
  }
  CATRep* GiveRep() override {
    if (!m_rep) {
      m_rep = new CAT3DBagRep();
      // Counted only in the branch that builds, so the count stays at 1 however often GiveRep
      // runs; HasRep never causes a build.
      m_builds++;
    }
    return m_rep;
  }
  int HasRep() const override { return m_rep ? 1 : 0; }
  int GetRepBuildCount() const override { return m_builds; }

 private:
  CATRep* m_rep = nullptr;
  int m_builds = 0;
};

}  // namespace

CATImplementClass(CATGeoVisuExt, DataExtension, CATBaseUnknown, CATBaseUnknown);
CATImplementBOA(CATI3DGeoVisu, CATGeoVisuExt);
