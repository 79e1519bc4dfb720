#ifndef KDNNodeRelationInfo_h
#define KDNNodeRelationInfo_h
// One kind of PDM relation: a relation class name with the direction in which
// it is followed ("LEFT_TO_RIGHT", "RIGHT_TO_LEFT", or "UNDEFINED" for a
// default record). Two records are equal when both texts are equal exactly.

#include "CATUnicodeString.h"

class KDNNodeRelationInfo {
 public:
  // Empty name, direction "UNDEFINED".
  KDNNodeRelationInfo();
  KDNNodeRelationInfo(const CATUnicodeString& usRelationName, const CATUnicodeString& usRelationDirection);
  KDNNodeRelationInfo(const KDNNodeRelationInfo& iOther) = default;
  KDNNodeRelationInfo& operator=(const KDNNodeRelationInfo& iOther) = default;
  virtual ~KDNNodeRelationInfo();

  const CATUnicodeString& GetRelationName() const;
  const CATUnicodeString& GetRelationDirection() const;
  void SetRelationName(const CATUnicodeString& usRelationName);
  void SetRelationDirection(const CATUnicodeString& usRelationDirection);

  int operator==(const KDNNodeRelationInfo& iOther) const;
  int operator!=(const KDNNodeRelationInfo& iOther) const;

 private:
  CATUnicodeString m_usRelationName;
  CATUnicodeString m_usRelationDirection;
};

#endif
