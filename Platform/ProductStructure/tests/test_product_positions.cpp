// Positions of products (CATIMovable): where each instance stands in its
// father's frame, the frames offered, the document marked modified, and the
// positions the documents' files keep.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIDocRoots.h"
#include "CATIMovable.h"
#include "CATIProduct.h"
#include "CATSession.h"
#include "CATMathTransformation.h"
#include "CATProductTestRoot.h"

namespace {

CATIProduct_var PositionRootOf(CATDocument* iDocument) { return CATProductTestRootOf(iDocument); }

// Copies the twelve coefficients into a vector so that two positions can be compared with == and a
// mismatch prints its numbers. The comparison is exact, with no tolerance.
std::vector<double> CoefOf(const CATMathTransformation& iPosition) {
  std::vector<double> Coef(12);
  iPosition.GetCoef(Coef.data());
  return Coef;
}

// The layout used throughout: nine coefficients for the axes, then three for the translation.
const std::vector<double> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

// Despite the name this also turns the axes by a quarter turn about the third one, so even
// Shifted(0, 0, 0) differs from kIdentity. A result that kept the translation but lost or
// transposed the turn would not match.
CATMathTransformation Shifted(double iX, double iY, double iZ) {
  const double Coef[12] = {0, -1, 0, 1, 0, 0, 0, 0, 1, iX, iY, iZ};
  return CATMathTransformation(Coef);
}

// Builds a root with one instance Sub, whose reference holds two instances of the same Bolt
// reference. All of it is embedded in one assembly document, so a change at either level should
// mark m_pAssembly.
class ProductPositionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(S_OK, CATDocumentServices::New("Product", m_pAssembly));
    m_spRoot = PositionRootOf(m_pAssembly);
    ASSERT_TRUE(!!m_spRoot);
    m_spSub = m_spRoot->AddProduct(CATUnicodeString("Sub"));
    ASSERT_TRUE(!!m_spSub);
    // The father of both bolts is this reference, not the instance m_spSub; the tests on frames
    // need the two as separate handles.
    m_spSubReference = m_spSub->GetReferenceProduct();
    m_spBolt1 = m_spSub->AddProduct(CATUnicodeString("Bolt"));
    ASSERT_TRUE(!!m_spBolt1);
    // Made from the first bolt's reference rather than by name, so the two instances share it. A
    // position kept on the reference instead of the instance would then show up on both.
    m_spBolt2 = m_spSub->AddProduct(m_spBolt1->GetReferenceProduct());
    ASSERT_TRUE(!!m_spBolt2);
    // Cleared after the structure is built, so that a later IsDirty tells what the test itself
    // changed.
    m_pAssembly->SetDirty(FALSE);
  }
  void TearDown() override {
    // The handles are emptied first, so that none of these members still holds a product when the
    // session ends.
    m_spRoot = m_spSub = m_spSubReference = m_spBolt1 = m_spBolt2 = CATIProduct_var();
    Delete_Session("test");
  }

  CATDocument* m_pAssembly = nullptr;
  CATIProduct_var m_spRoot, m_spSub, m_spSubReference, m_spBolt1, m_spBolt2;
};

TEST_F(ProductPositionTest, EachInstanceKeepsItsOwnPositionInItsFathersFrame) {
  CATIMovable_var spBolt1(m_spBolt1), spBolt2(m_spBolt2);
  ASSERT_TRUE(!!spBolt1);
  ASSERT_TRUE(!!spBolt2);
  EXPECT_EQ(kIdentity, CoefOf(spBolt1->GetPosition(NULL_var, TRUE))) << "a new instance";

  EXPECT_EQ(S_OK, spBolt1->SetPosition(Shifted(10, 0, -2.5), NULL_var));
  EXPECT_TRUE(m_pAssembly->IsDirty()) << "the document holding the instance";
  EXPECT_EQ(CoefOf(Shifted(10, 0, -2.5)), CoefOf(spBolt1->GetPosition(NULL_var, TRUE)));
  EXPECT_EQ(kIdentity, CoefOf(spBolt2->GetPosition(NULL_var, TRUE))) << "the other instance of the same part";
  // Asked again through a new handle: the same component, the same position.
  EXPECT_EQ(CoefOf(Shifted(10, 0, -2.5)), CoefOf(CATIMovable_var(m_spBolt1)->GetPosition(NULL_var, FALSE)));
}

