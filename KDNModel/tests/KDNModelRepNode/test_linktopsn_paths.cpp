// The link from a tree node of a PDM window to the CATIA products: the
// instance path of a tree node (parent part numbers and CATIA instance names
// of the relations above it, top first) and the answers when no product
// document is loaded.

#include "../KDNModelRepNodeCont/KDNRepTreeProductTestSupport.h"
#include "CATDocument.h"
#include "CATApplicationFrame.h"
#include "CATCallbackManager.h"
#include "CATDocumentServices.h"
#include "CATErrorMacros.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATListValKDNPartInstanceInfo.h"
#include "CATSessionServices.h"
#include "KDNErrorUtil.h"
#include "CATFrmNavigGraphicWindow.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNTraceUtil.h"
#include "KDNILinkToPsn.h"
#include "KDNPartInstanceInfo.h"
#include "KDNPdmSessionUtil.h"
#include "../KDNModelRepNodeCont/KDNRepTreeTestSupport.h"

namespace linktopsn_paths_test {

using kdn_model_pdm_test::KdnInfoXml;
using kdn_rep_tree_test::RootOf;
using kdn_rep_tree_test::Same;
using kdn_rep_tree_test::TreeObj;
using kdn_rep_tree_test::TreeRel;

// TOP (PN TOP) -RA "Sub.1"-> SUB (PN SUB) -RB (no instance name)-> MID (PN MID)
//   -RC "Leaf.1"-> LEAF (PN LEAF); DOC (a plain document) -RD "X.1"-> LOOSE (PN LOOSE);
// NOPN (a part without part number); PAIR (PN PAIR) -RM "Bolt.1", "Bolt.2"-> BOLT
// (PN BOLT), one relation for two instances.
class LinkToPsnPathTest : public RepTreeTest {
 protected:
  void SetUp() override {
    RepTreeTest::SetUp();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"},
                                     {"BomPartStructRelType", "Part BOM"},
                                     {"CatiaDocStructRelType", "Part Document"},
                                     {"CadDocStructMainClass", "Part Document"},
                                     {"UseNonBom3DCadDocs", "false"}}));
    auto Part = [](const char* iKey, const char* iPartNumber) {
      return TreeObj(iKey, "Assembly", KdnInfoXml({{"CatiaPartNumber", iPartNumber}}));
    };
    ASSERT_EQ(S_OK, Read(Part("TOP", "TOP") + Part("SUB", "SUB") + Part("MID", "MID") + Part("LEAF", "LEAF") +
                         TreeObj("DOC", "Document") + Part("LOOSE", "LOOSE") + TreeObj("NOPN", "Assembly") +
                         TreeRel("RA", "TOP", "SUB", KdnInfoXml({{"CatiaInstanceName", "Sub.1"}})) +
                         TreeRel("RB", "SUB", "MID", KdnInfoXml({})) +
                         TreeRel("RC", "MID", "LEAF", KdnInfoXml({{"CatiaInstanceName", "Leaf.1"}})) +
                         TreeRel("RD", "DOC", "LOOSE", KdnInfoXml({{"CatiaInstanceName", "X.1"}})) +
                         Part("PAIR", "PAIR") + Part("BOLT", "BOLT") +
                         TreeRel("RM", "PAIR", "BOLT",
                                 KdnInfoXml({{"CatiaMatrixIndices", "{1}{2}"},
                                             {"CatiaInstanceNames", "{Bolt.1}{Bolt.2}"}}))));
    m_spCont = NewCont();
    const CATListValKDNNodeRelationInfo Bom = kdn_rep_tree_test::Relations({{"Part BOM", "LEFT_TO_RIGHT"}});
    Stamp({"TOP", "SUB", "MID", "LEAF", "RA", "RB", "RC"});
    ASSERT_EQ(S_OK, m_spCont->UpdateRepTrees(Pdm("TOP"), &Bom, FALSE, NULL, NULL, TRUE));
    Stamp({"DOC", "LOOSE", "RD"});
    ASSERT_EQ(S_OK, m_spCont->UpdateRepTrees(Pdm("DOC"), &Bom, FALSE, NULL, NULL, TRUE));
    Stamp({"NOPN"});
    ASSERT_EQ(S_OK, m_spCont->UpdateRepTrees(Pdm("NOPN"), NULL, TRUE, NULL, NULL, TRUE));
    Stamp({"PAIR", "BOLT", "RM"});
    ASSERT_EQ(S_OK, m_spCont->UpdateRepTrees(Pdm("PAIR"), &Bom, FALSE, NULL, NULL, TRUE));
  }
  void TearDown() override {
    m_spCont = NULL_var;
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    RepTreeTest::TearDown();
  }
  KDNILinkToPsn_var Link(const std::string& iKey) { return KDNILinkToPsn_var(RepOf(m_spCont, iKey)); }

  // "part:name,name|part:name" of a path.
  static std::string Text(const CATListValKDNPartInstanceInfo& Path) {
    std::string Out;
    for (int i = 1; i <= Path.Size(); i++) {
      CATUnicodeString usPartNumber;
      CATListValCATUnicodeString Names;
      Path[i].GetInstanceInfo(&usPartNumber, &Names);
      Out += (i > 1 ? "|" : "") + usPartNumber.ConvertToStdString() + ":";
      for (int j = 1; j <= Names.Size(); j++) Out += (j > 1 ? "," : "") + Names[j].ConvertToStdString();
    }
    return Out;
  }

  KDNIRepNodeCont_var m_spCont;
};

