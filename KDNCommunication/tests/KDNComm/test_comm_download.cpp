// Downloads through the file-transfer program, played by the PDM peer: the
// command line and the list file as the program receives them, entries made
// from PDM file nodes and from the load context, duplicates, the exit codes
// and their boxes, per-file results, results an earlier run left, programs
// that do not run to their end, names from the server that are no file
// names, the single downloads, and one download through a real process.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CATDlgNotifyDriver.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATMetaClass.h"
#include "CATMsgCatalog.h"
#include "CATSessionServices.h"
#include "KDNCftResultMessage.h"
#include "KDNCommTestSupport.h"
#include "KDNCommTransferTestSupport.h"
#include "KDNDebugUtil.h"
#include "KDNDumpFakes.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILoadCtx.h"
#include "KDNPdmSessionUtil.h"
#include "KDNReleasedCacheTestSupport.h"
#include "KDNSessionTestSupport.h"
#include "KDNStubLoadCtx.h"
#include "KDNTestSupport.h"

// ---- fakes --------------------------------------------------------------------------------------

// A PDM object node of a CATIA file: its key, description, KdnInfo entries
// and string attributes, and whether an external authoring tool made it.
class KDNDlFakeFileNode : public KDNDumpFakeObjNode {
  CATDeclareClass;

 public:
  std::map<std::string, std::string> m_KdnInfo;
  std::map<std::string, std::string> m_StringAttrs;
  bool m_bExternal = false;

  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean bPrintError,
                         CATBoolean* pbExists, CATBoolean bAcceptEmpty) override {
    const auto Found = m_KdnInfo.find(usEntryName.ConvertToStdString());
    if (pbExists) *pbExists = Found != m_KdnInfo.end();
    if (Found == m_KdnInfo.end() || !pusAttrValue || (!bAcceptEmpty && Found->second.empty())) return E_FAIL;
    *pusAttrValue = Found->second.c_str();
    return S_OK;
  }
  using KDNDumpFakeObjNode::GetKdnInfoAttr;
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue,
                                  CATBoolean bFirstListValue, CATBoolean bDisplayValue) override {
    const auto Found = m_StringAttrs.find(usAttrName.ConvertToStdString());
    if (Found == m_StringAttrs.end() || !pusValue) return E_FAIL;
    *pusValue = Found->second.c_str();
    return S_OK;
  }
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue) override {
    return GetStringAttributeValue(usAttrName, pusValue, FALSE, FALSE);
  }
  using KDNDumpFakeObjNode::GetStringAttributeValue;
  CATBoolean BelongsToExternalAuthoringTool() override { return m_bExternal ? TRUE : FALSE; }
};

CATImplementClass(KDNDlFakeFileNode, Implementation, KDNDumpFakeObjNode, CATNull);
CATImplementBOA(KDNINode, KDNDlFakeFileNode);
CATImplementBOA(KDNIPdmNode, KDNDlFakeFileNode);
CATImplementBOA(KDNIPdmObjNode, KDNDlFakeFileNode);
CATImplementBOA(KDNINodeAttributes, KDNDlFakeFileNode);

// A load context: the files registered to be downloaded as well, and
// name-value sets of which only the names count.
class KDNDlFakeLoadCtx : public KDNStubLoadCtx {
  CATDeclareClass;

 public:
  CATListValCATBaseUnknown_var m_AdditionalFiles;
  std::map<std::string, std::set<std::string>> m_Sets;

  using KDNStubLoadCtx::GetAttr;
  HRESULT GetAndClearAdditionalFilesToBeDownloaded(CATListValCATBaseUnknown_var* pFiles) override {
    if (!pFiles) return E_FAIL;
    *pFiles = m_AdditionalFiles;
    m_AdditionalFiles.RemoveAll();
    return S_OK;
  }
  HRESULT GetNvSetData(const CATUnicodeString& usAttrName, CATListValCATUnicodeString* pNvNames,
                       CATListValCATBaseUnknown_var* pNvValues) override {
    const auto Found = m_Sets.find(usAttrName.ConvertToStdString());
    if (Found == m_Sets.end() || !pNvNames || !pNvValues) return E_FAIL;
    for (const std::string& Name : Found->second) {
      pNvNames->Append(Name.c_str());
      pNvValues->Append(CATBaseUnknown_var());
    }
    return S_OK;
  }
  HRESULT GetAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,
                  CATBaseUnknown_var* pspValue) override {
    const auto Found = m_Sets.find(usAttrName.ConvertToStdString());
    if (Found == m_Sets.end() || !Found->second.count(usNvKey.ConvertToStdString()) || !pspValue) return E_FAIL;
    return S_OK;
  }

  CATUnicodeString ToString() override { return "download test context"; }
};

CATImplementClass(KDNDlFakeLoadCtx, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNILoadCtx, KDNDlFakeLoadCtx);

// The session object, also keeping the files entered as not downloaded, as
// "<file>: <reason>".
class KDNDlFakeGlobal : public KDNCommFakeGlobal {
  CATDeclareClass;

 public:
  static KDNDlFakeGlobal* New() { return new KDNDlFakeGlobal(); }
  HRESULT AddCouldNotDownloadFileInfo(const CATUnicodeString& usFileName,
                                      const CATUnicodeString& usErrorMessage) override {
    m_CouldNotDownload.push_back(usFileName.ConvertToStdString() + ": " + usErrorMessage.ConvertToStdString());
    return S_OK;
  }
};

CATImplementClass(KDNDlFakeGlobal, Implementation, KDNCommFakeGlobal, CATNull);
CATImplementBOA(KDNIGlobal, KDNDlFakeGlobal);

namespace {

using kdn_comm_test::CftPromptText;
using kdn_comm_test::CftResultTexts;
using kdn_comm_test::CommTest;
using kdn_comm_test::TakeShownBoxTexts;

// The four lists of a download.
struct DownloadEntries {
  CATListValCATUnicodeString Keys, Infos, Paths, Properties;
  DownloadEntries& Add(const std::string& iKey, const std::string& iInfo, const std::string& iPath,
                       const std::string& iProperty = "") {
    Keys.Append(iKey.c_str());
    Infos.Append(iInfo.c_str());
    Paths.Append(iPath.c_str());
    Properties.Append(iProperty.c_str());
    return *this;
  }
};

// A result file of the program with one message per "id|file|result|message".
std::string DownloadResultFile(const std::vector<std::string>& iMessages) {
  return kdn_comm_test::CftResultFile("downloadResult", iMessages);
}

class CommDownload : public CommTest {
 protected:
  explicit CommDownload(kdn_peer_test::PdmPeer::Mode iMode = kdn_peer_test::PdmPeer::InProcess) : CommTest(iMode) {}

  void SetUp() override {
    CommTest::SetUp();
    // The session object that also keeps the files not downloaded.
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(NULL);
    m_pGlobal->Release();
    m_pDlGlobal = KDNDlFakeGlobal::New();
    m_pGlobal = m_pDlGlobal;
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_pGlobal);
    StoreSession({});
    CATDlgNotifyDriver::Reset();
  }
  void TearDown() override {
    CATDlgNotifyDriver::Reset();
    KDNGlobVarsUtil::SetFileClientDebug(FALSE);
    CommTest::TearDown();
  }

  // The session the downloads need, with the further attributes given.
  static void StoreSession(const KDNSessionAttrs& iMore) {
    KDNSessionAttrs Attrs = {{"CatiaFileType", "CAD"},
                             {"CadFileType", "CAD"},
                             {"CATDesignTableType", "CAD Table"},
                             {"CATDesignTableFileRelType", "CAD Table File"},
                             {"CreateThumbnailsFromTypes", "CATPart;CATProduct"},
                             {"MaxNumberOfNodesPerRequest", "25"}};
    Attrs.insert(Attrs.end(), iMore.begin(), iMore.end());
    ASSERT_EQ(KDNStoreSession(Attrs), S_OK);
  }

