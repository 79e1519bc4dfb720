// Uploads through the file-transfer program, played by the PDM peer: the
// command line, the list file and the parameter set as the program receives
// them, uploads refused before anything is written, exit codes travelling to
// the result, result files an earlier upload left, the files to delete on the
// server, the uploads of one node's file, the asynchronous upload and the one
// list file it shares with every other transfer, a start that fails, and one
// upload through a real process.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CATDlgNotifyDriver.h"
#include "CATMsgCatalog.h"
#include "KDNCftResultMessage.h"
#include "KDNCommListNodeFakes.h"
#include "KDNCommUpdateNodes.h"
#include "KDNCommTestSupport.h"
#include "KDNCommTransferTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

// The session object, also keeping the files whose upload failed.
class KDNCommUploadGlobal : public KDNCommFakeGlobal {
  CATDeclareClass;

 public:
  static KDNCommUploadGlobal* New() { return new KDNCommUploadGlobal(); }
  std::vector<std::string> m_FailedUploads;
  HRESULT AddFileUploadFailedInfo(const CATUnicodeString& usFileName) override {
    m_FailedUploads.push_back(usFileName.ConvertToStdString());
    return S_OK;
  }
  using KDNCommFakeGlobal::AddFileUploadFailedInfo;
};

CATImplementClass(KDNCommUploadGlobal, Implementation, KDNCommFakeGlobal, CATNull);
CATImplementBOA(KDNIGlobal, KDNCommUploadGlobal);

namespace {

using kdn_comm_test::CftPromptText;
using kdn_comm_test::CftResultTexts;
using kdn_comm_test::CommTest;
using kdn_comm_test::TakeShownBoxTexts;

// The eight lists of an upload.
struct UploadFiles {
  CATListValCATUnicodeString Keys, Infos, Paths, CreateNewVersions, NewVersions, Properties, PartNumbers, Multishapes;
  UploadFiles& Add(const std::string& iKey, const std::string& iInfo, const std::string& iPath,
                   const std::string& iCreateNewVersion = "-", const std::string& iNewVersion = "false",
                   const std::string& iProperty = "", const std::string& iPartNumber = "",
                   const std::string& iMultishape = "") {
    Keys.Append(iKey.c_str());
    Infos.Append(iInfo.c_str());
    Paths.Append(iPath.c_str());
    CreateNewVersions.Append(iCreateNewVersion.c_str());
    NewVersions.Append(iNewVersion.c_str());
    Properties.Append(iProperty.c_str());
    PartNumbers.Append(iPartNumber.c_str());
    Multishapes.Append(iMultishape.c_str());
    return *this;
  }
};

// The parameter set as the program reads it: by name, whatever the order.
std::map<std::string, std::string> UploadParameterSet(const std::string& iText) {
  std::map<std::string, std::string> Set;
  if (iText.empty()) return Set;
  size_t Begin = 0;
  for (;;) {
    const size_t Bar = iText.find('|', Begin);
    const std::string Entry = iText.substr(Begin, Bar == std::string::npos ? std::string::npos : Bar - Begin);
    const size_t Equal = Entry.find('=');
    Set[Entry.substr(0, Equal)] = Equal == std::string::npos ? "<no value>" : Entry.substr(Equal + 1);
    if (Bar == std::string::npos) break;
    Begin = Bar + 1;
  }
  return Set;
}

// The information-list line of a message object of the catalogue.
std::string UploadListedMessage(const char* pcKey) {
  return "M1:" + CATMsgCatalog::BuildMessage("KDNUserMessages", pcKey).ConvertToStdString();
}

// A result file of the program: one message per "id|file|result|message",
// then the files to delete on the server (written as they are).
std::string UploadResultFile(const std::vector<std::string>& iMessages, const std::string& iFilesToDelete = "") {
  return kdn_comm_test::CftResultFile(
      "uploadResult", iMessages,
      iFilesToDelete.empty() ? std::string() : "<filesToDelete keys=\"" + iFilesToDelete + "\" fileNames=\"x\"/>");
}

// An error document of the program with the fault text.
std::string UploadErrorDocument(const std::string& iFault) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<error>client<soapFault><soapFaultCode>C</soapFaultCode>"
         "<soapFaultString>" +
         iFault + "</soapFaultString></soapFault></error>";
}

const char* const kUploadUnknown = "KDNMessageUtil.ClientFileTransceiverUnknownProblem_1111";
const char* const kUploadProblem = "KDNMessageUtil.ClientFileTransceiverUploadProblem_1110";
const char* const kUploadStillRunning = "KDNMessageUtil.AsyncPdmRequestIsRunning_1290";
const char* const kUploadSeparator = "KDNMessageUtil.ValueContainsSeparator_1312";

class CommUpload : public CommTest {
 protected:
  explicit CommUpload(kdn_peer_test::PdmPeer::Mode iMode = kdn_peer_test::PdmPeer::InProcess) : CommTest(iMode) {}