// A position can be asked for and set in the frame of the father, given either as its reference or
// as an instance of it. Any other context in the table is refused.
TEST_F(ProductPositionTest, FramesOfferedAndRefused) {
  CATIMovable_var spBolt(m_spBolt1);
  ASSERT_EQ(S_OK, spBolt->SetPosition(Shifted(1, 2, 3), NULL_var));
  const std::vector<double> Expected = CoefOf(Shifted(1, 2, 3));
  struct Case {
    const char* what;
    CATIMovable_var context;
    bool offered;
  };
  // Each row names a context and whether it must be accepted for Bolt1. The root is refused
  // although it is an ancestor: positions are not composed across levels here.
  const std::vector<Case> Cases{{"the father reference", CATIMovable_var(m_spSubReference), true},
                                {"an instance of the father", CATIMovable_var(m_spSub), true},
                                {"the root above the father", CATIMovable_var(m_spRoot), false},
                                {"a sibling", CATIMovable_var(m_spBolt2), false}};
  for (const Case& c : Cases) {
    // A null context would be the same as NULL_var, which means the father's frame, and the row
    // would then test something else.
    ASSERT_TRUE(!!c.context) << c.what;
    // GetPosition returns a transformation and no HRESULT, so a refused frame shows as the
    // identity. Bolt1 stands elsewhere, which keeps the two outcomes apart.
    EXPECT_EQ(c.offered ? Expected : kIdentity, CoefOf(spBolt->GetPosition(c.context, TRUE))) << c.what;
    // Sets the values the bolt already has, so an accepted row leaves Expected valid for the rows
    // after it.
    EXPECT_EQ(c.offered ? S_OK : E_FAIL, spBolt->SetPosition(Shifted(1, 2, 3), c.context)) << c.what;
  }
  EXPECT_EQ(Expected, CoefOf(spBolt->GetPosition(NULL_var, TRUE))) << "refused frames changed nothing";
}

// A reference has no father to stand in: setting a position fails, reading gives the identity, and
// the refused calls must not mark the document modified.
TEST_F(ProductPositionTest, AReferenceStandsInItsOwnFrame) {
  CATIMovable_var spRoot(m_spRoot), spSubReference(m_spSubReference);
  ASSERT_TRUE(!!spRoot);
  EXPECT_EQ(E_FAIL, spRoot->SetPosition(Shifted(5, 5, 5), NULL_var));
  EXPECT_EQ(E_FAIL, spSubReference->SetPosition(Shifted(5, 5, 5), NULL_var));
  EXPECT_EQ(kIdentity, CoefOf(spRoot->GetPosition(NULL_var, TRUE)));
  EXPECT_EQ(kIdentity, CoefOf(spSubReference->GetPosition(NULL_var, TRUE)));
  EXPECT_FALSE(m_pAssembly->IsDirty());
}

TEST_F(ProductPositionTest, SettingTheSamePositionAgainChangesNothing) {
  CATIMovable_var spSub(m_spSub);
  // A default CATMathTransformation is the identity, which is where a new instance already stands.
  // The call succeeds but must not mark the document modified.
  EXPECT_EQ(S_OK, spSub->SetPosition(CATMathTransformation(), NULL_var));
  EXPECT_FALSE(m_pAssembly->IsDirty());
}

// ---- positions in the documents' files ----

