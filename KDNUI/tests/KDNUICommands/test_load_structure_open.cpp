// Opening the loaded structure and the steps after it, on a BOM structure
// read into the session's graph as the PDM peer answers it, shown in a PDM
// window's tree, its files in the exchange folder: the root opened in a new
// window, inserted, replaced, created as a new document or left alone; the
// empty documents of parts without CAD document; the temporary products of
// parts with auxiliary files; the parts' files brought into the PDM window.
//
//   ROOT (Assembly, PN-ROOT, main ROOT.CATProduct)
//     RB1 -> A1 (Assembly, PN-A1, no CAD document)
//              RB5 -> C3 (Component, PN-C3, main C3.CATPart)
//              RB6 -> C2
//     RB2 -> C2 (Component, PN-C2, only the drawing C2.CATDrawing)
//     RB3 -> C4 (Component, PN-C4, main C4.CATPart, auxiliary C4.CATShape and C4.CATDrawing)
//     RB4 -> C7 (Component, PN-C7, no CAD document)
//   Single parts: NOFILE (Assembly, no files), DRW1 (one drawing), DRW2
//   (two drawings), CGR (main file a cgr), STD (standard part, no files),
//   ODD (its schema names a drawing as main file), STDX (standard part
//   whose part number "../PN-STDX" leaves the standard-part folder).

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATCommandSelector.h"
#include "CATDlgNotifyDriver.h"
#include "CATDocument.h"
#include "CATIDocRoots.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATListPtrCATDocument.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "CATRawCollPV.h"
#include "CATSession.h"
#include "CATSettingRepository.h"
#include "CATSystemTestSupport.h"
#include "KDNDocUtil.h"
#include "KDNFileUtil.h"
#include "KDNRepTypeFilterEntry.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPsnFrmWindow.h"
#include "KDNIRepNodeCont.h"
#include "KDNLoadAllStructureCmd.h"
#include "KDNLoadCmdTestFixture.h"
#include "KDNLoadManager.h"
#include "KDNNodeRelationInfo.h"
#include "KDNPdmGraphUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNStubLoadCtx.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNUpdateUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

using kdn_response_xml::AttrXml;
using kdn_response_xml::Entries;
using kdn_test::Outcome;

// The structure load with its phases 4 and 5 and their steps open to the
// tests; every part is loaded.
class LoadOpenTestCmd : public KDNLoadAllStructureCmd {
 public:
  LoadOpenTestCmd(const KDNIRepNode_var& spIRepNodeOnStart, unsigned char bSkipRemovePrefix)
      : KDNLoadAllStructureCmd(spIRepNodeOnStart, FALSE, TRUE, "LoadOpenTestCmd", nullptr, KDNILoadCtx_var(), FALSE,
                               bSkipRemovePrefix) {}
  using KDNLoadStructureCmd::AddMissingChildFileNode;
  using KDNLoadStructureCmd::FinishLoadedStructure;
  using KDNLoadStructureCmd::IdentifyNeededTempFiles;
  using KDNLoadStructureCmd::LoadAllObjectsToKDN;
  using KDNLoadStructureCmd::LoadData;
  using KDNLoadStructureCmd::m_bCalledByOpenDrawing;
  using KDNLoadStructureCmd::m_bSearchForDuplicateSuperseded;
  using KDNLoadStructureCmd::m_DrwRepNodes;
  using KDNLoadStructureCmd::m_DrwWindowList;
  using KDNLoadStructureCmd::m_spIRepNodeOnSelectedStartNode;
  using KDNLoadStructureCmd::OpenLoadedStructure;
  using KDNLoadCmd::m_bAddTempMode;
  using KDNLoadCmd::m_FilesToDownload;
  using KDNLoadCmd::m_spILoadCtx;
  using KDNLoadCmd::m_usAddTempPrefix;
  int m_iFilterCalls = 0;

 protected:
  HRESULT FilterPartsForLoad(KDNIRepNode_var& spIRepNodeOnRoot) override {
    m_iFilterCalls++;
    return KDNLoadAllStructureCmd::FilterPartsForLoad(spIRepNodeOnRoot);
  }
};

// A load context that keeps the editors of the windows the load opened.
class LoadOpenTestLoadCtx : public KDNStubLoadCtx {
  CATDeclareClass;

 public:
  std::vector<CATBaseUnknown_var> m_NewEditors;
  HRESULT AddNewEditor(const CATBaseUnknown_var& spEditorOnNewWindow) override {
    m_NewEditors.push_back(spEditorOnNewWindow);
    return S_OK;
  }
};
CATImplementClass(LoadOpenTestLoadCtx, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNILoadCtx, LoadOpenTestLoadCtx);

std::string LoadOpenRel(const std::string& iKey, const std::string& iLeft, const std::string& iRight,
                        const std::string& iClass) {
  return kdn_response_xml::RelationXml(
      iKey, iClass,
      AttrXml("itemtype", iClass) + AttrXml("Left", iLeft) + AttrXml("Right", iRight) + AttrXml("source_id", iLeft) +
          AttrXml("related_id", iRight) + kdn_response_xml::KdnInfoXml({{"CatiaInstanceName", iRight + ".1"}}));
}
std::string LoadOpenPart(const std::string& iKey, const std::string& iClass, const Entries& iMore = {},
                         const std::string& iPartNumber = "") {
  Entries Info = {{"CatiaPartNumber", iPartNumber.empty() ? "PN-" + iKey : iPartNumber}, {"KdnVersion", "1"}};
  Info.insert(Info.end(), iMore.begin(), iMore.end());
  return kdn_response_xml::ObjectXml(iKey, iClass, kdn_response_xml::KdnInfoXml(Info));
}
// A file object of the class, its file name the key and the extension.
constexpr const char* kPdmDate = "2026-01-02T03:04:05";
std::string LoadOpenFile(const std::string& iKey, const std::string& iClass, const std::string& iExtension) {
  const std::string Name = iKey.substr(2) + "." + iExtension;
  return kdn_response_xml::ObjectXml(iKey, iClass,
                                     kdn_response_xml::KdnInfoXml({{"CatiaFileName", Name},
                                                                   {"CatiaPartNumber", "PN-" + iKey.substr(2)},
                                                                   {"KdnFileObjectId", iKey},
                                                                   {"KdnHasFile", "true"},
                                                                   {"KdnIsEditAllowed", "true"},
                                                                   {"KdnIsLatestVersion", "true"},
                                                                   {"KdnIsCheckOutAllowed", "true"},
                                                                   {"KdnIsCheckInAllowed", "false"},
                                                                   {"KdnVersion", "1"},
                                                                   {"KdnLastUpdate", kPdmDate},
                                                                   {"KdnPdmFileObjInfo", iKey + "/" + iClass}}));
}

class LoadStructureOpenTest : public KDNLoadCmdPeerTest {
 protected:
  void SetUp() override {
    CATApplicationFrame::CreateFrame();
    KDNLoadCmdPeerTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(InstallSchema(SchemaMore()));
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNSessionAttrs Attrs = KDNCatiaFileSessionAttrs();
    for (const auto& Attr : KDNSessionAttrs{{"UseBomPartStructure", "true"},
                                            {"CatiaFileType", "CAD"},
                                            {"CadFileType", "CAD"},
                                            {"CATCgrType", "cgr"},
                                            {"GenericShapeType1", "CATShape"},
                                            {"RVQArchiveType", "RVQArchive"},
                                            {"CatalogType", "CATCatalog"},
                                            {"CATProcessType", "CATProcess"},
                                            {"CreateThumbnailsFromTypes", "CATPart;CATProduct"},
                                            {"MaxNumberOfNodesPerRequest", "25"},
                                            {"CATDesignTableType", "CAD Table"},
                                            {"CATDesignTableFileRelType", "CAD Table File"}})
      Attrs.push_back(Attr);
    for (const auto& Attr : MoreSessionAttrs()) Attrs.push_back(Attr);
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
    // The CATIA settings a new document is created under.
    const std::string SettingsFolder = m_pPeer->PeerFolder() + "/settings";
    ASSERT_EQ(0, ::mkdir(SettingsFolder.c_str(), 0700));
    m_pSettingPath = std::make_unique<cat_test::ScopedEnv>("CATUserSettingPath", SettingsFolder);
    for (const auto& Setting : {std::make_pair("ProductStructure", "IdentType"),
                                std::make_pair("PartDocument", "NewPartPanelMode")}) {
      CATSettingRepository* pRepository = CATSettingRepository::GetRepository(Setting.first);
      ASSERT_NE(nullptr, pRepository);
      const int One = 1;
      ASSERT_GT(pRepository->WriteSetting(Setting.second, &One, 1), 0);
    }
    m_StandardPartDir = m_pPeer->PeerFolder() + "/standard";
    ASSERT_EQ(0, ::mkdir(m_StandardPartDir.c_str(), 0700));
    ASSERT_NO_FATAL_FAILURE(ReadStructure());
  }
  void TearDown() override {
    for (LoadOpenTestCmd* pCmd : m_LoadCmds) pCmd->RequestDelayedDestruction();
    m_LoadCmds.clear();
    CATCommandSelector::DestroyPending();
    CloseAllDocuments();
    for (KDNIRepNodeCont_var& spCont : m_RepConts) spCont->Cleanup();
    m_RepConts.clear();
    KDNLoadCmdPeerTest::TearDown();
    m_pSettingPath.reset();
    CATApplication::MainApplication()->RunUntilIdle();
    CATApplicationFrame::DeleteFrame();
  }

