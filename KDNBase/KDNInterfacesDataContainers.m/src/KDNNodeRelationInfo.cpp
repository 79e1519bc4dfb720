// Relation records.

#include "KDNNodeRelationInfo.h"

#include "KDNSharedText.h"

namespace {

// Points at the shared copy of the text, or keeps it in ioOwn.
void RelationInfoTakeText(const CATUnicodeString& usText, const CATUnicodeString** ppShared, CATUnicodeString* pOwn) {
  *ppShared = KDNSharedText::Find(usText);
  *pOwn = *ppShared ? CATUnicodeString() : usText;
}

bool RelationInfoSameText(const CATUnicodeString* pA, const CATUnicodeString& usOwnA, const CATUnicodeString* pB,
                          const CATUnicodeString& usOwnB) {
  // One shared copy per text: two shared texts are equal when they are one.
  if (pA && pB) return pA == pB;
  return (pA ? *pA : usOwnA) == (pB ? *pB : usOwnB);
}

}  // namespace

KDNNodeRelationInfo::KDNNodeRelationInfo() {
  static const CATUnicodeString usUndefined("UNDEFINED");
  RelationInfoTakeText(CATUnicodeString(), &m_pRelationName, &m_usOwnName);
  RelationInfoTakeText(usUndefined, &m_pRelationDirection, &m_usOwnDirection);
}

KDNNodeRelationInfo::KDNNodeRelationInfo(const CATUnicodeString& usRelationName,
                                         const CATUnicodeString& usRelationDirection) {
  RelationInfoTakeText(usRelationName, &m_pRelationName, &m_usOwnName);
  RelationInfoTakeText(usRelationDirection, &m_pRelationDirection, &m_usOwnDirection);
}

KDNNodeRelationInfo::~KDNNodeRelationInfo() = default;

const CATUnicodeString& KDNNodeRelationInfo::GetRelationName() const {
  return m_pRelationName ? *m_pRelationName : m_usOwnName;
}

const CATUnicodeString& KDNNodeRelationInfo::GetRelationDirection() const {
  return m_pRelationDirection ? *m_pRelationDirection : m_usOwnDirection;
}

void KDNNodeRelationInfo::SetRelationName(const CATUnicodeString& usRelationName) {
  RelationInfoTakeText(usRelationName, &m_pRelationName, &m_usOwnName);
}

void KDNNodeRelationInfo::SetRelationDirection(const CATUnicodeString& usRelationDirection) {
  RelationInfoTakeText(usRelationDirection, &m_pRelationDirection, &m_usOwnDirection);
}

int KDNNodeRelationInfo::operator==(const KDNNodeRelationInfo& iOther) const {
  return RelationInfoSameText(m_pRelationName, m_usOwnName, iOther.m_pRelationName, iOther.m_usOwnName) &&
         RelationInfoSameText(m_pRelationDirection, m_usOwnDirection, iOther.m_pRelationDirection,
                              iOther.m_usOwnDirection);
}

int KDNNodeRelationInfo::operator!=(const KDNNodeRelationInfo& iOther) const { return !(*this == iOther); }
