// Operations over the typed hash tables: size classes, lookup with its
// statistics, insertion and removal with the ownership of the values.

#include <gtest/gtest.h>

#include <string>

#include "CATError.h"
#include "KDNHashTableIntListValue.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableStringListValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"

using kdn_test::Narrow;
using kdn_test::ErrorKey;

namespace {

// A string value that counts its destruction.
class CountedValue : public KDNHashTableStringValue {
 public:
  // The counter belongs to the test and must outlive the value, since the destructor writes to it.
  CountedValue(const char* iKey, const char* iValue, int* ioDestroyed)
      : KDNHashTableStringValue(iKey, iValue), m_pDestroyed(ioDestroyed) {}
  ~CountedValue() override { ++*m_pDestroyed; }

 private:
  int* m_pDestroyed;
};

class KDNHashTableUtilTest : public ::testing::Test {
 protected:
  // Deletes whatever a test left in the table. A value still stored must therefore not be deleted
  // by the test, and one the test owns must no longer be stored. The counter is still alive at
  // this point.
  void TearDown() override { KDNHashTableUtil::RemoveAll(&m_Table, 1); }

  // The value stored under the key, or null.
  KDNHashTableValue* Stored(const char* iKey)
  {
    KDNHashTableValue* pValue = nullptr;
    // The last argument 0 keeps this helper out of the statistics, so tests can call it between
    // two readings of the counters. The result is ignored because a miss leaves null in pValue.
    KDNHashTableUtil::Find(iKey, &m_Table, &pValue, 0);
    return pValue;
  }

  CATHashTabKDNHashTableStringValue m_Table{KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                            KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_SMALL)};
  int m_Destroyed = 0;
};

TEST(KDNHashTableUtilSizes, FiveClasses)
{
  EXPECT_EQ(20, KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_SMALL));
  EXPECT_EQ(1000, KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  EXPECT_EQ(20000, KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
  EXPECT_EQ(100000, KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_XLARGE));
  EXPECT_EQ(2000000, KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_XXLARGE));
  // A value outside the five classes is thrown as a CATError, since the function returns a size
  // and has no HRESULT to report with.
  EXPECT_THROW(KDNHashTableUtil::GetHashTableSize(static_cast<KDNHashtableSize>(7)), CATError::ThrowSmartPtr);
}

TEST_F(KDNHashTableUtilTest, FindOnAnEmptyTableCountsMissesOnlyWhenAsked)
{
  // Starts as a non-null address that is never followed, so that null afterwards proves Find
  // cleared the output on a miss.
  KDNHashTableValue* pValue = reinterpret_cast<KDNHashTableValue*>(&m_Destroyed);
  // The statistics are shared by the whole process, so only the difference from this reading means
  // anything.
  const int notFound = KDNHashTableUtil::s_NbNotFound;
  EXPECT_EQ(E_FAIL, KDNHashTableUtil::Find("k", &m_Table, &pValue, 0));
  EXPECT_EQ(nullptr, pValue);
  EXPECT_EQ(notFound, KDNHashTableUtil::s_NbNotFound);
  EXPECT_EQ(E_FAIL, KDNHashTableUtil::Find("k", &m_Table, &pValue, 1));
  EXPECT_EQ(notFound + 1, KDNHashTableUtil::s_NbNotFound);

  // A null table or a null output is an assertion error with an error object, unlike the bare
  // E_FAIL of a key that is not there.
  EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(KDNHashTableUtil::Find("k", nullptr, &pValue, 0)));
  EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(KDNHashTableUtil::Find("k", &m_Table, nullptr, 0)));
}

