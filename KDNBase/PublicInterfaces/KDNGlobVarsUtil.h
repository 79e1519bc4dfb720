#ifndef KDNGlobVarsUtil_h
#define KDNGlobVarsUtil_h
// Process-wide state of the base library: one copy per process, static
// members only, no instances.
//
// Groups (one source file each, KDNGlobVarsUtil*.cpp):
//   identity, modes and counters      PDM system, session id, login flag, CATIA
//                                     level, debug switches, batch and script
//                                     modes, context generation, process
//                                     flags, action index
//   user options                      the settings repository "KDNOptions",
//                                     read-once switches, the visibility of the
//                                     four load options
//   information list                  routing of errors, warnings and
//                                     informations to the session's list or,
//                                     in batch mode, to three text lists; the
//                                     pending error
//   exchange-folder documents         downloaded-file records
//                                     ("KDNDownloadedFiles.xml") and recently
//                                     used attribute values
//                                     ("KDNUsedAttrVals.xml")
//   asynchronous request, container   the running request, the session's PDM
//                                     node container
//   script information, parameters    two name-to-text tables
//   clipboards and working selections copy and paste, relate to part, template,
//                                     2D CATProduct, filters, context product,
//                                     synchronisation-context stack
//   logout manager                    the command started at unload
//
// Conventions. Getters take out-pointers and return S_OK; a null required
// out-pointer returns "AssertionFailedERR_1003" (not thrown) and changes
// nothing. Setters take their value by const reference and return S_OK.
// Operations marked "plain" open no trace scope and return the value itself.
// Nothing here throws.
//
// Session life. ClearSessionState (called by the logout) forgets everything
// that belongs to one PDM login: the session id and login flag, the
// asynchronous request, the script information and update parameters, the
// clipboards and working selections, the pending batch messages, and the tree
// synchronisation's processed references. A second login therefore starts
// clean. The records that are kept across sessions on purpose (downloaded
// files, recently used values, user options, CATIA level, batch mode,
// counters) stay, and so does a batch session's PDM node container, which
// lives until the library is unloaded (the logout empties it).
//
// The session object. The base library reaches the user-interface library's
// session object (KDNIGlobal) only through GetGlobalInterface, which asks the
// current application frame for it; without a frame there is none (batch
// mode). A test that observes the calls made to the session object installs
// a stand-in with SetGlobalInterfaceStandIn (tests only).

#include "CATRawCollPV.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATBaseUnknown;
class CATError;
class CATIDOMDocument_var;
class CATIDOMElement_var;
class CATIProduct_var;
class CATListValCATBaseUnknown_var;
class CATListValCATUnicodeString;
class CATListValKDNCftResultMessage;
class CATListValKDNPdmMessage;
class CATHashTabKDNHashTableNvSetValue;
class KDNIAsyncPdmRequest_var;
class KDNIGlobal_var;
class KDNIPdmNode_var;
class KDNIPdmNodeCont_var;
class KDNIPdmObjNode_var;
class KDNIRepNode_var;
class KDNIRepNodeCont_var;
enum KDNPlaceToAdd : int;

class KDNGlobVarsUtil {
 public:
  // ==== identity, modes and counters ==========================================

  // PDM system, customization, server configuration and display name as the
  // schema gives them (last write wins).
  static HRESULT SetPdmSystem(const CATUnicodeString& usPdmSystem);
  static HRESULT GetPdmSystem(CATUnicodeString* pusPdmSystem);
  static HRESULT SetPdmCustomization(const CATUnicodeString& usPdmCustomization);
  static HRESULT GetPdmCustomization(CATUnicodeString* pusPdmCustomization);
  static HRESULT SetPdmServerConfig(const CATUnicodeString& usPdmServerConfig);
  static HRESULT GetPdmServerConfig(CATUnicodeString* pusPdmServerConfig);
  static HRESULT SetPdmDisplayName(const CATUnicodeString& usPdmDisplayName);
  // The display name, or the customization name while the display name is
  // empty.
  static HRESULT GetPdmDisplayName(CATUnicodeString* pusPdmDisplayName);

