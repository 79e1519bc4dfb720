// A command's place in the command tree: its father and its name; the
// notifications one command sends another.

#include <gtest/gtest.h>

#include <string>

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
  void AnalyseNotification(CATCommand* iSender, CATNotification* iNotification) override {
    m_pSender = iSender;
    m_pNotification = iNotification;
    m_iCount++;
  }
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