  // Further elements of the schema (the graph keeps the schema it was read
  // with: a test that needs other settings has a fixture of its own).
  virtual std::string SchemaMore() const { return ""; }
  virtual KDNSessionAttrs MoreSessionAttrs() const { return {}; }
  // The BOM schema: part classes Assembly (main file a CATProduct),
  // Component (a CATPart or a cgr) and Odd (a drawing), auxiliary drawings
  // and shapes, the parts' files reached over "Part Document".
  void InstallSchema(const std::string& iMore) {
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Add("<sessionSettings/>");
    Xml.Add("<partClasses baseClassName=\"Part\">"
            "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
            "<partClassName name=\"Component\" canHaveSubParts=\"false\"/>"
            "<partClassName name=\"Odd\" canHaveSubParts=\"false\"/></partClasses>");
    Xml.Add("<pdmTree name=\"Models\" displayName=\"Models\">"
            "<pdmTreeRel class=\"Part Document\" direction=\"LEFT_TO_RIGHT\">"
            "<pdmTreeObj class=\"CATProduct|CATPart|CATDrawing|cgr|CATShape\">"
            "<pdmTreeObjPartToFileInfo partClass=\"Assembly\" fileClass=\"CATProduct\" fileType=\"Main\"/>"
            "<pdmTreeObjPartToFileInfo partClass=\"Component\" fileClass=\"CATPart|cgr\" fileType=\"Main\"/>"
            "<pdmTreeObjPartToFileInfo partClass=\"Odd\" fileClass=\"CATDrawing\" fileType=\"Main\"/>"
            "<pdmTreeObjPartToFileInfo partClass=\"Assembly|Component\" fileClass=\"CATDrawing|CATShape\" "
            "fileType=\"Auxiliary\"/></pdmTreeObj></pdmTreeRel></pdmTree>");
    for (const char* pcClass : {"Assembly", "Component", "Odd"})
      Xml.Add(std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass +
              "\" icon=\"I_Kdn\"><getFilteredModelsForPart><pdmTreeRef name=\"Models\"/></getFilteredModelsForPart>"
              "</object>");
    for (const char* pcClass : {"CATProduct", "CATPart", "CATDrawing", "cgr", "CATShape", "RVQArchive"})
      Xml.Add(std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass + "\" icon=\"I_Kdn\"/>");
    Xml.Add("<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnBom\" createAllowed=\"true\" "
            "expandAllowed=\"true\"><leftObject name=\"Assembly\"/><rightObject name=\"Component\"/>"
            "<leftToRightRelationship name=\"Sub Parts\"/></relation>");
    Xml.Add("<relation name=\"Part Document\" displayName=\"Part Document\" icon=\"I_KdnDoc\" createAllowed=\"true\" "
            "expandAllowed=\"true\"><leftObject name=\"Component\"/><rightObject name=\"CATPart\"/>"
            "<leftToRightRelationship name=\"Documents\"/></relation>");
    Xml.Add("<standardPartFiles download=\"false\" localDir=\"" + m_pPeer->PeerFolder() + "/standard\"/>");
    if (!iMore.empty()) Xml.Add(iMore);
    ASSERT_NO_FATAL_FAILURE(LoadSchema(Xml));
  }

  // The structure of the header comment read into the graph as a response
  // brings it; the files of ROOT, C3, C4 and the single parts lie in the
  // exchange folder, the standard part's in the standard-part folder.
  void ReadStructure() {
    const char* const Doc = "Part Document";
    const char* const Bom = "Part BOM";
    std::string Body = LoadOpenPart("ROOT", "Assembly") + LoadOpenPart("A1", "Assembly") +
                       LoadOpenPart("C2", "Component") + LoadOpenPart("C3", "Component") +
                       LoadOpenPart("C4", "Component") + LoadOpenPart("C7", "Component") +
                       LoadOpenPart("NOFILE", "Assembly") + LoadOpenPart("DRW1", "Component") +
                       LoadOpenPart("DRW2", "Component") + LoadOpenPart("CGR", "Component") +
                       LoadOpenPart("STD", "Component", {{"KdnIsStandardPart", "true"}}) +
                       LoadOpenPart("ODD", "Odd") +
                       LoadOpenPart("STDX", "Component", {{"KdnIsStandardPart", "true"}}, "../PN-STDX");
    Body += LoadOpenFile("F-ROOT", "CATProduct", "CATProduct") + LoadOpenFile("F-C3", "CATPart", "CATPart") +
            LoadOpenFile("F-C4", "CATPart", "CATPart") + LoadOpenFile("S-C4", "CATShape", "CATShape") +
            LoadOpenFile("D-C4", "CATDrawing", "CATDrawing") + LoadOpenFile("D-C2", "CATDrawing", "CATDrawing") +
            LoadOpenFile("D-DRW1", "CATDrawing", "CATDrawing") + LoadOpenFile("D-DRW2", "CATDrawing", "CATDrawing") +
            LoadOpenFile("E-DRW2", "CATDrawing", "CATDrawing") + LoadOpenFile("G-CGR", "cgr", "cgr");
    Body += LoadOpenRel("RB1", "ROOT", "A1", Bom) + LoadOpenRel("RB2", "ROOT", "C2", Bom) +
            LoadOpenRel("RB3", "ROOT", "C4", Bom) + LoadOpenRel("RB4", "ROOT", "C7", Bom) +
            LoadOpenRel("RB5", "A1", "C3", Bom) + LoadOpenRel("RB6", "A1", "C2", Bom);
    for (const char* pcFile : {"ROOT", "C3", "C4"}) Body += LoadOpenRel(std::string("RD-") + pcFile,
                                                                         pcFile, std::string("F-") + pcFile, Doc);
    Body += LoadOpenRel("RS-C4", "C4", "S-C4", Doc) + LoadOpenRel("RW-C4", "C4", "D-C4", Doc) +
            LoadOpenRel("RW-C2", "C2", "D-C2", Doc) + LoadOpenRel("RW-DRW1", "DRW1", "D-DRW1", Doc) +
            LoadOpenRel("RW-DRW2", "DRW2", "D-DRW2", Doc) + LoadOpenRel("RE-DRW2", "DRW2", "E-DRW2", Doc) +
            LoadOpenRel("RG-CGR", "CGR", "G-CGR", Doc);
    CATIDOMDocument_var spDocument = kdn_test::ParseDocument(
        ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"multiExpand\">" + Body +
         "</function></response>")
            .c_str());
    CATListValCATBaseUnknown_var Read;
    ASSERT_EQ("ok", Outcome(m_spCont->UpdatePdmGraph(spDocument, &Read, nullptr, "function", FALSE, TRUE)));
    ASSERT_NO_FATAL_FAILURE(NewDocument("Product", "ROOT.CATProduct"));
    for (const char* pcName : {"C3.CATPart", "C4.CATPart"}) ASSERT_NO_FATAL_FAILURE(NewDocument("Part", pcName));
    ASSERT_NO_FATAL_FAILURE(NewDocument("Part", "PN-STD.CATPart", m_StandardPartDir));
    ASSERT_NO_FATAL_FAILURE(NewDocument("Part", "PN-STDX.CATPart", m_pPeer->PeerFolder()));
  }
  // An empty document saved under the name (in the exchange folder unless a
  // folder is given) and removed from the session again.
  void NewDocument(const char* pcType, const std::string& iName, const std::string& iFolder = "") {
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New(pcType, pDocument));
    const std::string Path = (iFolder.empty() ? m_pPeer->ExchangeFolder() : iFolder) + "/" + iName;
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, Path.c_str()));
    ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pDocument));
  }
  static void CloseAllDocuments() {
    CATSession* pSession = nullptr;
    if (FAILED(KDNDocUtil::GetSessionPtr(&pSession)) || !pSession || !pSession->ListDocuments()) return;
    const CATListPtrCATDocument Documents = *pSession->ListDocuments();
    for (int i = 1; i <= Documents.Size(); i++) CATDocumentServices::Remove(*Documents[i]);
  }
  // The file names of the session's documents, sorted.
  static std::vector<std::string> SessionDocuments() {
    std::vector<std::string> Names;
    CATSession* pSession = nullptr;
    if (FAILED(KDNDocUtil::GetSessionPtr(&pSession)) || !pSession || !pSession->ListDocuments()) return Names;
    const CATListPtrCATDocument& Documents = *pSession->ListDocuments();
    for (int i = 1; i <= Documents.Size(); i++) {
      CATUnicodeString usName;
      KDNFileUtil::GetFileName(Documents[i], &usName);
      Names.push_back(usName.ConvertToStdString());
    }
    std::sort(Names.begin(), Names.end());
    return Names;
  }

  KDNIPdmNode_var Pdm(const std::string& iKey) {
    KDNIPdmNode_var spNode;
    CATBoolean bFound = FALSE;
    EXPECT_EQ(S_OK, m_spCont->GetPdmNodeByKey(iKey.c_str(), &spNode, &bFound));
    EXPECT_TRUE(bFound) << iKey;
    return spNode;
  }
  // A PDM window's tree below the node: the BOM and the parts' documents,
  // all levels.
  KDNIRepNode_var Tree(const std::string& iRootKey, bool bWithFiles = true) {
    CATListValCATBaseUnknown_var PdmNodes, RepNodes;
    PdmNodes.Append(CATBaseUnknown_var(Pdm(iRootKey)));
    EXPECT_EQ("ok", Outcome(KDNRepTreeUtil::CreateRepNodes(PdmNodes, &RepNodes)));
    if (RepNodes.Size() != 1) return NULL_var;
    KDNIRepNode_var spIRepNodeOnRoot(RepNodes[1]);
    KDNIRepNodeCont_var spIRepNodeCont;
    EXPECT_EQ(S_OK, spIRepNodeOnRoot->GetRepNodeContainer(&spIRepNodeCont));
    m_RepConts.push_back(spIRepNodeCont);
    CATListValKDNNodeRelationInfo Relations;
    Relations.Append(KDNNodeRelationInfo("Part BOM", usLEFT_TO_RIGHT));
    if (bWithFiles) Relations.Append(KDNNodeRelationInfo("Part Document", usLEFT_TO_RIGHT));
    CATListValCATBaseUnknown_var AllPdmNodes;
    EXPECT_EQ(S_OK, m_spCont->GetAllPdmNodes(&AllPdmNodes));
    for (int i = 1; i <= AllPdmNodes.Size(); i++) {
      KDNIPdmNode_var spIPdmNode(AllPdmNodes[i]);
      EXPECT_EQ(S_OK, KDNPdmGraphUtil::SetCurrentActionIndex(&spIPdmNode));
    }
    EXPECT_EQ("ok", Outcome(spIRepNodeCont->UpdateRepTree(spIRepNodeOnRoot, &Relations, FALSE, nullptr, nullptr, TRUE,
                                                          FALSE, FALSE, 0, nullptr)));
    return spIRepNodeOnRoot;
  }
  // The tree node of the PDM node below the root, found by key.
  static KDNIRepNode_var Below(const KDNIRepNode_var& spIRepNodeOnRoot, const std::string& iKey) {
    CATListValCATBaseUnknown_var All;
    if (FAILED(spIRepNodeOnRoot->GetAllChildren(&All, FALSE))) return NULL_var;
    for (int i = 1; i <= All.Size(); i++) {
      KDNIRepNode_var spIRepNode(All[i]);
      CATUnicodeString usKey;
      if (!!spIRepNode && SUCCEEDED(spIRepNode->GetPdmNodeKey(&usKey, FALSE)) && usKey == iKey.c_str())
        return spIRepNode;
    }
    return NULL_var;
  }

  LoadOpenTestCmd* NewLoadCmd(const KDNIRepNode_var& spIRepNodeOnStart, unsigned char bSkipRemovePrefix = FALSE) {
    m_LoadCmds.push_back(new LoadOpenTestCmd(spIRepNodeOnStart, bSkipRemovePrefix));
    return m_LoadCmds.back();
  }
  // The working data phase 3 leaves for a load of the tree node.
  static LoadOpenTestCmd::LoadData Loaded(const KDNIRepNode_var& spIRepNodeOnStart, bool bBomMode) {
    LoadOpenTestCmd::LoadData Data;
    Data.bBomMode = bBomMode ? TRUE : FALSE;
    KDNIPdmNode_var spIPdmNode;
    if (!!spIRepNodeOnStart) spIRepNodeOnStart->GetPdmNode(&spIPdmNode, FALSE, nullptr);
    Data.spIPdmNodeOnSelectedStartNode = spIPdmNode;
    return Data;
  }
  // The file name of the editor's document, "<none>" without one.
  static CATDocument* DocumentOf(const CATIEditor_var& spIEditor) {
    return !!spIEditor && spIEditor->GetEditor() ? spIEditor->GetEditor()->GetDocument() : nullptr;
  }
  static std::string DocumentName(const CATIEditor_var& spIEditor) {
    if (!spIEditor || !spIEditor->GetEditor() || !spIEditor->GetEditor()->GetDocument()) return "<none>";
    CATUnicodeString usName;
    if (FAILED(KDNFileUtil::GetFileName(spIEditor->GetEditor()->GetDocument(), &usName))) return "?";
    return usName.ConvertToStdString();
  }
  // The parameters of the error filed under a failure (for an internal
  // error: the check, the line and the file).
  static std::string WhereFailed(HRESULT hr) {
    CATError* pError = CATError::CATGetLastError(hr);
    if (!pError) return "";
    std::string Text;
    for (int i = 1; i <= pError->GetNLSParameterCount(); i++)
      Text += " " + kdn_test::Narrow(pError->GetNLSParameter(i));
    pError->Release();
    return Text;
  }
  // The keys of the boxes shown since the last call.
  static std::string ShownBoxes() {
    std::string Text;
    for (const auto& Box : CATDlgNotifyDriver::TakeShownBoxes()) Text += Box.title.ConvertToStdString() + ";";
    return Text;
  }

  // A new product document (kept in the session) and its root product.
  static CATIProduct_var TargetProduct() {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New("Product", pDocument));
    CATIProduct_var spIProductOnRoot;
    if (pDocument) EXPECT_EQ("ok", Outcome(KDNDocUtil::GetDocumentRootProduct(*pDocument, &spIProductOnRoot)));
    return spIProductOnRoot;
  }
  // The part numbers of the product's children, joined by " ".
  static std::string ChildPartNumbers(const CATIProduct_var& spIProduct) {
    std::string Text;
    CATListValCATBaseUnknown_var* pChildren = spIProduct->GetChildren("CATIProduct");
    for (int i = 1; pChildren && i <= pChildren->Size(); i++)
      Text += (i > 1 ? " " : "") + CATIProduct_var((*pChildren)[i])->GetPartNumber().ConvertToStdString();
    delete pChildren;
    return Text;
  }

  // The server holds the files of the exchange folder, which is empty then.
  void MoveExMapFilesToTheServer() {
    for (const std::string& Name : ExMapNames()) {
      m_pPeer->SetServerFile(Name, Content(Name));
      std::remove(ExMapFile(Name).c_str());
    }
  }
  // A file of the exchange folder set aside before the load (content
  // "before the load"), nothing of that name besides.
  void SetAside(const std::string& iName) {
    for (const std::string& Name : ExMapNames())
      if (Name.find(iName) != std::string::npos) ASSERT_EQ(0, std::remove(ExMapFile(Name).c_str()));
    WriteExMapFile("KDNBACKUP_" + iName, "before the load");
  }
  // The PDM keys of the tree nodes, joined by " ".
  static std::string Keys(const CATListValCATBaseUnknown_var& RepNodes) {
    std::string Text;
    for (int i = 1; i <= RepNodes.Size(); i++) {
      CATUnicodeString usKey;
      const KDNIRepNode_var spIRepNode(RepNodes[i]);
      if (!spIRepNode || FAILED(spIRepNode->GetPdmNodeKey(&usKey, FALSE))) usKey = "?";
      Text += (i > 1 ? " " : "") + usKey.ConvertToStdString();
    }
    return Text;
  }
  size_t FilteredModelsCalls() const {
    size_t iCalls = 0;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      if (Call.action == "GetFilteredModelsForPartSet") iCalls++;
    return iCalls;
  }
  // The parts the last filtered-models request asked for, in its order.
  std::string RequestedParts() const {
    std::string Text;
    const auto Journal = m_pPeer->Journal();
    for (auto It = Journal.rbegin(); It != Journal.rend(); ++It) {
      if (It->action != "GetFilteredModelsForPartSet" || It->requests.empty()) continue;
      const std::string& Request = It->requests.front().text;
      std::vector<std::pair<size_t, std::string>> Found;
      for (const char* pcKey : {"ROOT", "A1", "C2", "C3", "C4", "C7", "STD"}) {
        const size_t iAt = Request.find(std::string(">") + pcKey + "<");
        if (iAt != std::string::npos) Found.push_back({iAt, pcKey});
      }
      std::sort(Found.begin(), Found.end());
      for (const auto& Key : Found) Text += (Text.empty() ? "" : " ") + Key.second;
      break;
    }
    return Text;
  }

  std::string m_StandardPartDir;
  std::unique_ptr<cat_test::ScopedEnv> m_pSettingPath;
  std::vector<LoadOpenTestCmd*> m_LoadCmds;
  std::vector<KDNIRepNodeCont_var> m_RepConts;
};

