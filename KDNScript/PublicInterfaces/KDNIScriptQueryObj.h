#ifndef KDNIScriptQueryObj_h
#define KDNIScriptQueryObj_h
// The query object's internal interface: its automation operations in
// another order. Nothing in the system asks for it.
#include "CATAutomationTypes.h"
#include "CATIABase.h"
#include "CATMacForIUnknown.h"

class CATSafeArrayVariant;
class KDNIAScriptObjNode;

extern const IID IID_KDNIScriptQueryObj;

class KDNIScriptQueryObj : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT Execute(CATBSTR& oMessages, CAT_VARIANT_BOOL& oHasWarning, CAT_VARIANT_BOOL& oHasError) = 0;
  virtual HRESULT AddAttribute(const CATBSTR& iAttrName, const CATBSTR& iValue) = 0;
  virtual HRESULT SetType(const CATBSTR& iType) = 0;
  virtual HRESULT get_ResultCount(CATLONG& oCount) = 0;
  virtual HRESULT GetQueryResultArray(CATSafeArrayVariant& ioObjNodes) = 0;
  virtual HRESULT GetResult(CATLONG iIndex, KDNIAScriptObjNode*& ioObjNode) = 0;
};

CATDeclareHandler(KDNIScriptQueryObj, CATBaseUnknown);

#endif
