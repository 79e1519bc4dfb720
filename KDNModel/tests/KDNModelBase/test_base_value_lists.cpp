// The named relation list and the exported value lists of the model's base.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "CATListValKDNNodeAttribute.h"
#include "CATListValKDNNodeAttributeList.h"
#include "CATListValKDNNodeRelation.h"
#include "CATListValKDNNodeRelationList.h"
#include "CATLiveComponents.h"
#include "KDNINode.h"
#include "KDNModelTestSupport.h"
#include "KDNTestSupport.h"

using kdn_model_test::Keys;
using kdn_model_test::MakeKeyedNode;

namespace {

// The text hash over the UTF-8 bytes, each taken as a signed value.
unsigned int ValueListsSignedByteHash(const std::string& iUtf8) {
  unsigned int h = 0;
  // Unsigned arithmetic wraps modulo 2^32, so a byte from 0x80 up lowers the hash instead of
  // raising it. The cast through int8_t gives that result even where plain char is unsigned. For
  // the two bytes C3 84, taken as -61 and -124, h becomes 4294967235 and then 4290965633.
  for (char c : iUtf8) h = h * 65599u + static_cast<unsigned int>(static_cast<int>(static_cast<std::int8_t>(c)));
  return h;
}

}  // namespace

// The list starts with b alone, so adding c at the end and a at the beginning shows in the order
// which end each call used.
TEST(NodeRelationList, AddRemoveAndPresenceGoByNodeAndKeepTheOrder) {
  CATBaseUnknown_var a = MakeKeyedNode("KDNNode", "a"), b = MakeKeyedNode("KDNNode", "b"),
                     c = MakeKeyedNode("KDNNode", "c"), d = MakeKeyedNode("KDNNode", "d");
  KDNNodeRelationList List("Part BOM", b);
  EXPECT_EQ(List.AddValueAtEnd(c), S_OK);
  EXPECT_EQ(List.AddValueAtBeginning(a), S_OK);
  EXPECT_EQ(Keys(List.GetValues()), "a|b|c");

  // A handle of another interface on a node of the list is that node.
  KDNINode_var spINodeOnB(b);
  // The three calls run while the array is being filled, in the order written, and the loop below
  // only compares the results they returned.
  struct Case {
    const char* what;
    HRESULT hr;
  } Refused[] = {
      {"at the end, the same handle", List.AddValueAtEnd(c)},
      {"at the beginning, another interface", List.AddValueAtBeginning(spINodeOnB)},
      {"removing a node not in the list", List.RemoveValue(d)},
  };
  for (const Case& Refusal : Refused) EXPECT_EQ(Refusal.hr, E_FAIL) << Refusal.what;
  EXPECT_EQ(Keys(List.GetValues()), "a|b|c") << "a refused change leaves the list alone";
  EXPECT_TRUE(List.ValueExists(spINodeOnB));
  EXPECT_FALSE(List.ValueExists(d));

  EXPECT_EQ(List.RemoveValue(spINodeOnB), S_OK);
  EXPECT_EQ(Keys(List.GetValues()), "a|c");
  EXPECT_FALSE(List.ValueExists(b));
  // The returning node gets no memory of its old middle place: it goes to the end, giving "a|c|b".
  EXPECT_EQ(List.AddValueAtEnd(b), S_OK) << "a removed node may come back";
  EXPECT_EQ(Keys(List.GetValues()), "a|c|b");
  EXPECT_EQ(List.Size(), 3);

  // A copy holds the same nodes and is indexed on its own.
  KDNNodeRelationList Copy(List);
  EXPECT_EQ(Copy.RemoveValue(a), S_OK);
  EXPECT_EQ(Keys(Copy.GetValues()), "c|b");
  EXPECT_EQ(Keys(List.GetValues()), "a|c|b");
  // Copy has lost a by now, so the assignment must replace both its nodes and its index for a to
  // be found again.
  Copy = List;
  EXPECT_TRUE(Copy.ValueExists(a));
  const KDNNodeRelationList& SameCopy = Copy;
  Copy = SameCopy;
  EXPECT_EQ(Keys(Copy.GetValues()), "a|c|b");

  // A list taken over keeps its index: its nodes are found, removed and
  // refused as before; the list it came from is empty, and a list of lists
  // takes a temporary over the same way.
  KDNNodeRelationList Taken(std::move(Copy));
  EXPECT_EQ(Taken.RelationName(), "Part BOM");
  // The refusal needs the index to have moved along with the nodes. Without it, b would be added a
  // second time.
  EXPECT_EQ(Taken.AddValueAtEnd(spINodeOnB), E_FAIL);
  EXPECT_EQ(Taken.RemoveValue(c), S_OK);
  EXPECT_EQ(Keys(Taken.GetValues()), "a|b");
  // Reading the source after the move is deliberate. An empty list is part of what the move
  // promises here, and the index has to be as empty as the sequence.
  EXPECT_EQ(Copy.Size(), 0);
  EXPECT_FALSE(Copy.ValueExists(a));
  CATListValKDNNodeRelationList Lists;
  Lists.Append(KDNNodeRelationList("Part BOM", d));
  // Positions in these lists count from 1. The stored list held only d, so adding a and then
  // removing d takes it from one node to two and back to one.
  EXPECT_EQ(Lists[1].AddValueAtBeginning(a), S_OK);
  EXPECT_EQ(Lists[1].RemoveValue(d), S_OK);
  EXPECT_EQ(Keys(Lists[1].GetValues()), "a");
}

