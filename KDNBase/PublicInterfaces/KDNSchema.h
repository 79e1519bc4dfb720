#ifndef KDNSchema_h
#define KDNSchema_h
// The schema record: one KDNSchema element of the schema file in memory. It
// holds the identity of the PDM system it configures, the global settings of
// the element, four single configuration elements, the element collections
// (objects, relations, attributes, program attributes, forms, data sources,
// PDM trees, date formats) and four name/value tables (options, messages,
// methods, settings).
//
// Reading: InitFromElement (sources KDNSchemaInit*.cpp) empties the record,
// reads the identity, makes the record the current schema and then reads the
// settings group by group, each group in a private function of its own, and
// last the element collections. The first failing read ends the reading with
// its error; what was read until then stays.
//
// Flags: a flag whose default is false is set only by the text "true", one
// whose default is true is cleared only by the text "false"; a few flags take
// either word in any letter case (marked "any case" below). Every other text,
// the empty one included, gives the default.
//
// Ownership: the record owns every element object it refers to: the four
// single elements and every element of its collections, each exactly once
// (objects through the object list; attributes and data sources through their
// name tables; the rest through their lists). Empty and the destructor free
// them. Pointers handed out by the getters point into the record and are
// never freed by callers; they stay valid as long as the record.
//
// Positions in the lists count from 1.
//
// Sources: construction, Empty and the plain accessors in KDNSchema.cpp; the
// reader in KDNSchemaInit*.cpp; the queries that work a setting out (numbers
// with fallbacks, colours, checked tables, the exchange-folder check) and the
// element lookups in sources of their own.

#include <memory>

#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNSchemaElementBase.h"
#include "CATRawCollint.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNMethodAction.h"
#include "KDNSchemaElementBase.h"

class CATHashTabKDNHashTableSchemaElementBasePtrValue;
class CATListValCATBaseUnknown_var;
class CATHashTabKDNHashTableStringValue;
class KDNBoundingBoxAttributes;
class KDNCatiaEnvironmentDefinitions;
class KDNCatiaNodeBehaviorDefinitions;
class KDNPdmTree;
class KDNSchemaAttribute;
class KDNSchemaDataSource;
class KDNSchemaDateFormat;
class KDNSchemaForm;
class KDNSchemaNode;
class KDNSchemaObject;
class KDNSchemaRelation;
class KDNSessionSettings;

class KDNSchema : public KDNSchemaElementBase {
 public:
  // A new record with every member at its default; null when memory runs out.
  static KDNSchemaElementBase* CreateObject();
  KDNSchema();
  ~KDNSchema() override;
  KDNSchema(const KDNSchema&) = delete;
  KDNSchema& operator=(const KDNSchema&) = delete;

  // Reads the KDNSchema element (after Empty). S_OK, or the failure of the
  // first read that failed with its error set.
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  // Frees the owned element objects, empties every table and list and
  // returns the settings that the reading writes back to their reset values.
  void Empty() override;

  // ---- identity -------------------------------------------------------------
  CATUnicodeString& GetSystem() { return m_usSystem; }
  CATUnicodeString& GetCustomization() { return m_usCustomization; }
  CATUnicodeString& GetServerConfigurationName() { return m_usServerConfig; }
  CATUnicodeString& GetUseBomPartStructure() { return m_usUseBomPartStructure; }  // as written
  CATUnicodeString& GetDynDlgServerMethod() { return m_usDynDlgServerMethod; }
  // "KDNSchemaDisplayNames_" + system + "_" + customization.
  CATUnicodeString& GetSchemaNlsCatalogName() { return m_usSchemaNlsCatalogName; }
  // The text that "displayName" keys in that catalogue.
  CATUnicodeString& GetSystemDisplayName() { return m_usSystemDisplayName; }
  CATUnicodeString& GetSystemVisibleLength() { return m_usSystemVisibleLength; }
  CATUnicodeString& GetSystemAllowedLength() { return m_usSystemAllowedLength; }

  // ---- exchange folder, server address, external programs -------------------
  // The exchange folder, checked on its first use: it must be a folder and
  // must not end with a separator. Throws the warning when it is not.
  CATUnicodeString& GetExMapPath();
  HRESULT SetExMapPath(const CATUnicodeString& usExMapPath);
  unsigned char GetExMapPathValid() const { return m_bExMapPathValid; }
  HRESULT SetExMapPathValid(const unsigned char& bValid);
  long long GetExMapSizeThreshold() const { return m_ExMapSizeThreshold; }  // megabytes
  const CATUnicodeString& GetSoapClientCallPath() const { return m_usSoapClientCallPath; }
  const CATUnicodeString& GetFileClientCallPath() const { return m_usFileClientCallPath; }
  CATUnicodeString& GetSoapTargetUrl() { return m_usSoapTargetUrl; }
  CATUnicodeString& GetAddTempPrefix() { return m_usAddTempPrefix; }  // "TMP" when not configured
  CATUnicodeString& GetExternalExec() { return m_usExternalExec; }    // "KDNExternal" when not configured

