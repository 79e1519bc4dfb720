#ifndef KDNSchemaUtil_h
#define KDNSchemaUtil_h
// Typed access to the current schema: the one door through which the rest of
// the system reads the schema file's settings. A class of static functions.
//
// The current schema is found on the first call that needs it
// (GetCurrentSchemaPtr, which has GlobalSchemaManager read the file) and is
// kept for the life of the process, also when its reading stopped half way.
// A file that cannot be opened or parsed is tried again at the next call.
// While there is no schema, every accessor answers as its comment says: the
// ones with a result code pass the failure of GetCurrentSchemaPtr on (every
// caller is told the cause), the others give their fixed value (switches
// their stated default, texts and lists empty, numbers 0).
//
// Pointers to schema definitions handed out here are borrowed: the schema
// owns them until the library is unloaded. Everything runs on the main
// thread; the few caches (the current schema, the attribute-mapping answer,
// the part-class table) are set once and not guarded. Whoever frees a schema
// (the schema manager) calls ForgetCurrentSchema first.
//
// Named settings are compared exactly (case-sensitive, no trimming).


#include "CATListOfCATUnicodeString.h"
#include "CATRawCollint.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNIPdmObjNode.h"
#include "KDNMethodAction.h"
#include "KDNPdmRelClass.h"

class CATHashTabKDNHashTableNvSetValue;
class CATHashTabKDNHashTableStringValue;
class KDNCatiaEnvironmentDefinitions;
class KDNPdmTree;
class KDNSchema;

class KDNSchemaUtil {
 public:
  // ==== current schema and named settings ====
  // ---- the current schema (source KDNSchemaUtilCurrent.cpp) ----
  // The current schema: the schema of GlobalSchemaManager's schemata, kept
  // from the first success for the life of the process (also a schema whose
  // reading stopped half way). Reads the schema file while there are no
  // schemata; a file that cannot be opened or parsed is tried again at the
  // next call. Every failing call carries the cause: the error thrown while
  // reading, or "KDNMessageUtil.SchemaInitError_1129" with the text of the
  // error that stopped the schema's reading (or, when the schemata recorded
  // none, of the error thrown when they were read). A null ppSchema fails
  // ("ppSchema != NULL").
  static HRESULT GetCurrentSchemaPtr(KDNSchema** ppSchema);
  // Makes pSchema the schema of GlobalSchemaManager's schemata (the schema
  // reader calls it for the schema being read). Fails without schemata
  // ("pSchemata != NULL") or when the schemata refuse it
  // ("pSchemata->SetSchemaPtr"; a null schema is stored all the same). A
  // schema already current stays current.
  static HRESULT SetSchemaPtr(KDNSchema* pSchema);
  // Drops the current schema when it is pSchema (null: whatever is current)
  // together with what was cached from it, and has GlobalSchemaManager's
  // schemata stop holding it. Whoever frees a schema calls it first, so that
  // no freed schema is handed out.
  static void ForgetCurrentSchema(const KDNSchema* pSchema);
  // How many schemas have been forgotten so far in the process: a cache made
  // for a schema checks it beside the schema's address, since a new schema
  // may come at the address of one freed before it.
  static unsigned long GetForgottenSchemaCount();
  // The CATIA colour index of a named colour (exact names: "truecolor" 255,
  // "background" 254, ... "edgehighlight" 239). An unknown name fails with
  // "KDNMessageUtil.ColorStringNotSupportedError_1226"; an empty name or a
  // null output with an assertion ("usColor != \"\"", "pColor != NULL").
  static HRESULT StringToColor(const CATUnicodeString& usColor, unsigned int* pColor);
  // ---- end of the current schema ----

  // ---- named settings (source KDNSchemaUtilSettings.cpp) ----
  // Groups of the schema element, each a table name -> text (names compared
  // exactly): "settings"/"setting" (name, value), "options"/"option" (name,
  // show), "messages"/"message" (name, type), "methods"/"method" (name,
  // action).
  //
  // Whether the setting exists; its text into *pusSettingValue (untouched
  // when missing). False without a schema. bTraceMissingSetting: trace a
  // missing setting.
  static unsigned char SettingExists(const CATUnicodeString& usSettingName, CATUnicodeString* pusSettingValue,
                                     const unsigned char& bTraceMissingSetting = 0);
  // Whether the update process check is on: the setting
  // "PdmUpdateProcessCheck" exists and reads "true", letter case aside. Every
  // part of an update run asks this one question, so that the run, its
  // synchronisation and its requests record for the check together or not
  // at all.
  static bool PdmUpdateProcessCheckIsOn(const unsigned char& bTraceMissingSetting = 0);
  // The setting's text split at "|" (nothing trimmed, empty items kept; an
  // empty text gives one empty item) into *pusSettingValues (emptied first).
  // False without a list, without a schema or without the setting.
  static unsigned char SettingExists(const CATUnicodeString& usSettingName,
                                     CATListValCATUnicodeString* pusSettingValues,
                                     const unsigned char& bTraceMissingSetting = 0);
  // A setting of the form "key1:name1=value1,name2=value2;key2:name3=value3"
  // into *pSettingValueHt (a repeated key adds to its set, a repeated name
  // replaces). A missing or empty setting: success, *pbSettingExists false,
  // the table untouched. Otherwise *pbSettingExists true and the table
  // emptied and filled; a malformed text fails with
  // "KDNMessageUtil.InvalidSettingValue_1303" (setting name, text), the
  // entries before the faulty one staying. Empty name, null flag or null
  // table: assertion errors. Without a schema: false, success.
  static HRESULT TryGetHtValueSetting(const CATUnicodeString& usSettingName, unsigned char* pbSettingExists,
                                      CATHashTabKDNHashTableNvSetValue* pSettingValueHt);
  // The same for "name1:value1;name2:value2" (a repeated name replaces).
  static HRESULT TryGetHtValueSetting(const CATUnicodeString& usSettingName, unsigned char* pbSettingExists,
                                      CATHashTabKDNHashTableStringValue* pSettingValueHt);
  // The type configured for the message ("error", "warning", "information",
  // "ignore"); an unlisted message succeeds and leaves *pusMsgType as it was.
  // Fails without a schema, for an empty name and a null output.
  static HRESULT GetMessageType(const CATUnicodeString& usMsgName, CATUnicodeString* pusMsgType);
  // What the schema configures for the program hook: additional logs for
  // "execute_with_additional_logs", not executed for "do_not_execute",
  // executed normally otherwise (empty or unlisted name, any other text, no
  // schema).
  static KDNMethodAction GetActionForMethod(const CATUnicodeString& usMethodName);
  static unsigned char AdditionalLogsForMethod(const CATUnicodeString& usMethodName);
  // Whether the schema shows the option: false only for an option whose
  // value is exactly "false"; true for an empty name, an unlisted option and
  // without a schema.
  static unsigned char GetShowOptionInfo(const CATUnicodeString& usOptionName);
  // ---- end of named settings ----

