#ifndef KDNEPdmUpdCtxOnContext_h
#define KDNEPdmUpdCtxOnContext_h
// The PDM update context: data extension of "KDNContext" implementing
// KDNIPdmUpdCtx, with a generic attribute store of its own (KDNECtxOnCtx; the
// update-information operations are second names of its string and node
// attributes).
//
// The state of one update, check-in or duplication run: the duplication
// (parts, files being duplicated, source and target nodes, delete and
// supersede choices, drawings processed, the linked 3D files of a duplicated
// drawing), the attribute-dialog values per CATIA file, the server's SOAP
// exception information ("name=value"), the multi-job check-in, renamed
// design tables, the data source of the corresponding-part field, modified
// read-only products, and the records of the update process check with the
// check itself (source KDNEPdmUpdCtxOnContextRecords.cpp).
//
// The drawing document, the data source and the frame window are pointed to,
// never owned. Going away, the extension runs the destructor checks when
// they are on, reports the problems in the information list and ends the
// PDM-update process it stands for; nothing leaves the destructor.

#include "CATListValKDNPsnNodeForUpdate.h"
#include "KDNECtxOnCtx.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNPdmMessage.h"

class KDNEPdmUpdCtxOnContext : public KDNECtxOnCtx, public KDNIPdmUpdCtx {
  CATDeclareClass;

 public:
  KDNEPdmUpdCtxOnContext();
  ~KDNEPdmUpdCtxOnContext() override;

  KDN_CTX_GENERIC_OPERATIONS

