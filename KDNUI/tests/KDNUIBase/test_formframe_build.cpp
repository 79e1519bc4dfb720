// The form container and its frame: operations without a frame, a build
// that fails shown to the user, the fields of a form in the frame under the
// container, the date buttons of date combos only, and the trace texts.

#include <utility>

#include "CATDlgDialog.h"
#include "CATDlgEditor.h"
#include "CATDlgPushButton.h"
#include "CATTime.h"
#include "KDNFormAttrListFrame.h"
#include "KDNDumpFakes.h"
#include "KDNFakeNodes.h"
#include "KDNFormFrameTestSupport.h"
#include "KDNMessageUtil.h"

// An update context whose n-th attribute read finds the server session
// expired, as a field asking the server while it is built would.
class KDNFormFrameExpiringCtx : public KDNDumpFakeUpdCtx {
 public:
  // How many reads answer normally before the throwing one: 0 makes the first read throw, 1 lets
  // one read through and throws on the second.
  int m_iReadsBeforeExpiry = 0;
  // Counts the reads begun so far, the throwing one included, because it is raised before the
  // throw.
  int m_iReads = 0;
  using KDNDumpFakeUpdCtx::GetAttr;
  // Overriding one GetAttr overload would hide the other overloads of the base class, which is why
  // the using declaration above has to stay.
  HRESULT GetAttr(const CATUnicodeString&, CATUnicodeString* pusAttrValue) override {
    // The old count is compared for equality, so a single read throws. With a limit of 1, read 0
    // answers with an empty value, read 1 throws, and read 2 would answer again.
    if (m_iReads++ == m_iReadsBeforeExpiry) CATThrow(KDNMessageUtil::TimeoutInformation());
    if (pusAttrValue) *pusAttrValue = "";
    return S_OK;
  }
};

