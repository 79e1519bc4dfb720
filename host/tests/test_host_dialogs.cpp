// The host's form lines, run in-process against a small form dialog that this
// test program registers as a command by class name: every widget kind filled
// and read back as a person would, the password typed from a file and never
// printed, what the widgets sent, the dump of the tree, the refusals and the
// lines that stop the run when the script is read.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "CATApplicationFrame.h"
#include "CATCommand.h"
#include "CATCommandCreation.h"
#include "CATDlgCheckButton.h"
#include "CATDlgCombo.h"
#include "CATDlgContainer.h"
#include "CATDlgDialog.h"
#include "CATDlgDocument.h"
#include "CATDlgEditor.h"
#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATDlgMultiList.h"
#include "CATDlgNotify.h"
#include "CATDlgPushButton.h"
#include "CATDlgRadioButton.h"
#include "CATDlgSelectorList.h"
#include "CATFrmLayout.h"
#include "CATMsgCatalog.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNDialogElementContainer.h"
#include "KDNDialogUtil.h"
#include "KDNHost.h"
#include "KDNHostScript.h"
#include "KDNHostTestSupport.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaFormElement.h"
#include "KDNSchemaUtil.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::CannedPeer;
using kdn_host_test::LinesStartingWith;

// What the form's password editor handed to the program, as the login form
// keeps it.
std::string g_HostFormPassword;
// Counts the handovers, so that a test can tell one delivery of the whole text from several
// partial ones. The host runs inside this process, so the count lives on from one run to the next
// within a test; SetUp sets it back to 0 before each test.
int g_HostFormPasswordCalls = 0;

// The password editor calls this with the text the program is to receive. It replaces what was
// there instead of adding to it, so the global holds the latest text and the counter tells how
// often it came. The second argument, the editor given at registration, is not used.
int HostFormPasswordInput(const CATUnicodeString& iText, void*) {
  g_HostFormPassword = iText.ConvertToStdString();
  g_HostFormPasswordCalls++;
  return 0;
}

// Reads the combo's field and not the index of a chosen line, so it works for a typed text as
// well: "jones" typed into owner comes back although "smith" is the combo's one line.
std::string HostFormLine(CATDlgCombo* iCombo) { return iCombo->GetField().ConvertToStdString(); }