  // Session id of the current login (empty after ClearSessionState).
  static HRESULT SetSessionId(const CATUnicodeString& usSessionId);
  static HRESULT GetSessionId(CATUnicodeString* pusSessionId);
  // Plain: the login flag.
  static void SetLoginOk(const CATBoolean& bLoginOk);
  static CATBoolean GetLoginOk();

  // Plain: the CATIA level. The getter copies each value whose pointer is
  // given; the text form is "V<version>R<release>" ("V5R36").
  static void SetCatiaInformation(int iVersion, int iRelease, int iServicePack, int iHotFix,
                                  const CATUnicodeString& usBuildDate);
  static void GetCatiaInformation(int* piVersion, int* piRelease, int* piServicePack, int* piHotFix,
                                  CATUnicodeString* pusBuildDate);
  static void GetCatiaInformation(CATUnicodeString* pusCatiaLevel);

  // Copy of the trace switch and level taken at login. The status pointer is
  // required ("pbDebugStatus != NULL"), the level pointer optional.
  static HRESULT SetDebugFlagStatus(const CATBoolean& bDebugStatus, const int& iTraceLevel);
  static HRESULT GetDebugFlagStatus(CATBoolean* pbDebugStatus, int* piTraceLevel = NULL);
  // Plain: client debugging and the prompting of internal errors.
  static void SetSoapClientDebug(const CATBoolean& bSoapClientDebug);
  static CATBoolean SoapClientDebug();
  static void SetFileClientDebug(const CATBoolean& bFileClientDebug);
  static CATBoolean FileClientDebug();
  static void SetPromptInternalErrors(const CATBoolean& bPromptInternalErrors);
  static CATBoolean GetPromptInternalErrors();

  // Plain: batch mode (no dialogs; messages are collected), the attribute
  // values of a batch structure synchronisation (not owned) and the script
  // mode.
  static void SetUseBatchMode();
  static void UnSetUseBatchMode();
  static CATBoolean GetUseBatchMode();
  static void SetBatchModeHTForSync(CATHashTabKDNHashTableNvSetValue* pBatchModeAttrNvSetHashTable);
  static CATHashTabKDNHashTableNvSetValue* GetBatchModeHTForSync();
  static void SetScriptApiIsActive(const CATBoolean& bScriptApiIsActive);
  static CATBoolean GetScriptApiIsActive();

  // Plain: the operation context's caching generation. Every SetContextIsActive
  // (either value) starts a new generation; GetNewContextId does too and
  // returns it.
  static void SetContextIsActive(const CATBoolean& bContextIsActive);
  static CATBoolean GetContextIsActive();
  static unsigned int GetContextId();
  static unsigned int GetNewContextId();

  // Load and PDM-update flags (plain booleans, not counters). The setters trace
  // "<old> -> <new>"; with bForceTrace the line is written whenever tracing is
  // on (or the level is -1).
  static HRESULT SetIsInLoadProcess(const CATBoolean& bIsInLoadProcess, const CATBoolean& bForceTrace = FALSE);
  static HRESULT SetIsInPdmUpdateProcess(const CATBoolean& bIsInPdmUpdateProcess,
                                         const CATBoolean& bForceTrace = FALSE);
  static CATBoolean IsInLoadProcess();
  static CATBoolean IsInPdmUpdateProcess();
  // Counted: the operation contexts of a PDM update that begin and end. Each
  // sets the flag above (traced like its setter): TRUE while at least one such
  // context is open, so that overlapping contexts do not end each other's
  // state. An end without an open context sets the flag FALSE.
  static HRESULT BeginPdmUpdateProcess(const CATBoolean& bForceTrace = FALSE);
  static HRESULT EndPdmUpdateProcess(const CATBoolean& bForceTrace = FALSE);
  // Plain.
  static void SetContextMenusInitialized(const CATBoolean& bContextMenusInitialized);
  static CATBoolean GetContextMenusInitialized();

