/*
 * Lets tests run process-state code against a session object whose contents they choose and whose
 * calls they can inspect. A test makes a KDNGVFakeGlobal, puts a node container and a clipboard
 * into its handle fields, names the operations that are to fail, and then runs the code, which
 * sees just the interfaces. Afterwards the test reads the public fields. State belongs to each
 * object, unlike the static table of KDNFakePdmNodeCont, so a new object starts with empty lists,
 * zero counters and no failures. The asynchronous request and the plain object do not take part in
 * the failure scheme.
 */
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
#include "KDNIAsyncPdmRequest.h"
#include "KDNIGlobal.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"

// Mixed into the session fake and both containers, so each object has its own set and a failure
// set on one does not touch the others. The inline stubs do not consult it: naming one of them
// still gives E_NOTIMPL, not E_FAIL.
struct KDNGVFakeFailures {
  std::set<std::string> m_Fail;
  // An exact, case-sensitive match, and nothing checks the names put in: with "ToXml" in the set,
  // Fails("ToXml") is true and Fails("toXml") is false, so a misspelt entry silently makes nothing
  // fail. iOperation must not be null, since a std::string is built from it for the search.
  bool Fails(const char* iOperation) const { return m_Fail.count(iOperation) > 0; }
};

// ---------------------------------------------------------------------------
class KDNGVFakeRepNodeCont : public KDNIRepNodeCont, public KDNGVFakeFailures {
  CATDeclareClass;

 public:
  // Hands out a raw pointer with a reference the caller must give up. A handle built on it adds
  // its own, so the caller still has to release the first; Hold in KDNDumpTestSupport.h does both
  // steps.
  static KDNGVFakeRepNodeCont* New();

  // The root nodes; AddAsRepRootNodes (clearing first when asked) adds the
  // given tree nodes that stand for a PDM node, once each.
  CATListValCATBaseUnknown_var m_RootNodes;
  // The entries arrive as plain CATBaseUnknown handles, so the list type does not ensure that each
  // is a tree node or stands for a PDM node.
  HRESULT AddAsRepRootNodes(const CATListValCATBaseUnknown_var& RepNodes, const CATBoolean& bClear, const CATBoolean& bDistinctObjects, CATListValCATBaseUnknown_var* pNewRootRepNodes, CATListValCATBaseUnknown_var* pRepNodesOfNewRoots, int iNodeColor) override;
  // A test can also look at m_RootNodes directly, which keeps its check independent of this method
  // and of the failure set.
  HRESULT GetRepRootNodes(CATListValCATBaseUnknown_var* pListOfNodes, const CATBoolean& bOnlyCurrent, const CATBoolean& bFromRegistry) override;