  // ---- switches and attributes of the schema element (source KDNSchemaUtilSettingsSchema.cpp) ----
  // Whether the action's server request runs asynchronously: only with the
  // schema's "asyncPdmRequest" on, and only for "", "UpdatePdmFileData",
  // "upload", "PostProcUpdate" and "CheckIn" (exact).
  static unsigned char AsyncPdmRequest(const CATUnicodeString& usActionName);
  // The setting "AttributeMappingForReadOnlyNodes" is exactly "true"; looked
  // at once, the answer kept (also a false one given without a schema).
  static unsigned char AttributeMappingForReadOnlyNodes();
  // The "value" of "setReadOnly" is exactly "true"; false without a schema.
  static unsigned char SetReadOnlyFlagIsSet();
  // "KDNSchemaDisplayNames_" + system + "_" + customization
  // ("pusCatalogName != NULL").
  static HRESULT GetCurrentSchemaCatalogName(CATUnicodeString* pusCatalogName);
  // Attributes of the schema element as written ("pusSystem != NULL", ...).
  // Without a schema the failure of GetCurrentSchemaPtr, outputs untouched.
  static HRESULT GetSystem(CATUnicodeString* pusSystem);
  static HRESULT GetCustomization(CATUnicodeString* pusCustomization);
  static HRESULT GetUseBomPartStructure(CATUnicodeString* pusUseBomPartStructure);
  // The catalogue text of the schema's "displayName".
  static HRESULT GetSystemDisplayName(CATUnicodeString* pusSystemDisplayName);
  // "visibleLength" and "allowedLength" (both outputs must be given).
  static HRESULT GetSystemVisibleAndAllowedLength(CATUnicodeString* pusVisibleLength,
                                                  CATUnicodeString* pusAllowedLength);
  // "dynDlgServerMethod"; empty without a schema.
  static CATUnicodeString GetDynDlgServerMethod();
  // ---- end of switches and attributes of the schema element ----

  // ---- display texts of the current schema (source KDNSchemaUtilNls.cpp) ----
  // The text of usKey in the current schema's display-name catalogue. An
  // empty key, no current schema or a key the catalogue lacks give "" (or,
  // for a missing key with bKeyAsFallback set, the key itself). Never fails.
  static CATUnicodeString GetCurrentSchemaNlsString(const CATUnicodeString& usKey,
                                                    const unsigned char& bKeyAsFallback);
  // ---- end of display texts of the current schema ----

  // ---- the CATIA environment of the schema (source KDNSchemaUtilSession.cpp) ----
  // The schema's "catiaEnvironment" definitions (owned by the schema). Fails
  // without a schema (the failure of GetCurrentSchemaPtr); a plain failure
  // (no error object, *ppDefinitions null) when the schema has none
  // ("ppDefinitions != NULL").
  static HRESULT GetCatiaEnvironmentDefinitions(KDNCatiaEnvironmentDefinitions** ppDefinitions);
  // ---- end of the CATIA environment of the schema ----

 private:
  // The current schema, not owned (the schema manager's schemata own it).
  static KDNSchema* s_pCurrentSchema;
  // (s_usEmtyRetvalString: with the switches below.)
  // The cached answer of AttributeMappingForReadOnlyNodes.
  static unsigned char s_bAttrMappingForReadOnlyNodesInitialized;
  static unsigned char s_bAttrMappingForReadOnlyNodes;
  // The message of the error thrown when the schemata were read without
  // giving a schema; the cause told to the later callers.
  static CATUnicodeString s_usSchemaReadErrorText;

 public:
  // ==== end of current schema and named settings ====

  // ==== switches and simple settings ====
  // (source KDNSchemaUtilSwitches.cpp) Each answers the value the schema
  // reader stored; none fails. Without a current schema: false, except the
  // switches marked "(true without a schema)"; texts empty, lists empty,
  // numbers 0, texts by reference s_usEmtyRetvalString.
  // The text returned by reference when there is no schema; stays empty.
  static CATUnicodeString s_usEmtyRetvalString;
  static unsigned char AutoLoginOnSessionExpired();
  static unsigned char CheckExpiredSessionBeforeRequest();
  static unsigned char AutoLogoutAtShutdown();
  static unsigned char ColorSupersededNodesAsOutdated();
  static unsigned char RenameExistingExMapFilesAtLoad();  // (true without a schema)
  static unsigned char ShowLoadWithLinkInQueryDlg();      // (true without a schema)
  static unsigned char ShowLoadWithDrawingInQueryDlg();   // (true without a schema)
  static int DuplicateRelatedDrawingsCharsToCompare();
  static unsigned char DuplicateRelatedDrawingsSingleMode();
  static unsigned char OpenInsertAndReplaceDocsInWindow();
  static unsigned char CheckForCadOwner();
  static unsigned char CheckFileVersionsInStructure();
  static unsigned char CheckCatPartsInVisuMode();
  static unsigned char CheckCatiaPartNumbersBeforeUpdate();
  static unsigned char LockModifiedFilesBeforeUpdate();
  static unsigned char DownloadDrawingRelated3DFile();
  static unsigned char ShowOutOfDateLinkInfo();
  static unsigned char StartUpdateAfterCreateNewCatiaFile();
  static unsigned char UploadChangedFilesAtSyncFailure();
  static unsigned char CheckAuthoringToolVersion();
  // The "value" switch; the "showOkButton" switch into *pbShowOkButton when
  // given (not written without a schema).
  static unsigned char DisplayCustomQueryButtons(unsigned char* pbShowOkButton = NULL);
  static CATUnicodeString RequiredDialogAttrInvalidValue();
  static unsigned char QueryDialogIsModal();
  static unsigned char QueryDialogContextActionsDuringUpdate();
  static unsigned char CheckIfNoQueryAttrsFilled();
  static unsigned char ShowCreateVersionAtUpdate();  // (true without a schema)
  static unsigned char CreateNewVersionAtUpdate();
  static unsigned char ShowMoveRelsToCurrentAtUpdate();
  static unsigned char MoveRelsToCurrentAtUpdate();
  static unsigned char ShowCreatePartsAtUpdate();
  static unsigned char CreatePartsAtUpdate();
  static unsigned char ShowCreateDialogsMultiColum();
  static unsigned char InteractiveSyncToBomEnableDiscardSync();  // (true without a schema)
  static CATListValCATUnicodeString InteractiveSyncToBomDisableActions();
  static const CATUnicodeString& AlignDlgColumnWidthState();
  static const CATUnicodeString& AlignDlgColumnWidthFileName();
  static const CATUnicodeString& AlignDlgColumnWidthCatiaPartNumber();
  static const CATUnicodeString& AlignDlgColumnWidthRelatedPart();
  static const CATUnicodeString& ChildDlgColumnWidthState();
  static const CATUnicodeString& ChildDlgColumnWidthDocument();
  static const CATUnicodeString& ChildDlgColumnWidthCatiaQty();
  static const CATUnicodeString& ChildDlgColumnWidthPartBom();
  static const CATUnicodeString& ChildDlgColumnWidthAccess();
  static const CATUnicodeString& ChildDlgColumnWidthPart();
  // True without a schema and in batch mode.
  static unsigned char CreateThumbnailWithWindows();
  static unsigned char RedoUpdateKDNWindowButtonAvailability();  // (true without a schema)
  static unsigned char AllowBrokenLinkAtNewProduct();            // (true without a schema)
  static CATUnicodeString PdmPropsDlgFromPsnWnd();
  static unsigned char PreselectSamePdmNode();     // (true without a schema)
  static unsigned char AttributeDependentIcons();  // (true without a schema)
  static unsigned char ShowReconnectAtUpdate();
  static unsigned char ShowUnlockAfterUpdate();
  static unsigned char DefaultShowUnlockAfterUpdateValue();
  static unsigned char SelectPartClassType();
  static unsigned char SpecialPdmNodeHandling();
  static unsigned char UpdateCatiaLinksInPdm();
  static CATListValCATUnicodeString AttrsModifiableAtRevise();
  // "NoExpand", "SingleLevel" or "MultipleLevels" (also without a schema).
  static CATUnicodeString ExpandStructureForRevise();
  static unsigned char DuplicateStructureShowDuplicateStdParts();
  static unsigned char DuplicateStructureDefaultDuplicateStdParts();  // (true without a schema)
  // The download switch of the standard-part files; false when they cannot
  // be had.
  static unsigned char DownloadStandardParts();
  // The text shown for a value the server generates: the PDM session's
  // "CustomizationBasedAutonameDlgAttrValue", else the schema catalogue's
  // "NLS_Autoname", else "autoname".
  static CATUnicodeString GetAutonameDlgAttrValue();
  // ==== end of switches and simple settings ====

