// The needed CATIA files of a structure load, against the real node model
// and the PDM peer: the files of a non-BOM file structure (with and without
// links, each once), of a BOM tree (drawings as the options say), of a
// neighbourhood window; design tables and archives; the per-file additions
// (files below files, drawings of unknown parts set aside and opened after
// the load's download, the drawing-related 3D flag); the non-BOM child walk
// (order, each once, archive marks, cycles and depth); the files of 2D
// CATProducts; the related-drawings decision; through the whole load, the
// BOM part of a file of a non-BOM structure shown in the product tree.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CATError.h"
#include "CATIDOMDocument.h"
#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATCommandSelector.h"
#include "CATDlgNotifyDriver.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "CATSettingRepository.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNFileSessionTestSupport.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNDocUtil.h"
#include "CATIProduct.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNPdmWindowType.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNLoadAllStructureCmd.h"
#include "KDNLoadManager.h"
#include "KDNNodeRelationInfo.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmPeerTestSupport.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPeerSessionTestSupport.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNSessionTestSupport.h"
#include "KDNStubKdnFrmWindow.h"
#include "KDNTestSupport.h"
#include "KDNUiTestNodes.h"

// The needed-file steps of the load, called one by one.
class KDNNeededTestCmd : public KDNLoadAllStructureCmd {
 public:
  KDNNeededTestCmd()
      : KDNLoadAllStructureCmd(KDNIRepNode_var(), FALSE, FALSE, "KDNNeededTestCmd", nullptr, KDNILoadCtx_var(), FALSE,
                               FALSE) {}
  using KDNLoadStructureCmd::Get2DCatProductRelatedFiles;
  using KDNLoadStructureCmd::GetNeededCatiaFileNodes;
  using KDNLoadStructureCmd::GetNeededCatiaFileRepNodes;
  using KDNLoadStructureCmd::GetNonBomChildStructureNodesRecursively;
  using KDNLoadStructureCmd::LoadDrawingsRelatedToPart;
  using KDNLoadStructureCmd::m_bAddTempMode;
  using KDNLoadStructureCmd::m_bCalledByOpenDrawing;
  using KDNLoadStructureCmd::m_bIgnoreCurrentPdmWindow;
  using KDNLoadStructureCmd::m_bInsertMode;
  using KDNLoadStructureCmd::m_bLoadFileWithLinks;
  using KDNLoadStructureCmd::m_bNeighborhoodMode;
  using KDNLoadStructureCmd::m_bNeighborhoodSearchWithoutBom;
  using KDNLoadStructureCmd::m_bRelatedCatiaFilesExist;
  using KDNLoadStructureCmd::m_bReplaceMode;
};

// A PDM window that holds only its tree-node container.
class KDNNeededTestWindow : public KDNStubKdnFrmWindow {
  CATDeclareClass;
};
CATImplementClass(KDNNeededTestWindow, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIKdnFrmWindow, KDNNeededTestWindow);

// A frame window that is a PDM window.
class KDNNeededTestFrmWindow : public CATFrmWindow, public KDNStubKdnFrmWindow {
  CATDeclareClass;

 public:
  explicit KDNNeededTestFrmWindow(CATFrmEditor* pEditor) : CATFrmWindow("pdm", pEditor) {}
};
CATImplementClass(KDNNeededTestFrmWindow, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIKdnFrmWindow, KDNNeededTestFrmWindow);

namespace {

using kdn_response_xml::AttrXml;
using kdn_response_xml::Entries;
using kdn_test::Outcome;

std::string LnObj(const std::string& iKey, const std::string& iClass, const std::string& iPartNumber = "") {
  const std::string Extension = iClass == "CAD Table" ? "xls" : iClass;
  Entries Info = {{"CatiaFileName", iKey + "." + Extension}, {"KdnVersion", "1"}};
  if (iClass == "Assembly" || iClass == "Component") Info = {};
  Info.push_back({"CatiaPartNumber", iPartNumber.empty() ? "PN-" + iKey : iPartNumber});
  return kdn_response_xml::ObjectXml(iKey, iClass, kdn_response_xml::KdnInfoXml(Info));
}
std::string LnRel(const std::string& iKey, const std::string& iLeft, const std::string& iRight,
                  const std::string& iClass) {
  // A BOM relation is an instance of its right part.
  Entries Info;
  if (iClass == "Part BOM") Info = {{"CatiaInstanceName", iRight + ".1"}, {"OrigCatiaInstanceName", iRight + ".1"}};
  return kdn_response_xml::RelationXml(iKey, iClass,
                                       AttrXml("itemtype", iClass) + AttrXml("Left", iLeft) + AttrXml("Right", iRight) +
                                           AttrXml("source_id", iLeft) + AttrXml("related_id", iRight) +
                                           kdn_response_xml::KdnInfoXml(Info));
}
std::string LnResponse(const std::string& iFunction, const std::string& iBody) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"" + iFunction + "\">" + iBody +
         "</function></response>";
}

std::string LnRelationXml(const char* pcName, const char* pcLeft, const char* pcRight) {
  return std::string("<relation name=\"") + pcName + "\" displayName=\"" + pcName +
         "\" icon=\"I_Kdn\" createAllowed=\"true\" expandAllowed=\"true\"><leftObject name=\"" + pcLeft +
         "\"/><rightObject name=\"" + pcRight +
         "\"/><leftToRightRelationship name=\"Children\" multipleExpand=\"true\"/>"
         "<rightToLeftRelationship name=\"Where Used\"/></relation>";
}

const KDNNodeRelationInfo kLnCadDown("CAD Structure", "LEFT_TO_RIGHT");
const KDNNodeRelationInfo kLnBomDown("Part BOM", "LEFT_TO_RIGHT");
const KDNNodeRelationInfo kLnDocDown("Part Document", "LEFT_TO_RIGHT");

