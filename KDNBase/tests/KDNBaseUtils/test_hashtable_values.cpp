// The typed hash-table values: key hash, equality, and the payload of each kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNCustomSyncInfo.h"
#include "KDNFakeNodes.h"
#include "KDNHashTableCatBaseUnknownListValue.h"
#include "KDNHashTableCatBaseUnknownNvSetValue.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableCustomSyncInfoValue.h"
#include "KDNHashTableFileStructureInfoValue.h"
#include "KDNHashTableIntListValue.h"
#include "KDNHashTableNodeAttributePtrValue.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTablePsnNodeForUpdateValue.h"
#include "KDNHashTableStringListValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNNodeAttr.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"

using kdn_test::Narrow;
using kdn_test::ErrorKey;

namespace {

// Runs the string's own %= on a start value that is not zero. The pinned 0 for the empty key shows
// that the operator replaces h and does not mix the old number into the hash.
unsigned int KeyHash(const CATUnicodeString& iKey)
{
  unsigned int h = 12345;
  h %= iKey;
  return h;
}

// The hash over the narrow form, byte by byte, as signed bytes.
unsigned int ReferenceHash(const CATUnicodeString& iKey)
{
  // The sum is unsigned, so it wraps modulo 2^32 by definition. "abc" runs 97, then 97 * 65599 +
  // 98 = 6363201, then 6363201 * 65599 + 99, which leaves 807794786 after the wrap. This is the
  // number pinned in the first test.
  unsigned int h = 0;
  // The cast to signed char is spelled out because the sign of plain char depends on the platform.
  // Byte 0xC3 becomes -61 and is added as 2^32 - 61.
  for (const char* p = iKey.ConvertToChar(); *p; ++p) h = h * 65599u + static_cast<unsigned int>(static_cast<signed char>(*p));
  return h;
}

TEST(KDNHashTableKeyHash, PinnedValuesAndTheNarrowForm)
{
  EXPECT_EQ(0u, KeyHash(""));
  EXPECT_EQ(807794786u, KeyHash("abc"));
  // Upper and lower case are different keys, so no caller may count on folding.
  EXPECT_NE(KeyHash("abc"), KeyHash("ABC"));
  // Bytes 0x80..0xFF count negative: "ä" is C3 A4 in the narrow form.
  EXPECT_EQ((0xC3u - 256u) * 65599u + (0xA4u - 256u), KeyHash("\xC3\xA4"));

  // Keys beyond ASCII hash as their narrow form does: two-, three- and
  // four-byte characters, and an unpaired surrogate (written as U+FFFD).
  std::u16string lone = u"x";
  // 0xD800 opens a surrogate pair and 'y' cannot close it, so the string holds half a character.
  // It is built from UTF-16 units because well-formed UTF-8 has no form for it.
  lone.push_back(char16_t(0xD800));
  lone.push_back(u'y');
  // The literal is broken before "e" because a hex escape takes every hex digit that follows, and
  // "\x9Fe" would be one escape.
  const std::vector<CATUnicodeString> keys = {
      CATUnicodeString("Gr\xC3\xB6\xC3\x9F" "e"), CATUnicodeString("\xE2\x9C\x93 ok"),
      CATUnicodeString("\xF0\x9F\x98\x80"), CATUnicodeString(std::u16string_view(lone))};
  for (const CATUnicodeString& key : keys) EXPECT_EQ(ReferenceHash(key), KeyHash(key)) << Narrow(key);

  // Long keys, ASCII throughout or with one wider character at any place.
  for (size_t length : {3u, 4u, 5u, 8u, 13u, 40u}) {
    std::string ascii;
    // The characters run from '0' (48) to at most 48 + 74 = 122, 'z', so all are ASCII. 11 and 75
    // share no factor, so no character repeats within 40 places and a skipped or swapped one shows
    // in the hash.
    for (size_t i = 0; i < length; ++i) ascii.push_back(static_cast<char>('0' + (i * 11) % 75));
    EXPECT_EQ(ReferenceHash(ascii.c_str()), KeyHash(ascii.c_str())) << ascii;
    // The bound is inclusive: at == length puts the wide character behind the last ASCII one. The
    // character is inserted, not exchanged, so all the ASCII text stays around it.
    for (size_t at = 0; at <= length; ++at) {
      for (const char* wide : {"\xC3\xA4", "\xE2\x9C\x93", "\xF0\x9F\x98\x80"}) {
        const std::string text = ascii.substr(0, at) + wide + ascii.substr(at);
        EXPECT_EQ(ReferenceHash(text.c_str()), KeyHash(text.c_str())) << text;
      }
    }
  }

  KDNHashTableStringValue value("abc");
  // The value's hash must be the same number as the string's, both from the method and from the
  // static function handed to the tables. Otherwise a look-up would search under another hash than
  // the insert used.
  EXPECT_EQ(807794786u, value.GetKeyHash());
  EXPECT_EQ(807794786u, KDNHashTableValue::Hash(&value));
}

TEST(KDNHashTableValue, EqualityIsByKeyAlone)
{
  KDNHashTableStringValue a("k", "one");
  // Another class than a, with the same key and no payload. It still has to compare equal, since
  // neither kind nor content takes part.
  KDNHashTableStringListValue b("k");
  KDNHashTableStringValue c("other", "one");
  // "bbb0" and "AaAo" share their hash.
  KDNHashTableStringValue d("bbb0");
  KDNHashTableStringValue e("AaAo");
  // An assertion, because the checks of d and e below prove something only while the hashes
  // collide: equality has to look at the key text, not just at its hash.
  ASSERT_EQ(d.GetKeyHash(), e.GetKeyHash());

  EXPECT_TRUE(a == b);
  EXPECT_EQ(0, KDNHashTableValue::Compare(&a, &b));
  EXPECT_TRUE(a != c);
  // The 1 means "different" and gives no order: "k" against "other" and "bbb0" against "AaAo" both
  // yield it, although the first sorts before and the second after. Compare is therefore no use
  // for sorting.
  EXPECT_EQ(1, KDNHashTableValue::Compare(&a, &c));
  EXPECT_FALSE(d == e);
  EXPECT_EQ(1, KDNHashTableValue::Compare(&d, &e));
  // A null on either side gives -2, which is distinct from both equal (0) and different (1).
  EXPECT_EQ(-2, KDNHashTableValue::Compare(&a, nullptr));
  EXPECT_EQ(-2, KDNHashTableValue::Compare(nullptr, &a));

  EXPECT_EQ(1, a.IsAKindOf("KDNHashTableStringValue"));
  EXPECT_EQ(0, b.IsAKindOf("KDNHashTableStringValue"));
  EXPECT_EQ(1, b.IsAKindOf("KDNHashTableStringListValue"));
}

TEST(KDNHashTableValue, ValueToStringOfEachKind)
{
  // The start text shows that a kind without a string form fails and leaves the output as it was.
  CATUnicodeString usText("untouched");
  KDNHashTableStringListValue list("k");
  EXPECT_EQ(E_FAIL, list.ValueToString(&usText));
  EXPECT_EQ("untouched", Narrow(usText));

  KDNHashTableStringValue str("k", "v");
  EXPECT_EQ(S_OK, str.ValueToString(&usText));
  EXPECT_EQ("v", Narrow(usText));
  HRESULT hr = str.ValueToString(nullptr);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(hr));

