#ifndef KDNSyncTestLoad_h
#define KDNSyncTestLoad_h
// The process-wide state of the tree synchronisation (the context stack, the
// write switch, the processed-reference set, the reference-attribute cache)
// as text and its reset, and KDNSyncUtil::SynchronizeTrees called as the
// load-structure command calls it; without GoogleTest.

#include <string>
#include <vector>

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNContextProcess.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNILoadCtx.h"
#include "KDNIRepNode.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSyncTestTrees.h"
#include "KDNSyncUtil.h"

namespace kdn_sync_test {

// ==== process-wide state of the synchronisation ====

// Whether the failure is the not-implemented message of a step not built
// yet (the error is forgotten).
inline bool IsNotImplemented(HRESULT hr) {
  CATError* pError = CATError::CATGetLastError(hr);
  const bool bNotImplemented = pError && std::string(pError->GetMsgId()).find("FunctionalityNotImplemented") !=
                                             std::string::npos;
  if (pError) pError->Release();
  KDNErrorUtil::ForgetError(hr);
  return bNotImplemented;
}

// Takes every entry off the synchronisation context stack, bottom first.
inline std::vector<std::string> TakeContexts() {
  std::vector<std::string> Contexts;
  for (;;) {
    CATUnicodeString usContext;
    const HRESULT hr = KDNGlobVarsUtil::PopSynchronizeContext(&usContext);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      break;
    }
    Contexts.insert(Contexts.begin(), Narrow(usContext));
  }
  return Contexts;
}
inline void PutContexts(const std::vector<std::string>& iContexts) {
  for (const std::string& Context : iContexts) {
    const HRESULT hr = KDNGlobVarsUtil::PushSynchronizeContext(Context.c_str());
    KDNErrorUtil::ForgetError(hr);
  }
}

// The state as text; in a clean process "contexts=[] write=0 processed=0
// attrs=0". Entries "none" (what reading an empty stack leaves) are not
// listed.
inline std::string ProcessStateText() {
  const std::vector<std::string> Contexts = TakeContexts();
  PutContexts(Contexts);
  std::string Text = "contexts=[";
  bool bFirst = true;
  for (const std::string& Context : Contexts) {
    if (Context == "none") continue;
    Text += (bFirst ? "" : ",") + Context;
    bFirst = false;
  }
  CATBoolean bWrite = FALSE;
  HRESULT hr = KDNGlobVarsUtil::GetWritePsnNodeStdProps(&bWrite);
  KDNErrorUtil::ForgetError(hr);
  const int iProcessed = KDNSyncUtil::m_ProcessedRefProdsHt ? KDNSyncUtil::m_ProcessedRefProdsHt->Size() : 0;
  CATListValCATUnicodeString Names, CatiaValues, PdmValues;
  CATListValCATBaseUnknown_var Products;
  const unsigned char bReset = FALSE;
  hr = KDNSyncUtil::GetRefCatiaAttrInformation(&Names, &CatiaValues, &PdmValues, &Products, bReset);
  int iAttrs = Names.Size();
  if (FAILED(hr) && !IsNotImplemented(hr)) iAttrs = -1;
  return Text + "] write=" + std::to_string(bWrite ? 1 : 0) + " processed=" + std::to_string(iProcessed) +
         " attrs=" + std::to_string(iAttrs);
}
inline const char* CleanProcessState() { return "contexts=[] write=0 processed=0 attrs=0"; }

// Empties the processed-reference set (through the class, or directly while
// its reset is not built).
inline void ResetProcessedReferences() {
  const HRESULT hr = KDNSyncUtil::ResetProcessedRefProdsHashtable();
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    if (KDNSyncUtil::m_ProcessedRefProdsHt) {
      const HRESULT hrAll = KDNHashTableUtil::RemoveAll(KDNSyncUtil::m_ProcessedRefProdsHt, TRUE);
      KDNErrorUtil::ForgetError(hrAll);
    }
  }
}
inline void ResetAttributeCache() {
  const HRESULT hr = KDNSyncUtil::ResetRefCatiaAttrInformation();
  KDNErrorUtil::ForgetError(hr);
}

// Everything the synchronisation keeps process-wide back to its state at
// start: the context stack, the write switch, the processed-reference set,
// the reference-attribute cache and the load registry.
inline void ResetSyncProcessState() {
  (void)TakeContexts();
  const HRESULT hr = KDNGlobVarsUtil::SetWritePsnNodeStdProps(FALSE);
  KDNErrorUtil::ForgetError(hr);
  ResetProcessedReferences();
  ResetAttributeCache();
  const HRESULT hrClean = g_KDNLoadManager.CleanAllHashtables();
  KDNErrorUtil::ForgetError(hrClean);
}

// ==== the load-structure command's call of the driver ====

struct LoadOptions {
  bool bTempLoad = false;        // the add-temporary command's load
  std::string TempPrefix;        // its part-number prefix
  int iBomMode = -1;             // -1: KDNPdmSessionUtil::UseBomPartStructure
  KDNContextProcess eContext = KDN_CONTEXT_PROCESS_LOAD;
};

struct LoadOutcome {
  HRESULT hr = E_FAIL;
  bool bThrown = false;    // the driver raised its failure
  std::string Error;       // the message key of the failure ("" for none)
  std::string Leaks;       // what the call left on the context stack beyond the load's own entry
  std::string AttrCache;   // the reference-attribute cache at the end of the call, one "name: catia | pdm" a line
};

