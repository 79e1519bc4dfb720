// Relation records.

#include "KDNNodeRelationInfo.h"

KDNNodeRelationInfo::KDNNodeRelationInfo() : m_RelationDirection(CATUnicodeString("UNDEFINED")) {}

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
