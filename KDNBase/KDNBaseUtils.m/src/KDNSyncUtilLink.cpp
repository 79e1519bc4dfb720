// Linking a PDM tree node with the CATIA product that stands for it: the
// instance switched on as the load settings allow, repaired or replaced when
// its document link is broken, flagged and registered in the load registry,
// and given the PDM instance and reference properties. Reference-level work
// is done once per part number and run (the caller's BOM and non-BOM
// tables).

#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNDesignTableUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNILoadCtx.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncUtil.h"
#include "KDNSyncUtilLocal.h"
#include "KDNTraceUtil.h"

using KDNSyncUtilLocal::ErrorMessage;

namespace kdn_sync_link {

const char* const LinkTrace = "KDNSyncUtil::LinkKdnAndPsnNodes -> ";

// Traces a failed step whose failure does not stop the link.
void TraceIgnored(HRESULT iHR, const char* iText) {
  // A successful result leaves at once, so a caller can wrap a call directly in this function
  // without testing it first. It returns nothing, so the wrapped step cannot stop its caller.
  if (SUCCEEDED(iHR)) return;
  KDN_TRACE_LINE(LinkTrace, iText);
  KDNErrorUtil::ForgetError(iHR);
}

// The instance may be replaced by the document PDM requires: CAD is not
// master, or the schema checks the CAD owner and the node belongs to
// another authoring tool.
bool PdmOwnsInstance(const KDNIRepNode_var& spIRepNode) {
  // The answer decides two things in LinkKdnAndPsnNodes: whether a broken instance may be replaced
  // and whether PDM values are written to the instance. With CAD as master and the owner check on,
  // a node of another authoring tool gives true; the same node with the check off gives false. The
  // node itself is asked only when both settings make its answer matter.
  return !KDNPdmSessionUtil::UseCadIsMaster() ||
         (KDNSchemaUtil::CheckForCadOwner() && spIRepNode->BelongsToExternalAuthoringTool());
}

// The design tables of the CATIA file, when the session uses them.
HRESULT RegisterDesignTables(const KDNIPdmNode_var& spIPdmNodeOnFile) {
  unsigned char bUseDesignTables = FALSE;
  HRESULT hr = KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetDesignTableInformation");
  // A session without design tables ends here with success, so both callers can call this for each
  // registered file without asking for the setting themselves.
  if (!bUseDesignTables) KDN_RETURN_OK;
  hr = KDNDesignTableUtil::AddRelatedDesTabPdmObjsToLoadMgr(spIPdmNodeOnFile);
  KDN_CHECK_HR(hr, "KDNDesignTableUtil::AddRelatedDesTabPdmObjsToLoadMgr");
  KDN_RETURN_OK;
}

}  // namespace kdn_sync_link

using namespace kdn_sync_link;

// Builds the warning for one pair that could not be linked and puts it into the info list. It
// reads the error that belongs to iHR, so it has to run before the caller gives that error up.
HRESULT KDNSyncUtilLocal::ReportFailedLink(const CATIProduct_var& spIProduct, const KDNIRepNode_var& spIRepNode,
                                           HRESULT iHR) {
  // The reason as a user reads it: an internal error says only its kind,
  // the trace keeps its condition and place.
  CATUnicodeString usReason;
  // Without an error object the reason stays empty and the warning is still built, naming the
  // product and the node.
  if (CATError* pError = CATError::CATGetLastError(iHR)) {
    // The text has to be taken before the release in the next line, after which pError must not be
    // used.
    usReason = KDNErrorUtil::UserText(pError);
    pError->Release();
  }
  CATError* pWarning = KDNMessageUtil::PsnNodeNotLinkedWarning(spIProduct, spIRepNode, usReason);
  if (!pWarning) KDN_RETURN_FAIL;
  return KDNGlobVarsUtil::AddMessageToInfoListDialog(pWarning, TRUE);
}

