// The login password: the MD5 digest of every byte of its UTF-8 form, the
// password string by the schema's encoding, the buffer the password editor
// fills, and no trace that ever holds it.

#include <gtest/gtest.h>

#include <string>

#include "KDNMd5Util.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNDialogUtil.h"
#include "KDNPdmPeerDigest.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"

namespace forms_password_test {

std::string Md5(const char* pcText) {
  KDNMd5Util Md5;
  CATUnicodeString usDigest("untouched");
  EXPECT_EQ(S_OK, Md5.digestCATUnicodeString(CATUnicodeString(pcText), &usDigest));
  return usDigest.ConvertToStdString();
}

kdn_current_schema_test::SchemaXml SchemaWithEncryption(const char* pcEncryption) {
  kdn_current_schema_test::SchemaXml Xml;
  if (pcEncryption)
    Xml.Add(std::string("<sessionSettings><passwordEncryption name=\"") + pcEncryption +
            "\"/></sessionSettings>");
  else
    Xml.Add("<sessionSettings/>");
  return Xml;
}

std::string PwdStr(const CATUnicodeString* pusPassword = nullptr) {
  CATUnicodeString usStr("untouched");
  EXPECT_EQ(S_OK, KDNDialogUtil::GetPwdStr(&usStr, pusPassword));
  return usStr.ConvertToStdString();
}


TEST(FormsMd5Test, DigestsOfTheTestSuiteAndOfEveryByteOfNonAsciiPasswords) {
  // The test suite of the digest's definition.
  EXPECT_EQ("d41d8cd98f00b204e9800998ecf8427e", Md5(""));
  EXPECT_EQ("0cc175b9c0f1b6a831c399e269772661", Md5("a"));
  EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", Md5("abc"));
  EXPECT_EQ("f96b697d7cb7938d525a2f31aaf161d0", Md5("message digest"));
  EXPECT_EQ("c3fcd3d76192e4007dfb496cca67e13b", Md5("abcdefghijklmnopqrstuvwxyz"));
  EXPECT_EQ("d174ab98d277d9f5a5611c2c9f419d9f",
            Md5("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"));
  EXPECT_EQ("57edf4a22be3c955ac49da2e2107b67a",
            Md5("12345678901234567890123456789012345678901234567890123456789012345678901234567890"));

  // Non-ASCII passwords: the digest of all UTF-8 bytes, as the peer computes
  // it, and passwords that differ only in their last characters differ.
  const char* const Passwords[] = {"geheim", "pässwort", "pässworß", "密码12", "密码34", "Ω-€-𝄞"};
  for (const char* pcPassword : Passwords) {
    SCOPED_TRACE(pcPassword);
    EXPECT_EQ(KDNPdmPeerMd5(pcPassword), Md5(pcPassword));
  }
  EXPECT_EQ("82c81e1208ef287416f23e0f15e7e2ed", Md5("pässwort"));
  EXPECT_NE(Md5("pässwort"), Md5("pässworß"));
  EXPECT_NE(Md5("密码12"), Md5("密码34"));
  // Long inputs cross the 64-byte blocks at every offset.
  for (size_t n = 50; n < 140; ++n) {
    const std::string Text(n, 'x');
    EXPECT_EQ(KDNPdmPeerMd5(Text), Md5(Text.c_str())) << n;
  }
}

class FormsPasswordTest : public KDNTraceTest {
 protected:
  void TearDown() override {
    KDNDialogUtil::ClearPwdStr();
    m_Schema.Uninstall();
    KDNTraceTest::TearDown();
  }
  void Install(const char* pcEncryption) {
    ASSERT_EQ(S_OK, m_Schema.Install(SchemaWithEncryption(pcEncryption))) << m_Schema.LastError();
  }
  kdn_current_schema_test::CurrentSchema m_Schema;
};

TEST_F(FormsPasswordTest, ThePasswordStringFollowsTheSchemasEncoding) {
  const CATUnicodeString usPassword("pässwort");
  struct {
    const char* encryption;  // null: session settings without passwordEncryption
    std::string expected;
    bool tracedUnsupported;
  } Cases[] = {
      {"WinAuth", "", false},
      {"MD5", "82c81e1208ef287416f23e0f15e7e2ed", false},
      {"md5", "pässwort", true},
      {"none", "pässwort", false},
      {nullptr, "pässwort", false},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.encryption ? c.encryption : "(absent)");
    Install(c.encryption);
    StartTracing("ON3");
    EXPECT_EQ(c.expected, PwdStr(&usPassword));
    // The buffer keeps the password for a second request.
    EXPECT_EQ(c.expected, PwdStr());
    const std::string Trace = Output();
    EXPECT_EQ(c.tracedUnsupported, Trace.find("defined password encryption not supported (md5)") != std::string::npos)
        << Trace;
    EXPECT_EQ(std::string::npos, Trace.find("pässwort")) << Trace;
    EXPECT_EQ(S_OK, KDNDialogUtil::ClearPwdStr());
    EXPECT_EQ("", PwdStr());
  }
}

TEST_F(FormsPasswordTest, AnEmptyBufferNeedsNoSchemaAndANullOutputIsAnAssertion) {
  m_Schema.Uninstall();
  EXPECT_EQ("", PwdStr());
  const CATUnicodeString usEmpty;
  EXPECT_EQ("", PwdStr(&usEmpty));
  // With a password and no schema the encoding cannot be read.
  const CATUnicodeString usPassword("x");
  CATUnicodeString usStr("untouched");
  EXPECT_TRUE(FAILED(KDNDialogUtil::GetPwdStr(&usStr, &usPassword)));
  EXPECT_EQ("", usStr.ConvertToStdString());
  EXPECT_EQ("AssertionFailedERR_1003 pusStr != NULL", kdn_test::ErrorOrNone(KDNDialogUtil::GetPwdStr(nullptr)));
}

TEST_F(FormsPasswordTest, TheBufferIsTheWholeTextTheEditorHandsOver) {
  Install("none");
  // What the password editor hands to its input callback after each change
  // a person makes: the edit sequences that once lost or garbled characters.
  struct {
    const char* what;
    std::vector<const char*> texts;
    const char* expected;
  } Cases[] = {
      {"typed", {"g", "ge", "geh", "gehe", "gehei", "geheim"}, "geheim"},
      {"third character deleted", {"geheim", "geeim"}, "geeim"},
      {"characters 3-4 overtyped", {"geheim", "gexim"}, "gexim"},
      {"longer paste over all", {"abc", "wxyz"}, "wxyz"},
      {"same-length paste", {"abc", "xyz"}, "xyz"},
      {"inserted in front", {"ab", "Xab"}, "Xab"},
      {"a star typed", {"x*z"}, "x*z"},
      {"backspace", {"abc", "ab"}, "ab"},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.what);
    KDNDialogUtil::ClearPwdStr();
    for (const char* pcText : c.texts) EXPECT_EQ(0, KDNDialogUtil::PasswordInputCallback(pcText, nullptr));
    EXPECT_EQ(c.expected, PwdStr());
  }
}

}  // namespace forms_password_test
