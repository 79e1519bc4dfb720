// Node relations: both halves of every link kept in step, no node twice in a
// list (a table of cases and a seeded random sequence checked against a
// model of the lists), the reads filtered by action index, and the stamps of
// a node's own tree links.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "KDNGlobVarsUtil.h"
#include "../../KDNModelNode.m/LocalInterfaces/KDNENodeRelationsOnNode.h"
#include "KDNINodeRelations.h"
#include "KDNModelTestSupport.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

using kdn_model_test::Keys;
using kdn_model_test::LeftKeys;
using kdn_model_test::MakeKeyedNode;
using kdn_model_test::RelationBreaches;
using kdn_model_test::RightKeys;
using kdn_test::Join;

namespace {

// The cast also lets the tests pass 2, a place that an add refuses once the name is in use.
KDNPlaceToAdd RelationsPlace(int iPlace) { return static_cast<KDNPlaceToAdd>(iPlace); }

// How a call ended: "ok", "plain" (a failure without an error object), or
// the key of its internal error.
std::string RelationsOutcome(HRESULT hr) {
  if (SUCCEEDED(hr)) return "ok";
  std::string Key = kdn_test::ErrorKey(hr);
  // A failure without an error object still splits in two: E_NOINTERFACE, which an add to a node
  // without relations returns, reads "nointerface", which must not be confused with the error key
  // "NoInterfaceERR_1002" given for a null node.
  if (Key.empty()) return hr == E_NOINTERFACE ? "nointerface" : "plain";
  return Key;
}

// The relations of a node, side by side: "R:name=k1,k2;...|L:...".
std::string RelationsState(const CATBaseUnknown_var& spNode) {
  // The text must match RelationsModel::State character for character, since the random test
  // compares the two as strings. FALSE asks for the names of all relations, tree links such as
  // "PdmToRep" included. A name whose list was emptied still shows, as "Doc=;".
  KDNINodeRelations_var spRelations(spNode);
  std::string Text;
  for (int iSide = 0; iSide < 2; iSide++) {
    CATListValCATUnicodeString Names;
    iSide ? spRelations->GetLeftRelationNames(&Names, FALSE) : spRelations->GetRightRelationNames(&Names, FALSE);
    Text += iSide ? "|L:" : "R:";
    // These lists count from 1, so the loop runs up to and including Size().
    for (int n = 1; n <= Names.Size(); n++) {
      const std::string Name = kdn_test::Narrow(Names[n]);
      Text += Name + "=" + (iSide ? LeftKeys(spNode, Name.c_str()) : RightKeys(spNode, Name.c_str())) + ";";
    }
  }
  return Text;
}

// ---- a model of the lists, for the random sequence ----

struct RelationsModel {
  // Per node and side (0 right, 1 left): the names in order of first use,
  // and the nodes of each name.
  struct SideLists {
    // Kept beside the map because the map sorts its keys, while the node reports its names in
    // order of first use. Add enters a name here and in the map together, and nothing takes it out
    // again, even when its list becomes empty.
    std::vector<std::string> names;
    std::map<std::string, std::vector<int>> nodes;
  };
  // Indexed by side first, then by node number, so 1 - iSide reaches the other half of a link.
  std::vector<SideLists> sides[2];

  explicit RelationsModel(int iNodes) {
    sides[0].resize(static_cast<size_t>(iNodes));
    sides[1].resize(static_cast<size_t>(iNodes));
  }
  static bool Holds(const std::vector<int>& List, int iNode) {
    return std::find(List.begin(), List.end(), iNode) != List.end();
  }
  // Returns nullptr for a name the node has not used on this side, but a pointer to an empty list
  // for a name whose nodes were all removed. Add and Remove give different outcomes for the two,
  // so they must not be merged.
  std::vector<int>* Find(int iSide, int iNode, const std::string& Name) {
    SideLists& s = sides[iSide][static_cast<size_t>(iNode)];
    auto it = s.nodes.find(Name);
    return it == s.nodes.end() ? nullptr : &it->second;
  }

  // Writes the half held by a, then calls itself for the half held by x, with the sides swapped.
  // Linking 0 to 1 on side 0 puts 1 in the right list of 0, then 0 at the end of the left list of
  // 1. The second call finds the first half in place and stops there. The caller's place thus
  // applies to one end; the other end is appended to.
  std::string Add(int iSide, int a, const std::string& Name, int x, int iPlace, bool bFail) {
    if (std::vector<int>* pList = Find(iSide, a, Name)) {
      // The place is checked just for a name already in use, and before looking for the node. So
      // place 2 works for the first node of a name, yet fails for a later one even if that node is
      // already in the list.
      if (iPlace != 0 && iPlace != 1) return "plain";
      if (Holds(*pList, x)) {
        // Without bFail a node already present is left where it is, even for place 0, and the code
        // goes on to check the other half.
        if (bFail) return "HResultFailedERR_1001";
      } else if (iPlace == 0) {
        pList->insert(pList->begin(), x);
      } else {
        pList->push_back(x);
      }
    } else {
      SideLists& s = sides[iSide][static_cast<size_t>(a)];
      s.names.push_back(Name);
      s.nodes[Name] = {x};
    }
    // An end that already holds the link needs no second call; without this test the two halves
    // would call each other until the inner add failed on the duplicate.
    std::vector<int>* pBack = Find(1 - iSide, x, Name);
    if (pBack && Holds(*pBack, a)) return "ok";
    return Add(1 - iSide, x, Name, a, 1, true);
  }

