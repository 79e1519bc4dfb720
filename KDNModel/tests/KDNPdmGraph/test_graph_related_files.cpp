// Parts and drawings related to CATIA files: the parts of a file object, of
// a product and of an open drawing, the users of a part in the BOM, and the
// drawing relation with the load context's record of expansions; each one
// expansion answered by the PDM peer into the real graph, the products and
// drawings real documents of the session known to the real load registry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplicationFrame.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "KDNDocUtil.h"
#include "KDNExpandUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGraphExpandTestFixture.h"
#include "KDNIDrawing.h"
#include "KDNIGlobal.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNILoadCtx.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"

// The session object of the interactive session these tests run (products
// are shown in windows of the application frame): the fixture's fake,
// holding the session's real PDM node container.
class KDNRelFrameGlobal : public KDNGVFakeGlobal {
  CATDeclareClass;
};
CATImplementClass(KDNRelFrameGlobal, DataExtension, CATBaseUnknown, CATApplicationFrame);
CATImplementBOA(KDNIGlobal, KDNRelFrameGlobal);

namespace kdn_graph_related_files_test {

using kdn_graph_expand_test::GraphExpandTest;
using kdn_graph_expand_test::KeysOf;
using kdn_graph_expand_test::Obj;
using kdn_graph_expand_test::Rel;
using kdn_test::ErrorKey;
using kdn_test::Outcome;

// Relations of these tests beside the fixture's: the BOM's where-used and
// the document-to-drawing relation, both with a relationship each way.
const char* const kRelFilesSchemaExtra =
    "<updateCatiaLinksInPdm value=\"true\"/>"
    "<object name=\"CATDrawing\" displayName=\"CATDrawing\" icon=\"I_Kdn\"/>"
    "<relation name=\"BOM Usage\" displayName=\"BOM Usage\" icon=\"I_KdnBom\" createAllowed=\"true\" "
    "expandAllowed=\"true\"><leftObject name=\"Assembly\"/><rightObject name=\"Component\"/>"
    "<leftToRightRelationship name=\"Uses\"/><rightToLeftRelationship name=\"Used In\"/></relation>"
    "<relation name=\"Doc Drawing\" displayName=\"Doc Drawing\" icon=\"I_KdnDrw\" createAllowed=\"true\" "
    "expandAllowed=\"true\"><rightObject name=\"CATDrawing\"/>"
    "<leftToRightRelationship name=\"Drawings\"/><rightToLeftRelationship name=\"Models\"/></relation>";

class GraphRelatedFilesTest : public GraphExpandTest {
 protected:
  void SetUp() override {
    GraphExpandTest::SetUp();
    g_KDNLoadManager.Init();
    LoadSchema(kdn_graph_expand_test::ExpandSchemaXml(kRelFilesSchemaExtra));
    RelSession({});
    Seed(Obj("F1", "CATPart", FileInfo("f1", "CATPart", "F1PN")) +
         Obj("F2", "CATProduct", FileInfo("f2", "CATProduct", "F2PN")) +
         Obj("F3", "CATPart", FileInfo("f3", "CATPart", "F3PN")) +
         Obj("D1", "CATDrawing", FileInfo("d1", "CATDrawing", "")) + Obj("P1", "Component"));
    CATApplicationFrame::CreateFrame();
    m_spFrameGlobal = CATApplicationFrame::GetFrame();
    KDNGVFakeGlobal* pFrameGlobal = dynamic_cast<KDNGVFakeGlobal*>(static_cast<KDNIGlobal*>(m_spFrameGlobal));
    ASSERT_NE(nullptr, pFrameGlobal);
    pFrameGlobal->m_spPdmNodeCont = m_spCont;
  }
  void TearDown() override {
    m_spFrameGlobal = NULL_var;
    CATApplicationFrame::DeleteFrame();
    g_KDNLoadManager.Init();
    GraphExpandTest::TearDown();
  }
  void RelSession(KDNSessionAttrs iMore) {
    KDNSessionAttrs Attrs = {{"BomPartStructRelType", "BOM Usage"},
                             {"CatiaDocToDrwRelType", "Doc Drawing"},
                             {"CATDrawingType", "CATDrawing"}};
    Attrs.insert(Attrs.end(), iMore.begin(), iMore.end());
    Session(Attrs);
  }
  // The KdnInfo entries of a CATIA file object: its file name, the PDM
  // file-object name the load registry knows it by and its part number.
  static kdn_model_pdm_test::Entries FileInfo(const std::string& iBase, const std::string& iClass,
                                              const std::string& iPartNumber) {
    kdn_model_pdm_test::Entries Info = {{"CatiaFileName", iBase + "." + iClass},
                                        {"KdnPdmFileObjInfo", iBase + "/" + iClass}};
    if (!iPartNumber.empty())
      Info.push_back({KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), iPartNumber});
    return Info;
  }
  // The file object as loaded: registered in the load registry.
  void Load(const std::string& iKey, const char* iPartNumber) {
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(Registered(iKey), nullptr, iPartNumber,
                                                                 KDNIPdmNode_var(), nullptr)));
  }
  // The answer of the next expansion: parts (assemblies) related to a file
  // by the part-to-file relation, the part on the left.
  static std::string PartsOf(const std::string& iFile, const std::vector<std::string>& iParts) {
    std::string Body;
    for (const std::string& Part : iParts)
      Body += Obj(Part, "Assembly") + Rel("A_" + Part + "_" + iFile, Part, iFile, "Part Document");
    return Body;
  }
  void PartsAnswer(const std::string& iFile, const std::vector<std::string>& iParts) {
    Answer("Expand", "expand", PartsOf(iFile, iParts));
  }
  // A document of the session saved in the exchange folder under the file
  // name ("Part", "Product" or "Drawing" after its extension).
  CATDocument* NewDocument(const std::string& iFileName) {
    const std::string Extension = iFileName.substr(iFileName.rfind('.') + 4);
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New(Extension.c_str(), pDocument));
    if (!pDocument) return nullptr;
    m_OpenDocuments.push_back(pDocument);
    EXPECT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, Path(iFileName).c_str()));
    return pDocument;
  }
  std::string Path(const std::string& iFileName) { return m_pPeer->ExchangeFolder() + "/" + iFileName; }
  // The root product of a new part or product document with the part
  // number, shown in a window when asked.
  CATIProduct_var NewProduct(const std::string& iFileName, const char* iPartNumber, bool bWindow) {
    CATDocument* pDocument = NewDocument(iFileName);
    CATIProduct_var spRoot;
    EXPECT_EQ("ok", Outcome(KDNDocUtil::GetDocumentRootProduct(*pDocument, &spRoot)));
    if (!spRoot) return spRoot;
    spRoot->SetPartNumber(iPartNumber);
    if (bWindow) {
      const CATIEditor_var spIEditor(pDocument);
      EXPECT_TRUE(!!spIEditor && spIEditor->GetEditor()->CreateDefaultWindow() != nullptr);
    }
    return spRoot;
  }
  // The relation part of each expand request ("class|relationship|...").
  std::vector<std::string> SentRelations() {
    std::vector<std::string> Relations;
    for (const auto& Request : Requests("Expand")) Relations.push_back(Request.relation);
    return Relations;
  }
  std::string FirstSent(size_t iIndex = 0) {
    const std::vector<std::string> Relations = SentRelations();
    if (iIndex >= Relations.size()) return "<none>";
    const std::string& Relation = Relations[iIndex];
    return Relation.substr(0, Relation.find('|', Relation.find('|') + 1));
  }
  // The objects the expand requests from the index on were sent for.
  std::string SentObjects(size_t iFrom) {
    const std::vector<kdn_graph_expand_test::SentRequest> Sent = Requests("Expand");
    std::string Text;
    for (size_t i = iFrom; i < Sent.size(); i++)
      for (const std::string& Object : Sent[i].objects) Text += (Text.empty() ? "" : " ") + Object;
    return Text;
  }

  KDNIGlobal_var m_spFrameGlobal;
};

