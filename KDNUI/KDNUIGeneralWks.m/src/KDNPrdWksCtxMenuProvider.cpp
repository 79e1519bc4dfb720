// The PDM sub-menu of the product context menu.

#include "KDNPrdWksCtxMenuProvider.h"

#include "CATCmdContainer.h"
#include "CATCmdSeparator.h"
#include "CATCmdStarter.h"
#include "CATCommandHeader.h"
#include "CATIProduct.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSystemUtil.h"

// Builds the PDM sub-menu for a picked product and hooks it, behind a separator, onto the end of
// the menu the platform passes in. GetContextualMenu resolves the product to its relation, part
// and file nodes, asks KDNPdmGraphUtil which actions apply, and turns the resulting flags into
// starters. Local chains own the entries until the last steps, so the passed menu is touched only
// once everything has been built. Whether an entry can be clicked is set separately, on the
// command header that its starter names.
CATImplementClass(KDNPrdWksCtxMenuProvider, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATICtxMenuProvider, KDNPrdWksCtxMenuProvider);

namespace {

// The entries built so far, released unless handed over to the menu.
class PrvChain {
 public:
  PrvChain() = default;
  // Covers the early returns: a chain that was not taken still has its head and releases it here.
  // Don't copy a chain, as both copies would release the same head.
  ~PrvChain() {
    if (m_pHead) m_pHead->Release();
  }
  // Appends without walking the list. The first entry becomes both head and last; after that only
  // the last moves on.
  void Add(CATCmdAccess* pAccess) {
    if (m_pLast)
      m_pLast->SetNext(pAccess);
    else
      m_pHead = pAccess;
    m_pLast = pAccess;
  }
  CATCmdAccess* Last() const { return m_pLast; }
  // Hands the chain over.
  CATCmdAccess* Take() {
    CATCmdAccess* pHead = m_pHead;
    // Clearing both pointers leaves nothing for the destructor to release, so the caller now holds
    // the entries. An empty chain hands over null.
    m_pHead = m_pLast = nullptr;
    return pHead;
  }

 private:
  CATCmdAccess* m_pHead = nullptr;
  CATCmdAccess* m_pLast = nullptr;
};

// Ties an entry to its command by header identifier only; the header itself is not looked up here.
CATCmdStarter* PrvStarter(const char* pcName, const CATString& iHeaderId) {
  CATCmdStarter* pStarter = new CATCmdStarter(pcName, 0);
  pStarter->SetCommand(iHeaderId);
  return pStarter;
}

// The header by identifier; null when it does not exist.
CATCommandHeader* PrvHeader(const char* pcId) {
  CATCommandHeader* pHeader = nullptr;
  if (FAILED(CATAfrGetCommandHeader(pcId, pHeader))) return nullptr;
  return pHeader;
}
// Changes the header and not the starter, so the state applies wherever that header is used. An
// identifier without a header is skipped silently.
void PrvSet(const char* pcId, bool bAvailable) {
  if (CATCommandHeader* pHeader = PrvHeader(pcId)) {
    if (bAvailable)
      pHeader->BecomeAvailable();
    else
      pHeader->BecomeUnavailable();
  }
}

}  // namespace

KDNPrdWksCtxMenuProvider::KDNPrdWksCtxMenuProvider() {
  KDN_DEBUG_SCOPE("KDNPrdWksCtxMenuProvider::KDNPrdWksCtxMenuProvider");
}
KDNPrdWksCtxMenuProvider::~KDNPrdWksCtxMenuProvider() {
  KDN_DEBUG_SCOPE("KDNPrdWksCtxMenuProvider::~KDNPrdWksCtxMenuProvider");
}

