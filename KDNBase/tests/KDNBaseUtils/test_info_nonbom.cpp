// Non-BOM files, 2D CATProducts, the part number the running duplication
// copies and the synchronisation need of files and parts, over test nodes in
// a session whose switches each case sets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNDumpFakes.h"
#include "KDNInfoTestNodes.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNLinkedProductFake.h"
#include "KDNLoadManager.h"
#include "KDNSessionTestSupport.h"
#include "KDNStubRepNode.h"
#include "KDNSyncReason.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"

// The running duplication's context: its source product (none by default),
// or a failure.
class InfoDupTestCtx : public KDNDumpFakeUpdCtx {
  CATDeclareClass;

 public:
  CATBaseUnknown_var m_spSource;
  HRESULT m_hrSource = S_OK;
  // The source is handed out even when m_hrSource is a failure. In the row "the context fails" the
  // caller therefore gets both a product linked to the very number asked about and E_FAIL, so the
  // expected answer 0 can only come from honouring the HRESULT.
  HRESULT GetSourcePsnNodeForDuplicate(CATBaseUnknown_var* pspIPsnNodeOnSource) override {
    *pspIPsnNodeOnSource = m_spSource;
    return m_hrSource;
  }
};
CATImplementClass(InfoDupTestCtx, Implementation, KDNDumpFakeUpdCtx, CATNull);
CATImplementBOA(KDNIPdmUpdCtx, InfoDupTestCtx);

// A product whose link gives a part number, or fails.
class InfoDupTestProduct : public KDNLinkedProductFake {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iLinkPartNumber) {
    return Hold(new InfoDupTestProduct(), "ignored", iLinkPartNumber);
  }
  bool m_bFails = false;
  // A failing product returns before the base class is called, so the output string stays as the
  // caller passed it. Otherwise the number given to Make comes back through the base class.
  HRESULT GetCatiaPartNumberForLink(CATUnicodeString* pusCatiaPartNumber, CATBoolean b, CATBoolean* pb) override {
    return m_bFails ? E_FAIL : KDNLinkedProductFake::GetCatiaPartNumberForLink(pusCatiaPartNumber, b, pb);
  }
};
CATImplementClass(InfoDupTestProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, InfoDupTestProduct);
CATImplementBOA(KDNILinkToKdn, InfoDupTestProduct);

// A tree node of a PDM window: its parent object tree node and its class.
class InfoNonBomTreeNode : public KDNStubRepNode {
  CATDeclareClass;

 public:
  // The node keeps its parent in a counted handler, so a parent built as a temporary in the
  // argument list stays alive as long as its child. A null spParent makes a root.
  static KDNIRepNode_var Make(const char* iClass, const KDNIRepNode_var& spParent) {
    InfoNonBomTreeNode* pNode = new InfoNonBomTreeNode();
    pNode->m_usClass = iClass;
    pNode->m_spParent = spParent;
    return kdn_test::Hold<KDNIRepNode_var>(pNode);
  }
  CATUnicodeString m_usClass;
  KDNIRepNode_var m_spParent;
  // A root reports its missing parent as E_FAIL with a null handler, not as S_OK. Code that walks
  // tree nodes must get past this failure to reach the nodes after it. The second output is left
  // unwritten.
  HRESULT GetParentObject(KDNIRepNode_var* pspParent, KDNIRepNode_var*) override {
    *pspParent = m_spParent;
    return m_spParent ? S_OK : E_FAIL;
  }
  HRESULT GetPdmClass(CATUnicodeString* pusPdmClass) override {
    *pusPdmClass = m_usClass;
    return S_OK;
  }
};
CATImplementClass(InfoNonBomTreeNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIRepNode, InfoNonBomTreeNode);

