// PDM trees of the schema: reading the levels, the text and XML forms (the
// worked examples as exact strings, values escaped once), traversal, index
// access, tree references and the part class to CATIA file class queries.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CATIDOMNodeList.h"
#include "CATListPtrKDNPdmTreeObj.h"
#include "CATListPtrKDNPdmTreeRel.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNPdmTree.h"
#include "KDNPdmTreeObj.h"
#include "KDNPdmTreeObjPartToFileInfo.h"
#include "KDNPdmTreeRef.h"
#include "KDNPdmTreeRel.h"
#include "KDNSchemaElementsTestSupport.h"

using kdn_test::ErrorOrNone;

namespace {

using KDNSchemaElementsTest::Strings;
using KDNSchemaElementsTest::Read;
using KDNSchemaElementsTest::RelationXml;
using KDNSchemaElementsTest::CurrentSchemaTest;

// Checks PDM tree elements against a small schema that is installed anew before each test and
// holds the relations R, S and T. The tests read elements from XML text with Tree or Read, then
// render them with Text and Xml or walk them through the index getters. Relationship names are not
// in the tree's own XML: rendering fetches them from the installed schema, so a test that swaps
// the schema between two calls can tell a fresh look-up from a kept value.
class PdmTrees : public CurrentSchemaTest {
 protected:
  void SetUp() override {
    CurrentSchemaTest::SetUp();
    // The second name belongs to LEFT_TO_RIGHT and the third to RIGHT_TO_LEFT, so R renders as "R
    // r" one way and as "R r back" the other.
    InstallSchema(RelationXml("R", "r", "r back") + RelationXml("S", "s", "s back") + RelationXml("T", "t", "t back"));
  }

  // Read returns a raw pointer that the caller owns. Levels fetched from the tree later are used
  // through plain pointers, so the returned tree has to stay alive as long as they do.
  std::unique_ptr<KDNPdmTree> Tree(const char* iXml) { return std::unique_ptr<KDNPdmTree>(Read<KDNPdmTree>(iXml)); }

