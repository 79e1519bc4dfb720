// Replacing a child by another product (from a file or from the session, also
// through a child seen below an instance), copying a document for a
// replacement, and saving session-only documents into the exchange folder:
// exchange-folder files are never written over.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CATIAProducts.h"
#include "CATIMovable.h"
#include "CATMathTransformation.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNPsnTreeUtil.h"

namespace psntree_replace_test {

using kdn_test::Outcome;

// Gives "instance(part number)", such as "Bolt.2(Nut)". Where no instance name can be read, as for
// the root, the bare part number is returned, so the root reads "Assy".
std::string NameOf(const CATIProduct_var& spProduct) {
  CATUnicodeString usName;
  if (!spProduct) return "<null>";
  if (FAILED(spProduct->GetPrdInstanceName(usName))) return spProduct->GetPartNumber().ConvertToStdString();
  return usName.ConvertToStdString() + "(" + spProduct->GetPartNumber().ConvertToStdString() + ")";
}

// Joins the children in list order with single blanks. The list counts from 1 and belongs to the
// caller of GetChildren, so it is deleted here; a null list gives an empty text.
std::string ChildrenText(const CATIProduct_var& spProduct) {
  std::string text;
  CATListValCATBaseUnknown_var* pChildren = spProduct->GetChildren();
  for (int i = 1; pChildren && i <= pChildren->Size(); i++) text += (i > 1 ? " " : "") + NameOf((*pChildren)[i]);
  delete pChildren;
  return text;
}

// iIndex counts from 1. The child is put into a handle before the list is deleted, so it stays
// valid; with too few children the result is NULL_var.
CATIProduct_var ChildAt(const CATIProduct_var& spProduct, int iIndex) {
  CATListValCATBaseUnknown_var* pChildren = spProduct->GetChildren();
  CATIProduct_var spChild = pChildren && pChildren->Size() >= iIndex ? CATIProduct_var((*pChildren)[iIndex]) : NULL_var;
  delete pChildren;
  return spChild;
}

// Sub holds Bolt.1 and Bolt.2 (of the part Bolt); Assy holds Sub.1 and
// Sub.2; Nut is a part of its own. All saved in the exchange folder.
class PsnTreeReplace : public KDNDocUtilTest {
 protected:
  // One reference, Sub, is instantiated twice, so a change made inside Sub shows below both Sub.1
  // and Sub.2. The dirty flags are cleared last, so that a later IsDirty tells only what the test
  // itself caused.
  void SetUp() override {
    KDNDocUtilTest::SetUp();
    // Reset here and again in TearDown, because switches such as FailNext are static and not part
    // of the fixture object.
    CATIAProducts::ResetTestSwitches();
    m_pBolt = SavedDoc("Part", ExMapPath("Bolt.CATPart"), "Bolt");
    m_pNut = SavedDoc("Part", ExMapPath("Nut.CATPart"), "Nut");
    m_pSub = SavedDoc("Product", ExMapPath("Sub.CATProduct"), "Sub");
    m_spSubRef = RootOf(m_pSub);
    ASSERT_TRUE(!!m_spSubRef->AddProduct(RootOf(m_pBolt)));
    ASSERT_TRUE(!!m_spSubRef->AddProduct(RootOf(m_pBolt)));
    m_pAssy = SavedDoc("Product", ExMapPath("Assy.CATProduct"), "Assy");
    m_spSub1 = RootOf(m_pAssy)->AddProduct(m_spSubRef);
    m_spSub2 = RootOf(m_pAssy)->AddProduct(m_spSubRef);
    ASSERT_TRUE(!!m_spSub1 && !!m_spSub2);
    for (CATDocument* pDocument : {m_pBolt, m_pNut, m_pSub, m_pAssy}) pDocument->SetDirty(FALSE);
  }
  void TearDown() override {
    // The handles are members and would otherwise live until the fixture is destroyed, which is
    // after the base class has torn down.
    m_spSubRef = m_spSub1 = m_spSub2 = NULL_var;
    CATIAProducts::ResetTestSwitches();
    KDNDocUtilTest::TearDown();
  }
  CATDocument *m_pBolt = nullptr, *m_pNut = nullptr, *m_pSub = nullptr, *m_pAssy = nullptr;
  CATIProduct_var m_spSubRef, m_spSub1, m_spSub2;
};

// Navigation over occurrences: the path to the root runs through the
// instance a child was reached from, and the counterpart in the father's
// reference is the instance that reference holds.
TEST_F(PsnTreeReplace, PathsToTheRootAndCounterpartsOfChildrenSeenBelowAnInstance) {
  // Bolt.2 as reached through Sub.2. The same reference instance could also be reached through
  // Sub.1, so only the route taken decides which path is right.
  const CATIProduct_var spBoltBelow2 = ChildAt(m_spSub2, 2);
  CATIProduct_var spRoot;
  CATListValCATBaseUnknown_var Path;
  // The path is filled from the node upwards: it starts with the node itself and ends with the
  // root, here three entries.
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::GetPsnRootNode(spBoltBelow2, &spRoot, &Path, FALSE, NULL_var, nullptr,
                                                         static_cast<unsigned int>(-1))));
  std::string PathText;
  for (int i = 1; i <= Path.Size(); i++) PathText += (i > 1 ? " < " : "") + NameOf(Path[i]);
  EXPECT_EQ("Bolt.2(Bolt) < Sub.2(Sub) < Assy", PathText);
  EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent(spRoot, RootOf(m_pAssy)));

  CATIProduct_var spCounterpart;
  // Both objects are called Bolt.2, so names cannot tell them apart. Only the component comparison
  // shows that the result is the instance held by Sub's reference and not the occurrence below
  // Sub.2.
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::GetInstanceInParentContext(spBoltBelow2, &spCounterpart)));
  EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent(spCounterpart, ChildAt(m_spSubRef, 2)));
  EXPECT_FALSE(CATBaseUnknown_var::IsSameComponent(spCounterpart, spBoltBelow2));
  // The instance SUB holds is its own counterpart.
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::GetInstanceInParentContext(ChildAt(m_spSubRef, 1), &spCounterpart)));
  EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent(spCounterpart, ChildAt(m_spSubRef, 1)));
}

