// The query dialog built from a schema: its classes, frames, link check
// buttons, action buttons and columns; the search values a class switch takes
// over; the context actions it runs on its
// result nodes through commands made by name (recorded here), their
// completion, the busy guard and the end of a failed action; the title after
// a load that could not start.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "../KDNUIBase/KDNFormFrameTestSupport.h"
#include "CATCallbackManager.h"
#include "CATCommandCreation.h"
#include "CATDlgCheckButton.h"
#include "CATDlgCombo.h"
#include "CATDlgFrame.h"
#include "CATDlgMultiList.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgWidgetDriver.h"
#include "CATErrorMacros.h"
#include "CATEventSubscriber.h"
#include "KDNCmd.h"
#include "KDNCmdCreationArgs.h"
#include "KDNCommandCompletedNotif.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElements.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNQueryDialog.h"
#include "KDNUserInterfaceUtil.h"

namespace query_dialog_test {

using namespace kdn_formframe_test;

// What the recorded commands were made with.
std::vector<std::string>& Made() {
  static std::vector<std::string> s_Made;
  return s_Made;
}
std::vector<CATCommand*>& Alive() {
  static std::vector<CATCommand*> s_Alive;
  return s_Alive;
}

class RecordedCmd : public KDNCmd {
 public:
  RecordedCmd() : KDNCmd("RecordedCmd", FALSE, FALSE, FALSE, TRUE) { Alive().push_back(this); }
  ~RecordedCmd() override { Alive().erase(std::find(Alive().begin(), Alive().end(), this)); }
  HRESULT Execute() override { return S_OK; }
};

CATCommand* fctCreateRecorded(void* iArgument) {
  const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(iArgument);
  if (!pArgs) return nullptr;
  Made().push_back(std::string(pArgs->usCommandName.ConvertToChar()) + " " + pArgs->usAction.ConvertToChar() +
                   (pArgs->bRunAsCommand ? " command" : " direct") + " objects " +
                   std::to_string(pArgs->PdmNodes.Size()));
  return new RecordedCmd();
}

const char* const kSchema =
    "<queryDialogActions><action name=\"ExecuteExternal\"/><action name=\"Count\"/><action name=\"Bogus\"/>"
    "</queryDialogActions>"
    "<object name=\"TST_Doc\" displayName=\"Document\" icon=\"I_KdnPdmObject\" defaultSortAttribute=\"name\">"
    "<action name=\"Query\"/><form name=\"Query\"><formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" mode=\"update\" listViewRelevant=\"true\" resultColumnWidth=\"0\"/>"
    "<formAttribute name=\"name\" widgetType=\"SingleLineEditor\" mode=\"update\" listViewRelevant=\"true\" resultColumnWidth=\"12\"/></form></object>"
    "<object name=\"CAD/Mechanical/Part\" displayName=\"CAD/Mechanical/Part\" icon=\"I_KdnPdmObject\">"
    "<action name=\"Query\"/><form name=\"Query\"><formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form></object>"
    "<object name=\"TST_Hidden\" displayName=\"Hidden\" icon=\"I_KdnPdmObject\"><form name=\"Query\"/></object>";

class QueryDialogTest : public FormFrameTest {
 protected:
  void SetUp() override {
    FormFrameTest::SetUp();
    Made().clear();
    // The query classes of these tests replace the form tests' schema.
    kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
    Xml.Add("<attribute name=\"item_number\" displayName=\"Number\"/><attribute name=\"name\" displayName=\"Name\"/>");
    Xml.Add(kSchema);
    ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
    // The recorder stands in for the program's commands of these classes
    // (where the program has them) until the test ends.
    for (const char* pcClass : {"KDNCheckOutCmd", "KDNPromoteCmd"})
      m_Replaced.emplace_back(pcClass, CATReplaceCommandCreation(pcClass, &fctCreateRecorded));
  }
  void TearDown() override {
    KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "test");
    if (m_pQuery) m_pQuery->RequestDelayedDestruction();
    m_pQuery = nullptr;
    for (CATCommand* pCommand : std::vector<CATCommand*>(Alive())) pCommand->RequestDelayedDestruction();
    for (const auto& Replaced : m_Replaced) (void)CATReplaceCommandCreation(Replaced.first, Replaced.second);
    m_Replaced.clear();
    FormFrameTest::TearDown();
  }
  std::vector<std::pair<const char*, CATCommandCreateFunction>> m_Replaced;
  KDNQueryDialog* Build() {
    m_pQuery = new KDNQueryDialog("KDNQueryDialog", 0x2040001);
    EXPECT_EQ(S_OK, m_pQuery->Build());
    m_pQuery->SetVisibility(CATDlgShow);
    return m_pQuery;
  }
  // Whether the recorder answers the class, not a command of the program.
  static bool Recorded(const char* pcClass) { return CATGetCommandCreation(pcClass) == &fctCreateRecorded; }
  static std::string Boxes() {
    std::string Text;
    for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes())
      Text += std::string(Box.title.ConvertToChar()) + ": " + Box.text.ConvertToChar() + "\n";
    return Text;
  }
  void Action(const char* pcAction) { m_pQuery->OnContextMenuActionClicked(nullptr, nullptr, new CATUnicodeString(pcAction)); }

  KDNQueryDialog* m_pQuery = nullptr;
};

