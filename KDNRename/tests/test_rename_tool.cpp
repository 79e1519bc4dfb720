// The rename tool run as a program on a small structure written into a fresh
// working directory: its command line, mapping files, the renamed documents,
// its log at each debug level, a partial rename and the name collisions it
// refuses before anything is saved, how its outputs are written, and what
// killed runs leave.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIDocRoots.h"
#include "CATILinkableObject.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATSessionServices.h"
#include "KDNRenameTool.h"

extern char** environ;

namespace {

std::string RenameTestProgramFolder() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (n <= 0) return ".";
  std::string self(buffer, static_cast<size_t>(n));
  return self.substr(0, self.rfind('/'));
}

std::string RenameTestRead(const std::string& iPath) {
  std::ifstream in(iPath, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void RenameTestWrite(const std::string& iPath, const std::string& iContent) {
  std::ofstream out(iPath, std::ios::binary | std::ios::trunc);
  out << iContent;
}

bool RenameTestExists(const std::string& iPath) {
  struct stat info;
  return ::stat(iPath.c_str(), &info) == 0;
}

CATIProduct_var RenameTestRoot(CATDocument* iDocument) {
  CATIDocRoots_var spRoots(iDocument);
  CATListValCATBaseUnknown_var* pRoots = !!spRoots ? spRoots->GiveDocRoots() : nullptr;
  CATIProduct_var spRoot;
  if (pRoots && pRoots->Size() > 0) spRoot = (*pRoots)[1];
  delete pRoots;
  return spRoot;
}

// The structure below a product: part number and document file name per line,
// indented by depth.
void RenameTestDescribe(const CATIProduct_var& iProduct, int iDepth, std::string& ioText) {
  CATIProduct_var spRef = iProduct->GetReferenceProduct();
  CATILinkableObject_var spLink(spRef);
  CATDocument* pDocument = !!spLink ? spLink->GetDocument() : nullptr;
  ioText += std::string(static_cast<size_t>(iDepth) * 2, ' ') + iProduct->GetPartNumber().ConvertToStdString() + " [" +
            (pDocument ? pDocument->DisplayName().ConvertToStdString() : std::string("broken")) + "]\n";
  CATListValCATBaseUnknown_var* pChildren = iProduct->GetChildren();
  for (int i = 1; pChildren && i <= pChildren->Size(); ++i)
    RenameTestDescribe(CATIProduct_var((*pChildren)[i]), iDepth + 1, ioText);
  delete pChildren;
}

class RenameToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kdn_rename_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    m_dir = pattern;
  }
  void TearDown() override {
    Delete_Session("test");
    CATDocumentServices::ResetTestSwitches();
    if (DIR* d = ::opendir(m_dir.c_str())) {
      while (dirent* e = ::readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
          std::remove((m_dir + "/" + e->d_name).c_str());
      ::closedir(d);
    }
    ::rmdir(m_dir.c_str());
  }

  std::string Path(const std::string& iName) const { return m_dir + "/" + iName; }

  CATDocument* NewPart(const char* iPartNumber) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(CATDocumentServices::New("Part", pDocument), S_OK);
    RenameTestRoot(pDocument)->SetPartNumber(iPartNumber);
    EXPECT_EQ(CATDocumentServices::SaveAs(*pDocument, Path(std::string(iPartNumber) + ".CATPart").c_str()), S_OK);
    return pDocument;
  }

  // A-100.CATProduct -> B-200.CATProduct (twice) -> C-300.CATPart; A-100 ->
  // D-400.CATPart; and the drawing C-300.CATDrawing. The session is emptied
  // afterwards: the program reads the files.
  void WriteStructure() {
    CATDocument* pC = NewPart("C-300");
    CATDocument* pD = NewPart("D-400");
    CATDocument* pB = nullptr;
    ASSERT_EQ(CATDocumentServices::New("Product", pB), S_OK);
    CATIProduct_var spB = RenameTestRoot(pB);
    spB->SetPartNumber("B-200");
    ASSERT_TRUE(!!spB->AddProduct(RenameTestRoot(pC)));
    ASSERT_EQ(CATDocumentServices::SaveAs(*pB, Path("B-200.CATProduct").c_str()), S_OK);
    CATDocument* pA = nullptr;
    ASSERT_EQ(CATDocumentServices::New("Product", pA), S_OK);
    CATIProduct_var spA = RenameTestRoot(pA);
    spA->SetPartNumber("A-100");
    ASSERT_TRUE(!!spA->AddProduct(spB));
    ASSERT_TRUE(!!spA->AddProduct(spB));
    ASSERT_TRUE(!!spA->AddProduct(RenameTestRoot(pD)));
    ASSERT_EQ(CATDocumentServices::SaveAs(*pA, Path("A-100.CATProduct").c_str()), S_OK);
    CATDocument* pDrawing = nullptr;
    ASSERT_EQ(CATDocumentServices::New("Drawing", pDrawing), S_OK);
    ASSERT_EQ(CATDocumentServices::SaveAs(*pDrawing, Path("C-300.CATDrawing").c_str()), S_OK);
    Delete_Session("test");
  }

  // A new document of the type, numbered iPartNumber and saved as iFile,
  // below the root A-100 (saved again).
  void AddBelowRoot(const char* iType, const char* iPartNumber, const char* iFile) {
    CATDocument* pRoot = nullptr;
    ASSERT_EQ(CATDocumentServices::Open(Path("A-100.CATProduct").c_str(), pRoot), S_OK);
    CATDocument* pNew = nullptr;
    ASSERT_EQ(CATDocumentServices::New(iType, pNew), S_OK);
    RenameTestRoot(pNew)->SetPartNumber(iPartNumber);
    ASSERT_EQ(CATDocumentServices::SaveAs(*pNew, Path(iFile).c_str()), S_OK);
    ASSERT_TRUE(!!RenameTestRoot(pRoot)->AddProduct(RenameTestRoot(pNew)));
    ASSERT_EQ(CATDocumentServices::Save(*pRoot), S_OK);
    Delete_Session("test");
  }

  // The drawing file: C-300.CATDrawing to iNewName of the working directory.
  void WriteDrawingMapping(const std::string& iNewName) {
    RenameTestWrite(Path("KDNRenameDrawings.txt"), " \n" + Path("C-300.CATDrawing") + ";" + Path(iNewName) + "\n");
  }

  void WriteMapping(const std::string& iPairs) {
    RenameTestWrite(Path("KDNRenameProducts.txt"), Path("A-100.CATProduct") + "\n" + iPairs);
  }

  // Starts the built program with the arguments and the further environment,
  // its standard output into iOutput; its pid (-1 when it cannot start).
  pid_t Start(const std::vector<std::string>& iArguments, const std::vector<std::string>& iEnvironment = {},
              const std::string& iOutput = "/dev/null") {
    const std::string program = RenameTestProgramFolder() + "/KDNRename";
    std::vector<std::string> all{program};
    all.insert(all.end(), iArguments.begin(), iArguments.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** pp = environ; pp && *pp; ++pp) env.emplace_back(*pp);
    env.insert(env.end(), iEnvironment.begin(), iEnvironment.end());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, iOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
  }

  // Runs the built program to its end (standard output kept).
  int Run(const std::vector<std::string>& iArguments, const std::vector<std::string>& iEnvironment = {}) {
    const std::string outPath = m_dir + ".out";
    const pid_t pid = Start(iArguments, iEnvironment, outPath);
    if (pid < 0) return -1;
    int status = 0;
    const bool ended = waitpid(pid, &status, 0) == pid && WIFEXITED(status);
    m_out = RenameTestRead(outPath);
    std::remove(outPath.c_str());
    return ended ? WEXITSTATUS(status) : -1;
  }

  int RunOnMapping(int iLevel = 0, bool iDrawings = false, const std::vector<std::string>& iEnvironment = {}) {
    std::vector<std::string> args{"-workdir", m_dir, "-mapping", Path("KDNRenameProducts.txt")};
    if (iDrawings) {
      args.push_back("-drawings");
      args.push_back(Path("KDNRenameDrawings.txt"));
    }
    if (iLevel != 0) {
      args.push_back("-d");
      args.push_back(std::to_string(iLevel));
    }
    return Run(args, iEnvironment);
  }

  std::string Structure(const std::string& iFile) {
    CATDocument* pDocument = nullptr;
    if (FAILED(CATDocumentServices::Open(Path(iFile).c_str(), pDocument)) || !pDocument) return "unreadable";
    std::string text;
    RenameTestDescribe(RenameTestRoot(pDocument), 0, text);
    Delete_Session("test");
    return text;
  }

  std::string Message() { return RenameTestRead(Path("KDNRenameMessage.txt")); }
  // The entries of the working directory whose names begin with a dot: the
  // temporaries of a run (none once it has ended).
  std::vector<std::string> HiddenEntries() const {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(m_dir.c_str())) {
      while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != ".." && name[0] == '.') names.push_back(name);
      }
      ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Log() { return RenameTestRead(Path("KDNRename.log")); }

  std::string m_dir;
  std::string m_out;
};