class LoadStructureNeeded : public KDNPeerSessionTest {
 protected:
  void SetUp() override {
    CATApplicationFrame::CreateFrame();
    CATDlgNotifyDriver::Reset();
    KDNGlobVarsUtil::ReleaseProcessState();
    ResetSession();
    // The user's options ("KDNOptions") in a settings folder of the test.
    const std::string Settings = m_pPeer->PeerFolder() + "/settings";
    ASSERT_EQ(0, ::mkdir(Settings.c_str(), 0700));
    m_Env.Set("CATUserSettingPath", Settings);
    ASSERT_NO_FATAL_FAILURE(LoadSchema(Schema("")));
    m_pGlobal = KDNGVInstallRealPdmNodeContainer(m_spCont);
    ASSERT_TRUE(m_pGlobal && !!m_spCont) << "no PDM node container";
    ASSERT_EQ("ok", Outcome(KDNStoreTesterLogin()));
    Session({});
    m_pCmd = new KDNNeededTestCmd();
  }
  void TearDown() override {
    m_pPeer->WaitForRuns();
    m_pCmd->RequestDelayedDestruction();
    CATCommandSelector::DestroyPending();
    for (KDNIRepNodeCont_var& spCont : m_Conts) spCont->Cleanup();
    m_Conts.clear();
    g_KDNLoadManager.CleanAllHashtables();
    if (!!m_spCont) m_spCont->Cleanup();
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    if (m_pGlobal) m_pGlobal->Release();
    m_pGlobal = nullptr;
    m_spCont = NULL_var;
    ResetSession();
    KDNGlobVarsUtil::ReleaseProcessState();
    m_Env.Restore();
    CATApplication::MainApplication()->RunUntilIdle();
    CATApplicationFrame::DeleteFrame();
    CATDlgNotifyDriver::Reset();
  }
  static void WriteOption(const char* iKey, int iValue) {
    CATSettingRepository* pOptions = CATSettingRepository::GetRepository("KDNOptions");
    if (pOptions) pOptions->WriteSetting(iKey, &iValue);
  }
  static kdn_current_schema_test::SchemaXml Schema(const std::string& iSwitches) {
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Add("<sessionSettings/>");
    Xml.Add("<partClasses baseClassName=\"Part\">"
            "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
            "<partClassName name=\"Component\" canHaveSubParts=\"false\"/>"
            "</partClasses>");
    // The filtered models of a part: its "Part Document" files, CATParts and
    // CATProducts as main files, drawings as auxiliary files.
    std::string Infos;
    for (const char* pcPart : {"Assembly", "Component"})
      Infos += std::string("<pdmTreeObjPartToFileInfo partClass=\"") + pcPart +
               "\" fileClass=\"CATPart\" fileType=\"Main\"/><pdmTreeObjPartToFileInfo partClass=\"" + pcPart +
               "\" fileClass=\"CATProduct\" fileType=\"Main\"/><pdmTreeObjPartToFileInfo partClass=\"" + pcPart +
               "\" fileClass=\"CATDrawing\" fileType=\"Auxiliary\"/>";
    Xml.Add("<pdmTree name=\"Models\" displayName=\"Models\">"
            "<pdmTreeRel class=\"Part Document\" direction=\"LEFT_TO_RIGHT\">"
            "<pdmTreeObj class=\"CATPart|CATProduct|CATDrawing\">" +
            Infos + "</pdmTreeObj></pdmTreeRel></pdmTree>");
    for (const char* pcClass : {"Assembly", "Component"})
      Xml.Add(std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass +
              "\" icon=\"I_Kdn\"><getFilteredModelsForPart><pdmTreeRef name=\"Models\"/></getFilteredModelsForPart>"
              "</object>");
    // "catproduct": a class that is no CATProduct, only its letter case differs.
    for (const char* pcClass : {"CATProduct", "CATPart", "CATDrawing", "CAD Table", "RVQ", "catproduct"})
      Xml.Add(std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass +
              "\" icon=\"I_Kdn\"><contextAction name=\"Open\"/></object>");
    Xml.Add(LnRelationXml("CAD Structure", "CATProduct", "CATPart"))
        .Add(LnRelationXml("Part BOM", "Assembly", "Component"))
        .Add(LnRelationXml("Part Document", "Assembly", "CATPart"))
        .Add(LnRelationXml("Design Table", "CATPart", "CAD Table"))
        .Add(LnRelationXml("Drawing Document", "CATDrawing", "CATPart"));
    if (!iSwitches.empty()) Xml.Add(iSwitches);
    return Xml;
  }
  void Session(const KDNSessionAttrs& iMore) {
    KDNSessionAttrs Attrs = KDNCatiaFileSessionAttrs();
    Attrs.push_back({"CatiaDocToDrwRelType", "Drawing Document"});
    Attrs.push_back({"CatiaDesignTableRelType", "Design Table"});
    Attrs.push_back({"CATDesignTableType", "CAD Table"});
    Attrs.push_back({"RVQArchiveType", "RVQ"});
    Attrs.push_back({"PartNumberAttr", "CatiaPartNumber"});
    for (const auto& More : iMore) Attrs.push_back(More);
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
  }
  static void Seed(const std::string& iBody) {
    CATIDOMDocument_var spDocument = kdn_test::ParseDocument(LnResponse("seed", iBody).c_str());
    ASSERT_EQ("ok", Outcome(KDNPdmGraphUtil::UpdatePdmGraph(spDocument, nullptr, nullptr)));
  }
  KDNIPdmNode_var Node(const std::string& iKey) {
    KDNIPdmNode_var spNode;
    CATBoolean bFound = FALSE;
    EXPECT_EQ(S_OK, m_spCont->GetPdmNodeByKey(iKey.c_str(), &spNode, &bFound));
    return spNode;
  }
  // A PDM window's container showing the tree below the object along the
  // relations; its root tree node.
  KDNIRepNode_var Window(const std::string& iRootKey, const std::vector<KDNNodeRelationInfo>& iRelations) {
    KDNIRepNodeCont_var spCont;
    EXPECT_EQ(S_OK, ::CATInstantiateComponent("KDNRepNodeCont", IID_KDNIRepNodeCont,
                                              reinterpret_cast<void**>(&m_pLastCont)));
    spCont = m_pLastCont;
    m_pLastCont->Release();
    m_Conts.push_back(spCont);
    EXPECT_EQ(S_OK, spCont->SetPdmNodesToConsider(ALL_NODES));
    CATListValKDNNodeRelationInfo Relations;
    for (const KDNNodeRelationInfo& Relation : iRelations) Relations.Append(Relation);
    EXPECT_EQ("ok", Outcome(spCont->UpdateRepTrees(Node(iRootKey), &Relations, FALSE, nullptr, nullptr, TRUE)));
    CATListValCATBaseUnknown_var Roots;
    EXPECT_EQ(S_OK, spCont->GetRepRootNodes(&Roots, FALSE, FALSE));
    return Roots.Size() > 0 ? KDNIRepNode_var(Roots[1]) : KDNIRepNode_var();
  }
  // The rep node of the object in the last window.
  KDNIRepNode_var InWindow(const std::string& iKey) {
    CATListValCATBaseUnknown_var RepNodes;
    EXPECT_EQ(S_OK, KDNIPdmObjNode_var(Node(iKey))->GetRepNodes(&RepNodes, m_Conts.back()));
    return RepNodes.Size() > 0 ? KDNIRepNode_var(RepNodes[1]) : KDNIRepNode_var();
  }
  // The PDM keys behind tree nodes or PDM nodes, in order.
  static std::string Keys(const CATListValCATBaseUnknown_var& Nodes) {
    std::string Text;
    for (int i = 1; i <= Nodes.Size(); i++) {
      KDNIPdmNode_var spPdmNode(Nodes[i]);
      const KDNIRepNode_var spRepNode(Nodes[i]);
      if (!!spRepNode) spRepNode->GetPdmNode(&spPdmNode, FALSE, NULL);
      Text += (Text.empty() ? "" : " ") + (!!spPdmNode ? kdn_test::Narrow(spPdmNode->GetPdmKey()) : std::string("?"));
    }
    return Text;
  }
  // The requests of the action the peer received.
  int Calls(const std::string& iAction) const {
    int iCalls = 0;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      if (Call.action == iAction) iCalls++;
    return iCalls;
  }
  int Expands() const { return Calls("Expand") + Calls("MultiExpand"); }

  // The search with new lists; the four lists as keys, separated by "|".
  std::string Needed(const KDNIRepNode_var& spStart, unsigned char bBomMode, HRESULT* pHR = nullptr,
                     CATListValCATBaseUnknown_var* pFiles = nullptr) {
    CATListValCATBaseUnknown_var Files, Additional, FilesOfBomChildren, PartsOfBomChildren;
    if (pFiles) Files = *pFiles;
    KDNIKdnFrmWindow_var spWindow = m_spWindow;
    const HRESULT hr = m_pCmd->GetNeededCatiaFileRepNodes(spStart, spWindow, bBomMode, FALSE, &Files, &Additional,
                                                          &FilesOfBomChildren, &PartsOfBomChildren);
    if (pHR) *pHR = hr;
    EXPECT_TRUE(SUCCEEDED(hr) || pHR) << Outcome(hr);
    if (pFiles) *pFiles = Files;
    return Keys(Files) + " | " + Keys(Additional) + " | " + Keys(FilesOfBomChildren) + " | " +
           Keys(PartsOfBomChildren);
  }

  KDNGVFakeGlobal* m_pGlobal = nullptr;
  KDNIPdmNodeCont_var m_spCont;
  KDNIRepNodeCont* m_pLastCont = nullptr;
  std::vector<KDNIRepNodeCont_var> m_Conts;
  KDNNeededTestCmd* m_pCmd = nullptr;
  KDNIKdnFrmWindow_var m_spWindow;
  kdn_test::EnvGuard m_Env;
};