TEST_F(QueryDialogTest, TheSchemaGivesTheClassesTheirFramesButtonsAndColumns) {
  KDNQueryDialog* pQuery = Build();
  // The class without the action "Query" is not offered; the classes are
  // listed under their display names.
  ASSERT_EQ(pQuery->GetDialogElementsCount(), 2);
  CATDlgCombo* pCombo = dynamic_cast<CATDlgCombo*>(CATDlgWidgetDriver::FindWidget(pQuery, "KDNQueryList"));
  ASSERT_NE(pCombo, nullptr);
  CATUnicodeString usLine;
  pCombo->GetLine(usLine, 1);
  EXPECT_EQ(std::string(usLine.ConvertToChar()), "CAD/Mechanical/Part");
  EXPECT_EQ(pCombo->GetSelect(), 0);
  EXPECT_EQ(pQuery->GetVisibleDialogElements(), pQuery->GetDialogElements(1));
  EXPECT_EQ(pQuery->GetButtonSensitivity("OK"), CATDlgEnable);

  // Only the first class's frames are shown.
  KDNDialogElements* pFirst = pQuery->GetDialogElements(1);
  KDNDialogElements* pSecond = pQuery->GetDialogElements(2);
  EXPECT_EQ(pFirst->m__ResultFrame->GetVisibility(), CATDlgShow);
  EXPECT_EQ(pSecond->m__ResultFrame->GetVisibility(), CATDlgHide);
  EXPECT_EQ(pSecond->m__pFormAttrListContFrame->GetVisibility(), CATDlgHide);
  EXPECT_NE(pFirst->m__pContextMenu, nullptr);

  // The link check buttons are named after their texts: the part class gets
  // the part text.
  EXPECT_EQ(std::string(pFirst->m__LinkFrame->GetChildFromChildNumber(1)->GetName().CastToCharPtr()),
            "Load with links");
  EXPECT_EQ(std::string(pSecond->m__LinkFrame->GetChildFromChildNumber(1)->GetName().CastToCharPtr()),
            "Load part with links");

  // Three listed actions put the button frame in row 2, the known ones in
  // their fixed order from column 1.
  CATDialog* pButtons = CATDlgWidgetDriver::FindWidget(pQuery, "ButtonFrame");
  ASSERT_NE(pButtons, nullptr);
  EXPECT_EQ(pButtons->GetGridConstraints().row, 2);
  EXPECT_EQ(CATDlgWidgetDriver::FindWidget(pQuery, "CountButton")->GetGridConstraints().column, 1);
  EXPECT_EQ(CATDlgWidgetDriver::FindWidget(pQuery, "ExecuteExternalButton")->GetGridConstraints().column, 2);
  EXPECT_EQ(CATDlgWidgetDriver::FindWidget(pQuery, "ClearResultListButton"), nullptr);

  // The list view's columns behind the nodes' column, their widths from the
  // form (0 hides), the default sort attribute's column sorted first.
  CATDlgMultiList* pList = dynamic_cast<CATDlgMultiList*>(pFirst->m__ResultFrame->GetChildFromChildNumber(1));
  ASSERT_NE(pList, nullptr);
  ASSERT_EQ(pList->GetColumnCount(), 3);
  EXPECT_EQ(std::string(pList->GetColumnTitle(1).ConvertToChar()), "item_number");
  EXPECT_EQ(pList->GetColumnVisibility(1), CATDlgHide);
  EXPECT_EQ(pList->GetColumnTextWidth(2), 12);
  EXPECT_EQ(pFirst->m__SortColumn, 2);
  ASSERT_EQ(pFirst->m__ListOfColumnSortFlags.Size(), 2);
  EXPECT_EQ(pFirst->m__ListOfColumnSortFlags[1], 0);
  EXPECT_EQ(pFirst->m__ListOfColumnSortFlags[2], 1);
  // A class without list-view attributes has the one column of the nodes.
  CATDlgMultiList* pPartList = dynamic_cast<CATDlgMultiList*>(pSecond->m__ResultFrame->GetChildFromChildNumber(1));
  ASSERT_NE(pPartList, nullptr);
  EXPECT_EQ(pPartList->GetColumnCount(), 1);
  EXPECT_EQ(pSecond->m__SortColumn, 1);
  // The search form holds the fields of the class's form "Query".
  EXPECT_EQ(Fields(pQuery->GetVisibleFormAttrListCont()).Size(), 2);
}

