// The widget creators: combo boxes sized by their data source and the
// schema's settings and refilled with recently used values, editors under
// the editable-attribute list, the login's user and password editors, and
// the choice widgets' data sources.

#include "CATApplicationFrame.h"
#include "CATCSO.h"
#include "CATDlgEditor.h"
#include "CATDlgLabel.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATPathElement.h"
#include "CATSessionServices.h"
#include "KDNDlgCombo.h"
#include "KDNFormsTestSupport.h"
#include "KDNStubRepNode.h"
#include "KDNUiTestNodes.h"

// A tree node of a PDM window whose PDM node holds one attribute.
class KDNFormsCopyRepNode : public KDNStubRepNode {
  CATDeclareClass;

 public:
  HRESULT GetPdmNodeAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue) override {
    if (usAttrName != "Copy") return E_FAIL;
    *pusValue = "copied-from-selection";
    return S_OK;
  }
};
CATImplementClass(KDNFormsCopyRepNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIRepNode, KDNFormsCopyRepNode);

namespace kdn_forms_widgets_test {

using namespace kdn_forms_test;

class FormsWidgetsTest : public FormsTest {
 protected:
  // Makes the schema again with these elements added (settings among them).
  void Reinstall(const std::string& iSettings, const std::string& iElements = "") {
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Replace("<formAttribute name=\"login_name\"/>", kdn_test::ReadFile(FixtureDir() + "/login-form.xml"));
    std::string Fragment = kdn_test::ReadFile(FixtureDir() + "/forms-schema.xml");
    const std::string Setting = "<setting name=\"CorrespondingPartWidgetName\" value=\"material\"/>";
    Fragment.replace(Fragment.find(Setting), Setting.size(), Setting + iSettings);
    Xml.Add(Fragment + iElements);
    ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
  }
  KDNDialogElementContainer* NewField(const char* pcType, const char* pcName, const char* pcDataSource,
                                      bool bRequired = false, int iVisibleLength = 11, const char* pcMode = "update") {
    KDNDialogElementContainer* pField = new KDNDialogElementContainer();
    pField->SetWidgetType(pcType);
    pField->SetName(pcName);
    pField->SetDisplayName(std::string(pcName).append(" ").c_str());
    pField->SetMode(pcMode);
    pField->SetDataSourceName(pcDataSource);
    pField->SetRequired(bRequired ? TRUE : FALSE);
    pField->SetVisibleAndAllowedLength(iVisibleLength, 0);
    pField->SetParentFrame(m_pDialog->Frame());
    m_Fields.Append(pField);
    return pField;
  }
  // The form attribute of the form's element at that position.
  static KDNSchemaFormAttr* FormAttr(KDNSchemaForm* pForm, int iPosition) {
    KDNSchemaFormElement* pElement = nullptr;
    KDNSchemaFormAttr* pFormAttr = nullptr;
    if (pForm && SUCCEEDED(pForm->GetFormElementPtr(iPosition, &pElement)) && pElement)
      pElement->GetAttributeElement(&pFormAttr);
    return pFormAttr;
  }
  KDNDlgCombo* Combo(KDNDialogElementContainer* pField) { return dynamic_cast<KDNDlgCombo*>(pField->GetDialogElement()); }
  // A value list "Many" of n values, the longest iLongest characters long.
  static std::string Many(int n, int iLongest = 5) {
    std::string Xml = "<dataSource name=\"Many\" type=\"ValueList\">";
    for (int i = 1; i <= n; ++i)
      Xml += "<value name=\"" + (i == n ? std::string(iLongest, 'x') : "v" + std::to_string(i)) + "\"/>";
    return Xml + "</dataSource>";
  }
};

TEST_F(FormsWidgetsTest, ComboVisibleLinesFollowTheValuesAndTheSchemasBound) {
  struct {
    const char* what;
    std::string settings;
    int values;
    bool required;
    int lines;
  } Cases[] = {
      {"3 values, required", "", 3, true, 3},
      {"3 values", "", 3, false, 4},
      {"30 values", "", 30, false, 20},
      {"bound 25", "<setting name=\"ComboBoxMaxVisibleLines\" value=\"25\"/>", 30, false, 25},
      {"bound 5 counts as 10", "<setting name=\"ComboBoxMaxVisibleLines\" value=\"5\"/>", 30, false, 10},
      {"bound not a number", "<setting name=\"ComboBoxMaxVisibleLines\" value=\"many\"/>", 30, false, 20},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.what);
    Reinstall(c.settings, Many(c.values));
    // The form attribute decides the empty line's room.
    KDNSchemaForm* pForm = Form("FormsAll");
    KDNSchemaFormAttr* pFormAttr = FormAttr(pForm, 3);
    KDNDialogElementContainer* pField = NewField("ComboBox", "many", "Many", c.required);
    // The schema's "material" is required; a form attribute that is not is
    // the one of "coating".
    KDNSchemaFormAttr* pOptional = FormAttr(pForm, 9);
    ASSERT_TRUE(pFormAttr && pOptional);
    ASSERT_EQ(S_OK, KDNDialogUtil::CreateComboBox(pForm, pField, NULL_var, nullptr, c.required ? pFormAttr : pOptional,
                                                  NULL_var, FALSE));
    EXPECT_EQ(c.lines, Combo(pField)->GetVisibleTextHeight());
    EXPECT_EQ(c.values + (c.required ? 0 : 1), Combo(pField)->GetLineCount());
    EXPECT_EQ(c.required ? "v1" : "", Text(pField->GetValue()));
    ReleaseFields();
  }
  // No form attribute and one value: two lines; recently used values: ten.
  Reinstall("", Many(1));
  KDNDialogElementContainer* pOne = NewField("ComboBox", "one", "Many", true);
  ASSERT_EQ(S_OK, KDNDialogUtil::CreateComboBox(nullptr, pOne, NULL_var, nullptr, nullptr, NULL_var, FALSE));
  EXPECT_EQ(2, Combo(pOne)->GetVisibleTextHeight());
  KDNDialogElementContainer* pRecent = NewField("ComboBox", "recent_attr", "Recent", true);
  ASSERT_EQ(S_OK, KDNDialogUtil::CreateComboBox(nullptr, pRecent, NULL_var, nullptr, nullptr, NULL_var, FALSE));
  EXPECT_EQ(10, Combo(pRecent)->GetVisibleTextHeight());
}

