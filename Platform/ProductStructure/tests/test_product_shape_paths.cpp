// The paths of shape representations as the automation product gives them:
// kept by the product structure whether the shape's document is in the
// session or not, across a save and a new read, for occurrences, and for an
// instance whose reference is not read; and the representation name a
// component refers to, kept in its document's file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "CATAutomationTypes.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIAProduct.h"
#include "CATILinkableObject.h"
#include "CATIProduct.h"
#include "CATIProductInSession.h"
#include "CATSession.h"
#include "CATProductTestRoot.h"

namespace product_shape_paths_test {

CATIProduct_var RootOf(CATDocument* iDocument) { return CATProductTestRootOf(iDocument); }

CATIProduct_var Child(const CATIProduct_var& iProduct, int iIndex) {
  CATListValCATBaseUnknown_var* pChildren = iProduct->GetChildren("CATIProduct");
  CATIProduct_var spChild;
  if (pChildren && pChildren->Size() >= iIndex) spChild = (*pChildren)[iIndex];
  delete pChildren;
  return spChild;
}

// The path CATIAProduct::GetShapePath gives for the representation of that
// name, or "<failed>" (with "+path" when a failure still handed a string).
std::string ShapePath(const CATIProduct_var& iProduct, const char* iShapeName) {
  CATIAProduct* pAutomation = nullptr;
  if (!iProduct || FAILED(iProduct->QueryInterface(IID_CATIAProduct, reinterpret_cast<void**>(&pAutomation))))
    return "<no automation>";
  CATBSTR name = nullptr;
  CATConvertToBSTR(iShapeName, &name);
  CATBSTR path = name;  // not null: a failure must clear it
  const HRESULT hr = pAutomation->GetShapePath(name, path);
  pAutomation->Release();
  std::string result = FAILED(hr) ? std::string("<failed>") + (path ? "+path" : "")
                                  : CATBuildFromBSTR(path).ConvertToStdString();
  if (path != name) CATFreeString(path);
  CATFreeString(name);
  return result;
}

bool InSession(const std::string& iPath) {
  CATDocument* pDocument = nullptr;
  return SUCCEEDED(CATDocumentServices::GetDocumentInSession(iPath.c_str(), pDocument)) && pDocument &&
         pDocument->StorageName().ConvertToStdString() == iPath;
}

// Assy.CATProduct with an instance of Bolt.CATPart and a component "Comp"
// whose reference has the representations "Default" (Shape.CATPart) and
// "Alt" (Alt.model, a file that is never written), all saved and out of the
// session.
class ProductShapePathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() / ("prd_shapes_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
    m_bolt = Path("Bolt.CATPart");
    m_shape = Path("Shape.CATPart");
    m_alt = Path("Alt.model");
    m_assy = Path("Assy.CATProduct");
    CATDocument* pBolt = nullptr;
    CATDocument* pShape = nullptr;
    CATDocument* pAssy = nullptr;
    ASSERT_EQ(CATDocumentServices::New("Part", pBolt), S_OK);
    ASSERT_EQ(CATDocumentServices::SaveAs(*pBolt, m_bolt.c_str()), S_OK);
    ASSERT_EQ(CATDocumentServices::New("Part", pShape), S_OK);
    ASSERT_EQ(CATDocumentServices::SaveAs(*pShape, m_shape.c_str()), S_OK);
    ASSERT_EQ(CATDocumentServices::New("Product", pAssy), S_OK);
    ASSERT_TRUE(!!RootOf(pAssy)->AddProduct(RootOf(pBolt)));
    const CATIProduct_var spComp = RootOf(pAssy)->AddProduct(CATUnicodeString("Comp"));
    ASSERT_TRUE(!!spComp);
    ASSERT_EQ(spComp->AddShapeRepresentation(m_shape.c_str(), "Default"), S_OK);
    ASSERT_EQ(spComp->AddShapeRepresentation(m_alt.c_str(), "Alt"), S_OK);
    // While the shape's document is in the session.
    EXPECT_EQ(ShapePath(spComp, "Default"), m_shape);
    ASSERT_EQ(CATDocumentServices::SaveAs(*pAssy, m_assy.c_str()), S_OK);
    ASSERT_EQ(CATDocumentServices::Remove(*pAssy), S_OK);
    ASSERT_EQ(CATDocumentServices::Remove(*pShape), S_OK);
    ASSERT_EQ(CATDocumentServices::Remove(*pBolt), S_OK);
  }
  void TearDown() override {
    Delete_Session("test");
    std::filesystem::remove_all(m_dir);
  }
  std::string Path(const char* iName) const { return (m_dir / iName).string(); }
  CATDocument* OpenAssy() {
    CATDocument* pAssy = nullptr;
    EXPECT_EQ(CATDocumentServices::Open(m_assy.c_str(), pAssy), S_OK);
    return pAssy;
  }

