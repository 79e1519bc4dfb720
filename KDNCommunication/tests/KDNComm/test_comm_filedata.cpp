// File data updates and upload results: the outcome of an upload read from
// the file-transfer program's result file and exit code (failed files, boxes,
// errors, the files kept or removed), and updates whose request cannot be
// built.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CATDlgNotifyDriver.h"
#include "CATListValKDNCatiaLinkInfo.h"
#include "CATMsgCatalog.h"
#include "KDNCftResultMessage.h"
#include "KDNCommTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNMessageUtil.h"
#include "KDNSystemCallTestAccess.h"
#include "KDNTestSupport.h"

// The session object, also keeping the files whose upload failed.
class KDNCommFileDataGlobal : public KDNCommFakeGlobal {
  CATDeclareClass;

 public:
  static KDNCommFileDataGlobal* New() { return new KDNCommFileDataGlobal(); }
  std::vector<std::string> m_FailedUploads;
  HRESULT AddFileUploadFailedInfo(const CATUnicodeString& usFileName) override {
    if (Fails("AddFileUploadFailedInfo")) return E_FAIL;
    m_FailedUploads.push_back(usFileName.ConvertToStdString());
    return S_OK;
  }
  using KDNCommFakeGlobal::AddFileUploadFailedInfo;
};

CATImplementClass(KDNCommFileDataGlobal, Implementation, KDNCommFakeGlobal, CATNull);
CATImplementBOA(KDNIGlobal, KDNCommFileDataGlobal);

namespace {

using kdn_comm_test::CommTest;
using kdn_comm_test::Response;

// A result file of the file-transfer program: one message per result, for
// the files "f1.CATPart", "f2.CATPart", ... with the keys "K1", "K2", ...,
// and the files to delete on the server "K8|K9".
std::string FileDataUploadResult(const std::vector<std::string>& iResults) {
  std::string Xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<uploadResult><messages>";
  for (size_t i = 0; i < iResults.size(); i++) {
    const std::string n = std::to_string(i + 1);
    Xml += "<message id=\"K" + n + "\" fileName=\"f" + n + ".CATPart\" result=\"" + iResults[i] + "\" message=\"file " +
           n + " &amp; " + iResults[i] + "\"/>";
  }
  return Xml +
         "</messages><filesToDelete keys=\"K8|K9\" "
         "fileNames=\"old.CATPart\"/></uploadResult>";
}

// The catalogue text of a prompt.
std::string FileDataPrompt(const char* iKey) {
  return kdn_test::Narrow(CATMsgCatalog::BuildMessage("KDNUserPrompts", iKey));
}

// The boxes shown since the last call, as "<title>: <text>".
std::vector<std::string> FileDataBoxes() {
  std::vector<std::string> Boxes;
  for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes())
    Boxes.push_back(kdn_test::Narrow(Box.title) + ": " + kdn_test::Narrow(Box.text));
  return Boxes;
}

class CommFileData : public CommTest {
 protected:
  void SetUp() override {
    CommTest::SetUp();
    m_pFileDataGlobal = KDNCommFileDataGlobal::New();
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_pFileDataGlobal);
    m_pGlobal->Release();
    m_pGlobal = m_pFileDataGlobal;
    CATDlgNotifyDriver::Reset();
  }
  void TearDown() override {
    CATDlgNotifyDriver::Reset();
    KDNGlobVarsUtil::SetFileClientDebug(FALSE);
    CommTest::TearDown();
  }

  // The two files an upload leaves for its result to be read.
  void WriteUploadFiles(const std::string& iResult) {
    WriteExMap("uploadResult.xml", iResult);
    WriteExMap("FilesToTransfer.txt", "K1|-|/x/f1.CATPart|true|true||P1|\n\n");
  }

  KDNCommFileDataGlobal* m_pFileDataGlobal = nullptr;
};

