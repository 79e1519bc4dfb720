#ifndef KDNIUpdatePdmMgr_h
#define KDNIUpdatePdmMgr_h
// One update-PDM run: writes the session's CATIA files and their data to the
// PDM server (upload, file-data update, optionally check-in and the
// post-processing server method). An asynchronous run goes on under the
// session's registered asynchronous request (KDNIAsyncPdmRequest), whose
// response processing hands each answer back to the run.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"
#include "CATUnicodeString.h"
#include "KDNIPdmUpdCtx.h"

class CATIProduct_var;
class CATIProgressTaskUI;
class CATListValKDNCftResultMessage;
struct KDNUpdatePdmData;

extern ExportedByKDNInterfaces const IID IID_KDNIUpdatePdmMgr;

class ExportedByKDNInterfaces KDNIUpdatePdmMgr : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // Stores what the run works on; fails for a null update context, and for a
  // null destructing context while the setting "PdmUpdateProcessCheck" is
  // "true".
  virtual HRESULT Init(KDNUpdatePdmData* pUpdatePdmData, const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                       const KDNIPdmUpdCtx_var& spIPdmUpdCtxOnDestructingContext,
                       const CATIProduct_var& spIProductOnRoot, CATBoolean bFirstFlag, CATBoolean bSecondFlag) = 0;
  // Runs the update (without dialogs in batch mode).
  virtual HRESULT Execute() = 0;
  virtual void SetSingleCATIProductToCreate() = 0;
  // Processes the result of the upload and goes on with the run; an
  // asynchronous file-data update is started on the session's registered
  // asynchronous request with the action "UpdatePdmFileData".
  virtual HRESULT ProcessPerformTaskResult(CATUnicodeString usUploadResult,
                                           CATListValKDNCftResultMessage ResultMessages,
                                           CATIProgressTaskUI* pProgressTaskUI) = 0;
  // The run's check after the PDM update.
  virtual HRESULT DoPostUpdateCheck() = 0;
  // Whether the run checks the files in after the update.
  virtual CATBoolean GetUnlockAfterUpdate() = 0;
  // The run's update context.
  virtual KDNIPdmUpdCtx_var GetContext() = 0;
  // The run's destructing context: it collects the node data of the check
  // after the update (null when the run makes no such check).
  virtual KDNIPdmUpdCtx_var GetDestructingContext() = 0;
  virtual HRESULT ResetPostProcUpdateInformation() = 0;
  // Calls the post-processing server method: bAsync on the session's running
  // request (made when there is none) with the action "PostProcUpdate",
  // otherwise waiting for its answer.
  virtual HRESULT CallPostProcUpdateCustomMethod(const CATUnicodeString& usCustomMethodName, CATBoolean bAsync) = 0;
};

CATDeclareHandler(KDNIUpdatePdmMgr, CATBaseUnknown);

#endif