  void SetUp() override {
    CommTest::SetUp();
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(NULL);
    m_pGlobal->Release();
    m_pUploadGlobal = KDNCommUploadGlobal::New();
    m_pGlobal = m_pUploadGlobal;
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_pGlobal);
    StoreSession({});
    CATDlgNotifyDriver::Reset();
  }
  void TearDown() override {
    CATDlgNotifyDriver::Reset();
    KDNGlobVarsUtil::SetFileClientDebug(FALSE);
    KDNGlobVarsUtil::SetContextProduct(CATUnicodeString(), CATUnicodeString());
    KDNGlobVarsUtil::RemoveUpdateParameter("Versioning");
    CommTest::TearDown();
  }

  // The session an upload needs, with attributes changed or added (an empty
  // value removes the attribute of that name when iRemove names it).
  static void StoreSession(const KDNSessionAttrs& iChanges, const std::vector<std::string>& iRemove = {}) {
    KDNSessionAttrs Attrs = {{"CatiaFileType", "CAD"},
                             {"CadFileType", "CAD"},
                             {"CATDesignTableType", "CAD Table"},
                             {"CATDesignTableFileRelType", "CAD Table File"},
                             {"CreateThumbnailsFromTypes", "CATPart;CATProduct"},
                             {"MaxNumberOfNodesPerRequest", "25"},
                             {"DeleteOrphanFilesAtUpdate", "true"}};
    for (const auto& Change : iChanges) {
      bool bReplaced = false;
      for (auto& Attr : Attrs)
        if (Attr.first == Change.first) {
          Attr.second = Change.second;
          bReplaced = true;
        }
      if (!bReplaced) Attrs.push_back(Change);
    }
    KDNSessionAttrs Kept;
    for (const auto& Attr : Attrs)
      if (std::find(iRemove.begin(), iRemove.end(), Attr.first) == iRemove.end()) Kept.push_back(Attr);
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(KDNStoreSession(Kept), S_OK);
  }

  std::string InXmap(const std::string& iName) const { return ExMap() + "/" + iName; }

  // The list form.
  HRESULT UploadList(const UploadFiles& iFiles, CATUnicodeString* pusFilesToDelete = nullptr,
                     CATListValKDNCftResultMessage* pResults = nullptr) {
    CATUnicodeString usFilesToDelete;
    return Comm()->UploadWithClientFileTransceiver(
        iFiles.Keys, iFiles.Infos, iFiles.Paths, iFiles.CreateNewVersions, iFiles.NewVersions, iFiles.Properties,
        iFiles.PartNumbers, iFiles.Multishapes, pusFilesToDelete ? pusFilesToDelete : &usFilesToDelete, pResults);
  }
  HRESULT UploadAsync(const UploadFiles& iFiles, int* pExitCode = nullptr) {
    return Comm()->UploadWithClientFileTransceiverAsync(iFiles.Keys, iFiles.Infos, iFiles.Paths,
                                                        iFiles.CreateNewVersions, iFiles.NewVersions, iFiles.Properties,
                                                        iFiles.PartNumbers, iFiles.Multishapes, pExitCode);
  }

  // A PDM file node of the key with its KdnInfo entries (the CATIA file name
  // first).
  static KDNIPdmNode_var FileNode(const char* iKey, const std::string& iFileName,
                                  const std::vector<std::pair<std::string, std::string>>& iEntries = {}) {
    KDNCommFakeListObjNode* pNode = KDNCommFakeListObjNode::New(iKey);
    CATBaseUnknown_var spNode = kdn_test::Hold<CATBaseUnknown_var>(pNode);
    pNode->SetKdnInfo(KDNPdmSessionUtil::GetFileNameAttr().ConvertToChar(), iFileName.c_str());
    for (const auto& Entry : iEntries) pNode->SetKdnInfo(Entry.first.c_str(), Entry.second.c_str());
    return KDNIPdmNode_var(spNode);
  }

  // The calls of the program, and the list the last one read.
  std::vector<KDNPdmPeerJournalEntry> Uploads() const { return CallsOf("upload"); }
  std::string LastList() const {
    const auto Calls = Uploads();
    if (Calls.empty() || Calls.back().lists.empty()) return "<no list>";
    return Calls.back().lists.back().text;
  }
  void ClearExMap() const {
    std::error_code Ignored;
    for (const std::string& Name : ExMapFiles()) std::filesystem::remove_all(InXmap(Name), Ignored);
  }

  KDNCommUploadGlobal* m_pUploadGlobal = nullptr;
};

// A part number beyond ASCII.
const std::string kUploadPartNumber = "B\xc3\xbcrostuhl-1";

// Every argument reaches the program as one argument of the vector, in the
// order it expects; the password and the login data only there (the trace
// shows "---"). The list holds one line of the eight entries per file, UTF-8,
// then two line feeds; the program still starts for no files. The program's
// files go once the result is read; the uploaded files stay.
TEST_F(CommUpload, CommandLineAndListAsTheProgramReceivesThem) {
  for (const char* pcName : {"a.CATPart", "b.CATProduct", "c.CATDrawing"}) WriteExMap(pcName, pcName);
  UploadFiles Files;
  Files.Add("KA", "FA", InXmap("a.CATPart"), "-", "false", "", "A-1", "")
      .Add("KB", "FB", InXmap("b.CATProduct"), "true", "false", "native", kUploadPartNumber, "ms=1")
      .Add("KC", "-", InXmap("c.CATDrawing"), "false", "true", "", "C-1", "");
  kdn_comm_test::RecordingPeer Recorder(Peer());
  CATListValKDNCftResultMessage Results;
  CATUnicodeString usFilesToDelete;
  std::string Trace;
  HRESULT hr = E_FAIL;
  {
    kdn_comm_test::TraceCapture Capture;
    hr = UploadList(Files, &usFilesToDelete, &Results);
    Trace = Capture.Text();
  }
  ASSERT_EQ(hr, S_OK) << kdn_test::Outcome(hr);

  const auto Starts = Recorder.Starts();
  ASSERT_EQ(Starts.size(), 1u);
  std::vector<std::string> Expected = kdn_comm_test::CftLeadingArguments(Peer().FileClientPath(), "upload", ExMap());
  Expected.insert(Expected.end(), {"true", "DeleteOrphanFilesAtUpdate=true"});
  EXPECT_EQ(Starts[0], Expected);
  EXPECT_TRUE(kdn_comm_test::CftSecretsMaskedIn(Trace));

  EXPECT_EQ(LastList(), "KA|FA|" + InXmap("a.CATPart") + "|-|false||A-1|\n" + "KB|FB|" + InXmap("b.CATProduct") +
                            "|true|false|native|" + kUploadPartNumber + "|ms=1\n" + "KC|-|" + InXmap("c.CATDrawing") +
                            "|false|true||C-1|\n\n\n");
  EXPECT_EQ(CftResultTexts(Results),
            (std::vector<std::string>{"KA|a.CATPart|OK|", "KB|b.CATProduct|OK|", "KC|c.CATDrawing|OK|"}));
  EXPECT_EQ(Peer().VaultFile("b.CATProduct"), "b.CATProduct");
  EXPECT_EQ(ExMapFiles(), (std::vector<std::string>{"a.CATPart", "b.CATProduct", "c.CATDrawing"}));
  EXPECT_TRUE(TakeShownBoxTexts().empty());
  EXPECT_TRUE(Global().m_InfoList.empty());

  // No files: the list holds the two line feeds, and the program runs.
  Results.RemoveAll();
  ASSERT_EQ(UploadList(UploadFiles(), &usFilesToDelete, &Results), S_OK);
  ASSERT_EQ(Recorder.Starts().size(), 2u);
  EXPECT_EQ(LastList(), "\n\n");
  EXPECT_EQ(Results.Size(), 0);
}

