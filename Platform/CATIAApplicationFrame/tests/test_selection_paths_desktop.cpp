// The selection walk of an editor, finding an element of a path by
// interface, the editor's UI-active path, the record of graph centring and
// the desktop windows the frame registers.

#include <gtest/gtest.h>

#include "CATApplicationFrame.h"
#include "CATCSO.h"
#include "CATCafCenterGraph.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmDesktop.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "CATIDocRoots.h"
#include "CATNavigBox.h"
#include "CATPathElement.h"
#include "CATSession.h"

namespace catia_a_platform {

class PlainObject : public CATBaseUnknown {
 public:
  PlainObject() = default;
};

TEST(SelectionPathsDesktop, WalkAndFindElementAndUIActivePath) {
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Product", pDocument), S_OK);
  CATIEditor_var spEditor(pDocument);
  ASSERT_TRUE(!!spEditor);
  CATFrmEditor* pEditor = spEditor->GetEditor();
  ASSERT_NE(pEditor, nullptr);

  // The UI-active path holds the document's root until another is set.
  CATPathElement& Active = pEditor->GetUIActiveObject();
  ASSERT_EQ(Active.GetSize(), 1);
  EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent(Active[0], pDocument->GetRoots()[1]));

  // Two path elements in the selection, walked in order; below a plain
  // leaf the path finds the document (the element offering its roots).
  PlainObject* pLeaf = new PlainObject();
  CATPathElement* pFirst = new CATPathElement(pDocument);
  pFirst->AddChildElement(pLeaf);
  CATPathElement* pSecond = new CATPathElement(pLeaf);
  CATCSO* pCSO = pEditor->GetCSO();
  pCSO->Empty();
  pCSO->AddElement(pFirst);
  pCSO->AddElement(pSecond);
  pCSO->InitElementList();
  EXPECT_EQ(pCSO->NextElement(), static_cast<CATBaseUnknown*>(pFirst));
  EXPECT_EQ(pCSO->NextElement(), static_cast<CATBaseUnknown*>(pSecond));
  EXPECT_EQ(pCSO->NextElement(), nullptr);

  CATBaseUnknown* pFound = pFirst->FindElement(IID_CATIDocRoots);
  ASSERT_NE(pFound, nullptr);
  EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent(pFound, pDocument));
  pFound->Release();
  EXPECT_EQ(pSecond->FindElement(IID_CATIDocRoots), nullptr);
  pCSO->Empty();
  pFirst->Release();
  pSecond->Release();
  pLeaf->Release();
  EXPECT_EQ(CATDocumentServices::Remove(*pDocument), S_OK);
}

TEST(SelectionPathsDesktop, FrameRegistersItsMainWindowAndCentringIsRecorded) {
  CATFrmDesktop::RemoveAllWindows();
  CATApplicationFrame::CreateFrame();
  const CATFrmDesktop::Handle hMain = CATFrmDesktop::GetForegroundWindow();
  ASSERT_NE(hMain, 0);
  int iProcess = 0;
  ASSERT_TRUE(CATFrmDesktop::GetWindowProcessId(hMain, iProcess));
  EXPECT_EQ(iProcess, CATFrmDesktop::GetCurrentProcessId());
  const CATFrmDesktop::Handle hOther = CATFrmDesktop::AddWindow("Aras Innovator - Parts", "Chrome", 1);
  EXPECT_EQ(CATFrmDesktop::GetTopWindow(), hOther);
  EXPECT_EQ(CATFrmDesktop::GetNextWindow(hOther), hMain);
  CATFrmDesktop::ResetCallRecord();
  CATFrmDesktop::SetWindowPos(hMain, CATFrmDesktop::TopMost);
  EXPECT_EQ(CATFrmDesktop::GetTopWindow(), hMain);
  ASSERT_EQ(CATFrmDesktop::GetCallRecord().size(), 1u);
  CATApplicationFrame::DeleteFrame();
  EXPECT_FALSE(CATFrmDesktop::GetWindowProcessId(hMain, iProcess));
  CATFrmDesktop::RemoveAllWindows();

  CATCafCenterGraph::ResetRecord();
  CATNavigBox Box;
  CATCafCenterGraph Center;
  EXPECT_EQ(Center.CenterGraph(CATString("OnHSO"), &Box), S_OK);
  EXPECT_EQ(CATCafCenterGraph::GetCallCount(), 1);
  EXPECT_EQ(CATCafCenterGraph::GetLastNavigBox(), &Box);
}

}  // namespace catia_a_platform
