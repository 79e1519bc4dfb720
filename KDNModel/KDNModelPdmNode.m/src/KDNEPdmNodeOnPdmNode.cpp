// The PDM part of object and relation nodes: the shared state, the PDM key,
// the container, the schema node, the action stamp, the KdnInfo entries and
// the XML form.

#include "KDNEPdmNodeOnPdmNode.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNLoadManager.h"
#include "KDNNameValueListAttr.h"
#include "KDNNodePool.h"
#include "KDNPdmNodeState.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"

CATImplementClass(KDNEPdmNodeOnPdmNode, DataExtension, CATBaseUnknown, KDNPdmNode);
CATImplementBOA(KDNIPdmNode, KDNEPdmNodeOnPdmNode);

const char* const KDNPdmNodeDefaultRootKey = "DEFAULT_ROOT_NODE";

namespace {

// The name of the information attribute, looked up for every read and
// write of an entry: made once.
const CATUnicodeString& PdmNodeKdnInfoAttrName() {
  static const CATUnicodeString usName("KdnInfo");
  return usName;
}

}  // namespace

// ---- the shared state ----

bool KDNPdmNodeCacheStamp::IsCurrent() const {
  return bSet && iActionIndex == KDNGlobVarsUtil::GetCurrentActionIndex();
}

void KDNPdmNodeCacheStamp::Take() {
  bSet = true;
  iActionIndex = KDNGlobVarsUtil::GetCurrentActionIndex();
}

KDNPdmNodeState::KDNPdmNodeState()
    : m_bMultishapeSpecialPermissions(KDNPdmSessionUtil::MultishapeSpecialPermissions() != 0) {}

KDNPdmNodeState::~KDNPdmNodeState() = default;

void KDNPdmNodeState::EmptyKdnInfoAttrCache() {
  m_KdnInfoAttrCache.Clear();
  m_bKdnInfoAttrCacheIsValid = false;
  DropKdnVersion();
}

void KDNPdmNodeState::DropKdnVersion() {
  m_bKdnVersionKept = false;
  m_bKdnVersionFound = false;
  m_usKdnVersion = CATUnicodeString();
}

bool KDNPdmNodeState::IsKdnVersionName(const CATUnicodeString& usName) {
  static const std::u16string_view kVersionName = u"KdnVersion";
  return std::u16string_view(usName.GetUnits()) == kVersionName;
}

bool KDNPdmNodeState::FindKdnVersionEntry(CATUnicodeString* pusValue) {
  if (!m_bKdnVersionKept) {
    static const CATUnicodeString usVersionName(std::u16string_view(u"KdnVersion"));
    m_bKdnVersionFound = m_KdnInfoAttrCache.FindLast(usVersionName, &m_usKdnVersion);
    m_bKdnVersionKept = true;
  }
  if (m_bKdnVersionFound) *pusValue = m_usKdnVersion;
  return m_bKdnVersionFound;
}

void KDNPdmNodeState::TakeKdnInfoAttrCache(KdnInfoCacheHold* pHold) {
  pHold->Entries.Clear();
  pHold->Entries.Swap(m_KdnInfoAttrCache);
  pHold->bValid = m_bKdnInfoAttrCacheIsValid;
  EmptyKdnInfoAttrCache();
}

void KDNPdmNodeState::PutBackKdnInfoAttrCache(KdnInfoCacheHold* pHold) {
  m_KdnInfoAttrCache.Swap(pHold->Entries);
  pHold->Entries.Clear();
  m_bKdnInfoAttrCacheIsValid = pHold->bValid;
}

bool KDNPdmNodeState::FindKdnInfoEntry(const CATUnicodeString& usName, CATUnicodeString* pusValue) const {
  return m_KdnInfoAttrCache.FindLast(usName, pusValue);
}

bool KDNPdmNodeState::HasKdnInfoEntry(const CATUnicodeString& usName, bool* pbEmpty) const {
  return m_KdnInfoAttrCache.HasLast(usName, pbEmpty);
}

void KDNPdmNodeState::PutKdnInfoEntry(const CATUnicodeString& usName, const CATUnicodeString& usValue) {
  m_KdnInfoAttrCache.Put(usName, usValue);
  if (IsKdnVersionName(usName)) DropKdnVersion();
}

// ---- the packed KdnInfo entries ----

namespace {

// The hash of an entry's name, made of its length and a few of its units
// (a look-up makes it for every name asked for): the last two, the middle,
// the third from the start and the one at a third; names alike in these
// differ in their tags or are told apart by their texts.
uint32_t KDNKdnInfoNameHash(std::u16string_view Name) {
  const size_t uLength = Name.size();
  if (uLength == 0) return 0x9E3779B9u;
  uint64_t uMix = uLength;
  uMix = uMix * 0x100000001B3ull + Name[uLength - 1];
  uMix = uMix * 0x100000001B3ull + Name[uLength / 2];
  uMix = uMix * 0x100000001B3ull + Name[uLength / 3];
  if (uLength > 2) {
    uMix = uMix * 0x100000001B3ull + Name[uLength - 2];
    uMix = uMix * 0x100000001B3ull + Name[2];
  }
  // Mixed down so that both halves depend on every unit taken.
  uMix *= 0x9E3779B97F4A7C15ull;
  return static_cast<uint32_t>(uMix >> 32) ^ static_cast<uint32_t>(uMix);
}

// Whether two names are the same units: lengths first, then the units as
// bytes (a name is asked for a hundred thousand times a load).
bool KDNKdnInfoSameName(std::u16string_view Kept, std::u16string_view Name) {
  return Kept.size() == Name.size() && std::memcmp(Kept.data(), Name.data(), Name.size() * sizeof(char16_t)) == 0;
}

// The units of a fill, written in place: the text grows (at least twice as
// large) only when the room left is too small, and is cut to what was
// written when it is taken.
class KDNKdnInfoUnits {
 public:
  explicit KDNKdnInfoUnits(size_t uRoom) : m_Units(uRoom, u'\0') {}
  size_t Size() const { return m_uUsed; }
  std::u16string_view View(size_t uStart, size_t uLength) const {
    return std::u16string_view(m_Units.data() + uStart, uLength);
  }
  std::u16string_view All() const { return std::u16string_view(m_Units.data(), m_uUsed); }
  // Appends the UTF-8 bytes as CATUnicodeString reads them: ASCII widened in
  // place, the rest (from its first character beyond ASCII on) decoded by
  // CATUnicodeString.
  void AppendUTF8(const char* pcBytes, size_t uBytes) {
    if (m_Units.size() - m_uUsed < uBytes) m_Units.resize(std::max(2 * m_Units.size(), m_uUsed + uBytes));
    char16_t* pTo = &m_Units[m_uUsed];
    const unsigned char* pFrom = reinterpret_cast<const unsigned char*>(pcBytes);
    size_t i = 0;
#if defined(__SSE2__)
    // Eight bytes at a time while none of them is beyond ASCII.
    for (; i + 8 <= uBytes; i += 8) {
      const __m128i Bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pFrom + i));
      if (_mm_movemask_epi8(Bytes) != 0) break;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pTo + i), _mm_unpacklo_epi8(Bytes, _mm_setzero_si128()));
    }