// A result column's width text: a positive number sizes the column, zero, a
// negative number or a text that is no number hides it, none gives 10; an
// attribute the form lists twice takes the later width.
TEST_F(QueryDialogTest, TheFormsWidthTextsSizeOrHideTheResultColumns) {
  kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
  Xml.Add("<attribute name=\"w_neg\" displayName=\"Neg\"/><attribute name=\"w_text\" displayName=\"Text\"/>"
          "<attribute name=\"w_none\" displayName=\"None\"/><attribute name=\"w_num\" displayName=\"Num\"/>");
  Xml.Add(
      "<object name=\"TST_Widths\" displayName=\"Widths\" icon=\"I_KdnPdmObject\" defaultSortAttribute=\"w_num\">"
      "<action name=\"Query\"/><form name=\"Query\">"
      "<formAttribute name=\"w_neg\" widgetType=\"SingleLineEditor\" mode=\"update\" listViewRelevant=\"true\" "
      "resultColumnWidth=\"-3\"/>"
      "<formAttribute name=\"w_text\" widgetType=\"SingleLineEditor\" mode=\"update\" listViewRelevant=\"true\" "
      "resultColumnWidth=\"wide\"/>"
      "<formAttribute name=\"w_none\" widgetType=\"SingleLineEditor\" mode=\"update\" listViewRelevant=\"true\"/>"
      "<formAttribute name=\"w_num\" widgetType=\"SingleLineEditor\" mode=\"update\" listViewRelevant=\"false\" "
      "resultColumnWidth=\"3\"/>"
      "<formAttribute name=\"w_num\" widgetType=\"SingleLineEditor\" mode=\"update\" listViewRelevant=\"true\" "
      "resultColumnWidth=\"7\"/></form></object>");
  ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
  KDNQueryDialog* pQuery = Build();
  ASSERT_EQ(pQuery->GetDialogElementsCount(), 1);
  KDNDialogElements* pElements = pQuery->GetDialogElements(1);
  CATDlgMultiList* pList = dynamic_cast<CATDlgMultiList*>(pElements->m__ResultFrame->GetChildFromChildNumber(1));
  ASSERT_NE(pList, nullptr);
  ASSERT_EQ(pList->GetColumnCount(), 5);
  struct Column {
    const char* pcTitle;
    bool bHidden;
    int iWidth;
  };
  const Column Columns[] = {{"w_neg", true, 0}, {"w_text", true, 0}, {"w_none", false, 10}, {"w_num", false, 7}};
  for (int j = 1; j <= 4; ++j) {
    const Column& c = Columns[j - 1];
    SCOPED_TRACE(c.pcTitle);
    EXPECT_EQ(std::string(pList->GetColumnTitle(j).ConvertToChar()), c.pcTitle);
    EXPECT_EQ(pList->GetColumnVisibility(j) == CATDlgHide, c.bHidden);
    if (!c.bHidden) EXPECT_EQ(pList->GetColumnTextWidth(j), c.iWidth);
  }
  // The default sort attribute's column is sorted by, its flag set.
  EXPECT_EQ(pElements->m__SortColumn, 4);
  ASSERT_EQ(pElements->m__ListOfColumnSortFlags.Size(), 4);
  EXPECT_EQ(pElements->m__ListOfColumnSortFlags[4], 1);
  EXPECT_EQ(pElements->m__ListOfColumnSortFlags[3], 0);
}

TEST_F(QueryDialogTest, WithoutAQueryableClassTheQueryCannotBeStarted) {
  kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
  ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
  KDNQueryDialog* pQuery = Build();
  EXPECT_EQ(pQuery->GetDialogElementsCount(), 0);
  EXPECT_EQ(pQuery->GetVisibleDialogElements(), nullptr);
  EXPECT_EQ(pQuery->GetButtonSensitivity("OK"), CATDlgDisable);
}

