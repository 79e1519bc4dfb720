// The context menus of a tree node: the set-up of one run (window kind,
// version and tool flags, what the schema offers), the plain items of the PDM
// window's chain and the query dialog's list, the expand group that opens the
// chain, the two sub-menus that close it, and the hand-over of the chain.
//
// Ownership of the chain: every entry is made with one reference. Linking it
// (SetNext, SetChild) hands that reference to the chain; an entry that is not
// linked is released here. The head separator is held until the hand-over: a
// run that fails releases it, and with it everything linked behind it.

#include "CATCmdAccess.h"
#include "CATCmdContainer.h"
#include "CATCmdSeparator.h"
#include "CATCmdStarter.h"
#include "CATFrmWindow.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNERepNodeOnRepNode.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPdmWindowType.h"
#include "KDNSchemaNode.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaUtil.h"
#include "KDNSystemUtil.h"

// The values one run works out before it builds the first item.
struct KDNRepNodeMenuRun {
  KDNIPdmNode_var spIPdmNode;
  // Borrowed from the PDM node and not released here; InitContextMenuInfo checks it for null
  // before the helpers use it.
  KDNSchemaNode *pSchemaNode = NULL;
  // The caller's restriction: when set, its keys decide which plain items are offered. Null means
  // a full run.
  CATHashTabKDNHashTableStringValue *pContextMenuInfoSetHt = NULL;
  // The defaults of this flag and the next describe a node without window. A window of some third
  // type turns both to FALSE: rows with kCondRegular then drop out, while rows with
  // kCondNotCompare stay.
  CATBoolean bIsRegularKdnWindow = TRUE;
  CATBoolean bIsCompareStructureWindow = FALSE;
  // Stays TRUE when the version cannot be read, so that missing information hides no item.
  CATBoolean bIsLatestVersion = TRUE;
  CATBoolean bBelongsToExternalTool = FALSE;
  CATBoolean bIsObjectNode = FALSE;
  // The expand group's presence flags.
  CATBoolean bExpand = FALSE;
  // This flag and the next one share a single sub-menu: either of them is enough to have it
  // linked.
  CATBoolean bMultipleExpand = FALSE;
  CATBoolean bMultipleExpandWithBomChildren = FALSE;
  CATBoolean bCustomExpand = FALSE;
  // The custom context actions of the schema node.
  CATListValCATUnicodeString CusCtxActNames;
  // Read for the trace output; the sub-menu itself is built from the header ids below.
  CATListValCATUnicodeString CusCtxActUsedIn;
  // Decides whether the custom-action sub-menu is tried at all: an empty list means none.
  CATListValCATUnicodeString CusCtxActCmdHdrIds;
  // The configuration actions of the relation shown or hung from.
  CATBoolean bSetCfgInfo = FALSE;
  // The flag above is TRUE only when this list has at least one entry.
  CATListValCATUnicodeString SetCfgInfoCmdHdrIds;
};

namespace {

// The words looked for in the schema's text on where an action is used. One text can hold both, so
// one action can serve both menus.
const char *const kMenuTargetPdmWindow = "PdmWindow";
const char *const kMenuTargetQueryDialog = "QueryDialog";

// An entry held by this code until it is linked or the scope ends.
class MenuAccessHold {
public:
  // Takes over the reference the entry was made with and adds none of its own.
  explicit MenuAccessHold(CATCmdAccess *pAccess) : m_pAccess(pAccess) {}
  // Releases nothing once Take has been called, since the reference then belongs to the chain or
  // to the caller.
  ~MenuAccessHold() {
    if (m_pAccess)
      m_pAccess->Release();
  }
  CATCmdAccess *Get() const { return m_pAccess; }
  // Gives the reference up without releasing it. Get returns null afterwards, so a pointer still
  // needed has to be read before this call.
  CATCmdAccess *Take() {
    CATCmdAccess *pAccess = m_pAccess;
    m_pAccess = NULL;
    return pAccess;
  }

private:
  // Two holds on one entry would release its single reference twice, hence no copying.
  MenuAccessHold(const MenuAccessHold &) = delete;
  MenuAccessHold &operator=(const MenuAccessHold &) = delete;
  CATCmdAccess *m_pAccess;
};

// Links the held entry behind the running tail, which it then becomes.
HRESULT LinkBehindTail(MenuAccessHold &Hold, CATCmdAccess **ppTail) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::LinkBehindTail");
  KDN_CHECK_ASSERT(ppTail != NULL && *ppTail != NULL && Hold.Get() != NULL);
  CATCmdAccess *pAccess = Hold.Get();
  (*ppTail)->SetNext(pAccess);
  // The link is read back before the hold lets go. If the entry did not get into the chain, the
  // hold still owns it and releases it at the end of the caller's scope.
  KDN_CHECK_ASSERT((*ppTail)->GetNext() == pAccess);
  Hold.Take();
  *ppTail = pAccess;
  KDN_RETURN_OK;
}

// The search gives the position of the word, so a hit at the very beginning is 0 and has to count:
// in "PdmWindow QueryDialog" the two words are found at 0 and 10. A negative value means not
// found.
CATBoolean TextHas(const CATUnicodeString &usText, const char *pcWord) {
  return usText.SearchSubString(pcWord) >= 0 ? TRUE : FALSE;
}

// A catalogue title "<catalog>.<header>.Title"; empty when the catalogue has
// no text.
CATUnicodeString HeaderTitle(const char *pcCatalog,
                             const CATUnicodeString &usHeaderId) {
  // The catalogue name is used twice, as the file to read and as the first part of the key. For
  // the row "Open" the key is "KDNCtxOpenCmdHdr.KDNPdmWksCtxOpenCmdHdr.Title", read from the
  // catalogue KDNCtxOpenCmdHdr.
  const CATUnicodeString usCatalog(pcCatalog);
  return CATMsgCatalog::BuildMessage(
      usCatalog, usCatalog + "." + usHeaderId + ".Title", NULL, 0, "");
}

// ---- the plain items, in menu order ----

enum MenuItemCondition {
  // The values are single bits, so that a row can join several with |; a new condition needs the
  // next free power of two. Most bits can drop a row, but the last three leave it in place and
  // change how it is recorded, shown or traced.
  kCondLatest = 1,              // the latest version is shown
  kCondOwnTool = 2,             // not from an external authoring tool
  kCondRegular = 4,             // a regular PDM window (or none)
  kCondNotCompare = 8,          // not a compare-structure window
  kCondObjectNode = 16,         // a PDM object node
  kCondParentObject = 32,       // the node hangs below an object
  kCondDuplicateSupersede = 64, // the PDM session allows it
  // The item is still built and linked; just its key is left out of the two sets.
  kCondNoKeys = 128,            // records no key in either set
  kCondEditVisibility = 256,    // the query entry follows the edit permission
  kCondNoWindowStarter = 512    // offered for the PDM window: only traced
};

