// The pre-processing of the current window's CAD structure: the states of
// its parts, the payload (structure changes or part groups), the request,
// the server's messages, diagnostics and verdict.

#include "KDNPreProcessCadStructureCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATIDOMElement.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "KDNBomPsnNodeGroup.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNCommUtil.h"
#include "KDNContextUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNMessageUtil.h"
#include "KDNPdmNodeForSync.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNStringUtil.h"
#include "KDNSynchronizePartState.h"
#include "KDNTraceUtil.h"
#include "KDNXmlUtil.h"

// Sends the structure of the current window's document to the server for pre-processing and keeps
// the server's verdict as a string. Execute wraps Run. Run builds one state per part, turns the
// states into one of two XML payloads, sends it, passes the answer's messages to the info list and
// stores the verdict in m_usResultString. A session attribute picks the payload: a list of pending
// creations and deletions, or a full dump of the part groups. The states live in a local owner for
// the length of Run, so both payload builders only borrow them.
KDNPreProcessCadStructureCmd::KDNPreProcessCadStructureCmd(unsigned char bRunAsCommand)
    : KDNCmd("KDNPreProcessCadStructureCmd", FALSE, TRUE, FALSE, TRUE) {
  KDN_DEBUG_SCOPE("KDNPreProcessCadStructureCmd::KDNPreProcessCadStructureCmd");
  // Exclusive mode is asked for only when the object runs as a command of its own; code that
  // creates it with FALSE and calls it directly leaves the active command alone.
  if (bRunAsCommand) RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

// The form the creation function uses, so a command started from the user interface is exclusive.
KDNPreProcessCadStructureCmd::KDNPreProcessCadStructureCmd() : KDNPreProcessCadStructureCmd(TRUE) {}

KDNPreProcessCadStructureCmd::~KDNPreProcessCadStructureCmd() {}

// Null when no memory is left.
CATCommand* fctCreateKDNPreProcessCadStructureCmd(void*) { return new (std::nothrow) KDNPreProcessCadStructureCmd(); }
CATImplementCommandCreation(KDNPreProcessCadStructureCmd);

namespace {

// One value element of the structure-change list: <a name = "NAME">VALUE</a>,
// the value escaped once.
void PreProcValue(const char* pcName, CATUnicodeString usValue, CATUnicodeString* pusXml) {
  // The value is taken by copy because the conversion rewrites it in place; the caller's string,
  // often reused for later elements, stays unescaped and is not escaped twice.
  KDNStringUtil::ConvertDisplayStringToXmlString(usValue, TRUE, FALSE);
  *pusXml += "<a name = \"";
  *pusXml += pcName;
  *pusXml += "\">";
  *pusXml += usValue;
  *pusXml += "</a>";
}

// The PDM key of a record ("" when it holds no PDM node).
CATUnicodeString PreProcKey(const KDNPdmNodeForSync* pRecord) {
  CATUnicodeString usKey;
  if (!pRecord) return usKey;
  // The node is tested before the key is asked for, so a record without a PDM node gives an empty
  // key and leaves no error behind.
  KDNIPdmNode_var spIPdmNode;
  if (FAILED(pRecord->GetPdmNode(&spIPdmNode)) || !spIPdmNode) {
    CATError::CATCleanLastError();
    return usKey;
  }
  if (FAILED(pRecord->GetPdmNodeKey(&usKey))) {
    CATError::CATCleanLastError();
    // Reset, as a failed call may have left something in the string, and callers take any
    // non-empty text for a real key.
    usKey = CATUnicodeString();
  }
  return usKey;
}

// The states own their nodes; the list owns its states.
struct PreProcStates {
  CATListPtrKDNSynchronizePartState List;
  // Runs on each way out of Run, the early returns of the check macros included, so the states are
  // freed when a payload or the request fails too.
  ~PreProcStates() {
    for (int i = 1; i <= List.Size(); i++) delete List[i];
  }
};

}  // namespace

// Appends the pending changes of each state to the string, with no enclosing element: first the
// part's own file if PDM does not have it, then one element for each relation to create or delete.
// With nothing to change the string stays as it came in.
HRESULT KDNPreProcessCadStructureCmd::StructureChangesToXml(
    const CATListPtrKDNSynchronizePartState& SynchronizePartStates, CATUnicodeString* pusXmlList) {
  KDN_DEBUG_SCOPE("KDNPreProcessCadStructureCmd::StructureChangesToXml");
  KDN_CHECK_ASSERT(pusXmlList != NULL);
  for (int i = 1; i <= SynchronizePartStates.Size(); i++) {
    KDNSynchronizePartState* pSynchronizePartState = SynchronizePartStates[i];
    KDN_CHECK_ASSERT(pSynchronizePartState);
    unsigned char bNeedsPdmUpdate = FALSE;
    KDN_CHECK_HR(pSynchronizePartState->NeedsPdmUpdate(TRUE, &bNeedsPdmUpdate, NULL, NULL, FALSE),
                 "pSynchronizePartState->NeedsPdmUpdate");
    // A state that needs no PDM update adds nothing, neither for its own file nor for the
    // relations below it.
    if (!bNeedsPdmUpdate) continue;
    KDNMainPsnNodeForSync* pMainPsnNodeForSync = nullptr;
    KDN_CHECK_HR(pSynchronizePartState->GetMainPsnNodeForSyncPtr(&pMainPsnNodeForSync),
                 "pSynchronizePartState->GetMainPsnNodeForSyncPtr");
    KDN_CHECK_ASSERT(pMainPsnNodeForSync);
    const CATUnicodeString usPartNumber = pSynchronizePartState->GetPartNumber();
    KDNPdmNodeForSync* pMainFileRecord = nullptr;
    KDN_CHECK_HR(pMainPsnNodeForSync->GetPdmNodesForSync(nullptr, &pMainFileRecord),
                 "pMainPsnNodeForSync->GetPdmNodesForSync");
    // The key of the part's own file, used as the Left end of each of its relations. It is empty
    // while the file has no PDM node, and Left is then left out.
    const CATUnicodeString usLeft = PreProcKey(pMainFileRecord);
    // A missing record is not taken for a new file: no CreatePdmObject is written then, but the
    // relations are still gone through.
    if (pMainFileRecord && pMainFileRecord->GetPdmStatus() == KDN_PDM_STATUS_NOT_IN_PDM) {
      CATUnicodeString usFileType;
      // A file type that cannot be read is only traced; the element is written all the same, and
      // the error is cleared so that it does not surface later.
      KDN_CHECK_HR_TRACE(pMainPsnNodeForSync->GetCatiaFileType(&usFileType), "GetCatiaFileType");
      CATError::CATCleanLastError();
      *pusXmlList += "<CreatePdmObject>";
      PreProcValue("CadPartNumber", usPartNumber, pusXmlList);
      PreProcValue("CadFileType", usFileType, pusXmlList);
      *pusXmlList += "</CreatePdmObject>";
    }
    CATListPtrKDNCatiaNodeForSync* pAuxPsnNodesForSync = nullptr;
    KDN_CHECK_HR(pSynchronizePartState->GetAuxPsnNodesForSyncPtrs(&pAuxPsnNodesForSync),
                 "pSynchronizePartState->GetAuxPsnNodesForSyncPtrs");
    if (!pAuxPsnNodesForSync) continue;
    for (int j = 1; j <= pAuxPsnNodesForSync->Size(); j++) {
      KDNCatiaNodeForSync* pAuxNode = (*pAuxPsnNodesForSync)[j];
      if (!pAuxNode) continue;
      KDNPdmNodeForSync* pFileRecord = nullptr;
      KDNPdmNodeForSync* pRelationRecord = nullptr;
      // A failed lookup is not fatal: the relation pointer was set to null above, so the node is
      // then skipped by the test that follows.
      KDN_CHECK_HR_TRACE(pAuxNode->GetPdmNodesForSync(nullptr, &pFileRecord, &pRelationRecord), "GetPdmNodesForSync");
      CATError::CATCleanLastError();
      if (!pRelationRecord) continue;
      const CATUnicodeString usRight = PreProcKey(pFileRecord);
      // The relation's status picks the element: to be deleted gives DeleteRelation, not in PDM
      // gives CreateRelation, and a relation in another status is unchanged for the server and
      // writes nothing.
      if (pRelationRecord->GetPdmStatus() == KDN_PDM_STATUS_TO_BE_DELETED) {
        *pusXmlList += "<DeleteRelation>";
        // The relation is named by its own key, not by those of its two ends.
        PreProcValue("OBID", PreProcKey(pRelationRecord), pusXmlList);
        PreProcValue("InstanceName", pAuxNode->GetInstanceInformation(), pusXmlList);
        // Right is written here even when it is empty, while the create branch leaves an empty one
        // out.
        PreProcValue("Right", usRight, pusXmlList);
        if (usLeft.GetLengthInChar() > 0) PreProcValue("Left", usLeft, pusXmlList);
        *pusXmlList += "</DeleteRelation>";
      } else if (pRelationRecord->GetPdmStatus() == KDN_PDM_STATUS_NOT_IN_PDM) {
        *pusXmlList += "<CreateRelation>";
        // The part numbers name both ends when keys are missing. For a new assembly with one new
        // child the output is a CreatePdmObject for the assembly, then a CreateRelation with
        // ParentPartnumber and ChildPartnumber but neither Left nor Right.
        PreProcValue("ParentPartnumber", usPartNumber, pusXmlList);
        if (usLeft.GetLengthInChar() > 0) PreProcValue("Left", usLeft, pusXmlList);
        CATIProduct_var spIProductOnInstance;
        // The names are read from the instance as seen in its parent, not from the node the state
        // holds.
        KDN_CHECK_HR(KDNPsnTreeUtil::GetInstanceInParentContext(pAuxNode->GetPsnNode(), &spIProductOnInstance),
                     "KDNPsnTreeUtil::GetInstanceInParentContext");
        const KDNIPsnNode_var spIPsnNode(spIProductOnInstance);
        // The handle is null when the instance does not offer the interface; the relation is then
        // written without its instance names and child part number.
        if (!!spIPsnNode) {
          CATUnicodeString usPath, usInstanceName, usOriginalInstanceName, usChildPartNumber;
          KDN_CHECK_HR_TRACE(spIPsnNode->GetInstanceName(&usPath, &usInstanceName, NULL, NULL),
                             "spIPsnNode->GetInstanceName");
          PreProcValue("InstanceName", usInstanceName, pusXmlList);
          KDN_CHECK_HR_TRACE(spIPsnNode->GetOriginalInstanceName(&usOriginalInstanceName),
                             "spIPsnNode->GetOriginalInstanceName");
          if (usOriginalInstanceName.GetLengthInChar() > 0)
            PreProcValue("OriginalInstanceName", usOriginalInstanceName, pusXmlList);
          KDN_CHECK_HR_TRACE(spIPsnNode->GetCatiaPartNumber(&usChildPartNumber, TRUE),
                             "spIPsnNode->GetCatiaPartNumber");
          PreProcValue("ChildPartnumber", usChildPartNumber, pusXmlList);
          // Clears what the three traced lookups may have left; a name that could not be read does
          // not stop the list.
          CATError::CATCleanLastError();
        }
        if (usRight.GetLengthInChar() > 0) PreProcValue("Right", usRight, pusXmlList);
        *pusXmlList += "</CreateRelation>";
      }
    }
  }
  KDN_RETURN_OK;
}

// Writes every state, changed or not, each in a psnNodeGroup inside one psnNodeGroups element. An
// empty list still gives the empty outer element, where StructureChangesToXml would give no text
// at all.
HRESULT KDNPreProcessCadStructureCmd::PsnNodeGroupsToXml(const CATListPtrKDNSynchronizePartState& SynchronizePartStates,
                                                         CATUnicodeString* pusXmlList) {
  KDN_DEBUG_SCOPE("KDNPreProcessCadStructureCmd::PsnNodeGroupsToXml");
  KDN_CHECK_ASSERT(pusXmlList != NULL);
  *pusXmlList += "<psnNodeGroups>";
  for (int i = 1; i <= SynchronizePartStates.Size(); i++) {
    KDNSynchronizePartState* pSynchronizePartState = SynchronizePartStates[i];
    KDN_CHECK_ASSERT(pSynchronizePartState);
    CATUnicodeString usStateXml;
    KDN_CHECK_HR(pSynchronizePartState->ToXml(&usStateXml, FALSE, TRUE), "pSynchronizePartState->ToXml");
    *pusXmlList += "<psnNodeGroup>";
    *pusXmlList += usStateXml;
    *pusXmlList += "</psnNodeGroup>";
  }
  *pusXmlList += "</psnNodeGroups>";
  KDN_RETURN_OK;
}

// Reads a table packed into one text element of the answer. Entries are split at four bars, an
// entry's name from its pairs at three, the pairs at two, and name from value at one. So
// P1|||A|1||B|2||||P2|||A|3 gives the set P1 with A=1 and B=2, and the set P2 with A=3.
HRESULT KDNPreProcessCadStructureCmd::GetPsnNodeInfo(const CATIDOMDocument_var& spIDOMDocument,
                                                     const CATUnicodeString& usTag,
                                                     CATHashTabKDNHashTableNvSetValue* pNvSetHt) {
  KDN_DEBUG_SCOPE("KDNPreProcessCadStructureCmd::GetPsnNodeInfo");
  KDN_CHECK_VAR(spIDOMDocument);
  KDN_CHECK_ASSERT(usTag.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pNvSetHt != NULL);
  CATIDOMElement_var spIDOMElementOnRoot;
  if (FAILED(spIDOMDocument->GetDocumentElement(spIDOMElementOnRoot)) || !spIDOMElementOnRoot) KDN_RETURN_FAIL;
  CATUnicodeString usInfo;
  // An empty element counts as a missing one. Both return a failure, which Run only traces.
  if (FAILED(KDNXmlUtil::GetElementCharData(spIDOMElementOnRoot, usTag, &usInfo)) || usInfo.GetLengthInChar() == 0) {
    CATError::CATCleanLastError();
    KDN_TRACE("no '", usTag, "'");
    KDN_RETURN_FAIL;
  }
  CATListValCATUnicodeString Entries;
  // The longest separator has to be split first: a split at a shorter one would also cut inside
  // the longer ones.
  KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(usInfo, "||||", &Entries), "KDNStringUtil::ConvertStringToList");
  for (int i = 1; i <= Entries.Size(); i++) {
    CATListValCATUnicodeString MainParts;
    KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(Entries[i], "|||", &MainParts), "ConvertStringToList");
    // An entry must have exactly a name and its pairs. One that does not ends the read, and the
    // sets inserted before it stay in the table for the caller to remove.
    KDN_CHECK_ASSERT(MainParts.Size() == 2);
    CATListValCATUnicodeString Pairs, Names, Values;
    KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(MainParts[2], "||", &Pairs), "ConvertStringToList");
    for (int j = 1; j <= Pairs.Size(); j++) {
      CATListValCATUnicodeString Pair;
      KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(Pairs[j], "|", &Pair), "ConvertStringToList");
      KDN_CHECK_ASSERT(Pair.Size() == 2);
      Names.Append(Pair[1]);
      Values.Append(Pair[2]);
    }
    KDN_CHECK_ASSERT(Names.Size() == Values.Size());
    KDNHashTableNvSetValue* pNvSet = new KDNHashTableNvSetValue(MainParts[1], 100);
    HRESULT hr = pNvSet->SetNvSet(Names, Values);
    if (FAILED(hr)) {
      // Deleted before the check, because the check leaves the method and the set is not yet in
      // the table.
      delete pNvSet;
      KDN_CHECK_HR(hr, "pNvSet->SetNvSet");
    }
    // From a successful insert on, the table holds the set; until then it belongs to this loop and
    // must be deleted on failure.
    hr = KDNHashTableUtil::Insert(pNvSet, pNvSetHt, TRUE, FALSE);
    if (FAILED(hr)) {
      delete pNvSet;
      KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNPreProcessCadStructureCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNPreProcessCadStructureCmd::Execute");
  const HRESULT hr = Run();
  // Every exit ends the command (a maker that runs it reads the result
  // first; the end comes later, from the loop).
  RequestDelayedDestruction();
  return hr;
}

