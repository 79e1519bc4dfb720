#ifndef CATISpecAttrAccess_h
#define CATISpecAttrAccess_h
// Access to the attributes of a feature object by their keys.
//
// Values are read at a position: 0 for a single value, 1 to GetListSize for
// the entries of a list attribute.

#include <vector>

#include "CATAttrInOut.h"
#include "CATListValCATISpecAttrKey_var.h"
#include "CATMacForIUnknown.h"
#include "CATUnicodeString.h"

class CATISpecObject;

extern const IID IID_CATISpecAttrAccess;

class CATISpecAttrAccess : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The keys of the object's attributes, in a new list the caller deletes.
  virtual CATListValCATISpecAttrKey_var* ListAttrKeys(int iWithPrivateAttributes = 0) = 0;
  // The attribute's type name ("Integer", "List of integer", "Real", "String",
  // "SpecObject", "External", "List of SpecObject", ...).
  virtual CATUnicodeString GetTypeName(CATISpecAttrKey* iKey) = 0;
  virtual CATAttrInOut GetQuality(CATISpecAttrKey* iKey) = 0;
  virtual int GetInteger(CATISpecAttrKey* iKey, int iIndex = 0) = 0;
  virtual double GetReal(CATISpecAttrKey* iKey, int iIndex = 0) = 0;
  virtual CATUnicodeString GetString(CATISpecAttrKey* iKey, int iIndex = 0) = 0;
  virtual int GetListSize(CATISpecAttrKey* iKey) = 0;
  // The object pointed to, with one reference for the caller; null when none.
  virtual CATISpecObject* GetSpecObject(CATISpecAttrKey* iKey, int iIndex = 0) = 0;
  // The external object pointed to, with one reference for the caller; null
  // when none.
  virtual CATBaseUnknown* GetExternalObject(CATISpecAttrKey* iKey, int iIndex = 0) = 0;
  // The binary value kept with an external attribute.
  virtual HRESULT GetExternalBinaryValue(CATISpecAttrKey* iKey, std::vector<unsigned char>& oValue,
                                         int iIndex = 0) = 0;
  // ---- attributes by name, valuation, booleans ----
  // The key of the attribute of that name, with one reference for the caller
  // (who releases it); null when the object has no such attribute. The
  // default looks the name up in ListAttrKeys.
  virtual CATISpecAttrKey* GetAttrKey(const char* iName);
  // Whether the attribute holds a value (an attribute can exist without one).
  // The default: every attribute the object lists holds one.
  virtual CATBoolean IsValuated(CATISpecAttrKey* iKey) { return iKey != nullptr; }
  // The value of a boolean attribute (FALSE when it holds none).
  virtual CATBoolean GetBoolean(CATISpecAttrKey* iKey, int iIndex = 0) { return FALSE; }
  // ---- end ----
};

CATDeclareHandler(CATISpecAttrAccess, CATBaseUnknown);

#endif
