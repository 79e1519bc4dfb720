// Filtered models of parts: the file objects of many parts asked for from
// the PDM peer in parallel requests, read into the real graph answer by
// answer and stamped as one action; trees grown in a container of their own;
// the main file and the drawings of one part.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIDOMElement.h"
#include "CATListPtrCATDocument.h"
#include "CATMetaClass.h"
#include "CATSessionServices.h"
#include "KDNDocUtil.h"
#include "KDNExpandUtil.h"
#include "KDNFileUtil.h"
#include "KDNIRepNodeCont.h"
#include "KDNGraphExpandTestFixture.h"
#include "KDNNodeRelationInfo.h"
#include "CATListValKDNNodeRelationInfo.h"

namespace kdn_graph_filteredmodels_test {

namespace E = kdn_graph_expand_test;
using E::KeysOf;
using E::Obj;
using E::Rel;
using kdn_test::ErrorKey;
using kdn_test::Outcome;

const char* const kFmAction = "GetFilteredModelsForPartSet";
const char* const kFmFunction = "getFilteredModelsForPartSet";

// Part classes Assembly (main file a CATProduct), Component (a CATPart) and
// Gadget (its schema names a CATDrawing as main file); the part-to-file
// relation "Part Document"; the request split of getFilesForParts.
kdn_current_schema_test::SchemaXml FmSchemaXml(const std::string& iFilesForParts) {
  kdn_current_schema_test::SchemaXml Xml;
  Xml.Add("<sessionSettings/>");
  Xml.Add("<partClasses baseClassName=\"Part\">"
          "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
          "<partClassName name=\"Component\" canHaveSubParts=\"false\"/>"
          "<partClassName name=\"Gadget\" canHaveSubParts=\"false\"/>"
          "</partClasses>");
  Xml.Add("<pdmTree name=\"Models\" displayName=\"Models\">"
          "<pdmTreeRel class=\"Part Document\" direction=\"LEFT_TO_RIGHT\">"
          "<pdmTreeObj class=\"CATProduct|CATPart|CATDrawing|Cgr\">"
          "<pdmTreeObjPartToFileInfo partClass=\"Assembly\" fileClass=\"CATProduct\" fileType=\"Main\"/>"
          "<pdmTreeObjPartToFileInfo partClass=\"Component\" fileClass=\"CATPart\" fileType=\"Main\"/>"
          "<pdmTreeObjPartToFileInfo partClass=\"Gadget\" fileClass=\"CATDrawing\" fileType=\"Main\"/>"
          "<pdmTreeObjPartToFileInfo partClass=\"Assembly|Component\" fileClass=\"CATDrawing\" "
          "fileType=\"Auxiliary\"/>"
          "</pdmTreeObj></pdmTreeRel></pdmTree>");
  for (const char* pcClass : {"Assembly", "Component", "Gadget"})
    Xml.Add(std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass +
            "\" icon=\"I_Kdn\"><getFilteredModelsForPart><pdmTreeRef name=\"Models\"/></getFilteredModelsForPart>"
            "</object>");
  for (const char* pcClass : {"CATProduct", "CATPart", "CATDrawing", "Cgr"})
    Xml.Add(std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass + "\" icon=\"I_Kdn\"/>");
  Xml.Add("<relation name=\"CAD Structure\" displayName=\"CAD Structure\" icon=\"I_KdnCad\" createAllowed=\"true\" "
          "expandAllowed=\"true\"><leftToRightRelationship name=\"Children\"/></relation>"
          "<relation name=\"Part Document\" displayName=\"Part Document\" icon=\"I_KdnDoc\" createAllowed=\"true\" "
          "expandAllowed=\"true\"><leftToRightRelationship name=\"Documents\"/>"
          "<rightToLeftRelationship name=\"Parts\"/></relation>");
  if (!iFilesForParts.empty()) Xml.Add(iFilesForParts);
  return Xml;
}

std::string FilesForParts(int iParallel, int iMinNodes) {
  return "<getFilesForParts parallelRequests=\"" + std::to_string(iParallel) + "\" minNbNodesPerRequest=\"" +
         std::to_string(iMinNodes) + "\"/>";
}

// The keys of the objects one request carries, joined by " ".
std::string RequestedKeys(const std::string& iRequest) {
  std::string Keys;
  const CATIDOMElement_var spRoot = kdn_test::ParseRoot(iRequest.c_str(), false);
  if (!spRoot) return "<unreadable>";
  std::vector<CATIDOMElement_var> Pending{spRoot};
  while (!Pending.empty()) {
    const CATIDOMElement_var spElement = Pending.back();
    Pending.pop_back();
    const std::vector<CATIDOMElement_var> Children = kdn_test::ChildElements(spElement);
    for (auto It = Children.rbegin(); It != Children.rend(); ++It) Pending.push_back(*It);
    if (kdn_test::TagOf(spElement) != "o") continue;
    for (const CATIDOMElement_var& spA : Children)
      if (kdn_test::TagOf(spA) == "a" && kdn_test::AttributeOf(spA, "name") == "id")
        Keys += (Keys.empty() ? "" : " ") + kdn_test::TextOf(spA);
  }
  return Keys;
}

class GraphFilteredModelsTest : public E::GraphExpandTest {
 protected:
  void SetUp() override {
    E::GraphExpandTest::SetUp();
    LoadSchema(FmSchemaXml(""));
    Session({{"CATCgrType", "Cgr"}});
  }
  void TearDown() override {
    Delete_Session("test");
    E::GraphExpandTest::TearDown();
  }
  // The number of tree nodes of the PDM node in any container.
  int RepNodeCount(const char* iKey) {
    CATListValCATBaseUnknown_var RepNodes;
    EXPECT_EQ(S_OK, Registered(iKey)->GetRepNodes(&RepNodes, NULL_var)) << iKey;
    return RepNodes.Size();
  }
  // A document of the session saved under the exchange-folder name.
  static CATDocument* OpenDoc(const char* iType, const char* iFileName) {
    CATUnicodeString usPath;
    EXPECT_EQ(S_OK, KDNFileUtil::CreateExMapFilePath(iFileName, &usPath));
    CATDocument* pDoc = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New(iType, pDoc));
    if (pDoc) { EXPECT_EQ(S_OK, CATDocumentServices::SaveAs(*pDoc, usPath)); }
    return pDoc;
  }
  // The parts A1..An (Assembly), in the graph and in a list.
  CATListValCATBaseUnknown_var Parts(int iCount, const char* iClass = "Assembly") {
    std::string Body;
    for (int i = 1; i <= iCount; i++) Body += Obj("A" + std::to_string(i), iClass);
    Seed(Body);
    CATListValCATBaseUnknown_var List;
    for (int i = 1; i <= iCount; i++) List.Append(Registered("A" + std::to_string(i)));
    return List;
  }
  static std::string File(const std::string& iKey, const char* iClass, const std::string& iFile) {
    return Obj(iKey, iClass, {{"CatiaFileName", iFile}});
  }
  // The models of part Ai: its CATProduct and CATDrawing, with the
  // relations from the part (and the part itself).
  static std::string Models(int i) {
    const std::string N = std::to_string(i);
    return Obj("A" + N, "Assembly") + File("P" + N, "CATProduct", "p" + N + ".CATProduct") +
           File("D" + N, "CATDrawing", "d" + N + ".CATDrawing") + Rel("RP" + N, "A" + N, "P" + N, "Part Document") +
           Rel("RD" + N, "A" + N, "D" + N, "Part Document");
  }
  // The answer of request part iPart (0: the only request).
  void PartAnswer(int iPart, const std::string& iBody) {
    m_pPeer->SetResponse(kFmAction, E::Response(kFmFunction, iBody), iPart);
  }
  // The keys requested by each request of the last call of the action.
  std::vector<std::string> LastChunks() {
    std::vector<std::string> Chunks;
    const auto Journal = m_pPeer->Journal();
    for (auto It = Journal.rbegin(); It != Journal.rend(); ++It) {
      if (It->action != kFmAction) continue;
      for (const auto& Request : It->requests) Chunks.push_back(RequestedKeys(Request.text));
      break;
    }
    return Chunks;
  }
  int Stamp(const char* iKey) { return Registered(iKey)->GetActionIndex(); }
  static int CurrentIndex() {
    int iIndex = -1;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetCurrentActionIndex(&iIndex));
    return iIndex;
  }
};

