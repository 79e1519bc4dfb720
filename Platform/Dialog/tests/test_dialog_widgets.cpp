// The widgets' state as the program sets and reads it: the tree and the
// place of each widget, editors with their lines and the password's stars,
// combos, check and radio buttons, selector and multi-column lists, and the
// notifications that program changes send only when asked.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATDlgCheckButton.h"
#include "CATDlgCombo.h"
#include "CATDlgContainer.h"
#include "CATDlgDialog.h"
#include "CATDlgEditor.h"
#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATDlgMultiList.h"
#include "CATDlgPushButton.h"
#include "CATDlgRadioButton.h"
#include "CATDlgSelectorList.h"
#include "CATDlgSeparator.h"

namespace {

std::vector<std::string> g_WidgetLog;

std::string WidgetLogText() {
  std::string text;
  for (const std::string& line : g_WidgetLog) text += (text.empty() ? "" : ", ") + line;
  g_WidgetLog.clear();
  return text;
}

// A dialog that logs the notifications of its widgets it subscribed to.
class WidgetsTestDialog : public CATDlgDialog {
 public:
  WidgetsTestDialog() : CATDlgDialog(nullptr, "TSTWidgetsDialog") {}
  CATCallback Watch(CATDialog* iWidget, CATNotification* iNotification, const char* iLabel) {
    return AddAnalyseNotificationCB(iWidget, iNotification, (CATCommandMethod)&WidgetsTestDialog::OnWidget,
                                    (void*)iLabel);
  }
  void OnWidget(CATCommand* iPublisher, CATNotification*, CATCommandClientData iData) {
    g_WidgetLog.push_back(std::string(static_cast<const char*>(iData)) + "@" + iPublisher->GetName().CastToCharPtr());
  }
};

std::string Text(const CATUnicodeString& iText) { return iText.ConvertToStdString(); }

std::string EditorLinesText(const CATDlgEditor* iEditor) {
  std::string text = std::to_string(iEditor->GetLineCount()) + ":";
  for (int i = 0; i < iEditor->GetLineCount(); ++i) {
    CATUnicodeString line;
    iEditor->GetLine(line, i);
    text += "[" + Text(line) + "]";
  }
  return text;
}

template <class List>
std::string LinesText(const List* iList) {
  std::string text;
  for (int i = 0; i < iList->GetLineCount(); ++i) {
    CATUnicodeString line;
    iList->GetLine(line, i);
    text += (i ? "," : "") + Text(line);
  }
  return text;
}

template <class List>
std::string SelectionText(const List* iList) {
  std::vector<int> rows(static_cast<size_t>(iList->GetSelectCount()) + 1, -7);
  const int count = iList->GetSelect(rows.data(), static_cast<int>(rows.size()));
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? "," : "") + std::to_string(rows[i]);
  return text;
}

std::string MultiListText(const CATDlgMultiList* iList) {
  std::string text;
  for (int row = 0; row < iList->GetLineCount(); ++row) {
    text += row ? " | " : "";
    for (int column = 0; column < iList->GetColumnCount(); ++column) {
      CATUnicodeString cell;
      const int found = iList->GetColumnItem(column, cell, row);
      text += (column ? "," : "") + (found ? Text(cell) : std::string("-"));
    }
  }
  return text;
}

class DialogWidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override { g_WidgetLog.clear(); }
  void TearDown() override {
    if (dialog) dialog->Release();
    CATApplication::MainApplication()->RunUntilIdle();
  }
  WidgetsTestDialog* dialog = new WidgetsTestDialog();
};

