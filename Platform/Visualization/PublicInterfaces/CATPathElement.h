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

  // The element nearest the leaf that implements the interface, with one
  // reference for the caller (who releases it and views it through a handle
  // of that interface); null when no element does.
  CATBaseUnknown* FindElement(const IID& iIID) const {
    for (int i = GetSize() - 1; i >= 0; i--) {
      CATBaseUnknown* pElement = _elements[static_cast<size_t>(i)];
      void* pInterface = nullptr;
      if (!pElement || FAILED(pElement->QueryInterface(iIID, &pInterface)) || !pInterface) continue;
      // The query's reference is the caller's, through the element itself
      // (one count serves the component).
      return pElement;
    }
    return nullptr;
  }

 private:
  std::vector<CATBaseUnknown_var> _elements;
};

#endif