TEST_F(RenameToolTest, RenamesTheMappedStructureAndItsDrawing) {
  WriteStructure();
  WriteMapping("A-100;NEW-100\r\n  B-200 ; NEW-200\n\nC-300;NEW-300\nD-400;NEW-400\n");
  RenameTestWrite(Path("KDNRenameDrawings.txt"),
                  " \n" + Path("C-300.CATDrawing") + " ; " + Path("NEW-300.CATDrawing") + "\n");
  const std::string before = RenameTestRead(Path("A-100.CATProduct"));

  ASSERT_EQ(RunOnMapping(0, true), 0) << Log();
  EXPECT_EQ(Message(), "KDNRename SUCCESS \n");
  EXPECT_EQ(Structure("NEW-100.CATProduct"),
            "NEW-100 [NEW-100.CATProduct]\n"
            "  NEW-200 [NEW-200.CATProduct]\n"
            "    NEW-300 [NEW-300.CATPart]\n"
            "  NEW-200 [NEW-200.CATProduct]\n"
            "    NEW-300 [NEW-300.CATPart]\n"
            "  NEW-400 [NEW-400.CATPart]\n");
  EXPECT_TRUE(RenameTestExists(Path("NEW-300.CATDrawing")));
  // The old documents stay as they were; at level 0 the log holds no trace.
  EXPECT_EQ(RenameTestRead(Path("A-100.CATProduct")), before);
  EXPECT_EQ(Structure("A-100.CATProduct").substr(0, 24), "A-100 [A-100.CATProduct]");
  EXPECT_EQ(Log(), "");
}

