// Parts and drawings related to CATIA files: the parts of a file object, of
// a product and of an open drawing, the users of a part in the BOM, and the
// drawing relation with the load context's record of expansions; each one
// expansion answered by the PDM peer into the real graph.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATIProduct.h"
#include "CATMetaClass.h"
#include "KDNExpandUtil.h"
#include "KDNGraphExpandTestFixture.h"
#include "KDNIDrawing.h"
#include "KDNILinkToKdn.h"
#include "KDNILoadCtx.h"
#include "KDNIPdmUpdCtx.h"

namespace kdn_graph_related_files_test {

using kdn_graph_expand_test::GraphExpandTest;
using kdn_graph_expand_test::KeysOf;
using kdn_graph_expand_test::Obj;
using kdn_graph_expand_test::Rel;
using kdn_test::ErrorKey;
using kdn_test::Outcome;

// A product of the session with the CATIA file object the load registry
// holds for it (none when null). OnAsk runs when the file object is asked
// for: a test sets the peer's answer for the expansion that follows.
class KDNRelFakeProduct : public CATIProduct, public KDNILinkToKdn {
  CATDeclareClass;

 public:
  KDNIPdmNode_var m_spFile;
  std::function<void()> m_OnAsk;
  std::vector<int> m_AskedWith;  // the third argument of each question

  CATUnicodeString GetPartNumber() const override { return "PRD"; }
  HRESULT GetPrdInstanceName(CATUnicodeString&) const override { return E_FAIL; }
  HRESULT IsReference() const override { return S_OK; }
  CATIProduct_var GetReferenceProduct() override { return CATIProduct_var(static_cast<CATIProduct*>(this)); }
  HRESULT GetShapeRep(CATILinkableObject_var&, const CATUnicodeString&, CATPrdRepType, CATBoolean,
                      CATBoolean) override {
    return E_FAIL;
  }

  HRESULT CatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode,
                                 CATBoolean bFatherIs2DCatProduct) override {
    m_AskedWith.push_back(bFatherIs2DCatProduct);
    if (m_OnAsk) m_OnAsk();
    *pbExists = !!m_spFile ? TRUE : FALSE;
    if (!!m_spFile) *pspIPdmNode = m_spFile;
    return S_OK;
  }
  HRESULT ProdStrucPdmNodeExists(CATBoolean*, KDNIPdmNode_var*, KDNIPdmObjNode_var*) override { return E_NOTIMPL; }
  HRESULT HighlightProdStrucNode(CATBoolean, CATBoolean, CATFrmWindow**) override { return E_NOTIMPL; }
  HRESULT HighlightCatiaFileNode(CATBoolean, CATBoolean, CATFrmWindow**) override { return E_NOTIMPL; }
  HRESULT FileStrucPdmNodeExists(CATBoolean*, KDNIPdmNode_var*, CATBoolean*) override { return E_NOTIMPL; }
  HRESULT CorrespondingPdmNodesExist(CATBoolean*, KDNIPdmRelNode_var*, KDNIPdmObjNode_var*,
                                     KDNIPdmObjNode_var*) override {
    return E_NOTIMPL;
  }
  HRESULT SetCatiaPartNumberForLink(const CATUnicodeString&) override { return E_NOTIMPL; }
  HRESULT GetCatiaPartNumberForLink(CATUnicodeString*, CATBoolean, CATBoolean*) override { return E_NOTIMPL; }
};

CATImplementClass(KDNRelFakeProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, KDNRelFakeProduct);
CATImplementBOA(KDNILinkToKdn, KDNRelFakeProduct);

// The document of an open drawing.
class KDNRelFakeDocument : public CATDocument {
 public:
  KDNRelFakeDocument() : CATDocument("/tmp/d1.CATDrawing", "d1.CATDrawing") {}
};

// An open drawing with its document and the CATIA file object the load
// registry holds for it (none when null).
class KDNRelFakeDrawing : public KDNIDrawing {
  CATDeclareClass;

 public:
  KDNIPdmNode_var m_spFile;
  CATDocument* m_pDocument = nullptr;  // not owned
  int m_iUpdCtxGiven = 0;

