// Opening files: a registered placeholder is completed from the PDM server
// before CATIA reads it and keeps its PDM time stamp; a failed download leaves
// an empty, still registered placeholder and the open fails; other files open
// as they are. And the PDM document's editor, forgotten when the frame closes
// it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../../KDNModelDoc.m/LocalInterfaces/KDNModelCATUExitIO.h"
#include "CATApplicationFrame.h"
#include "CATCallbackManager.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATIEditor.h"
#include "CATMetaClass.h"
#include "KDNCommUtil.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNDebugUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNPlaceholderFileManager.h"
#include "KDNSessionTestSupport.h"
#include "KDNStubCommunicationServices.h"
#include "KDNTestSupport.h"

// The communication component of these tests: records each single-file
// download and, as told, writes bytes to the path at the end of the download
// information and fails with an error number.
class OpenHookTestComm : public KDNStubCommunicationServices {
  CATDeclareClass;

 public:
  static std::vector<std::string> s_Downloads;
  static std::string s_Content;
  static HRESULT s_hrAnswer;
  static int s_iErrno;

  HRESULT DownloadSingleFile(const CATUnicodeString& usFileEntry, CATBaseUnknown_var* pspLoadCtx) override {
    const std::string sInfo = usFileEntry.ConvertToStdString();
    s_Downloads.push_back(sInfo + (pspLoadCtx ? " ctx" : ""));
    const std::string sPath = sInfo.substr(sInfo.rfind('|') + 1);
    if (!s_Content.empty()) kdn_test::WriteFile(sPath, s_Content);
    errno = s_iErrno;
    return s_hrAnswer;
  }
  using KDNStubCommunicationServices::DownloadWithClientFileTransceiver;

  static void Reset() {
    s_Downloads.clear();
    s_Content.clear();
    s_hrAnswer = S_OK;
    s_iErrno = 0;
  }
};
std::vector<std::string> OpenHookTestComm::s_Downloads;
std::string OpenHookTestComm::s_Content;
HRESULT OpenHookTestComm::s_hrAnswer = S_OK;
int OpenHookTestComm::s_iErrno = 0;

CATImplementClass(OpenHookTestComm, Implementation, CATBaseUnknown, KDNComm);
CATImplementBOA(KDNICommunicationServices, OpenHookTestComm);

