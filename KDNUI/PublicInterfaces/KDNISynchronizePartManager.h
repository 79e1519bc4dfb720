#ifndef KDNISynchronizePartManager_h
#define KDNISynchronizePartManager_h
// The synchronise-part manager as the update run, the update request record,
// the dialogs and the update utilities see it: one run of the part
// synchronisation that precedes the upload of an update PDM. Implemented on
// the late type KDNSyncPartMgr and made by name through
// KDNUserInterfaceUtil::CreateSynchronizePartManager.

#include "CATMacForIUnknown.h"
#include "IUnknown.h"
#include "KDNIPdmUpdCtx.h"

class CATIProduct_var;

extern const IID IID_KDNISynchronizePartManager;

class KDNISynchronizePartManager : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The root product of the update; the second argument has no effect.
  virtual HRESULT Init(const CATIProduct_var& spIProductOnRoot, unsigned char bUnused,
                       const CATBoolean& bCreatePartAtUpdate) = 0;
  virtual HRESULT SetContext(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, CATBoolean bTraceNull) = 0;
  virtual KDNIPdmUpdCtx_var GetContext() = 0;
  virtual HRESULT SetDestructingContext(const KDNIPdmUpdCtx_var& spIPdmUpdCtxOnDestructingContext) = 0;
  virtual KDNIPdmUpdCtx_var GetDestructingContext() = 0;
  virtual HRESULT SetContextInformation(CATBoolean bDuplicateStructureContext) = 0;
  virtual HRESULT GetContextInformation(CATBoolean* pbDuplicateStructureContext) = 0;
  // Builds the BOM node groups of the current window and checks every
  // synchronise-part state; the reasons for an invalid structure go into the
  // information list.
  virtual HRESULT CheckIfPsnStructureIsValidForSynchronize(CATBoolean* pbIsValid) = 0;
  // Prepares the BOM node groups and states of the root product.
  virtual HRESULT InitProcessing(CATBoolean bFlag) = 0;
  // Initialises the processing and continues it.
  virtual HRESULT StartProcessing() = 0;
  // Schedules the next step as a progress task (batch mode: runs it).
  virtual HRESULT ContinueProcessing(CATBoolean bFlag) = 0;
  virtual HRESULT IsWaitingForUser(CATBoolean* pbIsWaiting) = 0;
  // True when every synchronisation transaction succeeded.
  virtual HRESULT GetProcessingResult(CATBoolean* pbAllTransactionsSuccessful) = 0;
  virtual HRESULT GetPsnRootNode(CATIProduct_var* pspIProductOnRoot) = 0;
  virtual CATBoolean GetProcessLinkedFiles() = 0;
  virtual HRESULT SetCreatePartAtUpdate(const CATBoolean& bCreatePartAtUpdate) = 0;
  virtual CATBoolean GetCreatePartAtUpdate() = 0;
  virtual HRESULT SetUnlockAfterUpdate(const CATBoolean& bUnlockAfterUpdate) = 0;
  virtual CATBoolean GetUnlockAfterUpdate() = 0;
  // True once a synchronise-part request went to the server in this run.
  virtual CATBoolean PerformedSynchronizeOperations() = 0;
};

CATDeclareHandler(KDNISynchronizePartManager, CATBaseUnknown);

#endif