  // A missing object is not an error here. It has a text of its own, so a trace can show it.
  KDNHashTableCatBaseUnknownValue none("k");
  EXPECT_EQ(S_OK, none.ValueToString(&usText));
  EXPECT_EQ("<NULL_var>", Narrow(usText));
  // The text of a node is the first argument, its display name, and not the key given second.
  KDNHashTableCatBaseUnknownValue node("k", KDNFakePdmObjNode::Make("Bracket 4711", "key-4711"));
  EXPECT_EQ(S_OK, node.ValueToString(&usText));
  EXPECT_EQ("Bracket 4711", Narrow(usText));
}

// Adds nothing to its base. It gives the tests that need StartTracing and Output a suite name of
// their own.
class KDNHashTableValueTrace : public KDNTraceTest {};

TEST_F(KDNHashTableValueTrace, ListsKeepFirstArrivalAndTellMissingRemovals)
{
  StartTracing("ON1");
  KDNHashTableStringListValue strings("k");
  strings.AppendValue("x");
  strings.AppendValue("y");
  // The repeated "x" is dropped and does not move to the end, so "x" stays at position 1 and the
  // size at 2. Positions in these lists start at 1.
  strings.AppendValue("x");
  ASSERT_EQ(2, strings.ListSize());
  EXPECT_EQ("x", Narrow(strings.GetValues()[1]));
  EXPECT_EQ("y", Narrow(strings.GetValues()[2]));
  // Removing an absent value leaves the list as it is. The trace line is the sole sign of it, so
  // tracing has to be on beforehand.
  strings.RemoveValue("z");
  EXPECT_EQ(2, strings.ListSize());
  EXPECT_EQ("KDNHashTableStringListValue::RemoveValue -> value 'z' did not exist in list !\n", Output());

  CATListValCATUnicodeString repeated;
  repeated.Append("a");
  repeated.Append("a");
  // SetValues takes the list as it comes. Unlike AppendValue it keeps duplicates, and the former
  // "x" and "y" are gone.
  strings.SetValues(repeated);
  EXPECT_EQ(2, strings.ListSize());

  KDNHashTableIntListValue ints("k");
  ints.AppendValue(3);
  ints.AppendValue(3);
  ints.AppendValue(-1);
  EXPECT_EQ(2, ints.ListSize());
  ints.RemoveValue(7);
  // Just the line of the integer list is expected, so Output hands over what was written since its
  // last call.
  EXPECT_EQ("KDNHashTableIntListValue::RemoveValue -> value '7' did not exist in list !\n", Output());
  ints.RemoveValue(3);
  ASSERT_EQ(1, ints.ListSize());
  EXPECT_EQ(-1, ints.GetValues()[1]);
}

