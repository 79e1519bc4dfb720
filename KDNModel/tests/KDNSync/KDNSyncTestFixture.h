#ifndef KDNSyncTestFixture_h
#define KDNSyncTestFixture_h
// The fixture of the tree-synchronisation tests (every test file of this
// program uses it; additions keep what is here working).
//
//   class MySyncTest : public SyncTest {};
//   TEST_F(MySyncTest, X) {
//     Session({{"UseBomPartStructure", "false"}});
//     LoadPdm("FA (CATProduct file ASM.CATProduct, pn=ASM)\n"
//             "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB)\n");
//     const KDNIRepNode_var spRoot = ShowInWindow("FA");
//     BuildCatia("ASM.CATProduct\n"
//                "  Sub.1 SUB.CATProduct\n");
//     const kdn_sync_test::LoadOutcome Outcome = Load(spRoot);
//     EXPECT_EQ(S_OK, Outcome.hr) << Outcome.Error;
//     EXPECT_EQ("ASM [CATProduct]\n  Sub.1 -> SUB [CATProduct]\n", ProductTree());
//     EXPECT_EQ("...", Registry());
//   }
//
// Every test starts with: the PDM peer as the SOAP client (m_pPeer), the
// minimal schema with the classes of the descriptions (object classes
// Assembly, Component, Document, CATProduct, CATPart, CATDrawing, cgr, model;
// relation classes "CAD Structure", "Part BOM", "Part Document") and a
// temporary exchange folder (m_ExMap), a real PDM node container made by
// name as the session's container, a session object that records the
// information list (m_pGlobal->m_InfoList), the login data of user "tester"
// with the login done, the base session (kdn_sync_test::SyncBaseSession: a
// session of CATIA files), an empty load registry, a load context
// (m_spLoadCtx), trace output captured, no application frame, and the
// synchronisation's process-wide state clean.
//
// Every test ends with the invariant check: the synchronisation context
// stack, the write switch, the processed-reference set and the
// reference-attribute cache must be as at the start (a test that leaves one
// of them non-empty fails), then everything is put back.
//
// Helpers (kdn_sync_test::... in KDNSyncTestTrees.h, KDNSyncTestPrinters.h and
// KDNSyncTestLoad.h for the texts):
//   Session(changes)      the base session with attributes added or replaced
//   UseSettings(pairs)    schema settings ("<settings><setting .../>")
//   UseBehaviors(xml)     "catiaNodeBehavior" elements (IgnoreNode, SkipNode)
//   UseLeftToRightRelationship(relation, name)   a relationship for the
//                         expansion of a relation class
//   UsePartMainFiles(classes)   the main CATIA file of an Assembly (of the
//                         classes given, CATProduct by default) and of a
//                         Component (CATPart) below "Part Document"
//   LoadPdm(text)         the PDM description read into the graph through the
//                         real UpdatePdmGraph, from the response made of it
//                         (its "session:" attributes stored first)
//   Pdm(key)              a node of the session's graph
//   ShowInWindow(key)     the graph below the node shown in a PDM window's
//                         tree (a real rep-node container, every relation
//                         class of the descriptions left to right); its root
//   Rep(key, i)           the i-th rep node of a PDM node in that tree
//   Window()              the tree printed (one line a rep node)
//   BuildCatia(text)      the CATIA description written into the exchange
//                         folder and opened: m_spRoot, m_pRootDocument (its
//                         behavior= options made current first)
//   Product(path)         the product at a path of instance names
//   Interactive()         an application frame and a window on the root
//                         document (for hide and show)
//   Load(rep, options)    SynchronizeTrees as the load-structure command calls
//                         it (kdn_sync_test::RunLoadStructure), on m_spRoot;
//                         the stack left behind is a test failure
//   ProductTree(), Registry(), Multishape(), InfoList(), ExMapFiles()
//                         golden texts
//   ProcessState()        the process-wide state as text

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../KDNModelRepNodeCont/KDNRepTreeTestSupport.h"
#include "CATApplicationFrame.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "CATMetaClass.h"
#include "CATSessionServices.h"
#include "KDNContextUtil.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIRepNodeCont.h"
#include "KDNNodeRelationInfo.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmPeerTestSupport.h"
#include "KDNSessionTestSupport.h"
#include "KDNSyncTestLoad.h"
#include "KDNSyncTestPrinters.h"
#include "KDNSyncTestTrees.h"

