// The product list of a process document: a process document is a kind of
// "CATProcess" with the extensions of every document, holds a product
// structure only once one is made or read, its products (and only they)
// name an icon of their own, and its file keeps the list and the icons.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CATAsmProcessProducts.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATICustoIconProduct.h"
#include "CATIDocRoots.h"
#include "CATIProduct.h"
#include "CATISPPProcessContainer.h"
#include "CATInit.h"
#include "CATMetaClass.h"
#include "CATProductTestRoot.h"
#include "CATSession.h"

namespace {

// The icon a product names, "fails" when it fails, "none" when it offers no
// icon of its own.
std::string IconOf(const CATBaseUnknown_var& spProduct) {
  // Building the handle asks the object for the interface, and a null handle means it does not
  // offer it. That is a different answer from an empty icon name.
  const CATICustoIconProduct_var spIcon(spProduct);
  if (!spIcon) return "none";
  // Preset so that a call which succeeds without filling the name shows as "unchanged" and is not
  // taken for the valid empty answer.
  CATUnicodeString usIcon = "unchanged";
  if (FAILED(spIcon->GetCustoIconName(usIcon))) return "fails";
  return usIcon.ConvertToStdString();
}

class ProcessProductList : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's own name is part of the folder's, which keeps the tests of this fixture out of
    // each other's files.
    m_Folder = std::filesystem::temp_directory_path() /
               ("kdn-process-list-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same folder name may have left.
    std::filesystem::remove_all(m_Folder);
    std::filesystem::create_directories(m_Folder);
  }
  void TearDown() override {
    Delete_Session("test");
    std::filesystem::remove_all(m_Folder);
  }
  std::string Path(const char* pcName) const { return (m_Folder / pcName).string(); }
  // Returns the whole file as text, and an empty string if it cannot be opened.
  static std::string Read(const std::string& iPath) {
    std::ifstream In(iPath);
    std::stringstream Text;
    Text << In.rdbuf();
    return Text.str();
  }
  std::filesystem::path m_Folder;
};

TEST_F(ProcessProductList, AProcessDocumentIsAKindOfCATProcessAndKeepsTheExtensionsOfEveryDocument) {
  CATDocument* pProcess = nullptr;
  CATDocument* pProduct = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Process", pProcess), S_OK);
  ASSERT_EQ(CATDocumentServices::New("Product", pProduct), S_OK);
  EXPECT_TRUE(pProcess->IsAKindOf("CATProcess"));
  EXPECT_TRUE(pProcess->IsAKindOf("CATDocument"));
  EXPECT_STREQ(pProcess->GetLateType(), "CATProcess");
  EXPECT_STREQ(pProcess->GetMetaObject()->GetClassName(), "CATProcess") << "the component name callers compare";
  EXPECT_EQ(pProcess->GetType(), "CATProcess");
  // The product document shares the base kind but not the process kind, so the checks above do not
  // pass for just any document.
  EXPECT_FALSE(pProduct->IsAKindOf("CATProcess"));
  EXPECT_TRUE(pProduct->IsAKindOf("CATDocument"));

  // What every document offers, and the process container as its root
  // container.
  const CATIDocRoots_var spRoots(pProcess);
  ASSERT_TRUE(!!spRoots);
  const CATInit_var spInit(pProcess);
  ASSERT_TRUE(!!spInit);
  // The result is put into a typed handle, which stays null unless the container really offers
  // that interface.
  EXPECT_TRUE(!!CATISPPProcessContainer_var(spInit->GetRootContainer("CATISPPProcessContainer")));
  EXPECT_FALSE(!!CATProductTestRootOf(pProcess)) << "a new process document holds no product list";
}

