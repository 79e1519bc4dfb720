// Hash tables: refusal of equal elements, elements sharing a hash, removal
// during walks, emptying without destroying, typed tables standing for their
// base table, and memory that follows the content rather than the bucket count.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CATHashTab.h"
#include "CATHashTable.h"

namespace {

// Elements keyed by a name, with a hash that can be forced so that distinct
// keys collide.
class TSTValue {
 public:
  static int s_alive;
  TSTValue(std::string iKey, unsigned int iHash) : key(std::move(iKey)), hash(iHash) { ++s_alive; }
  virtual ~TSTValue() { --s_alive; }
  virtual int Kind() const { return 0; }
  int IsEmptyKey() { return key.empty(); }

  static unsigned int Hash(TSTValue* iValue) { return iValue->hash; }
  static int Compare(TSTValue* iValue1, TSTValue* iValue2) {
    if (!iValue1 || !iValue2) return -2;
    return iValue1->key == iValue2->key ? 0 : 1;
  }

  std::string key;
  unsigned int hash;
};
int TSTValue::s_alive = 0;

class TSTStringValue : public TSTValue {
 public:
  TSTStringValue(std::string iKey, unsigned int iHash, std::string iText)
      : TSTValue(std::move(iKey), iHash), text(std::move(iText)) {}
  int Kind() const override { return 1; }
  static unsigned int Hash(TSTStringValue* iValue) { return iValue->hash; }
  static int Compare(TSTStringValue* iValue1, TSTStringValue* iValue2) { return TSTValue::Compare(iValue1, iValue2); }
  std::string text;
};

CATHTAB_DECLARE(TSTValue)
CATHTAB_DECLARE_DERIVED(TSTStringValue, TSTValue)

// Walks a table through the base type, as generic code does.
std::vector<std::string> KeysOf(const CATHashTabTSTValue& iTable) {
  std::vector<std::string> keys;
  for (TSTValue* v = iTable.Next(static_cast<const TSTValue*>(nullptr)); v; v = iTable.Next(v)) keys.push_back(v->key);
  return keys;
}

class HashTableTest : public ::testing::Test {
 protected:
  void SetUp() override { TSTValue::s_alive = 0; }
  void TearDown() override {
    for (TSTValue* v : _owned) delete v;
    EXPECT_EQ(TSTValue::s_alive, 0);
  }
  // A value that the fixture destroys at the end (never the table).
  TSTValue* Make(const std::string& iKey, unsigned int iHash) {
    _owned.push_back(new TSTValue(iKey, iHash));
    return _owned.back();
  }
  std::vector<TSTValue*> _owned;
};

TEST_F(HashTableTest, InsertRefusesAnEqualElement) {
  CATHashTabTSTValue table(&TSTValue::Hash, &TSTValue::Compare, 100);
  TSTValue* a = Make("a", 1);
  TSTValue* otherA = Make("a", 1);
  EXPECT_EQ(table.Insert(a), 1);
  EXPECT_EQ(table.Insert(otherA), 0);  // equal by Compare: refused
  EXPECT_EQ(table.Insert(a), 0);
  EXPECT_EQ(table.Insert(nullptr), 0);
  EXPECT_EQ(table.Size(), 1);
  EXPECT_EQ(table.Locate(otherA), a);  // the stored element is returned
  EXPECT_EQ(table.KeyLocate(1), a);
  EXPECT_EQ(table.KeyLocate(2), nullptr);
  EXPECT_EQ(table.Remove(otherA), a);  // removes the stored one, equal by Compare
  EXPECT_EQ(table.Size(), 0);
  EXPECT_EQ(table.Remove(a), nullptr);
  EXPECT_EQ(table.Locate(a), nullptr);
}

TEST_F(HashTableTest, DistinctKeysWithOneHash) {
  CATHashTabTSTValue table(&TSTValue::Hash, &TSTValue::Compare, 2000000);
  TSTValue* first = Make("first", 7);
  TSTValue* second = Make("second", 7);
  TSTValue* third = Make("third", 8);
  ASSERT_EQ(table.Insert(first), 1);
  ASSERT_EQ(table.Insert(second), 1);
  ASSERT_EQ(table.Insert(third), 1);
  EXPECT_EQ(table.Size(), 3);

  EXPECT_EQ(table.KeyLocate(7), first);  // the earliest inserted of those with the hash
  EXPECT_EQ(table.Locate(second), second);
  TSTValue probe("second", 7);
  EXPECT_EQ(table.Locate(&probe), second);

  // The fallback scan of a caller finds the one KeyLocate does not return.
  TSTValue* found = nullptr;
  for (TSTValue* v = table.Next(static_cast<const TSTValue*>(nullptr)); v && !found; v = table.Next(v))
    if (v->hash == 7 && v->key == "second") found = v;
  EXPECT_EQ(found, second);

  EXPECT_EQ(table.Remove(first), first);
  EXPECT_EQ(table.KeyLocate(7), second);
  EXPECT_EQ(table.Remove(second), second);
  EXPECT_EQ(table.KeyLocate(7), nullptr);
  EXPECT_EQ(table.KeyLocate(8), third);
}

TEST_F(HashTableTest, IterationFollowsInsertionThroughGrowth) {
  CATHashTabTSTValue table(&TSTValue::Hash, &TSTValue::Compare, 20);
  std::vector<std::string> expected;
  for (int i = 0; i < 1000; i++) {
    std::string key = "k" + std::to_string(i);
    table.Insert(Make(key, static_cast<unsigned int>(i % 37)));  // many shared hashes
    expected.push_back(key);
  }
  EXPECT_EQ(KeysOf(table), expected);
  for (int i = 0; i < table.Size(); i++) EXPECT_EQ(table.Get(i)->key, expected[static_cast<size_t>(i)]);
  EXPECT_EQ(table.Get(-1), nullptr);
  EXPECT_EQ(table.Get(1000), nullptr);

  // Removing some and walking again: the rest keep their order, also by index.
  for (int i = 0; i < 1000; i += 3) {
    TSTValue probe("k" + std::to_string(i), static_cast<unsigned int>(i % 37));
    ASSERT_NE(table.Remove(&probe), nullptr);
  }
  std::vector<std::string> rest;
  for (int i = 0; i < 1000; i++)
    if (i % 3) rest.push_back("k" + std::to_string(i));
  EXPECT_EQ(KeysOf(table), rest);
  ASSERT_EQ(table.Size(), static_cast<int>(rest.size()));
  for (int i = 0; i < table.Size(); i++) EXPECT_EQ(table.Get(i)->key, rest[static_cast<size_t>(i)]);
  EXPECT_EQ(table.Get(5)->key, rest[5]);  // out of sequence
  TSTValue firstProbe(rest[0], 1 % 37);
  ASSERT_NE(table.Remove(&firstProbe), nullptr);  // removal after indexed access renumbers
  EXPECT_EQ(table.Get(5)->key, rest[6]);
  EXPECT_EQ(table.Get(table.Size() - 1)->key, rest.back());
  rest.erase(rest.begin());

  // Every element is still found through its hash after growth and removals.
  for (const std::string& key : rest) {
    TSTValue probe(key, static_cast<unsigned int>(std::stoi(key.substr(1)) % 37));
    ASSERT_NE(table.Locate(&probe), nullptr) << key;
  }
}

TEST_F(HashTableTest, RemovalDuringWalks) {
  CATHashTabTSTValue table(&TSTValue::Hash, &TSTValue::Compare, 1000);
  for (int i = 0; i < 50; i++) table.Insert(Make("k" + std::to_string(i), static_cast<unsigned int>(i % 4)));

  // By position: removing the current element does not disturb the walk.
  std::set<std::string> visited;
  int position = 0;
  while (TSTValue* v = table.Next(position)) {
    visited.insert(v->key);
    if (v->hash % 2 == 0) {
      EXPECT_EQ(table.Remove(v), v);
    }
  }
  EXPECT_EQ(visited.size(), 50u);
  EXPECT_EQ(table.Size(), 25);

  // By element, fetching the next one before removing the current one.
  int count = 0;
  TSTValue* next = nullptr;
  for (TSTValue* v = table.Next(static_cast<const TSTValue*>(nullptr)); v; v = next) {
    next = table.Next(v);
    EXPECT_EQ(table.Remove(v), v);
    count++;
  }
  EXPECT_EQ(count, 25);
  EXPECT_EQ(table.Size(), 0);
  EXPECT_EQ(table.Next(static_cast<const TSTValue*>(nullptr)), nullptr);

  // Asking for the element after one that is not in the table ends the walk.
  TSTValue* outsider = Make("outside", 1);
  table.Insert(Make("inside", 1));
  EXPECT_EQ(table.Next(outsider), nullptr);
}

TEST_F(HashTableTest, ApplyStopsAtTheFirstNonZeroResult) {
  CATHashTabTSTValue table(&TSTValue::Hash, &TSTValue::Compare, 10);
  table.Insert(Make("a", 1));
  table.Insert(Make("", 2));
  table.Insert(Make("c", 3));
  static int s_calls;
  s_calls = 0;
  EXPECT_EQ(table.Apply(+[](TSTValue* v) {
    s_calls++;
    return v->key.empty() ? 5 : 0;
  }), 5);
  EXPECT_EQ(s_calls, 2);
  EXPECT_EQ(table.Apply(&TSTValue::IsEmptyKey), 1);
  EXPECT_EQ(table.Apply(+[](TSTValue*) { return 0; }), 0);
}

TEST_F(HashTableTest, RemoveAllAndApplyDelete) {
  std::vector<std::unique_ptr<TSTValue>> values;
  CATHashTabTSTValue table(&TSTValue::Hash, &TSTValue::Compare, 100);
  for (int i = 0; i < 10; i++) {
    values.push_back(std::make_unique<TSTValue>("k" + std::to_string(i), i));
    table.Insert(values.back().get());
  }
  table.RemoveAll();
  EXPECT_EQ(table.Size(), 0);
  EXPECT_EQ(table.GetBucketCount(), 0);
  EXPECT_EQ(TSTValue::s_alive, 10);  // nothing destroyed
  for (auto& v : values) EXPECT_EQ(table.Insert(v.get()), 1);  // still usable, and so is the table
  EXPECT_EQ(table.Size(), 10);
  table.RemoveAll();
  values.clear();

  // ApplyDelete destroys the elements it held.
  for (int i = 0; i < 10; i++) table.Insert(new TSTValue("d" + std::to_string(i), i));
  table.ApplyDelete();
  EXPECT_EQ(table.Size(), 0);
  EXPECT_EQ(TSTValue::s_alive, 0);
}

void FillThroughBase(CATHashTabTSTValue* ioTable, TSTValue* iValue) { ioTable->Insert(iValue); }

TEST_F(HashTableTest, TypedTableStandsForItsBaseTable) {
  CATHashTabTSTStringValue strings(&TSTStringValue::Hash, &TSTStringValue::Compare, 50);
  auto* a = new TSTStringValue("a", 1, "alpha");
  auto* b = new TSTStringValue("b", 1, "beta");
  FillThroughBase(&strings, a);
  strings.Insert(b);
  EXPECT_EQ(KeysOf(strings), (std::vector<std::string>{"a", "b"}));
  TSTStringValue probe("b", 1, "");
  EXPECT_EQ(strings.Locate(&probe), b);
  CATHashTabTSTValue& base = strings;
  EXPECT_EQ(base.KeyLocate(1), a);
  EXPECT_EQ(base.KeyLocate(1)->Kind(), 1);

  // A table built with the base class' callbacks serves a derived table too.
  CATHashTabTSTStringValue viaBase(&TSTValue::Hash, &TSTValue::Compare, 50);
  viaBase.Insert(a);
  EXPECT_EQ(viaBase.Locate(&probe), nullptr);
  auto* refused = new TSTStringValue("a", 1, "");
  EXPECT_EQ(viaBase.Insert(refused), 0);
  delete viaBase.Remove(&probe);  // nothing removed: deleting null
  viaBase.RemoveAll();

  strings.ApplyDelete();  // through the derived class' destructor
  EXPECT_EQ(TSTValue::s_alive, 2);  // the probe and the refused one, still the caller's
  delete refused;
}

TEST_F(HashTableTest, AssignmentSharesElementPointers) {
  CATHashTabTSTValue table(&TSTValue::Hash, &TSTValue::Compare, 100);
  TSTValue* a = Make("a", 1);
  TSTValue* b = Make("b", 2);
  table.Insert(a);
  table.Insert(b);
  CATHashTabTSTValue copy(&TSTValue::Hash, &TSTValue::Compare, 5);
  copy.Insert(Make("old", 3));
  copy = table;
  EXPECT_EQ(copy.Size(), 2);
  EXPECT_EQ(copy.Get(0), a);
  EXPECT_EQ(copy.Get(1), b);
  EXPECT_EQ(copy.Remove(a), a);
  EXPECT_EQ(table.Size(), 2);  // the tables are independent
  EXPECT_EQ(table.Locate(a), a);
  CATHashTabTSTValue& same = copy;
  copy = same;  // assignment to itself keeps the table
  EXPECT_EQ(copy.Size(), 1);
  CATHashTabTSTValue constructed(table);
  EXPECT_EQ(KeysOf(constructed), KeysOf(table));
}

TEST_F(HashTableTest, UntypedTableAndPointerIdentity) {
  int x = 1, y = 1;
  CATHashTable identity(16);  // no callbacks: pointer identity
  EXPECT_EQ(identity.Insert(&x), 1);
  EXPECT_EQ(identity.Insert(&y), 1);
  EXPECT_EQ(identity.Insert(&x), 0);
  EXPECT_EQ(identity.Locate(&y), &y);

  CATHashTable byValue(
      [](void* p) { return static_cast<unsigned int>(*static_cast<int*>(p)); },
      [](void* p, void* q) { return *static_cast<int*>(p) == *static_cast<int*>(q) ? 0 : 1; }, 16);
  EXPECT_EQ(byValue.Insert(&x), 1);
  EXPECT_EQ(byValue.Insert(&y), 0);
  EXPECT_EQ(byValue.KeyLocate(1), &x);
  int position = 0;
  EXPECT_EQ(byValue.Next(position), &x);
  EXPECT_EQ(byValue.Next(position), nullptr);
  EXPECT_EQ(byValue.Remove(&y), &x);
}

TEST_F(HashTableTest, MemoryFollowsTheContentNotTheBucketCount) {
  // The node containers ask for two million buckets each.
  std::vector<std::unique_ptr<CATHashTabTSTValue>> tables;
  for (int i = 0; i < 1000; i++)
    tables.push_back(std::make_unique<CATHashTabTSTValue>(&TSTValue::Hash, &TSTValue::Compare, 2000000));
  for (const auto& t : tables) {
    EXPECT_EQ(t->GetDimension(), 2000000);
    EXPECT_EQ(t->GetBucketCount(), 0);
  }
  CATHashTabTSTValue& small = *tables.front();
  small.Insert(Make("a", 1));
  small.Insert(Make("b", 2));
  small.Insert(Make("c", 3));
  EXPECT_GT(small.GetBucketCount(), 0);
  EXPECT_LE(small.GetBucketCount(), 16);

  CATHashTabTSTValue& big = *tables.back();
  for (int i = 0; i < 10000; i++) big.Insert(Make("k" + std::to_string(i), static_cast<unsigned int>(i * 2654435761u)));
  EXPECT_GE(big.GetBucketCount(), 10000);
  EXPECT_LE(big.GetBucketCount(), 32768);
  big.RemoveAll();
  EXPECT_EQ(big.GetBucketCount(), 0);
}

}  // namespace
