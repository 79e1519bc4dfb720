// The user-interface services that run load commands for an action:
// replacing a product instance by what a PDM window's node stands for (the
// command chosen by the object's context actions, run in replace mode and
// ended whatever happens), the documents of an object in the right version
// before its identifying attributes change, and the revise around them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATCommandSelector.h"
#include "CATDlgNotifyDriver.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "KDNDocUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNLoadCmdTestFixture.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNUiTestNodes.h"
#include "KDNUserInterfaceUtil.h"

namespace {

using kdn_test::Outcome;

class UiUtilLoadsTest : public KDNLoadCmdPeerTest {
 protected:
  void SetUp() override {
    CATApplicationFrame::CreateFrame();
    CATDlgNotifyDriver::Reset();
    KDNLoadCmdPeerTest::SetUp();
  }
  void TearDown() override {
    CATApplication::MainApplication()->RunUntilIdle();
    CATCommandSelector::DestroyPending();
    for (CATDocument* pDocument : m_Documents) CATDocumentServices::Remove(*pDocument);
    CATDocument* pDocument = nullptr;
    for (const std::string& Name : m_Names)
      while (SUCCEEDED(CATDocumentServices::GetDocumentInSession(ExMapFile(Name).c_str(), pDocument)) && pDocument &&
             SUCCEEDED(CATDocumentServices::Remove(*pDocument))) {
      }
    CATError::CATCleanLastError();
    for (KDNIRepNodeCont_var& spCont : m_Conts) spCont->Cleanup();
    m_Conts.clear();
    KDNLoadCmdPeerTest::TearDown();
    CATApplication::MainApplication()->RunUntilIdle();
    CATApplicationFrame::DeleteFrame();
    CATDlgNotifyDriver::Reset();
  }

  // The fixture's schema with these context actions on the CATPart class
  // (and, when asked, the CAD structure relation of products and parts).
  void CatPartActions(const std::string& iActions, bool bWithStructure = false) {
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Add("<sessionSettings/>");
    if (bWithStructure)
      Xml.Add("<relation name=\"CAD Structure\" displayName=\"CAD Structure\" icon=\"I_KdnCad\" createAllowed=\"true\" "
              "expandAllowed=\"true\"><leftObject name=\"CATProduct\"/><rightObject name=\"CATPart\"/>"
              "<leftToRightRelationship name=\"Children\" multipleExpand=\"true\"/>"
              "<rightToLeftRelationship name=\"Where Used\"/></relation>");
    for (const char* pcClass : {"Part", "CATProduct"})
      Xml.Add(std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass +
              "\" icon=\"I_Kdn\"><contextAction name=\"Open\"/></object>");
    Xml.Add("<object name=\"CATPart\" displayName=\"CATPart\" icon=\"I_Kdn\">" + iActions + "</object>");
    ASSERT_NO_FATAL_FAILURE(LoadSchema(Xml));
  }
  // The server holds a part document for the key.
  void PartOnServer(const std::string& iKey) {
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
    const std::string Path = m_pPeer->PeerFolder() + "/template.CATPart";
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, Path.c_str()));
    ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pDocument));
    m_pPeer->SetServerFile(iKey + ".CATPart", kdn_peer_test::PdmPeer::Read(Path));
    m_Names.push_back(iKey + ".CATPart");
  }
  KDNIRepNode_var RepNodeOf(const CATBaseUnknown_var& spPdmNode) {
    CATListValCATBaseUnknown_var PdmNodes, RepNodes;
    PdmNodes.Append(spPdmNode);
    EXPECT_EQ("ok", Outcome(KDNRepTreeUtil::CreateRepNodes(PdmNodes, &RepNodes)));
    if (RepNodes.Size() == 0) return KDNIRepNode_var();
    KDNIRepNode_var spRepNode = RepNodes[1];
    KDNIRepNodeCont_var spCont;
    if (!!spRepNode && SUCCEEDED(spRepNode->GetRepNodeContainer(&spCont)) && !!spCont) m_Conts.push_back(spCont);
    return spRepNode;
  }
  // A product holding one instance of a part of its own: the root and the
  // instance.
  void ProductWithInstance(CATIProduct_var* pspRoot, CATIProduct_var* pspInstance) {
    CATDocument* pProduct = nullptr;
    CATDocument* pOldPart = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pProduct));
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pOldPart));
    m_Documents.push_back(pProduct);
    m_Documents.push_back(pOldPart);
    CATIProduct_var spOldReference;
    ASSERT_EQ("ok", Outcome(KDNDocUtil::GetDocumentRootProduct(*pProduct, pspRoot)));
    ASSERT_EQ("ok", Outcome(KDNDocUtil::GetDocumentRootProduct(*pOldPart, &spOldReference)));
    *pspInstance = (*pspRoot)->AddProduct(spOldReference);
    ASSERT_TRUE(!!*pspInstance);
    m_usOldPartNumber = spOldReference->GetPartNumber();
  }
  int InstancesOfOldPart(const CATIProduct_var& spRoot) const {
    int iOld = 0;
    CATListValCATBaseUnknown_var* pChildren = spRoot->GetChildren("CATIProduct");
    if (!pChildren) return -1;
    for (int i = 1; i <= pChildren->Size(); i++)
      if (CATIProduct_var((*pChildren)[i])->GetPartNumber() == m_usOldPartNumber) iOld++;
    delete pChildren;
    return iOld;
  }
  // What the revise and reload of a loaded object hands back, its "name"
  // changed.
  struct ReviseReload {
    HRESULT hr = E_FAIL;
    KDNIRepNode_var spNewRevision;
    KDNIPdmObjNode_var spMainFile;
    CATIProduct_var spProduct;
    CATDocument* pDrawing = nullptr;
    CATListPtrCATFrmWindow Windows;
    CATListValCATBaseUnknown_var DrawingNodes;
  };
  ReviseReload ReviseAndReload(const KDNIRepNode_var& spRepNode) {
    CATListValCATUnicodeString Changed;
    Changed.Append("name");
    ReviseReload R;
    R.hr = KDNUserInterfaceUtil::LoadReviseReload(spRepNode, Changed, FALSE, TRUE, &R.spNewRevision, &R.spMainFile,
                                                  &R.spProduct, &R.pDrawing, &R.Windows, &R.DrawingNodes, FALSE);
    return R;
  }
  // How often the server was asked for a revision.
  int Revisions() const {
    int iRevisions = 0;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      if (Call.action == "Revise") ++iRevisions;
    return iRevisions;
  }

  std::vector<CATDocument*> m_Documents;
  std::vector<std::string> m_Names;
  std::vector<KDNIRepNodeCont_var> m_Conts;
  CATUnicodeString m_usOldPartNumber;
};

