// The create-relation dialog of a paste in a PDM window: the classes the
// schema allows, the automatic choice of the only one, the user's choice of
// one of several, the refusals with their messages, several pasted objects in
// turn with the class of the first, cancel, and the session's one dialog.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATDlgDialog.h"
#include "CATDlgDialogDriver.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgSelectorList.h"
#include "CATDlgWidgetDriver.h"
#include "CATError.h"
#include "KDNCreateRelationDialog.h"
#include "KDNDialogAttributeList.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNRepTreeUtil.h"
#include "KDNStubRepNode.h"
#include "KDNStubRepNodeCont.h"
#include "KDNUiTestNodes.h"

namespace {

// The PDM window's tree container: records each relation it is asked to
// create as "class: left -> right [parents of the copied positions]".
class CrRelWindowTree : public KDNStubRepNodeCont {
  CATDeclareClass;

 public:
  HRESULT CreateRelation(const CATUnicodeString& usRelationClass, const KDNIRepNode_var& spLeft,
                         const KDNIRepNode_var& spRight, const CATListValCATBaseUnknown_var& Positions,
                         KDNDialogAttributeList& Attributes) override {
    std::string Line = usRelationClass.ConvertToStdString() + ": " + Key(spLeft) + " -> " + Key(spRight);
    CATListValCATUnicodeString Names;
    CATListPtrKDNAttributeValuesContainer Values;
    if (SUCCEEDED(Attributes.GetList(&Names, &Values)))
      for (int i = 1; i <= Names.Size(); i++) Line += " {" + Names[i].ConvertToStdString() + "}";
    if (Positions.Size() > 0) {
      Line += " [";
      for (int i = 1; i <= Positions.Size(); i++) {
        const CATUnicodeString usKey = KDNIPdmNode_var(Positions[i])->GetPdmKey();
        Line += (i > 1 ? " " : "") + usKey.ConvertToStdString();
      }
      Line += "]";
    }
    m_Created.push_back(Line);
    return m_bFail ? E_FAIL : S_OK;
  }
  HRESULT UpdateRepTrees(const KDNIPdmNode_var&, const CATListValKDNNodeRelationInfo*, const CATBoolean&,
                         CATListValCATBaseUnknown_var*, CATListValCATBaseUnknown_var*, const CATBoolean&) override {
    return S_OK;
  }
  static std::string Key(const KDNIRepNode_var& spNode) {
    CATUnicodeString usKey;
    if (!!spNode) spNode->GetPdmNodeKey(&usKey, FALSE);
    return usKey.ConvertToStdString();
  }

  std::vector<std::string> m_Created;
  bool m_bFail = false;
};
CATImplementClass(CrRelWindowTree, Implementation, CATBaseUnknown, CrRelWindowTree);
CATImplementBOA(KDNIRepNodeCont, CrRelWindowTree);

// A tree node of that window showing a PDM object of the node model.
class CrRelRepNode : public KDNStubRepNode {
  CATDeclareClass;

 public:
  HRESULT GetPdmNode(KDNIPdmNode_var* pspIPdmNode, CATBoolean, CATBoolean*) override {
    *pspIPdmNode = m_spPdmNode;
    return !m_spPdmNode ? E_FAIL : S_OK;
  }
  HRESULT GetPdmNodeKey(CATUnicodeString* pusKey, CATBoolean) override {
    *pusKey = m_Key.c_str();
    return S_OK;
  }
  // A node whose key starts with "?" cannot describe itself.
  HRESULT GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString) override {
    *pusNodeDescriptionString = m_Key.c_str();
    return m_Key.rfind('?', 0) == 0 ? E_FAIL : S_OK;
  }
  HRESULT GetParent(KDNIRepNode_var* pspParent) override {
    *pspParent = m_spParent;
    return S_OK;
  }
  HRESULT GetRepNodeContainer(KDNIRepNodeCont_var* pspCont) override {
    *pspCont = m_spCont;
    return S_OK;
  }
  HRESULT GetAllChildren(CATListValCATBaseUnknown_var*, CATBoolean) override { return S_OK; }

  KDNIPdmNode_var m_spPdmNode;
  KDNIRepNode_var m_spParent;
  KDNIRepNodeCont_var m_spCont;
  std::string m_Key;
};
CATImplementClass(CrRelRepNode, Implementation, CATBaseUnknown, CrRelRepNode);
CATImplementBOA(KDNIRepNode, CrRelRepNode);

