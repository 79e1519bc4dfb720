// The XML form of string, string-list and name-value-set tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CATIDOMElement.h"
#include "CATIDOMNodeList.h"
#include "KDNHashTableIntListValue.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableStringListValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"

using kdn_test::Narrow;
using kdn_test::ParseRoot;
using kdn_test::ErrorKey;
using kdn_test::OwningTable;

namespace {

using StringTable = OwningTable<CATHashTabKDNHashTableStringValue, KDNHashTableStringValue>;
using ListTable = OwningTable<CATHashTabKDNHashTableStringListValue, KDNHashTableStringListValue>;
using SetTable = OwningTable<CATHashTabKDNHashTableNvSetValue, KDNHashTableNvSetValue>;

// "key=value;" per value, sorted by key.
std::string Content(const CATHashTabKDNHashTableStringValue& iTable)
{
  std::vector<std::string> pairs;
  // The cursor for Next, which moves it on at each call and returns null at the end. It has to
  // start at 0 for a full pass.
  int position = 0;
  while (KDNHashTableStringValue* pValue = iTable.Next(position))
    pairs.push_back(Narrow(pValue->GetKey()) + "=" + Narrow(pValue->GetValue()));
  // The order of a hash table says nothing about its content, so the texts are sorted before two
  // tables are compared.
  std::sort(pairs.begin(), pairs.end());
  std::string text;
  for (const std::string& pair : pairs) text += pair + ";";
  return text;
}

std::string Content(const CATHashTabKDNHashTableStringListValue& iTable)
{
  std::vector<std::string> lists;
  int position = 0;
  while (KDNHashTableStringListValue* pValue = iTable.Next(position)) {
    std::string text = Narrow(pValue->GetKey()) + "=";
    const CATListValCATUnicodeString values = pValue->GetValues();
    // The entries are left in list order on purpose, because that order belongs to what a round
    // trip must keep. Positions start at 1, and a comma goes before each entry but the first, as
    // in "l=x,y".
    for (int i = 1; i <= values.Size(); i++) text += (i > 1 ? "," : "") + Narrow(values[i]);
    lists.push_back(text);
  }
  std::sort(lists.begin(), lists.end());
  std::string text;
  for (const std::string& list : lists) text += list + ";";
  return text;
}

std::string Content(const CATHashTabKDNHashTableNvSetValue& iTable)
{
  std::vector<std::string> sets;
  int position = 0;
  while (KDNHashTableNvSetValue* pValue = iTable.Next(position)) {
    CATListValCATUnicodeString names, values;
    EXPECT_EQ(S_OK, pValue->GetNvSet(&names, &values));
    std::vector<std::string> pairs;
    for (int i = 1; i <= names.Size(); i++) pairs.push_back(Narrow(names[i]) + ":" + Narrow(values[i]));
    // Sorted twice, names within a set here and the sets below, since both levels are hash tables.
    std::sort(pairs.begin(), pairs.end());
    std::string text = Narrow(pValue->GetKey()) + "={";
    // Each pair is closed by a comma, so one pair reads "s={n:2,}" and a set without entries
    // "e={}".
    for (const std::string& pair : pairs) text += pair + ",";
    sets.push_back(text + "}");
  }
  std::sort(sets.begin(), sets.end());
  std::string text;
  for (const std::string& set : sets) text += set + ";";
  return text;
}

// Texts the form must carry unchanged: the five characters XML escapes, text
// that looks escaped already, and characters beyond ASCII.
const std::vector<const char*> kTrickyTexts = {"plain",
                                               "a & b",
                                               "&amp;",
                                               "&lt;tag&gt;",
                                               "<tag attr=\"1\">'quoted'</tag>",
                                               "Gr\xC3\xB6\xC3\x9F" "e \xE2\x9C\x93 \xF0\x9F\x98\x80",
                                               ""};

TEST(KDNHashTableXml, ExactFormOfEachKind)
{
  StringTable strings;
  KDNHashTableUtil::Insert(new KDNHashTableStringValue("k", "a<b"), &strings, 1, 0);
  // The text in front shows that WriteToXml appends to its output and does not replace it.
  CATUnicodeString usXml("before:");
  ASSERT_EQ(S_OK, KDNHashTableUtil::WriteToXml(&strings, "table", &usXml));
  // The comparison is exact down to the uneven blanks around "=", so a change of spacing in the
  // writer shows here.
  EXPECT_EQ("before:<table><htStrAttr key= \"k\" value = \"a&lt;b\" /></table>", Narrow(usXml));

  ListTable lists;
  KDNHashTableStringListValue* pList = new KDNHashTableStringListValue("l");
  pList->AppendValue("x");
  pList->AppendValue("\"y\"");
  KDNHashTableUtil::Insert(pList, &lists, 1, 0);
  // Needed because the writer appends; without it the former table's text would stand in front.
  usXml.Reset();
  ASSERT_EQ(S_OK, KDNHashTableUtil::WriteToXml(&lists, "lists", &usXml));
  EXPECT_EQ(
      "<lists><htStrListAttr key= \"l\" ><entry value = \"x\" /><entry value = \"&quot;y&quot;\" />"
      "</htStrListAttr></lists>",
      Narrow(usXml));

  SetTable sets;
  KDNHashTableNvSetValue* pSet = new KDNHashTableNvSetValue("s", 100);
  pSet->SetValue("n", "it's");
  KDNHashTableUtil::Insert(pSet, &sets, 1, 0);
  usXml.Reset();
  ASSERT_EQ(S_OK, KDNHashTableUtil::WriteToXml(&sets, "sets", &usXml));
  // The apostrophe is escaped as well, although the values are written between double quotes.
  EXPECT_EQ("<sets><htNvSetAttr key= \"s\" ><entry name= \"n\" value = \"it&apos;s\" /></htNvSetAttr></sets>",
            Narrow(usXml));

  StringTable empty;
  usXml.Reset();
  ASSERT_EQ(S_OK, KDNHashTableUtil::WriteToXml(&empty, "none", &usXml));
  // A table without values still gives its element, opened and closed, so there is something to
  // load back.
  EXPECT_EQ("<none></none>", Narrow(usXml));
}

TEST(KDNHashTableXml, RoundTripKeepsEveryText)
{
  StringTable strings;
  ListTable lists;
  SetTable sets;
  for (size_t i = 0; i < kTrickyTexts.size(); i++) {
    // The prefix keeps each key from being empty, also for the last text, whose key is "key " with
    // a trailing blank.
    const CATUnicodeString usKey = CATUnicodeString("key ") + kTrickyTexts[i];
    KDNHashTableUtil::Insert(new KDNHashTableStringValue(usKey, kTrickyTexts[i]), &strings, 1, 0);
    KDNHashTableStringListValue* pList = new KDNHashTableStringListValue(usKey);
    // Each list gets all the texts. They differ from one another, so none is dropped as a
    // duplicate and the empty one is an entry too.
    for (const char* text : kTrickyTexts) pList->AppendValue(text);
    KDNHashTableUtil::Insert(pList, &lists, 1, 0);
    KDNHashTableNvSetValue* pSet = new KDNHashTableNvSetValue(usKey, 100);
    // A set refuses an empty name, so the last round leaves its set empty, which tests that case
    // as well. The value is the next text: in round 5 it is text 6, the empty one.
    if (*kTrickyTexts[i]) pSet->SetValue(kTrickyTexts[i], kTrickyTexts[(i + 1) % kTrickyTexts.size()]);
    KDNHashTableUtil::Insert(pSet, &sets, 1, 0);
  }

  // Each table in an element of its own, as the load registry saves them.
  CATUnicodeString usXml("<registry>");
  // The three tables go into one string one after the other, which works because the writer
  // appends. The order fixes which child is which below.
  ASSERT_EQ(S_OK, KDNHashTableUtil::WriteToXml(&strings, "strings", &usXml));
  ASSERT_EQ(S_OK, KDNHashTableUtil::WriteToXml(&lists, "lists", &usXml));
  ASSERT_EQ(S_OK, KDNHashTableUtil::WriteToXml(&sets, "sets", &usXml));
  usXml.Append("</registry>");

  CATIDOMElement_var spRoot = ParseRoot(usXml);
  ASSERT_FALSE(!spRoot);
  CATIDOMNodeList_var spChildren;
  ASSERT_EQ(S_OK, spRoot->GetChildNodes(spChildren));
  CATIDOMNode_var spStrings, spLists, spSets;
  // Child nodes count from 0, unlike the lists of the hash-table values, which count from 1.
  spChildren->Item(0, spStrings);
  spChildren->Item(1, spLists);
  spChildren->Item(2, spSets);

  StringTable stringsBack;
  ListTable listsBack;
  SetTable setsBack;
  ASSERT_EQ(S_OK, KDNHashTableUtil::LoadHtFromXml(&stringsBack, CATIDOMElement_var(spStrings)));
  ASSERT_EQ(S_OK, KDNHashTableUtil::LoadHtFromXml(&listsBack, CATIDOMElement_var(spLists)));
  ASSERT_EQ(S_OK, KDNHashTableUtil::LoadHtFromXml(&setsBack, CATIDOMElement_var(spSets)));
  // The loaded tables started empty, so equal content means that each entry came from the XML.
  EXPECT_EQ(Content(strings), Content(stringsBack));
  EXPECT_EQ(Content(lists), Content(listsBack));
  EXPECT_EQ(Content(sets), Content(setsBack));
  // Counted separately to show that the set without entries is written and read as well and not
  // skipped.
  EXPECT_EQ(kTrickyTexts.size(), static_cast<size_t>(setsBack.Size()));

  // Key hashes are made again from the keys read.
  KDNHashTableValue* pValue = nullptr;
  // The key holds the five characters "&amp;" as plain text. It is found just if they were escaped
  // once and read back once; decoding twice would leave a bare "&".
  EXPECT_EQ(S_OK, KDNHashTableUtil::Find("key &amp;", &stringsBack, &pValue, 0));
  EXPECT_EQ("&amp;", Narrow(static_cast<KDNHashTableStringValue*>(pValue)->GetValue()));
}

TEST(KDNHashTableXml, ControlCharactersAreDropped)
{
  StringTable strings;
  KDNHashTableUtil::Insert(new KDNHashTableStringValue("k\x01", "line one\nline two\ttab"), &strings, 1, 0);
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, KDNHashTableUtil::WriteToXml(&strings, "t", &usXml));
  StringTable back;
  ASSERT_EQ(S_OK, KDNHashTableUtil::LoadHtFromXml(&back, ParseRoot(usXml)));
  // The characters are removed with nothing in their place, so "one" and "line" run together. The
  // key loses its control character too and comes back as "k".
  EXPECT_EQ("k=line oneline twotab;", Content(back));
}

