// The tree nodes showing a PDM node in the PDM windows: found by window,
// redrawn, made the preselection or the highlight of their windows; and the
// custom context actions of the node's class.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATFrmEditor.h"
#include "CATHSO.h"
#include "CATPSO.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNModelPdmTestSupport.h"
#include "KDNModelTestSupport.h"
#include "KDNSchemaUtil.h"
#include "KDNTestSupport.h"

using kdn_model_test::Keys;
using kdn_test::Outcome;

namespace {

// A part shown by four tree nodes: T1 and T3 in window A, T2 in window B, T4
// in no window (of container A).
class PdmRepNodesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KDNModelFakeRepNode::s_Calls.clear();
    m_spPart = kdn_model_pdm_test::MakeObject("P", "Assembly");
    m_spContA = kdn_model_test::MakeNode("KDNModelFakeRepNodeCont");
    m_spContB = kdn_model_test::MakeNode("KDNModelFakeRepNodeCont");
    struct Shown {
      const char* key;
      CATBaseUnknown_var cont;
      CATFrmEditor* editor;
    } Shows[] = {{"T1", m_spContA, &m_EditorA}, {"T2", m_spContB, &m_EditorB}, {"T3", m_spContA, &m_EditorA},
                 {"T4", m_spContA, nullptr}};
    for (const Shown& s : Shows) {
      CATBaseUnknown_var spRep = kdn_model_test::MakeKeyedNode("KDNModelFakeRepNode", s.key);
      KDNModelFakeRepNode* pRep = KDNModelFakeOf<KDNModelFakeRepNode>(spRep);
      pRep->m_spCont = s.cont;
      pRep->m_pEditor = s.editor;
      ASSERT_EQ(KDNINodeRelations_var(m_spPart)->AddRightNode("PdmToRep", spRep, static_cast<KDNPlaceToAdd>(1), TRUE),
                S_OK);
      m_Reps.push_back(spRep);
    }
  }
  void TearDown() override {
    KDNINodeRelations_var(m_spPart)->RemoveAllRels(NULL);
    for (const CATBaseUnknown_var& spRep : m_Reps) KDNModelFakeOf<KDNModelFakeRepNode>(spRep)->m_spCont = NULL_var;
  }
  std::string Calls() {
    std::string Text;
    for (const std::string& Call : KDNModelFakeRepNode::s_Calls) Text += (Text.empty() ? "" : " ") + Call;
    KDNModelFakeRepNode::s_Calls.clear();
    return Text;
  }

  kdn_current_schema_test::CurrentSchema m_Schema{kdn_model_pdm_test::PdmSchemaXml()};
  CATFrmEditor m_EditorA{nullptr}, m_EditorB{nullptr};
  CATBaseUnknown_var m_spPart, m_spContA, m_spContB;
  std::vector<CATBaseUnknown_var> m_Reps;
};

}  // namespace

TEST_F(PdmRepNodesTest, TreeNodesByWindow) {
  KDNIPdmNode_var spPart(m_spPart);
  CATListValCATBaseUnknown_var RepNodes;
  RepNodes.Append(m_spPart);
  ASSERT_EQ(Outcome(spPart->GetRepNodes(&RepNodes, NULL_var)), "ok");
  EXPECT_EQ(Keys(RepNodes), "T1|T2|T3|T4");
  ASSERT_EQ(Outcome(spPart->GetRepNodes(&RepNodes, KDNIRepNodeCont_var(m_spContA))), "ok");
  EXPECT_EQ(Keys(RepNodes), "T1|T3|T4");
  ASSERT_EQ(Outcome(spPart->GetRepNodes(&RepNodes, KDNIRepNodeCont_var(m_spContB))), "ok");
  EXPECT_EQ(Keys(RepNodes), "T2");
  // A failing tree node ends the search with what was found before it.
  KDNModelFakeOf<KDNModelFakeRepNode>(m_Reps[2])->m_FailCall = "GetRepNodeContainer";
  EXPECT_EQ(Outcome(spPart->GetRepNodes(&RepNodes, KDNIRepNodeCont_var(m_spContA))),
            "HResultFailedERR_1001 spIRepNode->GetRepNodeContainer");
  EXPECT_EQ(Keys(RepNodes), "T1");
  EXPECT_EQ(Outcome(spPart->GetRepNodes(NULL, NULL_var)), kdn_test::kAssertionFailed + "pListOfRepNodes != NULL");
}

