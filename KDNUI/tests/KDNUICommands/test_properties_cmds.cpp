// The properties and update-item commands, made by class name as their
// headers make them: the mode the properties command picks by window and
// schema, its selection flag from the header's argument, no dialog without a
// current window, and the update-item command's title and object-only view;
// the other dialog commands' dialogs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATCSO.h"
#include "CATCommandCreation.h"
#include "CATDlgDialog.h"
#include "CATDlgDialogDriver.h"
#include "CATDlgDocument.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATIEditor.h"
#include "CATPathElement.h"
#include "KDNDocUtil.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNPdmPropertiesDialog.h"
#include "KDNPdmPropertiesFrame.h"
#include "KDNPdmPropertiesMainFrame.h"
#include "KDNPdmPropertiesTestFixture.h"
#include "KDNCmdCreationArgs.h"
#include "KDNPropertiesCmd.h"
#include "KDNQueryDialog.h"
#include "KDNQueryNeighborContextDialog.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNUpdateItemCmd.h"

namespace properties_cmds_test {

using kdn_pdmprops_test::PdmPropertiesTest;
using kdn_test::Narrow;
using kdn_test::Outcome;

class PropertiesCmds : public PdmPropertiesTest {
 protected:
  void TearDown() override {
    for (CATDocument* pDocument : m_Documents) CATDocumentServices::Remove(*pDocument);
    PdmPropertiesTest::TearDown();
  }
  // The command as its header makes it, run by the loop.
  static void Start(const char* pcClass, void* pArgument = nullptr) {
    ASSERT_NE(nullptr, CATCreateCommandByName(pcClass, pArgument));
    RunLoop();
  }
  // A drawing window without PDM object, the current window.
  void OpenDrawingWindow() {
    CATDocument* pDrawing = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Drawing", pDrawing));
    m_Documents.push_back(pDrawing);
    ASSERT_TRUE(CATIEditor_var(pDrawing)->GetEditor()->CreateDefaultWindow());
  }
  static KDNPdmPropertiesDialog* Dialog() {
    return dynamic_cast<KDNPdmPropertiesDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNPdmPropertiesDialog"));
  }

  std::vector<CATDocument*> m_Documents;
};

// The properties command in a PDM window shows the properties, whatever the
// schema says; in a CATIA window it edits them unless the schema asks
// exactly for "Properties" (this fixture has no catiaWindow element).
TEST_F(PropertiesCmds, ThePropertiesCommandPicksItsModeByTheCurrentWindow) {
  Seed(Part("P1", "Frame"));
  ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow({{Root("P1")}}));
  Start("KDNPropertiesCmd");
  KDNPdmPropertiesDialog* pDialog = Dialog();
  ASSERT_TRUE(pDialog);
  EXPECT_EQ(static_cast<CATULong>(CATDlgShow), pDialog->GetVisibility());
  EXPECT_EQ("PDM Properties", Narrow(pDialog->GetTitle()));
  ASSERT_TRUE(pDialog->GetMainFrame() && pDialog->GetMainFrame()->GetPdmObjFrame());
  EXPECT_FALSE(pDialog->GetMainFrame()->GetPdmObjFrame()->GetUpdateItem());
  EXPECT_EQ("Frame", Shown(pDialog->GetMainFrame()->GetPdmObjFrame(), "pp_name"));
  EXPECT_EQ(S_OK, pDialog->FireNotification("Cancel"));
  RunLoop();
  EXPECT_FALSE(Dialog());

  ASSERT_NO_FATAL_FAILURE(OpenDrawingWindow());
  Start("KDNPropertiesCmd");
  pDialog = Dialog();
  ASSERT_TRUE(pDialog);
  ASSERT_TRUE(pDialog->GetMainFrame() && pDialog->GetMainFrame()->GetFileObjFrame());
  EXPECT_TRUE(pDialog->GetMainFrame()->GetFileObjFrame()->GetUpdateItem());
  EXPECT_FALSE(pDialog->GetUseActiveNode()) << "a context entry's command looks at the selection";
  EXPECT_EQ(S_OK, pDialog->FireNotification("Cancel"));
  RunLoop();
  EXPECT_EQ(std::vector<std::string>(), Boxes());

  // The model workbench's toolbar: its byte 1 reaches the dialog, which
  // then takes the active node.
  unsigned char One = 1;
  Start("KDNPropertiesCmd", &One);
  pDialog = Dialog();
  ASSERT_TRUE(pDialog);
  EXPECT_TRUE(pDialog->GetUseActiveNode());
}