  std::filesystem::path m_dir;
  std::string m_bolt, m_shape, m_alt, m_assy;
};

TEST_F(ProductShapePathsTest, PathsAreKeptWhetherTheShapesDocumentIsInTheSessionOrNot) {
  CATDocument* pAssy = OpenAssy();
  ASSERT_NE(pAssy, nullptr);
  const CATIProduct_var spComp = Child(RootOf(pAssy), 2);
  ASSERT_TRUE(!!spComp);
  ASSERT_FALSE(InSession(m_shape));
  // The representation itself cannot be had without reading its document;
  // its path can, and reading the path reads nothing.
  CATILinkableObject_var spRep;
  EXPECT_EQ(spComp->GetShapeRep(spRep, "Default", MfDefault3DRep, TRUE, FALSE), E_FAIL);
  EXPECT_EQ(ShapePath(spComp, "Default"), m_shape);
  EXPECT_EQ(ShapePath(spComp->GetReferenceProduct(), "Default"), m_shape);
  EXPECT_EQ(ShapePath(spComp, "Alt"), m_alt) << "a file that is not there keeps its path";
  EXPECT_FALSE(InSession(m_shape));
  EXPECT_EQ(ShapePath(spComp, "None"), "<failed>");
  EXPECT_EQ(ShapePath(spComp, ""), "<failed>");
  EXPECT_EQ(ShapePath(Child(RootOf(pAssy), 1), "Default"), "<failed>") << "a read part keeps no representation";

  // Seen below an instance of the assembly: the occurrence answers the same.
  CATDocument* pTop = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Product", pTop), S_OK);
  const CATIProduct_var spAssyInstance = RootOf(pTop)->AddProduct(RootOf(pAssy));
  ASSERT_TRUE(!!spAssyInstance);
  EXPECT_EQ(ShapePath(Child(spAssyInstance, 2), "Default"), m_shape);

  // A removed representation has no path any more; a replaced one the new.
  CATIProductInSession_var spInSession(spComp);
  ASSERT_EQ(spInSession->RemoveShapeRep("Alt", MfDefault3DRep, TRUE), S_OK);
  EXPECT_EQ(ShapePath(spComp, "Alt"), "<failed>");
  ASSERT_EQ(spComp->AddShapeRepresentation(m_alt.c_str(), "Default"), S_OK);
  EXPECT_EQ(ShapePath(spComp, "Default"), m_alt);
}

TEST_F(ProductShapePathsTest, AnUnreadInstanceGivesItsLinkedDocumentWhileThatCanBeRead) {
  std::filesystem::rename(m_bolt, m_bolt + ".away");
  CATDocument* pAssy = OpenAssy();
  ASSERT_NE(pAssy, nullptr);
  const CATIProduct_var spBolt = Child(RootOf(pAssy), 1);
  ASSERT_TRUE(!!spBolt);
  ASSERT_TRUE(!spBolt->GetReferenceProduct());
  EXPECT_EQ(ShapePath(spBolt, "Default"), "<failed>") << "a broken link has no representation";
  std::filesystem::rename(m_bolt + ".away", m_bolt);
  EXPECT_EQ(ShapePath(spBolt, "Default"), m_bolt);
  EXPECT_EQ(ShapePath(spBolt, "Other"), "<failed>");
  EXPECT_TRUE(!spBolt->GetReferenceProduct()) << "reading the path reads no document";
  EXPECT_FALSE(InSession(m_bolt));
}

