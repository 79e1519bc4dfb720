// Building schema forms: one field per form attribute on the rows of its
// frame, frames nested with their own rows, every widget kind with its
// label, required marker and initial state, the values written and read
// back, modes for an existing object (nested frames included), and the
// re-login form.

#include "CATDlgLabel.h"
#include "CATDlgPushButton.h"
#include "CATDlgSeparator.h"
#include "KDNDumpFakes.h"
#include "KDNFakeNodes.h"
#include "KDNIInfoNode.h"
#include "KDNInfoUtil.h"
#include "KDNLinkedProductFake.h"
#include "KDNPdmSessionUtil.h"
#include "KDNFormsTestSupport.h"

// An existing PDM object: string attributes, its edit right and its
// control attribute "DisplayEditableAttrsAsReadOnly".
class KDNFormsTestNode : public KDNFakePdmObjNode {
  CATDeclareClass;

 public:
  static CATBaseUnknown_var Make(bool iEditAllowed, const char* iReadOnly, KDNFormsTestNode** ppNode = nullptr) {
    KDNFormsTestNode* pNode = new KDNFormsTestNode();
    pNode->m_bEditAllowed = iEditAllowed;
    pNode->m_usReadOnly = iReadOnly;
    if (ppNode) *ppNode = pNode;
    CATBaseUnknown_var spNode(static_cast<KDNIPdmObjNode*>(pNode));
    pNode->Release();
    return spNode;
  }
  bool m_bEditAllowed = true;
  CATUnicodeString m_usReadOnly;
  std::map<std::string, std::string> m_Attrs;

  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue, CATBoolean,
                                  CATBoolean) override {
    return kdn_forms_test::AnswerFromTable(m_Attrs, usAttrName, pusValue);
  }
  using KDNFakePdmObjNode::GetStringAttributeValue;
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean* pbAttrValue, CATBoolean, CATBoolean*) override {
    if (usEntryName != "KdnIsEditAllowed") return E_FAIL;
    *pbAttrValue = m_bEditAllowed ? TRUE : FALSE;
    return S_OK;
  }
  using KDNFakePdmObjNode::GetKdnInfoAttr;
  HRESULT GetControlAttribute(const CATUnicodeString& usName, CATUnicodeString* pusValue) override {
    if (usName != "DisplayEditableAttrsAsReadOnly" || m_usReadOnly == "") return E_FAIL;
    *pusValue = m_usReadOnly;
    return S_OK;
  }
  // The CATIA part number PDM records for the object, when set.
  CATUnicodeString m_usCatiaPartNumber;
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean bPrintError,
                         CATBoolean* pbExists, CATBoolean bAcceptEmpty) override {
    if (m_usCatiaPartNumber == "" || usEntryName != KDNPdmSessionUtil::GetCatiaPartNumberAttr())
      return KDNFakePdmObjNode::GetKdnInfoAttr(usEntryName, pusAttrValue, bPrintError, pbExists, bAcceptEmpty);
    *pusAttrValue = m_usCatiaPartNumber;
    if (pbExists) *pbExists = TRUE;
    return S_OK;
  }
};

CATImplementClass(KDNFormsTestNode, Implementation, KDNFakePdmObjNode, CATNull);

// The product a duplication starts from, linked to the part number given.
class KDNFormsDuplicateSource : public KDNLinkedProductFake {
  CATDeclareClass;

 public:
  static CATIProduct_var New(const char* iPartNumber) {
    return Hold(new KDNFormsDuplicateSource(), iPartNumber, iPartNumber);
  }
};
CATImplementClass(KDNFormsDuplicateSource, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, KDNFormsDuplicateSource);
CATImplementBOA(KDNILinkToKdn, KDNFormsDuplicateSource);

// A running duplication: its source product, its target part and whether
// the dialog updates an existing PDM object.
class KDNFormsDuplicationCtx : public KDNDumpFakeUpdCtx {
 public:
  CATBaseUnknown_var m_spSource, m_spTarget;
  CATUnicodeString m_usUpdateWithExisting;
  HRESULT GetSourcePsnNodeForDuplicate(CATBaseUnknown_var* pspSource) override {
    *pspSource = m_spSource;
    return S_OK;
  }
  HRESULT GetPdmNodesForDuplicate(CATBaseUnknown_var*, CATBaseUnknown_var*, CATBaseUnknown_var* pspTarget, CATBoolean*,
                                  CATBoolean*) override {
    if (pspTarget) *pspTarget = m_spTarget;
    return S_OK;
  }
  HRESULT GetAttr(const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue) override {
    if (usAttrName != "DynDlg-UpdateWithExistingPdmObj" || m_usUpdateWithExisting == "") return E_FAIL;
    *pusAttrValue = m_usUpdateWithExisting;
    return S_OK;
  }
  using KDNDumpFakeUpdCtx::GetAttr;
};