// A file object that can be opened replaces the instance through the open
// command: its file is downloaded once and the product holds it in place of
// the old part.
TEST_F(UiUtilLoadsTest, AnOpenableFileReplacesTheInstance) {
  const CATListValCATBaseUnknown_var Objects = Files({"R"});
  ASSERT_NO_FATAL_FAILURE(PartOnServer("R"));
  CATIProduct_var spRoot, spInstance;
  ASSERT_NO_FATAL_FAILURE(ProductWithInstance(&spRoot, &spInstance));
  unsigned char bWithLinks = FALSE;
  EXPECT_EQ("ok", Outcome(KDNUserInterfaceUtil::ReplacePsnInstanceNode(RepNodeOf(Objects[1]), &spInstance, FALSE,
                                                                       &bWithLinks)));
  EXPECT_EQ(SortedTransferRuns(), std::vector<std::vector<std::string>>({{"R.CATPart"}}));
  ASSERT_FALSE(ProgressRecord().empty());
  EXPECT_EQ("task KDNOpenCmd", ProgressRecord().front());
  EXPECT_EQ(1, spRoot->GetChildrenCount());
  EXPECT_EQ(0, InstancesOfOldPart(spRoot));
  // The command was ended: its destruction was the one pending.
  EXPECT_EQ(1, CATCommandSelector::DestroyPending());
}