TEST_F(PsnTreeReplace, AChildIsReplacedInItsPlaceByAFileOnlyThatInstance) {
  CATIProduct_var spChild = ChildAt(m_spSubRef, 2);
  // A quarter turn about z, moved by 40 along x. The rotation differs from its transpose, so a
  // position carried over with rows and columns swapped would be noticed.
  const double Coef[12] = {0, -1, 0, 1, 0, 0, 0, 0, 1, 40, 0, 0};
  ASSERT_EQ(S_OK, CATIMovable_var(spChild)->SetPosition(CATMathTransformation(Coef), NULL_var));
  // Placing the child is only preparation; the flag is cleared so that the dirty check at the end
  // speaks for the replacement alone.
  m_pSub->SetDirty(FALSE);

  // spChild goes in as the child to replace and comes back as the new one. With NULL_var as the
  // last argument, the file path names the replacement.
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::ReplaceProduct(m_spSubRef, ExMapPath("Nut.CATPart").c_str(), &spChild,
                                                         NULL_var)));
  EXPECT_EQ("Bolt.2(Nut)", NameOf(spChild)) << "the new child takes the old one's name";
  EXPECT_EQ("Bolt.1(Bolt) Bolt.2(Nut)", ChildrenText(m_spSubRef)) << "only that instance";
  double Read[12] = {0};
  CATIMovable_var(spChild)->GetPosition(NULL_var, TRUE).GetCoef(Read);
  EXPECT_EQ(std::vector<double>(Coef, Coef + 12), std::vector<double>(Read, Read + 12)) << "and its position";
  EXPECT_TRUE(m_pSub->IsDirty()) << "the parent's reference document";
  EXPECT_FALSE(m_pNut->IsDirty());
}

