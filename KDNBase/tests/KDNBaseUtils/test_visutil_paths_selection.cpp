// Window lists without a frame, path elements and the nodes they designate,
// and the current selection read as handles, products, tree nodes and
// selected-node records.

#include <gtest/gtest.h>

#include <string>

#include "CATCSO.h"
#include "CATCafCenterGraph.h"
#include "CATFrmNavigGraphicWindow.h"
#include "CATIBuildPath.h"
#include "CATIPrtPart.h"
#include "CATIRedrawEvent.h"
#include "CATRep.h"
#include "CATVisManager.h"
#include "CATListValKDNSelectedNodeInfo.h"
#include "CATPathElement.h"
#include "KDNFakePdmNodeCont.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNLoadManager.h"
#include "KDNSelectedNodeInfo.h"
#include "KDNVisUtil.h"
#include "KDNVisUtilTestFixture.h"
#include "KDNWindowManagementUtil.h"
#include "CATFrmDesktop.h"

CATImplementClass(CatiaA2VisRepNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIRepNode, CatiaA2VisRepNode);
CATImplementClass(CatiaA2VisRepNodeCont, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIRepNodeCont, CatiaA2VisRepNodeCont);
CATImplementClass(CatiaA2VisProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, CatiaA2VisProduct);
CATImplementBOA(KDNIPsnNode, CatiaA2VisProduct);
CATImplementBOA(KDNILinkToKdn, CatiaA2VisProduct);

// An object that builds its own path: below the context's elements, itself;
// or it fails, or it succeeds without a path.
class CatiaA2VisBuilder : public CATIBuildPath {
  CATDeclareClass;

 public:
  // Chosen by the test before each call; one builder object serves several table rows, so the mode
  // has to be set again for each of them.
  enum Mode { kBuilds, kFails, kNoPath } m_Mode = kBuilds;
  HRESULT ExtractPathElement(CATPathElement* iContext, CATPathElement** oPath) override {
    *oPath = nullptr;
    // The output is already null here, so a failing builder never hands back a stale pointer.
    if (m_Mode == kFails) return E_FAIL;
    // Success with a null path is a case of its own: the caller is expected to answer it with an
    // assertion error, not with the fallback used for a failing builder.
    if (m_Mode == kNoPath) return S_OK;
    CATPathElement* pPath = new CATPathElement();
    // Path elements are indexed from 0, unlike the CATListVal and CATListPtr lists in these tests,
    // which start at 1.
    for (int i = 0; i < iContext->GetSize(); i++) pPath->AddChildElement((*iContext)[i]);
    // Changing the context must not reach the editor's own path.
    iContext->AddChildElement(this);
    // Added twice so that the context and the result differ in size: from a context of one element
    // the context grows to 3 while the returned path has 2. A caller that returned the context by
    // mistake would show up in the size check.
    iContext->AddChildElement(this);
    // The new path leaves with the reference from its creation, so the caller has to release it.
    pPath->AddChildElement(this);
    *oPath = pPath;
    return S_OK;
  }
};
CATImplementClass(CatiaA2VisBuilder, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIBuildPath, CatiaA2VisBuilder);

// The part object of a Part document, which belongs to a product.
class CatiaA2VisPart : public CATIPrtPart {
  CATDeclareClass;

 public:
  // Set by the test after creation; while it is null the part belongs to no product.
  CATBaseUnknown_var m_spProduct;
  CATBaseUnknown_var GetProduct() override { return m_spProduct; }
};
CATImplementClass(CatiaA2VisPart, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIPrtPart, CatiaA2VisPart);

