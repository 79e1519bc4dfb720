// The main node and the child product nodes of a part over a loaded product
// tree: the records of its products with their linked CATIA file, and the
// assembly's children becoming child nodes, rebuilt without growing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATDocumentServices.h"
#include "KDNChildPsnNodeForSync.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNLoadManager.h"
#include "KDNSyncReason.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNPsnNodeTestFixture.h"
#include "KDNSyncPartChildrenTestAccess.h"
#include "KDNSynchronizePartState.h"
#include "KDNTestSupport.h"

namespace kdn_sync_nodes_tree_test {

using kdn_test::Outcome;

class SyncNodesTree : public kdn_psn_fixture::PsnNodeTest {
 protected:
  void SetUp() override {
    PsnNodeTest::SetUp();
    UseFileSession("", true);
    StoreSession(KDNMergeSessionAttrs(kdn_psn_fixture::PsnFileSession(), {{"CatiaDocStructRelType", "Doc Structure"}}));
    BuildStructure();
    LinkFile("PART-A.CATPart");
  }
  static std::string Str(const CATUnicodeString& us) { return us.ConvertToStdString(); }
  static std::string Record(const KDNPdmNodeForSync& Record) {
    KDNIPdmNode_var spNode;
    std::string Key = "none";
    if (SUCCEEDED(Record.GetPdmNode(&spNode)) && !!spNode) Key = Str(spNode->GetPdmKey());
    return Str(Record.GetPdmStatusString()) + " " + Str(Record.GetPdmClassString()) + "|" +
           Str(Record.GetPdmInfoString()) + "|" + Key;
  }
  static std::string FileRecord(KDNCatiaNodeForSync& Node) {
    KDNPdmNodeForSync* pFile = nullptr;
    EXPECT_EQ(S_OK, Node.GetPdmNodesForSync(nullptr, &pFile, nullptr));
    return Record(*pFile);
  }
  static std::string InstanceName(const CATIProduct_var& spProduct) {
    CATUnicodeString usName;
    if (!spProduct || FAILED(spProduct->GetPrdInstanceName(usName))) return "?";
    return Str(usName);
  }
};

// A product whose CATIA file the load linked has an existing file record,
// related to the part when its key is among the related keys; the assembly,
// not in PDM, gets the class of its type.
TEST_F(SyncNodesTree, TheMainNodesFileRecordOfATreeProduct) {
  CATUnicodeString usPartClass, usAssemblyClass;
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::CatDocTypeCatToPdm("CATPart", &usPartClass, FALSE));
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::CatDocTypeCatToPdm("CATProduct", &usAssemblyClass, FALSE));
  CATListValCATUnicodeString NoKeys, RelatedKeys;
  RelatedKeys.Append("F-PART-A.CATPart");
  const struct {
    CATIProduct_var spProduct;
    const CATListValCATUnicodeString* pKeys;
    std::string expected;
  } Rows[] = {
      {m_S.spPartA1, &NoKeys, "EXISTING " + Str(usPartClass) + "|NOT_RELATED_TO_PART|F-PART-A.CATPart"},
      {m_S.spPartA1, &RelatedKeys, "EXISTING " + Str(usPartClass) + "|RELATED_TO_PART|F-PART-A.CATPart"},
      {m_S.spRoot, &RelatedKeys, "NOT_IN_PDM " + Str(usAssemblyClass) + "||none"},
  };
  for (const auto& Row : Rows) {
    KDNMainPsnNodeForSync Node(KDNIPdmUpdCtx_var(), TRUE);
    EXPECT_EQ("ok", Outcome(Node.BuildFromMainPsnNode(Row.spProduct, *Row.pKeys)));
    EXPECT_EQ(Row.expected, FileRecord(Node));
  }
}

// Every child of the assembly (embedded components and broken links left
// out) becomes a node in the assembly's child order; a second and a third
// processing give the same nodes, the earlier ones destroyed.
TEST_F(SyncNodesTree, TheAssemblysChildrenBecomeNodesAndARebuildReplacesThem) {
  KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), TRUE);
  KDNSyncPartChildrenTestAccess::RelatedKeys(State).Append("F-PART-A.CATPart");
  CATListPtrKDNCatiaNodeForSync& Children = KDNSyncPartChildrenTestAccess::Children(State);
  for (int iRun = 1; iRun <= 3; iRun++) {
    ASSERT_EQ("ok", Outcome(State.ReProcessChildPsnNodes(Psn(m_S.spRoot), TRUE))) << "run " << iRun;
    std::vector<std::string> Names;
    for (int i = 1; i <= Children.Size(); i++) Names.push_back(InstanceName(Children[i]->GetPsnNode()));
    EXPECT_EQ((std::vector<std::string>{"PartA.1", "PartA.2", "Sub.1"}), Names) << "run " << iRun;
    ASSERT_EQ(3, Children.Size());
    EXPECT_EQ("EXISTING CAD Part|RELATED_TO_PART|F-PART-A.CATPart", FileRecord(*Children[1]));
    EXPECT_EQ("EXISTING CAD Part|RELATED_TO_PART|F-PART-A.CATPart", FileRecord(*Children[2]));
    EXPECT_EQ(0u, FileRecord(*Children[3]).find("NOT_IN_PDM ")) << FileRecord(*Children[3]);
  }
}

