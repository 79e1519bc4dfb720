#ifndef KDNEUpdatePdmMgrOnUpdPdmMgr_h
#define KDNEUpdatePdmMgrOnUpdPdmMgr_h
// One update-PDM run: the data extension of the late type KDNUpdPdmMgr,
// implementing KDNIUpdatePdmMgr and CATIProgressTask (the upload task).
//
// The run: Execute collects and checks the writable, read-only and new
// product nodes, asks where read-only documents are modified, builds the
// update-parameters dialog and starts DoUpdate (at once, or when the dialog's
// Update is pressed); DoUpdate runs part synchronisation where the run asks
// for it, then DoSimpleUpdate, which collects again and calls
// SendUpdatesToPdm; PerformTask saves the writable documents into the
// exchange folder, builds the upload lists and uploads them;
// ProcessPerformTaskResult reads the per-file results and refreshes the PDM
// file data; DoPostUpdateCheck ends the run once. The destructor (the last
// handle released) does the end-of-run work: the read-only warning, the
// information list, the quick session save.
//
// Main thread only. The operations of each source file are grouped below
// under the file's name.

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CATBaseUnknown.h"
#include "KDNHashTablePsnNodeForUpdateValue.h"
#include "CATIProduct.h"
#include "CATIProgressTask.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNDupStrucCadFileInfo.h"
#include "CATListValKDNPsnNodeForUpdate.h"
#include "CATString.h"
#include "CATUnicodeString.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNISynchronizePartManager.h"
#include "KDNIUpdatePdmMgr.h"
#include "KDNPdmUpdateType.h"
#include "KDNUpdateRegistryMarks.h"

class CATDocument;
class CATFrmEditor;
class CATFrmWindow;
class CATHashTabKDNHashTableNvSetValue;
class CATHashTabKDNHashTableStringValue;
class CATIProgressTaskUI;
class CATListValKDNCftResultMessage;
class KDNPsnNodeForUpdate;
class KDNPsnNodeForUpdateInfo;
struct KDNUpdateRunNameTables;
struct KDNUpdatePdmData;

class KDNEUpdatePdmMgrOnUpdPdmMgr : public KDNIUpdatePdmMgr, public CATIProgressTask {
  CATDeclareClass;

 public:
  KDNEUpdatePdmMgrOnUpdPdmMgr();
  ~KDNEUpdatePdmMgrOnUpdPdmMgr() override;

  // ---- state, Init, accessors, setters, end of the run (KDNEUpdatePdmMgrOnUpdPdmMgr.cpp) ----
  HRESULT Init(void* pUpdatePdmData, KDNIPdmUpdCtx_var spIPdmUpdCtx,
               KDNIPdmUpdCtx_var spIPdmUpdCtxOnDestructingContext, const CATIProduct_var& spIProductOnRoot,
               CATBoolean bUseUpdateParamsDialog, CATBoolean bStartUpdateImmediately) override;
  HRESULT SetContextInformation(CATBoolean bDuplicateStructureContext) override;
  void SetUpdateChildNodes(CATBoolean bUpdateChildNodes) override;
  void SetKeepHighlightAfterUpdate() override;
  HRESULT GetCatalogName(CATString* pCatalogName) override;  // "KDNUpdatePdmMgr"
  HRESULT GetIcon(CATString* pIconName) override;            // "KDN_Tlb_Update"
  CATBoolean PerformedSynchronizeOperations() override;
  CATBoolean UpdateCouldNotBeCompleted() override;
  CATBoolean AsyncPdmRequestUpload() override;
  HRESULT SetSingleCATIProductToCreate(const CATIProduct_var& spIProduct) override;
  CATHashTabKDNHashTablePsnNodeForUpdateValue* GetWriteablePsnNodesForUpdatePtr() override;
  CATHashTabKDNHashTablePsnNodeForUpdateValue* GetReadOnlyPsnNodesForUpdatePtr() override;
  CATHashTabKDNHashTablePsnNodeForUpdateValue* GetNewPsnNodesForUpdatePtr() override;
  CATHashTabKDNHashTablePsnNodeForUpdateValue* GetSuccessfullyUpdatedPsnNodesPtr() override;
  HRESULT ReconnectAtUpdate(const CATBoolean& bReconnect) override;
  CATBoolean GetReconnectAtUpdate() override;
  HRESULT UnlockAfterUpdate(const CATBoolean& bUnlock) override;
  CATBoolean GetUnlockAfterUpdate() override;
  HRESULT SetRelatedDrawingsForDuplicateStructure(const CATListValKDNDupStrucCadFileInfo& RelatedDrawings) override;
  HRESULT GetSynchronizePartManagerPtr(KDNISynchronizePartManager_var* pspISynchronizePartManager) override;
  HRESULT ReInitializeSynchronizePartManager() override;
  CATBoolean ContainsWritableNodesCreatedByOtherUser() override;
  CATBoolean GetOnlyReadOnlyDesignTablesModified() override;
  CATBoolean ImmediatelyStartUpdate() override;
  HRESULT GetUpdatedPdmNodes(CATListValCATBaseUnknown_var* pUpdatedPdmObjNodes,
                             CATListValCATBaseUnknown_var* pUpdatedPdmRelNodes) override;
  KDNIPdmUpdCtx_var GetContext() override;
  KDNIPdmUpdCtx_var GetDestructingContext() override;
  void SetCalledByScript(CATBoolean bCalledByScript) override;
  void SetRunEndHandler(KDNUpdatePdmRunEndHandler* pHandler) override;
  // The update root when set, else the single product to create (may be
  // null).
  CATIProduct_var GetProductToSynchronize();
  // The table whose PDM file data are refreshed after the upload: with
  // "UpdatePdmFileDataOnUploadedNodes" the writable table becomes the
  // successfully uploaded nodes for the rest of the run.
  CATHashTabKDNHashTablePsnNodeForUpdateValue* GetNodesForProcessingAfterFileUpload();