namespace catia_a2_vis {

using kdn_test::Outcome;

// Has no interface beyond CATBaseUnknown, so asking it for a product, tree node or path builder
// fails. It plays the feature, the face and the node without a builder.
class VisPlainObject : public CATBaseUnknown {};

TEST_F(VisTest, WithoutAFrameThereAreNoWindowsAndNothingToRefresh) {
  // The frame has to go first: the layout is null only once it is deleted, and the assertion below
  // stops the test if that does not hold.
  CATApplicationFrame::DeleteFrame();
  ASSERT_EQ(CATFrmLayout::GetCurrentLayout(), nullptr);
  CATListPtrCATFrmWindow Windows;
  // The list starts with one null entry, so the size of 0 afterwards proves that the call empties
  // the list even when there is no layout to read.
  Windows.Append(nullptr);
  EXPECT_EQ(Outcome(KDNVisUtil::GetCurrentWindowList(&Windows, "")), "ok");
  EXPECT_EQ(Windows.Size(), 0);
  EXPECT_EQ(Outcome(KDNVisUtil::GetCurrentWindowList(&Windows, "CATProduct")), "ok");
  EXPECT_EQ(Outcome(KDNVisUtil::RefreshAllCatProductWindows()), "ok");
  CATFrmWindow* pFound = nullptr;
  CATListValCATBaseUnknown_var Roots;
  // Listing windows without a frame succeeds with nothing, but looking for one particular window
  // fails.
  EXPECT_EQ(Outcome(KDNVisUtil::GetKdnWindowForHighlight(KDN_ROOT_REP_NODE_TYPE_CATIA_FILE, "a.CATPart", &pFound,
                                                         &Roots)),
            "fail");
}

TEST_F(VisTest, WindowListsFilterByTheDocumentTypeInLayoutOrder) {
  // The order of these four calls fixes the layout positions used below: product 1, PDM window 2,
  // part 3, second product 4.
  CATFrmWindow* pProduct = ShowInWindow(NewDoc("Product", "Assy"));
  CATFrmWindow* pPdm = KdnWindow({});
  CATFrmWindow* pPart = ShowInWindow(NewDoc("Part", "Bolt"));
  CATFrmWindow* pProduct2 = ShowInWindow(NewDoc("Product", "Assy"));
  // Turns a filtered list into the layout positions of its windows, so one string checks both
  // membership and order; windows 1 and 4 give "1 4 ".
  const auto List = [](const char* iType) {
    CATListPtrCATFrmWindow Windows;
    EXPECT_EQ(Outcome(KDNVisUtil::GetCurrentWindowList(&Windows, iType)), "ok");
    std::string Text;
    for (int i = 1; i <= Windows.Size(); i++) Text += std::to_string(PositionOf(Windows[i])) + " ";
    return Text;
  };
  // An empty type means no filter, so the PDM window is listed as well.
  EXPECT_EQ(List(""), "1 2 3 4 ");
  EXPECT_EQ(List("CATProduct"), "1 4 ");
  EXPECT_EQ(List("KDNDoc"), "2 ");
  // A type that no window has is not an error: the call reports "ok" with an empty list.
  EXPECT_EQ(List("CATDrawing"), "");
  CATListPtrCATFrmWindow Windows;
  // Both windows whose root is "Assy" are returned, not just the first, and again in layout order.
  EXPECT_EQ(Outcome(KDNVisUtil::GetCorrespondingPsnWindows("Assy", &Windows, "CATProduct")), "ok");
  ASSERT_EQ(Windows.Size(), 2);
  EXPECT_EQ(Windows[1], pProduct);
  EXPECT_EQ(Windows[2], pProduct2);
  // Only a navigation window has a graph to centre: on its highlighted nodes.
  CATCafCenterGraph::ResetRecord();
  EXPECT_EQ(Outcome(KDNVisUtil::CenterGraphOnHighlightedNode(pPart)), "fail");
  // The refusal has to come before the graph is touched, hence no recorded call.
  EXPECT_EQ(CATCafCenterGraph::GetCallCount(), 0);
  // Shares the editor of the PDM window. It is not deleted here because the layout holds it.
  CATFrmNavigGraphicWindow* pNavig = new CATFrmNavigGraphicWindow("CATFrmNavigGraphicWindow", nullptr, pPdm->GetEditor());
  ASSERT_NE(PositionOf(pNavig), 0) << "the layout holds the window";
  EXPECT_EQ(Outcome(KDNVisUtil::CenterGraphOnHighlightedNode(pNavig)), "ok");
  EXPECT_EQ(CATCafCenterGraph::GetCallCount(), 1);
  EXPECT_STREQ(CATCafCenterGraph::GetLastMode().CastToCharPtr(), "OnHSO");
  EXPECT_EQ(CATCafCenterGraph::GetLastNavigBox(), pNavig->GetNavigBox());

  // The first window of the product's own file type whose root has its part
  // number; a product shown only inside another window has none.
  struct Case {
    // Compared with the part number of each window's root, not with the window's title or file
    // name.
    const char* pcPartNumber;
    const char* pcNodeType;
    const char* pcOutcome;
    CATFrmWindow* pExpected;
  };
  const Case Cases[] = {
      {"Assy", "CATProduct", "ok", pProduct},
      {"Bolt", "CATPart", "ok", pPart},
      {"Bolt", "CATProduct", "fail", nullptr},
      {"Washer", "CATPart", "fail", nullptr},
      {"Assy", "", "HResultFailedERR_1001 spIPsnNode->GetPsnNodeType", nullptr},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.pcPartNumber) + " / " + c.pcNodeType);
    // A fresh product without a parent, shown in no window, so only its part number and node type
    // can lead to a window.
    CatiaA2VisProduct* pProductObject = Product(c.pcPartNumber, "", nullptr);
    // For the row with an empty type the field stays untouched, and reading the node type then
    // fails; that error has to come through by name instead of as a plain "fail".
    if (*c.pcNodeType) pProductObject->m_usPsnNodeType = c.pcNodeType;
    CATFrmWindow* pFound = nullptr;
    // Part number and type must both match: "Bolt" as CATPart finds the part window, but "Bolt" as
    // CATProduct finds nothing because no product window has that root. For "Assy" windows 1 and 4
    // both match and the first wins.
    EXPECT_EQ(Outcome(KDNVisUtil::GetFirstCorrespondingPsnWindowPtr(H(pProductObject), &pFound)), c.pcOutcome);
    EXPECT_EQ(pFound, c.pExpected);
  }
}