// Non-BOM mode: the CATIA files of the window's file structure, each once;
// the start node first without linked files, last with them; a file the
// caller listed already is not listed again; no design tables, no archives.
TEST_F(LoadStructureNeeded, NonBomFilesOfTheShownStructureEachOnce) {
  Seed(LnObj("P1", "CATProduct") + LnObj("C1", "CATPart") + LnObj("P2", "CATProduct") + LnObj("C2", "CATPart") +
       LnRel("R1", "P1", "C1", "CAD Structure") + LnRel("R2", "P1", "P2", "CAD Structure") +
       LnRel("R3", "P2", "C2", "CAD Structure"));
  const KDNIRepNode_var spP1 = Window("P1", {kLnCadDown});
  ASSERT_TRUE(!!spP1);
  EXPECT_EQ("P1 C1 P2 C2 |  |  | ", Needed(spP1, FALSE));

  m_pCmd->m_bLoadFileWithLinks = TRUE;
  WriteOption("LoadWithLinksRecurse", 1);
  EXPECT_EQ("C1 P2 C2 P1 |  |  | ", Needed(spP1, FALSE));
  // Without the recursion: the nodes linked to the shown structure, then
  // the start node.
  WriteOption("LoadWithLinksRecurse", 0);
  EXPECT_EQ("C1 P2 C2 P1 |  |  | ", Needed(spP1, FALSE));
  m_pCmd->m_bLoadFileWithLinks = FALSE;

  CATListValCATBaseUnknown_var Listed;
  Listed.Append(CATBaseUnknown_var(InWindow("C2")));
  EXPECT_EQ("C2 P1 C1 P2 |  |  | ", Needed(spP1, FALSE, nullptr, &Listed));
  EXPECT_EQ(0, Expands());
}
// A BOM tree: the files of the parts below the root without drawings, then
// the root's own, its drawings as the related-drawings decision says; what
// the caller listed is replaced. A transfer to CATIA leaves the PDM window
// as it is.
TEST_F(LoadStructureNeeded, BomFilesOfTheTreeDrawingsAsDecided) {
  Seed(LnObj("A1", "Assembly") + LnObj("K1", "Component") + LnObj("F0", "CATProduct") + LnObj("D0", "CATDrawing") +
       LnObj("F1", "CATPart") + LnObj("D1", "CATDrawing") + LnRel("B1", "A1", "K1", "Part BOM") +
       LnRel("M0", "A1", "F0", "Part Document") + LnRel("M1", "A1", "D0", "Part Document") +
       LnRel("M2", "K1", "F1", "Part Document") + LnRel("M3", "K1", "D1", "Part Document"));
  const KDNIRepNode_var spA1 = Window("A1", {kLnBomDown, kLnDocDown});
  ASSERT_TRUE(!!spA1);
  Session({{"UseBomPartStructure", "true"}});
  m_pCmd->SetCalledByToCatia(TRUE);
  m_pCmd->m_bRelatedCatiaFilesExist = FALSE;
  CATListValCATBaseUnknown_var Listed;
  Listed.Append(CATBaseUnknown_var(InWindow("F1")));
  EXPECT_EQ("F1 D0 F0 |  |  | ", Needed(spA1, TRUE, nullptr, &Listed));
  EXPECT_TRUE(m_pCmd->m_bRelatedCatiaFilesExist);
  m_pCmd->LoadRelatedDrawings(FALSE);
  EXPECT_EQ("F1 F0 |  |  | ", Needed(spA1, TRUE));
  // A root whose files are all drawings (two of them) has none to load
  // without drawings, unless the schema allows several drawings of a part.
  Seed(LnObj("A2", "Assembly") + LnObj("D2", "CATDrawing") + LnObj("D3", "CATDrawing") +
       LnRel("M4", "A2", "D2", "Part Document") + LnRel("M5", "A2", "D3", "Part Document"));
  const KDNIRepNode_var spA2 = Window("A2", {kLnBomDown, kLnDocDown});
  ASSERT_TRUE(!!spA2);
  EXPECT_EQ(" |  |  | ", Needed(spA2, TRUE));
  EXPECT_FALSE(m_pCmd->m_bRelatedCatiaFilesExist);
  EXPECT_EQ(0, Expands() + Calls("GetFilteredModelsForPartSet"));
}

// The same root with the schema setting "OpenMultipleDrawingsForPart":
// exactly "true" makes its drawings the files to load; another letter case
// does not.
TEST_F(LoadStructureNeeded, BomRootWithDrawingsOnlyGivesThemWhenTheSchemaAllowsSeveral) {
  const struct {
    const char *pcValue, *pcSuffix, *pcNeeded;
    bool bFilesExist;
  } Rows[] = {{"true", "", "D2 D3 |  |  | ", true}, {"TRUE", "U", " |  |  | ", false}};
  for (const auto &r : Rows) {
    SCOPED_TRACE(r.pcValue);
    ASSERT_NO_FATAL_FAILURE(LoadSchema(Schema(
        std::string("<settings><setting name=\"OpenMultipleDrawingsForPart\" value=\"") + r.pcValue +
        "\"/></settings>")));
    const std::string A = std::string("A2") + r.pcSuffix, D2 = std::string("D2") + r.pcSuffix,
                      D3 = std::string("D3") + r.pcSuffix;
    Seed(LnObj(A, "Assembly") + LnObj(D2, "CATDrawing") + LnObj(D3, "CATDrawing") +
         LnRel(std::string("M4") + r.pcSuffix, A, D2, "Part Document") +
         LnRel(std::string("M5") + r.pcSuffix, A, D3, "Part Document"));
    const KDNIRepNode_var spA2 = Window(A, {kLnBomDown, kLnDocDown});
    ASSERT_TRUE(!!spA2);
    Session({{"UseBomPartStructure", "true"}});
    m_pCmd->SetCalledByToCatia(TRUE);
    m_pCmd->LoadRelatedDrawings(FALSE);
    m_pCmd->m_bRelatedCatiaFilesExist = FALSE;
    EXPECT_EQ(r.pcNeeded, Needed(spA2, TRUE));
    EXPECT_EQ(r.bFilesExist, static_cast<bool>(m_pCmd->m_bRelatedCatiaFilesExist));
  }
}

// A neighbourhood window in BOM mode: every CATIA file the window shows,
// from its last tree node to its first, appended to what the caller listed;
// without a window the search fails.
TEST_F(LoadStructureNeeded, NeighbourhoodWindowGivesItsFiles) {
  Seed(LnObj("A1", "Assembly") + LnObj("F0", "CATProduct") + LnObj("F1", "CATPart") +
       LnRel("M0", "A1", "F0", "Part Document") + LnRel("M1", "A1", "F1", "Part Document"));
  const KDNIRepNode_var spA1 = Window("A1", {kLnDocDown});
  ASSERT_TRUE(!!spA1);
  m_pCmd->m_bNeighborhoodMode = TRUE;
  HRESULT hr = S_OK;
  EXPECT_EQ(" |  |  | ", Needed(spA1, TRUE, &hr));
  EXPECT_EQ("NoInterfaceERR_1002 spIKdnFrmWindow", Outcome(hr));

  KDNNeededTestWindow* pWindow = new KDNNeededTestWindow;
  pWindow->m_spIRepNodeCont = m_Conts.back();
  m_spWindow = pWindow;
  pWindow->Release();
  CATListValCATBaseUnknown_var Listed;
  Listed.Append(CATBaseUnknown_var(spA1));
  EXPECT_EQ("A1 F1 F0 |  |  | ", Needed(spA1, TRUE, nullptr, &Listed));
  m_spWindow = NULL_var;
}

// Design tables of the files (one request over the files), archives in a
// non-BOM structure only (one request filtered by the archive class), both
// as further PDM nodes.
TEST_F(LoadStructureNeeded, DesignTablesAndArchivesAreFurtherNodes) {
  Seed(LnObj("P1", "CATProduct") + LnObj("C1", "CATPart") + LnRel("R1", "P1", "C1", "CAD Structure") +
       LnObj("A1", "Assembly") + LnRel("M1", "A1", "C1", "Part Document"));
  m_pPeer->SetResponse("Expand", LnResponse("expand", LnObj("T1", "CAD Table") + LnRel("X1", "C1", "T1", "Design Table")));
  Session({{"UseDesignTables", "true"}, {"UseArchives", "true"}});
  const KDNIRepNode_var spP1 = Window("P1", {kLnCadDown});
  ASSERT_TRUE(!!spP1);
  EXPECT_EQ("P1 C1 | T1 T1 |  | ", Needed(spP1, FALSE));
  EXPECT_EQ(2, Expands()) << "one design-table and one archive request";

  const KDNIRepNode_var spA1 = Window("A1", {kLnDocDown});
  Session({{"UseDesignTables", "true"}, {"UseArchives", "true"}, {"UseBomPartStructure", "true"}});
  m_pCmd->SetCalledByToCatia(TRUE);
  EXPECT_EQ("C1 | T1 |  | ", Needed(spA1, TRUE));
  EXPECT_EQ(3, Expands()) << "no archives in BOM mode";
}

// The per-file additions of a non-BOM load are off unless the session lets
// 3D documents be roots; then a shown file brings the files below it in the
// graph, each once; a neighbourhood search without BOM brings none.
TEST_F(LoadStructureNeeded, FilesBelowAFileComeWhenTheSessionAllowsIt) {
  Seed(LnObj("P1", "CATProduct") + LnObj("P2", "CATProduct") + LnObj("C1", "CATPart") + LnObj("C2", "CATPart") +
       LnRel("R1", "P1", "P2", "CAD Structure") + LnRel("R2", "P2", "C1", "CAD Structure") +
       LnRel("R3", "P1", "C2", "CAD Structure") + LnRel("R4", "C2", "C1", "CAD Structure"));
  const KDNIRepNode_var spP1 = Window("P1", {});
  ASSERT_TRUE(!!spP1);
  EXPECT_EQ("P1 |  |  | ", Needed(spP1, FALSE));
  Session({{"AllowNonBom3DCadDocAsRoot", "true"}});
  CATListValCATBaseUnknown_var Files;
  EXPECT_EQ("P1 C1 P2 C2 |  |  | ", Needed(spP1, FALSE, nullptr, &Files));
  // The files below come as tree nodes of a container of the load's own,
  // which lives as long as the command.
  ASSERT_EQ(4, Files.Size());
  KDNIRepNodeCont_var spOwnCont;
  ASSERT_EQ(S_OK, KDNIRepNode_var(Files[2])->GetRepNodeContainer(&spOwnCont));
  KDNIRepNodeCont_var spWindowCont;
  ASSERT_EQ(S_OK, spP1->GetRepNodeContainer(&spWindowCont));
  EXPECT_FALSE(spOwnCont == spWindowCont);
  m_pCmd->m_bNeighborhoodSearchWithoutBom = TRUE;
  EXPECT_EQ("P1 |  |  | ", Needed(spP1, FALSE));
}