  CATBoolean IsInDuplicateProcess() override;
  void IsInDuplicateProcess(CATBoolean bIsInDuplicateProcess) override;
  CATBoolean IsCanceled() override;
  void IsCanceled(const CATBoolean& bIsCanceled) override;
  HRESULT SetPartsInDuplicateProcess(const CATListValCATBaseUnknown_var& PartPdmNodes) override;
  HRESULT AddToPartsInDuplicateProcess(const CATListValCATBaseUnknown_var& PartPdmNodes, CATBoolean bAtFront) override;
  HRESULT AddToPartsInDuplicateProcess(const KDNIPdmNode_var& spIPdmNodeOnPart, CATBoolean bAtFront) override;
  HRESULT GetPartsInDuplicateProcess(CATListValCATBaseUnknown_var* pPartPdmNodesForDuplicate) override;
  HRESULT SetIsBeingDuplicated(const CATUnicodeString& usPdmFileObjInfo, CATBoolean bIsBeingDuplicated) override;
  CATBoolean GetIsBeingDuplicated(const CATUnicodeString& usPdmFileObjInfo) override;
  HRESULT SetDupDrwLinked3DFilesInfo(CATBoolean bProcessing, CATBoolean bStepDone, CATDocument* pDrawingDocument,
                                     CATListValCATBaseUnknown_var Linked3DFiles) override;
  HRESULT SetDupDrwLinked3DFilesInfo(CATBoolean bProcessing, CATBoolean bStepDone) override;
  HRESULT GetDupDrwLinked3DFilesInfo(CATBoolean* pbProcessing, CATBoolean* pbStepDone,
                                     CATDocument** ppDrawingDocument,
                                     CATListValCATBaseUnknown_var* pLinked3DFiles) override;
  HRESULT SaveDialogAttrVals(const CATUnicodeString& usFileIdString, const CATBaseUnknown_var& spIInfoNodeForDlg,
                             const CATBaseUnknown_var& spIInfoNodeForPartDlg) override;
  HRESULT RetrieveDialogAttrVals(const CATUnicodeString& usFileIdString, CATBaseUnknown_var* pspIInfoNodeForDlg,
                                 CATBaseUnknown_var* pspIInfoNodeForPartDlg) override;
  void TempSwitchOffSaveDialogAttrVals() override;
  void SetSoapExceptionInfoFromServer(const CATUnicodeString& usSoapExceptionInfo) override;
  CATUnicodeString GetSoapExceptionInfoFromServer() override;
  CATBoolean ServerSoapExcInfoAttrExists(const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue) override;
  void PrintUpdInfoAttrs(const CATUnicodeString& usKeyPrefix, const CATUnicodeString& usHeading) override;
  HRESULT SetUpdInfoAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue) override;
  HRESULT GetUpdInfoAttr(const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue) override;
  CATUnicodeString GetUpdInfoAttrVal(const CATUnicodeString& usAttrName, CATBoolean* pbFound) override;
  HRESULT SetUpdInfoNodeAttr(const CATUnicodeString& usAttrName, const KDNIInfoNode_var& spIInfoNode) override;
  HRESULT GetUpdInfoNodeAttr(const CATUnicodeString& usAttrName, CATBaseUnknown_var* pspIInfoNode) override;
  KDNIInfoNode_var GetUpdInfoNodeAttrVal(const CATUnicodeString& usAttrName, CATBoolean* pbFound) override;
  HRESULT ClearDuplicateInformation() override;
  HRESULT SetSourcePsnNodeForDuplicate(const CATBaseUnknown_var& spIPsnNodeOnSource) override;
  HRESULT GetSourcePsnNodeForDuplicate(CATBaseUnknown_var* pspIPsnNodeOnSource) override;
  HRESULT ClearSourcePsnNodeForDuplicate() override;
  HRESULT SetSourcePdmNodesForDuplicate(const CATBaseUnknown_var& spSourcePartPdmNode,
                                        const CATBaseUnknown_var& spSourceFilePdmNode, CATBoolean bDuplicateDelete,
                                        CATBoolean bDuplicateSupersede) override;
  HRESULT SetTargetPartPdmNodeForDuplicate(const CATBaseUnknown_var& spTargetPartPdmNode) override;
  HRESULT GetPdmNodesForDuplicate(CATBaseUnknown_var* pspSourcePartPdmNode, CATBaseUnknown_var* pspSourceFilePdmNode,
                                  CATBaseUnknown_var* pspTargetPartPdmNode, CATBoolean* pbDuplicateDelete,
                                  CATBoolean* pbDuplicateSupersede) override;
  void AddToCatDrwNameListProcessedAtDuplicate(const CATUnicodeString& usCatDrwName) override;
  CATBoolean IsInCatDrwNameListProcessedAtDuplicate(const CATUnicodeString& usCatDrwName) override;
  void RemoveCatDrwNameListProcessedAtDuplicate() override;
  HRESULT SetNodesInUpdateParamsMultiJobListForCheckIn(
      const CATListValKDNPsnNodeForUpdate& PsnNodesInJobMultiList) override;
  HRESULT GetNodesInUpdateParamsMultiJobListForCheckIn(CATListValKDNPsnNodeForUpdate* pPsnNodesInJobMultiList) override;
  void SetMultiJobCheckInEnabled() override;
  CATBoolean IsMultiJobCheckInEnabled() override;
  HRESULT AddRenamedDesignTable(const CATUnicodeString& usOrinalFullPath,
                                const CATBaseUnknown_var& spPdmNodeOnDesignTable) override;
  HRESULT GetRenamedDesignTable(const CATUnicodeString& usOrinalFullPath,
                                CATBaseUnknown_var* pspPdmNodeOnDesignTable) override;
  void SetCorrespondingPartDataSourcePtr(KDNSchemaDataSource* pDataSource) override;
  KDNSchemaDataSource* GetCorrespondingPartDataSourcePtr() override;
  HRESULT AddModifiedReadOnlyProducts(const CATListValCATUnicodeString& UnsavedReadOnlyProducts) override;
  HRESULT GetModifiedReadOnlyProducts(CATListValCATUnicodeString* pUnsavedReadOnlyProducts,
                                      CATBoolean bRemove) override;
  HRESULT AddNodeInfoBeforePdmSync(const CATHashTabKDNHashTableStringValue& NodeInfo) override;
  HRESULT AddNodeInfoAfterPdmSync(const CATHashTabKDNHashTableStringValue& NodeInfo) override;
  HRESULT AddNodeInfoAfterLocalSave(const CATHashTabKDNHashTableStringValue& NodeInfo) override;
  HRESULT AddFileUploadResult(const CATUnicodeString& usPdmKey, const CATUnicodeString& usFileName,
                              const CATUnicodeString& usUploadResult,
                              const CATUnicodeString& usUploadMessage) override;
  HRESULT AddNodeInfoAfterPdmUpdate(const CATHashTabKDNHashTableStringValue& NodeInfo) override;
  HRESULT PerformDestructorChecks(const CATUnicodeString& usContext, CATBoolean bUploadCheck,
                                  CATListValKDNPdmMessage* pFoundProblems) override;
  HRESULT SetCurrentFrmWindowForUpdate() override;
  HRESULT GetSavedFrmWindowForUpdate(CATFrmWindow** ppSavedFrmWindow) override;

  // Not on the interface.
  void LogFileInfo(const CATUnicodeString& usLabel, const CATUnicodeString& usPdmKey,
                   const CATUnicodeString& usFileName, const CATUnicodeString& usUploadResult,
                   const CATUnicodeString& usUploadMessage);
  void LogFileInfo(const CATUnicodeString& usLabel, const CATHashTabKDNHashTableStringValue& NodeInfo);
  HRESULT CheckModelForValidity(CATBoolean bUploadCheck, KDNHashTableNvSetValue* pNodeInfoBeforeSync,
                                CATBoolean* pbIsValid, KDNPdmMessageType* pProblemType,
                                CATUnicodeString* pusProblemDescription);

 private:
  KDNEPdmUpdCtxOnContext(const KDNEPdmUpdCtxOnContext&) = delete;
  KDNEPdmUpdCtxOnContext& operator=(const KDNEPdmUpdCtxOnContext&) = delete;

  // The record trace gate: the error gate when the schema asks for the file
  // information in profiler runs, else the trace gate.
  bool RecordTraceOn() const;
  // The destructor's report (everything but the clean-up); may throw.
  void ReportAtDestruction();

  CATBoolean m_bIsInDuplicateProcess;
  CATBoolean m_bIsCanceled;
  CATListValCATBaseUnknown_var m_PartPdmNodesForDuplicate;
  CATHashTabKDNHashTableStringValue m_IsBeingDuplicatedHt;
  CATBoolean m_bDupDrwLinked3DFilesProcessing;
  CATBoolean m_bDupDrwLinked3DFilesStepDone;
  CATDocument* m_pDupDrwDocument;  // not owned
  CATListValCATBaseUnknown_var m_DupDrwLinked3DFiles;
  CATHashTabKDNHashTableCatBaseUnknownValue m_DlgAttrValInfoNodeHt;
  CATHashTabKDNHashTableCatBaseUnknownValue m_PartDlgAttrValInfoNodeHt;
  CATBoolean m_bSaveDlgAttrVals;
  CATUnicodeString m_usSoapExceptionInfoFromServer;
  KDNIPdmNode_var m_spSourcePartPdmNodeForDuplicate;
  KDNIPdmNode_var m_spSourceFilePdmNodeForDuplicate;
  KDNIPdmNode_var m_spTargetPartPdmNodeForDuplicate;
  KDNIPsnNode_var m_spIPsnNodeOnSourceForDuplicate;
  CATBoolean m_bDuplicateDelete;
  CATBoolean m_bDuplicateSupersede;
  CATListValCATUnicodeString m_AlreadyProcessedCatDrwNames;
  CATListValKDNPsnNodeForUpdate m_PsnNodesInUpdateParamsMultiJobListForCheckIn;
  CATBoolean m_bMultiJobCheckInEnabled;
  CATHashTabKDNHashTableCatBaseUnknownValue m_RenamedDesignTableHt;
  KDNSchemaDataSource* m_pCorrespondingPartDataSource;  // owned by the schema
  CATListValCATUnicodeString m_UnsavedReadOnlyProducts;
  CATFrmWindow* m_pSavedFrmWindow;  // owned by the session
  CATHashTabKDNHashTableNvSetValue m_ModelsBeforePdmSyncHt;
  CATHashTabKDNHashTableNvSetValue m_ModelsAfterPdmSyncHt;
  CATHashTabKDNHashTableNvSetValue m_ModelsAfterLocalSaveHt;
  CATHashTabKDNHashTableNvSetValue m_FileUploadResultHt;
  CATHashTabKDNHashTableNvSetValue m_ModelsAfterPdmUpdateHt;
  CATBoolean m_bLogPdmUpdFileInfoInPerfLog;
};

#endif
