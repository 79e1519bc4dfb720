// The sync-to-BOM properties dialog on its own: the BOM line's frame
// editable beside the part's read-only while the dialog is open, the display
// rule taken off the nodes when it ends, and the values its frames would
// hand back: only those changed, never a read-only field. Nothing is sent to
// the server, whatever the user does.

#include <gtest/gtest.h>

#include "CATDlgEditor.h"

#include <string>
#include <vector>

#include "KDNPdmPropertiesTestFixture.h"
#include "KDNSyncToBomPropertiesDialog.h"

namespace {

using kdn_pdmprops_test::PdmPropertiesTest;
using kdn_test::Narrow;
using kdn_test::Outcome;

class SyncToBomPropertiesTest : public PdmPropertiesTest {
 protected:
  static std::string SyncPropsBoxes() {
    std::string Text;
    for (const std::string& Box : Boxes()) Text += Box + "\n";
    return Text;
  }
  std::string Control(const char* iKey) {
    KDNIPdmNode_var spNode = Node(iKey);
    CATUnicodeString usValue;
    if (!spNode) return "<no node>";
    const HRESULT hr = spNode->GetControlAttribute("DisplayEditableAttrsAsReadOnly", &usValue);
    if (FAILED(hr)) {
      kdn_test::ForgetError(hr);
      return "<none>";
    }
    return Narrow(usValue);
  }
  static std::string Changed(KDNPdmPropertiesFrame* pFrame) {
    KDNSyncToBomPropertiesFrame* pSyncFrame = dynamic_cast<KDNSyncToBomPropertiesFrame*>(pFrame);
    if (!pSyncFrame) return "<no frame>";
    CATListValCATUnicodeString Names, Values;
    const HRESULT hr = pSyncFrame->GetChangedValues(&Names, &Values);
    if (FAILED(hr)) return Outcome(hr);
    std::string Text;
    for (int i = 1; i <= Names.Size(); i++) Text += (i > 1 ? "|" : "") + Narrow(Names[i]) + "=" + Narrow(Values[i]);
    return Text;
  }
};

TEST_F(SyncToBomPropertiesTest, TheBomLineIsEditableThePartOnlyShownAndOnlyChangesCount) {
  Seed(Part("P1", "Frame") + Part("P2", "Fork") + Bom("R1", "P1", "P2", "2"));
  KDNSyncToBomPropertiesDialog* pDialog =
      new KDNSyncToBomPropertiesDialog(nullptr, CATBaseUnknown_var(Node("R1")), CATBaseUnknown_var(Node("P2")));
  EXPECT_EQ(Control("R1"), "false");
  EXPECT_EQ(Control("P2"), "true");
  pDialog->Build();
  ASSERT_FALSE(pDialog->IsBeingDestroyed()) << SyncPropsBoxes();
  pDialog->SetVisibility(CATDlgShow);
  KDNPdmPropertiesMainFrame* pMain = pDialog->GetMainFrame();
  ASSERT_TRUE(pMain);
  KDNPdmPropertiesFrame* pRel = pMain->GetPartRelFrame();
  KDNPdmPropertiesFrame* pPart = pMain->GetPartObjFrame();
  ASSERT_TRUE(pRel);
  ASSERT_TRUE(pPart);
  EXPECT_FALSE(pMain->GetPdmObjFrame() || pMain->GetPdmRelFrame() || pMain->GetFileObjFrame());
  EXPECT_EQ(Narrow(pDialog->GetTitle()), "Part (BOM type)");
  EXPECT_EQ(Shown(pRel, "pp_qty"), "2");
  EXPECT_EQ(Shown(pPart, "pp_name"), "Fork");
  EXPECT_FALSE(Field(pRel, "pp_qty")->GetDialogElement()->HasStyle(CATDlgEdtReadOnly));
  EXPECT_TRUE(Field(pPart, "pp_name")->GetDialogElement()->HasStyle(CATDlgEdtReadOnly));

  // Nothing changed: nothing to hand back, the read-only part included.
  EXPECT_EQ(Changed(pRel), "");
  EXPECT_EQ(Changed(pPart), "");
  ASSERT_EQ(S_OK, Type(pRel, "pp_qty", "3"));
  EXPECT_EQ(Changed(pRel), "pp_qty=3");
  ASSERT_EQ(S_OK, Type(pRel, "pp_qty", "2"));
  EXPECT_EQ(Changed(pRel), "") << "typed back to what it showed";
  // A value that reaches a field shown read-only is not the user's decision.
  CATDlgEditor* pPartName = dynamic_cast<CATDlgEditor*>(Field(pPart, "pp_name")->GetDialogElement());
  ASSERT_TRUE(pPartName);
  pPartName->SetText("Spoon");
  EXPECT_EQ(Changed(pPart), "") << "the read-only part is never handed back";

  // OK without an action dialog to hand to ends the dialog and sends nothing;
  // the nodes lose the display rule with it.
  ASSERT_EQ(S_OK, Type(pRel, "pp_qty", "5"));
  pDialog->OnOK(nullptr, nullptr, nullptr);
  EXPECT_TRUE(pDialog->IsBeingDestroyed());
  RunLoop();
  EXPECT_EQ(Control("R1"), "");
  EXPECT_EQ(Control("P2"), "");
  EXPECT_EQ(Attr("R1", "pp_qty"), "2");
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(Boxes().empty());
}

// A part without a BOM line: the line's frame is the placeholder, the part's
// frame is built; Cancel ends the dialog and changes nothing.
TEST_F(SyncToBomPropertiesTest, WithoutABomLineThePlaceholderStandsInAndCancelEnds) {
  Seed(Part("P2", "Fork"));
  KDNSyncToBomPropertiesDialog* pDialog =
      new KDNSyncToBomPropertiesDialog(nullptr, CATBaseUnknown_var(), CATBaseUnknown_var(Node("P2")));
  pDialog->Build();
  ASSERT_FALSE(pDialog->IsBeingDestroyed()) << SyncPropsBoxes();
  KDNPdmPropertiesFrame* pRel = pDialog->GetMainFrame()->GetPartRelFrame();
  ASSERT_TRUE(pRel && pRel->GetMainFrame());
  EXPECT_EQ(Narrow(pRel->GetMainFrame()->GetTitle()), "No part relation");
  EXPECT_EQ(Changed(pRel), "");
  pDialog->OnCancel(nullptr, nullptr, nullptr);
  EXPECT_TRUE(pDialog->IsBeingDestroyed());
  RunLoop();
  EXPECT_EQ(Control("P2"), "");
  EXPECT_TRUE(Calls().empty());
}

// The title is the schema's display string of the part's class with its
// kind; a class the schema's catalogue has no text for gives only the kind.
class SyncToBomPropertiesUntranslatedTest : public SyncToBomPropertiesTest {
 protected:
  void AdjustSchema(kdn_current_schema_test::SchemaXml& Xml) override {
    Xml.Replace("<object name=\"Part\" displayName=\"Part\"", "<object name=\"Part\" displayName=\"PartUntranslated\"");
  }
};

TEST_F(SyncToBomPropertiesUntranslatedTest, AClassWithoutDisplayTextTitlesTheDialogWithItsKindOnly) {
  Seed(Part("P2", "Fork"));
  KDNSyncToBomPropertiesDialog* pDialog =
      new KDNSyncToBomPropertiesDialog(nullptr, CATBaseUnknown_var(), CATBaseUnknown_var(Node("P2")));
  pDialog->Build();
  ASSERT_FALSE(pDialog->IsBeingDestroyed()) << SyncPropsBoxes();
  EXPECT_EQ(Narrow(pDialog->GetTitle()), " (BOM type)");
  pDialog->OnCancel(nullptr, nullptr, nullptr);
  RunLoop();
}

}  // namespace