// The request names the model a child's reference was made from, and then
// its part too, empty or not; a part without model names neither.
TEST_F(SyncNodesTree, AChildsOriginIsSentOnlyWithItsModel) {
  const struct {
    const char *cad, *part;
    const char* written;  // nullptr: no origin at all
  } Rows[] = {
      {"PLM&1", "P-9", "<a name= \"OriginatedFromCad\">PLM&amp;1</a><a name= \"OriginatedFromPart\">P-9</a>"},
      {"PLM-1", "", "<a name= \"OriginatedFromCad\">PLM-1</a><a name= \"OriginatedFromPart\"></a>"},
      {"", "P-9", nullptr},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(std::string(Row.cad) + "/" + Row.part);
    ASSERT_EQ(S_OK, Psn(m_S.spPartARef)->SetOriginatedFrom(Row.cad, Row.part, FALSE));
    KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), FALSE);
    ASSERT_EQ("ok", Outcome(State.ReProcessChildPsnNodes(Psn(m_S.spRoot), FALSE)));
    CATListPtrKDNCatiaNodeForSync& Children = KDNSyncPartChildrenTestAccess::Children(State);
    ASSERT_LE(1, Children.Size());
    ASSERT_EQ("PartA.1", InstanceName(Children[1]->GetPsnNode()));
    CATUnicodeString usXml;
    ASSERT_EQ("ok", Outcome(Children[1]->ToXml(&usXml)));
    const std::string Xml = Str(usXml);
    if (Row.written)
      EXPECT_NE(std::string::npos, Xml.find(Row.written)) << Xml;
    else
      EXPECT_EQ(std::string::npos, Xml.find("OriginatedFrom")) << Xml;
  }
  ASSERT_EQ(S_OK, Psn(m_S.spPartARef)->SetOriginatedFrom("", "", FALSE));
}

// A child removed since load becomes a node of the relation to delete,
// found through the load registry: for the non-BOM children only when the
// relation is of the default file-to-file relation class, for every child
// whatever its class; removed children without registered relation are
// skipped.
TEST_F(SyncNodesTree, RemovedChildrenBecomeNodesOfTheirRegisteredRelation) {
  StoreSession(KDNMergeSessionAttrs(kdn_psn_fixture::PsnFileSession(), {{"CatiaDocStructRelType", "Part Document"}}));
  const std::string Ends =
      "<a name=\"source_type\">CAD Part</a><a name=\"source_id\">F-ASM</a><a name=\"related_id\">F-A2</a></r>";
  ReadIntoGlobalContainer(
      "<o><a name=\"id\">F-ASM</a><a name=\"itemtype\">CAD Part</a></o>"
      "<o><a name=\"id\">F-A2</a><a name=\"itemtype\">CAD Part</a></o>"
      "<r><a name=\"id\">R-DOC</a><a name=\"reltype\">Part Document</a><a name=\"itemtype\">Part Document</a>" +
      Ends + "<r><a name=\"id\">R-BOM</a><a name=\"reltype\">Part BOM</a><a name=\"itemtype\">Part BOM</a>" + Ends);
  ASSERT_EQ(S_OK, Psn(m_S.spRoot)->SaveCurrentChildInstanceInfoStrings(FALSE, FALSE, FALSE, KDN_CONTEXT_PROCESS_LOAD,
                                                                       nullptr));
  ASSERT_EQ(S_OK, g_KDNLoadManager.CleanTemporaryHashtables());
  ASSERT_EQ(S_OK, m_S.spRoot->RemoveProduct(m_S.spPartA2));
  const struct {
    const char* relation;
    KDNBomType type;
    std::vector<std::string> nodes;
  } Rows[] = {{"R-DOC", KDN_BOM_TYPE_NONBOM, {"ASM/PartA.2 R-DOC F-A2"}},
              {"R-BOM", KDN_BOM_TYPE_NONBOM, {}},
              {"R-BOM", KDN_BOM_TYPE_ALL, {"ASM/PartA.2 R-BOM F-A2"}}};
  for (const auto& Row : Rows) {
    ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(GlobalPdmNode(Row.relation)), "ASM",
                                                              "PartA.2", "PartA.2"));
    KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), TRUE);
    ASSERT_EQ("ok", Outcome(KDNSyncPartChildrenTestAccess::Process(State, Psn(m_S.spRoot), Row.type, TRUE)));
    CATListPtrKDNCatiaNodeForSync& Children = KDNSyncPartChildrenTestAccess::Children(State);
    std::vector<std::string> Nodes;
    for (int i = 1; i <= Children.Size(); i++) {
      KDNPdmNodeForSync *pFile = nullptr, *pFileRel = nullptr;
      EXPECT_EQ(S_OK, Children[i]->GetPdmNodesForSync(nullptr, &pFile, &pFileRel));
      EXPECT_EQ("TO_BE_DELETED", Str(pFileRel->GetPdmStatusString()));
      EXPECT_EQ("EXISTING", Str(pFile->GetPdmStatusString()));
      EXPECT_TRUE(!Children[i]->GetPsnNode());
      KDNIPdmNode_var spRel, spFile;
      const std::string RelKey = SUCCEEDED(pFileRel->GetPdmNode(&spRel)) ? Str(spRel->GetPdmKey()) : "-";
      const std::string FileKey = SUCCEEDED(pFile->GetPdmNode(&spFile)) ? Str(spFile->GetPdmKey()) : "-";
      Nodes.push_back(Str(Children[i]->GetInstanceInformation()) + " " + RelKey + " " + FileKey);
    }
    EXPECT_EQ(Row.nodes, Nodes) << Row.relation << ", BOM type " << static_cast<int>(Row.type);
  }
}

