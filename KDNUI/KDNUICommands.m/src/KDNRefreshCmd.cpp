// The refresh command and the version-information command: file data of
// the PDM objects a window shows read again from the server.

#include "KDNRefreshCmd.h"

#include <new>
#include <string>
#include <unordered_set>

#include "CATCommandCreation.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIProgressTask.h"
#include "CATIProduct.h"
#include "CATListValKDNCatiaLinkInfo.h"
#include "CATListValKDNSelectedNodeInfo.h"
#include "CATString.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNIUpdatePdmMgr.h"
#include "KDNInfoUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPromptUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSelectedNodeInfo.h"
#include "KDNUpdateUtil.h"
#include "KDNVersionInfoCmd.h"
#include "KDNVisUtil.h"

namespace {

// The file data of the nodes read again, synchronously, into the session's
// graph with the CATIA file attributes; nothing is sent for no node.
HRESULT RfUpdateFileData(CATListValCATBaseUnknown_var* pPdmNodes, const CATUnicodeString& usInformation) {
  // The call's two result lists are dropped on return; callers get the new data through the graph
  // and see only the result code.
  CATListValCATBaseUnknown_var UpdatedObjs, UpdatedRels;
  return KDNUpdateUtil::UpdatePdmFileData(pPdmNodes, CATListValKDNCatiaLinkInfo(), CATListValCATBaseUnknown_var(),
                                          CATListValKDNCatiaLinkInfo(), "", TRUE, FALSE, TRUE, nullptr, usInformation,
                                          nullptr, FALSE, KDNIUpdatePdmMgr_var(), &UpdatedObjs, &UpdatedRels,
                                          CATListValCATUnicodeString(), CATListValCATUnicodeString(), nullptr,
                                          CATListValCATUnicodeString());
}

// The box that tells the PDM window shows the server's data now.
void RfTellRefreshed() {
  const KDNPromptResult Answer =
      KDNPromptUtil::PromptMessage("RefreshedPdmWindow", KDN_PROMPT_STYLE_INFORMATION, "", "", "");
  // The box only informs: an answer other than OK is traced and changes nothing.
  if (Answer != KDN_PROMPT_RESULT_OK) KDN_TRACE_LINE("RefreshedPdmWindow answered ", static_cast<int>(Answer));
}

// Shared by the catalog and icon names of both commands; a null target gives E_FAIL instead of a
// write.
HRESULT RfCatalog(CATString* pName, const char* pcValue) {
  if (!pName) return E_FAIL;
  *pName = pcValue;
  return S_OK;
}

}  // namespace

