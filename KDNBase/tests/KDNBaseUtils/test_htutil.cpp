// Typed access to the hash tables by key.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "KDNFakeNodes.h"
#include "KDNHashTableCatBaseUnknownListValue.h"
#include "KDNHashTableCatBaseUnknownNvSetValue.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTablePsnNodeForUpdateValue.h"
#include "KDNHashTableSchemaElementBasePtrValue.h"
#include "KDNHashTableStringListValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNSchemaElementBase.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"

using kdn_test::Narrow;
using kdn_test::ErrorKey;
using kdn_test::OwningTable;

namespace {

// A schema element whose XML text can be made to fail on demand, so that both outcomes of a traced
// read can be provoked.
class FakeSchemaElement : public KDNSchemaElementBase {
 public:
  HRESULT InitFromElement(const CATIDOMElement_var&) override { return S_OK; }
  void Empty() override {}
  HRESULT ToXmlString(CATUnicodeString* pusXmlString) override
  {
    // Fails before the output is written, so the caller's text is untouched.
    if (m_bFails) return E_FAIL;
    *pusXmlString = "<form name=\"f\"/>";
    return S_OK;
  }
  // Public, because the tests switch it between two reads of the same stored element.
  bool m_bFails = false;
};

// Holds one owning table of each kind. The test framework builds a new fixture for each test, so
// the tables start empty and no test sees another's entries.
class KDNHtUtilTest : public KDNTraceTest {
 protected:
  OwningTable<CATHashTabKDNHashTableStringValue, KDNHashTableStringValue> m_Strings;
  OwningTable<CATHashTabKDNHashTableStringListValue, KDNHashTableStringListValue> m_Lists;
  OwningTable<CATHashTabKDNHashTableNvSetValue, KDNHashTableNvSetValue> m_Sets;
  OwningTable<CATHashTabKDNHashTableCatBaseUnknownValue, KDNHashTableCatBaseUnknownValue> m_Objects;
  OwningTable<CATHashTabKDNHashTableCatBaseUnknownListValue, KDNHashTableCatBaseUnknownListValue> m_ObjectLists;
  OwningTable<CATHashTabKDNHashTableCatBaseUnknownNvSetValue, KDNHashTableCatBaseUnknownNvSetValue> m_ObjectSets;
  OwningTable<CATHashTabKDNHashTableSchemaElementBasePtrValue, KDNHashTableSchemaElementBasePtrValue> m_Elements;
  OwningTable<CATHashTabKDNHashTablePsnNodeForUpdateValue, KDNHashTablePsnNodeForUpdateValue> m_Records;
};

TEST_F(KDNHtUtilTest, EmptyKeysAndNamesAreRefusedAndChangeNothing)
{
  CATUnicodeString usValue;
  CATBaseUnknown_var spValue;
  CATListValCATUnicodeString strings;
  CATListValCATBaseUnknown_var objects;
  KDNPsnNodeForUpdate record(NULL_var);
  KDNSchemaElementBase* pElement = nullptr;
  FakeSchemaElement element;
  // Stays empty and serves as a source argument alone, so a plain table without clean-up is
  // enough.
  CATHashTabKDNHashTableStringValue entries(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 4);

  // Each pair holds a call and the condition it must violate. The lambdas put the calls off until
  // the loop, and the conditions are the source text of the checks, so renaming a parameter in the
  // checked functions changes the expected text.
  const std::vector<std::pair<std::function<HRESULT()>, const char*>> cases = {
      {[&] { return KDNHtUtil::GetValue(m_Strings, "", &usValue); }, "usKey != \"\""},
      {[&] { return KDNHtUtil::GetValue(m_Objects, "", &spValue); }, "usKey != \"\""},
      {[&] { return KDNHtUtil::GetValue(m_Sets, "", "n", &usValue); }, "usKey != \"\""},
      {[&] { return KDNHtUtil::GetValue(m_Sets, "k", "", &usValue); }, "usNvKey != \"\""},
      {[&] { return KDNHtUtil::GetValue(m_ObjectSets, "k", "", &spValue); }, "usNvKey != \"\""},
      {[&] { return KDNHtUtil::GetValue(m_Records, "", &record); }, "usKey != \"\""},
      {[&] { return KDNHtUtil::GetValue(m_Elements, "", &pElement); }, "usKey != \"\""},
      {[&] { return KDNHtUtil::GetValue(m_Lists, "", &strings); }, "usKey != \"\""},
      {[&] { return KDNHtUtil::GetValues(m_ObjectLists, "", &objects); }, "usKey != \"\""},
      {[&] { return KDNHtUtil::GetNvSetData(m_ObjectSets, "", &strings, &objects); }, "usKey != \"\""},
      {[&] { return KDNHtUtil::SetValue("", "v", &m_Strings); }, "usKey != \"\""},
      {[&] { return KDNHtUtil::SetValue("", spValue, &m_Objects); }, "usKey != \"\""},
      {[&] { return KDNHtUtil::SetValue("", record, &m_Records); }, "usKey != \"\""},
      {[&] { return KDNHtUtil::SetValue("", &element, &m_Elements); }, "usKey != \"\""},
      {[&] { return KDNHtUtil::SetValue("", strings, &m_Lists); }, "usKey != \"\""},
      {[&] { return KDNHtUtil::SetValue("", "n", "v", &m_Sets); }, "usKey != \"\""},
      {[&] { return KDNHtUtil::SetValue("k", "", "v", &m_Sets); }, "usNvKey != \"\""},
      {[&] { return KDNHtUtil::SetValue("k", "", spValue, &m_ObjectSets); }, "usNvKey != \"\""},
      {[&] { return KDNHtUtil::SetValue("", entries, &m_Sets); }, "usKey != \"\""},
      {[&] { return KDNHtUtil::AddValue("", spValue, &m_ObjectLists); }, "usKey != \"\""},
      {[&] { return KDNHtUtil::ReplaceValues("", objects, &m_ObjectLists); }, "usKey != \"\""},
      {[&] { return KDNHtUtil::SetValue("k", "v", static_cast<CATHashTabKDNHashTableStringValue*>(nullptr)); },
       "pHt != NULL"},
      {[&] { return KDNHtUtil::GetValue(m_Strings, "k", static_cast<CATUnicodeString*>(nullptr)); },
       "pusValue != NULL"},
      {[&] { return KDNHtUtil::HtToString(m_Strings, nullptr); }, "pusHtContent != NULL"},
      {[&] { return KDNHtUtil::CopyHashtable(m_Strings, nullptr); }, "pToHt != NULL"},
  };
  for (size_t i = 0; i < cases.size(); i++) {
    std::string parameter;
    EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(cases[i].first(), &parameter)) << "case " << i;
    EXPECT_EQ(cases[i].second, parameter) << "case " << i;
  }
  // Some refused writes had a good key and an empty name. The zero sizes show that they did not
  // leave an empty set behind under "k".
  for (const CATHashTabKDNHashTableValue* pTable :
       std::initializer_list<const CATHashTabKDNHashTableValue*>{&m_Strings, &m_Lists, &m_Sets, &m_Objects,
                                                                 &m_ObjectLists, &m_ObjectSets, &m_Elements,
                                                                 &m_Records})
    EXPECT_EQ(0, pTable->Size());