  // ---- not used ----
  HRESULT UpdateKdnWindow(const CATBoolean& bRecreateRootNodes, const CATBoolean& bReorderRoots) override { return E_NOTIMPL; }
  // Stores nothing, so the getter below cannot give the value back; both fail with E_NOTIMPL.
  HRESULT SetPdmNodesToConsider(const KDNNodesToRetrieve& PdmNodesToConsider) override { return E_NOTIMPL; }
  HRESULT GetPdmNodesToConsider(KDNNodesToRetrieve* pPdmNodesToConsider) override { return E_NOTIMPL; }
  HRESULT SetRepChildRelationsToUpdate(const KDNRepChildRelationsToUpdate& RepChildRelationsToUpdate) override { return E_NOTIMPL; }
  HRESULT SetSortCriteria(const CATBoolean& bSortByProductStructure, const CATBoolean& bSortByAttribute, const CATUnicodeString& usSortObjAttrName, const CATUnicodeString& usSortRelAttrName) override { return E_NOTIMPL; }
  HRESULT UpdateAllRepTrees(const CATBoolean& bRecreateRootNodes, const CATBoolean& bReorderRoots, const CATListValKDNNodeRelationInfo* pNodeRelationInfos, CATListValCATBaseUnknown_var* pNewRelRepNodes, CATListValCATBaseUnknown_var* pNewObjRepNodes, const CATBoolean& bAddRepNodes) override { return E_NOTIMPL; }
  HRESULT UpdateRepTrees(const KDNIPdmNode_var& spIPdmNode, const CATListValKDNNodeRelationInfo* pNodeRelationInfos, const CATBoolean& bFirstLevelOnly, CATListValCATBaseUnknown_var* pNewRelRepNodes, CATListValCATBaseUnknown_var* pNewObjRepNodes, const CATBoolean& bAddRepNodes) override { return E_NOTIMPL; }
  HRESULT UpdateRepTree(const KDNIRepNode_var& spIRepNode, const CATListValKDNNodeRelationInfo* pNodeRelationInfos, const CATBoolean& bFirstLevelOnly, CATListValCATBaseUnknown_var* pNewRelRepNodes, CATListValCATBaseUnknown_var* pNewObjRepNodes, const CATBoolean& bAddRepNodes, const CATBoolean& bRefreshWindow, const CATBoolean& bCollectExistingRepNodes, int iNodeColor, const KDNIRepNode_var* pspIRepNodeOnOtherStartNode) override { return E_NOTIMPL; }
  HRESULT UpdateRepTreeAfterGetFilteredModels(KDNIRepNode_var* pspIRepNodeOnRootPartNode, CATBoolean bCollectCatiaFileNodes, CATListValCATUnicodeString* pPartNodesWithoutCatiaFile) override { return E_NOTIMPL; }
  HRESULT GetAllRepNodes(CATListValCATBaseUnknown_var* pListOfNodes) override { return E_NOTIMPL; }
  // Does not search m_RootNodes: even the key of a node that is a root ends in E_NOTIMPL, with
  // *pbNodeFound unwritten.
  HRESULT GetRepNodeByKey(const CATUnicodeString& usKey, KDNIRepNode_var* pspIRepNode, CATBoolean* pbNodeFound) override { return E_NOTIMPL; }
  HRESULT RecursiveRemoveRepTree(KDNIRepNode_var* pspIRepNode, const CATBoolean& bReport, const CATBoolean& bUpdateParent) override { return E_NOTIMPL; }
  HRESULT CreateRelation(const CATUnicodeString& usRelationClass, const KDNIRepNode_var& spIRepNodeOnLeft, const KDNIRepNode_var& spIRepNodeOnRight, const CATListValCATBaseUnknown_var& PdmRelNodesForInstances, KDNDialogAttributeList& RelationAttributes) override { return E_NOTIMPL; }
  HRESULT DeExpand(KDNIRepNode_var* pspIRepNode) override { return E_NOTIMPL; }
  HRESULT SetKdnFrmWindowPtr(CATFrmNavigGraphicWindow* pFrmNavigGraphicWindow) override { return E_NOTIMPL; }
  HRESULT GetKdnFrmWindowPtr(CATFrmNavigGraphicWindow** ppFrmNavigGraphicWindow) override { return E_NOTIMPL; }
  HRESULT SetKdnFrmWindowPtrToNull() override { return E_NOTIMPL; }
  // The flag is left as the caller had it; without a check of the HRESULT an uninitialised
  // variable would be read as the answer.
  HRESULT KdnFrmWindowPtrIsSet(CATBoolean* pbFrmWindowPtrIsSet) override { return E_NOTIMPL; }
  // Leaves m_RootNodes filled. To empty the clipboard, a test clears that list or calls
  // AddAsRepRootNodes with bClear set.
  HRESULT Cleanup() override { return E_NOTIMPL; }
  HRESULT GetId(int* piId) override { return E_NOTIMPL; }
  HRESULT CreateDefaultRootNode() override { return E_NOTIMPL; }
  // Has no HRESULT through which to say that it is not implemented, so a call simply has no
  // effect.
  void SuppressActionIndexIncrement() override {}
};

// ---------------------------------------------------------------------------
class KDNGVFakePdmNodeCont : public KDNIPdmNodeCont, public KDNGVFakeFailures {
  CATDeclareClass;

 public:
  // Each container made here has its own m_Nodes, so two of them can know different nodes under
  // one key, and the nodes go with the object; no clearing between tests is needed as long as each
  // test makes a new one.
  static KDNGVFakePdmNodeCont* New();

  // Nodes by key; ToXml appends m_usXml.
  std::vector<std::pair<CATUnicodeString, KDNIPdmNode_var>> m_Nodes;
  // Kept apart from m_Nodes: adding a node to that list does not change this text, so a test that
  // needs both to agree sets both.
  CATUnicodeString m_usXml;
  // The table is a vector of pairs, not a map, so its type accepts two entries with the same key;
  // a test that wants one node per key has to see to that itself.
  HRESULT GetPdmNodeByKey(const CATUnicodeString& usKey, KDNIPdmNode_var* pspIPdmNode, CATBoolean* pbNodeFound) override;
  // Has an answer here while KDNFakePdmNodeCont leaves it at E_NOTIMPL, as with RefreshPdmNode;
  // code that needs either operation has to be given this container.
  HRESULT ToXml(CATUnicodeString* pusXmlString) override;
  // Takes a pointer to the caller's handle, so the signature allows the node behind it to be
  // exchanged, not just updated.
  HRESULT RefreshPdmNode(KDNIPdmNode_var* pspIPdmNodeToBeRefreshed) override;