namespace kdndoc_openhook_test {

using Comm = OpenHookTestComm;

// The PDM time stamp a placeholder carries (2024-01-15 10:30:00 UTC) and an
// older access time.
const long long kModified = 1705314600;
const long long kAccessed = 1705000000;

long long ModificationTime(const std::string& iPath) {
  struct stat Status {};
  return stat(iPath.c_str(), &Status) == 0 ? static_cast<long long>(Status.st_mtim.tv_sec) : -1;
}
long long AccessTime(const std::string& iPath) {
  struct stat Status {};
  return stat(iPath.c_str(), &Status) == 0 ? static_cast<long long>(Status.st_atim.tv_sec) : -1;
}
long long Size(const std::string& iPath) {
  struct stat Status {};
  return stat(iPath.c_str(), &Status) == 0 ? static_cast<long long>(Status.st_size) : -1;
}
// What iRun writes to the trace with tracing on; tracing is off again after.
std::string Traced(const std::function<void()>& iRun) {
  kdn_test::EnvGuard Env;
  Env.Set("KDN_DEBUG", "ON");
  KDNDebugUtil::ResetTraceStateForTests();
  testing::internal::CaptureStdout();
  iRun();
  const std::string Trace = testing::internal::GetCapturedStdout();
  Env.Restore();
  KDNDebugUtil::ResetTraceStateForTests();
  return Trace;
}
void SetTimes(const std::string& iPath, long long iAccess, long long iModification) {
  struct timespec Times[2] = {};
  Times[0].tv_sec = static_cast<time_t>(iAccess);
  Times[1].tv_sec = static_cast<time_t>(iModification);
  ASSERT_EQ(0, utimensat(AT_FDCWD, iPath.c_str(), Times, 0));
}

class OpenHookTest : public KDNSessionTest {
 protected:
  void SetUp() override {
    KDNSessionTest::SetUp();
    InstallSchema(kdn_current_schema_test::SchemaXml());
    Comm::Reset();
    KDNCommUtil::ReleaseCommComponent();
    m_pSavedManager = g_PlaceholderFileManager;
    g_PlaceholderFileManager = new KDNPlaceholderFileManager();
    m_Folder = m_Root.Path();
    // A stand-in part document with a property that shows it was read.
    CATDocument* pPart = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("CATPart", pPart));
    pPart->SetProperty("PartNumber", "P-100");
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pPart, Path("source.CATPart").c_str()));
    ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pPart));
    m_sPartBytes = kdn_test::ReadFile(Path("source.CATPart"));
    ASSERT_FALSE(m_sPartBytes.empty());
  }
  void TearDown() override {
    for (CATDocument* pDocument : m_Opened) CATDocumentServices::Remove(*pDocument);
    m_Opened.clear();
    KDNCommUtil::ReleaseCommComponent();
    delete g_PlaceholderFileManager;
    g_PlaceholderFileManager = m_pSavedManager;
    Comm::Reset();
    KDNSessionTest::TearDown();
  }

  std::string Path(const std::string& iName) const { return m_Folder + "/" + iName; }

  // An empty file with the PDM time stamp, registered as a placeholder.
  std::string MakePlaceholder(const std::string& iName) {
    const std::string sPath = Path(iName);
    kdn_test::WriteFile(sPath, "");
    SetTimes(sPath, kAccessed, kModified);
    EXPECT_EQ(S_OK, g_PlaceholderFileManager->AddPlaceholderFile(sPath.c_str(), "cad-7|item-9|"));
    return sPath;
  }
  bool Registered(const std::string& iPath) {
    return g_PlaceholderFileManager->IsPlaceholderFile(iPath.c_str()) == TRUE;
  }

  HRESULT Open(const std::string& iPath, CATDocument*& oDocument) {
    const HRESULT hr = CATDocumentServices::Open(iPath.c_str(), oDocument);
    if (oDocument) m_Opened.push_back(oDocument);
    return hr;
  }
  static std::string PartNumber(CATDocument* pDocument) {
    CATUnicodeString usValue;
    if (!pDocument || FAILED(pDocument->GetProperty("PartNumber", usValue))) return "<none>";
    return usValue.ConvertToStdString();
  }

  // Calls the exit as CATIA does, with result flag and error code set to
  // other values first.
  struct ExitResult {
    HRESULT hr;
    int iFlag;
    int iError;
  };
  static ExitResult CallExit(const std::string& iPath, bool iWithError = true) {
    KDNModelCATUExitIO* pExit = new KDNModelCATUExitIO();
    CATUnicodeString usPath(iPath.c_str());
    ExitResult Result{E_UNEXPECTED, 5, 6};
    Result.hr = pExit->OnOpen(&usPath, 0, &Result.iFlag, iWithError ? &Result.iError : nullptr);
    pExit->Release();
    return Result;
  }

  kdn_test::TempFolder m_Root{"kdn-openhook"};
  std::string m_Folder;
  std::string m_sPartBytes;
  std::vector<CATDocument*> m_Opened;
  KDNPlaceholderFileManager* m_pSavedManager = nullptr;
};

TEST_F(OpenHookTest, APlaceholderIsDownloadedBeforeItIsReadAndKeepsItsTimeStamp) {
  const std::string sPath = MakePlaceholder("P-100.CATPart");
  Comm::s_Content = m_sPartBytes;

  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, Open(sPath, pDocument));
  EXPECT_EQ("P-100", PartNumber(pDocument)) << "the downloaded content is what was read";
  EXPECT_EQ(std::vector<std::string>{"cad-7|item-9|" + sPath}, Comm::s_Downloads);
  EXPECT_EQ(kModified, ModificationTime(sPath)) << "the PDM time stamp, not the time of the download";
  EXPECT_EQ(m_sPartBytes, kdn_test::ReadFile(sPath));

  // The file has content now: it is no placeholder any more and is not
  // downloaded a second time.
  EXPECT_FALSE(Registered(sPath));
  EXPECT_EQ(0, g_PlaceholderFileManager->GetPlaceholderCount());
  const ExitResult Again = CallExit(sPath);
  EXPECT_EQ(S_OK, Again.hr);
  EXPECT_EQ(1u, Comm::s_Downloads.size());
}

