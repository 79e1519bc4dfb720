// The selected nodes of the current window: the one selected object of an
// interface, every selected object, and the selected node as a record chosen
// by the kind of the current window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplicationFrame.h"
#include "CATCSO.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATDocumentType.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATIPrtPart.h"
#include "CATIProduct.h"
#include "CATListValKDNSelectedNodeInfo.h"
#include "CATMetaClass.h"
#include "CATPathElement.h"
#include "CATSessionServices.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNSelectedNodeInfo.h"
#include "KDNStubKdnFrmWindow.h"
#include "KDNStubRepNode.h"
#include "KDNTestSupport.h"
#include "KDNUiTestNodes.h"
#include "KDNUserInterfaceUtil.h"

class KDNUserInterfaceUtilSelectionTestAccess {
 public:
  static HRESULT GetSelectedNode(const IID& iIID, CATBaseUnknown_var* pspNode) {
    return KDNUserInterfaceUtil::GetSelectedNode(iIID, pspNode);
  }
  static HRESULT GetSelectedNodes(const KDNIPdmUpdCtx_var& spCtx, CATListValKDNSelectedNodeInfo* pList,
                                  unsigned char bObjectNodesOnly) {
    return KDNUserInterfaceUtil::GetSelectedNodes(spCtx, pList, bObjectNodesOnly);
  }
  static HRESULT IsAlreadyInList(const CATListValKDNSelectedNodeInfo& List, const CATIProduct_var& spIProduct,
                                 bool* pbIn) {
    return KDNUserInterfaceUtil::IsAlreadyInList(List, spIProduct, pbIn);
  }
  static HRESULT IsAlreadyInList(const CATListValKDNSelectedNodeInfo& List, const KDNIRepNode_var& spIRepNode,
                                 bool* pbIn, int* piPosition) {
    return KDNUserInterfaceUtil::IsAlreadyInList(List, spIRepNode, pbIn, piPosition);
  }
};

// A tree node of a PDM window showing a PDM node.
class SelRepNode : public KDNStubRepNode {
  CATDeclareClass;

 public:
  static KDNIRepNode_var New(const KDNIPdmNode_var& spPdmNode, bool bObjectNode = true) {
    SelRepNode* pNode = new SelRepNode;
    pNode->m_spPdmNode = spPdmNode;
    pNode->m_bObjectNode = bObjectNode;
    KDNIRepNode_var spNode(static_cast<KDNIRepNode*>(pNode));
    pNode->Release();
    return spNode;
  }
  HRESULT GetPdmNode(KDNIPdmNode_var* pspIPdmNode, CATBoolean, CATBoolean*) override {
    *pspIPdmNode = m_spPdmNode;
    return !m_spPdmNode ? E_FAIL : S_OK;
  }
  HRESULT RepresentsPdmObjNode(CATBoolean* pbRepresentsPdmObjNode) override {
    *pbRepresentsPdmObjNode = m_bObjectNode ? TRUE : FALSE;
    return S_OK;
  }

 private:
  KDNIPdmNode_var m_spPdmNode;
  bool m_bObjectNode = true;
};
CATImplementClass(SelRepNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIRepNode, SelRepNode);

// The part object of a part document, selected on its own (a face's path
// holds it, not the product): it knows the product it belongs to.
class SelPrtPart : public CATIPrtPart {
  CATDeclareClass;

 public:
  static CATBaseUnknown_var New(const CATIProduct_var& spProduct) {
    SelPrtPart* pPart = new SelPrtPart;
    pPart->m_spProduct = spProduct;
    CATBaseUnknown_var spPart(static_cast<CATIPrtPart*>(pPart));
    pPart->Release();
    return spPart;
  }
  CATBaseUnknown_var GetProduct() override { return m_spProduct; }

 private:
  CATIProduct_var m_spProduct;
};
CATImplementClass(SelPrtPart, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIPrtPart, SelPrtPart);

