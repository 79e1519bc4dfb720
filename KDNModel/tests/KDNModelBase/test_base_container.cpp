// The node container base: look-ups by key, removal with relations, XML
// element and table entry, the container's own document, and the teardown
// that lets a linked graph free itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATIDOMNode.h"
#include "CATLiveComponents.h"
#include "KDNINodeAttributes.h"
#include "KDNINodeRelations.h"
#include "KDNModelTestSupport.h"
#include "KDNTestSupport.h"

using kdn_model_test::KeyOf;
using kdn_model_test::LeftKeys;
using kdn_model_test::MakeKeyedNode;
using kdn_model_test::MakeNode;
using kdn_model_test::RelationBreaches;
using kdn_model_test::RightKeys;

namespace {

const KDNPlaceToAdd kContainerAtEnd = static_cast<KDNPlaceToAdd>(1);

// A new test container held by the returned handle only.
KDNModelTestNodeCont* NewContainer(CATBaseUnknown_var* pspHolder) {
  *pspHolder = MakeNode("KDNModelTestNodeCont");
  return KDNModelFakeOf<KDNModelTestNodeCont>(*pspHolder);
}

void Link(const CATBaseUnknown_var& spLeft, const char* iName, const CATBaseUnknown_var& spRight) {
  KDNINodeRelations_var spINodeRelations(spLeft);
  ASSERT_TRUE(!!spINodeRelations);
  ASSERT_EQ(spINodeRelations->AddRightNode(iName, spRight, kContainerAtEnd, TRUE), S_OK);
}

// The node found under the key ("<none>" when none, "<failed>" on a failure).
std::string FoundUnder(KDNNodeContainer& Container, const char* iKey) {
  CATBaseUnknown_var spNode;
  CATBoolean bFound = FALSE;
  if (FAILED(Container.GetNodeByKey(iKey, &spNode, &bFound))) return "<failed>";
  return bFound ? KeyOf(spNode) + (Container.NodeExists(iKey) ? "" : " but NodeExists is FALSE") : "<none>";
}

}  // namespace

// One table over the ways a node leaves the container. The node "n" sits
// between "l" (on its left) and "r" (on its right) under "Part BOM", bound to
// an element of a document; the target, when there is one, is a fresh node.
TEST(NodeContainer, RemovingANodeTakesItsRelationsElementAndEntry) {
  struct Case {
    const char* what;
    const char* targetKey;  // null: no target
    const char* foundUnderN;
    const char* foundUnderTargetKey;
    const char* relationsGoTo;  // the node l and r are linked to afterwards ("" for none)
  } Cases[] = {
      {"no target", nullptr, "<none>", "", ""},
      {"a target of the same key", "n", "n", "n", "n"},
      {"a target of another key", "t", "n", "t", "t"},
      {"a target with an empty key", "", "n", "", ""},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.what);
    CATBaseUnknown_var spHolder;
    KDNModelTestNodeCont* pContainer = NewContainer(&spHolder);
    ASSERT_NE(pContainer, nullptr);
    CATBaseUnknown_var n = MakeKeyedNode("KDNNode", "n"), l = MakeKeyedNode("KDNNode", "l"),
                       r = MakeKeyedNode("KDNNode", "r");
    for (const CATBaseUnknown_var& spNode : {n, l, r}) ASSERT_EQ(pContainer->AddNode(spNode), S_OK);
    CATIDOMElement_var spRoot = kdn_test::ParseRoot("<r><o><a name=\"id\">4711</a></o></r>");
    CATIDOMElement_var spElement = kdn_test::Descendant(spRoot, "o");
    ASSERT_EQ(KDNINodeAttributes_var(n)->SetXmlElement(spElement), S_OK);
    Link(l, "Part BOM", n);
    Link(n, "Part BOM", r);

    CATBaseUnknown_var t;
    HRESULT hr = S_OK;
    if (c.targetKey) {
      t = MakeKeyedNode("KDNNode", c.targetKey);
      hr = pContainer->RemoveNodeFromContainer(&n, &t);
    } else {
      hr = pContainer->RemoveNodeFromContainer(&n, nullptr);
    }
    ASSERT_EQ(hr, S_OK) << kdn_test::Outcome(hr);
    EXPECT_EQ(FoundUnder(*pContainer, "n"), c.foundUnderN);
    if (c.targetKey) {
      EXPECT_EQ(FoundUnder(*pContainer, c.targetKey), c.foundUnderTargetKey);
    }
    EXPECT_EQ(RightKeys(n, "Part BOM"), "") << "the removed node keeps no link";
    EXPECT_EQ(LeftKeys(n, "Part BOM"), "");
    EXPECT_EQ(RightKeys(l, "Part BOM"), c.relationsGoTo);
    EXPECT_EQ(LeftKeys(r, "Part BOM"), c.relationsGoTo);
    std::vector<CATBaseUnknown_var> All = {n, l, r};
    if (c.targetKey) All.push_back(t);
    EXPECT_EQ(RelationBreaches(All), "");
    CATIDOMNode_var spParent;
    ASSERT_EQ(CATIDOMNode_var(spElement)->GetParentNode(spParent), S_OK);
    EXPECT_TRUE(!spParent) << "the element left its parent";
    CATIDOMElement_var spStillBound;
    KDNINodeAttributes_var(n)->GetXmlElement(&spStillBound);
    EXPECT_TRUE(spStillBound == spElement) << "the element itself stays the node's";
    pContainer->UnlinkAllNodes();
  }
}