// Seven parts in three parallel requests, carried by one run of the SOAP
// client: each answer read into the graph in request order, the file nodes
// (not the parts) and the relations listed, all of them stamped with the one
// action index current at the end; the graph keeps its invariants.
TEST_F(GraphFilteredModelsTest, PartsAreFetchedInParallelChunks) {
  LoadSchema(FmSchemaXml(FilesForParts(3, 0)));
  CATListValCATBaseUnknown_var PartList = Parts(7);
  PartAnswer(1, Models(1) + Models(2) + File("G2", "Cgr", "g2.cgr") + Rel("RG2", "A2", "G2", "Part Document"));
  PartAnswer(2, Models(3) + Models(4));
  PartAnswer(3, Models(5) + Models(6) + Models(7));
  CATListValCATBaseUnknown_var Files = kdn_test::ObjectList({CATBaseUnknown_var(Registered("A1"))}), Rels = Files;
  const CATUnicodeString usFilter = "Default|Light";
  ASSERT_EQ("ok", Outcome(KDNPdmGraphUtil::GetFilteredModelsForPartsFromPdm(PartList, &Files, FALSE, TRUE,
                                                                            &usFilter, &Rels, nullptr)));
  EXPECT_EQ(1, CallCount());
  EXPECT_EQ((std::vector<std::string>{"A1 A2", "A3 A4", "A5 A6 A7"}), LastChunks());
  const auto Journal = m_pPeer->Journal();
  ASSERT_EQ(3u, Journal.back().requests.size());
  for (const auto& Request : Journal.back().requests) {
    EXPECT_EQ(kFmFunction, Request.function);
    EXPECT_NE(std::string::npos, Request.text.find("ignoreRepType"));
    EXPECT_NE(std::string::npos, Request.text.find("Default|Light"));
  }
  EXPECT_EQ("P1 D1 P2 D2 G2 P3 D3 P4 D4 P5 D5 P6 D6 P7 D7", KeysOf(Files));
  EXPECT_EQ("RP1 RD1 RP2 RD2 RG2 RP3 RD3 RP4 RD4 RP5 RD5 RP6 RD6 RP7 RD7", KeysOf(Rels));
  const int iCurrent = CurrentIndex();
  for (int i = 1; i <= Files.Size(); i++) EXPECT_EQ(iCurrent, KDNIPdmNode_var(Files[i])->GetActionIndex());
  for (int i = 1; i <= Rels.Size(); i++) EXPECT_EQ(iCurrent, KDNIPdmNode_var(Rels[i])->GetActionIndex());
  // The parts keep the index of their own answer.
  EXPECT_EQ(iCurrent - 2, Stamp("A1"));
  EXPECT_EQ(iCurrent - 1, Stamp("A3"));
  EXPECT_EQ(iCurrent, Stamp("A7"));
  for (const char* pcKey : {"A1", "A3", "A7"}) EXPECT_EQ(0, RepNodeCount(pcKey)) << "no tree without the flag";
  CheckInvariants("after three chunks", "Part Document");

  // Again in two chunks, one answer holding a newer generation of a file of
  // the other's part: the graph stays whole. (Nodes know the schema they
  // were read under: the parts are read again under the new one.)
  LoadSchema(FmSchemaXml(FilesForParts(2, 0)));
  PartList = Parts(7);
  PartAnswer(1, Models(1) + Models(2) + Models(3));
  PartAnswer(2, Models(4) + Models(5) + Models(6) + Models(7) + File("P1", "CATProduct", "p1.CATProduct"));
  ASSERT_EQ("ok", Outcome(KDNPdmGraphUtil::GetFilteredModelsForPartsFromPdm(PartList, &Files, FALSE, FALSE,
                                                                            nullptr, &Rels, nullptr)));
  EXPECT_EQ((std::vector<std::string>{"A1 A2 A3", "A4 A5 A6 A7"}), LastChunks());
  EXPECT_EQ(std::string::npos, m_pPeer->Journal().back().requests[0].text.find("ignoreRepType"));
  EXPECT_EQ(std::string::npos, m_pPeer->Journal().back().requests[0].text.find("FilterNonBomRepTypes"));
  EXPECT_EQ("P1 D1 P2 D2 P3 D3 P4 D4 P5 D5 P6 D6 P7 D7 P1", KeysOf(Files));
  EXPECT_TRUE(Registered("P1") == Files[Files.Size()]);
  CheckInvariants("after two chunks", "Part Document");
}