namespace {

using kdn_test::Outcome;

// CATIA file classes, the structure relation class and the switches.
KDNSessionAttrs InfoNonBomSession(const char* pcBom, const char* pc2D) {
  // A null switch leaves the attribute out altogether, which is a different case from storing
  // "false"; the row "no session switch" depends on this.
  KDNSessionAttrs Attrs = {{"CatiaFileType", "CAD"},
                           {"CATPartType", "CAD Part"},
                           {"CATProductType", "CAD Assembly"},
                           {"CATDrawingType", "CAD Drawing"},
                           {"CatiaDocStructRelType", "CAD Structure"},
                           {"CatiaDocToDrwRelType", "CAD Drawing Link"},
                           {"PdmPartClass", "Part"}};
  if (pcBom) Attrs.push_back({"UseBomPartStructure", pcBom});
  if (pc2D) Attrs.push_back({"Use2DCatProduct", pc2D});
  return Attrs;
}

class InfoNonBom : public KDNSessionTest {
 protected:
  // The load registry is a global object, so entries made by SetSyncIsNecessary would outlive
  // their test and could answer a later one that uses the same part number.
  void TearDown() override {
    g_KDNLoadManager.CleanAllHashtables();
    KDNSessionTest::TearDown();
  }
  // A CATIA file node of the class with its file name.
  static KDNIPdmObjNode_var FileNode(const char* iKey, const char* iClass, KDNInfoTestNode** ppNode = nullptr,
                                     const std::string& iMore = "") {
    // For the key F1 this gives the file name F1.CATPart and the part number F1, under the
    // attribute names KDNPdmSessionUtil reports at the time of the call. iMore is appended
    // straight to the part number, so further entries must begin with a semicolon; without it the
    // text would become part of the number.
    const std::string entries = kdn_test::Narrow(KDNPdmSessionUtil::GetFileNameAttr()) + "=" + iKey + ".CATPart;" +
                                kdn_test::Narrow(KDNPdmSessionUtil::GetCatiaPartNumberAttr()) + "=" + iKey + iMore;
    return KDNInfoTestNode::Make(iKey, iClass, entries, ppNode);
  }
};

TEST_F(InfoNonBom, AFileIsNonBomWhenAFileRelationPointsAtItUnlessAll2DProductsDo) {
  struct Row {
    const char* pcWhat;
    const char* pcBom;
    const char* pc2D;
    const char* pcClass;                   // of the node asked about
    std::vector<const char*> LeftObjects;  // "2D", "no", "missing" per left object
    int iRelations;                        // -1: one per left object
    const char* pcAnswer;
    const char* pcAsked;  // the relations asked for ("" none)
  };
  // The default file-to-file class, the most recently updated nodes, with
  // derived classes, no class filter, no newest-version filter.
  const char* const kAsked = "CAD Structure1+parents";
  // An empty last column means that the answer was settled before any relation was fetched:
  // outside BOM mode, or for a class that is no CATIA file class. The other rows all ask the same
  // question and differ only in what comes back. With the 2D switch on, two 2D products with two
  // relations give 0, but the same two with three relations give 1, because the lists no longer
  // pair up.
  const std::vector<Row> rows = {
      {"outside BOM mode", "false", "true", "CAD Part", {"no"}, -1, "ok 0", ""},
      {"no session switch", nullptr, nullptr, "CAD Part", {"no"}, -1, "ok 0", ""},
      {"a part object", "true", "true", "Part", {"no"}, -1, "ok 0", ""},
      {"no relation", "true", "true", "CAD Part", {}, -1, "ok 0", kAsked},
      {"2D products off", "true", "false", "CAD Part", {"2D"}, -1, "ok 1", kAsked},
      {"one left object no 2D product", "true", "true", "CAD Part", {"2D", "no"}, -1, "ok 1", kAsked},
      {"one left object without the entry", "true", "true", "CAD Part", {"2D", "missing"}, -1, "ok 1", kAsked},
      {"all 2D products", "true", "true", "CAD Part", {"2D", "2D"}, -1, "ok 0", kAsked},
      {"sizes do not fit", "true", "true", "CAD Part", {"2D", "2D"}, 3, "ok 1", kAsked},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pcWhat);
    // Each row needs a session of its own. The second row stores neither switch, so values left
    // over from the first would turn it into a different case.
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession(InfoNonBomSession(row.pcBom, row.pc2D)));
    KDNInfoTestNode* pNode = nullptr;
    // pNode is a plain pointer to the object that spNode owns. It serves to fill the relation
    // lists and to read back the recorded request, and is valid only while spNode lives.
    const KDNIPdmObjNode_var spNode = FileNode("F1", row.pcClass, &pNode);
    for (const char* pcLeft : row.LeftObjects) {
      // "missing" still gets an entry, Other=1, so the left object has its information block and
      // lacks just the 2D entry. That differs from a node made with "-", where every read fails.
      const std::string entries = std::string(pcLeft) == "2D"   ? "KdnIs2DCatPrd=true"
                                  : std::string(pcLeft) == "no" ? "KdnIs2DCatPrd=false"
                                                                : "Other=1";
      pNode->m_LeftObjs.Append(KDNInfoTestNode::Make("L", "CAD Assembly", entries));
    }
    // With -1 the relations match the left objects, so {"2D", "no"} gets two. Only the row about
    // sizes sets its own count.
    const int iRelations = row.iRelations < 0 ? int(row.LeftObjects.size()) : row.iRelations;
    for (int i = 0; i < iRelations; i++) pNode->m_LeftRels.Append(KDNInfoTestRelNode::Make("R"));
    // 7 is neither TRUE nor FALSE, so a 0 or 1 in the result shows that the call wrote its answer.
    // The other tests here use the same preset.
    unsigned char bAnswer = 7;
    const HRESULT hr = KDNInfoUtil::GetIsNonBomFromPdm(spNode, &bAnswer);
    EXPECT_EQ(row.pcAnswer, Outcome(hr) + " " + std::to_string(bAnswer));
    // The node records the request inside GetLeftNodes, so the text stays empty when that method
    // is never called.
    EXPECT_EQ(row.pcAsked, kdn_test::Narrow(pNode->m_usLeftNodesAsked));
  }
}

