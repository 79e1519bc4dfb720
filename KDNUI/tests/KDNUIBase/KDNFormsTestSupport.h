#ifndef KDNFormsTestSupport_h
#define KDNFormsTestSupport_h
// The form tests' fixture: the schema of fixtures/forms-schema.xml current
// (with the login form of fixtures/login-form.xml), its display texts first
// on the catalogue path, a dialog with a frame to build forms into, and a
// printer of a form's fields and widgets, one line a field.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CATApplication.h"
#include "CATDlgCheckButton.h"
#include "CATDlgCombo.h"
#include "CATDlgDialog.h"
#include "CATDlgEditor.h"
#include "CATDlgFrame.h"
#include "CATDlgMultiList.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgRadioButton.h"
#include "CATDlgSelectorList.h"
#include "CATMsgCatalog.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNDataSourceContainer.h"
#include "KDNDialogElementContainer.h"
#include "KDNDialogUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaFormElement.h"
#include "KDNSchemaUtil.h"
#include "KDNTestSupport.h"

namespace kdn_forms_test {

inline std::string FixtureDir() { return kdn_test::SourceDir() + "/KDNUI/tests/KDNUIBase/fixtures"; }

inline std::string Text(const CATUnicodeString& usText) { return usText.ConvertToStdString(); }

inline std::string Join(const CATListValCATUnicodeString& List, const char* pcSeparator = "|") {
  std::string Joined;
  for (int i = 1; i <= List.Size(); ++i) Joined += (i > 1 ? pcSeparator : "") + Text(List[i]);
  return Joined;
}

template <class List>
std::string Selection(const List* pList) {
  std::vector<int> Rows(static_cast<size_t>(pList->GetSelectCount()) + 1, -7);
  const int n = pList->GetSelect(Rows.data(), static_cast<int>(Rows.size()));
  std::string Joined;
  for (int i = 0; i < n; ++i) Joined += (i ? "," : "") + std::to_string(Rows[i]);
  return Joined;
}

template <class List>
std::string Lines(const List* pList) {
  std::string Joined;
  for (int i = 0; i < pList->GetLineCount(); ++i) {
    CATUnicodeString usLine;
    pList->GetLine(usLine, i);
    Joined += (i ? "," : "") + Text(usLine);
  }
  return Joined;
}

// A fake node's answer from its table of attributes: the value, or E_FAIL
// for a name it does not hold.
inline HRESULT AnswerFromTable(const std::map<std::string, std::string>& iTable, const CATUnicodeString& usName,
                               CATUnicodeString* pusValue) {
  const auto Found = iTable.find(usName.ConvertToStdString());
  if (Found == iTable.end() || !pusValue) return E_FAIL;
  *pusValue = Found->second.c_str();
  return S_OK;
}

// What a widget shows, by kind: an editor's text, a combo's field and
// selected line, a check button's state, the checked buttons of a frame, a
// list's selection, a multi-column list's rows.
inline std::string Shown(CATDialog* pWidget) {
  if (!pWidget) return "-";
  if (auto* pEditor = dynamic_cast<CATDlgEditor*>(pWidget)) return "'" + Text(pEditor->GetText()) + "'";
  if (auto* pCombo = dynamic_cast<CATDlgCombo*>(pWidget))
    return "'" + Text(pCombo->GetField()) + "'#" + std::to_string(pCombo->GetSelect());
  if (auto* pCheck = dynamic_cast<CATDlgCheckButton*>(pWidget)) return pCheck->GetState() == CATDlgCheck ? "on" : "off";
  if (auto* pList = dynamic_cast<CATDlgSelectorList*>(pWidget)) return "#" + Selection(pList);
  if (auto* pMulti = dynamic_cast<CATDlgMultiList*>(pWidget)) {
    std::string Rows;
    for (int r = 0; r < pMulti->GetLineCount(); ++r) {
      CATUnicodeString usName, usValue;
      pMulti->GetColumnItem(0, usName, r);
      pMulti->GetColumnItem(1, usValue, r);
      Rows += (r ? "," : "") + Text(usName) + "=" + Text(usValue);
    }
    return "[" + Rows + "]#" + Selection(pMulti);
  }
  if (auto* pFrame = dynamic_cast<CATDlgFrame*>(pWidget)) {
    std::string Checked;
    for (int i = 1; i <= pFrame->GetChildCount(); ++i) {
      CATDialog* pChild = pFrame->GetChildFromChildNumber(i);
      const auto* pButton = dynamic_cast<CATDlgCheckButton*>(pChild);
      const auto* pRadio = dynamic_cast<CATDlgRadioButton*>(pChild);
      if ((pButton && pButton->GetState() == CATDlgCheck) || (pRadio && pRadio->GetState() == CATDlgCheck))
        Checked += std::string(Checked.empty() ? "" : ",") + pChild->GetName().CastToCharPtr();
    }
    return "{" + Checked + "}";
  }
  return "?";
}

// The field's value in its shape.
inline std::string Value(const KDNDialogElementContainer* pField) {
  if (pField->IsValueSet()) return "[" + Join(pField->GetValueSet()) + "]";
  if (pField->IsNameValueList()) {
    std::string Pairs;
    const CATListValCATUnicodeString& Names = pField->GetNameValueListNames();
    const CATListValCATUnicodeString& Values = pField->GetNameValueListValues();
    for (int i = 1; i <= Names.Size(); ++i)
      Pairs += (i > 1 ? "," : "") + Text(Names[i]) + "=" + (i <= Values.Size() ? Text(Values[i]) : "?");
    return "{" + Pairs + "}";
  }
  return "'" + Text(pField->GetValue()) + "'";
}

// One line a field: name, widget type, mode, row in its frame, the frame's
// name, label, the widget's sensitivity and what it shows, the value.
inline std::string Describe(const CATListPtrKDNDialogElementContainer& Fields) {
  std::string Table;
  for (int i = 1; i <= Fields.Size(); ++i) {
    const KDNDialogElementContainer* pField = Fields[i];
    CATDialog* pWidget = pField->GetDialogElement();
    Table += Text(pField->GetName()) + " " + Text(pField->GetWidgetType()) + " " + Text(pField->GetMode()) + " r" +
             std::to_string(pField->GetDialogLinePosition()) + " in " +
             (pField->GetParentFrame() ? pField->GetParentFrame()->GetName().CastToCharPtr() : "-") + " '" +
             Text(pField->GetDisplayName()) + "' " +
             (pWidget ? (pWidget->GetSensitivity() == CATDlgDisable ? "off " : "") : "") + Shown(pWidget) + " " +
             Value(pField) + "\n";
  }
  return Table;
}

// The dialog the forms are built into: a frame "Form" in a dialog.
class FormDialog : public CATDlgDialog {
 public:
  FormDialog() : CATDlgDialog(nullptr, "TSTFormDialog") { m_pFrame = new CATDlgFrame(this, "Form", 0x80000); }
  CATDlgFrame* Frame() const { return m_pFrame; }