// A form of every widget kind. OK shows a box with what the program reads
// (the password's length only) and ends the command with the dialog.
class HostFormDlg : public CATDlgDialog {
 public:
  // The order in which the widgets are made is the order in which both dumps list them and the
  // order "#N" counts in. Moving, adding or removing a widget here changes the expected dumps and
  // their totals (21 widgets, 24 lines). The callbacks are added last, when the widgets they name
  // exist.
  explicit HostFormDlg(CATDialog* iParent) : CATDlgDialog(iParent, "HostFormDlg") {
    CATDlgFrame* pForm = new CATDlgFrame(this, "Form", CATDlgFraNoTitle | CATDlgGridLayout);
    new CATDlgLabel(pForm, "Part number ");
    // Two containers of one name, each with an editor of one name, give the script something
    // ambiguous to address. Plain "item_number" is refused as 2 widgets; "item_number#2" and "Form
    // Attribute List Container#2/item_number" both reach numbers[1], the editor that OnOK reads.
    for (int i = 0; i < 2; i++) {
      CATDlgContainer* pContainer = new CATDlgContainer(pForm, "Form Attribute List Container");
      numbers[i] = new CATDlgEditor(pContainer, "item_number");
    }
    password = new CATDlgEditor(pForm, "KDNLoginPassword", CATDlgEdtPassword);
    // The program gets the typed text through this callback. What the editor itself shows is
    // masked, so OnOK takes the length from g_HostFormPassword and not from the widget.
    password->SetInputCallback(&HostFormPasswordInput, password);
    description = new CATDlgEditor(pForm, "description", CATDlgEdtMultiline);
    locked = new CATDlgEditor(pForm, "locked_by", CATDlgEdtReadOnly);
    // Read-only holds back the user, not the program: this text is set from code and stays, while
    // a script line that sets locked_by fails.
    locked->SetText("admin");
    material = new CATDlgCombo(pForm, "material", CATDlgCmbDropDown);
    // The lines count from 0: "" is #0, "Steel" #1 and "Wood" #2, so "#3" is refused with "3
    // lines". Without CATDlgCmbEntry this combo takes no typed text, unlike owner below.
    for (const char* pcLine : {"", "Steel", "Wood"}) material->SetLine(pcLine);
    owner = new CATDlgCombo(pForm, "owner", CATDlgCmbDropDown | CATDlgCmbEntry);
    owner->SetLine("smith");
    // The check box has an empty name, so the resource id is the one thing a script can find it
    // by. The verbose dump shows it as check "" with "resource is_standard" behind it.
    standard = new CATDlgCheckButton(pForm, "");
    standard->SetResourceID("is_standard");
    CATDlgFrame* pColours = new CATDlgFrame(pForm, "colours", CATDlgFraNoFrame | CATDlgFraNoTitle);
    // The frame around the boxes serves as a field of its own: "colours/red" addresses one box,
    // and the field "colours" reads as the boxes that are checked, here "red".
    red = new CATDlgCheckButton(pColours, "red");
    new CATDlgCheckButton(pColours, "blue");
    // The frame makes the two radio buttons one choice. "round" starts checked, so a script that
    // chooses "square" also has to see "round" go off, as the dump then shows.
    CATDlgFrame* pShape = new CATDlgFrame(pForm, "shape", CATDlgFraNoFrame | CATDlgFraNoTitle);
    (new CATDlgRadioButton(pShape, "round"))->SetState(CATDlgCheck, 0);
    square = new CATDlgRadioButton(pShape, "square");
    // With several lines selectable, "#0,#2" marks mm and inch. The field then reads "mm|inch",
    // and OnOK counts 2.
    units = new CATDlgSelectorList(pForm, "units", CATDlgLstMultisel);
    for (const char* pcLine : {"mm", "cm", "inch"}) units->SetLine(pcLine);
    // The items are added column by column, which gives row 0 colour/red and row 1 finish/matt.
    // Column 1 alone is editable, so a cell line for column 0 is refused; there is no multiple
    // selection, so "row 0,1" is refused too.
    pairs = new CATDlgMultiList(pForm, "NameValueList", CATDlgLstTitles);
    const CATUnicodeString Titles[] = {"Name", "Value"};
    pairs->SetColumnTitles(2, Titles);
    pairs->SetColumnEditable(1, 1);
    for (const char* pcName : {"colour", "finish"}) pairs->SetColumnItem(0, pcName);
    for (const char* pcValue : {"red", "matt"}) pairs->SetColumnItem(1, pcValue);
    date = new CATDlgPushButton(pForm, "BDateSelection");
    date->SetTitle("...");
    // The button starts insensitive, in step with the empty material. OnWidget keeps the two in
    // step afterwards, and a press before Wood is chosen fails the run.
    date->SetSensitivity(CATDlgDisable);
    // One method serves three publishers, so OnWidget has to look at the sender. The cast is
    // needed because the callback interface takes a pointer to a method of the command base class.
    const CATCommandMethod Method = (CATCommandMethod)&HostFormDlg::OnWidget;
    AddAnalyseNotificationCB(material, material->GetComboSelectNotification(), Method, nullptr);
    AddAnalyseNotificationCB(square, square->GetRadBModifyNotification(), Method, nullptr);
    AddAnalyseNotificationCB(numbers[1], numbers[1]->GetEditModifyNotification(), Method, nullptr);
    AddAnalyseNotificationCB(this, GetDiaOKNotification(), (CATCommandMethod)&HostFormDlg::OnOK, nullptr);
    SetVisibility(CATDlgShow);
  }
  // Choosing Wood makes the date button sensitive, as forms switch widgets
  // on and off.
  void OnWidget(CATCommand* iSender, CATNotification*, CATCommandClientData) {
    // Modifying the second number or choosing "square" arrives here as well and changes nothing.
    // Any material other than "Wood" switches the button off again, so the state follows the
    // present choice and not the history.
    if (iSender == material) date->SetSensitivity(HostFormLine(material) == "Wood" ? CATDlgEnable : CATDlgDisable);
  }
  // Collects what the program sees in the widgets into one line, which the tests find again in the
  // output as the text of a box. This proves that the script's input reached the widgets' own
  // state and not just the host's echo.
  void OnOK(CATCommand*, CATNotification*, CATCommandClientData) {
    // Room for 4 selected rows is enough for the 3 lines of units. GetSelect gives back how many
    // it filled in; the row numbers themselves are not looked at.
    std::vector<int> Rows(4, -1);
    const int iUnits = units->GetSelect(Rows.data(), 4);
    CATUnicodeString Cell;
    // Column 1 of row 1, the value of "finish": "matt" as built, "gloss" after the script's cell
    // line.
    pairs->GetColumnItem(1, Cell, 1);
    // The password goes in as a number of bytes, because this text is printed with the box and the
    // tests demand that the password is nowhere in the output. The count is of UTF-8 bytes: the 9
    // characters of the test password make 11.
    const std::string Read = "number " + numbers[1]->GetText().ConvertToStdString() + ", password of " +
                             std::to_string(g_HostFormPassword.size()) + " bytes, description lines " +
                             std::to_string(description->GetLineCount()) + ", material " + HostFormLine(material) +
                             ", owner " + HostFormLine(owner) + ", standard " +
                             (standard->GetState() == CATDlgCheck ? "on" : "off") + ", red " +
                             (red->GetState() == CATDlgCheck ? "on" : "off") + ", square " +
                             (square->GetState() == CATDlgCheck ? "on" : "off") + ", units " +
                             std::to_string(iUnits) + ", finish " + Cell.ConvertToStdString();
    // The box hangs below the dialog's father and not below the dialog, which is about to be
    // destroyed. DisplayBlocked comes back when the box is answered, so the box can be asked to go
    // right after it.
    CATDlgNotify* pBox = new CATDlgNotify(GetFather(), "HostFormRead", CATDlgNfyOK | CATDlgNfyInformation);
    pBox->DisplayBlocked(Read.c_str(), "Form");
    pBox->RequestDelayedDestruction();
    RequestDelayedDestruction();
    // The command stays alive as long as its form, so the form has to end it; otherwise it would
    // remain the running exclusive command. Both ends are requests carried out later, since this
    // method still runs on the dialog. A dialog made without a command has nothing to end here.
    if (owner_command) owner_command->RequestDelayedDestruction();
  }

  // The pointers are kept to read the widgets and to tell senders apart. This class does not
  // delete them; they are children of the dialog and go with it.
  CATDlgEditor* numbers[2] = {nullptr, nullptr};
  CATDlgEditor* password;
  CATDlgEditor* description;
  CATDlgEditor* locked;
  CATDlgCombo* material;
  CATDlgCombo* owner;
  CATDlgCheckButton* standard;
  CATDlgCheckButton* red;
  CATDlgRadioButton* square;
  CATDlgSelectorList* units;
  CATDlgMultiList* pairs;
  CATDlgPushButton* date;
  // HostFormCmd sets this after the constructor has returned, so code in the constructor still
  // finds it null.
  CATCommand* owner_command = nullptr;
};