  // ---- session and loading -------------------------------------------------------
  unsigned char AsyncPdmRequest() const { return m_bAsyncPdmRequest; }
  // "maxExpansionLevel" as a number; -1 when none converts ("pMaxExpansionLevel != NULL").
  HRESULT GetMaxExpansionLevel(int* pMaxExpansionLevel);
  unsigned char AutoLoginOnSessionExpired() const { return m_bAutoLoginOnSessionExpired; }
  unsigned char CheckExpiredSessionBeforeRequest() const { return m_bCheckExpiredSessionBeforeRequest; }
  unsigned char AutoLogoutAtShutdown() const { return m_bAutoLogoutAtShutdown; }
  unsigned char ColorSupersededNodesAsOutdated() const { return m_bColorSupersededNodesAsOutdated; }
  unsigned char RenameExistingExMapFilesAtLoad() const { return m_bRenameExistingExMapFilesAtLoad; }
  // Both outputs optional.
  HRESULT GetDeExpandModeInfo(unsigned char* pbLegacyMode, unsigned char* pbOnlyChildNodes);
  unsigned char ShowLoadWithLinkInQueryDlg() const { return m_bShowLoadWithLinkInQuery; }
  unsigned char ShowLoadWithDrawingInQueryDlg() const { return m_bShowLoadWithDrawingInQuery; }
  int DuplicateRelatedDrawingsCharsToCompare() const { return m_DuplicateRelatedDrawingsCharsToCompare; }
  unsigned char DuplicateRelatedDrawingsSingleMode() const { return m_bDuplicateRelatedDrawingsSingleMode; }  // any case
  CATUnicodeString& SetReadOnlyFlagIsSet() { return m_usSetReadOnly; }  // the text as written

  // ---- structure checks and update ------------------------------------------------
  unsigned char OpenInsertAndReplaceDocsInWindow() const { return m_bOpenInsertAndReplaceDocsInWindow; }
  unsigned char CheckForCadOwner() const { return m_bCheckForCadOwner; }
  unsigned char CheckFileVersionsInStructure() const { return m_bCheckFileVersionsInStructure; }
  unsigned char CheckCatPartsInVisuMode() const { return m_bCheckCatPartsInVisuMode; }
  unsigned char CheckCatiaPartNumbersBeforeUpdate() const { return m_bCheckCatiaPartNumbersBeforeUpdate; }
  unsigned char LockModifiedFilesBeforeUpdate() const { return m_bLockModifiedFilesBeforeUpdate; }
  unsigned char DownloadDrawingRelated3DFile() const { return m_bDownloadDrawingRelated3DFile; }
  unsigned char ShowOutOfDateLinkInfo() const { return m_bShowOutOfDateLinkInfo; }
  unsigned char UploadChangedFilesAtSyncFailure() const { return m_bUploadChangedFilesAtSyncFailure; }
  unsigned char StartUpdateAfterCreateNewCatiaFile() const { return m_bStartUpdateAfterCreateNewCatiaFile; }
  unsigned char CheckAuthoringToolVersion() const { return m_bCheckAuthoringToolVersion; }
  unsigned char ShowReconnectAtUpdate() const { return m_bShowReconnectAtUpdate; }            // any case
  unsigned char ShowUnlockAfterUpdate() const { return m_bShowUnlockAfterUpdate; }            // any case
  unsigned char DefaultShowUnlockAfterUpdateValue() const { return m_bDefaultShowUnlockAfterUpdateValue; }  // any case
  unsigned char SpecialPdmNodeHandling() const { return m_bSpecialPdmNodeHandling; }
  // Maximum automatic retries and the wait between them in milliseconds
  // ("pMaxAutoRetries != NULL", "pWaitMilliSeconds != NULL"). A new record
  // holds 0 and 500; the reading starts both from 0.
  HRESULT GetRetryUpdateValues(int* pMaxAutoRetries, unsigned int* pWaitMilliSeconds);

  // ---- query dialog ----------------------------------------------------------------
  unsigned char DisplayCustomQueryButtons() const { return m_bDisplayCustomQueryButtons; }
  unsigned char ShowOkButton() const { return m_bShowOkButton; }
  CATUnicodeString& GetRequiredDialogAttrInvalidValue() { return m_usRequiredDialogAttrInvalidValue; }
  unsigned char QueryDialogIsModal() const { return m_bQueryDialogIsModal; }
  unsigned char QueryDialogContextActionsDuringUpdate() const { return m_bQueryDialogContextActionsDuringUpdate; }
  unsigned char CheckIfNoQueryAttrsFilled() const { return m_bCheckIfNoQueryAttrsFilled; }
  CATUnicodeString& GetShowDisplayStringInListView() { return m_usShowDisplayStringInQueryListView; }
  // "maximumDescriptionAttributeLength" as a number, worked out once (0 when
  // none converts).
  int GetMaxDescAttrLength();
  CATUnicodeString& GetShowDataSourceNlsValues() { return m_usShowDataSourceNlsValues; }