// The parts of a file object and the users of a part: one request each,
// right to left along the relation the session names; the result list is
// emptied first, also by an empty answer.
TEST_F(GraphRelatedFilesTest, PartsOfAFileAndUsersOfAPart) {
  PartsAnswer("F1", {"PA", "PB"});
  CATListValCATBaseUnknown_var Parts = kdn_test::ObjectList({CATBaseUnknown_var(Registered("P1"))});
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::GetPartObjsRelatedToFileObj(ObjNode("F1"), &Parts)));
  EXPECT_EQ("PA PB", KeysOf(Parts));
  EXPECT_EQ("Part Document|Parts", FirstSent());
  CheckInvariants("after the parts", "Part Document");

  Answer("Expand", "expand", "");
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::GetPartObjsRelatedToFileObj(ObjNode("F1"), &Parts)));
  EXPECT_EQ("", KeysOf(Parts));

  Answer("Expand", "expand", Obj("TOP", "Assembly") + Rel("U1", "TOP", "P1", "BOM Usage"));
  CATListValCATBaseUnknown_var Users = Parts;
  Users.Append(Registered("F1"));
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::PartIsUsedInPdmStructure(ObjNode("P1"), &Users)));
  EXPECT_EQ("TOP", KeysOf(Users));
  EXPECT_EQ("BOM Usage|Used In", FirstSent(2));
  EXPECT_EQ(3, CallCount());
}