  // Folds the status and the output into one string, so a single comparison checks both. A failing
  // call that leaves its output alone gives "FAILED unchanged"; one that had written part of the
  // text would show that part instead.
  static std::string Text(KDNPdmTree& ioTree) {
    CATUnicodeString usText("unchanged");
    const HRESULT hr = ioTree.ToAsciiString(&usText);
    return SUCCEEDED(hr) ? usText.ConvertToStdString() : "FAILED " + usText.ConvertToStdString();
  }
  // A template because trees, object levels, part-to-file entries and references are all rendered
  // through it by their own ToXmlString. The failure marking is the same as in Text.
  template <class T>
  static std::string Xml(T& ioLevel) {
    CATUnicodeString usXml("unchanged");
    const HRESULT hr = ioLevel.ToXmlString(&usXml);
    return SUCCEEDED(hr) ? usXml.ConvertToStdString() : "FAILED " + usXml.ConvertToStdString();
  }
};

// ---- the worked examples ----

TEST_F(PdmTrees, WorkedExamplesRenderExactly) {
  // R (r) holds A|B, which holds S (s) with C and T (t) with nothing.
  auto pNested = Tree(
      "<pdmTree name=\"N\"><pdmTreeRel class=\"R\" direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"A|B\">"
      "<pdmTreeRel class=\"S\" direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"C\"/></pdmTreeRel>"
      "<pdmTreeRel class=\"T\" direction=\"LEFT_TO_RIGHT\"/></pdmTreeObj></pdmTreeRel></pdmTree>");
  // Each top relation level gets an outer pair of brackets, while the relations below one object
  // share a single pair: S and T stand side by side after { A B }. An object without relations,
  // such as C, adds no pair, but a relation without objects still writes "( )". The blank at the
  // end is part of the text.
  EXPECT_EQ(Text(*pNested), "( R r ( { A B } ( S s ( { C } ) T t ( ) ) ) ) ");

  // The display name is there to show that it is read and answered by its getter but left out of
  // the rendered XML.
  auto pSimple = Tree(
      "<pdmTree name=\"T\" displayName=\"Tree.T\"><pdmTreeRel class=\"R\" direction=\"LEFT_TO_RIGHT\">"
      "<pdmTreeObj class=\"A|B\"/></pdmTreeRel></pdmTree>");
  // The class "A|B" is written as "{ A B }", with the bar gone, so this XML is a rendering and
  // does not read back into the same two class names. The text form of the whole tree follows as
  // the last child.
  EXPECT_EQ(Xml(*pSimple),
            "<pdmTree name=\"T\"><pdmTreeRel class=\"R\" direction=\"LEFT_TO_RIGHT\" relationship=\"r\">"
            "<pdmTreeObj class=\"{ A B }\"></pdmTreeObj></pdmTreeRel>"
            "<pdmTreeAsciiString value=\"( R r ( { A B } ) ) \"/></pdmTree>");
  EXPECT_EQ(pSimple->GetDisplayName(), "Tree.T");

  auto pEntries = Tree(
      "<pdmTree name=\"P\"><pdmTreeRel class=\"R\" direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"O\">"
      "<pdmTreeObjPartToFileInfo partClass=\"A|B\" fileClass=\"X\" fileType=\"Main\"/>"
      "</pdmTreeObj></pdmTreeRel></pdmTree>");
  KDNPdmTreeRel* pRel = nullptr;
  KDNPdmTreeObj* pObj = nullptr;
  KDNPdmTreeObjPartToFileInfo* pEntry = nullptr;
  // Positions count from 1. The test walks relation, object and entry in turn and stops at the
  // first failure, because the next call goes through the pointer just fetched.
  ASSERT_EQ(S_OK, pEntries->GetPdmTreeRelPtr(1, &pRel));
  ASSERT_EQ(S_OK, pRel->GetPdmTreeObjPtr(1, &pObj));
  ASSERT_EQ(S_OK, pObj->GetPdmTreeObjPartToFileInfoPtr(1, &pEntry));
  CATUnicodeString usText;
  ASSERT_EQ(S_OK, pEntry->ToString(&usText));
  // ToString keeps the lists as they were written, bar included, whereas the XML form below shows
  // them split and in braces.
  EXPECT_EQ(usText, "partClass:[A|B] fileClass:[X] fileType:[Main] ");
  // The file type is a single value and gets no braces, unlike the two class lists. An entry
  // closes its own tag, while an object level is written with a start and an end tag even when it
  // is empty.
  EXPECT_EQ(Xml(*pEntry), "<pdmTreeObjPartToFileInfo partClass=\"{ A B }\" fileClass=\"{ X }\" fileType=\"Main\"/>");
  // Entries are not part of the tree's XML.
  EXPECT_EQ(Xml(*pObj), "<pdmTreeObj class=\"{ O }\"></pdmTreeObj>");
}

// Empties one level after the other: a tree without relations, a relation without objects, and an
// object with an empty class. The last one shows two blanks in "{  }", because an empty class
// still counts as one name, of no characters, set between the blank after the opening brace and
// the one before the closing brace.
TEST_F(PdmTrees, EmptyLevelsRenderTheirBracketsAndTags) {
  struct Case {
    const char* xml;
    const char* text;
    const char* treeXml;
  } const cases[] = {
      {"<pdmTree name=\"E\"/>", "", "<pdmTree name=\"E\"><pdmTreeAsciiString value=\"\"/></pdmTree>"},
      {"<pdmTree name=\"E\"><pdmTreeRel class=\"R\" direction=\"RIGHT_TO_LEFT\"/></pdmTree>", "( R r back ( ) ) ",
       "<pdmTree name=\"E\"><pdmTreeRel class=\"R\" direction=\"RIGHT_TO_LEFT\" relationship=\"r back\">"
       "</pdmTreeRel><pdmTreeAsciiString value=\"( R r back ( ) ) \"/></pdmTree>"},
      {"<pdmTree name=\"E\"><pdmTreeRel class=\"R\" direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"\"/>"
       "</pdmTreeRel></pdmTree>",
       "( R r ( {  } ) ) ",
       "<pdmTree name=\"E\"><pdmTreeRel class=\"R\" direction=\"LEFT_TO_RIGHT\" relationship=\"r\">"
       "<pdmTreeObj class=\"{  }\"></pdmTreeObj></pdmTreeRel><pdmTreeAsciiString value=\"( R r ( {  } ) ) \"/>"
       "</pdmTree>"},
  };
  for (const auto& c : cases) {
    auto pTree = Tree(c.xml);
    // The XML text is passed along as the message, since the rows share these lines and a failure
    // would not show which row it came from.
    EXPECT_EQ(Text(*pTree), c.text) << c.xml;
    EXPECT_EQ(Xml(*pTree), c.treeXml) << c.xml;
  }
}

// Sends the five characters that XML reserves through names, relationships and classes. They have
// to come out plain in the text form and escaped exactly once in the XML form.
TEST_F(PdmTrees, NamesAndValuesAreEscapedOnceInTheXml) {
  // Takes the place of the schema from SetUp, because the class looked up here is the unescaped
  // "R&D <x>" and the relationship name needs quotes in it.
  InstallSchema(RelationXml("R&D <x>", "uses \"it\"", "back's"));
  auto pTree = Tree(
      "<pdmTree name=\"A&amp;B &lt;1&gt;\"><pdmTreeRel class=\"R&amp;D &lt;x&gt;\" direction=\"LEFT_TO_RIGHT\">"
      "<pdmTreeObj class=\"Doc&amp;Co|'Q'\"/></pdmTreeRel></pdmTree>");
  // The text form is plain text, so nothing is escaped here. If it were, the XML form, which
  // embeds this text, would escape it a second time.
  EXPECT_EQ(Text(*pTree), "( R&D <x> uses \"it\" ( { Doc&Co 'Q' } ) ) ");
  const std::string xml = Xml(*pTree);
  // The value of pdmTreeAsciiString is the place where double escaping would show: "R&D" has to
  // appear as "R&amp;D" and not as "R&amp;amp;D".
  EXPECT_EQ(xml,
            "<pdmTree name=\"A&amp;B &lt;1&gt;\"><pdmTreeRel class=\"R&amp;D &lt;x&gt;\" direction=\"LEFT_TO_RIGHT\" "
            "relationship=\"uses &quot;it&quot;\"><pdmTreeObj class=\"{ Doc&amp;Co &apos;Q&apos; }\"></pdmTreeObj>"
            "</pdmTreeRel><pdmTreeAsciiString value=\"( R&amp;D &lt;x&gt; uses &quot;it&quot; ( { Doc&amp;Co "
            "&apos;Q&apos; } ) ) \"/></pdmTree>");

  // Read back, every value is the original text again.
  CATIDOMElement_var spRoot = KDNSchemaElementsTest::Parse(xml.c_str());
  // Stops the test when the rendered XML cannot be parsed, as the handle is used right below.
  ASSERT_TRUE(!!spRoot);
  CATUnicodeString usValue;
  spRoot->GetAttribute("name", usValue);
  EXPECT_EQ(usValue, "A&B <1>");
  CATIDOMNodeList_var spList;
  ASSERT_EQ(S_OK, spRoot->GetElementsByTagName("pdmTreeAsciiString", spList));
  CATIDOMNode_var spNode;
  // The DOM list counts from 0, unlike the tree's own getters and lists, which count from 1.
  ASSERT_EQ(S_OK, spList->Item(0, spNode));
  // The list hands out nodes, and the attribute is read through an element, hence the conversion
  // of the handle.
  CATIDOMElement_var(spNode)->GetAttribute("value", usValue);
  EXPECT_EQ(usValue, "( R&D <x> uses \"it\" ( { Doc&Co 'Q' } ) ) ");

  // The part-to-file entry and the reference likewise.
  std::unique_ptr<KDNPdmTreeObjPartToFileInfo> pEntry(Read<KDNPdmTreeObjPartToFileInfo>(
      "<pdmTreeObjPartToFileInfo partClass=\"P&amp;1\" fileClass=\"&lt;X&gt;\" fileType=\"Main\"/>"));
  EXPECT_EQ(Xml(*pEntry),
            "<pdmTreeObjPartToFileInfo partClass=\"{ P&amp;1 }\" fileClass=\"{ &lt;X&gt; }\" fileType=\"Main\"/>");
  // The part type is read into the reference but is not written back, so the expected XML holds
  // the name alone.
  std::unique_ptr<KDNPdmTreeRef> pRef(Read<KDNPdmTreeRef>("<pdmTreeRef name=\"A&amp;B\" partType=\"x\"/>"));
  EXPECT_EQ(Xml(*pRef), "<pdmTreeRef name=\"A&amp;B\"/>");
}

// ---- caches and failures ----

TEST_F(PdmTrees, RenderingFailsWholeForAnUnknownRelationAndKeepsNothingHalfBuilt) {
  // R is known, Q is not: the first level renders, the second fails.
  auto pTree = Tree(
      "<pdmTree name=\"F\"><pdmTreeRel class=\"R\" direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"A\"/></pdmTreeRel>"
      "<pdmTreeRel class=\"Q\" direction=\"LEFT_TO_RIGHT\"/></pdmTree>");
  // R could be rendered by itself, but one unknown relation fails the whole text, and the output
  // shows no trace of the part that worked.
  EXPECT_EQ(Text(*pTree), "FAILED unchanged");
  EXPECT_EQ(Xml(*pTree), "FAILED unchanged");
  KDNPdmTreeRel* pQ = nullptr;
  // Q is the second top level. The pointer is kept across the schema changes below, so the same
  // level object is asked before and after its relation becomes known.
  ASSERT_EQ(S_OK, pTree->GetPdmTreeRelPtr(2, &pQ));
  CATUnicodeString usRelationship("unchanged");
  EXPECT_TRUE(FAILED(pQ->GetRelationship(&usRelationship)));
  EXPECT_EQ(usRelationship, "unchanged");

  // Once the schema knows Q the whole text is built: nothing was kept from
  // the failed attempt.
  InstallSchema(RelationXml("R", "r", "r back") + RelationXml("S", "s", "s back") + RelationXml("T", "t", "t back") +
                RelationXml("Q", "q", "q back"));
  // The tree was read before Q existed and is not read again, so relations are looked up when the
  // text is built and not while the XML is read.
  EXPECT_EQ(Text(*pTree), "( R r ( { A } ) ) ( Q q ( ) ) ");

  // The text is kept from then on; the relationship names too.
  InstallSchema("");
  // The schema now has no relations at all, so a new look-up of R or Q would fail. Getting the
  // same text again shows that it comes from the tree itself.
  EXPECT_EQ(Text(*pTree), "( R r ( { A } ) ) ( Q q ( ) ) ");
  ASSERT_EQ(S_OK, pQ->GetRelationship(&usRelationship));
  EXPECT_EQ(usRelationship, "q");
  // This is the first XML rendering that succeeds, and it does so without relations in the schema:
  // the relationship names and the text were both kept by the earlier successful call.
  EXPECT_EQ(Xml(*pTree),
            "<pdmTree name=\"F\"><pdmTreeRel class=\"R\" direction=\"LEFT_TO_RIGHT\" relationship=\"r\">"
            "<pdmTreeObj class=\"{ A }\"></pdmTreeObj></pdmTreeRel><pdmTreeRel class=\"Q\" direction=\"LEFT_TO_RIGHT\" "
            "relationship=\"q\"></pdmTreeRel><pdmTreeAsciiString value=\"( R r ( { A } ) ) ( Q q ( ) ) \"/></pdmTree>");

  // Null outputs.
  EXPECT_EQ(ErrorOrNone(pTree->ToXmlString(nullptr)),
            "AssertionFailedERR_1003 pusXmlString != NULL");
  // The text is already kept at this point and a null output is still refused, so the check on the
  // argument is not skipped when there is nothing left to build.
  EXPECT_EQ(ErrorOrNone(pTree->ToAsciiString(nullptr)),
            "AssertionFailedERR_1003 pusAsciiString != NULL");
  EXPECT_EQ(ErrorOrNone(pQ->GetRelationship(nullptr)),
            "AssertionFailedERR_1003 pusRelationship != NULL");
}

// Exactly "LEFT_TO_RIGHT" selects the left-to-right relationship. The other spellings tried, the
// empty one and the lower-case one included, fall to the right-to-left one without an error.
TEST_F(PdmTrees, RelationshipFollowsTheExactDirection) {
  struct Case {
    const char* direction;
    const char* relationship;
  } const cases[] = {{"LEFT_TO_RIGHT", "s"}, {"RIGHT_TO_LEFT", "s back"}, {"", "s back"}, {"left_to_right", "s back"}};
  for (const auto& c : cases) {
    // A relation level can be read on its own, without a tree around it, because its relationship
    // depends on its class, its direction and the schema.
    std::unique_ptr<KDNPdmTreeRel> pRel(
        Read<KDNPdmTreeRel>(std::string("<pdmTreeRel class=\"S\" direction=\"") + c.direction + "\"/>"));
    CATUnicodeString usRelationship;
    ASSERT_EQ(S_OK, pRel->GetRelationship(&usRelationship)) << c.direction;
    EXPECT_EQ(usRelationship, c.relationship) << c.direction;
  }
  // A relation without a relationship for the direction, one whose
  // relationship has no name, and a class the schema lacks cannot be
  // rendered; the output is left as it was and nothing is kept.
  const std::string FailingSchema = RelationXml("S", "", "s back") +
                                    "<relation name=\"N\" displayName=\"D\" icon=\"I\" createAllowed=\"true\" "
                                    "expandAllowed=\"true\"><leftToRightRelationship name=\"\"/></relation>";
  InstallSchema(FailingSchema);
  // The rows fail at three successive steps: Q has no relation in the schema, S has the relation
  // but no relationship for this direction, and N has the relationship but with an empty name. The
  // error text tells the steps apart.
  const struct {
    const char* pcXml;
    const char* pcError;
  } Failures[] = {
      {"<pdmTreeRel class=\"S\" direction=\"LEFT_TO_RIGHT\"/>", "AssertionFailedERR_1003 pSchemaRelationship != NULL"},
      {"<pdmTreeRel class=\"N\" direction=\"LEFT_TO_RIGHT\"/>", "AssertionFailedERR_1003 m_usRelationship != \"\""},
      {"<pdmTreeRel class=\"Q\" direction=\"LEFT_TO_RIGHT\"/>", "KDNMessageUtil.XmlElementMissing_1006 Q"},
  };
  for (const auto& f : Failures) {
    std::unique_ptr<KDNPdmTreeRel> pRel(Read<KDNPdmTreeRel>(f.pcXml));
    CATUnicodeString usRelationship("untouched");
    EXPECT_EQ(ErrorOrNone(pRel->GetRelationship(&usRelationship)), f.pcError) << f.pcXml;
    EXPECT_EQ(usRelationship, "untouched") << f.pcXml;
    // Once the schema names it, the relationship is found: the failed call
    // kept nothing.
    InstallSchema(RelationXml("S", "s", "s back") + RelationXml("N", "n", "n back") + RelationXml("Q", "q", "q back"));
    // The same level object succeeds as soon as the schema can answer, so neither the failure nor
    // the empty name of N may be remembered by it.
    ASSERT_EQ(S_OK, pRel->GetRelationship(&usRelationship)) << f.pcXml;
    EXPECT_NE(usRelationship, "untouched") << f.pcXml;
    // Serves two ends: a second look-up would now fail again, which makes the next call prove that
    // the name was kept, and the following row finds the schema it needs for its own failure.
    InstallSchema(FailingSchema);
    // Found once, it is kept: the schema is not asked again.
    CATUnicodeString usAgain;
    EXPECT_EQ(S_OK, pRel->GetRelationship(&usAgain)) << f.pcXml;
    EXPECT_EQ(usAgain, usRelationship) << f.pcXml;
  }
}

// ---- reading and traversal ----

TEST_F(PdmTrees, LevelsAreReadFromDirectChildrenOnly) {
  // Each level has a decoy wrapped in a foreign element: relation X inside "other", object W
  // inside "wrap" and entry Q inside "x". A search through all descendants would count them and
  // turn the expected 1 into 2.
  auto pTree = Tree(
      "<pdmTree name=\"T\"><other><pdmTreeRel class=\"X\"/></other><pdmTreeRel class=\"R\" direction=\"D\">"
      "<wrap><pdmTreeObj class=\"W\"/></wrap><pdmTreeObj class=\"A\"><pdmTreeObjPartToFileInfo partClass=\"P\"/>"
      "<x><pdmTreeObjPartToFileInfo partClass=\"Q\"/></x></pdmTreeObj></pdmTreeRel></pdmTree>");
  ASSERT_EQ(pTree->GetPdmTreeRelCount(), 1);
  KDNPdmTreeRel* pRel = nullptr;
  ASSERT_EQ(S_OK, pTree->GetPdmTreeRelPtr(1, &pRel));
  EXPECT_EQ(pRel->GetClass(), "R");
  // "D" is no direction that a relation knows, yet it is stored as written. Reading does not check
  // it; it matters when the relationship is asked for.
  EXPECT_EQ(pRel->GetDirection(), "D");
  ASSERT_EQ(pRel->GetPdmTreeObjCount(), 1);
  KDNPdmTreeObj* pObj = nullptr;
  ASSERT_EQ(S_OK, pRel->GetPdmTreeObjPtr(1, &pObj));
  EXPECT_EQ(pObj->GetClassString(), "A");
  EXPECT_EQ(pObj->GetPdmTreeObjPartToFileInfoCount(), 1);
  EXPECT_EQ(pObj->GetPdmTreeRelCount(), 0);
}

// Covers the two ways of listing relation levels: as pointers, where equal levels are all listed,
// and as records of class and direction, where they are merged.
TEST_F(PdmTrees, RelationLevelsAreListedDepthFirstEachOnce) {
  // R1 holds O1 and O3; O1 holds R2 -> O2 -> R3; O3 holds R4 (equal to R2);
  // R5 is the second top level.
  auto pTree = Tree(
      "<pdmTree name=\"D\"><pdmTreeRel class=\"R1\" direction=\"LEFT_TO_RIGHT\">"
      "<pdmTreeObj class=\"O1\"><pdmTreeRel class=\"R2\" direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"O2\">"
      "<pdmTreeRel class=\"R3\" direction=\"RIGHT_TO_LEFT\"/></pdmTreeObj></pdmTreeRel></pdmTreeObj>"
      "<pdmTreeObj class=\"O3\"><pdmTreeRel class=\"R2\" direction=\"LEFT_TO_RIGHT\"/>"
      "<pdmTreeRel class=\"R2\" direction=\"RIGHT_TO_LEFT\"/></pdmTreeObj></pdmTreeRel>"
      "<pdmTreeRel class=\"R5\" direction=\"LEFT_TO_RIGHT\"/></pdmTree>");
  // Turns a list of level pointers into plain class names for the comparison. The list counts from
  // 1 up to and including its size.
  auto Classes = [](const CATListPtrKDNPdmTreeRel& Rels) {
    std::vector<std::string> classes;
    for (int i = 1; i <= Rels.Size(); ++i) classes.push_back(Rels[i]->GetClass().ConvertToStdString());
    return classes;
  };
  CATListPtrKDNPdmTreeRel Rels;
  ASSERT_EQ(S_OK, pTree->GetAllPdmTreeRelPtrs(&Rels, 1));
  // The walk goes R1, through O1 to R2, through O2 to R3, then back up to O3 with its two R2
  // levels, and R5 last. A nested level therefore comes before the next sibling of its parent.
  EXPECT_EQ(Classes(Rels), (std::vector<std::string>{"R1", "R2", "R3", "R2", "R2", "R5"}));
  // With 0 as the second argument the nested levels are left out. The list still holds the six
  // pointers of the call before, and two remain, so the getter replaces the content and does not
  // append.
  ASSERT_EQ(S_OK, pTree->GetAllPdmTreeRelPtrs(&Rels, 0));
  EXPECT_EQ(Classes(Rels), (std::vector<std::string>{"R1", "R5"}));

  // As records, equal class and direction are kept once.
  CATListValKDNNodeRelationInfo Records;
  ASSERT_EQ(S_OK, pTree->GetAllPdmTreeRels(&Records, 1));
  std::vector<std::string> records;
  for (int i = 1; i <= Records.Size(); ++i)
    records.push_back(Records[i].GetRelationName().ConvertToStdString() + " " +
                      Records[i].GetRelationDirection().ConvertToStdString());
  // Six levels give five records: the LEFT_TO_RIGHT level R2 below O3 equals the one below O1 and
  // is dropped. The RIGHT_TO_LEFT one differs in direction and stays, in the order of first
  // appearance.
  EXPECT_EQ(records, (std::vector<std::string>{"R1 LEFT_TO_RIGHT", "R2 LEFT_TO_RIGHT", "R3 RIGHT_TO_LEFT",
                                               "R2 RIGHT_TO_LEFT", "R5 LEFT_TO_RIGHT"}));

  KDNPdmTreeRel* pR1 = nullptr;
  KDNPdmTreeObj* pO3 = nullptr;
  ASSERT_EQ(S_OK, pTree->GetPdmTreeRelPtr(1, &pR1));
  ASSERT_EQ(S_OK, pR1->GetPdmTreeObjPtr(2, &pO3));
  // Starting from an object level, the list holds the relations below that object, here the two R2
  // levels of O3. Both lists are used again and are expected to be replaced.
  ASSERT_EQ(S_OK, pO3->GetAllPdmTreeRelPtrs(&Rels));
  EXPECT_EQ(Rels.Size(), 2);
  ASSERT_EQ(S_OK, pO3->GetAllPdmTreeRels(&Records));
  EXPECT_EQ(Records.Size(), 2);
  EXPECT_TRUE(*Rels[1] != *Rels[2]);

  // Class names of the object levels below a relation level, each once.
  std::unique_ptr<KDNPdmTreeRel> pRel(Read<KDNPdmTreeRel>(
      "<pdmTreeRel class=\"R\"><pdmTreeObj class=\"A|B\"/><pdmTreeObj class=\"B|C\"/>"
      "<pdmTreeObj class=\" D | |E\"/></pdmTreeRel>"));
  CATListValCATUnicodeString Names;
  ASSERT_EQ(S_OK, pRel->GetAllPdmTreeObjsClassNames(&Names));
  // B stands in two objects and is listed once. Names are not trimmed, so " D " keeps its blanks
  // and the single blank between two bars is a name of its own.
  EXPECT_EQ(Strings(Names), (std::vector<std::string>{"A", "B", "C", " D ", " ", "E"}));
  CATListPtrKDNPdmTreeObj Objs;
  ASSERT_EQ(S_OK, pRel->GetAllPdmTreeObjPtrs(&Objs));
  EXPECT_EQ(Objs.Size(), 3);
  EXPECT_TRUE(*Objs[1] != *Objs[2]);

  EXPECT_EQ(ErrorOrNone(pTree->GetAllPdmTreeRelPtrs(nullptr, 1)),
            "AssertionFailedERR_1003 pPdmTreeRels != NULL");
  EXPECT_EQ(ErrorOrNone(pRel->GetAllPdmTreeObjsClassNames(nullptr)),
            "AssertionFailedERR_1003 pPdmTreeObjClassNames != NULL");
}

// Each level has exactly one child, so 1 is the one valid position, and 0, -1 and 2 lie just
// outside the range for all four getters alike.
TEST_F(PdmTrees, IndexGettersRefuseIndexesOutsideOneToTheCount) {
  auto pTree = Tree(
      "<pdmTree name=\"I\"><pdmTreeRel class=\"R\"><pdmTreeObj class=\"A\">"
      "<pdmTreeObjPartToFileInfo partClass=\"P\"/><pdmTreeRel class=\"S\"/></pdmTreeObj></pdmTreeRel></pdmTree>");
  KDNPdmTreeRel* pRel = nullptr;
  ASSERT_EQ(S_OK, pTree->GetPdmTreeRelPtr(1, &pRel));
  KDNPdmTreeObj* pObj = nullptr;
  ASSERT_EQ(S_OK, pRel->GetPdmTreeObjPtr(1, &pObj));

  struct Case {
    int index;
    const char* error;
  } const cases[] = {{1, "<ok>"},
                     {0, "AssertionFailedERR_1003 Index > 0"},
                     {-1, "AssertionFailedERR_1003 Index > 0"},
                     {2, "AssertionFailedERR_1003 Index <= "}};
  for (const auto& c : cases) {
    // The outputs start out non-null, so a refused call passes only if it sets its output to null
    // itself.
    KDNPdmTreeRel* pOutRel = pRel;
    KDNPdmTreeObj* pOutObj = pObj;
    KDNPdmTreeRel* pOutSub = pRel;
    // This address serves as a non-null mark of the right pointer type and is never read through.
    KDNPdmTreeObjPartToFileInfo* pOutEntry = reinterpret_cast<KDNPdmTreeObjPartToFileInfo*>(pObj);
    const HRESULT results[] = {pTree->GetPdmTreeRelPtr(c.index, &pOutRel), pRel->GetPdmTreeObjPtr(c.index, &pOutObj),
                               pObj->GetPdmTreeRelPtr(c.index, &pOutSub),
                               pObj->GetPdmTreeObjPartToFileInfoPtr(c.index, &pOutEntry)};
    const bool outputs[] = {pOutRel != nullptr, pOutObj != nullptr, pOutSub != nullptr, pOutEntry != nullptr};
    for (int k = 0; k < 4; ++k) {
      const std::string error = SUCCEEDED(results[k]) ? "<ok>" : ErrorOrNone(results[k]);
      // The error is cut to the length of the expected text, because the message for a position
      // above the count goes on after "Index <= " with words that this shared table does not fix.
      EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << c.index << " getter " << k;
      EXPECT_EQ(outputs[k], SUCCEEDED(results[k])) << c.index << " getter " << k;
    }
  }
  // Position 1 is valid here, so the missing output is the one thing left to refuse.
  EXPECT_EQ(ErrorOrNone(pTree->GetPdmTreeRelPtr(1, nullptr)),
            "AssertionFailedERR_1003 ppPdmTreeRel != NULL");
  EXPECT_EQ(ErrorOrNone(pRel->GetPdmTreeObjPtr(1, nullptr)),
            "AssertionFailedERR_1003 ppPdmTreeObj != NULL");
}

TEST_F(PdmTrees, ClassNameListsAreSplitOnceAndKept) {
  struct Case {
    const char* cls;
    // Splitting takes place at each bar and nothing is dropped or trimmed: an empty class gives
    // one empty name and not an empty list, and "A||B" gives three names with an empty one in the
    // middle.
    std::vector<std::string> names;
  } const cases[] = {{"A|B", {"A", "B"}}, {"", {""}}, {"A||B", {"A", "", "B"}}, {" A | B ", {" A ", " B "}}};
  for (const auto& c : cases) {
    std::unique_ptr<KDNPdmTreeObj> pObj(
        Read<KDNPdmTreeObj>(std::string("<pdmTreeObj class=\"") + c.cls + "\"/>"));
    CATListValCATUnicodeString* pNames = nullptr;
    ASSERT_EQ(S_OK, pObj->GetClassNameListPtr(&pNames));
    EXPECT_EQ(Strings(*pNames), c.names) << c.cls;
    CATListValCATUnicodeString* pAgain = nullptr;
    ASSERT_EQ(S_OK, pObj->GetClassNameListPtr(&pAgain));
    // The same address comes back on the second call, so the list is built once and belongs to the
    // object level. The caller must neither delete it nor use it after the level is gone.
    EXPECT_EQ(pAgain, pNames);
  }
  std::unique_ptr<KDNPdmTreeObjPartToFileInfo> pEntry(Read<KDNPdmTreeObjPartToFileInfo>(
      "<pdmTreeObjPartToFileInfo partClass=\"A| B\" fileClass=\"\" fileType=\"Auxiliary\"/>"));
  CATListValCATUnicodeString Names;
  // Unlike the object level, an entry fills a list of the caller. The old content has to
  // disappear, both here and when the same list is used again for the file classes.
  Names.Append("old");
  ASSERT_EQ(S_OK, pEntry->GetPartClassNames(&Names));
  EXPECT_EQ(Strings(Names), (std::vector<std::string>{"A", " B"}));
  ASSERT_EQ(S_OK, pEntry->GetFileClassNames(&Names));
  EXPECT_EQ(Strings(Names), (std::vector<std::string>{""}));
  EXPECT_EQ(ErrorOrNone(pEntry->GetPartClassNames(nullptr)),
            "AssertionFailedERR_1003 pPartClassNames != NULL");
}

TEST_F(PdmTrees, EqualityComparesTheTextsNotTheChildren) {
  std::unique_ptr<KDNPdmTreeObj> pA(Read<KDNPdmTreeObj>("<pdmTreeObj class=\"A|B\"><pdmTreeRel class=\"R\"/></pdmTreeObj>"));
  std::unique_ptr<KDNPdmTreeObj> pB(Read<KDNPdmTreeObj>("<pdmTreeObj class=\"A|B\"/>"));
  // The same two names in another order are not equal, because the class is compared as it is
  // written and not as a set of names.
  std::unique_ptr<KDNPdmTreeObj> pC(Read<KDNPdmTreeObj>("<pdmTreeObj class=\"B|A\"/>"));
  EXPECT_TRUE(*pA == *pB);
  EXPECT_TRUE(*pA != *pC);
  std::unique_ptr<KDNPdmTreeRel> pR1(Read<KDNPdmTreeRel>("<pdmTreeRel class=\"R\" direction=\"LEFT_TO_RIGHT\"/>"));
  std::unique_ptr<KDNPdmTreeRel> pR2(Read<KDNPdmTreeRel>("<pdmTreeRel class=\"R\" direction=\"RIGHT_TO_LEFT\"/>"));
  EXPECT_TRUE(*pR1 != *pR2);
  auto pT1 = Tree("<pdmTree name=\"T\"/>");
  auto pT2 = Tree("<pdmTree name=\"T\"><pdmTreeRel class=\"R\"/></pdmTree>");
  // One tree has a relation and the other has none, yet they are equal. A comparison with ==
  // therefore cannot tell whether two trees have the same structure.
  EXPECT_TRUE(*pT1 == *pT2);
}

// ---- tree references ----

TEST_F(PdmTrees, ReferenceResolvesOnFirstSuccessAndKeepsTheTree) {
  // This tree is not part of the schema. Its address gives pFound a non-null start, so that the
  // null check after the failed call means something.
  auto pTree = Tree("<pdmTree name=\"Models\"/>");
  std::unique_ptr<KDNPdmTreeRef> pRef(Read<KDNPdmTreeRef>("<pdmTreeRef name=\"Models\" partType=\"Assembly\"/>"));
  EXPECT_EQ(pRef->GetPartType(), "Assembly");

  // Not yet in the schema: every call fails and looks again.
  KDNPdmTree* pFound = pTree.get();
  // The look-up's own error naming the tree is passed on.
  EXPECT_EQ(ErrorOrNone(pRef->GetPdmTreePtr(&pFound)), "KDNMessageUtil.XmlElementMissing_1006 Models");
  EXPECT_EQ(pFound, nullptr);
  InstallSchema("<pdmTree name=\"Models\"/>");
  KDNPdmTree* pSchemaTree = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetPdmTreePtr("Models", &pSchemaTree));
  ASSERT_EQ(S_OK, pRef->GetPdmTreePtr(&pFound));
  // The reference answers with the address of the schema's own tree, not with a copy and not with
  // the separate tree of the same name read above.
  EXPECT_EQ(pFound, pSchemaTree);
  // Kept: no second look-up (which would fail without a schema). The
  // reference keeps the address only; nothing reads the tree any more.
  m_pCurrentSchema->Uninstall();
  // Cleared first, so that the match below can come only from the second call.
  pFound = nullptr;
  ASSERT_EQ(S_OK, pRef->GetPdmTreePtr(&pFound));
  EXPECT_EQ(pFound, pSchemaTree);
  EXPECT_EQ(ErrorOrNone(pRef->GetPdmTreePtr(nullptr)), "AssertionFailedERR_1003 ppPdmTree != NULL");
}