  // ---- update dialog and interactive sync to BOM ---------------------------------------
  unsigned char ShowCreateVersionAtUpdate() const { return m_bShowCreateVersionAtUpdate; }
  unsigned char CreateNewVersionAtUpdate() const { return m_bDefaultCreateVersionAtUpdateValue; }
  unsigned char ShowMoveRelsToCurrentAtUpdate() const { return m_bShowMoveRelsToCurrentAtUpdate; }
  unsigned char MoveRelsToCurrentAtUpdate() const { return m_bDefaultMoveRelsToCurrentAtUpdateValue; }
  unsigned char ShowCreatePartsAtUpdate() const { return m_bShowCreatePartsAtUpdate; }
  unsigned char CreatePartsAtUpdate() const { return m_bDefaultCreatePartsAtUpdateValue; }
  unsigned char ShowCreateDialogsMultiColum() const { return m_bShowCreateDialogsMultiColumn; }
  unsigned char InteractiveSyncToBomEnableDiscardSync() const { return m_bInteractiveSyncToBomEnableDiscardSync; }  // any case
  CATListValCATUnicodeString InteractiveSyncToBomDisableActions() const { return m_InteractiveSyncToBomDisableActions; }
  CATUnicodeString& GetSyncToBomTypeAttributeName() { return m_usSyncToBomTypeAttributeName; }
  CATUnicodeString& GetSyncToBomType() { return m_usSyncToBomType; }
  CATListValCATUnicodeString& GetSyncToBomChildrenTypes() { return m_SyncToBomChildrenTypes; }

  // ---- column widths (children of "interactiveSyncToBom"), texts as written ----------------
  const CATUnicodeString& AlignDlgColumnWidthState() const { return m_usAlignDlgColumnWidthState; }
  const CATUnicodeString& AlignDlgColumnWidthFileName() const { return m_usAlignDlgColumnWidthFileName; }
  const CATUnicodeString& AlignDlgColumnWidthCatiaPartNumber() const { return m_usAlignDlgColumnWidthCatiaPartNumber; }
  const CATUnicodeString& AlignDlgColumnWidthRelatedPart() const { return m_usAlignDlgColumnWidthRelatedPart; }
  const CATUnicodeString& ChildDlgColumnWidthState() const { return m_usChildDlgColumnWidthState; }
  const CATUnicodeString& ChildDlgColumnWidthDocument() const { return m_usChildDlgColumnWidthDocument; }
  const CATUnicodeString& ChildDlgColumnWidthCatiaQty() const { return m_usChildDlgColumnWidthCatiaQty; }
  const CATUnicodeString& ChildDlgColumnWidthPartBom() const { return m_usChildDlgColumnWidthPartBom; }
  const CATUnicodeString& ChildDlgColumnWidthAccess() const { return m_usChildDlgColumnWidthAccess; }
  const CATUnicodeString& ChildDlgColumnWidthPart() const { return m_usChildDlgColumnWidthPart; }

  // ---- name lists ----------------------------------------------------------------------
  CATListValCATUnicodeString& GetToolbarIconsToRemove() { return m_ToolbarIconsToRemove; }
  CATListValCATUnicodeString& GetFilter3dRepTypes() { return m_Filter3dRepTypes; }
  CATListValCATUnicodeString& GetQueryDialogActionsToAdd() { return m_QueryDialogActionsToAdd; }

  // ---- attribute names -------------------------------------------------------------------
  CATUnicodeString& GetKeyAttr() { return m_usKeyAttr; }
  CATUnicodeString& GetClassAttr() { return m_usClassAttr; }
  CATUnicodeString& GetRelationAttr() { return m_usRelationAttr; }
  CATUnicodeString& GetRelationshipAttr() { return m_usRelationshipAttr; }
  CATUnicodeString& GetLeftRelationshipAttr() { return m_usLeftRelationshipAttr; }
  CATUnicodeString& GetRightRelationshipAttr() { return m_usRightRelationshipAttr; }
  CATUnicodeString& GetLeftRelationClassAttribute() { return m_usLeftRelationClassAttribute; }
  CATUnicodeString& GetRightRelationClassAttribute() { return m_usRightRelationClassAttribute; }
  CATUnicodeString& GetExtendedRelationClassAttribute() { return m_usExtendedRelationClassAttribute; }
  CATUnicodeString& GetStandardPartUserDefPropAttribute() { return m_usStandardPartUserDefPropAttribute; }

