// Presetting the corresponding-part combo box of an attribute dialog: the
// action's position through the context's data source or the dialog's own
// layout, recorded in the dialog and selected once; the schema's rule for a
// node's CATIA file type unless the server has chosen.

#include <gtest/gtest.h>

#include <string>

#include "../KDNUIBase/KDNFormFrameTestSupport.h"
#include "CATDlgCombo.h"
#include "CATMetaClass.h"
#include "KDNAttrsDialog.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDynDlgConstants.h"
#include "KDNErrorUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNInfoUtil.h"
#include "KDNLinkedProductFake.h"
#include "KDNStubPsnNode.h"
#include "KDNSyncToPdmAttrsDialog.h"
#include "KDNUiTestNodes.h"
#include "KDNUserInterfaceUtil.h"

// A product whose node type is the one given (none: the type cannot be read).
class TSTTypedProduct : public KDNProductFake, public KDNStubPsnNode {
  CATDeclareClass;

 public:
  const char* m_pcType = nullptr;
  HRESULT GetPsnNodeType(CATUnicodeString* pusPsnNodeType, CATUnicodeString*, CATUnicodeString*,
                         CATUnicodeString*) override {
    if (!m_pcType) return E_FAIL;
    *pusPsnNodeType = m_pcType;
    return S_OK;
  }
};
CATImplementClass(TSTTypedProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, TSTTypedProduct);
CATImplementBOA(KDNIPsnNode, TSTTypedProduct);

