// The PDM file data of an update: what the update nodes send before and
// after the upload (CATIA-file objects, products and their links, catalog
// identifiers), sent synchronously or on the session's asynchronous request,
// and the answer read back into the PDM graph and the CATIA file attributes.

#include "CATDocument.h"
#include "CATIDOMDocument.h"
#include "CATIProduct.h"
#include "CATListValKDNCatiaLinkInfo.h"
#include "CATTime.h"
#include "KDNCatiaLinkInfo.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTablePsnNodeForUpdateValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNIAsyncPdmRequest.h"
#include "KDNICommunicationServices.h"
#include "KDNIGlobal.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNIUpdatePdmMgr.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNSchemaUtil.h"
#include "KDNUpdateUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// This text and the next one name the two phases. Callers pass them in as the information string,
// which is also handed on with the request. The first turns on the skipping of unchanged products,
// the second allows the process check. Any other string gets neither, so the caller's text has to
// match exactly.
const char* const kFileDataBeforeUpload = "UpdateBeforeFileUpload";
const char* const kFileDataAfterUpload = "UpdateAfterFileUpload";
// Given as the action both to a newly created asynchronous request and to one that is taken over,
// so that both carry the same name.
const char* const kFileDataAction = "UpdatePdmFileData";

// A string table of the medium size class, its values deleted when it goes.
class FileDataStringTable {
 public:
  FileDataStringTable() : m_Ht(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, Size()) {}
  ~FileDataStringTable() { KDNHashTableUtil::RemoveAll(&m_Ht, 1); }
  // The destructor empties the table it holds, so an instance must stay the only owner of its
  // values. That is why copying is ruled out.
  FileDataStringTable(const FileDataStringTable&) = delete;
  FileDataStringTable& operator=(const FileDataStringTable&) = delete;
  CATHashTabKDNHashTableStringValue& Get() { return m_Ht; }

 private:
  // Static, because it supplies a constructor argument before the table member exists. An
  // initialiser cannot hand back an HRESULT, so a size of zero or less is reported by throwing,
  // before a table is built with it.
  static int Size() {
    const int iSize = KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM);
    KDN_CHECK_ASSERT_THROW(KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM) > 0);
    return iSize;
  }
  CATHashTabKDNHashTableStringValue m_Ht;
};

// Enters the PDM key of the node into the table of keys taken (key and value
// the key) unless it is there; a failure is only traced.
void FileDataTakeKey(const KDNIPdmNode_var& spIPdmNode, CATHashTabKDNHashTableStringValue* pKeysTaken) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::UpdatePdmFileData");
  const CATUnicodeString usKey = spIPdmNode->GetPdmKey();
  CATUnicodeString usTaken;
  // A failed lookup is the normal answer for a key that is not there yet. Its error is dropped at
  // once so that it does not linger as the last error of a call that went well.
  const HRESULT hrFound = KDNHtUtil::GetValue(*pKeysTaken, usKey, &usTaken, FALSE);
  KDNErrorUtil::ForgetError(hrFound);
  if (SUCCEEDED(hrFound)) return;
  const HRESULT hr = KDNHtUtil::SetValue(usKey, usKey, pKeysTaken, TRUE);
  KDN_CHECK_HR_TRACE(hr, "KDNHtUtil::SetValue");
}

// Whether the product node's document is a multishape shape other than the
// root product of its own document: then its file's time is recorded after
// the upload.
HRESULT FileDataIsMultishapeShape(const CATIProduct_var& spIProduct, const KDNRetrievedCatiaInfo& Info,
                                  bool* pbShape) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::UpdatePdmFileData");
  *pbShape = false;
  const KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  // From here on each early return leaves the answer at false with a good result. Only a product
  // that offers no KDNIPsnNode makes the call fail.
  if (!spIPsnNode->IsMultishapeNode(CATUnicodeString())) KDN_RETURN_OK;
  if (!spIProduct->GetReferenceProduct() || !Info.m_pDocPtrInSession) KDN_RETURN_OK;
  CATIProduct_var spIProductOnRoot;
  // Without a readable root product there is nothing to compare with. The document then counts as
  // an ordinary one and the update goes on, so the error is forgotten rather than returned.
  const HRESULT hr = KDNDocUtil::GetDocumentRootProduct(*Info.m_pDocPtrInSession, &spIProductOnRoot);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || !spIProductOnRoot) KDN_RETURN_OK;
  *pbShape = !spIProductOnRoot->IsEqual(spIProduct);
  KDN_RETURN_OK;
}