TEST_F(KDNHashTableUtilTest, KeysSharingAHashAreBothFound)
{
  // "bbb0" and "AaAo" have the same hash.
  unsigned int h1 = 0, h2 = 0;
  h1 %= CATUnicodeString("bbb0");
  h2 %= CATUnicodeString("AaAo");
  // Everything below depends on this collision. If the hashes differed, no look-up would need the
  // scan, so the test stops here.
  ASSERT_EQ(h1, h2);

  // Only the first stored: the second is looked for by the scan and missed.
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(new KDNHashTableStringValue("bbb0", "first"), &m_Table, 1, 0));
  const int notFound = KDNHashTableUtil::s_NbNotFound;
  KDNHashTableValue* pValue = nullptr;
  EXPECT_EQ(E_FAIL, KDNHashTableUtil::Find("AaAo", &m_Table, &pValue, 1));
  EXPECT_EQ(nullptr, pValue);
  // Meeting another key under the same hash is not taken for a hit: the scan compares the keys
  // themselves and counts a single miss.
  EXPECT_EQ(notFound + 1, KDNHashTableUtil::s_NbNotFound);

  // Both stored: the second is met only by the scan.
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(new KDNHashTableStringValue("AaAo", "second"), &m_Table, 1, 0));
  EXPECT_EQ(2, m_Table.Size());
  // Read after both insertions, so that look-ups made while inserting cannot disturb the two
  // differences checked below.
  const int byHash = KDNHashTableUtil::s_NbFoundByHashKey;
  const int byScan = KDNHashTableUtil::s_NbFoundByTraversingTable;
  ASSERT_EQ(S_OK, KDNHashTableUtil::Find("bbb0", &m_Table, &pValue, 1));
  EXPECT_EQ("first", Narrow(static_cast<KDNHashTableStringValue*>(pValue)->GetValue()));
  ASSERT_EQ(S_OK, KDNHashTableUtil::Find("AaAo", &m_Table, &pValue, 1));
  EXPECT_EQ("second", Narrow(static_cast<KDNHashTableStringValue*>(pValue)->GetValue()));
  EXPECT_EQ(byHash + 1, KDNHashTableUtil::s_NbFoundByHashKey);
  EXPECT_EQ(byScan + 1, KDNHashTableUtil::s_NbFoundByTraversingTable);

  // Replacing and removing by key reach the right one of the two.
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(new KDNHashTableStringValue("AaAo", "third"), &m_Table, 1, 0));
  // Removes the entry that the hash reaches directly. AaAo must survive with its replaced text,
  // leaving one entry.
  ASSERT_EQ(S_OK, KDNHashTableUtil::Remove("bbb0", &m_Table, 1));
  ASSERT_EQ(S_OK, KDNHashTableUtil::Find("AaAo", &m_Table, &pValue, 1));
  EXPECT_EQ("third", Narrow(static_cast<KDNHashTableStringValue*>(pValue)->GetValue()));
  EXPECT_EQ(1, m_Table.Size());
}

TEST_F(KDNHashTableUtilTest, InsertNewReplaceOrRefuse)
{
  // 9 is neither of the flag's two values, so a 0 or 1 afterwards must have been written by
  // Insert.
  unsigned char bKeyExisted = 9;
  CATUnicodeString usOld("none");
  CountedValue* pFirst = new CountedValue("k", "1", &m_Destroyed);
  // The third argument says whether a replaced value is deleted, the fourth whether an existing
  // key is refused. With a new key neither matters, and the old-value text stays untouched.
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(pFirst, &m_Table, 1, 0, &bKeyExisted, &usOld));
  EXPECT_EQ(0, bKeyExisted);
  EXPECT_EQ("none", Narrow(usOld));

  // Refused: the user error names the key; the table keeps its value and the
  // caller keeps the new one.
  CountedValue* pRefused = new CountedValue("k", "2", &m_Destroyed);
  // Refusal takes precedence over replacement: although deletion is switched on, nothing is
  // destroyed. The flag and the old text are still filled in.
  HRESULT hr = KDNHashTableUtil::Insert(pRefused, &m_Table, 1, 1, &bKeyExisted, &usOld);
  std::string parameter;
  EXPECT_EQ("KDNMessageUtil.KeyAlreadyExistsInTable_1121", ErrorKey(hr, &parameter));
  EXPECT_EQ("k", parameter);
  EXPECT_EQ(1, bKeyExisted);
  EXPECT_EQ("1", Narrow(usOld));
  EXPECT_EQ(pFirst, Stored("k"));
  EXPECT_EQ(0, m_Destroyed);
  // The refused value was never stored, so its owner has to delete it. This brings the count to 1.
  delete pRefused;
  EXPECT_EQ(1, m_Destroyed);

  // Replaced without deleting: the old value goes back to the caller.
  CountedValue* pSecond = new CountedValue("k", "2", &m_Destroyed);
  // With deletion off, pFirst leaves the table but stays alive. The test must free it, or it would
  // leak.
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(pSecond, &m_Table, 0, 0, &bKeyExisted, &usOld));
  EXPECT_EQ(pSecond, Stored("k"));
  EXPECT_EQ(1, m_Destroyed);
  delete pFirst;
  EXPECT_EQ(2, m_Destroyed);

  // Replaced with deleting: the old value is destroyed.
  CountedValue* pThird = new CountedValue("k", "3", &m_Destroyed);
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(pThird, &m_Table, 1, 0, &bKeyExisted, &usOld));
  EXPECT_EQ("2", Narrow(usOld));
  // By now three values are gone: pRefused, pFirst and, through this Insert, pSecond. pThird is
  // left to TearDown.
  EXPECT_EQ(3, m_Destroyed);
  EXPECT_EQ(pThird, Stored("k"));
  EXPECT_EQ(1, m_Table.Size());
}

