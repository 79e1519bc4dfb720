// The tree synchronisation: the PDM values of a linked product's reference.
// The PDM object that carries them is found, a document the server marked as
// reconnected is saved again into the exchange folder under its PDM file
// name, and the reference properties and, where the schema asks for it, the
// read-only state are applied. Also the set of reference products already
// synchronised in full during one load.

#include "KDNSyncUtil.h"

#include "CATDocument.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNMessageUtil.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncUtilLocal.h"
#include "KDNTraceUtil.h"

// Applies the PDM values to a product's reference, starting from whichever PDM node the product is
// linked to. SetRefCatiaPropsFromPdm takes that node from the rep node or from the product's own
// link, SetPdmInformationToPsnFileNode takes the file node, and both pass it to
// CheckCatiaReferenceProperties. That method resolves a relation to its object, writes the
// properties and then saves a reconnected document. The static table defined here outlives a
// single call, so ResetProcessedRefProdsHashtable has to empty it between loads.
CATHashTabKDNHashTableCatBaseUnknownValue* KDNSyncUtil::m_ProcessedRefProdsHt =
    new CATHashTabKDNHashTableCatBaseUnknownValue(KDNHashTableCatBaseUnknownValue::Hash,
                                                  KDNHashTableCatBaseUnknownValue::Compare,
                                                  KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));

namespace {

// The file name under which a reconnected reference is saved: that of the
// part's first related CATIA file that is no drawing, or the object's own
// (empty when there is none or it cannot be read).
HRESULT SyncReconnectedFileName(const KDNIPdmNode_var& spIPdmNodeOnRefObjNode, CATUnicodeString* pusFileName) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::CheckCatiaReferenceProperties");
  CATUnicodeString usPdmClass;
  HRESULT hr = spIPdmNodeOnRefObjNode->GetPdmClass(&usPdmClass);
  KDN_CHECK_HR(hr, "spIPdmNodeOnRefObjNode->GetPdmClass");
  unsigned char bIsPart = FALSE;
  hr = KDNSchemaUtil::IsPartType(usPdmClass, &bIsPart);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::IsPartType");

  KDNIPdmNode_var spIPdmNodeWithFileName;
  // A part takes its file name from a related file, so the part-to-file relation is followed; any
  // other object supplies its own name.
  if (bIsPart) {
    CATUnicodeString usRelationType;
    hr = KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &usRelationType);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmRelationType");
    const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNodeOnRefObjNode);
    KDN_CHECK_VAR(spIPdmObjNode);
    CATListValCATBaseUnknown_var Relations, Objects;
    hr = spIPdmObjNode->GetRightNodes(usRelationType, &Relations, &Objects, ALL_NODES, FALSE,
                                      CATListValCATUnicodeString(), FALSE);
    KDN_CHECK_HR(hr, "spIPdmObjNode->GetRightNodes");
    // The list counts from 1, and the second condition ends the loop at the first hit. With a
    // drawing, model A and model B in that order, i = 1 is passed over, i = 2 selects model A, and
    // model B is not looked at.
    for (int i = 1; i <= Objects.Size() && !spIPdmNodeWithFileName; i++) {
      const KDNIPdmObjNode_var spIPdmObjNodeOnFile(Objects[i]);
      KDN_CHECK_VAR(spIPdmObjNodeOnFile);
      CATUnicodeString usFileClass;
      hr = spIPdmObjNodeOnFile->GetPdmClass(&usFileClass);
      KDN_CHECK_HR(hr, "spIPdmObjNodeOnFile->GetPdmClass");
      unsigned char bIsDrawing = FALSE;
      hr = KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATDRAWING, usFileClass, &bIsDrawing);
      KDN_CHECK_HR(hr, "KDNPdmSessionUtil::IsCatiaFileClass");
      if (!bIsDrawing) spIPdmNodeWithFileName = spIPdmObjNodeOnFile;
    }
  } else {
    spIPdmNodeWithFileName = spIPdmNodeOnRefObjNode;
  }
  // A part with no files, or with drawings alone, is no error: the name stays empty and the caller
  // falls back to the part number.
  if (!spIPdmNodeWithFileName) KDN_RETURN_OK;
  hr = spIPdmNodeWithFileName->GetKdnInfoAttr(KDNPdmSessionUtil::GetFileNameAttr(), pusFileName, TRUE, NULL, TRUE);
  // An unreadable name is handled like a missing one; it is blanked so that the caller's test for
  // an empty name takes effect.
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "spIPdmNodeWithFileName->GetKdnInfoAttr");
    *pusFileName = "";
  }
  KDN_RETURN_OK;
}