// Works in two stages: the instance stage runs at each call, the reference stage once per part
// number when both tables are given, and at each call when either is NULL. Success does not prove
// that the reference stage ran: a broken link that could not be replaced, an empty part number and
// a number already in the table also return OK.
HRESULT KDNSyncUtil::LinkKdnAndPsnNodes(KDNILoadCtx_var* pspILoadCtx, KDNIRepNode_var* pspIRepNodeOnProdStrucKdnNode,
                                        CATIProduct_var* pspIProductOnMainPsnNode,
                                        CATHashTabKDNHashTableStringValue* pBomHt,
                                        CATHashTabKDNHashTableStringValue* pNonBomHt,
                                        const unsigned char& bUseBomStructure, const unsigned char& bIsAuxFile,
                                        unsigned char bAddTemporary) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::LinkKdnAndPsnNodes");
  KDN_CHECK_ASSERT(pspIRepNodeOnProdStrucKdnNode != NULL);
  KDN_CHECK_ASSERT(pspIProductOnMainPsnNode != NULL);
  KDN_CHECK_VAR(*pspIRepNodeOnProdStrucKdnNode);
  KDN_CHECK_VAR(*pspIProductOnMainPsnNode);
  // A handle of its own, because a relation node is exchanged for its child further down and the
  // caller's node must stay as it was passed.
  KDNIRepNode_var spIRepNode(*pspIRepNodeOnProdStrucKdnNode);
  KDN_CHECK_VAR(spIRepNode);
  // This points to the caller's own handle. Whatever RefreshBrokenLink or ReplaceInstance puts
  // into it is what the later steps and the caller go on with.
  CATIProduct_var* pspIProduct = pspIProductOnMainPsnNode;

  // Switched on at load.
  unsigned char bActivate = FALSE, bShow = FALSE;
  HRESULT hr = GetLoadStructureSettings(&bActivate, &bShow);
  KDN_CHECK_HR(hr, "KDNSyncUtil::GetLoadStructureSettings");
  // The flags are set before the document link is examined, which is why a replacement that fails
  // has to take them back below.
  KDNSyncUtilLocal::SetLoadFlags(pspIProduct, TRUE, bActivate, bShow);
  // Marked for each instance, ahead of the part number test; the counterpart for the reference
  // further down runs behind that test.
  TraceIgnored(g_KDNLoadManager.SetIgnoreAtUpdateInst(*pspIProduct, bAddTemporary),
               "g_KDNLoadManager.SetIgnoreAtUpdateInst !");

  // A broken document link: refreshed, else replaced when PDM owns it.
  if (!bAddTemporary) {
    const KDNIPsnNode_var spIPsnNode(*pspIProduct);
    KDN_CHECK_VAR(spIPsnNode);
    CATUnicodeString usPsnNodeType;
    hr = spIPsnNode->GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL);
    // A node type that cannot be read is treated like a broken link, so both lead to the refresh.
    if (FAILED(hr) || usPsnNodeType == usBROKENLINK) {
      KDNErrorUtil::ForgetError(hr);
      unsigned char bResetBrokenLinksCalled = FALSE;
      // The result of the refresh is not looked at. The node type read again afterwards decides
      // whether the link is still broken.
      KDNErrorUtil::ForgetError(RefreshBrokenLink(pspIProduct, &bResetBrokenLinksCalled));
      // The interface is asked for anew because the refresh received the product by pointer; the
      // handle obtained before it may not belong to the present product.
      const KDNIPsnNode_var spIPsnNodeAgain(*pspIProduct);
      KDN_CHECK_VAR(spIPsnNodeAgain);
      hr = spIPsnNodeAgain->GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL);
    }
    const bool bBroken = FAILED(hr) || usPsnNodeType == usBROKENLINK;
    KDNErrorUtil::ForgetError(hr);
    // A broken link that PDM may not replace is left as it is, and the instance goes on through
    // registration and properties like a sound one.
    if (bBroken && PdmOwnsInstance(spIRepNode)) {
      KDN_TRACE_LINE(LinkTrace, "('", KDNTraceUtil::GetNodeString(*pspIProduct),
                     "') -> calling ReplaceInstance on rep node '", KDNTraceUtil::GetNodeString(spIRepNode), "'");
      unsigned char bResetBrokenLinksCalled = FALSE;
      hr = ReplaceInstance(spIRepNode, pspIProduct, &usPsnNodeType, &bResetBrokenLinksCalled, NULL);
      // A replacement that reports success but leaves the type at broken link counts as failed
      // too.
      if (FAILED(hr) || usPsnNodeType == usBROKENLINK) {
        KDNErrorUtil::ForgetError(hr);
        // Only flags that the load settings switched on above are taken back; the others were not
        // set by this call.
        if (bShow) TraceIgnored(KDNPsnTreeUtil::SetShowFlag(FALSE, pspIProduct), "KDNPsnTreeUtil::SetShowFlag !");
        if (bActivate)
          TraceIgnored(KDNPsnTreeUtil::SetActivateFlag(FALSE, pspIProduct), "KDNPsnTreeUtil::SetActivateFlag !");
        KDN_TRACE_LINE(LinkTrace, "ReplaceInstance not successful, returning");
        // Returned as success, so LinkCorrespondingProdStrucNodes issues no warning for this pair
        // and still records its instance name. None of the registration or property steps below is
        // reached.
        KDN_RETURN_OK;
      }
    }
  }

  // The object's tree node; a relation is recorded for the instance.
  CATBoolean bRepresentsObject = FALSE;
  hr = spIRepNode->RepresentsPdmObjNode(&bRepresentsObject);
  KDN_CHECK_HR(hr, "spIRepNode->RepresentsPdmObjNode");
  if (!bRepresentsObject) {
    KDNIPdmNode_var spIPdmNodeOnRelation;
    hr = spIRepNode->GetPdmNode(&spIPdmNodeOnRelation, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
    const KDNIPdmRelNode_var spIPdmRelNode(spIPdmNodeOnRelation);
    KDN_CHECK_VAR(spIPdmRelNode);
    hr = g_KDNLoadManager.AddStructurePdmRelation(spIPdmRelNode, *pspIProduct);
    // A relation that cannot be recorded is traced and the link goes on, since the steps below
    // work on the object and not on the relation.
    if (FAILED(hr)) {
      KDN_TRACE_LINE(LinkTrace, "g_KDNLoadManager.AddStructurePdmRelation ! :[", ErrorMessage(hr), "]");
      KDNErrorUtil::ForgetError(hr);
    }
    CATListValCATBaseUnknown_var DirectRepChildren;
    hr = spIRepNode->GetDirectChildren(&DirectRepChildren, FALSE);
    KDN_CHECK_HR(hr, "spIRepNode->GetDirectChildren");
    // A relation node must have exactly one child, the object it leads to; with none or two the
    // object would be undefined. The list counts from 1, so entry 1 is that child.
    KDN_CHECK_ASSERT(DirectRepChildren.Size() == 1);
    spIRepNode = DirectRepChildren[1];
    KDN_CHECK_VAR(spIRepNode);
  }

  // This comes before the part number is read for the registry, so the number used from there on
  // is the one that holds after the check.
  TraceIgnored(CheckPsnNodePartNumber(spIRepNode, pspIProduct, FALSE), "KDNSyncUtil::CheckPsnNodePartNumber !");
  // A temporary node gets its instance properties from PDM in any case. For others the CATIA
  // values stay when PDM does not own the instance; the question is now put to the object node,
  // not to a relation.
  if (bAddTemporary || PdmOwnsInstance(spIRepNode)) {
    hr = SetInstCatiaPropsFromPdm(spIRepNode, pspIProduct);
    KDN_CHECK_HR(hr, "KDNSyncUtil::SetInstCatiaPropsFromPdm");
  }

  // The part number the load registry knows the product by: without it the
  // product could not be found again by an update.
  const KDNILinkToKdn_var spILinkToKdn(*pspIProduct);
  KDN_CHECK_VAR(spILinkToKdn);
  CATUnicodeString usPartNumber;
  hr = spILinkToKdn->GetCatiaPartNumberForLink(&usPartNumber, 0, NULL);
  KDN_CHECK_HR(hr, "spILinkToKdn->GetCatiaPartNumberForLink");

  // Reference-level work once per part number and run.
  if (pBomHt && pNonBomHt) {
    if (usPartNumber.GetLengthInChar() == 0) {
      KDN_TRACE_LINE(LinkTrace, "part number is '' -> FALSE");
      KDN_RETURN_OK;
    }
    // Separate tables keep the two structures apart. If "P1" occurs three times in the BOM run,
    // the first occurrence does the reference work and the other two return above the insert; the
    // first non-BOM "P1" still passes, as it is looked up in the other table.
    CATHashTabKDNHashTableStringValue* pHt = bUseBomStructure ? pBomHt : pNonBomHt;
    KDNHashTableValue* pValue = NULL;
    hr = KDNHashTableUtil::Find(usPartNumber, pHt, &pValue, TRUE);
    if (SUCCEEDED(hr) && pValue) {
      KDN_TRACE_LINE(LinkTrace, "checking '", usPartNumber, "' -> already exists -> FALSE");
      KDN_RETURN_OK;
    }
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE(LinkTrace, "checking '", usPartNumber, "' -> does not exist yet -> TRUE");
    // The number is entered before the reference work starts, so later instances of the same
    // number find it whatever the outcome of the steps below.
    hr = KDNHashTableUtil::Insert(new KDNHashTableStringValue(usPartNumber, usPartNumber), pHt, TRUE, FALSE);
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_TRACE_LINE(LinkTrace, "setting reference information ", "for part number '", usPartNumber, "'");
  TraceIgnored(g_KDNLoadManager.SetIgnoreAtUpdateRef(*pspIProduct, bAddTemporary, FALSE, FALSE),
               "g_KDNLoadManager.SetIgnoreAtUpdateRef !");
  if (bAddTemporary)
    TraceIgnored(g_KDNLoadManager.SetIsTempNode(*pspIProduct, TRUE, FALSE), "g_KDNLoadManager.SetIsTempNode !");

  KDNIPdmNode_var spIPdmNode;
  hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  // A temporary node is not registered as part or file; it goes straight on to the reference
  // properties.
  if (!bAddTemporary) {
    // In the BOM structure the node is the part and its CATIA file is a separate node that has to
    // be looked up. In the other branch the node itself is registered as the file.
    if (bUseBomStructure) {
      KDN_TRACE_LINE(LinkTrace, "'", usPartNumber, "' BOM");
      KDNErrorUtil::ForgetError(g_KDNLoadManager.AddPartPdmItem(spIPdmNode));
      unsigned char bMainFileExists = FALSE;
      KDNIRepNode_var spIRepNodeOnMainFile;
      hr = KDNRepTreeUtil::RelatedMainCatiaFileNodeExists(spIRepNode, &bMainFileExists, &spIRepNodeOnMainFile, NULL,
                                                          NULL);
      // A part without a main CATIA file is no error: it keeps its part entry, and the file,
      // auxiliary flag and design table steps are left out.
      if (SUCCEEDED(hr) && bMainFileExists && !!spIRepNodeOnMainFile) {
        KDNIPdmNode_var spIPdmNodeOnFile;
        hr = spIRepNodeOnMainFile->GetPdmNode(&spIPdmNodeOnFile, TRUE, NULL);
        KDN_CHECK_HR(hr, "spIRepNodeOnMainFile->GetPdmNode");
        KDNIPdmNode_var spIPdmNodeOnPart;
        hr = spIRepNode->GetPdmNode(&spIPdmNodeOnPart, TRUE, NULL);
        KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
        CATUnicodeString usPdmPartNumber;
        // The file is registered under the number PDM holds for the part, not under usPartNumber,
        // which was read from the CATIA product.
        hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnPart, &usPdmPartNumber, FALSE, TRUE);
        KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
        hr = g_KDNLoadManager.AddCatiaFilePdmItem(spIPdmNodeOnFile, pspIProduct, usPdmPartNumber, NULL_var,
                                                  pspILoadCtx);
        KDN_CHECK_HR(hr, "g_KDNLoadManager.AddCatiaFilePdmItem");
        hr = g_KDNLoadManager.SetPsnReferenceIsAuxFile(*pspIProduct, bIsAuxFile, CATUnicodeString(), FALSE);
        KDN_CHECK_HR(hr, "g_KDNLoadManager.SetPsnReferenceIsAuxFile");
        hr = RegisterDesignTables(spIPdmNodeOnFile);
        KDN_CHECK_HR(hr, "RegisterDesignTables");
      } else {
        KDNErrorUtil::ForgetError(hr);
      }
    } else {
      KDN_TRACE_LINE(LinkTrace, "'", usPartNumber,
                     "' Non-BOM, bIsAuxFile:'", KDNTraceUtil::GetBooleanString(bIsAuxFile), "'");
      CATUnicodeString usPdmPartNumber;
      hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &usPdmPartNumber, FALSE, TRUE);
      KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
      // If CATIA holds "A" and PDM holds "B", an auxiliary file is registered under "B" and any
      // other file under "A".
      hr = g_KDNLoadManager.AddCatiaFilePdmItem(spIPdmNode, pspIProduct, bIsAuxFile ? usPdmPartNumber : usPartNumber,
                                                NULL_var, pspILoadCtx);
      KDN_CHECK_HR(hr, "g_KDNLoadManager.AddCatiaFilePdmItem");
      unsigned char bFatherIs2DCatProduct = FALSE;
      hr = KDNPsnTreeUtil::FatherIs2DCatProduct(*pspIProduct, &bFatherIs2DCatProduct);
      KDN_CHECK_HR(hr, "KDNPsnTreeUtil::FatherIs2DCatProduct");
      bool bRecordAuxFile = true;
      if (bFatherIs2DCatProduct) {
        // A document that a part holds is no auxiliary file of the 2D CATProduct.
        CATUnicodeString usPartToFileRelType;
        hr = KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &usPartToFileRelType);
        KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmRelationType");
        const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
        KDN_CHECK_VAR(spIPdmObjNode);
        CATListValCATBaseUnknown_var PartRels, Parts;
        hr = spIPdmObjNode->GetLeftNodes(usPartToFileRelType, &PartRels, &Parts, ALL_NODES, TRUE,
                                         CATListValCATUnicodeString(), FALSE);
        KDN_CHECK_HR(hr, "spIPdmObjNode->GetLeftNodes");
        // One part holding the document gives a size of 1 and the flag is not recorded; a size of
        // 0 records it. Below any other father the flag is recorded without this search.
        bRecordAuxFile = Parts.Size() == 0;
      }
      if (bRecordAuxFile) {
        hr = g_KDNLoadManager.SetPsnReferenceIsAuxFile(*pspIProduct, bIsAuxFile, CATUnicodeString(), FALSE);
        KDN_CHECK_HR(hr, "g_KDNLoadManager.SetPsnReferenceIsAuxFile");
      }
      hr = RegisterDesignTables(spIPdmNode);
      KDN_CHECK_HR(hr, "RegisterDesignTables");
    }
  }

  CATListValCATUnicodeString AttrNames, CatiaValues, PdmValues;
  const unsigned char bReset = FALSE;
  // No father's part number read earlier is handed on: registering the CATIA
  // file above may have renamed every product of the old part number, the
  // father included, and the parent check must compare with the name it has
  // now.
  hr = SetRefCatiaPropsFromPdm(spIRepNode, pspIProduct, &AttrNames, &CatiaValues, &PdmValues, NULL, bReset);
  KDN_CHECK_HR(hr, "KDNSyncUtil::SetRefCatiaPropsFromPdm");
  KDN_RETURN_OK;
}