TEST_F(InfoNonBom, ARelationNodeIsNoNonBomFileAndTheArgumentsAreChecked) {
  ASSERT_EQ(S_OK, KDNStoreSession(InfoNonBomSession("true", "true")));
  unsigned char bAnswer = 7;
  // A relation node is a valid argument and gets a real FALSE with S_OK, unlike the null handler
  // below, which is an error and leaves the preset 7 in place.
  EXPECT_EQ(S_OK, KDNInfoUtil::GetIsNonBomFromPdm(KDNInfoTestRelNode::Make("R1"), &bAnswer));
  EXPECT_EQ(FALSE, bAnswer);
  bAnswer = 7;
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmNodeOnFileObjectNode",
            Outcome(KDNInfoUtil::GetIsNonBomFromPdm(KDNIPdmNode_var(), &bAnswer)));
  EXPECT_EQ(7, bAnswer);
  EXPECT_EQ(kdn_test::kAssertionFailed + "pbIsNonBom != NULL",
            Outcome(KDNInfoUtil::GetIsNonBomFromPdm(FileNode("F1", "CAD Part"), NULL)));
}

TEST_F(InfoNonBom, A2DProductHasItsEntryTrue) {
  struct Row {
    const char* pcEntries;
    unsigned char bAnswer;
  };
  // Is2DCatProduct returns the flag itself and has no way to report an error, so an empty value, a
  // word that is no boolean, an absent entry and a node without any information ("-") all end in
  // 0. "1" counts as true just like "true".
  for (const Row& row : std::vector<Row>{{"KdnIs2DCatPrd=true", 1},
                                         {"KdnIs2DCatPrd=1", 1},
                                         {"KdnIs2DCatPrd=false", 0},
                                         {"KdnIs2DCatPrd=", 0},
                                         {"KdnIs2DCatPrd=w\xC3\xA4hr", 0},
                                         {"Other=true", 0},
                                         {"-", 0}}) {
    SCOPED_TRACE(row.pcEntries);
    EXPECT_EQ(row.bAnswer, KDNInfoUtil::Is2DCatProduct(KDNInfoTestNode::Make("P", "CAD Assembly", row.pcEntries)));
  }
  EXPECT_EQ(FALSE, KDNInfoUtil::Is2DCatProduct(KDNIPdmNode_var()));
}

