// A command's place in the command tree: its father and its name.

#include <gtest/gtest.h>

#include <string>

#include "CATCommand.h"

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