class SyncTest : public KDNGlobVarsTest {
 protected:
  // The peer first: it names the client programs the schema reads.
  SyncTest() : m_pPeer(std::make_unique<kdn_peer_test::PdmPeer>()) {}

  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    m_SchemaXml.Add(kdn_sync_test::SyncSchemaElements());
    InstallSchema();
    ResetSession();
    kdn_sync_test::ResetSyncProcessState();
    ASSERT_EQ(kdn_sync_test::CleanProcessState(), kdn_sync_test::ProcessStateText()) << "the state at start";

    m_pGlobal = KDNGVInstallRealPdmNodeContainer(m_spPdmCont);
    ASSERT_TRUE(m_pGlobal && !!m_spPdmCont) << "no PDM node container";
    ASSERT_EQ("ok", kdn_test::Outcome(KDNStoreTesterLogin()));
    KDNGlobVarsUtil::SetLoginOk(TRUE);
    Session({});
    ASSERT_EQ("ok", kdn_test::Outcome(KDNContextUtil::CreateContext("KDNSyncTest::Load", &m_spLoadCtx)));
  }

  void TearDown() override {
    EXPECT_EQ(kdn_sync_test::CleanProcessState(), kdn_sync_test::ProcessStateText())
        << "the test left process-wide state of the synchronisation behind";
    kdn_sync_test::ResetSyncProcessState();
    m_pPeer->WaitForRuns();
    m_spRoot = NULL_var;
    m_pRootDocument = nullptr;
    CATApplicationFrame::DeleteFrame();
    Delete_Session("kdn-sync-test");
    m_spWindow = NULL_var;
    for (KDNIRepNodeCont_var& spCont : m_Windows) EXPECT_EQ(S_OK, spCont->Cleanup());
    m_Windows.clear();
    m_spLoadCtx = NULL_var;
    if (!!m_spPdmCont) m_spPdmCont->Cleanup();
    m_spPdmCont = NULL_var;
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    if (m_pGlobal) m_pGlobal->Release();
    m_pGlobal = nullptr;
    ResetSession();
    g_KDNLoadManager.CleanAllHashtables();
    KDNGlobVarsTest::TearDown();
  }

  static void ResetSession() { KDNClearTestSession(); }

  // ---- session and schema ----

  // The base session with these attributes added or replaced (an empty value
  // removes one).
  void Session(const kdn_sync_test::NameValues& iChanges) {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession(KDNMergeSessionAttrs(kdn_sync_test::SyncBaseSession(), iChanges)));
  }
  // Schema settings, added to the ones set before in this test.
  void UseSettings(const kdn_sync_test::NameValues& iSettings) {
    for (const auto& Setting : iSettings) m_Settings.push_back(Setting);
    std::string Xml = "<settings>";
    for (const auto& Setting : m_Settings)
      Xml += "<setting name=\"" + kdn_sync_test::Escaped(Setting.first) + "\" value=\"" +
             kdn_sync_test::Escaped(Setting.second) + "\"/>";
    Xml += "</settings>";
    if (m_SettingsXml.empty())
      m_SchemaXml.Add(Xml);
    else
      m_SchemaXml.Replace(m_SettingsXml, Xml);
    m_SettingsXml = Xml;
    InstallSchema();
  }
  // The main CATIA files of the part classes, as a BOM session finds them
  // below a part through "Part Document": for an "Assembly" a file of the
  // classes given ("CATProduct|CATPart" for either), for a "Component" a
  // CATPart. Before any PDM node is read (the nodes keep the schema's
  // objects).
  void UsePartMainFiles(const std::string& iAssemblyFileClasses = "CATProduct") {
    for (const char* pcPart : {"Assembly", "Component"})
      m_SchemaXml.Replace(std::string("<object name=\"") + pcPart + "\" displayName=\"" + pcPart + "\" icon=\"I_Kdn\"/>",
                          std::string("<object name=\"") + pcPart + "\" displayName=\"" + pcPart +
                              "\" icon=\"I_Kdn\"><getFilteredModelsForPart><pdmTreeRef name=\"PartMainFiles\"/>"
                              "</getFilteredModelsForPart></object>");
    m_SchemaXml.Add(
        "<pdmTree name=\"PartMainFiles\" displayName=\"PartMainFiles\"><pdmTreeRel class=\"Part Document\" "
        "direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"CATProduct|CATPart\">"
        "<pdmTreeObjPartToFileInfo partClass=\"Assembly\" fileClass=\"" +
        iAssemblyFileClasses +
        "\" fileType=\"Main\"/>"
        "<pdmTreeObjPartToFileInfo partClass=\"Component\" fileClass=\"CATPart\" fileType=\"Main\"/>"
        "</pdmTreeObj></pdmTreeRel></pdmTree>");
    InstallSchema();
  }
  // The left-to-right relationship of a relation class of the descriptions
  // (which have none), so that the relation can be expanded from its left
  // objects.
  void UseLeftToRightRelationship(const std::string& iRelation, const std::string& iRelationship) {
    const std::string Head = "<relation name=\"" + iRelation + "\" displayName=\"" + iRelation +
                             "\" icon=\"I_Kdn\" createAllowed=\"true\" expandAllowed=\"true\"";
    m_SchemaXml.Replace(Head + "/>", Head + "><leftToRightRelationship name=\"" + iRelationship +
                                         "\"/></relation>");
    InstallSchema();
  }
  // The node behaviours ("catiaNodeBehavior" elements as text), replacing
  // those set before.
  void UseBehaviors(const std::string& iBehaviors) {
    const std::string Xml = "<catiaNodeBehaviorDefinitions>" + iBehaviors + "</catiaNodeBehaviorDefinitions>";
    if (m_BehaviorsXml.empty())
      m_SchemaXml.Add(Xml);
    else
      m_SchemaXml.Replace(m_BehaviorsXml, Xml);
    m_BehaviorsXml = Xml;
    InstallSchema();
    KDNGlobVarsUtil::ReleaseProcessState();
  }

  // ---- PDM side ----

  // Reads the description into the session's graph (through the response
  // made of it); every node read is stamped with the current action index.
  void LoadPdm(const std::string& iText) {
    const kdn_sync_test::PdmTreeText Tree = kdn_sync_test::ReadPdmTreeText(iText);
    ASSERT_EQ("", Tree.Error) << "a line of the PDM description cannot be read";
    if (!Tree.Session.empty()) Session(Tree.Session);
    for (const std::string& Class : Tree.RelationClasses()) {
      bool bKnown = false;
      for (const std::string& Known : m_RelationClasses) bKnown = bKnown || Known == Class;
      if (!bKnown) m_RelationClasses.push_back(Class);
    }
    ASSERT_EQ("ok", kdn_test::Outcome(kdn_sync_test::ReadPdmTree(Tree))) << kdn_sync_test::PdmResponseText(Tree);
  }
  // The node of the key in the session's graph (a test failure when none).
  KDNIPdmNode_var Pdm(const std::string& iKey) {
    KDNIPdmNode_var spIPdmNode;
    CATBoolean bFound = FALSE;
    EXPECT_EQ(S_OK, m_spPdmCont->GetPdmNodeByKey(iKey.c_str(), &spIPdmNode, &bFound)) << iKey;
    EXPECT_TRUE(bFound && !!spIPdmNode) << "no PDM node " << iKey;
    return spIPdmNode;
  }
  // Shows the graph below the node in a PDM window's tree (made at the first
  // call; later calls add roots to it): the relation classes of the
  // descriptions read so far, left to right. The root's rep node.
  KDNIRepNode_var ShowInWindow(const std::string& iRootKey) {
    if (!m_spWindow) {
      m_spWindow = kdn_sync_test::NewRepNodeCont();
      EXPECT_TRUE(!!m_spWindow) << "no rep-node container";
      if (!m_spWindow) return NULL_var;
      m_Windows.push_back(m_spWindow);
    }
    EXPECT_EQ("ok", kdn_test::Outcome(kdn_sync_test::ShowPdmTree(m_spWindow, iRootKey, m_RelationClasses)));
    return Rep(iRootKey);
  }
  // The i-th rep node (from 1) of the PDM node in the window's tree.
  KDNIRepNode_var Rep(const std::string& iKey, int i = 1) {
    const KDNIRepNode_var spRep = kdn_sync_test::RepNodeOf(m_spWindow, iKey, i);
    EXPECT_TRUE(!!spRep) << "no rep node " << i << " of " << iKey;
    return spRep;
  }
  // The window's tree, one line a rep node (kdn_rep_tree_test::PrintTrees).
  std::string Window() { return !m_spWindow ? "<no window>\n" : kdn_rep_tree_test::PrintTrees(m_spWindow); }

  // ---- CATIA side ----

  // Writes the documents of the description into the exchange folder and
  // opens the root document.
  void BuildCatia(const std::string& iText) {
    std::string Error;
    const kdn_sync_test::CatiaProductText Root = kdn_sync_test::ReadCatiaTreeText(iText, &Error);
    ASSERT_EQ("", Error) << "a line of the CATIA description cannot be read";
    const std::string Behaviors = kdn_sync_test::BehaviorsXml(Root);
    if (!Behaviors.empty()) UseBehaviors(Behaviors);
    ASSERT_EQ("", kdn_sync_test::WriteCatiaDocuments(Root, m_ExMap));
    m_spRoot = kdn_sync_test::OpenCatiaTree(Root, m_ExMap, &m_pRootDocument, &Error);
    ASSERT_EQ("", Error) << "the CATIA description cannot be opened";
    ASSERT_TRUE(!!m_spRoot);
  }
  // The product at the path of instance names below the root ("" the root).
  CATIProduct_var Product(const std::string& iPath) {
    const CATIProduct_var spProduct = kdn_sync_test::ProductAt(m_spRoot, iPath);
    EXPECT_TRUE(!!spProduct) << "no product at " << iPath;
    return spProduct;
  }
  // An application frame and a window on the root document.
  void Interactive() {
    CATApplicationFrame::CreateFrame();
    ASSERT_TRUE(m_pRootDocument != nullptr) << "BuildCatia first";
    const CATIEditor_var spIEditor(m_pRootDocument);
    ASSERT_TRUE(!!spIEditor);
    ASSERT_TRUE(spIEditor->GetEditor()->CreateDefaultWindow() != nullptr);
  }

  // ---- the load ----

  // SynchronizeTrees on the rep node and m_spRoot as the load-structure
  // command calls it; what it leaves on the context stack fails the test.
  kdn_sync_test::LoadOutcome Load(const KDNIRepNode_var& spRepNode,
                                  const kdn_sync_test::LoadOptions& iOptions = kdn_sync_test::LoadOptions()) {
    const kdn_sync_test::LoadOutcome Outcome = kdn_sync_test::RunLoadStructure(m_spLoadCtx, spRepNode, &m_spRoot, iOptions);
    EXPECT_EQ("", Outcome.Leaks) << "the synchronisation left contexts on the stack";
    return Outcome;
  }

  // ---- golden texts ----

  std::string ProductTree() const { return kdn_sync_test::PrintProductTree(m_spRoot); }
  std::string Registry() const { return kdn_sync_test::PrintLoadRegistry(m_spRoot); }
  std::string Multishape() const { return kdn_sync_test::PrintMultishape(m_spRoot); }
  // The information list, one entry a line ("M1:", "I:", "W:", "E:" and
  // the text, as the session object records them).
  std::string InfoList() const {
    std::string Text;
    for (const std::string& Entry : m_pGlobal->m_InfoList) Text += Entry + "\n";
    return Text;
  }
  std::string ExMapFiles() const { return kdn_sync_test::PrintFolder(m_ExMap); }
  static std::string ProcessState() { return kdn_sync_test::ProcessStateText(); }

  std::unique_ptr<kdn_peer_test::PdmPeer> m_pPeer;
  KDNIPdmNodeCont_var m_spPdmCont;
  KDNGVFakeGlobal* m_pGlobal = nullptr;
  KDNILoadCtx_var m_spLoadCtx;
  KDNIRepNodeCont_var m_spWindow;
  std::vector<KDNIRepNodeCont_var> m_Windows;
  std::vector<std::string> m_RelationClasses;
  CATIProduct_var m_spRoot;
  CATDocument* m_pRootDocument = nullptr;

 private:
  kdn_sync_test::NameValues m_Settings;
  std::string m_SettingsXml, m_BehaviorsXml;
};

#endif