namespace uiutils_corrpart_test {

using kdn_test::Narrow;

class TSTCorrPartDialog : public KDNAttrsDialog {
 public:
  TSTCorrPartDialog(CATDialog* iParent, const KDNIPdmUpdCtx_var& spCtx)
      : KDNAttrsDialog("TSTCorrPartDialog", iParent, CATDlgWndBtnOKCancel, spCtx) {}
  HRESULT PerformAction(const CATListValCATUnicodeString&, const CATListPtrKDNAttributeValuesContainer&,
                        unsigned char*, void*) override {
    return S_OK;
  }
  HRESULT TriggerCorrespondingPartCallbackMethod(CATDlgCombo*) override {
    ++m_iTriggers;
    return S_OK;
  }
  void SetInUpdateAfterQuery(bool bValue) { m_bInUpdateAfterQuery = bValue; }
  int m_iTriggers = 0;
};

// The synchronisation's attribute dialog, laid out from a form by name.
class TSTSyncCorrPartDialog : public KDNSyncToPdmAttrsDialog {
 public:
  TSTSyncCorrPartDialog(CATDialog* iParent, const KDNIPdmUpdCtx_var& spCtx)
      : KDNSyncToPdmAttrsDialog("TSTSyncCorrPartDialog", iParent, CATDlgWndBtnOKCancel, spCtx) {}
  using KDNAttrsDialog::Build;
  HRESULT PerformAction(const CATListValCATUnicodeString&, const CATListPtrKDNAttributeValuesContainer&,
                        unsigned char*, void*) override {
    return S_OK;
  }
  HRESULT Build(KDNSchemaForm*, unsigned char, const KDNINodeAttributes_var&, const KDNINodeAttributes_var&,
                KDNSyncToPdmAttrsDialog**, KDNIPdmNode_var*, KDNSchemaForm*, const KDNINodeAttributes_var&,
                const KDNINodeAttributes_var&) override {
    return E_FAIL;
  }
  HRESULT TriggerCorrespondingPartCallbackMethod(CATDlgCombo*) override { return S_OK; }
};

// A synchronisation node over a product of that CATIA file type (none: the
// type cannot be read).
class TSTNodeForSync : public KDNCatiaNodeForSync {
 public:
  explicit TSTNodeForSync(const char* pcType)
      : KDNCatiaNodeForSync("partPdmNodeForSync", "filePdmNodeForSync", KDNIPdmUpdCtx_var(), FALSE) {
    TSTTypedProduct* pProduct = new TSTTypedProduct();
    pProduct->m_pcType = pcType;
    m_spIProduct = CATIProduct_var(static_cast<CATIProduct*>(pProduct));
    static_cast<CATIProduct*>(pProduct)->Release();
  }
};

// The form-frame schema with a form whose corresponding part is a combo box
// over server actions, and the corresponding-part rules of three file types.
class UiUtilsCorrPartTest : public kdn_formframe_test::FormFrameTest {
 protected:
  void SetUp() override {
    kdn_formframe_test::FormFrameTest::SetUp();
    m_Schema.Uninstall();
    kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
    Xml.Add("<dataSource name=\"CpActions\" type=\"ValueList\">\n"
            "  <value name=\"None\" actionFromServer=\"NoPart\"/>\n"
            "  <value name=\"New\" actionFromServer=\"CreateCorrespondingPart\"/>\n"
            "  <value name=\"NewAssy\" actionFromServer=\"CreateCorrespondingPart\" actionDataFromServer=\"Assy\"/>\n"
            "  <value name=\"Find\" actionFromServer=\"QueryForCorrespondingPart\"/>\n"
            "</dataSource>\n"
            "<form name=\"CpForm\">\n"
            "  <formAttribute name=\"fr_text\" widgetType=\"SingleLineEditor\" mode=\"update\"/>\n"
            "  <formAttribute name=\"KdnCorrespondingPart\" widgetType=\"ComboBox\" mode=\"update\"\n"
            "                 kdnAttrInfo=\"CorrespondingPart\" dataSource=\"CpActions\"/>\n"
            "</form>\n"
            "<fileTypeDefinitions>\n"
            "  <fileType name=\"CATPart\" correspondingPart=\"CreateCorrespondingPart\"/>\n"
            "  <fileType name=\"CATProduct\" correspondingPart=\"QueryForCorrespondingPart\"/>\n"
            "  <fileType name=\"CATDrawing\" correspondingPart=\"NoPart\"/>\n"
            "</fileTypeDefinitions>");
    ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
    KDNIPdmUpdCtx* pCtx = nullptr;
    ASSERT_EQ(S_OK, ::CATInstantiateComponent("KDNContext", IID_KDNIPdmUpdCtx, reinterpret_cast<void**>(&pCtx)));
    m_spCtx = pCtx;
    pCtx->Release();
  }
  void TearDown() override {
    if (m_pDialog) m_pDialog->RequestDelayedDestruction();
    m_pDialog = nullptr;
    if (m_pSyncDialog) m_pSyncDialog->RequestDelayedDestruction();
    m_pSyncDialog = nullptr;
    m_spCtx = NULL_var;
    kdn_formframe_test::FormFrameTest::TearDown();
  }
  // The dialog of the form, its combo with five lines and nothing selected.
  CATDlgCombo* Open(const char* pcForm = "CpForm") {
    m_pDialog = new TSTCorrPartDialog(Window(), m_spCtx);
    return Laid(m_pDialog, pcForm);
  }
  // The same for the synchronisation's dialog.
  CATDlgCombo* OpenSync() {
    m_pSyncDialog = new TSTSyncCorrPartDialog(Window(), m_spCtx);
    return Laid(m_pSyncDialog, "CpForm");
  }
  template <class Dialog>
  CATDlgCombo* Laid(Dialog* pDialog, const char* pcForm) {
    EXPECT_EQ(S_OK, pDialog->Build(pcForm));
    pDialog->SetVisibility(CATDlgShow);
    CATDlgCombo* pCombo = nullptr;
    if (FAILED(pDialog->GetCorrespondingPartComboBoxPtr(&pCombo)) || !pCombo) return nullptr;
    pCombo->ClearLine();
    for (const char* pcLine : {"l0", "l1", "l2", "l3", "l4"}) pCombo->SetLine(pcLine);
    pCombo->SetSelect(-1, 0);
    return pCombo;
  }
  KDNSchemaDataSource* Actions() {
    KDNSchemaDataSource* pDataSource = nullptr;
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetDataSourcePtr("CpActions", &pDataSource));
    return pDataSource;
  }
  // "recorded/combo/changed" after the call.
  std::string Set(CATDlgCombo* pCombo, const char* pcAction, const char* pcData = "", unsigned char bForce = FALSE,
                  HRESULT* phr = nullptr) {
    unsigned char bChanged = 7;
    const HRESULT hr =
        KDNUserInterfaceUtil::SetCorrespondingPart(pcAction, pcData, m_pDialog, m_spCtx, &bChanged, bForce);
    if (phr) *phr = hr;
    else EXPECT_EQ(S_OK, hr) << pcAction;
    return std::to_string(m_pDialog->GetCorrespondingPartSelectedIndex("test")) + "/" +
           std::to_string(pCombo ? pCombo->GetSelect() : -9) + "/" + std::to_string(bChanged);
  }