// The update manager's process check after the upload: the check data of
// every updated object into the manager's destructing context.
HRESULT FileDataProcessCheck(const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr,
                             const CATListValCATBaseUnknown_var* pUpdatedPdmObjNodes) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::UpdatePdmFileData");
  KDN_CHECK_ASSERT(pUpdatedPdmObjNodes != NULL);
  KDN_CHECK_VAR(spIUpdatePdmMgr);
  // This is not the context that goes out with the synchronous request: that one comes from
  // GetContext.
  const KDNIPdmUpdCtx_var spIPdmUpdCtxOnDestructingContext = spIUpdatePdmMgr->GetDestructingContext();
  KDN_CHECK_VAR(spIPdmUpdCtxOnDestructingContext);
  for (int i = 1; i <= pUpdatedPdmObjNodes->Size(); i++) {
    const KDNIPdmNode_var spIPdmNode((*pUpdatedPdmObjNodes)[i]);
    KDN_CHECK_VAR(spIPdmNode);
    // A new table for each node, so that the entries of one object do not mix with those of the
    // next. Its values go at the end of each pass, after the context has been given the table.
    FileDataStringTable NodeData;
    HRESULT hr = KDNPdmGraphUtil::ExportDataForPdmUpdateProcessCheck(spIPdmNode, &NodeData.Get());
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::ExportDataForPdmUpdateProcessCheck");
    hr = spIPdmUpdCtxOnDestructingContext->AddNodeInfoAfterPdmUpdate(NodeData.Get());
    KDN_CHECK_HR(hr, "spIPdmUpdCtxOnDestructingContext->AddNodeInfoAfterPdmUpdate");
  }
  KDN_RETURN_OK;
}

// The multishape documents just uploaded are recorded as downloaded with
// their files' times, so that the next load does not take them for changed.
// Every file that exists is recorded; a missing one fails the call after
// the others.
HRESULT FileDataRecordMultishapeFiles(const CATListValCATUnicodeString& MultishapeDocumentPaths) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::UpdatePdmFileData");
  // With three paths of which the second is missing, the first and third are recorded, this
  // variable keeps the failure of the second, and the check after the loop returns it.
  HRESULT hrFirstFailure = S_OK;
  for (int i = 1; i <= MultishapeDocumentPaths.Size(); i++) {
    const CATUnicodeString& usPath = MultishapeDocumentPaths[i];
    CATTime LastModification;
    HRESULT hr = KDNFileUtil::GetLastModificationFromFile(usPath, &LastModification);
    CATUnicodeString usFileName;
    // Each step runs only if the one before it succeeded, so a single test below catches a failure
    // of all three, and no time is recorded that was not read.
    if (SUCCEEDED(hr)) hr = KDNFileUtil::GetFileNameFromPathString(usPath, &usFileName);
    // The record is made under the bare file name, without its directory. The time is passed as
    // text, year first and down to whole seconds.
    if (SUCCEEDED(hr))
      hr = KDNGlobVarsUtil::SetDownloadedFileInformation(usFileName,
                                                         LastModification.ConvertToString("%Y-%m-%dT%H:%M:%S"));
    if (FAILED(hr)) {
      KDN_TRACE("the multishape file '", usPath, "' could not be recorded");
      // Only the first failure is returned, so the errors of later ones are dropped. Otherwise the
      // error left behind could belong to another file than the returned code.
      if (SUCCEEDED(hrFirstFailure)) {
        hrFirstFailure = hr;
      } else {
        KDNErrorUtil::ForgetError(hr);
      }
    }
  }
  KDN_CHECK_HR(hrFirstFailure, "KDNGlobVarsUtil::SetDownloadedFileInformation");
  KDN_RETURN_OK;
}

}  // namespace

