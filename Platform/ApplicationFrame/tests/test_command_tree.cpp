// A command's place in the command tree: its father and its name; the
// notifications one command sends another.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CATAfrTestLog.h"
#include "CATCommand.h"
#include "CATNotification.h"

TEST(CATCommandTree, ACommandKnowsItsFatherAndItsName) {
  CATCommand* pRoot = new CATCommand(nullptr, "Root");
  CATCommand* pChild = new CATCommand(pRoot, "KDNOpenCmd");
  CATCommand* pGrandChild = new CATCommand(pChild, "");
  CATCommand* pPlain = new CATCommand();

  EXPECT_EQ(nullptr, pRoot->GetFather());
  EXPECT_EQ(pRoot, pChild->GetFather());
  EXPECT_EQ(pChild, pGrandChild->GetFather());
  EXPECT_EQ(nullptr, pPlain->GetFather());

  EXPECT_EQ(std::string("Root"), pRoot->GetName().CastToCharPtr());
  EXPECT_EQ(std::string("KDNOpenCmd"), pChild->GetName().CastToCharPtr());
  EXPECT_EQ(std::string(""), pGrandChild->GetName().CastToCharPtr());
  EXPECT_EQ(std::string(""), pPlain->GetName().CastToCharPtr());

  // Children first: a father must outlive its commands.
  pPlain->Release();
  pGrandChild->Release();
  pChild->Release();
  pRoot->Release();
}

namespace {

// A command that notes what it was sent.
class NotedCommand : public CATCommand {
 public:
  CATNotifPropagationMode AnalyseNotification(CATCommand* iSender, CATNotification* iNotification) override {
    m_pSender = iSender;
    m_pNotification = iNotification;
    m_iCount++;
    return m_Answer;
  }
  CATNotifPropagationMode m_Answer = CATNotifTransmitToFather;
  CATCommand* m_pSender = nullptr;
  CATNotification* m_pNotification = nullptr;
  int m_iCount = 0;
};

}  // namespace

TEST(CATCommandTree, ANotificationReachesItsReceiverAtOnce) {
  CATCommand* pSender = new CATCommand();
  NotedCommand* pReceiver = new NotedCommand();
  CATNotification* pNotification = new CATNotification();
  pSender->SendNotification(pReceiver, pNotification);
  EXPECT_EQ(1, pReceiver->m_iCount);
  EXPECT_EQ(pSender, pReceiver->m_pSender);
  EXPECT_EQ(pNotification, pReceiver->m_pNotification);
  // Nothing to send, nobody to send to: nothing happens; a plain command
  // takes a notification without doing anything.
  pSender->SendNotification(pReceiver, nullptr);
  pSender->SendNotification(nullptr, pNotification);
  EXPECT_EQ(1, pReceiver->m_iCount);
  pReceiver->SendNotification(pSender, pNotification);
  pNotification->Release();
  pReceiver->Release();
  pSender->Release();
}

namespace {

// A notification class of its own, to be matched by class name.
class TreeTestNotification : public CATNotification {
  CATDeclareClass;
};

}  // namespace

CATImplementClass(TreeTestNotification, Implementation, CATNotification, CATNull);