  // ==== exchange folder, client programs and server address ====
  // (source KDNSchemaUtilExMap.cpp) The values were fixed when the schema was
  // read: each from its environment variable when set and not empty
  // ("KDN_XMAP", "KDN_SOAP_TARGET_URL", "KDN_ADDTEMP_PREFIX",
  // "KDN_EXTERNAL_EXEC", the variables the schema names for the two client
  // programs), else from the schema, else the default. A null output fails
  // with an assertion ("pus... != NULL"); without a schema the failure of
  // GetCurrentSchemaPtr is returned and the output keeps its value. A value
  // the reader never got (it stopped before it) is no empty success: it fails
  // with "KDNMessageUtil.EnvVarNotDefined_1013" naming what gives the value
  // ("KDN_SOAP_TARGET_URL", "externalSoapClientCallPathEnvVar",
  // "externalFileClientCallPathEnvVar", "KDN_ADDTEMP_PREFIX",
  // "KDN_EXTERNAL_EXEC"), the output untouched.
  //
  // The exchange folder and, when asked, its size threshold in megabytes.
  // Until the folder has once been found valid, every call checks it (it must
  // open as a folder and must not end with a separator). While it is invalid
  // every call fails and writes no output, in batch mode too. A warning the
  // workbench kept through KDNGlobVarsUtil::SetError after its own check is
  // taken out of the slot and handed out by the next failing call (the slot
  // holds no reference; the caller gets one of its own). Without one, the
  // first failing call of the process hands out the schema's warning
  // ("KDNMessageUtil.ExMapDirDoesNotExist_1015" or
  // "KDNMessageUtil.ExMapDirPathEndsWithSeparator_1036" with the path); every
  // other failing call is a plain failure (the user has been warned). A
  // folder found valid is never checked again.
  static HRESULT GetExMapPath(CATUnicodeString* pusExMapPath, long long* pSizeThreshold = NULL);
  // Replaces the exchange folder path of the current schema; a folder already
  // found valid is not checked again.
  static HRESULT SetExMapPath(const CATUnicodeString& usExMapPath);
  // Call paths of the external SOAP client and file-transfer programs.
  static HRESULT GetSoapClientCallPath(CATUnicodeString* pusSoapClientCallPath);
  static HRESULT GetFileClientCallPath(CATUnicodeString* pusFileClientCallPath);
  // Address of the PDM server's SOAP endpoint.
  static HRESULT GetSoapTargetUrl(CATUnicodeString* pusSoapTargetUrl);
  // Prefix of documents loaded temporarily ("TMP" by default).
  static HRESULT GetAddTempPrefix(CATUnicodeString* pusAddTempPrefix);
  // Program of the query dialog's external action ("KDNExternal" by default).
  static HRESULT GetExternalExec(CATUnicodeString* pusExternalExec);
  // ==== end of exchange folder, client programs and server address ====

  // ==== attribute-name and list settings ====
  // (sources KDNSchemaUtilAttrNames.cpp, KDNSchemaUtilLists.cpp) Each copies
  // the stored name or list into its output (a list output is replaced, not
  // appended to). A null output fails ("pusKeyAttr != NULL", ...); without a
  // schema the failure of GetCurrentSchemaPtr is passed on and the output
  // keeps its value.
  // The attribute names of "keyAttribute", "classAttribute",
  // "relationAttribute", "relationshipAttribute",
  // "leftRelationshipAttribute", "rightRelationshipAttribute",
  // "leftRelationClassAttribute", "rightRelationClassAttribute",
  // "extendedRelationClassAttribute" and "standardPartUserDefPropAttribute".
  static HRESULT GetKeyAttr(CATUnicodeString* pusKeyAttr);
  static HRESULT GetClassAttr(CATUnicodeString* pusClassAttr);
  static HRESULT GetRelationAttr(CATUnicodeString* pusRelationAttr);
  static HRESULT GetRelationshipAttr(CATUnicodeString* pusRelationshipAttr);
  static HRESULT GetLeftRelationshipAttr(CATUnicodeString* pusAttrName);
  static HRESULT GetRightRelationshipAttr(CATUnicodeString* pusAttrName);
  static HRESULT GetLeftRelationClassAttribute(CATUnicodeString* pusAttrName);
  static HRESULT GetRightRelationClassAttribute(CATUnicodeString* pusAttrName);
  static HRESULT GetExtendedRelationClassAttribute(CATUnicodeString* pusExtendedRelationClassAttribute);
  static HRESULT GetStandardPartUserDefPropAttribute(CATUnicodeString* pusStandardPartUserDefPropAttribute);
  // "processType" and "processTypeAttributeName" of the first
  // "interactiveSyncToBom"; the "type" of its "processChildren" (only when
  // there is exactly one "interactiveSyncToBom").
  static HRESULT GetSyncToBomType(CATUnicodeString* pusSyncToBomType);
  static HRESULT GetSyncToBomTypeAttributeName(CATUnicodeString* pusSyncToBomTypeAttributeName);
  static HRESULT GetSyncToBomChildrenTypes(CATListValCATUnicodeString* pSyncToBomChildrenTypes);
  // The names of "removeToolbarIcons"/"icon", "filter3dRepTypes"/"repType3d"
  // and "queryDialogActions"/"action" (each container only when single).
  static HRESULT GetToolbarIconsToRemove(CATListValCATUnicodeString* pToolbarIconsToRemove);
  static HRESULT GetFilter3dRepTypes(CATListValCATUnicodeString* pFilter3dRepTypes);
  static HRESULT GetQueryDialogActionsToAdd(CATListValCATUnicodeString* pQueryDialogActionsToAdd);
  // "maximumDescriptionAttributeLength" as a number, 0 when it is none.
  static HRESULT MaxDescAttrLength(int* pMaxDescAttrLength);
  // The relationship that the schema relation of that class defines for the
  // direction: left-to-right for "LEFT_TO_RIGHT" exactly, else right-to-left.
  // Fails without a schema, for an unknown relation class and for an empty
  // relationship name.
  static HRESULT GetRelationship(const CATUnicodeString& usRelationClass, const CATUnicodeString& usDirection,
                                 CATUnicodeString* pusRelationship);
  // ==== end of attribute-name and list settings ====

