// Notifications and event names; the create-relation notification's copy
// positions and iteration.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATError.h"
#include "CATMetaClass.h"
#include "KDNCommandCompletedNotif.h"
#include "KDNCreateRelationNotif.h"
#include "KDNFakeNodes.h"
#include "KDNNotificationAny.h"
#include "KDNSessionStateNotif.h"
#include "KDNUpdateKdnWindowNotif.h"

namespace {

// Several of these texts look like qualified method names, so a changed spelling would go
// unnoticed by the compiler and break whoever listens for the event by its text.
// KDNCommandCompletedNotif returns its text with "::GetNotificationName" at the end, unlike the
// two classes in the next test, whose method of that name returns the bare class name.
TEST(KDNNotifications, EventNamesAreFixedTexts) {
  const std::pair<const char*, const char*> names[] = {
      {KDNSessionStateNotif::LoginOK(), "KDNSessionStateNotif::LoginOK"},
      {KDNSessionStateNotif::LoginFailed(), "KDNSessionStateNotif::LoginFailed"},
      {KDNSessionStateNotif::LoginExpired(), "KDNSessionStateNotif::LoginExpired"},
      {KDNSessionStateNotif::AsyncPdmRequestBegin(), "KDNSessionStateNotif::AsyncPdmRequestBegin"},
      {KDNSessionStateNotif::AsyncPdmRequestEnd(), "KDNSessionStateNotif::AsyncPdmRequestEnd"},
      {KDNSessionStateNotif::AsyncPdmRequestOneSecondPassed(), "KDNSessionStateNotif::AsyncPdmRequestOneSecondPassed"},
      {KDNSessionStateNotif::ScriptActionBegin(), "KDNSessionStateNotif::ScriptActionBegin"},
      {KDNSessionStateNotif::ScriptActionEnd(), "KDNSessionStateNotif::ScriptActionEnd"},
      {KDNCommandCompletedNotif::GetNotificationName(), "KDNCommandCompletedNotif::GetNotificationName"},
      {KDNNotificationAny::CtxMenuSelected(), "KDNNotificationAny::CtxMenuSelected"},
  };
  // EXPECT_STREQ compares the characters; comparing the two pointers would depend on whether equal
  // literals share an address.
  for (const auto& n : names) EXPECT_STREQ(n.first, n.second);
}

TEST(KDNNotifications, ClassesAreNotificationsThatCannotBeCreatedByName) {
  KDNCreateRelationNotif* pCreate = new KDNCreateRelationNotif();
  KDNUpdateKdnWindowNotif* pUpdate = new KDNUpdateKdnWindowNotif();
  EXPECT_STREQ(pCreate->GetNotificationName(), "KDNCreateRelationNotif");
  EXPECT_STREQ(pUpdate->GetNotificationName(), "KDNUpdateKdnWindowNotif");
  EXPECT_STREQ(pCreate->IsA(), "KDNCreateRelationNotif");
  // Registered with CATBaseUnknown's metaclass as their base, not CATNotification's.
  EXPECT_TRUE(pCreate->IsAKindOf("CATBaseUnknown"));
  EXPECT_FALSE(pCreate->IsAKindOf("CATNotification"));
  EXPECT_TRUE(pUpdate->IsAKindOf("KDNUpdateKdnWindowNotif"));
  EXPECT_FALSE(pUpdate->IsAKindOf("KDNCreateRelationNotif"));
  // The flag starts at 0, so a sender that wants the root nodes rebuilt has to set it explicitly.
  EXPECT_EQ(pUpdate->RecreateRootNodes(), 0);
  pUpdate->SetRecreateRootNodes(1);
  EXPECT_EQ(pUpdate->RecreateRootNodes(), 1);
  // The objects are reference counted: new hands out one reference and Release gives it back,
  // which is why they are not deleted.
  pCreate->Release();
  pUpdate->Release();

  // Each class has to be registered and yet refuse creation by name. Finding its metaclass after
  // the failed creation shows that the failure does not come from an unknown name.
  for (const char* name : {"KDNSessionStateNotif", "KDNCommandCompletedNotif", "KDNNotificationAny",
                           "KDNCreateRelationNotif", "KDNUpdateKdnWindowNotif"}) {
    void* p = nullptr;
    EXPECT_TRUE(FAILED(CATInstantiateComponent(name, IID_CATBaseUnknown, &p))) << name;
    const CATMetaClass* pMeta = CATGetMetaClassByName(name);
    // ASSERT rather than EXPECT, because the next lines go through these pointers.
    ASSERT_NE(pMeta, nullptr) << name;
    ASSERT_NE(pMeta->GetMetaObjectOfBaseClass(), nullptr) << name;
    EXPECT_STREQ(pMeta->GetMetaObjectOfBaseClass()->IsA(), "CATBaseUnknown") << name;
  }
}

// ---- the create-relation notification ----

class CreateRelationNotif : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so a relation position or a class name
  // set by one test cannot reach the next.
  void SetUp() override { m_pNotif = new KDNCreateRelationNotif(); }
  void TearDown() override { m_pNotif->Release(); }