#endif
    for (; i < uBytes && pFrom[i] < 0x80; i++) pTo[i] = static_cast<char16_t>(pFrom[i]);
    m_uUsed += i;
    if (i == uBytes) return;
    const CATUnicodeString usRest(pcBytes + i, uBytes - i);
    const std::u16string& Rest = usRest.GetUnits();
    if (m_Units.size() - m_uUsed < Rest.size()) m_Units.resize(std::max(2 * m_Units.size(), m_uUsed + Rest.size()));
    std::copy(Rest.begin(), Rest.end(), m_Units.begin() + static_cast<std::ptrdiff_t>(m_uUsed));
    m_uUsed += Rest.size();
  }

 private:
  std::u16string m_Units;
  size_t m_uUsed = 0;
};

constexpr uint32_t kSlotIndexMask = 0xFFFFu;
// A node with more entries than this keeps no slots: it is searched from the
// end, entry by entry.
constexpr size_t kMostSlottedEntries = 0x7FFF;
// The units of text kept free after a fill: a written name and value such as
// "KdnDownloaded" and "TRUE".
constexpr size_t kWrittenEntryRoom = 24;

}  // namespace

void KDNPdmNodeKdnInfoEntries::Clear() {
  // The blocks go too: a cleared cache is mostly one that is not needed again.
  PooledText().swap(m_Text);
  PooledEntries().swap(m_Entries);
  PooledSlots().swap(m_Slots);
  m_bNamesRepeat = false;
}

HRESULT KDNPdmNodeKdnInfoEntries::Fill(const KDNNameValueListAttr& KdnInfoAttr) {
  Clear();
  // The entries are gathered in the element's order, and the node takes
  // blocks of just their size. No room is kept between fills: this library is
  // loaded by name, and a library loaded so keeps no thread-local storage (its
  // blocks are made on first use by each thread, which the sanitizers' leak
  // check reads wrongly at times).
  // The names and values go into the text straight from the bytes the
  // element holds, without a text of their own in between.
  struct Gather : KDNNameValueListAttr::EntryTextReceiver {
    // Enough for most elements at once.
    KDNKdnInfoUnits Text{1024};
    std::vector<Entry> Entries;
    HRESULT TakeText(const char* pcName, size_t uNameBytes, const char* pcValue, size_t uValueBytes) override {
      Entry New;
      New.uName = static_cast<uint32_t>(Text.Size());
      Text.AppendUTF8(pcName, uNameBytes);
      New.uNameLength = static_cast<uint32_t>(Text.Size() - New.uName);
      New.uValue = static_cast<uint32_t>(Text.Size());
      Text.AppendUTF8(pcValue, uValueBytes);
      New.uValueLength = static_cast<uint32_t>(Text.Size() - New.uValue);
      New.uNameHash = KDNKdnInfoNameHash(Text.View(New.uName, New.uNameLength));
      Entries.push_back(New);
      return S_OK;
    }
  };
  Gather Room;
  Room.Entries.reserve(32);
  const HRESULT hr = KdnInfoAttr.GetEntryTexts(Room);
  if (SUCCEEDED(hr)) {
    // Just their size and room for the entry or two a node mostly gets
    // written (the download's flag, the update's marks), so that such a
    // write copies neither block.
    m_Text.reserve(Room.Text.Size() + kWrittenEntryRoom);
    m_Text.assign(Room.Text.All());
    m_Entries.reserve(Room.Entries.size() + 2);
    m_Entries.assign(Room.Entries.begin(), Room.Entries.end());
    BuildSlots();
  }
  return hr;
}

void KDNPdmNodeKdnInfoEntries::BuildSlots() {
  PooledSlots().swap(m_Slots);
  m_bNamesRepeat = m_Entries.size() > kMostSlottedEntries;
  if (m_Entries.empty() || m_Entries.size() > kMostSlottedEntries) return;
  // Room for two more names: a node mostly gets a written entry or two (the
  // download's flag, the update's marks), which then take a slot instead of
  // making the table anew.
  size_t uSlots = 8;
  while (uSlots < 2 * (m_Entries.size() + 2)) uSlots *= 2;
  m_Slots.assign(uSlots, 0);
  // In the element's order: a later entry of a name takes the slot of the
  // earlier one.
  for (size_t i = 0; i < m_Entries.size(); i++) SetSlot(static_cast<int>(i));
}