// An object that offers a structure load (an open as well) replaces the
// instance through the structure load: the download runs under the
// structure load's progress window, the file is downloaded once and takes
// the old part's place.
TEST_F(UiUtilLoadsTest, AnObjectThatLoadsAsAStructureReplacesTheInstanceThroughTheStructureLoad) {
  kdn_current_schema_test::SchemaXml Xml;
  Xml.Add("<sessionSettings/>");
  Xml.Add("<relation name=\"CAD Structure\" displayName=\"CAD Structure\" icon=\"I_KdnCad\" createAllowed=\"true\" "
          "expandAllowed=\"true\"><leftObject name=\"CATPart\"/><rightObject name=\"CATPart\"/>"
          "<leftToRightRelationship name=\"Children\" multipleExpand=\"true\"/>"
          "<rightToLeftRelationship name=\"Where Used\"/></relation>");
  for (const char* pcClass : {"Part", "CATProduct"})
    Xml.Add(std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass +
            "\" icon=\"I_Kdn\"><contextAction name=\"Open\"/></object>");
  Xml.Add("<object name=\"CATPart\" displayName=\"CATPart\" icon=\"I_Kdn\"><contextAction name=\"LoadStructure\"/>"
          "<contextAction name=\"Open\"/></object>");
  ASSERT_NO_FATAL_FAILURE(LoadSchema(Xml));
  const CATListValCATBaseUnknown_var Objects = Files({"RS"});
  ASSERT_NO_FATAL_FAILURE(PartOnServer("RS"));
  CATIProduct_var spRoot, spInstance;
  ASSERT_NO_FATAL_FAILURE(ProductWithInstance(&spRoot, &spInstance));
  EXPECT_EQ("ok", Outcome(KDNUserInterfaceUtil::ReplacePsnInstanceNode(RepNodeOf(Objects[1]), &spInstance, FALSE)));
  ASSERT_FALSE(ProgressRecord().empty());
  EXPECT_EQ("task KDNLoadStructureCmd", ProgressRecord().front());
  EXPECT_EQ(SortedTransferRuns(), std::vector<std::vector<std::string>>({{"RS.CATPart"}}));
  EXPECT_EQ(1, spRoot->GetChildrenCount());
  EXPECT_EQ(0, InstancesOfOldPart(spRoot));
  EXPECT_EQ(1, CATCommandSelector::DestroyPending());
}

// What is refused before any command is made: nothing is downloaded and
// the instance stays.
TEST_F(UiUtilLoadsTest, RefusedBeforeAnyCommand) {
  const CATListValCATBaseUnknown_var Objects = Files({"S"});
  ASSERT_NO_FATAL_FAILURE(PartOnServer("S"));
  CATIProduct_var spRoot, spInstance;
  ASSERT_NO_FATAL_FAILURE(ProductWithInstance(&spRoot, &spInstance));
  const KDNIRepNode_var spRepNode = RepNodeOf(Objects[1]);
  CATIProduct_var spNone;
  EXPECT_EQ("AssertionFailedERR_1003 FAILED(spIProductOnInstance->IsReference())",
            Outcome(KDNUserInterfaceUtil::ReplacePsnInstanceNode(spRepNode, &spRoot, FALSE)));
  EXPECT_EQ("NoInterfaceERR_1002 spIProductOnInstance",
            Outcome(KDNUserInterfaceUtil::ReplacePsnInstanceNode(spRepNode, &spNone, FALSE)));
  EXPECT_EQ("AssertionFailedERR_1003 pspIProductOnNodeToBeReplaced != NULL",
            Outcome(KDNUserInterfaceUtil::ReplacePsnInstanceNode(spRepNode, nullptr, FALSE)));
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNodeOnReplacingNode",
            Outcome(KDNUserInterfaceUtil::ReplacePsnInstanceNode(KDNIRepNode_var(), &spInstance, FALSE)));
  EXPECT_TRUE(TransferRuns().empty());
  EXPECT_EQ(1, InstancesOfOldPart(spRoot));
  EXPECT_EQ(0, CATCommandSelector::DestroyPending());
}

// An object offering neither "LoadStructure" nor "Open" has no command to
// replace with: the user is told which class lacks both.
TEST_F(UiUtilLoadsTest, AnObjectWithoutLoadActionsIsRefused) {
  ASSERT_NO_FATAL_FAILURE(CatPartActions(""));
  const CATListValCATBaseUnknown_var Objects = Files({"T"});
  ASSERT_NO_FATAL_FAILURE(PartOnServer("T"));
  CATIProduct_var spRoot, spInstance;
  ASSERT_NO_FATAL_FAILURE(ProductWithInstance(&spRoot, &spInstance));
  EXPECT_EQ("KDNUserInterfaceUtil.ReplaceWithoutLoadAction CATPart",
            Outcome(KDNUserInterfaceUtil::ReplacePsnInstanceNode(RepNodeOf(Objects[1]), &spInstance, FALSE)));
  EXPECT_TRUE(TransferRuns().empty());
  EXPECT_EQ(1, InstancesOfOldPart(spRoot));
  EXPECT_EQ(0, CATCommandSelector::DestroyPending());
}

