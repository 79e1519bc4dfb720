#ifndef CATSetValCATUnicodeString_h
#define CATSetValCATUnicodeString_h
// A set of CATUnicodeString values: each text at most once, compared exactly
// (case-sensitive, without trimming). The set owns copies of its texts.
//
//   Add(text)        1 when the text was added, 0 when the set held it;
//   Locate(text)     1 when the set holds the text, else 0;
//   RemoveValue(text) 1 when the text was taken out, 0 when it was absent;
//   RemoveAll()      empties the set;
//   Size()           the number of texts.

#include <functional>
#include <unordered_set>

#include "CATUnicodeString.h"

class CATSetValCATUnicodeString {
 public:
  CATSetValCATUnicodeString() = default;

  int Add(const CATUnicodeString& iValue) { return _values.insert(iValue).second ? 1 : 0; }
  int Locate(const CATUnicodeString& iValue) const { return _values.count(iValue) ? 1 : 0; }
  int RemoveValue(const CATUnicodeString& iValue) { return _values.erase(iValue) ? 1 : 0; }
  void RemoveAll() { _values.clear(); }
  int Size() const { return static_cast<int>(_values.size()); }

 private:
  std::unordered_set<CATUnicodeString, std::hash<CATUnicodeString>> _values;
};

#endif