  // An unused name and a node missing from a known name are two different errors, and both leave
  // the lists as they were. Erasing one occurrence per half is enough because Add puts no node in
  // a list twice. The name itself stays.
  std::string Remove(int iSide, int a, const std::string& Name, int x) {
    std::vector<int>* pList = Find(iSide, a, Name);
    if (!pList) return "AssertionFailedERR_1003";
    if (!Holds(*pList, x)) return "HResultFailedERR_1001";
    pList->erase(std::find(pList->begin(), pList->end(), x));
    std::vector<int>* pBack = Find(1 - iSide, x, Name);
    if (pBack && Holds(*pBack, a)) pBack->erase(std::find(pBack->begin(), pBack->end(), a));
    return "ok";
  }

  std::string Set(int iSide, int a, const std::string& Name, const std::vector<int>& New) {
    if (std::vector<int>* pList = Find(iSide, a, Name)) {
      // Copied because Remove erases from the very list being walked.
      const std::vector<int> Old = *pList;
      for (int x : Old) Remove(iSide, a, Name, x);
    }
    // Stops at the first failure and keeps what was added so far: setting {1, 2, 1} leaves 1 and 2
    // in the list and returns the error. The old nodes are gone by then. Setting an unused name to
    // no nodes does not create the name.
    for (int x : New)
      if (Add(iSide, a, Name, x, 1, true) != "ok") return "HResultFailedERR_1001";
    return "ok";
  }

  std::string RemoveAll(int a, int iTarget) {
    for (int iSide = 0; iSide < 2; iSide++) {
      // Read afresh for the left side after the right side is done, because a link from a to
      // itself needs both passes. The first pass turns it into a link from the target to a, and
      // the second turns that into a link from the target to itself.
      const std::vector<std::string> Names = sides[iSide][static_cast<size_t>(a)].names;
      for (const std::string& Name : Names) {
        // Find gives a list here, as every entry of names has one in the map. The copy is needed
        // because Remove shortens the list during the loop.
        const std::vector<int> Nodes = *Find(iSide, a, Name);
        for (int x : Nodes) {
          Remove(iSide, a, Name, x);
          // The target may be a itself. With nodes 1 and 2, each is removed and appended in turn,
          // so a ends with 1, 2 again, while a moves to the end of the lists of 1 and 2. bFail is
          // false so that a link the target already has is kept without an error.
          if (iTarget >= 0) Add(iSide, iTarget, Name, x, 1, false);
        }
      }
    }
    return "ok";
  }

  // Walks names rather than the map to get the order of first use. Nodes 1 and 2 under "Doc" on
  // the right give "R:Doc=n1|n2;|L:".
  std::string State(int iNode, const std::vector<std::string>& Keys) {
    std::string Text;
    for (int iSide = 0; iSide < 2; iSide++) {
      Text += iSide ? "|L:" : "R:";
      const SideLists& s = sides[iSide][static_cast<size_t>(iNode)];
      for (const std::string& Name : s.names) {
        std::string List;
        for (int x : s.nodes.at(Name)) List += (List.empty() ? "" : "|") + Keys[static_cast<size_t>(x)];
        Text += Name + "=" + List + ";";
      }
    }
    return Text;
  }
};

}  // namespace

