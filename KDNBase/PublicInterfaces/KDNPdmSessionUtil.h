#ifndef KDNPdmSessionUtil_h
#define KDNPdmSessionUtil_h
// The PDM session: the session node that the server returns at login and
// after each session configuration, the session attribute store filled from
// it, typed access to the store, the named getters of the session settings,
// the login data and the checks made right after login.
//
// The store. Every string attribute of the session node is kept under its name
// (exact comparison, case included) once as text and once as the list of its
// pieces split at "|" (empty pieces kept, nothing trimmed). It is empty before
// the first login and after RemoveAllPdmSessionAttributes (logout, and before
// a new session configuration is stored); emptying it also empties the
// environment-attribute and derived-file tables and lets the cached switches
// be read again. The session node stays until the next session information
// replaces it (or the session state is released), so that the file-service
// target and the workspace information still answer from it after a logout.
//
// Results follow the system's convention: success; a plain failure (E_FAIL,
// no error object), used by lookups to say that the thing looked for does not
// exist; or a failure carrying an internal error of "KDNDebugErrors" or a user
// message, filed as the last error. A null required out-pointer is the
// assertion failure "AssertionFailedERR_1003" and changes nothing. Only the
// getters marked "raises" throw; everything else returns its failure.
//
// Lists handed out by pointer (list lookups, type lists, identifying
// attributes) belong to the store: the caller neither frees nor changes them,
// and they stay valid until that attribute is stored again or the store is
// emptied.
//
// Secrets: the login password is kept in memory only; nothing here traces it,
// logs it or writes it anywhere, and ClearSessionLoginInformation wipes it.

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "CatiaEnvironmentMode.h"
#include "ExpandMode.h"
#include "IUnknown.h"
#include "KDNBomType.h"
#include "KDNCatiaFileClass.h"
#include "KDNPdmRelClass.h"

class CATHashTabKDNHashTableStringValue;
class CATHashTabKDNHashTableStringListValue;
class CATIDOMElement_var;
class CATListPtrKDNSimpleListAttr;
class KDNINodeAttributes_var;
class KDNIPdmUpdCtx_var;

// Session attributes that many callers share, named by number.
enum KDNPdmSessionBooleanAttr : int {
  PDMSESSION_BOOLATTR_USEBOMPARTSTRUCTURE = 1,           // "UseBomPartStructure", default false
  PDMSESSION_BOOLATTR_MULTIQUANTITYRELATIONALLOWED = 2,  // "MultiQuantityRelationAllowed", default false
  PDMSESSION_BOOLATTR_THREE = 3,                         // "PDMSESSION_BOOLATTR_THREE", must be present
  PDMSESSION_BOOLATTR_FIRST = PDMSESSION_BOOLATTR_USEBOMPARTSTRUCTURE,
  PDMSESSION_BOOLATTR_LAST = PDMSESSION_BOOLATTR_THREE
};

// The attribute name is the enumerator's own name.
enum KDNPdmSessionListAttr : int {
  PDMSESSION_LISTATTR_ONE = 1,
  PDMSESSION_LISTATTR_TWO = 2,
  PDMSESSION_LISTATTR_THREE = 3,
  PDMSESSION_LISTATTR_FIRST = PDMSESSION_LISTATTR_ONE,
  PDMSESSION_LISTATTR_LAST = PDMSESSION_LISTATTR_THREE
};

enum KDNPdmSessionStringAttr : int {
  PDMSESSION_STRINGATTR_BOMINSTNAME = 1,                // GetBomInstNameAttr()
  PDMSESSION_STRINGATTR_INSTANCEDESCRIPTION = 2,        // "catiaInstanceDescriptionAttribute"
  PDMSESSION_STRINGATTR_PARTNUMBER = 3,                 // GetCatiaPartNumberAttribute()
  PDMSESSION_STRINGATTR_NOMENCLATURE = 4,               // "catiaNomenclatureAttribute"
  PDMSESSION_STRINGATTR_DEFINITION = 5,                 // "catiaDefinitionAttribute"
  PDMSESSION_STRINGATTR_REVISION = 6,                   // "catiaRevisionAttribute"
  PDMSESSION_STRINGATTR_REFERENCEDESCRIPTION = 7,       // "catiaReferenceDescriptionAttribute"
  PDMSESSION_STRINGATTR_INITIALVERSIONPART = 8,         // "InitialKdnVersionPart"
  PDMSESSION_STRINGATTR_INITIALVERSIONFILE = 9,         // "InitialKdnVersionFile"
  PDMSESSION_STRINGATTR_PDMPARTCLASS = 10,              // "PdmPartClass"
  PDMSESSION_STRINGATTR_DEFAULTPDMPARTCLASS = 11,       // "DefaultPdmPartClass"
  PDMSESSION_STRINGATTR_FILEPARTNUMBERATTRLENGTH = 12,  // "FilePartNumberAttrLength"
  PDMSESSION_STRINGATTR_FIRST = PDMSESSION_STRINGATTR_BOMINSTNAME,
  PDMSESSION_STRINGATTR_LAST = PDMSESSION_STRINGATTR_FILEPARTNUMBERATTRLENGTH
};