TEST_F(DialogWidgetsTest, WidgetsAreChildrenOfTheirParentAndKeepTheirPlaceTitlesAndHelps) {
  CATDlgFrame* pFrame = new CATDlgFrame(dialog, "TSTFrame", CATDlgFraNoTitle | CATDlgGridLayout);
  CATDlgLabel* pLabel = new CATDlgLabel(pFrame, "Part number ");
  CATDlgSeparator* pLine = new CATDlgSeparator(pFrame, "TSTLine", CATDlgSepVertical);
  CATDlgPushButton* pButton = new CATDlgPushButton(pFrame, "BDateSelection");
  CATDlgContainer* pContainer = new CATDlgContainer(dialog, "Form Attribute List Container");
  ASSERT_EQ(2, dialog->GetChildCount());
  EXPECT_EQ(pFrame, dialog->GetChildFromChildNumber(1));
  EXPECT_EQ(pContainer, dialog->GetChildFromChildNumber(2));
  EXPECT_EQ(3, pFrame->GetChildCount());
  EXPECT_EQ(pFrame, pButton->GetFather());
  EXPECT_TRUE(pFrame->HasStyle(CATDlgFraNoTitle));
  EXPECT_FALSE(pFrame->HasStyle(CATDlgFraNoFrame));
  EXPECT_TRUE(pLine->IsVertical());

  // A label shows its name until a title is set.
  EXPECT_EQ("Part number ", Text(pLabel->GetTitle()));
  pLabel->SetTitle("Number");
  EXPECT_EQ("Number", Text(pLabel->GetTitle()));
  EXPECT_EQ("", Text(pButton->GetTitle()));

  pButton->SetGridConstraints(3, 2, 1, 1, CATGRID_4SIDES);
  const CATDlgGridConstraints& Grid = pButton->GetGridConstraints();
  EXPECT_EQ(3, Grid.row);
  EXPECT_EQ(2, Grid.column);
  EXPECT_EQ(1, Grid.width);
  EXPECT_EQ(1, Grid.height);
  EXPECT_EQ(30u, Grid.justification);
  pButton->SetTitle("...");
  pButton->SetHelp("help");
  pButton->SetShortHelp("short");
  pButton->SetLongHelp("long");
  pButton->SetLongHelpId("BDateSelection.LongHelp");
  pButton->SetResourceID("BDate");
  pButton->SetRectDimensions(1, 2, 30, 0);
  EXPECT_EQ("...", Text(pButton->GetTitle()));
  EXPECT_EQ("help|short|long", Text(pButton->GetHelp()) + "|" + Text(pButton->GetShortHelp()) + "|" +
                                   Text(pButton->GetLongHelp()));
  EXPECT_STREQ("BDateSelection.LongHelp", pButton->GetLongHelpId().CastToCharPtr());
  EXPECT_STREQ("BDate", pButton->GetResourceID().CastToCharPtr());
  EXPECT_EQ(30, pButton->GetRectDimensions().height) << "the height comes before the width";
  EXPECT_EQ(0, pButton->GetRectDimensions().width);

  // A frame puts a child in another child's grid place, attachments and all;
  // a widget that is not its child is refused.
  CATDlgLabel* pOther = new CATDlgLabel(pFrame, "Other");
  pOther->SetGridConstraints(0, 0, 1, 1, 0);
  EXPECT_EQ(S_OK, pFrame->ReplaceKeepAttachments(pButton, pOther));
  EXPECT_EQ(3, pOther->GetGridConstraints().row);
  EXPECT_EQ(2, pOther->GetGridConstraints().column);
  EXPECT_EQ(30u, pOther->GetGridConstraints().justification);
  EXPECT_EQ(3, pButton->GetGridConstraints().row) << "the replaced widget keeps its own place data";
  EXPECT_EQ(E_INVALIDARG, pFrame->ReplaceKeepAttachments(pButton, pContainer));
  EXPECT_EQ(E_INVALIDARG, pFrame->ReplaceKeepAttachments(nullptr, pOther));
  pOther->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();

  // Reachable by a person only when it and every parent are shown and
  // enabled: a dialog window starts hidden.
  EXPECT_FALSE(pButton->IsShownAndEnabled());
  dialog->SetVisibility(CATDlgShow);
  EXPECT_TRUE(pButton->IsShownAndEnabled());
  pFrame->SetSensitivity(CATDlgDisable);
  EXPECT_FALSE(pButton->IsShownAndEnabled());
  EXPECT_EQ(CATDlgEnable, pButton->GetSensitivity()) << "the button's own state is kept";
  pFrame->SetSensitivity(CATDlgEnable);
  pButton->SetVisibility(CATDlgHide);
  EXPECT_FALSE(pButton->IsShownAndEnabled());

  // A widget ended alone leaves its parent; the others go with the dialog.
  pLine->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_EQ(2, pFrame->GetChildCount());
  EXPECT_EQ(pButton, pFrame->GetChildFromChildNumber(2));
}