class CreateRelationDialog : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    // "Doc" to "Doc": one class; "Doc" to "Part": two, the second with a
    // display name the catalogue lacks; "Part" to "Doc": none; "Doc" to
    // "Spec": one with a form "Create".
    const auto Relation = [](const std::string& iName, const std::string& iRight, const std::string& iMore = "") {
      return "<relation name=\"" + iName + "\" displayName=\"" + iName + "DN\" icon=\"I\" createAllowed=\"true\" " +
             "expandAllowed=\"true\"><leftObject name=\"Doc\"/><rightObject name=\"" + iRight + "\"/>" + iMore +
             "</relation>";
    };
    m_SchemaXml.Add(
        "<object name=\"Doc\" displayName=\"Doc\" icon=\"I\"/><object name=\"Part\" displayName=\"Part\" icon=\"I\"/>"
        "<object name=\"Spec\" displayName=\"Spec\" icon=\"I\"/>" +
        Relation("Doc Link", "Doc") + Relation("Doc Part", "Part") + Relation("Doc Part Ref", "Part") +
        Relation("Doc Spec", "Spec",
                 "<form name=\"Create\"><formAttribute name=\"quantity\" widgetType=\"SingleLineEditor\" "
                 "mode=\"update\"/><formAttribute name=\"finish\" widgetType=\"SingleLineEditor\" "
                 "mode=\"update\" embeddedObjAttr=\"finish_id\" embeddedAttribute=\"keyed_name\"/></form>") +
        "<attribute name=\"quantity\" displayName=\"quantity\"/><attribute name=\"finish\" displayName=\"finish\"/>");
    KDNGlobVarsTest::SetUp();
    KDNGlobVarsUtil::UnSetUseBatchMode();
    KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
    CATApplicationFrame::CreateFrame();
    CATDlgNotifyDriver::Reset();
    CATDlgDialogDriver::TakeEvents();
    m_pTree = new CrRelWindowTree();
    m_spTree = m_pTree;
    m_pTree->Release();
  }
  void TearDown() override {
    m_Nodes.clear();
    RunLoop();
    CATApplicationFrame::DeleteFrame();
    RunLoop();
    m_spTree = NULL_var;
    CATDlgNotifyDriver::Reset();
    KDNGlobVarsTest::TearDown();
  }
  static void RunLoop() { CATApplication::MainApplication()->RunUntilIdle(); }

  // A tree node of the window showing a new object of the class.
  KDNIRepNode_var Node(const std::string& iKey, const std::string& iClass,
                       const KDNIRepNode_var& spParent = KDNIRepNode_var()) {
    CrRelRepNode* pNode = new CrRelRepNode();
    pNode->m_spPdmNode = kdn_ui_test::ModelObjNode(iKey, iClass);
    pNode->m_Key = iKey;
    pNode->m_spParent = spParent;
    pNode->m_spCont = m_spTree;
    KDNIRepNode_var spNode(pNode);
    pNode->Release();
    m_Nodes.push_back(spNode);
    return spNode;
  }
  // What a paste of the right objects onto the left one sends.
  static HRESULT Paste(const KDNIRepNode_var& spLeft, const std::vector<KDNIRepNode_var>& iRight,
                       const std::vector<KDNIRepNode_var>& iPositions = {}) {
    CATListValCATBaseUnknown_var Right, Positions;
    for (const KDNIRepNode_var& spNode : iRight) Right.Append(spNode);
    for (const KDNIRepNode_var& spNode : iPositions) Positions.Append(spNode);
    return KDNRepTreeUtil::SendCreateRelationNotification(spLeft, Right, Positions);
  }
  static CATDlgDialog* LiveDialog() { return CATDlgWidgetDriver::FindLiveDialog("KDNCreateRelationDialog"); }
  static std::string ShownLines() {
    CATDlgDialog* pDialog = LiveDialog();
    if (!pDialog) return "<no dialog>";
    CATDlgSelectorList* pList =
        dynamic_cast<CATDlgSelectorList*>(CATDlgWidgetDriver::FindWidget(pDialog, "KDNCreateRelationDialog"));
    if (!pList) return "<no list>";
    std::string Lines;
    for (int i = 0; i < pList->GetLineCount(); i++) {
      CATUnicodeString usLine;
      pList->GetLine(usLine, i);
      Lines += (i ? "|" : "") + usLine.ConvertToStdString();
    }
    return Lines;
  }
  static bool Shown() {
    CATDlgDialog* pDialog = LiveDialog();
    return pDialog && pDialog->GetVisibility() == CATDlgShow;
  }
  static std::string Boxes() {
    std::string Texts;
    for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes())
      Texts += (Texts.empty() ? "" : " | ") + Box.text.ConvertToStdString();
    return Texts;
  }
  static CATCommand* SessionDialog() {
    KDNIGlobal_var spIGlobal;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal));
    CATDlgDialog* pDialog = nullptr;
    EXPECT_EQ(S_OK, spIGlobal->GetCreateRelationDialogPtr(&pDialog));
    return pDialog;
  }
  std::vector<std::string> Created() {
    std::vector<std::string> Lines = m_pTree->m_Created;
    m_pTree->m_Created.clear();
    return Lines;
  }

  CrRelWindowTree* m_pTree = nullptr;
  KDNIRepNodeCont_var m_spTree;
  std::vector<KDNIRepNode_var> m_Nodes;
};