TEST_F(InfoNonBom, AnObjectUnderADrawingInAPdmWindowIsAnExisting2DProduct) {
  ASSERT_EQ(S_OK, KDNStoreSession(InfoNonBomSession("true", "true")));
  KDNInfoTestNode* pNode = nullptr;
  // The node has no entries at all, so a TRUE answer can only come from the tree nodes added
  // below, not from its 2D entry.
  const KDNIPdmObjNode_var spNode = KDNInfoTestNode::Make("P1", "CAD Assembly", "", &pNode);
  // A root tree node (no parent), one under an assembly, one under a drawing.
  pNode->m_RepNodes.Append(InfoNonBomTreeNode::Make("CAD Assembly", KDNIRepNode_var()));
  pNode->m_RepNodes.Append(
      InfoNonBomTreeNode::Make("CAD Assembly", InfoNonBomTreeNode::Make("CAD Assembly", KDNIRepNode_var())));
  // The granting tree node comes last on purpose. The walk has to pass a root whose
  // GetParentObject fails and a parent of the class "CAD Assembly" before it meets "CAD Drawing",
  // the class the session gives as CATDrawingType.
  pNode->m_RepNodes.Append(
      InfoNonBomTreeNode::Make("CAD Assembly", InfoNonBomTreeNode::Make("CAD Drawing", KDNIRepNode_var())));
  unsigned char bAnswer = 7;
  EXPECT_EQ(S_OK, KDNInfoUtil::IsExisting2DCatProduct(spNode, &bAnswer));
  EXPECT_EQ(TRUE, bAnswer);

  bAnswer = 7;
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmNodeOnProduct",
            Outcome(KDNInfoUtil::IsExisting2DCatProduct(KDNIPdmNode_var(), &bAnswer)));
  EXPECT_EQ(7, bAnswer);
  EXPECT_EQ(kdn_test::kAssertionFailed + "pIsExisting2DCatProduct != NULL",
            Outcome(KDNInfoUtil::IsExisting2DCatProduct(spNode, NULL)));
}

TEST_F(InfoNonBom, ThePartNumberBeingDuplicatedIsTheLinkedOneOfTheSourceProduct) {
  // One context serves all rows and is changed in place through pCtx, while spCtx keeps it alive.
  InfoDupTestCtx* pCtx = new InfoDupTestCtx();
  const KDNIPdmUpdCtx_var spCtx = kdn_test::Hold<KDNIPdmUpdCtx_var>(pCtx);
  struct Row {
    const char* pcWhat;
    bool bContext;
    const char* pcSourceLink;  // null: no source product
    bool bLinkFails;
    HRESULT hrSource;
    const char* pcPartNumber;
    const char* pcAnswer;
  };
  // In the first, third and fourth rows the linked number equals the one asked about, so a match
  // is prevented only by the missing context or the failure. The last row shows that the
  // comparison respects letter case: p-1 is not P-1.
  const std::vector<Row> rows = {
      {"no context", false, "P-\xC3\x9C", false, S_OK, "P-\xC3\x9C", "ok 0"},
      {"no source", true, nullptr, false, S_OK, "P-1", "ok 0"},
      {"the context fails", true, "P-1", false, E_FAIL, "P-1", "ok 0"},
      {"the link fails", true, "P-1", true, S_OK, "P-1", "ok 0"},
      {"the link has no part number", true, "", false, S_OK, "P-1", "ok 0"},
      {"the same part number", true, "P-\xC3\x9C", false, S_OK, "P-\xC3\x9C", "ok 1"},
      {"another letter case", true, "p-1", false, S_OK, "P-1", "ok 0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pcWhat);
    // Clearing the source first makes a row with a null link run without a product instead of with
    // the one from the row before.
    pCtx->m_spSource = NULL_var;
    if (row.pcSourceLink) {
      const CATIProduct_var spProduct = InfoDupTestProduct::Make(row.pcSourceLink);
      // Make returns only the interface handler, so the cast goes back to the fake object to reach
      // its failure flag.
      dynamic_cast<InfoDupTestProduct*>(spProduct.operator->())->m_bFails = row.bLinkFails;
      pCtx->m_spSource = spProduct;
    }
    pCtx->m_hrSource = row.hrSource;
    unsigned char bAnswer = 7;
    const HRESULT hr = KDNInfoUtil::IsBeingDuplicated(CATUnicodeString(row.pcPartNumber), &bAnswer,
                                                      row.bContext ? spCtx : KDNIPdmUpdCtx_var());
    EXPECT_EQ(row.pcAnswer, Outcome(hr) + " " + std::to_string(bAnswer));
  }
  pCtx->m_spSource = InfoDupTestProduct::Make("P-1");
  unsigned char bAnswer = 7;
  // The empty number is refused before the answer is written, which is why 7 is still there
  // afterwards.
  EXPECT_EQ(kdn_test::kAssertionFailed + "usPartNumber != \"\"",
            Outcome(KDNInfoUtil::IsBeingDuplicated(CATUnicodeString(""), &bAnswer, spCtx)));
  EXPECT_EQ(7, bAnswer);

  // By node: its CATIA part number, none giving FALSE.
  EXPECT_EQ(S_OK, KDNInfoUtil::IsBeingDuplicated(FileNode("P-1", "CAD Part"), &bAnswer, spCtx));
  EXPECT_EQ(TRUE, bAnswer);
  // bAnswer is still TRUE from the call above, so the FALSE expected next shows that a node
  // without a part number overwrites the answer and does not merely leave it.
  EXPECT_EQ(S_OK, KDNInfoUtil::IsBeingDuplicated(KDNIPdmNode_var(KDNInfoTestNode::Make("X", "CAD Part", "Other=1")),
                                                 &bAnswer, spCtx));
  EXPECT_EQ(FALSE, bAnswer);
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmNode",
            Outcome(KDNInfoUtil::IsBeingDuplicated(KDNIPdmNode_var(), &bAnswer, spCtx)));
}

