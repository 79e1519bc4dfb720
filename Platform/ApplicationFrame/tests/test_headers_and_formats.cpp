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

// The frame shows a header through its copy: the identifier then names the
// copy (its state changes recorded, the original's not), the copy shows the
// original's title and icon when it was made without, and once both are gone
// the identifier names nothing.
TEST(CommandHeaders, TheShownCopyAnswersToTheIdentifier) {
  CATCommandHeader* pHeader = new CATCommandHeader("TSTShownHdr");
  pHeader->SetTitle("Check out");
  pHeader->SetIconName("I_Out");
  CATCommandHeader* pCopy = new CATCommandHeader("TSTShownHdr");  // a clone built anew, without a title
  CATCommandHeader* pFound = nullptr;
  ASSERT_EQ(S_OK, CATAfrGetCommandHeader("TSTShownHdr", pFound));
  EXPECT_EQ(pCopy, pFound);
  // Declared by its constructor already: showing it changes only the title.
  CATAfrShowHeaderCopy(pCopy, pHeader);
  EXPECT_EQ(pCopy->GetTitle(), CATUnicodeString("Check out"));
  EXPECT_STREQ(pCopy->GetIconName().CastToCharPtr(), "I_Out");
  // A real copy (the copying constructor, not declared) takes over the
  // identifier; its own title stays.
  CATCommandHeader* pClone = pHeader->Clone();
  pClone->SetTitle("Own");
  CATAfrShowHeaderCopy(pClone, pHeader);
  ASSERT_EQ(S_OK, CATAfrGetCommandHeader("TSTShownHdr", pFound));
  EXPECT_EQ(pClone, pFound);
  EXPECT_EQ(pClone->GetTitle(), CATUnicodeString("Own"));
  CATCommandHeader::TakeStateChanges();
  pHeader->BecomeUnavailable();
  pClone->BecomeUnavailable();
  const std::vector<CATCommandHeader::StateChange> Changes = CATCommandHeader::TakeStateChanges();
  ASSERT_EQ(Changes.size(), 1u);
  EXPECT_EQ(Changes[0].id, "TSTShownHdr");
  EXPECT_FALSE(Changes[0].available);
  pClone->Release();
  pCopy->Release();
  pHeader->Release();
  EXPECT_EQ(E_FAIL, CATAfrGetCommandHeader("TSTShownHdr", pFound));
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
