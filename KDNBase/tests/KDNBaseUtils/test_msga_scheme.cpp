// The scheme of the user messages: typed messages, the test of a failure's
// message, the messages of the PDM server and the error of a failed call of
// the SOAP client program.

#include <gtest/gtest.h>

#include "CATIDOMDocument.h"
#include "KDNErrorUtil.h"
#include "KDNMessageUtil.h"
#include "KDNMsgaTestSupport.h"
#include "KDNPdmMessage.h"
#include "KDNXmlUtil.h"

namespace {

using Strings = std::vector<std::string>;

// A text that does not parse fails the calling test and is printed, but the document is returned
// all the same, so the test runs on with whatever the parser left in it.
CATIDOMDocument_var Parse(const char* iXml) {
  CATUnicodeString usXml(iXml);
  CATIDOMDocument_var spIDOMDocument;
  EXPECT_EQ(S_OK, KDNXmlUtil::GetDomDocumentFromXmlString(&usXml, &spIDOMDocument, 0)) << iXml;
  return spIDOMDocument;
}

// One message of each severity, in the order information, warning, error. That is the reverse of
// the order in which batch mode lists them, so a listing that merely followed the document would
// be noticed. The "&amp;" shows that the text arrives decoded.
const char* const kThreeMessages =
    "<response><pdmMessages>"
    "<pdmMessage type=\"INFORMATION\">Saved.</pdmMessage>"
    "<pdmMessage type=\"WARNING\">Locked by Meier &amp; Co.</pdmMessage>"
    "<pdmMessage type=\"ERROR\">No access.</pdmMessage>"
    "</pdmMessages></response>";

}  // namespace

class MsgaSchemeTest : public KDNMsgaTest {};

// Every severity asked for: 1 and 2 give information and warning, anything
// else an error; key, identifier and parameters do not depend on it.
TEST_F(MsgaSchemeTest, TypedFactoryChoosesClassBySeverityOnly) {
  struct Case {
    int type;
    const char* kind;
  } Cases[] = {{1, "I"}, {2, "W"}, {3, "E"}, {0, "E"}, {4, "E"}, {-1, "E"}};
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.type);
    // The cast lets values through that lie outside 1 to 3, such as 0, 4 and -1. They have to end
    // as errors and must not give a null pointer.
    CATError* pError = KDNMessageUtil::FileCannotBeUpdated(static_cast<KDNMessageType>(c.type));
    ASSERT_NE(nullptr, pError);
    EXPECT_EQ(1267u, pError->GetId());
    EXPECT_STREQ("KDNUserMessages", pError->GetMsgCatalog());
    // The identifier and the catalogue are read beforehand because KDNMsgaTake takes the object
    // over: nothing here releases pError, and it is not touched again.
    const KDNMsgaMessage m = KDNMsgaTake(pError);
    EXPECT_EQ(c.kind, m.kind);
    EXPECT_EQ("KDNMessageUtil.FileCannotBeUpdated_1267", m.key);
    EXPECT_TRUE(m.parameters.empty());

    // The same check on a factory with parameters: the severity changes the class, while both
    // values stay as given and in their order.
    const KDNMsgaMessage s =
        KDNMsgaTake(KDNMessageUtil::InvalidSettingValue("MaxLevel", "ten", static_cast<KDNMessageType>(c.type)));
    EXPECT_EQ(c.kind, s.kind);
    EXPECT_EQ("KDNMessageUtil.InvalidSettingValue_1303", s.key);
    EXPECT_EQ((Strings{"MaxLevel", "ten"}), s.parameters);
  }
}

// Each call has to make an object of its own. Were one object shared or kept between calls,
// releasing the first would spoil the second, whose text is therefore read after that Release.
TEST_F(MsgaSchemeTest, TwoCallsGiveTwoObjectsOwnedByTheCaller) {
  CATError* pFirst = KDNMessageUtil::LoginFailedError("wrong password");
  CATError* pSecond = KDNMessageUtil::LoginFailedError("wrong password");
  ASSERT_NE(nullptr, pFirst);
  ASSERT_NE(nullptr, pSecond);
  EXPECT_NE(pFirst, pSecond);
  pFirst->Release();
  // Parameters are counted from 1.
  EXPECT_EQ("wrong password", KDNMsgaText(pSecond->GetNLSParameter(1)));
  EXPECT_EQ(1, pSecond->GetNLSParameterCount());
  pSecond->Release();
}

