#ifndef KDNHashTableValue_h
#define KDNHashTableValue_h
// The base of the typed hash-table values.
//
// A value carries its own key, the 32-bit hash of that key (computed once, see
// KDNHashTableUtil.h) and the name of its kind. Tables of values are the typed
// platform tables CATHashTab<value class> (CATHashTabKDNHashTableValue and one
// per kind, each usable as CATHashTabKDNHashTableValue), built with the kind's
// Hash and Compare callbacks:
//
//   CATHashTabKDNHashTableStringValue ht(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
//                                        KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
//
// A table holds values of its own kind only, at most one per key, and owns
// them: values are created with new, handed to a table with
// KDNHashTableUtil::Insert or SetAdd, and leave it through Remove, RemoveAll
// or a replacing Insert. A table that owns values is emptied with
// KDNHashTableUtil::RemoveAll and deletion before it is destroyed. Values are
// never copied.

#include "CATHashTab.h"
#include "CATString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNHashTableValue {
 public:
  virtual ~KDNHashTableValue();

  // The value as text. The base gives E_FAIL without an error and leaves the
  // output alone; the string, object and update-record values override it.
  virtual HRESULT ValueToString(CATUnicodeString* pusValue) const;

  const CATUnicodeString& GetKey() const { return m_usKey; }
  const unsigned int& GetKeyHash() const { return m_KeyHash; }
  // The name of the value's kind ("KDNHashTableStringValue", ...): a copy of
  // the kind's own constant text, never null.
  const char* GetTypeName() const { return m_TypeName.CastToCharPtr(); }
  // 1 when the kind's name is iTypeName, else 0.
  int IsAKindOf(const CATUnicodeString& iTypeName) const;

  // Equal when the keys are equal, whatever the kinds and payloads.
  int operator==(const KDNHashTableValue& iOther) const;
  int operator!=(const KDNHashTableValue& iOther) const { return !(*this == iOther); }

  // The callbacks of every table of values: the stored key hash; 0 when equal,
  // 1 when different, -2 when a pointer is null.
  static unsigned int Hash(KDNHashTableValue* pAttr);
  static int Compare(KDNHashTableValue* pAttr1, KDNHashTableValue* pAttr2);

 protected:
  KDNHashTableValue(const CATUnicodeString& iKey, const char* iTypeName);
  KDNHashTableValue(const KDNHashTableValue&) = default;
  KDNHashTableValue& operator=(const KDNHashTableValue&) = default;

 private:
  CATUnicodeString m_usKey;
  unsigned int m_KeyHash;
  CATString m_TypeName;
};

// The typed tables are classes, so that they can be declared ahead
// ("class CATHashTabKDNHashTableStringValue;"). CATHashTabKDNHashTableValue is
// the table of values of any kind; the table of each kind derives from it
// (CATHashTab<kind, CATHashTabKDNHashTableValue>) and so stands for it in the
// operations of KDNHashTableUtil. A table of a kind holds values of that kind
// only: CanHold tells, and the insertions of KDNHashTableUtil refuse any other.
class CATHashTabKDNHashTableValue : public CATHashTab<KDNHashTableValue> {
 public:
  using CATHashTab<KDNHashTableValue>::CATHashTab;
  // 1 when the table may hold the value.
  virtual int CanHold(const KDNHashTableValue* pValue) const { return pValue != nullptr; }
};

#define KDN_HTAB_DECLARE(Elem)                                                    \
  class CATHashTab##Elem : public CATHashTab<Elem, CATHashTabKDNHashTableValue> { \
   public:                                                                        \
    using CATHashTab<Elem, CATHashTabKDNHashTableValue>::CATHashTab;              \
    int CanHold(const KDNHashTableValue* pValue) const override {                 \
      return dynamic_cast<const Elem*>(pValue) != nullptr;                        \
    }                                                                             \
  };

#endif
