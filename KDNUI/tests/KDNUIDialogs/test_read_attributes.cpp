// The read-attributes dialog: a class's list-view columns, titles only or
// with one node's values, and its ending by any of its closes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATDlgMultiList.h"
#include "CATDlgWidgetDriver.h"
#include "CATSettingRepository.h"
#include "KDNInteractiveDialogTest.h"
#include "KDNReadAttributesDialog.h"
#include "KDNSessionDialog.h"
#include "KDNTestSupport.h"
#include "KDNUiTestNodes.h"

namespace read_attributes_test {

class ReadAttributes : public KDNInteractiveDialogTest {
 protected:
  void SetUp() override {
    KDNInteractiveDialogTest::SetUp();
    m_SchemaXml.Add(
        "<object name=\"TST_Doc\" displayName=\"Document\" icon=\"I_KdnPdmObject\">"
        "<action name=\"Query\"/><form name=\"Query\">"
        "<formAttribute name=\"item_number\" displayName=\"Number\" widgetType=\"SingleLineEditor\" mode=\"update\" "
        "listViewRelevant=\"true\"/>"
        "<formAttribute name=\"state\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
        "<formAttribute name=\"name\" displayName=\"Title\" widgetType=\"SingleLineEditor\" mode=\"update\" "
        "listViewRelevant=\"true\"/></form></object>"
        "<object name=\"TST_Plain\" displayName=\"Plain\" icon=\"I_KdnPdmObject\">"
        "<action name=\"Query\"/><form name=\"Query\"/></object>"
        "<object name=\"TST_Unqueried\" displayName=\"Unqueried\" icon=\"I_KdnPdmObject\"><form name=\"Query\">"
        "<formAttribute name=\"item_number\" displayName=\"Number\" widgetType=\"SingleLineEditor\" "
        "mode=\"update\" listViewRelevant=\"true\"/></form></object>");
    InstallSchema();
  }
  // The list's column titles and its lines, each line's cells joined by "|".
  static std::vector<std::string> Shown(KDNReadAttributesDialog* pDialog) {
    std::vector<std::string> Out;
    CATDlgMultiList* pList = pDialog->GetAttributeList();
    if (!pList) return Out;
    std::string Titles = "titles:";
    for (int c = 0; c < pList->GetColumnCount(); c++) Titles += " " + pList->GetColumnTitle(c).ConvertToStdString();
    Out.push_back(Titles);
    for (int r = 0; r < pList->GetLineCount(); r++) {
      std::string Line;
      for (int c = 0; c < pList->GetColumnCount(); c++) {
        CATUnicodeString usItem;
        pList->GetColumnItem(c, usItem, r);
        Line += (c ? "|" : "") + usItem.ConvertToStdString();
      }
      Out.push_back(Line);
    }
    return Out;
  }
};

// Titles only: the class's list-view columns in form order (here titled by
// their names: the test schema has no display-name catalogue; the state,
// not list-view relevant, is no column) and no line, none for a class
// without them or without a list view (no "Query" action); with a node: its values in one line, and for a class
// without list-view columns one column per string attribute of the node,
// titled by the attribute's name.
TEST_F(ReadAttributes, TheColumnsOfTheClassWithOrWithoutANodesValues) {
  const KDNIPdmObjNode_var spNode = kdn_ui_test::ModelObjNode(
      "K1", "TST_Doc", {}, "<a name=\"item_number\">BIKE-100</a><a name=\"name\">Bike &amp; bell</a>");
  struct Case {
    const char* pcClass;
    bool bTitlesOnly;
    std::vector<std::string> shown;
  } const Cases[] = {
      {"TST_Doc", true, {"titles: item_number name"}},
      {"TST_Plain", true, {"titles:"}},
      {"TST_Unqueried", true, {"titles:"}},
      {"TST_Doc", false, {"titles: item_number name", "BIKE-100|Bike & bell"}},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.pcClass) + (c.bTitlesOnly ? " titles" : " node"));
    KDNReadAttributesDialog* pDialog = new KDNReadAttributesDialog();
    ASSERT_EQ(pDialog->Build(c.bTitlesOnly ? CATBaseUnknown_var() : CATBaseUnknown_var(spNode), c.pcClass,
                             c.bTitlesOnly ? TRUE : FALSE),
              S_OK);
    EXPECT_EQ(Shown(pDialog), c.shown);
    EXPECT_EQ(pDialog->GetAttributeList()->GetVisibleTextWidth(), 40);
    pDialog->RequestDelayedDestruction();
    RunLoop();
  }
  KDNReadAttributesDialog* pDialog = new KDNReadAttributesDialog();
  ASSERT_EQ(pDialog->Build(CATBaseUnknown_var(spNode), "TST_Plain", FALSE), S_OK);
  const std::vector<std::string> Plain = Shown(pDialog);
  ASSERT_EQ(Plain.size(), 2u);
  EXPECT_NE(Plain[0].find("item_number"), std::string::npos) << Plain[0];
  EXPECT_NE(Plain[0].find("name"), std::string::npos) << Plain[0];
  EXPECT_NE(Plain[1].find("BIKE-100"), std::string::npos) << Plain[1];
  pDialog->RequestDelayedDestruction();
  RunLoop();

  // A node without one of the columns' attributes: the build stops at that
  // column with the read's own message, the columns before it keep their
  // values.
  const KDNIPdmObjNode_var spWithoutName =
      kdn_ui_test::ModelObjNode("K2", "TST_Doc", {}, "<a name=\"item_number\">BIKE-200</a>");
  pDialog = new KDNReadAttributesDialog();
  const HRESULT hrMissing = pDialog->Build(CATBaseUnknown_var(spWithoutName), "TST_Doc", FALSE);
  EXPECT_EQ(kdn_test::Outcome(hrMissing), "KDNMessageUtil.AttributeNotDefined_1007 name");
  kdn_test::ForgetError(hrMissing);
  EXPECT_EQ(Shown(pDialog), (std::vector<std::string>{"titles: item_number name", "BIKE-200|"}));
  pDialog->RequestDelayedDestruction();
  RunLoop();

  // A node that offers no attributes is an internal error.
  pDialog = new KDNReadAttributesDialog();
  EXPECT_TRUE(FAILED(pDialog->Build(CATBaseUnknown_var(), "TST_Doc", FALSE)));
  CATError::CATCleanLastError();
  pDialog->RequestDelayedDestruction();
  RunLoop();
}

