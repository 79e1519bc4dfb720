// The store's answer to the post-processing method of an update (the
// session's "CustomMethod_PostProcUpdate"): what it was told, checked against
// the store, comes back in "InternalInfoDict"; a body it cannot read, or
// objects it does not hold, are errors without a dictionary; another method
// is not answered by the store.

#include <gtest/gtest.h>

#include <string>

#include "StoreTestFixture.h"

namespace {

class PeerStorePostProcTest : public store_test::StoreTest {
 protected:
  std::string Session() {
    const std::string Session = Login();
    Call("SetKdnSessionConfig", "setKdnSessionConfig",
         "<o><a name=\"CustomMethod_PostProcUpdate\">PostProc</a></o>", Session);
    return Session;
  }
  // The answer to the method with the body and structure information, both
  // escaped once as the client sends them.
  std::string PostProc(const std::string& iSession, const std::string& iMethod, const std::string& iBody,
                       const std::string& iStructure) {
    Call("GetMethodResult", "getMethodResult",
         "<o><a name=\"Method\">" + iMethod + "</a><a name=\"MethodItemBody\">" + KDNPdmPeerEscape(iBody) +
             "</a><a name=\"AdditionalInformation\">" + KDNPdmPeerEscape(iStructure) + "</a></o>",
         iSession);
    return store_test::ReadAll(InXmap("KDNGetMethodResultResponse.xml"));
  }
  static std::string Body(const std::string& iRoot, const std::string& iFiles, const std::string& iParts) {
    return "<UpdDlgSettings></UpdDlgSettings><RenamedInstances></RenamedInstances><RootNodeId>" + iRoot +
           "</RootNodeId><RootNodePdmClass>CAD Product</RootNodePdmClass><RootNodeFileName>Bike.CATProduct"
           "</RootNodeFileName><UpdatedFileIds>" + iFiles + "</UpdatedFileIds><UpdatedFileNames>a &amp; b"
           "</UpdatedFileNames><UpdatedPartIds>" + iParts + "</UpdatedPartIds><UpdatedPartNumbers></UpdatedPartNumbers>"
           "<NewPartIds></NewPartIds><NewFileIds></NewFileIds>";
  }
};

TEST_F(PeerStorePostProcTest, TheMethodIsAnsweredFromTheStore) {
  const std::string S = Session();
  struct Case {
    const char* what;
    std::string body, structure, expected;
    bool dictionary;
  } const Cases[] = {
      {"two files, one part, two structure nodes", Body("DEMO-P100", "DEMO-T111|DEMO-T122", "DEMO-P100"),
       "<StructureInfo><n/><n/></StructureInfo>",
       "<InternalInfoDict>PostProcRootNodeId=DEMO-P100|PostProcUpdatedFiles=2|PostProcUpdatedParts=1|"
       "PostProcStructureNodes=2</InternalInfoDict>",
       true},
      {"nothing uploaded, the BOM's empty structure", Body("", "", ""), "<StructureInfo/>",
       "<InternalInfoDict>PostProcRootNodeId=|PostProcUpdatedFiles=0|PostProcUpdatedParts=0|"
       "PostProcStructureNodes=0</InternalInfoDict>",
       true},
      {"an unknown root", Body("NOPE-1", "DEMO-T111", ""), "<StructureInfo/>",
       "The root NOPE-1 of the update does not exist.", false},
      {"an updated file the store does not hold", Body("DEMO-P100", "DEMO-T111|GONE-2", ""), "<StructureInfo/>",
       "The updated file GONE-2 does not exist.", false},
      {"an object without a file", Body("DEMO-P100", "DEMO-T140", ""), "<StructureInfo/>",
       "The updated file DEMO-T140 does not exist.", false},
      {"a body that is no XML", "<RootNodeId>DEMO-P100", "<StructureInfo/>",
       "The post-processing information cannot be read", false},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.what);
    const std::string Answer = PostProc(S, "PostProc", c.body, c.structure);
    EXPECT_NE(Answer.find(c.expected), std::string::npos) << Answer;
    EXPECT_EQ(Answer.find("<InternalInfoDict>") != std::string::npos, c.dictionary) << Answer;
    EXPECT_EQ(Answer.find("ERROR") != std::string::npos, !c.dictionary) << Answer;
  }
  // Another method is none of the store's: no dictionary.
  const std::string Other = PostProc(S, "SomethingElse", Body("DEMO-P100", "", ""), "<StructureInfo/>");
  EXPECT_EQ(Other.find("<InternalInfoDict>"), std::string::npos) << Other;
}

}  // namespace
