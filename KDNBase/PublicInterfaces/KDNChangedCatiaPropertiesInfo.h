#ifndef KDNChangedCatiaPropertiesInfo_h
#define KDNChangedCatiaPropertiesInfo_h
// The CATIA properties of one product-structure node that changed since it
// was loaded and that an update sends: the node's PDM product-structure node
// and the changed property names and values, position i of both lists forming
// one property.
//
// So far the record itself; writing it as request XML comes with the update.

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNIPdmNode.h"

class KDNChangedCatiaPropertiesInfo {
 public:
  KDNChangedCatiaPropertiesInfo();
  KDNChangedCatiaPropertiesInfo(const KDNChangedCatiaPropertiesInfo& iOther);
  KDNChangedCatiaPropertiesInfo& operator=(const KDNChangedCatiaPropertiesInfo& iOther);
  virtual ~KDNChangedCatiaPropertiesInfo();

  void SetPdmProdStrucNode(const KDNIPdmNode_var& spIPdmNode);
  // The node (possibly null). A null output fails with an assertion error.
  HRESULT GetPdmProdStrucNode(KDNIPdmNode_var* pspIPdmNode) const;

  void AppendChangedCatiaProperty(const CATUnicodeString& usName, const CATUnicodeString& usValue);
  // Copies of the names and values in order (the lists are emptied first). A
  // null output fails with an assertion error.
  HRESULT GetChangedCatiaProperties(CATListValCATUnicodeString* pNames, CATListValCATUnicodeString* pValues) const;
  // True when the record holds at least one property.
  unsigned char ChangedPropertiesExist() const;

  // Writes the node's label and one line per property to the trace (trace
  // gate).
  void Print() const;

 private:
  KDNIPdmNode_var m_spIPdmNodeOnProdStruc;
  CATListValCATUnicodeString m_Names;
  CATListValCATUnicodeString m_Values;
};

#endif