// A seeded random sequence of links and unlinks, lists set, and all
// relations taken off or handed over, on a few nodes: after every step the
// lists are exactly those of the model, and every link is held by both ends.
TEST(NodeRelations, ARandomSequenceKeepsBothHalvesAndTheModelsLists) {
  // Few nodes and few names make the steps collide often: duplicates, links in both directions and
  // links from a node to itself all come up.
  const int kNodes = 7;
  std::vector<CATBaseUnknown_var> Nodes;
  std::vector<std::string> NodeKeys;
  for (int i = 0; i < kNodes; i++) {
    NodeKeys.push_back("n" + std::to_string(i));
    Nodes.push_back(MakeKeyedNode("KDNNode", NodeKeys.back().c_str()));
  }
  // More names than a node keeps the hashes of in place.
  const std::vector<std::string> Names = {"Part BOM", "Doc", "PdmToRep", "Spec", "Drawing", "Alt", "Sub"};
  RelationsModel Model(kNodes);
  // The fixed seed makes a failing step number repeatable. The standard fixes the numbers this
  // generator gives, and Pick reduces them with a plain remainder, so the sequence does not hang
  // on the library's distributions.
  std::mt19937 Random(20240611u);
  // Gives 0 to n - 1, so n must be above zero. Each call uses up one number, so adding or removing
  // a Pick anywhere in the loop changes all the steps after it.
  auto Pick = [&](int n) { return static_cast<int>(Random() % static_cast<unsigned>(n)); };
  for (int iStep = 0; iStep < 1500; iStep++) {
    const int a = Pick(kNodes), x = Pick(kNodes), iSide = Pick(2);
    const std::string& Name = Names[static_cast<size_t>(Pick(static_cast<int>(Names.size())))];
    KDNINodeRelations_var spA(Nodes[static_cast<size_t>(a)]);
    const CATBaseUnknown_var& spX = Nodes[static_cast<size_t>(x)];
    std::string What, Expected;
    HRESULT hr = S_OK;
    const int iOperation = Pick(10);
    // Out of ten values, 0 to 4 add, 5 to 7 remove, 8 sets a list and 9 takes off or hands over
    // everything. Adding is the most frequent so that the lists fill up between the rare clearing
    // steps.
    if (iOperation < 5) {
      // One draw in six gives place 2, which succeeds or fails depending on whether the name is in
      // use; the others give 0 or 1.
      const int iPlace = Pick(6) == 0 ? 2 : Pick(2);
      const CATBoolean bFail = Pick(2) ? TRUE : FALSE;
      What = "add";
      Expected = Model.Add(iSide, a, Name, x, iPlace, bFail);
      hr = iSide ? spA->AddLeftNode(Name.c_str(), spX, RelationsPlace(iPlace), bFail)
                 : spA->AddRightNode(Name.c_str(), spX, RelationsPlace(iPlace), bFail);
    } else if (iOperation < 8) {
      What = "remove";
      Expected = Model.Remove(iSide, a, Name, x);
      hr = iSide ? spA->RemoveLeftNode(Name.c_str(), spX) : spA->RemoveRightNode(Name.c_str(), spX);
    } else if (iOperation < 9) {
      What = "set";
      std::vector<int> New;
      CATListValCATBaseUnknown_var NewList;
      // Zero to three nodes, drawn with repeats, so that a set which fails halfway through is also
      // tried. New and NewList must stay in step, as one feeds the model and the other the node.
      for (int i = Pick(4); i > 0; i--) {
        New.push_back(Pick(kNodes));
        NewList.Append(Nodes[static_cast<size_t>(New.back())]);
      }
      Expected = Model.Set(iSide, a, Name, New);
      hr = iSide ? spA->SetLeftNodeList(Name.c_str(), NewList) : spA->SetRightNodeList(Name.c_str(), NewList);
    } else {
      // A third of these steps have no target. In the others the target is x, which can be the
      // node itself.
      const int iTarget = Pick(3) == 0 ? -1 : x;
      What = iTarget < 0 ? "remove all" : "hand all over";
      Expected = Model.RemoveAll(a, iTarget);
      KDNINodeRelations_var spTarget(iTarget < 0 ? NULL_var : spX);
      // Having no target is told by a null pointer. The address of an empty handle would be
      // refused instead, as the hand-over test below shows.
      hr = spA->RemoveAllRels(iTarget < 0 ? nullptr : &spTarget);
    }
    // The text is the same for all operations, so some parts of it do not apply: a set does not
    // use the last node, and removing all uses neither the side nor the name.
    const std::string Step = "step " + std::to_string(iStep) + ": " + What + (iSide ? " left " : " right ") +
                             NodeKeys[static_cast<size_t>(a)] + " " + Name + " " + NodeKeys[static_cast<size_t>(x)];
    ASSERT_EQ(RelationsOutcome(hr), Expected) << Step;
    // All nodes are compared, not just a and x, since setting a list or handing relations over
    // also changes the lists of the nodes at the other ends.
    for (int i = 0; i < kNodes; i++)
      ASSERT_EQ(RelationsState(Nodes[static_cast<size_t>(i)]), Model.State(i, NodeKeys))
          << Step << ", node " << NodeKeys[static_cast<size_t>(i)];
    ASSERT_EQ(RelationBreaches(Nodes), "") << Step;
    // The lists of a side read off at once are what the reads of its names
    // and of each name's list give.
    for (const bool bRight : {false, true}) {
      CATListValCATUnicodeString RelNames;
      ASSERT_EQ(S_OK, bRight ? spA->GetRightRelationNames(&RelNames, FALSE) : spA->GetLeftRelationNames(&RelNames, FALSE));
      std::string Read;
      for (int n = 1; n <= RelNames.Size(); n++) {
        CATListValCATBaseUnknown_var List;
        ASSERT_EQ(S_OK, bRight ? spA->GetRightNodeList(RelNames[n], &List, ALL_NODES)
                               : spA->GetLeftNodeList(RelNames[n], &List, ALL_NODES));
        // The name is written even when its list is empty, so a name that one of the two reads
        // leaves out makes the texts differ.
        Read += std::string(RelNames[n].ConvertToChar()) + ":" + Keys(List) + ";";
      }
      std::vector<std::pair<CATUnicodeString, CATListValCATBaseUnknown_var>> Lists;
      KDNENodeRelationsOnNode::OfInterface(spA)->ReadSideLists(
          bRight ? KDNENodeRelationsOnNode::RightSide : KDNENodeRelationsOnNode::LeftSide, &Lists);
      std::string AtOnce;
      for (const auto& List : Lists) AtOnce += std::string(List.first.ConvertToChar()) + ":" + Keys(List.second) + ";";
      ASSERT_EQ(Read, AtOnce) << Step;
    }
  }
  for (const CATBaseUnknown_var& spNode : Nodes) KDNINodeRelations_var(spNode)->RemoveAllRels(nullptr);
}