namespace kdn_formframe_build_test {

using namespace kdn_formframe_test;

class FormFrameBuildTest : public FormFrameTest {};

// Build is never called on this container, so it has a schema form but no frame. Each operation
// that works on field values has to report the missing frame as a failed assertion instead of
// going through a null pointer.
TEST_F(FormFrameBuildTest, WithoutAFrameEveryValueOperationFailsTheAssertion) {
  KDNFormAttrListCont* pCont = Container("FrameForm");
  CATListPtrKDNDialogElementContainer Fields;
  CATListValCATUnicodeString Names, Values;
  unsigned char bModified = FALSE, bFilled = FALSE;
  const std::string Assertion = "AssertionFailedERR_1003 m_pFormAttrListFrame";
  // The braced list is evaluated completely, from left to right, before the loop body first runs.
  // All eleven calls have therefore been made by the time the first result is checked, and one
  // that crashed would stop the test before any comparison. The comparison covers the start of the
  // outcome text and ignores what follows the asserted expression.
  for (const HRESULT hr : {pCont->GetAllDialogAttributes(&Fields, NULL, NULL, FALSE),
                           pCont->GetDialogAttributeValues(&Names, &Values),
                           pCont->GetNonNullAttributes(&Fields, &bFilled),
                           pCont->DialogIsModified(&bModified, &bFilled), pCont->SaveOriginalDialogValues(),
                           pCont->SetDialogAttributeValues(Fields), pCont->SetDialogAttributeValues(Names, Values, ""),
                           pCont->SetDialogAttributeValueSet("fr_tags", Values, ""),
                           pCont->UpdateDialogAttributeValues(nullptr, "", NULL_var),
                           pCont->ClearAllDialogAttributeValues(), pCont->GetListOfDialogElements(&Fields)})
    EXPECT_EQ(Assertion, kdn_test::Outcome(hr).substr(0, Assertion.size()));
  EXPECT_EQ("-null-", Text(pCont->ToString()));
  KDNSchemaForm* pForm = nullptr;
  // The schema form can be had without a frame, since the container was given it when it was
  // created. The failing counterpart is the container made from a null form in the next test.
  EXPECT_EQ(S_OK, pCont->GetSchemaFormPtr(&pForm));
  EXPECT_EQ(Form("FrameForm"), pForm);
}

TEST_F(FormFrameBuildTest, ABuildWithoutSchemaFormIsShownAndMakesNoFrame) {
  struct Row {
    bool promptInternal;
    const char* title;
  };
  // The same failing build runs twice: with prompting for internal errors switched on, one box
  // with the title must appear, and with prompting off, none. An empty title in the row stands for
  // "no box expected".
  for (const Row& row : {Row{true, "Internal error 1003. Please notify your administrator."}, Row{false, ""}}) {
    SCOPED_TRACE(row.title);
    KDNGlobVarsUtil::SetPromptInternalErrors(row.promptInternal ? TRUE : FALSE);
    KDNFormAttrListCont* pCont = Container(nullptr);
    // What the build returns is not looked at here. The failure shows in the boxes, in the trace
    // text and in the container having no child.
    pCont->Build(NULL_var, CATListValCATUnicodeString(), FALSE, NULL_var, FALSE, FALSE);
    const std::vector<CATDlgNotifyDriver::Box> Shown = CATDlgNotifyDriver::TakeShownBoxes();
    // This has to be an ASSERT, because the next line reads the first box, which must exist
    // whenever a title is expected.
    ASSERT_EQ(*row.title ? 1u : 0u, Shown.size());
    if (*row.title) EXPECT_EQ(row.title, Text(Shown[0].title));
    EXPECT_EQ("-null-", Text(pCont->ToString()));
    EXPECT_EQ(0, pCont->GetChildCount());
    KDNSchemaForm* pForm = nullptr;
    EXPECT_NE(S_OK, pCont->GetSchemaFormPtr(&pForm));
    // The failure of the call above is expected, so its error is dropped before the next row runs.
    kdn_test::ForgetError(E_FAIL);
  }
}

TEST_F(FormFrameBuildTest, TheFieldsOfTheFormAreBuiltInTheFrameUnderTheContainer) {
  KDNFormAttrListCont* pCont = Built("FrameForm");
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
  ASSERT_EQ(1, pCont->GetChildCount());
  // Children are numbered from 1, so this is the single child counted above, the frame.
  CATDialog* pFrame = pCont->GetChildFromChildNumber(1);
  EXPECT_EQ("Form Attribute List", std::string(pFrame->GetName().CastToCharPtr()));
  EXPECT_EQ(0x80001ULL, pFrame->GetStyle());
  EXPECT_EQ("Form Attribute List Container", std::string(pCont->GetName().CastToCharPtr()));
  EXPECT_EQ(-1, pCont->GetRectDimensions().width);
  // The qualification is needed: the variable being declared is already in scope in its own
  // initializer and hides the fixture's function of the same name.
  const CATListPtrKDNDialogElementContainer Fields = FormFrameTest::Fields(pCont);
  std::string Names;
  // The list is indexed from 1 while the rows in the dialog start at 0, so the first field appears
  // as "fr_number@0". One joined string checks the names, their order and their rows together.
  for (int i = 1; i <= Fields.Size(); ++i) {
    Names += (i > 1 ? "," : "") + Text(Fields[i]->GetName()) + "@" + std::to_string(Fields[i]->GetDialogLinePosition());
    EXPECT_EQ(pFrame, Fields[i]->GetParentFrame());
  }
  // Without the BOM part structure the corresponding part has its field.
  EXPECT_EQ(
      "fr_number@0,fr_file@1,fr_auto@2,fr_derived@3,fr_class@4,fr_class2@5,fr_text@6,fr_flag@7,fr_tags@8,"
      "KdnCorrespondingPart@9",
      Names);
  EXPECT_EQ("'Aras' / 'FrameForm' / ''", Text(pCont->ToString()));
}

TEST_F(FormFrameBuildTest, TheCorrespondingPartIsLeftOutWhereTheBomPartStructureChoosesItElsewhere) {
  struct Row {
    const char* bom;
    const char* filter;
    bool drawing, omit, field;
  };
  // The field is missing when the part structure is on, the form is not for a drawing, and either
  // no filter method is set or the caller asks to omit it. So "true" with a filter and omit loses
  // the field, while the same row for a drawing keeps it, and with "false" omit has no effect.
  for (const Row& row : {Row{"true", "", false, false, false}, Row{"true", "", true, false, true},
                         Row{"true", "FilterParts", false, false, true}, Row{"true", "FilterParts", false, true, false},
                         Row{"true", "FilterParts", true, true, true}, Row{"false", "", false, true, true}}) {
    SCOPED_TRACE(std::string(row.bom) + " filter '" + row.filter + "'" + (row.drawing ? " drawing" : "") +
                 (row.omit ? " omit" : ""));
    // The settings have to be in the session before the form is built, since the build decides
    // which fields exist.
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", row.bom},
                                     {"CustomMethod_FilterQueryForBomParts", row.filter}}));
    KDNFormAttrListCont* pCont = Built("FrameForm", NULL_var, row.drawing, row.omit);
    KDNDialogElementContainer* pField = nullptr;
    EXPECT_EQ(row.field, pCont->GetSingleValueDialogElementPtr("KdnCorrespondingPart", &pField) == S_OK);
    // The total is checked as well, so that leaving out the corresponding part cannot take another
    // field with it: 10 fields with it, 9 without.
    EXPECT_EQ(row.field ? 10 : 9, FormFrameTest::Fields(pCont).Size());
    // Settings of one row must not reach the next, nor a later test.
    KDNClearTestSession();
  }
}

