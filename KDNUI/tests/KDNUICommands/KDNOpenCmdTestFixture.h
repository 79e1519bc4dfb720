/*
 * Gives tests the pieces of an open run and the means to read its outcome. A test puts objects
 * into the session's graph with Objects, files on the peer with DocumentsOnServer and relations
 * into the expansion answers, then wraps a PDM node with RepNode and hands it to DrivenCmd.
 * KDNOpenCmdTestAccess runs single steps of that command or reads its members, while the fixture
 * reports what reached the peer's journal, the layout and the info list. Documents and containers
 * noted in m_Opened and m_Conts along the way are given back in TearDown. OpenCmdCallbacks adds a
 * shell script that runs as a real process and leaves its traces as files in the peer's folder.
 */
#ifndef KDNOpenCmdTestFixture_h
#define KDNOpenCmdTestFixture_h
// The open command against the PDM peer in a CATIA session with windows: a
// schema with the CATIA file classes the open handles (parts, products,
// drawings related to them, CATProcess documents with their products,
// catalogs, design tables, structure archives), PDM objects of any class
// read into the graph, their documents on the server, and access to the
// command's private steps.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATCSO.h"
#include "CATDlgNotifyDriver.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATMetaClass.h"
#include "CATSettingRepository.h"
#include "KDNDocUtil.h"
#include "KDNIPsnFrmWindow.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNLoadCmdTestFixture.h"
#include "KDNOpenCmd.h"
#include "KDNRepTreeUtil.h"
#include "KDNTestSupport.h"