void KDNPdmNodeKdnInfoEntries::SetSlot(int iIndex) {
  const Entry& New = m_Entries[static_cast<size_t>(iIndex)];
  const std::u16string_view Name = Text(New.uName, New.uNameLength);
  const size_t uMask = m_Slots.size() - 1;
  for (size_t uSlot = New.uNameHash & uMask;; uSlot = (uSlot + 1) & uMask) {
    uint32_t& Slot = m_Slots[uSlot];
    if (Slot == 0) {
      Slot = (New.uNameHash & ~kSlotIndexMask) | static_cast<uint32_t>(iIndex + 1);
      return;
    }
    if ((Slot & ~kSlotIndexMask) != (New.uNameHash & ~kSlotIndexMask)) continue;
    const Entry& Kept = m_Entries[(Slot & kSlotIndexMask) - 1];
    if (KDNKdnInfoSameName(Text(Kept.uName, Kept.uNameLength), Name)) {
      Slot = (New.uNameHash & ~kSlotIndexMask) | static_cast<uint32_t>(iIndex + 1);
      m_bNamesRepeat = true;
      return;
    }
  }
}

int KDNPdmNodeKdnInfoEntries::FindLastIndex(std::u16string_view Name, uint32_t uHash) const {
  if (m_Slots.empty()) {
    for (size_t i = m_Entries.size(); i-- > 0;) {
      const Entry& Kept = m_Entries[i];
      if (Kept.uNameHash == uHash && KDNKdnInfoSameName(Text(Kept.uName, Kept.uNameLength), Name))
        return static_cast<int>(i);
    }
    return -1;
  }
  const size_t uMask = m_Slots.size() - 1;
  for (size_t uSlot = uHash & uMask;; uSlot = (uSlot + 1) & uMask) {
    const uint32_t Slot = m_Slots[uSlot];
    if (Slot == 0) return -1;
    if ((Slot & ~kSlotIndexMask) != (uHash & ~kSlotIndexMask)) continue;
    const int iIndex = static_cast<int>(Slot & kSlotIndexMask) - 1;
    const Entry& Kept = m_Entries[static_cast<size_t>(iIndex)];
    if (KDNKdnInfoSameName(Text(Kept.uName, Kept.uNameLength), Name)) return iIndex;
  }
}

bool KDNPdmNodeKdnInfoEntries::FindLast(const CATUnicodeString& usName, CATUnicodeString* pusValue) const {
  const std::u16string_view Name(usName.GetUnits());
  const int iIndex = FindLastIndex(Name, KDNKdnInfoNameHash(Name));
  if (iIndex < 0) return false;
  const Entry& Last = m_Entries[static_cast<size_t>(iIndex)];
  *pusValue = CATUnicodeString(Text(Last.uValue, Last.uValueLength));
  return true;
}

bool KDNPdmNodeKdnInfoEntries::HasLast(const CATUnicodeString& usName, bool* pbEmpty) const {
  const std::u16string_view Name(usName.GetUnits());
  const int iIndex = FindLastIndex(Name, KDNKdnInfoNameHash(Name));
  if (iIndex < 0) return false;
  *pbEmpty = m_Entries[static_cast<size_t>(iIndex)].uValueLength == 0;
  return true;
}

int KDNPdmNodeKdnInfoEntries::CountOf(const CATUnicodeString& usName) const {
  const std::u16string_view Name(usName.GetUnits());
  const uint32_t uHash = KDNKdnInfoNameHash(Name);
  int iCount = 0;
  for (const Entry& Kept : m_Entries)
    if (Kept.uNameHash == uHash && KDNKdnInfoSameName(Text(Kept.uName, Kept.uNameLength), Name)) iCount++;
  return iCount;
}

int KDNPdmNodeKdnInfoEntries::CountOf(const CATUnicodeString& usName, const CATUnicodeString& usValue,
                                      bool* pbOnlyOneHoldsIt) const {
  *pbOnlyOneHoldsIt = false;
  const std::u16string_view Name(usName.GetUnits());
  const int iLast = FindLastIndex(Name, KDNKdnInfoNameHash(Name));
  if (iLast < 0) return 0;
  const int iCount = m_bNamesRepeat ? CountOf(usName) : 1;
  const Entry& Last = m_Entries[static_cast<size_t>(iLast)];
  *pbOnlyOneHoldsIt = iCount == 1 && Text(Last.uValue, Last.uValueLength) == std::u16string_view(usValue.GetUnits());
  return iCount;
}

void KDNPdmNodeKdnInfoEntries::Append(std::u16string_view Units, uint32_t* puStart, uint32_t* puLength) {
  *puStart = static_cast<uint32_t>(m_Text.size());
  *puLength = static_cast<uint32_t>(Units.size());
  m_Text += Units;
}

void KDNPdmNodeKdnInfoEntries::Put(const CATUnicodeString& usName, const CATUnicodeString& usValue) {
  const std::u16string& usUnits = usValue.GetUnits();
  const std::u16string_view Name(usName.GetUnits());
  const uint32_t uHash = KDNKdnInfoNameHash(Name);
  const int iLast = FindLastIndex(Name, uHash);
  if (iLast < 0) {
    // The name and the value at once: one growth of the text at most.
    m_Text.reserve(m_Text.size() + Name.size() + usUnits.size());
    Entry New;
    New.uNameHash = uHash;
    Append(Name, &New.uName, &New.uNameLength);
    Append(usUnits, &New.uValue, &New.uValueLength);
    m_Entries.push_back(New);
    // The table stays at most half full, and holds no more entries than a
    // slot can name.
    if (m_Slots.empty() || 2 * m_Entries.size() > m_Slots.size() || m_Entries.size() > kMostSlottedEntries)
      BuildSlots();
    else
      SetSlot(static_cast<int>(m_Entries.size() - 1));
    return;
  }
  Entry* pEntry = &m_Entries[static_cast<size_t>(iLast)];
  if (usUnits.size() <= pEntry->uValueLength) {
    // A value no longer than the kept one takes its place.
    m_Text.replace(pEntry->uValue, usUnits.size(), usUnits);
    pEntry->uValueLength = static_cast<uint32_t>(usUnits.size());
    return;
  }
  Append(usUnits, &pEntry->uValue, &pEntry->uValueLength);
  // Values replaced again and again leave their old texts behind: rewritten
  // once the dead part is the larger.
  size_t uLive = 0;
  for (const Entry& Kept : m_Entries) uLive += Kept.uNameLength + Kept.uValueLength;
  if (m_Text.size() > 2 * uLive) Compact();
}

