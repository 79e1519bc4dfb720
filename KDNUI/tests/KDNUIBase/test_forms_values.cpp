// Writing fields into their widgets and reading them back, kind by kind:
// combo lines and shown texts, the guarded combo selection, selector lists,
// name-value lists, and the walk over a form (the do-not-update tag, the
// duplicate rule, every field written and the first failure reported).

#include "CATDlgWidgetDriver.h"
#include "KDNDumpFakes.h"
#include "KDNFormsTestSupport.h"

// An update context of a running duplication.
class KDNFormsDuplicateCtx : public KDNDumpFakeUpdCtx {
 public:
  CATBoolean IsInDuplicateProcess() override { return TRUE; }
  using KDNDumpFakeUpdCtx::IsInDuplicateProcess;
};

namespace kdn_forms_values_test {

using namespace kdn_forms_test;

// A container of the value list A, B, C shown as Alpha, Beta, Gamma (the
// first iCount of them).
KDNDataSourceContainer* NewAbc(int iCount = 3) {
  static const char* const Names[] = {"A", "B", "C"};
  static const char* const Shown[] = {"Alpha", "Beta", "Gamma"};
  KDNDataSourceContainer* pContainer = new KDNDataSourceContainer();
  CATListValCATUnicodeString NameList, ShownList;
  for (int i = 0; i < iCount; ++i) {
    NameList.Append(Names[i]);
    ShownList.Append(Shown[i]);
  }
  pContainer->SetValueSetNames(NameList);
  pContainer->SetValueSetDisplayNames(ShownList);
  pContainer->SetIsValueSet(TRUE);
  return pContainer;
}

class FormsValuesTest : public FormsTest {
 protected:
  // A field of the type over its widget, shown from the A/B/C source.
  KDNDialogElementContainer* NewField(const char* pcType, CATDialog* pWidget, bool bRequired, int iCount = 3) {
    KDNDialogElementContainer* pField = new KDNDialogElementContainer();
    pField->SetWidgetType(pcType);
    pField->SetName(pWidget->GetName().CastToCharPtr());
    pField->SetMode("update");
    pField->SetRequired(bRequired ? TRUE : FALSE);
    pField->SetDialogElement(pWidget);
    KDNDataSourceContainer* pContainer = NewAbc(iCount);
    pField->SetDataSourceContainer(pContainer);
    pContainer->Release();
    m_Fields.Append(pField);
    return pField;
  }
  // A combo with the lines of the A/B/C source as a form shows them.
  CATDlgCombo* NewCombo(const char* pcName, bool bRequired, int iCount = 2) {
    CATDlgCombo* pCombo = new CATDlgCombo(m_pDialog->Frame(), pcName, CATDlgCmbDropDown);
    if (!bRequired) pCombo->SetLine("");
    const char* const Shown[] = {"Alpha", "Beta", "Gamma"};
    for (int i = 0; i < iCount; ++i) pCombo->SetLine(Shown[i]);
    return pCombo;
  }
  CATDlgSelectorList* NewList(const char* pcName, bool bRequired, bool bMultiple) {
    CATDlgSelectorList* pList =
        new CATDlgSelectorList(m_pDialog->Frame(), pcName, bMultiple ? CATDlgLstMultisel : 0);
    if (!bRequired) pList->SetLine("");
    for (const char* pcLine : {"Alpha", "Beta", "Gamma"}) pList->SetLine(pcLine);
    return pList;
  }
};

TEST_F(FormsValuesTest, ComboLinesAndShownTextsBothWays) {
  struct {
    bool required;
    const char* value;
    const char* shown;  // field text and selected line after writing
  } Writes[] = {
      {false, "B", "'Beta'#2"}, {false, "Beta", "'Beta'#2"}, {false, "X", "'Alpha'#0"},
      {false, "", "''#0"},      {true, "B", "'Beta'#1"},     {true, "", "'Alpha'#0"},
  };
  for (const auto& w : Writes) {
    SCOPED_TRACE(std::string(w.required ? "required " : "") + w.value);
    CATDlgCombo* pCombo = NewCombo(w.required ? "req" : "opt", w.required, 2);
    KDNDialogElementContainer* pField = NewField("ComboBox", pCombo, w.required, 2);
    pField->SetValue(w.value, FALSE, FALSE);
    ASSERT_EQ(S_OK, KDNDialogUtil::SetComboBoxAttrValue(pField));
    EXPECT_EQ(w.shown, Shown(pCombo));
  }

  // Read: the name of the shown text, a typed text as it is; a required
  // combo without text takes its selected line, mapped to its name.
  CATDlgCombo* pCombo = NewCombo("read", false, 2);
  KDNDialogElementContainer* pField = NewField("ComboBox", pCombo, false, 2);
  struct {
    const char* field;
    const char* value;
  } Reads[] = {{"Beta", "B"}, {"Gamma-typed", "Gamma-typed"}, {"", ""}};
  for (const auto& r : Reads) {
    pCombo->SetField(r.field);
    unsigned char bFilled = FALSE;
    ASSERT_EQ(S_OK, KDNDialogUtil::GetComboBoxAttrValue(pField, &bFilled));
    EXPECT_EQ(r.value, Text(pField->GetValue()));
    EXPECT_TRUE(bFilled);
  }
  CATDlgCombo* pRequired = NewCombo("required", true, 2);
  KDNDialogElementContainer* pRequiredField = NewField("ComboBox", pRequired, true, 2);
  pRequired->SetSelect(1, 0);
  pRequired->SetField("");
  unsigned char bFilled = FALSE;
  ASSERT_EQ(S_OK, KDNDialogUtil::GetComboBoxAttrValue(pRequiredField, &bFilled));
  EXPECT_EQ("B", Text(pRequiredField->GetValue()));
  EXPECT_TRUE(bFilled);
  pRequired->ClearSelect();
  ASSERT_EQ(S_OK, KDNDialogUtil::GetComboBoxAttrValue(pRequiredField, &bFilled));
  EXPECT_EQ("", Text(pRequiredField->GetValue()));
  EXPECT_FALSE(bFilled);
  EXPECT_EQ(-9999, KDNDialogUtil::GetSelect("test", nullptr));
}

TEST_F(FormsValuesTest, ASingleLineEditorTakesItsTextAsTypedAndKeepsThePreviousValueOnlyWhenAsked) {
  kdn_current_schema_test::SchemaXml Xml;
  Xml.Add("<requiredDialogAttributes invalidValue=\" -- \"/>");
  ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
  CATDlgEditor* pEditor = new CATDlgEditor(m_pDialog->Frame(), "name", 0);
  KDNDialogElementContainer* pField = NewField("SingleLineEditor", pEditor, true);
  struct {
    const char* text;
    bool filled;
  } Reads[] = {{"P-1", true}, {"   ", true}, {"", false}, {" -- ", false}};
  for (const auto& r : Reads) {
    SCOPED_TRACE(std::string("'") + r.text + "'");
    pEditor->SetText(r.text);
    unsigned char bFilled = r.filled ? FALSE : TRUE;
    ASSERT_EQ(S_OK, KDNDialogUtil::GetSingleLineEditorAttrValue(pField, &bFilled, FALSE));
    EXPECT_EQ(r.text, Text(pField->GetValue()));
    EXPECT_EQ(r.filled, bFilled ? true : false);
  }
  pField->SetValue("before", FALSE, FALSE);
  pEditor->SetText("after");
  unsigned char bFilled = FALSE;
  ASSERT_EQ(S_OK, KDNDialogUtil::GetSingleLineEditorAttrValue(pField, &bFilled, TRUE));
  EXPECT_EQ("after", Text(pField->GetValue()));
  EXPECT_EQ("before", Text(pField->GetPreviousValue(FALSE)));
  pEditor->SetText("again");
  ASSERT_EQ(S_OK, KDNDialogUtil::GetSingleLineEditorAttrValue(pField, &bFilled, FALSE));
  EXPECT_EQ("again", Text(pField->GetPreviousValue(FALSE)));
  // A not required editor is filled by any text, the marker too.
  CATDlgEditor* pOptionalEditor = new CATDlgEditor(m_pDialog->Frame(), "optional", 0);
  KDNDialogElementContainer* pOptional = NewField("SingleLineEditor", pOptionalEditor, false);
  pOptionalEditor->SetText(" -- ");
  bFilled = FALSE;
  ASSERT_EQ(S_OK, KDNDialogUtil::GetSingleLineEditorAttrValue(pOptional, &bFilled, FALSE));
  EXPECT_TRUE(bFilled);
}

// Buttons: a single check box stores the name whose boolean word is its
// state (none when no word matches), check boxes the names of the checked
// ones by position, a radio group the checked one's name or nothing.
TEST_F(FormsValuesTest, ButtonsStandForTheNamesAtTheirPositions) {
  CATDlgCheckButton* pCheck = new CATDlgCheckButton(m_pDialog->Frame(), "released");
  KDNDialogElementContainer* pCheckField = NewField("SingleCheckBox", pCheck, false, 2);
  CATListValCATUnicodeString Words;
  Words.Append("true");
  Words.Append("false");
  pCheckField->GetDataSourceContainer()->SetBooleanValues(Words);
  unsigned char bFilled = FALSE;
  for (const bool bChecked : {true, false}) {
    pCheck->SetState(bChecked ? CATDlgCheck : CATDlgUncheck, 0);
    ASSERT_EQ(S_OK, KDNDialogUtil::GetSingleCheckBoxAttrValue(pCheckField, &bFilled));
    EXPECT_EQ(bChecked ? "A" : "B", Text(pCheckField->GetValue()));
    EXPECT_TRUE(bFilled);
  }
  pCheckField->GetDataSourceContainer()->SetBooleanValues(CATListValCATUnicodeString());
  ASSERT_EQ(S_OK, KDNDialogUtil::GetSingleCheckBoxAttrValue(pCheckField, &bFilled));
  EXPECT_EQ("", Text(pCheckField->GetValue())) << "no boolean words";
  // Written back: the eight boolean words set the box; any other word, no
  // word included, leaves it as it is and is refused.
  const struct {
    const char* word;
    bool checked;
    bool taken;
  } BoxWords[] = {{"true", true, true},   {"True", true, true},   {"TRUE", true, true},    {"1", true, true},
                {"false", false, true}, {"FALSE", false, true}, {"0", false, true},      {"+", true, false},
                {"yes", true, false},   {"", false, false},     {"N", false, false}};
  for (const auto& w : BoxWords) {
    SCOPED_TRACE(std::string("'") + w.word + "'");
    // Start from the other state, or from the kept one for a refused word.
    pCheck->SetState((w.taken ? !w.checked : w.checked) ? CATDlgCheck : CATDlgUncheck, 0);
    pCheckField->SetValue(w.word, FALSE, FALSE);
    EXPECT_EQ(w.taken ? "ok" : "fail", kdn_test::Outcome(KDNDialogUtil::SetSingleCheckBoxAttrValue(pCheckField)));
    EXPECT_EQ(w.checked, pCheck->GetState() == CATDlgCheck);
  }

  CATDlgFrame* pBoxes = new CATDlgFrame(m_pDialog->Frame(), "options", 0);
  CATDlgFrame* pRadios = new CATDlgFrame(m_pDialog->Frame(), "colour", 0);
  std::vector<CATDlgCheckButton*> Boxes;
  std::vector<CATDlgRadioButton*> Radios;
  for (const char* pcName : {"Alpha", "Beta", "Gamma"}) {
    Boxes.push_back(new CATDlgCheckButton(pBoxes, pcName));
    Radios.push_back(new CATDlgRadioButton(pRadios, pcName));
  }
  KDNDialogElementContainer* pBoxesField = NewField("CheckBoxes", pBoxes, false);
  KDNDialogElementContainer* pRadiosField = NewField("RadioButtons", pRadios, false);
  Boxes[1]->SetState(CATDlgCheck, 0);
  Boxes[2]->SetState(CATDlgCheck, 0);
  ASSERT_EQ(S_OK, KDNDialogUtil::GetCheckBoxesAttrValues(pBoxesField, &bFilled));
  EXPECT_EQ("B|C", Join(pBoxesField->GetValueSet()));
  CATUnicodeString usChoice = "stale";
  ASSERT_EQ(S_OK, KDNDialogUtil::GetRadioButtonsAttrValue(pRadiosField, &usChoice));
  EXPECT_EQ("", Text(usChoice)) << "nothing checked";
  Radios[2]->SetState(CATDlgCheck, 0);
  ASSERT_EQ(S_OK, KDNDialogUtil::GetRadioButtonsAttrValue(pRadiosField, &usChoice));
  EXPECT_EQ("C", Text(usChoice));
  EXPECT_EQ("C", Text(pRadiosField->GetValue()));
}

TEST_F(FormsValuesTest, TheGuardedSelectionSendsNothingForTheLineSelectedAlready) {
  CATDlgCombo* pCombo = NewCombo("guarded", false, 2);
  pCombo->SetSelect(1, 0);
  CATDlgWidgetDriver::SetRecording(true);
  CATDlgWidgetDriver::TakeRecord();
  int iPrevious = -5;
  ASSERT_EQ(S_OK, KDNDialogUtil::SetSelect("test", 1, pCombo, 1, FALSE, &iPrevious));
  EXPECT_EQ(1, iPrevious);
  EXPECT_TRUE(CATDlgWidgetDriver::TakeRecord().empty());
  ASSERT_EQ(S_OK, KDNDialogUtil::SetSelect("test", 1, pCombo, 1, TRUE));
  EXPECT_EQ(1u, CATDlgWidgetDriver::TakeRecord().size());
  ASSERT_EQ(S_OK, KDNDialogUtil::SetSelect("test", 2, pCombo, 0, FALSE));
  EXPECT_EQ(2, pCombo->GetSelect());
  EXPECT_TRUE(CATDlgWidgetDriver::TakeRecord().empty());
  CATDlgWidgetDriver::SetRecording(false);
  EXPECT_EQ("AssertionFailedERR_1003 pDlgCombo != NULL",
            kdn_test::ErrorOrNone(KDNDialogUtil::SetSelect("test", 1, nullptr, 0, FALSE)));
}

TEST_F(FormsValuesTest, SelectorListLinesStandForTheNamesAfterTheEmptyLine) {
  struct {
    bool required;
    std::vector<const char*> values;
    const char* selection;
  } Writes[] = {
      {false, {"C", "A"}, "1,3"}, {true, {"C", "A"}, "0,2"}, {false, {}, ""}, {false, {"X", "B"}, "2"},
  };
  for (const auto& w : Writes) {
    CATDlgSelectorList* pList = NewList("multi", w.required, true);
    KDNDialogElementContainer* pField = NewField("MultiSelectorList", pList, w.required);
    CATListValCATUnicodeString Values;
    for (const char* p : w.values) Values.Append(p);
    pField->SetValueSet(Values, FALSE);
    ASSERT_EQ(S_OK, KDNDialogUtil::SetMultiSelectorListAttrValues(pField));
    EXPECT_EQ(w.selection, Selection(pList));
  }
  struct {
    bool required;
    std::vector<int> lines;
    const char* values;
  } Reads[] = {{false, {0, 1, 3}, "A|C"}, {true, {0, 2}, "A|C"}};
  for (const auto& r : Reads) {
    CATDlgSelectorList* pList = NewList("read", r.required, true);
    KDNDialogElementContainer* pField = NewField("MultiSelectorList", pList, r.required);
    pList->SetSelect(r.lines.data(), static_cast<int>(r.lines.size()), 0);
    unsigned char bFilled = FALSE;
    ASSERT_EQ(S_OK, KDNDialogUtil::GetMultiSelectorListAttrValues(pField, &bFilled));
    EXPECT_EQ(r.values, Join(pField->GetValueSet()));
  }
  // One selection: the empty line is no value, a required list's line 0 is
  // the first name.
  CATDlgSelectorList* pSingle = NewList("single", false, false);
  KDNDialogElementContainer* pSingleField = NewField("SingleSelectorList", pSingle, false);
  pSingleField->SetValue("C", FALSE, FALSE);
  ASSERT_EQ(S_OK, KDNDialogUtil::SetSingleSelectorListAttrValue(pSingleField));
  EXPECT_EQ("3", Selection(pSingle));
  const int Zero = 0;
  pSingle->SetSelect(&Zero, 1, 0);
  unsigned char bFilled = FALSE;
  ASSERT_EQ(S_OK, KDNDialogUtil::GetSingleSelectorListAttrValue(pSingleField, &bFilled));
  EXPECT_EQ("", Text(pSingleField->GetValue()));
  CATDlgSelectorList* pRequired = NewList("required", true, false);
  KDNDialogElementContainer* pRequiredField = NewField("SingleSelectorList", pRequired, true);
  pRequired->SetSelect(&Zero, 1, 0);
  ASSERT_EQ(S_OK, KDNDialogUtil::GetSingleSelectorListAttrValue(pRequiredField, &bFilled));
  EXPECT_EQ("A", Text(pRequiredField->GetValue()));
}

TEST_F(FormsValuesTest, NameValueListsSelectEntriesOrHoldRows) {
  CATDlgMultiList* pList = new CATDlgMultiList(m_pDialog->Frame(), "pairs", CATDlgLstMultisel | CATDlgLstTitles);
  const CATUnicodeString Titles[2] = {"Name", "Value"};
  pList->SetColumnTitles(2, Titles);
  KDNDialogElementContainer* pField = NewField("NameValueList", pList, true);
  pField->SetIsNameValueList(TRUE);
  CATListValCATUnicodeString Names, Values;
  Names.Append("length");
  Names.Append("width");
  Values.Append("12");
  pField->SetNameValueListNames(Names);
  pField->SetNameValueListValues(Values);
  // Two names and one value: nothing written.
  EXPECT_EQ("fail", kdn_test::Outcome(KDNDialogUtil::SetNameValueListAttrValues(pField)));
  EXPECT_EQ(0, pList->GetLineCount());
  // A required list without rows is not filled and keeps its pairs.
  unsigned char bFilled = TRUE;
  ASSERT_EQ(S_OK, KDNDialogUtil::GetNameValueListAttrValues(pField, &bFilled));
  EXPECT_FALSE(bFilled);
  EXPECT_EQ("length|width", Join(pField->GetNameValueListNames()));
  Values.Append("7");
  pField->SetNameValueListValues(Values);
  ASSERT_EQ(S_OK, KDNDialogUtil::SetNameValueListAttrValues(pField));
  EXPECT_EQ("[length=12,width=7]#", Shown(pList));
  ASSERT_EQ(S_OK, KDNDialogUtil::GetNameValueListAttrValues(pField, &bFilled));
  EXPECT_TRUE(bFilled);
  EXPECT_EQ("{length=12,width=7}", Value(pField));

  // In mode "select" the rows are the data source's entries.
  KDNDataSourceContainer* pPairs = new KDNDataSourceContainer();
  pPairs->SetNameValueSetNames(Names);
  pPairs->SetNameValueSetValues(Values);
  pPairs->SetIsNameValueSet(TRUE);
  pField->SetDataSourceContainer(pPairs);
  pPairs->Release();
  pField->SetMode("select");
  CATListValCATUnicodeString Chosen, ChosenValues;
  Chosen.Append("width");
  ChosenValues.Append("7");
  pField->SetNameValueListNames(Chosen);
  pField->SetNameValueListValues(ChosenValues);
  ASSERT_EQ(S_OK, KDNDialogUtil::SetNameValueListAttrValues(pField));
  EXPECT_EQ("1", Selection(pList));
  const int Both[] = {0, 1};
  pList->SetSelect(Both, 2, 0);
  ASSERT_EQ(S_OK, KDNDialogUtil::GetNameValueListAttrValues(pField, &bFilled));
  EXPECT_EQ("{length=12,width=7}", Value(pField));
}

TEST_F(FormsValuesTest, TheWalkWritesEveryFieldItCanAndKeepsWhatItMustNot) {
  ASSERT_EQ(S_OK, Build("FormsDuplicate"));
  Field("item_number")->SetValue("P-1", FALSE, FALSE);
  Field("name")->SetValue("Name-1", FALSE, FALSE);
  CATListValCATUnicodeString Lines;
  Lines.Append("line");
  Field("description")->SetValueSet(Lines, FALSE);
  Field("released")->SetValue("yes", FALSE, FALSE);
  // The check box cannot take "yes": it stays as it was, the other fields
  // are written all the same, before and after it, and the form is shown.
  dynamic_cast<CATDlgCheckButton*>(Field("released")->GetDialogElement())->SetState(CATDlgCheck, 0);
  EXPECT_EQ("ok", kdn_test::Outcome(KDNDialogUtil::SetAttributesValues(m_Fields, nullptr, "", NULL_var)));
  EXPECT_EQ("on", Shown(Field("released")->GetDialogElement()));
  EXPECT_EQ("'P-1'", Shown(Field("item_number")->GetDialogElement()));
  EXPECT_EQ("'line'", Shown(Field("description")->GetDialogElement()));
  EXPECT_EQ("'Name-1'", Shown(Field("name")->GetDialogElement()));

  // A check box without a value (an attribute the object does not carry)
  // stays as it is and fails nothing: the form is written whole.
  for (const bool bOn : {true, false}) {
    dynamic_cast<CATDlgCheckButton*>(Field("released")->GetDialogElement())->SetState(bOn ? CATDlgCheck : CATDlgUncheck, 0);
    Field("released")->SetValue("", FALSE, FALSE);
    Field("name")->SetValue(bOn ? "Name-on" : "Name-off", FALSE, FALSE);
    EXPECT_EQ("ok", kdn_test::Outcome(KDNDialogUtil::SetAttributesValues(m_Fields, nullptr, "", NULL_var)));
    EXPECT_EQ(bOn ? "on" : "off", Shown(Field("released")->GetDialogElement()));
    EXPECT_EQ(bOn ? "'Name-on'" : "'Name-off'", Shown(Field("name")->GetDialogElement()));
  }

  // The do-not-update tag and the fields cleared at a duplication.
  Field("name")->SetValue("Name-1", FALSE, FALSE);
  ASSERT_EQ(S_OK, KDNDialogUtil::SetAttributesValues(m_Fields, nullptr, "", NULL_var));
  Field("released")->SetValue("N", FALSE, FALSE);
  Field("item_number")->SetValue("P-2", FALSE, FALSE);
  Field("name")->SetValue("Name-2", FALSE, FALSE);
  Field("description")->SetValueSet(CATListValCATUnicodeString(), FALSE);
  ASSERT_EQ(S_OK, KDNDialogUtil::SetAttributesValues(m_Fields, Form("FormsDuplicate"), "KeepMe", NULL_var));
  EXPECT_EQ("'P-2'", Shown(Field("item_number")->GetDialogElement()));
  EXPECT_EQ("'Name-1'", Shown(Field("name")->GetDialogElement()));
  // The required multi-line editor left empty is told once, and emptied.
  EXPECT_EQ("''", Shown(Field("description")->GetDialogElement()));
  const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(1u, Boxes.size());
  EXPECT_NE(std::string::npos, Text(Boxes[0].title).find("1008")) << Text(Boxes[0].title);

  KDNFormsDuplicateCtx* pCtx = new KDNFormsDuplicateCtx();
  const KDNIPdmUpdCtx_var spCtx(pCtx);
  pCtx->Release();
  Field("item_number")->SetValue("P-3", FALSE, FALSE);
  Field("name")->SetValue("Name-3", FALSE, FALSE);
  ASSERT_EQ(S_OK, KDNDialogUtil::SetAttributesValues(m_Fields, Form("FormsDuplicate"), "", spCtx));
  EXPECT_EQ("'P-2'", Shown(Field("item_number")->GetDialogElement()));
  EXPECT_EQ("'Name-3'", Shown(Field("name")->GetDialogElement()));
  // Without the schema form the rule does not apply.
  ASSERT_EQ(S_OK, KDNDialogUtil::SetAttributesValues(m_Fields, nullptr, "", spCtx));
  EXPECT_EQ("'P-3'", Shown(Field("item_number")->GetDialogElement()));

  // A field that is not in "update" keeps its editor's text.
  Field("name")->SetMode("output");
  Field("name")->SetValue("Name-4", FALSE, FALSE);
  ASSERT_EQ(S_OK, KDNDialogUtil::SetSingleLineEditorAttrValue(Field("name"), nullptr, NULL_var));
  EXPECT_EQ("'Name-3'", Shown(Field("name")->GetDialogElement()));

  // The walk runs from the last field to the first: a widget kind no writer
  // serves ends it there, the fields after it written, the ones before it
  // (here the item number) left as they were.
  Field("name")->SetMode("update");
  Field("name")->SetValue("Name-5", FALSE, FALSE);
  Field("item_number")->SetValue("P-5", FALSE, FALSE);
  Field("description")->SetWidgetType("Spinner");
  EXPECT_EQ(E_FAIL, KDNDialogUtil::SetAttributesValues(m_Fields, nullptr, "", NULL_var));
  EXPECT_EQ("'Name-5'", Shown(Field("name")->GetDialogElement()));
  EXPECT_EQ("'P-3'", Shown(Field("item_number")->GetDialogElement()));
  Field("description")->SetWidgetType("MultiLineEditor");
}

}  // namespace kdn_forms_values_test