  HRESULT GetDocumentPtr(CATDocument** ppDocument) override {
    *ppDocument = m_pDocument;
    return S_OK;
  }
  HRESULT CatiaFilePdmNodeExists(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, CATBoolean* pbExists,
                                 KDNIPdmNode_var* pspIPdmNode) override {
    if (!!spIPdmUpdCtx) m_iUpdCtxGiven++;
    *pbExists = !!m_spFile ? TRUE : FALSE;
    if (!!m_spFile) *pspIPdmNode = m_spFile;
    return S_OK;
  }
  HRESULT GetFileName(CATUnicodeString*) override { return E_NOTIMPL; }
  HRESULT SetOriginatedFrom(const CATUnicodeString&, const CATUnicodeString&) override { return E_NOTIMPL; }
  HRESULT GetOriginatedFrom(CATUnicodeString*, CATUnicodeString*) override { return E_NOTIMPL; }
  HRESULT GetPdmFileObjInfo(CATUnicodeString*) override { return E_NOTIMPL; }
  HRESULT DocumentIsDirty(const KDNIPdmUpdCtx_var&, CATBoolean*) override { return E_NOTIMPL; }
};

CATImplementClass(KDNRelFakeDrawing, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIDrawing, KDNRelFakeDrawing);

// The product nodes a document links to, as the session would give them.
struct RelFakeLinks {
  CATDocument* pAskedFor = nullptr;
  std::vector<CATBaseUnknown_var> Products;
};
RelFakeLinks* s_pRelFakeLinks = nullptr;

HRESULT RelFakeLinkedPsnNodes(CATDocument* pDocument, CATListValCATBaseUnknown_var* pPsnNodes) {
  if (!s_pRelFakeLinks) return E_FAIL;
  s_pRelFakeLinks->pAskedFor = pDocument;
  for (const CATBaseUnknown_var& spProduct : s_pRelFakeLinks->Products) pPsnNodes->Append(spProduct);
  return S_OK;
}
const KDNExpandUtil::RelatedFilesServices kRelFakeServices = {&RelFakeLinkedPsnNodes};

