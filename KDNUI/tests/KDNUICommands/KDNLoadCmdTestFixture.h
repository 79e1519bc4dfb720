#ifndef KDNLoadCmdTestFixture_h
#define KDNLoadCmdTestFixture_h
// Load commands against the PDM peer: a schema with the CATIA file classes
// and settings of the test, the node model's container of the session (the
// session object's in both modes), a logged-in session naming the CATIA file
// classes, CATPart file objects read into the graph as a response brings
// them, and a load command whose protected steps the tests call.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATCommandSelector.h"
#include "CATIDOMDocument.h"
#include "CATTaskController.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNFileSessionTestSupport.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNLoadCmd.h"
#include "KDNLoadManager.h"
#include "KDNPdmPeerTestSupport.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPeerSessionTestSupport.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

// A load command whose steps the tests drive one by one.
class KDNTestLoadCmd : public KDNLoadCmd {
 public:
  explicit KDNTestLoadCmd(const KDNILoadCtx_var& spILoadCtx = KDNILoadCtx_var(), unsigned char bSkipAddPrefix = FALSE,
                          unsigned char bSkipRemovePrefix = FALSE)
      : KDNLoadCmd("KDNTestLoadCmd", spILoadCtx, FALSE, bSkipAddPrefix, bSkipRemovePrefix) {}
  HRESULT Execute() override { return S_OK; }
  using KDNLoadCmd::DownloadAllNecessaryFiles;
  using KDNLoadCmd::m_bAddTempMode;
  using KDNLoadCmd::m_bLogPdmUpdFileInfoInPerfLog;
  using KDNLoadCmd::m_bLoadFileWithDrawing;
  using KDNLoadCmd::m_bLoadFileWithLinks;
  using KDNLoadCmd::m_bReviseMode;
  using KDNLoadCmd::m_bCalledByScript;
  using KDNLoadCmd::m_bSkipAddPrefixToExMapFiles;
  using KDNLoadCmd::m_bSkipRemovePrefixFromExMapFiles;
  using KDNLoadCmd::DownloadFile;
  using KDNLoadCmd::HighlightCorrespondingKdnNodes;
  using KDNLoadCmd::m_bInsertMode;
  using KDNLoadCmd::m_bPreventUnnecessaryDownloads;
  using KDNLoadCmd::m_bPreventUnnecessaryExpands;
  using KDNLoadCmd::m_bReplaceAllInstances;
  using KDNLoadCmd::m_bReplaceMode;
  using KDNLoadCmd::m_FilesToDownload;
  using KDNLoadCmd::m_LoadMode;
  using KDNLoadCmd::m_NotDownloadedFiles;
  using KDNLoadCmd::m_spIProductOnSelectedNode;
  using KDNLoadCmd::m_SuccessfullyDownloadedFiles;
  using KDNLoadCmd::OpenFileInExMap;
  using KDNLoadCmd::SaveConvertedExternalFiles;
};

class KDNLoadCmdPeerTest : public KDNPeerSessionTest {
 protected:
  static constexpr const char* kPdmDate = "2026-01-02T03:04:05";

