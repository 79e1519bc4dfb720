// The class-attributes dialog of a synchronisation shows the values of the
// PDM objects a duplicated product or drawing was copied from: the keys the
// duplicate recorded on the synchronisation's root product (else on the
// manager's drawing) name nodes of the session's container, and with the
// schema setting "DupDrw-DuplicateLinked3DFiles" "true" the build fills the
// forms from them: the file's form unless the copy came from a structure
// (a single form also not when values were saved for the file), the part
// form only while no part node is set.

#include <gtest/gtest.h>

#include <string>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATIEditor.h"
#include "KDNIDrawing.h"
#include "KDNIPsnNode.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncToPdmDialogTestFixture.h"

class KDNCreateClassAttrsDialogOriginTestAccess {
 public:
  static HRESULT GetOriginatedFromPdmNodes(KDNCreateClassAttrsDialog* pDialog, KDNIPdmNode_var* pspCad,
                                           KDNIPdmNode_var* pspPart, unsigned char* pbFromDuplicateStructure) {
    return pDialog->GetOriginatedFromPdmNodes(pspCad, pspPart, pbFromDuplicateStructure);
  }
};

namespace create_class_attrs_origin_test {

// The manager of the dialogs, with the root product and the drawing of
// the synchronisation (none: a plain failure, as the manager answers).
class OriginMgr : public SdlgMgr {
 public:
  CATIProduct_var m_spRootProduct;
  CATIEditor_var m_spDrawing;
  HRESULT GetPsnRootNode(CATIProduct_var* pspIProductOnRootNode) override {
    if (!m_spRootProduct) return E_FAIL;
    *pspIProductOnRootNode = m_spRootProduct;
    return S_OK;
  }
  HRESULT GetDrawingDocument(CATIEditor_var* pspIEditorOnDrawing) override {
    if (!m_spDrawing) return E_FAIL;
    *pspIEditorOnDrawing = m_spDrawing;
    return S_OK;
  }
};

class CreateClassAttrsOrigin : public SyncToPdmDialogTest {
 protected:
  void SetUp() override {
    SyncToPdmDialogTest::SetUp();
    if (HasFatalFailure()) return;
    // The source objects of the copy and a part the session knows.
    ASSERT_EQ("ok", kdn_test::Outcome(kdn_sync_test::ReadPdmTree(kdn_sync_test::ReadPdmTreeText(
                        "OC (SyncCad, pn=OC-1, @sy_name=cad-origin)\n"
                        "OP (SyncPart, pn=OP-1, @sy_number=part-origin)\n"
                        "PK (SyncPart, pn=PK-1, @sy_number=part-known)\n"))));
    m_pOriginMgr = new OriginMgr();
    m_pOriginMgr->m_pState = m_pState;
    m_pOriginMgr->m_pNodeWithoutInfo = m_pMain;
    m_pOriginMgr->m_spRootProduct = m_spRoot;
    m_pMgr = m_pOriginMgr;
    m_spMgr = KDNISynchronizePartManager_var(m_pOriginMgr);
    m_pOriginMgr->Release();
  }
  void TearDown() override {
    if (m_pDrawing) CATDocumentServices::Remove(*m_pDrawing);
    m_pDrawing = nullptr;
    SyncToPdmDialogTest::TearDown();
  }
  std::string MoreSettings() const override {
    return *DuplicateSetting() ? Setting("DupDrw-DuplicateLinked3DFiles", DuplicateSetting()) : "";
  }
  virtual const char* DuplicateSetting() const { return "true"; }