// The name a reconnected document is saved under comes from PDM: one entry
// of the exchange folder, and never a file there that is not the document's
// own and that the user changed or that is no recorded download.
HRESULT SyncCheckReconnectTarget(CATDocument* pDocument, const CATUnicodeString& usFileName) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::CheckCatiaReferenceProperties");
  // The name is checked before a path is formed from it, and a rejected name ends the reconnection
  // with that error.
  HRESULT hr = KDNFileUtil::CheckNameFromOutside(usFileName, __FILE__, __LINE__);
  if (FAILED(hr)) return hr;
  CATUnicodeString usTargetPath, usTargetName, usOwnName;
  hr = KDNFileUtil::CreateExMapFilePath(usFileName, &usTargetPath);
  KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
  // The extension has to be in place before the path is compared with the document's storage path
  // and before the folder is searched, since both work on full file names.
  hr = KDNFileUtil::AddFileExtensionIfNecessary(pDocument, &usTargetPath, CATUnicodeString());
  KDN_CHECK_HR(hr, "KDNFileUtil::AddFileExtensionIfNecessary");
  // Saving a document onto its own file is allowed even if the user changed that file, so this
  // test stands before the lookup.
  if (usTargetPath == pDocument->StorageName()) KDN_RETURN_OK;
  hr = KDNFileUtil::GetFileNameFromPathString(usTargetPath, &usTargetName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
  unsigned char bExists = FALSE, bModified = FALSE;
  hr = KDNFileUtil::FileExistsInExMap(usTargetName, &bExists, &bModified);
  KDN_CHECK_HR(hr, "KDNFileUtil::FileExistsInExMap");
  // Three cases: no file of that name passes, an unchanged download passes and may be replaced,
  // and a file reported as modified goes on to the error below.
  if (!bExists || !bModified) KDN_RETURN_OK;
  KDN_TRACE("'", usTargetName, "' is in the exchange folder and not an unchanged download -> not replaced");
  // The document's present name is needed for the error message alone.
  hr = KDNFileUtil::GetFileNameFromPathString(pDocument->StorageName(), &usOwnName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
  KDN_RETURN_ERROR(KDNMessageUtil::CannotSaveInExMapExistingFileError(usOwnName, usTargetName));
}

}  // namespace

// Turns a node of either kind into the object that carries the reference's values: a relation node
// yields the object on its right side, any other node yields itself. A relation without a right
// object fails at the final check, so on success the result is not null.
HRESULT KDNSyncUtil::GetPdmReferenceObjectNode(const KDNIPdmNode_var& spIPdmNode,
                                               KDNIPdmNode_var* pspIPdmNodeOnRefObjNode) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::GetPdmReferenceObjectNode");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pspIPdmNodeOnRefObjNode != NULL);
  const KDNIPdmRelNode_var spIPdmRelNode(spIPdmNode);
  // The conversion gives a null handle when the node does not support the relation interface,
  // which is how the two kinds are told apart.
  if (!!spIPdmRelNode) {
    KDNIPdmObjNode_var spIPdmObjNodeOnRight;
    const HRESULT hr = spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnRight);
    KDN_CHECK_HR(hr, "spIPdmRelNode->GetRightObject");
    *pspIPdmNodeOnRefObjNode = spIPdmObjNodeOnRight;
  } else {
    *pspIPdmNodeOnRefObjNode = spIPdmNode;
  }
  KDN_CHECK_VAR(*pspIPdmNodeOnRefObjNode);
  KDN_RETURN_OK;
}