// The edge cases of adding, removing and setting, one row each: the calls
// made on a fresh set of nodes a, b, c (and d, which has no relations), the
// outcome of the last call, and the lists afterwards.
TEST(NodeRelations, AddRemoveAndSetCases) {
  struct Call {
    char op;  // 'R' add right, 'L' add left, 'r' remove right, 'l' remove left, 'S' set right, 's' set left
    char from, to;  // node letters; for a set, "to" lists the nodes ('-' for none)
    int place;
    CATBoolean fail;
    // The nodes for a set, one letter each and in order: "bcb" is b, c, b. The add calls read
    // place and fail, and the removes read neither of them.
    const char* list = "";
  };
  // The lists follow from the calls in turn. In the row for place 0, a gets c, c gets b, then a
  // gets b in front: a's right list is "b|c". On b's left, c came first and a is appended, which
  // gives "c|a".
  struct Case {
    const char* what;
    std::vector<Call> calls;
    const char* outcome;
    const char* aRight;  // a's right list "N" and b's left list "N"
    const char* bLeft;
  } Cases[] = {
      {"a new name", {{'R', 'a', 'b', 1, TRUE}}, "ok", "b", "a"},
      {"removed again: the name stays, empty", {{'R', 'a', 'b', 1, TRUE}, {'r', 'a', 'b', 1, TRUE}}, "ok", "", ""},
      {"present, not failing", {{'R', 'a', 'b', 1, TRUE}, {'R', 'a', 'b', 0, FALSE}}, "ok", "b", "a"},
      {"present, failing", {{'R', 'a', 'b', 1, TRUE}, {'R', 'a', 'b', 1, TRUE}}, "HResultFailedERR_1001", "b", "a"},
      {"place 0: first here, last there",
       {{'R', 'a', 'c', 1, TRUE}, {'R', 'c', 'b', 1, TRUE}, {'R', 'a', 'b', 0, TRUE}}, "ok", "b|c", "c|a"},
      {"place 2 on a new name", {{'R', 'a', 'b', 2, TRUE}}, "ok", "b", "a"},
      {"place 2 on a name in use", {{'R', 'a', 'c', 1, TRUE}, {'R', 'a', 'b', 2, TRUE}}, "plain", "c", ""},
      {"removing under a name never used", {{'r', 'a', 'b', 1, TRUE}}, "AssertionFailedERR_1003", "", ""},
      {"removing a node not in the list", {{'R', 'a', 'c', 1, TRUE}, {'r', 'a', 'b', 1, TRUE}},
       "HResultFailedERR_1001", "c", ""},
      {"added from the other end", {{'L', 'b', 'a', 1, TRUE}}, "ok", "b", "a"},
      {"set replaces the list", {{'R', 'a', 'c', 1, TRUE}, {'S', 'a', ' ', 1, TRUE, "ba"}}, "ok", "b|a", "a"},
      {"set with a node twice", {{'S', 'a', ' ', 1, TRUE, "bcb"}}, "HResultFailedERR_1001", "b|c", "a"},
      {"set to nothing", {{'R', 'a', 'b', 1, TRUE}, {'S', 'a', ' ', 1, TRUE, ""}}, "ok", "", ""},
      {"set from the left", {{'R', 'c', 'b', 1, TRUE}, {'s', 'b', ' ', 1, TRUE, "a"}}, "ok", "b", "a"},
      {"a node without relations", {{'R', 'a', 'd', 1, TRUE}}, "nointerface", "", ""},
      {"no node", {{'R', 'a', '0', 1, TRUE}}, "NoInterfaceERR_1002", "", ""},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each row, so no link carries over. The entries for d and 0 fail in different
    // ways: d is a node that does not answer the relations interface, 0 is no node at all.
    // Indexing the map with a letter it lacks adds an empty handle rather than failing, so a
    // mistyped letter acts like 0.
    std::map<char, CATBaseUnknown_var> n = {{'a', MakeKeyedNode("KDNNode", "a")},
                                             {'b', MakeKeyedNode("KDNNode", "b")},
                                             {'c', MakeKeyedNode("KDNNode", "c")},
                                             {'d', kdn_model_test::MakeNode("KDNModelTestNodeCont")},
                                             {'0', NULL_var}};
    HRESULT hr = S_OK;
    for (const Call& call : c.calls) {
      KDNINodeRelations_var spFrom(n[call.from]);
      CATListValCATBaseUnknown_var List;
      for (const char* p = call.list; *p; p++) List.Append(n[*p]);
      switch (call.op) {
        case 'R': hr = spFrom->AddRightNode("N", n[call.to], RelationsPlace(call.place), call.fail); break;
        case 'L': hr = spFrom->AddLeftNode("N", n[call.to], RelationsPlace(call.place), call.fail); break;
        case 'r': hr = spFrom->RemoveRightNode("N", n[call.to]); break;
        case 'l': hr = spFrom->RemoveLeftNode("N", n[call.to]); break;
        case 'S': hr = spFrom->SetRightNodeList("N", List); break;
        default: hr = spFrom->SetLeftNodeList("N", List); break;
      }
      // Compares addresses, not contents, so a row may repeat the same call and still have just
      // its last one judged by the expected outcome. The earlier calls are setup and must succeed.
      if (&call != &c.calls.back()) {
        ASSERT_EQ(RelationsOutcome(hr), "ok");
      }
    }
    EXPECT_EQ(RelationsOutcome(hr), c.outcome);
    // The add writes a's half before it finds that d cannot take the other one. So a lists a node
    // whose key cannot be read, and the check for links held by one end is left out. The row is
    // picked by its text: reworded there, it must be reworded here.
    if (std::string(c.what) == "a node without relations") {
      EXPECT_EQ(RightKeys(n['a'], "N"), "<no attributes>") << "the one half stays";
    } else {
      EXPECT_EQ(RightKeys(n['a'], "N"), c.aRight);
      EXPECT_EQ(RelationBreaches({n['a'], n['b'], n['c']}), "");
    }
    EXPECT_EQ(LeftKeys(n['b'], "N"), c.bLeft);
    // Neither d nor 0 has relations to take off, so they are left out.
    for (char k : {'a', 'b', 'c'}) KDNINodeRelations_var(n[k])->RemoveAllRels(nullptr);
  }
}

