// Dumps of the CATIA product structure: products, their documents and links,
// selection paths, update lists and the PDM product-node data of subtrees.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATListValKDNPartInstanceInfo.h"
#include "CATListValKDNPsnNodeForUpdate.h"
#include "KDNDumpTestSupport.h"
#include "KDNTraceUtil.h"

namespace {

// PN-100 (a product document) holds the instance Bolt.1 of PN-200 (a part with
// a shape representation) as BOM child and Doc.1 of PN-300 as non-BOM child.
class KDNDumpProductsTest : public KDNDumpTest {
 protected:
  void SetUp() override {
    // The base set-up runs before any fake is created or held.
    KDNDumpTest::SetUp();
    pTopDoc = KDNDumpFakeProductDoc::New("/data/Top.CATProduct", "Top.CATProduct");
    spTopDoc = Hold<CATBaseUnknown_var>(pTopDoc);
    pBoltDoc = KDNDumpFakePartDoc::New("/data/Bolt.CATPart", "Bolt.CATPart");
    spBoltDoc = Hold<CATBaseUnknown_var>(pBoltDoc);

    pTop = KDNDumpFakeProduct::NewReference("PN-100");
    spTop = Hold<CATIProduct_var>(pTop);
    // A reference points to its own document, while the instances further down point to the
    // document of their parent. The dumps print both, so mixing them up would show in the storage
    // names.
    pTop->m_pDocument = pTopDoc;

    pBoltRef = KDNDumpFakeProduct::NewReference("PN-200");
    spBoltRef = Hold<CATIProduct_var>(pBoltRef);
    pBoltRef->m_pDocument = pBoltDoc;
    pBoltRef->m_usPsnNodeType = "CATPart";
    // The shape representation lives in the bolt's own document, so the dump of this reference
    // names Bolt.CATPart twice; the other products print "no shape rep document".
    pBoltRef->m_spShapeRep = Hold<CATILinkableObject_var>(KDNDumpFakeLinkable::New(pBoltDoc));

    pDocRef = KDNDumpFakeProduct::NewReference("PN-300");
    spDocRef = Hold<CATIProduct_var>(pDocRef);
    pDocRef->m_usPsnNodeType = "CATDrawing";

    // Arguments are the instance name, the reference it stands for and the parent. The dumps take
    // the part number PN-200 from the reference and PN-100 from the parent.
    pBolt = KDNDumpFakeProduct::NewInstance("Bolt.1", pBoltRef, pTop);
    spBolt = Hold<CATIProduct_var>(pBolt);
    pBolt->m_pDocument = pTopDoc;
    pDoc = KDNDumpFakeProduct::NewInstance("Doc.1", pDocRef, pTop);
    spDoc = Hold<CATIProduct_var>(pDoc);
    pDoc->m_pDocument = pTopDoc;
    // 7 is none of the named BOM types. The subtree dump prints it as "BOM type:[]", so an unknown
    // type neither stops the dump nor shows the "?" that GetBomTypeString gives for 4.
    pDoc->m_BomType = static_cast<KDNBomType>(7);
    // Each entry holds the child, its BOM group and its reference file. Group 1 is listed as BOM
    // and 2 as non-BOM; this is separate from the type the child reports for itself.
    pTop->m_Children.push_back({spBolt, 1, "Bolt.CATPart"});
    pTop->m_Children.push_back({spDoc, 2, "Drawing.pdf"});

    pAssembly = KDNDumpFakeObjNode::New("Assembly", "A1");
    pAssembly->m_Attributes.AddString("<a name=\"Title\">Main</a>");
    // Only the top product is linked to a PDM node, so the link dumps can show both a set link and
    // "link to KDN is not set".
    pTop->m_spLinkedPdmNode = Hold<KDNIPdmNode_var>(pAssembly);
  }

