// The PDM status decoration of CATIA's product tree: variants by document
// state, the decoration of documents without PDM node, products, components
// and documents.

#include "CATILinkableObject.h"
#include "CATIPrdProperties.h"
#include "CATMetaClass.h"
#include "KDNDocUtil.h"
#include "KDNGraphDocPropsFixture.h"
#include "KDNILinkToKdn.h"
#include "KDNNavigUtil.h"

// A product of the tree: its reference, the document that holds it, its
// "Default" representation's document and its PDM links, as the test sets
// them.
class KDNNvTestProduct : public CATIProduct, public CATILinkableObject, public KDNILinkToKdn {
  CATDeclareClass;

 public:
  static KDNNvTestProduct* New() { return new KDNNvTestProduct(); }
  CATDocument* m_pDoc = nullptr;
  CATDocument* m_pRepDoc = nullptr;
  CATIProduct_var m_spReference;
  KDNIPdmNode_var m_spFileNode;  // CatiaFilePdmNodeExists
  KDNIPdmNode_var m_spStrucRel;  // FileStrucPdmNodeExists
  CATBoolean m_bNameOrVersionDiffers = FALSE;

  CATUnicodeString GetPartNumber() const override { return "PN"; }
  HRESULT GetPrdInstanceName(CATUnicodeString&) const override { return E_FAIL; }
  HRESULT IsReference() const override { return S_OK; }
  CATIProduct_var GetReferenceProduct() override { return m_spReference; }
  HRESULT GetShapeRep(CATILinkableObject_var& oShapeRep, const CATUnicodeString& iShapeName, CATPrdRepType,
                      CATBoolean, CATBoolean) override {
    if (!m_pRepDoc || iShapeName != "Default") return E_FAIL;
    KDNNvTestProduct* pRep = New();
    pRep->m_pDoc = m_pRepDoc;
    oShapeRep = CATILinkableObject_var(static_cast<CATILinkableObject*>(pRep));
    pRep->Release();
    return S_OK;
  }
  CATDocument* GetDocument() override { return m_pDoc; }
  HRESULT CatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode, CATBoolean) override {
    *pbExists = !!m_spFileNode;
    *pspIPdmNode = m_spFileNode;
    return S_OK;
  }
  HRESULT FileStrucPdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode,
                                 CATBoolean* pbNameOrVersionDiffers) override {
    *pbExists = !!m_spStrucRel;
    *pspIPdmNode = m_spStrucRel;
    *pbNameOrVersionDiffers = m_bNameOrVersionDiffers;
    return S_OK;
  }
  HRESULT ProdStrucPdmNodeExists(CATBoolean*, KDNIPdmNode_var*, KDNIPdmObjNode_var*) override { return E_NOTIMPL; }
  HRESULT HighlightProdStrucNode(CATBoolean, CATBoolean, CATFrmWindow**) override { return E_NOTIMPL; }
  HRESULT HighlightCatiaFileNode(CATBoolean, CATBoolean, CATFrmWindow**) override { return E_NOTIMPL; }
  HRESULT CorrespondingPdmNodesExist(CATBoolean*, KDNIPdmRelNode_var*, KDNIPdmObjNode_var*,
                                     KDNIPdmObjNode_var*) override {
    return E_NOTIMPL;
  }
  HRESULT SetCatiaPartNumberForLink(const CATUnicodeString&) override { return E_NOTIMPL; }
  HRESULT GetCatiaPartNumberForLink(CATUnicodeString*, CATBoolean, CATBoolean*) override { return E_NOTIMPL; }
};

CATImplementClass(KDNNvTestProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, KDNNvTestProduct);
CATImplementBOA(CATILinkableObject, KDNNvTestProduct);
CATImplementBOA(KDNILinkToKdn, KDNNvTestProduct);

