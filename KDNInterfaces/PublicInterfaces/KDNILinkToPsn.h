#ifndef KDNILinkToPsn_h
#define KDNILinkToPsn_h
// From a tree node of a PDM window to the CATIA product instances that show the
// same part or file. Implemented on the late type KDNRepNode.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"
#include "CATListValCATBaseUnknown_var.h"

class CATFrmWindow;
class CATIProduct_var;
class CATListValKDNPartInstanceInfo;
class CATUnicodeString;

extern ExportedByKDNInterfaces const IID IID_KDNILinkToPsn;

class ExportedByKDNInterfaces KDNILinkToPsn : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT CorrespondingPsnNodeExists(
      CATBoolean* pbExists, CATIProduct_var* pspIProductOnCorrespondingPsnNode) = 0;
  virtual HRESULT CorrespondingPsnNodesExist(CATBoolean* pbExist,
                                             CATListValCATBaseUnknown_var* pCorrespondingPsnNodes,
                                             CATFrmWindow** ppFrmWindow) = 0;
  virtual HRESULT GetPathToRootObjInstanceInfo(
      CATListValKDNPartInstanceInfo* pPathToRootPartInstanceInfoList,
      CATUnicodeString* pusStartPartNumber, CATUnicodeString* pusFileName) = 0;
  virtual HRESULT HighlightPsnNodes(CATBoolean bEmptyHighlight, const CATBoolean& bActivateWindow,
                                    CATFrmWindow** ppFrmWindowWhereHighlighted) = 0;
};

CATDeclareHandler(KDNILinkToPsn, CATBaseUnknown);

#endif