// The schema's choice for CATIA windows, compared exactly.
class PropertiesCmdsBySchema : public PropertiesCmds, public ::testing::WithParamInterface<const char*> {
 protected:
  void AdjustSchema(kdn_current_schema_test::SchemaXml& Xml) override {
    Xml.Add(std::string("<catiaWindow pdmPropertiesDialog=\"") + GetParam() + "\"/>");
  }
};

TEST_P(PropertiesCmdsBySchema, InACatiaWindowOnlyPropertiesExactlyShowsTheProperties) {
  ASSERT_NO_FATAL_FAILURE(OpenDrawingWindow());
  Start("KDNPropertiesCmd");
  KDNPdmPropertiesDialog* pDialog = Dialog();
  ASSERT_TRUE(pDialog && pDialog->GetMainFrame() && pDialog->GetMainFrame()->GetFileObjFrame());
  EXPECT_EQ(std::string(GetParam()) != "Properties", pDialog->GetMainFrame()->GetFileObjFrame()->GetUpdateItem() != 0);
}

INSTANTIATE_TEST_SUITE_P(Values, PropertiesCmdsBySchema, ::testing::Values("Properties", "properties", "", "UpdateItem"));

// The header's argument: the model-workbench toolbar's byte 1 lets the active
// node stand for the selection, a byte 0 or none does not. Without a current
// window the command ends with no dialog; the update-item command's dialog
// that cannot be built is not shown.
TEST_F(PropertiesCmds, TheArgumentByteDecidesTheSelectionFlagAndNoWindowMeansNoDialog) {
  KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
  unsigned char One = 1, Zero = 0;
  struct Row {
    void* argument;
    bool flag;
  } Rows[] = {{&One, true}, {&Zero, false}, {nullptr, false}};
  for (const Row& r : Rows) {
    KDNPropertiesCmd* pCmd = dynamic_cast<KDNPropertiesCmd*>(CATCreateCommandByName("KDNPropertiesCmd", r.argument));
    ASSERT_TRUE(pCmd);
    EXPECT_EQ(r.flag, pCmd->GetUseActiveNode());
    RunLoop();
  }
  EXPECT_FALSE(Dialog()) << "no window was current";
  const std::vector<std::string> Shown = Boxes();
  ASSERT_EQ(3u, Shown.size());
  for (const std::string& Box : Shown)
    EXPECT_NE(std::string::npos, Box.find("Internal error: a step of the program failed. The trace names the step.")) << Box;
  // The update-item dialog finds no selection: it shows its error and ends,
  // and the command does not show it.
  CATDlgDialogDriver::TakeEvents();
  Start("KDNUpdateItemCmd");
  EXPECT_FALSE(Dialog());
  for (const CATDlgDialogDriver::Event& Event : CATDlgDialogDriver::TakeEvents())
    EXPECT_NE(CATDlgDialogDriver::Event::Shown, Event.kind) << Event.name.CastToCharPtr();
  const std::vector<std::string> Error = Boxes();
  ASSERT_EQ(1u, Error.size());
  EXPECT_NE(std::string::npos, Error[0].find("Internal error: the program met a state it does not expect. The trace names it.")) << Error[0];
}

// The other dialog commands of the toolbars: each shows its dialog and ends;
// the query command shows the session's one search dialog again; the session
// configuration command shows its dialog also for a form without fields;
// the register command shows nothing.
TEST_F(PropertiesCmds, TheDialogCommandsShowTheirDialogOrNone) {
  struct Row {
    const char* pcClass;
    std::vector<std::string> shown;
  };
  const Row Rows[] = {{"KDNOptionsCmd", {"KDNOptionsDialog"}},
                      {"KDNSessionCmd", {"KDNSessionDialog"}},
                      {"KDNSetSessionConfigCmd", {"KDNPdmSessionConfigDialog"}},
                      {"KDNRegisterCmd", {}}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcClass);
    CATDlgDialogDriver::TakeEvents();
    Start(r.pcClass);
    std::vector<std::string> Shown;
    for (const CATDlgDialogDriver::Event& Event : CATDlgDialogDriver::TakeEvents())
      if (Event.kind == CATDlgDialogDriver::Event::Shown) Shown.push_back(Event.name.CastToCharPtr());
    EXPECT_EQ(r.shown, Shown);
  }
  KDNQueryDialog* pFirst = nullptr;
  for (int iRun = 1; iRun <= 2; iRun++) {
    Start("KDNQueryCmd");
    KDNQueryDialog* pQueryDialog = nullptr;
    ASSERT_EQ(S_OK, KDNUserInterfaceUtil::GetQueryDialogPtr(&pQueryDialog, FALSE));
    ASSERT_NE(nullptr, pQueryDialog);
    EXPECT_EQ(CATULong(CATDlgShow), pQueryDialog->GetVisibility());
    if (iRun == 1) {
      pFirst = pQueryDialog;
      pQueryDialog->SetVisibility(CATDlgHide);
    } else {
      EXPECT_EQ(pFirst, pQueryDialog) << "the query command makes no second search dialog";
    }
  }
  for (const char* pcName : {"KDNOptionsDialog", "KDNSessionDialog"})
    while (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog(pcName)) pLive->RequestDelayedDestruction();
  RunLoop();
}

