// Value lists, pointer lists and raw collections: ownership, 1-based positions,
// searching, removal, sorting and the position contract.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "CATBaseUnknown.h"
#include "CATListOfCATString.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListOfDouble.h"
#include "CATListOfInt.h"
#include "CATListPtr.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATRawCollPV.h"
#include "CATRawCollint.h"

namespace {

// An element that counts its live instances and its copies.
class TSTItem {
 public:
  static int s_alive;
  static int s_copies;
  static int s_copiesBeforeFailure;  // > 0: the copy after that many throws
  explicit TSTItem(int iValue = 0, int iTag = 0) : value(iValue), tag(iTag) { ++s_alive; }
  TSTItem(const TSTItem& iOther) : value(iOther.value), tag(iOther.tag) {
    if (s_copiesBeforeFailure > 0 && --s_copiesBeforeFailure == 0) throw std::runtime_error("copy failed");
    ++s_alive;
    ++s_copies;
  }
  TSTItem& operator=(const TSTItem&) = default;
  ~TSTItem() { --s_alive; }
  // Equality looks at the value only; the tag tells equal items apart.
  int operator==(const TSTItem& iOther) const { return value == iOther.value; }
  int value;
  int tag;
};
int TSTItem::s_alive = 0;
int TSTItem::s_copies = 0;
int TSTItem::s_copiesBeforeFailure = 0;

CATLISTV_DECLARE(TSTItem)
CATLISTP_DECLARE(TSTItem)

class ListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TSTItem::s_alive = 0;
    TSTItem::s_copies = 0;
    TSTItem::s_copiesBeforeFailure = 0;
  }
  void TearDown() override { EXPECT_EQ(TSTItem::s_alive, 0) << "an element copy leaked or was destroyed twice"; }
};

std::vector<int> Values(const CATListValTSTItem& iList) {
  std::vector<int> out;
  for (int i = 1; i <= iList.Size(); i++) out.push_back(iList[i].value);
  return out;
}

std::vector<int> Tags(const CATListValTSTItem& iList) {
  std::vector<int> out;
  for (int i = 1; i <= iList.Size(); i++) out.push_back(iList[i].tag);
  return out;
}

// ---- Value lists ----------------------------------------------------------------

TEST_F(ListTest, ValueListOwnsCopies) {
  {
    CATListValTSTItem list;
    TSTItem original(1);
    list.Append(original);
    original.value = 2;  // the list holds its own copy
    EXPECT_EQ(list[1].value, 1);
    EXPECT_EQ(TSTItem::s_alive, 2);

    list.Append(list[1]);  // appending an element of the list itself
    EXPECT_EQ(Values(list), (std::vector<int>{1, 1}));

    TSTItem& first = list[1];
    for (int i = 0; i < 100; i++) list.Append(TSTItem(i));
    first.value = 7;  // references stay valid while the element is in the list
    EXPECT_EQ(list[1].value, 7);

    CATListValTSTItem copy(list);
    copy[1].value = 8;
    EXPECT_EQ(list[1].value, 7);

    list.RemovePosition(1);
    list.RemoveAll();
    EXPECT_EQ(list.Size(), 0);
    EXPECT_EQ(TSTItem::s_alive, 1 + 102);  // original + the copy list
  }
  EXPECT_EQ(TSTItem::s_alive, 0);
}

TEST_F(ListTest, ValueListPositionsAreOneBased) {
  CATListValTSTItem list;
  list.Append(TSTItem(2));
  list.InsertAt(1, TSTItem(1));
  list.InsertAt(3, TSTItem(4));
  list.InsertBefore(3, TSTItem(3));
  list.InsertAfter(0, TSTItem(0));
  list.InsertAfter(5, TSTItem(5));
  EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3, 4, 5}));

  EXPECT_EQ(list.Locate(TSTItem(3)), 4);
  EXPECT_EQ(list.Locate(TSTItem(3), 5), 0);
  EXPECT_EQ(list.Locate(TSTItem(0), -4), 1);
  EXPECT_EQ(list.Locate(TSTItem(9)), 0);

  list.Swap(1, 6);
  list.Replace(2, TSTItem(11));
  EXPECT_EQ(Values(list), (std::vector<int>{5, 11, 2, 3, 4, 0}));
  list.Reverse();
  EXPECT_EQ(Values(list), (std::vector<int>{0, 4, 3, 2, 11, 5}));
}

