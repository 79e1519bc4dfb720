// The upload's per-file results on an update run: which nodes and PDM objects
// count as updated, the version marks, the nodes' messages and the files
// listed as uploaded.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../KDNUICommands/KDNUpdateUtilTestFixture.h"
#include "KDNCftResultMessage.h"
#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHtUtil.h"
#include "KDNIPsnNode.h"
#include "KDNPdmMessage.h"
#include "KDNLoadManager.h"
#include "KDNUpdateRunTestAccess.h"
#include "KDNUserInterfaceUtil.h"

namespace {

class UpdResultsTest : public KDNUpdateUtilPeerTest {
 protected:
  void SetUp() override {
    KDNUpdateUtilPeerTest::SetUp();
    ASSERT_EQ(S_OK, KDNUserInterfaceUtil::CreateUpdatePdmMgr(&m_spMgr, nullptr, CATIProduct_var(), FALSE, FALSE,
                                                             KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var()));
    m_pMgr = dynamic_cast<KDNEUpdatePdmMgrOnUpdPdmMgr*>(static_cast<KDNIUpdatePdmMgr*>(m_spMgr));
    ASSERT_NE(m_pMgr, nullptr);
  }
  void TearDown() override {
    m_pMgr = nullptr;
    m_spMgr = NULL_var;
    KDNUpdateUtilPeerTest::TearDown();
  }
  // A writable node of the run: the document saved as iName, linked to the
  // file object, in the writable table under its file name.
  CATIProduct_var Writable(const std::string& iName, const CATBaseUnknown_var& spFileObject) {
    CATIProduct_var spRoot = Document("CATPart", iName, spFileObject);
    KDNPsnNodeForUpdate Node(m_spMgr->GetContext());
    EXPECT_EQ("ok", kdn_test::Outcome(Node.SetReferenceNode(spRoot)));
    EXPECT_EQ("ok", kdn_test::Outcome(KDNHtUtil::SetValue(iName.c_str(), Node,
                                                          m_spMgr->GetWriteablePsnNodesForUpdatePtr())));
    return spRoot;
  }
  static KDNCftResultMessage Result(const char* iId, const char* iFileName, const char* iResult,
                                    const char* iMessage = "") {
    return KDNCftResultMessage(iId, iFileName, iResult, iMessage);
  }
  static std::vector<std::string> Messages(const CATIProduct_var& spProduct) {
    KDNIPsnNode_var spIPsnNode(spProduct);
    CATListValKDNPdmMessage Messages;
    if (!spIPsnNode || FAILED(spIPsnNode->GetMessagesFromPdm(&Messages))) return {"<none>"};
    std::vector<std::string> Texts;
    for (int i = 1; i <= Messages.Size(); i++)
      Texts.push_back(Messages[i].MessageType().ConvertToStdString() + " " +
                      Messages[i].Message().ConvertToStdString());
    return Texts;
  }
  static std::vector<std::string> Strings(const CATListValCATUnicodeString& List) {
    std::vector<std::string> Out;
    for (int i = 1; i <= List.Size(); i++) Out.push_back(List[i].ConvertToStdString());
    return Out;
  }
  static std::string NewVersionMark(const CATBaseUnknown_var& spObject) {
    KDNIPdmNode_var spIPdmNode(spObject);
    CATUnicodeString usValue;
    CATBoolean bExists = FALSE;
    if (!spIPdmNode || FAILED(spIPdmNode->GetKdnInfoAttr("KdnCreateNewVersion", &usValue, FALSE, &bExists, TRUE)) ||
        !bExists)
      return "<none>";
    return usValue.ConvertToStdString();
  }

