// Callbacks: adding, dispatching by event and by notification class, removal
// (also during a dispatch), and the lifetimes of subscribers and publishers.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CATCallbackManager.h"
#include "CATEventSubscriber.h"
#include "CATNotification.h"

// A notification class of its own, derived from CATNotification.
class CBKTestNotif : public CATNotification {
  CATDeclareClass;

 public:
  CBKTestNotif() : CATNotification(0) {}
};

CATImplementClass(CBKTestNotif, Implementation, CATNotification, CATNull);

namespace {

std::vector<std::string>* g_log = nullptr;

// A subscriber that logs its calls and can act on the dispatch through hooks.
class CBKSubscriber : public CATEventSubscriber {
 public:
  explicit CBKSubscriber(std::string iName) : _name(std::move(iName)) {}
  ~CBKSubscriber() override {
    if (g_log) g_log->push_back(_name + "~");
  }

  void OnEvent(CATCallbackEvent iEvent, void* iPublisher, CATNotification* iNotification,
               CATSubscriberData iData, CATCallback iCallback) {
    lastEvent = iEvent ? iEvent : "(null)";
    lastPublisher = iPublisher;
    lastNotification = iNotification;
    lastData = iData;
    lastCallback = iCallback;
    ++calls;
    if (g_log) g_log->push_back(_name);
    if (hook) hook(this);
  }

  std::string _name;
  std::string lastEvent;
  void* lastPublisher = nullptr;
  CATNotification* lastNotification = nullptr;
  void* lastData = nullptr;
  CATCallback lastCallback = 0;
  int calls = 0;
  std::function<void(CBKSubscriber*)> hook;
};

const CATSubscriberMethod kOnEvent = (CATSubscriberMethod)&CBKSubscriber::OnEvent;

class CATCallbackTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &_log; }
  void TearDown() override { g_log = nullptr; }
  std::vector<std::string> _log;
};

TEST_F(CATCallbackTest, DispatchCallsMatchingCallbacksInOrder) {
  CATEventSubscriber publisher;
  CBKSubscriber a("a"), b("b"), c("c");
  int data = 7;
  CATCallback idA = AddCallback(&a, &publisher, "Evt::Login", kOnEvent, &data);
  CATCallback idB = b.AddCallback(&publisher, "Evt::Login", kOnEvent, nullptr);
  CATCallback idC = AddCallback(&c, &publisher, "Evt::Logout", kOnEvent, nullptr);
  EXPECT_NE(idA, 0);
  EXPECT_NE(idA, idB);
  EXPECT_NE(idB, idC);

  CATCallbackManager* manager = GetDefaultCallbackManager(&publisher);
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager, publisher.GetCallbackManager());
  EXPECT_EQ(manager->GetCallbackCount(), 3);
  EXPECT_EQ(manager->GetCallbackCount("Evt::Login"), 2);

  // The event is compared by its text, not by the pointer.
  std::string sameText = "Evt::Login";
  manager->DispatchCallbacks(sameText.c_str());
  EXPECT_EQ(_log, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(a.lastEvent, "Evt::Login");
  EXPECT_EQ(a.lastPublisher, static_cast<void*>(&publisher));
  EXPECT_EQ(a.lastNotification, nullptr);
  EXPECT_EQ(a.lastData, &data);
  EXPECT_EQ(a.lastCallback, idA);
  EXPECT_EQ(b.lastCallback, idB);
  EXPECT_EQ(c.calls, 0);

  // A publisher named by the dispatch is the one passed on.
  CATEventSubscriber other;
  manager->DispatchCallbacks("Evt::Logout", nullptr, &other);
  EXPECT_EQ(c.lastPublisher, static_cast<void*>(&other));

  manager->DispatchCallbacks("Evt::Nothing");
  manager->DispatchCallbacks(nullptr);
  EXPECT_EQ(a.calls + b.calls + c.calls, 3);
}

