// Command headers found by identifier with the availability the host reads,
// sub-menus taking chains in and out, the contextual-menu adapter's own
// entries, and clipboard formats.

#include <gtest/gtest.h>

#include "CATCmdContainer.h"
#include "CATCmdStarter.h"
#include "CATCommandHeader.h"
#include "CATExtIContextualMenu.h"
#include "CATFormat.h"

namespace headers_and_formats_test {

TEST(CommandHeaders, AreFoundByIdentifierWhileTheyLiveAndRecordTheirAvailability) {
  CATCommandHeader* pFound = nullptr;
  EXPECT_EQ(E_FAIL, CATAfrGetCommandHeader("TSTHdr", pFound));
  CATCommandHeader* pHeader = new CATCommandHeader("TSTHdr");
  ASSERT_EQ(S_OK, CATAfrGetCommandHeader("TSTHdr", pFound));
  EXPECT_EQ(pHeader, pFound);
  EXPECT_TRUE(pHeader->IsAvailable());
  pHeader->BecomeUnavailable();
  pHeader->BecomeUnavailable();
  EXPECT_FALSE(pHeader->IsAvailable());
  EXPECT_EQ(2, pHeader->GetStateChangeCount());
  pHeader->Release();
  EXPECT_EQ(E_FAIL, CATAfrGetCommandHeader("TSTHdr", pFound));
  EXPECT_EQ(nullptr, pFound);
}

std::string Names(const CATCmdContainer* pMenu) {
  std::string Text;
  for (const CATCmdAccess* p = pMenu->GetChild(); p; p = p->GetNext())
    Text += (Text.empty() ? "" : " ") + std::string(p->GetName().CastToCharPtr());
  return Text;
}

TEST(CommandContainers, TakeChainsInBehindTheLastEntryAndOutAsAWhole) {
  CATCmdContainer* pMenu = new CATCmdContainer("menu");
  pMenu->AddChild(new CATCmdStarter("a"));
  CATCmdStarter* pChain = new CATCmdStarter("b");
  pChain->SetNext(new CATCmdStarter("c"));
  pMenu->AddChild(pChain);
  EXPECT_EQ("a b c", Names(pMenu));
  pMenu->RemoveChild(pChain);  // released with c
  EXPECT_EQ("a", Names(pMenu));
  pMenu->RemoveChild(nullptr);
  EXPECT_EQ("a", Names(pMenu));
  pMenu->Release();
}

TEST(ContextualMenuAdapter, HoldsTheFramesEntriesAndHandsOutAReference) {
  class Menu : public CATExtIContextualMenu {
   public:
    CATCmdContainer* Own() const { return _Menu; }
  };
  Menu* pAdapter = new Menu();
  CATCmdContainer* pMenu = nullptr;
  ASSERT_EQ(S_OK, pAdapter->GetContextualMenu(pMenu));
  EXPECT_EQ(pAdapter->Own(), pMenu);
  EXPECT_EQ("Center graph Reframe on", Names(pMenu));
  pMenu->Release();
  pAdapter->Release();
  CATExtIContextualMenu::SetDefaultEntryCount(0);
  Menu* pEmpty = new Menu();
  EXPECT_EQ(nullptr, pEmpty->Own()->GetChild());
  pEmpty->Release();
  CATExtIContextualMenu::SetDefaultEntryCount(2);
}

TEST(ClipboardFormats, AreBoundOncePerName) {
  EXPECT_EQ(nullptr, CATFormat::GetRegisteredFormat("TSTFormat"));
  CATFormat* pFormat = SpecBindNativeFormat("TSTFormat");
  ASSERT_NE(nullptr, pFormat);
  EXPECT_EQ(pFormat, SpecBindNativeFormat("TSTFormat", "lib"));
  EXPECT_EQ(pFormat, CATFormat::GetRegisteredFormat("TSTFormat"));
  EXPECT_EQ(nullptr, SpecBindNativeFormat(""));
}

}  // namespace headers_and_formats_test