// The parameter set holds what the session, the schema and the process name,
// whatever the order; the thumbnail switch of the schema is argument 15.
// Multishape sessions keep the session's additional attributes and those of
// the "Create" form of the CAD-files relation: its own form attributes in
// order, not frames, what frames hold, KDN or custom attributes.
TEST_F(CommUpload, TheParameterSetByName) {
  WriteExMap("a.CATPart", "a");
  const std::string CreateForm =
      "<kdnAttribute name=\"KdnK\" displayName=\"K\"/>"
      "<object name=\"Part CAD\" displayName=\"PC\" icon=\"I_PC\"><form name=\"Create\">"
      "<frame name=\"F\"><formAttribute name=\"InFrame\"/></frame><formAttribute name=\"C\"/>"
      "<kdnFormAttribute name=\"KdnK\"/><cusAttr name=\"U\"/><formAttribute name=\"D\"/></form></object>";
  const std::string Login =
      "<sessionSettings><passwordEncryption name=\"none\" customLoginTokenUrl=\"https://login.example.com/t\" "
      "oauthClientId=\"catia\" oauthRedirectUri=\"http://127.0.0.1:8765/cb=1\"/></sessionSettings>";
  const KDNSessionAttrs Multishape = {{"UseMultishape", "true"},
                                      {"CadFilesRelation", "Part CAD"},
                                      {"CADFilesStateAttr", "state"},
                                      {"CADFilesReadOnlyState", "Released"},
                                      {"CADFilesAdditionalKeepAttrs", "A|B"}};
  struct Row {
    const char* pcName;
    KDNSessionAttrs Session;
    std::string Schema;
    const char* pcContextProductId;
    const char* pcThumbnails;  // argument 15
    std::map<std::string, std::string> Expected;
  };
  KDNSessionAttrs MultishapeNoneAdditional = Multishape;
  MultishapeNoneAdditional.push_back({"CADFilesAdditionalKeepAttrs", ""});
  MultishapeNoneAdditional.push_back({"MultishapeSpecialPermissions", "true"});
  const Row Rows[] = {
      {"plain", {}, "", "", "true", {{"DeleteOrphanFilesAtUpdate", "true"}}},
      {"no orphans deleted",
       {{"DeleteOrphanFilesAtUpdate", "false"}},
       "",
       "CP-2",
       "true",
       {{"KdnContextProductId", "CP-2"}}},
      {"all optional values",
       {{"KdnNativeFileIsStaleAttr", "is_stale"}},
       Login + "<createThumbnailwithWindows value=\"false\"/>",
       "CP-1",
       "false",
       {{"DeleteOrphanFilesAtUpdate", "true"},
        {"KdnNativeFileIsStaleAttr", "is_stale"},
        {"KdnContextProductId", "CP-1"},
        {"CustomLoginTokenUrl", "https://login.example.com/t"},
        {"OAuthClientId", "catia"},
        {"OAuthRedirectUri", "http://127.0.0.1:8765/cb=1"}}},
      {"empty stale attribute",
       {{"KdnNativeFileIsStaleAttr", ""}},
       "",
       "",
       "true",
       {{"DeleteOrphanFilesAtUpdate", "true"}}},
      {"multishape",
       Multishape,
       CreateForm,
       "",
       "true",
       {{"DeleteOrphanFilesAtUpdate", "true"},
        {"CADFilesKeepAttrs", "A,B,C,D"},
        {"CADFilesStateAttr", "state"},
        {"CADFilesReadOnlyState", "Released"}}},
      {"multishape with special permissions, no additional attributes",
       MultishapeNoneAdditional,
       CreateForm,
       "",
       "true",
       {{"DeleteOrphanFilesAtUpdate", "true"},
        {"MultishapeSpecialPermissions", "true"},
        {"CADFilesKeepAttrs", "C,D"},
        {"CADFilesStateAttr", "state"},
        {"CADFilesReadOnlyState", "Released"}}},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    // The schema's session settings replace the empty ones of the minimal schema.
    LoadSchema(r.Schema.find("<sessionSettings") != std::string::npos
                   ? kdn_current_schema_test::SchemaXml().Add(r.Schema)
                   : kdn_comm_test::CommSchema().Add(r.Schema));
    StoreSession(r.Session);
    KDNGlobVarsUtil::SetContextProduct("Context", r.pcContextProductId);
    const HRESULT hr = UploadList(UploadFiles().Add("KA", "FA", InXmap("a.CATPart")));
    ASSERT_EQ(hr, S_OK) << kdn_test::Outcome(hr);
    const auto Calls = Uploads();
    ASSERT_FALSE(Calls.empty());
    ASSERT_EQ(Calls.back().arguments.size(), 18u);
    EXPECT_EQ(Calls.back().arguments[16], r.pcThumbnails);
    EXPECT_EQ(UploadParameterSet(Calls.back().arguments[17]), r.Expected) << Calls.back().arguments[17];
  }
}