  KDNDumpFakeProductDoc* pTopDoc = nullptr;
  KDNDumpFakePartDoc* pBoltDoc = nullptr;
  KDNDumpFakeProduct *pTop = nullptr, *pBoltRef = nullptr, *pDocRef = nullptr, *pBolt = nullptr, *pDoc = nullptr;
  KDNDumpFakeObjNode* pAssembly = nullptr;
  CATBaseUnknown_var spTopDoc, spBoltDoc;
  CATIProduct_var spTop, spBoltRef, spDocRef, spBolt, spDoc;
};

TEST_F(KDNDumpProductsTest, ProductInformationGolden) {
  // An instance is dumped in two parts: its own data, with the parent's document Top.CATProduct,
  // and after "its reference:" the data of PN-200 with Bolt.CATPart. A reference, as in the next
  // call, has the first part only.
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintPsnNodeInformation(spBolt));
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintPsnNodeInformation(spTop));
  // A null handle is not an error here: the dump writes "NULL_var" and succeeds.
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintPsnNodeInformation(CATIProduct_var()));
  EXPECT_EQ(
      "Instance: PartNumber:PN-200(InstanceName:Bolt.1), parent PartNumber:PN-100\n"
      "component name:[KDNDumpFakeProduct]\n"
      "component name of PSN node document:KDNDumpFakeProductDoc\n"
      "storage name of PSN node document:/data/Top.CATProduct\n"
      "no shape rep document\n"
      "-> instance\n"
      "its reference:\n"
      "Reference: PartNumber:PN-200(InstanceName:)\n"
      "component name: KDNDumpFakeProduct\n"
      "component name of PSN node document:KDNDumpFakePartDoc\n"
      "storage name of PSN node document:/data/Bolt.CATPart\n"
      "component name of shape rep document:KDNDumpFakePartDoc\n"
      "storage name of shape rep document:/data/Bolt.CATPart\n"
      "\n"
      "Reference: PartNumber:PN-100(InstanceName:)\n"
      "component name:[KDNDumpFakeProduct]\n"
      "component name of PSN node document:KDNDumpFakeProductDoc\n"
      "storage name of PSN node document:/data/Top.CATProduct\n"
      "no shape rep document\n"
      "-> reference\n"
      "\n"
      "NULL_var\n",
      Dump());

  // The first product's own failures are noted and passed over; those of the
  // reference of an instance end the dump.
  KDNDumpFakeProduct* pLoose = KDNDumpFakeProduct::NewInstance("Loose.1", nullptr, pTop);
  CATIProduct_var spLoose = Hold<CATIProduct_var>(pLoose);
  // This instance has no reference and no document either. Each gap leaves its own mark: empty
  // part number and name, a document error, and "reference not found".
  pLoose->m_Fail.insert("GetPrdInstanceName");
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintPsnNodeInformation(spLoose));
  EXPECT_EQ(
      "KDNTraceUtil::PrintPsnAttributes -> spIProductOnPsnNode->GetPrdInstanceName !\n"
      "Instance: PartNumber:(InstanceName:), parent PartNumber:PN-100\n"
      "component name:[KDNDumpFakeProduct]\n"
      "KDNPsnTreeUtil::GetDocumentPtrFromPsnNode:L -> problem with PSN node, path to root:'PN-100 / "
      "PN-100/'no PSN instance name''\n"
      "*ppDocument != NULL : assertion FAILED -> ERROR ( KDNPsnTreeUtil.cpp : line L )\n"
      "KDNPsnTreeUtil::GetDocumentPtrFromPsnNode : HRESULT FAILED -> ERROR ( KDNTraceUtilProducts.cpp : line L )\n"
      "KDNTraceUtil::PrintPsnNodeInformation -> PrintPsnDocumentInformation !\n"
      "-> instance\n"
      "its reference:\n"
      "reference not found\n"
      "\n",
      Dump());
  pBoltDoc = nullptr;
  // The instance keeps its own document, so the first part of the dump still works. The error
  // arises in the part about the reference, where it is returned to the caller.
  pBoltRef->m_pDocument = nullptr;
  EXPECT_EQ("AssertionFailedERR_1003 *ppDocument != NULL", ErrorOf(KDNTraceUtil::PrintPsnNodeInformation(spBolt)));

  Dump();  // the lines of the failed dump above

  // An instance whose product node has no father names none.
  KDNDumpFakeProduct* pOrphan = KDNDumpFakeProduct::NewInstance("Orphan.1", pBoltRef, nullptr);
  CATIProduct_var spOrphan = Hold<CATIProduct_var>(pOrphan);
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintPsnAttributes(spOrphan));
  EXPECT_EQ("Instance: PartNumber:PN-200(InstanceName:Orphan.1), parent PartNumber:'no parent PSN node'\n", Dump());

  // Levels 2 and off: nothing at all.
  StartTracing("ON2");
  // The reference's document is still missing at this point. That the call succeeds shows that at
  // this level the dump returns before it reads any document.
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintPsnNodeInformation(spBolt));
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintPsnAttributes(spTop));
  EXPECT_EQ("", Dump());
}