// Which of the check-in/out headers a row starts (claim/unclaim or not).
enum MenuItemCheckKind {
  // The kind picks the header id, and for the two single rows the icon, when the row is reached,
  // because both depend on the claim/unclaim setting of the run.
  kCheckNone,
  kCheckIn,
  kCheckOut,
  kCheckInAll,
  kCheckOutAll
};

// One row can give a starter in the PDM window's chain, an entry in the query dialog's list, both
// or neither. The null pointers below switch off one side each, and the schema's used-in text
// decides on the rest.
struct MenuItemRow {
  const char *pcActionName;
  // All conditions that can drop the row must hold together; 0 leaves the decision to the schema
  // or the restriction set.
  unsigned int Conditions;
  const char *pcStarterName;  // null: no PDM-window item
  const char *pcHeaderId;     // null for the check rows (chosen per run)
  const char *pcTitleCatalog; // null: no query-dialog entry
  const char *pcIconName;     // null for the check rows (chosen per run)
  MenuItemCheckKind CheckKind;
};

// As bits this is 2 | 4 = 6, and with the latest version added below 1 | 2 | 4 = 7.
const unsigned int kOwnRegular = kCondOwnTool | kCondRegular;
const unsigned int kLatestOwnRegular =
    kCondLatest | kCondOwnTool | kCondRegular;