namespace kdn_forms_build_test {

using namespace kdn_forms_test;

class FormsBuildTest : public FormsTest {};

TEST_F(FormsBuildTest, EveryWidgetKindOnTheRowsOfItsFrameWrittenAndReadBack) {
  int iRows = -1;
  ASSERT_EQ("ok", kdn_test::Outcome(Build("FormsAll", NULL_var, FALSE, &iRows)));
  // Eleven rows at the top (the frame "Details" takes one); the frames count
  // their own rows from 0; the customer attribute takes none.
  EXPECT_EQ(11, iRows);
  EXPECT_EQ(
      "item_number SingleLineEditor update r0 in Form 'Item number' '' ''\n"
      "description MultiLineEditor update r1 in Form 'description' '' []\n"
      "material ComboBox update r2 in Form 'Material' ''#-1 'Steel'\n"
      "released SingleCheckBox update r3 in Form 'released' off ''\n"
      "line1 HorizontalLineSeparator  r4 in Form 'line1' - ''\n"
      "options CheckBoxes update r0 in Details 'options' {} []\n"
      "colour RadioButtons update r1 in Details 'colour' {Steel} 'Steel'\n"
      "due_date Date update r0 in More details 'due_date' '' ''\n"
      "plant SingleSelectorList update r1 in More details 'plant' #0 ''\n"
      "tags MultiSelectorList update r3 in Details 'tags' # []\n"
      "finish NameValueList update r6 in Form 'finish' []# {}\n"
      "site SingleLineEditor output r7 in Form 'site' 'Berlin' 'Berlin'\n"
      "coating ComboBoxDate update r8 in Form 'coating' ''#-1 ''\n"
      "owner ObjectReference  r9 in Form 'owner' - ''\n"
      "picture Icon  r10 in Form 'picture' - ''\n",
      Describe(m_Fields));

  // The layout around the widgets: labels in column 0, the widget in column
  // 1, the required marker and the date-selection button in column 2.
  CATDlgFrame* pForm = m_pDialog->Frame();
  std::string Others;
  for (int i = 1; i <= pForm->GetChildCount(); ++i) {
    CATDialog* pChild = pForm->GetChildFromChildNumber(i);
    const CATDlgGridConstraints& Grid = pChild->GetGridConstraints();
    const std::string Place = std::string(pChild->GetName().CastToCharPtr()) + "@" + std::to_string(Grid.row) + "," +
                              std::to_string(Grid.column) + "/" + std::to_string(Grid.width) + "x" +
                              std::to_string(Grid.height);
    if (dynamic_cast<CATDlgLabel*>(pChild) || dynamic_cast<CATDlgSeparator*>(pChild) ||
        dynamic_cast<CATDlgPushButton*>(pChild) || dynamic_cast<CATDlgFrame*>(pChild))
      Others += Place + " ";
  }
  EXPECT_EQ(
      "Item number @0,0/1x1  * @0,2/1x1 description @1,0/1x1 Material @2,0/1x1  * @2,2/1x1 released @3,0/1x1 "
      "line1@4,0/3x1 Details@5,0/2x1 finish @6,0/1x1 site @7,0/1x1 coating @8,0/1x1 BDateSelection@8,2/1x1 ",
      Others);
  EXPECT_EQ("The number of the item", Text(WidgetOf<CATDlgEditor>("item_number")->GetHelp()));
  EXPECT_EQ("Number", Text(WidgetOf<CATDlgEditor>("item_number")->GetShortHelp()));
  EXPECT_EQ("The number the item is known by in PDM", Text(WidgetOf<CATDlgEditor>("item_number")->GetLongHelp()));
  EXPECT_STREQ("ItemNumberHelp", WidgetOf<CATDlgEditor>("item_number")->GetLongHelpId().CastToCharPtr());
  EXPECT_EQ(11, WidgetOf<CATDlgEditor>("item_number")->GetVisibleTextWidth());
  EXPECT_EQ("...", Text(Field("coating")->GetAdditionalPushButton()->GetTitle()));
  EXPECT_TRUE(WidgetOf<CATDlgEditor>("site")->IsReadOnly());
  // A required combo has no empty first line, the others have.
  EXPECT_EQ("Steel,Brass,Copper", Lines(WidgetOf<CATDlgCombo>("material")));
  EXPECT_EQ(",Steel,Brass,Copper", Lines(WidgetOf<CATDlgCombo>("coating")));
  EXPECT_EQ(",Steel,Brass,Copper", Lines(WidgetOf<CATDlgSelectorList>("plant")));

  // The values written into the widgets...
  CATListValCATUnicodeString Values;
  ASSERT_EQ(S_OK, Field("item_number")->SetValue("P-100", FALSE, FALSE));
  Values.Append("first line");
  Values.Append("second line");
  ASSERT_EQ(S_OK, Field("description")->SetValueSet(Values, FALSE));
  ASSERT_EQ(S_OK, Field("material")->SetValue("B2", FALSE, FALSE));
  ASSERT_EQ(S_OK, Field("released")->SetValue("Y", FALSE, FALSE));
  Values.RemoveAll();
  Values.Append("A1");
  Values.Append("C3");
  ASSERT_EQ(S_OK, Field("options")->SetValueSet(Values, FALSE));
  ASSERT_EQ(S_OK, Field("colour")->SetValue("C3", FALSE, FALSE));
  ASSERT_EQ(S_OK, Field("due_date")->SetValue("2024-02-29", FALSE, FALSE));
  ASSERT_EQ(S_OK, Field("plant")->SetValue("B2", FALSE, FALSE));
  Values.RemoveAll();
  Values.Append("B2");
  Values.Append("C3");
  ASSERT_EQ(S_OK, Field("tags")->SetValueSet(Values, FALSE));
  CATListValCATUnicodeString Names;
  Names.Append("length");
  Names.Append("width");
  Values.RemoveAll();
  Values.Append("12");
  Values.Append("7");
  Field("finish")->SetNameValueListNames(Names);
  Field("finish")->SetNameValueListValues(Values);
  ASSERT_EQ(S_OK, Field("coating")->SetValue("", FALSE, FALSE));
  ASSERT_EQ("ok", kdn_test::Outcome(KDNDialogUtil::SetAttributesValues(m_Fields, nullptr, "", NULL_var)));
  const std::string Written = Describe(m_Fields);
  EXPECT_EQ(
      "item_number SingleLineEditor update r0 in Form 'Item number' 'P-100' 'P-100'\n"
      "description MultiLineEditor update r1 in Form 'description' 'first line\nsecond line' "
      "[first line|second line]\n"
      "material ComboBox update r2 in Form 'Material' 'Brass'#1 'B2'\n"
      "released SingleCheckBox update r3 in Form 'released' on 'Y'\n"
      "line1 HorizontalLineSeparator  r4 in Form 'line1' - ''\n"
      "options CheckBoxes update r0 in Details 'options' {Steel,Copper} [A1|C3]\n"
      "colour RadioButtons update r1 in Details 'colour' {Copper} 'C3'\n"
      "due_date Date update r0 in More details 'due_date' '2024-02-29' '2024-02-29'\n"
      "plant SingleSelectorList update r1 in More details 'plant' #2 'B2'\n"
      "tags MultiSelectorList update r3 in Details 'tags' #2,3 [B2|C3]\n"
      "finish NameValueList update r6 in Form 'finish' [length=12,width=7]# {length=12,width=7}\n"
      "site SingleLineEditor output r7 in Form 'site' 'Berlin' 'Berlin'\n"
      "coating ComboBoxDate update r8 in Form 'coating' ''#0 ''\n"
      "owner ObjectReference  r9 in Form 'owner' - ''\n"
      "picture Icon  r10 in Form 'picture' - ''\n",
      Written);

  // ...and read back into fields whose values were forgotten: the same.
  // (Fields without a value widget are not read.)
  for (int i = 1; i <= m_Fields.Size(); ++i) {
    if (!m_Fields[i]->GetDialogElement()) continue;
    m_Fields[i]->SetValue("stale", FALSE, FALSE);
    m_Fields[i]->SetValueSet(CATListValCATUnicodeString(), FALSE);
    m_Fields[i]->SetNameValueListNames(CATListValCATUnicodeString());
  }
  unsigned char bFilled = FALSE;
  CATUnicodeString usFirstUnfilled;
  ASSERT_EQ("ok",
            kdn_test::Outcome(KDNDialogUtil::UpdateValuesFromWidgets(&m_Fields, &bFilled, &usFirstUnfilled, FALSE)));
  EXPECT_TRUE(bFilled);
  EXPECT_EQ("", Text(usFirstUnfilled));
  EXPECT_EQ(Written, Describe(m_Fields));
  // Refilled with its own values the form is unchanged, the check box
  // included. (A name-value list adds the rows written to those it has.)
  WidgetOf<CATDlgMultiList>("finish")->ClearLine(-1);
  ASSERT_EQ("ok", kdn_test::Outcome(KDNDialogUtil::SetAttributesValues(m_Fields, nullptr, "", NULL_var)));
  EXPECT_EQ(Written, Describe(m_Fields));
}

TEST_F(FormsBuildTest, RequiredFieldsLeftEmptyNameTheFirstLabel) {
  ASSERT_EQ(S_OK, Build("FormsAll"));
  unsigned char bFilled = TRUE;
  CATUnicodeString usFirstUnfilled;
  // The required combo shows no text and no selected line: not filled.
  ASSERT_EQ(S_OK, KDNDialogUtil::UpdateValuesFromWidgets(&m_Fields, &bFilled, &usFirstUnfilled, FALSE));
  EXPECT_FALSE(bFilled);
  EXPECT_EQ("Item number", Text(usFirstUnfilled));
  EXPECT_EQ("", Text(Field("material")->GetValue()));
  // A label the caller passed in is never overwritten.
  usFirstUnfilled = "given";
  WidgetOf<CATDlgEditor>("item_number")->SetText("P-1");
  ASSERT_EQ(S_OK, KDNDialogUtil::UpdateValuesFromWidgets(&m_Fields, &bFilled, &usFirstUnfilled, FALSE));
  EXPECT_FALSE(bFilled);
  EXPECT_EQ("given", Text(usFirstUnfilled));
  // The required combo's selected line counts, as its value.
  usFirstUnfilled = "";
  WidgetOf<CATDlgCombo>("material")->SetSelect(2, 0);
  WidgetOf<CATDlgCombo>("material")->SetField("");
  ASSERT_EQ(S_OK, KDNDialogUtil::UpdateValuesFromWidgets(&m_Fields, &bFilled, &usFirstUnfilled, FALSE));
  EXPECT_TRUE(bFilled);
  EXPECT_EQ("C3", Text(Field("material")->GetValue()));
}

TEST_F(FormsBuildTest, AnExistingObjectsFieldsAreReadOnlyUnlessEditingItIsAllowedNestedFramesToo) {
  struct {
    const char* what;
    bool editExisting;
    bool editAllowed;
    const char* readOnly;
    const char* mode;  // of every field, nested ones included
    const char* material;  // the node's value and what the combo shows
    const char* materialShown;
  } Cases[] = {
      {"shown", false, true, "", "output", "Z9", "'Z9'#3"},
      {"edited", true, true, "", "update", "Z9", "'Z9'#3"},
      {"edited, shown read-only", true, true, "true", "output", "Z9", "'Z9'#3"},
      {"edited, not allowed", true, false, "", "output", "Z9", "'Z9'#3"},
      // a value of the data source is shown by its display name
      {"edited, a listed value", true, true, "", "update", "B2", "'Brass'#1"},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.what);
    KDNFormsTestNode* pNode = nullptr;
    const CATBaseUnknown_var spNode = KDNFormsTestNode::Make(c.editAllowed, c.readOnly, &pNode);
    pNode->m_Attrs["item_number"] = "N-7";
    pNode->m_Attrs["due_date"] = "2020-01-31";
    pNode->m_Attrs["material"] = c.material;
    ASSERT_EQ(S_OK, Build("FormsAll", spNode, c.editExisting ? TRUE : FALSE));
    for (const char* pcName : {"item_number", "options", "due_date", "plant", "tags"})
      EXPECT_EQ(c.mode, Text(Field(pcName)->GetMode())) << pcName;
    // The node's values are shown, nested fields included; a value that is
    // no line of a combo is added and selected, a listed one selected by its
    // display name while the field keeps the value itself.
    EXPECT_EQ("'N-7'", Shown(Field("item_number")->GetDialogElement()));
    EXPECT_EQ("'2020-01-31'", Shown(Field("due_date")->GetDialogElement()));
    EXPECT_EQ(c.materialShown, Shown(Field("material")->GetDialogElement()));
    EXPECT_EQ(c.material, Text(Field("material")->GetValue()));
    EXPECT_EQ(std::string(c.material) == "Z9" ? 4 : 3, WidgetOf<CATDlgCombo>("material")->GetLineCount());
    // A combo that only shows its value cannot be changed.
    EXPECT_EQ(std::string(c.mode) == "output" ? CATDlgDisable : CATDlgEnable,
              WidgetOf<CATDlgCombo>("material")->GetSensitivity());
    ReleaseFields();
  }
}