// The schema's extra actions: each known name adds its control, names compare
// exactly, and a list of unknown names still adds an empty button frame.
TEST_F(QueryDialogTest, ListedActionsAddTheirControlsInAButtonFrame) {
  const char* const Controls[] = {"ReplaceExistingCheckButton", "CountButton",
                                  "ClearAttributeValuesButton", "ClearResultListButton",
                                  "OpenInNewPdmWindowButton",   "ExecuteExternalButton"};
  struct Case {
    const char* pcActions;
    bool bFrame;
    std::vector<std::string> controls;
  };
  const Case Cases[] = {
      {"<action name=\"ReplaceExisting\"/><action name=\"Count\"/><action name=\"ClearAttributeValues\"/>"
       "<action name=\"ClearResultList\"/><action name=\"OpenInNewPdmWindow\"/><action name=\"ExecuteExternal\"/>",
       true,
       {"ReplaceExistingCheckButton", "CountButton", "ClearAttributeValuesButton", "ClearResultListButton",
        "OpenInNewPdmWindowButton", "ExecuteExternalButton"}},
      {"<action name=\"clearResultList\"/><action name=\"Bogus\"/>", true, {}},
      {"", false, {}},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcActions);
    kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
    Xml.Add("<attribute name=\"item_number\" displayName=\"Number\"/><attribute name=\"name\" displayName=\"Name\"/>");
    std::string Schema = kSchema;
    const std::string Old = "<action name=\"ExecuteExternal\"/><action name=\"Count\"/><action name=\"Bogus\"/>";
    Schema.replace(Schema.find(Old), Old.size(), c.pcActions);
    Xml.Add(Schema.c_str());
    ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
    KDNQueryDialog* pQuery = Build();
    EXPECT_EQ(CATDlgWidgetDriver::FindWidget(pQuery, "ButtonFrame") != nullptr, c.bFrame);
    std::vector<std::string> Found;
    for (const char* pcControl : Controls)
      if (CATDlgWidgetDriver::FindWidget(pQuery, pcControl)) Found.push_back(pcControl);
    EXPECT_EQ(Found, c.controls);
    m_pQuery->RequestDelayedDestruction();
    m_pQuery = nullptr;
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// The schema sizes the search form and the result list; a size that is no
// number above 0 gives the size the dialog has without one.
TEST_F(QueryDialogTest, TheSchemaSizesTheSearchFormAndTheResultList) {
  struct Case {
    const char* pcDimensions;
    int iFormHeight, iFormWidth, iListLines, iListWidth;
  };
  const Case Cases[] = {
      {"", 385, 320, 25, 60},
      {"<queryDialogDimensions attributeFrameHeight=\"400\" attributeFrameWidth=\"-5\" resultListHeight=\"12\" "
       "resultListWidth=\"abc\"/>",
       400, 320, 12, 60},
      {"<queryDialogDimensions attributeFrameHeight=\"0\" attributeFrameWidth=\"250\" resultListHeight=\"\" "
       "resultListWidth=\"80\"/>",
       385, 250, 25, 80},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcDimensions);
    kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
    Xml.Add("<attribute name=\"item_number\" displayName=\"Number\"/><attribute name=\"name\" displayName=\"Name\"/>");
    Xml.Add(kSchema);
    Xml.Add(c.pcDimensions);
    ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
    KDNQueryDialog* pQuery = Build();
    CATDlgFrame* pFrame = pQuery->GetDialogElements(1)->m__pFormAttrListContFrame;
    ASSERT_NE(pFrame, nullptr);
    CATDialog* pForm = pFrame->GetChildFromChildNumber(1);
    ASSERT_NE(pForm, nullptr);
    // The form is given its height before its width.
    EXPECT_EQ(pForm->GetRectDimensions().height, c.iFormHeight);
    EXPECT_EQ(pForm->GetRectDimensions().width, c.iFormWidth);
    CATDlgMultiList* pList =
        dynamic_cast<CATDlgMultiList*>(pQuery->GetDialogElements(1)->m__ResultFrame->GetChildFromChildNumber(1));
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->GetVisibleLineCount(), c.iListLines);
    EXPECT_EQ(pList->GetVisibleTextWidth(), c.iListWidth);
    m_pQuery->RequestDelayedDestruction();
    m_pQuery = nullptr;
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// A query with no attribute filled is not sent: the user is asked to fill
// one, since the schema does not switch the check off.
TEST_F(QueryDialogTest, AQueryWithoutAnyFilledAttributeIsRefused) {
  KDNQueryDialog* pQuery = Build();
  (void)Boxes();
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pQuery, "OK")) << CATDlgWidgetDriver::LastError();
  const std::string Shown = Boxes();
  EXPECT_NE(std::string::npos, Shown.find("Please fill in at least one query attribute.")) << Shown;
  // A field holding only spaces fills nothing either.
  ASSERT_EQ(S_OK, Type(pQuery->GetVisibleFormAttrListCont(), "name", "   "));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pQuery, "OK")) << CATDlgWidgetDriver::LastError();
  const std::string ShownForSpaces = Boxes();
  EXPECT_NE(std::string::npos, ShownForSpaces.find("Please fill in at least one query attribute.")) << ShownForSpaces;
}