// The rows are walked from top to bottom and appended, so their order is the order of the menu.
// "CheckIn" has to stay ahead of the other three check rows, because the claim/unclaim choice they
// share is made when that row is reached.
const MenuItemRow kMenuItemRows[] = {
    {"DeExpand", kCondRegular, "KDNDeExpandSubMenuStr",
     "KDNPdmWksCtxDeExpandCmdHdr", NULL, NULL, kCheckNone},
    {"CompareStructure", kOwnRegular, "KDNCompareStructureSubMenuStr",
     "KDNPdmWksCtxCompareStructureCmdHdr", NULL, NULL, kCheckNone},
    {"OpenInNewPdmWindow", kCondObjectNode, "KDNOpenInNewWndSubMenuStr",
     "KDNPdmWksCtxOpenInNewWndCmdHdr", "KDNCtxOpenInNewWndCmdHdr",
     "KDN_Ctx_OpenInNewWnd", kCheckNone},
    {"CheckIn", kOwnRegular, "KDNCheckInSubMenuStr", NULL, "KDNUI", NULL,
     kCheckIn},
    {"CheckOut", kOwnRegular, "KDNCheckOutSubMenuStr", NULL, "KDNUI", NULL,
     kCheckOut},
    {"CheckInAll", kOwnRegular, "KDNCheckInSubMenuStr", NULL, NULL, NULL,
     kCheckInAll},
    {"CheckOutAll", kOwnRegular, "KDNCheckOutSubMenuStr", NULL, NULL, NULL,
     kCheckOutAll},
    {"Promote", kLatestOwnRegular, "KDNPromoteSubMenuStr",
     "KDNPdmWksCtxPromoteCmdHdr", "KDNUI", "KDN_Ctx_Promote", kCheckNone},
    {"Revise", kLatestOwnRegular, "KDNReviseSubMenuStr",
     "KDNPdmWksCtxReviseCmdHdr", "KDNUI", "KDN_Ctx_Revise", kCheckNone},
    {"UpdateSubCmpRels", kOwnRegular, "KDNUpdateSubCmpRelsSubMenuStr",
     "KDNPdmWksCtxUpdateSubCmpRelsCmdHdr", NULL, NULL, kCheckNone},
    {"UpdateParentCmpRel", kOwnRegular, "KDNUpdateParentCmpRelSubMenuStr",
     "KDNPdmWksCtxUpdateParentCmpRelCmdHdr", NULL, NULL, kCheckNone},
    {"LoadStructure", kCondNotCompare, "KDNLoadStructureSubMenuStr",
     "KDNPdmWksCtxLoadStructureCmdHdr", "KDNCtxLoadStructureCmdHdr",
     "KDN_Ctx_LoadStructure", kCheckNone},
    {"LoadStructureCurrent", kCondNotCompare | kCondNoWindowStarter, NULL,
     "KDNPdmWksCtxLoadStructureCurrentCmdHdr",
     "KDNCtxLoadStructureCurrentCmdHdr", "KDN_Ctx_LoadStructureCurrent",
     kCheckNone},
    {"LoadStructureReleased", kCondNotCompare | kCondNoWindowStarter, NULL,
     "KDNPdmWksCtxLoadStructureReleasedCmdHdr",
     "KDNCtxLoadStructureReleasedCmdHdr", "KDN_Ctx_LoadStructureReleased",
     kCheckNone},
    {"SelectNodes", kCondNotCompare, "KDNSelectNodesSubMenuStr",
     "KDNPdmWksCtxSelectNodesCmdHdr", NULL, NULL, kCheckNone},
    {"LoadInContext", kCondNotCompare, "KDNLoadInContextSubMenuStr",
     "KDNPdmWksCtxLoadInContextCmdHdr", NULL, NULL, kCheckNone},
    {"AddTemp", kOwnRegular, "KDNAddTempSubMenuStr",
     "KDNPdmWksCtxAddTempCmdHdr", "KDNCtxAddTempCmdHdr", "KDN_Ctx_AddTemp",
     kCheckNone},
    {"Open", kCondNotCompare, "KDNOpenSubMenuStr", "KDNPdmWksCtxOpenCmdHdr",
     "KDNCtxOpenCmdHdr", "KDN_Ctx_Open", kCheckNone},
    {"OpenDrawingWithRelated3D", kCondNotCompare,
     "KDNOpenDrawingWithRelatedSubMenuStr",
     "KDNPdmWksCtxOpenDrawingWithRelatedCmdHdr",
     "KDNCtxOpenDrawingWithRelatedCmdHdr", "KDN_Ctx_Open", kCheckNone},
    {"OpenDrawingWithRelated3DCurrent", kCondNotCompare,
     "KDNOpenOpenDrawingWithRelatedCurrentSubMenuStr",
     "KDNPdmWksCtxOpenDrawingWithRelatedCurrentCmdHdr",
     "KDNCtxOpenDrawingWithRelatedCurrentCmdHdr", "KDN_Ctx_Open", kCheckNone},
    {"OpenCatalog", kCondNotCompare, "KDNOpenOpenCatalogSubMenuStr",
     "KDNPdmWksCtxOpenCatalogCmdHdr", "KDNCtxOpenCatalogCmdHdr",
     "KDN_Ctx_OpenCatalog", kCheckNone},
    {"OpenCatalogForEdit", kCondNotCompare,
     "KDNOpenOpenCatalogForEditSubMenuStr",
     "KDNPdmWksCtxOpenCatalogForEditCmdHdr", "KDNCtxOpenCatalogForEditCmdHdr",
     "KDN_Ctx_OpenCatalogForEdit", kCheckNone},
    {"OpenWithLinks", kCondRegular, "KDNOpenWithLinksSubMenuStr",
     "KDNPdmWksCtxOpenWithLinksCmdHdr", "KDNCtxOpenWithLinksCmdHdr",
     "KDN_Ctx_Open", kCheckNone},
    {"NewestVersionInfo", kCondRegular, "KDNOpenSubMenuStr",
     "KDNPdmWksCtxVersionInfoCmdHdr", "KDNCtxVersionInfoCmdHdr",
     "KDN_Ctx_VersionInfo", kCheckNone},
    {"TempOpen", kOwnRegular, "KDNTempOpenSubMenuStr",
     "KDNPdmWksCtxTempOpenCmdHdr", "KDNCtxTempOpenCmdHdr", "KDN_Ctx_AddTemp",
     kCheckNone},
    {"Highlight", kCondNotCompare, "KDNHighlightSubMenuStr",
     "KDNPdmWksCtxHighlightCmdHdr", NULL, NULL, kCheckNone},
    {"CopyAttributes", kOwnRegular, "KDNCopyAttributesSubMenuStr",
     "KDNPdmWksCtxCopyAttributesCmdHdr", "KDNCtxCopyAttributesCmdHdr",
     "KDN_Ctx_Copy", kCheckNone},
    {"RelateToPart", kOwnRegular | kCondEditVisibility,
     "KDNRelateToPartSubMenuStr", "KDNPdmWksCtxRelateToPartCmdHdr", "KDNUI",
     "KDN_Ctx_RelateToPart", kCheckNone},
    {"RelateNonBomToPart", kOwnRegular | kCondEditVisibility,
     "KDNRelateNonBomToPartSubMenuStr", "KDNPdmWksCtxRelateNonBomToPartCmdHdr",
     "KDNUI", "KDN_Ctx_RelateNonBomToPart", kCheckNone},
    {"ShowNeighbor", kCondRegular, "KDNRelateToPartSubMenuStr",
     "KDNPdmWksCtxShowNeighborCmdHdr", "KDNUI", "KDN_Ctx_ShowNeighbor",
     kCheckNone},
    {"SyncStrucFileToPart", kOwnRegular, "KDNSyncStrucFileToPartSubMenuStr",
     "KDNPdmWksCtxSyncStrucFileToPartCmdHdr", "KDNUI",
     "KDN_Ctx_SyncStrucFileToPart", kCheckNone},
    {"Execute", kCondRegular, "KDNExecuteSubMenuStr",
     "KDNPdmWksCtxExecuteCmdHdr", "KDNUI", "KDN_Ctx_Execute", kCheckNone},
    {"Properties", 0, "KDNPropertiesSubMenuStr", "KDNGenWksCtxPropertiesCmdHdr",
     NULL, NULL, kCheckNone},
    {"UpdateItem", kCondOwnTool | kCondNotCompare, "KDNUpdateItemSubMenuStr",
     "KDNGenWksCtxUpdateItemCmdHdr", "KDNCtxUpdateItemCmdHdr",
     "KDN_Ctx_Properties", kCheckNone},
    {"DeleteItem", kOwnRegular, NULL, "KDNPdmWksCtxDeleteCmdHdr",
     "KDNCtxDeleteCmdHdr", "KDN_Ctx_Delete", kCheckNone},
    {"DeleteRelation", kOwnRegular | kCondParentObject,
     "KDNDeleteRelSubMenuStr", "KDNPdmWksCtxDeleteRelCmdHdr", NULL, NULL,
     kCheckNone},
    {"CreateNewVersion", kLatestOwnRegular, "KDNCreateNewVersionSubMenuStr",
     "KDNPdmWksCtxCreateNewVersionCmdHdr", "KDNUI", "KDN_Ctx_CreateNewVersion",
     kCheckNone},
    {"DeleteNewestVersion", kLatestOwnRegular,
     "KDNDelNewestFileOfBusObjSubMenuStr",
     "KDNPdmWksCtxDelNewestFileOfBusObjCmdHdr", "KDNUI",
     "KDN_Ctx_DelNewestFile", kCheckNone},
    {"UnlinkAndDeleteNewestVersion", kLatestOwnRegular,
     "KDNUnlinkAndDelNewestFileOfBusObjSubMenuStr",
     "KDNPdmWksCtxUnlinkAndDelNewestFileOfBusObjCmdHdr", "KDNUI",
     "KDN_Ctx_UnlinkAndDelNewestFile", kCheckNone},
    {"Duplicate", kOwnRegular | kCondNoKeys, "KDNDuplicateSubMenuStr",
     "KDNPdmWksCtxDuplicateCmdHdr", "KDNUI", "KDN_Ctx_Duplicate", kCheckNone},
    {"DuplicateStructure", kOwnRegular | kCondNoKeys,
     "KDNDuplicateStructureSubMenuStr", "KDNPdmWksCtxDuplicateStructureCmdHdr",
     "KDNUI", "KDN_Ctx_DuplicateStructure", kCheckNone},
    {"DuplicateDelete", kOwnRegular | kCondNoKeys,
     "KDNDuplicateDeleteSubMenuStr", "KDNPdmWksCtxDuplicateDeleteCmdHdr",
     "KDNUI", "KDN_Ctx_DuplicateDelete", kCheckNone},
    {"DuplicateSupersede",
     kOwnRegular | kCondNoKeys | kCondDuplicateSupersede | kCondEditVisibility,
     "KDNDuplicateSupersedeSubMenuStr", "KDNPdmWksCtxDuplicateSupersedeCmdHdr",
     "KDNUI", "KDN_Ctx_DuplicateSupersede", kCheckNone},
    {"OpenInAras", kCondRegular, "KDNOpenInArasSubMenuStr",
     "KDNPdmWksCtxOpenInArasCmdHdr", "KDNUI", "KDN_Ctx_OpenInAras", kCheckNone},
};

