#ifndef CATIPrdProperties_h
#define CATIPrdProperties_h
// The properties of a product: those of its reference (nomenclature,
// revision, definition, reference description, source and the user-defined
// properties) and the description of an instance. On an instance the
// reference properties are those of its reference.
//
// Getters fail (E_FAIL) for a reference property of an instance whose
// reference is not loaded, and for the instance description of a reference.

#include "CATListOfCATUnicodeString.h"
#include "CATMacForIUnknown.h"
#include "CATUnicodeString.h"

extern const IID IID_CATIPrdProperties;

class CATIPrdProperties : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT GetNomenclature(CATUnicodeString& oValue) = 0;
  virtual HRESULT SetNomenclature(const CATUnicodeString& iValue) = 0;
  virtual HRESULT GetRevision(CATUnicodeString& oValue) = 0;
  virtual HRESULT SetRevision(const CATUnicodeString& iValue) = 0;
  virtual HRESULT GetDefinition(CATUnicodeString& oValue) = 0;
  virtual HRESULT SetDefinition(const CATUnicodeString& iValue) = 0;
  virtual HRESULT GetDescriptionRef(CATUnicodeString& oValue) = 0;
  virtual HRESULT SetDescriptionRef(const CATUnicodeString& iValue) = 0;
  virtual HRESULT GetSource(CATUnicodeString& oValue) = 0;
  virtual HRESULT SetSource(const CATUnicodeString& iValue) = 0;
  virtual HRESULT GetDescriptionInst(CATUnicodeString& oValue) = 0;
  virtual HRESULT SetDescriptionInst(const CATUnicodeString& iValue) = 0;

  // User-defined properties of the reference, by name (exact).
  virtual HRESULT GetUserProperty(const CATUnicodeString& iName, CATUnicodeString& oValue) = 0;
  virtual HRESULT SetUserProperty(const CATUnicodeString& iName, const CATUnicodeString& iValue) = 0;
  virtual HRESULT RemoveUserProperty(const CATUnicodeString& iName) = 0;
  // Names and values in the order they were first set.
  virtual HRESULT ListUserProperties(CATListValCATUnicodeString& oNames, CATListValCATUnicodeString& oValues) = 0;
  // ---- activation in the bill of material ----
  // Whether the instance counts in the bill of material (TRUE, the default
  // of a new instance); fails for a reference. Setting it marks the document
  // that holds the instance modified.
  virtual HRESULT GetActivateBOM(CATBoolean& oActivated) { return E_NOTIMPL; }
  virtual HRESULT SetActivateBOM(CATBoolean iActivated) { return E_NOTIMPL; }
  // ---- end ----
};

CATDeclareHandler(CATIPrdProperties, CATBaseUnknown);

#endif
