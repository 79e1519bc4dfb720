// As a CATIA container the tree-node container lists no members and has no
// root container, whatever it holds.

#include "CATIContainer.h"
#include "KDNRepNodeContTestFixture.h"

namespace repnodecont_catia_container_test {

TEST_F(RepNodeTest, AsACatiaContainerItListsNoMembersAndHasNoRoot) {
  const KDNIRepNodeCont_var spCont = NewCont();
  Rep(spCont, Object("A"));
  CATIContainer_var spIContainer(spCont);
  ASSERT_TRUE(!!spIContainer);
  for (const char* Type : {static_cast<const char*>(nullptr), "KDNRepNode", "CATIProduct"}) {
    CATListValCATBaseUnknown_var* pMembers = spIContainer->ListMembersHere(Type);
    ASSERT_NE(nullptr, pMembers);
    EXPECT_EQ(0, pMembers->Size());
    delete pMembers;
  }
  EXPECT_EQ(nullptr, spIContainer->GetRootContainer("CATIContainer"));
}

}  // namespace repnodecont_catia_container_test