// Design mode reads an unread instance's linked document once it can be
// read: the instance then has its reference and part number. Before, and in
// the other modes, nothing changes.
TEST_F(ProductShapePathsTest, DesignModeReadsTheLinkedDocumentOfAnUnreadInstance) {
  std::filesystem::rename(m_bolt, m_bolt + ".away");
  CATDocument* pAssy = OpenAssy();
  ASSERT_NE(pAssy, nullptr);
  const CATIProduct_var spBolt = Child(RootOf(pAssy), 1);
  CATIAProduct_var spAuto(spBolt);
  ASSERT_TRUE(!!spAuto);
  EXPECT_EQ(spAuto->ApplyWorkMode(DESIGN_MODE), S_OK);
  EXPECT_TRUE(!spBolt->GetReferenceProduct()) << "nothing to read yet";
  std::filesystem::rename(m_bolt + ".away", m_bolt);
  EXPECT_EQ(spAuto->ApplyWorkMode(VISUALIZATION_MODE), S_OK);
  EXPECT_TRUE(!spBolt->GetReferenceProduct());
  EXPECT_EQ(spAuto->ApplyWorkMode(DESIGN_MODE), S_OK);
  ASSERT_TRUE(!!spBolt->GetReferenceProduct());
  EXPECT_GT(spBolt->GetPartNumber().GetLengthInChar(), 0);
  EXPECT_TRUE(InSession(m_bolt));
  // A reference is left as it is.
  CATIAProduct_var spRootAuto(RootOf(pAssy));
  EXPECT_EQ(spRootAuto->ApplyWorkMode(DESIGN_MODE), S_OK);
}

TEST_F(ProductShapePathsTest, TheRepresentationAComponentRefersToIsKeptInItsDocumentsFile) {
  CATDocument* pAssy = OpenAssy();
  ASSERT_NE(pAssy, nullptr);
  CATIProductInSession_var spComp(Child(RootOf(pAssy), 2));
  ASSERT_TRUE(!!spComp);
  ASSERT_EQ(spComp->SetComponentRepresentation(""), S_OK);
  EXPECT_FALSE(pAssy->IsDirty()) << "no change";
  ASSERT_EQ(spComp->SetComponentRepresentation("Lost"), S_OK);
  EXPECT_TRUE(pAssy->IsDirty());
  ASSERT_EQ(CATDocumentServices::Save(*pAssy), S_OK);
  ASSERT_EQ(CATDocumentServices::Remove(*pAssy), S_OK);

  pAssy = OpenAssy();
  ASSERT_NE(pAssy, nullptr);
  spComp = Child(RootOf(pAssy), 2);
  ASSERT_TRUE(!!spComp);
  CATUnicodeString name;
  int kind = -1;
  EXPECT_EQ(spComp->GetComponentRepresentation(name, kind, 1), S_OK);
  EXPECT_EQ(name.ConvertToStdString(), "Lost");
  EXPECT_EQ(kind, 0);
  // Taken away, it is gone from the file too.
  ASSERT_EQ(spComp->SetComponentRepresentation(""), S_OK);
  ASSERT_EQ(CATDocumentServices::Save(*pAssy), S_OK);
  ASSERT_EQ(CATDocumentServices::Remove(*pAssy), S_OK);
  pAssy = OpenAssy();
  ASSERT_NE(pAssy, nullptr);
  EXPECT_EQ(CATIProductInSession_var(Child(RootOf(pAssy), 2))->GetComponentRepresentation(name, kind, 1), S_OK);
  EXPECT_EQ(name.ConvertToStdString(), "");
}

}  // namespace product_shape_paths_test