// An unticked check box still carries its "false" word; a value from a yes/no
// list fills no query, so the query is refused all the same.
TEST_F(QueryDialogTest, ACheckBoxOfAYesNoListFillsNoQuery) {
  kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
  Xml.Add("<attribute name=\"item_number\" displayName=\"Number\"/>");
  Xml.Add("<object name=\"TST_Flagged\" displayName=\"Flagged\" icon=\"I_KdnPdmObject\"><action name=\"Query\"/>"
          "<form name=\"Query\"><formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
          "<formAttribute name=\"released\" widgetType=\"SingleCheckBox\" mode=\"update\" dataSource=\"YesNo\"/>"
          "</form></object>");
  ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
  KDNQueryDialog* pQuery = Build();
  ASSERT_EQ(pQuery->GetDialogElementsCount(), 1);
  (void)Boxes();
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pQuery, "OK")) << CATDlgWidgetDriver::LastError();
  const std::string Shown = Boxes();
  EXPECT_NE(std::string::npos, Shown.find("Please fill in at least one query attribute.")) << Shown;
}

TEST_F(QueryDialogTest, ASwitchOfTheClassShowsItsFramesInThePlacesOfTheOldOnes) {
  KDNQueryDialog* pQuery = Build();
  // The choice of a line reaches the switch twice: by the combo's select and
  // by the click that chose the line.
  setenv("KDN_DEBUG", "ON", 1);
  KDNDebugUtil::ResetTraceStateForTests();
  { KDNDebugUtil First("QueryDialogTest::Trace", 1); }
  std::cout.flush();
  testing::internal::CaptureStdout();
  const HRESULT hrSelect = CATDlgWidgetDriver::Select(CATDlgWidgetDriver::FindWidget(pQuery, "KDNQueryList"), 1);
  std::cout.flush();
  const std::string Trace = testing::internal::GetCapturedStdout();
  unsetenv("KDN_DEBUG");
  KDNDebugUtil::ResetTraceStateForTests();
  ASSERT_EQ(S_OK, hrSelect);
  size_t iClicks = 0;
  for (size_t At = Trace.find("GetComboSingleClickNotification"); At != std::string::npos;
       At = Trace.find("GetComboSingleClickNotification", At + 1))
    iClicks++;
  EXPECT_EQ(1u, iClicks) << Trace;
  KDNDialogElements* pSecond = pQuery->GetDialogElements(2);
  EXPECT_EQ(pQuery->GetVisibleDialogElements(), pSecond);
  EXPECT_EQ(pSecond->m__ResultFrame->GetVisibility(), CATDlgShow);
  EXPECT_EQ(pSecond->m__ResultFrame->GetGridConstraints().justification, 30u);
  EXPECT_EQ(pQuery->GetDialogElements(1)->m__ResultFrame->GetVisibility(), CATDlgHide);
  EXPECT_EQ(pQuery->GetDialogElements(1)->m__LinkFrame->GetVisibility(), CATDlgHide);
  // A class chosen enables the query; no class disables it and the shown
  // class stays.
  EXPECT_EQ(pQuery->GetButtonSensitivity("OK"), CATDlgEnable);
  CATDlgCombo* pClasses = dynamic_cast<CATDlgCombo*>(CATDlgWidgetDriver::FindWidget(pQuery, "KDNQueryList"));
  ASSERT_NE(pClasses, nullptr);
  pClasses->SetSelect(-1, 0);
  pQuery->OnListSelection(nullptr, nullptr, reinterpret_cast<CATCommandClientData>(1));
  EXPECT_EQ(pQuery->GetButtonSensitivity("OK"), CATDlgDisable);
  EXPECT_EQ(pQuery->GetVisibleDialogElements(), pSecond);
}