 private:
  CATDlgFrame* m_pFrame;
};

class FormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Env.Set("CATMsgCatalogPath", FixtureDir() + ":" + kdn_test::SourceDir() + "/resources/msgcatalog");
    CATMsgCatalog::ResetCache();
    CATDlgNotifyDriver::Reset();
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Replace("<formAttribute name=\"login_name\"/>", kdn_test::ReadFile(FixtureDir() + "/login-form.xml"));
    Xml.Add(kdn_test::ReadFile(FixtureDir() + "/forms-schema.xml"));
    ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
    m_pDialog = new FormDialog();
    m_pDialog->SetVisibility(CATDlgShow);
  }
  void TearDown() override {
    ReleaseFields();
    if (m_pDialog) m_pDialog->Release();
    m_pDialog = nullptr;
    CATApplication::MainApplication()->RunUntilIdle();
    KDNDialogUtil::ClearEditableAttributeNames();
    KDNDialogUtil::ClearPwdStr();
    KDNPdmSessionUtil::ClearSessionLoginInformation();
    CATDlgNotifyDriver::Reset();
    m_Schema.Uninstall();
    m_Env.Restore();
    CATMsgCatalog::ResetCache();
  }
  void ReleaseFields() {
    for (int i = 1; i <= m_Fields.Size(); ++i)
      if (m_Fields[i]) m_Fields[i]->Release();
    m_Fields.RemoveAll();
  }

  static KDNSchemaForm* Form(const char* pcName) {
    KDNSchemaForm* pForm = nullptr;
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetFormPtr(pcName, &pForm)) << pcName;
    return pForm;
  }

  // Builds every element of the form into the dialog's frame, rows from 0;
  // the first failure is the answer.
  HRESULT Build(const char* pcForm, const CATBaseUnknown_var& spNode = NULL_var, unsigned char bEditExisting = FALSE,
                int* piRows = nullptr) {
    KDNSchemaForm* pForm = Form(pcForm);
    if (!pForm) return E_FAIL;
    int iRow = 0;
    for (int i = 1; i <= pForm->GetFormElementCount(); ++i) {
      KDNSchemaFormElement* pElement = nullptr;
      if (FAILED(pForm->GetFormElementPtr(i, &pElement))) return E_FAIL;
      const HRESULT hr = KDNDialogUtil::BuildDialogElement(pElement, pForm, m_pDialog->Frame(), &iRow, &m_Fields, spNode,
                                                           FALSE, nullptr, bEditExisting, NULL_var, NULL_var, FALSE);
      if (FAILED(hr)) return hr;
    }
    if (piRows) *piRows = iRow;
    return S_OK;
  }

  // The field of that name (null, a test failure, when there is none).
  KDNDialogElementContainer* Field(const char* pcName) {
    for (int i = 1; i <= m_Fields.Size(); ++i)
      if (m_Fields[i]->GetName() == pcName) return m_Fields[i];
    ADD_FAILURE() << "no field " << pcName;
    return nullptr;
  }
  template <class Widget>
  Widget* WidgetOf(const char* pcName) {
    KDNDialogElementContainer* pField = Field(pcName);
    return pField ? dynamic_cast<Widget*>(pField->GetDialogElement()) : nullptr;
  }

  kdn_test::EnvGuard m_Env;
  kdn_current_schema_test::CurrentSchema m_Schema;
  FormDialog* m_pDialog = nullptr;
  CATListPtrKDNDialogElementContainer m_Fields;
};

}  // namespace kdn_forms_test

#endif
