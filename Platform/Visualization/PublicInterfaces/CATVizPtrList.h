#ifndef CATVizPtrList_h
#define CATVizPtrList_h
// A list of pointers of the visualisation (viewpoints, representations),
// counted from 0. It owns nothing: whoever made the objects keeps them.

#include <cstddef>
#include <vector>

template <class T>
class CATVizPtrList {
 public:
  int Size() const { return static_cast<int>(_items.size()); }
  void Append(T* iItem) { _items.push_back(iItem); }
  void RemoveAll() { _items.clear(); }
  // The element at iIndex (0 to Size() - 1), null outside.
  T* operator[](int iIndex) const {
    return iIndex >= 0 && iIndex < Size() ? _items[static_cast<size_t>(iIndex)] : nullptr;
  }

 private:
  std::vector<T*> _items;
};

#endif
