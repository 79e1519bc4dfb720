// The link from a tree node of a PDM window to the CATIA products: the
// instance path of a tree node (parent part numbers and CATIA instance names
// of the relations above it, top first) and the answers when no product
// document is loaded.

#include "CATListValKDNPartInstanceInfo.h"
#include "KDNILinkToPsn.h"
#include "KDNPartInstanceInfo.h"
#include "KDNPdmSessionUtil.h"
#include "../KDNModelRepNodeCont/KDNRepTreeTestSupport.h"

namespace linktopsn_paths_test {

using kdn_model_pdm_test::KdnInfoXml;
using kdn_rep_tree_test::TreeObj;
using kdn_rep_tree_test::TreeRel;

// TOP (PN TOP) -RA "Sub.1"-> SUB (PN SUB) -RB (no instance name)-> MID (PN MID)
//   -RC "Leaf.1"-> LEAF (PN LEAF); DOC (a plain document) -RD "X.1"-> LOOSE (PN LOOSE);
// NOPN (a part without part number).
class LinkToPsnPathTest : public RepTreeTest {
 protected:
  void SetUp() override {
    RepTreeTest::SetUp();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"},
                                     {"BomPartStructRelType", "Part BOM"},
                                     {"CatiaDocStructRelType", "Part Document"},
                                     {"CadDocStructMainClass", "Part Document"},
                                     {"UseNonBom3DCadDocs", "false"}}));
    auto Part = [](const char* iKey, const char* iPartNumber) {
      return TreeObj(iKey, "Assembly", KdnInfoXml({{"CatiaPartNumber", iPartNumber}}));
    };
    ASSERT_EQ(S_OK, Read(Part("TOP", "TOP") + Part("SUB", "SUB") + Part("MID", "MID") + Part("LEAF", "LEAF") +
                         TreeObj("DOC", "Document") + Part("LOOSE", "LOOSE") + TreeObj("NOPN", "Assembly") +
                         TreeRel("RA", "TOP", "SUB", KdnInfoXml({{"CatiaInstanceName", "Sub.1"}})) +
                         TreeRel("RB", "SUB", "MID", KdnInfoXml({})) +
                         TreeRel("RC", "MID", "LEAF", KdnInfoXml({{"CatiaInstanceName", "Leaf.1"}})) +
                         TreeRel("RD", "DOC", "LOOSE", KdnInfoXml({{"CatiaInstanceName", "X.1"}}))));
    m_spCont = NewCont();
    const CATListValKDNNodeRelationInfo Bom = kdn_rep_tree_test::Relations({{"Part BOM", "LEFT_TO_RIGHT"}});
    Stamp({"TOP", "SUB", "MID", "LEAF", "RA", "RB", "RC"});
    ASSERT_EQ(S_OK, m_spCont->UpdateRepTrees(Pdm("TOP"), &Bom, FALSE, NULL, NULL, TRUE));
    Stamp({"DOC", "LOOSE", "RD"});
    ASSERT_EQ(S_OK, m_spCont->UpdateRepTrees(Pdm("DOC"), &Bom, FALSE, NULL, NULL, TRUE));
    Stamp({"NOPN"});
    ASSERT_EQ(S_OK, m_spCont->UpdateRepTrees(Pdm("NOPN"), NULL, TRUE, NULL, NULL, TRUE));
  }
  void TearDown() override {
    m_spCont = NULL_var;
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    RepTreeTest::TearDown();
  }
  KDNILinkToPsn_var Link(const std::string& iKey) { return KDNILinkToPsn_var(RepOf(m_spCont, iKey)); }

  // "part:name,name|part:name" of a path.
  static std::string Text(const CATListValKDNPartInstanceInfo& Path) {
    std::string Out;
    for (int i = 1; i <= Path.Size(); i++) {
      CATUnicodeString usPartNumber;
      CATListValCATUnicodeString Names;
      Path[i].GetInstanceInfo(&usPartNumber, &Names);
      Out += (i > 1 ? "|" : "") + usPartNumber.ConvertToStdString() + ":";
      for (int j = 1; j <= Names.Size(); j++) Out += (j > 1 ? "," : "") + Names[j].ConvertToStdString();
    }
    return Out;
  }

  KDNIRepNodeCont_var m_spCont;
};