TEST_F(LinkToPsnPathTest, ThePathRunsFromTheTopDownAndPassesOverLevelsWithoutInstanceNames) {
  struct Row {
    const char* node;
    const char* path;
    const char* start;
  } Rows[] = {
      {"LEAF", "TOP:Sub.1|MID:Leaf.1", "LEAF"},
      // A part-to-part relation node stands for the part below it.
      {"RC", "TOP:Sub.1|MID:Leaf.1", "LEAF"},
      {"SUB", "TOP:Sub.1", "SUB"},
      {"MID", "TOP:Sub.1", "MID"},
      {"TOP", "", "TOP"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.node);
    const KDNILinkToPsn_var spLink = Link(r.node);
    ASSERT_TRUE(!!spLink);
    CATListValKDNPartInstanceInfo Path;
    CATUnicodeString usStart = "as passed", usFileName = "as passed";
    EXPECT_EQ(S_OK, spLink->GetPathToRootObjInstanceInfo(&Path, &usStart, &usFileName));
    EXPECT_EQ(r.path, Text(Path));
    EXPECT_EQ(r.start, usStart.ConvertToStdString());
    // Part nodes name no file.
    EXPECT_EQ("as passed", usFileName.ConvertToStdString());
  }
}

TEST_F(LinkToPsnPathTest, APathThatCannotBeBuiltFailsAndLeavesTheCallersListAlone) {
  // Above LOOSE stands a plain document: no path leads through it.
  CATListValKDNPartInstanceInfo Path;
  KDNPartInstanceInfo Earlier;
  Earlier.SetInstanceInfo("EARLIER", CATListValCATUnicodeString());
  Path.Append(Earlier);
  CATUnicodeString usStart;
  const HRESULT hr = Link("LOOSE")->GetPathToRootObjInstanceInfo(&Path, &usStart, NULL);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_FALSE(HasError(hr));
  EXPECT_EQ("EARLIER:", Text(Path));

  // A part without the CATIA part number: the path is still built, the start
  // part number stays as passed.
  CATListValKDNPartInstanceInfo Empty;
  CATUnicodeString usKept = "kept";
  EXPECT_EQ(S_OK, Link("NOPN")->GetPathToRootObjInstanceInfo(&Empty, &usKept, NULL));
  EXPECT_EQ(0, Empty.Size());
  EXPECT_EQ("kept", usKept.ConvertToStdString());
}

TEST_F(LinkToPsnPathTest, WithoutALoadedProductDocumentNothingCorrespondsAndNothingFails) {
  for (const char* Key : {"TOP", "LEAF", "RC", "LOOSE", "RD"}) {
    SCOPED_TRACE(Key);
    CATBoolean bExist = TRUE;
    CATListValCATBaseUnknown_var Products;
    Products.Append(CATBaseUnknown_var(RepOf(m_spCont, "TOP")));
    CATFrmWindow* pWindow = NULL;
    EXPECT_EQ(S_OK, Link(Key)->CorrespondingPsnNodesExist(&bExist, &Products, &pWindow));
    EXPECT_FALSE(bExist);
    EXPECT_EQ(1, Products.Size()) << "the caller's list is replaced only when products are found";
    EXPECT_EQ(nullptr, pWindow);
    CATBoolean bOne = TRUE;
    CATIProduct_var spFirst;
    EXPECT_EQ(S_OK, Link(Key)->CorrespondingPsnNodeExists(&bOne, &spFirst));
    EXPECT_FALSE(bOne);
    EXPECT_TRUE(!spFirst);
  }
  // Highlighting what does not correspond is refused (callers test first).
  const HRESULT hr = Link("TOP")->HighlightPsnNodes(TRUE, FALSE, NULL);
  EXPECT_TRUE(FAILED(hr));
}

