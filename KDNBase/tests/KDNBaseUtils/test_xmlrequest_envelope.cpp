// The envelope of a request to the PDM server: declaration, "request" and
// "function" start tags, custom environment, end tags; every value escaped
// once, every request well-formed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "KDNXmlRequestTestSupport.h"

using kdn_test::AttributeOf;
using kdn_test::ChildElements;
using kdn_test::ErrorKey;
using kdn_test::ErrorParameter;
using kdn_test::ErrorTextOf;
using kdn_test::TagOf;
using kdn_test::TextOf;

namespace {

class XmlRequestEnvelopeTest : public KDNXmlRequestTest {
 protected:
  void TearDown() override {
    m_Env.Restore();
    KDNXmlRequestTest::TearDown();
  }
  // A custom environment of two attributes (the first with a default),
  // evaluated for every request and, unless bLoadOthersReadOnly, for loads.
  void InstallCustomEnvironment(bool bLoadOthersReadOnly, const char* pcValueA, const char* pcValueB,
                                const char* pcDefaultA = "R36") {
    std::string defaultA = pcDefaultA ? std::string(" defaultValue=\"") + pcDefaultA + "\"" : "";
    InstallSchemaWith(
        std::string("<catiaEnvironment loadOthersReadOnly=\"") + (bLoadOthersReadOnly ? "true" : "false") + "\">" +
        "<envAttribute env=\"KDN_TEST_REQ_ENV_A\" pdm=\"cad_release\" displayName=\"Release\"" + defaultA + "/>" +
        "<envAttribute env=\"KDN_TEST_REQ_ENV_B\" pdm=\"cad_site\" displayName=\"Site\"/>"
        "</catiaEnvironment>");
    if (pcValueA)
      m_Env.Set("KDN_TEST_REQ_ENV_A", pcValueA);
    else
      m_Env.Unset("KDN_TEST_REQ_ENV_A");
    if (pcValueB)
      m_Env.Set("KDN_TEST_REQ_ENV_B", pcValueB);
    else
      m_Env.Unset("KDN_TEST_REQ_ENV_B");
  }