TEST_F(FormsWidgetsTest, TheDropDownWidensToTheLongestEntryWithinTheSchemasFactor) {
  struct {
    const char* factor;  // null: no setting
    int width;           // 0: left alone
  } Cases[] = {{nullptr, 0}, {"1.5", 15}, {"3", 21}, {"0.5", 10}, {"wide", 10}};
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.factor ? c.factor : "(none)");
    Reinstall(c.factor ? std::string("<setting name=\"ComboBoxDropDownWidthMaxFactor\" value=\"") + c.factor + "\"/>"
                       : "",
              Many(3, 40));
    // Visible length 11: a text width of 10; 40 characters need 21.
    KDNDialogElementContainer* pField = NewField("ComboBox", "wide", "Many", true, 11);
    ASSERT_EQ(S_OK, KDNDialogUtil::CreateComboBox(nullptr, pField, NULL_var, nullptr, nullptr, NULL_var, FALSE));
    EXPECT_EQ(10, Combo(pField)->GetVisibleTextWidth());
    EXPECT_EQ(c.width, Combo(pField)->GetDropDownTextWidth());
    ReleaseFields();
  }
}

TEST_F(FormsWidgetsTest, ComboStylesSourcesAndTheLoginUser) {
  KDNDialogElementContainer* pEntry = NewField("ComboBox", "entry", "Materials");
  pEntry->SetEntryAllowed("true");
  KDNDialogElementContainer* pUpper = NewField("ComboBox", "upper", "Materials");
  pUpper->SetEntryAllowed("TRUE");
  for (KDNDialogElementContainer* p : {pEntry, pUpper})
    ASSERT_EQ(S_OK, KDNDialogUtil::CreateComboBox(nullptr, p, NULL_var, nullptr, nullptr, NULL_var, FALSE));
  EXPECT_EQ(0x140000u, Combo(pEntry)->GetStyle());
  EXPECT_EQ(0x40000u, Combo(pUpper)->GetStyle());

  // A combo needs a value list.
  KDNDialogElementContainer* pNone = NewField("ComboBox", "none", "");
  EXPECT_EQ("KDNMessageUtil.ComboBoxNeedsDataSource_1041 none ",
            kdn_test::ErrorOrNone(KDNDialogUtil::CreateComboBox(nullptr, pNone, NULL_var, nullptr, nullptr, NULL_var,
                                                                FALSE)));
  KDNDialogElementContainer* pPairs = NewField("ComboBox", "pairs", "Finishes");
  EXPECT_EQ("fail", kdn_test::Outcome(KDNDialogUtil::CreateComboBox(nullptr, pPairs, NULL_var, nullptr, nullptr,
                                                                    NULL_var, FALSE)));
  EXPECT_EQ(nullptr, pPairs->GetDialogElement());

  // The login user: the session's user as the only line.
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("alice", "pw", "<login/>", "Aras", "db"));
  KDNDialogElementContainer* pUser = NewField("ComboBox", "KDNLoginUser", "Materials");
  ASSERT_EQ(S_OK, KDNDialogUtil::CreateComboBox(nullptr, pUser, NULL_var, nullptr, nullptr, NULL_var, FALSE));
  EXPECT_EQ("alice", Lines(Combo(pUser)));
  EXPECT_EQ("alice", Text(pUser->GetValue()));
  // ... and into the user's editor, the field's value untouched.
  KDNDialogElementContainer* pUserEditor = NewField("SingleLineEditor", "KDNLoginUser", "");
  ASSERT_EQ(S_OK, KDNDialogUtil::CreateSingleLineEditor(pUserEditor, NULL_var, "", FALSE));
  EXPECT_EQ("'alice'", Shown(pUserEditor->GetDialogElement()));
  EXPECT_EQ("", Text(pUserEditor->GetValue()));
}