// The exit code and the result of each file decide: every file that was not
// uploaded becomes an error line and a failed upload, but for a skipped one,
// which the caller that takes the results tells; a program that ends well
// although files failed fails with the unknown problem; every other
// exit code fails with its own error, shown first in a box, but for the
// upload problem (5). The caller gets every result and the files to delete;
// the result file and the upload list are gone.
TEST_F(CommFileData, TheExitCodeAndTheFileResultsDecide) {
  struct Row {
    const char* pcCase;
    int iExitCode;
    std::vector<std::string> Results;
    const char* pcKey;     // "" for success
    const char* pcBoxKey;  // null: no box
  };
  const char* const kUnknown = "KDNMessageUtil.ClientFileTransceiverUnknownProblem_1111";
  const Row Rows[] = {
      {"all uploaded", 0, {"OK", "OK"}, "", nullptr},
      {"nothing to upload", 0, {}, "", nullptr},
      {"a file skipped", 0, {"OK", "SKIPPED"}, "", nullptr},
      {"no file uploaded", 0, {"NOK", "SKIPPED"}, kUnknown, nullptr},
      {"a result the program should not write", 0, {"OK", "DONE"}, kUnknown, nullptr},
      {"upload problem", 5, {"OK"}, "KDNMessageUtil.ClientFileTransceiverUploadProblem_1110", nullptr},
      {"upload problem with a failed file",
       5,
       {"NOK"},
       "KDNMessageUtil.ClientFileTransceiverUploadProblem_1110",
       nullptr},
      {"call failed",
       1,
       {"OK"},
       "KDNMessageUtil.ClientFileTransceiverCallFailed_1113",
       "ClientFileTransceiverCallFailedMessage"},
      {"login problem",
       2,
       {},
       "KDNMessageUtil.ClientFileTransceiverLoginProblem_1107",
       "ClientFileTransceiverLoginProblemMessage"},
      {"login problem with a failed file",
       2,
       {"NOK"},
       "KDNMessageUtil.ClientFileTransceiverLoginProblem_1107",
       "ClientFileTransceiverLoginProblemMessage"},
      {"logout problem",
       3,
       {"OK"},
       "KDNMessageUtil.ClientFileTransceiverLogoutProblem_1108",
       "ClientFileTransceiverLogoutProblemMessage"},
      {"files left (a download's code)", 4, {"OK", "NOK"}, kUnknown, "ClientFileTransceiverUnknownProblemMessage"},
      {"init problem",
       7,
       {"OK"},
       "KDNMessageUtil.ClientFileTransceiverInitProblem_1106",
       "ClientFileTransceiverInitProblemMessage"},
      {"no Java",
       11,
       {"OK"},
       "KDNMessageUtil.ClientFileTransceiverJavaPathNotFoundProblem_1114",
       "ClientFileTransceiverJavaPathNotFoundProblemMessage"},
      {"no program library",
       12,
       {"OK"},
       "KDNMessageUtil.ClientFileTransceiverCftJarPathNotFoundProblem_1115",
       "ClientFileTransceiverCftJarPathNotFoundProblemMessage"},
      {"program not started", 22, {}, kUnknown, "ClientFileTransceiverUnknownProblemMessage"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    Global().m_InfoList.clear();
    m_pFileDataGlobal->m_FailedUploads.clear();
    WriteUploadFiles(FileDataUploadResult(r.Results));

    CATUnicodeString usFilesToDelete = "before";
    CATListValKDNCftResultMessage Results;
    const HRESULT hr = Comm()->GetUploadResult(&usFilesToDelete, &Results, r.iExitCode);
    EXPECT_EQ(kdn_test::ErrorKey(hr), r.pcKey);
    EXPECT_EQ(SUCCEEDED(hr), std::string(r.pcKey).empty());

    std::vector<std::string> Errors, FailedUploads;
    for (size_t i = 0; i < r.Results.size(); i++) {
      if (r.Results[i] == "OK" || r.Results[i] == "SKIPPED") continue;
      Errors.push_back("E:file " + std::to_string(i + 1) + " & " + r.Results[i]);
      FailedUploads.push_back("f" + std::to_string(i + 1) + ".CATPart");
    }
    EXPECT_EQ(Global().m_InfoList, Errors);
    EXPECT_EQ(m_pFileDataGlobal->m_FailedUploads, FailedUploads);
    std::vector<std::string> Boxes;
    if (r.pcBoxKey)
      Boxes.push_back(FileDataPrompt("ClientFileTransceiverProblemTitle") + ": " + FileDataPrompt(r.pcBoxKey));
    EXPECT_EQ(FileDataBoxes(), Boxes);

    EXPECT_EQ(kdn_test::Narrow(usFilesToDelete), "K8|K9");
    ASSERT_EQ(Results.Size(), static_cast<int>(r.Results.size()));
    for (int i = 1; i <= Results.Size(); i++) {
      EXPECT_EQ(kdn_test::Narrow(Results[i].GetFileObjectKey()), "K" + std::to_string(i));
      EXPECT_EQ(kdn_test::Narrow(Results[i].GetResult()), r.Results[static_cast<size_t>(i - 1)]);
    }
    EXPECT_EQ(ExMapFiles(), std::vector<std::string>{});
  }
}

// A batch run has no session object (no application frame): each file not
// uploaded becomes one line of the batch error list naming the file and the
// program's reason, in the order of the result; the outcome is the one of an
// interactive session, no internal error. The box of an exit code shows
// nothing: its title and text, in words, become information lines.
TEST_F(CommFileData, InBatchModeFailedUploadsGoToTheBatchErrorList) {
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(NULL);
  KDNGlobVarsUtil::SetUseBatchMode();
  CATListValCATUnicodeString Errors, Warnings, Informations;
  KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Informations);
  struct Row {
    int iExitCode;
    std::vector<std::string> Results;
    const char* pcKey;  // "" for success
    std::vector<std::string> Errors;
    std::vector<std::string> Informations;
  } Rows[] = {
      {0, {"OK", "NOK"}, "KDNMessageUtil.ClientFileTransceiverUnknownProblem_1111",
       {"Upload faild: f2.CATPart Reason: file 2 & NOK"}, {}},
      {5, {"SKIPPED", "OK", "NOK"}, "KDNMessageUtil.ClientFileTransceiverUploadProblem_1110",
       {"Upload faild: f3.CATPart Reason: file 3 & NOK"}, {}},
      {0, {"NOK", "OK", "FAILED"}, "KDNMessageUtil.ClientFileTransceiverUnknownProblem_1111",
       {"Upload faild: f1.CATPart Reason: file 1 & NOK", "Upload faild: f3.CATPart Reason: file 3 & FAILED"}, {}},
      {0, {"OK"}, "", {}, {}},
      {2, {"OK"}, "KDNMessageUtil.ClientFileTransceiverLoginProblem_1107", {},
       {FileDataPrompt("ClientFileTransceiverProblemTitle"), FileDataPrompt("ClientFileTransceiverLoginProblemMessage")}},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.Errors.size());
    WriteUploadFiles(FileDataUploadResult(r.Results));
    CATUnicodeString usFilesToDelete;
    CATListValKDNCftResultMessage Results;
    const HRESULT hr = Comm()->GetUploadResult(&usFilesToDelete, &Results, r.iExitCode);
    EXPECT_EQ(kdn_test::ErrorKey(hr), r.pcKey);
    EXPECT_EQ(SUCCEEDED(hr), std::string(r.pcKey).empty());
    EXPECT_EQ(Results.Size(), static_cast<int>(r.Results.size()));
    KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Informations);
    EXPECT_EQ(kdn_test::Strings(Errors), r.Errors);
    EXPECT_EQ(kdn_test::Strings(Informations), r.Informations);
    EXPECT_EQ(Warnings.Size(), 0);
  }
  EXPECT_TRUE(Global().m_InfoList.empty());
  EXPECT_TRUE(m_pFileDataGlobal->m_FailedUploads.empty());
}