  // Takes the nodes in braces and keeps their order. The resulting list is indexed from 1, so the
  // first node given is list[1].
  static CATListValCATBaseUnknown_var Nodes(std::vector<CATBaseUnknown_var> iNodes) {
    CATListValCATBaseUnknown_var list;
    for (const auto& n : iNodes) list.Append(n);
    return list;
  }

  // The collection holds plain pointers to lists that belong to the notification. Use them before
  // the next successful SetLeftAndRightObject or the final Release, and do not delete them. The
  // check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
  CATRawCollPV CopyPositionLists() {
    KDNIRepNode_var spLeft;
    CATListValCATBaseUnknown_var rights;
    CATRawCollPV lists;
    EXPECT_EQ(m_pNotif->GetLeftAndRightObject(&spLeft, &rights, &lists), S_OK);
    return lists;
  }

  // The collection stores untyped pointers, so this cast has to name the same list type that the
  // notification put in. The index i starts at 1 and stands for the right object at that position.
  static const CATListValCATBaseUnknown_var& List(const CATRawCollPV& iLists, int i) {
    return *static_cast<const CATListValCATBaseUnknown_var*>(iLists[i]);
  }

  KDNCreateRelationNotif* m_pNotif = nullptr;
  KDNIRepNode_var m_spLeft = KDNFakeRepNode::Make("L");
};

TEST_F(CreateRelationNotif, CandidatesAreMatchedByPdmKeyInReverseOrderEachOnce) {
  KDNIRepNode_var a = KDNFakeRepNode::Make("A"), b = KDNFakeRepNode::Make("B");
  KDNIRepNode_var a1 = KDNFakeRepNode::Make("A"), x = KDNFakeRepNode::Make("X"), b1 = KDNFakeRepNode::Make("B"),
                  a2 = KDNFakeRepNode::Make("A");
  // For the right objects A and B this order gives A the list a2, a1 and B the list b1. The node x
  // has a key that no right object has and ends up in no list.
  CATListValCATBaseUnknown_var candidates = Nodes({a1, x, b1, a2});
  ASSERT_EQ(m_pNotif->SetLeftAndRightObject(m_spLeft, Nodes({a, b}), candidates), S_OK);

  EXPECT_EQ(candidates.Size(), 4);  // the caller's list is not changed
  CATRawCollPV lists = CopyPositionLists();
  ASSERT_EQ(lists.Size(), 2);
  ASSERT_EQ(List(lists, 1).Size(), 2);
  // a2 stands last among the candidates and comes out first: the candidates are taken from the
  // end.
  EXPECT_TRUE(List(lists, 1)[1] == a2);
  EXPECT_TRUE(List(lists, 1)[2] == a1);
  ASSERT_EQ(List(lists, 2).Size(), 1);
  EXPECT_TRUE(List(lists, 2)[1] == b1);

  KDNIRepNode_var spLeft;
  CATListValCATBaseUnknown_var rights;
  // The test has no use for the lists here, but a null third output would be refused, so a
  // collection has to be passed.
  CATRawCollPV ignored;
  ASSERT_EQ(m_pNotif->GetLeftAndRightObject(&spLeft, &rights, &ignored), S_OK);
  EXPECT_TRUE(spLeft == m_spLeft);
  ASSERT_EQ(rights.Size(), 2);
  EXPECT_TRUE(rights[1] == a);
  EXPECT_TRUE(rights[2] == b);
  // Setting the objects also puts the iteration on the first relation, and positions count from 1.
  EXPECT_EQ(m_pNotif->GetRelationToWorkOn(), 1);

  // Two right objects showing the same PDM node: the first takes every
  // matching candidate, so none is left for the second and there are no
  // copy positions at all.
  KDNIRepNode_var aTwin = KDNFakeRepNode::Make("A");
  // Two candidates for two right objects are enough to pass the count check, so the empty result
  // below comes from the matching itself.
  ASSERT_EQ(m_pNotif->SetLeftAndRightObject(m_spLeft, Nodes({a, aTwin}),
                                            Nodes({KDNFakeRepNode::Make("A"), KDNFakeRepNode::Make("A")})),
            S_OK);
  EXPECT_EQ(CopyPositionLists().Size(), 0);

  // A candidate whose PDM node key cannot be read shows no PDM node: it
  // matches no right object, and the others are matched as before.
  KDNIRepNode_var aNoKey = KDNFakeRepNode::Make("A", true), a3 = KDNFakeRepNode::Make("A");
  // The node without a readable key stands last and is therefore met first. The call still
  // succeeds and goes on to a3, so one unreadable node does not cost the others their match.
  ASSERT_EQ(m_pNotif->SetLeftAndRightObject(m_spLeft, Nodes({a}), Nodes({a3, aNoKey})), S_OK);
  lists = CopyPositionLists();
  ASSERT_EQ(lists.Size(), 1);
  ASSERT_EQ(List(lists, 1).Size(), 1);
  EXPECT_TRUE(List(lists, 1)[1] == a3);
}

