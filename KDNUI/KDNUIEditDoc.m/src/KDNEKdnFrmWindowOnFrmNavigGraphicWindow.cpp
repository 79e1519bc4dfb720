// The PDM window: its window and rep-node container, title, colour,
// refresh and clean-up, and what it does when windows are activated or
// deleted.

#include "KDNEKdnFrmWindowOnFrmNavigGraphicWindow.h"

#include <memory>

#include "CATErrorMacros.h"
#include "CATEventSubscriber.h"
#include "CATFrmLayout.h"
#include "CATFrmNavigGraphicWindow.h"
#include "CATMsgCatalog.h"
#include "CATNavigBox.h"
#include "CATViewer.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNEditDocErrors.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIRepNode.h"
#include "KDNMemoryUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNWindowEventSubscriber.h"

// Binds a PDM window to its navigation window and its rep-node container, and keeps its title,
// colour and contents up to date. SetNecessaryData has to run first and Initialize after it, since
// Initialize needs both members. From then on Update refreshes the PDM graph, then the trees, then
// the title, while the layout's events arrive through a subscriber that is created with the
// object. Window pointer and container are the shared state: Cleanup drops both, after which
// Update fails and the title and colour calls quietly do nothing.
CATImplementClass(KDNEKdnFrmWindowOnFrmNavigGraphicWindow, DataExtension, CATBaseUnknown, CATFrmNavigGraphicWindow);
// With a BOA link the class is itself the interface object, which is what allows Cleanup to cast
// this to KDNIKdnFrmWindow and build a handle from it.
CATImplementBOA(KDNIKdnFrmWindow, KDNEKdnFrmWindowOnFrmNavigGraphicWindow);

// The extension's subscriber on the layout.
class KDNKdnFrmWindowSubscriber : public KDNWindowEventSubscriber<KDNEKdnFrmWindowOnFrmNavigGraphicWindow> {
 public:
  using KDNWindowEventSubscriber::KDNWindowEventSubscriber;
};

namespace {

const char* const kTitleCatalog = "KDNUI";

// The default text is empty, so a key missing from the catalogue leaves a gap in the title instead
// of an error text.
CATUnicodeString TitleText(const char* pcKey) { return CATMsgCatalog::BuildMessage(kTitleCatalog, pcKey, nullptr, 0, ""); }


}  // namespace

// Takes an int, so a value outside the enumeration can be named too; it gets the fallback text.
// Used here for traces. The results are string literals and must not be freed.
const char* KDNEKdnFrmWindowOnFrmNavigGraphicWindow::PdmWindowTypeName(int iPdmWindowType) {
  switch (iPdmWindowType) {
    case KDN_PDM_WINDOW_TYPE_INVALID:
      return "KDN_PDM_WINDOW_TYPE_INVALID";
    case KDN_PDM_WINDOW_TYPE_REGULAR:
      return "KDN_PDM_WINDOW_TYPE_REGULAR";
    case KDN_PDM_WINDOW_TYPE_NEIGHBORHOOD_SEARCH:
      return "KDN_PDM_WINDOW_TYPE_NEIGHBORHOOD_SEARCH";
    case KDN_PDM_WINDOW_TYPE_COMPARE_STRUCTURE:
      return "KDN_PDM_WINDOW_TYPE_COMPARE_STRUCTURE";
    default:
      return "Invalid KDNPdmWindowType !";
  }
}

