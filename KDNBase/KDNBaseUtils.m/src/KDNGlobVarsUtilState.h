#ifndef KDNGlobVarsUtilState_h
#define KDNGlobVarsUtilState_h
// The process state behind KDNGlobVarsUtil, shared by its source files.
//
// The state is made on first use (nothing is made while the library loads)
// and destroyed by KDNGlobVarsUtil::ReleaseProcessState, after which the next
// use makes it again in its state at load. Only KDNGlobVarsUtil*.cpp include
// this file.

#include "CATIDOMDocument.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATRawCollPV.h"
#include "CATUnicodeString.h"
#include "KDNHashTableDownldFileInfoValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNIAsyncPdmRequest.h"
#include "KDNIGlobal.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"

class CATError;
class CATHashTabKDNHashTableNvSetValue;
enum KDNPlaceToAdd : int;

struct KDNGlobVarsState {
  KDNGlobVarsState();
  ~KDNGlobVarsState();
  KDNGlobVarsState(const KDNGlobVarsState&) = delete;
  KDNGlobVarsState& operator=(const KDNGlobVarsState&) = delete;

  // ---- identity, modes and counters ----
  CATUnicodeString s_usPdmSystem;
  CATUnicodeString s_usPdmCustomization;
  CATUnicodeString s_usPdmServerConfig;
  CATUnicodeString s_usPdmDisplayName;
  CATUnicodeString s_usSessionId;
  CATBoolean m_bLoginOk = FALSE;
  int s_Version = 0;
  int s_Release = 0;
  int s_ServicePack = 0;
  int s_HotFix = 0;
  CATUnicodeString s_usBuildDate;
  CATBoolean s_bDebugStatus = FALSE;
  int s_DebugTraceLevel = 0;
  CATBoolean m_bSoapClientDebug = FALSE;
  CATBoolean m_bFileClientDebug = FALSE;
  CATBoolean s_bUseBatchMode = FALSE;
  CATHashTabKDNHashTableNvSetValue* s_pBatchModeAttrNvSetHashTable = nullptr;  // not owned
  CATBoolean s_bPromptInternalErrors = FALSE;
  CATBoolean s_bScriptApiIsActive = FALSE;
  unsigned int s_iContextIdxForCaching = 0;
  CATBoolean s_bContextIsActive = FALSE;
  CATBoolean s_bIsInLoadProcess = FALSE;
  CATBoolean s_bIsInPdmUpdateProcess = FALSE;
  int s_iOpenPdmUpdateContexts = 0;  // PDM-update contexts begun and not yet ended
  int s_CurrentActionIndex = 0;
  int s_AddTempPrefixNumber = 0;
  CATBoolean s_bContextMenusInitialized = FALSE;
  CATListValCATUnicodeString s_DynSrvUpdContextList;

  // ---- user options and read-once switches ----
  CATBoolean s_bActivateDeactivate = FALSE;
  CATBoolean s_bActivateDeactivateInitialized = FALSE;
  CATBoolean s_bHideShow = FALSE;
  CATBoolean s_bHideShowInitialized = FALSE;
  CATBoolean s_bBothActivDeactivHideShow = FALSE;
  CATBoolean s_bBothActivDeactivHideShowInitialized = FALSE;
  CATBoolean s_bShowCATDrawings = FALSE;
  CATBoolean s_bShowCATDrawingsInitialized = FALSE;
  CATBoolean s_bShowLoadWithDrawing = FALSE;
  CATBoolean s_bShowLoadWithDrawingInitialized = FALSE;
  CATBoolean s_bShowLoadWithLinks = FALSE;
  CATBoolean s_bShowLoadWithLinksInitialized = FALSE;
  CATBoolean s_bShowRelations = FALSE;
  CATBoolean s_bShowRelationsInitialized = FALSE;
  CATBoolean s_bTakeOverDialogSearchSettings = FALSE;
  CATBoolean s_bTakeOverDialogSearchSettingsInitialized = FALSE;
  double s_dDmuClearance = 0.0;
  CATBoolean s_bDmuClearanceInitialized = FALSE;
  CATBoolean s_bCheckCatiaAttributes = FALSE;
  CATBoolean s_bCheckCatiaAttributesInitialized = FALSE;
  CATBoolean s_bConfigurableCatiaNodeBehaviorIsOn = FALSE;
  CATBoolean s_bConfigurableCatiaNodeBehaviorIsOnInitialized = FALSE;
  CATBoolean s_bUsePX1 = FALSE;
  CATBoolean s_bUsePX1Initialized = FALSE;
  CATBoolean s_bActivateDeactivateRBVisible = TRUE;
  CATBoolean s_bBothActivDeactivHideShowRBVisible = TRUE;
  CATBoolean s_bHideShowRBVisible = TRUE;
  CATBoolean s_bNonActivDeactivHideShowRBVisible = TRUE;