// Node o has links on both sides, and t already shares one of them, to c. After the hand-over c
// still stands once in t's list, in its old place after x, and the nodes at the other ends name t
// where they named o.
TEST(NodeRelations, HandingAllRelationsOverMovesEveryLink) {
  CATBaseUnknown_var o = MakeKeyedNode("KDNNode", "o"), t = MakeKeyedNode("KDNNode", "t"),
                     p = MakeKeyedNode("KDNNode", "p"), c = MakeKeyedNode("KDNNode", "c"),
                     r = MakeKeyedNode("KDNNode", "r"), x = MakeKeyedNode("KDNNode", "x");
  KDNINodeRelations_var spO(o), spT(t);
  ASSERT_EQ(spO->AddLeftNode("Part BOM", p, RelationsPlace(1), TRUE), S_OK);
  ASSERT_EQ(spO->AddRightNode("Part BOM", c, RelationsPlace(1), TRUE), S_OK);
  ASSERT_EQ(spO->AddRightNode("PdmToRep", r, RelationsPlace(1), TRUE), S_OK);
  ASSERT_EQ(spT->AddRightNode("Part BOM", x, RelationsPlace(1), TRUE), S_OK);
  ASSERT_EQ(spT->AddRightNode("Part BOM", c, RelationsPlace(1), TRUE), S_OK) << "a link the target has already";

  // An empty handle behind a valid pointer is an error, whereas a null pointer means that the
  // links are just taken off.
  KDNINodeRelations_var spNull;
  EXPECT_EQ(RelationsOutcome(spO->RemoveAllRels(&spNull)), "NoInterfaceERR_1002");
  EXPECT_EQ(RelationsState(o), "R:Part BOM=c;PdmToRep=r;|L:Part BOM=p;") << "refused before any change";

  ASSERT_EQ(spO->RemoveAllRels(&spT), S_OK);
  EXPECT_EQ(RelationsState(o), "R:Part BOM=;PdmToRep=;|L:Part BOM=;") << "the names stay, empty";
  EXPECT_EQ(RelationsState(t), "R:Part BOM=x|c;PdmToRep=r;|L:Part BOM=p;");
  EXPECT_EQ(RightKeys(p, "Part BOM"), "t");
  EXPECT_EQ(LeftKeys(r, "PdmToRep"), "t");
  EXPECT_EQ(RelationBreaches({o, t, p, c, r, x}), "");
  for (const CATBaseUnknown_var& spNode : {o, t, p, c, r, x}) KDNINodeRelations_var(spNode)->RemoveAllRels(nullptr);
}

