// The load registry's look-ups kept for a run: the synchronisation marks and
// the file objects of part numbers, asked many times per product while an
// update walks the structure, answered once each until something changes.

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "CATDocument.h"
#include "CATError.h"
#include "CATIProduct.h"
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
// Look-ups that found a link whose node is not (yet) in the container.
unsigned long g_ulLinksWithoutNode = 0;
// The named changes told while an unread mark was written, and the marks
// being written now.
unsigned long g_ulUnreadMarkChanges = 0;
int g_iUnreadMarkWrites = 0;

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
  // takes its address while it is kept), all answered while the wide count
  // was ulDirtyWide; an answer that read more than can be named keeps the
  // sum of every count. A change told by name drops the answers the index
  // lists under that name (an answer kept anew may still be listed under a
  // name it no longer read: it is then dropped once too often, never kept
  // too long).
  struct Dirty {
    CATBaseUnknown_var spProduct;
    CATBoolean bIsDirty = FALSE;
    bool bAnything = false;
    unsigned long ulCount = 0;
  };
  std::unordered_map<const CATBaseUnknown*, Dirty> Dirties;
  unsigned long ulDirtyWide = 0;
  std::unordered_map<std::u16string, std::vector<const CATBaseUnknown*>> DirtiesByName;
  // Instances ignored at update or not, by instance object (held), under the
  // count of product-structure changes they were answered at.
  struct Ignore {
    CATBaseUnknown_var spProduct;
    unsigned char bIgnore = 0;
    unsigned long ulStructureChanges = 0;
  };
  std::unordered_map<const CATBaseUnknown*, Ignore> Ignores;
  // The corresponding PDM nodes of products, by product object (held), per
  // half, each under the document state count and the switches it was
  // answered at.
  struct Corresponding {
    CATBaseUnknown_var spProduct;
    struct Half {
      unsigned char bKnown = 0;
      unsigned int uiSwitches = 0;
      unsigned long ulCount = 0;
      KDNLoadManager::CorrespondingNodes Nodes;
    } Halves[2];
  };
  std::unordered_map<const CATBaseUnknown*, Corresponding> Correspondings;
  // The kept documents to be sent, emptied first when a change that may
  // concern any of them came since they were kept.
  void CheckDirtyWide() {
    if (ulDirtyWide == g_ulDirtyWideChanges) return;
    Dirties.clear();
    DirtiesByName.clear();
    ulDirtyWide = g_ulDirtyWideChanges;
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

namespace {

// The names under which the kept document answers are listed: 'n' and a
// node key, "*" for any node; 'f' and a file name (the last part of a path)
// in upper case, since a file system that does not mind the case may reach
// the same file under another.
std::u16string KDNLmNodeName(const CATUnicodeString& usNodeKey) { return u"n" + usNodeKey.GetUnits(); }

std::u16string KDNLmFileName(const CATUnicodeString& usPath) {
  const std::u16string& Units = usPath.GetUnits();
  const size_t iSlash = Units.find_last_of(u"/\\");
  const size_t iStart = iSlash == std::u16string::npos ? 0 : iSlash + 1;
  std::u16string Name;
  Name.reserve(Units.size() - iStart + 1);
  Name.push_back(u'f');
  for (size_t i = iStart; i < Units.size(); i++) {
    const char16_t c = Units[i];
    Name.push_back(c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c);
  }
  return Name;
}

}  // namespace

void KDNLoadManager::NotePdmGraphChange(const CATUnicodeString& usNodeKey) {
  g_ulLookUpChanges++;
  if (!g_KDNLoadManager.m_pLookUps) return;
  NoteNamedChange(KDNLmNodeName(usNodeKey));
  NoteNamedChange(u"n*");
}

void KDNLoadManager::NoteChange() {
  g_ulLookUpChanges++;
  g_ulDirtyWideChanges++;
}

void KDNLoadManager::NoteNamedChange(const std::u16string& usName) {
  g_ulNamedChanges++;
  LookUpMemo* pKept = g_KDNLoadManager.m_pLookUps;
  if (!pKept || g_iUnreadMarkWrites > 0) return;
  auto it = pKept->DirtiesByName.find(usName);
  if (it == pKept->DirtiesByName.end()) return;
  for (const CATBaseUnknown* pKey : it->second) pKept->Dirties.erase(pKey);
  pKept->DirtiesByName.erase(it);
}

namespace {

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
  NoteNamedChange(KDNLmNodeName(usNodeKey));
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
    m_pLookUps->ulDirtyWide = g_ulDirtyWideChanges;
  }
  if (m_pLookUps->ulChanges != g_ulLookUpChanges) {
    // The documents to be sent know what they read (KeptDocumentIsDirty).
    m_pLookUps->Syncs.clear();
    m_pLookUps->Files.clear();
    m_pLookUps->Relations.clear();
    m_pLookUps->Ignores.clear();
    m_pLookUps->Correspondings.clear();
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

KDNLoadManager::UnreadMarkWrite::UnreadMarkWrite() : m_ulNamedBefore(g_ulNamedChanges) { g_iUnreadMarkWrites++; }

KDNLoadManager::UnreadMarkWrite::~UnreadMarkWrite() {
  g_iUnreadMarkWrites--;
  g_ulUnreadMarkChanges += g_ulNamedChanges - m_ulNamedBefore;
}

unsigned long KDNLoadManager::LookUpStateCount() {
  // The named changes of a mark being written count until it is written.
  return DocumentStateCount() - g_ulUnreadMarkChanges;
}

unsigned char KDNLoadManager::KeptDocumentIsDirty(const CATBaseUnknown_var& spProduct, CATBoolean* pbIsDirty) {
  const CATBaseUnknown* pKey = KDNLmDirtyKey(spProduct);
  if (!pKey || !pbIsDirty) return 0;
  LookUpMemo* pKept = KeptLookUps();
  if (!pKept) return 0;
  pKept->CheckDirtyWide();
  auto it = pKept->Dirties.find(pKey);
  if (it == pKept->Dirties.end()) return 0;
  if (it->second.bAnything && it->second.ulCount != LookUpStateCount()) {
    pKept->Dirties.erase(it);
    return 0;
  }
  *pbIsDirty = it->second.bIsDirty;
  return 1;
}

void KDNLoadManager::KeepDocumentIsDirty(const CATBaseUnknown_var& spProduct, CATBoolean bIsDirty,
                                         unsigned long ulStateCount, const DocumentReads& Reads) {
  const CATBaseUnknown* pKey = KDNLmDirtyKey(spProduct);
  if (!pKey || ulStateCount != LookUpStateCount()) return;
  LookUpMemo* pKept = KeptLookUps();
  if (!pKept) return;
  pKept->CheckDirtyWide();
  LookUpMemo::Dirty& Entry = pKept->Dirties[pKey];
  Entry.spProduct = CATBaseUnknown_var(const_cast<CATBaseUnknown*>(pKey));
  Entry.bIsDirty = bIsDirty ? TRUE : FALSE;
  Entry.bAnything = Reads.bAnything != 0;
  Entry.ulCount = ulStateCount;
  if (Entry.bAnything) return;
  auto List = [&](std::u16string&& Name) {
    std::vector<const CATBaseUnknown*>& Keys = pKept->DirtiesByName[std::move(Name)];
    if (Keys.empty() || Keys.back() != pKey) Keys.push_back(pKey);
  };
  for (int i = 1; i <= Reads.FileNames.Size(); i++)
    if (Reads.FileNames[i].GetLengthInChar() > 0) List(KDNLmFileName(Reads.FileNames[i]));
  for (int i = 1; i <= Reads.NodeKeys.Size(); i++) List(KDNLmNodeName(Reads.NodeKeys[i]));
  if (Reads.bNoFileNode) List(u"n*");
}

unsigned char KDNLoadManager::KeptIgnoreAtUpdateInst(const CATBaseUnknown_var& spProduct, unsigned char* pbIgnore) {
  const CATBaseUnknown* pKey = KDNLmDirtyKey(spProduct);
  if (!pKey || !pbIgnore) return 0;
  LookUpMemo* pKept = KeptLookUps();
  if (!pKept) return 0;
  auto it = pKept->Ignores.find(pKey);
  if (it == pKept->Ignores.end()) return 0;
  if (it->second.ulStructureChanges != CATIProduct::StructureChangeCount()) {
    pKept->Ignores.erase(it);
    return 0;
  }
  *pbIgnore = it->second.bIgnore;
  return 1;
}

void KDNLoadManager::KeepIgnoreAtUpdateInst(const CATBaseUnknown_var& spProduct, unsigned char bIgnore) {
  const CATBaseUnknown* pKey = KDNLmDirtyKey(spProduct);
  if (!pKey) return;
  LookUpMemo* pKept = KeptLookUps();
  if (!pKept) return;
  LookUpMemo::Ignore& Entry = pKept->Ignores[pKey];
  Entry.spProduct = CATBaseUnknown_var(const_cast<CATBaseUnknown*>(pKey));
  Entry.bIgnore = bIgnore ? 1 : 0;
  Entry.ulStructureChanges = CATIProduct::StructureChangeCount();
}

unsigned long KDNLoadManager::LinksWithoutNodeCount() { return g_ulLinksWithoutNode; }

void KDNLoadManager::NoteLinkWithoutNode() { g_ulLinksWithoutNode++; }

unsigned char KDNLoadManager::KeptCorrespondingNodes(const CATBaseUnknown_var& spProduct, int iHalf,
                                                     unsigned int uiSwitches, CorrespondingNodes* pNodes) {
  const CATBaseUnknown* pKey = KDNLmDirtyKey(spProduct);
  if (!pKey || !pNodes || iHalf < 0 || iHalf > 1) return 0;
  LookUpMemo* pKept = KeptLookUps();
  if (!pKept) return 0;
  auto it = pKept->Correspondings.find(pKey);
  if (it == pKept->Correspondings.end()) return 0;
  LookUpMemo::Corresponding::Half& Half = it->second.Halves[iHalf];
  if (!Half.bKnown) return 0;
  if (Half.ulCount != LookUpStateCount() || Half.uiSwitches != uiSwitches) {
    Half = LookUpMemo::Corresponding::Half();
    return 0;
  }
  *pNodes = Half.Nodes;
  return 1;
}

void KDNLoadManager::KeepCorrespondingNodes(const CATBaseUnknown_var& spProduct, int iHalf, unsigned int uiSwitches,
                                            unsigned long ulStateCount, unsigned long ulLinksWithoutNode,
                                            const CorrespondingNodes& Nodes) {
  const CATBaseUnknown* pKey = KDNLmDirtyKey(spProduct);
  if (!pKey || iHalf < 0 || iHalf > 1) return;
  if (ulStateCount != LookUpStateCount() || ulLinksWithoutNode != g_ulLinksWithoutNode) return;
  LookUpMemo* pKept = KeptLookUps();
  if (!pKept) return;
  LookUpMemo::Corresponding& Entry = pKept->Correspondings[pKey];
  if (!Entry.spProduct) Entry.spProduct = CATBaseUnknown_var(const_cast<CATBaseUnknown*>(pKey));
  LookUpMemo::Corresponding::Half& Half = Entry.Halves[iHalf];
  Half.bKnown = 1;
  Half.uiSwitches = uiSwitches;
  Half.ulCount = ulStateCount;
  Half.Nodes = Nodes;
}