// The checks before anything is loaded or revised: a revise whose
// preparation fails is E_FAIL and never reaches the server.
TEST_F(UiUtilLoadsTest, NothingIsLoadedOrRevisedOnAFailedCheck) {
  const CATListValCATBaseUnknown_var Objects = Files({"V"});
  const KDNIRepNode_var spRepNode = RepNodeOf(Objects[1]);
  CATIProduct_var spProduct;
  CATDocument* pDocument = nullptr;
  CATListPtrCATFrmWindow Windows;
  CATListValCATBaseUnknown_var DrawingNodes;
  const CATListValCATUnicodeString None;
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNode",
            Outcome(KDNUserInterfaceUtil::GetCorrectVersionOfCatDocs(KDNIRepNode_var(), &spProduct, 0, &pDocument, 1,
                                                                     &Windows, &DrawingNodes, 1, "")));
  EXPECT_EQ("AssertionFailedERR_1003 pspIProductOnLoadedPsnNode != NULL",
            Outcome(KDNUserInterfaceUtil::GetCorrectVersionOfCatDocs(spRepNode, nullptr, 0, &pDocument, 1, &Windows,
                                                                     &DrawingNodes, 1, "")));
  KDNIRepNode_var spMoved = spRepNode;
  EXPECT_EQ("AssertionFailedERR_1003 ChangedIdentifyingAttributes.Size() > 0 || "
            "ChangedIdentifyingAttributes2D.Size() > 0",
            Outcome(KDNUserInterfaceUtil::PrepareIdentifyingAttributeChange(&spMoved, None, &spProduct, &pDocument,
                                                                            &Windows, &DrawingNodes, 1, 1, None)));
  // The refused preparation is shown to the user before anything is revised.
  KDNIRepNode_var spNewRevision;
  KDNIPdmObjNode_var spMainFile;
  const CATBoolean bPromptInternalErrors = KDNGlobVarsUtil::GetPromptInternalErrors();
  KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
  CATDlgNotifyDriver::Reset();
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::OK);
  EXPECT_EQ(E_FAIL, KDNUserInterfaceUtil::LoadReviseReload(spRepNode, None, FALSE, FALSE, &spNewRevision, &spMainFile,
                                                           &spProduct, &pDocument, &Windows, &DrawingNodes, TRUE));
  KDNGlobVarsUtil::SetPromptInternalErrors(bPromptInternalErrors);
  const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(1u, Boxes.size());
  EXPECT_EQ("Internal error: the program met a state it does not expect. The trace names it.",
            kdn_test::Narrow(Boxes[0].text));
  EXPECT_TRUE(spNewRevision == NULL_var);
  EXPECT_TRUE(TransferRuns().empty());
  for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) EXPECT_NE("Revise", Call.action);
}

// A part class whose models are CATParts as main files and drawings as
// auxiliary ones, and the part C1 in the session's graph: its tree node.
class UiUtilDrawingOnlyPartTest : public UiUtilLoadsTest {
 protected:
  // The part's further KdnInfo entries and further schema elements given.
  void SeedPart(KDNIRepNode_var* pspRepNode, const kdn_response_xml::Entries& iMoreInfo = {},
                const std::string& iMoreSchema = "") {
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Add("<sessionSettings/>");
    Xml.Add("<partClasses baseClassName=\"Part\"><partClassName name=\"Component\" canHaveSubParts=\"false\"/>"
            "</partClasses>");
    // The part's models: CATParts as main files, drawings as auxiliary ones.
    Xml.Add("<pdmTree name=\"Models\" displayName=\"Models\">"
            "<pdmTreeRel class=\"Part Document\" direction=\"LEFT_TO_RIGHT\">"
            "<pdmTreeObj class=\"CATPart|CATDrawing\">"
            "<pdmTreeObjPartToFileInfo partClass=\"Component\" fileClass=\"CATPart\" fileType=\"Main\"/>"
            "<pdmTreeObjPartToFileInfo partClass=\"Component\" fileClass=\"CATDrawing\" fileType=\"Auxiliary\"/>"
            "</pdmTreeObj></pdmTreeRel></pdmTree>");
    Xml.Add("<relation name=\"Part Document\" displayName=\"Part Document\" icon=\"I_KdnDoc\" createAllowed=\"true\" "
            "expandAllowed=\"true\"><leftObject name=\"Component\"/><rightObject name=\"CATPart\"/>"
            "<leftToRightRelationship name=\"Documents\"/><rightToLeftRelationship name=\"Parts\"/></relation>");
    Xml.Add("<relation name=\"CAD Structure\" displayName=\"CAD Structure\" icon=\"I_KdnCad\" createAllowed=\"true\" "
            "expandAllowed=\"true\"><leftObject name=\"CATProduct\"/><rightObject name=\"CATPart\"/>"
            "<leftToRightRelationship name=\"Children\"/><rightToLeftRelationship name=\"Where Used\"/></relation>");
    Xml.Add("<object name=\"Component\" displayName=\"Component\" icon=\"I_Kdn\"><getFilteredModelsForPart>"
            "<pdmTreeRef name=\"Models\"/></getFilteredModelsForPart></object>");
    for (const char* pcClass : {"CATPart", "CATDrawing", "CATProduct"})
      Xml.Add(std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass +
              "\" icon=\"I_Kdn\"><contextAction name=\"Open\"/></object>");
    if (!iMoreSchema.empty()) Xml.Add(iMoreSchema);
    ASSERT_NO_FATAL_FAILURE(LoadSchema(Xml));
    kdn_response_xml::Entries Info = {{"KdnIsEditAllowed", "true"}, {"KdnLastUpdate", kPdmDate}};
    Info.insert(Info.end(), iMoreInfo.begin(), iMoreInfo.end());
    CATIDOMDocument_var spSeed = kdn_test::ParseDocument(
        ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"seed\">" +
         kdn_response_xml::ObjectXml("C1", "Component", kdn_response_xml::KdnInfoXml(Info)) +
         "</function></response>")
            .c_str());
    CATListValCATBaseUnknown_var Parts;
    ASSERT_EQ("ok", Outcome(m_spCont->UpdatePdmGraph(spSeed, &Parts, nullptr, "function", FALSE, TRUE)));
    ASSERT_EQ(Parts.Size(), 1);
    *pspRepNode = RepNodeOf(Parts[1]);
    ASSERT_TRUE(!!*pspRepNode);
  }
};

