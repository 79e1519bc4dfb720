// Which headers a new editor gets copies of, and in which order, over
// several editors: the headers the identifiers name now, in the order the
// set-ups took them over (their copies' callbacks come in that order), and
// not the headers whose identifier has moved on to a later one.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CATAfrWorkbenchSetup.h"
#include "../src/CATAfrWorkshopHeaders.h"
#include "CATCommandHeader.h"

namespace {

std::vector<std::string> g_CopiesOrderLog;

// A header that notes each copy made of it, by the name of the header copied.
class CopiesOrderTestHdr : public CATCommandHeader {
 public:
  CopiesOrderTestHdr(const char* iId, const std::string& iName)
      : CATCommandHeader(iId, "TSTNoSuchLibrary", "TSTNoSuchCmd", nullptr), m_Name(iName) {}
  CopiesOrderTestHdr(CopiesOrderTestHdr* iHeader, const std::string& iName)
      : CATCommandHeader(iHeader), m_Name(iName) {}
  CATCommandHeader* Clone() override {
    g_CopiesOrderLog.push_back(m_Name);
    return new CopiesOrderTestHdr(this, m_Name + "'");
  }

 private:
  std::string m_Name;
};

// A header whose copy is built anew from its identifier, declaring itself.
class CopiesOrderAnewTestHdr : public CATCommandHeader {
 public:
  CopiesOrderAnewTestHdr(const char* iId, const std::string& iName)
      : CATCommandHeader(iId, "TSTNoSuchLibrary", "TSTNoSuchCmd", nullptr), m_Name(iName) {}
  CATCommandHeader* Clone() override {
    g_CopiesOrderLog.push_back(m_Name);
    return new CopiesOrderAnewTestHdr(GetID().CastToCharPtr(), m_Name + "'");
  }

 private:
  std::string m_Name;
};

// Declares the header iMake makes and lets the set-ups take it over (shown
// through a copy).
void CopiesOrderTake(CATCommandHeader* (*iMake)()) {
  const std::set<CATCommandHeader*> Before = CATAfrDeclaredHeaders();
  iMake();
  CATAfrTakeNewHeaders(Before);
}

// The headers copied for one new editor.
std::vector<std::string> CopiesOrderForEditor() {
  g_CopiesOrderLog.clear();
  CATAfrCopyHeadersForEditor();
  std::vector<std::string> Copied;
  Copied.swap(g_CopiesOrderLog);
  return Copied;
}

TEST(AfrEditorCopiesOrder, TakenOverOrderKeptOverEditorsAndMovedIdentifiers) {
  // Identifiers in another order than the one they are taken over in.
  CopiesOrderTake([]() -> CATCommandHeader* { return new CopiesOrderTestHdr("TSTCopiesOrderZulu", "Z"); });
  CopiesOrderTake([]() -> CATCommandHeader* { return new CopiesOrderAnewTestHdr("TSTCopiesOrderAlpha", "A"); });
  CopiesOrderTake([]() -> CATCommandHeader* { return new CopiesOrderTestHdr("TSTCopiesOrderMike", "M"); });
  // The set-ups showed each through its copy: the copy is the one copied.
  const std::vector<std::string> Shown = {"Z'", "A'", "M'"};
  EXPECT_EQ(CopiesOrderForEditor(), Shown);
  EXPECT_EQ(CopiesOrderForEditor(), Shown) << "an editor's copies are not copied for the next";
  EXPECT_EQ(CopiesOrderForEditor(), Shown);

  // The Zulu identifier moves on to a header taken over later: its older
  // copy is no longer copied, the new one comes last.
  CopiesOrderTake([]() -> CATCommandHeader* { return new CopiesOrderTestHdr("TSTCopiesOrderZulu", "Z2"); });
  const std::vector<std::string> Moved = {"A'", "M'", "Z2'"};
  EXPECT_EQ(CopiesOrderForEditor(), Moved);
  EXPECT_EQ(CopiesOrderForEditor(), Moved);

  // Mike's identifier goes back to the header it was taken over from: that
  // one, earlier than its copy, is copied in its place.
  CATCommandHeader* pMike = nullptr;
  ASSERT_EQ(S_OK, CATAfrGetCommandHeader("TSTCopiesOrderMike", pMike));
  CATCommandHeader* pMikeFirst = nullptr;
  for (CATCommandHeader* pHeader : CATAfrGetWorkbenchHeaders())
    if (pHeader != pMike && pHeader->GetID().GetStdString() == "TSTCopiesOrderMike") {
      pMikeFirst = pHeader;
      break;
    }
  ASSERT_NE(pMikeFirst, nullptr);
  CATAfrShowHeaderCopy(pMikeFirst, pMikeFirst);
  const std::vector<std::string> Back = {"A'", "M", "Z2'"};
  EXPECT_EQ(CopiesOrderForEditor(), Back);
  EXPECT_EQ(CopiesOrderForEditor(), Back);

  // A header declared but never taken over is not copied.
  CopiesOrderTestHdr* pOther = new CopiesOrderTestHdr("TSTCopiesOrderOther", "O");
  EXPECT_EQ(CopiesOrderForEditor(), Back);

  // Through all this each identifier kept naming its header.
  CATCommandHeader* pFound = nullptr;
  ASSERT_EQ(S_OK, CATAfrGetCommandHeader("TSTCopiesOrderMike", pFound));
  EXPECT_EQ(pFound, pMikeFirst);
  ASSERT_EQ(S_OK, CATAfrGetCommandHeader("TSTCopiesOrderAlpha", pFound));
  CATCommandHeader* pAlphaCopy = pFound;
  EXPECT_EQ(CopiesOrderForEditor(), Back);
  ASSERT_EQ(S_OK, CATAfrGetCommandHeader("TSTCopiesOrderAlpha", pFound));
  EXPECT_EQ(pFound, pAlphaCopy) << "a copy built anew leaves the identifier where it was";

  pOther->Release();
  CATAfrEndWorkbenches();
  EXPECT_TRUE(CATAfrGetWorkbenchHeaders().empty());
}

}  // namespace