inline std::string ErrorKeyOf(HRESULT hr) {
  CATError* pError = CATError::CATGetLastError(hr);
  if (!pError) return "";
  const std::string Key = pError->GetMsgId();
  pError->Release();
  return Key;
}

// Calls KDNSyncUtil::SynchronizeTrees for the rep node and the root product
// as the load-structure command does: the context "loadStructure" pushed,
// the attribute cache reset, the write switch set (off for a temporary
// load), the BOM and non-BOM tables made empty with five times the size of
// class 2, the arguments of the command (link this node, add children, the
// load process, no reference processed yet); then, on every exit, returned
// or thrown: the multishape marks of the run cleared (in a multishape
// session), the tables emptied, the registry's temporary sets cleaned, the
// write switch off, the context popped, and the processed-reference set
// emptied. The context stack is put back as it was before the call;
// anything the driver left on it is reported in Leaks.
inline LoadOutcome RunLoadStructure(KDNILoadCtx_var& ioLoadCtx, const KDNIRepNode_var& spRepNode,
                                    CATIProduct_var* pspRoot, const LoadOptions& iOptions = LoadOptions()) {
  LoadOutcome Outcome;
  const std::vector<std::string> Before = TakeContexts();
  PutContexts(Before);
  HRESULT hr = KDNGlobVarsUtil::PushSynchronizeContext(usLOAD_STRUCTURE);
  KDNErrorUtil::ForgetError(hr);
  ResetAttributeCache();
  hr = KDNGlobVarsUtil::SetWritePsnNodeStdProps(iOptions.bTempLoad ? FALSE : TRUE);
  KDNErrorUtil::ForgetError(hr);
  const int iSize = 5 * KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE);
  CATHashTabKDNHashTableStringValue BomHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, iSize);
  CATHashTabKDNHashTableStringValue NonBomHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, iSize);
  KDNIRepNode_var spRep = spRepNode;
  unsigned char bResetBrokenLinksCalled = FALSE;
  const unsigned char bBomMode =
      iOptions.iBomMode < 0 ? (KDNPdmSessionUtil::UseBomPartStructure() ? TRUE : FALSE) : (iOptions.iBomMode ? TRUE : FALSE);
  const unsigned char bNotProcessed = FALSE;
  CATTry {
    Outcome.hr = KDNSyncUtil::SynchronizeTrees(&ioLoadCtx, &BomHt, &NonBomHt, &spRep, pspRoot,
                                               &bResetBrokenLinksCalled, TRUE, TRUE,
                                               iOptions.bTempLoad ? TRUE : FALSE, iOptions.TempPrefix.c_str(),
                                               bBomMode, FALSE, iOptions.eContext, bNotProcessed);
    Outcome.Error = ErrorKeyOf(Outcome.hr);
  }
  CATCatch(CATError, pError) {
    Outcome.bThrown = true;
    Outcome.hr = E_FAIL;
    Outcome.Error = pError ? pError->GetMsgId() : "?";
    if (pError) pError->Release();
  }
  CATCatchOthers { Outcome.bThrown = true; }
  CATEndTry;
  // The marks of the multishape nodes placed in this run go, whatever the
  // result.
  if (KDNPdmSessionUtil::UseMultishape() && pspRoot && !!*pspRoot) {
    hr = KDNPsnTreeUtil::ResetMultishapeUpdatedInContextOnChildNodes(pspRoot);
    KDNErrorUtil::ForgetError(hr);
  }
  hr = KDNHashTableUtil::RemoveAll(&BomHt, TRUE);
  KDNErrorUtil::ForgetError(hr);
  hr = KDNHashTableUtil::RemoveAll(&NonBomHt, TRUE);
  KDNErrorUtil::ForgetError(hr);
  hr = g_KDNLoadManager.CleanTemporaryHashtables();
  KDNErrorUtil::ForgetError(hr);
  hr = KDNGlobVarsUtil::SetWritePsnNodeStdProps(FALSE);
  KDNErrorUtil::ForgetError(hr);
  std::vector<std::string> After = TakeContexts();
  std::vector<std::string> Expected = Before;
  Expected.push_back(Narrow(usLOAD_STRUCTURE));
  if (After != Expected) {
    Outcome.Leaks = "[";
    for (size_t i = 0; i < After.size(); i++) Outcome.Leaks += (i ? "," : "") + After[i];
    Outcome.Leaks += "]";
  }
  PutContexts(Before);
  CATListValCATUnicodeString Names, CatiaValues, PdmValues;
  CATListValCATBaseUnknown_var Products;
  const unsigned char bReset = TRUE;
  hr = KDNSyncUtil::GetRefCatiaAttrInformation(&Names, &CatiaValues, &PdmValues, &Products, bReset);
  if (FAILED(hr)) (void)IsNotImplemented(hr);
  for (int i = 1; i <= Names.Size(); i++)
    Outcome.AttrCache += Narrow(Names[i]) + ": " + (i <= CatiaValues.Size() ? Narrow(CatiaValues[i]) : "") + " | " +
                         (i <= PdmValues.Size() ? Narrow(PdmValues[i]) : "") + "\n";
  ResetProcessedReferences();
  return Outcome;
}

}  // namespace kdn_sync_test

#endif