// The result string ends in one of three ways: "false" when the request itself fails, the server's
// own text, or empty when the answer has no verdict. Other failures return before the string is
// set, so the return code has to be read with it.
HRESULT KDNPreProcessCadStructureCmd::Run() {
  KDN_DEBUG_SCOPE("KDNPreProcessCadStructureCmd::Run");
  CATIProduct_var spIProductOnRoot;
  CATIEditor_var spIEditor;
  HRESULT hr = KDNDocUtil::GetCurrentDocumentInformation(&spIProductOnRoot, &spIEditor);
  KDN_CHECK_HR(hr, "KDNDocUtil::GetCurrentDocumentInformation");
  KDNIPdmUpdCtx_var spIPdmUpdCtx;
  hr = KDNContextUtil::CreateContext("KDNPreProcessCadStructureCmd::Execute", &spIPdmUpdCtx, FALSE);
  KDN_CHECK_HR(hr, "KDNContextUtil::CreateContext");
  PreProcStates States;
  // A root product wins over an editor. With neither, the list stays empty and the request is
  // still sent.
  if (!!spIProductOnRoot) {
    hr = GetSyncPartStateList(spIPdmUpdCtx, spIProductOnRoot, &States.List, FALSE);
    KDN_CHECK_HR(hr, "GetSyncPartStateList");
  } else if (!!spIEditor) {
    hr = GetSyncPartStateList(spIPdmUpdCtx, spIEditor, &States.List);
    KDN_CHECK_HR(hr, "GetSyncPartStateList");
  }
  KDN_TRACE(States.List.Size(), " part states");

  CATUnicodeString usValidationMethod;
  // An attribute that cannot be read means the same as an empty one: no custom validation method,
  // so the part groups are sent.
  if (FAILED(KDNPdmSessionUtil::GetPdmSessionStringAttribute("CustomMethod_ValidateStructureChanges",
                                                             &usValidationMethod, FALSE))) {
    CATError::CATCleanLastError();
    usValidationMethod = CATUnicodeString();
  }
  CATUnicodeString usPayload;
  if (usValidationMethod.GetLengthInChar() > 0) {
    hr = StructureChangesToXml(States.List, &usPayload);
    KDN_CHECK_HR(hr, "StructureChangesToXml");
  } else {
    hr = PsnNodeGroupsToXml(States.List, &usPayload);
    KDN_CHECK_HR(hr, "PsnNodeGroupsToXml");
  }

  KDNICommunicationServices_var spICommunicationServices;
  hr = KDNCommUtil::GetCommComponent(&spICommunicationServices);
  KDN_CHECK_HR(hr, "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  hr = spICommunicationServices->PreProcessCadStructure(usPayload, &spIDOMDocumentOnResponse);
  if (FAILED(hr)) {
    // Set before the check, which returns at once on a failure.
    m_usResultString = "false";
    KDN_CHECK_HR(hr, "spICommunicationServices->PreProcessCadStructure");
  }
  // The messages are handed over before the verdict is read, so the user gets them even when the
  // verdict is missing.
  hr = KDNMessageUtil::AddMessagesFromPdmToInfoListDialog(spIDOMDocumentOnResponse, FALSE, FALSE);
  KDN_CHECK_HR(hr, "KDNMessageUtil::AddMessagesFromPdmToInfoListDialog");

  // The diagnostics only reach the trace.
  if (KDNDebugUtil::IsTraceOn()) {
    for (const char* pcTag : {"partNumberInfo", "fileNameInfo"}) {
      const int iSize = KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE);
      // A fresh table for each tag, so that the sets of one are not printed with those of the
      // other.
      CATHashTabKDNHashTableNvSetValue InfoHt(KDNHashTableNvSetValue::Hash, KDNHashTableNvSetValue::Compare, iSize);
      if (SUCCEEDED(GetPsnNodeInfo(spIDOMDocumentOnResponse, pcTag, &InfoHt)))
        KDNTraceUtil::PrintHashTable(InfoHt, CATUnicodeString());
      else
        KDN_TRACE("'", pcTag, "' not read");
      CATError::CATCleanLastError();
      // Needed after a failed read too, since GetPsnNodeInfo may have inserted some sets before it
      // met a bad entry.
      KDNHashTableUtil::RemoveAll(&InfoHt, TRUE);
    }
  }
  CATUnicodeString usResult;
  // A missing verdict is no failure of the command: it returns success with an empty result
  // string.
  if (FAILED(GetResultSuccessString(spIDOMDocumentOnResponse, &usResult))) {
    CATError::CATCleanLastError();
    KDN_TRACE("no verdict in the answer");
    usResult = CATUnicodeString();
  }
  m_usResultString = usResult;
  KDN_TRACE("verdict '", m_usResultString, "'");
  KDN_RETURN_OK;
}