// The load of a drawing's 3D file marks the start node and brings the files
// of 2D CATProducts; the process flag is FALSE after the search, also when
// the search fails.
TEST_F(LoadStructureNeeded, DrawingRelated3DLoadMarksTheStartAndResetsTheFlag) {
  Seed(LnObj("P1", "CATProduct") + LnObj("C1", "CATPart") + LnRel("R1", "P1", "C1", "CAD Structure"));
  Session({{"UseBomPartStructure", "true"}, {"Use2DCatProduct", "true"}, {"UseNonBom3DCadDocs", "true"}});
  const KDNIRepNode_var spP1 = Window("P1", {});
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetIsDrawingRelated3DFile(TRUE));
  EXPECT_EQ("P1 C1 |  |  | ", Needed(spP1, FALSE));
  CATBoolean bFlag = TRUE;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetIsDrawingRelated3DFile(&bFlag));
  EXPECT_FALSE(bFlag);
  CATBoolean bMarked = FALSE;
  EXPECT_EQ(S_OK, Node("P1")->GetKdnInfoAttr("IsDrawingRelated3DFile", &bMarked, FALSE, nullptr));
  EXPECT_TRUE(bMarked);
  EXPECT_EQ(0, Expands()) << "no CATProduct among the files below: no request";

  // A file below itself stops the search; the flag is reset all the same.
  Seed(LnRel("R9", "C1", "P1", "CAD Structure"));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetIsDrawingRelated3DFile(TRUE));
  HRESULT hr = S_OK;
  Needed(spP1, FALSE, &hr);
  EXPECT_EQ("KDNMessageUtil.FileStructureCycle_1530", Outcome(hr).substr(0, 38));
  bFlag = TRUE;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetIsDrawingRelated3DFile(&bFlag));
  EXPECT_FALSE(bFlag);

  // A 2D CATProduct below the start brings the files of its part's BOM
  // children as further nodes, only for a drawing's 3D file.
  Seed(LnObj("P5", "CATProduct") + LnObj("P2D", "CATProduct") + LnRel("R5", "P5", "P2D", "CAD Structure"));
  const KDNIRepNode_var spP5 = Window("P5", {});
  ASSERT_TRUE(!!spP5);
  m_pPeer->SetResponse("Expand",
                       LnResponse("expand", LnObj("A1", "Assembly") + LnRel("M9", "A1", "P2D", "Part Document")));
  m_pPeer->SetResponse("MultiExpand",
                       LnResponse("multiExpand", LnObj("K1", "Component") + LnRel("B1", "A1", "K1", "Part BOM")));
  m_pPeer->SetResponse("GetFilteredModelsForPartSet",
                       LnResponse("getFilteredModelsForPartSet",
                                  LnObj("F1", "CATPart") + LnRel("M1", "K1", "F1", "Part Document")));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetIsDrawingRelated3DFile(TRUE));
  EXPECT_EQ("P5 P2D | F1 |  | ", Needed(spP5, FALSE));
  Session({{"UseBomPartStructure", "true"}, {"Use2DCatProduct", "true"}, {"UseNonBom3DCadDocs", "true"},
           {"AllowNonBom3DCadDocAsRoot", "true"}});
  EXPECT_EQ("P5 P2D |  |  | ", Needed(spP5, FALSE));
}

// The files below a file: post-order, each once however many paths lead to
// it, archives marked on the way; a file below itself and a structure
// nested too deep end the walk with a message of their own.
TEST_F(LoadStructureNeeded, NonBomChildWalk) {
  Seed(LnObj("A", "CATProduct") + LnObj("B", "CATProduct") + LnObj("C", "CATPart") + LnObj("D", "CATPart") +
       LnObj("Z", "RVQ", "PN-ARCHIVE") + LnRel("R1", "A", "B", "CAD Structure") +
       LnRel("R2", "B", "C", "CAD Structure") + LnRel("R3", "A", "D", "CAD Structure") +
       LnRel("R4", "D", "C", "CAD Structure") + LnRel("R5", "C", "Z", "CAD Structure"));
  struct Row {
    const char* pcStart;
    const char* pcChildren;
  } Rows[] = {{"A", "Z C B D"}, {"B", "Z C"}, {"C", "Z"}, {"Z", ""}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcStart);
    CATListValCATBaseUnknown_var Children;
    ASSERT_EQ("ok", Outcome(m_pCmd->GetNonBomChildStructureNodesRecursively(KDNIPdmObjNode_var(Node(r.pcStart)),
                                                                            &Children)));
    EXPECT_EQ(r.pcChildren, Keys(Children));
  }
  unsigned char bIsArchive = FALSE;
  CATUnicodeString usArchiveFileName;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot("PN-ARCHIVE", &bIsArchive, &usArchiveFileName));
  EXPECT_TRUE(bIsArchive);
  EXPECT_EQ("Z.RVQ", kdn_test::Narrow(usArchiveFileName));
  EXPECT_EQ("AssertionFailedERR_1003 pChildPdmFilObjs != NULL",
            Outcome(m_pCmd->GetNonBomChildStructureNodesRecursively(KDNIPdmObjNode_var(Node("A")), nullptr)));

  Seed(LnRel("R6", "C", "A", "CAD Structure"));
  CATListValCATBaseUnknown_var Children;
  const HRESULT hr = m_pCmd->GetNonBomChildStructureNodesRecursively(KDNIPdmObjNode_var(Node("B")), &Children);
  CATError* pError = CATError::CATGetLastError(hr);
  ASSERT_NE(nullptr, pError);
  EXPECT_EQ("CATProduct B lies below itself in its file structure; the load was stopped.",
            kdn_test::Narrow(pError->GetNLSMessage()).substr(0, 200));
  pError->Release();
  CATError::CATCleanLastError();

  // A chain deeper than the walk follows.
  std::string Chain;
  for (int i = 0; i <= 1001; i++) {
    Chain += LnObj("N" + std::to_string(i), "CATPart");
    if (i > 0)
      Chain += LnRel("L" + std::to_string(i), "N" + std::to_string(i - 1), "N" + std::to_string(i), "CAD Structure");
  }
  Seed(Chain);
  Children.RemoveAll();
  EXPECT_EQ("KDNMessageUtil.FileStructureTooDeep_1531",
            Outcome(m_pCmd->GetNonBomChildStructureNodesRecursively(KDNIPdmObjNode_var(Node("N0")), &Children))
                .substr(0, 40));
  Children.RemoveAll();
  EXPECT_EQ("ok", Outcome(m_pCmd->GetNonBomChildStructureNodesRecursively(KDNIPdmObjNode_var(Node("N2")), &Children)));
  EXPECT_EQ(999, Children.Size());
}

// The related-drawings decision: the user option, unless the load inserts,
// replaces, opens a drawing's files or was told.
TEST_F(LoadStructureNeeded, RelatedDrawingsDecision) {
  struct Row {
    const char* pcName;
    bool bOption, bInsert, bReplace, bOpenDrawing;
    int iTold;  // -1 not told, else the value
    bool bLoad;
  } Rows[] = {{"the option on", true, false, false, false, -1, true},
              {"the option off", false, false, false, false, -1, false},
              {"insert mode", true, true, false, false, 1, false},
              {"replace mode, told to", true, false, true, false, 1, false},
              {"a drawing's files", true, false, false, true, 1, false},
              {"told not to", true, false, false, false, 0, false},
              {"told to", false, false, false, false, 1, true}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    KDNNeededTestCmd* pCmd = new KDNNeededTestCmd();
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetShowCATDrawings(r.bOption ? TRUE : FALSE));
    pCmd->m_bInsertMode = r.bInsert;
    pCmd->m_bReplaceMode = r.bReplace;
    pCmd->SetCalledByOpenDrawing(r.bOpenDrawing);
    if (r.iTold >= 0) pCmd->LoadRelatedDrawings(r.iTold ? TRUE : FALSE);
    unsigned char bLoad = 2;
    EXPECT_EQ(S_OK, pCmd->LoadDrawingsRelatedToPart(&bLoad));
    EXPECT_EQ(r.bLoad ? 1 : 0, bLoad);
    pCmd->RequestDelayedDestruction();
  }
  EXPECT_EQ("AssertionFailedERR_1003 pbLoadDrawings!= NULL", Outcome(m_pCmd->LoadDrawingsRelatedToPart(nullptr)));
}

