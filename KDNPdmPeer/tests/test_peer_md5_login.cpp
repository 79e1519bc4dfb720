// A login whose password the connector sends as its MD5 digest (the schema's
// password encoding "MD5"): the peer takes the digest of every byte of the
// UTF-8 password, so non-ASCII passwords that differ only at their end are
// told apart.

#include <gtest/gtest.h>

#include <string>

#include "KDNMd5Util.h"
#include "KDNPdmPeerDigest.h"
#include "StoreTestFixture.h"

namespace {

using store_test::Answer;
using store_test::Read;
using store_test::ReadAll;
using store_test::WriteAll;

class PeerMd5LoginTest : public store_test::StoreTest {};

// The digest the connector sends for the password.
std::string ConnectorDigest(const std::string& iPassword) {
  KDNMd5Util Md5;
  CATUnicodeString usDigest;
  Md5.digestCATUnicodeString(CATUnicodeString(iPassword.c_str()), &usDigest);
  return usDigest.ConvertToStdString();
}

TEST_F(PeerMd5LoginTest, TheDigestOfEveryUtf8ByteLogsInAndNoOtherPasswordsDoes) {
  struct {
    const char* user;
    const char* password;
    const char* sibling;  // a password with the same start
  } Users[] = {
      {"ascii", "geheim", "geheiM"},
      {"umlaut", "pässwort", "pässworß"},
      {"han", "密码12", "密码34"},
      {"astral", "Ω-€-𝄞", "Ω-€-x"},
  };
  std::string Fixture = ReadAll(store_test::DemoFixture());
  const std::string From = "passwordEncryption=\"\"";
  Fixture.replace(Fixture.find(From), From.size(), "passwordEncryption=\"MD5\"");
  std::string Added;
  for (const auto& u : Users) Added += std::string("<user name=\"") + u.user + "\" password=\"" + u.password + "\"/>";
  const std::string Anchor = "<database name=\"DemoDB\"/>";
  Fixture.replace(Fixture.find(Anchor), Anchor.size(), Added + Anchor);
  WriteAll(m_Root + "/md5.xml", Fixture);
  ASSERT_EQ(Admin({"seed", m_Root + "/md5.xml"}), 0) << m_AdminOutput;

  for (const auto& u : Users) {
    SCOPED_TRACE(u.user);
    const std::string Digest = ConnectorDigest(u.password);
    EXPECT_EQ(KDNPdmPeerMd5(u.password), Digest);
    EXPECT_NE(ConnectorDigest(u.sibling), Digest);
    EXPECT_FALSE(Login(u.user, Digest).empty());
    EXPECT_EQ(Read(InXmap("KDNLoginResponse.xml")).status, "true");
    // Neither the sibling's digest nor the clear password is taken.
    EXPECT_TRUE(Login(u.user, ConnectorDigest(u.sibling)).empty());
    EXPECT_TRUE(Login(u.user, u.password).empty());
  }
}

}  // namespace
