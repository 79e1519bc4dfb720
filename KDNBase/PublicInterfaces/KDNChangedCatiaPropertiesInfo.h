#ifndef KDNChangedCatiaPropertiesInfo_h
#define KDNChangedCatiaPropertiesInfo_h
// The CATIA properties of one product-structure node that changed since it
// was loaded and that an update sends: the node's PDM product-structure node
// and the changed property names and values, position i of both lists forming
// one property.

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNIPdmNode.h"

class CATIProduct_var;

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

  // ---- request XML (source KDNChangedCatiaPropertiesInfoXml.cpp) ----
  // Empties the output, then writes the record as the element of its PDM
  // product-structure node: "<r>" for a relation node, else "<o>"; its key
  // and class (KDNXmlUtil::AddKeyAndClassAttributesToXml), for a relation its
  // left relation class and left relationship; the dialog XML as it is; the
  // changed properties as the properties block (KDNCatiaProperties::ToXml);
  // the end tag. The product (may be null) is named in the trace only. A null
  // output fails with the assertion "pusXmlString != NULL", a record without
  // a node with "NoInterfaceERR_1002"; a failing writer is passed on (the
  // output then holds what was written).
  HRESULT ToXml(CATUnicodeString* pusXmlString, const CATUnicodeString& usDialogXml,
                const CATIProduct_var& spIProduct) const;

 private:
  KDNIPdmNode_var m_spIPdmNodeOnProdStruc;
  CATListValCATUnicodeString m_Names;
  CATListValCATUnicodeString m_Values;
};

#endif