TEST_F(CreateRelationNotif, NoCopyPositionsWhenARightObjectHasNoCandidateOrCandidatesAreTooFew) {
  KDNIRepNode_var a = KDNFakeRepNode::Make("A"), b = KDNFakeRepNode::Make("B");
  const std::vector<std::vector<CATBaseUnknown_var>> candidateSets = {
      {KDNFakeRepNode::Make("A")},                              // fewer candidates than rights
      {KDNFakeRepNode::Make("A"), KDNFakeRepNode::Make("A")},  // none for B
      {},
  };
  for (const auto& set : candidateSets) {
    // The name is set before the objects on purpose: the check below then shows that setting new
    // objects clears it. Callers have to set the class name after the objects.
    m_pNotif->SetRelationClassName("Part BOM");
    ASSERT_EQ(m_pNotif->SetLeftAndRightObject(m_spLeft, Nodes({a, b}), Nodes(set)), S_OK);
    EXPECT_EQ(CopyPositionLists().Size(), 0);
    EXPECT_EQ(m_pNotif->GetRelationToWorkOn(), 1);
    // The output starts with a text so that an empty result proves the getter wrote to it.
    CATUnicodeString usClass = "stale";
    EXPECT_EQ(m_pNotif->GetRelationClassName(&usClass), S_OK);
    EXPECT_EQ(usClass, "");
  }
  // Fewer candidates than right objects: the candidates are not looked at,
  // so one that is no tree node does not matter.
  CATBaseUnknown_var spPlain = new CATBaseUnknown();
  // new already counts one reference and the handle adds its own. Dropping the first leaves the
  // handle as sole owner, so the object goes away with it.
  spPlain->Release();
  // One candidate stands against two right objects. With enough candidates the same plain object
  // makes the call fail, as the failure test below shows.
  ASSERT_EQ(m_pNotif->SetLeftAndRightObject(m_spLeft, Nodes({a, b}), Nodes({spPlain})), S_OK);
  EXPECT_EQ(CopyPositionLists().Size(), 0);
  // No right object at all.
  ASSERT_EQ(m_pNotif->SetLeftAndRightObject(m_spLeft, Nodes({}), Nodes({a})), S_OK);
  EXPECT_EQ(CopyPositionLists().Size(), 0);
  // With no right object there is no relation after the current one, so a loop that asks this
  // question ends at once.
  EXPECT_EQ(m_pNotif->HasMoreRelationsToWorkOn(), 0);
}