TEST_F(ListTest, ValueListRemoval) {
  CATListValTSTItem list;
  const int values[] = {1, 2, 1, 3, 2, 1};
  for (int i = 0; i < 6; i++) list.Append(TSTItem(values[i], i));

  EXPECT_EQ(list.RemoveValue(TSTItem(2)), 2);  // first occurrence only
  EXPECT_EQ(Tags(list), (std::vector<int>{0, 2, 3, 4, 5}));
  EXPECT_EQ(list.RemoveValue(TSTItem(9)), 0);
  EXPECT_EQ(list.Size(), 5);
  EXPECT_EQ(list.NbOccur(TSTItem(1)), 3);

  CATListValTSTItem removed;
  EXPECT_EQ(list.RemoveDuplicates(&removed), 2);
  EXPECT_EQ(Tags(list), (std::vector<int>{0, 3, 4}));  // the first of each group stays, order kept
  EXPECT_EQ(Tags(removed), (std::vector<int>{2, 5}));
  EXPECT_EQ(TSTItem::s_alive, 5);  // moved, not copied and destroyed

  EXPECT_EQ(removed.RemoveDuplicates(), 1);
  EXPECT_EQ(TSTItem::s_alive, 4);
  EXPECT_EQ(list.RemoveDuplicates(), 0);
}

TEST_F(ListTest, ValueListEqualityAndAssignment) {
  CATListValTSTItem a, b;
  a.Append(TSTItem(1));
  a.Append(TSTItem(2));
  b.Append(TSTItem(1, 99));
  EXPECT_TRUE(a != b);
  b.Append(TSTItem(2));
  EXPECT_TRUE(a == b);  // by the elements' operator==
  b = a;
  CATListValTSTItem& same = b;
  b = same;  // self-assignment
  EXPECT_EQ(Values(b), (std::vector<int>{1, 2}));
  a.Append(a);
  EXPECT_EQ(Values(a), (std::vector<int>{1, 2, 1, 2}));
  CATListValTSTItem moved(std::move(a));
  EXPECT_EQ(moved.Size(), 4);
}

TEST_F(ListTest, QuickSortIsStableAndSafe) {
  CATListValTSTItem list;
  const int values[] = {3, 1, 2, 1, 3, 2};
  for (int i = 0; i < 6; i++) list.Append(TSTItem(values[i], i));
  // A negative result puts the first argument first: descending by value.
  list.QuickSort([](TSTItem* a, TSTItem* b) { return b->value - a->value; });
  EXPECT_EQ(Values(list), (std::vector<int>{3, 3, 2, 2, 1, 1}));
  EXPECT_EQ(Tags(list), (std::vector<int>{0, 4, 2, 5, 1, 3}));  // equal elements keep their order
  list.QuickSort([](const TSTItem& a, const TSTItem& b) { return a.value - b.value; });
  EXPECT_EQ(Values(list), (std::vector<int>{1, 1, 2, 2, 3, 3}));

  // A comparison that is not an order leaves the same elements, in some order.
  CATListValTSTItem big;
  for (int i = 0; i < 200; i++) big.Append(TSTItem(i));
  unsigned state = 12345;
  big.QuickSort([&state](TSTItem*, TSTItem*) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % 3) - 1;
  });
  std::vector<int> seen(200, 0);
  for (int i = 1; i <= big.Size(); i++) seen[static_cast<size_t>(big[i].value)]++;
  EXPECT_EQ(seen, std::vector<int>(200, 1));
  EXPECT_EQ(TSTItem::s_copies, 6 + 200);  // sorting moves pointers, never copies
}

