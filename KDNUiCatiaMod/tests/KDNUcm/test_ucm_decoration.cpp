// The product-tree decoration: the search of mask files along
// "CATGraphicPath" (the three places, the cache of found and missing masks,
// names that are no file name) and the look of product nodes as the
// navigator makes them, without a PDM login (icons, state masks, expansion
// depth, UI-active mark).

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CATAsmComponentActivation.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "CATIDocRoots.h"
#include "CATIGraphNode.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "CATNavigBox.h"
#include "CATNavigController.h"
#include "CATNavigNode.h"
#include "CATPathElement.h"
#include "CATSessionServices.h"
#include "KDNTestSupport.h"
#include "KDNUcmTestTree.h"
#include "KDNPdmSessionUtil.h"
#include "KDNUcmUtil.h"

namespace kdn_ucm_decoration_test {

// A graph node that records the masks laid on it.
class UcmRecordingNode : public CATIGraphNode {
  CATDeclareClass;

 public:
  UcmRecordingNode() = default;
  void SetPixelImage(const CATUnicodeString&) override {}
  void SetColor(unsigned int) override {}
  void SetColorUsed(CATBoolean) override {}
  void SetColorShown(CATBoolean) override {}
  void SetText(const CATListValCATUnicodeString&) override {}
  int GetUIActive() override { return 0; }
  void SetUIActive(int) override {}
  void ClearMasks() override { m_Masks.clear(); }
  void AddMask(const CATUnicodeString& iMaskPath, int iX, int iY, int iMode) override {
    m_Masks.push_back(iMaskPath.ConvertToStdString() + "@" + std::to_string(iX) + "," + std::to_string(iY) + "/" +
                      std::to_string(iMode));
  }
  std::vector<std::string> m_Masks;
};

CATImplementClass(UcmRecordingNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIGraphNode, UcmRecordingNode);

// One image folder list for the whole program: the masks found are kept for
// the session, so every test sees the same folders. "first" holds nothing,
// "second" holds the images.
class UcmImages {
 public:
  static UcmImages& Get() {
    static UcmImages s_Images;  // the folder is removed at exit
    return s_Images;
  }
  std::string Second() const { return m_Folder.Path() + "/second"; }
  void Make(const std::string& iRelative) const {
    const std::filesystem::path Path = std::filesystem::path(Second()) / iRelative;
    std::filesystem::create_directories(Path.parent_path());
    kdn_test::WriteFile(Path.string(), "BM");
  }

 private:
  UcmImages() : m_Folder("kdn-ucm-images") {
    std::filesystem::create_directories(m_Folder.Path() + "/first/icons/normal");
    std::filesystem::create_directories(Second());
    m_Env.Set("CATGraphicPath", m_Folder.Path() + "/first:" + Second());
    for (const char* pcMask : {"I_PRDGearsMask", "I_MaskInactive"}) Make(std::string("icons/normal/") + pcMask + ".bmp");
    Make("icons/I_PRDBrokenGearsMask.bmp");
    Make("I_PRDBrokenMask.bmp");
  }
  kdn_test::TempFolder m_Folder;
  kdn_test::EnvGuard m_Env;
};

class UcmMasks : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pImages = &UcmImages::Get();
    m_pNode = new UcmRecordingNode();
    m_spNode = m_pNode;
    m_pNode->Release();
  }
  // The masks the named mask lays on a fresh node, below the image folder.
  std::string Masks(const char* pcName, int iX = 12, int iY = 12, int iMode = 1) {
    m_pNode->m_Masks.clear();
    const HRESULT hr = KDNUcmUtil::AddIconMask(m_spNode, pcName, iX, iY, iMode);
    EXPECT_EQ(hr, S_OK) << pcName;
    std::string Text;
    for (const std::string& Mask : m_pNode->m_Masks) {
      const std::string Prefix = m_pImages->Second() + "/";
      Text += (Text.empty() ? "" : " ") + (Mask.rfind(Prefix, 0) == 0 ? Mask.substr(Prefix.size()) : Mask);
    }
    return Text;
  }
  UcmImages* m_pImages = nullptr;
  UcmRecordingNode* m_pNode = nullptr;
  CATIGraphNode_var m_spNode;
};