TEST_F(LoadStructureOpenTest, TheStructureIsShownInThePdmWindow) {
  const KDNIRepNode_var spRoot = Tree("ROOT");
  ASSERT_TRUE(!!spRoot);
  for (const char* pcKey : {"A1", "C2", "C3", "C4", "C7", "F-ROOT", "F-C3", "S-C4", "D-C2"})
    EXPECT_TRUE(!!Below(spRoot, pcKey)) << pcKey;
}

// The six ways to the root of an ordinary load of a part: its main file
// opened, a new document for a part without files (not for a part whose
// drawings are all there is, unless two of them and the setting does not
// ask for opening several), the cgr information without a document, the
// standard part's file from the local folder, and the schema that names
// no product or part as main model.
TEST_F(LoadStructureOpenTest, APartRootIsOpenedCreatedOrLeftToItsDrawings) {
  struct Row {
    const char* root;
    const char* outcome;
    const char* document;
    bool bNewDocumentCreated;
    const char* boxes;
  } Rows[] = {
      {"C3", "ok", "C3.CATPart", false, ""},
      {"NOFILE", "ok", "PN-NOFILE.CATProduct", true, ""},
      {"DRW1", "ok", "<none>", false, ""},
      {"DRW2", "ok", "PN-DRW2.CATPart", true, ""},
      {"CGR", "ok", "<none>", false, "Information 1258;"},
      {"STD", "ok", "PN-STD.CATPart", false, ""},
      {"STDX", "KDNMessageUtil.FileNameFromPdmNotAllowed_1441 ../PN-STDX.CATPart", "<none>", false, ""},
      {"ODD", "AssertionFailedERR_1003 (usMainFileClass == usCATPRODUCT) || (usMainFileClass == usCATPART)",
       "<none>", false, ""},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.root);
    ShownBoxes();
    const KDNIRepNode_var spRoot = Tree(r.root);
    LoadOpenTestCmd* pCmd = NewLoadCmd(spRoot);
    LoadOpenTestCmd::LoadData Data = Loaded(spRoot, true);
    EXPECT_EQ(r.outcome, Outcome(pCmd->OpenLoadedStructure(pCmd->m_spIRepNodeOnSelectedStartNode, Data)));
    CATError::CATCleanLastError();
    EXPECT_EQ(r.document, DocumentName(Data.spIEditorOnRootDocument));
    EXPECT_EQ(r.bNewDocumentCreated, Data.bNewDocumentCreated == TRUE);
    EXPECT_FALSE(Data.bOpenedForInsertOrReplace);
    EXPECT_TRUE(Data.spIRepNodeOnRootKdnNode == spRoot);
    EXPECT_TRUE(!!Data.spIPdmObjNodeOnRootPart);
    EXPECT_EQ(r.boxes, ShownBoxes());
    CloseAllDocuments();
  }

  // The load context hears of the window the part's main file was opened in.
  {
    LoadOpenTestLoadCtx* pCtx = new LoadOpenTestLoadCtx;
    const KDNILoadCtx_var spCtx = kdn_test::Hold<KDNILoadCtx_var>(pCtx);
    const KDNIRepNode_var spRoot = Tree("C3");
    LoadOpenTestCmd* pCmd = NewLoadCmd(spRoot);
    pCmd->m_spILoadCtx = spCtx;
    LoadOpenTestCmd::LoadData Data = Loaded(spRoot, true);
    EXPECT_EQ("ok", Outcome(pCmd->OpenLoadedStructure(pCmd->m_spIRepNodeOnSelectedStartNode, Data)));
    ASSERT_EQ(1u, pCtx->m_NewEditors.size());
    EXPECT_TRUE(pCtx->m_NewEditors[0] == CATBaseUnknown_var(Data.spIEditorOnRootDocument));
    pCmd->m_spILoadCtx = KDNILoadCtx_var();
    CloseAllDocuments();
  }

  // While a script runs, the cgr information goes to the information list
  // instead of a box; the part's temporary products are still looked for.
  m_pGlobal->m_InfoList.clear();
  KDNUserInterfaceUtil::SetScriptIsRunning(true);
  const KDNIRepNode_var spCgr = Tree("CGR");
  LoadOpenTestCmd::LoadData Data = Loaded(spCgr, true);
  const std::string Opened = Outcome(NewLoadCmd(spCgr)->OpenLoadedStructure(spCgr, Data));
  KDNUserInterfaceUtil::SetScriptIsRunning(false);
  EXPECT_EQ("ok", Opened);
  EXPECT_EQ("<none>", DocumentName(Data.spIEditorOnRootDocument));
  EXPECT_EQ("", ShownBoxes());
  std::string Listed;
  for (const std::string& Line : m_pGlobal->m_InfoList) Listed += Line + "\n";
  EXPECT_NE(std::string::npos, Listed.find("A cgr file can only be inserted.")) << Listed;
}

