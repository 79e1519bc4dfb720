// Tree nodes whose PDM node left the graph: removed with the PDM node, and,
// when the link broke another way, by the next update of all trees (roots
// leave the window as well).

#include <memory>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmNavigGraphicWindow.h"
#include "KDNModelTestPdmWindow.h"
#include "CATNavigBox.h"
#include "CATSessionServices.h"
#include "KDNGlobVarsFakes.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeProductTestSupport.h"
#include "KDNRepTreeTestSupport.h"

namespace repnodecont_orphans_test {

using kdn_rep_tree_test::PdmKeys;
using kdn_rep_tree_test::PrintTrees;
using kdn_rep_tree_test::Relations;
using kdn_rep_tree_test::TreeObj;
using kdn_rep_tree_test::TreeRel;

class RepOrphanTest : public RepTreeTest {};

TEST_F(RepOrphanTest, TreeNodesWithoutPdmNodeGoAtTheNextUpdateOfAllTrees) {
  CATFrmEditor* pEditor = new CATFrmEditor(nullptr);
  KDNModelTestPdmWindow* pWindow = new KDNModelTestPdmWindow("PDM window", pEditor);
  CATNavigBox* pBox = pWindow->GetNavigBox();
  {
    const KDNIRepNodeCont_var spCont = NewCont();
    ASSERT_EQ(S_OK, m_spPdmCont->CreateDefaultRootNode());
    ASSERT_EQ(S_OK, spCont->CreateDefaultRootNode());
    EXPECT_EQ("DEFAULT_ROOT_NODE\n", PrintTrees(spCont));
    // Reading a response takes the default root node out of the graph, and
    // its tree node with it.
    ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly") + TreeObj("A", "Assembly") + TreeObj("C") + TreeObj("U") +
                         TreeRel("R1", "T", "A") + TreeRel("R3", "A", "C")));
    EXPECT_EQ("", PrintTrees(spCont));

    const CATListValKDNNodeRelationInfo Down = Relations({kBomLeftToRight});
    ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("T"), &Down, FALSE, NULL, NULL, TRUE));
    const KDNIRepNode_var spU = Rep(spCont, Pdm("U"));
    ASSERT_EQ(S_OK, pWindow->Show(spCont));
    pBox->AddRoot(RepOf(spCont, "T"));
    pBox->AddRoot(spU);
    EXPECT_EQ("T\n  R1 [Part BOM >]\n    A\n      R3 [Part BOM >]\n        C\nU\n", PrintTrees(spCont));

    // The root U and the inner node A lose their PDM nodes' links.
    ASSERT_EQ(S_OK, KDNINodeRelations_var(Pdm("U"))->RemoveRightNode("PdmToRep", spU));
    ASSERT_EQ(S_OK, KDNINodeRelations_var(Pdm("A"))->RemoveRightNode("PdmToRep", RepOf(spCont, "A")));
    int iRemoved = -1;
    ASSERT_EQ(S_OK, Impl(spCont)->RemoveOrphanedRepNodes(&iRemoved));
    EXPECT_EQ(2, iRemoved);
    EXPECT_EQ("T\n  R1 [Part BOM >]\n", PrintTrees(spCont)) << "A went with the tree below it";
    std::unique_ptr<CATListValCATBaseUnknown_var> pShown(pBox->GetAllRoots());
    EXPECT_EQ("T", PdmKeys(*pShown));
    ASSERT_EQ(S_OK, Impl(spCont)->RemoveOrphanedRepNodes(&iRemoved));
    EXPECT_EQ(0, iRemoved);

    // The update of all trees does the same.
    ASSERT_EQ(S_OK, KDNINodeRelations_var(Pdm("R1"))->RemoveRightNode("PdmToRep", RepOf(spCont, "R1")));
    ASSERT_EQ(S_OK, spCont->UpdateAllRepTrees(FALSE, FALSE, NULL, NULL, NULL, TRUE));
    EXPECT_EQ("T\n", PrintTrees(spCont));
    pBox->RemoveAllRoots();
    ASSERT_EQ(S_OK, spCont->Cleanup());
  }
  pWindow->Release();
  pEditor->Release();
}