TEST_F(DialogWidgetsTest, AnEditorHoldsOneTextWhoseLinesTheProgramWritesWithoutNotifying) {
  CATDlgEditor* pEditor = new CATDlgEditor(dialog, "comment", CATDlgEdtMultiline);
  dialog->Watch(pEditor, pEditor->GetEditModifyNotification(), "modify");
  struct EditorStep {
    const char* what;
    std::string (*apply)(CATDlgEditor*);
    const char* lines;
  };
  const std::vector<EditorStep> steps = {
      {"empty at first", [](CATDlgEditor*) { return std::string(); }, "0:"},
      {"one line appended", [](CATDlgEditor* e) { e->SetLine("first"); return std::string(); }, "1:[first]"},
      {"-1 appends", [](CATDlgEditor* e) { e->SetLine("second", -1); return std::string(); }, "2:[first][second]"},
      {"a number past the end appends", [](CATDlgEditor* e) { e->SetLine("third", 9); return std::string(); },
       "3:[first][second][third]"},
      {"an existing line is replaced", [](CATDlgEditor* e) { e->SetLine("2nd", 1); return std::string(); },
       "3:[first][2nd][third]"},
      {"one line cleared", [](CATDlgEditor* e) { e->ClearLine(0); return std::string(); }, "2:[2nd][third]"},
      {"the text is the lines joined", [](CATDlgEditor* e) { return Text(e->GetText()); }, "2:[2nd][third]"},
      {"a text with an empty last line", [](CATDlgEditor* e) { e->SetText("a\n"); return std::string(); },
       "2:[a][]"},
      {"every line cleared", [](CATDlgEditor* e) { e->ClearLine(-1); return std::string(); }, "0:"},
      {"the empty text has no line", [](CATDlgEditor* e) { e->SetText(""); return std::string(); }, "0:"},
  };
  for (const EditorStep& step : steps) {
    SCOPED_TRACE(step.what);
    const std::string result = step.apply(pEditor);
    if (std::string(step.what) == "the text is the lines joined") EXPECT_EQ("2nd\nthird", result);
    EXPECT_EQ(step.lines, EditorLinesText(pEditor));
  }
  EXPECT_EQ("", WidgetLogText()) << "program writes notify only when asked";
  pEditor->SetText("asked", 1);
  EXPECT_EQ("modify@comment", WidgetLogText());
  EXPECT_TRUE(pEditor->IsMultiline());
  EXPECT_FALSE(pEditor->IsPassword());
  EXPECT_FALSE(pEditor->IsReadOnly());
}

int g_InputCalls = 0;
int CountingInputCallback(const CATUnicodeString&, void*) { return ++g_InputCalls; }

TEST_F(DialogWidgetsTest, APasswordEditorShowsOneStarPerCharacterAndTheProgramNeverCallsTheInputCallback) {
  CATDlgEditor* pPassword = new CATDlgEditor(dialog, "KDNLoginPassword", CATDlgEdtPassword);
  CATDlgEditor* pReadOnly = new CATDlgEditor(dialog, "status", CATDlgEdtReadOnly);
  g_InputCalls = 0;
  pPassword->SetInputCallback(&CountingInputCallback, pPassword);
  EXPECT_EQ(&CountingInputCallback, pPassword->GetInputCallback());
  pPassword->SetText("geheim");
  EXPECT_EQ("******", Text(pPassword->GetText()));
  CATUnicodeString line;
  pPassword->GetLine(line, 0);
  EXPECT_EQ("******", Text(line));
  pPassword->SetText("pässwort");
  EXPECT_EQ("********", Text(pPassword->GetText())) << "one star per character, not per byte";
  pPassword->ClearLine();
  EXPECT_EQ("", Text(pPassword->GetText()));
  EXPECT_EQ(0, g_InputCalls);
  pReadOnly->SetText("read only for the user, not for the program");
  EXPECT_EQ("read only for the user, not for the program", Text(pReadOnly->GetText()));
  EXPECT_TRUE(pReadOnly->IsReadOnly());
  pPassword->SetInputCallback(nullptr, pPassword);
  EXPECT_EQ(nullptr, pPassword->GetInputCallback());
}