// The product windows whose structure holds a product of the context's part
// number: the window's root is notified of the change (its representation
// waiting for a rebuild shows) and every matching product is redrawn; other
// windows are left alone.
TEST_F(VisTest, TheProductWindowsShowingThePartNumberAreNotifiedAndTheirMatchingProductsRedrawn) {
  CATDocument* pBolt = NewDoc("Part", "Bolt");
  CATDocument* pAssy = NewDoc("Product", "Assy");
  // Two instances of one reference, so a redraw that stopped at the first match would leave the
  // second count unchanged.
  const CATIProduct_var spBolt1 = RootOf(pAssy)->AddProduct(RootOf(pBolt));
  const CATIProduct_var spBolt2 = RootOf(pAssy)->AddProduct(RootOf(pBolt));
  ASSERT_TRUE(!!spBolt1 && !!spBolt2);
  CATDocument* pOther = NewDoc("Product", "Other");
  // Here the matching product is the root itself, which tests that the search includes the root
  // and not only its children.
  CATDocument* pBoltAsProduct = NewDoc("Product", "Bolt");
  for (CATDocument* pDocument : {pAssy, pOther, pBoltAsProduct}) ShowInWindow(pDocument);
  ShowInWindow(pBolt);  // no product window

  CATVisManager* pVisManager = CATVisManager::GetVisManager();
  // The manager is shared by the whole process, so anything attached earlier is dropped before the
  // representations are set up.
  pVisManager->Reset();
  CATRep Reps[3];
  CATDocument* pRoots[3] = {pAssy, pOther, pBoltAsProduct};
  // Each root gets a representation that stays pending until the root is notified. The manager
  // receives addresses of local objects, which is why it is reset again before the test ends.
  for (int i = 0; i < 3; i++) pVisManager->AttachOnRebuild(RootOf(pRoots[i]).operator->(), nullptr, &Reps[i]);
  // A representation path can be generated only after the pending rebuild has happened, so success
  // here means that the root was notified.
  const auto Shown = [&](CATDocument* pDocument) {
    CATPathElement Path(RootOf(pDocument).operator->());
    CATRepPath RepPath;
    return SUCCEEDED(pVisManager->GenerateRepPathFromPathElement(Path, nullptr, RepPath, 0, 0, 0));
  };
  const auto Redraws = [](const CATBaseUnknown_var& spObject) {
    return CATIRedrawEvent_var(spObject)->GetRedrawCount();
  };
  // Counts are taken after all set-up and compared as differences, so redraws caused while
  // building the structures do not matter.
  const int iBolt1 = Redraws(spBolt1), iBolt2 = Redraws(spBolt2), iAssy = Redraws(RootOf(pAssy)),
            iOther = Redraws(RootOf(pOther)), iBoltRoot = Redraws(RootOf(pBoltAsProduct));

  // The context is the part document's root; only its part number links it to the instances in the
  // other documents.
  EXPECT_EQ(Outcome(KDNVisUtil::RefreshWindowsShowingPartNumber(RootOf(pBolt))), "ok");
  EXPECT_TRUE(Shown(pAssy));
  EXPECT_FALSE(Shown(pOther));
  EXPECT_TRUE(Shown(pBoltAsProduct));
  EXPECT_EQ(Redraws(spBolt1), iBolt1 + 1);
  EXPECT_EQ(Redraws(spBolt2), iBolt2 + 1);
  // Notified but not redrawn: the root of "Assy" holds matching products without being one itself.
  EXPECT_EQ(Redraws(RootOf(pAssy)), iAssy);
  EXPECT_EQ(Redraws(RootOf(pOther)), iOther);
  // This root is both notified and redrawn, since its own part number is "Bolt".
  EXPECT_EQ(Redraws(RootOf(pBoltAsProduct)), iBoltRoot + 1);
  pVisManager->Reset();
  // A null context is reported as a named interface error, not as a search without a result.
  EXPECT_EQ(Outcome(KDNVisUtil::RefreshWindowsShowingPartNumber(NULL_var)), "NoInterfaceERR_1002 spIProductOnContext");
}

// ---- path elements ----