TEST_F(FormsBuildTest, TheReloginFormLetsOnlyThePasswordBeTypedAgain) {
  KDNSchemaForm* pLogin = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetLoginFormPtr(&pLogin));
  int iRow = 0;
  for (int i = 1; i <= pLogin->GetFormElementCount(); ++i) {
    KDNSchemaFormElement* pElement = nullptr;
    ASSERT_EQ(S_OK, pLogin->GetFormElementPtr(i, &pElement));
    ASSERT_EQ(S_OK, KDNDialogUtil::BuildDialogElementForRelogin(pElement, m_pDialog->Frame(), &iRow, &m_Fields));
  }
  EXPECT_EQ(3, iRow);
  EXPECT_EQ(
      "KDNLoginUser SingleLineEditor output r0 in Form 'User' '' ''\n"
      "KDNLoginPassword SingleLineEditor update r1 in Form 'Password' '' ''\n"
      "KDNDatabase ComboBox output r0 in Server 'KDNDatabase' off ''#-1 ''\n",
      Describe(m_Fields));
  EXPECT_TRUE(WidgetOf<CATDlgEditor>("KDNLoginUser")->IsReadOnly());
  CATDlgEditor* pPassword = WidgetOf<CATDlgEditor>("KDNLoginPassword");
  EXPECT_TRUE(pPassword->IsPassword());
  EXPECT_EQ(&KDNDialogUtil::PasswordInputCallback, pPassword->GetInputCallback());
  // The nested frame of a re-login form takes column 0 only.
  EXPECT_EQ(1, WidgetOf<CATDlgCombo>("KDNDatabase")->GetFather()->GetGridConstraints().width);
}

