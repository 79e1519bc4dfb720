#ifndef KDNSpecAttrTexts_h
#define KDNSpecAttrTexts_h
// Texts of the attributes of feature objects, the same in the attribute dumps
// of KDNTraceUtil and KDNSpecObjectTraceUtil.

#include "CATAttrInOut.h"
#include "CATISpecObject.h"
#include "CATListValCATISpecObject_var.h"
#include "CATAttrKind.h"
#include "CATISpecAttrAccess.h"
#include "CATISpecAttrKey.h"
#include "CATUnicodeString.h"

namespace KDNSpecAttrTexts {

// "sp_NEUTRAL", "sp_IN", "sp_OUT"; "" for any other quality.
inline CATUnicodeString QualityText(CATAttrInOut Quality)
{
  switch (static_cast<int>(Quality)) {
    case sp_NEUTRAL: return CATUnicodeString("sp_NEUTRAL");
    case sp_IN: return CATUnicodeString("sp_IN");
    case sp_OUT: return CATUnicodeString("sp_OUT");
    default: return CATUnicodeString();
  }
}

// The text of an attribute kind that is not a list; "ERROR" for any other.
inline const char* KindText(int iKind)
{
  switch (iKind) {
    case tk_double: return "tk_double";
    case tk_boolean: return "tk_boolean";
    case tk_octet: return "tk_octet";
    case tk_string: return "tk_string";
    case tk_specobject: return "tk_specobject";
    case tk_external: return "tk_external";
    case tk_component: return "tk_component";
    case tk_integer: return "tk_integer";
    default: return "ERROR";
  }
}

// The internal type of the key: its kind's text, for a list "tk_list of "
// and the kind of its entries.
inline CATUnicodeString AttributeTypeText(const CATISpecAttrKey_var& spISpecAttrKey)
{
  CATUnicodeString usType;
  if (!spISpecAttrKey) return usType;
  int iKind = spISpecAttrKey->GetType();
  if (iKind == tk_list) {
    usType = "tk_list of ";
    iKind = spISpecAttrKey->GetListType();
  }
  usType += KindText(iKind);
  return usType;
}

// The attribute types written with their value.
inline bool IsValueType(const CATUnicodeString& usType)
{
  return usType == "Integer" || usType == "List of integer" || usType == "Real" || usType == "List of real" ||
         usType == "String" || usType == "List of string";
}

// The value of a value-type attribute ("%d" for integers, "%g" for reals;
// lists as "[<entry>] " per entry); "" for any other type.
inline CATUnicodeString AttributeValueText(const CATISpecAttrAccess_var& spISpecAttrAccess,
                                           const CATISpecAttrKey_var& spISpecAttrKey)
{
  CATUnicodeString usValue;
  if (!spISpecAttrAccess || !spISpecAttrKey) return usValue;
  CATISpecAttrKey* pKey = spISpecAttrKey;
  const CATUnicodeString usType = spISpecAttrAccess->GetTypeName(pKey);

  CATUnicodeString usNumber;
  if (usType == "Integer") {
    usValue.BuildFromNum(spISpecAttrAccess->GetInteger(pKey, 0), "%d");
  } else if (usType == "List of integer") {
    const int iSize = spISpecAttrAccess->GetListSize(pKey);
    for (int j = 1; j <= iSize; j++) {
      usNumber.BuildFromNum(spISpecAttrAccess->GetInteger(pKey, j), "%d");
      usValue += "[" + usNumber + "] ";
    }
  } else if (usType == "Real") {
    usValue.BuildFromNum(spISpecAttrAccess->GetReal(pKey, 0), "%g");
  } else if (usType == "List of real") {
    const int iSize = spISpecAttrAccess->GetListSize(pKey);
    for (int j = 1; j <= iSize; j++) {
      usNumber.BuildFromNum(spISpecAttrAccess->GetReal(pKey, j), "%g");
      usValue += "[" + usNumber + "] ";
    }
  } else if (usType == "String") {
    usValue = spISpecAttrAccess->GetString(pKey, 0);
  } else if (usType == "List of string") {
    const int iSize = spISpecAttrAccess->GetListSize(pKey);
    for (int j = 1; j <= iSize; j++) usValue += "[" + spISpecAttrAccess->GetString(pKey, j) + "] ";
  }
  return usValue;
}

// A handle taking over the reference that a platform call returned with the
// pointer.
template <class Handle, class Pointer>
Handle TakeOver(Pointer* pObject)
{
  Handle spHandle(pObject);
  if (pObject) pObject->Release();
  return spHandle;
}

}  // namespace KDNSpecAttrTexts

#endif