TEST_F(RenameToolTest, CommandLineErrorsShowTheUsage) {
  // A message file and a log of an earlier run go before anything else, so
  // that a run that ends early never leaves them to pass for its own.
  RenameTestWrite(Path("KDNRenameMessage.txt"), "KDNRename SUCCESS \n");
  RenameTestWrite(Path("KDNRename.log"), "an earlier run\n");
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string shown;
  } cases[] = {
      {{}, 1, "  Invalid Argument: \n"},
      {{"-workdir"}, 1, "  Invalid Argument: -workdir <empty> \n"},
      {{"-workdir", m_dir, "two"}, 1, "  Invalid Argument: two\n"},
      {{"-h"}, 1, "  Usage: "},
      {{"-workdir", m_dir, "-d"}, 1, "  Invalid Argument: -d <empty> \n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), c.code) << c.args.size();
    EXPECT_NE(m_out.find(c.shown), std::string::npos) << m_out;
    EXPECT_NE(m_out.find("     [-h]                                 print this Usage"), std::string::npos);
  }
  // Nothing is written into the working directory.
  EXPECT_FALSE(RenameTestExists(Path("KDNRenameMessage.txt")));
  EXPECT_FALSE(RenameTestExists(Path("KDNRename.log")));

  // A relative working directory and mapping file are taken from the
  // current directory.
  WriteStructure();
  WriteMapping("A-100;NEW-100\nB-200;NEW-200\nC-300;NEW-300\nD-400;NEW-400\n");
  const std::string here = m_dir.substr(0, m_dir.rfind('/'));
  const std::string relative = m_dir.substr(m_dir.rfind('/') + 1);
  char acCwd[4096];
  ASSERT_NE(::getcwd(acCwd, sizeof(acCwd)), nullptr);
  ASSERT_EQ(::chdir(here.c_str()), 0);
  EXPECT_EQ(Run({"-workdir", relative, "-mapping", relative + "/KDNRenameProducts.txt"}), 0) << m_out;
  ASSERT_EQ(::chdir(acCwd), 0);
  EXPECT_EQ(Message(), "KDNRename SUCCESS \n");
  EXPECT_TRUE(RenameTestExists(Path("NEW-100.CATProduct")));

  // A working directory not there yet is made; a file in its place is
  // refused before anything is written.
  const std::string made = m_dir + "/made";
  EXPECT_EQ(Run({"-workdir", made}), 0) << m_out;
  EXPECT_TRUE(RenameTestExists(made + "/KDNRenameMessage.txt"));
  const std::string file = m_dir + "/a-file";
  RenameTestWrite(file, "not a folder\n");
  EXPECT_EQ(Run({"-workdir", file}), 1) << m_out;
  EXPECT_NE(m_out.find("Cannot create working directory: " + file), std::string::npos) << m_out;
}