  KDNIUpdatePdmMgr_var m_spMgr;
  KDNEUpdatePdmMgrOnUpdPdmMgr* m_pMgr = nullptr;
};

TEST_F(UpdResultsTest, EachRecordCountsAsItsResultSays) {
  CATListValCATBaseUnknown_var FileObjects = Files({"A", "B", "C"});
  ASSERT_EQ(3, FileObjects.Size());
  for (int i = 1; i <= 3; i++)
    ASSERT_EQ(S_OK, KDNIPdmNode_var(FileObjects[i])->SetKdnInfoAttr("KdnCreateNewVersion", TRUE));
  const CATIProduct_var spA = Writable("A.CATPart", FileObjects[1]);
  const CATIProduct_var spB = Writable("B.CATPart", FileObjects[2]);
  // Both were left out by an earlier attempt; only the one that goes up now
  // loses the mark.
  ASSERT_EQ(S_OK, KDNIPsnNode_var(spA)->SetSkippedAtUpdate(TRUE));
  ASSERT_EQ(S_OK, KDNIPsnNode_var(spB)->SetSkippedAtUpdate(TRUE));

  CATListValKDNCftResultMessage Results;
  Results.Append(Result("A", "A.CATPart", "OK"));                      // a node of the run
  Results.Append(Result("B", "B.CATPart", "NOK", "disk full"));         // a node that failed
  Results.Append(Result("C", "C.CATPart", "OK"));                      // no node, a known object
  Results.Append(Result("X", "X.CATPart", "OK"));                      // no node, no object
  Results.Append(Result("A", "A.pdf", "NOK", "no converter"));          // a derived file
  Results.Append(Result("B", "B.CATPart", "ok"));                      // a result that is not "OK"
  CATHashTabKDNHashTablePsnNodeForUpdateValue* pSucceeded = m_spMgr->GetSuccessfullyUpdatedPsnNodesPtr();
  CATListValCATBaseUnknown_var SucceededPdmNodes;
  CATListValCATUnicodeString Ids, Names;
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->ProcessUploadResult(Results, pSucceeded, &SucceededPdmNodes, &Ids, &Names)));

  EXPECT_EQ(1, pSucceeded->Size());
  KDNPsnNodeForUpdate Found(m_spMgr->GetContext());
  EXPECT_EQ(S_OK, KDNHtUtil::GetValue(*pSucceeded, "A.CATPart", &Found));
  ASSERT_EQ(1, SucceededPdmNodes.Size());
  EXPECT_TRUE(KDNIPdmNode_var(SucceededPdmNodes[1]) == KDNIPdmNode_var(FileObjects[3]));
  EXPECT_EQ((std::vector<std::string>{"A", "C", "X"}), Strings(Ids));
  EXPECT_EQ((std::vector<std::string>{"A.CATPart", "C.CATPart", "X.CATPart"}), Strings(Names));
  EXPECT_EQ("false", NewVersionMark(FileObjects[1]));
  EXPECT_EQ("true", NewVersionMark(FileObjects[2]));
  EXPECT_EQ("false", NewVersionMark(FileObjects[3]));
  EXPECT_EQ((std::vector<std::string>{"INFORMATION File A.CATPart uploaded."}), Messages(spA));
  EXPECT_FALSE(KDNIPsnNode_var(spA)->GetSkippedAtUpdate());
  EXPECT_TRUE(KDNIPsnNode_var(spB)->GetSkippedAtUpdate());
  EXPECT_EQ((std::vector<std::string>{"ERROR File B.CATPart could not be uploaded.", "ERROR disk full",
                                      "ERROR File B.CATPart could not be uploaded.", "ERROR "}),
            Messages(spB));
  // Only the files without a node of the run are listed here; the upload
  // listed the failures itself.
  EXPECT_EQ((std::vector<std::string>{"U:C.CATPart", "U:X.CATPart"}), m_pGlobal->m_InfoList);
}

// A batch run: the upload itself gave the one line of every file it could
// not upload; the results add no second line for any of them, and the
// uploaded files are not listed. The node still carries its reason.
TEST_F(UpdResultsTest, InBatchModeTheResultsAddNoLineForAFileNotUploaded) {
  CATListValCATBaseUnknown_var FileObjects = Files({"A", "B"});
  ASSERT_EQ(2, FileObjects.Size());
  Writable("A.CATPart", FileObjects[1]);
  const CATIProduct_var spB = Writable("B.CATPart", FileObjects[2]);
  CATListValKDNCftResultMessage Results;
  Results.Append(Result("A", "A.CATPart", "OK"));
  Results.Append(Result("B", "B.CATPart", "NOK", "disk full"));   // a node of the run
  Results.Append(Result("X", "X.CATPart", "NOK", "locked"));      // no node
  Results.Append(Result("Y", "Y.CATPart", "OK"));                 // no node
  Results.Append(Result("A", "A.pdf", "NOK", "no converter"));    // a derived file
  CATListValCATUnicodeString Errors, Warnings, Informations;
  KDNGlobVarsUtil::SetUseBatchMode();
  KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Informations);
  CATListValCATBaseUnknown_var SucceededPdmNodes;
  const std::string Outcome = kdn_test::Outcome(m_pMgr->ProcessUploadResult(
      Results, m_spMgr->GetSuccessfullyUpdatedPsnNodesPtr(), &SucceededPdmNodes, nullptr, nullptr));
  KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Informations);
  KDNGlobVarsUtil::UnSetUseBatchMode();
  ASSERT_EQ("ok", Outcome);
  EXPECT_EQ(std::vector<std::string>{}, Strings(Errors));
  EXPECT_EQ(0, Warnings.Size() + Informations.Size());
  EXPECT_TRUE(m_pGlobal->m_InfoList.empty());
  EXPECT_EQ((std::vector<std::string>{"ERROR File B.CATPart could not be uploaded.", "ERROR disk full"}),
            Messages(spB));
}