// The schema is the site's: the message names the form, the field and the
// widget type to correct.
TEST_F(FormsBuildTest, AWidgetTypeOfNoKindFailsTheBuildKeepingTheFieldsBefore) {
  EXPECT_EQ("KDNMessageUtil.SchemaWidgetTypeUnknown_1686 FormsUnknownWidget|odd|Spinner",
            kdn_test::ErrorTextOf(Build("FormsUnknownWidget"), "<none>"));
  ASSERT_EQ(1, m_Fields.Size());
  EXPECT_EQ("item_number", Text(m_Fields[1]->GetName()));
}

// A template's information node names a data source and the one it stands
// in for: the fields of that one take the template's, nested ones too; the
// others keep theirs, and half a pair changes nothing.
TEST_F(FormsBuildTest, ATemplatesDataSourceStandsInForTheOneItReplaces) {
  struct {
    const char* what;
    const char* templateName;
    const char* toReplace;
    const char* material;  // the data source of the top-level combo
    const char* plant;     // of a field two frames down
  } Cases[] = {
      {"no information node", nullptr, nullptr, "Materials", "Materials"},
      {"the pair", "Recent", "Materials", "Recent", "Recent"},
      {"another source replaced", "Recent", "Finishes", "Materials", "Materials"},
      {"no template name", "", "Materials", "Materials", "Materials"},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.what);
    KDNIInfoNode_var spIInfoNode;
    if (c.templateName) {
      ASSERT_EQ(S_OK, KDNInfoUtil::CreateInfoNode("template", &spIInfoNode));
      ASSERT_EQ(S_OK, spIInfoNode->SetAttr("TemplateFileNameDataSourceName", c.templateName, 0));
      ASSERT_EQ(S_OK, spIInfoNode->SetAttr("TemplateDatasourceToReplace", c.toReplace, 0));
    }
    KDNSchemaForm* pForm = Form("FormsAll");
    ASSERT_NE(nullptr, pForm);
    int iRow = 0;
    for (int i = 1; i <= pForm->GetFormElementCount(); ++i) {
      KDNSchemaFormElement* pElement = nullptr;
      ASSERT_EQ(S_OK, pForm->GetFormElementPtr(i, &pElement));
      ASSERT_EQ(S_OK, KDNDialogUtil::BuildDialogElement(pElement, pForm, m_pDialog->Frame(), &iRow, &m_Fields,
                                                        NULL_var, FALSE, nullptr, FALSE, spIInfoNode, NULL_var,
                                                        FALSE));
    }
    EXPECT_EQ(c.material, Text(Field("material")->GetDataSourceName()));
    EXPECT_EQ(c.plant, Text(Field("plant")->GetDataSourceName()));
    EXPECT_EQ("Site", Text(Field("site")->GetDataSourceName()));
    ReleaseFields();
  }
}