TEST_F(CATCallbackTest, NotificationClassesMatchTheirBases) {
  CATEventSubscriber publisher;
  CBKSubscriber any("any"), own("own"), byEvent("event");
  AddCallback(&any, &publisher, "CATNotification", kOnEvent, nullptr);
  AddCallback(&own, &publisher, "CBKTestNotif", kOnEvent, nullptr);
  AddCallback(&byEvent, &publisher, "Evt::Both", kOnEvent, nullptr);
  CATCallbackManager* manager = GetDefaultCallbackManager(&publisher);

  CBKTestNotif* notif = new CBKTestNotif;
  manager->DispatchCallbacks(nullptr, notif);
  EXPECT_EQ(_log, (std::vector<std::string>{"any", "own"}));
  EXPECT_EQ(own.lastNotification, notif);
  EXPECT_EQ(own.lastEvent, "CBKTestNotif") << "without an event, the callback's own name";

  _log.clear();
  CATNotification* base = new CATNotification;
  manager->DispatchCallbacks("Evt::Both", base);
  EXPECT_EQ(_log, (std::vector<std::string>{"any", "event"}));

  // Matched both by event and by class: called once.
  _log.clear();
  manager->DispatchCallbacks("CBKTestNotif", notif);
  EXPECT_EQ(_log, (std::vector<std::string>{"any", "own"}));
  notif->Release();
  base->Release();
}

// Callbacks matched by event and by class run in the order they were added,
// whatever their names, each once, also after removals and re-additions.
TEST_F(CATCallbackTest, MixedMatchesKeepTheOrderOfAddition) {
  CATEventSubscriber publisher;
  CBKSubscriber z1("z1"), own("own"), z2("z2"), any("any"), other("other");
  AddCallback(&z1, &publisher, "Zulu", kOnEvent, nullptr);
  CATCallback ownId = AddCallback(&own, &publisher, "CBKTestNotif", kOnEvent, nullptr);
  AddCallback(&z2, &publisher, "Zulu", kOnEvent, nullptr);
  AddCallback(&other, &publisher, "Alpha", kOnEvent, nullptr);
  AddCallback(&any, &publisher, "CATNotification", kOnEvent, nullptr);
  CATCallbackManager* manager = GetDefaultCallbackManager(&publisher);

  CBKTestNotif* notif = new CBKTestNotif;
  manager->DispatchCallbacks("Zulu", notif);
  EXPECT_EQ(_log, (std::vector<std::string>{"z1", "own", "z2", "any"}));

  // Removed and added again: now the last of the class matches.
  RemoveCallback(&own, &publisher, ownId);
  EXPECT_EQ(manager->GetCallbackCount("CBKTestNotif"), 0);
  AddCallback(&own, &publisher, "CBKTestNotif", kOnEvent, nullptr);
  EXPECT_EQ(manager->GetCallbackCount("CBKTestNotif"), 1);
  _log.clear();
  manager->DispatchCallbacks("CATNotification", notif);
  EXPECT_EQ(_log, (std::vector<std::string>{"any", "own"}));

  // A name whose last callback went is matched by nothing.
  manager->RemoveCallbacksOnEvent("Zulu");
  EXPECT_EQ(manager->GetCallbackCount("Zulu"), 0);
  _log.clear();
  manager->DispatchCallbacks("Zulu");
  EXPECT_TRUE(_log.empty());
  EXPECT_EQ(manager->GetCallbackCount(), 3);
  notif->Release();
}

TEST_F(CATCallbackTest, RemovalByNumberSubscriberAndEvent) {
  CATEventSubscriber publisher;
  CBKSubscriber a("a"), b("b");
  CATCallback a1 = AddCallback(&a, &publisher, "E1", kOnEvent, nullptr);
  CATCallback a2 = AddCallback(&a, &publisher, "E2", kOnEvent, nullptr);
  AddCallback(&b, &publisher, "E1", kOnEvent, nullptr);
  AddCallback(&b, &publisher, "E2", kOnEvent, nullptr);
  CATCallbackManager* manager = GetDefaultCallbackManager(&publisher);

  // Another subscriber cannot remove a's callback by its number.
  RemoveCallback(&b, &publisher, a1);
  EXPECT_EQ(manager->GetCallbackCount(), 4);
  RemoveCallback(&a, &publisher, a1);
  EXPECT_EQ(manager->GetCallbackCount(), 3);
  RemoveCallback(&a, &publisher, a1);  // twice: nothing more
  EXPECT_EQ(manager->GetCallbackCount(), 3);

  manager->RemoveCallbacksOnEvent("E2");
  EXPECT_EQ(manager->GetCallbackCount(), 1);
  manager->DispatchCallbacks("E2");
  EXPECT_TRUE(_log.empty());
  (void)a2;

  RemoveSubscriberCallbacks(&b, &publisher);
  EXPECT_EQ(manager->GetCallbackCount(), 0);
}

