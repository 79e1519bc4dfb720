// The property editor "KDNPropertyEditor" and its factory.

#include "KDNPropertyEditor.h"

#include "CATDialog.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmPropertiesMainFrame.h"
#include "KDNPropertyEditorFactory.h"
#include "KDNPropertyEditorSteps.h"

// Provides a property editor that shows the properties of tree nodes, and the factory that creates
// it by name. The editor keeps the nodes, the page and the frame as its state and leaves the work
// on them to the shared KDNPropertyEditor functions, passing false to ask for the plain properties
// form. Extraction has to come before building, because the frame is made from the extracted
// nodes.
const IID IID_KDNIPropertyEditorFactory = {0x7A3F13BA, 0xE644, 0x4035, {0x8B, 0x49, 0xF0, 0xFB, 0xC8, 0x65, 0x1F, 0xB3}};

CATImplementInterface(KDNIPropertyEditorFactory, CATIGenericFactory);
CATImplementHandler(KDNIPropertyEditorFactory, CATIGenericFactory);
CATImplementClass(KDNPropertyEditor, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIEditProperties, KDNPropertyEditor);
// The factory is a code extension of CATEditorManager. Such an extension must hold no data of its
// own, so state belongs in the editors it creates.
CATImplementClass(KDNPropertyEditorFactory, CodeExtension, CATExtensionAdapter, CATEditorManager);
CATImplementBOA(KDNIPropertyEditorFactory, KDNPropertyEditorFactory);

KDNPropertyEditor::KDNPropertyEditor() {}

// Drops the pointers without destroying the frame or the page, which are dialog objects under a
// parent of their own.
KDNPropertyEditor::~KDNPropertyEditor() {
  m_pPdmPropertiesMainFrame = nullptr;
  m_pEditorPage = nullptr;
  m_ListOfRepNodes.RemoveAll();
}

void KDNPropertyEditor::ExtractFromSelection(CATListValCATBaseUnknown_var& oExtract,
                                 const CATListValCATBaseUnknown_var* ipSelection) {
  KDNPropertyEditorExtract("KDNPropertyEditor::ExtractFromSelection", oExtract, m_ListOfRepNodes, ipSelection);
}

void KDNPropertyEditor::BuildEditor(CATDialog* iPage) {
  m_pEditorPage = iPage;
  // The page is stored before the check, so a null page throws and also leaves m_pEditorPage null.
  KDN_CHECK_ASSERT_THROW(m_pEditorPage != NULL);
  KDNPropertyEditorBuildFrame("KDNPropertyEditor::BuildEditor", false, m_pEditorPage, m_ListOfRepNodes,
                              m_pPdmPropertiesMainFrame);
}

void KDNPropertyEditor::SetPropertyValue(CATListValCATBaseUnknown_var&, CATEditPropertiesMode) {
  // The old frame is given up first, because the build below overwrites the pointer and may also
  // return without setting it.
  if (m_pPdmPropertiesMainFrame) {
    m_pPdmPropertiesMainFrame->RequestDelayedDestruction();
    m_pPdmPropertiesMainFrame = nullptr;
  }
  KDNPropertyEditorBuildFrame("KDNPropertyEditor::SetPropertyValue", false, m_pEditorPage, m_ListOfRepNodes,
                              m_pPdmPropertiesMainFrame);
}

// Properties are only shown: a failure of the frame is left alone.
void KDNPropertyEditor::CommitModification(CATListValCATBaseUnknown_var&) {
  // This test also covers a null frame, so the call below needs no check of its own.
  if (!KDNPropertyEditorFrameIsShown(m_pPdmPropertiesMainFrame)) return;
  KDNErrorUtil::ForgetError(m_pPdmPropertiesMainFrame->Apply());
}

void KDNPropertyEditor::CancelModification(CATListValCATBaseUnknown_var&) {
  if (!KDNPropertyEditorFrameIsShown(m_pPdmPropertiesMainFrame)) return;
  KDNErrorUtil::ForgetError(m_pPdmPropertiesMainFrame->Cancel());
}

void KDNPropertyEditor::CloseWindowFromEditor() {}

CATUnicodeString KDNPropertyEditor::GetEditorTitle() { return KDNPropertyEditorTitle(false); }

void KDNPropertyEditor::SetEditorSize(int& oSize) { oSize = 1; }

KDNPropertyEditorFactory::KDNPropertyEditorFactory() {}

KDNPropertyEditorFactory::~KDNPropertyEditorFactory() {}

// Matches the full name exactly; any other name gets FALSE.
CATBoolean KDNPropertyEditorFactory::IsFactoryOf(const CATUnicodeString& iName) {
  return iName == "KDNPropertyEditor" ? TRUE : FALSE;
}

// The new editor's first reference passes to KDNPropertyEditorAnswer, which releases it if the
// interface is not found. Nothing is left to free here.
CATBaseUnknown* KDNPropertyEditorFactory::CreateObject(const CATUnicodeString& iInterfaceName) {
  return KDNPropertyEditorAnswer(new KDNPropertyEditor(), iInterfaceName);
}