  void SetUp() override {
    KDNGlobVarsUtil::ReleaseProcessState();
    ResetSession();
    CATTaskController::Reset();
    ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings(), Switches()));
    if (Batch()) KDNGlobVarsUtil::SetUseBatchMode();
    // The session's container: the session object's, in batch mode the
    // process's own.
    KDNIPdmNodeCont* pCont = nullptr;
    ASSERT_EQ(S_OK, ::CATInstantiateComponent("KDNPdmNodeCont", IID_KDNIPdmNodeCont, reinterpret_cast<void**>(&pCont)));
    m_pGlobal = NewGlobal();
    m_pGlobal->m_spPdmNodeCont = pCont;
    pCont->Release();
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_pGlobal);
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&m_spCont));
    ASSERT_EQ("ok", kdn_test::Outcome(KDNStoreTesterLogin()));
    KDNSessionAttrs Attrs = KDNCatiaFileSessionAttrs();
    Attrs.push_back({"CatiaFileType", "CAD"});
    Attrs.push_back({"CadFileType", "CAD"});
    Attrs.push_back({"CreateThumbnailsFromTypes", "CATPart;CATProduct"});
    Attrs.push_back({"MaxNumberOfNodesPerRequest", "25"});
    Attrs.push_back({"CATDesignTableType", "CAD Table"});
    Attrs.push_back({"CATProcessType", "CATProcess"});
    Attrs.push_back({"CATDesignTableFileRelType", "CAD Table File"});
    for (const auto& Attr : SiteSessionAttrs()) Attrs.push_back(Attr);
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
  }
  // Further attributes of the test's PDM session.
  virtual KDNSessionAttrs SiteSessionAttrs() const { return {}; }
  // The session object of the test (one reference, for the fixture).
  virtual KDNGVFakeGlobal* NewGlobal() const { return KDNGVFakeGlobal::New(); }
  void TearDown() override {
    m_pPeer->WaitForRuns();
    for (KDNTestLoadCmd* pCmd : m_Commands) pCmd->RequestDelayedDestruction();
    m_Commands.clear();
    CATCommandSelector::DestroyPending();
    g_KDNLoadManager.CleanAllHashtables();
    if (!!m_spCont) m_spCont->Cleanup();
    m_spCont = NULL_var;
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    if (m_pGlobal) m_pGlobal->Release();
    m_pGlobal = nullptr;
    CATTaskController::Reset();
    ResetSession();
    KDNGlobVarsUtil::ReleaseProcessState();
  }

  // Loads the schema again with these <setting> elements and these switch
  // elements of the schema's top level ("<setReadOnly value=..."/>").
  void ReloadSchema(const std::string& iSettings, const std::string& iSwitches = "") {
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Add("<sessionSettings/>");
    for (const char* pcClass : {"Part", "CATPart", "CATProduct"})
      Xml.Add(std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass +
              "\" icon=\"I_Kdn\"><contextAction name=\"Open\"/></object>");
    if (!iSettings.empty()) Xml.Add("<settings>" + iSettings + "</settings>");
    if (!iSwitches.empty()) Xml.Add(iSwitches);
    ASSERT_NO_FATAL_FAILURE(LoadSchema(Xml));
  }
  // The <setting> elements of the fixture's schema.
  virtual std::string Settings() const { return ""; }
  virtual std::string Switches() const { return ""; }
  virtual bool Batch() const { return false; }
  static std::string Setting(const char* iName, const char* iValue) {
    return std::string("<setting name=\"") + iName + "\" value=\"" + iValue + "\"/>";
  }

  KDNTestLoadCmd* NewCmd(const KDNILoadCtx_var& spILoadCtx = KDNILoadCtx_var()) {
    m_Commands.push_back(new KDNTestLoadCmd(spILoadCtx));
    return m_Commands.back();
  }

  // CATPart file objects read into the session's graph; their file names are
  // "<key>.CATPart", their PDM date kPdmDate.
  CATListValCATBaseUnknown_var Files(const std::vector<std::string>& iKeys) {
    std::string Body;
    for (const std::string& Key : iKeys) {
      kdn_response_xml::Entries Info = {{KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), Key + ".CATPart"},
                                        {KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), "PN-" + Key},
                                        {"KdnFileObjectId", "F-" + Key},
                                        {"KdnHasFile", "true"},
                                        {"KdnIsEditAllowed", "true"},
                                        {"KdnVersion", "1"},
                                        {"KdnPdmFileObjInfo", Key + "/CATPart"},
                                        {"KdnLastUpdate", kPdmDate}};
      Body += kdn_response_xml::ObjectXml(Key, "CATPart", kdn_response_xml::KdnInfoXml(Info));
    }
    CATIDOMDocument_var spDocument = kdn_test::ParseDocument(
        ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"seed\">" + Body +
         "</function></response>")
            .c_str());
    CATListValCATBaseUnknown_var Read;
    EXPECT_EQ("ok", kdn_test::Outcome(m_spCont->UpdatePdmGraph(spDocument, &Read, nullptr, "function", FALSE, TRUE)));
    return Read;
  }
  // The server holds a file of each name, its content "<name> on the server".
  void OnServer(const std::vector<std::string>& iKeys) const {
    for (const std::string& Key : iKeys) m_pPeer->SetServerFile(Key + ".CATPart", Key + ".CATPart on the server");
  }

  std::string ExMapFile(const std::string& iName) const { return m_pPeer->ExchangeFolder() + "/" + iName; }
  std::string Content(const std::string& iName) const {
    std::ifstream In(ExMapFile(iName), std::ios::binary);
    if (!In) return "<none>";
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  }
  void WriteExMapFile(const std::string& iName, const std::string& iContent) const {
    std::ofstream Out(ExMapFile(iName), std::ios::binary | std::ios::trunc);
    Out << iContent;
  }
  // The names in the exchange folder, sorted.
  std::vector<std::string> ExMapNames() const {
    std::vector<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(m_pPeer->ExchangeFolder()))
      Names.push_back(Entry.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
  }
  // The file-transfer runs so far and the files each was given.
  std::vector<std::vector<std::string>> TransferRuns() const {
    std::vector<std::vector<std::string>> Runs;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) {
      if (Call.action != "download") continue;
      std::vector<std::string> Names;
      for (const auto& Transfer : Call.transfers) Names.push_back(Transfer.file.substr(Transfer.file.rfind('/') + 1));
      Runs.push_back(Names);
    }
    return Runs;
  }
  // The same, each run's files sorted.
  std::vector<std::vector<std::string>> SortedTransferRuns() const {
    std::vector<std::vector<std::string>> Runs = TransferRuns();
    for (auto& Run : Runs) std::sort(Run.begin(), Run.end());
    return Runs;
  }
  // The record of the file, "<none>" without one.
  static std::string Recorded(const std::string& iName) {
    CATUnicodeString usDate;
    const HRESULT hr = KDNGlobVarsUtil::GetDownloadedFileInformation(iName.c_str(), &usDate);
    CATError::CATCleanLastError();
    return SUCCEEDED(hr) ? usDate.ConvertToStdString() : "<none>";
  }
  static std::vector<std::string> ProgressRecord() {
    CATListValCATUnicodeString Lines;
    CATTaskController::GetRecord(&Lines);
    std::vector<std::string> Out;
    for (int i = 1; i <= Lines.Size(); i++) Out.push_back(Lines[i].ConvertToStdString());
    return Out;
  }

  KDNIPdmNodeCont_var m_spCont;
  KDNGVFakeGlobal* m_pGlobal = nullptr;
  std::vector<KDNTestLoadCmd*> m_Commands;
};

#endif
