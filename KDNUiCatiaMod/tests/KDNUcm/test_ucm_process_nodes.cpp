// The product tree of a process document as the navigator shows it: the
// products whose reference lies in the process document get no mask and no
// PDM status, also while logged in; its components show the icon their
// products name, the component icon when they name none; a part used by the
// process is decorated as in any assembly, its PDM status shown once logged
// in.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CATAsmProcessProducts.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIDocRoots.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATNavigBox.h"
#include "CATNavigController.h"
#include "CATNavigNode.h"
#include "CATSessionServices.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNUcmTestTree.h"

namespace kdn_ucm_process_nodes_test {

using kdn_ucm_test::UcmRootOf;
using kdn_ucm_test::UcmTree;

// The shown tree, one line a node.
std::vector<std::string> UcmpLines(CATNavigController* pController) {
  std::vector<std::string> Lines;
  std::string Line;
  for (const char c : UcmTree(pController)) {
    if (c != '\n') {
      Line += c;
      continue;
    }
    Lines.push_back(Line);
    Line.clear();
  }
  return Lines;
}

void UcmpUpdateAll(CATNavigNode* pNode) {
  pNode->Update();
  for (CATNavigNode* pChild : pNode->GetChildNodes()) UcmpUpdateAll(pChild);
}

class UcmProcessNodes : public ::testing::Test {
 protected:
  void SetUp() override {
    // The gears image exists: a node that should show no gears shows none
    // because it is not asked for.
    const std::filesystem::path Gears =
        std::filesystem::path(m_Images.Path()) / "icons" / "normal" / "I_PRDGearsMask.bmp";
    std::filesystem::create_directories(Gears.parent_path());
    kdn_test::WriteFile(Gears.string(), "BM");
    kdn_test::WriteFile((Gears.parent_path() / "I_UcmNotInPdm.bmp").string(), "BM");
    m_Env.Set("CATGraphicPath", m_Images.Path());
    // The session marks the documents PDM does not know (none of them is
    // known): a node without the mark shows none because it is not asked for.
    ASSERT_EQ(S_OK, KDNStoreSession({{"CadTreeIconInfoNotInPdm", "I_UcmNotInPdm| (not in PDM)| - not in PDM"}}));
  }
  void TearDown() override {
    KDNGlobVarsUtil::SetLoginOk(FALSE);
    KDNClearTestSession();
    Delete_Session("test");
  }
  kdn_test::TempFolder m_Images{"kdn-ucm-process-images"};
  kdn_test::EnvGuard m_Env;
};

TEST_F(UcmProcessNodes, AProcessDocumentsProductsShowTheirOwnIconsAndNoMasks) {
  CATDocument* pPart = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Part", pPart), S_OK);
  UcmRootOf(pPart)->SetPartNumber("P");
  CATDocument* pProcess = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Process", pProcess), S_OK);
  CATIProduct_var spList;
  ASSERT_EQ(CATAsmNewProcessProductList(*pProcess, "LIST", spList), S_OK);
  const CATIProduct_var spRobot = spList->AddProduct(CATUnicodeString("ROBOT"));
  ASSERT_TRUE(!!spRobot);
  ASSERT_TRUE(!!spList->AddProduct(spRobot->GetReferenceProduct()));
  ASSERT_TRUE(!!spList->AddProduct(CATUnicodeString("TABLE")));
  ASSERT_TRUE(!!spList->AddProduct(UcmRootOf(pPart)));
  ASSERT_EQ(CATAsmSetCustoIconName(spRobot, "I_ResourceRobot"), S_OK);

  CATNavigBox Box(spList);
  CATNavigController* pController = Box.GetController();
  pController->Show();
  const std::vector<std::string> Expected{
      "LIST {I_PRDProduct} ui-active depth=1",
      "  ROBOT.1 (ROBOT) {I_ResourceRobot} depth=0",
      "  ROBOT.2 (ROBOT) {I_ResourceRobot} depth=0",
      "  TABLE.1 (TABLE) {I_PRDComponent} depth=0",
      // The part's reference lies in its own document: not a process product.
      "  P.1 (P) {I_PRDProduct} I_PRDGearsMask@0,0 depth=0",
  };
  EXPECT_EQ(UcmpLines(pController), Expected);

  // Logged in, the process products still get no PDM status and no mask:
  // their nodes stay as they were; the part, which PDM does not know, now
  // shows so.
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  ASSERT_EQ(pController->GetRootNodes().size(), 1u);
  CATNavigNode* pRootNode = pController->GetRootNodes()[0];
  UcmpUpdateAll(pRootNode);
  std::vector<std::string> LoggedIn = Expected;
  LoggedIn[4] =
      "  P.1 (P) (not in PDM) {I_PRDProduct} I_PRDGearsMask@0,0 I_UcmNotInPdm@12,12 [P.1 (P) - not in PDM] depth=0";
  EXPECT_EQ(UcmpLines(pController), LoggedIn);

  // A new icon shows at the next refresh; without one the component icon
  // comes back.
  KDNGlobVarsUtil::SetLoginOk(FALSE);
  ASSERT_EQ(CATAsmSetCustoIconName(spRobot, ""), S_OK);
  UcmpUpdateAll(pRootNode);
  EXPECT_EQ(UcmpLines(pController)[1], "  ROBOT.1 (ROBOT) {I_PRDComponent} depth=0");
}

}  // namespace kdn_ucm_process_nodes_test