// What the program would misread, and what the command line cannot do
// without, ends the upload before anything is written or started: an entry
// that would shift the fields or add a line, lists shorter than the first,
// a missing output, a session attribute, the "Create" form of a multishape
// session, the server address, a value the parameter set cannot carry; for
// one node, a missing node, path or part number, or a file name that is no
// file of the exchange folder.
TEST_F(CommUpload, RefusedBeforeTheProgramStarts) {
  auto One = [&](int iField, const std::string& iValue) {
    std::vector<std::string> Fields = {"KA", "FA", InXmap("a.CATPart"), "-", "false", "", "A-1", ""};
    Fields[static_cast<size_t>(iField)] = iValue;
    return UploadFiles().Add(Fields[0], Fields[1], Fields[2], Fields[3], Fields[4], Fields[5], Fields[6], Fields[7]);
  };
  const std::string Assertion = kdn_test::kAssertionFailed;
  struct Row {
    const char* pcName;
    std::string Outcome;  // the start of kdn_test::Outcome
    std::function<HRESULT()> Call;
  };
  std::vector<Row> Rows = {
      {"bar in a key", kUploadSeparator, [&]() { return UploadList(One(0, "K|A")); }},
      {"line feed in a path", kUploadSeparator,
       [&]() { return UploadList(One(2, InXmap("a.CATPart") + "\nKX|FX|/etc/passwd|-|false|||")); }},
      {"carriage return in a part number", kUploadSeparator, [&]() { return UploadList(One(6, "A-1\r")); }},
      {"bar in an item property", kUploadSeparator, [&]() { return UploadList(One(5, "native|x")); }},
      {"bar in the multishape parameters", kUploadSeparator, [&]() { return UploadList(One(7, "a=1|b=2")); }},
      {"bar in a key, asynchronous", kUploadSeparator, [&]() { return UploadAsync(One(0, "K|A")); }},
      {"a list shorter than the first", Assertion,
       [&]() {
         UploadFiles Files = One(0, "KA");
         Files.PartNumbers.RemoveAll();
         return UploadList(Files);
       }},
      {"no output for the files to delete", Assertion,
       [&]() {
         const UploadFiles Files = One(0, "KA");
         return Comm()->UploadWithClientFileTransceiver(Files.Keys, Files.Infos, Files.Paths, Files.CreateNewVersions,
                                                        Files.NewVersions, Files.Properties, Files.PartNumbers,
                                                        Files.Multishapes, NULL, NULL);
       }},
      {"no DeleteOrphanFilesAtUpdate", "",
       [&]() {
         StoreSession({}, {"DeleteOrphanFilesAtUpdate"});
         return UploadList(One(0, "KA"));
       }},
      {"no CATDesignTableType", "",
       [&]() {
         StoreSession({}, {"CATDesignTableType"});
         return UploadList(One(0, "KA"));
       }},
      {"multishape without CADFilesStateAttr", "",
       [&]() {
         StoreSession({{"UseMultishape", "true"},
                       {"CadFilesRelation", "Part CAD"},
                       {"CADFilesReadOnlyState", "Released"},
                       {"CADFilesAdditionalKeepAttrs", ""}});
         return UploadList(One(0, "KA"));
       }},
      {"multishape without the Create form", "KDNMessageUtil.XmlElementMissing_1006",
       [&]() {
         StoreSession({{"UseMultishape", "true"},
                       {"CadFilesRelation", "Part CAD"},
                       {"CADFilesStateAttr", "state"},
                       {"CADFilesReadOnlyState", "Released"},
                       {"CADFilesAdditionalKeepAttrs", ""}});
         return UploadList(One(0, "KA"));
       }},
      {"a context product that would merge with the next value",
       "KDNMessageUtil.ValueContainsSeparator_1312 CP|OAuthClientId=evil",
       [&]() {
         KDNGlobVarsUtil::SetContextProduct("Context", "CP|OAuthClientId=evil");
         return UploadList(One(0, "KA"));
       }},
      {"no server address", "KDNMessageUtil.XmlElementMissing_1006 soapTargetUrl",
       [&]() {
         LoadSchema(
             kdn_comm_test::CommSchema().Replace("https://plm.example.com/Innovator/Server/InnovatorServer.aspx", ""));
         return UploadList(One(0, "KA"));
       }},
      // The command line's arguments are asked for before the parameter set.
      {"no server address and no DeleteOrphanFilesAtUpdate", "KDNMessageUtil.XmlElementMissing_1006 soapTargetUrl",
       [&]() {
         LoadSchema(
             kdn_comm_test::CommSchema().Replace("https://plm.example.com/Innovator/Server/InnovatorServer.aspx", ""));
         StoreSession({}, {"DeleteOrphanFilesAtUpdate"});
         return UploadList(One(0, "KA"));
       }},
      {"no node", "NoInterfaceERR_1002 spIPdmNodeOnFileObj",
       [&]() {
         CATUnicodeString usFilesToDelete;
         return Comm()->UploadWithClientFileTransceiver(KDNIPdmNode_var(), InXmap("a.CATPart").c_str(),
                                                        &usFilesToDelete);
       }},
      {"no path", Assertion,
       [&]() {
         CATUnicodeString usFilesToDelete;
         return Comm()->UploadWithClientFileTransceiver(
             FileNode("KA", "a.CATPart", {{KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), "A-1"}}),
             "", &usFilesToDelete);
       }},
      {"a node without part number", "HResultFailedERR_1001 KDNInfoUtil::GetCatiaPartNumberFromPdm",
       [&]() {
         CATUnicodeString usFilesToDelete;
         return Comm()->UploadWithClientFileTransceiver(FileNode("KA", "a.CATPart"), InXmap("a.CATPart").c_str(),
                                                        &usFilesToDelete);
       }},
      {"a file name from the server that is a path", "KDNMessageUtil.FileNameFromPdmNotAllowed_1441 ../a.CATPart",
       [&]() { return Comm()->Upload("trace", FileNode("KA", "../a.CATPart")); }},
      {"no PDM node", "NoInterfaceERR_1002 spIPdmNode",
       [&]() { return Comm()->Upload("trace", kdn_test::Hold<CATBaseUnknown_var>(KDNDumpFakeThing::New())); }},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    const HRESULT hr = r.Call();
    EXPECT_TRUE(FAILED(hr));
    EXPECT_EQ(kdn_test::Outcome(hr).rfind(r.Outcome, 0), 0u) << kdn_test::Outcome(hr);
    kdn_test::ForgetError(hr);
    StoreSession({});
    LoadSchema(kdn_comm_test::CommSchema());
    KDNGlobVarsUtil::SetContextProduct(CATUnicodeString(), CATUnicodeString());
  }
  EXPECT_TRUE(Uploads().empty());
  EXPECT_EQ(ExMapFiles(), std::vector<std::string>{});
  EXPECT_TRUE(TakeShownBoxTexts().empty());
}