  std::string Key(const char* pcNode) const { return Node(pcNode)->GetPdmKey().ConvertToStdString(); }
  // The copy's origin recorded on the root product, as the duplicate does.
  void RecordOnRoot(const std::string& iCad, const std::string& iPart, bool bFromStructure) {
    KDNIPsnNode_var spIPsnNode(m_spRoot);
    ASSERT_TRUE(!!spIPsnNode);
    ASSERT_EQ(S_OK, spIPsnNode->SetOriginatedFrom(iCad.c_str(), iPart.c_str(), bFromStructure ? TRUE : FALSE));
  }
  // A register dialog of the leaf's file handed the manager (and the part
  // node); with the manager's data alone when bWithManager is false.
  KDNCreateClassAttrsDialog* NewDialog(const KDNIPdmUpdCtx_var& spCtx, bool bWithManager = true,
                                       const KDNIPdmNode_var& spPart = NULL_var) {
    KDNCreateClassAttrsDialog* pDialog =
        new KDNCreateClassAttrsDialog("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, "test", spCtx);
    EXPECT_EQ(S_OK, pDialog->SetCatiaNodeForSyncPtr("test", m_pMain));
    if (bWithManager) EXPECT_EQ("ok", kdn_test::Outcome(pDialog->SetSynchronizeInformation(m_spMgr, spPart)));
    return pDialog;
  }
  static HRESULT BuildDialog(KDNCreateClassAttrsDialog* pDialog, bool bPartForm,
                             const KDNINodeAttributes_var& spServerValues = NULL_var) {
    KDNSchemaForm* pPartForm = nullptr;
    if (bPartForm) EXPECT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("SyncPart", "Create", &pPartForm));
    return pDialog->Build(nullptr, FALSE, spServerValues, NULL_var, nullptr, nullptr, pPartForm, NULL_var, NULL_var);
  }
  // The field's value in the form ("<no form>", "<no field>").
  static std::string Value(KDNFormAttrListCont* pForm, const char* pcField) {
    if (!pForm) return "<no form>";
    CATListValCATUnicodeString Names, Values;
    if (FAILED(pForm->GetDialogAttributeValues(&Names, &Values))) return "<fail>";
    const int iPos = Names.Locate(pcField);
    return iPos > 0 && iPos <= Values.Size() ? Values[iPos].ConvertToStdString() : "<no field>";
  }
  // Values saved in the context for the leaf's file: "saved" as its name.
  void SaveFor(const KDNIPdmUpdCtx_var& spCtx) {
    KDNCreateClassAttrsDialog* pDialog = NewDialog(spCtx);
    ASSERT_EQ(S_OK, BuildDialog(pDialog, false));
    ASSERT_EQ(S_OK, pDialog->SetStringAttributeValue("sy_name", "saved"));
    KDNIPdmUpdCtx_var spSaveCtx = spCtx;
    ASSERT_EQ(S_OK, pDialog->SaveDialogAttributeValues(pDialog->GetFormAttrListCont(), nullptr, &spSaveCtx));
    pDialog->RequestDelayedDestruction();
  }
  // A new drawing with that origin recorded, the manager's drawing.
  void DrawingWithOrigin(const std::string& iCad, const std::string& iPart) {
    ASSERT_EQ(S_OK, CATDocumentServices::New("CATDrawing", m_pDrawing));
    KDNIDrawing_var spIDrawing(m_pDrawing);
    ASSERT_TRUE(!!spIDrawing);
    ASSERT_EQ(S_OK, spIDrawing->SetOriginatedFrom(iCad.c_str(), iPart.c_str()));
    m_pOriginMgr->m_spDrawing = CATIEditor_var(m_pDrawing);
  }

  OriginMgr* m_pOriginMgr = nullptr;
  CATDocument* m_pDrawing = nullptr;
};

TEST_F(CreateClassAttrsOrigin, TheOriginsNodesComeFromTheRootElseTheDrawing) {
  KDNCreateClassAttrsDialog* pDialog = NewDialog(m_spCtx);
  KDNIPdmNode_var spCad, spPart;
  unsigned char bFromStructure = FALSE;
  using Access = KDNCreateClassAttrsDialogOriginTestAccess;

  // Argument errors and a dialog without manager: failures with the error.
  EXPECT_EQ(kdn_test::kAssertionFailed + "pspIPdmNodeOnCadToDuplicate != NULL",
            kdn_test::Outcome(Access::GetOriginatedFromPdmNodes(pDialog, nullptr, &spPart, &bFromStructure)));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pspIPdmNodeOnPartToDuplicate != NULL",
            kdn_test::Outcome(Access::GetOriginatedFromPdmNodes(pDialog, &spCad, nullptr, &bFromStructure)));
  KDNCreateClassAttrsDialog* pWithoutManager = NewDialog(m_spCtx, false);
  EXPECT_EQ("NoInterfaceERR_1002 m_spISynchronizePartManager",
            kdn_test::Outcome(Access::GetOriginatedFromPdmNodes(pWithoutManager, &spCad, &spPart, &bFromStructure)));
  pWithoutManager->RequestDelayedDestruction();