  // ---- not used ----
  HRESULT UpdatePdmGraph(const CATIDOMElement_var& spIDOMElement, CATListValCATBaseUnknown_var* pReadObjectNodes, CATListValCATBaseUnknown_var* pReadRelationNodes, const CATUnicodeString& usListElementName, CATBoolean bRelationsInListElementOnly, CATBoolean bRegisterNodes) override { return E_NOTIMPL; }
  HRESULT UpdatePdmGraph(const CATIDOMDocument_var& spIDOMDocument, CATListValCATBaseUnknown_var* pReadObjectNodes, CATListValCATBaseUnknown_var* pReadRelationNodes, const CATUnicodeString& usListElementName, CATBoolean bRelationsInListElementOnly, CATBoolean bRegisterNodes) override { return E_NOTIMPL; }
  HRESULT UpdatePdmGraph(const CATUnicodeString& usXmlFilePath, CATListValCATBaseUnknown_var* pReadObjectNodes, CATListValCATBaseUnknown_var* pReadRelationNodes, const CATUnicodeString& usListElementName, CATBoolean bRelationsInListElementOnly, CATBoolean bRegisterNodes) override { return E_NOTIMPL; }
  HRESULT GetPdmRootNodes(CATListValCATBaseUnknown_var* pListOfNodes) override { return E_NOTIMPL; }
  HRESULT GetAllPdmNodes(CATListValCATBaseUnknown_var* pListOfNodes) override { return E_NOTIMPL; }
  HRESULT GetAllRelationNodes(CATListValCATBaseUnknown_var* pListOfNodes) override { return E_NOTIMPL; }
  HRESULT CreateRelationInPdmGraph(const CATUnicodeString& usRelationClass, const KDNIPdmObjNode_var& spIPdmObjNodeOnLeftObj, const KDNIPdmObjNode_var& spIPdmObjNodeOnRightObj, const CATListValCATBaseUnknown_var& ChildRelations, KDNDialogAttributeList* pRelationAttributes) override { return E_NOTIMPL; }
  HRESULT RemoveNodeFromPdmGraph(KDNIPdmNode_var* pspIPdmNode, CATBoolean bRemoveFromPdmSystem, CATBoolean bKeepRegistered, CATBoolean bReportLinkedProducts, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override { return E_NOTIMPL; }
  HRESULT RemoveNodeFromPdmGraph(const CATUnicodeString& usPdmNodeKey, CATBoolean bRemoveFromPdmSystem, CATBoolean bKeepRegistered, CATBoolean bReportLinkedProducts, CATIDOMDocument_var* pspIDOMDocumentOnResponse) override { return E_NOTIMPL; }
  HRESULT GetPdmPartByPartNumber(const CATUnicodeString& usPartNumber, KDNIPdmNode_var* pspIPdmNodeOnPart, const CATUnicodeString& usClassName) override { return E_NOTIMPL; }
  HRESULT GetPdmNode(const CATUnicodeString& usClassName, const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue, KDNIPdmNode_var* pspIPdmNode) override { return E_NOTIMPL; }
  HRESULT GetPdmNodes(const CATListValCATUnicodeString& ClassNames, const CATListValCATUnicodeString& PdmAttributeNames, const CATListValCATUnicodeString& PdmAttributeValues, CATListValCATBaseUnknown_var* pPdmNodes) override { return E_NOTIMPL; }
  HRESULT GetPdmNodes(const CATUnicodeString& usClassName, const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue, CATListValCATBaseUnknown_var* pPdmNodes) override { return E_NOTIMPL; }
  // Does not add to m_Nodes, whatever bRegisterNode says; a test enters its nodes in that vector
  // directly.
  HRESULT CreatePdmObjNode(const CATUnicodeString& usKey, CATBaseUnknown_var* pspBaseUnknownOnNewNode, CATBoolean bRegisterNode) override { return E_NOTIMPL; }
  HRESULT CreatePdmRelNode(const CATUnicodeString& usKey, CATBaseUnknown_var* pspBaseUnknownOnNewNode, CATBoolean bRegisterNode) override { return E_NOTIMPL; }
  HRESULT AddRepNodeContainer(CATBaseUnknown_var* pspBaseUnknownOnRepNodeCont) override { return E_NOTIMPL; }
  HRESULT RemoveRepNodeContainer(CATBaseUnknown_var* pspBaseUnknownOnRepNodeCont) override { return E_NOTIMPL; }
  HRESULT UpdateAllRepNodeContainers(const CATBoolean& bAddNewRepNodes, CATBoolean bOnlyMostRecentlyUpdatedNodes) override { return E_NOTIMPL; }
  HRESULT CheckRepNodeContainers() override { return E_NOTIMPL; }
  // Fails and leaves m_Nodes and m_usXml as they were.
  HRESULT Cleanup() override { return E_NOTIMPL; }
  HRESULT CreateDefaultRootNode() override { return E_NOTIMPL; }
  HRESULT RemoveDefaultRootNode() override { return E_NOTIMPL; }
};

// ---------------------------------------------------------------------------
class KDNGVFakeGlobal : public KDNIGlobal, public KDNGVFakeFailures {
  CATDeclareClass;

