#ifndef KDNGlobVarsFakes_h
#define KDNGlobVarsFakes_h
// Fake components for the process-state tests: the session object (records
// what reaches the information list and hands out a node container and a
// clipboard), a tree-node container used as the clipboard, a PDM node
// container with an XML form, and an asynchronous request. An operation whose
// name is in m_Fail fails with E_FAIL; operations the tests do not use answer
// E_NOTIMPL. Objects are made with New() (one reference, for the caller).

#include <set>
#include <string>
#include <vector>

#include "CATError.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIAsyncPdmRequest.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"
#include "KDNStubGlobal.h"
#include "KDNStubPdmNodeCont.h"
#include "KDNStubRepNodeCont.h"
#include "KDNTestSupport.h"

struct KDNGVFakeFailures : kdn_test::FakeFailures {};

// ---------------------------------------------------------------------------
class KDNGVFakeRepNodeCont : public KDNStubRepNodeCont, public KDNGVFakeFailures {
  CATDeclareClass;

 public:
  static KDNGVFakeRepNodeCont* New();

  // The root nodes; AddAsRepRootNodes (clearing first when asked) adds the
  // given tree nodes that stand for a PDM node, once each.
  CATListValCATBaseUnknown_var m_RootNodes;
  // The switches of the last AddAsRepRootNodes (clear, distinct objects) and
  // of the last GetRepRootNodes (only current, from registry), as "1/0".
  std::string m_LastAddSwitches;
  std::string m_LastRootNodesSwitches;
  HRESULT AddAsRepRootNodes(const CATListValCATBaseUnknown_var& RepNodes, const CATBoolean& bClear, const CATBoolean& bDistinctObjects, CATListValCATBaseUnknown_var* pNewRootRepNodes, CATListValCATBaseUnknown_var* pRepNodesOfNewRoots, int iNodeColor) override;
  HRESULT GetRepRootNodes(CATListValCATBaseUnknown_var* pListOfNodes, const CATBoolean& bOnlyCurrent, const CATBoolean& bFromRegistry) override;
  // The other methods answer E_NOTIMPL (the stub base).
};

// ---------------------------------------------------------------------------
class KDNGVFakePdmNodeCont : public KDNStubPdmNodeCont, public KDNGVFakeFailures {
  CATDeclareClass;

 public:
  static KDNGVFakePdmNodeCont* New();

  // Nodes by key; ToXml appends m_usXml.
  std::vector<std::pair<CATUnicodeString, KDNIPdmNode_var>> m_Nodes;
  CATUnicodeString m_usXml;
  HRESULT GetPdmNodeByKey(const CATUnicodeString& usKey, KDNIPdmNode_var* pspIPdmNode, CATBoolean* pbNodeFound) override;
  HRESULT ToXml(CATUnicodeString* pusXmlString) override;
  HRESULT RefreshPdmNode(KDNIPdmNode_var* pspIPdmNodeToBeRefreshed) override;
  // The other methods answer E_NOTIMPL (the stub base).
};

// ---------------------------------------------------------------------------
class KDNGVFakeGlobal : public KDNStubGlobal, public KDNGVFakeFailures {
  CATDeclareClass;

 public:
  static KDNGVFakeGlobal* New();

  // What reached the information list: "E:", "W:", "I:" and the text; a
  // message object as "M<whole text flag>:" and its catalogue text.
  std::vector<std::string> m_InfoList;
  // For each message object that reached the list, its kind: "information",
  // "warning" or "error".
  std::vector<std::string> m_InfoListMessageKinds;
  // Files that could not be downloaded, as "<file>: <message>".
  std::vector<std::string> m_CouldNotDownload;
  int m_AsyncDialogs = 0;
  int m_InfoListDeletions = 0;
  KDNIPdmNodeCont_var m_spPdmNodeCont;
  KDNIRepNodeCont_var m_spClipboard;
  CATListValCATBaseUnknown_var m_RepNodesForCopyPosition;
  // The create-relation dialog handed out (not owned; null: none can be had).
  CATDlgDialog* m_pCreateRelationDialog = nullptr;

  HRESULT GetGlobalPdmNodeContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont) override;
  HRESULT GetRepNodeClipboard(KDNIRepNodeCont_var* pspIRepNodeContOnClipboard) override;
  HRESULT SetRepNodesForCopyPosition(const CATListValCATBaseUnknown_var& RepNodesForCopyPositionList) override;
  HRESULT GetRepNodesForCopyPosition(CATListValCATBaseUnknown_var* pRepNodesForCopyPositionList) override;
  HRESULT AddMessageToInfoListDialog(CATError* pMessage, CATBoolean bWholeText) override;
  HRESULT AddInformationToInfoListDialog(const CATUnicodeString& usInformation) override;
  HRESULT AddWarningToInfoListDialog(const CATUnicodeString& usWarning) override;
  HRESULT AddErrorToInfoListDialog(const CATUnicodeString& usError) override;
  // The server's messages of a response: accepted, not recorded.
  HRESULT AddMessagesFromPdmToInfoListDialog(const CATIDOMDocument_var& spIDOMDocument, CATBoolean bAdmitDuplicates,
                                             CATBoolean bSkipInformation) override;
  HRESULT AddCouldNotDownloadFilesInfo(const CATListValCATUnicodeString& FileNames, const CATListValCATUnicodeString& CorrespondingErrorMessages) override;
  // Each uploaded file as "U:<name>" in m_InfoList.
  HRESULT AddUploadedFilesInfo(const CATListValCATUnicodeString& FileNames) override;
  HRESULT DeleteInfoListDialog() override;
  HRESULT CreateAsyncPdmRequestDialog() override;
  HRESULT DeleteAsyncPdmRequestDialog() override;
  HRESULT GetCreateRelationDialogPtr(CATDlgDialog** ppCreateRelationDialog) override;
  // The information list handed out (not owned; null: none, E_NOTIMPL).
  KDNInfoListDialog* m_pInfoListDialog = nullptr;
  HRESULT GetInfoListDialogPtr(KDNInfoListDialog** ppInfoListDialog, CATBoolean) override {
    if (!ppInfoListDialog || !m_pInfoListDialog) return E_NOTIMPL;
    *ppInfoListDialog = m_pInfoListDialog;
    return S_OK;
  }
  // The other methods answer E_NOTIMPL (the stub base).
};