  // ---- information list ----
  CATListValCATUnicodeString s_BatchModeErrorMessages;
  CATListValCATUnicodeString s_BatchModeWarningMessages;
  CATListValCATUnicodeString s_BatchModeInfoMessages;
  CATBoolean s_bEmptyInfoListDialogBeforeNewCommand = TRUE;
  CATError* s_Error = nullptr;  // no reference held

  // ---- exchange-folder documents ----
  CATHashTabKDNHashTableDownldFileInfoValue s_DownloadedFilesHashTable;
  CATBoolean s_bDownloadedFilesHashTableInitialized = FALSE;
  CATIDOMDocument_var s_spIDOMDocumentOnDownloadedFilesXml;
  // The document above no longer shows the records (the file was written
  // straight from them): made again from them when it is next asked for.
  CATBoolean s_bDownloadedFilesXmlDocIsStale = FALSE;
  CATIDOMDocument_var s_spIDOMDocumentOnUsedAttrValsXml;

  // ---- asynchronous request and container ----
  KDNIAsyncPdmRequest_var s_spIAsyncPdmRequest;
  KDNIPdmNodeCont_var s_spIPdmNodeContForBatch;

  // ---- script information and update parameters ----
  CATHashTabKDNHashTableStringValue s_ScriptInfoStringHt;
  CATHashTabKDNHashTableStringValue s_UpdateParameterStringHashTable;

  // ---- clipboards and working selections ----
  KDNIPdmNode_var s_spClipboardIPdmNode;
  KDNIRepNode_var s_spIRepNodeOnExpandSource;
  CATBoolean s_bRelateToPart = FALSE;
  KDNIPdmObjNode_var s_spIPdmObjNodeOnPartForRelateToPart;
  KDNIPdmObjNode_var s_spIPdmObjNodeOnMainFileForRelateToPart;
  CATListValCATBaseUnknown_var s_AuxDrwFilePdmNodesForRelateToPart;
  const void* s_pUpdateRunOfRelateToPart = nullptr;
  // The run's synchronisation, which outlives it while a dialog waits.
  const void* s_pSyncRunOfRelateToPart = nullptr;
  CATUnicodeString s_usCreateFromTemplate;
  int s_CurrentCreateNewPartNumberIndex = 0;
  CATIProduct_var s_spIProductOn2DCatProd;
  CATRawCollPV s_Filter3dRepTypeList;  // KDNRepTypeFilterEntry, owned
  CATBoolean s_Filter3dRepTypeListIsSet = FALSE;
  CATUnicodeString s_usContextProduct;
  CATUnicodeString s_usContextProductId;
  CATUnicodeString s_usLatestVersionOfSelectedNode;
  CATUnicodeString s_usPartNumberBeingLoaded;
  CATListValCATUnicodeString s_PdmPartNodeKeys;
  CATListValCATUnicodeString s_SynchronizeContextStack;
  KDNPlaceToAdd s_AddNewNodeRelationsAt = static_cast<KDNPlaceToAdd>(1);  // 0 at the beginning, 1 at the end
  CATBoolean s_bPerformPostUpdateActions = FALSE;
  CATBoolean s_bWritePsnNodeStdProps = FALSE;
  CATBoolean s_bIsDrawingRelated3DFile = FALSE;
  CATBoolean s_bIgnoreLinksForDrawing = FALSE;

  // ---- the application frame's stand-in (see KDNGlobVarsUtil.h) ----
  CATBaseUnknown_var spFrameStandIn;

  // Forgets the values of one PDM login (KDNGlobVarsUtil::ClearSessionState).
  void ClearSession();
  // Frees the entries of the representation-type filter; the list is unset.
  void FreeFilter3dRepTypeList();
};

// The state, made on first use.
KDNGlobVarsState& KDNGlobVars();

#endif