// ---- part class to CATIA file class ----

// R1 holds O1 (entry E1, and R2 -> O2 with entry E3) and O3 (entry E2).
const char* const kPartToFileTree =
    "<pdmTree name=\"PF\"><pdmTreeRel class=\"R\" direction=\"LEFT_TO_RIGHT\">"
    "<pdmTreeObj class=\"O1\"><pdmTreeObjPartToFileInfo partClass=\"Part|Assy\" fileClass=\"E1|X1\" fileType=\"Auxiliary\"/>"
    "<pdmTreeRel class=\"S\" direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"O2\">"
    "<pdmTreeObjPartToFileInfo partClass=\"Part\" fileClass=\"E3\" fileType=\"Auxiliary\"/>"
    "<pdmTreeObjPartToFileInfo partClass=\"Part\" fileClass=\"CATPart|CATShape\" fileType=\"Main\"/>"
    "</pdmTreeObj></pdmTreeRel></pdmTreeObj>"
    "<pdmTreeObj class=\"O3\"><pdmTreeObjPartToFileInfo partClass=\"Part\" fileClass=\"E2\" fileType=\"Auxiliary\"/>"
    "<pdmTreeObjPartToFileInfo partClass=\"Part\" fileClass=\"Late\" fileType=\"Main\"/>"
    "<pdmTreeObjPartToFileInfo partClass=\"|Odd\" fileClass=\"\" fileType=\"Main\"/>"
    "<pdmTreeObjPartToFileInfo partClass=\"Odd\" fileClass=\"Y\" fileType=\"main\"/>"
    "<pdmTreeObjPartToFileInfo partClass=\" Part\" fileClass=\"Blank\" fileType=\"Main\"/>"
    "<pdmTreeObjPartToFileInfo partClass=\"Lower\" fileClass=\"Z\" fileType=\"main\"/>"
    "<pdmTreeObjPartToFileInfo partClass=\"Lower\" fileClass=\"W\" fileType=\"\"/>"
    "</pdmTreeObj></pdmTreeRel></pdmTree>";

