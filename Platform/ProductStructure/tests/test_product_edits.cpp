// Edits of the product structure: an instance whose document could not be
// read is read when its "Default" representation is asked for with loading,
// and the active representation can be deactivated and chosen again.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIDocRoots.h"
#include "CATILinkableObject.h"
#include "CATIProduct.h"
#include "CATIProductInSession.h"
#include "CATListOfCATUnicodeString.h"
#include "CATSession.h"
#include "CATProductTestRoot.h"

namespace product_edits_test {

// Checks how a product instance reaches its part's document and its shape representations, using
// real files in a temporary directory. The fixture saves a part and an assembly holding one
// instance of it, then takes both out of the session, so each test starts from the files alone.
// One test opens the assembly while the part's file is renamed away and puts it back halfway, so
// the same instance is asked before and after. The other opens it with the file in place and adds,
// deactivates and chooses representations. Both get the instance through FirstChild, which relies
// on RootOf.
CATIProduct_var RootOf(CATDocument* iDocument) { return CATProductTestRootOf(iDocument); }

// Gives a null handle when the root has no children. GetChildren hands over a list that the caller
// deletes; the child is copied into a handle first, so it outlives the list. The lists count from
// 1, so [1] is the first child.
CATIProduct_var FirstChild(CATDocument* iDocument) {
  CATListValCATBaseUnknown_var* pChildren = RootOf(iDocument)->GetChildren("CATIProduct");
  CATIProduct_var spChild = pChildren && pChildren->Size() > 0 ? CATIProduct_var((*pChildren)[1]) : CATIProduct_var();
  delete pChildren;
  return spChild;
}

class ProductEditsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on at the same time out of each other's directory,
    // which TearDown deletes whole.
    m_dir = std::filesystem::temp_directory_path() / ("prd_edits_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
    m_part = (m_dir / "Bolt.CATPart").string();
    m_assy = (m_dir / "Assy.CATProduct").string();
    CATDocument* pBolt = nullptr;
    ASSERT_EQ(CATDocumentServices::New("Part", pBolt), S_OK);
    RootOf(pBolt)->SetPartNumber("Bolt");
    ASSERT_EQ(CATDocumentServices::SaveAs(*pBolt, m_part.c_str()), S_OK);
    CATDocument* pAssy = nullptr;
    ASSERT_EQ(CATDocumentServices::New("Product", pAssy), S_OK);
    ASSERT_TRUE(!!RootOf(pAssy)->AddProduct(RootOf(pBolt)));
    ASSERT_EQ(CATDocumentServices::SaveAs(*pAssy, m_assy.c_str()), S_OK);
    // The assembly goes first: a part in use by an open assembly cannot be removed, as the end of
    // the first test shows.
    ASSERT_EQ(CATDocumentServices::Remove(*pAssy), S_OK);
    ASSERT_EQ(CATDocumentServices::Remove(*pBolt), S_OK);
  }
  void TearDown() override {
    // The session is closed before the files its documents came from are deleted.
    Delete_Session("test");
    std::filesystem::remove_all(m_dir);
  }
  // Assy read while the part's file is away.
  CATDocument* OpenWithoutPart() {
    // The rename throws if the file is not at m_part, so a test must move it back before calling
    // this again. The check below is an EXPECT because ASSERT macros cannot be used in a function
    // that returns a value.
    std::filesystem::rename(m_part, m_part + ".away");
    CATDocument* pAssy = nullptr;
    EXPECT_EQ(CATDocumentServices::Open(m_assy.c_str(), pAssy), S_OK);
    return pAssy;
  }
  std::filesystem::path m_dir;
  std::string m_part, m_assy;
};

TEST_F(ProductEditsTest, AnUnreadInstanceIsReadThroughItsDefaultRepresentationWhenLoadingIsAsked) {
  CATDocument* pAssy = OpenWithoutPart();
  const CATIProduct_var spInstance = FirstChild(pAssy);
  ASSERT_TRUE(!!spInstance);
  // Opening succeeds without the part: the instance is there, but it has no reference product yet.
  EXPECT_TRUE(!spInstance->GetReferenceProduct());
  // The link names a missing file: a broken link, without representation.
  EXPECT_EQ(spInstance->IsAssociatedToShape("Default", MfDefault3DRep, TRUE), E_FAIL);
  CATILinkableObject_var spRep;
  // Still away: no reading helps.
  EXPECT_EQ(spInstance->GetShapeRep(spRep, "Default", MfDefault3DRep, TRUE, TRUE), E_FAIL);

  // The assembly is not opened again. The answers below change for the same instance handle, so
  // the link has to be looked up afresh on each call.
  std::filesystem::rename(m_part + ".away", m_part);
  // The file is back: the link names the document of its "Default"
  // representation.
  EXPECT_EQ(spInstance->IsAssociatedToShape("Default", MfDefault3DRep, TRUE), S_OK);
  EXPECT_EQ(spInstance->IsAssociatedToShape("Other", MfDefault3DRep, TRUE), E_FAIL);
  // Only the last argument differs from the successful call below: FALSE forbids reading the file,
  // TRUE allows it.
  EXPECT_EQ(spInstance->GetShapeRep(spRep, "Default", MfDefault3DRep, TRUE, FALSE), E_FAIL) << "not without loading";
  // Neither the association queries nor the refused call may have read the part as a side effect.
  EXPECT_TRUE(!spInstance->GetReferenceProduct());
  ASSERT_EQ(spInstance->GetShapeRep(spRep, "Default", MfDefault3DRep, TRUE, TRUE), S_OK);
  ASSERT_TRUE(!!spRep);
  ASSERT_NE(spRep->GetDocument(), nullptr);
  EXPECT_EQ(spRep->GetDocument()->StorageName().ConvertToStdString(), m_part);
  const CATIProduct_var spReference = spInstance->GetReferenceProduct();
  ASSERT_TRUE(!!spReference);
  EXPECT_EQ(spReference->GetPartNumber().ConvertToStdString(), "Bolt");
  // The part is in use by the assembly now: it cannot be removed alone.
  CATDocument* pPart = nullptr;
  ASSERT_EQ(CATDocumentServices::GetDocumentInSession(m_part.c_str(), pPart), S_OK);
  EXPECT_NE(CATDocumentServices::Remove(*pPart), S_OK);
}