// CATIA holds the product documents the path is followed in: the top-most
// level whose part is the root of a loaded document is where the descent by
// instance names starts.
TEST_F(LinkToPsnPathTest, TheProductsAreFoundFromTheTopMostLoadedLevelDownByInstanceNames) {
  CATApplicationFrame::CreateFrame();
  CATDocument* pLastDoc = nullptr;
  auto NewProduct = [&pLastDoc](const char* iPartNumber) {
    CATDocument*& pDoc = pLastDoc;
    EXPECT_EQ(S_OK, CATDocumentServices::New("Product", pDoc));
    const CATIProduct_var spRoot = RootOf(pDoc);
    if (!!spRoot) spRoot->SetPartNumber(iPartNumber);
    return spRoot;
  };
  auto Place = [](const CATIProduct_var& spFather, const CATIProduct_var& spReference, const char* iName) {
    const CATIProduct_var spInstance = spFather->AddProduct(spReference);
    EXPECT_TRUE(!!spInstance) << iName;
    if (!!spInstance) EXPECT_EQ(S_OK, spInstance->SetPrdInstanceName(iName));
    return spInstance;
  };
  // "first product's part number/instance name" of what corresponds ("-" for
  // nothing), checked against the single-product answer.
  auto Found = [this](const char* iKey) -> std::string {
    CATBoolean bExist = FALSE;
    CATListValCATBaseUnknown_var Products;
    EXPECT_EQ(S_OK, Link(iKey)->CorrespondingPsnNodesExist(&bExist, &Products, NULL));
    CATBoolean bOne = 2;
    CATIProduct_var spFirst;
    EXPECT_EQ(S_OK, Link(iKey)->CorrespondingPsnNodeExists(&bOne, &spFirst));
    EXPECT_EQ(bExist, bOne);
    if (!bExist) return Products.Size() == 0 && !spFirst ? "-" : "stale output";
    EXPECT_TRUE(Same(Products[1], spFirst));
    std::string Text;
    for (int i = 1; i <= Products.Size(); i++) {
      const CATIProduct_var spProduct(Products[i]);
      CATUnicodeString usName;
      spProduct->GetPrdInstanceName(usName);
      Text += (i > 1 ? " " : "") + spProduct->GetPartNumber().ConvertToStdString() + "/" + usName.ConvertToStdString();
    }
    return Text;
  };

  // Only MID is loaded, holding LEAF as Leaf.1: the path of LEAF is followed
  // from there; TOP and SUB have no loaded level.
  const CATIProduct_var spLeaf = NewProduct("LEAF");
  const CATIProduct_var spMid = NewProduct("MID");
  const CATIProduct_var spLeaf1 = Place(spMid, spLeaf, "Leaf.1");
  EXPECT_EQ("LEAF/Leaf.1", Found("LEAF"));
  EXPECT_EQ("LEAF/Leaf.1", Found("RC")) << "the relation stands for the part below it";
  EXPECT_EQ("-", Found("SUB"));
  EXPECT_EQ("-", Found("TOP"));

  // TOP loaded as well, holding SUB as Sub.1: a node at the top is the root
  // itself, SUB is Sub.1. LEAF is now followed from TOP, where Sub.1 is no
  // MID: nothing corresponds.
  const CATIProduct_var spSub = NewProduct("SUB");
  const CATIProduct_var spTop = NewProduct("TOP");
  Place(spTop, spSub, "Sub.1");
  CATUnicodeString usTopName;
  spTop->GetPrdInstanceName(usTopName);
  EXPECT_EQ("TOP/" + usTopName.ConvertToStdString(), Found("TOP"));
  EXPECT_EQ("SUB/Sub.1", Found("SUB"));
  EXPECT_EQ("-", Found("LEAF"));

  // An instance renamed in CATIA is no longer found.
  CATListValCATBaseUnknown_var* pBelowTop = spTop->GetChildren("CATIProduct");
  ASSERT_TRUE(pBelowTop && pBelowTop->Size() == 1);
  const CATIProduct_var spSub1((*pBelowTop)[1]);
  delete pBelowTop;
  ASSERT_EQ(S_OK, spSub1->SetPrdInstanceName("Sub.9"));
  EXPECT_EQ("-", Found("SUB"));
  ASSERT_EQ(S_OK, spSub1->SetPrdInstanceName("Sub.1"));
  EXPECT_EQ("SUB/Sub.1", Found("SUB"));

  // The window that shows TOP's document is handed out when asked for, and
  // made current for the highlight on request; a window passed in is kept.
  CATDocument* pTopDoc = pLastDoc;
  CATDocument* pMidDoc = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pMidDoc));
  CATFrmWindow* pOther = CATIEditor_var(pMidDoc)->GetEditor()->CreateDefaultWindow();
  CATFrmWindow* pTopWindow = CATIEditor_var(pTopDoc)->GetEditor()->CreateDefaultWindow();
  ASSERT_TRUE(pOther && pTopWindow);
  CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pOther);
  CATBoolean bExist = FALSE;
  CATFrmWindow* pWindow = nullptr;
  ASSERT_EQ(S_OK, Link("SUB")->CorrespondingPsnNodesExist(&bExist, NULL, &pWindow));
  EXPECT_TRUE(bExist);
  EXPECT_EQ(pTopWindow, pWindow);
  pWindow = pOther;
  ASSERT_EQ(S_OK, Link("SUB")->CorrespondingPsnNodesExist(&bExist, NULL, &pWindow));
  EXPECT_EQ(pOther, pWindow) << "not looked up";
  CATFrmWindow* pHighlighted = nullptr;
  ASSERT_EQ(S_OK, Link("SUB")->HighlightPsnNodes(TRUE, FALSE, &pHighlighted));
  EXPECT_EQ(pTopWindow, pHighlighted);
  EXPECT_EQ(pOther, CATFrmLayout::GetCurrentLayout()->GetCurrentWindow());
  ASSERT_EQ(S_OK, Link("SUB")->HighlightPsnNodes(TRUE, TRUE, &pHighlighted));
  EXPECT_EQ(pTopWindow, CATFrmLayout::GetCurrentLayout()->GetCurrentWindow());

  // A CATIA error raised while the window is made current is traced; the
  // products are still highlighted and the window handed out.
  CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pOther);
  CATCallbackManager* pLayoutCallbacks = CATFrmLayout::GetCurrentLayout()->GetCallbackManager();
  const CATCallback Refusing = pLayoutCallbacks->AddCallback(
      nullptr, CATFrmWindow::WINDOW_ACTIVATED(),
      [](CATCallbackEvent, void*, CATNotification*, CATSubscriberData, CATCallback) {
        CATThrow(KDNErrorUtil::NewInternalError(KDNErrorUtil::AssertionFailedKey, "refused", __FILE__, __LINE__));
      },
      nullptr);
  ASSERT_NE(0, Refusing);
  pHighlighted = nullptr;
  EXPECT_EQ(S_OK, Link("SUB")->HighlightPsnNodes(TRUE, TRUE, &pHighlighted));
  EXPECT_EQ(pTopWindow, pHighlighted);
  pLayoutCallbacks->RemoveCallback(Refusing);

  // One relation for two instances: every instance it names is found, in
  // the father's child order, and no other instance of the part; a name
  // no longer in CATIA leaves the other one.
  const CATIProduct_var spBolt = NewProduct("BOLT");
  const CATIProduct_var spPair = NewProduct("PAIR");
  Place(spPair, spBolt, "Bolt.3");
  const CATIProduct_var spBolt2 = Place(spPair, spBolt, "Bolt.2");
  Place(spPair, spBolt, "Bolt.1");
  EXPECT_EQ("BOLT/Bolt.2 BOLT/Bolt.1", Found("BOLT"));
  ASSERT_EQ(S_OK, spBolt2->SetPrdInstanceName("Bolt.9"));
  EXPECT_EQ("BOLT/Bolt.1", Found("BOLT"));
  CATApplicationFrame::DeleteFrame();
  Delete_Session("linktopsn-paths");
}