  // ---- the run up to the dialog (KDNEUpdatePdmMgrOnUpdPdmMgrExecute.cpp) ----
  HRESULT Execute() override;

  // ---- part synchronisation (KDNEUpdatePdmMgrOnUpdPdmMgrDoUpdate.cpp) ----
  HRESULT DoUpdate() override;

  // ---- the simple update (KDNEUpdatePdmMgrOnUpdPdmMgrSimple.cpp) ----
  HRESULT DoSimpleUpdate(CATBoolean bAllTransactionsSuccessful) override;

  // ---- the post-update check (KDNEUpdatePdmMgrOnUpdPdmMgrPostCheck.cpp) ----
  HRESULT DoPostUpdateCheck() override;

  // ---- the post-processing server method (KDNEUpdatePdmMgrOnUpdPdmMgrPostProc.cpp) ----
  HRESULT CallPostProcUpdateCustomMethod(const CATUnicodeString& usCustomMethodName, CATBoolean bAsync) override;

  // ---- checks before the update (KDNEUpdatePdmMgrOnUpdPdmMgrChecks.cpp) ----
  HRESULT CheckAuthoringToolVersionOfFiles(const CATBoolean& bVersioning, CATBoolean* pbAbortUpdate) override;
  HRESULT CheckForModifiedDesignTablesOfReadonlyPsnNodes(CATBoolean* pbHasModifiedDesignTables);
  HRESULT CheckForModifiedLinked3DDocs(CATBoolean* pbCancelUpdate);
  HRESULT CreateNewVersionAtUpdate(CATBoolean bCreateNewVersion) override;
  HRESULT CreatePartAtUpdate(const CATBoolean& bCreatePart) override;

  // ---- the upload task (KDNEUpdatePdmMgrOnUpdPdmMgrTask.cpp) ----
  HRESULT PerformTask(CATIProgressTaskUI* pIProgressTaskUI, void* pUserData) override;
  HRESULT SendUpdatesToPdm() override;
  HRESULT SaveWritablePsnNodesInExMap(CATListValKDNPsnNodeForUpdate* pSortedWritablePsnNodesForUpdate);
  HRESULT UpdatePdmProperties(CATFrmWindow* pCurrentWindow, CATIProgressTaskUI* pIProgressTaskUI);