TEST_F(RenameToolTest, MappingFileFormats) {
  // A line that is no pair: the pairs after it would be lost, so the file is
  // refused and nothing is renamed.
  WriteStructure();
  for (const char* pcBad : {"B-200;NEW-200;X", "B-200;", " ;NEW-200"}) {
    WriteMapping(std::string("A-100;NEW-100\n") + pcBad + "\nC-300;NEW-300\nD-400;NEW-400\n");
    EXPECT_EQ(RunOnMapping(), 3) << pcBad;
    EXPECT_NE(Log().find("invalide File Format. Line: "), std::string::npos) << Log();
    EXPECT_EQ(Message(), "Cannot read Part number mapping file: " + Path("KDNRenameProducts.txt") + "\n");
    EXPECT_FALSE(RenameTestExists(Path("NEW-100.CATProduct")));
  }

  // A missing file: exit 3 and the environment dump (names of the tool's
  // own families only, secret values masked).
  EXPECT_EQ(Run({"-workdir", m_dir, "-mapping", Path("missing.txt")}, {"KDN_TEST_PASSWORD=hunter2", "HOME_SECRET=x"}), 3);
  const std::string log = Log();
  EXPECT_NE(log.find("mapping file: " + Path("missing.txt") + " does not exist"), std::string::npos) << log;
  EXPECT_NE(log.find("Cannot read Part number mapping file: " + Path("missing.txt")), std::string::npos);
  EXPECT_NE(log.find("Environment used for Batch\n" + std::string(88, '#')), std::string::npos);
  EXPECT_NE(log.find("KDN_TEST_PASSWORD=***"), std::string::npos);
  EXPECT_EQ(log.find("hunter2"), std::string::npos);
  EXPECT_EQ(log.find("HOME_SECRET"), std::string::npos);
  EXPECT_EQ(Message(), "Cannot read Part number mapping file: " + Path("missing.txt") + "\n");

  // A root that cannot be opened (the root line left out): exit 5, no
  // environment dump.
  RenameTestWrite(Path("KDNRenameProducts.txt"), "A-100;NEW-100\nB-200;NEW-200\n");
  EXPECT_EQ(RunOnMapping(), 5);
  EXPECT_EQ(Message(), "Error: Cannot open A-100;NEW-100\n");
  EXPECT_EQ(Log().find("Environment used for Batch"), std::string::npos);

  // A file that names nothing to rename (no root line, or a root without
  // pairs) renames nothing and the run succeeds; the structure stays as it was.
  for (const std::string& empty : {std::string(), std::string("\n\n  \n"), Path("A-100.CATProduct") + "\n"}) {
    RenameTestWrite(Path("KDNRenameProducts.txt"), empty);
    EXPECT_EQ(RunOnMapping(), 0) << empty << Log();
    EXPECT_EQ(Message(), "KDNRename SUCCESS \n") << empty;
    EXPECT_FALSE(RenameTestExists(Path("NEW-100.CATProduct"))) << empty;
    EXPECT_EQ(Structure("A-100.CATProduct").substr(0, 25), "A-100 [A-100.CATProduct]\n") << empty;
  }

  // A single mapping line without the root line is taken as the root path,
  // which cannot be opened: exit 5.
  RenameTestWrite(Path("KDNRenameProducts.txt"), "A-100;NEW-100\n");
  EXPECT_EQ(RunOnMapping(), 5);
  EXPECT_EQ(Message(), "Error: Cannot open A-100;NEW-100\n");

  // The root line is taken as it stands: ended by CR LF it names a root
  // with the CR, which cannot be opened (the mapping lines drop theirs).
  RenameTestWrite(Path("KDNRenameProducts.txt"),
                  Path("A-100.CATProduct") + "\r\nA-100;NEW-100\r\nB-200;NEW-200\r\nC-300;NEW-300\r\nD-400;NEW-400\r\n");
  EXPECT_EQ(RunOnMapping(), 5) << Message();
  EXPECT_EQ(Message(), "Error: Cannot open " + Path("A-100.CATProduct") + "\r\n");
  EXPECT_FALSE(RenameTestExists(Path("NEW-100.CATProduct")));

  // An empty first line ends the file: the pairs after it would go unseen,
  // so the file is refused.
  RenameTestWrite(Path("KDNRenameProducts.txt"), "\nA-100;NEW-100\nB-200;NEW-200\n");
  EXPECT_EQ(RunOnMapping(), 3) << Message();
  EXPECT_EQ(Message(), "Cannot read Part number mapping file: " + Path("KDNRenameProducts.txt") + "\n");

  // Only blanks around a value are dropped: a tab stays in the new number
  // and is a "_" in its file name, the name the dialog opens.
  WriteMapping("A-100 ;T-100\t \nB-200;T-200\nC-300;T-300\nD-400;T-400\n");
  EXPECT_EQ(RunOnMapping(), 0) << Message();
  EXPECT_TRUE(RenameTestExists(Path("T-100_.CATProduct"))) << Log();
  EXPECT_FALSE(RenameTestExists(Path("T-100.CATProduct")));
}

TEST_F(RenameToolTest, PartialRenameFailsAndNamesTheProductsLeft) {
  // B-200 unmapped between the root and the mapped C-300: nothing below B-200
  // would be renamed, so the run refuses before saving anything.
  WriteStructure();
  WriteMapping("A-100;NEW-100\nC-300;NEW-300\n");
  EXPECT_EQ(RunOnMapping(), 7);
  EXPECT_EQ(Message(), "Not renamed: C-300\nFailed to Rename Structure\n");
  EXPECT_FALSE(RenameTestExists(Path("NEW-100.CATProduct")));
  EXPECT_FALSE(RenameTestExists(Path("NEW-300.CATPart")));

  // The same old part number twice: the first pair counts.
  WriteMapping("A-100;NEW-100\nB-200;NEW-200\nB-200;OTHER-200\nC-300;NEW-300\nD-400;NEW-400\n");
  EXPECT_EQ(RunOnMapping(), 0) << Message();
  EXPECT_NE(Structure("NEW-100.CATProduct").find("\n  NEW-200 [NEW-200.CATProduct]\n"), std::string::npos);
  EXPECT_FALSE(RenameTestExists(Path("OTHER-200.CATProduct")));
}

TEST_F(RenameToolTest, SaveFailureNamesTheProductsLeft) {
  // The target of D-400 cannot be written (a folder of that name): the
  // documents put in place before it are taken back, so every product is
  // left unrenamed and reported.
  WriteStructure();
  ASSERT_EQ(::mkdir(Path("NEW-400.CATPart").c_str(), 0700), 0);
  WriteMapping("A-100;NEW-100\nB-200;NEW-200\nC-300;NEW-300\nD-400;NEW-400\n");
  EXPECT_EQ(RunOnMapping(), 7);
  EXPECT_EQ(Message(), "Failed to Save: " + Path("D-400.CATPart") + " to " + Path("NEW-400.CATPart") +
                           "\nNot renamed: C-300\nNot renamed: B-200\nNot renamed: D-400\nNot renamed: A-100\n"
                           "Failed to Rename Structure\n");
  for (const char* pcName : {"NEW-100.CATProduct", "NEW-200.CATProduct", "NEW-300.CATPart"})
    EXPECT_FALSE(RenameTestExists(Path(pcName))) << pcName;
  EXPECT_EQ(HiddenEntries(), std::vector<std::string>{});
  ::rmdir(Path("NEW-400.CATPart").c_str());
}