// Insert and replace put the root into the target's structure whatever its
// files are (no new document, no cgr information) and give out the editor
// of the document it went into; a part whose drawings are all there is
// inserts nothing. Without the schema switch nothing is opened beforehand.
TEST_F(LoadStructureOpenTest, InsertAndReplacePutTheRootIntoTheTargetsStructure) {
  struct Row {
    const char* root;
    bool bReplace;
    const char* children;
  } Rows[] = {
      {"C3", false, "PN-C3"}, {"NOFILE", false, "PN-NOFILE"}, {"CGR", false, "PN-CGR"},
      {"DRW1", false, ""},    {"C3", true, "Kept PN-C3"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.root) + (r.bReplace ? " replace" : " insert"));
    ShownBoxes();
    const KDNIRepNode_var spRoot = Tree(r.root);
    LoadOpenTestCmd* pCmd = NewLoadCmd(spRoot);
    const CATIProduct_var spTarget = TargetProduct();
    ASSERT_TRUE(!!spTarget);
    if (r.bReplace) {
      const CATIProduct_var spOld = spTarget->AddProduct(CATUnicodeString("Old"));
      spTarget->AddProduct(CATUnicodeString("Kept"));
      ASSERT_EQ("ok", Outcome(pCmd->SetReplaceMode(spOld, FALSE)));
    } else {
      ASSERT_EQ("ok", Outcome(pCmd->SetInsertMode(spTarget)));
    }
    LoadOpenTestCmd::LoadData Data = Loaded(spRoot, true);
    EXPECT_EQ("ok", Outcome(pCmd->OpenLoadedStructure(pCmd->m_spIRepNodeOnSelectedStartNode, Data)));
    EXPECT_EQ(r.children, ChildPartNumbers(spTarget));
    EXPECT_EQ(*r.children != 0, DocumentOf(Data.spIEditorOnRootDocument) != nullptr);
    EXPECT_FALSE(Data.bOpenedForInsertOrReplace);
    EXPECT_EQ("", ShownBoxes());
    const std::vector<std::string> Documents = SessionDocuments();
    EXPECT_EQ(Documents.end(), std::find(Documents.begin(), Documents.end(), "PN-NOFILE.CATProduct"));
    CloseAllDocuments();
  }
}

// A part without main CATIA file inserted below a product of its own part
// number: the information list says so before the new component is made
// (which the product structure then refuses); below a product of another
// number nothing is said and the component is inserted.
TEST_F(LoadStructureOpenTest, APartInsertedBelowItsOwnPartNumberIsReported) {
  for (const char* pcParentNumber : {"PN-NOFILE", "PN-OTHER"}) {
    SCOPED_TRACE(pcParentNumber);
    m_pGlobal->m_InfoList.clear();
    m_pGlobal->m_InfoListMessageKinds.clear();
    const KDNIRepNode_var spRoot = Tree("NOFILE");
    LoadOpenTestCmd* pCmd = NewLoadCmd(spRoot);
    const CATIProduct_var spTarget = TargetProduct();
    ASSERT_TRUE(!!spTarget);
    spTarget->SetPartNumber(pcParentNumber);
    ASSERT_EQ(pcParentNumber, spTarget->GetPartNumber().ConvertToStdString());
    ASSERT_EQ("ok", Outcome(pCmd->SetInsertMode(spTarget)));
    LoadOpenTestCmd::LoadData Data = Loaded(spRoot, true);
    const std::string Opened = Outcome(pCmd->OpenLoadedStructure(pCmd->m_spIRepNodeOnSelectedStartNode, Data));
    const bool bSameNumber = std::string(pcParentNumber) == "PN-NOFILE";
    if (!bSameNumber) {
      EXPECT_EQ("ok", Opened);
      EXPECT_EQ("PN-NOFILE", ChildPartNumbers(spTarget));
    }
    std::string Reported, Kinds;
    const std::vector<std::string>& Lines = m_pGlobal->m_InfoList;
    // Message objects are the "M" lines; their kinds are kept in order.
    for (size_t i = 0, iMessage = 0; i < Lines.size(); i++) {
      if (Lines[i].rfind("M", 0) != 0) continue;
      if (Lines[i].find("equals the part number of its parent") != std::string::npos) {
        Reported += Lines[i] + "\n";
        if (iMessage < m_pGlobal->m_InfoListMessageKinds.size()) Kinds += m_pGlobal->m_InfoListMessageKinds[iMessage];
      }
      iMessage++;
    }
    if (bSameNumber) {
      EXPECT_NE(std::string::npos, Reported.find("\"PN-NOFILE\"")) << Reported << Opened;
      EXPECT_EQ("warning", Kinds);
    } else {
      EXPECT_EQ("", Reported);
    }
    CloseAllDocuments();
  }
}

// With "openInsertAndReplaceDocsInWindow" the root's main file is first
// opened in a window of its own (its editor not given out), then inserted.
class LoadStructureOpenPreOpenTest : public LoadStructureOpenTest {
 protected:
  std::string SchemaMore() const override { return "<openInsertAndReplaceDocsInWindow value=\"true\"/>"; }
};

TEST_F(LoadStructureOpenPreOpenTest, TheRootIsOpenedInAWindowOfItsOwnBeforeTheInsert) {
  const KDNIRepNode_var spRoot = Tree("C3");
  LoadOpenTestCmd* pCmd = NewLoadCmd(spRoot);
  const CATIProduct_var spTarget = TargetProduct();
  ASSERT_EQ("ok", Outcome(pCmd->SetInsertMode(spTarget)));
  LoadOpenTestCmd::LoadData Data = Loaded(spRoot, true);
  EXPECT_EQ("ok", Outcome(pCmd->OpenLoadedStructure(pCmd->m_spIRepNodeOnSelectedStartNode, Data)));
  EXPECT_TRUE(Data.bOpenedForInsertOrReplace);
  EXPECT_EQ("PN-C3", ChildPartNumbers(spTarget));
  EXPECT_NE(nullptr, DocumentOf(Data.spIEditorOnRootDocument));
  const std::vector<std::string> Documents = SessionDocuments();
  EXPECT_NE(Documents.end(), std::find(Documents.begin(), Documents.end(), "C3.CATPart"));
}

// A root document already open in a window of its own (and used by another
// product, so that it stays), whose child's file was missing when it was
// read: the pre-opening loads the child's reference (design mode) before
// the insert.
TEST_F(LoadStructureOpenPreOpenTest, AReferenceNotLoadedInTheOpenRootIsLoadedBeforeTheInsert) {
  const std::string RootPath = ExMapFile("ROOT.CATProduct"), PartPath = ExMapFile("C3.CATPart");
  {
    // ROOT.CATProduct with one instance of C3.CATPart.
    CATDocument* pPart = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::Open(PartPath.c_str(), pPart));
    CATDocument* pRoot = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pRoot));
    {
      CATIProduct_var spRoot, spPart;
      ASSERT_EQ("ok", Outcome(KDNDocUtil::GetDocumentRootProduct(*pRoot, &spRoot)));
      ASSERT_EQ("ok", Outcome(KDNDocUtil::GetDocumentRootProduct(*pPart, &spPart)));
      ASSERT_TRUE(!!spRoot->AddProduct(spPart));
    }
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pRoot, RootPath.c_str()));
    ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pRoot));
    ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pPart));
  }
  // Opened while the part's file was away: the instance's reference is not
  // loaded.
  ASSERT_EQ(0, std::rename(PartPath.c_str(), (PartPath + ".away").c_str()));
  CATDocument* pOpen = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::Open(RootPath.c_str(), pOpen));
  ASSERT_EQ(0, std::rename((PartPath + ".away").c_str(), PartPath.c_str()));
  CATIProduct_var spOpenRoot;
  ASSERT_EQ("ok", Outcome(KDNDocUtil::GetDocumentRootProduct(*pOpen, &spOpenRoot)));
  auto ChildReferenceLoaded = [&]() {
    CATListValCATBaseUnknown_var* pChildren = spOpenRoot->GetChildren("CATIProduct");
    const bool bLoaded =
        pChildren && pChildren->Size() == 1 && !!CATIProduct_var((*pChildren)[1])->GetReferenceProduct();
    delete pChildren;
    return bLoaded;
  };
  ASSERT_FALSE(ChildReferenceLoaded());
  // Shown, and used by another product, it stays the session's document.
  ASSERT_NE(nullptr, CATIEditor_var(pOpen)->GetEditor()->CreateDefaultWindow());
  CATDocument* pUser = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pUser));
  CATIProduct_var spUser;
  ASSERT_EQ("ok", Outcome(KDNDocUtil::GetDocumentRootProduct(*pUser, &spUser)));
  ASSERT_TRUE(!!spUser->AddProduct(spOpenRoot));

  const KDNIRepNode_var spRoot = Tree("ROOT");
  LoadOpenTestCmd* pCmd = NewLoadCmd(spRoot);
  const CATIProduct_var spTarget = TargetProduct();
  ASSERT_EQ("ok", Outcome(pCmd->SetInsertMode(spTarget)));
  LoadOpenTestCmd::LoadData Data = Loaded(spRoot, true);
  EXPECT_EQ("ok", Outcome(pCmd->OpenLoadedStructure(pCmd->m_spIRepNodeOnSelectedStartNode, Data)));
  EXPECT_TRUE(Data.bOpenedForInsertOrReplace);
  EXPECT_EQ("PN-ROOT", ChildPartNumbers(spTarget));
  EXPECT_TRUE(ChildReferenceLoaded());
  CATDocument* pNow = nullptr;
  KDNErrorUtil::ForgetError(CATDocumentServices::GetDocumentInSession(RootPath.c_str(), pNow));
  EXPECT_EQ(pOpen, pNow);
}

