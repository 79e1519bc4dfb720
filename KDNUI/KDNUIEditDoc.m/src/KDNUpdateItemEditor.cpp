// The property editor "KDNUpdateItemEditor" and its factory.

#include "KDNUpdateItemEditor.h"

#include "CATDialog.h"
#include "CATErrorMacros.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmPropertiesMainFrame.h"
#include "KDNPropertyEditorSteps.h"
#include "KDNUpdateItemEditorFactory.h"

// Provides the property editor that updates a tree node's item, and the factory that creates it by
// name. Selection, frame building and title go through the shared KDNPropertyEditor functions with
// the update flag set to true, working on the node list, page and frame pointer that the editor
// keeps. Commit and cancel go to the frame and show a failure to the user. The selection has to be
// extracted before the frame is built.
const IID IID_KDNIUpdateItemEditorFactory = {0xF9D09170, 0x56D1, 0x4359, {0x88, 0xFD, 0x23, 0x47, 0x81, 0x15, 0xAD, 0x47}};

CATImplementInterface(KDNIUpdateItemEditorFactory, CATIGenericFactory);
CATImplementHandler(KDNIUpdateItemEditorFactory, CATIGenericFactory);
CATImplementClass(KDNUpdateItemEditor, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIEditProperties, KDNUpdateItemEditor);
// Ties the factory to CATEditorManager as a code extension, which must carry no data members.
CATImplementClass(KDNUpdateItemEditorFactory, CodeExtension, CATExtensionAdapter, CATEditorManager);
CATImplementBOA(KDNIUpdateItemEditorFactory, KDNUpdateItemEditorFactory);

KDNUpdateItemEditor::KDNUpdateItemEditor() {}

// The frame is not destroyed from here; the editor just lets go of its pointers and its node
// references.
KDNUpdateItemEditor::~KDNUpdateItemEditor() {
  m_pPdmPropertiesMainFrame = nullptr;
  m_pEditorPage = nullptr;
  m_ListOfRepNodes.RemoveAll();
}

// Refills m_ListOfRepNodes along with oExtract, which prepares the nodes for the next build.
void KDNUpdateItemEditor::ExtractFromSelection(CATListValCATBaseUnknown_var& oExtract,
                                 const CATListValCATBaseUnknown_var* ipSelection) {
  KDNPropertyEditorExtract("KDNUpdateItemEditor::ExtractFromSelection", oExtract, m_ListOfRepNodes, ipSelection);
}

void KDNUpdateItemEditor::BuildEditor(CATDialog* iPage) {
  m_pEditorPage = iPage;
  KDN_CHECK_ASSERT_THROW(m_pEditorPage != NULL);
  // Returns quietly with no frame if no nodes were extracted, so a page without content is a
  // normal outcome.
  KDNPropertyEditorBuildFrame("KDNUpdateItemEditor::BuildEditor", true, m_pEditorPage, m_ListOfRepNodes,
                              m_pPdmPropertiesMainFrame);
}

// Rebuilds from the stored nodes and page; the list and the mode passed in are not used.
void KDNUpdateItemEditor::SetPropertyValue(CATListValCATBaseUnknown_var&, CATEditPropertiesMode) {
  if (m_pPdmPropertiesMainFrame) {
    m_pPdmPropertiesMainFrame->RequestDelayedDestruction();
    // Must be cleared before the rebuild: if no form is available or a step fails, a commit would
    // otherwise reach the frame that is about to go.
    m_pPdmPropertiesMainFrame = nullptr;
  }
  KDNPropertyEditorBuildFrame("KDNUpdateItemEditor::SetPropertyValue", true, m_pEditorPage, m_ListOfRepNodes,
                              m_pPdmPropertiesMainFrame);
}

// The update reaches the user when it fails: the whole operation is caught
// and its error shown.
void KDNUpdateItemEditor::CommitModification(CATListValCATBaseUnknown_var&) {
  // A failed Apply is turned into a thrown error so that one handler deals with it and with errors
  // thrown inside Apply. A hidden frame, as with several nodes selected, skips the update without
  // a message.
  CATTry {
    if (KDNPropertyEditorFrameIsShown(m_pPdmPropertiesMainFrame))
      KDN_CHECK_HR_THROW(m_pPdmPropertiesMainFrame->Apply(), "m_pPdmPropertiesMainFrame->Apply");
  }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    pError->Release();
    CATError::CATCleanLastError();
  }
  CATEndTry;
}

void KDNUpdateItemEditor::CancelModification(CATListValCATBaseUnknown_var&) {
  // Cancel follows the same pattern as commit, so its failure is shown too and does not spread to
  // the caller.
  CATTry {
    if (KDNPropertyEditorFrameIsShown(m_pPdmPropertiesMainFrame))
      KDN_CHECK_HR_THROW(m_pPdmPropertiesMainFrame->Cancel(), "m_pPdmPropertiesMainFrame->Cancel");
  }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    pError->Release();
    CATError::CATCleanLastError();
  }
  CATEndTry;
}

void KDNUpdateItemEditor::CloseWindowFromEditor() {}

// The true flag selects the update title, in step with the form that the build calls ask for.
CATUnicodeString KDNUpdateItemEditor::GetEditorTitle() { return KDNPropertyEditorTitle(true); }

void KDNUpdateItemEditor::SetEditorSize(int& oSize) { oSize = 1; }

KDNUpdateItemEditorFactory::KDNUpdateItemEditorFactory() {}

KDNUpdateItemEditorFactory::~KDNUpdateItemEditorFactory() {}

// The comparison is exact, and the name must stay the one under which the editor is requested.
CATBoolean KDNUpdateItemEditorFactory::IsFactoryOf(const CATUnicodeString& iName) {
  return iName == "KDNUpdateItemEditor" ? TRUE : FALSE;
}

// Ownership of the new editor goes straight to KDNPropertyEditorAnswer. The result is null if the
// editor does not support the named interface.
CATBaseUnknown* KDNUpdateItemEditorFactory::CreateObject(const CATUnicodeString& iInterfaceName) {
  return KDNPropertyEditorAnswer(new KDNUpdateItemEditor(), iInterfaceName);
}