TEST_F(OpenHookTest, AFailedDownloadLeavesAnEmptyRegisteredPlaceholderAndTheOpenFails) {
  struct Case {
    const char* what;
    const char* content;  // what the failed transfer wrote
    int iErrno;
    int iExpectedError;
  };
  const Case Cases[] = {
      {"partial file, error number given", "PK\x03\x04 half a file", ENOSPC, ENOSPC},
      {"nothing written, error number given", "", ECONNRESET, ECONNRESET},
      {"partial file, no error number", "truncated", 0, EIO},
  };
  int i = 0;
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.what);
    const std::string sPath = MakePlaceholder("failed" + std::to_string(++i) + ".CATPart");
    Comm::s_Content = c.content;
    Comm::s_hrAnswer = E_FAIL;
    Comm::s_iErrno = c.iErrno;

    const ExitResult Result = CallExit(sPath);
    EXPECT_EQ(E_FAIL, Result.hr);
    EXPECT_EQ(0, Result.iFlag);
    EXPECT_EQ(c.iExpectedError, Result.iError);
    EXPECT_EQ(0, Size(sPath)) << "no partial file that could be read as the real one";
    EXPECT_EQ(kModified, ModificationTime(sPath));
    EXPECT_EQ(kAccessed, AccessTime(sPath));
    EXPECT_TRUE(Registered(sPath)) << "fetched again at the next open";

    // Through the document services: nothing is read, nothing enters the
    // session, and the placeholder is still there to be fetched later.
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(E_FAIL, Open(sPath, pDocument));
    EXPECT_EQ(nullptr, pDocument);
    CATDocument* pInSession = nullptr;
    EXPECT_TRUE(FAILED(CATDocumentServices::GetDocumentInSession(sPath.c_str(), pInSession)) || !pInSession);
    EXPECT_EQ(0, Size(sPath));
    EXPECT_TRUE(Registered(sPath));
  }
  EXPECT_EQ(6u, Comm::s_Downloads.size()) << "one download per open";

  // Without an error-code address the failure is still reported.
  const std::string sPath = MakePlaceholder("noerror.CATPart");
  Comm::s_Content = "partial";
  Comm::s_hrAnswer = E_FAIL;
  Comm::s_iErrno = EPIPE;
  // While tracing, the missing address is named in the trace.
  ExitResult Result{};
  const std::string Trace = Traced([&]() { Result = CallExit(sPath, false); });
  EXPECT_NE(std::string::npos, Trace.find("KDNModelCATUExitIO::OnOpen -> oError == NULL !")) << Trace;
  EXPECT_EQ(E_FAIL, Result.hr);
  EXPECT_EQ(0, Result.iFlag);
  EXPECT_EQ(6, Result.iError) << "the error code is not written without its address";
  EXPECT_EQ(0, Size(sPath));

  // A later download that succeeds completes the placeholder.
  Comm::Reset();
  Comm::s_Content = m_sPartBytes;
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, Open(sPath, pDocument));
  EXPECT_EQ("P-100", PartNumber(pDocument));
  EXPECT_EQ(kModified, ModificationTime(sPath));
}

