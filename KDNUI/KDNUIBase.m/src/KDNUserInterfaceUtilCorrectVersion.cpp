// The CATIA documents of a PDM object brought into the session in the version
// the object shows, before an action changes the object: loading the part's
// structure or opening the file, the preparation of an identifying-attribute
// change (with the refusal when other objects use the object) and the revise
// with its load before and after.

#include "CATDocument.h"
#include "CATError.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATListPtrCATDocument.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNLoadAllStructureCmd.h"
#include "KDNMessageUtil.h"
#include "KDNOpenCmd.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaAttribute.h"
#include "KDNSchemaUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// Ends a command made here on every path.
struct CvCommandEnd {
  // Null until a command is put in, and the destructor then does nothing. The holder has to
  // outlive every read of the command's results, because its end asks for the command's
  // destruction.
  CATCommand* pCmd = nullptr;
  ~CvCommandEnd() {
    // A CATIA command is not deleted directly: the request leaves the destruction to the
    // application, which carries it out later, once the command is no longer being dispatched.
    if (pCmd) pCmd->RequestDelayedDestruction();
  }
};

// A failed preparation or load shown to the user, as a command shows a
// caught error; the result stays the caller's.
void CvPromptFailure(HRESULT hr) {
  // Fetched before anything cleans the last error, since the object to show is the one the failed
  // call left behind. It can be null, hence the test before the release.
  CATError* pError = CATError::CATGetLastError(hr);
  KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
  if (pError) pError->Release();
}

// The PDM key a tree node shows, for the trace.
CATUnicodeString CvNodeKey(const KDNIRepNode_var& spIRepNode) {
  KDNIPdmNode_var spIPdmNode;
  if (spIRepNode == NULL_var || FAILED(spIRepNode->GetPdmNode(&spIPdmNode, FALSE, NULL)) || spIPdmNode == NULL_var) {
    // A key that cannot be read is no failure of the traced action: the last error is cleaned so
    // that a later CATGetLastError does not pick it up, and "?" stands in the trace.
    CATError::CATCleanLastError();
    return CATUnicodeString("?");
  }
  return spIPdmNode->GetPdmKey();
}

}  // namespace

