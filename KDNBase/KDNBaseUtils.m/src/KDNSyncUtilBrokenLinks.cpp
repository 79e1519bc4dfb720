// The tree synchronisation: broken document links refreshed. With PX1 the
// document of the root of the whole tree is refreshed once per load; without
// it the document of the broken product's father is refreshed, and the
// father's children that the refresh repaired may take part in an update
// again.

#include "KDNSyncUtil.h"

#include <unordered_set>
#include <vector>

#include "CATBaseUnknown.h"
#include "CATDocument.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNCatiaAPI.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncUtilLocal.h"
#include "KDNTraceUtil.h"

namespace {

// The fathers' documents refreshed during the current load (held, so that
// an address is never taken for another document), and the run's flag.
struct SyncRefreshedDocuments {
  const unsigned char* pRun = nullptr;
  std::unordered_set<CATBaseUnknown*> Documents;
  std::vector<CATBaseUnknown_var> Held;
};

SyncRefreshedDocuments& SyncRefreshed() {
  static SyncRefreshedDocuments s_Refreshed;
  return s_Refreshed;
}

// Whether the father's document still needs its refresh in this run. Only a
// load refreshes a document once: the broken-links-reset flag it passes down
// names the run, and every load starts with none refreshed. Outside a load
// (a consistency repair) every call refreshes.
bool SyncNeedsRefresh(CATDocument* pDocument, const unsigned char* pbResetBrokenLinksCalled) {
  CATUnicodeString usContext;
  const HRESULT hr = KDNGlobVarsUtil::GetSynchronizeContext(&usContext);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || (usContext != usLOAD_STRUCTURE && usContext != usNEW_KDN_NODE)) return true;
  SyncRefreshedDocuments& Refreshed = SyncRefreshed();
  if (Refreshed.pRun != pbResetBrokenLinksCalled) {
    KDNSyncForgetRefreshedDocuments();
    Refreshed.pRun = pbResetBrokenLinksCalled;
  }
  if (!Refreshed.Documents.insert(pDocument).second) return false;
  Refreshed.Held.push_back(CATBaseUnknown_var(pDocument));
  return true;
}

// The father's children whose document link is broken: as the running
// operation knows them (a type it cached), or with bAfresh as they are now.
HRESULT SyncBrokenChildren(const CATListValCATBaseUnknown_var& Children, unsigned char bAfresh,
                           std::vector<bool>* pBroken) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::RefreshBrokenLink");
  pBroken->assign(Children.Size() + 1, false);
  for (int i = 1; i <= Children.Size(); i++) {
    const CATIProduct_var spIProductOnChild(Children[i]);
    if (!spIProductOnChild) continue;
    const KDNIPsnNode_var spIPsnNodeOnChild(spIProductOnChild);
    KDN_CHECK_VAR(spIPsnNodeOnChild);
    HRESULT hr = S_OK;
    if (bAfresh) {
      hr = spIPsnNodeOnChild->ResetCachedTypeAndFilename();
      KDNErrorUtil::ForgetError(hr);
    }
    CATUnicodeString usPsnNodeType;
    hr = spIPsnNodeOnChild->GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL);
    KDNErrorUtil::ForgetError(hr);
    (*pBroken)[i] = usPsnNodeType == usBROKENLINK;
  }
  KDN_RETURN_OK;
}

// The instance names of the father's children that a load set aside as
// surplus (none when they cannot be read).
CATListValCATUnicodeString SyncSurplusNames(const CATIProduct_var& spIProductOnFather) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::RefreshBrokenLink");
  CATListValCATUnicodeString Names;
  const KDNIPsnNode_var spIPsnNodeOnFather(spIProductOnFather);
  if (!spIPsnNodeOnFather) return Names;
  const HRESULT hr = spIPsnNodeOnFather->GetLoadedSurplusInstanceNames(&Names);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "spIPsnNodeOnFather->GetLoadedSurplusInstanceNames");
    Names.RemoveAll();
  }
  return Names;
}

}  // namespace

void KDNSyncForgetRefreshedDocuments() {
  SyncRefreshedDocuments& Refreshed = SyncRefreshed();
  Refreshed.pRun = nullptr;
  Refreshed.Documents.clear();
  Refreshed.Held.clear();
}