// Static forwarders, so a test needs neither a subclass nor a complete run of the command. The
// HRESULT of a step is passed through unchanged, and PDM nodes come in as CATBaseUnknown_var, so
// an element of the list from Objects can be given directly.
class KDNOpenCmdTestAccess {
 public:
  static KDNLoadMode Mode(KDNOpenCmd* p) { return p->m_LoadMode; }
  // One digit per option, in the order of the list below. With links and catalog set and the rest
  // off the text is "1000010". Adding or moving an option shifts the positions that tests compare
  // against.
  static std::string Flags(KDNOpenCmd* p) {
    std::string s;
    for (unsigned char b : {p->m_bLoadFileWithLinks, p->m_bOpenDrawingWithRelatedAsSaved,
                            p->m_bOpenDrawingWithRelatedCurrent, p->m_bOpenDrawingWithRelatedLatestReleased,
                            p->m_bLoadFileWithDrawing, p->m_bOpenCatalog, p->m_bOpenCatalogForEdit})
      s += b ? '1' : '0';
    return s;
  }
  // True when four members hold together: the search for superseded duplicates is on, the
  // destroy-after-related-drawings flag is off, no start node is set and the command runs as a
  // command. A command made by DrivenCmd without its second argument passes FALSE for the
  // run-as-command parameter.
  static bool Defaults(KDNOpenCmd* p) {
    return p->m_bSearchForDuplicateSuperseded && !p->m_bDestroyAfterRelatedDrawings &&
           !p->m_spIRepNodeOnSelectedStartNode && p->m_bRunAsCommand;
  }
  static bool HasStartNode(KDNOpenCmd* p) { return !!p->m_spIRepNodeOnSelectedStartNode; }
  static bool RunsAsCommand(KDNOpenCmd* p) { return p->m_bRunAsCommand != 0; }
  // Sets the flag directly, so a test can meet the state of a running continuation without having
  // to start one.
  static void SetContinuationRunning(KDNOpenCmd* p) { p->m_bContinueExecuteRunning = TRUE; }
  static HRESULT ProcessSuperseded(KDNOpenCmd* p, const KDNIRepNode_var& spRoot, unsigned char bDrawing) {
    return p->ProcessSupersededRootNodes(spRoot, bDrawing);
  }
  // Two results from one call: the node is written to pspNode whether or not the flag is set, so
  // pspNode must not be null and its value should be read together with the returned flag.
  static bool OpenSuperseding(KDNOpenCmd* p, KDNIRepNode_var* pspNode) {
    *pspNode = p->m_spIRepNodeOnSupersededNode;
    return p->m_bOpenSupersedingNode != 0;
  }
  static HRESULT OpenFile(KDNOpenCmd* p, const CATBaseUnknown_var& spPdmNode) {
    return p->OpenCatiaFile(KDNIPdmNode_var(spPdmNode));
  }
  // A temporary load with its prefix, as the temporary commands set it up.
  static std::string TemporaryLoad(KDNOpenCmd* p) {
    // The setup has to come first, because the prefix is read from the command's member right
    // after it.
    p->SetUpTemporaryDownload();
    return p->m_usAddTempPrefix.ConvertToStdString();
  }
  static HRESULT DownloadFile(KDNOpenCmd* p, const CATBaseUnknown_var& spPdmNode) {
    return p->DownloadFileToExMap(KDNIPdmNode_var(spPdmNode));
  }
  static HRESULT Drawing3D(KDNOpenCmd* p, const CATBaseUnknown_var& spPdmNode, unsigned char* pbAbort) {
    // The file class is fixed here, so callers vary just the node and the abort flag;
    // ProcessReferences below takes the class as a number from its caller instead.
    const KDNCatiaFileClass Drawing = static_cast<KDNCatiaFileClass>(3);
    return p->DownloadDrawingRelated3DFile(KDNIPdmNode_var(spPdmNode), Drawing, pbAbort);
  }
  static HRESULT ProcessReferences(KDNOpenCmd* p, const CATBaseUnknown_var& spPdmNode, int iClass,
                                   CATListPtrCATFrmWindow* pWindows) {
    return p->DownloadProcessReferences(KDNIPdmNode_var(spPdmNode), static_cast<KDNCatiaFileClass>(iClass), pWindows);
  }
  static HRESULT OpenCatalog(KDNOpenCmd* p, const CATBaseUnknown_var& spPdmNode, CATDocument** ppDocument,
                             unsigned char bInWindow, unsigned char* pbAlreadyOpen) {
    return p->OpenCatalogInExMap(KDNIPdmNode_var(spPdmNode), ppDocument, bInWindow, pbAlreadyOpen);
  }
  static HRESULT CatalogBrowser(KDNOpenCmd* p, CATIDocId* pDocId, const CATICatalogBrowserFactory_var& spFactory) {
    return p->OpenCatalogBrowser(pDocId, spFactory);
  }
  static void SetFlags(KDNOpenCmd* p, unsigned char bWithLinks, unsigned char bWithDrawing) {
    p->m_bLoadFileWithLinks = bWithLinks;
    p->m_bLoadFileWithDrawing = bWithDrawing;
  }
  static void SetPreventUnnecessaryExpands(KDNOpenCmd* p, unsigned char bPrevent) {
    p->m_bPreventUnnecessaryExpands = bPrevent;
  }
  static void SetDrawingWithRelatedCurrent(KDNOpenCmd* p) { p->m_bOpenDrawingWithRelatedCurrent = TRUE; }
  static int OpenedDocuments(KDNOpenCmd* p) { return p->m_ListOfOpenedDocuments.Size(); }
};

