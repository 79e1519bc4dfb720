// Redraw requests, highlighting and preselection of tree nodes in the editor
// of their window.

#include "../KDNModelRepNodeCont/KDNRepNodeContTestFixture.h"
#include "CATFrmEditor.h"
#include "CATFrmNavigGraphicWindow.h"
#include "CATHSO.h"
#include "CATIRedrawEvent.h"
#include "CATPSO.h"
#include "CATPathElement.h"

namespace repnode_highlight_test {

// A window with an editor of its own; the editor's sets go with it.
class EditorWindow {
 public:
  EditorWindow() : m_pEditor(new CATFrmEditor(nullptr)), m_pWindow(new CATFrmNavigGraphicWindow("PDM window", nullptr, m_pEditor)) {}
  ~EditorWindow() {
    m_pWindow->Release();
    m_pEditor->Release();
  }
  EditorWindow(const EditorWindow&) = delete;
  EditorWindow& operator=(const EditorWindow&) = delete;
  CATFrmNavigGraphicWindow* Window() const { return m_pWindow; }
  CATHSO* HSO() const { return m_pEditor->GetHSO(); }
  CATPSO* PSO() const { return m_pEditor->GetPSO(); }

 private:
  CATFrmEditor* m_pEditor;
  CATFrmNavigGraphicWindow* m_pWindow;
};

// The PDM keys of the nodes in a set, in order: "B,R1".
std::string PdmKeysIn(const CATSO* pSet) {
  std::string Keys;
  for (int i = 1; i <= pSet->GetSize(); i++) {
    const CATPathElement* pPath = dynamic_cast<const CATPathElement*>(pSet->GetElement(i));
    std::string Key = "?";
    if (pPath && pPath->GetSize() == 1) {
      CATUnicodeString usKey;
      KDNIRepNode_var spRep((*pPath)[0]);
      if (!!spRep && SUCCEEDED(spRep->GetPdmNodeKey(&usKey, FALSE))) Key = usKey.ConvertToStdString();
    }
    Keys += (Keys.empty() ? "" : ",") + Key;
  }
  return Keys;
}

int Redraws(const KDNIRepNode_var& spRep) { return CATIRedrawEvent_var(spRep)->GetRedrawCount(); }

// A -R1-> B and A -R2-> C, with R1 and B in a second tree below A2.
class RepHighlightTest : public RepNodeTest {
 protected:
  void TearDown() override {
    m_spRepA = m_spRepR1 = m_spRepB = m_spRepR2 = m_spRepC = NULL_var;
    RepNodeTest::TearDown();
  }
  void Build(const KDNIRepNodeCont_var& spCont) {
    const CATBaseUnknown_var spA = Object("A"), spB = Object("B"), spC = Object("C");
    const CATBaseUnknown_var spR1 = Relation("R1", spA, spB), spR2 = Relation("R2", spA, spC);
    m_spRepA = Rep(spCont, spA);
    m_spRepR1 = Rep(spCont, spR1, m_spRepA, kBomLeftToRight);
    m_spRepB = Rep(spCont, spB, m_spRepR1);
    m_spRepR2 = Rep(spCont, spR2, m_spRepA, kBomLeftToRight);
    m_spRepC = Rep(spCont, spC, m_spRepR2);
  }
  KDNIRepNode_var m_spRepA, m_spRepR1, m_spRepB, m_spRepR2, m_spRepC;
};

TEST_F(RepHighlightTest, RedrawAsksForThisNodeAndOnRequestForEveryNodeBelowIt) {
  const KDNIRepNodeCont_var spCont = NewCont();
  Build(spCont);
  ASSERT_EQ(S_OK, m_spRepR1->Redraw(FALSE));
  EXPECT_EQ(1, Redraws(m_spRepR1));
  EXPECT_EQ(0, Redraws(m_spRepB)) << "the children only on request";
  ASSERT_EQ(S_OK, m_spRepA->Redraw(TRUE));
  const KDNIRepNode_var Nodes[] = {m_spRepA, m_spRepR1, m_spRepB, m_spRepR2, m_spRepC};
  const int Expected[] = {1, 2, 1, 1, 1};
  for (int i = 0; i < 5; i++) EXPECT_EQ(Expected[i], Redraws(Nodes[i])) << "node " << i;
  ASSERT_EQ(S_OK, m_spRepC->Redraw(TRUE)) << "a leaf with the flag";
  EXPECT_EQ(2, Redraws(m_spRepC));
  // No window is needed to redraw.
  CATBoolean bWindow = TRUE;
  ASSERT_EQ(S_OK, m_spRepA->FrmWindowPtrExists(&bWindow));
  EXPECT_FALSE(bWindow);

  // Something below that is no tree node: the nodes below cannot be listed,
  // so the redraw fails after this node's own request and before any below.
  const CATBaseUnknown_var spStray = Object("Stray");
  const KDNINodeRelations_var spLinksOfB(m_spRepB);
  ASSERT_EQ(S_OK, spLinksOfB->AddRightNode("RepToRep", spStray, static_cast<KDNPlaceToAdd>(1), TRUE));
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNodeOnChild", kdn_test::Outcome(m_spRepA->Redraw(TRUE)));
  const int ExpectedAfterFailure[] = {2, 2, 1, 1, 2};
  for (int i = 0; i < 5; i++) EXPECT_EQ(ExpectedAfterFailure[i], Redraws(Nodes[i])) << "node " << i;
  EXPECT_EQ(0, CATIRedrawEvent_var(spStray)->GetRedrawCount());
  ASSERT_EQ(S_OK, spLinksOfB->RemoveRightNode("RepToRep", spStray));
}

TEST_F(RepHighlightTest, HighlightEmptiesThePreselectionAndPicksTheNodeOrTheObjectOfARelation) {
  const KDNIRepNodeCont_var spCont = NewCont();
  EditorWindow W;
  ASSERT_EQ(S_OK, spCont->SetKdnFrmWindowPtr(W.Window()));
  Build(spCont);

  struct {
    const char* Name;
    KDNIRepNode_var spRep;
    CATBoolean bEmptyHso, bObjectOfRelation;
    const char* Highlighted;  // the set afterwards, starting from "C"
  } Rows[] = {
      {"relation, its object", m_spRepR1, TRUE, TRUE, "B"},
      {"relation itself", m_spRepR1, TRUE, FALSE, "R1"},
      {"object with the object flag", m_spRepA, TRUE, TRUE, "A"},
      {"added to the set", m_spRepR1, FALSE, TRUE, "C,B"},
  };
  for (const auto& R : Rows) {
    W.HSO()->Empty();
    ASSERT_EQ(S_OK, m_spRepC->Highlight(TRUE, FALSE));
    ASSERT_EQ(S_OK, m_spRepA->Preselect(TRUE));
    ASSERT_EQ("A", PdmKeysIn(W.PSO()));
    EXPECT_EQ(S_OK, R.spRep->Highlight(R.bEmptyHso, R.bObjectOfRelation)) << R.Name;
    EXPECT_EQ(R.Highlighted, PdmKeysIn(W.HSO())) << R.Name;
    EXPECT_EQ(0, W.PSO()->GetSize()) << R.Name << ": the preselection is emptied whatever the flags";
  }

  // Preselection adds, or replaces with the flag.
  ASSERT_EQ(S_OK, m_spRepB->Preselect(FALSE));
  ASSERT_EQ(S_OK, m_spRepC->Preselect(FALSE));
  EXPECT_EQ("B,C", PdmKeysIn(W.PSO()));
  ASSERT_EQ(S_OK, m_spRepR2->Preselect(TRUE));
  EXPECT_EQ("R2", PdmKeysIn(W.PSO()));

  // Highlighting never changes the tree.
  CATListValCATBaseUnknown_var All;
  ASSERT_EQ(S_OK, m_spRepA->GetAllChildren(&All, FALSE));
  EXPECT_EQ(4, All.Size());

  W.HSO()->Empty();
  W.PSO()->Empty();
  ASSERT_EQ(S_OK, spCont->SetKdnFrmWindowPtrToNull());
}

TEST_F(RepHighlightTest, ANodeWithoutWindowIsLeftAloneWithoutError) {
  const KDNIRepNodeCont_var spCont = NewCont();
  Build(spCont);
  EditorWindow W;  // a window the nodes do not belong to
  ASSERT_EQ(S_OK, m_spRepR1->Highlight(TRUE, TRUE));
  ASSERT_EQ(S_OK, m_spRepR1->Highlight(FALSE, FALSE));
  ASSERT_EQ(S_OK, m_spRepR1->Preselect(TRUE));
  ASSERT_EQ(S_OK, m_spRepR1->Preselect(FALSE));
  EXPECT_EQ(0, W.HSO()->GetSize());
  EXPECT_EQ(0, W.PSO()->GetSize());

  // A relation node whose object child cannot be found fails; the failure of
  // highlighting a node found is dropped.
  const KDNIRepNode_var spLoose = Rep(spCont, Relation("R9", Object("X"), Object("Y")), m_spRepA, kBomLeftToRight);
  EXPECT_EQ("AssertionFailedERR_1003 Children.Size() == 1", ErrorOf(spLoose->Highlight(TRUE, TRUE)));
  EXPECT_EQ(S_OK, spLoose->Highlight(TRUE, FALSE));
}

}  // namespace repnode_highlight_test