  // The pointer form of the set read gives null and a trace line, no error.
  StartTracing("ON1");
  EXPECT_EQ(nullptr, KDNHtUtil::GetValue(m_Sets, ""));
  // A null result could also mean an absent key, so the trace line is what tells the empty key
  // apart.
  EXPECT_NE(std::string::npos, Output().find(" -> error: key is '' !\n"));
}

TEST_F(KDNHtUtilTest, AbsentKeysArePlainFailuresExceptForObjectLists)
{
  CATUnicodeString usValue("before");
  CATBaseUnknown_var spValue;
  // The index 5 is the mark that a failed read leaves the record alone.
  KDNPsnNodeForUpdate record(NULL_var, 5);
  KDNSchemaElementBase* pElement = nullptr;
  // With this set in place a missing name inside an existing set can be told from a missing set;
  // both must fail in the same way.
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("set", "name", "v", &m_Sets));

  for (HRESULT hr : {KDNHtUtil::GetValue(m_Strings, "k", &usValue), KDNHtUtil::GetValue(m_Objects, "k", &spValue),
                     KDNHtUtil::GetValue(m_Sets, "k", "name", &usValue),
                     KDNHtUtil::GetValue(m_Sets, "set", "other", &usValue), KDNHtUtil::GetValue(m_Records, "k", &record),
                     KDNHtUtil::GetValue(m_Elements, "k", &pElement)}) {
    EXPECT_TRUE(FAILED(hr));
    // An empty error key means a failure without a message. Callers can take a miss as an ordinary
    // answer and need not report it.
    EXPECT_EQ("", ErrorKey(hr));
  }
  EXPECT_EQ("before", Narrow(usValue));
  EXPECT_EQ(5, record.GetIndex());
  EXPECT_EQ(nullptr, KDNHtUtil::GetValue(m_Sets, "k"));

  // Lists are emptied even when the key is absent.
  CATListValCATUnicodeString strings;
  // Put in to show that lists differ from single values, which keep their old content on a miss.
  strings.Append("stale");
  HRESULT hr = KDNHtUtil::GetValue(m_Lists, "k", &strings);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ("", ErrorKey(hr));
  EXPECT_EQ(0, strings.Size());

  CATListValCATBaseUnknown_var objects;
  objects.Append(NULL_var);
  std::string parameter;
  // For object lists an absent key is an internal error that names the failed call, unlike the
  // plain failure of the other reads. The output list is emptied all the same.
  EXPECT_EQ("HResultFailedERR_1001",
            ErrorKey(KDNHtUtil::GetValues(m_ObjectLists, "k", &objects), &parameter));
  EXPECT_EQ("KDNHashTableUtil::Find", parameter);
  EXPECT_EQ(0, objects.Size());
}

