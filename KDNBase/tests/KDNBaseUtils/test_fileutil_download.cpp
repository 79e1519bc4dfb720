// The download decision: one table over the states a file of the load can be
// in (absent, unchanged, changed in the exchange folder, read-only, open in
// the session, a link), the decision on locally modified files, and the
// cases in which a user's file must survive an overwrite that goes wrong.

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>

#include "CATListOfCATUnicodeString.h"
#include "CATDlgNotifyDriver.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATSessionServices.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "CATMsgCatalog.h"
#include "KDNDataSourceTestSupport.h"
#include "KDNDumpFakes.h"
#include "KDNFakeNodes.h"
#include "KDNFileUtil.h"
#include "KDNFileUtilExMapTestSupport.h"
#include "KDNFileUtilPdmTestNode.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNILoadCtx.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNLoadRegistryTestSupport.h"
#include "KDNLoadMode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNStubGlobal.h"
#include "KDNStubLoadCtx.h"
#include "KDNTestSupport.h"

namespace fileutil_download_tests {

using namespace kdn_exmap_test;
using kdn_test::kAssertionFailed;
using kdn_test::Outcome;

const char* const kPdmDate = "2024-01-15T12:00:00";

std::string KeyOf(const CATBaseUnknown_var& spObject) {
  KDNINodeAttributes_var spNode = spObject;
  CATUnicodeString usKey;
  if (!!spNode) spNode->GetKey(&usKey);
  return usKey.ConvertToStdString();
}

class DownloadTest : public ExMapTest {
 protected:
  void SetUp() override {
    ExMapTest::SetUp();
    KDNGlobVarsUtil::SetUseBatchMode();
  }
  void TearDown() override {
    CloseDocuments();
    CATDlgNotifyDriver::Reset();
    if (m_pGlobal) {
      KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
      m_pGlobal->Release();
      m_pGlobal = nullptr;
    }
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
    KDNGlobVarsUtil::UnSetUseBatchMode();
    m_Objects.RemoveAll();
    m_Nodes.clear();
    ExMapTest::TearDown();
  }

  // A file object of the load; its file name is the key, its PDM
  // modification date ("KdnLastUpdate") kPdmDate. The user may edit it
  // ("KdnIsEditAllowed") unless the test says otherwise.
  KDNFileUtilPdmTestNode& AddObject(const std::string& sName) {
    KDNFileUtilPdmTestNode* pNode = nullptr;
    m_Objects.Append(KDNFileUtilPdmTestNode::Make(sName.c_str(), "CAD Part", &pNode));
    pNode->m_Info["KdnIsEditAllowed"] = "true";
    pNode->m_Info[KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString()] = sName;
    pNode->m_Info["KdnLastUpdate"] = kPdmDate;
    m_Nodes[sName] = pNode;
    return *pNode;
  }
  void PdmDate(const std::string& sName, const std::string& sDate) { m_Nodes[sName]->m_Info["KdnLastUpdate"] = sDate; }