// The files 2D CATProducts need: the models of the BOM children of the
// parts owning them. No request without a 2D CATProduct, no request for
// models without owning parts or without children.
TEST_F(LoadStructureNeeded, FilesOf2DCatProducts) {
  Seed(LnObj("P2D", "CATProduct") + LnObj("C1", "CATPart") + LnObj("A1", "Assembly") + LnObj("K1", "Component") +
       LnObj("PLC", "catproduct"));
  CATListValCATBaseUnknown_var Candidates, Related;
  Candidates.Append(CATBaseUnknown_var(Node("C1")));
  // A class that differs only in letter case is no CATProduct.
  Candidates.Append(CATBaseUnknown_var(Node("PLC")));
  Related.Append(CATBaseUnknown_var(Node("C1")));
  ASSERT_EQ("ok", Outcome(m_pCmd->Get2DCatProductRelatedFiles(Candidates, &Related)));
  EXPECT_EQ(0, Expands());
  EXPECT_EQ("C1", Keys(Related)) << "the list stays as it came";
  Related.RemoveAll();

  Candidates.Append(CATBaseUnknown_var(Node("P2D")));
  m_pPeer->SetResponse("Expand", LnResponse("expand", ""));
  ASSERT_EQ("ok", Outcome(m_pCmd->Get2DCatProductRelatedFiles(Candidates, &Related)));
  EXPECT_EQ(1, Expands()) << "only the owning parts asked for";

  m_pPeer->SetResponse("Expand",
                       LnResponse("expand", LnObj("A1", "Assembly") + LnRel("M9", "A1", "P2D", "Part Document")));
  m_pPeer->SetResponse("MultiExpand", LnResponse("multiExpand", ""));
  ASSERT_EQ("ok", Outcome(m_pCmd->Get2DCatProductRelatedFiles(Candidates, &Related)));
  EXPECT_EQ(3, Expands());
  EXPECT_EQ(0, Calls("GetFilteredModelsForPartSet")) << "no children, no models";
  EXPECT_EQ(0, Related.Size());

  m_pPeer->SetResponse("MultiExpand", LnResponse("multiExpand", LnObj("K1", "Component") + LnRel("B1", "A1", "K1", "Part BOM")));
  m_pPeer->SetResponse("GetFilteredModelsForPartSet",
                       LnResponse("getFilteredModelsForPartSet",
                                  LnObj("F1", "CATPart") + LnRel("M1", "K1", "F1", "Part Document")));
  ASSERT_EQ("ok", Outcome(m_pCmd->Get2DCatProductRelatedFiles(Candidates, &Related)));
  EXPECT_EQ(1, Calls("GetFilteredModelsForPartSet"));
  EXPECT_EQ("F1", Keys(Related));
}

// A drawing among the needed files whose 3D document has a part number no
// part of the session carries leaves the list and is set aside for an open
// command of its own; one of a known part stays; neither the search nor the
// preparation of the before-load program opens or downloads anything.
TEST_F(LoadStructureNeeded, DrawingOfAnUnknownPartLeavesTheList) {
  ASSERT_NO_FATAL_FAILURE(LoadSchema(Schema("<downloadDrawingRelated3DFile value=\"true\"/>")));
  Session({{"AllowNonBom3DCadDocAsRoot", "true"}, {"catiaPartNumberAttribute", "CatiaPartNumber"},
           {"CATProcessType", "CATProcess"}, {"CatiaFileType", "CAD"}, {"CadFileType", "CAD"},
           {"CreateThumbnailsFromTypes", "CATPart"}, {"CATDesignTableFileRelType", "CAD Table File"}});
  Seed(LnObj("P1", "CATProduct") +
       kdn_response_xml::ObjectXml("W1", "CATDrawing",
                                   kdn_response_xml::KdnInfoXml({{"CatiaFileName", "W1.CATDrawing"},
                                                                 {"CatiaPartNumber", "PN-W1"},
                                                                 {"KdnHasFile", "true"},
                                                                 {"KdnIsEditAllowed", "true"},
                                                                 {"KdnVersion", "1"},
                                                                 {"KdnFileObjectId", "F-W1"},
                                                                 {"KdnPdmFileObjInfo", "W1/CATDrawing"},
                                                                 {"KdnLastUpdate", "2026-01-02T03:04:05"}})) +
       kdn_response_xml::ObjectXml("A1", "Assembly", AttrXml("CatiaPartNumber", "PN-KNOWN")));
  m_pPeer->SetResponse("Expand", LnResponse("expand", LnObj("G1", "CATPart", "PN-KNOWN") +
                                                          LnRel("X1", "W1", "G1", "Drawing Document")));
  const KDNIRepNode_var spW1 = Window("W1", {});
  const KDNIRepNode_var spP1 = Window("P1", {});
  ASSERT_TRUE(!!spP1 && !!spW1);
  CATListValCATBaseUnknown_var Files;
  Files.Append(CATBaseUnknown_var(spW1));
  EXPECT_EQ("W1 P1 |  |  | ", Needed(spP1, FALSE, nullptr, &Files));
  EXPECT_EQ(1, Expands()) << "the drawing's 3D document asked for";
  EXPECT_EQ(0, Calls("download"));

  m_pPeer->SetResponse("Expand", LnResponse("expand", LnObj("G2", "CATPart", "PN-OTHER") +
                                                          LnRel("X2", "W1", "G2", "Drawing Document")));
  CATListValCATBaseUnknown_var PdmNodes;
  KDNIKdnFrmWindow_var spNoWindow;
  EXPECT_EQ("ok", Outcome(m_pCmd->GetNeededCatiaFileNodes(spW1, spNoWindow, FALSE, FALSE, &PdmNodes)));
  EXPECT_EQ("W1", Keys(PdmNodes));
  EXPECT_EQ(1, Expands()) << "no drawing looked at";

  m_pPeer->SetServerFile("W1.CATDrawing", "W1 on the server");
  Files.RemoveAll();
  Files.Append(CATBaseUnknown_var(spW1));
  EXPECT_EQ("P1 |  |  | ", Needed(spP1, FALSE, nullptr, &Files));
  EXPECT_EQ(2, Expands());
  EXPECT_EQ(0, Calls("download")) << "a search only collects";
  EXPECT_EQ(0, CATFrmLayout::GetCurrentLayout()->GetWindowList().Size());
}

// Several drawings among the needed files: their 3D documents are asked for
// in one request; each drawing is judged by its own first 3D document.
TEST_F(LoadStructureNeeded, TheDrawingsAreAskedForTheir3DDocumentsInOneRequest) {
  ASSERT_NO_FATAL_FAILURE(LoadSchema(Schema("<downloadDrawingRelated3DFile value=\"true\"/>")));
  Session({{"AllowNonBom3DCadDocAsRoot", "true"}, {"catiaPartNumberAttribute", "CatiaPartNumber"}});
  Seed(LnObj("P1", "CATProduct") + LnObj("W1", "CATDrawing") + LnObj("W2", "CATDrawing") +
       kdn_response_xml::ObjectXml("A1", "Assembly", AttrXml("CatiaPartNumber", "PN-KNOWN")));
  const std::string Answer = LnResponse("expand", LnObj("G1", "CATPart", "PN-KNOWN") + LnObj("G2", "CATPart", "PN-OTHER") +
                                                      LnRel("X1", "W1", "G1", "Drawing Document") +
                                                      LnRel("X2", "W2", "G2", "Drawing Document"));
  for (const char* pcAction : {"Expand", "MultiExpand"}) m_pPeer->SetResponse(pcAction, Answer);
  const KDNIRepNode_var spW1 = Window("W1", {});
  const KDNIRepNode_var spW2 = Window("W2", {});
  const KDNIRepNode_var spP1 = Window("P1", {});
  ASSERT_TRUE(!!spP1 && !!spW1 && !!spW2);
  CATListValCATBaseUnknown_var Files;
  Files.Append(CATBaseUnknown_var(spW1));
  Files.Append(CATBaseUnknown_var(spW2));
  EXPECT_EQ("W1 P1 |  |  | ", Needed(spP1, FALSE, nullptr, &Files)) << "the drawing of the unknown part set aside";
  EXPECT_EQ(1, Expands());
  EXPECT_EQ(0, Calls("download"));
}