// A copy or a comparison that fails part way leaves no element behind and
// none destroyed twice: the half-made copy is emptied, the sorted list is as
// it was.
TEST_F(ListTest, FailingCopiesAndComparisonsLeaveTheListsWhole) {
  CATListValTSTItem list;
  for (int i = 0; i < 13; i++) list.Append(TSTItem(i % 5, i));
  TSTItem::s_copiesBeforeFailure = 3;
  EXPECT_THROW(CATListValTSTItem copy(list), std::runtime_error);
  EXPECT_EQ(TSTItem::s_alive, 13);
  TSTItem::s_copiesBeforeFailure = 4;
  CATListValTSTItem target;
  target.Append(TSTItem(9, 99));
  EXPECT_THROW(target = list, std::runtime_error);
  EXPECT_EQ(Tags(target), (std::vector<int>{99}));
  EXPECT_EQ(TSTItem::s_alive, 14);

  int iCalls = 0;
  EXPECT_THROW(list.QuickSort([&iCalls](TSTItem* a, TSTItem* b) {
    if (++iCalls == 9) throw std::runtime_error("comparison failed");
    return a->value - b->value;
  }),
               std::runtime_error);
  std::vector<int> expected;
  for (int i = 0; i < 13; i++) expected.push_back(i);
  EXPECT_EQ(Tags(list), expected);
}

TEST_F(ListTest, PositionOutsideTheListAborts) {
  CATListValTSTItem list;
  list.Append(TSTItem(1));
  EXPECT_DEATH(list[0], "operator\\[\\]: position 0 is outside the collection \\(size 1\\)");
  EXPECT_DEATH(list[2], "position 2");
  EXPECT_DEATH(list.RemovePosition(2), "RemovePosition");
  EXPECT_DEATH(list.InsertAt(3, TSTItem(0)), "InsertAt");
  EXPECT_DEATH(list.InsertAfter(-1, TSTItem(0)), "InsertAfter");
  EXPECT_DEATH(list.Swap(1, 2), "Swap");
  EXPECT_DEATH(list.Replace(0, TSTItem(0)), "Replace");

  CATRawCollint ints;
  EXPECT_DEATH(ints[1], "position 1 is outside the collection \\(size 0\\)");
  CATListPtrTSTItem pointers;
  EXPECT_DEATH(pointers.RemovePosition(1), "RemovePosition");
}

TEST_F(ListTest, StringLists) {
  CATListValCATUnicodeString names;
  names.Append("b");
  names.Append("a");
  names.Append("B");
  EXPECT_EQ(names.Locate("B"), 3);  // exact, case-sensitive
  names.QuickSort([](CATUnicodeString* a, CATUnicodeString* b) { return a->SortCompare(*b); });
  EXPECT_STREQ(names[1].ConvertToChar(), "B");
  EXPECT_STREQ(names[3].ConvertToChar(), "b");

  CATListValCATString narrow;
  narrow.Append("x");
  narrow.Append("x");
  EXPECT_EQ(narrow.RemoveDuplicates(), 1);
  EXPECT_EQ(narrow.Size(), 1);
}

TEST_F(ListTest, HandleListHoldsReferences) {
  CATBaseUnknown* object = new CATBaseUnknown;  // count 1, ours
  {
    CATListValCATBaseUnknown_var handles;
    handles.Append(CATBaseUnknown_var(object));
    handles.Append(CATBaseUnknown_var(object));
    EXPECT_EQ(object->AddRef(), 4u);  // ours, two list elements, this call
    object->Release();
    EXPECT_EQ(handles.Locate(CATBaseUnknown_var(object)), 1);
    handles.RemovePosition(1);
    EXPECT_EQ(object->AddRef(), 3u);
    object->Release();
    EXPECT_EQ(handles.Locate(NULL_var), 0);
  }
  EXPECT_EQ(object->AddRef(), 2u);  // the list released its references
  object->Release();
  object->Release();
}

// ---- Pointer lists and raw collections --------------------------------------------------

