// Load in context on a tree of the node model (a product with two
// sub-products, each with a part), the nodes selected in a window of the
// frame and the list the PDM window's selection filter keeps on the root
// given by the test: the paths kept, the rest collapsed, the confirmation,
// nodes of another structure refused, and no mark left behind; and the whole
// road on a structure the server holds, downloaded and opened on Yes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATCSO.h"
#include "CATCommandCreation.h"
#include "CATCommandSelector.h"
#include "CATDlgNotifyDriver.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATFrmEditor.h"
#include "CATIDOMDocument.h"
#include "CATIEditor.h"
#include "CATPathElement.h"
#include "CATTaskController.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandUtil.h"
#include "KDNFileSessionTestSupport.h"
#include "KDNGlobVarsFakes.h"
#include "KDNLoadSyncTestFixture.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmPeerTestSupport.h"
#include "KDNPeerSessionTestSupport.h"
#include "KDNRepTreeUtil.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNUserInterfaceUtil.h"
#include "ExpandMode.h"

namespace {

using kdn_response_xml::AttrXml;
using kdn_test::Outcome;

std::string LicObj(const std::string& iKey, const std::string& iClass) {
  return kdn_response_xml::ObjectXml(iKey, iClass,
                                     AttrXml("item_number", iKey) + kdn_response_xml::KdnInfoXml({{"KdnIsEditAllowed", "true"}}));
}
std::string LicRel(const std::string& iKey, const std::string& iLeft, const std::string& iRight) {
  return kdn_response_xml::RelationXml(iKey, "CAD Structure",
                                       AttrXml("itemtype", "CAD Structure") + AttrXml("Left", iLeft) +
                                           AttrXml("Right", iRight) + AttrXml("source_id", iLeft) +
                                           AttrXml("related_id", iRight) + kdn_response_xml::KdnInfoXml({}));
}
std::string LicResponse(const std::string& iFunction, const std::string& iBody) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"" + iFunction + "\">" + iBody +
         "</function></response>";
}

