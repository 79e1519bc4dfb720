#ifndef KDNRecordList_h
#define KDNRecordList_h
// The value list of the shared records (transformation matrices, link,
// context-menu and relation records, instance records, create-relation
// records): an ordered list addressed by position 1 to Size() that owns a
// copy of every record it holds.
//
// - A record enters the list as a copy made with the record's copy
//   constructor; the list destroys that copy when the record is removed, when
//   the list is assigned or emptied, and when the list is destroyed (from the
//   last position to the first). The caller's record never becomes part of a
//   list; operator[] gives the held copy, which may be changed in place.
// - Copying a list copies every record; what a record shares with its copies
//   is up to the record's copy constructor.
// - Comparisons use the record's operator== ("record equality"), always
//   called on the held record with the other record as argument. A list is
//   equal to itself whatever its records say, so a list of records that are
//   never equal (create-relation records) still equals itself.
// - RemoveDuplicates exists for the lists declared with it, Swap for those
//   declared with it (KDN_RECORD_LIST_DECLARE).
//
// Positions given to operator[], RemovePosition and Swap must lie within 1
// to Size(); the raw collection underneath stops the program otherwise.
// Nothing here reports a failure.
//
// A list type is declared once, in the header named after it:
//   KDN_RECORD_LIST_DECLARE(KDNTrafoMatrix, 1, 0)  // CATListValKDNTrafoMatrix

#include <utility>

#include "CATCollec.h"
#include "CATRawColl.h"

template <class T, bool WithRemoveDuplicates, bool WithSwap>
class KDNRecordList {
 public:
  KDNRecordList() = default;
  // Room for iInitialAlloc records; the second size is accepted and ignored.
  explicit KDNRecordList(int iInitialAlloc, int iIgnored = 0) : _records(iInitialAlloc) {}
  KDNRecordList(const KDNRecordList& iOther) : _records(iOther.Size()) { Append(iOther); }
  KDNRecordList& operator=(const KDNRecordList& iOther) {
    if (this == &iOther) return *this;
    RemoveAll();
    Append(iOther);
    return *this;
  }
  // Takes the records over; iOther is left empty.
  KDNRecordList(KDNRecordList&& iOther) noexcept : _records(std::move(iOther._records)) {
    iOther._records = CATRawColl<T*>();
  }
  KDNRecordList& operator=(KDNRecordList&& iOther) noexcept {
    if (this == &iOther) return *this;
    DestroyAll();
    _records = std::move(iOther._records);
    iOther._records = CATRawColl<T*>();
    return *this;
  }
  ~KDNRecordList() { DestroyAll(); }

  int Size() const { return _records.Size(); }

  T& operator[](int iPosition) { return *_records[iPosition]; }
  const T& operator[](int iPosition) const { return *_records[iPosition]; }

  // Appends a copy of the record (which may be a record of this list).
  void Append(const T& iRecord) { _records.Append(new T(iRecord)); }
  // Appends a copy of every record of iOther, in order. The size of iOther is
  // read once, so appending a list to itself doubles it once.
  void Append(const KDNRecordList& iOther) {
    const int Count = iOther.Size();
    for (int i = 1; i <= Count; i++) Append(iOther[i]);
  }

  // The first position from iFrom to Size() whose record equals iRecord; 0
  // when there is none.
  int Locate(const T& iRecord, int iFrom = 1) const {
    for (int i = iFrom < 1 ? 1 : iFrom; i <= Size(); i++)
      if ((*this)[i] == iRecord) return i;
    return 0;
  }
  // Destroys and removes the first record equal to iRecord; returns its
  // position, 0 when there is none.
  int RemoveValue(const T& iRecord) {
    const int Position = Locate(iRecord, 1);
    if (Position > 0) RemovePosition(Position);
    return Position;
  }
  void RemovePosition(int iPosition) {
    T* pRecord = _records[iPosition];
    _records.RemovePosition(iPosition);
    delete pRecord;
  }
  void RemoveAll(CATCollec::MemoryHandling iMemory = CATCollec::ReleaseAllocation) {
    DestroyAll();
    _records.RemoveAll(iMemory);
  }

  // For each position i from 1 on, destroys every later record equal to the
  // record at i; returns how many were removed.
  int RemoveDuplicates()
    requires WithRemoveDuplicates
  {
    return RemoveDuplicatesInto(nullptr);
  }
  // The same, appending a copy of every removed record to ioRemoved first.
  void RemoveDuplicates(KDNRecordList& ioRemoved)
    requires WithRemoveDuplicates
  {
    RemoveDuplicatesInto(&ioRemoved);
  }

  void Swap(int iPosition1, int iPosition2)
    requires WithSwap
  {
    _records.Swap(iPosition1, iPosition2);
  }

  // True when the sizes differ or a pair of records at the same position is
  // unequal; false for the list itself.
  int operator!=(const KDNRecordList& iOther) const {
    if (this == &iOther) return 0;
    if (Size() != iOther.Size()) return 1;
    for (int i = 1; i <= Size(); i++)
      if (!((*this)[i] == iOther[i])) return 1;
    return 0;
  }
  int operator==(const KDNRecordList& iOther) const { return *this != iOther ? 0 : 1; }

 private:
  void DestroyAll() {
    for (int i = _records.Size(); i >= 1; i--) {
      delete _records[i];
      _records[i] = nullptr;
    }
  }

  int RemoveDuplicatesInto(KDNRecordList* pRemoved) {
    int Removed = 0;
    for (int i = 1; i <= Size(); i++) {
      // Size() is read again after each removal.
      for (int j = i + 1; j <= Size();) {
        if ((*this)[i] == (*this)[j]) {
          if (pRemoved && pRemoved != this) pRemoved->Append((*this)[j]);
          RemovePosition(j);
          Removed++;
        } else {
          j++;
        }
      }
    }
    return Removed;
  }

  CATRawColl<T*> _records;
};

// Declares the value list class CATListVal<Type>, a class of its own so that
// headers can name it with "class CATListValKDNFoo;".
#define KDN_RECORD_LIST_DECLARE(Type, WithRemoveDuplicates, WithSwap)                  \
  class CATListVal##Type : public KDNRecordList<Type, (WithRemoveDuplicates) != 0, (WithSwap) != 0> { \
   public:                                                                           \
    using KDNRecordList<Type, (WithRemoveDuplicates) != 0, (WithSwap) != 0>::KDNRecordList; \
    CATListVal##Type() = default;                                                    \
  };

#endif
