#ifndef KDNIUpdatePdmMgr_h
#define KDNIUpdatePdmMgr_h
// One update-PDM run: writes the session's CATIA files and their data to the
// PDM server (upload, file-data update, optionally check-in and the
// post-processing server method). An asynchronous run goes on under the
// session's registered asynchronous request (KDNIAsyncPdmRequest), whose
// response processing hands each answer back to the run.
//
// Implemented by the late type KDNUpdPdmMgr (made by name through
// KDNUserInterfaceUtil::CreateUpdatePdmMgr, which also calls Init). The
// accessors ending in "Ptr" hand out the run's own tables: the caller may
// change them in place, the run keeps them.
//
// Declared by the user-interface library beside its implementation.

#include "CATMacForIUnknown.h"
#include "CATUnicodeString.h"
#include "KDNIPdmUpdCtx.h"

class CATHashTabKDNHashTablePsnNodeForUpdateValue;
class CATIProduct_var;
class CATIProgressTaskUI;
class CATListValCATBaseUnknown_var;
class CATListValKDNCftResultMessage;
class CATListValKDNDupStrucCadFileInfo;
class CATString;
class KDNISynchronizePartManager_var;
class KDNPsnNodeForUpdate;
struct KDNUpdatePdmData;

extern const IID IID_KDNIUpdatePdmMgr;

// What a caller that started a run wants done at the run's end: the run
// calls it once, when its last handle goes (after an upload, a failure, the
// user's Close of the update dialog, or a run that found nothing to do),
// before the run's own end-of-run messages are shown.
class KDNUpdatePdmRunEndHandler {
 public:
  virtual ~KDNUpdatePdmRunEndHandler() = default;
  virtual void OnUpdatePdmRunEnded() = 0;
};

