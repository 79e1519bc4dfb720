// The store's answer to the creation of a CATIA file object: before the item
// has a file it is answered with the file name the request named and the
// file-object information made from it; once a file is uploaded the vault's
// name is the only one.

#include <gtest/gtest.h>

#include <string>

#include "StoreTestFixture.h"

namespace {

using store_test::Answer;
using store_test::ReadAll;
using store_test::WriteAll;

class PeerStoreCreateTest : public store_test::StoreTest {
 protected:
  static std::string Part(const std::string& iProperties) {
    return "<o><a name=\"itemtype\">CAD Part</a><d><a name=\"item_number\">BELL-140</a></d><catiaProperties>" +
           iProperties + "</catiaProperties></o>";
  }
  static size_t Count(const std::string& iText, const std::string& iPart) {
    size_t n = 0;
    for (size_t at = iText.find(iPart); at != std::string::npos; at = iText.find(iPart, at + 1)) ++n;
    return n;
  }
};

TEST_F(PeerStoreCreateTest, ANewFileObjectIsAnsweredWithTheFileNameItWasCreatedWith) {
  const std::string Session = Login();
  struct Row {
    const char* name;
    std::string properties;
    const char* fileName;  // "" for none answered
    const char* objectInfo;
  };
  for (const Row& r : {Row{"CATIA name", "<a name=\"CatiaFileName\">Bell.CATPart</a>", "Bell.CATPart", "Bell/CAD Part"},
                       Row{"CAD name", "<a name=\"CadFileName\">Bell.v2.CATPart</a>", "Bell.v2.CATPart",
                           "Bell.v2/CAD Part"},
                       Row{"no name", "<a name=\"CatiaPartNumber\">BELL-140</a>", "", ""}}) {
    SCOPED_TRACE(r.name);
    Answer Created = Call("CreateItem", "createItem", Part(r.properties), Session);
    ASSERT_EQ(Created.objects.size(), 1u);
    const auto& Info = Created.info[Created.objects[0]];
    EXPECT_EQ(Info.count("KdnRequestedFileName"), 0u) << "the store's own record is not answered";
    EXPECT_EQ(Info.count("CatiaFileName") ? Info.at("CatiaFileName") : "", r.fileName);
    EXPECT_EQ(Info.count("KdnPdmFileObjInfo") ? Info.at("KdnPdmFileObjInfo") : "", r.objectInfo);
    EXPECT_EQ(Info.at("KdnHasFile"), "false");
  }

  // After an upload under another name the vault's name alone is answered.
  Answer Created = Call("CreateItem", "createItem", Part("<a name=\"CatiaFileName\">Bell.CATPart</a>"), Session);
  const std::string Bell = Created.objects[0];
  WriteAll(InXmap("Renamed.CATPart"), "bell bytes");
  WriteAll(InXmap("FilesToTransfer.txt"),
           Bell + "|F-" + Bell + "|" + InXmap("Renamed.CATPart") + "|false|true||BELL-140|\n\n");
  ASSERT_EQ(Run(TransferAs("upload", "demo", store_test::kDemoPassword)), 0);
  Answer Queried = Call("Query", "query", "<o><a name=\"id\">" + Bell + "</a><a name=\"itemtype\">CAD Part</a></o>",
                        Session);
  ASSERT_EQ(Queried.objects, std::vector<std::string>{Bell});
  EXPECT_EQ(Queried.info[Bell]["CatiaFileName"], "Renamed.CATPart");
  EXPECT_EQ(Queried.info[Bell]["KdnPdmFileObjInfo"], "Renamed/CAD Part");
  const std::string Raw = ReadAll(InXmap("KDNQueryResponse.xml"));
  EXPECT_EQ(Count(Raw, "name=\"CatiaFileName\""), 1u) << Raw;
  EXPECT_EQ(Count(Raw, "KdnRequestedFileName"), 0u) << Raw;
}

}  // namespace
