// Selected-node records: selections in a CATIA window (products) and in a PDM
// window (tree nodes), their queries, comparisons, lists and trace output.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATListValKDNSelectedNodeInfo.h"
#include "CATMetaClass.h"
#include "KDNDumpTestSupport.h"
#include "KDNFakeNodes.h"
#include "KDNILinkToKdn.h"
#include "KDNLinkedProductFake.h"
#include "KDNSelectedNodeInfo.h"
#include "KDNTestSupport.h"

using kdn_test::ErrorOrNone;

// A CATIA product whose link to the PDM window answers from what the test set.
class KDNSnTestProduct : public KDNLinkedProductFake {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber, const char* iLinkPartNumber = "") {
    return Hold(new KDNSnTestProduct(), iPartNumber, iLinkPartNumber);
  }
  static KDNSnTestProduct* Of(const CATIProduct_var& spProduct) {
    return dynamic_cast<KDNSnTestProduct*>(static_cast<CATBaseUnknown*>(spProduct));
  }

  bool m_bExist = true;
  bool m_bLinkFails = false;
  KDNIPdmRelNode_var m_spRel;
  KDNIPdmObjNode_var m_spPart;
  KDNIPdmObjNode_var m_spFile;

  HRESULT CorrespondingPdmNodesExist(CATBoolean* pbExist, KDNIPdmRelNode_var* pspRel, KDNIPdmObjNode_var* pspPart,
                                     KDNIPdmObjNode_var* pspFile) override {
    if (m_bLinkFails) return E_FAIL;
    *pbExist = m_bExist ? 1 : 0;
    if (pspRel) *pspRel = m_spRel;
    if (pspPart) *pspPart = m_spPart;
    if (pspFile) *pspFile = m_spFile;
    return S_OK;
  }
};

CATImplementClass(KDNSnTestProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, KDNSnTestProduct);
CATImplementBOA(KDNILinkToKdn, KDNSnTestProduct);

// A product without a link to the PDM window.
class KDNSnTestBareProduct : public KDNProductFake {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber) { return Hold(new KDNSnTestBareProduct(), iPartNumber); }
};

CATImplementClass(KDNSnTestBareProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, KDNSnTestBareProduct);

// A tree node showing a PDM node; kFails: GetPdmNode fails, kNull: it
// succeeds without a node.
class KDNSnTestRepNode : public KDNFakeRepNode {
  CATDeclareClass;

 public:
  enum Mode { kShows, kFails, kNull };
  static KDNIRepNode_var Make(const KDNIPdmNode_var& spPdmNode, Mode iMode = kShows) {
    KDNSnTestRepNode* pNode = new KDNSnTestRepNode();
    pNode->m_spPdmNode = spPdmNode;
    pNode->m_Mode = iMode;
    KDNIRepNode_var spNode(static_cast<KDNIRepNode*>(pNode));
    pNode->Release();
    return spNode;
  }
  KDNIPdmNode_var m_spPdmNode;
  Mode m_Mode = kShows;
  HRESULT GetPdmNode(KDNIPdmNode_var* pspIPdmNode, CATBoolean, CATBoolean*) override {
    if (m_Mode == kFails) return E_FAIL;
    *pspIPdmNode = m_Mode == kNull ? KDNIPdmNode_var() : m_spPdmNode;
    return S_OK;
  }
  HRESULT GetNodeDescriptionString(CATUnicodeString* pusText) override {
    *pusText = "rep node";
    return S_OK;
  }
};

CATImplementClass(KDNSnTestRepNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIRepNode, KDNSnTestRepNode);
CATImplementBOA(KDNINode, KDNSnTestRepNode);