TEST_F(KDNDumpProductsTest, LinksPathsAndListsGolden) {
  // For an instance both its own link and that of its reference are shown, for a reference only
  // the one. Only PN-100 has a link, so its PDM node is dumped with key and attributes.
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintLinkToKdnInformation(spBolt));
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintLinkToKdnInformation(spTop));
  EXPECT_EQ(
      "links to KDN:\n"
      "instance:\n"
      "link to KDN is not set\n"
      "reference:\n"
      "link to KDN is not set\n"
      "\n"
      "links to KDN:\n"
      "reference:\n"
      "KDN prod struc node:\n"
      "pdm node:\n"
      "Key:A1\n"
      "1.: STRING: name:Title value:Main\n"
      "\n"
      "Info attributes:\n"
      "\n",
      Dump());
  CATIProduct_var spForeign = Hold<CATIProduct_var>(KDNDumpFakeBareProduct::New("PN-9", "Foreign.1"));
  // The two errors name different steps: this product lacks the link interface, while a null
  // handle already fails as a product.
  EXPECT_EQ("NoInterfaceERR_1002 spILinkToKdn", ErrorOf(KDNTraceUtil::PrintLinkToKdnInformation(spForeign)));
  EXPECT_EQ("NoInterfaceERR_1002 spIProductOnPsnNode", ErrorOf(KDNTraceUtil::PrintLinkToKdnInformation(NULL_var)));
  // Discards what the two failed calls wrote, so the path dump below is compared alone.
  Output();

  // A selection path: product, instance, feature, one tab deeper each.
  CATBaseUnknown_var spPad = Hold<CATBaseUnknown_var>(KDNDumpFakeSpecObject::New("Pad.1", "Pad", pBoltDoc));
  // The order of adding is the order of depth, and each step gets one more tab. The path is
  // reference counted: new gives the test its reference, and Release after the dump gives it back.
  CATPathElement* pPath = new CATPathElement(spTop);
  pPath->AddChildElement(spBolt);
  pPath->AddChildElement(spPad);
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintPathElement(pPath));
  pPath->Release();
  EXPECT_EQ(
      "ComponentName:KDNDumpFakeProduct PartNumber:PN-100 InstanceName:\n"
      "\tComponentName:KDNDumpFakeProduct PartNumber:PN-200 InstanceName:Bolt.1\n"
      "\t\tComponentName:KDNDumpFakeSpecObject SpecObjectName:Pad.1 SpecObjectDisplayName:Pad\n",
      Dump());
  // A null path is refused with an assertion error, in contrast to the null product that
  // PrintPsnNodeInformation accepts.
  EXPECT_EQ("AssertionFailedERR_1003 pPathElement != NULL", ErrorOf(KDNTraceUtil::PrintPathElement(nullptr)));
  Output();

  CATListValCATBaseUnknown_var Products;
  Products.Append(spTop);
  Products.Append(spBolt);
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintPsnNodeList(Products));
  // An empty product list adds nothing, not even a title, so the expected text ends with entry 2.
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintPsnNodeList(CATListValCATBaseUnknown_var()));
  EXPECT_EQ(
      "1. PSN Node: Reference: PartNumber:PN-100(InstanceName:)\n"
      "2. PSN Node: Instance: PartNumber:PN-200(InstanceName:Bolt.1), parent PartNumber:PN-100\n",
      Dump());

  CATListValKDNPartInstanceInfo Instances;
  const char* const PartNumbers[3] = {"PN-1", "PN-2", "PN-3"};
  const char* const InstanceNames[3] = {"a.1", "b.1", "c.1"};
  // Three entries are needed to see the indentation grow: the dump puts 0, 1 and 2 blanks in front
  // of them, as if each instance lay below the one before.
  for (int i = 0; i < 3; i++) {
    KDNPartInstanceInfo Instance;
    Instance.SetInstanceInfo(PartNumbers[i], InstanceNames[i], 0);
    Instances.Append(Instance);
  }
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintPartInstanceInfoList(Instances));
  // Only the title is written for an empty list, which gives the second title at the end of the
  // expected text.
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintPartInstanceInfoList(CATListValKDNPartInstanceInfo()));
  EXPECT_EQ("Part Instance Info List:\n[PN-1]/[a.1]\n [PN-2]/[b.1]\n  [PN-3]/[c.1]\nPart Instance Info List:\n", Dump());

  CATListValKDNPsnNodeForUpdate Records;
  Records.Append(KDNPsnNodeForUpdate(KDNIPdmUpdCtx_var(), 1));
  Records.Append(KDNPsnNodeForUpdate(KDNIPdmUpdCtx_var(), 2));
  const CATBoolean bDetailed = TRUE;
  // The record's text, with what the record traces while it makes it.
  const std::string usText = Records[1].ToString(bDetailed).ConvertToChar();
  // Must follow the ToString call and precede the list dump; otherwise the record's trace lines
  // would be missing here or turn up twice in the comparison. The same text is expected for both
  // records.
  const std::string usRecord = Output() + usText;
  KDNTraceUtil::PrintPsnNodeForUpdateList(Records, "Update nodes:");
  KDNTraceUtil::PrintPsnNodeForUpdateList(CATListValKDNPsnNodeForUpdate(), "");
  EXPECT_EQ("Update nodes:\n" + usRecord + "\n" + usRecord + "\n\n\n", Dump());
}