// A class whose form requires a value: the query warns of the field left
// empty.
TEST_F(QueryDialogTest, AQueryWithARequiredFieldLeftEmptyIsWarnedOf) {
  std::string Schema = kSchema;
  const std::string Plain =
      "<formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form></object>"
      "<object name=\"TST_Hidden\"";
  const size_t iAt = Schema.find(Plain);
  ASSERT_NE(iAt, std::string::npos);
  Schema.replace(iAt, Plain.size(),
                 "<formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" mode=\"update\" "
                 "required=\"true\"/></form></object><object name=\"TST_Hidden\"");
  kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
  Xml.Add("<attribute name=\"item_number\" displayName=\"Number\"/><attribute name=\"name\" displayName=\"Name\"/>");
  Xml.Add(Schema);
  ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
  KDNQueryDialog* pQuery = Build();
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Select(CATDlgWidgetDriver::FindWidget(pQuery, "KDNQueryList"), 1));
  (void)Boxes();
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pQuery, "OK")) << CATDlgWidgetDriver::LastError();
  const std::string Shown = Boxes();
  EXPECT_NE(std::string::npos, Shown.find("The required attribute \"")) << Shown;
  EXPECT_NE(std::string::npos, Shown.find("\" is not set.")) << Shown;
}

// With the user option on, a switch of the class takes the values typed into
// the old class's form over into the empty fields of the same attribute in
// the new class's form; filled fields and fields without namesake keep
// theirs. With the option off nothing is taken over.
TEST_F(QueryDialogTest, ASwitchOfTheClassTakesTheSearchValuesOverWhenTheUserAsks) {
  struct OptionOff {
    ~OptionOff() { KDNGlobVarsUtil::SetTakeOverDialogSearchSettings(FALSE); }
  } ResetOption;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetTakeOverDialogSearchSettings(FALSE));
  KDNQueryDialog* pQuery = Build();
  CATDialog* pClasses = CATDlgWidgetDriver::FindWidget(pQuery, "KDNQueryList");
  ASSERT_NE(pClasses, nullptr);
  CATDialog* pDocNumber = CATDlgWidgetDriver::FindWidget(pQuery, "OuterFormAttrListContFrame/TST_Doc/item_number");
  CATDialog* pDocName = CATDlgWidgetDriver::FindWidget(pQuery, "OuterFormAttrListContFrame/TST_Doc/name");
  ASSERT_NE(pDocNumber, nullptr) << CATDlgWidgetDriver::LastError();
  ASSERT_NE(pDocName, nullptr) << CATDlgWidgetDriver::LastError();
  CATDialog* pPartNumber =
      CATDlgWidgetDriver::FindWidget(pQuery->GetDialogElements(2)->m__pFormAttrListContFrame, "item_number");
  ASSERT_NE(pPartNumber, nullptr) << CATDlgWidgetDriver::LastError();

  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Type(pDocNumber, "A-1"));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Type(pDocName, "Bracket"));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Select(pClasses, 1));
  EXPECT_EQ(CATDlgWidgetDriver::ShownValue(pPartNumber), "") << "the option is off";

  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Select(pClasses, 0));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetTakeOverDialogSearchSettings(TRUE));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Select(pClasses, 1));
  EXPECT_EQ(pQuery->GetVisibleDialogElements(), pQuery->GetDialogElements(2));
  EXPECT_EQ(CATDlgWidgetDriver::ShownValue(pPartNumber), "A-1");

  // Back to the first class: its own number stays, its name too.
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Type(pPartNumber, "C-3"));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Select(pClasses, 0));
  EXPECT_EQ(CATDlgWidgetDriver::ShownValue(pDocNumber), "A-1");
  EXPECT_EQ(CATDlgWidgetDriver::ShownValue(pDocName), "Bracket");
  (void)Boxes();
}

