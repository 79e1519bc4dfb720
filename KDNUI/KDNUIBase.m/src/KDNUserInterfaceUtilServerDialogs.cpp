// What the server's dialog method is told and what it answers, on the CATIA
// side: the dialog information of an update asked of it, the PDM nodes of an
// update handed to it, one control value of its answer, its action data
// applied to the product being synchronised, and the one-key form of a
// dialog (the server's or the schema file's).

#include <utility>

#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNDialogExchangeTables.h"
#include "KDNDocUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableCatBaseUnknownListValue.h"
#include "KDNHashTableCatBaseUnknownNvSetValue.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableSchemaElementBasePtrValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHashtableSize.h"
#include "KDNHtUtil.h"
#include "KDNIPsnNode.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaForm.h"
#include "KDNStringUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// Stores the node under the key; a failed store is traced and skipped.
void StoreNode(const CATUnicodeString& usKey, const CATBaseUnknown_var& spNode,
               CATHashTabKDNHashTableCatBaseUnknownValue* pPdmNodeHt) {
  // The shared flavour of error check here: a _TRACE check lets the code run on, which is why
  // callers below test hr again afterwards, while a plain KDN_CHECK_HR ends the method with the
  // failure.
  KDN_CHECK_HR_TRACE(KDNHtUtil::SetValue(usKey, spNode, pPdmNodeHt, TRUE), "KDNHtUtil::SetValue");
}

}  // namespace

// Fills the caller's two tables with the PDM objects the server method needs; the caller creates
// them first and keeps ownership. Which entries appear depends on the context string: the
// corresponding object is looked up for every context, the duplicate sources just for a duplicate,
// and the part list for a PDM update as well as a duplicate. Absent objects leave their key out of
// the table, so a reader must take a missing key as "not available".
HRESULT KDNUserInterfaceUtil::TransferServerDialogMethodInformation(
    const KDNIPdmUpdCtx_var& spIPdmUpdCtx, CATHashTabKDNHashTableCatBaseUnknownValue* pPdmNodeHt,
    CATHashTabKDNHashTableCatBaseUnknownListValue* pPdmNodeListHt) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::TransferServerDialogMethodInformation");
  KDN_CHECK_VAR(spIPdmUpdCtx);
  KDN_CHECK_ASSERT(pPdmNodeHt != NULL);
  KDN_CHECK_ASSERT(pPdmNodeListHt != NULL);
  CATUnicodeString usServerMethodContext;
  HRESULT hr = spIPdmUpdCtx->GetAttr(usCTX_FOR_DYNDLG_SERVER_METHOD, &usServerMethodContext);
  // An update without this attribute is an ordinary case, so the error is dropped and work goes on
  // with an empty context. TakeServerMethodContext falls back in the same way, which keeps the
  // context sent to the server equal to the one that decides the branches here.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    usServerMethodContext = "";
  }
  KDN_TRACE("server method context '", usServerMethodContext, "'");

  CATBaseUnknown_var spCorrespondingPdmObj;
  hr = spIPdmUpdCtx->GetAttr(usDYNDLG_DATA_CORRESPONDING_PDM_OBJ, &spCorrespondingPdmObj);
  KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->GetAttr");
  // Success alone is not enough: the attribute may be read without an object behind it, and a null
  // node must not enter the table.
  if (SUCCEEDED(hr) && !!spCorrespondingPdmObj)
    StoreNode(usDYNDLG_DATA_CORRESPONDING_PDM_OBJ, spCorrespondingPdmObj, pPdmNodeHt);

  if (usServerMethodContext == usDYNDLG_CTX_SRV_DUPLICATE) {
    CATBaseUnknown_var spSourcePart, spSourceFile;
    // The result is just traced, so the two nodes are judged one by one below: a source file is
    // still passed on when there is no source part. The last three outputs are not wanted here.
    hr = spIPdmUpdCtx->GetPdmNodesForDuplicate(&spSourcePart, &spSourceFile, nullptr, nullptr, nullptr);
    KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->GetPdmNodesForDuplicate");
    if (!!spSourcePart) {
      CATBoolean bIsPartNode = FALSE;
      hr = KDNPdmGraphUtil::IsPartNode(KDNIPdmObjNode_var(spSourcePart), &bIsPartNode);
      KDN_CHECK_HR_TRACE(hr, "KDNPdmGraphUtil::IsPartNode");
      // The source node counts as a part when the check itself succeeded and said so; otherwise
      // the key stays out of the table. The source file below gets no such type check.
      if (SUCCEEDED(hr) && bIsPartNode) StoreNode(usDYNDLG_DATA_DUPLICATE_SOURCE_PART, spSourcePart, pPdmNodeHt);
    }
    if (!!spSourceFile) StoreNode(usDYNDLG_DATA_DUPLICATE_SOURCE_FILE, spSourceFile, pPdmNodeHt);
  }

  // A duplicate passes through this block as well as the one above, so it delivers its sources and
  // the part list.
  if (usServerMethodContext == usDYNDLG_CTX_SRV_PDM_UPDATE || usServerMethodContext == usDYNDLG_CTX_SRV_DUPLICATE) {
    CATListValCATBaseUnknown_var Parts;
    if (KDNPdmSessionUtil::UseBomPartStructure()) {
      // The two sources of parts fail differently. Without the loaded parts of the session the
      // whole transfer ends, and with it the caller's request; a failure in the other branch is
      // traced and the request goes on with whatever the list holds.
      KDN_CHECK_HR(KDNDocUtil::GetLoadedPartsInSession(&Parts, FALSE), "KDNDocUtil::GetLoadedPartsInSession");
    } else {
      KDN_CHECK_HR_TRACE(spIPdmUpdCtx->GetPartsInDuplicateProcess(&Parts), "spIPdmUpdCtx->GetPartsInDuplicateProcess");
    }
    // An empty list is not stored, so the server request carries no entry for the parts instead of
    // an empty one.
    if (Parts.Size() > 0)
      KDN_CHECK_HR_TRACE(KDNHtUtil::ReplaceValues(usDYNDLG_DATA_BOMPARTS_IN_SESSION, Parts, pPdmNodeListHt),
                         "KDNHtUtil::ReplaceValues");
  }
  KDN_RETURN_OK;
}