// A value from outside the schema (a custom environment's) is shown as a
// read-only single-line field on the row it is given, labelled by its
// catalogue key.
TEST_F(FormsBuildTest, AnOutsideValueIsAReadOnlyFieldOnItsRow) {
  ASSERT_EQ(S_OK, KDNDialogUtil::CreateCustomOutputDialogElement("env_site", "Berlin", "F_ItemNumber",
                                                                 m_pDialog->Frame(), 7, &m_Fields, TRUE));
  ASSERT_EQ(1, m_Fields.Size());
  KDNDialogElementContainer* pField = Field("env_site");
  ASSERT_NE(nullptr, pField);
  EXPECT_EQ("SingleLineEditor output", Text(pField->GetWidgetType()) + " " + Text(pField->GetMode()));
  EXPECT_EQ("Item number", Text(pField->GetDisplayName()));
  EXPECT_EQ(7, pField->GetDialogLinePosition());
  EXPECT_EQ("15/32", std::to_string(pField->GetVisibleLength()) + "/" + std::to_string(pField->GetAllowedLength()));
  EXPECT_TRUE(pField->IsSingleValue());
  EXPECT_EQ("'Berlin'", Shown(pField->GetDialogElement()));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pListOfDialogElements != NULL",
            kdn_test::ErrorOrNone(KDNDialogUtil::CreateCustomOutputDialogElement("env_site", "Berlin", "F_ItemNumber",
                                                                                 m_pDialog->Frame(), 8, nullptr,
                                                                                 FALSE)));
}