class ProductPositionFileTest : public ProductPositionTest {
 protected:
  void SetUp() override {
    ProductPositionTest::SetUp();
    // Must be a writable array, because mkdtemp replaces the six X in place; m_Dir then takes the
    // resulting name.
    char Pattern[] = "/tmp/prd_position_XXXXXX";
    ASSERT_NE(::mkdtemp(Pattern), nullptr);
    m_Dir = Pattern;
  }
  void TearDown() override {
    // The base class ends the session before the folder with its documents' files is removed.
    ProductPositionTest::TearDown();
    // With an error_code, remove_all reports a failure there instead of throwing out of TearDown.
    std::error_code Ignored;
    std::filesystem::remove_all(m_Dir, Ignored);
  }
  CATUnicodeString Path(const std::string& iName) const { return CATUnicodeString((m_Dir + "/" + iName).c_str()); }
  // Returns the whole file, or an empty string when it cannot be opened.
  std::string Text(const std::string& iName) const {
    std::ifstream In(m_Dir + "/" + iName);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // following Open reads it.
  void Write(const std::string& iName, const std::string& iText) const { std::ofstream(m_Dir + "/" + iName) << iText; }
  // The instances of the document's root, in order.
  static std::vector<CATIProduct_var> Instances(CATDocument* iDocument) {
    std::vector<CATIProduct_var> Result;
    // The list counts from 1 and belongs to the caller. A null list gives an empty vector, and the
    // handles are copied into Result before the list is deleted.
    CATListValCATBaseUnknown_var* pChildren = PositionRootOf(iDocument)->GetChildren();
    for (int i = 1; pChildren && i <= pChildren->Size(); ++i) Result.emplace_back((*pChildren)[i]);
    delete pChildren;
    return Result;
  }
  static std::vector<double> PositionOf(const CATIProduct_var& iInstance) {
    return CoefOf(CATIMovable_var(iInstance)->GetPosition(NULL_var, FALSE));
  }

  std::string m_Dir;
};

// Positions of embedded instances and of an instance of another file's part
// survive writing and reading, to the last bit; an instance at the identity
// is written as before (six fields) and the document read is not modified.
TEST_F(ProductPositionFileTest, PositionsSurviveWritingAndReading) {
  CATDocument* pPart = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pPart));
  PositionRootOf(pPart)->SetPartNumber("Wheel");
  // Saved before the assembly, so that the instance's record has a file path to name.
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pPart, Path("Wheel.CATPart")));
  const CATIProduct_var spWheel = m_spRoot->AddProduct(PositionRootOf(pPart));
  ASSERT_TRUE(!!spWheel);
  // Values that are hard to keep as text: 0.1 and 1.0 / 3 have no exact binary form, and 1e-300
  // and 1e17 need exponents or many digits. Writing too few digits would fail the exact comparison
  // after reading.
  const double Odd[12] = {0.1, -0.2, 1e-300, 1.0 / 3, 2, 0, 0, 0, 1, -500.25, 1e17, 123456.789};
  ASSERT_EQ(S_OK, CATIMovable_var(spWheel)->SetPosition(CATMathTransformation(Odd), NULL_var));
  ASSERT_EQ(S_OK, CATIMovable_var(m_spSub)->SetPosition(Shifted(10, 0, -2.5), NULL_var));
  ASSERT_EQ(S_OK, CATIMovable_var(m_spBolt1)->SetPosition(Shifted(0, 7, 0), NULL_var));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*m_pAssembly, Path("Assembly.CATProduct")));
  const std::string Written = Text("Assembly.CATProduct");
  // The two tabs in a row enclose an empty description, the sixth field. The seventh holds the
  // twelve numbers, separated by single blanks.
  EXPECT_NE(Written.find("\tSub.1\tembedded\t2\t\t0 -1 0 1 0 0 0 0 1 10 0 -2.5\n"), std::string::npos) << Written;
  // Bolt.2 was never moved, so its record ends right after the tab that opens its empty
  // description.
  EXPECT_NE(Written.find("\tBolt.2\tembedded\t3\t\n"), std::string::npos) << "at the identity: six fields\n"
                                                                        << Written;
  m_spRoot = m_spSub = m_spSubReference = m_spBolt1 = m_spBolt2 = CATIProduct_var();
  // Ends the session so that Open has to rebuild the assembly from its file and cannot hand back
  // the one in memory.
  Delete_Session("test");

  CATDocument* pRead = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::Open(Path("Assembly.CATProduct"), pRead));
  EXPECT_FALSE(pRead->IsDirty());
  const std::vector<CATIProduct_var> Top = Instances(pRead);
  ASSERT_EQ(Top.size(), 2u);
  EXPECT_EQ(PositionOf(Top[0]), CoefOf(Shifted(10, 0, -2.5)));
  // The wheel was added to the root after Sub, so it comes second.
  EXPECT_EQ(PositionOf(Top[1]), std::vector<double>(Odd, Odd + 12));
  CATListValCATBaseUnknown_var* pBolts = Top[0]->GetReferenceProduct()->GetChildren();
  ASSERT_TRUE(pBolts && pBolts->Size() == 2);
  EXPECT_EQ(PositionOf(CATIProduct_var((*pBolts)[1])), CoefOf(Shifted(0, 7, 0)));
  EXPECT_EQ(PositionOf(CATIProduct_var((*pBolts)[2])), kIdentity);
  delete pBolts;
  // Written again unchanged: the same records (the part's path now relative
  // to the folder the assembly was read from).
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pRead, Path("Again.CATProduct")));
  std::string Expected = Written;
  const std::string Folder = m_Dir + "/";
  // Removes each occurrence of the folder, so an absolute path to Wheel.CATPart becomes just
  // Wheel.CATPart, as the second file writes it.
  for (size_t At = Expected.find(Folder); At != std::string::npos; At = Expected.find(Folder))
    Expected.erase(At, Folder.size());
  EXPECT_EQ(Text("Again.CATProduct"), Expected);
}