// A PDM window: a frame window that offers the PDM-window interface.
class SelKdnWindow : public CATFrmWindow, public KDNStubKdnFrmWindow {
  CATDeclareClass;

 public:
  explicit SelKdnWindow(CATFrmEditor* pEditor) : CATFrmWindow("pdm", pEditor) {}
};
CATImplementClass(SelKdnWindow, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIKdnFrmWindow, SelKdnWindow);

namespace {

using kdn_test::Outcome;

// The program's own document type, as far as new documents go.
class SelKdnDocType : public CATDocumentType {
 public:
  HRESULT InitNew(CATDocument&) override { return S_OK; }
  HRESULT Read(CATDocument&, const CATDocumentRecords&, const CATUnicodeString&) override { return S_OK; }
  HRESULT Write(CATDocument&, CATDocumentRecords&) override { return S_OK; }
};

class UiUtilSelection : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    KDNGlobVarsUtil::UnSetUseBatchMode();
    CATApplicationFrame::CreateFrame();
    CATDocumentType::Register("KDNDoc", "KDNDocument", new SelKdnDocType());
  }
  void TearDown() override {
    CATApplicationFrame::DeleteFrame();
    Delete_Session("test");
    KDNGlobVarsTest::TearDown();
  }

  // A new document of the type in a new (current) window; the root product
  // replaced by spRoot when given.
  static CATFrmWindow* Window(const char* iType, const CATIProduct_var& spRoot = NULL_var) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(CATDocumentServices::New(iType, pDocument), S_OK);
    if (!pDocument) return nullptr;
    if (!!spRoot) {
      pDocument->RemoveAllRoots();
      pDocument->AddRoot(spRoot);
    }
    const CATIEditor_var spIEditor(pDocument);
    return spIEditor->GetEditor()->CreateDefaultWindow();
  }
  // A PDM window (current) on a new document of the program.
  static CATFrmWindow* KdnWindow() {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(CATDocumentServices::New("KDNDocument", pDocument), S_OK);
    const CATIEditor_var spIEditor(pDocument);
    SelKdnWindow* pWindow = new SelKdnWindow(spIEditor->GetEditor());
    // The layout holds the window's one reference.
    CATFrmLayout::GetCurrentLayout()->AddWindow(pWindow);
    pWindow->Release();
    return pWindow;
  }
  // Selects the path (root first) in the window's editor.
  static void Select(CATFrmWindow* pWindow, const std::vector<CATBaseUnknown_var>& iPath) {
    CATPathElement* pPath = new CATPathElement();
    for (const CATBaseUnknown_var& spElement : iPath) pPath->AddChildElement(spElement);
    pWindow->GetEditor()->GetCSO()->AddElement(pPath);
    pPath->Release();
  }
  // "C <part number> <file key>" or "K <PDM key> x<tree nodes>" of a record,
  // "-" for a record of no window.
  static std::string Record(const KDNSelectedNodeInfo& Info) {
    unsigned char bCatia = FALSE, bKdn = FALSE;
    CATIProduct_var spProduct;
    KDNIPdmObjNode_var spFile;
    KDNIPdmNode_var spPdmNode;
    CATListValCATBaseUnknown_var RepNodes;
    Info.WasSelectedInCatiaWindow(&bCatia, &spProduct, nullptr, nullptr, &spFile);
    Info.WasSelectedInKdnWindow(&bKdn, &spPdmNode, &RepNodes);
    if (bCatia) {
      return "C " + (!!spProduct ? kdn_test::Narrow(spProduct->GetPartNumber()) : std::string("-")) + " " +
             (!!spFile ? kdn_test::Narrow(KDNIPdmNode_var(spFile)->GetPdmKey()) : std::string("-"));
    }
    if (bKdn) return "K " + kdn_test::Narrow(spPdmNode->GetPdmKey()) + " x" + std::to_string(RepNodes.Size());
    return "-";
  }
};

class SelPlainObject : public CATBaseUnknown {};

