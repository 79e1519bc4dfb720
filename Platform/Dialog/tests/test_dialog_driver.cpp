// The person in front of the widgets: addresses by name and path, the
// toolkit's order of callbacks and notifications for each change a person
// makes, the refusals of what a person could not do, the password editor's
// real text, what the widgets show and the dump, and destroyed widgets.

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
#include "CATDlgWidgetDriver.h"

namespace {

// Plays a person at a form of widgets through CATDlgWidgetDriver and checks what the program
// hears, in which order, and what is refused. The dialog's callbacks write into g_DriverLog, which
// DriverLogText reads and empties. The driver keeps a second trace, fetched with TakeRecord, and
// explains a failed operation through LastError. The fixture gives each test a new visible dialog
// and clears leftover focus and log entries first. Delayed destructions take effect when the
// application loop runs, so tests call RunUntilIdle before they expect a widget to be gone.
std::vector<std::string> g_DriverLog;

// Reading also empties the log, so an expectation sees just what happened since the previous call.
// Some tests call it without using the result, to throw entries away.
std::string DriverLogText() {
  std::string text;
  for (const std::string& line : g_DriverLog) text += (text.empty() ? "" : ", ") + line;
  g_DriverLog.clear();
  return text;
}

// Logs the text handed over at each change, while OnWidget logs notifications without any text.
// The registration passes the editor itself as iData, which is how the entry gets its name.
int LoggingInputCallback(const CATUnicodeString& iText, void* iData) {
  g_DriverLog.push_back("input " + static_cast<CATDialog*>(iData)->GetName().GetStdString() + " \"" +
                        iText.ConvertToStdString() + "\"");
  return 0;
}

// A small form: an editor, a password editor, a read-only editor, an entry
// combo and a plain combo, check buttons and radio buttons in frames, a
// selector list, a name-value list, a push button; every notification of
// every widget is logged.
class DriverTestDialog : public CATDlgDialog {
 public:
  // The form is the first child of the dialog, and the dump test fetches it by child number 1.
  // Keep it first when adding widgets.
  explicit DriverTestDialog(const char* iName = "TSTDriverDialog") : CATDlgDialog(nullptr, iName) {
    CATDlgFrame* pForm = new CATDlgFrame(this, "Form", CATDlgFraNoTitle);
    name = new CATDlgEditor(pForm, "item_name");
    password = new CATDlgEditor(pForm, "KDNLoginPassword", CATDlgEdtPassword);
    status = new CATDlgEditor(pForm, "status", CATDlgEdtReadOnly);
    notes = new CATDlgEditor(pForm, "notes", CATDlgEdtMultiline);
    material = new CATDlgCombo(pForm, "material", CATDlgCmbDropDown);
    owner = new CATDlgCombo(pForm, "owner", CATDlgCmbDropDown | CATDlgCmbEntry);
    for (const char* line : {"", "Steel", "Wood"}) material->SetLine(line);
    owner->SetLine("smith");
    // The name is empty on purpose: this box can be found by its resource identifier alone, which
    // also exercises the fallback in OnWidget.
    CATDlgCheckButton* pSingle = new CATDlgCheckButton(pForm, "");
    pSingle->SetResourceID("is_standard");
    single = pSingle;
    CATDlgFrame* pColours = new CATDlgFrame(pForm, "colours", CATDlgFraNoFrame | CATDlgFraNoTitle);
    red = new CATDlgCheckButton(pColours, "red");
    blue = new CATDlgCheckButton(pColours, "blue");
    CATDlgFrame* pShape = new CATDlgFrame(pForm, "shape", CATDlgFraNoFrame | CATDlgFraNoTitle);
    round = new CATDlgRadioButton(pShape, "round");
    square = new CATDlgRadioButton(pShape, "square");
    // Starts as the chosen button, so that choosing square later has something to uncheck. The
    // radio buttons are not watched yet, so this adds nothing to the log.
    round->SetState(CATDlgCheck, 0);
    list = new CATDlgSelectorList(pForm, "units");
    for (const char* line : {"", "mm", "inch"}) list->SetLine(line);
    several = new CATDlgSelectorList(pForm, "finishes", CATDlgLstMultisel);
    for (const char* line : {"matt", "gloss", "satin"}) several->SetLine(line);
    pairs = new CATDlgMultiList(pForm, "NameValueList", CATDlgLstTitles);
    const CATUnicodeString titles[] = {"Name", "Value"};
    pairs->SetColumnTitles(2, titles);
    // Column 1 becomes editable and column 0 stays as it is; the tests change a cell of the first
    // and are refused on the second. The two cells in each column make rows 0 and 1.
    pairs->SetColumnEditable(1, 1);
    for (const char* cell : {"a", "b"}) pairs->SetColumnItem(0, cell);
    for (const char* cell : {"1", "2"}) pairs->SetColumnItem(1, cell);
    button = new CATDlgPushButton(pForm, "BDateSelection");
    button->SetTitle("...");
    // Each editor is passed as its own callback data, so the log can name it. The read-only status
    // editor gets no input callback, but its notifications are watched below.
    name->SetInputCallback(&LoggingInputCallback, name);
    password->SetInputCallback(&LoggingInputCallback, password);
    notes->SetInputCallback(&LoggingInputCallback, notes);
    // The watches come after the widgets are filled, so nothing sent while the lines and cells are
    // set can reach the log.
    for (CATDlgEditor* pEditor : {name, password, status, notes}) {
      Watch(pEditor, pEditor->GetEditModifyNotification(), "modify");
      Watch(pEditor, pEditor->GetEditFocusInNotification(), "focus-in");
      Watch(pEditor, pEditor->GetEditFocusOutNotification(), "focus-out");
    }
    for (CATDlgCombo* pCombo : {material, owner}) {
      Watch(pCombo, pCombo->GetComboSelectNotification(), "select");
      Watch(pCombo, pCombo->GetComboModifyNotification(), "modify");
    }
    // The member single is declared as a plain CATDialog, so it is cast back to the check button
    // it was created as.
    for (CATDlgCheckButton* pCheck : {static_cast<CATDlgCheckButton*>(single), red, blue})
      Watch(pCheck, pCheck->GetChkBModifyNotification(), "modify");
    for (CATDlgRadioButton* pRadio : {round, square}) Watch(pRadio, pRadio->GetRadBModifyNotification(), "modify");
    for (CATDlgSelectorList* pList : {list, several}) {
      Watch(pList, pList->GetListSelectNotification(), "select");
      Watch(pList, pList->GetListActivateNotification(), "activate");
    }
    Watch(pairs, pairs->GetListSelectNotification(), "select");
    Watch(pairs, pairs->GetListActivateNotification(), "activate");
    Watch(pairs, pairs->GetListCellModifyNotification(), "cell-modify");
    Watch(button, button->GetPushBActivateNotification(), "activate");
    AddAnalyseNotificationCB(this, GetDiaOKNotification(), (CATCommandMethod)&DriverTestDialog::OnOK, nullptr);
    // The driver refuses to act on widgets of a hidden dialog, so the form must be shown before a
    // test can use it.
    SetVisibility(CATDlgShow);
  }
  // The label travels as a bare pointer and is read as text when a notification arrives. It must
  // outlive the dialog, which the string literals used here do.
  void Watch(CATDialog* iWidget, CATNotification* iNotification, const char* iLabel) {
    AddAnalyseNotificationCB(iWidget, iNotification, (CATCommandMethod)&DriverTestDialog::OnWidget, (void*)iLabel);
  }
  // Writes the label and the widget's name, for example "modify red". A widget without a name is
  // logged under its resource identifier, which gives "modify is_standard".
  void OnWidget(CATCommand* iPublisher, CATNotification*, CATCommandClientData iData) {
    const CATDialog* pWidget = dynamic_cast<CATDialog*>(iPublisher);
    std::string who = iPublisher->GetName().GetStdString();
    if (who.empty() && pWidget) who = pWidget->GetResourceID().CastToCharPtr();
    g_DriverLog.push_back(std::string(static_cast<const char*>(iData)) + " " + who);
    // Ends the dialog from inside a callback, while the driver is still in the middle of an
    // operation on one of its widgets.
    if (endOnNotification) RequestDelayedDestruction();
    // Changes the push button at the moment another field loses the focus, which is between the
    // start of a press and the press itself.
    if (disableOnFocusOut && std::string(static_cast<const char*>(iData)) == "focus-out")
      button->SetSensitivity(CATDlgDisable);
  }
  void OnOK(CATCommand*, CATNotification*, CATCommandClientData) { g_DriverLog.push_back("OK"); }