TEST_F(OpenHookTest, FilesThatAreNoPlaceholdersOpenUntouched) {
  // An ordinary file, and an empty file that nobody registered.
  const std::string sOrdinary = Path("ordinary.CATPart");
  kdn_test::WriteFile(sOrdinary, m_sPartBytes);
  SetTimes(sOrdinary, kAccessed, kModified + 100);
  const std::string sEmpty = Path("empty.CATPart");
  kdn_test::WriteFile(sEmpty, "");
  Comm::s_Content = "must not be written";

  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, Open(sOrdinary, pDocument));
  EXPECT_EQ("P-100", PartNumber(pDocument));
  EXPECT_EQ(m_sPartBytes, kdn_test::ReadFile(sOrdinary));
  EXPECT_EQ(kModified + 100, ModificationTime(sOrdinary));

  const ExitResult Result = CallExit(sEmpty);
  EXPECT_EQ(S_OK, Result.hr);
  EXPECT_EQ(0, Result.iFlag);
  EXPECT_EQ(0, Result.iError);
  EXPECT_EQ(0, Size(sEmpty));
  EXPECT_TRUE(Comm::s_Downloads.empty()) << "the communication component is not asked";

  // No file name at all: nothing to do.
  KDNModelCATUExitIO* pExit = new KDNModelCATUExitIO();
  int iFlag = 3, iError = 4;
  EXPECT_EQ(S_OK, pExit->OnOpen(nullptr, 0, &iFlag, &iError));
  EXPECT_EQ(0, iFlag);
  EXPECT_EQ(0, iError);
  pExit->Release();
  EXPECT_TRUE(Comm::s_Downloads.empty());
}

TEST_F(OpenHookTest, TheSchemaCanSwitchTheDownloadOff) {
  InstallSchema(kdn_current_schema_test::SchemaXml().Add(
      "<methods><method name=\"KDNModelCATUExitIO::OnOpen\" action=\"do_not_execute\"/></methods>"));
  const std::string sPath = MakePlaceholder("off.CATPart");
  Comm::s_Content = m_sPartBytes;

  const ExitResult Result = CallExit(sPath);
  EXPECT_EQ(S_OK, Result.hr);
  EXPECT_EQ(0, Result.iFlag);
  EXPECT_EQ(0, Result.iError);
  EXPECT_TRUE(Comm::s_Downloads.empty());
  EXPECT_EQ(0, Size(sPath));
  EXPECT_TRUE(Registered(sPath));
}

// With additional logs the file's name is traced, "<null>" when CATIA gives
// none; without a name nothing is downloaded.
TEST_F(OpenHookTest, AdditionalLogsNameTheFileOrItsAbsence) {
  InstallSchema(kdn_current_schema_test::SchemaXml().Add(
      "<methods><method name=\"KDNModelCATUExitIO::OnOpen\" action=\"execute_with_additional_logs\"/></methods>"));
  KDNModelCATUExitIO* pExit = new KDNModelCATUExitIO();
  int iFlag = 5, iError = 6;
  HRESULT hr = E_FAIL;
  const std::string Trace = Traced([&]() { hr = pExit->OnOpen(nullptr, 0, &iFlag, &iError); });
  pExit->Release();
  EXPECT_EQ(S_OK, hr);
  EXPECT_EQ(0, iFlag);
  EXPECT_EQ(0, iError);
  EXPECT_NE(std::string::npos, Trace.find("KDNModelCATUExitIO::OnOpen -> file '<null>'")) << Trace;
  EXPECT_TRUE(Comm::s_Downloads.empty());
}

// The method's action changes with the schema between two files; each file
// is handled by the action in force when it is opened.
TEST_F(OpenHookTest, AChangedActionHoldsFromTheNextFileOn) {
  struct Step {
    const char* action;  // nullptr: no entry for the method
    bool bDownloaded;
  };
  const Step Steps[] = {{"do_not_execute", false},
                        {"execute_with_additional_logs", true},
                        {"do_not_execute", false},
                        {nullptr, true},
                        {"do_not_execute", false}};
  Comm::s_Content = m_sPartBytes;
  int iFile = 0;
  for (const Step& step : Steps) {
    SCOPED_TRACE(step.action ? step.action : "<none>");
    if (step.action)
      InstallSchema(kdn_current_schema_test::SchemaXml().Add(
          std::string("<methods><method name=\"KDNModelCATUExitIO::OnOpen\" action=\"") + step.action +
          "\"/></methods>"));
    else
      InstallSchema(kdn_current_schema_test::SchemaXml());
    const std::string sPath = MakePlaceholder("step" + std::to_string(++iFile) + ".CATPart");
    const size_t nBefore = Comm::s_Downloads.size();
    EXPECT_EQ(S_OK, CallExit(sPath).hr);
    EXPECT_EQ(step.bDownloaded ? nBefore + 1 : nBefore, Comm::s_Downloads.size());
    EXPECT_EQ(!step.bDownloaded, Registered(sPath));
  }
}

