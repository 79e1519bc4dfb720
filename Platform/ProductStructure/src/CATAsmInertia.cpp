// The inertia of the product structure's products (CATIInertia on
// "ASMPRODUCT"): the values given to a reference with CATAsmSetInertia.

#include "CATIInertia.h"
#include "CATIProduct.h"

// Keeps inertia values on the reference product and answers reads from there, so instances of one
// reference share them. Nothing is computed: CATAsmSetInertia must have supplied the values before
// GetInertiaValues can succeed.
const IID IID_CATIInertia = {0x4b1e9c84, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x60, 0x05}};
CATImplementInterface(CATIInertia, CATBaseUnknown);

namespace cat_asm_inertia {

int s_iFailReads = 0;

class CATAsmInertia : public CATIInertia {
  CATDeclareClass;

 public:
  CATAsmInertia() = default;
  // Modes 0 and 1 are accepted but not stored, so the choice does not alter the values read.
  HRESULT SetComputationMode(int iMode) override { return iMode == 0 || iMode == 1 ? S_OK : E_FAIL; }
  HRESULT GetInertiaValues(double& oDensity, double& oMass, double oCOG[3], double oMatrix[9], double oAxes[9],
                           double oMoments[3], double& oVolume, double& oArea) override {
    // Tested before the lookup, so a forced failure is used up even on a product without values.
    if (s_iFailReads > 0) {
      --s_iFailReads;
      return E_FAIL;
    }
    const CATAsmInertia* pRef = OfReference(CATIProduct_var(GetImpl()));
    if (!pRef || !pRef->m_bSet) return E_FAIL;
    const CATAsmInertiaValues& v = pRef->m_Values;
    oDensity = v.density;
    oMass = v.mass;
    for (int i = 0; i < 3; i++) oCOG[i] = v.cog[i];
    for (int i = 0; i < 9; i++) oMatrix[i] = v.matrix[i];
    for (int i = 0; i < 9; i++) oAxes[i] = v.axes[i];
    for (int i = 0; i < 3; i++) oMoments[i] = v.moments[i];
    oVolume = v.volume;
    oArea = v.area;
    return S_OK;
  }

  // Finds the extension on the reference, whichever product is given. The pointer returned holds
  // no reference count, so use it only while the product is held.
  static CATAsmInertia* OfReference(const CATIProduct_var& iProduct) {
    if (!iProduct) return nullptr;
    const CATIProduct_var spReference = iProduct->GetReferenceProduct();
    const CATIInertia_var spInertia(spReference);
    return !spInertia ? nullptr : dynamic_cast<CATAsmInertia*>(static_cast<CATIInertia*>(spInertia));
  }

  // Tells supplied values from the initial ones; until it is set, reads fail and leave the outputs
  // untouched.
  bool m_bSet = false;
  CATAsmInertiaValues m_Values;
};

}  // namespace cat_asm_inertia

using namespace cat_asm_inertia;

CATImplementClass(CATAsmInertia, DataExtension, CATBaseUnknown, ASMPRODUCT);
CATImplementBOA(CATIInertia, CATAsmInertia);

HRESULT CATAsmSetInertia(const CATIProduct_var& iProduct, const CATAsmInertiaValues& iValues) {
  CATAsmInertia* pInertia = CATAsmInertia::OfReference(iProduct);
  if (!pInertia) return E_FAIL;
  pInertia->m_bSet = true;
  pInertia->m_Values = iValues;
  return S_OK;
}

void CATAsmFailNextInertiaRead(int iCount) { s_iFailReads = iCount; }