// A node of the read-only table is found when the writable one does not
// hold the file; a file the transfer left out tells its node why (a reason
// key without text of its own is told as a plain skip) and changes nothing
// else: no table entry, no listed name, its version mark as it was; a
// skipped file of no node is told in the information list.
TEST_F(UpdResultsTest, AReadOnlyNodeIsFoundAndASkippedFileTellsItsNodeWhy) {
  CATListValCATBaseUnknown_var FileObjects = Files({"R", "S"});
  ASSERT_EQ(2, FileObjects.Size());
  for (int i = 1; i <= 2; i++)
    ASSERT_EQ(S_OK, KDNIPdmNode_var(FileObjects[i])->SetKdnInfoAttr("KdnCreateNewVersion", TRUE));
  const CATIProduct_var spR = Document("CATPart", "R.CATPart", FileObjects[1]);
  KDNPsnNodeForUpdate ReadOnlyNode(m_spMgr->GetContext());
  ASSERT_EQ("ok", kdn_test::Outcome(ReadOnlyNode.SetReferenceNode(spR)));
  ASSERT_EQ("ok", kdn_test::Outcome(KDNHtUtil::SetValue("R.CATPart", ReadOnlyNode,
                                                        m_spMgr->GetReadOnlyPsnNodesForUpdatePtr())));
  const CATIProduct_var spS = Writable("S.CATPart", FileObjects[2]);
  // A name in both tables is the writable node's.
  ASSERT_EQ("ok", kdn_test::Outcome(KDNHtUtil::SetValue("S.CATPart", ReadOnlyNode,
                                                        m_spMgr->GetReadOnlyPsnNodesForUpdatePtr())));

  CATListValKDNCftResultMessage Results;
  Results.Append(Result("R", "R.CATPart", "OK"));
  Results.Append(Result("S", "S.CATPart", "SKIPPED", "Site.FileUnchanged"));
  Results.Append(Result("Z", "Z.CATPart", "SKIPPED", "Site.FileUnchanged"));  // no node of the run
  CATHashTabKDNHashTablePsnNodeForUpdateValue* pSucceeded = m_spMgr->GetSuccessfullyUpdatedPsnNodesPtr();
  CATListValCATBaseUnknown_var SucceededPdmNodes;
  CATListValCATUnicodeString Ids, Names;
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->ProcessUploadResult(Results, pSucceeded, &SucceededPdmNodes, &Ids, &Names)));

  EXPECT_EQ(1, pSucceeded->Size());
  KDNPsnNodeForUpdate Found(m_spMgr->GetContext());
  EXPECT_EQ(S_OK, KDNHtUtil::GetValue(*pSucceeded, "R.CATPart", &Found));
  EXPECT_EQ(0, SucceededPdmNodes.Size());
  EXPECT_EQ((std::vector<std::string>{"R"}), Strings(Ids));
  EXPECT_EQ((std::vector<std::string>{"R.CATPart"}), Strings(Names));
  EXPECT_EQ("false", NewVersionMark(FileObjects[1]));
  EXPECT_EQ("true", NewVersionMark(FileObjects[2]));
  EXPECT_EQ((std::vector<std::string>{"INFORMATION File R.CATPart uploaded."}), Messages(spR));
  EXPECT_EQ((std::vector<std::string>{
                "INFORMATION File S.CATPart was not uploaded: the file-transfer program left it out."}),
            Messages(spS));
  // A skipped file without a node of the run is told in the information
  // list, once.
  EXPECT_EQ((std::vector<std::string>{"I:File Z.CATPart was not uploaded: the file-transfer program left it out."}),
            m_pGlobal->m_InfoList);
}

// The end of the run gives back the version choices it wrote where no upload
// used them, and keeps the "false" of every file that went up: a choice the
// node had before the run (a check-out that claimed a new generation) was
// used by the upload, and a later run must not make yet another version. A
// choice made again after the upload (a second attempt that did not go up)
// goes back with the run to the "false" the upload left.
TEST_F(UpdResultsTest, TheEndOfTheRunKeepsTheUploadsMarksAndGivesBackTheOthers) {
  struct Case {
    bool bChosenAgainAfterUpload;
    const char* pcA;  // earlier "true", uploaded
    const char* pcB;  // earlier "true", refused
    const char* pcC;  // no earlier choice, uploaded
  };
  for (const Case& c : {Case{false, "false", "true", "false"}, Case{true, "false", "true", "false"}}) {
    SCOPED_TRACE(c.bChosenAgainAfterUpload ? "chosen again after the upload" : "one attempt");
    if (!m_spMgr) {
      ASSERT_EQ(S_OK, KDNUserInterfaceUtil::CreateUpdatePdmMgr(&m_spMgr, nullptr, CATIProduct_var(), FALSE, FALSE,
                                                               KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var()));
      m_pMgr = dynamic_cast<KDNEUpdatePdmMgrOnUpdPdmMgr*>(static_cast<KDNIUpdatePdmMgr*>(m_spMgr));
      ASSERT_NE(m_pMgr, nullptr);
    }
    const std::string Tag = c.bChosenAgainAfterUpload ? "2" : "1";
    CATListValCATBaseUnknown_var FileObjects = Files({"A" + Tag, "B" + Tag, "C" + Tag});
    ASSERT_EQ(3, FileObjects.Size());
    ASSERT_EQ(S_OK, KDNIPdmNode_var(FileObjects[1])->SetKdnInfoAttr("KdnCreateNewVersion", TRUE));
    ASSERT_EQ(S_OK, KDNIPdmNode_var(FileObjects[2])->SetKdnInfoAttr("KdnCreateNewVersion", TRUE));
    Writable("A" + Tag + ".CATPart", FileObjects[1]);
    Writable("B" + Tag + ".CATPart", FileObjects[2]);
    Writable("C" + Tag + ".CATPart", FileObjects[3]);
    // The user's choice in the update dialog, changed once.
    ASSERT_EQ("ok", kdn_test::Outcome(m_spMgr->CreateNewVersionAtUpdate(FALSE)));
    ASSERT_EQ("ok", kdn_test::Outcome(m_spMgr->CreateNewVersionAtUpdate(TRUE)));
    for (int i = 1; i <= 3; i++) EXPECT_EQ("true", NewVersionMark(FileObjects[i])) << i;

    CATListValKDNCftResultMessage Results;
    Results.Append(Result(("A" + Tag).c_str(), ("A" + Tag + ".CATPart").c_str(), "OK"));
    Results.Append(Result(("B" + Tag).c_str(), ("B" + Tag + ".CATPart").c_str(), "NOK", "disk full"));
    Results.Append(Result(("C" + Tag).c_str(), ("C" + Tag + ".CATPart").c_str(), "OK"));
    CATListValCATBaseUnknown_var SucceededPdmNodes;
    CATListValCATUnicodeString Ids, Names;
    ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->ProcessUploadResult(
                        Results, m_spMgr->GetSuccessfullyUpdatedPsnNodesPtr(), &SucceededPdmNodes, &Ids, &Names)));
    EXPECT_EQ("false", NewVersionMark(FileObjects[1]));
    EXPECT_EQ("true", NewVersionMark(FileObjects[2]));
    EXPECT_EQ("false", NewVersionMark(FileObjects[3]));
    if (c.bChosenAgainAfterUpload) {
      ASSERT_EQ("ok", kdn_test::Outcome(m_spMgr->CreateNewVersionAtUpdate(TRUE)));
      for (int i = 1; i <= 3; i++) EXPECT_EQ("true", NewVersionMark(FileObjects[i])) << i;
    }

    m_pMgr = nullptr;
    m_spMgr = NULL_var;
    EXPECT_EQ(c.pcA, NewVersionMark(FileObjects[1]));
    EXPECT_EQ(c.pcB, NewVersionMark(FileObjects[2])) << "B did not go up: its earlier choice comes back";
    EXPECT_EQ(c.pcC, NewVersionMark(FileObjects[3])) << "C had no choice before the run";
  }
}