  // A document of the session at the file's exchange-folder path (with bCgr
  // its cgr document "<name>.cgr"). Writing the document leaves the file's
  // bytes and modification time as they were (none: the document's file
  // stays). With bLocked the session holds the document twice locked, so
  // that taking it out of the session fails; bModified gives it unsaved
  // changes.
  CATDocument* OpenInSession(const std::string& sName, bool bModified = false, bool bLocked = false,
                             bool bCgr = false) {
    const fs::path Path = ExMapFile(bCgr ? sName + ".cgr" : sName);
    const bool bExisted = fs::exists(fs::symlink_status(Path));
    const std::string sBytes = bExisted ? Content(Path.filename().string()) : std::string();
    const long long iModified = MTime(Path);
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New(bCgr ? "cgr" : "Part", pDocument));
    if (!pDocument) return nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, Path.string().c_str()));
    m_Documents.push_back(Path.string());
    if (bExisted) {
      WriteExMapFile(Path.filename().string(), sBytes);
      SetTimes(Path, -1, iModified);
    }
    if (bModified) pDocument->SetDirty(TRUE);
    if (bLocked) {
      EXPECT_EQ(S_OK, ::CATLockDocument(*pDocument));
      EXPECT_EQ(S_OK, ::CATLockDocument(*pDocument));
    }
    return pDocument;
  }
  // Whether the session still holds the document at the file's path.
  static bool StillInSession(const fs::path& Path) {
    CATDocument* pDocument = nullptr;
    const HRESULT hr = CATDocumentServices::GetDocumentInSession(Path.string().c_str(), pDocument);
    return SUCCEEDED(hr) && pDocument && pDocument->StorageName().ConvertToStdString() == Path.string();
  }
  // Takes the documents of OpenInSession out of the session.
  void CloseDocuments() {
    for (const std::string& sPath : m_Documents) {
      CATDocument* pDocument = nullptr;
      if (!StillInSession(sPath) || FAILED(CATDocumentServices::GetDocumentInSession(sPath.c_str(), pDocument)))
        continue;
      while (pDocument->GetLockCount() > 0) ::CATUnLockDocument(*pDocument);
      EXPECT_EQ(S_OK, CATDocumentServices::Remove(*pDocument)) << sPath;
    }
    m_Documents.clear();
  }
  KDNFileUtilPdmTestNode& NodeOf(const std::string& sName) { return *m_Nodes[sName]; }
  // A KdnInfo entry of the object ("<none>" when it has none).
  std::string InfoOf(const std::string& sName, const char* iEntry) {
    const auto Found = m_Nodes[sName]->m_Info.find(iEntry);
    return Found == m_Nodes[sName]->m_Info.end() ? "<none>" : Found->second;
  }

  // Interactive mode with a session object: the user in front of the
  // message boxes answers from the queue.
  void Interactive(bool bAnswer);
  // The message boxes shown since the last call.
  static std::vector<CATDlgNotifyDriver::Box> Boxes() { return CATDlgNotifyDriver::TakeShownBoxes(); }
  static std::string PromptText(const char* iKey, const std::string& iParameter = std::string()) {
    const CATUnicodeString usParameter = iParameter.c_str();
    return CATMsgCatalog::BuildMessage("KDNUserPrompts", iKey, iParameter.empty() ? NULL : &usParameter,
                                       iParameter.empty() ? 0 : 1, "")
        .ConvertToStdString();
  }
  // A file downloaded at kPdmDate, unchanged since.
  void Downloaded(const std::string& sName, const std::string& sContent) {
    WriteExMapFile(sName, sContent);
    SetTimes(ExMapFile(sName), -1, Utc(2024, 1, 15));
    ASSERT_EQ("ok", Outcome(KDNGlobVarsUtil::SetDownloadedFileInformation(sName.c_str(), kPdmDate)));
  }
  // ... and then changed by the user.
  void ChangedLocally(const std::string& sName, const std::string& sContent) {
    Downloaded(sName, "as downloaded");
    WriteExMapFile(sName, sContent);
    SetTimes(ExMapFile(sName), -1, Utc(2024, 2, 1));
  }
  void Settings(const std::string& sSettings) {
    m_SchemaXml.Add("<settings>" + sSettings + "</settings>");
    InstallSchema();
  }
  static std::string Setting(const char* iName, const char* iValue) {
    return std::string("<setting name=\"") + iName + "\" value=\"" + iValue + "\"/>";
  }

  // Runs the decision over the objects; the keys of the objects to download.
  std::vector<std::string> Decide(CATHashTabKDNHashTableStringValue* pHt = nullptr) {
    CATListValCATBaseUnknown_var ToDownload;
    m_InSession.RemoveAll();
    m_InSession.Append("stale entry");
    m_sOutcome = Outcome(KDNFileUtil::CollectAllFilesWhereDownloadNecessary(
        m_Objects, &ToDownload, &m_InSession, 0, 0, 0, NULL_var, m_bRestoreBackups, NULL, pHt, NULL,
        static_cast<KDNLoadMode>(0), NULL));
    std::vector<std::string> Keys;
    for (int i = 1; i <= ToDownload.Size(); i++) Keys.push_back(KeyOf(ToDownload[i]));
    return Keys;
  }
  std::vector<std::string> InSession() const {
    std::vector<std::string> Names;
    for (int i = 1; i <= m_InSession.Size(); i++) Names.push_back(m_InSession[i].ConvertToStdString());
    return Names;
  }
  std::string Content(const std::string& sName) const {
    std::ifstream In(ExMapFile(sName), std::ios::binary);
    if (!In) return "<none>";
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  }
  void ClearExMap() {
    std::vector<fs::path> Entries;
    for (const auto& Entry : fs::directory_iterator(m_ExMap)) Entries.push_back(Entry.path());
    for (const fs::path& Entry : Entries) fs::remove(Entry);
    m_bRestoreBackups = 0;
  }
  static std::string Aside(const std::string& sName) {
    return KDNFileUtil::GetSetAsideFileName(sName.c_str()).ConvertToStdString();
  }

  CATListValCATBaseUnknown_var m_Objects;
  std::map<std::string, KDNFileUtilPdmTestNode*> m_Nodes;  // held by m_Objects
  std::vector<std::string> m_Documents;                     // paths of OpenInSession
  CATBaseUnknown* m_pGlobal = nullptr;
  CATListValCATUnicodeString m_InSession;
  std::string m_sOutcome;
  unsigned char m_bRestoreBackups = 0;
};

using Keys = std::vector<std::string>;

// The session object, telling what it was told of documents kept open.
class DownloadTestGlobal : public KDNStubGlobal {
  CATDeclareClass;

 public:
  std::vector<std::string> m_Told;
  HRESULT AddFileOpenedInCatiaInfo(const CATUnicodeString& usFileName) override {
    m_Told.push_back("modified " + usFileName.ConvertToStdString());
    return S_OK;
  }
  HRESULT AddFileOpenedInCatiaAndOutdatedInfo(const CATUnicodeString& usFileName) override {
    m_Told.push_back("outdated " + usFileName.ConvertToStdString());
    return S_OK;
  }
};
CATImplementClass(DownloadTestGlobal, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIGlobal, DownloadTestGlobal);

void DownloadTest::Interactive(bool bAnswer) {
  KDNGlobVarsUtil::UnSetUseBatchMode();
  if (!m_pGlobal) {
    m_pGlobal = new DownloadTestGlobal;
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_pGlobal);
  }
  CATDlgNotifyDriver::Reset();
  CATDlgNotifyDriver::QueueAnswer(bAnswer ? CATDlgNotifyDriver::Yes : CATDlgNotifyDriver::No);
}

// In interactive mode the session object hears of documents that stay open
// while modified or outdated; without it the decision cannot be made.
TEST_F(DownloadTest, TheSessionObjectHearsOfDocumentsKeptOpen) {
  Settings(Setting("OverwriteModifiedBehavior", "Keep"));
  KDNGlobVarsUtil::UnSetUseBatchMode();
  AddObject("mod.CATPart");
  OpenInSession("mod.CATPart", true);
  AddObject("old.CATPart").m_Info["KdnOutdated"] = "true";
  OpenInSession("old.CATPart", false, true);
  AddObject("closed.CATPart").m_Info["KdnOutdated"] = "true";
  Downloaded("closed.CATPart", "c");
  OpenInSession("closed.CATPart");
  PdmDate("closed.CATPart", "2025-01-01T00:00:00");

  EXPECT_EQ(Keys{}, Decide());
  EXPECT_NE("ok", m_sOutcome);  // no session object

  DownloadTestGlobal* pGlobal = new DownloadTestGlobal;
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(pGlobal);
  EXPECT_EQ(Keys{"closed.CATPart"}, Decide());
  EXPECT_EQ("ok", m_sOutcome);
  EXPECT_EQ((Keys{"mod.CATPart", "old.CATPart"}), InSession());
  EXPECT_EQ((Keys{"modified mod.CATPart", "outdated old.CATPart"}), pGlobal->m_Told);
  // The closed document's object is no longer outdated; the others stay open.
  EXPECT_EQ("false", InfoOf("closed.CATPart", "KdnOutdated"));
  EXPECT_FALSE(StillInSession(ExMapFile("closed.CATPart")));
  EXPECT_TRUE(StillInSession(ExMapFile("mod.CATPart")));
  EXPECT_TRUE(StillInSession(ExMapFile("old.CATPart")));
  EXPECT_EQ("true", InfoOf("old.CATPart", "KdnOutdated"));
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
  pGlobal->Release();
}