// Reads one value from the control part of the server's answer. A missing object, an empty name
// and a failed read all give "", so a caller cannot tell them from a value that is really empty;
// SetCtrlAttrsFromDynamicDialog relies on this and treats "" as "nothing to set".
CATUnicodeString KDNUserInterfaceUtil::GetServerMethodCtrlAttrValue(
    const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObj, CATUnicodeString usCtrlAttrName) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetServerMethodCtrlAttrValue");
  if (!spINodeAttributesOnCtrlAttrValueObj) {
    KDN_TRACE("'", usCtrlAttrName, "' -> spINodeAttributesOnCtrlAttrValueObj == NULL_var");
    return "";
  }
  if (usCtrlAttrName == "") return "";
  CATUnicodeString usValue;
  const HRESULT hr = spINodeAttributesOnCtrlAttrValueObj->GetStringAttributeValue(usCtrlAttrName, &usValue, FALSE, TRUE);
  // A control attribute the server did not send is no error for the caller, so the error is
  // forgotten here and does not linger for a later check.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("spINodeAttributesOnCtrlAttrValueObj->GetStringAttributeValue not successful");
    return "";
  }
  KDN_TRACE("'", usCtrlAttrName, "' -> '", usValue, "'");
  return usValue;
}

// Takes the action data apart and writes the two names it knows as sync info attributes. With
// "OriginalObjectId=A1|IncludePart=yes" the split at "|" gives two entries, the split at "=" gives
// name and value, and the node ends up with createdFromId "A1" and includePart "yes". Neither "|"
// nor "=" can be part of a value, as both are separators.
HRESULT KDNUserInterfaceUtil::SetCtrlAttrsFromDynamicDialog(
    const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer, KDNCatiaNodeForSync* pCatiaNodeForSync) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::SetCtrlAttrsFromDynamicDialog");
  if (!spINodeAttributesOnCtrlAttrValueObjFromServer) {
    KDN_TRACE("spINodeAttributesOnCtrlAttrValueObjFromServer == NULL_var !");
    KDN_RETURN_FAIL;
  }
  const CATUnicodeString usActionData =
      GetServerMethodCtrlAttrValue(spINodeAttributesOnCtrlAttrValueObjFromServer, usSRVCTRL_ACTION_DATA);
  CATListValCATUnicodeString Entries;
  KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(usActionData, "|", &Entries), "KDNStringUtil::ConvertStringToList");
  CATUnicodeString usOriginalObjectId, usIncludePart;
  // CATIA lists count from 1, so the name is element 1 and the value element 2. If a name occurs
  // twice, the later entry wins.
  for (int i = 1; i <= Entries.Size(); i++) {
    CATListValCATUnicodeString NameAndValue;
    KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(Entries[i], "=", &NameAndValue),
                 "KDNStringUtil::ConvertStringToList");
    // An entry without a value part is passed over, not reported; this check must stay ahead of
    // the access to element 2. Names other than the two below are ignored.
    if (NameAndValue.Size() < 2) continue;
    if (NameAndValue[1] == "OriginalObjectId") usOriginalObjectId = NameAndValue[2];
    if (NameAndValue[1] == "IncludePart") usIncludePart = NameAndValue[2];
  }
  // The node is required even when the action data held nothing to set, so a call without one
  // fails in either case.
  if (!pCatiaNodeForSync) {
    KDN_TRACE("pCatiaNodeForSync == NULL !");
    KDN_RETURN_FAIL;
  }
  KDNIPsnNode_var spIPsnNode(pCatiaNodeForSync->GetPsnNode());
  if (!spIPsnNode) {
    KDN_TRACE("spIPsnNode == NULL_var !");
    KDN_RETURN_FAIL;
  }
  // The reference when it can be had, else the node itself; a reference
  // without product data is no node to write on.
  CATIProduct_var spIProductOnReference;
  const HRESULT hr =
      KDNPsnTreeUtil::GetReferencePsnNode(CATIProduct_var(spIPsnNode), &spIProductOnReference, FALSE, TRUE, FALSE);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::GetReferencePsnNode");
  } else if (!!spIProductOnReference) {
    // The assignment between different interface types asks the reference for its KDNIPsnNode
    // interface and leaves the pointer null when there is none, so the check has to follow it.
    spIPsnNode = spIProductOnReference;
    KDN_CHECK_VAR(spIPsnNode);
  }
  // Empty values are not written, so an answer cannot clear an attribute set earlier. A failed
  // write is traced and the method still returns success, with the second attribute tried
  // independently of the first.
  if (usOriginalObjectId != "")
    KDN_CHECK_HR_TRACE(spIPsnNode->SetSyncInfoAttribute("createdFromId", usOriginalObjectId),
                       "spIPsnNode->SetSyncInfoAttribute");
  if (usIncludePart != "")
    KDN_CHECK_HR_TRACE(spIPsnNode->SetSyncInfoAttribute("includePart", usIncludePart),
                       "spIPsnNode->SetSyncInfoAttribute");
  KDN_RETURN_OK;
}