TEST_F(FormsWidgetsTest, RecentlyUsedValuesRefillTheirCombo) {
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::AddToUsedAttrValInformation("recent_attr", "b"));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::AddToUsedAttrValInformation("recent_attr", "a"));
  KDNDialogElementContainer* pRecent = NewField("ComboBox", "recent_attr", "Recent", true);
  ASSERT_EQ(S_OK, KDNDialogUtil::CreateComboBox(nullptr, pRecent, NULL_var, nullptr, nullptr, NULL_var, FALSE));
  const std::string Before = Lines(Combo(pRecent));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::AddToUsedAttrValInformation("recent_attr", "c"));
  ASSERT_EQ(S_OK, KDNDialogUtil::UpdateComboBoxValuesFromDataSource(nullptr, pRecent));
  EXPECT_EQ("c," + Before, Lines(Combo(pRecent)));
  // A plain value list is left alone.
  KDNDialogElementContainer* pPlain = NewField("ComboBox", "plain", "Materials", true);
  ASSERT_EQ(S_OK, KDNDialogUtil::CreateComboBox(nullptr, pPlain, NULL_var, nullptr, nullptr, NULL_var, FALSE));
  Combo(pPlain)->SetLine("added");
  ASSERT_EQ(S_OK, KDNDialogUtil::UpdateComboBoxValuesFromDataSource(nullptr, pPlain));
  EXPECT_EQ("Steel,Brass,Copper,added", Lines(Combo(pPlain)));
}

