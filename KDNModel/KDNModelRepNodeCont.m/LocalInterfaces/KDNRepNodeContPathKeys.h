#ifndef KDNRepNodeContPathKeys_h
#define KDNRepNodeContPathKeys_h
// The PDM keys on the path of a tree update: every tree node the walk enters
// puts its PDM key on the path, and takes it off again when the walk leaves
// the node. The path is as long as the walk is deep: a chain of objects puts
// every key of the chain on it.
//
// An open-addressed table (linear probing, at most half full) of key hashes,
// each beside the place of its key's text: a look-up reads a text only where
// the hash matches. The table and the texts' places are reused by the next
// keys and by the next walks, so that a walk no deeper than an earlier one
// allocates nothing.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class KDNRepNodeContPathKeys {
 public:
  // What Enter answers for a key that is on the path already.
  static constexpr int kNotEntered = -1;

  // Puts the key on the path: the place that Leave takes back, or
  // kNotEntered when the key is on the path already (it stays there for the
  // node that put it).
  int Enter(std::u16string_view Key) {
    if (2 * (m_Count + 1) > m_Slots.size()) Grow();
    const size_t Hash = HashOf(Key);
    size_t i = Hash & Mask();
    for (; m_Slots[i].iPlace != kNotEntered; i = (i + 1) & Mask())
      if (m_Slots[i].Hash == Hash && m_Places[m_Slots[i].iPlace].Text == Key) return kNotEntered;
    int iPlace;
    if (m_FreePlaces.empty()) {
      iPlace = static_cast<int>(m_Places.size());
      m_Places.push_back(Place{std::u16string(Key), Hash});
    } else {
      iPlace = m_FreePlaces.back();
      m_FreePlaces.pop_back();
      m_Places[iPlace].Text.assign(Key.data(), Key.size());
      m_Places[iPlace].Hash = Hash;
    }
    m_Slots[i] = Slot{Hash, iPlace};
    ++m_Count;
    return iPlace;
  }

  // Takes a key put by Enter off the path again (kNotEntered: nothing).
  void Leave(int iPlace) {
    if (iPlace < 0 || static_cast<size_t>(iPlace) >= m_Places.size() || m_Slots.empty()) return;
    size_t i = m_Places[iPlace].Hash & Mask();
    while (m_Slots[i].iPlace != iPlace) {
      if (m_Slots[i].iPlace == kNotEntered) return;  // not on the path
      i = (i + 1) & Mask();
    }
    // The entries after the hole that may not stay behind it move into it,
    // so that every entry stays reachable from its home slot.
    for (size_t j = (i + 1) & Mask(); m_Slots[j].iPlace != kNotEntered; j = (j + 1) & Mask()) {
      const size_t Home = m_Slots[j].Hash & Mask();
      const bool bHomeInGap = i <= j ? (i < Home && Home <= j) : (i < Home || Home <= j);
      if (bHomeInGap) continue;
      m_Slots[i] = m_Slots[j];
      i = j;
    }
    m_Slots[i].iPlace = kNotEntered;
    m_FreePlaces.push_back(iPlace);
    --m_Count;
  }

  bool Contains(std::u16string_view Key) const {
    if (m_Count == 0) return false;
    const size_t Hash = HashOf(Key);
    for (size_t i = Hash & Mask(); m_Slots[i].iPlace != kNotEntered; i = (i + 1) & Mask())
      if (m_Slots[i].Hash == Hash && m_Places[m_Slots[i].iPlace].Text == Key) return true;
    return false;
  }

  // The number of keys on the path.
  size_t Size() const { return m_Count; }

 private:
  struct Slot {
    size_t Hash;
    int iPlace;  // kNotEntered: free
  };
  struct Place {
    std::u16string Text;
    size_t Hash;
  };

  static size_t HashOf(std::u16string_view Key) { return std::hash<std::u16string_view>()(Key); }
  size_t Mask() const { return m_Slots.size() - 1; }

  void Grow() {
    std::vector<Slot> Old(m_Slots.empty() ? 64 : 2 * m_Slots.size(), Slot{0, kNotEntered});
    Old.swap(m_Slots);
    for (const Slot& Entry : Old) {
      if (Entry.iPlace == kNotEntered) continue;
      size_t i = Entry.Hash & Mask();
      while (m_Slots[i].iPlace != kNotEntered) i = (i + 1) & Mask();
      m_Slots[i] = Entry;
    }
  }

  std::vector<Slot> m_Slots;  // a power of two, or empty
  std::vector<Place> m_Places;
  std::vector<int> m_FreePlaces;
  size_t m_Count = 0;
};

#endif