TEST_F(MsgaSchemeTest, ErrorHasMessageIdComparesTheWholeKeyWithCase) {
  // GetReturn turns the error object into a failing HRESULT that carries it, and ErrorHasMessageId
  // gets at the key through that value.
  const HRESULT hrFiled = CATError::GetReturn(2, KDNMessageUtil::FileNotFoundError("/tmp/a"));
  ASSERT_TRUE(FAILED(hrFiled));
  // Each near miss differs from the real key in one respect: a trailing blank, the case, the
  // missing number, the missing prefix. The last two rows ask for an empty key, which must not
  // count as a match when there is no error at all.
  struct Case {
    HRESULT hr;
    const char* id;
    CATBoolean expected;
  } Cases[] = {
      {hrFiled, "KDNMessageUtil.FileNotFound_1176", TRUE},
      {hrFiled, "KDNMessageUtil.FileNotFound_1176 ", FALSE},
      {hrFiled, "kdnmessageutil.filenotfound_1176", FALSE},
      {hrFiled, "KDNMessageUtil.FileNotFound", FALSE},
      {hrFiled, "FileNotFound_1176", FALSE},
      {hrFiled, "KDNMessageUtil.NoFileAccess_1055", FALSE},
      {E_FAIL, "", FALSE},  // a plain failure carries no error
      {S_OK, "", FALSE},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(c.expected, KDNMessageUtil::ErrorHasMessageId(c.hr, c.id));
  }
  // Asking does not use the error up.
  EXPECT_TRUE(KDNMessageUtil::ErrorHasMessageId(hrFiled, "KDNMessageUtil.FileNotFound_1176"));
}

// The type name is compared with its case, and whatever is not one of the known names becomes an
// error: "information" in lower case gives kind E. The text passes through as the single
// parameter, with angle brackets, quotes and line breaks as they are, and an empty text still
// counts as one parameter.
TEST_F(MsgaSchemeTest, ServerMessageBecomesMessageOfItsSeverityWithTextUnchanged) {
  struct Case {
    const char* typeName;
    const char* text;
    const char* kind;
    const char* key;
  } Cases[] = {
      {"INFORMATION", "Item saved.", "I", "KDNMessageUtil.InformationFromPdm_1079"},
      {"WARNING", "Locked by <Meier> & \"Co\" /p1", "W", "KDNMessageUtil.WarningFromPdm_1080"},
      {"ERROR", "No access.\nAsk the admin.", "E", "KDNMessageUtil.ErrorFromPdm_1081"},
      {"information", "lower case", "E", "KDNMessageUtil.ErrorFromPdm_1081"},
      {"FATAL", "unknown type", "E", "KDNMessageUtil.ErrorFromPdm_1081"},
      {"", "", "E", "KDNMessageUtil.ErrorFromPdm_1081"},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.typeName);
    const KDNMsgaMessage m = KDNMsgaTake(KDNMessageUtil::MessageFromPdm(KDNPdmMessage(c.text, c.typeName)));
    EXPECT_EQ(c.kind, m.kind);
    EXPECT_EQ(c.key, m.key);
    EXPECT_EQ(Strings{c.text}, m.parameters);
  }
  // A type outside the enumeration.
  EXPECT_EQ("E", KDNMsgaTake(KDNMessageUtil::MessageFromPdm(
                                 KDNPdmMessage("x", static_cast<KDNPdmMessageType>(7))))
                     .kind);
}