TEST_F(UiUtilSelection, OneSelectedObjectOfAnInterface) {
  const CATIProduct_var spRoot = KDNFileLinkedProduct::New("Assy", NULL_var);
  const CATIProduct_var spBolt = KDNFileLinkedProduct::New("Bolt", NULL_var);
  const CATIProduct_var spNut = KDNFileLinkedProduct::New("Nut", NULL_var);
  CATBaseUnknown* pFace = new SelPlainObject();
  const CATBaseUnknown_var spFace(pFace);
  pFace->Release();
  struct Row {
    const char* name;
    std::vector<std::vector<CATBaseUnknown_var>> paths;
    const char* single;  // outcome of the one selected product
    const char* node;    // its part number ("-" for none)
    const char* allOutcome;  // outcome of every selected object
    int all;             // count of every selected object
  } Rows[] = {
      {"nothing selected", {}, "fail", "-", "ok", 0},
      {"one product", {{spRoot, spBolt}}, "ok", "Bolt", "ok", 1},
      {"a face below a product", {{spRoot, spNut, spFace}}, "ok", "Nut", "ok", 1},
      {"a face alone", {{spFace}}, "fail", "-", "ok", 1},
      {"two products", {{spRoot, spBolt}, {spRoot, spNut}}, "KDNMessageUtil.NoMultiSelect_1037 ", "-", "ok", 2},
      // A path that names no object ends the walk (the handle stays as
      // given); what came before it stays in the list.
      {"a product, then an empty path", {{spRoot, spBolt}, {}}, "HResultFailedERR_1001 KDNInfoUtil::GetComponentName",
       "Assy", "HResultFailedERR_1001 KDNInfoUtil::GetComponentName", 1},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    CATFrmWindow* pWindow = Window("Product", spRoot);
    ASSERT_NE(pWindow, nullptr);
    for (const auto& Path : r.paths) Select(pWindow, Path);
    CATBaseUnknown_var spNode(spRoot);
    EXPECT_EQ(Outcome(KDNUserInterfaceUtilSelectionTestAccess::GetSelectedNode(IID_CATIProduct, &spNode)),
              r.single);
    const CATIProduct_var spProduct(spNode);
    EXPECT_EQ(!!spProduct ? kdn_test::Narrow(spProduct->GetPartNumber()) : std::string("-"), r.node);
    if (!spProduct) EXPECT_TRUE(!spNode);
    CATListValCATBaseUnknown_var All;
    All.Append(spRoot);
    EXPECT_EQ(Outcome(KDNUserInterfaceUtil::GetAllSelectedNodes(&All)), r.allOutcome);
    EXPECT_EQ(All.Size(), r.all);
  }
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::GetAllSelectedNodes(nullptr)),
            kdn_test::kAssertionFailed + "pAllSelectedNodes != NULL");
  EXPECT_EQ(Outcome(KDNUserInterfaceUtilSelectionTestAccess::GetSelectedNode(IID_CATIProduct, nullptr)),
            kdn_test::kAssertionFailed + "pBaseUnknownOnSelectedNode != NULL");
  // Batch mode has no layout.
  CATApplicationFrame::DeleteFrame();
  CATBaseUnknown_var spNode;
  EXPECT_EQ(Outcome(KDNUserInterfaceUtilSelectionTestAccess::GetSelectedNode(IID_CATIProduct, &spNode)),
            kdn_test::kAssertionFailed + "pCurrLayout != NULL");
}

