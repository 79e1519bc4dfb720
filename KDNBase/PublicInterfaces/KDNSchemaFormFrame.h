#ifndef KDNSchemaFormFrame_h
#define KDNSchemaFormFrame_h
// A frame of a schema form (element "frame"): a name (may be empty), a title
// ("displayName"), an info text and its own form elements, read from its
// child elements as a form reads them, so frames nest to any depth. The frame
// owns its elements.

#include "CATIDOMElement.h"
#include "CATListPtrKDNSchemaFormAttr.h"
#include "CATListPtrKDNSchemaFormElement.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNSchemaFormElement;

class KDNSchemaFormFrame : public KDNSchemaElementBase {
 public:
  static KDNSchemaElementBase* CreateObject();
  KDNSchemaFormFrame();
  ~KDNSchemaFormFrame() override;

  // After Empty: "name", "displayName", "info", then one form element per
  // child element in document order.
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  // Frees the elements.
  void Empty() override;

  const CATUnicodeString& GetDisplayName() const { return m_usDisplayName; }
  int GetFormElementCount() const { return m_ListOfFormElements.Size(); }
  // The element at the 1-based Index (*ppFormElement null first; outside 1 to
  // the count: assertion error). ppFormElement must be given.
  HRESULT GetFormElementPtr(int Index, KDNSchemaFormElement** ppFormElement) const;
  // Empties the list, then appends the form attribute of each of the frame's
  // own "cusAttr" elements (nested frames are not visited).
  HRESULT GetCusAttrs(CATListPtrKDNSchemaFormAttr* pCusAttrs) const;

 private:
  KDNSchemaFormFrame(const KDNSchemaFormFrame&) = delete;
  KDNSchemaFormFrame& operator=(const KDNSchemaFormFrame&) = delete;

  CATUnicodeString m_usDisplayName;
  CATListPtrKDNSchemaFormElement m_ListOfFormElements;  // owned
};

#endif