  // ---- standard parts, node behaviour, windows -----------------------------------------------
  // Download flag (false only for "false", "pbDownload != NULL") and, when
  // asked and not downloading, the local folder (an empty one fails).
  HRESULT GetStandardPartFileInfo(unsigned char* pbDownload, CATUnicodeString* pusLocalDir = nullptr);
  unsigned char CreateThumbnailWithWindows() const { return m_bCreateThumbnailWithWindows; }
  unsigned char RedoUpdateKDNWindowButtonAvailability() const { return m_bRedoUpdateKDNWindowButtonAvailability; }
  unsigned char AllowBrokenLinkAtNewProduct() const { return m_bAllowBrokenLinkAtNewProduct; }
  CATUnicodeString PdmPropsDlgFromPsnWnd() const { return m_usPdmPropsDlgFromPsnWnd; }  // "UpdateItem" when not configured
  unsigned char PreselectSamePdmNode() const { return m_bPreselectSamePdmNode; }
  unsigned char AttributeDependentIcons() const { return m_bAttrDepIcons; }
  // The PDM window's background, each component divided by 255; when the
  // schema leaves one empty, the background of the viewer of CATIA's current
  // window (no layout, window or viewer: the outputs stay as they are).
  HRESULT GetKdnWindowColor(float* pRed, float* pGreen, float* pBlue);

  // ---- dialog geometry -------------------------------------------------------------------------
  // Every output optional; fails only for an unknown name of a node colour
  // that is asked for.
  HRESULT GetCompareStructureWindowInformation(float* pRed, float* pGreen, float* pBlue,
                                               unsigned char* pbShowSameChildNodes,
                                               unsigned int* pAdditionalNodesColor, unsigned int* pMissingNodesColor,
                                               unsigned int* pSameNodesDifferentVersionColor,
                                               unsigned int* pSameNodesColor);
  HRESULT GetQueryDialogDimensions(int* piAttributeFrameHeight, int* piAttributeFrameWidth, int* piResultListHeight,
                                   int* piResultListWidth);
  HRESULT GetDuplicateStructureDialogInfo(unsigned char* pbOnlySelectRootNode, int* piHeight, int* piWidth,
                                          int* piMaxAttrLength, unsigned char* pbIncludeParts,
                                          unsigned char* pbIncludeDrawings, CATUnicodeString* pusServerMethod);
  HRESULT GetDuplicateStructureRequestSize(int* piDuplicateStructureRequestSize);
  HRESULT GetUseStructureDialog(unsigned char* pbUseStructureDialog);
  HRESULT GetStructureDialogDisableSettings(unsigned char* pbStructureDialogDisableSettings);
  unsigned char DuplicateStructureDefaultDuplicateStdParts() const { return m_bDuplicateStructureDefaultDuplicateStdParts; }
  unsigned char DuplicateStructureShowDuplicateStdParts() const { return m_bDuplicateStructureShowDuplicateStdParts; }
  HRESULT GetBomPosFor2DProdDialogInfo(int* piTableWidth, int* piTableLineCount, int* piFirstColumnWidth,
                                       int* piSecondColumnWidth);
  HRESULT GetSetSyncInfoDialogData(int* pSetSyncInfoDialogDlgNbOfAttrs,
                                   unsigned char* pbSetSyncInfoDialogAdditionalValuesPossible);

  // ---- part classes and file types ----------------------------------------------------------------
  HRESULT GetPartClassInformation(CATListValCATUnicodeString* pPartClassNames,
                                  CATListValCATUnicodeString* pPartClassCanHaveSubParts,
                                  CATUnicodeString* pusBaseClassName = nullptr);
  unsigned char SelectPartClassType() const { return m_bSelectPartClassName; }  // any case
  HRESULT GetCatiaFileTypeInformation(CATListValCATUnicodeString* pCatiaFileTypeDefs,
                                      CATListValCATUnicodeString* pCatiaFileTypeCorrespondingPartDefs);

  // ---- templates, parallel requests -----------------------------------------------------------------
  HRESULT GetTemplateFileInformation(CATUnicodeString* pusLoadFrom, CATUnicodeString* pusCatPrt = nullptr,
                                     CATUnicodeString* pusCatPrd = nullptr, CATUnicodeString* pusCatDrw = nullptr,
                                     CATUnicodeString* pusCatPrdTemplPartNumber = nullptr);
  HRESULT GetMultiLevelExpandInfo(int* pParallelRequests, int* pNbNodesPerResponse);
  HRESULT GetFilesForPartsInfo(int* pParallelRequests, int* pMinNbNodesPerRequest);

  // ---- user-defined properties and revise --------------------------------------------------------------
  HRESULT GetUpdateUdpInformation(CATListValCATUnicodeString* pUdpCatiaInfos, CATListValCATUnicodeString* pUdpDisplayNames,
                                  CATRawCollint* pUdpAttributesUsedAsFloat);
  unsigned char UpdateCatiaLinksInPdm() const { return m_bUpdateCatiaLinksInPdm; }
  CATListValCATUnicodeString AttrsModifiableAtRevise() const { return m_AttrsModifiableAtRevise; }
  // "NoExpand", "SingleLevel" or "MultipleLevels"; any other stored text is
  // replaced by "MultipleLevels".
  CATUnicodeString ExpandStructureForRevise();