  CATDlgEditor* name;
  CATDlgEditor* password;
  CATDlgEditor* status;
  CATDlgEditor* notes;
  CATDlgCombo* material;
  CATDlgCombo* owner;
  // Kept as the base type; code that needs the check button's own notifications has to cast it.
  CATDialog* single;
  CATDlgCheckButton* red;
  CATDlgCheckButton* blue;
  CATDlgRadioButton* round;
  CATDlgRadioButton* square;
  CATDlgSelectorList* list;
  CATDlgSelectorList* several;
  CATDlgMultiList* pairs;
  CATDlgPushButton* button;
  // Both switches are off by default. A test sets one before its first action to make the
  // callbacks interfere with what the driver is doing.
  bool endOnNotification = false;
  bool disableOnFocusOut = false;
};

class DialogDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters. Committing may send the last notifications of a field that an earlier
    // test left with the focus, so the log is emptied after it and recording starts last.
    CATDlgWidgetDriver::Commit();
    g_DriverLog.clear();
    CATDlgWidgetDriver::SetRecording(true);
  }
  void TearDown() override {
    CATDlgWidgetDriver::SetRecording(false);
    // A test whose dialog has already been destroyed sets the pointer to null, and the release is
    // skipped. The loop then runs so that pending destructions do not reach into the next test.
    if (dialog) dialog->Release();
    CATApplication::MainApplication()->RunUntilIdle();
  }
  CATDialog* Find(const std::string& iPath) { return CATDlgWidgetDriver::FindWidget(dialog, iPath); }
  // GoogleTest builds a new fixture object for each test, so the dialog is created before SetUp
  // runs and is not shared between tests.
  DriverTestDialog* dialog = new DriverTestDialog();
};

