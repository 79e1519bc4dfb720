#ifndef KDNBoundingBoxAttributes_h
#define KDNBoundingBoxAttributes_h
// The six PDM attributes that hold a part's bounding box (element
// "boundingBoxAttributes"): the "name" of the first direct child
// "boundingBoxXMinAttr", "...XMaxAttr", "...YMinAttr", "...YMaxAttr",
// "...ZMinAttr" and "...ZMaxAttr". Either all six are set or none: an
// incomplete set is emptied.

#include "CATIDOMElement.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNBoundingBoxAttributes : public KDNSchemaElementBase {
 public:
  static KDNSchemaElementBase* CreateObject();
  KDNBoundingBoxAttributes();
  ~KDNBoundingBoxAttributes() override;

  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  // Empties the six names.
  void Empty() override;

  const CATUnicodeString& GetXMinAttr() const { return m_usXMinAttr; }
  const CATUnicodeString& GetXMaxAttr() const { return m_usXMaxAttr; }
  const CATUnicodeString& GetYMinAttr() const { return m_usYMinAttr; }
  const CATUnicodeString& GetYMaxAttr() const { return m_usYMaxAttr; }
  const CATUnicodeString& GetZMinAttr() const { return m_usZMinAttr; }
  const CATUnicodeString& GetZMaxAttr() const { return m_usZMaxAttr; }

 private:
  CATUnicodeString m_usXMinAttr;
  CATUnicodeString m_usXMaxAttr;
  CATUnicodeString m_usYMinAttr;
  CATUnicodeString m_usYMaxAttr;
  CATUnicodeString m_usZMinAttr;
  CATUnicodeString m_usZMaxAttr;
};

#endif
