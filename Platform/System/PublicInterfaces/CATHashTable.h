#ifndef CATHashTable_h
#define CATHashTable_h
// Hash table of untyped element pointers.
//
// The table is built from a hash callback, a compare callback (0 when two
// elements are equal) and a bucket count. It stores pointers only: it never
// copies, owns or destroys an element. Equal elements must have equal hashes.
// A table holds at most one element of each equality class; elements with the
// same hash that are not equal are all kept.
//
// Memory. The bucket count given is a size class, not an allocation: a table
// allocates nothing until its first insertion, starts with a few buckets and
// doubles them as elements arrive (and drops them again in RemoveAll). A table
// created for millions of elements and holding a handful costs a handful.
//
// Iteration order is the order of insertion (an element replaced by removal
// and reinsertion moves to the end). Callers should rely only on it being
// deterministic for a given history: every element visited once.
//
// Walking the table:
//   for (void* p = t.Next(nullptr); p; p = t.Next(p)) ...   // by element
//   int pos = 0; while (void* p = t.Next(pos)) ...          // by position
//   for (int i = 0; i < t.Size(); i++) t.Get(i) ...        // by index
// The walk by position is not disturbed by removing elements, the current
// one included. The walk by element needs the current element to be still in
// the table when the next one is asked for (fetch the next one first when
// removing). An insertion during a walk may renumber positions: start over.
//
// Callbacks left null stand for pointer identity (hash of the address,
// equality of the addresses).
//
// A table is used by one thread at a time, for reading as well (Get keeps a
// cursor).

#include <cstddef>
#include <vector>

class CATHashTable {
 public:
  typedef unsigned int (*PFHash)(void*);
  typedef int (*PFCompare)(void*, void*);

  explicit CATHashTable(int iDimension = 0);
  CATHashTable(PFHash iHash, PFCompare iCompare, int iDimension = 0);
  CATHashTable(int iDimension, PFHash iHash, PFCompare iCompare);
  // A copy holds the same element pointers in the same order, with the same
  // callbacks.
  CATHashTable(const CATHashTable& iOther);
  CATHashTable(CATHashTable&& iOther) noexcept;
  // Makes this table a copy of iOther (element pointers shared, not copied;
  // callbacks taken over). The elements this table held are left alone.
  CATHashTable& operator=(const CATHashTable& iOther);
  CATHashTable& operator=(CATHashTable&& iOther) noexcept;
  virtual ~CATHashTable();

  // Inserts iElem. Returns 1 when inserted, 0 when refused: iElem is null or
  // an element equal to it (by the compare callback) is already stored; the
  // table is then unchanged.
  int Insert(void* iElem);
  // The stored element equal to iElem, or null.
  void* Locate(void* iElem) const;
  // A stored element whose hash is iHash (the earliest inserted of them), or
  // null. Other elements with the same hash are found by Locate or a walk.
  void* KeyLocate(unsigned int iHash) const;
  // Removes the stored element equal to iElem and returns it (null when there
  // is none). The element is not destroyed.
  void* Remove(void* iElem);
  // Empties the table without destroying any element; frees the buckets.
  void RemoveAll();

  int Size() const noexcept { return _size; }

  // The first element when iPrevious is null; else the element after the
  // stored element iPrevious (the same pointer), or null at the end or when
  // iPrevious is not in the table.
  void* Next(const void* iPrevious) const;
  // Start with ioPosition = 0: returns the next element and moves ioPosition
  // past it; null at the end.
  void* Next(int& ioPosition) const;
  // The element of index iIndex (0..Size()-1) in iteration order, or null.
  void* Get(int iIndex) const;

  // Calls iFunction on each element in turn until one call returns non-zero;
  // returns that value, or 0. iFunction may remove the element it is given.
  int Apply(int (*iFunction)(void* iElem));

  // The bucket count given at construction.
  int GetDimension() const noexcept { return _dimension; }
  // The buckets currently allocated (0 before the first insertion).
  int GetBucketCount() const noexcept { return static_cast<int>(_buckets.size()); }

 protected:
  // How the table calls its callbacks: the callback as given (converted to a
  // generic function pointer) and a thunk that converts it back and calls it.
  typedef void (*AnyFunction)();
  typedef unsigned int (*HashThunk)(AnyFunction iHash, void* iElem);
  typedef int (*CompareThunk)(AnyFunction iCompare, void* iElem1, void* iElem2);
  struct Callbacks {
    AnyFunction hash;
    HashThunk hashThunk;
    AnyFunction compare;
    CompareThunk compareThunk;
  };
  CATHashTable(const Callbacks& iCallbacks, int iDimension);
  static Callbacks UntypedCallbacks(PFHash iHash, PFCompare iCompare);

 private:
  struct Entry {
    void* elem;        // null: removed
    unsigned int hash;
    int chain;         // next entry of the same bucket, -1 at the end
  };

  unsigned int HashOf(void* iElem) const { return _callbacks.hashThunk(_callbacks.hash, iElem); }
  bool Equal(void* iStored, void* iElem) const { return _callbacks.compareThunk(_callbacks.compare, iStored, iElem) == 0; }
  int FindEntry(void* iElem, unsigned int iHash) const;
  int FindIdentical(const void* iElem) const;
  size_t BucketOf(unsigned int iHash) const;
  void Rebuild(size_t iBucketCount);
  void CopyFrom(const CATHashTable& iOther);

  Callbacks _callbacks;
  int _dimension;
  int _size;
  int _holes;
  std::vector<Entry> _entries;  // in insertion order, with holes
  std::vector<int> _buckets;    // first entry of each chain, -1 when empty
  int _bucketBits;
  // Where the last Get found its element, so that Get over all indexes stays
  // linear while removals have left holes. A table is used by one thread at a
  // time, for reading as well.
  mutable int _getCursorIndex = -1;
  mutable size_t _getCursorEntry = 0;
};

#endif
