// The tree nodes of the open PDM windows that show a product below the root
// level, their highlight, the CATIA-file nodes of the product, and the round
// trip product -> tree node -> product over the real product structure (an
// instance seen below another instance is an object of its own), the real
// load registry and a real PDM window tree shown in a window of the layout.

#include <cstdint>
#include <filesystem>
#include <string>

#include "KDNStubKdnFrmWindow.h"
#include "../../KDNModelASMPRODUCT.m/LocalInterfaces/KDNELinkToKdnOnASMPRODUCT.h"
#include "../KDNModelRepNodeCont/KDNRepTreeProductTestSupport.h"
#include "../KDNModelRepNodeCont/KDNRepTreeTestSupport.h"
#include "CATApplicationFrame.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATDocumentType.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmNavigGraphicWindow.h"
#include "CATFrmWindow.h"
#include "CATHSO.h"
#include "CATIEditor.h"
#include "CATMetaClass.h"
#include "CATPathElement.h"
#include "CATSessionServices.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNILinkToPsn.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNStubGlobal.h"

namespace linktokdn_highlight_test {

bool IsPdmWindow(CATBaseUnknown* pObject) {
  CATFrmWindow* pWindow = dynamic_cast<CATFrmWindow*>(pObject);
  CATFrmEditor* pEditor = pWindow ? pWindow->GetEditor() : nullptr;
  CATDocument* pDocument = pEditor ? pEditor->GetDocument() : nullptr;
  return pDocument && pDocument->GetType() == "KDNDoc";
}

// The PDM document type, as far as new documents go.
class PdmDocType : public CATDocumentType {
 public:
  HRESULT InitNew(CATDocument&) override { return S_OK; }
  HRESULT Read(CATDocument&, const CATDocumentRecords&, const CATUnicodeString&) override { return S_OK; }
  HRESULT Write(CATDocument&, CATDocumentRecords&) override { return S_OK; }
};

}  // namespace linktokdn_highlight_test

// The PDM-window data of the windows of "KDNDoc" documents (only those
// answer): the tree-node container the window shows.
class LinkHighlightTestPdmWindow : public KDNStubKdnFrmWindow {
  CATDeclareClass;
};
CATImplementClass(LinkHighlightTestPdmWindow, DataExtension, CATBaseUnknown, CATFrmWindow);
static const int kLinkHighlightTestPdmWindowRegistered = (CATRegisterClassInterface(
    LinkHighlightTestPdmWindow::MetaObject(), IID_KDNIKdnFrmWindow,
    [](CATBaseUnknown* p) -> void* {
      LinkHighlightTestPdmWindow* pExtension = dynamic_cast<LinkHighlightTestPdmWindow*>(p);
      if (!pExtension || !linktokdn_highlight_test::IsPdmWindow(pExtension->GetImpl())) return nullptr;
      return static_cast<void*>(static_cast<KDNIKdnFrmWindow*>(pExtension));
    }), 0);

// The session object on the application frame while a test of this file
// runs: the session's PDM node container (the frame is preferred over the
// stand-in of the node fixture).
class LinkHighlightTestGlobal : public KDNStubGlobal {
  CATDeclareClass;

 public:
  inline static KDNIPdmNodeCont* s_pIPdmNodeCont = nullptr;  // not owned
  HRESULT GetGlobalPdmNodeContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont) override {
    if (!pspIPdmNodeCont || !s_pIPdmNodeCont) return E_FAIL;
    *pspIPdmNodeCont = s_pIPdmNodeCont;
    return S_OK;
  }
};
CATImplementClass(LinkHighlightTestGlobal, DataExtension, CATBaseUnknown, CATApplicationFrame);
static const int kLinkHighlightTestGlobalRegistered = (CATRegisterClassInterface(
    LinkHighlightTestGlobal::MetaObject(), IID_KDNIGlobal,
    [](CATBaseUnknown* p) -> void* {
      LinkHighlightTestGlobal* pExtension = dynamic_cast<LinkHighlightTestGlobal*>(p);
      if (!pExtension || !LinkHighlightTestGlobal::s_pIPdmNodeCont) return nullptr;
      return static_cast<void*>(static_cast<KDNIGlobal*>(pExtension));
    }), 0);