 public:
  // The caller owns the one reference. Fill the handle fields and m_Fail before the object is
  // passed on, because a default handle is null and the code under test would find no container.
  static KDNGVFakeGlobal* New();

  // What reached the information list: "E:", "W:", "I:" and the text; a
  // message object as "M<whole text flag>:" and its catalogue text.
  std::vector<std::string> m_InfoList;
  // Files that could not be downloaded, as "<file>: <message>".
  std::vector<std::string> m_CouldNotDownload;
  // This counter and the next start at 0 with each new object and have no reset, so a test that
  // runs several steps on one object should compare with the value from before the step.
  int m_AsyncDialogs = 0;
  int m_InfoListDeletions = 0;
  // Being a handle, it keeps the container alive until it is reassigned or the session object
  // goes. A test that got the container from New() still has to release its own reference, or the
  // container outlives both.
  KDNIPdmNodeCont_var m_spPdmNodeCont;
  // Typed by the interface, so the test keeps its own pointer to the concrete KDNGVFakeRepNodeCont
  // if it wants to reach m_RootNodes or m_Fail later.
  KDNIRepNodeCont_var m_spClipboard;
  // The list holds handles, so the nodes in it stay alive for as long as they are listed, even
  // when the test has let go of its own.
  CATListValCATBaseUnknown_var m_RepNodesForCopyPosition;

  HRESULT GetGlobalPdmNodeContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont) override;
  HRESULT GetRepNodeClipboard(KDNIRepNodeCont_var* pspIRepNodeContOnClipboard) override;
  HRESULT SetRepNodesForCopyPosition(const CATListValCATBaseUnknown_var& RepNodesForCopyPositionList) override;
  HRESULT GetRepNodesForCopyPosition(CATListValCATBaseUnknown_var* pRepNodesForCopyPositionList) override;
  // Takes the message object itself and not a finished text; bWholeText is what the digit after
  // "M" in m_InfoList records, so a test can check how the text was asked for as well as the text.
  HRESULT AddMessageToInfoListDialog(CATError* pMessage, CATBoolean bWholeText) override;
  // This and the two text operations below share one vector with the message objects and are told
  // apart by the prefix, so a test can compare the order across severities and not just the
  // counts.
  HRESULT AddInformationToInfoListDialog(const CATUnicodeString& usInformation) override;
  HRESULT AddWarningToInfoListDialog(const CATUnicodeString& usWarning) override;
  HRESULT AddErrorToInfoListDialog(const CATUnicodeString& usError) override;
  // The two lists run in parallel: the message at a position belongs to the file at the same
  // position, so they need equal lengths. These lists count from 1 and m_CouldNotDownload from 0,
  // which puts the pair at position 1 into element 0.
  HRESULT AddCouldNotDownloadFilesInfo(const CATListValCATUnicodeString& FileNames, const CATListValCATUnicodeString& CorrespondingErrorMessages) override;
  HRESULT DeleteInfoListDialog() override;
  HRESULT CreateAsyncPdmRequestDialog() override;
  HRESULT DeleteAsyncPdmRequestDialog() override;