// The actions whose shown flag also needs the latest version.
CATBoolean NeedsLatestVersion(const CATUnicodeString &usActionName) {
  // The five rows named here also carry kCondLatest through kLatestOwnRegular, so either test
  // alone drops them for an older version. Keep the names and the table in step when such an
  // action is added or renamed.
  return (usActionName == "Promote" || usActionName == "Revise" ||
          usActionName == "CreateNewVersion" ||
          usActionName == "DeleteNewestVersion" ||
          usActionName == "UnlinkAndDeleteNewestVersion")
             ? TRUE
             : FALSE;
}

} // namespace

// ---- set-up of one run ----

CATBoolean KDNERepNodeOnRepNode::ShowContextAction(
    const CATUnicodeString &usActionName, KDNSchemaNode *pSchemaNode,
    CATHashTabKDNHashTableStringValue *pContextMenuInfoSetHt) {
  // Two sources can answer: the schema node when there is no restriction, the restriction set when
  // there is one.
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::ShowContextAction");
  if (pSchemaNode == NULL) {
    KDN_CHECK_ASSERT_TRACE(pSchemaNode != NULL);
    return FALSE;
  }
  // Asked ahead of the restriction, but returned only when no set was passed.
  const CATBoolean bDeclared =
      pSchemaNode->ShowContextAction(usActionName) ? TRUE : FALSE;
  if (!pContextMenuInfoSetHt)
    return bDeclared;
  CATUnicodeString usIgnored;
  // Only the presence of the key counts, so the value is read into a dummy. A failed look-up is
  // the normal answer for an action that is not in the set, and its error is forgotten so that it
  // does not linger as a real one.
  const HRESULT hr = KDNHtUtil::GetValue(*pContextMenuInfoSetHt, usActionName,
                                         &usIgnored, FALSE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return FALSE;
  }
  return TRUE;
}

// Called for a full run. A restricted run leaves the four sets as they are and adds its keys to
// what they already hold.
void KDNERepNodeOnRepNode::EmptyContextMenuSets() {
  KDNHashTableUtil::RemoveAll(&m_PdmWndCtxMenuInfoSetHt, 1);
  KDNHashTableUtil::RemoveAll(&m_PdmWndCtxSubMenuInfoSetHt, 1);
  KDNHashTableUtil::RemoveAll(&m_QueryDlgCtxMenuInfoSetHt, 1);
  KDNHashTableUtil::RemoveAll(&m_QueryDlgCtxSubMenuInfoSetHt, 1);
}