// Files written before positions were kept (six fields) still read, their
// instances at the identity; an empty seventh field is the identity too; a
// seventh field that is not twelve numbers makes the file unreadable.
TEST_F(ProductPositionFileTest, SixFieldRecordsStillReadAndBadPositionsAreRefused) {
  // A minimal part for the holders' file links to resolve to.
  Write("Part.CATPart", "CATStandInDocument\t1\tCATPart\nproduct\t1\tPART\nend\n");
  const std::string Twelve = "1 0 0 0 1 0 0 0 1 5 6 7";
  struct Case {
    const char* what;
    // Appended directly after "desc", the sixth field: an empty string leaves six fields, one tab
    // opens a seventh, and a second tab an eighth.
    std::string fields;  // after the description
    HRESULT expected;
    std::vector<double> position;
  } Cases[] = {
      {"six fields", "", S_OK, kIdentity},
      {"an empty seventh field", "\t", S_OK, kIdentity},
      {"twelve numbers", "\t" + Twelve, S_OK, {1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 6, 7}},
      {"eleven numbers", "\t1 0 0 0 1 0 0 0 1 5 6", E_FAIL, {}},
      {"thirteen numbers", "\t" + Twelve + " 8", E_FAIL, {}},
      {"a word", "\t1 0 0 0 1 0 0 0 1 5 6 x", E_FAIL, {}},
      {"a trailing blank", "\t" + Twelve + " ", E_FAIL, {}},
      {"two blanks", "\t1  0 0 0 1 0 0 0 1 5 6 7", E_FAIL, {}},
      {"an eighth field", "\t" + Twelve + "\t", E_FAIL, {}},
  };
  int i = 0;
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.what);
    // A new name for each row, Holder1 to Holder9, because the documents read stay in the session
    // and a repeated path could give an earlier one back.
    const std::string Name = "Holder" + std::to_string(++i) + ".CATProduct";
    Write(Name, "CATStandInDocument\t1\tCATProduct\nproduct\t1\tHOLDER\ninstance\t1\tPart.1\tfile\tPart.CATPart\tdesc" +
                    c.fields + "\nend\n");
    CATDocument* pRead = nullptr;
    EXPECT_EQ(c.expected, CATDocumentServices::Open(Path(Name), pRead));
    // Rows that must fail end with the HRESULT check. The null test also covers a row that should
    // have been read but was not, since EXPECT_EQ does not stop the loop.
    if (FAILED(c.expected) || !pRead) continue;
    EXPECT_FALSE(pRead->IsDirty());
    const std::vector<CATIProduct_var> Top = Instances(pRead);
    ASSERT_EQ(Top.size(), 1u);
    EXPECT_EQ(PositionOf(Top[0]), c.position);
  }
}

}  // namespace