// Takes one of three routes. A part without a related main file yields the windows of its open
// drawings; any other part is loaded with its structure; a CATIA file is opened or loaded by
// session mode and file type. A product comes back through pspIProductOnLoadedPsnNode. ppDoc is
// filled on the file route alone, and there only when no product came back, so a caller looks at
// the product first and at the document second.
HRESULT KDNUserInterfaceUtil::GetCorrectVersionOfCatDocs(
    const KDNIRepNode_var& spIRepNode, CATIProduct_var* pspIProductOnLoadedPsnNode, unsigned char bUseOrdinaryOption,
    CATDocument** ppDoc, unsigned char bLoadRelatedDrawings, CATListPtrCATFrmWindow* pDrwWindowList,
    CATListValCATBaseUnknown_var* pCorrespondingDrwRepNodes, unsigned char bCheckVersion,
    const CATUnicodeString& usActionName) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetCorrectVersionOfCatDocs");
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_ASSERT(pspIProductOnLoadedPsnNode != NULL);
  // Emptied first because a caller may pass the same lists again, as LoadReviseReload does for the
  // old and the new revision; windows of the first load would otherwise mix with those of the
  // second.
  if (pDrwWindowList) pDrwWindowList->RemoveAll();
  if (pCorrespondingDrwRepNodes) pCorrespondingDrwRepNodes->RemoveAll();

  KDNIPdmNode_var spIPdmNode;
  KDN_CHECK_HR(spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL), "spIRepNode->GetPdmNode");
  // Building the handle from another interface gives a null handle when the node does not support
  // KDNIPdmObjNode, so the check that follows also turns away nodes that are no PDM objects.
  const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  KDN_CHECK_VAR(spIPdmObjNode);

  unsigned char bIsLoaded = FALSE;
  CATIProduct_var spIProductOnLoadedRoot;
  CATDocument* pLoadedDocument = NULL;
  KDNIPdmObjNode_var spIPdmObjNodeOnRelatedMainFile;
  CATListValCATBaseUnknown_var RelatedAuxDrwFilePdmNodes;
  CATListPtrCATDocument CorrespondingDrwDocList;
  // The loaded state goes to the trace and does not end the method: the commands below run for a
  // loaded document too. What decides the route is the related main file, and the two drawing
  // lists feed the loop over the windows.
  KDN_CHECK_HR(KDNPsnTreeUtil::PsnNodeIsLoadedInCorrectVersion(
                   spIPdmObjNode, &bIsLoaded, &spIProductOnLoadedRoot, &pLoadedDocument, FALSE, bCheckVersion,
                   &spIPdmObjNodeOnRelatedMainFile, &RelatedAuxDrwFilePdmNodes, &CorrespondingDrwDocList),
               "KDNPsnTreeUtil::PsnNodeIsLoadedInCorrectVersion");
  KDN_TRACE(bIsLoaded ? "CATIA document is loaded." : "CATIA document is not loaded.");

  unsigned char bIsPart = FALSE;
  KDN_CHECK_HR(KDNRepTreeUtil::RepresentsPdmPartNode(spIRepNode, &bIsPart, NULL),
               "KDNRepTreeUtil::RepresentsPdmPartNode");

  // A part whose only documents are drawings: their open windows.
  if (bIsPart && spIPdmObjNodeOnRelatedMainFile == NULL_var && usActionName != "Duplicate") {
    // The action name "Duplicate" keeps a part out of this block, so that it goes through the
    // structure load below even when it has no main file.
    KDN_TRACE("no related main file");
    // The lists are parallel and count from 1: node i belongs to document i. The shorter one ends
    // the loop, so 3 nodes with 2 documents give 2 passes and the third node is left out.
    for (int i = 1; i <= RelatedAuxDrwFilePdmNodes.Size() && i <= CorrespondingDrwDocList.Size(); i++) {
      CATDocument* pDrwDocument = CorrespondingDrwDocList[i];
      if (pDrwDocument == NULL) continue;
      CATFrmWindow* pDrwWindow = NULL;
      // A drawing without a window has nothing to activate. It is passed over and its error
      // cleaned, so one such drawing does not fail the whole call.
      if (FAILED(KDNDocUtil::GetFirstWindowPtrOfEditor(pDrwDocument, &pDrwWindow)) || pDrwWindow == NULL) {
        CATError::CATCleanLastError();
        continue;
      }
      const KDNIPdmNode_var spIPdmNodeOnDrawing(RelatedAuxDrwFilePdmNodes[i]);
      KDNIRepNode_var spIRepNodeOnDrawing;
      // An existing tree node of the drawing is preferred; a new one is created only when the
      // lookup fails or finds none, which avoids a second node for a drawing already in the tree.
      const HRESULT hrFirst = KDNPdmGraphUtil::GetFirstRepNode(spIPdmNodeOnDrawing, &spIRepNodeOnDrawing);
      if (FAILED(hrFirst) || spIRepNodeOnDrawing == NULL_var) {
        KDNErrorUtil::ForgetError(hrFirst);
        CATListValCATBaseUnknown_var DrawingNodes, CreatedRepNodes;
        DrawingNodes.Append(spIPdmNodeOnDrawing);
        const HRESULT hrCreate = KDNRepTreeUtil::CreateRepNodes(DrawingNodes, &CreatedRepNodes);
        if (FAILED(hrCreate) || CreatedRepNodes.Size() == 0) {
          KDNErrorUtil::ForgetError(hrCreate);
          continue;
        }
        spIRepNodeOnDrawing = CreatedRepNodes[1];
      }
      if (spIRepNodeOnDrawing == NULL_var) continue;
      // Both lists are filled after the last skip of the pass, so that with both given, window n
      // and tree node n describe the same drawing.
      if (pDrwWindowList) pDrwWindowList->Append(pDrwWindow);
      if (pCorrespondingDrwRepNodes) pCorrespondingDrwRepNodes->Append(spIRepNodeOnDrawing);
    }
    // This route runs no load command: the caller's product handle and ppDoc keep the values they
    // came with.
    KDN_RETURN_OK;
  }

  if (bIsPart) {
    // A failed expansion ends the method, unlike a failed load command further down, whose error
    // is dropped and whose result is judged by the root node it leaves.
    KDN_CHECK_HR(ExpandIfNeeded(spIRepNode, bUseOrdinaryOption, ExpandModeSessionDefault, FALSE, NULL),
                 "ExpandIfNeeded");
    KDNLoadAllStructureCmd* pLoadAllStructureCmd = new (std::nothrow) KDNLoadAllStructureCmd(
        spIRepNode, FALSE, FALSE, "KDNLoadAllStructureCmd", NULL, KDNILoadCtx_var(), FALSE, FALSE);
    KDN_CHECK_ASSERT(pLoadAllStructureCmd != NULL);
    // Declared after the null check and kept to the end of the block, because the root node and
    // the drawing windows are read from the command after it has run.
    CvCommandEnd End{pLoadAllStructureCmd};
    // The settings have to be made before Execute, which works with them.
    pLoadAllStructureCmd->LoadRelatedDrawings(bLoadRelatedDrawings);
    if (!bLoadRelatedDrawings) pLoadAllStructureCmd->RemoveLinksForRootPartNumber(FALSE);
    // bCheckVersion is FALSE for the load that follows a revise, when the documents in the session
    // still stem from the old revision.
    if (!bCheckVersion) pLoadAllStructureCmd->SetReviseMode();
    KDN_TRACE("before KDNLoadAllStructureCmd");
    // The error is dropped on purpose of the flow here: the outcome is read from GetRootPsnNode,
    // where a null handle leads on to the drawings that were opened.
    KDNErrorUtil::ForgetError(pLoadAllStructureCmd->Execute());
    KDN_TRACE("after KDNLoadAllStructureCmd");
    *pspIProductOnLoadedPsnNode = pLoadAllStructureCmd->GetRootPsnNode();

    CATListPtrCATFrmWindow OpenedDrwWindows;
    CATListValCATBaseUnknown_var OpenedDrwRepNodes;
    if (*pspIProductOnLoadedPsnNode == NULL_var) {
      // Nothing but drawings was loaded: the first becomes current.
      const HRESULT hrList = pLoadAllStructureCmd->GetOpenedCatDrwWindowList(&OpenedDrwWindows, &OpenedDrwRepNodes);
      // Making a drawing current is an extra to the load, so a failure here is traced and the
      // method goes on; the request for the caller's own lists below is checked strictly.
      KDN_CHECK_HR_TRACE(hrList, "pLoadAllStructureCmd->GetOpenedCatDrwWindowList");
      if (SUCCEEDED(hrList) && OpenedDrwWindows.Size() > 0) {
        CATFrmWindow* pDrwFrmWindow = OpenedDrwWindows[1];
        KDN_CHECK_ASSERT(pDrwFrmWindow != NULL);
        KDN_TRACE("setting CATDrawing as active window: ", pDrwFrmWindow->GetBaseName().ConvertToChar());
        KDN_CHECK_HR_TRACE(KDNDocUtil::SetCurrentFrmWindowPtr(pDrwFrmWindow), "KDNDocUtil::SetCurrentFrmWindowPtr");
      }
    }
    // The caller's lists are filled only as a pair. With one of them missing, neither receives
    // anything on this route.
    if (pDrwWindowList && pCorrespondingDrwRepNodes)
      KDN_CHECK_HR(pLoadAllStructureCmd->GetOpenedCatDrwWindowList(pDrwWindowList, pCorrespondingDrwRepNodes),
                   "pLoadAllStructureCmd->GetOpenedCatDrwWindowList");
    KDN_TRACE("*pspIProductOnLoadedPsnNode:'",
              *pspIProductOnLoadedPsnNode == NULL_var ? CATUnicodeString()
                                                     : (*pspIProductOnLoadedPsnNode)->GetPartNumber(),
              "'");
    KDN_RETURN_OK;
  }

  unsigned char bRepresentsCatiaFileNode = FALSE;
  CATUnicodeString usCatiaFileType;
  KDN_CHECK_HR(KDNRepTreeUtil::RepresentsCatiaFileNode(spIRepNode, &bRepresentsCatiaFileNode, NULL, &usCatiaFileType),
               "KDNRepTreeUtil::RepresentsCatiaFileNode");
  // Past the part route the node has to be a CATIA file; any other kind of node fails here.
  KDN_CHECK_ASSERT(bRepresentsCatiaFileNode);
  KDN_TRACE("before KDNOpenCmd/KDNLoadAllStructureCmd");
  // In a BOM session each file is opened alone, because the structure hangs on the parts.
  // Otherwise the type decides: a "CATPart" or "CATProduct" goes to the structure load, while a
  // "CATDrawing" is opened by KDNOpenCmd.
  if (KDNPdmSessionUtil::UseBomPartStructure() || (usCatiaFileType != "CATProduct" && usCatiaFileType != "CATPart")) {
    KDNOpenCmd* pOpenCmd = new (std::nothrow)
        KDNOpenCmd(spIRepNode, FALSE, NULL, NULL, "KDNOpenCmd", KDNILoadCtx_var(), FALSE, FALSE);
    KDN_CHECK_ASSERT(pOpenCmd != NULL);
    CvCommandEnd End{pOpenCmd};
    KDNErrorUtil::ForgetError(pOpenCmd->Execute());
    *pspIProductOnLoadedPsnNode = pOpenCmd->GetPsnNode();
  } else {
    KDN_CHECK_HR(ExpandIfNeeded(spIRepNode, bUseOrdinaryOption, ExpandModeSessionDefault, FALSE, NULL),
                 "ExpandIfNeeded");
    KDNLoadAllStructureCmd* pLoadAllStructureCmd = new (std::nothrow) KDNLoadAllStructureCmd(
        spIRepNode, FALSE, FALSE, "KDNLoadAllStructureCmd", NULL, KDNILoadCtx_var(), FALSE, FALSE);
    KDN_CHECK_ASSERT(pLoadAllStructureCmd != NULL);
    CvCommandEnd End{pLoadAllStructureCmd};
    // Without the version check (the load after a revise) the session holds
    // the old revision's document, already renamed to the new revision's
    // file: the load takes it over as a part's load does, not refusing it as
    // the file in another version.
    if (!bCheckVersion) pLoadAllStructureCmd->SetReviseMode();
    KDNErrorUtil::ForgetError(pLoadAllStructureCmd->Execute());
    *pspIProductOnLoadedPsnNode = pLoadAllStructureCmd->GetRootPsnNode();
  }
  KDN_TRACE("after KDNOpenCmd/KDNLoadAllStructureCmd");
  // Covers files that give no product, such as a drawing: the document itself is looked up in the
  // session. When a product was found, ppDoc is left as it was.
  if (*pspIProductOnLoadedPsnNode == NULL_var && ppDoc != NULL)
    KDN_CHECK_HR(KDNDocUtil::GetDocumentPtrInSession(spIPdmObjNode, ppDoc), "KDNDocUtil::GetDocumentPtrInSession");
  KDN_TRACE("*pspIProductOnLoadedPsnNode:'",
            *pspIProductOnLoadedPsnNode == NULL_var ? CATUnicodeString()
                                                   : (*pspIProductOnLoadedPsnNode)->GetPartNumber(),
            "'");
  KDN_RETURN_OK;
}