// A command that lasts as long as its dialog: Activate opens the form and returns without asking
// for the command's end. The end comes from the form's OnOK or from Cancel. The two other commands
// here end themselves within Activate.
class HostFormCmd : public CATCommand {
 public:
  HostFormCmd() : CATCommand(nullptr, "HostFormCmd") { RequestStatusChange(CATCommandMsgRequestExclusiveMode); }
  CATStatusChangeRC Activate(CATCommand*, CATNotification*) override {
    // A command can be activated again when it gets the focus back, and must then keep the form
    // the user is filling instead of opening a second one.
    if (!m_pDialog) {
      m_pDialog = new HostFormDlg(CATApplicationFrame::GetFrame()->GetApplicationDocument());
      m_pDialog->owner_command = this;
    }
    return CATStatusChangeRCCompleted;
  }
  // Takes the form down together with the command. The check on the destruction request keeps a
  // dialog that has already been told to go, as OnOK does, from being told twice.
  CATStatusChangeRC Cancel(CATCommand*, CATNotification*) override {
    if (m_pDialog && !m_pDialog->IsDestructionRequested()) m_pDialog->RequestDelayedDestruction();
    RequestDelayedDestruction();
    return CATStatusChangeRCCompleted;
  }

 private:
  HostFormDlg* m_pDialog = nullptr;
};

// The name is "fctCreate" followed by the class name, the same pattern for the three commands
// given to CATImplementCommandCreation below. Keep the two in step when a command is renamed or
// added; the script names the class in its "command" line.
CATCommand* fctCreateHostFormCmd(void*) { return new HostFormCmd(); }

// Opens two windows of one document and a PDM window, and ends.
class HostWindowsCmd : public CATCommand {
 public:
  HostWindowsCmd() : CATCommand(nullptr, "HostWindowsCmd") { RequestStatusChange(CATCommandMsgRequestExclusiveMode); }
  CATStatusChangeRC Activate(CATCommand*, CATNotification*) override {
    for (const char* pcName : {"Part1.CATPart", "Part1.CATPart", "PDM Window"}) {
      // The layout keeps the window by a reference of its own: after the Release below, which
      // gives up the one from new, the windows are still there for the dumps. The window added
      // last is the current one, so the first dump marks "PDM Window".
      CATFrmWindow* pWindow = new CATFrmWindow(pcName);
      CATFrmLayout::GetCurrentLayout()->AddWindow(pWindow);
      pWindow->Release();
    }
    // The command is over before the script's next line, and the windows outlive it. The window
    // lines therefore act on the layout without a command running.
    RequestDelayedDestruction();
    return CATStatusChangeRCCompleted;
  }
};

CATCommand* fctCreateHostWindowsCmd(void*) { return new HostWindowsCmd(); }

// A dialog holding the schema form "FormsAll" of the form tests' schema,
// built field by field from the schema as the attribute dialogs build
// theirs. OK reads the form back and shows the fields' values in a box.
class HostSchemaFormDlg : public CATDlgDialog {
 public:
  // Builds the form until the first failure, which stays in m_hrBuild for Built() to report. A
  // constructor cannot return a result, so the dialog exists, and is shown, even when the build
  // failed; the caller has to ask.
  explicit HostSchemaFormDlg(CATDialog* iParent) : CATDlgDialog(iParent, "HostSchemaFormDlg") {
    CATDlgFrame* pFrame = new CATDlgFrame(this, "Form", CATDlgFraNoTitle | CATDlgGridLayout);
    KDNSchemaForm* pForm = nullptr;
    m_hrBuild = KDNSchemaUtil::GetFormPtr("FormsAll", &pForm);
    int iRow = 0;
    // The result is tested before pForm is used, because pForm is still null when the form was not
    // found. Form elements count from 1. iRow is handed on by address from element to element, so
    // that the fields of the grid follow one another.
    for (int i = 1; SUCCEEDED(m_hrBuild) && i <= pForm->GetFormElementCount(); i++) {
      KDNSchemaFormElement* pElement = nullptr;
      m_hrBuild = pForm->GetFormElementPtr(i, &pElement);
      if (SUCCEEDED(m_hrBuild))
        m_hrBuild = KDNDialogUtil::BuildDialogElement(pElement, pForm, pFrame, &iRow, &m_Fields, NULL_var, FALSE,
                                                      nullptr, FALSE, NULL_var, NULL_var, FALSE);
    }
    AddAnalyseNotificationCB(this, GetDiaOKNotification(), (CATCommandMethod)&HostSchemaFormDlg::OnOK, nullptr);
    SetVisibility(CATDlgShow);
  }
  // The list holds bare pointers and would not release anything itself, so the references
  // collected while building are given back here. CATIA lists count from 1 up to and including
  // Size().
  ~HostSchemaFormDlg() override {
    for (int i = 1; i <= m_Fields.Size(); i++) m_Fields[i]->Release();
  }
  bool Built() const { return SUCCEEDED(m_hrBuild); }
  // The values have to be fetched from the widgets before the loop reads the containers; GetValue
  // would otherwise not show what the script typed. The box text starts with one of three words:
  // "filled", "not filled", or "not read" when the fetching failed.
  void OnOK(CATCommand*, CATNotification*, CATCommandClientData) {
    unsigned char bFilled = TRUE;
    CATUnicodeString usFirstUnfilled;
    std::string Read = SUCCEEDED(KDNDialogUtil::UpdateValuesFromWidgets(&m_Fields, &bFilled, &usFirstUnfilled, FALSE))
                           ? std::string(bFilled ? "filled" : "not filled")
                           : std::string("not read");
    // The fixed list of names sets the order in the box, whatever the order in the schema. A name
    // without a field is left out silently, and a field that is not named here, such as site, does
    // not show up.
    for (const char* pcName : {"item_number", "description", "material", "released", "colour", "plant", "tags"})
      for (int i = 1; i <= m_Fields.Size(); i++) {
        KDNDialogElementContainer* pField = m_Fields[i];
        if (pField->GetName() != pcName) continue;
        std::string Value = pField->GetValue().ConvertToStdString();
        // A field with several values is read from its set and the single value is dropped. With
        // the two values A1 and C3 the loop adds "A1", then "|C3", and the box shows tags=A1|C3.
        if (pField->IsValueSet()) {
          Value.clear();
          const CATListValCATUnicodeString& Values = pField->GetValueSet();
          for (int v = 1; v <= Values.Size(); v++) Value += (v > 1 ? "|" : "") + Values[v].ConvertToStdString();
        }
        Read += std::string(", ") + pcName + "=" + Value;
      }
    CATDlgNotify* pBox = new CATDlgNotify(GetFather(), "HostSchemaFormRead", CATDlgNfyOK | CATDlgNfyInformation);
    pBox->DisplayBlocked(Read.c_str(), "Form");
    pBox->RequestDelayedDestruction();
    RequestDelayedDestruction();
  }

