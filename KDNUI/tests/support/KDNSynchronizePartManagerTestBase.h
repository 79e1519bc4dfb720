/*
 * Gives each operation of the synchronise-part manager a fixed answer, so that a test's class
 * writes only the operations it is about. Operations with a result code fail with E_NOTIMPL and
 * leave their output arguments alone; the others do nothing or return a constant. Nothing is
 * stored, so what a setter receives does not come back from its getter.
 */
#ifndef KDNSynchronizePartManagerTestBase_h
#define KDNSynchronizePartManagerTestBase_h
// A base for tests' stand-ins of a synchronise-part manager: every operation
// answers E_NOTIMPL (or false, 0, null); a test overrides what it records.

#include "CATIEditor.h"
#include "CATIProduct.h"
#include "KDNISynchronizePartManager.h"

// Each member is marked override, so a change of a signature in the interface stops the build here
// instead of leaving a test with an operation that is no longer called.
class KDNSynchronizePartManagerTestBase : public KDNISynchronizePartManager {
 public:
  HRESULT Init(const CATIProduct_var&, unsigned char, const CATBoolean&) override { return E_NOTIMPL; }
  // The context is dropped, and GetContext answers a null handle even after this call. A test that
  // needs the context back overrides both.
  void SetContext(const KDNIPdmUpdCtx_var&, CATBoolean) override {}
  KDNIPdmUpdCtx_var GetContext() override { return KDNIPdmUpdCtx_var(); }
  void SetDestructingContext(const KDNIPdmUpdCtx_var&) override {}
  KDNIPdmUpdCtx_var GetDestructingContext() override { return KDNIPdmUpdCtx_var(); }
  HRESULT SetContextInformation(CATBoolean) override { return E_NOTIMPL; }
  HRESULT GetContextInformation(CATBoolean*) override { return E_NOTIMPL; }
  HRESULT SetCreateInContext(const CATIProduct_var&) override { return E_NOTIMPL; }
  HRESULT GetCreateInContext(CATIProduct_var*) override { return E_NOTIMPL; }
  // The one truth value here that is TRUE: code under test that asks is told to go on to the child
  // nodes.
  CATBoolean GetProcessChildNodes() override { return TRUE; }
  // The flag and the list are not written, so a caller that reads them after the failure sees its
  // own initial values. The same holds for the other operations with output arguments.
  HRESULT CheckForNecessaryPdmActions(CATBoolean, CATBoolean*, CATListValCATUnicodeString*, CATBoolean,
                                      const CATUnicodeString&) override {
    return E_NOTIMPL;
  }
  HRESULT CheckIfPsnStructureIsValidForSynchronize(CATBoolean*) override { return E_NOTIMPL; }
  // Since E_NOTIMPL counts as a failure for FAILED, a run started on the bare base ends at this
  // step. A test that wants the run to proceed overrides it together with InitProcessing and
  // ContinueProcessing.
  HRESULT StartProcessing() override { return E_NOTIMPL; }
  HRESULT InitProcessing(CATBoolean*) override { return E_NOTIMPL; }
  HRESULT ContinueProcessing(CATBoolean) override { return E_NOTIMPL; }
  HRESULT PerformTask(CATIProgressTaskUI*, void*) override { return E_NOTIMPL; }
  HRESULT GetCatalogName(CATString*) override { return E_NOTIMPL; }
  HRESULT GetIcon(CATString*) override { return E_NOTIMPL; }
  HRESULT SetDialogFromUserAttributes(const CATListValCATUnicodeString&, const CATListValCATUnicodeString&) override {
    return E_NOTIMPL;
  }
  HRESULT CancelCurrentTransaction() override { return E_NOTIMPL; }
  HRESULT IsWaitingForUser(CATBoolean*) override { return E_NOTIMPL; }
  HRESULT GetProcessingResult(CATBoolean*) override { return E_NOTIMPL; }
  // The state pointer stays as the caller set it; it is not made null here.
  HRESULT GetCurrentSynchronizePartStatePtr(KDNSynchronizePartState**, CATBoolean, const CATUnicodeString&) override {
    return E_NOTIMPL;
  }
  CATBoolean CurrentSynchronizePartStateUsesBomPartStructure() override { return FALSE; }
  HRESULT BomRelevantSyncActionsNeeded(CATBoolean*, CATListValCATUnicodeString*, CATBoolean*) override {
    return E_NOTIMPL;
  }
  HRESULT GetPsnRootNode(CATIProduct_var*) override { return E_NOTIMPL; }
  HRESULT GetDrawingDocument(CATIEditor_var*) override { return E_NOTIMPL; }
  HRESULT GetCurrentCatiaNodeForSyncPtrs(KDNMainPsnNodeForSync**, CATListPtrKDNCatiaNodeForSync**,
                                         CATListPtrKDNCatiaNodeForSync**, CATListPtrKDNCatiaNodeForSync**,
                                         CATListPtrKDNCatiaNodeForSync**, CATBoolean) override {
    return E_NOTIMPL;
  }
  HRESULT GetCurrentCatiaNodeForSyncPtrWithoutDialogInfo(KDNCatiaNodeForSync**, CATBoolean, CATBoolean) override {
    return E_NOTIMPL;
  }
  HRESULT CurrentCatiaNodeForSyncPtrsWithoutDialogInfoExist(CATBoolean*, CATListPtrKDNCatiaNodeForSync*, CATBoolean,
                                                            CATBoolean) override {
    return E_NOTIMPL;
  }
  HRESULT GetCurrentCatiaNodeForSyncPtrsWithoutDialogInfo(KDNCatiaNodeForSync**, CATListPtrKDNCatiaNodeForSync*,
                                                          CATListPtrKDNCatiaNodeForSync*, CATListPtrKDNCatiaNodeForSync*,
                                                          CATListPtrKDNCatiaNodeForSync*) override {
    return E_NOTIMPL;
  }
  HRESULT ShowCreateDialogAgain() override { return E_NOTIMPL; }
  int GetBomPsnNodeGroupCount() override { return 0; }
  // The index is 1 although the group count is 0. Code that goes on while index <= count compares
  // 1 <= 0 and handles no group.
  int GetCurrentBomPsnNodeGroupIndex() override { return 1; }
  HRESULT SetCreatePartAtUpdate(const CATBoolean&) override { return E_NOTIMPL; }
  // Stays FALSE also after SetCreatePartAtUpdate(TRUE), which itself reports E_NOTIMPL.
  CATBoolean GetCreatePartAtUpdate() override { return FALSE; }
  CATBoolean PerformedSynchronizeOperations() override { return FALSE; }
  // Returns nothing, unlike SetCreatePartAtUpdate, so the caller cannot tell that the value was
  // ignored.
  void SetUnlockAfterUpdate(const CATBoolean&) override {}
  CATBoolean GetUnlockAfterUpdate() override { return FALSE; }
  CATBoolean BrokenLinksFound() override { return FALSE; }
  HRESULT ResetSyncReasonsOnAllPsnNodes() override { return E_NOTIMPL; }
};

#endif