TEST_F(RenameToolTest, EmbeddedComponentKeepsItsNumberWhileItsChildrenAreRenamed) {
  CATDocument* pD = NewPart("D-400");
  CATDocument* pA = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Product", pA), S_OK);
  CATIProduct_var spA = RenameTestRoot(pA);
  spA->SetPartNumber("A-100");
  CATIProduct_var spE = spA->AddProduct(CATUnicodeString("E-500"));
  ASSERT_TRUE(!!spE);
  ASSERT_TRUE(!!CATIProduct_var(spE->GetReferenceProduct())->AddProduct(RenameTestRoot(pD)));
  ASSERT_EQ(CATDocumentServices::SaveAs(*pA, Path("A-100.CATProduct").c_str()), S_OK);
  Delete_Session("test");
  WriteMapping("A-100;NEW-100\nD-400;NEW-400\n");
  ASSERT_EQ(RunOnMapping(), 0) << Message();
  EXPECT_EQ(Structure("NEW-100.CATProduct"),
            "NEW-100 [NEW-100.CATProduct]\n"
            "  E-500 [NEW-100.CATProduct]\n"
            "    NEW-400 [NEW-400.CATPart]\n");
}

TEST_F(RenameToolTest, RefusesNamesThatCollide) {
  struct Case {
    const char* pairs;
    const char* expected;
  } cases[] = {
      // One sanitised name for two part numbers.
      {"A-100;NEW-100\nB-200;NEW-200\nC-300;X/1\nD-400;X:1\n", "would both be saved as"},
      // Names that differ only in letter case.
      {"A-100;NEW-100\nB-200;NEW-200\nC-300;x-1\nD-400;X-1\n", "would both be saved as"},
      // A file of another structure in the working directory.
      {"A-100;NEW-100\nB-200;NEW-200\nC-300;OTHER-1\nD-400;NEW-400\n", "exists already and is not"},
  };
  WriteStructure();
  RenameTestWrite(Path("OTHER-1.CATPart"), "someone else's part\n");
  for (const Case& c : cases) {
    WriteMapping(c.pairs);
    EXPECT_EQ(RunOnMapping(), 6) << c.pairs;
    EXPECT_NE(Message().find(c.expected), std::string::npos) << Message();
    EXPECT_EQ(Message().find("SUCCESS"), std::string::npos);
    EXPECT_FALSE(RenameTestExists(Path("NEW-100.CATProduct"))) << c.pairs;
    EXPECT_FALSE(RenameTestExists(Path("NEW-200.CATProduct"))) << c.pairs;
  }
  EXPECT_EQ(RenameTestRead(Path("OTHER-1.CATPart")), "someone else's part\n");

  // A drawing path outside the working directory is refused.
  WriteMapping("A-100;NEW-100\nB-200;NEW-200\nC-300;NEW-300\nD-400;NEW-400\n");
  RenameTestWrite(Path("KDNRenameDrawings.txt"), " \n" + Path("C-300.CATDrawing") + ";" + m_dir + "/../NEW.CATDrawing\n");
  EXPECT_EQ(RunOnMapping(0, true), 6);
  EXPECT_NE(Message().find("is no file of the working directory"), std::string::npos) << Message();
  EXPECT_FALSE(RenameTestExists(Path("NEW-100.CATProduct")));

  // A drawing under a name the system keeps for its own files (here the
  // record of downloaded files), or under a renamed document's name, is
  // refused too.
  for (const char* pcName : {"KDNDownloadedFiles.xml", "NEW-300.CATPart"}) {
    WriteDrawingMapping(pcName);
    EXPECT_EQ(RunOnMapping(0, true), 6) << pcName;
    EXPECT_EQ(Message().find("SUCCESS"), std::string::npos) << Message();
    EXPECT_FALSE(RenameTestExists(Path(pcName))) << pcName;
    EXPECT_FALSE(RenameTestExists(Path("NEW-100.CATProduct"))) << pcName;
  }
  EXPECT_NE(Message().find("would both be saved as " + Path("NEW-300.CATPart")), std::string::npos) << Message();
}