// The open road in a CATIA session with windows.
class OpenCmdRun : public KDNLoadCmdPeerTest {
 protected:
  // The frame must exist before the base SetUp and the commands that follow. The base then brings
  // up the session container, login and a first schema; this method afterwards loads the schema of
  // the open and stores the session attributes that go with it.
  void SetUp() override {
    CATApplicationFrame::CreateFrame();
    CATDlgNotifyDriver::Reset();
    KDNLoadCmdPeerTest::SetUp();
    // A failed ASSERT inside the base SetUp returns from that function alone, so without this
    // check the steps below would go on with a half-built session.
    if (HasFatalFailure()) return;
    // The user's options of this test alone.
    const char* pcOld = ::getenv("CATUserSettingPath");
    // Copied into a string before setenv runs, since changing the environment may invalidate the
    // pointer that getenv returned.
    if (pcOld) m_OldSettingPath = pcOld;
    m_bHadSettingPath = pcOld != nullptr;
    // The folder lies inside the peer's own folder, so options written by one test stay apart from
    // those of the user and of tests with another peer folder.
    const std::string Settings = m_pPeer->PeerFolder() + "/settings";
    ::mkdir(Settings.c_str(), 0700);
    ::setenv("CATUserSettingPath", Settings.c_str(), 1);
    // The base SetUp has already loaded its own schema with Settings() and Switches(). OpenSchema
    // adds both again, so a subclass that overrides them finds them in this schema too.
    ASSERT_NO_FATAL_FAILURE(LoadSchema(OpenSchema()));
    // The list starts from the shared file attributes, not from the list the base SetUp built, so
    // SiteSessionAttrs() has no part in it. Tests of this fixture use ExtraSessionAttrs() and
    // LeftOutSessionAttr() instead.
    KDNSessionAttrs Attrs = KDNCatiaFileSessionAttrs();
    for (const auto& Attr : KDNSessionAttrs{{"CatiaFileType", "CAD"},
                                            {"CadFileType", "CAD"},
                                            {"MaxNumberOfNodesPerRequest", "25"},
                                            {"CATDesignTableType", "CAD Table"},
                                            {"CATProcessType", "CATProcess"},
                                            {"CatalogType", "Catalog"},
                                            {"RVQArchiveType", "Archive"},
                                            {"UseFloatingCatalogContent", "false"},
                                            {"CatalogPartIdentifier", "PartId"},
                                            {"CatalogCadIdentifier", "CadId"},
                                            {"CatiaDocToDrwRelType", "CAD Drawing Link"},
                                            {"CadProcessProductRelType", "Process Product"},
                                            {"CadProcessResourcesRelType", "Process Resources"}})
      Attrs.push_back(Attr);
    // erase returns the iterator after the removed entry, so the loop steps forward only when it
    // keeps one. Entries from KDNCatiaFileSessionAttrs pass through the filter as well, and a name
    // that occurs twice is removed twice.
    for (auto it = Attrs.begin(); it != Attrs.end();)
      it = LeftOutSessionAttr(it->first) ? Attrs.erase(it) : it + 1;
    // Added after the filter, so a test can drop a common attribute by name and give the same name
    // another value here without losing it again.
    for (const auto& Attr : ExtraSessionAttrs()) Attrs.push_back(Attr);
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
  }
  // Takes things down in the reverse direction: pending work first, then documents and containers,
  // then the base's session and peer runs, and the frame near the end because windows and commands
  // may still need it.
  void TearDown() override {
    // Lets queued work finish while the graph, the session object and the frame still exist.
    CATApplication::MainApplication()->RunUntilIdle();
    CATCommandSelector::DestroyPending();
    CATDocument* pDocument = nullptr;
    // Looks the document up again after each removal and stops when it is gone or cannot be
    // removed. A path may be listed more than once, as InSession adds it at each successful call;
    // the later entries then end at the first lookup.
    for (const std::string& Path : m_Opened)
      while (SUCCEEDED(CATDocumentServices::GetDocumentInSession(Path.c_str(), pDocument)) && pDocument &&
             SUCCEEDED(CATDocumentServices::Remove(*pDocument))) {
      }
    // The lookup that ends the loop is expected to fail; its error must not be left as the last
    // error for whoever asks next.
    CATError::CATCleanLastError();
    // The rep node containers are emptied before the base TearDown cleans the PDM node container
    // and resets the session under them.
    for (KDNIRepNodeCont_var& spCont : m_Conts) spCont->Cleanup();
    m_Conts.clear();
    KDNLoadCmdPeerTest::TearDown();
    // A second run of the loop takes up what the base TearDown may have queued, before the frame
    // goes.
    CATApplication::MainApplication()->RunUntilIdle();
    CATApplicationFrame::DeleteFrame();
    CATDlgNotifyDriver::Reset();
    // A variable that was unset before is removed again rather than set to an empty text, which is
    // why the flag is kept beside the string.
    if (m_bHadSettingPath)
      ::setenv("CATUserSettingPath", m_OldSettingPath.c_str(), 1);
    else
      ::unsetenv("CATUserSettingPath");
  }
  // A user option of repository "KDNOptions".
  static void WriteOption(const char* pcKey, int iValue) {
    // The value goes by address, and a result of 1 counts as written. SetUp has pointed
    // CATUserSettingPath at the test's folder by then, so call this from the test body. The ASSERT
    // leaves just this function; a test that must stop needs ASSERT_NO_FATAL_FAILURE around the
    // call.
    ASSERT_EQ(1, CATSettingRepository::GetRepository("KDNOptions")->WriteSetting(pcKey, &iValue));
  }
  // Appended as they are after the common set. To replace a common value, name it in
  // LeftOutSessionAttr() too; otherwise the list holds both entries.
  virtual KDNSessionAttrs ExtraSessionAttrs() const { return {}; }
  // Session settings of the common set a test's session does without (or
  // gives other values among its extra ones).
  virtual bool LeftOutSessionAttr(const std::string&) const { return false; }