TEST_F(KDNHashTableValueTrace, ObjectListIsAStack)
{
  StartTracing("ON1");
  KDNHashTableCatBaseUnknownListValue stack("k");
  // Popping an empty stack gives a null object and leaves the size at 0. It writes two lines, the
  // warning and the ordinary pop line.
  CATBaseUnknown_var spPopped = stack.PopValue();
  EXPECT_TRUE(!spPopped);
  EXPECT_EQ(
      "KDNHashTableCatBaseUnknownListValue::PopValue -> Size == 0 !\n"
      "KDNHashTableCatBaseUnknownListValue::PopValue -> '<NULL_var>', size after pop:0\n",
      Output());

  KDNIPdmObjNode_var spNode = KDNFakePdmObjNode::Make("Part A", "a");
  // The second argument switches the trace line on. Of the three pushes just this one passes 1, so
  // one line is expected although the size reaches 3.
  stack.PushValue(spNode, 1);
  stack.PushValue(NULL_var, 0);
  stack.PushValue(spNode, 0);
  EXPECT_EQ("KDNHashTableCatBaseUnknownListValue::PushValue -> 'Part A', size after push:1\n", Output());
  EXPECT_EQ(3, stack.GetValues().Size());

  // Last in, first out: the third push comes back first, then the null object from the second.
  EXPECT_TRUE(stack.PopValue() == spNode);
  // By its result alone a stored null looks like a pop from an empty stack. The trace lines tell
  // the two apart, and here the size still falls from 2 to 1.
  spPopped = stack.PopValue();
  EXPECT_TRUE(!spPopped);
  EXPECT_EQ(
      "KDNHashTableCatBaseUnknownListValue::PopValue -> 'Part A', size after pop:2\n"
      "KDNHashTableCatBaseUnknownListValue::PopValue -> spIBaseUnknown == NULL_var !\n"
      "KDNHashTableCatBaseUnknownListValue::PopValue -> '<NULL_var>', size after pop:1\n",
      Output());

  CATListValCATBaseUnknown_var replacement;
  replacement.Append(NULL_var);
  stack.ReplaceValues(replacement);
  EXPECT_EQ(1, stack.GetValues().Size());
  // A replace that emptied the target before reading a shared source would lose the entry here.
  stack.ReplaceValues(stack.GetValues());  // its own list: unchanged
  EXPECT_EQ(1, stack.GetValues().Size());
}

// A name-value set's content, sorted by name, as "name=value;...".
std::string SetContent(const KDNHashTableNvSetValue& iSet)
{
  // Names and values come as two parallel lists in table order, which is not an order to rely on,
  // hence the sort. EXPECT is used because ASSERT needs a function that returns void.
  CATListValCATUnicodeString names, values;
  EXPECT_EQ(S_OK, iSet.GetNvSet(&names, &values));
  std::vector<std::string> pairs;
  for (int i = 1; i <= names.Size(); i++) pairs.push_back(Narrow(names[i]) + "=" + Narrow(values[i]));
  std::sort(pairs.begin(), pairs.end());
  std::string text;
  for (const std::string& pair : pairs) text += pair + ";";
  return text;
}

CATListValCATUnicodeString List(std::initializer_list<const char*> iTexts)
{
  // An empty brace list gives an empty list, which the test of unequal sizes below uses.
  CATListValCATUnicodeString list;
  for (const char* text : iTexts) list.Append(text);
  return list;
}

