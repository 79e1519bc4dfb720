#ifndef KDNNodeRelationLists_h
#define KDNNodeRelationLists_h
// The relation lists of one side of a node, one per relation name, in the
// order they were added; counted from 1, like the other lists of the model.
//
// A list stays where it is while it is held (a list found may be used after
// another one was added), and its memory comes from the nodes' pool with
// the node: a node's end gives back nothing to the C library for its lists.

#include <utility>
#include <vector>

#include "KDNNodePool.h"
#include "KDNNodeRelationList.h"

class KDNNodeRelationLists {
 public:
  KDNNodeRelationLists() = default;
  KDNNodeRelationLists(KDNNodeRelationLists&& ioOther) noexcept { m_Lists.swap(ioOther.m_Lists); }
  KDNNodeRelationLists& operator=(KDNNodeRelationLists&& ioOther) noexcept {
    if (this != &ioOther) {
      RemoveAll();
      m_Lists.swap(ioOther.m_Lists);
    }
    return *this;
  }
  KDNNodeRelationLists(const KDNNodeRelationLists&) = delete;
  KDNNodeRelationLists& operator=(const KDNNodeRelationLists&) = delete;
  ~KDNNodeRelationLists() { RemoveAll(); }

  int Size() const { return static_cast<int>(m_Lists.size()); }
  // The list at iPosition, from 1 to Size().
  KDNNodeRelationList& operator[](int iPosition) { return *m_Lists[static_cast<size_t>(iPosition - 1)]; }
  const KDNNodeRelationList& operator[](int iPosition) const { return *m_Lists[static_cast<size_t>(iPosition - 1)]; }

  // Adds the list last (its name and nodes taken over).
  void Append(KDNNodeRelationList&& ioList) {
    m_Lists.reserve(m_Lists.size() + 1);
    void* pRoom = KDNNodePool::Take(sizeof(KDNNodeRelationList));
    m_Lists.push_back(new (pRoom) KDNNodeRelationList(std::move(ioList)));
  }

  // Every list goes; the lists are taken out first, so that a node ending
  // as its handle goes finds them gone already.
  void RemoveAll() noexcept {
    std::vector<KDNNodeRelationList*, KDNNodePool::Allocator<KDNNodeRelationList*>> Going;
    Going.swap(m_Lists);
    for (KDNNodeRelationList* pList : Going) {
      pList->~KDNNodeRelationList();
      KDNNodePool::Give(pList, sizeof(KDNNodeRelationList));
    }
  }

 private:
  std::vector<KDNNodeRelationList*, KDNNodePool::Allocator<KDNNodeRelationList*>> m_Lists;
};

#endif