TEST_F(FormsWidgetsTest, EditorsFollowTheEditableAttributeListAndTheLoginPassword) {
  CATListValCATUnicodeString Editable;
  Editable.Append("a");
  KDNDialogUtil::SetEditableAttributeNames(Editable);
  KDNDialogElementContainer* pOther = NewField("SingleLineEditor", "b", "", false, 10, "update");
  KDNDialogElementContainer* pListed = NewField("MultiLineEditor", "a", "", false, 10, "output");
  KDNDialogElementContainer* pCheck = NewField("SingleCheckBox", "c", "YesNo", false, 10, "update");
  ASSERT_EQ(S_OK, KDNDialogUtil::CreateSingleLineEditor(pOther, NULL_var, "", FALSE));
  ASSERT_EQ(S_OK, KDNDialogUtil::CreateMultiLineEditor(pListed, NULL_var, nullptr));
  ASSERT_EQ(S_OK, KDNDialogUtil::CreateSingleCheckBox(pCheck));
  EXPECT_EQ(CATDlgEdtReadOnly, pOther->GetDialogElement()->GetStyle());
  EXPECT_EQ(CATDlgEdtMultiline, pListed->GetDialogElement()->GetStyle());
  EXPECT_EQ(CATDlgEnable, pCheck->GetDialogElement()->GetSensitivity());
  EXPECT_EQ("update", Text(pOther->GetMode()));
  KDNDialogUtil::ClearEditableAttributeNames();
  // Widths: the single-line editor one more than the visible length.
  EXPECT_EQ(11, dynamic_cast<CATDlgEditor*>(pOther->GetDialogElement())->GetVisibleTextWidth());
  EXPECT_EQ(10, dynamic_cast<CATDlgEditor*>(pListed->GetDialogElement())->GetVisibleTextWidth());

  // The login password: a password editor whose input goes to the buffer.
  KDNDialogElementContainer* pPassword = NewField("SingleLineEditor", "KDNLoginPassword", "", true);
  ASSERT_EQ(S_OK, KDNDialogUtil::CreateSingleLineEditor(pPassword, NULL_var, "", FALSE));
  CATDlgEditor* pEditor = dynamic_cast<CATDlgEditor*>(pPassword->GetDialogElement());
  EXPECT_TRUE(pEditor->IsPassword());
  EXPECT_EQ(&KDNDialogUtil::PasswordInputCallback, pEditor->GetInputCallback());
  // Read-only, it takes no input.
  KDNDialogElementContainer* pShown = NewField("SingleLineEditor", "KDNLoginPassword", "", true, 10, "output");
  ASSERT_EQ(S_OK, KDNDialogUtil::CreateSingleLineEditor(pShown, NULL_var, "", FALSE));
  EXPECT_EQ(nullptr, dynamic_cast<CATDlgEditor*>(pShown->GetDialogElement())->GetInputCallback());
}