// A file root is opened itself; a temporary load opens the prefixed file,
// makes a new product for a CATProduct file node (its structure comes with
// the synchronisation) and for a part root whose main model is a product,
// opens nothing for a part without main file, and opens a standard part's
// file of the local folder as an ordinary load does.
TEST_F(LoadStructureOpenTest, FileRootsAndTemporaryLoads) {
  ASSERT_NO_FATAL_FAILURE(NewDocument("Part", "TMP1_C3.CATPart"));
  struct Row {
    const char* root;
    bool bBomMode;
    bool bTemporary;
    const char* document;
  } Rows[] = {
      {"F-C3", false, false, "C3.CATPart"},       {"F-C3", false, true, "TMP1_C3.CATPart"},
      {"F-ROOT", false, true, "TMP1_PN-ROOT.CATProduct"}, {"C3", true, true, "TMP1_C3.CATPart"},
      {"NOFILE", true, true, "TMP1_PN-NOFILE.CATProduct"}, {"DRW1", true, true, "<none>"},
      // A standard part taken from the local folder is opened as in an
      // ordinary load, without the prefix.
      {"STD", true, true, "PN-STD.CATPart"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.root) + (r.bTemporary ? " temporary" : ""));
    const KDNIRepNode_var spRoot = Tree(r.bBomMode ? r.root : "ROOT");
    const KDNIRepNode_var spStart = r.bBomMode ? spRoot : Below(spRoot, r.root);
    ASSERT_TRUE(!!spStart);
    LoadOpenTestCmd* pCmd = NewLoadCmd(spStart);
    pCmd->m_bAddTempMode = r.bTemporary ? TRUE : FALSE;
    pCmd->m_usAddTempPrefix = r.bTemporary ? "TMP1_" : "";
    LoadOpenTestCmd::LoadData Data = Loaded(spStart, r.bBomMode);
    EXPECT_EQ("ok", Outcome(pCmd->OpenLoadedStructure(pCmd->m_spIRepNodeOnSelectedStartNode, Data)));
    EXPECT_EQ(r.document, DocumentName(Data.spIEditorOnRootDocument));
    EXPECT_FALSE(Data.bNewDocumentCreated);
    CloseAllDocuments();
  }
}

// The structure archives among the load's files are unpacked before the
// root is opened: one whose file is not in the exchange folder ends the
// load with nothing opened. A temporary load leaves archives alone.
TEST_F(LoadStructureOpenTest, TheArchivesOfTheLoadAreUnpackedBeforeTheRootIsOpened) {
  CATIDOMDocument_var spResponse = kdn_test::ParseDocument(
      ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"multiExpand\">" +
       LoadOpenFile("A-ARC", "RVQArchive", "RVQArchive") + "</function></response>")
          .c_str());
  CATListValCATBaseUnknown_var Read;
  ASSERT_EQ("ok", Outcome(m_spCont->UpdatePdmGraph(spResponse, &Read, nullptr, "function", FALSE, TRUE)));
  ASSERT_NO_FATAL_FAILURE(NewDocument("Part", "TMP1_C3.CATPart"));
  for (const bool bTemporary : {false, true}) {
    SCOPED_TRACE(bTemporary ? "temporary" : "ordinary");
    const KDNIRepNode_var spRoot = Tree("C3");
    LoadOpenTestCmd* pCmd = NewLoadCmd(spRoot);
    pCmd->m_bAddTempMode = bTemporary ? TRUE : FALSE;
    pCmd->m_usAddTempPrefix = bTemporary ? "TMP1_" : "";
    LoadOpenTestCmd::LoadData Data = Loaded(spRoot, true);
    Data.AllRelatedCatiaFileNodesList.Append(CATBaseUnknown_var(Pdm("A-ARC")));
    const std::string Opened = Outcome(pCmd->OpenLoadedStructure(pCmd->m_spIRepNodeOnSelectedStartNode, Data));
    CATError::CATCleanLastError();
    if (bTemporary) {
      EXPECT_EQ("ok", Opened);
      EXPECT_EQ("TMP1_C3.CATPart", DocumentName(Data.spIEditorOnRootDocument));
    } else {
      EXPECT_NE("ok", Opened);
      EXPECT_EQ("<none>", DocumentName(Data.spIEditorOnRootDocument));
      EXPECT_EQ((std::vector<std::string>{}), SessionDocuments());
    }
    CloseAllDocuments();
  }
}

// The root of the structure opened: its CATProduct in a new window, an
// empty document saved in the exchange folder (and closed) for each BOM
// child without CAD document of its own (a drawing does not count; the
// walk goes on below a part that got one; a file of that name already in
// the exchange folder is the user's and stays as it is), and the temporary
// product of the part with an auxiliary file other than drawings.
TEST_F(LoadStructureOpenTest, TheRootOfTheStructureIsOpenedWithItsMissingFilesAndTemporaryProducts) {
  WriteExMapFile("PN-C7.CATPart", "the user's work");
  const KDNIRepNode_var spRoot = Tree("ROOT");
  LoadOpenTestCmd* pCmd = NewLoadCmd(spRoot);
  LoadOpenTestCmd::LoadData Data = Loaded(spRoot, true);
  ASSERT_EQ("ok", Outcome(pCmd->OpenLoadedStructure(pCmd->m_spIRepNodeOnSelectedStartNode, Data)));
  EXPECT_EQ("ROOT.CATProduct", DocumentName(Data.spIEditorOnRootDocument));
  EXPECT_EQ((std::vector<std::string>{"C3.CATPart", "C4.CATPart", "PN-A1.CATProduct", "PN-C2.CATPart",
                                      "PN-C7.CATPart", "ROOT.CATProduct"}),
            ExMapNames());
  EXPECT_EQ("the user's work", Content("PN-C7.CATPart"));
  EXPECT_EQ((std::vector<std::string>{"ROOT.CATProduct"}), SessionDocuments());

  CATListValCATBaseUnknown_var Children;
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.GetChildrenForTempCatProd("PN-C4", &Children, FALSE)));
  EXPECT_EQ("RS-C4 RW-C4", Keys(Children));
  CATUnicodeString usParent;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.GetTempProdLinkForPartNumber("PN-C4", &usParent)));
  EXPECT_EQ("PN-ROOT", usParent.ConvertToStdString());
  EXPECT_TRUE(g_KDNLoadManager.HasPartToFileRelToDelete("S-C4"));
  EXPECT_FALSE(g_KDNLoadManager.HasPartToFileRelToDelete("D-C4"));
  for (const char* pcPartNumber : {"PN-C2", "PN-C3", "PN-ROOT"}) {
    SCOPED_TRACE(pcPartNumber);
    CATListValCATBaseUnknown_var None;
    kdn_test::ForgetError(g_KDNLoadManager.GetChildrenForTempCatProd(pcPartNumber, &None, FALSE));
    EXPECT_EQ(0, None.Size());
  }
}

// A document of that name in the session (anywhere, modified) is not taken
// over for a part without CAD document: not saved into the exchange folder,
// not closed. Nothing is made for a start node that is no part, nor for a
// part without CAD document that is no BOM child (nor below it).
TEST_F(LoadStructureOpenTest, MissingChildFilesLeaveSessionDocumentsAndOtherStartsAlone) {
  const std::string Elsewhere = m_pPeer->PeerFolder() + "/elsewhere";
  ASSERT_EQ(0, ::mkdir(Elsewhere.c_str(), 0700));
  CATDocument* pUsersDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pUsersDocument));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pUsersDocument, (Elsewhere + "/PN-A1.CATProduct").c_str()));
  KDNDocUtil::SetDirty(TRUE, pUsersDocument);
  const KDNIRepNode_var spRoot = Tree("ROOT");
  EXPECT_EQ("ok", Outcome(NewLoadCmd(spRoot)->AddMissingChildFileNode(spRoot)));
  EXPECT_EQ((std::vector<std::string>{"C3.CATPart", "C4.CATPart", "PN-C2.CATPart", "PN-C7.CATPart",
                                      "ROOT.CATProduct"}),
            ExMapNames());
  EXPECT_EQ((std::vector<std::string>{"PN-A1.CATProduct"}), SessionDocuments());
  EXPECT_TRUE(pUsersDocument->IsDirty());

  for (const char* pcStart : {"F-ROOT", "NOFILE"}) {
    SCOPED_TRACE(pcStart);
    const KDNIRepNode_var spTree = Tree(*pcStart == 'F' ? "ROOT" : pcStart);
    const KDNIRepNode_var spStart = *pcStart == 'F' ? Below(spTree, pcStart) : spTree;
    EXPECT_EQ("ok", Outcome(NewLoadCmd(spStart)->AddMissingChildFileNode(spStart)));
    EXPECT_EQ(5u, ExMapNames().size());
  }
  // The document classes that do not count as a part's own are asked for
  // only once a part is examined: a session without a drawing class stops
  // no walk that starts at a file.
  const KDNIRepNode_var spFile = Below(Tree("ROOT"), "F-ROOT");
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  KDNSessionAttrs WithoutDrawings;
  for (const auto& Attr : KDNCatiaFileSessionAttrs())
    if (Attr.first != "CATDrawingType") WithoutDrawings.push_back(Attr);
  WithoutDrawings.push_back({"UseBomPartStructure", "true"});
  ASSERT_EQ(S_OK, KDNStoreSession(WithoutDrawings));
  EXPECT_EQ("ok", Outcome(NewLoadCmd(spFile)->AddMissingChildFileNode(spFile)));
  EXPECT_EQ(5u, ExMapNames().size());
}

// A start part without CAD document that is itself a BOM child (a
// sub-assembly loaded on its own) gets no empty document from the walk: the
// opening of the root makes its document, which such a file would block.
// The parts below it get theirs.
TEST_F(LoadStructureOpenTest, TheStartOfTheMissingFileWalkIsLeftToTheOpeningOfTheRoot) {
  const KDNIRepNode_var spA1 = Tree("A1");
  EXPECT_EQ("ok", Outcome(NewLoadCmd(spA1)->AddMissingChildFileNode(spA1)));
  EXPECT_EQ((std::vector<std::string>{"C3.CATPart", "C4.CATPart", "PN-C2.CATPart", "ROOT.CATProduct"}),
            ExMapNames());
}

// A BOM child without CAD document whose schema names no CATProduct or
// CATPart as its main file ends the walk with an internal error; the
// documents made for the parts before it stay in the exchange folder and
// none is left open.
TEST_F(LoadStructureOpenTest, AMissingChildFileOfNoProductOrPartClassFailsTheWalk) {
  CATIDOMDocument_var spDocument = kdn_test::ParseDocument(
      ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"multiExpand\">" +
       LoadOpenRel("RB-ODD", "ROOT", "ODD", "Part BOM") + "</function></response>")
          .c_str());
  CATListValCATBaseUnknown_var Read;
  ASSERT_EQ("ok", Outcome(m_spCont->UpdatePdmGraph(spDocument, &Read, nullptr, "function", FALSE, TRUE)));
  const KDNIRepNode_var spRoot = Tree("ROOT");
  EXPECT_EQ("AssertionFailedERR_1003 (usMainFileClass == usCATPRODUCT) || (usMainFileClass == usCATPART)",
            Outcome(NewLoadCmd(spRoot)->AddMissingChildFileNode(spRoot)));
  EXPECT_EQ((std::vector<std::string>{"C3.CATPart", "C4.CATPart", "PN-A1.CATProduct", "PN-C2.CATPart",
                                      "PN-C7.CATPart", "ROOT.CATProduct"}),
            ExMapNames());
  EXPECT_TRUE(SessionDocuments().empty());
}