// OK, Cancel and the close box each end the dialog; activating a column
// changes nothing.
TEST_F(ReadAttributes, EveryCloseEndsTheDialogAndAColumnChangesNothing) {
  for (const char* pcClose : {"OK", "Cancel", "WindowClose"}) {
    SCOPED_TRACE(pcClose);
    KDNReadAttributesDialog* pDialog = new KDNReadAttributesDialog();
    ASSERT_EQ(pDialog->Build(CATBaseUnknown_var(), "TST_Doc", TRUE), S_OK);
    pDialog->SetVisibility(CATDlgShow);
    CATDlgMultiList* pList = pDialog->GetAttributeList();
    pList->SendNotification(pList, pList->GetListColumnActivateNotification());
    RunLoop();
    ASSERT_TRUE(CATDlgWidgetDriver::IsAlive(pDialog));
    EXPECT_EQ(pDialog->FireNotification(pcClose), S_OK);
    RunLoop();
    EXPECT_FALSE(CATDlgWidgetDriver::IsAlive(pDialog));
  }
}

// A stored list view with fewer display names than names: every name is a
// column, one without display name titled by the attribute's name.
TEST_F(ReadAttributes, AStoredListViewShowsEveryColumnItNames) {
  kdn_test::EnvGuard Env;
  Env.Set("CATUserSettingPath", (m_Folder / "settings").string());
  KDNSessionDialog::ResetSessionStatics();
  ASSERT_EQ(KDNGlobVarsUtil::SetPdmCustomization("My Custom"), S_OK);
  const char* const pcStored =
      "<KDNListViews><class name = \"TST_Doc\"><a name = \"ATTRIBUTESCUSTOM\" type = "
      "\"CATListOfCATUnicodeString\"><v>item_number</v><v>name</v><v>state</v></a><a name = "
      "\"ATTRIBUTESCUSTOMDISPLAY\" type = \"CATListOfCATUnicodeString\"><v>Number</v><v>Title</v></a></class>"
      "</KDNListViews>";
  ASSERT_EQ(CATSettingRepository::GetRepository("KDNOptions")->WriteSetting("My Custom", CATUnicodeString(pcStored)),
            1);
  const KDNIPdmObjNode_var spNode = kdn_ui_test::ModelObjNode(
      "K1", "TST_Doc", {}, "<a name=\"item_number\">BIKE-100</a><a name=\"name\">Bike</a><a name=\"state\">Draft</a>");
  struct Case {
    bool bTitlesOnly;
    std::vector<std::string> shown;
  } const Cases[] = {
      {true, {"titles: Number Title state"}},
      {false, {"titles: Number Title state", "BIKE-100|Bike|Draft"}},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.bTitlesOnly ? "titles" : "node");
    KDNReadAttributesDialog* pDialog = new KDNReadAttributesDialog();
    ASSERT_EQ(pDialog->Build(c.bTitlesOnly ? CATBaseUnknown_var() : CATBaseUnknown_var(spNode), "TST_Doc",
                             c.bTitlesOnly ? TRUE : FALSE),
              S_OK);
    EXPECT_EQ(Shown(pDialog), c.shown);
    pDialog->RequestDelayedDestruction();
    RunLoop();
  }
  KDNSessionDialog::ResetSessionStatics();
}

// The session dialog opened without a schema: the user reads why in one box
// and the dialog ends itself.
TEST_F(ReadAttributes, ASessionDialogWithoutSchemaSaysWhyAndEnds) {
  KDNSessionDialog::ResetSessionStatics();
  KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
  RemoveCurrentSchema();
  KDNSessionDialog* pDialog = new KDNSessionDialog();
  EXPECT_EQ(pDialog->Build(), S_OK);
  EXPECT_TRUE(pDialog->IsBeingDestroyed());
  const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_FALSE(Boxes[0].text.ConvertToStdString().empty());
  RunLoop();
  KDNGlobVarsUtil::SetPromptInternalErrors(FALSE);
  InstallSchema();
  KDNSessionDialog::ResetSessionStatics();
}

}  // namespace read_attributes_test
