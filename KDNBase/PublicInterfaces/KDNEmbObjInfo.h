#ifndef KDNEmbObjInfo_h
#define KDNEmbObjInfo_h
// One embedded object of a request: the name of the object-valued attribute
// of the node that holds it, and the names of the embedded object's
// attributes that are to be written, in the order they were added (repeats
// kept).
//
// Equality: two values are equal when the left one's object attribute name
// is not empty and both names are equal; the attribute lists take no part. A
// value with an empty name equals nothing, not even another value with an
// empty name.

#include "CATListOfCATUnicodeString.h"
#include "CATListVal.h"
#include "CATUnicodeString.h"

class KDNEmbObjInfo {
 public:
  KDNEmbObjInfo() = default;
  KDNEmbObjInfo(const KDNEmbObjInfo& iOther) = default;
  KDNEmbObjInfo(KDNEmbObjInfo&& iOther) noexcept = default;
  KDNEmbObjInfo& operator=(const KDNEmbObjInfo& iOther) = default;
  KDNEmbObjInfo& operator=(KDNEmbObjInfo&& iOther) noexcept = default;
  ~KDNEmbObjInfo() = default;

  // Replaces the object attribute name.
  void SetEmbObjName(const CATUnicodeString& usEmbObjName) { m_usEmbObjName = usEmbObjName; }
  const CATUnicodeString& GetEmbObjName() const { return m_usEmbObjName; }
  // Appends an attribute name.
  void AppendEmbObjAttr(const CATUnicodeString& usAttrName) { m_EmbObjAttrs.Append(usAttrName); }
  // A copy of the attribute names.
  CATListValCATUnicodeString GetEmbObjAttrList() const { return m_EmbObjAttrs; }
  // While tracing: the line "<name>:<number of attributes>", then per
  // attribute "<number>.:<attribute name>", counted from 1.
  void Print() const;

  int operator==(const KDNEmbObjInfo& iOther) const;
  int operator!=(const KDNEmbObjInfo& iOther) const { return !(*this == iOther); }

 private:
  CATUnicodeString m_usEmbObjName;
  CATListValCATUnicodeString m_EmbObjAttrs;
};

// Value list of embedded objects (deep copies). Two lists are equal when they
// have the same size and their entries are equal position by position, so a
// list holding an entry with an empty name equals only itself.
class CATListValKDNEmbObjInfo : public CATListVal<KDNEmbObjInfo> {
 public:
  using CATListVal<KDNEmbObjInfo>::CATListVal;
  CATListValKDNEmbObjInfo() = default;

  int operator==(const CATListValKDNEmbObjInfo& iOther) const {
    return this == &iOther || CATListVal<KDNEmbObjInfo>::operator==(iOther);
  }
  int operator!=(const CATListValKDNEmbObjInfo& iOther) const { return !(*this == iOther); }
};

#endif