// A document of the file's name opened from another folder stands for the
// file in the session: the user is told once which document the session
// uses, whether it stays (it cannot be taken out) or is taken out.
TEST_F(DownloadTest, ADocumentOfTheNameFromAnotherFolderIsToldOfOnce) {
  const fs::path Elsewhere = m_Folder / "elsewhere";
  fs::create_directories(Elsewhere);
  for (const bool bLocked : {true, false}) {
    const std::string Name = bLocked ? "kept.CATPart" : "gone.CATPart";
    SCOPED_TRACE(Name);
    m_Objects.RemoveAll();
    AddObject(Name);
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
    ASSERT_TRUE(pDocument != nullptr);
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (Elsewhere / Name).string().c_str()));
    m_Documents.push_back((Elsewhere / Name).string());
    if (bLocked) {
      ASSERT_EQ(S_OK, ::CATLockDocument(*pDocument));
      ASSERT_EQ(S_OK, ::CATLockDocument(*pDocument));
    }
    CATListValCATUnicodeString Errors, Warnings, Infos;
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
    EXPECT_EQ(bLocked ? Keys{} : Keys{Name}, Decide());
    EXPECT_EQ(bLocked ? Keys{Name} : Keys{}, InSession());
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
    int iTold = 0;
    for (int i = 1; i <= Infos.Size(); i++)
      if (Infos[i].ConvertToStdString().find(Name) != std::string::npos) iTold++;
    EXPECT_EQ(1, iTold) << "DocumentInSessionNotInExMap_1148";
    EXPECT_EQ(bLocked, StillInSession(Elsewhere / Name));
  }
}

// One row per state of a file; each object is decided alone, with modified
// files kept by the schema so that no one is asked.
// A file found in the session through its cgr document may be another
// version of the one being loaded: the load registry's file object under the
// file's object information ("<name>/<PDM class>") is compared with it. The
// registry's own version passes; another one, without a load context to
// settle it, fails the decision with the clash message; a name the registry
// does not know is no clash.
TEST_F(DownloadTest, AFileFoundThroughItsCgrDocumentIsCheckedAgainstTheRegisteredVersion) {
  // The schema has the session's cgr documents stand for their CATParts.
  m_SchemaXml.Add("<checkCatPartsInVisuMode value=\"true\"/>");
  InstallSchema();
  ASSERT_EQ(S_OK, KDNStoreSession({{"CATPartType", "CATPart"}}));
  // The registry finds its nodes in the session's container.
  KDNGlobVarsUtil::UnSetUseBatchMode();
  KDNGVFakeGlobal* pGlobal = KDNGVInstallGlobal();
  KDNGVFakePdmNodeCont* pCont = KDNGVFakePdmNodeCont::New();
  pGlobal->m_spPdmNodeCont = pCont;
  pCont->Release();
  // File objects that describe themselves, with the versions the server
  // sends: the clash message names both.
  KDNFileUtilPdmTestNode* pOther = nullptr;
  const KDNIPdmNode_var spOther = KDNFileUtilPdmTestNode::Make("bolt-v1", "CAD Part", &pOther);
  pOther->m_Info["KdnVersion"] = "1";
  pCont->m_Nodes.push_back({"bolt-v1", spOther});
  AddObject("bolt.CATPart").m_Info["KdnVersion"] = "2";
  // Only the cgr document of the CATPart is open, and it stays.
  OpenInSession("bolt.CATPart", false, true, true);
  pCont->m_Nodes.push_back({"bolt.CATPart", KDNIPdmNode_var(m_Objects[1])});
  struct Row {
    const char* pcRegistered;  // key under "bolt/CATPart"; null: none
    const char* pcOutcome;
  } Rows[] = {{"bolt.CATPart", "ok"},
              {nullptr, "ok"},
              {"bolt-v1", "KDNMessageUtil.LoadedInDifferentVersion_1161 bolt.CATPart"}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcRegistered ? r.pcRegistered : "none");
    std::vector<kdn_loadreg_test::Link> Links;
    if (r.pcRegistered) Links.push_back({"PdmObjNameToPdmFile", "bolt/CATPart", r.pcRegistered});
    ASSERT_EQ(S_OK, kdn_loadreg_test::Restore(Links));
    EXPECT_EQ(Keys{}, Decide());
    EXPECT_EQ(m_sOutcome, r.pcOutcome);
  }
  g_KDNLoadManager.CleanAllHashtables();
}