TEST_F(PsnTreeReplace, AChildSeenBelowAnInstanceIsReplacedByASessionProductInEveryContext) {
  CATIProduct_var spChild = ChildAt(m_spSub1, 1);
  ASSERT_EQ("Bolt.1(Bolt)", NameOf(spChild));
  // The other way to name the replacement: an empty path and a product already in the session. The
  // parent passed is the instance Sub.1, not Sub's reference.
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::ReplaceProduct(m_spSub1, "", &spChild, RootOf(m_pNut))));
  EXPECT_EQ("Bolt.1(Nut)", NameOf(spChild));
  EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent(spChild->GetFatherProduct(), m_spSub1))
      << "the new child as the parent sees it";
  // Read through Sub.2, which the call never mentioned: the change was made in the shared
  // reference. The new child keeps the name Bolt.1 but now stands after Bolt.2 in the list.
  EXPECT_EQ("Bolt.2(Bolt) Bolt.1(Nut)", ChildrenText(m_spSub2));
  EXPECT_TRUE(m_pSub->IsDirty());
  // Assy only holds the instances Sub.1 and Sub.2, and neither of them was exchanged, so its
  // document stays unchanged.
  EXPECT_FALSE(m_pAssy->IsDirty());
}

TEST_F(PsnTreeReplace, ARefusedReplacementFailsAndLeavesTheChild) {
  CATIProduct_var spChild = ChildAt(m_spSubRef, 1);
  // A second handle to the old child, needed because the call may overwrite spChild and there
  // would be nothing left to compare with.
  const CATIProduct_var spOld = spChild;
  // Makes the ReplaceComponent call inside the next ReplaceProduct fail, although the arguments
  // are valid.
  CATIAProducts::FailNext();
  EXPECT_EQ("HResultFailedERR_1001 spIAProductsOnParent->ReplaceComponent",
            Outcome(KDNPsnTreeUtil::ReplaceProduct(m_spSubRef, ExMapPath("Nut.CATPart").c_str(), &spChild, NULL_var)));
  EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent(spChild, spOld));
  EXPECT_EQ("Bolt.1(Bolt) Bolt.2(Bolt)", ChildrenText(m_spSubRef));
  EXPECT_FALSE(m_pSub->IsDirty());
  // A null child is reported before the missing replacement matters: path and product are both
  // empty here too, yet the error names the child.
  CATIProduct_var spNone;
  EXPECT_EQ("NoInterfaceERR_1002 *pspIProductOnChild",
            Outcome(KDNPsnTreeUtil::ReplaceProduct(m_spSubRef, "", &spNone, NULL_var)));
}