  // ---- the upload lists (KDNEUpdatePdmMgrOnUpdPdmMgrUploadLists.cpp) ----
  HRESULT ProcessPsnNodesForUpdate(CATListValCATUnicodeString* pPdmKeyList, CATListValCATUnicodeString* pFileInfoList,
                                   CATListValCATUnicodeString* pExMapFilePathList,
                                   CATListValCATUnicodeString* pCreateNewVersionList,
                                   CATListValCATUnicodeString* pNewVersionList,
                                   CATListValCATUnicodeString* pItemPropertyList,
                                   CATListValCATUnicodeString* pCatiaPartNumberList,
                                   CATListValCATUnicodeString* pParametersForCreateMultishapeList);
  HRESULT GetDesignTableInfoFromPsnNodes(const CATHashTabKDNHashTablePsnNodeForUpdateValue& PsnNodesForUpdateHt,
                                         CATListValCATUnicodeString* pDirtyDesignTableFileNames,
                                         CATListValCATUnicodeString* pDirtyDesignTablePdmObjNames);
  HRESULT ProcessDesignTablesForUpdate(
      CATListValCATUnicodeString* pPdmKeyList, CATListValCATUnicodeString* pFileInfoList,
      CATListValCATUnicodeString* pExMapFilePathList, CATListValCATUnicodeString* pCreateNewVersionList,
      CATListValCATUnicodeString* pNewVersionList, CATListValCATUnicodeString* pItemPropertyList,
      CATListValCATUnicodeString* pCatiaPartNumberList, const CATListValCATUnicodeString& DirtyDesignTableFileNames,
      const CATListValCATUnicodeString& DirtyDesignTablePdmObjNames,
      CATListValCATUnicodeString* pParametersForCreateMultishapeList);
  // Product form.
  HRESULT GetClientFileTransceiverData(const KDNPsnNodeForUpdate& PsnNodeForUpdate, CATUnicodeString* pusCadItemPdmKey,
                                       CATUnicodeString* pusFileItemPdmKey, CATUnicodeString* pusExMapFilePath,
                                       CATUnicodeString* pusCreateNewVersion, CATUnicodeString* pusNewVersion,
                                       CATUnicodeString* pusFileInfo, CATUnicodeString* pusCatiaPartNumber);
  // Design-table form.
  HRESULT GetClientFileTransceiverData(const CATUnicodeString& usFileName, const CATUnicodeString& usPdmObjName,
                                       CATUnicodeString* pusCadItemPdmKey, CATUnicodeString* pusFileItemPdmKey,
                                       CATUnicodeString* pusExMapFilePath, CATUnicodeString* pusCreateNewVersion,
                                       CATUnicodeString* pusNewVersion);
  HRESULT GetCatiaPartNumberForMultishape(const KDNPsnNodeForUpdate& PsnNodeForUpdate,
                                          const KDNIPdmNode_var& spIPdmNodeOnCatiaFileNode,
                                          CATUnicodeString* pusCatiaPartNumber);
  HRESULT GetCorrespondingCadItemId(const KDNPsnNodeForUpdate& PsnNodeForUpdate,
                                    CATUnicodeString* pusCorrespondingCadItemId);
  // The writable-table key of the node whose file the upload sends from this
  // exchange-folder path (documents and derived files; the upload lists'
  // third field); empty when the path is not in this attempt's upload.
  CATUnicodeString GetUploadedFileNodeKey(const CATUnicodeString& usExMapFilePath) const;

  // ---- upload results (KDNEUpdatePdmMgrOnUpdPdmMgrResults.cpp) ----
  HRESULT ProcessPerformTaskResult(CATUnicodeString usUploadResult, CATListValKDNCftResultMessage ResultMessages,
                                   CATIProgressTaskUI* pProgressTaskUI) override;
  HRESULT ProcessUploadResult(const CATListValKDNCftResultMessage& ResultMessages,
                              CATHashTabKDNHashTablePsnNodeForUpdateValue* pSuccessfullyUpdatedPsnNodes,
                              CATListValCATBaseUnknown_var* pSuccessfullyUpdatedPdmNodes,
                              CATListValCATUnicodeString* pUpdatedFileIds,
                              CATListValCATUnicodeString* pUpdatedFileNames);
  HRESULT ResetPostProcUpdateInformation() override;
  HRESULT UpdateMultishapeInfoIfNecessary();
  // One product reference's multishape information recomputed from its
  // product tree and sent when it changed.
  HRESULT UpdateSingleMultishapeInfo(const CATBaseUnknown_var& spCandidate, const CATUnicodeString& usRootPartNumber);
  // The files written in this run checked in, when the user asked for it.
  HRESULT UnlockUpdatedFiles();
  // The PDM objects the post-processing method may have changed, refreshed.
  HRESULT RefreshPostProcessedObjects();