  KDNIPdmUpdCtx_var m_spCtx;
  TSTCorrPartDialog* m_pDialog = nullptr;
  TSTSyncCorrPartDialog* m_pSyncDialog = nullptr;
};

TEST_F(UiUtilsCorrPartTest, WithoutADataSourceTheActionPicksTheDialogsEntry) {
  // With a customer action (only while duplicating) the layout is: custom 0,
  // no part 1, create 2 and, the dialog naming no class, query 2 as well.
  ASSERT_EQ(S_OK, m_spCtx->SetSourcePdmNodesForDuplicate(NULL_var, kdn_ui_test::ModelObjNode("SRC"), FALSE, FALSE));
  struct Row {
    const char* pcCustom;
    const char* pcAction;
    const char* pcResult;
  };
  for (const Row& row : {Row{"", "CreateCorrespondingPart", "1/1/1"}, Row{"", "NoPart", "0/0/1"},
                         Row{"", "Other", "0/0/1"}, Row{"", "", "0/0/1"},
                         Row{"TSTCustom", "TSTCustom", "0/0/1"}, Row{"TSTCustom", "NoPart", "1/1/1"},
                         Row{"TSTCustom", "Other", "1/1/1"},
                         Row{"CreateCorrespondingPart", "CreateCorrespondingPart", "2/2/1"},
                         Row{"TSTCustom", "QueryForCorrespondingPart", "2/2/1"}}) {
    SCOPED_TRACE(std::string(row.pcCustom) + " | " + row.pcAction);
    ASSERT_EQ(S_OK, KDNStoreSession({{"CustomCorrespondingPartActionForDuplicate", row.pcCustom}}));
    CATDlgCombo* pCombo = Open();
    ASSERT_NE(nullptr, pCombo);
    m_pDialog->SetCorrespondingPartSelectedIndex("test", -1);
    EXPECT_EQ(row.pcResult, Set(pCombo, row.pcAction));
    m_pDialog->RequestDelayedDestruction();
    m_pDialog = nullptr;
    CATApplication::MainApplication()->RunUntilIdle();
    KDNClearTestSession();
  }
}

TEST_F(UiUtilsCorrPartTest, TheDataSourceMapsActionAndDataAndTheSameActionChangesTheSelectionOnce) {
  CATDlgCombo* pCombo = Open();
  ASSERT_NE(nullptr, pCombo);
  m_spCtx->SetCorrespondingPartDataSourcePtr(Actions());
  EXPECT_EQ("2/2/1", Set(pCombo, "CreateCorrespondingPart", "Assy"));
  EXPECT_EQ("2/2/0", Set(pCombo, "CreateCorrespondingPart", "Assy"));        // unchanged
  EXPECT_EQ("2/2/1", Set(pCombo, "CreateCorrespondingPart", "Assy", TRUE));  // forced
  EXPECT_EQ("1/1/1", Set(pCombo, "CreateCorrespondingPart"));
  EXPECT_EQ("3/3/1", Set(pCombo, "QueryForCorrespondingPart"));
  EXPECT_EQ("0/0/1", Set(pCombo, "NoPart"));
  // No value with that action and data: nothing is selected, once.
  EXPECT_EQ("-1/-1/1", Set(pCombo, "CreateCorrespondingPart", "assy"));
  EXPECT_EQ("-1/-1/0", Set(pCombo, "Unknown"));

  // The empty action is refused and changes nothing.
  HRESULT hr = S_OK;
  EXPECT_EQ("-1/-1/0", Set(pCombo, "", "", FALSE, &hr));
  EXPECT_FALSE(SUCCEEDED(hr));
  CATError* pError = CATError::CATGetLastError(hr);
  EXPECT_NE(nullptr, pError);
  if (pError) pError->Release();
}