// Sorts the nodes of the update into the lists the request needs, then sends them through the
// overload that takes lists. Documents without a product go out as PDM nodes, all others as
// product nodes, each kind with its own list of links to create. Nothing is sent until the whole
// table has been read, so a failure in the loop means that no request was made.
HRESULT KDNUpdateUtil::UpdatePdmFileData(const CATHashTabKDNHashTablePsnNodeForUpdateValue& PsnNodesForUpdate,
                                         CATUnicodeString usFilesToDeleteOnServer,
                                         const CATUnicodeString& usInformation,
                                         CATListValCATBaseUnknown_var* pAdditionalPdmNodes,
                                         unsigned char bAsyncPdmRequest, const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr,
                                         CATListValCATBaseUnknown_var* pUpdatedPdmObjNodes,
                                         CATListValCATBaseUnknown_var* pUpdatedPdmRelNodes,
                                         CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::UpdatePdmFileData");
  const unsigned char bUseMultishape = KDNPdmSessionUtil::UseMultishape();
  const unsigned char bUseBomPartStructure = KDNPdmSessionUtil::UseBomPartStructure();
  const bool bBeforeUpload = usInformation == kFileDataBeforeUpload;
  // Holds the PDM keys of the files gathered in the loop, so that the additional nodes can be
  // checked against them afterwards. It has to be complete before the second loop starts.
  FileDataStringTable KeysTaken;

  CATListValCATBaseUnknown_var CatiaFilePdmNodes, CatiaFilePsnNodes, ProdStrucPdmNodes;
  CATListValKDNCatiaLinkInfo CatiaFileLinkInfos, CatiaFilePsnLinkInfos;
  CATListValCATUnicodeString CatalogPartIdentifiers, CatalogCadIdentifiers, MultishapeDocumentPaths;

  // The position starts at zero and is moved on by Next, which ends the loop with NULL. The count
  // serves the trace only.
  int iPosition = 0, iCount = 0;
  while (KDNHashTablePsnNodeForUpdateValue* pValue = PsnNodesForUpdate.Next(iPosition)) {
    KDNPsnNodeForUpdate& Node = pValue->GetValue();
    iCount++;
    KDN_TRACE("node ", iCount, ": ", Node.ToString(TRUE));
    KDNRetrievedCatiaInfo* pInfo = NULL;
    HRESULT hr = Node.GetPreviouslyRetrievedData(&pInfo);
    KDN_CHECK_HR(hr, "PsnNodeForUpdate.GetPreviouslyRetrievedData");
    KDN_CHECK_ASSERT(pInfo != NULL);

    CATIProduct_var spIProduct;
    hr = Node.GetPsnNode(&spIProduct);
    // Failing to get a product is an expected case here, not an error of the update, so it is
    // forgotten and the node handled as a document of its own.
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || !spIProduct) {
      // A document without product node: a drawing, catalog or process.
      const KDNIPdmNode_var spIPdmNodeOnCatiaFileNode = pInfo->m_spIPdmNodeOnCatiaFile;
      // A document without a product can only be sent by its PDM node. If that is missing too, the
      // whole call fails rather than leaving the document out.
      KDN_CHECK_VAR(spIPdmNodeOnCatiaFileNode);
      CatiaFilePdmNodes.Append(CATBaseUnknown_var(spIPdmNodeOnCatiaFileNode));
      CatiaFileLinkInfos.Append(pInfo->m_RelationsToCreate);
      CatalogPartIdentifiers = pInfo->m_CatalogPartIdentifiers;
      CatalogCadIdentifiers = pInfo->m_CatalogCadIdentifiers;
      FileDataTakeKey(spIPdmNodeOnCatiaFileNode, &KeysTaken.Get());
      continue;
    }

    // All four conditions must hold for a skip. Before the upload, a product with no changed
    // property and the flag unset is left out; a single changed property, or a missing
    // m_spIProductOnPsnNode, is enough to send it. After the upload nothing is skipped. The key of
    // a skipped node is not entered as taken, so an additional node with the same key is still
    // sent.
    if (bBeforeUpload && !!pInfo->m_spIProductOnPsnNode && pInfo->m_ChangedCatiaProperties.Size() == 0 &&
        !pInfo->m_bChangedCatiaPropertiesFlag) {
      KDN_TRACE("no changed CATIA properties: not sent before the upload");
      continue;
    }
    if (bUseMultishape) {
      bool bShape = false;
      hr = FileDataIsMultishapeShape(spIProduct, *pInfo, &bShape);
      KDN_CHECK_HR(hr, "FileDataIsMultishapeShape");
      if (bShape) {
        CATUnicodeString usDocumentFilePath;
        // Only the path is wanted, hence NULL for the second result. It is collected now and used
        // after the answer has been read.
        hr = Node.GetDocumentFileInformation(&usDocumentFilePath, NULL);
        KDN_CHECK_HR(hr, "PsnNodeForUpdate.GetDocumentFileInformation");
        MultishapeDocumentPaths.Append(usDocumentFilePath);
      }
    }
    // A multishape shape is sent like any other product; the branch above only notes its file in
    // addition.
    CatiaFilePsnNodes.Append(CATBaseUnknown_var(spIProduct));
    CatiaFilePsnLinkInfos.Append(pInfo->m_RelationsToCreate);
    if (bUseBomPartStructure) {
      const KDNILinkToKdn_var spILinkToKdn(spIProduct);
      KDN_CHECK_VAR(spILinkToKdn);
      // The part the product stands for in the product structure (for an
      // instance the child part, not its BOM relation): the request names it
      // among the parts of the update.
      CATBoolean bExists = FALSE;
      KDNIPdmObjNode_var spIPdmObjNodeOnPart;
      // A failure here costs only the entry in the list of parts. The product itself is already in
      // the lists above and is still sent.
      hr = spILinkToKdn->ProdStrucPdmNodeExists(&bExists, NULL, &spIPdmObjNodeOnPart);
      KDN_CHECK_HR_TRACE(hr, "spILinkToKdn->ProdStrucPdmNodeExists");
      if (SUCCEEDED(hr) && bExists) ProdStrucPdmNodes.Append(CATBaseUnknown_var(spIPdmObjNodeOnPart));
    }
    // A product may have no PDM node for its file. Then there is no key to enter, and that is not
    // an error.
    const KDNIPdmNode_var spIPdmNodeOnCatiaFile = pInfo->m_spIPdmNodeOnCatiaFile;
    if (!!spIPdmNodeOnCatiaFile) FileDataTakeKey(spIPdmNodeOnCatiaFile, &KeysTaken.Get());
  }

  // The additional nodes are optional. They join the PDM nodes without links of their own, and a
  // NULL entry among them fails the call.
  if (pAdditionalPdmNodes) {
    for (int i = 1; i <= pAdditionalPdmNodes->Size(); i++) {
      const KDNIPdmNode_var spIPdmNode((*pAdditionalPdmNodes)[i]);
      KDN_CHECK_VAR(spIPdmNode);
      CATUnicodeString usTaken;
      const HRESULT hrFound = KDNHtUtil::GetValue(KeysTaken.Get(), spIPdmNode->GetPdmKey(), &usTaken, FALSE);
      KDNErrorUtil::ForgetError(hrFound);
      // The length test matters for a node with an empty key. It is entered with an empty value,
      // so the lookup succeeds but the length is 0, and the additional node is sent instead of
      // being dropped as a duplicate.
      if (SUCCEEDED(hrFound) && usTaken.GetLengthInChar() > 0) {
        KDN_TRACE("'", spIPdmNode->GetPdmKey(), "' is sent already");
        continue;
      }
      CatiaFilePdmNodes.Append(CATBaseUnknown_var(spIPdmNode));
    }
  }

  // The three numbers switch the steps after a synchronous answer: 1 updates the CATIA file
  // attributes, 0 adds no node information, 0 leaves the PDM graph alone. With the graph step off,
  // the local node list is not replaced by what the answer holds.
  HRESULT hr = UpdatePdmFileData(&CatiaFilePdmNodes, CatiaFileLinkInfos, CatiaFilePsnNodes, CatiaFilePsnLinkInfos,
                                 usFilesToDeleteOnServer, 1, 0, 0, NULL, usInformation, &ProdStrucPdmNodes,
                                 bAsyncPdmRequest, spIUpdatePdmMgr, pUpdatedPdmObjNodes, pUpdatedPdmRelNodes,
                                 CatalogPartIdentifiers, CatalogCadIdentifiers, pAdditionalRequestAttrs,
                                 MultishapeDocumentPaths);
  KDN_CHECK_HR(hr, "KDNUpdateUtil::UpdatePdmFileData");
  KDN_RETURN_OK;
}

