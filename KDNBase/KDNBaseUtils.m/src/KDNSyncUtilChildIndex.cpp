// The children of a parent product by instance name, kept up to date from
// the instances the new-node synchronisation attaches and replaces.

#include "KDNSyncUtilChildIndex.h"

#include <algorithm>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPsnNode.h"

namespace {

// Holds plain pointers and owns none of the indexes; an index enters through Publish and leaves in
// its destructor.
std::vector<KDNSyncUtilChildIndex*>& KDNSyncPublishedIndexes() {
  static std::vector<KDNSyncUtilChildIndex*> Indexes;
  return Indexes;
}

std::string KDNSyncIndexKey(const CATUnicodeString& usName) { return std::string(usName.ConvertToChar()); }

}  // namespace

// Takes the index out of the published list, so that Of cannot return a pointer to a destroyed
// object.
KDNSyncUtilChildIndex::~KDNSyncUtilChildIndex() {
  if (!m_bPublished) return;
  std::vector<KDNSyncUtilChildIndex*>& Indexes = KDNSyncPublishedIndexes();
  Indexes.erase(std::remove(Indexes.begin(), Indexes.end(), this), Indexes.end());
}

// Positions count from 1, while m_Gone counts from 0 and grows by one entry per call. Positions
// must therefore be added in ascending order without gaps, or a flag would belong to another
// child.
void KDNSyncUtilChildIndex::Add(int iPosition) {
  m_ByName[KDNSyncIndexKey(Names[iPosition])].push_back(iPosition);
  m_ByShortName[KDNSyncIndexKey(ShortNames[iPosition])].push_back(iPosition);
  m_Gone.push_back(false);
}

void KDNSyncUtilChildIndex::Reindex() {
  m_ByName.clear();
  m_ByShortName.clear();
  m_Gone.clear();
  m_Records.clear();
  m_bOutOfDate = false;
  // Lists of unequal length are indexed up to the shortest: with 5 children and 4 names, position
  // 5 cannot be found.
  const int iCount = std::min(Children.Size(), std::min(Names.Size(), ShortNames.Size()));
  for (int i = 1; i <= iCount; i++) Add(i);
}

void KDNSyncUtilChildIndex::Assign(const CATListValCATBaseUnknown_var& iChildren,
                                   const CATListValCATUnicodeString& iNames,
                                   const CATListValCATUnicodeString& iShortNames) {
  Children = iChildren;
  Names = iNames;
  ShortNames = iShortNames;
  Reindex();
}

// A full instance name wins over a short one. Replaced children are passed over, so a name whose
// full matches are all gone is still tried as a short name; 0 means not found.
int KDNSyncUtilChildIndex::Find(const CATUnicodeString& usName) const {
  const std::string Key = KDNSyncIndexKey(usName);
  for (const auto* pIndex : {&m_ByName, &m_ByShortName}) {
    const auto Found = pIndex->find(Key);
    if (Found == pIndex->end()) continue;
    for (int iPosition : Found->second)
      if (!m_Gone[iPosition - 1]) return iPosition;
  }
  return 0;
}

HRESULT KDNSyncUtilChildIndex::NamesOf(const CATIProduct_var& spIProductOnChild,
                                       const CATIProduct_var& spIProductOnParent, CATUnicodeString* pusInstanceName,
                                       CATUnicodeString* pusShortInstanceName) {
  KDN_DEBUG_SCOPE("KDNSyncUtilChildIndex::NamesOf");
  KDN_CHECK_VAR(spIProductOnChild);
  const KDNIPsnNode_var spIPsnNodeOnChild(spIProductOnChild);
  KDN_CHECK_VAR(spIPsnNodeOnChild);
  CATIProduct_var spIProductOnFather = spIProductOnParent;
  const HRESULT hr =
      spIPsnNodeOnChild->GetInstanceName(pusInstanceName, pusShortInstanceName, NULL, &spIProductOnFather);
  KDN_CHECK_HR(hr, "KDNIPsnNode::GetInstanceName");
  KDN_RETURN_OK;
}

void KDNSyncUtilChildIndex::RecordAttached(const CATIProduct_var& spIProductOnNewChild,
                                           const CATIProduct_var& spIProductOnParent) {
  // Position 0 stands for no replaced child, as real positions start at 1.
  RecordReplaced(0, spIProductOnNewChild, spIProductOnParent);
}

void KDNSyncUtilChildIndex::RecordReplaced(int iPosition, const CATIProduct_var& spIProductOnNewChild,
                                           const CATIProduct_var& spIProductOnParent) {
  Record New{iPosition, spIProductOnNewChild, CATUnicodeString(), CATUnicodeString()};
  const HRESULT hr = NamesOf(spIProductOnNewChild, spIProductOnParent, &New.usName, &New.usShortName);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    // A child without readable names cannot be indexed, so TakeRecords refuses from here on until
    // Reindex clears the flag.
    m_bOutOfDate = true;
    return;
  }
  m_Records.push_back(New);
}

bool KDNSyncUtilChildIndex::TakeRecords() {
  if (m_bOutOfDate) return false;
  for (const Record& R : m_Records) {
    // The replaced child keeps its place in the lists, so other positions do not shift. With 3
    // children and position 2 replaced, m_Gone[1] becomes true and the new child gets position 4.
    // A later record may replace that one in the same pass.
    if (R.iReplacedPosition > 0 && R.iReplacedPosition <= static_cast<int>(m_Gone.size()))
      m_Gone[R.iReplacedPosition - 1] = true;
    Children.Append(R.spChild);
    Names.Append(R.usName);
    ShortNames.Append(R.usShortName);
    Add(Names.Size());
  }
  m_Records.clear();
  return true;
}

void KDNSyncUtilChildIndex::Publish() {
  if (m_bPublished) return;
  KDNSyncPublishedIndexes().push_back(this);
  m_bPublished = true;
}

// Compares the address of the list, not its contents: a copy of Names finds no index.
KDNSyncUtilChildIndex* KDNSyncUtilChildIndex::Of(const CATListValCATUnicodeString& iNames) {
  for (KDNSyncUtilChildIndex* pIndex : KDNSyncPublishedIndexes())
    if (&pIndex->Names == &iNames) return pIndex;
  return nullptr;
}
