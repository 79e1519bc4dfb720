// The force-load command in a BOM session against the PDM peer, on an
// instance that lies inside a component defined in its assembly's document:
// the load registry holds its structure relation under its path to the
// physical product, not under its plain instance name, and the instance's
// reference gets the properties of the part on the right of that relation.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATCSO.h"
#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATIPrdProperties.h"
#include "CATPathElement.h"
#include "KDNDocUtil.h"
#include "KDNForceLoadCmd.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNLoadSyncTestFixture.h"
#include "KDNPsnTreeUtil.h"

namespace force_load_cmd_test {

class ForceLoadCmdTest : public LoadSyncTest {
 protected:
  // Components defined in their assembly's document are no nodes of the
  // structure: their instances hang below the physical product.
  std::string MoreSchema() const override {
    return "<catiaNodeBehaviorDefinitions><catiaNodeBehavior catiaNodeType=\"EmbeddedComponent\" "
           "behavior=\"IgnoreNode\"/></catiaNodeBehaviorDefinitions>";
  }
  void SetUp() override {
    LoadSyncTest::SetUp();
    // The fixture's schema again, with the session setting that keeps an
    // instance below an ignored component by its own name.
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Add("<sessionSettings><supportLegacyEmbeddedInstances value=\"true\"/></sessionSettings>");
    for (const char* pcClass : {"Part", "CATPart", "CATProduct"})
      Xml.Add(std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass +
              "\" icon=\"I_Kdn\"><contextAction name=\"Open\"/></object>");
    Xml.Add(Switches());
    ASSERT_NO_FATAL_FAILURE(LoadSchema(Xml));
    Session({{"UseBomPartStructure", "true"}});
    Pdm("A (Assembly, pn=ASM, KdnIsEditAllowed=true)\n"
        "A -[DOC:d]-> FA (CATProduct file ASM.CATProduct, pn=ASM, KdnIsEditAllowed=true)\n"
        "A -[BOM:Screw.1 | key=RS]-> S (Component, pn=SCREW, KdnIsEditAllowed=true, CatiaNomenclature=Screw forged)\n"
        "S -[DOC:d]-> FS (CATPart file SCREW.CATPart, pn=SCREW, KdnIsEditAllowed=true)\n");
    m_spRoot = Catia("ASM.CATProduct\n  Fix.1 embedded FIX-7\n    Screw.1 SCREW.CATPart\n");
    ASSERT_TRUE(!!m_spRoot);
    // What the load registers for the structure.
    for (const char* pcPart : {"A", "S"}) ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(Node(pcPart)));
    CATIProduct_var spRoot = m_spRoot, spScrew = At("Fix.1/Screw.1");
    ASSERT_TRUE(!!spScrew);
    ASSERT_EQ(S_OK, g_KDNLoadManager.AddCatiaFilePdmItem(Node("FA"), &spRoot, "ASM", KDNIPdmNode_var(), nullptr));
    ASSERT_EQ(S_OK, g_KDNLoadManager.AddCatiaFilePdmItem(Node("FS"), &spScrew, "SCREW", KDNIPdmNode_var(), nullptr));
    ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(Node("RS")), spScrew));
    // The screw's file as the load downloaded it: not changed since.
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation("SCREW.CATPart", "2026-01-02T03:04:05"));
  }
  void TearDown() override {
    m_spRoot = CATIProduct_var();
    LoadSyncTest::TearDown();
  }
  CATIProduct_var At(const std::string& iPath) const { return kdn_sync_test::ProductAt(m_spRoot, iPath); }
  // The nomenclature of the reference of the product at iPath.
  std::string Nomenclature(const std::string& iPath) const {
    CATIProduct_var spProduct = At(iPath);
    if (!spProduct) return "?";
    CATIPrdProperties_var spProperties(spProduct->GetReferenceProduct());
    CATUnicodeString usNomenclature;
    if (!spProperties || FAILED(spProperties->GetNomenclature(usNomenclature))) return "?";
    return usNomenclature.ConvertToStdString();
  }

  CATIProduct_var m_spRoot;
};

// Picked in the assembly's window and started as CATIA starts a command, the
// command finds the relation by the instance's path and writes its part's
// nomenclature into the screw's reference.
TEST_F(ForceLoadCmdTest, AnInstanceInsideAComponentTakesThePropertiesOfItsPart) {
  CATDocument* pRootDocument = nullptr;
  ASSERT_EQ(S_OK, KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(m_spRoot, &pRootDocument, TRUE, TRUE));
  CATIEditor_var spEditor;
  ASSERT_EQ(S_OK, KDNDocUtil::OpenDocumentInNewWindow(pRootDocument, &spEditor, nullptr, FALSE, TRUE));
  CATFrmWindow* pWindow = CATFrmLayout::GetCurrentLayout()->GetCurrentWindow();
  ASSERT_TRUE(pWindow && pWindow->GetEditor() && pWindow->GetEditor()->GetCSO());
  CATCSO* pCSO = pWindow->GetEditor()->GetCSO();
  pCSO->Empty();
  CATPathElement* pPath = new CATPathElement();
  pPath->AddChildElement(m_spRoot);
  pPath->AddChildElement(At("Fix.1"));
  pPath->AddChildElement(At("Fix.1/Screw.1"));
  pCSO->AddElement(pPath);
  pPath->Release();
  ASSERT_NE(Nomenclature("Fix.1/Screw.1"), "Screw forged");

  new KDNForceLoadCmd();
  CATApplication::MainApplication()->RunUntilIdle();

  EXPECT_EQ(Nomenclature("Fix.1/Screw.1"), "Screw forged");
  EXPECT_EQ(InfoList(), "");
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
}

}  // namespace force_load_cmd_test