  // A PDM file node of the key and CATIA file name; iFileObjectId empty: the
  // node has no file item.
  static CATBaseUnknown_var FileNode(const std::string& iKey, const std::string& iFileName,
                                     const std::string& iFileObjectId = "", KDNDlFakeFileNode** ppNode = nullptr) {
    KDNDlFakeFileNode* pNode = new KDNDlFakeFileNode();
    pNode->m_usKey = iKey.c_str();
    pNode->m_usDescription = ("File " + iKey).c_str();
    pNode->m_usClass = "CAD";
    pNode->m_KdnInfo[KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString()] = iFileName;
    if (!iFileObjectId.empty()) pNode->m_KdnInfo["KdnFileObjectId"] = iFileObjectId;
    if (ppNode) *ppNode = pNode;
    return kdn_test::Hold<CATBaseUnknown_var>(pNode);
  }

  std::string InXmap(const std::string& iName) const { return ExMap() + "/" + iName; }
  // The line of an entry in the list file.
  std::string Line(const std::string& iKey, const std::string& iInfo, const std::string& iName,
                   const std::string& iProperty = "") const {
    return iKey + "|" + iInfo + "|" + InXmap(iName) + "|||" + iProperty + "\n";
  }

  // The entry-list form without load context.
  HRESULT DownloadEntryList(const DownloadEntries& iEntries, CATListValKDNCftResultMessage* pResults,
                            const CATUnicodeString* pusFolder = NULL, CATBaseUnknown_var* pspLoadCtx = NULL) {
    return Comm()->DownloadWithClientFileTransceiver(iEntries.Keys, iEntries.Infos, iEntries.Paths, iEntries.Properties,
                                                     pResults, pusFolder, pspLoadCtx);
  }
  // The node-list form in the schema's exchange folder.
  HRESULT DownloadNodes(CATListValCATBaseUnknown_var Nodes, CATListValKDNCftResultMessage* pResults,
                        CATListValCATUnicodeString& AddKeys, CATListValCATUnicodeString& AddInfos,
                        CATListValCATUnicodeString& AddPaths, CATBaseUnknown_var* pspLoadCtx = NULL) {
    return Comm()->DownloadWithClientFileTransceiver(&Nodes, pResults, NULL, AddKeys, AddInfos, AddPaths, pspLoadCtx);
  }
  HRESULT DownloadNodes(CATListValCATBaseUnknown_var Nodes, CATListValKDNCftResultMessage* pResults) {
    CATListValCATUnicodeString Keys, Infos, Paths;
    return DownloadNodes(Nodes, pResults, Keys, Infos, Paths);
  }

  // The calls of the file-transfer program, and the list the last one read.
  std::vector<KDNPdmPeerJournalEntry> Transfers() const { return CallsOf("download"); }
  std::string LastList() const {
    const auto Calls = Transfers();
    if (Calls.empty() || Calls.back().lists.empty()) return "<no list>";
    return Calls.back().lists.back().text;
  }
  void ClearExMap() const {
    std::error_code Ignored;
    for (const std::string& Name : ExMapFiles()) std::filesystem::remove_all(InXmap(Name), Ignored);
  }

  KDNDlFakeGlobal* m_pDlGlobal = nullptr;
};

// A file name beyond ASCII.
const std::string kDownloadProductName = "B\xc3\xbcro.CATProduct";

// Every argument reaches the program as one argument of the vector, in the
// order the program expects, the password and the login data only there: the
// trace shows "---" in their places. The list file holds one line per entry
// after duplicates went (the last of equal entries stays in its place), is
// UTF-8, and goes once the program has ended, as does the result file.
TEST_F(CommDownload, CommandLineAndListAsTheProgramReceivesThem) {
  Peer().SetServerFile("a.CATPart", "part a");
  Peer().SetServerFile(kDownloadProductName, "product b");
  DownloadEntries Entries;
  Entries.Add("KA", "FA", InXmap("a.CATPart"))
      .Add("KB", "-", InXmap(kDownloadProductName))
      .Add("KA", "FA", InXmap("a.CATPart"))
      .Add("KA", "FA", InXmap("a.CATPart"), "CadCacheFile");
  kdn_comm_test::RecordingPeer Recorder(Peer());
  CATListValKDNCftResultMessage Results;
  std::string Trace;
  HRESULT hr = E_FAIL;
  {
    kdn_comm_test::TraceCapture Capture;
    hr = DownloadEntryList(Entries, &Results);
    Trace = Capture.Text();
  }
  EXPECT_EQ(hr, S_OK) << kdn_test::Outcome(hr);

  const auto Starts = Recorder.Starts();
  ASSERT_EQ(Starts.size(), 1u);
  const std::vector<std::string>& Argv = Starts[0];
  std::vector<std::string> Expected = kdn_comm_test::CftLeadingArguments(Peer().FileClientPath(), "download", ExMap());
  Expected.insert(Expected.end(), {"-", "CatiaDummyAttr1=DummyVal1|CatiaDummyAttr2=DummyVal2"});
  EXPECT_EQ(Argv, Expected);
  EXPECT_TRUE(kdn_comm_test::CftSecretsMaskedIn(Trace));

  EXPECT_EQ(LastList(), Line("KB", "-", kDownloadProductName) + Line("KA", "FA", "a.CATPart") +
                            Line("KA", "FA", "a.CATPart", "CadCacheFile") + "\n\n");
  EXPECT_EQ(CftResultTexts(Results),
            (std::vector<std::string>{"KB|" + kDownloadProductName + "|OK|", "KA|a.CATPart|OK|", "KA|a.CATPart|OK|"}));
  EXPECT_EQ(ExMapFiles(), (std::vector<std::string>{kDownloadProductName, "a.CATPart"}));
  EXPECT_EQ(ExMapFile("a.CATPart"), "part a");
  EXPECT_TRUE(TakeShownBoxTexts().empty());

  // The login token address and the OAuth values follow the dummy entry in
  // a fixed order.
  LoadSchema(kdn_current_schema_test::SchemaXml().Add(
      "<sessionSettings><passwordEncryption name=\"none\" customLoginTokenUrl=\"https://login.example.com/t\" "
      "oauthClientId=\"catia\" oauthRedirectUri=\"http://127.0.0.1:8765/cb=1\"/></sessionSettings>"));
  ASSERT_EQ(DownloadEntryList(DownloadEntries().Add("KA", "FA", InXmap("a.CATPart")), NULL), S_OK);
  ASSERT_EQ(Recorder.Starts().size(), 2u);
  EXPECT_EQ(Recorder.Starts()[1][17],
            "CatiaDummyAttr1=DummyVal1|CustomLoginTokenUrl=https://login.example.com/t"
            "|OAuthClientId=catia|OAuthRedirectUri=http://127.0.0.1:8765/cb=1");
}

// What the exchange folder keeps of a download: nothing of the program's
// files, unless the file client is debugged or debugging was switched on at
// a trace level other than 2.
TEST_F(CommDownload, ListAndResultStayOnlyWhileDebugging) {
  Peer().SetServerFile("a.CATPart", "part a");
  struct Row {
    const char* pcName;
    bool bFileClientDebug, bDebug;
    int iLevel;
    bool bKept;
  } Rows[] = {
      {"plain", false, false, 0, false},
      {"file client", true, false, 0, true},
      {"debugging", false, true, 1, true},
      {"debugging at level 2", false, true, 2, false},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    ClearExMap();
    KDNGlobVarsUtil::SetFileClientDebug(r.bFileClientDebug ? TRUE : FALSE);
    KDNGlobVarsUtil::SetDebugFlagStatus(r.bDebug ? TRUE : FALSE, r.iLevel);
    for (bool bResults : {true, false}) {
      CATListValKDNCftResultMessage Results;
      ASSERT_EQ(DownloadEntryList(DownloadEntries().Add("KA", "FA", InXmap("a.CATPart")), bResults ? &Results : NULL),
                S_OK);
      EXPECT_EQ(ExMapHas("FilesToTransfer.txt"), r.bKept);
      EXPECT_EQ(ExMapHas("downloadResult.xml"), r.bKept);
      EXPECT_TRUE(ExMapHas("a.CATPart"));
    }
  }
}