// The two lists are parallel: entry i of one belongs to entry i of the other. A failed link costs
// only its own pair, while an empty entry or a failure after the link ends the whole loop.
HRESULT KDNSyncUtil::LinkCorrespondingProdStrucNodes(KDNILoadCtx_var* pspILoadCtx,
                                                     CATHashTabKDNHashTableStringValue* pBomHt,
                                                     CATHashTabKDNHashTableStringValue* pNonBomHt,
                                                     const CATListValCATBaseUnknown_var& FittingKdnRelNodes,
                                                     const CATListValCATBaseUnknown_var& FittingPsnNodes,
                                                     unsigned char bAddTemporary,
                                                     const unsigned char& bUseBomStructure) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::LinkCorrespondingProdStrucNodes");
  KDN_CHECK_ASSERT(FittingKdnRelNodes.Size() == FittingPsnNodes.Size());
  // True only when this run is non-BOM in a session that uses the BOM part structure. In a session
  // without that structure the same non-BOM run gives FALSE for all its pairs.
  const unsigned char bIsAuxFile = !bUseBomStructure && KDNPdmSessionUtil::UseBomPartStructure();
  for (int i = 1; i <= FittingKdnRelNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(FittingKdnRelNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    CATIProduct_var spIProduct(FittingPsnNodes[i]);
    KDN_CHECK_VAR(spIProduct);
    HRESULT hr = LinkKdnAndPsnNodes(pspILoadCtx, &spIRepNode, &spIProduct, pBomHt, pNonBomHt, bUseBomStructure,
                                    bIsAuxFile, bAddTemporary);
    if (FAILED(hr)) {
      KDN_TRACE_LINE("KDNSyncUtil::LinkCorrespondingProdStrucNodes -> ", "LinkKdnAndPsnNodes !");
      const CATUnicodeString usMessage = ErrorMessage(hr);
      if (usMessage.GetLengthInChar() > 0)
        KDN_TRACE_LINE("KDNSyncUtil::LinkCorrespondingProdStrucNodes -> ", "-> usNlsMsg:[", usMessage, "]");
      // Message and warning are made while the error of hr is still at hand; hr is given up only
      // afterwards. A warning that cannot be issued does not stop the loop either.
      KDNErrorUtil::ForgetError(KDNSyncUtilLocal::ReportFailedLink(spIProduct, spIRepNode, hr));
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    CATIProduct_var spIProductInParentContext;
    hr = KDNPsnTreeUtil::GetInstanceInParentContext(spIProduct, &spIProductInParentContext);
    KDN_CHECK_HR(hr, "KDNPsnTreeUtil::GetInstanceInParentContext");
    const KDNIPsnNode_var spIPsnNodeInParentContext(spIProductInParentContext);
    KDN_CHECK_VAR(spIPsnNodeInParentContext);
    // Recorded after the link, because replacing the instance or writing its PDM properties there
    // can still change it.
    hr = spIPsnNodeInParentContext->SetOriginalInstanceName();
    KDN_CHECK_HR(hr, "spIPsnNodeInParentContext->SetOriginalInstanceName");
  }
  KDN_RETURN_OK;
}