// The number of requests: parallelRequests, fewer when a request would hold
// fewer than minNbNodesPerRequest parts, never more than parts; a setting
// below one request is refused before anything is sent.
TEST_F(GraphFilteredModelsTest, TheNumberOfRequests) {
  for (int i = 0; i <= 4; i++) PartAnswer(i, "");
  struct Row {
    int P, M, N;
    size_t Requests;
  } Rows[] = {{1, 0, 100, 1}, {4, 10, 100, 4}, {4, 10, 25, 2}, {4, 10, 9, 1},
              {4, 10, 40, 4}, {4, 10, 39, 3}, {4, 0, 2, 2},     {4, -3, 5, 4}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::to_string(r.P) + "/" + std::to_string(r.M) + "/" + std::to_string(r.N));
    // Nodes know the schema they were read under: the parts are read under
    // the row's.
    LoadSchema(FmSchemaXml(FilesForParts(r.P, r.M)));
    const CATListValCATBaseUnknown_var Some = Parts(r.N, "Component");
    ASSERT_EQ("ok", Outcome(KDNPdmGraphUtil::GetFilteredModelsForPartsFromPdm(Some, nullptr, FALSE, TRUE, nullptr,
                                                                              nullptr, nullptr)));
    const std::vector<std::string> Chunks = LastChunks();
    EXPECT_EQ(r.Requests, Chunks.size());
    std::string Sent;
    for (const std::string& Chunk : Chunks) Sent += (Sent.empty() ? "" : " ") + Chunk;
    EXPECT_EQ(KeysOf(Some), Sent);
  }
  const int iCalls = CallCount();
  LoadSchema(FmSchemaXml(FilesForParts(0, 0)));
  const CATListValCATBaseUnknown_var All = Parts(3, "Component");
  CATListValCATBaseUnknown_var Files = All;
  EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(KDNPdmGraphUtil::GetFilteredModelsForPartsFromPdm(
                                           All, &Files, FALSE, TRUE, nullptr, nullptr, nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(KDNPdmGraphUtil::GetFilteredModelsForPartsFromPdm(
                                           CATListValCATBaseUnknown_var(), &Files, FALSE, TRUE, nullptr, nullptr,
                                           nullptr)));
  EXPECT_EQ(0, Files.Size());
  EXPECT_EQ(iCalls, CallCount());
}