// The other two overloads end here. It either hands everything to the session's asynchronous
// request and returns, or sends the request itself, reads the answer through
// UpdatePdmFileDataPostUpd and then does the steps that depend on that answer.
HRESULT KDNUpdateUtil::UpdatePdmFileData(
    CATListValCATBaseUnknown_var* pCatiaFilePdmNodes, const CATListValKDNCatiaLinkInfo& CatiaFileLinkInfos,
    const CATListValCATBaseUnknown_var& CatiaFilePsnNodes, const CATListValKDNCatiaLinkInfo& CatiaFilePsnLinkInfos,
    const CATUnicodeString& usFilesToDeleteOnServer, unsigned char bUpdateCatiaFileAttrs,
    unsigned char bAddUpdatedNodeInfo, unsigned char bUpdatePdmGraph, CATIDOMDocument_var* /*pspIDOMDocument*/,
    const CATUnicodeString& usAdditionalInformation, const CATListValCATBaseUnknown_var* pProdStrucPdmNodes,
    unsigned char bAsyncPdmRequest, const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr,
    CATListValCATBaseUnknown_var* pUpdatedPdmObjNodes, CATListValCATBaseUnknown_var* pUpdatedPdmRelNodes,
    const CATListValCATUnicodeString& CatalogPartIdentifiers, const CATListValCATUnicodeString& CatalogCadIdentifiers,
    CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs,
    const CATListValCATUnicodeString& MultishapeDocumentPaths) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::UpdatePdmFileData");
  KDN_CHECK_ASSERT(pCatiaFilePdmNodes != NULL);
  // Only the node and link lists decide whether there is work. Files to delete or catalog
  // identifiers alone do not lead to a request. The links of the PDM nodes are not tested, as they
  // have no meaning without those nodes.
  if (pCatiaFilePdmNodes->Size() == 0 && CatiaFilePsnNodes.Size() == 0 && CatiaFilePsnLinkInfos.Size() == 0) {
    KDN_TRACE("no PDM or PSN nodes to update, returning.");
    KDN_RETURN_OK;
  }
  KDN_TRACE("'", usAdditionalInformation, "': ", pCatiaFilePdmNodes->Size(), " file nodes, ",
            CatiaFilePsnNodes.Size(), " product nodes");
  KDNICommunicationServices_var spICommunicationServicesOnComm;
  // Fetched ahead of the branch, so an asynchronous call also fails here, before a request is
  // registered, when there is no communication component.
  HRESULT hr = KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm);
  KDN_CHECK_HR(hr, "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServicesOnComm);
  // The parameter is const and may be NULL, while both ways of sending get the address of a list.
  // The copy serves both cases: NULL becomes an empty list, and the caller's own list stays
  // untouched.
  CATListValCATBaseUnknown_var ProdStrucPdmNodes;
  if (pProdStrucPdmNodes) ProdStrucPdmNodes = *pProdStrucPdmNodes;

  if (bAsyncPdmRequest) {
    // Checked before a request is made: a request registered and never
    // started would keep the session's other requests waiting.
    KDN_CHECK_VAR(spIUpdatePdmMgr);
    // A request the session already has is taken over and only given the new action. A new one is
    // created just when there is none, and it is tied to the manager's destructing context.
    KDNIAsyncPdmRequest_var spIAsyncPdmRequest = KDNUserInterfaceUtil::GetAsyncPdmRequest("KDNUpdateUtil::UpdatePdmFileData");
    if (!spIAsyncPdmRequest) {
      KDNIGlobal_var spIGlobal;
      hr = KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal);
      KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalInterface");
      KDN_CHECK_VAR(spIGlobal);
      hr = spIGlobal->CreateAsyncMgr(kFileDataAction, spIUpdatePdmMgr->GetDestructingContext(), &spIAsyncPdmRequest);
      KDN_CHECK_HR(hr, "spIGlobal->CreateAsyncMgr");
      KDN_CHECK_VAR(spIAsyncPdmRequest);
    } else {
      hr = spIAsyncPdmRequest->SetAction(kFileDataAction);
      KDN_CHECK_HR(hr, "spIAsyncPdmRequest->SetAction");
    }
    // The answer is read by the request when it has come: the CATIA file
    // attributes updated and every updated node listed.
    hr = spIAsyncPdmRequest->UpdatePdmFileDataAsync(
        spIUpdatePdmMgr, *pCatiaFilePdmNodes, CatiaFileLinkInfos, CatiaFilePsnNodes, CatiaFilePsnLinkInfos,
        usFilesToDeleteOnServer, usAdditionalInformation, &ProdStrucPdmNodes, TRUE, TRUE, FALSE,
        CatalogPartIdentifiers, CatalogCadIdentifiers, pAdditionalRequestAttrs);
    KDN_CHECK_HR(hr, "spIAsyncPdmRequest->UpdatePdmFileDataAsync");
    // The call returns before there is an answer. The caller's lists of updated objects and
    // relations are not passed to the request, so nothing may be read from them here.
    KDN_RETURN_OK;
  }

  KDNIPdmUpdCtx_var spIPdmUpdCtx;
  // The manager is optional on the synchronous path. Without one the context stays null and the
  // request is made all the same.
  if (!!spIUpdatePdmMgr) spIPdmUpdCtx = spIUpdatePdmMgr->GetContext();
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  hr = spICommunicationServicesOnComm->UpdatePdmFileData(
      *pCatiaFilePdmNodes, CatiaFileLinkInfos, CatiaFilePsnNodes, CatiaFilePsnLinkInfos, usFilesToDeleteOnServer,
      &spIDOMDocumentOnResponse, usAdditionalInformation, &ProdStrucPdmNodes, CatalogPartIdentifiers,
      CatalogCadIdentifiers, pAdditionalRequestAttrs, &spIPdmUpdCtx);
  KDN_CHECK_HR(hr, "spICommunicationServicesOnComm->UpdatePdmFileData");

  // The mode is a label for the traces: before the upload it reads "Sync UpdateBeforeFileUpload".
  // It does not steer what is done with the answer.
  hr = UpdatePdmFileDataPostUpd(spIDOMDocumentOnResponse, CATUnicodeString("Sync ") + usAdditionalInformation,
                                pCatiaFilePdmNodes, bUpdateCatiaFileAttrs, bAddUpdatedNodeInfo, bUpdatePdmGraph,
                                pUpdatedPdmObjNodes, pUpdatedPdmRelNodes);
  KDN_CHECK_HR(hr, "KDNUpdateUtil::UpdatePdmFileDataPostUpd");

  // Read as the update run reads it (letter case aside), so that the run's
  // markers and the objects handed to its context go together.
  if (usAdditionalInformation == kFileDataAfterUpload && KDNSchemaUtil::PdmUpdateProcessCheckIsOn()) {
    hr = FileDataProcessCheck(spIUpdatePdmMgr, pUpdatedPdmObjNodes);
    KDN_CHECK_HR(hr, "FileDataProcessCheck");
  }
  // Done last, after the request and its answer went well, so that a failed update does not mark
  // the files as up to date. An empty list, as the overload without products passes it, records
  // nothing.
  if (bUpdateCatiaFileAttrs && KDNPdmSessionUtil::UseMultishape() && MultishapeDocumentPaths.Size() > 0) {
    hr = FileDataRecordMultishapeFiles(MultishapeDocumentPaths);
    KDN_CHECK_HR(hr, "FileDataRecordMultishapeFiles");
  }
  KDN_RETURN_OK;
}