TEST_F(CATCallbackTest, RemovalAndAdditionDuringDispatch) {
  CATEventSubscriber publisher;
  CBKSubscriber self("self"), remover("remover"), victim("victim"), adder("adder"), late("late");
  CATCallbackManager* manager = GetDefaultCallbackManager(&publisher);

  // "self" removes its own callback; "remover" removes victim's (still to come);
  // "adder" adds a callback for "late" (waits for the next dispatch).
  self.hook = [&](CBKSubscriber* s) { RemoveCallback(s, &publisher, s->lastCallback); };
  CATCallback victimId = 0;
  remover.hook = [&](CBKSubscriber*) { RemoveCallback(&victim, &publisher, victimId); };
  adder.hook = [&](CBKSubscriber*) {
    AddCallback(&late, &publisher, "Tick", kOnEvent, nullptr);
    adder.hook = nullptr;
  };
  AddCallback(&self, &publisher, "Tick", kOnEvent, nullptr);
  AddCallback(&remover, &publisher, "Tick", kOnEvent, nullptr);
  victimId = AddCallback(&victim, &publisher, "Tick", kOnEvent, nullptr);
  AddCallback(&adder, &publisher, "Tick", kOnEvent, nullptr);

  manager->DispatchCallbacks("Tick");
  EXPECT_EQ(_log, (std::vector<std::string>{"self", "remover", "adder"}));
  _log.clear();
  remover.hook = nullptr;
  manager->DispatchCallbacks("Tick");
  EXPECT_EQ(_log, (std::vector<std::string>{"remover", "adder", "late"}));
}

TEST_F(CATCallbackTest, DestroyedSubscribersAreNeverCalled) {
  CATEventSubscriber publisher;
  CATEventSubscriber otherPublisher;
  CBKSubscriber killer("killer");
  CBKSubscriber* doomed = new CBKSubscriber("doomed");
  AddCallback(doomed, &otherPublisher, "Tick", kOnEvent, nullptr);
  AddCallback(&killer, &publisher, "Tick", kOnEvent, nullptr);
  AddCallback(doomed, &publisher, "Tick", kOnEvent, nullptr);
  killer.hook = [&](CBKSubscriber*) {
    doomed->Release();  // destroyed before its callback's turn
    doomed = nullptr;
  };
  GetDefaultCallbackManager(&publisher)->DispatchCallbacks("Tick");
  EXPECT_EQ(_log, (std::vector<std::string>{"killer", "doomed~"}));

  // Its callbacks are gone from every publisher.
  EXPECT_EQ(GetDefaultCallbackManager(&publisher)->GetCallbackCount(), 1);
  EXPECT_EQ(GetDefaultCallbackManager(&otherPublisher)->GetCallbackCount(), 0);
  GetDefaultCallbackManager(&otherPublisher)->DispatchCallbacks("Tick");
  EXPECT_EQ(_log.size(), 2u);
}

TEST_F(CATCallbackTest, PublisherDestroyedDuringDispatchStopsIt) {
  CATEventSubscriber* publisher = new CATEventSubscriber;
  CBKSubscriber first("first"), second("second");
  AddCallback(&first, publisher, "Close", kOnEvent, nullptr);
  AddCallback(&second, publisher, "Close", kOnEvent, nullptr);
  first.hook = [&](CBKSubscriber*) {
    publisher->Release();
    publisher = nullptr;
  };
  GetDefaultCallbackManager(publisher)->DispatchCallbacks("Close");
  EXPECT_EQ(_log, (std::vector<std::string>{"first"}));
  EXPECT_EQ(publisher, nullptr);
  // The subscribers outlive the publisher and are destroyed cleanly afterwards.
}