TEST_F(DialogWidgetsTest, AComboSelectsOneLineOrNoneAndItsFieldShowsTheSelectedLine) {
  CATDlgCombo* pCombo = new CATDlgCombo(dialog, "material", CATDlgCmbDropDown);
  dialog->Watch(pCombo, pCombo->GetComboSelectNotification(), "select");
  struct ComboStep {
    const char* what;
    void (*apply)(CATDlgCombo*);
    const char* lines;
    int selected;
    const char* field;
    const char* log;
  };
  const std::vector<ComboStep> steps = {
      {"lines added in order", [](CATDlgCombo* c) { c->SetLine("", 0); c->SetLine("Steel", 1); c->SetLine("Wood", 2); },
       ",Steel,Wood", -1, "", ""},
      {"a line selected without notification", [](CATDlgCombo* c) { c->SetSelect(1, 0); }, ",Steel,Wood", 1,
       "Steel", ""},
      {"selected again with notification", [](CATDlgCombo* c) { c->SetSelect(1, 1); }, ",Steel,Wood", 1, "Steel",
       "select@material"},
      {"selected by its text", [](CATDlgCombo* c) { c->SetSelect(CATUnicodeString("Wood"), 0); }, ",Steel,Wood", 2,
       "Wood", ""},
      {"a text that is no line changes nothing", [](CATDlgCombo* c) { c->SetSelect(CATUnicodeString("Iron"), 1); },
       ",Steel,Wood", 2, "Wood", ""},
      {"a number outside the lines changes nothing", [](CATDlgCombo* c) { c->SetSelect(7, 1); }, ",Steel,Wood", 2,
       "Wood", ""},
      {"the field alone keeps the selection", [](CATDlgCombo* c) { c->SetField("typed"); }, ",Steel,Wood", 2,
       "typed", ""},
      {"a line inserted before the selection moves it", [](CATDlgCombo* c) { c->SetLine("Alu", 1); },
       ",Alu,Steel,Wood", 3, "typed", ""},
      {"a line replaced", [](CATDlgCombo* c) { c->SetLine("Aluminium", 1, CATDlgDataModify); },
       ",Aluminium,Steel,Wood", 3, "typed", ""},
      {"a line to replace that does not exist", [](CATDlgCombo* c) { c->SetLine("X", 9, CATDlgDataModify); },
       ",Aluminium,Steel,Wood", 3, "typed", ""},
      {"-1 appends", [](CATDlgCombo* c) { c->SetLine("X9", -1); }, ",Aluminium,Steel,Wood,X9", 3, "typed", ""},
      {"none selected keeps the field", [](CATDlgCombo* c) { c->SetSelect(-1, 0); }, ",Aluminium,Steel,Wood,X9", -1,
       "typed", ""},
      {"selected and cleared", [](CATDlgCombo* c) { c->SetSelect(4, 0); c->ClearSelect(); },
       ",Aluminium,Steel,Wood,X9", -1, "X9", ""},
      {"removing one line leaves no selection", [](CATDlgCombo* c) { c->SetSelect(2, 0); c->ClearLine(0); },
       "Aluminium,Steel,Wood,X9", -1, "Steel", ""},
      {"removing every line keeps the field", [](CATDlgCombo* c) { c->SetSelect(0, 0); c->ClearLine(); }, "", -1,
       "Aluminium", ""},
  };
  for (const ComboStep& step : steps) {
    SCOPED_TRACE(step.what);
    step.apply(pCombo);
    EXPECT_EQ(step.lines, LinesText(pCombo));
    EXPECT_EQ(step.selected, pCombo->GetSelect());
    EXPECT_EQ(step.field, Text(pCombo->GetField()));
    EXPECT_EQ(step.log, WidgetLogText());
  }
  CATUnicodeString outside("kept");
  pCombo->GetLine(outside, 0);
  EXPECT_EQ("", Text(outside));
  pCombo->SetVisibleTextWidth(10);
  pCombo->SetVisibleTextHeight(20);
  pCombo->SetDropDownTextWidth(15);
  EXPECT_EQ(10, pCombo->GetVisibleTextWidth());
  EXPECT_EQ(20, pCombo->GetVisibleTextHeight());
  EXPECT_EQ(15, pCombo->GetDropDownTextWidth());
  EXPECT_FALSE(pCombo->IsEntryAllowed());
  EXPECT_TRUE((new CATDlgCombo(dialog, "typed", CATDlgCmbDropDown | CATDlgCmbEntry))->IsEntryAllowed());
}