// The neighbourhood command made by class name works on the one tree node
// selected in the PDM window: with two selected the user is told that it
// works on one node only and no search dialog opens; with one the
// neighbourhood search opens.
TEST_F(PropertiesCmds, TheNeighbourhoodCommandOpensItsSearchForOneSelectedNodeOnly) {
  Seed(Part("P1", "Frame") + Part("P2", "Fork"));
  struct Row {
    std::vector<const char*> selected;
    std::vector<std::string> shown;
    std::vector<std::string> boxes;
  };
  const Row Rows[] = {{{"P1", "P2"}, {}, {"Information 1037: This action works on one node only."}},
                      {{"P1"}, {"KDNQueryNeighborContextDialog"}, {}}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.selected.size());
    std::vector<std::vector<KDNIRepNode_var>> Paths;
    for (const char* pcKey : r.selected) Paths.push_back({Root(pcKey)});
    ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow(Paths));
    CATDlgDialogDriver::TakeEvents();
    Start("KDNShowNeighborCmd");
    std::vector<std::string> Shown;
    for (const CATDlgDialogDriver::Event& Event : CATDlgDialogDriver::TakeEvents())
      if (Event.kind == CATDlgDialogDriver::Event::Shown) Shown.push_back(Event.name.CastToCharPtr());
    EXPECT_EQ(r.shown, Shown);
    EXPECT_EQ(r.boxes, Boxes());
  }
  while (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog("KDNQueryNeighborContextDialog"))
    pLive->RequestDelayedDestruction();
  RunLoop();
}

// The update-item command: made by class name it works on the selection
// and shows the relation leading to the object; made with a node and the
// object-only flag it shows only the object. Its title is the update-item
// title.
TEST_F(PropertiesCmds, TheUpdateItemCommandEditsTheSelectionOrTheGivenObjectAlone) {
  Seed(Part("P1", "Frame") + Part("C1", "Fork") + Bom("R1", "P1", "C1", "2"));
  KDNIRepNode_var spRoot, spRel, spObj;
  ASSERT_NO_FATAL_FAILURE(Tree("P1", &spRoot, &spRel, &spObj));
  KDNGlobVarsUtil::SetShowRelations(FALSE);
  ASSERT_NO_FATAL_FAILURE(SelectInPdmWindow({{spRoot, spObj}}));

  Start("KDNUpdateItemCmd");
  KDNPdmPropertiesDialog* pDialog = Dialog();
  ASSERT_TRUE(pDialog && pDialog->GetMainFrame());
  EXPECT_EQ("Update Item", Narrow(pDialog->GetTitle()));
  EXPECT_EQ(static_cast<CATULong>(CATDlgShow), pDialog->GetVisibility());
  ASSERT_TRUE(pDialog->GetMainFrame()->GetPdmObjFrame());
  EXPECT_TRUE(pDialog->GetMainFrame()->GetPdmObjFrame()->GetUpdateItem());
  EXPECT_EQ("Fork", Shown(pDialog->GetMainFrame()->GetPdmObjFrame(), "pp_name"));
  EXPECT_TRUE(pDialog->GetMainFrame()->GetPdmRelFrame()) << "the relation leading to the object";
  EXPECT_EQ(S_OK, pDialog->FireNotification("Cancel"));
  RunLoop();

  new KDNUpdateItemCmd(spObj, TRUE);
  RunLoop();
  pDialog = Dialog();
  ASSERT_TRUE(pDialog && pDialog->GetMainFrame());
  EXPECT_EQ("Update Item", Narrow(pDialog->GetTitle()));
  ASSERT_TRUE(pDialog->GetMainFrame()->GetPdmObjFrame());
  EXPECT_FALSE(pDialog->GetMainFrame()->GetPdmRelFrame()) << "the object alone";
  EXPECT_EQ(S_OK, pDialog->FireNotification("Cancel"));
  RunLoop();

  // The query dialog's record with its result's node: the object alone too.
  KDNCmdCreationArgs Args;
  Args.spRepNode = spObj;
  ASSERT_TRUE(Args.CreateCommand("KDNUpdateItemCmd"));
  RunLoop();
  pDialog = Dialog();
  ASSERT_TRUE(pDialog && pDialog->GetMainFrame());
  EXPECT_EQ(static_cast<CATULong>(CATDlgShow), pDialog->GetVisibility());
  EXPECT_TRUE(pDialog->GetMainFrame()->GetPdmObjFrame());
  EXPECT_FALSE(pDialog->GetMainFrame()->GetPdmRelFrame()) << "the query result's object alone";
  KDNGlobVarsUtil::SetShowRelations(TRUE);
  EXPECT_EQ(std::vector<std::string>(), Boxes());
}