TEST_F(CATCallbackTest, ExceptionsLeaveTheDispatchAndStateStaysSound) {
  CATEventSubscriber publisher;
  CBKSubscriber thrower("thrower"), after("after");
  thrower.hook = [](CBKSubscriber*) { throw std::runtime_error("boom"); };
  AddCallback(&thrower, &publisher, "E", kOnEvent, nullptr);
  AddCallback(&after, &publisher, "E", kOnEvent, nullptr);
  CATCallbackManager* manager = GetDefaultCallbackManager(&publisher);
  EXPECT_THROW(manager->DispatchCallbacks("E"), std::runtime_error);
  EXPECT_EQ(after.calls, 0);
  thrower.hook = nullptr;
  manager->DispatchCallbacks("E");
  EXPECT_EQ(after.calls, 1);
}

TEST_F(CATCallbackTest, PublishersWithoutManagerAndRefusedCallbacks) {
  CBKSubscriber s("s");
  CATBaseUnknown* plain = new CATBaseUnknown;
  EXPECT_EQ(GetDefaultCallbackManager(plain), nullptr);
  EXPECT_EQ(GetDefaultCallbackManager(nullptr), nullptr);
  EXPECT_EQ(AddCallback(&s, plain, "E", kOnEvent, nullptr), 0);
  RemoveSubscriberCallbacks(&s, plain);  // harmless
  plain->Release();

  CATEventSubscriber publisher;
  EXPECT_EQ(AddCallback(&s, &publisher, nullptr, kOnEvent, nullptr), 0);
  EXPECT_EQ(AddCallback(&s, &publisher, "E", nullptr, nullptr), 0);
  EXPECT_EQ(AddCallback(nullptr, &publisher, "E", kOnEvent, nullptr), 0);
  EXPECT_EQ(publisher.GetCallbackManager()->GetCallbackCount(), 0);
}

TEST_F(CATCallbackTest, FunctionCallbacksBelongToTheirOwner) {
  CATEventSubscriber publisher;
  CATCallbackManager* manager = publisher.GetCallbackManager();
  std::vector<std::string> seen;
  CBKSubscriber* owner = new CBKSubscriber("owner");
  CATCallback id = manager->AddCallback(
      owner, "Fn",
      [&](CATCallbackEvent e, void* p, CATNotification*, CATSubscriberData d, CATCallback cb) {
        seen.push_back(std::string(e) + (p == &publisher ? ":pub" : ":?") + (d ? ":data" : "") +
                       (cb == id ? ":id" : ""));
      },
      &seen);
  manager->AddCallback(nullptr, "Fn", [&](CATCallbackEvent, void*, CATNotification*, CATSubscriberData, CATCallback) {
    seen.push_back("ownerless");
  }, nullptr);
  manager->DispatchCallbacks("Fn");
  EXPECT_EQ(seen, (std::vector<std::string>{"Fn:pub:data:id", "ownerless"}));

  owner->Release();
  EXPECT_EQ(manager->GetCallbackCount(), 1) << "the owner's destruction removed its function";
  EXPECT_EQ(manager->AddCallback(nullptr, "Fn", CATCallbackManager::CATCallbackFunction(), nullptr), 0);
}

}  // namespace