TEST_F(DialogDriverTest, DialogsAreFoundAliveAndNewestAndWidgetsByNameOrPath) {
  EXPECT_EQ(dialog, CATDlgWidgetDriver::FindLiveDialog("TSTDriverDialog"));
  DriverTestDialog* pNewer = new DriverTestDialog();
  EXPECT_EQ(pNewer, CATDlgWidgetDriver::FindLiveDialog("TSTDriverDialog")) << "the newest of a name";
  pNewer->RequestDelayedDestruction();
  // The older dialog is found as soon as the newer one has asked for its end, before the loop has
  // run and destroyed it.
  EXPECT_EQ(dialog, CATDlgWidgetDriver::FindLiveDialog("TSTDriverDialog")) << "one being destroyed is not found";
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("TSTOtherDialog"));
  EXPECT_EQ("no dialog TSTOtherDialog is open", CATDlgWidgetDriver::LastError());

  // Two containers holding the same attribute, as an object form and a part
  // form of one dialog do.
  CATDlgContainer* pFirst = new CATDlgContainer(dialog, "Form Attribute List Container");
  CATDlgContainer* pSecond = new CATDlgContainer(dialog, "Form Attribute List Container");
  // This field lies one frame deeper than the next one. The path "Form Attribute List
  // Container#1/item_number" still finds it, so a path may leave out a frame in between.
  CATDlgEditor* pNumber1 = new CATDlgEditor(new CATDlgFrame(pFirst, "Part"), "item_number");
  CATDlgEditor* pNumber2 = new CATDlgEditor(pSecond, "item_number");
  // Check buttons without name or resource identifier, one per line of a
  // list, as a product list makes them.
  CATDlgFrame* pLines = new CATDlgFrame(dialog, "Lines");
  CATDlgCheckButton* pLine1 = new CATDlgCheckButton(pLines, "");
  CATDlgCheckButton* pLine2 = new CATDlgCheckButton(pLines, "");
  // An empty error is a real expectation: a search that succeeds must also leave no message from
  // the failed one before it.
  struct FindCase {
    const char* path;
    CATDialog* found;
    const char* error;
  };
  // A number after # counts matches from 1, so #0 and #3 find nothing where there are two. A bare
  // # counts widgets that have neither name nor resource identifier: #1 is pLine1 although
  // is_standard has an empty name too, and Form/#1 finds nothing. A path must follow the tree, so
  // colours/round fails because round lies under shape.
  for (const FindCase& row : std::vector<FindCase>{
           {"item_name", dialog->name, ""},
           {"Form/colours/red", dialog->red, ""},
           {"colours/blue", dialog->blue, ""},
           {"is_standard", dialog->single, ""},
           {"item_number", nullptr,
            "item_number is ambiguous: 2 widgets of that name in TSTDriverDialog (add #1 to #2)"},
           {"Form Attribute List Container#2/item_number", pNumber2, ""},
           {"Form Attribute List Container#1/item_number", pNumber1, ""},
           {"item_number#2", pNumber2, ""},
           {"Form Attribute List Container#3/item_number", nullptr,
            "no widget Form Attribute List Container#3 in TSTDriverDialog"},
           {"colours/round", nullptr, "no widget colours/round in TSTDriverDialog"},
           {"nothing", nullptr, "no widget nothing in TSTDriverDialog"},
           {"#1", pLine1, ""},
           {"#2", pLine2, ""},
           {"Lines/#2", pLine2, ""},
           {"#3", nullptr, "no widget #3 in TSTDriverDialog"},
           {"#0", nullptr, "no widget #0 in TSTDriverDialog"},
           {"Form/#1", nullptr, "no widget Form/#1 in TSTDriverDialog"},
       }) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(row.found, Find(row.path));
    EXPECT_EQ(row.error, CATDlgWidgetDriver::LastError());
  }
  // The record and a refusal name a widget without name as it is found.
  CATDlgWidgetDriver::TakeRecord();
  EXPECT_EQ(S_OK, CATDlgWidgetDriver::Check(pLine2, true));
  pLine1->SetSensitivity(CATDlgDisable);
  EXPECT_EQ(E_ACCESSDENIED, CATDlgWidgetDriver::Check(pLine1, true));
  EXPECT_EQ("#1 is insensitive", CATDlgWidgetDriver::LastError());
  // The dialog does not watch pLine2, yet its notification is listed. The record is the driver's
  // own and does not depend on the callbacks that fill g_DriverLog.
  EXPECT_EQ((std::vector<std::string>{"check #2 on", "notification modify of #2", "refused: #1 is insensitive"}),
            CATDlgWidgetDriver::TakeRecord());
}