// A part without a main file stands for its drawings only: with none of them
// open nothing is loaded and the caller's product stays; the duplicate
// action loads the part's structure all the same.
TEST_F(UiUtilDrawingOnlyPartTest, ADrawingOnlyPartLoadsNothingUnlessDuplicated) {
  KDNIRepNode_var spRepNode;
  ASSERT_NO_FATAL_FAILURE(SeedPart(&spRepNode));
  // The server knows no document of the part.
  m_pPeer->SetResponse("GetFilteredModelsForPartSet", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response>"
                                                      "<function name=\"getFilteredModelsForPartSet\"/></response>");

  CATIProduct_var spGiven, spInstance;
  ASSERT_NO_FATAL_FAILURE(ProductWithInstance(&spGiven, &spInstance));
  CATIProduct_var spProduct = spGiven;
  CATDocument* pDocument = nullptr;
  CATListPtrCATFrmWindow Windows;
  CATListValCATBaseUnknown_var DrawingNodes;
  Windows.Append(nullptr);
  DrawingNodes.Append(spRepNode);
  EXPECT_EQ("ok", Outcome(KDNUserInterfaceUtil::GetCorrectVersionOfCatDocs(spRepNode, &spProduct, 0, &pDocument, 1,
                                                                           &Windows, &DrawingNodes, 1, "")));
  EXPECT_TRUE(spProduct == spGiven) << "the caller's product is kept";
  EXPECT_EQ(Windows.Size(), 0);
  EXPECT_EQ(DrawingNodes.Size(), 0);
  EXPECT_TRUE(TransferRuns().empty());
  EXPECT_EQ(0, CATCommandSelector::DestroyPending()) << "no load command was made";

  // Duplicated, the part's structure is loaded: the handle takes what the
  // load hands back.
  EXPECT_EQ("ok", Outcome(KDNUserInterfaceUtil::GetCorrectVersionOfCatDocs(spRepNode, &spProduct, 0, &pDocument, 1,
                                                                           nullptr, nullptr, 1, "Duplicate")));
  EXPECT_FALSE(spProduct == spGiven);
  EXPECT_GE(CATCommandSelector::DestroyPending(), 1) << "the load command is ended";
}