// What links a subscriber to a publisher lasts exactly as long as one of its
// callbacks there: removals of every kind, and the end of either side, leave
// nothing behind (the sanitizer sees any use of an ended object).
TEST_F(CATCallbackTest, LinksFollowEveryRemoval) {
  CBKSubscriber* s = new CBKSubscriber("s");
  CATEventSubscriber* p1 = new CATEventSubscriber;
  CATEventSubscriber* p2 = new CATEventSubscriber;
  CATEventSubscriber* p3 = new CATEventSubscriber;
  CATCallback first = AddCallback(s, p1, "E1", kOnEvent, nullptr);
  AddCallback(s, p1, "E2", kOnEvent, nullptr);
  AddCallback(s, p2, "E1", kOnEvent, nullptr);
  AddCallback(s, p3, "E1", kOnEvent, nullptr);
  AddCallback(s, s, "Self", kOnEvent, nullptr);  // a publisher of its own events
  CATCallbackManager* m1 = GetDefaultCallbackManager(p1);
  CATCallbackManager* m2 = GetDefaultCallbackManager(p2);

  // One callback of two removed by number: the other still goes with s.
  RemoveCallback(s, p1, first);
  EXPECT_EQ(m1->GetCallbackCount(), 1);
  // All removed by event, then added again (one a function): linked anew.
  m2->RemoveCallbacksOnEvent("E1");
  EXPECT_EQ(m2->GetCallbackCount(), 0);
  AddCallback(s, p2, "E3", kOnEvent, nullptr);
  m2->AddCallback(
      s, "Fn", [](CATCallbackEvent, void*, CATNotification*, CATSubscriberData, CATCallback) { FAIL(); }, nullptr);
  // A publisher that ends first takes its callbacks along.
  p3->Release();

  s->Release();
  EXPECT_EQ(_log, (std::vector<std::string>{"s~"}));
  EXPECT_EQ(m1->GetCallbackCount(), 0);
  EXPECT_EQ(m2->GetCallbackCount(), 0);
  m1->DispatchCallbacks("E2");
  m2->DispatchCallbacks("E3");
  m2->DispatchCallbacks("Fn");
  EXPECT_EQ(_log.size(), 1u);

  // All removed at once and added again; then the publisher ends before the
  // subscriber.
  CBKSubscriber* t = new CBKSubscriber("t");
  AddCallback(t, p2, "E1", kOnEvent, nullptr);
  m2->RemoveAllCallbacks();
  AddCallback(t, p2, "E1", kOnEvent, nullptr);
  p2->Release();
  t->Release();
  p1->Release();

  // A manager of its own, ended before its subscriber.
  CBKSubscriber u("u");
  {
    CATCallbackManager own;
    EXPECT_NE(own.AddCallback(&u, "E", kOnEvent, nullptr), 0);
    own.DispatchCallbacks("E");
  }
  EXPECT_EQ(u.calls, 1);
}

// A function callback may hold the last reference to its own publisher:
// removing it ends the publisher, and the removal stops there cleanly.
TEST_F(CATCallbackTest, AFunctionMayHoldItsOwnPublisher) {
  CATEventSubscriber* publisher = new CATEventSubscriber;
  CATCallbackManager* manager = publisher->GetCallbackManager();
  auto nothing = [](CATCallbackEvent, void*, CATNotification*, CATSubscriberData, CATCallback) {};
  {
    CATBaseUnknown_var hold(publisher);
    publisher->Release();
    manager->AddCallback(
        nullptr, "E", [hold](CATCallbackEvent, void*, CATNotification*, CATSubscriberData, CATCallback) {},
        nullptr);
  }
  CBKSubscriber s("s");
  AddCallback(&s, publisher, "E", kOnEvent, nullptr);
  manager->AddCallback(nullptr, "E", nothing, nullptr);
  manager->RemoveCallbacksOnEvent("E");  // the first removal ends the publisher
  EXPECT_EQ(s.calls, 0);
}

