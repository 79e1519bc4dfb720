// The queries of PDM objects by key values with tree nodes as their result:
// the communication component's answer is read into the session's graph and
// each object found gets a tree of its own, as the tree utilities make them
// (no stand-in between the query and the trees).

#include "CATListOfCATUnicodeString.h"
#include "KDNCommUtil.h"
#include "KDNIRepNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeFakeComm.h"
#include "KDNRepTreeTestSupport.h"

namespace commutil_results_test {

using kdn_model_pdm_test::KdnInfoXml;
using kdn_rep_tree_test::TreeObj;

class CommUtilResultsTest : public RepTreeTest {
 protected:
  void SetUp() override {
    RepTreeTest::SetUp();
    RepTreeRelationsFakeComm::Reset();
    ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "Document"}, {"CatiaCadFilePartNumberAttr", "cad_number"}}));
  }
  void TearDown() override {
    // The trees' containers belong to the caller of the query.
    for (const KDNIRepNodeCont_var& spCont : m_Conts) EXPECT_EQ(S_OK, spCont->Cleanup());
    m_Conts.clear();
    KDNCommUtil::ReleaseCommComponent();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    RepTreeTest::TearDown();
  }
  // The PDM keys the tree nodes show, in order; their containers are
  // cleaned up at the end.
  std::string Keys(const CATListValCATBaseUnknown_var& RepNodes) {
    std::string Text;
    for (int i = 1; i <= RepNodes.Size(); i++) {
      KDNIRepNode_var spIRepNode(RepNodes[i]);
      if (!spIRepNode) return "<no tree node>";
      KDNIRepNodeCont_var spCont;
      EXPECT_EQ(S_OK, spIRepNode->GetRepNodeContainer(&spCont));
      bool bKnown = false;
      for (const KDNIRepNodeCont_var& spKnown : m_Conts) bKnown = bKnown || spKnown == spCont;
      if (!bKnown) m_Conts.push_back(spCont);
      CATUnicodeString usKey;
      EXPECT_EQ(S_OK, spIRepNode->GetPdmNodeKey(&usKey, FALSE));
      Text += (Text.empty() ? "" : " ") + std::string(usKey.ConvertToChar());
    }
    return Text;
  }
  static CATListValCATUnicodeString Values(const std::vector<std::string>& iValues) {
    return kdn_test::ListOf(iValues);
  }
  std::vector<KDNIRepNodeCont_var> m_Conts;
};

// The values go as one text; the list given is replaced by the trees of the
// objects found, targets of object references left out; the objects are in
// the session's graph.
TEST_F(CommUtilResultsTest, AKeyQueryGivesTheTreesOfTheObjectsFound) {
  RepTreeRelationsFakeComm::s_Response =
      TreeObj("Q1") + TreeObj("Q2", "Component", KdnInfoXml({{"KdnIsObjRefAttrTarget", "true"}})) + TreeObj("Q3");
  CATListValCATBaseUnknown_var RepNodes;
  RepNodes.Append(CATBaseUnknown_var());
  ASSERT_EQ(S_OK, KDNCommUtil::QueryForPdmObjects("Part", Values({"A1", "B2"}), NULL, &RepNodes, "item_number"));
  EXPECT_EQ((std::vector<std::string>{"Query Part item_number=A1,B2[single]"}), RepTreeRelationsFakeComm::s_Requests);
  EXPECT_EQ("Q1 Q3", Keys(RepNodes));
  EXPECT_TRUE(!!Pdm("Q2"));

  // Both lists: the object nodes too.
  CATListValCATBaseUnknown_var PdmNodes;
  ASSERT_EQ(S_OK, KDNCommUtil::QueryForPdmObjects("Part", Values({"A1"}), &PdmNodes, &RepNodes, "item_number"));
  EXPECT_EQ(3, PdmNodes.Size());
  EXPECT_EQ("Q1 Q3", Keys(RepNodes));
}

// A file query asks the session's CATIA file class by its part-number
// attribute and gives the trees of the files found.
TEST_F(CommUtilResultsTest, AFileQueryGivesTheTreesOfTheFilesFound) {
  RepTreeRelationsFakeComm::s_Response = TreeObj("F1", "Document", KdnInfoXml({{"CatiaFileName", "f1.CATPart"}}));
  CATListValCATBaseUnknown_var RepNodes;
  ASSERT_EQ(S_OK, KDNCommUtil::QueryForFilePdmObjects(Values({"P-1"}), &RepNodes, ""));
  EXPECT_EQ((std::vector<std::string>{"Query Document cad_number=P-1[single]"}), RepTreeRelationsFakeComm::s_Requests);
  EXPECT_EQ("F1", Keys(RepNodes));
}

}  // namespace commutil_results_test
