// The dialog information of an update asked of the server: what the update
// context tells the server's dialog method (the CATIA file type, the CAD-link
// lists without links of files that have no PDM object, the CAD attributes,
// the method's context), and the answer's forms and values per dialog key.

#include <gtest/gtest.h>

#include <string>

#include "KDNCurrentSchemaTestSupport.h"
#include "KDNDynDlgConstants.h"
#include "KDNFileSessionTestSupport.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableCatBaseUnknownNvSetValue.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableSchemaElementBasePtrValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNPdmPeerTestSupport.h"
#include "KDNPeerSessionTestSupport.h"
#include "KDNSchemaForm.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNUIDialogInfoPeerTest.h"
#include "KDNUiTestNodes.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// Fills an update context with file type, CAD-link lists and CAD attributes, has the dialog
// information retrieved through the PDM peer, and checks both directions: the text of the request
// sent, and what the answer leaves in the layout table and the context. The three CAD-link lists
// are parallel, so one position describes one link across all of them. The tests share the context
// and the tables through the fixture, and each sets its context attributes before calling
// Retrieve.
class UiUtilsRetrieveUpdDlgInfo : public KDNUIDialogInfoPeerTest {
 protected:
  // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
  // here before going on.
  void SetUp() override {
    KDNUIDialogInfoPeerTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(Request("Primary", "<d key=\"Primary\"/>"));
    m_spCtx = kdn_ui_test::Made<KDNIPdmUpdCtx_var>("KDNContext");
    ASSERT_TRUE(!!m_spCtx);
  }
  // The context handle is let go while the base fixture's session is still up.
  void TearDown() override {
    m_spCtx = NULL_var;
    KDNUIDialogInfoPeerTest::TearDown();
  }
  HRESULT Retrieve() {
    return KDNUserInterfaceUtil::RetrieveUpdDlgInfo(m_InputHt, &m_spCtx, &m_LayoutHt, &m_ValuesHt);
  }

  KDNIPdmUpdCtx_var m_spCtx;
};

TEST_F(UiUtilsRetrieveUpdDlgInfo, TheServerIsToldTheLinksWithPdmObjectsAndTheAnswerIsTaken) {
  ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_MAIN_FILE_TYPE, "CATPart"));
  ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_CADLINK_LINK_TYPES, "L1|L2|L3"));
  ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_CADLINK_PDM_FILE_CLASSES, "C1|C2|C3"));
  // The "-" in second place marks a file without a PDM object. Position 2 must then leave all
  // three lists, giving L1|L3, C1|C3 and K1|K3; dropping it from the keys alone would pair K3 with
  // L2.
  ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_CADLINK_PDM_FILE_KEYS, "K1|-|K3"));
  ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_CADPARTNUMBER, "PN-7"));
  // The peer replies with one dialog under the key "Primary", the key requested in SetUp, carrying
  // a form and one control value.
  m_pPeer->SetResponse("CallServerMethod",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"callServerMethod\"/>"
                       "<dialogs><dialog key=\"Primary\" class=\"\"><form name=\"FromServer\"/>"
                       "<ctrlValues><o><a name=\"ActionFromServer\">CreateCorrespondingPart</a></o></ctrlValues>"
                       "</dialog></dialogs></response>");
  EXPECT_EQ("ok", kdn_test::Outcome(Retrieve()));
  const std::string Request = LastRequest();
  for (const char* pcAttribute :
       {"Dlg-MainFileType=\"CATPart\"", "Dlg-CadLink-LinkTypes=\"L1|L3\"", "Dlg-CadLink-PdmFileClasses=\"C1|C3\"",
        "Dlg-CadLink-PdmFileKeys=\"K1|K3\"", "CadPartNumber=\"PN-7\"", "Ctx-DynDlg-Server=\"\""})
    EXPECT_NE(std::string::npos, Request.find(pcAttribute)) << pcAttribute << "\n" << Request;
  KDNSchemaElementBase* pForm = nullptr;
  EXPECT_EQ(S_OK, KDNHtUtil::GetValue(m_LayoutHt, "Primary", &pForm));
  // The control value from the answer ends up as an attribute of the update context, so the caller
  // reads it there.
  EXPECT_EQ("CreateCorrespondingPart", m_spCtx->GetUpdInfoAttrVal(usSRVCTRL_ACTION, nullptr).ConvertToStdString());
  // The answer carries no callback and the test sets none, yet the context holds "Init" after the
  // call.
  EXPECT_EQ("Init", m_spCtx->GetUpdInfoAttrVal(usUPDINFO_DLG_SERVER_CALLBACK, nullptr).ConvertToStdString());

  // Only "-" keys: all three lists go empty.
  ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_CADLINK_LINK_TYPES, "L1"));
  ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_CADLINK_PDM_FILE_CLASSES, "C1"));
  // One entry per list keeps them parallel, so the call passes the size check and the filter is
  // what empties them.
  ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_CADLINK_PDM_FILE_KEYS, "-"));
  EXPECT_EQ("ok", kdn_test::Outcome(Retrieve()));
  EXPECT_NE(std::string::npos, LastRequest().find("Dlg-CadLink-PdmFileKeys=\"\"")) << LastRequest();
}

TEST_F(UiUtilsRetrieveUpdDlgInfo, ListsThatAreNotParallelAreRefusedBeforeAnythingIsSent) {
  ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_CADLINK_LINK_TYPES, "L1|L2|L3"));
  ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_CADLINK_PDM_FILE_CLASSES, "C1|C2|C3"));
  // Two keys stand against three link types, so entries can no longer be matched by position.
  ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_CADLINK_PDM_FILE_KEYS, "K1|K2"));
  EXPECT_EQ(kdn_test::kAssertionFailed + "PdmFileKeyList.Size() == LinkTypeList.Size()", kdn_test::Outcome(Retrieve()));
  // An empty journal shows that the size check comes before the server call.
  EXPECT_TRUE(m_pPeer->Journal().empty());
  EXPECT_EQ(kdn_test::kAssertionFailed + "pspIPdmUpdCtx != NULL",
            kdn_test::Outcome(KDNUserInterfaceUtil::RetrieveUpdDlgInfo(m_InputHt, nullptr, &m_LayoutHt, &m_ValuesHt)));
}

}  // namespace
