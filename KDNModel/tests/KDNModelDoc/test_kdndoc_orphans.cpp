// Saving a PDM window after PDM nodes it showed left the graph: the removal
// takes their tree nodes along, and a tree node that lost its PDM node in
// another way is removed by the next update of the window's trees, after
// which the document saves again.

#include <string>
#include <vector>

#include "../KDNModelRepNodeCont/KDNRepTreeTestSupport.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATFrmNavigGraphicWindow.h"
#include "KDNModelTestPdmWindow.h"
#include "CATInit.h"
#include "KDNGlobVarsFakes.h"
#include "KDNPdmSessionUtil.h"
#include "KDNTestSupport.h"

namespace kdndoc_orphans_test {

using kdn_model_pdm_test::AttrXml;
using kdn_rep_tree_test::PrintTrees;
using kdn_rep_tree_test::Relations;
using kdn_rep_tree_test::TreeObj;
using kdn_rep_tree_test::TreeRel;

const KDNNodeRelationInfo kDown("Part BOM", "LEFT_TO_RIGHT");

// T has A and B below it, A has C.
const std::string kGraph = TreeObj("T", "Assembly") + TreeObj("A", "Assembly") + TreeObj("B") + TreeObj("C") +
                           TreeRel("R1", "T", "A") + TreeRel("R2", "T", "B") + TreeRel("R3", "A", "C");

class KdnDocOrphanTest : public RepTreeTest {
 protected:
  void SetUp() override {
    RepTreeTest::SetUp();
    kdn_current_schema_test::SchemaXml Xml = kdn_model_pdm_test::PdmSchemaXml(
        "<sessionSettings><passwordEncryption name=\"MD5\"/></sessionSettings>");
    Xml.Replace("<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnPartBom\" createAllowed=\"true\" "
                "expandAllowed=\"true\"/>",
                "<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnPartBom\" createAllowed=\"true\" "
                "expandAllowed=\"true\"><leftToRightRelationship name=\"Children\"/></relation>");
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(Xml))) << m_Schema.LastError();
    m_pGlobal = KDNGVFakeGlobal::New();
    m_pGlobal->m_spPdmNodeCont = m_spPdmCont;
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_pGlobal);
    KDNGlobVarsUtil::SetScriptApiIsActive(TRUE);
    KDNGlobVarsUtil::SetLoginOk(TRUE);
    ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("designer", "secret", "<login/>", "Aras", "db"));
    m_Env.Set("TMPDIR", m_Root.Path());
  }
  void TearDown() override {
    if (m_pDocument) EXPECT_EQ(S_OK, CATDocumentServices::Remove(*m_pDocument));
    if (m_pWindow) m_pWindow->Release();
    if (m_pEditor) m_pEditor->Release();
    KDNGlobVarsUtil::SetLoginOk(FALSE);
    KDNPdmSessionUtil::ClearSessionLoginInformation();
    KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    // Null when the set-up stopped before it (its failure is what the run shows).
    if (m_pGlobal) m_pGlobal->Release();
    m_pGlobal = nullptr;
    RepTreeTest::TearDown();
  }

  // A new document whose window shows T with two levels.
  KDNIRepNodeCont_var DocumentShowingTheGraph() {
    EXPECT_EQ(S_OK, CATDocumentServices::New("KDNDocument", m_pDocument));
    CATInit_var spInit(m_pDocument);
    KDNIRepNodeCont_var spCont(!!spInit ? spInit->GetRootContainer("KDNIRepNodeCont") : nullptr);
    EXPECT_TRUE(!!spCont);
    if (!spCont) return spCont;
    m_pEditor = new CATFrmEditor(nullptr);
    m_pWindow = new KDNModelTestPdmWindow("PDM window", m_pEditor);
    EXPECT_EQ(S_OK, m_pWindow->Show(spCont));
    EXPECT_EQ(S_OK, Read(kGraph));
    const CATListValKDNNodeRelationInfo Down = Relations({kDown});
    EXPECT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("T"), &Down, TRUE, NULL, NULL, TRUE));
    Stamp({"R3", "C"});
    EXPECT_EQ(S_OK, spCont->UpdateRepTree(RepOf(spCont, "A"), &Down, FALSE, NULL, NULL, TRUE, TRUE, FALSE, 0, NULL));
    return spCont;
  }
  HRESULT Save(const char* iName) {
    const std::string Doc = std::string(m_Root.Path()) + "/" + iName;
    return CATDocumentServices::SaveAs(*m_pDocument, Doc.c_str());
  }

  kdn_test::TempFolder m_Root{"kdn-kdndoc-orphans"};
  kdn_test::EnvGuard m_Env;
  KDNGVFakeGlobal* m_pGlobal = nullptr;
  CATDocument* m_pDocument = nullptr;
  CATFrmEditor* m_pEditor = nullptr;
  KDNModelTestPdmWindow* m_pWindow = nullptr;
};

TEST_F(KdnDocOrphanTest, TheDocumentSavesAfterShownPdmNodesLeftTheGraph) {
  const KDNIRepNodeCont_var spCont = DocumentShowingTheGraph();
  ASSERT_TRUE(!!spCont);
  ASSERT_EQ("T\n  R1 [Part BOM >]\n    A\n      R3 [Part BOM >]\n        C\n  R2 [Part BOM >]\n    B\n",
            PrintTrees(spCont))
      << "the window's first root, the default one, went with its PDM node";

  // A removed from the graph: its relations and tree nodes go along.
  ASSERT_EQ(S_OK, m_spPdmCont->RemoveNodeFromPdmGraph("A", FALSE, FALSE, FALSE, nullptr));
  EXPECT_EQ("T\n  R2 [Part BOM >]\n    B\n", PrintTrees(spCont));
  EXPECT_EQ(S_OK, Save("Removed.KDNDoc"));

  // B's tree node loses its PDM node without the removal: the save cannot
  // write it; the next update of the window's trees removes it.
  ASSERT_EQ(S_OK, KDNINodeRelations_var(Pdm("B"))->RemoveRightNode("PdmToRep", RepOf(spCont, "B")));
  EXPECT_TRUE(FAILED(Save("Orphan.KDNDoc")));
  ASSERT_EQ(S_OK, m_spPdmCont->UpdateAllRepNodeContainers(TRUE, FALSE));
  EXPECT_EQ("T\n  R2 [Part BOM >]\n", PrintTrees(spCont));
  EXPECT_EQ(S_OK, Save("Updated.KDNDoc"));
}

}  // namespace kdndoc_orphans_test