TEST_F(DialogWidgetsTest, CheckButtonsAreIndependentAndTheRadioButtonsOfOneFrameExclusive) {
  CATDlgFrame* pBoxes = new CATDlgFrame(dialog, "colours", CATDlgFraNoFrame | CATDlgFraNoTitle);
  CATDlgCheckButton* pRed = new CATDlgCheckButton(pBoxes, "red");
  CATDlgCheckButton* pBlue = new CATDlgCheckButton(pBoxes, "blue");
  dialog->Watch(pRed, pRed->GetChkBModifyNotification(), "modify");
  EXPECT_EQ(CATDlgUncheck, pRed->GetState());
  pRed->SetState(CATDlgCheck, 0);
  pBlue->SetState(CATDlgCheck);
  EXPECT_EQ(CATDlgCheck, pRed->GetState());
  EXPECT_EQ(CATDlgCheck, pBlue->GetState());
  pRed->SetState(0x12345, 1);
  EXPECT_EQ(CATDlgCheck, pRed->GetState()) << "no state but the two";
  pRed->SetState(CATDlgUncheck, 1);
  EXPECT_EQ("modify@red", WidgetLogText());

  CATDlgFrame* pFirst = new CATDlgFrame(dialog, "shape");
  CATDlgFrame* pSecond = new CATDlgFrame(dialog, "size");
  CATDlgRadioButton* pRound = new CATDlgRadioButton(pFirst, "round");
  CATDlgRadioButton* pSquare = new CATDlgRadioButton(pFirst, "square");
  new CATDlgLabel(pFirst, "not a radio button");
  CATDlgRadioButton* pSmall = new CATDlgRadioButton(pSecond, "small");
  dialog->Watch(pRound, pRound->GetRadBModifyNotification(), "modify");
  dialog->Watch(pSquare, pSquare->GetRadBModifyNotification(), "modify");
  pRound->SetState(CATDlgCheck, 1);
  pSmall->SetState(CATDlgCheck, 0);
  EXPECT_EQ("modify@round", WidgetLogText());
  pSquare->SetState(CATDlgCheck, 0);
  EXPECT_EQ(CATDlgUncheck, pRound->GetState()) << "one checked radio button per frame";
  EXPECT_EQ(CATDlgCheck, pSquare->GetState());
  EXPECT_EQ(CATDlgCheck, pSmall->GetState()) << "another frame's buttons stay";
  pSquare->SetState(CATDlgUncheck, 1);
  EXPECT_EQ(CATDlgUncheck, pRound->GetState());
  EXPECT_EQ("modify@square", WidgetLogText());
}

TEST_F(DialogWidgetsTest, SelectorListsKeepTheirSelectionAsASetInAscendingOrder) {
  CATDlgSelectorList* pSingle = new CATDlgSelectorList(dialog, "single");
  CATDlgSelectorList* pMultiple = new CATDlgSelectorList(dialog, "multiple", CATDlgLstMultisel);
  dialog->Watch(pMultiple, pMultiple->GetListSelectNotification(), "select");
  for (CATDlgSelectorList* pList : {pSingle, pMultiple})
    for (int i = 0; i < 5; ++i) pList->SetLine(CATUnicodeString(std::string(1, char('a' + i)).c_str()), i);
  struct SelectCase {
    std::vector<int> rows;
    const char* single;
    const char* multiple;
  };
  for (const SelectCase& row : std::vector<SelectCase>{{{3, 1, 4}, "3", "1,3,4"},
                                                        {{4, 4, -1, 9}, "4", "4"},
                                                        {{-2, 7}, "", ""},
                                                        {{9, 0, 2}, "0", "0,2"},
                                                        {{}, "", ""}}) {
    SCOPED_TRACE(row.multiple);
    pSingle->SetSelect(row.rows.data(), static_cast<int>(row.rows.size()), 0);
    pMultiple->SetSelect(row.rows.data(), static_cast<int>(row.rows.size()), 0);
    EXPECT_EQ(row.single, SelectionText(pSingle));
    EXPECT_EQ(row.multiple, SelectionText(pMultiple));
  }
  EXPECT_EQ("", WidgetLogText());
  const int rows[] = {1, 3, 4};
  pMultiple->SetSelect(rows, 3, 1);
  EXPECT_EQ("select@multiple", WidgetLogText());
  int first = -1;
  EXPECT_EQ(3, pMultiple->GetSelect(&first, 1)) << "the count of all selected lines";
  EXPECT_EQ(1, first);
  pMultiple->SetLine("new", 2);
  EXPECT_EQ("a,b,new,c,d,e", LinesText(pMultiple));
  EXPECT_EQ("1,4,5", SelectionText(pMultiple)) << "the selection moves with its lines";
  pMultiple->ClearLine(4);
  EXPECT_EQ("1,4", SelectionText(pMultiple));
  EXPECT_TRUE(pMultiple->IsSelected(4));
  pMultiple->ClearSelect();
  EXPECT_EQ(0, pMultiple->GetSelectCount());
  pMultiple->SetSelect(rows, 3, 0);
  pMultiple->ClearLine();
  EXPECT_EQ(0, pMultiple->GetLineCount());
  EXPECT_EQ(0, pMultiple->GetSelectCount());
}