class KDNPdmSessionUtil {
 public:
  // =====================================================================
  // Session node and attribute store
  // =====================================================================

  // Builds the session node (late type "KDNNode", key "KdnSessionInformation")
  // from the server's object element and stores its string attributes, the
  // environment attributes, the generic-shape extensions and the derived-file
  // table. A null element fails (null handle). The caller empties the store
  // first when it replaces a session configuration.
  static HRESULT SetPdmSessionInfoNode(const CATIDOMElement_var& spIDOMElement);
  // Empties the store, the environment-attribute and derived-file tables and
  // resets the cached settings; the session node stays. Reports nothing.
  static void RemoveAllPdmSessionAttributes();
  // Counts the changes of the stored settings (a login stores them anew): an
  // answer kept from them is good while the count stays.
  static unsigned long SettingsChangeCount() { return s_ulSettingsChanges; }
  // Writes the text table to the trace (trace gate).
  static void PrintPdmSessionAttributes();
  // The file-service target from the session node: the attributes
  // "FileServiceRequestTarget_Protocol", "_Host", "_Port", "_WebAppRoot", in
  // this order; a missing or empty one ends the call with a failure, the later
  // outputs unread. Fails (null handle) without a session node.
  static HRESULT GetPdmSessionInformation(CATUnicodeString* pusPdmServerProtocol, CATUnicodeString* pusPdmServerHost,
                                          CATUnicodeString* pusPdmServerPort,
                                          CATUnicodeString* pusPdmServerWebAppName);
  // Appends the simple-list attributes of the session node's object attribute
  // "WorkspaceInfo" (owned by the node); without that attribute the list is
  // left as it was and the call succeeds.
  static HRESULT GetPdmSessionWorkspaceInformation(CATListPtrKDNSimpleListAttr* pWorkspaceInfoList);

  // =====================================================================
  // Typed access
  // =====================================================================

  // The text of a session attribute. Missing: empty value and a failure with
  // an internal error (traced when bTrace is set).
  static HRESULT GetPdmSessionStringAttribute(const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue,
                                              const unsigned char& bTrace);
  static HRESULT GetPdmSessionStringAttrValue(const KDNPdmSessionStringAttr& StringAttr,
                                              CATUnicodeString* pusAttrValue, const unsigned char& bTrace);
  // One value per name, in order; a missing attribute gives an empty value.
  static HRESULT GetPdmSessionStringAttributes(const CATListValCATUnicodeString& AttrNames,
                                               CATListValCATUnicodeString* pAttrValues);
  // TRUE when the attribute exists (its value copied when pusAttrValue is
  // given); FALSE for an empty name or a missing attribute.
  static unsigned char PdmSessionStringAttrExists(const CATUnicodeString& usAttrName,
                                                  CATUnicodeString* pusAttrValue = NULL);
  // The list form of a session attribute (owned by the store). Missing: the
  // output is left as it was and the call fails with an internal error.
  static HRESULT GetPdmSessionListAttribute(const CATUnicodeString& usAttrName,
                                            CATListValCATUnicodeString** ppAttrValues, const unsigned char& bTrace);
  // The list form of a session attribute (owned by the store), or null when
  // the name is empty or the attribute is missing; sets no error.
  static const CATListValCATUnicodeString* FindPdmSessionListAttribute(const CATUnicodeString& usAttrName);
  static HRESULT GetPdmSessionListAttrValue(const KDNPdmSessionListAttr& ListAttr,
                                            CATListValCATUnicodeString** ppAttrValues, const unsigned char& bTrace);
  // TRUE for exactly "true", FALSE for exactly "false"; any other text, or a
  // missing attribute, gives the enumerator's default (success), except for
  // PDMSESSION_BOOLATTR_THREE, which then fails with an internal error. An
  // empty stored text is an assertion failure.
  static HRESULT GetPdmSessionBooleanAttrValue(const KDNPdmSessionBooleanAttr& BooleanAttr,
                                               unsigned char* pbAttrValue, const unsigned char& bTrace);
  // The default, or its opposite when the attribute's text is exactly the word
  // of the opposite ("true" for a FALSE default, "false" for a TRUE default).
  static unsigned char BooleanSettingValue(const CATUnicodeString& usAttrName, unsigned char bDefaultValue,
                                           unsigned char bTrace);

  // =====================================================================
  // Login information and server checks
  // =====================================================================