 private:
  // The first failure of the build. The loop stops on it, so a later success cannot cover it up.
  HRESULT m_hrBuild = S_OK;
  CATListPtrKDNDialogElementContainer m_Fields;
};

class HostSchemaFormCmd : public CATCommand {
 public:
  HostSchemaFormCmd() : CATCommand(nullptr, "HostSchemaFormCmd") {
    RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  }
  // Unlike HostFormCmd this command ends at once and leaves the dialog open on its own, which is
  // why the dialog's OnOK has no command to end. A form that could not be built is taken down
  // here, before a script could work on half of it.
  CATStatusChangeRC Activate(CATCommand*, CATNotification*) override {
    HostSchemaFormDlg* pDialog = new HostSchemaFormDlg(CATApplicationFrame::GetFrame()->GetApplicationDocument());
    if (!pDialog->Built()) pDialog->RequestDelayedDestruction();
    RequestDelayedDestruction();
    return CATStatusChangeRCCompleted;
  }
};

CATCommand* fctCreateHostSchemaFormCmd(void*) { return new HostSchemaFormCmd(); }

}  // namespace

// These lines stand between two unnamed namespaces so that what the macro declares does not get
// internal linkage from them. The functions above can still be named here, since this is the same
// source file.
CATImplementCommandCreation(HostFormCmd);
CATImplementCommandCreation(HostWindowsCmd);
CATImplementCommandCreation(HostSchemaFormCmd);

namespace {

// A space, dollar signs and two letters outside ASCII show up any splitting, expanding or recoding
// on the way. It has 9 characters, hence 9 asterisks in the dumps, and 11 bytes in UTF-8, hence
// the 11 in the box.
const char* const kHostFormPassword = "Pä$$ wörd";

class HostDialogs : public ::testing::Test {
 protected:
  // The password file has to be private to its owner, since the host refuses one that others can
  // read. The line break at its end is not part of the password: the program must receive 11
  // bytes, not 12.
  void SetUp() override {
    g_HostFormPassword.clear();
    g_HostFormPasswordCalls = 0;
    m_PasswordFile = m_Peer.Root() + "/work/password.txt";
    kdn_test::WritePrivateFile(m_PasswordFile, std::string(kHostFormPassword) + "\n");
  }
  // bVerbose: with the internals (commands, notifications, widget trees).
  int Run(const std::vector<std::string>& iActions, std::string* pOutput, bool bVerbose = true) {
    std::ostringstream Out;
    // The host runs in this process and writes into a string, so the tests can read both its
    // output and the globals the form filled. The output is handed back for failed runs too, since
    // the refusals are checked in it.
    const int iExit = KDNHost::Run(m_Peer.WriteScript(iActions), Out, bVerbose);
    *pOutput = Out.str();
    return iExit;
  }
  // The lines of one action: from its echo to its outcome.
  static std::vector<std::string> ActionOf(const std::string& iOutput, const std::string& iEcho) {
    // Starts at the first echo that equals iEcho and ends with the first line beginning with "= ",
    // which is included. An echo that never appears gives an empty list, so a comparison with the
    // expected lines fails visibly.
    std::vector<std::string> Lines;
    bool bIn = false;
    for (const std::string& Line : kdn_host_test::Lines(iOutput)) {
      if (Line == "> " + iEcho) bIn = true;
      if (!bIn) continue;
      Lines.push_back(Line);
      if (Line.rfind("= ", 0) == 0) break;
    }
    return Lines;
  }