void KDNPdmNodeKdnInfoEntries::Compact() {
  PooledText Old;
  Old.swap(m_Text);
  size_t uLength = 0;
  for (const Entry& Kept : m_Entries) uLength += Kept.uNameLength + Kept.uValueLength;
  m_Text.reserve(uLength);
  for (Entry& Kept : m_Entries) {
    const uint32_t uName = static_cast<uint32_t>(m_Text.size());
    m_Text.append(Old, Kept.uName, Kept.uNameLength);
    const uint32_t uValue = static_cast<uint32_t>(m_Text.size());
    m_Text.append(Old, Kept.uValue, Kept.uValueLength);
    Kept.uName = uName;
    Kept.uValue = uValue;
  }
}

void KDNPdmNodeState::EmptyCaches() {
  EmptyKdnInfoAttrCache();
  m_bKdnInfoWritten = false;
  m_usDescriptionString = "";
  m_iDescriptionActionIndex = 0;
  m_bDescriptionFlag = false;
  m_usClassAttrValue.Set(CATUnicodeString());
  m_bParentClassesRead = false;
  m_ParentClasses.RemoveAll();
  m_RelationAttrValue.Set(CATUnicodeString());
  m_pEnds[0] = m_pEnds[1] = nullptr;
  m_TrafoMatrices.RemoveAll();
  m_TrafoMatricesStamp.Clear();
  m_bIsMQty = false;
  m_IsMQtyStamp.Clear();
  m_MatrixIndexStrings.RemoveAll();
  m_LocalInstanceNames.RemoveAll();
  m_LocalInstancesStamp.Clear();
  m_LocalOrigInstanceNames.RemoveAll();
  m_LocalOrigInstancesStamp.Clear();
  m_TrafoIndices.RemoveAll();
  m_InstanceNames.RemoveAll();
  m_InstancesStamp.Clear();
  m_OrigInstanceNames.RemoveAll();
  m_OrigInstancesStamp.Clear();
}

// ---- the extension ----

KDNEPdmNodeOnPdmNode::KDNEPdmNodeOnPdmNode() {}

KDNEPdmNodeOnPdmNode::~KDNEPdmNodeOnPdmNode() {}

KDNPdmNodeState& KDNEPdmNodeOnPdmNode::State() {
  if (m_spState) return *m_spState;
  // The object answering KDNIPdmNode keeps the state; a derived extension
  // object of the same node takes that one.
  CATBaseUnknown* pNode = GetImpl();
  void* pv = nullptr;
  if (pNode && SUCCEEDED(pNode->QueryInterface(IID_KDNIPdmNode, &pv)) && pv) {
    KDNIPdmNode* pIPdmNode = static_cast<KDNIPdmNode*>(pv);
    KDNEPdmNodeOnPdmNode* pOwner = dynamic_cast<KDNEPdmNodeOnPdmNode*>(pIPdmNode);
    if (pOwner && pOwner != this) {
      pOwner->State();
      m_spState = pOwner->m_spState;
    }
    pIPdmNode->Release();
  }
  if (!m_spState) {
    m_spState = std::allocate_shared<KDNPdmNodeState>(KDNNodePool::Allocator<KDNPdmNodeState>());
    if (pNode && pNode->IsAKindOf("KDNPdmRelNode"))
      m_spState->m_Kind = KDNPdmNodeState::RelationNode;
    else if (pNode && pNode->IsAKindOf("KDNPdmObjNode"))
      m_spState->m_Kind = KDNPdmNodeState::ObjectNode;
  }
  return *m_spState;
}

KDNINodeAttributes_var KDNEPdmNodeOnPdmNode::NodeAttributes() { return KDNINodeAttributes_var(GetImpl()); }

HRESULT KDNEPdmNodeOnPdmNode::GetNodeKey(CATUnicodeString* pusKey) {
  KDNINodeAttributes_var spINodeAttributesOnThis = NodeAttributes();
  KDN_CHECK_VAR(spINodeAttributesOnThis);
  HRESULT hr = spINodeAttributesOnThis->GetKey(pusKey);
  KDN_CHECK_HR(hr, "spINodeAttributesOnThis->GetKey");
  return S_OK;
}

// ---- KDNINode ----

HRESULT KDNEPdmNodeOnPdmNode::GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString) {
  return KDNENodeOnNode::GetNodeDescriptionString(pusNodeDescriptionString);
}

HRESULT KDNEPdmNodeOnPdmNode::GetPdmClass(CATUnicodeString* pusPdmClass) {
  return KDNENodeOnNode::GetPdmClass(pusPdmClass);
}

// ---- class name and schema node ----