// The record is chosen by the kind of the current window; where a product
// window's or part window's node cannot be found the record stays as given.
TEST_F(UiUtilSelection, TheSelectedNodeAsARecordByWindowKind) {
  const KDNIPdmObjNode_var spAssyFile = kdn_ui_test::ModelObjNode("F-ASSY"), spBoltFile = kdn_ui_test::ModelObjNode("F-BOLT");
  const CATIProduct_var spAssy = KDNFileLinkedProduct::New("Assy", spAssyFile);
  const CATIProduct_var spBolt = KDNFileLinkedProduct::New("Bolt", spBoltFile);
  const CATIProduct_var spNut = KDNFileLinkedProduct::New("Nut", NULL_var);
  const KDNIRepNode_var spRep1 = SelRepNode::New(KDNIPdmNode_var(spBoltFile));
  const KDNIRepNode_var spRep2 = SelRepNode::New(KDNIPdmNode_var(spAssyFile));
  enum Kind { kPart, kProduct, kDrawing, kPdm, kOther };
  struct Row {
    const char* name;
    Kind kind;
    std::vector<std::vector<CATBaseUnknown_var>> paths;
    unsigned char useActive;
    const char* outcome;
    const char* record;
  } Rows[] = {
      {"part window ignores the selection", kPart, {{spAssy, spBolt}}, 0, "ok", "C Assy F-ASSY"},
      {"product window, one product", kProduct, {{spAssy, spBolt}}, 0, "ok", "C Bolt F-BOLT"},
      {"product window, product without PDM nodes", kProduct, {{spAssy, spNut}}, 0, "ok", "C Nut -"},
      {"product window, nothing: the root", kProduct, {}, 0, "ok", "C Assy F-ASSY"},
      {"product window, two: the root", kProduct, {{spAssy, spBolt}, {spAssy, spNut}}, 0, "ok", "C Assy F-ASSY"},
      {"product window, the active node", kProduct, {{spAssy, spNut}}, 1, "ok", "C Assy F-ASSY"},
      {"drawing without PDM object", kDrawing, {}, 0, "ok", "C - -"},
      {"PDM window, one tree node", kPdm, {{spRep1}}, 0, "ok", "K F-BOLT x1"},
      {"PDM window, nothing", kPdm, {}, 0, "HResultFailedERR_1001 GetSelectedNode", "-"},
      {"PDM window, two", kPdm, {{spRep1}, {spRep2}}, 0, "KDNMessageUtil.NoMultiSelect_1037 ", "-"},
      {"another window", kOther, {}, 0,
       "AssertionFailedERR_1003 (bIsCatPartWindow) || (bIsCatDrawingWindow) || (bIsCatProductWindow) || "
       "(bIsKdnWindow)",
       "-"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    CATFrmWindow* pWindow = nullptr;
    switch (r.kind) {
      case kPart: pWindow = Window("Part", spAssy); break;
      case kProduct: pWindow = Window("Product", spAssy); break;
      case kDrawing: pWindow = Window("Drawing"); break;
      case kPdm: pWindow = KdnWindow(); break;
      case kOther: pWindow = Window("CATProcess"); break;
    }
    ASSERT_NE(pWindow, nullptr);
    for (const auto& Path : r.paths) Select(pWindow, Path);
    KDNSelectedNodeInfo Info;
    EXPECT_EQ(Outcome(KDNUserInterfaceUtil::GetSelectedNode(&Info, r.useActive, NULL_var)), r.outcome);
    EXPECT_EQ(Record(Info), r.record);
  }
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::GetSelectedNode(nullptr, 0, NULL_var)),
            kdn_test::kAssertionFailed + "pSelectedNodeInfo != NULL");
}