HRESULT KDNERepNodeOnRepNode::InitContextMenuInfo(
    CATCmdAccess **oMenuChain,
    CATHashTabKDNHashTableStringValue *pContextMenuInfoSetHt,
    CATHashTabKDNHashTableStringValue *pExpandSubMenuInfoSetHt) {
  // A non-null oMenuChain asks for the PDM window's menu, a null one for the query dialog's list.
  // The plain items serve both targets in either case; the argument decides which target the
  // expand group is judged for and whether the chain is handed out. The run is filled in first,
  // then the expand group, the plain items and the closing sub-menus are linked in that order.
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::InitContextMenuInfo");
  HRESULT hr = S_OK;

  // A node of the query dialog's result list in a session where no PDM
  // window was set up yet: one PDM window is opened and closed at once, so
  // that the PDM workshop declares the headers the items start. The window
  // is closed on every path, and the step is never repeated.
  if (m_pFrmWindow == NULL && !KDNGlobVarsUtil::GetContextMenusInitialized()) {
    // Both handles on the new window are kept, because the interface can fail to give the window
    // back while the creation call has already delivered it.
    KDNIKdnFrmWindow_var spIKdnFrmWindowOnNew;
    CATFrmWindow *pNewFrmWindow = NULL;
    hr = KDNDocUtil::CreateNewKdnDocument(&spIKdnFrmWindowOnNew, NULL,
                                          &pNewFrmWindow);
    if (SUCCEEDED(hr)) {
      CATFrmWindow *pFrmWindowToDelete = NULL;
      // A null interface handle is turned into a failure, so that it takes the same way out as a
      // failed call.
      hr = !!spIKdnFrmWindowOnNew
               ? spIKdnFrmWindowOnNew->GetFrmWindowPtr(&pFrmWindowToDelete)
               : E_FAIL;
      if (FAILED(hr) || pFrmWindowToDelete == NULL) {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE("GetFrmWindowPtr of the new PDM window failed -> the window "
                  "opened is closed");
        // The pointer from the creation call stands in; if that is null too, there is nothing to
        // close.
        pFrmWindowToDelete = pNewFrmWindow;
      }
      if (pFrmWindowToDelete)
        pFrmWindowToDelete->DeleteWindow();
    } else {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE(
          "KDNDocUtil::CreateNewKdnDocument failed -> going on without it");
    }
    // Set after a failed creation as well, so a session in which no window can be made does not
    // try again for every node.
    KDNGlobVarsUtil::SetContextMenusInitialized(TRUE);
  }

  // Everything the three building steps need is gathered here and then passed to them as const, so
  // no step can change what a later one sees.
  KDNRepNodeMenuRun Run;
  Run.pContextMenuInfoSetHt = pContextMenuInfoSetHt;

  // The window kind; a node without window counts as shown in a regular
  // one.
  if (m_pFrmWindow) {
    // A frame window that does not offer this interface gives a null handle, and the run keeps its
    // defaults: regular and not comparing.
    KDNIKdnFrmWindow_var spIKdnFrmWindow(m_pFrmWindow);
    if (!!spIKdnFrmWindow) {
      const KDNPdmWindowType Type = spIKdnFrmWindow->GetPdmWindowType();
      Run.bIsRegularKdnWindow = Type == KDN_PDM_WINDOW_TYPE_REGULAR ? TRUE : FALSE;
      Run.bIsCompareStructureWindow =
          Type == KDN_PDM_WINDOW_TYPE_COMPARE_STRUCTURE ? TRUE : FALSE;
      // The title is needed for the trace alone, so it is not asked for otherwise, and a failure
      // to read it has no effect on the menu.
      if (KDNDebugUtil::IsTraceOn()) {
        CATUnicodeString usTitle;
        const HRESULT hrTitle = spIKdnFrmWindow->GetWindowTitle(&usTitle);
        if (FAILED(hrTitle))
          KDNErrorUtil::ForgetError(hrTitle);
        KDN_TRACE("window '", usTitle, "' type ", static_cast<int>(Type));
      }
    }
  }

  // The lists are refilled from empty; a full run (no restriction) also
  // rebuilds the key sets, so that they hold what this run offers.
  m_ContextMenuInfoList.RemoveAll();
  // Emptied before anything can fail, so that a run that ends early does not leave the entries of
  // the previous node behind.
  m_ExpandSubMenuInfoList.RemoveAll();
  if (!pContextMenuInfoSetHt && !pExpandSubMenuInfoSetHt)
    EmptyContextMenuSets();

  // The head of the chain.
  MenuAccessHold Head(new CATCmdSeparator("NULL", 1));
  // A borrowed pointer that moves along the chain while Head keeps the ownership. Starting at the
  // separator means there is an entry to link behind from the first item on, whichever items
  // follow.
  CATCmdAccess *pTail = Head.Get();

  // The PDM node, its version and its schema node.
  hr = GetPdmNode(&Run.spIPdmNode, TRUE, NULL);
  // When this or a later check throws, unwinding destroys Head, which releases the separator and
  // the chain linked to it so far.
  KDN_CHECK_HR_THROW(hr, "GetPdmNode");
  KDN_CHECK_VAR_THROW(Run.spIPdmNode);
  // The information call takes a pointer to unsigned char, so the answer goes through this local
  // before it reaches the run's CATBoolean.
  unsigned char bIsLatestVersion = TRUE;
  hr = KDNInfoUtil::GetPdmVersionInfo(Run.spIPdmNode, &bIsLatestVersion, NULL,
                                      NULL, NULL, NULL);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no version information -> taken as the latest version");
    // Set again because the failed call may have written to the flag before it gave up.
    bIsLatestVersion = TRUE;
  }
  Run.bIsLatestVersion = bIsLatestVersion ? TRUE : FALSE;
  hr = Run.spIPdmNode->GetSchemaNodePtr(&Run.pSchemaNode);
  KDN_CHECK_HR_THROW(hr, "spIPdmNode->GetSchemaNodePtr");
  KDN_CHECK_ASSERT_THROW(Run.pSchemaNode != NULL);
  KDNIPdmObjNode_var spIPdmObjNode(Run.spIPdmNode);
  // The conversion to the object interface is itself the test: a relation node gives a null handle
  // here.
  Run.bIsObjectNode = !!spIPdmObjNode ? TRUE : FALSE;

  // The authoring tool.
  Run.bBelongsToExternalTool = BelongsToExternalAuthoringTool();

  // The custom context actions (a failure keeps what was returned).
  hr = Run.pSchemaNode->GetCustomContextActionInfo(
      &Run.CusCtxActNames, &Run.CusCtxActUsedIn, NULL, NULL, NULL,
      &Run.CusCtxActCmdHdrIds);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("GetCustomContextActionInfo failed -> going on with ",
              Run.CusCtxActCmdHdrIds.Size(), " actions");
  }

  // The configuration actions of the relation shown, or of the relation
  // the object hangs from.
  KDNIPdmRelNode_var spIPdmRelNode(Run.spIPdmNode);
  // An object node does not convert to the relation interface, so its parent is tried. A root node
  // has no parent and ends up without a relation, which simply means no configuration sub-menu.
  if (!spIPdmRelNode) {
    KDNIRepNode_var spIRepNodeOnParent;
    hr = GetParent(&spIRepNodeOnParent);
    if (SUCCEEDED(hr) && !!spIRepNodeOnParent) {
      KDNIPdmNode_var spIPdmNodeOnParent;
      hr = spIRepNodeOnParent->GetPdmNode(&spIPdmNodeOnParent, TRUE, NULL);
      if (SUCCEEDED(hr))
        spIPdmRelNode = spIPdmNodeOnParent;
    }
    // Covers each way through the block above: a missing parent or an unreadable PDM node is no
    // error for the menu.
    KDNErrorUtil::ForgetError(hr);
  }
  if (!!spIPdmRelNode) {
    KDNSchemaRelation *pSchemaRelation = NULL;
    hr = spIPdmRelNode->GetSchemaRelationPtr(&pSchemaRelation);
    // Stricter than the parent search: once a relation is found, its schema has to be readable or
    // the run ends.
    KDN_CHECK_HR_THROW(hr, "spIPdmRelNode->GetSchemaRelationPtr");
    KDN_CHECK_ASSERT_THROW(pSchemaRelation != NULL);
    if (pSchemaRelation->ShowContextAction("SetConfigInfoOnRelations")) {
      CATListValCATUnicodeString SetCfgInfoNames;
      hr = pSchemaRelation->GetSetCfgInfoOnRelsInfo(&SetCfgInfoNames,
                                                    &Run.SetCfgInfoCmdHdrIds);
      KDN_CHECK_HR(hr, "pSchemaRelation->GetSetCfgInfoOnRelsInfo");
      // The schema can switch the action on without naming a command header; without one the
      // sub-menu would be empty, so the flag stays FALSE.
      Run.bSetCfgInfo = Run.SetCfgInfoCmdHdrIds.Size() > 0 ? TRUE : FALSE;
    }
  }

  // The expand group (object nodes only), judged for the menu asked for.
  if (Run.bIsObjectNode) {
    // The four flags below are judged for this one target. If the schema offers "Expand" for
    // QueryDialog alone, a run with a chain gets bExpand = FALSE.
    const char *pcTarget =
        oMenuChain ? kMenuTargetPdmWindow : kMenuTargetQueryDialog;
    Run.bExpand =
        TextHas(Run.pSchemaNode->ShowContextActionIn("Expand"), pcTarget);
    Run.bMultipleExpand = TextHas(
        Run.pSchemaNode->ShowContextActionIn("MultipleExpand"), pcTarget);
    Run.bCustomExpand =
        TextHas(Run.pSchemaNode->ShowContextActionIn("CustomExpand"), pcTarget);
    // Without the session's consent the schema is not even asked, and the flag keeps its FALSE.
    if (KDNPdmSessionUtil::AllowBomInNonBomStructure())
      Run.bMultipleExpandWithBomChildren = TextHas(
          Run.pSchemaNode->ShowContextActionIn("MultipleExpandWithBomChildren"),
          pcTarget);
    const CATBoolean bAny = Run.bExpand || Run.bMultipleExpand ||
                            Run.bMultipleExpandWithBomChildren ||
                            Run.bCustomExpand;
    // The keys and the sub-menus stand under the same condition, so a window that is not regular
    // gets neither.
    if (bAny && Run.bIsRegularKdnWindow) {
      if (Run.bExpand) {
        // "Expand" goes into the sets of both menus, while the other expand actions below are
        // recorded for the PDM window alone.
        hr = KDNHtUtil::SetValue("Expand", "", &m_PdmWndCtxMenuInfoSetHt, TRUE);
        KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
        hr = KDNHtUtil::SetValue("Expand", "", &m_QueryDlgCtxMenuInfoSetHt,
                                 TRUE);
        KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
      }
      const struct {
        CATBoolean bFlag;
        const char *pcName;
      } PdmWindowKeys[] = {
          {Run.bMultipleExpand, "MultipleExpand"},
          {Run.bMultipleExpandWithBomChildren, "MultipleExpandWithBomChildren"},
          {Run.bCustomExpand, "CustomExpand"}};
      for (const auto &Key : PdmWindowKeys) {
        if (!Key.bFlag)
          continue;
        hr = KDNHtUtil::SetValue(Key.pcName, "", &m_PdmWndCtxMenuInfoSetHt,
                                 TRUE);
        KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
      }
      // Called before the plain items, which puts the expand sub-menus directly behind the head
      // separator. The tail is passed by address so that the next step goes on where this one
      // stopped.
      hr = CreateExpandGroup(Run, pExpandSubMenuInfoSetHt, &pTail);
      KDN_CHECK_HR(hr, "CreateExpandGroup");
    }
  }

  // The plain items.
  hr = CreateContextMenuItems(Run, &pTail);
  KDN_CHECK_HR(hr, "CreateContextMenuItems");

  // The closing sub-menus.
  hr = CreateClosingSubMenus(Run, &pTail);
  KDN_CHECK_HR(hr, "CreateClosingSubMenus");

  // The hand-over.
  if (!pContextMenuInfoSetHt && !pExpandSubMenuInfoSetHt)
    m_bContextMenuSetsBuilt = TRUE;
  // Take passes the head's reference, and with it the whole chain, to the caller. Without
  // oMenuChain the chain stays with Head and is released on return; the query dialog works from
  // the info lists and key sets. The sets are marked as built after the last step, so a run that
  // broke off does not mark them.
  if (oMenuChain)
    *oMenuChain = Head.Take();
  KDN_RETURN_OK;
}

