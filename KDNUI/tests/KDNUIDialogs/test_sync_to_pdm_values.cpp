// The values of a synchronisation dialog on a loaded structure: its forms
// as dialog XML (class and values escaped once, the server's custom no-part
// data appended), the strings given to the like nodes of the part and to
// the edited node itself, the values saved for the node's file and
// restored by a later dialog (under the part number the server names, and
// a query for a part answered), and the end of a duplicate's create step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNDialogUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIInfoNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNSyncToPdmDialogTestFixture.h"

namespace {

// A node of the state that stands for the CATIA object named by its
// identifying value (or whose value cannot be read).
class SvLikeNode : public KDNCatiaNodeForSync {
 public:
  SvLikeNode(const char* pcIdentifying, bool bFails)
      : KDNCatiaNodeForSync("partPdmNodeForSync", "filePdmNodeForSync", KDNIPdmUpdCtx_var(), FALSE),
        m_usIdentifying(pcIdentifying),
        m_bFails(bFails) {}
  HRESULT GetIdentifyingCatiaAttributeValue(CATUnicodeString* pAttrValue) const override {
    if (m_bFails) return E_FAIL;
    *pAttrValue = m_usIdentifying;
    return S_OK;
  }

 private:
  CATUnicodeString m_usIdentifying;
  bool m_bFails;
};

std::string SvXml(KDNSyncToPdmAttrsDialog* pDialog, std::string* pPart = nullptr) {
  CATUnicodeString us1, us2;
  const HRESULT hr = pDialog->ToXml(&us1, &us2);
  if (FAILED(hr)) return kdn_test::Outcome(hr);
  if (pPart) *pPart = us2.ConvertToStdString();
  return us1.ConvertToStdString();
}

}  // namespace

// The file form as one "d" element of the file class, its values as the
// widgets hold them and escaped once; without part form the second string
// is empty, with one it is the part class's element. The server's custom
// no-part action appends its data as the corresponding part. A class from
// the server is escaped like a value.
TEST_F(SyncChoiceTest, TheFormsAreWrittenAsDialogXml) {
  KDNSyncToPdmAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
  ASSERT_EQ(S_OK, Set(pDialog, "sy_name", "  A&B <c>  "));
  std::string Part = "?";
  const std::string Xml = SvXml(pDialog, &Part);
  EXPECT_EQ(0u, Xml.find("<d class=\"SyncCad\"><a name=\"sy_name\">A&amp;B &lt;c&gt;</a>")) << Xml;
  EXPECT_EQ(Xml.size() - 4, Xml.rfind("</d>")) << Xml;
  EXPECT_EQ(std::string::npos, Xml.find("&amp;amp;")) << Xml;
  EXPECT_EQ("", Part);

  ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usSRVCTRL_ACTION, "CustomNoPart"));
  ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usSRVCTRL_ACTION_DATA, "X&1"));
  const std::string Custom = SvXml(pDialog);
  const std::string Tail = "<a name=\"KdnCorrespondingPart\">X&amp;1</a></d>";
  EXPECT_EQ(Custom.size() - Tail.size(), Custom.rfind(Tail)) << Custom;
  ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usSRVCTRL_ACTION, ""));

  CATUnicodeString usOne;
  EXPECT_EQ(S_OK, pDialog->DialogToXml("A\"&B", pDialog->GetFormAttrListCont(), &usOne));
  EXPECT_EQ(0, usOne.ConvertToStdString().find("<d class=\"A&quot;&amp;B\">")) << usOne.ConvertToStdString();
  EXPECT_EQ("AssertionFailedERR_1003 usInternalClassName != \"\"",
            kdn_test::Outcome(pDialog->DialogToXml("", pDialog->GetFormAttrListCont(), &usOne)));

  // With a part class: the part form's element second.
  Session({{"CATPartType", "SyncCad"}, {"UseBomPartStructure", "true"}});
  ASSERT_EQ(S_OK, m_pMain->SetCorrespondingPartPdmClassName("SyncPart"));
  KDNSyncToPdmAttrsDialog* pWithPart = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
  (void)SvXml(pWithPart, &Part);
  EXPECT_EQ(0u, Part.find("<d class=\"SyncPart\"><a name=\"sy_number\">")) << Part;
}

