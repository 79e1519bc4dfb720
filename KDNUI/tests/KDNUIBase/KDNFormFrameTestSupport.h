/*
 * Gives each test its own installed schema, application frame and dialog, and takes them down
 * again afterwards. SetUp works in a fixed order, because the dialog is parented to the document
 * of the frame created just before it. A test then names a form, which is looked up in the
 * installed schema and wrapped in a container under m_pDialog, and reads or types into the
 * container's fields.
 */
#ifndef KDNFormFrameTestSupport_h
#define KDNFormFrameTestSupport_h
// The form-frame and dialog tests' fixture: the forms tests' schema with the
// elements of fixtures/formframe-schema.xml, the application window, and a
// dialog holding form containers built on it.

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgWidgetDriver.h"
#include "KDNDialog.h"
#include "KDNFormAttrListCont.h"
#include "KDNFormsTestSupport.h"
#include "KDNSessionTestSupport.h"

namespace kdn_formframe_test {

using namespace kdn_forms_test;

class FormFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Env.Set("CATMsgCatalogPath", FixtureDir() + ":" + kdn_test::SourceDir() + "/resources/msgcatalog");
    CATMsgCatalog::ResetCache();
    CATDlgNotifyDriver::Reset();
    kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
    // The matched text is repeated at the end of the replacement, so that setting survives and the
    // new one lands just before it. FrameSchemaXml alone does not carry the added setting.
    Xml.Replace("<setting name=\"CorrespondingPartWidgetName\"",
                "<setting name=\"HandleMappedAttributesAsIdentifying\" value=\"true\"/>\n"
                "<setting name=\"CorrespondingPartWidgetName\"");
    // A failure here leaves SetUp at once, with m_pDialog still null. GoogleTest runs TearDown
    // even then, hence the null check there.
    ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
    CATApplicationFrame::CreateFrame();
    m_pDialog = new KDNDialog(Window(), "TSTFrameDialog", CATDlgWndBtnOKCancel, NULL_var);
    m_pDialog->SetVisibility(CATDlgShow);
  }
  void TearDown() override {
    if (m_pDialog) m_pDialog->RequestDelayedDestruction();
    m_pDialog = nullptr;
    CATApplicationFrame::DeleteFrame();
    // The dialog's destruction was only requested above, so pending work runs here, while the
    // schema is still installed.
    CATApplication::MainApplication()->RunUntilIdle();
    KDNDialogUtil::ClearEditableAttributeNames();
    KDNGlobVarsUtil::ReleaseProcessState();
    KDNClearTestSession();
    CATDlgNotifyDriver::Reset();
    m_Schema.Uninstall();
    m_Env.Restore();
    // Reset only after the path is restored, so that catalogues cached from the fixture path do
    // not reach the next test.
    CATMsgCatalog::ResetCache();
  }
  // The schema text of the forms tests with the form-frame elements.
  static kdn_current_schema_test::SchemaXml FrameSchemaXml() {
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Replace("<formAttribute name=\"login_name\"/>", kdn_test::ReadFile(FixtureDir() + "/login-form.xml"));
    Xml.Add(kdn_test::ReadFile(FixtureDir() + "/forms-schema.xml"));
    Xml.Add(kdn_test::ReadFile(FixtureDir() + "/formframe-schema.xml"));
    return Xml;
  }
  static CATDialog* Window() { return CATApplicationFrame::GetFrame()->GetApplicationDocument(); }

  static KDNSchemaForm* Form(const char* pcName) {
    KDNSchemaForm* pForm = nullptr;
    // A failed lookup is recorded without stopping the test, and the caller gets whatever pForm
    // then holds, null unless the call set it.
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetFormPtr(pcName, &pForm)) << pcName;
    return pForm;
  }
  // A container of the form in the dialog, not built.
  KDNFormAttrListCont* Container(const char* pcForm, const KDNIPdmNode_var& spNode = NULL_var) {
    // A null pcForm skips the lookup and gives a container without a form.
    return new KDNFormAttrListCont(m_pDialog, pcForm ? Form(pcForm) : nullptr, spNode, nullptr, FALSE, FALSE,
                                   KDN_CONTEXT_PROCESS_DEFAULT);
  }
  // A built container of the form.
  KDNFormAttrListCont* Built(const char* pcForm, const KDNIPdmUpdCtx_var& spCtx = NULL_var,
                             unsigned char bIsDrawingOrAuxFile = FALSE, unsigned char bOmitCorrespondingPart = FALSE) {
    // No node is passed on; a test that needs one calls Container and Build itself.
    KDNFormAttrListCont* pCont = Container(pcForm);
    pCont->Build(spCtx, CATListValCATUnicodeString(), FALSE, NULL_var, bIsDrawingOrAuxFile, bOmitCorrespondingPart);
    return pCont;
  }
  static CATListPtrKDNDialogElementContainer Fields(KDNFormAttrListCont* pCont) {
    CATListPtrKDNDialogElementContainer List;
    EXPECT_EQ(S_OK, pCont->GetListOfDialogElements(&List));
    return List;
  }
  static KDNDialogElementContainer* FieldOf(KDNFormAttrListCont* pCont, const char* pcName) {
    KDNDialogElementContainer* pField = nullptr;
    EXPECT_EQ(S_OK, pCont->GetSingleValueDialogElementPtr(pcName, &pField)) << pcName;
    return pField;
  }
  // What a person does to the field's widget.
  static HRESULT Type(KDNFormAttrListCont* pCont, const char* pcName, const char* pcText) {
    // pcName must name a field of a built container, since the result is dereferenced at once.
    // Commit follows only if typing succeeded, so the first failure is returned.
    HRESULT hr = CATDlgWidgetDriver::Type(FieldOf(pCont, pcName)->GetDialogElement(), pcText);
    if (SUCCEEDED(hr)) hr = CATDlgWidgetDriver::Commit();
    return hr;
  }
  // List({"a", "b"}) comes out as "a,b", an empty list as "".
  static std::string Names(const CATListValCATUnicodeString& List) { return Join(List, ","); }
  static CATListValCATUnicodeString List(std::initializer_list<const char*> Items) {
    CATListValCATUnicodeString Result;
    for (const char* pcItem : Items) Result.Append(pcItem);
    return Result;
  }

  kdn_test::EnvGuard m_Env;
  kdn_current_schema_test::CurrentSchema m_Schema;
  KDNDialog* m_pDialog = nullptr;
};

}  // namespace kdn_formframe_test

#endif