class KDNIUpdatePdmMgr : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // Stores what the run works on; fails for a null update context, and for a
  // null destructing context while the setting "PdmUpdateProcessCheck" is
  // "true". The update data (may be null) give the kind of run and the
  // synchronise-part manager that asked for it, whose handle the run takes
  // over; they come as the untyped pointer of the command header's argument.
  virtual HRESULT Init(void* pUpdatePdmData, KDNIPdmUpdCtx_var spIPdmUpdCtx,
                       KDNIPdmUpdCtx_var spIPdmUpdCtxOnDestructingContext,
                       const CATIProduct_var& spIProductOnRoot, CATBoolean bUseUpdateParamsDialog,
                       CATBoolean bStartUpdateImmediately) = 0;
  // Whether the run belongs to a duplicate-structure action.
  virtual HRESULT SetContextInformation(CATBoolean bDuplicateStructureContext) = 0;
  // Whether the children of the update root are collected for the update
  // and synchronised with it, not only the root itself (the default).
  virtual void SetUpdateChildNodes(CATBoolean bUpdateChildNodes) = 0;
  // The next post-update check leaves the current window's highlight.
  virtual void SetKeepHighlightAfterUpdate() = 0;
  // Runs the update (without dialogs in batch mode).
  virtual HRESULT Execute() = 0;
  // The upload task (also the run's CATIProgressTask).
  virtual HRESULT PerformTask(CATIProgressTaskUI* pIProgressTaskUI, void* pUserData) = 0;
  // Processes the result of the upload and goes on with the run; an
  // asynchronous file-data update is started on the session's registered
  // asynchronous request with the action "UpdatePdmFileData".
  virtual HRESULT ProcessPerformTaskResult(CATUnicodeString usUploadResult,
                                           CATListValKDNCftResultMessage ResultMessages,
                                           CATIProgressTaskUI* pProgressTaskUI) = 0;
  virtual HRESULT GetCatalogName(CATString* pCatalogName) = 0;
  virtual HRESULT GetIcon(CATString* pIconName) = 0;
  // Starts the upload task (at once in batch mode, else under the progress
  // window).
  virtual HRESULT SendUpdatesToPdm() = 0;
  // Part synchronisation where the run asks for it, then the simple update.
  virtual HRESULT DoUpdate() = 0;
  // The run's check after the PDM update.
  virtual HRESULT DoPostUpdateCheck() = 0;
  // Collects again and sends what is to be sent.
  virtual HRESULT DoSimpleUpdate(CATBoolean bAllTransactionsSuccessful) = 0;
  virtual CATBoolean PerformedSynchronizeOperations() = 0;
  // The last DoUpdate ended without the update done and told the user "The
  // PDM update could not be completed" (it caught an error, or in batch mode
  // the synchronisation waits for an answer nobody gives). DoUpdate itself
  // still returns success: the update dialog and the information list show
  // the failure; a caller that goes on with what the update did asks here.
  virtual CATBoolean UpdateCouldNotBeCompleted() = 0;
  virtual CATBoolean AsyncPdmRequestUpload() = 0;
  // The run writes this product (its reference) alone, as an update of type 1.
  virtual HRESULT SetSingleCATIProductToCreate(const CATIProduct_var& spIProduct) = 0;
  virtual CATHashTabKDNHashTablePsnNodeForUpdateValue* GetWriteablePsnNodesForUpdatePtr() = 0;
  virtual CATHashTabKDNHashTablePsnNodeForUpdateValue* GetReadOnlyPsnNodesForUpdatePtr() = 0;
  virtual CATHashTabKDNHashTablePsnNodeForUpdateValue* GetNewPsnNodesForUpdatePtr() = 0;
  virtual CATHashTabKDNHashTablePsnNodeForUpdateValue* GetSuccessfullyUpdatedPsnNodesPtr() = 0;
  // The "Versioning" choice of the run on the PDM file objects it uploads.
  virtual HRESULT CreateNewVersionAtUpdate(CATBoolean bCreateNewVersion) = 0;
  virtual HRESULT CreatePartAtUpdate(const CATBoolean& bCreatePart) = 0;
  virtual HRESULT ReconnectAtUpdate(const CATBoolean& bReconnect) = 0;
  virtual CATBoolean GetReconnectAtUpdate() = 0;
  virtual HRESULT UnlockAfterUpdate(const CATBoolean& bUnlock) = 0;
  // Whether the run checks the files in after the update.
  virtual CATBoolean GetUnlockAfterUpdate() = 0;
  virtual HRESULT SetRelatedDrawingsForDuplicateStructure(const CATListValKDNDupStrucCadFileInfo& RelatedDrawings) = 0;
  // The run's synchronise-part manager, made on the first request.
  virtual HRESULT GetSynchronizePartManagerPtr(KDNISynchronizePartManager_var* pspISynchronizePartManager) = 0;
  virtual HRESULT ReInitializeSynchronizePartManager() = 0;
  virtual CATBoolean ContainsWritableNodesCreatedByOtherUser() = 0;
  virtual HRESULT GetUpdatedPsnNodeForSync(const KDNPsnNodeForUpdate& PsnNodeForUpdate,
                                           KDNPsnNodeForUpdate* pUpdatedPsnNodeForSync) = 0;
  virtual HRESULT CheckAuthoringToolVersionOfFiles(const CATBoolean& bVersioning, CATBoolean* pbAbortUpdate) = 0;
  virtual CATBoolean GetOnlyReadOnlyDesignTablesModified() = 0;
  virtual CATBoolean ImmediatelyStartUpdate() = 0;
  // Hands over (and forgets) the PDM nodes read back after the upload.
  virtual HRESULT GetUpdatedPdmNodes(CATListValCATBaseUnknown_var* pUpdatedPdmObjNodes,
                                     CATListValCATBaseUnknown_var* pUpdatedPdmRelNodes) = 0;
  // The run's update context.
  virtual KDNIPdmUpdCtx_var GetContext() = 0;
  // The run's destructing context: it collects the node data of the check
  // after the update (null when the run makes no such check).
  virtual KDNIPdmUpdCtx_var GetDestructingContext() = 0;
  // Calls the post-processing server method: bAsync on the session's running
  // request (made when there is none) with the action "PostProcUpdate",
  // otherwise waiting for its answer.
  virtual HRESULT CallPostProcUpdateCustomMethod(const CATUnicodeString& usCustomMethodName, CATBoolean bAsync) = 0;
  virtual HRESULT ResetPostProcUpdateInformation() = 0;
  virtual void SetCalledByScript(CATBoolean bCalledByScript) = 0;
  // The run takes the handler over and calls it at its end (see above); a
  // handler set before is deleted uncalled.
  virtual void SetRunEndHandler(KDNUpdatePdmRunEndHandler* pHandler) = 0;
};

CATDeclareHandler(KDNIUpdatePdmMgr, CATBaseUnknown);

#endif
