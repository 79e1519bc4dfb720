// The PDM document's editing: its first window, activation and the active
// object.

#include "KDNEDocumentEditOnDoc.h"

#include "CATCSO.h"
#include "CATErrorMacros.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmNavigGraphicWindow.h"
#include "CATI3DCompass.h"
#include "CATISO.h"
#include "CATInit.h"
#include "CATPSO.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNEditDocErrors.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNIKdnDocInfo.h"
#include "KDNIKdnFrmWindow.h"

// A data extension of the document: one instance stays with each KDNDoc, so the container found by
// the constructor and the active path last between CATIA's calls.
CATImplementClass(KDNEDocumentEditOnDoc, DataExtension, CATBaseUnknown, KDNDoc);
// The class serves as the CATIDocumentEdit interface itself, so CATIA's calls on the document
// arrive directly at the methods below.
CATImplementBOA(CATIDocumentEdit, KDNEDocumentEditOnDoc);

// The path starts without an element; GetActiveObject fills it on demand, because the container
// may have no root yet at this point.
KDNEDocumentEditOnDoc::KDNEDocumentEditOnDoc() : m_ActiveObjectPath(nullptr) {
  KDN_DEBUG_SCOPE("KDNEDocumentEditOnDoc::KDNEDocumentEditOnDoc");
  // The document's tree container; a caught error leaves the editor without
  // one (no active object, no window).
  CATTry {
    CATInit_var spInitOnThis(GetImpl());
    KDN_CHECK_VAR_THROW(spInitOnThis);
    // The container lives as long as the document: no reference comes with it.
    CATBaseUnknown* pContainer = spInitOnThis->GetRootContainer("CATBaseUnknown");
    KDN_CHECK_ASSERT_THROW(pContainer != NULL);
    m_spIRepNodeCont = pContainer;
    KDN_CHECK_VAR_THROW(m_spIRepNodeCont);
  }
  // No error leaves the constructor. The container pointer then stays null, a state that
  // GetActiveObject tests for.
  CATCatch(CATError, pError) { KDNEditDocShowCaught(pError, __FILE__, __LINE__); }
  // Other exceptions bring no CATError, so null is passed in its place.
  CATCatchOthers { KDNEditDocShowCaught(nullptr, __FILE__, __LINE__); }
  CATEndTry;
}

KDNEDocumentEditOnDoc::~KDNEDocumentEditOnDoc() {
  KDN_DEBUG_SCOPE("KDNEDocumentEditOnDoc::~KDNEDocumentEditOnDoc");
  m_spIRepNodeCont = NULL_var;
}

// Clears the selection of the current editor when the document becomes active. The window is
// checked first: if the current one is not a PDM window, the error is shown and the selection
// stays as it was.
void KDNEDocumentEditOnDoc::Activate() {
  KDN_DEBUG_SCOPE("KDNEDocumentEditOnDoc::Activate");
  CATTry {
    CATFrmWindow* pFrmWindow = nullptr;
    KDN_CHECK_HR_THROW(KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow), "KDNDocUtil::GetCurrentFrmWindowPtr");
    KDNIKdnFrmWindow_var spIKdnFrmWindow(pFrmWindow);
    KDN_CHECK_VAR_THROW(spIKdnFrmWindow);
    if (CATFrmEditor* pEditor = CATFrmEditor::GetCurrentEditor()) {
      // Each of the three sets is tested and emptied on its own, so one that the editor lacks does
      // not keep the others from being cleared.
      if (CATCSO* pCSO = pEditor->GetCSO()) pCSO->Empty();
      if (CATISO* pISO = pEditor->GetISO()) pISO->Empty();
      if (CATPSO* pPSO = pEditor->GetPSO()) pPSO->Empty();
    }
  }
  CATCatch(CATError, pError) { KDNEditDocShowCaught(pError, __FILE__, __LINE__); }
  CATCatchOthers { KDNEditDocShowCaught(nullptr, __FILE__, __LINE__); }
  CATEndTry;
}

// Activate leaves nothing behind that would have to be undone here.
void KDNEDocumentEditOnDoc::Deactivate() { KDN_DEBUG_SCOPE("KDNEDocumentEditOnDoc::Deactivate"); }

// This document offers no drawing in memory, so the caller gets null.
void* KDNEDocumentEditOnDoc::MemoryDraw(void*) {
  KDN_DEBUG_SCOPE("KDNEDocumentEditOnDoc::MemoryDraw");
  return nullptr;
}