TEST_F(KDNHtUtilTest, OverwritingAndAddOnlyStores)
{
  // 9 is neither of the two answers, so a flag that is not written would be noticed.
  unsigned char bKeyExisted = 9;
  CATUnicodeString usOld("none");
  // The argument 1 allows overwriting. The key is new here, so the flag becomes 0.
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("k", "1", &m_Strings, 1, &bKeyExisted, &usOld));
  EXPECT_EQ(0, bKeyExisted);
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("k", "2", &m_Strings, 1, &bKeyExisted, &usOld));
  EXPECT_EQ(1, bKeyExisted);
  // The old text is that of the value just replaced: the second store delivers "1", not "2".
  EXPECT_EQ("1", Narrow(usOld));
  EXPECT_EQ(1, m_Strings.Size());

  // Add-only under a taken key: an internal error; the stored value stays.
  std::string parameter;
  // With 0 the store may add but not replace.
  EXPECT_EQ("HResultFailedERR_1001", ErrorKey(KDNHtUtil::SetValue("k", "3", &m_Strings, 0, &bKeyExisted, &usOld),
                                             &parameter));
  EXPECT_EQ("KDNHashTableUtil::SetAdd", parameter);
  // The flag and the old text are delivered even though the store fails, so a caller can tell what
  // is in the way.
  EXPECT_EQ(1, bKeyExisted);
  EXPECT_EQ("2", Narrow(usOld));
  CATUnicodeString usValue;
  ASSERT_EQ(S_OK, KDNHtUtil::GetValue(m_Strings, "k", &usValue));
  EXPECT_EQ("2", Narrow(usValue));

  // Without a key-existed flag no old text is delivered.
  usOld = "none";
  EXPECT_TRUE(FAILED(KDNHtUtil::SetValue("k", "3", &m_Strings, 0, nullptr, &usOld)));
  EXPECT_EQ("none", Narrow(usOld));

  // Add-only under a free key succeeds and reports that nothing was there.
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("new", "4", &m_Strings, 0, &bKeyExisted));
  EXPECT_EQ(0, bKeyExisted);

  // Objects: the same rules; the table shares the object.
  KDNIPdmObjNode_var spNode = KDNFakePdmObjNode::Make("Part A", "a");
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("o", spNode, &m_Objects));
  EXPECT_EQ("HResultFailedERR_1001",
            ErrorKey(KDNHtUtil::SetValue("o", NULL_var, &m_Objects, 0, &bKeyExisted, &usOld)));
  // The old value of an object table is delivered as text, here the display name of the node.
  EXPECT_EQ("Part A", Narrow(usOld));
  CATBaseUnknown_var spRead;
  ASSERT_EQ(S_OK, KDNHtUtil::GetValue(m_Objects, "o", &spRead));
  EXPECT_TRUE(spRead == spNode);

  // String lists always overwrite.
  CATListValCATUnicodeString strings;
  strings.Append("a");
  strings.Append("a");
  // This overload has no overwrite argument; the fourth one is the key-existed flag.
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("l", strings, &m_Lists));
  strings.RemoveAll();
  strings.Append("b");
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("l", strings, &m_Lists, &bKeyExisted));
  EXPECT_EQ(1, bKeyExisted);
  CATListValCATUnicodeString read;
  ASSERT_EQ(S_OK, KDNHtUtil::GetValue(m_Lists, "l", &read));
  // One entry means that the former list was replaced. Had it been extended, "a" would still be
  // there.
  ASSERT_EQ(1, read.Size());
  EXPECT_EQ("b", Narrow(read[1]));
}