  // ---- not used ----
  HRESULT CreateAsyncMgr(const CATUnicodeString& usAction, const KDNIPdmUpdCtx_var& spIPdmUpdCtx, KDNIAsyncPdmRequest_var* pspIAsyncPdmRequest) override { return E_NOTIMPL; }
  HRESULT GetCreateRelationDialogPtr(KDNCreateRelationDialog** ppCreateRelationDialog) override { return E_NOTIMPL; }
  HRESULT SetCreateRelationDialogPtrToNull() override { return E_NOTIMPL; }
  HRESULT AddKdnFrmWindowToList(const CATBaseUnknown_var& spKdnFrmWindow) override { return E_NOTIMPL; }
  HRESULT RemoveKdnFrmWindowFromList(const CATBaseUnknown_var& spKdnFrmWindow) override { return E_NOTIMPL; }
  HRESULT DeleteAllKdnFrmWindowsInList() override { return E_NOTIMPL; }
  HRESULT SetLoginExpired() override { return E_NOTIMPL; }
  // Puts nothing into m_InfoList, and neither do the stubs that follow. An empty m_InfoList
  // therefore does not prove that the code reported nothing, just that it used none of the four
  // recorded operations.
  HRESULT AddMessagesFromPdmToInfoListDialog(const CATIDOMDocument_var& spIDOMDocument, CATBoolean bAdmitDuplicates, CATBoolean bSkipInformation) override { return E_NOTIMPL; }
  HRESULT AddSoapResponseErrorInfo(const CATUnicodeString& usText) override { return E_NOTIMPL; }
  HRESULT AddDownloadedFileInfo(const CATUnicodeString& usFileName) override { return E_NOTIMPL; }
  HRESULT AddDownloadedFilesInfo(const CATListValCATUnicodeString& FileNames) override { return E_NOTIMPL; }
  // The form for a single file leaves no trace in m_CouldNotDownload; that vector belongs to
  // AddCouldNotDownloadFilesInfo, the form with lists.
  HRESULT AddCouldNotDownloadFileInfo(const CATUnicodeString& usFileName, const CATUnicodeString& usErrorMessage) override { return E_NOTIMPL; }
  HRESULT AddFileOpenedInCatiaInfo(const CATUnicodeString& usFileName) override { return E_NOTIMPL; }
  HRESULT AddFileOpenedInCatiaAndOutdatedInfo(const CATUnicodeString& usFileName) override { return E_NOTIMPL; }
  HRESULT AddDocumentCouldNotBeSavedInfo(const CATUnicodeString& usDocumentName) override { return E_NOTIMPL; }
  HRESULT AddUpdatedPdmNodeInfo(const KDNIPdmNode_var& spIPdmNode) override { return E_NOTIMPL; }
  HRESULT AddPdmNodeUpdateFailedInfo(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usReason) override { return E_NOTIMPL; }
  HRESULT AddUploadedFileInfo(const CATUnicodeString& usFileName) override { return E_NOTIMPL; }
  HRESULT AddUploadedFileInfo(const CATBaseUnknown_var& spCatiaFilePdmNode) override { return E_NOTIMPL; }
  HRESULT AddUploadedFilesInfo(const CATListValCATUnicodeString& FileNames) override { return E_NOTIMPL; }
  HRESULT AddFileUploadFailedInfo(const CATUnicodeString& usFileName) override { return E_NOTIMPL; }
  HRESULT AddFileUploadFailedInfo(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFile) override { return E_NOTIMPL; }
  HRESULT AddFileUploadsFailedInfo(const CATListValCATUnicodeString& FileNames, const CATListValCATUnicodeString& Reasons) override { return E_NOTIMPL; }
  HRESULT AddDeletedNodeInfo(const CATUnicodeString& usNodeName) override { return E_NOTIMPL; }
  HRESULT AddCouldNotDeleteNodeInfo(const CATUnicodeString& usNodeName, const CATUnicodeString& usReason) override { return E_NOTIMPL; }
  // Makes no dialog even with bCreateDialogIfNecessary set, and *ppInfoListDialog stays unwritten,
  // so the pointer must not be used after the failure.
  HRESULT GetInfoListDialogPtr(KDNInfoListDialog** ppInfoListDialog, CATBoolean bCreateDialogIfNecessary) override { return E_NOTIMPL; }
};

// An object that is no session object (a frame without one).
class KDNGVFakeThing : public CATBaseUnknown {
  // Gives the class a type of its own. With CATBaseUnknown as its single base it has none of the
  // session operations, which makes it the object to use where a query for KDNIGlobal is meant to
  // come back empty.
  CATDeclareClass;

 public:
  static KDNGVFakeThing* New() { return new KDNGVFakeThing(); }
};