// The exit code decides: a box for every code but 0, titled for the
// program, and the error of the code. Exit code 4 (files missing) after
// which every file is there says so and succeeds, with one entry as with
// several.
TEST_F(CommDownload, ExitCodesGiveTheirBoxAndError) {
  Peer().SetServerFile("a.CATPart", "part a");
  Peer().SetServerFile("b.CATPart", "part b");
  struct Row {
    int iExitCode, iEntries;
    const char* pcBoxKey;  // null: no box
    const char* pcErrorKey;
  } Rows[] = {
      {0, 1, nullptr, ""},
      {0, 2, nullptr, ""},
      {1, 1, "ClientFileTransceiverCallFailedMessage", "KDNMessageUtil.ClientFileTransceiverCallFailed_1113"},
      {2, 1, "ClientFileTransceiverLoginProblemMessage", "KDNMessageUtil.ClientFileTransceiverLoginProblem_1107"},
      {3, 1, "ClientFileTransceiverLogoutProblemMessage", "KDNMessageUtil.ClientFileTransceiverLogoutProblem_1108"},
      {4, 1, "ClientFileTransceiverDownloadProblemNoneMissingMessage", ""},
      {4, 2, "ClientFileTransceiverDownloadProblemNoneMissingMessage", ""},
      {7, 1, "ClientFileTransceiverInitProblemMessage", "KDNMessageUtil.ClientFileTransceiverInitProblem_1106"},
      {11, 1, "ClientFileTransceiverJavaPathNotFoundProblemMessage",
       "KDNMessageUtil.ClientFileTransceiverJavaPathNotFoundProblem_1114"},
      {12, 2, "ClientFileTransceiverCftJarPathNotFoundProblemMessage",
       "KDNMessageUtil.ClientFileTransceiverCftJarPathNotFoundProblem_1115"},
      {5, 1, "ClientFileTransceiverUnknownProblemMessage", "KDNMessageUtil.ClientFileTransceiverUnknownProblem_1111"},
      {22, 2, "ClientFileTransceiverUnknownProblemMessage", "KDNMessageUtil.ClientFileTransceiverUnknownProblem_1111"},
  };
  const std::string Title = CftPromptText("ClientFileTransceiverProblemTitle");
  ASSERT_FALSE(Title.empty());
  for (const Row& r : Rows) {
    for (bool bResults : {true, false}) {
      SCOPED_TRACE(std::to_string(r.iExitCode) + " with " + std::to_string(r.iEntries) + " entries" +
                   (bResults ? ", results" : ""));
      Peer().SetControl("exit = " + std::to_string(r.iExitCode) + "\n");
      DownloadEntries Entries;
      Entries.Add("KA", "FA", InXmap("a.CATPart"));
      if (r.iEntries > 1) Entries.Add("KB", "FB", InXmap("b.CATPart"));
      CATListValKDNCftResultMessage Results;
      const HRESULT hr = DownloadEntryList(Entries, bResults ? &Results : NULL);
      EXPECT_EQ(kdn_test::ErrorKey(hr), r.pcErrorKey);
      EXPECT_EQ(SUCCEEDED(hr), *r.pcErrorKey == '\0');
      const std::vector<std::string> Shown = TakeShownBoxTexts();
      if (r.pcBoxKey) {
        const std::string Text = CftPromptText(r.pcBoxKey);
        ASSERT_FALSE(Text.empty()) << r.pcBoxKey << " is not in the catalogue";
        EXPECT_EQ(Shown, std::vector<std::string>{Title + ": " + Text});
      } else {
        EXPECT_TRUE(Shown.empty());
      }
      // The results were read all the same.
      EXPECT_EQ(Results.Size(), bResults ? r.iEntries : 0);
      EXPECT_FALSE(ExMapHas("downloadResult.xml"));
    }
  }
}

// Exit code 4 with a file missing: the box points to the information list,
// and the list names every file that is not there, also one whose result
// said "OK" and one without a result (no results asked for); the download
// fails. The files that came are not named.
TEST_F(CommDownload, ExitCodeFourNamesTheMissingFiles) {
  Peer().SetServerFile("a.CATPart", "part a");
  Peer().SetControl("exit = 4\n");
  const std::string Title = CftPromptText("ClientFileTransceiverProblemTitle");
  const std::string Text = CftPromptText("ClientFileTransceiverDownloadProblemMessage");
  for (bool bResults : {true, false}) {
    SCOPED_TRACE(bResults ? "results" : "no results");
    ClearExMap();
    Global().m_InfoList.clear();
    m_pDlGlobal->m_CouldNotDownload.clear();
    Peer().SetTransferResult("download", DownloadResultFile({"KA|a.CATPart|OK|", "KM|m.CATPart|OK|"}));
    CATListValKDNCftResultMessage Results;
    const HRESULT hr = DownloadEntryList(
        DownloadEntries().Add("KA", "FA", InXmap("a.CATPart")).Add("KM", "FM", InXmap("m.CATPart")),
        bResults ? &Results : NULL);
    EXPECT_EQ(kdn_test::ErrorKey(hr), "KDNMessageUtil.ClientFileTransceiverDownloadProblem_1109");
    EXPECT_EQ(TakeShownBoxTexts(), std::vector<std::string>{Title + ": " + Text});
    EXPECT_TRUE(ExMapHas("a.CATPart"));
    EXPECT_EQ(m_pDlGlobal->m_CouldNotDownload, std::vector<std::string>{"m.CATPart: "});
  }
}

// The files the program could not transfer go to the information list: the
// program's message as an error line and the file as not downloaded; the
// caller's results list gets every result after those it held. The
// single-node form fails for such a file, with the program's message as the
// reason.
TEST_F(CommDownload, FilesNotTransferredAreReported) {
  Peer().SetServerFile("a.CATPart", "part a");
  Peer().SetTransferResult("download",
                           DownloadResultFile({"KA|a.CATPart|OK|", "KB|b.CATPart|NOK|no licence",
                                               "KC|c.CATPart|SKIPPED|up to date", "KD|d.CATPart|LATER|queued"}));
  CATListValKDNCftResultMessage Results;
  Results.Append(KDNCftResultMessage("K0", "old.CATPart", "NOK", "from before"));
  const HRESULT hr = DownloadEntryList(DownloadEntries().Add("KA", "FA", InXmap("a.CATPart")), &Results);
  EXPECT_EQ(hr, S_OK) << kdn_test::Outcome(hr);
  EXPECT_EQ(
      CftResultTexts(Results),
      (std::vector<std::string>{"K0|old.CATPart|NOK|from before", "KA|a.CATPart|OK|", "KB|b.CATPart|NOK|no licence",
                                "KC|c.CATPart|SKIPPED|up to date", "KD|d.CATPart|LATER|queued"}));
  EXPECT_EQ(Global().m_InfoList, (std::vector<std::string>{"E:no licence", "E:up to date"}));
  EXPECT_EQ(m_pDlGlobal->m_CouldNotDownload, (std::vector<std::string>{"b.CATPart: ", "c.CATPart: "}));

  // One node: every result but "OK" is its failure (without an error
  // object: the information list tells).
  Global().m_InfoList.clear();
  m_pDlGlobal->m_CouldNotDownload.clear();
  Peer().SetTransferResult("download", DownloadResultFile({"KC|c.CATPart|SKIPPED|up to date"}));
  const HRESULT hrNode = Comm()->DownloadWithClientFileTransceiver(FileNode("KC", "c.CATPart", "FC"), NULL);
  EXPECT_EQ(kdn_test::Outcome(hrNode), "fail");
  EXPECT_EQ(m_pDlGlobal->m_CouldNotDownload, (std::vector<std::string>{"c.CATPart: ", "c.CATPart: up to date"}));
  Peer().SetTransferResult("download", DownloadResultFile({"KA|a.CATPart|OK|"}));
  EXPECT_EQ(Comm()->DownloadWithClientFileTransceiver(FileNode("KA", "a.CATPart", "FA"), NULL), S_OK);
}