// Through the whole load: the drawing of an unknown part is opened by its
// own open command after the load's download; a load that only collects or
// that fails opens no such drawing.
TEST_F(LoadStructureNeeded, DrawingOfAnUnknownPartIsOpenedAfterTheLoadsDownload) {
  ASSERT_NO_FATAL_FAILURE(LoadSchema(Schema("<downloadDrawingRelated3DFile value=\"true\"/>")));
  Session({{"AllowNonBom3DCadDocAsRoot", "true"}, {"catiaPartNumberAttribute", "CatiaPartNumber"},
           {"CATProcessType", "CATProcess"}, {"CatiaFileType", "CAD"}, {"CadFileType", "CAD"},
           {"CreateThumbnailsFromTypes", "CATPart"}, {"CATDesignTableFileRelType", "CAD Table File"}});
  const auto FileObj = [](const std::string& iKey, const std::string& iClass) {
    return kdn_response_xml::ObjectXml(
        iKey, iClass,
        kdn_response_xml::KdnInfoXml({{"CatiaFileName", iKey + "." + iClass},
                                      {"CatiaPartNumber", "PN-" + iKey},
                                      {"KdnHasFile", "true"},
                                      {"KdnIsEditAllowed", "true"},
                                      {"KdnVersion", "1"},
                                      {"KdnFileObjectId", "F-" + iKey},
                                      {"KdnPdmFileObjInfo", iKey + "/" + iClass},
                                      {"KdnLastUpdate", "2026-01-02T03:04:05"}}));
  };
  // The window shows the part with its drawing below it.
  Seed(FileObj("P1", "CATPart") + FileObj("W1", "CATDrawing") + LnRel("R1", "P1", "W1", "CAD Structure"));
  m_pPeer->SetResponse("Expand", LnResponse("expand", LnObj("G2", "CATPart", "PN-OTHER") +
                                                          LnRel("X2", "W1", "G2", "Drawing Document")));
  // Stand-in documents as the server holds them.
  const auto Template = [this](const char* pcType, const char* pcExtension) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New(pcType, pDocument));
    const std::string Path = m_pPeer->PeerFolder() + "/template." + pcExtension;
    EXPECT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, Path.c_str()));
    EXPECT_EQ(S_OK, CATDocumentServices::Remove(*pDocument));
    return kdn_peer_test::PdmPeer::Read(Path);
  };
  m_pPeer->SetServerFile("W1.CATDrawing", Template("Drawing", "CATDrawing"));
  m_pPeer->SetServerFile("G2.CATPart", Template("Part", "CATPart"));
  const auto InSession = [this](const char* pcName) {
    CATDocument* pDocument = nullptr;
    const std::string Path = m_pPeer->ExchangeFolder() + "/" + pcName;
    const bool bIn = SUCCEEDED(CATDocumentServices::GetDocumentInSession(Path.c_str(), pDocument)) && pDocument;
    CATError::CATCleanLastError();
    return bIn;
  };
  const KDNIRepNode_var spP1 = Window("P1", {kLnCadDown});
  ASSERT_TRUE(!!spP1);
  // The download runs in order, "; " between runs, each run's files sorted.
  const auto DownloadRuns = [this]() {
    std::string Runs;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) {
      if (Call.action != "download") continue;
      std::vector<std::string> Names;
      for (const auto& Transfer : Call.transfers) Names.push_back(Transfer.file.substr(Transfer.file.rfind('/') + 1));
      std::sort(Names.begin(), Names.end());
      std::string Run;
      for (const std::string& Name : Names) Run += (Run.empty() ? "" : " ") + Name;
      Runs += (Runs.empty() ? "" : "; ") + Run;
    }
    return Runs;
  };
  const auto Load = [&spP1]() {
    KDNLoadAllStructureCmd* pCmd = new KDNLoadAllStructureCmd(spP1, FALSE, FALSE, "KDNLoadAllStructureCmd", nullptr,
                                                              KDNILoadCtx_var(), FALSE, FALSE);
    const std::string Result = Outcome(pCmd->Execute());
    pCmd->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    return Result;
  };

  // A load that only collects opens nothing.
  KDNLoadAllStructureCmd* pCollector = new KDNLoadAllStructureCmd(spP1, FALSE, FALSE, "KDNLoadAllStructureCmd",
                                                                  nullptr, KDNILoadCtx_var(), FALSE, FALSE);
  EXPECT_EQ("ok", Outcome(pCollector->LoadStructure(FALSE, TRUE)));
  pCollector->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_EQ(1, Expands()) << "the drawing's 3D document asked for";
  EXPECT_EQ("", DownloadRuns());

  // The part's file is missing on the server: the load fails and opens no
  // drawing.
  EXPECT_NE("ok", Load());
  EXPECT_EQ("P1.CATPart W1.CATDrawing", DownloadRuns());
  EXPECT_EQ(2, Expands());
  EXPECT_FALSE(InSession("W1.CATDrawing"));

  // The load's own download, then the drawing's open.
  m_pPeer->SetServerFile("P1.CATPart", Template("Part", "CATPart"));
  EXPECT_EQ("ok", Load());
  EXPECT_EQ("P1.CATPart W1.CATDrawing; P1.CATPart", DownloadRuns());
  EXPECT_TRUE(InSession("W1.CATDrawing"));
  EXPECT_TRUE(InSession("P1.CATPart"));
  CATDocument* pDocument = nullptr;
  for (const char* pcName : {"P1.CATPart", "W1.CATDrawing"}) {
    const std::string Path = m_pPeer->ExchangeFolder() + "/" + pcName;
    while (SUCCEEDED(CATDocumentServices::GetDocumentInSession(Path.c_str(), pDocument)) && pDocument &&
           SUCCEEDED(CATDocumentServices::Remove(*pDocument))) {
    }
  }
  CATError::CATCleanLastError();
}

// The needed files as PDM nodes: each file once, then the further nodes as
// they are; a temporary load leaves CATProducts out.
TEST_F(LoadStructureNeeded, NeededFileNodesEachOnceThenTheFurtherNodes) {
  Seed(LnObj("P1", "CATProduct") + LnObj("C1", "CATPart") + LnObj("P2", "CATProduct") +
       LnRel("R1", "P1", "C1", "CAD Structure") + LnRel("R2", "P1", "P2", "CAD Structure") +
       LnRel("R3", "P2", "C1", "CAD Structure"));
  m_pPeer->SetResponse("Expand", LnResponse("expand", LnObj("T1", "CAD Table") + LnRel("X1", "C1", "T1", "Design Table")));
  Session({{"UseDesignTables", "true"}});
  const KDNIRepNode_var spP1 = Window("P1", {kLnCadDown});
  ASSERT_TRUE(!!spP1);
  KDNIKdnFrmWindow_var spNoWindow;
  CATListValCATBaseUnknown_var PdmNodes;
  PdmNodes.Append(CATBaseUnknown_var(Node("P2")));
  ASSERT_EQ("ok", Outcome(m_pCmd->GetNeededCatiaFileNodes(spP1, spNoWindow, FALSE, FALSE, &PdmNodes)));
  EXPECT_EQ("P1 C1 P2 T1", Keys(PdmNodes));
  m_pCmd->m_bAddTempMode = TRUE;
  ASSERT_EQ("ok", Outcome(m_pCmd->GetNeededCatiaFileNodes(spP1, spNoWindow, FALSE, FALSE, &PdmNodes)));
  EXPECT_EQ("C1 T1", Keys(PdmNodes));
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNodeOnSelectedStartNode",
            Outcome(m_pCmd->GetNeededCatiaFileNodes(KDNIRepNode_var(), spNoWindow, FALSE, FALSE, &PdmNodes)));
}

// The window of the search: a null handle takes the current PDM window, for
// the caller too, unless the load ignores the current PDM window; the
// arguments are checked.
TEST_F(LoadStructureNeeded, TheCurrentPdmWindowUnlessIgnoredAndTheArguments) {
  Seed(LnObj("P1", "CATProduct"));
  const KDNIRepNode_var spP1 = Window("P1", {});
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
  KDNNeededTestFrmWindow* pWindow = new KDNNeededTestFrmWindow(CATIEditor_var(pDocument)->GetEditor());
  CATFrmLayout::GetCurrentLayout()->AddWindow(pWindow);
  CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pWindow);
  pWindow->Release();

  CATListValCATBaseUnknown_var Files, Additional, FilesOfBomChildren, PartsOfBomChildren;
  KDNIKdnFrmWindow_var spWindow;
  ASSERT_EQ("ok", Outcome(m_pCmd->GetNeededCatiaFileRepNodes(spP1, spWindow, FALSE, FALSE, &Files, &Additional,
                                                             &FilesOfBomChildren, &PartsOfBomChildren)));
  EXPECT_TRUE(!!spWindow) << "the current PDM window";
  spWindow = NULL_var;
  m_pCmd->m_bIgnoreCurrentPdmWindow = TRUE;
  ASSERT_EQ("ok", Outcome(m_pCmd->GetNeededCatiaFileRepNodes(spP1, spWindow, FALSE, FALSE, &Files, &Additional,
                                                             &FilesOfBomChildren, &PartsOfBomChildren)));
  EXPECT_FALSE(!!spWindow) << "a load that ignores the current PDM window takes none";
  m_pCmd->m_bIgnoreCurrentPdmWindow = FALSE;
  CATListValCATBaseUnknown_var PdmNodes;
  ASSERT_EQ("ok", Outcome(m_pCmd->GetNeededCatiaFileNodes(spP1, spWindow, FALSE, FALSE, &PdmNodes)));
  EXPECT_TRUE(!!spWindow) << "the list of PDM nodes hands the window it took to its caller as well";

  EXPECT_EQ("NoInterfaceERR_1002 spIRepNodeOnSelectedStartNode",
            Outcome(m_pCmd->GetNeededCatiaFileRepNodes(KDNIRepNode_var(), spWindow, FALSE, FALSE, &Files,
                                                       &Additional, &FilesOfBomChildren, &PartsOfBomChildren)));
  EXPECT_EQ("AssertionFailedERR_1003 pListOfAdditionalPdmObjNodes != NULL",
            Outcome(m_pCmd->GetNeededCatiaFileRepNodes(spP1, spWindow, FALSE, FALSE, &Files, nullptr,
                                                       &FilesOfBomChildren, &PartsOfBomChildren)));
  EXPECT_EQ("AssertionFailedERR_1003 pAllRelatedCatiaFilePdmNodes != NULL",
            Outcome(m_pCmd->GetNeededCatiaFileNodes(spP1, spWindow, FALSE, FALSE, nullptr)));
  CATFrmLayout::GetCurrentLayout()->RemoveWindow(pWindow);
  CATDocumentServices::Remove(*pDocument);
}