// ---- the plain items ----

HRESULT
KDNERepNodeOnRepNode::CreateContextMenuItems(const KDNRepNodeMenuRun &Run,
                                             CATCmdAccess **ppTail) {
  // Walks the table once and serves both menus: a row is dropped at the first condition it fails,
  // and one that remains gives a starter, a list entry or both.
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::CreateContextMenuItems");
  KDN_CHECK_ASSERT(ppTail != NULL && *ppTail != NULL);
  HRESULT hr = S_OK;
  CATBoolean bUseClaimUnclaim = FALSE;
  CATBoolean bClaimAsked = FALSE;
  // Three states: -1 not asked yet, 0 no parent object, 1 there is one. The parent search is thus
  // skipped altogether when no such row gets this far.
  int iHasParentObject = -1; // asked once, when a row needs it

  for (const MenuItemRow &Row : kMenuItemRows) {
    const CATUnicodeString usActionName(Row.pcActionName);
    // The claim/unclaim choice is made once per run, before the check rows.
    if (Row.CheckKind == kCheckIn && !bClaimAsked) {
      // Done ahead of the tests that can skip the row, so the choice is also there for "CheckOut"
      // and the two "All" rows when "CheckIn" itself is not offered.
      bUseClaimUnclaim = KDNSystemUtil::UseClaimUnclaim() ? TRUE : FALSE;
      bClaimAsked = TRUE;
    }
    // Tested before the schema is asked, because here the session overrules whatever the schema
    // declares.
    if ((Row.Conditions & kCondDuplicateSupersede) &&
        !KDNPdmSessionUtil::EnableDuplicateSupersede())
      continue;
    if ((Row.Conditions & kCondObjectNode) && !Run.bIsObjectNode)
      continue;
    CATBoolean bShown = ShowContextAction(usActionName, Run.pSchemaNode,
                                          Run.pContextMenuInfoSetHt);
    // Clears the answer even when a restriction set names the action: the set cannot bring back a
    // promotion or revision of an older version.
    if (NeedsLatestVersion(usActionName) && !Run.bIsLatestVersion)
      bShown = FALSE;
    if (!bShown)
      continue;
    if ((Row.Conditions & kCondLatest) && !Run.bIsLatestVersion)
      continue;
    if ((Row.Conditions & kCondOwnTool) && Run.bBelongsToExternalTool)
      continue;
    if ((Row.Conditions & kCondRegular) && !Run.bIsRegularKdnWindow)
      continue;
    if ((Row.Conditions & kCondNotCompare) && Run.bIsCompareStructureWindow)
      continue;
    if (Row.Conditions & kCondParentObject) {
      if (iHasParentObject < 0) {
        KDNIRepNode_var spIRepNodeOnParentObject, spIRepNodeOnRelation;
        hr = GetParentObject(&spIRepNodeOnParentObject, &spIRepNodeOnRelation);
        // A failed search counts as no parent object. The result is kept for the rest of the run,
        // and the error is forgotten since the row is merely left out.
        iHasParentObject = SUCCEEDED(hr) && !!spIRepNodeOnParentObject ? 1 : 0;
        KDNErrorUtil::ForgetError(hr);
      }
      if (iHasParentObject == 0)
        continue;
    }

    unsigned char bDefaultAction = FALSE;
    // One call gives both the places of use and whether this is the default action. A restriction
    // set does not replace this text: an action the set allows still yields nothing if the schema
    // names neither menu.
    const CATUnicodeString usUsedIn =
        Run.pSchemaNode->ShowContextActionIn(usActionName, &bDefaultAction);

    // The check rows have null here and start from empty texts, which the switch below fills in.
    CATUnicodeString usHeaderId(Row.pcHeaderId ? Row.pcHeaderId : "");
    CATUnicodeString usIconName(Row.pcIconName ? Row.pcIconName : "");
    // With claiming in use, "CheckIn" becomes the unclaim header and "CheckOut" the claim header;
    // the action names, and so the keys in the sets, stay the same.
    switch (Row.CheckKind) {
    case kCheckIn:
      usHeaderId = bUseClaimUnclaim ? "KDNPdmWksCtxUnclaimCmdHdr"
                                    : "KDNPdmWksCtxCheckInCmdHdr";
      usIconName = bUseClaimUnclaim ? "KDN_Ctx_Unclaim" : "KDN_Ctx_CheckIn";
      break;
    case kCheckOut:
      usHeaderId = bUseClaimUnclaim ? "KDNPdmWksCtxClaimCmdHdr"
                                    : "KDNPdmWksCtxCheckOutCmdHdr";
      usIconName = bUseClaimUnclaim ? "KDN_Ctx_Claim" : "KDN_Ctx_CheckOut";
      break;
    case kCheckInAll:
      // No icon is chosen for the two "All" rows: they have no title catalogue and so never reach
      // the query dialog's list, the one place where the icon is used.
      usHeaderId = bUseClaimUnclaim ? "KDNPdmWksCtxUnclaimAllCmdHdr"
                                    : "KDNPdmWksCtxCheckInAllCmdHdr";
      break;
    case kCheckOutAll:
      usHeaderId = bUseClaimUnclaim ? "KDNPdmWksCtxClaimAllCmdHdr"
                                    : "KDNPdmWksCtxCheckOutAllCmdHdr";
      break;
    case kCheckNone:
      break;
    }
    // FALSE for the four "Duplicate" rows. Code that looks an action up in the sets will not find
    // them there, although their items are offered.
    const CATBoolean bRecordKeys =
        (Row.Conditions & kCondNoKeys) ? FALSE : TRUE;

    // The PDM window's starter.
    if (TextHas(usUsedIn, kMenuTargetPdmWindow)) {
      // Three rows have no starter. Two of them, the "LoadStructure" variants, are traced when the
      // schema asks for them here; "DeleteItem" is passed over silently.
      if (Row.pcStarterName) {
        // Starter names are not unique in the table: "CheckIn" and "CheckInAll" share one. What
        // sets such items apart is the command header given to SetCommand.
        CATCmdStarter *pStarter = new CATCmdStarter(Row.pcStarterName, 1);
        MenuAccessHold Starter(pStarter);
        pStarter->SetCommand(usHeaderId.ConvertToStdString().c_str(), 0);
        // The key is recorded after the link has succeeded, so the set does not name an item that
        // is missing from the chain.
        hr = LinkBehindTail(Starter, ppTail);
        KDN_CHECK_HR(hr, "LinkBehindTail");
        if (bRecordKeys) {
          hr = KDNHtUtil::SetValue(usActionName, "", &m_PdmWndCtxMenuInfoSetHt,
                                   TRUE);
          KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
        }
      } else if (Row.Conditions & kCondNoWindowStarter) {
        KDN_TRACE_LINE(usActionName, " for PdmWindow not possible");
      }
    }

    // The query dialog's entry.
    if (TextHas(usUsedIn, kMenuTargetQueryDialog) && Row.pcTitleCatalog) {
      // The title is built from the header id after the switch, so a check row shows the claim or
      // the check-in wording to match the command it stands for.
      CATUnicodeString usTitle = HeaderTitle(Row.pcTitleCatalog, usHeaderId);
      if (bDefaultAction)
        usTitle += " *";
      // Applies to the two "Relate" rows and "DuplicateSupersede". Without edit permission the
      // entry is still appended, but marked as not visible, so the list keeps its place for it.
      CATBoolean bVisible = TRUE;
      if (Row.Conditions & kCondEditVisibility) {
        CATBoolean bEditAllowed = TRUE;
        hr = Run.spIPdmNode->GetKdnInfoAttr("KdnIsEditAllowed", &bEditAllowed,
                                            FALSE, NULL);
        if (FAILED(hr)) {
          KDNErrorUtil::ForgetError(hr);
          KDN_TRACE("KdnIsEditAllowed cannot be read -> ", usActionName,
                    " stays available");
          // Set again in case the failed read changed it: an unreadable permission does not hide
          // the entry.
          bEditAllowed = TRUE;
        }
        bVisible = bEditAllowed ? TRUE : FALSE;
      }
      m_ContextMenuInfoList.Append(KDNContextMenuInfo(KDN_CTXMNU_INFO_COMMAND,
                                                      usActionName, usTitle,
                                                      usIconName, bVisible));
      // Recorded even for an entry that is not visible: the key says that the action belongs to
      // this node's menu and not that it can be used at the moment.
      if (bRecordKeys) {
        hr = KDNHtUtil::SetValue(usActionName, "", &m_QueryDlgCtxMenuInfoSetHt,
                                 TRUE);
        KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
      }
    }
  }
  KDN_RETURN_OK;
}