// A PDM node that leaves the graph takes its tree nodes out of a PDM window;
// while a synchronisation other than a load runs, the user learns of every
// CATIA product that stood for a removed tree node. Without a window, while
// a structure is loaded, or with no synchronisation running, nothing is told.
TEST_F(RepOrphanTest, ARemovedTreeNodeOfAProductInCatiaIsToldWhileASynchronisationRuns) {
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_rep_tree_test::CadFilesSchemaXml())));
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseCadInstance", "false"},
                                   {"CatiaDocStructRelType", "CAD Structure"},
                                   {"CadDocStructMainClass", "CAD Structure"},
                                   {"CATProductType", "CATProduct"},
                                   {"CATPartType", "CATPart"},
                                   {"CATDrawingType", "CATDrawing"}}));
  // CATIA: TOP holds SUB as SUB.1, SUB holds LEAF, all saved in the
  // exchange folder and open.
  const std::string Folder = m_Schema.ExMapDir() + "/";
  CATDocument *pLeafDoc = nullptr, *pSubDoc = nullptr, *pTopDoc = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pLeafDoc));
  kdn_rep_tree_test::RootOf(pLeafDoc)->SetPartNumber("LEAF");
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pLeafDoc, (Folder + "LEAF.CATPart").c_str()));
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pSubDoc));
  kdn_rep_tree_test::RootOf(pSubDoc)->SetPartNumber("SUB");
  ASSERT_TRUE(!!kdn_rep_tree_test::RootOf(pSubDoc)->AddProduct(kdn_rep_tree_test::RootOf(pLeafDoc)));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pSubDoc, (Folder + "SUB.CATProduct").c_str()));
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pTopDoc));
  kdn_rep_tree_test::RootOf(pTopDoc)->SetPartNumber("TOP");
  ASSERT_TRUE(!!kdn_rep_tree_test::RootOf(pTopDoc)->AddProduct(kdn_rep_tree_test::RootOf(pSubDoc)));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pTopDoc, (Folder + "TOP.CATProduct").c_str()));

  KDNIGlobal_var spIGlobal;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal));
  KDNGVFakeGlobal* pGlobal = dynamic_cast<KDNGVFakeGlobal*>(static_cast<KDNIGlobal*>(spIGlobal));
  ASSERT_NE(pGlobal, nullptr);
  CATFrmEditor* pEditor = new CATFrmEditor(nullptr);
  KDNModelTestPdmWindow* pWindow = new KDNModelTestPdmWindow("PDM window", pEditor);
  struct Row {
    const char* name;
    const char* pcContext;  // pushed when given
    bool bWindow;
    bool bTold;
  } Rows[] = {{"a synchronisation in a PDM window", "refresh", true, true},
              {"a structure being loaded", "loadStructure", true, false},
              {"no synchronisation", nullptr, true, false},
              {"no window", "refresh", false, false}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    pGlobal->m_InfoList.clear();
    ASSERT_EQ(S_OK, Read(kdn_rep_tree_test::CadFilesXml()));
    const KDNIRepNodeCont_var spCont = NewCont();
    const CATListValKDNNodeRelationInfo Rels = Relations({{"CAD Structure", "LEFT_TO_RIGHT"}});
    Stamp({"FT", "FS", "FL", "R1", "R2"});
    ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("FT"), &Rels, FALSE, NULL, NULL, TRUE));
    ASSERT_EQ("FT\n  R1 [CAD Structure >]\n    FS\n      R2 [CAD Structure >]\n        FL\n", PrintTrees(spCont));
    if (r.bWindow) ASSERT_EQ(S_OK, pWindow->Show(spCont));
    if (r.pcContext) ASSERT_EQ(S_OK, KDNGlobVarsUtil::PushSynchronizeContext(r.pcContext));
    const HRESULT hr = m_spPdmCont->RemoveNodeFromPdmGraph(CATUnicodeString("FL"), FALSE, FALSE, TRUE, NULL);
    if (r.pcContext) {
      CATUnicodeString usPopped;
      ASSERT_EQ(S_OK, KDNGlobVarsUtil::PopSynchronizeContext(&usPopped));
    }
    ASSERT_EQ(S_OK, hr) << ErrorOf(hr);
    EXPECT_EQ("FT\n  R1 [CAD Structure >]\n    FS\n", PrintTrees(spCont)) << "the relation to it goes too";
    if (r.bTold) {
      ASSERT_EQ(1u, pGlobal->m_InfoList.size()) << ::testing::PrintToString(pGlobal->m_InfoList);
      const std::string Line = pGlobal->m_InfoList[0];
      EXPECT_EQ(0u, Line.rfind("M1:", 0)) << "an information with its whole text: " << Line;
      ASSERT_FALSE(pGlobal->m_InfoListMessageKinds.empty());
      EXPECT_EQ("information", pGlobal->m_InfoListMessageKinds.back());
      EXPECT_NE(std::string::npos, Line.find("was removed from the PDM window")) << Line;
      EXPECT_NE(std::string::npos, Line.find("LEAF")) << Line;
    } else {
      EXPECT_TRUE(pGlobal->m_InfoList.empty()) << ::testing::PrintToString(pGlobal->m_InfoList);
    }
    if (r.bWindow) ASSERT_EQ(S_OK, spCont->SetKdnFrmWindowPtrToNull());
    ASSERT_EQ(S_OK, spCont->Cleanup());
  }
  pGlobal->m_InfoList.clear();
  pWindow->Release();
  pEditor->Release();
  Delete_Session("repnodecont-orphans");
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

}  // namespace repnodecont_orphans_test