namespace kdn_graph_docprops {
namespace {

class NavigStatus : public GraphDocPropsTest {
 protected:
  void SetUp() override {
    GraphDocPropsTest::SetUp();
    KDNNavigUtil::ResetNotInPdmDecoration();
  }
  void TearDown() override {
    KDNNavigUtil::ResetNotInPdmDecoration();
    m_Products.clear();
    GraphDocPropsTest::TearDown();
  }
  KDNNvTestProduct* Product() {
    KDNNvTestProduct* pProduct = KDNNvTestProduct::New();
    m_Products.push_back(CATIProduct_var(static_cast<CATIProduct*>(pProduct)));
    pProduct->Release();
    return pProduct;
  }
  // "<node text>/<tooltip>/<icon>" of the document form (preset "n/t/i").
  std::string OfDocument(CATDocument* pDoc, std::string* pPlacement = nullptr) {
    CATUnicodeString usText = "n", usTip = "t", usIcon = "i";
    int iX = 0, iY = 0, iMode = 0;
    const HRESULT hr = KDNNavigUtil::GetPdmStatusInfo(pDoc, &usText, &usTip, &usIcon, &iX, &iY, &iMode);
    if (FAILED(hr)) return Out(hr);
    if (pPlacement) *pPlacement = std::to_string(iX) + "," + std::to_string(iY) + "," + std::to_string(iMode);
    return usText.ConvertToStdString() + "/" + usTip.ConvertToStdString() + "/" + usIcon.ConvertToStdString();
  }
  std::string OfProduct(KDNNvTestProduct* pProduct, CATBoolean bComponent, int iReps) {
    CATUnicodeString usText = "n", usTip = "t", usIcon = "i";
    const HRESULT hr = KDNNavigUtil::GetPdmStatusInfo(CATIProduct_var(static_cast<CATIProduct*>(pProduct)),
                                                      bComponent, iReps, &usText, &usTip, &usIcon);
    if (FAILED(hr)) return Out(hr);
    return usText.ConvertToStdString() + "/" + usTip.ConvertToStdString() + "/" + usIcon.ConvertToStdString();
  }
  std::vector<CATIProduct_var> m_Products;
};

// Entries with three, two and no variants; an empty second variant; a
// missing entry is an empty value (assigned as it is). The document of the
// session is modified when it is dirty and out of step with PDM when its root
// product's nomenclature differs from the node's; the load registry gives the
// node of the document.
TEST_F(NavigStatus, VariantsFollowTheDocumentState) {
  Read(Obj("F3", "CATPart",
           {{"KdnCadTreeNodeText", "norm|mod|unsync"}, {"KdnCadTreeHelpText", "tip"},
            {"KdnCadTreeIconName", "I1||I3"}, {"CatiaNomenclature", "N"}}) +
       Obj("F2", "CATPart", {{"KdnCadTreeNodeText", "norm|mod"}, {"CatiaNomenclature", "N"}}) +
       Obj("F0", "CATPart", {{"KdnCadTreeNodeText", "plain"}, {"KdnCadTreeIconName", "I"}, {"CatiaNomenclature", "N"}}));
  CATDocument* pDoc = OpenDoc("d.CATPart");
  CATIProduct_var spRoot;
  ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*pDoc, &spRoot));
  const CATIPrdProperties_var spRootProperties(spRoot);
  ASSERT_TRUE(!!spRootProperties);
  struct Row {
    const char* pcKey;
    bool bModified, bNotSynced;
    const char* pcExpected;
  } Rows[] = {{"F3", false, false, "norm/tip/I1"}, {"F3", true, false, "mod/tip/"},
              {"F3", false, true, "unsync/tip/I3"}, {"F2", false, true, "n//"},
              {"F2", true, true, "mod//"},        {"F0", true, true, "plain//I"}};
  for (const Row& Case : Rows) {
    Register(pDoc, N(Case.pcKey));
    ASSERT_EQ(S_OK, spRootProperties->SetNomenclature(Case.bNotSynced ? "changed in CATIA" : "N"));
    pDoc->SetDirty(Case.bModified ? TRUE : FALSE);
    std::string Placement;
    EXPECT_EQ(Case.pcExpected, OfDocument(pDoc, &Placement)) << Case.pcKey << Case.bModified << Case.bNotSynced;
    EXPECT_EQ("12,12,1", Placement);
  }
}