  // ---- post-update actions of duplicated structures (KDNEUpdatePdmMgrOnUpdPdmMgrDuplicates.cpp) ----
  HRESULT PerformPostUpdateActions();
  // The removal (or check) of a duplicate's source object once the
  // duplicate is in PDM, alone where the post-update actions are switched
  // off; a removal that cannot be done is said.
  HRESULT RemoveDuplicateSource();

  // ---- node lookups and checkpoints (KDNEUpdatePdmMgrOnUpdPdmMgrLookups.cpp) ----
  // The update node of the table whose document (or one of whose dirty
  // design tables) has the PDM key; a plain failure when none has.
  HRESULT GetUpdateNodeForPdmKey(const CATUnicodeString& usPdmKey,
                                 const CATHashTabKDNHashTablePsnNodeForUpdateValue& PsnNodesForUpdateHt,
                                 KDNPsnNodeForUpdate* pFoundUpdateNode);
  // The successfully updated node of the same document file name; a plain
  // failure when there is none.
  HRESULT GetUpdatedPsnNodeForSync(const KDNPsnNodeForUpdate& PsnNodeForUpdate,
                                   KDNPsnNodeForUpdate* pUpdatedPsnNodeForSync) override;
  HRESULT GetUpdatedPsnNodeForSync(const CATHashTabKDNHashTablePsnNodeForUpdateValue& PsnNodesForUpdateHt,
                                   const KDNPsnNodeForUpdate& PsnNodeForUpdate,
                                   KDNPsnNodeForUpdate* pUpdatedPsnNodeForSync);
  // Whether a node's PDM file node is not a standard part; with
  // bRemoveStandardParts the standard-part nodes leave the table.
  HRESULT HashtableContainsNonStandardParts(CATHashTabKDNHashTablePsnNodeForUpdateValue* pPsnNodeForUpdateHt,
                                            CATBoolean* pbContainsNonStandardParts,
                                            CATBoolean bRemoveStandardParts);
  // Runs the named product-tree check on the writable nodes when the check
  // table activates it at the checkpoint.
  HRESULT PerformCheckIfActivated(const CATUnicodeString& usCheckName, const CATUnicodeString& usCheckpoint,
                                  const CATHashTabKDNHashTableNvSetValue& CheckHt);
  // The checks of the setting "PsnReferenceCheck" at the checkpoint
  // ("BeforePdmSync", "AfterPdmSync", "AfterLocalSave"): the file-name
  // check, then the part-number check; nothing without the setting. The
  // first failing check's failure is returned.
  HRESULT PerformChecksAtCheckpoint(const CATUnicodeString& usCheckpoint);

 private:
  friend class KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess;
  KDNEUpdatePdmMgrOnUpdPdmMgr(const KDNEUpdatePdmMgrOnUpdPdmMgr&) = delete;
  KDNEUpdatePdmMgrOnUpdPdmMgr& operator=(const KDNEUpdatePdmMgrOnUpdPdmMgr&) = delete;