// The object starts without window and container; SetNecessaryData supplies them. Until
// UpdateWindowTitle has run once, GetWindowTitle answers "INVALID".
KDNEKdnFrmWindowOnFrmNavigGraphicWindow::KDNEKdnFrmWindowOnFrmNavigGraphicWindow()
    : m_usWindowTitle("INVALID"),
      m_pFrmNavigGraphicWindow(nullptr),
      m_PdmWindowType(KDN_PDM_WINDOW_TYPE_REGULAR),
      m_bLoadedFromKdnDoc(FALSE),
      m_pSubscriber(new KDNKdnFrmWindowSubscriber(this)) {
  KDN_DEBUG_SCOPE("KDNEKdnFrmWindowOnFrmNavigGraphicWindow::KDNEKdnFrmWindowOnFrmNavigGraphicWindow");
  KDN_TRACE_LINE("KDNEKdnFrmWindowOnFrmNavigGraphicWindow::KDNEKdnFrmWindowOnFrmNavigGraphicWindow -> constructor");
  // Comes last because events may arrive from here on and the members must be set by then. Both
  // callbacks cope with the null window pointer: the title update returns early and the deletion
  // handler skips its clean-up.
  m_pSubscriber->Subscribe();
}

// Takes the subscriber off its publishers before letting go of it, because it was built with this
// object's address and must not call back into it afterwards. The window is not deleted, only
// forgotten.
KDNEKdnFrmWindowOnFrmNavigGraphicWindow::~KDNEKdnFrmWindowOnFrmNavigGraphicWindow() {
  KDN_DEBUG_SCOPE("KDNEKdnFrmWindowOnFrmNavigGraphicWindow::~KDNEKdnFrmWindowOnFrmNavigGraphicWindow");
  KDN_TRACE_LINE("KDNEKdnFrmWindowOnFrmNavigGraphicWindow::~KDNEKdnFrmWindowOnFrmNavigGraphicWindow -> ", "destructor (",
                 m_usWindowTitle, ")");
  // Nothing may be thrown out of a destructor, so a failed removal is shown and the rest of the
  // tear-down still runs.
  CATTry {
    KDN_CHECK_HR_THROW(KDNUserInterfaceUtil::RemoveAllCallbacks(m_pSubscriber, nullptr),
                       "KDNUserInterfaceUtil::RemoveAllCallbacks");
  }
  CATCatch(CATError, pError) { KDNEditDocShowCaught(pError, __FILE__, __LINE__); }
  CATCatchOthers { KDNEditDocShowCaught(nullptr, __FILE__, __LINE__); }
  CATEndTry;
  // Its end removes what it still holds on any publisher.
  m_pSubscriber->Release();
  m_pSubscriber = nullptr;
  m_pFrmNavigGraphicWindow = nullptr;
  m_spIRepNodeCont = NULL_var;
}

// ---- set-up ----

HRESULT KDNEKdnFrmWindowOnFrmNavigGraphicWindow::SetNecessaryData(CATFrmNavigGraphicWindow* pFrmNavigGraphicWindow,
                                                                  KDNIRepNodeCont_var* pspIRepNodeCont) {
  // Links both ways: this object keeps window and container, and the container is told its window.
  // The members are stored before the container is checked, so after a failure the window pointer
  // is already set.
  KDN_DEBUG_SCOPE("KDNEKdnFrmWindowOnFrmNavigGraphicWindow::SetNecessaryData");
  KDN_CHECK_ASSERT(pFrmNavigGraphicWindow != NULL);
  KDN_CHECK_ASSERT(pspIRepNodeCont != NULL);
  m_pFrmNavigGraphicWindow = pFrmNavigGraphicWindow;
  m_spIRepNodeCont = *pspIRepNodeCont;
  KDN_CHECK_VAR(m_spIRepNodeCont);
  KDN_CHECK_HR(m_spIRepNodeCont->SetKdnFrmWindowPtr(m_pFrmNavigGraphicWindow), "m_spIRepNodeCont->SetKdnFrmWindowPtr");
  KDN_RETURN_OK;
}