TEST(KDNHashTableXml, WriterRefusesWhatItCannotWrite)
{
  // A kind without an XML form.
  CATHashTabKDNHashTableIntListValue ints(KDNHashTableIntListValue::Hash, KDNHashTableIntListValue::Compare, 10);
  KDNHashTableUtil::Insert(new KDNHashTableIntListValue("i"), &ints, 1, 0);
  // On each refusal below this text must stay as it is, with no half-written element behind it.
  CATUnicodeString usXml("kept");
  EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(KDNHashTableUtil::WriteToXml(&ints, "t", &usXml)));
  EXPECT_EQ("kept", Narrow(usXml));
  // This table is not an OwningTable, so its values are removed here by hand.
  KDNHashTableUtil::RemoveAll(&ints, 1);

  // A table of mixed kinds, written as the kind of its first value.
  CATHashTabKDNHashTableValue mixed(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 10);
  // A table of the base type takes values of different kinds, which the typed tables would not.
  KDNHashTableUtil::Insert(new KDNHashTableStringValue("s", "v"), &mixed, 1, 0);
  KDNHashTableUtil::Insert(new KDNHashTableStringListValue("l"), &mixed, 1, 0);
  // The first value alone could be written, so the writer must not hand over text before all the
  // values have been accepted.
  EXPECT_TRUE(FAILED(KDNHashTableUtil::WriteToXml(&mixed, "t", &usXml)));
  EXPECT_EQ("kept", Narrow(usXml));
  KDNHashTableUtil::RemoveAll(&mixed, 1);

  // An element name that would break the document.
  StringTable strings;
  // The table is empty, so the name alone causes the refusal. The cases are no name, a blank,
  // characters that would close the tag, and a leading digit, which XML does not allow at the
  // start of a name.
  for (const char* name : {"", "a b", "x\"/><y", "1st"})
    EXPECT_EQ("AssertionFailedERR_1003",
              ErrorKey(KDNHashTableUtil::WriteToXml(&strings, name, &usXml))) << name;
  EXPECT_EQ("kept", Narrow(usXml));
}

