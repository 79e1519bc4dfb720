// The document services' windows: the current window and what it shows, the
// first window of a document (by position in the layout, whichever window is
// current), making windows current, and batch mode without a layout.

#include <gtest/gtest.h>

#include <string>

#include "CATCSO.h"
#include "KDNDocUtilTestFixture.h"

namespace {

using kdn_test::Outcome;

class DocUtilWindows : public KDNDocUtilTest {};

TEST_F(DocUtilWindows, BatchModeHasNoLayout) {
  CATDocument* pPart = NewDoc("Part", "P");
  CATFrmWindow* pWindow = nullptr;
  const std::string NoLayout = kdn_test::kAssertionFailed + "pFrmLayout != NULL";
  EXPECT_EQ(Outcome(KDNDocUtil::GetCurrentFrmWindowPtr(&pWindow)), NoLayout);
  EXPECT_EQ(Outcome(KDNDocUtil::GetFirstWindowPtrOfEditor(static_cast<const CATDocument*>(pPart), &pWindow)),
            NoLayout);
  EXPECT_EQ(Outcome(KDNDocUtil::SetAsCurrentWindow(pPart)), NoLayout);
  CATIProduct_var spRoot;
  EXPECT_EQ(Outcome(KDNDocUtil::GetCurrentDocumentInformation(&spRoot)), NoLayout);
  EXPECT_EQ(pWindow, nullptr);
}

// What GetCurrentDocumentInformation tells of the current window's document.
TEST_F(DocUtilWindows, CurrentDocumentInformationOfEachKindOfWindow) {
  Interactive();
  struct Row {
    const char* name;
    const char* type;  // null: no window is current
    bool withoutRoots;
    const char* outcome;
    unsigned char catalog, process;
    bool rootProduct;
  };
  const Row Rows[] = {
      {"no current window", nullptr, false, "HResultFailedERR_1001 GetCurrentFrmWindowPtr", 0, 0, false},
      {"part", "Part", false, "ok", 0, 0, true},
      {"product", "Product", false, "ok", 0, 0, true},
      {"drawing", "Drawing", false, "ok", 0, 0, false},
      {"catalog", "catalog", false, "ok", 1, 0, false},
      {"process", "Process", false, "ok", 0, 1, false},
      {"a document without root product", "Part", true, "KDNMessageUtil.ActivateCatiaNode_1149 ", 0, 0, false},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    CATDocument* pDocument = nullptr;
    if (r.type) {
      pDocument = NewDoc(r.type, "Root");
      if (r.withoutRoots) pDocument->RemoveAllRoots();
      ShowInWindow(pDocument);
    } else {
      CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(nullptr);
    }
    CATIProduct_var spRoot;
    CATIEditor_var spEditor;
    unsigned char bCatalog = 7, bProcess = 7;
    CATDocument* pCurrent = reinterpret_cast<CATDocument*>(&bCatalog);
    EXPECT_EQ(Outcome(KDNDocUtil::GetCurrentDocumentInformation(&spRoot, &spEditor, &bCatalog, &bProcess, &pCurrent)),
              r.outcome);
    EXPECT_EQ(bCatalog, r.catalog);
    EXPECT_EQ(bProcess, r.process);
    EXPECT_EQ(!!spRoot, r.rootProduct);
    EXPECT_EQ(pCurrent, pDocument) << "the document is handed out whatever follows";
    if (!r.type) {
      CATFrmWindow* pWindow = reinterpret_cast<CATFrmWindow*>(&bProcess);
      EXPECT_EQ(Outcome(KDNDocUtil::GetCurrentFrmWindowPtr(&pWindow)), "fail");
      EXPECT_EQ(pWindow, nullptr);
    }
    EXPECT_EQ(!!spEditor, std::string(r.outcome) == "ok");
    if (r.rootProduct) { EXPECT_EQ(spRoot->GetPartNumber(), "Root"); }
  }
}

TEST_F(DocUtilWindows, FirstWindowIsTheLowestPositionAndSettingItCurrent) {
  Interactive();
  CATDocument* pPart = NewDoc("Part", "Bracket");
  CATDocument* pOther = NewDoc("Drawing");
  CATFrmWindow* pOtherWindow = ShowInWindow(pOther);
  CATFrmWindow* pFirst = ShowInWindow(pPart);
  ShowInWindow(pPart);
  CATFrmWindow* pThird = ShowInWindow(pPart);
  ASSERT_EQ(CurrentWindow(), pThird);

  CATFrmWindow* pFound = nullptr;
  EXPECT_EQ(Outcome(KDNDocUtil::GetFirstWindowPtrOfEditor(static_cast<const CATDocument*>(pPart), &pFound)), "ok");
  EXPECT_EQ(pFound, pFirst);
  pFound = nullptr;
  EXPECT_EQ(Outcome(KDNDocUtil::GetFirstWindowPtrOfEditor(pThird->GetEditor(), &pFound)), "ok");
  EXPECT_EQ(pFound, pFirst);
  pFound = nullptr;
  EXPECT_EQ(Outcome(KDNDocUtil::GetFirstWindowPtr(RootOf(pPart), &pFound)), "ok");
  EXPECT_EQ(pFound, pFirst);

  EXPECT_EQ(Outcome(KDNDocUtil::SetAsCurrentWindow(pOther)), "ok");
  EXPECT_EQ(CurrentWindow(), pOtherWindow);
  EXPECT_EQ(Outcome(KDNDocUtil::SetAsCurrentWindow(RootOf(pPart))), "ok");
  EXPECT_EQ(CurrentWindow(), pFirst);

  // A product without part number: nothing is looked for, nothing changes.
  CATDocument* pUnnamed = NewDoc("Part", "");
  ShowInWindow(pUnnamed);
  EXPECT_EQ(Outcome(KDNDocUtil::SetCurrentFrmWindowPtr(pFirst)), "ok");
  EXPECT_EQ(Outcome(KDNDocUtil::SetAsCurrentWindow(RootOf(pUnnamed))), "fail");
  EXPECT_EQ(CurrentWindow(), pFirst);

  // A document no window shows: a plain failure, the output and the current
  // window untouched.
  CATDocument* pHidden = NewDoc("Part", "Hidden");
  pFound = pOtherWindow;
  EXPECT_EQ(Outcome(KDNDocUtil::GetFirstWindowPtrOfEditor(static_cast<const CATDocument*>(pHidden), &pFound)),
            "fail");
  EXPECT_EQ(pFound, pOtherWindow);
  EXPECT_EQ(Outcome(KDNDocUtil::SetAsCurrentWindow(pHidden)), "fail");
  EXPECT_EQ(CurrentWindow(), pFirst);

  CATUnicodeString usStorageName;
  EXPECT_EQ(Outcome(KDNDocUtil::GetWindowDocStorageName(pFirst, &usStorageName)), "ok");
  EXPECT_EQ(usStorageName, pPart->StorageName());
}

TEST_F(DocUtilWindows, CadPartOrProductWindowsAndTheSelection) {
  Interactive();
  CATFrmWindow* pPartWindow = ShowInWindow(NewDoc("Part", "Bracket"));
  CATFrmWindow* pProductWindow = ShowInWindow(NewDoc("Product", "Assembly"));
  CATFrmWindow* pDrawingWindow = ShowInWindow(NewDoc("Drawing"));
  CATIProduct_var spRoot;
  EXPECT_EQ(KDNDocUtil::IsCadPartOrProductWindow(pPartWindow, &spRoot), 1);
  EXPECT_EQ(spRoot->GetPartNumber(), "Bracket");
  EXPECT_EQ(KDNDocUtil::IsCadPartOrProductWindow(pProductWindow), 1);
  EXPECT_EQ(KDNDocUtil::IsCadPartOrProductWindow(pDrawingWindow, &spRoot), 0);
  EXPECT_EQ(KDNDocUtil::IsCadPartOrProductWindow(nullptr), 0);

  // The selection of the current window's editor.
  CATCSO* pCSO = nullptr;
  EXPECT_EQ(Outcome(KDNDocUtil::GetCurrentCSO(&pCSO)), "ok");
  EXPECT_EQ(pCSO, pDrawingWindow->GetEditor()->GetCSO());
  pDrawingWindow->GetEditor()->SetHasCSO(FALSE);
  EXPECT_EQ(Outcome(KDNDocUtil::GetCurrentCSO(&pCSO)), kdn_test::kAssertionFailed + "*ppCSO != NULL");
  EXPECT_EQ(pCSO, nullptr);
  CATDocument* pActive = nullptr;
  EXPECT_EQ(Outcome(KDNDocUtil::GetCurrentlyActiveDocumentPtr(&pActive)), "ok");
  EXPECT_EQ(pActive, pDrawingWindow->GetEditor()->GetDocument());
}

}  // namespace