TEST_F(DialogDriverTest, TypingCallsTheInputCallbackAndLeavingTheFieldSendsModifyThenFocusOut) {
  // The first typing brings the focus and calls the input callback. The modify notification is
  // held back until the field is left.
  EXPECT_EQ(S_OK, CATDlgWidgetDriver::Type(dialog->name, "A1"));
  EXPECT_EQ("focus-in item_name, input item_name \"A1\"", DriverLogText());
  EXPECT_EQ(S_OK, CATDlgWidgetDriver::Type(dialog->name, "A12"));
  EXPECT_EQ("input item_name \"A12\"", DriverLogText()) << "the same field keeps the focus";
  EXPECT_EQ(S_OK, CATDlgWidgetDriver::Select(dialog->material, "Wood"));
  // Acting on another widget leaves the editor first, so its modify and focus-out come before the
  // combo's select.
  EXPECT_EQ("modify item_name, focus-out item_name, select material", DriverLogText());
  EXPECT_EQ("A12", CATDlgWidgetDriver::ShownValue(dialog->name));
  EXPECT_EQ("Wood", CATDlgWidgetDriver::ShownValue(dialog->material));
  EXPECT_EQ(2, dialog->material->GetSelect());

  // Into a field and out again without a change: no input, no modify.
  EXPECT_EQ(S_OK, CATDlgWidgetDriver::Edit(dialog->notes, 0, 0, ""));
  EXPECT_EQ("focus-in notes", DriverLogText());
  EXPECT_EQ(S_OK, CATDlgWidgetDriver::Commit(dialog->notes));
  EXPECT_EQ("focus-out notes", DriverLogText());
  EXPECT_EQ(S_OK, CATDlgWidgetDriver::Type(dialog->notes, "one\ntwo"));
  EXPECT_EQ(S_OK, CATDlgWidgetDriver::Commit(dialog->name)) << "not the field with the focus: nothing";
  EXPECT_EQ("focus-in notes, input notes \"one\ntwo\"", DriverLogText());
  EXPECT_EQ(S_OK, CATDlgWidgetDriver::Commit(dialog->notes));
  EXPECT_EQ("modify notes, focus-out notes", DriverLogText());
  // The callback received a real line break, while the shown value joins the lines of the editor
  // with "|".
  EXPECT_EQ("one|two", CATDlgWidgetDriver::ShownValue(dialog->notes));
  EXPECT_EQ(S_OK, CATDlgWidgetDriver::Commit());
  EXPECT_EQ("", DriverLogText()) << "no field has the focus any more";

  // An entry combo takes a typed text: no line selected, modify on leaving.
  dialog->owner->SetSelect(0, 0);
  EXPECT_EQ(S_OK, CATDlgWidgetDriver::Type(dialog->owner, "jones"));
  EXPECT_EQ(-1, dialog->owner->GetSelect());
  EXPECT_EQ(S_OK, CATDlgWidgetDriver::Press(dialog, "OK"));
  EXPECT_EQ("modify owner, OK", DriverLogText()) << "pressing OK leaves the field first";
  EXPECT_EQ("jones", CATDlgWidgetDriver::ShownValue(dialog->owner));
  // The record holds the actions and notifications, but no input callbacks. It also lists the
  // single-click of the combo, which the dialog does not watch. The empty edit of notes leaves
  // just its focus entries, and the program's own SetSelect leaves none. Modify of owner stands
  // before the press, which shows again that the field is left first.
  EXPECT_EQ((std::vector<std::string>{"notification focus-in of item_name", "type item_name \"A1\"",
                                      "type item_name \"A12\"", "notification modify of item_name",
                                      "notification focus-out of item_name", "select material #2 \"Wood\"",
                                      "notification select of material", "notification single-click of material",
                                      "notification focus-in of notes",
                                      "notification focus-out of notes", "notification focus-in of notes",
                                      "type notes \"one\ntwo\"", "notification modify of notes",
                                      "notification focus-out of notes", "type owner \"jones\"",
                                      "notification modify of owner", "press OK of TSTDriverDialog"}),
            CATDlgWidgetDriver::TakeRecord());
}

