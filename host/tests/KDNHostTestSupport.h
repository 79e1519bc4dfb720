#ifndef KDNHostTestSupport_h
#define KDNHostTestSupport_h
// Support of the host's tests: a PDM peer answering from the canned fixture
// (host/tests/fixtures/canned) as real programs, a script written for it, and
// the built programs run as processes.
//
//   kdn_host_test::CannedPeer Peer;                 // private folder, peer programs linked
//   const std::string Script = Peer.WriteScript({"login demo pw DEMO", "logout"});
//   int iExit = KDNHost::Run(Script, Out);          // in-process
//   kdn_host_test::ProgramRun Run = kdn_host_test::RunProgram({HostProgram(), Script});
//   Peer.JournalActions()                           // "Login", "GetPdmSessionInformation", ...
//
// The peer folder holds the fixture's canned responses and its files (what a
// download receives: the vault). The script's set-up lines name the fixture's
// schema, the two peer programs, the peer folder and a private exchange folder.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATSessionServices.h"
#include "KDNTestSupport.h"

extern char** environ;

namespace kdn_host_test {

inline std::string CannedFixtureDir() { return kdn_test::SourceDir() + "/host/tests/fixtures/canned"; }

// The folder of the running test program, where the built programs lie.
inline std::string ProgramDir() {
  std::error_code Ignored;
  return std::filesystem::read_symlink("/proc/self/exe", Ignored).parent_path().string();
}
inline std::string HostProgram() { return ProgramDir() + "/kdn-host"; }

// A file that goes while it is read (the /proc entry of a process that
// ends) reads as empty.
inline std::string ReadBytes(const std::string& iPath) {
  std::ifstream In(iPath, std::ios::binary);
  try {
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    return std::string();
  }
}

// A program run to its end: its exit code (-1 when it did not end normally)
// and what it wrote to standard output and error.
struct ProgramRun {
  int iExitCode = -1;
  std::string output;
};

// iFolder: the working folder of the program ("" the test's own).
inline ProgramRun RunProgram(const std::vector<std::string>& iArguments, const std::string& iOutputFile,
                             const std::string& iFolder = "") {
  ProgramRun Run;
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  if (!iFolder.empty()) posix_spawn_file_actions_addchdir_np(&Actions, iFolder.c_str());
  posix_spawn_file_actions_addopen(&Actions, 1, iOutputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&Actions, 1, 2);
  std::vector<char*> Argv;
  for (const std::string& Argument : iArguments) Argv.push_back(const_cast<char*>(Argument.c_str()));
  Argv.push_back(nullptr);
  pid_t Pid = 0;
  const int iError = posix_spawn(&Pid, Argv[0], &Actions, nullptr, Argv.data(), environ);
  posix_spawn_file_actions_destroy(&Actions);
  if (iError != 0) {
    ADD_FAILURE() << "cannot start " << Argv[0];
    return Run;
  }
  int iStatus = 0;
  while (waitpid(Pid, &iStatus, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(iStatus)) Run.iExitCode = WEXITSTATUS(iStatus);
  Run.output = ReadBytes(iOutputFile);
  return Run;
}

// A new private folder in the temporary folder, named from the prefix; ""
// (a test failure recorded) when none can be made.
inline std::string NewPrivateFolder(const char* pcPrefix) {
  const char* pcTmp = std::getenv("TMPDIR");
  std::string Template = std::string(pcTmp && *pcTmp ? pcTmp : "/tmp") + "/" + pcPrefix + "-XXXXXX";
  if (!::mkdtemp(Template.data())) {
    ADD_FAILURE() << "no temporary folder";
    return std::string();
  }
  return Template;
}

class CannedPeer {
 public:
  CannedPeer() {
    m_Root = NewPrivateFolder("kdn-host-test");
    if (m_Root.empty()) return;
    namespace fs = std::filesystem;
    for (const char* pcName : {"peer", "bin", "xmap", "work"}) ::mkdir((m_Root + "/" + pcName).c_str(), 0700);
    fs::copy(CannedFixtureDir() + "/responses", PeerFolder() + "/responses", fs::copy_options::recursive);
    fs::copy(CannedFixtureDir() + "/files", VaultFolder(), fs::copy_options::recursive);
    const std::string Peer = ProgramDir() + "/KDNPdmPeer";
    if (::access(Peer.c_str(), X_OK) != 0) ADD_FAILURE() << "the peer program is not built: " << Peer;
    fs::create_symlink(Peer, SoapClient());
    fs::create_symlink(Peer, FileClient());
  }
  ~CannedPeer() {
    std::error_code Ignored;
    if (!m_Root.empty()) std::filesystem::remove_all(m_Root, Ignored);
  }
  CannedPeer(const CannedPeer&) = delete;
  CannedPeer& operator=(const CannedPeer&) = delete;

  std::string Root() const { return m_Root; }
  std::string PeerFolder() const { return m_Root + "/peer"; }
  // The files the server holds: what a download receives.
  std::string VaultFolder() const { return PeerFolder() + "/files"; }
  std::string ExchangeFolder() const { return m_Root + "/xmap"; }
  std::string SoapClient() const { return m_Root + "/bin/KdnArasSoapClient.exe"; }
  std::string FileClient() const { return m_Root + "/bin/KdnArasFileClient.exe"; }

  void SetControl(const std::string& iText) const { kdn_test::WriteFile(PeerFolder() + "/control.txt", iText); }

  // The set-up lines naming schema, programs, peer and exchange folder.
  std::vector<std::string> SetupLines() const {
    return {"schema " + CannedFixtureDir() + "/KDNSchema.xml",
            "set KDN_TEST_SOAP_CLIENT " + SoapClient(),
            "set KDN_TEST_FILE_CLIENT " + FileClient(),
            "set KDN_PDM_PEER_DIR " + PeerFolder(),
            "set KDN_XMAP " + ExchangeFolder()};
  }
  // A script of the set-up lines and the given actions; its path.
  std::string WriteScript(const std::vector<std::string>& iActions, const std::string& iName = "test.kdn") const {
    std::string Text = "# written by the test\n";
    for (const std::string& Line : SetupLines()) Text += Line + "\n";
    for (const std::string& Line : iActions) Text += Line + "\n";
    const std::string Path = m_Root + "/work/" + iName;
    kdn_test::WriteFile(Path, Text);
    return Path;
  }

  // The journal's files in call order, and the action of each call.
  std::vector<std::string> JournalFiles() const {
    std::vector<std::string> Files;
    std::error_code Ignored;
    for (const auto& Entry : std::filesystem::directory_iterator(PeerFolder() + "/journal", Ignored))
      Files.push_back(Entry.path().string());
    std::sort(Files.begin(), Files.end());
    return Files;
  }
  // The unload call (" -exit ") is left out: the session starts it without
  // waiting for it.
  std::vector<std::string> JournalActions() const {
    std::vector<std::string> Actions;
    for (const std::string& File : JournalFiles()) {
      const std::string Text = ReadBytes(File);
      if (Text.find(" program=\"exit\"") != std::string::npos) continue;
      const size_t iStart = Text.find(" action=\"");
      if (iStart == std::string::npos) continue;
      const size_t iEnd = Text.find('"', iStart + 9);
      Actions.push_back(Text.substr(iStart + 9, iEnd - iStart - 9));
    }
    return Actions;
  }

  // The unload calls (" -exit ") that have ended. The session starts one at
  // its shutdown without waiting for it; a test waits for it before the
  // folder goes, or the call would write its journal into a removed folder.
  size_t EndedUnloadCalls() const {
    size_t iCount = 0;
    for (const std::string& File : JournalFiles()) {
      const std::string Text = ReadBytes(File);
      if (Text.find(" program=\"exit\"") != std::string::npos && Text.find(" state=\"ended\"") != std::string::npos)
        iCount++;
    }
    return iCount;
  }
  // Runs the host program on the script (printing the session's internals
  // too, which the tests read); once a session was shut down, waits (at
  // most 10 s) for its unload call.
  ProgramRun RunHost(const std::string& iScript) const {
    const size_t iBefore = EndedUnloadCalls();
    ProgramRun Run = RunProgram({HostProgram(), "--verbose", iScript}, iScript + ".output");
    if (Run.output.find(" actions succeeded") != std::string::npos)
      for (int i = 0; i < 200 && EndedUnloadCalls() == iBefore; i++) ::usleep(50 * 1000);
    return Run;
  }

  // The names of the exchange folder's files (sorted).
  std::vector<std::string> ExchangeFiles() const {
    std::vector<std::string> Names;
    std::error_code Ignored;
    for (const auto& Entry : std::filesystem::directory_iterator(ExchangeFolder(), Ignored))
      Names.push_back(Entry.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
  }

 private:
  std::string m_Root;
};

// Text as an XML element's content: "&", "<" and ">" escaped.
inline std::string XmlText(const std::string& iText) {
  std::string Out;
  for (char c : iText) {
    if (c == '&')
      Out += "&amp;";
    else if (c == '<')
      Out += "&lt;";
    else if (c == '>')
      Out += "&gt;";
    else
      Out += c;
  }
  return Out;
}

// The bytes of a new, empty document of the type ("Part", "Drawing", ...) as
// CATIA saves it under the path; the document leaves the session again.
inline std::string NewDocumentBytes(const char* pcType, const std::string& iPath) {
  CATDocument* pDocument = nullptr;
  EXPECT_EQ(CATDocumentServices::New(pcType, pDocument), S_OK);
  if (pDocument) { EXPECT_EQ(CATDocumentServices::SaveAs(*pDocument, iPath.c_str()), S_OK); }
  Delete_Session("test");
  return ReadBytes(iPath);
}

// The SQLite store of the PDM peer in a private folder, seeded from a
// fixture, with the peer linked as the SOAP client and the file-transfer
// program for a script the host runs as a process:
//
//   kdn_host_test::DemoStore Store;
//   std::string Fixture = Store.DemoFixture();       // edited by the test
//   ASSERT_TRUE(Store.Seed(Fixture));
//   Store.Admin({"inject", "Query#2", "..."});
//   ProgramRun Run = Store.RunHost({"login demo demo-Passw0rd DemoDB", ...});
class DemoStore {
 public:
  DemoStore() {
    m_Root = NewPrivateFolder("kdn-host-store");
    if (m_Root.empty()) return;
    for (const char* pcName : {"KDN_XMAP", "KDN_SOAP_TARGET_URL", "KDN_SCHEMA_FILE", "KDN_PDM_PEER_DIR",
                               "KDN_TEST_SOAP_CLIENT", "KDN_TEST_FILE_CLIENT"})
      m_Env.Unset(pcName);
  }
  ~DemoStore() {
    std::error_code Ignored;
    if (!m_Root.empty()) std::filesystem::remove_all(m_Root, Ignored);
  }
  DemoStore(const DemoStore&) = delete;
  DemoStore& operator=(const DemoStore&) = delete;

  std::string Root() const { return m_Root; }
  std::string Peer() const { return ProgramDir() + "/KDNPdmPeer"; }
  std::string Store() const { return "sqlite:" + m_Root + "/peer.db"; }
  static std::string DemoFixture() { return ReadBytes(kdn_test::SourceDir() + "/KDNPdmPeer/fixtures/demo.xml"); }

  // The fixture's file of the name with new content; false when it has none.
  static bool ReplaceFile(std::string& ioFixture, const std::string& iFileName, const std::string& iBytes) {
    const std::string Start = "<file name=\"" + iFileName + "\">";
    const size_t iFile = ioFixture.find(Start);
    const size_t iEnd = iFile == std::string::npos ? iFile : ioFixture.find("</file>", iFile);
    if (iEnd == std::string::npos) return false;
    ioFixture.replace(iFile, iEnd - iFile, Start + XmlText(iBytes));
    return true;
  }

  // The fixture with its first iOld replaced by iNew; false when it has none.
  static bool ReplaceText(std::string& ioFixture, const std::string& iOld, const std::string& iNew) {
    const size_t iAt = ioFixture.find(iOld);
    if (iAt == std::string::npos) return false;
    ioFixture.replace(iAt, iOld.size(), iNew);
    return true;
  }
  // The demo fixture with a second generation of the saddle (DEMO-T131,
  // current) after the first, which is no longer current; false when the
  // fixture has no saddle.
  static bool AddSecondSaddleGeneration(std::string& ioFixture) {
    const std::string Saddle = "<item key=\"DEMO-T130\" class=\"CAD Part\"";
    const size_t iSaddle = ioFixture.find(Saddle);
    if (iSaddle == std::string::npos) return false;
    const size_t iSaddleEnd = ioFixture.find("</item>", iSaddle) + 7;
    std::string Second = ioFixture.substr(iSaddle, iSaddleEnd - iSaddle);
    Second.replace(0, Saddle.size(),
                   "<item key=\"DEMO-T131\" class=\"CAD Part\" config=\"DEMO-T130\" generation=\"2\"");
    ioFixture.insert(iSaddleEnd, "\n  " + Second);
    ioFixture.insert(iSaddle + Saddle.size(), " current=\"false\"");
    return true;
  }
  // The fixture with session settings of the server added (name, value;
  // values written as they are); false when it has no session settings.
  static bool AddSessionSettings(std::string& ioFixture,
                                 const std::vector<std::pair<std::string, std::string>>& iSettings) {
    const size_t iAt = ioFixture.find("<session name=");
    if (iAt == std::string::npos) return false;
    std::string Lines;
    for (const auto& Setting : iSettings)
      Lines += "<session name=\"" + Setting.first + "\" value=\"" + Setting.second + "\"/>\n  ";
    ioFixture.insert(iAt, Lines);
    return true;
  }
  // The demo store as a site runs it whose document structure and model
  // links are two kinds of one main relation class, "CAD Document Relation":
  // an expansion along the session's main class brings the structure and
  // the links of its parts; the links' relations name the main class as
  // their parent. Empty when the fixture lacks the places it changes.
  static std::string DocumentRelationFixture() {
    std::string Fixture = DemoFixture();
    const bool bDone =
        ReplaceText(Fixture, "<session name=\"CadDocStructMainClass\" value=\"CAD Structure\"/>",
                    "<session name=\"CadDocStructMainClass\" value=\"CAD Document Relation\"/>") &&
        ReplaceText(Fixture, "<relationClass name=\"CAD Structure\" ",
                    "<relationClass name=\"CAD Document Relation\" left=\"CAD Product|CAD Part\" "
                    "right=\"CAD Product|CAD Part\"/>\n"
                    "  <relationClass parent=\"CAD Document Relation\" name=\"CAD Structure\" ") &&
        ReplaceText(Fixture, "<relationClass name=\"CAD Link\" ",
                    "<relationClass parent=\"CAD Document Relation\" name=\"CAD Link\" ");
    return bDone ? Fixture : std::string();
  }
  // The fixture with the session's design tables on and a design table
  // "TUBE-TABLE" (DEMO-X111) related to the tube; iContent is the item's
  // KdnInfo and file elements as XML text. False when the fixture lacks the
  // places it goes.
  static bool AddTubeDesignTable(std::string& ioFixture, const std::string& iContent) {
    if (!AddSessionSettings(ioFixture,
                            {{"UseDesignTables", "true"}, {"CatiaDesignTableRelType", "CAD DesignTableRel"}}))
      return false;
    const size_t iClass = ioFixture.find("<objectClass name=\"CAD Drawing\"");
    const size_t iRelation = ioFixture.find("<relation key=");
    if (iClass == std::string::npos || iRelation == std::string::npos || iRelation < iClass) return false;
    ioFixture.insert(iRelation, "<item key=\"DEMO-X111\" class=\"CAD DesignTable\">\n"
                                "    <a name=\"item_number\">TUBE-TABLE</a><a name=\"name\">Tube sizes</a>"
                                "<a name=\"state\">Released</a>\n    " +
                                    iContent +
                                    "\n  </item>\n  "
                                    "<relation key=\"DEMO-R191\" class=\"CAD DesignTableRel\" left=\"DEMO-T111\" "
                                    "right=\"DEMO-X111\"/>\n  ");
    ioFixture.insert(iClass, "<objectClass name=\"CAD DesignTable\"/>\n  "
                             "<relationClass name=\"CAD DesignTableRel\" left=\"CAD Part\" right=\"CAD DesignTable\" "
                             "leftToRight=\"CAD DesignTableRel\" rightToLeft=\"CAD DesignTable Of\"/>\n  ");
    return true;
  }
  // The demo user's password, in the file the login dialog reads it from.
  std::string PasswordFile() const { return m_Root + "/password.txt"; }
  // Seeds the store from the fixture (see Seed) and writes the password file.
  bool SeedWithPassword(const std::string& iFixture) {
    if (!Seed(iFixture)) return false;
    kdn_test::WritePrivateFile(PasswordFile(), "demo-Passw0rd");
    return true;
  }
  // The schema's context entries of the actions, offered where iUsedIn says.
  static std::string ContextActions(const std::vector<std::string>& iActions,
                                    const std::string& iUsedIn = "PdmWindow") {
    std::string Elements;
    for (const std::string& Action : iActions)
      Elements += "<contextAction name=\"" + Action + "\" usedIn=\"" + iUsedIn + "\"/>";
    return Elements;
  }
  // The context entries of the demo's object commands in the PDM window:
  // de-expand, delete a relation, delete the newest version (also in the
  // query dialog).
  static std::string ObjectCommandEntries() {
    return ContextActions({"DeExpand", "DeleteRelation"}) +
           ContextActions({"DeleteNewestVersion"}, "PdmWindow|QueryDialog");
  }
  // Adds the elements to the schema entry of each object class; false when
  // one is not there.
  bool AddToObjectClasses(const std::vector<std::string>& iClasses, const std::string& iElements) const {
    for (const std::string& Class : iClasses)
      if (!AddToObjectClass(Class, iElements)) return false;
    return true;
  }
  // The demo seeded with the password file, the object commands' entries
  // given to the classes, the product class's custom expand along the PDM
  // tree "PartsOnly" (the structure's parts; with bSubAssemblyParts also
  // those one sub-assembly level down), then the product class's further
  // elements iProduct.
  bool SeedDemoObjectCommands(const std::vector<std::string>& iClasses, bool bSubAssemblyParts,
                              const std::string& iProduct) {
    if (!SeedWithPassword(DemoFixture()) || !AddToObjectClasses(iClasses, ObjectCommandEntries())) return false;
    if (!AddToObjectClass("CAD Product", ContextActions({"CustomExpand"}) +
                                             "<customExpand><pdmTreeRef name=\"PartsOnly\"/></customExpand>" + iProduct))
      return false;
    const std::string Below =
        bSubAssemblyParts ? "<pdmTreeRel class=\"CAD Structure\" direction=\"LEFT_TO_RIGHT\">"
                            "<pdmTreeObj class=\"CAD Part\"/></pdmTreeRel>"
                          : "";
    return AddToSchema("<pdmTree name=\"PartsOnly\" displayName=\"Parts only\">"
                       "<pdmTreeRel class=\"CAD Structure\" direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"CAD Part\"/>"
                       "<pdmTreeObj class=\"CAD Product\">" + Below + "</pdmTreeObj></pdmTreeRel></pdmTree>");
  }
  // Seeds the demo with the password file, the tube's document (Tube.CATPart)
  // holding CATIA links to the files named and the fixture's items iItems
  // (XML text) beside the demo's. The demo site keeps the CATIA links of its
  // documents in PDM and offers their check on the part documents.
  bool SeedWithLinkedTube(const std::vector<std::string>& iLinkedFiles, const std::string& iItems = "") {
    std::string Fixture = DemoFixture();
    const std::string TubeProduct = "product\t1\tTUBE-111\n";
    const size_t iTube = Fixture.find(TubeProduct);
    if (iTube == std::string::npos) return false;
    std::string Links;
    for (const std::string& File : iLinkedFiles) Links += "link\tReference\t" + File + "\n";
    Fixture.insert(iTube + TubeProduct.size(), Links);
    if (!iItems.empty() && !ReplaceText(Fixture, "<relation key=", iItems + "<relation key=")) return false;
    return SeedWithPassword(Fixture);
  }
  // Adds elements at the end of the seeded store's schema (the asynchronous
  // switch, forms, ...); false when the schema cannot be read. The named
  // settings of a "settings" element among them join the schema's own
  // settings section (the site's "PromptInternalErrors"): a schema with two
  // sections would have none of their settings.
  bool AddToSchema(const std::string& iElements) const {
    const std::string Path = m_Root + "/KDNSchema.xml";
    std::string Schema = ReadBytes(Path);
    std::string Elements = iElements;
    const size_t iOwn = Schema.find("</settings>");
    const size_t iBegin = Elements.find("<settings>");
    const size_t iClose = iBegin == std::string::npos ? iBegin : Elements.find("</settings>", iBegin);
    if (iOwn != std::string::npos && iClose != std::string::npos) {
      const size_t iInner = iBegin + std::string("<settings>").size();
      Schema.insert(iOwn, Elements.substr(iInner, iClose - iInner) + "\n    ");
      Elements.erase(iBegin, iClose + std::string("</settings>").size() - iBegin);
    }
    const size_t iEnd = Schema.rfind("</KDNSchema>");
    if (iEnd == std::string::npos) return false;
    Schema.insert(iEnd, Elements + "\n  ");
    kdn_test::WriteFile(Path, Schema);
    return true;
  }

  // The seeded store's schema names the dynamic-dialog server method
  // "KdnDynamicDialog", and the peer answers every call of it with the
  // response iAnswer; false when the schema is not there.
  bool UseDynamicDialogMethod(const std::string& iAnswer) const {
    const std::string Path = m_Root + "/KDNSchema.xml";
    std::string Schema = ReadBytes(Path);
    const size_t iSchema = Schema.find("<KDNSchema ");
    if (iSchema == std::string::npos) return false;
    Schema.insert(iSchema + 11, "dynDlgServerMethod=\"KdnDynamicDialog\" ");
    kdn_test::WriteFile(Path, Schema);
    std::filesystem::create_directories(m_Root + "/peer/responses");
    kdn_test::WriteFile(m_Root + "/peer/responses/CallServerMethod.xml", iAnswer);
    return true;
  }

  // Adds an element to the seeded store's schema entry of the object class
  // (a context action, ...); false when the schema or the class is not there.
  bool AddToObjectClass(const std::string& iClass, const std::string& iElement) const {
    return AddToSchemaEntry("object", iClass, iElement);
  }
  // The same for the schema entry of a relation class (a form, ...).
  bool AddToRelationClass(const std::string& iRelation, const std::string& iElement) const {
    return AddToSchemaEntry("relation", iRelation, iElement);
  }
  // The fixture with plain object classes of the store (no file type, no
  // part) after the plain classes it begins with (its class "CAD" and those
  // after it up to the first class with a file type); a class the fixture
  // has already stays as it is. False when it has no class "CAD".
  static bool AddObjectClasses(std::string& ioFixture, const std::vector<std::string>& iClasses) {
    const std::string Cad = "<objectClass name=\"CAD\"/>";
    const size_t iCad = ioFixture.find(Cad);
    if (iCad == std::string::npos) return false;
    size_t iAt = iCad + Cad.size();
    for (size_t iClass = ioFixture.find("<objectClass ", iAt); iClass != std::string::npos;
         iClass = ioFixture.find("<objectClass ", iAt)) {
      const size_t iTagEnd = ioFixture.find('>', iClass);
      if (iTagEnd == std::string::npos || ioFixture.substr(iClass, iTagEnd - iClass).find("fileType=") != std::string::npos)
        break;
      if (ioFixture[iTagEnd - 1] == '/') {
        iAt = iTagEnd + 1;
      } else {
        const std::string End = "</objectClass>";
        const size_t iEnd = ioFixture.find(End, iTagEnd);
        if (iEnd == std::string::npos) return false;
        iAt = iEnd + End.size();
      }
    }
    std::string Classes;
    for (const std::string& Class : iClasses)
      if (ioFixture.find("<objectClass name=\"" + Class + "\"") == std::string::npos)
        Classes += "\n  <objectClass name=\"" + Class + "\"/>";
    ioFixture.insert(iAt, Classes);
    return true;
  }

  // Seeds the store from the fixture text (its schema and exchange folder
  // beside it) and links the peer's two programs.
  bool Seed(const std::string& iFixture) {
    const std::string Path = m_Root + "/fixture.xml";
    kdn_test::WriteFile(Path, iFixture);
    const ProgramRun Run = Admin({"seed", Path});
    if (Run.iExitCode != 0) {
      ADD_FAILURE() << Run.output;
      return false;
    }
    std::filesystem::create_directories(m_Root + "/xmap");
    std::filesystem::create_directories(m_Root + "/bin");
    std::filesystem::create_symlink(Peer(), SoapClient());
    std::filesystem::create_symlink(Peer(), FileClient());
    return true;
  }
  // An admin command of the peer on the store.
  ProgramRun Admin(const std::vector<std::string>& iCommand) const {
    std::vector<std::string> Arguments{Peer(), "admin", Store()};
    Arguments.insert(Arguments.end(), iCommand.begin(), iCommand.end());
    return RunProgram(Arguments, m_Root + "/admin.txt");
  }
  // The runs of the store's journal after the last one whose line holds
  // iMark (all when none does), as "soap ACTION" or "file ACTION".
  std::vector<std::string> RunsAfter(const std::string& iMark) const;
  // "ITEM NAME" -> "version N sha256 HASH" of the vault's latest versions.
  std::map<std::string, std::string> LatestVersions() const;
  // The line with the store's folder written "STORE" and the download
  // record's digest (it holds times) left out.
  std::string Normalised(const std::string& iLine) const;
  std::vector<std::string> Normalised(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines;
    for (const std::string& Line : iLines) Lines.push_back(Normalised(Line));
    return Lines;
  }
  // The host run on a script of the set-up lines and the actions, printing
  // the session's internals too, which the tests read.
  ProgramRun RunHost(const std::vector<std::string>& iActions) const {
    std::string Text = "schema " + m_Root + "/KDNSchema.xml\n"
                       "set KDN_TEST_SOAP_CLIENT " + SoapClient() + "\n"
                       "set KDN_TEST_FILE_CLIENT " + FileClient() + "\n";
    for (const std::string& Line : iActions) Text += Line + "\n";
    const std::string Script = m_Root + "/script.kdn";
    kdn_test::WriteFile(Script, Text);
    return RunProgram({HostProgram(), "--verbose", Script}, m_Root + "/output.txt", m_Root);
  }

 private:
  std::string SoapClient() const { return m_Root + "/bin/KdnArasSoapClient.exe"; }
  std::string FileClient() const { return m_Root + "/bin/KdnArasFileClient.exe"; }

  bool AddToSchemaEntry(const std::string& iKind, const std::string& iName, const std::string& iElement) const {
    const std::string Path = m_Root + "/KDNSchema.xml";
    std::string Schema = ReadBytes(Path);
    const std::string End = "</" + iKind + ">";
    const size_t iEntry = Schema.find("<" + iKind + " name=\"" + iName + "\"");
    size_t iEnd = iEntry == std::string::npos ? iEntry : Schema.find(End, iEntry);
    if (iEnd == std::string::npos) return false;
    // A form added stands for the site's form of the same name.
    for (size_t iForm = iElement.find("<form name=\""); iForm != std::string::npos;
         iForm = iElement.find("<form name=\"", iForm + 1)) {
      const size_t iNameEnd = iElement.find('"', iForm + 12);
      if (iNameEnd == std::string::npos) break;
      const std::string Start = iElement.substr(iForm, iNameEnd + 1 - iForm);
      const size_t iOld = Schema.find(Start, iEntry);
      if (iOld == std::string::npos || iOld > iEnd) continue;
      const size_t iOldEnd = Schema.find("</form>", iOld);
      if (iOldEnd == std::string::npos || iOldEnd > iEnd) continue;
      Schema.erase(iOld, iOldEnd + 7 - iOld);
      iEnd = Schema.find(End, iEntry);
    }
    Schema.insert(iEnd, iElement + "\n    ");
    kdn_test::WriteFile(Path, Schema);
    return true;
  }

  kdn_test::EnvGuard m_Env;
  std::string m_Root;
};

// What "dump product" prints for the demo bike as it opens from the demo
// store: each instance where its document's file places it, nothing of the
// load registry (the lines of the action, its echo and summary included).
inline std::vector<std::string> DemoBikeProductDump() {
  return {"> dump product",
          "  BIKE-100 (Bike.CATProduct)",
          "    FrameAssy.1 -> FRAME-110 (FrameAssy.CATProduct)",
          "      Tube.1 -> TUBE-111 (Tube.CATPart)",
          "      Tube.2 -> TUBE-111 (Tube.CATPart) @(1 0 0 0 1 0 0 0 1 0 200 0)",
          "      Lug.1 -> LUG-112 (Lug.CATPart) @(1 0 0 0 1 0 0 0 1 0 100 0)",
          "      ForkAssy.1 -> FORK-115 (ForkAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 400 0 0)",
          "        Blade.1 -> BLADE-116 (Blade.CATPart) @(1 0 0 0 1 0 0 0 1 0 -50 0)",
          "        Blade.2 -> BLADE-116 (Blade.CATPart) @(1 0 0 0 1 0 0 0 1 0 50 0)",
          "        Lug.2 -> LUG-112 (Lug.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 100)",
          "    WheelAssy.1 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 -500 0 0)",
          "      Rim.1 -> RIM-121 (Rim.CATPart)",
          "      Hub.1 -> HUB-122 (Hub.CATPart)",
          "    WheelAssy.2 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 500 0 0)",
          "      Rim.1 -> RIM-121 (Rim.CATPart)",
          "      Hub.1 -> HUB-122 (Hub.CATPart)",
          "    Saddle.1 -> SADDLE-130 (Saddle.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 600)",
          "= ok: 16 products in the tree of Bike.CATProduct"};
}

// The running programs whose first argument is iProgram (a peer program
// started through the store's link), as process id and their next argument
// (the action, or the file transfer's verb).
// A thread that is joined when it goes out of scope: a test that leaves
// early (a fatal failure, an exception) waits for its host run instead of
// ending the whole test program.
class JoinedThread {
 public:
  template <typename Function>
  explicit JoinedThread(Function&& iFunction) : m_Thread(std::forward<Function>(iFunction)) {}
  ~JoinedThread() { join(); }
  JoinedThread(const JoinedThread&) = delete;
  JoinedThread& operator=(const JoinedThread&) = delete;
  void join() {
    if (m_Thread.joinable()) m_Thread.join();
  }

 private:
  std::thread m_Thread;
};

inline std::vector<std::pair<pid_t, std::string>> PeerPrograms(const std::string& iProgram) {
  std::vector<std::pair<pid_t, std::string>> Programs;
  // Processes come and go while the folder is read: a step that fails ends
  // the walk instead of throwing.
  std::error_code Error;
  for (std::filesystem::directory_iterator It("/proc", Error), End; !Error && It != End; It.increment(Error)) {
    const std::string Name = It->path().filename().string();
    if (Name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string CommandLine = ReadBytes(It->path().string() + "/cmdline");
    const size_t iEnd = CommandLine.find('\0');
    if (iEnd == std::string::npos || CommandLine.substr(0, iEnd) != iProgram) continue;
    const size_t iActionEnd = CommandLine.find('\0', iEnd + 1);
    Programs.emplace_back(static_cast<pid_t>(std::stol(Name)), CommandLine.substr(iEnd + 1, iActionEnd - iEnd - 1));
  }
  return Programs;
}

// The host programs running, each with its script (the last word of its
// command line, after any option).
inline std::vector<std::pair<pid_t, std::string>> HostRuns() {
  std::vector<std::pair<pid_t, std::string>> Runs;
  std::error_code Error;
  for (std::filesystem::directory_iterator It("/proc", Error), End; !Error && It != End; It.increment(Error)) {
    const std::string Name = It->path().filename().string();
    if (Name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string CommandLine = ReadBytes(It->path().string() + "/cmdline");
    const size_t iEnd = CommandLine.find('\0');
    if (iEnd == std::string::npos || CommandLine.substr(0, iEnd) != HostProgram()) continue;
    if (!CommandLine.empty() && CommandLine.back() == '\0') CommandLine.pop_back();
    Runs.emplace_back(static_cast<pid_t>(std::stol(Name)), CommandLine.substr(CommandLine.rfind('\0') + 1));
  }
  return Runs;
}

// The demo user logged in through the login dialog (the password read from
// iPasswordFile): the script lines.
inline std::vector<std::string> DemoLoggedIn(const std::string& iPasswordFile) {
  return {"command KDNLoginCmd", "dialog KDNLoginDialog set KDNLoginUser demo",
          "dialog KDNLoginDialog set KDNLoginPassword @" + iPasswordFile,
          "dialog KDNLoginDialog set LoginDatabase DemoDB", "dialog KDNLoginDialog press OK"};
}

// The demo user logged in, the query dialog opened and the object of the
// class whose item_number is iNumber found there: the script lines.
inline std::vector<std::string> DemoObjectFound(const std::string& iPasswordFile, const std::string& iClass,
                                                const std::string& iNumber) {
  std::vector<std::string> Lines = DemoLoggedIn(iPasswordFile);
  Lines.insert(Lines.end(),
               {"header KDNGenWksQueryCmdHdr", "dialog KDNQueryDialog select KDNQueryList \"" + iClass + "\"",
                "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/" + iClass + "/item_number\" " + iNumber,
                "dialog KDNQueryDialog press OK"});
  return Lines;
}

// DemoObjectFound, then the object's structure loaded from its result line's
// context menu ("LoadStructure") and the query dialog closed: the object's
// window is the current one.
inline std::vector<std::string> DemoStructureLoaded(const std::string& iPasswordFile, const std::string& iClass,
                                                    const std::string& iNumber) {
  std::vector<std::string> Lines = DemoObjectFound(iPasswordFile, iClass, iNumber);
  Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/" + iClass +
                                 "/AttributeList\" 0 LoadStructure",
                             "close KDNQueryDialog"});
  return Lines;
}

// The bike's structure loaded (DemoStructureLoaded), then its drawing
// downloaded and opened in a window of its own, which is the current one.
inline std::vector<std::string> DemoBikeWithItsDrawingOpen(const std::string& iPasswordFile) {
  std::vector<std::string> Lines = DemoStructureLoaded(iPasswordFile, "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"query \"CAD Drawing\" item_number=BIKE-100-DRW", "download item_number=BIKE-100-DRW",
                             "local open item_number=BIKE-100-DRW"});
  return Lines;
}

// The bike loaded and the session saved locally; then the bike's product
// file in the exchange folder names the saddle by a file that is not there
// (a product saved when the saddle's file had another name), so that the
// restored session's saddle instance has no document: a broken link.
inline void DemoSavedWithoutTheSaddlesFile(const DemoStore& iStore) {
  std::vector<std::string> Lines = DemoStructureLoaded(iStore.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"answer OK", "command KDNLocalSaveCmd"});
  const ProgramRun R = iStore.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::string Path = iStore.Root() + "/xmap/Bike.CATProduct";
  std::string Bike = kdn_test::ReadFile(Path);
  const std::string Link = "Saddle.1\tfile\tSaddle.CATPart";
  const size_t iAt = Bike.find(Link);
  ASSERT_NE(iAt, std::string::npos) << Bike;
  Bike.replace(iAt, Link.size(), "Saddle.1\tfile\tSaddleOld.CATPart");
  // The edit comes after the save, as a later edit would: the exchange folder
  // tells a changed file by its time, which a fast run may leave within the
  // second of the save.
  const std::filesystem::file_time_type SavedAt = std::filesystem::last_write_time(Path);
  kdn_test::WriteFile(Path, Bike);
  std::filesystem::last_write_time(Path, SavedAt + std::chrono::seconds(2));
}

// DemoObjectFound, then the object's result line shown in a new PDM window
// (titled by the object, see "dump windows").
inline std::vector<std::string> DemoObjectInNewPdmWindow(const std::string& iPasswordFile, const std::string& iClass,
                                                         const std::string& iNumber) {
  std::vector<std::string> Lines = DemoObjectFound(iPasswordFile, iClass, iNumber);
  Lines.insert(Lines.end(), {"dialog KDNQueryDialog row \"OuterResultFrame/" + iClass + "/AttributeList\" 0",
                             "dialog KDNQueryDialog press OpenInNewPdmWindowButton"});
  return Lines;
}

// CATIA's settings in the folder "settings" of iRoot, written now, with the
// user option "OpenLinkedDocuments" (repository "KDNOptions") as given: the
// set-up line that points the session there.
inline std::string OpenLinkedDocumentsSetting(const std::string& iRoot, bool bOpenLinkedDocuments) {
  const std::string Settings = iRoot + "/settings";
  std::filesystem::create_directories(Settings);
  kdn_test::WriteFile(Settings + "/KDNOptions.settings", std::string("KDNSettingRepository 1\nint\tOpenLinkedDocuments\t") +
                                                            (bOpenLinkedDocuments ? "1" : "0") + "\n");
  return "set CATUserSettingPath " + Settings;
}

// The lines of a text.
inline std::vector<std::string> Lines(const std::string& iText) {
  std::vector<std::string> Result;
  size_t iStart = 0;
  while (iStart < iText.size()) {
    const size_t iEnd = iText.find('\n', iStart);
    Result.push_back(iText.substr(iStart, iEnd == std::string::npos ? std::string::npos : iEnd - iStart));
    if (iEnd == std::string::npos) break;
    iStart = iEnd + 1;
  }
  return Result;
}
// The lines as one text, each ended by a line feed.
inline std::string Joined(const std::vector<std::string>& iLines) {
  std::string Text;
  for (const std::string& Line : iLines) Text += Line + "\n";
  return Text;
}
// The text with every iOld in it replaced by iNew.
inline std::string ReplacedAll(std::string iText, const std::string& iOld, const std::string& iNew) {
  if (iOld.empty()) return iText;
  for (size_t iAt = iText.find(iOld); iAt != std::string::npos; iAt = iText.find(iOld, iAt + iNew.size()))
    iText.replace(iAt, iOld.size(), iNew);
  return iText;
}

inline std::string DemoStore::Normalised(const std::string& iLine) const {
  // A store without a folder leaves the line as it is (ReplacedAll of "").
  std::string Line = ReplacedAll(iLine, m_Root, "STORE");
  if (Line.rfind("  KDNDownloadedFiles.xml ", 0) == 0) Line = Line.substr(0, Line.rfind(' '));
  return Line;
}

inline std::vector<std::string> DemoStore::RunsAfter(const std::string& iMark) const {
  std::vector<std::string> Runs;
  for (const std::string& Line : Lines(Admin({"journal"}).output)) {
    if (Line.rfind("== run ", 0) != 0) continue;
    if (Line.find(iMark) != std::string::npos) {
      Runs.clear();
      continue;
    }
    const size_t iProgram = Line.find(Line.find(" soap ") != std::string::npos ? " soap " : " file ");
    const size_t iCall = Line.find('#', iProgram);
    if (iProgram != std::string::npos && iCall != std::string::npos)
      Runs.push_back(Line.substr(iProgram + 1, iCall - iProgram - 1));
  }
  return Runs;
}

inline std::map<std::string, std::string> DemoStore::LatestVersions() const {
  std::map<std::string, std::string> Latest;
  for (const std::string& Line : Lines(Admin({"dump"}).output)) {
    if (Line.rfind("file ", 0) != 0 || Line.find(" latest") == std::string::npos) continue;
    const size_t iVersion = Line.find(" version ");
    Latest[Line.substr(5, iVersion - 5)] = Line.substr(iVersion + 1, Line.find(" latest") - iVersion - 1);
  }
  return Latest;
}

// The lines of the output that begin with one of the prefixes, in order.
inline std::vector<std::string> LinesStartingWith(const std::string& iText, const std::vector<std::string>& iPrefixes) {
  std::vector<std::string> Result;
  for (const std::string& Line : Lines(iText))
    for (const std::string& Prefix : iPrefixes)
      if (Line.rfind(Prefix, 0) == 0) {
        Result.push_back(Line);
        break;
      }
  return Result;
}

// The lines of the iNth action echoed "> iEcho": the echo up to its summary.
inline std::vector<std::string> ActionOf(const std::string& iOutput, const std::string& iEcho, int iNth = 1) {
  std::vector<std::string> Result;
  bool bIn = false;
  for (const std::string& Line : Lines(iOutput)) {
    if (Line == "> " + iEcho && --iNth == 0) bIn = true;
    if (!bIn) continue;
    Result.push_back(Line);
    if (Line.rfind("= ", 0) == 0) break;
  }
  return Result;
}

// Whether the lines hold the line.
inline bool Has(const std::vector<std::string>& iLines, const std::string& iLine) {
  return std::find(iLines.begin(), iLines.end(), iLine) != iLines.end();
}
// Whether some line of the lines holds the text.
inline bool HasText(const std::vector<std::string>& iLines, const std::string& iText) {
  for (const std::string& Line : iLines)
    if (Line.find(iText) != std::string::npos) return true;
  return false;
}

// What "dump state" prints for a session at rest (its echo and summary
// included). bReadAtRest: the reader of the synchronisation context has
// left its "none" on the empty stack, as it does by design.
inline std::vector<std::string> CleanStateDump(bool bReadAtRest = false) {
  return {"> dump state",
          bReadAtRest ? "  synchronisation contexts: none pushed (at rest: none)"
                      : "  synchronisation contexts: none pushed",
          "  write switch: off",
          "  part number being loaded: none",
          "  drawing-related 3D file: no",
          "  application window: enabled",
          "  commands: none live",
          "  asynchronous request: none registered",
          "= ok: clean state"};
}

// The update dialog's output field as the iNth "dump dialog
// KDNUpdateParamsDialog" printed it: its whole line, the text quoted with
// its line breaks as "\n" ("" when that dump shows no such field).
inline std::string UpdateText(const std::string& iOutput, int iNth = 1) {
  for (const std::string& Line : ActionOf(iOutput, "dump dialog KDNUpdateParamsDialog", iNth))
    if (Line.find("editor \"UpdateText\"") != std::string::npos) return Line;
  return std::string();
}
// The text of that field, line by line ("(no output editor)" alone when the
// dump shows none).
inline std::vector<std::string> UpdateTextLines(const std::string& iOutput, int iNth = 1) {
  const std::string Key = "editor \"UpdateText\" read-only: \"";
  const std::string Line = UpdateText(iOutput, iNth);
  const size_t iAt = Line.find(Key);
  if (iAt == std::string::npos || Line.back() != '"') return {"(no output editor)"};
  std::vector<std::string> Lines(1);
  const std::string Text = Line.substr(iAt + Key.size(), Line.size() - iAt - Key.size() - 1);
  for (size_t i = 0; i < Text.size(); i++) {
    if (Text[i] == '\\' && i + 1 < Text.size()) {
      const char c = Text[++i];
      if (c == 'n')
        Lines.emplace_back();
      else
        Lines.back() += c;
    } else {
      Lines.back() += Text[i];
    }
  }
  return Lines;
}

// The BOM store of the peer (KDNPdmPeer/fixtures/bom.xml: parts loaded with
// their bill of materials) for a script the host runs: seeded, the demo
// user's password in a file, CATIA's settings that a new document is made
// under (a load creates the document of a part without one) and the part
// classes' expand entries of the PDM window:
//
//   kdn_host_test::BomStore Store;
//   ASSERT_TRUE(Store.SeedBom());
//   std::vector<std::string> Lines = Store.PartFound("Assembly", "ROBOT-100");
//   Lines.push_back(kdn_host_test::BomStore::LoadFromResultList("Assembly"));
//   ProgramRun Run = Store.RunHost(Lines);
class BomStore : public DemoStore {
 public:
  static std::string BomFixture() { return ReadBytes(kdn_test::SourceDir() + "/KDNPdmPeer/fixtures/bom.xml"); }
  std::string Settings() const { return Root() + "/settings"; }
  // The fixture's part classes.
  static std::vector<std::string> PartClasses() { return {"Assembly", "Component"}; }
  // The fixture text with the elements (attributes "<a name=...>") added to
  // each of its BOM lines, such as the quantity a site keeps on them.
  static void AddToBomLines(std::string& ioFixture, const std::string& iElements) {
    for (size_t iAt = ioFixture.find("class=\"Part BOM\""); iAt != std::string::npos;
         iAt = ioFixture.find("class=\"Part BOM\"", iAt + 1)) {
      const size_t iEnd = ioFixture.find("/>", iAt);
      ioFixture.replace(iEnd, 2, ">" + iElements + "</relation>");
    }
  }