TEST_F(FormFrameBuildTest, OnlyTheButtonOfADateComboOpensTheDateSelection) {
  KDNFormAttrListCont* pCont = Built("FrameDates");
  KDNDialogElementContainer* pDate = FieldOf(pCont, "fr_text");
  KDNDialogElementContainer* pPlain = FieldOf(pCont, "fr_number");
  ASSERT_NE(nullptr, pDate->GetAdditionalPushButton());
  EXPECT_EQ(nullptr, pPlain->GetAdditionalPushButton());
  CATDlgCombo* pCombo = dynamic_cast<CATDlgCombo*>(pDate->GetDialogElement());
  ASSERT_NE(nullptr, pCombo);
  // An entry is selected first so that the -1 expected after the press proves that the button
  // cleared the combo. Without it the combo might have had no selection to begin with.
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Select(pCombo, 1));
  EXPECT_EQ(1, pCombo->GetSelect());
  EXPECT_EQ(S_OK, CATDlgWidgetDriver::Press(pDate->GetAdditionalPushButton()));
  EXPECT_EQ(-1, pCombo->GetSelect()) << "the date selection starts from a cleared combo";
  // The date condition opens on the combo and writes its result there.
  CATDlgDialog* pSelection = CATDlgWidgetDriver::FindLiveDialog("KDNDateSelectionDialog");
  ASSERT_NE(nullptr, pSelection);
  EXPECT_EQ(pCombo, pSelection->GetFather());
  EXPECT_EQ(static_cast<CATULong>(CATDlgShow), pSelection->GetVisibility());
  // The dialog is confirmed without touching its condition. The combo then holds the current local
  // day as year-month-day followed by a literal "*".
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pSelection, "OK"));
  EXPECT_EQ(CATTime::GetCurrentLocalTime().ConvertToString("%Y-%m-%d*").ConvertToStdString(),
            pCombo->GetField().ConvertToStdString());
}