// A drawing-only part whose drawing is open in a window: the window and a
// tree node of the drawing are handed back, and nothing is loaded.
TEST_F(UiUtilDrawingOnlyPartTest, AnOpenDrawingOfADrawingOnlyPartIsHandedBackWithItsWindow) {
  KDNIRepNode_var spRepNode;
  ASSERT_NO_FATAL_FAILURE(SeedPart(&spRepNode));
  m_pPeer->SetResponse(
      "GetFilteredModelsForPartSet",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"getFilteredModelsForPartSet\">" +
          kdn_response_xml::ObjectXml("D1", "CATDrawing",
                                      kdn_response_xml::KdnInfoXml({{"CatiaFileName", "D1.CATDrawing"},
                                                                    {"KdnVersion", "1"},
                                                                    {"KdnLastUpdate", kPdmDate}})) +
          kdn_response_xml::RelationXml(
              "M1", "Part Document",
              kdn_response_xml::AttrXml("itemtype", "Part Document") + kdn_response_xml::AttrXml("Left", "C1") +
                  kdn_response_xml::AttrXml("Right", "D1") + kdn_response_xml::AttrXml("source_id", "C1") +
                  kdn_response_xml::AttrXml("related_id", "D1")) +
          "</function></response>");
  CATDocument* pDrawing = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Drawing", pDrawing));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDrawing, ExMapFile("D1.CATDrawing").c_str()));
  ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pDrawing));
  m_Names.push_back("D1.CATDrawing");
  CATIEditor_var spEditor;
  ASSERT_EQ("ok", Outcome(KDNDocUtil::OpenDocumentInNewWindow(ExMapFile("D1.CATDrawing").c_str(), &spEditor, NULL,
                                                              FALSE, FALSE)));

  CATIProduct_var spGiven, spInstance;
  ASSERT_NO_FATAL_FAILURE(ProductWithInstance(&spGiven, &spInstance));
  CATIProduct_var spProduct = spGiven;
  CATDocument* pDocument = nullptr;
  CATListPtrCATFrmWindow Windows;
  CATListValCATBaseUnknown_var DrawingNodes;
  EXPECT_EQ("ok", Outcome(KDNUserInterfaceUtil::GetCorrectVersionOfCatDocs(spRepNode, &spProduct, 0, &pDocument, 1,
                                                                           &Windows, &DrawingNodes, 1, "")));
  EXPECT_TRUE(spProduct == spGiven) << "the caller's product is kept";
  ASSERT_EQ(Windows.Size(), 1);
  EXPECT_NE(Windows[1], nullptr);
  ASSERT_EQ(DrawingNodes.Size(), 1);
  KDNIPdmNode_var spDrawingNode;
  ASSERT_EQ("ok", Outcome(KDNIRepNode_var(DrawingNodes[1])->GetPdmNode(&spDrawingNode, FALSE, NULL)));
  EXPECT_EQ("D1", kdn_test::Narrow(spDrawingNode->GetPdmKey()));
  EXPECT_TRUE(TransferRuns().empty());
  EXPECT_EQ(0, CATCommandSelector::DestroyPending()) << "no load command was made";
}