// For callers that have PDM nodes only. Product nodes and all links are passed as empty lists, so
// an empty node list ends the call with a good result and no request. The switches are the same as
// in the overload that takes the table.
HRESULT KDNUpdateUtil::UpdatePdmFileData(CATListValCATBaseUnknown_var* pCatiaFilePdmNodes,
                                         const CATUnicodeString& usFilesToDeleteOnServer,
                                         CATIDOMDocument_var* pspIDOMDocument, const CATUnicodeString& usInformation,
                                         unsigned char bAsyncPdmRequest, const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr,
                                         CATListValCATBaseUnknown_var* pUpdatedPdmObjNodes,
                                         CATListValCATBaseUnknown_var* pUpdatedPdmRelNodes,
                                         const CATListValCATUnicodeString& CatalogPartIdentifiers,
                                         const CATListValCATUnicodeString& CatalogCadIdentifiers,
                                         CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::UpdatePdmFileData");
  const HRESULT hr = UpdatePdmFileData(
      pCatiaFilePdmNodes, CATListValKDNCatiaLinkInfo(), CATListValCATBaseUnknown_var(), CATListValKDNCatiaLinkInfo(),
      usFilesToDeleteOnServer, 1, 0, 0, pspIDOMDocument, usInformation, NULL, bAsyncPdmRequest, spIUpdatePdmMgr,
      pUpdatedPdmObjNodes, pUpdatedPdmRelNodes, CatalogPartIdentifiers, CatalogCadIdentifiers,
      pAdditionalRequestAttrs, CATListValCATUnicodeString());
  KDN_CHECK_HR(hr, "KDNUpdateUtil::UpdatePdmFileData");
  KDN_RETURN_OK;
}