TEST_F(KDNHashTableUtilTest, HandingOverTheStoredValueAgainKeepsIt)
{
  CountedValue* pValue = new CountedValue("k", "v", &m_Destroyed);
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(pValue, &m_Table, 1, 0));

  unsigned char bKeyExisted = 0;
  // The value is inserted over itself with deletion on. Treated as an ordinary replacement, it
  // would be destroyed and the table left with a dangling pointer. Even the refusing mode accepts
  // it, since nothing would change.
  for (unsigned char bFailIfExists : {0, 1}) {
    EXPECT_EQ(S_OK, KDNHashTableUtil::Insert(pValue, &m_Table, 1, bFailIfExists, &bKeyExisted));
    EXPECT_EQ(1, bKeyExisted);
  }
  // Reset, so that the 1 checked next comes from SetAdd and not from the loop.
  bKeyExisted = 0;
  // SetAdd succeeds here because it is the very same object. A different object with the same key
  // is refused.
  EXPECT_EQ(S_OK, KDNHashTableUtil::SetAdd(pValue, &m_Table, &bKeyExisted));
  EXPECT_EQ(1, bKeyExisted);

  EXPECT_EQ(0, m_Destroyed);
  ASSERT_EQ(pValue, Stored("k"));
  EXPECT_EQ("v", Narrow(static_cast<KDNHashTableStringValue*>(Stored("k"))->GetValue()));
}

TEST_F(KDNHashTableUtilTest, SetAddOnlyWhenAbsent)
{
  unsigned char bKeyExisted = 9;
  CATUnicodeString usExisting("none");
  ASSERT_EQ(S_OK, KDNHashTableUtil::SetAdd(new KDNHashTableStringValue("k", "1"), &m_Table, &bKeyExisted, &usExisting));
  EXPECT_EQ(0, bKeyExisted);

  // Present: a plain failure, no error object, the caller keeps its value.
  CountedValue* pRefused = new CountedValue("k", "2", &m_Destroyed);
  HRESULT hr = KDNHashTableUtil::SetAdd(pRefused, &m_Table, &bKeyExisted, &usExisting);
  EXPECT_TRUE(FAILED(hr));
  // The empty key shows that no error object was attached: an existing key is an expected answer
  // for SetAdd, whereas Insert in its refusing mode raises a user error.
  EXPECT_EQ("", ErrorKey(hr));
  EXPECT_EQ(1, bKeyExisted);
  EXPECT_EQ("1", Narrow(usExisting));
  EXPECT_EQ("1", Narrow(static_cast<KDNHashTableStringValue*>(Stored("k"))->GetValue()));
  EXPECT_EQ(0, m_Destroyed);

  // The existing value's text only comes with the key-existed flag.
  usExisting = "none";
  // Without the flag pointer the text output is ignored even though the key exists, so "none"
  // remains.
  EXPECT_TRUE(FAILED(KDNHashTableUtil::SetAdd(pRefused, &m_Table, nullptr, &usExisting)));
  EXPECT_EQ("none", Narrow(usExisting));
  delete pRefused;
}