  // The classes of the open: each offers "Open" ("Sheet" only "OpenCatalog");
  // drawings are linked to the
  // documents they show (left: the drawing), a process to its products.
  kdn_current_schema_test::SchemaXml OpenSchema() const {
    // Built anew at each call from the virtual Settings() and Switches(), so it must not be called
    // from a constructor that relies on a subclass's overrides.
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Add("<sessionSettings/>");
    for (const char* pcClass :
         {"Part", "CATPart", "CATProduct", "CATDrawing", "CATProcess", "Catalog", "CAD Table", "Archive"})
      Xml.Add(std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass +
              "\" icon=\"I_Kdn\"><contextAction name=\"Open\"/></object>");
    // A class whose objects open only as catalogs.
    Xml.Add("<object name=\"Sheet\" displayName=\"Sheet\" icon=\"I_Kdn\"><contextAction name=\"OpenCatalog\"/></object>");
    // The class names must match the relation types stored in SetUp, for instance "CAD Drawing
    // Link" for CatiaDocToDrwRelType. One relation name may stand for several pairs: "CAD
    // Structure" joins a product to a part and, marked "Current", a drawing to a part.
    Xml.Add(Relation("CAD Drawing Link", "CATDrawing", "CATPart"))
        .Add(Relation("CAD Drawing Link", "CATDrawing", "CATProduct"))
        .Add(Relation("CAD Structure", "CATProduct", "CATPart"))
        .Add(Relation("CAD Structure", "CATDrawing", "CATPart", "Current"))
        .Add(Relation("CAD Model Link", "CATDrawing", "CATPart"))
        .Add(Relation("Process Product", "CATProcess", "CATProduct"))
        .Add(Relation("Process Resources", "CATProcess", "CATPart"))
        .Add(Relation("CAD Table File", "CATPart", "CAD Table"));
    if (!Settings().empty()) Xml.Add("<settings>" + Settings() + "</settings>");
    if (!Switches().empty()) Xml.Add(Switches());
    return Xml;
  }
  // With pcInfo "Current", the name "CAD Structure" gets the display name "CAD Structure Current"
  // and the attribute info="Current". With the empty default the display name equals the name and
  // no info attribute is written. pcInfo is dereferenced, so it must not be null.
  static std::string Relation(const char* pcName, const char* pcLeft, const char* pcRight, const char* pcInfo = "") {
    return std::string("<relation name=\"") + pcName + "\" displayName=\"" + pcName + (*pcInfo ? " " : "") + pcInfo +
           "\" icon=\"I_KdnRel\" createAllowed=\"true\" expandAllowed=\"true\"" +
           (*pcInfo ? std::string(" info=\"") + pcInfo + "\"" : std::string()) + "><leftObject name=\"" + pcLeft +
           "\"/><rightObject name=\"" + pcRight +
           "\"/><leftToRightRelationship name=\"Right\"/><rightToLeftRelationship name=\"Left\"/></relation>";
  }