// Every window's list is emptied before any tree node adds itself; the tree
// nodes then add themselves without emptying it again. Tree nodes without a
// window only add themselves.
TEST_F(PdmRepNodesTest, RedrawPreselectAndHighlight) {
  KDNIPdmNode_var spPart(m_spPart);
  CATBaseUnknown_var spEarlier = kdn_model_test::MakeNode("KDNModelFakeRepNode");
  const auto FillLists = [&]() {
    for (CATFrmEditor* pEditor : {&m_EditorA, &m_EditorB}) {
      pEditor->GetPSO()->AddElement(spEarlier);
      pEditor->GetHSO()->AddElement(spEarlier);
    }
  };
  const auto Sizes = [&]() {
    return std::to_string(m_EditorA.GetPSO()->GetSize()) + std::to_string(m_EditorB.GetPSO()->GetSize()) + "/" +
           std::to_string(m_EditorA.GetHSO()->GetSize()) + std::to_string(m_EditorB.GetHSO()->GetSize());
  };
  ASSERT_EQ(Outcome(spPart->RedrawRepNodes(TRUE)), "ok");
  EXPECT_EQ(Calls(), "T1:Redraw(1) T2:Redraw(1) T3:Redraw(1) T4:Redraw(1)");
  FillLists();
  ASSERT_EQ(Outcome(spPart->PreselectRepNodes()), "ok");
  EXPECT_EQ(Calls(), "T1:Preselect(0) T2:Preselect(0) T3:Preselect(0) T4:Preselect(0)");
  EXPECT_EQ(Sizes(), "00/11") << "both preselections emptied, the highlights kept";
  ASSERT_EQ(Outcome(spPart->HighlightRepNodes(TRUE, TRUE)), "ok");
  EXPECT_EQ(Calls(), "T1:Highlight(01) T2:Highlight(01) T3:Highlight(01) T4:Highlight(01)");
  EXPECT_EQ(Sizes(), "00/00");
  FillLists();
  ASSERT_EQ(Outcome(spPart->HighlightRepNodes(FALSE, FALSE)), "ok");
  EXPECT_EQ(Calls(), "T1:Highlight(00) T2:Highlight(00) T3:Highlight(00) T4:Highlight(00)")
      << "added to the existing highlight";
  EXPECT_EQ(Sizes(), "11/11");
  // A window that cannot be asked stops the preselection before any tree
  // node is preselected; the windows met before it are emptied.
  KDNModelFakeOf<KDNModelFakeRepNode>(m_Reps[1])->m_FailCall = "FrmWindowPtrExists";
  EXPECT_EQ(Outcome(spPart->PreselectRepNodes()), "HResultFailedERR_1001 spIRepNode->FrmWindowPtrExists");
  EXPECT_EQ(Calls(), "");
  EXPECT_EQ(Sizes(), "01/11");
  m_EditorA.GetPSO()->Empty();
  m_EditorB.GetPSO()->Empty();
  m_EditorA.GetHSO()->Empty();
  m_EditorB.GetHSO()->Empty();
  KDNModelFakeOf<KDNModelFakeRepNode>(m_Reps[1])->m_FailCall = "";
  // The first failure ends the walk.
  KDNModelFakeOf<KDNModelFakeRepNode>(m_Reps[1])->m_FailCall = "Redraw";
  EXPECT_EQ(Outcome(spPart->RedrawRepNodes(FALSE)), "HResultFailedERR_1001 spIRepNode->Redraw");
  EXPECT_EQ(Calls(), "T1:Redraw(0) T2:Redraw(0)");
  // A node shown nowhere: nothing to do.
  KDNIPdmNode_var spAlone(kdn_model_pdm_test::MakeObject("A", "Assembly"));
  EXPECT_EQ(Outcome(spAlone->PreselectRepNodes()), "ok");
  EXPECT_EQ(Outcome(spAlone->HighlightRepNodes(TRUE, FALSE)), "ok");
  EXPECT_EQ(Outcome(spAlone->RedrawRepNodes(TRUE)), "ok");
  EXPECT_EQ(Calls(), "");
}

TEST(PdmCustomContextActions, ActionsOfTheNodesClass) {
  kdn_current_schema_test::CurrentSchema Schema(kdn_model_pdm_test::PdmSchemaXml(
      "<object name=\"Actioned\" displayName=\"Actioned\" icon=\"I_A\">"
      "<customContextAction name=\"Release\" confirm=\"false\" multiple=\"True\"/>"
      "<customContextAction name=\"Check\" multiple=\"true\"/>"
      "</object>"));
  CATBaseUnknown_var spNode = kdn_model_pdm_test::MakeObject("A", "Actioned");
  KDNIPdmNode_var spIPdmNode(spNode);
  CATBoolean bSupported = 7, bConfirm = 7, bMultiple = 7;
  EXPECT_EQ(Outcome(spIPdmNode->SupportsCustomContextAction("Release", &bSupported, &bConfirm, &bMultiple)),
            kdn_test::kAssertionFailed + "m_pSchemaNode != NULL")
      << "a node without its schema node";
  CATBaseUnknown_var spArg = spNode;
  ASSERT_EQ(Outcome(KDNSchemaUtil::UpdateNodeSchemaPtr(&spArg)), "ok");
  struct Case {
    const char* action;
    const char* answer;  // supported, confirm, multiple
  } Cases[] = {{"Release", "100"}, {"Check", "111"}, {"release", "077"}, {"Unknown", "077"}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.action);
    bSupported = 7, bConfirm = 7, bMultiple = 7;
    ASSERT_EQ(Outcome(spIPdmNode->SupportsCustomContextAction(c.action, &bSupported, &bConfirm, &bMultiple)), "ok");
    EXPECT_EQ(kdn_test::Flag(bSupported) + kdn_test::Flag(bConfirm) + kdn_test::Flag(bMultiple), c.answer);
  }
  ASSERT_EQ(Outcome(spIPdmNode->SupportsCustomContextAction("Check", &bSupported, NULL, NULL)), "ok");
  EXPECT_EQ(Outcome(spIPdmNode->SupportsCustomContextAction("", &bSupported, NULL, NULL)),
            kdn_test::kAssertionFailed + "usActionName.GetLengthInChar() > 0");
}