TEST_F(DownloadTest, TheDecisionOverFileStates) {
  Settings(Setting("OverwriteModifiedBehavior", "Keep"));
  // Who changed an object last and when: the no-file message names them.
  ASSERT_EQ(S_OK,
            KDNStoreSession({{"LastModifiedByAttrName", "modified_by"}, {"LastModifiedOnAttrName", "modified_on"}}));
  struct Row {
    const char* pcState;
    std::function<void()> Prepare;
    bool bDownload;
    bool bInSessionList;
    const char* pcContentAfter;  // null: not checked
  };
  const std::string N = "p.CATPart";
  const Row Rows[] = {
      {"absent, never downloaded", [] {}, true, false, "<none>"},
      {"present but never recorded", [&] { WriteExMapFile(N, "stray"); }, true, false,
       "<none>"},
      {"recorded, then deleted", [&] {
         Downloaded(N, "x");
         fs::remove(ExMapFile(N));
       }, true, false, "<none>"},
      {"unchanged", [&] { Downloaded(N, "same"); }, false, false, "same"},
      {"changed in PDM", [&] {
         Downloaded(N, "old");
         PdmDate(N, "2024-01-15T12:00:01");
       }, true, false, "<none>"},
      {"date differs only in format", [&] {
         Downloaded(N, "old");
         PdmDate(N, "2024-01-15 12:00:00");
       }, true, false, nullptr},
      {"locally modified (kept)", [&] { ChangedLocally(N, "mine"); }, false, false,
       "mine"},
      {"read-only, unchanged", [&] {
         Downloaded(N, "ro");
         ::chmod(ExMapFile(N).c_str(), 0444);
       }, false, false, "ro"},
      {"read-only, modified (kept)", [&] {
         ChangedLocally(N, "ro mine");
         ::chmod(ExMapFile(N).c_str(), 0444);
       }, false, false, "ro mine"},
      {"open in session, can be closed", [&] {
         Downloaded(N, "same");
         OpenInSession(N);
       }, false, false, "same"},
      {"open in session, can be closed, changed in PDM", [&] {
         Downloaded(N, "old");
         OpenInSession(N);
         PdmDate(N, "2025-01-01T00:00:00");
       }, true, false, nullptr},
      {"open in session, stays", [&] {
         Downloaded(N, "old");
         OpenInSession(N, false, true);
         PdmDate(N, "2025-01-01T00:00:00");
       }, false, true, "old"},
      {"open in session with unsaved changes", [&] {
         Downloaded(N, "old");
         OpenInSession(N, true);
         PdmDate(N, "2025-01-01T00:00:00");
       }, false, true, "old"},
      {"a link in the folder", [&] {
         fs::create_symlink(m_Canaries / "secret.CATPart", ExMapFile(N));
         ASSERT_EQ("ok", Outcome(KDNGlobVarsUtil::SetDownloadedFileInformation(N.c_str(), kPdmDate)));
       }, false, false, nullptr},
      {"no file in PDM", [&] { NodeOf(N).m_Info["KdnHasFile"] = "false"; }, false, false, nullptr},
      {"file information unreadable", [&] { NodeOf(N).m_Info.erase("KdnLastUpdate"); }, false, false,
       nullptr},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcState);
    CloseDocuments();
    ClearExMap();
    m_Objects.RemoveAll();
    AddObject(N);
    NodeOf(N).m_Attributes["modified_by"] = "alice";
    NodeOf(N).m_Attributes["modified_on"] = "2024-01-15";
    r.Prepare();
    CATListValCATUnicodeString Errors, Warnings, Infos;
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
    CATDocument* pDocument = nullptr;
    const bool bDocModified = SUCCEEDED(CATDocumentServices::GetDocumentInSession(ExMapFile(N).c_str(), pDocument)) &&
                              pDocument && pDocument->IsDirty();
    const Keys Download = Decide();
    ASSERT_EQ("ok", m_sOutcome);
    EXPECT_EQ(r.bDownload ? Keys{N} : Keys{}, Download);
    EXPECT_EQ(r.bInSessionList ? Keys{N} : Keys{}, InSession());
    if (r.pcContentAfter) EXPECT_EQ(r.pcContentAfter, Content(N));
    // What a download replaces waits under the set-aside name.
    if (r.bDownload && r.pcContentAfter && std::string(r.pcContentAfter) == "<none>")
      EXPECT_TRUE(Content(Aside(N)) == "<none>" || !fs::exists(ExMapFile(N)));
    // Nothing was asked, and a file that is used as it lies counts as downloaded.
    EXPECT_TRUE(Boxes().empty());
    if (!r.bDownload && !r.bInSessionList && InfoOf(N, "KdnHasFile") != "false" &&
        InfoOf(N, "KdnLastUpdate") != "<none>")
      EXPECT_EQ("true", InfoOf(N, "KdnDownloaded"));
    // A document with unsaved changes is never taken out of the session.
    if (bDocModified) EXPECT_TRUE(StillInSession(ExMapFile(N)));
    // An object without a file (or whose file cannot be told) is reported
    // once in the information list; every other state tells nothing of it.
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
    const std::string Told = kdn_test::Join(Errors) + kdn_test::Join(Warnings) + kdn_test::Join(Infos);
    const bool bNoFile = InfoOf(N, "KdnHasFile") == "false" || InfoOf(N, "KdnLastUpdate") == "<none>";
    EXPECT_EQ(bNoFile ? "The PDM object \"p.CATPart\" holds no file (last changed by \"alice\" on \"2024-01-15\")."
                      : "",
              Told);
  }
}

// A document of another authoring tool is judged by the file PDM holds for it
// ("bracket.prt"), not by the CATPart made of it in the exchange folder: an
// unchanged native file is not fetched again, one changed in PDM is.
TEST_F(DownloadTest, AnotherToolsFileIsJudgedByItsNativeName) {
  m_SchemaXml.Add("<checkForCadOwner value=\"true\"/>");
  Settings(Setting("OverwriteModifiedBehavior", "Keep"));
  ASSERT_EQ(S_OK, KDNStoreSession({{"ExternalCadFormatAttr", "native_file"}}));
  struct Row {
    const char* pcState;
    const char* pcPdmDate;
    bool bDownload;
  } Rows[] = {
      {"unchanged in PDM", kPdmDate, false},
      {"changed in PDM", "2024-03-01T08:00:00", true},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcState);
    ClearExMap();
    m_Objects.RemoveAll();
    KDNFileUtilPdmTestNode& Node = AddObject("bracket.prt");
    Node.m_Attributes["authoring_tool"] = "NX";
    Node.m_Attributes["native_file"] = "bracket.prt";
    Node.m_Info["KdnExternalFileObjectId"] = "EX";
    PdmDate("bracket.prt", r.pcPdmDate);
    Downloaded("bracket.prt", "native");
    WriteExMapFile("bracket.CATPart", "made of it");
    EXPECT_EQ(r.bDownload ? Keys{"bracket.prt"} : Keys{}, Decide());
    ASSERT_EQ("ok", m_sOutcome);
    EXPECT_EQ(r.bDownload ? "<none>" : "true", InfoOf("bracket.prt", "KdnDownloaded"));
  }
}

