#ifndef KDNIAScriptQueryObj_h
#define KDNIAScriptQueryObj_h
// The query object (automation name "KDNScriptQueryObj"): a PDM type and
// attribute conditions, run as one query, the objects found as object nodes.

#include "CATAutomationTypes.h"
#include "CATIABase.h"

class CATSafeArrayVariant;
class KDNIAScriptObjNode;

extern const IID IID_KDNIAScriptQueryObj;

class KDNIAScriptQueryObj : public virtual CATIABase {
  CATDeclareInterface;

 public:
  virtual HRESULT SetType(const CATBSTR& iType) = 0;
  virtual HRESULT AddAttribute(const CATBSTR& iAttrName, const CATBSTR& iValue) = 0;
  virtual HRESULT Execute(CATBSTR& oMessages, CAT_VARIANT_BOOL& oHasWarning, CAT_VARIANT_BOOL& oHasError) = 0;
  virtual HRESULT get_ResultCount(CATLONG& oCount) = 0;
  virtual HRESULT GetQueryResultArray(CATSafeArrayVariant& ioObjNodes) = 0;
  virtual HRESULT GetResult(CATLONG iIndex, KDNIAScriptObjNode*& ioObjNode) = 0;
};

CATDeclareHandler(KDNIAScriptQueryObj, CATBaseUnknown);

#endif