// The strings go to the edited node itself (the manager does not list
// every kind of node) and to every listed node of the same CATIA object;
// a node of another object remains without them, one whose value cannot be
// read is skipped.
TEST_F(SyncChoiceTest, TheDialogStringsGoToTheEditedAndTheLikeNodes) {
  KDNSyncToPdmAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
  CATUnicodeString usIdentifying;
  ASSERT_EQ(S_OK, m_pMain->GetIdentifyingCatiaAttributeValue(&usIdentifying));
  SvLikeNode Like(usIdentifying.ConvertToStdString().c_str(), false), Other("OTHER", false), Failing("", true);
  m_pMgr->m_NodesWithoutInfo = {&Like, &Other, &Failing};
  CATBoolean bRemaining = FALSE;
  EXPECT_EQ(S_OK, pDialog->CopyDialogInformation(m_pMain, &bRemaining));
  EXPECT_TRUE(m_pMain->DialogInformationIsSet(nullptr));
  EXPECT_TRUE(Like.DialogInformationIsSet(nullptr));
  EXPECT_FALSE(Other.DialogInformationIsSet(nullptr));
  EXPECT_FALSE(Failing.DialogInformationIsSet(nullptr));
  EXPECT_TRUE(bRemaining);
  m_pMgr->m_NodesWithoutInfo = {&Like};
  EXPECT_EQ(S_OK, pDialog->CopyDialogInformation(m_pMain, &bRemaining));
  EXPECT_FALSE(bRemaining);
  m_pMgr->m_NodesWithoutInfo.clear();
  EXPECT_EQ("AssertionFailedERR_1003 pCatiaNodeForSync != NULL",
            kdn_test::Outcome(pDialog->CopyDialogInformation(nullptr)));
}

// Values saved for the node's file come back in a later dialog for it; a
// second save replaces the first; the server's "CadPartNumber" names the
// file whose values are restored; a dialog without node saves nothing.
TEST_F(SyncChoiceTest, SavedValuesComeBackInTheNextDialogOfTheFile) {
  KDNIPdmUpdCtx_var spCtx = m_spCtx;
  for (const char* pcValue : {"first", "second"}) {
    KDNSyncToPdmAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
    ASSERT_EQ(S_OK, Set(pDialog, "sy_name", pcValue));
    EXPECT_EQ(S_OK, pDialog->SaveDialogAttributeValues(pDialog->GetFormAttrListCont(), nullptr, &spCtx));
  }
  KDNSyncToPdmAttrsDialog* pNext = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
  CATBoolean bSaved = FALSE;
  EXPECT_EQ(S_OK, pNext->SavedDlgAttrInfoForFileIdStringExists(&bSaved));
  EXPECT_TRUE(bSaved);
  // The build has restored them already; a second restore keeps them.
  EXPECT_NE(std::string::npos, SvXml(pNext).find(">second</a>")) << SvXml(pNext);
  CATBoolean bQueryDone = TRUE;
  EXPECT_EQ(S_OK, pNext->SetSavedDialogAttributeValues(m_spCtx, &bQueryDone));
  EXPECT_FALSE(bQueryDone);
  EXPECT_NE(std::string::npos, SvXml(pNext).find(">second</a>")) << SvXml(pNext);

  // The server names another part number: its values are restored.
  KDNIInfoNode_var spOther;
  ASSERT_EQ(S_OK, Set(pNext, "sy_name", "others"));
  ASSERT_EQ(S_OK, KDNDialogUtil::AttrValsDlgToInfoNode(pNext->GetFormAttrListCont(), &spOther));
  ASSERT_EQ(S_OK, m_spCtx->SaveDialogAttrVals("OTHER-PN", spOther, NULL_var));
  m_spCtx->SetSoapExceptionInfoFromServer("CadPartNumber=OTHER-PN");
  KDNSyncToPdmAttrsDialog* pRekeyed = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
  EXPECT_EQ(S_OK, pRekeyed->SetSavedDialogAttributeValues(m_spCtx));
  EXPECT_NE(std::string::npos, SvXml(pRekeyed).find(">others</a>")) << SvXml(pRekeyed);
  m_spCtx->SetSoapExceptionInfoFromServer("");

  // Without node there is no file to save the values for.
  KDNCreateClassAttrsDialog* pNoNode = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, false);
  EXPECT_EQ(E_FAIL, pNoNode->SaveDialogAttributeValues(pNoNode->GetFormAttrListCont(), nullptr, &spCtx));
  EXPECT_EQ("AssertionFailedERR_1003 pFormAttrListCont != NULL",
            kdn_test::Outcome(pNoNode->SaveDialogAttributeValues(nullptr, nullptr, &spCtx)));
}