// The neighbourhood is searched over the relation class that fits the
// context picked in the search dialog: in a session of parts a CATIA file
// context is searched over the file-to-file relation ("CAD Structure") and a
// part context over the part structure ("Components"); outside it every
// context is searched over the CATIA file structure.
class NeighbourhoodRelations : public PropertiesCmds, public ::testing::WithParamInterface<bool> {
 protected:
  void AdjustSchema(kdn_current_schema_test::SchemaXml& ioXml) override {
    ioXml.Add("<object name=\"CATProduct\" displayName=\"CATProduct\" icon=\"I_Kdn\"/>"
              "<relation name=\"CAD Structure\" displayName=\"CAD Structure\" icon=\"I_Kdn\" "
              "createAllowed=\"true\" expandAllowed=\"true\">"
              "<leftToRightRelationship name=\"Files below\"/></relation>"
              "<relation name=\"Components\" displayName=\"Components\" icon=\"I_Kdn\" "
              "createAllowed=\"true\" expandAllowed=\"true\">"
              "<leftToRightRelationship name=\"Parts below\"/></relation>");
  }
  KDNSessionAttrs Session() const override {
    KDNSessionAttrs Attrs = PropertiesCmds::Session();
    Attrs.push_back({"UseBomPartStructure", GetParam() ? "true" : "false"});
    Attrs.push_back({"BomPartStructRelType", "Components"});
    Attrs.push_back({"KdnPartToCadDocRelation", "Part Documents"});
    return Attrs;
  }
  // The relationship the last neighbourhood request names.
  std::string RequestedRelation() {
    std::string Relation = "<no request>";
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) {
      if (Call.action.find("Neighbo") == std::string::npos || Call.requests.empty()) continue;
      const std::string& Text = Call.requests[0].text;
      const std::string Tag = "<a name=\"relationship\">";
      const size_t iAt = Text.find(Tag);
      Relation = iAt == std::string::npos ? "<none>"
                                          : Text.substr(iAt + Tag.size(), Text.find('<', iAt + Tag.size()) -
                                                                              iAt - Tag.size());
    }
    return Relation;
  }
};

TEST_P(NeighbourhoodRelations, TheContextsKindChoosesTheRelationSearched) {
  Seed(Part("P1", "Frame") + Part("P2", "Fork") +
       kdn_response_xml::ObjectXml("F1", "CATProduct",
                                   kdn_response_xml::KdnInfoXml({{"CatiaFileName", "F1.CATProduct"}})));
  m_pPeer->SetResponse("ExpandNeighborhood", Response("expandNeighborhood", ""));
  const bool bBom = GetParam();
  const struct {
    const char* pcContext;
    const char* pcRelation;
  } Rows[] = {{"F1", "Files below"}, {"P1", bBom ? "Parts below" : "Files below"}};
  for (const auto& r : Rows) {
    SCOPED_TRACE(r.pcContext);
    ASSERT_TRUE(!!Root(r.pcContext));
    // The dialog as the command makes it on the selected node.
    auto* pDialog =
        new KDNQueryNeighborContextDialog(Root("P2"), "KDNQueryNeighborContextDialog", 0x8040201);
    const HRESULT hr = pDialog->GetNeighborhoodInContext(Node(r.pcContext));
    EXPECT_EQ("ok", Outcome(hr));
    EXPECT_EQ(r.pcRelation, RequestedRelation());
    pDialog->RequestDelayedDestruction();
    RunLoop();
    (void)Boxes();
  }
}

INSTANTIATE_TEST_SUITE_P(BomAndCadStructure, NeighbourhoodRelations, ::testing::Bool());

}  // namespace properties_cmds_test