TEST(NodeRelationList, NameHashIsOverSignedBytesAndListsCompareByName) {
  CATBaseUnknown_var a = MakeKeyedNode("KDNNode", "a"), b = MakeKeyedNode("KDNNode", "b");
  const char* const kName = "Stückliste-Ä";
  KDNNodeRelationList List(kName, a);
  EXPECT_EQ(List.GetRelationNameHash(), ValueListsSignedByteHash(kName));
  EXPECT_EQ(kdn_test::Narrow(List.GetRelationName()), kName);

  // Same shares the name but not the node, and Other shares the node but not the name, so only a
  // comparison by name passes all four checks.
  KDNNodeRelationList Same(kName, b), Other("Stückliste-Ö", a);
  EXPECT_TRUE(List == Same) << "the nodes do not count";
  EXPECT_FALSE(List != Same);
  EXPECT_FALSE(List == Other);
  EXPECT_TRUE(List != Other);

  CATListValKDNNodeRelationList Lists;
  Lists.Append(List);
  Lists.Append(Other);
  EXPECT_EQ(Lists.Locate(Same), 1);
  // RemoveValue answers with the position it removed. The temporary holds b while the stored list
  // holds a, so the match again comes from the name alone.
  EXPECT_EQ(Lists.RemoveValue(KDNNodeRelationList("Stückliste-Ö", b)), 2);
  EXPECT_EQ(Lists.Size(), 1);
}