TEST_F(RenameToolTest, TraceLevels) {
  WriteStructure();
  WriteMapping("A-100;NEW-100\nB-200;NEW-200\nC-300;NEW-300\nD-400;NEW-400\n");
  ASSERT_EQ(RunOnMapping(1), 0);
  std::string log = Log();
  EXPECT_EQ(log.rfind(" KDNBatch: main(", 0), 0u) << log;
  EXPECT_NE(log.find(" Used (default) Command line Options:\n     -h              FALSE\n"), std::string::npos);
  EXPECT_NE(log.find("): Change PartNumber: B-200 -> NEW-200\n"), std::string::npos);
  EXPECT_NE(log.find("): B-200 already renamed\n"), std::string::npos);
  EXPECT_NE(log.find(" KDNBatch: readLine("), std::string::npos);
  EXPECT_EQ(log.substr(log.size() - 7), "end OK\n") << log;

  // A failing readLine (format error) marks its record.
  WriteMapping("A-100;NEW-100\nB-200;NEW-200\nC-300;NEW-300\nD-400;NEW-400\nA;B;C\n");
  ASSERT_EQ(RunOnMapping(1), 3);
  log = Log();
  const size_t mark = log.find("KDNDBX Function: readLine (");
  ASSERT_NE(mark, std::string::npos) << log;
  const size_t end = log.find(") end  \n", mark);
  EXPECT_NE(end, std::string::npos);

  // Any other level: start and end lines only. A second run over the same
  // structure is refused: the new files exist and belong to other documents.
  WriteMapping("A-100;NEW-100\nB-200;NEW-200\nC-300;NEW-300\nD-400;NEW-400\n");
  ASSERT_EQ(RunOnMapping(3), 6);
  EXPECT_NE(Message().find("exists already and is not"), std::string::npos) << Message();
  for (const char* pcName : {"NEW-100.CATProduct", "NEW-200.CATProduct", "NEW-300.CATPart", "NEW-400.CATPart"})
    std::remove(Path(pcName).c_str());
  ASSERT_EQ(RunOnMapping(3), 0);
  log = Log();
  EXPECT_NE(log.find(" KDNBatch: main("), std::string::npos);
  EXPECT_NE(log.find(") end OK\n"), std::string::npos);
  EXPECT_EQ(log.find("KDNDBX"), std::string::npos);
  EXPECT_EQ(log.find("Command line Options"), std::string::npos);
  EXPECT_EQ(log.find("Calls"), std::string::npos);
  for (const char* pcName : {"NEW-100.CATProduct", "NEW-200.CATProduct", "NEW-300.CATPart", "NEW-400.CATPart"})
    std::remove(Path(pcName).c_str());

  // Level 2: one timing table at the end, no start or end lines; sorted by
  // calls when asked.
  ASSERT_EQ(RunOnMapping(2, false, {"KDNBATCH_PERFORMANCE_SORT=c"}), 0) << Message();
  log = Log();
  EXPECT_EQ(log.find("KDNBatch"), std::string::npos) << log;
  const size_t table = log.find("\n   Calls  |   Time   | No Child | Method  \n"
                                " ---------+----------+----------+----------------------------------------\n");
  ASSERT_EQ(table, 0u) << log;
  EXPECT_EQ(log.find("   Calls  |", table + 2), std::string::npos);
  std::vector<int> calls;
  std::istringstream rows(log.substr(table));
  std::string row;
  while (std::getline(rows, row))
    if (row.size() > 12 && row[10] == '|' && row[8] != ' ' && row.find("Calls") == std::string::npos)
      calls.push_back(std::stoi(row.substr(0, 9)));
  ASSERT_GE(calls.size(), 3u) << log;
  EXPECT_TRUE(std::is_sorted(calls.begin(), calls.end())) << log;
  EXPECT_NE(log.find(" | main"), std::string::npos);
  EXPECT_NE(log.find("|  (     1) main"), std::string::npos) << log;

  // The level is read as a number up to its first other character; a text
  // without digits is level 0.
  const struct {
    const char* pcLevel;
    const char* pcEcho;
  } levels[] = {{" +1x", "     -d              1\n"}, {"abc", nullptr}};
  for (const auto& level : levels) {
    ASSERT_EQ(Run({"-workdir", m_dir, "-d", level.pcLevel}), 0) << level.pcLevel << "\n" << m_out;
    log = Log();
    if (level.pcEcho)
      EXPECT_NE(log.find(level.pcEcho), std::string::npos) << level.pcLevel << "\n" << log;
    else
      EXPECT_EQ(log.find("Command line Options"), std::string::npos) << level.pcLevel << "\n" << log;
    EXPECT_EQ(Message(), "KDNRename SUCCESS \n") << level.pcLevel;
  }
}

// Renames are followed by document, not by part number: two documents that
// carry one part number are both renamed, or, when both would get one file
// name, refused before anything is saved.
TEST_F(RenameToolTest, TwoDocumentsOfOnePartNumberAreEachRenamed) {
  // A-100 -> B-200.CATProduct -> C-300.CATPart, and A-100 -> Other.CATPart,
  // a second part numbered C-300.
  WriteStructure();
  AddBelowRoot("Part", "C-300", "Other.CATPart");
  WriteMapping("A-100;NEW-100\nB-200;NEW-200\nC-300;NEW-300\nD-400;NEW-400\n");
  EXPECT_EQ(RunOnMapping(), 6);
  EXPECT_EQ(Message(), "Error: " + Path("Other.CATPart") + " and " + Path("C-300.CATPart") +
                           " would both be saved as " + Path("NEW-300.CATPart") + "\nFailed to Rename Structure\n");
  EXPECT_FALSE(RenameTestExists(Path("NEW-100.CATProduct")));
  EXPECT_FALSE(RenameTestExists(Path("NEW-300.CATPart")));

  // Of two kinds they get two names, and both are renamed.
  WriteStructure();
  AddBelowRoot("Product", "D-400", "D-400-Assy.CATProduct");
  EXPECT_EQ(RunOnMapping(), 0) << Message();
  EXPECT_EQ(Structure("NEW-100.CATProduct"),
            "NEW-100 [NEW-100.CATProduct]\n"
            "  NEW-200 [NEW-200.CATProduct]\n"
            "    NEW-300 [NEW-300.CATPart]\n"
            "  NEW-200 [NEW-200.CATProduct]\n"
            "    NEW-300 [NEW-300.CATPart]\n"
            "  NEW-400 [NEW-400.CATPart]\n"
            "  NEW-400 [NEW-400.CATProduct]\n");
}