class LoadInContextCmd : public KDNPeerSessionTest {
 protected:
  void SetUp() override {
    CATApplicationFrame::CreateFrame();
    CATDlgNotifyDriver::Reset();
    CATTaskController::Reset();
    ResetSession();
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Add("<sessionSettings/>");
    Xml.Add("<attribute name=\"item_number\" displayName=\"item_number\"/>");
    for (const char* pcClass : {"CATProduct", "CATPart"})
      Xml.Add(std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass +
              "\" icon=\"I_Kdn\"><description><descAttribute name=\"item_number\"/></description></object>");
    Xml.Add("<relation name=\"CAD Structure\" displayName=\"CAD Structure\" icon=\"I_KdnCad\" createAllowed=\"true\" "
            "expandAllowed=\"true\"><leftObject name=\"CATProduct\"/><rightObject name=\"CATProduct\"/>"
            "<rightObject name=\"CATPart\"/><leftToRightRelationship name=\"Children\" multipleExpand=\"true\"/>"
            "</relation>");
    ASSERT_NO_FATAL_FAILURE(LoadSchema(Xml));
    m_pGlobal = KDNGVInstallRealPdmNodeContainer(m_spCont);
    ASSERT_TRUE(m_pGlobal && !!m_spCont);
    ASSERT_EQ("ok", Outcome(KDNStoreTesterLogin()));
    ASSERT_EQ(S_OK, KDNStoreSession(KDNCatiaFileSessionAttrs()));
    // P1 with A1 (part C1) and B1 (part C2); Q1 with D1, another structure.
    const std::string Body = LicObj("P1", "CATProduct") + LicObj("A1", "CATProduct") + LicObj("B1", "CATProduct") +
                             LicObj("C1", "CATPart") + LicObj("C2", "CATPart") + LicObj("Q1", "CATProduct") +
                             LicObj("D1", "CATPart") + LicRel("R1", "P1", "A1") + LicRel("R2", "P1", "B1") +
                             LicRel("R3", "A1", "C1") + LicRel("R4", "B1", "C2") + LicRel("R5", "Q1", "D1");
    CATIDOMDocument_var spDocument = kdn_test::ParseDocument(LicResponse("seed", Body).c_str());
    ASSERT_EQ("ok", Outcome(KDNPdmGraphUtil::UpdatePdmGraph(spDocument, nullptr, nullptr)));
    m_pPeer->SetResponse("MultiExpand", LicResponse("multiExpand", Body));
    m_spRoot = ExpandedRoot("P1");
    m_spOtherRoot = ExpandedRoot("Q1");
    ASSERT_TRUE(!!m_spRoot && !!m_spOtherRoot);
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
    m_pDocument = pDocument;
    m_pWindow = CATIEditor_var(pDocument)->GetEditor()->CreateDefaultWindow();
    ASSERT_TRUE(m_pWindow);
  }
  void TearDown() override {
    m_pPeer->WaitForRuns();
    CATApplication::MainApplication()->RunUntilIdle();
    CATCommandSelector::DestroyPending();
    m_spRoot = NULL_var;
    m_spOtherRoot = NULL_var;
    for (KDNIRepNodeCont_var& spCont : m_Conts) EXPECT_EQ(S_OK, spCont->Cleanup());
    m_Conts.clear();
    if (m_pDocument) CATDocumentServices::Remove(*m_pDocument);
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    if (m_pGlobal) m_pGlobal->Release();
    m_pGlobal = nullptr;
    m_spCont = NULL_var;
    ResetSession();
    CATApplication::MainApplication()->RunUntilIdle();
    CATApplicationFrame::DeleteFrame();
    CATDlgNotifyDriver::Reset();
    CATTaskController::Reset();
  }
  // The root tree node of the key, expanded over all levels.
  KDNIRepNode_var ExpandedRoot(const char* pcKey) {
    KDNIPdmNode_var spNode;
    CATBoolean bFound = FALSE;
    EXPECT_EQ(S_OK, m_spCont->GetPdmNodeByKey(pcKey, &spNode, &bFound));
    CATListValCATBaseUnknown_var PdmNodes, RepNodes;
    PdmNodes.Append(CATBaseUnknown_var(spNode));
    EXPECT_EQ("ok", Outcome(KDNRepTreeUtil::CreateRepNodes(PdmNodes, &RepNodes)));
    if (RepNodes.Size() != 1) return NULL_var;
    const KDNIRepNode_var spRoot(RepNodes[1]);
    KDNIRepNodeCont_var spCont;
    if (SUCCEEDED(spRoot->GetRepNodeContainer(&spCont))) m_Conts.push_back(spCont);
    KDNSchemaRelation* pRelation = nullptr;
    EXPECT_EQ("ok", Outcome(KDNSchemaUtil::GetSchemaRelationPtr("CAD Structure", &pRelation, "")));
    const KDNExpDlgRelExpandInfo Info(pRelation, TRUE, TRUE, FALSE, FALSE, FALSE, 0, FALSE);
    EXPECT_EQ("ok", Outcome(KDNExpandUtil::ExpandRelationOnNode(spRoot, Info, TRUE, nullptr, nullptr, nullptr)));
    return spRoot;
  }
  static std::string Key(const KDNIRepNode_var& spNode) {
    KDNIPdmNode_var spPdmNode;
    if (!spNode || FAILED(spNode->GetPdmNode(&spPdmNode, FALSE, nullptr)) || !spPdmNode) return "?";
    return kdn_test::Narrow(spPdmNode->GetPdmKey());
  }
  // The tree below the node by PDM keys: "P1(R1(A1(R3(C1))) R2(B1(R4(C2))))".
  static std::string Shape(const KDNIRepNode_var& spNode) {
    std::string Text = Key(spNode);
    CATListValCATBaseUnknown_var Children;
    if (SUCCEEDED(spNode->GetDirectChildren(&Children, FALSE)) && Children.Size() > 0) {
      std::vector<std::string> Parts;
      for (int i = 1; i <= Children.Size(); i++) Parts.push_back(Shape(KDNIRepNode_var(Children[i])));
      std::sort(Parts.begin(), Parts.end());
      Text += "(";
      for (size_t i = 0; i < Parts.size(); i++) Text += (i > 0 ? " " : "") + Parts[i];
      Text += ")";
    }
    CATError::CATCleanLastError();
    return Text;
  }
  // The tree node of the key below the root.
  static KDNIRepNode_var Find(const KDNIRepNode_var& spRoot, const std::string& iKey) {
    if (Key(spRoot) == iKey) return spRoot;
    CATListValCATBaseUnknown_var All;
    spRoot->GetAllChildren(&All, FALSE);
    for (int i = 1; i <= All.Size(); i++)
      if (Key(KDNIRepNode_var(All[i])) == iKey) return KDNIRepNode_var(All[i]);
    return NULL_var;
  }
  // The marked nodes of both trees, by key.
  std::string Marked() const {
    std::string Text;
    for (const KDNIRepNode_var& spRoot : {m_spRoot, m_spOtherRoot}) {
      CATListValCATBaseUnknown_var All;
      spRoot->GetAllChildren(&All, FALSE);
      All.Append(spRoot);
      for (int i = 1; i <= All.Size(); i++) {
        CATBoolean bMarked = FALSE;
        const KDNIRepNode_var spNode(All[i]);
        if (SUCCEEDED(spNode->NodeIsMarked(&bMarked)) && bMarked) Text += Key(spNode) + " ";
      }
    }
    return Text;
  }
  // The user selects the nodes in the window; the selection filter keeps
  // them on P1's root.
  void Select(const std::vector<KDNIRepNode_var>& iNodes) const {
    CATCSO* pCSO = m_pWindow->GetEditor()->GetCSO();
    pCSO->Empty();
    CATListValCATBaseUnknown_var Kept;
    for (const KDNIRepNode_var& spNode : iNodes) {
      CATPathElement* pPath = new CATPathElement();
      pPath->AddChildElement(spNode);
      pCSO->AddElement(pPath);
      pPath->Release();
      Kept.Append(spNode);
    }
    m_spRoot->SetChildRepNodesForSelection(Kept);
  }
  // The header's command, run by the loop; the boxes it showed.
  static std::vector<CATDlgNotifyDriver::Box> Run() {
    EXPECT_TRUE(CATCreateCommandByName("KDNLoadInContextCmd", nullptr));
    CATApplication::MainApplication()->RunUntilIdle();
    CATCommandSelector::DestroyPending();
    return CATDlgNotifyDriver::TakeShownBoxes();
  }