// ---- the PDM document's editor ----

class DocEditorTest : public KDNSessionTest {
 protected:
  void SetUp() override {
    KDNSessionTest::SetUp();
    InstallSchema(kdn_current_schema_test::SchemaXml());
    m_bOwnFrame = CATApplicationFrame::GetFrame() == nullptr;
    if (m_bOwnFrame) CATApplicationFrame::CreateFrame();
  }
  void TearDown() override {
    for (CATDocument* pDocument : m_Documents) {
      CATDocument* pInSession = nullptr;
      if (SUCCEEDED(CATDocumentServices::GetDocumentInSession(pDocument->StorageName(), pInSession)) &&
          pInSession == pDocument)
        CATDocumentServices::Remove(*pDocument);
    }
    if (m_bOwnFrame) CATApplicationFrame::DeleteFrame();
    KDNSessionTest::TearDown();
  }
  CATDocument* NewDocument() {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New("KDNDocument", pDocument));
    if (pDocument) m_Documents.push_back(pDocument);
    return pDocument;
  }
  void Close(CATDocument* pDocument) {
    EXPECT_EQ(S_OK, CATDocumentServices::Remove(*pDocument));
    std::erase(m_Documents, pDocument);
  }
  static void PublishClosed(CATFrmEditor* pEditor) {
    CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
    ASSERT_NE(nullptr, pLayout);
    pLayout->GetCallbackManager()->DispatchCallbacks(CATFrmEditor::EDITOR_CLOSE_ENDED(), nullptr, pEditor);
  }

  bool m_bOwnFrame = false;
  std::vector<CATDocument*> m_Documents;
};

TEST_F(DocEditorTest, TheEditorIsForgottenOnlyWhenItsOwnCloseIsReported) {
  CATDocument* pFirst = NewDocument();
  CATDocument* pSecond = NewDocument();
  ASSERT_NE(nullptr, pFirst);
  ASSERT_NE(nullptr, pSecond);
  CATIEditor_var spFirst(pFirst), spSecond(pSecond);
  ASSERT_TRUE(!!spFirst);
  ASSERT_TRUE(!!spSecond);
  CATFrmEditor* pEditor = spFirst->GetEditor();
  CATFrmEditor* pOther = spSecond->GetEditor();
  ASSERT_NE(nullptr, pEditor);
  ASSERT_NE(pEditor, pOther);
  EXPECT_EQ(pFirst, pEditor->GetDocument());

  // Another document's editor closes: this one is kept.
  PublishClosed(pOther);
  EXPECT_EQ(pEditor, spFirst->GetEditor());

  // Its own close: the next request makes a new editor, which is again
  // forgotten when it is reported closed.
  PublishClosed(pEditor);
  CATFrmEditor* pNew = spFirst->GetEditor();
  ASSERT_NE(nullptr, pNew);
  EXPECT_NE(pEditor, pNew);
  EXPECT_EQ(pFirst, pNew->GetDocument());
  EXPECT_EQ(pNew, spFirst->GetEditor());
  PublishClosed(pNew);
  EXPECT_NE(pNew, spFirst->GetEditor());

  // Closing the documents closes their editors and ends the extensions; the
  // frame's later events reach no ended extension.
  spFirst = NULL_var;
  spSecond = NULL_var;
  Close(pFirst);
  CATFrmEditor* pUnrelated = new CATFrmEditor(nullptr);
  PublishClosed(pUnrelated);
  Close(pSecond);
  PublishClosed(pUnrelated);
  pUnrelated->Release();
}

}  // namespace kdndoc_openhook_test