TEST_F(MsgaSchemeTest, ServerMessagesReadFromEveryContainerInOrder) {
  struct Case {
    const char* xml;
    Strings messages;  // "<type>:<text>"
  } Cases[] = {
      {kThreeMessages, {"1:Saved.", "2:Locked by Meier & Co.", "3:No access."}},
      {"<response/>", {}},
      // An empty message is skipped; a missing type gives an invalid message.
      {"<r><pdmMessages><pdmMessage type=\"ERROR\"></pdmMessage><pdmMessage>b</pdmMessage>"
       "<other>c</other></pdmMessages></r>",
       {"0:b"}},
      // The container anywhere in the document; the entries of every container, in order.
      {"<r><a><pdmMessages><pdmMessage type=\"WARNING\">deep</pdmMessage></pdmMessages></a></r>", {"2:deep"}},
      {"<r><pdmMessages><pdmMessage type=\"ERROR\">a</pdmMessage></pdmMessages>"
       "<pdmMessages><pdmMessage type=\"ERROR\">b</pdmMessage></pdmMessages></r>",
       {"3:a", "3:b"}},
      // Only the entries directly below a container count.
      {"<r><pdmMessages><x><pdmMessage type=\"ERROR\">nested</pdmMessage></x></pdmMessages>"
       "<pdmMessage type=\"ERROR\">loose</pdmMessage></r>",
       {}},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.xml);
    CATListValKDNPdmMessage Messages;
    // This entry stands in the list before the call, so the messages read from the document start
    // at index 2 of the list, which counts from 1.
    Messages.Append(KDNPdmMessage("kept", "INFORMATION"));
    ASSERT_EQ(S_OK, KDNXmlUtil::GetMessagesFromPdm(Parse(c.xml), &Messages));
    Strings Got;
    for (int i = 2; i <= Messages.Size(); i++) {
      CATUnicodeString usText;
      KDNPdmMessageType Type;
      Messages[i].GetMessageW(&usText, &Type);
      // The number is the value of the enumeration: 1 information, 2 warning, 3 error, and 0 for a
      // message without a type. The entry "b" without a type attribute thus reads "0:b".
      Got.push_back(std::to_string(Type) + ":" + KDNMsgaText(usText));
    }
    EXPECT_EQ(c.messages, Got);
    EXPECT_EQ("kept", KDNMsgaText(Messages[1].Message()));  // the list is not emptied
  }
  CATListValKDNPdmMessage Messages;
  // The two missing arguments are refused with different errors: a null document as a missing
  // interface, a null list as a failed assertion.
  EXPECT_EQ("NoInterfaceERR_1002 spIDOMDocument", ErrorOf(KDNXmlUtil::GetMessagesFromPdm(NULL_var, &Messages)));
  EXPECT_EQ("AssertionFailedERR_1003 pPdmMessages != NULL",
            ErrorOf(KDNXmlUtil::GetMessagesFromPdm(Parse(kThreeMessages), nullptr)));
}

// The listing is grouped by class, errors first, then warnings, then information, whatever the
// order in the document. Skipping information drops only the last group, and admitting duplicates
// makes no difference here.
TEST_F(MsgaSchemeTest, BatchModeListsServerMessagesByClass) {
  KDNGlobVarsUtil::SetUseBatchMode();
  // The listed texts are whole messages, that is the catalogue's wording with the server's text
  // put in, so the expected ones are built the same way.
  const std::string Info = KDNMsgaCatalogText("KDNUserMessages", "KDNMessageUtil.InformationFromPdm_1079", {"Saved."});
  const std::string Warning =
      KDNMsgaCatalogText("KDNUserMessages", "KDNMessageUtil.WarningFromPdm_1080", {"Locked by Meier & Co."});
  const std::string Error = KDNMsgaCatalogText("KDNUserMessages", "KDNMessageUtil.ErrorFromPdm_1081", {"No access."});
  ASSERT_NE("", Info);  // the installation's catalogue is found

  struct Case {
    CATBoolean admitDuplicates;
    CATBoolean skipInformation;
    Strings listed;
  } Cases[] = {
      {FALSE, FALSE, {"E:" + Error, "W:" + Warning, "I:" + Info}},
      {TRUE, FALSE, {"E:" + Error, "W:" + Warning, "I:" + Info}},
      {FALSE, TRUE, {"E:" + Error, "W:" + Warning}},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(testing::Message() << int(c.admitDuplicates) << int(c.skipInformation));
    EXPECT_EQ(S_OK, KDNMessageUtil::AddMessagesFromPdmToInfoListDialog(Parse(kThreeMessages), c.admitDuplicates,
                                                                       c.skipInformation));
    // TakeBatchMessages also empties the list. Otherwise the second case would find six entries
    // instead of three.
    EXPECT_EQ(c.listed, TakeBatchMessages());
  }

  // The same message twice is listed twice: duplicates are not looked for in
  // batch mode.
  const char* const Twice =
      "<r><pdmMessages><pdmMessage type=\"ERROR\">x</pdmMessage><pdmMessage type=\"ERROR\">x</pdmMessage>"
      "</pdmMessages></r>";
  EXPECT_EQ(S_OK, KDNMessageUtil::AddMessagesFromPdmToInfoListDialog(Parse(Twice), FALSE, FALSE));
  EXPECT_EQ(2u, TakeBatchMessages().size());

  // A response without messages is a success that lists nothing, not a failure.
  EXPECT_EQ(S_OK, KDNMessageUtil::AddMessagesFromPdmToInfoListDialog(Parse("<response/>"), FALSE, FALSE));
  EXPECT_TRUE(TakeBatchMessages().empty());
}

