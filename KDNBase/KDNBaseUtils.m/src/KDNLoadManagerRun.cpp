// The load registry's look-ups kept for a run: the synchronisation marks and
// the file objects of part numbers, asked many times per product while an
// update walks the structure, answered once each until something changes.

#include <unordered_map>

#include "CATDocument.h"
#include "CATError.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNLoadManager.h"
#include "KDNLoadManagerInternal.h"

namespace {

// Every change of the registries' links and attributes and of the PDM graph
// counts here; what was kept under another count is dropped.
unsigned long g_ulLookUpChanges = 0;

}  // namespace

struct KDNLoadManager::LookUpMemo {
  struct Sync {
    unsigned char bNecessary = 0;
    unsigned int uiReasons = 0;
  };
  // bLink 0: no link for the part number; else the node the link leads to.
  struct File {
    unsigned char bLink = 0;
    KDNIPdmNode_var spNode;
  };
  unsigned long ulChanges = 0;
  std::unordered_map<CATUnicodeString, Sync> Syncs;
  std::unordered_map<CATUnicodeString, File> Files;
  // The same for the structure relation of an instance info.
  std::unordered_map<CATUnicodeString, File> Relations;
  // Documents to be sent, by product object (held, so that no other object
  // takes its address while it is kept), under the counts of the session's
  // documents and of the exchange folder's files they were answered at.
  struct Dirty {
    CATBaseUnknown_var spProduct;
    CATBoolean bIsDirty = FALSE;
  };
  unsigned long ulDocumentChanges = 0;
  unsigned long ulExMapChanges = 0;
  std::unordered_map<const CATBaseUnknown*, Dirty> Dirties;
};

KDNLoadManager::LookUpRun::LookUpRun() { g_KDNLoadManager.m_iLookUpRuns++; }

KDNLoadManager::LookUpRun::~LookUpRun() {
  if (--g_KDNLoadManager.m_iLookUpRuns <= 0) {
    g_KDNLoadManager.m_iLookUpRuns = 0;
    g_KDNLoadManager.DropLookUps();
  }
}

void KDNLoadManager::NotePdmGraphChange() { g_ulLookUpChanges++; }

void KDNLoadManager::NoteChange() { g_ulLookUpChanges++; }

unsigned long KDNLoadManager::ChangeCount() { return g_ulLookUpChanges; }

void KDNLoadManager::DropLookUps() {
  delete m_pLookUps;
  m_pLookUps = nullptr;
}

KDNLoadManager::LookUpMemo* KDNLoadManager::KeptLookUps() {
  if (m_iLookUpRuns <= 0) return nullptr;
  if (!m_pLookUps) {
    m_pLookUps = new LookUpMemo;
    m_pLookUps->ulChanges = g_ulLookUpChanges;
  }
  if (m_pLookUps->ulChanges != g_ulLookUpChanges) {
    m_pLookUps->Syncs.clear();
    m_pLookUps->Files.clear();
    m_pLookUps->Relations.clear();
    m_pLookUps->Dirties.clear();
    m_pLookUps->ulChanges = g_ulLookUpChanges;
  }
  return m_pLookUps;
}

HRESULT KDNLoadManager::GetSyncIsNecessary(const CATUnicodeString& usPartNumber, unsigned char* pbSyncIsNecessary,
                                           unsigned int* pSyncReasons) {
  LookUpMemo* pKept = pbSyncIsNecessary ? KeptLookUps() : nullptr;
  if (!pKept) return SyncIsNecessaryOfPartNumber(usPartNumber, pbSyncIsNecessary, pSyncReasons, nullptr);
  auto it = pKept->Syncs.find(usPartNumber);
  if (it != pKept->Syncs.end()) {
    *pbSyncIsNecessary = it->second.bNecessary;
    if (pSyncReasons) *pSyncReasons = it->second.uiReasons;
    return S_OK;
  }
  unsigned int uiReasons = 0;
  unsigned char bRead = 0;
  const HRESULT hr =
      SyncIsNecessaryOfPartNumber(usPartNumber, pbSyncIsNecessary, &uiReasons, pSyncReasons ? nullptr : &bRead);
  if (FAILED(hr)) return hr;
  if (pSyncReasons) {
    *pSyncReasons = uiReasons;
    bRead = 1;
  }
  if (bRead) pKept->Syncs[usPartNumber] = {*pbSyncIsNecessary, uiReasons};
  return hr;
}

HRESULT KDNLoadManager::GetPdmFileForPartNumber(const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                                const CATUnicodeString& usPartNumber,
                                                KDNIPdmNode_var* pspIPdmNodeOnFile,
                                                KDNSpecialLinkInfo SpecialLinkInfo) {
  // Only the plain look-up is kept: an update context may hide a product
  // that is being duplicated, and the checks of the arguments report as
  // they always do.
  LookUpMemo* pKept = !spIPdmUpdCtx && pspIPdmNodeOnFile && !usPartNumber.IsNull() &&
                              (SpecialLinkInfo == LINK_INFO_DEFAULT ||
                               SpecialLinkInfo == LINK_INFO_FATHER_IS_2D_CATPRODUCT)
                          ? KeptLookUps()
                          : nullptr;
  if (!pKept) return FileForPartNumber(spIPdmUpdCtx, usPartNumber, pspIPdmNodeOnFile, SpecialLinkInfo);
  auto it = pKept->Files.find(usPartNumber);
  if (it != pKept->Files.end()) {
    if (!it->second.bLink) {
      *pspIPdmNodeOnFile = NULL_var;
      return KDN_SILENT_FIND_ERROR("KDNHashTableUtil::Find");
    }
    *pspIPdmNodeOnFile = it->second.spNode;
    return S_OK;
  }
  const unsigned char bLink = LinkIsRegistered(&m_PartNumberToPdmFileHashTable, usPartNumber);
  const HRESULT hr = FileForPartNumber(spIPdmUpdCtx, usPartNumber, pspIPdmNodeOnFile, SpecialLinkInfo);
  if (!bLink)
    pKept->Files[usPartNumber] = LookUpMemo::File();
  else if (SUCCEEDED(hr) && !!*pspIPdmNodeOnFile)
    pKept->Files[usPartNumber] = {1, *pspIPdmNodeOnFile};
  return hr;
}