// A batch run has no session object (no application frame): the program's
// messages and the files not downloaded go to the batch error list, and each
// form ends as it does interactively, without an internal error.
TEST_F(CommDownload, InBatchModeFilesNotTransferredGoToTheBatchErrorList) {
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(NULL);
  KDNGlobVarsUtil::SetUseBatchMode();
  CATListValCATUnicodeString Errors, Warnings, Informations;
  KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Informations);
  // The errors listed since the last call (the exit code's box, listed as
  // information in batch mode, is not looked at here).
  auto TakeBatchErrors = [&]() {
    KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Informations);
    return kdn_test::Strings(Errors);
  };
  auto NotDownloaded = [](const std::string& iEntry) {
    return "The following files could not be downloaded:\n" + iEntry + "\n";
  };

  Peer().SetServerFile("a.CATPart", "part a");
  Peer().SetTransferResult("download",
                           DownloadResultFile({"KA|a.CATPart|OK|", "KB|b.CATPart|NOK|no licence",
                                               "KC|c.CATPart|SKIPPED|up to date", "KD|d.CATPart|LATER|queued"}));
  CATListValKDNCftResultMessage Results;
  HRESULT hr = DownloadEntryList(DownloadEntries().Add("KA", "FA", InXmap("a.CATPart")), &Results);
  EXPECT_EQ(hr, S_OK) << kdn_test::Outcome(hr);
  EXPECT_EQ(Results.Size(), 4);
  EXPECT_EQ(TakeBatchErrors(), (std::vector<std::string>{"no licence", NotDownloaded("b.CATPart"), "up to date",
                                                          NotDownloaded("c.CATPart")}));

  // One node: the failure without an error object, as interactively; the
  // file with its reason is listed as well.
  Peer().SetTransferResult("download", DownloadResultFile({"KC|c.CATPart|SKIPPED|up to date"}));
  hr = Comm()->DownloadWithClientFileTransceiver(FileNode("KC", "c.CATPart", "FC"), NULL);
  EXPECT_EQ(kdn_test::Outcome(hr), "fail");
  EXPECT_EQ(TakeBatchErrors(), (std::vector<std::string>{"up to date", NotDownloaded("c.CATPart"),
                                                          NotDownloaded("c.CATPart ( up to date )")}));
  Peer().SetTransferResult("download", DownloadResultFile({"KD|d.CATPart|LATER|"}));
  EXPECT_EQ(kdn_test::Outcome(Comm()->DownloadWithClientFileTransceiver(FileNode("KD", "d.CATPart", "FD"), NULL)),
            "fail");
  EXPECT_EQ(TakeBatchErrors(), std::vector<std::string>{NotDownloaded("d.CATPart")});
  Peer().SetTransferResult("download", DownloadResultFile({"KA|a.CATPart|OK|"}));
  EXPECT_EQ(Comm()->DownloadWithClientFileTransceiver(FileNode("KA", "a.CATPart", "FA"), NULL), S_OK);
  EXPECT_TRUE(TakeBatchErrors().empty());

  EXPECT_TRUE(Global().m_InfoList.empty());
  EXPECT_TRUE(m_pDlGlobal->m_CouldNotDownload.empty());
}

// A result file an earlier run left is never read: it is removed before the
// program starts. A program that writes no result fails the download with
// the download problem, also listed, whether the caller reads the results or
// not. A program that did not run to its end (ended by a
// signal, out of time) has no result that counts: the unknown problem,
// whatever it wrote.
TEST_F(CommDownload, OnlyAResultOfThisRunCounts) {
  kdn_test::EnvGuard Env;
  Env.Set("KDN_SYSTEMCALL_TIMEOUT", "1");
  Peer().SetServerFile("a.CATPart", "part a");
  const std::string Unknown = "KDNMessageUtil.ClientFileTransceiverUnknownProblem_1111";
  const std::string Listed =
      "M1:" + CATMsgCatalog::BuildMessage("KDNUserMessages", "KDNMessageUtil.ClientFileTransceiverDownloadProblem_1109")
                  .ConvertToStdString();
  struct Row {
    const char* pcControl;
    bool bResults;
    bool bFails;
    std::string ErrorKey;
    bool bListed;  // the download problem in the information list
    bool bBox;
  } Rows[] = {
      {"response = none\n", true, true, "KDNMessageUtil.ClientFileTransceiverDownloadProblem_1109", true, false},
      {"response = none\n", false, true, "KDNMessageUtil.ClientFileTransceiverDownloadProblem_1109", true, false},
      {"response = malformed\n", true, true, "", true, false},
      {"exit = 137\n", true, true, Unknown, false, true},
      {"exit = 137\n", false, true, Unknown, false, true},
      {"delay = forever\n", true, true, Unknown, false, true},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.pcControl) + (r.bResults ? "results" : "no results"));
    Global().m_InfoList.clear();
    WriteExMap("downloadResult.xml", DownloadResultFile({"KA|a.CATPart|OK|stale"}));
    Peer().SetControl(r.pcControl);
    CATListValKDNCftResultMessage Results;
    const HRESULT hr =
        DownloadEntryList(DownloadEntries().Add("KA", "FA", InXmap("a.CATPart")), r.bResults ? &Results : NULL);
    EXPECT_EQ(FAILED(hr), r.bFails) << kdn_test::Outcome(hr);
    if (!r.ErrorKey.empty()) {
      EXPECT_EQ(kdn_test::ErrorKey(hr), r.ErrorKey);
    }
    kdn_test::ForgetError(hr);
    EXPECT_EQ(Results.Size(), 0) << CftResultTexts(Results)[0];
    EXPECT_EQ(Global().m_InfoList, r.bListed ? std::vector<std::string>{Listed} : std::vector<std::string>{});
    EXPECT_EQ(TakeShownBoxTexts().size(), r.bBox ? 1u : 0u);
    Peer().WaitForRuns();
  }
}

// With "LogPdmUpdFileInfoInPerfLog" the files to download are written while
// tracing, and also when only the method profiler runs; never without it.
TEST_F(CommDownload, TheFilesToDownloadAreLoggedWhenTheSchemaAsks) {
  Peer().SetServerFile("a.CATPart", "part a");
  struct Row {
    const char* pcDebug;
    bool bSetting;
    bool bLogged;
  } Rows[] = {{"ON3", true, true}, {"ONT", true, true}, {"", true, false}, {"ON3", false, false}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.pcDebug) + (r.bSetting ? " with the setting" : " without it"));
    LoadSchema(kdn_comm_test::CommSchema().Add(
        r.bSetting ? "<settings><setting name=\"LogPdmUpdFileInfoInPerfLog\" value=\"true\"/></settings>" : ""));
    std::ostringstream Output;
    {
      kdn_test::EnvGuard Env;
      Env.Set("KDN_DEBUG", r.pcDebug);
      KDNDebugUtil::ResetTraceStateForTests();
      std::streambuf* pOld = std::cout.rdbuf(Output.rdbuf());
      EXPECT_EQ(DownloadEntryList(DownloadEntries().Add("KA", "FA", InXmap("a.CATPart")), NULL), S_OK);
      std::cout.rdbuf(pOld);
    }
    KDNDebugUtil::ResetTraceStateForTests();
    const std::string Text = Output.str();
    EXPECT_EQ(Text.find(" -> files to download:\n") != std::string::npos, r.bLogged) << Text;
    EXPECT_EQ(Text.find(" -> '" + InXmap("a.CATPart") + "'\n") != std::string::npos, r.bLogged) << Text;
  }
}

// A program that cannot be started: the unknown problem; its box and error,
// and no result read, not even one an earlier run left.
class CommDownloadNoProgram : public CommDownload {
 protected:
  CommDownloadNoProgram() : CommDownload(kdn_peer_test::PdmPeer::RealProcess) {}
};

TEST_F(CommDownloadNoProgram, AProgramThatCannotStartIsTheUnknownProblem) {
  kdn_test::EnvGuard Env;
  Env.Set("KDN_TEST_FILE_CLIENT", (ExMap() + "/no-such-dir/KdnArasFileClient.exe").c_str());
  LoadSchema(kdn_comm_test::CommSchema());
  for (bool bResults : {true, false}) {
    SCOPED_TRACE(bResults ? "results" : "no results");
    WriteExMap("downloadResult.xml", DownloadResultFile({"KA|a.CATPart|OK|stale"}));
    CATListValKDNCftResultMessage Results;
    const HRESULT hr =
        DownloadEntryList(DownloadEntries().Add("KA", "FA", InXmap("a.CATPart")), bResults ? &Results : NULL);
    EXPECT_EQ(kdn_test::ErrorKey(hr), "KDNMessageUtil.ClientFileTransceiverUnknownProblem_1111");
    EXPECT_EQ(Results.Size(), 0);
    EXPECT_EQ(TakeShownBoxTexts().size(), 1u);
    EXPECT_TRUE(Global().m_InfoList.empty());
    EXPECT_EQ(ExMapFiles(), std::vector<std::string>{});
  }
}

