// The needed CATIA files of a structure load, against the real node model
// and the PDM peer: the files of a non-BOM file structure (with and without
// links, each once), of a BOM tree (drawings as the options say), of a
// neighbourhood window; design tables and archives; the per-file additions
// (files below files, drawings of unknown parts opened on their own, the
// drawing-related 3D flag); the non-BOM child walk (order, each once, archive
// marks, cycles and depth); the files of 2D CATProducts; the related-drawings
// decision.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "CATError.h"
#include "CATIDOMDocument.h"
#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATCommandSelector.h"
#include "CATDlgNotifyDriver.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "CATSettingRepository.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNFileSessionTestSupport.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIKdnFrmWindow.h"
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
  return kdn_response_xml::RelationXml(iKey, iClass,
                                       AttrXml("itemtype", iClass) + AttrXml("Left", iLeft) + AttrXml("Right", iRight) +
                                           AttrXml("source_id", iLeft) + AttrXml("related_id", iRight) +
                                           kdn_response_xml::KdnInfoXml({}));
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
    for (const char* pcClass : {"Assembly", "Component", "CATProduct", "CATPart", "CATDrawing", "CAD Table", "RVQ"})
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
  WriteOption("LoadWithLinksRecurse", 0);
  m_pCmd->m_bLoadFileWithLinks = FALSE;

  CATListValCATBaseUnknown_var Listed;
  Listed.Append(CATBaseUnknown_var(InWindow("C2")));
  EXPECT_EQ("C2 P1 C1 P2 |  |  | ", Needed(spP1, FALSE, nullptr, &Listed));
  EXPECT_EQ(0, Expands());
}
}  // namespace