  // ---- name/value tables -----------------------------------------------------------------------------------
  unsigned char GetShowOptionInfo(const CATUnicodeString& usOptionName);
  // The configured type; an unknown name leaves *pusMsgType as it was and
  // fails quietly (E_FAIL without an error).
  HRESULT GetMessageType(const CATUnicodeString& usMsgName, CATUnicodeString* pusMsgType);
  KDNMethodAction GetActionForMethod(const CATUnicodeString& usMethodName);
  HRESULT GetSettingValue(const CATUnicodeString& usSettingName, CATUnicodeString* pusSettingValue,
                          const unsigned char& bTraceError = 1, const unsigned char& bTraceMissingSetting = 1);
  // The same look-up for callers to whom a missing setting is an answer: a
  // plain failure (no error object) for a missing or empty name or a null
  // output, the output left alone; the trace of a missing name as above.
  HRESULT FindSettingValue(const CATUnicodeString& usSettingName, CATUnicodeString* pusSettingValue,
                           const unsigned char& bTraceMissingSetting = 1) const;

  // ---- element collections ---------------------------------------------------------------------------------
  int GetObjectCount() const;
  int GetRelationCount() const;
  int GetFormCount() const;
  int GetPdmTreeCount() const;

  HRESULT GetObjectPtr(const CATUnicodeString& usName, KDNSchemaObject** ppObject);
  HRESULT GetObjectPtr(int Index, KDNSchemaObject** ppObject);
  HRESULT GetObjectPtrByExtension(const CATUnicodeString& usExtension, KDNSchemaObject** ppObject);
  HRESULT GetRelationPtr(const CATUnicodeString& usName, KDNSchemaRelation** ppRelation,
                         const CATUnicodeString& usInfo = CATUnicodeString());
  HRESULT GetRelationPtr(int Index, KDNSchemaRelation** ppRelation);
  HRESULT GetNodePtr(const CATUnicodeString& usName, KDNSchemaNode** ppNode);
  // The by-name look-ups for callers to whom a missing element is an answer:
  // a plain failure (no error object) and a null element when there is none
  // (a null out-pointer is a plain failure too).
  HRESULT FindObjectPtr(const CATUnicodeString& usName, KDNSchemaObject** ppObject) const;
  HRESULT FindRelationPtr(const CATUnicodeString& usName, KDNSchemaRelation** ppRelation,
                          const CATUnicodeString& usInfo = CATUnicodeString()) const;
  HRESULT GetAttributePtr(const CATUnicodeString& usName, KDNSchemaAttribute** ppAttribute);
  HRESULT GetKdnAttributePtr(const CATUnicodeString& usName, KDNSchemaAttribute** ppAttribute);
  HRESULT GetFormPtr(const CATUnicodeString& usName, KDNSchemaForm** ppForm);
  HRESULT GetFormPtr(int Index, KDNSchemaForm** ppForm);
  HRESULT GetLoginFormPtr(KDNSchemaForm** ppForm);
  HRESULT GetLocalWorkspaceFormPtr(KDNSchemaForm** ppForm);
  HRESULT GetPdmSessionConfigFormPtr(KDNSchemaForm** ppForm);
  HRESULT GetDataSourcePtr(const CATUnicodeString& usName, KDNSchemaDataSource** ppDataSource);
  HRESULT RemovePdmSessionDataSourceValues();
  HRESULT GetPdmTreePtr(const CATUnicodeString& usName, KDNPdmTree** ppPdmTree);
  HRESULT GetPdmTreePtr(int Index, KDNPdmTree** ppPdmTree);
  HRESULT GetDateFormatPtr(KDNSchemaDateFormat** ppDateFormat);
  HRESULT GetSessionSettingsPtr(KDNSessionSettings** ppSessionSettings);
  HRESULT GetCatiaEnvironmentDefinitions(KDNCatiaEnvironmentDefinitions** ppCatiaEnvironmentDefinitions);
  HRESULT GetCatiaNodeBehaviorDefinitionsPtr(KDNCatiaNodeBehaviorDefinitions** ppCatiaNodeBehaviorDefinitions);
  HRESULT GetBoundingBoxAttributesPtr(KDNBoundingBoxAttributes** ppBoundingBoxAttributes);