// Swaps the container of a window that is already set up. The window pointer has to be there,
// because the new container is linked to it at the end.
HRESULT KDNEKdnFrmWindowOnFrmNavigGraphicWindow::SetRepNodeContainer(KDNIRepNodeCont_var* pspIRepNodeCont) {
  KDN_DEBUG_SCOPE("KDNEKdnFrmWindowOnFrmNavigGraphicWindow::SetRepNodeContainer");
  KDN_CHECK_ASSERT(pspIRepNodeCont != NULL);
  // The old container is cleaned up while it is still held; after the assignment below this object
  // could no longer reach it. With no container yet, this step is skipped.
  if (!!m_spIRepNodeCont) KDN_CHECK_HR(m_spIRepNodeCont->Cleanup(), "m_spIRepNodeCont->Cleanup");
  m_spIRepNodeCont = *pspIRepNodeCont;
  KDN_CHECK_VAR(m_spIRepNodeCont);
  KDN_CHECK_ASSERT(m_pFrmNavigGraphicWindow != NULL);
  KDN_CHECK_HR(m_spIRepNodeCont->SetKdnFrmWindowPtr(m_pFrmNavigGraphicWindow), "m_spIRepNodeCont->SetKdnFrmWindowPtr");
  KDN_RETURN_OK;
}

// Fills the window for the first time. The order counts: extra roots go into the navigation box,
// then the graph is updated, then the trees built on it, and the title comes last because it is
// composed from the roots in the box.
HRESULT KDNEKdnFrmWindowOnFrmNavigGraphicWindow::Initialize() {
  KDN_DEBUG_SCOPE("KDNEKdnFrmWindowOnFrmNavigGraphicWindow::Initialize");
  KDN_CHECK_ASSERT(m_pFrmNavigGraphicWindow != NULL);
  KDN_CHECK_VAR(m_spIRepNodeCont);
  CATListValCATBaseUnknown_var RepRootNodes;
  KDN_CHECK_HR(m_spIRepNodeCont->GetRepRootNodes(&RepRootNodes, FALSE, FALSE), "m_spIRepNodeCont->GetRepRootNodes");
  // With three roots the loop adds numbers 2 and 3; with one or none the box is left alone and is
  // not even asked for.
  if (RepRootNodes.Size() >= 2) {
    CATNavigBox* pNavigBox = m_pFrmNavigGraphicWindow->GetNavigBox();
    KDN_CHECK_ASSERT(pNavigBox != NULL);
    // The first root is the window's own root already.
    for (int i = 2; i <= RepRootNodes.Size(); i++) pNavigBox->AddRoot(RepRootNodes[i]);
  }
  // An empty file name reads nothing: a new action starts and the graph's
  // default root goes.
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont), "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  KDN_CHECK_HR(spIPdmNodeCont->UpdatePdmGraph(CATUnicodeString(), nullptr, nullptr, "function", FALSE, TRUE),
               "spIPdmNodeCont->UpdatePdmGraph");
  // Run after the graph update so that the trees are brought in line with the new state of the
  // graph and not the old one.
  KDN_CHECK_HR(m_spIRepNodeCont->UpdateAllRepTrees(TRUE, FALSE, nullptr, nullptr, nullptr, TRUE),
               "m_spIRepNodeCont->UpdateAllRepTrees");
  KDN_CHECK_HR(SetBackgroundColor(FALSE), "SetBackgroundColor");
  KDN_CHECK_HR(UpdateWindowTitle(), "UpdateWindowTitle");
  KDN_RETURN_OK;
}

// ---- window, title, container ----

HRESULT KDNEKdnFrmWindowOnFrmNavigGraphicWindow::GetFrmWindowPtr(CATFrmWindow** ppFrmWindow) {
  // The output is written before it is checked, so after Cleanup the caller's pointer is null and
  // the check reports it. The window stays owned by others; the caller must not delete it.
  KDN_DEBUG_SCOPE("KDNEKdnFrmWindowOnFrmNavigGraphicWindow::GetFrmWindowPtr");
  KDN_CHECK_ASSERT(ppFrmWindow != NULL);
  *ppFrmWindow = m_pFrmNavigGraphicWindow;
  KDN_CHECK_ASSERT(*ppFrmWindow != NULL);
  KDN_RETURN_OK;
}