// Outside batch mode the messages are not listed here but passed on to the session object, so the
// result depends on whether one is installed. The first call has to come before InstallGlobal for
// that reason.
TEST_F(MsgaSchemeTest, InteractiveSessionHandsTheResponseToTheSessionObject) {
  // No session object: a plain failure, nothing listed.
  HRESULT hr = KDNMessageUtil::AddMessagesFromPdmToInfoListDialog(Parse(kThreeMessages), TRUE, FALSE);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ("", ErrorOf(hr));
  EXPECT_TRUE(TakeBatchMessages().empty());

  KDNMsgaFakeGlobal* pGlobal = InstallGlobal();
  EXPECT_EQ(S_OK, KDNMessageUtil::AddMessagesFromPdmToInfoListDialog(Parse(kThreeMessages), TRUE, FALSE));
  EXPECT_EQ(S_OK, KDNMessageUtil::AddMessagesFromPdmToInfoListDialog(Parse(kThreeMessages), FALSE, TRUE));
  // Each entry holds the two flags as digits, admitting duplicates first and skipping information
  // second, then the name of the document's root element. TRUE, FALSE gives "10:response", so
  // exchanged flags would show up.
  EXPECT_EQ((Strings{"10:response", "01:response"}), pGlobal->m_ResponseCalls);

  // A failure of the session object itself comes back as an error naming the call that failed,
  // unlike the missing session object above, which gives a failure without an error.
  pGlobal->m_Fail.insert("AddMessagesFromPdmToInfoListDialog");
  hr = KDNMessageUtil::AddMessagesFromPdmToInfoListDialog(Parse(kThreeMessages), FALSE, FALSE);
  EXPECT_EQ("HResultFailedERR_1001 spIGlobal->AddMessagesFromPdmToInfoListDialog", ErrorOf(hr));
}

// Both forms of the call are covered, the one taking a document and the one taking the response as
// text. Null and empty text are refused by separate assertions, each with its own condition in the
// error.
TEST_F(MsgaSchemeTest, NullOrEmptyResponseIsRefusedAndListsNothing) {
  KDNGlobVarsUtil::SetUseBatchMode();
  EXPECT_EQ("NoInterfaceERR_1002 spIDOMDocument",
            ErrorOf(KDNMessageUtil::AddMessagesFromPdmToInfoListDialog(NULL_var, FALSE, FALSE)));
  // The typed pointer selects the text form of the call.
  const CATUnicodeString* pNull = nullptr;
  EXPECT_EQ("AssertionFailedERR_1003 pusXmlResponseString != NULL",
            ErrorOf(KDNMessageUtil::AddMessagesFromPdmToInfoListDialog(pNull, FALSE, FALSE)));
  const CATUnicodeString usEmpty;
  EXPECT_EQ("AssertionFailedERR_1003 *pusXmlResponseString != \"\"",
            ErrorOf(KDNMessageUtil::AddMessagesFromPdmToInfoListDialog(&usEmpty, FALSE, FALSE)));
  // The elements are not closed, so parsing fails. Only the failure is checked, not which error it
  // carries.
  const CATUnicodeString usBroken("<response><pdmMessages>");
  EXPECT_TRUE(FAILED(KDNMessageUtil::AddMessagesFromPdmToInfoListDialog(&usBroken, FALSE, FALSE)));
  // This covers all four refused calls at once, since none of them may have left an entry behind.
  EXPECT_TRUE(TakeBatchMessages().empty());

  // The text form lists like the document form and leaves the text as it was.
  const CATUnicodeString usResponse(kThreeMessages);
  // Information is skipped, so two of the three messages remain.
  EXPECT_EQ(S_OK, KDNMessageUtil::AddMessagesFromPdmToInfoListDialog(&usResponse, FALSE, TRUE));
  EXPECT_EQ(2u, TakeBatchMessages().size());
  EXPECT_EQ(kThreeMessages, KDNMsgaText(usResponse));
}