HRESULT KDNPrdWksCtxMenuProvider::GetContextualMenu(CATBaseUnknown* iPicked, CATCmdContainer* ioMenu) {
  KDN_DEBUG_SCOPE("KDNPrdWksCtxMenuProvider::GetContextualMenu");
  // The guards run before the picked object is looked at, so without a login no PDM query is made.
  if (!KDNGlobVarsUtil::GetLoginOk()) {
    KDN_TRACE("Login Ok == FALSE");
    KDN_RETURN_FAIL;
  }
  // An active script API ends the call in the same way as a running request, with the same
  // information message.
  if (KDNGlobVarsUtil::AsyncPdmRequestIsRunning("KDNPrdWksCtxMenuProvider::GetContextualMenu", TRUE) ||
      KDNGlobVarsUtil::GetScriptApiIsActive()) {
    KDN_TRACE("AsyncPdmRequestIsRunning !");
    KDN_RETURN_ERROR(KDNMessageUtil::AsyncPdmRequestIsRunning(KDN_MESSAGE_TYPE_INFORMATION));
  }
  CATIProduct_var spIProduct(iPicked);
  KDN_CHECK_VAR(spIProduct);
  KDNILinkToKdn_var spILinkToKdn(spIProduct);
  KDN_CHECK_VAR(spILinkToKdn);
  CATBoolean bExist = FALSE;
  // Each of these nodes can still be null after the call, which is why later steps test them with
  // !! before use.
  KDNIPdmRelNode_var spRel;
  KDNIPdmObjNode_var spPart, spFile;
  KDN_CHECK_HR(spILinkToKdn->CorrespondingPdmNodesExist(&bExist, &spRel, &spPart, &spFile),
               "spILinkToKdn->CorrespondingPdmNodesExist");

  unsigned char bProperties = FALSE, bCheckIn = FALSE, bCheckOut = FALSE, bCheckInAll = FALSE,
                bCheckOutAll = FALSE, bDuplicate = FALSE, bDuplicateStructure = FALSE, bDuplicateDelete = FALSE,
                bDuplicateSupersede = FALSE, bInsert = FALSE, bReplace = FALSE, bOpenRelatedDrawings = FALSE,
                bSetSyncInfoToNode = FALSE, bUseBomPos = FALSE, bCreate = FALSE, bForceLoad = FALSE,
                bGetOriginalGeometry = FALSE, bOpenInAras = FALSE, bFetchPartNumber = FALSE,
                bFetchNomenclature = FALSE, bMultishape = FALSE;
  // All the flag arguments have the same pointer type, so two swapped ones would still compile and
  // quietly switch the wrong entries. Keep the order in step with the callee.
  KDN_CHECK_HR(KDNPdmGraphUtil::GetContextActionState(
                   spRel, spPart, spFile, &bProperties, &bCheckIn, &bCheckOut, &bCheckInAll, &bCheckOutAll,
                   &bDuplicate, &bDuplicateStructure, &bDuplicateDelete, &bDuplicateSupersede, &bInsert, &bReplace,
                   &bOpenRelatedDrawings, &bSetSyncInfoToNode, &bUseBomPos, &bCreate, &bForceLoad,
                   &bGetOriginalGeometry, &bOpenInAras, &bFetchPartNumber, &bFetchNomenclature, &bMultishape),
               "KDNPdmGraphUtil::GetContextActionState");

  // From here on the separator and the sub-menu belong to this chain; pSubMenu is only a second
  // pointer to an entry in it.
  PrvChain Chain;
  Chain.Add(new CATCmdSeparator("NULL", 0));
  const CATUnicodeString usTitle = CATMsgCatalog::BuildMessage("KDNSubMenu", "KDNPsnSnu.Title", nullptr, 0, "");
  CATCmdContainer* pSubMenu = new CATCmdContainer(usTitle.ConvertToChar(), 0);
  Chain.Add(pSubMenu);
  PrvChain Sub;
  // Added without a condition, so the sub-menu has at least this entry when it is attached.
  Sub.Add(PrvStarter("KDNUpdateItemSubMenuStr", "KDNPrdWksCtxPdmPropsCmdHdr"));

  CATUnicodeString usReferenceFile, usLinkState;
  KDN_CHECK_HR(KDNFileUtil::GetReferenceFileName(spIProduct, &usReferenceFile, &usLinkState),
               "KDNFileUtil::GetReferenceFileName");
  CATUnicodeString usCreateSetting;
  const unsigned char bCreateSettingFound = KDNSchemaUtil::SettingExists("ContextCreateOnNewNodes", &usCreateSetting);
  KDN_TRACE("setting 'ContextCreateOnNewNodes' ", bCreateSettingFound ? "found: '" : "not found: '", usCreateSetting,
            "'");
  // The setting can only switch the entry on. With the value "false", or with no setting, bCreate
  // keeps what the action state gave.
  if (bCreateSettingFound && usCreateSetting == "true") {
    if (!bCreate) KDN_TRACE("setting 'bShowCreate' to 'TRUE'");
    bCreate = TRUE;
  }
  // Even a forced bCreate needs an unbroken link and a CATProduct reference file: a reference to a
  // CATPart gets no create entry.
  if (bCreate && !(usLinkState == "BrokenLink") && KDNFileUtil::FileHasExtension(usReferenceFile, "CATProduct"))
    Sub.Add(PrvStarter("KDNCreateItemSubMenuStr", "KDNPrdWksCtxCreateCmdHdr"));

  KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  CATListValCATUnicodeString NodeTypeIds;
  const HRESULT hrTypes = spIPsnNode->GetPdmNodeTypeCommandHeaderIds(&NodeTypeIds, TRUE);
  // The session's information list keeps what earlier actions left in it:
  // it is theirs to show.
  if (FAILED(hrTypes)) {
    // Unless the link is broken, a failure here counts as success without a sub-menu: the error is
    // cleared and the platform's menu stays as it was, since nothing has been attached yet.
    if (!(usLinkState == "BrokenLink")) {
      CATError::CATCleanLastError();
      KDN_RETURN_OK;
    }
    KDN_CHECK_HR(hrTypes, "spIPsnNode->GetPdmNodeTypeCommandHeaderIds");
  }
  if (NodeTypeIds.Size() > 0) {
    const CATUnicodeString usTypes = CATMsgCatalog::BuildMessage("KDNSubMenu", "KDNPsnSnu.SetPdmType", nullptr, 0, "");
    CATCmdContainer* pTypes = new CATCmdContainer(usTypes.ConvertToChar(), 0);
    PrvChain TypeChain;
    // The list counts from 1. The starters all share one name, so only the header identifier tells
    // the types apart.
    for (int i = 1; i <= NodeTypeIds.Size(); i++) TypeChain.Add(PrvStarter("\"dummy\"", NodeTypeIds[i].ConvertToChar()));
    // Without Take, TypeChain would release the entries at the end of this block while pTypes
    // still pointed to them.
    pTypes->SetChild(TypeChain.Take());
    Sub.Add(pTypes);
  }

  const bool bClaim = KDNSystemUtil::UseClaimUnclaim() != FALSE;
  const bool bLoggedIn = KDNGlobVarsUtil::GetLoginOk() != FALSE;
  // The file node decides permissions when there is one, otherwise the part node. With neither,
  // the pointer is null and the single check-in and check-out headers keep their present state.
  KDNIPdmNode_var spPermNode = !!spFile ? KDNIPdmNode_var(spFile) : KDNIPdmNode_var(spPart);
  if (!!spRel || !!spPart || !!spFile) Sub.Add(PrvStarter("KDNHighlightSubMenuStr", "KDNGenWksCtxHighlightCmdHdr"));
  if (bCheckIn) {
    // Claim mode swaps the command but keeps the entry's name. The same identifier must go to both
    // the starter and PrvSet, or the wrong header would be switched.
    const char* pcId = bClaim ? "KDNGenWksCtxUnclaimCmdHdr" : "KDNGenWksCtxCheckInCmdHdr";
    Sub.Add(PrvStarter("KDNCheckInSubMenuStr", pcId));
    if (!!spPermNode) {
      unsigned char bAllowed = FALSE;
      KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsCheckInAllowed(spPermNode, &bAllowed), "KDNInfoUtil::PdmObjectIsCheckInAllowed");
      PrvSet(pcId, bAllowed != FALSE);
    }
  }
  if (bCheckOut) {
    const char* pcId = bClaim ? "KDNGenWksCtxClaimCmdHdr" : "KDNGenWksCtxCheckOutCmdHdr";
    Sub.Add(PrvStarter("KDNCheckOutSubMenuStr", pcId));
    if (!!spPermNode) {
      unsigned char bAllowed = FALSE;
      KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsCheckOutAllowed(spPermNode, &bAllowed, nullptr),
                   "KDNInfoUtil::PdmObjectIsCheckOutAllowed");
      PrvSet(pcId, bAllowed != FALSE);
    }
  }
  // For entries whose flag alone decides: shown means available. The explicit call also lifts an
  // earlier unavailable state from the header.
  const auto AddAvailable = [&](unsigned char bFlag, const char* pcName, const char* pcId) {
    if (!bFlag) return;
    Sub.Add(PrvStarter(pcName, pcId));
    PrvSet(pcId, true);
  };
  AddAvailable(bCheckInAll, "KDNCheckInSubMenuStr", bClaim ? "KDNGenWksCtxUnclaimAllCmdHdr" : "KDNGenWksCtxCheckInAllCmdHdr");
  AddAvailable(bCheckOutAll, "KDNCheckOutSubMenuStr", bClaim ? "KDNGenWksCtxClaimAllCmdHdr" : "KDNGenWksCtxCheckOutAllCmdHdr");
  AddAvailable(bDuplicate, "KDNDuplicateSubMenuStr", "KDNGenWksCtxDuplicateCmdHdr");
  AddAvailable(bDuplicateStructure, "KDNDuplicateStructureSubMenuStr", "KDNGenWksCtxDuplicateStructureCmdHdr");
  AddAvailable(bDuplicateDelete, "KDNDuplicateDeleteSubMenuStr", "KDNGenWksCtxDuplicateDeleteCmdHdr");
  if (bDuplicateSupersede && KDNPdmSessionUtil::EnableDuplicateSupersede()) {
    Sub.Add(PrvStarter("KDNDuplicateSupersedeSubMenuStr", "KDNGenWksCtxDuplicateSupersedeCmdHdr"));
    // The entry stays visible but unavailable without a file node. With one, either right is
    // enough: edit refused and check-out allowed gives available.
    bool bAvailable = false;
    if (!!spFile) {
      KDNIPdmNode_var spIPdmNodeOnFileObj(spFile);
      KDN_CHECK_VAR(spIPdmNodeOnFileObj);
      unsigned char bEdit = FALSE, bOut = FALSE;
      KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNodeOnFileObj, &bEdit, FALSE),
                   "KDNInfoUtil::PdmObjectIsEditAllowed");
      KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsCheckOutAllowed(spIPdmNodeOnFileObj, &bOut, nullptr),
                   "KDNInfoUtil::PdmObjectIsCheckOutAllowed");
      bAvailable = bEdit || bOut;
    }
    PrvSet("KDNGenWksCtxDuplicateSupersedeCmdHdr", bAvailable);
  }
  // A failed result is the expected answer for a product without a "Default" shape, so the error
  // it may leave is cleared on the next line.
  const bool bNoDefaultShape = FAILED(spIProduct->IsAssociatedToShape("Default", MfDefault3DRep, TRUE));
  CATError::CATCleanLastError();
  // No father product means the root. Replace needs a father and the BOM position entry needs the
  // root, so for a given product at most one of the two is available.
  const bool bRoot = !spIProduct->GetFatherProduct();
  if (bInsert && bNoDefaultShape) Sub.Add(PrvStarter("KDNInsertSubMenuStr", "KDNGenWksCtxInsertCmdHdr"));
  if (bReplace) {
    Sub.Add(PrvStarter("KDNReplaceSubMenuStr", "KDNGenWksCtxReplaceCmdHdr"));
    PrvSet("KDNGenWksCtxReplaceCmdHdr", !bRoot && bLoggedIn);
  }
  if (bUseBomPos && bNoDefaultShape) {
    Sub.Add(PrvStarter("KDNUseBomPosSubMenuStr", "KDNGenWksCtxUseBomPosFor2DPrdCmdHdr"));
    PrvSet("KDNGenWksCtxUseBomPosFor2DPrdCmdHdr", bRoot && bLoggedIn);
  }
  if (bForceLoad && !!spFile) {
    KDNIPdmNode_var spIPdmNodeOnFileObj(spFile);
    KDN_CHECK_VAR(spIPdmNodeOnFileObj);
    CATUnicodeString usCatiaFile;
    // Failing to get the name only drops the entry and does not end the menu. The entry appears
    // for a CATPart, not for a CATProduct or an empty name.
    if (SUCCEEDED(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnFileObj, &usCatiaFile, FALSE)) &&
        usCatiaFile.GetLengthInChar() > 0 && KDNFileUtil::FileHasExtension(usCatiaFile, "CATPart"))
      Sub.Add(PrvStarter("KDNForceLoadSubMenuStr", "KDNGenWksCtxForceLoadCmdHdr"));
    CATError::CATCleanLastError();
  }
  if (bGetOriginalGeometry)
    Sub.Add(PrvStarter("KDNGetOriginalGeometrySubMenuStr", "KDNPrdWksCtxGetOriginalGeometryCmdHdr"));
  if (bFetchPartNumber) Sub.Add(PrvStarter("KDNFetchPartnumberSubMenuStr", "KDNPrdWksCtxFetchPartnumberCmdHdr"));
  if (bFetchNomenclature)
    Sub.Add(PrvStarter("KDNFetchNomenclatureSubMenuStr", "KDNPrdWksCtxFetchNomenclatureCmdHdr"));
  AddAvailable(bOpenRelatedDrawings, "KDNOpenRelatedDrawingsSubMenuStr", "KDNGenWksCtxOpenRelatedDrawingsCmdHdr");
  AddAvailable(bSetSyncInfoToNode, "KDNSetSyncInfoToNodeSubMenuStr", "KDNGenWksCtxSetSyncInfoToNodeCmdHdr");
  AddAvailable(bOpenInAras, "KDNOpenInArasSubMenuStr", "KDNGenWksCtxOpenInArasCmdHdr");
  if (bMultishape) Sub.Add(PrvStarter("KDNMultishapeSubMenuStr", "KDNPrdWksCtxMultishapeCmdHdr"));

  // Must follow the last Sub.Add: Take empties the chain, and an entry added later would never
  // reach the sub-menu.
  pSubMenu->SetChild(Sub.Take());
  // After the last entry of the platform's menu; an empty menu gets none.
  CATCmdAccess* pLastEntry = ioMenu ? ioMenu->GetChild() : nullptr;
  // With a null or empty menu the chain is not taken, so its destructor releases the separator and
  // the sub-menu.
  if (!pLastEntry) KDN_RETURN_OK;
  while (pLastEntry->GetNext()) pLastEntry = pLastEntry->GetNext();
  // The order becomes the platform's last entry, the separator, then the sub-menu. The platform's
  // menu owns both from here.
  pLastEntry->SetNext(Chain.Take());
  KDN_RETURN_OK;
}
