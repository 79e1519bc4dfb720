// Fake components of the process-state tests (KDNGlobVarsFakes.h).

#include "KDNGlobVarsFakes.h"

#include "KDNTestSupport.h"

CATImplementClass(KDNGVFakeRepNodeCont, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIRepNodeCont, KDNGVFakeRepNodeCont);

CATImplementClass(KDNGVFakePdmNodeCont, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmNodeCont, KDNGVFakePdmNodeCont);

CATImplementClass(KDNGVFakeGlobal, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIGlobal, KDNGVFakeGlobal);

CATImplementClass(KDNGVFakeThing, Implementation, CATBaseUnknown, CATNull);

CATImplementClass(KDNGVFakeAsyncRequest, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIAsyncPdmRequest, KDNGVFakeAsyncRequest);

std::string KDNGVErrorOf(HRESULT hr) { return kdn_test::ErrorKeyAndFirst(hr); }

// ---- tree-node container ----

KDNGVFakeRepNodeCont* KDNGVFakeRepNodeCont::New() { return new KDNGVFakeRepNodeCont(); }

HRESULT KDNGVFakeRepNodeCont::AddAsRepRootNodes(const CATListValCATBaseUnknown_var& RepNodes, const CATBoolean& bClear,
                                                const CATBoolean& bDistinctObjects, CATListValCATBaseUnknown_var*,
                                                CATListValCATBaseUnknown_var*, int) {
  m_LastAddSwitches = std::string(bClear ? "1" : "0") + "/" + (bDistinctObjects ? "1" : "0");
  if (Fails("AddAsRepRootNodes")) return E_FAIL;
  if (bClear) m_RootNodes.RemoveAll();
  for (int i = 1; i <= RepNodes.Size(); ++i) {
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    KDNIPdmNode_var spIPdmNode;
    if (!spIRepNode || FAILED(spIRepNode->GetPdmNode(&spIPdmNode, FALSE, NULL))) continue;
    if (m_RootNodes.Locate(RepNodes[i]) == 0) m_RootNodes.Append(RepNodes[i]);
  }
  return S_OK;
}

HRESULT KDNGVFakeRepNodeCont::GetRepRootNodes(CATListValCATBaseUnknown_var* pListOfNodes, const CATBoolean& bOnlyCurrent,
                                              const CATBoolean& bFromRegistry) {
  m_LastRootNodesSwitches = std::string(bOnlyCurrent ? "1" : "0") + "/" + (bFromRegistry ? "1" : "0");
  return Answer("GetRepRootNodes", pListOfNodes, m_RootNodes);
}

// ---- PDM node container ----

KDNGVFakePdmNodeCont* KDNGVFakePdmNodeCont::New() { return new KDNGVFakePdmNodeCont(); }

HRESULT KDNGVFakePdmNodeCont::GetPdmNodeByKey(const CATUnicodeString& usKey, KDNIPdmNode_var* pspIPdmNode,
                                              CATBoolean* pbNodeFound) {
  if (Fails("GetPdmNodeByKey") || !pspIPdmNode || !pbNodeFound) return E_FAIL;
  *pbNodeFound = FALSE;
  for (const auto& Entry : m_Nodes) {
    if (Entry.first == usKey) {
      *pspIPdmNode = Entry.second;
      *pbNodeFound = TRUE;
      break;
    }
  }
  return S_OK;
}

HRESULT KDNGVFakePdmNodeCont::ToXml(CATUnicodeString* pusXmlString) {
  if (Fails("ToXml") || !pusXmlString) return E_FAIL;
  *pusXmlString += m_usXml;
  return S_OK;
}

HRESULT KDNGVFakePdmNodeCont::RefreshPdmNode(KDNIPdmNode_var* pspIPdmNodeToBeRefreshed) {
  if (Fails("RefreshPdmNode") || !pspIPdmNodeToBeRefreshed || !*pspIPdmNodeToBeRefreshed) return E_FAIL;
  const CATUnicodeString usKey = (*pspIPdmNodeToBeRefreshed)->GetPdmKey();
  for (const auto& Entry : m_Nodes) {
    if (Entry.first == usKey) {
      *pspIPdmNodeToBeRefreshed = Entry.second;
      return S_OK;
    }
  }
  return E_FAIL;
}

// ---- session object ----

KDNGVFakeGlobal* KDNGVFakeGlobal::New() { return new KDNGVFakeGlobal(); }

HRESULT KDNGVFakeGlobal::GetGlobalPdmNodeContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont) {
  return Answer("GetGlobalPdmNodeContainer", pspIPdmNodeCont, m_spPdmNodeCont);
}

HRESULT KDNGVFakeGlobal::GetRepNodeClipboard(KDNIRepNodeCont_var* pspIRepNodeContOnClipboard) {
  return Answer("GetRepNodeClipboard", pspIRepNodeContOnClipboard, m_spClipboard);
}