// The list form: one record per part number, the first selected instance
// kept; a drawing window must have its PDM object.
TEST_F(UiUtilSelection, AllSelectedNodesAsRecords) {
  const KDNIPdmObjNode_var spBoltFile = kdn_ui_test::ModelObjNode("F-BOLT");
  const CATIProduct_var spAssy = KDNFileLinkedProduct::New("Assy", NULL_var);
  const CATIProduct_var spBolt1 = KDNFileLinkedProduct::New("Bolt", spBoltFile);
  const CATIProduct_var spBolt2 = KDNFileLinkedProduct::New("Bolt", NULL_var);
  const CATIProduct_var spNut = KDNFileLinkedProduct::New("Nut", NULL_var);
  CATFrmWindow* pWindow = Window("Product", spAssy);
  ASSERT_NE(pWindow, nullptr);
  Select(pWindow, {spAssy, spBolt1});
  Select(pWindow, {spAssy, spNut});
  Select(pWindow, {spAssy, spBolt2});
  CATListValKDNSelectedNodeInfo Records;
  EXPECT_EQ(Outcome(KDNUserInterfaceUtilSelectionTestAccess::GetSelectedNodes(NULL_var, &Records, FALSE)), "ok");
  ASSERT_EQ(Records.Size(), 2);
  EXPECT_EQ(Record(Records[1]), "C Bolt F-BOLT");
  EXPECT_EQ(Record(Records[2]), "C Nut -");

  // Selected parts stand for their products, after the products selected
  // directly; a part of a product held already adds no record.
  pWindow = Window("Product", spAssy);
  ASSERT_NE(pWindow, nullptr);
  Select(pWindow, {SelPrtPart::New(spBolt1)});
  Select(pWindow, {spAssy, spNut});
  Select(pWindow, {SelPrtPart::New(spNut)});
  EXPECT_EQ(Outcome(KDNUserInterfaceUtilSelectionTestAccess::GetSelectedNodes(NULL_var, &Records, FALSE)), "ok");
  ASSERT_EQ(Records.Size(), 2);
  EXPECT_EQ(Record(Records[1]), "C Nut -");
  EXPECT_EQ(Record(Records[2]), "C Bolt F-BOLT");

  // A part window gives the one record of its root product, whatever is
  // selected in it.
  pWindow = Window("Part", spBolt1);
  ASSERT_NE(pWindow, nullptr);
  Select(pWindow, {spAssy, spNut});
  EXPECT_EQ(Outcome(KDNUserInterfaceUtilSelectionTestAccess::GetSelectedNodes(NULL_var, &Records, FALSE)), "ok");
  ASSERT_EQ(Records.Size(), 1);
  EXPECT_EQ(Record(Records[1]), "C Bolt F-BOLT");

  ASSERT_NE(Window("Drawing"), nullptr);
  EXPECT_NE(Outcome(KDNUserInterfaceUtilSelectionTestAccess::GetSelectedNodes(NULL_var, &Records, FALSE)), "ok");
  EXPECT_EQ(Records.Size(), 0);

  // A PDM window: one record per PDM node, holding every selected tree node
  // of it in selection order; relation tree nodes left out when only
  // objects are asked for.
  const KDNIPdmObjNode_var spAssyFile = kdn_ui_test::ModelObjNode("F-ASSY");
  CATFrmWindow* pKdnWindow = KdnWindow();
  ASSERT_NE(pKdnWindow, nullptr);
  Select(pKdnWindow, {SelRepNode::New(KDNIPdmNode_var(spBoltFile))});
  Select(pKdnWindow, {SelRepNode::New(KDNIPdmNode_var(spAssyFile))});
  Select(pKdnWindow, {SelRepNode::New(KDNIPdmNode_var(spBoltFile))});
  Select(pKdnWindow, {SelRepNode::New(KDNIPdmNode_var(spBoltFile), false)});
  const struct {
    unsigned char objectsOnly;
    const char* records;
  } PdmRows[] = {{FALSE, "K F-BOLT x3|K F-ASSY x1|"}, {TRUE, "K F-BOLT x2|K F-ASSY x1|"}};
  for (const auto& r : PdmRows) {
    SCOPED_TRACE(static_cast<int>(r.objectsOnly));
    EXPECT_EQ(Outcome(KDNUserInterfaceUtilSelectionTestAccess::GetSelectedNodes(NULL_var, &Records, r.objectsOnly)),
              "ok");
    std::string Shown;
    for (int i = 1; i <= Records.Size(); i++) Shown += Record(Records[i]) + "|";
    EXPECT_EQ(Shown, r.records);
  }

  // The records come from the class's own selection queries: a selected path
  // that names no node ends the query of the tree nodes, and with it the
  // records (the products' query, which finds none, is no failure).
  pKdnWindow = KdnWindow();
  ASSERT_NE(pKdnWindow, nullptr);
  Select(pKdnWindow, {SelRepNode::New(KDNIPdmNode_var(spBoltFile))});
  Select(pKdnWindow, {});
  EXPECT_EQ(Outcome(KDNUserInterfaceUtilSelectionTestAccess::GetSelectedNodes(NULL_var, &Records, FALSE)),
            "HResultFailedERR_1001 KDNInfoUtil::GetComponentName");
  EXPECT_EQ(Records.Size(), 0);
}

