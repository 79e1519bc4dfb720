#ifndef KDNDuplicateStructureRun_h
#define KDNDuplicateStructureRun_h
// The user duplicates a structure as the product tree's "Duplicate
// structure" header lets them: the root product of the document is selected
// in the document's window (the current one when it shows the document,
// else the first that does, else a new plain window), that window becomes
// the current one, and the duplicate command is made by name and runs, with
// a copy of the record the general workbench's add-in gives that header (a
// structure duplicate, nothing deleted or superseded; the header itself is
// not declared here). What the user got back: the boxes shown, what became
// of the duplicate-structure dialog, and the lines of its list when it
// stayed open.
//
//   const kdn_dupstruct_test::Outcome Got = kdn_dupstruct_test::DuplicateStructure(pDocument);
//   EXPECT_TRUE(Got.bShown);

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATCSO.h"
#include "CATCommandCreation.h"
#include "CATDlgDialogDriver.h"
#include "CATDlgMultiList.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgWidgetDriver.h"
#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATPathElement.h"
#include "KDNDocUtil.h"
#include "KDNDuplicateCmd.h"

namespace kdn_dupstruct_test {

struct Outcome {
  // Each box as "title: text", in the order shown.
  std::vector<std::string> Boxes;
  // The dialog was made, shown to the user, ended.
  bool bMade = false;
  bool bShown = false;
  bool bEnded = false;
  // The lines of the list of the dialog left open (-1: none open, or no
  // list in it).
  int iRows = -1;
};

// The window showing the document, made the current one.
inline CATFrmWindow* CurrentWindowOf(CATDocument* pDocument) {
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  if (!pLayout || !pDocument) return nullptr;
  const auto Shows = [pDocument](CATFrmWindow* pWindow) {
    return pWindow && pWindow->GetEditor() && pWindow->GetEditor()->GetDocument() == pDocument;
  };
  CATFrmWindow* pFound = Shows(pLayout->GetCurrentWindow()) ? pLayout->GetCurrentWindow() : nullptr;
  const CATListPtrCATFrmWindow Windows = pLayout->GetWindowList();
  for (int i = 1; !pFound && i <= Windows.Size(); i++)
    if (Shows(Windows[i])) pFound = Windows[i];
  if (!pFound) {
    CATIEditor_var spEditor(pDocument);
    if (!spEditor || !spEditor->GetEditor()) return nullptr;
    pFound = spEditor->GetEditor()->CreateDefaultWindow();
  }
  if (pFound) pLayout->SetCurrentWindow(pFound);
  return pFound;
}

// The document's root selected, the duplicate-structure command run to its
// end; the boxes and dialog records are emptied first.
inline Outcome DuplicateStructure(CATDocument* pDocument) {
  Outcome Result;
  CATIProduct_var spRoot;
  EXPECT_EQ(S_OK, pDocument ? KDNDocUtil::GetDocumentRootProduct(*pDocument, &spRoot) : E_FAIL);
  CATFrmWindow* pWindow = CurrentWindowOf(pDocument);
  EXPECT_NE(pWindow, nullptr) << "no window can show the document";
  if (!spRoot || !pWindow) return Result;
  CATCSO* pCSO = pWindow->GetEditor()->GetCSO();
  EXPECT_NE(pCSO, nullptr);
  if (!pCSO) return Result;
  pCSO->Empty();
  CATPathElement* pPath = new CATPathElement();
  pPath->AddChildElement(CATBaseUnknown_var(spRoot));
  pCSO->AddElement(pPath);
  pPath->Release();

  (void)CATDlgNotifyDriver::TakeShownBoxes();
  (void)CATDlgDialogDriver::TakeEvents();
  // The header's record, copied.
  KDNDuplicateArgument Argument{KDN_DUPLICATE_TYPE_STRUCTURE, FALSE, FALSE, FALSE};
  EXPECT_NE(CATCreateCommandByName("KDNDuplicateCmd", &Argument), nullptr) << "the command was not made";
  CATApplication::MainApplication()->RunUntilIdle();

  for (const CATDlgDialogDriver::Event& Event : CATDlgDialogDriver::TakeEvents()) {
    if (!(Event.name == CATString("KDNDuplicateStructureDialog"))) continue;
    if (Event.kind == CATDlgDialogDriver::Event::Made) Result.bMade = true;
    if (Event.kind == CATDlgDialogDriver::Event::Shown) Result.bShown = true;
    if (Event.kind == CATDlgDialogDriver::Event::Ended) Result.bEnded = true;
  }
  if (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog("KDNDuplicateStructureDialog")) {
    auto* pList = dynamic_cast<CATDlgMultiList*>(CATDlgWidgetDriver::FindWidget(pLive, "StructureNodeList"));
    if (pList) Result.iRows = pList->GetLineCount();
  }
  for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes())
    Result.Boxes.push_back(Box.title.ConvertToStdString() + ": " + Box.text.ConvertToStdString());
  return Result;
}

}  // namespace kdn_dupstruct_test

#endif
