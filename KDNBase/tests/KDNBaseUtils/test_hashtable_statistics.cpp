// The look-up statistics of the hash tables past the range of 32 bits: they
// keep counting and are printed in full.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNTraceTestSupport.h"

namespace {

// The statistics belong to the process: each test puts them back.
class HashTableStatistics : public KDNTraceTest {
 protected:
  // The base fixture is set up first, then the counters are saved before the test body can
  // overwrite them.
  void SetUp() override {
    KDNTraceTest::SetUp();
    m_ByHash = KDNHashTableUtil::s_NbFoundByHashKey;
    m_ByScan = KDNHashTableUtil::s_NbFoundByTraversingTable;
    m_NotFound = KDNHashTableUtil::s_NbNotFound;
  }
  // Runs in the reverse order of SetUp. The table is emptied with deletion because it does not
  // outlive the fixture and the tests never delete the values they insert.
  void TearDown() override {
    KDNHashTableUtil::s_NbFoundByHashKey = m_ByHash;
    KDNHashTableUtil::s_NbFoundByTraversingTable = m_ByScan;
    KDNHashTableUtil::s_NbNotFound = m_NotFound;
    KDNHashTableUtil::RemoveAll(&m_Table, 1);
    KDNTraceTest::TearDown();
  }

  CATHashTabKDNHashTableStringValue m_Table{KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                            KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_SMALL)};

 private:
  // Saved in 64 bits, so that restoring cannot cut off a count beyond the 32-bit range.
  std::uint64_t m_ByHash = 0, m_ByScan = 0, m_NotFound = 0;
};

TEST_F(HashTableStatistics, CountersGoOnPastThirtyTwoBits) {
  // "bbb0" and "AaAo" share a hash: the second is found only by the scan.
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(new KDNHashTableStringValue("bbb0", "1"), &m_Table, 1, 0));
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(new KDNHashTableStringValue("AaAo", "2"), &m_Table, 1, 0));
  // One step past each start crosses a limit: 2147483647 + 1 no longer fits a signed 32-bit
  // counter, and 4294967295 + 1 would wrap to 0 in an unsigned one.
  const std::uint64_t starts[] = {2147483647u, 4294967295u};
  for (std::uint64_t start : starts) {
    SCOPED_TRACE(std::to_string(start));
    KDNHashTableUtil::s_NbFoundByHashKey = start;
    KDNHashTableUtil::s_NbFoundByTraversingTable = start;
    KDNHashTableUtil::s_NbNotFound = start;
    KDNHashTableValue* pValue = nullptr;
    // Each of the three look-ups raises a different counter by exactly one: the hit by hash, the
    // hit by scan and the miss.
    ASSERT_EQ(S_OK, KDNHashTableUtil::Find("bbb0", &m_Table, &pValue, 1));
    ASSERT_EQ(S_OK, KDNHashTableUtil::Find("AaAo", &m_Table, &pValue, 1));
    ASSERT_EQ(E_FAIL, KDNHashTableUtil::Find("none", &m_Table, &pValue, 1));
    EXPECT_EQ(KDNHashTableUtil::s_NbFoundByHashKey, start + 1);
    EXPECT_EQ(KDNHashTableUtil::s_NbFoundByTraversingTable, start + 1);
    EXPECT_EQ(KDNHashTableUtil::s_NbNotFound, start + 1);
  }
}

TEST_F(HashTableStatistics, PrintedInFull) {
  KDNHashTableUtil::s_NbFoundByHashKey = 5000000000u;
  KDNHashTableUtil::s_NbFoundByTraversingTable = 2147483648u;
  // The largest unsigned 64-bit value, which a signed conversion would print as -1. Likewise
  // 5000000000 cut to 32 bits would appear as 705032704.
  KDNHashTableUtil::s_NbNotFound = 18446744073709551615u;
  StartTracing("ON");
  ASSERT_EQ(S_OK, KDNHashTableUtil::PrintFindStatistics());
  EXPECT_EQ(Output(),
            "KDNHashTableValue::PrintFindStatistics\n"
            "Attributes found by hash key:                  [5000000000]\n"
            "Attributes found by traversing the hash table: [2147483648]\n"
            "Attributes not found:                          [18446744073709551615]\n"
            "\n");
}

}  // namespace