  // Counters (they only grow) and fixed values.
  static HRESULT IncActionIndex();
  static int GetCurrentActionIndex();  // plain
  static HRESULT GetCurrentActionIndex(int* piCurrentActionIndex);
  static int GetNewAddTempPrefixNumber();  // 1 on the first call
  static int MaxStringLengthWhenSavingKDNDoc();  // plain: 500000
  // "Levels1", "Levels2", "Levels3", "LevelsSpecific"; nothing is written when
  // one pointer is null.
  static HRESULT GetMultiExpandLevelsIdExtensions(CATUnicodeString* pusOneLevel, CATUnicodeString* pusTwoLevels,
                                                  CATUnicodeString* pusThreeLevels,
                                                  CATUnicodeString* pusSpecificNbOfLevels);
  // TRUE for "AttributeModified", "ContextAction" and "Duplicate" (exact).
  static CATBoolean DynDlgUpdateForContext(const CATUnicodeString& usContext);

  // ==== user options (settings repository "KDNOptions") =========================

  // Read once from the repository (default when the repository or key is
  // missing), then served from memory. The setters of the first three and of
  // the DMU clearance store the value only (a first read of the repository
  // still replaces it); the other setters fix the value for the process.
  static HRESULT GetActivateDeactivateEnabled(CATBoolean* pbActivateDeactivate);       // "UseActivateDeactivate", TRUE
  static HRESULT SetActivateDeactivateEnabled(const CATBoolean& bActivateDeactivate);
  static HRESULT GetHideShowEnabled(CATBoolean* pbHideShow);                           // "UseHideShow", FALSE
  static HRESULT SetHideShowEnabled(const CATBoolean& bHideShow);
  static HRESULT GetBothActivDeactivHideShowEnabled(CATBoolean* pbBoth);               // "UseBothLoadOptions", TRUE
  static HRESULT SetBothActivDeactivHideShowEnabled(const CATBoolean& bBoth);
  static HRESULT GetShowCATDrawings(CATBoolean* pbShowCATDrawings);                    // "UseShowCATDrawings", TRUE
  static HRESULT SetShowCATDrawings(const CATBoolean& bShowCATDrawings);
  static HRESULT GetShowLoadWithDrawing(CATBoolean* pbShowLoadWithDrawing);           // "UseShowLoadWithDrawing", TRUE
  static HRESULT SetShowLoadWithDrawing(const CATBoolean& bShowLoadWithDrawing);
  static HRESULT GetShowLoadWithLinks(CATBoolean* pbShowLoadWithLinks);               // "UseShowLoadWithLink", TRUE
  static HRESULT SetShowLoadWithLinks(const CATBoolean& bShowLoadWithLinks);
  static HRESULT GetShowRelations(CATBoolean* pbShowRelations);                       // "UseShowRelations", FALSE
  static HRESULT SetShowRelations(const CATBoolean& bShowRelations);
  static HRESULT GetTakeOverDialogSearchSettings(CATBoolean* pbTakeOver);             // "UseTakeOverDialogSearchSettings", FALSE
  static HRESULT SetTakeOverDialogSearchSettings(const CATBoolean& bTakeOver);
  static HRESULT GetDmuClearance(double* pdDmuClearance);                             // "DmuClearance" (text), 0.0
  static HRESULT SetDmuClearance(const double& dDmuClearance);

  // Read on every call: TRUE only when the stored int is 1; FALSE with S_OK
  // when the key is missing; E_FAIL (no error object, output untouched) when
  // there is no repository or the value cannot be read.
  static HRESULT GetCATProcessOpenLinkedDocuments(CATBoolean* pbOpen);
  static HRESULT GetCopyPosition(CATBoolean* pbCopyPosition);
  static HRESULT GetLoadWithLinksCurrent(CATBoolean* pbLoadWithLinksCurrent);
  static HRESULT GetLoadWithLinksRecurse(CATBoolean* pbLoadWithLinksRecurse);
  static HRESULT GetOpenLinkedDocuments(CATBoolean* pbOpenLinkedDocuments);
  // "DuplicateStructure": 2 drawings in session, 3 related drawings, anything
  // else (or missing) no drawings; exactly one output is TRUE.
  static HRESULT GetDuplicateStructure(CATBoolean* pbNoDrawings, CATBoolean* pbDrawingsInSession,
                                       CATBoolean* pbRelatedDrawings);

