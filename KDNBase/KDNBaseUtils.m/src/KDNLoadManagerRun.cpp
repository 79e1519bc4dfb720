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
// The changes that may concern any kept document answer: of the registry, of
// the graph, the session's documents or the exchange folder without a name.
unsigned long g_ulDirtyWideChanges = 0;
// Every change told by name (also those counted elsewhere), so that the sum
// of DocumentStateCount moves with each of them.
unsigned long g_ulNamedChanges = 0;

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
  // takes its address while it is kept), with the counts of the changes
  // that may concern the answer when it was kept: the wide count and, per
  // name the answer read, that name's count (none: 0); an answer that read
  // more than can be named keeps the sum of every count.
  struct Dirty {
    CATBaseUnknown_var spProduct;
    CATBoolean bIsDirty = FALSE;
    bool bAnything = false;
    unsigned long ulCount = 0;
    std::vector<std::pair<CATUnicodeString, unsigned long>> Names;
  };
  std::unordered_map<const CATBaseUnknown*, Dirty> Dirties;
  // The changes told by name while this memo is kept.
  std::unordered_map<CATUnicodeString, unsigned long> NamedChanges;
  unsigned long NamedCount(const CATUnicodeString& usName) const {
    auto it = NamedChanges.find(usName);
    return it == NamedChanges.end() ? 0 : it->second;
  }
};

KDNLoadManager::LookUpRun::LookUpRun() { g_KDNLoadManager.m_iLookUpRuns++; }

KDNLoadManager::LookUpRun::~LookUpRun() {
  if (--g_KDNLoadManager.m_iLookUpRuns <= 0) {
    g_KDNLoadManager.m_iLookUpRuns = 0;
    g_KDNLoadManager.DropLookUps();
  }
}

void KDNLoadManager::NotePdmGraphChange() {
  g_ulLookUpChanges++;
  g_ulDirtyWideChanges++;
}

void KDNLoadManager::NotePdmGraphChange(const CATUnicodeString& usNodeKey) {
  g_ulLookUpChanges++;
  if (!g_KDNLoadManager.m_pLookUps) return;
  NoteNamedChange("n:" + usNodeKey);
  NoteNamedChange("n:*");
}

void KDNLoadManager::NoteChange() {
  g_ulLookUpChanges++;
  g_ulDirtyWideChanges++;
}

void KDNLoadManager::NoteNamedChange(const CATUnicodeString& usName) {
  g_ulNamedChanges++;
  if (g_KDNLoadManager.m_pLookUps) g_KDNLoadManager.m_pLookUps->NamedChanges[usName]++;
}

namespace {

// The name of a file for the kept document answers: the last part of the
// path, in upper case (a file system that does not mind the case may reach
// the same file under another).
CATUnicodeString KDNLmFileName(const CATUnicodeString& usPath) {
  const std::u16string& Units = usPath.GetUnits();
  const size_t iSlash = Units.find_last_of(u"/\\");
  CATUnicodeString usName = iSlash == std::u16string::npos
                                ? usPath
                                : usPath.SubString(static_cast<int>(iSlash) + 1,
                                                   static_cast<int>(Units.size() - iSlash - 1));
  usName.ToUpper();
  return "f:" + usName;
}

// Changes of the session's documents: of one document (its modified state,
// its file written) they name its file, and the file written.
void KDNLmSessionChange(CATDocument* pDocument, const CATUnicodeString& usPath) {
  if (!pDocument) {
    g_ulDirtyWideChanges++;
    return;
  }
  g_ulNamedChanges++;
  if (!g_KDNLoadManager.KeepsLookUps()) return;
  KDNLoadManager::NoteFileChange(pDocument->StorageName());
  if (usPath.GetLengthInChar() > 0) KDNLoadManager::NoteFileChange(usPath);
}

const bool g_bKDNLmSessionObserved = (CATDocument::AddSessionChangeObserver(&KDNLmSessionChange), true);

}  // namespace

void KDNLoadManager::NotePdmNodeChange(const CATUnicodeString& usNodeKey) {
  g_ulNamedChanges++;
  if (!g_KDNLoadManager.m_pLookUps) return;
  NoteNamedChange("n:" + usNodeKey);
}

void KDNLoadManager::NoteFileChange(const CATUnicodeString& usPath) {
  g_ulNamedChanges++;
  if (!g_KDNLoadManager.m_pLookUps) return;
  NoteNamedChange(KDNLmFileName(usPath));
}

void KDNLoadManager::NoteAnyFileChange() { g_ulDirtyWideChanges++; }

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
    // The documents to be sent know what they read (KeptDocumentIsDirty).
    m_pLookUps->Syncs.clear();
    m_pLookUps->Files.clear();
    m_pLookUps->Relations.clear();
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
  return g_ulLookUpChanges + g_ulDirtyWideChanges + g_ulNamedChanges + CATDocument::SessionChangeCount() +
         KDNFileUtil::ExMapChangeCount();
}

unsigned char KDNLoadManager::KeptDocumentIsDirty(const CATBaseUnknown_var& spProduct, CATBoolean* pbIsDirty) {
  const CATBaseUnknown* pKey = KDNLmDirtyKey(spProduct);
  if (!pKey || !pbIsDirty) return 0;
  LookUpMemo* pKept = KeptLookUps();
  if (!pKept) return 0;
  auto it = pKept->Dirties.find(pKey);
  if (it == pKept->Dirties.end()) return 0;
  const LookUpMemo::Dirty& Entry = it->second;
  bool bValid = Entry.bAnything ? Entry.ulCount == DocumentStateCount() : Entry.ulCount == g_ulDirtyWideChanges;
  for (size_t i = 0; bValid && i < Entry.Names.size(); i++)
    bValid = pKept->NamedCount(Entry.Names[i].first) == Entry.Names[i].second;
  if (!bValid) {
    pKept->Dirties.erase(it);
    return 0;
  }
  *pbIsDirty = Entry.bIsDirty;
  return 1;
}

void KDNLoadManager::KeepDocumentIsDirty(const CATBaseUnknown_var& spProduct, CATBoolean bIsDirty,
                                         unsigned long ulStateCount, const DocumentReads& Reads) {
  const CATBaseUnknown* pKey = KDNLmDirtyKey(spProduct);
  if (!pKey || ulStateCount != DocumentStateCount()) return;
  LookUpMemo* pKept = KeptLookUps();
  if (!pKept) return;
  LookUpMemo::Dirty& Entry = pKept->Dirties[pKey];
  Entry.spProduct = CATBaseUnknown_var(const_cast<CATBaseUnknown*>(pKey));
  Entry.bIsDirty = bIsDirty ? TRUE : FALSE;
  Entry.bAnything = Reads.bAnything != 0;
  Entry.ulCount = Entry.bAnything ? ulStateCount : g_ulDirtyWideChanges;
  Entry.Names.clear();
  if (Entry.bAnything) return;
  auto Add = [&](const CATUnicodeString& usName) {
    for (const auto& Known : Entry.Names)
      if (Known.first == usName) return;
    Entry.Names.emplace_back(usName, pKept->NamedCount(usName));
  };
  for (int i = 1; i <= Reads.FileNames.Size(); i++)
    if (Reads.FileNames[i].GetLengthInChar() > 0) Add(KDNLmFileName(Reads.FileNames[i]));
  for (int i = 1; i <= Reads.NodeKeys.Size(); i++) Add("n:" + Reads.NodeKeys[i]);
  if (Reads.bNoFileNode) Add("n:*");
}