// A part whose main CATPart the session holds in another version: with the
// version check the part's documents are refused as loaded in another
// version before any load command is made; without it (the load after a
// revise) the part's structure is loaded without asking whether to keep
// the session's version.
TEST_F(UiUtilDrawingOnlyPartTest, APartsMainFileOpenInAnotherVersionLoadsWithoutTheQuestionWhenTheVersionIsNotChecked) {
  // The part's documents come with it in a session on the BOM part
  // structure.
  KDNSessionAttrs Attrs = KDNCatiaFileSessionAttrs();
  for (const auto& Attr : KDNSessionAttrs{{"CatiaFileType", "CAD"},
                                          {"CadFileType", "CAD"},
                                          {"CreateThumbnailsFromTypes", "CATPart;CATProduct"},
                                          {"MaxNumberOfNodesPerRequest", "25"},
                                          {"CATDesignTableType", "CAD Table"},
                                          {"CATProcessType", "CATProcess"},
                                          {"CATDesignTableFileRelType", "CAD Table File"},
                                          {"UseBomPartStructure", "true"},
                                          {"KdnPartToCadDocRelation", "Part Document"}})
    Attrs.push_back(Attr);
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
  KDNIRepNode_var spRepNode;
  ASSERT_NO_FATAL_FAILURE(SeedPart(
      &spRepNode, {{"CatiaPartNumber", "PN-C1"}},
      "<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnBom\" createAllowed=\"true\" "
      "expandAllowed=\"true\"><leftObject name=\"Component\"/><rightObject name=\"Component\"/>"
      "<leftToRightRelationship name=\"BOM\"/><rightToLeftRelationship name=\"Used in\"/></relation>"));
  m_pPeer->SetResponse("Expand", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response>"
                                 "<function name=\"expand\"/></response>");
  m_pPeer->SetResponse(
      "GetFilteredModelsForPartSet",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"getFilteredModelsForPartSet\">" +
          kdn_response_xml::ObjectXml("F2", "CATPart",
                                      kdn_response_xml::KdnInfoXml({{"CatiaFileName", "F.CATPart"},
                                                                    {"CatiaPartNumber", "PN-F"},
                                                                    {"KdnHasFile", "true"},
                                                                    {"KdnVersion", "2"},
                                                                    {"KdnLastUpdate", kPdmDate}})) +
          kdn_response_xml::RelationXml(
              "M1", "Part Document",
              kdn_response_xml::AttrXml("itemtype", "Part Document") + kdn_response_xml::AttrXml("Left", "C1") +
                  kdn_response_xml::AttrXml("Right", "F2") + kdn_response_xml::AttrXml("source_id", "C1") +
                  kdn_response_xml::AttrXml("related_id", "F2")) +
          "</function></response>");
  ASSERT_NO_FATAL_FAILURE(PartOnServer("F"));
  // The session holds F.CATPart as the document of version 1.
  const KDNIPdmNode_var spVersion1(
      kdn_ui_test::ModelObjNode("F1", "CATPart", {{"CatiaFileName", "F.CATPart"}, {"KdnVersion", "1"}}));
  CATDocument* pOpen = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pOpen));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pOpen, ExMapFile("F.CATPart").c_str()));
  pOpen->RemoveAllRoots();
  pOpen->AddRoot(KDNFileLinkedProduct::New("PN-F", spVersion1));

  struct Row {
    const char* pcCase;
    unsigned char bCheckVersion;
    const char* pcResult;
    bool bLoaded;
  };
  for (const Row& Case : {Row{"version checked", 1, "KDNMessageUtil.LoadedInDifferentVersion", false},
                          Row{"version not checked", 0, "ok", true}}) {
    SCOPED_TRACE(Case.pcCase);
    CATDlgNotifyDriver::Reset();
    CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
    CATIProduct_var spProduct;
    CATDocument* pDocument = nullptr;
    const std::string Result = Outcome(KDNUserInterfaceUtil::GetCorrectVersionOfCatDocs(
        spRepNode, &spProduct, 0, &pDocument, 0, nullptr, nullptr, Case.bCheckVersion, ""));
    EXPECT_EQ(0u, Result.find(Case.pcResult)) << Result;
    EXPECT_EQ(Case.bLoaded, !!spProduct) << "the part's root product handed back";
    for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes())
      EXPECT_EQ(std::string::npos, kdn_test::Narrow(Box.text).find("Other versions of these items are already loaded"))
          << kdn_test::Narrow(Box.text);
    EXPECT_EQ(Case.bLoaded ? 1 : 0, CATCommandSelector::DestroyPending()) << "the load command made and ended";
  }
  CATDlgNotifyDriver::Reset();
}

// A revise whose documents follow the object: the old revision's file
// loaded, the object revised on the server, the new revision's file loaded
// in its place; the outputs are the new revision's.
TEST_F(UiUtilLoadsTest, ARevisedObjectsDocumentsFollowItIntoTheNewRevision) {
  ASSERT_NO_FATAL_FAILURE(CatPartActions("<contextAction name=\"Open\"/>", true));
  const CATListValCATBaseUnknown_var Objects = Files({"OLD"});
  ASSERT_NO_FATAL_FAILURE(PartOnServer("OLD"));
  ASSERT_NO_FATAL_FAILURE(PartOnServer("NEW"));
  kdn_response_xml::Entries Info = {{KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), "NEW.CATPart"},
                                    {KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), "PN-NEW"},
                                    {"KdnFileObjectId", "F-NEW"},
                                    {"KdnHasFile", "true"},
                                    {"KdnIsEditAllowed", "true"},
                                    {"KdnVersion", "2"},
                                    {"KdnPdmFileObjInfo", "NEW/CATPart"},
                                    {"KdnLastUpdate", kPdmDate}};
  m_pPeer->SetResponse("Revise", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"revise\">" +
                                     kdn_response_xml::ObjectXml("NEW", "CATPart", kdn_response_xml::KdnInfoXml(Info)) +
                                     "</function></response>");
  const ReviseReload R = ReviseAndReload(RepNodeOf(Objects[1]));
  EXPECT_EQ("ok", Outcome(R.hr));
  ASSERT_TRUE(!!R.spNewRevision);
  CATUnicodeString usKey;
  EXPECT_EQ(S_OK, R.spNewRevision->GetPdmNodeKey(&usKey, FALSE));
  EXPECT_EQ("NEW", usKey.ConvertToStdString());
  EXPECT_EQ(SortedTransferRuns(), std::vector<std::vector<std::string>>({{"OLD.CATPart"}, {"NEW.CATPart"}}));
  CATDocument* pNew = nullptr;
  EXPECT_EQ(S_OK, CATDocumentServices::GetDocumentInSession(ExMapFile("NEW.CATPart").c_str(), pNew));
  CATError::CATCleanLastError();
  EXPECT_NE(nullptr, pNew);
  EXPECT_TRUE(!!R.spProduct) << "the new revision's root product";
  EXPECT_TRUE(R.Windows.Size() == 0 && R.DrawingNodes.Size() == 0);
}

