#ifndef KDNBomInstInfo_h
#define KDNBomInstInfo_h
// One direct child instance of a 2D CATProduct, as the BOM positions dialog
// lists it: the instance, the PDM relation that stands for it, the BOM
// instance identifier the relation names and the BOM instance found for it,
// and the instance's row in the dialog's table.
//
// Main (dialog) thread only.

#include "CATIProduct.h"
#include "CATUnicodeString.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmRelNode.h"

class KDNBomInstInfo {
 public:
  // A null instance is an internal error, thrown.
  explicit KDNBomInstInfo(const CATBaseUnknown_var& spInstance);
  CATIProduct_var GetPsnNode() const { return m_spIProductOnInstance; }
  // Equal when the instances are the same object.
  bool operator==(const KDNBomInstInfo& iOther) const {
    return m_spIProductOnInstance == iOther.m_spIProductOnInstance;
  }
  // The instance, its relation, the identifier and the BOM instance, for
  // traces.
  CATUnicodeString ToString() const;

  CATIProduct_var m_spIProductOnInstance;
  KDNIPdmRelNode_var m_spIPdmRelNodeOnInstance;
  CATUnicodeString m_usBomInstanceId;
  KDNIPdmNode_var m_spIPdmNodeOnOrigBomInst;
  int m_iRowIndex = 0;
};

#endif
