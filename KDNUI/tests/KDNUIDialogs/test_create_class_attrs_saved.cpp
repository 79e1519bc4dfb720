// The class-attributes dialog of a synchronisation restores the values the
// user entered earlier for the same CATIA file while it is built. Beside a
// part form, saved values that name a part chosen by a query make the
// build hand that part back (and fail without error) when the caller asks
// for it; a single form, or a caller that does not ask, goes on.

#include <gtest/gtest.h>

#include <string>

#include "CATError.h"
#include "CATMsgCatalog.h"
#include "KDNGlobalConstants.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncToPdmDialogTestFixture.h"

namespace create_class_attrs_saved_test {

class CreateClassAttrsSaved : public SyncChoiceTest {
 protected:
  // A register dialog of the leaf's file, with the part form when asked.
  KDNCreateClassAttrsDialog* NewDialog(bool bOwnNode = true) {
    KDNCreateClassAttrsDialog* pDialog =
        new KDNCreateClassAttrsDialog("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, "test", m_spCtx);
    if (bOwnNode) EXPECT_EQ(S_OK, pDialog->SetCatiaNodeForSyncPtr("test", m_pMain));
    EXPECT_EQ("ok", kdn_test::Outcome(pDialog->SetSynchronizeInformation(m_spMgr, NULL_var)));
    return pDialog;
  }
  HRESULT BuildDialog(KDNCreateClassAttrsDialog* pDialog, bool bPartForm, KDNIPdmNode_var* pspPart) {
    KDNSchemaForm* pPartForm = nullptr;
    if (bPartForm) EXPECT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("SyncPart", "Create", &pPartForm));
    return pDialog->Build(nullptr, FALSE, NULL_var, NULL_var, nullptr, pspPart, pPartForm, NULL_var, NULL_var);
  }
  static std::string Xml(KDNSyncToPdmAttrsDialog* pDialog) {
    CATUnicodeString us1, us2;
    return FAILED(pDialog->ToXml(&us1, &us2)) ? "fail" : us1.ConvertToStdString();
  }
  // Saves the dialog's values for the leaf's file with the name and the
  // corresponding-part field given.
  void SaveFor(const char* pcName, const char* pcCorrespondingPart) {
    KDNCreateClassAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
    ASSERT_EQ(S_OK, Set(pDialog, "sy_name", pcName));
    if (pcCorrespondingPart) ASSERT_EQ(S_OK, pDialog->SetStringAttributeValue("KdnCorrespondingPart", pcCorrespondingPart));
    KDNIPdmUpdCtx_var spCtx = m_spCtx;
    ASSERT_EQ(S_OK, pDialog->SaveDialogAttributeValues(pDialog->GetFormAttrListCont(), nullptr, &spCtx));
    pDialog->RequestDelayedDestruction();
  }
};

TEST_F(CreateClassAttrsSaved, TheBuildRestoresTheFilesValuesWithOrWithoutPartForm) {
  SaveFor("kept", nullptr);
  // Without a node of its own the dialog finds the file's values by the
  // part number the server names.
  CATUnicodeString usFileKey;
  ASSERT_EQ(S_OK, m_pMain->GetCatiaFileIdString(&usFileKey));
  const struct {
    bool bPartForm, bOwnNode;
  } Cases[] = {{false, true}, {true, true}, {false, false}, {true, false}};
  for (const auto& Case : Cases) {
    const bool bPartForm = Case.bPartForm;
    SCOPED_TRACE(std::string(bPartForm ? "two forms" : "one form") + (Case.bOwnNode ? "" : ", no node of its own"));
    m_spCtx->SetSoapExceptionInfoFromServer(Case.bOwnNode ? CATUnicodeString() : "CadPartNumber=" + usFileKey);
    KDNCreateClassAttrsDialog* pDialog = NewDialog(Case.bOwnNode);
    KDNIPdmNode_var spPart;
    EXPECT_EQ(S_OK, BuildDialog(pDialog, bPartForm, &spPart));
    EXPECT_NE(std::string::npos, Xml(pDialog).find(">kept</a>")) << Xml(pDialog);
    EXPECT_TRUE(!spPart);
    pDialog->RequestDelayedDestruction();
  }
}

TEST_F(CreateClassAttrsSaved, APartChosenByAQueryIsHandedBackBesideAPartForm) {
  const CATUnicodeString usQuery = CATMsgCatalog::BuildMessage("KDNUserMessages", "QueryForPart", nullptr, 0, "");
  ASSERT_NE("", usQuery.ConvertToStdString());
  SaveFor("queried", usQuery.ConvertToChar());
  const CATUnicodeString usPx = Node("PX")->GetPdmKey();
  ASSERT_EQ(S_OK, m_spCtx->SetNvAttr(usUPDINFO_DLG_QUERY_FOR_PART_PDM_KEY, "LEAF", usPx));
  const struct {
    bool bPartForm, bAsk, bHandedBack;
  } Cases[] = {
      {true, true, true},
      {true, false, false},
      {false, true, false},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(std::string(Case.bPartForm ? "two forms" : "one form") + (Case.bAsk ? ", asked" : ", not asked"));
    ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_INTERNAL_SERVER_RESPONSE, "answered"));
    KDNCreateClassAttrsDialog* pDialog = NewDialog();
    KDNIPdmNode_var spPart;
    const HRESULT hr = BuildDialog(pDialog, Case.bPartForm, Case.bAsk ? &spPart : nullptr);
    EXPECT_EQ(Case.bHandedBack ? E_FAIL : S_OK, hr);
    // A plain failure: no error to show, and the dialog is the caller's. (A
    // build that goes on reaches the corresponding-part combo, whose first
    // choice replaces the dialog.)
    EXPECT_EQ(nullptr, CATError::CATGetLastError(hr));
    if (Case.bHandedBack) EXPECT_FALSE(pDialog->IsBeingDestroyed());
    EXPECT_EQ(Case.bHandedBack, !!spPart && spPart->GetPdmKey() == usPx);
    if (!pDialog->IsBeingDestroyed()) pDialog->RequestDelayedDestruction();
  }
}

}  // namespace create_class_attrs_saved_test