// The CATIProgressTask of the two commands (their classes are not their
// base's to the object modeler): the progress window's calls go to the
// command's own task operations.
#define KDN_COMMAND_PROGRESS_TASK(Cmd)                                                         \
  namespace {                                                                                  \
  class TIECATIProgressTask##Cmd : public CATIProgressTask {                                   \
    CATDeclareClass;                                                                           \
                                                                                               \
   public:                                                                                     \
    HRESULT PerformTask(CATIProgressTaskUI* pIProgressTaskUI, void* pUserData) override {      \
      Cmd* pCmd = dynamic_cast<Cmd*>(GetImpl());                                               \
      return pCmd ? pCmd->PerformTask(pIProgressTaskUI, pUserData) : E_FAIL;                   \
    }                                                                                          \
    HRESULT GetCatalogName(CATString* pCatalogName) override {                                 \
      Cmd* pCmd = dynamic_cast<Cmd*>(GetImpl());                                               \
      return pCmd ? pCmd->GetCatalogName(pCatalogName) : E_FAIL;                               \
    }                                                                                          \
    HRESULT GetIcon(CATString* pIconName) override {                                           \
      Cmd* pCmd = dynamic_cast<Cmd*>(GetImpl());                                               \
      return pCmd ? pCmd->GetIcon(pIconName) : E_FAIL;                                         \
    }                                                                                          \
  };                                                                                           \
  CATBaseUnknown* CreateTIECATIProgressTask##Cmd() {                                           \
    return new (std::nothrow) TIECATIProgressTask##Cmd();                                      \
  }                                                                                            \
  }                                                                                            \
  CATKDNImplementClassWith(TIECATIProgressTask##Cmd, CodeExtension, CATBaseUnknown, Cmd,       \
                           &CreateTIECATIProgressTask##Cmd);                                   \
  CATImplementTIE(CATIProgressTask, TIECATIProgressTask##Cmd)

// ==== refresh ====

CATImplementClass(KDNRefreshCmd, Implementation, CATCommand, CATNull);
// Gives the command its CATIProgressTask through an extension that finds the command with GetImpl
// and a dynamic_cast, and passes each call on. If the object behind it is not this command, the
// calls return E_FAIL.
KDN_COMMAND_PROGRESS_TASK(KDNRefreshCmd);

CATCommand* fctCreateKDNRefreshCmd(void*) { return new (std::nothrow) KDNRefreshCmd(); }
CATImplementCommandCreation(KDNRefreshCmd);

KDNRefreshCmd::KDNRefreshCmd() : KDNCmd("KDNRefreshCmd", FALSE, TRUE, FALSE, TRUE) {
  KDN_DEBUG_SCOPE("KDNRefreshCmd::KDNRefreshCmd");
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNRefreshCmd::~KDNRefreshCmd() = default;

// Does no work beyond checking its pointer: the refresh itself runs in Execute, and this only
// answers the progress interface.
HRESULT KDNRefreshCmd::PerformTask(CATIProgressTaskUI* pIProgressTaskUI, void*) {
  KDN_CHECK_ASSERT(pIProgressTaskUI != NULL);
  KDN_RETURN_OK;
}
HRESULT KDNRefreshCmd::GetCatalogName(CATString* pCatalogName) { return RfCatalog(pCatalogName, "KDNRefreshCmd"); }
// The icon has a name of its own, while the catalog carries the name of the class.
HRESULT KDNRefreshCmd::GetIcon(CATString* pIconName) { return RfCatalog(pIconName, "KDN_Tlb_Refresh"); }

// Collects the PDM nodes the current window shows, reads their file data again and then redraws.
// The window's file type decides where the nodes come from: the product structure, the single
// document, or the tree of a PDM window. The read has to come before any redraw, which would
// otherwise show the old data.
HRESULT KDNRefreshCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNRefreshCmd::Execute");
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  // No layout and no window are treated alike: there is nothing to refresh, and the command ends
  // with success.
  CATFrmWindow* pWindow = pLayout ? pLayout->GetCurrentWindow() : nullptr;
  if (!pWindow) {
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  CATUnicodeString usFileType;
  KDN_CHECK_HR(KDNFileUtil::GetFileType(pWindow, &usFileType), "KDNFileUtil::GetFileType");
  CATListValCATBaseUnknown_var PdmNodes;
  // Set only in the branch for PDM windows; further down, a non-null handle is the sign that such
  // a window has to be updated.
  KDNIKdnFrmWindow_var spIKdnFrmWindow;
  const bool bProductWindow = usFileType == "CATProduct";
  if (bProductWindow) {
    CATIProduct_var spIProductOnRoot;
    KDN_CHECK_HR(KDNDocUtil::GetCurrentDocumentInformation(&spIProductOnRoot),
                 "KDNDocUtil::GetCurrentDocumentInformation");
    // Takes each PDM node once, however many instances in the structure use it.
    KDN_CHECK_HR(KDNPsnTreeUtil::GetUniquePdmNodesOfPsnStructure(spIProductOnRoot, &PdmNodes),
                 "KDNPsnTreeUtil::GetUniquePdmNodesOfPsnStructure");
  } else if (usFileType == "CATPart" || usFileType == "CATDrawing") {
    // A document PDM does not know has nothing to refresh.
    KDNIPdmObjNode_var spIPdmObjNodeOnFile;
    if (SUCCEEDED(KDNVisUtil::GetCorrespondingPdmNodes(pWindow, nullptr, &spIPdmObjNodeOnFile, nullptr,
                                                       KDNIPdmUpdCtx_var())) &&
        !!spIPdmObjNodeOnFile)
      PdmNodes.Append(spIPdmObjNodeOnFile);
    // Clears the error of a failed lookup; the list then stays empty and the command runs on to
    // its end.
    CATError::CATCleanLastError();
  } else {
    // Every other file type is taken for a PDM window. A window that does not offer the interface
    // stops the command here.
    spIKdnFrmWindow = KDNIKdnFrmWindow_var(pWindow);
    KDN_CHECK_VAR(spIKdnFrmWindow);
    KDNIRepNodeCont_var spIRepNodeCont;
    KDN_CHECK_HR(spIKdnFrmWindow->GetRepNodeContainer(&spIRepNodeCont), "spIKdnFrmWindow->GetRepNodeContainer");
    KDN_CHECK_VAR(spIRepNodeCont);
    CATListValCATBaseUnknown_var RepNodes;
    KDN_CHECK_HR(spIRepNodeCont->GetAllRepNodes(&RepNodes), "spIRepNodeCont->GetAllRepNodes");
    // One PDM node may be shown at several places in the tree. If three tree nodes stand for two
    // PDM nodes, two are asked for.
    KDN_CHECK_HR(KDNRepTreeUtil::FilterForUniquePdmNodes(RepNodes, &PdmNodes, nullptr, FALSE),
                 "KDNRepTreeUtil::FilterForUniquePdmNodes");
  }
  KDN_TRACE("'", usFileType, "' window, ", PdmNodes.Size(), " PDM nodes");
  KDN_CHECK_HR(RfUpdateFileData(&PdmNodes, "Refresh"), "UpdatePdmFileData");
  if (!!spIKdnFrmWindow) {
    KDN_CHECK_HR(spIKdnFrmWindow->Update(TRUE, FALSE, ""), "spIKdnFrmWindow->Update");
    // Changed only after the update has succeeded, so a window that could not be updated keeps its
    // earlier state.
    spIKdnFrmWindow->SetLoadedFromKdnDoc(FALSE);
    RfTellRefreshed();
  }
  // Only traced on failure, as is the toolbar below: the data has been read by now, and a display
  // that could not be redrawn does not undo that.
  if (bProductWindow) KDN_CHECK_HR_TRACE(KDNVisUtil::RefreshCatProductWindow(pWindow), "KDNVisUtil::RefreshCatProductWindow");
  KDN_CHECK_HR_TRACE(KDNCmd::UpdateCatPartToolbar(), "KDNCmd::UpdateCatPartToolbar");
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}

// ==== version information ====

CATImplementClass(KDNVersionInfoCmd, Implementation, CATCommand, CATNull);
// The same extension as for the refresh command, bound to this class.
KDN_COMMAND_PROGRESS_TASK(KDNVersionInfoCmd);

CATCommand* fctCreateKDNVersionInfoCmd(void*) { return new (std::nothrow) KDNVersionInfoCmd(); }
CATImplementCommandCreation(KDNVersionInfoCmd);

KDNVersionInfoCmd::KDNVersionInfoCmd() : KDNCmd("KDNVersionInfoCmd", FALSE, TRUE, FALSE, TRUE) {
  KDN_DEBUG_SCOPE("KDNVersionInfoCmd::KDNVersionInfoCmd");
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNVersionInfoCmd::~KDNVersionInfoCmd() = default;

// As in the refresh command, only the pointer is checked; the work is done in Execute.
HRESULT KDNVersionInfoCmd::PerformTask(CATIProgressTaskUI* pIProgressTaskUI, void*) {
  KDN_CHECK_ASSERT(pIProgressTaskUI != NULL);
  KDN_RETURN_OK;
}
HRESULT KDNVersionInfoCmd::GetCatalogName(CATString* pCatalogName) {
  return RfCatalog(pCatalogName, "KDNVersionInfoCmd");
}
HRESULT KDNVersionInfoCmd::GetIcon(CATString* pIconName) { return RfCatalog(pIconName, "KDN_Ctx_VersionInfo"); }

// Reads file data again only for CATIA files below the selected objects that have no version
// information yet and are not the latest version. It narrows in steps: selection, expanded
// substructure, distinct file names, then the version tests. When nothing is left it ends without
// a request and without the box.
HRESULT KDNVersionInfoCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNVersionInfoCmd::Execute");
  CATListValKDNSelectedNodeInfo SelectedNodes;
  KDN_CHECK_HR(KDNVisUtil::GetSelectedNodes(&SelectedNodes, FALSE, KDNIPdmUpdCtx_var()), "KDNVisUtil::GetSelectedNodes");
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  CATFrmWindow* pWindow = pLayout ? pLayout->GetCurrentWindow() : nullptr;
  if (!pWindow) {
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  KDNIRepNodeCont_var spIRepNodeCont;
  KDN_CHECK_HR(KDNDocUtil::GetRepNodeContainer(pWindow, &spIRepNodeCont), "KDNDocUtil::GetRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  CATListValCATBaseUnknown_var Collected;
  for (int i = 1; i <= SelectedNodes.Size(); i++) {
    unsigned char bInKdnWindow = FALSE;
    KDNIPdmNode_var spIPdmNode;
    // Tells where the entry was selected and gives its PDM node in the same call.
    KDN_CHECK_HR(SelectedNodes[i].WasSelectedInKdnWindow(&bInKdnWindow, &spIPdmNode, nullptr),
                 "SelectedNodes[i].WasSelectedInKdnWindow");
    // Entries selected outside a PDM window are passed over, as are PDM nodes that are no objects,
    // for which the converted handle is null.
    if (!bInKdnWindow || !KDNIPdmObjNode_var(spIPdmNode)) continue;
    CATListValCATBaseUnknown_var RepNodes;
    KDN_CHECK_HR(spIPdmNode->GetRepNodes(&RepNodes, spIRepNodeCont), "spIPdmNode->GetRepNodes");
    // The first entry is read next and lists count from 1, so an empty list has to stop the
    // command here.
    KDN_CHECK_ASSERT(RepNodes.Size() > 0);
    // When the object appears several times in the tree, its first appearance stands for it, and
    // only what is expanded there is collected.
    const KDNIRepNode_var spIRepNode(RepNodes[1]);
    KDN_CHECK_VAR(spIRepNode);
    // The relations below it are collected too; only the objects are asked for.
    CATListValCATBaseUnknown_var SubObjs, SubRels;
    KDN_CHECK_HR(KDNRepTreeUtil::GetAllExpandedSubStrucPdmNodes(spIRepNode, &SubObjs, &SubRels, nullptr, nullptr),
                 "KDNRepTreeUtil::GetAllExpandedSubStrucPdmNodes");
    // Overlapping selections, such as an assembly and a part below it, can add the same object
    // twice; the file name test further down removes the repeats.
    Collected.Append(SubObjs);
  }
  // Each CATIA file once, by its name; nodes that are no CATIA files (the
  // parts of a BOM structure) have no file to ask for.
  std::unordered_set<std::string> Handled;
  CATListValCATBaseUnknown_var ToRefresh;
  for (int i = 1; i <= Collected.Size(); i++) {
    const KDNIPdmNode_var spIPdmNode(Collected[i]);
    KDN_CHECK_VAR(spIPdmNode);
    CATBoolean bIsCatiaFile = FALSE;
    KDN_CHECK_HR(KDNPdmGraphUtil::IsCatiaFileNode(KDNIPdmObjNode_var(spIPdmNode), &bIsCatiaFile),
                 "KDNPdmGraphUtil::IsCatiaFileNode");
    // Must come before the file name is asked for, since a node that is no CATIA file would fail
    // that check and end the command.
    if (!bIsCatiaFile) continue;
    // Every CATIA file object has its file name; none, or an empty one,
    // cannot be asked for.
    CATUnicodeString usFileName;
    KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usFileName, TRUE),
                 "KDNInfoUtil::GetCatiaFileNameFromPdm");
    KDN_CHECK_ASSERT(usFileName.GetLengthInChar() > 0);
    // The insert reports false for a name already met. With A, B and A collected, the second A is
    // skipped before any version test, and the trace counts two files.
    if (!Handled.insert(usFileName.ConvertToStdString()).second) continue;
    unsigned char bLatest = TRUE, bFinalized = FALSE;
    CATUnicodeString usVersion, usLatestVersion, usFileVersion;
    // Success means the version information is already there, so the node needs no new read. The
    // values themselves are not used.
    if (SUCCEEDED(KDNInfoUtil::GetPdmVersionInfo(spIPdmNode, &bLatest, &bFinalized, &usVersion, &usLatestVersion,
                                                 &usFileVersion)))
      continue;
    // Having no version information is the expected case for a node to refresh, so its error is
    // cleared.
    CATError::CATCleanLastError();
    // Set again because the failed call was given the same variable and may have changed it.
    bLatest = TRUE;
    KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsLatestVersion(spIPdmNode, &bLatest), "KDNInfoUtil::PdmObjectIsLatestVersion");
    // A file that is already the latest version is left out even though it has no version
    // information.
    if (!bLatest) ToRefresh.Append(Collected[i]);
  }
  KDN_TRACE(Collected.Size(), " nodes collected, ", Handled.size(), " files, ", ToRefresh.Size(), " to refresh");
  if (ToRefresh.Size() == 0) {
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  // As in the refresh command, the data is read before the window is updated; here the call
  // carries no information text.
  KDN_CHECK_HR(RfUpdateFileData(&ToRefresh, ""), "UpdatePdmFileData");
  KDNIKdnFrmWindow_var spIKdnFrmWindow(pWindow);
  // Updating needs the PDM window's interface, so a window without it ends the command after the
  // data has been read.
  KDN_CHECK_VAR(spIKdnFrmWindow);
  KDN_CHECK_HR(spIKdnFrmWindow->Update(TRUE, FALSE, ""), "spIKdnFrmWindow->Update");
  // Reached only when the read and the window's update have both succeeded, so the box does not
  // announce a refresh that failed.
  RfTellRefreshed();
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
