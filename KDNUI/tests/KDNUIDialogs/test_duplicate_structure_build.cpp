// The duplicate-structure command over real product documents, the
// assembly's root selected: a product whose document cannot be found is
// named in the error, highlighted, and the tree of the current window is
// centred on it; products that were never loaded from PDM are listed in an
// information. Either way the dialog ends without showing.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "CATCafCenterGraph.h"
#include "CATDlgWidgetDriver.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmLayout.h"
#include "CATFrmNavigGraphicWindow.h"
#include "CATIDocRoots.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATSessionServices.h"
#include "KDNDuplicateStructureRun.h"
#include "KDNInteractiveDialogTest.h"
#include "KDNTestSupport.h"

namespace {

CATIProduct_var DsbRootOf(CATDocument* pDocument) {
  CATIDocRoots_var spRoots(pDocument);
  std::unique_ptr<CATListValCATBaseUnknown_var> pRoots(!!spRoots ? spRoots->GiveDocRoots() : nullptr);
  return pRoots && pRoots->Size() > 0 ? CATIProduct_var((*pRoots)[1]) : CATIProduct_var();
}

class DuplicateStructureBuild : public KDNInteractiveDialogTest {
 protected:
  void SetUp() override {
    KDNInteractiveDialogTest::SetUp();
    // The site duplicates a structure through its structure dialog.
    m_SchemaXml.Add("<duplicateStructure useStructureDialog=\"true\"/>");
    InstallSchema();
    ASSERT_FALSE(m_Folder.Path().empty());
    CATCafCenterGraph::ResetRecord();
  }
  void TearDown() override {
    while (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog("KDNDuplicateStructureDialog"))
      pLive->RequestDelayedDestruction();
    RunLoop();
    KDNInteractiveDialogTest::TearDown();
    Delete_Session("test");
  }
  // The assembly ASM with one instance of the part P, saved; with
  // bPartGone the part's file is removed before the assembly is opened again,
  // so that the instance's document cannot be found.
  CATIProduct_var Assembly(bool bPartGone) {
    CATDocument* pPart = nullptr;
    EXPECT_EQ(CATDocumentServices::New("Part", pPart), S_OK);
    DsbRootOf(pPart)->SetPartNumber("P");
    CATDocument* pAsm = nullptr;
    EXPECT_EQ(CATDocumentServices::New("Product", pAsm), S_OK);
    DsbRootOf(pAsm)->SetPartNumber("ASM");
    EXPECT_TRUE(!!DsbRootOf(pAsm)->AddProduct(DsbRootOf(pPart)));
    const std::string Asm = m_Folder.Path() + "/ASM.CATProduct", Part = m_Folder.Path() + "/P.CATPart";
    EXPECT_EQ(CATDocumentServices::SaveAs(*pPart, Part.c_str()), S_OK);
    EXPECT_EQ(CATDocumentServices::SaveAs(*pAsm, Asm.c_str()), S_OK);
    Delete_Session("test");
    if (bPartGone) EXPECT_EQ(std::remove(Part.c_str()), 0);
    EXPECT_EQ(CATDocumentServices::Open(Asm.c_str(), pAsm), S_OK);
    m_pAssembly = pAsm;
    return DsbRootOf(pAsm);
  }
  // A window of the assembly showing its tree, made the current one.
  void ShowTreeWindow(const CATIProduct_var& spRoot) {
    CATIEditor_var spEditor(m_pAssembly);
    ASSERT_TRUE(!!spEditor);
    CATFrmNavigGraphicWindow* pWindow =
        new CATFrmNavigGraphicWindow("CATFrmNavigGraphicWindow", spRoot, spEditor->GetEditor());
    CATFrmLayout::GetCurrentLayout()->AddWindow(pWindow);
    CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pWindow);
  }
  // The duplicate-structure command on the assembly refused with one box:
  // its title and text ("" when it did not refuse so).
  std::string RefusedWith() {
    const kdn_dupstruct_test::Outcome Got = kdn_dupstruct_test::DuplicateStructure(m_pAssembly);
    EXPECT_TRUE(Got.bMade) << "the command makes the dialog";
    EXPECT_TRUE(Got.bEnded) << "the dialog ends";
    EXPECT_FALSE(Got.bShown) << "without showing";
    EXPECT_EQ(CATDlgWidgetDriver::FindLiveDialog("KDNDuplicateStructureDialog"), nullptr);
    return Got.Boxes.size() == 1 ? Got.Boxes[0] : std::string();
  }

  kdn_test::TempFolder m_Folder{"kdn-dupstruct-build"};
  CATDocument* m_pAssembly = nullptr;
};

TEST_F(DuplicateStructureBuild, AProductWhoseDocumentCannotBeFoundIsNamedAndTheTreeCentredOnIt) {
  const CATIProduct_var spRoot = Assembly(true);
  ASSERT_TRUE(!!spRoot);
  ShowTreeWindow(spRoot);
  EXPECT_EQ(RefusedWith(), "Error 1236: The reference of ASM/P.1 could not be found.");
  EXPECT_EQ(CATCafCenterGraph::GetCallCount(), 1) << "the current window's tree centred on the product";
  EXPECT_EQ(std::string(CATCafCenterGraph::GetLastMode().CastToCharPtr()), "OnHSO");
}

// The current window shows no tree: nothing to centre, the error all the
// same.
TEST_F(DuplicateStructureBuild, AWindowWithoutTreeIsNotCentred) {
  const CATIProduct_var spRoot = Assembly(true);
  ASSERT_TRUE(!!spRoot);
  EXPECT_EQ(RefusedWith(), "Error 1236: The reference of ASM/P.1 could not be found.");
  EXPECT_EQ(CATCafCenterGraph::GetCallCount(), 0);
}

// Every document found, none loaded from PDM: the information lists them.
TEST_F(DuplicateStructureBuild, ProductsNotLoadedFromPdmAreListed) {
  const CATIProduct_var spRoot = Assembly(false);
  ASSERT_TRUE(!!spRoot);
  ShowTreeWindow(spRoot);
  const std::string Refused = RefusedWith();
  EXPECT_EQ(Refused.rfind("Information 1209: The action is not possible, because these documents were not loaded "
                          "from PDM:\nASM, \nP",
                          0),
            0u)
      << Refused;
  EXPECT_EQ(CATCafCenterGraph::GetCallCount(), 0) << "nothing highlighted, nothing centred";
}

}  // namespace