// Takes a relation or an object node and works on the object behind it. The properties are written
// first, so that a reconnected document is saved with the new values already in it. Without the
// reconnected marker the method ends after the properties; with it, an error in finding the name,
// checking the target or saving is returned to the caller.
HRESULT KDNSyncUtil::CheckCatiaReferenceProperties(KDNIPdmNode_var spIPdmNode, CATIProduct_var* pspIProductOnPsnNode) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::CheckCatiaReferenceProperties");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pspIProductOnPsnNode != NULL);
  KDN_CHECK_VAR(*pspIProductOnPsnNode);

  KDNIPdmNode_var spIPdmNodeOnRefObjNode;
  HRESULT hr = GetPdmReferenceObjectNode(spIPdmNode, &spIPdmNodeOnRefObjNode);
  KDN_CHECK_HR(hr, "KDNSyncUtil::GetPdmReferenceObjectNode");

  hr = SetReferenceProperties(spIPdmNodeOnRefObjNode, pspIProductOnPsnNode);
  // A property that cannot be set does not stop the reconnection, so the failure is traced and the
  // method goes on.
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNSyncUtil::SetReferenceProperties");
    KDN_TRACE_LINE("KDNSyncUtil::CheckCatiaReferenceProperties -> SetReferenceProperties !");
  }

  // A missing or unreadable marker counts as not reconnected.
  static const CATUnicodeString s_usReconnectedName("KdnReconnected");
  CATBoolean bReconnected = FALSE, bExists = FALSE;
  hr = spIPdmNodeOnRefObjNode->GetKdnInfoAttr(s_usReconnectedName, &bReconnected, FALSE, &bExists);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || !bExists || !bReconnected) KDN_RETURN_OK;

  const CATIProduct_var spReferenceProduct = (*pspIProductOnPsnNode)->GetReferenceProduct();
  KDN_CHECK_VAR(spReferenceProduct);
  const CATUnicodeString usPartNumber = spReferenceProduct->GetPartNumber();
  // The part number must not be empty, because it serves both to find the document and as the
  // substitute file name.
  KDN_CHECK_ASSERT(usPartNumber != "");

  CATUnicodeString usFileName;
  hr = SyncReconnectedFileName(spIPdmNodeOnRefObjNode, &usFileName);
  if (FAILED(hr)) return hr;
  // For example, with no usable file name in PDM and the part number "A-100", the document is
  // saved under "A-100".
  if (usFileName == "") usFileName = usPartNumber;

  CATDocument* pDocument = NULL;
  hr = KDNDocUtil::RvqGetDocForProduct(spReferenceProduct, usPartNumber, &pDocument);
  KDN_CHECK_HR(hr, "KDNDocUtil::RvqGetDocForProduct");
  KDN_CHECK_ASSERT(pDocument != NULL);
  // This has to come before the save, which could otherwise replace a changed file that belongs to
  // another document.
  hr = SyncCheckReconnectTarget(pDocument, usFileName);
  if (FAILED(hr)) return hr;
  KDN_TRACE("'", KDNTraceUtil::GetNodeString(spReferenceProduct), "' is reconnected -> saved as '", usFileName, "'");
  hr = KDNDocUtil::SaveCatDocInExMapAs(pDocument, usFileName, CATUnicodeString(), CATUnicodeString(), NULL, FALSE,
                                       NULL, NULL, CATUnicodeString());
  KDN_CHECK_HR(hr, "KDNDocUtil::SaveCatDocInExMapAs");
  // Set after the save, so that the document still counts as changed although it has just been
  // written.
  pDocument->SetDirty(TRUE);
  // Reached after a successful save only, so the parameter is not set for a reconnection that
  // failed on the way.
  hr = KDNGlobVarsUtil::SetUpdateParameter("Reconnected", "true", "KDNSyncUtil::CheckCatiaReferenceProperties");
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::SetUpdateParameter");
  KDN_RETURN_OK;
}