// A completed command refreshes nothing twice (and only a check-out, check-in
// or promote refreshes at all): its subscription goes with its
// first completion, removed from the command that published it, and its
// action name is freed once.
TEST_F(QueryDialogTest, ACommandsCompletionIsTakenOnceAndItsSubscriptionRemoved) {
  if (!Recorded("KDNCheckOutCmd")) GTEST_SKIP() << "the program's own check-out command answers";
  m_Replaced.emplace_back("KDNCheckInCmd", CATReplaceCommandCreation("KDNCheckInCmd", &fctCreateRecorded));
  KDNQueryDialog* pQuery = Build();
  CATDlgMultiList* pList =
      dynamic_cast<CATDlgMultiList*>(pQuery->GetVisibleDialogElements()->m__ResultFrame->GetChildFromChildNumber(1));
  ASSERT_NE(pList, nullptr);
  const char* pcEvent = KDNCommandCompletedNotif::GetNotificationName();
  const struct {
    const char* action;
    const char* made;
  } Refreshing[] = {{"CheckOut", "KDNCheckOutCmd CheckOut command objects 0"},
                    {"CheckIn", "KDNCheckInCmd CheckIn command objects 0"},
                    {"Promote", "KDNPromoteCmd Promote command objects 0"}};
  for (const auto& Row : Refreshing) {
    SCOPED_TRACE(Row.action);
    Made().clear();
    const size_t iAlive = Alive().size();
    Action(Row.action);
    ASSERT_EQ(Made(), std::vector<std::string>{Row.made});
    ASSERT_EQ(Alive().size(), iAlive + 1);
    EXPECT_EQ(pQuery->GetCompletionSubscriptionCount(), 1);
    CATCommand* pCommand = Alive().back();
    CATCallbackManager* pManager = ::GetDefaultCallbackManager(pCommand);
    ASSERT_NE(pManager, nullptr);
    EXPECT_EQ(pManager->GetCallbackCount(pcEvent), 1);
    // A line the class's nodes do not hold: the refresh after the command
    // fills the list from the nodes again.
    pList->SetColumnItem(0, "stale line");
    ASSERT_EQ(pList->GetLineCount(), 1 + pQuery->GetVisibleDialogElements()->m__ListOfRepNodes.Size());
    pManager->DispatchCallbacks(pcEvent, nullptr, pCommand);
    EXPECT_EQ(pQuery->GetCompletionSubscriptionCount(), 0);
    EXPECT_EQ(pManager->GetCallbackCount(pcEvent), 0);
    EXPECT_EQ(pList->GetLineCount(), pQuery->GetVisibleDialogElements()->m__ListOfRepNodes.Size()) << "not refreshed";
    // A second completion reaches no callback of the dialog.
    pManager->DispatchCallbacks(KDNCommandCompletedNotif::GetNotificationName(), nullptr, pCommand);
    EXPECT_EQ(pQuery->GetCompletionSubscriptionCount(), 0);
  }

  // Another action's completion leaves the list as it is; its subscription
  // goes all the same.
  m_Replaced.emplace_back("KDNDelNewestFileOfBusObjCmd",
                          CATReplaceCommandCreation("KDNDelNewestFileOfBusObjCmd", &fctCreateRecorded));
  Made().clear();
  const size_t iAlive = Alive().size();
  Action("DeleteNewestVersion");
  ASSERT_EQ(Made(), std::vector<std::string>{"KDNDelNewestFileOfBusObjCmd DeleteNewestVersion command objects 0"});
  ASSERT_EQ(Alive().size(), iAlive + 1);
  CATCommand* pOther = Alive().back();
  CATCallbackManager* pOtherManager = ::GetDefaultCallbackManager(pOther);
  ASSERT_NE(pOtherManager, nullptr);
  EXPECT_EQ(pQuery->GetCompletionSubscriptionCount(), 1);
  pList->SetColumnItem(0, "stale line");
  const int iLines = pList->GetLineCount();
  pOtherManager->DispatchCallbacks(pcEvent, nullptr, pOther);
  EXPECT_EQ(pQuery->GetCompletionSubscriptionCount(), 0);
  EXPECT_EQ(pOtherManager->GetCallbackCount(pcEvent), 0);
  EXPECT_EQ(pList->GetLineCount(), iLines) << "refreshed after an action that changes nothing shown";
}

TEST_F(QueryDialogTest, ActionsOnAnEmptyListAndUnknownActions) {
  if (!Recorded("KDNPromoteCmd")) GTEST_SKIP() << "the program's own commands answer";
  Build();
  // The test's session names no CATIA part class: its forms say which
  // setting the site lacks, by name.
  EXPECT_NE(Boxes().find("Error 1630: This action needs the PDM session setting \"CATPartType\""), std::string::npos);
  struct Case {
    const char* action;
    std::vector<std::string> made;
    std::string boxes;
  };
  const std::vector<Case> Cases = {
      // Commands of the selected objects are made with none.
      {"Promote", {"KDNPromoteCmd Promote command objects 0"}, ""},
      // Actions that need objects do nothing.
      {"Revise", {}, ""},
      {"TempOpen", {}, ""},
      {"Compare", {}, "Context menu error:: Action \"Compare\" not known !\n"},
  };
  for (const Case& c : Cases) {
    Made().clear();
    Action(c.action);
    EXPECT_EQ(Made(), c.made) << c.action;
    EXPECT_EQ(Boxes(), c.boxes) << c.action;
  }
}