// Editable names given to the build: only the editors and name-value lists
// named stay editable; the other widget kinds keep their modes; the names are
// in force only while the form is built.
TEST_F(FormFrameBuildTest, OnlyTheEditableNamesStayEditableWhileTheFormIsBuilt) {
  // The form is built by hand here, because the editable names are an argument of Build.
  KDNFormAttrListCont* pCont = Container("FrameForm");
  CATListValCATUnicodeString Editable;
  Editable.Append("fr_number");
  Editable.Append("fr_tags");
  pCont->Build(NULL_var, Editable, FALSE, NULL_var, FALSE, FALSE);
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
  // The flag of each pair is the expected read-only state: the two names passed to the build stay
  // writable, the two others are locked.
  for (const auto& Row : {std::make_pair("fr_number", false), std::make_pair("fr_tags", false),
                          std::make_pair("fr_text", true), std::make_pair("fr_file", true)}) {
    SCOPED_TRACE(Row.first);
    CATDlgEditor* pEditor = dynamic_cast<CATDlgEditor*>(FieldOf(pCont, Row.first)->GetDialogElement());
    ASSERT_NE(nullptr, pEditor);
    EXPECT_EQ(Row.second, pEditor->IsReadOnly());
    // The lock is put on the widget alone. Code that asks the field for its mode still gets
    // "update", so the mode does not tell whether the user can type.
    EXPECT_EQ("update", Text(FieldOf(pCont, Row.first)->GetMode())) << "the field's own mode is kept";
  }
  EXPECT_EQ(CATDlgEnable, FieldOf(pCont, "fr_flag")->GetDialogElement()->GetSensitivity())
      << "a check box is no editor";
  // The list of names is shared state outside the container. If it survived the build, the next
  // form built without names would get locked editors, which the second form below checks.
  EXPECT_EQ(0, KDNDialogUtil::GetEditableAttributeNames().Size());

  // Another form built afterwards without names: every editor editable.
  KDNFormAttrListCont* pOther = Built("FrameOther");
  for (const char* pcName : {"fr_tags", "fr_text", "fr_number", "fr_extra"})
    EXPECT_FALSE(dynamic_cast<CATDlgEditor*>(FieldOf(pOther, pcName)->GetDialogElement())->IsReadOnly()) << pcName;
}

// A form without fields still counts as built: the trace text names the form, where a container
// without a frame gives "-null-".
TEST_F(FormFrameBuildTest, AFormWithoutElementsHasAFrameWithoutFields) {
  KDNFormAttrListCont* pCont = Built("FrameEmpty");
  EXPECT_EQ(0, FormFrameTest::Fields(pCont).Size());
  EXPECT_EQ("'Aras' / 'FrameEmpty' / ''", Text(pCont->ToString()));
}

// A session that expires while the fields are built: the user is asked
// whether to log in again, then reads why the form is short; the fields
// built before stay in the frame. Without a logged-in user nobody is asked.
TEST_F(FormFrameBuildTest, AnExpiredSessionDuringTheBuildAsksToLogInAgain) {
  for (const bool bLoggedIn : {true, false}) {
    SCOPED_TRACE(bLoggedIn ? "logged in" : "nobody logged in");
    // The question whether to log in again depends on this login information, so the second round
    // runs without it.
    if (bLoggedIn)
      ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("demo", "pw", "<login/>", "Aras", "DemoDB"));
    KDNFormFrameExpiringCtx* pCtx = new KDNFormFrameExpiringCtx();
    // The first attribute read succeeds and the second throws, which is why exactly one field is
    // expected in the frame further down.
    pCtx->m_iReadsBeforeExpiry = 1;
    // The handle takes its own reference, and the Release after it gives up the one from new. From
    // then on the handle alone keeps the context alive, so it must outlive the build.
    const KDNIPdmUpdCtx_var spCtx(pCtx);
    pCtx->Release();
    const KDNIPdmNode_var spNode(KDNFakePdmObjNode::Make("Fork", "P1"));
    ASSERT_TRUE(spNode != NULL_var);
    // The answer must be queued before the build, because the question comes up while Build is
    // still running.
    CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
    KDNFormAttrListCont* pCont = Container("FrameForm", spNode);
    pCont->Build(spCtx, CATListValCATUnicodeString(), FALSE, NULL_var, FALSE, FALSE);
    const std::vector<CATDlgNotifyDriver::Box> Shown = CATDlgNotifyDriver::TakeShownBoxes();
    std::string AllShown;
    for (const CATDlgNotifyDriver::Box& Box : Shown) AllShown += Text(Box.title) + ": " + Text(Box.text) + "\n";
    // Logged in, there are two boxes, the question and then the explanation; otherwise just the
    // explanation. In both cases the last box carries the explanation, and the ASSERT makes
    // reading it possible.
    ASSERT_EQ(bLoggedIn ? 2u : 1u, Shown.size()) << AllShown;
    if (bLoggedIn) EXPECT_EQ("PDM session expired", Text(Shown[0].title)) << AllShown;
    EXPECT_NE(std::string::npos, Text(Shown.back().text).find("The PDM session has expired")) << AllShown;
    EXPECT_EQ(1, FormFrameTest::Fields(pCont).Size()) << "the field built before the expiry stays";
    // With nobody logged in no question is asked, so the queued answer is still waiting and would
    // be given to a later box.
    CATDlgNotifyDriver::Reset();
    KDNPdmSessionUtil::ClearSessionLoginInformation();
  }
}