TEST_F(UpdResultsTest, AnUploadedFileFindsItsNodeByTheNameItHasInTheExchangeFolder) {
  // The document was saved into the exchange folder under the name PDM knows
  // it by, and the node's document path follows it.
  CATListValCATBaseUnknown_var FileObjects = Files({"P"});
  const CATIProduct_var spP = Document("CATPart", "local.CATPart", FileObjects[1]);
  KDNPsnNodeForUpdate Node(m_spMgr->GetContext());
  ASSERT_EQ("ok", kdn_test::Outcome(Node.SetReferenceNode(spP)));
  ASSERT_EQ("ok", kdn_test::Outcome(Node.SetDocumentFilePath(ExMapFile("P.CATPart").c_str())));
  ASSERT_EQ("ok", kdn_test::Outcome(KDNHtUtil::SetValue("local.CATPart", Node,
                                                        m_spMgr->GetWriteablePsnNodesForUpdatePtr())));
  CATListValKDNCftResultMessage Results;
  Results.Append(Result("P", "P.CATPart", "OK"));
  CATListValCATBaseUnknown_var SucceededPdmNodes;
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->ProcessUploadResult(
                      Results, m_spMgr->GetSuccessfullyUpdatedPsnNodesPtr(), &SucceededPdmNodes, nullptr, nullptr)));
  EXPECT_EQ(1, m_spMgr->GetSuccessfullyUpdatedPsnNodesPtr()->Size());
  EXPECT_EQ((std::vector<std::string>{"INFORMATION File P.CATPart uploaded."}), Messages(spP));
  EXPECT_TRUE(m_pGlobal->m_InfoList.empty());
}

// The run's versioning choice goes on the CATIA-file object of every
// writable node; a node whose object cannot be found ends the marking
// there: the objects met before it carry the choice, those after it keep
// what they had.
TEST_F(UpdResultsTest, TheVersionChoiceMarksEveryWritableFileUpToAFailedLookUp) {
  CATListValCATBaseUnknown_var FileObjects = Files({"A", "B", "C"});
  ASSERT_EQ(3, FileObjects.Size());
  Writable("A.CATPart", FileObjects[1]);
  Writable("B.CATPart", FileObjects[2]);
  Writable("C.CATPart", FileObjects[3]);
  ASSERT_EQ("ok", kdn_test::Outcome(m_spMgr->CreateNewVersionAtUpdate(TRUE)));
  for (int i = 1; i <= 3; i++) EXPECT_EQ("true", NewVersionMark(FileObjects[i])) << i;
  ASSERT_EQ("ok", kdn_test::Outcome(m_spMgr->CreateNewVersionAtUpdate(FALSE)));
  for (int i = 1; i <= 3; i++) EXPECT_EQ("false", NewVersionMark(FileObjects[i])) << i;

  // A new document among them: no PDM object to find.
  Writable("N.CATPart", CATBaseUnknown_var());
  std::vector<std::string> Before;
  bool bFailingMet = false;
  int iPosition = 0;
  while (const KDNHashTablePsnNodeForUpdateValue* pValue = m_spMgr->GetWriteablePsnNodesForUpdatePtr()->Next(iPosition)) {
    const std::string Key = pValue->GetKey().ConvertToStdString();
    if (Key == "N.CATPart") bFailingMet = true;
    else if (!bFailingMet) Before.push_back(Key.substr(0, 1));
  }
  ASSERT_TRUE(bFailingMet);
  EXPECT_NE("ok", kdn_test::Outcome(m_spMgr->CreateNewVersionAtUpdate(TRUE)));
  const char* const Names[] = {"A", "B", "C"};
  for (int i = 1; i <= 3; i++) {
    const bool bMet = std::find(Before.begin(), Before.end(), Names[i - 1]) != Before.end();
    EXPECT_EQ(bMet ? "true" : "false", NewVersionMark(FileObjects[i])) << Names[i - 1];
  }
}