  // The client's own version.
  static const char* const ClientVersion;  // "20.0.12"

  // Stores the login data. With the schema's password encryption "WinAuth"
  // the user and password are cleared instead of stored. Empty login XML,
  // database, user or password (the last two unless "WinAuth") are assertion
  // failures; values stored before the failing check stay stored.
  static HRESULT SetSessionLoginInformation(const CATUnicodeString& usUser, const CATUnicodeString& usPassword,
                                            const CATUnicodeString& usLoginAttributeXmlString,
                                            const CATUnicodeString& usPdmSystem,
                                            const CATUnicodeString& usDatabase);
  // Copies the login data into the outputs that are given (each may be null).
  // An empty user with bResolveWindowsUser set and "WinAuth" in the schema is
  // the value of the schema's Windows-user environment variable, or "Windows
  // User". *pbLoginDataSet: whether a user is stored. Always succeeds.
  static HRESULT GetSessionLoginInformation(CATUnicodeString* pusUser, CATUnicodeString* pusPassword,
                                            CATUnicodeString* pusLoginAttributeXmlString,
                                            CATUnicodeString* pusPdmSystem, CATUnicodeString* pusDatabase,
                                            unsigned char bResolveWindowsUser = 0,
                                            unsigned char* pbLoginDataSet = NULL);
  // Forgets the login data (the password is overwritten first) and the cached
  // BOM-part-structure, archive and multishape switches of the ended session.
  // The generic-shape extensions stay: they are the process's, and a later
  // login replaces only those it sends. Always succeeds.
  static HRESULT ClearSessionLoginInformation();

  // Saves the client session (its PDM nodes, load registry and, when asked,
  // its documents) into the exchange folder for a later local restore.
  static HRESULT SaveClientKdnSession(const unsigned char& bSaveDocuments);
  // Compares major and minor number of "KDNServerModuleVersion" with the
  // client's. A server without version information is accepted ("NONE").
  // Mismatch: failure with KDNMessageUtil::VersionMismatchError.
  static HRESULT GetServerVersionMatch(CATUnicodeString* pusServerVersion, CATUnicodeString* pusClientVersion);
  // The session's "UseBomPartStructure" must equal the schema's setting (when
  // the schema has one); else KDNMessageUtil::DatamodelMismatchError.
  static HRESULT CheckServerDatamodelMatch();
  // "KDNServerModuleVersion", or "?".
  static CATUnicodeString GetServerVersion();
  // "KdnConfigItemTimeStamp", or empty.
  static CATUnicodeString GetKdnConfigItemTimeStamp();

  // =====================================================================
  // CATIA environment attributes: CATIA-specific or CAD-neutral names
  // =====================================================================
  // Each getter gives its CATIA-specific name while the session uses CATIA
  // names (UseCatiaSpecificAttributes when the store was filled), else its
  // CAD-neutral name. Never fail.

  // "Catia" or "Cad".
  static CATUnicodeString GetCadEnvironmentString();
  static CATUnicodeString GetActivateBomStateKdnInfoAttr();   // always "CadActivateBomState"
  static CATUnicodeString GetActivateBomStatesKdnInfoAttr();  // always "CadActivateBomStates"
  static CATUnicodeString GetBomInstNameAttr();               // "CatiaInstanceNameAttribute" / "BomInstNameAttribute"
  static CATUnicodeString GetCadFilePartNumberAttr();
  static CATUnicodeString GetCadProcessProductRelType();      // always "CadProcessProductRelType"
  static CATUnicodeString GetCadProcessResourcesRelType();    // always "CadProcessResourcesRelType"
  static CATUnicodeString GetCatiaFileType();
  static CATUnicodeString GetCatiaMatrixAttr();
  static CATUnicodeString GetCatiaMatrixTag();
  static CATUnicodeString GetCatiaPartNumberAttr();
  static CATUnicodeString GetCatiaPartNumberAttribute();
  static CATUnicodeString GetCatiaPropertiesAttr();
  static CATUnicodeString GetCatiaUnitKdnAttr();
  static CATUnicodeString GetDefinitionAttr();
  static CATUnicodeString GetDescriptionReferenceAttr();
  static CATUnicodeString GetDesignTableFileDocNumberAttr();
  static CATUnicodeString GetDesignTableRelType();
  static CATUnicodeString GetDesignTableTag();
  static CATUnicodeString GetDocStructRelType();
  static CATUnicodeString GetDocToDrwRelType();
  // The text of the session setting "CadDrawingLinkSubClass" (empty when missing).
  static CATUnicodeString GetDrawingLinkSubClass();
  static CATUnicodeString GetDrwAttrNamesKdnAttr();
  static CATUnicodeString GetDrwAttrValuesKdnAttr();
  static CATUnicodeString GetFileNameAttr();
  // The text of the session setting "CadGeometryLinkSubClass" (empty when missing).
  static CATUnicodeString GetGeometryLinkSubClass();
  static CATUnicodeString GetInstActivateNameKdnInfoAttr();   // always "CadInstanceActivateBOM"
  static CATUnicodeString GetInstDescrNameKdnInfoAttr();
  static CATUnicodeString GetInstDescrNamesKdnInfoAttr();
  static CATUnicodeString GetInstanceNameKdnInfoAttr();
  static CATUnicodeString GetInstanceNamesKdnInfoAttr();      // "CatiaInstanceNames" / "CadInstanceNames"
  static CATUnicodeString GetMatrixIndicesAttr();             // "CatiaMatrixIndices" / "CadMatrixIndices"
  static CATUnicodeString GetModelLinkRelType();
  static CATUnicodeString GetNomenclatureAttr();
  static CATUnicodeString GetOldFileNameKdnAttr();
  static CATUnicodeString GetOrigInstNameKdnInfoAttr();
  static CATUnicodeString GetOrigInstNamesKdnInfoAttr();
  static CATUnicodeString GetRefFileNodeTag();
  static CATUnicodeString GetRefFileNodesTag();
  static CATUnicodeString GetRevisionAttr();
  static CATUnicodeString GetUDPDirectionsAttribute();
  static CATUnicodeString GetUDPDisplayNamesAttribute();
  static CATUnicodeString GetUDPNamesAttribute();
  static CATUnicodeString GetUDPValuesAttribute();

