// The copies a new editor gets of the headers the set-ups show: made by
// each shown header's Clone while that editor is current, kept undeclared
// (the identifier keeps naming the header it named) and released with the
// set-ups.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CATAfrWorkbenchSetup.h"
#include "../src/CATAfrWorkshopHeaders.h"
#include "CATCommandHeader.h"

namespace {

std::vector<std::string> g_EditorCopiesLog;

// A header that notes each copy made of it.
class EditorCopiesTestHdr : public CATCommandHeader {
 public:
  explicit EditorCopiesTestHdr(const char* iId) : CATCommandHeader(iId, "TSTNoSuchLibrary", "TSTNoSuchCmd", nullptr) {}
  explicit EditorCopiesTestHdr(EditorCopiesTestHdr* iHeader) : CATCommandHeader(iHeader) {
    g_EditorCopiesLog.push_back("copy of " + iHeader->GetID().GetStdString());
  }
  CATCommandHeader* Clone() override { return new EditorCopiesTestHdr(this); }
};

TEST(AfrEditorHeaderCopies, EachShownHeaderIsCopiedOnceAndKeepsItsIdentifier) {
  const std::set<CATCommandHeader*> Before = CATAfrDeclaredHeaders();
  new EditorCopiesTestHdr("TSTEditorCopyA");
  new EditorCopiesTestHdr("TSTEditorCopyB");
  CATAfrTakeNewHeaders(Before);
  // The set-up showed each through a copy: the identifier names that copy.
  EXPECT_EQ(g_EditorCopiesLog, (std::vector<std::string>{"copy of TSTEditorCopyA", "copy of TSTEditorCopyB"}));
  g_EditorCopiesLog.clear();
  CATCommandHeader* pShownA = nullptr;
  ASSERT_EQ(S_OK, CATAfrGetCommandHeader("TSTEditorCopyA", pShownA));
  const size_t nOwned = CATAfrGetWorkbenchHeaders().size();

  CATAfrCopyHeadersForEditor();
  // One copy of each shown header, none of the headers behind them.
  EXPECT_EQ(g_EditorCopiesLog, (std::vector<std::string>{"copy of TSTEditorCopyA", "copy of TSTEditorCopyB"}));
  EXPECT_EQ(CATAfrGetWorkbenchHeaders().size(), nOwned + 2);
  CATCommandHeader* pFound = nullptr;
  ASSERT_EQ(S_OK, CATAfrGetCommandHeader("TSTEditorCopyA", pFound));
  EXPECT_EQ(pFound, pShownA) << "the identifier keeps naming the shown header";

  CATAfrEndWorkbenches();
  EXPECT_TRUE(CATAfrGetWorkbenchHeaders().empty());
  EXPECT_EQ(E_FAIL, CATAfrGetCommandHeader("TSTEditorCopyA", pFound)) << "released with the set-ups";
}

}  // namespace