// The parts' files into the PDM graph and the window: standard parts left
// out while their files are not downloaded, the others asked for from the
// last to the first, the window's tree grown with the files found; no
// request at all when only standard parts remain.
TEST_F(LoadStructureOpenTest, TheFilesOfTheLoadedPartsComeIntoThePdmWindow) {
  m_pPeer->SetResponse("GetFilteredModelsForPartSet",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                       "name=\"getFilteredModelsForPartSet\">" +
                           LoadOpenFile("D-C2", "CATDrawing", "CATDrawing") +
                           LoadOpenRel("RW-C2", "C2", "D-C2", "Part Document") + "</function></response>");
  const KDNIRepNode_var spRoot = Tree("ROOT", false);
  ASSERT_FALSE(!!Below(spRoot, "D-C2"));
  LoadOpenTestCmd* pCmd = NewLoadCmd(spRoot);
  CATListValCATBaseUnknown_var Parts;
  for (const char* pcKey : {"A1", "STD", "C2"}) Parts.Append(CATBaseUnknown_var(Pdm(pcKey)));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
  const int iBefore = KDNGlobVarsUtil::GetCurrentActionIndex();
  EXPECT_EQ("ok", Outcome(pCmd->LoadAllObjectsToKDN(spRoot, Parts, CATListValCATBaseUnknown_var())));
  const int iAfter = KDNGlobVarsUtil::GetCurrentActionIndex();
  EXPECT_EQ(1, pCmd->m_iFilterCalls);
  EXPECT_EQ("C2 A1", RequestedParts());
  EXPECT_TRUE(!!Below(spRoot, "D-C2"));
  // The start's whole tree (a grandchild too) carries an action of this load.
  for (const char* pcKey : {"ROOT", "A1", "C2", "C3", "C7"}) {
    const int iStamp = Pdm(pcKey)->GetActionIndex();
    EXPECT_TRUE(iStamp > iBefore && iStamp <= iAfter) << pcKey << ": " << iStamp;
  }

  CATListValCATBaseUnknown_var StandardOnly;
  StandardOnly.Append(CATBaseUnknown_var(Pdm("STD")));
  EXPECT_EQ("ok", Outcome(pCmd->LoadAllObjectsToKDN(spRoot, StandardOnly, CATListValCATBaseUnknown_var())));
  EXPECT_EQ(1u, FilteredModelsCalls());
}

// Without a root document nothing is synchronised and the load ends with
// success after the drawing step, which insert mode and file roots leave
// out; the files set aside under "KDNBACKUP_" get their names back unless
// the command keeps them for its caller.
class LoadStructureOpenBackupsTest : public LoadStructureOpenTest {
 protected:
  std::string SchemaMore() const override { return "<renameExistingExMapFilesAtLoad value=\"true\"/>"; }
};

TEST_F(LoadStructureOpenBackupsTest, WithoutARootDocumentTheLoadEndsAfterTheDrawingStep) {
  struct Row {
    const char* start;
    bool bInsert;
    bool bSkipRemovePrefix;
    const char* exMapFile;
    bool bBatch = false;  // a batch load opens no drawings either
  } Rows[] = {
      {"F-C3", false, false, "X.CATPart"},
      {"F-C3", false, true, "KDNBACKUP_X.CATPart"},
      {"DRW1", true, false, "X.CATPart"},
      {"DRW1", false, false, "X.CATPart", true},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.start) + (r.bSkipRemovePrefix ? " keeps the backups" : "") + (r.bBatch ? " batch" : ""));
    if (r.bBatch) KDNGlobVarsUtil::SetUseBatchMode();
    ASSERT_NO_FATAL_FAILURE(SetAside("X.CATPart"));
    const bool bFileRoot = *r.start == 'F';
    const KDNIRepNode_var spTree = Tree(bFileRoot ? "ROOT" : r.start);
    const KDNIRepNode_var spStart = bFileRoot ? Below(spTree, r.start) : spTree;
    LoadOpenTestCmd* pCmd = NewLoadCmd(spStart, r.bSkipRemovePrefix ? TRUE : FALSE);
    if (r.bInsert) ASSERT_EQ("ok", Outcome(pCmd->SetInsertMode(TargetProduct())));
    LoadOpenTestCmd::LoadData Data = Loaded(spStart, !bFileRoot);
    Data.spIRepNodeOnRootKdnNode = spStart;
    EXPECT_EQ(S_FALSE, pCmd->FinishLoadedStructure(Data));
    EXPECT_EQ("before the load", Content(r.exMapFile));
    EXPECT_EQ(0, pCmd->m_DrwWindowList.Size());
    KDNGlobVarsUtil::UnSetUseBatchMode();
    CloseAllDocuments();
  }
}

// A session of parts with non-BOM 3D documents whose models carry a
// representation type ("3D" by default).
void StoreBomSessionWithRepTypes() {
  KDNSessionAttrs Attrs = KDNCatiaFileSessionAttrs();
  for (const auto& Attr : KDNSessionAttrs{{"UseBomPartStructure", "true"},
                                          {"UseNonBom3DCadDocs", "true"},
                                          {"RepTypeAttribute", "RepType"},
                                          {"Default3DRepType", "3D"},
                                          {"CATDrawingType", "CATDrawing"}})
    Attrs.push_back(Attr);
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
}

// "InfoAtLoadNoRelatedFile" with a session that filters by representation
// type: a part without a CATIA file of the types is reported as the value
// says ("error" ends the operation with the message, "information" and
// "warning" show it, any other value such as "Warning" says nothing); the types are the
// user's selected ones, joined by "|".
class LoadStructureOpenNoFileInfoTest : public LoadStructureOpenTest,
                                        public ::testing::WithParamInterface<const char*> {
 protected:
  std::string SchemaMore() const override {
    return std::string("<settings><setting name=\"InfoAtLoadNoRelatedFile\" value=\"") + GetParam() +
           "\"/></settings>";
  }
};

TEST_P(LoadStructureOpenNoFileInfoTest, PartsWithoutFileAreReportedAsTheSettingSays) {
  ASSERT_NO_FATAL_FAILURE(StoreBomSessionWithRepTypes());
  // The session owns the entries it is given.
  CATRawCollPV Filter;
  for (const auto& Entry : std::vector<std::pair<const char*, bool>>{{"3D", true}, {"Light", false}, {"Heavy", true}}) {
    KDNRepTypeFilterEntry* pEntry = new KDNRepTypeFilterEntry;
    pEntry->usName = Entry.first, pEntry->bSelected = Entry.second;
    Filter.Append(pEntry);
  }
  Filter.Append(nullptr);
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetFilter3dRepTypeList(Filter));
  m_pPeer->SetResponse("GetFilteredModelsForPartSet",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                       "name=\"getFilteredModelsForPartSet\">" +
                           LoadOpenFile("F-C3", "CATPart", "CATPart") +
                           LoadOpenRel("RD-C3", "C3", "F-C3", "Part Document") + "</function></response>");
  const KDNIRepNode_var spRoot = Tree("A1", false);
  CATListValCATBaseUnknown_var Parts;
  for (const char* pcKey : {"C2", "C3"}) Parts.Append(CATBaseUnknown_var(Pdm(pcKey)));
  ShownBoxes();
  const std::string Result =
      Outcome(NewLoadCmd(spRoot)->LoadAllObjectsToKDN(spRoot, Parts, CATListValCATBaseUnknown_var()));
  CATError::CATCleanLastError();
  const std::string Value = GetParam();
  EXPECT_EQ(Value == "error" ? "KDNMessageUtil.NoCatiaFileRelatedToParts2_WithRepType_1275" : "ok",
            Result.substr(0, Result.find(' ')));
  EXPECT_EQ(Value == "information" ? "Information 1275;" : Value == "warning" ? "Warning 1275;" : "", ShownBoxes());
  const auto Journal = m_pPeer->Journal();
  ASSERT_FALSE(Journal.empty());
  ASSERT_FALSE(Journal.back().requests.empty());
  EXPECT_NE(std::string::npos, Journal.back().requests.front().text.find("3D|Heavy"));
}

INSTANTIATE_TEST_SUITE_P(Values, LoadStructureOpenNoFileInfoTest, ::testing::Values("error", "information", "warning", "Warning"));

// A user filter list without a selected entry filters by no type: the
// request carries an empty filter, and the report of the parts without file
// names no representation type.
class LoadStructureOpenNoFileErrorTest : public LoadStructureOpenTest {
 protected:
  std::string SchemaMore() const override {
    return "<settings><setting name=\"InfoAtLoadNoRelatedFile\" value=\"error\"/></settings>";
  }
};

TEST_F(LoadStructureOpenNoFileErrorTest, NoSelectedRepresentationTypeIsAnEmptyFilter) {
  ASSERT_NO_FATAL_FAILURE(StoreBomSessionWithRepTypes());
  CATRawCollPV Filter;
  for (const char* pcName : {"3D", "Light"}) {
    KDNRepTypeFilterEntry* pEntry = new KDNRepTypeFilterEntry;
    pEntry->usName = pcName, pEntry->bSelected = false;
    Filter.Append(pEntry);
  }
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetFilter3dRepTypeList(Filter));
  m_pPeer->SetResponse("GetFilteredModelsForPartSet",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                       "name=\"getFilteredModelsForPartSet\"></function></response>");
  const KDNIRepNode_var spRoot = Tree("A1", false);
  CATListValCATBaseUnknown_var Parts;
  Parts.Append(CATBaseUnknown_var(Pdm("C2")));
  const std::string Result =
      Outcome(NewLoadCmd(spRoot)->LoadAllObjectsToKDN(spRoot, Parts, CATListValCATBaseUnknown_var()));
  CATError::CATCleanLastError();
  EXPECT_EQ("KDNMessageUtil.NoCatiaFileRelatedToParts_WithoutRepType_1275", Result.substr(0, Result.find(' ')));
  EXPECT_EQ("", ShownBoxes());
  const auto Journal = m_pPeer->Journal();
  ASSERT_FALSE(Journal.empty());
  ASSERT_FALSE(Journal.back().requests.empty());
  EXPECT_EQ(std::string::npos, Journal.back().requests.front().text.find("3D"));
}