// One class, several objects, a failed creation: what is created, whether
// the dialog shows, the boxes.
TEST_F(CreateRelationDialog, TheOnlyClassIsTakenAtOnceForEveryPastedObject) {
  const KDNIRepNode_var spLeft = Node("L", "Doc");
  const KDNIRepNode_var spD1 = Node("D1", "Doc"), spD2 = Node("D2", "Doc"), spD3 = Node("D3", "Doc");
  // The copied instance nodes of D1 and D2, below P and Q: each parent's
  // position goes along with its own object's relation only.
  const KDNIRepNode_var spD1Instance = Node("D1", "Doc", Node("P", "Doc"));
  const KDNIRepNode_var spD2Instance = Node("D2", "Doc", Node("Q", "Doc"));

  ASSERT_EQ(S_OK, Paste(spLeft, {spD1}));
  EXPECT_EQ((std::vector<std::string>{"Doc Link: L -> D1"}), Created());
  EXPECT_EQ("", Boxes());
  RunLoop();
  EXPECT_EQ(nullptr, LiveDialog()) << "never shown, ended after the relation";

  ASSERT_EQ(S_OK, Paste(spLeft, {spD1, spD2, spD3}));
  EXPECT_EQ((std::vector<std::string>{"Doc Link: L -> D1", "Doc Link: L -> D2", "Doc Link: L -> D3"}), Created())
      << "one after the other, in order";
  EXPECT_EQ("", Boxes());
  RunLoop();
  EXPECT_EQ(nullptr, LiveDialog());

  ASSERT_EQ(S_OK, Paste(spLeft, {spD1, spD2}, {spD1Instance, spD2Instance}));
  EXPECT_EQ((std::vector<std::string>{"Doc Link: L -> D1 [P]", "Doc Link: L -> D2 [Q]"}), Created());
  EXPECT_EQ("", Boxes());
  RunLoop();
  EXPECT_EQ(nullptr, LiveDialog());

  // A creation that fails is reported; the walk goes on.
  m_pTree->m_bFail = true;
  ASSERT_EQ(S_OK, Paste(spLeft, {spD1, spD2}));
  EXPECT_EQ(2u, Created().size());
  m_pTree->m_bFail = false;
  CATDlgNotifyDriver::TakeShownBoxes();
  RunLoop();
}

TEST_F(CreateRelationDialog, RefusalsShowTheirMessageAndCreateNothing) {
  struct Row {
    const char *name, *leftClass, *rightClass, *right;
    const char* boxes;
    bool kept;  // still the session's dialog afterwards
  } Rows[] = {
      {"no class from Part to Doc", "Part", "Doc", "R", "No relation can be created from \"Part\" to \"Doc\".", true},
      // The failure of each object's attributes dialog is shown, and the
      // next object is worked on all the same.
      {"no attributes dialog can be built", "Doc", "Spec", "?",
       "Internal error: a step of the program failed. The trace names the step. | "
       "Internal error: a step of the program failed. The trace names the step.",
       false},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    CATDialog* pDialog = dynamic_cast<CATDialog*>(SessionDialog());
    ASSERT_EQ(S_OK, Paste(Node("L", r.leftClass), {Node(std::string(r.right) + "1", r.rightClass),
                                                   Node(std::string(r.right) + "2", r.rightClass)}));
    EXPECT_TRUE(Created().empty());
    EXPECT_EQ(r.boxes, Boxes());
    EXPECT_FALSE(Shown());
    RunLoop();
    EXPECT_EQ(r.kept, CATDlgWidgetDriver::IsAlive(pDialog));
    if (r.kept) EXPECT_EQ(pDialog, dynamic_cast<CATDialog*>(SessionDialog()));
    KDNIGlobal_var spIGlobal;
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal));
    spIGlobal->SetCreateRelationDialogPtrToNull();
    if (r.kept) pDialog->RequestDelayedDestruction();
    RunLoop();
  }
}