TEST_F(FormsWidgetsTest, EditorAndChoiceWidgetValuesFromTheirDataSources) {
  // A single value is shown and kept; a value list fills a multi-line editor.
  KDNDialogElementContainer* pSite = NewField("SingleLineEditor", "site", "Site");
  ASSERT_EQ(S_OK, KDNDialogUtil::CreateSingleLineEditor(pSite, NULL_var, "", FALSE));
  EXPECT_EQ("'Berlin'", Shown(pSite->GetDialogElement()));
  EXPECT_NE(nullptr, pSite->GetDataSourceContainer());
  KDNDialogElementContainer* pLines = NewField("MultiLineEditor", "lines", "Materials");
  pLines->SetIsValueSet(TRUE);
  ASSERT_EQ(S_OK, KDNDialogUtil::CreateMultiLineEditor(pLines, NULL_var, nullptr));
  EXPECT_EQ("[Steel|Brass|Copper]", Value(pLines));
  EXPECT_EQ(5, dynamic_cast<CATDlgEditor*>(pLines->GetDialogElement())->GetVisibleTextHeight());
  // A single-line editor over a value list is the user error 1042.
  KDNDialogElementContainer* pWrong = NewField("SingleLineEditor", "wrong", "Materials");
  EXPECT_EQ("KDNMessageUtil.WrongDataSourceTypeForSingleLineEditor_1042 Materials",
            kdn_test::ErrorOrNone(KDNDialogUtil::CreateSingleLineEditor(pWrong, NULL_var, "", FALSE)));
  // A context copy with nothing selected in a PDM tree: an empty editor.
  KDNDialogElementContainer* pCopy = NewField("SingleLineEditor", "copy", "Copy");
  ASSERT_EQ(S_OK, KDNDialogUtil::CreateSingleLineEditor(pCopy, NULL_var, "", FALSE));
  EXPECT_EQ("''", Value(pCopy));
  EXPECT_EQ("''", Shown(pCopy->GetDialogElement()));
  EXPECT_NE(nullptr, pCopy->GetDataSourceContainer());
  // With a tree node selected its PDM node's attribute named like the data
  // source is copied.
  CATApplicationFrame::CreateFrame();
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("CATPart", pDocument));
  CATFrmWindow* pWindow = CATIEditor_var(pDocument)->GetEditor()->CreateDefaultWindow();
  KDNFormsCopyRepNode* pSelected = new KDNFormsCopyRepNode();
  CATPathElement* pPath = new CATPathElement();
  pPath->AddChildElement(CATBaseUnknown_var(static_cast<KDNIRepNode*>(pSelected)));
  pSelected->Release();
  pWindow->GetEditor()->GetCSO()->AddElement(pPath);
  pPath->Release();
  KDNDialogElementContainer* pCopied = NewField("SingleLineEditor", "copied", "Copy");
  const HRESULT hrCopied = KDNDialogUtil::CreateSingleLineEditor(pCopied, NULL_var, "", FALSE);
  CATApplicationFrame::DeleteFrame();
  Delete_Session("test");
  ASSERT_EQ(S_OK, hrCopied);
  EXPECT_EQ("'copied-from-selection'", Value(pCopied));
  EXPECT_EQ("'copied-from-selection'", Shown(pCopied->GetDialogElement()));
  // A preset value without node or data source.
  KDNDialogElementContainer* pPreset = NewField("SingleLineEditor", "preset", "");
  ASSERT_EQ(S_OK, KDNDialogUtil::CreateSingleLineEditor(pPreset, NULL_var, "given", FALSE));
  EXPECT_EQ("'given'", Value(pPreset));

  // A single check box needs a boolean list and makes nothing else.
  const int iChildren = m_pDialog->Frame()->GetChildCount();
  KDNDialogElementContainer* pPlain = NewField("SingleCheckBox", "plain", "Materials");
  EXPECT_EQ("fail", kdn_test::Outcome(KDNDialogUtil::CreateSingleCheckBox(pPlain)));
  EXPECT_EQ(iChildren, m_pDialog->Frame()->GetChildCount());
  // Required check boxes start with the first checked; radio buttons always.
  KDNDialogElementContainer* pBoxes = NewField("CheckBoxes", "boxes", "Materials", true);
  ASSERT_EQ(S_OK, KDNDialogUtil::CreateCheckBoxes(pBoxes));
  EXPECT_EQ("{Steel}", Shown(pBoxes->GetDialogElement()));
  // The selector lists: an empty first line selected when not required.
  KDNDialogElementContainer* pList = NewField("SingleSelectorList", "list", "Materials", false, 10);
  ASSERT_EQ(S_OK, KDNDialogUtil::CreateSingleSelectorList(nullptr, pList));
  CATDlgSelectorList* pSelector = dynamic_cast<CATDlgSelectorList*>(pList->GetDialogElement());
  EXPECT_EQ(",Steel,Brass,Copper", Lines(pSelector));
  EXPECT_EQ("0", Selection(pSelector));
  EXPECT_EQ(6, pSelector->GetVisibleTextHeight());
  EXPECT_EQ(10, pSelector->GetVisibleTextWidth());
  // A name-value list over its pairs: column widths from the visible length.
  KDNDialogElementContainer* pPairs = NewField("NameValueList", "pairs", "Finishes", false, 41, "select");
  ASSERT_EQ(S_OK, KDNDialogUtil::CreateNameValueList(pPairs));
  CATDlgMultiList* pMulti = dynamic_cast<CATDlgMultiList*>(pPairs->GetDialogElement());
  EXPECT_EQ("[blank=BL,zinc=ZN]#", Shown(pMulti));
  EXPECT_EQ(20, pMulti->GetColumnTextWidth(0));
  EXPECT_FALSE(pMulti->IsColumnEditable(1));
  EXPECT_EQ(CATDlgEnable, pMulti->GetSensitivity());
  EXPECT_EQ("Name|Value", Join(pPairs->GetColumnTitles()));
  KDNDialogElementContainer* pShownPairs = NewField("NameValueList", "shown", "", false, -1, "output");
  ASSERT_EQ(S_OK, KDNDialogUtil::CreateNameValueList(pShownPairs));
  EXPECT_EQ(CATDlgDisable, pShownPairs->GetDialogElement()->GetSensitivity());
  EXPECT_EQ(-1, dynamic_cast<CATDlgMultiList*>(pShownPairs->GetDialogElement())->GetColumnTextWidth(0));
}

