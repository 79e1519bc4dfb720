// The link from a CATIA-file tree node to the CATIA products in sessions that
// match by the instance names of the CATIA file structure (no BOM part
// structure, no CAD instances): the products found below the top-most file
// opened from the exchange folder, and their highlight.

#include <string>

#include "../KDNModelRepNodeCont/KDNRepTreeProductTestSupport.h"
#include "../KDNModelRepNodeCont/KDNRepTreeTestSupport.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATHSO.h"
#include "CATIEditor.h"
#include "CATPathElement.h"
#include "CATSessionServices.h"
#include "KDNILinkToPsn.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"

namespace linktopsn_fileroad_test {

using kdn_rep_tree_test::RootOf;
using kdn_rep_tree_test::Same;

// PDM: the CATIA files TOP.CATProduct -R1 "SUB.1"-> SUB.CATProduct -R2
// "LEAF.1"-> LEAF.CATPart (part numbers TOP, SUB, LEAF), shown as one tree.
// CATIA: the three files saved in the exchange folder and open, TOP holding
// SUB as SUB.1 and SUB holding LEAF as LEAF.1; m_spLeaf is LEAF.1 as TOP
// sees it (below SUB.1).
class LinkToPsnFileRoadTest : public RepTreeTest {
 protected:
  void SetUp() override {
    RepTreeTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_rep_tree_test::CadFilesSchemaXml())));
    Session({});
    ASSERT_EQ(S_OK, Read(kdn_rep_tree_test::CadFilesXml()));
    m_spCont = NewCont();
    const CATListValKDNNodeRelationInfo Rels = kdn_rep_tree_test::Relations({{"CAD Structure", "LEFT_TO_RIGHT"}});
    Stamp({"FT", "FS", "FL", "R1", "R2"});
    ASSERT_EQ(S_OK, m_spCont->UpdateRepTrees(Pdm("FT"), &Rels, FALSE, NULL, NULL, TRUE));
    ASSERT_EQ("FT\n  R1 [CAD Structure >]\n    FS\n      R2 [CAD Structure >]\n        FL\n",
              kdn_rep_tree_test::PrintTrees(m_spCont));

    const std::string Folder = m_Schema.ExMapDir() + "/";
    CATDocument *pLeafDoc = nullptr, *pSubDoc = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pLeafDoc));
    RootOf(pLeafDoc)->SetPartNumber("LEAF");
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pLeafDoc, (Folder + "LEAF.CATPart").c_str()));
    ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pSubDoc));
    RootOf(pSubDoc)->SetPartNumber("SUB");
    ASSERT_TRUE(!!RootOf(pSubDoc)->AddProduct(RootOf(pLeafDoc)));
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pSubDoc, (Folder + "SUB.CATProduct").c_str()));
    ASSERT_EQ(S_OK, CATDocumentServices::New("Product", m_pTopDoc));
    m_spTop = RootOf(m_pTopDoc);
    m_spTop->SetPartNumber("TOP");
    m_spSub1 = m_spTop->AddProduct(RootOf(pSubDoc));
    ASSERT_TRUE(!!m_spSub1);
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*m_pTopDoc, (Folder + "TOP.CATProduct").c_str()));
    CATListValCATBaseUnknown_var* pBelowSub1 = m_spSub1->GetChildren("CATIProduct");
    ASSERT_TRUE(pBelowSub1 && pBelowSub1->Size() == 1);
    m_spLeaf = (*pBelowSub1)[1];
    delete pBelowSub1;
    ASSERT_TRUE(Same(m_spLeaf->GetFatherProduct(), m_spSub1));
  }
  void TearDown() override {
    m_spTop = m_spSub1 = m_spLeaf = NULL_var;
    m_spCont = NULL_var;
    Delete_Session("linktopsn-fileroad");
    m_pTopDoc = nullptr;
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    RepTreeTest::TearDown();
  }
  // A session matching by file instance names, plus iExtra.
  void Session(const KDNSessionAttrs& iExtra) {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNSessionAttrs Attrs = {{"UseCadInstance", "false"},
                             {"CatiaDocStructRelType", "CAD Structure"},
                             {"CadDocStructMainClass", "CAD Structure"},
                             {"CATProductType", "CATProduct"},
                             {"CATPartType", "CATPart"},
                             {"CATDrawingType", "CATDrawing"}};
    for (const auto& Attr : iExtra) Attrs.push_back(Attr);
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
  }
  KDNILinkToPsn_var Link(const char* iKey) { return KDNILinkToPsn_var(RepOf(m_spCont, iKey)); }

  KDNIRepNodeCont_var m_spCont;
  CATDocument* m_pTopDoc = nullptr;
  CATIProduct_var m_spTop, m_spSub1, m_spLeaf;
};

