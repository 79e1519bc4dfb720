// The form field: its previous value, its identity, the value written into
// its widget by widget kind, copies between fields of one shape, the
// corresponding-part combo, and a password that never reaches the trace.

#include "KDNDlgCombo.h"
#include "KDNFormsTestSupport.h"
#include "KDNTraceTestSupport.h"

namespace kdn_forms_field_test {

using namespace kdn_forms_test;

// A field of that widget type and name showing its value in pWidget.
KDNDialogElementContainer* NewField(const char* pcType, const char* pcName, CATDialog* pWidget) {
  KDNDialogElementContainer* pField = new KDNDialogElementContainer();
  pField->SetWidgetType(pcType);
  pField->SetName(pcName);
  pField->SetDialogElement(pWidget);
  return pField;
}

// A value-set container of the names with their display names (and, for a
// boolean one, the boolean words).
KDNDataSourceContainer* NewValueSet(std::vector<const char*> iNames, std::vector<const char*> iDisplayNames,
                                    std::vector<const char*> iBooleans = {}) {
  KDNDataSourceContainer* pContainer = new KDNDataSourceContainer();
  CATListValCATUnicodeString Names, DisplayNames, Booleans;
  for (const char* p : iNames) Names.Append(p);
  for (const char* p : iDisplayNames) DisplayNames.Append(p);
  for (const char* p : iBooleans) Booleans.Append(p);
  pContainer->SetValueSetNames(Names);
  pContainer->SetValueSetDisplayNames(DisplayNames);
  pContainer->SetBooleanValues(Booleans);
  if (iBooleans.empty())
    pContainer->SetIsValueSet(TRUE);
  else
    pContainer->SetIsBooleanValueSet(TRUE);
  return pContainer;
}

class FormsFieldTest : public FormsTest {};

TEST_F(FormsFieldTest, PreviousValueIdentityAndANewFieldsShape) {
  KDNDialogElementContainer Field;
  EXPECT_FALSE(Field.IsSingleValue() || Field.IsValueSet() || Field.IsNameValueList() || Field.IsObjectReference() ||
               Field.IsObjectList());
  ASSERT_EQ(S_OK, Field.SetValue("A", FALSE, FALSE));
  EXPECT_EQ("A", Text(Field.GetPreviousValue(FALSE)));
  ASSERT_EQ(S_OK, Field.SetValue("B", FALSE, TRUE));
  EXPECT_EQ("A", Text(Field.GetPreviousValue(TRUE)));
  EXPECT_EQ("B", Text(Field.GetPreviousValue(FALSE)));

  KDNDialogElementContainer Same, Other;
  Field.SetName("item_number");
  Same.SetName("item_number");
  Same.SetValue("other value", FALSE, FALSE);
  Other.SetName("item_numbeR");
  Other.SetValue("B", FALSE, FALSE);
  EXPECT_EQ(1, Field == Same);
  EXPECT_EQ(0, Field != Same);
  EXPECT_EQ(0, Field == Other);
  EXPECT_EQ(1, Field != Other);
}

TEST_F(FormsFieldTest, TheValueIsWrittenIntoTheWidgetByItsKind) {
  CATDlgFrame* pFrame = m_pDialog->Frame();
  CATDlgEditor* pEditor = new CATDlgEditor(pFrame, "e", CATDlgEdtMultiline);
  CATDlgCombo* pCombo = new CATDlgCombo(pFrame, "c", CATDlgCmbDropDown);
  CATDlgCheckButton* pCheck = new CATDlgCheckButton(pFrame, "b");
  CATDlgSelectorList* pList = new CATDlgSelectorList(pFrame, "l");

  // Editors take the text; a value set is joined by line feeds.
  KDNDialogElementContainer* pEditorField = NewField("MultiLineEditor", "e", pEditor);
  m_Fields.Append(pEditorField);
  CATListValCATUnicodeString Two;
  Two.Append("one");
  Two.Append("two");
  ASSERT_EQ(S_OK, pEditorField->SetValueSet(Two, TRUE));
  EXPECT_EQ(2, pEditor->GetLineCount());
  EXPECT_EQ("one\ntwo", Text(pEditorField->GetValue()));

  // A combo shows the display name of a matching name (the last of repeated
  // names), else the text itself, whatever EntryAllowed says.
  KDNDialogElementContainer* pComboField = NewField("ComboBox", "c", pCombo);
  m_Fields.Append(pComboField);
  KDNDataSourceContainer* pSource = NewValueSet({"A1", "B2", "A1"}, {"Steel", "Brass", "Steel again"});
  pComboField->SetDataSourceContainer(pSource);
  pSource->Release();
  pComboField->SetEntryAllowed("false");
  ASSERT_EQ(S_OK, pComboField->SetWidgetValueString("B2"));
  EXPECT_EQ("Brass", Text(pCombo->GetField()));
  ASSERT_EQ(S_OK, pComboField->SetWidgetValueString("A1"));
  EXPECT_EQ("Steel again", Text(pCombo->GetField()));
  ASSERT_EQ(S_OK, pComboField->SetWidgetValueString("Gold"));
  EXPECT_EQ("Gold", Text(pCombo->GetField()));
  EXPECT_EQ(-1, pCombo->GetSelect());

  // A check box takes its words and the names of its boolean data source.
  KDNDialogElementContainer* pCheckField = NewField("SingleCheckBox", "b", pCheck);
  m_Fields.Append(pCheckField);
  KDNDataSourceContainer* pYesNo = NewValueSet({"Y", "N"}, {"Yes", "No"}, {"true", "false"});
  pCheckField->SetDataSourceContainer(pYesNo);
  pYesNo->Release();
  struct {
    const char* value;
    const char* outcome;
    const char* state;  // after the write, starting from the state before
  } Cases[] = {
      {"1", "ok", "on"},   {"", "ok", "off"},   {"+", "ok", "on"},      {"-", "ok", "off"}, {"true", "ok", "on"},
      {"0", "ok", "off"},  {"TRUE", "ok", "on"}, {"False", "ok", "off"}, {"Y", "ok", "on"}, {"N", "ok", "off"},
      {"yes", "fail", "off"},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.outcome, kdn_test::Outcome(pCheckField->SetWidgetValueString(c.value)));
    EXPECT_EQ(c.state, Shown(pCheck));
    EXPECT_EQ(c.value, Text(pCheckField->GetValue()));
  }

