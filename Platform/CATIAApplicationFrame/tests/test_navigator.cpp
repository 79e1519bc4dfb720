// The navigator of a navigation box: nodes made once it is shown, children
// asked from the objects and matched by object on a refresh, the way from an
// object to its nodes, and the look a node extension sets.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CATINavigElement.h"
#include "CATINavigateObject.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "CATNavigBox.h"
#include "CATNavigController.h"
#include "CATNavigNode.h"
#include "CATNodeExtension.h"

// An object of the tests: its name and children as the navigator sees them.
class TSTNavObject : public CATBaseUnknown {
  CATDeclareClass;

 public:
  std::string m_Name;
  std::vector<CATBaseUnknown_var> m_Children;
  int m_iChildQueries = 0;
};
CATImplementClass(TSTNavObject, Implementation, CATBaseUnknown, CATNull);

class TSTNavObjectNavigate : public CATINavigateObject {
  CATDeclareClass;

 public:
  CATListValCATUnicodeString* GetIdentificators() override {
    auto* pLines = new CATListValCATUnicodeString();
    pLines->Append(dynamic_cast<TSTNavObject*>(GetImpl())->m_Name.c_str());
    return pLines;
  }
  CATListValCATBaseUnknown_var* GetChildren() override {
    TSTNavObject* pObject = dynamic_cast<TSTNavObject*>(GetImpl());
    ++pObject->m_iChildQueries;
    if (pObject->m_Children.empty()) return nullptr;
    auto* pList = new CATListValCATBaseUnknown_var();
    for (const CATBaseUnknown_var& spChild : pObject->m_Children) pList->Append(spChild);
    return pList;
  }
};
CATImplementClass(TSTNavObjectNavigate, DataExtension, CATBaseUnknown, TSTNavObject);
CATImplementBOA(CATINavigateObject, TSTNavObjectNavigate);

// The look: the object's name as icon, colour 7 shown.
class TSTNavObjectLook : public CATNodeExtension {
  CATDeclareClass;

 public:
  void UpdateElem(CATNavigInstance* pInstance) override {
    CATIGraphNode_var spNode(GetImpl());
    spNode->SetPixelImage(("I_" + dynamic_cast<TSTNavObject*>(pInstance->GetReference())->m_Name).c_str());
    spNode->SetColorShown(TRUE);
    spNode->SetColorUsed(TRUE);
    spNode->SetColor(7);
  }
};
CATImplementClass(TSTNavObjectLook, DataExtension, CATNodeExtension, TSTNavObject_node);
CATImplementBOA(CATINavigModify, TSTNavObjectLook);

namespace navigator_test {

CATBaseUnknown_var Make(const std::string& iName, std::vector<CATBaseUnknown_var> iChildren = {}) {
  TSTNavObject* pObject = new TSTNavObject();
  pObject->m_Name = iName;
  pObject->m_Children = std::move(iChildren);
  CATBaseUnknown_var spObject(pObject);
  pObject->Release();
  return spObject;
}

TSTNavObject* Of(const CATBaseUnknown_var& spObject) { return dynamic_cast<TSTNavObject*>(spObject.operator->()); }

CATNavigNode* NodeOf(CATNavigController* pController, const CATBaseUnknown_var& spObject, int iIndex = 1) {
  std::unique_ptr<CATListValCATBaseUnknown_var> pNodes(pController->GetAssociatedElements(spObject));
  if (!pNodes || pNodes->Size() < iIndex) return nullptr;
  return dynamic_cast<CATNavigNode*>((*pNodes)[iIndex].operator->());
}

TEST(Navigator, ShowsTheRootsOnceShownAndFollowsTheBox) {
  const CATBaseUnknown_var spB = Make("B"), spC = Make("C");
  const CATBaseUnknown_var spA = Make("A", {spB, spC});
  CATNavigBox Box(spA);
  CATNavigController* pController = Box.GetController();
  EXPECT_EQ(0, pController->GetNodeCount()) << "nothing before the host shows the window";
  EXPECT_EQ(nullptr, pController->GetAssociatedElements(spA));
  pController->Show();
  EXPECT_EQ("A {I_A} #7\n  B {I_B} #7\n  C {I_C} #7\n", pController->Dump());
  EXPECT_EQ(3, pController->GetNodeCount());

  // The same object twice: two nodes.
  Box.AddRoot(spB);
  std::unique_ptr<CATListValCATBaseUnknown_var> pNodesOfB(pController->GetAssociatedElements(spB));
  ASSERT_NE(nullptr, pNodesOfB);
  EXPECT_EQ(2, pNodesOfB->Size());
  Box.RemoveRoot(spA);
  EXPECT_EQ("B {I_B} #7\n", pController->Dump());
  EXPECT_EQ(1, pController->GetNodeCount());
}

TEST(Navigator, ARefreshAsksOnceMatchesChildrenByObjectAndCountsBothOperations) {
  const CATBaseUnknown_var spB = Make("B"), spC = Make("C"), spD = Make("D");
  const CATBaseUnknown_var spA = Make("A", {spB, spC});
  CATNavigBox Box(spA);
  Box.GetController()->Show();
  CATNavigNode* pNodeA = NodeOf(Box.GetController(), spA);
  CATNavigNode* pNodeB = NodeOf(Box.GetController(), spB);
  ASSERT_NE(nullptr, pNodeA);
  const int iQueries = Of(spA)->m_iChildQueries;
  Of(spA)->m_Children = {spD, spB};  // C gone, D new in front
  CATINavigElement_var(static_cast<CATIGraphNode*>(pNodeA))->Update();
  EXPECT_EQ(iQueries + 1, Of(spA)->m_iChildQueries);
  EXPECT_EQ("A {I_A} #7\n  D {I_D} #7\n  B {I_B} #7\n", Box.GetController()->Dump());
  EXPECT_EQ(pNodeB, NodeOf(Box.GetController(), spB)) << "B keeps its node";
  EXPECT_EQ(nullptr, Box.GetController()->GetAssociatedElements(spC));
  CATINavigElement_var(static_cast<CATIGraphNode*>(pNodeA))->ProcessUpdate(0);
  EXPECT_EQ(1, pNodeA->GetUpdateCount());
  EXPECT_EQ(1, pNodeA->GetProcessUpdateCount());
  EXPECT_EQ(3, pNodeA->GetUpdateElemCount()) << "made, then refreshed twice";
  EXPECT_EQ(0, pNodeB->GetUpdateCount()) << "a child that stays is not refreshed";
}

}  // namespace navigator_test