TEST_F(KDNHtUtilTest, TraceLinesOfReadsAndOfAFailedStore)
{
  StartTracing("ON1");
  // Tracing is on already, yet this store adds no line to the output expected below: a successful
  // write without the trace flag is silent.
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("k", "v", &m_Strings));
  CATUnicodeString usValue;
  KDNHtUtil::GetValue(m_Strings, "k", &usValue, 1);
  // The miss is shown with '' although usValue still holds "v" from the read before, since a miss
  // does not touch it. The third read finds its key but has the flag off, so it leaves no line.
  KDNHtUtil::GetValue(m_Strings, "x", &usValue, 1);
  KDNHtUtil::GetValue(m_Strings, "k", &usValue, 0);
  EXPECT_EQ("KDNHtUtil::GetValue -> found 'k' -> 'v'\nKDNHtUtil::GetValue -> did not find 'x' -> ''\n", Output());

  // The misses of the other reads, each with its own line; none without the
  // trace flag.
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("k", "a", "1", &m_Sets));
  KDNIPdmObjNode_var spNode = KDNFakePdmObjNode::Make("Part A", "a");
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("o", "left", spNode, &m_ObjectSets));
  CATBaseUnknown_var spRead;
  CATListValCATUnicodeString names;
  CATListValCATBaseUnknown_var objects;
  struct Miss {
    // Takes the trace flag as its argument, so that the same read can run once silently and once
    // traced.
    std::function<void(unsigned char)> Read;
    const char* pcScope;  // the scope prefix the line starts with, or "" for none
    const char* pcLine;
  };
  // Each row needs its own reason to miss. "absent" has no entry at all, while "k" and "o" exist
  // and lack the name "zz", so the line must say which of the two keys was not found.
  const Miss Misses[] = {
      {[&](unsigned char b) { KDNHtUtil::GetValue(m_Sets, "absent", "a", &usValue, b); }, "",
       "KDNHtUtil::GetValue -> did not find usKey:'absent' -> ''\n"},
      {[&](unsigned char b) { KDNHtUtil::GetValue(m_Sets, "k", "zz", &usValue, b); }, "",
       "KDNHtUtil::GetValue -> did not find usNvKey:'zz' -> ''\n"},
      {[&](unsigned char b) { KDNHtUtil::GetValue(m_ObjectSets, "absent", "left", &spRead, b); }, "",
       "KDNHtUtil::GetValue -> (BaseUnk) did not find usKey:'absent' -> ''\n"},
      {[&](unsigned char b) { KDNHtUtil::GetValue(m_ObjectSets, "o", "zz", &spRead, b); }, "",
       "KDNHtUtil::GetValue -> (BaseUnk) did not find usNvKey:'zz' -> ''\n"},
      {[&](unsigned char b) { KDNHtUtil::GetValues(m_ObjectLists, "absent", &objects, b); }, "",
       "KDNHtUtil::GetValues -> did not find attribute with key 'absent' !\n"},
      {[&](unsigned char b) { KDNHtUtil::GetNvSetData(m_ObjectSets, "absent", &names, nullptr, b); },
       "KDNHtUtil::GetNvSetData:", " -> did not find usKey:'absent' -> ''\n"},
      {[&](unsigned char b) { KDNHtUtil::GetValue(m_Sets, "absent", b); }, "KDNHtUtil::GetValue:",
       " -> did not find usKey:'absent' -> ''\n"},
  };
  for (const Miss& m : Misses) {
    SCOPED_TRACE(m.pcLine);
    // Drops what earlier rows left, so a line found below comes from this row.
    Output();
    m.Read(0);
    // Just the line in question must be missing; other output would not count as a fault.
    EXPECT_EQ(std::string::npos, Output().find(m.pcLine));
    m.Read(1);
    const std::string traced = Output();
    const size_t at = traced.find(m.pcLine);
    ASSERT_NE(std::string::npos, at) << traced;
    if (*m.pcScope) {
      // Finds the start of the line that holds the match: one past the last line break before it,
      // or 0 when the match is in the first line. In "x\nscope: -> y" with the match at "->" it
      // gives 2.
      const size_t lineStart = traced.rfind('\n', at) == std::string::npos ? 0 : traced.rfind('\n', at) + 1;
      // Compares as many characters as the prefix has, so whatever stands between the prefix and
      // the fragment is left open.
      EXPECT_EQ(0u, traced.compare(lineStart, strlen(m.pcScope), m.pcScope)) << traced;
    }
  }

  // The store-failed line is written whatever the trace flag; the internal
  // error's own line only with it.
  KDNHtUtil::SetValue("k", "w", &m_Strings, 0);
  // The line tells the key, the refused value, the reason and the failed call, and nothing else is
  // written.
  EXPECT_EQ("KDNHtUtil::SetValue -> 'k' -> 'w' (!bOverwriteIfExists) -> KDNHashTableUtil::SetAdd !\n", Output());
  // The same failing store with the trace flag, the last argument, set to 1. Key and value are
  // unchanged, so the additional lines come from the flag.
  KDNHtUtil::SetValue("k", "w", &m_Strings, 0, nullptr, nullptr, 1);
  const std::string traced = Output();
  EXPECT_NE(std::string::npos, traced.find("KDNHashTableUtil::SetAdd -> hashtable value with key 'k' is already in hash table\n"));
  // Compared up to the bracket alone; what follows it is left open.
  EXPECT_NE(std::string::npos, traced.find("KDNHashTableUtil::SetAdd : HRESULT FAILED -> ERROR ( "));
}