  bool SeedBom(const std::string& iFixture = BomFixture()) {
    if (!SeedWithPassword(iFixture)) return false;
    std::filesystem::create_directories(Settings());
    kdn_test::WriteFile(Settings() + "/ProductStructure.settings", "KDNSettingRepository 1\nint\tIdentType\t1\n");
    kdn_test::WriteFile(Settings() + "/PartDocument.settings", "KDNSettingRepository 1\nint\tNewPartPanelMode\t1\n");
    return AddPartClassActions({"Expand", "MultipleExpand"});
  }
  // The PDM window's context entries of the actions ("CheckOut", ...) for the
  // part classes (all of them by default).
  bool AddPartClassActions(const std::vector<std::string>& iActions,
                           const std::vector<std::string>& iClasses = PartClasses()) const {
    return AddToObjectClasses(iClasses, ContextActions(iActions));
  }
  // The BOM fixture text with a class of CATIA drawings (its schema entries
  // iElements, such as context actions) that parts hold by the
  // part-to-document relation, and the further classes iMoreClasses (XML
  // text) beside it; false when the fixture lacks the places they go.
  static bool AddDrawingClass(std::string& ioFixture, const std::string& iElements,
                              const std::string& iMoreClasses = "") {
    const size_t iClasses = ioFixture.find("<!-- Each expand direction");
    if (iClasses == std::string::npos) return false;
    ioFixture.insert(iClasses, "<objectClass name=\"CAD Drawing\" fileType=\"CATDrawing\">\n" + iElements +
                                   "  </objectClass>\n  " + iMoreClasses);
    return ReplaceText(ioFixture, "right=\"CAD Product|CAD Part\"\n                 leftToRight=\"Part Document\"",
                       "right=\"CAD Product|CAD Part|CAD Drawing\"\n                 leftToRight=\"Part Document\"");
  }
  // The script lines: CATIA's settings, the demo user logged in through the
  // login dialog, the part of the class with the part number found in the
  // query dialog.
  std::vector<std::string> PartFound(const std::string& iClass, const std::string& iNumber) const {
    std::vector<std::string> Lines = {"set CATUserSettingPath " + Settings()};
    const std::vector<std::string> Found = DemoObjectFound(PasswordFile(), iClass, iNumber);
    Lines.insert(Lines.end(), Found.begin(), Found.end());
    return Lines;
  }
  // The script line: "LoadStructure" from the context menu of the query
  // dialog's first result line of the class.
  static std::string LoadFromResultList(const std::string& iClass) {
    return "dialog KDNQueryDialog menu \"OuterResultFrame/" + iClass + "/AttributeList\" 0 LoadStructure";
  }
};

// The names of the CATIA files (".CAT") in the store's exchange folder,
// sorted.
inline std::vector<std::string> StoreCatiaFiles(const DemoStore& iStore) {
  std::vector<std::string> Names;
  std::error_code Ignored;
  for (const auto& Entry : std::filesystem::directory_iterator(iStore.Root() + "/xmap", Ignored)) {
    const std::string Name = Entry.path().filename().string();
    if (Name.find(".CAT") != std::string::npos) Names.push_back(Name);
  }
  std::sort(Names.begin(), Names.end());
  return Names;
}
// The contents of the files in the store's vault.
inline std::set<std::string> StoreVaultContents(const DemoStore& iStore) {
  std::set<std::string> Vault;
  std::error_code Ignored;
  for (const auto& Entry : std::filesystem::recursive_directory_iterator(iStore.Root() + "/peer.db.vault", Ignored))
    if (Entry.is_regular_file()) Vault.insert(ReadBytes(Entry.path().string()));
  return Vault;
}
// The lines of a dump that name a CATIA file.
inline std::vector<std::string> CatiaFileLines(const std::vector<std::string>& iDump) {
  std::vector<std::string> Result;
  for (const std::string& Line : iDump)
    if (Line.find(".CAT") != std::string::npos) Result.push_back(Line);
  return Result;
}

}  // namespace kdn_host_test

#endif