  const struct {
    const char* pcName;
    bool bRoot, bDrawing;
    std::string RootCad, RootPart;
    bool bRootFromStructure;
    std::string DrawingCad, DrawingPart;
    // The keys found (empty: NULL_var) and the flag (2: left as preset).
    std::string Cad, Part;
    int iFromStructure;
  } Cases[] = {
      {"root product", true, true, Key("OC"), Key("OP"), false, Key("OP"), "", Key("OC"), Key("OP"), 0},
      {"root product from a structure", true, false, Key("OC"), "", true, "", "", Key("OC"), "", 1},
      {"root product without origin", true, true, "", "", false, Key("OC"), Key("OP"), "", "", 0},
      {"keys the session does not know", true, false, "gone-1", "gone-2", false, "", "", "", "", 0},
      {"drawing", false, true, "", "", false, Key("OC"), Key("OP"), Key("OC"), Key("OP"), 2},
      {"neither", false, false, "", "", false, "", "", "", "", 2},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pcName);
    ASSERT_NO_FATAL_FAILURE(RecordOnRoot(Case.RootCad, Case.RootPart, Case.bRootFromStructure));
    m_pOriginMgr->m_spRootProduct = Case.bRoot ? m_spRoot : CATIProduct_var();
    if (m_pDrawing) CATDocumentServices::Remove(*m_pDrawing);
    m_pDrawing = nullptr;
    m_pOriginMgr->m_spDrawing = NULL_var;
    if (Case.bDrawing) ASSERT_NO_FATAL_FAILURE(DrawingWithOrigin(Case.DrawingCad, Case.DrawingPart));
    // Handles of an earlier answer are replaced.
    spCad = Node("PK");
    spPart = Node("PK");
    bFromStructure = 2;
    EXPECT_EQ("ok", kdn_test::Outcome(Access::GetOriginatedFromPdmNodes(pDialog, &spCad, &spPart, &bFromStructure)));
    EXPECT_EQ(Case.Cad, !!spCad ? spCad->GetPdmKey().ConvertToStdString() : "");
    EXPECT_EQ(Case.Part, !!spPart ? spPart->GetPdmKey().ConvertToStdString() : "");
    EXPECT_EQ(Case.iFromStructure, static_cast<int>(bFromStructure));
  }
  // The flag may be left out.
  m_pOriginMgr->m_spRootProduct = m_spRoot;
  ASSERT_NO_FATAL_FAILURE(RecordOnRoot(Key("OC"), "", true));
  EXPECT_EQ("ok", kdn_test::Outcome(Access::GetOriginatedFromPdmNodes(pDialog, &spCad, &spPart, nullptr)));
  EXPECT_EQ(Key("OC"), !!spCad ? spCad->GetPdmKey().ConvertToStdString() : "");
  pDialog->RequestDelayedDestruction();
}

// Which form shows the origin's values after the build: the file's name
// field (sy_name) and the part form's number (sy_number).
struct OriginCase {
  bool bSettingOn, bFromStructure, bSaved, bTwoForms, bPartNode;
  const char* pcCadName;
  const char* pcPartNumber;
};