  // ==== schema objects and relations ====
  // The definitions handed out belong to the schema: callers never free them,
  // and the lists below only borrow them. Class, relation, action and info
  // names compare exactly. Every call fails without a current schema,
  // passing that failure on; null outputs fail with an assertion, null
  // handles with "NoInterfaceERR_1002".
  //
  // The object definition of a PDM class; an unknown class fails with
  // "KDNMessageUtil.XmlElementMissing_1006" (the class).
  static HRESULT GetSchemaObjectPtr(const CATUnicodeString& usClassName, KDNSchemaObject** ppSchemaObject);
  // The same for the class attribute of an object node.
  static HRESULT GetSchemaObjectPtr(const KDNIPdmObjNode_var& spIPdmObjNode, KDNSchemaObject** ppSchemaObject);
  // The first object whose "isDefaultFor" is the CATIA document type (in the
  // order of the schema's object table); none: "HResultFailedERR_1001".
  static HRESULT GetObjectPtrByExtension(const CATUnicodeString& usCatiaDocType, KDNSchemaObject** ppSchemaObject);
  // The first relation definition of that class in file order: any with an
  // empty info, else the one with that info ("AsSaved" also takes one
  // without info). None: "KDNMessageUtil.XmlElementMissing_1006" (the class).
  static HRESULT GetSchemaRelationPtr(const CATUnicodeString& usRelationClassName,
                                      class KDNSchemaRelation** ppSchemaRelation,
                                      const CATUnicodeString& usInfo = CATUnicodeString());
  // The first definition (of an empty info) of the relation class the PDM
  // session names for the kind; *pusRelationClassName (optional) receives
  // the class. A session naming none fails with its setting's message, a
  // schema defining none as GetSchemaRelationPtr fails.
  static HRESULT GetSessionRelationPtr(const KDNPdmRelClass& PdmRelClass, class KDNSchemaRelation** ppSchemaRelation,
                                       CATUnicodeString* pusRelationClassName = NULL);
  // The first definition of the relation class of a relation node.
  static HRESULT GetSchemaRelationPtr(const class KDNIPdmRelNode_var& spIPdmRelNode,
                                      KDNSchemaRelation** ppSchemaRelation);
  // Every relation definition with that info (not empty), in file order.
  static HRESULT GetSchemaRelationsHavingInfo(const CATUnicodeString& usInfo,
                                              class CATListPtrKDNSchemaRelation* pSchemaRelations);
  // Every object definition having the action (not empty) whose PDM setting
  // filter lets it pass: a session attribute that is set must have the
  // filter's value; one that is not set lets it pass.
  static HRESULT GetSchemaObjectsHavingAction(const CATUnicodeString& usAction,
                                              class CATListPtrKDNSchemaObject* pSchemaObjects);
  // Whether any object definition has the action (filters not consulted).
  static HRESULT SchemaObjectsHavingActionExist(const CATUnicodeString& usAction, unsigned char* pbExist);
  // Whether an object, else a relation (first of the class), defines the
  // class; which one (null when none) into *ppSchemaNode when given. Not
  // defined is a success.
  static HRESULT PdmClassIsDefined(CATUnicodeString usClassName, unsigned char* pbIsDefined,
                                   KDNSchemaNode** ppSchemaNode = NULL);
  // The attribute definition of that name; a missing one is a plain failure
  // (no error object), traced when bTrace is set.
  static HRESULT GetAttributePtr(const CATUnicodeString& usAttrName, class KDNSchemaAttribute** ppSchemaAttribute,
                                 unsigned char bTrace = 0);
  // Whether the first definition of the relation class lists the left class
  // among its left objects and the right class among its right objects (the
  // direction counts). All three names must not be empty. An unknown
  // relation class fails with the lookup's error.
  static HRESULT CheckRelationApplicability(const CATUnicodeString& usRelationClass,
                                            const CATUnicodeString& usLeftObjectClass,
                                            const CATUnicodeString& usRightObjectClass,
                                            unsigned char* pbIsApplicable);
  // One entry per relation definition in file order whose "createAllowed"
  // is exactly "true" and whose class applies from left to right: the class
  // and the display name as written in the schema (parallel lists).
  static HRESULT GetApplicableRelations(const CATUnicodeString& usLeftObjectClass,
                                        const CATUnicodeString& usRightObjectClass,
                                        CATListValCATUnicodeString* pRelationNames,
                                        CATListValCATUnicodeString* pRelationDisplayNames);
  // The first definition of the session's default file-to-file relation
  // class (KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName).
  static HRESULT GetDefaultFileToFileSchemaRelationPtr(KDNSchemaRelation** ppSchemaRelation,
                                                       const unsigned char& bIgnoreBomMode = 0);
  // Its class, the name of its left-to-right relationship (required: a
  // relation without one fails) and, when asked, its info.
  static HRESULT GetDefaultFileToFileRelationInfo(CATUnicodeString* pusRelName,
                                                  CATUnicodeString* pusLeftToRightRelshipName,
                                                  CATUnicodeString* pusRelInfo = NULL);
  // Whether a relation definition has one of the infos of the session list
  // "SpecialDocStructRelExpandModes" (missing or empty list: false).
  static HRESULT RelationsHavingSpecialExpandResolutionExist(unsigned char* pbExist);
  // ==== end of schema objects and relations ====

  // ==== part classes and CATIA file types ====
  // The schema's part classes in file order: all of them, those whose
  // "canHaveSubParts" is exactly "true", those where it is exactly "false"
  // (each output may be null and is emptied first), and the base class name.
  // With an action, a class whose object definition lacks it is left out (a
  // class without object definition stays). With bNoDuplicates (and the
  // first list given) a class already listed is not listed again. Fails
  // without a schema and when the names and the sub-part flags differ in
  // number ("PartClassNames.Size() == PartClassCanHaveSubParts.Size()").
  static HRESULT GetPartClassNames(CATListValCATUnicodeString* pAllNames,
                                   CATListValCATUnicodeString* pNamesWithSubParts,
                                   CATListValCATUnicodeString* pNamesWithoutSubParts,
                                   CATUnicodeString* pusBaseClassName = NULL,
                                   const CATUnicodeString& usAction = CATUnicodeString(),
                                   unsigned char bNoDuplicates = 0);
  // The part classes a file of that PDM file class may belong to: all for
  // an empty file class; for CATProduct those with sub-parts; for CATPart,
  // cgr, model and the generic shape types those without; all otherwise
  // (once each for CATDrawing). A file class without CATIA document type
  // fails.
  static HRESULT GetPartClassNamesForFileClass(const CATUnicodeString& usPdmFileClass,
                                               CATListValCATUnicodeString* pPartClassNames,
                                               const CATUnicodeString& usAction = CATUnicodeString());
  // Whether the class (not empty) is a part class, from a table of the part
  // classes filled on the first successful call for the current schema;
  // for a part class, whether it can have sub-parts when asked (not written
  // when its flag is neither "true" nor "false").
  static HRESULT IsPartType(const CATUnicodeString& usClass, unsigned char* pbIsPartType,
                            unsigned char* pbCanHaveSubParts = NULL);
  // Empties the part-class table; the next IsPartType fills it again. For
  // whoever replaces the current schema.
  static void ForgetPartClasses();
  // The part-class table, empty: made at start-up (or by the first
  // IsPartType when there is none) and freed at shutdown.
  static HRESULT MakePartClassesTable();
  static void ReleasePartClassesTable();
  // Whether the schema's file type definitions hold the CATIA document type
  // (not empty; the last of equal types counts) and its corresponding-part
  // rule. Definitions the schema model refuses count as none.
  static HRESULT CatiaFileTypeInfoIsDefined(const CATUnicodeString& usCatiaFileType, unsigned char* pbIsDefined,
                                            CATUnicodeString* pusFileTypeCorrespondingPartDef);
  // The schema's CATIA node behaviour definitions (borrowed); a schema
  // without them is a plain failure, the output unchanged.
  static HRESULT GetCatiaNodeBehaviorDefinitionsPtr(
      class KDNCatiaNodeBehaviorDefinitions** ppCatiaNodeBehaviorDefinitions);

 private:
  // The schema's file type definitions and their rules (parallel lists).
  static HRESULT GetCatiaFileTypeInformation(CATListValCATUnicodeString* pCatiaFileTypeDefs,
                                             CATListValCATUnicodeString* pCatiaFileTypeCorrespondingPartDefs);
  // The part class names (key and value), made on first use and freed when
  // the library goes away.
  static class CATHashTabKDNHashTableStringValue* s_PartClassesHashTable;
  static unsigned char s_PartClassesHashTableIsInitialized;
  static const KDNSchema* s_pPartClassesSchema;  // the schema the table was filled from