// A selection the preset makes is not the user's: the dialog's values are
// not saved for the next dialog of the file once; a preset that changes
// nothing leaves the saving on.
TEST_F(UiUtilsCorrPartTest, APresetSelectionIsNotSavedAsTheUsersValues) {
  CATDlgCombo* pCombo = Open();
  ASSERT_NE(nullptr, pCombo);
  m_spCtx->SetCorrespondingPartDataSourcePtr(Actions());
  KDNIInfoNode_var spValues;
  ASSERT_EQ(S_OK, KDNInfoUtil::CreateInfoNode("DialogValues", &spValues));
  auto SavedAfterOk = [&](const char* pcFile) {
    EXPECT_EQ(S_OK, m_spCtx->SaveDialogAttrVals(pcFile, CATBaseUnknown_var(spValues), CATBaseUnknown_var()));
    CATBaseUnknown_var spSaved, spSavedPart;
    const HRESULT hr = m_spCtx->RetrieveDialogAttrVals(pcFile, &spSaved, &spSavedPart);
    KDNErrorUtil::ForgetError(hr);
    return SUCCEEDED(hr) && !!spSaved;
  };
  EXPECT_EQ("2/2/1", Set(pCombo, "CreateCorrespondingPart", "Assy"));
  EXPECT_FALSE(SavedAfterOk("F1")) << "the values of the preset dialog";
  EXPECT_TRUE(SavedAfterOk("F2")) << "switched off for one save only";
  EXPECT_EQ("2/2/0", Set(pCombo, "CreateCorrespondingPart", "Assy"));
  EXPECT_TRUE(SavedAfterOk("F3")) << "no selection made";
}

TEST_F(UiUtilsCorrPartTest, WithoutTheComboOrWithoutDialogOrContext) {
  Open("FrameForm");  // its corresponding part is an editor
  unsigned char bChanged = 7;
  EXPECT_EQ(S_OK, KDNUserInterfaceUtil::SetCorrespondingPart("CreateCorrespondingPart", "", m_pDialog, m_spCtx,
                                                             &bChanged, TRUE));
  EXPECT_EQ(FALSE, bChanged);
  EXPECT_FALSE(SUCCEEDED(
      KDNUserInterfaceUtil::SetCorrespondingPart("NoPart", "", nullptr, m_spCtx, &bChanged, FALSE)));
  EXPECT_FALSE(SUCCEEDED(
      KDNUserInterfaceUtil::SetCorrespondingPart("NoPart", "", m_pDialog, NULL_var, &bChanged, FALSE)));
  EXPECT_FALSE(SUCCEEDED(KDNUserInterfaceUtil::SetCorrespondingPartIfConfigured(nullptr, nullptr, NULL_var, m_spCtx)));
}