// A download through a link would write outside the folder: the link is set
// aside first (not followed), so the download makes a regular file.
TEST_F(DownloadTest, ALinkInTheWayIsSetAsideNotFollowed) {
  Settings(Setting("OverwriteModifiedBehavior", "Keep"));
  const std::string N = "p.CATPart";
  AddObject(N);
  fs::create_symlink(m_Canaries / "secret.CATPart", ExMapFile(N));
  EXPECT_EQ(Keys{N}, Decide());
  EXPECT_FALSE(fs::exists(fs::symlink_status(ExMapFile(N))));
  EXPECT_TRUE(fs::is_symlink(ExMapFile(Aside(N))));
  // A failed download gives the link back.
  EXPECT_EQ("ok", Outcome(KDNFileUtil::EndOverwriteOfModifiedFile(N.c_str(), 0)));
  EXPECT_TRUE(fs::is_symlink(ExMapFile(N)));
}

// A server file named like one of the exchange folder's own files fails the
// decision before anything of the folder is set aside or deleted for it; the
// user learns which name was refused.
TEST_F(DownloadTest, NamesOfTheSystemsOwnFilesAreNeverDecidedOn) {
  Settings(Setting("OverwriteModifiedBehavior", "Overwrite"));
  for (const std::string N : {"KDNSessionContent.kdn", "KdnRequest.xml", "AsyncPdmRequestRunning",
                              "KDNUsedAttrVals.xml", "p.CATPart.KDNSETASIDE"}) {
    SCOPED_TRACE(N);
    ClearExMap();
    m_Objects.RemoveAll();
    WriteExMapFile(N, "ours");
    AddObject(N);
    EXPECT_EQ(Keys{}, Decide());
    EXPECT_EQ("KDNMessageUtil.FileNameFromPdmNotAllowed_1441 " + N, m_sOutcome);
    EXPECT_EQ("ours", Content(N));
    EXPECT_FALSE(fs::exists(ExMapFile(Aside(N))));
  }
}

TEST_F(DownloadTest, ArgumentsAndEmptyLoads) {
  CATListValCATBaseUnknown_var Empty, ToDownload;
  ToDownload.Append(KDNFakePdmObjNode::Make("earlier", "earlier"));
  CATListValCATUnicodeString InSession;
  InSession.Append("stale");
  EXPECT_EQ("ok", Outcome(KDNFileUtil::CollectAllFilesWhereDownloadNecessary(
                      Empty, &ToDownload, &InSession, 0, 0, 0, NULL_var, 0, NULL, NULL, NULL,
                      static_cast<KDNLoadMode>(0), NULL)));
  EXPECT_EQ(1, ToDownload.Size());
  EXPECT_EQ(0, InSession.Size());
  EXPECT_EQ(kAssertionFailed + "pCatiaFilesToDownload != NULL",
            Outcome(KDNFileUtil::CollectAllFilesWhereDownloadNecessary(Empty, NULL, NULL, 0, 0, 0, NULL_var, 0, NULL,
                                                                       NULL, NULL, static_cast<KDNLoadMode>(0),
                                                                       NULL)));
  unsigned char bNecessary = 7;
  EXPECT_EQ(kAssertionFailed + "pbDownloadIsNecessary != NULL",
            Outcome(KDNFileUtil::DownloadIsNecessary(KDNIPdmNode_var(ToDownload[1]), NULL)));
  EXPECT_NE("ok", Outcome(KDNFileUtil::DownloadIsNecessary(NULL_var, &bNecessary)));
  // The phases that widen the load pass their failure on.
  CATListValCATBaseUnknown_var One;
  One.Append(KDNFakePdmObjNode::Make("a", "a"));
  EXPECT_NE("ok", Outcome(KDNFileUtil::CollectAllFilesWhereDownloadNecessary(
                      One, &ToDownload, NULL, 0, 1, 0, NULL_var, 0, NULL, NULL, NULL, static_cast<KDNLoadMode>(0),
                      NULL)));
}

// A current object whose CAD item lists specific CAD files is fetched for
// them, and the table names its file once.
TEST_F(DownloadTest, SpecificCadFilesAreFetchedForCurrentFiles) {
  Settings(Setting("OverwriteModifiedBehavior", "Keep"));
  AddObject("multi.CATPart").m_Info["KdnSpecificCadFiles"] = "a.jt||ts=1";
  AddObject("plain.CATPart");
  Downloaded("multi.CATPart", "m");
  Downloaded("plain.CATPart", "p");
  CATHashTabKDNHashTableStringValue Ht(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 7);
  EXPECT_EQ(Keys{"multi.CATPart"}, Decide(&Ht));
  EXPECT_EQ(Keys{"multi.CATPart"}, Decide(&Ht));
  CATUnicodeString usValue;
  EXPECT_EQ("ok", Outcome(KDNHtUtil::GetValue(Ht, "multi.CATPart", &usValue)));
  EXPECT_EQ("multi.CATPart", usValue.ConvertToStdString());
  EXPECT_EQ(1, Ht.Size());
  KDNHashTableUtil::RemoveAll(&Ht, 1);

  unsigned char bNecessary = 7;
  EXPECT_EQ("ok", Outcome(KDNFileUtil::DownloadIsNecessary(KDNIPdmNode_var(m_Objects[1]), &bNecessary)));
  EXPECT_EQ(1, bNecessary);
  EXPECT_EQ("ok", Outcome(KDNFileUtil::DownloadIsNecessary(KDNIPdmNode_var(m_Objects[2]), &bNecessary)));
  EXPECT_EQ(0, bNecessary);

  // A locally modified file that is kept is still fetched for its specific
  // CAD files; its own content stays the user's.
  ChangedLocally("multi.CATPart", "mine");
  EXPECT_EQ(Keys{"multi.CATPart"}, Decide());
  EXPECT_EQ("mine", Content("multi.CATPart"));

  // So is one whose document stays open in the session; the table names it.
  Downloaded("multi.CATPart", "m");
  OpenInSession("multi.CATPart", false, true);
  EXPECT_EQ(Keys{"multi.CATPart"}, Decide(&Ht));
  EXPECT_EQ(Keys{"multi.CATPart"}, InSession());
  EXPECT_EQ("ok", Outcome(KDNHtUtil::GetValue(Ht, "multi.CATPart", &usValue)));
  EXPECT_EQ("m", Content("multi.CATPart"));
  KDNHashTableUtil::RemoveAll(&Ht, 1);
  CloseDocuments();
}

