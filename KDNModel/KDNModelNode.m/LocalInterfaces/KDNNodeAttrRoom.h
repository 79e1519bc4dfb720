#ifndef KDNNodeAttrRoom_h
#define KDNNodeAttrRoom_h
// The room of one node's attribute objects.
//
// A node's attribute objects are made together when its element is read and
// end together when it is read again or the node goes, so they are made in
// blocks of the node instead of one by one: a session's end gives back a
// block per node instead of an object per attribute. An object made here is
// ended by Destroy (its destructor), never by delete; its room comes back
// when the room gives back its blocks, at its end.

#include <cstddef>
#include <new>
#include <utility>

class KDNNodeAttrRoom {
 public:
  KDNNodeAttrRoom() = default;
  // Takes over the other room's blocks (the other is empty after).
  KDNNodeAttrRoom(KDNNodeAttrRoom&& ioOther) noexcept;
  KDNNodeAttrRoom(const KDNNodeAttrRoom&) = delete;
  KDNNodeAttrRoom& operator=(const KDNNodeAttrRoom&) = delete;
  KDNNodeAttrRoom& operator=(KDNNodeAttrRoom&&) = delete;
  // Gives back every block: the objects made in them must have ended.
  ~KDNNodeAttrRoom();

  // Room for iBytes more in one block, so that objects of that size in all
  // need no other block.
  void Reserve(size_t iBytes);

  // An object made in the room.
  template <class Object, class... Arguments>
  Object* Make(Arguments&&... iArguments) {
    return new (Take(sizeof(Object))) Object(std::forward<Arguments>(iArguments)...);
  }
  // Ends an object made in a room (its room stays taken until its room's
  // end); null is ignored.
  template <class Object>
  static void Destroy(Object* iObject) {
    if (iObject) iObject->~Object();
  }

  // The bytes an object of iBytes takes (blocks hand out aligned pieces).
  static constexpr size_t Piece(size_t iBytes) { return (iBytes + kAlignment - 1) / kAlignment * kAlignment; }

 private:
  static constexpr size_t kAlignment = 16;
  struct Block;

  void* Take(size_t iBytes);
  void NewBlock(size_t iBytes);

  Block* m_pBlocks = nullptr;  // newest first
  char* m_pNext = nullptr;     // the newest block's free part
  char* m_pEnd = nullptr;
};

#endif