  // =====================================================================
  // Custom CATIA environment (the schema's "catiaEnvironment")
  // =====================================================================

  // *pbUseCustomEnvironment: whether the schema's environment attributes apply
  // in this context; when they do, appends (never clears) the PDM attribute
  // names, the current values of their environment variables, the display
  // names and the default values to the lists given (each may be null). An
  // undefined or empty variable fails with the warning
  // KDNMessageUtil::CustomEnvValueNotDefined and appends nothing.
  static HRESULT UseCustomEnvironment(unsigned char* pbUseCustomEnvironment, CATListValCATUnicodeString* pPdmAttrNames,
                                      CATListValCATUnicodeString* pEnvValues,
                                      CATListValCATUnicodeString* pNlsDisplayNames,
                                      CATListValCATUnicodeString* pDefaultValues, const CatiaEnvironmentMode& Mode);

  // =====================================================================
  // CATIA file classes and PDM document types
  // =====================================================================

  // The session's type list of the class (its PDM classes, main class first).
  static HRESULT GetCatiaPdmDocumentTypePtrs(const KDNCatiaFileClass& CatiaFileClass,
                                             CATListValCATUnicodeString** ppTypeList);
  // Main PDM class, more-than-one flag, type list and part-structure flag of a
  // class (outputs may be null). BomType must be BOM or NONBOM. A missing type
  // attribute is a plain failure.
  static HRESULT GetCatiaFileClassInfo(const KDNCatiaFileClass& CatiaFileClass, CATUnicodeString* pusMainPdmClass,
                                       unsigned char* pbMoreThanOne, CATListValCATUnicodeString** ppTypeList,
                                       const KDNBomType& BomType, unsigned char* pbPartStructure = NULL);
  // All PDM classes of all file classes, without duplicates.
  static HRESULT GetAllCatiaFileClasses(CATListValCATUnicodeString* pAllCatiaFileClasses);
  // The PDM class from which all CATIA file classes derive.
  static HRESULT GetCatiaFileBaseClass(CATUnicodeString* pusCatiaFileBaseClass);
  // Whether the PDM class belongs to any CATIA file class (cached per session).
  static HRESULT IsCatiaFileType(const CATUnicodeString& usPdmClassName, unsigned char* pbIsCatiaFileType);
  // Whether the PDM class belongs to the file class (or is the base class).
  static HRESULT IsCatiaFileClass(const KDNCatiaFileClass& CatiaFileClass, const CATUnicodeString& usPdmClassName,
                                  unsigned char* pbIsCatiaFileClass);
  // The main PDM class of a CATIA document type (any letter case). An unknown
  // type is a plain failure.
  static HRESULT CatDocTypeCatToPdm(const CATUnicodeString& usCatiaDocType, CATUnicodeString* pusPdmClassName,
                                    const unsigned char& bBomMode);
  // The CATIA document type (and class) of a PDM class; a plain failure when
  // it belongs to none.
  static HRESULT CatDocTypePdmToCat(const CATUnicodeString& usPdmClassName, CATUnicodeString* pusCatiaDocType,
                                    KDNCatiaFileClass* pCatiaFileClass = NULL);
  // PDM class (whole setting, or the first of the type list with
  // bFromTypeList) and check-in/out format of a file class.
  static HRESULT GetCatiaPdmDocumentInformation(KDNCatiaFileClass CatiaFileClass, CATUnicodeString* pusPdmClass,
                                                CATUnicodeString* pusCheckInOutFormat, unsigned char bFromTypeList);
  // The same for a CATIA document type given by its exact name.
  static HRESULT GetCatiaPdmDocumentInformation(const CATUnicodeString& usPsnNodeType, CATUnicodeString* pusPdmClass,
                                                CATUnicodeString* pusCheckInOutFormat, unsigned char bFromTypeList);