// A backup from before the load comes back only where no file of the name is;
// an existing file is never replaced by it.
TEST_F(DownloadTest, BackupsComeBackWithoutReplacingAFile) {
  Settings(Setting("OverwriteModifiedBehavior", "Keep"));
  AddObject("back.CATPart");
  AddObject("both.CATPart");
  Downloaded("back.CATPart", "backup");
  fs::rename(ExMapFile("back.CATPart"), ExMapFile("KDNBACKUP_back.CATPart"));
  Downloaded("both.CATPart", "current");
  WriteExMapFile("KDNBACKUP_both.CATPart", "old backup");
  m_bRestoreBackups = 1;
  EXPECT_EQ(Keys{}, Decide());
  EXPECT_EQ("backup", Content("back.CATPart"));
  EXPECT_EQ("current", Content("both.CATPart"));
  EXPECT_EQ("old backup", Content("KDNBACKUP_both.CATPart"));
}

// What one file's decision changes in the folder is seen by the next: the
// backup given back for the first of two versions of a file is set aside,
// not overwritten, when the second version is fetched.
TEST_F(DownloadTest, AFileGivenBackByOneDecisionIsSetAsideByTheNext) {
  Downloaded("twice.CATPart", "backup");
  fs::rename(ExMapFile("twice.CATPart"), ExMapFile("KDNBACKUP_twice.CATPart"));
  AddObject("twice.CATPart");
  AddObject("twice.CATPart");
  PdmDate("twice.CATPart", "2024-03-01T00:00:00");  // the second object's
  m_bRestoreBackups = 1;
  EXPECT_EQ(Keys{"twice.CATPart"}, Decide());
  EXPECT_EQ("<none>", Content("twice.CATPart"));
  EXPECT_EQ("backup", Content(Aside("twice.CATPart")));
  EXPECT_EQ("<none>", Content("KDNBACKUP_twice.CATPart"));
}

// A load context that keeps what the decision records in it.
class DownloadTestLoadCtx : public KDNStubLoadCtx {
  CATDeclareClass;

 public:
  std::map<std::string, std::vector<std::string>> m_Sets;  // set -> "name=key"
  std::map<std::string, std::string> m_Texts;

  using KDNStubLoadCtx::GetAttr;
  using KDNStubLoadCtx::SetAttr;
  HRESULT SetAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,
                  const CATBaseUnknown_var& spValue) override {
    m_Sets[usAttrName.ConvertToStdString()].push_back(usNvKey.ConvertToStdString() + "=" + KeyOf(spValue));
    return S_OK;
  }
  HRESULT GetAttr(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue) override {
    const auto Found = m_Texts.find(usAttrName.ConvertToStdString());
    if (Found == m_Texts.end()) return E_FAIL;
    *pusValue = Found->second.c_str();
    return S_OK;
  }
  CATUnicodeString ToString() override { return "download decision test context"; }
};
CATImplementClass(DownloadTestLoadCtx, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNILoadCtx, DownloadTestLoadCtx);

// What the decision records in the load context: the modified files it
// overwrites and keeps, by file name (the drawing's files to open: the
// graph's tests); the linked CATParts are not looked for when the query
// handled the links.
TEST_F(DownloadTest, TheLoadContextHearsWhatWasDecided) {
  Settings(Setting("OverwriteModifiedBehavior", "Keep|OverwriteUnclaimed"));
  ASSERT_EQ(S_OK, KDNStoreSession({{"CATProcessType", "CATProcess"}, {"CATPartType", "CAD Part"}}));
  AddObject("mine.CATPart");
  AddObject("theirs.CATPart");
  AddObject("absent.CATPart");
  NodeOf("theirs.CATPart").m_Info["KdnIsEditAllowed"] = "false";
  ChangedLocally("mine.CATPart", "m");
  ChangedLocally("theirs.CATPart", "t");
  const KDNIPdmNode_var spRoot =
      kdn_test::Hold<KDNIPdmNode_var>(KDNDumpFakeObjNode::New("root", "root", "CATDrawing"));

  DownloadTestLoadCtx* pCtx = new DownloadTestLoadCtx;
  pCtx->m_Texts["LinksHandledInQuery"] = "True";
  KDNILoadCtx_var spCtx = kdn_test::Hold<KDNILoadCtx_var>(pCtx);
  CATListValCATBaseUnknown_var ToDownload, Checked;
  ASSERT_EQ("ok", Outcome(KDNFileUtil::CollectAllFilesWhereDownloadNecessary(
                      m_Objects, &ToDownload, NULL, 0, 1, 0, spRoot, 0, NULL, NULL, &spCtx,
                      static_cast<KDNLoadMode>(0), &Checked)));
  EXPECT_EQ((std::vector<std::string>{"mine.CATPart=mine.CATPart"}), pCtx->m_Sets["DoNotDownloadAndOverwrite"]);
  EXPECT_EQ((std::vector<std::string>{"theirs.CATPart=theirs.CATPart"}), pCtx->m_Sets["DownloadAndOverwrite"]);
  EXPECT_EQ(3, Checked.Size());
  // The missing file is fetched; the unclaimed file after all others.
  ASSERT_EQ(2, ToDownload.Size());
  EXPECT_EQ("absent.CATPart", KeyOf(ToDownload[1]));
  EXPECT_EQ("theirs.CATPart", KeyOf(ToDownload[2]));

  // Without the query's links the linked CATParts are looked for: this
  // session names no model-link relation, and the phase fails the decision.
  pCtx->m_Texts["LinksHandledInQuery"] = "no";
  const std::string sOutcome = Outcome(KDNFileUtil::CollectAllFilesWhereDownloadNecessary(
      m_Objects, &ToDownload, NULL, 0, 1, 0, spRoot, 0, NULL, NULL, &spCtx, static_cast<KDNLoadMode>(0), NULL));
  EXPECT_EQ("KDNMessageUtil.SessionSettingMissing_1630 CatiaModelLinkRelType", sOutcome);
}