  kdn_test::EnvGuard m_Env;
};

const char* const kXmlRequestDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Before login: customization always (the schema's), no server
// configuration, an empty time stamp, "-" for the empty information, no
// session id; "count" is written "query"; the closing follows directly.
TEST_F(XmlRequestEnvelopeTest, BeforeLoginTheEnvelopeHoldsOnlyTheFixedAttributes) {
  struct Case {
    const char* pcFunction;
    const char* pcName;
  } kCases[] = {{"login", "login"}, {"count", "query"}, {"Count", "Count"}};
  for (const Case& c : kCases) {
    CATUnicodeString usRequest;
    ASSERT_EQ(S_OK, KDNXmlUtil::OpenXmlRequest(c.pcFunction, &usRequest, ""));
    ASSERT_EQ(S_OK, KDNXmlUtil::CloseXmlRequest(&usRequest));
    EXPECT_EQ(Text(usRequest), std::string(kXmlRequestDeclaration) +
                                   "<request cadClient=\"CATIA\" customization=\"Std\" KdnConfigItemTimeStamp=\"\">\n"
                                   "<function name=\"" +
                                   c.pcName +
                                   "\" information=\"-\" >"
                                   "</function></request>");
  }
}

// After login with everything set: server configuration, time stamp, the
// caller's information and extra attribute, session id, context product (the
// session names a context-product method), the cache setting; every value
// escaped once.
TEST_F(XmlRequestEnvelopeTest, AfterLoginEveryAttributeIsWrittenEscapedOnce) {
  m_SchemaXml.SetAttribute("serverConfig", "Prod &amp; Test")
      .Add("<settings><setting name=\"UseServerSessionCache\" value=\"false\"/></settings>");
  InstallSchema(m_SchemaXml);
  ASSERT_EQ(S_OK, KDNStoreSession({{"KdnConfigItemTimeStamp", "2024-05-01T10:00:00"},
                                   {"CustomMethod_ContextProduct", "kdnContext"}}));
  KDNGlobVarsUtil::SetSessionId("S-1");
  KDNGlobVarsUtil::SetContextProduct("Car & <Co>", "CP'1");
  KDNXmlRequestAttrTable Extra;
  Extra.Insert(new KDNHashTableStringValue("methodType", "a\"b"));

  CATUnicodeString usRequest("kept ");
  ASSERT_EQ(S_OK, KDNXmlUtil::OpenXmlRequest("query", &usRequest, "Server | method &", &Extra));
  EXPECT_EQ(Text(usRequest), std::string("kept ") + kXmlRequestDeclaration +
                                 "<request cadClient=\"CATIA\" customization=\"Std\" serverConfig=\"Prod &amp; Test\""
                                 " KdnConfigItemTimeStamp=\"2024-05-01T10:00:00\">\n"
                                 "<function name=\"query\" information=\"Server | method &amp;\" "
                                 "methodType=\"a&quot;b\" sessionId=\"S-1\" ContextProduct=\"Car &amp; &lt;Co&gt;\" "
                                 "ContextProductId=\"CP&apos;1\" UseServerSessionCache=\"false\" >");
}

// The per-request attributes: the context product only when the session
// names its method (never in batch mode), and the cache setting only for
// exactly "true" or "false".
TEST_F(XmlRequestEnvelopeTest, PerRequestAttributesFollowTheSessionAndTheSchema) {
  struct Case {
    const char* pcCacheSetting;  // null: no setting
    bool bContextMethod;
    bool bBatch;
    const char* pcExpected;
  } kCases[] = {
      {nullptr, false, false, "sessionId=\"S\" "},
      {"true", false, false, "sessionId=\"S\" UseServerSessionCache=\"true\" "},
      {"TRUE", false, false, "sessionId=\"S\" "},
      {"1", false, false, "sessionId=\"S\" "},
      {"yes", true, false, "sessionId=\"S\" ContextProduct=\"Car\" "},
      {nullptr, true, true, "sessionId=\"S\" "},
  };
  for (const Case& c : kCases) {
    kdn_current_schema_test::SchemaXml xml = m_SchemaXml;
    if (c.pcCacheSetting)
      xml.Add(std::string("<settings><setting name=\"UseServerSessionCache\" value=\"") + c.pcCacheSetting +
              "\"/></settings>");
    InstallSchema(xml);
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    if (c.bContextMethod) {
      ASSERT_EQ(S_OK, KDNStoreSession({{"CustomMethod_ContextProduct", "m"}}));
    }
    if (c.bBatch) KDNGlobVarsUtil::SetUseBatchMode();
    KDNGlobVarsUtil::SetSessionId("S");
    KDNGlobVarsUtil::SetContextProduct("Car", "");
    CATUnicodeString usAttrs;
    EXPECT_EQ(S_OK, KDNXmlRequestAccess::AddAttrsForEveryRequest(&usAttrs));
    KDNGlobVarsUtil::UnSetUseBatchMode();
    EXPECT_EQ(Text(usAttrs), c.pcExpected) << (c.pcCacheSetting ? c.pcCacheSetting : "-");
  }
}

// The custom environment: the three lists on "request" (evaluated for every
// request) and the block of the loading requests, each value escaped on its
// own and joined with its separator.
TEST_F(XmlRequestEnvelopeTest, CustomEnvironmentIsWrittenOnRequestAndInTheBlock) {
  InstallCustomEnvironment(false, "V5 & 6", "M\xC3\xBCnchen");
  CATUnicodeString usRequest;
  ASSERT_EQ(S_OK, KDNXmlUtil::OpenXmlRequest("expand", &usRequest, ""));
  ASSERT_EQ(S_OK, KDNXmlRequestAccess::CheckForCustomEnvInformation(&usRequest));
  ASSERT_EQ(S_OK, KDNXmlUtil::CloseXmlRequest(&usRequest));
  EXPECT_EQ(
      Text(usRequest),
      std::string(kXmlRequestDeclaration) +
          "<request cadClient=\"CATIA\" customization=\"Std\" envAttrNames=\"cad_release|cad_site\" "
          "envAttrVals=\"V5 &amp; 6|M\xC3\xBCnchen\" envAttrDefaultVals=\"R36|\" KdnConfigItemTimeStamp=\"\">\n"
          "<function name=\"expand\" information=\"-\" >"
          "<kdnCustomAttributeNames>{cad_release}{cad_site}</kdnCustomAttributeNames>"
          "<kdnCustomAttributeValues defaultValues=\"R36|\" >{V5 &amp; 6}{M\xC3\xBCnchen}</kdnCustomAttributeValues>"
          "</function></request>");
  ParseRequest(usRequest);

  // Loads of others read-only: the lists on "request" only.
  InstallCustomEnvironment(true, "V5", "M");
  CATUnicodeString usBlock;
  ASSERT_EQ(S_OK, KDNXmlRequestAccess::CheckForCustomEnvInformation(&usBlock));
  EXPECT_EQ(Text(usBlock), "");

  // No defaults at all: "|" between the two empty defaults on "request" and
  // in the block.
  InstallCustomEnvironment(false, "V5", "M", nullptr);
  usBlock = "";
  ASSERT_EQ(S_OK, KDNXmlRequestAccess::CheckForCustomEnvInformation(&usBlock));
  EXPECT_EQ(Text(usBlock),
            "<kdnCustomAttributeNames>{cad_release}{cad_site}</kdnCustomAttributeNames>"
            "<kdnCustomAttributeValues defaultValues=\"|\" >{V5}{M}</kdnCustomAttributeValues>");
}

// One attribute without a default: an empty "envAttrDefaultVals" and no
// "defaultValues" ("<kdnCustomAttributeValues" directly followed by " >").
TEST_F(XmlRequestEnvelopeTest, OneEnvironmentAttributeWithoutDefault) {
  InstallSchemaWith(
      "<catiaEnvironment><envAttribute env=\"KDN_TEST_REQ_ENV_A\" pdm=\"cad_release\" "
      "displayName=\"Release\"/></catiaEnvironment>");
  m_Env.Set("KDN_TEST_REQ_ENV_A", "R1");
  CATUnicodeString usRequest;
  ASSERT_EQ(S_OK, KDNXmlUtil::OpenXmlRequest("expand", &usRequest, ""));
  ASSERT_EQ(S_OK, KDNXmlRequestAccess::CheckForCustomEnvInformation(&usRequest));
  const std::string text = Text(usRequest);
  EXPECT_NE(text.find(" envAttrNames=\"cad_release\" envAttrVals=\"R1\" envAttrDefaultVals=\"\" "), std::string::npos)
      << text;
  EXPECT_NE(text.find("<kdnCustomAttributeValues >{R1}</kdnCustomAttributeValues>"), std::string::npos) << text;
}

// A value that would be split differently when read back is refused with
// the user message naming it and the separator, instead of being written
// ambiguously; a variable that is not set fails every request.
TEST_F(XmlRequestEnvelopeTest, EnvironmentValuesHoldingASeparatorAreRefused) {
  InstallCustomEnvironment(false, "A|B", "M");
  CATUnicodeString usRequest;
  HRESULT hr = KDNXmlUtil::OpenXmlRequest("expand", &usRequest, "");
  std::string first;
  EXPECT_EQ(ErrorKey(hr, &first), "KDNMessageUtil.ValueContainsSeparator_1312");
  EXPECT_EQ(first, "A|B");
  EXPECT_EQ(ErrorParameter(hr, 2), "|");
  kdn_test::ForgetError(hr);

  InstallCustomEnvironment(false, "A}{B", "M");
  usRequest = "";
  EXPECT_EQ(S_OK, KDNXmlUtil::OpenXmlRequest("expand", &usRequest, ""));  // "|" lists on "request" are fine
  hr = KDNXmlRequestAccess::CheckForCustomEnvInformation(&usRequest);
  EXPECT_EQ(ErrorKey(hr), "KDNMessageUtil.ValueContainsSeparator_1312");
  kdn_test::ForgetError(hr);

  InstallCustomEnvironment(false, "A", nullptr);
  usRequest = "";
  hr = KDNXmlUtil::OpenXmlRequest("expand", &usRequest, "");
  EXPECT_EQ(ErrorKey(hr, &first), "KDNMessageUtil.CustomEnvValueNotDefined_1172");
  EXPECT_EQ(first, "KDN_TEST_REQ_ENV_B");
  kdn_test::ForgetError(hr);
}

// Extra attributes: any XML name without a colon is written; a name that is
// no such name, or that is one of the function's own attributes, is refused
// before anything of the table is written.
TEST_F(XmlRequestEnvelopeTest, ExtraAttributeNamesAreCheckedBeforeAnyIsWritten) {
  const char* const kAccepted[] = {"methodName", "_x", "a-b.c9", "\xC3\xA9t\xC3\xA9"};
  for (const char* pcName : kAccepted) {
    KDNXmlRequestAttrTable Extra;
    Extra.Insert(new KDNHashTableStringValue(pcName, "v"));
    CATUnicodeString usAttrs;
    EXPECT_EQ(S_OK, KDNXmlUtil::AddAttributesToXmlRequest(&usAttrs, &Extra)) << pcName;
    EXPECT_EQ(Text(usAttrs), std::string(pcName) + "=\"v\" ");
  }
  const char* const kRefused[] = {
      "name",     "information", "sessionId", "ContextProduct", "ContextProductId", "UseServerSessionCache",
      "bad name", "ns:attr",     "1abc",      "a\"b",           "x=\"1\" y",        ""};
  for (const char* pcName : kRefused) {
    KDNXmlRequestAttrTable Extra;
    Extra.Insert(new KDNHashTableStringValue("okName", "v"));
    Extra.Insert(new KDNHashTableStringValue(pcName, "v"));
    CATUnicodeString usRequest;
    const HRESULT hr = KDNXmlUtil::OpenXmlRequest("query", &usRequest, "", &Extra);
    std::string condition;
    EXPECT_EQ(ErrorKey(hr, &condition), "AssertionFailedERR_1003") << pcName;
    EXPECT_NE(condition.find(std::string("'") + pcName + "'"), std::string::npos) << condition;
    kdn_test::ForgetError(hr);
    EXPECT_EQ(Text(usRequest).find("okName"), std::string::npos) << pcName;
  }
  CATUnicodeString usAttrs;
  EXPECT_EQ(ErrorTextOf(KDNXmlUtil::AddAttributesToXmlRequest(&usAttrs, nullptr)),
            "AssertionFailedERR_1003 pAdditionalPdmRequestAttrHashTable != NULL");
  EXPECT_EQ(ErrorTextOf(KDNXmlUtil::OpenXmlRequest("query", nullptr, "")),
            "AssertionFailedERR_1003 pusXmlRequest != NULL");
  EXPECT_EQ(ErrorTextOf(KDNXmlUtil::CloseXmlRequest(nullptr)), "AssertionFailedERR_1003 pusXmlRequest != NULL");
}

// Hostile values in every place of the envelope: the request parses, and
// every value reads back as given, less the characters XML cannot carry or
// the writers drop (control characters, U+FFFE, a lone surrogate).
TEST_F(XmlRequestEnvelopeTest, HostileValuesReadBackUnchanged) {
  struct Case {
    std::u16string value;
    std::u16string readBack;
  } kCases[] = {
      {u"a&b<c>d\"e'f", u"a&b<c>d\"e'f"},
      {u"&amp;&lt;", u"&amp;&lt;"},
      {u"x\u0001y\u001Fz\u007F\u0085", u"xyz"},
      {u"tab\there\nline\rret", u"tabherelineret"},
      {u"\u00FC\u4E2D\U0001F600", u"\u00FC\u4E2D\U0001F600"},
      {std::u16string(u"bad\uFFFEchar") + char16_t(0xD800) + u"s", u"badchars"},
      {u"]]></function><x a=\"", u"]]></function><x a=\""},
  };
  for (const Case& c : kCases) {
    const CATUnicodeString usValue{std::u16string_view(c.value)};
    KDNGlobVarsUtil::SetPdmServerConfig(usValue);
    ASSERT_EQ(S_OK, KDNStoreSession({{"CustomMethod_ContextProduct", "m"}}));
    KDNGlobVarsUtil::SetSessionId(usValue);
    KDNGlobVarsUtil::SetContextProduct(usValue, usValue);
    KDNXmlRequestAttrTable Extra;
    Extra.Insert(new KDNHashTableStringValue("extra", usValue));
    CATUnicodeString usRequest;
    ASSERT_EQ(S_OK, KDNXmlUtil::OpenXmlRequest(usValue, &usRequest, usValue, &Extra));
    ASSERT_EQ(S_OK, KDNXmlUtil::CloseXmlRequest(&usRequest));
    const CATIDOMElement_var spRoot = ParseRequest(usRequest);
    ASSERT_TRUE(!!spRoot);
    const std::string expected = Text(CATUnicodeString(std::u16string_view(c.readBack)));
    EXPECT_EQ(AttributeOf(spRoot, "serverConfig"), expected);
    const std::vector<CATIDOMElement_var> Functions = ChildElements(spRoot);
    ASSERT_EQ(Functions.size(), 1u);
    EXPECT_EQ(TagOf(Functions[0]), "function");
    for (const char* pcAttr : {"name", "information", "extra", "sessionId", "ContextProduct", "ContextProductId"})
      EXPECT_EQ(AttributeOf(Functions[0], pcAttr), expected) << pcAttr << " of " << Text(usRequest);
    EXPECT_EQ(TextOf(Functions[0]), "");
  }
  KDNGlobVarsUtil::SetPdmServerConfig("");
}

}  // namespace
