#ifndef KDNRepNodeContHandledObjects_h
#define KDNRepNodeContHandledObjects_h
// The PDM objects a tree update has entered, by component: whether an
// object was met already decides how far its deferred document-structure
// sub-trees are built.
//
// An open-addressed table of pointers (linear probing, at most half full),
// kept by the container from one update to the next. Every entry carries the
// number of the walk that made it: Clear starts a new walk and leaves the
// entries of the old ones as free slots, so that an update pays for the
// objects it meets, not for the size of the biggest walk before it.

#include <cstddef>
#include <cstdint>
#include <vector>

class KDNRepNodeContHandledObjects {
 public:
  // Starts a new walk: no object counts as met.
  void Clear() {
    m_Count = 0;
    if (++m_Walk == 0) {
      for (Slot& Entry : m_Slots) Entry.Walk = 0;
      m_Walk = 1;
    }
  }

  // Records the object; false when it was met already in this walk.
  bool Insert(const void* pObject) {
    if (2 * (m_Count + 1) > m_Slots.size()) Grow();
    size_t i = Home(pObject);
    for (; m_Slots[i].Walk == m_Walk; i = (i + 1) & Mask())
      if (m_Slots[i].pObject == pObject) return false;
    m_Slots[i] = Slot{pObject, m_Walk};
    ++m_Count;
    return true;
  }

  bool Contains(const void* pObject) const {
    if (m_Count == 0) return false;
    for (size_t i = Home(pObject); m_Slots[i].Walk == m_Walk; i = (i + 1) & Mask())
      if (m_Slots[i].pObject == pObject) return true;
    return false;
  }

  size_t Size() const { return m_Count; }

 private:
  struct Slot {
    const void* pObject;
    unsigned Walk;  // the walk that made the entry; another one: free
  };

  size_t Mask() const { return m_Slots.size() - 1; }
  // The high bits of the address times the golden ratio (Fibonacci hashing):
  // objects allocated one after the other spread over the table.
  size_t Home(const void* pObject) const {
    const std::uint64_t Product = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pObject)) *
                                  0x9E3779B97F4A7C15ULL;
    return static_cast<size_t>(Product >> m_Shift);
  }

  void Grow() {
    std::vector<Slot> Old(m_Slots.empty() ? 64 : 2 * m_Slots.size(), Slot{nullptr, 0});
    Old.swap(m_Slots);
    m_Shift = 64;
    for (size_t Size = m_Slots.size(); Size > 1; Size >>= 1) --m_Shift;
    for (const Slot& Entry : Old) {
      if (Entry.Walk != m_Walk) continue;
      size_t i = Home(Entry.pObject);
      while (m_Slots[i].Walk == m_Walk) i = (i + 1) & Mask();
      m_Slots[i] = Entry;
    }
  }

  std::vector<Slot> m_Slots;  // a power of two, or empty
  unsigned m_Shift = 64;
  unsigned m_Walk = 1;
  size_t m_Count = 0;
};

#endif