// BOM parts in a non-BOM structure: files that no part owns bring nothing.
TEST_F(LoadStructureNeeded, FilesWithoutOwningPartsBringNoBomParts) {
  Seed(LnObj("P1", "CATProduct") + LnObj("C1", "CATPart") + LnRel("R1", "P1", "C1", "CAD Structure"));
  Session({{"AllowBomInNonBomStructure", "true"}, {"UseBomPartStructure", "true"}, {"UseNonBom3DCadDocs", "true"},
           {"AllowNonBom3DCadDocAsRoot", "true"}});
  const KDNIRepNode_var spP1 = Window("P1", {kLnCadDown});
  ASSERT_TRUE(!!spP1);
  EXPECT_EQ("P1 C1 |  |  | ", Needed(spP1, FALSE));
}

// A BOM structure expanded into a PDM window: the window is filled with the
// parts' files from the server (one filtered-models request), then the files
// of the tree are taken as in a transfer.
TEST_F(LoadStructureNeeded, BomWindowIsFilledWithTheFilesOfTheParts) {
  Session({{"UseBomPartStructure", "true"}});
  Seed(LnObj("A1", "Assembly") + LnObj("K1", "Component") + LnRel("B1", "A1", "K1", "Part BOM"));
  m_pPeer->SetResponse("GetFilteredModelsForPartSet",
                       LnResponse("getFilteredModelsForPartSet",
                                  LnObj("F0", "CATProduct") + LnObj("F1", "CATPart") + LnObj("D1", "CATDrawing") +
                                      LnRel("M0", "A1", "F0", "Part Document") +
                                      LnRel("M1", "K1", "F1", "Part Document") +
                                      LnRel("M2", "K1", "D1", "Part Document")));
  const KDNIRepNode_var spA1 = Window("A1", {kLnBomDown});
  ASSERT_TRUE(!!spA1);
  EXPECT_EQ("F1 F0 |  |  | ", Needed(spA1, TRUE));
  EXPECT_EQ(1, Calls("GetFilteredModelsForPartSet"));

  // With the variant expand the window's part-to-file nodes are refreshed
  // first; a refresh that fails (a window without its container) is only
  // traced and the search goes on as without it.
  Session({{"UseBomPartStructure", "true"}, {"UseCadStructureVariantExpand", "true"}});
  KDNNeededTestWindow* pWindow = new KDNNeededTestWindow;
  m_spWindow = pWindow;
  pWindow->Release();
  EXPECT_EQ("F1 F0 |  |  | ", Needed(spA1, TRUE));
  EXPECT_EQ(2, Calls("GetFilteredModelsForPartSet"));
  m_spWindow = NULL_var;
}

// A file of a non-BOM structure that is the document of a BOM part brings
// the part's own needed files through a collect-only load of the part; the
// pair is recorded once per file tree node; the part number being loaded is
// the caller's again afterwards.
TEST_F(LoadStructureNeeded, BomPartOfAFileIsLoadedCollectOnly) {
  Session({{"AllowBomInNonBomStructure", "true"}, {"UseBomPartStructure", "true"}, {"UseNonBom3DCadDocs", "true"},
           {"AllowNonBom3DCadDocAsRoot", "true"}});
  Seed(LnObj("P1", "CATProduct") + LnObj("C1", "CATPart") + LnRel("R1", "P1", "C1", "CAD Structure") +
       LnObj("K1", "Assembly") + LnObj("K2", "Component") + LnRel("M1", "K1", "C1", "Part Document") +
       LnRel("B1", "K1", "K2", "Part BOM"));
  m_pPeer->SetResponse("GetFilteredModelsForPartSet",
                       LnResponse("getFilteredModelsForPartSet",
                                  LnObj("C1", "CATPart") + LnObj("F2", "CATPart") +
                                      LnRel("M1", "K1", "C1", "Part Document") +
                                      LnRel("M2", "K2", "F2", "Part Document")));
  const KDNIRepNode_var spP1 = Window("P1", {});
  ASSERT_TRUE(!!spP1);
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("OUTER"));
  EXPECT_EQ("P1 C1 F2 C1 |  | C1 | K1", Needed(spP1, FALSE));
  CATUnicodeString usPartNumber;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetPartNumberBeingLoaded(&usPartNumber));
  EXPECT_EQ("OUTER", kdn_test::Narrow(usPartNumber));

  // For the 3D file of a drawing only the start node is marked: the part's
  // collect-only load is no load of a drawing's 3D file.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetIsDrawingRelated3DFile(TRUE));
  Needed(spP1, FALSE);
  CATBoolean bFlag = TRUE;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetIsDrawingRelated3DFile(&bFlag));
  EXPECT_FALSE(bFlag);
  CATBoolean bMarked = FALSE;
  EXPECT_EQ(S_OK, Node("P1")->GetKdnInfoAttr("IsDrawingRelated3DFile", &bMarked, FALSE, nullptr));
  EXPECT_TRUE(bMarked);
  CATBoolean bFound = FALSE;
  bMarked = FALSE;
  Node("K1")->GetKdnInfoAttr("IsDrawingRelated3DFile", &bMarked, FALSE, &bFound);
  CATError::CATCleanLastError();
  EXPECT_FALSE(bFound && bMarked) << "the BOM part's own load was taken for a drawing's 3D file";
}

// Through the whole load (Execute of the load-all-structure command): the
// files below a non-BOM root that its window does not show come into the
// load's one download and are opened with it; not when the current window
// is a neighbourhood search's result.
TEST_F(LoadStructureNeeded, TheWholeLoadDownloadsTheFilesBelowTheRoot) {
  Session({{"AllowNonBom3DCadDocAsRoot", "true"}, {"CATProcessType", "CATProcess"}, {"CatiaFileType", "CAD"},
           {"CadFileType", "CAD"}, {"CreateThumbnailsFromTypes", "CATPart"},
           {"CATDesignTableFileRelType", "CAD Table File"}});
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
  const std::string Template = m_pPeer->PeerFolder() + "/template.CATPart";
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, Template.c_str()));
  ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pDocument));
  const struct {
    const char* pcRoot;
    const char* pcChild;
    bool bNeighbourhood;
    std::vector<std::string> Downloaded;
  } Cases[] = {{"P1", "C1", false, {"C1.CATPart", "P1.CATPart"}}, {"P2", "C2", true, {"P2.CATPart"}}};
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.bNeighbourhood ? "neighbourhood window" : "no PDM window");
    std::string Body;
    for (const char* pcKey : {c.pcRoot, c.pcChild})
      Body += kdn_response_xml::ObjectXml(
          pcKey, "CATPart",
          kdn_response_xml::KdnInfoXml({{"CatiaFileName", std::string(pcKey) + ".CATPart"},
                                        {"CatiaPartNumber", std::string("PN-") + pcKey},
                                        {"KdnHasFile", "true"},
                                        {"KdnIsEditAllowed", "true"},
                                        {"KdnVersion", "1"},
                                        {"KdnFileObjectId", std::string("F-") + pcKey},
                                        {"KdnPdmFileObjInfo", std::string(pcKey) + "/CATPart"},
                                        {"KdnLastUpdate", "2026-01-02T03:04:05"}}));
    Seed(Body + LnRel(std::string("R-") + c.pcRoot, c.pcRoot, c.pcChild, "CAD Structure"));
    for (const char* pcKey : {c.pcRoot, c.pcChild})
      m_pPeer->SetServerFile(std::string(pcKey) + ".CATPart", kdn_peer_test::PdmPeer::Read(Template));
    const KDNIRepNode_var spRoot = Window(c.pcRoot, {});
    ASSERT_TRUE(!!spRoot);
    CATFrmWindow* pPdmWindow = nullptr;
    if (c.bNeighbourhood) {
      KDNIKdnFrmWindow_var spPdmWindow;
      ASSERT_EQ(S_OK, KDNDocUtil::CreateNewKdnDocument(&spPdmWindow, nullptr, &pPdmWindow));
      spPdmWindow->SetPdmWindowType(KDN_PDM_WINDOW_TYPE_NEIGHBORHOOD_SEARCH);
      CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pPdmWindow);
    }
    const size_t iCallsBefore = m_pPeer->Journal().size();
    KDNLoadAllStructureCmd* pCmd = new KDNLoadAllStructureCmd(spRoot, FALSE, FALSE, "KDNLoadAllStructureCmd", nullptr,
                                                              KDNILoadCtx_var(), FALSE, FALSE);
    EXPECT_EQ("ok", Outcome(pCmd->Execute()));
    std::vector<std::vector<std::string>> Runs;
    const auto Journal = m_pPeer->Journal();
    for (size_t k = iCallsBefore; k < Journal.size(); k++) {
      if (Journal[k].action != "download") continue;
      std::vector<std::string> Names;
      for (const auto& Transfer : Journal[k].transfers)
        Names.push_back(Transfer.file.substr(Transfer.file.rfind('/') + 1));
      std::sort(Names.begin(), Names.end());
      Runs.push_back(Names);
    }
    EXPECT_EQ(Runs, std::vector<std::vector<std::string>>({c.Downloaded}));
    pCmd->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    if (pPdmWindow) pPdmWindow->DeleteWindow();
    for (const char* pcKey : {c.pcRoot, c.pcChild}) {
      const std::string Path = m_pPeer->ExchangeFolder() + "/" + pcKey + ".CATPart";
      while (SUCCEEDED(CATDocumentServices::GetDocumentInSession(Path.c_str(), pDocument)) && pDocument &&
             SUCCEEDED(CATDocumentServices::Remove(*pDocument))) {
      }
    }
    CATError::CATCleanLastError();
  }
}