TEST_F(DialogDriverTest, WhatAPersonCouldNotDoIsRefusedAndChangesNothing) {
  dialog->square->SetSensitivity(CATDlgDisable);
  dialog->blue->SetVisibility(CATDlgHide);
  // The editor inside stays visible itself and just its frame is hidden. The expected refusal
  // still says "inside is hidden", so the state of the parents counts.
  CATDlgFrame* pHidden = new CATDlgFrame(dialog, "hidden frame");
  CATDlgEditor* pInside = new CATDlgEditor(pHidden, "inside");
  pHidden->SetVisibility(CATDlgHide);
  // The lambdas capture nothing, as they are stored in plain function pointers. The dialog and the
  // editor in the hidden frame therefore come in as arguments.
  struct RefusalCase {
    const char* what;
    HRESULT (*apply)(DriverTestDialog*, CATDialog*);
    HRESULT result;
    const char* reason;
  };
  // E_ACCESSDENIED stands for a widget whose state or style forbids the action, E_INVALIDARG for a
  // request that does not fit it, such as a missing line. A partly valid request is refused whole:
  // rows 0 and 3 of finishes select nothing, although row 0 exists.
  const std::vector<RefusalCase> cases = {
      {"a read-only editor", [](DriverTestDialog* d, CATDialog*) { return CATDlgWidgetDriver::Type(d->status, "x"); },
       E_ACCESSDENIED, "status is read-only"},
      {"an insensitive radio button", [](DriverTestDialog* d, CATDialog*) { return CATDlgWidgetDriver::Choose(d->square); },
       E_ACCESSDENIED, "square is insensitive"},
      {"a hidden check button", [](DriverTestDialog* d, CATDialog*) { return CATDlgWidgetDriver::Check(d->blue, true); },
       E_ACCESSDENIED, "blue is hidden"},
      {"an editor in a hidden frame", [](DriverTestDialog*, CATDialog* w) { return CATDlgWidgetDriver::Type(w, "x"); },
       E_ACCESSDENIED, "inside is hidden"},
      {"typing into a combo without the entry style",
       [](DriverTestDialog* d, CATDialog*) { return CATDlgWidgetDriver::Type(d->material, "Iron"); }, E_ACCESSDENIED,
       "material takes no typed text: choose one of its lines"},
      {"a line a combo does not have",
       [](DriverTestDialog* d, CATDialog*) { return CATDlgWidgetDriver::Select(d->material, "Iron"); }, E_INVALIDARG,
       "material has no line \"Iron\""},
      {"a line number a combo does not have",
       [](DriverTestDialog* d, CATDialog*) { return CATDlgWidgetDriver::Select(d->material, 3); }, E_INVALIDARG,
       "material has no line #3 (3 lines)"},
      {"two lines of a list of one selection",
       [](DriverTestDialog* d, CATDialog*) { return CATDlgWidgetDriver::SelectRows(d->list, {1, 2}); }, E_INVALIDARG,
       "units takes one selected line only"},
      {"a row a list does not have",
       [](DriverTestDialog* d, CATDialog*) { return CATDlgWidgetDriver::SelectRows(d->several, {0, 3}); }, E_INVALIDARG,
       "finishes has no line #3 (3 lines)"},
      {"activating a row a list does not have",
       [](DriverTestDialog* d, CATDialog*) { return CATDlgWidgetDriver::Activate(d->pairs, 2); }, E_INVALIDARG,
       "NameValueList has no line #2 (2 lines)"},
      {"a cell of a column that is not editable",
       [](DriverTestDialog* d, CATDialog*) { return CATDlgWidgetDriver::SetCell(d->pairs, 0, 0, "z"); },
       E_ACCESSDENIED, "NameValueList: column 0 is not editable"},
      {"a cell that does not exist",
       [](DriverTestDialog* d, CATDialog*) { return CATDlgWidgetDriver::SetCell(d->pairs, 2, 1, "z"); }, E_INVALIDARG,
       "NameValueList has no cell at row 2, column 1"},
      {"unchecking a radio button",
       [](DriverTestDialog* d, CATDialog*) { return CATDlgWidgetDriver::Check(d->round, false); }, E_INVALIDARG,
       "round is a radio button: a person unchecks it by choosing another"},
      {"two lines into a single-line editor",
       [](DriverTestDialog* d, CATDialog*) { return CATDlgWidgetDriver::Type(d->name, "a\nb"); }, E_INVALIDARG,
       "item_name holds one line only"},
      {"a dialog button that does not exist",
       [](DriverTestDialog* d, CATDialog*) { return CATDlgWidgetDriver::Press(d, "Help"); }, E_INVALIDARG,
       "TSTDriverDialog has no button Help"},
  };
  // Taken after the widgets were hidden and disabled, so a difference at the end could come only
  // from one of the refused operations.
  const std::string before = CATDlgWidgetDriver::Dump(dialog);
  for (const RefusalCase& row : cases) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(row.result, row.apply(dialog, pInside));
    EXPECT_EQ(row.reason, CATDlgWidgetDriver::LastError());
    // The log must be completely empty. A refused typing may not even give the field the focus, or
    // a focus-in would appear here.
    EXPECT_EQ("", DriverLogText());
    // TakeRecord hands over the entries and starts afresh, so each case sees its own refusal and
    // nothing from the one before.
    EXPECT_EQ((std::vector<std::string>{std::string("refused: ") + row.reason}), CATDlgWidgetDriver::TakeRecord());
  }
  EXPECT_EQ(before, CATDlgWidgetDriver::Dump(dialog));

  // Operations on a widget of another kind are errors of the script, not
  // refusals a person meets.
  EXPECT_EQ(E_INVALIDARG, CATDlgWidgetDriver::Press(dialog->name));
  EXPECT_EQ("item_name is not a push button", CATDlgWidgetDriver::LastError());
  EXPECT_EQ(E_INVALIDARG, CATDlgWidgetDriver::Check(dialog->material, true));
  EXPECT_EQ("material is not a check button", CATDlgWidgetDriver::LastError());
  // The editor is still empty, as the typing above was refused, so position 1 lies past its end.
  // The message gives the range from the position to position plus removed count, here 1 to 1.
  EXPECT_EQ(E_INVALIDARG, CATDlgWidgetDriver::Edit(dialog->name, 1, 0, "x"));
  EXPECT_EQ("no characters 1 to 1 in item_name", CATDlgWidgetDriver::LastError());

  // The whole dialog hidden: nothing in it can be reached, its buttons
  // neither.
  dialog->SetVisibility(CATDlgHide);
  EXPECT_EQ(E_ACCESSDENIED, CATDlgWidgetDriver::Type(dialog->name, "x"));
  // A button of the dialog window has no widget of its own, so the message names the button and
  // the dialog together.
  EXPECT_EQ(E_ACCESSDENIED, CATDlgWidgetDriver::Press(dialog, "OK"));
  EXPECT_EQ("OK of TSTDriverDialog cannot be pressed: the dialog is hidden or the button disabled",
            CATDlgWidgetDriver::LastError());
  // Covers everything since the loop: neither the wrong kinds of widget nor the hidden dialog
  // caused a callback.
  EXPECT_EQ("", DriverLogText());
}