// The cost of destroying a publisher or a subscriber follows the callbacks it
// holds, not the number of publishers and subscribers alive: thousands of
// each, all linked to one shared publisher made last, come and go in well under
// a second (scanning every live manager at each destruction grows with the
// square of their number: tens of seconds here).
TEST_F(CATCallbackTest, ManyPublishersAndSubscribersComeAndGoQuickly) {
  g_log = nullptr;
  const int kCount = 16000;
  std::vector<CATEventSubscriber*> publishers;
  std::vector<CBKSubscriber*> subscribers;
  for (int i = 0; i < kCount; ++i) {
    publishers.push_back(new CATEventSubscriber);
    subscribers.push_back(new CBKSubscriber("s"));
    ASSERT_NE(AddCallback(subscribers[i], publishers[i], "Own", kOnEvent, nullptr), 0);
  }
  CATEventSubscriber* shared = new CATEventSubscriber;
  for (CBKSubscriber* s : subscribers) AddCallback(s, shared, "Shared", kOnEvent, nullptr);
  CATCallbackManager* sharedManager = GetDefaultCallbackManager(shared);
  EXPECT_EQ(sharedManager->GetCallbackCount(), kCount);

  // Half the subscribers go first, then the publishers of the other half, in
  // the order they were made.
  for (int i = 0; i < kCount / 2; ++i) subscribers[i]->Release();
  EXPECT_EQ(sharedManager->GetCallbackCount(), kCount - kCount / 2);
  EXPECT_EQ(GetDefaultCallbackManager(publishers[0])->GetCallbackCount(), 0);
  for (int i = kCount / 2; i < kCount; ++i) publishers[i]->Release();

  sharedManager->DispatchCallbacks("Shared");
  int calls = 0;
  for (int i = kCount / 2; i < kCount; ++i) calls += subscribers[i]->calls;
  EXPECT_EQ(calls, kCount - kCount / 2);

  for (int i = kCount / 2; i < kCount; ++i) subscribers[i]->Release();
  EXPECT_EQ(sharedManager->GetCallbackCount(), 0);
  for (int i = 0; i < kCount / 2; ++i) publishers[i]->Release();
  shared->Release();
}

// What a callback does to the manager while a dispatch runs, and what that
// dispatch and the next one call: the callbacks chosen when the dispatch
// starts run in the order they were added; one added meanwhile waits for the
// next dispatch, one removed meanwhile is not called any more.
namespace {

struct CBKReentryCase {
  const char* what;
  int acting;  // the subscriber (0..3) whose call acts
  std::function<void(CATEventSubscriber&, std::vector<CBKSubscriber*>&, std::vector<CATCallback>&)> act;
  std::vector<std::string> first, second;
};

}  // namespace