// The number of relations follows the right objects: three of them give three relations although
// there are no candidates and so no copy positions.
TEST_F(CreateRelationNotif, IteratesOverTheRelations) {
  ASSERT_EQ(m_pNotif->SetLeftAndRightObject(
                m_spLeft, Nodes({KDNFakeRepNode::Make("1"), KDNFakeRepNode::Make("2"), KDNFakeRepNode::Make("3")}),
                Nodes({})),
            S_OK);
  std::vector<int> seen;
  std::vector<std::string> classes;
  m_pNotif->SetRelationClassName("R1");
  // The order matters: read the position and class name, ask for more, and advance after a
  // positive answer. For three right objects the answer is yes at 1 and 2 and no at 3, so the
  // position does not run past the last relation.
  while (true) {
    seen.push_back(m_pNotif->GetRelationToWorkOn());
    CATUnicodeString usClass;
    m_pNotif->GetRelationClassName(&usClass);
    classes.push_back(usClass.ConvertToStdString());
    if (!m_pNotif->HasMoreRelationsToWorkOn()) break;
    m_pNotif->SetNextRelation();
    // seen has one entry when relation 2 becomes current, so size plus one gives "R2".
    m_pNotif->SetRelationClassName(CATUnicodeString("R") + CATUnicodeString(std::to_string(seen.size() + 1).c_str()));
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(classes, (std::vector<std::string>{"R1", "R2", "R3"}));
}

TEST_F(CreateRelationNotif, FailuresNameTheHandleOrTheOutput) {
  KDNIRepNode_var a = KDNFakeRepNode::Make("A");
  // Null left object: nothing changes.
  ASSERT_EQ(m_pNotif->SetLeftAndRightObject(m_spLeft, Nodes({a}), Nodes({KDNFakeRepNode::Make("A")})), S_OK);
  // The lists passed here are empty, so a call that had stored them would leave no copy positions.
  // The one list still found afterwards shows that the earlier state survived.
  HRESULT hr = m_pNotif->SetLeftAndRightObject(KDNIRepNode_var(), Nodes({}), Nodes({}));
  CATError* pError = CATError::CATGetLastError(hr);
  ASSERT_NE(pError, nullptr);
  EXPECT_STREQ(pError->GetMsgId(), "NoInterfaceERR_1002");
  // The first parameter of the message is the name of the handle that was null, so renaming that
  // handle in the notification changes the text expected here.
  EXPECT_EQ(pError->GetNLSParameter(1), "spIRepNodeOnLeftObject");
  pError->Release();
  EXPECT_EQ(CopyPositionLists().Size(), 1);

  // A right object or a candidate that is no tree node.
  CATBaseUnknown_var spPlain = new CATBaseUnknown();
  spPlain->Release();
  const std::pair<std::vector<CATBaseUnknown_var>, const char*> cases[] = {
      {{spPlain}, "spRepNodeOnRootNode"},
      {{a}, "spRepNodeInstNode"},
  };
  for (const auto& c : cases) {
    // Two candidates for one right object get past the count check, so the plain candidate is
    // looked at. In the first case a right object and a candidate are both plain, and the error
    // names the right object: those are converted first.
    hr = m_pNotif->SetLeftAndRightObject(m_spLeft, Nodes(c.first), Nodes({KDNFakeRepNode::Make("A"), spPlain}));
    pError = CATError::CATGetLastError(hr);
    ASSERT_NE(pError, nullptr) << c.second;
    EXPECT_STREQ(pError->GetMsgId(), "NoInterfaceERR_1002");
    EXPECT_EQ(pError->GetNLSParameter(1), c.second);
    pError->Release();
  }

  // Null outputs, checked in order.
  KDNIRepNode_var spLeft;
  CATListValCATBaseUnknown_var rights;
  CATRawCollPV lists;
  // All four calls run before the first error is read, and each result code must still lead to its
  // own message. The first call passes three nulls and is reported for the left object, which
  // shows the order of the checks.
  const std::pair<HRESULT, const char*> outputs[] = {
      {m_pNotif->GetLeftAndRightObject(nullptr, nullptr, nullptr), "pspIRepNodeOnLeftObject != NULL"},
      {m_pNotif->GetLeftAndRightObject(&spLeft, nullptr, &lists), "pRepNodesOnRightObjects != NULL"},
      {m_pNotif->GetLeftAndRightObject(&spLeft, &rights, nullptr), "pListOfRepNodesForCopyPositionLists != NULL"},
      {m_pNotif->GetRelationClassName(nullptr), "pusRelationClassName != NULL"},
  };
  for (const auto& o : outputs) {
    pError = CATError::CATGetLastError(o.first);
    ASSERT_NE(pError, nullptr) << o.second;
    EXPECT_STREQ(pError->GetMsgId(), "AssertionFailedERR_1003");
    EXPECT_EQ(pError->GetNLSParameter(1), o.second);
    pError->Release();
  }
}

// Each round replaces the lists of the round before, and the last ones go with the notification in
// TearDown. The test itself frees nothing, so a list that the notification forgets shows up as a
// leak.
TEST_F(CreateRelationNotif, ReplacingTheObjectsDeletesTheOldCopyPositionLists) {
  // Run under the leak checker: every list made here must be deleted.
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(m_pNotif->SetLeftAndRightObject(m_spLeft, Nodes({KDNFakeRepNode::Make("A")}),
                                              Nodes({KDNFakeRepNode::Make("A"), KDNFakeRepNode::Make("A")})),
              S_OK);
    CATRawCollPV lists = CopyPositionLists();
    ASSERT_EQ(lists.Size(), 1);
    EXPECT_EQ(List(lists, 1).Size(), 2);
  }
}

}  // namespace