TEST_F(KDNDumpProductsTest, ProductNodeSubtreeGolden) {
  KDNIPsnNode_var spIPsnNodeOnTop(spTop);
  // The node is read with the flags that leave the product-node data as it
  // is asked elsewhere: auxiliary files marked, no context process.
  const std::vector<std::string> OwnReads = {
      "GetPdmBomInfo 1 0",
      "GetDirectChildren 1 1 1 0 0 1 0",
      "GetDirectChildren 1 1 2 0 0 1 0",
      "GetDirectReferenceChildNodes 1 1 0 0",
      "GetDirectReferenceChildNodes 2 1 0 0",
  };
  // Removes reads noted earlier, so that the comparison covers this one call.
  pTop->m_PsnReads.clear();
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintPsnNodeInformation(spIPsnNodeOnTop, 0, 0));
  // Compares order as well as arguments. The third argument of GetDirectChildren selects the
  // group: 1 for the BOM children, 2 for the others, matching the order of the printed lines.
  EXPECT_EQ(pTop->m_PsnReads, OwnReads);
  pTop->m_PsnReads.clear();
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintPsnNodeInformation(spIPsnNodeOnTop, 1, 0));
  std::vector<std::string> RecursiveReads = OwnReads;
  // Descending costs the top node one extra read, with 3 for both groups together, and it comes
  // after its own data is printed. The reads of the children are noted on their own fakes and do
  // not appear here.
  RecursiveReads.push_back("GetDirectChildren 1 1 3 0 0 1 0");
  EXPECT_EQ(pTop->m_PsnReads, RecursiveReads);
  // A null node is reported in the trace and still counts as success.
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintPsnNodeInformation(KDNIPsnNode_var(), 0, 0));
  // The first block is the plain call, the second the recursive one, where children get one tab
  // more. Headings without children or files stay in the text and end right after the colon.
  EXPECT_EQ(
      "\n"
      "===> PN-100, node type:[CATProduct]\n"
      "- BOM type:[KDN_BOM_TYPE_BOM]\n"
      "- Direct BOM children: PN-100/Bolt.1\n"
      "- Direct Non-BOM children: PN-100/Doc.1\n"
      "- Direct BOM child reference files: [Bolt.CATPart]\n"
      "- Direct Non-BOM child reference files: [Drawing.pdf]\n"
      "\n"
      "===> PN-100, node type:[CATProduct]\n"
      "- BOM type:[KDN_BOM_TYPE_BOM]\n"
      "- Direct BOM children: PN-100/Bolt.1\n"
      "- Direct Non-BOM children: PN-100/Doc.1\n"
      "- Direct BOM child reference files: [Bolt.CATPart]\n"
      "- Direct Non-BOM child reference files: [Drawing.pdf]\n"
      "\t===> PN-100/Bolt.1, node type:[CATPart]\n"
      "\t- BOM type:[KDN_BOM_TYPE_BOM]\n"
      "\t- Direct BOM children:\n"
      "\t- Direct Non-BOM children:\n"
      "\t- Direct BOM child reference files:\n"
      "\t- Direct Non-BOM child reference files:\n"
      "\t===> PN-100/Doc.1, node type:[CATDrawing]\n"
      "\t- BOM type:[]\n"
      "\t- Direct BOM children:\n"
      "\t- Direct Non-BOM children:\n"
      "\t- Direct BOM child reference files:\n"
      "\t- Direct Non-BOM child reference files:\n"
      "\n"
      "KDNTraceUtil::PrintPsnNodeInformation -> spIPsnNode == NULL_var, returning\n",
      Dump());

  // A child that cannot be read ends the whole dump with its error.
  pDoc->m_Fail.insert("GetPsnNodeType");
  const HRESULT hr = KDNTraceUtil::PrintPsnNodeInformation(spIPsnNodeOnTop, 1, 0);
  EXPECT_EQ("HResultFailedERR_1001 spIPsnNode->GetPsnNodeType", ErrorOf(hr));
  const std::string text = Dump();
  // Only the end of the story is searched for, since the text before it is the partial dump. The
  // first line comes from the child's failed read, the second from the level above, which passes
  // the same error on.
  EXPECT_NE(std::string::npos,
            text.find("spIPsnNode->GetPsnNodeType : HRESULT FAILED -> ERROR ( KDNTraceUtil.cpp : line L )\n"
                      "PrintPsnNodeInformation : HRESULT FAILED -> ERROR ( KDNTraceUtil.cpp : line L )\n"));

  // Nothing is read at level 2.
  StartTracing("ON2");
  // Cleared so that an empty list afterwards proves that the level is checked before the first
  // read, even for a recursive dump.
  pTop->m_PsnReads.clear();
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintPsnNodeInformation(spIPsnNodeOnTop, 1, 0));
  EXPECT_EQ("", Dump());
  EXPECT_TRUE(pTop->m_PsnReads.empty());
}

}  // namespace