class KDNHashTableXmlLoad : public KDNTraceTest {};

TEST_F(KDNHashTableXmlLoad, ValuesInTheTableWinAndListsKeepFirstArrival)
{
  StartTracing("ON1");
  StringTable strings;
  // Stored before the load, with a key that also occurs in the XML.
  KDNHashTableUtil::Insert(new KDNHashTableStringValue("a", "old"), &strings, 1, 0);
  // The input also has an unknown element, loose text and an element whose attributes come in
  // reverse order. The first two are skipped, and attributes are found by name.
  ASSERT_EQ(S_OK, KDNHashTableUtil::LoadHtFromXml(
                      &strings, ParseRoot("<t><htStrAttr key=\"a\" value=\"new\"/><other/>text"
                                          "<htStrAttr value=\"v\" key=\"b\"/></t>")));
  EXPECT_EQ("a=old;b=v;", Content(strings));
  // Searched for within the output, since the load may write other lines too.
  EXPECT_NE(std::string::npos,
            Output().find("KDNHashTableUtil::LoadStrHtAttributes -> Node with key:'a' is already loaded to session\n"));

  ListTable lists;
  KDNHashTableStringListValue* pKept = new KDNHashTableStringListValue("kept");
  pKept->AppendValue("mine");
  KDNHashTableUtil::Insert(pKept, &lists, 1, 0);
  ASSERT_EQ(S_OK, KDNHashTableUtil::LoadHtFromXml(
                      &lists, ParseRoot("<t><htStrListAttr key=\"l\"><entry value=\"x\"/><entry value=\"y\"/>"
                                    "<entry value=\"x\"/></htStrListAttr><htStrListAttr key=\"kept\">"
                                    "<entry value=\"theirs\"/></htStrListAttr></t>")));
  // The second "x" is dropped within the loaded list. The list already in the table is kept whole:
  // "theirs" is not merged into it.
  EXPECT_EQ("kept=mine;l=x,y;", Content(lists));
}

