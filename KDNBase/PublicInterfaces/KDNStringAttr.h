#ifndef KDNStringAttr_h
#define KDNStringAttr_h
// A node attribute holding one text (type "GenericString"): the character
// data of the attribute element. With the XML attributes "class" and "obid"
// both set, the value refers to a PDM object.

#include "KDNNodeAttr.h"

class KDNIPdmObjNode_var;

class KDNStringAttr : public KDNNodeAttr {
 public:
  explicit KDNStringAttr(const CATIDOMElement_var* pspIDOMElement);
  ~KDNStringAttr() override;

  // The value (the empty text when the element has no text).
  HRESULT GetValue(CATUnicodeString* pusValue) const;
  // Stores the value as it is; it reads back unchanged.
  HRESULT SetValue(const CATUnicodeString& usValue);

  // *pbIsObjRef: "class" and "obid" are both set. When pbExists is given, the
  // obid is looked up as a node key in the session's PDM node container:
  // *pbExists tells whether a node came back, and *pspIPdmObjNode (when given)
  // receives it as a PDM object node (null when none or no object node).
  HRESULT IsObjectReference(unsigned char* pbIsObjRef, unsigned char* pbExists = nullptr,
                            KDNIPdmObjNode_var* pspIPdmObjNode = nullptr) const;

  // The value; the empty text when it cannot be read.
  CATUnicodeString ToString(KDNToString iMode = KDN_TO_STRING_DEFAULT) const override;

 private:
  CATUnicodeString GetClass() const;
  CATUnicodeString GetObid() const;
};

class CATListPtrKDNStringAttr : public CATListPtr<KDNStringAttr> {
 public:
  using CATRawColl<KDNStringAttr*>::CATRawColl;
};

#endif
