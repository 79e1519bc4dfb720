// The collector's reference-node entry on a loaded structure: an instance is
// refused, the registry's only-direct-children mark keeps the descendants out,
// and "AlwaysUpdatePathToRoot" brings the assemblies above a modified part
// only with the two values that say so.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CATDocumentServices.h"
#include "KDNHashTableUtil.h"
#include "KDNLoadManager.h"
#include "KDNPsnNodeForUpdateInfo.h"
#include "KDNTestRootProduct.h"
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
                      std::vector<std::string>* pWritable, std::vector<std::string>* pNew = nullptr) {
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
    if (pNew) *pNew = Names(&New);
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

// Documents the structure links to, with "UpdateLinkedFiles": a document
// reached through links is collected once, whichever way leads to it, and
// the walk ends on a cycle; design tables and files that are no CATPart or
// CATProduct are never followed.
class UpdateCollectionLinkedFiles : public UpdateCollectionEntryTest {
 protected:
  std::string MoreSettings() const override { return Setting("UpdateLinkedFiles", "true"); }
  // A modified part of its own in the exchange folder, not in the structure.
  CATDocument* LinkedPart(const char* iName, const char* iPartNumber) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
    if (!pDocument) return nullptr;
    m_Linked.push_back(pDocument);
    const CATIProduct_var spRoot = KDNTestRootProduct(pDocument);
    if (!!spRoot) spRoot->SetPartNumber(iPartNumber);
    EXPECT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, ExMapFile(iName).c_str()));
    pDocument->SetDirty(TRUE);
    return pDocument;
  }
  void TearDown() override {
    for (CATDocument* pDocument : m_Linked) CATDocumentServices::Remove(*pDocument);
    m_Linked.clear();
    UpdateCollectionEntryTest::TearDown();
  }
  std::vector<CATDocument*> m_Linked;
};

TEST_F(UpdateCollectionLinkedFiles, EachLinkedDocumentOnceAndOnlyThroughTheLinksThatCount) {
  ASSERT_NO_FATAL_FAILURE(Load(kUcePdm, kUceCatia, "FA"));
  CATDocument* pA = LinkedPart("LINKA.CATPart", "LINKA");
  CATDocument* pB = LinkedPart("LINKB.CATPart", "LINKB");
  ASSERT_TRUE(pA && pB && LinkedPart("TABLE.CATPart", "TABLE"));
  CATDocument* pLeaf = Document("LEAF.CATPart");
  ASSERT_NE(nullptr, pLeaf);
  pLeaf->AddLink("DesignTable", ExMapFile("TABLE.CATPart").c_str());
  pLeaf->AddLink("Contextual", ExMapFile("LINKA.CATPart").c_str());
  pLeaf->AddLink("Contextual", ExMapFile("NOTES.txt").c_str());
  // A and B link to each other; the assembly links to A as well.
  pA->AddLink("Contextual", ExMapFile("LINKB.CATPart").c_str());
  pB->AddLink("Contextual", ExMapFile("LINKA.CATPart").c_str());
  Document("ASM.CATProduct")->AddLink("Contextual", ExMapFile("LINKA.CATPart").c_str());
  std::vector<std::string> Writable, New;
  ASSERT_EQ("ok", Collect(m_spRoot, TRUE, &Writable, &New));
  EXPECT_EQ(std::vector<std::string>({"LINKA.CATPart", "LINKB.CATPart"}), New);
  EXPECT_TRUE(Writable.empty()) << ::testing::PrintToString(Writable);
}

}  // namespace