// The collector's duplicate tests: a product record by the CATIA part
// number, a tree-node record by the PDM node (with its position); the first
// record that matches decides, an empty list holds none.
TEST_F(UiUtilSelection, TheDuplicateTestsFindTheFirstRecordOfTheSameNode) {
  const KDNIPdmObjNode_var spBoltFile = kdn_ui_test::ModelObjNode("F-BOLT");
  const KDNIPdmObjNode_var spNutFile = kdn_ui_test::ModelObjNode("F-NUT");
  const CATIProduct_var spBolt1 = KDNFileLinkedProduct::New("Bolt", spBoltFile);
  const CATIProduct_var spBolt2 = KDNFileLinkedProduct::New("Bolt", NULL_var);
  const CATIProduct_var spNut = KDNFileLinkedProduct::New("Nut", NULL_var);
  CATListValKDNSelectedNodeInfo Products;
  bool bIn = true;
  EXPECT_EQ(Outcome(KDNUserInterfaceUtilSelectionTestAccess::IsAlreadyInList(Products, spBolt2, &bIn)), "ok");
  EXPECT_FALSE(bIn);
  Products.Append(KDNSelectedNodeInfo(spNut, KDNIPdmRelNode_var(), KDNIPdmObjNode_var(), KDNIPdmObjNode_var()));
  Products.Append(KDNSelectedNodeInfo(spBolt1, KDNIPdmRelNode_var(), KDNIPdmObjNode_var(), spBoltFile));
  EXPECT_EQ(Outcome(KDNUserInterfaceUtilSelectionTestAccess::IsAlreadyInList(Products, spBolt2, &bIn)), "ok");
  EXPECT_TRUE(bIn);
  EXPECT_EQ(Outcome(KDNUserInterfaceUtilSelectionTestAccess::IsAlreadyInList(Products, CATIProduct_var(), &bIn)),
            "NoInterfaceERR_1002 spIProduct");

  const KDNIRepNode_var spBoltA = SelRepNode::New(KDNIPdmNode_var(spBoltFile));
  const KDNIRepNode_var spBoltB = SelRepNode::New(KDNIPdmNode_var(spBoltFile));
  const KDNIRepNode_var spNutA = SelRepNode::New(KDNIPdmNode_var(spNutFile));
  CATListValKDNSelectedNodeInfo TreeNodes;
  int iPosition = -1;
  EXPECT_EQ(Outcome(KDNUserInterfaceUtilSelectionTestAccess::IsAlreadyInList(TreeNodes, spBoltB, &bIn, &iPosition)),
            "ok");
  EXPECT_FALSE(bIn);
  EXPECT_EQ(iPosition, 0);
  TreeNodes.Append(KDNSelectedNodeInfo(spNutA));
  TreeNodes.Append(KDNSelectedNodeInfo(spBoltA));
  EXPECT_EQ(Outcome(KDNUserInterfaceUtilSelectionTestAccess::IsAlreadyInList(TreeNodes, spBoltB, &bIn, &iPosition)),
            "ok");
  EXPECT_TRUE(bIn);
  EXPECT_EQ(iPosition, 2);
  EXPECT_EQ(Outcome(KDNUserInterfaceUtilSelectionTestAccess::IsAlreadyInList(TreeNodes, spBoltB, &bIn, nullptr)),
            "AssertionFailedERR_1003 piPosition != NULL");
}

}  // namespace
