// The room of one node's attribute objects (see KDNNodeAttrRoom.h).

#include "KDNNodeAttrRoom.h"

#include "KDNNodePool.h"

// A block's header, in front of its pieces (a whole piece, so that they stay
// aligned).
struct alignas(16) KDNNodeAttrRoom::Block {
  Block* pNext;
  size_t uBytes;  // the whole block, header included
};

namespace {

// A block made without a size asked for holds a node's usual attributes.
const size_t kNodeAttrRoomBlockBytes = 768;

}  // namespace

KDNNodeAttrRoom::KDNNodeAttrRoom(KDNNodeAttrRoom&& ioOther) noexcept
    : m_pBlocks(ioOther.m_pBlocks), m_pNext(ioOther.m_pNext), m_pEnd(ioOther.m_pEnd) {
  ioOther.m_pBlocks = nullptr;
  ioOther.m_pNext = ioOther.m_pEnd = nullptr;
}

KDNNodeAttrRoom::~KDNNodeAttrRoom() {
  while (Block* pBlock = m_pBlocks) {
    m_pBlocks = pBlock->pNext;
    KDNNodePool::Give(pBlock, pBlock->uBytes);
  }
}

void KDNNodeAttrRoom::Reserve(size_t iBytes) {
  if (static_cast<size_t>(m_pEnd - m_pNext) < iBytes) NewBlock(iBytes);
}

void* KDNNodeAttrRoom::Take(size_t iBytes) {
  const size_t Bytes = Piece(iBytes);
  if (static_cast<size_t>(m_pEnd - m_pNext) < Bytes)
    NewBlock(Bytes > kNodeAttrRoomBlockBytes ? Bytes : kNodeAttrRoomBlockBytes);
  void* pPiece = m_pNext;
  m_pNext += Bytes;
  return pPiece;
}

void KDNNodeAttrRoom::NewBlock(size_t iBytes) {
  const size_t Bytes = Piece(iBytes);
  // From the nodes' pool: the rooms of nodes read together lie together.
  Block* pBlock = static_cast<Block*>(KDNNodePool::Take(sizeof(Block) + Bytes));
  pBlock->pNext = m_pBlocks;
  pBlock->uBytes = sizeof(Block) + Bytes;
  m_pBlocks = pBlock;
  m_pNext = reinterpret_cast<char*>(pBlock) + sizeof(Block);
  m_pEnd = m_pNext + Bytes;
}