HRESULT KDNSyncUtil::RefreshBrokenLink(CATIProduct_var* pspIProductOnPsnNode, unsigned char* pbResetBrokenLinksCalled) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::RefreshBrokenLink");
  KDN_CHECK_ASSERT(pspIProductOnPsnNode != NULL);
  KDN_CHECK_VAR(*pspIProductOnPsnNode);
  KDN_CHECK_ASSERT(pbResetBrokenLinksCalled != NULL);

  CATUnicodeString usSetting;
  if (KDNSchemaUtil::SettingExists("RefreshBrokenLinks", &usSetting) && usSetting == "false") {
    KDN_TRACE_LINE("KDNSyncUtil::RefreshBrokenLink -> disabled");
    KDN_RETURN_OK;
  }
  if (*pbResetBrokenLinksCalled) KDN_RETURN_OK;

  CATBoolean bUsePX1 = FALSE;
  HRESULT hr = KDNGlobVarsUtil::GetUsePX1(&bUsePX1);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetUsePX1");

  if (bUsePX1) {
    // The root's document, once per load.
    CATIProduct_var spIProductOnRoot;
    hr = KDNPsnTreeUtil::GetPsnRootNode(*pspIProductOnPsnNode, &spIProductOnRoot, NULL, FALSE, CATIProduct_var(), NULL,
                                        ~0u);
    KDN_CHECK_HR(hr, "KDNPsnTreeUtil::GetPsnRootNode");
    if (!!spIProductOnRoot) {
      CATDocument* pDocument = NULL;
      hr = KDNDocUtil::RvqGetDocForProduct(spIProductOnRoot, spIProductOnRoot->GetPartNumber(), &pDocument);
      KDN_CHECK_HR(hr, "KDNDocUtil::RvqGetDocForProduct");
      if (pDocument) {
        hr = g_KDNCatiaAPI.RefreshDocumentInformation(pDocument);
        KDN_CHECK_HR(hr, "KDNCatiaAPI::RefreshDocumentInformation");
      }
    }
    *pbResetBrokenLinksCalled = TRUE;
    KDN_RETURN_OK;
  }

  const CATIProduct_var spIProductOnFather = (*pspIProductOnPsnNode)->GetFatherProduct();
  if (!spIProductOnFather) {
    KDN_TRACE_LINE("KDNSyncUtil::RefreshBrokenLink -> spIProductOnFather == NULL_var !");
    KDN_RETURN_OK;
  }
  CATDocument* pDocument = NULL;
  hr = KDNDocUtil::RvqGetDocForProduct(spIProductOnFather, spIProductOnFather->GetPartNumber(), &pDocument);
  KDN_CHECK_HR(hr, "KDNDocUtil::RvqGetDocForProduct");
  if (!pDocument) KDN_RETURN_OK;
  if (!SyncNeedsRefresh(pDocument, pbResetBrokenLinksCalled)) {
    KDN_TRACE("the document of '", KDNTraceUtil::GetNodeString(spIProductOnFather), "' is refreshed already");
    KDN_RETURN_OK;
  }

  CATListValCATBaseUnknown_var Children;
  CATListValCATBaseUnknown_var* pChildren = spIProductOnFather->GetChildren("CATIProduct");
  if (pChildren) Children = *pChildren;
  delete pChildren;
  std::vector<bool> BrokenBefore, BrokenAfter;
  hr = SyncBrokenChildren(Children, FALSE, &BrokenBefore);
  if (FAILED(hr)) return hr;

  hr = g_KDNCatiaAPI.RefreshDocumentInformation(pDocument);
  KDN_CHECK_HR_TRACE(hr, "KDNCatiaAPI::RefreshDocumentInformation");

  // Only a child the refresh repaired takes part in an update again; the
  // flags a load set on purpose (surplus children, children still broken)
  // stay.
  hr = SyncBrokenChildren(Children, TRUE, &BrokenAfter);
  if (FAILED(hr)) return hr;
  const CATListValCATUnicodeString SurplusNames = SyncSurplusNames(spIProductOnFather);
  for (int i = 1; i <= Children.Size(); i++) {
    if (!BrokenBefore[i] || BrokenAfter[i]) continue;
    const CATIProduct_var spIProductOnChild(Children[i]);
    CATUnicodeString usInstanceName;
    if (SurplusNames.Size() > 0 && SUCCEEDED(spIProductOnChild->GetPrdInstanceName(usInstanceName)) &&
        SurplusNames.Locate(usInstanceName) > 0) {
      KDN_TRACE("'", usInstanceName, "' is a surplus child of the load -> left out of the update");
      continue;
    }
    KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIProductOnChild), "' is repaired -> taken into the update again");
    KDNErrorUtil::ForgetError(g_KDNLoadManager.SetIgnoreAtUpdateInst(spIProductOnChild, FALSE));
    KDNErrorUtil::ForgetError(g_KDNLoadManager.SetIgnoreAtUpdateRef(spIProductOnChild, FALSE, FALSE, FALSE));
  }
  KDN_RETURN_OK;
}