// A sort moves whole rows (a short column gets an empty cell where a row
// without one moves up, and none past its last) and their selection; whole numbers compare by value, texts without
// regard to case; a second sort of the column reverses it until the rows change.
TEST_F(DialogWidgetsTest, AMultiColumnListSortsItsRowsByAColumn) {
  CATDlgMultiList* pList = new CATDlgMultiList(dialog, "SortedList", CATDlgLstMultisel);
  const CATUnicodeString titles[] = {"Name", "Size"};
  pList->SetColumnTitles(2, titles);
  for (const char* pcName : {"bolt", "Axle", "cap", "axle"}) pList->SetColumnItem(0, pcName, -1);
  for (const char* pcSize : {"10", "9", "100"}) pList->SetColumnItem(1, pcSize, -1);
  const int rows[] = {0, 3};
  pList->SetSelect(rows, 2, 0);
  dialog->Watch(pList, pList->GetListSelectNotification(), "select");
  std::vector<int> previous;
  pList->SortColumn(1, &previous);
  EXPECT_EQ("axle, | Axle,9 | bolt,10 | cap,100", MultiListText(pList));
  EXPECT_EQ((std::vector<int>{3, 1, 0, 2}), previous);
  EXPECT_EQ("0,2", SelectionText(pList));
  pList->SortColumn(0, &previous);
  EXPECT_EQ("Axle,9 | axle, | bolt,10 | cap,100", MultiListText(pList));
  pList->SortColumn(0);
  EXPECT_EQ("cap,100 | bolt,10 | axle, | Axle,9", MultiListText(pList));
  // Changed rows: the next sort is ascending again.
  pList->SetColumnItem(0, "dome", -1);
  pList->SortColumn(0);
  EXPECT_EQ("Axle,9 | axle, | bolt,10 | cap,100 | dome,-", MultiListText(pList));
  pList->SortColumn(5, &previous);
  EXPECT_TRUE(previous.empty());
  EXPECT_EQ("", WidgetLogText());
}