// Entries made of PDM file nodes: the node's key, its file item ("-" without
// one), its CATIA file in the exchange folder; then the caller's additional
// entries, then the specific CAD files of the CAD items (which the caller's
// lists hold afterwards). An item with specific CAD files keeps a file it
// has; any other file is fetched again.
TEST_F(CommDownload, EntriesOfFileNodes) {
  for (const char* pcName : {"a.CATPart", "b.CATPart", "c.CATProduct", "extra.CATPart", "s1.CATPart", "s2.CATPart"})
    Peer().SetServerFile(pcName, std::string("new ") + pcName);
  KDNDlFakeFileNode* pC = nullptr;
  CATListValCATBaseUnknown_var Nodes = kdn_test::ObjectList(
      {FileNode("KA", "a.CATPart", "FA"), FileNode("KB", "b.CATPart"), FileNode("KC", "c.CATProduct", "FC", &pC)});
  pC->m_KdnInfo["KdnSpecificCadFiles"] = "s1.CATPart|I1||s2.CATPart|I2";
  CATListValCATUnicodeString AddKeys = kdn_test::ListOf({"K9"}), AddInfos = kdn_test::ListOf({"F9"}),
                             AddPaths = kdn_test::ListOf({InXmap("extra.CATPart")});
  CATListValKDNCftResultMessage Results;
  HRESULT hr = DownloadNodes(Nodes, &Results, AddKeys, AddInfos, AddPaths);
  ASSERT_EQ(hr, S_OK) << kdn_test::Outcome(hr);
  EXPECT_EQ(LastList(), Line("KA", "FA", "a.CATPart") + Line("KB", "-", "b.CATPart") +
                            Line("KC", "FC", "c.CATProduct") + Line("K9", "F9", "extra.CATPart") +
                            Line("KC", "I1", "s1.CATPart") + Line("KC", "I2", "s2.CATPart") + "\n\n");
  EXPECT_EQ(kdn_test::Strings(AddKeys), (std::vector<std::string>{"K9", "KC", "KC"}));
  EXPECT_EQ(kdn_test::Strings(AddInfos), (std::vector<std::string>{"F9", "I1", "I2"}));
  EXPECT_EQ(kdn_test::Strings(AddPaths),
            (std::vector<std::string>{InXmap("extra.CATPart"), InXmap("s1.CATPart"), InXmap("s2.CATPart")}));
  EXPECT_EQ(Results.Size(), 6);
  EXPECT_EQ(ExMapFile("c.CATProduct"), "new c.CATProduct");

  // Again, the files now there: the item with specific CAD files keeps its
  // own; the others are fetched and overwritten.
  Peer().SetServerFile("a.CATPart", "newer a");
  Peer().SetServerFile("c.CATProduct", "newer c");
  CATListValCATUnicodeString NoKeys, NoInfos, NoPaths;
  ASSERT_EQ(DownloadNodes(Nodes, NULL, NoKeys, NoInfos, NoPaths), S_OK);
  EXPECT_EQ(LastList(), Line("KA", "FA", "a.CATPart") + Line("KB", "-", "b.CATPart") + Line("KC", "I1", "s1.CATPart") +
                            Line("KC", "I2", "s2.CATPart") + "\n\n");
  EXPECT_EQ(ExMapFile("a.CATPart"), "newer a");
  EXPECT_EQ(ExMapFile("c.CATProduct"), "new c.CATProduct");

  // A specific CAD file whose document is open in the session is not
  // fetched over it; the others are.
  {
    struct SessionGuard {
      ~SessionGuard() { Delete_Session("CATIA_SESSION"); }
    } Guard;
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, InXmap("s1.CATPart").c_str()));
    CATListValCATUnicodeString OpenKeys, OpenInfos, OpenPaths;
    ASSERT_EQ(DownloadNodes(Nodes, NULL, OpenKeys, OpenInfos, OpenPaths), S_OK);
    EXPECT_EQ(LastList(), Line("KA", "FA", "a.CATPart") + Line("KB", "-", "b.CATPart") +
                              Line("KC", "I2", "s2.CATPart") + "\n\n");
    EXPECT_EQ(kdn_test::Strings(OpenPaths), std::vector<std::string>{InXmap("s2.CATPart")});
  }

  // Nothing to download: nothing written, nothing started.
  ClearExMap();
  const size_t iCalls = Transfers().size();
  CATListValCATBaseUnknown_var NoNodes;
  EXPECT_EQ(DownloadNodes(NoNodes, &Results), S_OK);
  EXPECT_EQ(Transfers().size(), iCalls);
  EXPECT_EQ(ExMapFiles(), std::vector<std::string>{});
}

// Downloads that are refused before anything is written or started: lists of
// different sizes, a node that is no PDM node, a context that is no load
// context, a missing session setting, and names and keys from the server
// that are no file names of the exchange folder or would break the list. A
// bad name among the specific CAD files costs those files only.
TEST_F(CommDownload, RefusedBeforeTheProgramStarts) {
  KDNDlFakeFileNode* pNode = nullptr;
  const CATBaseUnknown_var spGood = FileNode("KA", "a.CATPart", "FA", &pNode);
  struct Row {
    const char* pcName;
    std::string Outcome;  // the start of kdn_test::Outcome
    std::function<HRESULT()> Call;
  };
  auto Nodes = [](const CATBaseUnknown_var& spNode) { return kdn_test::ObjectList({spNode}); };
  const std::string Assertion = kdn_test::kAssertionFailed;
  const std::string NoInterface = "NoInterfaceERR_1002";
  const std::string Separator = "KDNMessageUtil.ValueContainsSeparator_1312";
  const std::string Refused = "KDNMessageUtil.FileNameFromPdmNotAllowed_1441 ";
  std::vector<Row> Rows = {
      {"list sizes", Assertion,
       [&]() {
         DownloadEntries Entries;
         Entries.Add("KA", "FA", InXmap("a.CATPart"));
         Entries.Properties.RemoveAll();
         return DownloadEntryList(Entries, NULL);
       }},
      {"additional list sizes", Assertion,
       [&]() {
         CATListValCATUnicodeString Keys = kdn_test::ListOf({"K9"}), Infos, Paths;
         return DownloadNodes(Nodes(spGood), NULL, Keys, Infos, Paths);
       }},
      {"no PDM node", NoInterface,
       [&]() { return DownloadNodes(Nodes(kdn_test::Hold<CATBaseUnknown_var>(KDNDumpFakeThing::New())), NULL); }},
      {"no load context", NoInterface,
       [&]() {
         CATBaseUnknown_var spThing = kdn_test::Hold<CATBaseUnknown_var>(KDNDumpFakeThing::New());
         return DownloadEntryList(DownloadEntries().Add("KA", "FA", InXmap("a.CATPart")), NULL, NULL, &spThing);
       }},
      {"file name up", Refused + "../evil.CATPart",
       [&]() { return DownloadNodes(Nodes(FileNode("KA", "../evil.CATPart", "FA")), NULL); }},
      {"file name with a folder", Refused + "sub/evil.CATPart",
       [&]() { return DownloadNodes(Nodes(FileNode("KA", "sub/evil.CATPart", "FA")), NULL); }},
      {"empty file name", Assertion, [&]() { return DownloadNodes(Nodes(FileNode("KA", "", "FA")), NULL); }},
      {"bar in a file name", Separator,
       [&]() { return DownloadNodes(Nodes(FileNode("KA", "a|b.CATPart", "FA")), NULL); }},
      {"line feed in a key", Separator,
       [&]() { return DownloadNodes(Nodes(FileNode("KA\nK2|F2|/etc/passwd", "a.CATPart", "FA")), NULL); }},
      {"bar in a file item", Separator,
       [&]() { return DownloadNodes(Nodes(FileNode("KA", "a.CATPart", "F|A")), NULL); }},
      {"bar in an item property", Separator,
       [&]() { return DownloadEntryList(DownloadEntries().Add("KA", "FA", InXmap("a.CATPart"), "P|Q"), NULL); }},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    const HRESULT hr = r.Call();
    EXPECT_EQ(kdn_test::Outcome(hr).rfind(r.Outcome, 0), 0u) << kdn_test::Outcome(hr);
  }
  // A session without a setting the command line needs.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(KDNStoreSession({{"CatiaFileType", "CAD"}, {"CadFileType", "CAD"}}), S_OK);
  EXPECT_TRUE(FAILED(DownloadEntryList(DownloadEntries().Add("KA", "FA", InXmap("a.CATPart")), NULL)));

  EXPECT_TRUE(Transfers().empty());
  EXPECT_EQ(ExMapFiles(), std::vector<std::string>{});
  EXPECT_FALSE(std::filesystem::exists(ExMap() + "/../evil.CATPart"));
  EXPECT_TRUE(TakeShownBoxTexts().empty());

  // Specific CAD files: one bad name ends their list; the item's own file and
  // the files before it are fetched.
  StoreSession({});
  Peer().SetServerFile("a.CATPart", "part a");
  Peer().SetServerFile("s1.CATPart", "s1");
  pNode->m_KdnInfo["KdnSpecificCadFiles"] = "s1.CATPart|I1||../s2.CATPart|I2||s3.CATPart|I3";
  ASSERT_EQ(DownloadNodes(Nodes(spGood), NULL), S_OK);
  EXPECT_EQ(LastList(), Line("KA", "FA", "a.CATPart") + Line("KA", "I1", "s1.CATPart") + "\n\n");
  // An entry that does not read as pairs of a file name and its information
  // (an empty pair at its end) names no specific CAD file, as for every other
  // reader of the entry; the item's own file is fetched.
  std::filesystem::remove(InXmap("a.CATPart"));
  pNode->m_KdnInfo["KdnSpecificCadFiles"] = "s1.CATPart|I1||";
  ASSERT_EQ(DownloadNodes(Nodes(spGood), NULL), S_OK);
  EXPECT_EQ(LastList(), Line("KA", "FA", "a.CATPart") + "\n\n");
}