TEST_F(VisTest, TheLeafOfAPathAsHandleProductOrTreeNode) {
  CatiaA2VisProduct* pProduct = Product("Bolt", "Bolt.1", nullptr);
  CatiaA2VisRepNode* pRep = Rep(File("F1", "CATPart", "Bolt.CATPart", "Bolt"));
  // This creation reference is kept through all rows and the handle check after them, and released
  // at the very end.
  VisPlainObject* pFeature = new VisPlainObject();
  struct Row {
    const char* pcCase;
    CATBaseUnknown* pLeaf;  // null: an empty path
    // Three words, one for each output type in the order given; "ok fail ok" means handle found,
    // product refused, tree node found.
    const char* pcExpected;  // handle, product, tree node
  } Rows[] = {
      {"empty path", nullptr, "fail fail fail"},
      {"a product", static_cast<CATIProduct*>(pProduct), "ok ok fail"},
      {"a tree node", static_cast<KDNIRepNode*>(pRep), "ok fail ok"},
      {"a feature inside a part", pFeature, "ok fail fail"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    // The path begins with a product even in the rows whose leaf is something else. The product
    // read must then fail, which shows that it looks at the leaf only and does not climb to the
    // parent.
    CATPathElement* pPath = new CATPathElement(static_cast<CATIProduct*>(pProduct));
    if (!r.pLeaf) {
      pPath->Release();
      pPath = new CATPathElement();
    } else if (r.pLeaf != static_cast<CATIProduct*>(pProduct)) {
      pPath->AddChildElement(r.pLeaf);
    }
    // Runs every row through both overloads, the one taking the path itself and the one taking a
    // handle on it, which must agree.
    for (int iByHandle = 0; iByHandle <= 1; iByHandle++) {
      // Holds its own reference for one pass only, so the release after the loop is the last one
      // made here.
      const CATBaseUnknown_var spPath(pPath);
      CATBaseUnknown_var spLeaf;
      // The typed outputs start non-null on purpose. Only then can the checks tell a read that
      // clears its output from one that leaves it alone.
      CATIProduct_var spProduct(static_cast<CATIProduct*>(pProduct));
      KDNIRepNode_var spRep = H(pRep);
      const HRESULT hrLeaf = iByHandle ? KDNVisUtil::GetNodeFromPathElement(spPath, &spLeaf)
                                       : KDNVisUtil::GetNodeFromPathElement(*pPath, &spLeaf);
      const HRESULT hrProduct = iByHandle ? KDNVisUtil::GetNodeFromPathElement(spPath, &spProduct)
                                          : KDNVisUtil::GetNodeFromPathElement(*pPath, &spProduct);
      const HRESULT hrRep = iByHandle ? KDNVisUtil::GetNodeFromPathElement(spPath, &spRep)
                                      : KDNVisUtil::GetNodeFromPathElement(*pPath, &spRep);
      EXPECT_EQ(Outcome(hrLeaf) + " " + Outcome(hrProduct) + " " + Outcome(hrRep), r.pcExpected);
      if (!r.pLeaf) {
        // No leaf: the typed outputs are left as they were.
        EXPECT_TRUE(!!spProduct);
        EXPECT_TRUE(!!spRep);
      } else {
        EXPECT_TRUE(spLeaf == r.pLeaf);
        // With a leaf of the wrong type the output is cleared, unlike with an empty path: for the
        // feature row both typed handles end up null.
        EXPECT_EQ(!!spProduct, SUCCEEDED(hrProduct));
        EXPECT_EQ(!!spRep, SUCCEEDED(hrRep));
      }
    }
    pPath->Release();
  }
  // A handle on anything but a path designates nothing; a null one is an error.
  CATBaseUnknown_var spLeaf;
  // A valid object that is not a path gives a plain "fail", whereas a null handle gives a named
  // error.
  EXPECT_EQ(Outcome(KDNVisUtil::GetNodeFromPathElement(CATBaseUnknown_var(pFeature), &spLeaf)), "fail");
  EXPECT_EQ(kdn_test::ErrorOrNone(KDNVisUtil::GetNodeFromPathElement(CATBaseUnknown_var(), &spLeaf)),
            "NoInterfaceERR_1002 spBaseUnknownOnPathElement");
  pFeature->Release();
}

TEST_F(VisTest, ANodeBuildsItsPathInACopyOfTheUIActivePathOrStandsAlone) {
  CATDocument* pDocument = NewDoc("Product", "Assy");
  CATFrmEditor* pEditor = ShowInWindow(pDocument)->GetEditor();
  // The active path holds one element; the expected sizes in the table build on that number.
  const int iActiveSize = pEditor->GetUIActiveObject().GetSize();
  ASSERT_EQ(iActiveSize, 1);
  CatiaA2VisBuilder* pBuilder = new CatiaA2VisBuilder();
  const CATBaseUnknown_var spBuilder(static_cast<CATIBuildPath*>(pBuilder));
  // The handle above keeps the builder alive, so the raw pointer can still be used to switch its
  // mode.
  pBuilder->Release();
  VisPlainObject* pPlain = new VisPlainObject();
  const CATBaseUnknown_var spPlain(pPlain);
  pPlain->Release();

  struct Row {
    const char* pcCase;
    CatiaA2VisBuilder::Mode Mode;
    const CATBaseUnknown_var* pNode;
    std::string Expected;
    // Expected length of the path: 1 is the node alone, 2 is the active element followed by the
    // node, 0 means no path at all.
    int iSize;
  } Rows[] = {
      {"no builder", CatiaA2VisBuilder::kBuilds, &spPlain, "<none>", 1},
      {"builder", CatiaA2VisBuilder::kBuilds, &spBuilder, "<none>", 2},
      {"failing builder", CatiaA2VisBuilder::kFails, &spBuilder, "<none>", 1},
      {"builder without path", CatiaA2VisBuilder::kNoPath, &spBuilder,
       kdn_test::kAssertionFailed + "(*ppPathElement) != NULL", 0},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    // Has no effect on the row without a builder, whose node never reaches ExtractPathElement.
    pBuilder->m_Mode = r.Mode;
    CATPathElement* pPath = nullptr;
    EXPECT_EQ(kdn_test::ErrorOrNone(KDNVisUtil::GetPathElementPtrFromNode(*r.pNode, pEditor, &pPath)),
              r.Expected);
    // The builder adds itself twice to the context it receives, so an unchanged size proves that
    // it was given a copy of the editor's path.
    EXPECT_EQ(pEditor->GetUIActiveObject().GetSize(), iActiveSize);
    if (r.iSize == 0) {
      EXPECT_EQ(pPath, nullptr);
      continue;
    }
    ASSERT_NE(pPath, nullptr);
    EXPECT_EQ(pPath->GetSize(), r.iSize);
    // Whether built or standing alone, the path has to end in the requested node.
    EXPECT_TRUE(CATBaseUnknown_var((*pPath)[r.iSize - 1]) == *r.pNode);
    pPath->Release();
  }

  // A tree node: in the window that shows it; none shows it: an error, no path.
  CatiaA2VisRepNode* pRep = Rep(File("F1", "CATPart", "Bolt.CATPart", "Bolt"));
  CATPathElement* pPath = nullptr;
  EXPECT_EQ(kdn_test::ErrorOrNone(KDNVisUtil::GetPathElementPtrFromKdnRepNode(H(pRep), &pPath)),
            "HResultFailedERR_1001 spIRepNode->GetFrmEditorPtr");
  EXPECT_EQ(pPath, nullptr);
  // Nothing but the window changes between the two calls, so the success that follows comes from
  // the tree node now being shown.
  KdnWindow({pRep});
  EXPECT_EQ(kdn_test::ErrorOrNone(KDNVisUtil::GetPathElementPtrFromKdnRepNode(H(pRep), &pPath)), "<none>");
  ASSERT_NE(pPath, nullptr);
  EXPECT_EQ(pPath->GetSize(), 1);
  pPath->Release();
}

// ---- the selection ----

class VisSelection : public VisTest {
 protected:
  // Selects a path (root first) in the editor of the window.
  static void Select(CATFrmWindow* pWindow, const std::vector<CATBaseUnknown*>& iPath) {
    // Handed to the selection and then released, so from there on the selection's own reference
    // keeps it alive.
    CATPathElement* pPath = new CATPathElement();
    for (CATBaseUnknown* pElement : iPath) pPath->AddChildElement(pElement);
    pWindow->GetEditor()->GetCSO()->AddElement(pPath);
    pPath->Release();
  }
  // "<kind> <part number or PDM key> x<tree nodes>" per record.
  static std::string Records(const CATListValKDNSelectedNodeInfo& List) {
    std::string Text;
    for (int i = 1; i <= List.Size(); i++) {
      // Preset to FALSE so that a kind the record does not set adds nothing to the text.
      unsigned char bCatia = FALSE, bKdn = FALSE;
      CATIProduct_var spProduct;
      KDNIPdmNode_var spPdmNode;
      CATListValCATBaseUnknown_var RepNodes;
      // The relation, part and file outputs are passed as null because this summary does not need
      // them.
      List[i].WasSelectedInCatiaWindow(&bCatia, &spProduct, nullptr, nullptr, nullptr);
      List[i].WasSelectedInKdnWindow(&bKdn, &spPdmNode, &RepNodes);
      // A record from a CATIA window may have no product, as with a drawing; it is written as "C
      // -".
      if (bCatia) Text += "C " + (!!spProduct ? kdn_test::Narrow(spProduct->GetPartNumber()) : std::string("-"));
      if (bKdn) Text += "K " + kdn_test::Narrow(spPdmNode->GetPdmKey()) + " x" + std::to_string(RepNodes.Size());
      Text += "; ";
    }
    return Text;
  }
};

TEST_F(VisSelection, ProductsGiveOneRecordPerPartNumberInSelectionOrder) {
  CATFrmWindow* pWindow = ShowInWindow(NewDoc("Product", "Assy"));
  CatiaA2VisProduct* pRoot = Product("Assy", "Assy", nullptr);
  CatiaA2VisProduct* pBolt1 = Product("Bolt", "Bolt.1", pRoot);
  CatiaA2VisProduct* pNut = Product("Nut", "Nut.1", pRoot);
  CatiaA2VisProduct* pBolt2 = Product("Bolt", "Bolt.2", pRoot);
  VisPlainObject* pFace = new VisPlainObject();
  Select(pWindow, {static_cast<CATIProduct*>(pRoot), static_cast<CATIProduct*>(pBolt1)});
  // The leaf is a face below the nut, so the nut has to be found from further up the path.
  Select(pWindow, {static_cast<CATIProduct*>(pRoot), static_cast<CATIProduct*>(pNut), pFace});
  Select(pWindow, {static_cast<CATIProduct*>(pRoot), static_cast<CATIProduct*>(pBolt2)});
  // A face with no product above it contributes nothing: four selections give three products.
  Select(pWindow, {pFace});
  pFace->Release();

  CATListValCATBaseUnknown_var Products;
  EXPECT_EQ(Outcome(KDNVisUtil::GetSelectedPsnNodes(&Products)), "ok");
  // The product read keeps both bolts; merging by part number happens only when records are made.
  ASSERT_EQ(Products.Size(), 3);
  EXPECT_TRUE(Products[3] == H(pBolt2));
  CATListValKDNSelectedNodeInfo Records;
  EXPECT_EQ(Outcome(KDNVisUtil::GetSelectedNodes(&Records, FALSE, KDNIPdmUpdCtx_var())), "ok");
  // Bolt.2 falls together with Bolt.1, and the record keeps the place of the first one.
  EXPECT_EQ(VisSelection::Records(Records), "C Bolt; C Nut; ");
  // Starts at 7, which is neither TRUE nor FALSE, so the check also proves that the call writes
  // the flag.
  unsigned char bIn = 7;
  EXPECT_EQ(Outcome(KDNVisUtil::IsAlreadyInList(Records, H(pBolt2), &bIn)), "ok");
  // Bolt.2 counts as listed although the record was made from Bolt.1, because the part number
  // decides.
  EXPECT_EQ(bIn, TRUE);
  EXPECT_EQ(Outcome(KDNVisUtil::IsAlreadyInList(CATListValKDNSelectedNodeInfo(), H(pBolt2), &bIn)), "ok");
  EXPECT_EQ(bIn, FALSE);

  // Nothing selected: an empty list and success.
  pWindow->GetEditor()->GetCSO()->Empty();
  // The list still holds the two records from before, so the size of 0 shows that it is emptied
  // first.
  EXPECT_EQ(Outcome(KDNVisUtil::GetSelectedNodes(&Records, FALSE, KDNIPdmUpdCtx_var())), "ok");
  EXPECT_EQ(Records.Size(), 0);
}

// A selected part stands for the product it belongs to: those products come
// after the products selected directly, and a part of a product already
// selected adds no second record.
TEST_F(VisSelection, SelectedPartsStandForTheirProductsAfterTheSelectedProducts) {
  CATFrmWindow* pWindow = ShowInWindow(NewDoc("Product", "Assy"));
  CatiaA2VisProduct* pRoot = Product("Assy", "Assy", nullptr);
  CatiaA2VisProduct* pBolt = Product("Bolt", "Bolt.1", pRoot);
  CatiaA2VisProduct* pWasher = Product("Washer", "Washer.1", pRoot);
  CatiaA2VisPart* pWasherPart = new CatiaA2VisPart();
  pWasherPart->m_spProduct = H(pWasher);
  CatiaA2VisPart* pBoltPart = new CatiaA2VisPart();
  pBoltPart->m_spProduct = H(pBolt);
  // Selected before the bolt on purpose: the washer still has to come second, which rules out
  // plain selection order.
  Select(pWindow, {static_cast<CATIPrtPart*>(pWasherPart)});
  Select(pWindow, {static_cast<CATIProduct*>(pRoot), static_cast<CATIProduct*>(pBolt)});
  Select(pWindow, {static_cast<CATIPrtPart*>(pBoltPart)});
  pWasherPart->Release();
  pBoltPart->Release();

  CATListValCATBaseUnknown_var Products;
  EXPECT_EQ(Outcome(KDNVisUtil::GetSelectedPsnNodes(&Products)), "ok");
  // Bolt appears twice, once directly and once through its part, since this read does not remove
  // duplicates. The records below reduce the three entries to two.
  ASSERT_EQ(Products.Size(), 3);
  EXPECT_TRUE(Products[1] == H(pBolt));
  EXPECT_TRUE(Products[2] == H(pWasher));
  EXPECT_TRUE(Products[3] == H(pBolt));
  CATListValKDNSelectedNodeInfo Records;
  EXPECT_EQ(Outcome(KDNVisUtil::GetSelectedNodes(&Records, FALSE, KDNIPdmUpdCtx_var())), "ok");
  EXPECT_EQ(VisSelection::Records(Records), "C Bolt; C Washer; ");
}

// A selected tree node without PDM node fails the read with that error (the
// records made before it stay); it is returned, not thrown.
TEST_F(VisSelection, TreeNodesGiveOneRecordPerPdmNodeAndANodeWithoutOneFailsTheRead) {
  const KDNIPdmObjNode_var spAssy = File("A", "CATProduct", "Assy.CATProduct", "Assy");
  const KDNIPdmObjNode_var spBolt = File("B", "CATPart", "Bolt.CATPart", "Bolt");
  CatiaA2VisRepNode* pRoot = Rep(spAssy);
  // Two separate tree nodes stand for the same file object B, this one and the one created further
  // down; the merging checks depend on that.
  CatiaA2VisRepNode* pBoltA = Rep(spBolt);
  CatiaA2VisRepNode* pRelA = Below(pRoot, Rel("RA", spBolt, "Bolt.1"), pBoltA);
  CatiaA2VisRepNode* pBoltB = Rep(spBolt);
  Below(pRoot, Rel("RB", spBolt, "Bolt.2"), pBoltB);
  // Built on a null PDM node, so it can be selected and listed, but reading its PDM node fails.
  CatiaA2VisRepNode* pGone = Rep(KDNIPdmNode_var());
  CATFrmWindow* pWindow = KdnWindow({pRoot});
  Select(pWindow, {static_cast<KDNIRepNode*>(pRoot), static_cast<KDNIRepNode*>(pRelA)});
  Select(pWindow, {static_cast<KDNIRepNode*>(pRoot), static_cast<KDNIRepNode*>(pBoltA)});
  // Placed third so that the read has two records when it fails and still has one selected node
  // ahead of it.
  Select(pWindow, {static_cast<KDNIRepNode*>(pGone)});
  Select(pWindow, {static_cast<KDNIRepNode*>(pRoot), static_cast<KDNIRepNode*>(pBoltB)});

  CATListValKDNSelectedNodeInfo Records;
  EXPECT_EQ(kdn_test::ErrorOrNone(KDNVisUtil::GetSelectedNodes(&Records, FALSE, KDNIPdmUpdCtx_var())),
            "HResultFailedERR_1001 spIRepNode->GetPdmNode");
  // The relation and the first bolt are kept. The second bolt, selected after the failing node, is
  // not reached, so B counts one tree node.
  EXPECT_EQ(VisSelection::Records(Records), "K RA x1; K B x1; ");

  // The filters of the tree-node read, each keeping the selection order (the node without PDM node
  // among them).
  struct Row {
    unsigned char bNoRelations, bNoObjects;
    // Four nodes are selected, one relation and three objects, the node without PDM node counting
    // as an object. Leaving out relations gives 3, leaving out objects gives 1, leaving out both
    // gives 0.
    int iExpected;
  } Rows[] = {{FALSE, FALSE, 4}, {TRUE, FALSE, 3}, {FALSE, TRUE, 1}, {TRUE, TRUE, 0}};
  for (const Row& r : Rows) {
    CATListValCATBaseUnknown_var RepNodes;
    EXPECT_EQ(Outcome(KDNVisUtil::GetSelectedRepNodes(&RepNodes, r.bNoRelations, r.bNoObjects)), "ok");
    EXPECT_EQ(RepNodes.Size(), r.iExpected);
    if (r.bNoRelations && !r.bNoObjects) {
      // Entry 2, between these two, is the node without PDM node, which passes this filter.
      EXPECT_TRUE(RepNodes[1] == H(pBoltA));
      EXPECT_TRUE(RepNodes[3] == H(pBoltB));
    }
  }

  // The same selection again without the failing node, so the read can run to its end.
  pWindow->GetEditor()->GetCSO()->Empty();
  Select(pWindow, {static_cast<KDNIRepNode*>(pRoot), static_cast<KDNIRepNode*>(pRelA)});
  Select(pWindow, {static_cast<KDNIRepNode*>(pRoot), static_cast<KDNIRepNode*>(pBoltA)});
  Select(pWindow, {static_cast<KDNIRepNode*>(pRoot), static_cast<KDNIRepNode*>(pBoltB)});
  EXPECT_EQ(Outcome(KDNVisUtil::GetSelectedNodes(&Records, FALSE, KDNIPdmUpdCtx_var())), "ok");
  // Both tree nodes of B land in one record, while the relation has a record of its own.
  EXPECT_EQ(VisSelection::Records(Records), "K RA x1; K B x2; ");
  EXPECT_EQ(Outcome(KDNVisUtil::GetSelectedNodes(&Records, TRUE, KDNIPdmUpdCtx_var())), "ok");
  // With TRUE the relation is left out, and the list is rebuilt instead of extended.
  EXPECT_EQ(VisSelection::Records(Records), "K B x2; ");
  unsigned char bIn = 7;
  int iIndex = 7;
  EXPECT_EQ(Outcome(KDNVisUtil::IsAlreadyInList(Records, H(pBoltB), &bIn, &iIndex)), "ok");
  // The index counts from 1, and 0 goes with "not in the list". Both outputs start at 7, so each
  // has to be written in either case.
  EXPECT_EQ(std::to_string(bIn) + " " + std::to_string(iIndex), "1 1");
  EXPECT_EQ(Outcome(KDNVisUtil::IsAlreadyInList(CATListValKDNSelectedNodeInfo(), H(pBoltB), &bIn, &iIndex)), "ok");
  EXPECT_EQ(std::to_string(bIn) + " " + std::to_string(iIndex), "0 0");
}

// A drawing window gives one record holding only the drawing's PDM file
// object, whatever is selected in it; unknown to the load registry it is an
// error and no record.
TEST_F(VisSelection, ADrawingWindowGivesOneRecordOfItsFileObjectOnly) {
  CATFrmWindow* pWindow = ShowInWindow(SavedDoc("Drawing", ExMapPath("Sheet.CATDrawing")));
  CatiaA2VisProduct* pBolt = Product("Bolt", "Bolt.1", nullptr);
  // A product is selected in the drawing window only to show that it does not appear in the
  // record.
  Select(pWindow, {static_cast<CATIProduct*>(pBolt)});
  CATListValKDNSelectedNodeInfo Records;
  // At this point nothing has been registered for the drawing, so its file object cannot be found.
  EXPECT_EQ(kdn_test::ErrorOrNone(KDNVisUtil::GetSelectedNodes(&Records, FALSE, KDNIPdmUpdCtx_var())),
            "HResultFailedERR_1001 GetCorrespondingPdmNodes");
  EXPECT_EQ(Records.Size(), 0);

  KDNXmlRequestFakeObjNode* pFile = KDNXmlRequestFakeObjNode::New("D", "CATDrawing");
  pFile->SetKdnInfo({{Attr(&KDNPdmSessionUtil::GetFileNameAttr), "Sheet.CATDrawing"},
                     {"KdnPdmFileObjInfo", "Sheet/CATDrawing"}});
  const KDNIPdmObjNode_var spFile = kdn_test::Hold<KDNIPdmObjNode_var>(pFile);
  // The session's node container knows the file object by its key.
  KDNFakePdmNodeCont* pCont = new KDNFakePdmNodeCont();
  // A global that outlives the test, so it is set back to null at the end. The handle takes its
  // own reference, which allows the release that follows.
  DocOpenGlobal::s_spPdmNodeCont = KDNIPdmNodeCont_var(pCont);
  pCont->Release();
  KDNFakePdmNodeCont::AddNode("D", spFile);
  // Registers the file object with the load manager; the same read that failed before now
  // succeeds. Everything after depends on it, hence the assertion.
  ASSERT_EQ(Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(KDNIPdmNode_var(spFile), NULL, CATUnicodeString(),
                                                         NULL_var, NULL)),
            "ok");
  EXPECT_EQ(Outcome(KDNVisUtil::GetSelectedNodes(&Records, FALSE, KDNIPdmUpdCtx_var())), "ok");
  EXPECT_EQ(VisSelection::Records(Records), "C -; ");
  unsigned char bCatia = FALSE;
  CATIProduct_var spProduct;
  KDNIPdmRelNode_var spRel;
  KDNIPdmObjNode_var spPart, spFileFound;
  // EXPECT checks do not stop the test, so the size is tested before the first record is accessed.
  if (Records.Size() == 1) {
    EXPECT_EQ(Outcome(Records[1].WasSelectedInCatiaWindow(&bCatia, &spProduct, &spRel, &spPart, &spFileFound)), "ok");
  }
  EXPECT_TRUE(!spRel && !spPart);
  EXPECT_TRUE(spFileFound == spFile);
  // Registry, node container and global handle are all shared beyond this test and are cleared so
  // that later tests do not find the drawing.
  g_KDNLoadManager.CleanAllHashtables();
  KDNFakePdmNodeCont::Clear();
  DocOpenGlobal::s_spPdmNodeCont = NULL_var;
}