 public:
  // ==== end of part classes and CATIA file types ====

  // ==== PDM node types and display names ====
  // A PDM node type is a part class of the schema or one of the document
  // types "CATProduct", "CATPart", "cgr", "model", "RVQArchive" and the
  // generic shape types the session set.
  //
  // Four parallel lists (all required, emptied first): the node types (the
  // part classes in BOM part structure mode or with bAllTypes, followed by
  // the non-BOM document types when the session allows non-BOM files; then,
  // outside BOM mode or with bAllTypes, "CATProduct" and the non-BOM
  // document types), their display strings (with type text), command header
  // identifiers and icon names. The first failure ends the call; the lists
  // keep what was appended.
  static HRESULT GetPdmNodeTypeClasses(const unsigned char& bActive, CATListValCATUnicodeString* pInternalClassNames,
                                       CATListValCATUnicodeString* pCorrespondingDisplayClassNames,
                                       CATListValCATUnicodeString* pCorrespondingCommandHeaderIdStrings,
                                       CATListValCATUnicodeString* pCorrespondingIconStrings,
                                       unsigned char bAllTypes = 0);
  // "KDNPdmNodeType_<system>_<customization>_<type>_Active" (or
  // "_NotActive"); the type is not checked.
  static HRESULT GetPdmNodeTypeCommandHeaderIdString(const unsigned char& bActive,
                                                     const CATUnicodeString& usInternalClassName,
                                                     CATUnicodeString* pusCorrespondingCommandHeaderIdString);
  // A document type is its own icon; any other type the "icon" of its
  // schema node (an unknown class fails with the lookup's error).
  static HRESULT GetPdmNodeTypeIconString(const CATUnicodeString& usInternalClassName,
                                          CATUnicodeString* pusCorrespondingIconString);
  // The schema catalogue's text of "NLS_<type>" for a document type, else
  // of the schema node's "displayName" (no fallback to the key). With
  // bWithTypeText: followed by " (", the "KDNSubMenu" text of
  // "KDNPsnSnu.BomType" (a part class) or "KDNPsnSnu.NonBomType", ")" and,
  // when bActive, " *".
  static HRESULT GetPdmNodeTypeNlsString(const unsigned char& bActive, const CATUnicodeString& usInternalClassName,
                                         CATUnicodeString* pusCorrespondingNlsString,
                                         unsigned char bWithTypeText = 0);
  // The schema catalogue's text of the schema node's "displayName" (empty
  // when the catalogue lacks it).
  static HRESULT GetNlsClassName(const KDNSchemaNode* pSchemaNode, CATUnicodeString* pusNlsClassName);
  // The same for the schema node of a class (object, else relation); an
  // unknown class is a plain failure (no error object).
  static HRESULT GetNlsClassName(const CATUnicodeString& usClassName, CATUnicodeString* pusNlsClassName);
  // The same for the schema node bound to a PDM node.
  static HRESULT GetNlsClassName(const class KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusNlsClassName);
  // The same for the PDM node a tree node of a PDM window shows.
  static HRESULT GetNlsClassName(const class KDNIRepNode_var& spIRepNode, CATUnicodeString* pusNlsClassName);
  // ==== end of PDM node types and display names ====

  // ==== binding nodes to the current schema ====
  // Binds a PDM node to the definition of its class: an object node (class
  // attribute) to its object definition, a relation node (the string
  // attribute named by "relationAttribute", value as stored) to the first
  // relation definition of that class, through SetSchemaNodePtr and
  // SetSchemaObjectPtr or SetSchemaRelationPtr. Any other PDM node is left
  // as it is (success). The node must offer KDNIPdmNode and
  // KDNINodeAttributes; an empty class fails with an assertion; an unknown
  // class with "KDNMessageUtil.XmlElementMissing_1006" (the class), the node
  // keeping the definitions it had.
  static HRESULT UpdateNodeSchemaPtr(CATBaseUnknown_var* pspIBaseUnknownOnNode);
  // Binds a PDM node just made to the response element it stands for: the
  // element (SetXmlElement), its key read from it (SetPdmKey), and its class
  // definition (UpdateNodeSchemaPtr). The first failing step fails it.
  static HRESULT BindNewPdmNodeToElement(const CATBaseUnknown_var& spNewNode,
                                         const class CATIDOMElement_var& spIDOMElement);
  // The same for a node whose KDNINodeAttributes and KDNIPdmNode faces the
  // caller holds: they are not asked for again for the element and the key.
  static HRESULT BindNewPdmNodeToElement(const CATBaseUnknown_var& spNewNode,
                                         const class CATIDOMElement_var& spIDOMElement,
                                         const class KDNINodeAttributes_var& spINodeAttributes,
                                         const class KDNIPdmNode_var& spIPdmNode);
  // ==== end of binding nodes to the current schema ====

  // ==== context actions ====
  // ---- context actions of a PDM class (source KDNSchemaUtilContextActions.cpp) ----
  // None of these needs the current schema: they read the schema node they
  // are given or that the PDM node names (KDNIPdmNode::GetSchemaNodePtr).
  // Names are compared exactly. A null schema node fails
  // ("pSchemaNode != NULL"), a null PDM node with "NoInterfaceERR_1002", a
  // null result pointer with an assertion error. A result written before a
  // failure keeps its start value (false, "OpenInNewPdmWindow").
  //
  // The twelve CATIA-window switches, in this order: "Properties",
  // "CheckIn", "CheckOut", "Duplicate", "DuplicateStructure",
  // "DuplicateDelete", "DuplicateSupersede" (only while the PDM session
  // enables it), "CheckCadLinks", "OpenRelatedDrawings", "SetSyncInfoToNode",
  // "OpenInAras", "SetPdmType". Each given switch is true when the class has
  // that context action and its first declaration does not remove it from
  // CATIA's windows; a null switch is left out.
  static HRESULT GetContextActionsEnabled(
      KDNSchemaNode* pSchemaNode, unsigned char* pbProperties, unsigned char* pbCheckIn, unsigned char* pbCheckOut,
      unsigned char* pbDuplicate, unsigned char* pbDuplicateStructure, unsigned char* pbDuplicateDelete,
      unsigned char* pbDuplicateSupersede, unsigned char* pbCheckCadLinks, unsigned char* pbOpenRelatedDrawings,
      unsigned char* pbSetSyncInfoToNode, unsigned char* pbOpenInAras, unsigned char* pbSetPdmType);
  // Whether the class lists the action ("action" elements). An empty name
  // fails ("usActionName != \"\"").
  static HRESULT HasAction(const KDNSchemaNode* pSchemaNode, const CATUnicodeString& usActionName,
                           unsigned char* pbHasAction);
  // Whether the class has a context action of that name ("contextAction"
  // elements). An empty name fails ("usContextActionName != \"\"").
  static HRESULT HasContextAction(const KDNSchemaNode* pSchemaNode, const CATUnicodeString& usContextActionName,
                                  unsigned char* pbHasContextAction);
  // The same for the class of the PDM node. The node's failure to give its
  // schema node is passed on; no schema node is an assertion error.
  static HRESULT HasContextAction(const class KDNIPdmNode_var& spIPdmNode,
                                  const CATUnicodeString& usContextActionName, unsigned char* pbHasContextAction);
  // As HasContextAction for a PDM node, but an empty name answers false.
  static HRESULT IsContextActionEnabled(const class KDNIPdmNode_var& spIPdmNode,
                                        const CATUnicodeString& usContextActionName,
                                        unsigned char* pbIsContextActionEnabled);
  // The class's first context action marked "defaultAction" "true", else
  // "OpenInNewPdmWindow".
  static HRESULT GetDefaultContextAction(const class KDNIPdmNode_var& spIPdmNode,
                                         CATUnicodeString* pusDefaultContextAction);
  // ---- end of context actions of a PDM class ----
  // ==== end of context actions ====