TEST_F(UcmMasks, FoundUnderIconsNormalThenIconsThenDirectlyInTheFoldersOrder) {
  m_pImages->Make("icons/normal/UcmA.bmp");
  m_pImages->Make("icons/UcmB.bmp");
  m_pImages->Make("UcmC.bmp");
  m_pImages->Make("icons/normal/UcmD.bmp");
  m_pImages->Make("icons/UcmD.bmp");
  m_pImages->Make("UcmD.bmp");
  m_pImages->Make("sub/UcmE.bmp");
  struct {
    const char* pcName;
    std::string expected;
  } cases[] = {
      {"UcmA", "icons/normal/UcmA.bmp@12,12/1"},
      {"UcmB", "icons/UcmB.bmp@12,12/1"},
      {"UcmC", "UcmC.bmp@12,12/1"},
      {"UcmD", "icons/normal/UcmD.bmp@12,12/1"},  // the first place wins
      {"UcmMissing", ""},
      {"", ""},  // no mask asked for
      // names that are no file name are not searched, even where a file lies
      {"sub/UcmE", ""},
      {"../second/UcmC", ""},
      {"..", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Masks(c.pcName), c.expected) << c.pcName;
  EXPECT_EQ(Masks("UcmA", 3, 4, 2), "icons/normal/UcmA.bmp@3,4/2") << "the position and mode as given";
}

TEST_F(UcmMasks, AMaskIsSearchedOncePerSessionAndAMissUntilTheNextLogin) {
  m_pImages->Make("icons/normal/UcmKept.bmp");
  EXPECT_EQ(Masks("UcmKept"), "icons/normal/UcmKept.bmp@12,12/1");
  EXPECT_EQ(Masks("UcmLate"), "");

  // The files change: the session keeps what it found the first time.
  std::filesystem::remove(m_pImages->Second() + "/icons/normal/UcmKept.bmp");
  m_pImages->Make("icons/UcmKept.bmp");
  m_pImages->Make("icons/normal/UcmLate.bmp");
  EXPECT_EQ(Masks("UcmKept"), "icons/normal/UcmKept.bmp@12,12/1");
  EXPECT_EQ(Masks("UcmLate"), "") << "a miss is not searched again";

  // The search itself (no cache) sees the files as they are now.
  CATUnicodeString usPath = "unchanged";
  EXPECT_EQ(KDNUcmUtil::GetIconMaskPath("UcmLate", &usPath), S_OK);
  EXPECT_EQ(usPath.ConvertToStdString(), m_pImages->Second() + "/icons/normal/UcmLate.bmp");
  usPath = "unchanged";
  EXPECT_EQ(KDNUcmUtil::GetIconMaskPath("UcmNowhere", &usPath), S_OK);
  EXPECT_EQ(usPath.ConvertToStdString(), "unchanged") << "a file found nowhere leaves the path as it was";

  // A new login stores the session's settings anew: a miss is searched
  // again, a mask found stays where it was found.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  EXPECT_EQ(Masks("UcmLate"), "icons/normal/UcmLate.bmp@12,12/1");
  EXPECT_EQ(Masks("UcmKept"), "icons/normal/UcmKept.bmp@12,12/1");
}

TEST_F(UcmMasks, ANullNodeOrOutputFails) {
  EXPECT_EQ(kdn_test::Outcome(KDNUcmUtil::AddIconMask(CATIGraphNode_var(), "UcmA", 0, 0, 1)),
            "NoInterfaceERR_1002 spIGraphNode");
  EXPECT_EQ(kdn_test::Outcome(KDNUcmUtil::GetIconMaskPath("UcmA", nullptr)),
            "AssertionFailedERR_1003 pusMaskFullPath != NULL");
}

// ---- the look of product nodes ----

using kdn_ucm_test::UcmRootOf;
using kdn_ucm_test::UcmTree;

class UcmProductNodes : public ::testing::Test {
 protected:
  void SetUp() override {
    UcmImages::Get();
    ASSERT_FALSE(m_Folder.Path().empty());
  }
  void TearDown() override { Delete_Session("test"); }
  kdn_test::TempFolder m_Folder{"kdn-ucm-products"};
};

TEST_F(UcmProductNodes, EachNodeShowsTheMasksOfItsProductsState) {
  // A part saved and then removed from disk: its instance's link is broken.
  CATDocument* pGone = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Part", pGone), S_OK);
  UcmRootOf(pGone)->SetPartNumber("GONE");
  CATDocument* pAsm = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Product", pAsm), S_OK);
  UcmRootOf(pAsm)->SetPartNumber("ASM");
  ASSERT_TRUE(!!UcmRootOf(pAsm)->AddProduct(UcmRootOf(pGone)));
  const std::string Asm = m_Folder.Path() + "/ASM.CATProduct";
  ASSERT_EQ(CATDocumentServices::SaveAs(*pGone, (m_Folder.Path() + "/GONE.CATPart").c_str()), S_OK);
  ASSERT_EQ(CATDocumentServices::SaveAs(*pAsm, Asm.c_str()), S_OK);
  Delete_Session("test");
  ASSERT_EQ(std::remove((m_Folder.Path() + "/GONE.CATPart").c_str()), 0);
  ASSERT_EQ(CATDocumentServices::Open(Asm.c_str(), pAsm), S_OK);

  // A part used twice, one instance deactivated, and a component defined
  // inside the assembly.
  CATDocument* pPart = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Part", pPart), S_OK);
  UcmRootOf(pPart)->SetPartNumber("P");
  const CATIProduct_var spRoot = UcmRootOf(pAsm);
  ASSERT_TRUE(!!spRoot->AddProduct(UcmRootOf(pPart)));
  const CATIProduct_var spInactive = spRoot->AddProduct(UcmRootOf(pPart));
  ASSERT_EQ(CATAsmSetComponentActivation(spInactive, FALSE), S_OK);
  ASSERT_TRUE(!!spRoot->AddProduct(CATUnicodeString("C")));

  CATNavigBox Box(spRoot);
  Box.GetController()->Show();
  EXPECT_EQ(UcmTree(Box.GetController()),
            "ASM {I_PRDProduct} I_PRDGearsMask@0,0 ui-active depth=1\n"
            "  GONE.1 {I_PRDProduct} I_PRDBrokenGearsMask@0,0 I_PRDBrokenMask@12,12 depth=0\n"
            "  P.1 (P) {I_PRDProduct} I_PRDGearsMask@0,0 depth=0\n"
            "  P.2 (P) {I_PRDProduct} I_PRDGearsMask@0,0 I_MaskInactive@0,0 depth=0\n"
            "  C.1 (C) {I_PRDComponent} I_PRDGearsMask@0,0 depth=0\n");

  // A refresh draws the same again: the masks are cleared first.
  CATNavigNode* pRootNode = Box.GetController()->GetRootNodes()[0];
  CATNavigNode* pInactiveNode = pRootNode->GetChildNodes()[2];
  ASSERT_EQ(CATAsmSetComponentActivation(spInactive, TRUE), S_OK);
  pInactiveNode->Update();
  EXPECT_EQ(pInactiveNode->GetMasks().size(), 1u) << "reactivated: the gears only";
  EXPECT_EQ(pInactiveNode->GetUIActiveWriteCount(), 0) << "the mark is written only when it changes";
}

// Another product made UI-active in the editor: the node that was UI-active
// is drawn again at once and loses its mark, without a refresh of the tree.
TEST_F(UcmProductNodes, TheUIActiveMarkLeavesTheNodeWhenTheEditorActivatesAnotherProduct) {
  CATDocument* pPart = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Part", pPart), S_OK);
  UcmRootOf(pPart)->SetPartNumber("P");
  CATDocument* pAsm = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Product", pAsm), S_OK);
  const CATIProduct_var spRoot = UcmRootOf(pAsm);
  spRoot->SetPartNumber("ASM");
  const CATIProduct_var spInstance = spRoot->AddProduct(UcmRootOf(pPart));
  ASSERT_TRUE(!!spInstance);

  CATNavigBox Box(spRoot);
  Box.GetController()->Show();
  CATNavigNode* pRootNode = Box.GetController()->GetRootNodes()[0];
  ASSERT_EQ(pRootNode->GetUIActive(), 1) << "the root is UI-active at first";
  const int iUpdatesBefore = pRootNode->GetUpdateElemCount();

  const CATIEditor_var spIEditor(pAsm);
  ASSERT_TRUE(!!spIEditor);
  CATFrmEditor* pEditor = spIEditor->GetEditor();
  ASSERT_NE(pEditor, nullptr);
  CATPathElement* pPath = new CATPathElement(spRoot);
  pPath->AddChildElement(spInstance);
  pEditor->SetUIActiveObject(pPath);
  pPath->Release();

  EXPECT_GT(pRootNode->GetUpdateElemCount(), iUpdatesBefore) << "the old UI-active node is drawn again";
  EXPECT_EQ(pRootNode->GetUIActive(), 0) << "and no longer shows the mark";
}

}  // namespace kdn_ucm_decoration_test
