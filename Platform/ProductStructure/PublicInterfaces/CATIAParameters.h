#ifndef CATIAParameters_h
#define CATIAParameters_h
// The automation collection of the user-defined properties of a reference
// product (CATIAProduct::get_UserRefProperties) and its items.
//
// Names. An item's name is a path separated by backslashes: the reference's
// part number, "Properties" and the property's own name
// ("Bolt\Properties\Mass"); the part after the last backslash is the name the
// product's properties use (CATIPrdProperties).
// Items are counted from 1 and asked with a variant holding a 16-bit integer;
// another variant, or an index out of range, fails (E_FAIL, null). Items and
// created parameters are new references the caller releases. Values are
// texts; ValuateFromString changes the property of the reference (its document
// is marked modified).
// Test switch: FailNextValuate makes the next iCount ValuateFromString and
// CreateString calls fail (E_FAIL, nothing written).

#include "CATAutomationTypes.h"
#include "CATMacForIUnknown.h"

extern const IID IID_CATIAParameter;
extern const IID IID_CATIAParameters;

class CATIAParameter : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT get_Name(CATBSTR& oName) = 0;
  virtual HRESULT ValueAsString(CATBSTR& oValue) = 0;
  virtual HRESULT ValuateFromString(const CATBSTR& iValue) = 0;
};

CATDeclareHandler(CATIAParameter, CATBaseUnknown);

class CATIAParameters : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT get_Count(CATLONG& oCount) = 0;
  virtual HRESULT Item(const CATVariant& iIndex, CATIAParameter*& oParameter) = 0;
  // A new text property of that (plain) name and value; fails when the
  // reference has one of that name already.
  virtual HRESULT CreateString(const CATBSTR& iName, const CATBSTR& iValue, CATIAParameter*& oParameter) = 0;

  // ---- test switch of the stand-in ----
  static void FailNextValuate(int iCount = 1);
};

CATDeclareHandler(CATIAParameters, CATBaseUnknown);

#endif