// Works in three steps: in a BOM session it exchanges a file node for its part, then it refuses
// the change if the object is used, then it loads the documents through
// GetCorrectVersionOfCatDocs. *pspIRepNode is both input and output, so a caller that needs its
// original node passes a copy.
HRESULT KDNUserInterfaceUtil::PrepareIdentifyingAttributeChange(
    KDNIRepNode_var* pspIRepNode, const CATListValCATUnicodeString& ChangedIdentifyingAttributes,
    CATIProduct_var* pspIProduct, CATDocument** ppDoc, CATListPtrCATFrmWindow* pOpenedDrwWindowsRelatedToPart,
    CATListValCATBaseUnknown_var* pCorrespondingDrwRepNodes, unsigned char bCheckUsage, unsigned char bCheckVersion,
    const CATListValCATUnicodeString& ChangedIdentifyingAttributes2D) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::PrepareIdentifyingAttributeChange");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  KDN_CHECK_VAR(*pspIRepNode);
  // One of the two lists may be empty, not both: without a changed attribute there is no change to
  // prepare.
  KDN_CHECK_ASSERT(ChangedIdentifyingAttributes.Size() > 0 || ChangedIdentifyingAttributes2D.Size() > 0);
  KDN_CHECK_ASSERT(ppDoc != NULL);

  KDNIPdmNode_var spIPdmNode;
  KDN_CHECK_HR((*pspIRepNode)->GetPdmNode(&spIPdmNode, TRUE, NULL), "(*pspIRepNode)->GetPdmNode");
  // Taken from the node before the exchange below, so it still stands for the file when
  // *pspIRepNode has become the part. The usage check therefore finds the part again by itself.
  const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  KDN_CHECK_VAR(spIPdmObjNode);
  const unsigned char bBomMode = KDNPdmSessionUtil::UseBomPartStructure();

  // In a BOM session a CATProduct or CATPart file stands for its part.
  if (bBomMode) {
    unsigned char bIsFile = FALSE;
    CATUnicodeString usDocumentType;
    KDN_CHECK_HR(KDNRepTreeUtil::RepresentsCatiaFileNode(*pspIRepNode, &bIsFile, NULL, &usDocumentType),
                 "KDNRepTreeUtil::RepresentsCatiaFileNode");
    // A drawing in a BOM session does not get in here and keeps its own node.
    if (usDocumentType == usCATPRODUCT || usDocumentType == usCATPART) {
      KDNIRepNode_var spIRepNodeOnPart;
      // The parent in the tree is tried first, as it is the part under which the user picked the
      // file. A file without a parent node gets its part from the PDM relations instead.
      const HRESULT hrParent = (*pspIRepNode)->GetParentObject(&spIRepNodeOnPart, NULL);
      if (FAILED(hrParent) || spIRepNodeOnPart == NULL_var) {
        KDNErrorUtil::ForgetError(hrParent);
        spIRepNodeOnPart = NULL_var;
        CATListValCATBaseUnknown_var RelatedPartObjs;
        KDN_CHECK_HR(KDNExpandUtil::GetPartObjsRelatedToFileObj(spIPdmObjNode, &RelatedPartObjs),
                     "KDNExpandUtil::GetPartObjsRelatedToFileObj");
        // Without a related part the handle stays null and the file's own node is used for the
        // load.
        if (RelatedPartObjs.Size() > 0) {
          CATListValCATBaseUnknown_var CreatedRepNodes;
          KDN_CHECK_HR(KDNRepTreeUtil::CreateRepNodes(RelatedPartObjs, &CreatedRepNodes),
                       "KDNRepTreeUtil::CreateRepNodes");
          KDN_CHECK_ASSERT(CreatedRepNodes.Size() > 0);
          // With several related parts the first one counts, and the usage check below takes the
          // first entry of the same query too.
          spIRepNodeOnPart = CreatedRepNodes[1];
          KDN_CHECK_VAR(spIRepNodeOnPart);
        }
      }
      if (spIRepNodeOnPart != NULL_var) {
        unsigned char bIsPart = FALSE;
        KDN_CHECK_HR(KDNRepTreeUtil::RepresentsPdmPartNode(spIRepNodeOnPart, &bIsPart, NULL),
                     "KDNRepTreeUtil::RepresentsPdmPartNode");
        // A parent that is no part, for instance some other node above the file, leaves the file
        // node in place.
        if (bIsPart) {
          *pspIRepNode = spIRepNodeOnPart;
          KDN_CHECK_VAR(*pspIRepNode);
        }
      }
    }
  }

  // The change is refused while other objects use the object.
  if (bCheckUsage) {
    // Starts as the object itself and changes to a part only for a CATIA file in a BOM session,
    // where usage is recorded between parts and not between files.
    KDNIPdmObjNode_var spIPdmObjNodeToCheck = spIPdmObjNode;
    // The relation searched follows the session: document structure by default, BOM part structure
    // when parts carry the structure.
    KDNPdmRelClass RelClass = KDN_PDM_REL_CLASS_DOC_STRUCT;
    if (bBomMode) {
      RelClass = KDN_PDM_REL_CLASS_BOM_PART_STRUCT;
      unsigned char bIsCatiaFile = FALSE;
      KDN_CHECK_HR(KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, &bIsCatiaFile), "KDNPdmGraphUtil::IsCatiaFileNode");
      if (bIsCatiaFile) {
        CATListValCATBaseUnknown_var RelatedPartObjs;
        KDN_CHECK_HR(KDNExpandUtil::GetPartObjsRelatedToFileObj(spIPdmObjNode, &RelatedPartObjs),
                     "KDNExpandUtil::GetPartObjsRelatedToFileObj");
        if (RelatedPartObjs.Size() > 0) {
          spIPdmObjNodeToCheck = RelatedPartObjs[1];
          KDN_CHECK_VAR(spIPdmObjNodeToCheck);
        }
      }
    }
    CATUnicodeString usRelationType;
    KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmRelationType(RelClass, &usRelationType),
                 "KDNPdmSessionUtil::GetPdmRelationType");
    KDNSchemaRelation* pRelation = NULL;
    KDN_CHECK_HR(KDNSchemaUtil::GetSchemaRelationPtr(usRelationType, &pRelation, CATUnicodeString()),
                 "KDNSchemaUtil::GetSchemaRelationPtr");
    KDN_CHECK_ASSERT(pRelation != NULL);
    const KDNExpDlgRelExpandInfo ExpandInfo(pRelation, FALSE, FALSE, FALSE, FALSE, FALSE, 0, FALSE);
    CATListValCATBaseUnknown_var UsingObjects;
    KDN_CHECK_HR(KDNExpandUtil::ExpandRelationOnNode(spIPdmObjNodeToCheck, ExpandInfo, NULL, &UsingObjects, TRUE),
                 "KDNExpandUtil::ExpandRelationOnNode");
    // The refusal names the changed attributes, so it needs at least one in
    // ChangedIdentifyingAttributes. When only the 2D list is filled, using objects do not stop the
    // change.
    if (UsingObjects.Size() > 0 && ChangedIdentifyingAttributes.Size() > 0) {
      CATListValCATUnicodeString DisplayNames;
      for (int i = 1; i <= ChangedIdentifyingAttributes.Size(); i++) {
        KDNSchemaAttribute* pAttribute = NULL;
        KDN_CHECK_HR(KDNSchemaUtil::GetAttributePtr(ChangedIdentifyingAttributes[i], &pAttribute, 1),
                     "KDNSchemaUtil::GetAttributePtr");
        KDN_CHECK_ASSERT(pAttribute != NULL);
        // A display name the catalogue lacks is shown as it is, never as an empty
        // text.
        DisplayNames.Append(KDNSchemaUtil::GetCurrentSchemaNlsString(pAttribute->GetDisplayName(), TRUE));
      }
      CATError* pInformation = KDNMessageUtil::UpdateAttrsNotPossibleObjIsUsed(
          DisplayNames, KDNIPdmNode_var(spIPdmObjNodeToCheck), UsingObjects);
      KDN_CHECK_ASSERT(pInformation != NULL);
      // The refusal leaves before the load, so no document has been touched; *pspIRepNode may
      // already be the part's node by then.
      KDN_RETURN_ERROR(pInformation);
    }
  }

  CATIProduct_var spIProductLoaded;
  // Related drawings are asked for, and the empty action name lets a part with drawings alone take
  // the short route over their open windows.
  KDN_CHECK_HR(GetCorrectVersionOfCatDocs(*pspIRepNode, &spIProductLoaded, 0, ppDoc, 1, pOpenedDrwWindowsRelatedToPart,
                                          pCorrespondingDrwRepNodes, bCheckVersion, CATUnicodeString()),
               "GetCorrectVersionOfCatDocs");
  // The caller's handle is replaced only by a loaded product; if the load gave none, it keeps its
  // former value.
  if (pspIProduct != NULL && spIProductLoaded != NULL_var) *pspIProduct = spIProductLoaded;
  KDN_RETURN_OK;
}

