#ifndef KDNRepNodeUiTestFixture_h
#define KDNRepNodeUiTestFixture_h
// The fixture of the tests of the tree nodes' user interface: the tree-node
// fixture with a schema whose "Assembly" offers every context action of the
// PDM window ("LoadInContext" among them) and the forms "Properties" and
// "UpdateItem", "Component" only "Open" and the form "UpdateItem";
// objects bound to their schema objects with KdnInfo entries; a PDM window
// (an editor, current for the test, with a navigation window) whose
// container makes the nodes; and the selection of that editor.

#include <memory>
#include <string>
#include <vector>

#include "../KDNModelRepNodeCont/KDNRepNodeContTestFixture.h"
#include "CATCSO.h"
#include "CATFrmEditor.h"
#include "CATFrmNavigGraphicWindow.h"
#include "KDNModelTestPdmWindow.h"
#include "CATIGraphNode.h"
#include "CATNavigBox.h"
#include "CATNavigController.h"
#include "CATNavigNode.h"
#include "CATPathElement.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNSchema.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaRelation.h"
#include "KDNSystemUtil.h"

namespace repnode_ui_test {

inline std::string Actions(const std::vector<std::string>& iNames) {
  std::string Xml;
  for (const std::string& Name : iNames) Xml += "<contextAction name=\"" + Name + "\" usedIn=\"PdmWindow\"/>";
  return Xml;
}

inline kdn_current_schema_test::SchemaXml UiSchemaXml(const std::string& iSettings = "") {
  kdn_current_schema_test::SchemaXml Xml;
  Xml.Add("<partClasses baseClassName=\"Part\">"
          "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
          "<partClassName name=\"Component\" canHaveSubParts=\"false\"/>"
          "</partClasses>")
      .Add("<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_KdnAssembly\">" +
           Actions({"CheckIn", "CheckOut", "LoadInContext", "Properties", "UpdateItem"}) +
           "<form name=\"Properties\"/><form name=\"UpdateItem\"/><tooltipAttribute name=\"description\"/></object>")
      .Add("<object name=\"Component\" displayName=\"Component\" icon=\"I_KdnComponent\">" + Actions({"Open"}) +
           "<form name=\"UpdateItem\"/></object>")
      .Add("<object name=\"Document\" displayName=\"Document\" icon=\"I_KdnDocument\"/>")
      .Add("<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnPartBom\" createAllowed=\"true\" "
           "expandAllowed=\"true\">" +
           Actions({"Properties"}) +
           "<leftToRightRelationship name=\"BOM\" displayName=\"BOM\"/>"
           "<rightToLeftRelationship name=\"UsedIn\" displayName=\"UsedIn\"/>"
           "<leftObject name=\"Assembly\"/><rightObject name=\"Component\"/></relation>");
  if (!iSettings.empty()) Xml.Add(iSettings);
  return Xml;
}

class RepNodeUiTest : public RepNodeTest {
 protected:
  void SetUp() override {
    RepNodeTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(UiSchemaXml()))) << m_Schema.LastError();
    KDNGlobVarsUtil::SetContextMenusInitialized(TRUE);
    m_pEditor = new CATFrmEditor(nullptr);
    m_pWindow = new KDNModelTestPdmWindow("PDM window", m_pEditor);
    CATFrmEditor::SetCurrentEditor(m_pEditor);
    m_spCont = NewCont();
    ASSERT_EQ(S_OK, m_pWindow->Show(m_spCont));
    UseClaimUnclaim(FALSE);
  }
  void TearDown() override {
    // The editor and the window are null when the set-up stopped before them
    // (its failure is what the run shows).
    if (m_pEditor) m_pEditor->GetCSO()->Empty();
    if (m_pWindow) m_pWindow->GetNavigBox()->RemoveAllRoots();
    for (KDNIRepNodeCont_var& spCont : m_Conts) EXPECT_EQ(S_OK, spCont->Cleanup());
    m_spCont = NULL_var;
    CATFrmEditor::SetCurrentEditor(nullptr);
    if (m_pWindow) m_pWindow->Release();
    if (m_pEditor) m_pEditor->Release();
    m_pWindow = nullptr;
    m_pEditor = nullptr;
    KDNSystemUtil::s_bIomChecked = FALSE;
    KDNSystemUtil::s_bUseClaimUnclaim = TRUE;
    KDNGlobVarsUtil::SetAsyncPdmRequest(NULL_var, "test");
    KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
    RepNodeTest::TearDown();
  }

  static void UseClaimUnclaim(CATBoolean bUse) {
    KDNSystemUtil::s_bIomChecked = TRUE;
    KDNSystemUtil::s_bUseClaimUnclaim = bUse;
  }

  // An object of the class with KdnInfo entries, bound to its schema object.
  CATBaseUnknown_var Obj(const std::string& iKey, const std::string& iClass,
                         const kdn_model_pdm_test::Entries& iKdnInfo = {}, const std::string& iExtra = "") {
    CATBaseUnknown_var spNode = Object(iKey, iClass);
    kdn_model_pdm_test::Rebind(spNode,
                               kdn_model_pdm_test::ObjectXml(iKey, iClass, kdn_model_pdm_test::KdnInfoXml(iKdnInfo) + iExtra));
    KDNSchemaObject* pSchemaObject = NULL;
    EXPECT_EQ(S_OK, m_Schema.Schema()->GetObjectPtr(iClass.c_str(), &pSchemaObject)) << iClass;
    EXPECT_EQ(S_OK, KDNIPdmObjNode_var(spNode)->SetSchemaObjectPtr(pSchemaObject));
    EXPECT_EQ(S_OK, KDNIPdmNode_var(spNode)->SetSchemaNodePtr(pSchemaObject));
    return spNode;
  }

  // A "Part BOM" relation iLeft -> iRight bound to its schema relation.
  CATBaseUnknown_var Bom(const std::string& iKey, const CATBaseUnknown_var& spLeft,
                         const CATBaseUnknown_var& spRight) {
    CATBaseUnknown_var spNode = Relation(iKey, spLeft, spRight, "Part BOM");
    KDNSchemaRelation* pSchemaRelation = NULL;
    EXPECT_EQ(S_OK, m_Schema.Schema()->GetRelationPtr("Part BOM", &pSchemaRelation));
    EXPECT_EQ(S_OK, KDNIPdmRelNode_var(spNode)->SetSchemaRelationPtr(pSchemaRelation));
    EXPECT_EQ(S_OK, KDNIPdmNode_var(spNode)->SetSchemaNodePtr(pSchemaRelation));
    return spNode;
  }

  // Selects the nodes in the PDM window's editor (each through its path).
  void Select(const std::vector<KDNIRepNode_var>& iNodes) { SelectIn(m_pEditor->GetCSO(), iNodes); }
  // The selection holds the nodes, each as a path of its own.
  static void SelectIn(CATCSO* pCSO, const std::vector<KDNIRepNode_var>& iNodes) {
    pCSO->Empty();
    for (const KDNIRepNode_var& spNode : iNodes) {
      CATPathElement* pPath = new CATPathElement(spNode);
      pCSO->AddElement(pPath);
      pPath->Release();
    }
  }
  // The PDM keys of the objects the selection holds, joined by "|".
  std::string Selected() const {
    CATListValCATBaseUnknown_var Nodes;
    CATCSO* pCSO = m_pEditor->GetCSO();
    pCSO->InitElementList();
    while (CATBaseUnknown* pElement = pCSO->NextElement()) {
      CATPathElement* pPath = dynamic_cast<CATPathElement*>(pElement);
      Nodes.Append(CATBaseUnknown_var(pPath && pPath->GetSize() > 0 ? (*pPath)[pPath->GetSize() - 1] : pElement));
    }
    return kdn_rep_ui_keys(Nodes);
  }
  static std::string kdn_rep_ui_keys(const CATListValCATBaseUnknown_var& Nodes) {
    std::string Text;
    for (int i = 1; i <= Nodes.Size(); i++) {
      KDNIRepNode_var spRep(Nodes[i]);
      CATUnicodeString usKey;
      if (!!spRep) (void)spRep->GetPdmNodeKey(&usKey, FALSE);
      Text += (i > 1 ? "|" : "") + (spRep ? usKey.ConvertToStdString() : std::string("-"));
    }
    return Text;
  }

  // Starts an asynchronous PDM request (ended by TearDown or EndAsync).
  void StartAsync() {
    KDNGVFakeAsyncRequest* pRequest = KDNGVFakeAsyncRequest::New();
    KDNIAsyncPdmRequest_var spRequest(pRequest);
    pRequest->Release();
    KDNGlobVarsUtil::SetAsyncPdmRequest(spRequest, "test");
  }
  void EndAsync() { KDNGlobVarsUtil::SetAsyncPdmRequest(NULL_var, "test"); }

  CATFrmEditor* m_pEditor = nullptr;
  KDNModelTestPdmWindow* m_pWindow = nullptr;
  KDNIRepNodeCont_var m_spCont;
};

}  // namespace repnode_ui_test

#endif
