// The CATParts linked from loaded CATParts through the production wiring: the
// model links expanded by the PDM peer into the real graph, the linked files
// registered in the real load registry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATListValCATBaseUnknown_var.h"
#include "KDNFileUtil.h"
#include "KDNGraphExpandTestFixture.h"
#include "KDNLoadManager.h"
#include "KDNLoadRegistryTestSupport.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSpecialLinkInfo.h"

namespace kdn_graph_linked_files_test {

using kdn_graph_expand_test::GraphExpandTest;
using kdn_graph_expand_test::KeysOf;
using kdn_graph_expand_test::Obj;
using kdn_graph_expand_test::Rel;
using kdn_test::Outcome;

const char* const kLinkSchemaExtra =
    "<relation name=\"CAD Link\" displayName=\"CAD Link\" icon=\"I_KdnLnk\" createAllowed=\"true\" "
    "expandAllowed=\"true\"><leftObject name=\"CATPart\"/><rightObject name=\"CATPart\"/>"
    "<leftToRightRelationship name=\"Links\"/><rightToLeftRelationship name=\"Linked By\"/></relation>";

class GraphLinkedFilesTest : public GraphExpandTest {
 protected:
  void SetUp() override {
    GraphExpandTest::SetUp();
    g_KDNLoadManager.Init();
    LoadSchema(kdn_graph_expand_test::ExpandSchemaXml(kLinkSchemaExtra));
    Session({{"CadModelLinkRelType", "CAD Link"}, {"CatiaModelLinkRelType", "CAD Link"}});
  }
  void TearDown() override {
    g_KDNLoadManager.Init();
    GraphExpandTest::TearDown();
  }
  // A CATPart file object: its file name, object name, part number and
  // configuration.
  static std::string Part(const std::string& iKey) {
    return Obj(iKey, "CATPart",
               {{"CatiaFileName", iKey + ".CATPart"},
                {"KdnPdmFileObjInfo", iKey + "/CATPart"},
                {"KdnConfigId", iKey},
                {KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), "PN-" + iKey}});
  }
};

// One expansion of the model links for the loaded CATPart, answered by the
// peer; each linked CATPart is appended and registered under its part number.
TEST_F(GraphLinkedFilesTest, LinkedCatPartsComeFromOneExpansionAndAreRegistered) {
  Seed(Part("A"));
  Answer("Expand", "expand",
         Part("L1") + Part("L2") + Rel("K1", "A", "L1", "CAD Link") + Rel("K2", "A", "L2", "CAD Link"));
  CATListValCATBaseUnknown_var Start, Working, LinkedFiles;
  Start.Append(ObjNode("A"));
  Working.Append(ObjNode("A"));
  ASSERT_EQ("ok", Outcome(KDNFileUtil::AddLinkedCatPartFiles(Start, nullptr, &LinkedFiles, &Working)));
  EXPECT_EQ("A L1 L2", KeysOf(Working));
  EXPECT_EQ("L1 L2", KeysOf(LinkedFiles));
  const auto Sent = Requests("Expand");
  ASSERT_EQ(1u, Sent.size());
  EXPECT_EQ(std::vector<std::string>{"A/CATPart"}, Sent[0].objects);
  EXPECT_EQ(0u, Sent[0].relation.rfind("CAD Link|", 0)) << Sent[0].relation;
  KDNIPdmNode_var spFound;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.GetPdmFile(NULL_var, "PN-L1", "L1", "CATPart", &spFound,
                                                      LINK_INFO_DEFAULT)));
  EXPECT_TRUE(spFound == Registered("L1"));
  EXPECT_TRUE(kdn_loadreg_test::LinksTo("L2"));
}

}  // namespace kdn_graph_linked_files_test