// After the opening: a part root's drawings are opened in windows of their
// own when the option says so, and always when they are all there is to
// show (the load then ends without synchronising); a root document is
// synchronised with the PDM tree.
TEST_F(LoadStructureOpenTest, ThePartsDrawingsAreOpenedAfterItsRoot) {
  ASSERT_NO_FATAL_FAILURE(NewDocument("CATDrawing", "DRW1.CATDrawing"));
  ASSERT_NO_FATAL_FAILURE(NewDocument("CATDrawing", "C4.CATDrawing"));
  struct Row {
    const char* root;
    bool bLoadRelatedDrawings;
    HRESULT hr;
    const char* drawings;
  } Rows[] = {
      {"DRW1", true, S_FALSE, "D-DRW1"},
      {"DRW1", false, S_FALSE, "D-DRW1"},
      {"C4", false, S_OK, ""},
      {"C4", true, S_OK, "D-C4"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.root) + (r.bLoadRelatedDrawings ? " with drawings" : ""));
    const KDNIRepNode_var spRoot = Tree(r.root);
    LoadOpenTestCmd* pCmd = NewLoadCmd(spRoot);
    pCmd->LoadRelatedDrawings(r.bLoadRelatedDrawings ? TRUE : FALSE);
    LoadOpenTestCmd::LoadData Data = Loaded(spRoot, true);
    ASSERT_EQ("ok", Outcome(pCmd->OpenLoadedStructure(pCmd->m_spIRepNodeOnSelectedStartNode, Data)));
    const HRESULT hr = pCmd->FinishLoadedStructure(Data);
    EXPECT_EQ(r.hr, hr) << WhereFailed(hr);
    EXPECT_EQ(r.drawings, Keys(pCmd->m_DrwRepNodes));
    EXPECT_EQ(pCmd->m_DrwRepNodes.Size(), pCmd->m_DrwWindowList.Size());
    EXPECT_EQ(r.hr == S_OK, !!pCmd->GetRootPsnNode());
    CloseAllDocuments();
  }
}

TEST_F(LoadStructureOpenTest, TheRootDocumentIsSynchronisedWithTheStructure) {
  const KDNIRepNode_var spRoot = Tree("ROOT");
  LoadOpenTestCmd* pCmd = NewLoadCmd(spRoot);
  LoadOpenTestCmd::LoadData Data = Loaded(spRoot, true);
  ASSERT_EQ("ok", Outcome(pCmd->OpenLoadedStructure(pCmd->m_spIRepNodeOnSelectedStartNode, Data)));
  EXPECT_EQ("ok", Outcome(pCmd->FinishLoadedStructure(Data)));
  const CATIProduct_var spProduct = pCmd->GetRootPsnNode();
  ASSERT_TRUE(!!spProduct);
  EXPECT_EQ("PN-ROOT", spProduct->GetPartNumber().ConvertToStdString());
  EXPECT_EQ("PN-A1 PN-C2 PN-C4 PN-C7", ChildPartNumbers(spProduct));
}

// The whole load of an assembly without CAD document from its PDM window,
// the server answering with the parts' files: the files are downloaded,
// a new product document stands for the assembly, its child without CAD
// document gets an empty one, and the product tree shows both children;
// the process is as before the load.
TEST_F(LoadStructureOpenTest, AWholeLoadOfAnAssemblyWithoutCadDocument) {
  MoveExMapFilesToTheServer();
  m_pPeer->SetResponse("GetFilteredModelsForPartSet",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                       "name=\"getFilteredModelsForPartSet\">" +
                           LoadOpenFile("F-C3", "CATPart", "CATPart") +
                           LoadOpenFile("D-C2", "CATDrawing", "CATDrawing") +
                           LoadOpenRel("RD-C3", "C3", "F-C3", "Part Document") +
                           LoadOpenRel("RW-C2", "C2", "D-C2", "Part Document") + "</function></response>");
  const KDNIRepNode_var spRoot = Tree("A1", false);
  LoadOpenTestCmd* pCmd = NewLoadCmd(spRoot);
  const HRESULT hr = pCmd->LoadStructure(FALSE, FALSE);
  ASSERT_EQ("ok", Outcome(hr)) << WhereFailed(hr);
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"C3.CATPart"}}), SortedTransferRuns());
  const std::vector<std::string> Names = ExMapNames();
  for (const char* pcName : {"C3.CATPart", "PN-C2.CATPart"})
    EXPECT_NE(Names.end(), std::find(Names.begin(), Names.end(), pcName)) << pcName;
  const CATIProduct_var spProduct = pCmd->GetRootPsnNode();
  ASSERT_TRUE(!!spProduct);
  EXPECT_EQ("PN-A1", spProduct->GetPartNumber().ConvertToStdString());
  EXPECT_EQ("PN-C3 PN-C2", ChildPartNumbers(spProduct));
  CATUnicodeString usPartNumberBeingLoaded;
  KDNGlobVarsUtil::GetPartNumberBeingLoaded(&usPartNumberBeingLoaded);
  EXPECT_EQ("", usPartNumberBeingLoaded.ConvertToStdString());
}

// The whole load of the structure from its root, run as its creator runs
// it: the root's CATProduct and the parts' files downloaded once, empty documents for the BOM children
// without CAD document, and the product tree with every child of the root.
TEST_F(LoadStructureOpenTest, AWholeLoadOfTheStructure) {
  ASSERT_NO_FATAL_FAILURE(NewDocument("CATDrawing", "C2.CATDrawing"));
  ASSERT_NO_FATAL_FAILURE(NewDocument("CATDrawing", "C4.CATDrawing"));
  WriteExMapFile("C4.CATShape", "a shape");
  MoveExMapFilesToTheServer();
  std::string Models;
  for (const char* pcKey : {"ROOT", "C3", "C4"})
    Models += LoadOpenFile(std::string("F-") + pcKey, *pcKey == 'R' ? "CATProduct" : "CATPart",
                           *pcKey == 'R' ? "CATProduct" : "CATPart") +
              LoadOpenRel(std::string("RD-") + pcKey, pcKey, std::string("F-") + pcKey, "Part Document");
  Models += LoadOpenFile("S-C4", "CATShape", "CATShape") + LoadOpenRel("RS-C4", "C4", "S-C4", "Part Document") +
            LoadOpenFile("D-C4", "CATDrawing", "CATDrawing") + LoadOpenRel("RW-C4", "C4", "D-C4", "Part Document") +
            LoadOpenFile("D-C2", "CATDrawing", "CATDrawing") + LoadOpenRel("RW-C2", "C2", "D-C2", "Part Document");
  m_pPeer->SetResponse("GetFilteredModelsForPartSet",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                       "name=\"getFilteredModelsForPartSet\">" + Models + "</function></response>");
  const KDNIRepNode_var spRoot = Tree("ROOT", false);
  LoadOpenTestCmd* pCmd = NewLoadCmd(spRoot);
  const HRESULT hr = pCmd->Execute();
  ASSERT_EQ("ok", Outcome(hr)) << WhereFailed(hr);
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"C3.CATPart", "C4.CATPart", "C4.CATShape", "ROOT.CATProduct"}}),
            SortedTransferRuns());
  const CATIProduct_var spProduct = pCmd->GetRootPsnNode();
  ASSERT_TRUE(!!spProduct);
  EXPECT_EQ("PN-ROOT", spProduct->GetPartNumber().ConvertToStdString());
  EXPECT_EQ("PN-A1 PN-C2 PN-C4 PN-C7", ChildPartNumbers(spProduct));
  const std::vector<std::string> Names = ExMapNames();
  for (const char* pcName : {"ROOT.CATProduct", "C3.CATPart", "C4.CATPart", "PN-A1.CATProduct", "PN-C2.CATPart",
                             "PN-C7.CATPart"})
    EXPECT_NE(Names.end(), std::find(Names.begin(), Names.end(), pcName)) << pcName;
  CATUnicodeString usPartNumberBeingLoaded;
  KDNGlobVarsUtil::GetPartNumberBeingLoaded(&usPartNumberBeingLoaded);
  EXPECT_EQ("", usPartNumberBeingLoaded.ConvertToStdString());
}

// A part renamed on the server (its part number changed): its main file's
// document, renamed in the session to the file name PDM now gives, is
// reloaded from the part's tree node without the part's drawings, which the
// session would otherwise open with it, and with what the load registry
// holds under the part's number left in place.
TEST_F(LoadStructureOpenTest, APartRenamedOnTheServerIsReloadedWithoutItsDrawings) {
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetShowCATDrawings(TRUE));
  ASSERT_NO_FATAL_FAILURE(NewDocument("CATDrawing", "C4.CATDrawing"));
  WriteExMapFile("C4.CATShape", "a shape");
  MoveExMapFilesToTheServer();
  m_pPeer->SetResponse("GetFilteredModelsForPartSet",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                       "name=\"getFilteredModelsForPartSet\">" +
                           LoadOpenFile("F-C4", "CATPart", "CATPart") +
                           LoadOpenRel("RD-C4", "C4", "F-C4", "Part Document") +
                           LoadOpenFile("S-C4", "CATShape", "CATShape") +
                           LoadOpenRel("RS-C4", "C4", "S-C4", "Part Document") +
                           LoadOpenFile("D-C4", "CATDrawing", "CATDrawing") +
                           LoadOpenRel("RW-C4", "C4", "D-C4", "Part Document") + "</function></response>");
  // The document of the part under the name of its old part number.
  const std::string OldFolder = m_pPeer->PeerFolder() + "/old";
  ASSERT_EQ(0, ::mkdir(OldFolder.c_str(), 0700));
  ASSERT_NO_FATAL_FAILURE(NewDocument("Part", "PN-C4-OLD.CATPart", OldFolder));
  CATIEditor_var spEditor;
  KDNIPsnFrmWindow_var spWindow;
  ASSERT_EQ("ok", Outcome(KDNDocUtil::OpenDocumentInNewWindow((OldFolder + "/PN-C4-OLD.CATPart").c_str(), &spEditor,
                                                              &spWindow, FALSE, FALSE)));
  CATDocument* pDocument = DocumentOf(spEditor);
  ASSERT_NE(nullptr, pDocument);
  const KDNIRepNode_var spPart = Tree("C4", false);
  ASSERT_TRUE(!!spPart);
  // What an earlier load of the part left in the load registry under its
  // part number: the file of another part.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("PN-C4"));
  CATListValCATBaseUnknown_var Recorded;
  Recorded.Append(CATBaseUnknown_var(Pdm("F-C3")));
  KDNILoadCtx_var spEarlierLoad = NewLoadCmd(spPart)->GetLoadCtx();
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.LoadPdmNodeInfos(&spEarlierLoad, Recorded)));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded(""));
  KDNIPdmNode_var spLinked;
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.GetPdmFileForPartNumber(KDNIPdmUpdCtx_var(), "PN-C3", &spLinked,
                                                                   LINK_INFO_DEFAULT)));

  KDNIRepNode_var spRep = spPart;
  KDNIPdmNode_var spMainFile = Pdm("F-C4");
  const HRESULT hr = KDNUpdateUtil::RenameAndUpdateCatiaFile(&spRep, &spMainFile, pDocument, nullptr);
  EXPECT_EQ("ok", Outcome(hr)) << WhereFailed(hr);
  const std::vector<std::string> Names = SessionDocuments();
  std::string Joined;
  for (const std::string& Name : Names) Joined += Name + " ";
  // The registry links of the part number stay.
  spLinked = NULL_var;
  const HRESULT hrLinked =
      g_KDNLoadManager.GetPdmFileForPartNumber(KDNIPdmUpdCtx_var(), "PN-C3", &spLinked, LINK_INFO_DEFAULT);
  EXPECT_EQ("ok", Outcome(hrLinked));
  EXPECT_TRUE(!!spLinked);
  EXPECT_EQ(Names.end(), std::find(Names.begin(), Names.end(), "C4.CATDrawing")) << Joined;
  EXPECT_NE(Names.end(), std::find(Names.begin(), Names.end(), "C4.CATPart")) << Joined;
  EXPECT_EQ(Names.end(), std::find(Names.begin(), Names.end(), "PN-C4-OLD.CATPart")) << Joined;
}

