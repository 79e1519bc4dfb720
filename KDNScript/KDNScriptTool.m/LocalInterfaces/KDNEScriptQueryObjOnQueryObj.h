#ifndef KDNEScriptQueryObjOnQueryObj_h
#define KDNEScriptQueryObjOnQueryObj_h
// The query object a macro holds: a PDM type and attribute conditions, one
// synchronous query, the objects found.

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListPtrKDNAttributeValuesContainer.h"
#include "CATBaseObject.h"
#include "KDNIAScriptQueryObj.h"
#include "KDNIScriptQueryObj.h"

class KDNAttributeValuesContainer;

class KDNEScriptQueryObjOnQueryObj : public CATBaseObject, public KDNIAScriptQueryObj, public KDNIScriptQueryObj {
  CATDeclareClass;

 public:
  KDNEScriptQueryObjOnQueryObj();
  ~KDNEScriptQueryObjOnQueryObj() override;

  HRESULT SetType(const CATBSTR& iType) override;
  HRESULT AddAttribute(const CATBSTR& iAttrName, const CATBSTR& iValue) override;
  HRESULT Execute(CATBSTR& oMessages, CAT_VARIANT_BOOL& oHasWarning, CAT_VARIANT_BOOL& oHasError) override;
  HRESULT get_ResultCount(CATLONG& oCount) override;
  HRESULT GetQueryResultArray(CATSafeArrayVariant& ioObjNodes) override;
  HRESULT GetResult(CATLONG iIndex, KDNIAScriptObjNode*& ioObjNode) override;

  HRESULT SetType(const CATUnicodeString& usType);
  HRESULT AddAttribute(const CATUnicodeString& usAttrName, const CATUnicodeString& usValue);

 private:
  // *pbCollected turns true once the messages of the request are collected:
  // from then on the outputs are the macro's, whatever the outcome.
  HRESULT ExecuteInternal(CATUnicodeString* pusMessages, bool* pbHasWarning, bool* pbHasError, bool* pbCollected);
  HRESULT FillResultArray(CATSafeArrayVariant& ioObjNodes);

  CATUnicodeString m_usType;
  CATListValCATUnicodeString m_AttributeNames;
  // One single-value container per name, at its position; owned.
  CATListPtrKDNAttributeValuesContainer m_AttributeValues;
  CATListValCATBaseUnknown_var m_QueryResultObjects;
};

#endif