  // Read once for the process: the schema setting
  // "CheckVisuNodeCatPropValsAtKdnActions" is "true"; the schema has CATIA
  // node behaviour definitions; "KDN_USE_PX1" is "ON" in any letter case.
  static CATBoolean CheckVisuNodeCatPropValsAtKdnActions();
  static HRESULT GetConfigurableCatiaNodeBehaviorState(CATBoolean* pbConfigurableCatiaNodeBehaviorIsOn);
  static HRESULT GetUsePX1(CATBoolean* pbUsePX1);

  // Plain: visibility of the load-option radio buttons, taken from the schema
  // at start-up (TRUE until then).
  static CATBoolean GetActivateDeactivateRBVisible();
  static void SetActivateDeactivateRBVisible(const CATBoolean& bVisible);
  static CATBoolean GetBothActivDeactivHideShowRBVisible();
  static void SetBothActivDeactivHideShowRBVisible(const CATBoolean& bVisible);
  static CATBoolean GetHideShowRBVisible();
  static void SetHideShowRBVisible(const CATBoolean& bVisible);
  static CATBoolean GetNonActivDeactivHideShowRBVisible();
  static void SetNonActivDeactivHideShowRBVisible(const CATBoolean& bVisible);

  // ==== information list ============================================================

  // The session object of the current application frame (or its stand-in).
  // Without a frame: "AssertionFailedERR_1003"; a frame without the object: a
  // plain failure.
  static HRESULT GetGlobalInterface(KDNIGlobal_var* pspIGlobal);

  // Batch mode: appended to the batch list (cannot fail). Otherwise handed to
  // the session object; its failure, or the failure to reach it, is returned.
  static HRESULT AddErrorToInfoListDialog(const CATUnicodeString& usError);
  static HRESULT AddWarningToInfoListDialog(const CATUnicodeString& usWarning);
  static HRESULT AddInformationToInfoListDialog(const CATUnicodeString& usInformation);
  // Takes over the caller's reference to the message (released when done,
  // also on failure). A null message is ignored (success). Batch mode: the
  // catalogue text goes to the list of its class (KDNError, KDNWarning,
  // KDNInformation; any other class counts as an error) as one entry.
  // Otherwise the message and the whole-text flag go to the session object.
  static HRESULT AddMessageToInfoListDialog(CATError* pMessage, unsigned char bWholeText);
  // Types 1, 2, 3 as information, warning, error; type 0 ends the walk with an
  // assertion failure; other numbers are skipped.
  static HRESULT AddMessagesToInfoListDialog(const CATListValKDNPdmMessage& PdmMessages);
  // The last error of hr (if any) as information; clears the last error;
  // always S_OK.
  static HRESULT AddLastErrorAsInformationToInfoListDialog(HRESULT hr);
  // Hands over the three batch lists (replacing the outputs' content) and
  // empties them; all three pointers are required.
  static HRESULT GetBatchModeMessages(CATListValCATUnicodeString* pErrorMessages,
                                      CATListValCATUnicodeString* pWarningMessages,
                                      CATListValCATUnicodeString* pInfoMessages);
  static HRESULT DeleteGlobalInfoListDialog();
  static CATBoolean GetEmptyInfoListDialogBeforeNewCommand();
  static void SetEmptyInfoListDialogBeforeNewCommand(const CATBoolean& bEmpty);
  // The pending error slot: neither takes nor releases a reference.
  static HRESULT SetError(CATError* pError);
  static HRESULT GetError(CATError** ppError);
  static HRESULT ClearError();

  // ==== exchange-folder documents ====================================================

  // The record of a downloaded file (key: the name as given). Without a record:
  // a plain failure and an empty date.
  static HRESULT GetDownloadedFileInformation(const CATUnicodeString& usFileName,
                                              CATUnicodeString* pusLastModificationDate,
                                              long long* pLastModDateOnDisk = NULL);
  // Records the file (its time stamp is read from the exchange folder; a
  // missing file fails and records nothing). An empty date or a zero time stamp
  // keeps the recorded value. Nothing is written to disk.
  static HRESULT SetDownloadedFileInformation(const CATUnicodeString& usFileName,
                                              const CATUnicodeString& usLastModificationDate);
  // The same for a file whose exchange-folder path is known already: the
  // path KDNFileUtil::CreateExMapFilePath makes of usFileName.
  static HRESULT SetDownloadedFileInformation(const CATUnicodeString& usFileName,
                                              const CATUnicodeString& usLastModificationDate,
                                              const CATUnicodeString& usExMapPath);
  // The PDM nodes of the files downloaded with result "OK" (appended to
  // pPdmNodes when given); the others are reported to the information list.
  static HRESULT ProcessDownloadResult(const CATListValKDNCftResultMessage& ResultMessages,
                                       CATListValCATBaseUnknown_var* pPdmNodes = NULL);
  // Writes "KDNDownloadedFiles.xml" or "KDNUsedAttrVals.xml" back to the
  // exchange folder (through a temporary file renamed over the old one).
  static HRESULT WritePersistentXmlDocumentInformationToFile(const CATUnicodeString& usFileName);