// A root superseded by a duplicate the user takes: the load ends with
// success after the root check, the next run starts at the superseding
// object, the part number being loaded is cleared and the set-aside files
// get their names back, unless the command keeps them for its caller: the
// one flag every restore point of the load asks, also when the load serves
// the opening of a drawing.
class LoadStructureOpenSupersededTest : public LoadStructureOpenTest {
 protected:
  std::string SchemaMore() const override { return "<renameExistingExMapFilesAtLoad value=\"true\"/>"; }
  KDNSessionAttrs MoreSessionAttrs() const override { return {{"EnableDuplicateSupersede", "true"}}; }
};

TEST_F(LoadStructureOpenSupersededTest, ARootReplacedByItsSuccessorEndsTheRunForTheReload) {
  m_pPeer->SetResponse("getPdmObjects", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                        "name=\"getPdmObjects\">" +
                                            LoadOpenPart("NEWROOT", "Assembly") + "</function></response>");
  struct Row {
    bool bSkipRemovePrefix;
    bool bCalledByOpenDrawing;
    const char* exMapFile;
  } Rows[] = {{false, false, "X.CATPart"}, {true, false, "KDNBACKUP_X.CATPart"}, {false, true, "X.CATPart"}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.bSkipRemovePrefix ? "keeps the backups" : "") +
                 (r.bCalledByOpenDrawing ? "opens a drawing" : ""));
    ASSERT_NO_FATAL_FAILURE(SetAside("X.CATPart"));
    ASSERT_EQ(S_OK, Pdm("ROOT")->SetKdnInfoAttr("KdnSupersededByObject", CATUnicodeString("")));
    const KDNIRepNode_var spRoot = Tree("ROOT");
    LoadOpenTestCmd* pCmd = NewLoadCmd(spRoot, r.bSkipRemovePrefix ? TRUE : FALSE);
    pCmd->SetCalledByOpenDrawing(r.bCalledByOpenDrawing ? TRUE : FALSE);
    LoadOpenTestCmd::LoadData Data = Loaded(spRoot, true);
    ASSERT_EQ("ok", Outcome(pCmd->OpenLoadedStructure(pCmd->m_spIRepNodeOnSelectedStartNode, Data)));
    ASSERT_EQ(S_OK, Pdm("ROOT")->SetKdnInfoAttr("KdnSupersededByObject", CATUnicodeString("NEWROOT")));
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("PN-ROOT"));
    CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
    const HRESULT hr = pCmd->FinishLoadedStructure(Data);
    EXPECT_EQ(S_FALSE, hr) << WhereFailed(hr);
    CATUnicodeString usKey;
    ASSERT_TRUE(!!pCmd->m_spIRepNodeOnSelectedStartNode);
    pCmd->m_spIRepNodeOnSelectedStartNode->GetPdmNodeKey(&usKey, FALSE);
    EXPECT_EQ("NEWROOT", usKey.ConvertToStdString());
    CATUnicodeString usPartNumberBeingLoaded;
    KDNGlobVarsUtil::GetPartNumberBeingLoaded(&usPartNumberBeingLoaded);
    EXPECT_EQ("", usPartNumberBeingLoaded.ConvertToStdString());
    EXPECT_EQ("before the load", Content(r.exMapFile));
    CATDlgNotifyDriver::Reset();
    CloseAllDocuments();
  }
}

// A BOM child of a non-BOM structure whose file no product of CATIA shows
// is left alone; the two lists of BOM children must be parallel.
TEST_F(LoadStructureOpenTest, ABomChildWithoutProductIsLeftAlone) {
  const KDNIRepNode_var spTree = Tree("ROOT");
  const KDNIRepNode_var spFile = Below(spTree, "F-C3");
  struct Row {
    const char* name;
    int iPartNodes;
    const char* outcome;
  } Rows[] = {{"parallel", 1, "ok"},
              {"not parallel", 2,
               "AssertionFailedERR_1003 FileNodes.Size() == Data.ListOfPartRepNodesOfBomChildren.Size()"}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    LoadOpenTestCmd* pCmd = NewLoadCmd(spFile);
    LoadOpenTestCmd::LoadData Data = Loaded(spFile, false);
    ASSERT_EQ("ok", Outcome(pCmd->OpenLoadedStructure(pCmd->m_spIRepNodeOnSelectedStartNode, Data)));
    Data.ListOfCatiaFileRepNodesOfBomChildren.Append(CATBaseUnknown_var(Below(spTree, "F-C4")));
    for (int i = 1; i <= r.iPartNodes; i++)
      Data.ListOfPartRepNodesOfBomChildren.Append(CATBaseUnknown_var(Below(spTree, "C4")));
    EXPECT_EQ(r.outcome, Outcome(pCmd->FinishLoadedStructure(Data)));
    CATError::CATCleanLastError();
    CloseAllDocuments();
  }
}

// A document CATIA made of a file authored outside CATIA is saved under its
// own name after the load, but only when the load downloaded files.
class LoadStructureOpenConvertedTest : public LoadStructureOpenTest {
 protected:
  std::string SchemaMore() const override { return "<checkForCadOwner value=\"true\"/>"; }
  KDNSessionAttrs MoreSessionAttrs() const override {
    return {{"ImportExternalCadFormat", "stp"}, {"ExternalCadFormatAttr", "native_file"}};
  }
};

TEST_F(LoadStructureOpenConvertedTest, AConvertedDocumentIsSavedOnlyAfterADownload) {
  using kdn_response_xml::AttrXml;
  CATIDOMDocument_var spResponse = kdn_test::ParseDocument(
      ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"seed\">" +
       kdn_response_xml::ObjectXml(
           "X", "CATPart",
           kdn_response_xml::KdnInfoXml({{KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), "X.CATPart"},
                                         {"KdnHasFile", "true"},
                                         {"KdnLastUpdate", kPdmDate}}) +
               AttrXml("authoring_tool", "NX") + AttrXml("native_file", "CONV-X.stp") +
               AttrXml("item_number", "ITEM-X")) +
       "</function></response>")
          .c_str());
  CATListValCATBaseUnknown_var Converted;
  ASSERT_EQ("ok", Outcome(m_spCont->UpdatePdmGraph(spResponse, &Converted, nullptr, "function", FALSE, TRUE)));
  ASSERT_EQ(1, Converted.Size());
  const KDNIRepNode_var spTree = Tree("ROOT");
  const KDNIRepNode_var spFile = Below(spTree, "F-C3");
  for (const bool bDownloaded : {false, true}) {
    SCOPED_TRACE(bDownloaded ? "downloaded" : "nothing downloaded");
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
    CATIDocRoots_var spRoots(pDocument);
    ASSERT_TRUE(!!spRoots);
    std::unique_ptr<CATListValCATBaseUnknown_var> pRoots(spRoots->GiveDocRoots());
    ASSERT_TRUE(pRoots && pRoots->Size() > 0);
    CATIProduct_var spConvertedRoot((*pRoots)[1]);
    ASSERT_TRUE(!!spConvertedRoot);
    spConvertedRoot->SetPartNumber("CONV-X");
    ASSERT_EQ(S_OK,
              CATDocumentServices::SaveAs(*pDocument, (m_pPeer->PeerFolder() + "/CONV-X.CATPart").c_str()));

    LoadOpenTestCmd* pCmd = NewLoadCmd(spFile);
    LoadOpenTestCmd::LoadData Data = Loaded(spFile, false);
    ASSERT_EQ("ok", Outcome(pCmd->OpenLoadedStructure(pCmd->m_spIRepNodeOnSelectedStartNode, Data)));
    Data.AllRelatedCatiaFileNodesList = Converted;
    if (bDownloaded) pCmd->m_FilesToDownload = Converted;
    EXPECT_EQ("ok", Outcome(pCmd->FinishLoadedStructure(Data)));
    EXPECT_EQ(bDownloaded, Content("CONV-X.CATPart") != "<none>");
    CloseAllDocuments();
  }
}

// Two drawings and "OpenMultipleDrawingsForPart" "TRUE" (any letter case
// counts): the drawings are shown instead of a new document.
class LoadStructureOpenDrawingsTest : public LoadStructureOpenTest {
 protected:
  std::string SchemaMore() const override {
    return "<settings><setting name=\"OpenMultipleDrawingsForPart\" value=\"TRUE\"/></settings>";
  }
};

TEST_F(LoadStructureOpenDrawingsTest, TwoDrawingsAreShownInsteadOfANewDocument) {
  const KDNIRepNode_var spRoot = Tree("DRW2");
  LoadOpenTestCmd::LoadData Data = Loaded(spRoot, true);
  EXPECT_EQ("ok", Outcome(NewLoadCmd(spRoot)->OpenLoadedStructure(spRoot, Data)));
  EXPECT_EQ("<none>", DocumentName(Data.spIEditorOnRootDocument));
  EXPECT_FALSE(Data.bNewDocumentCreated);
}

}  // namespace