TEST_F(KDNHtUtilTest, NameValueSets)
{
  // The first name stored under a key creates the set; later ones go into the same set.
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("k", "a", "1", &m_Sets));
  // This overload returns the stored set itself, not a copy. The pointer taken here sees the later
  // writes, and its size goes from 1 to 2.
  KDNHashTableNvSetValue* pSet = KDNHtUtil::GetValue(m_Sets, "k");
  ASSERT_NE(nullptr, pSet);
  EXPECT_EQ(1, pSet->Size());
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("k", "a", "2", &m_Sets));
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("k", "b", "3", &m_Sets));
  EXPECT_EQ(2, pSet->Size());
  CATUnicodeString usValue;
  ASSERT_EQ(S_OK, KDNHtUtil::GetValue(m_Sets, "k", "a", &usValue));
  EXPECT_EQ("2", Narrow(usValue));

  // The whole set becomes a copy of a string table.
  OwningTable<CATHashTabKDNHashTableStringValue, KDNHashTableStringValue> entries;
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("c", "9", &entries));
  // The set under "k" is refilled and not exchanged for a new object, so pSet may still be used. A
  // name that the table lacks, such as "a", is gone.
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("k", entries, &m_Sets));
  EXPECT_EQ(1, pSet->Size());
  EXPECT_TRUE(FAILED(KDNHtUtil::GetValue(m_Sets, "k", "a", &usValue)));
  // Without a set under the key, one is created from the table.
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("fresh", entries, &m_Sets));
  ASSERT_EQ(S_OK, KDNHtUtil::GetValue(m_Sets, "fresh", "c", &usValue));
  EXPECT_EQ("9", Narrow(usValue));

  // Object sets: names come without values when no values list is given.
  KDNIPdmObjNode_var spNode = KDNFakePdmObjNode::Make("Part A", "a");
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("o", "left", spNode, &m_ObjectSets));
  // A null object is stored under its name, which is why two names are expected below.
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("o", "right", NULL_var, &m_ObjectSets));
  CATBaseUnknown_var spRead;
  ASSERT_EQ(S_OK, KDNHtUtil::GetValue(m_ObjectSets, "o", "left", &spRead));
  EXPECT_TRUE(spRead == spNode);
  CATListValCATUnicodeString names;
  // The values output may be null, while an absent key still fails.
  ASSERT_EQ(S_OK, KDNHtUtil::GetNvSetData(m_ObjectSets, "o", &names, nullptr));
  EXPECT_EQ(2, names.Size());
  EXPECT_TRUE(FAILED(KDNHtUtil::GetNvSetData(m_ObjectSets, "absent", &names, nullptr)));
}