TEST_F(LinkToPsnPathTest, ThePathRunsFromTheTopDownAndPassesOverLevelsWithoutInstanceNames) {
  struct Row {
    const char* node;
    const char* path;
    const char* start;
  } Rows[] = {
      {"LEAF", "TOP:Sub.1|MID:Leaf.1", "LEAF"},
      // A part-to-part relation node stands for the part below it.
      {"RC", "TOP:Sub.1|MID:Leaf.1", "LEAF"},
      {"SUB", "TOP:Sub.1", "SUB"},
      {"MID", "TOP:Sub.1", "MID"},
      {"TOP", "", "TOP"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.node);
    const KDNILinkToPsn_var spLink = Link(r.node);
    ASSERT_TRUE(!!spLink);
    CATListValKDNPartInstanceInfo Path;
    CATUnicodeString usStart = "as passed", usFileName = "as passed";
    EXPECT_EQ(S_OK, spLink->GetPathToRootObjInstanceInfo(&Path, &usStart, &usFileName));
    EXPECT_EQ(r.path, Text(Path));
    EXPECT_EQ(r.start, usStart.ConvertToStdString());
    // Part nodes name no file.
    EXPECT_EQ("as passed", usFileName.ConvertToStdString());
  }
}

TEST_F(LinkToPsnPathTest, APathThatCannotBeBuiltFailsAndLeavesTheCallersListAlone) {
  // Above LOOSE stands a plain document: no path leads through it.
  CATListValKDNPartInstanceInfo Path;
  KDNPartInstanceInfo Earlier;
  Earlier.SetInstanceInfo("EARLIER", CATListValCATUnicodeString());
  Path.Append(Earlier);
  CATUnicodeString usStart;
  const HRESULT hr = Link("LOOSE")->GetPathToRootObjInstanceInfo(&Path, &usStart, NULL);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_FALSE(HasError(hr));
  EXPECT_EQ("EARLIER:", Text(Path));

  // A part without the CATIA part number: the path is still built, the start
  // part number stays as passed.
  CATListValKDNPartInstanceInfo Empty;
  CATUnicodeString usKept = "kept";
  EXPECT_EQ(S_OK, Link("NOPN")->GetPathToRootObjInstanceInfo(&Empty, &usKept, NULL));
  EXPECT_EQ(0, Empty.Size());
  EXPECT_EQ("kept", usKept.ConvertToStdString());
}

TEST_F(LinkToPsnPathTest, WithoutALoadedProductDocumentNothingCorrespondsAndNothingFails) {
  for (const char* Key : {"TOP", "LEAF", "RC", "LOOSE", "RD"}) {
    SCOPED_TRACE(Key);
    CATBoolean bExist = TRUE;
    CATListValCATBaseUnknown_var Products;
    Products.Append(CATBaseUnknown_var(RepOf(m_spCont, "TOP")));
    CATFrmWindow* pWindow = NULL;
    EXPECT_EQ(S_OK, Link(Key)->CorrespondingPsnNodesExist(&bExist, &Products, &pWindow));
    EXPECT_FALSE(bExist);
    EXPECT_EQ(1, Products.Size()) << "the caller's list is replaced only when products are found";
    EXPECT_EQ(nullptr, pWindow);
    CATBoolean bOne = TRUE;
    CATIProduct_var spFirst;
    EXPECT_EQ(S_OK, Link(Key)->CorrespondingPsnNodeExists(&bOne, &spFirst));
    EXPECT_FALSE(bOne);
    EXPECT_TRUE(!spFirst);
  }
  // Highlighting what does not correspond is refused (callers test first).
  const HRESULT hr = Link("TOP")->HighlightPsnNodes(TRUE, FALSE, NULL);
  EXPECT_TRUE(FAILED(hr));
}

}  // namespace linktopsn_paths_test