// ---- the expand group ----

HRESULT KDNERepNodeOnRepNode::CreateExpandGroup(
    const KDNRepNodeMenuRun &Run,
    CATHashTabKDNHashTableStringValue *pExpandSubMenuInfoSetHt,
    CATCmdAccess **ppTail) {
  // Makes all three containers first, lets the builders fill them, and links those that are wanted
  // and not empty. A container that is not linked goes away with its hold at the end of the scope.
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::CreateExpandGroup");
  KDN_CHECK_ASSERT(ppTail != NULL && *ppTail != NULL);
  const CATUnicodeString usExpandTitle =
      HeaderTitle("KDNCtxExpandCmdHdr", "KDNPdmWksCtxExpandCmdHdr");
  const CATUnicodeString usMultiExpandTitle =
      HeaderTitle("KDNCtxExpandMultiCmdHdr", "KDNPdmWksCtxExpandMultiCmdHdr");
  const CATUnicodeString usCustomExpandTitle =
      HeaderTitle("KDNCtxCustomExpandCmdHdr", "KDNPdmWksCtxCustomExpandCmdHdr");
  CATCmdContainer *pExpandMenu =
      new CATCmdContainer(usExpandTitle.ConvertToStdString().c_str(), 1);
  // Each container gets its hold at once, before the next one is made, so that a throwing builder
  // further down leaks none of them.
  MenuAccessHold ExpandMenu(pExpandMenu);
  CATCmdContainer *pMultiExpandMenu =
      new CATCmdContainer(usMultiExpandTitle.ConvertToStdString().c_str(), 1);
  MenuAccessHold MultiExpandMenu(pMultiExpandMenu);
  CATCmdContainer *pCustomExpandMenu =
      new CATCmdContainer(usCustomExpandTitle.ConvertToStdString().c_str(), 1);
  MenuAccessHold CustomExpandMenu(pCustomExpandMenu);

  // The head entry of the query dialog's expand sub-menu (its type and
  // expand information stay as they were).
  m_ContextSubMenuInfo.InternalName = "Expand";
  m_ContextSubMenuInfo.DisplayName = usExpandTitle;
  m_ContextSubMenuInfo.IconName = "KDN_Ctx_Expand";
  m_ContextSubMenuInfo.VisibilityState = TRUE;

  // A builder that fails throws its error (or an internal error naming it):
  // the run ends there and hands no chain out.
  CATCmdAccess *pLastExpandMenuItem = NULL;
  // The two pointers come back non-null when the builder has put something into the container
  // concerned; they are borrowed and not released here.
  CATCmdAccess *pLastMultiExpandMenuItem = NULL;
  // One call fills both the single and the multiple expand container. It is made whatever the
  // flags say; these decide afterwards whether a container is linked.
  HRESULT hr = CreateExpandSubMenuItems(
      &pLastExpandMenuItem, &pLastMultiExpandMenuItem, pExpandMenu,
      pMultiExpandMenu, Run.bMultipleExpandWithBomChildren,
      pExpandSubMenuInfoSetHt);
  KDN_CHECK_HR_THROW(hr, "CreateExpandSubMenuItems");
  // Both tests are needed: the flag says that the schema wants the sub-menu, the pointer that it
  // has content. A container without items would show as an empty sub-menu.
  if (Run.bExpand && pLastExpandMenuItem) {
    hr = LinkBehindTail(ExpandMenu, ppTail);
    KDN_CHECK_HR(hr, "LinkBehindTail");
  }
  // Either kind of multiple expand is enough, since both put their items into the same container.
  if ((Run.bMultipleExpand || Run.bMultipleExpandWithBomChildren) &&
      pLastMultiExpandMenuItem) {
    hr = LinkBehindTail(MultiExpandMenu, ppTail);
    KDN_CHECK_HR(hr, "LinkBehindTail");
  }
  CATCmdAccess *pLastCustomExpandMenuItem = NULL;
  // Filled after the other two were linked, which places the custom expand last in the group.
  hr = CreateCustomExpandSubMenuItem(pCustomExpandMenu,
                                     &pLastCustomExpandMenuItem);
  KDN_CHECK_HR_THROW(hr, "CreateCustomExpandSubMenuItem");
  if (Run.bCustomExpand && pLastCustomExpandMenuItem) {
    hr = LinkBehindTail(CustomExpandMenu, ppTail);
    KDN_CHECK_HR(hr, "LinkBehindTail");
  }
  KDN_RETURN_OK;
}

