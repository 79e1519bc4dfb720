// The property editors of tree nodes in CATIA's properties dialog: made by
// name through their factories, one page per editor the selection names,
// the PDM properties main frame in properties or update-item mode for one
// selected tree node, hidden for several, and what committing sends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATEditPropertiesDialog.h"
#include "CATEditorManager.h"
#include "CATPathElement.h"
#include "KDNGlobVarsFakes.h"
#include "KDNPdmPropertiesTestFixture.h"
#include "KDNPropertyEditor.h"
#include "KDNPropertyEditorFactory.h"
#include "KDNUpdateItemEditor.h"
#include "KDNUpdateItemEditorFactory.h"

namespace property_editors_test {

using kdn_pdmprops_test::PdmPropertiesTest;
using kdn_response_xml::AttrXml;
using kdn_test::Narrow;
using kdn_test::Outcome;

class PropertyEditorsTest : public PdmPropertiesTest {
 protected:
  // A selected element: a path ending at the object.
  static CATBaseUnknown_var Path(const CATBaseUnknown_var& spLeaf) {
    CATPathElement* pPath = new CATPathElement(spLeaf);
    CATBaseUnknown_var spPath(pPath);
    pPath->Release();
    return spPath;
  }
  // The properties dialog of the tree nodes (null entries: elements behind
  // which no tree node stands).
  CATEditPropertiesDialog* Open(const std::vector<KDNIRepNode_var>& iNodes) {
    CATListValCATBaseUnknown_var Selection, Objects;
    for (const KDNIRepNode_var& spNode : iNodes) {
      Selection.Append(!!spNode ? Path(spNode) : Path(Node("P1")));
      Objects.Append(spNode);
    }
    CATEditPropertiesDialog* pDialog =
        new CATEditPropertiesDialog(CATApplicationFrame::GetFrame()->GetApplicationDocument(), Selection, Objects);
    pDialog->SetVisibility(CATDlgShow);
    return pDialog;
  }
  // The editor of a page, whichever of the two it is.
  struct EditorPage {
    CATBaseUnknown* pEditor = nullptr;
    explicit operator bool() const { return MainFrameEditor() || UpdateEditor(); }
    const EditorPage* operator->() const { return this; }
    const KDNPropertyEditor* MainFrameEditor() const { return dynamic_cast<const KDNPropertyEditor*>(pEditor); }
    const KDNUpdateItemEditor* UpdateEditor() const { return dynamic_cast<const KDNUpdateItemEditor*>(pEditor); }
    KDNPdmPropertiesMainFrame* GetMainFrame() const {
      return MainFrameEditor() ? MainFrameEditor()->GetMainFrame() : UpdateEditor()->GetMainFrame();
    }
    const CATListValCATBaseUnknown_var& GetRepNodes() const {
      return MainFrameEditor() ? MainFrameEditor()->GetRepNodes() : UpdateEditor()->GetRepNodes();
    }
  };
  static EditorPage PageOf(CATEditPropertiesDialog* pDialog, const char* pcEditor) {
    for (int i = 1; i <= pDialog->GetPageCount(); i++)
      if (pDialog->GetEditorName(i) == pcEditor) return EditorPage{dynamic_cast<CATBaseUnknown*>(pDialog->GetEditor(i))};
    return EditorPage{};
  }
  static std::string Pages(CATEditPropertiesDialog* pDialog) {
    std::string Text;
    for (int i = 1; i <= pDialog->GetPageCount(); i++)
      Text += (i > 1 ? "|" : "") + std::string(pDialog->GetEditorName(i).CastToCharPtr()) + ":" +
              Narrow(pDialog->GetPage(i)->GetTitle());
    return Text;
  }
};

// The factories answer to their own editor's name only, and make editors
// that offer CATIEditProperties and nothing the editor does not offer.
TEST_F(PropertyEditorsTest, TheFactoriesMakeTheirEditorsByName) {
  KDNPropertyEditorFactory* pProps = new KDNPropertyEditorFactory();
  KDNUpdateItemEditorFactory* pUpdate = new KDNUpdateItemEditorFactory();
  for (const char* pcName : {"KDNPropertyEditor", "KDNUpdateItemEditor", "KDNPropertyEditorX", ""}) {
    SCOPED_TRACE(pcName);
    EXPECT_EQ(std::string(pcName) == "KDNPropertyEditor", pProps->IsFactoryOf(pcName) != FALSE);
    EXPECT_EQ(std::string(pcName) == "KDNUpdateItemEditor", pUpdate->IsFactoryOf(pcName) != FALSE);
  }
  EXPECT_EQ(nullptr, pProps->CreateObject("KDNIRepNode"));
  EXPECT_EQ(nullptr, pUpdate->CreateObject("NoSuchInterface"));
  CATBaseUnknown* pEditor = pProps->CreateObject("CATIEditProperties");
  ASSERT_NE(nullptr, pEditor);
  EXPECT_NE(nullptr, dynamic_cast<KDNPropertyEditor*>(pEditor));
  pEditor->Release();
  pProps->Release();
  pUpdate->Release();

  EXPECT_EQ("KDNIUpdateItemEditorFactory", Narrow(CATEditorManager::FactoryInterfaceName("KDNUpdateItemEditor")));
  for (const char* pcName : {"KDNPropertyEditor", "KDNUpdateItemEditor"}) {
    CATIEditProperties* pMade = nullptr;
    ASSERT_EQ(S_OK, CATEditorManager::CreateEditor(pcName, &pMade)) << pcName;
    int iSize = 0;
    pMade->SetEditorSize(iSize);
    EXPECT_EQ(1, iSize);
    pMade->Release();
  }
  CATIEditProperties* pNone = nullptr;
  EXPECT_EQ(E_FAIL, CATEditorManager::CreateEditor("KDNOtherEditor", &pNone));
}

// One part selected: a page per form of its class, titled by the mode; the
// property editor's frame only shows, the update-item editor's sends the
// changed form when the user presses OK, and the session's graph follows.
TEST_F(PropertyEditorsTest, OneSelectedNodeShowsBothEditorsAndOkSendsTheUpdateItemPage) {
  Seed(Part("P1", "Frame") + kdn_response_xml::ObjectXml("D1", "Doc", AttrXml("pp_name", "Sheet")));
  m_pPeer->SetResponse("UpdateItem", Response("updateItem", Part("P1", "Fork")));
  CATEditPropertiesDialog* pDialog = Open({Root("P1")});
  EXPECT_EQ("KDNPropertyEditor:PDM Properties|KDNUpdateItemEditor:Update Item", Pages(pDialog));
  const EditorPage pShow = PageOf(pDialog, "KDNPropertyEditor");
  const EditorPage pEdit = PageOf(pDialog, "KDNUpdateItemEditor");
  ASSERT_TRUE(pShow && pEdit && pShow->GetMainFrame() && pEdit->GetMainFrame());
  KDNPdmPropertiesFrame* pShowFrame = pShow->GetMainFrame()->GetPdmObjFrame();
  KDNPdmPropertiesFrame* pEditFrame = pEdit->GetMainFrame()->GetPdmObjFrame();
  ASSERT_TRUE(pShowFrame && pEditFrame);
  EXPECT_FALSE(pShowFrame->GetUpdateItem());
  EXPECT_TRUE(pEditFrame->GetUpdateItem());
  EXPECT_EQ("Frame", Shown(pShowFrame, "pp_name"));
  EXPECT_EQ(static_cast<CATULong>(CATDlgShow), pEdit->GetMainFrame()->GetVisibility());

  ASSERT_EQ(S_OK, Type(pEditFrame, "pp_name", "Fork"));
  EXPECT_EQ(S_OK, pDialog->FireNotification("OK"));
  RunLoop();
  EXPECT_EQ(Calls(), std::vector<std::string>({"UpdateItem"}));
  EXPECT_NE(std::string::npos, LastRequest().find("<a name=\"pp_name\">Fork</a>")) << LastRequest();
  EXPECT_EQ("Fork", Attr("P1", "pp_name"));
  EXPECT_FALSE(CATDlgWidgetDriver::FindLiveDialog("CATEditPropertiesDialog"));
  EXPECT_TRUE(Boxes().empty());

  // A document names only the property editor.
  pDialog = Open({Root("D1")});
  EXPECT_EQ("KDNPropertyEditor:PDM Properties", Pages(pDialog));
  EXPECT_EQ(S_OK, pDialog->FireNotification("Cancel"));
  RunLoop();
  EXPECT_EQ(1u, Calls().size());
}

// Several tree nodes selected, with elements behind which none stands: the
// editors keep the tree nodes in order and show the first one's frame
// hidden; OK sends nothing and tells nobody.
TEST_F(PropertyEditorsTest, SeveralSelectedNodesHideTheFrameAndCommitNothing) {
  Seed(Part("P1", "Frame") + Part("P2", "Fork"));
  const KDNIRepNode_var spP1 = Root("P1"), spP2 = Root("P2");
  CATEditPropertiesDialog* pDialog = Open({spP1, KDNIRepNode_var(), spP2});
  const EditorPage pEdit = PageOf(pDialog, "KDNUpdateItemEditor");
  ASSERT_TRUE(pEdit && pEdit->GetMainFrame());
  ASSERT_EQ(2, pEdit->GetRepNodes().Size()) << "the product path is left out";
  EXPECT_TRUE(KDNIRepNode_var(pEdit->GetRepNodes()[1]) == spP1);
  EXPECT_TRUE(KDNIRepNode_var(pEdit->GetRepNodes()[2]) == spP2);
  EXPECT_EQ(static_cast<CATULong>(CATDlgHide), pEdit->GetMainFrame()->GetVisibility());
  KDNPdmPropertiesFrame* pFrame = pEdit->GetMainFrame()->GetPdmObjFrame();
  ASSERT_TRUE(pFrame);
  EXPECT_EQ("Frame", Shown(pFrame, "pp_name"));
  // Hidden: a person cannot type into it; changed by the program, the form
  // is still not sent.
  EXPECT_EQ(E_ACCESSDENIED, Type(pFrame, "pp_name", "Changed"));
  ASSERT_EQ(S_OK, Field(pFrame, "pp_name")->SetWidgetValueString("Changed"));
  EXPECT_EQ(S_OK, pDialog->FireNotification("OK"));
  RunLoop();
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(Boxes().empty());
}

// While an asynchronous PDM request runs the forms cannot be read: the
// pages stay empty and OK sends nothing.
TEST_F(PropertyEditorsTest, DuringAnAsynchronousRequestThePagesStayEmpty) {
  Seed(Part("P1", "Frame"));
  const KDNIRepNode_var spP1 = Root("P1");
  KDNGVFakeAsyncRequest* pRequest = KDNGVFakeAsyncRequest::New();
  KDNIAsyncPdmRequest_var spRequest(pRequest);
  pRequest->Release();
  KDNGlobVarsUtil::SetAsyncPdmRequest(spRequest, "test");
  CATListValCATBaseUnknown_var Selection, Extracted;
  Selection.Append(Path(spP1));
  for (const char* pcEditor : {"KDNPropertyEditor", "KDNUpdateItemEditor"}) {
    SCOPED_TRACE(pcEditor);
    CATIEditProperties* pEditor = nullptr;
    ASSERT_EQ(S_OK, CATEditorManager::CreateEditor(pcEditor, &pEditor));
    pEditor->ExtractFromSelection(Extracted, &Selection);
    EXPECT_EQ(1, Extracted.Size());
    pEditor->BuildEditor(Host());
    pEditor->SetPropertyValue(Extracted, ModeReadWrite);
    EXPECT_EQ(nullptr, EditorPage{dynamic_cast<CATBaseUnknown*>(pEditor)}.GetMainFrame());
    pEditor->CommitModification(Extracted);
    pEditor->CancelModification(Extracted);
    pEditor->Release();
  }
  KDNGlobVarsUtil::SetAsyncPdmRequest(NULL_var, "test");
  EXPECT_EQ(0, Host()->GetChildCount());
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(Boxes().empty());
  // An empty selection, or none, extracts nothing.
  CATIEditProperties* pEditor = nullptr;
  ASSERT_EQ(S_OK, CATEditorManager::CreateEditor("KDNUpdateItemEditor", &pEditor));
  Extracted.Append(Path(spP1));
  pEditor->ExtractFromSelection(Extracted, nullptr);
  EXPECT_EQ(0, Extracted.Size());
  pEditor->Release();
}

// Apply commits and builds the frames anew (the one built before ends); a
// request the peer refuses is shown to the user, and the page stays.
TEST_F(PropertyEditorsTest, ApplyRebuildsThePageAndAFailedUpdateIsShown) {
  Seed(Part("P1", "Frame"));
  CATEditPropertiesDialog* pDialog = Open({Root("P1")});
  const EditorPage pEdit = PageOf(pDialog, "KDNUpdateItemEditor");
  ASSERT_TRUE(pEdit && pEdit->GetMainFrame());
  KDNPdmPropertiesMainFrame* pFirst = pEdit->GetMainFrame();
  ASSERT_EQ(S_OK, Type(pFirst->GetPdmObjFrame(), "pp_name", "Fork"));
  m_pPeer->SetControl("[UpdateItem]\nerror = the server refused the update\n");
  EXPECT_EQ(S_OK, pDialog->FireNotification("Apply"));
  EXPECT_EQ(Calls(), std::vector<std::string>({"UpdateItem"}));
  EXPECT_FALSE(Boxes().empty()) << "the failed update is shown";
  ASSERT_TRUE(pEdit->GetMainFrame());
  EXPECT_NE(pFirst, pEdit->GetMainFrame());
  RunLoop();
  EXPECT_FALSE(CATDlgWidgetDriver::IsAlive(pFirst));
  EXPECT_EQ("Frame", Shown(pEdit->GetMainFrame()->GetPdmObjFrame(), "pp_name")) << "the graph's value again";
  // In batch mode the refused update goes to the batch messages, not into a box.
  ASSERT_EQ(S_OK, Type(pEdit->GetMainFrame()->GetPdmObjFrame(), "pp_name", "Fork"));
  CATListValCATUnicodeString Errors, Warnings, Infos;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
  KDNGlobVarsUtil::SetUseBatchMode();
  EXPECT_EQ(S_OK, pDialog->FireNotification("Apply"));
  KDNGlobVarsUtil::UnSetUseBatchMode();
  EXPECT_EQ(Calls(), std::vector<std::string>({"UpdateItem", "UpdateItem"}));
  EXPECT_TRUE(Boxes().empty());
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
  EXPECT_GT(Errors.Size() + Warnings.Size() + Infos.Size(), 0) << "the failed update is in the batch messages";
  RunLoop();
  EXPECT_EQ(S_OK, pDialog->FireNotification("WindowClose"));
  RunLoop();
  EXPECT_FALSE(CATDlgWidgetDriver::FindLiveDialog("CATEditPropertiesDialog"));
  EXPECT_EQ(2u, Calls().size());
}

}  // namespace property_editors_test