  // ==== forms and data sources ====
  // ---- forms and data sources (source KDNSchemaUtilForms.cpp) ----
  // Forms and data sources belong to the current schema: every pointer handed
  // out is borrowed. No current schema: its failure is passed on. A null
  // output or a null required input is an assertion error.
  //
  // The form usFormName of the schema object (else relation) usNodeName; no
  // fallback to the global forms. Fails while an asynchronous PDM request
  // runs (the information "AsyncPdmRequestIsRunning"), and with
  // "KDNMessageUtil.XmlElementMissing_1006" for an unknown node or form.
  static HRESULT GetFormPtr(const CATUnicodeString& usNodeName, const CATUnicodeString& usFormName,
                            class KDNSchemaForm** ppForm);
  // The schema's first global form of that name. Unknown: a failure without
  // an error object of its own (the schema's missing-element message stays
  // the last error).
  static HRESULT GetFormPtr(const CATUnicodeString& usFormName, KDNSchemaForm** ppForm);
  // The global forms "Login", "LocalWorkspace" and "PdmSessionConfig".
  static HRESULT GetLoginFormPtr(KDNSchemaForm** ppForm);
  static HRESULT GetLocalWorkspaceFormPtr(KDNSchemaForm** ppForm);
  static HRESULT GetPdmSessionConfigFormPtr(KDNSchemaForm** ppForm);
  // Links the form's attributes (in frames at any depth) to the current
  // schema's attribute definitions of the same name. A failing link is
  // traced; the call still succeeds.
  static HRESULT SetAllFormAttributeDefaultValues(KDNSchemaForm* pForm);
  // The data source of that name ("KDNMessageUtil.XmlElementMissing_1006"
  // when unknown).
  static HRESULT GetDataSourcePtr(const CATUnicodeString& usDataSourceName,
                                  class KDNSchemaDataSource** ppDataSource);
  // The inline data source of the form's first own attribute tagged
  // "CorrespondingPart". *ppDataSource must be null on entry
  // ("*ppDataSource == NULL"). No such attribute, or one without a data
  // source: a failure without an error object.
  static HRESULT GetCorrespondingPartDataSourcePtr(const KDNSchemaForm* pForm, KDNSchemaDataSource** ppDataSource);
  // Positions count from 0 (a combo box's list positions): position p is the
  // data source's value p + 1. The server action ("actionFromServer", must
  // not be empty) and action data of the value at Index. Index outside 0 to
  // the count less 1 fails with an assertion error.
  static HRESULT DataSourceValueIndexToServerActionInfo(KDNSchemaDataSource* pDataSource, int Index,
                                                        CATUnicodeString* pusAction,
                                                        CATUnicodeString* pusActionData);
  // The lowest position whose value has exactly that action (not empty) and
  // action data. *pIndex is -1 first; no match: a failure without an error
  // object, *pIndex stays -1.
  static HRESULT ServerActionInfoToDataSourceValueIndex(KDNSchemaDataSource* pDataSource,
                                                        const CATUnicodeString& usAction,
                                                        const CATUnicodeString& usActionData, int* pIndex);
  // Empties the table (freeing its entries, never the values), then enters
  // each value under its name; a later value of one name replaces the
  // earlier. Failing steps are traced and skipped.
  static HRESULT DataSourceValueListToHashtable(KDNSchemaDataSource* pDataSource,
                                                class CATHashTabKDNHashTableSchemaElementBasePtrValue* pValuesHt);
  // Drops the values of every data source that reads them from the PDM
  // session (at logout); the next read fills them again.
  static HRESULT RemovePdmSessionDataSourceValues();
  // True exactly when the schema's "showDataSourceNlsValues" is "true".
  static HRESULT ShowDataSourceNlsValues(unsigned char* pbShowDataSourceNlsValues);

 private:
  // The name (not empty) of the first value of the current schema's data
  // source usDataSourceName; a data source without values fails.
  static HRESULT GetFirstDataSourceValue(const CATUnicodeString& usDataSourceName, CATUnicodeString* pusValue);

 public:
  // ---- end of forms and data sources ----
  // ==== end of forms and data sources ====

  // ==== template files and password encoding ====
  // (source KDNSchemaUtilTemplates.cpp)
  // The strings of the password-encoding element ("sessionSettings" /
  // "passwordEncryption"): "name" (the method: "none", "MD5" or "WinAuth";
  // empty counts as "none"), "windowsUserNameEnvVar" ("USERNAME" when absent
  // or empty), "customLoginTokenUrl", "oauthClientId", "oauthRedirectUri".
  // Each output may be null; all empty without the element. Fails without a
  // schema and for a schema without "sessionSettings" ("HResultFailedERR_1001"
  // naming "pSchema->GetSessionSettingsPtr"). These are settings only: no
  // password and no digest passes here.
  static HRESULT GetPasswordEncryption(CATUnicodeString* pusName, CATUnicodeString* pusWindowsUserNameEnvVar = NULL,
                                       CATUnicodeString* pusCustomLoginTokenUrl = NULL,
                                       CATUnicodeString* pusOauthClientId = NULL,
                                       CATUnicodeString* pusOauthRedirectUri = NULL);
  // "loadFrom"; the CATPart, CATProduct and CATDrawing template file names
  // (the session's "DefaultCat...TemplateFileName" with its extension when
  // set, else the first value of the schema's data source for the template,
  // else unchanged); "catPrdTemplPartNumber"; the three data-source names.
  // Each output may be null. Fails without a schema.
  static HRESULT GetTemplateFileInformation(CATUnicodeString* pusLoadFrom, CATUnicodeString* pusCatPartTemplate = NULL,
                                            CATUnicodeString* pusCatProductTemplate = NULL,
                                            CATUnicodeString* pusCatDrawingTemplate = NULL,
                                            CATUnicodeString* pusCatPrdTemplPartNumber = NULL,
                                            CATUnicodeString* pusCatPartDataSource = NULL,
                                            CATUnicodeString* pusCatProductDataSource = NULL,
                                            CATUnicodeString* pusCatDrawingDataSource = NULL);
  // When the templates come from the PDM server ("loadFrom" exactly "PDM"):
  // adds the CATPart, CATProduct and CATDrawing template names without their
  // extensions (empty when there is none) to the container as the string
  // attributes "DefaultCatPrtTemplateFileName", "DefaultCatPrdTemplateFileName"
  // and "DefaultCatDrwTemplateFileName". A failure to read the templates adds
  // nothing and still succeeds; a null container fails
  // ("pDialogObjContainer != NULL").
  static HRESULT AddTemplateFileInformation(class KDNDialogObjContainer* pDialogObjContainer);
  // ==== end of template files and password encoding ====

