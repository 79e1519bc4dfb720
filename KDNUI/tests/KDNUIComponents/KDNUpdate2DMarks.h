#ifndef KDNUpdate2DMarks_h
#define KDNUpdate2DMarks_h
// The load-registry marks of a 2D CATProduct or of one of its children as
// the update's tests compare them: "aux" for an auxiliary file, a child's
// record "was-BOM" or "was-aux", "-" for none, "?" for no product.

#include <string>

#include "CATIProduct.h"
#include "KDNErrorUtil.h"
#include "KDNLoadManager.h"

inline std::string KDNUpdate2DMarks(const CATIProduct_var& spProduct, bool bChild) {
  if (!spProduct) return "?";
  unsigned char bAux = FALSE, bSet = FALSE, bWasBom = FALSE;
  KDNErrorUtil::ForgetError(g_KDNLoadManager.GetPsnReferenceIsAuxFile(spProduct, &bAux, NULL, FALSE));
  if (bChild) KDNErrorUtil::ForgetError(g_KDNLoadManager.Get2DCatProdChildWasBomNode(spProduct, &bSet, &bWasBom));
  std::string Text = bAux ? "aux" : "";
  if (bSet) Text += std::string(Text.empty() ? "" : ",") + (bWasBom ? "was-BOM" : "was-aux");
  return Text.empty() ? std::string("-") : Text;
}

#endif