HRESULT KDNGVFakeGlobal::SetRepNodesForCopyPosition(const CATListValCATBaseUnknown_var& RepNodesForCopyPositionList) {
  if (Fails("SetRepNodesForCopyPosition")) return E_FAIL;
  m_RepNodesForCopyPosition = RepNodesForCopyPositionList;
  return S_OK;
}

HRESULT KDNGVFakeGlobal::GetRepNodesForCopyPosition(CATListValCATBaseUnknown_var* pRepNodesForCopyPositionList) {
  return kdn_test::Answer(pRepNodesForCopyPositionList, m_RepNodesForCopyPosition);
}

HRESULT KDNGVFakeGlobal::AddMessageToInfoListDialog(CATError* pMessage, CATBoolean bWholeText) {
  if (Fails("AddMessageToInfoListDialog") || !pMessage) return E_FAIL;
  m_InfoList.push_back("M" + std::to_string(bWholeText) + ":" + pMessage->GetNLSMessage().ConvertToStdString());
  m_InfoListMessageKinds.push_back(pMessage->IsAKindOf("KDNInformation") ? "information"
                                    : pMessage->IsAKindOf("KDNWarning")   ? "warning"
                                                                          : "error");
  return S_OK;
}

HRESULT KDNGVFakeGlobal::AddInformationToInfoListDialog(const CATUnicodeString& usInformation) {
  if (Fails("AddInformationToInfoListDialog")) return E_FAIL;
  m_InfoList.push_back("I:" + usInformation.ConvertToStdString());
  return S_OK;
}

HRESULT KDNGVFakeGlobal::AddWarningToInfoListDialog(const CATUnicodeString& usWarning) {
  if (Fails("AddWarningToInfoListDialog")) return E_FAIL;
  m_InfoList.push_back("W:" + usWarning.ConvertToStdString());
  return S_OK;
}

HRESULT KDNGVFakeGlobal::AddErrorToInfoListDialog(const CATUnicodeString& usError) {
  if (Fails("AddErrorToInfoListDialog")) return E_FAIL;
  m_InfoList.push_back("E:" + usError.ConvertToStdString());
  return S_OK;
}

HRESULT KDNGVFakeGlobal::AddMessagesFromPdmToInfoListDialog(const CATIDOMDocument_var& spIDOMDocument, CATBoolean,
                                                            CATBoolean) {
  if (Fails("AddMessagesFromPdmToInfoListDialog") || !spIDOMDocument) return E_FAIL;
  return S_OK;
}

HRESULT KDNGVFakeGlobal::AddUploadedFilesInfo(const CATListValCATUnicodeString& FileNames) {
  if (Fails("AddUploadedFilesInfo")) return E_FAIL;
  for (int i = 1; i <= FileNames.Size(); ++i) m_InfoList.push_back("U:" + FileNames[i].ConvertToStdString());
  return S_OK;
}

HRESULT KDNGVFakeGlobal::AddCouldNotDownloadFilesInfo(const CATListValCATUnicodeString& FileNames,
                                                      const CATListValCATUnicodeString& CorrespondingErrorMessages) {
  if (Fails("AddCouldNotDownloadFilesInfo") || FileNames.Size() != CorrespondingErrorMessages.Size()) return E_FAIL;
  for (int i = 1; i <= FileNames.Size(); ++i)
    m_CouldNotDownload.push_back(FileNames[i].ConvertToStdString() + ": " +
                                 CorrespondingErrorMessages[i].ConvertToStdString());
  return S_OK;
}

HRESULT KDNGVFakeGlobal::DeleteInfoListDialog() {
  if (Fails("DeleteInfoListDialog")) return E_FAIL;
  ++m_InfoListDeletions;
  return S_OK;
}

HRESULT KDNGVFakeGlobal::CreateAsyncPdmRequestDialog() {
  if (Fails("CreateAsyncPdmRequestDialog")) return E_FAIL;
  if (m_AsyncDialogs == 0) ++m_AsyncDialogs;
  return S_OK;
}

HRESULT KDNGVFakeGlobal::GetCreateRelationDialogPtr(CATDlgDialog** ppCreateRelationDialog) {
  if (Fails("GetCreateRelationDialogPtr") || !ppCreateRelationDialog || *ppCreateRelationDialog ||
      !m_pCreateRelationDialog)
    return E_FAIL;
  *ppCreateRelationDialog = m_pCreateRelationDialog;
  return S_OK;
}

HRESULT KDNGVFakeGlobal::DeleteAsyncPdmRequestDialog() {
  if (Fails("DeleteAsyncPdmRequestDialog")) return E_FAIL;
  m_AsyncDialogs = 0;
  return S_OK;
}