  KDNGVFakeGlobal* m_pGlobal = nullptr;
  KDNIPdmNodeCont_var m_spCont;
  std::vector<KDNIRepNodeCont_var> m_Conts;
  KDNIRepNode_var m_spRoot, m_spOtherRoot;
  CATDocument* m_pDocument = nullptr;
  CATFrmWindow* m_pWindow = nullptr;
};

const char* const kLicFullTree = "P1(R1(A1(R3(C1))) R2(B1(R4(C2))))";

// Yes: only the paths to the selected nodes stay below the root (the rest
// is collapsed away), the selected nodes' own children go too, and no mark
// is left.
TEST_F(LoadInContextCmd, ThePathsToTheSelectedNodesAreKeptAndTheRootLoaded) {
  ASSERT_EQ(Shape(m_spRoot), kLicFullTree);
  struct Row {
    const char* name;
    std::vector<const char*> selected;
    const char* shape;
  } Rows[] = {
      {"a part two levels down", {"C1"}, "P1(R1(A1(R3(C1))))"},
      {"a sub-product: its children collapse", {"A1"}, "P1(R1(A1))"},
      {"two nodes on one path", {"A1", "C1"}, "P1(R1(A1(R3(C1))))"},
      {"the root itself", {"P1"}, "P1"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    m_spRoot = ExpandedRoot("P1");
    ASSERT_EQ(Shape(m_spRoot), kLicFullTree);
    std::vector<KDNIRepNode_var> Nodes;
    for (const char* pcKey : r.selected) Nodes.push_back(Find(m_spRoot, pcKey));
    Select(Nodes);
    CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
    const std::vector<CATDlgNotifyDriver::Box> Boxes = Run();
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes[0].title.ConvertToStdString(), "Load in context");
    EXPECT_EQ(Shape(m_spRoot), r.shape);
    EXPECT_EQ(Marked(), "");
    CATListValCATBaseUnknown_var Kept;
    m_spRoot->GetChildRepNodesForSelection(&Kept);
    EXPECT_EQ(Kept.Size(), 0);
  }
}

// No, nothing selected, an empty list on the root, a node of another
// structure: nothing collapsed, no mark left (also below the other root).
TEST_F(LoadInContextCmd, NothingIsCollapsedWithoutConsentOrAcrossStructures) {
  // The answer No.
  Select({Find(m_spRoot, "C1")});
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
  std::vector<CATDlgNotifyDriver::Box> Boxes = Run();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].answer, CATDlgNotifyDriver::No);
  EXPECT_EQ(Shape(m_spRoot), kLicFullTree);
  EXPECT_EQ(Marked(), "");

  // Nothing selected: no box, nothing changed.
  Select({});
  EXPECT_TRUE(Run().empty());
  EXPECT_EQ(Shape(m_spRoot), kLicFullTree);

  // A node of the other structure in the list: the information, nothing
  // collapsed or asked, and the other structure's path unmarked again.
  Select({Find(m_spRoot, "C1"), Find(m_spOtherRoot, "D1")});
  Boxes = Run();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].text.ConvertToStdString().find("same structure"), std::string::npos)
      << Boxes[0].text.ConvertToStdString();
  EXPECT_EQ(Shape(m_spRoot), kLicFullTree);
  EXPECT_EQ(Shape(m_spOtherRoot), "Q1(R5(D1))");
  EXPECT_EQ(Marked(), "");
}

// Files on the server, editable, of one date.
#define LIC_FILE ", KdnHasFile=true, KdnIsEditAllowed=true, KdnLastUpdate=2026-01-02T03:04:05"