// A caller that asks for no outputs still learns of every failed file, a
// skipped one too (nobody else tells it), in words: a skipped file's reason
// is a key of the update's catalogue, and a key without text there reads as
// a plain skip. A failed file that cannot be reported fails the reading at
// once.
TEST_F(CommFileData, FailedFilesAreReportedWithoutOutputs) {
  WriteUploadFiles(FileDataUploadResult({"SKIPPED", "OK"}));
  EXPECT_EQ(kdn_test::ErrorKey(Comm()->GetUploadResult(nullptr, nullptr, 0)),
            "KDNMessageUtil.ClientFileTransceiverUnknownProblem_1111");
  EXPECT_EQ(Global().m_InfoList,
            std::vector<std::string>{"E:File f1.CATPart was not uploaded: the file-transfer program left it out."});
  EXPECT_EQ(m_pFileDataGlobal->m_FailedUploads, std::vector<std::string>{"f1.CATPart"});

  Global().m_InfoList.clear();
  m_pFileDataGlobal->m_FailedUploads.clear();
  WriteUploadFiles(
      "<uploadResult><messages><message id=\"K1\" fileName=\"f1.CATPart\" result=\"SKIPPED\" "
      "message=\"ProcessUploadResult.FileUploadFailed\"/><message id=\"K2\" fileName=\"f2.CATPart\" "
      "result=\"NOK\" message=\"disk full\"/></messages></uploadResult>");
  EXPECT_EQ(kdn_test::ErrorKey(Comm()->GetUploadResult(nullptr, nullptr, 0)),
            "KDNMessageUtil.ClientFileTransceiverUnknownProblem_1111");
  EXPECT_EQ(Global().m_InfoList, (std::vector<std::string>{"E:File f1.CATPart could not be uploaded.",
                                                           "E:disk full"}));
  EXPECT_EQ(m_pFileDataGlobal->m_FailedUploads, (std::vector<std::string>{"f1.CATPart", "f2.CATPart"}));

  Global().m_InfoList.clear();
  m_pFileDataGlobal->m_Fail.insert("AddFileUploadFailedInfo");
  WriteUploadFiles(FileDataUploadResult({"NOK", "NOK"}));
  EXPECT_EQ(kdn_test::ErrorKey(Comm()->GetUploadResult(nullptr, nullptr, 2)), "HResultFailedERR_1001");
  EXPECT_EQ(Global().m_InfoList, std::vector<std::string>{"E:file 1 & NOK"});
  EXPECT_EQ(FileDataBoxes(), std::vector<std::string>{});
}