// Whether an icon is offered depends on the document holding the product, while the name itself is
// kept with the reference. The table below separates the two.
TEST_F(ProcessProductList, OnlyTheProductsAProcessDocumentHoldsNameAnIconOfTheirOwn) {
  CATDocument* pPart = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Part", pPart), S_OK);
  const CATIProduct_var spPartRoot = CATProductTestRootOf(pPart);
  CATDocument* pAssembly = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Product", pAssembly), S_OK);
  const CATIProduct_var spAsmComponent = CATProductTestRootOf(pAssembly)->AddProduct(CATUnicodeString("Sub"));

  CATDocument* pProcess = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Process", pProcess), S_OK);
  // Cleared so that the IsDirty check below proves that making the list marks the document.
  pProcess->SetDirty(FALSE);
  CATIProduct_var spList;
  ASSERT_EQ(CATAsmNewProcessProductList(*pProcess, "ProductList", spList), S_OK);
  EXPECT_TRUE(pProcess->IsDirty());
  ASSERT_TRUE(!!spList);
  EXPECT_EQ(CATProductTestRootOf(pProcess), spList);
  EXPECT_EQ(spList->GetPartNumber(), "ProductList");
  // One handle serves both refused calls and must still be null afterwards.
  CATIProduct_var spAgain;
  EXPECT_EQ(CATAsmNewProcessProductList(*pProcess, "Other", spAgain), E_FAIL) << "one product list";
  EXPECT_EQ(CATAsmNewProcessProductList(*pAssembly, "Other", spAgain), E_FAIL) << "not a process document";
  EXPECT_FALSE(!!spAgain);

  const CATIProduct_var spRobot = spList->AddProduct(CATUnicodeString("ROBOT-1"));
  // Shares its reference with spRobot, to show that an icon set through one instance is seen
  // through the other.
  const CATIProduct_var spRobot2 = spList->AddProduct(spRobot->GetReferenceProduct());
  const CATIProduct_var spTable = spList->AddProduct(CATUnicodeString("TABLE-1"));
  // The instance lies in the process document but its reference in the part document. It therefore
  // offers an icon, which is empty, yet none can be set through it.
  const CATIProduct_var spLinkedPart = spList->AddProduct(spPartRoot);
  ASSERT_TRUE(!!spRobot && !!spRobot2 && !!spTable && !!spLinkedPart);
  // The AddProduct calls came in between, so the flag is cleared again to let the next check speak
  // for the icon alone.
  pProcess->SetDirty(FALSE);
  EXPECT_EQ(CATAsmSetCustoIconName(spRobot, "I_Robot"), S_OK);
  EXPECT_TRUE(pProcess->IsDirty());

  // Two different negatives are expected: "" for a product that offers the interface but has no
  // icon set, and "none" for one that does not offer it at all. The part's root gives "none" in
  // its own document, while its instance in the process gives "".
  struct {
    const char* pcWhat;
    CATBaseUnknown_var spProduct;
    const char* pcIcon;
  } cases[] = {
      {"the instance named", spRobot, "I_Robot"},
      {"another instance of its reference", spRobot2, "I_Robot"},
      {"the reference", spRobot->GetReferenceProduct(), "I_Robot"},
      {"a component without icon", spTable, ""},
      {"the product list", spList, ""},
      {"an instance of a part's root", spLinkedPart, ""},
      {"the part's root in its own document", spPartRoot, "none"},
      {"a component of a product document", spAsmComponent, "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(IconOf(c.spProduct), c.pcIcon) << c.pcWhat;

  EXPECT_EQ(CATAsmSetCustoIconName(spAsmComponent, "I_Robot"), E_FAIL) << "a product document's component";
  EXPECT_EQ(CATAsmSetCustoIconName(spLinkedPart, "I_Robot"), E_FAIL) << "its reference lies in a part document";
  EXPECT_EQ(CATAsmSetCustoIconName(CATIProduct_var(), "I_Robot"), E_FAIL);
  // The refused call on the linked instance must not have reached through to the part's root.
  EXPECT_EQ(IconOf(spPartRoot), "none");
}

TEST_F(ProcessProductList, TheFileKeepsTheProductListAndItsIcons) {
  CATDocument* pProcess = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Process", pProcess), S_OK);
  // A plain document link beside the product records, to show that both are kept in the same file.
  pProcess->AddLink("ProcessResource", "Cell.CATProduct");
  CATIProduct_var spList;
  ASSERT_EQ(CATAsmNewProcessProductList(*pProcess, "ProductList", spList), S_OK);
  // The robot is added before the table, and the checks after reading rely on that order.
  const CATIProduct_var spRobot = spList->AddProduct(CATUnicodeString("ROBOT-1"));
  ASSERT_TRUE(!!spList->AddProduct(CATUnicodeString("TABLE-1")));
  ASSERT_EQ(CATAsmSetCustoIconName(spRobot, "I_Robot"), S_OK);
  const std::string Line = Path("Line.CATProcess");
  ASSERT_EQ(CATDocumentServices::SaveAs(*pProcess, Line.c_str()), S_OK);

  // A process document without product list writes none, as before.
  CATDocument* pPlain = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Process", pPlain), S_OK);
  const std::string Plain = Path("Plain.CATProcess");
  ASSERT_EQ(CATDocumentServices::SaveAs(*pPlain, Plain.c_str()), S_OK);
  // Compares the whole text: the header line and the end line, with no product record between
  // them.
  EXPECT_EQ(Read(Plain), "CATStandInDocument\t1\tCATProcess\nend\n");
  // Ends the session so that both documents are read from their files. pProcess and pPlain still
  // hold old addresses until Open sets them again.
  Delete_Session("test");

  ASSERT_EQ(CATDocumentServices::Open(Line.c_str(), pProcess), S_OK);
  EXPECT_TRUE(pProcess->IsAKindOf("CATProcess")) << "also when read from its file";
  spList = CATProductTestRootOf(pProcess);
  ASSERT_TRUE(!!spList);
  EXPECT_EQ(spList->GetPartNumber(), "ProductList");
  // The list counts from 1 and is the caller's to delete: entry 1 is the robot with its icon,
  // entry 2 the table without one.
  CATListValCATBaseUnknown_var* pChildren = spList->GetChildren("CATIProduct");
  ASSERT_NE(pChildren, nullptr);
  ASSERT_EQ(pChildren->Size(), 2);
  EXPECT_EQ(IconOf((*pChildren)[1]), "I_Robot");
  // An empty name, not "none": the table still offers the interface after reading, so a missing
  // icon does not become a missing extension.
  EXPECT_EQ(IconOf((*pChildren)[2]), "");
  delete pChildren;
  CATListValCATUnicodeString Kinds, Paths;
  // Fills two lists in step, one entry in each for a link; the product records must not appear as
  // further links.
  pProcess->ListLinks(Kinds, Paths);
  ASSERT_EQ(Kinds.Size(), 1);
  EXPECT_EQ(Kinds[1], "ProcessResource");

  ASSERT_EQ(CATDocumentServices::Open(Plain.c_str(), pPlain), S_OK);
  EXPECT_FALSE(!!CATProductTestRootOf(pPlain)) << "a file without product records holds no product list";
}

}  // namespace