// The query form shows the custom CATIA environment as read-only fields, one
// row after the form's own (a corresponding part left out takes no row): for
// a query for insertion (the class decides otherwise); no other form shows it.
TEST_F(FormFrameBuildTest, TheQueryFormShowsTheCustomEnvironmentAfterAnEmptyRow) {
  kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
  Xml.Add(
      "<form name=\"Query\">"
      "<formAttribute name=\"fr_number\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
      "<formAttribute name=\"KdnCorrespondingPart\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
      "<formAttribute name=\"fr_text\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
      "</form>"
      "<catiaEnvironment loadOthersReadOnly=\"false\">"
      "<envAttribute env=\"KDN_TEST_FRAME_ENV_A\" pdm=\"cad_release\" displayName=\"Release\"/>"
      "<envAttribute env=\"KDN_TEST_FRAME_ENV_B\" pdm=\"cad_site\" displayName=\"Site\"/>"
      "</catiaEnvironment>");
  ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
  // A field of the environment takes its name from the pdm attribute and its value from the
  // variable, so this one shows up as cad_release=V5-6R2026.
  m_Env.Set("KDN_TEST_FRAME_ENV_A", "V5-6R2026");
  m_Env.Set("KDN_TEST_FRAME_ENV_B", "Stuttgart");
  struct Row {
    const char* form;
    bool forInsert;
    const char* bom;     // the session's part structure: in it the corresponding part is left out
    const char* fields;  // name@row=value mode
  };
  // In the first row the form takes rows 0 to 2, row 3 stays empty and the environment follows on
  // 4 and 5. Without the corresponding part the form ends at row 1, so the environment moves up to
  // 3 and 4. The last two rows show no environment: one is no insertion, the other is not the
  // query form.
  for (const Row& row :
       {Row{"Query", true, "false",
            "fr_number@0= update,KdnCorrespondingPart@1= update,fr_text@2= update,cad_release@4=V5-6R2026 output,"
            "cad_site@5=Stuttgart output"},
        Row{"Query", true, "true",
            "fr_number@0= update,fr_text@1= update,cad_release@3=V5-6R2026 output,cad_site@4=Stuttgart output"},
        Row{"Query", false, "false", "fr_number@0= update,KdnCorrespondingPart@1= update,fr_text@2= update"},
        Row{"FrameRequired", true, "false", "fr_number@0= update,fr_text@1= update"}}) {
    SCOPED_TRACE(std::string(row.form) + (row.forInsert ? " for insertion" : "") + " bom " + row.bom);
    ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"},
                                     {"CATPartType", "CAD Part"},
                                     {"CATProductType", "CAD Product"},
                                     {"CATDrawingType", "CAD Drawing"},
                                     {"UseBomPartStructure", row.bom}}));
    KDNFormAttrListCont* pCont = Container(row.form);
    pCont->Build(NULL_var, CATListValCATUnicodeString(), row.forInsert ? TRUE : FALSE, NULL_var, FALSE, FALSE);
    // A box means that the build went wrong. Reporting its title and text tells the reason, which
    // a bare count would not.
    for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes())
      ADD_FAILURE() << Text(Box.title) << ": " << Text(Box.text);
    const CATListPtrKDNDialogElementContainer Fields = FormFrameTest::Fields(pCont);
    std::string Shown;
    for (int i = 1; i <= Fields.Size(); ++i)
      Shown += (i > 1 ? "," : "") + Text(Fields[i]->GetName()) + "@" + std::to_string(Fields[i]->GetDialogLinePosition()) +
               "=" + Text(Fields[i]->GetValue()) + " " + Text(Fields[i]->GetMode());
    EXPECT_EQ(row.fields, Shown);
    KDNClearTestSession();
  }
}

}  // namespace kdn_formframe_build_test