TEST_F(UiUtilsCorrPartTest, TheFileTypeRuleAppliesUnlessTheServerHasChosen) {
  CATDlgCombo* pCombo = OpenSync();
  ASSERT_NE(nullptr, pCombo);
  m_spCtx->SetCorrespondingPartDataSourcePtr(Actions());
  const KDNINodeAttributes_var spControls(kdn_ui_test::ModelObjNode("ctrlValues", "Part"));
  ASSERT_TRUE(!!spControls);

  TSTNodeForSync Part("CATPart"), Product("CATProduct"), Cgr("cgr"), Broken(nullptr);
  // No server action: the rule of the file type.
  EXPECT_EQ(S_OK, KDNUserInterfaceUtil::SetCorrespondingPartIfConfigured(&Product, m_pSyncDialog, spControls, m_spCtx));
  EXPECT_EQ(3, pCombo->GetSelect());
  // No node, or an undefined type (the empty rule, refused by the data
  // source and only traced): the selection stays.
  EXPECT_EQ(S_OK, KDNUserInterfaceUtil::SetCorrespondingPartIfConfigured(nullptr, m_pSyncDialog, spControls, m_spCtx));
  EXPECT_EQ(S_OK, KDNUserInterfaceUtil::SetCorrespondingPartIfConfigured(&Cgr, m_pSyncDialog, NULL_var, m_spCtx));
  EXPECT_EQ(3, pCombo->GetSelect());
  EXPECT_FALSE(
      SUCCEEDED(KDNUserInterfaceUtil::SetCorrespondingPartIfConfigured(&Broken, m_pSyncDialog, NULL_var, m_spCtx)));
  EXPECT_EQ(3, m_pSyncDialog->GetCorrespondingPartSelectedIndex("test"));

  // The server has chosen, even nothing: the rule is not applied.
  ASSERT_EQ(S_OK, spControls->AddStringAttributeValue(usSRVCTRL_ACTION, ""));
  EXPECT_EQ(S_OK, KDNUserInterfaceUtil::SetCorrespondingPartIfConfigured(&Part, m_pSyncDialog, spControls, m_spCtx));
  EXPECT_EQ(3, pCombo->GetSelect());
  EXPECT_EQ(S_OK, KDNUserInterfaceUtil::SetCorrespondingPartIfConfigured(&Part, m_pSyncDialog, NULL_var, m_spCtx));
  EXPECT_EQ(1, pCombo->GetSelect());
}

// The server's control values of a rebuilt dialog: its action selects the
// corresponding part; the selection callback runs when the selection changed,
// and also without a change for a query that follows a change of the
// corresponding part itself, unless the dialog is the one rebuilt after that
// query.
TEST_F(UiUtilsCorrPartTest, TheServersActionForcesTheCallbackOnlyForAQueryAfterItsOwnChange) {
  CATDlgCombo* pCombo = Open();
  ASSERT_NE(nullptr, pCombo);
  m_spCtx->SetCorrespondingPartDataSourcePtr(Actions());
  const struct {
    const char* action;
    const char* changed;  // "changedAttr" of the update context
    bool afterQuery;
    int select;
    int triggers;
  } rows[] = {
      {"", "KdnCorrespondingPart", false, -1, 0},
      {"QueryForCorrespondingPart", "KdnCorrespondingPart", false, 3, 1},  // changed
      {"QueryForCorrespondingPart", "KdnCorrespondingPart", false, 3, 1},  // forced
      {"QueryForCorrespondingPart", "KdnCorrespondingPart", true, 3, 0},
      {"QueryForCorrespondingPart", "fr_text", false, 3, 0},
      {"CreateCorrespondingPart", "KdnCorrespondingPart", false, 1, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.action) + " after " + row.changed + (row.afterQuery ? " (after query)" : ""));
    const KDNINodeAttributes_var spControls(kdn_ui_test::ModelObjNode("ctrlValues", "Part"));
    ASSERT_TRUE(!!spControls);
    if (*row.action) ASSERT_EQ(S_OK, spControls->AddStringAttributeValue(usSRVCTRL_ACTION, row.action));
    ASSERT_EQ(S_OK, m_spCtx->SetNvAttr(usUPDINFO_DLG_CHANGED_ATTRIBUTE, "changedAttr", row.changed));
    m_pDialog->SetInUpdateAfterQuery(row.afterQuery);
    m_pDialog->m_iTriggers = 0;
    EXPECT_EQ(S_OK, m_pDialog->SetCtrlAttrValuesFromServer(spControls));
    EXPECT_EQ(row.select, pCombo->GetSelect());
    EXPECT_EQ(row.triggers, m_pDialog->m_iTriggers);
  }
  EXPECT_EQ(S_OK, m_pDialog->SetCtrlAttrValuesFromServer(NULL_var));

  TSTCorrPartDialog* pWithoutContext = new TSTCorrPartDialog(Window(), NULL_var);
  EXPECT_EQ("NoInterfaceERR_1002 m_spIPdmUpdCtx",
            kdn_test::Outcome(pWithoutContext->SetCtrlAttrValuesFromServer(NULL_var)));
  pWithoutContext->RequestDelayedDestruction();
}

}  // namespace uiutils_corrpart_test