// Gives the title as last composed, without refreshing it. Call UpdateWindowTitle first if roots
// or login may have changed.
HRESULT KDNEKdnFrmWindowOnFrmNavigGraphicWindow::GetWindowTitle(CATUnicodeString* pusWindowTitle) {
  KDN_DEBUG_SCOPE("KDNEKdnFrmWindowOnFrmNavigGraphicWindow::GetWindowTitle");
  KDN_CHECK_ASSERT(pusWindowTitle != NULL);
  *pusWindowTitle = m_usWindowTitle;
  KDN_RETURN_OK;
}

HRESULT KDNEKdnFrmWindowOnFrmNavigGraphicWindow::GetRepNodeContainer(KDNIRepNodeCont_var* pspIRepNodeCont) {
  KDN_DEBUG_SCOPE("KDNEKdnFrmWindowOnFrmNavigGraphicWindow::GetRepNodeContainer");
  KDN_CHECK_ASSERT(pspIRepNodeCont != NULL);
  *pspIRepNodeCont = m_spIRepNodeCont;
  // The output has already been set to null at this point, so a caller that ignores the result
  // does not keep an old container.
  if (!m_spIRepNodeCont) {
    KDN_TRACE_LINE("KDNEKdnFrmWindowOnFrmNavigGraphicWindow::GetRepNodeContainer -> ", "m_spIRepNodeCont == NULL_var");
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

// Changes the type only. The title prefix that depends on it appears with the next
// UpdateWindowTitle, so set the type before that call.
void KDNEKdnFrmWindowOnFrmNavigGraphicWindow::SetPdmWindowType(KDNPdmWindowType PdmWindowType) {
  KDN_DEBUG_SCOPE("KDNEKdnFrmWindowOnFrmNavigGraphicWindow::SetPdmWindowType");
  KDN_TRACE("title '", m_usWindowTitle, "', window '", static_cast<void*>(m_pFrmNavigGraphicWindow), "', type ",
            PdmWindowTypeName(m_PdmWindowType), " -> ", PdmWindowTypeName(PdmWindowType));
  m_PdmWindowType = PdmWindowType;
}

KDNPdmWindowType KDNEKdnFrmWindowOnFrmNavigGraphicWindow::GetPdmWindowType() {
  KDN_DEBUG_SCOPE("KDNEKdnFrmWindowOnFrmNavigGraphicWindow::GetPdmWindowType");
  KDN_TRACE("title '", m_usWindowTitle, "', window '", static_cast<void*>(m_pFrmNavigGraphicWindow), "', type ",
            PdmWindowTypeName(m_PdmWindowType));
  return m_PdmWindowType;
}

// Kept for callers to ask back; refresh, title and clean-up here do not depend on it.
void KDNEKdnFrmWindowOnFrmNavigGraphicWindow::SetLoadedFromKdnDoc(CATBoolean bLoadedFromKdnDoc) {
  m_bLoadedFromKdnDoc = bLoadedFromKdnDoc;
}

CATBoolean KDNEKdnFrmWindowOnFrmNavigGraphicWindow::GetLoadedFromKdnDoc() { return m_bLoadedFromKdnDoc; }

// ---- refresh ----

HRESULT KDNEKdnFrmWindowOnFrmNavigGraphicWindow::Update(const CATBoolean& bUpdateRootList,
                                                        const CATBoolean& bRecreateRoots,
                                                        const CATUnicodeString& usResponseFileName) {
  // Refreshes the window from a response file, or without one if the name is empty. The two flags
  // are passed straight to the tree update.
  KDN_DEBUG_SCOPE("KDNEKdnFrmWindowOnFrmNavigGraphicWindow::Update");
  if (!m_spIRepNodeCont) KDN_RETURN_FAIL;
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont), "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  CATUnicodeString usResponseFilePath;
  // An empty name leaves the path empty too, and the graph update then has no file to read.
  if (usResponseFileName.GetLengthInChar() > 0) {
    KDN_CHECK_HR(KDNFileUtil::CreateExMapFilePath(usResponseFileName, &usResponseFilePath),
                 "KDNFileUtil::CreateExMapFilePath");
    // A name was given, so an empty path must not get through: the graph update would take it for
    // "no file" and the response would be lost without notice.
    KDN_CHECK_ASSERT(usResponseFilePath.GetLengthInChar() > 0);
  }
  KDN_CHECK_HR(spIPdmNodeCont->UpdatePdmGraph(usResponseFilePath, nullptr, nullptr, "function", FALSE, TRUE),
               "spIPdmNodeCont->UpdatePdmGraph");
  KDN_CHECK_HR(m_spIRepNodeCont->UpdateAllRepTrees(bUpdateRootList, bRecreateRoots, nullptr, nullptr, nullptr, TRUE),
               "m_spIRepNodeCont->UpdateAllRepTrees");
  KDN_CHECK_HR(UpdateWindowTitle(), "UpdateWindowTitle");
  KDN_RETURN_OK;
}

// Composes the title in four parts: type prefix, root text, login details, filter. Failures around
// the login only shorten it, but a failure while reading the roots ends the method with the old
// title still in place.
HRESULT KDNEKdnFrmWindowOnFrmNavigGraphicWindow::UpdateWindowTitle() {
  KDN_DEBUG_SCOPE("KDNEKdnFrmWindowOnFrmNavigGraphicWindow::UpdateWindowTitle");
  if (!m_pFrmNavigGraphicWindow || !m_spIRepNodeCont) KDN_RETURN_OK;
  CATNavigBox* pNavigBox = m_pFrmNavigGraphicWindow->GetNavigBox();
  KDN_CHECK_ASSERT(pNavigBox != NULL);
  // The navigation box hands over a list that the caller has to delete, which the unique_ptr does
  // on every way out. The next line copies it and turns a null list into an empty one.
  const std::unique_ptr<CATListValCATBaseUnknown_var> pRootNodes(pNavigBox->GetAllRoots());
  const CATListValCATBaseUnknown_var RootNodes = pRootNodes ? *pRootNodes : CATListValCATBaseUnknown_var();

  CATUnicodeString usTitle;
  // A single root is shown by its own display text. Several roots are summed up by their class
  // names, and no roots give an empty text through the same branch.
  if (RootNodes.Size() == 1) {
    KDNIRepNode_var spIRepNodeOnSingleRootNode(RootNodes[1]);
    KDN_CHECK_VAR(spIRepNodeOnSingleRootNode);
    const HRESULT hr = spIRepNodeOnSingleRootNode->GetDisplayString(&usTitle, FALSE);
    if (FAILED(hr)) return hr;
  } else {
    CATListValCATUnicodeString ClassNames;
    KDN_CHECK_HR(GetRepNodeClassNames(RootNodes, &ClassNames), "GetRepNodeClassNames");
    KDN_CHECK_HR(WriteClassNamesToString(ClassNames, &usTitle), "WriteClassNamesToString");
  }

  CATUnicodeString usUser, usDatabase;
  const HRESULT hrLogin =
      KDNPdmSessionUtil::GetSessionLoginInformation(&usUser, nullptr, nullptr, nullptr, &usDatabase, TRUE);
  // Not being able to read the login is treated like not being logged in: the error is dropped,
  // both texts are emptied, and the bracketed part is left out.
  if (FAILED(hrLogin)) {
    KDN_TRACE_LINE("KDNEKdnFrmWindowOnFrmNavigGraphicWindow::UpdateWindowTitle -> ",
                   "KDNPdmSessionUtil::GetSessionLoginInformation !");
    KDNErrorUtil::ForgetError(hrLogin);
    usUser = "";
    usDatabase = "";
  }
  if (usUser.GetLengthInChar() > 0) {
    CATUnicodeString usVariantFilter;
    const HRESULT hrFilter =
        KDNPdmSessionUtil::GetPdmSessionStringAttribute("VariantFilterCondition", &usVariantFilter, FALSE);
    // A failed read and an empty value mean the same for the title, so both end with an empty
    // filter.
    if (FAILED(hrFilter) || usVariantFilter.GetLengthInChar() == 0) {
      KDNErrorUtil::ForgetError(hrFilter);
      usVariantFilter = "";
      KDN_TRACE_LINE("KDNEKdnFrmWindowOnFrmNavigGraphicWindow::UpdateWindowTitle -> ", "no 'VariantFilterCondition'");
    } else if (usVariantFilter == "*") {
      // A filter of "*" restricts nothing, so it is not worth showing and is handled as if there
      // were none.
      KDN_TRACE_LINE("KDNEKdnFrmWindowOnFrmNavigGraphicWindow::UpdateWindowTitle -> ",
                     "changing 'VariantFilterCondition' from '*' to ''");
      usVariantFilter = "";
    }
    // Example: root text "Bracket", user "kim", database "Main" and filter "*" give "Bracket (",
    // the login text, " kim, ", the database text, ": Main)". With no database that piece and its
    // comma are missing as well.
    usTitle += " (";
    usTitle += TitleText("KDNUI.LoggedInAs");
    usTitle += " ";
    usTitle += usUser;
    if (usDatabase.GetLengthInChar() > 0) {
      usTitle += ", ";
      usTitle += TitleText("KDNUI.SelectedDatabase");
      usTitle += ": ";
      usTitle += usDatabase;
    }
    if (usVariantFilter.GetLengthInChar() > 0) {
      usTitle += ", ";
      usTitle += TitleText("KDNUI.CurrentConfigurationContext");
      usTitle += ": ";
      usTitle += usVariantFilter;
    }
    usTitle += ")";
  }
  // Puts the mode in front of the finished title, as in mode text, ": ", "Bracket (...)". It is
  // done last so that the prefix stands before everything else; other window types get none.
  if (GetPdmWindowType() == KDN_PDM_WINDOW_TYPE_NEIGHBORHOOD_SEARCH) {
    CATUnicodeString usMode = TitleText(KDNPdmSessionUtil::UseBomPartStructure() ? "KDNUI.NeighborhoodModeRestricted"
                                                                                 : "KDNUI.NeighborhoodMode");
    usMode += ": ";
    usMode += usTitle;
    usTitle = usMode;
  }
  // Stored as well as shown, so that GetWindowTitle and the window carry the same text.
  m_usWindowTitle = usTitle;
  m_pFrmNavigGraphicWindow->SetBaseName(m_usWindowTitle);
  KDN_RETURN_OK;
}

// Collects the display class name of each node once, in the order of first appearance. Nodes of
// the classes Part, Part and Document give the list Part, Document.
HRESULT KDNEKdnFrmWindowOnFrmNavigGraphicWindow::GetRepNodeClassNames(const CATListValCATBaseUnknown_var& RepNodes,
                                                                      CATListValCATUnicodeString* pClassNames) {
  KDN_DEBUG_SCOPE("KDNEKdnFrmWindowOnFrmNavigGraphicWindow::GetRepNodeClassNames");
  KDN_CHECK_ASSERT(pClassNames != NULL);
  // Emptied first, so names left over from an earlier use of the caller's list neither show up nor
  // hide new ones.
  pClassNames->RemoveAll();
  for (int i = 1; i <= RepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    KDNIPdmNode_var spIPdmNode;
    KDN_CHECK_HR(spIRepNode->GetPdmNode(&spIPdmNode, TRUE, nullptr), "spIRepNode->GetPdmNode");
    CATUnicodeString usClassName;
    KDN_CHECK_HR(KDNSchemaUtil::GetNlsClassName(spIPdmNode, &usClassName), "KDNSchemaUtil::GetNlsClassName");
    // Locate answers 0 when the text is not in the list, since positions start at 1; only then is
    // the name added.
    if (pClassNames->Locate(usClassName) == 0) pClassNames->Append(usClassName);
  }
  KDN_RETURN_OK;
}

HRESULT KDNEKdnFrmWindowOnFrmNavigGraphicWindow::WriteClassNamesToString(const CATListValCATUnicodeString& ClassNames,
                                                                         CATUnicodeString* pusString) {
  KDN_DEBUG_SCOPE("KDNEKdnFrmWindowOnFrmNavigGraphicWindow::WriteClassNamesToString");
  KDN_CHECK_ASSERT(pusString != NULL);
  *pusString = "";
  // At most three names are written. Five names A to E give "A, B, C, ...", exactly three give "A,
  // B, C" without the dots, and an empty list gives an empty string.
  const int iShown = ClassNames.Size() < 3 ? ClassNames.Size() : 3;
  for (int i = 1; i <= iShown; i++) {
    if (i > 1) *pusString += ", ";
    *pusString += ClassNames[i];
  }
  if (ClassNames.Size() > 3) *pusString += ", ...";
  KDN_RETURN_OK;
}

HRESULT KDNEKdnFrmWindowOnFrmNavigGraphicWindow::SetBackgroundColor(const CATBoolean& bCompareStructureColor) {
  KDN_DEBUG_SCOPE("KDNEKdnFrmWindowOnFrmNavigGraphicWindow::SetBackgroundColor");
  // Without a window there is nothing to colour, and that counts as success, so the method may
  // also be called before set-up or after Cleanup.
  if (!m_pFrmNavigGraphicWindow) KDN_RETURN_OK;
  float fRed = 0.0f, fGreen = 0.0f, fBlue = 0.0f;
  KDN_CHECK_HR(KDNSchemaUtil::GetKdnWindowBackgroundColor(&fRed, &fGreen, &fBlue, bCompareStructureColor ? 1 : 0),
               "KDNSchemaUtil::GetKdnWindowBackgroundColor");
  CATViewer* pWindowNavigViewer = m_pFrmNavigGraphicWindow->GetViewer();
  KDN_CHECK_ASSERT(pWindowNavigViewer != NULL);
  // The last argument is the alpha value; 1.0 makes the background fully opaque.
  pWindowNavigViewer->SetBackgroundColor(fRed, fGreen, fBlue, 1.0f);
  KDN_RETURN_OK;
}

// ---- clean-up and the layout's events ----

HRESULT KDNEKdnFrmWindowOnFrmNavigGraphicWindow::Cleanup() {
  KDN_DEBUG_SCOPE("KDNEKdnFrmWindowOnFrmNavigGraphicWindow::Cleanup");
  // A second Cleanup stops at this check, because the first successful one sets the container to
  // null at its end.
  KDN_CHECK_VAR(m_spIRepNodeCont);
  // The handle holds a reference until the method returns, so being taken off the session's list
  // cannot end this object while its members are still in use below.
  KDNIKdnFrmWindow_var spIKdnFrmWindowOnThis(static_cast<KDNIKdnFrmWindow*>(this));
  KDN_CHECK_VAR(spIKdnFrmWindowOnThis);
  KDNIGlobal_var spIGlobal;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal), "KDNGlobVarsUtil::GetGlobalInterface");
  KDN_CHECK_VAR(spIGlobal);
  // Taken off the list before anything is torn down, so that nobody can find a half-cleaned window
  // through the session object.
  KDN_CHECK_HR(spIGlobal->RemoveKdnFrmWindowFromList(CATBaseUnknown_var(spIKdnFrmWindowOnThis)),
               "spIGlobal->RemoveKdnFrmWindowFromList");
  KDN_CHECK_HR(m_spIRepNodeCont->Cleanup(), "m_spIRepNodeCont->Cleanup");
  // Runs after the container's clean-up and takes the remaining roots out of the navigation box. A
  // missing window or box is passed over, as the window may be on its way out.
  if (m_pFrmNavigGraphicWindow)
    if (CATNavigBox* pNavigBox = m_pFrmNavigGraphicWindow->GetNavigBox()) pNavigBox->RemoveAllRoots();
  // Both members are dropped only now because the steps above still need them. If one of those
  // steps fails they may remain set, which the deletion handler deals with.
  m_pFrmNavigGraphicWindow = nullptr;
  m_spIRepNodeCont = NULL_var;
  KDN_RETURN_OK;
}