// Reads: names, counts, all nodes of a side, the first of each PDM relation,
// and the filters by action index.
TEST(NodeRelations, ReadsAndTheirFiltersByActionIndex) {
  // The stamps are set relative to the current index, so the results do not depend on its value.
  const int iNow = KDNGlobVarsUtil::GetCurrentActionIndex();
  CATBaseUnknown_var o = MakeKeyedNode("KDNNode", "o");
  KDNINodeRelations_var spO(o);
  // Under "Part BOM" four PDM nodes stamped now+1, now+3, now, now+3, and a
  // plain node; "PdmToRep" and "RepToRep" hold nodes stamped the same way.
  std::vector<CATBaseUnknown_var> Keep;
  const int Stamps[] = {1, 3, 0, 3};
  for (const char* pcName : {"Part BOM", "RepToRep", "PdmToRep"}) {
    for (int i = 0; i < 4; i++) {
      CATBaseUnknown_var spNode = MakeKeyedNode("KDNModelFakePdmNode", (std::string("s") + char('1' + i)).c_str());
      KDNModelFakeOf<KDNModelFakePdmNode>(spNode)->m_iActionIndex = iNow + Stamps[i];
      ASSERT_EQ(spO->AddLeftNode(pcName, spNode, RelationsPlace(1), TRUE), S_OK);
      // Keep holds the nodes in the order of the names above: 0 to 3 are those of "Part BOM", 4 to
      // 7 of "RepToRep", 8 to 11 of "PdmToRep". The code below relies on the first four. The keys
      // s1 to s4 repeat under each name, but the nodes differ.
      Keep.push_back(spNode);
    }
  }
  // The test keeps no handle to this node, yet the reads below still list it.
  ASSERT_EQ(spO->AddLeftNode("Part BOM", MakeKeyedNode("KDNNode", "plain"), RelationsPlace(1), TRUE), S_OK);

  // Gives the keys or the error as one text, so that a table column can expect either.
  auto Read = [&](const CATBaseUnknown_var& spNode, const char* pcName, KDNNodesToRetrieve W) {
    CATListValCATBaseUnknown_var List;
    HRESULT hr = KDNINodeRelations_var(spNode)->GetLeftNodeList(pcName, &List, W);
    return SUCCEEDED(hr) ? Keys(List) : RelationsOutcome(hr);
  };
  // The highest stamp, now+3, is shared by s2 and s4, so both are most recent; s3 alone has the
  // current index. The plain node has no stamp and passes neither filter. The two tree relations
  // come back whole whichever filter is asked for.
  struct Case {
    const char* name;
    KDNNodesToRetrieve which;
    const char* nodes;
  } Cases[] = {
      {"Part BOM", ALL_NODES, "s1|s2|s3|s4|plain"},
      {"Part BOM", MOST_RECENTLY_UPDATED_NODES, "s2|s4"},
      {"Part BOM", ONLY_CURRENT_NODES, "s3"},
      {"RepToRep", MOST_RECENTLY_UPDATED_NODES, "s1|s2|s3|s4"},
      {"PdmToRep", ONLY_CURRENT_NODES, "s1|s2|s3|s4"},
      {"never used", ONLY_CURRENT_NODES, ""},
      {"Part BOM", static_cast<KDNNodesToRetrieve>(3), "AssertionFailedERR_1003"},
  };
  for (const Case& c : Cases) EXPECT_EQ(Read(o, c.name, c.which), c.nodes) << c.name << " " << int(c.which);

  // On a relation node nothing is filtered.
  CATBaseUnknown_var spRel = MakeKeyedNode("KDNModelFakeRelNode", "rel");
  // The same four nodes as under o, where the filter left s3 alone, so the difference comes from
  // the node that is read.
  for (int i = 0; i < 4; i++)
    ASSERT_EQ(KDNINodeRelations_var(spRel)->AddLeftNode("Part BOM", Keep[static_cast<size_t>(i)], RelationsPlace(1), TRUE), S_OK);
  EXPECT_EQ(Read(spRel, "Part BOM", ONLY_CURRENT_NODES), "s1|s2|s3|s4");

  // The design-table relation class of a session that uses design tables is
  // never filtered; without design tables it is a relation like any other.
  CATBaseUnknown_var spUser = MakeKeyedNode("KDNNode", "user");
  for (int i = 0; i < 4; i++)
    ASSERT_EQ(KDNINodeRelations_var(spUser)->AddLeftNode("Design Table", Keep[static_cast<size_t>(i)],
                                                          RelationsPlace(1), TRUE),
              S_OK);
  struct DesignTableCase {
    const char* pcUseDesignTables;
    KDNNodesToRetrieve which;
    const char* nodes;
  } DesignTableCases[] = {
      {"true", ONLY_CURRENT_NODES, "s1|s2|s3|s4"},
      {"true", MOST_RECENTLY_UPDATED_NODES, "s1|s2|s3|s4"},
      {"false", ONLY_CURRENT_NODES, "s3"},
      {"false", MOST_RECENTLY_UPDATED_NODES, "s2|s4"},
  };
  for (const DesignTableCase& c : DesignTableCases) {
    // Cleared so that a row does not see the settings of the one before. The links were made
    // earlier and stay as they are: the session is consulted when the list is read, not when a
    // link is added.
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseDesignTables", c.pcUseDesignTables},
                                     {"CatiaDesignTableRelType", "Design Table"}}));
    EXPECT_EQ(Read(spUser, "Design Table", c.which), c.nodes) << c.pcUseDesignTables << " " << int(c.which);
  }
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  KDNINodeRelations_var(spUser)->RemoveAllRels(nullptr);

  // A list without PDM nodes: none is most recent; all stamped alike: all are.
  CATBaseUnknown_var q = MakeKeyedNode("KDNNode", "q");
  ASSERT_EQ(KDNINodeRelations_var(q)->AddLeftNode("Plain", MakeKeyedNode("KDNNode", "p1"), RelationsPlace(1), TRUE), S_OK);
  EXPECT_EQ(Read(q, "Plain", MOST_RECENTLY_UPDATED_NODES), "");
  for (int i = 0; i < 2; i++) {
    CATBaseUnknown_var spSame = MakeKeyedNode("KDNModelFakePdmNode", i ? "z2" : "z1");
    ASSERT_EQ(KDNINodeRelations_var(q)->AddLeftNode("Same", spSame, RelationsPlace(1), TRUE), S_OK);
  }
  EXPECT_EQ(Read(q, "Same", MOST_RECENTLY_UPDATED_NODES), "z1|z2");

  // A failing stamp test ends the current-node filter.
  KDNModelFakeOf<KDNModelFakePdmNode>(Keep[0])->m_bFailIsAffected = true;
  // One failing node, s1, fails the whole read; it is not skipped.
  EXPECT_EQ(Read(o, "Part BOM", ONLY_CURRENT_NODES), "HResultFailedERR_1001");
  KDNModelFakeOf<KDNModelFakePdmNode>(Keep[0])->m_bFailIsAffected = false;

  // Names, counts and the other reads.
  CATListValCATUnicodeString Names;
  // TRUE leaves out "PdmToRep" but keeps "RepToRep", in order of first use.
  ASSERT_EQ(spO->GetLeftRelationNames(&Names, TRUE), S_OK);
  EXPECT_EQ(Join(Names), "Part BOM|RepToRep");
  EXPECT_EQ(RelationsOutcome(spO->GetLeftRelationNames(nullptr, TRUE)), "plain");
  int iCount = -1;
  ASSERT_EQ(spO->GetLeftRelationsCount(&iCount, TRUE), S_OK);
  // The count with TRUE leaves out "RepToRep" as well, unlike the names: 5 is the four stamped
  // nodes and the plain one of "Part BOM". With FALSE it is 5 + 4 + 4 = 13.
  EXPECT_EQ(iCount, 5);
  ASSERT_EQ(spO->GetLeftRelationsCount(&iCount, FALSE), S_OK);
  EXPECT_EQ(iCount, 13);
  CATListValCATBaseUnknown_var All;
  All.Append(q);
  ASSERT_EQ(spO->GetAllLeftRelations(&All, TRUE, MOST_RECENTLY_UPDATED_NODES), S_OK);
  // The filter works name by name: "Part BOM" gives s2 and s4, then "RepToRep" gives all its four
  // nodes unfiltered.
  EXPECT_EQ(Keys(All), "q|s2|s4|s1|s2|s3|s4") << "appended to what the list held";
  CATListValCATBaseUnknown_var First;
  ASSERT_EQ(spO->GetFirstNodeOfEachLeftPdmRelation(&First), S_OK);
  // The first node is taken from the most recent ones, so "Part BOM" gives s2 although s1 stands
  // first in its list.
  EXPECT_EQ(Keys(First), "s2|s1") << "PdmToRep left out, RepToRep kept";
  EXPECT_EQ(RelationsOutcome(spO->GetFirstNodeOfEachRightPdmRelation(nullptr)), "AssertionFailedERR_1003");
  CATBoolean bExists = TRUE;
  // The nodes were added on o's left, so the same node must be found there and not on the right.
  ASSERT_EQ(spO->RightNodeExists("Part BOM", Keep[0], &bExists), S_OK);
  EXPECT_FALSE(bExists);
  ASSERT_EQ(spO->LeftNodeExists("Part BOM", Keep[0], &bExists), S_OK);
  EXPECT_TRUE(bExists);

  for (const CATBaseUnknown_var& spNode : {o, spRel, q}) KDNINodeRelations_var(spNode)->RemoveAllRels(nullptr);
}