  // =====================================================================
  // Derived files, 2D CATProducts, archive attribute names
  // =====================================================================

  // The raw "DerivedFiles" setting (empty when missing).
  static HRESULT GetDerivedFileFormat(CATUnicodeString* pusDerivedFileFormat);
  // Whether the file type is a derived file type of the session (exact).
  static HRESULT IsDefinedAsDerivedFile(const CATUnicodeString& usFileType, unsigned char* pbIsDerivedFile);
  // Whether 2D CATProducts are in use (BOM mode and "Use2DCatProduct" exactly
  // "true"); with an output also the non-empty marking attribute's name.
  static unsigned char Use2DCatProduct(CATUnicodeString* pus2DCatPrdAttribute = NULL);
  // "Inst2DProdRelIdAttr", "CadInstTrafoAttr", "BomInstTrafoAttr" (empty when
  // missing). Always succeeds.
  static HRESULT Get2DCatProductPdmAttrNames(CATUnicodeString* pusInst2DProdRelIdAttr,
                                             CATUnicodeString* pusCadInstTrafoAttr,
                                             CATUnicodeString* pusBomInstTrafoAttr);
  static CATUnicodeString GetArchiveContentFileNameAttr();  // "ArchiveContentFileName"
  static CATUnicodeString GetArchiveRootPartNumberAttr();   // "ArchiveRootPartNumber"

  // =====================================================================
  // Default template files from the PDM server
  // =====================================================================

  // Appends PDM key, file information and exchange-folder path of the
  // server's CATPart, CATProduct and CATDrawing templates (kinds that cannot
  // be had are left out; a kind without a server template is reported in the
  // information list). Always succeeds for non-null lists.
  static HRESULT GetDefaultTemplateFileDownloadInformation(CATListValCATUnicodeString* pFilePdmKeyList,
                                                           CATListValCATUnicodeString* pFileInfoList,
                                                           CATListValCATUnicodeString* pExMapFilePathList,
                                                           CATUnicodeString* pusCatPartTemplatePath = NULL,
                                                           CATUnicodeString* pusCatProductTemplatePath = NULL,
                                                           CATUnicodeString* pusCatDrawingTemplatePath = NULL);

  // =====================================================================
  // Session switches, server methods and attribute names
  // =====================================================================

  // TRUE for exactly "true".
  static unsigned char AllowBomInNonBomStructure();
  static unsigned char AllowNonBom3DCadDocAsRoot();
  static unsigned char AttrMappingOnlyForCurrentFiles();
  static unsigned char BomInNonBomAllowUpdateOfBom();
  static unsigned char CadStructureCheckForPartAtDuplicate();
  static unsigned char DeleteNotLoadedInstances();
  static unsigned char EnableDuplicateSupersede();
  static unsigned char ExpandNonBomCadInBom();
  static unsigned char IndependentNativeFileName();
  static unsigned char NonBom3DCadDocIsDefault();
  static unsigned char NonBomFilesAllowed();
  static unsigned char PreProcessCadStructureBeforeUpdate();
  static unsigned char ResetCadPartNumberIfChanged();
  static unsigned char RollbackCadOnError();
  static unsigned char ShowCadStrcExpResChildDocGenInfo();
  static unsigned char UseCadStructureVariantExpand();
  static unsigned char UseNonBom3DCadDocs();
  static unsigned char UserIsStandardPartAdmin();
  static unsigned char UserIsTemplateFileAdmin();
  // FALSE only for exactly "false".
  static unsigned char UseCadInstance();
  static unsigned char UseCatiaSpecificAttributes();
  // Cached: fixed for the session by the first call once the login is active.
  static unsigned char UseBomPartStructure();
  static unsigned char UseRVQArchives();
  static unsigned char UseMultishape();
  static unsigned char UseCadIsMaster();
  static unsigned char MultishapeSpecialPermissions();