HRESULT KDNEPdmNodeOnPdmNode::GetClassName(CATUnicodeString* pusClassName) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::GetClassName");
  KDN_CHECK_ASSERT(pusClassName != NULL);
  CATUnicodeString usKey;
  HRESULT hr = GetNodeKey(&usKey);
  if (FAILED(hr)) return hr;
  if (usKey == KDNPdmNodeDefaultRootKey) {
    *pusClassName = KDNPdmNodeDefaultRootKey;
    KDN_RETURN_OK;
  }
  KDNIPdmObjNode_var spIPdmObjNodeOnThis(GetImpl());
  KDNIPdmRelNode_var spIPdmRelNodeOnThis;
  if (!spIPdmObjNodeOnThis) spIPdmRelNodeOnThis = GetImpl();
  KDN_CHECK_ASSERT(spIPdmObjNodeOnThis != NULL_var || spIPdmRelNodeOnThis != NULL_var);
  CATUnicodeString usClassName;
  if (spIPdmObjNodeOnThis != NULL_var) {
    hr = spIPdmObjNodeOnThis->GetClassAttr(&usClassName, NULL);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNEPdmNodeOnPdmNode::GetClassName -> spIPdmObjNodeOnThis->GetClassAttr !");
      KDN_RETURN_FAIL;
    }
  } else {
    hr = spIPdmRelNodeOnThis->GetRelationAttr(&usClassName, NULL);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNEPdmNodeOnPdmNode::GetClassName -> spIPdmObjNodeOnThis->GetRelationAttr !");
      KDN_RETURN_FAIL;
    }
  }
  *pusClassName = usClassName;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeOnPdmNode::SetSchemaNodePtr(KDNSchemaNode* pSchemaNode) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::SetSchemaNodePtr");
  KDN_CHECK_ASSERT(pSchemaNode != NULL);
  State().m_pSchemaNode = pSchemaNode;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeOnPdmNode::GetSchemaNodePtr(KDNSchemaNode** ppSchemaNode) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::GetSchemaNodePtr");
  KDN_CHECK_ASSERT(ppSchemaNode != NULL);
  CATUnicodeString usKey;
  HRESULT hr = GetNodeKey(&usKey);
  if (FAILED(hr)) return hr;
  const KDNPdmNodeState& s = State();
  if (usKey == KDNPdmNodeDefaultRootKey || s.m_pSchemaNode) {
    *ppSchemaNode = s.m_pSchemaNode;
    KDN_RETURN_OK;
  }
  CATUnicodeString usClassName;
  hr = GetClassName(&usClassName);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNEPdmNodeOnPdmNode::GetSchemaNodePtr -> GetClassName !");
    KDN_RETURN_FAIL;
  }
  KDN_TRACE_LINE("KDNEPdmNodeOnPdmNode::GetSchemaNodePtr Class:[", usClassName, "], Key:[", usKey,
                 "] -> m_pSchemaNode == NULL");
  return KDNErrorUtil::AssertionFailedReturn("m_pSchemaNode != NULL", __FILE__, __LINE__);
}

// ---- container, stamp, key ----

HRESULT KDNEPdmNodeOnPdmNode::SetPdmNodeContainer(const KDNIPdmNodeCont_var& spIPdmNodeCont) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::SetPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  // Not held (KDNPdmNodeState.h).
  State().m_pPdmNodeCont = spIPdmNodeCont;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeOnPdmNode::GetPdmNodeContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::GetPdmNodeContainer");
  KDN_CHECK_ASSERT(pspIPdmNodeCont != NULL);
  KDNIPdmNodeCont* pIPdmNodeCont = State().m_pPdmNodeCont;
  KDN_CHECK_VAR(pIPdmNodeCont);
  *pspIPdmNodeCont = pIPdmNodeCont;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeOnPdmNode::IsAffectedByCurrentAction(CATBoolean* pbIsAffected) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::IsAffectedByCurrentAction");
  KDN_CHECK_ASSERT(pbIsAffected != NULL);
  int iCurrentActionIndex = 0;
  HRESULT hr = KDNGlobVarsUtil::GetCurrentActionIndex(&iCurrentActionIndex);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetCurrentActionIndex");
  *pbIsAffected = iCurrentActionIndex == State().m_iActionIndex ? TRUE : FALSE;
  KDN_RETURN_OK;
}

void KDNEPdmNodeOnPdmNode::SetActionIndex(int iActionIndex) { State().m_iActionIndex = iActionIndex; }

int KDNEPdmNodeOnPdmNode::GetActionIndex() { return State().m_iActionIndex; }

HRESULT KDNEPdmNodeOnPdmNode::SetPdmKey() {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::SetPdmKey");
  CATUnicodeString usKeyAttr;
  HRESULT hr = KDNSchemaUtil::GetKeyAttr(&usKeyAttr);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetKeyAttr");
  KDNINodeAttributes_var spINodeAttributesOnThis = NodeAttributes();
  KDN_CHECK_VAR(spINodeAttributesOnThis);
  // The identity as stored: a display text of a data-source value would name
  // another node.
  CATUnicodeString usPdmKey;
  hr = spINodeAttributesOnThis->GetStringAttributeValue(usKeyAttr, &usPdmKey, FALSE, FALSE);
  KDN_CHECK_HR(hr, "spINodeAttributesOnThis->GetStringAttributeValue");
  KDNPdmNodeState& s = State();
  s.m_usPdmKey = usPdmKey;
  s.m_uiPdmKeyHash = 0;
  s.m_uiPdmKeyHash %= usPdmKey;
  KDN_RETURN_OK;
}

const CATUnicodeString& KDNEPdmNodeOnPdmNode::GetPdmKey() {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::GetPdmKey");
  KDNPdmNodeState& s = State();
  if (s.m_usPdmKey.GetLengthInChar() == 0) {
    HRESULT hr = SetPdmKey();
    KDN_CHECK_HR_TRACE(hr, "SetPdmKey");
  }
  return s.m_usPdmKey;
}

unsigned int KDNEPdmNodeOnPdmNode::GetPdmKeyHashCode() { return State().m_uiPdmKeyHash; }

// ---- KdnInfo entries ----

namespace {

// Whether the text has characters the element does not store.
bool PdmNodeHasControlChars(const CATUnicodeString& usText) {
  for (char16_t unit : usText.GetUnits())
    if (unit < 0x20 || (unit >= 0x7F && unit <= 0x9F)) return true;
  return false;
}

}  // namespace