// With the schema's file-version check a file of the structure whose name a
// document of the session holds for another PDM object is recorded in the
// load context as loaded in another version; it stays a needed file.
TEST_F(LoadStructureNeeded, FileVersionsInTheStructureAreCheckedWhenTheSchemaAsks) {
  ASSERT_NO_FATAL_FAILURE(LoadSchema(Schema("<checkFileVersionsInStructure value=\"true\"/>")));
  Seed(LnObj("P1", "CATProduct") + LnObj("C1", "CATPart") + LnRel("R1", "P1", "C1", "CAD Structure"));
  const KDNIPdmNode_var spOtherVersion(
      kdn_ui_test::ModelObjNode("C1-OLD", "CATPart", {{"CatiaFileName", "C1.CATPart"}, {"KdnVersion", "0"}}));
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (m_pPeer->ExchangeFolder() + "/C1.CATPart").c_str()));
  pDocument->RemoveAllRoots();
  pDocument->AddRoot(KDNFileLinkedProduct::New("Root", spOtherVersion));
  EXPECT_EQ("P1 C1 |  |  | ", Needed(Window("P1", {kLnCadDown}), FALSE));
  CATBoolean bRecorded = FALSE;
  CATUnicodeString usVersion;
  EXPECT_EQ("ok", Outcome(KDNPdmGraphUtil::CheckForDifferingPdmObjVersions(
                      m_pCmd->GetLoadCtx(), KDNIPdmObjNode_var(Node("C1")), &bRecorded, &usVersion)));
  EXPECT_TRUE(bRecorded);
  EXPECT_EQ("0", kdn_test::Narrow(usVersion));
  CATDocumentServices::Remove(*pDocument);
}

// Through the whole load: a non-BOM structure one of whose files is the
// document of a BOM part. The part's own load only collects; after the
// structure is opened, the product that shows the file is synchronised with
// the part, so that the product tree shows the part in PDM terms.
TEST_F(LoadStructureNeeded, TheWholeLoadShowsTheBomPartOfAFileInTheProductTree) {
  Session({{"AllowBomInNonBomStructure", "true"}, {"UseBomPartStructure", "true"}, {"UseNonBom3DCadDocs", "true"},
           {"AllowNonBom3DCadDocAsRoot", "true"}, {"CATProcessType", "CATProcess"}, {"CatiaFileType", "CAD"},
           {"CadFileType", "CAD"}, {"CreateThumbnailsFromTypes", "CATPart"},
           {"CATDesignTableFileRelType", "CAD Table File"}});
  std::string Body;
  for (const auto& File : {std::make_pair("P1", "CATProduct"), std::make_pair("C1", "CATPart")})
    Body += kdn_response_xml::ObjectXml(
        File.first, File.second,
        kdn_response_xml::KdnInfoXml({{"CatiaFileName", std::string(File.first) + "." + File.second},
                                      {"CatiaPartNumber", std::string("PN-") + File.first},
                                      {"KdnHasFile", "true"},
                                      {"KdnIsEditAllowed", "true"},
                                      {"KdnVersion", "1"},
                                      {"KdnFileObjectId", std::string("F-") + File.first},
                                      {"KdnPdmFileObjInfo", std::string(File.first) + "/" + File.second},
                                      {"KdnLastUpdate", "2026-01-02T03:04:05"}}));
  Seed(Body + LnRel("R1", "P1", "C1", "CAD Structure") + LnObj("K1", "Assembly") +
       LnRel("M1", "K1", "C1", "Part Document"));
  m_pPeer->SetResponse("GetFilteredModelsForPartSet",
                       LnResponse("getFilteredModelsForPartSet", LnRel("M1", "K1", "C1", "Part Document")));
  m_pPeer->SetServerFile("P1.CATProduct", "CATStandInDocument\t1\tCATProduct\nproduct\t1\tPN-P1\n"
                                          "instance\t1\tPN-C1.1\tfile\tC1.CATPart\t\nend\n");
  m_pPeer->SetServerFile("C1.CATPart", "CATStandInDocument\t1\tCATPart\nproduct\t1\tPN-C1\nend\n");
  const KDNIRepNode_var spP1 = Window("P1", {kLnCadDown});
  ASSERT_TRUE(!!spP1);

  KDNLoadAllStructureCmd* pCmd = new KDNLoadAllStructureCmd(spP1, FALSE, FALSE, "KDNLoadAllStructureCmd", nullptr,
                                                            KDNILoadCtx_var(), FALSE, FALSE);
  EXPECT_EQ("ok", Outcome(pCmd->Execute()));
  pCmd->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::GetDocumentInSession((m_pPeer->ExchangeFolder() + "/P1.CATProduct").c_str(),
                                                            pDocument));
  CATIProduct_var spRoot;
  ASSERT_EQ("ok", Outcome(KDNDocUtil::GetDocumentRootProduct(*pDocument, &spRoot)));
  CATListValCATBaseUnknown_var* pChildren = spRoot->GetChildren("CATIProduct");
  ASSERT_TRUE(pChildren && pChildren->Size() == 1);
  const CATIProduct_var spC1((*pChildren)[1]);
  delete pChildren;
  // The root shows its file; the file's product shows the part, under the
  // part's number.
  EXPECT_EQ("PN-K1", kdn_test::Narrow(spC1->GetPartNumber()));
  struct Row {
    const CATIProduct_var spProduct;
    const char* pcPart;
    const char* pcFile;
  };
  for (const Row& Case : {Row{spRoot, "P1", "P1"}, Row{spC1, "K1", "C1"}}) {
    SCOPED_TRACE(Case.pcFile);
    KDNILinkToKdn_var spILinkToKdn(Case.spProduct);
    ASSERT_TRUE(!!spILinkToKdn);
    CATBoolean bExists = FALSE;
    KDNIPdmRelNode_var spRel;
    KDNIPdmObjNode_var spPart, spFile;
    EXPECT_EQ("ok", Outcome(spILinkToKdn->CorrespondingPdmNodesExist(&bExists, &spRel, &spPart, &spFile)));
    ASSERT_TRUE(bExists && !!spPart && !!spFile);
    EXPECT_EQ(Case.pcPart, kdn_test::Narrow(KDNIPdmNode_var(spPart)->GetPdmKey()));
    EXPECT_EQ(Case.pcFile, kdn_test::Narrow(KDNIPdmNode_var(spFile)->GetPdmKey()));
  }
  for (const char* pcName : {"P1.CATProduct", "C1.CATPart"}) {
    const std::string Path = m_pPeer->ExchangeFolder() + "/" + pcName;
    while (SUCCEEDED(CATDocumentServices::GetDocumentInSession(Path.c_str(), pDocument)) && pDocument &&
           SUCCEEDED(CATDocumentServices::Remove(*pDocument))) {
    }
  }
  CATError::CATCleanLastError();
}

}  // namespace