// A tree node that leaves a window while a CATIA product still stands for
// it is named to the user together with that product, except while a
// structure loads or no synchronisation runs, and never for a container
// without a window or when the remover does not ask for it.
TEST_F(LinkToPsnPathTest, ATreeNodeLeavingAWindowWhileItsProductIsLoadedIsReported) {
  // The PDM window stays out of the frame's layout: the test owns it.
  CATFrmEditor* pEditor = new CATFrmEditor(nullptr);
  CATFrmNavigGraphicWindow* pWindow = new CATFrmNavigGraphicWindow("PDM window", nullptr, pEditor);
  CATApplicationFrame::CreateFrame();
  CATDocument* pLeafDoc = nullptr;
  CATDocument* pMidDoc = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pLeafDoc));
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pMidDoc));
  const CATIProduct_var spLeaf = RootOf(pLeafDoc), spMid = RootOf(pMidDoc);
  ASSERT_TRUE(!!spLeaf && !!spMid);
  spLeaf->SetPartNumber("LEAF");
  spMid->SetPartNumber("MID");
  const CATIProduct_var spLeaf1 = spMid->AddProduct(spLeaf);
  ASSERT_TRUE(!!spLeaf1);
  ASSERT_EQ(S_OK, spLeaf1->SetPrdInstanceName("Leaf.1"));

  KDNIGlobal_var spIGlobal;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal));
  KDNGVFakeGlobal* pGlobal = dynamic_cast<KDNGVFakeGlobal*>(static_cast<KDNIGlobal*>(spIGlobal));
  ASSERT_NE(nullptr, pGlobal);
  const CATListValKDNNodeRelationInfo Bom = kdn_rep_tree_test::Relations({{"Part BOM", "LEFT_TO_RIGHT"}});

  struct Row {
    const char* name;
    const char* context;  // pushed for the removal; null: none pushed
    bool window;
    CATBoolean report;
    bool reported;
  };
  const Row Rows[] = {
      {"while a new node is synchronised", "newKdnNode", true, TRUE, true},
      {"while a structure loads", "loadStructure", true, TRUE, false},
      {"without a synchronisation", nullptr, true, TRUE, false},
      {"from a container without a window", "newKdnNode", false, TRUE, false},
      {"when the remover does not ask", "newKdnNode", true, FALSE, false},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    Stamp({"TOP", "SUB", "MID", "LEAF", "RA", "RB", "RC"});
    ASSERT_EQ(S_OK, m_spCont->UpdateRepTrees(Pdm("TOP"), &Bom, FALSE, NULL, NULL, TRUE));
    const KDNIRepNode_var spRepLeaf = RepOf(m_spCont, "LEAF");
    ASSERT_TRUE(!!spRepLeaf);
    const std::string usRepText = kdn_test::Narrow(KDNTraceUtil::GetNodeString(spRepLeaf));
    if (r.window) ASSERT_EQ(S_OK, m_spCont->SetKdnFrmWindowPtr(pWindow));
    if (r.context) ASSERT_EQ(S_OK, KDNGlobVarsUtil::PushSynchronizeContext(r.context));
    pGlobal->m_InfoList.clear();
    KDNIPdmNode_var spIPdmNodeOnLeaf = Pdm("LEAF");
    const HRESULT hr = m_spPdmCont->RemoveNodeFromPdmGraph(&spIPdmNodeOnLeaf, FALSE, TRUE, r.report, NULL);
    if (r.context) {
      CATUnicodeString usPopped;
      ASSERT_EQ(S_OK, KDNGlobVarsUtil::PopSynchronizeContext(&usPopped));
    }
    if (r.window) ASSERT_EQ(S_OK, m_spCont->SetKdnFrmWindowPtrToNull());
    ASSERT_EQ(S_OK, hr);
    CATListValCATBaseUnknown_var Left;
    ASSERT_EQ(S_OK, Pdm("LEAF")->GetRepNodes(&Left, m_spCont));
    EXPECT_EQ(0, Left.Size()) << "the tree node left the window";
    if (!r.reported) {
      EXPECT_TRUE(pGlobal->m_InfoList.empty()) << pGlobal->m_InfoList.front();
      continue;
    }
    ASSERT_EQ(1u, pGlobal->m_InfoList.size());
    const std::string& Entry = pGlobal->m_InfoList.front();
    EXPECT_EQ("M1:", Entry.substr(0, 3));
    EXPECT_NE(std::string::npos, Entry.find(usRepText)) << Entry;
    EXPECT_NE(std::string::npos, Entry.find(kdn_test::Narrow(KDNTraceUtil::GetNodeString(spLeaf1)))) << Entry;
  }
  CATApplicationFrame::DeleteFrame();
  Delete_Session("linktopsn-paths");
  pWindow->Release();
  pEditor->Release();
}

}  // namespace linktopsn_paths_test