  // One PDM object of the open: its key, class, CATIA file name, further
  // attributes and KdnInfo entries.
  struct Obj {
    // An aggregate whose last two members have defaults, so {"D1", "CATDrawing", "D1.CATDrawing"}
    // is enough. The file name is not derived from the key; it has to equal the name given to the
    // server for a download to find it.
    std::string key, cls, file;
    // Written as attributes of the object itself, whereas the entries of info go into its KdnInfo
    // element.
    kdn_response_xml::Entries attrs = {};
    kdn_response_xml::Entries info = {};
  };
  // The identifiers follow from the key: key "A" of class "CATPart" gives part number "PN-A", file
  // object id "F-A" and file info "A/CATPart". The defaults describe a latest version that has a
  // file and may be edited and checked out.
  static std::string ObjXml(const Obj& iObj) {
    kdn_response_xml::Entries Info = {{KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), iObj.file},
                                      {KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), "PN-" + iObj.key},
                                      {"KdnFileObjectId", "F-" + iObj.key},
                                      {"KdnHasFile", "true"},
                                      {"KdnIsEditAllowed", "true"},
                                      {"KdnIsLatestVersion", "true"},
                                      {"KdnIsCheckOutAllowed", "true"},
                                      {"KdnVersion", "1"},
                                      {"KdnPdmFileObjInfo", iObj.key + "/" + iObj.cls},
                                      {"KdnLastUpdate", kPdmDate}};
    // A test's entries come after the defaults and do not take their place in the list: a name
    // used in both appears twice.
    Info.insert(Info.end(), iObj.info.begin(), iObj.info.end());
    std::string Extra = kdn_response_xml::KdnInfoXml(Info);
    for (const auto& Entry : iObj.attrs) Extra += kdn_response_xml::AttrXml(Entry.first, Entry.second);
    return kdn_response_xml::ObjectXml(iObj.key, iObj.cls, Extra);
  }
  static std::string RelXml(const std::string& iKey, const std::string& iLeft, const std::string& iRight,
                            const std::string& iClass) {
    using kdn_response_xml::AttrXml;
    // Both ends are written under two pairs of names, Left/Right and source_id/related_id, with
    // the same keys. A relation whose two pairs differ cannot be made with this helper.
    return kdn_response_xml::RelationXml(iKey, iClass,
                                         AttrXml("itemtype", iClass) + AttrXml("Left", iLeft) + AttrXml("Right", iRight) +
                                             AttrXml("source_id", iLeft) + AttrXml("related_id", iRight) +
                                             kdn_response_xml::KdnInfoXml({}));
  }
  // The body is inserted without escaping, so it must already be well-formed XML.
  static std::string Response(const std::string& iFunction, const std::string& iBody) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"" + iFunction + "\">" + iBody +
           "</function></response>";
  }
  // The objects read into the session's graph, in order.
  CATListValCATBaseUnknown_var Objects(const std::vector<Obj>& iObjects) {
    // The objects travel the same road as a server response: text, parsed document, graph update.
    // A failure is reported by EXPECT and does not stop the test, so the returned list can be
    // shorter than the input; its elements count from 1.
    std::string Body;
    for (const Obj& Object : iObjects) Body += ObjXml(Object);
    CATIDOMDocument_var spDocument = kdn_test::ParseDocument(Response("seed", Body).c_str());
    CATListValCATBaseUnknown_var Read;
    EXPECT_EQ("ok", kdn_test::Outcome(m_spCont->UpdatePdmGraph(spDocument, &Read, nullptr, "function", FALSE, TRUE)));
    return Read;
  }
  // The answer of every expansion: the objects and the relations
  // (key, left, right, class).
  void ExpandAnswers(const std::vector<Obj>& iObjects,
                     const std::vector<std::vector<std::string>>& iRelations) const {
    // Each relation needs its four texts, since they are read by index without a check. Both
    // actions get the same body, so a test need not know which one the command sends; just the
    // function name in the response differs.
    std::string Body;
    for (const Obj& Object : iObjects) Body += ObjXml(Object);
    for (const auto& Rel : iRelations) Body += RelXml(Rel[0], Rel[1], Rel[2], Rel[3]);
    m_pPeer->SetResponse("Expand", Response("expand", Body));
    m_pPeer->SetResponse("MultiExpand", Response("multiExpand", Body));
  }
  // The server holds a stand-in document of the type ("Part", "Drawing",
  // "Product", "Process", "Catalog") under each name.
  void DocumentsOnServer(const char* pcType, const std::vector<std::string>& iNames) {
    // One document is made, saved as a template in the peer's folder and taken out of the session
    // again before its bytes are read. The names thus share the same content, and no template
    // stays open to be mistaken for a document the command opened.
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New(pcType, pDocument));
    const std::string Path = m_pPeer->PeerFolder() + "/template." + pcType;
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, Path.c_str()));
    ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pDocument));
    const std::string Bytes = kdn_peer_test::PdmPeer::Read(Path);
    for (const std::string& Name : iNames) m_pPeer->SetServerFile(Name, Bytes);
  }
  // The server holds a part document for each key ("<key>.CATPart").
  void PartsOnServer(const std::vector<std::string>& iKeys) {
    // Keys "A" and "B" become "A.CATPart" and "B.CATPart"; the Obj of the key must carry the same
    // file name.
    std::vector<std::string> Names;
    for (const std::string& Key : iKeys) Names.push_back(Key + ".CATPart");
    DocumentsOnServer("Part", Names);
  }
  // Wraps a single PDM node and returns its rep node, or a null one when none was made. These
  // lists count from 1, hence RepNodes[1].
  KDNIRepNode_var RepNode(const CATBaseUnknown_var& spPdmNode) {
    CATListValCATBaseUnknown_var PdmNodes, RepNodes;
    PdmNodes.Append(spPdmNode);
    EXPECT_EQ("ok", kdn_test::Outcome(KDNRepTreeUtil::CreateRepNodes(PdmNodes, &RepNodes)));
    if (RepNodes.Size() == 0) return KDNIRepNode_var();
    KDNIRepNode_var spRepNode = RepNodes[1];
    KDNIRepNodeCont_var spCont;
    // Holding the container here keeps it for the test's duration and lets TearDown clean it up; a
    // node without a container is still returned.
    if (!!spRepNode && SUCCEEDED(spRepNode->GetRepNodeContainer(&spCont)) && !!spCont) m_Conts.push_back(spCont);
    return spRepNode;
  }
  // The fixture does not record the pointer, unlike NewCmd of the base, so TearDown asks for no
  // destruction of this command. The test has to see to that unless the command ends itself.
  KDNOpenCmd* DrivenCmd(const KDNIRepNode_var& spStart, unsigned char bRunAsCommand = FALSE,
                        KDNOpenFileData* pData = nullptr) {
    return new KDNOpenCmd(spStart, bRunAsCommand, pData, nullptr, "KDNOpenCmd", KDNILoadCtx_var(), FALSE, FALSE);
  }
  // Asks by the full path in the exchange folder and has a side effect: a document found is noted
  // for removal in TearDown. One that a test leaves open and does not ask about is not noted by
  // this fixture.
  bool InSession(const std::string& iName) {
    CATDocument* pDocument = nullptr;
    const HRESULT hr = CATDocumentServices::GetDocumentInSession(ExMapFile(iName).c_str(), pDocument);
    CATError::CATCleanLastError();
    if (SUCCEEDED(hr) && pDocument) m_Opened.push_back(ExMapFile(iName));
    return SUCCEEDED(hr) && pDocument;
  }
  // The names of the windows of the layout, in order.
  static std::vector<std::string> WindowNames() {
    // No layout gives an empty list, the same answer as a layout without windows.
    std::vector<std::string> Names;
    CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
    if (!pLayout) return Names;
    const CATListPtrCATFrmWindow Windows = pLayout->GetWindowList();
    for (int i = 1; i <= Windows.Size(); i++) Names.push_back(Windows[i]->GetBaseName().ConvertToStdString());
    return Names;
  }
  static std::vector<std::string> BoxTexts() {
    std::vector<std::string> Texts;
    for (const auto& Box : CATDlgNotifyDriver::TakeShownBoxes()) Texts.push_back(Box.text.ConvertToStdString());
    return Texts;
  }
  // The PDM keys of the files each transfer run was given, sorted.
  std::vector<std::vector<std::string>> TransferredKeys() const {
    // Sorting happens within a run, and the runs keep the journal's order: transfers of B, A and
    // then C give {{A, B}, {C}}. Tests can so check how files were grouped without depending on
    // their order inside a request.
    std::vector<std::vector<std::string>> Runs;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) {
      if (Call.action != "download") continue;
      std::vector<std::string> Keys;
      for (const auto& Transfer : Call.transfers) Keys.push_back(Transfer.id);
      std::sort(Keys.begin(), Keys.end());
      Runs.push_back(Keys);
    }
    return Runs;
  }
  // A plain substring search over the entries: "A.CATPart" is also found in an entry about
  // "AA.CATPart", so choose names that do not contain one another.
  bool InfoListNames(const std::string& iText) const {
    for (const std::string& Line : m_pGlobal->m_InfoList)
      if (Line.find(iText) != std::string::npos) return true;
    return false;
  }
  // The expansions sent so far.
  size_t Expansions() const {
    size_t iCount = 0;
    // The comparisons bind first, then ||, then the conditional, so 1 is added for either action
    // and 0 for other calls.
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      iCount += Call.action == "Expand" || Call.action == "MultiExpand" ? 1 : 0;
    return iCount;
  }
  // Filled by RepNode; emptied in TearDown after a Cleanup of its entries.
  std::vector<KDNIRepNodeCont_var> m_Conts;
  // Full paths, not names: those InSession found in the exchange folder and those SelectionWindow
  // opened from the peer's folder.
  std::vector<std::string> m_Opened;
  std::string m_OldSettingPath;
  bool m_bHadSettingPath = false;
};