  CannedPeer m_Peer;
  std::string m_PasswordFile;
};

// A person fills every widget kind of the form, reads it back and presses
// OK: the program reads what was typed, chosen and checked; the password
// came from a file, reached the program whole and appears nowhere in the
// output.
TEST_F(HostDialogs, AScriptFillsEveryWidgetKindReadsItBackAndConfirms) {
  std::string Output;
  // The order of the lines matters: the date button is checked as insensitive before Wood is
  // chosen and as sensitive after it, and pressing it works only then. The reading lines come
  // after all the input, so they also show that no later line disturbed an earlier field.
  const int iExit =
      Run({"command HostFormCmd",
           "dialog HostFormDlg set \"Form Attribute List Container#2/item_number\" P-100",
           "dialog HostFormDlg set KDNLoginPassword @" + m_PasswordFile,
           "dialog HostFormDlg set description \"first line|second line\"",
           "expect insensitive HostFormDlg BDateSelection",
           "dialog HostFormDlg select material Wood",
           "expect sensitive HostFormDlg BDateSelection",
           "dialog HostFormDlg press BDateSelection",
           "dialog HostFormDlg type owner jones",
           "dialog HostFormDlg commit owner",
           "dialog HostFormDlg check is_standard on",
           "dialog HostFormDlg check colours/red on",
           "dialog HostFormDlg choose shape square",
           "dialog HostFormDlg select units \"#0,#2\"",
           "dialog HostFormDlg cell NameValueList 1 1 gloss",
           "dialog HostFormDlg activate NameValueList 1",
           "expect field HostFormDlg item_number#2 P-100",
           "expect field HostFormDlg KDNLoginPassword *********",
           "expect field HostFormDlg description \"first line|second line\"",
           "expect field HostFormDlg material Wood",
           "expect field HostFormDlg owner jones",
           "expect field HostFormDlg is_standard on",
           "expect field HostFormDlg colours red",
           "expect field HostFormDlg shape square",
           "expect field HostFormDlg units mm|inch",
           "expect field HostFormDlg NameValueList 1",
           "dump dialog HostFormDlg",
           "dialog HostFormDlg press OK"},
          &Output);
  // An "expect" line that is not met fails the run, so this one result covers all of those in the
  // script.
  EXPECT_EQ(iExit, KDNHost::kSucceeded) << Output;
  EXPECT_EQ(g_HostFormPassword, kHostFormPassword) << "the whole password, as the file holds it";
  // The editor hands over the finished text once, not once per character typed.
  EXPECT_EQ(g_HostFormPasswordCalls, 1);
  EXPECT_EQ(Output.find("Pä$$"), std::string::npos) << Output;
  // Moving to the password field makes the user leave item_number, which sends its modify and
  // focus-out first. The password's own modify is missing, because its editor still has the focus
  // when the action ends.
  EXPECT_EQ(ActionOf(Output, "dialog HostFormDlg set KDNLoginPassword @" + m_PasswordFile),
            (std::vector<std::string>{"> dialog HostFormDlg set KDNLoginPassword @" + m_PasswordFile,
                                      "  notification modify of item_number",
                                      "  notification focus-out of item_number",
                                      "  notification focus-in of KDNLoginPassword",
                                      "= ok: KDNLoginPassword typed in HostFormDlg from a file"}));
  // Leaving the editor sends its modify and focus-out before the combo's
  // select (whose callback switches the date button on) and the click that
  // chose the line.
  EXPECT_EQ(ActionOf(Output, "dialog HostFormDlg select material Wood"),
            (std::vector<std::string>{"> dialog HostFormDlg select material Wood",
                                      "  notification modify of description",
                                      "  notification focus-out of description",
                                      "  notification select of material",
                                      "  notification single-click of material",
                                      "= ok: \"Wood\" of material selected in HostFormDlg"}));
  // The activation of a row selects it first, as a double click does. Rows count from 0, and the
  // outcome names the row by its first column, so row 1 is "finish".
  EXPECT_EQ(ActionOf(Output, "dialog HostFormDlg activate NameValueList 1"),
            (std::vector<std::string>{"> dialog HostFormDlg activate NameValueList 1",
                                      "  notification select of NameValueList",
                                      "  notification activate of NameValueList",
                                      "= ok: row 1 (finish) of the list activated in HostFormDlg"}));
  // An asterisk behind a text marks a selected line or row. The total of 21 counts the frames and
  // containers too, but not the dialog itself.
  EXPECT_EQ(ActionOf(Output, "dump dialog HostFormDlg"),
            (std::vector<std::string>{
                "> dump dialog HostFormDlg",
                "  dialog \"HostFormDlg\"",
                "    frame \"Form\"",
                "      label \"Part number \": \"Part number \"",
                "      container \"Form Attribute List Container\"",
                "        editor \"item_number\": \"\"",
                "      container \"Form Attribute List Container\"",
                "        editor \"item_number\": \"P-100\"",
                "      editor \"KDNLoginPassword\" password: \"*********\"",
                "      editor \"description\": \"first line\\nsecond line\"",
                "      editor \"locked_by\" read-only: \"admin\"",
                "      combo \"material\": \"Wood\" lines [\"\", \"Steel\", \"Wood\"*]",
                "      combo \"owner\": \"jones\" lines [\"smith\"]",
                "      check \"\" (resource is_standard): on",
                "      frame \"colours\"",
                "        check \"red\": on",
                "        check \"blue\": off",
                "      frame \"shape\"",
                "        radio \"round\": off",
                "        radio \"square\": on",
                "      list \"units\": [\"mm\"*, \"cm\", \"inch\"*]",
                "      multilist \"NameValueList\": columns [\"Name\", \"Value\" editable]; row 0 [\"colour\", \"red\"]; "
                "row 1* [\"finish\", \"gloss\"]",
                "      button \"BDateSelection\": \"...\"",
                "= ok: 21 widgets in HostFormDlg"}));
  // The ends of the command and the dialog are printed ahead of the box, although OnOK shows the
  // box before it asks for them. With no answer queued, the host answers the box with its default,
  // OK.
  EXPECT_EQ(ActionOf(Output, "dialog HostFormDlg press OK"),
            (std::vector<std::string>{
                "> dialog HostFormDlg press OK",
                "  command ended: HostFormCmd",
                "  dialog destroyed: HostFormDlg",
                "  box information \"Form\": number P-100, password of 11 bytes, description lines 2, material Wood, "
                "owner jones, standard on, red on, square on, units 2, finish gloss -> OK (no answer queued: the safe "
                "default)",
                "= ok: OK pressed in HostFormDlg"}));
}

// Without the verbose switch the user's view: the dialog opening and
// closing by its title, no command, notification or session event, and the
// dialog as the user reads it: every field by its label (by its kind, text
// or choice, where it has none: never the widget's name), what it shows, the hidden widgets and the
// labels the fields take left out, the button a user cannot press marked.
TEST_F(HostDialogs, WithoutTheSwitchTheUserSeesTheDialogNotItsWidgets) {
  std::string Output;
  const int iExit = Run({"command HostFormCmd",
                         "dialog HostFormDlg set \"Form Attribute List Container#2/item_number\" P-100",
                         "dialog HostFormDlg set KDNLoginPassword @" + m_PasswordFile,
                         "dialog HostFormDlg set description \"first line|second line\"",
                         "dialog HostFormDlg check colours/red on", "dialog HostFormDlg choose shape square",
                         "dialog HostFormDlg select units \"#0,#2\"", "dialog HostFormDlg row NameValueList 1",
                         "dump dialog HostFormDlg", "dialog HostFormDlg press OK"},
                        &Output, false);
  EXPECT_EQ(iExit, KDNHost::kSucceeded) << Output;
  EXPECT_EQ(Output.find("Pä$$"), std::string::npos) << Output;
  // The quote after "editor" and "frame" ties the search to the form in which the widget tree
  // prints them, so that the plain words in a text for the user would not count as internals.
  for (const char* pcInternal : {"command started", "command ended", "dialog built", "dialog destroyed",
                                 "notification ", "event: ", "editor \"", "frame \""})
    EXPECT_EQ(Output.find(pcInternal), std::string::npos) << pcInternal << "\n" << Output;
  EXPECT_EQ(ActionOf(Output, "command HostFormCmd"),
            (std::vector<std::string>{"> command HostFormCmd", "  dialog HostFormDlg opened", "= ok: HostFormCmd made"}))
      << Output;
  // The 24 lines include the dialog's own line. The script merely selects row 1 here, so its value
  // is still "matt"; the button's brackets hold its title "..." and the mark that it is disabled.
  EXPECT_EQ(ActionOf(Output, "dump dialog HostFormDlg"),
            (std::vector<std::string>{"> dump dialog HostFormDlg",
                                      "  dialog HostFormDlg",
                                      "    Part number",
                                      "    text: \"\"",
                                      "    text: \"P-100\"",
                                      "    text: \"*********\"",
                                      "    text:",
                                      "      | first line",
                                      "      | second line",
                                      "    text: \"admin\" (read-only)",
                                      "    choice: \"\" (choices \"\", \"Steel\", \"Wood\")",
                                      "    choice: \"\" (choices \"smith\")",
                                      "    [ ] (an option without text)",
                                      "    [x] (an option without text)",
                                      "    [ ] (an option without text)",
                                      "    ( ) (an option without text)",
                                      "    (o) (an option without text)",
                                      "    list:",
                                      "      \"mm\" (selected)",
                                      "      \"cm\"",
                                      "      \"inch\" (selected)",
                                      "    list: columns \"Name\", \"Value\"",
                                      "      row 0: \"colour\", \"red\"",
                                      "      row 1 (selected): \"finish\", \"matt\"",
                                      "    [... (disabled)]",
                                      "= ok: HostFormDlg as the user sees it, 24 lines"}))
      << Output;
  // Nothing was chosen or typed in the two combos, so both read as empty, owner too, although it
  // has the line "smith". The check box is_standard was not touched and reads off.
  EXPECT_EQ(ActionOf(Output, "dialog HostFormDlg press OK"),
            (std::vector<std::string>{
                "> dialog HostFormDlg press OK", "  dialog HostFormDlg closed",
                "  box information \"Form\": number P-100, password of 11 bytes, description lines 2, material , owner , "
                "standard off, red on, square on, units 2, finish matt -> OK (no answer queued: the safe default)",
                "= ok: OK pressed in HostFormDlg"}))
      << Output;
}

// What a person could not do fails the run with the reason; so do names
// that find no widget or more than one, and a password written into the
// script (its echo masked all the same).
TEST_F(HostDialogs, RefusalsAndAddressesThatFail) {
  struct Row {
    std::string action;
    std::string failure;
  } Rows[] = {
      {"dialog HostFormDlg set locked_by me", "= FAILED: locked_by is read-only"},
      {"dialog HostFormDlg press BDateSelection", "= FAILED: BDateSelection is insensitive"},
      {"dialog HostFormDlg type material Iron", "= FAILED: material takes no typed text: choose one of its lines"},
      {"dialog HostFormDlg select material Iron", "= FAILED: material has no line \"Iron\""},
      {"dialog HostFormDlg select material \"#3\"", "= FAILED: material has no line #3 (3 lines)"},
      {"dialog HostFormDlg select material \"#1,2\"", "= FAILED: material has no line \"#1,2\""},
      {"dialog HostFormDlg cell NameValueList 0 0 x", "= FAILED: NameValueList: column 0 is not editable"},
      {"dialog HostFormDlg row NameValueList 0,1", "= FAILED: NameValueList takes one selected line only"},
      {"dialog HostFormDlg set material Wood",
       "= FAILED: material is no editor: a combo takes \"select\" or \"type\", a list \"select\" or \"row\""},
      {"dialog HostFormDlg set item_number P-1",
       "= FAILED: item_number is ambiguous: 2 widgets of that name in HostFormDlg (add #1 to #2)"},
      {"dialog HostFormDlg choose shape triangle", "= FAILED: no widget shape/triangle in HostFormDlg"},
      {"dialog HostFormDlg set KDNLoginPassword geheim",
       "= FAILED: the password field KDNLoginPassword takes its text from a file only: dialog HostFormDlg set "
       "KDNLoginPassword @FILE"},
      {"dialog HostFormDlg set KDNLoginPassword @/nonexistent/pw.txt",
       "= FAILED: the password file /nonexistent/pw.txt cannot be read"},
      // A pipe would wait for a writer for ever, a device never ends.
      {"dialog HostFormDlg set KDNLoginPassword @" + m_Peer.Root() + "/work/pipe",
       "= FAILED: the password file " + m_Peer.Root() + "/work/pipe is not a regular file"},
      {"dialog HostFormDlg set description @/dev/zero", "= FAILED: the file /dev/zero is not a regular file"},
      {"dialog HostFormDlg set KDNLoginPassword @" + m_Peer.Root() + "/work/shared.txt",
       "= FAILED: the password file " + m_Peer.Root() +
           "/work/shared.txt can be read by others: make it readable by you only (chmod 600)"},
      {"expect field HostFormDlg locked_by nobody",
       "= FAILED: expected locked_by to show \"nobody\", it shows \"admin\""},
      {"expect sensitive HostFormDlg BDateSelection",
       "= FAILED: expected \"...\" sensitive, it is insensitive"},
      {"dialog HostOtherDlg set item_number x", "= FAILED: no dialog HostOtherDlg is open"},
  };
  // Mode 0600 makes the pipe private, so the refusal can only come from its not being a regular
  // file and not from its permissions.
  ASSERT_EQ(::mkfifo((m_Peer.Root() + "/work/pipe").c_str(), 0600), 0);
  // The mode is then set to 0644 outright, because the one a new file gets depends on the umask.
  // The content is the word searched for below, so printing the refused file's text would be
  // noticed.
  kdn_test::WriteFile(m_Peer.Root() + "/work/shared.txt", "geheim\n");
  ::chmod((m_Peer.Root() + "/work/shared.txt").c_str(), 0644);
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.action);
    std::string Output;
    // Each row runs from the start with a form of its own, so a refusal cannot spoil the next row.
    // The failing line ends the run, which makes its outcome the last one in the output.
    EXPECT_EQ(Run({"command HostFormCmd", r.action}, &Output), KDNHost::kActionFailed) << Output;
    const std::vector<std::string> Outcomes = LinesStartingWith(Output, {"= "});
    // back() on an empty list is undefined, so the test has to stop here if the run printed no
    // outcome.
    ASSERT_FALSE(Outcomes.empty()) << Output;
    EXPECT_EQ(Outcomes.back(), r.failure) << Output;
    EXPECT_EQ(Output.find("geheim"), std::string::npos) << Output;
  }
  // The count covers all rows, since SetUp runs once for the whole test: no refused password line
  // got as far as the program.
  EXPECT_EQ(g_HostFormPasswordCalls, 0);
}