// The box only tells the user: closed without its button, the upload still
// fails with the exit code's error, and nothing escapes the operation.
TEST_F(CommFileData, ABoxClosedWithoutItsButtonStillGivesTheError) {
  WriteUploadFiles(FileDataUploadResult({"OK"}));
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Closed);
  CATUnicodeString usFilesToDelete;
  EXPECT_EQ(kdn_test::ErrorKey(Comm()->GetUploadResult(&usFilesToDelete, nullptr, 3)),
            "KDNMessageUtil.ClientFileTransceiverLogoutProblem_1108");
  EXPECT_EQ(CATDlgNotifyDriver::QueuedAnswers(), 0);
  EXPECT_EQ(FileDataBoxes().size(), 1u);
}

// A result file that is missing or cannot be read fails with the reading's
// failure, whatever the exit code: the upload problem goes to the
// information list, nothing is shown in a box, the caller's outputs and the
// upload list stay as they were.
TEST_F(CommFileData, AResultFileThatCannotBeReadFails) {
  struct Row {
    const char* pcCase;
    const char* pcResult;  // null: no file
    int iExitCode;
  };
  const Row Rows[] = {
      {"missing", nullptr, 0},
      {"missing after a login problem", nullptr, 2},
      {"not XML", "<uploadResult><messages>", 0},
      {"without messages", "<uploadResult><filesToDelete keys=\"K8\"/></uploadResult>", 0},
  };
  const std::string Listed = "M1:" + kdn_test::Narrow(CATMsgCatalog::BuildMessage(
                                         "KDNUserMessages", "KDNMessageUtil.ClientFileTransceiverUploadProblem_1110"));
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    Global().m_InfoList.clear();
    if (r.pcResult) WriteExMap("uploadResult.xml", r.pcResult);
    WriteExMap("FilesToTransfer.txt", "K1|-|/x/f1.CATPart|||||\n\n");
    CATUnicodeString usFilesToDelete = "before";
    CATListValKDNCftResultMessage Results;
    const HRESULT hr = Comm()->GetUploadResult(&usFilesToDelete, &Results, r.iExitCode);
    EXPECT_TRUE(FAILED(hr));
    EXPECT_NE(kdn_test::ErrorKey(hr), "KDNMessageUtil.ClientFileTransceiverLoginProblem_1107");
    EXPECT_EQ(Global().m_InfoList, std::vector<std::string>{Listed});
    EXPECT_EQ(FileDataBoxes(), std::vector<std::string>{});
    EXPECT_EQ(kdn_test::Narrow(usFilesToDelete), "before");
    EXPECT_EQ(Results.Size(), 0);
    EXPECT_TRUE(ExMapHas("FilesToTransfer.txt"));
    std::error_code Ignored;
    std::filesystem::remove(ExMap() + "/uploadResult.xml", Ignored);
  }
}