TEST_F(DialogWidgetsTest, AMultiColumnListFillsItsColumnsOneCellAtATime) {
  CATDlgMultiList* pList = new CATDlgMultiList(dialog, "NameValueList", CATDlgLstTitles | CATDlgLstMultisel);
  const CATUnicodeString titles[] = {"Name", "Value"};
  pList->SetColumnTitles(2, titles);
  EXPECT_EQ(2, pList->GetColumnCount());
  EXPECT_EQ("Value", Text(pList->GetColumnTitle(1)));
  struct CellStep {
    const char* what;
    void (*apply)(CATDlgMultiList*);
    const char* cells;
  };
  const std::vector<CellStep> steps = {
      {"name and value of a pair appended", [](CATDlgMultiList* l) { l->SetColumnItem(0, "a", -1); l->SetColumnItem(1, "1", -1); },
       "a,1"},
      {"a second pair, cell by cell", [](CATDlgMultiList* l) { l->SetColumnItem(0, "b", -1); l->SetColumnItem(1, "2", -1); },
       "a,1 | b,2"},
      {"a row number past the end leaves empty cells",
       [](CATDlgMultiList* l) { l->SetColumnItem(0, "d", 3, CATDlgDataAdd); }, "a,1 | b,2 | ,- | d,-"},
      {"the next cell of the short column goes after its last",
       [](CATDlgMultiList* l) { l->SetColumnItem(1, "3", -1); }, "a,1 | b,2 | ,3 | d,-"},
      {"a row inside replaces the cell", [](CATDlgMultiList* l) { l->SetColumnItem(0, "c", 2); },
       "a,1 | b,2 | c,3 | d,-"},
      {"modify of a cell that does not exist does nothing",
       [](CATDlgMultiList* l) { l->SetColumnItem(1, "x", 3, CATDlgDataModify); }, "a,1 | b,2 | c,3 | d,-"},
      {"modify of an existing cell", [](CATDlgMultiList* l) { l->SetColumnItem(1, "4", 2, CATDlgDataModify); },
       "a,1 | b,2 | c,4 | d,-"},
      {"a column that does not exist", [](CATDlgMultiList* l) { l->SetColumnItem(2, "z", -1); },
       "a,1 | b,2 | c,4 | d,-"},
      {"one row removed", [](CATDlgMultiList* l) { l->ClearLine(1); }, "a,1 | c,4 | d,-"},
  };
  for (const CellStep& step : steps) {
    SCOPED_TRACE(step.what);
    step.apply(pList);
    EXPECT_EQ(step.cells, MultiListText(pList));
  }
  pList->SetColumnItem(0, "", "CATPart16x16", 3);
  EXPECT_STREQ("CATPart16x16", pList->GetColumnItemIcon(0, 3).CastToCharPtr());
  EXPECT_STREQ("", pList->GetColumnItemIcon(0, 0).CastToCharPtr());
  EXPECT_EQ(4, pList->GetLineCount());

  dialog->Watch(pList, pList->GetListSelectNotification(), "select");
  const int rows[] = {3, 0, 8};
  pList->SetSelect(rows, 3, 1);
  EXPECT_EQ("0,3", SelectionText(pList));
  EXPECT_EQ("select@NameValueList", WidgetLogText());
  pList->ClearLine(0);
  EXPECT_EQ("2", SelectionText(pList));
  pList->ClearLine();
  EXPECT_EQ(0, pList->GetLineCount());
  EXPECT_EQ(0, pList->GetSelectCount());

  pList->SetColumnEditable(1, 1);
  pList->SetColumnEditable(5, 1);
  pList->SetColumnTextWidth(0, 20);
  pList->SetColumnVisibility(0, 2);
  EXPECT_TRUE(pList->IsColumnEditable(1));
  EXPECT_FALSE(pList->IsColumnEditable(0));
  EXPECT_FALSE(pList->IsColumnEditable(5));
  EXPECT_EQ(20, pList->GetColumnTextWidth(0));
  EXPECT_EQ(2u, pList->GetColumnVisibility(0));
  pList->SetVisibleTextWidth(41);
  pList->SetVisibleLineCount(4);
  EXPECT_EQ(41, pList->GetVisibleTextWidth());
  EXPECT_EQ(4, pList->GetVisibleLineCount());
}

TEST_F(DialogWidgetsTest, CallbacksRunInTheOrderTheyWereAddedAndGoByTheirNumber) {
  CATDlgPushButton* pButton = new CATDlgPushButton(dialog, "press");
  CATDlgCheckButton* pCheck = new CATDlgCheckButton(dialog, "check");
  const CATCallback first = dialog->Watch(pCheck, pCheck->GetChkBModifyNotification(), "first");
  const CATCallback second = dialog->Watch(pCheck, pCheck->GetChkBModifyNotification(), "second");
  EXPECT_NE(0, first);
  EXPECT_NE(first, second);
  dialog->Watch(pButton, pCheck->GetChkBModifyNotification(), "from the button");
  pCheck->SetState(CATDlgCheck, 1);
  EXPECT_EQ("first@check, second@check", WidgetLogText());
  dialog->RemoveAnalyseNotificationCB(first);
  pCheck->SetState(CATDlgUncheck, 1);
  EXPECT_EQ("second@check", WidgetLogText());
  EXPECT_NE(pButton->GetPushBActivateNotification(), nullptr);
}

}  // namespace