TEST(KDNHashTableXmlSets, RepeatedEmptyAndMissingNames)
{
  SetTable sets;
  ASSERT_EQ(S_OK, KDNHashTableUtil::LoadHtFromXml(
                      &sets, ParseRoot("<t><htNvSetAttr key=\"s\"><entry name=\"n\" value=\"1\"/>"
                                   "<entry name=\"n\" value=\"2\"/></htNvSetAttr><htNvSetAttr key=\"e\"/></t>")));
  // In a set the last value of a repeated name wins, "2" here, whereas a string list keeps the
  // first arrival. An element without entries still gives a set under its key.
  EXPECT_EQ("e={};s={n:2,};", Content(sets));

  // An entry without a name fails the load with the set's own error; the set
  // stays with what was set.
  SetTable broken;
  std::string parameter;
  HRESULT hr = KDNHashTableUtil::LoadHtFromXml(
      &broken,
      ParseRoot("<t><htNvSetAttr key=\"b\"><entry name=\"ok\" value=\"1\"/><entry value=\"2\"/></htNvSetAttr></t>"));
  EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(hr, &parameter));
  // The parameter is the text of the failed condition. It shows that the error comes from the set
  // and is passed up unchanged.
  EXPECT_EQ("usName.GetLengthInChar() > 0", parameter);
  // The load does not roll back: the entry read before the faulty one stays, and so does its set.
  EXPECT_EQ("b={ok:1,};", Content(broken));
}

TEST(KDNHashTableXmlSets, ElementsOfAnotherKindFailTheLoad)
{
  // String-list elements cannot go into a table of strings.
  StringTable strings;
  HRESULT hr = KDNHashTableUtil::LoadHtFromXml(
      &strings, ParseRoot("<t><htStrAttr key=\"a\" value=\"1\"/><htStrListAttr key=\"l\"/></t>"));
  std::string parameter;
  EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(hr, &parameter));
  EXPECT_EQ("pHashTable->CanHold(pAttribute)", parameter);
  // The element before the wrong one was loaded and stays, so a caller must not take a failed load
  // for an unchanged table.
  EXPECT_EQ("a=1;", Content(strings));

  SetTable sets;
  EXPECT_TRUE(FAILED(KDNHashTableUtil::LoadHtFromXml(&sets, ParseRoot("<t><htStrAttr key=\"a\" value=\"1\"/></t>"))));
  EXPECT_EQ(0, sets.Size());

  // A missing element and a missing table are reported as failures, with no access through the
  // null.
  EXPECT_TRUE(FAILED(KDNHashTableUtil::LoadHtFromXml(&sets, NULL_var)));
  EXPECT_TRUE(FAILED(KDNHashTableUtil::LoadHtFromXml(nullptr, ParseRoot("<t/>"))));
}

}  // namespace