TEST_F(KDNHashTableUtilTest, ValuesOfAnotherKindAreRefused)
{
  KDNHashTableStringListValue* pList = new KDNHashTableStringListValue("k");
  // The table is typed for string values. The list value is rejected before anything is stored, so
  // it stays with the test, which deletes it below.
  EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(KDNHashTableUtil::Insert(pList, &m_Table, 1, 0)));
  EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(KDNHashTableUtil::SetAdd(pList, &m_Table)));
  EXPECT_EQ(0, m_Table.Size());
  delete pList;

  // The table of any kind holds values of every kind.
  CATHashTabKDNHashTableValue anyKind(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 10);
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(new KDNHashTableStringListValue("l"), &anyKind, 1, 0));
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(new KDNHashTableStringValue("s"), &anyKind, 1, 0));
  EXPECT_EQ(2, anyKind.Size());
  // This table is local and unknown to TearDown, so it has to be emptied here, before it goes out
  // of scope.
  KDNHashTableUtil::RemoveAll(&anyKind, 1);
}

TEST_F(KDNHashTableUtilTest, RemovalWithAndWithoutDeletion)
{
  CountedValue* pA = new CountedValue("a", "1", &m_Destroyed);
  CountedValue* pB = new CountedValue("b", "2", &m_Destroyed);
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(pA, &m_Table, 1, 0));
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(pB, &m_Table, 1, 0));

  // Removing an absent key counts as success and leaves both entries in place. The last argument
  // only asks for a trace line.
  EXPECT_EQ(S_OK, KDNHashTableUtil::Remove("absent", &m_Table, 1, 1));
  EXPECT_EQ(2, m_Table.Size());

  ASSERT_EQ(S_OK, KDNHashTableUtil::Remove("a", &m_Table, 1));
  EXPECT_EQ(1, m_Destroyed);
  EXPECT_EQ(nullptr, Stored("a"));

  // By value: the stored value with the same key goes, not the probe.
  KDNHashTableStringValue probe("b");
  ASSERT_EQ(S_OK, KDNHashTableUtil::Remove(&probe, &m_Table, 0));
  // Deletion was off, so the count is still 1 from "a", and pB is now owned by the test.
  EXPECT_EQ(1, m_Destroyed);
  EXPECT_EQ(0, m_Table.Size());
  // By value, an absent entry is an assertion error, whereas removal by key returns S_OK.
  EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(KDNHashTableUtil::Remove(&probe, &m_Table, 0)));
  delete pB;
}

TEST(KDNHashTableUtilRemoveAll, DestroysEverySetAndEntry)
{
  // Under the leak checker: every set and each of its entries is destroyed.
  CATHashTabKDNHashTableNvSetValue sets(KDNHashTableNvSetValue::Hash, KDNHashTableNvSetValue::Compare, 20);
  for (const char* key : {"s1", "s2", "s3"}) {
    // Each set owns entries of its own, so deleting the set has to free them too. No counter is
    // used here.
    KDNHashTableNvSetValue* pSet = new KDNHashTableNvSetValue(key, 100);
    ASSERT_EQ(S_OK, pSet->SetValue("a", "1"));
    ASSERT_EQ(S_OK, pSet->SetValue("b", "2"));
    ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(pSet, &sets, 1, 0));
  }
  ASSERT_EQ(S_OK, KDNHashTableUtil::RemoveAll(&sets, 1));
  EXPECT_EQ(0, sets.Size());
  // Emptying an already empty table succeeds.
  EXPECT_EQ(S_OK, KDNHashTableUtil::RemoveAll(&sets, 1));
}

// These tests use local tables and no common TearDown for them, so a test that leaves values
// stored ends with its own RemoveAll.
class KDNHashTableUtilTrace : public KDNTraceTest {};