namespace {

// The request tables of one exchange with the server's dialog method,
// emptied (their values deleted) on every way out.
struct ServerDialogRequestTables {
  // This table has a fixed size and lives in the struct, ready for use at once. The two node
  // tables need a size found at run time, so they stay null until MakeNodeTables has succeeded.
  CATHashTabKDNHashTableStringValue Strings{KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 20};
  CATHashTabKDNHashTableCatBaseUnknownValue* pNodes = nullptr;
  CATHashTabKDNHashTableCatBaseUnknownListValue* pNodeLists = nullptr;
  // The update context's "Ctx-DynDlg-Server" ("" when it has none) for the
  // server method.
  HRESULT TakeServerMethodContext(const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
    KDN_DEBUG_SCOPE("ServerDialogRequestTables::TakeServerMethodContext");
    CATUnicodeString usServerMethodContext;
    const HRESULT hr = spIPdmUpdCtx->GetAttr(usCTX_FOR_DYNDLG_SERVER_METHOD, &usServerMethodContext);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      usServerMethodContext = "";
      KDN_TRACE("no '", usCTX_FOR_DYNDLG_SERVER_METHOD, "' in the context");
    }
    // The key is stored even when the context is empty, so the request names it either way.
    KDN_CHECK_HR(KDNHtUtil::SetValue(usCTX_FOR_DYNDLG_SERVER_METHOD, usServerMethodContext, &Strings, TRUE),
                 "KDNHtUtil::SetValue");
    KDN_RETURN_OK;
  }
  // The object and object-list tables of the medium size class; a size class
  // without buckets is thrown where the caller asks for it, else returned.
  HRESULT MakeNodeTables(bool bThrowWithoutBuckets) {
    KDN_DEBUG_SCOPE("ServerDialogRequestTables::MakeNodeTables");
    const int iMediumSize = KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM);
    if (bThrowWithoutBuckets)
      KDN_CHECK_ASSERT_THROW(iMediumSize > 0);
    else
      KDN_CHECK_ASSERT(iMediumSize > 0);
    // Both tables belong to the struct and are freed by its destructor. Call this once per object,
    // since a second call would replace the pointers without freeing the first pair.
    pNodes = new CATHashTabKDNHashTableCatBaseUnknownValue(KDNHashTableCatBaseUnknownValue::Hash,
                                                          KDNHashTableCatBaseUnknownValue::Compare, iMediumSize);
    pNodeLists = new CATHashTabKDNHashTableCatBaseUnknownListValue(
        KDNHashTableCatBaseUnknownListValue::Hash, KDNHashTableCatBaseUnknownListValue::Compare, iMediumSize);
    KDN_RETURN_OK;
  }
  // Runs on early returns and exceptions too, so the node tables may not exist yet; hence the null
  // checks before emptying them. The values have to go before the tables that lead to them.
  ~ServerDialogRequestTables() {
    KDNHashTableUtil::RemoveAll(&Strings, TRUE);
    if (pNodes) KDNHashTableUtil::RemoveAll(pNodes, TRUE);
    if (pNodeLists) KDNHashTableUtil::RemoveAll(pNodeLists, TRUE);
    delete pNodes;
    delete pNodeLists;
  }
};