  // Lists are no widget of this writer; the value is kept all the same.
  KDNDialogElementContainer* pListField = NewField("MultiSelectorList", "l", pList);
  pListField->SetIsValueSet(TRUE);
  m_Fields.Append(pListField);
  EXPECT_EQ("HResultFailedERR_1001 SetWidgetValueString", kdn_test::Outcome(pListField->SetValueSet(Two, TRUE)));
  EXPECT_EQ("[one|two]", Value(pListField));
  // A field without its widget is an assertion; the value is kept.
  KDNDialogElementContainer* pNoWidget = NewField("SingleLineEditor", "x", nullptr);
  m_Fields.Append(pNoWidget);
  EXPECT_EQ("AssertionFailedERR_1003 pEditor != NULL", kdn_test::ErrorOrNone(pNoWidget->SetValue("kept", TRUE, FALSE)));
  EXPECT_EQ("kept", Text(pNoWidget->GetValue()));
}

TEST_F(FormsFieldTest, CopiesTakeTheValueOfAFieldOfTheSameShape) {
  CATDlgEditor* pEditor = new CATDlgEditor(m_pDialog->Frame(), "e");
  KDNDialogElementContainer* pSingle = NewField("SingleLineEditor", "e", pEditor);
  pSingle->SetIsSingleValue(TRUE);
  KDNDialogElementContainer* pOther = NewField("SingleLineEditor", "o", nullptr);
  pOther->SetIsSingleValue(TRUE);
  pOther->SetValue("copied", FALSE, FALSE);
  KDNDialogElementContainer* pSet = NewField("MultiLineEditor", "s", nullptr);
  pSet->SetIsValueSet(TRUE);
  KDNDialogElementContainer* pPairs = NewField("NameValueList", "p", nullptr);
  pPairs->SetIsNameValueList(TRUE);
  KDNDialogElementContainer* pOtherPairs = NewField("NameValueList", "q", nullptr);
  pOtherPairs->SetIsNameValueList(TRUE);
  CATListValCATUnicodeString Names, Values;
  Names.Append("n");
  Values.Append("v");
  pOtherPairs->SetNameValueListNames(Names);
  pOtherPairs->SetNameValueListValues(Values);
  KDNDialogElementContainer* pShapeless = NewField("Icon", "i", nullptr);
  for (KDNDialogElementContainer* p : {pSingle, pOther, pSet, pPairs, pOtherPairs, pShapeless}) m_Fields.Append(p);

  ASSERT_EQ(S_OK, pSingle->CopyValueFromOtherDlgElemCnt(*pOther, TRUE));
  EXPECT_EQ("'copied'", Shown(pEditor));
  EXPECT_EQ("AssertionFailedERR_1003 DialogElementContainer.IsSingleValue()",
            kdn_test::ErrorOrNone(pSingle->CopyValueFromOtherDlgElemCnt(*pSet, TRUE)));
  EXPECT_EQ("copied", Text(pSingle->GetValue()));
  // A name-value list never writes its widget.
  ASSERT_EQ(S_OK, pPairs->CopyValueFromOtherDlgElemCnt(*pOtherPairs, TRUE));
  EXPECT_EQ("{n=v}", Value(pPairs));
  EXPECT_EQ("fail", kdn_test::Outcome(pShapeless->CopyValueFromOtherDlgElemCnt(*pOther, TRUE)));
  // A copy shares the widget and the data source.
  KDNDialogElementContainer Copy(*pSingle);
  EXPECT_EQ(pEditor, Copy.GetDialogElement());
}