// A file of the server named like one of the exchange folder's own files is
// never downloaded over it, by whichever road its name comes: the download
// is refused (naming the file) before the program starts, and the
// folder's file stays as it was.
TEST_F(CommDownload, NamesOfTheSystemsOwnFilesAreNeverDownloaded) {
  const char* const Names[] = {"KDNSessionContent.kdn", "KDNDownloadedFiles.xml", "KDNUsedAttrVals.xml",
                               "AsyncPdmRequestRunning", "KDNSchema.xml", "KDNExpandResponse.xml",
                               "kdnrequest_2.xml", "KDNLoginRequest.xml", "FilesToTransfer.txt",
                               "downloadResult.xml", "a.CATPart.KDNSETASIDE", "KDNBACKUP_a.CATPart"};
  for (const char* pcName : Names) {
    SCOPED_TRACE(pcName);
    const std::string Ours = std::filesystem::exists(InXmap(pcName)) ? ExMapFile(pcName) : "ours";
    if (Ours == "ours") WriteExMap(pcName, Ours);
    Peer().SetServerFile(pcName, "the server's bytes");
    KDNDlFakeFileNode* pOwner = nullptr;
    const CATBaseUnknown_var spOwner = FileNode("KA", "a.CATPart", "FA", &pOwner);
    pOwner->m_KdnInfo["KdnSpecificCadFiles"] = std::string(pcName) + "|I1";
    const std::vector<std::pair<const char*, std::function<HRESULT()>>> Roads = {
        {"node", [&]() { return DownloadNodes(kdn_test::ObjectList({FileNode("KB", pcName, "FB")}), NULL); }},
        {"entry list", [&]() { return DownloadEntryList(DownloadEntries().Add("KB", "FB", InXmap(pcName)), NULL); }},
        {"single entry", [&]() { return Comm()->DownloadSingleFile(("KB|FB|" + InXmap(pcName)).c_str(), NULL); }},
        {"one node", [&]() { return Comm()->Download(InXmap(pcName).c_str(), FileNode("KB", pcName, "FB"), FALSE,
                                                      "", "", NULL); }},
    };
    const size_t iCalls = Transfers().size();
    for (const auto& Road : Roads) {
      const HRESULT hr = Road.second();
      EXPECT_TRUE(FAILED(hr)) << Road.first;
      EXPECT_NE(kdn_test::ErrorTextOf(hr).find(pcName), std::string::npos) << Road.first << ": "
                                                                             << kdn_test::Outcome(hr);
      EXPECT_EQ(ExMapFile(pcName), Ours) << Road.first;
    }
    EXPECT_EQ(Transfers().size(), iCalls);
    TakeShownBoxTexts();
    // As a specific CAD file it costs itself only: the item's own file comes.
    Peer().SetServerFile("a.CATPart", "part a");
    std::filesystem::remove(InXmap("a.CATPart"));
    ASSERT_EQ(DownloadNodes(kdn_test::ObjectList({spOwner}), NULL), S_OK);
    EXPECT_EQ(LastList(), Line("KA", "FA", "a.CATPart") + "\n\n");
    // (The list and result files are the download's own to write.)
    if (std::string(pcName) != "FilesToTransfer.txt" && std::string(pcName) != "downloadResult.xml") {
      EXPECT_EQ(ExMapFile(pcName), Ours);
    }
  }
}

// The load context's files go with the download unless it names them as not
// to be downloaded and overwritten; the context holds none afterwards. A
// file that is there twice is fetched once.
TEST_F(CommDownload, FilesOfTheLoadContext) {
  for (const char* pcName : {"a.CATPart", "c.CATPart", "d.CATPart"}) Peer().SetServerFile(pcName, pcName);
  KDNDlFakeLoadCtx* pCtx = new KDNDlFakeLoadCtx();
  CATBaseUnknown_var spCtx = kdn_test::Hold<CATBaseUnknown_var>(pCtx);
  pCtx->m_AdditionalFiles = kdn_test::ObjectList(
      {FileNode("KC", "c.CATPart", "FC"), FileNode("KD", "d.CATPart", "FD"), FileNode("KA", "a.CATPart", "FA")});
  pCtx->m_Sets["DoNotDownloadAndOverwrite"] = {"d.CATPart"};
  WriteExMap("d.CATPart", "changed here");
  const HRESULT hr = DownloadEntryList(DownloadEntries().Add("KA", "FA", InXmap("a.CATPart")), NULL, NULL, &spCtx);
  ASSERT_EQ(hr, S_OK) << kdn_test::Outcome(hr);
  EXPECT_EQ(LastList(), Line("KC", "FC", "c.CATPart") + Line("KA", "FA", "a.CATPart") + "\n\n");
  EXPECT_EQ(pCtx->m_AdditionalFiles.Size(), 0);
  EXPECT_EQ(ExMapFile("d.CATPart"), "changed here");
  EXPECT_EQ(ExMapFile("c.CATPart"), "c.CATPart");
}

