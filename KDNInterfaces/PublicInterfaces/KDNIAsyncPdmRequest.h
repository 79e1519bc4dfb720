#ifndef KDNIAsyncPdmRequest_h
#define KDNIAsyncPdmRequest_h
// One asynchronous PDM request: starts a server call or an external program without
// waiting, is polled until the external program has finished, then processes the
// response. Implemented on the late type KDNAsyncMgr.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"
#include "KDNIPdmUpdCtx.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"

class CATHashTabKDNHashTableStringValue;
class CATListValKDNCatiaLinkInfo;
class KDNDialogObjContainer;
class KDNIUpdatePdmMgr_var;

extern ExportedByKDNInterfaces const IID IID_KDNIAsyncPdmRequest;

class ExportedByKDNInterfaces KDNIAsyncPdmRequest : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT SetAction(const CATUnicodeString& usAction) = 0;
  virtual HRESULT GetAction(CATUnicodeString* pusAction) = 0;
  virtual CATBoolean CheckForSchemaSetting() = 0;
  virtual void CheckForSchemaSetting(CATBoolean bCheckForSchemaSetting) = 0;
  virtual HRESULT QueryAsync(const KDNDialogObjContainer& QueryObjectContainer, CATBoolean bCount,
                             const CATUnicodeString& usQueryOptions) = 0;
  virtual HRESULT UploadWithClientFileTransceiverAsync(
      const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr, const CATListValCATUnicodeString& PdmKeyList,
      const CATListValCATUnicodeString& FileInfoList,
      const CATListValCATUnicodeString& ExMapFilePathList,
      const CATListValCATUnicodeString& CreateNewVersionList,
      const CATListValCATUnicodeString& NewVersionList,
      const CATListValCATUnicodeString& ItemPropertyList,
      const CATListValCATUnicodeString& CatiaPartNumberList,
      const CATListValCATUnicodeString& ParametersForCreateMultishapeList,
      int* pExitCode = NULL) = 0;
  virtual HRESULT UpdatePdmFileDataAsync(
      const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr,
      const CATListValCATBaseUnknown_var& CatiaFilePdmNodes,
      const CATListValKDNCatiaLinkInfo& CatiaFileLinkInfos,
      const CATListValCATBaseUnknown_var& CatiaFilePsnNodes,
      const CATListValKDNCatiaLinkInfo& CatiaFilePsnLinkInfos,
      const CATUnicodeString& usFilesToDeleteOnServer,
      const CATUnicodeString& usAdditionalInformation,
      CATListValCATBaseUnknown_var* pAdditionalPdmNodes, CATBoolean bUpdateCatiaFileAttrs,
      CATBoolean bAddUpdatedNodeInfo, CATBoolean bUpdatePdmGraph,
      const CATListValCATUnicodeString& CatalogPartIdentifiers,
      const CATListValCATUnicodeString& CatalogCadIdentifiers,
      CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs) = 0;
  virtual HRESULT CheckInAsync(const CATListValCATBaseUnknown_var& PdmNodesToCheckIn) = 0;
  virtual HRESULT CallPostProcUpdateCustomMethod(const CATUnicodeString& usCustomMethodName) = 0;
  virtual HRESULT CallExternalClientExe(const CATUnicodeString& usCommandline,
                                        unsigned int* pExitCode) = 0;
  virtual HRESULT ExternalClientExeCallIsFinished(
      CATBoolean* pbIsFinished, CATUnicodeString* pusResponseFromClient) = 0;
  virtual HRESULT CancelPdmRequest() = 0;
  virtual HRESULT ProcessPdmResponse() = 0;
  virtual void SetDestructingContext(KDNIPdmUpdCtx_var spIPdmUpdCtx) = 0;
  virtual KDNIPdmUpdCtx_var GetDestructingContext() = 0;
};

CATDeclareHandler(KDNIAsyncPdmRequest, CATBaseUnknown);

#endif
