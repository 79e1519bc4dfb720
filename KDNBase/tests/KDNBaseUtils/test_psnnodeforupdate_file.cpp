// The update node's reference and instances, and the PDM file object of its
// CATIA file with the no-edit and multishape flags.

#include <string>
#include <vector>

#include "KDNDocUtilTestFixture.h"
#include "KDNDumpFakes.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNRetrievedCatiaInfo.h"
#include "KDNSessionTestSupport.h"

// An instance (or reference) whose link names its CATIA file node and whose
// product data tells whether it is a multishape node.
class PnuFakeProduct : public KDNDumpFakeProduct {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(bool iIsReference, const KDNIPdmNode_var& spFileNode, bool iMultishape) {
    PnuFakeProduct* pProduct = new PnuFakeProduct();
    pProduct->m_usPartNumber = "P1";
    pProduct->m_bIsReference = iIsReference;
    pProduct->m_spFileNode = spFileNode;
    pProduct->m_bMultishape = iMultishape;
    return kdn_test::Hold<CATIProduct_var>(static_cast<CATIProduct*>(pProduct));
  }
  KDNIPdmNode_var m_spFileNode;
  bool m_bMultishape = false;

  HRESULT CatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode, CATBoolean) override {
    *pbExists = !!m_spFileNode;
    *pspIPdmNode = m_spFileNode;
    return S_OK;
  }
  CATBoolean IsMultishapeNode(const CATUnicodeString&) override { return m_bMultishape ? TRUE : FALSE; }
};
CATImplementClass(PnuFakeProduct, Implementation, KDNDumpFakeProduct, CATNull);
CATImplementBOA(CATIProduct, PnuFakeProduct);
CATImplementBOA(KDNIPsnNode, PnuFakeProduct);
CATImplementBOA(KDNILinkToKdn, PnuFakeProduct);
CATImplementBOA(CATILinkableObject, PnuFakeProduct);

