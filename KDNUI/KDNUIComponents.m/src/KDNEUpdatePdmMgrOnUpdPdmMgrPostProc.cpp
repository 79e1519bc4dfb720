// The server's post-processing method of an update: what the update changed
// (root, uploaded files, parts and files behind the written nodes, what the
// update created, the 3D documents behind updated drawings) sent to the
// method "getMethodResult", published as script-information attributes, and
// the answer's "InternalInfoDict" entries taken back as attributes.
//
// Every value written into the method body is escaped once, on a copy; the
// renamed-instance records are XML already and go in as they are.

#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"

#include "CATIDOMElement.h"
#include "KDNCatiaLinkInfo.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNIAsyncPdmRequest.h"
#include "KDNICommunicationServices.h"
#include "KDNIGlobal.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNPsnTreeUtil.h"
#include "KDNStringUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The text escaped for XML character data or an attribute value.
CATUnicodeString PostProcEscaped(const CATUnicodeString& usText) {
  // The result is a new string and usText stays as it was, which lets callers publish the plain
  // value later.
  return KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usText, TRUE, FALSE);
}

// The content goes in as given, so plain text must be escaped by the caller beforehand. Empty
// content still yields the element, with nothing in it.
CATUnicodeString PostProcElement(const char* pName, const CATUnicodeString& usContent) {
  return CATUnicodeString("<") + pName + ">" + usContent + "</" + pName + ">";
}

// The entries, each escaped, joined by "|".
CATUnicodeString PostProcJoinedEscaped(const CATListValCATUnicodeString& Entries) {
  CATUnicodeString usJoined;
  for (int i = 1; i <= Entries.Size(); i++) {
    // The bar goes in front of each entry but the first: A, B and C give A|B|C, and an empty list
    // gives an empty text.
    if (i > 1) usJoined += "|";
    usJoined += PostProcEscaped(Entries[i]);
  }
  return usJoined;
}

// An attribute of the update context: its update information, else its
// plain attribute of that name (the steps before write it either way).
CATUnicodeString PostProcContextText(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATUnicodeString& usName) {
  CATBoolean bFound = FALSE;
  // The flag decides, not the text: update information that is found but empty is returned empty
  // and hides a plain attribute of the same name.
  CATUnicodeString usValue = spIPdmUpdCtx->GetUpdInfoAttrVal(usName, &bFound);
  if (bFound) return usValue;
  bFound = FALSE;
  usValue = spIPdmUpdCtx->GetAttrVal(usName, &bFound);
  return bFound ? usValue : CATUnicodeString();
}

}  // namespace

