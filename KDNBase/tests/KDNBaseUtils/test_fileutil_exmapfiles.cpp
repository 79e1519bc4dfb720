// Files of the exchange folder: names that are no single path component are
// refused by every entry point and nothing outside the folder is touched;
// text files round-trip; a failed write keeps the old file; renames never
// replace a file unless asked; changes since the download are told by the
// downloaded-files record.

#include <signal.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <utility>

#include "CATListOfCATUnicodeString.h"
#include "CATMetaClass.h"
#include "KDNFakeNodes.h"
#include "KDNFileUtilExMapTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNINode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNTestSupport.h"
#include "KDNXmlUtil.h"

namespace fileutil_exmapfiles_tests {

using namespace kdn_exmap_test;
using kdn_test::kAssertionFailed;
using kdn_test::Outcome;

// A PDM file object that records a CATIA file name (null: none).
class ExMapTestFileNode : public KDNFakePdmObjNode {
  CATDeclareClass;

 public:
  static KDNIPdmObjNode_var Make(const char* iFileName) {
    ExMapTestFileNode* pNode = new ExMapTestFileNode();
    pNode->m_usKey = "K1";
    pNode->m_bHasName = iFileName != nullptr;
    if (iFileName) pNode->m_usFileName = iFileName;
    return kdn_test::Hold<KDNIPdmObjNode_var>(pNode);
  }
  bool m_bHasName = false;
  CATUnicodeString m_usFileName;

  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean,
                         CATBoolean* pbExists, CATBoolean) override {
    const bool bFound = m_bHasName && usEntryName == KDNPdmSessionUtil::GetFileNameAttr();
    if (pbExists) *pbExists = bFound ? TRUE : FALSE;
    if (!bFound) return pbExists ? S_OK : E_FAIL;
    *pusAttrValue = m_usFileName;
    return S_OK;
  }
  using KDNFakePdmObjNode::GetKdnInfoAttr;
};

// A tree node showing a PDM node.
class ExMapTestRepNode : public KDNFakeRepNode {
  CATDeclareClass;

 public:
  static KDNIRepNode_var Make(const KDNIPdmNode_var& spPdmNode) {
    ExMapTestRepNode* pNode = new ExMapTestRepNode();
    pNode->m_spPdmNode = spPdmNode;
    return kdn_test::Hold<KDNIRepNode_var>(pNode);
  }
  KDNIPdmNode_var m_spPdmNode;
  HRESULT GetPdmNode(KDNIPdmNode_var* pspIPdmNode, CATBoolean, CATBoolean*) override {
    *pspIPdmNode = m_spPdmNode;
    return !m_spPdmNode ? E_FAIL : S_OK;
  }
};
CATImplementClass(ExMapTestFileNode, Implementation, KDNFakePdmObjNode, CATNull);
CATImplementClass(ExMapTestRepNode, Implementation, KDNFakeRepNode, CATNull);