// An object being duplicated keeps the schema's modes, so that the copy's
// values can be typed; not so the duplication's target part, another part
// number, or a dialog that updates an existing object.
TEST_F(FormsBuildTest, AnObjectBeingDuplicatedKeepsTheSchemasModes) {
  struct {
    const char* what;
    const char* source;
    bool target;
    const char* updateWithExisting;
    const char* mode;
  } Cases[] = {
      {"no duplication", nullptr, false, "", "output"},
      {"its part number duplicated", "N-7", false, "", "update"},
      {"another part number duplicated", "X-1", false, "", "output"},
      {"it is the target part", "N-7", true, "", "output"},
      {"an existing object updated", "N-7", false, "true", "output"},
      {"not updating an existing object", "N-7", false, "false", "update"},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.what);
    KDNFormsTestNode* pNode = nullptr;
    const CATBaseUnknown_var spNode = KDNFormsTestNode::Make(true, "", &pNode);
    pNode->m_usCatiaPartNumber = "N-7";
    KDNFormsDuplicationCtx* pCtx = new KDNFormsDuplicationCtx();
    const KDNIPdmUpdCtx_var spCtx(pCtx);
    pCtx->Release();
    if (c.source) pCtx->m_spSource = KDNFormsDuplicateSource::New(c.source);
    if (c.target) pCtx->m_spTarget = spNode;
    pCtx->m_usUpdateWithExisting = c.updateWithExisting;
    KDNSchemaForm* pForm = Form("FormsDuplicate");
    ASSERT_NE(nullptr, pForm);
    int iRow = 0;
    for (int i = 1; i <= pForm->GetFormElementCount(); ++i) {
      KDNSchemaFormElement* pElement = nullptr;
      ASSERT_EQ(S_OK, pForm->GetFormElementPtr(i, &pElement));
      ASSERT_EQ(S_OK, KDNDialogUtil::BuildDialogElement(pElement, pForm, m_pDialog->Frame(), &iRow, &m_Fields, spNode,
                                                        FALSE, nullptr, FALSE, NULL_var, spCtx, FALSE));
    }
    for (const char* pcName : {"item_number", "name"}) EXPECT_EQ(c.mode, Text(Field(pcName)->GetMode())) << pcName;
    ReleaseFields();
  }
}

}  // namespace kdn_forms_build_test