TEST_F(DialogDriverTest, ThePasswordEditorHandsTheRealTextToItsCallbackAndShowsOnlyStars) {
  // An edit removes a number of characters at a position and inserts a text there. The last field
  // is the whole text the callback must receive, not just the inserted part.
  struct PasswordEdit {
    const char* what;
    int position;
    int removed;
    const char* inserted;
    const char* callback;
  };
  // What a person does with the cursor in the field: type at the end, put a
  // character in front, delete one in the middle, overtype a selection,
  // paste over everything, delete back to nothing.
  for (const PasswordEdit& edit : std::vector<PasswordEdit>{{"typed", 0, 0, "geim", "geim"},
                                                             {"inserted in front", 0, 0, "X", "Xgeim"},
                                                             {"inserted inside", 3, 0, "he", "Xgeheim"},
                                                             {"one deleted in the middle", 4, 1, "", "Xgehim"},
                                                             {"a selection overtyped", 1, 3, "w", "Xwim"},
                                                             {"pasted over everything", 0, 4, "pässwort", "pässwort"},
                                                             {"stars typed", 8, 0, "**", "pässwort**"},
                                                             {"deleted to nothing", 0, 10, "", ""}}) {
    SCOPED_TRACE(edit.what);
    // The edits build on each other, so their order matters. "Xgeheim" with one character removed
    // at 4 becomes "Xgehim"; replacing three characters from 1 with "w" then leaves "Xwim". The
    // typed stars are kept as real characters, which makes "pässwort**" ten characters long and
    // lets the last edit remove 10.
    EXPECT_EQ(S_OK, CATDlgWidgetDriver::Edit(dialog->password, edit.position, edit.removed, edit.inserted));
    std::string log = DriverLogText();
    // The first edit alone brings the focus to the field. Its prefix of 27 characters, separator
    // included, is cut off so that all rows compare in the same way.
    if (log.rfind("focus-in KDNLoginPassword, ", 0) == 0) log.erase(0, 27);
    EXPECT_EQ(std::string("input KDNLoginPassword \"") + edit.callback + "\"", log);
    // Stars are counted in characters, not bytes: "pässwort" shows 8 of them although it takes 9
    // bytes in UTF-8.
    EXPECT_EQ(std::string(CATUnicodeString(edit.callback).GetLengthInChar(), '*'),
              CATDlgWidgetDriver::ShownValue(dialog->password));
  }
  // Type replaces the whole content, and the field still has the focus from the edits, so the
  // input callback is the one entry in the log.
  EXPECT_EQ(S_OK, CATDlgWidgetDriver::Type(dialog->password, "geheim"));
  EXPECT_EQ("input KDNLoginPassword \"geheim\"", DriverLogText());
  EXPECT_EQ(S_OK, CATDlgWidgetDriver::Commit());
  EXPECT_EQ("modify KDNLoginPassword, focus-out KDNLoginPassword", DriverLogText());
  const std::string dump = CATDlgWidgetDriver::Dump(dialog);
  EXPECT_NE(std::string::npos, dump.find("editor \"KDNLoginPassword\" password: \"******\"")) << dump;
  // The record covers the whole test, so the texts in between are searched for as well as the
  // final one. The callback receives the real text, but the record must not contain it.
  for (const std::string& line : CATDlgWidgetDriver::TakeRecord()) {
    SCOPED_TRACE(line);
    for (const char* secret : {"geheim", "geim", "Xg", "pässwort", "wim"})
      EXPECT_EQ(std::string::npos, line.find(secret));
  }
  EXPECT_EQ(std::string::npos, dump.find("geheim"));
}