// The three CAD-link lists without the links whose file has no PDM object
// (key "-"), joined again; the lists must be parallel.
HRESULT CleanCadLinkLists(CATUnicodeString* pusLinkTypes, CATUnicodeString* pusFileClasses,
                          CATUnicodeString* pusFileKeys) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::RetrieveUpdDlgInfo");
  CATListValCATUnicodeString LinkTypeList, PdmFileClassList, PdmFileKeyList;
  KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(*pusLinkTypes, "|", &LinkTypeList), "KDNStringUtil::ConvertStringToList");
  KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(*pusFileClasses, "|", &PdmFileClassList),
               "KDNStringUtil::ConvertStringToList");
  KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(*pusFileKeys, "|", &PdmFileKeyList), "KDNStringUtil::ConvertStringToList");
  // Position i in all three lists describes the same link, so lists of different length cannot be
  // matched and end the request before any of the caller's strings is changed.
  KDN_CHECK_ASSERT(PdmFileKeyList.Size() == LinkTypeList.Size());
  KDN_CHECK_ASSERT(PdmFileKeyList.Size() == PdmFileClassList.Size());
  // Goes from the end because a removal moves the later entries down by one. With keys "-|-|K" it
  // removes position 2, then position 1, and leaves "K"; counting upwards, the second "-" would
  // slip to position 1 and be missed. The same position leaves all three lists, which keeps them
  // parallel.
  for (int i = PdmFileKeyList.Size(); i >= 1; i--) {
    if (PdmFileKeyList[i] != "-") continue;
    PdmFileKeyList.RemovePosition(i);
    LinkTypeList.RemovePosition(i);
    PdmFileClassList.RemovePosition(i);
  }
  KDN_CHECK_HR(KDNStringUtil::ConvertListToString(LinkTypeList, "|", pusLinkTypes), "KDNStringUtil::ConvertListToString");
  KDN_CHECK_HR(KDNStringUtil::ConvertListToString(PdmFileClassList, "|", pusFileClasses),
               "KDNStringUtil::ConvertListToString");
  KDN_CHECK_HR(KDNStringUtil::ConvertListToString(PdmFileKeyList, "|", pusFileKeys), "KDNStringUtil::ConvertListToString");
  KDN_RETURN_OK;
}

}  // namespace

