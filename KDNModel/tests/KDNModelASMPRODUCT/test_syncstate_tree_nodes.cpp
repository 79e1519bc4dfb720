// Synchronisation nodes over a loaded product tree: the file type, its PDM
// class, the part record, the identity and the document of a product node,
// and a state finding its nodes by their link part numbers.

#include <gtest/gtest.h>

#include <string>

#include "CATDocument.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNChildPsnNodeForSync.h"
#include "KDNPsnNodeTestFixture.h"
#include "KDNSynchronizePartState.h"
#include "KDNTestSupport.h"

namespace kdn_syncstate_tree_nodes_test {

using kdn_test::Outcome;

// A node standing for a product of the tree.
class TreeSyncNode : public KDNCatiaNodeForSync {
 public:
  explicit TreeSyncNode(const CATIProduct_var& spProduct)
      : KDNCatiaNodeForSync("partPdmNodeForSync", "filePdmNodeForSync", KDNIPdmUpdCtx_var(), TRUE) {
    m_spIProduct = spProduct;
  }
  HRESULT BuildPartRecord() { return BuildPartPdmNodeFromSyncFromPsnNode(); }
  const KDNPdmNodeForSync& PartRecord() const { return m_PartPdmNodeForSync; }
};

class SyncStateTreeNodes : public kdn_psn_fixture::PsnNodeTest {
 protected:
  void SetUp() override {
    PsnNodeTest::SetUp();
    UseFileSession("", true);
    BuildStructure();
  }
  static std::string Str(const CATUnicodeString& us) { return us.ConvertToStdString(); }
};

TEST_F(SyncStateTreeNodes, FileTypeAndItsPdmClassOfTreeProducts) {
  const struct {
    CATIProduct_var spProduct;
    const char* type;
    const char* cls;
  } Rows[] = {{m_S.spRoot, "CATProduct", "CAD Assembly"},
              {m_S.spPartA1, "CATPart", "CAD Part"},
              {m_S.spSub1, "CATProduct", "CAD Assembly"}};
  for (const auto& Row : Rows) {
    const TreeSyncNode Node(Row.spProduct);
    CATUnicodeString usType, usClass;
    EXPECT_EQ(S_OK, Node.GetCatiaFileType(&usType));
    EXPECT_EQ(Row.type, Str(usType));
    EXPECT_EQ(S_OK, Node.GetCatiaFilePdmClassName(&usClass));
    EXPECT_EQ(Row.cls, Str(usClass)) << Row.type;
  }
}

TEST_F(SyncStateTreeNodes, IdentityAndDocumentOfATreeProduct) {
  const TreeSyncNode Node(m_S.spPartA1);
  CATUnicodeString usValue, usId;
  EXPECT_EQ(S_OK, Node.GetIdentifyingCatiaAttributeValue(&usValue));
  EXPECT_EQ("PART-A", Str(usValue));
  EXPECT_EQ(S_OK, Node.GetCatiaFileIdString(&usId));
  EXPECT_EQ("PART-A", Str(usId));
  CATDocument* pDocument = nullptr;
  EXPECT_EQ(S_OK, Node.GetDocumentPtr(&pDocument));
  EXPECT_EQ(m_S.pPartADoc, pDocument);
}

// Not in PDM the part record is one to create of the product's PDM node
// type; a linked file object gives no part.
TEST_F(SyncStateTreeNodes, ThePartRecordOfATreeProduct) {
  LinkFile("PART-A.CATPart");
  TreeSyncNode Node(m_S.spPartA1);
  EXPECT_EQ(S_OK, Node.BuildPartRecord());
  EXPECT_EQ("NOT_IN_PDM", Str(Node.PartRecord().GetPdmStatusString()));
  EXPECT_FALSE(Node.PartRecord().PdmNodeExists());
  CATUnicodeString usPdmNodeType;
  ASSERT_EQ(S_OK, Psn(m_S.spPartA1)->GetPdmNodeType(&usPdmNodeType, NULL, NULL, NULL, TRUE, KDN_CONTEXT_PROCESS_DEFAULT));
  EXPECT_EQ(Str(usPdmNodeType), Str(Node.PartRecord().GetPdmClassString()));
  EXPECT_NE("", Str(usPdmNodeType));
}

}  // namespace kdn_syncstate_tree_nodes_test