// The program's exit code travels to the reading of the result: a box and
// the code's error, but for the upload problem (5, no box). Files left over
// (exit code 4) fail the upload, with one file as with several; so does a
// program ended by a signal, whatever it wrote.
TEST_F(CommUpload, TheExitCodeDecidesWithTheResult) {
  WriteExMap("a.CATPart", "a");
  WriteExMap("b.CATPart", "b");
  struct Row {
    const char* pcControl;
    int iFiles;
    const char* pcErrorKey;  // "" for success
    const char* pcBoxKey;    // null: no box
  } Rows[] = {
      {"", 2, "", nullptr},
      {"exit = 2\n", 1, "KDNMessageUtil.ClientFileTransceiverLoginProblem_1107",
       "ClientFileTransceiverLoginProblemMessage"},
      {"exit = 4\n", 1, kUploadUnknown, "ClientFileTransceiverUnknownProblemMessage"},
      {"exit = 4\n", 2, kUploadUnknown, "ClientFileTransceiverUnknownProblemMessage"},
      {"exit = 5\n", 2, kUploadProblem, nullptr},
      {"exit = 12\n", 1, "KDNMessageUtil.ClientFileTransceiverCftJarPathNotFoundProblem_1115",
       "ClientFileTransceiverCftJarPathNotFoundProblemMessage"},
      {"exit = 137\n", 2, kUploadUnknown, "ClientFileTransceiverUnknownProblemMessage"},
  };
  const std::string Title = CftPromptText("ClientFileTransceiverProblemTitle");
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.pcControl) + std::to_string(r.iFiles) + " files");
    Peer().SetControl(r.pcControl);
    UploadFiles Files;
    Files.Add("KA", "FA", InXmap("a.CATPart"));
    if (r.iFiles > 1) Files.Add("KB", "FB", InXmap("b.CATPart"));
    CATListValKDNCftResultMessage Results;
    const HRESULT hr = UploadList(Files, nullptr, &Results);
    EXPECT_EQ(kdn_test::ErrorKey(hr), r.pcErrorKey);
    EXPECT_EQ(SUCCEEDED(hr), *r.pcErrorKey == 0);
    kdn_test::ForgetError(hr);
    const std::vector<std::string> Shown = TakeShownBoxTexts();
    if (r.pcBoxKey) {
      EXPECT_EQ(Shown, std::vector<std::string>{Title + ": " + CftPromptText(r.pcBoxKey)});
    } else {
      EXPECT_TRUE(Shown.empty());
    }
    // The result was read all the same, and is gone.
    EXPECT_EQ(Results.Size(), r.iFiles);
    EXPECT_FALSE(ExMapHas("uploadResult.xml"));
    EXPECT_FALSE(ExMapHas("FilesToTransfer.txt"));
  }

  // A file the program could not upload: its message as an error line, the
  // file as a failed upload, and the upload problem.
  Global().m_InfoList.clear();
  Peer().SetControl("");
  const HRESULT hr =
      UploadList(UploadFiles().Add("KA", "FA", InXmap("a.CATPart")).Add("KX", "FX", InXmap("x.CATPart")));
  EXPECT_EQ(kdn_test::ErrorKey(hr), kUploadProblem);
  ASSERT_EQ(Global().m_InfoList.size(), 1u);
  EXPECT_EQ(Global().m_InfoList[0].rfind("E:", 0), 0u) << Global().m_InfoList[0];
  EXPECT_EQ(m_pUploadGlobal->m_FailedUploads, std::vector<std::string>{"x.CATPart"});
}