// Gives CATIA the first root of the document's tree. An empty path means that there is no
// container or no root. A failing root query throws, as there is no try block here, so callers
// must be ready to catch; CreateDefaultWindow is.
CATPathElement KDNEDocumentEditOnDoc::GetActiveObject() {
  KDN_DEBUG_SCOPE("KDNEDocumentEditOnDoc::GetActiveObject");
  if (!m_spIRepNodeCont) {
    KDN_TRACE_LINE("KDNEDocumentEditOnDoc::GetActiveObject -> m_spIRepNodeCont ==  NULL");
    return CATPathElement(nullptr);
  }
  CATListValCATBaseUnknown_var RepRootNodes;
  KDN_CHECK_HR_THROW(m_spIRepNodeCont->GetRepRootNodes(&RepRootNodes, FALSE, FALSE),
                     "m_spIRepNodeCont->GetRepRootNodes");
  // A container without roots is a valid state. It must be caught before the first entry is read,
  // as these lists count from 1.
  if (RepRootNodes.Size() == 0) {
    KDN_TRACE_LINE("KDNEDocumentEditOnDoc::GetActiveObject -> RepRootNodes.Size() == 0");
    return CATPathElement(nullptr);
  }
  // One element, the container's first root now: the path does not grow
  // however often CATIA asks, and it never holds a root the window has
  // dropped since.
  m_ActiveObjectPath = CATPathElement(RepRootNodes[1]);
  return m_ActiveObjectPath;
}

// Opens a window on the first root and makes it a PDM window. The order matters: the window needs
// a root to be built on, gets its container through SetNecessaryData before Initialize runs, and
// joins the session's window list last, once it is fully set up.
CATFrmWindow* KDNEDocumentEditOnDoc::CreateDefaultWindow(CATFrmEditor* pEditor) {
  KDN_DEBUG_SCOPE("KDNEDocumentEditOnDoc::CreateDefaultWindow");
  // Declared outside the try block, so that a window that was already built is returned even if a
  // later step fails. Null comes back when the failure was earlier, for example with no editor or
  // no root.
  CATFrmNavigGraphicWindow* pFrmNavigGraphicWindow = nullptr;
  CATTry {
    KDN_CHECK_ASSERT_THROW(pEditor != NULL);
    KDN_CHECK_ASSERT_THROW(0 != GetActiveObject().GetSize());
    const CATPathElement ActiveObject = GetActiveObject();
    CATBaseUnknown_var spRootObject(ActiveObject[0]);
    pFrmNavigGraphicWindow = new CATFrmNavigGraphicWindow("CATFrmNavigGraphicWindow", spRootObject, pEditor, 0, 0, -1);

    CATI3DCompass_var spI3DCompass(pEditor->GetCompass(0));
    KDN_CHECK_VAR_THROW(spI3DCompass);
    KDN_CHECK_HR_THROW(spI3DCompass->Hide(), "spI3DCompass->Hide");

    KDN_CHECK_ASSERT_THROW(pFrmNavigGraphicWindow != NULL);
    CATFrmLayout* pCurrentLayout = CATFrmLayout::GetCurrentLayout();
    KDN_CHECK_ASSERT_THROW(pCurrentLayout != NULL);
    pCurrentLayout->SetCurrentWindow(pFrmNavigGraphicWindow);

    KDNIKdnFrmWindow_var spIKdnFrmWindowOnNewlyCreatedWindow(static_cast<CATBaseUnknown*>(pFrmNavigGraphicWindow));
    if (!spIKdnFrmWindowOnNewlyCreatedWindow) {
      // A window that does not offer the PDM interface is still usable by CATIA and is returned as
      // it is. It is not entered in the session's list, so DeleteAllKdnFrmWindowsInList does not
      // reach it.
      KDN_TRACE_LINE(
          "KDNEDocumentEditOnDoc::CreateDefaultWindow -> spIKdnFrmWindowOnNewlyCreatedWindow == NULL_var");
      return pFrmNavigGraphicWindow;
    }
    KDN_CHECK_HR_THROW(spIKdnFrmWindowOnNewlyCreatedWindow->SetNecessaryData(pFrmNavigGraphicWindow, &m_spIRepNodeCont),
                       "spIKdnFrmWindowOnNewlyCreatedWindow->SetNecessaryData");
    KDN_CHECK_HR_THROW(spIKdnFrmWindowOnNewlyCreatedWindow->Initialize(),
                       "spIKdnFrmWindowOnNewlyCreatedWindow->Initialize");
    KDNIKdnDocInfo_var spIKdnDocInfoOnThis(GetImpl());
    KDN_CHECK_VAR_THROW(spIKdnDocInfoOnThis);
    spIKdnFrmWindowOnNewlyCreatedWindow->SetLoadedFromKdnDoc(spIKdnDocInfoOnThis->GetLoadedFromKdnDoc());
    KDNIGlobal_var spIGlobal;
    KDN_CHECK_HR_THROW(KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal), "KDNGlobVarsUtil::GetGlobalInterface");
    KDN_CHECK_VAR_THROW(spIGlobal);
    KDN_CHECK_HR_THROW(spIGlobal->AddKdnFrmWindowToList(CATBaseUnknown_var(spIKdnFrmWindowOnNewlyCreatedWindow)),
                       "spIGlobal->AddKdnFrmWindowToList");
  }
  // The error is shown and the method goes on to its return, so CATIA gets a pointer or null but
  // no exception.
  CATCatch(CATError, pError) { KDNEditDocShowCaught(pError, __FILE__, __LINE__); }
  CATCatchOthers { KDNEditDocShowCaught(nullptr, __FILE__, __LINE__); }
  CATEndTry;
  return pFrmNavigGraphicWindow;
}