namespace linktokdn_highlight_test {

using kdn_model_pdm_test::KdnInfoXml;
using kdn_rep_tree_test::RootOf;
using kdn_rep_tree_test::Same;
using kdn_rep_tree_test::TreeObj;
using kdn_rep_tree_test::TreeRel;

// BOM session. PDM: TOP -RA "SUB.1"-> SUB -RC "LEAF.1"-> LEAF, and LEAF's
// CATIA file F ("LEAF.CATPart") through the document relation RF; a PDM
// window (a window of the layout) shows that tree. CATIA: the product
// document TOP with the component SUB (instance SUB.1) and below it the
// part LEAF (LEAF.CATPart) placed as LEAF.1, seen from TOP as the
// occurrence m_spLeaf below SUB.1; a window shows TOP.
class LinkHighlightTest : public RepTreeTest {
 protected:
  void SetUp() override {
    StartInteractiveSession();
    kdn_current_schema_test::SchemaXml Schema = kdn_model_pdm_test::PdmSchemaXml(
        "<object name=\"CATPart\" displayName=\"CATPart\" icon=\"I_KdnDocument\"/>");
    // Relation nodes show their relationship's name.
    Schema.Replace("icon=\"I_KdnPartBom\" createAllowed=\"true\" expandAllowed=\"true\"/>",
                   "icon=\"I_KdnPartBom\" createAllowed=\"true\" expandAllowed=\"true\">"
                   "<leftToRightRelationship name=\"BOM\" displayName=\"BOM\"/>"
                   "<rightToLeftRelationship name=\"UsedIn\" displayName=\"UsedIn\"/>"
                   "<leftObject name=\"Assembly\"/><rightObject name=\"Assembly\"/></relation>");
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(Schema)));
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"},
                                     {"BomPartStructRelType", "Part BOM"},
                                     {"CatiaDocStructRelType", "Part Document"},
                                     {"CadDocStructMainClass", "Part Document"},
                                     {"UseNonBom3DCadDocs", "false"},
                                     {"CATProductType", "CATProduct"},
                                     {"CATPartType", "CATPart"},
                                     {"CATDrawingType", "CATDrawing"}}));
    auto Part = [](const char* iKey) { return TreeObj(iKey, "Assembly", KdnInfoXml({{"CatiaPartNumber", iKey}})); };
    ASSERT_EQ(S_OK, Read(Part("TOP") + Part("SUB") + Part("LEAF") +
                         TreeObj("F", "CATPart",
                                 KdnInfoXml({{"CatiaFileName", "LEAF.CATPart"}, {"CatiaPartNumber", "LEAF"}})) +
                         TreeRel("RA", "TOP", "SUB", KdnInfoXml({{"CatiaInstanceName", "SUB.1"}})) +
                         TreeRel("RC", "SUB", "LEAF", KdnInfoXml({{"CatiaInstanceName", "LEAF.1"}})) +
                         TreeRel("RF", "LEAF", "F", KdnInfoXml({}), "Part Document")));
    m_spCont = NewCont();
    const CATListValKDNNodeRelationInfo Rels =
        kdn_rep_tree_test::Relations({{"Part BOM", "LEFT_TO_RIGHT"}, {"Part Document", "LEFT_TO_RIGHT"}});
    Stamp({"TOP", "SUB", "LEAF", "F", "RA", "RC", "RF"});
    ASSERT_EQ(S_OK, m_spCont->UpdateRepTrees(Pdm("TOP"), &Rels, FALSE, NULL, NULL, TRUE));
    ASSERT_EQ(
        "TOP\n  RA [Part BOM >]\n    SUB\n      RC [Part BOM >]\n        LEAF\n          RF [Part Document >]\n"
        "            F\n",
        kdn_rep_tree_test::PrintTrees(m_spCont));
    m_pPdmWindow = PdmWindow(m_spCont);
    ASSERT_NE(nullptr, m_pPdmWindow);

    // The products; the part is a file of its own.
    m_Folder = std::filesystem::temp_directory_path() /
               ("kdn-linkhighlight-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(m_Folder);
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", m_pLeafDoc));
    RootOf(m_pLeafDoc)->SetPartNumber("LEAF");
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*m_pLeafDoc, (m_Folder / "LEAF.CATPart").string().c_str()));
    ASSERT_EQ(S_OK, CATDocumentServices::New("Product", m_pTopDoc));
    m_spTop = RootOf(m_pTopDoc);
    ASSERT_TRUE(!!m_spTop);
    m_spTop->SetPartNumber("TOP");
    m_spSub1 = m_spTop->AddProduct(CATUnicodeString("SUB"));
    ASSERT_TRUE(!!m_spSub1);
    m_spLeaf = m_spSub1->AddProduct(RootOf(m_pLeafDoc));
    ASSERT_TRUE(!!m_spLeaf);
    CATUnicodeString usName;
    ASSERT_EQ(S_OK, m_spLeaf->GetPrdInstanceName(usName));
    ASSERT_EQ("LEAF.1", usName.ConvertToStdString());
    ASSERT_TRUE(Same(m_spLeaf->GetFatherProduct(), m_spSub1)) << "the part seen from TOP, below SUB.1";
    m_pProductWindow = CATIEditor_var(m_pTopDoc)->GetEditor()->CreateDefaultWindow();

    // The registry links each part number to its PDM part, as a load does.
    for (const char* Key : {"TOP", "SUB", "LEAF"}) ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(Pdm(Key)));
  }
  // What both sessions start from: an empty load registry, interactive
  // mode, the session object answering with the PDM node container, and an
  // application frame that knows the PDM document type.
  void StartInteractiveSession() {
    RepTreeTest::SetUp();
    g_KDNLoadManager.Init();
    KDNGlobVarsUtil::UnSetUseBatchMode();
    LinkHighlightTestGlobal::s_pIPdmNodeCont = m_spPdmCont;
    CATApplicationFrame::CreateFrame();
    CATDocumentType::Register("KDNDoc", "KDNDocument", new PdmDocType());
  }
  void TearDown() override {
    m_spTop = m_spSub1 = m_spLeaf = NULL_var;
    if (m_pPdmWindow) m_pPdmWindow->GetEditor()->GetHSO()->Empty();
    if (!!m_spCont) m_spCont->SetKdnFrmWindowPtrToNull();
    m_spCont = NULL_var;
    CATApplicationFrame::DeleteFrame();
    LinkHighlightTestGlobal::s_pIPdmNodeCont = nullptr;
    Delete_Session("linktokdn-highlight");
    m_pTopDoc = m_pLeafDoc = m_pPdmDoc = nullptr;
    m_pPdmWindow = m_pProductWindow = nullptr;
    g_KDNLoadManager.Init();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    std::error_code ec;
    std::filesystem::remove_all(m_Folder, ec);
    RepTreeTest::TearDown();
  }

  // A window of a new PDM document showing the container's trees.
  CATFrmWindow* PdmWindow(const KDNIRepNodeCont_var& spCont) {
    EXPECT_EQ(S_OK, CATDocumentServices::New("KDNDocument", m_pPdmDoc));
    if (!m_pPdmDoc) return nullptr;
    CATFrmNavigGraphicWindow* pWindow =
        new CATFrmNavigGraphicWindow("PDM window", nullptr, CATIEditor_var(m_pPdmDoc)->GetEditor());
    // (made in the layout, which holds it)
    KDNIKdnFrmWindow_var spKdnWindow(pWindow);
    EXPECT_TRUE(!!spKdnWindow);
    if (!spKdnWindow) return nullptr;
    KDNIRepNodeCont_var spShown = spCont;
    spKdnWindow->SetRepNodeContainer(&spShown);
    EXPECT_EQ(S_OK, spCont->SetKdnFrmWindowPtr(pWindow));
    return pWindow;
  }

  static KDNELinkToKdnOnASMPRODUCT* Ext(const CATIProduct_var& spProduct) {
    KDNILinkToKdn_var spLink(spProduct);
    KDNILinkToKdn* pLink = spLink;
    return dynamic_cast<KDNELinkToKdnOnASMPRODUCT*>(pLink);
  }
  static std::string Keys(const CATListValCATBaseUnknown_var& RepNodes) { return kdn_rep_tree_test::PdmKeys(RepNodes); }
  // The PDM keys of the tree nodes highlighted in the PDM window: "LEAF,F".
  std::string HighlightedInPdmWindow() const {
    std::string Out;
    CATHSO* pHSO = m_pPdmWindow->GetEditor()->GetHSO();
    for (int i = 1; i <= pHSO->GetSize(); i++) {
      const CATPathElement* pPath = dynamic_cast<const CATPathElement*>(pHSO->GetElement(i));
      std::string Key = "?";
      if (pPath && pPath->GetSize() > 0) {
        CATUnicodeString usKey;
        KDNIRepNode_var spRep((*pPath)[pPath->GetSize() - 1]);
        if (!!spRep && SUCCEEDED(spRep->GetPdmNodeKey(&usKey, FALSE))) Key = usKey.ConvertToStdString();
      }
      Out += (Out.empty() ? "" : ",") + Key;
    }
    return Out;
  }
  static CATFrmWindow* CurrentWindow() { return CATFrmLayout::GetCurrentLayout()->GetCurrentWindow(); }

  KDNIRepNodeCont_var m_spCont;
  CATDocument* m_pPdmDoc = nullptr;
  CATDocument* m_pTopDoc = nullptr;
  CATDocument* m_pLeafDoc = nullptr;
  CATFrmWindow* m_pPdmWindow = nullptr;
  CATFrmWindow* m_pProductWindow = nullptr;
  CATIProduct_var m_spTop, m_spSub1, m_spLeaf;
  std::filesystem::path m_Folder;
};

