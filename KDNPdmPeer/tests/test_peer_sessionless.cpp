// Requests without a session id: a client that holds login data but has not
// logged in (the external API) sends its first request with the credentials
// on the command line only. The store runs it as the user of valid
// credentials; anything else is refused.

#include <gtest/gtest.h>

#include "StoreTestFixture.h"

namespace {

using store_test::Answer;
using store_test::kDemoPassword;
using store_test::kOtherPassword;

class PeerSessionlessTest : public store_test::StoreTest {};

TEST_F(PeerSessionlessTest, OnlyValidCredentialsLetARequestWithoutSessionRun) {
  struct {
    const char* what;
    const char* session;
    const char* user;
    const char* password;
    int exit;
    const char* fault;
    size_t objects;
  } Cases[] = {
      {"no session, valid credentials", "", "demo", kDemoPassword, 0, "", 8},
      {"no session, the second user's credentials", "", "other", kOtherPassword, 0, "", 8},
      {"no session, a wrong password", "", "demo", "wrong-Passw0rd", 1, "AUTHENTICATION_FAILED", 0},
      {"no session, another user's password", "", "demo", kOtherPassword, 1, "AUTHENTICATION_FAILED", 0},
      {"no session, an unknown user", "", "nobody", kDemoPassword, 1, "AUTHENTICATION_FAILED", 0},
      {"no session, no credentials", "", "", "", 1, "AUTHENTICATION_FAILED", 0},
      {"an unknown session, valid credentials", "made-up", "demo", kDemoPassword, 1, "SESSION_TIMEOUT", 0},
  };
  for (const auto& c : Cases) {
    int Exit = -1;
    const Answer A = Call("Query", "query", Node("", "CAD Part"), c.session, "-", &Exit, c.user, c.password);
    EXPECT_EQ(Exit, c.exit) << c.what;
    EXPECT_EQ(A.faultString, c.fault) << c.what;
    EXPECT_EQ(A.objects.size(), c.objects) << c.what;
  }
}

TEST_F(PeerSessionlessTest, ARequestWithoutSessionWorksAsTheUserAndChangesNoSession) {
  // A check-out locks for the credentials' user: a session of that user
  // holds the lock, another user's does not.
  Answer Out = Call("CheckOut", "checkOut", Node("DEMO-T111", "CAD Part"), "");
  ASSERT_EQ(Out.objects, std::vector<std::string>{"DEMO-T111"});
  EXPECT_EQ(Out.info["DEMO-T111"]["KdnIsCheckedOutBy"], "demo");
  const std::string Demo = Login(), Other = Login("other", kOtherPassword);
  EXPECT_EQ(Call("CheckIn", "checkIn", Node("DEMO-T111", "CAD Part"), Other, "-", nullptr, "other", kOtherPassword)
                .errors.size(),
            1u);
  EXPECT_TRUE(Call("CheckIn", "checkIn", Node("DEMO-T111", "CAD Part"), Demo).errors.empty());

  // The session information is the defaults; a configuration needs a
  // session and leaves the defaults as they were.
  Answer Info = Call("GetPdmSessionInformation", "getKdnSessionInformation", "<o><d/></o>", "");
  ASSERT_EQ(Info.objects.size(), 1u);
  EXPECT_EQ(Info.info[""]["CATProductType"], "CAD Product");
  int Exit = -1;
  const Answer Config = Call("SetSessionConfig", "setKdnSessionConfig",
                             "<o><a name=\"CATProductType\">Changed</a></o>", "", "-", &Exit);
  EXPECT_EQ(Exit, 1);
  EXPECT_EQ(Config.faultString, "SESSION_TIMEOUT");
  Info = Call("GetPdmSessionInformation", "getKdnSessionInformation", "<o><d/></o>", Demo);
  EXPECT_EQ(Info.info[""]["CATProductType"], "CAD Product");
}

}  // namespace