// The rep node may be null; the PDM node is then found through the product's link. The four lists
// receive the recorded differences through GetRefCatiaAttrInformation, where each may be null, and
// bReset empties the record after copying. Failures of the part number check and of the read-only
// update are traced and do not fail the call.
HRESULT KDNSyncUtil::SetRefCatiaPropsFromPdm(const KDNIRepNode_var& spIRepNode, CATIProduct_var* pspIProductOnPsnNode,
                                             CATListValCATUnicodeString* pAttrNames,
                                             CATListValCATUnicodeString* pCatiaValues,
                                             CATListValCATUnicodeString* pPdmValues,
                                             CATListValCATBaseUnknown_var* pProducts, const unsigned char& bReset) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::SetRefCatiaPropsFromPdm");
  KDN_CHECK_ASSERT(pspIProductOnPsnNode != NULL);
  KDN_CHECK_VAR(*pspIProductOnPsnNode);

  HRESULT hr = CheckParentPartNumber(*pspIProductOnPsnNode, spIRepNode);
  KDN_CHECK_HR_TRACE(hr, "KDNSyncUtil::CheckParentPartNumber");

  KDNIPdmNode_var spIPdmNode;
  if (!!spIRepNode) {
    hr = spIRepNode->GetPdmNode(&spIPdmNode, FALSE, NULL);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  } else {
    const KDNILinkToKdn_var spILinkToKdn(*pspIProductOnPsnNode);
    KDN_CHECK_VAR(spILinkToKdn);
    CATBoolean bLinked = FALSE;
    // With the BOM part structure the product is linked to a product structure node, otherwise to
    // the node of its CATIA file.
    if (KDNPdmSessionUtil::UseBomPartStructure()) {
      hr = spILinkToKdn->ProdStrucPdmNodeExists(&bLinked, &spIPdmNode, NULL);
      KDN_CHECK_HR(hr, "spILinkToKdn->ProdStrucPdmNodeExists");
    } else {
      hr = spILinkToKdn->CatiaFilePdmNodeExists(&bLinked, &spIPdmNode, FALSE);
      KDN_CHECK_HR(hr, "spILinkToKdn->CatiaFilePdmNodeExists");
    }
    // An unlinked product is a success, but one that returns before the lists are filled: they
    // stay as the caller passed them, and bReset has no effect.
    if (!bLinked || !spIPdmNode) {
      KDN_TRACE("'", KDNTraceUtil::GetNodeString(*pspIProductOnPsnNode), "' is not linked to PDM -> nothing to set");
      KDN_RETURN_OK;
    }
  }

  hr = CheckCatiaReferenceProperties(spIPdmNode, pspIProductOnPsnNode);
  KDN_CHECK_HR(hr, "KDNSyncUtil::CheckCatiaReferenceProperties");
  // Must follow the check above, which is what records the differences. Without a reset the lists
  // also hold what earlier calls recorded.
  hr = GetRefCatiaAttrInformation(pAttrNames, pCatiaValues, pPdmValues, pProducts, bReset);
  KDN_CHECK_HR(hr, "KDNSyncUtil::GetRefCatiaAttrInformation");

  if (KDNSchemaUtil::SetReadOnlyFlagIsSet()) {
    if (!!spIPdmNode) {
      KDNIPdmNode_var spIPdmNodeOnObject;
      // The read-only update needs an object node, while spIPdmNode may still be a relation, so it
      // is resolved again here.
      hr = GetPdmReferenceObjectNode(spIPdmNode, &spIPdmNodeOnObject);
      KDN_CHECK_HR(hr, "KDNSyncUtil::GetPdmReferenceObjectNode");
      const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNodeOnObject);
      KDN_CHECK_VAR(spIPdmObjNode);
      hr = UpdateCatDocReadOnlyFlag(spIPdmObjNode, pspIProductOnPsnNode);
      // The properties are already applied at this point, so a failure here is traced and not
      // returned.
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "KDNSyncUtil::UpdateCatDocReadOnlyFlag");
        KDN_TRACE_LINE("KDNSyncUtil::SetRefCatiaPropsFromPdm -> UpdateCatDocReadOnlyFlag !");
      }
    } else {
      KDN_TRACE_LINE("KDNSyncUtil::SetRefCatiaPropsFromPdm -> spIPdmNode == NULL_var -> cannot set read-only attribute !");
    }
  }
  KDN_RETURN_OK;
}

// Expects a product whose CATIA file node exists: a missing link is an assertion failure here,
// whereas SetRefCatiaPropsFromPdm accepts it as nothing to do. The file link is used whatever the
// part structure mode, and neither the read-only state nor the list of differences is handled.
HRESULT KDNSyncUtil::SetPdmInformationToPsnFileNode(CATIProduct_var* pspIProduct) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::SetPdmInformationToPsnFileNode");
  KDN_CHECK_ASSERT(pspIProduct != NULL);
  KDN_CHECK_VAR(*pspIProduct);
  const KDNILinkToKdn_var spILinkToKdn(*pspIProduct);
  KDN_CHECK_VAR(spILinkToKdn);
  CATBoolean bCatiaFilePdmNodeExists = FALSE;
  KDNIPdmNode_var spIPdmNodeOnFile;
  HRESULT hr = spILinkToKdn->CatiaFilePdmNodeExists(&bCatiaFilePdmNodeExists, &spIPdmNodeOnFile, FALSE);
  KDN_CHECK_HR(hr, "spILinkToKdn->CatiaFilePdmNodeExists");
  KDN_CHECK_ASSERT(bCatiaFilePdmNodeExists);
  hr = CheckCatiaReferenceProperties(spIPdmNodeOnFile, pspIProduct);
  KDN_CHECK_HR(hr, "KDNSyncUtil::CheckCatiaReferenceProperties");
  KDN_RETURN_OK;
}

// Clears the two records kept during a load together. If emptying the table fails, that is traced
// and the refreshed documents are forgotten all the same.
HRESULT KDNSyncUtil::ResetProcessedRefProdsHashtable() {
  KDN_DEBUG_SCOPE("KDNSyncUtil::ResetProcessedRefProdsHashtable");
  const HRESULT hr = KDNHashTableUtil::RemoveAll(m_ProcessedRefProdsHt, TRUE);
  KDN_CHECK_HR_TRACE(hr, "KDNHashTableUtil::RemoveAll");
  KDNSyncForgetRefreshedDocuments();
  KDN_RETURN_OK;
}