TEST(NodeRelationList, ARandomSequenceAgreesWithAPlainListThroughOneNodeAndMany) {
  // A list holding one node keeps it apart from the sequence of several:
  // every change crosses between the two, and copies, moves and assignments
  // are taken in both states.
  const int iLiveBefore = CATGetLiveComponents("KDNNode");
  {
    std::vector<CATBaseUnknown_var> Nodes;
    for (const char* Key : {"a", "b", "c", "d"}) Nodes.push_back(MakeKeyedNode("KDNNode", Key));
    // Model mirrors List and must start with the same single node. Expected() turns place i into
    // the letter 'a' + i, so the keys in Nodes have to stay in alphabetical order: {2, 0} reads
    // "c|a".
    std::vector<int> Model = {0};  // places in Nodes, in the list's order
    KDNNodeRelationList List("Part BOM", Nodes[0]);
    // A fixed seed gives the same sequence on every run, so the step number in a failure message
    // can be reached again.
    std::mt19937 Random(5u);
    auto Expected = [&]() {
      std::string Text;
      for (int i : Model) Text += (Text.empty() ? "" : "|") + std::string(1, static_cast<char>('a' + i));
      return Text;
    };
    for (int iStep = 0; iStep < 3000; iStep++) {
      const int iNode = static_cast<int>(Random() % Nodes.size());
      // Membership is taken before the change, because it decides both the expected result and
      // whether Model changes too.
      const bool bIn = std::find(Model.begin(), Model.end(), iNode) != Model.end();
      // Another interface on the same node is the same node.
      const CATBaseUnknown_var spNode = Random() % 2 ? Nodes[iNode] : CATBaseUnknown_var(KDNINode_var(Nodes[iNode]));
      switch (Random() % 4) {
        case 0:
          ASSERT_EQ(bIn ? E_FAIL : S_OK, List.AddValueAtBeginning(spNode));
          if (!bIn) Model.insert(Model.begin(), iNode);
          break;
        case 1:
          ASSERT_EQ(bIn ? E_FAIL : S_OK, List.AddValueAtEnd(spNode));
          if (!bIn) Model.push_back(iNode);
          break;
        // Draws 2 and 3 both remove. An absent node is therefore as likely to be added as a
        // present one is to be removed, which keeps the list short and passing often through none,
        // one and several nodes.
        default:
          ASSERT_EQ(bIn ? S_OK : E_FAIL, List.RemoveValue(spNode));
          if (bIn) Model.erase(std::find(Model.begin(), Model.end(), iNode));
          break;
      }
      ASSERT_EQ(Expected(), Keys(List.GetValues())) << "step " << iStep;
      ASSERT_EQ(static_cast<int>(Model.size()), List.Size());
      // The single node, by component (it may have come in through another interface).
      const CATBaseUnknown* pSingle = Model.size() == 1 ? Nodes[Model[0]]->GetImpl() : nullptr;
      // SingleValue gives null for an empty list as well as for several nodes.
      ASSERT_EQ(pSingle, List.SingleValue() ? List.SingleValue()->GetImpl() : nullptr);
      for (int i = 0; i < static_cast<int>(Nodes.size()); i++)
        ASSERT_EQ(std::find(Model.begin(), Model.end(), i) != Model.end(), List.ValueExists(Nodes[i]) != 0);
      if (iStep % 7 == 0) {
        KDNNodeRelationList Copy(List);
        // List is overwritten with another name and node first, so the assignment from Moved has
        // to restore the name, the nodes and their order.
        List = KDNNodeRelationList("other", Nodes[3]);
        ASSERT_EQ(1, List.Size());
        KDNNodeRelationList Moved(std::move(Copy));
        ASSERT_EQ(0, Copy.Size());
        ASSERT_EQ(nullptr, Copy.SingleValue());
        List = Moved;
        ASSERT_EQ(Expected(), Keys(List.GetValues()));
        ASSERT_EQ(List.RelationName(), "Part BOM");
      }
    }
    // A null handle is a node like any other, also alone.
    KDNNodeRelationList WithNull("Part BOM", NULL_var);
    EXPECT_EQ(1, WithNull.Size());
    EXPECT_TRUE(WithNull.ValueExists(NULL_var));
    // The null handle also falls under the rule against duplicates.
    EXPECT_EQ(E_FAIL, WithNull.AddValueAtEnd(NULL_var));
    EXPECT_EQ(S_OK, WithNull.AddValueAtEnd(Nodes[0]));
    EXPECT_EQ(S_OK, WithNull.RemoveValue(NULL_var));
    ASSERT_NE(nullptr, WithNull.SingleValue());
    EXPECT_EQ(Nodes[0]->GetImpl(), WithNull.SingleValue()->GetImpl());
  }
  EXPECT_EQ(iLiveBefore, CATGetLiveComponents("KDNNode")) << "every reference was given back";
}