// With flexible item information switched on the server decides: every
// writable file object is marked "check", whatever the choice.
class UpdResultsFlexibleTest : public UpdResultsTest {
 protected:
  KDNSessionAttrs SiteSessionAttrs() const override { return {{"ClaimedIsNewGenAttr", "claimed"}}; }
};
TEST_F(UpdResultsFlexibleTest, TheVersionChoiceIsLeftToTheServer) {
  CATListValCATBaseUnknown_var FileObjects = Files({"A", "B"});
  ASSERT_EQ(2, FileObjects.Size());
  Writable("A.CATPart", FileObjects[1]);
  Writable("B.CATPart", FileObjects[2]);
  for (const CATBoolean bChoice : {TRUE, FALSE}) {
    ASSERT_EQ("ok", kdn_test::Outcome(m_spMgr->CreateNewVersionAtUpdate(bChoice)));
    for (int i = 1; i <= 2; i++) EXPECT_EQ("check", NewVersionMark(FileObjects[i])) << i << " " << int(bChoice);
  }
}

TEST_F(UpdResultsTest, RefusesWhatItCannotClassify) {
  CATListValCATBaseUnknown_var SucceededPdmNodes;
  CATListValKDNCftResultMessage NoExtension;
  NoExtension.Append(Result("A", "README", "OK"));
  EXPECT_EQ("HResultFailedERR_1001 KDNFileUtil::GetFileExtensionFromFileName",
            kdn_test::ErrorKeyAndFirst(m_pMgr->ProcessUploadResult(
                NoExtension, m_spMgr->GetSuccessfullyUpdatedPsnNodesPtr(), &SucceededPdmNodes, nullptr, nullptr)));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pSuccessfullyUpdatedPsnNodes != NULL",
            kdn_test::ErrorKeyAndFirst(
                m_pMgr->ProcessUploadResult(NoExtension, nullptr, &SucceededPdmNodes, nullptr, nullptr)));
  // An empty list empties what an earlier call filled.
  CATListValKDNCftResultMessage Results;
  Results.Append(Result("X", "X.CATPart", "OK"));
  CATListValCATUnicodeString Ids;
  ASSERT_EQ(S_OK, m_pMgr->ProcessUploadResult(Results, m_spMgr->GetSuccessfullyUpdatedPsnNodesPtr(),
                                               &SucceededPdmNodes, &Ids, nullptr));
  EXPECT_EQ(1, Ids.Size());
  ASSERT_EQ(S_OK, m_pMgr->ProcessUploadResult(CATListValKDNCftResultMessage(),
                                               m_spMgr->GetSuccessfullyUpdatedPsnNodesPtr(), &SucceededPdmNodes, &Ids,
                                               nullptr));
  EXPECT_EQ(0, Ids.Size());
}

// The request text of the last call, with the method body's attribute
// decoded once.
std::string UpdResultsDecoded(std::string iText) {
  const std::pair<const char*, const char*> Entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& Entity : Entities)
    for (size_t Pos = iText.find(Entity.first); Pos != std::string::npos;
         Pos = iText.find(Entity.first, Pos + std::string(Entity.second).size()))
      iText.replace(Pos, std::string(Entity.first).size(), Entity.second);
  return iText;
}

TEST_F(UpdResultsTest, ThePostProcessingMethodHearsWhatTheUpdateChangedEscapedOnce) {
  CATListValCATBaseUnknown_var FileObjects = Files({"A"});
  const CATIProduct_var spA = Document("CATPart", "A.CATPart", FileObjects[1]);
  // A run on the document as its root that uploaded nothing itself: part
  // synchronisation recorded the files (one id and one name with markup).
  KDNIUpdatePdmMgr_var spMgr;
  ASSERT_EQ(S_OK, KDNUserInterfaceUtil::CreateUpdatePdmMgr(&spMgr, nullptr, spA, FALSE, FALSE, KDNIPdmUpdCtx_var(),
                                                           KDNIPdmUpdCtx_var()));
  ASSERT_EQ(S_OK, spMgr->GetContext()->SetAttr("PostProcUpdateNeeded", "true"));
  ASSERT_EQ(S_OK, spMgr->GetContext()->SetAttr("UpdatedFileIds", "A|K<1>"));
  ASSERT_EQ(S_OK, spMgr->GetContext()->SetAttr("UpdatedFileNames", "A.CATPart|x&y.CATPart"));
  ASSERT_EQ(S_OK, spMgr->GetContext()->SetUpdInfoAttr("PostProcUpdateInfoFromUpdDlg", "a<b|c"));
  ASSERT_EQ(S_OK, spMgr->GetContext()->SetUpdInfoAttr("PostProcUpdateRenamedInstances", "<RenamedInstance/>"));
  // What a macro set for the server's hook since the context began; a list
  // joined by "|" cannot be carried in that text.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetScriptInfoAttr("MacroChoice", "a<b"));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetScriptInfoAttr("MacroList", "x|y"));
  m_pPeer->SetResponse("getMethodResult",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"getMethodResult\">"
                       "<InternalInfoDict>Checked=yes|Count=2</InternalInfoDict></function></response>\n");

  ASSERT_EQ("ok", kdn_test::Outcome(spMgr->CallPostProcUpdateCustomMethod("KdnPostProc", FALSE)));
  const auto Journal = m_pPeer->Journal();
  ASSERT_FALSE(Journal.empty());
  EXPECT_EQ("getMethodResult", Journal.back().action);
  ASSERT_FALSE(Journal.back().requests.empty());
  const std::string Request = UpdResultsDecoded(Journal.back().requests[0].text);
  EXPECT_NE(std::string::npos,
            Request.find("<UpdDlgSettings>a&lt;b|c</UpdDlgSettings><RenamedInstances><RenamedInstance/>"
                         "</RenamedInstances><RootNodeId>A</RootNodeId><RootNodePdmClass>CATPart</RootNodePdmClass>"
                         "<RootNodeFileName>A.CATPart</RootNodeFileName><UpdatedFileIds>A|K&lt;1&gt;</UpdatedFileIds>"
                         "<UpdatedFileNames>A.CATPart|x&amp;y.CATPart</UpdatedFileNames><UpdatedPartIds>"
                         "</UpdatedPartIds><UpdatedPartNumbers></UpdatedPartNumbers><NewPartIds></NewPartIds>"
                         "<NewFileIds></NewFileIds>"))
      << Request;
  EXPECT_NE(std::string::npos,
            Request.find("<NewFileIds></NewFileIds><OnBeforeUpdateCbSettings>MacroChoice=a&lt;b"
                         "</OnBeforeUpdateCbSettings>"))
      << Request;
  EXPECT_NE(std::string::npos, Request.find("<StructureInfo></StructureInfo>")) << Request;
  // What a macro reads afterwards: the run's values and the answer's.
  const std::pair<const char*, const char*> Expected[] = {
      {"UpdDlgSettings", "a<b|c"},
      {"RootNodeId", "A"},
      {"RootNodeFileName", "A.CATPart"},
      {"UpdatedFileNames", "<UpdatedFileNames>A.CATPart|x&amp;y.CATPart</UpdatedFileNames>"},
      {"NewFileIds", ""},
      {"Checked", "yes"},
      {"Count", "2"}};
  for (const auto& Entry : Expected) {
    CATUnicodeString usValue;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetScriptInfoAttr(Entry.first, &usValue));
    EXPECT_EQ(Entry.second, usValue.ConvertToStdString()) << Entry.first;
  }
  KDNGlobVarsUtil::ClearScriptInfoAttrs();
  EXPECT_EQ(kdn_test::kAssertionFailed + "usCustomMethodName != \"\"",
            kdn_test::ErrorKeyAndFirst(spMgr->CallPostProcUpdateCustomMethod("", FALSE)));
}