  // Names of custom server methods (empty when missing).
  static CATUnicodeString CheckPostProcUpdateMethod();
  static CATUnicodeString ContextProductMethod();  // empty in batch mode
  static CATUnicodeString FetchNomenclatureMethod();
  static CATUnicodeString FetchPartnumberMethod();
  static CATUnicodeString FilterQueryForBomPartsMethod();
  static CATUnicodeString PostProcUpdateInfoMethod();
  static CATUnicodeString PostProcUpdateMethod();
  static CATUnicodeString PreProcRelInstCreAttrsMethod();
  static CATUnicodeString SaveUsedMaterialsMethod();
  static CATUnicodeString SyncToBomExpandPartBomMethod();
  static CATUnicodeString SyncToBomOnUpdateMethod();
  static CATUnicodeString SyncToBomOnValidateMethod();
  static CATUnicodeString SyncToBomWasCadInStructureMethod();

  // Configuration actions on relations ("---" when missing).
  static CATUnicodeString RemoveConfigAtInstanceRelationAction();
  static CATUnicodeString RemoveConfigAtReferenceRelationAction();
  static CATUnicodeString SetConfigAtInstanceRelationAction();
  static CATUnicodeString SetConfigAtReferenceRelationAction();

  // Attribute names and texts (empty when missing).
  static CATUnicodeString GetArasWindowTitleSubString();  // "Aras Innovator" when empty
  static CATUnicodeString GetBomQuantityAttr();
  // The BOM quantity attribute, for the steps that cannot go without it: a
  // site that names none is told which setting it lacks.
  static HRESULT GetRequiredBomQuantityAttr(CATUnicodeString* pusAttr);
  static CATUnicodeString GetCadFilesRelatedItemAttr();
  static CATUnicodeString GetCatiaPartNumberAttributeValue();
  static CATUnicodeString GetExternalCadFormatAttr();
  static CATUnicodeString GetImportExternalCadFormat();
  static CATUnicodeString GetInstActivateBomProperty();
  static CATUnicodeString GetOpenInArasClientUriString();
  static CATUnicodeString GetPositionIndexAttr();

  // Attribute names that must be present: raise when missing.
  static CATUnicodeString GetCATProcessType();
  static CATUnicodeString GetCadFilesRelation();
  static CATUnicodeString GetCadProcessProductLinkSubClass();
  static CATUnicodeString GetCadProcessProductRelation();
  static CATUnicodeString GetCadProcessResourcesLinkSubClass();
  static CATUnicodeString GetCadProcessResourcesRelation();
  static CATUnicodeString GetNativeFileAttribute();
  static CATUnicodeString GetViewFileAttribute();
  static CATUnicodeString GetViewableFileAttribute();

  // Fixed texts.
  static CATUnicodeString MultishapeSpecialPermissionUpdateStr();  // "MultishapeSpecialPermissionUpdate"
  static HRESULT GetVersionObjectCheckInMode(CATUnicodeString* pusMode);  // "CT5"

  // =====================================================================
  // Structured session settings
  // =====================================================================

  static CATListValCATUnicodeString CadStructureAttrsToCopyToNewGen();
  static unsigned char FlexibleItemInfoIsSwitchedOn();
  static unsigned char PropagateNewGen();
  static HRESULT GetCadStructureExpandValues(CATUnicodeString* pusAsSaved, CATUnicodeString* pusCurrent,
                                             CATUnicodeString* pusReleased, ExpandMode* pExpandMode = NULL);
  // Pairs "ContextProduct_<n>"/"ContextProductId_<n>" for n below
  // "ContextProductCount". A missing count is the message naming the setting;
  // a count of 0, not a number, or beyond MaxContextProductCount is the
  // message naming its invalid value; both lists then stay empty.
  static HRESULT GetContextProducts(CATListValCATUnicodeString* pContextProducts,
                                    CATListValCATUnicodeString* pContextProductIds);
  static const unsigned int MaxContextProductCount;  // 10000
  // The getters below that return a failure for a setting the server does
  // not send return the message naming that setting.
  static HRESULT GetCadOwnerInformation(CATUnicodeString* pusCadOwnerAttrName, CATUnicodeString* pusCadOwnerAttrValue);
  static HRESULT GetIdentifyingAttributes(CATListValCATUnicodeString** ppIdentifyingAttributes);
  static HRESULT GetIdentifyingAttributes2D(CATListValCATUnicodeString** ppIdentifyingAttributes2D);
  static HRESULT GetRevisionAttribute(CATUnicodeString* pusRevisionAttribute);
  static HRESULT RevisionIsIdentifyingAttribute(unsigned char* pbRevIsIdAttr);
  static HRESULT GetPartRevisions(CATListValCATUnicodeString* pPartRevisions);
  static HRESULT GetLastModifiedByAttrName(CATUnicodeString* pusLastModifiedByAttrName);
  static HRESULT GetLastModifiedOnAttrName(CATUnicodeString* pusLastModifiedOnAttrName);
  static HRESULT GetDesignTableInformation(unsigned char* pbUseDesignTables,
                                           CATUnicodeString* pusDesignTableRelationClass = NULL);
  // The text between the first and the last "|" of the attribute's value.
  static HRESULT GetDrawingAttributeUpdateDirection(const CATUnicodeString& usAttrName,
                                                    CATUnicodeString* pusUpdateDirection,
                                                    unsigned char* pbAttributeDefined);
  static CATUnicodeString CustomCorrespondingPartActionForDuplicate(const KDNIPdmUpdCtx_var& spIPdmUpdCtx);
  static CATUnicodeString GetCurrentAutonameRule();
  static HRESULT SetAutonameRule(const CATUnicodeString& usAutonameRule);
  static CATUnicodeString CustomizationBasedAutonameDlgAttrValue();
  static unsigned char UsePartCadFilterAttributes(CATUnicodeString* pusRepTypeAttribute = NULL,
                                                  CATUnicodeString* pusDefault3DRepType = NULL,
                                                  CATUnicodeString* pusThirdOutput = NULL,
                                                  CATUnicodeString* pusDefault2DRepType = NULL);
  static int MaxNumberOfNodesPerRequest();
  static int MultishapeMaxLevels();
  static unsigned char GetRefreshPsnTreeAfterAction();
  static unsigned char ShowCreateDialogsDuringUpdate();