// A query for a part answered for the file: the restore hands back that
// part (the caller fills the dialog from it) and consumes the server's
// answer, once; without the answer, or when the field shows another entry,
// the values are restored as usual.
TEST_F(SyncChoiceTest, AnAnsweredQueryForAPartHandsThePartBack) {
  const CATUnicodeString usPx = Node("PX")->GetPdmKey();
  ASSERT_EQ(S_OK, m_spCtx->SetNvAttr(usUPDINFO_DLG_QUERY_FOR_PART_PDM_KEY, "LEAF", usPx));
  const struct {
    const char *pcField, *pcResponse;
    bool bDone;
  } Cases[] = {
      {"Query for a part ...", "answered", true},
      {"Query for a part ...", "", false},
      {"(no part)", "answered", false},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(std::string(Case.pcField) + "/" + Case.pcResponse);
    KDNSyncToPdmAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
    ASSERT_EQ(S_OK, pDialog->SetStringAttributeValue("KdnCorrespondingPart", Case.pcField));
    ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_INTERNAL_SERVER_RESPONSE, Case.pcResponse));
    CATBoolean bDone = !Case.bDone;
    KDNIPdmNode_var spPart;
    EXPECT_EQ(Case.bDone ? E_FAIL : S_OK, pDialog->SetSavedDialogAttributeValues(m_spCtx, &bDone, &spPart));
    EXPECT_EQ(Case.bDone, !!bDone);
    EXPECT_EQ(Case.bDone, !!spPart && spPart->GetPdmKey() == usPx);
    EXPECT_EQ(Case.bDone ? "" : Case.pcResponse,
              m_spCtx->GetUpdInfoAttrVal(usUPDINFO_DLG_INTERNAL_SERVER_RESPONSE, nullptr).ConvertToStdString());
  }
}

// The end of a duplicate's create step outside BOM mode: after a success
// the duplicate information goes (unless the duplicate supersedes), after a
// failure it stays; the relate-to-part state is cleared and the linked
// files' step of a duplicated drawing marked done either way.
TEST_F(SyncChoiceTest, TheDuplicateStepEndsWithTheProcessStateCleared) {
  const struct {
    CATBoolean bSuccess, bSupersede;
    bool bDuplicateKept;
  } Cases[] = {{TRUE, FALSE, false}, {FALSE, FALSE, true}, {TRUE, TRUE, true}};
  KDNSyncToPdmAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
  for (const auto& Case : Cases) {
    SCOPED_TRACE(std::to_string(Case.bSuccess) + std::to_string(Case.bSupersede));
    ASSERT_EQ(S_OK, m_spCtx->SetSourcePdmNodesForDuplicate(Node("PX"), Node("FL"), FALSE, Case.bSupersede));
    (void)m_spCtx->ClearSourcePsnNodeForDuplicate();
    ASSERT_EQ(S_OK, m_spCtx->SetSourcePsnNodeForDuplicate(Leaf()));
    ASSERT_EQ(S_OK, m_spCtx->SetDupDrwLinked3DFilesInfo(TRUE, FALSE));
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetRelateToPartInformation(KDNIPdmObjNode_var(Node("PX")),
                                                                KDNIPdmObjNode_var(Node("FL")),
                                                                CATListValCATBaseUnknown_var()));
    EXPECT_EQ("ok", kdn_test::Outcome(pDialog->DoDuplicateStuff(Case.bSuccess)));
    CATBaseUnknown_var spSourceFile;
    ASSERT_EQ(S_OK, m_spCtx->GetPdmNodesForDuplicate(nullptr, &spSourceFile, nullptr, nullptr, nullptr));
    EXPECT_EQ(Case.bDuplicateKept, !!spSourceFile);
    CATBoolean bRelate = TRUE;
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetRelateToPartInformation(&bRelate));
    EXPECT_FALSE(bRelate);
    CATBoolean bProcessing = FALSE, bStepDone = FALSE;
    ASSERT_EQ(S_OK, m_spCtx->GetDupDrwLinked3DFilesInfo(&bProcessing, &bStepDone, nullptr, nullptr));
    EXPECT_TRUE(bProcessing && bStepDone);
  }
  ASSERT_EQ(S_OK, m_spCtx->ClearDuplicateInformation());
  ASSERT_EQ(S_OK, m_spCtx->ClearSourcePsnNodeForDuplicate());
  ASSERT_EQ(S_OK, m_spCtx->SetDupDrwLinked3DFilesInfo(FALSE, FALSE));
}
