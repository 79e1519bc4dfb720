// Relation records.

#include "KDNNodeRelationInfo.h"

KDNNodeRelationInfo::KDNNodeRelationInfo() : m_usRelationDirection("UNDEFINED") {}

KDNNodeRelationInfo::KDNNodeRelationInfo(const CATUnicodeString& usRelationName,
                                         const CATUnicodeString& usRelationDirection)
    : m_usRelationName(usRelationName), m_usRelationDirection(usRelationDirection) {}

KDNNodeRelationInfo::~KDNNodeRelationInfo() = default;

const CATUnicodeString& KDNNodeRelationInfo::GetRelationName() const { return m_usRelationName; }

const CATUnicodeString& KDNNodeRelationInfo::GetRelationDirection() const { return m_usRelationDirection; }

void KDNNodeRelationInfo::SetRelationName(const CATUnicodeString& usRelationName) {
  m_usRelationName = usRelationName;
}

void KDNNodeRelationInfo::SetRelationDirection(const CATUnicodeString& usRelationDirection) {
  m_usRelationDirection = usRelationDirection;
}

int KDNNodeRelationInfo::operator==(const KDNNodeRelationInfo& iOther) const {
  return m_usRelationName == iOther.m_usRelationName && m_usRelationDirection == iOther.m_usRelationDirection;
}

int KDNNodeRelationInfo::operator!=(const KDNNodeRelationInfo& iOther) const { return !(*this == iOther); }
