// The whole synchronise-part request of a part's state as the server reads
// it, and its copy in the exchange folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"
#include "test_sync_request_reply_support.h"

namespace kdn_sync_request_reply_whole_test {

using Access = KDNSyncRequestReplyTestAccess;

// Holds characters that XML needs escaped in text or in attribute values. A writer that leaves the
// ampersand or the less-than sign raw gives a request that no longer parses.
const char* const kHostile = "A&1<'\"";

// Lists the direct children only, in document order, so one comparison of the result finds a
// missing, extra or misplaced section.
std::vector<std::string> Tags(const CATIDOMElement_var& spElement) {
  std::vector<std::string> Tags;
  for (const CATIDOMElement_var& spChild : kdn_test::ChildElements(spElement)) Tags.push_back(kdn_test::TagOf(spChild));
  return Tags;
}

class SyncRequestReplyWhole : public SyncRequestReplyTest {
 protected:
  void SetUp() override {
    SyncRequestReplyTest::SetUp();
    KDNGlobVarsUtil::SetUseBatchMode();
    m_spCtx = SyncRrUpdCtx::Make();
  }
  // The request's "function" element, parsed.
  static CATIDOMElement_var Function(const CATUnicodeString& usXml) {
    // A null root is passed on as a null handle, which callers must check before use. A wrong root
    // tag is only recorded as a failure; the search below it still goes on.
    const CATIDOMElement_var spRoot = kdn_test::ParseRoot(usXml);
    if (!spRoot) return NULL_var;
    EXPECT_EQ("request", kdn_test::TagOf(spRoot));
    return kdn_test::Descendant(spRoot, "function");
  }
  KDNIPdmUpdCtx_var m_spCtx;
  // The nodes are given a pointer to this log, so it lives in the fixture, which outlasts the
  // states built in a test body.
  std::vector<std::string> m_Log;
};

// Every section in its order, the nodes' elements in list order, the
// part number and the user's answer (of a cancelled transaction) as they
// were; a part without nodes still sends every section, empty.
TEST_F(SyncRequestReplyWhole, ACompleteRequestIsReadBackAsItWasWritten) {
  KDNSynchronizePartState State(m_spCtx, FALSE);
  Access::SetPartNumber(State, kHostile);
  Access::Children(State).Append(new SyncRrNode("psn", &m_Log));
  Access::Drawings(State).Append(new SyncRrNode("drw1", &m_Log));
  // A second drawing shows that the order within a list is kept. The ids all differ, so a lost or
  // doubled node shows in the joined ids.
  Access::Drawings(State).Append(new SyncRrNode("drw2", &m_Log));
  Access::Catalogs(State).Append(new SyncRrNode("cat", &m_Log));
  Access::Processes(State).Append(new SyncRrNode("proc", &m_Log));
  // Name and value belong together by position. The name ends up in an attribute and the value in
  // element text, so escaping is tried in both places.
  CATListValCATUnicodeString Names, Values;
  Names.Append("Title&1");
  Values.Append(kHostile);
  ASSERT_EQ(S_OK, State.SetDialogFromUserAttributes(Names, Values));
  // Cancelled after the answer was set: the dialog element must then carry both the cancel mark
  // and the answer.
  ASSERT_EQ(S_OK, State.CancelTransaction());

  CATUnicodeString usXml;
  // With TRUE as the second argument the text is a whole document under a "request" root; the call
  // with FALSE below gives the sections alone.
  ASSERT_EQ("ok", Key(State.ToXml(&usXml, TRUE, TRUE)));
  const CATIDOMElement_var spFunction = Function(usXml);
  ASSERT_TRUE(!!spFunction) << Str(usXml);
  EXPECT_EQ("synchronizePart", kdn_test::AttributeOf(spFunction, "name"));
  const std::string RefFiles = Str(KDNPdmSessionUtil::GetRefFileNodesTag());
  EXPECT_EQ((std::vector<std::string>{"partNumber", "mainPsnNodeForSync", "auxPsnNodesForSync", "auxDrwNodesForSync",
                                      "auxCatalogNodesForSync", "auxCATProcessNodesForSync", "bomChildPsnNodesForSync",
                                      RefFiles, "dialogFromUser"}),
            Tags(spFunction));
  EXPECT_EQ(kHostile, kdn_test::TextOf(kdn_test::Descendant(spFunction, "partNumber")));
  std::string Ids;
  for (const char* pcSection : {"auxPsnNodesForSync", "auxDrwNodesForSync", "auxCatalogNodesForSync",
                                "auxCATProcessNodesForSync"})
    for (const CATIDOMElement_var& spNode : kdn_test::ChildElements(kdn_test::Descendant(spFunction, pcSection)))
      Ids += kdn_test::AttributeOf(spNode, "id") + " ";
  EXPECT_EQ("psn drw1 drw2 cat proc ", Ids);
  const CATIDOMElement_var spDialog = kdn_test::Descendant(spFunction, "dialogFromUser");
  EXPECT_EQ("TRANSACTION_CANCELLED", kdn_test::AttributeOf(spDialog, "pdmInfo"));
  const CATIDOMElement_var spAnswer = kdn_test::Descendant(spDialog, "a");
  EXPECT_EQ("Title&1", kdn_test::AttributeOf(spAnswer, "name"));
  EXPECT_EQ(kHostile, kdn_test::TextOf(spAnswer));

  KDNSynchronizePartState Empty(m_spCtx, TRUE);
  Access::SetPartNumber(Empty, "P-1");
  // usXml still holds the first request, which this call must replace, or the tags compared below
  // would not match.
  ASSERT_EQ(S_OK, Empty.ToXml(&usXml, FALSE, TRUE));
  // The sections have no common root and an XML document needs exactly one, so they are wrapped
  // before parsing.
  const CATIDOMElement_var spBody = kdn_test::ParseRoot(CATUnicodeString("<body>") + usXml + "</body>");
  ASSERT_TRUE(!!spBody) << Str(usXml);
  EXPECT_EQ((std::vector<std::string>{"partNumber", "mainPsnNodeForSync", "auxPsnNodesForSync", "auxDrwNodesForSync",
                                      "auxCatalogNodesForSync", "auxCATProcessNodesForSync", "bomChildPsnNodesForSync",
                                      RefFiles}),
            Tags(spBody));
  for (const CATIDOMElement_var& spSection : kdn_test::ChildElements(spBody))
    if (kdn_test::TagOf(spSection) != "partNumber" && kdn_test::TagOf(spSection) != "mainPsnNodeForSync")
      EXPECT_TRUE(kdn_test::ChildElements(spSection).empty()) << kdn_test::TagOf(spSection);
}

// The copy in the exchange folder is the complete request in UTF-8.
TEST_F(SyncRequestReplyWhole, TheCopyInTheExchangeFolderIsUtf8) {
  KDNSynchronizePartState State(m_spCtx, FALSE);
  // C3 84 is the UTF-8 form of one letter, U+00C4. Written in a one-byte encoding it would be the
  // single byte C4, and the search for both bytes below would fail.
  Access::SetPartNumber(State, "\xC3\x84&B");
  ASSERT_EQ(S_OK, State.WriteXmlToExMap());
  const std::string Text = ReadExMapFile("_SynchronizePartState.xml");
  // Position 0 means that nothing, not even a byte order mark, may stand before the declaration.
  EXPECT_EQ(0u, Text.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << Text;
  EXPECT_NE(std::string::npos, Text.find("<partNumber>\xC3\x84&amp;B</partNumber>")) << Text;
  EXPECT_TRUE(!!Function(Text.c_str()));
}

}  // namespace kdn_sync_request_reply_whole_test