TEST_F(KDNHtUtilTest, ObjectLists)
{
  KDNIPdmObjNode_var spA = KDNFakePdmObjNode::Make("A", "a");
  KDNIPdmObjNode_var spB = KDNFakePdmObjNode::Make("B", "b");
  ASSERT_EQ(S_OK, KDNHtUtil::AddValue("k", spA, &m_ObjectLists));
  // The same object is added twice and both entries stay. These lists do not drop repetitions,
  // unlike the appended string lists.
  ASSERT_EQ(S_OK, KDNHtUtil::AddValue("k", spA, &m_ObjectLists));
  CATListValCATBaseUnknown_var objects;
  ASSERT_EQ(S_OK, KDNHtUtil::GetValues(m_ObjectLists, "k", &objects));
  EXPECT_EQ(2, objects.Size());

  CATListValCATBaseUnknown_var none;
  // An empty list is stored as such. The key then exists, and reading it succeeds with no objects,
  // where an absent key would be an error.
  ASSERT_EQ(S_OK, KDNHtUtil::ReplaceValues("empty", none, &m_ObjectLists));
  ASSERT_EQ(S_OK, KDNHtUtil::GetValues(m_ObjectLists, "empty", &objects));
  EXPECT_EQ(0, objects.Size());

  // Adding a table's content extends the lists, never replaces them.
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("k", spB, &m_Objects));
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("other", spB, &m_Objects));
  // Each object goes to the end of the list with the same key: "k" had two entries and gets spB as
  // its third. "other" had no list, so one is made.
  ASSERT_EQ(S_OK, KDNHtUtil::AddHashtableContent(m_Objects, &m_ObjectLists));
  ASSERT_EQ(S_OK, KDNHtUtil::GetValues(m_ObjectLists, "k", &objects));
  ASSERT_EQ(3, objects.Size());
  EXPECT_TRUE(objects[3] == spB);
  ASSERT_EQ(S_OK, KDNHtUtil::GetValues(m_ObjectLists, "other", &objects));
  EXPECT_EQ(1, objects.Size());
}