// Gathers the update's dialog attributes and PDM objects, sends them with DialogInputInfoHt to the
// server and lets the answer fill the caller's two output tables. The order matters: string table,
// server method context, node tables, transfer, then the request.
HRESULT KDNUserInterfaceUtil::RetrieveUpdDlgInfo(const CATHashTabKDNHashTableNvSetValue& DialogInputInfoHt,
                                                 KDNIPdmUpdCtx_var* pspIPdmUpdCtx,
                                                 CATHashTabKDNHashTableSchemaElementBasePtrValue* pDialogOutputLayoutInfoHt,
                                                 CATHashTabKDNHashTableCatBaseUnknownNvSetValue* pDialogOutputAttrValInfoHt) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::RetrieveUpdDlgInfo");
  KDN_CHECK_ASSERT(pspIPdmUpdCtx != NULL);
  KDN_CHECK_ASSERT(pDialogOutputLayoutInfoHt != NULL);
  KDN_CHECK_ASSERT(pDialogOutputAttrValInfoHt != NULL);
  // A pointer copy of its own: the caller's pointer is handed on below, while the attributes here
  // are read from and written to the context the call began with.
  const KDNIPdmUpdCtx_var spIPdmUpdCtx(*pspIPdmUpdCtx);
  KDN_CHECK_VAR(spIPdmUpdCtx);
  KDN_TRACE_LINE("dlg upd proc (start) -> ");
  spIPdmUpdCtx->PrintUpdInfoAttrs(usUPDINFO_DLG_PREFIX, "");

  CATUnicodeString usDialogInfoContext;
  // Determined before the exchange but written to the update context after it, once the server has
  // answered.
  KDN_CHECK_HR(GetDialogInfoContext(pspIPdmUpdCtx, &usDialogInfoContext), "GetDialogInfoContext");

  CATUnicodeString usMainFileType = spIPdmUpdCtx->GetUpdInfoAttrVal(usUPDINFO_DLG_MAIN_FILE_TYPE, nullptr);
  CATUnicodeString usLinkTypes = spIPdmUpdCtx->GetUpdInfoAttrVal(usUPDINFO_DLG_CADLINK_LINK_TYPES, nullptr);
  CATUnicodeString usFileClasses = spIPdmUpdCtx->GetUpdInfoAttrVal(usUPDINFO_DLG_CADLINK_PDM_FILE_CLASSES, nullptr);
  CATUnicodeString usFileKeys = spIPdmUpdCtx->GetUpdInfoAttrVal(usUPDINFO_DLG_CADLINK_PDM_FILE_KEYS, nullptr);
  // Works on local copies, so the shortened lists go into the request while the context keeps its
  // full ones.
  KDN_CHECK_HR(CleanCadLinkLists(&usLinkTypes, &usFileClasses, &usFileKeys), "CleanCadLinkLists");

  ServerDialogRequestTables Tables;
  const std::pair<const CATUnicodeString*, CATUnicodeString> Cleaned[] = {
      {&usUPDINFO_DLG_MAIN_FILE_TYPE, usMainFileType},
      {&usUPDINFO_DLG_CADLINK_LINK_TYPES, usLinkTypes},
      {&usUPDINFO_DLG_CADLINK_PDM_FILE_CLASSES, usFileClasses},
      {&usUPDINFO_DLG_CADLINK_PDM_FILE_KEYS, usFileKeys}};
  // A value that cannot be stored is traced and the remaining ones still go into the request.
  for (const auto& Entry : Cleaned)
    KDN_CHECK_HR_TRACE(KDNHtUtil::SetValue(*Entry.first, Entry.second, &Tables.Strings, TRUE), "KDNHtUtil::SetValue");
  // These attributes are sent just as the context holds them. The list holds pointers to the key
  // constants, so no strings are copied.
  for (const CATUnicodeString* pusKey :
       {&usUPDINFO_DLG_ORIGINATEDFROMCAD, &usUPDINFO_DLG_ORIGINATEDFROMPART, &usUPDINFO_DLG_CADPARTNUMBER,
        &usUPDINFO_DLG_CADNOMENCLATURE, &usUPDINFO_DLG_CADDEFINITION, &usUPDINFO_DLG_CADDESCRIPTIONREFERENCE,
        &usUPDINFO_DLG_CADREVISION, &usUPDINFO_DLG_CADFILENAME, &usUPDINFO_DLG_CADUDP,
        &usUPDINFO_DLG_CADCOMPONENTNAME, &usUPDINFO_DLG_CADPSNSPECTYPE, &usUPDINFO_DLG_ISBOM})
    KDN_CHECK_HR_TRACE(KDNHtUtil::SetValue(*pusKey, spIPdmUpdCtx->GetUpdInfoAttrVal(*pusKey, nullptr), &Tables.Strings,
                                           TRUE),
                       "KDNHtUtil::SetValue");

  KDN_CHECK_HR(Tables.TakeServerMethodContext(spIPdmUpdCtx), "TakeServerMethodContext");

  KDN_CHECK_HR(Tables.MakeNodeTables(true), "MakeNodeTables");
  // The node tables must exist by now, since the transfer refuses null tables.
  KDN_CHECK_HR(TransferServerDialogMethodInformation(spIPdmUpdCtx, Tables.pNodes, Tables.pNodeLists),
               "TransferServerDialogMethodInformation");
  KDN_CHECK_HR(GetDialogInfoFromServer(DialogInputInfoHt, pDialogOutputLayoutInfoHt, pDialogOutputAttrValInfoHt,
                                       &Tables.Strings, pspIPdmUpdCtx, Tables.pNodes, Tables.pNodeLists),
               "GetDialogInfoFromServer");

  // Reached after a successful exchange; a failed one returns earlier and leaves this attribute as
  // it was.
  KDN_CHECK_HR_TRACE(spIPdmUpdCtx->SetUpdInfoAttr(usUPDINFO_DLG_SERVER_CALLBACK, usDialogInfoContext),
                     "spIPdmUpdCtx->SetUpdInfoAttr");
  KDN_TRACE_LINE("dlg upd proc (end) -> ");
  spIPdmUpdCtx->PrintUpdInfoAttrs(usUPDINFO_DLG_PREFIX, "");
  KDN_RETURN_OK;
}