TEST_F(DialogDriverTest, ButtonsListsAndCellsSendTheirNotificationsInTheToolkitsOrder) {
  struct UserCase {
    const char* what;
    HRESULT (*apply)(DriverTestDialog*);
    const char* log;
    const char* shown;
  };
  // State carries over from row to row, so the order is part of the test. Checking a box that is
  // already on, or the radio button already chosen, is no click and sends nothing. Activating a
  // line sends select before activate, and selecting several rows at once sends a single select.
  const std::vector<UserCase> cases = {
      {"a single check box by its resource",
       [](DriverTestDialog* d) { return CATDlgWidgetDriver::Check(CATDlgWidgetDriver::FindWidget(d, "is_standard"), true); },
       "modify is_standard", "on"},
      {"checked again: no click", [](DriverTestDialog* d) { return CATDlgWidgetDriver::Check(d->single, true); }, "",
       "on"},
      {"one of check boxes", [](DriverTestDialog* d) { return CATDlgWidgetDriver::Check(d->red, true); }, "modify red",
       "on"},
      {"a radio button chosen", [](DriverTestDialog* d) { return CATDlgWidgetDriver::Choose(d->square); },
       "modify square", "on"},
      {"the chosen one again", [](DriverTestDialog* d) { return CATDlgWidgetDriver::Check(d->square, true); }, "", "on"},
      {"a selector list line by text", [](DriverTestDialog* d) { return CATDlgWidgetDriver::Select(d->list, "inch"); },
       "select units", "inch"},
      {"lines of a list of several", [](DriverTestDialog* d) { return CATDlgWidgetDriver::SelectRows(d->several, {2, 0}); },
       "select finishes", "matt|satin"},
      {"none selected", [](DriverTestDialog* d) { return CATDlgWidgetDriver::SelectRows(d->several, {}); },
       "select finishes", ""},
      {"a list line activated", [](DriverTestDialog* d) { return CATDlgWidgetDriver::Activate(d->list, 1); },
       "select units, activate units", "mm"},
      {"a row activated", [](DriverTestDialog* d) { return CATDlgWidgetDriver::Activate(d->pairs, 1); },
       "select NameValueList, activate NameValueList", "1"},
      {"a cell changed", [](DriverTestDialog* d) { return CATDlgWidgetDriver::SetCell(d->pairs, 0, 1, "7"); },
       "cell-modify NameValueList", "1"},
      {"a push button", [](DriverTestDialog* d) { return CATDlgWidgetDriver::Press(d->button); },
       "activate BDateSelection", "..."},
  };
  for (const UserCase& row : cases) {
    SCOPED_TRACE(row.what);
    // Gives the editor the focus and a changed text before each action. The entries this causes
    // are thrown away, so what remains must come from leaving the field and from the action
    // itself.
    CATDlgWidgetDriver::Type(dialog->name, row.what);
    DriverLogText();
    EXPECT_EQ(S_OK, row.apply(dialog));
    const std::string leave = "modify item_name, focus-out item_name";
    // An empty log in the row means that leaving the field is all that happens; even a check that
    // changes nothing takes the focus away first.
    EXPECT_EQ(*row.log ? leave + ", " + row.log : leave, DriverLogText()) << "the field is left first";
  }
  // Choosing square unchecked round without a notification: round is watched too, yet that row
  // logged just "modify square".
  EXPECT_EQ(CATDlgUncheck, dialog->round->GetState());
  // The shown value of a frame names the button that is on: red was checked and blue was not.
  EXPECT_EQ("red", CATDlgWidgetDriver::ShownValue(CATDlgWidgetDriver::FindWidget(dialog, "colours")));
  EXPECT_EQ("square", CATDlgWidgetDriver::ShownValue(CATDlgWidgetDriver::FindWidget(dialog, "shape")));
  CATUnicodeString cell;
  // The column comes first here and the row last, while SetCell above took row 0 and then column
  // 1. Both mean the same cell.
  dialog->pairs->GetColumnItem(1, cell, 0);
  EXPECT_EQ("7", cell.ConvertToStdString());
}

TEST_F(DialogDriverTest, TheDumpPrintsTheTreeWithKindsStatesAndValues) {
  // Reuses the test dialog as an empty shell: its form is ended and the loop run before new
  // widgets are added, so the dump contains just these. The widget members of pSmall must not be
  // used after that.
  DriverTestDialog* pSmall = new DriverTestDialog("TSTSmallDialog");
  CATDlgFrame* pForm = static_cast<CATDlgFrame*>(pSmall->GetChildFromChildNumber(1));
  pForm->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
  CATDlgFrame* pFrame = new CATDlgFrame(pSmall, "Login", CATDlgFraNoTitle);
  // The dump marks the frame itself as insensitive and does not repeat this on the widgets inside
  // it.
  pFrame->SetSensitivity(CATDlgDisable);
  // No title is set, so the label shows its own name, which is why "User " appears twice in its
  // line.
  new CATDlgLabel(pFrame, "User ");
  CATDlgCombo* pCombo = new CATDlgCombo(pFrame, "KDNLoginUser");
  pCombo->SetLine("smith");
  pCombo->SetLine("jones");
  // Lines count from 0, so this selects "jones", the line that carries the star in the dump.
  pCombo->SetSelect(1, 0);
  CATDlgEditor* pPassword = new CATDlgEditor(pFrame, "KDNLoginPassword", CATDlgEdtPassword);
  // Six characters give six stars; the dump must not contain the text itself.
  pPassword->SetText("secret");
  CATDlgEditor* pNotes = new CATDlgEditor(pFrame, "notes", CATDlgEdtMultiline | CATDlgEdtReadOnly);
  // Quotes and the line break check the escaping: both are printed with a backslash, which keeps
  // each widget on one line of the dump.
  pNotes->SetText("say \"hi\"\nbye");
  new CATDlgSeparator(pFrame, "line", CATDlgSepHorizontal);
  CATDlgCheckButton* pCheck = new CATDlgCheckButton(pFrame, "");
  pCheck->SetResourceID("is_standard");
  // A hidden widget is still printed, with its state. The dump describes the whole tree, not just
  // what a person could see.
  pCheck->SetVisibility(CATDlgHide);
  CATDlgSelectorList* pList = new CATDlgSelectorList(pFrame, "units");
  pList->SetLine("mm");
  pList->SetLine("inch");
  const int row = 1;
  // This list takes its selection as an array of row numbers with a count, here the single row 1,
  // while the combo above takes one number.
  pList->SetSelect(&row, 1, 0);
  CATDlgMultiList* pMulti = new CATDlgMultiList(pFrame, "pairs");
  const CATUnicodeString titles[] = {"Name", "Value"};
  pMulti->SetColumnTitles(2, titles);
  pMulti->SetColumnEditable(1, 1);
  pMulti->SetColumnItem(0, "a", "CATPart16x16", -1);
  pMulti->SetColumnItem(1, "1");
  const int first = 0;
  pMulti->SetSelect(&first, 1, 0);
  // Each level of the tree is indented by two more spaces, and a star marks a selected line or
  // row. States such as hidden or read-only stand before the colon and the value after it. The
  // separator has no value and so no colon.
  EXPECT_EQ(
      "dialog \"TSTSmallDialog\"\n"
      "  frame \"Login\" insensitive\n"
      "    label \"User \": \"User \"\n"
      "    combo \"KDNLoginUser\": \"jones\" lines [\"smith\", \"jones\"*]\n"
      "    editor \"KDNLoginPassword\" password: \"******\"\n"
      "    editor \"notes\" read-only: \"say \\\"hi\\\"\\nbye\"\n"
      "    separator \"line\"\n"
      "    check \"\" (resource is_standard) hidden: off\n"
      "    list \"units\": [\"mm\", \"inch\"*]\n"
      "    multilist \"pairs\": columns [\"Name\", \"Value\" editable]; row 0* [\"a\" icon CATPart16x16, \"1\"]\n",
      CATDlgWidgetDriver::Dump(pSmall));
  pSmall->Release();
}