// The callback programs, real ones: each run writes one line per argument
// into "<peer>/argv.<n>", its pid into "<peer>/pid" (each written aside and
// moved in, so that a file seen is whole), waits "<peer>/sleep" seconds when
// that file exists and exits with the code in "<peer>/exit".
class OpenCmdCallbacks : public OpenCmdRun {
 protected:
  // The peer made by the base is destroyed before the new one is built; assigning alone would have
  // both alive for a moment. It has to happen in the constructor, because SetUp takes the script's
  // path from the peer's folder when it builds the settings.
  OpenCmdCallbacks() {
    m_pPeer.reset();
    m_pPeer = std::make_unique<kdn_peer_test::PdmPeer>(kdn_peer_test::PdmPeer::RealProcess);
  }
  // Before and after callbacks name the same script, so their runs share one numbering and are
  // told apart by their arguments.
  std::string Settings() const override {
    return Setting("OnBeforeLoadCB", Script().c_str()) + Setting("OnAfterLoadCB", Script().c_str());
  }
  std::string Script() const { return m_pPeer->PeerFolder() + "/callback.sh"; }
  // The settings hold just the path, so a test calls this before the load that should start the
  // callback.
  void WriteScript() const {
    const std::string Folder = m_pPeer->PeerFolder();
    // The run number is the count of argv files already there, so the first run writes argv.0 and
    // the second argv.1; the aside copies start with a dot and are not counted. A file "sleep.<x>"
    // delays just the runs whose second argument is <x>, and adds to "sleep" when both exist.
    // Without an "exit" file the code is 0.
    kdn_peer_test::PdmPeer::Write(Script(),
                                  "#!/bin/sh\n"
                                  "n=$(ls \"" + Folder + "\" | grep -c '^argv\\.')\n"
                                  "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + Folder + "/.argv.$$\"\n"
                                  "mv \"" + Folder + "/.argv.$$\" \"" + Folder + "/argv.$n\"\n"
                                  "echo $$ > \"" + Folder + "/.pid.$$\"\n"
                                  "mv \"" + Folder + "/.pid.$$\" \"" + Folder + "/pid\"\n"
                                  "[ -f \"" + Folder + "/sleep\" ] && sleep $(cat \"" + Folder + "/sleep\")\n"
                                  "[ -f \"" + Folder + "/sleep.$2\" ] && sleep $(cat \"" + Folder + "/sleep.$2\")\n"
                                  "exit $(cat \"" + Folder + "/exit\" 2>/dev/null || echo 0)\n");
    ::chmod(Script().c_str(), 0700);
  }
  // iRun counts from 0. A run that has not taken place gives an empty list, as does one without
  // arguments, and an argument holding a line break comes back as several entries.
  std::vector<std::string> Argv(int iRun) const {
    std::ifstream In(m_pPeer->PeerFolder() + "/argv." + std::to_string(iRun));
    std::vector<std::string> Lines;
    for (std::string Line; std::getline(In, Line);) Lines.push_back(Line);
    return Lines;
  }
  // A product window of its own (iName in the peer's folder), whose
  // selection a test sets as the user would: its selection, null when the
  // window cannot be made.
  CATCSO* SelectionWindow(const std::string& iName) {
    CATDocument* pDocument = nullptr;
    if (FAILED(CATDocumentServices::New("Product", pDocument)) || !pDocument) return nullptr;
    const std::string Path = m_pPeer->PeerFolder() + "/" + iName;
    const bool bSaved = SUCCEEDED(CATDocumentServices::SaveAs(*pDocument, Path.c_str()));
    // Removed before the result of the save is looked at, so a failed save leaves no document in
    // the session. The file is then opened afresh, this time with a window.
    CATDocumentServices::Remove(*pDocument);
    if (!bSaved) return nullptr;
    CATIEditor_var spEditor;
    KDNIPsnFrmWindow_var spWindow;
    if (FAILED(KDNDocUtil::OpenDocumentInNewWindow(Path.c_str(), &spEditor, &spWindow, FALSE, FALSE))) return nullptr;
    // Noted before the editor is checked, so TearDown removes the document even when null is
    // returned below.
    m_Opened.push_back(Path);
    if (!spEditor || !spEditor->GetEditor()) return nullptr;
    return spEditor->GetEditor()->GetCSO();
  }
  // Runs the loop until the file exists (at most five seconds).
  bool RunUntilFile(const std::string& iName) {
    // Looks first and runs the loop afterwards, so a file already present costs no wait; 100
    // passes of 50 ms make the five seconds. The loop keeps serving the application meanwhile,
    // which a plain sleep would not do.
    for (int i = 0; i < 100; i++) {
      if (::access((m_pPeer->PeerFolder() + "/" + iName).c_str(), F_OK) == 0) return true;
      CATApplication::MainApplication()->RunFor(50);
    }
    return false;
  }
};

#endif