// The method's answer: each well-formed "InternalInfoDict" entry up to the
// first malformed one becomes a script-information attribute; no entry
// sets nothing; two such elements are refused.
TEST_F(UpdResultsTest, TheAnswersEntriesBecomeScriptAttributesUpToAMalformedOne) {
  const struct {
    const char* pcAnswer;
    const char* pcOutcome;
    const char* pcAttrs;  // Checked, Count, Late: value or "-"
  } Rows[] = {
      {"", "ok", "- - -"},
      {"<InternalInfoDict>Checked=yes|Count=2</InternalInfoDict>", "ok", "yes 2 -"},
      {"<InternalInfoDict>Checked=yes|Count|Late=1</InternalInfoDict>", "ok", "yes - -"},
      {"<InternalInfoDict>Checked=yes</InternalInfoDict><InternalInfoDict>Late=1</InternalInfoDict>", "fail", "- - -"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.pcAnswer);
    KDNGlobVarsUtil::ClearScriptInfoAttrs();
    m_pPeer->SetResponse("getMethodResult",
                         std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                     "name=\"getMethodResult\">") +
                             Row.pcAnswer + "</function></response>\n");
    const HRESULT hr = m_spMgr->CallPostProcUpdateCustomMethod("KdnPostProc", FALSE);
    EXPECT_EQ(Row.pcOutcome, std::string(SUCCEEDED(hr) ? "ok" : "fail"));
    CATError::CATCleanLastError();
    std::string Attrs;
    for (const char* pcName : {"Checked", "Count", "Late"}) {
      CATUnicodeString usValue;
      const HRESULT hrGet = KDNGlobVarsUtil::GetScriptInfoAttr(pcName, &usValue);
      CATError::CATCleanLastError();
      Attrs += (Attrs.empty() ? "" : " ") + (SUCCEEDED(hrGet) && usValue != "" ? usValue.ConvertToStdString() : "-");
    }
    EXPECT_EQ(Row.pcAttrs, Attrs);
  }
  KDNGlobVarsUtil::ClearScriptInfoAttrs();
}

// CATIA links are written into PDM, drawings are PDM objects of their own.
// Each uploaded drawing that is open tells the method the PDM files of the
// 3D documents it shows, under the key of its own PDM file; a drawing that
// is not open, and a file that is no drawing, tell nothing.
class UpdResultsDrawingTest : public UpdResultsTest {
 protected:
  std::string Switches() const override {
    return "<updateCatiaLinksInPdm value=\"true\"/>"
           "<object name=\"CATDrawing\" displayName=\"CATDrawing\" icon=\"I_Kdn\"/>";
  }
};