// The user hides, minimises, restores and activates the windows of the
// layout; a name several windows share takes "#N".
TEST_F(HostDialogs, WindowsAreHiddenMinimizedRestoredAndActivated) {
  std::string Output;
  // Hiding "#1" does not renumber the windows: "#2" still means the second one afterwards.
  // Activating the minimized PDM window brings it back to 800x600 and makes it current, while
  // restoring "#1" shows that window again without taking the current place.
  const int iExit = Run({"command HostWindowsCmd", "dump windows", "window Part1.CATPart#1 hide",
                         "window \"PDM Window\" minimize", "window Part1.CATPart#2 activate", "dump windows",
                         "window \"PDM Window\" activate", "window Part1.CATPart#1 restore", "dump windows"},
                        &Output);
  EXPECT_EQ(iExit, KDNHost::kSucceeded) << Output;
  const std::vector<std::string> Dumps = LinesStartingWith(Output, {"  1. ", "  2. ", "  3. "});
  EXPECT_EQ(Dumps, (std::vector<std::string>{"  1. \"Part1.CATPart\" 800x600",
                                             "  2. \"Part1.CATPart\" 800x600",
                                             "  3. \"PDM Window\" current 800x600",
                                             "  1. \"Part1.CATPart\" hidden 800x600",
                                             "  2. \"Part1.CATPart\" current 800x600",
                                             "  3. \"PDM Window\" minimized 0x0",
                                             "  1. \"Part1.CATPart\" 800x600",
                                             "  2. \"Part1.CATPart\" 800x600",
                                             "  3. \"PDM Window\" current 800x600"}))
      << Output;
  struct Row {
    const char* pcAction;
    const char* pcFailure;
  } Rows[] = {
      {"window Part1.CATPart hide", "= FAILED: Part1.CATPart is ambiguous: 2 windows of that name (add #1 to #2)"},
      {"window Part1.CATPart#3 hide", "= FAILED: no window Part1.CATPart#3 is open"},
      {"window Part2.CATPart restore", "= FAILED: no window Part2.CATPart is open"},
  };
  // The ambiguity is reported as 2 windows on every new run, not 4 or 6, so a run does not meet
  // the windows of the one before it, although all share this process.
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcAction);
    EXPECT_EQ(Run({"command HostWindowsCmd", r.pcAction}, &Output), KDNHost::kActionFailed) << Output;
    EXPECT_EQ(LinesStartingWith(Output, {"= "}).back(), r.pcFailure);
  }
  // Minimized and hidden differ: the script above activated the minimized PDM window, but a hidden
  // one offers the user nothing to click, so it needs a restore first.
  EXPECT_EQ(Run({"command HostWindowsCmd", "window \"PDM Window\" hide", "window \"PDM Window\" activate"}, &Output),
            KDNHost::kActionFailed);
  EXPECT_EQ(LinesStartingWith(Output, {"= "}).back(),
            "= FAILED: PDM Window is hidden: the user cannot activate it (restore it first)");
}