// What is refused before anything is sent: null arguments, an object that
// is no CATIA file, a session without the relation class, and a class the
// schema does not define (its message reaches the caller unchanged).
TEST_F(GraphRelatedFilesTest, RefusalsSendNothing) {
  CATListValCATBaseUnknown_var Result;
  KDNILoadCtx_var spNoCtx;
  struct Row {
    const char* pcName;
    HRESULT hr;
    const char* pcOutcome;
  } Rows[] = {
      {"null file object", KDNExpandUtil::GetPartObjsRelatedToFileObj(KDNIPdmObjNode_var(), &Result),
       "NoInterfaceERR_1002 spIPdmObjNodeOnFile"},
      {"no result list", KDNExpandUtil::GetPartObjsRelatedToFileObj(ObjNode("F1"), nullptr),
       "AssertionFailedERR_1003 pRelatedPartObjs != NULL"},
      {"a part is no file", KDNExpandUtil::GetPartObjsRelatedToFileObj(ObjNode("P1"), &Result),
       "AssertionFailedERR_1003 bIsCatiaFileNode"},
      {"null part", KDNExpandUtil::PartIsUsedInPdmStructure(KDNIPdmObjNode_var(), &Result),
       "NoInterfaceERR_1002 spIPdmObjNode"},
      {"null product", KDNExpandUtil::GetRelatedPdmNodes(CATIProduct_var(), &Result),
       "NoInterfaceERR_1002 spIProduct"},
      {"null drawing", KDNExpandUtil::GetRelatedPdmNodes(KDNIDrawing_var(), &Result, nullptr, FALSE),
       "NoInterfaceERR_1002 spIDrawing"},
      {"null file node", KDNExpandUtil::ExpandDrawingRelation(KDNIPdmNode_var(), &Result, TRUE, &spNoCtx, FALSE),
       "NoInterfaceERR_1002 spIPdmNodeOnFileNode"},
      {"no context pointer", KDNExpandUtil::ExpandDrawingRelation(Registered("F1"), &Result, TRUE, nullptr, FALSE),
       "AssertionFailedERR_1003 pspILoadCtx != NULL"},
      {"null context", KDNExpandUtil::ExpandDrawingRelation(Registered("F1"), &Result, TRUE, &spNoCtx, FALSE),
       "NoInterfaceERR_1002 spILoadCtx"},
  };
  for (const Row& r : Rows) EXPECT_EQ(r.pcOutcome, Outcome(r.hr)) << r.pcName;

  RelSession({{"BomPartStructRelType", "No Such Relation"}});
  EXPECT_EQ("KDNMessageUtil.XmlElementMissing_1006",
            ErrorKey(KDNExpandUtil::PartIsUsedInPdmStructure(ObjNode("P1"), &Result)));
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"CATPartType", "CATPart"}}));
  EXPECT_NE("ok", Outcome(KDNExpandUtil::GetPartObjsRelatedToFileObj(ObjNode("F1"), &Result)));
  EXPECT_EQ(0, CallCount());
}