// A multi-line editor of an existing object shows the object's list
// attribute of its name, one value a line, and holds the values as its set.
TEST_F(FormsWidgetsTest, AMultiLineEditorShowsTheListAttributeOfTheNode) {
  const CATBaseUnknown_var spNode(kdn_ui_test::ModelObjNode(
      "K1", "CAD", {}, "<a name=\"lines\" type=\"GenericSimpleList\"><v>first</v><v>second</v></a>"));
  ASSERT_TRUE(!!spNode);
  KDNDialogElementContainer* pLines = NewField("MultiLineEditor", "lines", "Materials");
  pLines->SetIsValueSet(TRUE);
  ASSERT_EQ("ok", kdn_test::Outcome(KDNDialogUtil::CreateMultiLineEditor(pLines, spNode, nullptr)));
  EXPECT_EQ("[first|second]", Value(pLines)) << "the node's values, not the data source's";
  EXPECT_EQ("first\nsecond", Text(dynamic_cast<CATDlgEditor*>(pLines->GetDialogElement())->GetText()));
  EXPECT_EQ(nullptr, pLines->GetDataSourceContainer());
  // The node has no such attribute: an empty editor.
  KDNDialogElementContainer* pNone = NewField("MultiLineEditor", "other", "");
  pNone->SetIsValueSet(TRUE);
  ASSERT_EQ("ok", kdn_test::Outcome(KDNDialogUtil::CreateMultiLineEditor(pNone, spNode, nullptr)));
  EXPECT_EQ("[]", Value(pNone));
  EXPECT_EQ("", Text(dynamic_cast<CATDlgEditor*>(pNone->GetDialogElement())->GetText()));
  // Something that holds no attributes is no node to show.
  KDNDialogElementContainer* pWrong = NewField("MultiLineEditor", "wrong", "");
  EXPECT_EQ("NoInterfaceERR_1002 spINodeAttributes",
            kdn_test::ErrorOrNone(KDNDialogUtil::CreateMultiLineEditor(pWrong, CATBaseUnknown_var(m_pDialog), nullptr)));

  // A single-line editor of the node shows the node's string attribute
  // although the field has a data source, which is then never asked; a
  // required field gets its marker in column 2 of its row.
  const CATBaseUnknown_var spNamed(
      kdn_ui_test::ModelObjNode("K2", "CAD", {}, kdn_response_xml::AttrXml("site", "Hamburg")));
  KDNDialogElementContainer* pSite = NewField("SingleLineEditor", "site", "Site", true);
  pSite->SetDialogLinePosition(4);
  ASSERT_EQ("ok", kdn_test::Outcome(KDNDialogUtil::CreateSingleLineEditor(pSite, spNamed, "", FALSE)));
  EXPECT_EQ("'Hamburg'", Shown(pSite->GetDialogElement()));
  EXPECT_EQ("'Hamburg'", Value(pSite));
  EXPECT_EQ(nullptr, pSite->GetDataSourceContainer());
  CATDialog* pFrame = m_pDialog->Frame();
  CATDlgLabel* pMarker = dynamic_cast<CATDlgLabel*>(pFrame->GetChildFromChildNumber(pFrame->GetChildCount()));
  ASSERT_NE(nullptr, pMarker);
  EXPECT_EQ(" * ", std::string(pMarker->GetName().CastToCharPtr()));
  EXPECT_EQ(4, pMarker->GetGridConstraints().row);
  EXPECT_EQ(2, pMarker->GetGridConstraints().column);
}

}  // namespace kdn_forms_widgets_test