 private:
  // ---- the reader, one function per group of settings (KDNSchemaInit*.cpp) ----
  // pElements: the reader's one element list, which every collection of
  // container elements empties and refills.
  HRESULT InitIdentity(const CATIDOMElement_var& spIDOMElement);
  HRESULT InitExchangeFolderAndPrograms(const CATIDOMElement_var& spIDOMElement);
  HRESULT InitSessionAndLoadingSwitches(const CATIDOMElement_var& spIDOMElement);
  HRESULT InitStructureCheckAndUpdateSwitches(const CATIDOMElement_var& spIDOMElement);
  HRESULT InitQueryDialogSettings(const CATIDOMElement_var& spIDOMElement);
  HRESULT InitUpdateDialogAndSyncToBom(const CATIDOMElement_var& spIDOMElement, CATListValCATBaseUnknown_var* pElements);
  HRESULT InitDialogColumnWidths(const CATIDOMElement_var& spIDOMSyncToBomElement);
  HRESULT InitNameLists(const CATIDOMElement_var& spIDOMElement, CATListValCATBaseUnknown_var* pElements);
  HRESULT InitAttributeNames(const CATIDOMElement_var& spIDOMElement);
  HRESULT InitStandardPartsNodeBehaviourAndWindows(const CATIDOMElement_var& spIDOMElement);
  HRESULT InitDialogGeometry(const CATIDOMElement_var& spIDOMElement);
  HRESULT InitDuplicateStructureAndDialogs(const CATIDOMElement_var& spIDOMElement);
  HRESULT InitPartClassesAndFileTypes(const CATIDOMElement_var& spIDOMElement, CATListValCATBaseUnknown_var* pElements);
  HRESULT InitUserDefinedPropertiesAndRevise(const CATIDOMElement_var& spIDOMElement, CATListValCATBaseUnknown_var* pElements);
  HRESULT InitDateFormatsDataSourcesAndPdmTrees(const CATIDOMElement_var& spIDOMElement);
  HRESULT InitTemplatesAndParallelRequests(const CATIDOMElement_var& spIDOMElement);
  void InitNameValueTables(const CATIDOMElement_var& spIDOMElement);
  HRESULT InitElementCollections(const CATIDOMElement_var& spIDOMElement);

  // Empties the collections that Empty empties; their element objects are
  // kept aside, alive, until the record goes (others may point to them).
  void EmptyElementCollections();
  // Frees every element object of the collections and every one kept aside.
  void FreeElementObjects();

  // identity
  CATUnicodeString m_usSystem;
  CATUnicodeString m_usCustomization;
  CATUnicodeString m_usServerConfig;
  CATUnicodeString m_usUseBomPartStructure;
  CATUnicodeString m_usDynDlgServerMethod;
  CATUnicodeString m_usSchemaNlsCatalogName;
  CATUnicodeString m_usSystemDisplayName;
  CATUnicodeString m_usSystemVisibleLength;
  CATUnicodeString m_usSystemAllowedLength;

  // session and loading
  CATUnicodeString m_usMaxExpansionLevel;
  unsigned char m_bAutoLoginOnSessionExpired;
  unsigned char m_bCheckExpiredSessionBeforeRequest;
  unsigned char m_bAutoLogoutAtShutdown;
  unsigned char m_bColorSupersededNodesAsOutdated;
  unsigned char m_bRenameExistingExMapFilesAtLoad;
  unsigned char m_bDeExpandLegacyMode;
  unsigned char m_bDeExpandOnlyChildNodes;
  unsigned char m_bShowLoadWithLinkInQuery;
  unsigned char m_bShowLoadWithDrawingInQuery;
  int m_DuplicateRelatedDrawingsCharsToCompare;
  unsigned char m_bDuplicateRelatedDrawingsSingleMode;
  CATUnicodeString m_usSetReadOnly;

  // structure checks and update
  unsigned char m_bOpenInsertAndReplaceDocsInWindow;
  unsigned char m_bCheckForCadOwner;
  unsigned char m_bCheckFileVersionsInStructure;
  unsigned char m_bCheckCatPartsInVisuMode;
  unsigned char m_bCheckCatiaPartNumbersBeforeUpdate;
  unsigned char m_bLockModifiedFilesBeforeUpdate;
  unsigned char m_bDownloadDrawingRelated3DFile;
  unsigned char m_bShowOutOfDateLinkInfo;
  unsigned char m_bDisplayCustomQueryButtons;
  unsigned char m_bShowOkButton;
  unsigned char m_bUploadChangedFilesAtSyncFailure;
  unsigned char m_bStartUpdateAfterCreateNewCatiaFile;
  unsigned char m_bShowCreateDialogsMultiColumn;
  unsigned char m_bCheckAuthoringToolVersion;
  unsigned char m_bShowReconnectAtUpdate;
  unsigned char m_bShowUnlockAfterUpdate;
  unsigned char m_bDefaultShowUnlockAfterUpdateValue;
  unsigned char m_bSpecialPdmNodeHandling;
  int m_MaxAutoRetries;
  unsigned int m_WaitMilliSeconds;

  // query dialog
  CATUnicodeString m_usRequiredDialogAttrInvalidValue;
  unsigned char m_bQueryDialogIsModal;
  unsigned char m_bQueryDialogContextActionsDuringUpdate;
  unsigned char m_bCheckIfNoQueryAttrsFilled;
  CATUnicodeString m_usShowDisplayStringInQueryListView;
  CATUnicodeString m_usMaximumDescriptionAttributeLength;
  int m_MaxDescAttrLength;  // -1: not yet worked out
  CATUnicodeString m_usShowDataSourceNlsValues;