TEST(KDNHashTableNvSetValue, SetsMergeAndReplace)
{
  KDNHashTableNvSetValue set("k", 100);
  ASSERT_EQ(S_OK, set.SetNvSet(List({"a", "b"}), List({"1", "2"})));
  // Two lists are merged into the set: "b" goes from 2 to 3, "c" is added and "a" stays although
  // it is not named.
  ASSERT_EQ(S_OK, set.SetNvSet(List({"b", "c"}), List({"3", "4"})));
  EXPECT_EQ("a=1;b=3;c=4;", SetContent(set));

  // Lists of different sizes change nothing.
  HRESULT hr = set.SetNvSet(List({"z"}), List({}));
  EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(hr));
  EXPECT_EQ("a=1;b=3;c=4;", SetContent(set));

  // A name given twice ends with its last value.
  ASSERT_EQ(S_OK, set.SetNvSet(List({"a", "a"}), List({"5", "6"})));
  EXPECT_EQ("a=6;b=3;c=4;", SetContent(set));

  // From a string table: the set becomes a copy of it.
  CATHashTabKDNHashTableStringValue source(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10);
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(new KDNHashTableStringValue("d", "7"), &source, 1, 0));
  // Given a table, SetNvSet replaces where the list form merges, so "a", "b" and "c" are gone.
  ASSERT_EQ(S_OK, set.SetNvSet(source));
  EXPECT_EQ("d=7;", SetContent(set));
  // The value was created with new and source is a plain local table, so it is emptied by hand
  // before it goes out of scope.
  KDNHashTableUtil::RemoveAll(&source, 1);
}

TEST(KDNHashTableNvSetValue, SingleEntries)
{
  KDNHashTableNvSetValue set("k", 100);
  // An empty name is refused for writing and removing alike, before the set holds anything.
  for (HRESULT hr : {set.SetValue("", "v"), set.RemoveValue("")}) EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(hr));
  CATUnicodeString usValue("before");
  EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(set.GetValue("", &usValue)));
  EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(set.GetValue("a", nullptr)));

  ASSERT_EQ(S_OK, set.SetValue("a", "1"));
  ASSERT_EQ(S_OK, set.SetValue("a", "2"));
  EXPECT_EQ(1, set.Size());
  // A missing name is a failure and the output keeps "before", so a caller can preset a default.
  EXPECT_TRUE(FAILED(set.GetValue("missing", &usValue)));
  EXPECT_EQ("before", Narrow(usValue));
  ASSERT_EQ(S_OK, set.GetValue("a", &usValue));
  EXPECT_EQ("2", Narrow(usValue));

  // Removing a name that is not there counts as success, so callers need not look first.
  EXPECT_EQ(S_OK, set.RemoveValue("missing"));
  EXPECT_EQ(S_OK, set.RemoveValue("a"));
  EXPECT_EQ(0, set.Size());
}

TEST_F(KDNHashTableValueTrace, NameValueSetDump)
{
  StartTracing("ON1");
  KDNHashTableNvSetValue set("k", 100);
  set.SetValue("a", "1");
  // An empty value is allowed, unlike an empty name, and is dumped as "[]".
  set.SetValue("empty", "");
  // Throws away what the writes may have traced, so the comparison sees the dump alone.
  Output();
  set.PrintValues();
  EXPECT_EQ("Name-Value-Set [k]:\n[a]->[1], [empty]->[]\n", Output());
}

TEST(KDNHashTableCatBaseUnknownNvSetValue, EntriesHoldTheirObjects)
{
  KDNHashTableCatBaseUnknownNvSetValue set("k", 4);
  KDNIPdmObjNode_var spNode = KDNFakePdmObjNode::Make("Part A", "a");
  ASSERT_EQ(S_OK, set.SetValue("left", spNode));
  // A null object is a valid entry. It counts in the size and is delivered in the lists, which
  // keeps names and objects parallel.
  ASSERT_EQ(S_OK, set.SetValue("none", NULL_var));

  CATBaseUnknown_var spRead;
  ASSERT_EQ(S_OK, set.GetValue("left", &spRead));
  EXPECT_TRUE(spRead == spNode);
  EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(set.GetValue("left", nullptr)));

  CATHashTabKDNHashTableCatBaseUnknownValue* pOwnTable = nullptr;
  ASSERT_EQ(S_OK, set.GetNvSetPtr(&pOwnTable));
  EXPECT_EQ(2, pOwnTable->Size());
  // pOwnTable still holds the pointer from the first call. The output pointer must be null on
  // entry, so a second call with the same variable is refused.
  EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(set.GetNvSetPtr(&pOwnTable)));

  CATListValCATUnicodeString names;
  CATListValCATBaseUnknown_var objects;
  ASSERT_EQ(S_OK, set.GetNvSet(&names, &objects));
  EXPECT_EQ(2, names.Size());
  EXPECT_EQ(2, objects.Size());
}