  // Writes the create-new-version choice on the PDM node, remembering the
  // value it had before this run (KDNEUpdatePdmMgrOnUpdPdmMgrChecks.cpp).
  void MarkCreateNewVersion(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usValue);
  // The PDM objects the create-new-version choice is written on: each
  // writable node's CATIA-file object and, with design tables, their
  // objects; with bMarkAtOnce each is marked with *pusValue when found, else
  // they are listed in *pToMark (KDNEUpdatePdmMgrOnUpdPdmMgrChecks.cpp).
  HRESULT CollectNewVersionMarkNodes(unsigned char bUseDesignTables, std::vector<KDNIPdmNode_var>* pToMark,
                                     unsigned char bMarkAtOnce, const CATUnicodeString* pusValue = nullptr);
  // Saves the current window's document through the interactive session,
  // which ends CATIA's undo history; throws when the session or its
  // interface is missing (KDNEUpdatePdmMgrOnUpdPdmMgr.cpp).
  void ClearUndoOfCurrentDocument();
  // The CATIA information retrieved for the node's product is cleared (the
  // product and its record refer to each other until then)
  // (KDNEUpdatePdmMgrOnUpdPdmMgr.cpp).
  static void ClearRetrievedCatiaInfo(const KDNPsnNodeForUpdate& PsnNodeForUpdate);
  // The entry leaves the table and is destroyed, its product's retrieved
  // information cleared first (KDNEUpdatePdmMgrOnUpdPdmMgr.cpp).
  static HRESULT RemoveUpdateNode(KDNHashTablePsnNodeForUpdateValue* pValue,
                                  CATHashTabKDNHashTablePsnNodeForUpdateValue* pTable);
  // Whether the schema setting exists with a value equal to "true" in any
  // letter case (KDNEUpdatePdmMgrOnUpdPdmMgr.cpp).
  static bool SettingIsTrue(const CATUnicodeString& usSettingName);
  // The process check is on: sets the step's marker on the destructing
  // context, which must exist (KDNEUpdatePdmMgrOnUpdPdmMgr.cpp).
  HRESULT SetProcessCheckMarker(const CATUnicodeString& usStep, const CATUnicodeString& usValue);
  // After a failed synchronisation: the writable nodes whose CATIA file
  // already has a file in PDM leave the table and the names, except
  // drawings with modified design tables and, when the user agrees, CATParts
  // (KDNEUpdatePdmMgrOnUpdPdmMgrSimple.cpp).
  HRESULT RestrictToNewOrChangedFiles(CATHashTabKDNHashTableStringValue* pWritableDocNames);
  // Collects the nodes of the current window or below the update root and
  // sorts them into the tables and names; S_FALSE when the user declined the
  // update of a process, nothing collected. bMarkRenamedFathers: below an
  // update root, the fathers of children renamed since their PDM link are
  // marked modified first (the run's own collection; the simple update
  // collects without it) (KDNEUpdatePdmMgrOnUpdPdmMgrExecute.cpp).
  HRESULT CollectNodes(KDNPsnNodeForUpdateInfo& PsnNodeForUpdateInfo, KDNUpdateRunNameTables* pNames,
                       CATBoolean bCheckProcessChildren, CATBoolean bMarkRenamedFathers);
  HRESULT SortNodes(KDNPsnNodeForUpdateInfo& PsnNodeForUpdateInfo, KDNUpdateRunNameTables* pNames);
  // Collects and sorts, checks the linked 3D documents (*pbCancel: the
  // update stops) and checks out the modified read-only latest versions when
  // the schema asks for it (*pbCheckedOut) (KDNEUpdatePdmMgrOnUpdPdmMgrExecute.cpp).
  HRESULT CollectAndPrepareNodes(KDNUpdateRunNameTables* pNames, CATBoolean* pbCancel, CATBoolean* pbCheckedOut);
  // The check-out command, made by its class name, run on the PDM nodes and
  // ended unless it waits; its failure goes into the information list
  // (KDNEUpdatePdmMgrOnUpdPdmMgrExecute.cpp).
  HRESULT CheckOutReadOnlyFiles(const CATListValCATBaseUnknown_var& PdmNodes);
  // The process check's record of the nodes before synchronisation
  // (KDNEUpdatePdmMgrOnUpdPdmMgrExecute.cpp).
  HRESULT RecordNodesBeforeSynchronisation();
  // The custom CATIA environment of the writable documents; a mismatch is
  // the warning returned (KDNEUpdatePdmMgrOnUpdPdmMgrExecute.cpp).
  HRESULT CheckCustomEnvironment();
  // The post-update check, unless the run is still pending (synchronisation
  // waiting for the user, an asynchronous upload) or it ran already
  // (KDNEUpdatePdmMgrOnUpdPdmMgrExecute.cpp).
  HRESULT PostUpdateCheckIfRunEnded();
  // The part of DoUpdate inside its guarded block: part synchronisation
  // started, continued or skipped, then the simple update; failures of the
  // called steps are thrown (KDNEUpdatePdmMgrOnUpdPdmMgrDoUpdate.cpp).
  HRESULT SynchronizeOrFinish(bool bProcessCheck);
  // Creates the synchronise-part manager of the run; throws on failure
  // (KDNEUpdatePdmMgrOnUpdPdmMgrDoUpdate.cpp).
  void CreateSynchronizePartManagerForRun();
  // Whether the synchronise-part manager can synchronise the structure;
  // when not, the user is told (KDNEUpdatePdmMgrOnUpdPdmMgrDoUpdate.cpp).
  bool StructureIsValidForSynchronize();
  // The design tables related to the window's drawing, updated from PDM
  // when its PDM file node is registered (KDNEUpdatePdmMgrOnUpdPdmMgrDoUpdate.cpp).
  void UpdateRelatedDesignTablesOfWindow(CATFrmEditor* pFrmEditorOnDrw, CATBoolean bCheckPreconditions);
  // Gives the marked PDM nodes the upload did not settle their earlier
  // values back (KDNEUpdatePdmMgrOnUpdPdmMgrChecks.cpp).
  void ResetCreateNewVersionMarks();
  // The upload took the node's file: its mark is "false" from now on, the
  // version choice of this run used (KDNEUpdatePdmMgrOnUpdPdmMgrChecks.cpp).
  void SettleCreateNewVersionMark(const KDNIPdmNode_var& spIPdmNode);
  // Records the node of an uploaded file (KDNEUpdatePdmMgrOnUpdPdmMgrUploadLists.cpp).
  void NoteUploadedFile(const CATUnicodeString& usExMapFilePath, const CATUnicodeString& usNodeKey);
  // The upload of the lists, synchronous or as an asynchronous request, and
  // the sync-to-BOM method after a synchronous one (KDNEUpdatePdmMgrOnUpdPdmMgrTask.cpp).
  HRESULT UploadFiles(CATIProgressTaskUI* pIProgressTaskUI, const CATListValCATUnicodeString* pLists);
  HRESULT SendSyncToBomAfterUpload();
  // The document of a writable node as the save finds it (KDNEUpdatePdmMgrOnUpdPdmMgrTask.cpp).
  static CATDocument* GetDocumentToSave(const KDNPsnNodeForUpdate& PsnNodeForUpdate);