// Gives the caller the form for one dialog key, and *pbRetrievedFromServer tells whose form it is.
// TRUE means a separate form taken out of the server's answer and handed over to the caller; FALSE
// with success means the very form passed in, so deleting both pointers would free the same object
// twice.
HRESULT KDNUserInterfaceUtil::GetDynDlgRetrievedFromPdmInformation(
    KDNSchemaForm* pSchemaFormFromSchemaFile, const CATUnicodeString& usDialogKey, KDNSchemaForm** ppRetrievedSchemaForm,
    unsigned char* pbRetrievedFromServer, KDNINodeAttributes_var* pspINodeAttributesOnDlgAttrValueObjFromServer,
    KDNINodeAttributes_var* pspINodeAttributesOnCtrlAttrValueObjFromServer, KDNIPdmUpdCtx_var* pspIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetDynDlgRetrievedFromPdmInformation");
  KDN_CHECK_ASSERT(pSchemaFormFromSchemaFile != NULL);
  KDN_CHECK_ASSERT(usDialogKey.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(ppRetrievedSchemaForm != NULL);
  // The caller must pass an empty pointer, so that no form it still holds is overwritten.
  KDN_CHECK_ASSERT(*ppRetrievedSchemaForm == NULL);
  KDN_CHECK_ASSERT(pbRetrievedFromServer != NULL);
  KDN_CHECK_ASSERT(pspINodeAttributesOnDlgAttrValueObjFromServer != NULL);
  KDN_CHECK_ASSERT(pspINodeAttributesOnCtrlAttrValueObjFromServer != NULL);
  KDN_CHECK_ASSERT(pspIPdmUpdCtx != NULL);
  const KDNIPdmUpdCtx_var spIPdmUpdCtx(*pspIPdmUpdCtx);
  KDN_CHECK_VAR(spIPdmUpdCtx);
  *pbRetrievedFromServer = FALSE;
  // With an empty context DoDynamicUpdate comes down to whether the schema names a server method
  // for dynamic dialogs. If it names none, the form from the schema file is the answer, no request
  // is made and the two attribute objects stay as the caller passed them.
  if (!DoDynamicUpdate("")) {
    *ppRetrievedSchemaForm = pSchemaFormFromSchemaFile;
    KDN_RETURN_OK;
  }

  // Tables for this one exchange: the input gets a single entry under usDialogKey, and the same
  // key finds the layout and the values in the answer.
  KDNDialogExchangeTables Local(20);
  KDN_CHECK_HR(AddDialogInfoEntryToHt(usDialogKey, pSchemaFormFromSchemaFile->GetContext(),
                                      pSchemaFormFromSchemaFile->GetName(), NULL, &Local.Input, NULL_var),
               "AddDialogInfoEntryToHt");
  ServerDialogRequestTables Tables;
  KDN_CHECK_HR(Tables.TakeServerMethodContext(spIPdmUpdCtx), "TakeServerMethodContext");
  // Here a missing table size comes back as a failure code, whereas RetrieveUpdDlgInfo has it
  // thrown.
  KDN_CHECK_HR(Tables.MakeNodeTables(false), "MakeNodeTables");
  KDN_CHECK_HR(TransferServerDialogMethodInformation(spIPdmUpdCtx, Tables.pNodes, Tables.pNodeLists),
               "TransferServerDialogMethodInformation");
  // A failed exchange is thrown here, not returned as in RetrieveUpdDlgInfo, so a caller has to be
  // ready for an exception as well as a failure code.
  KDN_CHECK_HR_THROW(GetDialogInfoFromServer(Local.Input, &Local.Layout, &Local.Values, &Tables.Strings, pspIPdmUpdCtx,
                                             Tables.pNodes, Tables.pNodeLists),
                     "GetDialogInfoFromServer");

  KDNSchemaForm* pRetrievedSchemaForm = NULL;
  // Taken into a local pointer first: the caller's pointer and flag are set at the end, when
  // layout and values are both there.
  HRESULT hr = TakeDialogOutputLayoutForm(&Local.Layout, usDialogKey, &pRetrievedSchemaForm);
  KDN_CHECK_HR(hr, "KDNHtUtil::GetValue");
  hr = GetDialogOutputAttrValInfoFromHt(Local.Values, usDialogKey, pspINodeAttributesOnDlgAttrValueObjFromServer,
                                        pspINodeAttributesOnCtrlAttrValueObjFromServer);
  // The form has not been handed over yet, so it is deleted here before the failure is returned.
  // The caller then still sees a null form and FALSE.
  if (FAILED(hr)) {
    delete pRetrievedSchemaForm;
    KDN_CHECK_HR(hr, "GetDialogOutputAttrValInfoFromHt");
  }
  *ppRetrievedSchemaForm = pRetrievedSchemaForm;
  *pbRetrievedFromServer = TRUE;
  KDN_RETURN_OK;
}