// A file the download decision set aside for this download to overwrite
// comes back when the program reports it not transferred (over what the
// program left under its name), and its set-aside copy goes when the file
// arrived; a set-aside file the download does not fetch keeps its copy. The
// results count also when the caller asks for none.
TEST_F(CommDownload, SetAsideFilesEndWithTheirResults) {
  struct Row {
    const char* pcResult;
    bool bCallerResults;
    const char* pcExpected;
  };
  for (const Row& R : {Row{"OK", true, "server a"}, Row{"NOK", true, "mine"}, Row{"OK", false, "server a"},
                       Row{"NOK", false, "mine"}}) {
    SCOPED_TRACE(std::string(R.pcResult) + (R.bCallerResults ? " with results" : " without results"));
    ClearExMap();
    Global().m_InfoList.clear();
    Peer().SetServerFile("a.CATPart", "server a");
    Peer().SetTransferResult("download",
                             DownloadResultFile({std::string("KA|a.CATPart|") + R.pcResult + "|no licence"}));
    WriteExMap("a.CATPart.KDNSETASIDE", "mine");
    WriteExMap("b.CATPart.KDNSETASIDE", "other");
    KDNDlFakeLoadCtx* pCtx = new KDNDlFakeLoadCtx();
    CATBaseUnknown_var spCtx = kdn_test::Hold<CATBaseUnknown_var>(pCtx);
    pCtx->m_Sets["DownloadAndOverwrite"] = {"a.CATPart", "b.CATPart"};
    CATListValKDNCftResultMessage Results;
    const HRESULT hr = DownloadEntryList(DownloadEntries().Add("KA", "FA", InXmap("a.CATPart")),
                                         R.bCallerResults ? &Results : NULL, NULL, &spCtx);
    EXPECT_EQ(hr, S_OK) << kdn_test::Outcome(hr);
    EXPECT_EQ(ExMapFile("a.CATPart"), R.pcExpected);
    EXPECT_EQ(ExMapFiles(), (std::vector<std::string>{"a.CATPart", "b.CATPart.KDNSETASIDE"}));
    EXPECT_EQ(ExMapFile("b.CATPart.KDNSETASIDE"), "other");
  }

  // A set-aside copy that cannot come back (a folder now, that cannot
  // replace the file the program left) is listed; the download's outcome
  // stays the program's.
  ClearExMap();
  Global().m_InfoList.clear();
  Peer().SetServerFile("c.CATPart", "server c");
  std::filesystem::create_directories(InXmap("c.CATPart.KDNSETASIDE"));
  WriteExMap("c.CATPart.KDNSETASIDE/inside", "mine");
  Peer().SetTransferResult("download", DownloadResultFile({"KC|c.CATPart|NOK|no licence"}));
  KDNDlFakeLoadCtx* pCtx = new KDNDlFakeLoadCtx();
  CATBaseUnknown_var spCtx = kdn_test::Hold<CATBaseUnknown_var>(pCtx);
  pCtx->m_Sets["DownloadAndOverwrite"] = {"c.CATPart"};
  const HRESULT hr = DownloadEntryList(DownloadEntries().Add("KC", "FC", InXmap("c.CATPart")), NULL, NULL, &spCtx);
  EXPECT_EQ(hr, S_OK) << kdn_test::Outcome(hr);
  EXPECT_EQ(ExMapFile("c.CATPart.KDNSETASIDE/inside"), "mine");
  ASSERT_EQ(Global().m_InfoList.size(), 2u);
  EXPECT_EQ(Global().m_InfoList[0], "E:no licence");
}

// With the CAD-owner check, one file of another owner stops the whole
// download before anything is written; files without an owner fit. A file
// of an external authoring tool is fetched by its external file item under
// its external name.
TEST_F(CommDownload, FilesOfAnotherCadOwnerStopTheDownload) {
  LoadSchema(kdn_comm_test::CommSchema().Add("<checkForCadOwner value=\"true\"/>"));
  StoreSession({{"ExternalOwnerAttrName", "cad_owner"},
                {"ExternalOwnerAttrValue", "CATIA"},
                {"ExternalCadFormatAttr", "native_file"}});
  Peer().SetServerFile("a.CATPart", "part a");
  Peer().SetServerFile("x.prt", "external");
  KDNDlFakeFileNode *pOwn = nullptr, *pOther = nullptr, *pExternal = nullptr;
  const CATBaseUnknown_var spOwn = FileNode("KA", "a.CATPart", "FA", &pOwn);
  const CATBaseUnknown_var spOther = FileNode("KN", "n.CATPart", "FN", &pOther);
  const CATBaseUnknown_var spExternal = FileNode("KX", "x.CATPart", "FX", &pExternal);
  pOwn->m_StringAttrs["cad_owner"] = "CATIA";
  pOther->m_StringAttrs["cad_owner"] = "NX";
  pExternal->m_bExternal = true;
  pExternal->m_KdnInfo["KdnExternalFileObjectId"] = "EX";
  pExternal->m_StringAttrs["native_file"] = "x.prt";

  HRESULT hr = DownloadNodes(kdn_test::ObjectList({spOwn, spOther}), NULL);
  const std::string Refusal = kdn_test::ErrorTextOf(hr);
  EXPECT_EQ(Refusal.rfind("KDNMessageUtil.WrongCadOwner_1157 ", 0), 0u) << Refusal;
  EXPECT_NE(Refusal.find("File KN"), std::string::npos) << Refusal;
  EXPECT_EQ(Refusal.substr(Refusal.size() - 3), "|NX") << Refusal;
  EXPECT_TRUE(Transfers().empty());
  EXPECT_EQ(ExMapFiles(), std::vector<std::string>{});

  hr = DownloadNodes(kdn_test::ObjectList({spOwn, spExternal}), NULL);
  EXPECT_EQ(hr, S_OK) << kdn_test::Outcome(hr);
  EXPECT_EQ(LastList(), Line("KA", "FA", "a.CATPart") + Line("KX", "EX", "x.prt") + "\n\n");

  // A single download shows the refusal in a box and fails: the caller must
  // not take the file for downloaded.
  hr = Comm()->Download(InXmap("n.CATPart").c_str(), spOther, FALSE, "", "", NULL);
  EXPECT_EQ(kdn_test::Outcome(hr), "fail");
  const std::vector<std::string> Shown = TakeShownBoxTexts();
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_NE(Shown[0].find("NX"), std::string::npos) << Shown[0];
  EXPECT_EQ(Transfers().size(), 1u);

  // Fetched elsewhere and moved: the file of the external tool is moved
  // under its own name.
  kdn_test::TempFolder Elsewhere("kdn-download");
  hr = Comm()->Download(InXmap("x.CATPart").c_str(), spExternal, TRUE, "Copy_", Elsewhere.Path().c_str(), NULL);
  EXPECT_EQ(hr, S_OK) << kdn_test::Outcome(hr);
  EXPECT_EQ(ExMapFile("Copy_x.prt"), "external");
  EXPECT_FALSE(std::filesystem::exists(Elsewhere.Path() + "/x.prt"));
}

// The node downloads hand their lists to the released-file cache, which asks
// CATIA's cache settings once per download; with the exchange folder on no
// drive there is no cache directory and the lists stay. The entry-list form
// takes its lists as they are.
int g_DlCacheSettingsAsked = 0;
HRESULT DlCacheSettings(unsigned char* pbActivated, CATListValCATUnicodeString* pDirs, unsigned char* pbUtc) {
  ++g_DlCacheSettingsAsked;
  *pbActivated = 1;
  pDirs->RemoveAll();
  pDirs->Append("/relcache/");
  *pbUtc = 1;
  return S_OK;
}

TEST_F(CommDownload, NodeDownloadsAdaptTheirListsToTheReleasedCache) {
  const kdn_test::ReleasedCacheGuard ActivatedCache(&DlCacheSettings);
  g_DlCacheSettingsAsked = 0;
  StoreSession({{"CadCacheFileItemProperty", "cgr_file"}});
  Peer().SetServerFile("a.CATPart", "part a");
  const HRESULT hr = DownloadNodes(kdn_test::ObjectList({FileNode("KA", "a.CATPart", "FA")}), NULL);
  EXPECT_EQ(hr, S_OK) << kdn_test::Outcome(hr);
  EXPECT_EQ(g_DlCacheSettingsAsked, 1);
  EXPECT_EQ(LastList(), Line("KA", "FA", "a.CATPart") + "\n\n");
  EXPECT_EQ(DownloadEntryList(DownloadEntries().Add("KA", "FA", InXmap("a.CATPart")), NULL), S_OK);
  EXPECT_EQ(g_DlCacheSettingsAsked, 1);
}