  // The members of the run, in their declaration order.
  KDNIPdmUpdCtx_var m_spIPdmUpdCtx;
  KDNIPdmUpdCtx_var m_spIPdmUpdCtxOnDestructingContext;
  CATBoolean m_bPerformedSynchronizeOperations = FALSE;
  CATBoolean m_bAsyncPdmRequestUpload = FALSE;
  CATBoolean m_bUpdateChildNodes = TRUE;
  CATBoolean m_bOnlyReadOnlyDesignTablesModified = FALSE;
  CATHashTabKDNHashTablePsnNodeForUpdateValue m_WritablePsnNodesForUpdate;
  CATHashTabKDNHashTablePsnNodeForUpdateValue m_ReadOnlyPsnNodesForUpdate;
  CATHashTabKDNHashTablePsnNodeForUpdateValue m_NewPsnNodesForUpdate;
  CATListValKDNPsnNodeForUpdate m_SortedWritablePsnNodesForUpdate;
  CATHashTabKDNHashTablePsnNodeForUpdateValue m_SuccessfullyUpdatedPsnNodes;
  CATListValCATUnicodeString m_UpdatedFileIds;
  CATListValCATUnicodeString m_UpdatedFileNames;
  KDNPdmUpdateType m_PdmUpdateType = KDN_PDM_UPDATE_TYPE_SYNCHRONIZE;
  KDNISynchronizePartManager_var m_spISynchronizePartManager;
  CATBoolean m_bUseUpdateParamsDialog = TRUE;
  CATBoolean m_bStartUpdateImmediately = FALSE;
  CATIProduct_var m_spIProductOnSingleProductToCreate;
  CATIProduct_var m_spIProductOnUpdateRoot;
  CATBoolean m_bFilesOfOtherUsersFound = FALSE;
  CATBoolean m_bCreatePartAtUpdate = FALSE;
  CATBoolean m_bKeepHighlightAfterUpdate = FALSE;
  CATBoolean m_bReconnectAtUpdate = FALSE;
  CATBoolean m_bUnlockAfterUpdate = FALSE;
  CATBoolean m_bDuplicateStructureContext = FALSE;
  CATBoolean m_bCalledByScript = FALSE;
  CATListValKDNDupStrucCadFileInfo m_RelatedDrawingsForDuplicateStructure;
  CATListValCATBaseUnknown_var m_UpdatedPdmObjNodes;
  CATListValCATBaseUnknown_var m_UpdatedPdmRelNodes;
  // The run's own bookkeeping beyond the members above (each says who sets
  // it): the post-update check ran (once per run); the upload was handed to
  // SendUpdatesToPdm (no fallback upload after that).
  CATBoolean m_bPostUpdateCheckDone = FALSE;
  CATBoolean m_bUploadStarted = FALSE;
  // The server refused some files of the upload: what follows it (file data,
  // the check-in after the update) is for the files that went up alone.
  CATBoolean m_bUploadPartlyRefused = FALSE;
  // The last DoUpdate ended with "The PDM update could not be completed"
  // and the update not done (UpdateCouldNotBeCompleted).
  CATBoolean m_bUpdateNotCompleted = FALSE;
  // updrun: the PDM nodes this run marked with its create-new-version choice
  // and the values they had before (KDNEUpdatePdmMgrOnUpdPdmMgrChecks.cpp).
  CATListValCATBaseUnknown_var m_VersionMarkedPdmNodes;
  CATListValCATUnicodeString m_VersionMarkedPdmNodeValues;
  // The nodes whose marks are still open, by their place in the lists, so
  // that marking every node of a run stays linear. A mark the upload settled
  // leaves the index and its handle in the list is dropped: the end of the
  // run gives back only the open marks, and keeps no node alive that the
  // session let go since (KDNEUpdatePdmMgrOnUpdPdmMgrChecks.cpp).
  std::unordered_map<const KDNIPdmNode*, int> m_VersionMarkedPdmNodeIndex;
  // The upload task (KDNEUpdatePdmMgrOnUpdPdmMgrTask.cpp, ...UploadLists.cpp),
  // both refilled for every attempt: the exchange-folder path each writable
  // document was saved to, by the node's document path; the writable-table
  // key of the node of each uploaded file, by its exchange-folder path.
  std::unordered_map<std::string, std::string> m_SavedExMapFilePaths;
  std::unordered_map<std::string, std::string> m_UploadedFileNodeKeys;
  // The collection of Execute, kept for the simple update that follows it
  // (KDNEUpdatePdmMgrOnUpdPdmMgrExecute.cpp, ...Simple.cpp): the tables stay
  // as that collection sorted them while the document state count, less the
  // changes of this run's own create-new-version marks (which no collection
  // reads), is the one the collection ended under, and the window, the
  // update root and the child-nodes choice are those it collected with.
  // Used once.
  bool m_bCollectionKept = false;
  // What the starter of the run wants done at its end (SetRunEndHandler),
  // called by the destructor (KDNEUpdatePdmMgrOnUpdPdmMgr.cpp).
  std::unique_ptr<KDNUpdatePdmRunEndHandler> m_pRunEndHandler;
  unsigned long m_ulCollectionStateCount = 0;
  unsigned long m_ulOwnMarkChanges = 0;
  void* m_pCollectionWindow = nullptr;
  CATIProduct_var m_spCollectionRoot;
  CATBoolean m_bCollectionChildNodes = FALSE;
  // Keeps the collection CollectAndPrepareNodes just made when it can be
  // taken again; whether the kept collection still holds (it is given up
  // either way).
  void KeepCollection(CATBoolean bCheckedOut);
  bool TakeKeptCollection();
  // The load-registry marks of Execute's collection (a drawing's 2D
  // CATProduct and its children, archive content), taken over from its
  // collector: they stay once the update starts (DoUpdate) and are undone
  // when the run ends without it (KDNEUpdatePdmMgrOnUpdPdmMgrExecute.cpp).
  // One run at a time holds such marks (one update dialog waits at a time):
  // a run that collects anew first undoes those of a run left waiting.
  std::vector<std::unique_ptr<KDNUpdateRegistryMarks>> m_PendingRegistryMarks;
  static KDNEUpdatePdmMgrOnUpdPdmMgr* s_pRunHoldingRegistryMarks;
  void HoldRegistryMarks(std::unique_ptr<KDNUpdateRegistryMarks> pMarks);
  void KeepPendingRegistryMarks();
  void UndoPendingRegistryMarks();
};

#endif
