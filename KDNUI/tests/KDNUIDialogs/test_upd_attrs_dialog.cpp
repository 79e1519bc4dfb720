// The data of the update-attributes dialog: what SetData refuses and what
// it keeps, and the form of the object a dialog stands for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATErrorMacros.h"
#include "KDNErrorUtil.h"
#include "KDNInteractiveDialogTest.h"
#include "KDNSchemaForm.h"
#include "KDNTestSupport.h"
#include "KDNUpdAttrsDialog.h"

namespace {

class UpdAttrsDialogData : public KDNInteractiveDialogTest {
 protected:
  void TearDown() override {
    for (KDNUpdAttrsDialog* pDialog : m_Dialogs) pDialog->RequestDelayedDestruction();
    KDNInteractiveDialogTest::TearDown();
  }
  KDNUpdAttrsDialog* NewDialog() {
    m_Dialogs.push_back(new KDNUpdAttrsDialog(KDNIPdmUpdCtx_var()));
    return m_Dialogs.back();
  }
  // n objects (SetData does not look at them).
  static CATListValCATBaseUnknown_var Nodes(int n) {
    CATListValCATBaseUnknown_var List;
    for (int i = 0; i < n; i++) List.Append(NULL_var);
    return List;
  }
  // The forms of the positions ("-": none).
  CATListPtrKDNSchemaForm Forms(const std::string& iPattern) {
    CATListPtrKDNSchemaForm List;
    for (size_t i = 0; i < iPattern.size(); i++) List.Append(iPattern[i] == '-' ? nullptr : &m_Forms[i]);
    return List;
  }
  static CATListValCATUnicodeString Texts(int n) {
    CATListValCATUnicodeString List;
    for (int i = 0; i < n; i++) List.Append("<d/>");
    return List;
  }

  KDNSchemaForm m_Forms[4];
  std::vector<KDNUpdAttrsDialog*> m_Dialogs;
};

// Refused data changes nothing; too many texts are kept and still fail; the
// dialog stands for the object after the texts, without a form once all
// are done.
TEST_F(UpdAttrsDialogData, SetDataChecksAndTheCurrentForm) {
  struct Case {
    const char* pcName;
    const char* pcMethod;
    int iNodes;
    const char* pcForms;
    int iTexts;
    const char* pcOutcome;
    int iKeptTexts;       // texts stored afterwards
    int iCurrentForm;     // position of the current form in m_Forms, -1 for none
  };
  const std::vector<Case> Cases = {
      {"first of three", "Fill", 3, "x-x", 0, "ok", 0, 0},
      {"third after two texts", "Fill", 3, "x-x", 2, "ok", 2, 2},
      {"object without form", "Fill", 3, "x-x", 1, "ok", 1, -1},
      {"empty name", "", 3, "x-x", 0, "AssertionFailedERR_1003 usMethodName.GetLengthInChar() > 0", 0, -1},
      {"sizes differ", "Fill", 3, "xx", 0, "AssertionFailedERR_1003 PdmNodes.Size() == SchemaForms.Size()", 0,
       -1},
      {"as many texts as objects", "Fill", 2, "xx", 2,
       "AssertionFailedERR_1003 DialogXmlStrings.Size() < PdmNodes.Size()", 2, -1},
  };
  for (const Case& C : Cases) {
    KDNUpdAttrsDialog* pDialog = NewDialog();
    EXPECT_EQ(kdn_test::Outcome(pDialog->SetData(C.pcMethod, "false", Nodes(C.iNodes), Forms(C.pcForms),
                                                 Texts(C.iTexts))),
              C.pcOutcome)
        << C.pcName;
    EXPECT_EQ(pDialog->GetDialogXmlStrings().Size(), C.iKeptTexts) << C.pcName;
    EXPECT_EQ(pDialog->GetCurrentSchemaFormPtr(), C.iCurrentForm < 0 ? nullptr : &m_Forms[C.iCurrentForm])
        << C.pcName;
  }
}

}  // namespace
