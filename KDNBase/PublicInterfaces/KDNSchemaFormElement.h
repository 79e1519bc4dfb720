#ifndef KDNSchemaFormElement_h
#define KDNSchemaFormElement_h
// One child element of a form or a frame: a frame ("frame"), a form attribute
// ("formAttribute", "kdnFormAttribute" or "cusAttr", told apart by the flag
// set), or, for any other tag, nothing (it keeps its place in the list).
// The element owns its frame or form attribute.

#include "CATIDOMElement.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNSchemaFormAttr;
class KDNSchemaFormFrame;

class KDNSchemaFormElement : public KDNSchemaElementBase {
 public:
  static KDNSchemaElementBase* CreateObject();
  KDNSchemaFormElement();
  ~KDNSchemaFormElement() override;

  // After Empty, reads the frame or form attribute the tag names; its flag is
  // set only when that reading succeeds. Tags are compared exactly.
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  // Clears the flags and frees the frame or form attribute.
  void Empty() override;

  unsigned char IsFrame() const { return m_bIsFrame; }
  unsigned char IsAttribute() const { return m_bIsAttribute; }
  unsigned char IsKdnAttribute() const { return m_bIsKdnAttribute; }
  unsigned char IsCusAttr() const { return m_bIsCusAttr; }

  // Always succeed; the pointer may be null. A null output fails.
  HRESULT GetFrameElement(KDNSchemaFormFrame** ppFormFrame) const;
  HRESULT GetAttributeElement(KDNSchemaFormAttr** ppFormAttr) const;

 private:
  KDNSchemaFormElement(const KDNSchemaFormElement&) = delete;
  KDNSchemaFormElement& operator=(const KDNSchemaFormElement&) = delete;

  unsigned char m_bIsFrame;
  unsigned char m_bIsAttribute;
  unsigned char m_bIsKdnAttribute;
  unsigned char m_bIsCusAttr;
  KDNSchemaFormFrame* m_pSchemaFormFrame;  // owned, may be null
  KDNSchemaFormAttr* m_pSchemaFormAttr;    // owned, may be null
};

#endif