  // update dialog and interactive sync to BOM
  unsigned char m_bShowCreateVersionAtUpdate;
  unsigned char m_bDefaultCreateVersionAtUpdateValue;
  unsigned char m_bShowMoveRelsToCurrentAtUpdate;
  unsigned char m_bDefaultMoveRelsToCurrentAtUpdateValue;
  unsigned char m_bShowCreatePartsAtUpdate;
  unsigned char m_bDefaultCreatePartsAtUpdateValue;
  unsigned char m_bInteractiveSyncToBomEnableDiscardSync;
  CATListValCATUnicodeString m_InteractiveSyncToBomDisableActions;
  CATUnicodeString m_usAlignDlgColumnWidthState;
  CATUnicodeString m_usAlignDlgColumnWidthFileName;
  CATUnicodeString m_usAlignDlgColumnWidthCatiaPartNumber;
  CATUnicodeString m_usAlignDlgColumnWidthRelatedPart;
  CATUnicodeString m_usChildDlgColumnWidthState;
  CATUnicodeString m_usChildDlgColumnWidthDocument;
  CATUnicodeString m_usChildDlgColumnWidthCatiaQty;
  CATUnicodeString m_usChildDlgColumnWidthPartBom;
  CATUnicodeString m_usChildDlgColumnWidthAccess;
  CATUnicodeString m_usChildDlgColumnWidthPart;
  CATListValCATUnicodeString m_ToolbarIconsToRemove;
  CATListValCATUnicodeString m_Filter3dRepTypes;
  CATUnicodeString m_usSyncToBomTypeAttributeName;
  CATUnicodeString m_usSyncToBomType;
  CATListValCATUnicodeString m_SyncToBomChildrenTypes;
  CATListValCATUnicodeString m_QueryDialogActionsToAdd;

  // exchange folder, server address, external programs
  unsigned char m_bExMapPathValid;
  CATUnicodeString m_usExMapPath;
  long long m_ExMapSizeThreshold;
  CATUnicodeString m_usSoapClientCallPath;
  CATUnicodeString m_usFileClientCallPath;
  CATUnicodeString m_usSoapTargetUrl;
  CATUnicodeString m_usAddTempPrefix;
  CATUnicodeString m_usExternalExec;
  unsigned char m_bAsyncPdmRequest;

  // attribute names
  CATUnicodeString m_usKeyAttr;
  CATUnicodeString m_usClassAttr;
  CATUnicodeString m_usRelationAttr;
  CATUnicodeString m_usRelationshipAttr;
  CATUnicodeString m_usLeftRelationshipAttr;
  CATUnicodeString m_usRightRelationshipAttr;
  CATUnicodeString m_usLeftRelationClassAttribute;
  CATUnicodeString m_usRightRelationClassAttribute;
  CATUnicodeString m_usExtendedRelationClassAttribute;
  CATUnicodeString m_usStandardPartUserDefPropAttribute;

  // single elements (KDNSessionSettings, KDNBoundingBoxAttributes)
  std::unique_ptr<KDNSchemaElementBase> m_pSessionSettings;
  std::unique_ptr<KDNSchemaElementBase> m_pBoundingBoxAttributes;

  // windows
  unsigned char m_bCreateThumbnailWithWindows;
  unsigned char m_bRedoUpdateKDNWindowButtonAvailability;
  unsigned char m_bAllowBrokenLinkAtNewProduct;
  CATUnicodeString m_usPdmPropsDlgFromPsnWnd;
  unsigned char m_bPreselectSamePdmNode;
  unsigned char m_bAttrDepIcons;
  CATUnicodeString m_usKdnWindowColorRed;
  CATUnicodeString m_usKdnWindowColorGreen;
  CATUnicodeString m_usKdnWindowColorBlue;