// The whole road on a structure the server holds: the user selects a part
// two levels down, the header's command asks, and on Yes the structure is
// loaded on its root with only the path to that part; the branch that was
// collapsed away is not loaded. On No nothing is loaded.
class LoadInContextRoad : public LoadSyncTest {
 protected:
  bool MultipleExpand() const override { return true; }
  void TearDown() override {
    if (m_pSelectionDocument) CATDocumentServices::Remove(*m_pSelectionDocument);
    m_pSelectionDocument = nullptr;
    LoadSyncTest::TearDown();
  }
  // The root tree node of the structure, expanded from the server.
  KDNIRepNode_var ShownRoot() {
    ServerStructure(
        "FA (CATProduct file ASM.CATProduct, pn=ASM" LIC_FILE ")\n"
        "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB" LIC_FILE ")\n"
        "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" LIC_FILE ")\n"
        "FA -[CAD:Other.1]-> FO (CATPart file OTHER.CATPart, pn=OTHER" LIC_FILE ")\n",
        {"ASM.CATProduct\n  Sub.1 SUB.CATProduct\n    Leaf.1 LEAF.CATPart\n  Other.1 OTHER.CATPart\n"}, {"FA"});
    CATListValCATBaseUnknown_var PdmNodes, RepNodes;
    PdmNodes.Append(CATBaseUnknown_var(Node("FA")));
    EXPECT_EQ("ok", Outcome(KDNRepTreeUtil::CreateRepNodes(PdmNodes, &RepNodes)));
    if (RepNodes.Size() != 1) return KDNIRepNode_var();
    KDNIRepNode_var spRoot = RepNodes[1];
    KDNIRepNodeCont_var spCont;
    EXPECT_EQ(S_OK, spRoot->GetRepNodeContainer(&spCont));
    m_Windows.push_back(spCont);
    EXPECT_EQ("ok", Outcome(KDNUserInterfaceUtil::ExpandIfNeeded(spRoot, TRUE, ExpandModeSessionDefault, FALSE, nullptr)));
    return spRoot;
  }
  // The user selects the tree node in a window of the frame; the selection
  // filter keeps it on the root.
  void Select(const KDNIRepNode_var& spRoot, const KDNIRepNode_var& spNode) {
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
    m_pSelectionDocument = pDocument;
    CATFrmWindow* pWindow = CATIEditor_var(pDocument)->GetEditor()->CreateDefaultWindow();
    ASSERT_TRUE(pWindow);
    CATCSO* pCSO = pWindow->GetEditor()->GetCSO();
    pCSO->Empty();
    CATPathElement* pPath = new CATPathElement();
    pPath->AddChildElement(spNode);
    pCSO->AddElement(pPath);
    pPath->Release();
    CATListValCATBaseUnknown_var Kept;
    Kept.Append(spNode);
    spRoot->SetChildRepNodesForSelection(Kept);
  }
  CATDocument* m_pSelectionDocument = nullptr;
};

TEST_F(LoadInContextRoad, OnlyThePathToTheSelectedPartIsLoaded) {
  for (bool bYes : {false, true}) {
    SCOPED_TRACE(bYes ? "Yes" : "No");
    const KDNIRepNode_var spRoot = ShownRoot();
    ASSERT_TRUE(!!spRoot);
    // The tree nodes of this round's window.
    const KDNIRepNode_var spLeaf = kdn_sync_test::RepNodeOf(m_Windows.back(), "FL", 1);
    ASSERT_TRUE(!!spLeaf && !!kdn_sync_test::RepNodeOf(m_Windows.back(), "FO", 1));
    ASSERT_NO_FATAL_FAILURE(Select(spRoot, spLeaf));
    CATDlgNotifyDriver::QueueAnswer(bYes ? CATDlgNotifyDriver::Yes : CATDlgNotifyDriver::No);
    EXPECT_TRUE(CATCreateCommandByName("KDNLoadInContextCmd", nullptr));
    CATApplication::MainApplication()->RunUntilIdle();
    CATCommandSelector::DestroyPending();
    const std::vector<std::string> Shown = Boxes();
    ASSERT_FALSE(Shown.empty());
    EXPECT_EQ(0u, Shown[0].find("Load in context")) << Shown[0];
    EXPECT_EQ(bYes, InSession("ASM.CATProduct")) << InfoList();
    EXPECT_EQ(bYes, InSession("SUB.CATProduct")) << InfoList();
    EXPECT_EQ(bYes, InSession("LEAF.CATPart")) << InfoList();
    EXPECT_FALSE(InSession("OTHER.CATPart")) << InfoList();
    EXPECT_FALSE(std::filesystem::exists(ExMapFile("OTHER.CATPart"))) << "the collapsed branch is not downloaded";
    EXPECT_EQ("", InfoList());
  }
}

}  // namespace