// A form built from the schema's form definition, driven by a script: the
// fields are found by their attribute names (the check box of a frame and
// the radio button by their items, shown by their display names), filled,
// read back by the form's own readers and mapped to the data source's names.
TEST_F(HostDialogs, AScriptDrivesAFormBuiltFromTheSchema) {
  const std::string FormsFixture = kdn_test::SourceDir() + "/KDNUI/tests/KDNUIBase/fixtures";
  kdn_current_schema_test::SchemaXml Xml;
  Xml.Add(kdn_test::ReadFile(FormsFixture + "/forms-schema.xml"));
  // The fixture names a fixed exchange folder; it is replaced by the peer's own, so that the test
  // works inside its own directory.
  Xml.Replace("/tmp/kdn-minimal-xmap", m_Peer.ExchangeFolder());
  const std::string SchemaFile = m_Peer.Root() + "/work/forms-schema.xml";
  kdn_test::WriteFile(SchemaFile, Xml.Text());
  std::vector<std::string> Lines = m_Peer.SetupLines();
  // The peer's setup puts its schema line first, and this overwrites it with the forms schema. If
  // SetupLines ever begins with another line, that one would be lost here. Because of the changed
  // setup the script is written out below and not through Run().
  Lines[0] = "schema " + SchemaFile;
  Lines.push_back("set CATMsgCatalogPath " + FormsFixture + ":" + kdn_test::SourceDir() + "/resources/msgcatalog");
  for (const char* pcLine :
       {"command HostSchemaFormCmd", "dialog HostSchemaFormDlg set item_number P-200",
        "dialog HostSchemaFormDlg set description \"one|two\"", "dialog HostSchemaFormDlg select material Brass",
        "dialog HostSchemaFormDlg check released on", "dialog HostSchemaFormDlg choose colour Copper",
        "dialog HostSchemaFormDlg select plant Steel", "dialog HostSchemaFormDlg select tags \"#1,#3\"",
        "expect field HostSchemaFormDlg material Brass", "expect field HostSchemaFormDlg colour Copper",
        "expect field HostSchemaFormDlg site Berlin", "dialog HostSchemaFormDlg press OK"})
    Lines.push_back(pcLine);
  std::string Script;
  for (const std::string& Line : Lines) Script += Line + "\n";
  const std::string ScriptFile = m_Peer.Root() + "/work/schema-form.kdn";
  kdn_test::WriteFile(ScriptFile, Script);
  // The catalogues of the form tests' display names, not those another test
  // of this program read before.
  CATMsgCatalog::ResetCache();
  std::ostringstream Out;
  EXPECT_EQ(KDNHost::Run(ScriptFile, Out, true), KDNHost::kSucceeded) << Out.str();
  // The catalogues are dropped again after the run, so that later tests in this process do not get
  // the display names of this one.
  CATMsgCatalog::ResetCache();
  const std::vector<std::string> Boxes = LinesStartingWith(Out.str(), {"  box "});
  ASSERT_EQ(Boxes.size(), 1u) << Out.str();
  EXPECT_EQ(Boxes[0],
            "  box information \"Form\": filled, item_number=P-200, description=one|two, material=B2, released=Y, "
            "colour=C3, plant=A1, tags=A1|C3 -> OK (no answer queued: the safe default)")
      << Out.str();
}