TEST_F(ListTest, PointerListDoesNotOwn) {
  TSTItem a(1), b(2), c(3);
  {
    CATListPtrTSTItem list;
    list.Append(&a);
    list.Append(&b);
    list.Append(nullptr);
    list.Append(&a);
    list.InsertAt(1, &c);
    EXPECT_EQ(list.Size(), 5);
    EXPECT_EQ(list[1], &c);
    EXPECT_EQ(list.Locate(&a), 2);
    EXPECT_EQ(list.Locate(&a, 3), 5);
    EXPECT_EQ(list.NbOccur(&a), 2);
    EXPECT_EQ(list.RemoveNulls(), 1);
    EXPECT_EQ(list.RemoveValue(&b), 3);
    EXPECT_EQ(list.RemoveValue(&b), 0);
    EXPECT_EQ(list.RemoveDuplicates(), 1);
    EXPECT_EQ(list.Size(), 2);
    list.RemoveAll();
    EXPECT_EQ(TSTItem::s_alive, 3);
  }
  EXPECT_EQ(TSTItem::s_alive, 3);  // the objects are the caller's
  EXPECT_EQ(a.value + b.value + c.value, 6);
  EXPECT_EQ(TSTItem::s_copies, 0);
}

TEST_F(ListTest, PointerListSetOperations) {
  TSTItem items[4] = {TSTItem(0), TSTItem(1), TSTItem(2), TSTItem(3)};
  TSTItem* array[] = {&items[2], &items[0], &items[1], &items[3]};
  CATListPtrTSTItem l1(array, 4);
  CATListPtrTSTItem l2;
  l2.Append(&items[3]);
  l2.Append(&items[0]);
  CATListPtrTSTItem both;
  both.Append(&items[0]);
  CATListPtrTSTItem::Intersection(l1, l2, both);
  ASSERT_EQ(both.Size(), 2);
  EXPECT_EQ(both[1], &items[0]);
  EXPECT_EQ(both[2], &items[3]);

  auto byValue = [](TSTItem* a, TSTItem* b) { return a->value - b->value; };
  l1.QuickSort(byValue);
  for (int i = 1; i <= 4; i++) EXPECT_EQ(l1[i], &items[i - 1]);
  EXPECT_EQ(CATListPtrTSTItem::Compare(l1, l2, byValue), -1);
  EXPECT_EQ(CATListPtrTSTItem::Compare(l1, l1, byValue), 0);
  EXPECT_EQ(CATListPtrTSTItem::Compare(l2, l1, byValue), 1);

  TSTItem* out[3] = {};
  EXPECT_EQ(l1.FillArray(out, 3), 3);
  EXPECT_EQ(out[2], &items[2]);
}

TEST_F(ListTest, RawCollections) {
  CATRawCollint ints(0);
  const int values[] = {5, 3, 5, 1};
  for (int v : values) ints.Append(v);
  EXPECT_EQ(ints.Locate(5), 1);
  EXPECT_EQ(ints.Locate(5, 2), 3);
  EXPECT_EQ(ints.RemoveValue(5), 1);
  EXPECT_EQ(ints.Size(), 3);
  ints.QuickSort([](const void* a, const void* b) {  // qsort style: addresses of the ints
    return *static_cast<const int*>(a) - *static_cast<const int*>(b);
  });
  EXPECT_EQ(ints[1], 1);
  EXPECT_EQ(ints[3], 5);
  CATListOfInt copy = ints;
  EXPECT_TRUE(copy == ints);
  copy[1] = 9;
  EXPECT_TRUE(copy != ints);

  CATListOfDouble doubles;
  doubles.Append(0.5);
  EXPECT_EQ(doubles.Locate(0.5), 1);

  // Records sorted by a comparison that receives the stored pointers.
  struct Record {
    int time;
  } r1{30}, r2{10}, r3{20};
  CATRawCollPV records;
  records.Append(&r1);
  records.Append(&r2);
  records.Append(&r3);
  records.QuickSort([](const void* a, const void* b) {
    return static_cast<const Record*>(a)->time - static_cast<const Record*>(b)->time;
  });
  EXPECT_EQ(records[1], &r2);
  EXPECT_EQ(records[2], &r3);
  EXPECT_EQ(records[3], &r1);
}

// ---- Duplicates ------------------------------------------------------------------