// Reads an answer in up to three stages: the PDM graph if asked for, then the CATIA file
// attributes and the lists of updated nodes, then a trace of the objects. A failure in the first
// two stages is returned, one in the trace is not.
HRESULT KDNUpdateUtil::UpdatePdmFileDataPostUpd(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                                const CATUnicodeString& usMode,
                                                CATListValCATBaseUnknown_var* pPdmNodes,
                                                unsigned char bUpdateCatiaFileAttrs,
                                                unsigned char bAddUpdatedNodeInfo, unsigned char bUpdatePdmGraph,
                                                CATListValCATBaseUnknown_var* pUpdatedPdmObjNodes,
                                                CATListValCATBaseUnknown_var* pUpdatedPdmRelNodes) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::UpdatePdmFileDataPostUpd");
  KDN_TRACE("'", usMode, "': CATIA file attributes ", bUpdateCatiaFileAttrs ? 1 : 0, ", node information ",
            bAddUpdatedNodeInfo ? 1 : 0, ", PDM graph ", bUpdatePdmGraph ? 1 : 0);
  HRESULT hr = S_OK;
  if (bUpdatePdmGraph) {
    KDNIPdmNodeCont_var spIPdmNodeCont;
    hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
    KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
    KDN_CHECK_VAR(spIPdmNodeCont);
    CATListValCATBaseUnknown_var ReadNodes;
    hr = spIPdmNodeCont->UpdatePdmGraph(spIDOMDocumentOnResponse, &ReadNodes, NULL, "function", 0, 1);
    KDN_CHECK_HR(hr, "spIPdmNodeCont->UpdatePdmGraph");
    // The list is both input and output when the graph is updated. A caller that sent two nodes
    // and got an answer with five objects finds those five in it afterwards, not its own two.
    // Without the graph step the list is left as it was.
    if (pPdmNodes) *pPdmNodes = ReadNodes;
    KDN_TRACE("updated ", ReadNodes.Size(), " objects in the PDM graph.");
  }

  CATListValCATBaseUnknown_var LocalObjNodes, LocalRelNodes;
  // Local lists stand in where the caller wants no result, so the code below can use both pointers
  // without testing them.
  CATListValCATBaseUnknown_var* pObjNodes = pUpdatedPdmObjNodes ? pUpdatedPdmObjNodes : &LocalObjNodes;
  CATListValCATBaseUnknown_var* pRelNodes = pUpdatedPdmRelNodes ? pUpdatedPdmRelNodes : &LocalRelNodes;
  hr = KDNPdmGraphUtil::UpdateCatiaFileAttrsFromPdm(spIDOMDocumentOnResponse, bUpdateCatiaFileAttrs,
                                                    bAddUpdatedNodeInfo, pObjNodes, pRelNodes);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::UpdateCatiaFileAttrsFromPdm");

  // What follows only writes the updated objects into the trace (and the
  // failed reads into the error trace): with both gates shut it is skipped.
  if (!KDNDebugUtil::IsTraceOn() && !KDNDebugUtil::IsErrorTraceOn()) KDN_RETURN_OK;
  const CATUnicodeString usPartNumberAttr = KDNPdmSessionUtil::GetCatiaPartNumberAttr();
  const CATUnicodeString usFileNameAttr = KDNPdmSessionUtil::GetFileNameAttr();
  for (int i = 1; i <= pObjNodes->Size(); i++) {
    const KDNIPdmNode_var spIPdmNode((*pObjNodes)[i]);
    if (!spIPdmNode) continue;
    // Declared inside the loop so that a failed read shows an empty text or 0 for this node, not
    // the value of the one before it.
    CATUnicodeString usDescription, usPartNumber, usFileName;
    CATBoolean bHasFile = FALSE, bExists = FALSE;
    // Kept apart from hr on purpose: a failed read is noted and the next attribute is tried, while
    // the method still returns a good result.
    HRESULT hrRead = spIPdmNode->GetDescriptionString(&usDescription, FALSE);
    KDN_CHECK_HR_TRACE(hrRead, "spIPdmNode->GetDescriptionString");
    hrRead = spIPdmNode->GetKdnInfoAttr(usPartNumberAttr, &usPartNumber, FALSE, &bExists, TRUE);
    KDN_CHECK_HR_TRACE(hrRead, "spIPdmNode->GetKdnInfoAttr");
    hrRead = spIPdmNode->GetKdnInfoAttr(usFileNameAttr, &usFileName, FALSE, &bExists, TRUE);
    KDN_CHECK_HR_TRACE(hrRead, "spIPdmNode->GetKdnInfoAttr");
    hrRead = spIPdmNode->GetKdnInfoAttr("KdnHasFile", &bHasFile, FALSE, &bExists);
    KDN_CHECK_HR_TRACE(hrRead, "spIPdmNode->GetKdnInfoAttr");
    KDN_TRACE(usMode, ": '", usDescription, "' part number '", usPartNumber, "' file '", usFileName, "' has file ",
              bHasFile ? 1 : 0);
  }
  KDN_RETURN_OK;
}