// A product the registry excludes from the update, as a reference or as
// this instance, answers only that: no update needed, no action, whatever
// else it would need; a product not excluded is examined.
TEST_F(SyncNodesTree, AnExcludedMainProductNeedsNothing) {
  const struct {
    const char* what;
    bool reference, instance, ignored;
  } Rows[] = {{"not excluded", false, false, false},
              {"reference excluded", true, false, true},
              {"instance excluded", false, true, true}};
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.what);
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateRef(m_S.spPartA1, Row.reference ? TRUE : FALSE, 0, 0));
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateInst(m_S.spPartA1, Row.instance ? TRUE : FALSE));
    KDNMainPsnNodeForSync Node(KDNIPdmUpdCtx_var(), FALSE);
    ASSERT_EQ("ok", Outcome(Node.BuildFromMainPsnNode(m_S.spPartA1, CATListValCATUnicodeString())));
    ASSERT_EQ(S_OK, Psn(m_S.spPartA1)->SetSyncIsNecessary(KDN_SYNC_REASON_DUPLICATE, FALSE));
    CATListValCATUnicodeString Actions;
    unsigned char bNeeded = 7, bIgnored = 7, bCreate = 7;
    ASSERT_EQ("ok", Outcome(Node.NeedsPdmUpdate(TRUE, &bNeeded, &Actions, &bIgnored, &bCreate)));
    EXPECT_EQ(Row.ignored, bIgnored == TRUE);
    EXPECT_EQ(!Row.ignored, bNeeded == TRUE);
    EXPECT_EQ(Row.ignored, Actions.Size() == 0);
  }
}

// The children of a 2D CATProduct that PDM does not know are looked up by
// instance name among the children of the BOM parts open in the session
// before their nodes are built: a name that matches none is reported to
// the user, and its node is built all the same. A product that is no 2D
// CATProduct is not looked at.
TEST_F(SyncNodesTree, The2DCatProductsUnknownChildrenAreReportedBeforeTheirNodesAreBuilt) {
  StoreSession(KDNMergeSessionAttrs(kdn_psn_fixture::PsnFileSession(),
                                    {{"CatiaDocStructRelType", "Doc Structure"}, {"Use2DCatProduct", "true"}}));
  ReadIntoGlobalContainer("<o><a name=\"id\">P-ASM</a><a name=\"itemtype\">Assembly</a>"
                          "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"" +
                          kdn_test::Narrow(KDNPdmSessionUtil::GetCatiaPartNumberAttr()) + "\">ASM</v></a></o>");
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(GlobalPdmNode("P-ASM")));
  KDNIPdmNodeCont_var spCont;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont));
  KDNGVFakeGlobal* pGlobal = KDNGVInstallGlobal<KDNGVFakeGlobal>();
  pGlobal->m_spPdmNodeCont = spCont;
  CATDocument* pTwoD = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pTwoD));
  const CATIProduct_var spTwoD = kdn_psn_fixture::PsnRootOf(pTwoD);
  spTwoD->SetPartNumber("TWO-D");
  ASSERT_EQ(S_OK, spTwoD->AddProduct(m_S.spPartARef)->SetPrdInstanceName("PartA.1"));
  ASSERT_EQ(S_OK, spTwoD->AddProduct(m_S.spPartARef)->SetPrdInstanceName("Orphan.1"));
  for (const bool bMarked : {false, true}) {
    SCOPED_TRACE(bMarked ? "marked as 2D CATProduct" : "not marked");
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetIs2DCatProduct(spTwoD, bMarked ? TRUE : FALSE));
    pGlobal->m_InfoList.clear();
    KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), TRUE);
    ASSERT_EQ("ok", Outcome(State.ReProcessChildPsnNodes(Psn(spTwoD), TRUE)));
    EXPECT_EQ(2, KDNSyncPartChildrenTestAccess::Children(State).Size());
    std::string List;
    for (const std::string& Line : pGlobal->m_InfoList) List += Line + "\n";
    EXPECT_EQ(bMarked, List.find("Orphan.1") != std::string::npos) << List;
    EXPECT_EQ(std::string::npos, List.find("PartA.1")) << List;
  }
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
}

}  // namespace kdn_sync_nodes_tree_test
