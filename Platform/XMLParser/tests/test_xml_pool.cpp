// The pages of small blocks our parses take libxml2's blocks from.

#include <string>

#include "CATXMLPool.h"
#include "XMLTestSupport.h"

using namespace xmltest;

namespace {

// A response of iObjects objects, each with a short and a long attribute
// value and texts of every length class.
std::string Response(int iObjects) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response>";
  for (int i = 0; i < iObjects; ++i) {
    const std::string n = std::to_string(i);
    text += "<o><a name=\"id\">G-" + n + "</a><a name=\"KdnIsCheckOutAllowed_" + n + "\">" + std::string(40, 'x') +
            n + "</a><a name=\"long\">" + std::string(300 + i % 7, 'y') + "</a></o>";
  }
  return text + "</response>";
}

}  // namespace

TEST(XMLPool, ParsedTreesGiveTheirBlocksBackAndReadAndEditAsBefore) {
  if (!CATXMLPool::Installed()) GTEST_SKIP() << "not installed in this build";
  const long before = CATXMLPool::BlocksTakenOnThisThread();
  for (int round = 0; round < 3; ++round) {
    {
      CATIDOMDocument_var doc = ParseText(Response(500).c_str());
      ASSERT_TRUE(!!doc);
      EXPECT_LT(before + 500 * 10, CATXMLPool::BlocksTakenOnThisThread()) << "round " << round;
      CATIDOMNodeList_var values = ByTag(doc, "a");
      ASSERT_EQ(1500u, Length(values));
      EXPECT_EQ("G-499", CharData(Item(values, 1497)));
      EXPECT_EQ("KdnIsCheckOutAllowed_7", Attr(CATIDOMElement_var(Item(values, 22)), "name"));
      EXPECT_EQ(std::string(40, 'x') + "7", CharData(Item(values, 22)));
      EXPECT_EQ(std::string(300 + 7 % 7, 'y'), CharData(Item(values, 23)));
      // Edits of parsed nodes (their blocks are the pages') through every
      // size class and past the largest.
      CATIDOMElement_var a(Item(values, 4));
      for (size_t bytes : {1u, 15u, 16u, 17u, 100u, 255u, 256u, 257u, 1000u}) {
        const std::string value(bytes, 'v');
        ASSERT_EQ(S_OK, a->SetAttribute("name", value.c_str()));
        EXPECT_EQ(value, Attr(a, "name"));
        CATIDOMNode_var text;
        ASSERT_EQ(S_OK, a->GetFirstChild(text));
        CATIDOMCharacterData_var data(text);
        ASSERT_TRUE(!!data);
        ASSERT_EQ(S_OK, data->SetData(value.c_str()));
        ASSERT_EQ(S_OK, data->AppendData("z"));
        EXPECT_EQ(value + "z", CharData(a));
      }
      EXPECT_EQ("<a name=\"" + std::string(1000, 'v') + "\">" + std::string(1000, 'v') + "z</a>", WriteString(a));
    }
    // The document is gone: every block it took from the pages is back.
    EXPECT_EQ(before, CATXMLPool::BlocksTakenOnThisThread()) << "round " << round;
  }
}