// The result file and the upload list stay for debugging: with file-client
// debugging, and while the debug tracing keeps files (a trace level other
// than 2). Otherwise both go; one that cannot be deleted (here a folder of
// that name) stays without failing a result that was read whole.
TEST_F(CommFileData, DebuggingKeepsTheTransferFiles) {
  struct Row {
    const char* pcCase;
    CATBoolean bFileClientDebug;
    CATBoolean bDebugStatus;
    int iTraceLevel;
    bool bKept;
    bool bListCannotBeDeleted;
  };
  const Row Rows[] = {
      {"no debugging", FALSE, FALSE, 0, false, false},
      {"file-client debugging", TRUE, FALSE, 0, true, false},
      {"debug tracing", FALSE, TRUE, 1, true, false},
      {"debug tracing at level 2", FALSE, TRUE, 2, false, false},
      {"an upload list that cannot be deleted", FALSE, FALSE, 0, false, true},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    KDNGlobVarsUtil::SetFileClientDebug(r.bFileClientDebug);
    KDNGlobVarsUtil::SetDebugFlagStatus(r.bDebugStatus, r.iTraceLevel);
    WriteUploadFiles(FileDataUploadResult({"OK"}));
    const std::string ListPath = ExMap() + "/FilesToTransfer.txt";
    if (r.bListCannotBeDeleted) {
      std::filesystem::remove(ListPath);
      std::filesystem::create_directory(ListPath);
      kdn_test::WriteFile(ListPath + "/inside.txt", "x");
    }
    CATUnicodeString usFilesToDelete;
    EXPECT_EQ(Comm()->GetUploadResult(&usFilesToDelete, nullptr, 0), S_OK);
    EXPECT_EQ(kdn_test::Narrow(usFilesToDelete), "K8|K9");
    std::vector<std::string> Left;
    if (r.bKept) Left = {"FilesToTransfer.txt", "uploadResult.xml"};
    if (r.bListCannotBeDeleted) Left = {"FilesToTransfer.txt"};
    EXPECT_EQ(ExMapFiles(), Left);
    std::filesystem::remove_all(ListPath);
  }
}

// An update whose request cannot be built fails, synchronously or not: the
// server would never learn of the new file data. Nothing is sent and no
// response is read (not even one an earlier run left behind); without a
// handle for the response nothing is tried at all.
TEST_F(CommFileData, AnUpdateWhoseRequestCannotBeBuiltFails) {
  kdn_test::EnvGuard Env;
  Env.Unset("KDN_TEST_UNSET_ENVIRONMENT");
  LoadSchema(
      kdn_comm_test::CommSchema().Add("<catiaEnvironment><envAttribute env=\"KDN_TEST_UNSET_ENVIRONMENT\" "
                                      "pdm=\"env\"/></catiaEnvironment>"));
  Internals()->SetDebugState(TRUE, 1);
  WriteExMap("KDNUpdatePdmFileDataResponse.xml", Response("updatePdmFileData", "<o><a name=\"id\">STALE</a></o>"));
  CATListValKDNCatiaLinkInfo NoLinks;
  CATListValCATBaseUnknown_var NoNodes;
  CATListValCATUnicodeString NoIdentifiers;

  CATIDOMDocument_var spResponse;
  HRESULT hr = Comm()->UpdatePdmFileData(NoNodes, NoLinks, NoNodes, NoLinks, "K8|K9", &spResponse, "", &NoNodes,
                                         NoIdentifiers, NoIdentifiers, nullptr, nullptr);
  EXPECT_TRUE(FAILED(hr)) << kdn_test::ErrorOrNone(hr);
  EXPECT_TRUE(!spResponse);
  hr = Comm()->UpdatePdmFileDataAsync(NoNodes, NoLinks, NoNodes, NoLinks, "K8|K9", "", &NoNodes, NoIdentifiers,
                                      NoIdentifiers, nullptr, nullptr);
  EXPECT_TRUE(FAILED(hr)) << kdn_test::ErrorOrNone(hr);
  EXPECT_EQ(kdn_test::ErrorOrNone(Comm()->UpdatePdmFileData(NoNodes, NoLinks, NoNodes, NoLinks, "K8|K9", nullptr, "",
                                                            &NoNodes, NoIdentifiers, NoIdentifiers, nullptr, nullptr)),
            kdn_test::kAssertionFailed + "pspIDOMDocumentOnResponse != NULL");
  EXPECT_TRUE(Peer().Journal().empty());
  EXPECT_NE(ExMapFile("KDNUpdatePdmFileDataResponse.xml").find("STALE"), std::string::npos);
}

}  // namespace