namespace {

class SelectedNode : public ::testing::Test {
 protected:
  KDNIPdmObjNode_var m_spPart = KDNFakePdmObjNode::Make("Part", "P1");
  KDNIPdmObjNode_var m_spFile = KDNFakePdmObjNode::Make("File", "F1");
  KDNIPdmObjNode_var m_spOther = KDNFakePdmObjNode::Make("Other", "O1");
};

// ---- construction and where the node was selected ----

TEST_F(SelectedNode, AProductRecordHoldsTheProductAndTheNodesItsLinkFinds) {
  CATIProduct_var spLinked = KDNSnTestProduct::Make("PN-1");
  KDNSnTestProduct::Of(spLinked)->m_spPart = m_spPart;
  KDNSnTestProduct::Of(spLinked)->m_spFile = m_spFile;
  CATIProduct_var spNotFound = KDNSnTestProduct::Make("PN-2");
  KDNSnTestProduct::Of(spNotFound)->m_bExist = false;
  KDNSnTestProduct::Of(spNotFound)->m_spPart = m_spPart;  // not taken: the link says not found
  CATIProduct_var spFailing = KDNSnTestProduct::Make("PN-3");
  KDNSnTestProduct::Of(spFailing)->m_bLinkFails = true;
  CATIProduct_var spBare = KDNSnTestBareProduct::Make("PN-4");

  struct Case {
    CATIProduct_var product;
    bool hasNodes;
  };
  const Case cases[] = {{spLinked, true}, {spNotFound, false}, {spFailing, false}, {spBare, false}};
  for (const auto& c : cases) {
    KDNSelectedNodeInfo Info(c.product);
    unsigned char bCatia = 0, bKdn = 1;
    CATIProduct_var spProduct;
    KDNIPdmRelNode_var spRel;
    KDNIPdmObjNode_var spPart = m_spOther, spFile;
    ASSERT_EQ(S_OK, Info.WasSelectedInCatiaWindow(&bCatia, &spProduct, &spRel, &spPart, &spFile));
    EXPECT_EQ(bCatia, 1);
    EXPECT_TRUE(spProduct == c.product);
    EXPECT_TRUE(!spRel);
    EXPECT_EQ(!!spPart, c.hasNodes);
    EXPECT_EQ(!!spFile, c.hasNodes);
    if (c.hasNodes) { EXPECT_TRUE(spPart == m_spPart && spFile == m_spFile); }

    // Not a PDM-window selection: the flag is false and the outputs stay.
    KDNIPdmNode_var spPdmNode = m_spOther;
    CATListValCATBaseUnknown_var RepNodes;
    RepNodes.Append(m_spOther);
    ASSERT_EQ(S_OK, Info.WasSelectedInKdnWindow(&bKdn, &spPdmNode, &RepNodes));
    EXPECT_EQ(bKdn, 0);
    EXPECT_TRUE(spPdmNode == m_spOther);
    EXPECT_EQ(RepNodes.Size(), 1);
  }

  // The four-handle form keeps what it is given.
  KDNSelectedNodeInfo Given(spBare, KDNIPdmRelNode_var(), m_spPart, KDNIPdmObjNode_var());
  unsigned char bCatia = 0;
  KDNIPdmObjNode_var spPart, spFile = m_spOther;
  ASSERT_EQ(S_OK, Given.WasSelectedInCatiaWindow(&bCatia, nullptr, nullptr, &spPart, &spFile));
  EXPECT_TRUE(spPart == m_spPart);
  EXPECT_TRUE(!spFile);
}

TEST_F(SelectedNode, ATreeNodeRecordHoldsThePdmNodeAndTheTreeNode) {
  KDNIRepNode_var spRep = KDNSnTestRepNode::Make(m_spPart);
  KDNSelectedNodeInfo Info(spRep);
  unsigned char bKdn = 0, bCatia = 1;
  KDNIPdmNode_var spPdmNode;
  CATListValCATBaseUnknown_var RepNodes;
  ASSERT_EQ(S_OK, Info.WasSelectedInKdnWindow(&bKdn, &spPdmNode, &RepNodes));
  EXPECT_EQ(bKdn, 1);
  EXPECT_TRUE(spPdmNode == m_spPart);
  ASSERT_EQ(RepNodes.Size(), 1);
  EXPECT_TRUE(RepNodes[1] == spRep);

  CATIProduct_var spProduct = KDNSnTestBareProduct::Make("untouched");
  ASSERT_EQ(S_OK, Info.WasSelectedInCatiaWindow(&bCatia, &spProduct, nullptr, nullptr, nullptr));
  EXPECT_EQ(bCatia, 0);
  EXPECT_TRUE(!!spProduct);

  unsigned char bHasPsn = 1;
  ASSERT_EQ(S_OK, Info.HasPsnNode(&bHasPsn, &spProduct));
  EXPECT_EQ(bHasPsn, 0);

  // A default record is of no window.
  KDNSelectedNodeInfo None;
  ASSERT_EQ(S_OK, None.WasSelectedInKdnWindow(&bKdn, nullptr, nullptr));
  ASSERT_EQ(S_OK, None.WasSelectedInCatiaWindow(&bCatia, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(bKdn + bCatia, 0);

  const std::pair<HRESULT, const char*> nulls[] = {
      {Info.WasSelectedInKdnWindow(nullptr, nullptr, nullptr), "pbWasSelectedInKdnWindow != NULL"},
      {Info.WasSelectedInCatiaWindow(nullptr, nullptr, nullptr, nullptr, nullptr),
       "pbWasSelectedInCatiaWindow != NULL"},
      {Info.HasPsnNode(nullptr, nullptr), "pbHasPsnNode != NULL"},
      {Info.HasAtLeastOneRepNode(nullptr, nullptr), "pbHasAtLeastOneRepNode != NULL"},
  };
  for (const auto& n : nulls) EXPECT_EQ(ErrorOrNone(n.first), std::string("AssertionFailedERR_1003 ") + n.second);
}

class SelectedNodeTraced : public KDNTraceTest {};

TEST_F(SelectedNodeTraced, ATreeNodeWithoutPdmNodeThrowsAfterTracingTheErrorOnce) {
  StartTracing("ON");
  KDNIPdmObjNode_var spPart = KDNFakePdmObjNode::Make("Part", "P1");
  const std::pair<KDNIRepNode_var, const char*> cases[] = {
      {KDNIRepNode_var(), "NoInterfaceERR_1002 spIRepNode"},
      {KDNSnTestRepNode::Make(spPart, KDNSnTestRepNode::kFails), "HResultFailedERR_1001 spIRepNode->GetPdmNode"},
      {KDNSnTestRepNode::Make(spPart, KDNSnTestRepNode::kNull), "NoInterfaceERR_1002 m_spIPdmNode"},
  };
  for (const auto& c : cases) {
    std::string caught = "nothing thrown";
    CATTry {
      KDNSelectedNodeInfo Info(c.first);
    }
    CATCatch(CATError, pError) {
      caught = std::string(pError->GetMsgId()) + " " + pError->GetNLSParameter(1).ConvertToStdString();
      pError->Release();
    }
    CATEndTry;
    EXPECT_EQ(caught, c.second);
    const std::string output = Output();
    const std::string prefix = "KDNSelectedNodeInfo::KDNSelectedNodeInfo -> [";
    const size_t at = output.find(prefix);
    EXPECT_NE(at, std::string::npos) << c.second;
    EXPECT_EQ(output.find(prefix, at + 1), std::string::npos) << c.second;
  }
}

// ---- comparisons ----

TEST_F(SelectedNode, CatiaPartNumbersCompareExactlyAndAnEmptyOneTakesTheLinksNumber) {
  struct Case {
    const char* ownNumber;
    const char* ownLink;
    const char* otherNumber;
    const char* otherLink;
    unsigned char same;
  };
  const Case cases[] = {
      {"PN-1", "", "PN-1", "", 1},
      {"PN-1", "", "pn-1", "", 0},
      {"PN-1", "", "PN-1 ", "", 0},
      {"", "PN-1", "PN-1", "PN-2", 1},  // only the empty side takes its link number
      {"PN-1", "PN-2", "", "PN-1", 1},
      {"PN-1", "PN-1", "PN-2", "PN-1", 0},
      {"", "", "", "", 1},
  };
  for (const auto& c : cases) {
    KDNSelectedNodeInfo Info(KDNSnTestProduct::Make(c.ownNumber, c.ownLink));
    unsigned char bSame = 9;
    ASSERT_EQ(S_OK, Info.HasSameCatiaPartNumber(KDNSnTestProduct::Make(c.otherNumber, c.otherLink), &bSame));
    EXPECT_EQ(bSame, c.same) << c.ownNumber << "/" << c.ownLink << " vs " << c.otherNumber << "/" << c.otherLink;
  }

  // Without a product: false even for a valid product. Checks in order.
  KDNSelectedNodeInfo None;
  unsigned char bSame = 9;
  ASSERT_EQ(S_OK, None.HasSameCatiaPartNumber(KDNSnTestProduct::Make(""), &bSame));
  EXPECT_EQ(bSame, 0);
  EXPECT_EQ(ErrorOrNone(None.HasSameCatiaPartNumber(CATIProduct_var(), nullptr)),
            "NoInterfaceERR_1002 spIProduct");
  EXPECT_EQ(ErrorOrNone(None.HasSameCatiaPartNumber(KDNSnTestProduct::Make(""), nullptr)),
            "AssertionFailedERR_1003 pbHasSameCatiaPartNumber != NULL");
}

TEST_F(SelectedNode, SamePdmNodeIsAskedOfTreeNodeRecordsOnly) {
  KDNSelectedNodeInfo Info(KDNSnTestRepNode::Make(m_spPart));
  unsigned char bSame = 9;
  ASSERT_EQ(S_OK, Info.HasSamePdmNode(KDNSnTestRepNode::Make(m_spPart), &bSame));
  EXPECT_EQ(bSame, 1);
  ASSERT_EQ(S_OK, Info.HasSamePdmNode(KDNSnTestRepNode::Make(m_spOther), &bSame));
  EXPECT_EQ(bSame, 0);
  ASSERT_EQ(S_OK, Info.HasSamePdmNode(KDNSnTestRepNode::Make(m_spPart, KDNSnTestRepNode::kNull), &bSame));
  EXPECT_EQ(bSame, 0);
  EXPECT_EQ(ErrorOrNone(Info.HasSamePdmNode(KDNSnTestRepNode::Make(m_spPart, KDNSnTestRepNode::kFails), &bSame)),
            "HResultFailedERR_1001 spIRepNode->GetPdmNode");

  KDNSelectedNodeInfo Product(KDNSnTestBareProduct::Make("PN"));
  bSame = 9;
  EXPECT_EQ(ErrorOrNone(Product.HasSamePdmNode(KDNIRepNode_var(), nullptr)),
            "NoInterfaceERR_1002 spIRepNode");
  EXPECT_EQ(ErrorOrNone(Product.HasSamePdmNode(KDNSnTestRepNode::Make(m_spPart), nullptr)),
            "AssertionFailedERR_1003 pbHasSamePdmNode != NULL");
  EXPECT_EQ(ErrorOrNone(Product.HasSamePdmNode(KDNSnTestRepNode::Make(m_spPart), &bSame)),
            "AssertionFailedERR_1003 m_SelectionWindow == KDN_WINDOW");
  EXPECT_EQ(bSame, 9);
}

// ---- tree nodes ----

TEST_F(SelectedNode, TreeNodesAreAddedToAnyRecordDuplicatesIncluded) {
  KDNSelectedNodeInfo Info(KDNSnTestBareProduct::Make("PN"));
  unsigned char bHas = 9;
  KDNIRepNode_var spFirst = KDNSnTestRepNode::Make(m_spOther);
  ASSERT_EQ(S_OK, Info.HasAtLeastOneRepNode(&bHas, &spFirst));
  EXPECT_EQ(bHas, 0);
  EXPECT_TRUE(!!spFirst);  // untouched

  KDNIRepNode_var spRep = KDNSnTestRepNode::Make(m_spPart);
  ASSERT_EQ(S_OK, Info.AddRepNode(spRep));
  ASSERT_EQ(S_OK, Info.AddRepNode(spRep));
  ASSERT_EQ(S_OK, Info.AddRepNode(KDNSnTestRepNode::Make(m_spFile)));
  EXPECT_EQ(ErrorOrNone(Info.AddRepNode(KDNIRepNode_var())), "NoInterfaceERR_1002 spIRepNode");
  ASSERT_EQ(S_OK, Info.HasAtLeastOneRepNode(&bHas, &spFirst));
  EXPECT_EQ(bHas, 1);
  EXPECT_TRUE(spFirst == spRep);
  ASSERT_EQ(S_OK, Info.HasAtLeastOneRepNode(&bHas, nullptr));

  // Still a CATIA-window record; the tree nodes are not handed out by the
  // PDM-window query.
  unsigned char bKdn = 9;
  CATListValCATBaseUnknown_var RepNodes;
  ASSERT_EQ(S_OK, Info.WasSelectedInKdnWindow(&bKdn, nullptr, &RepNodes));
  EXPECT_EQ(bKdn, 0);
  EXPECT_EQ(RepNodes.Size(), 0);

  KDNSelectedNodeInfo Tree(spRep);
  ASSERT_EQ(S_OK, Tree.AddRepNode(spRep));
  ASSERT_EQ(S_OK, Tree.WasSelectedInKdnWindow(&bKdn, nullptr, &RepNodes));
  ASSERT_EQ(RepNodes.Size(), 2);
  EXPECT_TRUE(RepNodes[1] == spRep && RepNodes[2] == spRep);
}

// ---- values and lists ----

TEST_F(SelectedNode, RecordsCompareByWindowHandlesAndTreeNodes) {
  CATIProduct_var spProduct = KDNSnTestProduct::Make("PN");
  KDNSnTestProduct::Of(spProduct)->m_spPart = m_spPart;
  KDNIRepNode_var spRep = KDNSnTestRepNode::Make(m_spPart);

  KDNSelectedNodeInfo A(spProduct), B(spProduct);
  EXPECT_TRUE(A == B);
  KDNSelectedNodeInfo Copy(A);
  EXPECT_TRUE(Copy == A);
  ASSERT_EQ(S_OK, Copy.AddRepNode(spRep));
  EXPECT_TRUE(Copy != A);
  A = Copy;
  EXPECT_TRUE(A == Copy);
  EXPECT_TRUE(KDNSelectedNodeInfo(spProduct) != KDNSelectedNodeInfo(KDNSnTestProduct::Make("PN")));
  EXPECT_TRUE(KDNSelectedNodeInfo(spRep) != KDNSelectedNodeInfo(spProduct));
  EXPECT_TRUE(KDNSelectedNodeInfo(spRep) == KDNSelectedNodeInfo(spRep));

  CATListValKDNSelectedNodeInfo List1, List2;
  List1.Append(KDNSelectedNodeInfo(spProduct));
  List1.Append(KDNSelectedNodeInfo(spRep));
  List1.Append(KDNSelectedNodeInfo(spProduct));
  List2.Append(KDNSelectedNodeInfo(spProduct));
  List2.Append(KDNSelectedNodeInfo(spRep));
  EXPECT_TRUE(List1 != List2);
  List2.Append(KDNSelectedNodeInfo(spProduct));
  EXPECT_TRUE(List1 == List2);

  EXPECT_EQ(List1.Locate(KDNSelectedNodeInfo(spRep), 1), 2);
  EXPECT_EQ(List1.RemoveValue(KDNSelectedNodeInfo(spProduct)), 1);
  ASSERT_EQ(List1.Size(), 2);
  EXPECT_TRUE(List1[2] == KDNSelectedNodeInfo(spProduct));
  EXPECT_EQ(List1.RemoveValue(KDNSelectedNodeInfo()), 0);
  EXPECT_EQ(List1.Size(), 2);
}

// ---- trace output ----

class SelectedNodePrint : public KDNDumpTest {};

TEST_F(SelectedNodePrint, ADefaultRecordPrintsTheTwoHeaderLines) {
  EXPECT_EQ(S_OK, KDNSelectedNodeInfo().Print());
  EXPECT_EQ(Dump(), "KDNSelectedNodeInfo::Print -> \n-> m_SelectionWindow:[INVALID_SELECTION_WINDOW]\n");
}

TEST_F(SelectedNodePrint, RecordsPrintTheirNodesAndStopAtAFailingDump) {
  KDNDumpFakeObjNode* pBolt = KDNDumpFakeObjNode::New("Bolt", "B1");
  KDNIPdmObjNode_var spBolt = Hold<KDNIPdmObjNode_var>(pBolt);
  pBolt->m_Attributes.AddNameValueList("<a name=\"KdnInfo\"><v name=\"Owner\">ann</v></a>");
  KDNDumpFakeRepNode* pRep = KDNDumpFakeRepNode::New("Bolt B1", "R1", KDNIPdmNode_var(spBolt));
  KDNIRepNode_var spRep = Hold<KDNIRepNode_var>(pRep);

  // A PDM-window record: its node, the count and the tree nodes, in order.
  KDNSelectedNodeInfo Tree(spRep);
  Dump();
  ASSERT_EQ(S_OK, Tree.Print());
  std::string text = Dump();
  size_t at = 0;
  for (const char* line : {"KDNSelectedNodeInfo::Print -> \n", "-> m_SelectionWindow:[KDN_WINDOW]\n",
                           "-> m_spIPdmNode:\n", "name:KdnInfo\n", "-> m_CorrespondingRepNodes.Size():1\n",
                           "-> m_CorrespondingRepNodes:\n", "Bolt B1"}) {
    at = text.find(line, at);
    EXPECT_NE(at, std::string::npos) << line << " in\n" << text;
  }

  // A CATIA-window record: null nodes print as "NULL_var"; a node without
  // "KdnInfo" ends the print with the dump's error.
  KDNSelectedNodeInfo Product(KDNSnTestBareProduct::Make("PN"), KDNIPdmRelNode_var(), spBolt,
                              KDNFakePdmObjNode::Make("Plain", "X1"));
  ASSERT_TRUE(FAILED(Product.Print()));
  text = Dump();
  at = 0;
  for (const char* line : {"-> m_SelectionWindow:[CATIA_WINDOW]\n", "-> m_spIProductOnPsnNode:\n",
                           "-> m_spIPdmRelNodeOnPartRel:\nNULL_var\n", "-> m_spIPdmObjNodeOnPartObj:\n",
                           "name:KdnInfo\n", "-> m_spIPdmObjNodeOnFileObj:\n"}) {
    at = text.find(line, at);
    EXPECT_NE(at, std::string::npos) << line << " in\n" << text;
  }
}

}  // namespace