// Recomposes the title on an activation event without asking which window it was for. That is how
// a changed login or filter gets into the title without a full Update.
void KDNEKdnFrmWindowOnFrmNavigGraphicWindow::OnWindowActivatedCallback(CATCallbackEvent, void*, CATNotification*,
                                                                        CATSubscriberData, CATCallback) {
  KDN_DEBUG_SCOPE("KDNEKdnFrmWindowOnFrmNavigGraphicWindow::OnWindowActivatedCallback");
  CATTry {
    const HRESULT hr = UpdateWindowTitle();
    if (FAILED(hr)) {
      KDN_TRACE_LINE("KDNEKdnFrmWindowOnFrmNavigGraphicWindow::OnWindowActivatedCallback -> UpdateWindowTitle !");
      // A title that could not be renewed is traced and forgotten; the old one stays. Showing it
      // would bring up a message on a mere change of window.
      KDNErrorUtil::ForgetError(hr);
    }
  }
  CATCatch(CATError, pError) { KDNEditDocShowCaught(pError, __FILE__, __LINE__); }
  CATCatchOthers { KDNEditDocShowCaught(nullptr, __FILE__, __LINE__); }
  CATEndTry;
}

// The event does not tell this object whether its own window is meant, so it asks the layout: if
// the layout no longer contains the stored window, that window is the one that went. After a
// clean-up the pointer is null and later events pass by.
void KDNEKdnFrmWindowOnFrmNavigGraphicWindow::OnWindowDeletedCallback(CATCallbackEvent, void*, CATNotification*,
                                                                      CATSubscriberData, CATCallback) {
  KDN_DEBUG_SCOPE("KDNEKdnFrmWindowOnFrmNavigGraphicWindow::OnWindowDeletedCallback");
  const char* const pcPrefix = "KDNEKdnFrmWindowOnFrmNavigGraphicWindow::OnWindowDeletedCallback -> ";
  KDN_TRACE_LINE(pcPrefix, "window title:'", m_usWindowTitle, "'");
  CATTry {
    CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
    KDN_CHECK_ASSERT_THROW(pFrmLayout != NULL);
    // The layout answers for its own window without a copy of its list.
    if (m_pFrmNavigGraphicWindow && !pFrmLayout->Contains(m_pFrmNavigGraphicWindow)) {
      KDN_TRACE_LINE(pcPrefix, "before 'Cleanup'");
      const HRESULT hr = Cleanup();
      KDN_TRACE_LINE(pcPrefix, "after 'Cleanup', hr = '", static_cast<long>(hr), "'");
      if (FAILED(hr)) {
        // The window is going whatever the clean-up says: neither this data
        // nor the container may keep pointing at it.
        if (!!m_spIRepNodeCont) {
          // Cuts the link set up by SetKdnFrmWindowPtr. The container can still be there at this
          // point because a failed Cleanup may stop before it clears the members.
          const HRESULT hrDetach = m_spIRepNodeCont->SetKdnFrmWindowPtrToNull();
          // Only traced, so that the failure of Cleanup itself remains the one reported below.
          KDN_CHECK_HR_TRACE(hrDetach, "m_spIRepNodeCont->SetKdnFrmWindowPtrToNull");
        }
        m_pFrmNavigGraphicWindow = nullptr;
      }
      // Thrown after the pointers have been cleared, so the failure is shown by the handlers below
      // while nothing here refers to the window any more. The memory step that follows is skipped
      // in that case.
      KDN_CHECK_HR_THROW(hr, "Cleanup");
      // The window's tree is gone, and with the last document of a loaded
      // structure its products: CATIA runs on without their memory.
      KDNMemoryUtil::GiveBackFreedMemory();
    }
    KDN_TRACE_LINE(pcPrefix, "end");
  }
  CATCatch(CATError, pError) { KDNEditDocShowCaught(pError, __FILE__, __LINE__); }
  CATCatchOthers { KDNEditDocShowCaught(nullptr, __FILE__, __LINE__); }
  CATEndTry;
}