TEST_F(CATCallbackTest, ChangesDuringADispatchTable) {
  auto kOn = [](CATEventSubscriber& p, CBKSubscriber* s, const char* e) { return AddCallback(s, &p, e, kOnEvent, nullptr); };
  const std::vector<CBKReentryCase> cases = {
      {"removes itself", 1,
       [](CATEventSubscriber& p, std::vector<CBKSubscriber*>& s, std::vector<CATCallback>& id) { RemoveCallback(s[1], &p, id[1]); },
       {"s0", "s1", "s2", "s3"}, {"s0", "s2", "s3"}},
      {"removes one still to come", 0,
       [](CATEventSubscriber& p, std::vector<CBKSubscriber*>& s, std::vector<CATCallback>& id) { RemoveCallback(s[2], &p, id[2]); },
       {"s0", "s1", "s3"}, {"s0", "s1", "s3"}},
      {"removes one already called", 2,
       [](CATEventSubscriber& p, std::vector<CBKSubscriber*>& s, std::vector<CATCallback>& id) { RemoveCallback(s[0], &p, id[0]); },
       {"s0", "s1", "s2", "s3"}, {"s1", "s2", "s3"}},
      {"adds one (it waits for the next dispatch)", 1,
       [kOn](CATEventSubscriber& p, std::vector<CBKSubscriber*>& s, std::vector<CATCallback>&) { kOn(p, s[0], "Tick"); },
       {"s0", "s1", "s2", "s3"}, {"s0", "s1", "s2", "s3", "s0"}},
      {"adds one and removes it again", 1,
       [kOn](CATEventSubscriber& p, std::vector<CBKSubscriber*>& s, std::vector<CATCallback>&) {
         RemoveCallback(s[2], &p, kOn(p, s[2], "Tick"));
       },
       {"s0", "s1", "s2", "s3"}, {"s0", "s1", "s2", "s3"}},
      {"removes the rest and adds one back", 1,
       [kOn](CATEventSubscriber& p, std::vector<CBKSubscriber*>& s, std::vector<CATCallback>&) {
         p.GetCallbackManager()->RemoveCallbacksOnEvent("Tick");
         kOn(p, s[3], "Tick");
       },
       {"s0", "s1"}, {"s3"}},
      {"removes every callback of a subscriber", 0,
       [](CATEventSubscriber& p, std::vector<CBKSubscriber*>& s, std::vector<CATCallback>&) { RemoveSubscriberCallbacks(s[3], &p); },
       {"s0", "s1", "s2"}, {"s0", "s1", "s2"}},
      {"removes all", 2,
       [](CATEventSubscriber& p, std::vector<CBKSubscriber*>&, std::vector<CATCallback>&) { p.GetCallbackManager()->RemoveAllCallbacks(); },
       {"s0", "s1", "s2"}, {}},
      {"destroys one still to come", 1,
       [](CATEventSubscriber&, std::vector<CBKSubscriber*>& s, std::vector<CATCallback>&) {
         s[3]->Release();
         s[3] = nullptr;
       },
       {"s0", "s1", "s3~", "s2"}, {"s0", "s1", "s2"}},
      {"dispatches again from inside (the inner one sees the change)", 1,
       [](CATEventSubscriber& p, std::vector<CBKSubscriber*>& s, std::vector<CATCallback>& id) {
         RemoveCallback(s[3], &p, id[3]);
         p.GetCallbackManager()->DispatchCallbacks("Tick");
       },
       {"s0", "s1", "s0", "s1", "s2", "s2"}, {"s0", "s1", "s2"}},
  };
  for (const CBKReentryCase& c : cases) {
    SCOPED_TRACE(c.what);
    _log.clear();
    CATEventSubscriber publisher;
    std::vector<CBKSubscriber*> subscribers;
    std::vector<CATCallback> ids;
    for (int i = 0; i < 4; ++i) subscribers.push_back(new CBKSubscriber("s" + std::to_string(i)));
    // Another name between them, never dispatched here.
    for (int i = 0; i < 4; ++i) {
      ids.push_back(kOn(publisher, subscribers[i], "Tick"));
      kOn(publisher, subscribers[i], "Other");
    }
    bool acted = false;
    subscribers[c.acting]->hook = [&](CBKSubscriber*) {
      if (acted) return;
      acted = true;
      c.act(publisher, subscribers, ids);
    };
    publisher.GetCallbackManager()->DispatchCallbacks("Tick");
    EXPECT_EQ(_log, c.first);
    _log.clear();
    publisher.GetCallbackManager()->DispatchCallbacks("Tick");
    EXPECT_EQ(_log, c.second);
    g_log = nullptr;
    for (CBKSubscriber* s : subscribers)
      if (s) s->Release();
    g_log = &_log;
  }
}

// A dispatch that matches several names by the notification's class merges
// them in the order the callbacks were added, also when a callback removes or
// adds callbacks of another matched name meanwhile.
TEST_F(CATCallbackTest, NotificationMatchesMergeInOrderDuringChanges) {
  CATEventSubscriber publisher;
  CBKSubscriber a("a"), b("b"), c("c"), d("d"), e("e");
  AddCallback(&a, &publisher, "CBKTestNotif", kOnEvent, nullptr);
  AddCallback(&b, &publisher, "CATNotification", kOnEvent, nullptr);
  CATCallback idC = AddCallback(&c, &publisher, "Evt::Named", kOnEvent, nullptr);
  AddCallback(&d, &publisher, "CBKTestNotif", kOnEvent, nullptr);
  AddCallback(&e, &publisher, "CATNotification", kOnEvent, nullptr);
  b.hook = [&](CBKSubscriber*) {
    RemoveCallback(&c, &publisher, idC);
    AddCallback(&c, &publisher, "CBKTestNotif", kOnEvent, nullptr);
    b.hook = nullptr;
  };
  CBKTestNotif* notif = new CBKTestNotif;
  CATCallbackManager* manager = publisher.GetCallbackManager();
  manager->DispatchCallbacks("Evt::Named", notif);
  EXPECT_EQ(_log, (std::vector<std::string>{"a", "b", "d", "e"}));
  _log.clear();
  manager->DispatchCallbacks("Evt::Named", notif);
  EXPECT_EQ(_log, (std::vector<std::string>{"a", "b", "d", "e", "c"}));
  notif->Release();
}
