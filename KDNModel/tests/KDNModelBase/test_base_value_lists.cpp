// The named relation list and the exported value lists of the model's base.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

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
  for (char c : iUtf8) h = h * 65599u + static_cast<unsigned int>(static_cast<int>(static_cast<std::int8_t>(c)));
  return h;
}

}  // namespace

TEST(NodeRelationList, AddRemoveAndPresenceGoByNodeAndKeepTheOrder) {
  CATBaseUnknown_var a = MakeKeyedNode("KDNNode", "a"), b = MakeKeyedNode("KDNNode", "b"),
                     c = MakeKeyedNode("KDNNode", "c"), d = MakeKeyedNode("KDNNode", "d");
  KDNNodeRelationList List("Part BOM", b);
  EXPECT_EQ(List.AddValueAtEnd(c), S_OK);
  EXPECT_EQ(List.AddValueAtBeginning(a), S_OK);
  EXPECT_EQ(Keys(List.GetValues()), "a|b|c");

  // A handle of another interface on a node of the list is that node.
  KDNINode_var spINodeOnB(b);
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
  EXPECT_EQ(List.AddValueAtEnd(b), S_OK) << "a removed node may come back";
  EXPECT_EQ(Keys(List.GetValues()), "a|c|b");
  EXPECT_EQ(List.Size(), 3);

  // A copy holds the same nodes and is indexed on its own.
  KDNNodeRelationList Copy(List);
  EXPECT_EQ(Copy.RemoveValue(a), S_OK);
  EXPECT_EQ(Keys(Copy.GetValues()), "c|b");
  EXPECT_EQ(Keys(List.GetValues()), "a|c|b");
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
  EXPECT_EQ(Taken.AddValueAtEnd(spINodeOnB), E_FAIL);
  EXPECT_EQ(Taken.RemoveValue(c), S_OK);
  EXPECT_EQ(Keys(Taken.GetValues()), "a|b");
  EXPECT_EQ(Copy.Size(), 0);
  EXPECT_FALSE(Copy.ValueExists(a));
  CATListValKDNNodeRelationList Lists;
  Lists.Append(KDNNodeRelationList("Part BOM", d));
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

  KDNNodeRelationList Same(kName, b), Other("Stückliste-Ö", a);
  EXPECT_TRUE(List == Same) << "the nodes do not count";
  EXPECT_FALSE(List != Same);
  EXPECT_FALSE(List == Other);
  EXPECT_TRUE(List != Other);

  CATListValKDNNodeRelationList Lists;
  Lists.Append(List);
  Lists.Append(Other);
  EXPECT_EQ(Lists.Locate(Same), 1);
  EXPECT_EQ(Lists.RemoveValue(KDNNodeRelationList("Stückliste-Ö", b)), 2);
  EXPECT_EQ(Lists.Size(), 1);
}

TEST(NodeValueLists, ElementsCompareByNameAndListsCopyTheirElements) {
  CATListValKDNNodeAttribute Attributes(4, 99);
  Attributes.Append(KDNNodeAttribute("a", "1"));
  Attributes.Append(KDNNodeAttribute("b", "2"));
  const CATListValKDNNodeAttribute& SameAttributes = Attributes;
  Attributes = SameAttributes;
  ASSERT_EQ(Attributes.Size(), 2) << "assignment to itself keeps the elements";
  EXPECT_EQ(Attributes.Locate(KDNNodeAttribute("b", "other value")), 2);
  CATListValKDNNodeAttribute Copy(Attributes);
  Copy[1] = KDNNodeAttribute("a", "changed");
  EXPECT_TRUE(Copy == Attributes) << "equal names, whatever the values";
  EXPECT_EQ(kdn_test::Narrow(Attributes[1].GetValue()), "1") << "the copy owns copies";
  Copy.Append(KDNNodeAttribute("c", "3"));
  EXPECT_TRUE(Copy != Attributes);

  CATListValKDNNodeAttributeList Lists;
  Lists.Append(KDNNodeAttributeList("names", kdn_test::ListOf({"x", "y"})));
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
      Relations.Append(Relation);
      KDNNodeRelation Assigned;
      Assigned = Relation;
      const KDNNodeRelation& SameAssigned = Assigned;
      Assigned = SameAssigned;
      EXPECT_TRUE(Assigned.GetNode() == static_cast<CATBaseUnknown*>(spNode));
    }
    EXPECT_EQ(CATGetLiveComponents("KDNNode"), iLiveBefore + 1) << "the list's elements hold the node";
    Relations.RemovePosition(1);
    EXPECT_EQ(CATGetLiveComponents("KDNNode"), iLiveBefore + 1);
    CATListValKDNNodeRelation Copy = Relations;
    Relations.RemoveAll();
    EXPECT_EQ(CATGetLiveComponents("KDNNode"), iLiveBefore + 1) << "the copy's element holds it";
  }
  EXPECT_EQ(CATGetLiveComponents("KDNNode"), iLiveBefore);
}