// Relations of these tests beside the fixture's: the BOM's where-used and
// the document-to-drawing relation, both with a relationship each way.
const char* const kRelFilesSchemaExtra =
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
    LoadSchema(kdn_graph_expand_test::ExpandSchemaXml(kRelFilesSchemaExtra));
    RelSession({});
    Seed(Obj("F1", "CATPart", {{"CatiaFileName", "f1.CATPart"}}) +
         Obj("F2", "CATProduct", {{"CatiaFileName", "f2.CATProduct"}}) +
         Obj("D1", "CATDrawing", {{"CatiaFileName", "d1.CATDrawing"}}) + Obj("P1", "Component"));
    s_pRelFakeLinks = &m_Links;
    KDNExpandUtil::RelatedFilesServices::Set(&kRelFakeServices);
  }
  void TearDown() override {
    KDNExpandUtil::RelatedFilesServices::Set(nullptr);
    s_pRelFakeLinks = nullptr;
    GraphExpandTest::TearDown();
  }
  void RelSession(KDNSessionAttrs iMore) {
    KDNSessionAttrs Attrs = {{"BomPartStructRelType", "BOM Usage"},
                             {"CatiaDocToDrwRelType", "Doc Drawing"},
                             {"CATDrawingType", "CATDrawing"}};
    Attrs.insert(Attrs.end(), iMore.begin(), iMore.end());
    Session(Attrs);
  }
  // The answer of the next expansion: parts (assemblies) related to a file
  // by the part-to-file relation, the part on the left.
  void PartsAnswer(const std::string& iFile, const std::vector<std::string>& iParts) {
    std::string Body;
    for (const std::string& Part : iParts)
      Body += Obj(Part, "Assembly") + Rel("A_" + Part + "_" + iFile, Part, iFile, "Part Document");
    Answer("Expand", "expand", Body);
  }
  KDNRelFakeProduct* NewProduct(const char* iFileKey) {
    KDNRelFakeProduct* pProduct = new KDNRelFakeProduct();
    if (iFileKey) pProduct->m_spFile = Registered(iFileKey);
    m_Held.push_back(kdn_test::Hold<CATBaseUnknown_var>(static_cast<CATIProduct*>(pProduct)));
    return pProduct;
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

  RelFakeLinks m_Links;
  std::vector<CATBaseUnknown_var> m_Held;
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
       "NoInterfaceERR_1002 spIPdmObjNodeOnPart"},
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
// products adds their parts after its own, each part once.
TEST_F(GraphRelatedFilesTest, PartsOfProductsAndDrawings) {
  KDNRelFakeProduct* pLoose = NewProduct(nullptr);
  CATListValCATBaseUnknown_var Parts = kdn_test::ObjectList({CATBaseUnknown_var(Registered("P1"))});
  KDNIPdmNode_var spFile = Registered("P1");
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::GetRelatedPdmNodes(CATIProduct_var(pLoose), &Parts, &spFile)));
  EXPECT_EQ(0, Parts.Size());
  EXPECT_EQ("P1", kdn_model_test::KeyOf(spFile));  // untouched

  KDNRelFakeProduct* pProduct = NewProduct("F1");
  PartsAnswer("F1", {"PA"});
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::GetRelatedPdmNodes(CATIProduct_var(pProduct), &Parts, &spFile)));
  EXPECT_EQ("PA", KeysOf(Parts));
  EXPECT_EQ("F1", kdn_model_test::KeyOf(spFile));
  EXPECT_EQ(std::vector<int>({0}), pProduct->m_AskedWith);

  CATDocument* pDocument = new KDNRelFakeDocument();
  m_Held.push_back(kdn_test::Hold<CATBaseUnknown_var>(pDocument));
  KDNRelFakeDrawing* pDrawing = new KDNRelFakeDrawing();
  const KDNIDrawing_var spDrawing = kdn_test::Hold<KDNIDrawing_var>(pDrawing);
  pDrawing->m_pDocument = pDocument;
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::GetRelatedPdmNodes(spDrawing, &Parts, &spFile, TRUE)));
  EXPECT_EQ(0, Parts.Size());

  pDrawing->m_spFile = Registered("D1");
  PartsAnswer("D1", {"PA", "PB"});
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::GetRelatedPdmNodes(spDrawing, &Parts, nullptr, FALSE)));
  EXPECT_EQ("PA PB", KeysOf(Parts));
  EXPECT_EQ(nullptr, m_Links.pAskedFor);
  EXPECT_EQ(0, pDrawing->m_iUpdCtxGiven);

  // Linked products: F1 (parts PB, PC), one without file, F2 (parts PD, PA).
  KDNRelFakeProduct* pLinked1 = NewProduct("F1");
  pLinked1->m_OnAsk = [this] { PartsAnswer("F1", {"PB", "PC"}); };
  KDNRelFakeProduct* pLinked3 = NewProduct("F2");
  pLinked3->m_OnAsk = [this] { PartsAnswer("F2", {"PD", "PA"}); };
  m_Links.Products = {m_Held[m_Held.size() - 2], m_Held[0], m_Held.back()};
  PartsAnswer("D1", {"PA", "PB"});
  const int iCallsBefore = CallCount();
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::GetRelatedPdmNodes(spDrawing, &Parts, &spFile, TRUE)));
  EXPECT_EQ("PA PB PC PD", KeysOf(Parts));
  EXPECT_EQ("D1", kdn_model_test::KeyOf(spFile));
  EXPECT_EQ(pDocument, m_Links.pAskedFor);
  EXPECT_EQ(iCallsBefore + 3, CallCount());

  // The session's own product links: a drawing document that links to no
  // product shown in the session gives the drawing's own parts.
  KDNExpandUtil::RelatedFilesServices::Set(nullptr);
  PartsAnswer("D1", {"PA", "PB"});
  EXPECT_EQ("ok", Outcome(KDNExpandUtil::GetRelatedPdmNodes(spDrawing, &Parts, nullptr, TRUE)));
  EXPECT_EQ("PA PB", KeysOf(Parts));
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

}  // namespace kdn_graph_related_files_test