TEST_F(LinkHighlightTest, TheTreeNodesOfProductsBelowTheRootAreFoundInTheWindowThatShowsTheRootPart) {
  struct Row {
    const char* name;
    CATIProduct_var product;
    const char* nodes;
  } Rows[] = {
      {"root product: the root node itself", m_spTop, "TOP"},
      {"instance below the root", m_spSub1, "RA"},
      {"occurrence two levels down", m_spLeaf, "RC"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    KDNELinkToKdnOnASMPRODUCT* pExt = Ext(r.product);
    ASSERT_NE(nullptr, pExt);
    CATListValCATBaseUnknown_var Nodes;
    CATFrmWindow* pWindow = nullptr;
    ASSERT_EQ(S_OK, pExt->GetCorrespondingProdStrucRepNodes(&Nodes, &pWindow));
    EXPECT_EQ(r.nodes, Keys(Nodes));
    EXPECT_EQ(m_pPdmWindow, pWindow);
    // The list is appended to; a window already given is kept.
    CATFrmWindow* pKept = m_pProductWindow;
    ASSERT_EQ(S_OK, pExt->GetCorrespondingProdStrucRepNodes(&Nodes, &pKept));
    EXPECT_EQ(std::string(r.nodes) + "|" + r.nodes, Keys(Nodes));
    EXPECT_EQ(m_pProductWindow, pKept);
  }
  // Required output.
  EXPECT_EQ("AssertionFailedERR_1003 pProdStrucRepNodes != NULL",
            ErrorOf(Ext(m_spLeaf)->GetCorrespondingProdStrucRepNodes(NULL, NULL)));
}

TEST_F(LinkHighlightTest, HighlightMarksTheObjectOfTheRelationNodeAndActivatesThePdmWindow) {
  const KDNILinkToKdn_var spLink(m_spLeaf);
  ASSERT_TRUE(!!spLink);
  // An earlier highlight in the PDM window.
  ASSERT_EQ(S_OK, RepOf(m_spCont, "TOP")->Highlight(TRUE, FALSE));
  ASSERT_EQ("TOP", HighlightedInPdmWindow());

  // Added to the earlier highlight, no window activated.
  CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(m_pProductWindow);
  ASSERT_EQ("", ErrorOf(spLink->HighlightProdStrucNode(FALSE, FALSE, NULL)));
  EXPECT_EQ("TOP,LEAF", HighlightedInPdmWindow()) << "a relation node is highlighted through its object";
  EXPECT_EQ(m_pProductWindow, CurrentWindow());

  // Emptied first, the PDM window made current and handed out.
  CATFrmWindow* pWindow = nullptr;
  ASSERT_EQ(S_OK, spLink->HighlightProdStrucNode(TRUE, TRUE, &pWindow));
  EXPECT_EQ("LEAF", HighlightedInPdmWindow());
  EXPECT_EQ(m_pPdmWindow, pWindow);
  EXPECT_EQ(m_pPdmWindow, CurrentWindow());

  // The instance one level up.
  ASSERT_EQ(S_OK, KDNILinkToKdn_var(m_spSub1)->HighlightProdStrucNode(FALSE, FALSE, NULL));
  EXPECT_EQ("LEAF,SUB", HighlightedInPdmWindow());
}

// A product that no PDM-window node shows (the window closed, the instance
// renamed) is "not found": a plain failure without error object, nothing
// highlighted.
TEST_F(LinkHighlightTest, AProductNoTreeNodeShowsIsAPlainFailureAndHighlightsNothing) {
  ASSERT_EQ(S_OK, RepOf(m_spCont, "TOP")->Highlight(TRUE, FALSE));
  const KDNILinkToKdn_var spLink(m_spLeaf);

  // Renamed in CATIA: the descent finds no relation with that instance name.
  ASSERT_EQ(S_OK, m_spSub1->SetPrdInstanceName("SUB.9"));
  CATListValCATBaseUnknown_var Nodes;
  ASSERT_EQ(S_OK, Ext(m_spLeaf)->GetCorrespondingProdStrucRepNodes(&Nodes, NULL));
  EXPECT_EQ(0, Nodes.Size()) << "a root that cannot be descended is skipped";
  HRESULT hr = spLink->HighlightProdStrucNode(TRUE, TRUE, NULL);
  EXPECT_EQ(E_FAIL, hr);
  EXPECT_FALSE(HasError(hr)) << ErrorOf(hr);
  EXPECT_EQ("TOP", HighlightedInPdmWindow());
  ASSERT_EQ(S_OK, m_spSub1->SetPrdInstanceName("SUB.1"));

  // No PDM window shows the root part.
  m_spTop->SetPartNumber("OTHER");
  hr = Ext(m_spLeaf)->GetCorrespondingProdStrucRepNodes(&Nodes, NULL);
  EXPECT_EQ(E_FAIL, hr);
  EXPECT_FALSE(HasError(hr)) << ErrorOf(hr);
  hr = spLink->HighlightProdStrucNode(TRUE, TRUE, NULL);
  EXPECT_EQ(E_FAIL, hr);
  EXPECT_FALSE(HasError(hr)) << ErrorOf(hr);
  EXPECT_EQ("TOP", HighlightedInPdmWindow());
}

TEST_F(LinkHighlightTest, RoundTripFromAnOccurrenceToItsTreeNodeAndBackToTheSameObject) {
  // Product -> tree node.
  CATListValCATBaseUnknown_var Nodes;
  ASSERT_EQ(S_OK, Ext(m_spLeaf)->GetCorrespondingProdStrucRepNodes(&Nodes, NULL));
  ASSERT_EQ("RC", Keys(Nodes));
  // The relation node stands for the instance; its object node leads back.
  CATListValCATBaseUnknown_var Children;
  ASSERT_EQ(S_OK, KDNIRepNode_var(Nodes[1])->GetDirectChildren(&Children, FALSE));
  ASSERT_EQ(1, Children.Size());
  for (const CATBaseUnknown_var& spTreeNode : {Nodes[1], Children[1]}) {
    const KDNILinkToPsn_var spBack(spTreeNode);
    ASSERT_TRUE(!!spBack);
    CATBoolean bExist = FALSE;
    CATListValCATBaseUnknown_var Products;
    CATFrmWindow* pWindow = nullptr;
    ASSERT_EQ(S_OK, spBack->CorrespondingPsnNodesExist(&bExist, &Products, &pWindow));
    ASSERT_TRUE(bExist);
    ASSERT_EQ(1, Products.Size());
    EXPECT_TRUE(Same(Products[1], m_spLeaf)) << "the occurrence below SUB.1, not the instance SUB holds";
    EXPECT_EQ(m_pProductWindow, pWindow);
  }

  // Back in CATIA: the occurrence highlighted in the product window.
  CATFrmWindow* pWindow = nullptr;
  ASSERT_EQ(S_OK, KDNILinkToPsn_var(Children[1])->HighlightPsnNodes(TRUE, TRUE, &pWindow));
  EXPECT_EQ(m_pProductWindow, pWindow);
  EXPECT_EQ(m_pProductWindow, CurrentWindow());
  CATHSO* pHSO = m_pProductWindow->GetEditor()->GetHSO();
  ASSERT_EQ(1, pHSO->GetSize());
  const CATPathElement* pPath = dynamic_cast<const CATPathElement*>(pHSO->GetElement(1));
  ASSERT_TRUE(pPath && pPath->GetSize() > 0);
  EXPECT_TRUE(Same((*pPath)[pPath->GetSize() - 1], m_spLeaf));
  pHSO->Empty();
}

TEST_F(LinkHighlightTest, TheCatiaFileNodesOfAProductAreThoseBelowItsPartNodeAndAreHighlighted) {
  KDNELinkToKdnOnASMPRODUCT* pExt = Ext(m_spLeaf);
  CATListValCATBaseUnknown_var FileNodes;
  FileNodes.Append(RepOf(m_spCont, "TOP"));
  ASSERT_EQ(S_OK, pExt->GetCorrespondingCatiaFileRepNodes(&FileNodes));
  EXPECT_EQ("F", Keys(FileNodes)) << "the list is replaced";

  // Below a part node only; never below its sub-parts.
  CATListValCATBaseUnknown_var Related;
  ASSERT_EQ(S_OK, pExt->GetRelatedCatiaFileNodes(RepOf(m_spCont, "RC"), "LEAF.CATPart", &Related));
  EXPECT_EQ("F", Keys(Related));
  ASSERT_EQ(S_OK, pExt->GetRelatedCatiaFileNodes(RepOf(m_spCont, "SUB"), "LEAF.CATPart", &Related));
  EXPECT_EQ("", Keys(Related));
  const HRESULT hr = pExt->GetRelatedCatiaFileNodes(RepOf(m_spCont, "F"), "LEAF.CATPart", &Related);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_FALSE(HasError(hr)) << "a node that shows no part is a plain failure";

  ASSERT_EQ(S_OK, RepOf(m_spCont, "TOP")->Highlight(TRUE, FALSE));
  const KDNILinkToKdn_var spLink(m_spLeaf);
  ASSERT_EQ(S_OK, spLink->HighlightCatiaFileNode(FALSE, FALSE, NULL));
  EXPECT_EQ("TOP,F", HighlightedInPdmWindow());
  ASSERT_EQ(S_OK, spLink->HighlightCatiaFileNode(TRUE, FALSE, NULL));
  EXPECT_EQ("F", HighlightedInPdmWindow());

  // Shown nowhere: a plain failure, nothing touched.
  m_spTop->SetPartNumber("OTHER");
  CATFrmWindow* pUntouched = m_pProductWindow;
  const HRESULT hrNone = spLink->HighlightCatiaFileNode(TRUE, TRUE, &pUntouched);
  EXPECT_TRUE(FAILED(hrNone));
  EXPECT_FALSE(HasError(hrNone));
  EXPECT_EQ(m_pProductWindow, pUntouched);
  EXPECT_EQ("F", HighlightedInPdmWindow());
}

// CAD-structure session (no BOM part structure, no CAD instances). PDM: the
// CATIA files TOP.CATProduct -R1 "SUB.1"-> SUB.CATProduct -R2 "LEAF.1"->
// LEAF.CATPart, shown in the PDM window with TOP.CATProduct as its root.
// CATIA: the three files saved, TOP holding SUB as SUB.1 and SUB holding LEAF
// as LEAF.1; m_spLeaf is LEAF.1 below SUB.1.
class LinkFileHighlightTest : public LinkHighlightTest {
 protected:
  void SetUp() override {
    StartInteractiveSession();
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_rep_tree_test::CadFilesSchemaXml())));
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseCadInstance", "false"},
                                     {"CatiaDocStructRelType", "CAD Structure"},
                                     {"CadDocStructMainClass", "CAD Structure"},
                                     {"CATProductType", "CATProduct"},
                                     {"CATPartType", "CATPart"},
                                     {"CATDrawingType", "CATDrawing"}}));
    ASSERT_EQ(S_OK, Read(kdn_rep_tree_test::CadFilesXml()));
    m_spCont = NewCont();
    const CATListValKDNNodeRelationInfo Rels = kdn_rep_tree_test::Relations({{"CAD Structure", "LEFT_TO_RIGHT"}});
    Stamp({"FT", "FS", "FL", "R1", "R2"});
    ASSERT_EQ(S_OK, m_spCont->UpdateRepTrees(Pdm("FT"), &Rels, FALSE, NULL, NULL, TRUE));
    m_pPdmWindow = PdmWindow(m_spCont);
    ASSERT_NE(nullptr, m_pPdmWindow);

    m_Folder = std::filesystem::temp_directory_path() /
               ("kdn-linkfilehighlight-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(m_Folder);
    CATDocument* pSubDoc = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", m_pLeafDoc));
    RootOf(m_pLeafDoc)->SetPartNumber("LEAF");
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*m_pLeafDoc, (m_Folder / "LEAF.CATPart").string().c_str()));
    ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pSubDoc));
    RootOf(pSubDoc)->SetPartNumber("SUB");
    ASSERT_TRUE(!!RootOf(pSubDoc)->AddProduct(RootOf(m_pLeafDoc)));
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pSubDoc, (m_Folder / "SUB.CATProduct").string().c_str()));
    ASSERT_EQ(S_OK, CATDocumentServices::New("Product", m_pTopDoc));
    m_spTop = RootOf(m_pTopDoc);
    m_spTop->SetPartNumber("TOP");
    m_spSub1 = m_spTop->AddProduct(RootOf(pSubDoc));
    ASSERT_TRUE(!!m_spSub1);
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*m_pTopDoc, (m_Folder / "TOP.CATProduct").string().c_str()));
    CATListValCATBaseUnknown_var* pBelowSub1 = m_spSub1->GetChildren("CATIProduct");
    ASSERT_TRUE(pBelowSub1 && pBelowSub1->Size() == 1);
    m_spLeaf = (*pBelowSub1)[1];
    delete pBelowSub1;
    m_pProductWindow = CATIEditor_var(m_pTopDoc)->GetEditor()->CreateDefaultWindow();
  }
};

