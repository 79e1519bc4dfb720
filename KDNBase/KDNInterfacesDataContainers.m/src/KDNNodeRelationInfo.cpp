// Relation records.

#include "KDNNodeRelationInfo.h"

namespace {

// The direction of a default record, looked up once: every tree node and
// many walks make default records.
const KDNSharedText& NodeRelationInfoUndefined() {
  static const KDNSharedText* const s_pUndefined = new KDNSharedText(CATUnicodeString("UNDEFINED"));
  return *s_pUndefined;
}

}  // namespace

KDNNodeRelationInfo::KDNNodeRelationInfo() : m_RelationDirection(NodeRelationInfoUndefined()) {}

KDNNodeRelationInfo::KDNNodeRelationInfo(const CATUnicodeString& usRelationName,
                                         const CATUnicodeString& usRelationDirection)
    : m_RelationName(usRelationName), m_RelationDirection(usRelationDirection) {}

KDNNodeRelationInfo::~KDNNodeRelationInfo() = default;

const CATUnicodeString& KDNNodeRelationInfo::GetRelationName() const { return m_RelationName.Get(); }

const CATUnicodeString& KDNNodeRelationInfo::GetRelationDirection() const { return m_RelationDirection.Get(); }

void KDNNodeRelationInfo::SetRelationName(const CATUnicodeString& usRelationName) {
  m_RelationName.Set(usRelationName);
}

void KDNNodeRelationInfo::SetRelationDirection(const CATUnicodeString& usRelationDirection) {
  m_RelationDirection.Set(usRelationDirection);
}

int KDNNodeRelationInfo::operator==(const KDNNodeRelationInfo& iOther) const {
  return m_RelationName == iOther.m_RelationName && m_RelationDirection == iOther.m_RelationDirection;
}

int KDNNodeRelationInfo::operator!=(const KDNNodeRelationInfo& iOther) const { return !(*this == iOther); }
