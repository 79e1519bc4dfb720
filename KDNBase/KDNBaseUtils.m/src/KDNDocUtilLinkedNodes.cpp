// The CATIA document services: the loaded product nodes a document links to.

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmWindow.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrCATDocument.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNCatiaLinkInfo.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSpecialLinkInfo.h"
#include "KDNTraceUtil.h"

// Gathers the root products of the documents that pDoc links to and that are in the CATIA session,
// opening some CATParts on request. It works in three stages: GetCatiaLinks reads the links, one
// of two look-ups turns them into candidates, and the optional filters decide which candidates
// reach the output list. With bFromPdmFileNodes the look-up goes from the PDM file nodes by part
// number, otherwise it goes by file path. A link that leads to no loaded product is traced and
// skipped, so a short or empty list is still a success.
HRESULT KDNDocUtil::GetLinkedPsnNodesInSession(
    CATDocument *pDoc, CATListValCATBaseUnknown_var *pLoaded3DPsnNodesInSession,
    unsigned char bFromPdmFileNodes, unsigned char bOnlyWithWindow,
    unsigned char bOnlyModified, const unsigned char &bLoadNewCATParts,
    const unsigned char &bNoReadOnlyFilter) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetLinkedPsnNodesInSession");
  KDN_CHECK_ASSERT(pDoc != NULL);
  KDN_CHECK_ASSERT(pLoaded3DPsnNodesInSession != NULL);

  // The caller's bNoReadOnlyFilter wins: when it is set, the setting is not even read. The lists
  // count from 1, so the size is tested before Values[1], and only the exact text "true" switches
  // the filter on.
  unsigned char bReadOnlyFilter = FALSE;
  if (!bNoReadOnlyFilter) {
    CATListValCATUnicodeString Values;
    if (KDNSchemaUtil::SettingExists("IgnoreReadOnlyDocsAtUpdate", &Values,
                                     TRUE) &&
        Values.Size() > 0 && Values[1] == "true")
      bReadOnlyFilter = TRUE;
  }
  // Emptied before the links are read, so a failure further down cannot leave entries of an
  // earlier call in the list.
  pLoaded3DPsnNodesInSession->RemoveAll();

  KDNCatiaLinkInfo CatiaLinkInfo;
  CATListValCATBaseUnknown_var PdmFileNodes;
  // The final FALSE makes GetCatiaLinks drop "ProductStructure" and "DesignTable" links when it
  // reads the pointed documents, so they yield no candidates here.
  HRESULT hr = GetCatiaLinks(pDoc, &CatiaLinkInfo, &PdmFileNodes, TRUE, FALSE);
  KDN_CHECK_HR(hr, "GetCatiaLinks");
  KDN_TRACE_LINE("KDNDocUtil::GetLinkedPsnNodesInSession -> ", "pDoc:'",
                 pDoc->DisplayName(),
                 "', CatiaLinkInfo:", CatiaLinkInfo.ToString());
  if (KDNDebugUtil::IsTraceOn())
    KDNTraceUtil::PrintNodeStrings(PdmFileNodes, "PdmFileNodes:", TRUE, FALSE,
                                   FALSE, FALSE, CATListValCATUnicodeString());

  // Collected once, ahead of the loop, and handed to each GetPsnDocumentInSession call below.
  CATListPtrCATDocument PsnDocuments;
  hr = GetPsnDocumentsInSession(&PsnDocuments, TRUE, TRUE, FALSE);
  KDN_CHECK_HR(hr, "GetPsnDocumentsInSession");

  CATListValCATBaseUnknown_var Candidates;
  if (bFromPdmFileNodes) {
    for (int i = 1; i <= PdmFileNodes.Size(); i++) {
      const KDNIPdmNode_var spIPdmNodeOnFile(PdmFileNodes[i]);
      KDN_CHECK_VAR(spIPdmNodeOnFile);
      CATUnicodeString usPartNumber;
      hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnFile, &usPartNumber,
                                                  FALSE, TRUE);
      KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
      CATIProduct_var spIProductOnRoot;
      hr = GetPsnDocumentInSession(usPartNumber, &spIProductOnRoot, NULL,
                                   &PsnDocuments);
      // The result code is dropped whether the look-up worked or not; the handle alone tells if
      // the part is loaded.
      KDNErrorUtil::ForgetError(hr);
      if (!spIProductOnRoot) {
        KDN_TRACE_LINE("KDNDocUtil::GetLinkedPsnNodesInSession -> '",
                       usPartNumber, "' is not loaded -> continue");
        continue;
      }
      Candidates.Append(spIProductOnRoot);
    }
  } else {
    CATListValCATUnicodeString FilePaths;
    hr = CatiaLinkInfo.GetFilePaths(&FilePaths);
    KDN_CHECK_HR(hr, "CatiaLinkInfo.GetFilePaths");
    for (int i = 1; i <= FilePaths.Size(); i++) {
      const CATUnicodeString &usPath = FilePaths[i];
      KDN_TRACE_LINE("KDNDocUtil::GetLinkedPsnNodesInSession -> file path ", i,
                     "/", FilePaths.Size(), ": '", usPath, "'");
      CATDocument *pLinkedDoc = NULL;
      hr = CATDocumentServices::GetDocumentInSession(usPath, pLinkedDoc);
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        pLinkedDoc = NULL;
      }
      // Only a CATPart that is not in the session can be opened here, and only if the caller asked
      // for it. A missing "Frame.CATProduct" goes straight to the "not in session" exit below.
      if (pLinkedDoc == NULL && bLoadNewCATParts &&
          KDNFileUtil::FileHasExtension(usPath, "CATPart")) {
        CATUnicodeString usFileName, usPdmFileObjInfo;
        hr = KDNFileUtil::GetFileNameFromPathString(usPath, &usFileName);
        KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
        hr = KDNInfoUtil::GetPdmFileObjInfo(usFileName, &usPdmFileObjInfo);
        KDN_CHECK_HR(hr, "KDNInfoUtil::GetPdmFileObjInfo");
        KDN_TRACE("FileName:' ", usFileName, "', usPdmFileObjInfo:'",
                  usPdmFileObjInfo, "'");
        KDNIPdmNode_var spIPdmNodeOnFile;
        // The registry is keyed either by file name or by PDM object name, depending on the
        // session setting. DocLinksRegistryFileNode makes the same choice, but must also test the
        // extension, which is already known to be CATPart here.
        if (KDNPdmSessionUtil::IndependentNativeFileName())
          hr = g_KDNLoadManager.GetPdmFileForFileName(
              NULL_var, usFileName, &spIPdmNodeOnFile, LINK_INFO_DEFAULT);
        else
          hr = g_KDNLoadManager.GetPdmFileForPdmObjName(
              NULL_var, usPdmFileObjInfo, &spIPdmNodeOnFile, FALSE,
              LINK_INFO_DEFAULT);
        if (FAILED(hr)) {
          KDNErrorUtil::ForgetError(hr);
          spIPdmNodeOnFile = NULL_var;
        }
        // "New" means that the registry knows no PDM file node for the part. If it knows one, the
        // file is not opened, pLinkedDoc stays NULL and the next test skips the link.
        if (!spIPdmNodeOnFile) {
          hr = CATDocumentServices::OpenDocument(usPath, pLinkedDoc, FALSE);
          if (FAILED(hr) || pLinkedDoc == NULL) {
            KDNErrorUtil::ForgetError(hr);
            KDN_TRACE_LINE("KDNDocUtil::GetLinkedPsnNodesInSession -> ",
                           "cannot load, continuing");
            continue;
          }
        }
      }
      if (pLinkedDoc == NULL) {
        KDN_TRACE_LINE("KDNDocUtil::GetLinkedPsnNodesInSession -> ",
                       "not in session, continuing");
        continue;
      }
      CATIProduct_var spIProductOnRoot;
      hr = GetDocumentRootProduct(*pLinkedDoc, &spIProductOnRoot);
      if (FAILED(hr) || !spIProductOnRoot) {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE_LINE("KDNDocUtil::GetLinkedPsnNodesInSession -> ",
                       "GetDocumentRootProduct not successful, continuing");
        continue;
      }
      Candidates.Append(spIProductOnRoot);
    }
  }
  if (Candidates.Size() == 0)
    KDN_RETURN_OK;

  // The filters add up: a candidate must pass each one that is switched on. Candidates are not
  // compared with each other, so a product reached through two links is appended twice.
  for (int i = 1; i <= Candidates.Size(); i++) {
    const CATIProduct_var spIProductInSession(Candidates[i]);
    KDN_CHECK_VAR(spIProductInSession);
    if (bOnlyWithWindow) {
      CATFrmWindow *pFrmWindow = NULL;
      hr = GetFirstWindowPtr(spIProductInSession, &pFrmWindow);
      // A failed window look-up counts as "no window" and only drops this candidate. The modified
      // and edit-right queries below are treated differently: their failures go through
      // KDN_CHECK_HR instead of being forgotten.
      if (FAILED(hr) || pFrmWindow == NULL) {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE_LINE(
            "KDNDocUtil::GetLinkedPsnNodesInSession -> the window of '",
            KDNTraceUtil::GetNodeString(spIProductInSession),
            "' is not opened -> continue");
        continue;
      }
    }
    if (bOnlyModified) {
      const KDNIPsnNode_var spIPsnNodeInSession(spIProductInSession);
      KDN_CHECK_VAR(spIPsnNodeInSession);
      CATBoolean bModified = FALSE;
      hr = spIPsnNodeInSession->DocumentIsDirty(&bModified);
      KDN_CHECK_HR(hr, "spIPsnNodeInSession->DocumentIsDirty");
      KDN_TRACE_LINE(
          "KDNDocUtil::GetLinkedPsnNodesInSession -> '",
          KDNTraceUtil::GetNodeString(spIProductInSession),
          "' modified:", KDNTraceUtil::GetBooleanString(bModified ? 1 : 0));
      if (!bModified) {
        KDN_TRACE_LINE("KDNDocUtil::GetLinkedPsnNodesInSession -> '",
                       KDNTraceUtil::GetNodeString(spIProductInSession),
                       "' is not modified -> continue");
        continue;
      }
    }
    if (bReadOnlyFilter) {
      const KDNILinkToKdn_var spILinkToKdnOnPsnNodeInSession(
          spIProductInSession);
      KDN_CHECK_VAR(spILinkToKdnOnPsnNodeInSession);
      CATBoolean bExists = FALSE;
      KDNIPdmNode_var spIPdmNodeOnFile;
      hr = spILinkToKdnOnPsnNodeInSession->CatiaFilePdmNodeExists(
          &bExists, &spIPdmNodeOnFile, FALSE);
      KDN_CHECK_HR(hr,
                   "spILinkToKdnOnPsnNodeInSession->CatiaFilePdmNodeExists");
      // Without a PDM file node there is no edit right to ask for, so the candidate passes. With
      // the filter on, a part not yet in PDM is therefore kept, while one whose node refuses
      // editing is dropped.
      if (bExists) {
        KDN_CHECK_ASSERT(spIPdmNodeOnFile);
        unsigned char bEditAllowed = FALSE;
        hr = KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNodeOnFile,
                                                 &bEditAllowed, TRUE);
        KDN_CHECK_HR(hr, "KDNInfoUtil::PdmObjectIsEditAllowed");
        if (!bEditAllowed) {
          KDN_TRACE("PDM node '", KDNTraceUtil::GetNodeString(spIPdmNodeOnFile),
                    "' is read-only, continuing");
          continue;
        }
      }
    }
    pLoaded3DPsnNodesInSession->Append(spIProductInSession);
  }
  KDN_RETURN_OK;
}