TEST_F(FormsFieldTest, TheCorrespondingPartComboIsTheOneTheSettingNames) {
  KDNDlgCombo* pMaterial = new KDNDlgCombo(m_pDialog->Frame(), "material");
  KDNDlgCombo* pOther = new KDNDlgCombo(m_pDialog->Frame(), "coating");
  EXPECT_TRUE(pMaterial->IsCorrespondingPart());
  EXPECT_FALSE(pOther->IsCorrespondingPart());
  EXPECT_EQ(static_cast<CATDlgCombo*>(pMaterial)->GetComboSelectNotification(), pMaterial->GetComboSelectNotification());
  // Without the setting no combo is.
  m_Schema.Uninstall();
  KDNDlgCombo* pUnset = new KDNDlgCombo(m_pDialog->Frame(), "material");
  EXPECT_FALSE(pUnset->IsCorrespondingPart());
}

// ---- the password never reaches a trace ------------------------------------------------------

class FormsPasswordTraceTest : public KDNTraceTest {
 protected:
  void SetUp() override {
    KDNTraceTest::SetUp();
    m_Forms.SetUpForms();
  }
  void TearDown() override {
    m_Forms.TearDownForms();
    KDNTraceTest::TearDown();
  }
  // The form fixture, run inside the trace fixture.
  struct Forms : public FormsTest {
    void TestBody() override {}
    void SetUpForms() { FormsTest::SetUp(); }
    void TearDownForms() { FormsTest::TearDown(); }
    using FormsTest::Field;
    using FormsTest::m_Fields;
    using FormsTest::m_pDialog;
  } m_Forms;
};

TEST_F(FormsPasswordTraceTest, ThePasswordOfTheLoginFormIsNeverTracedAtTheHighestLevel) {
  const char* const pcPassword = "Canary-7q5w";
  StartTracing("ON3");
  KDNSchemaForm* pLogin = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetLoginFormPtr(&pLogin));
  int iRow = 0;
  for (int i = 1; i <= pLogin->GetFormElementCount(); ++i) {
    KDNSchemaFormElement* pElement = nullptr;
    ASSERT_EQ(S_OK, pLogin->GetFormElementPtr(i, &pElement));
    ASSERT_EQ(S_OK, KDNDialogUtil::BuildDialogElement(pElement, pLogin, m_Forms.m_pDialog->Frame(), &iRow,
                                                      &m_Forms.m_Fields, NULL_var, FALSE, nullptr, FALSE, NULL_var,
                                                      NULL_var, FALSE));
  }
  // The hidden login writes the password into the field and its editor; the
  // editor shows stars and keeps the text to itself.
  KDNDialogElementContainer* pField = m_Forms.Field("KDNLoginPassword");
  ASSERT_NE(nullptr, pField);
  ASSERT_EQ(S_OK, pField->SetValue(pcPassword, TRUE, TRUE));
  CATDlgEditor* pEditor = dynamic_cast<CATDlgEditor*>(pField->GetDialogElement());
  ASSERT_NE(nullptr, pEditor);
  EXPECT_EQ(std::string(strlen(pcPassword), '*'), Text(pEditor->GetText()));
  ASSERT_EQ(S_OK, KDNDialogUtil::SetAttributesValues(m_Forms.m_Fields, pLogin, "", NULL_var));
  // The form read back holds what the editor shows, never the password.
  unsigned char bFilled = FALSE;
  ASSERT_EQ(S_OK, KDNDialogUtil::UpdateValuesFromWidgets(&m_Forms.m_Fields, &bFilled, nullptr, TRUE));
  EXPECT_EQ(std::string::npos, Text(pField->GetValue()).find(pcPassword));
  // Typed, then encoded for the login.
  KDNDialogUtil::PasswordInputCallback(pcPassword, pEditor);
  CATUnicodeString usSent;
  ASSERT_EQ(S_OK, KDNDialogUtil::GetPwdStr(&usSent));
  EXPECT_EQ(32, usSent.GetLengthInChar());
  const std::string Trace = Output();
  EXPECT_NE(std::string::npos, Trace.find("KDNDialogElementContainer::SetValue")) << "tracing was on";
  EXPECT_EQ(std::string::npos, Trace.find(pcPassword)) << Trace;
  EXPECT_EQ(std::string::npos, Trace.find(Text(usSent))) << "the digest is the password's equivalent";
}

}  // namespace kdn_forms_field_test