// A product or drawing: its CATIA file object (when asked for) and that
// file's parts; none without a file object. A drawing with its linked 3D
// products adds their parts after its own, each part once: the products the
// drawing links to through their PDM file objects, open in the session and
// shown in a window.
TEST_F(GraphRelatedFilesTest, PartsOfProductsAndDrawings) {
  const CATIProduct_var spLoose = NewProduct("loose.CATPart", "LOOSE", true);
  ASSERT_TRUE(!!spLoose);
  CATListValCATBaseUnknown_var Parts = kdn_test::ObjectList({CATBaseUnknown_var(Registered("P1"))});
  KDNIPdmNode_var spFile = Registered("P1");
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::GetRelatedPdmNodes(spLoose, &Parts, &spFile)));
  EXPECT_EQ(0, Parts.Size());
  EXPECT_EQ("P1", kdn_model_test::KeyOf(spFile));  // untouched
  EXPECT_EQ(0, CallCount());

  Load("F1", "F1PN");
  const CATIProduct_var spProduct = NewProduct("f1.CATPart", "F1PN", true);
  PartsAnswer("F1", {"PA"});
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::GetRelatedPdmNodes(spProduct, &Parts, &spFile)));
  EXPECT_EQ("PA", KeysOf(Parts));
  EXPECT_EQ("F1", kdn_model_test::KeyOf(spFile));
  EXPECT_EQ("F1/CATPart", SentObjects(0));

  // The drawing links to F1 (shown), to a part without PDM file object, to
  // F2 (shown) and to F3 (open without a window).
  CATDocument* pDocument = NewDocument("d1.CATDrawing");
  ASSERT_NE(nullptr, pDocument);
  for (const char* pcName : {"f1.CATPart", "loose.CATPart", "f2.CATProduct", "f3.CATPart"})
    pDocument->AddLink("Downstream", Path(pcName).c_str());
  const KDNIDrawing_var spDrawing(pDocument);
  ASSERT_TRUE(!!spDrawing);
  Load("F2", "F2PN");
  Load("F3", "F3PN");
  ASSERT_TRUE(!!NewProduct("f2.CATProduct", "F2PN", true));
  ASSERT_TRUE(!!NewProduct("f3.CATPart", "F3PN", false));
  int iCallsBefore = CallCount();
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::GetRelatedPdmNodes(spDrawing, &Parts, &spFile, TRUE)));
  EXPECT_EQ(0, Parts.Size());  // the drawing is not loaded from PDM
  EXPECT_EQ("F1", kdn_model_test::KeyOf(spFile));
  EXPECT_EQ(iCallsBefore, CallCount());

  Load("D1", "");
  PartsAnswer("D1", {"PA", "PB"});
  iCallsBefore = CallCount();
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::GetRelatedPdmNodes(spDrawing, &Parts, nullptr, FALSE)));
  EXPECT_EQ("PA PB", KeysOf(Parts));
  EXPECT_EQ("D1/CATDrawing", SentObjects(iCallsBefore));  // the linked products are not asked

  // The linked products F1 and F2, shown in windows, are asked after the
  // drawing, in the order of its links. The peer gives every expansion the
  // same answer (the parts of D1, F1 and F2): a part in several answers
  // stands once.
  Answer("Expand", "expand",
         PartsOf("D1", {"PA", "PB"}) + PartsOf("F1", {"PB", "PC"}) + PartsOf("F2", {"PD", "PA"}));
  iCallsBefore = CallCount();
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::GetRelatedPdmNodes(spDrawing, &Parts, &spFile, TRUE)));
  EXPECT_EQ("PA PB PC PD", KeysOf(Parts));
  EXPECT_EQ("D1", kdn_model_test::KeyOf(spFile));
  EXPECT_EQ(iCallsBefore + 3, CallCount());
  EXPECT_EQ("D1/CATDrawing F1/CATPart F2/CATProduct", SentObjects(iCallsBefore));

  // Linked products whose windows are closed are left out: the drawing's
  // own parts.
  for (CATDocument* pOpen : m_OpenDocuments)
    if (pOpen != pDocument) CATFrmLayout::GetCurrentLayout()->RemoveWindowsOf(pOpen);
  PartsAnswer("D1", {"PA", "PB"});
  iCallsBefore = CallCount();
  EXPECT_EQ("ok", Outcome(KDNExpandUtil::GetRelatedPdmNodes(spDrawing, &Parts, nullptr, TRUE)));
  EXPECT_EQ("PA PB", KeysOf(Parts));
  EXPECT_EQ("D1/CATDrawing", SentObjects(iCallsBefore));
}

