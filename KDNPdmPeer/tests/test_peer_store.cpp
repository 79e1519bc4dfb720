// The peer over its store, in-process: the admin personality, the fixture and
// its schema, and the answers the store gives along the main road (login,
// session, query, expand, download, check-out and check-in, upload) and for
// the writing requests (create, update, relate, revise, file data).

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

#include <map>
#include <set>

#include "KDNPdmPeerDigest.h"
#include "KDNPdmPeerFixture.h"
#include "StoreTestFixture.h"

namespace {

using peer_test::Exists;
using store_test::Answer;
using store_test::kDemoPassword;
using store_test::kOtherPassword;
using store_test::Read;
using store_test::ReadAll;
using store_test::WriteAll;

// An empty subclass that gives these tests a suite name of their own. GoogleTest builds a new
// object of it for each TEST_F, so members such as m_AdminOutput start fresh and no test may count
// on what another one left in them.
class PeerStoreTest : public store_test::StoreTest {};

// Builds one start node of an expand request. The values are pasted in as they are, so a caller
// has to pass text that is already escaped for XML. iKey may hold several keys joined by "|", and
// an empty iExpected asks for children of any class.
std::string ExpandNode(const std::string& iKey, const std::string& iClass, const std::string& iRelationship,
                       const std::string& iExpected = "") {
  // The inner itemtype stays "CAD Structure" whatever relationship is asked for; the direction
  // comes from the relationship name alone. "CAD Where Used" sent with this same itemtype answers
  // the parents of an item.
  return "<o><a name=\"id\">" + iKey + "</a><a name=\"itemtype\">" + iClass +
         "</a><r><a name=\"itemtype\">CAD Structure</a><a name=\"relationship\">" + iRelationship +
         "</a><a name=\"ExpectedObjectClass\">" + iExpected + "</a><a name=\"AdditionalInfo\"></a></r></o>";
}

// A plain TEST, since the digests need no store. The other tests compute expected checksums, vault
// file names and MD5 passwords with these same functions, so an error in them would cancel out
// there. The fixed values here are what catches it.
TEST(PeerDigestTest, KnownDigests) {
  EXPECT_EQ(KDNPdmPeerSha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(KDNPdmPeerSha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // 1000 bytes fill fifteen blocks of 64 bytes and leave 40 over, so the digest has to carry its
  // state from block to block. The two inputs above fit in a single block.
  EXPECT_EQ(KDNPdmPeerSha256(std::string(1000, 'a')),
            "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
  EXPECT_EQ(KDNPdmPeerMd5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(KDNPdmPeerMd5("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
  // 100 bytes need a second MD5 block. Only the form is checked here: 16 digest bytes written as
  // 32 hex digits.
  EXPECT_EQ(KDNPdmPeerMd5(std::string(100, 'x')).size(), 32u);
}

// Checks the seeded store from three sides: its dump, the permissions of its file, and the schema
// file written beside it, whose class and attribute names have to agree with the database.
TEST_F(PeerStoreTest, SeedingMakesAConsistentStoreAndASchemaOfTheSameNames) {
  ASSERT_EQ(Admin({"dump"}), 0) << m_AdminOutput;
  // The line breaks on both sides matter: a bare search for "consistent" would also be met by the
  // word "inconsistent".
  EXPECT_NE(m_AdminOutput.find("\nconsistent\n"), std::string::npos);
  EXPECT_NE(m_AdminOutput.find("item DEMO-T111 CAD Part generation 1 current files 1"), std::string::npos);
  // The store holds password verifiers and sessions: its owner's only.
  struct stat Status {};
  ASSERT_EQ(::stat(StorePath().c_str(), &Status), 0);
  // The mask 077 keeps the permission bits of group and others. Mode 0600 leaves 0 and passes,
  // while 0644 leaves 044 and fails.
  EXPECT_EQ(Status.st_mode & 077, 0u);

  // Every class of the store is an object or relation of the schema, and the
  // schema's attribute names are the store's.
  const std::string Schema = ReadAll(m_Root + "/store/KDNSchema.xml");
  CATIDOMDocument_var Document;
  std::string Problem;
  ASSERT_TRUE(KDNPdmPeerParse(Schema, "schema", Document, Problem)) << Problem;
  CATIDOMElement_var Root;
  Document->GetDocumentElement(Root);
  std::set<std::string> SchemaClasses;
  std::map<std::string, std::string> Names;
  // The schema is walked in two steps: the KDNSchema entries below the root, then the children of
  // each entry whatever their tag. An element placed directly below the root would not be seen.
  for (const CATIDOMElement_var& Entry : KDNPdmPeerChildren(Root, "KDNSchema"))
    for (const CATIDOMElement_var& e : KDNPdmPeerChildren(Entry)) {
      CATUnicodeString Tag;
      e->GetTagName(Tag);
      const std::string What = KDNPdmPeerNarrow(Tag);
      if (What == "object" || What == "relation") SchemaClasses.insert(KDNPdmPeerAttribute(e, "name"));
      // Tags are the keys of this map, so a later element replaces an earlier one of the same tag.
      // That suits the entries read at the end of the test, such as keyAttribute; "object" and
      // "relation" repeat, which is why their names go into SchemaClasses instead. Two tags carry
      // their content in "value", the rest in "name".
      Names[What] = KDNPdmPeerAttribute(e, What == "soapTargetUrl" || What == "xmap" ? "value" : "name");
    }
  // The query dialog and the PDM window offer the structure load on the
  // CATIA file classes, whose structure relation expands any number of
  // levels in one request.
  std::set<std::string> Loadable, MultiLevel;
  std::map<std::string, std::string> Directions;
  for (const CATIDOMElement_var& Entry : KDNPdmPeerChildren(Root, "KDNSchema"))
    for (const CATIDOMElement_var& e : KDNPdmPeerChildren(Entry)) {
      // The usedIn text is compared as a whole, so an action offered in just one of the two
      // windows, or listing them in the other order, does not count.
      for (const CATIDOMElement_var& a : KDNPdmPeerChildren(e, "contextAction"))
        if (KDNPdmPeerAttribute(a, "name") == "LoadStructure" && KDNPdmPeerAttribute(a, "usedIn") == "PdmWindow|QueryDialog")
          Loadable.insert(KDNPdmPeerAttribute(e, "name"));
      // multipleExpand is looked up on the left-to-right side, but the name collected is that of
      // the enclosing element, the relation class.
      for (const CATIDOMElement_var& r : KDNPdmPeerChildren(e, "leftToRightRelationship"))
        if (KDNPdmPeerAttribute(r, "multipleExpand") == "true") MultiLevel.insert(KDNPdmPeerAttribute(e, "name"));
      // Both directions go into one map from relationship name to display name. Comparing the
      // whole map below then finds a missing direction, an extra one and a wrong label alike.
      for (const char* pcDirection : {"leftToRightRelationship", "rightToLeftRelationship"})
        for (const CATIDOMElement_var& r : KDNPdmPeerChildren(e, pcDirection))
          Directions[KDNPdmPeerAttribute(r, "name")] = KDNPdmPeerAttribute(r, "displayName");
    }
  // Each direction keeps its relationship name (what an expansion asks for)
  // and is shown by the display name the fixture gives it.
  EXPECT_EQ(Directions, (std::map<std::string, std::string>{{"CAD Structure", "Consists of"},
                                                            {"CAD Where Used", "Used in"},
                                                            {"CAD Drawing Link", "Draws"},
                                                            {"CAD Drawn By", "Drawn in"},
                                                            {"CAD Link", "Links to"},
                                                            {"CAD Linked By", "Linked from"}}));
  EXPECT_EQ(Loadable, (std::set<std::string>{"CAD Drawing", "CAD Part", "CAD Product"}));
  // The site of the demo fixture: documents read-only until checked out,
  // internal errors shown (one settings section), the file classes checking
  // out and in from the PDM window and the query dialog.
  std::map<std::string, std::string> Switches, Settings;
  std::map<std::string, std::set<std::string>> CheckInOut;
  // Counted apart from the settings themselves: a second section repeating the same entries would
  // leave the Settings map unchanged and go unnoticed.
  int iSettingsSections = 0;
  for (const CATIDOMElement_var& Entry : KDNPdmPeerChildren(Root, "KDNSchema")) {
    for (const CATIDOMElement_var& e : KDNPdmPeerChildren(Entry, "setReadOnly"))
      Switches["setReadOnly"] = KDNPdmPeerAttribute(e, "value");
    for (const CATIDOMElement_var& Section : KDNPdmPeerChildren(Entry, "settings")) {
      ++iSettingsSections;
      for (const CATIDOMElement_var& e : KDNPdmPeerChildren(Section, "setting"))
        Settings[KDNPdmPeerAttribute(e, "name")] = KDNPdmPeerAttribute(e, "value");
    }
    // Collects the two actions per object class. A class offering just one of them ends up with a
    // set of one name and fails the comparison with Both.
    for (const CATIDOMElement_var& e : KDNPdmPeerChildren(Entry, "object"))
      for (const CATIDOMElement_var& a : KDNPdmPeerChildren(e, "contextAction"))
        if (KDNPdmPeerAttribute(a, "usedIn") == "PdmWindow|QueryDialog" &&
            (KDNPdmPeerAttribute(a, "name") == "CheckOut" || KDNPdmPeerAttribute(a, "name") == "CheckIn"))
          CheckInOut[KDNPdmPeerAttribute(e, "name")].insert(KDNPdmPeerAttribute(a, "name"));
  }
  // The map is compared rather than one entry, so a schema without the setReadOnly element leaves
  // it empty and fails here.
  EXPECT_EQ(Switches, (std::map<std::string, std::string>{{"setReadOnly", "true"}}));
  EXPECT_EQ(iSettingsSections, 1);
  EXPECT_EQ(Settings, (std::map<std::string, std::string>{{"PromptInternalErrors", "true"}}));
  const std::set<std::string> Both = {"CheckIn", "CheckOut"};
  EXPECT_EQ(CheckInOut, (std::map<std::string, std::set<std::string>>{
                            {"CAD Drawing", Both}, {"CAD Part", Both}, {"CAD Product", Both}}));
  EXPECT_EQ(MultiLevel, (std::set<std::string>{"CAD Drawing Link", "CAD Link", "CAD Structure"}));
  KDNPdmPeerStore Store;
  ASSERT_TRUE(Store.Open(StorePath(), false, Problem)) << Problem;
  std::set<std::string> StoreClasses;
  // Reads the class names straight from the table, without going through the store's own methods.
  // The sets are then compared for equality, so a class known to just one side fails in either
  // direction.
  KDNPdmPeerSqlStatement Classes(Store.Database(), "SELECT name FROM classes");
  while (Classes.Step()) StoreClasses.insert(Classes.Text(0));
  EXPECT_EQ(SchemaClasses, StoreClasses);
  EXPECT_EQ(Names["keyAttribute"], Store.Meta("keyAttribute"));
  EXPECT_EQ(Names["classAttribute"], Store.Meta("classAttribute"));
  // Store and schema use different words for the same setting: the schema element is
  // leftRelationshipAttribute, the store's meta key is leftAttribute.
  EXPECT_EQ(Names["leftRelationshipAttribute"], Store.Meta("leftAttribute"));
  EXPECT_EQ(Names["soapTargetUrl"], Address());
  EXPECT_EQ(Names["xmap"], m_Root + "/store/xmap");
}

// Runs fixtures that have to be turned down, each for one reason, and checks that a refusal leaves
// the earlier content in place. The emptying "init" comes last because the checks before it still
// need the demo items.
TEST_F(PeerStoreTest, FixturesThatCannotBeSeededAreRefused) {
  // The fixture element is left open here; the loop adds the body and the closing tag. "Part" is
  // the one class declared, so "Nope" is unknown both as an object class and as a relation class.
  const std::string Head = "<fixture name=\"t\"><objectClass name=\"Part\"/>";
  struct {
    const char* body;
    const char* problem;
  } Cases[] = {
      {"<item key=\"A\" class=\"Part\"><info name=\"KdnIsEditAllowed\">true</info></item>", "computed by the store"},
      // The configuration is the item's "config" (its key without one).
      {"<item key=\"A\" class=\"Part\"><info name=\"KdnConfigId\">A</info></item>", "computed by the store"},
      {"<item key=\"A\" class=\"Part\"><file name=\"../evil.CATPart\">x</file></item>", "no single path component"},
      {"<item key=\"A\" class=\"Part\"><file name=\"a.CATPart\" stored=\"yesterday\">x</file></item>",
       "is not of the form YYYY-MM-DDTHH:MM:SS.mmm"},
      {"<item key=\"A\" class=\"Part\"/><item key=\"A\" class=\"Part\"/>", "used twice"},
      {"<item key=\"A\" class=\"Nope\"/>", "no object class"},
      {"<item key=\"A\" class=\"Part\"/><relation key=\"R\" class=\"Nope\" left=\"A\" right=\"A\"/>",
       "no relation class"},
      {"<colour/>", "unknown fixture element"},
      {"<switch name=\"set ReadOnly\" value=\"true\"/>", "is no name of letters and digits"},
      {"<setting name=\"\" value=\"true\"/>", "is no name of letters and digits"},
      {"<setting name=\"Prompt&quot;/&gt;\" value=\"true\"/>", "is no name of letters and digits"},
      {"<objectClass name=\"Doc\"><contextAction usedIn=\"PdmWindow\"/></objectClass>",
       "a context action without a name"},
  };
  // Exit code and message are both checked. The code alone would also be satisfied by a fixture
  // refused for some other reason, such as a slip in the XML of the case itself.
  for (const auto& c : Cases) {
    WriteAll(m_Root + "/bad.xml", Head + c.body + "</fixture>");
    EXPECT_EQ(Admin({"seed", m_Root + "/bad.xml"}), 1) << c.body;
    EXPECT_NE(m_AdminOutput.find(c.problem), std::string::npos) << c.body << ": " << m_AdminOutput;
  }
  // A refused seed leaves the store as it was.
  ASSERT_EQ(Admin({"dump"}), 0);
  // DEMO-P100 comes from the seeding done before the test body, so finding it shows that none of
  // the refused fixtures replaced the content.
  EXPECT_NE(m_AdminOutput.find("item DEMO-P100"), std::string::npos);
  // A relation whose end is no item makes the seeded store inconsistent.
  WriteAll(m_Root + "/dangling.xml", "<fixture name=\"d\"><objectClass name=\"Part\"/><relationClass name=\"BOM\"/>"
                                     "<item key=\"A\" class=\"Part\"/>"
                                     "<relation key=\"R\" class=\"BOM\" left=\"A\" right=\"B\"/></fixture>");
  // Item A exists and B is declared nowhere, so the right end of R dangles. Each element is well
  // formed by itself, and the fault shows only when the relation is held against the items.
  EXPECT_EQ(Admin({"seed", m_Root + "/dangling.xml"}), 1);
  EXPECT_NE(m_AdminOutput.find("has an end that is no item"), std::string::npos) << m_AdminOutput;
  // It is refused before it replaces anything: the good store is still there,
  // consistent.
  ASSERT_EQ(Admin({"dump"}), 0);
  EXPECT_NE(m_AdminOutput.find("item DEMO-P100"), std::string::npos) << m_AdminOutput;
  // The blank after the key ends it, so the search means the relation R itself and not a longer
  // key that starts with the same letter.
  EXPECT_EQ(m_AdminOutput.find("relation R "), std::string::npos) << m_AdminOutput;
  EXPECT_NE(m_AdminOutput.find("consistent"), std::string::npos) << m_AdminOutput;

  // "init" empties the store; unknown commands and arguments are refused.
  ASSERT_EQ(Admin({"init"}), 0);
  ASSERT_EQ(Admin({"dump"}), 0);
  // An empty store is still a valid one: the dump exits with 0 and just lists no item.
  EXPECT_EQ(m_AdminOutput.find("item "), std::string::npos) << m_AdminOutput;
  EXPECT_EQ(Admin({"vacuum"}), 1);
  EXPECT_EQ(Admin({"dump", "extra"}), 1);
  // Calls the admin entry point directly, because the store path has to be another one than the
  // fixture's. The order is program, "admin", store path, command. A dump of a path without a
  // store reports that and fails.
  EXPECT_EQ(KDNPdmPeerAdmin({"KDNPdmPeer", "admin", m_Root + "/none.db", "dump"}, m_AdminOutput), 1);
  EXPECT_NE(m_AdminOutput.find("no store at"), std::string::npos);
}

// Reseeds the demo fixture once per case with another passwordEncryption value and logs in with
// the text a caller would send under it. Empty and "none" take the plain password, MD5 takes its
// hex digest, and WinAuth takes the literal text "<empty string>".
TEST_F(PeerStoreTest, LoginChecksThePasswordInTheSchemasEncoding) {
  struct {
    const char* encoding;
    std::string password;
    const char* success;
  } Cases[] = {
      {"", kDemoPassword, "true"},
      {"", "wrong", "false"},
      {"", KDNPdmPeerMd5(kDemoPassword), "false"},
      {"MD5", KDNPdmPeerMd5(kDemoPassword), "true"},
      {"MD5", kDemoPassword, "false"},
      {"none", kDemoPassword, "true"},
      {"WinAuth", "<empty string>", "true"},
      {"WinAuth", kDemoPassword, "false"},
  };
  for (const auto& c : Cases) {
    std::string Fixture = ReadAll(store_test::DemoFixture());
    const std::string From = "passwordEncryption=\"\"";
    // The fixture has to contain passwordEncryption="" exactly as searched. If it did not, find
    // would give npos and replace would throw std::out_of_range.
    Fixture.replace(Fixture.find(From), From.size(), std::string("passwordEncryption=\"") + c.encoding + "\"");
    WriteAll(m_Root + "/encoded.xml", Fixture);
    ASSERT_EQ(Admin({"seed", m_Root + "/encoded.xml"}), 0) << m_AdminOutput;
    const std::string Session = Login("demo", c.password);
    const Answer A = Read(InXmap("KDNLoginResponse.xml"));
    EXPECT_EQ(A.status, c.success) << c.encoding << " " << c.password;
    // A session key has to come back exactly when the login succeeded; a refusal that still handed
    // one out would fail here.
    EXPECT_EQ(Session.empty(), std::string(c.success) == "false") << c.encoding;
    if (std::string(c.success) == "false") {
      EXPECT_EQ(A.errors.size(), 1u);
    }
    if (std::string(c.encoding) == "MD5") {
      // The schema has to name the encoding too, since a caller learns from it in which form to
      // send the password.
      EXPECT_NE(ReadAll(m_Root + "/store/KDNSchema.xml").find("<passwordEncryption name=\"MD5\"/>"),
                std::string::npos);
    }
  }
  EXPECT_TRUE(Login("nobody", kDemoPassword).empty());
}

// Follows sessions from login to their end. Session is ended by logout and Second by expiry, and
// the order of the steps matters: the expiry count further down relies on the logout having come
// first.
TEST_F(PeerStoreTest, SessionInformationDatabasesAndTheEndOfASession) {
  const std::string Session = Login();
  ASSERT_EQ(Session.size(), 32u);
  Answer Info = Call("GetPdmSessionInformation", "getKdnSessionInformation", "<o><d/></o>", Session);
  ASSERT_EQ(Info.objects.size(), 1u);
  // Values that belong to no object are filed under the empty key of the info map.
  EXPECT_EQ(Info.info[""]["CATProductType"], "CAD Product");
  EXPECT_EQ(Info.info[""]["DeleteOrphanFilesAtUpdate"], "false");

  // The database list needs no session.
  Request("<request><function name=\"GetDatabaseFromServer\" information=\"-\" ></function></request>");
  ASSERT_EQ(Run(SoapAs("GetDatabaseFromServer", "demo", kDemoPassword)), 0);
  const std::string Databases = ReadAll(InXmap("KDNGetDatabaseFromServerResponse.xml"));
  EXPECT_NE(Databases.find("<status success=\"true\"/><database>DemoDB</database>"), std::string::npos);

  // A session ended by logout, by expiry, or never begun: SESSION_TIMEOUT.
  const std::string Second = Login();
  Request("<request><function name=\"logout\" sessionId=\"" + Session + "\"></function></request>");
  EXPECT_EQ(Run(SoapAs("Logout", "demo", kDemoPassword)), 0);
  // A logout writes no response file, so the exit code is the one sign of success.
  EXPECT_FALSE(Exists(InXmap("KDNLogoutResponse.xml")));
  int Exit = 0;
  // The fault travels in the response and also makes the program exit with 1. Errors about a
  // single object, by contrast, leave the exit code at 0, as the expand test shows.
  EXPECT_EQ(Call("Query", "query", Node("", "CAD Part"), Session, "-", &Exit).faultString, "SESSION_TIMEOUT");
  EXPECT_EQ(Exit, 1);
  EXPECT_EQ(Call("Query", "query", Node("", "CAD Part"), "made-up", "-").faultString, "SESSION_TIMEOUT");
  // A node with an empty key asks for all objects of the class. Second still works here, so
  // logging out ended just the one session, although both belong to the same user.
  EXPECT_EQ(Call("Query", "query", Node("", "CAD Part"), Second).objects.size(), 8u);
  ASSERT_EQ(Admin({"expire-sessions"}), 0);
  // One and not two: the logout has already ended Session, which leaves Second as the single open
  // one.
  EXPECT_EQ(m_AdminOutput, "expired 1 sessions\n");
  EXPECT_EQ(Call("Query", "query", Node("", "CAD Part"), Second).faultString, "SESSION_TIMEOUT");
}

// Each case runs twice, once for the objects and once for their number, so the two forms of the
// query cannot drift apart. A second part reseeds the store with another wildcard.
TEST_F(PeerStoreTest, QueryValuesAreReadAsTheCallersSendThem) {
  const std::string Session = Login();
  // Puts the criteria into the "d" element beside the class. With iCount the node gets
  // onlyCount="true", and the answer is then a number in the return text instead of objects.
  auto Query = [&](const std::string& iClass, const std::string& iCriteria, bool iCount = false) {
    return Call("Query", "query",
                std::string(iCount ? "<o onlyCount=\"true\">" : "<o>") + "<a name=\"itemtype\">" + iClass +
                    "</a><d>" + iCriteria + "</d></o>",
                Session);
  };
  struct {
    const char* cls;
    const char* criteria;
    std::vector<std::string> keys;
  } Cases[] = {
      {"CAD Part", "",
       {"DEMO-T111", "DEMO-T112", "DEMO-T116", "DEMO-T121", "DEMO-T122", "DEMO-T130", "DEMO-T140", "DEMO-T150"}},
      {"CAD Part", "<a name=\"state\"></a>",
       {"DEMO-T111", "DEMO-T112", "DEMO-T116", "DEMO-T121", "DEMO-T122", "DEMO-T130", "DEMO-T140", "DEMO-T150"}},
      {"CAD Part", "<a name=\"item_number\">RIM-121</a>", {"DEMO-T121"}},
      {"CAD Part", "<a name=\"item_number\">rim-121</a>", {}},
      {"CAD Part", "<a name=\"item_number\">*-12*</a>", {"DEMO-T121", "DEMO-T122"}},
      {"*", "<a name=\"item_number\">BIKE*</a>", {"DEMO-P100", "DEMO-D100"}},
      {"CAD Product", "<a name=\"id\">DEMO-P110, DEMO-P120,DEMO-T111</a>", {"DEMO-P110", "DEMO-P120"}},
      {"CAD Part", "<a name=\"state\" type=\"GenericSimpleList\"><v>Preliminary</v><v>Gone</v></a>", {"DEMO-T130", "DEMO-T140"}},
      {"CAD Part", "<a name=\"name\">Lug &amp; bracket</a>", {"DEMO-T112"}},
      // GLOB's own characters are literal; only the schema's wildcard is one.
      {"CAD Part", "<a name=\"item_number\">RIM-12?</a>", {}},
      {"CAD Part", "<a name=\"item_number\">[R]IM-121</a>", {}},
      {"CAD Part", "<a name=\"state\">Released</a><a name=\"name\">H*</a>", {"DEMO-T122"}},
      // The session's class of all CATIA files: the objects of every class
      // that holds them.
      {"CAD", "<a name=\"item_number\">SKELETON-150</a>", {"DEMO-T150"}},
      {"CAD", "<a name=\"item_number\">BIKE*</a>", {"DEMO-P100", "DEMO-D100"}},
      {"CAD", "<a name=\"item_number\">BIKE</a>", {}},
  };
  for (const auto& c : Cases) {
    const Answer A = Query(c.cls, c.criteria);
    // The vectors are compared in order, so the sequence of the answer is part of the check: BIKE*
    // has to give DEMO-P100 before DEMO-D100.
    EXPECT_EQ(A.objects, c.keys) << c.cls << " " << c.criteria;
    EXPECT_EQ(A.returnText, c.keys.empty() ? "NO_OBJECTS_FOUND" : "") << c.criteria;
    const Answer Count = Query(c.cls, c.criteria, true);
    EXPECT_TRUE(Count.objects.empty());
    // A count without matches answers "0", while the same query for objects answers
    // NO_OBJECTS_FOUND.
    EXPECT_EQ(Count.returnText, std::to_string(c.keys.size())) << c.criteria;
  }
  // The objects carry the derived KdnInfo of their state.
  const Answer Rim = Query("CAD Part", "<a name=\"item_number\">RIM-121</a>");
  // at() throws for a missing name, so an attribute left out of the answer fails the test instead
  // of reading as an empty text.
  const auto& Info = Rim.info.at("DEMO-T121");
  EXPECT_EQ(Info.at("CatiaFileName"), "Rim.CATPart");
  // The file name without its extension, a slash and the class: "Rim.CATPart" of class "CAD Part"
  // becomes "Rim/CAD Part".
  EXPECT_EQ(Info.at("KdnPdmFileObjInfo"), "Rim/CAD Part");
  // Nobody holds the part, so it may be checked out but not edited. The check-out test sees both
  // values change.
  EXPECT_EQ(Info.at("KdnIsEditAllowed"), "false");
  EXPECT_EQ(Info.at("KdnIsCheckOutAllowed"), "true");
  EXPECT_EQ(Info.at("KdnHasVersion"), "1");
  // The checksum is the SHA-256 of the file's bytes as the demo fixture gives them, so a change to
  // that text in the fixture has to be repeated here.
  EXPECT_EQ(Info.at("KdnFileChecksum"), KDNPdmPeerSha256("CATStandInDocument\t1\tCATPart\nproduct\t1\tRIM-121\npprop\t1\tnomenclature\tRim\nend\n"));
  EXPECT_EQ(Info.at("CatiaPartNumber"), "RIM-121");
  // The file's last update in UTC as the server sends it: "YYYY-MM-DDTHH:MM:SS.mmm".
  const std::string LastUpdate = Info.at("KdnLastUpdate");
  // "1999-01-01T00:00:00.000" has 23 characters, with "-" at index 4, "T" at 10 and "." at 19. A
  // trailing "Z" would make it 24 and fail.
  ASSERT_EQ(LastUpdate.size(), 23u) << LastUpdate;
  EXPECT_EQ(LastUpdate.substr(4, 1) + LastUpdate.substr(10, 1) + LastUpdate.substr(19, 1), "-T.") << LastUpdate;

  // A wildcard the fixture does not name is a literal character.
  std::string Fixture = ReadAll(store_test::DemoFixture());
  // 12 is the length of wildcard="*": eight letters, the equals sign and three characters for the
  // quoted star.
  Fixture.replace(Fixture.find("wildcard=\"*\""), 12, "wildcard=\"%\"");
  WriteAll(m_Root + "/percent.xml", Fixture);
  ASSERT_EQ(Admin({"seed", m_Root + "/percent.xml"}), 0);
  const std::string Again = Login();
  // With "%" as the wildcard the same store finds RIM-121 by "RIM%", and "RIM*" below finds
  // nothing, because the star has become an ordinary character.
  EXPECT_EQ(Call("Query", "query", "<o><a name=\"itemtype\">CAD Part</a><d><a name=\"item_number\">RIM%</a></d></o>",
                 Again)
                .objects,
            std::vector<std::string>{"DEMO-T121"});
  EXPECT_TRUE(Call("Query", "query", "<o><a name=\"itemtype\">CAD Part</a><d><a name=\"item_number\">RIM*</a></d></o>",
                   Again)
                  .objects.empty());
}

// 2500 alternatives lie well above 1000, SQLite's default limit on the depth of an expression, so
// a condition built as one long chain of comparisons could be turned down. The answer has to come
// without a fault and hold just the objects that exist.
TEST_F(PeerStoreTest, AQueryOfThousandsOfAlternativesIsAnsweredWhole) {
  // A caller that asks for every object of a large structure at once names
  // thousands of keys or values in one criterion.
  const std::string Session = Login();
  std::string Keys, States;
  for (int i = 0; i < 2500; ++i) {
    // Each key ends with a comma, so the real keys can be appended directly and the list stays
    // well formed.
    Keys += "DEMO-X" + std::to_string(i) + ",";
    States += "<v>State " + std::to_string(i) + "</v>";
  }
  const Answer ByKey = Call("Query", "query",
                            "<o><a name=\"itemtype\">CAD Part</a><d><a name=\"id\">" + Keys +
                                "DEMO-T121,DEMO-T130</a></d></o>",
                            Session);
  EXPECT_EQ(ByKey.faultString, "");
  EXPECT_EQ(ByKey.objects, (std::vector<std::string>{"DEMO-T121", "DEMO-T130"}));
  // Two long criteria at once, and both have to hold. "Preliminary" alone fits DEMO-T130 and
  // DEMO-T140, but the key list names just DEMO-T130.
  const Answer ByValue = Call("Query", "query",
                              "<o><a name=\"itemtype\">CAD Part</a><d><a name=\"state\" type=\"GenericSimpleList\">" +
                                  States + "<v>Preliminary</v></a><a name=\"id\">" + Keys + "DEMO-T130</a></d></o>",
                              Session);
  EXPECT_EQ(ByValue.faultString, "");
  EXPECT_EQ(ByValue.objects, std::vector<std::string>{"DEMO-T130"});
}

// Expands the demo bike in the different forms a caller may use and compares the answers with each
// other, so that the forms stay interchangeable.
TEST_F(PeerStoreTest, ExpandFollowsTheRelationshipAndLevels) {
  const std::string Session = Login();
  // One level below the bike: four children, five structure relations.
  Answer One = Call("Expand", "expand", ExpandNode("DEMO-P100", "CAD Product", "CAD Structure"), Session);
  EXPECT_EQ(One.objects, (std::vector<std::string>{"DEMO-P110", "DEMO-P120", "DEMO-T130", "DEMO-T140"}));
  // Five relations lead to four objects because the wheel DEMO-P120 is mounted twice, by DEMO-R120
  // and DEMO-R121. The object is listed once, and each use keeps its own relation with its own
  // placement.
  EXPECT_EQ(One.relations,
            (std::vector<std::string>{"DEMO-R110", "DEMO-R120", "DEMO-R121", "DEMO-R130", "DEMO-R140"}));
  const auto& Wheel2 = One.info.at("DEMO-R121");
  // The relation answers both ends and their classes under the attribute names of the schema, and
  // repeats its own key as KdnRelationKey.
  EXPECT_EQ(Wheel2.at("Left"), "DEMO-P100");
  EXPECT_EQ(Wheel2.at("Right"), "DEMO-P120");
  EXPECT_EQ(Wheel2.at("Class1"), "CAD Product");
  EXPECT_EQ(Wheel2.at("Class2"), "CAD Product");
  EXPECT_EQ(Wheel2.at("itemtype"), "CAD Structure");
  EXPECT_EQ(Wheel2.at("CatiaInstanceName"), "WheelAssy.2");
  EXPECT_EQ(Wheel2.at("CatiaMatrix41"), "500");
  EXPECT_EQ(Wheel2.at("CatiaMatrix44"), "1");
  EXPECT_EQ(Wheel2.at("KdnRelationKey"), "DEMO-R121");

  // All levels: the four-level structure, every object once.
  Answer All = Call("Expand", "expand", ExpandNode("DEMO-P100", "CAD Product", "CAD Structure"), Session,
                    "ExpandLevels=0");
  EXPECT_EQ(All.objects.size(), 10u);
  // Fourteen relations against ten objects: an item reached by several ways is answered once, but
  // none of its uses may be dropped.
  EXPECT_EQ(All.relations.size(), 14u);
  Answer Multi = Call("MultiExpand", "multiExpand", ExpandNode("DEMO-P100", "CAD Product", "CAD Structure"), Session);
  // MultiExpand goes down all levels without being told "ExpandLevels=0". It has to give the same
  // keys in the same order as Expand with that setting.
  EXPECT_EQ(Multi.objects, All.objects);
  EXPECT_EQ(Multi.relations, All.relations);

  // Both request forms: one "o" per node, and one "o" with keys joined by "|".
  Answer PerNode = Call("Expand", "expand",
                        ExpandNode("DEMO-P110", "CAD Product", "CAD Structure") +
                            ExpandNode("DEMO-P120", "CAD Product", "CAD Structure"),
                        Session);
  Answer Joined = Call("Expand", "expand", ExpandNode("DEMO-P110|DEMO-P120", "CAD Product", "CAD Structure"), Session);
  EXPECT_EQ(PerNode.objects,
            (std::vector<std::string>{"DEMO-T111", "DEMO-T112", "DEMO-P115", "DEMO-T121", "DEMO-T122"}));
  // Compared with the other answer and not with a list of its own: what matters is that both
  // request forms give the same objects and relations in the same order.
  EXPECT_EQ(Joined.objects, PerNode.objects);
  EXPECT_EQ(Joined.relations, PerNode.relations);

  // The right-to-left relationship: where the tube is used.
  Answer Used = Call("Expand", "expand", ExpandNode("DEMO-T111", "CAD Part", "CAD Where Used"), Session);
  EXPECT_EQ(Used.objects, std::vector<std::string>{"DEMO-P110"});
  // The tube is used twice in the same frame, so there is one parent and two relations.
  EXPECT_EQ(Used.relations, (std::vector<std::string>{"DEMO-R111", "DEMO-R112"}));
  // Left stays the parent although the expansion started from the child; the direction of the walk
  // does not swap the ends.
  EXPECT_EQ(Used.info.at("DEMO-R111").at("Left"), "DEMO-P110");
  // The expected object class filters the children.
  Answer Parts = Call("Expand", "expand", ExpandNode("DEMO-P100", "CAD Product", "CAD Structure", "CAD Part"), Session);
  // The products DEMO-P110 and DEMO-P120 from the first expansion fall away, and the two parts
  // remain.
  EXPECT_EQ(Parts.objects, (std::vector<std::string>{"DEMO-T130", "DEMO-T140"}));
  // An unknown start node is an error message, not a failure of the run.
  int Exit = 1;
  Answer Unknown = Call("Expand", "expand", ExpandNode("NOPE", "CAD Product", "CAD Structure"), Session, "-", &Exit);
  // Exit was set to 1 beforehand, so the 0 has to come from the call itself.
  EXPECT_EQ(Exit, 0);
  EXPECT_EQ(Unknown.errors.size(), 1u);
}

TEST_F(PeerStoreTest, DownloadDeliversTheVaultBytesAndRefusesWhatItCannot) {
  // One line per file: item key, file key, target path and further fields that stay empty here.
  // "-" stands in place of a file key when the caller names none, and an empty line ends the list.
  WriteAll(InXmap("FilesToTransfer.txt"), "DEMO-T111|-|" + InXmap("Tube.CATPart") + "|||\nDEMO-P100|F-DEMO-P100|" +
                                              InXmap("Bike.CATProduct") + "|||\n\n");
  EXPECT_EQ(Run(TransferAs("download", "demo", kDemoPassword)), 0);
  EXPECT_EQ(ReadAll(InXmap("Tube.CATPart")),
            "CATStandInDocument\t1\tCATPart\nproduct\t1\tTUBE-111\npprop\t1\tnomenclature\tTube\nend\n");
  // rfind with start position 0 can match at the beginning only, so this asks whether the file
  // starts with the text without searching the rest.
  EXPECT_EQ(ReadAll(InXmap("Bike.CATProduct")).rfind("CATStandInDocument\t1\tCATProduct\nproduct\t1\tBIKE-100\n", 0), 0u);
  EXPECT_NE(ReadAll(InXmap("downloadResult.xml")).find("id=\"DEMO-T111\" fileName=\"Tube.CATPart\" result=\"OK\""),
            std::string::npos);

  // Three lines that each fail for another reason: an unknown item, a target path outside the xmap
  // folder, and a file key that is not the item's.
  WriteAll(InXmap("FilesToTransfer.txt"), "NOPE|-|" + InXmap("a.CATPart") + "|||\nDEMO-T111|-|" + m_Root +
                                              "/outside.CATPart|||\nDEMO-T111|F-OTHER|" + InXmap("b.CATPart") +
                                              "|||\n\n");
  EXPECT_EQ(Run(TransferAs("download", "demo", kDemoPassword)), 4);
  const std::string Result = ReadAll(InXmap("downloadResult.xml"));
  // The exit code covers the whole run, so the result file is searched as well: not one of the
  // three lines may be reported as delivered.
  EXPECT_EQ(Result.find("result=\"OK\""), std::string::npos) << Result;
  EXPECT_FALSE(Exists(m_Root + "/outside.CATPart"));
  EXPECT_FALSE(Exists(InXmap("a.CATPart")));

  // A vault file altered behind the store's back is not handed out.
  KDNPdmPeerStore Store;
  std::string Problem;
  ASSERT_TRUE(Store.Open(StorePath(), false, Problem));
  // A vault file is named by the SHA-256 of its content. Writing other bytes under the old name
  // leaves name and content apart, which the download and Store.Check() both have to notice.
  WriteAll(Store.VaultFolder() + "/" + KDNPdmPeerSha256("CATStandInDocument\t1\tCATPart\nproduct\t1\tHUB-122\npprop\t1\tnomenclature\tHub\nend\n"), "tampered");
  WriteAll(InXmap("FilesToTransfer.txt"), "DEMO-T122|-|" + InXmap("Hub.CATPart") + "|||\n\n");
  EXPECT_EQ(Run(TransferAs("download", "demo", kDemoPassword)), 4);
  EXPECT_NE(ReadAll(InXmap("downloadResult.xml")).find("does not match its checksum"), std::string::npos);
  EXPECT_FALSE(Store.Check().empty());

  // Refused credentials: exit code 2, nothing transferred.
  EXPECT_EQ(Run(TransferAs("download", "demo", "wrong")), 2);
}

// Every request is a program of its own that reads the store's whole WAL
// when it opens the store: the automatic checkpoint must keep the WAL short
// however many requests came before. A lookup that stops on its row must not
// keep it from running.
TEST_F(PeerStoreTest, TheWalStaysShortOverManyRequests) {
  const std::string Wal = StorePath() + "-wal";
  auto WalBytes = [&Wal]() {
    struct stat Status {};
    // A missing WAL counts as length 0. SQLite deletes it when the last connection closes cleanly,
    // so its absence is a good result here and not an error.
    return ::stat(Wal.c_str(), &Status) == 0 ? static_cast<long long>(Status.st_size) : 0LL;
  };
  WriteAll(InXmap("FilesToTransfer.txt"), "DEMO-T111|-|" + InXmap("Tube.CATPart") + "|||\n\n");
  const std::string Session = Login();
  ASSERT_FALSE(Session.empty());
  for (int i = 0; i < 250; i++) {
    ASSERT_EQ(Run(TransferAs("download", "demo", kDemoPassword)), 0) << "download " << i;
    // Runs after downloads 49, 99, 149, 199 and 249, so that a lookup by key also comes between
    // the writing calls.
    if (i % 50 == 49) EXPECT_EQ(Call("Query", "query", Node("DEMO-T111", "CAD Part"), Session).objects.size(), 1u);
  }
  // The automatic checkpoint comes every 256 pages; 250 downloads and their
  // journal rows write well over a thousand.
  EXPECT_LT(WalBytes(), 2LL << 20);
  EXPECT_EQ(Admin({"dump"}), 0) << m_AdminOutput;
}

// Two users work on the same part with both sessions open. The lock has to hold between them, be
// visible to the second user, and be gone after the check-in.
TEST_F(PeerStoreTest, CheckOutAndCheckInKeepTheLocks) {
  const std::string Demo = Login(), Other = Login("other", kOtherPassword);
  Answer Out = Call("CheckOut", "checkOut", Node("DEMO-T111", "CAD Part"), Demo);
  ASSERT_EQ(Out.objects, std::vector<std::string>{"DEMO-T111"});
  EXPECT_TRUE(Out.errors.empty());
  EXPECT_EQ(Out.info["DEMO-T111"]["KdnIsEditAllowed"], "true");
  EXPECT_EQ(Out.info["DEMO-T111"]["KdnIsCheckedOutBy"], "demo");
  EXPECT_EQ(Out.info["DEMO-T111"]["KdnIsCheckInAllowed"], "true");

  // Another user sees the lock and cannot take it, nor check it in.
  Answer Seen = Call("CheckOut", "checkOut", Node("DEMO-T111", "CAD Part"), Other, "-", nullptr, "other",
                     kOtherPassword);
  // A refused check-out still answers the object. The second user learns from it who holds the
  // lock, not just that the request failed.
  EXPECT_EQ(Seen.errors.size(), 1u);
  EXPECT_EQ(Seen.info["DEMO-T111"]["KdnIsEditAllowed"], "false");
  EXPECT_EQ(Seen.info["DEMO-T111"]["KdnIsCheckedOutBy"], "demo");
  EXPECT_EQ(Call("CheckIn", "checkIn", Node("DEMO-T111", "CAD Part"), Other, "-", nullptr, "other", kOtherPassword)
                .errors.size(),
            1u);

  // A stale copy (another last update than the vault's) is refused.
  Answer Stale = Call("CheckOut", "checkOut",
                      Node("DEMO-T112", "CAD Part", "<v name=\"KdnLastUpdate\">1999-01-01T00:00:00.000Z</v>"), Demo);
  EXPECT_EQ(Stale.errors.size(), 1u);
  EXPECT_EQ(Stale.info["DEMO-T112"]["KdnIsEditAllowed"], "false");
  // Reads the last update and sends it back unchanged. The same part that was refused with a date
  // from 1999 is now checked out, so the date was the reason for the refusal.
  const std::string Current = Call("Query", "query", Node("DEMO-T112", "CAD Part"), Demo).info["DEMO-T112"]["KdnLastUpdate"];
  EXPECT_TRUE(Call("CheckOut", "checkOut",
                   Node("DEMO-T112", "CAD Part", "<v name=\"KdnLastUpdate\">" + Current + "</v>"), Demo)
                  .errors.empty());

  // Both parts are checked in by a single request with two nodes; each gets its own entry in the
  // answer.
  Answer In = Call("CheckIn", "checkIn", Node("DEMO-T111", "CAD Part") + Node("DEMO-T112", "CAD Part"), Demo);
  EXPECT_TRUE(In.errors.empty());
  EXPECT_EQ(In.info["DEMO-T111"]["KdnIsEditAllowed"], "false");
  // The holder's name is answered as an empty text once the lock is gone; the attribute does not
  // keep the last user.
  EXPECT_EQ(In.info["DEMO-T111"]["KdnIsCheckedOutBy"], "");
  EXPECT_EQ(In.info["DEMO-T112"]["KdnIsCheckOutAllowed"], "true");
  ASSERT_EQ(Admin({"dump"}), 0);
  EXPECT_EQ(m_AdminOutput.find("locked by"), std::string::npos) << m_AdminOutput;
}

// Delete: all or nothing; an object takes the relations ending at it along;
// another user's lock refuses; the answer names what went.
TEST_F(PeerStoreTest, DeleteRemovesWhatItNamesOrNothing) {
  const std::string Demo = Login(), Other = Login("other", kOtherPassword);
  auto Rel = [](const std::string& iKey) {
    return "<r><a name=\"reltype\">CAD Structure</a><a name=\"id\">" + iKey + "</a><a name=\"NodeType\">RELATION</a></r>";
  };
  // Collects the deleted keys from the raw response, relations first and then objects, joined by
  // blanks. The result thus has a fixed order, which the comparisons below depend on.
  auto Deleted = [&](const std::string& iAnswerPath) {
    std::string Text = ReadAll(iAnswerPath), Keys;
    for (const char* pcTag : {"<relationToDelete>", "<objectToDelete>"})
      for (size_t At = Text.find(pcTag); At != std::string::npos; At = Text.find(pcTag, At + 1)) {
        const size_t Begin = At + std::strlen(pcTag);
        Keys += (Keys.empty() ? "" : " ") + Text.substr(Begin, Text.find('<', Begin) - Begin);
      }
    return Keys;
  };
  // Returns a copy of the output, so a dump kept in a variable is not changed by a later admin
  // call.
  auto Dump = [&]() {
    EXPECT_EQ(Admin({"dump"}), 0);
    return m_AdminOutput;
  };

  // Another user's lock on the left end refuses the whole request.
  ASSERT_TRUE(Call("CheckOut", "checkOut", Node("DEMO-P110", "CAD Product"), Other, "-", nullptr, "other",
                   kOtherPassword).errors.empty());
  // DEMO-R111 hangs below the locked frame, and DEMO-R130 hangs below DEMO-P100, which nobody has
  // locked. DEMO-R130 could go by itself, so its presence afterwards shows that the request was
  // refused as a whole.
  Answer Refused = Call("Delete", "delete", Rel("DEMO-R111") + Rel("DEMO-R130"), Demo);
  EXPECT_EQ(Refused.errors.size(), 1u);
  EXPECT_EQ(Refused.returnText, "");
  EXPECT_NE(Dump().find("relation DEMO-R130 "), std::string::npos) << "nothing went";
  // An unknown key refuses too.
  EXPECT_EQ(Call("Delete", "delete", Rel("DEMO-R130") + Node("NO-SUCH", "CAD Part"), Demo).errors.size(), 1u);
  EXPECT_NE(Dump().find("relation DEMO-R130 "), std::string::npos);

  // The requester has checked out nothing in this test. Deleting does not ask for a lock of one's
  // own; it is another user's lock that stands in the way.
  Answer One = Call("Delete", "delete", Rel("DEMO-R130"), Demo);
  EXPECT_TRUE(One.errors.empty());
  EXPECT_EQ(One.returnText, "OK");
  EXPECT_EQ(Deleted(InXmap("KDNDeleteResponse.xml")), "DEMO-R130");
  EXPECT_EQ(Dump().find("relation DEMO-R130 "), std::string::npos);

  // An object goes with the relations at both of its ends.
  Answer Object = Call("Delete", "delete", Node("DEMO-T112", "CAD Part"), Demo);
  EXPECT_TRUE(Object.errors.empty());
  EXPECT_EQ(Deleted(InXmap("KDNDeleteResponse.xml")), "DEMO-R113 DEMO-R118 DEMO-T112");
  const std::string After = Dump();
  EXPECT_EQ(After.find("DEMO-T112"), std::string::npos) << After;
  // A relation left behind without its end would make the store inconsistent, so this also shows
  // that nothing still points to the deleted part.
  EXPECT_NE(After.find("\nconsistent\n"), std::string::npos) << After;
}

// Uploads the same file several times: without a lock, then as a new version, then in place of the
// latest one. A download and the dump show what the vault holds in the end.
TEST_F(PeerStoreTest, UploadKeepsVaultVersionsOfCheckedOutObjects) {
  const std::string Session = Login();
  // Writes the file and a one-line transfer list, then runs the upload and returns its exit code.
  // iNewVersion is the fifth field: "true" adds a version, "false" replaces the latest one.
  auto Upload = [&](const std::string& iBytes, const char* iNewVersion) {
    WriteAll(InXmap("Tube.CATPart"), iBytes);
    WriteAll(InXmap("FilesToTransfer.txt"), "DEMO-T111|F-DEMO-T111|" + InXmap("Tube.CATPart") + "|false|" +
                                                iNewVersion + "||TUBE-111|\n\n");
    return Run(TransferAs("upload", "demo", kDemoPassword));
  };
  // Not checked out: refused, with the reason in KDNUploadResponse.xml.
  EXPECT_EQ(Upload("v2", "true"), 5);
  EXPECT_NE(ReadAll(InXmap("uploadResult.xml")).find("result=\"NOK\""), std::string::npos);
  // The message names the part number from the transfer list, TUBE-111, and not the item key.
  EXPECT_EQ(Read(InXmap("KDNUploadResponse.xml")).faultString, "the object TUBE-111 is not checked out by demo");

  Call("CheckOut", "checkOut", Node("DEMO-T111", "CAD Part"), Session);
  // The response of the refused upload has to go first. Left in place, it would still be there
  // after the successful run, and the check that no response was written would fail.
  std::remove(InXmap("KDNUploadResponse.xml").c_str());
  EXPECT_EQ(Upload("version two", "true"), 0);
  EXPECT_FALSE(Exists(InXmap("KDNUploadResponse.xml")));
  Answer Two = Call("Query", "query", Node("DEMO-T111", "CAD Part"), Session);
  EXPECT_EQ(Two.info["DEMO-T111"]["KdnHasFileVersion"], "2");
  EXPECT_EQ(Two.info["DEMO-T111"]["KdnFileChecksum"], KDNPdmPeerSha256("version two"));
  EXPECT_EQ(Upload("version two, again", "false"), 0);
  Answer Replaced = Call("Query", "query", Node("DEMO-T111", "CAD Part"), Session);
  // Still 2 after the second upload, since "false" replaces the content of the latest version
  // instead of adding a third.
  EXPECT_EQ(Replaced.info["DEMO-T111"]["KdnHasFileVersion"], "2");

  // The local copy holds the same bytes as the last upload. Without removing it, the comparison
  // below could pass on the old file although the download had written nothing.
  std::remove(InXmap("Tube.CATPart").c_str());
  WriteAll(InXmap("FilesToTransfer.txt"), "DEMO-T111|-|" + InXmap("Tube.CATPart") + "|||\n\n");
  EXPECT_EQ(Run(TransferAs("download", "demo", kDemoPassword)), 0);
  EXPECT_EQ(ReadAll(InXmap("Tube.CATPart")), "version two, again");
  ASSERT_EQ(Admin({"dump"}), 0) << m_AdminOutput;
  // The first version keeps its entry after both uploads; the replacement touched just the latest
  // one.
  EXPECT_NE(m_AdminOutput.find("file DEMO-T111 Tube.CATPart version 1 sha256"), std::string::npos);
  EXPECT_NE(m_AdminOutput.find("file DEMO-T111 Tube.CATPart version 2 sha256 " +
                               KDNPdmPeerSha256("version two, again") + " latest"),
            std::string::npos);
}

// Goes through the writing requests in the order a user would: create a part, relate it below an
// assembly, update, send file data, revise. Later steps use keys and locks from earlier ones, so
// their order cannot be changed freely.
TEST_F(PeerStoreTest, CreateUpdateRelateReviseAndFileData) {
  const std::string Session = Login();
  // A new part, created checked out by its creator.
  Answer Created = Call("CreateItem", "createItem",
                        "<o><a name=\"itemtype\">CAD Part</a><d><a name=\"item_number\">BELL-140</a>"
                        "<a name=\"name\">Bell</a></d><catiaProperties><a name=\"CatiaPartNumber\">BELL-140</a>"
                        "</catiaProperties></o>",
                        Session);
  ASSERT_EQ(Created.objects.size(), 1u);
  // The store chooses the key of a new item, so the test reads it from the answer and uses it from
  // here on.
  const std::string Bell = Created.objects[0];
  EXPECT_EQ(Created.info[Bell]["item_number"], "BELL-140");
  EXPECT_EQ(Created.info[Bell]["CatiaPartNumber"], "BELL-140");
  EXPECT_EQ(Created.info[Bell]["KdnIsEditAllowed"], "true");
  EXPECT_EQ(Created.info[Bell]["KdnHasFile"], "false");
  EXPECT_EQ(Call("CreateItem", "createItem", "<o><a name=\"itemtype\">Nope</a></o>", Session).errors.size(), 1u);

  // Relating it below the frame needs the frame checked out.
  const std::string Relation =
      "<o action=\"createRelation\"><a name=\"Class\">CAD Structure</a><a name=\"Class1\">CAD Product</a>"
      "<a name=\"Left\">DEMO-P110</a><a name=\"Class2\">CAD Part</a><a name=\"Right\">" + Bell + "</a></o>"
      "<children><instance><cadProperties><a name=\"CatiaInstanceName\">Bell.1</a></cadProperties><catiaMatrix>"
      "<a name=\"CatiaMatrix41\">10</a></catiaMatrix></instance><instance><cadProperties>"
      "<a name=\"CatiaInstanceName\">Bell.2</a></cadProperties><catiaMatrix><a name=\"CatiaMatrix41\">20</a>"
      "</catiaMatrix></instance></children>";
  // The same request is sent twice, before and after the check-out of DEMO-P110. Only the lock
  // differs, so the lock is what decides.
  EXPECT_EQ(Call("CreateRelation", "createRelation", Relation, Session).errors.size(), 1u);
  Call("CheckOut", "checkOut", Node("DEMO-P110", "CAD Product"), Session);
  Answer Related = Call("CreateRelation", "createRelation", Relation, Session);
  ASSERT_EQ(Related.relations.size(), 1u) << Related.errors.size();
  const std::string R = Related.relations[0];
  // Two instances make one relation, not two. Their values are kept in one attribute, each in
  // braces and in the order sent: "Bell.1" and "Bell.2" become "{Bell.1}{Bell.2}", and the
  // placements follow the same order.
  EXPECT_EQ(Related.info[R]["CatiaInstanceName"], "{Bell.1}{Bell.2}");
  EXPECT_EQ(Related.info[R]["CatiaMatrix41"], "{10}{20}");
  EXPECT_EQ(Related.objects, (std::vector<std::string>{"DEMO-P110", Bell}));
  // A class the relation does not join is refused.
  std::string Wrong = Relation;
  // Both keys have nine characters. find meets the Left end first, so the parent changes to a
  // part, while Class1 still says CAD Product.
  Wrong.replace(Wrong.find("DEMO-P110"), 9, "DEMO-T111");
  EXPECT_EQ(Call("CreateRelation", "createRelation", Wrong, Session).errors.size(), 1u);

  // Update: only what the requester has checked out.
  Answer Updated = Call("UpdateItem", "updateItem",
                        "<o><a name=\"itemtype\">CAD Part</a><a name=\"id\">" + Bell +
                            "</a><d><a name=\"name\">Bell, chrome</a></d></o>",
                        Session);
  EXPECT_EQ(Updated.info[Bell]["name"], "Bell, chrome");
  // DEMO-T121 was not checked out in this test, unlike the bell, which its creator holds since its
  // creation.
  EXPECT_EQ(Call("UpdateItem", "updateItem",
                 "<o><a name=\"itemtype\">CAD Part</a><a name=\"id\">DEMO-T121</a><d><a name=\"name\">x</a></d></o>",
                 Session)
                .errors.size(),
            1u);

  // File data: attributes, KdnInfo and the placement of a structure relation.
  Answer Data = Call("UpdatePdmFileData", "updatePdmFileData",
                     "<filesToDelete></filesToDelete><o><a name=\"itemtype\">CAD Product</a><a name=\"id\">DEMO-P110"
                     "</a><d><a name=\"Versioning\">true</a><a name=\"state\">In Work</a></d></o>"
                     "<r><a name=\"id\">DEMO-R113</a><a name=\"itemtype\">CAD Structure</a>"
                     "<a name=\"KdnInstanceName\">Lug.7</a><catiaMatrix><a name=\"CatiaMatrix42\">123</a>"
                     "</catiaMatrix></r>",
                     Session);
  EXPECT_TRUE(Data.errors.empty());
  EXPECT_EQ(Data.info["DEMO-P110"]["state"], "In Work");
  EXPECT_EQ(Data.info["DEMO-P110"]["Versioning"], "true");
  // Sent as KdnInstanceName and answered as CatiaInstanceName: the store keeps a single instance
  // name for both.
  EXPECT_EQ(Data.info["DEMO-R113"]["CatiaInstanceName"], "Lug.7");
  EXPECT_EQ(Data.info["DEMO-R113"]["CatiaMatrix42"], "123");

  // Revise: a new current generation that takes over the children and names
  // the previous one.
  Answer Revised = Call("Revise", "revise", Node("DEMO-P110", "CAD Product"), Session);
  ASSERT_EQ(Revised.objects.size(), 1u);
  const std::string Next = Revised.objects[0];
  EXPECT_NE(Next, "DEMO-P110");
  EXPECT_EQ(Revised.returnText, "OK");
  EXPECT_EQ(Revised.info[Next]["KdnVersion"], "2");
  // The new generation carries version, part number and file name of the one before, so a caller
  // needs no second query to find out what it replaces.
  EXPECT_EQ(Revised.info[Next]["KdnPrevGenVersion"], "1");
  EXPECT_EQ(Revised.info[Next]["KdnPrevGenPartNumber"], "FRAME-110");
  EXPECT_EQ(Revised.info[Next]["KdnPrevGenFileName"], "FrameAssy.CATProduct");
  EXPECT_EQ(Revised.info[Next]["CatiaFileName"], "FrameAssy.CATProduct");
  EXPECT_EQ(Revised.relations.size(), 5u);
  Answer Old = Call("Query", "query", "<o><a name=\"itemtype\">CAD Product</a><d><a name=\"item_number\">FRAME-110"
                    "</a></d></o>", Session);
  EXPECT_EQ(Old.objects, std::vector<std::string>{Next}) << "only the current generation is found";
  // DEMO-P110 has a successor by now, so revising the old key once more is an error and does not
  // start a second branch.
  EXPECT_EQ(Call("Revise", "revise", Node("DEMO-P110", "CAD Product"), Session).errors.size(), 1u);
  ASSERT_EQ(Admin({"dump"}), 0) << m_AdminOutput;
}

// Multishape information of a root part: the store keeps what the request
// sends as the part's "KdnMultishapeInfo" and answers the part; an unknown
// part or a request without information is an error. The existing
// multishape files are listed for a known leaf only (none made yet here).
TEST_F(PeerStoreTest, SetMultishapeInfoKeepsTheInformationOfTheRootPart) {
  const std::string Session = Login();
  const std::string Part = "<o><a name=\"itemtype\">CAD Product</a><a name=\"id\">DEMO-P110</a></o>";
  Answer Set = Call("ProcessMultishape", "ProcessMultishape", Part + "<infoString>IN=a|P=1 &amp; 2</infoString>",
                    Session, "SetMultishapeInfo");
  EXPECT_TRUE(Set.errors.empty());
  EXPECT_EQ(Set.objects, std::vector<std::string>{"DEMO-P110"});
  // The request holds "&amp;" and the store keeps "&": the text is unescaped when the request is
  // parsed, so it is compared in its plain form.
  EXPECT_EQ(Set.info["DEMO-P110"]["KdnMultishapeInfo"], "IN=a|P=1 & 2");
  EXPECT_EQ(Set.returnText, "OK");
  Answer Again = Call("ProcessMultishape", "ProcessMultishape", Part + "<infoString>IN=b</infoString>", Session,
                      "SetMultishapeInfo");
  EXPECT_EQ(Again.info["DEMO-P110"]["KdnMultishapeInfo"], "IN=b") << "replaced, not added to";
  EXPECT_EQ(Call("ProcessMultishape", "ProcessMultishape",
                 "<o><a name=\"itemtype\">CAD Product</a><a name=\"id\">NOPE</a></o><infoString>IN=b</infoString>",
                 Session, "SetMultishapeInfo")
                .errors.size(),
            1u);
  // The part alone, without an infoString element, is refused; a missing text is not taken as an
  // empty one.
  EXPECT_EQ(Call("ProcessMultishape", "ProcessMultishape", Part, Session, "SetMultishapeInfo").errors.size(), 1u);
  for (const char* pcLeaf : {"DEMO-P110", "NOPE", ""}) {
    SCOPED_TRACE(pcLeaf);
    int iExit = -1;
    // The empty entry stands for a request without a leafNode element: it sends the plain part
    // node instead, which has to be an error although the part exists.
    const std::string Leaf =
        *pcLeaf ? std::string("<leafNode partNumber=\"FRAME-110\" cadItemId=\"") + pcLeaf + "\" />" : Part;
    const Answer Files =
        Call("ProcessMultishape", "ProcessMultishape", Leaf, Session, "GetExistingMultishapeFiles", &iExit);
    EXPECT_EQ(iExit, 0);
    EXPECT_EQ(Files.errors.size(), std::string(pcLeaf) == "DEMO-P110" ? 0u : 1u);
    // Holds for all three cases. For the known leaf it means an empty list without an error; for
    // the other two it shows that an error brings no files along.
    EXPECT_EQ(ReadAll(InXmap("KDNProcessMultishapeResponse.xml")).find("<t "), std::string::npos);
  }
  ASSERT_EQ(Admin({"dump"}), 0) << m_AdminOutput;
}

// New part numbers for a multishape: one per node of the path below the
// root, in order, numbered on by the store (the root gets none); a root or
// node naming an item the store does not have is an error and numbers
// nothing.
TEST_F(PeerStoreTest, GetNewPartNumbersNumbersEachNodeOfThePath) {
  const std::string Session = Login();
  // Values are pasted in unescaped, so a part number with a special character has to be passed in
  // its XML form, as "TUBE &amp; 1" is below.
  const auto Element = [](const char* pcTag, const std::string& iPartNumber, const char* pcPart, const char* pcCad) {
    return std::string("<") + pcTag + " partNumber=\"" + iPartNumber + "\" partType=\"CAD Product\" partItemId=\"" +
           pcPart + "\" cadItemId=\"" + pcCad + "\" ></" + pcTag + ">";
  };
  const std::string Root = Element("rootNode", "BIKE-100", "DEMO-P100", "DEMO-P100");
  const std::string Path = "<pathToOccurrence>" + Element("node", "FRAME-110", "DEMO-P110", "DEMO-P110") +
                           Element("node", "TUBE &amp; 1", "DEMO-T111", "DEMO-T111") + "</pathToOccurrence>";
  // Returns the text between the tags, or "-" if the element is missing. That keeps a refusal
  // apart from an empty path, which gives an element without content and so an empty text.
  const auto Numbers = [&](const std::string& iPayload, Answer* oAnswer) {
    int iExit = -1;
    *oAnswer = Call("ProcessMultishape", "ProcessMultishape", iPayload, Session, "GetNewPartNumbers", &iExit);
    EXPECT_EQ(iExit, 0) << iPayload;
    const std::string Text = ReadAll(InXmap("KDNProcessMultishapeResponse.xml"));
    const size_t iBegin = Text.find("<childNodePartNumbers>");
    const size_t iEnd = Text.find("</childNodePartNumbers>");
    // 22 is the length of "<childNodePartNumbers>" with its brackets. The text is cut from the raw
    // response, so escapes such as "&amp;" stay in it.
    return iBegin == std::string::npos || iEnd == std::string::npos
               ? std::string("-")
               : Text.substr(iBegin + 22, iEnd - iBegin - 22);
  };
  Answer A;
  // Each number is the node's part number, "-MS" and a counter of six digits, joined by "|" in
  // path order. The root BIKE-100 does not appear.
  EXPECT_EQ(Numbers(Root + Path, &A), "FRAME-110-MS000001|TUBE &amp; 1-MS000002");
  EXPECT_TRUE(A.errors.empty());
  EXPECT_EQ(A.returnText, "OK");
  // LUG-112 has not been numbered before and still gets 3: there is one counter for the whole
  // store, not one per part number.
  EXPECT_EQ(Numbers(Root + "<pathToOccurrence>" + Element("node", "LUG-112", "DEMO-T112", "DEMO-T112") +
                        "</pathToOccurrence>",
                    &A),
            "LUG-112-MS000003")
      << "the store numbers on";
  EXPECT_EQ(Numbers(Root + "<pathToOccurrence></pathToOccurrence>", &A), "");
  // The node's partItemId exists and its cadItemId does not; one unknown item out of the two is
  // enough to refuse.
  EXPECT_EQ(Numbers(Root + "<pathToOccurrence>" + Element("node", "X", "DEMO-T112", "NOPE") + "</pathToOccurrence>",
                    &A),
            "-");
  EXPECT_EQ(A.errors.size(), 1u);
  EXPECT_EQ(Numbers(Element("rootNode", "B", "NOPE", "DEMO-P100") + Path, &A), "-");
  EXPECT_EQ(A.errors.size(), 1u);
  // 4 follows directly on the 3 handed out before the two refusals. The second refused request
  // even carried two good nodes, so the items are checked before any number is used up.
  EXPECT_EQ(Numbers(Root + Path, &A), "FRAME-110-MS000004|TUBE &amp; 1-MS000005") << "refusals number nothing";
  ASSERT_EQ(Admin({"dump"}), 0) << m_AdminOutput;
}

// A hook is bound to an action, or to one call of it by "#" and a number. The test sets several,
// checks which calls they touch, and expects malformed ones to be refused when they are set.
TEST_F(PeerStoreTest, HooksInjectFaultsPerActionAndCall) {
  const std::string Session = Login();
  ASSERT_EQ(Admin({"inject", "Query#2", "SESSION_TIMEOUT"}), 0) << m_AdminOutput;
  ASSERT_EQ(Admin({"inject", "Expand", "response = malformed"}), 0);
  ASSERT_EQ(Admin({"inject", "download", "exit = 12; error = no java"}), 0);
  EXPECT_EQ(Admin({"inject", "Query", "colour = red"}), 1);
  // Calls are counted from 1, so "#0" can never come up and is refused.
  EXPECT_EQ(Admin({"inject", "Query#0", "SESSION_TIMEOUT"}), 1);

  EXPECT_EQ(Call("Query", "query", Node("", "CAD Part"), Session).objects.size(), 8u);
  // Just the second query meets the fault; the first and the third are answered as usual with all
  // eight parts.
  EXPECT_EQ(Call("Query", "query", Node("", "CAD Part"), Session).faultString, "SESSION_TIMEOUT");
  EXPECT_EQ(Call("Query", "query", Node("", "CAD Part"), Session).objects.size(), 8u);
  // The response is spoiled on purpose, so the reader has to report that it could not be parsed.
  EXPECT_FALSE(Call("Expand", "expand", ExpandNode("DEMO-P100", "CAD Product", "CAD Structure"), Session).parsed);
  WriteAll(InXmap("FilesToTransfer.txt"), "DEMO-T111|-|" + InXmap("Tube.CATPart") + "|||\n\n");
  EXPECT_EQ(Run(TransferAs("download", "demo", kDemoPassword)), 12);
  ASSERT_EQ(Admin({"dump"}), 0);
  // The bare value SESSION_TIMEOUT is a short form; the store keeps it written out as "fault =
  // SESSION_TIMEOUT".
  EXPECT_NE(m_AdminOutput.find("hook Query#2: fault = SESSION_TIMEOUT"), std::string::npos) << m_AdminOutput;
}

TEST_F(PeerStoreTest, AHookGivesAnItemANewFileVersionBeforeTheCall) {
  const std::string Session = Login();
  ASSERT_EQ(Admin({"inject", "Query#2", "newFileVersion = DEMO-T111"}), 0) << m_AdminOutput;
  // The hook is accepted although DEMO-P999 cannot be given a version. The item is looked up when
  // the call comes, so the failure shows there and not at the injection.
  ASSERT_EQ(Admin({"inject", "Expand", "newFileVersion = DEMO-P999"}), 0) << m_AdminOutput;
  EXPECT_EQ(Admin({"inject", "Query", "newFileVersion ="}), 1);

  const std::string Criteria = "<o><a name=\"itemtype\">CAD Part</a><a name=\"item_number\">TUBE-111</a></o>";
  const Answer First = Call("Query", "query", Criteria, Session);
  const Answer Second = Call("Query", "query", Criteria, Session);
  ASSERT_EQ(First.objects, std::vector<std::string>{"DEMO-T111"});
  ASSERT_EQ(Second.objects, std::vector<std::string>{"DEMO-T111"});
  // The second query answers the new version: another checksum, a later
  // update, and a download receives its bytes.
  const std::string Bytes = std::string("CATStandInDocument\t1\tCATPart\nproduct\t1\tTUBE-111\npprop\t1\tnomenclature\tTube\nend\n") + "\nversion 2 of Tube.CATPart\n";
  EXPECT_EQ(Second.info.at("DEMO-T111").at("KdnFileChecksum"), KDNPdmPeerSha256(Bytes));
  EXPECT_NE(First.info.at("DEMO-T111").at("KdnFileChecksum"), Second.info.at("DEMO-T111").at("KdnFileChecksum"));
  // The dates are compared as text. That gives the order in time because they have a fixed width
  // and run from year down to millisecond.
  EXPECT_LT(First.info.at("DEMO-T111").at("KdnLastUpdate"), Second.info.at("DEMO-T111").at("KdnLastUpdate"));
  WriteAll(InXmap("FilesToTransfer.txt"), "DEMO-T111|-|" + InXmap("Tube.CATPart") + "|||\n\n");
  EXPECT_EQ(Run(TransferAs("download", "demo", kDemoPassword)), 0);
  EXPECT_EQ(ReadAll(InXmap("Tube.CATPart")), Bytes);

  // An item without a file fails the call; the store stays consistent.
  int iExit = 0;
  Call("Expand", "expand", ExpandNode("DEMO-P100", "CAD Product", "CAD Structure"), Session, "-", &iExit);
  EXPECT_EQ(iExit, 1);
  ASSERT_EQ(Admin({"dump"}), 0) << m_AdminOutput;
  // The line breaks and the final "latest" tie the match to one whole line of the dump: version 2
  // with these bytes, and current.
  EXPECT_NE(m_AdminOutput.find("\nfile DEMO-T111 Tube.CATPart version 2 sha256 " + KDNPdmPeerSha256(Bytes) +
                               " latest\n"),
            std::string::npos)
      << m_AdminOutput;
}

// A hook names an item's file anew before the call, also with a name that is
// no plain file name (as a server's data may hold it): the answer carries the
// name as it stands; an item without a file fails the call.
TEST_F(PeerStoreTest, AHookNamesAnItemsFileBeforeTheCall) {
  const std::string Session = Login();
  ASSERT_EQ(Admin({"inject", "Query#1", "fileName = DEMO-T111 | W/../Tube.CATPart"}), 0) << m_AdminOutput;
  ASSERT_EQ(Admin({"inject", "Expand", "fileName = DEMO-P999 | X.CATProduct"}), 0) << m_AdminOutput;
  // Three malformed values: no file name, no item key, and one separator too many. They are
  // refused at once, unlike an unknown item, which is noticed at the call.
  for (const char* pcValue : {"fileName = DEMO-T111", "fileName = | X.CATPart", "fileName = A | B | C"}) {
    SCOPED_TRACE(pcValue);
    EXPECT_EQ(Admin({"inject", "Query", pcValue}), 1);
  }
  const std::string Criteria = "<o><a name=\"itemtype\">CAD Part</a><a name=\"item_number\">TUBE-111</a></o>";
  const Answer First = Call("Query", "query", Criteria, Session);
  ASSERT_EQ(First.objects, std::vector<std::string>{"DEMO-T111"});
  EXPECT_EQ(First.info.at("DEMO-T111").at("CatiaFileName"), "W/../Tube.CATPart");
  // Only the extension is cut off. The folder part "W/../" stays in the derived text, as it does
  // in CatiaFileName.
  EXPECT_EQ(First.info.at("DEMO-T111").at("KdnPdmFileObjInfo"), "W/../Tube/CAD Part");
  int iExit = 0;
  Call("Expand", "expand", ExpandNode("DEMO-P100", "CAD Product", "CAD Structure"), Session, "-", &iExit);
  EXPECT_EQ(iExit, 1);
  ASSERT_EQ(Admin({"dump"}), 0) << m_AdminOutput;
  // Still version 1: the hook renames the existing file and adds no new version.
  EXPECT_NE(m_AdminOutput.find("\nfile DEMO-T111 W/../Tube.CATPart version 1 "), std::string::npos) << m_AdminOutput;
}

// A hook ends every open session before the call is answered: a download
// (the program carries its own credentials) goes through, the session's next
// request meets SESSION_TIMEOUT.
TEST_F(PeerStoreTest, AHookExpiresTheSessionsBeforeTheCall) {
  const std::string Session = Login();
  ASSERT_EQ(Admin({"inject", "download", "expireSessions = true"}), 0) << m_AdminOutput;
  EXPECT_EQ(Admin({"inject", "Query", "expireSessions = soon"}), 1);
  // The hook is bound to "download", so a query before it leaves the session alone.
  EXPECT_EQ(Call("Query", "query", Node("", "CAD Part"), Session).objects.size(), 8u);
  WriteAll(InXmap("FilesToTransfer.txt"), "DEMO-T111|-|" + InXmap("Tube.CATPart") + "|||\n\n");
  EXPECT_EQ(Run(TransferAs("download", "demo", kDemoPassword)), 0);
  EXPECT_TRUE(Exists(InXmap("Tube.CATPart")));
  // The session worked before the download and is gone after it, so the hook ended it and not the
  // passing of time.
  EXPECT_EQ(Call("Query", "query", Node("", "CAD Part"), Session).faultString, "SESSION_TIMEOUT");
  ASSERT_EQ(Admin({"dump"}), 0) << m_AdminOutput;
}

// The hook hands an item's lock to another user before the call: the user
// who checked it out can no longer upload its file; an unknown item or user
// fails the call and changes nothing.
TEST_F(PeerStoreTest, AHookHandsAnItemsLockOverBeforeTheCall) {
  const std::string Session = Login();
  Call("CheckOut", "checkOut", Node("DEMO-T111", "CAD Part"), Session);
  ASSERT_EQ(Admin({"inject", "upload#1", "lockedBy = DEMO-T111 other"}), 0) << m_AdminOutput;
  // Accepted although there is no user "nobody", because the name is looked up when the second
  // upload runs. A value without a user, as in the next line, is refused right away.
  ASSERT_EQ(Admin({"inject", "upload#2", "lockedBy = DEMO-T111 nobody"}), 0) << m_AdminOutput;
  EXPECT_EQ(Admin({"inject", "upload", "lockedBy = DEMO-T111"}), 1);
  WriteAll(InXmap("Tube.CATPart"), "version two");
  WriteAll(InXmap("FilesToTransfer.txt"),
           "DEMO-T111|F-DEMO-T111|" + InXmap("Tube.CATPart") + "|false|true||TUBE-111|\n\n");
  EXPECT_EQ(Run(TransferAs("upload", "demo", kDemoPassword)), 5);
  EXPECT_EQ(Read(InXmap("KDNUploadResponse.xml")).faultString, "the object TUBE-111 is not checked out by demo");
  // Exit code 1 and not 5: the hook itself failed, before the question of the lock was reached.
  EXPECT_EQ(Run(TransferAs("upload", "demo", kDemoPassword)), 1);
  ASSERT_EQ(Admin({"dump"}), 0) << m_AdminOutput;
  // The lock still lies with "other" from the first hook, so the failed second one has not moved
  // or released it.
  EXPECT_NE(m_AdminOutput.find(" locked by other"), std::string::npos) << m_AdminOutput;
  EXPECT_EQ(m_AdminOutput.find("Tube.CATPart version 2"), std::string::npos) << m_AdminOutput;
  EXPECT_NE(m_AdminOutput.find("\nconsistent\n"), std::string::npos) << m_AdminOutput;
}

TEST_F(PeerStoreTest, TheMarkerGoesOnlyAfterTheStoresAnswer) {
  const std::string Session = Login();
  Call("CheckOut", "checkOut", Node("DEMO-T111", "CAD Part"), Session);
  // Stands in for the marker a caller leaves while its request runs; it has to exist beforehand
  // for its removal to mean anything.
  WriteAll(InXmap("AsyncPdmRequestRunning"), "-");
  Request("<request><function name=\"checkIn\" information=\"-\" sessionId=\"" + Session + "\" >" +
          Node("DEMO-T111", "CAD Part") + "</function></request>");
  EXPECT_EQ(Run(SoapAs("CheckIn", "demo", kDemoPassword, true)), 0);
  EXPECT_FALSE(Exists(InXmap("AsyncPdmRequestRunning")));
  EXPECT_EQ(Read(InXmap("KDNCheckInResponse.xml")).info["DEMO-T111"]["KdnIsEditAllowed"], "false");
  const KDNPdmPeerJournalEntry Entry = LastCall();
  // The journal entry names the files the call removed and wrote. One removal and at least one
  // written file are expected, so the call took away nothing beyond a single file.
  ASSERT_EQ(Entry.removed.size(), 1u);
  ASSERT_FALSE(Entry.written.empty());
}

TEST_F(PeerStoreTest, TheStoresJournalNeverHoldsAPassword) {
  // The password travels in items 4 and 5 of every call and, by mistake of a
  // caller, inside a request: none of it reaches the store file, its WAL or
  // the journal; the users table holds salted verifiers only.
  const std::string Session = Login();
  Call("Query", "query",
       "<o><a name=\"itemtype\">CAD Part</a><d><a name=\"name\">" + std::string(kDemoPassword) + "</a></d></o>",
       Session);
  // The right password is part of the wrong one, so the search for it below also finds a refused
  // password that was noted down.
  Login("demo", "wrong-" + std::string(kDemoPassword));
  WriteAll(InXmap("FilesToTransfer.txt"), "DEMO-T111|-|" + InXmap("Tube.CATPart") + "|||" + kDemoPassword + "\n\n");
  Run(TransferAs("download", "demo", kDemoPassword));
  ASSERT_EQ(Admin({"journal"}), 0);
  const std::string Journal = m_AdminOutput;
  // Shows first that the journal has entries for these calls. An empty one would pass the searches
  // below without proving anything.
  EXPECT_NE(Journal.find("Login#1"), std::string::npos);
  EXPECT_NE(Journal.find("download#1"), std::string::npos);
  EXPECT_NE(Journal.find("\n---\n---\n"), std::string::npos) << "items 4 and 5 masked";
  // The MD5 form is searched as well, since under that encoding the digest is itself what a caller
  // logs in with.
  for (const std::string& Secret : {std::string(kDemoPassword), KDNPdmPeerMd5(kDemoPassword)}) {
    EXPECT_EQ(Journal.find(Secret), std::string::npos) << Secret;
    // In WAL mode fresh changes stand in the "-wal" file until a checkpoint moves them into the
    // database, so looking at the main file alone could miss them.
    for (const char* Suffix : {"", "-wal"}) {
      const std::string Bytes = ReadAll(StorePath() + Suffix);
      EXPECT_EQ(Bytes.find(Secret), std::string::npos) << Secret << " in peer.db" << Suffix;
    }
  }
}

}  // namespace