// An object that is no session object (a frame without one).
class KDNGVFakeThing : public CATBaseUnknown {
  CATDeclareClass;

 public:
  static KDNGVFakeThing* New() { return new KDNGVFakeThing(); }
};

// ---------------------------------------------------------------------------
class KDNGVFakeAsyncRequest : public KDNIAsyncPdmRequest {
  CATDeclareClass;

 public:
  static KDNGVFakeAsyncRequest* New() { return new KDNGVFakeAsyncRequest(); }
  // The number of references held on the object.
  ULONG References() {
    AddRef();
    return Release();
  }

  HRESULT SetAction(const CATUnicodeString& usAction) override { return E_NOTIMPL; }
  HRESULT GetAction(CATUnicodeString* pusAction) override { return E_NOTIMPL; }
  CATBoolean CheckForSchemaSetting() override { return FALSE; }
  void CheckForSchemaSetting(CATBoolean bCheckForSchemaSetting) override {}
  HRESULT QueryAsync(const KDNDialogObjContainer& QueryObjectContainer, CATBoolean bCount, const CATUnicodeString& usQueryOptions) override { return E_NOTIMPL; }
  HRESULT UploadWithClientFileTransceiverAsync(const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr, const CATListValCATUnicodeString& PdmKeyList, const CATListValCATUnicodeString& FileInfoList, const CATListValCATUnicodeString& ExMapFilePathList, const CATListValCATUnicodeString& CreateNewVersionList, const CATListValCATUnicodeString& NewVersionList, const CATListValCATUnicodeString& ItemPropertyList, const CATListValCATUnicodeString& CatiaPartNumberList, const CATListValCATUnicodeString& ParametersForCreateMultishapeList, int* pExitCode) override { return E_NOTIMPL; }
  HRESULT UpdatePdmFileDataAsync(const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr, const CATListValCATBaseUnknown_var& CatiaFilePdmNodes, const CATListValKDNCatiaLinkInfo& CatiaFileLinkInfos, const CATListValCATBaseUnknown_var& CatiaFilePsnNodes, const CATListValKDNCatiaLinkInfo& CatiaFilePsnLinkInfos, const CATUnicodeString& usFilesToDeleteOnServer, const CATUnicodeString& usAdditionalInformation, CATListValCATBaseUnknown_var* pAdditionalPdmNodes, CATBoolean bUpdateCatiaFileAttrs, CATBoolean bAddUpdatedNodeInfo, CATBoolean bUpdatePdmGraph, const CATListValCATUnicodeString& CatalogPartIdentifiers, const CATListValCATUnicodeString& CatalogCadIdentifiers, CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs) override { return E_NOTIMPL; }
  HRESULT CheckInAsync(const CATListValCATBaseUnknown_var& PdmNodesToCheckIn) override { return E_NOTIMPL; }
  HRESULT CallPostProcUpdateCustomMethod(const CATUnicodeString& usCustomMethodName) override { return E_NOTIMPL; }
  HRESULT CallExternalClientExe(const CATUnicodeString& usCommandline, unsigned int* pExitCode) override { return E_NOTIMPL; }
  HRESULT ExternalClientExeCallIsFinished(CATBoolean* pbIsFinished, CATUnicodeString* pusResponseFromClient) override { return E_NOTIMPL; }
  HRESULT CancelPdmRequest() override { return E_NOTIMPL; }
  HRESULT ProcessPdmResponse() override { return E_NOTIMPL; }
  void SetDestructingContext(KDNIPdmUpdCtx_var spIPdmUpdCtx) override {}
  KDNIPdmUpdCtx_var GetDestructingContext() override { return KDNIPdmUpdCtx_var(); }
};

// Makes a new session object of class Fake the stand-in of the process state,
// which holds the only reference: the pointer stays valid while it is
// installed.
template <class Fake = KDNGVFakeGlobal>
Fake* KDNGVInstallGlobal() {
  Fake* pGlobal = Fake::New();
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(pGlobal);
  pGlobal->Release();
  return pGlobal;
}

// A real PDM node container made by name ("KDNPdmNodeCont", from the node
// model's library) into ioCont, and a new session object handing it out
// installed as the stand-in of the process state. The caller holds the
// session object's one reference (null, and ioCont null, when the container
// cannot be made).
inline KDNGVFakeGlobal* KDNGVInstallRealPdmNodeContainer(KDNIPdmNodeCont_var& ioCont) {
  KDNIPdmNodeCont* pIPdmNodeCont = nullptr;
  ioCont = NULL_var;
  if (FAILED(::CATInstantiateComponent("KDNPdmNodeCont", IID_KDNIPdmNodeCont, reinterpret_cast<void**>(&pIPdmNodeCont))) ||
      !pIPdmNodeCont)
    return nullptr;
  ioCont = pIPdmNodeCont;
  pIPdmNodeCont->Release();
  KDNGVFakeGlobal* pGlobal = KDNGVFakeGlobal::New();
  pGlobal->m_spPdmNodeCont = ioCont;
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(pGlobal);
  return pGlobal;
}

// The message key and first parameter of the error filed under hr ("" when
// none).
std::string KDNGVErrorOf(HRESULT hr);

#endif
