// The class-attributes dialog with a part form: the file's form beside the
// part form is always its "Register" form; with the schema's multi-column
// flag it starts at row 0 of the next column, else it follows below.

#include <gtest/gtest.h>

#include <string>

#include "CATDlgUtility.h"
#include "KDNFormAttrListCont.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncToPdmDialogTestFixture.h"

namespace create_class_attrs_layout_test {

class CreateClassAttrsLayout : public SyncToPdmDialogTest, public ::testing::WithParamInterface<bool> {
 protected:
  std::string MoreSchema() const override {
    return SyncToPdmDialogTest::MoreSchema() +
           (GetParam() ? "<showCreateDialogsMultiColumn value=\"true\"/>" : "");
  }
  static std::string FormName(KDNFormAttrListCont* pCont) {
    KDNSchemaForm* pForm = nullptr;
    if (!pCont || FAILED(pCont->GetSchemaFormPtr(&pForm)) || !pForm) return "none";
    return pForm->GetName().ConvertToStdString();
  }
  static std::string Cell(KDNFormAttrListCont* pCont) {
    if (!pCont) return "none";
    const CATDlgGridConstraints& Grid = pCont->GetGridConstraints();
    return std::to_string(Grid.row) + "," + std::to_string(Grid.column);
  }
};

TEST_P(CreateClassAttrsLayout, TheFilesRegisterFormFollowsOrSitsBesideThePartForm) {
  ASSERT_EQ(GetParam() ? 1 : 0, static_cast<int>(KDNSchemaUtil::ShowCreateDialogsMultiColum()));
  KDNSchemaForm* pPartForm = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("SyncPart", "Create", &pPartForm));
  struct Case {
    int iType;
    const char* pcWhat;
  };
  for (const Case& C : {Case{KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, "register"},
                        Case{KDNCreateClassAttrsDialog::CREATE_OBJECT, "create"}}) {
    SCOPED_TRACE(C.pcWhat);
    KDNCreateClassAttrsDialog* pDialog = new KDNCreateClassAttrsDialog("SyncCad", C.iType, "test", m_spCtx);
    ASSERT_EQ("ok", kdn_test::Outcome(pDialog->Build(nullptr, FALSE, NULL_var, NULL_var, nullptr, nullptr, pPartForm,
                                                     NULL_var, NULL_var)));
    EXPECT_EQ("Create", FormName(pDialog->GetFormAttrListContPart()));
    EXPECT_EQ("Register", FormName(pDialog->GetFormAttrListCont()));
    // Each form: heading, hidden filler, form; below the part form a spacer
    // row parts it from the file's heading.
    EXPECT_EQ("2,0", Cell(pDialog->GetFormAttrListContPart()));
    EXPECT_EQ(GetParam() ? "2,1" : "6,0", Cell(pDialog->GetFormAttrListCont()));
    // Both forms stand in the dialog's own grid frame.
    for (KDNFormAttrListCont* pCont : {pDialog->GetFormAttrListContPart(), pDialog->GetFormAttrListCont()}) {
      ASSERT_NE(nullptr, pCont->GetFather());
      EXPECT_STREQ("KDNCreateDialogMainFrame", pCont->GetFather()->GetName().CastToCharPtr());
    }
    pDialog->RequestDelayedDestruction();
  }
}

INSTANTIATE_TEST_SUITE_P(MultiColumn, CreateClassAttrsLayout, ::testing::Bool());

// A form that the server sends for a class the schema does not know (or for
// no class) builds no dialog of a new item: the class is looked up first.
TEST_F(SyncToPdmDialogTest, AServerFormForAClassTheSchemaDoesNotKnowBuildsNoDialog) {
  struct Case {
    const char* pcClass;
    const char* pcOutcome;
  };
  for (const Case& C : {Case{"NoSuchClass", "HResultFailedERR_1001 KDNSchemaUtil::GetNlsClassName"},
                        Case{"", "AssertionFailedERR_1003 usInternalClassName != \"\""}}) {
    SCOPED_TRACE(C.pcClass);
    KDNSchemaForm ServerForm;
    ServerForm.SetContext(C.pcClass);
    KDNCreateClassAttrsDialog* pDialog =
        new KDNCreateClassAttrsDialog(C.pcClass, KDNCreateClassAttrsDialog::CREATE_OBJECT, "test", m_spCtx);
    EXPECT_EQ(C.pcOutcome, kdn_test::Outcome(pDialog->Build(&ServerForm, TRUE, NULL_var, NULL_var)));
    pDialog->RequestDelayedDestruction();
    CATCommandSelector::DestroyPending();
  }
}

}  // namespace create_class_attrs_layout_test
