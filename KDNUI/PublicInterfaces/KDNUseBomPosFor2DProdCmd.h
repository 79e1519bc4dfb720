#ifndef KDNUseBomPosFor2DProdCmd_h
#define KDNUseBomPosFor2DProdCmd_h
// The use-BOM-positions-for-a-2D-product command: checks that the one
// product selected in CATIA is a 2D CATProduct loaded from PDM (its PDM file
// object carries the KdnInfo "KdnIs2DCatPrd" true) and hands it to the
// dialog that gives its instances the positions of their BOM instances.
// Made by the product context header. Nothing or several products
// selected, a product without link to PDM and a product that is no 2D
// CATProduct are told to the user; a product not loaded from PDM ends the
// command without a word. The command ends itself on every exit.

#include "KDNCmd.h"

class KDNUseBomPosFor2DProdCmd : public KDNCmd {
 public:
  KDNUseBomPosFor2DProdCmd();
  ~KDNUseBomPosFor2DProdCmd() override;

  HRESULT Execute() override;

 private:
  KDNUseBomPosFor2DProdCmd(const KDNUseBomPosFor2DProdCmd&) = delete;
  KDNUseBomPosFor2DProdCmd& operator=(const KDNUseBomPosFor2DProdCmd&) = delete;
};

#endif