// ---- the configuration and custom-action sub-menus ----

HRESULT
KDNERepNodeOnRepNode::CreateClosingSubMenus(const KDNRepNodeMenuRun &Run,
                                            CATCmdAccess **ppTail) {
  // Adds up to two sub-menus at the end of the chain, the configuration actions first. Both need a
  // regular window, and each is linked only if its builder made at least one item.
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::CreateClosingSubMenus");
  KDN_CHECK_ASSERT(ppTail != NULL && *ppTail != NULL);
  HRESULT hr = S_OK;
  if (Run.bSetCfgInfo && Run.bIsRegularKdnWindow) {
    // This title comes from the current schema's texts, unlike the custom actions' title below,
    // which is read from a message catalogue.
    const CATUnicodeString usTitle =
        KDNSchemaUtil::GetCurrentSchemaNlsString("UpdateRelCfgInfo", TRUE);
    CATCmdContainer *pMenu =
        new CATCmdContainer(usTitle.ConvertToStdString().c_str(), 1);
    MenuAccessHold Menu(pMenu);
    CATCmdAccess *pLastMenuItem = NULL;
    hr = CreateSetCfgInfoActionSubMenuItems(Run.SetCfgInfoCmdHdrIds, pMenu,
                                            &pLastMenuItem);
    KDN_CHECK_HR_THROW(hr, "CreateSetCfgInfoActionSubMenuItems");
    // Header ids in the list do not guarantee an item; with none made, Menu releases the unused
    // container at the end of this block.
    if (pLastMenuItem) {
      hr = LinkBehindTail(Menu, ppTail);
      KDN_CHECK_HR(hr, "LinkBehindTail");
    }
  }
  // The header ids decide here and not the names: the two lists come from one call whose failure
  // is tolerated, so their lengths are not relied on to agree.
  if (Run.CusCtxActCmdHdrIds.Size() > 0 && Run.bIsRegularKdnWindow) {
    if (KDNDebugUtil::IsTraceOn()) {
      // These lists count from 1, so the last valid index is Size() itself.
      for (int i = 1; i <= Run.CusCtxActNames.Size(); i++) {
        // The used-in list may be shorter than the list of names. With 3 names and 2 places, the
        // third action is traced with an empty text instead of reading behind the end.
        const CATUnicodeString usUsedIn =
            i <= Run.CusCtxActUsedIn.Size() ? Run.CusCtxActUsedIn[i] : "";
        KDN_TRACE_LINE(
            "KDNERepNodeOnRepNode::InitContextMenuInfo -> usCusCtxActName:'",
            Run.CusCtxActNames[i], "', usCusCtxActUsedIn:'", usUsedIn, "'");
      }
    }
    const CATUnicodeString usTitle =
        HeaderTitle("KDNCtxCusActionCmdHdr", "KDNPdmWksCtxCusActionCmdHdr");
    CATCmdContainer *pMenu =
        new CATCmdContainer(usTitle.ConvertToStdString().c_str(), 1);
    MenuAccessHold Menu(pMenu);
    CATCmdAccess *pLastMenuItem = NULL;
    // The used-in texts are not passed on, so this step does not filter the actions by menu.
    hr = CreateCustomActionSubMenuItems(Run.CusCtxActCmdHdrIds, pMenu,
                                        &pLastMenuItem);
    KDN_CHECK_HR_THROW(hr, "CreateCustomActionSubMenuItems");
    if (pLastMenuItem) {
      // The last link of the run; the tail then points to the final entry of the chain that
      // InitContextMenuInfo hands over.
      hr = LinkBehindTail(Menu, ppTail);
      KDN_CHECK_HR(hr, "LinkBehindTail");
    }
  }
  KDN_RETURN_OK;
}