// Runs prepare, revise, prepare in that order: the old documents have to be in the session before
// the server makes the new revision, so that the second load can take them over. Failures of these
// three steps are shown here and come back as plain E_FAIL, so the caller has no error left to
// prompt.
HRESULT KDNUserInterfaceUtil::LoadReviseReload(const KDNIRepNode_var& spIRepNodeOnOldRev,
                                               const CATListValCATUnicodeString& ChangedIdentifyingAttributes,
                                               unsigned char bCreateNewVersion, unsigned char bUpdateSessionGraph,
                                               KDNIRepNode_var* pspIRepNodeOnNewRev,
                                               KDNIPdmObjNode_var* pspIPdmObjNodeOnMainFile,
                                               CATIProduct_var* pspIProduct, CATDocument** ppDrwDoc,
                                               CATListPtrCATFrmWindow* pOpenedDrwWindowsRelatedToPart,
                                               CATListValCATBaseUnknown_var* pCorrespondingDrwRepNodes,
                                               unsigned char bShowResult) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::LoadReviseReload");
  KDN_CHECK_VAR(spIRepNodeOnOldRev);
  KDN_CHECK_ASSERT(pspIRepNodeOnNewRev != NULL);
  KDN_CHECK_ASSERT(pspIPdmObjNodeOnMainFile != NULL);
  KDN_CHECK_ASSERT(pspIProduct != NULL);
  KDN_CHECK_ASSERT(ppDrwDoc != NULL);
  KDN_CHECK_ASSERT(pOpenedDrwWindowsRelatedToPart != NULL);
  KDN_CHECK_ASSERT(pCorrespondingDrwRepNodes != NULL);
  // A copy, because the preparation may exchange the node for its part and the caller's handle is
  // const. The revise then works on the exchanged node.
  KDNIRepNode_var spIRepNode(spIRepNodeOnOldRev);
  KDN_CHECK_VAR(spIRepNode);
  // Empty in both preparations, which means ChangedIdentifyingAttributes must hold at least one
  // name, or the preparation's own check fails.
  const CATListValCATUnicodeString NoChanged2DAttributes;

  // The old revision's documents loaded, in the version the node shows.
  HRESULT hr = PrepareIdentifyingAttributeChange(&spIRepNode, ChangedIdentifyingAttributes, pspIProduct, ppDrwDoc,
                                                 pOpenedDrwWindowsRelatedToPart, pCorrespondingDrwRepNodes, FALSE, TRUE,
                                                 NoChanged2DAttributes);
  if (FAILED(hr)) {
    CvPromptFailure(hr);
    return E_FAIL;
  }

  hr = ReviseAndUpdateRepTree(spIRepNode, bCreateNewVersion, bUpdateSessionGraph, pspIRepNodeOnNewRev,
                              pspIPdmObjNodeOnMainFile, bShowResult);
  if (FAILED(hr)) {
    // A refusal of the server carries no error: its messages were shown
    // with the information list. An error (the request could not be sent or
    // answered) is shown here, else the user would learn nothing of it.
    KDN_TRACE("the revise failed");
    // Null is an expected answer here and means there is nothing more to show; prompting without
    // this test would add an empty message after the server's own.
    CATError* pError = CATError::CATGetLastError(hr);
    if (pError) {
      KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
      pError->Release();
    }
    KDNErrorUtil::ForgetError(hr);
    return E_FAIL;
  }
  // A successful revise must hand out the new node, since the second load starts from it.
  KDN_CHECK_VAR(*pspIRepNodeOnNewRev);
  KDN_TRACE("KDNReviseCmd::Execute -> '", CvNodeKey(spIRepNode), "' -> '",
            CvNodeKey(*pspIRepNodeOnNewRev), "'");

  // The new revision's documents loaded. The preparation works on its own
  // handle: the caller gets the new revision's node the revise made.
  KDNIRepNode_var spIRepNodeOnNewRev(*pspIRepNodeOnNewRev);
  // Differs from the first call in bCheckVersion: FALSE puts the load command into revise mode.
  // The usage check is off both times, so objects using this one do not prevent a revise.
  hr = PrepareIdentifyingAttributeChange(&spIRepNodeOnNewRev, ChangedIdentifyingAttributes, pspIProduct, ppDrwDoc,
                                         pOpenedDrwWindowsRelatedToPart, pCorrespondingDrwRepNodes, FALSE, FALSE,
                                         NoChanged2DAttributes);
  // The new revision exists by now. E_FAIL from here means that its documents were not loaded, not
  // that the revise failed, and *pspIRepNodeOnNewRev stays set.
  if (FAILED(hr)) {
    CvPromptFailure(hr);
    return E_FAIL;
  }
  KDN_RETURN_OK;
}