// ---- locally modified files ----

struct BehaviourRow {
  const char* pcSetting;  // null: not set
  bool bAnswer;
  int iPrompts;
  const char* pcPrompt;  // the prompt's keys: "<prompt>Title", "<prompt>Message"
  bool bOverwrite;
};

class DownloadBehaviourTest : public DownloadTest, public ::testing::WithParamInterface<BehaviourRow> {};

TEST_P(DownloadBehaviourTest, TheSchemaOrTheUserDecidesOnModifiedFiles) {
  const BehaviourRow& r = GetParam();
  if (r.pcSetting) Settings(Setting("OverwriteModifiedBehavior", r.pcSetting));
  AddObject("a.CATPart");
  AddObject("b.CATProduct");
  ChangedLocally("a.CATPart", "mine a");
  ChangedLocally("b.CATProduct", "mine b");
  Interactive(r.bAnswer);
  const Keys Download = Decide();
  ASSERT_EQ("ok", m_sOutcome);
  const std::vector<CATDlgNotifyDriver::Box> Shown = Boxes();
  ASSERT_EQ(r.iPrompts, static_cast<int>(Shown.size()));
  if (r.iPrompts) {
    const std::string sPrompt = r.pcPrompt;
    EXPECT_EQ(PromptText((sPrompt + "Title").c_str()), Shown[0].title.ConvertToStdString());
    EXPECT_EQ(PromptText((sPrompt + "Message").c_str(), "\na.CATPart\nb.CATProduct"),
              Shown[0].text.ConvertToStdString());
  }
  EXPECT_EQ(r.bOverwrite ? Keys({"a.CATPart", "b.CATProduct"}) : Keys{}, Download);
  // Overwritten files wait under their set-aside names; kept ones stay.
  EXPECT_EQ(r.bOverwrite ? "<none>" : "mine a", Content("a.CATPart"));
  EXPECT_EQ(r.bOverwrite ? "mine a" : "<none>", Content(Aside("a.CATPart")));
  EXPECT_EQ(r.bOverwrite ? "<none>" : "true", InfoOf("a.CATPart", "KdnDownloaded"));
}

INSTANTIATE_TEST_SUITE_P(Behaviours, DownloadBehaviourTest,
                         ::testing::Values(BehaviourRow{nullptr, true, 1, "OverwriteModifiedFiles", true},
                                           BehaviourRow{nullptr, false, 1, "OverwriteModifiedFiles", false},
                                           BehaviourRow{"AskOverwrite", true, 1, "OverwriteModifiedFiles", true},
                                           BehaviourRow{"askoverwrite", false, 1, "OverwriteModifiedFiles",
                                                        false},
                                           BehaviourRow{"Overwrite", false, 0, "", true},
                                           BehaviourRow{"Keep", true, 0, "", false},
                                           BehaviourRow{"AskKeep", true, 1, "KeepModifiedFiles", false},
                                           BehaviourRow{"AskKeep", false, 1, "KeepModifiedFiles", true},
                                           BehaviourRow{"Ask", true, 0, "", false}));

TEST_F(DownloadTest, FilesTheUserMayNotEditAreOverwrittenByTheUnclaimedRule) {
  Settings(Setting("OverwriteModifiedBehavior", "Keep|OverwriteUnclaimed"));
  AddObject("mine.CATPart");
  AddObject("theirs.CATPart");
  NodeOf("theirs.CATPart").m_Info["KdnIsEditAllowed"] = "false";
  ChangedLocally("mine.CATPart", "m");
  ChangedLocally("theirs.CATPart", "t");
  Interactive(true);
  EXPECT_EQ(Keys{"theirs.CATPart"}, Decide());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ("m", Content("mine.CATPart"));
  EXPECT_EQ("t", Content(Aside("theirs.CATPart")));
}

TEST_F(DownloadTest, ThePromptListsOnlyEditableFilesUnderTheUnclaimedRule) {
  Settings(Setting("OverwriteModifiedBehavior", "AskOverwrite|OverwriteUnclaimed"));
  AddObject("mine.CATPart");
  AddObject("theirs.CATPart");
  NodeOf("theirs.CATPart").m_Info["KdnIsEditAllowed"] = "false";
  ChangedLocally("mine.CATPart", "m");
  ChangedLocally("theirs.CATPart", "t");
  Interactive(false);
  EXPECT_EQ(Keys{"theirs.CATPart"}, Decide());
  const std::vector<CATDlgNotifyDriver::Box> Shown = Boxes();
  ASSERT_EQ(1u, Shown.size());
  EXPECT_EQ(PromptText("OverwriteModifiedFilesMessage", "\nmine.CATPart"), Shown[0].text.ConvertToStdString());
}