// ---------------------------------------------------------------------------
class KDNGVFakeAsyncRequest : public KDNIAsyncPdmRequest {
  // Does not inherit KDNGVFakeFailures, so there is no m_Fail to set; what the tests use of it is
  // its identity and its reference count.
  CATDeclareClass;

 public:
  // The count starts at 1 for the caller, so a test can follow who else holds the request:
  // References() gives 1 at first and 2 once a single handle has been built on it.
  static KDNGVFakeAsyncRequest* New() { return new KDNGVFakeAsyncRequest(); }
  // The number of references held on the object.
  ULONG References() {
    // The order matters: taking a reference first keeps the count above zero, while releasing
    // first would destroy an object that has just one. With one holder the count goes from 1 to 2
    // and back, and the value returned is 1.
    AddRef();
    return Release();
  }

  HRESULT SetAction(const CATUnicodeString& usAction) override { return E_NOTIMPL; }
  HRESULT GetAction(CATUnicodeString* pusAction) override { return E_NOTIMPL; }
  CATBoolean CheckForSchemaSetting() override { return FALSE; }
  // Discards the setting, so the overload without arguments still answers FALSE after a call with
  // TRUE.
  void CheckForSchemaSetting(CATBoolean bCheckForSchemaSetting) override {}
  HRESULT QueryAsync(const KDNDialogObjContainer& QueryObjectContainer, CATBoolean bCount, const CATUnicodeString& usQueryOptions) override { return E_NOTIMPL; }
  // Starts no upload and leaves *pExitCode unwritten; the failure is known at once from the
  // HRESULT, without waiting for a response.
  HRESULT UploadWithClientFileTransceiverAsync(const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr, const CATListValCATUnicodeString& PdmKeyList, const CATListValCATUnicodeString& FileInfoList, const CATListValCATUnicodeString& ExMapFilePathList, const CATListValCATUnicodeString& CreateNewVersionList, const CATListValCATUnicodeString& NewVersionList, const CATListValCATUnicodeString& ItemPropertyList, const CATListValCATUnicodeString& CatiaPartNumberList, const CATListValCATUnicodeString& ParametersForCreateMultishapeList, int* pExitCode) override { return E_NOTIMPL; }
  HRESULT UpdatePdmFileDataAsync(const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr, const CATListValCATBaseUnknown_var& CatiaFilePdmNodes, const CATListValKDNCatiaLinkInfo& CatiaFileLinkInfos, const CATListValCATBaseUnknown_var& CatiaFilePsnNodes, const CATListValKDNCatiaLinkInfo& CatiaFilePsnLinkInfos, const CATUnicodeString& usFilesToDeleteOnServer, const CATUnicodeString& usAdditionalInformation, CATListValCATBaseUnknown_var* pAdditionalPdmNodes, CATBoolean bUpdateCatiaFileAttrs, CATBoolean bAddUpdatedNodeInfo, CATBoolean bUpdatePdmGraph, const CATListValCATUnicodeString& CatalogPartIdentifiers, const CATListValCATUnicodeString& CatalogCadIdentifiers, CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs) override { return E_NOTIMPL; }
  HRESULT CheckInAsync(const CATListValCATBaseUnknown_var& PdmNodesToCheckIn) override { return E_NOTIMPL; }
  HRESULT CallPostProcUpdateCustomMethod(const CATUnicodeString& usCustomMethodName) override { return E_NOTIMPL; }
  HRESULT CallExternalClientExe(const CATUnicodeString& usCommandline, unsigned int* pExitCode) override { return E_NOTIMPL; }
  // *pbIsFinished is not set, so a loop that waits for it must also stop on a failed HRESULT.
  HRESULT ExternalClientExeCallIsFinished(CATBoolean* pbIsFinished, CATUnicodeString* pusResponseFromClient) override { return E_NOTIMPL; }
  HRESULT CancelPdmRequest() override { return E_NOTIMPL; }
  HRESULT ProcessPdmResponse() override { return E_NOTIMPL; }
  // The handle comes by value and is dropped on return, so the request does not keep the context
  // alive. GetDestructingContext answers with a null handle even after a context was set.
  void SetDestructingContext(KDNIPdmUpdCtx_var spIPdmUpdCtx) override {}
  KDNIPdmUpdCtx_var GetDestructingContext() override { return KDNIPdmUpdCtx_var(); }
};

// The message key and first parameter of the error filed under hr ("" when
// none).
std::string KDNGVErrorOf(HRESULT hr);

#endif