HRESULT KDNEPdmNodeOnPdmNode::GetKdnInfoAttribute(KDNNameValueListAttr** ppKdnInfoAttr) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::GetKdnInfoAttribute");
  KDNINodeAttributes_var spINodeAttributesOnThis = NodeAttributes();
  KDN_CHECK_VAR(spINodeAttributesOnThis);
  KDNNameValueListAttr* pKdnInfoAttr = NULL;
  HRESULT hr = spINodeAttributesOnThis->GetNameValueListAttributePtr(PdmNodeKdnInfoAttrName(), &pKdnInfoAttr);
  if (FAILED(hr) || !pKdnInfoAttr) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNEPdmNodeOnPdmNode::GetKdnInfoAttr -> ", "spINodeAttributesOnThis->GetNameValueListAttributePtr",
                   "\t-> 'KdnInfo' not found");
    KDN_RETURN_FAIL;
  }
  *ppKdnInfoAttr = pKdnInfoAttr;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeOnPdmNode::FillKdnInfoAttrCache() {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::FillKdnInfoAttrCache");
  KDNNameValueListAttr* pKdnInfoAttr = NULL;
  HRESULT hr = GetKdnInfoAttribute(&pKdnInfoAttr);
  if (FAILED(hr)) return hr;
  // Emptied first: an entry the element no longer has must not answer.
  KDNPdmNodeState& s = State();
  s.EmptyKdnInfoAttrCache();
  hr = s.m_KdnInfoAttrCache.Fill(*pKdnInfoAttr);
  KDN_CHECK_HR(hr, "pKdnInfoAttr->GetEntries");
  s.m_bKdnInfoAttrCacheIsValid = true;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeOnPdmNode::GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue,
                                             CATBoolean bPrintError, CATBoolean* pbExists, CATBoolean bAcceptEmpty) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::GetKdnInfoAttr");
  KDN_CHECK_ASSERT(usEntryName.GetLengthInChar() > 0);
  KDNPdmNodeState& s = State();
  CATUnicodeString usValue;
  bool bFound = false;
  // Read once per element: a node asked for one entry is asked for more
  // (relations too, by the load and the update alike).
  bool bEmpty = true;
  if (!s.m_bKdnInfoAttrCacheIsValid) {
    HRESULT hr = FillKdnInfoAttrCache();
    if (FAILED(hr)) return hr;
  }
  // A question of presence copies no value: a multi-quantity relation's
  // entries hold one value per instance, and each instance asks.
  if (KDNPdmNodeState::IsKdnVersionName(usEntryName)) {
    bFound = s.FindKdnVersionEntry(&usValue);
    bEmpty = usValue.GetLengthInChar() == 0;
  } else if (pusAttrValue) {
    bFound = s.FindKdnInfoEntry(usEntryName, &usValue);
    bEmpty = usValue.GetLengthInChar() == 0;
  } else {
    bFound = s.HasKdnInfoEntry(usEntryName, &bEmpty);
  }
  const bool bPresent = bFound && (bAcceptEmpty || !bEmpty);
  if (bPresent) {
    if (pusAttrValue) *pusAttrValue = std::move(usValue);
    if (pbExists) *pbExists = TRUE;
    KDN_RETURN_OK;
  }
  if (pbExists) {
    if (pusAttrValue) *pusAttrValue = "";
    *pbExists = FALSE;
    KDN_RETURN_OK;
  }
  if (bPrintError) {
    const HRESULT hr = PrintAttributeDoesNotExistError(usEntryName);
    KDN_CHECK_HR_TRACE(hr, "PrintAttributeDoesNotExistError");
  }
  KDN_RETURN_FAIL;
}

HRESULT KDNEPdmNodeOnPdmNode::GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean* pbAttrValue,
                                             CATBoolean bPrintError, CATBoolean* pbExists) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::GetKdnInfoAttr");
  KDN_CHECK_ASSERT(pbAttrValue != NULL);
  CATUnicodeString usValue;
  HRESULT hr = GetKdnInfoAttr(usEntryName, &usValue, bPrintError, pbExists, FALSE);
  if (FAILED(hr)) {
    if (bPrintError) KDN_CHECK_HR(hr, "GetKdnInfoAttr");
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_ERROR(
        KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, "GetKdnInfoAttr", __FILE__, __LINE__));
  }
  hr = KDNStringUtil::ToBoolean(usValue, pbAttrValue, bPrintError);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    *pbAttrValue = FALSE;
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeOnPdmNode::GetKdnInfoAttr(const CATUnicodeString& usEntryName,
                                             CATListValCATUnicodeString* pAttrValues, CATBoolean bPrintError,
                                             CATBoolean* pbExists, CATBoolean bAcceptEmpty) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::GetKdnInfoAttr");
  KDN_CHECK_ASSERT(pAttrValues != NULL);
  CATUnicodeString usValue;
  HRESULT hr = GetKdnInfoAttr(usEntryName, &usValue, bPrintError, pbExists, bAcceptEmpty);
  KDN_CHECK_HR(hr, "GetKdnInfoAttr");
  // An entry reported missing has no items (the split of "" would give one).
  if (pbExists && !*pbExists) {
    pAttrValues->RemoveAll();
    KDN_RETURN_OK;
  }
  hr = KDNStringUtil::ConvertKdnInfoListAttrString(usValue, pAttrValues);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertKdnInfoListAttrString");
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeOnPdmNode::SetKdnInfoAttr(const CATUnicodeString& usEntryName, const CATUnicodeString& usValue) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::SetKdnInfoAttr");
  KDN_CHECK_ASSERT(usEntryName.GetLengthInChar() > 0);
  KDNPdmNodeState& s = State();
  // While the kept entries mirror the element, they tell what the element
  // holds of the name: the same value once leaves nothing to write, none
  // lets the entry be appended without searching the element.
  int iKept = -1;
  if (s.m_bKdnInfoAttrCacheIsValid && !PdmNodeHasControlChars(usEntryName) && !PdmNodeHasControlChars(usValue)) {
    bool bHeldAlready = false;
    iKept = s.m_KdnInfoAttrCache.CountOf(usEntryName, usValue, &bHeldAlready);
    if (bHeldAlready) KDN_RETURN_OK;
  }
  KDNINodeAttributes_var spINodeAttributesOnThis = NodeAttributes();
  KDN_CHECK_VAR(spINodeAttributesOnThis);
  KDNNameValueListAttr* pKdnInfoAttr = NULL;
  HRESULT hr = spINodeAttributesOnThis->GetNameValueListAttributePtr(PdmNodeKdnInfoAttrName(), &pKdnInfoAttr);
  KDN_CHECK_HR(hr, "spINodeAttributesOnThis->GetNameValueListAttributePtr");
  KDN_CHECK_ASSERT(pKdnInfoAttr != NULL);
  if (iKept == 0) {
    hr = pKdnInfoAttr->AppendNvEntry(usEntryName, usValue);
    KDN_CHECK_HR(hr, "pKdnInfoAttr->AppendNvEntry");
  } else {
    hr = pKdnInfoAttr->SetNvValue(usEntryName, usValue);
    KDN_CHECK_HR(hr, "pKdnInfoAttr->SetNvValue");
  }
  CATUnicodeString usKey;
  if (SUCCEEDED(spINodeAttributesOnThis->GetKey(&usKey))) KDNLoadManager::NotePdmNodeChange(usKey);
  s.PutKdnInfoEntry(usEntryName, usValue);
  s.m_bKdnInfoWritten = true;
  // The description shows the entries: built anew.
  s.m_iDescriptionActionIndex = 0;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeOnPdmNode::SetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean bValue) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::SetKdnInfoAttr");
  return SetKdnInfoAttr(usEntryName, bValue ? usTRUE : usFALSE);
}