TEST_F(DownloadTest, ThePromptListsTwentyFilesWithTheirDisplayAttributes) {
  Settings(Setting("OverwriteModifiedFilesDisplayAttributes", "filename|item_number"));
  std::string sExpected;
  Keys All;
  for (int i = 1; i <= 25; i++) {
    const std::string N = "f" + std::to_string(100 + i) + ".CATPart";
    AddObject(N);
    const std::string sItemNumber = i != 2 ? "IT-" + std::to_string(i) : std::string("(no item_number)");
    if (i != 2) NodeOf(N).m_Attributes["item_number"] = sItemNumber;
    ChangedLocally(N, "mine");
    All.push_back(N);
    if (i <= 20) sExpected += "\n" + N + " / " + sItemNumber;
  }
  sExpected += "\n...";
  Interactive(true);
  EXPECT_EQ(All, Decide());
  const std::vector<CATDlgNotifyDriver::Box> Shown = Boxes();
  ASSERT_EQ(1u, Shown.size());
  EXPECT_EQ(PromptText("OverwriteModifiedFilesMessage", sExpected), Shown[0].text.ConvertToStdString());
  EXPECT_NE(std::string::npos,
            Shown[0].text.ConvertToStdString().find("\nf101.CATPart / IT-1\nf102.CATPart / (no item_number)\n"));
}

TEST_F(DownloadTest, TheAutomationInterfaceOverwritesWithoutAsking) {
  Settings(Setting("OverwriteModifiedBehavior", "Keep"));
  Interactive(false);
  KDNGlobVarsUtil::SetScriptApiIsActive(TRUE);
  AddObject("a.CATPart");
  ChangedLocally("a.CATPart", "mine");
  EXPECT_EQ(Keys{"a.CATPart"}, Decide());
  EXPECT_TRUE(Boxes().empty());
  // ... but the file survives the overwrite until the download has run.
  EXPECT_EQ("mine", Content(Aside("a.CATPart")));
}

// With "OverwriteCatProductsAtLoad" a current CATProduct is fetched again;
// one changed locally is asked about like any other modified file.
TEST_F(DownloadTest, ModifiedCatProductsAreAskedAbout) {
  Settings(Setting("OverwriteCatProductsAtLoad", "TRUE"));
  AddObject("current.CATProduct");
  AddObject("mine.CATProduct");
  Downloaded("current.CATProduct", "c");
  ChangedLocally("mine.CATProduct", "m");
  Interactive(false);
  EXPECT_EQ(Keys{"current.CATProduct"}, Decide());
  const std::vector<CATDlgNotifyDriver::Box> Shown = Boxes();
  ASSERT_EQ(1u, Shown.size());
  EXPECT_EQ(PromptText("OverwriteModifiedCatPartFilesMessage", "\nmine.CATProduct"),
            Shown[0].text.ConvertToStdString());
  EXPECT_EQ("m", Content("mine.CATProduct"));
}

// ---- the user's file survives an overwrite that goes wrong ----

TEST_F(DownloadTest, DataLossCasesTheUsersFileSurvives) {
  Settings(Setting("OverwriteModifiedBehavior", "Overwrite"));
  struct Row {
    const char* pcCase;
    std::function<void(const std::string&)> AfterDecision;
    const char* pcContent;       // of the file at the end
    const char* pcAsideContent;  // of the set-aside copy at the end
  };
  const Row Rows[] = {
      {"download failed, nothing written",
       [&](const std::string& N) {
         EXPECT_EQ("ok", Outcome(KDNFileUtil::EndOverwriteOfModifiedFile(N.c_str(), 0)));
       },
       "mine", "<none>"},
      {"download failed half-way",
       [&](const std::string& N) {
         WriteExMapFile(N, "partial");
         EXPECT_EQ("ok", Outcome(KDNFileUtil::EndOverwriteOfModifiedFile(N.c_str(), 0)));
       },
       "mine", "<none>"},
      {"download succeeded",
       [&](const std::string& N) {
         WriteExMapFile(N, "fresh");
         EXPECT_EQ("ok", Outcome(KDNFileUtil::EndOverwriteOfModifiedFile(N.c_str(), 1)));
       },
       "fresh", "<none>"},
      {"reported downloaded, but no file came",
       [&](const std::string& N) {
         EXPECT_EQ("ok", Outcome(KDNFileUtil::EndOverwriteOfModifiedFile(N.c_str(), 1)));
       },
       "mine", "<none>"},
      {"nobody ended the overwrite; the next decision finds no file and asks again",
       [&](const std::string&) { Decide(); }, "<none>", "mine"},
      {"nobody ended the overwrite; the file came as recorded",
       [&](const std::string& N) {
         Downloaded(N, "fresh");
         Decide();
       },
       "fresh", "<none>"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    const std::string N = "d.CATPart";
    ClearExMap();
    m_Objects.RemoveAll();
    AddObject(N);
    ChangedLocally(N, "mine");
    ::chmod(ExMapFile(N).c_str(), 0444);
    ASSERT_EQ(Keys{N}, Decide());
    EXPECT_EQ("<none>", Content(N));
    r.AfterDecision(N);
    EXPECT_EQ(r.pcContent, Content(N));
    EXPECT_EQ(r.pcAsideContent, Content(Aside(N)));
  }
  // An earlier set-aside copy is never replaced: the file is kept instead.
  ClearExMap();
  ChangedLocally("d.CATPart", "newer mine");
  WriteExMapFile(Aside("d.CATPart"), "older mine");
  EXPECT_EQ(Keys{}, Decide());
  EXPECT_EQ("newer mine", Content("d.CATPart"));
  EXPECT_EQ("older mine", Content(Aside("d.CATPart")));
  // A name that is no single path component is refused.
  EXPECT_NE("ok", Outcome(KDNFileUtil::EndOverwriteOfModifiedFile("../canaries/secret.CATPart", 0)));
}

}  // namespace fileutil_download_tests