  // ==== dialog information strings ====
  // ---- dialog information sent by the server (source KDNSchemaUtilDialogInfo.cpp) ----
  // A dialog element holds a "form" (anywhere below it, at most one) and
  // value containers ("dlgValues", "ctrlValues", ...: direct children, one of
  // a tag, each with exactly one direct child "o"). A dialog-information
  // string holds those parts as top-level elements; it is parsed wrapped in
  // a "responseDialog" element, which stands for the dialog element.
  //
  // A new attribute-value object for the container usTag: a PDM object node
  // keyed usTag + "-Key", made by the global PDM node container without being
  // registered, whose attributes read the container's "o" element. The
  // caller owns it through the handle. A missing or repeated container, or
  // one without exactly one "o": a failure without an error object.
  static HRESULT GetNewAttrValueObjFromDialogInfoString(const class CATIDOMElement_var& spIDOMElementOnDialog,
                                                        const CATUnicodeString& usTag,
                                                        class KDNINodeAttributes_var* pspINodeAttributes);
  static HRESULT GetNewAttrValueObjFromDialogInfoString(const CATUnicodeString& usDialogInfo,
                                                        const CATUnicodeString& usTag,
                                                        class KDNINodeAttributes_var* pspINodeAttributes);
  // A new form built from the dialog element's "form", its context set to the
  // element's "class". The caller owns the form and deletes it. No "form": a
  // failure without an error object; a form that cannot be read is deleted
  // and *ppNewSchemaForm stays null. A "class" that is missing or cannot be
  // read fails with the form already built in *ppNewSchemaForm: the caller
  // owns it then too.
  static HRESULT GetNewSchemaFormFromDialogInfoString(const class CATIDOMElement_var& spIDOMElementOnDialog,
                                                      KDNSchemaForm** ppNewSchemaForm);
  // The same from a dialog-information string, whose wrapper carries no
  // class: the caller names the class (not empty, "usClass != \"\"").
  static HRESULT GetNewSchemaFormFromDialogInfoString(const CATUnicodeString& usDialogInfo,
                                                      const CATUnicodeString& usClass,
                                                      KDNSchemaForm** ppNewSchemaForm);

 private:
  // The "responseDialog" element of the wrapped, parsed string.
  static HRESULT GetRootDomElementFromDialogInfoString(const CATUnicodeString& usDialogInfo,
                                                       class CATIDOMElement_var* pspIDOMElementOnRoot);

 public:
  // ---- end of dialog information sent by the server ----
  // ==== end of dialog information strings ====

  // ==== embedded object attributes ====
  // ---- attributes of objects embedded in PDM nodes (source KDNSchemaUtilEmbedded.cpp) ----
  // The embedded object is the object of the owning node's object attribute
  // usEmbeddedObjAttrName; usEmbeddedAttrName names an attribute inside it.
  // Reads and writes go to the owner's XML in place. With bCheckIfDefined set
  // a missing object attribute or inner attribute is a success that leaves
  // the outputs as they are (the text empty); without it the node model's
  // error is returned (e.g. "AttributeNotDefinedError"). A node without
  // attributes, an object attribute without object, or an object without
  // attributes: "NoInterfaceERR_1002". These need no current schema.
  static HRESULT GetEmbeddedStringAttributeValue(const class KDNIPdmNode_var& spIPdmNode,
                                                 const CATUnicodeString& usEmbeddedObjAttrName,
                                                 const CATUnicodeString& usEmbeddedAttrName,
                                                 const CATBoolean& bCheckIfDefined,
                                                 CATUnicodeString* pusEmbeddedAttributeValue);
  // The values replace the list's content (the list must be given).
  static HRESULT GetEmbeddedSimpleListValues(const class KDNIPdmNode_var& spIPdmNode,
                                             const CATUnicodeString& usEmbeddedObjAttrName,
                                             const CATUnicodeString& usEmbeddedAttrName,
                                             const CATBoolean& bCheckIfDefined,
                                             CATListValCATUnicodeString* pusEmbeddedAttributeValueList);
  // The names and values replace the two lists' contents (both given).
  static HRESULT GetEmbeddedNameValueListElements(const class KDNIPdmNode_var& spIPdmNode,
                                                  const CATUnicodeString& usEmbeddedObjAttrName,
                                                  const CATUnicodeString& usEmbeddedAttrName,
                                                  const CATBoolean& bCheckIfDefined,
                                                  CATListValCATUnicodeString* pusEmbeddedAttributeNameList,
                                                  CATListValCATUnicodeString* pusEmbeddedAttributeValueList);
  // Writes a string attribute (added when the embedded object lacks it).
  static HRESULT SetEmbeddedStringAttributeValue(const class KDNIPdmNode_var& spIPdmNode,
                                                 const CATUnicodeString& usEmbeddedObjAttrName,
                                                 const CATUnicodeString& usEmbeddedAttrName,
                                                 const CATUnicodeString& usEmbeddedAttributeValue);
  // Replaces the values of an existing simple-list attribute.
  static HRESULT SetEmbeddedSimpleListValues(const class KDNIPdmNode_var& spIPdmNode,
                                             const CATUnicodeString& usEmbeddedObjAttrName,
                                             const CATUnicodeString& usEmbeddedAttrName,
                                             const CATListValCATUnicodeString& EmbeddedAttributeValueList);
  // Replaces the entries of an existing name-value-list attribute; the two
  // lists must have the same length.
  static HRESULT SetEmbeddedNameValueListElements(const class KDNIPdmNode_var& spIPdmNode,
                                                  const CATUnicodeString& usEmbeddedObjAttrName,
                                                  const CATUnicodeString& usEmbeddedAttrName,
                                                  const CATListValCATUnicodeString& EmbeddedAttributeNameList,
                                                  const CATListValCATUnicodeString& EmbeddedAttributeValueList);
  // The embedded value that the node's description attribute usDescAttrName
  // points to ("embeddedObjAttr", "embeddedAttribute" of its first
  // definition; both must be set), a simple list giving its first value.
  static HRESULT GetEmbeddedDescriptionAttributeValue(const class KDNIPdmNode_var& spIPdmNode,
                                                      const CATUnicodeString& usDescAttrName,
                                                      CATUnicodeString* pusEmbeddedAttributeValue);
  // The session settings' "supportLegacyEmbeddedInstances" switch (false
  // without the element). Fails without a current schema and when the schema
  // has no "sessionSettings".
  static HRESULT GetSupportLegacyEmbeddedInstances(CATBoolean* pbSupportLegacyEmbeddedInstances);

 private:
  // The embedded object's attributes; null (success) when bCheckIfDefined is
  // set and the owner lacks the object attribute.
  static HRESULT GetEmbeddedObject(const class KDNIPdmNode_var& spIPdmNode,
                                   const CATUnicodeString& usEmbeddedObjAttrName, const CATBoolean& bCheckIfDefined,
                                   class KDNINodeAttributes_var* pspINodeAttributesOnEmbeddedObj);
  // The embedded names of the node's first description attribute of that
  // name (both empty when none matches); a node without schema node or
  // description fails without an error object.
  static HRESULT GetEmbeddedDescriptionAttributeInfo(const class KDNIPdmNode_var& spIPdmNode,
                                                     const CATUnicodeString& usDescAttrName,
                                                     CATUnicodeString* pusEmbeddedObjAttrName,
                                                     CATUnicodeString* pusEmbeddedAttrName);

 public:
  // ---- end of attributes of objects embedded in PDM nodes ----
  // ==== end of embedded object attributes ====