// A node attribute that counts its destruction.
class CountedNodeAttr : public KDNNodeAttr {
 public:
  // The base takes the address of an element. The static one can be passed because it exists
  // before any object does, while an ordinary member would not be constructed yet when the base
  // constructor runs.
  explicit CountedNodeAttr(int* ioDestroyed) : KDNNodeAttr(&s_spNoElement), m_pDestroyed(ioDestroyed) {}
  // Overrides a virtual destructor, so the count also rises when the attribute is deleted through
  // a pointer to its base.
  ~CountedNodeAttr() override { ++*m_pDestroyed; }

 private:
  inline static const CATIDOMElement_var s_spNoElement;
  // The counter lives outside the object because it is read after the object is gone.
  int* m_pDestroyed;
};

TEST(KDNHashTableNodeAttributePtrValue, DestroysTheAttributeOnlyWhenOwner)
{
  int destroyed = 0;
  CountedNodeAttr* pKept = new CountedNodeAttr(&destroyed);
  // The last argument tells whether the value owns the attribute. With 0 it has to survive, since
  // the same pointer is handed on to the next value; with 1 it goes along with its holder.
  delete new KDNHashTableNodeAttributePtrValue("kept", pKept, 0);
  EXPECT_EQ(0, destroyed);
  delete new KDNHashTableNodeAttributePtrValue("owned", pKept, 1);
  EXPECT_EQ(1, destroyed);
}

TEST(KDNHashTableFileStructureInfoValue, DataAndTraceLine)
{
  KDNHashTableFileStructureInfoValue info("k", "a.CATPart");
  info.AddPsnNode(KDNFakePdmObjNode::Make("P", "p"));
  info.AddRepNode(NULL_var);
  // Null nodes are stored and not checked for repetition, so two of them count as 2.
  info.AddRepNode(NULL_var);

  CATUnicodeString usFileName;
  CATListValCATBaseUnknown_var psnNodes, repNodes;
  // An entry already in the output list must be gone after a good read: the size expected below is
  // 1, not 2.
  psnNodes.Append(NULL_var);
  EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(info.GetData(nullptr, &psnNodes, &repNodes)));
  EXPECT_EQ("AssertionFailedERR_1003", ErrorKey(info.GetData(&usFileName, &psnNodes, nullptr)));
  ASSERT_EQ(S_OK, info.GetData(&usFileName, &psnNodes, &repNodes));
  EXPECT_EQ("a.CATPart", Narrow(usFileName));
  EXPECT_EQ(1, psnNodes.Size());
  EXPECT_EQ(2, repNodes.Size());
}

TEST_F(KDNHashTableValueTrace, FileStructurePrintLine)
{
  StartTracing("ON1");
  KDNHashTableFileStructureInfoValue info("k");
  info.SetFilename("b.CATProduct");
  info.AddRepNode(NULL_var);
  info.Print();
  EXPECT_EQ("FileStructureInfo: m_usFileName:[b.CATProduct], m_PsnNodes.Size():[0], m_FileRepNodes.Size():[1]\n",
            Output());
}

TEST(KDNHashTableRecordValues, HoldTheirOwnCopies)
{
  KDNPsnNodeForUpdate node(NULL_var, 3);
  KDNHashTablePsnNodeForUpdateValue nodeValue("n", node);
  // The value took a copy at construction, so the index it returns stays 3. The flag set on the
  // stored record next shows the same in the other direction.
  node.SetIndex(9);
  EXPECT_EQ(3, nodeValue.GetValue().GetIndex());
  nodeValue.GetValue().SetIsSavedInExMap(TRUE);
  EXPECT_FALSE(node.IsSavedInExMap());
  CATUnicodeString usText;
  ASSERT_EQ(S_OK, nodeValue.ValueToString(&usText));
  EXPECT_EQ("<NULL_var> / <NULL_var> / [<NULL_var>] /[<NULL_var>] / []", Narrow(usText));

  KDNCustomSyncInfo info;
  ASSERT_EQ(S_OK, info.SetData(TRUE, FALSE, "<dialog/>", NULL_var, "P-1", "inst.1"));
  KDNHashTableCustomSyncInfoValue infoValue("i", info);
  // Clearing the source must not reach the stored copy, whose texts are read afterwards.
  info.ClearData();
  EXPECT_TRUE(infoValue.GetValue().DataIsSet());
  EXPECT_EQ("<dialog/>", Narrow(infoValue.GetValue().GetDialogXml()));
  EXPECT_EQ("P-1", Narrow(infoValue.GetValue().GetParentPartNumber()));
}

}  // namespace
