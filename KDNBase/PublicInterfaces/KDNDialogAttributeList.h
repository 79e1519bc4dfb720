#ifndef KDNDialogAttributeList_h
#define KDNDialogAttributeList_h
// Attribute names paired with their dialog entries (KDNAttributeValuesContainer),
// written as the typed attribute elements of a request ("a" elements, the
// dialog part "d" of an object element).
//
// The list does not own the entries: its destructor deletes none of them and
// copies share them with their source; they belong to the code that created
// them. Both lists always have the same length.

#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNAttributeValuesContainer.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNDialogAttributeList {
 public:
  KDNDialogAttributeList();
  KDNDialogAttributeList(const KDNDialogAttributeList& iOther);
  KDNDialogAttributeList& operator=(const KDNDialogAttributeList& iOther);
  ~KDNDialogAttributeList();

  // Replaces both lists by copies; E_FAIL (list unchanged) when the lengths
  // differ.
  HRESULT SetList(const CATListValCATUnicodeString& Names, const CATListPtrKDNAttributeValuesContainer& Values);
  // Copies of both lists; E_FAIL (nothing written) for a null output.
  HRESULT GetList(CATListValCATUnicodeString* pNames, CATListPtrKDNAttributeValuesContainer* pValues) const;
  // True when the list holds at least one attribute.
  CATBoolean ContainsAttributes() const;

  // Appends one "a" element per attribute, in order, by the first kind flag
  // its entry has set:
  //   single value    <a name="N"[ type="GenericBoolean"][ embeddedObjAttr="O"
  //                   embeddedAttribute="E"]>value without blanks at either end</a>
  //   value set       <a name="N" type="GenericSimpleList"><v>value</v>...</a>
  //   name-value set  <a name="N" type="GenericNameValueList"><v name="n">value</v>...</a>
  // An entry with no kind flag writes nothing. Names and values are escaped
  // once; control characters are dropped from values. With bWithDialogTag set
  // a non-empty list is enclosed in "<d>" and "</d>"; an empty list writes
  // nothing at all. A null output, a null entry, a name-value entry whose
  // name and value sets differ in length, or a failed escaping fail with an
  // internal error; what was appended before stays in the output.
  HRESULT ToXml(CATUnicodeString* pusXmlString, const CATBoolean& bWithDialogTag) const;

 private:
  CATListValCATUnicodeString m_Names;
  CATListPtrKDNAttributeValuesContainer m_Values;
};

#endif