TEST_F(PsnTreeReplace, ACopyForAReplacementNeverWritesOverAnExchangeFolderFile) {
  // A free name: copied, opened, renumbered and saved.
  CATIProduct_var spNew;
  // With nullptr as the last argument the child's own file is the source; the last case below
  // passes a path instead.
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::CopyFileAndOpenForReplace(ChildAt(m_spSubRef, 1), "BOLT-A", "Bolt-A.CATPart",
                                                                    &spNew, nullptr)));
  ASSERT_TRUE(!!spNew);
  EXPECT_EQ("BOLT-A", spNew->GetPartNumber().ConvertToStdString());
  EXPECT_TRUE(std::filesystem::exists(ExMapFile("Bolt-A.CATPart")));
  // The new number is looked for in the file and not just in the session, so renumbering has to
  // come before the save.
  EXPECT_NE(std::string::npos, ReadExMapFile("Bolt-A.CATPart").find("BOLT-A")) << "saved with its new part number";
  EXPECT_EQ("Bolt", RootOf(m_pBolt)->GetPartNumber().ConvertToStdString()) << "the source is untouched";

  // A name taken by another file: the user is told, nothing is written or opened.
  WriteExMapFile("Taken.CATPart", "someone else's");
  // Counted after the successful copy, so the document opened above is included and any further
  // one would come from the refused calls.
  const int iDocuments = SessionCount();
  CATIProduct_var spRefused;
  // The result is kept because the message key and both parameters are read from it; ForgetError
  // follows only after those reads.
  const HRESULT hr = KDNPsnTreeUtil::CopyFileAndOpenForReplace(ChildAt(m_spSubRef, 1), "BOLT-B", "Taken.CATPart",
                                                               &spRefused, nullptr);
  EXPECT_EQ("KDNMessageUtil.CannotSaveInExMapExistingFile_1178", kdn_test::ErrorKey(hr));
  EXPECT_EQ("Taken.CATPart", kdn_test::ErrorParameter(hr, 1));
  EXPECT_EQ(m_ExMap.string(), kdn_test::ErrorParameter(hr, 2));
  kdn_test::ForgetError(hr);
  EXPECT_EQ("someone else's", ReadExMapFile("Taken.CATPart"));
  EXPECT_EQ(iDocuments, SessionCount());
  EXPECT_TRUE(!spRefused);

  // A name that is no single file name, and a source that is not there.
  EXPECT_TRUE(FAILED(KDNPsnTreeUtil::CopyFileAndOpenForReplace(ChildAt(m_spSubRef, 1), "BOLT-C", "../Bolt-C.CATPart",
                                                               &spRefused, nullptr)));
  // "../Bolt-C.CATPart" would land in the folder above the exchange folder, so that is where its
  // absence is checked.
  EXPECT_FALSE(std::filesystem::exists(m_ExMap.parent_path() / "Bolt-C.CATPart"));
  const CATUnicodeString usMissing = ExMapPath("Missing.CATPart").c_str();
  // The target name is free and valid this time, so the call gets as far as copying and the error
  // comes from there.
  EXPECT_EQ("HResultFailedERR_1001 KDNFileUtil::CopyFileW",
            Outcome(KDNPsnTreeUtil::CopyFileAndOpenForReplace(ChildAt(m_spSubRef, 1), "BOLT-D", "Bolt-D.CATPart",
                                                              &spRefused, &usMissing)));
  EXPECT_EQ(iDocuments, SessionCount());
}

TEST_F(PsnTreeReplace, OnlyANewDocumentWithAFreeNameIsSavedIntoTheExchangeFolder) {
  // Stored in a folder: nothing to do.
  CATDocument* pStored = SavedDoc("Part", OtherPath("Stored.CATPart"), "Stored");
  // The document lies outside the exchange folder. Having a file anywhere is enough for the call
  // to succeed without writing.
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::SaveInExMapIfNecessary(pStored)));
  EXPECT_FALSE(std::filesystem::exists(ExMapFile("Stored.CATPart")));

  // New, its name free: saved.
  CATDocument* pNew = NewDoc("Part", "Fresh");
  // A document never saved has a bare file name without a folder as its storage name, and the
  // exchange folder file gets exactly that name.
  const std::string FreeName = pNew->StorageName().ConvertToStdString();
  ASSERT_EQ(std::string::npos, FreeName.find('/')) << FreeName;
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::SaveInExMapIfNecessary(pNew)));
  EXPECT_TRUE(std::filesystem::exists(ExMapFile(FreeName)));

  // New, its name taken by another file: reported, the file kept.
  CATDocument* pClash = NewDoc("Part", "Clash");
  // The name is asked from the document instead of being written out, so the file created next is
  // sure to collide with it.
  const std::string TakenName = pClash->StorageName().ConvertToStdString();
  WriteExMapFile(TakenName, "stale");
  const HRESULT hr = KDNPsnTreeUtil::SaveInExMapIfNecessary(pClash);
  EXPECT_EQ("KDNMessageUtil.CannotSaveInExMapExistingFile_1178", kdn_test::ErrorKey(hr));
  EXPECT_EQ(TakenName, kdn_test::ErrorParameter(hr, 1));
  kdn_test::ForgetError(hr);
  EXPECT_EQ("stale", ReadExMapFile(TakenName));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pDocumentInSession != NULL",
            Outcome(KDNPsnTreeUtil::SaveInExMapIfNecessary(nullptr)));
}

}  // namespace psntree_replace_test