// With the rep-tree flag, every answer with relations grows, in a container
// of its own, a tree below each object read that is no CATIA file, along the
// answer's first relation, and the container's trees go with it; an answer
// without relations makes no container.
// A server fault fails the call with the lists emptied.
TEST_F(GraphFilteredModelsTest, TreesOfTheAnswersAndAServerFault) {
  LoadSchema(FmSchemaXml(FilesForParts(2, 0)));
  const CATListValCATBaseUnknown_var PartList = Parts(4);
  PartAnswer(1, Models(1) + Models(2));
  PartAnswer(2, Obj("A3", "Assembly") + Obj("A4", "Assembly") + File("P4", "CATProduct", "p4.CATProduct"));
  CATListValCATBaseUnknown_var Files, Rels;
  ASSERT_EQ("ok", Outcome(KDNPdmGraphUtil::GetFilteredModelsForPartsFromPdm(PartList, &Files, TRUE, TRUE, nullptr,
                                                                            &Rels, nullptr)));
  // The trees grown in the private container went with it: no PDM node is
  // left shown by a tree node of it.
  for (const char* pcKey : {"A1", "A2", "A3", "A4", "P1", "D1", "P4"}) EXPECT_EQ(0, RepNodeCount(pcKey)) << pcKey;
  EXPECT_EQ("P1 D1 P2 D2 P4", KeysOf(Files));

  m_pPeer->SetControl("[GetFilteredModelsForPartSet]\nfault = Part set refused\n");
  EXPECT_EQ("KDNMessageUtil.XmlResponse_1004", ErrorKey(KDNPdmGraphUtil::GetFilteredModelsForPartsFromPdm(
                                                   PartList, &Files, TRUE, TRUE, nullptr, &Rels, nullptr)));
  EXPECT_EQ(0, Files.Size());
  EXPECT_EQ(0, Rels.Size());
  CheckInvariants("after the fault", "Part Document");
}