std::string XmtReadFile(const fs::path& iPath) {
  std::ifstream In(iPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

class ExMapFilesTest : public ExMapTest {};

// Every entry point that takes a name, fed names that are no single path
// component (and, where the entry point cuts a directory, names whose last
// component is none): each call fails with an error naming the name, and
// neither the folder nor the canaries beside it change.
TEST_F(ExMapFilesTest, TraversalTableNothingOutsideTheFolderIsTouched) {
  WriteExMapFile("inside.CATPart", "inside");
  fs::create_directory(m_ExMap / "sub");
  std::ofstream(m_ExMap / "sub" / "nested.CATPart") << "nested";
  const std::vector<std::string> Before = ExMapListing();
  const std::string Canary = (m_Canaries / "secret.CATPart").string();
  const CATUnicodeString usCanaries(m_Canaries.c_str());

  // Names refused by the entry points that join the name as it is.
  const std::vector<std::string> Joined = {"../canaries/secret.CATPart", "..", ".", "sub/nested.CATPart", Canary,
                                           "..\\canaries\\secret.CATPart", std::string("a\x01.CATPart")};
  using Call = std::function<HRESULT(const CATUnicodeString&)>;
  const std::vector<std::pair<const char*, Call>> JoinedEntryPoints = {
      {"ReadFromExMap",
       [](const CATUnicodeString& n) {
         CATUnicodeString usContent;
         return KDNFileUtil::ReadFromExMap(n, &usContent);
       }},
      {"WriteToExMap", [](const CATUnicodeString& n) { return KDNFileUtil::WriteToExMap("x", n, 1); }},
      {"DeleteFileInExmap", [](const CATUnicodeString& n) { return KDNFileUtil::DeleteFileInExmap(n); }},
      {"DeleteFileInExmap in a folder",
       [&](const CATUnicodeString& n) { return KDNFileUtil::DeleteFileInExmap(n, &usCanaries); }},
      {"DeleteFileInExmapIfDebugIsOff",
       [](const CATUnicodeString& n) { return KDNFileUtil::DeleteFileInExmapIfDebugIsOff(n); }},
      {"DeleteResponseXmlIfNecessary",
       [](const CATUnicodeString& n) { return KDNFileUtil::DeleteResponseXmlIfNecessary(n); }},
      {"FileExistsInExMap",
       [](const CATUnicodeString& n) {
         unsigned char bExists = 2, bModified = 2;
         const HRESULT hr = KDNFileUtil::FileExistsInExMap(n, &bExists, &bModified);
         EXPECT_EQ(0, bExists);
         return hr;
       }},
      {"CopyTemplateFileToExMap (template)",
       [&](const CATUnicodeString& n) {
         return KDNFileUtil::CopyTemplateFileToExMap(m_ExMap.c_str(), n, "copy.CATPart");
       }},
  };
  for (const auto& [pcEntry, Function] : JoinedEntryPoints) {
    for (const std::string& Name : Joined) {
      SCOPED_TRACE(std::string(pcEntry) + " '" + Name + "'");
      const HRESULT hr = Function(Name.c_str());
      EXPECT_EQ(kAssertionFailed + "CATIsSinglePathComponent(\"" + Name + "\")", Outcome(hr));
    }
  }

  // Entry points that keep only the last component of what they are given:
  // a last component that is no entry name is refused.
  const std::vector<std::string> Cut = {"..", "a/..", ".", "/", "", Canary + "/.."};
  const std::vector<std::pair<const char*, Call>> CutEntryPoints = {
      {"CreateExMapFilePath",
       [](const CATUnicodeString& n) {
         CATUnicodeString usPath = "unchanged";
         const HRESULT hr = KDNFileUtil::CreateExMapFilePath(n, &usPath);
         EXPECT_EQ("unchanged", usPath.ConvertToStdString());
         return hr;
       }},
      {"SetTimestampOnFile",
       [](const CATUnicodeString& n) { return KDNFileUtil::SetTimestampOnFile(n, "2024-01-15T10:30:00"); }},
      {"CopyTemplateFileToExMap (target)",
       [&](const CATUnicodeString& n) {
         return KDNFileUtil::CopyTemplateFileToExMap(m_ExMap.c_str(), "inside.CATPart", n);
       }},
      {"RenameFileInExMap (new name)",
       [](const CATUnicodeString& n) { return KDNFileUtil::RenameFileInExMap("inside.CATPart", n, 1); }},
      {"RenameFileInExMap (old name)",
       [](const CATUnicodeString& n) { return KDNFileUtil::RenameFileInExMap(n, "renamed.CATPart", 1); }},
  };
  for (const auto& [pcEntry, Function] : CutEntryPoints) {
    for (const std::string& Name : Cut) {
      SCOPED_TRACE(std::string(pcEntry) + " '" + Name + "'");
      const HRESULT hr = Function(Name.c_str());
      EXPECT_TRUE(FAILED(hr));
      EXPECT_EQ(0u, Outcome(hr).rfind(kAssertionFailed, 0)) << Outcome(hr);
    }
  }
  EXPECT_EQ(Before, ExMapListing());
  EXPECT_EQ("inside", XmtReadFile(m_ExMap / "inside.CATPart"));
  EXPECT_EQ("nested", XmtReadFile(m_ExMap / "sub" / "nested.CATPart"));

  // A path given where a name is expected keeps only its name: the file of
  // that name in the exchange folder is meant, never the one outside.
  CATUnicodeString usPath;
  ASSERT_EQ(S_OK, KDNFileUtil::CreateExMapFilePath(Canary.c_str(), &usPath));
  EXPECT_EQ((m_ExMap / "secret.CATPart").string(), usPath.ConvertToStdString());
  ASSERT_EQ(S_OK, KDNFileUtil::CreateExMapFilePath("a\\b.CATPart", &usPath));
  EXPECT_EQ((m_ExMap / "b.CATPart").string(), usPath.ConvertToStdString());
}

// A link in the exchange folder that points outside it: stamping goes to the
// link itself, and the text read through it is the one the user may read
// anyway; the target is never written.
TEST_F(ExMapFilesTest, ALinkInTheFolderIsNotWrittenThrough) {
  fs::create_symlink(m_Canaries / "secret.CATPart", m_ExMap / "link.CATPart");
  EXPECT_EQ("ok", Outcome(KDNFileUtil::SetTimestampOnFile("link.CATPart", "2024-01-15T10:30:00")));
  EXPECT_EQ(Utc(2024, 1, 15, 10, 30), MTime(m_ExMap / "link.CATPart"));
  // Writing replaces the link by a file of its own.
  EXPECT_EQ("ok", Outcome(KDNFileUtil::WriteToExMap("new", "link.CATPart", 1)));
  EXPECT_FALSE(fs::is_symlink(m_ExMap / "link.CATPart"));
  EXPECT_EQ("new\n\n", XmtReadFile(m_ExMap / "link.CATPart"));
  // The canary check of the fixture shows the target unchanged.
}

TEST_F(ExMapFilesTest, TextFilesRoundTripWithTwoLineFeeds) {
  const CATUnicodeString usText("Ma\xC3\x9F \xE2\x82\xAC \xE4\xB8\xAD");  // "Maß € 中"
  for (unsigned char bUtf8 : {0, 1}) {
    SCOPED_TRACE(int(bUtf8));
    ASSERT_EQ("ok", Outcome(KDNFileUtil::WriteToExMap(usText, "text.txt", bUtf8)));
    EXPECT_EQ(usText.ConvertToStdString() + "\n\n", XmtReadFile(m_ExMap / "text.txt"));
    CATUnicodeString usRead = "old";
    ASSERT_EQ("ok", Outcome(KDNFileUtil::ReadFromExMap("text.txt", &usRead)));
    EXPECT_TRUE(usRead == usText + "\n\n");
    ASSERT_EQ("ok", Outcome(KDNFileUtil::WriteToExMap("", "empty.txt", bUtf8)));
    EXPECT_EQ("\n\n", XmtReadFile(m_ExMap / "empty.txt"));
  }
  // Nothing but the two files: no temporary file stays behind.
  EXPECT_EQ((std::vector<std::string>{"empty.txt", "text.txt"}), ExMapListing());

  // Missing files, and what reading refuses.
  CATUnicodeString usContent = "old";
  const std::string Missing = (m_ExMap / "missing.txt").string();
  EXPECT_EQ("KDNMessageUtil.FileNotFound_1176 " + Missing,
            Outcome(KDNFileUtil::ReadFromExMap("missing.txt", &usContent)));
  EXPECT_EQ("", usContent.ConvertToStdString());
  EXPECT_EQ(kAssertionFailed + "usFileName != \"\"", Outcome(KDNFileUtil::ReadFromExMap("", &usContent)));
  const std::string NoFolder = (m_Folder / "no such folder" / "x.txt").string();
  EXPECT_EQ("KDNMessageUtil.FileNotFound_1176 " + NoFolder,
            Outcome(KDNFileUtil::WriteStringToFile("x", NoFolder.c_str(), 1)));
  EXPECT_FALSE(fs::exists(m_Folder / "no such folder"));
  fs::create_directories(m_ExMap / "in the way.txt" / "x");
  EXPECT_EQ("KDNMessageUtil.FileNotWritten " + (m_ExMap / "in the way.txt").string(),
            Outcome(KDNFileUtil::WriteToExMap("x", "in the way.txt", 1)));
  EXPECT_TRUE(fs::is_directory(m_ExMap / "in the way.txt" / "x"));
}

// A write that fails half-way (the file-size limit of the process stands in
// for a full disk) is a failure, and the old file stays whole.
TEST_F(ExMapFilesTest, AFailedWriteKeepsTheOldFile) {
  WriteExMapFile("KDNSessionContent.kdn", "the old session");
  const pid_t Child = ::fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit Limit = {8, 8};
    ::setrlimit(RLIMIT_FSIZE, &Limit);
    const HRESULT hr = KDNFileUtil::WriteToExMap("a session far longer than eight bytes", "KDNSessionContent.kdn", 1);
    ::_exit(FAILED(hr) ? 0 : 1);
  }
  int iStatus = 0;
  ASSERT_EQ(Child, ::waitpid(Child, &iStatus, 0));
  ASSERT_TRUE(WIFEXITED(iStatus));
  EXPECT_EQ(0, WEXITSTATUS(iStatus)) << "the failed write was reported as success";
  EXPECT_EQ("the old session", ReadExMapFile("KDNSessionContent.kdn"));
  EXPECT_EQ((std::vector<std::string>{"KDNSessionContent.kdn"}), ExMapListing());
}

// A full exchange folder: writing a request, a list or an XML document
// there fails with the cause named, not as a file not found (the folder is a
// small file system of its own, mounted in a child process's private mount
// namespace, and filled up).
TEST_F(ExMapFilesTest, AFullExchangeFolderIsNamedAsTheCause) {
  const std::vector<std::string> Before = ExMapListing();
  int Pipe[2];
  ASSERT_EQ(0, ::pipe(Pipe));
  const pid_t Child = ::fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    ::close(Pipe[0]);
    const std::string Folder = m_ExMap.string();
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", Folder.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0)
      ::_exit(77);
    const int fd = ::open((Folder + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
    const std::string Block(4096, 'x');
    while (fd >= 0 && ::write(fd, Block.data(), Block.size()) > 0) {
    }
    ::close(fd);
    const CATIDOMDocument_var spDocument = kdn_test::ParseDocument("<response/>");
    const HRESULT Results[] = {
        KDNFileUtil::WriteToExMap("KA|FA|/x/a.CATPart|||", "FilesToTransfer.txt", 1),
        KDNXmlUtil::WriteXmlStringToExMapFile("<request/>", "KdnRequest.xml"),
        KDNXmlUtil::WriteDomNodeToDirectory(spDocument, (Folder + "/KDNExpandResponse.xml").c_str())};
    std::string Report;
    for (const HRESULT hr : Results)
      Report += kdn_test::ErrorKeyAndFirst(hr, "<none>") + " # " + kdn_test::ErrorParameter(hr, 2) + "\n";
    (void)!::write(Pipe[1], Report.data(), Report.size());
    ::_exit(0);
  }
  ::close(Pipe[1]);
  std::string Report;
  char acBuffer[512];
  for (ssize_t n; (n = ::read(Pipe[0], acBuffer, sizeof(acBuffer))) > 0;) Report.append(acBuffer, n);
  ::close(Pipe[0]);
  int iStatus = 0;
  ASSERT_EQ(Child, ::waitpid(Child, &iStatus, 0));
  ASSERT_TRUE(WIFEXITED(iStatus));
  if (WEXITSTATUS(iStatus) == 77) GTEST_SKIP() << "no private mount namespace for a small file system";
  const std::string Folder = m_ExMap.string();
  std::vector<std::string> Lines;
  for (size_t Start = 0, End; (End = Report.find('\n', Start)) != std::string::npos; Start = End + 1)
    Lines.push_back(Report.substr(Start, End - Start));
  ASSERT_EQ(3u, Lines.size()) << Report;
  const char* const Names[] = {"FilesToTransfer.txt", "KdnRequest.xml", "KDNExpandResponse.xml"};
  for (size_t i = 0; i < 3; i++) {
    EXPECT_EQ(0u, Lines[i].find("KDNMessageUtil.FileNotWritten " + Folder + "/" + Names[i] + " # ")) << Lines[i];
    EXPECT_NE(std::string::npos, Lines[i].find("No space left on device")) << Lines[i];
  }
  EXPECT_EQ(Before, ExMapListing()) << "nothing written beside the small file system";
}

TEST_F(ExMapFilesTest, ChangesSinceTheDownloadComeFromTheRecord) {
  WriteExMapFile("recorded.CATPart", "r");
  WriteExMapFile("changed.CATPart", "c");
  WriteExMapFile("unrecorded.CATPart", "u");
  fs::create_directory(m_ExMap / "folder.CATPart");
  SetTimes(m_ExMap / "recorded.CATPart", -1, Utc(2024, 1, 15));
  SetTimes(m_ExMap / "changed.CATPart", -1, Utc(2024, 1, 15));
  ASSERT_EQ("ok", Outcome(KDNGlobVarsUtil::SetDownloadedFileInformation("recorded.CATPart", "2024-01-15T12:00:00")));
  ASSERT_EQ("ok", Outcome(KDNGlobVarsUtil::SetDownloadedFileInformation("changed.CATPart", "2024-01-15T12:00:00")));
  // Saved again a second later, or set back in time: either way changed.
  SetTimes(m_ExMap / "changed.CATPart", -1, Utc(2024, 1, 15) - 1);

  struct Row {
    const char* pcName;
    unsigned char bExists, bModified;
  };
  const Row Rows[] = {{"recorded.CATPart", 1, 0},
                      {"changed.CATPart", 1, 1},
                      {"unrecorded.CATPart", 1, 1},
                      {"missing.CATPart", 0, 0},
                      {"folder.CATPart", 0, 0}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    unsigned char bExists = 7, bModified = 7;
    ASSERT_EQ("ok", Outcome(KDNFileUtil::FileExistsInExMap(r.pcName, &bExists, &bModified)));
    EXPECT_EQ(r.bExists, bExists);
    EXPECT_EQ(r.bModified, bModified);
    // Without the modification flag only existence is told.
    bExists = 7;
    ASSERT_EQ("ok", Outcome(KDNFileUtil::FileExistsInExMap(r.pcName, &bExists)));
    EXPECT_EQ(r.bExists, bExists);
    // A caller that read the record itself gets the same answer for what it
    // found there.
    CATUnicodeString usDate;
    long long RecordedTime = 0;
    const HRESULT hrRecord = KDNGlobVarsUtil::GetDownloadedFileInformation(r.pcName, &usDate, &RecordedTime);
    KDNErrorUtil::ForgetError(hrRecord);
    if (SUCCEEDED(hrRecord)) {
      bExists = 7, bModified = 7;
      ASSERT_EQ("ok", Outcome(KDNFileUtil::FileExistsInExMapWithRecord(r.pcName, RecordedTime, &bExists, &bModified)));
      EXPECT_EQ(r.bExists, bExists);
      EXPECT_EQ(r.bModified, bModified);
    }
  }
  unsigned char bWithRecord = 7, bChanged = 7;
  ASSERT_EQ("ok", Outcome(KDNFileUtil::FileExistsInExMapWithRecord("recorded.CATPart", Utc(2024, 1, 15) + 60,
                                                                     &bWithRecord, &bChanged)));
  EXPECT_EQ(1, bWithRecord);
  EXPECT_EQ(1, bChanged) << "another recorded time stamp than the file's: changed";
  // Another folder is searched instead when given.
  const CATUnicodeString usCanaries(m_Canaries.c_str());
  unsigned char bExists = 0;
  ASSERT_EQ("ok", Outcome(KDNFileUtil::FileExistsInExMap("secret.CATPart", &bExists, NULL, &usCanaries)));
  EXPECT_EQ(1, bExists);
  EXPECT_EQ(kAssertionFailed + "pbFileExistsInExMap != NULL",
            Outcome(KDNFileUtil::FileExistsInExMap("recorded.CATPart", NULL)));
}

TEST_F(ExMapFilesTest, CatiaFilesOfTheFolderAreListedByExactExtension) {
  for (const char* pcName : {"a.CATProduct", "b.model", "c.catpart", "noext", "d.jpg", "e.", "f.stp", "g.CATPart",
                             "KdnRequest.xml"})
    WriteExMapFile(pcName, "x");
  SetTimes(m_ExMap / "g.CATPart", -1, Utc(2024, 1, 15));
  struct Lists {
    std::vector<std::string> Names;
    std::map<std::string, std::string> Dates;
  };
  auto List = [] {
    CATListValCATUnicodeString Names, Dates;
    Names.Append("kept");
    EXPECT_EQ("ok", Outcome(KDNFileUtil::GetCatiaFilesInExMap(&Names, &Dates)));
    Lists Result;
    EXPECT_EQ(Names.Size(), Dates.Size() + 1);
    for (int i = 1; i <= Names.Size(); ++i) Result.Names.push_back(Names[i].ConvertToStdString());
    for (int i = 1; i <= Dates.Size(); ++i)
      Result.Dates[Names[i + 1].ConvertToStdString()] = Dates[i].ConvertToStdString();
    std::sort(Result.Names.begin() + 1, Result.Names.end());
    return Result;
  };
  Lists Listed = List();
  EXPECT_EQ((std::vector<std::string>{"kept", "a.CATProduct", "b.model", "g.CATPart"}), Listed.Names);
  EXPECT_EQ(std::to_string(Utc(2024, 1, 15)), Listed.Dates["g.CATPart"]);
  // A generic shape extension counts once the session sets it.
  const CATUnicodeString usOld = usGENERICSHAPE_2;
  usGENERICSHAPE_2 = "stp";
  Listed = List();
  usGENERICSHAPE_2 = usOld;
  EXPECT_EQ((std::vector<std::string>{"kept", "a.CATProduct", "b.model", "f.stp", "g.CATPart"}), Listed.Names);
}

TEST_F(ExMapFilesTest, RenamesReplaceAFileOnlyWhenAsked) {
  WriteExMapFile("old.CATPart", "old");
  WriteExMapFile("taken.CATPart", "modified by the user");
  // Without the flag the file of the new name stays, and so does the old one.
  EXPECT_EQ(kAssertionFailed + "Result == CATLibSuccess",
            Outcome(KDNFileUtil::RenameFileInExMap("old.CATPart", "taken.CATPart", 0)));
  EXPECT_EQ("old", ReadExMapFile("old.CATPart"));
  EXPECT_EQ("modified by the user", ReadExMapFile("taken.CATPart"));
  // Full paths name the files of the exchange folder.
  const std::string Elsewhere = (m_Canaries / "old.CATPart").string();
  ASSERT_EQ("ok", Outcome(KDNFileUtil::RenameFileInExMap(Elsewhere.c_str(), "/x/new.CATPart", 0)));
  EXPECT_EQ((std::vector<std::string>{"new.CATPart", "taken.CATPart"}), ExMapListing());
  // With the flag the new name is replaced in one step.
  ASSERT_EQ("ok", Outcome(KDNFileUtil::RenameFileInExMap("new.CATPart", "taken.CATPart", 1)));
  EXPECT_EQ((std::vector<std::string>{"taken.CATPart"}), ExMapListing());
  EXPECT_EQ("old", ReadExMapFile("taken.CATPart"));
  // A missing file cannot be renamed, with or without the flag.
  EXPECT_TRUE(FAILED(KDNFileUtil::RenameFileInExMap("missing.CATPart", "taken.CATPart", 1)));
  EXPECT_EQ("old", ReadExMapFile("taken.CATPart"));
  EXPECT_EQ(kAssertionFailed + "usOldFileName != \"\"", Outcome(KDNFileUtil::RenameFileInExMap("", "x", 0)));
}

TEST_F(ExMapFilesTest, DebuggingKeepsFilesForInspection) {
  struct Row {
    CATBoolean bDebug;
    int iLevel;
    bool bKeptIfDebugIsOff, bKeptResponse;
  };
  const Row Rows[] = {{FALSE, 0, false, false},
                      {TRUE, 1, true, true},
                      {TRUE, 2, false, true},
                      {TRUE, 3, true, true}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::to_string(r.bDebug) + "/" + std::to_string(r.iLevel));
    ASSERT_EQ("ok", Outcome(KDNGlobVarsUtil::SetDebugFlagStatus(r.bDebug, r.iLevel)));
    WriteExMapFile("KdnRequest.xml", "q");
    WriteExMapFile("KdnResponse.xml", "r");
    EXPECT_EQ("ok", Outcome(KDNFileUtil::DeleteFileInExmapIfDebugIsOff("KdnRequest.xml")));
    EXPECT_EQ("ok", Outcome(KDNFileUtil::DeleteResponseXmlIfNecessary("KdnResponse.xml")));
    EXPECT_EQ(r.bKeptIfDebugIsOff, fs::exists(ExMapFile("KdnRequest.xml")));
    EXPECT_EQ(r.bKeptResponse, fs::exists(ExMapFile("KdnResponse.xml")));
  }
  ASSERT_EQ("ok", Outcome(KDNGlobVarsUtil::SetDebugFlagStatus(FALSE, 0)));
  // Deleting what is not there succeeds; a folder of that name stays.
  fs::create_directory(m_ExMap / "folder.xml");
  EXPECT_EQ("ok", Outcome(KDNFileUtil::DeleteFileInExmap("missing.xml")));
  EXPECT_EQ("ok", Outcome(KDNFileUtil::DeleteFileInExmap("folder.xml")));
  EXPECT_TRUE(fs::is_directory(m_ExMap / "folder.xml"));
  EXPECT_EQ(kAssertionFailed + "usFileName != \"\"", Outcome(KDNFileUtil::DeleteFileInExmap("")));
}

TEST_F(ExMapFilesTest, TemplatesAreCopiedIntoTheFolder) {
  fs::create_directory(m_Folder / "templates");
  std::ofstream(m_Folder / "templates" / "Start.CATPart", std::ios::binary) << "template";
  WriteExMapFile("New.CATPart", "to be replaced");
  const CATUnicodeString usTemplates((m_Folder / "templates").c_str());
  CATUnicodeString usTarget;
  ASSERT_EQ("ok", Outcome(KDNFileUtil::CopyTemplateFileToExMap(usTemplates, "Start.CATPart", "New.CATPart",
                                                                &usTarget)));
  EXPECT_EQ((m_ExMap / "New.CATPart").string(), usTarget.ConvertToStdString());
  EXPECT_EQ("template", ReadExMapFile("New.CATPart"));
  EXPECT_EQ("template", XmtReadFile(m_Folder / "templates" / "Start.CATPart"));
  EXPECT_EQ("KDNMessageUtil.TemplateFileNotFound_1133 " + (m_Folder / "templates" / "Missing.CATPart").string(),
            Outcome(KDNFileUtil::CopyTemplateFileToExMap(usTemplates, "Missing.CATPart", "Other.CATPart")));
  EXPECT_FALSE(fs::exists(ExMapFile("Other.CATPart")));
}

// A name is joined to the folder with one separator, whatever its
// characters; of a path only the text after its last "/" or "\\" counts.
TEST_F(ExMapFilesTest, NamesAndPathsBecomeOneEntryOfTheFolder) {
  const std::pair<const char*, const char*> Cases[] = {
      {"a.CATPart", "a.CATPart"},
      {"\xc3\x9c" "bersicht \xe2\x82\xac.CATProduct", "\xc3\x9c" "bersicht \xe2\x82\xac.CATProduct"},
      {"x/y\\\xc3\xa9.CATPart", "\xc3\xa9.CATPart"},
      {"c:\\w/\\b.CATPart", "b.CATPart"},
      {"/abs/dir/..c", "..c"},
  };
  for (const auto& [pcGiven, pcEntry] : Cases) {
    SCOPED_TRACE(pcGiven);
    CATUnicodeString usPath;
    ASSERT_EQ("ok", Outcome(KDNFileUtil::CreateExMapFilePath(pcGiven, &usPath)));
    EXPECT_EQ(m_ExMap.string() + "/" + pcEntry, usPath.ConvertToStdString());
  }
  // Another folder given with or without its closing separator names the
  // same file.
  for (const std::string& Folder : {m_Canaries.string(), m_Canaries.string() + "/"}) {
    SCOPED_TRACE(Folder);
    const CATUnicodeString usFolder(Folder.c_str());
    unsigned char bExists = 0;
    ASSERT_EQ("ok", Outcome(KDNFileUtil::FileExistsInExMap("secret.CATPart", &bExists, nullptr, &usFolder)));
    EXPECT_EQ(1, bExists);
  }
}

// The file lists of the client programs separate their fields with "|": an
// exchange folder whose path holds one is refused before any file is made.
TEST_F(ExMapFilesTest, AnExchangeFolderWithABarIsRefused) {
  const fs::path Barred = m_Folder / "ex|map";
  fs::create_directory(Barred);
  SetExMap(Barred);
  CATUnicodeString usPath;
  EXPECT_EQ(kAssertionFailed + "usPath.SearchSubString(\"|\") < 0",
            Outcome(KDNFileUtil::CreateExMapFilePath("a.CATPart", &usPath)));
  EXPECT_TRUE(FAILED(KDNFileUtil::WriteToExMap("x", "a.txt", 1)));
  EXPECT_TRUE(FAILED(KDNFileUtil::SetTimestampOnFile("a.CATPart", "2024-01-15T10:30:00")));
  EXPECT_TRUE(fs::is_empty(Barred));
}

TEST_F(ExMapFilesTest, TheCatiaFileOfANodeIsNamedByItsPdmObject) {
  const KDNIPdmObjNode_var spFile = ExMapTestFileNode::Make("Bracket.CATPart");
  const std::string Expected = (m_ExMap / "Bracket.CATPart").string();
  CATUnicodeString usPath;
  ASSERT_EQ("ok", Outcome(KDNFileUtil::GetCatiaFileExMapPath(spFile, &usPath)));
  EXPECT_EQ(Expected, usPath.ConvertToStdString());
  usPath = "";
  ASSERT_EQ("ok", Outcome(KDNFileUtil::GetCatiaFileExMapPath(ExMapTestRepNode::Make(KDNIPdmNode_var(spFile)), &usPath)));
  EXPECT_EQ(Expected, usPath.ConvertToStdString());

  // The recorded time of the file, read through the node.
  WriteExMapFile("Bracket.CATPart", "b");
  SetTimes(m_ExMap / "Bracket.CATPart", -1, Utc(2024, 1, 15));
  CATUnicodeString usDate;
  ASSERT_EQ("ok", Outcome(KDNFileUtil::GetLastModificationFromCatiaFileKdnNode(KDNINode_var(spFile), &usDate)));
  EXPECT_EQ(std::to_string(Utc(2024, 1, 15)), usDate.ConvertToStdString());

  // A name from the server is one entry name: a path is refused, not cut,
  // and the user learns which name was refused.
  for (const char* pcName : {"../canaries/secret.CATPart", "sub/Bracket.CATPart", ".."}) {
    SCOPED_TRACE(pcName);
    usPath = "unchanged";
    EXPECT_EQ(std::string("KDNMessageUtil.FileNameFromPdmNotAllowed_1441 ") + pcName,
              Outcome(KDNFileUtil::GetCatiaFileExMapPath(ExMapTestFileNode::Make(pcName), &usPath)));
    EXPECT_EQ("unchanged", usPath.ConvertToStdString());
  }
  // An empty name, or an object that is no node: plain failures.
  EXPECT_EQ("fail", Outcome(KDNFileUtil::GetCatiaFileExMapPath(ExMapTestFileNode::Make(""), &usPath)));
  CATBaseUnknown_var spNoNode(new CATBaseUnknown());
  spNoNode->Release();
  EXPECT_EQ("fail", Outcome(KDNFileUtil::GetCatiaFileExMapPath(spNoNode, &usPath)));
  EXPECT_TRUE(FAILED(KDNFileUtil::GetCatiaFileExMapPath(ExMapTestFileNode::Make(nullptr), &usPath)));
}

}  // namespace fileutil_exmapfiles_tests