TEST_F(LinkToPsnFileRoadTest, AFileNodeCorrespondsToTheProductsReachedByTheInstanceNamesBelowTheOpenTopFile) {
  struct Row {
    const char* node;
    CATIProduct_var product;
  } Rows[] = {{"FL", m_spLeaf}, {"FS", m_spSub1}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.node);
    CATBoolean bExist = FALSE;
    CATListValCATBaseUnknown_var Products;
    Products.Append(m_spTop);
    CATFrmWindow* pWindow = nullptr;
    ASSERT_EQ(S_OK, Link(r.node)->CorrespondingPsnNodesExist(&bExist, &Products, &pWindow));
    ASSERT_TRUE(bExist);
    ASSERT_EQ(1, Products.Size()) << "the list is replaced";
    EXPECT_TRUE(Same(Products[1], r.product));
    EXPECT_EQ(nullptr, pWindow) << "no window shows the top product";
    CATBoolean bOne = FALSE;
    CATIProduct_var spFirst;
    ASSERT_EQ(S_OK, Link(r.node)->CorrespondingPsnNodeExists(&bOne, &spFirst));
    EXPECT_TRUE(bOne);
    EXPECT_TRUE(Same(spFirst, r.product));
  }
}

TEST_F(LinkToPsnFileRoadTest, NothingCorrespondsWhenTheInstanceNamesOrTheOpenFilesDoNotFit) {
  auto Exists = [this](const char* iKey) {
    CATBoolean bExist = TRUE;
    CATListValCATBaseUnknown_var Products;
    Products.Append(m_spTop);
    EXPECT_EQ(S_OK, Link(iKey)->CorrespondingPsnNodesExist(&bExist, &Products, NULL));
    EXPECT_EQ(1, Products.Size()) << "kept when nothing is found";
    return bExist != FALSE;
  };
  ASSERT_TRUE(Exists("FL"));

  // Renamed in CATIA: the instance name of the file structure is not found.
  ASSERT_EQ(S_OK, m_spSub1->SetPrdInstanceName("SUB.9"));
  EXPECT_FALSE(Exists("FL"));
  ASSERT_EQ(S_OK, m_spSub1->SetPrdInstanceName("SUB.1"));
  ASSERT_TRUE(Exists("FL"));

  // The top file no longer open from the exchange folder: SUB.CATProduct is
  // the top-most open file, and LEAF.1 is found below its root.
  const std::string Elsewhere = m_Schema.ExMapDir() + "/../TOP-elsewhere.CATProduct";
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*m_pTopDoc, Elsewhere.c_str()));
  CATBoolean bExist = FALSE;
  CATListValCATBaseUnknown_var Products;
  ASSERT_EQ(S_OK, Link("FL")->CorrespondingPsnNodesExist(&bExist, &Products, NULL));
  ASSERT_TRUE(bExist);
  ASSERT_EQ(1, Products.Size());
  EXPECT_FALSE(Same(Products[1], m_spLeaf)) << "the instance SUB holds, not the occurrence below SUB.1";
  EXPECT_TRUE(Same(CATIProduct_var(Products[1])->GetFatherProduct(), m_spSub1->GetReferenceProduct()));
}

TEST_F(LinkToPsnFileRoadTest, HighlightMarksTheProductsInTheirDocument) {
  // The editor in which the products' paths are highlighted.
  CATFrmEditor* pEditor = nullptr;
  ASSERT_EQ(S_OK, KDNPsnTreeUtil::GetFrmEditorPtrFromPsnNode(m_spLeaf, &pEditor));
  ASSERT_NE(nullptr, pEditor);
  CATHSO* pHSO = pEditor->GetHSO();
  pHSO->Empty();
  CATFrmWindow* pWindow = reinterpret_cast<CATFrmWindow*>(&pHSO);  // anything but null
  ASSERT_EQ(S_OK, Link("FL")->HighlightPsnNodes(TRUE, FALSE, &pWindow));
  EXPECT_EQ(nullptr, pWindow) << "no window shows the top product";
  ASSERT_EQ(1, pHSO->GetSize());
  const CATPathElement* pPath = dynamic_cast<const CATPathElement*>(pHSO->GetElement(1));
  ASSERT_TRUE(pPath && pPath->GetSize() > 0);
  EXPECT_TRUE(Same((*pPath)[pPath->GetSize() - 1], m_spLeaf));
  // Added to the highlight without emptying it.
  ASSERT_EQ(S_OK, Link("FL")->HighlightPsnNodes(FALSE, FALSE, NULL));
  EXPECT_EQ(2, pHSO->GetSize());
  // Emptied first on request.
  ASSERT_EQ(S_OK, Link("FL")->HighlightPsnNodes(TRUE, FALSE, NULL));
  EXPECT_EQ(1, pHSO->GetSize());
  pHSO->Empty();

  // Nothing corresponds: an internal error (callers ask first).
  ASSERT_EQ(S_OK, m_spSub1->SetPrdInstanceName("SUB.9"));
  EXPECT_EQ("AssertionFailedERR_1003 bExist", ErrorOf(Link("FL")->HighlightPsnNodes(TRUE, FALSE, NULL)));
  EXPECT_EQ(0, pHSO->GetSize());
}

}  // namespace linktopsn_fileroad_test