TEST_F(InfoNonBom, FilesAndPartsTakeTheirSynchronisationNeedFromTheLoadRegistry) {
  ASSERT_EQ(S_OK, KDNStoreSession(InfoNonBomSession("true", "true")));
  const KDNIPdmObjNode_var spFile = FileNode("F-1", "CAD Part");
  // The reasons are bits that combine: both together are read back as 3, while
  // KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT alone gives 2 further down. The OR yields an integer,
  // hence the cast back to the enumeration type.
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetSyncIsNecessary(
                      spFile, KDNSyncReason(KDN_SYNC_REASON_DUPLICATE | KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT)));
  unsigned char bSync = 7;
  unsigned int uiReasons = 99;
  EXPECT_EQ(S_OK, KDNInfoUtil::SyncIsNecessary(spFile, &bSync, &uiReasons));
  EXPECT_EQ("1 3", std::to_string(bSync) + " " + std::to_string(uiReasons));

  // A file without a registry entry, an object of neither kind, a relation.
  const std::vector<KDNIPdmNode_var> Others = {FileNode("F-2", "CAD Part"),
                                               KDNInfoTestNode::Make("D-1", "Document", "CatiaPartNumber=F-1"),
                                               KDNInfoTestRelNode::Make("R-1")};
  for (const KDNIPdmNode_var& spOther : Others) {
    bSync = 7;
    uiReasons = 99;
    EXPECT_EQ(S_OK, KDNInfoUtil::SyncIsNecessary(spOther, &bSync, &uiReasons));
    EXPECT_EQ("0 0", std::to_string(bSync) + " " + std::to_string(uiReasons));
  }

  // A part object of the schema's part classes: its part number's entry;
  // without such a class it is an object of neither kind.
  const KDNIPdmObjNode_var spPart = KDNInfoTestNode::Make(
      "P-9", "Part", kdn_test::Narrow(KDNPdmSessionUtil::GetCatiaPartNumberAttr()) + "=P-9");
  // Registering the part succeeds even though its class is not yet known as a part class. The
  // lookup checks the class, so the entry stays unseen and the result is "0 0".
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetSyncIsNecessary(spPart, KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT));
  EXPECT_EQ(S_OK, KDNInfoUtil::SyncIsNecessary(spPart, &bSync, &uiReasons));
  EXPECT_EQ("0 0", std::to_string(bSync) + " " + std::to_string(uiReasons));
  InstallSchema(kdn_current_schema_test::SchemaXml().Add(
      "<partClasses><partClassName name=\"Part\" canHaveSubParts=\"true\"/></partClasses>"));
  // The session attributes are stored again, and the part registered again, once the schema is in
  // place. The same call that gave "0 0" then gives "1 2", so the part class is what makes the
  // difference.
  ASSERT_EQ(S_OK, KDNStoreSession(InfoNonBomSession("true", "true")));
  // (a new schema starts a new load registry)
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetSyncIsNecessary(spPart, KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT));
  EXPECT_EQ(S_OK, KDNInfoUtil::SyncIsNecessary(spPart, &bSync, &uiReasons));
  EXPECT_EQ("1 2", std::to_string(bSync) + " " + std::to_string(uiReasons));

  EXPECT_EQ("NoInterfaceERR_1002 spIPdmNodeOnFileObj",
            Outcome(KDNInfoUtil::SyncIsNecessary(KDNIPdmNode_var(), &bSync, &uiReasons)));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pSyncReasons != NULL",
            Outcome(KDNInfoUtil::SyncIsNecessary(spFile, &bSync, NULL)));
}

}  // namespace