// The log and the message file are written fresh and put in place at the
// end: a link planted under their names is replaced, never followed; the
// renamed documents, the drawings, the log and the message file are the
// user's alone, whatever the umask.
TEST_F(RenameToolTest, OutputsAreFreshFilesOfTheUserAlone) {
  WriteStructure();
  WriteMapping("A-100;NEW-100\nB-200;NEW-200\nC-300;NEW-300\nD-400;NEW-400\n");
  WriteDrawingMapping("NEW-300.CATDrawing");
  const std::string outside = m_dir + ".outside";
  RenameTestWrite(outside, "not the tool's\n");
  ASSERT_EQ(::symlink(outside.c_str(), Path("KDNRename.log").c_str()), 0);
  ASSERT_EQ(::symlink(outside.c_str(), Path("KDNRenameMessage.txt").c_str()), 0);
  const mode_t before = ::umask(022);
  const int code = RunOnMapping(1, true);
  ::umask(before);
  EXPECT_EQ(code, 0) << Message();
  EXPECT_EQ(RenameTestRead(outside), "not the tool's\n");
  std::remove(outside.c_str());
  EXPECT_EQ(Message(), "KDNRename SUCCESS \n");
  EXPECT_NE(Log().find(" KDNBatch: main("), std::string::npos);
  for (const char* pcName : {"NEW-100.CATProduct", "NEW-200.CATProduct", "NEW-300.CATPart", "NEW-400.CATPart",
                             "NEW-300.CATDrawing", "KDNRename.log", "KDNRenameMessage.txt"}) {
    struct stat info;
    ASSERT_EQ(::lstat(Path(pcName).c_str(), &info), 0) << pcName;
    EXPECT_TRUE(S_ISREG(info.st_mode)) << pcName;
    EXPECT_EQ(info.st_mode & 0777, 0600u) << pcName;
  }
  EXPECT_EQ(HiddenEntries(), std::vector<std::string>{});
}

// A run killed at any moment leaves neither its temporaries nor a part of
// the renamed documents once the tool has started again: the next start
// sweeps what killed runs of this user left (their own folders only), and
// documents a killed run had already put in place go back out.
TEST_F(RenameToolTest, KilledRunsLeaveNothingAfterTheNextStart) {
  WriteStructure();
  WriteMapping("A-100;NEW-100\nB-200;NEW-200\nC-300;NEW-300\nD-400;NEW-400\n");
  WriteDrawingMapping("NEW-300.CATDrawing");
  const std::vector<std::string> renamed = {"NEW-100.CATProduct", "NEW-200.CATProduct", "NEW-300.CATPart",
                                            "NEW-400.CATPart", "NEW-300.CATDrawing"};
  // A folder of a run that still runs, and one of another kind, stay.
  ASSERT_EQ(::mkdir(Path(".KDNRename.1.live").c_str(), 0700), 0);
  const std::string liveLock = Path(".KDNRename.1.live");
  const int liveFd = ::open(liveLock.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(liveFd, 0);
  ASSERT_EQ(::flock(liveFd, LOCK_EX | LOCK_NB), 0);
  ASSERT_EQ(::mkdir(Path(".KDNUnpack.1.other").c_str(), 0700), 0);
  // Kills spread over the time a whole run takes here.
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(RunOnMapping(0, true), 0) << Message();
  const long whole = static_cast<long>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count());
  for (const std::string& name : renamed) std::remove(Path(name).c_str());
  const auto present = [&] {
    size_t count = 0;
    for (const std::string& name : renamed) count += RenameTestExists(Path(name)) ? 1 : 0;
    return count;
  };
  int killedWithTemporaries = 0;
  // The last kill comes as soon as the run's folder is there, so that one
  // kill at least meets a run under way however slow the machine is.
  for (int iKill = 1; iKill <= 8; iKill++) {
    const bool bLast = iKill == 8;
    const long delay = whole * iKill / 8;
    std::remove(Path("KDNRenameMessage.txt").c_str());  // the last start's
    const pid_t pid = Start({"-workdir", m_dir, "-mapping", Path("KDNRenameProducts.txt"), "-drawings",
                             Path("KDNRenameDrawings.txt")});
    ASSERT_GT(pid, 0);
    int status = 0;
    bool reaped = false;
    if (!bLast) {
      ::usleep(static_cast<useconds_t>(delay));
    } else {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (!reaped && HiddenEntries().size() <= 2 && std::chrono::steady_clock::now() < deadline) {
        reaped = ::waitpid(pid, &status, WNOHANG) == pid;
        ::usleep(100);
      }
    }
    ::kill(pid, SIGKILL);
    if (!reaped) ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    const std::vector<std::string> left = HiddenEntries();
    if (left.size() > 2) killedWithTemporaries++;
    // Past its commit before the kill: every document is in place and the
    // run's list of them is gone (the run may still have been writing its
    // message or removing its folder). Its documents are a whole set, and
    // stay.
    bool listed = false;
    for (const std::string& entry : left)
      listed = listed || RenameTestExists(Path(entry + "/.KDNRename.commit"));
    const bool finished = present() == renamed.size() && !listed;
    if (Message() == "KDNRename SUCCESS \n") EXPECT_TRUE(finished) << delay;
    // The next start (here one that has nothing to rename).
    ASSERT_EQ(Run({"-workdir", m_dir}), 0) << delay << ": " << Message();
    EXPECT_EQ(HiddenEntries(), (std::vector<std::string>{".KDNRename.1.live", ".KDNUnpack.1.other"})) << delay;
    EXPECT_EQ(present(), finished ? renamed.size() : 0u) << delay;
    for (const std::string& name : renamed) std::remove(Path(name).c_str());
  }
  EXPECT_GT(killedWithTemporaries, 0) << "no kill came while a run was under way";
  ::close(liveFd);
  ::rmdir(Path(".KDNRename.1.live").c_str());
  ::rmdir(Path(".KDNUnpack.1.other").c_str());
}