// Without PDM node: the session attribute's parts (a missing third part
// empty); nothing while the attribute is missing, and once read, a later
// change is not seen.
TEST_F(NavigStatus, DocumentsWithoutPdmNodeUseTheSessionDecorationReadOnce) {
  CATDocument* pDoc = OpenDoc("x.CATPart");
  EXPECT_EQ("n/t/i", OfDocument(pDoc));
  StoreSession({{"CadTreeIconInfoNotInPdm", "I_NotInPdm|not in PDM"}});
  EXPECT_EQ("not in PDM//I_NotInPdm", OfDocument(pDoc));
  StoreSession({{"CadTreeIconInfoNotInPdm", "I_Other|other|tip"}});
  EXPECT_EQ("not in PDM//I_NotInPdm", OfDocument(pDoc));

  // The mask's position is written only as a pair; its mode on its own.
  CATUnicodeString usText, usTip, usIcon;
  int iX = 0, iMode = 0;
  ASSERT_EQ(S_OK, KDNNavigUtil::GetPdmStatusInfo(pDoc, &usText, &usTip, &usIcon, &iX, nullptr, &iMode));
  EXPECT_EQ(0, iX);
  EXPECT_EQ(1, iMode);
}

// A name nobody registered is a document without PDM node (the registry's
// plain "none" is no failure of the decoration), as is a document whose file
// type has no PDM class and so no PDM file-object name.
TEST_F(NavigStatus, NameTheRegistryDoesNotKnowIsADocumentWithoutPdmNode) {
  Read(Obj("F", "CATPart", {{"KdnCadTreeNodeText", "F-norm"}}));
  Register(OpenDoc("known.CATPart"), N("F"));
  const std::string WithoutNode = OfDocument(OpenDoc("x.CATPart"));
  EXPECT_EQ("n/t/i", WithoutNode);
  EXPECT_EQ(WithoutNode, OfDocument(OpenDoc("y.catalog")));
  EXPECT_EQ("AssertionFailedERR_1003 pDoc != NULL", OfDocument(nullptr));
}

// A product: its file node, else the right end of its structure relation
// (when name and version agree); the state of its reference's document. A
// component without representation asks its reference document's root.
TEST_F(NavigStatus, ProductsAndComponentsFindTheirNodeAndDocument) {
  Read(Obj("F", "CATPart", {{"KdnCadTreeNodeText", "F-norm|F-mod"}}) +
       Obj("C", "CATPart",
           {{"KdnCadTreeNodeText", "C-norm|C-mod"}, {"CatiaFileName", "ref.CATPart"},
            {"KdnPdmFileObjInfo", "ref/CATPart"}, {"CatiaPartNumber", "REF"}}) +
       Obj("A", "Assembly") +
       Rel("S", "Part BOM", "A", "C"));
  CATDocument* pRefDoc = OpenDoc("ref.CATPart");
  pRefDoc->SetDirty(TRUE);
  KDNNvTestProduct* pRef = Product();
  pRef->m_pDoc = pRefDoc;
  KDNNvTestProduct* pProduct = Product();
  pProduct->m_spReference = CATIProduct_var(static_cast<CATIProduct*>(pRef));
  pProduct->m_spFileNode = N("F");
  EXPECT_EQ("F-mod//", OfProduct(pProduct, FALSE, 0));

  pProduct->m_spFileNode = NULL_var;
  pProduct->m_spStrucRel = N("S");
  EXPECT_EQ("C-mod//", OfProduct(pProduct, FALSE, 0));
  pProduct->m_bNameOrVersionDiffers = TRUE;
  EXPECT_EQ("n/t/i", OfProduct(pProduct, FALSE, 0));  // no node, no session decoration

  // A component with a "Default" representation: that document's state.
  CATDocument* pRepDoc = OpenDoc("rep.CATPart");
  pProduct->m_spFileNode = N("F");
  pProduct->m_pRepDoc = pRepDoc;
  EXPECT_EQ("F-norm//", OfProduct(pProduct, TRUE, 1));

  // A component without representation: the root of its reference's
  // document, whose PDM file the registry names by its part number.
  CATIProduct_var spRefRoot;
  ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*pRefDoc, &spRefRoot));
  spRefRoot->SetPartNumber("REF");
  pRefDoc->SetDirty(TRUE);
  ASSERT_EQ("ok", Out(g_KDNLoadManager.AddCatiaFilePdmItem(N("C"), nullptr, "REF", NULL_var, nullptr)));
  EXPECT_EQ("C-mod//", OfProduct(pProduct, TRUE, 0));
  pRef->m_pDoc = nullptr;
  EXPECT_EQ("AssertionFailedERR_1003 pDoc != NULL", OfProduct(pProduct, TRUE, 0));
}

}  // namespace
}  // namespace kdn_graph_docprops