// A record with a hash of its own that counts the comparisons made.
struct TSTHashedRecord {
  static long s_compares;
  int value;
  int tag;
  bool operator==(const TSTHashedRecord& iOther) const {
    ++s_compares;
    return value == iOther.value;
  }
};
long TSTHashedRecord::s_compares = 0;

}  // namespace

namespace std {
template <>
struct hash<TSTHashedRecord> {
  size_t operator()(const TSTHashedRecord& iRecord) const noexcept { return std::hash<int>()(iRecord.value); }
};
}  // namespace std

namespace {

template <class List>
std::vector<int> RecordTags(const List& iList) {
  std::vector<int> out;
  for (int i = 1; i <= iList.Size(); i++) out.push_back(iList[i].tag);
  return out;
}

// Elements with a hash are looked up by it: each is compared only with an
// earlier one of the same hash, not with all earlier ones (millions of
// comparisons here). The first of each group stays; the others go, in order.
TEST_F(ListTest, RemoveDuplicatesComparesOnlyElementsOfEqualHash) {
  const int kCount = 4000, kDistinct = 1000;
  CATListVal<TSTHashedRecord> list;
  CATRawColl<TSTHashedRecord> raw;
  std::vector<int> keptTags, removedTags;
  for (int i = 0; i < kCount; i++) {
    TSTHashedRecord r{(i * 7) % kDistinct, i};  // the first kDistinct values differ
    list.Append(r);
    raw.Append(r);
    (i < kDistinct ? keptTags : removedTags).push_back(i);
  }

  TSTHashedRecord::s_compares = 0;
  CATListVal<TSTHashedRecord> removed;
  removed.Append(TSTHashedRecord{-1, -1});
  EXPECT_EQ(list.RemoveDuplicates(&removed), kCount - kDistinct);
  EXPECT_LE(TSTHashedRecord::s_compares, kCount);
  EXPECT_EQ(RecordTags(list), keptTags);
  removedTags.insert(removedTags.begin(), -1);
  EXPECT_EQ(RecordTags(removed), removedTags);

  TSTHashedRecord::s_compares = 0;
  CATRawColl<TSTHashedRecord> rawRemoved;
  rawRemoved.Append(TSTHashedRecord{-1, -1});
  EXPECT_EQ(raw.RemoveDuplicates(&rawRemoved), kCount - kDistinct);
  EXPECT_LE(TSTHashedRecord::s_compares, kCount);
  EXPECT_EQ(RecordTags(raw), keptTags);
  EXPECT_EQ(RecordTags(rawRemoved), removedTags);

  // Given itself as the list of removed ones, a list just drops them.
  list.Append(list[1]);
  raw.Append(raw[1]);
  EXPECT_EQ(list.RemoveDuplicates(&list), 1);
  EXPECT_EQ(raw.RemoveDuplicates(&raw), 1);
  EXPECT_EQ(RecordTags(list), keptTags);
  EXPECT_EQ(RecordTags(raw), keptTags);
}

// The hashes agree with each element type's equality: what stays and what
// goes is what comparing every pair would give.
TEST_F(ListTest, RemoveDuplicatesAgreesWithEachKindOfEquality) {
  CATListOfInt ints;
  for (int v : {3, 1, 3, 3, 2, 1, -1, -1}) ints.Append(v);
  CATListOfInt intsRemoved;
  EXPECT_EQ(ints.RemoveDuplicates(&intsRemoved), 4);
  EXPECT_EQ(ints, CATListOfInt(std::vector<int>{3, 1, 2, -1}.data(), 4));
  EXPECT_EQ(intsRemoved, CATListOfInt(std::vector<int>{3, 3, 1, -1}.data(), 4));

  // 0.0 and -0.0 are equal; a NaN equals nothing, not even another NaN.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  CATListOfDouble doubles;
  for (double v : {0.0, -0.0, nan, nan, 1.5, 1.5, inf, -inf, inf}) doubles.Append(v);
  CATListOfDouble doublesRemoved;
  EXPECT_EQ(doubles.RemoveDuplicates(&doublesRemoved), 3);
  ASSERT_EQ(doubles.Size(), 6);
  EXPECT_TRUE(doubles[1] == 0.0 && !std::signbit(doubles[1]));
  EXPECT_TRUE(std::isnan(doubles[2]) && std::isnan(doubles[3]));
  EXPECT_EQ(doubles[4], 1.5);
  EXPECT_EQ(doubles[5], inf);
  EXPECT_EQ(doubles[6], -inf);
  ASSERT_EQ(doublesRemoved.Size(), 3);
  EXPECT_TRUE(doublesRemoved[1] == 0.0 && std::signbit(doublesRemoved[1]));
  EXPECT_EQ(doublesRemoved[2], 1.5);
  EXPECT_EQ(doublesRemoved[3], inf);

  // Pointers by address, null included.
  TSTItem a(1), b(1);
  CATListPtrTSTItem pointers;
  for (TSTItem* p : {&a, static_cast<TSTItem*>(nullptr), &b, &a, static_cast<TSTItem*>(nullptr)})
    pointers.Append(p);
  CATListPtrTSTItem pointersRemoved;
  EXPECT_EQ(pointers.RemoveDuplicates(&pointersRemoved), 2);
  ASSERT_EQ(pointers.Size(), 3);
  EXPECT_EQ(pointers[1], &a);
  EXPECT_EQ(pointers[2], nullptr);
  EXPECT_EQ(pointers[3], &b);
  ASSERT_EQ(pointersRemoved.Size(), 2);
  EXPECT_EQ(pointersRemoved[1], &a);
  EXPECT_EQ(pointersRemoved[2], nullptr);

  // Texts by their characters, case included.
  CATListValCATUnicodeString texts;
  for (const char* t : {"a", "b", "a", "A", "b", "\xC3\xA9t\xC3\xA9", "", "\xC3\xA9t\xC3\xA9", ""})
    texts.Append(t);
  CATListValCATUnicodeString textsRemoved;
  EXPECT_EQ(texts.RemoveDuplicates(&textsRemoved), 4);
  std::vector<std::string> kept, gone;
  for (int i = 1; i <= texts.Size(); i++) kept.push_back(texts[i].ConvertToChar());
  for (int i = 1; i <= textsRemoved.Size(); i++) gone.push_back(textsRemoved[i].ConvertToChar());
  EXPECT_EQ(kept, (std::vector<std::string>{"a", "b", "A", "\xC3\xA9t\xC3\xA9", ""}));
  EXPECT_EQ(gone, (std::vector<std::string>{"a", "b", "\xC3\xA9t\xC3\xA9", ""}));

  CATListValCATString names;
  for (const char* t : {"x", "y", "x", "X", "y"}) names.Append(t);
  CATListValCATString namesRemoved;
  EXPECT_EQ(names.RemoveDuplicates(&namesRemoved), 2);
  ASSERT_EQ(names.Size(), 3);
  EXPECT_TRUE(names[1] == "x" && names[2] == "y" && names[3] == "X");
  ASSERT_EQ(namesRemoved.Size(), 2);
  EXPECT_TRUE(namesRemoved[1] == "x" && namesRemoved[2] == "y");
}

// Elements live in room the list keeps in blocks and reuses: whatever the
// mix of insertions and removals, every element keeps its address while it is
// in the list, each is destroyed once, and the list reads as the same
// operations on a plain vector.
TEST_F(ListTest, ElementsKeepTheirPlaceThroughEveryChange) {
  CATListValTSTItem list;
  std::vector<int> model;
  std::vector<const TSTItem*> places;
  auto Check = [&](const char* iStep) {
    ASSERT_EQ(Values(list), model) << iStep;
    ASSERT_EQ(TSTItem::s_alive, static_cast<int>(model.size())) << iStep;
  };
  unsigned seed = 12345;
  auto Next = [&seed](unsigned iBound) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % iBound;
  };
  for (int round = 0; round < 3000; ++round) {
    const unsigned op = Next(10);
    const int size = list.Size();
    if (op < 5 || size == 0) {
      list.Append(TSTItem(round));
      model.push_back(round);
    } else if (op == 5) {
      const int at = static_cast<int>(Next(static_cast<unsigned>(size) + 1)) + 1;
      list.InsertAt(at, TSTItem(round));
      model.insert(model.begin() + (at - 1), round);
    } else if (op == 6 || op == 7) {
      const int at = static_cast<int>(Next(static_cast<unsigned>(size))) + 1;
      list.RemovePosition(at);
      model.erase(model.begin() + (at - 1));
    } else if (op == 8) {
      const int at = static_cast<int>(Next(static_cast<unsigned>(size))) + 1;
      list.Replace(at, list[at]);  // replaced by a copy of itself
    } else {
      list.Swap(1, size);
      std::swap(model.front(), model.back());
    }
    if (round % 500 == 499) Check("after a run of changes");
    if (round == 1500) {
      // Addresses of the elements now; none moves while only others change.
      places.clear();
      for (int i = 1; i <= list.Size(); ++i) places.push_back(&list[i]);
      const int keep = list.Size();
      for (int i = 0; i < 200; ++i) list.Append(TSTItem(-i));
      for (int i = 0; i < 200; ++i) list.RemovePosition(keep + 1);
      for (int i = 1; i <= keep; ++i) ASSERT_EQ(&list[i], places[static_cast<size_t>(i - 1)]);
    }
  }
  Check("at the end");