// ---- the desktop ----

TEST_F(VisTest, ThePdmClientWindowAndTheCatiaWindowAreRaisedButNoConsole) {
  // Z-order: console of this process, the client with the text in another
  // letter case, the client, the frame's main window.
  const CATFrmDesktop::Handle hMain = CATFrmDesktop::GetTopWindow();
  // Each added window goes on top of the earlier ones, so the order of creation is the reverse of
  // the Z-order listed above.
  const CATFrmDesktop::Handle hClient = CATFrmDesktop::AddWindow("Parts - Aras Innovator", "Chrome", 4711);
  CATFrmDesktop::AddWindow("parts - aras innovator", "Chrome", 4711);
  const CATFrmDesktop::Handle hConsole =
      CATFrmDesktop::AddWindow("cmd", "ConsoleWindowClass", CATFrmDesktop::GetCurrentProcessId());
  CATFrmDesktop::SetForegroundWindow(hConsole);
  // Joins the recorded desktop calls into one string, so the exact calls and their order are
  // compared together.
  const auto Record = [] {
    std::string Text;
    for (const std::string& Call : CATFrmDesktop::GetCallRecord()) Text += Call + "; ";
    return Text;
  };
  const std::string Client = std::to_string(hClient), Main = std::to_string(hMain);
  // Drops the calls made during set-up, so that the record holds only what the utility does.
  CATFrmDesktop::ResetCallRecord();
  EXPECT_EQ(Outcome(KDNWindowManagementUtil::SetArasWindowTop()), "ok");
  // The window with the lower-case title lies higher but is passed over, so the title is matched
  // with its letter case. Setting TOPMOST and then NOTOPMOST lifts a window above the others
  // without pinning it there.
  EXPECT_EQ(Record(), "AllowSetForegroundWindow ANY; SetWindowPos " + Client + " TOPMOST; SetWindowPos " + Client +
                          " NOTOPMOST; ");
  // The client, now at the top, is found from the foreground window down.
  CATFrmDesktop::SetForegroundWindow(hClient);
  CATFrmDesktop::ResetCallRecord();
  EXPECT_EQ(Outcome(KDNWindowManagementUtil::SetCatiaWindowTop()), "ok");
  // The client first loses any topmost state, as it could otherwise stay above the main window.
  // The console belongs to this process too and lies higher than the main window, yet it is
  // skipped.
  EXPECT_EQ(Record(), "SetWindowPos " + Client + " NOTOPMOST; SetWindowPos " + Main + " TOPMOST; SetWindowPos " +
                          Main + " NOTOPMOST; ");
  // Without a window of this process (no frame) there is nothing to raise.
  CATApplicationFrame::DeleteFrame();
  EXPECT_EQ(Outcome(KDNWindowManagementUtil::SetCatiaWindowTop()), "fail");
  // The desktop's window list is shared, so the windows added here are removed for the tests that
  // follow.
  CATFrmDesktop::RemoveAllWindows();
}

}  // namespace catia_a2_vis
