// A revise where the session's identifying attributes name its revision
// attribute: the new revision's file is named after the revision, and the
// revise answer (no other) names the file's previous name in the session's
// naming. A new version, a revision that identifies nothing and a revision
// that names no file keep the file's name.

#include <gtest/gtest.h>

#include <string>

#include "KDNPdmPeerStoreServerRevision.h"
#include "StoreTestFixture.h"

namespace {

class PeerStoreReviseTest : public store_test::StoreTest {
 protected:
  // A session whose settings are these; the saddle checked out and given
  // the revision iRevision.
  std::string Session(const std::string& iSettings, const std::string& iRevision = "A") {
    const std::string S = Login();
    Call("SetKdnSessionConfig", "setKdnSessionConfig", "<o>" + iSettings + "</o>", S);
    Call("CheckOut", "checkOut", Node("DEMO-T130", "CAD Part"), S);
    Call("UpdateItem", "updateItem",
         "<o><a name=\"itemtype\">CAD Part</a><a name=\"id\">DEMO-T130</a><d><a name=\"revision\">" + iRevision +
             "</a></d></o>",
         S);
    return S;
  }
  static std::string Identifying(const std::string& iIdentifying) {
    return "<a name=\"RevisionAttribute\">revision</a><a name=\"IdentifyingAttributes\">" + iIdentifying + "</a>";
  }
  // The revise (or new version) of the object: its new generation's key.
  std::string Revise(const std::string& iKey, const std::string& iSession, Answer* oAnswer,
                     const char* pcFunction = "revise") {
    *oAnswer = Call(pcFunction == std::string("revise") ? "Revise" : "CreateNewVersion", pcFunction,
                    Node(iKey, "CAD Part"), iSession);
    EXPECT_TRUE(oAnswer->errors.empty());
    return oAnswer->objects.empty() ? std::string() : oAnswer->objects[0];
  }
};

TEST_F(PeerStoreReviseTest, AnIdentifyingRevisionNamesTheNewFileAndTellsThePreviousName) {
  const std::string S = Session(Identifying("item_number|revision"));
  Answer B;
  const std::string KeyB = Revise("DEMO-T130", S, &B);
  EXPECT_EQ(B.info[KeyB]["revision"], "B");
  EXPECT_EQ(B.info[KeyB]["CatiaFileName"], "Saddle_B.CATPart");
  EXPECT_EQ(B.info[KeyB]["KdnOldCatiaFileName"], "Saddle.CATPart");
  EXPECT_EQ(B.info[KeyB]["KdnPrevGenFileName"], "Saddle.CATPart");
  EXPECT_EQ(B.info[KeyB].count("KdnOldCadFileName"), 0u);

  // Only the revise answer names the previous file; the store keeps the
  // new name, and the file's bytes are the old revision's.
  Answer Found = Call("Query", "query", Node(KeyB, "CAD Part"), S);
  EXPECT_EQ(Found.info[KeyB]["CatiaFileName"], "Saddle_B.CATPart");
  EXPECT_EQ(Found.info[KeyB].count("KdnOldCatiaFileName"), 0u);
  store_test::WriteAll(InXmap("FilesToTransfer.txt"), KeyB + "|-|" + InXmap("Saddle_B.CATPart") + "|||\n\n");
  EXPECT_EQ(Run(TransferAs("download", "demo", kDemoPassword)), 0);
  EXPECT_NE(store_test::ReadAll(InXmap("Saddle_B.CATPart")).find("SADDLE-130"), std::string::npos);

  // The next revise replaces the revision in the name; a new version keeps
  // the revision, so the name too.
  Answer C;
  const std::string KeyC = Revise(KeyB, S, &C);
  EXPECT_EQ(C.info[KeyC]["CatiaFileName"], "Saddle_C.CATPart");
  EXPECT_EQ(C.info[KeyC]["KdnOldCatiaFileName"], "Saddle_B.CATPart");
  Answer Version;
  const std::string KeyV = Revise(KeyC, S, &Version, "createNewVersion");
  EXPECT_EQ(Version.info[KeyV]["CatiaFileName"], "Saddle_C.CATPart");
  EXPECT_EQ(Version.info[KeyV].count("KdnOldCatiaFileName"), 0u);
  ASSERT_EQ(Admin({"dump"}), 0) << m_AdminOutput;
  EXPECT_NE(m_AdminOutput.find("file DEMO-T130 Saddle.CATPart version 1"), std::string::npos) << m_AdminOutput;
}

TEST_F(PeerStoreReviseTest, TheFileKeepsItsNameUnlessTheRevisionIdentifiesAndNamesIt) {
  struct Case {
    const char* what;
    std::string settings, revision;
    const char* fileName;
    const char* entry;  // the previous name's entry; null: none
  } const Cases[] = {
      {"CAD names", Identifying("item_number|revision") + "<a name=\"UseCatiaSpecificAttributes\">false</a>", "A",
       "Saddle_B.CATPart", "KdnOldCadFileName"},
      {"not identifying", Identifying("item_number"), "A", "Saddle.CATPart", nullptr},
      {"a name only contains it", Identifying("item_number|revisions"), "A", "Saddle.CATPart", nullptr},
      {"a revision that names no file", Identifying("item_number|revision"), "A/../x", "Saddle.CATPart", nullptr},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Admin({"seed", store_test::DemoFixture()}), 0) << m_AdminOutput;
    const std::string S = Session(c.settings, c.revision);
    Answer A;
    const std::string Key = Revise("DEMO-T130", S, &A);
    EXPECT_EQ(A.info[Key]["CatiaFileName"], c.fileName);
    for (const char* pcEntry : {"KdnOldCatiaFileName", "KdnOldCadFileName"})
      EXPECT_EQ(A.info[Key].count(pcEntry), c.entry && std::string(c.entry) == pcEntry ? 1u : 0u) << pcEntry;
  }
}

TEST(PeerRevisedFileName, TheRevisionReplacesTheOldOneAtTheEndOfTheBaseName) {
  struct Case {
    const char *file, *oldRevision, *newRevision, *expected;
  } const Cases[] = {
      {"Saddle.CATPart", "A", "B", "Saddle_B.CATPart"},
      {"Saddle_B.CATPart", "B", "C", "Saddle_C.CATPart"},
      {"Saddle_A_B.CATPart", "B", "C", "Saddle_A_C.CATPart"},
      {"_B.CATPart", "B", "C", "_B_C.CATPart"},
      {"Frame.v2.CATProduct", "3", "4", "Frame.v2_4.CATProduct"},
      {"Notes", "A", "B", "Notes_B"},
      {"Saddle.CATPart", "", "A-1", "Saddle_A-1.CATPart"},
      {"Saddle.CATPart", "A", "", ""},
      {"Saddle.CATPart", "A", "../B", ""},
      {"Saddle.CATPart", "A", "B C", ""},
  };
  for (const Case& c : Cases)
    EXPECT_EQ(KDNPdmPeerRevisedFileName(c.file, c.oldRevision, c.newRevision), c.expected) << c.file << " "
                                                                                          << c.newRevision;
}

}  // namespace