TEST_F(KDNHashTableUtilTrace, ValuesToStringList)
{
  StartTracing("ON1");
  CATHashTabKDNHashTableValue table(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 10);
  CATListValCATUnicodeString strings;
  // Must disappear even though the table is empty, which shows that the output list is cleared and
  // not appended to.
  strings.Append("stale");
  ASSERT_EQ(S_OK, KDNHashTableUtil::ValuesToStringList(&table, &strings));
  EXPECT_EQ(0, strings.Size());

  // Inserts kinds in turn: int list, string, string list, string. Only the two strings can be
  // turned into text.
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(new KDNHashTableIntListValue("i"), &table, 1, 0));
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(new KDNHashTableStringValue("a", "x"), &table, 1, 0));
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(new KDNHashTableStringListValue("l"), &table, 1, 0));
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(new KDNHashTableStringValue("b", "y"), &table, 1, 0));
  // Discards the lines written so far, so that the comparison below sees only the second
  // conversion.
  Output();
  ASSERT_EQ(S_OK, KDNHashTableUtil::ValuesToStringList(&table, &strings));
  // Unsupported values are skipped without failing the call, and x and y come out in the order of
  // insertion.
  ASSERT_EQ(2, strings.Size());
  EXPECT_EQ("x", Narrow(strings[1]));
  EXPECT_EQ("y", Narrow(strings[2]));
  // Two values, "i" and "l", are unsupported, yet the notice appears just once.
  EXPECT_EQ(
      "KDNHashTableUtil::ValuesToStringList -> only 'KDNHashTableStringValue' and 'KDNHashTableDownldFileInfoValue' "
      "types are supported for now\n",
      Output());
  KDNHashTableUtil::RemoveAll(&table, 1);
}

TEST_F(KDNHashTableUtilTrace, InsertAndSetAddLines)
{
  StartTracing("ON1");
  CATHashTabKDNHashTableStringValue table(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10);
  // The final 1 switches on SetAdd's trace. The two nulls skip the optional outputs.
  ASSERT_EQ(S_OK, KDNHashTableUtil::SetAdd(new KDNHashTableStringValue("k", "1"), &table, nullptr, nullptr, 1));
  // Lives on the stack, so both calls have to refuse it. Were it stored, the closing RemoveAll
  // would delete an object that was never allocated with new.
  KDNHashTableStringValue again("k", "2");
  EXPECT_TRUE(FAILED(KDNHashTableUtil::SetAdd(&again, &table, nullptr, nullptr, 1)));
  // Insert writes its line about the refused key without a trace argument being passed.
  EXPECT_TRUE(FAILED(KDNHashTableUtil::Insert(&again, &table, 1, 1)));
  EXPECT_EQ(
      "KDNHashTableUtil::SetAdd -> adding hashtable value with key 'k' to the hash table\n"
      "KDNHashTableUtil::SetAdd -> hashtable value with key 'k' is already in hash table\n"
      "KDNHashTableUtil::Insert -> the key 'k' already exists in this hash table !\n",
      Output());
  KDNHashTableUtil::RemoveAll(&table, 1);
}

TEST_F(KDNHashTableUtilTrace, RemovingAnAbsentKeyIsTracedOnlyWhenAsked)
{
  StartTracing("ON1");
  CATHashTabKDNHashTableStringValue table(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10);
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(new KDNHashTableStringValue("k", "1"), &table, 1, 0));
  // Empties the trace, so that the empty comparison below speaks only for Remove.
  Output();
  EXPECT_EQ(S_OK, KDNHashTableUtil::Remove("absent", &table, 1, 0));
  EXPECT_EQ("", Output());
  EXPECT_EQ(S_OK, KDNHashTableUtil::Remove("absent", &table, 1, 1));
  EXPECT_EQ("KDNHashTableUtil::Remove -> did not find attribute with key [absent], returning !\n", Output());
  // Even with tracing asked for, a successful removal stays silent. Only the miss is reported.
  EXPECT_EQ(S_OK, KDNHashTableUtil::Remove("k", &table, 1, 1));
  EXPECT_EQ("", Output());
  EXPECT_EQ(0, table.Size());
}

}  // namespace