// The main file and the drawings of one part, from one request; a main file
// class other than CATProduct or CATPart is refused after the request.
TEST_F(GraphFilteredModelsTest, MainFileAndDrawingsOfAPart) {
  Seed(Obj("A1", "Assembly") + Obj("G1", "Gadget"));
  PartAnswer(0, Models(1) + File("D9", "CATDrawing", "d9.CATDrawing") + File("G9", "Cgr", "g9.cgr") +
                    Rel("RD9", "A1", "D9", "Part Document") + Rel("RG9", "A1", "G9", "Part Document"));
  KDNIPdmObjNode_var spMain;
  CATListValCATBaseUnknown_var Drawings = kdn_test::ObjectList({CATBaseUnknown_var(Registered("A1"))});
  ASSERT_EQ("ok", Outcome(KDNPdmGraphUtil::GetPdmFileObjsRelatedToPart(ObjNode("A1"), &spMain, &Drawings)));
  EXPECT_EQ("P1", kdn_model_test::KeyOf(spMain));
  EXPECT_EQ("D1 D9", KeysOf(Drawings));
  EXPECT_EQ((std::vector<std::string>{"A1"}), LastChunks());
  EXPECT_NE(std::string::npos, m_pPeer->Journal().back().requests[0].text.find("ignoreRepType"));

  PartAnswer(0, File("D5", "CATDrawing", "d5.CATDrawing") + Rel("RD5", "G1", "D5", "Part Document"));
  EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(KDNPdmGraphUtil::GetPdmFileObjsRelatedToPart(ObjNode("G1"), &spMain,
                                                                                          &Drawings)));
  EXPECT_TRUE(!!Registered("D5"));
  EXPECT_EQ(2, CallCount());

  EXPECT_EQ("NoInterfaceERR_1002 spIPdmObjNodeOnPart",
            Outcome(KDNPdmGraphUtil::GetPdmFileObjsRelatedToPart(KDNIPdmObjNode_var(), &spMain, &Drawings)));
  EXPECT_EQ("AssertionFailedERR_1003 pspIPdmObjNodeOnMainFile != NULL",
            Outcome(KDNPdmGraphUtil::GetPdmFileObjsRelatedToPart(ObjNode("A1"), nullptr, &Drawings)));
  EXPECT_EQ("AssertionFailedERR_1003 pDrawingPdmNodes != NULL",
            Outcome(KDNPdmGraphUtil::GetPdmFileObjsRelatedToPart(ObjNode("A1"), &spMain, nullptr)));
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmObjNodeOnPart",
            Outcome(KDNPdmGraphUtil::GetFilteredModelsForPartFromPdm(KDNIPdmObjNode_var(), &Drawings, FALSE)));
  EXPECT_EQ(2, CallCount());
}