TEST_F(LinkFileHighlightTest, InACadStructureSessionTheFileNodeIsFoundByInstanceNamesBelowTheWindowsRootFile) {
  const KDNILinkToKdn_var spLink(m_spLeaf);
  ASSERT_TRUE(!!spLink);
  ASSERT_EQ(S_OK, RepOf(m_spCont, "FT")->Highlight(TRUE, FALSE));

  // Without a window pointer nothing is activated.
  CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(m_pProductWindow);
  ASSERT_EQ(S_OK, spLink->HighlightCatiaFileNode(FALSE, TRUE, NULL));
  EXPECT_EQ("FT,FL", HighlightedInPdmWindow());
  EXPECT_EQ(m_pProductWindow, CurrentWindow());

  // The window of the node found, activated on request.
  CATFrmWindow* pWindow = nullptr;
  ASSERT_EQ(S_OK, spLink->HighlightCatiaFileNode(TRUE, TRUE, &pWindow));
  EXPECT_EQ("FL", HighlightedInPdmWindow());
  EXPECT_EQ(m_pPdmWindow, pWindow);
  EXPECT_EQ(m_pPdmWindow, CurrentWindow());

  // The instance one level up.
  ASSERT_EQ(S_OK, KDNILinkToKdn_var(m_spSub1)->HighlightCatiaFileNode(TRUE, FALSE, NULL));
  EXPECT_EQ("FS", HighlightedInPdmWindow());

  // Renamed in CATIA: no node is found; success, nothing highlighted.
  ASSERT_EQ(S_OK, m_spSub1->SetPrdInstanceName("SUB.9"));
  pWindow = m_pProductWindow;
  ASSERT_EQ(S_OK, spLink->HighlightCatiaFileNode(TRUE, TRUE, &pWindow));
  EXPECT_EQ("FS", HighlightedInPdmWindow());
}

}  // namespace linktokdn_highlight_test