// One entry given as "key|file item|path": downloaded alone with no item
// property; a fourth part is left out; fewer than three parts are no entry
// and fail before anything is started. Its outcome is the exit code's.
TEST_F(CommDownload, SingleFileOfAnEntry) {
  Peer().SetServerFile("a.CATPart", "part a");
  struct Row {
    std::string Entry;
    std::string List;  // "" : nothing started, the entry is refused
  } Rows[] = {
      {"KA|FA|" + InXmap("a.CATPart"), Line("KA", "FA", "a.CATPart") + "\n\n"},
      {"KA|FA|" + InXmap("a.CATPart") + "|Cache|more", Line("KA", "FA", "a.CATPart") + "\n\n"},
      {"KA|FA", ""},
      {"", ""},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.Entry);
    const size_t iCalls = Transfers().size();
    const HRESULT hrEntry = Comm()->DownloadSingleFile(r.Entry.c_str(), NULL);
    EXPECT_EQ(kdn_test::ErrorTextOf(hrEntry), r.List.empty() ? kdn_test::kAssertionFailed + "Parts.Size() > 2" : "");
    EXPECT_EQ(SUCCEEDED(hrEntry), !r.List.empty());
    EXPECT_EQ(Transfers().size(), iCalls + (r.List.empty() ? 0 : 1));
    if (!r.List.empty()) {
      EXPECT_EQ(LastList(), r.List);
    }
  }
  Peer().SetControl("exit = 2\n");
  const HRESULT hr = Comm()->DownloadSingleFile(("KA|FA|" + InXmap("a.CATPart")).c_str(), NULL);
  EXPECT_EQ(kdn_test::ErrorKey(hr), "KDNMessageUtil.ClientFileTransceiverLoginProblem_1107");
}

// The file of one node, fetched into another folder and moved into the
// exchange folder under a prefixed name (replacing a file of that name), or
// fetched in place. A file that did not come is reported and fails, and a
// file an earlier run left in the other folder is not moved; a download that
// failed is the caller's failure.
TEST_F(CommDownload, DownloadOfOneNode) {
  kdn_test::TempFolder Elsewhere("kdn-download");
  const std::string Folder = Elsewhere.Path();
  Peer().SetServerFile("a.CATPart", "fetched a");
  const CATBaseUnknown_var spA = FileNode("KA", "a.CATPart", "FA");
  WriteExMap("Copy_a.CATPart", "old copy");
  HRESULT hr = Comm()->Download(InXmap("a.CATPart").c_str(), spA, TRUE, "Copy_", Folder.c_str(), NULL);
  EXPECT_EQ(hr, S_OK) << kdn_test::Outcome(hr);
  EXPECT_EQ(ExMapFile("Copy_a.CATPart"), "fetched a");
  EXPECT_FALSE(std::filesystem::exists(Folder + "/a.CATPart"));
  EXPECT_EQ(Transfers().back().arguments[2], Folder);

  // A move that fails (the target name is taken by a folder that is not
  // empty) is an internal error naming the move; the fetched file stays.
  std::filesystem::create_directories(InXmap("Taken_a.CATPart") + "/inside");
  hr = Comm()->Download(InXmap("a.CATPart").c_str(), spA, TRUE, "Taken_", Folder.c_str(), NULL);
  EXPECT_EQ(kdn_test::ErrorTextOf(hr), "HResultFailedERR_1001 rename");
  EXPECT_TRUE(std::filesystem::exists(Folder + "/a.CATPart"));
  std::filesystem::remove(Folder + "/a.CATPart");

  // Not on the server: nothing moved, not even what lies in the folder.
  const CATBaseUnknown_var spB = FileNode("KB", "b.CATPart", "FB");
  kdn_test::WriteFile(Folder + "/b.CATPart", "left from before");
  WriteExMap("Copy_b.CATPart", "old copy");
  hr = Comm()->Download(InXmap("b.CATPart").c_str(), spB, TRUE, "Copy_", Folder.c_str(), NULL);
  EXPECT_EQ(kdn_test::Outcome(hr), "fail");
  EXPECT_EQ(ExMapFile("Copy_b.CATPart"), "old copy");
  ASSERT_FALSE(m_pDlGlobal->m_CouldNotDownload.empty());
  EXPECT_EQ(m_pDlGlobal->m_CouldNotDownload.back(), "b.CATPart: no such file on the server: b.CATPart");
  TakeShownBoxTexts();

  // In place.
  m_pDlGlobal->m_CouldNotDownload.clear();
  EXPECT_EQ(Comm()->Download(InXmap("a.CATPart").c_str(), spA, FALSE, "", "", NULL), S_OK);
  EXPECT_EQ(ExMapFile("a.CATPart"), "fetched a");
  hr = Comm()->Download(InXmap("b.CATPart").c_str(), spB, FALSE, "", "", NULL);
  EXPECT_EQ(kdn_test::Outcome(hr), "fail");
  EXPECT_EQ(m_pDlGlobal->m_CouldNotDownload,
            (std::vector<std::string>{"b.CATPart: ", "b.CATPart: no such file on the server: b.CATPart"}));
  TakeShownBoxTexts();

  // The program did not run: a failure with its error, for every single
  // download.
  Peer().SetControl("exit = 137\n");
  const std::string Unknown = "KDNMessageUtil.ClientFileTransceiverUnknownProblem_1111";
  EXPECT_EQ(kdn_test::ErrorKey(Comm()->Download(InXmap("a.CATPart").c_str(), spA, FALSE, "", "", NULL)), Unknown);
  EXPECT_EQ(kdn_test::ErrorKey(Comm()->Download(InXmap("a.CATPart").c_str(), spA, TRUE, "Copy_", Folder.c_str(), NULL)),
            Unknown);
  EXPECT_EQ(kdn_test::ErrorKey(Comm()->DownloadWithClientFileTransceiver(spA, NULL)), Unknown);
  EXPECT_EQ(TakeShownBoxTexts().size(), 3u);
}

// A download through the real program: the arguments cross a real argument
// vector (the peer accepts only the right credentials), files arrive, a file
// named twice is fetched once and the load context's protected file is left
// alone; nothing of the exchange is left behind.
class CommDownloadRealProcess : public CommDownload {
 protected:
  CommDownloadRealProcess() : CommDownload(kdn_peer_test::PdmPeer::RealProcess) {}
};

TEST_F(CommDownloadRealProcess, NodesDownloadedByTheProgram) {
  Peer().SetControl(std::string("user = ") + kdn_comm_test::kUser + "\npassword = " + kdn_comm_test::kPassword + "\n");
  Peer().SetServerFile("a.CATPart", "part a");
  Peer().SetServerFile("b.CATProduct", "product b");
  Peer().SetServerFile("d.CATPart", "server d");
  KDNDlFakeLoadCtx* pCtx = new KDNDlFakeLoadCtx();
  CATBaseUnknown_var spCtx = kdn_test::Hold<CATBaseUnknown_var>(pCtx);
  pCtx->m_AdditionalFiles =
      kdn_test::ObjectList({FileNode("KD", "d.CATPart", "FD"), FileNode("KA", "a.CATPart", "FA")});
  pCtx->m_Sets["DoNotDownloadAndOverwrite"] = {"d.CATPart"};
  WriteExMap("d.CATPart", "mine");
  const CATBaseUnknown_var spA = FileNode("KA", "a.CATPart", "FA");
  CATListValCATUnicodeString Keys, Infos, Paths;
  CATListValKDNCftResultMessage Results;
  const HRESULT hr = DownloadNodes(kdn_test::ObjectList({spA, FileNode("KB", "b.CATProduct"), spA}), &Results, Keys,
                                   Infos, Paths, &spCtx);
  ASSERT_EQ(hr, S_OK) << kdn_test::Outcome(hr);
  EXPECT_EQ(CftResultTexts(Results), (std::vector<std::string>{"KB|b.CATProduct|OK|", "KA|a.CATPart|OK|"}));
  EXPECT_EQ(ExMapFiles(), (std::vector<std::string>{"a.CATPart", "b.CATProduct", "d.CATPart"}));
  EXPECT_EQ(ExMapFile("a.CATPart"), "part a");
  EXPECT_EQ(ExMapFile("d.CATPart"), "mine");
  const auto Calls = Transfers();
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_TRUE(Calls[0].ended);
  EXPECT_EQ(Calls[0].exitCode, 0);
  EXPECT_EQ(Calls[0].credentials, "accepted");
  EXPECT_TRUE(Calls[0].secretSeen.empty());
  EXPECT_EQ(Calls[0].arguments[5], "---");
  EXPECT_EQ(Calls[0].arguments[6], "---");
}

}  // namespace
