#ifndef KDNSchemaForm_h
#define KDNSchemaForm_h
// A dialog form of the schema (element "form", also built at run time from a
// "form" of the PDM server's dialog information): a name (required), an info
// text, a default sort attribute, a context (the PDM system or class, set from
// outside) and its form elements, one per child element in document order.
// The form owns its elements and everything below them; a form built at run
// time is deleted only once no dialog refers to its attributes any more.

#include "CATIDOMElement.h"
#include "CATListPtrKDNSchemaFormElement.h"
#include "CATListPtrKDNSchemaFormFrame.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNSchemaFormAttr;
class KDNSchemaFormElement;

class KDNSchemaForm : public KDNSchemaElementBase {
 public:
  static KDNSchemaElementBase* CreateObject();
  KDNSchemaForm();
  ~KDNSchemaForm() override;

  // After Empty: "name" (not empty), "info", "defaultSortAttribute", then the
  // form elements.
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  // Empties name and info and frees the elements; keeps the context and the
  // default sort attribute.
  void Empty() override;

  CATUnicodeString GetContext() const { return m_usContext; }
  void SetContext(const CATUnicodeString& usContext) { m_usContext = usContext; }
  CATUnicodeString GetDefaultSortAttribute() const { return m_usPdmDefaultSortAttrValue; }

  int GetFormElementCount() const { return m_ListOfFormElements.Size(); }
  // The element at the 1-based Index (*ppFormElement null first; outside 1 to
  // the count: assertion error). ppFormElement must be given.
  HRESULT GetFormElementPtr(int Index, KDNSchemaFormElement** ppFormElement) const;
  // Empties the list, then appends the frames among the form's own elements
  // (frames inside frames are not listed).
  HRESULT GetDirectChildFrames(CATListPtrKDNSchemaFormFrame* pDirectChildFrames) const;
  // The first of the form's own "formAttribute" elements (not inside frames)
  // whose name equals usAttrName (any name when empty) and whose tag
  // (KDNSchemaFormAttr::GetKdnAttrInfo) equals usKdnAttrInfo. None: a failure
  // without an error object, *ppFormAttr untouched. An empty tag or a null
  // output fails with an assertion error.
  HRESULT GetFormAttrWithKdnAttrInfo(const CATUnicodeString& usAttrName, const CATUnicodeString& usKdnAttrInfo,
                                     KDNSchemaFormAttr** ppFormAttr) const;
  // The form reference of dialog information:
  //   <d  key= "K" class= "C" form="F" />
  // (" key= \"K\"" only for a non-empty key; C the context, F the name). The
  // values are escaped once.
  HRESULT ToXmlForDynamicActions(CATUnicodeString* pusFormXmlStr, const CATUnicodeString& usKey) const;

 private:
  KDNSchemaForm(const KDNSchemaForm&) = delete;
  KDNSchemaForm& operator=(const KDNSchemaForm&) = delete;

  CATUnicodeString m_usContext;
  CATUnicodeString m_usPdmDefaultSortAttrValue;
  CATListPtrKDNSchemaFormElement m_ListOfFormElements;  // owned
};

#endif