TEST(NodeRelationList, ListsOfManyDistinctNamesAreFoundByTheirOwnName) {
  // More names than the process keeps one copy of: the later lists keep
  // their own, and compare and hash the same way.
  CATBaseUnknown_var a = MakeKeyedNode("KDNNode", "a");
  std::vector<KDNNodeRelationList> Lists;
  for (int i = 0; i < 5000; i++) Lists.emplace_back(CATUnicodeString(("Rel-" + std::to_string(i)).c_str()), a);
  // The first and last names are tried together with two neighbours from the middle of the range.
  for (const int i : {0, 4095, 4096, 4999}) {
    const std::string Name = "Rel-" + std::to_string(i);
    const KDNNodeRelationList Same(Name.c_str(), a);
    EXPECT_TRUE(Lists[static_cast<size_t>(i)] == Same) << Name;
    EXPECT_EQ(Lists[static_cast<size_t>(i)].GetRelationNameHash(), ValueListsSignedByteHash(Name)) << Name;
    EXPECT_EQ(kdn_test::Narrow(Lists[static_cast<size_t>(i)].GetRelationName()), Name);
    // Index 0 has no predecessor, so it is compared with index 1 instead.
    EXPECT_TRUE(Lists[static_cast<size_t>(i == 0 ? 1 : i - 1)] != Same) << Name;
  }
}

TEST(NodeValueLists, ElementsCompareByNameAndListsCopyTheirElements) {
  // The constructor's numbers add no elements: after two appends the size is 2.
  CATListValKDNNodeAttribute Attributes(4, 99);
  Attributes.Append(KDNNodeAttribute("a", "1"));
  Attributes.Append(KDNNodeAttribute("b", "2"));
  const CATListValKDNNodeAttribute& SameAttributes = Attributes;
  Attributes = SameAttributes;
  ASSERT_EQ(Attributes.Size(), 2) << "assignment to itself keeps the elements";
  EXPECT_EQ(Attributes.Locate(KDNNodeAttribute("b", "other value")), 2);
  CATListValKDNNodeAttribute Copy(Attributes);
  // The new element keeps the name "a", so the lists stay equal although their first values now
  // differ.
  Copy[1] = KDNNodeAttribute("a", "changed");
  EXPECT_TRUE(Copy == Attributes) << "equal names, whatever the values";
  EXPECT_EQ(kdn_test::Narrow(Attributes[1].GetValue()), "1") << "the copy owns copies";
  Copy.Append(KDNNodeAttribute("c", "3"));
  EXPECT_TRUE(Copy != Attributes);

  CATListValKDNNodeAttributeList Lists;
  Lists.Append(KDNNodeAttributeList("names", kdn_test::ListOf({"x", "y"})));
  // The element passed in has an empty list of values and still matches "names", at position 1.
  EXPECT_EQ(Lists.RemoveValue(KDNNodeAttributeList("names", CATListValCATUnicodeString())), 1);
  EXPECT_EQ(Lists.Size(), 0);
}

TEST(NodeValueLists, RelationElementsHoldTheirNode) {
  const int iLiveBefore = CATGetLiveComponents("KDNNode");
  {
    CATListValKDNNodeRelation Relations;
    {
      CATBaseUnknown_var spNode = MakeKeyedNode("KDNNode", "held");
      KDNNodeRelation Relation("Part BOM", spNode);
      Relations.Append(Relation);
      // Appending the same relation twice makes two elements for one node, so removing position 1
      // leaves another element holding it.
      Relations.Append(Relation);
      KDNNodeRelation Assigned;
      Assigned = Relation;
      const KDNNodeRelation& SameAssigned = Assigned;
      Assigned = SameAssigned;
      EXPECT_TRUE(Assigned.GetNode() == static_cast<CATBaseUnknown*>(spNode));
    }
    // The handle and both local relations are gone here, leaving the list as the only holder. The
    // count rises by one for the component, however many references there are to it.
    EXPECT_EQ(CATGetLiveComponents("KDNNode"), iLiveBefore + 1) << "the list's elements hold the node";
    Relations.RemovePosition(1);
    EXPECT_EQ(CATGetLiveComponents("KDNNode"), iLiveBefore + 1);
    CATListValKDNNodeRelation Copy = Relations;
    Relations.RemoveAll();
    EXPECT_EQ(CATGetLiveComponents("KDNNode"), iLiveBefore + 1) << "the copy's element holds it";
  }
  EXPECT_EQ(CATGetLiveComponents("KDNNode"), iLiveBefore);
}