// Gathers the body, the structure information and the script-information attributes first and
// contacts the server last, so both ways of calling send the same content. With bAsync FALSE the
// answer is evaluated before the return; with TRUE the method returns without having seen it.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::CallPostProcUpdateCustomMethod(const CATUnicodeString& usCustomMethodName,
                                                                   CATBoolean bAsync) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::CallPostProcUpdateCustomMethod");
  KDN_CHECK_ASSERT(usCustomMethodName != "");
  // Read once for the whole method: it decides whether the root part elements go into the body,
  // whether StructureInfo stays empty, and in which form the root part values are published.
  const unsigned char bUseBomPartStructure = KDNPdmSessionUtil::UseBomPartStructure();

  // The root of the update, else of the first written node that has one.
  CATIProduct_var spIProductOnRoot = GetProductToSynchronize();
  // The condition tests the root first, so no written node is looked at when
  // GetProductToSynchronize gave a product, and the search ends at the first node that yields one.
  for (int i = 1; !spIProductOnRoot && i <= m_SortedWritablePsnNodesForUpdate.Size(); i++) {
    CATIProduct_var spIProduct;
    if (FAILED(m_SortedWritablePsnNodesForUpdate[i].GetPsnNode(&spIProduct)) || !spIProduct) {
      CATUnicodeString usPath, usName;
      // Path and name serve the trace only, so the result of this call is not examined.
      m_SortedWritablePsnNodesForUpdate[i].GetDocumentFileInformation(&usPath, &usName);
      KDN_TRACE("no product for '", usPath, "' '", usName, "'");
      continue;
    }
    CATIProduct_var spIProductOnNodeRoot;
    if (FAILED(KDNPsnTreeUtil::GetPsnRootNode(spIProduct, &spIProductOnNodeRoot, nullptr, FALSE, NULL_var, nullptr,
                                              1000)))
      KDN_TRACE("no root for a written node");
    // Assigned even when no root was found: the handle is then still null and the loop tries the
    // next written node.
    spIProductOnRoot = spIProductOnNodeRoot;
  }

  // These stay empty when there is no root or it has no PDM objects; RootNodeId and its companions
  // are then sent as empty elements.
  CATUnicodeString usRootNodeId, usRootNodePdmClass, usRootNodeFileName, usRootPartId, usRootPartNumber;
  if (!!spIProductOnRoot) {
    KDNIPsnNode_var spIPsnNodeOnRoot(spIProductOnRoot);
    KDN_CHECK_VAR(spIPsnNodeOnRoot);
    KDN_CHECK_HR_TRACE(spIPsnNodeOnRoot->GetCatiaPartNumber(&usRootPartNumber, FALSE), "spIPsnNodeOnRoot->GetCatiaPartNumber");
    KDNILinkToKdn_var spILinkToKdnOnRoot(spIProductOnRoot);
    KDN_CHECK_VAR(spILinkToKdnOnRoot);
    CATBoolean bExist = FALSE;
    KDNIPdmRelNode_var spIPdmRelNodeOnPartRel;
    KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnFile;
    const HRESULT hrExist = spILinkToKdnOnRoot->CorrespondingPdmNodesExist(&bExist, &spIPdmRelNodeOnPartRel,
                                                                           &spIPdmObjNodeOnPart, &spIPdmObjNodeOnFile);
    KDN_CHECK_HR_TRACE(hrExist, "spILinkToKdnOnRoot->CorrespondingPdmNodesExist");
    // bExist means something only if the call succeeded, so both are tested before the nodes are
    // used.
    if (SUCCEEDED(hrExist) && bExist) {
      // Part and file are tested separately, because one may be there without the other; each
      // fills only its own values.
      if (!!spIPdmObjNodeOnPart) usRootPartId = spIPdmObjNodeOnPart->GetPdmKey();
      if (!!spIPdmObjNodeOnFile) {
        usRootNodeId = spIPdmObjNodeOnFile->GetPdmKey();
        KDN_CHECK_HR_TRACE(spIPdmObjNodeOnFile->GetClassName(&usRootNodePdmClass), "spIPdmObjNodeOnFile->GetClassName");
        KDN_CHECK_HR_TRACE(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmObjNodeOnFile, &usRootNodeFileName, TRUE),
                           "KDNInfoUtil::GetCatiaFileNameFromPdm");
      }
    }
  }

  // Must come before PostProcContextText, which calls through the context without testing it.
  KDN_CHECK_VAR(m_spIPdmUpdCtx);
  // Kept unescaped, since the same text is published further down as a script-information
  // attribute; only the copy for the body is escaped.
  const CATUnicodeString usUpdDlgSettings = PostProcContextText(m_spIPdmUpdCtx, "PostProcUpdateInfoFromUpdDlg");
  const CATUnicodeString usRenamedInstances = PostProcContextText(m_spIPdmUpdCtx, "PostProcUpdateRenamedInstances");
  CATUnicodeString usBody = PostProcElement("UpdDlgSettings", PostProcEscaped(usUpdDlgSettings)) +
                            PostProcElement("RenamedInstances", usRenamedInstances);

  // The uploaded files, else (nothing uploaded, synchronisation asked for
  // post-processing) those part synchronisation recorded.
  CATBoolean bNeededFound = FALSE;
  const CATUnicodeString usNeeded = m_spIPdmUpdCtx->GetAttrVal("PostProcUpdateNeeded", &bNeededFound);
  // A missing attribute, or any value other than exactly "true", counts as not needed.
  const bool bNeeded = bNeededFound && usNeeded == "true";
  CATUnicodeString usUpdatedFileIds = PostProcJoinedEscaped(m_UpdatedFileIds);
  // The recorded ids replace the list only when it is empty; the two sources are not merged. The
  // attribute is one ready text and is therefore escaped as a whole.
  if (m_UpdatedFileIds.Size() == 0 && bNeeded) {
    CATBoolean bFound = FALSE;
    usUpdatedFileIds = PostProcEscaped(m_spIPdmUpdCtx->GetAttrVal("UpdatedFileIds", &bFound));
  }
  CATUnicodeString usUpdatedFileNames = PostProcJoinedEscaped(m_UpdatedFileNames);
  // Names fall back independently of ids. With two uploaded ids, no names and post-processing
  // needed, the ids come from the list and the names from the attribute.
  if (m_UpdatedFileNames.Size() == 0 && bNeeded) {
    CATBoolean bFound = FALSE;
    usUpdatedFileNames = PostProcEscaped(m_spIPdmUpdCtx->GetAttrVal("UpdatedFileNames", &bFound));
  }

  // The 3D documents behind each updated drawing that is open (the names as
  // uploaded, not as escaped for the body).
  for (int i = 1; i <= m_UpdatedFileNames.Size(); i++) {
    const CATUnicodeString& usFileName = m_UpdatedFileNames[i];
    if (!KDNFileUtil::FileHasExtension(usFileName, "CATDrawing")) continue;
    CATDocument* pDrawingDoc = nullptr;
    // The drawing is looked up among the documents of the session; one that is not open adds no
    // element and does not stop the others.
    if (FAILED(KDNDocUtil::GetDocumentPtrInSession(usFileName, &pDrawingDoc)) || !pDrawingDoc) {
      KDN_TRACE("drawing '", usFileName, "' not open");
      continue;
    }
    KDNCatiaLinkInfo LinkInfo;
    KDN_CHECK_HR(KDNDocUtil::GetCatiaLinks(pDrawingDoc, &LinkInfo, nullptr, TRUE, FALSE), "KDNDocUtil::GetCatiaLinks");
    const CATUnicodeString usLinkedFileKeys = LinkInfo.GetPdmFileKeys();
    // A drawing without linked file keys gets no element at all, not an empty one.
    if (usLinkedFileKeys == "") continue;
    CATUnicodeString usPdmObjName;
    // The way to the drawing's key leads from the file name to the PDM object name, from there to
    // the file node and then to its key. An empty name or a null node on the way leaves this
    // drawing out.
    KDN_CHECK_HR(KDNInfoUtil::GetPdmFileObjInfo(usFileName, &usPdmObjName), "KDNInfoUtil::GetPdmFileObjInfo");
    if (usPdmObjName == "") continue;
    KDNIPdmNode_var spIPdmNodeOnDrawingFile;
    KDN_CHECK_HR(g_KDNLoadManager.GetPdmFileForPdmObjName(m_spIPdmUpdCtx, usPdmObjName, &spIPdmNodeOnDrawingFile,
                                                         FALSE, LINK_INFO_DEFAULT),
                 "g_KDNLoadManager.GetPdmFileForPdmObjName");
    if (!spIPdmNodeOnDrawingFile) continue;
    const CATUnicodeString usDrawingFileKey = spIPdmNodeOnDrawingFile->GetPdmKey();
    // One element per drawing: the drawing's own key is the id attribute, the keys of its linked
    // files are the content. The body can hold several of these side by side.
    usBody += CATUnicodeString("<orig3DGeoIds id = \"") + PostProcEscaped(usDrawingFileKey) + "\" >" +
              PostProcEscaped(usLinkedFileKeys) + "</orig3DGeoIds>";
  }

  const CATUnicodeString usRootNodeIdElem = PostProcElement("RootNodeId", PostProcEscaped(usRootNodeId));
  const CATUnicodeString usRootNodePdmClassElem =
      PostProcElement("RootNodePdmClass", PostProcEscaped(usRootNodePdmClass));
  // Already escaped and used twice, in the body and as a script-information attribute. Escaping it
  // again would damage names with an ampersand, since the replacement text contains an ampersand
  // too.
  const CATUnicodeString usRootNodeFileNameEscaped = PostProcEscaped(usRootNodeFileName);
  usBody += usRootNodeIdElem + usRootNodePdmClassElem + PostProcElement("RootNodeFileName", usRootNodeFileNameEscaped);
  // Without the BOM part structure these two elements are absent from the body, not merely empty.
  if (bUseBomPartStructure)
    usBody += PostProcElement("RootPartId", PostProcEscaped(usRootPartId)) +
              PostProcElement("RootNodePartNumber", PostProcEscaped(usRootPartNumber));
  // The finished elements are kept because the script-information attributes further down publish
  // them with their tags, not as bare lists.
  const CATUnicodeString usUpdatedFileIdsElem = PostProcElement("UpdatedFileIds", usUpdatedFileIds);
  const CATUnicodeString usUpdatedFileNamesElem = PostProcElement("UpdatedFileNames", usUpdatedFileNames);
  usBody += usUpdatedFileIdsElem + usUpdatedFileNamesElem;

  // The parts and files behind the written nodes; no entry is dropped as a
  // repeat.
  CATListValCATUnicodeString UpdatedPartIds, UpdatedPartNumbers, NewPartIds, NewFileIds;
  // Part ids and part numbers are appended in pairs, so entry n of one list belongs to entry n of
  // the other. Two written nodes of the same part put it into both lists twice.
  for (int i = 1; i <= m_SortedWritablePsnNodesForUpdate.Size(); i++) {
    const KDNPsnNodeForUpdate& Node = m_SortedWritablePsnNodesForUpdate[i];
    CATBoolean bExist = FALSE;
    KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnFile;
    CATIProduct_var spIProduct;
    // A node with a product is resolved through its link interface; one without is treated as a
    // drawing and resolved by the node itself. Both branches fill the same variables, so the code
    // after them need not know which one ran.
    if (SUCCEEDED(Node.GetPsnNode(&spIProduct)) && !!spIProduct) {
      KDNILinkToKdn_var spILinkToKdn(spIProduct);
      KDN_CHECK_VAR(spILinkToKdn);
      KDNIPdmRelNode_var spIPdmRelNodeOnPartRel;
      KDN_CHECK_HR(spILinkToKdn->CorrespondingPdmNodesExist(&bExist, &spIPdmRelNodeOnPartRel, &spIPdmObjNodeOnPart,
                                                            &spIPdmObjNodeOnFile),
                   "spILinkToKdn->CorrespondingPdmNodesExist");
    } else {
      // The drawing query answers through an unsigned char, so the result is taken in a variable
      // of that type and carried over to bExist.
      unsigned char bDrawingExist = 0;
      KDN_CHECK_HR(Node.PdmNodesForDrawingExist(&bDrawingExist, &spIPdmObjNodeOnPart, &spIPdmObjNodeOnFile),
                   "PsnNodeForUpdate.PdmNodesForDrawingExist");
      bExist = bDrawingExist ? TRUE : FALSE;
    }
    if (!bExist) {
      KDN_TRACE("no PDM objects for written node ", i);
      continue;
    }
    CATBoolean bIsPart = FALSE;
    CATUnicodeString usPartNumber;
    KDN_CHECK_HR(KDNPdmGraphUtil::IsPartNode(spIPdmObjNodeOnPart, &bIsPart, &usPartNumber),
                 "KDNPdmGraphUtil::IsPartNode");
    unsigned char bNew = 0;
    // A node that is no part adds nothing to the part lists, but its file is still examined below.
    if (bIsPart) {
      const CATUnicodeString usPartId = spIPdmObjNodeOnPart->GetPdmKey();
      UpdatedPartIds.Append(usPartId);
      UpdatedPartNumbers.Append(usPartNumber);
      bNew = 0;
      KDN_CHECK_HR_TRACE(g_KDNLoadManager.GetNewInUpdate(KDNIPdmNode_var(spIPdmObjNodeOnPart), &bNew),
                         "g_KDNLoadManager.GetNewInUpdate");
      if (bNew) NewPartIds.Append(usPartId);
    }
    if (!!spIPdmObjNodeOnFile) {
      // bNew may still hold the answer for the part. Without the reset, a query that leaves it
      // untouched would list the file as new merely because its part is.
      bNew = 0;
      KDN_CHECK_HR_TRACE(g_KDNLoadManager.GetNewInUpdate(KDNIPdmNode_var(spIPdmObjNodeOnFile), &bNew),
                         "g_KDNLoadManager.GetNewInUpdate");
      if (bNew) {
        NewFileIds.Append(spIPdmObjNodeOnFile->GetPdmKey());
      }
    }
  }
  const CATUnicodeString usUpdatedPartIdsElem = PostProcElement("UpdatedPartIds", PostProcJoinedEscaped(UpdatedPartIds));
  const CATUnicodeString usUpdatedPartNumbersElem =
      PostProcElement("UpdatedPartNumbers", PostProcJoinedEscaped(UpdatedPartNumbers));
  // Joined unescaped, unlike the updated ids: the plain text is published as an attribute, and
  // only the copy for the body is escaped, as a whole.
  CATUnicodeString usNewPartIds, usNewFileIds;
  KDN_CHECK_HR(KDNStringUtil::ConvertListToString(NewPartIds, "|", &usNewPartIds), "KDNStringUtil::ConvertListToString");
  KDN_CHECK_HR(KDNStringUtil::ConvertListToString(NewFileIds, "|", &usNewFileIds), "KDNStringUtil::ConvertListToString");
  usBody += usUpdatedPartIdsElem + usUpdatedPartNumbersElem +
            PostProcElement("NewPartIds", PostProcEscaped(usNewPartIds)) +
            PostProcElement("NewFileIds", PostProcEscaped(usNewFileIds));
  // Read before this method sets attributes of its own, so OnBeforeUpdateCbSettings carries the
  // state found on entry. Moved behind the loop over ScriptInfo, it would also contain the values
  // published there.
  CATUnicodeString usScriptInfoAttrs;
  if (FAILED(KDNGlobVarsUtil::GetScriptInfoAttrsString(&usScriptInfoAttrs)))
    KDN_TRACE("script-information attributes not readable");
  else if (usScriptInfoAttrs != "")
    usBody += PostProcElement("OnBeforeUpdateCbSettings", PostProcEscaped(usScriptInfoAttrs));

  // The structure information: one fragment per node refreshed after the
  // upload (none with the BOM part structure).
  CATUnicodeString usStructureInfo;
  if (bUseBomPartStructure) {
    // The element is sent even with nothing in it, so the server method receives a StructureInfo
    // either way.
    usStructureInfo = "<StructureInfo/>";
  } else {
    usStructureInfo = "<StructureInfo>";
    CATHashTabKDNHashTablePsnNodeForUpdateValue* pNodes = GetNodesForProcessingAfterFileUpload();
    int iPosition = 0;
    // The fragments follow the positions in the hash table, not the order of
    // m_SortedWritablePsnNodesForUpdate.
    while (const KDNHashTablePsnNodeForUpdateValue* pValue = pNodes->Next(iPosition)) {
      CATUnicodeString usNodeXml;
      const HRESULT hrNode = pValue->GetValue().ToXmlForPostProcUpdate(&usNodeXml);
      if (FAILED(hrNode)) {
        // The node is left out; its failure must not be taken for a later one.
        KDN_TRACE("no post-processing fragment for '", pValue->GetKey(), "'");
        KDN_CHECK_HR_TRACE_FORGET(hrNode, "CurrentPsnNodeForUpdate.ToXmlForPostProcUpdate");
        continue;
      }
      // The fragment is XML already and must go in unescaped.
      usStructureInfo += usNodeXml;
    }
    usStructureInfo += "</StructureInfo>";
  }

  // What a macro reads of the update.
  const struct {
    // The attribute name under which a macro finds the value.
    const char* pName;
    // The form differs by entry. The dialog settings, root ids, class and new ids are plain text,
    // the root file name is escaped, and the four Updated entries are whole elements with tags.
    // The root part id is empty without the BOM part structure, and the root part number is
    // escaped only with it. Code that reads an attribute depends on its form.
    CATUnicodeString usValue;
  } ScriptInfo[] = {
      {"UpdDlgSettings", usUpdDlgSettings},
      {"RootNodeId", usRootNodeId},
      {"RootNodePdmClass", usRootNodePdmClass},
      {"RootNodeFileName", usRootNodeFileNameEscaped},
      {"RootPartId", bUseBomPartStructure ? usRootPartId : CATUnicodeString()},
      {"RootNodePartNumber", bUseBomPartStructure ? PostProcEscaped(usRootPartNumber) : usRootPartNumber},
      {"UpdatedFileIds", usUpdatedFileIdsElem},
      {"UpdatedFileNames", usUpdatedFileNamesElem},
      {"UpdatedPartIds", usUpdatedPartIdsElem},
      {"UpdatedPartNumbers", usUpdatedPartNumbersElem},
      {"NewPartIds", usNewPartIds},
      {"NewFileIds", usNewFileIds},
  };
  // Set before the request goes out, so the values are in place whichever way the method is
  // called, and ahead of the entries the answer may bring.
  for (const auto& Entry : ScriptInfo)
    KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::SetScriptInfoAttr(Entry.pName, Entry.usValue),
                       "KDNGlobVarsUtil::SetScriptInfoAttr");

  KDNICommunicationServices_var spICommunicationServices;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServices), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);

  if (!bAsync) {
    CATIDOMDocument_var spIDOMDocumentOnResponse;
    // The call takes the address of a general CATBaseUnknown handle, so one is made from the
    // context for it.
    CATBaseUnknown_var spContext(m_spIPdmUpdCtx);
    KDN_CHECK_HR(spICommunicationServices->ExecuteServerMethod(usCustomMethodName, usBody, usStructureInfo,
                                                               &spIDOMDocumentOnResponse, TRUE, &spContext),
                 "spICommunicationServices->ExecuteServerMethod");
    CATIDOMElement_var spIDOMFunctionElement;
    KDN_CHECK_HR(KDNXmlUtil::GetSingleFunctionXmlNode(spIDOMDocumentOnResponse, &spIDOMFunctionElement),
                 "KDNXmlUtil::GetSingleFunctionXmlNode");
    CATUnicodeString usInternalInfoDict;
    // The dictionary is looked for inside the single function element of the answer, not in the
    // whole document.
    KDN_CHECK_HR(KDNXmlUtil::GetElementCharData(spIDOMFunctionElement, "InternalInfoDict", &usInternalInfoDict),
                 "KDNXmlUtil::GetElementCharData");
    if (usInternalInfoDict != "") {
      CATHashTabKDNHashTableStringValue InternalInfo(KDNHashTableValue::Hash, KDNHashTableValue::Compare,
                                                     KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_SMALL));
      // Entries are parted by a bar, name and value by an equals sign: A=1|B=2 becomes A with
      // value 1 and B with value 2. A text that cannot be converted is traced, and the loop then
      // publishes whatever the table holds.
      if (FAILED(KDNStringUtil::ConvertStringToHt(usInternalInfoDict, "|", "=", &InternalInfo, TRUE)))
        KDN_TRACE("'", usInternalInfoDict, "' is not a valid string !");
      int iPosition = 0;
      while (const KDNHashTableStringValue* pValue = InternalInfo.Next(iPosition))
        KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::SetScriptInfoAttr(pValue->GetKey(), pValue->GetValue()),
                           "KDNGlobVarsUtil::SetScriptInfoAttr");
      // Done after the loop, because pValue points at entries of this table.
      KDNHashTableUtil::RemoveAll(&InternalInfo, TRUE);
    }
    // The synchronous way ends here; the rest serves the asynchronous call alone.
    return S_OK;
  }

  // Asynchronously: on the running request, else on a new one; its answer is
  // read by the request when it comes.
  KDNIAsyncPdmRequest_var spIAsyncPdmRequest =
      KDNUserInterfaceUtil::GetAsyncPdmRequest("KDNEUpdatePdmMgrOnUpdPdmMgr::CallPostProcUpdateCustomMethod");
  // A running request is used again and only its action is changed, so that its answer is handled
  // as that of the post-processing.
  if (!!spIAsyncPdmRequest) {
    KDN_CHECK_HR(spIAsyncPdmRequest->SetAction("PostProcUpdate"), "spIAsyncPdmRequest->SetAction");
  } else {
    KDNIGlobal_var spIGlobal;
    KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal), "KDNGlobVarsUtil::GetGlobalInterface");
    KDN_CHECK_VAR(spIGlobal);
    // The new request is created with m_spIPdmUpdCtxOnDestructingContext, whereas the server call
    // below is given m_spIPdmUpdCtx; the two are not interchangeable here.
    KDN_CHECK_HR(spIGlobal->CreateAsyncMgr("PostProcUpdate", m_spIPdmUpdCtxOnDestructingContext, &spIAsyncPdmRequest),
                 "spIGlobal->CreateAsyncMgr");
    KDN_CHECK_VAR(spIAsyncPdmRequest);
  }
  CATBaseUnknown_var spContext(m_spIPdmUpdCtx);
  // The request has to exist and carry its action before this call, since it reads the answer. No
  // response document comes back here, so this method takes over no InternalInfoDict entries on
  // this way.
  KDN_CHECK_HR(spICommunicationServices->ExecuteServerMethodAsync(usCustomMethodName, usBody, usStructureInfo, TRUE,
                                                                  &spContext),
               "spICommunicationServices->ExecuteServerMethodAsync");
  // Success means that the call was handed over, not that the server method has finished or
  // succeeded.
  return S_OK;
}