// A run killed while it put its documents in place: its next start takes
// back exactly the files the run had moved (by the list it left), not a file
// of that name put there since, nor the folders of other users' runs.
TEST_F(RenameToolTest, TheNextStartTakesBackWhatAKilledRunHadPutInPlace) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const std::string folder = Path(".KDNRename." + std::to_string(gone) + ".aBc123");
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  RenameTestWrite(folder + "/NEW-100.CATProduct", "not yet moved\n");
  RenameTestWrite(Path("NEW-200.CATProduct"), "moved by the killed run\n");
  RenameTestWrite(Path("NEW-300.CATPart"), "put there since\n");
  struct stat moved, since;
  ASSERT_EQ(::stat(Path("NEW-200.CATProduct").c_str(), &moved), 0);
  ASSERT_EQ(::stat(Path("NEW-300.CATPart").c_str(), &since), 0);
  RenameTestWrite(folder + "/.KDNRename.commit",
                  std::to_string(moved.st_dev) + " " + std::to_string(moved.st_ino) + " NEW-200.CATProduct\n" +
                      std::to_string(since.st_dev) + " " + std::to_string(since.st_ino + 1) + " NEW-300.CATPart\n" +
                      std::to_string(moved.st_dev) + " " + std::to_string(moved.st_ino) + " ../NEW-200.CATProduct\n" +
                      std::to_string(since.st_dev) + " " + std::to_string(since.st_ino) + " NEW-3");
  ASSERT_EQ(Run({"-workdir", m_dir}), 0) << Message();
  EXPECT_FALSE(RenameTestExists(Path("NEW-200.CATProduct")));
  EXPECT_EQ(RenameTestRead(Path("NEW-300.CATPart")), "put there since\n");
  EXPECT_FALSE(RenameTestExists(folder));
  EXPECT_EQ(HiddenEntries(), std::vector<std::string>{});
}

// The batch session that cannot be made: the platform's own words for why,
// and where it failed, follow the tool's line.
TEST_F(RenameToolTest, ASessionThatCannotBeMadeIsExplained) {
  WriteStructure();
  WriteMapping("A-100;NEW-100\nB-200;NEW-200\nC-300;NEW-300\nD-400;NEW-400\n");
  char acCwd[4096];
  ASSERT_NE(::getcwd(acCwd, sizeof(acCwd)), nullptr);
  CATSessionFailNextCreate(1);
  const std::string program = "KDNRename", workdir = "-workdir", mapping = "-mapping",
                    file = Path("KDNRenameProducts.txt");
  const char* argv[] = {program.c_str(), workdir.c_str(), m_dir.c_str(), mapping.c_str(), file.c_str()};
  std::ostringstream out;
  const int code = KDNRename::Main(5, argv, out);
  CATSessionFailNextCreate(0);
  ASSERT_EQ(::chdir(acCwd), 0);
  EXPECT_EQ(code, 4) << out.str();
  std::istringstream lines(Message());
  std::string line;
  std::vector<std::string> got;
  while (std::getline(lines, line)) got.push_back(line);
  ASSERT_EQ(got.size(), 3u) << Message();
  EXPECT_EQ(got[0], "Error: Cannot create CATIA Session");
  EXPECT_NE(got[1].find("KDNCheckStructuresSession"), std::string::npos) << got[1];
  EXPECT_NE(got[2].find("CATSession.cpp:"), std::string::npos) << got[2];
  EXPECT_NE(Log().find("Environment used for Batch"), std::string::npos);
  EXPECT_FALSE(RenameTestExists(Path("NEW-100.CATProduct")));
}

TEST(RenameToolParts, SplitsAndNamesFiles) {
  using KDNRename::StringToList;
  EXPECT_EQ(StringToList("a;b", ';'), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(StringToList("a;b;", ';'), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(StringToList("a;;b", ';'), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(StringToList(";b", ';'), (std::vector<std::string>{"", "b"}));
  EXPECT_EQ(StringToList("", ';'), (std::vector<std::string>{}));
  EXPECT_EQ(KDNRename::TargetFileName("A/1:b!", "/x/y/B.CATPart"), "A_1_b_.CATPart");
  EXPECT_EQ(KDNRename::TargetFileName("low er;x", "/x/y/B.CATProduct"), "low er;x.CATProduct");
  EXPECT_EQ(KDNRename::TargetFileName("N", "/x.y/Plain"), "N.");
}

}  // namespace