// The form lines are checked when the script is read; the echo of a
// password typed into the login's password field is masked.
TEST(HostDialogsScript, FormLinesAreCheckedWhenTheScriptIsRead) {
  struct Row {
    const char* pcText;
    const char* pcError;  // "" for a line that is right
  } Rows[] = {
      {"dialog D set F text\n", ""},
      {"dialog D set \"Form Attribute List Container#2/F\" @pw.txt\n", ""},
      {"dialog D select F \"#1,#3\"\n", ""},
      {"dialog D select F \"#hash text\"\n", ""},
      {"dialog D row F 0,2\n", ""},
      {"dialog D cell F 1 2 \"a b\"\n", ""},
      {"dialog D press OK\n", ""},
      {"dialog D press WindowClose\n", ""},
      {"expect field D F \"\"\n", ""},
      {"dump dialog D\n", ""},
      {"window \"PDM Window\" minimize\n", ""},
      {"dump windows\n", ""},
      {"window W close\n", ""},
      {"window W\n", "line 1: usage: window NAME hide|minimize|restore|activate"},
      {"dump windows all\n", "line 1: usage: dump windows"},
      {"dialog D\n",
       "line 1: usage: dialog NAME set|commit|select|type|check|choose|row|activate|column|cell|menu|press|help FIELD ..."},
      {"dialog D set F\n", "line 1: usage: dialog NAME set FIELD TEXT|@FILE"},
      {"dialog D set F @\n", "line 1: the file to read the text from is missing after \"@\""},
      {"dialog D set \"\" x\n", "line 1: usage: dialog NAME set FIELD TEXT|@FILE"},
      {"dialog D check F yes\n", "line 1: usage: dialog NAME check FIELD on|off"},
      {"dialog D select F #1\n", "line 1: usage: dialog NAME select FIELD TEXT|\"#LINE[,#LINE...]\""},
      {"dialog D row F 1,x\n", "line 1: usage: dialog NAME row FIELD ROW[,ROW...]"},
      {"dialog D activate F -1\n", "line 1: usage: dialog NAME activate FIELD ROW"},
      {"dialog D cell F 1 x t\n", "line 1: usage: dialog NAME cell FIELD ROW COLUMN TEXT"},
      {"dialog D commit F G\n", "line 1: usage: dialog NAME commit FIELD"},
      {"expect field D F\n", "line 1: usage: expect field DIALOG FIELD VALUE"},
      {"expect insensitive D\n", "line 1: usage: expect sensitive|insensitive DIALOG WIDGET"},
      {"dump dialog\n", "line 1: usage: dump dialog NAME"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcText);
    KDNHostScript Script;
    std::string Error;
    EXPECT_EQ(Script.Parse(r.pcText, &Error), !*r.pcError);
    EXPECT_EQ(Error, r.pcError);
    // A script with form, window or dump lines like these has to count as interactive. The rows
    // that fail to parse say nothing about it and are left out.
    if (!*r.pcError) EXPECT_TRUE(Script.IsInteractive());
  }
  KDNHostScript Script;
  std::string Error;
  // These lines are parsed and never run, so the masking cannot depend on an open dialog and goes
  // by the field's name. The assertion stops the test before the actions are read by index.
  ASSERT_TRUE(Script.Parse("dialog D set KDNLoginPassword geheim\ndialog D type Form/Password geheim\n"
                           "dialog D set KDNLoginPassword @pw.txt\ndialog D set item_number geheim\n",
                           &Error))
      << Error;
  // The mask has 8 asterisks for a word of 6 letters, so it does not give away the length. A file
  // name after "@" is not the password and stays readable, and the same word in item_number is
  // printed as it is.
  EXPECT_EQ(Script.Actions()[0].Echo(), "dialog D set KDNLoginPassword ********");
  EXPECT_EQ(Script.Actions()[1].Echo(), "dialog D type Form/Password ********");
  EXPECT_EQ(Script.Actions()[2].Echo(), "dialog D set KDNLoginPassword @pw.txt");
  EXPECT_EQ(Script.Actions()[3].Echo(), "dialog D set item_number geheim");
}

}  // namespace
