#ifndef CATIInertia_h
#define CATIInertia_h
// The inertia of a product's geometry (late type "ASMPRODUCT"): one setting
// call that chooses how the values are computed (1: from the exact geometry)
// and one read of all values, in CATIA's units.
//
// The stand-in measures nothing: a reference carries the values set with
// CATAsmSetInertia (the values of its part). A product whose reference has
// none (no measurable geometry), whose reference is not loaded, or whose read
// is switched to fail, fails the read (E_FAIL) and leaves the outputs as they
// were: a value that cannot be read is never given as zero.

#include "CATMacForIUnknown.h"

class CATIProduct_var;

extern const IID IID_CATIInertia;

class CATIInertia : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // How the values are computed; the stand-in accepts 0 and 1.
  virtual HRESULT SetComputationMode(int iMode) = 0;
  // All values in one read: density, mass, centre of gravity (x, y, z), the
  // inertia matrix (nine values, row by row), the principal axes (nine), the
  // principal moments (three), volume and area.
  virtual HRESULT GetInertiaValues(double& oDensity, double& oMass, double oCOG[3], double oMatrix[9],
                                   double oAxes[9], double oMoments[3], double& oVolume, double& oArea) = 0;
};

CATDeclareHandler(CATIInertia, CATBaseUnknown);

// ---- the stand-in's values ----
// The values of a reference's geometry, in the order of the read.
struct CATAsmInertiaValues {
  double density = 0, mass = 0;
  double cog[3] = {0, 0, 0};
  double matrix[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
  double axes[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
  double moments[3] = {0, 0, 0};
  double volume = 0, area = 0;
};
// Gives the reference (an instance: its reference) these values; fails for a
// product whose reference is not loaded.
HRESULT CATAsmSetInertia(const CATIProduct_var& iProduct, const CATAsmInertiaValues& iValues);
// The next iCount reads fail.
void CATAsmFailNextInertiaRead(int iCount = 1);

#endif
