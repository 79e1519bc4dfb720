// The PDM graph update tells an element the server sends again unchanged
// from one that differs in any way the writer would write differently: one
// thing changed gives a new node, the same element (or one written in an
// equivalent way) keeps the node. What the client writes into a node's
// element after the read does not count: the element is taken as received.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../../KDNModelPdmNodeCont.m/LocalInterfaces/KDNEPdmNodeContOnPdmNodeCont.h"
#include "KDNIPdmNode.h"
#include "KDNModelTestSupport.h"
#include "KDNPdmNodeContTestFixture.h"
#include "KDNTestSupport.h"

using kdn_test::Outcome;

namespace {

class PdmNodeContDigestTest : public PdmNodeContTest {
 protected:
  HRESULT Update(const std::string& iBody) {
    CATIDOMElement_var spRoot = kdn_test::ParseRoot(("<response><function>" + iBody + "</function></response>").c_str());
    return m_spCont->UpdatePdmGraph(spRoot, nullptr, nullptr, "function", FALSE, TRUE);
  }
};

// An object element "P" of class Component; iInner goes after the key and
// class, iOpen inside the start tag.
std::string DigestObj(const std::string& iInner, const std::string& iOpen = "") {
  return "<o" + iOpen + "><a name=\"id\">P</a><a name=\"itemtype\">Component</a>" + iInner + "</o>";
}

TEST_F(PdmNodeContDigestTest, AnElementThatDiffersInOneThingGivesANewNodeAnEqualOneKeepsIt) {
  const std::string Base = "<a name=\"title\" lang=\"en\">x &amp; y</a><a name=\"state\">Released</a>";
  struct Row {
    const char* name;
    std::string first, second;
    bool kept;
  } Rows[] = {
      {"the same element", DigestObj(Base), DigestObj(Base), true},
      {"the same element, escaped another way", DigestObj(Base),
       DigestObj("<a name=\"title\" lang=\"en\">x &#38; y</a><a name=\"state\">Re&#108;eased</a>"), true},
      {"an attribute value", DigestObj(Base),
       DigestObj("<a name=\"title\" lang=\"de\">x &amp; y</a><a name=\"state\">Released</a>"), false},
      {"an attribute name", DigestObj(Base),
       DigestObj("<a name=\"title\" lang2=\"en\">x &amp; y</a><a name=\"state\">Released</a>"), false},
      {"an attribute added", DigestObj(Base),
       DigestObj("<a name=\"title\" lang=\"en\" x=\"\">x &amp; y</a><a name=\"state\">Released</a>"), false},
      {"the order of attributes", DigestObj(Base),
       DigestObj("<a lang=\"en\" name=\"title\">x &amp; y</a><a name=\"state\">Released</a>"), false},
      {"the order of children", DigestObj(Base),
       DigestObj("<a name=\"state\">Released</a><a name=\"title\" lang=\"en\">x &amp; y</a>"), false},
      {"a text", DigestObj(Base),
       DigestObj("<a name=\"title\" lang=\"en\">x &amp; y</a><a name=\"state\">Releasef</a>"), false},
      {"a text split from a name", DigestObj("<a name=\"ab\">c</a>"), DigestObj("<a name=\"a\">bc</a>"), false},
      {"an escaped character", DigestObj(Base),
       DigestObj("<a name=\"title\" lang=\"en\">x &lt; y</a><a name=\"state\">Released</a>"), false},
      {"an escape taken as text", DigestObj("<a name=\"t\">&amp;lt;</a>"), DigestObj("<a name=\"t\">&lt;</a>"), false},
      {"a text made a CDATA section", DigestObj("<a name=\"t\">v</a>"), DigestObj("<a name=\"t\"><![CDATA[v]]></a>"),
       false},
      {"a child element moved a level down", DigestObj("<a name=\"t\"><b/><c/></a>"),
       DigestObj("<a name=\"t\"><b><c/></b></a>"), false},
      {"a comment", DigestObj(Base), DigestObj(Base + "<!--c-->"), false},
      {"white space between children", DigestObj(Base), DigestObj(" " + Base), false},
      {"a namespace of a prefix", DigestObj("<p:a xmlns:p=\"urn:one\" name=\"t\">v</p:a>"),
       DigestObj("<p:a xmlns:p=\"urn:two\" name=\"t\">v</p:a>"), false},
      {"the prefix of a namespace", DigestObj("<p:a xmlns:p=\"urn:one\" name=\"t\">v</p:a>"),
       DigestObj("<q:a xmlns:q=\"urn:one\" name=\"t\">v</q:a>"), false},
      {"the namespace of an attribute", DigestObj("<a xmlns:p=\"urn:one\" p:x=\"1\" name=\"t\">v</a>"),
       DigestObj("<a xmlns:p=\"urn:two\" p:x=\"1\" name=\"t\">v</a>"), false},
      {"a default namespace", DigestObj(Base), DigestObj(Base, " xmlns=\"urn:one\""), false},
      {"another default namespace", DigestObj(Base, " xmlns=\"urn:one\""), DigestObj(Base, " xmlns=\"urn:two\""),
       false},
      {"the same namespaces", DigestObj("<p:a xmlns:p=\"urn:one\" name=\"t\">v</p:a>", " xmlns=\"urn:d\""),
       DigestObj("<p:a xmlns:p=\"urn:one\" name=\"t\">v</p:a>", " xmlns=\"urn:d\""), true},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    ASSERT_EQ(S_OK, m_spCont->Cleanup());
    ASSERT_EQ("ok", Outcome(Update(r.first)));
    const KDNIPdmNode_var spBefore = Registered("P");
    ASSERT_TRUE(!!spBefore);
    ASSERT_EQ("ok", Outcome(Update(r.second)));
    const KDNIPdmNode_var spAfter = Registered("P");
    ASSERT_TRUE(!!spAfter);
    EXPECT_EQ(r.kept, spAfter == spBefore);
  }
}

TEST_F(PdmNodeContDigestTest, WhatTheClientWritesIntoTheElementAfterTheReadDoesNotCount) {
  const std::string Element = DigestObj(kdn_model_pdm_test::KdnInfoXml({{"CatiaPartNumber", "P"}}));
  ASSERT_EQ(S_OK, Update(Element));
  const KDNIPdmNode_var spP = Registered("P");
  ASSERT_TRUE(!!spP);
  // Written into the node's own element, in place.
  ASSERT_EQ(S_OK, spP->SetKdnInfoAttr("KdnDownloaded", (CATBoolean)TRUE));
  ASSERT_EQ(S_OK, spP->SetKdnInfoAttr("CatiaPartNumber", "Q"));
  // The server sends the element as before: the node stays.
  ASSERT_EQ(S_OK, Update(Element));
  EXPECT_TRUE(Registered("P") == spP);
  // The server sends what the client had written: that is a change.
  const std::string Written = DigestObj(kdn_model_pdm_test::KdnInfoXml({{"CatiaPartNumber", "Q"}}));
  ASSERT_EQ(S_OK, Update(Written));
  EXPECT_FALSE(Registered("P") == spP);
}

// The KdnInfo entry's value as the node reads it; "-" when it has none.
std::string EntryOf(const KDNIPdmNode_var& spNode, const char* pEntry) {
  CATUnicodeString usValue;
  CATBoolean bExists = FALSE;
  if (FAILED(spNode->GetKdnInfoAttr(pEntry, &usValue, FALSE, &bExists, TRUE)) || !bExists) return "-";
  return usValue.ConvertToStdString();
}

TEST_F(PdmNodeContDigestTest, EntriesTheClientWritesAfterTheReadAreSetAsideWhenTheServerSendsTheElementAgain) {
  using Writes = std::vector<std::pair<const char*, const char*>>;
  const std::string Element = DigestObj(kdn_model_pdm_test::KdnInfoXml({{"CatiaPartNumber", "P"}}));
  struct Row {
    const char* name;
    Writes writes;        // after the read, in order
    std::string second;   // what the server sends next
    bool kept;
  } Rows[] = {
      {"one entry appended, the same element again", {{"KdnDownloaded", "TRUE"}}, Element, true},
      {"two entries appended", {{"KdnDownloaded", "TRUE"}, {"KdnLocked", "FALSE"}}, Element, true},
      {"an appended entry written again", {{"KdnDownloaded", "TRUE"}, {"KdnDownloaded", "FALSE"}}, Element, true},
      {"an entry the server sent written after an append",
       {{"KdnDownloaded", "TRUE"}, {"CatiaPartNumber", "Q"}}, Element, true},
      {"the server now sends the appended entry", {{"KdnDownloaded", "TRUE"}},
       DigestObj(kdn_model_pdm_test::KdnInfoXml({{"CatiaPartNumber", "P"}, {"KdnDownloaded", "TRUE"}})), false},
      {"the server sends what was written after an append", {{"KdnDownloaded", "TRUE"}, {"CatiaPartNumber", "Q"}},
       DigestObj(kdn_model_pdm_test::KdnInfoXml({{"CatiaPartNumber", "Q"}})), false},
      {"the server sends another element", {{"KdnDownloaded", "TRUE"}},
       DigestObj(kdn_model_pdm_test::KdnInfoXml({{"CatiaPartNumber", "R"}})), false},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    ASSERT_EQ(S_OK, m_spCont->Cleanup());
    ASSERT_EQ(S_OK, Update(Element));
    const KDNIPdmNode_var spP = Registered("P");
    ASSERT_TRUE(!!spP);
    // Read first: an entry of a new name is then appended at the end.
    ASSERT_EQ("P", EntryOf(spP, "CatiaPartNumber"));
    for (const auto& w : r.writes) ASSERT_EQ(S_OK, spP->SetKdnInfoAttr(w.first, w.second));
    ASSERT_EQ(S_OK, Update(r.second));
    const KDNIPdmNode_var spAfter = Registered("P");
    ASSERT_TRUE(!!spAfter);
    EXPECT_EQ(r.kept, spAfter == spP);
    if (!r.kept) continue;
    // Kept, the node shows what the server sent, as a new node would.
    EXPECT_EQ("P", EntryOf(spAfter, "CatiaPartNumber"));
    EXPECT_EQ("-", EntryOf(spAfter, "KdnDownloaded"));
    EXPECT_EQ("-", EntryOf(spAfter, "KdnLocked"));
    // And it is compared as sent once more, written into or not.
    ASSERT_EQ(S_OK, spAfter->SetKdnInfoAttr("KdnDownloaded", "TRUE"));
    ASSERT_EQ(S_OK, Update(Element));
    EXPECT_TRUE(Registered("P") == spP);
    ASSERT_EQ(S_OK, Update(DigestObj(kdn_model_pdm_test::KdnInfoXml({{"CatiaPartNumber", "S"}}))));
    EXPECT_FALSE(Registered("P") == spP);
  }
}

}  // namespace