TEST(NodeContainer, MissingKeysAndMissingArguments) {
  CATBaseUnknown_var spHolder;
  KDNModelTestNodeCont* pContainer = NewContainer(&spHolder);
  ASSERT_NE(pContainer, nullptr);
  CATBaseUnknown_var spUntouched = MakeKeyedNode("KDNNode", "untouched");
  CATBaseUnknown_var spOut = spUntouched;
  CATBoolean bFound = TRUE;
  EXPECT_EQ(pContainer->GetNodeByKey("nothing", &spOut, &bFound), S_OK);
  EXPECT_FALSE(bFound);
  EXPECT_TRUE(spOut == spUntouched) << "the output stays as it was";
  EXPECT_FALSE(pContainer->NodeExists("nothing"));
  HRESULT hr = pContainer->RemoveNodeFromContainer(CATUnicodeString("nothing"));
  EXPECT_EQ(kdn_test::Outcome(hr), "fail") << "a missing key is a plain failure";

  // Removal by key of a node without an element touches no XML.
  ASSERT_EQ(pContainer->AddNode(spUntouched), S_OK);
  EXPECT_EQ(pContainer->RemoveNodeFromContainer(CATUnicodeString("untouched")), S_OK);
  EXPECT_FALSE(pContainer->NodeExists("untouched"));

  struct Case {
    const char* what;
    HRESULT hr;
    const char* outcome;
  } Cases[] = {
      {"no output node", pContainer->GetNodeByKey("k", nullptr, &bFound),
       "AssertionFailedERR_1003 pspBaseUnknownOnNode != NULL"},
      {"no output flag", pContainer->GetNodeByKey("k", &spOut, nullptr),
       "AssertionFailedERR_1003 pbNodeFound != NULL"},
      {"no node pointer", pContainer->RemoveNodeFromContainer(nullptr, nullptr),
       "AssertionFailedERR_1003 pspBaseUnknownOnNode != NULL"},
  };
  for (const Case& c : Cases) EXPECT_EQ(kdn_test::Outcome(c.hr), c.outcome) << c.what;
  CATBaseUnknown_var spNull;
  hr = pContainer->RemoveNodeFromContainer(&spNull, nullptr);
  EXPECT_EQ(kdn_test::Outcome(hr), "NoInterfaceERR_1002 *pspBaseUnknownOnNode");
  CATBaseUnknown_var spNode = MakeKeyedNode("KDNNode", "k");
  hr = pContainer->RemoveNodeFromContainer(&spNode, &spNull);
  EXPECT_EQ(kdn_test::Outcome(hr), "NoInterfaceERR_1002 *pspBaseUnknownOnNodeToTransferRelationsTo");
}

TEST(NodeContainer, OwnDocumentHasOneRootElement) {
  CATBaseUnknown_var spHolder;
  KDNModelTestNodeCont* pContainer = NewContainer(&spHolder);
  ASSERT_NE(pContainer, nullptr);
  CATIDOMElement_var spFirst, spSecond;
  ASSERT_EQ(pContainer->GetXmlDocumentRootElement(&spFirst), S_OK);
  ASSERT_EQ(pContainer->GetXmlDocumentRootElement(&spSecond), S_OK);
  ASSERT_TRUE(!!spFirst);
  EXPECT_TRUE(spFirst == spSecond);
  EXPECT_EQ(kdn_test::TagOf(spFirst), "root");
}
