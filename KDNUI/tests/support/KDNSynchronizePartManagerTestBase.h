#ifndef KDNSynchronizePartManagerTestBase_h
#define KDNSynchronizePartManagerTestBase_h
// A base for tests' stand-ins of a synchronise-part manager: every operation
// answers E_NOTIMPL (or false); a test overrides what it records.

#include "CATIProduct.h"
#include "KDNISynchronizePartManager.h"

class KDNSynchronizePartManagerTestBase : public KDNISynchronizePartManager {
 public:
  HRESULT Init(const CATIProduct_var&, unsigned char, const CATBoolean&) override { return E_NOTIMPL; }
  HRESULT SetContext(const KDNIPdmUpdCtx_var&, CATBoolean) override { return E_NOTIMPL; }
  KDNIPdmUpdCtx_var GetContext() override { return KDNIPdmUpdCtx_var(); }
  HRESULT SetDestructingContext(const KDNIPdmUpdCtx_var&) override { return E_NOTIMPL; }
  KDNIPdmUpdCtx_var GetDestructingContext() override { return KDNIPdmUpdCtx_var(); }
  HRESULT SetContextInformation(CATBoolean) override { return E_NOTIMPL; }
  HRESULT GetContextInformation(CATBoolean*) override { return E_NOTIMPL; }
  HRESULT CheckIfPsnStructureIsValidForSynchronize(CATBoolean*) override { return E_NOTIMPL; }
  HRESULT InitProcessing(CATBoolean) override { return E_NOTIMPL; }
  HRESULT StartProcessing() override { return E_NOTIMPL; }
  HRESULT ContinueProcessing(CATBoolean) override { return E_NOTIMPL; }
  HRESULT IsWaitingForUser(CATBoolean*) override { return E_NOTIMPL; }
  HRESULT GetProcessingResult(CATBoolean*) override { return E_NOTIMPL; }
  HRESULT GetPsnRootNode(CATIProduct_var*) override { return E_NOTIMPL; }
  CATBoolean GetProcessLinkedFiles() override { return TRUE; }
  HRESULT SetCreatePartAtUpdate(const CATBoolean&) override { return E_NOTIMPL; }
  CATBoolean GetCreatePartAtUpdate() override { return FALSE; }
  HRESULT SetUnlockAfterUpdate(const CATBoolean&) override { return E_NOTIMPL; }
  CATBoolean GetUnlockAfterUpdate() override { return FALSE; }
  CATBoolean PerformedSynchronizeOperations() override { return FALSE; }
};

#endif