  // Recently used values of an attribute (at most 10, most recent first; an
  // empty value is kept as "@@@"). Adding changes the cached document only.
  static HRESULT AddToUsedAttrValInformation(const CATUnicodeString& usAttrName, const CATUnicodeString& usValue);
  static HRESULT GetUsedAttrValueList(const CATUnicodeString& usAttrName, CATListValCATUnicodeString* pValues);

  // ==== asynchronous request and the session's PDM node container ===================

  static CATBoolean AsyncPdmRequestIsRunning(const CATUnicodeString& usContext, const CATBoolean& bTrace);
  static KDNIAsyncPdmRequest_var GetAsyncPdmRequest(const CATUnicodeString& usContext);
  // A null handle clears. The state texts are "SET" and "NOT_SET".
  static void SetAsyncPdmRequest(const KDNIAsyncPdmRequest_var& spIAsyncPdmRequest, const CATUnicodeString& usContext,
                                 CATUnicodeString* pusOldState = NULL, CATUnicodeString* pusNewState = NULL);
  static HRESULT CreateAsyncPdmRequestDialog();
  static HRESULT DeleteAsyncPdmRequestDialog();
  // The session's PDM node container (never null on success): the session
  // object's; in batch mode, and in a process without application frame, a
  // component "KDNPdmNodeCont" of the process, made on first use
  // ("pspIPdmNodeCont != NULL").
  static HRESULT GetGlobalPdmNodeContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont);
  static HRESULT RefreshPdmNode(KDNIPdmNode_var* pspIPdmNode);

  // ==== script information attributes and update parameters =========================

  static HRESULT SetScriptInfoAttr(const CATUnicodeString& usName, const CATUnicodeString& usValue);
  // Empty text and success when the name is not set.
  static HRESULT GetScriptInfoAttr(const CATUnicodeString& usName, CATUnicodeString* pusValue);
  // "name=value|name=value..." in table order.
  static HRESULT GetScriptInfoAttrsString(CATUnicodeString* pusScriptInfoAttrs);
  static HRESULT ClearScriptInfoAttrs();
  static HRESULT SetUpdateParameter(const CATUnicodeString& usName, const CATUnicodeString& usValue,
                                    const CATUnicodeString& usDebugContext);
  // A plain failure and empty text when the name is not set.
  static HRESULT GetUpdateParameter(const CATUnicodeString& usName, CATUnicodeString* pusValue,
                                    const CATBoolean& bTrace = TRUE);
  static HRESULT RemoveUpdateParameter(const CATUnicodeString& usName);
  static CATBoolean UpdateParameterIsSet(const CATUnicodeString& usName);

  // ==== clipboards and working selections ===============================================

  static HRESULT SetClipboardPdmNode(const KDNIPdmNode_var& spIPdmNode);  // null clears
  static HRESULT GetClipboardPdmNode(KDNIPdmNode_var* pspIPdmNode);
  static HRESULT GetRepNodeClipboard(KDNIRepNodeCont_var* pspIRepNodeContOnClipboard);
  static HRESULT SetRepNodesForCopyPosition(const CATListValCATBaseUnknown_var& RepNodes);
  static HRESULT GetRepNodesForCopyPosition(CATListValCATBaseUnknown_var* pRepNodes);
  // Copy: the clipboard becomes root nodes for the given rep nodes' PDM nodes.
  static HRESULT SetExtractedRepNodes(const CATListValCATBaseUnknown_var& RepNodes);
  // Paste: appends the clipboard's root nodes that stand for a PDM node.
  static HRESULT GetExtractedRepNodes(CATListValCATBaseUnknown_var* pRepNodes);
  // Plain.
  static void SetExpandSourceRepNode(const KDNIRepNode_var& spIRepNode);
  static KDNIRepNode_var GetExpandSourceRepNode();

  static HRESULT SetRelateToPartInformation(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                            const KDNIPdmObjNode_var& spIPdmObjNodeOnMainFile,
                                            const CATListValCATBaseUnknown_var& AuxDrwFilePdmNodes);
  // The flag is required; the other outputs are optional (the list is emptied
  // first).
  static HRESULT GetRelateToPartInformation(CATBoolean* pbRelateToPart,
                                            KDNIPdmObjNode_var* pspIPdmObjNodeOnPart = NULL,
                                            KDNIPdmObjNode_var* pspIPdmObjNodeOnMainFile = NULL,
                                            CATListValCATBaseUnknown_var* pAuxDrwFilePdmNodes = NULL);
  static void ClearRelateToPartInformation();
  // The state belongs to the update run it was set for: once bound, it
  // lives as long as that run and EndRelateToPartOfUpdate(run) clears it;
  // the end of any other run leaves it alone. An unbound state is cleared
  // only by its setter or ClearRelateToPartInformation.
  static void BindRelateToPartToUpdate(const void* pUpdateRun);
  static void EndRelateToPartOfUpdate(const void* pUpdateRun);
  // The part synchronisation of the bound run shares the binding: it may
  // wait for a dialog after the run object has gone, and the state then
  // lives until both have ended (EndRelateToPartOfUpdate with each). No
  // effect unless pUpdateRun is the bound run.
  static void ShareRelateToPartWithSync(const void* pUpdateRun, const void* pSyncRun);
  // Keeps the node's key (not the node).
  static HRESULT SetCreateFromTemplate(const KDNIPdmNode_var& spIPdmNode);
  static HRESULT GetCreateFromTemplate(CATUnicodeString* pusTemplateKey);
  static HRESULT ClearCreateFromTemplateInfo();
  // "New<n>"; with bIncrement the number grows first (New1 on the first).
  static CATUnicodeString GetCurrentCreateNewPartNumber(const CATBoolean& bIncrement);

  static void Set2DCatProduct(CATIProduct_var spIProduct);
  // E_FAIL without an error object (output untouched) when none is stored.
  static HRESULT Get2DCatProduct(CATIProduct_var* pspIProduct);
  // KDNRepTypeFilterEntry pointers. The session owns the entries it is
  // given from then on (ClearSessionState frees them and makes the list
  // unset again); the caller frees the entries of the list they replace.
  static HRESULT SetFilter3dRepTypeList(const CATRawCollPV& Filter3dRepTypeList);
  static HRESULT GetFilter3dRepTypeList(CATRawCollPV* pFilter3dRepTypeList);
  static CATBoolean Filter3dRepTypeListIsSet();
  // Each output may be null.
  static void SetContextProduct(const CATUnicodeString& usContextProduct, const CATUnicodeString& usContextProductId);
  static void GetContextProduct(CATUnicodeString* pusContextProduct, CATUnicodeString* pusContextProductId);
  static HRESULT SetPartNumberBeingLoaded(const CATUnicodeString& usPartNumber);
  static HRESULT GetPartNumberBeingLoaded(CATUnicodeString* pusPartNumber);
  static HRESULT SetIsDrawingRelated3DFile(const CATBoolean& bIsDrawingRelated3DFile);
  static HRESULT GetIsDrawingRelated3DFile(CATBoolean* pbIsDrawingRelated3DFile);
  static void SetIgnoreLinksForDrawing(const CATBoolean& bIgnoreLinksForDrawing);  // plain
  static CATBoolean GetIgnoreLinksForDrawing();                                    // plain
  static HRESULT SetLatestVersionOfSelectedNode(const CATUnicodeString& usLatestVersion);
  static HRESULT GetLatestVersionOfSelectedNode(CATUnicodeString* pusLatestVersion);
  static void SetPdmPartNodeKeys(const CATListValCATUnicodeString& PdmPartNodeKeys);
  static HRESULT GetPdmPartNodeKeys(CATListValCATUnicodeString* pPdmPartNodeKeys);
  static HRESULT SetPerformPostUpdateActions(const CATBoolean& bPerform);
  static HRESULT GetPerformPostUpdateActions(CATBoolean* pbPerform);
  static HRESULT SetWritePsnNodeStdProps(const CATBoolean& bWrite);
  static HRESULT GetWritePsnNodeStdProps(CATBoolean* pbWrite);
  // 0 at the beginning, 1 (the default) at the end.
  static HRESULT SetAddNewNodeRelationsAt(const KDNPlaceToAdd& PlaceToAdd);
  static HRESULT GetAddNewNodeRelationsAt(KDNPlaceToAdd* pPlaceToAdd);
  // The synchronisation-context stack; Get pushes "none" on an empty stack.
  // Pop on an empty stack fails ("Size > 0"); every output is checked.
  static HRESULT PushSynchronizeContext(const CATUnicodeString& usContext);
  static HRESULT PopSynchronizeContext(CATUnicodeString* pusContext);
  static HRESULT GetSynchronizeContext(CATUnicodeString* pusContext);
  // Kept for callers; they store nothing.
  static HRESULT SetDrawingLinkSourceFile(const CATUnicodeString& usDrawingFile);
  static HRESULT SetDrawingLinkMainTargetFile(const CATUnicodeString& usMain3DGeoFile);
  static HRESULT GetDrawingLinkInformation(CATUnicodeString* pusDrawingFile, CATUnicodeString* pusMain3DGeoFile);

  // ==== session life, start-up and unload ===============================================

  // Forgets the state of one PDM login (see the top of this file). Called by the
  // logout; always S_OK.
  static HRESULT ClearSessionState();

  // The logout manager: holds the command that ends the SOAP client's session
  // ("<call path>" -exit "<exchange folder>", empty without a call path). The
  // start-up composes it; at unload (Release) it trims the exchange folder and,
  // when the command is not empty, starts it as an argument vector (no shell),
  // without waiting.
  class LogoutManager {
   public:
    LogoutManager() = default;
    ~LogoutManager() = default;
    // Composes the command from the schema.
    HRESULT Compose();
    // The unload work; afterwards the command is empty. Nothing when never
    // composed.
    void Release();
    const CATUnicodeString& GetCommand() const { return m_usLogoutCommand; }
    // The command as text (see above); "" without a call path
    // ("pusLogoutCommand != NULL").
    static HRESULT MakeLogoutCommand(CATUnicodeString* pusLogoutCommand);

   private:
    LogoutManager(const LogoutManager&) = delete;
    LogoutManager& operator=(const LogoutManager&) = delete;
    CATUnicodeString m_usLogoutCommand;
    // The program and the exchange folder, started as separate arguments.
    CATUnicodeString m_usSoapClientCallPath;
    CATUnicodeString m_usExMapPath;
    CATBoolean m_bComposed = FALSE;
  };
  static const LogoutManager& GetLogoutManager() { return s_LogoutManager; }

  // Start-up step "process state": composes the logout command and reads the
  // visibility of the load options from the schema. Its counterpart runs the
  // logout manager's unload work and takes the whole process state back to its
  // state at load.
  static HRESULT InitializeProcessState();
  static void ReleaseProcessState();

  // ---- seam (tests only): a session object that records its calls ----
  // Installs the object that GetGlobalInterface asks for KDNIGlobal instead
  // of the application frame (it stands for the frame's session object). A
  // reference is held; null removes it.
  static void SetGlobalInterfaceStandIn(CATBaseUnknown* pIGlobal);

 private:
  static LogoutManager s_LogoutManager;

  // Exchange-folder documents.
  static HRESULT InitializeDownloadedFilesHashTable();
  static HRESULT UpdateDownloadedFileInfoXmlDocFromHashtable();
  static HRESULT GetPersistentDomDocument(const CATUnicodeString& usFileName, CATIDOMDocument_var* pspIDOMDocument);
  static HRESULT GetPersistentXmlElement(const CATUnicodeString& usFileName, const CATUnicodeString& usElementTag,
                                         const CATUnicodeString& usNameValue, CATIDOMElement_var* pspIDOMElement);
};

#endif