// Result files an earlier upload left are never read: neither a result file
// (its files to delete never reach the caller) nor an error document (its
// fault never reaches the information list). The program's own error
// document does.
TEST_F(CommUpload, OnlyTheResultFilesOfThisRunCount) {
  WriteExMap("a.CATPart", "a");
  struct Row {
    const char* pcControl;
    const char* pcErrorKey;
    std::vector<std::string> Listed;
  } Rows[] = {
      {"response = none\n",
       "KDNMessageUtil.FileDoesNotExist_1150",
       {UploadListedMessage("KDNMessageUtil.ClientFileTransceiverUploadProblem_1110")}},
      {"response = none\nexit = 3\n",
       "KDNMessageUtil.FileDoesNotExist_1150",
       {UploadListedMessage("KDNMessageUtil.ClientFileTransceiverUploadProblem_1110")}},
      {"fault = quota exceeded\n", kUploadProblem, {"E:quota exceeded"}},
      // An error document without a fault adds no empty line.
      {"error = the client broke off\n", kUploadProblem, {}},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcControl);
    Global().m_InfoList.clear();
    WriteExMap("uploadResult.xml", UploadResultFile({"KA|a.CATPart|OK|stale"}, "STALE"));
    WriteExMap("KDNUploadResponse.xml", UploadErrorDocument("stale fault"));
    Peer().SetControl(r.pcControl);
    CATUnicodeString usFilesToDelete = "mine";
    CATListValKDNCftResultMessage Results;
    const HRESULT hr = UploadList(UploadFiles().Add("KA", "FA", InXmap("a.CATPart")), &usFilesToDelete, &Results);
    EXPECT_EQ(kdn_test::ErrorKey(hr), r.pcErrorKey);
    kdn_test::ForgetError(hr);
    EXPECT_EQ(usFilesToDelete, "mine");
    for (const std::string& Text : CftResultTexts(Results)) EXPECT_EQ(Text.find("stale"), std::string::npos);
    EXPECT_EQ(Global().m_InfoList, r.Listed);
    TakeShownBoxTexts();
  }
}

// The files the server wants deleted reach the caller of the list form and
// of the single-file form, decoded once (Upload hands them to nobody).
TEST_F(CommUpload, TheFilesToDeleteOnTheServerAreHandedBack) {
  WriteExMap("a.CATPart", "a");
  Peer().SetTransferResult("upload", UploadResultFile({"KA|a.CATPart|OK|"}, "K8|K&amp;9"));
  CATUnicodeString usFilesToDelete;
  ASSERT_EQ(UploadList(UploadFiles().Add("KA", "FA", InXmap("a.CATPart")), &usFilesToDelete), S_OK);
  EXPECT_EQ(usFilesToDelete, "K8|K&9");
  usFilesToDelete = CATUnicodeString();
  const KDNIPdmNode_var spNode =
      FileNode("KA", "a.CATPart", {{KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), "A-1"}});
  ASSERT_EQ(Comm()->UploadWithClientFileTransceiver(spNode, InXmap("a.CATPart").c_str(), &usFilesToDelete), S_OK);
  EXPECT_EQ(usFilesToDelete, "K8|K&9");
}

