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