// A revision the server refuses: the server was asked once, the old
// revision's documents stay loaded and nothing of the new one is loaded.
TEST_F(UiUtilLoadsTest, ARefusedRevisionLoadsNothingNew) {
  ASSERT_NO_FATAL_FAILURE(CatPartActions("<contextAction name=\"Open\"/>", true));
  const CATListValCATBaseUnknown_var Objects = Files({"OLD"});
  ASSERT_NO_FATAL_FAILURE(PartOnServer("OLD"));
  ASSERT_NO_FATAL_FAILURE(PartOnServer("NEW"));
  m_pPeer->SetResponse("Revise", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"revise\">" +
                                     kdn_response_xml::ObjectXml("NEW", "CATPart", "") +
                                     "</function><pdmMessages><pdmMessage type=\"ERROR\">locked</pdmMessage>"
                                     "</pdmMessages></response>");
  const ReviseReload R = ReviseAndReload(RepNodeOf(Objects[1]));
  EXPECT_EQ(E_FAIL, R.hr);
  EXPECT_TRUE(R.spNewRevision == NULL_var);
  EXPECT_EQ(1, Revisions());
  EXPECT_EQ(SortedTransferRuns(), std::vector<std::vector<std::string>>({{"OLD.CATPart"}}));
  CATDocument* pOld = nullptr;
  EXPECT_EQ(S_OK, CATDocumentServices::GetDocumentInSession(ExMapFile("OLD.CATPart").c_str(), pOld));
  CATError::CATCleanLastError();
  EXPECT_NE(nullptr, pOld) << "the old revision's documents stay loaded";
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty()) << "the refusal was told by the information list";
}

// A revise request that cannot be answered (the client program fails): the
// user is shown the error, nothing of the new revision is loaded.
TEST_F(UiUtilLoadsTest, ARevisionThatCannotBeSentIsShownToTheUser) {
  ASSERT_NO_FATAL_FAILURE(CatPartActions("<contextAction name=\"Open\"/>", true));
  const CATListValCATBaseUnknown_var Objects = Files({"OLD"});
  ASSERT_NO_FATAL_FAILURE(PartOnServer("OLD"));
  m_pPeer->SetControl("[Revise]\nexit = 12\nresponse = none\n");
  CATDlgNotifyDriver::Reset();
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::OK);
  const ReviseReload R = ReviseAndReload(RepNodeOf(Objects[1]));
  m_pPeer->SetControl("");
  EXPECT_EQ(E_FAIL, R.hr);
  EXPECT_TRUE(R.spNewRevision == NULL_var);
  EXPECT_EQ(SortedTransferRuns(), std::vector<std::vector<std::string>>({{"OLD.CATPart"}}));
  const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(1u, Boxes.size());
  EXPECT_FALSE(Boxes[0].text.IsNull());
}

// A revision the server made without handing back the new revision's
// object: the old revision's documents were loaded, the server was asked
// once, and the caller learns of the failure with no new node.
TEST_F(UiUtilLoadsTest, ARevisionWithoutItsNewObjectFails) {
  ASSERT_NO_FATAL_FAILURE(CatPartActions("<contextAction name=\"Open\"/>", true));
  const CATListValCATBaseUnknown_var Objects = Files({"OLD"});
  ASSERT_NO_FATAL_FAILURE(PartOnServer("OLD"));
  m_pPeer->SetResponse("Revise", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"revise\">"
                                 "</function></response>");
  const ReviseReload R = ReviseAndReload(RepNodeOf(Objects[1]));
  EXPECT_TRUE(FAILED(R.hr)) << Outcome(R.hr);
  EXPECT_TRUE(R.spNewRevision == NULL_var);
  EXPECT_EQ(SortedTransferRuns(), std::vector<std::vector<std::string>>({{"OLD.CATPart"}}));
  EXPECT_EQ(1, Revisions());
}

}  // namespace