// The drawing relation in either direction; with the load context's
// expansion set a second expansion of the same node and direction is
// answered without a request, and a new direction is asked for.
TEST_F(GraphRelatedFilesTest, DrawingRelationRememberedPerLoad) {
  KDNILoadCtx* pILoadCtx = nullptr;
  ASSERT_EQ(S_OK, ::CATInstantiateComponent("KDNContext", IID_KDNILoadCtx, reinterpret_cast<void**>(&pILoadCtx)));
  KDNILoadCtx_var spLoadCtx = pILoadCtx;
  pILoadCtx->Release();

  Answer("Expand", "expand", Obj("DRW", "CATDrawing") + Rel("DD1", "F1", "DRW", "Doc Drawing"));
  CATListValCATBaseUnknown_var Drawings = kdn_test::ObjectList({CATBaseUnknown_var(Registered("P1"))});
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandDrawingRelation(Registered("F1"), &Drawings, TRUE, &spLoadCtx, TRUE)));
  EXPECT_EQ("DRW", KeysOf(Drawings));
  EXPECT_EQ("Doc Drawing|Drawings", FirstSent());

  Answer("Expand", "expand", "");  // a request now would give nothing
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandDrawingRelation(Registered("F1"), &Drawings, TRUE, &spLoadCtx, TRUE)));
  EXPECT_EQ("DRW", KeysOf(Drawings));
  EXPECT_EQ(1, CallCount());

  // Without the set: always asked.
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandDrawingRelation(Registered("F1"), &Drawings, TRUE, &spLoadCtx, FALSE)));
  EXPECT_EQ("", KeysOf(Drawings));
  EXPECT_EQ(2, CallCount());

  // The other direction is another expansion: from the drawing to its models.
  Answer("Expand", "expand", Obj("F9", "CATPart") + Rel("DD2", "F9", "DRW", "Doc Drawing"));
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandDrawingRelation(Registered("DRW"), &Drawings, FALSE, &spLoadCtx, TRUE)));
  EXPECT_EQ("F9", KeysOf(Drawings));
  EXPECT_EQ("Doc Drawing|Models", FirstSent(2));
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandDrawingRelation(Registered("DRW"), &Drawings, FALSE, &spLoadCtx, TRUE)));
  EXPECT_EQ("F9", KeysOf(Drawings));
  EXPECT_EQ(3, CallCount());

  // A failed request is no record: the next call asks again.
  m_pPeer->SetControl("[Expand#4]\nfault = Item not found\n");
  EXPECT_EQ("KDNMessageUtil.XmlResponse_1004",
            ErrorKey(KDNExpandUtil::ExpandDrawingRelation(Registered("D1"), &Drawings, TRUE, &spLoadCtx, TRUE)));
  Answer("Expand", "expand", Obj("D2", "CATDrawing") + Rel("DD3", "D1", "D2", "Doc Drawing"));
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandDrawingRelation(Registered("D1"), &Drawings, TRUE, &spLoadCtx, TRUE)));
  EXPECT_EQ("D2", KeysOf(Drawings));
  EXPECT_EQ(5, CallCount());
}

// A drawing loaded from PDM knows its PDM file node; it counts as changed
// while that PDM object has no file yet or the document was changed in the
// session, and as unchanged when it is as loaded.
TEST_F(GraphRelatedFilesTest, ADrawingLoadedFromPdmKnowsItsFileAndWhetherItChanged) {
  CATDocument* pDocument = NewDocument("d1.CATDrawing");
  ASSERT_NE(nullptr, pDocument);
  // Downloaded into the exchange folder as it is now.
  ASSERT_EQ("ok", Outcome(KDNGlobVarsUtil::SetDownloadedFileInformation("d1.CATDrawing", "2026-01-01")));
  const KDNIDrawing_var spDrawing(pDocument);
  ASSERT_TRUE(!!spDrawing);
  Load("D1", "");
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spFile;
  ASSERT_EQ("ok", Outcome(spDrawing->CatiaFilePdmNodeExists(KDNIPdmUpdCtx_var(), &bExists, &spFile)));
  EXPECT_TRUE(bExists);
  EXPECT_EQ("D1", kdn_model_test::KeyOf(spFile));
  bExists = FALSE;
  ASSERT_EQ("ok", Outcome(spDrawing->CatiaFilePdmNodeExists(KDNIPdmUpdCtx_var(), &bExists, nullptr)));
  EXPECT_TRUE(bExists) << "the node output is optional";

  struct Row {
    const char* pcCase;
    bool bHasFile;
    bool bChangedInSession;
    bool bDirty;
  };
  const Row Rows[] = {{"as loaded", true, false, false},
                      {"changed in the session", true, true, true},
                      {"the PDM object has no file yet", false, false, true}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    ASSERT_EQ("ok", Outcome(Registered("D1")->SetKdnInfoAttr("KdnHasFile", r.bHasFile ? TRUE : FALSE)));
    pDocument->SetDirty(r.bChangedInSession ? TRUE : FALSE);
    CATBoolean bDirty = !r.bDirty;
    ASSERT_EQ("ok", Outcome(spDrawing->DocumentIsDirty(KDNIPdmUpdCtx_var(), &bDirty)));
    EXPECT_EQ(r.bDirty, bDirty != FALSE);
  }
  pDocument->SetDirty(FALSE);
}

}  // namespace kdn_graph_related_files_test