// A class with a form "Create": one attributes dialog for each pasted
// object, open at once; each creates its own relation, with its own
// object's copied positions, when the user confirms it. A field that edits
// an attribute of an embedded object is sent under that attribute's name.
TEST_F(CreateRelationDialog, AClassWithACreateFormAsksForTheAttributesOfEachRelation) {
  const KDNIRepNode_var spLeft = Node("L", "Doc");
  const KDNIRepNode_var spS1 = Node("S1", "Spec"), spS2 = Node("S2", "Spec");
  const KDNIRepNode_var spS1Instance = Node("S1", "Spec", Node("P", "Doc"));
  const KDNIRepNode_var spS2Instance = Node("S2", "Spec", Node("Q", "Doc"));
  ASSERT_EQ(S_OK, Paste(spLeft, {spS1, spS2}, {spS1Instance, spS2Instance}));
  EXPECT_TRUE(Created().empty()) << "nothing before the attributes are confirmed";
  EXPECT_EQ("", Boxes());
  RunLoop();
  EXPECT_EQ(nullptr, LiveDialog()) << "the create-relation dialog has ended";
  // The newest first: the second object's dialog.
  for (const char* pcExpected :
       {"Doc Spec: L -> S2 {quantity} {keyed_name} [Q]", "Doc Spec: L -> S1 {quantity} {keyed_name} [P]"}) {
    SCOPED_TRACE(pcExpected);
    CATDlgDialog* pAttributes = CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog");
    ASSERT_NE(nullptr, pAttributes);
    EXPECT_EQ(CATDlgShow, pAttributes->GetVisibility());
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pAttributes, "OK")) << CATDlgWidgetDriver::LastError();
    EXPECT_EQ((std::vector<std::string>{pcExpected}), Created());
    EXPECT_EQ("", Boxes());
    RunLoop();
  }
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
}

TEST_F(CreateRelationDialog, SeveralClassesAreShownAndTheUsersChoiceHoldsForEveryObject) {
  const KDNIRepNode_var spLeft = Node("L", "Doc");
  ASSERT_EQ(S_OK, Paste(spLeft, {Node("P1", "Part"), Node("P2", "Part")}));
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(Created().empty()) << "waits for the user";
  // The test catalogue lacks the display names: empty lines, in schema order.
  EXPECT_EQ("|", ShownLines());
  CATCommand* pFirst = LiveDialog();

  // A second paste while the list is shown reaches the same dialog.
  ASSERT_EQ(S_OK, Paste(spLeft, {Node("P3", "Part"), Node("P4", "Part")}));
  EXPECT_EQ(pFirst, LiveDialog());
  EXPECT_EQ(pFirst, SessionDialog());

  CATDialog* pList = CATDlgWidgetDriver::FindWidget(LiveDialog(), "KDNCreateRelationDialog");
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Select(pList, 1))
      << CATDlgWidgetDriver::LastError();
  EXPECT_EQ((std::vector<std::string>{"Doc Part Ref: L -> P3", "Doc Part Ref: L -> P4"}), Created());
  EXPECT_EQ("", Boxes());
  RunLoop();
  EXPECT_EQ(nullptr, LiveDialog());
  CATDlgDialogDriver::TakeEvents();
  ASSERT_NE(nullptr, SessionDialog());
  int iMade = 0;
  for (const CATDlgDialogDriver::Event& e : CATDlgDialogDriver::TakeEvents())
    if (e.name == "KDNCreateRelationDialog" && e.kind == CATDlgDialogDriver::Event::Made) iMade++;
  EXPECT_EQ(1, iMade) << "the next paste gets a fresh dialog";
  RunLoop();
}

TEST_F(CreateRelationDialog, CancelCreatesNothingAndEndsTheDialog) {
  // The window has a Close button and the close box.
  for (const char* pcButton : {"Close", "WindowClose"}) {
    SCOPED_TRACE(pcButton);
    ASSERT_EQ(S_OK, Paste(Node("L", "Doc"), {Node("P1", "Part"), Node("P2", "Part")}));
    ASSERT_TRUE(Shown());
    CATDlgDialog* pDialog = LiveDialog();
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, pcButton));
    RunLoop();
    EXPECT_EQ(nullptr, LiveDialog());
    EXPECT_TRUE(Created().empty());
    EXPECT_EQ("", Boxes());
  }
}

}  // namespace