// What a node works out from its own tree links stands while its own tree
// links on that side are the same, whatever changes elsewhere, and falls as
// soon as they change, from whichever node the change is made.
TEST(NodeRelations, AStampOfTreeLinksHoldsUntilTheNodesOwnSideChanges) {
  CATBaseUnknown_var r = MakeKeyedNode("KDNNode", "r"), p = MakeKeyedNode("KDNNode", "p"),
                     q = MakeKeyedNode("KDNNode", "q"), c = MakeKeyedNode("KDNNode", "c"),
                     s = MakeKeyedNode("KDNNode", "s"), o = MakeKeyedNode("KDNNode", "o");
  KDNENodeRelationsOnNode* pR = KDNENodeRelationsOnNode::Of(r);
  ASSERT_NE(pR, nullptr);
  // A missing stamp and one that was not taken both count as changed, so a first use leads to
  // working the value out.
  EXPECT_FALSE(KDNENodeRelationsOnNode::TreeLinksUnchanged(r, KDNENodeRelationsOnNode::LeftSide, nullptr));
  KDNTreeLinkStamp NotTaken;
  EXPECT_FALSE(KDNENodeRelationsOnNode::TreeLinksUnchanged(r, KDNENodeRelationsOnNode::LeftSide, &NotTaken));
  // Gives r the tree link on its left that a later step takes away again.
  ASSERT_EQ(KDNINodeRelations_var(r)->AddLeftNode("PdmToRep", p, RelationsPlace(1), TRUE), S_OK);

  struct Step {
    const char* pcWhat;
    std::function<HRESULT()> Change;
    bool bLeftHolds, bRightHolds;
  };
  // The steps build on each other and must keep their order: the fifth removes the link made
  // above, the sixth the child added by the third. The expected values are for r alone: a parent
  // or a PDM node is on its left, a child on its right, and "Part BOM" is no tree link.
  const Step Steps[] = {
      {"another tree node shows the same PDM node",
       [&] { return KDNINodeRelations_var(q)->AddLeftNode("PdmToRep", p, RelationsPlace(1), TRUE); }, true, true},
      {"a PDM link of the node",
       [&] { return KDNINodeRelations_var(r)->AddRightNode("Part BOM", o, RelationsPlace(1), TRUE); }, true, true},
      {"a child below the node",
       [&] { return KDNINodeRelations_var(r)->AddRightNode("RepToRep", c, RelationsPlace(1), TRUE); }, true, false},
      {"a parent, linked from the parent's side",
       [&] { return KDNINodeRelations_var(s)->AddRightNode("RepToRep", r, RelationsPlace(1), TRUE); }, false, true},
      {"the PDM node taken away from its side",
       [&] { return KDNINodeRelations_var(p)->RemoveRightNode("PdmToRep", r); }, false, true},
      {"a child taken away from its side",
       [&] { return KDNINodeRelations_var(c)->RemoveLeftNode("RepToRep", r); }, true, false},
  };
  for (const Step& Case : Steps) {
    // Both stamps are taken anew before each change, so a row shows the effect of its own step and
    // not of those before it.
    KDNTreeLinkStamp Left = pR->StampTreeLinks(KDNENodeRelationsOnNode::LeftSide);
    KDNTreeLinkStamp Right = pR->StampTreeLinks(KDNENodeRelationsOnNode::RightSide);
    ASSERT_EQ(Case.Change(), S_OK) << Case.pcWhat;
    EXPECT_EQ(KDNENodeRelationsOnNode::TreeLinksUnchanged(r, KDNENodeRelationsOnNode::LeftSide, &Left),
              Case.bLeftHolds)
        << Case.pcWhat;
    EXPECT_EQ(KDNENodeRelationsOnNode::TreeLinksUnchanged(r, KDNENodeRelationsOnNode::RightSide, &Right),
              Case.bRightHolds)
        << Case.pcWhat;
    // A stamp that held follows the process-wide count: still holds.
    if (Case.bLeftHolds)
      EXPECT_TRUE(KDNENodeRelationsOnNode::TreeLinksUnchanged(r, KDNENodeRelationsOnNode::LeftSide, &Left));
  }
  // Three links are left at this point: q to p, r to o and s to r.
  EXPECT_EQ(RelationBreaches({r, p, q, c, s, o}), "");
  for (const CATBaseUnknown_var& spNode : {r, p, q, c, s, o}) KDNINodeRelations_var(spNode)->RemoveAllRels(nullptr);
}
