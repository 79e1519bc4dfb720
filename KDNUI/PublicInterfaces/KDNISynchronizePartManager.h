#ifndef KDNISynchronizePartManager_h
#define KDNISynchronizePartManager_h
// The synchronise-part manager as the update run, the update request record,
// the dialogs and the update utilities see it: one run of the part
// synchronisation that precedes the upload of an update PDM. Implemented on
// the late type KDNSyncPartMgr (KDNESynchronizePartManagerOnSyncPartMgr) and
// made by name through KDNUserInterfaceUtil::CreateSynchronizePartManager.
//
// Positions of BOM node groups count from 1. Out pointers that must not be
// null answer the internal assertion error when they are.

#include "CATListOfCATUnicodeString.h"
#include "CATMacForIUnknown.h"
#include "CATString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNIPdmUpdCtx.h"

class CATIEditor_var;
class CATIProduct_var;
class CATIProgressTaskUI;
class CATListPtrKDNCatiaNodeForSync;
class KDNCatiaNodeForSync;
class KDNMainPsnNodeForSync;
class KDNSynchronizePartState;

extern const IID IID_KDNISynchronizePartManager;

class KDNISynchronizePartManager : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // 1. The root product of the update (null: the current window's); the
  // second argument has no effect.
  virtual HRESULT Init(const CATIProduct_var& spIProductOnRoot, unsigned char bProcessChildNodes,
                       const CATBoolean& bCreatePartAtUpdate) = 0;
  // 2-5. The update context and the destructing context (both may be null;
  // storing them cannot fail).
  virtual void SetContext(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, CATBoolean bCheck) = 0;
  virtual KDNIPdmUpdCtx_var GetContext() = 0;
  virtual void SetDestructingContext(const KDNIPdmUpdCtx_var& spIPdmUpdCtxOnDestructingContext) = 0;
  virtual KDNIPdmUpdCtx_var GetDestructingContext() = 0;
  // 6-7. Whether the run belongs to a duplicate-structure action.
  virtual HRESULT SetContextInformation(CATBoolean bDuplicateStructureContext) = 0;
  virtual HRESULT GetContextInformation(CATBoolean* pbDuplicateStructureContext) = 0;
  // 8-9. The context product of a create-in-context update.
  virtual HRESULT SetCreateInContext(const CATIProduct_var& spIProductOnContext) = 0;
  virtual HRESULT GetCreateInContext(CATIProduct_var* pspIProductOnContext) = 0;
  // 10. Always true.
  virtual CATBoolean GetProcessChildNodes() = 0;
  // 11. Whether any part (or the part usPartNumber; empty: all) needs a PDM
  // update, and which actions (pNecessaryPdmActions may be null).
  virtual HRESULT CheckForNecessaryPdmActions(CATBoolean bIncludeNonBomActions, CATBoolean* pbNeedsPdmUpdate,
                                              CATListValCATUnicodeString* pNecessaryPdmActions,
                                              CATBoolean bAddToInfoListDialog,
                                              const CATUnicodeString& usPartNumber) = 0;
  // 12. Builds the BOM node groups of the current window and checks every
  // synchronise-part state; the reasons for an invalid structure go into the
  // information list.
  virtual HRESULT CheckIfPsnStructureIsValidForSynchronize(CATBoolean* pbIsValidForSynchronize) = 0;
  // 13. Initialises the processing and continues it.
  virtual HRESULT StartProcessing() = 0;
  // 14. Builds and orders the groups and states and moves to the first group
  // that needs an update; *pbContinueProcessing (may be null) tells whether
  // there is one.
  virtual HRESULT InitProcessing(CATBoolean* pbContinueProcessing) = 0;
  // 15. Schedules the next step as a progress task (batch mode: runs it);
  // with bCallerHandlesError a failure is left to the caller.
  virtual HRESULT ContinueProcessing(CATBoolean bCallerHandlesError) = 0;
  // 16-18. The progress task (also reached through CATIProgressTask).
  virtual HRESULT PerformTask(CATIProgressTaskUI* pIProgressTaskUI, void* pUserData) = 0;
  virtual HRESULT GetCatalogName(CATString* pCatalogName) = 0;
  virtual HRESULT GetIcon(CATString* pIconName) = 0;
  // 19-21. The dialog's answer for the current node, its cancellation, and
  // whether the current transaction waits for the user.
  virtual HRESULT SetDialogFromUserAttributes(const CATListValCATUnicodeString& AttrNames,
                                              const CATListValCATUnicodeString& AttrValues) = 0;
  virtual HRESULT CancelCurrentTransaction() = 0;
  virtual HRESULT IsWaitingForUser(CATBoolean* pbWaitingForUser) = 0;
  // 22. True when every synchronisation transaction succeeded.
  virtual HRESULT GetProcessingResult(CATBoolean* pbAllTransactionsSuccessful) = 0;
  // 23-24. The state of the current group (rebuilt once per position); the
  // flag and the text only shape the trace.
  virtual HRESULT GetCurrentSynchronizePartStatePtr(KDNSynchronizePartState** ppCurrentSynchronizePartState,
                                                    CATBoolean bReport, const CATUnicodeString& usCaller) = 0;
  virtual CATBoolean CurrentSynchronizePartStateUsesBomPartStructure() = 0;
  // 25. Checks its pointers and writes nothing.
  virtual HRESULT BomRelevantSyncActionsNeeded(CATBoolean* bNeeded,
                                               CATListValCATUnicodeString* pPartsNeedingBomRelevantSyncActions,
                                               CATBoolean* pSyncSubPartActionsNeeded) = 0;
  // 26. The root product given to Init (E_FAIL without one).
  virtual HRESULT GetPsnRootNode(CATIProduct_var* pspIProductOnRootNode) = 0;
  // 27. The drawing document of the current main node.
  virtual HRESULT GetDrawingDocument(CATIEditor_var* pspIEditorOnDrawing) = 0;
  // 28. The current state's main node and auxiliary node lists (any output
  // may be null).
  virtual HRESULT GetCurrentCatiaNodeForSyncPtrs(KDNMainPsnNodeForSync** ppMainPsnNodeForSync,
                                                 CATListPtrKDNCatiaNodeForSync** ppAuxPsnNodesForSync,
                                                 CATListPtrKDNCatiaNodeForSync** ppAuxDrwNodesForSync,
                                                 CATListPtrKDNCatiaNodeForSync** ppAuxCatalogNodesForSync,
                                                 CATListPtrKDNCatiaNodeForSync** ppAuxCATProcessNodesForSync,
                                                 CATBoolean bReport) = 0;
  // 29-31. The nodes of the current state the user must still be asked
  // about: the first one, whether there are any, all of them.
  virtual HRESULT GetCurrentCatiaNodeForSyncPtrWithoutDialogInfo(KDNCatiaNodeForSync** ppCatiaNodeForSync,
                                                                 CATBoolean bIgnoreCATProducts,
                                                                 CATBoolean bKeepStandardParts) = 0;
  virtual HRESULT CurrentCatiaNodeForSyncPtrsWithoutDialogInfoExist(CATBoolean* pbExist,
                                                                    CATListPtrKDNCatiaNodeForSync* pCatiaNodesForSync,
                                                                    CATBoolean bIgnoreCATProducts,
                                                                    CATBoolean bKeepStandardParts) = 0;
  virtual HRESULT GetCurrentCatiaNodeForSyncPtrsWithoutDialogInfo(
      KDNCatiaNodeForSync** ppMainPsnNodeForSync, CATListPtrKDNCatiaNodeForSync* pAuxPsnNodesForSync,
      CATListPtrKDNCatiaNodeForSync* pAuxDrwNodesForSync, CATListPtrKDNCatiaNodeForSync* pAuxCatalogNodesForSync,
      CATListPtrKDNCatiaNodeForSync* pAuxCATProcessNodesForSync) = 0;
  // 32. The dialog rejected the user's input and stays open.
  virtual HRESULT ShowCreateDialogAgain() = 0;
  // 33-34. The number of groups and the position of the current one.
  virtual int GetBomPsnNodeGroupCount() = 0;
  virtual int GetCurrentBomPsnNodeGroupIndex() = 0;
  // 35-36. Create the PDM part at update.
  virtual HRESULT SetCreatePartAtUpdate(const CATBoolean& bCreatePartAtUpdate) = 0;
  virtual CATBoolean GetCreatePartAtUpdate() = 0;
  // 37. True once a synchronise-part request went to the server in this run.
  virtual CATBoolean PerformedSynchronizeOperations() = 0;
  // 38-39. Unlock the files after the update.
  virtual void SetUnlockAfterUpdate(const CATBoolean& bUnlockAfterUpdate) = 0;
  virtual CATBoolean GetUnlockAfterUpdate() = 0;
  // 40. True once a product grouping of this run reported a broken link.
  virtual CATBoolean BrokenLinksFound() = 0;
  // 41. Clears the synchronisation reasons of every state's product nodes.
  virtual HRESULT ResetSyncReasonsOnAllPsnNodes() = 0;
};

CATDeclareHandler(KDNISynchronizePartManager, CATBaseUnknown);

#endif