  // =====================================================================
  // Relation classes and relation types
  // =====================================================================

  // The PDM relation class that the session names for the kind. A missing
  // setting fails with the message that names it and leaves the output
  // empty; a kind outside 1 to 8 is a plain failure.
  static HRESULT GetPdmRelationType(const KDNPdmRelClass& PdmRelClass, CATUnicodeString* pusPdmRelType);
  // Append to the list (never emptied). bIgnoreBomMode: skip the BOM-mode check.
  static HRESULT GetFileToFileRelationClassNames(CATListValCATUnicodeString* pClassNames,
                                                 const unsigned char& bIgnoreBomMode = 0);
  static HRESULT GetPartToPartRelationClassNames(CATListValCATUnicodeString* pClassNames);
  static HRESULT GetStructureRelationClassNames(CATListValCATUnicodeString* pClassNames,
                                                const unsigned char& bIgnoreBomMode = 0);
  static HRESULT GetDefaultFileToFileRelationClassName(CATUnicodeString* pusDefaultFileStrucRelName,
                                                       const unsigned char& bIgnoreBomMode = 0);
  static HRESULT GetDefaultPartToPartRelationClassName(CATUnicodeString* pusDefaultPartStrucRelName);
  static HRESULT GetDefaultStructureRelationClassName(CATUnicodeString* pusDefaultStrucRelName);
  // Raises when the file-to-file classes cannot be had.
  static unsigned char UseSeparateRelationsForInstances(const CATUnicodeString& usRelationClassName);

  // =====================================================================
  // Library unload
  // =====================================================================

  // Library load: makes the session tables, empty (the store, the
  // environment attributes, the derived-file types and the CATIA file
  // classes).
  static HRESULT MakeSessionState();
  // Releases the session node and destroys the session tables (the store is
  // empty afterwards; the next use makes new tables).
  static void ReleaseSessionState();

  // The failure of a look-up of a setting the session does not have: the
  // user's message naming it (traced with bTrace while error tracing is on).
  static HRESULT SessionSettingMissingReturn(const CATUnicodeString& usAttrName, const unsigned char& bTrace);

 private:
  KDNPdmSessionUtil() = delete;

  // ---- store ----
  static HRESULT SetPdmSessionAttributes(const CATListValCATUnicodeString& AttrNames,
                                         const CATListValCATUnicodeString& AttrValues);
  static HRESULT SetPdmSessionAttribute(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue);
  static HRESULT GetPdmSessionInfoNode(KDNINodeAttributes_var* pspINodeAttributes);
  static CATHashTabKDNHashTableStringValue* StringTable();
  static CATHashTabKDNHashTableStringListValue* StringListTable();
  static CATHashTabKDNHashTableStringValue* EnvironmentTable();
  static CATHashTabKDNHashTableStringValue* DerivedFileTypeTable();
  static CATHashTabKDNHashTableStringValue* CatiaFileClassesTable();