// Runs both queries for each part class. The main query answers with the first file class of the
// first matching "Main" entry; the auxiliary query collects all file classes of all matching
// "Auxiliary" entries. Both visit the entries in tree order, an object's own entries before those
// nested below it. For "Part" the nested O2 therefore comes before O3, so "CATPart" wins over
// "Late", and the auxiliary list is E1, X1, E3, E2.
TEST_F(PdmTrees, PartClassesFindTheirMainAndAuxiliaryFileClassesInTreeOrder) {
  auto pTree = Tree(kPartToFileTree);
  struct Case {
    const char* partClass;
    const char* main;                // "" with S_OK, or the error
    std::vector<std::string> aux;
  } const cases[] = {
      {"Part", "CATPart", {"E1", "X1", "E3", "E2"}},
      {"Assy", "KDNMessageUtil.NoMainCatiaFileClassDefined_1026 Assy", {"E1", "X1"}},
      {"Odd", "", {}},
      {"part", "KDNMessageUtil.NoMainCatiaFileClassDefined_1026 part", {}},
      // Only entries whose file type is neither "Main" nor "Auxiliary" as
      // written: neither query takes them.
      {"Lower", "KDNMessageUtil.NoMainCatiaFileClassDefined_1026 Lower", {}},
  };
  for (const auto& c : cases) {
    CATUnicodeString usMain("before");
    const HRESULT hr = pTree->GetMainCatiaFileClassForPartClass(c.partClass, &usMain);
    // An empty main file class is a valid answer, as "Odd" shows with S_OK, so the table cannot
    // use "" to mean failure and marks errors by their prefix.
    if (std::string(c.main).find("KDNMessageUtil.") == 0) {
      EXPECT_EQ(ErrorOrNone(hr), c.main);
      EXPECT_EQ(usMain, "before");
    } else {
      EXPECT_EQ(S_OK, hr) << c.partClass;
      EXPECT_EQ(usMain, c.main) << c.partClass;
    }
    CATListValCATUnicodeString Aux;
    // The old entry has to vanish even when nothing matches. An empty list is a success for this
    // query, whereas the main query reports an error when it finds no entry.
    Aux.Append("stale");
    ASSERT_EQ(S_OK, pTree->GetAuxCatiaFileClassesForPartClass(c.partClass, &Aux)) << c.partClass;
    EXPECT_EQ(Strings(Aux), c.aux) << c.partClass;
  }
  // The empty part class: matched like any other by the main query (the
  // entry "|Odd" holds it, with an empty file class), refused by the other.
  CATUnicodeString usMain("before");
  ASSERT_EQ(S_OK, pTree->GetMainCatiaFileClassForPartClass("", &usMain));
  EXPECT_EQ(usMain, "");
  CATListValCATUnicodeString Aux;
  Aux.Append("kept");
  EXPECT_EQ(ErrorOrNone(pTree->GetAuxCatiaFileClassesForPartClass("", &Aux)),
            "AssertionFailedERR_1003 usPartClass != \"\"");
  // A refused call leaves the list alone, so the argument check comes before the list is emptied.
  EXPECT_EQ(Strings(Aux), (std::vector<std::string>{"kept"}));
  // The empty part class is refused before the missing output is noticed.
  EXPECT_EQ(ErrorOrNone(pTree->GetAuxCatiaFileClassesForPartClass("", nullptr)),
            "AssertionFailedERR_1003 usPartClass != \"\"");
  EXPECT_EQ(ErrorOrNone(pTree->GetMainCatiaFileClassForPartClass("Part", nullptr)),
            "AssertionFailedERR_1003 pusCatiaFileClass != NULL");
  EXPECT_EQ(ErrorOrNone(pTree->GetAuxCatiaFileClassesForPartClass("Part", nullptr)),
            "AssertionFailedERR_1003 pListOfAuxCatiaFileClasses != NULL");
}

}  // namespace