  // ==== dialog and window settings ====
  // (source KDNSchemaUtilDialogs.cpp) Sizes, colours and switches of the
  // dialogs and windows, converted from the schema's texts at every call.
  // Without a schema each fails with the failure of GetCurrentSchemaPtr and
  // writes nothing; a null mandatory output fails with an assertion. Sizes
  // that are empty, not a number ("%d"), 0 or negative give their default.
  //
  // Query dialog ("queryDialogDimensions"): attribute frame height and width,
  // result list height and width; defaults 385, 320, 25, 60. All mandatory.
  static HRESULT GetQryDlgDimensions(int* piAttributeFrameHeight, int* piAttributeFrameWidth, int* piResultListHeight,
                                     int* piResultListWidth);
  // Background colour, each component divided by 255 (no clamping). PDM
  // window ("kdnWindow"/"kdnWindowColor", "%i", a component that does not
  // convert counts 0): when a component is empty, the background of the
  // viewer of the current window of the current layout (outputs untouched
  // when there is none). Compare-structure window
  // (bCompareStructureWindow set): "kdnCompareStructureWindow", defaults 200,
  // 200, 150. All outputs mandatory.
  static HRESULT GetKdnWindowBackgroundColor(float* pRed, float* pGreen, float* pBlue,
                                             unsigned char bCompareStructureWindow = 0);
  // Compare-structure window: background (as above), whether same child
  // nodes are shown ("true" only), and the colour indices of additional,
  // missing, same-in-other-version and same nodes (defaults 246, 247, 243,
  // 254; names through StringToColor). Every output optional and written in
  // this order; an unknown colour name fails with
  // "KDNMessageUtil.ColorStringNotSupportedError_1226" and leaves the later
  // outputs unwritten.
  static HRESULT GetCompareStructureWindowInformation(float* pRed = NULL, float* pGreen = NULL, float* pBlue = NULL,
                                                      unsigned char* pbShowSameChildNodes = NULL,
                                                      unsigned int* pAdditionalNodesColor = NULL,
                                                      unsigned int* pMissingNodesColor = NULL,
                                                      unsigned int* pSameNodesDifferentVersionColor = NULL,
                                                      unsigned int* pSameNodesColor = NULL);
  // BOM-position dialog of 2D products ("bomPosFor2DProdDialog"): table
  // width, line count, first and second column width; defaults 60, 25, 30,
  // 30. Each optional.
  static HRESULT GetBomPosFor2DProdDialogInfo(int* piTableWidth, int* piTableLineCount = NULL,
                                              int* piFirstColumnWidth = NULL, int* piSecondColumnWidth = NULL);
  // Duplicate-structure dialog ("duplicateStructureDialog"): only select the
  // root node, height and width (default 500), maximum attribute length
  // (default 50), include parts, include drawings (switches "true" only),
  // server method. Each optional.
  static HRESULT GetDuplicateStructureDialogInfo(unsigned char* pbOnlySelectRootNode, int* piHeight = NULL,
                                                 int* piWidth = NULL, int* piMaxAttrLength = NULL,
                                                 unsigned char* pbIncludeParts = NULL,
                                                 unsigned char* pbIncludeDrawings = NULL,
                                                 CATUnicodeString* pusServerMethod = NULL);
  // Objects per duplicate-structure request ("duplicateStructureRequest"
  // "size"; default 10000).
  static HRESULT GetDuplicateStructureRequestSize(int* piDuplicateStructureRequestSize);
  // "duplicateStructure" "disableSettings" ("true" only).
  static HRESULT GetStructureDialogDisableSettings(unsigned char* pbStructureDialogDisableSettings);
  // Whether the structure dialog is used: always in BOM part structure mode,
  // else "duplicateStructure" "useStructureDialog" ("true" only).
  static HRESULT GetUseStructureDialog(unsigned char* pbUseStructureDialog);
  // Set-sync-info dialog ("setSyncInfoDialog"): number of attributes
  // (default 1, no range check) and whether additional values are possible.
  // Both mandatory.
  static HRESULT GetSetSyncInfoDialogData(int* pSetSyncInfoDialogDlgNbOfAttrs,
                                          unsigned char* pbSetSyncInfoDialogAdditionalValuesPossible);
  // Whether the query result list shows display strings: true unless
  // "showDisplayStringInQueryListView" "value" is exactly "false".
  static HRESULT ShowDisplayStringInListView(unsigned char* pbShowDisplayString);
  // The part number of the CATProduct template ("templateFiles"
  // "catPrdTemplPartNumber"), read on the first call and kept for the
  // process, also when that first call finds no schema (then empty).
  static const CATUnicodeString& GetCatPrdTemplPartNumber();

 private:
  // The CATProduct template part number, cached by GetCatPrdTemplPartNumber.
  static CATUnicodeString s_usCatPrdTemplPartNumber;
  static unsigned char s_CatPrdTemplPartNumberIsInitialized;

 public:
  // ==== end of dialog and window settings ====

  // ==== expansion, request and update settings ====
  // (sources KDNSchemaUtilExpansion.cpp, KDNSchemaUtilTrees.cpp) Without a
  // schema each fails with the failure of GetCurrentSchemaPtr and writes no
  // output (except where said). Null mandatory outputs are assertion errors.
  // "multiLevelExpand": parallel requests (1) and nodes per response (0).
  static HRESULT GetMultiLevelExpandInfo(int* pParallelRequests, int* pNbNodesPerResponse);
  // "getFilesForParts": parallel requests (1) and minimum nodes per request (0).
  static HRESULT GetFilesForPartsInfo(int* pParallelRequests, int* pMinNbNodesPerRequest);
  // "retryUpdateAfterUploadError": retries (0) and the wait in ms (500).
  static HRESULT GetRetryUpdateValues(int* pMaxAutoRetries, unsigned int* pWaitMilliSeconds);
  // "deExpand" switches, each written only when its pointer is given.
  static HRESULT GetDeExpandModeInfo(unsigned char* pbLegacyMode, unsigned char* pbOnlyChildNodes);
  // Download switch (false only for "download"="false"); when not
  // downloading and pusLocalDir is given, "localDir", whose emptiness fails
  // with "KDNMessageUtil.NoStandardPartDirectorySet...".
  static HRESULT GetStandardPartFileInfo(unsigned char* pbDownload, CATUnicodeString* pusLocalDir = NULL);
  // The "userDefinedProperty" lists, each replacing the caller's content; the
  // two text lists are emptied first (also without a schema); lists of
  // different lengths fail.
  static HRESULT GetUpdateUdpInformation(CATListValCATUnicodeString* pUdpCatiaInfos,
                                         CATListValCATUnicodeString* pUdpDisplayNames,
                                         CATRawCollint* pUdpAttributesUsedAsFloat);
  // True when the schema has a single "boundingBoxAttributes" with a non-empty
  // x-minimum name; *pbEnabled is set false first (also without a schema).
  static HRESULT IsBoundingBoxEnabled(unsigned char* pbEnabled);
  static HRESULT GetPdmTreeCount(int* pCount);
  // The current schema's first PDM tree of that name (exact comparison), or
  // the tree at the 1-based position. ppPdmTree must be given ("ppPdmTree !=
  // NULL") and point to null ("*ppPdmTree == NULL"); the tree stays the
  // schema's.
  static HRESULT GetPdmTreePtr(const CATUnicodeString& usName, KDNPdmTree** ppPdmTree);
  static HRESULT GetPdmTreePtr(int Position, KDNPdmTree** ppPdmTree);
  // The filtered-models PDM tree of the part node: the one its schema object
  // names for the node's part type. Same checks of ppPdmTree; a node that is
  // no part node is an assertion error; no fitting tree fails with the
  // information "KDNMessageUtil.CouldNotFindFittingPdmTree...".
  static HRESULT GetFilteredModelsForPartInfoForPartNode(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                                         KDNPdmTree** ppPdmTree);
  // The CATIA document type of the main file class that the part's
  // filtered-models tree gives for its class, and, when pAuxFileCatiaFileClasses
  // is given (emptied first), those of its auxiliary file classes.
  static HRESULT GetFilteredModelsForPartClassInfo(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                                   CATUnicodeString* pusMainFileCatiaFileClass,
                                                   CATListValCATUnicodeString* pAuxFileCatiaFileClasses = NULL);
  // ==== end of expansion, request and update settings ====
};

#endif
