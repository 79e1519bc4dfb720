// The collector's reference-node entry on a loaded structure: an instance is
// refused, the registry's only-direct-children mark keeps the descendants out,
// and "AlwaysUpdatePathToRoot" brings the assemblies above a modified part
// only with the two values that say so.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KDNHashTableUtil.h"
#include "KDNLoadManager.h"
#include "KDNPsnNodeForUpdateInfo.h"
#include "KDNUpdateRunTestFixture.h"

namespace {

const char* const kUcePdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n"
    "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB" UPDRUN_FILE ")\n"
    "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n";
const char* const kUceCatia =
    "ASM.CATProduct\n"
    "  Sub.1 SUB.CATProduct\n"
    "    Leaf.1 LEAF.CATPart\n";

class UpdateCollectionEntryTest : public KDNUpdateRunTest {
 protected:
  // The entry on iProduct with the part modified, sorted: the writable
  // documents, or the failure.
  std::string Collect(const CATIProduct_var& iProduct, unsigned char bWithChildren,
                      std::vector<std::string>* pWritable) {
    KDNPsnNodeForUpdateInfo Info(KDNIPdmUpdCtx_var{});
    const std::string Collected =
        kdn_test::Outcome(Info.GetUpdateInformationAboutPsnRefNode(iProduct, FALSE, bWithChildren));
    if (Collected != "ok") return Collected;
    CATHashTabKDNHashTablePsnNodeForUpdateValue Writable(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 10),
        ReadOnly(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 10),
        New(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 10);
    CATListValCATBaseUnknown_var InVisMode;
    const std::string Sorted = kdn_test::Outcome(Info.GetPsnNodeUpdateInformation(
        &Writable, &ReadOnly, &New, &InVisMode, nullptr, nullptr, nullptr, nullptr));
    *pWritable = Names(&Writable);
    KDNHashTableUtil::RemoveAll(&Writable, TRUE);
    KDNHashTableUtil::RemoveAll(&ReadOnly, TRUE);
    KDNHashTableUtil::RemoveAll(&New, TRUE);
    return Sorted;
  }
};

class UpdateCollectionEntry : public UpdateCollectionEntryTest {};

// An instance is no entry: refused with the failed condition, nothing read.
// The reference of that instance is one.
TEST_F(UpdateCollectionEntry, AnInstanceIsRefusedItsReferenceIsTaken) {
  ASSERT_NO_FATAL_FAILURE(Load(kUcePdm, kUceCatia, "FA"));
  Document("SUB.CATProduct")->SetDirty(TRUE);
  std::unique_ptr<CATListValCATBaseUnknown_var> Children(m_spRoot->GetChildren());
  ASSERT_TRUE(Children && Children->Size() == 1);
  const CATIProduct_var spInstance((*Children)[1]);
  ASSERT_TRUE(!!spInstance);
  std::vector<std::string> Writable;
  EXPECT_EQ("AssertionFailedERR_1003 IsReference == S_OK", Collect(spInstance, TRUE, &Writable));
  EXPECT_EQ("ok", Collect(spInstance->GetReferenceProduct(), FALSE, &Writable));
  EXPECT_EQ(std::vector<std::string>({"SUB.CATProduct"}), Writable);
}

// The registry asks for the root's direct children only: no descendant is
// collected here, with or without children asked for.
TEST_F(UpdateCollectionEntry, OnlyDirectChildrenKeepTheDescendantsOut) {
  ASSERT_NO_FATAL_FAILURE(Load(kUcePdm, kUceCatia, "FA"));
  Document("LEAF.CATPart")->SetDirty(TRUE);
  std::vector<std::string> Writable;
  ASSERT_EQ("ok", Collect(m_spRoot, TRUE, &Writable));
  EXPECT_EQ(std::vector<std::string>({"LEAF.CATPart"}), Writable);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetProcessOnlyDirectChildNodes(m_spRoot, 1));
  for (const unsigned char bWithChildren : {TRUE, FALSE}) {
    ASSERT_EQ("ok", Collect(m_spRoot, bWithChildren, &Writable));
    EXPECT_TRUE(Writable.empty()) << ::testing::PrintToString(Writable);
  }
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetProcessOnlyDirectChildNodes(m_spRoot, 0));
}

struct PathToRootRow {
  const char* pcValue;  // nullptr: no setting
  std::vector<std::string> Writable;
};

class UpdateCollectionPathToRoot : public UpdateCollectionEntryTest,
                                   public ::testing::WithParamInterface<PathToRootRow> {
 protected:
  std::string MoreSettings() const override {
    return GetParam().pcValue ? Setting("AlwaysUpdatePathToRoot", GetParam().pcValue) : "";
  }
};

// Only "true" and "OnlyWriteable" (all files here may be edited) mark the
// assemblies above the modified part; another value or none does not.
TEST_P(UpdateCollectionPathToRoot, TheAssembliesAboveComeOnlyWhenTheSettingSaysSo) {
  ASSERT_NO_FATAL_FAILURE(Load(kUcePdm, kUceCatia, "FA"));
  Document("LEAF.CATPart")->SetDirty(TRUE);
  std::vector<std::string> Writable;
  ASSERT_EQ("ok", Collect(m_spRoot, TRUE, &Writable));
  EXPECT_EQ(GetParam().Writable, Writable);
}

const std::vector<std::string> kUceLeafOnly = {"LEAF.CATPart"};
const std::vector<std::string> kUceWithPath = {"ASM.CATProduct", "LEAF.CATPart", "SUB.CATProduct"};

INSTANTIATE_TEST_SUITE_P(Values, UpdateCollectionPathToRoot,
                         ::testing::Values(PathToRootRow{"true", kUceWithPath},
                                           PathToRootRow{"OnlyWriteable", kUceWithPath},
                                           PathToRootRow{"yes", kUceLeafOnly},
                                           PathToRootRow{"false", kUceLeafOnly},
                                           PathToRootRow{nullptr, kUceLeafOnly}));

}  // namespace