// Splitting file nodes: the last CATProduct or CATPart is the main file, the
// drawings are listed, other files are skipped.
TEST_F(GraphFilteredModelsTest, SplittingFileNodes) {
  Seed(File("A", "CATPart", "a.CATPart") + File("B", "CATDrawing", "b.CATDrawing") + File("C", "Cgr", "c.cgr") +
       File("D", "CATProduct", "d.CATProduct") + File("E", "CATDrawing", "e.CATDrawing") + Obj("X", "Assembly") +
       Obj("NF", "CATPart") + Rel("R", "X", "A", "Part Document"));
  auto List = [this](std::vector<const char*> iKeys) {
    CATListValCATBaseUnknown_var Nodes;
    for (const char* pcKey : iKeys) Nodes.Append(Registered(pcKey));
    return Nodes;
  };
  KDNIPdmObjNode_var spMain;
  CATListValCATBaseUnknown_var Drawings = List({"X"});
  ASSERT_EQ("ok", Outcome(KDNPdmGraphUtil::FilterCatiaFileNodes(List({"A", "B", "C", "D", "E", "X", "NF"}), &spMain,
                                                                &Drawings)));
  EXPECT_EQ("D", kdn_model_test::KeyOf(spMain));
  EXPECT_EQ("B E", KeysOf(Drawings));

  spMain = ObjNode("X");
  ASSERT_EQ("ok", Outcome(KDNPdmGraphUtil::FilterCatiaFileNodes(List({"B", "C"}), &spMain, nullptr)));
  EXPECT_EQ("X", kdn_model_test::KeyOf(spMain));
  EXPECT_EQ("AssertionFailedERR_1003 pspIPdmObjNodeOnMainFile != NULL",
            Outcome(KDNPdmGraphUtil::FilterCatiaFileNodes(List({"A"}), nullptr, &Drawings)));
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmObjNode",
            Outcome(KDNPdmGraphUtil::FilterCatiaFileNodes(List({"A", "R"}), &spMain, &Drawings)));
  EXPECT_EQ("A", kdn_model_test::KeyOf(spMain));
}

// The files of a part in the CATIA session, asked of the server: with a main
// file that is not loaded the drawing lists keep what the caller passed;
// without main file the drawings and their documents (null where not loaded).
TEST_F(GraphFilteredModelsTest, ThePartsFilesInTheSessionComeFromTheServer) {
  Seed(Obj("A1", "Assembly") + Obj("A2", "Assembly"));
  CATDocument* pD1 = OpenDoc("Drawing", "d1.CATDrawing");
  CATDocument* pE1 = OpenDoc("Drawing", "e1.CATDrawing");
  PartAnswer(0, Models(1));
  unsigned char bLoaded = 1;
  KDNIPdmObjNode_var spMain;
  CATListValCATBaseUnknown_var Drawings;
  CATListPtrCATDocument DrawingDocs;
  DrawingDocs.Append(pD1);
  ASSERT_EQ("ok", Outcome(KDNDocUtil::CorrespondingFileIsLoadedInSession(ObjNode("A1"), &bLoaded, NULL, NULL, NULL,
                                                                         NULL, &spMain, &Drawings, &DrawingDocs)));
  EXPECT_EQ(0, bLoaded);
  EXPECT_EQ("P1", kdn_model_test::KeyOf(spMain));
  EXPECT_EQ(0, Drawings.Size());
  EXPECT_EQ(1, DrawingDocs.Size());

  PartAnswer(0, File("E1", "CATDrawing", "e1.CATDrawing") + File("E2", "CATDrawing", "e2.CATDrawing") +
                    Rel("RE1", "A2", "E1", "Part Document") + Rel("RE2", "A2", "E2", "Part Document"));
  KDNIPdmObjNode_var spNoMain;
  ASSERT_EQ("ok", Outcome(KDNDocUtil::CorrespondingFileIsLoadedInSession(ObjNode("A2"), &bLoaded, NULL, NULL, NULL,
                                                                         NULL, &spNoMain, &Drawings, &DrawingDocs)));
  EXPECT_EQ(0, bLoaded);
  EXPECT_TRUE(!spNoMain);
  EXPECT_EQ("E1 E2", KeysOf(Drawings));
  ASSERT_EQ(2, DrawingDocs.Size());
  EXPECT_EQ(pE1, DrawingDocs[1]);
  EXPECT_EQ(nullptr, DrawingDocs[2]);
  EXPECT_EQ((std::vector<std::string>{"A2"}), LastChunks());
}

}  // namespace kdn_graph_filteredmodels_test