// The reason is the catalogue's text for the identifier, or the identifier itself when the
// catalogue has no such key. A detail that is not empty follows after ": ", with each "@EOL@"
// turned into a line break, so "A@EOL@B@EOL@" ends as "A\nB\n". An empty identifier still gets the
// separator, as in ": only detail".
TEST_F(MsgaSchemeTest, InvokeErrorComposesTheReasonFromCatalogueAndDetail) {
  const std::string Timeout = KDNMsgaCatalogText("KDNUserMessages", "SESSION_TIMEOUT");
  ASSERT_NE("", Timeout);
  struct Case {
    const char* id;
    const char* detail;
    std::string reason;
  } Cases[] = {
      {"NO_SUCH_ERROR", "", "NO_SUCH_ERROR"},
      {"NO_SUCH_ERROR", "A@EOL@B", "NO_SUCH_ERROR: A\nB"},
      {"SESSION_TIMEOUT", "", Timeout},
      {"SESSION_TIMEOUT", "A@EOL@B@EOL@", Timeout + ": A\nB\n"},
      {"", "only detail", ": only detail"},
      // A catalogue key is looked up exactly.
      {"session_timeout", "", "session_timeout"},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(std::string(c.id) + "|" + c.detail);
    const KDNMsgaMessage m =
        KDNMsgaTake(KDNMessageUtil::InvokeError("Query", "http://pdm/server", "unused", c.id, c.detail, FALSE));
    EXPECT_EQ("E", m.kind);
    EXPECT_EQ("KDNMessageUtil.InvokeError_1068", m.key);
    // The third argument, "unused", appears in none of the parameters. The message carries just
    // the first two arguments and the composed reason.
    EXPECT_EQ((Strings{"Query", "http://pdm/server", c.reason}), m.parameters);
  }
}

// The last argument asks for the error to be listed with the session object as well. Whether or
// not that happens, the caller gets the error back and owns it.
TEST_F(MsgaSchemeTest, InvokeErrorListsAmongSoapErrorsExceptSessionTimeout) {
  KDNMsgaFakeGlobal* pGlobal = InstallGlobal();
  CATError* pError = KDNMessageUtil::InvokeError("a", "b", "c", "CHECK_FAILED", "x@EOL@y", TRUE);
  ASSERT_NE(nullptr, pError);
  // The session object receives the whole message text, not just the reason.
  EXPECT_EQ((Strings{KDNMsgaText(pError->GetNLSMessage())}), pGlobal->m_SoapErrors);
  pError->Release();

  // Neither call adds an entry: the first because a session timeout is left out even when listing
  // is asked for, the second because listing is not asked for. The count therefore stays at 1.
  EXPECT_EQ("E", KDNMsgaTake(KDNMessageUtil::InvokeError("a", "b", "c", "SESSION_TIMEOUT", "", TRUE)).kind);
  EXPECT_EQ("E", KDNMsgaTake(KDNMessageUtil::InvokeError("a", "b", "c", "OTHER", "", FALSE)).kind);
  EXPECT_EQ(1u, pGlobal->m_SoapErrors.size());
  // Batch mode lists it as well where a session object is there.
  KDNGlobVarsUtil::SetUseBatchMode();
  EXPECT_EQ("E", KDNMsgaTake(KDNMessageUtil::InvokeError("a", "b", "c", "OTHER", "", TRUE)).kind);
  EXPECT_EQ(2u, pGlobal->m_SoapErrors.size());
  KDNGlobVarsUtil::UnSetUseBatchMode();

  // The reason of the failed call is not lost when it cannot be listed.
  pGlobal->m_Fail.insert("AddSoapResponseErrorInfo");
  // The session object now refuses the entry, yet the error for the failed call is still returned.
  EXPECT_EQ("E", KDNMsgaTake(KDNMessageUtil::InvokeError("a", "b", "c", "OTHER", "", TRUE)).kind);
  // With the session object gone as well, the error must still come back complete, with all three
  // parameters.
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
  KDNGlobVarsUtil::SetUseBatchMode();
  EXPECT_EQ((Strings{"a", "b", "OTHER"}),
            KDNMsgaTake(KDNMessageUtil::InvokeError("a", "b", "c", "OTHER", "", TRUE)).parameters);
}
