/*
 * Gives each operation of an update run a fixed answer, so that a test's class overrides only what
 * it observes. Operations with a result code fail with E_NOTIMPL, questions are answered FALSE,
 * and tables and contexts are null. No state is kept; the one argument it acts on is the run-end
 * handler, which it deletes.
 */
#ifndef KDNUpdatePdmMgrTestBase_h
#define KDNUpdatePdmMgrTestBase_h
// A base for tests' stand-ins of an update run: every operation answers
// E_NOTIMPL (or false, or nothing); a test overrides what it records.

#include "CATIProduct.h"
#include "KDNCftResultMessage.h"
#include "KDNIUpdatePdmMgr.h"

// As every member carries override, a signature changed in the interface shows up as a build error
// here.
class KDNUpdatePdmMgrTestBase : public KDNIUpdatePdmMgr {
 public:
  HRESULT Init(void*, KDNIPdmUpdCtx_var, KDNIPdmUpdCtx_var, const CATIProduct_var&,
               CATBoolean, CATBoolean) override {
    return E_NOTIMPL;
  }
  HRESULT SetContextInformation(CATBoolean) override { return E_NOTIMPL; }
  void SetUpdateChildNodes(CATBoolean) override {}
  void SetKeepHighlightAfterUpdate() override {}
  // A failing result: code that starts the run and checks it takes its error path unless the test
  // overrides this.
  HRESULT Execute() override { return E_NOTIMPL; }
  HRESULT PerformTask(CATIProgressTaskUI*, void*) override { return E_NOTIMPL; }
  // The text and the messages come by value, so an override may keep or change them without
  // touching the caller's.
  HRESULT ProcessPerformTaskResult(CATUnicodeString, CATListValKDNCftResultMessage, CATIProgressTaskUI*) override {
    return E_NOTIMPL;
  }
  HRESULT GetCatalogName(CATString*) override { return E_NOTIMPL; }
  HRESULT GetIcon(CATString*) override { return E_NOTIMPL; }
  HRESULT SendUpdatesToPdm() override { return E_NOTIMPL; }
  HRESULT DoUpdate() override { return E_NOTIMPL; }
  HRESULT DoPostUpdateCheck() override { return E_NOTIMPL; }
  HRESULT DoSimpleUpdate(CATBoolean) override { return E_NOTIMPL; }
  CATBoolean PerformedSynchronizeOperations() override { return FALSE; }
  CATBoolean UpdateCouldNotBeCompleted() override { return FALSE; }
  CATBoolean AsyncPdmRequestUpload() override { return FALSE; }
  HRESULT SetSingleCATIProductToCreate(const CATIProduct_var&) override { return E_NOTIMPL; }
  // Null, not an empty table: code under test that walks one of these four tables needs a test
  // that overrides the getter or a check for null.
  CATHashTabKDNHashTablePsnNodeForUpdateValue* GetWriteablePsnNodesForUpdatePtr() override { return nullptr; }
  CATHashTabKDNHashTablePsnNodeForUpdateValue* GetReadOnlyPsnNodesForUpdatePtr() override { return nullptr; }
  CATHashTabKDNHashTablePsnNodeForUpdateValue* GetNewPsnNodesForUpdatePtr() override { return nullptr; }
  CATHashTabKDNHashTablePsnNodeForUpdateValue* GetSuccessfullyUpdatedPsnNodesPtr() override { return nullptr; }
  HRESULT CreateNewVersionAtUpdate(CATBoolean) override { return E_NOTIMPL; }
  HRESULT CreatePartAtUpdate(const CATBoolean&) override { return E_NOTIMPL; }
  HRESULT ReconnectAtUpdate(const CATBoolean&) override { return E_NOTIMPL; }
  CATBoolean GetReconnectAtUpdate() override { return FALSE; }
  HRESULT UnlockAfterUpdate(const CATBoolean&) override { return E_NOTIMPL; }
  // Independent of UnlockAfterUpdate, which stores nothing; GetReconnectAtUpdate behaves the same
  // towards its setter.
  CATBoolean GetUnlockAfterUpdate() override { return FALSE; }
  HRESULT SetRelatedDrawingsForDuplicateStructure(const CATListValKDNDupStrucCadFileInfo&) override {
    return E_NOTIMPL;
  }
  HRESULT GetSynchronizePartManagerPtr(KDNISynchronizePartManager_var*) override { return E_NOTIMPL; }
  HRESULT ReInitializeSynchronizePartManager() override { return E_NOTIMPL; }
  CATBoolean ContainsWritableNodesCreatedByOtherUser() override { return FALSE; }
  HRESULT GetUpdatedPsnNodeForSync(const KDNPsnNodeForUpdate&, KDNPsnNodeForUpdate*) override { return E_NOTIMPL; }
  HRESULT CheckAuthoringToolVersionOfFiles(const CATBoolean&, CATBoolean*) override { return E_NOTIMPL; }
  CATBoolean GetOnlyReadOnlyDesignTablesModified() override { return FALSE; }
  CATBoolean ImmediatelyStartUpdate() override { return FALSE; }
  // Neither list is filled or emptied, so entries the caller already had stay in them.
  HRESULT GetUpdatedPdmNodes(CATListValCATBaseUnknown_var*, CATListValCATBaseUnknown_var*) override {
    return E_NOTIMPL;
  }
  // A null handle, whatever contexts were passed to Init.
  KDNIPdmUpdCtx_var GetContext() override { return KDNIPdmUpdCtx_var(); }
  KDNIPdmUpdCtx_var GetDestructingContext() override { return KDNIPdmUpdCtx_var(); }
  HRESULT CallPostProcUpdateCustomMethod(const CATUnicodeString&, CATBoolean) override { return E_NOTIMPL; }
  HRESULT ResetPostProcUpdateInformation() override { return E_NOTIMPL; }
  void SetCalledByScript(CATBoolean) override {}
  // The handler belongs to the run once it is passed in, so it is deleted here without having been
  // called; null is allowed. The caller must not use it afterwards, and an override that keeps it
  // takes over the duty to delete it.
  void SetRunEndHandler(KDNUpdatePdmRunEndHandler* pHandler) override { delete pHandler; }
};

#endif