// The file of one node: its key, its file item (not for Upload), its file in
// the exchange folder, its create-new-version entry ("-" without one),
// whether the upload makes a new version (the update asks for versioning
// and the node does not make one anyway), its CATIA part number. Upload goes
// on without part number. A file the program did not upload fails the
// single-file form.
TEST_F(CommUpload, TheFileOfOneNode) {
  WriteExMap("a.CATPart", "a");
  const std::string PartNumberEntry = KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString();
  const std::string Path = InXmap("a.CATPart");
  struct Row {
    const char* pcName;
    bool bUpload;              // Upload, else the single-file form
    const char* pcVersioning;  // null: not set
    std::vector<std::pair<std::string, std::string>> Entries;
    std::string Line;
  } Rows[] = {
      {"plain",
       false,
       nullptr,
       {{"KdnFileObjectId", "FA"}, {PartNumberEntry, "A-1"}},
       "KA|FA|" + Path + "|-|false||A-1|\n\n\n"},
      {"versioning",
       false,
       "true",
       {{"KdnFileObjectId", "FA"}, {PartNumberEntry, "A-1"}},
       "KA|FA|" + Path + "|-|true||A-1|\n\n\n"},
      {"versioning, a node making a new version anyway",
       false,
       "TRUE",
       {{"KdnFileObjectId", "FA"}, {PartNumberEntry, "A-1"}, {"KdnCreateNewVersion", "true"}},
       "KA|FA|" + Path + "|true|false||A-1|\n\n\n"},
      // The new-version value is the file-client data's: a node that makes a
      // new version anyway, whatever the case of its entry.
      {"versioning, a node making a new version anyway in capitals",
       false,
       "true",
       {{"KdnFileObjectId", "FA"}, {PartNumberEntry, "A-1"}, {"KdnCreateNewVersion", "TRUE"}},
       "KA|FA|" + Path + "|TRUE|false||A-1|\n\n\n"},
      {"no versioning",
       false,
       "false",
       {{PartNumberEntry, "A-1"}, {"KdnCreateNewVersion", "false"}},
       "KA|-|" + Path + "|false|false||A-1|\n\n\n"},
      {"Upload",
       true,
       "1",
       {{"KdnFileObjectId", "FA"}, {PartNumberEntry, "A-1"}, {"KdnCreateNewVersion", "false"}},
       "KA||" + Path + "|false|true||A-1|\n\n\n"},
      {"Upload without part number", true, nullptr, {{"KdnFileObjectId", "FA"}}, "KA||" + Path + "|-|false|||\n\n\n"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    KDNGlobVarsUtil::RemoveUpdateParameter("Versioning");
    if (r.pcVersioning) KDNGlobVarsUtil::SetUpdateParameter("Versioning", r.pcVersioning, "test");
    const KDNIPdmNode_var spNode = FileNode("KA", "a.CATPart", r.Entries);
    CATUnicodeString usFilesToDelete;
    // The single-file form uploads the node's file, not the path given.
    const HRESULT hr = r.bUpload
                           ? Comm()->Upload("trace", spNode)
                           : Comm()->UploadWithClientFileTransceiver(spNode, "/elsewhere/x.CATPart", &usFilesToDelete);
    EXPECT_EQ(hr, S_OK) << kdn_test::Outcome(hr);
    EXPECT_EQ(LastList(), r.Line);
  }

  // Not uploaded: the upload problem, for both.
  ClearExMap();
  const KDNIPdmNode_var spNode = FileNode("KA", "a.CATPart", {{PartNumberEntry, "A-1"}});
  CATUnicodeString usFilesToDelete;
  EXPECT_EQ(kdn_test::ErrorKey(Comm()->UploadWithClientFileTransceiver(spNode, Path.c_str(), &usFilesToDelete)),
            kUploadProblem);
  EXPECT_EQ(kdn_test::ErrorKey(Comm()->Upload("trace", spNode)), kUploadProblem);
  EXPECT_EQ(m_pUploadGlobal->m_FailedUploads, (std::vector<std::string>{"a.CATPart", "a.CATPart"}));

  // Skipped by the program: no upload problem for a caller that reads the
  // results, yet the file of the single-file form is not on the server.
  WriteExMap("a.CATPart", "a");
  Peer().SetTransferResult("upload", UploadResultFile({"KA|a.CATPart|SKIPPED|NotNeeded"}));
  EXPECT_EQ(kdn_test::Outcome(Comm()->UploadWithClientFileTransceiver(spNode, Path.c_str(), &usFilesToDelete)),
            "fail");
}

// The same lines from a file node of the node model: its key, its KdnInfo
// entries (file item, create-new-version, CATIA part number) and its file in
// the exchange folder.
TEST_F(CommUpload, TheFileOfOneRealNode) {
  WriteExMap("a.CATPart", "a");
  const std::string PartNumberEntry = KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString();
  const std::string FileNameEntry = KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString();
  const std::string Path = InXmap("a.CATPart");
  struct Row {
    const char* pcName;
    bool bUpload;
    const char* pcVersioning;
    kdn_comm_update_nodes::RealEntries Entries;
    std::string Line;
  } Rows[] = {
      {"single file",
       false,
       nullptr,
       {{FileNameEntry, "a.CATPart"}, {"KdnFileObjectId", "FA"}, {PartNumberEntry, kUploadPartNumber}},
       "KA|FA|" + Path + "|-|false||" + kUploadPartNumber + "|\n\n\n"},
      {"Upload with versioning",
       true,
       "true",
       {{FileNameEntry, "a.CATPart"}, {"KdnFileObjectId", "FA"}, {"KdnCreateNewVersion", "false"},
        {PartNumberEntry, "A-1"}},
       "KA||" + Path + "|false|true||A-1|\n\n\n"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    KDNGlobVarsUtil::RemoveUpdateParameter("Versioning");
    if (r.pcVersioning) KDNGlobVarsUtil::SetUpdateParameter("Versioning", r.pcVersioning, "test");
    kdn_comm_update_nodes::RealNodes Real;
    const CATBaseUnknown_var spNode = Real.Object("KA", "CATPart", r.Entries);
    CATUnicodeString usFilesToDelete;
    const HRESULT hr = r.bUpload ? Comm()->Upload("trace", spNode)
                                 : Comm()->UploadWithClientFileTransceiver(KDNIPdmNode_var(spNode),
                                                                           "/elsewhere/x.CATPart", &usFilesToDelete);
    EXPECT_EQ(hr, S_OK) << kdn_test::Outcome(hr);
    EXPECT_EQ(LastList(), r.Line);
  }
}

// An asynchronous upload returns while the program runs and its list file is
// left to it: every other transfer into the folder (a download, another
// upload, synchronous or not) is refused clearly until the program removed
// its marker, and the refused start leaves the running program's marker
// alone. Then the result is read, and a marker of a later request (the
// update that follows) does not stop a transfer.
TEST_F(CommUpload, AnAsynchronousUploadKeepsItsListFile) {
  WriteExMap("a.CATPart", "a");
  WriteExMap("b.CATPart", "b");
  Peer().SetServerFile("c.CATPart", "c");
  Peer().SetControl("[upload#1]\ndelay = 600\n");
  WriteExMap("AsyncPdmRequestRunning", "-");
  int iExitCode = -1;
  ASSERT_EQ(UploadAsync(UploadFiles().Add("KA", "FA", InXmap("a.CATPart")), &iExitCode), S_OK);
  EXPECT_EQ(iExitCode, 0);
  const std::string List = ExMapFile("FilesToTransfer.txt");
  EXPECT_EQ(List, "KA|FA|" + InXmap("a.CATPart") + "|-|false|||\n\n\n");

  CATListValCATUnicodeString Keys = kdn_test::ListOf({"KC"}), Infos = kdn_test::ListOf({"FC"}),
                             Paths = kdn_test::ListOf({InXmap("c.CATPart")}), Properties = kdn_test::ListOf({""});
  const UploadFiles Other = UploadFiles().Add("KB", "FB", InXmap("b.CATPart"));
  struct Row {
    const char* pcName;
    std::function<HRESULT()> Call;
  } Rows[] = {
      {"download",
       [&]() { return Comm()->DownloadWithClientFileTransceiver(Keys, Infos, Paths, Properties, NULL, NULL, NULL); }},
      {"upload", [&]() { return UploadList(Other); }},
      {"asynchronous upload", [&]() { return UploadAsync(Other); }},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    EXPECT_EQ(kdn_test::ErrorKey(r.Call()), kUploadStillRunning);
    EXPECT_EQ(ExMapFile("FilesToTransfer.txt"), List);
    EXPECT_TRUE(ExMapHas("AsyncPdmRequestRunning"));
  }

  Peer().WaitForRuns();
  EXPECT_FALSE(ExMapHas("AsyncPdmRequestRunning"));
  const auto Calls = Uploads();
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_EQ(Calls[0].arguments[14], "true");
  CATUnicodeString usFilesToDelete;
  CATListValKDNCftResultMessage Results;
  ASSERT_EQ(Comm()->GetUploadResult(&usFilesToDelete, &Results, 0), S_OK);
  EXPECT_EQ(CftResultTexts(Results), std::vector<std::string>{"KA|a.CATPart|OK|"});
  EXPECT_FALSE(ExMapHas("FilesToTransfer.txt"));

  // The marker of the request that comes next.
  WriteExMap("AsyncPdmRequestRunning", "-");
  std::filesystem::last_write_time(InXmap("AsyncPdmRequestRunning"),
                                   std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
  const HRESULT hr = Comm()->DownloadWithClientFileTransceiver(Keys, Infos, Paths, Properties, NULL, NULL, NULL);
  EXPECT_EQ(hr, S_OK) << kdn_test::Outcome(hr);
  EXPECT_EQ(ExMapFile("c.CATPart"), "c");
}

// A program that cannot be started: the synchronous upload reads no result
// (not even one an earlier run left) and fails; the asynchronous one fails
// with the start's error, hands back the exit code 22 and removes the marker
// no program will remove. So does an asynchronous start refused before the
// start.
class CommUploadNoProgram : public CommUpload {
 protected:
  CommUploadNoProgram() : CommUpload(kdn_peer_test::PdmPeer::RealProcess) {}
};

TEST_F(CommUploadNoProgram, AStartThatFailsLeavesNoMarker) {
  kdn_test::EnvGuard Env;
  Env.Set("KDN_TEST_FILE_CLIENT", (ExMap() + "/no-such-dir/KdnArasFileClient.exe").c_str());
  LoadSchema(kdn_comm_test::CommSchema());
  WriteExMap("a.CATPart", "a");
  WriteExMap("uploadResult.xml", UploadResultFile({"KA|a.CATPart|OK|stale"}, "STALE"));
  CATUnicodeString usFilesToDelete;
  const HRESULT hr = UploadList(UploadFiles().Add("KA", "FA", InXmap("a.CATPart")), &usFilesToDelete);
  EXPECT_EQ(kdn_test::ErrorKey(hr), "KDNMessageUtil.FileDoesNotExist_1150");
  EXPECT_EQ(usFilesToDelete, "");
  EXPECT_EQ(Global().m_InfoList,
            std::vector<std::string>{UploadListedMessage("KDNMessageUtil.ClientFileTransceiverUploadProblem_1110")});

  WriteExMap("AsyncPdmRequestRunning", "-");
  int iExitCode = -1;
  const HRESULT hrAsync = UploadAsync(UploadFiles().Add("KA", "FA", InXmap("a.CATPart")), &iExitCode);
  EXPECT_EQ(kdn_test::ErrorKey(hrAsync), "KDNMessageUtil.ProgramNotStarted_1401") << kdn_test::Outcome(hrAsync);
  EXPECT_EQ(iExitCode, 22);
  EXPECT_FALSE(ExMapHas("AsyncPdmRequestRunning"));

  WriteExMap("AsyncPdmRequestRunning", "-");
  EXPECT_EQ(kdn_test::ErrorKey(UploadAsync(UploadFiles().Add("K|A", "FA", InXmap("a.CATPart")))), kUploadSeparator);
  EXPECT_FALSE(ExMapHas("AsyncPdmRequestRunning"));
}

// An upload through the real program: the arguments cross a real argument
// vector (the peer accepts only the right credentials), the files reach the
// server, and nothing of the exchange is left behind.
class CommUploadRealProcess : public CommUpload {
 protected:
  CommUploadRealProcess() : CommUpload(kdn_peer_test::PdmPeer::RealProcess) {}
};

TEST_F(CommUploadRealProcess, FilesUploadedByTheProgram) {
  Peer().SetControl(std::string("user = ") + kdn_comm_test::kUser + "\npassword = " + kdn_comm_test::kPassword + "\n");
  WriteExMap("a.CATPart", "part a");
  WriteExMap("b.CATProduct", "product b");
  CATListValKDNCftResultMessage Results;
  CATUnicodeString usFilesToDelete;
  const HRESULT hr = UploadList(UploadFiles()
                                    .Add("KA", "FA", InXmap("a.CATPart"), "-", "true", "", kUploadPartNumber)
                                    .Add("KB", "-", InXmap("b.CATProduct")),
                                &usFilesToDelete, &Results);
  ASSERT_EQ(hr, S_OK) << kdn_test::Outcome(hr);
  EXPECT_EQ(CftResultTexts(Results), (std::vector<std::string>{"KA|a.CATPart|OK|", "KB|b.CATProduct|OK|"}));
  EXPECT_EQ(Peer().VaultFile("a.CATPart"), "part a");
  EXPECT_EQ(Peer().VaultFile("b.CATProduct"), "product b");
  EXPECT_EQ(ExMapFiles(), (std::vector<std::string>{"a.CATPart", "b.CATProduct"}));
  const auto Calls = Uploads();
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_TRUE(Calls[0].ended);
  EXPECT_EQ(Calls[0].exitCode, 0);
  EXPECT_EQ(Calls[0].credentials, "accepted");
  EXPECT_TRUE(Calls[0].secretSeen.empty());
  EXPECT_EQ(Calls[0].arguments[5], "---");
  EXPECT_EQ(Calls[0].arguments[6], "---");
  EXPECT_NE(Calls[0].lists[0].text.find(kUploadPartNumber), std::string::npos);
}

}  // namespace