namespace psnnodeforupdate_file_test {

using kdn_test::Outcome;

class PsnNodeForUpdateFile : public KDNDocUtilTest {
 protected:
  void TearDown() override {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNDocUtilTest::TearDown();
  }
};

TEST_F(PsnNodeForUpdateFile, TheReferenceComesFromAnInstanceOrTheReferenceAndOnlyBeforeInstances) {
  CATDocument* pBolt = SavedDoc("Part", ExMapPath("Bolt.CATPart"), "Bolt");
  CATDocument* pAssy = SavedDoc("Product", ExMapPath("Assy.CATProduct"), "Assy");
  const CATIProduct_var spBolt = RootOf(pBolt);
  const CATIProduct_var spInstance = RootOf(pAssy)->AddProduct(spBolt);
  ASSERT_TRUE(!!spInstance);

  KDNPsnNodeForUpdate Node{KDNIPdmUpdCtx_var()};
  CATIProduct_var spReference = spInstance;
  EXPECT_EQ("fail", Outcome(Node.GetReferenceNode(&spReference))) << "none yet: a plain answer";
  EXPECT_FALSE(!!spReference);
  EXPECT_EQ(kdn_test::kAssertionFailed + "pspIProductOnReference != NULL", Outcome(Node.GetReferenceNode(nullptr)));
  EXPECT_EQ("NoInterfaceERR_1002 spIProduct", Outcome(Node.SetReferenceNode(CATIProduct_var())));
  // An instance whose reference is not loaded: a failure, the record
  // unchanged.
  const CATIProduct_var spUnloaded =
      kdn_test::Hold<CATIProduct_var>(KDNDumpFakeProduct::NewInstance("Lost.1", nullptr, nullptr));
  EXPECT_EQ("HResultFailedERR_1001 KDNPsnTreeUtil::GetReferencePsnNode", Outcome(Node.SetReferenceNode(spUnloaded)));
  EXPECT_EQ("fail", Outcome(Node.GetReferenceNode(&spReference)));
  EXPECT_FALSE(!!spReference);

  // From an instance: its reference and the reference's document.
  EXPECT_EQ("ok", Outcome(Node.SetReferenceNode(spInstance)));
  EXPECT_EQ("ok", Outcome(Node.GetReferenceNode(&spReference)));
  EXPECT_TRUE(spReference == spBolt);
  CATUnicodeString usPath, usFileName;
  EXPECT_EQ(S_OK, Node.GetDocumentFileInformation(&usPath, &usFileName));
  EXPECT_EQ(ExMapPath("Bolt.CATPart"), kdn_test::Narrow(usPath));
  EXPECT_EQ("Bolt.CATPart", kdn_test::Narrow(usFileName));

  // Instances only: a reference is refused, and once there is an instance
  // the reference stays as it is.
  EXPECT_EQ("fail", Outcome(Node.AddInstanceNode(spBolt)));
  EXPECT_EQ("ok", Outcome(Node.AddInstanceNode(spInstance)));
  EXPECT_EQ(kdn_test::kAssertionFailed + "m_PsnInstanceNodes.Size() == 0",
            Outcome(Node.SetReferenceNode(RootOf(pAssy))));
  EXPECT_EQ("ok", Outcome(Node.GetReferenceNode(&spReference)));
  EXPECT_TRUE(spReference == spBolt);
  CATListValCATBaseUnknown_var Instances;
  EXPECT_EQ(S_OK, Node.GetInstanceNodeList(&Instances));
  EXPECT_EQ(1, Instances.Size());
}

TEST_F(PsnNodeForUpdateFile, TheFileObjectAndItsFlags) {
  const KDNIPdmNode_var spEditable = KDNDocUtilTestNode("F1", "CAD", {{"KdnIsEditAllowed", "true"}});
  const KDNIPdmNode_var spLocked = KDNDocUtilTestNode("F2", "CAD", {{"KdnIsEditAllowed", "false"}});
  const KDNIPdmNode_var spUnknown = KDNDocUtilTestNode("F3", "CAD");
  struct Case {
    const char* what;
    bool permissions;               // the session's multishape special permissions
    std::vector<CATIProduct_var> instances;  // none: the reference alone
    KDNIPdmNode_var reference;      // the reference's file node (when there is no instance)
    std::string outcome;
    int noEdit, multishape;         // 7: left as it was
  };
  const std::vector<Case> Cases{
      {"first instance's file, editable", false, {PnuFakeProduct::Make(false, spEditable, false)}, {}, "ok", 0, 0},
      {"locked, multishape instance, no permissions", false,
       {PnuFakeProduct::Make(false, spLocked, false), PnuFakeProduct::Make(false, spEditable, true)}, {}, "ok", 1, 0},
      {"multishape instance with permissions", true,
       {PnuFakeProduct::Make(false, spEditable, false), PnuFakeProduct::Make(false, spLocked, true)}, {}, "ok", 0, 1},
      {"ordinary instances with permissions", true, {PnuFakeProduct::Make(false, spEditable, false)}, {}, "ok", 0, 0},
      {"through the reference", false, {}, spLocked, "ok", 1, 0},
      {"no file object: a new document", true, {PnuFakeProduct::Make(false, KDNIPdmNode_var(), true)}, {}, "fail",
       7, 7},
      {"edit permission unreadable", false, {PnuFakeProduct::Make(false, spUnknown, false)}, {},
       "HResultFailedERR_1001 spIPdmNode->GetKdnInfoAttr", 7, 7},
  };
  for (const Case& c : Cases) {
    ASSERT_EQ(S_OK, KDNStoreSession(c.permissions ? KDNSessionAttrs{{"UseMultishape", "true"},
                                                                    {"MultishapeSpecialPermissions", "true"}}
                                                  : KDNSessionAttrs{}))
        << c.what;
    KDNPsnNodeForUpdate Node{KDNIPdmUpdCtx_var()};
    if (c.instances.empty())
      ASSERT_EQ(S_OK, Node.SetReferenceNode(PnuFakeProduct::Make(true, c.reference, false))) << c.what;
    for (const CATIProduct_var& spInstance : c.instances) ASSERT_EQ(S_OK, Node.AddInstanceNode(spInstance)) << c.what;
    KDNIPdmNode_var spFileNode;
    CATBoolean bNoEdit = 7, bMultishape = 7;
    EXPECT_EQ(c.outcome, Outcome(Node.GetCorrespondingCatiaFilePdmNode(&spFileNode, &bNoEdit, &bMultishape)))
        << c.what;
    EXPECT_EQ(c.noEdit, bNoEdit) << c.what;
    EXPECT_EQ(c.multishape, bMultishape) << c.what;
    // Without the flags only the object is looked up.
    KDNIPdmNode_var spAlone;
    const HRESULT hr = Node.GetCorrespondingCatiaFilePdmNode(&spAlone);
    EXPECT_EQ(c.outcome == "fail" ? E_FAIL : S_OK, hr) << c.what;
    EXPECT_TRUE(spAlone == spFileNode) << c.what;
  }
  KDNPsnNodeForUpdate Node{KDNIPdmUpdCtx_var()};
  EXPECT_EQ(kdn_test::kAssertionFailed + "pspIPdmNode != NULL", Outcome(Node.GetCorrespondingCatiaFilePdmNode(NULL)));
}

TEST_F(PsnNodeForUpdateFile, ADocumentAloneOrAProductWithoutLinkHasNoFileObject) {
  // A node of a document alone whose file the load registry does not know.
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"}, {"CATDrawingType", "CAD Drawing"}}));
  KDNPsnNodeForUpdate Node{KDNIPdmUpdCtx_var()};
  KDNIPdmNode_var spFileNode;
  CATBoolean bNoEdit = 7;
  EXPECT_EQ("fail", Outcome(Node.GetCorrespondingCatiaFilePdmNode(&spFileNode, &bNoEdit)));
  EXPECT_EQ(kdn_test::kAssertionFailed + "usDocumentFilePath.GetLengthInChar() > 0",
            Outcome(Node.SetDocumentFilePath("")));
  EXPECT_EQ("ok", Outcome(Node.SetDocumentFilePath(ExMapPath("Drawing1.CATDrawing").c_str())));
  EXPECT_EQ("fail", Outcome(Node.GetCorrespondingCatiaFilePdmNode(&spFileNode, &bNoEdit)));
  EXPECT_EQ(7, bNoEdit);
  // Such a node has no product to act on; its part number is its file name
  // without the extension, and its trace text names no product.
  CATIProduct_var spProduct;
  EXPECT_EQ("HResultFailedERR_1001 GetReferenceNode", Outcome(Node.GetPsnNode(&spProduct)));
  CATUnicodeString usPartNumber;
  EXPECT_EQ("ok", Outcome(Node.GetCatDocPartNumber(&usPartNumber)));
  EXPECT_EQ("Drawing1", usPartNumber.ConvertToStdString());
  EXPECT_EQ("<NULL_var> / <NULL_var> / [<NULL_var>] /[<NULL_var>] / [" + ExMapPath("Drawing1.CATDrawing") + "]",
            Node.ToString(TRUE).ConvertToStdString());
  // Its retrieved data is the node's own record, handed out only into an
  // empty pointer.
  KDNRetrievedCatiaInfo* pRetrieved = nullptr;
  EXPECT_EQ("ok", Outcome(Node.GetPreviouslyRetrievedData(&pRetrieved)));
  ASSERT_NE(nullptr, pRetrieved);
  KDNRetrievedCatiaInfo* const pFirst = pRetrieved;
  EXPECT_EQ(kdn_test::kAssertionFailed + "ppRetrievedCatiaInfo != NULL && *ppRetrievedCatiaInfo == NULL",
            Outcome(Node.GetPreviouslyRetrievedData(&pRetrieved)));
  EXPECT_EQ(pFirst, pRetrieved);

  // A product whose link names no PDM file node: nothing is found.
  KDNPsnNodeForUpdate Linked{KDNIPdmUpdCtx_var()};
  ASSERT_EQ(S_OK, Linked.SetReferenceNode(PnuFakeProduct::Make(true, NULL_var, false)));
  spFileNode = NULL_var;
  EXPECT_EQ("fail", Outcome(Linked.GetCorrespondingCatiaFilePdmNode(&spFileNode, &bNoEdit)));
  EXPECT_TRUE(!spFileNode);
  EXPECT_EQ(7, bNoEdit);
}

// A drawing open in the session that the load registry does not know: its
// data cannot be retrieved for the upload. The record keeps the file name
// and the drawing's links, and no product node gets it; the drawing is no
// catalog, so it has no catalog identifiers, and that is not asked again.
TEST_F(PsnNodeForUpdateFile, ADrawingWithoutFileObjectHasNoDataToRetrieve) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"}, {"CATDrawingType", "CAD Drawing"},
                                   {"CustomMethod_ProcessCatalogContent", "KdnCatalog"}}));
  CATDocument* pDrawing = SavedDoc("Drawing", ExMapPath("Sheet.CATDrawing"));
  ASSERT_NE(nullptr, pDrawing);
  KDNPsnNodeForUpdate Node{KDNIPdmUpdCtx_var()};
  ASSERT_EQ("ok", Outcome(Node.SetDocumentFilePath(ExMapPath("Sheet.CATDrawing").c_str())));
  EXPECT_EQ("HResultFailedERR_1001 GetCorrespondingCatiaFilePdmNode", Outcome(Node.RetrieveData()));
  KDNRetrievedCatiaInfo* pRetrieved = nullptr;
  ASSERT_EQ("ok", Outcome(Node.GetPreviouslyRetrievedData(&pRetrieved)));
  ASSERT_NE(nullptr, pRetrieved);
  EXPECT_EQ("Sheet.CATDrawing", pRetrieved->m_usDocumentKey.ConvertToStdString());
  EXPECT_TRUE(!pRetrieved->m_spIProductOnPsnNode);
  EXPECT_TRUE(!pRetrieved->m_spIPdmNodeOnCatiaFile);
  EXPECT_EQ(0, pRetrieved->m_PropertySetStrings.Size());

  CATBoolean bIdentifiers = 7;
  CATListValCATUnicodeString PartIdentifiers, CadIdentifiers;
  PartIdentifiers.Append("stale");
  EXPECT_EQ("ok", Outcome(Node.GetCatalogIdentifiers(&bIdentifiers, &PartIdentifiers, &CadIdentifiers)));
  EXPECT_EQ(FALSE, bIdentifiers);
  EXPECT_EQ(0, PartIdentifiers.Size());
  EXPECT_EQ(0, CadIdentifiers.Size());
}

}  // namespace psnnodeforupdate_file_test