TEST_F(QueryDialogTest, WhileARequestRunsAnActionOnlyTellsSo) {
  if (!Recorded("KDNCheckOutCmd")) GTEST_SKIP() << "the program's own check-out command answers";
  Build();
  KDNGVFakeAsyncRequest* pRequest = KDNGVFakeAsyncRequest::New();
  KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(pRequest), "test");
  pRequest->Release();
  for (const char* pcAction : {"CheckOut", "DeleteItem", "LoadStructure"}) {
    Action(pcAction);
    EXPECT_TRUE(Made().empty()) << pcAction;
    EXPECT_NE(Boxes().find("1290"), std::string::npos) << pcAction;
  }
  // The buttons and the custom actions tell the same and do nothing else.
  CATUnicodeString usCustomAction("Approve");
  const std::vector<std::pair<const char*, void (KDNQueryDialog::*)(CATCommand*, CATNotification*, CATCommandClientData)>>
      Handlers = {{"clear result list", &KDNQueryDialog::OnClearResultList},
                  {"clear attribute values", &KDNQueryDialog::OnClearAttributeValues},
                  {"count", &KDNQueryDialog::OnCount},
                  {"class switch", &KDNQueryDialog::OnListSelection},
                  {"open in a new PDM window", &KDNQueryDialog::OnOpenInNewPdmWindow},
                  {"custom action", &KDNQueryDialog::OnCallCustomServerMethodClicked}};
  for (const auto& Handler : Handlers) {
    (m_pQuery->*Handler.second)(nullptr, nullptr, &usCustomAction);
    EXPECT_NE(Boxes().find("1290"), std::string::npos) << Handler.first;
    EXPECT_TRUE(Made().empty()) << Handler.first;
    EXPECT_FALSE(m_pQuery->IsBeingDestroyed()) << Handler.first;
  }
}

// A custom action chosen while no line's menu is held makes no command and
// the dialog closes.
TEST_F(QueryDialogTest, ACustomActionWithoutAClickedLineClosesTheDialog) {
  KDNQueryDialog* pQuery = Build();
  (void)Boxes();
  Made().clear();
  CATUnicodeString usCustomAction("Approve");
  pQuery->OnCallCustomServerMethodClicked(nullptr, nullptr, &usCustomAction);
  EXPECT_TRUE(Made().empty());
  EXPECT_TRUE(pQuery->IsBeingDestroyed());
}

// A command the session cannot make ends the action with a message the user
// reads, and the dialog closes.
TEST_F(QueryDialogTest, ACommandThatCannotBeMadeIsReportedAndTheDialogCloses) {
  KDNQueryDialog* pQuery = Build();
  // Without nodes the dispatcher makes the check-in command of no objects,
  // which the session cannot make here.
  m_Replaced.emplace_back("KDNCheckInCmd", CATReplaceCommandCreation("KDNCheckInCmd", nullptr));
  Action("CheckIn");
  EXPECT_TRUE(pQuery->IsBeingDestroyed());
  CATDlgDialog* pInfoList = CATDlgWidgetDriver::FindLiveDialog("KDNInfoListDialog");
  ASSERT_NE(pInfoList, nullptr);
  EXPECT_NE(CATDlgWidgetDriver::Dump(pInfoList).find("The command KDNCheckInCmd is not available"), std::string::npos);
  m_pQuery = nullptr;
}

// The session's dialog whose build fails closes itself and is forgotten: the
// next request makes a new one.
TEST_F(QueryDialogTest, ASharedDialogWhoseBuildFailsIsForgotten) {
  m_Schema.Uninstall();
  KDNQueryDialog* pShared = nullptr;
  EXPECT_TRUE(FAILED(KDNUserInterfaceUtil::GetQueryDialogPtr(&pShared, TRUE)));
  CATError::CATCleanLastError();
  EXPECT_EQ(pShared, nullptr);
  ASSERT_EQ(S_OK, KDNUserInterfaceUtil::GetQueryDialogPtr(&pShared, FALSE));
  EXPECT_EQ(pShared, nullptr);
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_EQ(CATDlgWidgetDriver::FindLiveDialog("KDNQueryDialog"), nullptr);
  CATDlgNotifyDriver::TakeShownBoxes();
}

// A load that cannot start (here: no node) leaves the normal title.
TEST_F(QueryDialogTest, ALoadThatCannotStartGivesTheNormalTitleBack) {
  KDNQueryDialog* pQuery = Build();
  const CATUnicodeString usNormal = pQuery->GetTitle();
  unsigned char bForDrawingModels = FALSE;
  bool bRaised = false;
  CATTry { pQuery->LoadStructure(CATListValCATBaseUnknown_var(), "LoadStructure", nullptr, &bForDrawingModels); }
  CATCatch(CATError, pError) {
    bRaised = true;
    pError->Release();
  }
  CATEndTry;
  CATError::CATCleanLastError();
  EXPECT_TRUE(bRaised);
  EXPECT_EQ(std::string(pQuery->GetTitle().ConvertToChar()), std::string(usNormal.ConvertToChar()));
  EXPECT_NE(pQuery->GetBusyTitle(), pQuery->GetTitle());
}

}  // namespace query_dialog_test