TEST_F(KDNHtUtilTest, SchemaElementsArePointedToNotOwned)
{
  // Lives on the stack and ends with the test body, before the fixture's table does. The table
  // must therefore neither delete the element nor touch it during its own clean-up.
  FakeSchemaElement element;
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("f", &element, &m_Elements));
  // Storing a null pointer is accepted; it is the read that refuses it, further down.
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("null", static_cast<KDNSchemaElementBase*>(nullptr), &m_Elements));

  // An output that already points somewhere is refused before any look-up.
  KDNSchemaElementBase* pElement = &element;
  // The counter of failed look-ups is noted first. "absent" would raise it, so an unchanged count
  // proves that the output pointer was checked before the search.
  const int notFound = KDNHashTableUtil::s_NbNotFound;
  std::string parameter;
  EXPECT_EQ("AssertionFailedERR_1003",
            ErrorKey(KDNHtUtil::GetValue(m_Elements, "absent", &pElement), &parameter));
  EXPECT_EQ("*ppSchemaElementBaseValue == NULL", parameter);
  EXPECT_EQ(notFound, KDNHashTableUtil::s_NbNotFound);

  // The output must be null before each read. This is why the variable is reset time and again in
  // this test.
  pElement = nullptr;
  EXPECT_EQ("AssertionFailedERR_1003",
            ErrorKey(KDNHtUtil::GetValue(m_Elements, "null", &pElement), &parameter));
  // The key is found, but its pointer is null, and that is reported as an error so that success
  // guarantees a usable element.
  EXPECT_EQ("(*ppSchemaElementBaseValue) != NULL", parameter);

  // A failing XML text only shows in the trace; the read succeeds.
  StartTracing("ON1");
  // Makes the XML text fail, which is needed for the trace line alone. The read itself must still
  // deliver the element.
  element.m_bFails = true;
  pElement = nullptr;
  ASSERT_EQ(S_OK, KDNHtUtil::GetValue(m_Elements, "f", &pElement, 1));
  EXPECT_EQ(&element, pElement);
  element.m_bFails = false;
  pElement = nullptr;
  // Discards the lines of the failed rendering, so that the next search looks at the good read
  // alone.
  Output();
  ASSERT_EQ(S_OK, KDNHtUtil::GetValue(m_Elements, "f", &pElement, 1));
  EXPECT_NE(std::string::npos, Output().find(" -> found 'f' -> '<form name=\"f\"/>'\n"));

  // The failed rendering is an internal-error line: levels 2 and T, which
  // write no ordinary line, show it too.
  for (const char* level : {"ON2", "ONT"}) {
    SCOPED_TRACE(level);
    // Switches to another level within the same test; the Output call after it drops whatever was
    // left from before.
    StartTracing(level);
    Output();
    element.m_bFails = true;
    pElement = nullptr;
    ASSERT_EQ(S_OK, KDNHtUtil::GetValue(m_Elements, "f", &pElement, 1));
    const std::string traced = Output();
    // The failed call is named in the line, whereas the ordinary line of a found key must be
    // absent at these levels.
    EXPECT_NE(std::string::npos, traced.find("(*ppSchemaElementBaseValue)->ToXmlString")) << traced;
    EXPECT_EQ(std::string::npos, traced.find(" -> found 'f'")) << traced;
  }
  element.m_bFails = false;
}

TEST_F(KDNHtUtilTest, UpdateRecordsAreCopiedInAndOut)
{
  KDNPsnNodeForUpdate record(NULL_var, 7);
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("r", record, &m_Records));
  // Changed after the store. The read must still give 7, so the table holds a copy and not a
  // reference to the caller's record.
  record.SetIndex(8);
  KDNPsnNodeForUpdate read(NULL_var);
  ASSERT_EQ(S_OK, KDNHtUtil::GetValue(m_Records, "r", &read));
  EXPECT_EQ(7, read.GetIndex());
}

