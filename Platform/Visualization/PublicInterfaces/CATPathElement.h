#ifndef CATPathElement_h
#define CATPathElement_h
// A path of objects from a root down to a selected object, as the selection
// and the highlight know it. The path holds one reference on each of its
// objects. Elements are numbered from 0 (the root).

#include <cstddef>
#include <vector>

#include "CATBaseUnknown.h"

class CATPathElement : public virtual CATBaseUnknown {
 public:
  // A path holding the root alone (none when iRoot is null).
  explicit CATPathElement(CATBaseUnknown* iRoot = nullptr) {
    if (iRoot) AddChildElement(iRoot);
  }

  // Appends an object below the last one; null is ignored.
  void AddChildElement(CATBaseUnknown* iChild) {
    if (iChild) _elements.emplace_back(iChild);
  }

  int GetSize() const { return static_cast<int>(_elements.size()); }

  // The object at iIndex (0 to GetSize() - 1; no reference added), or null
  // outside the path.
  CATBaseUnknown* operator[](int iIndex) const {
    if (iIndex < 0 || iIndex >= GetSize()) return nullptr;
    return _elements[static_cast<size_t>(iIndex)];
  }

 private:
  std::vector<CATBaseUnknown_var> _elements;
};

#endif