TEST_F(UpdResultsDrawingTest, TheUploadedDrawingsNameThe3DFilesTheyShow) {
  const CATListValCATBaseUnknown_var Bolt = Files({"BOLT"});
  ASSERT_EQ(1, Bolt.Size());
  ASSERT_EQ("ok", kdn_test::Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(KDNIPdmNode_var(Bolt[1]), nullptr, "",
                                                                         KDNIPdmNode_var(), nullptr)));
  CATIDOMDocument_var spAnswer = kdn_test::ParseDocument(
      ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"seed\">" +
       kdn_response_xml::ObjectXml("F-PLAN", "CATDrawing",
                                   kdn_response_xml::KdnInfoXml({{"CatiaFileName", "Plan.CATDrawing"},
                                                                 {"KdnPdmFileObjInfo", "Plan/CATDrawing"},
                                                                 {"KdnHasFile", "true"}})) +
       "</function></response>")
          .c_str());
  CATListValCATBaseUnknown_var Read;
  ASSERT_EQ("ok", kdn_test::Outcome(m_spCont->UpdatePdmGraph(spAnswer, &Read, nullptr, "function", FALSE, TRUE)));
  ASSERT_EQ(1, Read.Size());
  ASSERT_EQ("ok", kdn_test::Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(KDNIPdmNode_var(Read[1]), nullptr, "",
                                                                         KDNIPdmNode_var(), nullptr)));
  CATDocument* pDrawing = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Drawing", pDrawing));
  m_Documents.push_back(pDrawing);
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDrawing, ExMapFile("Plan.CATDrawing").c_str()));
  pDrawing->AddLink("Downstream", "BOLT.CATPart");
  CATListValCATUnicodeString& Uploaded = KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess::UpdatedFileNames(m_pMgr);
  for (const char* pcName : {"BOLT.CATPart", "Plan.CATDrawing", "Gone.CATDrawing"}) Uploaded.Append(pcName);
  m_pPeer->SetResponse("getMethodResult",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"getMethodResult\">"
                       "</function></response>\n");

  ASSERT_EQ("ok", kdn_test::Outcome(m_spMgr->CallPostProcUpdateCustomMethod("KdnPostProc", FALSE)));
  const auto Journal = m_pPeer->Journal();
  ASSERT_FALSE(Journal.empty());
  ASSERT_FALSE(Journal.back().requests.empty());
  const std::string Request = UpdResultsDecoded(Journal.back().requests[0].text);
  const std::string Expected = "<orig3DGeoIds id = \"F-PLAN\" >BOLT</orig3DGeoIds>";
  const size_t iFirst = Request.find(Expected);
  ASSERT_NE(std::string::npos, iFirst) << Request;
  EXPECT_EQ(std::string::npos, Request.find("<orig3DGeoIds", iFirst + 1)) << "one element, for the open drawing";
  EXPECT_LT(iFirst, Request.find("<RootNodeId>")) << "before the root's elements";
}

// After the post-processing the "new in this update" mark of a document the
// run wrote without a product (found through its file) goes, so that a later
// update does not report its file as new again; a file the run did not write
// keeps its mark.
TEST_F(UpdResultsTest, TheResetForgetsTheNewMarkOfAWrittenDocument) {
  CATListValCATBaseUnknown_var FileObjects = Files({"R", "S"});
  Document("Part", "R.CATPart", FileObjects[1]);
  Document("Part", "S.CATPart", FileObjects[2]);
  KDNPsnNodeForUpdate Node(m_spMgr->GetContext(), 1);
  ASSERT_EQ("ok", kdn_test::Outcome(Node.SetDocumentFilePath(ExMapFile("R.CATPart").c_str())));
  KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess::SortedWritable(m_pMgr).Append(Node);
  for (int i = 1; i <= 2; i++) ASSERT_EQ(S_OK, g_KDNLoadManager.SetNewInUpdate(KDNIPdmNode_var(FileObjects[i]), TRUE));
  ASSERT_EQ(S_OK, m_pMgr->ResetPostProcUpdateInformation());
  for (int i = 1; i <= 2; i++) {
    unsigned char bNew = FALSE;
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetNewInUpdate(KDNIPdmNode_var(FileObjects[i]), &bNew));
    EXPECT_EQ(i == 2, bNew != 0) << i;
  }
}

// The end of a run clears the "new in this update" marks of the documents it
// wrote only when a post-processing method is configured (run synchronously
// here); without one the marks stay.
class UpdResultsRunEndTest : public UpdResultsTest, public ::testing::WithParamInterface<bool> {
 protected:
  KDNSessionAttrs SiteSessionAttrs() const override {
    if (!GetParam()) return {};
    return {{"CustomMethod_PostProcUpdate", "PostProcMethod"}};
  }
};

TEST_P(UpdResultsRunEndTest, TheEndOfTheRunForgetsTheNewMarkOnlyWhenAMethodIsConfigured) {
  CATListValCATBaseUnknown_var FileObjects = Files({"R"});
  Document("Part", "R.CATPart", FileObjects[1]);
  KDNPsnNodeForUpdate Node(m_spMgr->GetContext(), 1);
  ASSERT_EQ("ok", kdn_test::Outcome(Node.SetDocumentFilePath(ExMapFile("R.CATPart").c_str())));
  KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess::SortedWritable(m_pMgr).Append(Node);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetNewInUpdate(KDNIPdmNode_var(FileObjects[1]), TRUE));
  m_pMgr = nullptr;
  m_spMgr = NULL_var;
  unsigned char bNew = FALSE;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetNewInUpdate(KDNIPdmNode_var(FileObjects[1]), &bNew));
  EXPECT_EQ(!GetParam(), bNew != 0);
}

INSTANTIATE_TEST_SUITE_P(MethodConfigured, UpdResultsRunEndTest, ::testing::Bool());