TEST_F(DialogDriverTest, AWidgetPutOutOfReachWhileTheFocusLeavesIsNotPressed) {
  dialog->disableOnFocusOut = true;
  EXPECT_EQ(S_OK, CATDlgWidgetDriver::Type(dialog->name, "x"));
  // The press first takes the focus out of the editor, and that notification disables the button.
  // The driver must look at the button's state after this; had it looked only before, the press
  // would go through.
  EXPECT_EQ(E_ACCESSDENIED, CATDlgWidgetDriver::Press(dialog->button));
  EXPECT_EQ("BDateSelection is insensitive", CATDlgWidgetDriver::LastError());
  // No "activate BDateSelection" follows, so the program did not hear of the press.
  EXPECT_EQ("focus-in item_name, input item_name \"x\", modify item_name, focus-out item_name", DriverLogText());
}

TEST_F(DialogDriverTest, ACallbackMayEndTheDialogAndAnEndedWidgetIsNeverTouched) {
  dialog->endOnNotification = true;
  // The focus-in notification already asks the dialog to end. The typing and the selection after
  // it still succeed, because the widgets exist until the loop runs.
  EXPECT_EQ(S_OK, CATDlgWidgetDriver::Type(dialog->name, "x"));
  EXPECT_EQ(S_OK, CATDlgWidgetDriver::Select(dialog->material, 1));
  EXPECT_EQ("focus-in item_name, input item_name \"x\", modify item_name, focus-out item_name, select material",
            DriverLogText());
  // A dialog that has asked to end can no longer be found by name, although the next check shows
  // that its widgets are still alive.
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("TSTDriverDialog")) << "asked to end";
  CATDlgEditor* pName = dialog->name;
  EXPECT_TRUE(CATDlgWidgetDriver::IsAlive(pName));
  // The focus was on a widget of a dialog that ends.
  EXPECT_EQ(S_OK, CATDlgWidgetDriver::Type(pName, "y"));
  CATApplication::MainApplication()->RunUntilIdle();
  // The dialog was destroyed by the loop, so the pointer is cleared to keep TearDown from
  // releasing it a second time.
  dialog = nullptr;
  EXPECT_FALSE(CATDlgWidgetDriver::IsAlive(pName));
  // From here on pName points to freed memory. It may be handed to the driver, which answers that
  // the widget is gone, but must not be followed directly.
  EXPECT_EQ(E_INVALIDARG, CATDlgWidgetDriver::Type(pName, "z"));
  EXPECT_EQ("the widget is gone", CATDlgWidgetDriver::LastError());
  EXPECT_EQ(S_OK, CATDlgWidgetDriver::Commit()) << "the focus went with the widget";
  EXPECT_EQ("", CATDlgWidgetDriver::Dump(pName));
  // Throws away the entries that typing "y" left behind, as they are not part of what is checked
  // here.
  DriverLogText();
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature. The question is nested because a compiler
// without __has_feature could not parse it in the same condition.
#define KDN_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with this macro instead.
#define KDN_TEST_ASAN 1
#endif

#ifdef KDN_TEST_ASAN
// Built with the address sanitizer only, because without it a use of freed memory need not stop
// the process and the expected death might not come. It uses no fixture and makes its own dialog.
TEST(DialogDriverDeathTest, APlainPointerToADestroyedWidgetIsCaughtWhenUsed) {
  // The threadsafe style starts the test program anew for the dying process instead of continuing
  // from a plain fork, which is more reliable when other threads are running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  DriverTestDialog* pDialog = new DriverTestDialog("TSTDeathDialog");
  // The pointer is copied while the dialog is still alive; reading it through pDialog after the
  // release would itself be a use of freed memory.
  CATDlgEditor* pName = pDialog->name;
  pDialog->Release();
  // Caught by the address sanitizer (the memory is freed) or, first, by the
  // check of the object's type.
  EXPECT_DEATH(pName->SetText("after the end"), "heap-use-after-free|invalid vptr");
}
#endif

}  // namespace