TEST_F(KDNHtUtilTest, ParameterListOfTheSoapClient)
{
  // Old text in the output shows that it is replaced, also when the table has nothing to put
  // there.
  CATUnicodeString usContent("stale");
  ASSERT_EQ(S_OK, KDNHtUtil::HtToString(m_Strings, &usContent));
  EXPECT_EQ("", Narrow(usContent));

  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("action", "login", &m_Strings));
  ASSERT_EQ(S_OK, KDNHtUtil::HtToString(m_Strings, &usContent));
  EXPECT_EQ("action=login", Narrow(usContent));

  // A value may hold "=" (the program splits at the first one).
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("url", "http://h/?a=b & c", &m_Strings));
  ASSERT_EQ(S_OK, KDNHtUtil::HtToString(m_Strings, &usContent));
  // "=" joins name and value and "|" joins the pairs, with none at the end. The exact text also
  // fixes the order in which these two keys come out of the table.
  EXPECT_EQ("action=login|url=http://h/?a=b & c", Narrow(usContent));

  // Pairs the program would split wrongly are refused with a message naming
  // the name or value and the separator in it, and nothing is sent.
  struct Refused {
    const char* key;
    const char* value;
    // The text that the message must quote: the name in the first two cases, the value in the
    // third.
    const char* named;
    const char* separator;
  };
  // A pair "a=b" with value 1 would read "a=b=1" and split at the first "=" into "a" and "b=1". A
  // "|" cuts a pair in two wherever it stands: "c=x|y" would become "c=x" and "y". So "=" is
  // refused in names and "|" in both.
  for (const Refused& c : {Refused{"a=b", "1", "a=b", "="}, Refused{"a|b", "1", "a|b", "|"},
                           Refused{"c", "x|y", "x|y", "|"}}) {
    // A new table for each case, because a refused pair stays in its table and would fail the
    // following cases too.
    OwningTable<CATHashTabKDNHashTableStringValue, KDNHashTableStringValue> table;
    // A good pair goes in as well, so the refusal has to cover the whole list and not just the
    // faulty pair.
    ASSERT_EQ(S_OK, KDNHtUtil::SetValue("first", "ok", &table));
    ASSERT_EQ(S_OK, KDNHtUtil::SetValue(c.key, c.value, &table));
    usContent = "stale";
    const HRESULT hr = KDNHtUtil::HtToString(table, &usContent);
    std::string named;
    EXPECT_EQ("KDNMessageUtil.ValueContainsSeparator_1312", ErrorKey(hr, &named)) << c.key;
    EXPECT_EQ(c.named, named) << c.key;
    // The second parameter of the message is the separator that was found; the first, read above,
    // is the offending text.
    EXPECT_EQ(c.separator, kdn_test::ErrorParameter(hr, 2)) << c.key;
    // The output is emptied on refusal: neither the old text nor the good pair "first=ok" may
    // remain to be sent.
    EXPECT_EQ("", Narrow(usContent)) << c.key;
  }
}

TEST_F(KDNHtUtilTest, CopyIsDeepAndReplacesTheTarget)
{
  OwningTable<CATHashTabKDNHashTableStringValue, KDNHashTableStringValue> target;
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("old", "x", &target));
  // The source is still empty, and copying it empties the target. A copy replaces and does not
  // merge.
  ASSERT_EQ(S_OK, KDNHtUtil::CopyHashtable(m_Strings, &target));
  EXPECT_EQ(0, target.Size());

  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("a", "1", &m_Strings));
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("b", "2", &m_Strings));
  ASSERT_EQ(S_OK, KDNHtUtil::CopyHashtable(m_Strings, &target));
  ASSERT_EQ(2, target.Size());
  // Changes the source after the copy. The target must still say "1", which it could not if the
  // two tables shared their value objects.
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("a", "changed", &m_Strings));
  CATUnicodeString usValue;
  ASSERT_EQ(S_OK, KDNHtUtil::GetValue(target, "a", &usValue));
  EXPECT_EQ("1", Narrow(usValue));

  // Copying a table onto itself keeps it.
  ASSERT_EQ(S_OK, KDNHtUtil::CopyHashtable(target, &target));
  // Clearing the target before reading the source would empty both here, since they are the same
  // table.
  EXPECT_EQ(2, target.Size());
}

}  // namespace