// The structure information the method hears holds one fragment per node
// the run wrote: the node's PDM file object as an "o" element with its
// file-to-file relations (none here); a node without a file object in PDM
// is left out, the others still go in.
TEST_F(UpdResultsTest, TheStructureInfoHoldsTheFileObjectOfEveryWrittenNode) {
  CATListValCATBaseUnknown_var FileObjects = Files({"A"});
  Writable("A.CATPart", FileObjects[1]);
  Writable("N.CATPart", CATBaseUnknown_var());
  m_pPeer->SetResponse("getMethodResult",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"getMethodResult\">"
                       "</function></response>\n");
  ASSERT_EQ("ok", kdn_test::Outcome(m_spMgr->CallPostProcUpdateCustomMethod("KdnPostProc", FALSE)));
  const auto Journal = m_pPeer->Journal();
  ASSERT_FALSE(Journal.empty());
  ASSERT_FALSE(Journal.back().requests.empty());
  const std::string Request = UpdResultsDecoded(Journal.back().requests[0].text);
  const size_t iBegin = Request.find("<StructureInfo>"), iEnd = Request.find("</StructureInfo>");
  ASSERT_NE(std::string::npos, iBegin) << Request;
  ASSERT_NE(std::string::npos, iEnd) << Request;
  EXPECT_EQ("<StructureInfo><o><a name=\"itemtype\">CATPart</a><a name=\"id\">A</a><relations></relations></o>",
            Request.substr(iBegin, iEnd - iBegin));
}

// In BOM part structure a written product stands for its PDM part as well:
// the post-processing method hears the part and its file as new once, and
// after the reset a later call no longer reports either.
class UpdResultsBomTest : public UpdResultsTest {
 protected:
  KDNSessionAttrs SiteSessionAttrs() const override { return {{"UseBomPartStructure", "true"}}; }
  std::string Switches() const override {
    return "<partClasses baseClassName=\"Part\"><partClassName name=\"Component\" canHaveSubParts=\"false\"/>"
           "</partClasses><object name=\"Component\" displayName=\"Component\" icon=\"I_Kdn\"/>";
  }
  // The part object "P-<key>" of class Component for the part number of
  // the file object of Files({key}), read and registered as a load does.
  KDNIPdmNode_var Part(const std::string& iKey) {
    const kdn_response_xml::Entries Info = {
        {KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), "PN-" + iKey}};
    CATIDOMDocument_var spDocument = kdn_test::ParseDocument(
        ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"seed\">" +
         kdn_response_xml::ObjectXml("P-" + iKey, "Component", kdn_response_xml::KdnInfoXml(Info)) +
         "</function></response>")
            .c_str());
    CATListValCATBaseUnknown_var Read;
    EXPECT_EQ("ok", kdn_test::Outcome(m_spCont->UpdatePdmGraph(spDocument, &Read, nullptr, "function", FALSE, TRUE)));
    if (Read.Size() != 1) return KDNIPdmNode_var();
    const KDNIPdmNode_var spPart(Read[1]);
    EXPECT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(spPart));
    return spPart;
  }
  // The new parts and files the post-processing method hears now.
  std::string NewIdsHeard() {
    m_pPeer->SetResponse("getMethodResult",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"getMethodResult\">"
                         "</function></response>\n");
    EXPECT_EQ("ok", kdn_test::Outcome(m_spMgr->CallPostProcUpdateCustomMethod("KdnPostProc", FALSE)));
    const auto Journal = m_pPeer->Journal();
    if (Journal.empty() || Journal.back().requests.empty()) return "<no call>";
    const std::string Request = UpdResultsDecoded(Journal.back().requests[0].text);
    const size_t iBegin = Request.find("<NewPartIds>"), iEnd = Request.find("</NewFileIds>");
    if (iBegin == std::string::npos || iEnd == std::string::npos) return Request;
    return Request.substr(iBegin, iEnd - iBegin);
  }
};

TEST_F(UpdResultsBomTest, TheResetForgetsTheNewMarksOfTheWrittenPartAndItsFile) {
  const CATListValCATBaseUnknown_var FileObjects = Files({"Q"});
  ASSERT_EQ(1, FileObjects.Size());
  const KDNIPdmNode_var spFile(FileObjects[1]), spPart = Part("Q");
  ASSERT_TRUE(!!spPart);
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("CATPart", pDocument));
  m_Documents.push_back(pDocument);
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, ExMapFile("Q.CATPart").c_str()));
  CATIProduct_var spRoot;
  ASSERT_EQ("ok", kdn_test::Outcome(KDNDocUtil::GetDocumentRootProduct(*pDocument, &spRoot)));
  spRoot->SetPartNumber("PN-Q");
  ASSERT_EQ("ok", kdn_test::Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spFile, &spRoot, "PN-Q", KDNIPdmNode_var(),
                                                                         nullptr)));
  KDNPsnNodeForUpdate Node(m_spMgr->GetContext());
  ASSERT_EQ("ok", kdn_test::Outcome(Node.SetReferenceNode(spRoot)));
  KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess::SortedWritable(m_pMgr).Append(Node);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetNewInUpdate(spPart, TRUE));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetNewInUpdate(spFile, TRUE));
  EXPECT_EQ("<NewPartIds>P-Q</NewPartIds><NewFileIds>Q", NewIdsHeard());

  ASSERT_EQ(S_OK, m_pMgr->ResetPostProcUpdateInformation());
  for (const KDNIPdmNode_var& spObject : {spPart, spFile}) {
    unsigned char bNew = TRUE;
    EXPECT_EQ(S_OK, g_KDNLoadManager.GetNewInUpdate(spObject, &bNew));
    EXPECT_FALSE(bNew) << spObject->GetPdmKey().ConvertToStdString();
  }
  EXPECT_EQ("<NewPartIds></NewPartIds><NewFileIds>", NewIdsHeard());
}

}  // namespace
