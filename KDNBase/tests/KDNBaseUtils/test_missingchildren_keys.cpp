// Missing children found by key among many: appending takes time in
// proportion to the number of children, and a repeated key still merges into
// the entry that has it, in the record and in its copies.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KDNCatiaProperties.h"
#include "KDNMissingChildren.h"
#include "KDNPdmSessionUtil.h"
#include "KDNTestSupport.h"

using kdn_test::Outcome;

namespace {

std::unique_ptr<KDNCatiaProperties> Properties(const std::string& iInstanceNames) {
  auto pProps = std::make_unique<KDNCatiaProperties>();
  pProps->AppendCatiaProperty(KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr(), iInstanceNames.c_str());
  pProps->AppendCatiaProperty(KDNPdmSessionUtil::GetMatrixIndicesAttr(), "1");
  return pProps;
}

HRESULT Append(KDNMissingChildren& ioRecord, const std::string& iKey, const std::string& iInstance,
               KDNCatiaProperties* pProps) {
  return ioRecord.AppendMissingChild("Part", iKey.c_str(), "CAD", "source_id", "single", iInstance.c_str(),
                                     ("R" + iKey).c_str(), pProps);
}

std::string InstanceNames(const KDNCatiaProperties& iProps) {
  CATUnicodeString usNames;
  EXPECT_EQ(Outcome(iProps.GetCatiaInstanceNames(&usNames)), "ok");
  return usNames.ConvertToStdString();
}

// The key of entry iIndex.
std::string KeyAt(const KDNMissingChildren& iRecord, int iIndex) {
  CATUnicodeString us[7];
  KDNCatiaProperties* pProps = nullptr;
  EXPECT_EQ(Outcome(iRecord.GetMissingChild(iIndex, &us[0], &us[1], &us[2], &us[3], &us[4], &us[5], &us[6], pProps)),
            "ok");
  return us[1].ConvertToStdString();
}

// Appending one child after another with a look-up that scans the keys takes
// time in the square of their number: this many would take minutes.
TEST(KDNMissingChildrenKeys, ManyChildrenAreAppendedAndFoundByKey) {
  const int kCount = 50000;
  // The first and the last child have property sets of their own; the others
  // share one.
  auto pFirst = Properties("first"), pShared = Properties("shared"), pLast = Properties("last");
  const CATUnicodeString usClass("Part"), usLeftClass("CAD"), usLeftRel("src"), usType("single"), usInstance("I"),
      usNone;
  KDNMissingChildren Record;
  for (int i = 1; i <= kCount; i++) {
    KDNCatiaProperties* pProps = i == 1 ? pFirst.get() : i == kCount ? pLast.get() : pShared.get();
    CATUnicodeString usKey;
    usKey.BuildFromNum(i, "K%d");
    ASSERT_EQ(Record.AppendMissingChild(usClass, usKey, usLeftClass, usLeftRel, usType, usInstance, usNone, pProps),
              S_OK);
  }
  EXPECT_EQ(Record.Size(), kCount);

  // The last and the first once more: merged into their entries.
  auto pAgain = Properties("again");
  ASSERT_EQ(Outcome(Append(Record, "K" + std::to_string(kCount), "again", pAgain.get())), "ok");
  ASSERT_EQ(Outcome(Append(Record, "K1", "again", pAgain.get())), "ok");
  EXPECT_EQ(Record.Size(), kCount);
  EXPECT_EQ(InstanceNames(*pLast), "last again");
  EXPECT_EQ(InstanceNames(*pFirst), "first again");
  EXPECT_EQ(InstanceNames(*pShared), "shared");
  EXPECT_EQ(KeyAt(Record, 1), "K1");
  EXPECT_EQ(KeyAt(Record, kCount), "K" + std::to_string(kCount));
}

TEST(KDNMissingChildrenKeys, KeysAreComparedExactlyAndCopiesKeepTheirOwnEntries) {
  auto pA = Properties("a"), pLowerA = Properties("lower a"), pBlank = Properties("a blank"), pB = Properties("b");
  KDNMissingChildren Record;
  ASSERT_EQ(Outcome(Append(Record, "A", "a", pA.get())), "ok");
  ASSERT_EQ(Outcome(Append(Record, "a", "lower a", pLowerA.get())), "ok");
  ASSERT_EQ(Outcome(Append(Record, "A ", "a blank", pBlank.get())), "ok");
  EXPECT_EQ(Record.Size(), 3);

  // A refused entry leaves no key behind.
  auto pRefused = Properties("refused");
  EXPECT_EQ(Outcome(Record.AppendMissingChild("Part", "B", "CAD", "source_id", "single", "", "", pRefused.get())),
            "AssertionFailedERR_1003 usMissingChildInstanceName != NULL");
  ASSERT_EQ(Outcome(Append(Record, "B", "b", pB.get())), "ok");
  EXPECT_EQ(Record.Size(), 4);
  EXPECT_EQ(KeyAt(Record, 4), "B");

  // A copy appends and merges on its own; the property sets stay shared.
  KDNMissingChildren Copy(Record);
  auto pC = Properties("c");
  ASSERT_EQ(Outcome(Append(Copy, "C", "c", pC.get())), "ok");
  ASSERT_EQ(Outcome(Append(Copy, "C", "c2", Properties("c2").get())), "ok");
  EXPECT_EQ(Copy.Size(), 5);
  EXPECT_EQ(Record.Size(), 4);
  EXPECT_EQ(InstanceNames(*pC), "c c2");
  auto pLater = Properties("later");
  ASSERT_EQ(Outcome(Append(Record, "C", "later", pLater.get())), "ok");
  EXPECT_EQ(Record.Size(), 5);
  EXPECT_EQ(InstanceNames(*pLater), "later");

  KDNMissingChildren Assigned;
  Assigned = Copy;
  ASSERT_EQ(Outcome(Append(Assigned, "a", "lower again", Properties("lower again").get())), "ok");
  EXPECT_EQ(Assigned.Size(), 5);
  EXPECT_EQ(InstanceNames(*pLowerA), "lower a lower again");
}

}  // namespace