HRESULT KDNEPdmNodeOnPdmNode::GetKdnInfoAttrXmlAttrVal(const CATUnicodeString& usEntryName,
                                                       const CATUnicodeString& usXmlAttrName,
                                                       CATUnicodeString* pusXmlAttrValue) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::GetKdnInfoAttrXmlAttrVal");
  KDN_CHECK_ASSERT(pusXmlAttrValue != NULL);
  KDNINodeAttributes_var spINodeAttributesOnThis = NodeAttributes();
  KDN_CHECK_VAR(spINodeAttributesOnThis);
  KDNNameValueListAttr* pKdnInfoAttr = NULL;
  HRESULT hr = spINodeAttributesOnThis->GetNameValueListAttributePtr(PdmNodeKdnInfoAttrName(), &pKdnInfoAttr);
  KDN_CHECK_HR(hr, "spINodeAttributesOnThis->GetNameValueListAttributePtr");
  KDN_CHECK_ASSERT(pKdnInfoAttr != NULL);
  unsigned char bIsDefined = 0;
  hr = pKdnInfoAttr->NvValueIsDefined(usEntryName, &bIsDefined);
  KDN_CHECK_HR(hr, "pKdnInfoAttr->NvValueIsDefined");
  if (!bIsDefined) KDN_RETURN_FAIL;
  // An entry without that XML attribute (a failure without an error) has
  // the empty text.
  CATUnicodeString usXmlAttrValue;
  hr = pKdnInfoAttr->GetNvEntryXmlAttrVal(usEntryName, usXmlAttrName, &usXmlAttrValue);
  if (FAILED(hr)) {
    CATError* pError = CATError::CATGetLastError(hr);
    if (pError) {
      pError->Release();
      KDN_CHECK_HR(hr, "pKdnInfoAttr->GetNvEntryXmlAttrVal");
    }
    usXmlAttrValue = "";
  }
  *pusXmlAttrValue = usXmlAttrValue;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeOnPdmNode::InvalidateKdnInfoAttrCache() {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::InvalidateKdnInfoAttrCache");
  State().EmptyCaches();
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeOnPdmNode::ReadElementSentAgain(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::ReadElementSentAgain");
  KDNINodeAttributes_var spINodeAttributesOnThis = NodeAttributes();
  KDN_CHECK_VAR(spINodeAttributesOnThis);
  // The entries kept were read from an element holding what this one holds,
  // as long as nothing was written into them since: only then they stay.
  // Everything else derived from the element is read anew.
  KDNPdmNodeState& s = State();
  KDNPdmNodeState::KdnInfoCacheHold Hold;
  const bool bKeep = !s.m_bKdnInfoWritten;
  if (bKeep) s.TakeKdnInfoAttrCache(&Hold);
  const HRESULT hr = spINodeAttributesOnThis->SetXmlElement(spIDOMElement);
  KDN_CHECK_HR(hr, "spINodeAttributesOnThis->SetXmlElement");
  if (bKeep) s.PutBackKdnInfoAttrCache(&Hold);
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeOnPdmNode::PrintAttributeDoesNotExistError(const CATUnicodeString& usEntryName) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::PrintAttributeDoesNotExistError");
  CATUnicodeString usKey;
  HRESULT hr = GetNodeKey(&usKey);
  if (FAILED(hr)) return hr;
  KDN_TRACE_LINE("KDNEPdmNodeOnPdmNode::PrintAttributeDoesNotExistError -> KDN Info attribute '", usEntryName,
                 "' not found on node '", usKey, "' !");
  KDN_RETURN_OK;
}

// ---- attributes ----

HRESULT KDNEPdmNodeOnPdmNode::SetStringAttributeValue(const CATUnicodeString& usAttrName,
                                                      const CATUnicodeString& usValue) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::SetStringAttributeValue");
  KDNINodeAttributes_var spINodeAttributesOnThis = NodeAttributes();
  KDN_CHECK_VAR(spINodeAttributesOnThis);
  HRESULT hr = spINodeAttributesOnThis->SetStringAttributeValue(usAttrName, usValue);
  KDN_CHECK_HR(hr, "spINodeAttributesOnThis->SetStringAttributeValue");
  // The description shows the attributes: built anew.
  State().m_iDescriptionActionIndex = 0;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeOnPdmNode::GetStringAttributeValue(const CATUnicodeString& usAttrName,
                                                      CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::GetStringAttributeValue");
  KDNINodeAttributes_var spINodeAttributesOnThis = NodeAttributes();
  KDN_CHECK_VAR(spINodeAttributesOnThis);
  HRESULT hr = spINodeAttributesOnThis->GetStringAttributeValue(usAttrName, pusValue, FALSE, TRUE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no attribute with name '", usAttrName, "'");
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeOnPdmNode::GetAttributeHashTablePtr(CATHashTabKDNHashTableNodeAttributePtrValue** ppAttrsHt) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::GetAttributeHashTablePtr");
  KDNINodeAttributes_var spINodeAttributesOnThis = NodeAttributes();
  KDN_CHECK_VAR(spINodeAttributesOnThis);
  HRESULT hr = spINodeAttributesOnThis->GetAttributeHashTablePtr(ppAttrsHt);
  KDN_CHECK_HR(hr, "spINodeAttributesOnThis->GetAttributeHashTablePtr");
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeOnPdmNode::SetControlAttribute(const CATUnicodeString& usCtrlAttrName,
                                                  const CATUnicodeString& usValue) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::SetControlAttribute");
  KDNINodeAttributes_var spINodeAttributesOnThis = NodeAttributes();
  KDN_CHECK_VAR(spINodeAttributesOnThis);
  HRESULT hr = spINodeAttributesOnThis->SetControlAttribute(usCtrlAttrName, usValue);
  KDN_CHECK_HR(hr, "spINodeAttributesOnThis->SetControlAttribute");
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeOnPdmNode::GetControlAttribute(const CATUnicodeString& usCtrlAttrName,
                                                  CATUnicodeString* pusCtrlAttrValue) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::GetControlAttribute");
  KDNINodeAttributes_var spINodeAttributesOnThis = NodeAttributes();
  KDN_CHECK_VAR(spINodeAttributesOnThis);
  HRESULT hr = spINodeAttributesOnThis->GetControlAttribute(usCtrlAttrName, pusCtrlAttrValue);
  KDN_CHECK_HR(hr, "spINodeAttributesOnThis->GetControlAttribute");
  KDN_RETURN_OK;
}

CATBoolean KDNEPdmNodeOnPdmNode::BelongsToExternalAuthoringTool() {
  CATUnicodeString usAuthoringTool;
  HRESULT hr = GetStringAttributeValue("authoring_tool", &usAuthoringTool);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return FALSE;
  }
  return (usAuthoringTool.GetLengthInChar() > 0 && usAuthoringTool != "CATIA") ? TRUE : FALSE;
}

// ---- XML ----

HRESULT KDNEPdmNodeOnPdmNode::GetIdentifyingAttributes(CATListValCATUnicodeString* pAttrNames) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::GetIdentifyingAttributes");
  KDN_CHECK_ASSERT(pAttrNames != NULL);
  pAttrNames->RemoveAll();
  CATUnicodeString usClassAttr, usKeyAttr;
  HRESULT hr = KDNSchemaUtil::GetClassAttr(&usClassAttr);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetClassAttr");
  hr = KDNSchemaUtil::GetKeyAttr(&usKeyAttr);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetKeyAttr");
  pAttrNames->Append(usClassAttr);
  pAttrNames->Append(usKeyAttr);
  KDNIPdmRelNode_var spIPdmRelNodeOnThis(GetImpl());
  if (spIPdmRelNodeOnThis != NULL_var) {
    pAttrNames->Append("Left");
    pAttrNames->Append("Right");
    pAttrNames->Append("Class1");
    pAttrNames->Append("Class2");
  }
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeOnPdmNode::ToXml(CATUnicodeString* pusXmlString, const CATUnicodeString& usInnerXml,
                                    const CATUnicodeString& usStartTagText, const CATUnicodeString& usMainTag,
                                    const CATBoolean& bIdentifyingOnly,
                                    const CATListValCATUnicodeString* pAdditionalAttrNames,
                                    const CATBoolean& bWithStatusAttributes) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::ToXml");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  KDNINodeAttributes_var spINodeAttributesOnThis = NodeAttributes();
  KDN_CHECK_VAR(spINodeAttributesOnThis);
  HRESULT hr = S_OK;
  if (!bIdentifyingOnly) {
    hr = spINodeAttributesOnThis->ToXmlString(pusXmlString, usInnerXml, usStartTagText, usMainTag);
    KDN_CHECK_HR(hr, "spINodeAttributesOnThis->ToXmlString");
    KDN_RETURN_OK;
  }
  CATListValCATUnicodeString AttrNames;
  hr = GetIdentifyingAttributes(&AttrNames);
  KDN_CHECK_HR(hr, "GetIdentifyingAttributes");
  if (pAdditionalAttrNames) {
    for (int i = 1; i <= pAdditionalAttrNames->Size(); i++) {
      const CATUnicodeString& usName = (*pAdditionalAttrNames)[i];
      if (usName.GetLengthInChar() > 0 && AttrNames.Locate(usName) == 0) AttrNames.Append(usName);
    }
  }
  if (bWithStatusAttributes) {
    AttrNames.Append("modified_on");
    AttrNames.Append("locked_by_id");
    AttrNames.Append("is_current");
  }
  hr = spINodeAttributesOnThis->ToXmlString(AttrNames, pusXmlString, usInnerXml, usStartTagText, usMainTag);
  KDN_CHECK_HR(hr, "spINodeAttributesOnThis->ToXmlString");
  KDN_RETURN_OK;
}