TEST_F(ProductEditsTest, TheActiveRepresentationIsDeactivatedAndChosenAgain) {
  CATDocument* pAssy = nullptr;
  ASSERT_EQ(CATDocumentServices::Open(m_assy.c_str(), pAssy), S_OK);
  const CATIProduct_var spInstance = FirstChild(pAssy);
  const CATIProductInSession_var spInSession(spInstance);
  ASSERT_TRUE(!!spInSession);
  CATListValCATUnicodeString* pNames = nullptr;
  ASSERT_EQ(spInSession->GetAllShapesRepNames(pNames, MfDefault3DRep), S_OK);
  ASSERT_NE(pNames, nullptr);
  // Having no representation still yields a list, of size 0, which has to be deleted like a filled
  // one.
  EXPECT_EQ(pNames->Size(), 0);
  delete pNames;

  ASSERT_EQ(spInSession->AddShapeRepresentation("CATPart", m_part.c_str(), "Default", MfDefault3DRep, TRUE), S_OK);
  // Bolt.cgr is never written to disk. Adding a representation only records its path, and this is
  // what leaves "Light" without a document further down.
  ASSERT_EQ(spInSession->AddShapeRepresentation("cgr", (m_dir / "Bolt.cgr").c_str(), "Light", MfDefault3DRep, TRUE),
            S_OK);
  ASSERT_EQ(spInSession->GetAllShapesRepNames(pNames, MfDefault3DRep), S_OK);
  EXPECT_EQ(pNames->Size(), 2);
  // The names come in the order of adding: "Default" is 1 and "Light" is 2. The size is tested
  // again because a failed EXPECT does not stop the test before the access.
  if (pNames->Size() == 2) EXPECT_EQ((*pNames)[2].ConvertToStdString(), "Light");
  delete pNames;

  CATILinkableObject_var spActive;
  ASSERT_EQ(spInSession->GetActiveShapeRep(spActive), S_OK);
  ASSERT_TRUE(!!spActive) << "the default is active while none is chosen";
  EXPECT_NE(spActive->GetDocument(), nullptr) << "the part's document is in the session";

  // A null handle means that no representation is active, which differs from none having been
  // chosen: the default no longer steps in.
  EXPECT_EQ(spInSession->SetActiveShapeRep(CATILinkableObject_var()), S_OK);
  // Having nothing active is a success with a null result. spActive still held the default from
  // above, so the call must overwrite it.
  ASSERT_EQ(spInSession->GetActiveShapeRep(spActive), S_OK);
  EXPECT_TRUE(!spActive);
  // Starting from "?" shows that the empty name was written by the call and not left over.
  CATUnicodeString usName("?");
  EXPECT_EQ(spInSession->GetActiveShapeName(usName), S_OK);
  EXPECT_EQ(usName.ConvertToStdString(), "");

  EXPECT_EQ(spInSession->SetActiveShapeRep("Light", TRUE, FALSE, MfDefault3DRep, TRUE, FALSE), S_OK);
  ASSERT_EQ(spInSession->GetActiveShapeRep(spActive), S_OK);
  ASSERT_TRUE(!!spActive);
  EXPECT_EQ(spActive->GetDocument(), nullptr) << "a representation whose file is not read";
  // The object chooses its representation again.
  EXPECT_EQ(spInSession->SetActiveShapeRep(CATILinkableObject_var()), S_OK);
  // spActive still holds the "Light" object fetched before the deactivation, so this chooses by
  // object what was chosen by name above.
  EXPECT_EQ(spInSession->SetActiveShapeRep(spActive), S_OK);
  EXPECT_EQ(spInSession->GetActiveShapeName(usName), S_OK);
  EXPECT_EQ(usName.ConvertToStdString(), "Light");
}

}  // namespace product_edits_test
