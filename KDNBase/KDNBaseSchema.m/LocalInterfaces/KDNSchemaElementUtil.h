#ifndef KDNSchemaElementUtil_h
#define KDNSchemaElementUtil_h
// Small helpers shared by the schema's element classes: the flag rules of the
// schema file, splitting "|" name lists, freeing the objects of an owning
// pointer list, and the failure of a value an element must give.

#include "CATIDOMElement.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtr.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

namespace KDNSchemaElementUtil {

// Exactly "true".
inline unsigned char IsExactlyTrue(const CATUnicodeString& usText) { return usText == "true" ? 1 : 0; }

// "true" in any letter case.
inline unsigned char IsTrueInAnyCase(const CATUnicodeString& usText) {
  CATUnicodeString usLower(usText);
  usLower.ToLower();
  return usLower == "true" ? 1 : 0;
}

// "false" in any letter case.
inline unsigned char IsFalseInAnyCase(const CATUnicodeString& usText) {
  CATUnicodeString usLower(usText);
  usLower.ToLower();
  return usLower == "false" ? 1 : 0;
}

// Deletes every object of the list and empties it.
template <class T>
void DeleteAll(CATListPtr<T>& ioList) {
  for (int i = 1; i <= ioList.Size(); ++i) delete ioList[i];
  ioList.RemoveAll();
}

// " name="value"" with the value escaped once for XML.
CATUnicodeString XmlAttribute(const char* iName, const CATUnicodeString& iValue);

// "{ A B }": each name followed by a blank, between braces.
CATUnicodeString BraceForm(const CATListValCATUnicodeString& iNames);

// The failure of an element that does not give a value it must give (an
// attribute absent or empty): the user's message names the element (its
// tag and, when it has one, its name) and the attribute; it is returned as
// the last error.
HRESULT RequiredValueMissingReturn(const CATIDOMElement_var& spIDOMElement, const char* pcAttribute);
// The same for an element already read: its tag and its name ("" for none).
HRESULT RequiredValueMissingReturn(const CATUnicodeString& usTag, const CATUnicodeString& usName,
                                   const char* pcAttribute);

}  // namespace KDNSchemaElementUtil

#endif