  // ---- typed access ----
  static HRESULT GetPdmSessionStringAttributeInternal(const CATUnicodeString& usAttrName,
                                                      CATUnicodeString* pusAttrValue, const unsigned char& bTrace);
  static HRESULT GetPdmSessionListAttributeInternal(const CATUnicodeString& usAttrName,
                                                    CATListValCATUnicodeString** ppAttrValues,
                                                    const unsigned char& bTrace);
  static HRESULT GetPdmSessionBooleanAttributeInternal(const CATUnicodeString& usAttrName, unsigned char* pbAttrValue,
                                                       const unsigned char& bTrace);
  static HRESULT GetPdmSessionStringAttrName(const KDNPdmSessionStringAttr& StringAttr, CATUnicodeString* pusAttrName);
  static HRESULT GetPdmSessionListAttrName(const KDNPdmSessionListAttr& ListAttr, CATUnicodeString* pusAttrName);
  static HRESULT GetPdmSessionBooleanAttrName(const KDNPdmSessionBooleanAttr& BooleanAttr,
                                              CATUnicodeString* pusAttrName, unsigned char* pbErrorIfNotFound,
                                              unsigned char* pbDefaultValue);

  // ---- environment attributes ----
  static HRESULT PrepareEnvironmentAttributes();
  static HRESULT GetEnvironmentAttribute(CATUnicodeString usCatiaName, CATUnicodeString usCadName,
                                         CATUnicodeString* pusChosenName);

  // ---- file classes ----
  static HRESULT CatDocTypePdmToCatCheck(const CATUnicodeString& usPdmClassName,
                                         const KDNCatiaFileClass& CatiaFileClass,
                                         const CATUnicodeString& usCatiaDocType, CATUnicodeString* pusCatiaDocType,
                                         KDNCatiaFileClass* pCatiaFileClass, unsigned char* pbIsThisCatDocClass);

  // ---- derived files ----
  static HRESULT GetDerivedFileInfo(CATListValCATUnicodeString* pCatiaFileTypes,
                                    CATListValCATUnicodeString* pCorrespondingDerivedFileTypes,
                                    CATListValCATUnicodeString* pCorrespondingPdmAttrNames);

  // ---- templates ----
  static HRESULT GetDefaultCatPartTemplateInfo(CATUnicodeString* pusFilePdmKey, CATUnicodeString* pusFileInfo,
                                               CATUnicodeString* pusExMapFilePath);
  static HRESULT GetDefaultCatProductTemplateInfo(CATUnicodeString* pusFilePdmKey, CATUnicodeString* pusFileInfo,
                                                  CATUnicodeString* pusExMapFilePath);
  static HRESULT GetDefaultCatDrawingTemplateInfo(CATUnicodeString* pusFilePdmKey, CATUnicodeString* pusFileInfo,
                                                  CATUnicodeString* pusExMapFilePath);
  static HRESULT GetDefaultTemplateInfo(int iKind, CATUnicodeString* pusFilePdmKey, CATUnicodeString* pusFileInfo,
                                        CATUnicodeString* pusExMapFilePath);

  // ---- state ----
  static KDNINodeAttributes_var* s_pspINodeAttributesOnPdmSessionInfoNode;
  static CATHashTabKDNHashTableStringValue* s_PdmSessionAttributesStringHashTable;
  static CATHashTabKDNHashTableStringListValue* s_PdmSessionAttributesStringListHashTable;
  static CATHashTabKDNHashTableStringValue* s_PdmSessionEnvironmentAttrHashTable;
  // Counts the changes of the environment table: an answer kept from the
  // settings under another count is worked out anew.
  static unsigned long s_ulEnvironmentChanges;
  // Counts every change of the stored settings (one set, all removed), so
  // that an answer read from them can be kept until they change.
  static unsigned long s_ulSettingsChanges;
  static CATHashTabKDNHashTableStringValue* s_DerivedFileTypeHt;
  static CATHashTabKDNHashTableStringValue* s_CatiaFileClassesHashTable;
  static unsigned char s_CatiaFileClassesHashTableIsInitialized;

  static CATUnicodeString s_usSessionUser;
  static CATUnicodeString s_usSessionPassword;
  static CATUnicodeString s_usSessionLoginAttributeXmlString;
  static CATUnicodeString s_usSessionPdmSystem;
  static CATUnicodeString s_usSessionDatabase;

  static unsigned char s_bUseBomPartStructure;
  static unsigned char s_bUseBomPartStructureInitialized;
  static unsigned char s_bUseRVQArchives;
  static unsigned char s_bUseRVQArchivesInitialized;
  static unsigned char s_bUseMultishape;
  static unsigned char s_bUseMultishapeInitialized;
  static unsigned char s_bUseCadIsMaster;
  static unsigned char s_bUseCadIsMasterInitialized;
  static unsigned char s_bMultishapeSpecialPermissions;
  static unsigned char s_bMultishapeSpecialPermissionsInitialized;

  static unsigned char s_bUseDesignTables;
  static unsigned char s_bUseDesignTablesInitialized;
  static CATUnicodeString s_usDesignTableRelationClass;
  static unsigned char s_usDesignTableRelationClassInitialized;
  static unsigned char s_bRefreshPsnTreeAfterAction;
  static unsigned char s_bRefreshPsnTreeAfterActionInitialized;
};

#endif