unsigned char KDNLoadManager::HasPdmFileLinkForPartNumber(const CATUnicodeString& usPartNumber) {
  if (usPartNumber.IsNull()) return 0;
  LookUpMemo* pKept = KeptLookUps();
  if (!pKept) return LinkIsRegistered(&m_PartNumberToPdmFileHashTable, usPartNumber);
  auto it = pKept->Files.find(usPartNumber);
  if (it != pKept->Files.end()) return it->second.bLink;
  const unsigned char bLink = LinkIsRegistered(&m_PartNumberToPdmFileHashTable, usPartNumber);
  if (!bLink) pKept->Files[usPartNumber] = LookUpMemo::File();
  return bLink;
}

HRESULT KDNLoadManager::RelationNodeOfLink(const CATUnicodeString& usInstanceInfo, unsigned char* pbLinkExists,
                                           unsigned char* pbNodeExists, KDNIPdmNode_var* pspIPdmNode) {
  LookUpMemo* pKept = KeptLookUps();
  if (!pKept)
    return PdmNodeOfLink(&m_InstanceInfoToPdmRelHashTable, usInstanceInfo, 1, pbLinkExists, pbNodeExists, pspIPdmNode);
  auto it = pKept->Relations.find(usInstanceInfo);
  if (it != pKept->Relations.end()) {
    *pbLinkExists = it->second.bLink;
    *pbNodeExists = it->second.bLink;
    *pspIPdmNode = it->second.spNode;
    return S_OK;
  }
  const HRESULT hr =
      PdmNodeOfLink(&m_InstanceInfoToPdmRelHashTable, usInstanceInfo, 1, pbLinkExists, pbNodeExists, pspIPdmNode);
  if (FAILED(hr)) return hr;
  if (!*pbLinkExists)
    pKept->Relations[usInstanceInfo] = LookUpMemo::File();
  else if (*pbNodeExists && !!*pspIPdmNode)
    pKept->Relations[usInstanceInfo] = {1, *pspIPdmNode};
  return hr;
}

namespace {

// The key of a product: the object behind whichever interface it is held by.
const CATBaseUnknown* KDNLmDirtyKey(const CATBaseUnknown_var& spProduct) {
  CATBaseUnknown* pProduct = static_cast<CATBaseUnknown*>(spProduct);
  if (!pProduct) return nullptr;
  CATBaseUnknown* pImpl = pProduct->GetImpl();
  return pImpl ? pImpl : pProduct;
}

}  // namespace

unsigned long KDNLoadManager::DocumentStateCount() {
  // Each count only grows: their sum is the same only when none changed.
  return g_ulLookUpChanges + CATDocument::SessionChangeCount() + KDNFileUtil::ExMapChangeCount();
}

KDNLoadManager::LookUpMemo* KDNLoadManager::KeptDirtyLookUps() {
  LookUpMemo* pKept = KeptLookUps();
  if (!pKept) return nullptr;
  const unsigned long ulDocumentChanges = CATDocument::SessionChangeCount();
  const unsigned long ulExMapChanges = KDNFileUtil::ExMapChangeCount();
  if (pKept->ulDocumentChanges != ulDocumentChanges || pKept->ulExMapChanges != ulExMapChanges) {
    pKept->Dirties.clear();
    pKept->ulDocumentChanges = ulDocumentChanges;
    pKept->ulExMapChanges = ulExMapChanges;
  }
  return pKept;
}

unsigned char KDNLoadManager::KeptDocumentIsDirty(const CATBaseUnknown_var& spProduct, CATBoolean* pbIsDirty) {
  const CATBaseUnknown* pKey = KDNLmDirtyKey(spProduct);
  if (!pKey || !pbIsDirty) return 0;
  LookUpMemo* pKept = KeptDirtyLookUps();
  if (!pKept) return 0;
  auto it = pKept->Dirties.find(pKey);
  if (it == pKept->Dirties.end()) return 0;
  *pbIsDirty = it->second.bIsDirty;
  return 1;
}

void KDNLoadManager::KeepDocumentIsDirty(const CATBaseUnknown_var& spProduct, CATBoolean bIsDirty,
                                         unsigned long ulStateCount) {
  const CATBaseUnknown* pKey = KDNLmDirtyKey(spProduct);
  if (!pKey || ulStateCount != DocumentStateCount()) return;
  LookUpMemo* pKept = KeptDirtyLookUps();
  if (!pKept) return;
  LookUpMemo::Dirty& Entry = pKept->Dirties[pKey];
  Entry.spProduct = CATBaseUnknown_var(const_cast<CATBaseUnknown*>(pKey));
  Entry.bIsDirty = bIsDirty ? TRUE : FALSE;
}