const OriginCase kOriginCases[] = {
    // setting off: nothing of the origin
    {false, false, false, false, false, "", "<no form>"},
    {false, false, true, false, false, "saved", "<no form>"},
    {false, false, false, true, false, "", ""},
    {false, false, false, true, true, "", "part-known"},
    // one form: the CAD file's values unless saved ones or a structure copy
    {true, false, false, false, false, "cad-origin", "<no form>"},
    {true, false, true, false, false, "saved", "<no form>"},
    {true, true, false, false, false, "", "<no form>"},
    {true, true, true, false, false, "saved", "<no form>"},
    // two forms: the part's values without a part node; the file's unless
    // a structure copy; saved values restored afterwards
    {true, false, false, true, false, "cad-origin", "part-origin"},
    {true, false, false, true, true, "cad-origin", "part-known"},
    {true, true, false, true, false, "", "part-origin"},
    {true, true, false, true, true, "", "part-known"},
    {true, false, true, true, false, "saved", "part-origin"},
    {true, true, true, true, true, "saved", "part-known"},
};

class CreateClassAttrsOriginTable : public CreateClassAttrsOrigin {
 public:
  void Run(bool bSettingOn) {
    for (const OriginCase& Case : kOriginCases) {
      if (Case.bSettingOn != bSettingOn) continue;
      SCOPED_TRACE(std::string(Case.bFromStructure ? "from a structure" : "duplicated") +
                   (Case.bSaved ? ", saved values" : "") + (Case.bTwoForms ? ", two forms" : ", one form") +
                   (Case.bPartNode ? ", part node" : ""));
      ASSERT_NO_FATAL_FAILURE(RecordOnRoot(Key("OC"), Key("OP"), Case.bFromStructure));
      // The leaf's part still to be made (a part node handed over sticks to it).
      ASSERT_EQ(S_OK, m_pMain->SetPartPdmNode(NULL_var));
      // A context of its own: no values saved by another case.
      const KDNIPdmUpdCtx_var spCtx = kdn_sync_mgr_c_test::NewUpdCtx();
      ASSERT_TRUE(!!spCtx);
      if (Case.bSaved) ASSERT_NO_FATAL_FAILURE(SaveFor(spCtx));
      KDNCreateClassAttrsDialog* pDialog =
          NewDialog(spCtx, true, Case.bPartNode ? Node("PK") : KDNIPdmNode_var());
      EXPECT_EQ("ok", kdn_test::Outcome(BuildDialog(pDialog, Case.bTwoForms)));
      EXPECT_EQ(Case.pcCadName, Value(pDialog->GetFormAttrListCont(), "sy_name"));
      EXPECT_EQ(Case.pcPartNumber, Value(pDialog->GetFormAttrListContPart(), "sy_number"));
      pDialog->RequestDelayedDestruction();
    }
  }
};

class CreateClassAttrsOriginTableOff : public CreateClassAttrsOriginTable {
 protected:
  const char* DuplicateSetting() const override { return "false"; }
};

TEST_F(CreateClassAttrsOriginTable, WithTheSettingTheFormsShowTheOrigin) { Run(true); }
TEST_F(CreateClassAttrsOriginTableOff, WithoutTheSettingTheOriginIsNotShown) { Run(false); }

// The server's values of the dialog: a single form then takes the origin's
// values over them, beside a part form the server's stay.
TEST_F(CreateClassAttrsOriginTable, TheServersValuesYieldOnlyInASingleForm) {
  ASSERT_NO_FATAL_FAILURE(RecordOnRoot(Key("OC"), Key("OP"), false));
  ASSERT_EQ("ok", kdn_test::Outcome(kdn_sync_test::ReadPdmTree(
                      kdn_sync_test::ReadPdmTreeText("SV (SyncCad, pn=SV-1, @sy_name=from-server)\n"))));
  for (bool bTwoForms : {false, true}) {
    SCOPED_TRACE(bTwoForms ? "two forms" : "one form");
    KDNCreateClassAttrsDialog* pDialog = NewDialog(kdn_sync_mgr_c_test::NewUpdCtx());
    EXPECT_EQ("ok", kdn_test::Outcome(BuildDialog(pDialog, bTwoForms, KDNINodeAttributes_var(Node("SV")))));
    EXPECT_EQ(bTwoForms ? "from-server" : "cad-origin", Value(pDialog->GetFormAttrListCont(), "sy_name"));
    pDialog->RequestDelayedDestruction();
  }
}

}  // namespace create_class_attrs_origin_test