  // Emptied keeping its room, the list is used again as a new one.
  list.RemoveAll(CATCollec::KeepAllocation);
  model.clear();
  Check("emptied, room kept");
  for (int i = 0; i < 50; ++i) {
    list.Append(TSTItem(i));
    model.push_back(i);
  }
  Check("filled again");

  // Moved, the elements stay where they are; the source is empty and usable.
  const TSTItem* first = &list[1];
  CATListValTSTItem moved(std::move(list));
  EXPECT_EQ(&moved[1], first);
  EXPECT_EQ(list.Size(), 0);
  list.Append(TSTItem(1));
  CATListValTSTItem assigned;
  assigned.Append(TSTItem(9));
  assigned = std::move(moved);
  EXPECT_EQ(&assigned[1], first);
  EXPECT_EQ(Values(assigned), model);
  EXPECT_EQ(TSTItem::s_alive, 51);
  list.RemoveAll();
  assigned.RemoveAll();
  EXPECT_EQ(TSTItem::s_alive, 0);
}

// Handles moved between lists (the duplicates handed out) and reserved lists
// keep exact reference counts.
TEST_F(ListTest, HandleListsCountReferencesThroughMovesAndRemovals) {
  CATBaseUnknown* a = new CATBaseUnknown;
  CATBaseUnknown* b = new CATBaseUnknown;
  auto Count = [](CATBaseUnknown* iObject) {
    const ULONG n = iObject->AddRef();
    iObject->Release();
    return n - 1;  // without this call's own reference
  };
  {
    CATListValCATBaseUnknown_var handles(16);
    for (int i = 0; i < 40; ++i) handles.Append(CATBaseUnknown_var(i % 2 ? a : b));
    EXPECT_EQ(Count(a), 21u);
    CATListValCATBaseUnknown_var removed;
    removed.Append(CATBaseUnknown_var(a));
    EXPECT_EQ(handles.RemoveDuplicates(&removed), 38);
    ASSERT_EQ(handles.Size(), 2);
    EXPECT_TRUE(handles[1] == b && handles[2] == a);
    ASSERT_EQ(removed.Size(), 39);
    EXPECT_EQ(Count(a), 22u);  // ours, 1 kept, 20 removed handed over
    EXPECT_EQ(Count(b), 21u);
    CATListValCATBaseUnknown_var copy(removed);
    EXPECT_EQ(Count(a), 42u);
    copy.RemoveAll(CATCollec::KeepAllocation);
    removed.RemoveValue(CATBaseUnknown_var(b));
    EXPECT_EQ(Count(b), 20u);
  }
  EXPECT_EQ(Count(a), 1u);
  EXPECT_EQ(Count(b), 1u);
  a->Release();
  b->Release();
}

}  // namespace