namespace {

std::vector<std::string> g_TreeLog;

// A command of a chain Root <- Middle <- Leaf that notes what reaches it.
class ChainCommand : public CATCommand {
 public:
  ChainCommand(CATCommand* iFather, const char* iName, CATNotifPropagationMode iAnswer)
      : CATCommand(iFather, iName), m_Answer(iAnswer) {}
  CATNotifPropagationMode AnalyseNotification(CATCommand*, CATNotification*) override {
    g_TreeLog.push_back(std::string(GetName().CastToCharPtr()) + " analysed");
    return m_Answer;
  }
  void OnNotification(CATCommand* iPublisher, CATNotification*, CATCommandClientData iData) {
    g_TreeLog.push_back(std::string(GetName().CastToCharPtr()) + " callback " + static_cast<const char*>(iData) +
                        (iPublisher ? "" : " (no sender)"));
  }
  CATNotifPropagationMode m_Answer;
};

std::string TreeLogText() { return CATAfrTakeLog(g_TreeLog); }

TEST(CATCommandTree, NotificationsGoUpTheTreeUntilACallbackOrACommandKeepsThem) {
  CATCommand* pSender = new CATCommand(nullptr, "Sender");
  CATCommand* pOther = new CATCommand(nullptr, "Other");
  ChainCommand* pRoot = new ChainCommand(nullptr, "Root", CATNotifTransmitToFather);
  ChainCommand* pMiddle = new ChainCommand(pRoot, "Middle", CATNotifTransmitToFather);
  ChainCommand* pLeaf = new ChainCommand(pMiddle, "Leaf", CATNotifTransmitToFather);
  CATNotification* pPlain = new CATNotification();
  TreeTestNotification* pOwn = new TreeTestNotification();
  const CATCommandMethod method = (CATCommandMethod)&ChainCommand::OnNotification;

  struct Row {
    const char* name;
    std::function<void()> setUp;
    CATNotification* notification;
    const char* expected;
  };
  std::vector<CATCallback> set;
  const std::vector<Row> rows = {
      {"no callback: every command analyses it", [] {}, pPlain, "Leaf analysed, Middle analysed, Root analysed"},
      {"a command that keeps it stops the walk", [&] { pMiddle->m_Answer = CATNotifDontTransmitToFather; }, pPlain,
       "Leaf analysed, Middle analysed"},
      {"a callback for the sender and the notification takes it instead",
       [&] {
         pMiddle->m_Answer = CATNotifTransmitToFather;
         set.push_back(pMiddle->AddAnalyseNotificationCB(pSender, pPlain, method, (void*)"m"));
       },
       pPlain, "Leaf analysed, Middle callback m"},
      {"a callback for another sender or notification is not called",
       [&] {
         pMiddle->RemoveAnalyseNotificationCB(set.back());
         set.push_back(pMiddle->AddAnalyseNotificationCB(pOther, pPlain, method, (void*)"other sender"));
         set.push_back(pRoot->AddAnalyseNotificationCB(nullptr, pOwn, method, (void*)"other notification"));
       },
       pPlain, "Leaf analysed, Middle analysed, Root analysed"},
      {"a callback by class takes every notification of the class, from any sender",
       [&] { set.push_back(pLeaf->AddAnalyseNotificationCB(nullptr, "TreeTestNotification", method, (void*)"class")); },
       pOwn, "Leaf callback class"},
      {"once removed, the class callback takes nothing",
       [&] { pLeaf->RemoveAnalyseNotificationCB(set.back()); }, pOwn, "Leaf analysed, Middle analysed, Root callback other notification"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.setUp();
    pSender->SendNotification(pLeaf, row.notification);
    EXPECT_EQ(TreeLogText(), row.expected);
  }
  EXPECT_EQ(0, pRoot->AddAnalyseNotificationCB(nullptr, static_cast<CATNotification*>(nullptr), method, nullptr));
  EXPECT_EQ(0, pRoot->AddAnalyseNotificationCB(nullptr, pPlain, nullptr, nullptr));
  EXPECT_EQ(0, pRoot->AddAnalyseNotificationCB(nullptr, "", method, nullptr));
  pLeaf->RemoveAnalyseNotificationCB(set.front() + 1000);  // not one of its own: nothing
  EXPECT_EQ(1, pRoot->GetAnalyseNotificationCBCount());
  EXPECT_EQ(1, pMiddle->GetAnalyseNotificationCBCount());

  // A command publishing its own notification: its callbacks on itself
  // first, then the walk from its father.
  pMiddle->AddAnalyseNotificationCB(pMiddle, pOwn, method, (void*)"own");
  pMiddle->EmitNotification(pOwn);
  pMiddle->EmitNotification(pPlain);
  EXPECT_EQ(TreeLogText(), "Middle callback own, Root analysed");

  // The callbacks of a destroyed command go with it, and so do those set for
  // notifications it sends.
  pOther->Release();
  EXPECT_EQ(1, pMiddle->GetAnalyseNotificationCBCount());
  pLeaf->Release();
  pMiddle->Release();
  pRoot->Release();
  pSender->Release();
  pOwn->Release();
  pPlain->Release();
}

}  // namespace

namespace {

// A command whose callback named "remove" takes out the callback it was
// told of before it is reached.
class OrderedCommand : public CATCommand {
 public:
  OrderedCommand() : CATCommand(nullptr, "Ordered") {}
  void OnNotification(CATCommand*, CATNotification*, CATCommandClientData iData) {
    const std::string name = static_cast<const char*>(iData);
    g_TreeLog.push_back(name);
    if (name == "remove") RemoveAnalyseNotificationCB(m_ToRemove);
  }
  CATCallback m_ToRemove = 0;
};

TEST(CATCommandTree, ACommandsCallbacksRunInTheOrderSetAndOneRemovedMeanwhileIsNotCalled) {
  // Many other commands with callbacks of their own, before and after: a
  // command's callbacks are found among them and keep their order.
  std::vector<ChainCommand*> others;
  for (int i = 0; i < 50; i++) {
    others.push_back(new ChainCommand(nullptr, "Other", CATNotifTransmitToFather));
    others.back()->AddAnalyseNotificationCB(nullptr, "TreeTestNotification",
                                            (CATCommandMethod)&ChainCommand::OnNotification, (void*)"other");
  }
  OrderedCommand* pCommand = new OrderedCommand();
  CATCommand* pSender = new CATCommand(nullptr, "Sender");
  TreeTestNotification* pOwn = new TreeTestNotification();
  const CATCommandMethod method = (CATCommandMethod)&OrderedCommand::OnNotification;
  pCommand->AddAnalyseNotificationCB(nullptr, "TreeTestNotification", method, (void*)"first");
  for (int i = 0; i < 50; i++)
    others[i]->AddAnalyseNotificationCB(pCommand, pOwn, (CATCommandMethod)&ChainCommand::OnNotification, (void*)"on it");
  pCommand->AddAnalyseNotificationCB(pSender, pOwn, method, (void*)"remove");
  const CATCallback removed = pCommand->AddAnalyseNotificationCB(nullptr, pOwn, method, (void*)"removed");
  pCommand->AddAnalyseNotificationCB(nullptr, "CATNotification", method, (void*)"last");
  pCommand->m_ToRemove = removed;
  EXPECT_EQ(4, pCommand->GetAnalyseNotificationCBCount());
  pSender->SendNotification(pCommand, pOwn);
  EXPECT_EQ(TreeLogText(), "first, remove, last");
  EXPECT_EQ(3, pCommand->GetAnalyseNotificationCBCount());
  // The others' callbacks set for what it sends go when it ends; their own
  // stay.
  pCommand->Release();
  for (ChainCommand* pOther : others) {
    EXPECT_EQ(1, pOther->GetAnalyseNotificationCBCount());
    pOther->Release();
  }
  pSender->Release();
  pOwn->Release();
}

}  // namespace

namespace {

// A command that ends itself while it analyses a notification (no callback
// takes it), and answers as it is told.
class SelfEndingCommand : public ChainCommand {
 public:
  SelfEndingCommand(CATCommand* iFather, CATNotifPropagationMode iAnswer)
      : ChainCommand(iFather, "Ending", iAnswer) {}
  ~SelfEndingCommand() override { g_TreeLog.push_back("Ending gone"); }
  CATNotifPropagationMode AnalyseNotification(CATCommand*, CATNotification*) override {
    g_TreeLog.push_back("Ending analysed and ended itself");
    EndNow();
    return m_Answer;
  }
};

TEST(CATCommandTree, ACommandItsOwnHandlerEndedIsNotReadAgain) {
  // Run under the sanitizer: a read of the ended command after its handler
  // is a use after free.
  struct Row {
    CATNotifPropagationMode answer;
    const char* expected;
  };
  const Row rows[] = {
      {CATNotifTransmitToFather, "Ending analysed and ended itself, Ending gone, Root analysed"},
      {CATNotifDontTransmitToFather, "Ending analysed and ended itself, Ending gone"},
  };
  CATCommand* pSender = new CATCommand(nullptr, "Sender");
  ChainCommand* pRoot = new ChainCommand(nullptr, "Root", CATNotifDontTransmitToFather);
  CATNotification* pPlain = new CATNotification();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    // Its creation reference is the one it gives back when it ends.
    SelfEndingCommand* pEnding = new SelfEndingCommand(pRoot, row.answer);
    pSender->SendNotification(pEnding, pPlain);
    EXPECT_EQ(TreeLogText(), row.expected);
  }
  pRoot->Release();
  pSender->Release();
  pPlain->Release();
}

}  // namespace