  // dialog geometry
  CATUnicodeString m_usCompareStructureWindowRed;
  CATUnicodeString m_usCompareStructureWindowGreen;
  CATUnicodeString m_usCompareStructureWindowBlue;
  CATUnicodeString m_usCompareStructureWindowShowSameChildNodes;
  CATUnicodeString m_usNodeColorAdditionalNodes;
  CATUnicodeString m_usNodeColorMissingNodes;
  CATUnicodeString m_usNodeColorSameNodesDifferentVersion;
  CATUnicodeString m_usNodeColorSameNodes;
  CATUnicodeString m_usQueryDialogAttributeFrameHeight;
  CATUnicodeString m_usQueryDialogAttributeFrameWidth;
  CATUnicodeString m_usQueryDialogResultListHeight;
  CATUnicodeString m_usQueryDialogResultListWidth;
  unsigned char m_bDuplicateStructureDialogOnlySelectRootNode;
  CATUnicodeString m_usDuplicateStructureDialogHeight;
  CATUnicodeString m_usDuplicateStructureDialogWidth;
  CATUnicodeString m_usDuplicateStructureDialogMaxAttrLength;
  unsigned char m_bDuplicateStructureDialogIncludeDrawings;
  unsigned char m_bDuplicateStructureDialogIncludeParts;
  CATUnicodeString m_usDuplicateStructureDialogServerMethod;
  CATUnicodeString m_usDuplicateStructureRequestSize;
  unsigned char m_bDuplicateStructureUseStructureDialog;
  unsigned char m_bDuplicateStructureDisableSettings;
  unsigned char m_bDuplicateStructureDefaultDuplicateStdParts;
  unsigned char m_bDuplicateStructureShowDuplicateStdParts;
  CATUnicodeString m_usBomPosFor2DProdDialogTableWidth;
  CATUnicodeString m_usBomPosFor2DProdDialogTableLineCount;
  CATUnicodeString m_usBomPosFor2DProdDialogFirstColumnWidth;
  CATUnicodeString m_usBomPosFor2DProdDialogSecondColumnWidth;
  int m_SetSyncInfoDialogDlgNbOfAttrs;
  unsigned char m_bSetSyncInfoDialogAdditionalValuesPossible;

  // part classes and file types
  CATUnicodeString m_usPartClassesBaseClassName;
  unsigned char m_bSelectPartClassName;
  CATListValCATUnicodeString m_PartClassNames;
  CATListValCATUnicodeString m_PartClassCanHaveSubParts;
  CATListValCATUnicodeString m_CatiaFileTypeDefs;
  CATListValCATUnicodeString m_CatiaFileTypeCorrespondingPartDefs;
  CATUnicodeString m_usStandardPartFileDownload;
  CATUnicodeString m_usLocalStandardPartFileDir;

  // single elements (KDNCatiaEnvironmentDefinitions,
  // KDNCatiaNodeBehaviorDefinitions)
  std::unique_ptr<KDNSchemaElementBase> m_pCatiaEnvironmentDefinitions;
  std::unique_ptr<KDNSchemaElementBase> m_pCatiaNodeBehaviorDefinitions;

  // templates
  CATUnicodeString m_usTemplateFilesLoadFrom;
  CATUnicodeString m_usTemplateFilesCatPrt;
  CATUnicodeString m_usTemplateFilesCatPrd;
  CATUnicodeString m_usTemplateFilesCatDrw;
  CATUnicodeString m_usTemplateFilesCatPrdTemplPartNumber;

  // user-defined properties
  CATListValCATUnicodeString m_UdpCatiaInfos;
  CATListValCATUnicodeString m_UdpDisplayNames;
  CATRawCollint m_UdpAttributesUsedAsFloat;

  // parallel requests
  int m_MultiLevelExpandParallelRequests;
  int m_MultiLevelExpandNbNodesPerResponse;
  int m_FilesForPartsParallelRequests;
  int m_FilesForPartsMinNbNodesPerRequest;

  // element collections; element objects owned as described above
  CATListPtrKDNSchemaElementBase m_ListOfRelations;            // KDNSchemaRelation
  CATListPtrKDNSchemaElementBase m_ListOfObjects;              // KDNSchemaObject
  std::unique_ptr<CATHashTabKDNHashTableSchemaElementBasePtrValue> m_pObjectsHt;     // KDNSchemaObject, not owning
  std::unique_ptr<CATHashTabKDNHashTableSchemaElementBasePtrValue> m_pAttributesHt;  // KDNSchemaAttribute
  CATListPtrKDNSchemaElementBase m_ListOfKdnAttributes;        // KDNSchemaAttribute
  CATListPtrKDNSchemaElementBase m_ListOfForms;                // KDNSchemaForm
  std::unique_ptr<CATHashTabKDNHashTableSchemaElementBasePtrValue> m_pDataSourcesHt;  // KDNSchemaDataSource
  CATListPtrKDNSchemaElementBase m_ListOfPdmTrees;             // KDNPdmTree
  CATListPtrKDNSchemaElementBase m_ListOfDateFormats;          // KDNSchemaDateFormat

  // revise
  unsigned char m_bUpdateCatiaLinksInPdm;
  CATListValCATUnicodeString m_AttrsModifiableAtRevise;
  CATUnicodeString m_usExpandStructureForRevise;

  // name/value tables (values owned)
  std::unique_ptr<CATHashTabKDNHashTableStringValue> m_pOptionsHt;
  std::unique_ptr<CATHashTabKDNHashTableStringValue> m_pMessagesHt;
  std::unique_ptr<CATHashTabKDNHashTableStringValue> m_pMethodsHt;
  std::unique_ptr<CATHashTabKDNHashTableStringValue> m_pSettingsHt;

  // The element objects that Empty took out of the collections; freed with
  // the record.
  CATListPtrKDNSchemaElementBase m_ListOfEmptiedElements;
};

#endif
