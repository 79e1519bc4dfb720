// The schema record: construction, emptying, destruction and the plain
// accessors. The reading is in KDNSchemaInit*.cpp.

#include "KDNSchema.h"

#include <new>

#include "CATHashTab.h"
#include "KDNHashTableSchemaElementBasePtrValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"

namespace {

// Name tables and name/value tables are made with the dimension 100.
const int kTableDimension = 100;

CATHashTabKDNHashTableSchemaElementBasePtrValue* NewElementTable() {
  return new CATHashTabKDNHashTableSchemaElementBasePtrValue(KDNHashTableValue::Hash, KDNHashTableValue::Compare,
                                                             kTableDimension);
}

CATHashTabKDNHashTableStringValue* NewStringTable() {
  return new CATHashTabKDNHashTableStringValue(KDNHashTableValue::Hash, KDNHashTableValue::Compare, kTableDimension);
}

// Deletes every element of the list once and empties it.
void DeleteListElements(CATListPtrKDNSchemaElementBase& List) {
  for (int i = 1; i <= List.Size(); i++) {
    KDNSchemaElementBase* pElement = List[i];
    List[i] = nullptr;
    delete pElement;
  }
  List.RemoveAll();
}

// Deletes the elements that the table's values point to (when bDeleteElements
// is set) and then the values, leaving the table empty.
void EmptyElementTable(CATHashTabKDNHashTableSchemaElementBasePtrValue* pTable, bool bDeleteElements) {
  if (!pTable) return;
  if (bDeleteElements) {
    int Position = 0;
    while (KDNHashTableSchemaElementBasePtrValue* pValue = pTable->Next(Position)) {
      KDNSchemaElementBase* pElement = pValue->GetValue();
      pValue->SetValue(nullptr);
      delete pElement;
    }
  }
  KDNHashTableUtil::RemoveAll(pTable, 1);
}

// Deleted through the virtual destructor of the element base.
void DeleteSingle(KDNSchemaElementBase*& pElement) {
  KDNSchemaElementBase* pOld = pElement;
  pElement = nullptr;
  delete pOld;
}

}  // namespace

KDNSchemaElementBase* KDNSchema::CreateObject() { return new (std::nothrow) KDNSchema(); }

KDNSchema::KDNSchema()
    : m_bAutoLoginOnSessionExpired(0),
      m_bCheckExpiredSessionBeforeRequest(0),
      m_bAutoLogoutAtShutdown(0),
      m_bColorSupersededNodesAsOutdated(0),
      m_bRenameExistingExMapFilesAtLoad(1),
      m_bDeExpandLegacyMode(0),
      m_bDeExpandOnlyChildNodes(0),
      m_bShowLoadWithLinkInQuery(0),
      m_bShowLoadWithDrawingInQuery(0),
      m_DuplicateRelatedDrawingsCharsToCompare(0),
      m_bDuplicateRelatedDrawingsSingleMode(0),
      m_bOpenInsertAndReplaceDocsInWindow(0),
      m_bCheckForCadOwner(0),
      m_bCheckFileVersionsInStructure(0),
      m_bCheckCatPartsInVisuMode(0),
      m_bCheckCatiaPartNumbersBeforeUpdate(1),
      m_bLockModifiedFilesBeforeUpdate(0),
      m_bDownloadDrawingRelated3DFile(0),
      m_bShowOutOfDateLinkInfo(0),
      m_bDisplayCustomQueryButtons(0),
      m_bShowOkButton(1),
      m_bUploadChangedFilesAtSyncFailure(0),
      m_bStartUpdateAfterCreateNewCatiaFile(1),
      m_bShowCreateDialogsMultiColumn(0),
      m_bCheckAuthoringToolVersion(0),
      m_bShowReconnectAtUpdate(0),
      m_bShowUnlockAfterUpdate(0),
      m_bDefaultShowUnlockAfterUpdateValue(0),
      m_bSpecialPdmNodeHandling(0),
      m_MaxAutoRetries(0),
      m_WaitMilliSeconds(500),
      m_bQueryDialogIsModal(0),
      m_bQueryDialogContextActionsDuringUpdate(0),
      m_bCheckIfNoQueryAttrsFilled(1),
      m_MaxDescAttrLength(-1),
      m_bShowCreateVersionAtUpdate(1),
      m_bDefaultCreateVersionAtUpdateValue(0),
      m_bShowMoveRelsToCurrentAtUpdate(1),
      m_bDefaultMoveRelsToCurrentAtUpdateValue(1),
      m_bShowCreatePartsAtUpdate(0),
      m_bDefaultCreatePartsAtUpdateValue(0),
      m_bInteractiveSyncToBomEnableDiscardSync(1),
      m_bExMapPathValid(0),
      m_ExMapSizeThreshold(0),
      m_bAsyncPdmRequest(0),
      m_pSessionSettings(nullptr),
      m_pBoundingBoxAttributes(nullptr),
      m_bCreateThumbnailWithWindows(1),
      m_bRedoUpdateKDNWindowButtonAvailability(0),
      m_bAllowBrokenLinkAtNewProduct(1),
      m_usPdmPropsDlgFromPsnWnd("UpdateItem"),
      m_bPreselectSamePdmNode(1),
      m_bAttrDepIcons(0),
      m_bDuplicateStructureDialogOnlySelectRootNode(0),
      m_bDuplicateStructureDialogIncludeDrawings(0),
      m_bDuplicateStructureDialogIncludeParts(0),
      m_bDuplicateStructureUseStructureDialog(0),
      m_bDuplicateStructureDisableSettings(0),
      m_bDuplicateStructureDefaultDuplicateStdParts(1),
      m_bDuplicateStructureShowDuplicateStdParts(0),
      m_SetSyncInfoDialogDlgNbOfAttrs(1),
      m_bSetSyncInfoDialogAdditionalValuesPossible(0),
      m_bSelectPartClassName(0),
      m_pCatiaEnvironmentDefinitions(nullptr),
      m_pCatiaNodeBehaviorDefinitions(nullptr),
      m_MultiLevelExpandParallelRequests(1),
      m_MultiLevelExpandNbNodesPerResponse(0),
      m_FilesForPartsParallelRequests(1),
      m_FilesForPartsMinNbNodesPerRequest(0),
      m_pObjectsHt(NewElementTable()),
      m_pAttributesHt(NewElementTable()),
      m_pDataSourcesHt(NewElementTable()),
      m_bUpdateCatiaLinksInPdm(0),
      m_pOptionsHt(NewStringTable()),
      m_pMessagesHt(NewStringTable()),
      m_pMethodsHt(NewStringTable()),
      m_pSettingsHt(NewStringTable()) {}

KDNSchema::~KDNSchema() {
  Empty();
  delete m_pObjectsHt;
  delete m_pAttributesHt;
  delete m_pDataSourcesHt;
  delete m_pOptionsHt;
  delete m_pMessagesHt;
  delete m_pMethodsHt;
  delete m_pSettingsHt;
}

void KDNSchema::FreeElementCollections() {
  // The object table only points to the objects of the list.
  EmptyElementTable(m_pObjectsHt, false);
  DeleteListElements(m_ListOfObjects);
  DeleteListElements(m_ListOfRelations);
  EmptyElementTable(m_pAttributesHt, true);
  DeleteListElements(m_ListOfKdnAttributes);
  DeleteListElements(m_ListOfForms);
  EmptyElementTable(m_pDataSourcesHt, true);
  DeleteListElements(m_ListOfPdmTrees);
  DeleteListElements(m_ListOfDateFormats);
}

void KDNSchema::Empty() {
  // Owned element objects.
  DeleteSingle(m_pSessionSettings);
  DeleteSingle(m_pBoundingBoxAttributes);
  DeleteSingle(m_pCatiaEnvironmentDefinitions);
  DeleteSingle(m_pCatiaNodeBehaviorDefinitions);
  FreeElementCollections();

  // Name/value tables.
  KDNHashTableUtil::RemoveAll(m_pOptionsHt, 1);
  KDNHashTableUtil::RemoveAll(m_pMessagesHt, 1);
  KDNHashTableUtil::RemoveAll(m_pMethodsHt, 1);
  KDNHashTableUtil::RemoveAll(m_pSettingsHt, 1);

  // Identity.
  m_usSystem = "";
  m_usCustomization = "";
  m_usServerConfig = "";
  m_usSchemaNlsCatalogName = "";
  m_usSystemDisplayName = "";
  m_usSystemVisibleLength = "";
  m_usSystemAllowedLength = "";

  // Exchange folder and server address; a new folder is checked again.
  m_usExMapPath = "";
  m_bExMapPathValid = 0;
  m_ExMapSizeThreshold = 0;
  m_usSoapTargetUrl = "";

  // Session and loading.
  m_bAsyncPdmRequest = 0;
  m_usMaxExpansionLevel = "";
  m_bAutoLoginOnSessionExpired = 0;
  m_bCheckExpiredSessionBeforeRequest = 0;
  m_bAutoLogoutAtShutdown = 0;
  m_bColorSupersededNodesAsOutdated = 0;
  m_bRenameExistingExMapFilesAtLoad = 1;
  m_bDeExpandLegacyMode = 0;
  m_bDeExpandOnlyChildNodes = 0;
  m_DuplicateRelatedDrawingsCharsToCompare = 0;
  m_bDuplicateRelatedDrawingsSingleMode = 0;
  m_bShowLoadWithLinkInQuery = 0;
  m_bShowLoadWithDrawingInQuery = 0;
  m_usSetReadOnly = "";

  // Structure checks and update; the retry values start from 0.
  m_bOpenInsertAndReplaceDocsInWindow = 0;
  m_bCheckForCadOwner = 0;
  m_bCheckFileVersionsInStructure = 0;
  m_bCheckCatPartsInVisuMode = 0;
  m_bCheckCatiaPartNumbersBeforeUpdate = 1;
  m_bLockModifiedFilesBeforeUpdate = 0;
  m_bDownloadDrawingRelated3DFile = 0;
  m_bShowOutOfDateLinkInfo = 0;
  m_bStartUpdateAfterCreateNewCatiaFile = 1;
  m_bUploadChangedFilesAtSyncFailure = 0;
  m_MaxAutoRetries = 0;
  m_WaitMilliSeconds = 0;
  m_bCheckAuthoringToolVersion = 0;

  // Query dialog.
  m_bDisplayCustomQueryButtons = 0;
  m_bShowOkButton = 1;
  m_usRequiredDialogAttrInvalidValue = "";
  m_bQueryDialogIsModal = 0;
  m_bQueryDialogContextActionsDuringUpdate = 0;
  m_bCheckIfNoQueryAttrsFilled = 1;
  m_usShowDisplayStringInQueryListView = "";
  m_usMaximumDescriptionAttributeLength = "";
  m_usShowDataSourceNlsValues = "";

  // Update dialog.
  m_bShowCreateVersionAtUpdate = 1;
  m_bDefaultCreateVersionAtUpdateValue = 0;
  m_bShowMoveRelsToCurrentAtUpdate = 1;
  m_bDefaultMoveRelsToCurrentAtUpdateValue = 1;
  m_bShowCreatePartsAtUpdate = 0;
  m_bDefaultCreatePartsAtUpdateValue = 0;

  // Attribute names: the six that every request needs.
  m_usKeyAttr = "";
  m_usClassAttr = "";
  m_usRelationAttr = "";
  m_usRelationshipAttr = "";
  m_usLeftRelationshipAttr = "";
  m_usRightRelationshipAttr = "";

  // PDM window and compare window colours.
  m_usKdnWindowColorRed = "";
  m_usKdnWindowColorGreen = "";
  m_usKdnWindowColorBlue = "";
  m_usCompareStructureWindowRed = "";
  m_usCompareStructureWindowGreen = "";
  m_usCompareStructureWindowBlue = "";
  m_usCompareStructureWindowShowSameChildNodes = "";
  m_usNodeColorAdditionalNodes = "";
  m_usNodeColorMissingNodes = "";
  m_usNodeColorSameNodesDifferentVersion = "";
  m_usNodeColorSameNodes = "";

  // Part classes, file types, user-defined properties, revise.
  m_usPartClassesBaseClassName = "";
  m_PartClassNames.RemoveAll();
  m_PartClassCanHaveSubParts.RemoveAll();
  m_CatiaFileTypeDefs.RemoveAll();
  m_CatiaFileTypeCorrespondingPartDefs.RemoveAll();
  m_UdpCatiaInfos.RemoveAll();
  m_UdpDisplayNames.RemoveAll();
  m_UdpAttributesUsedAsFloat.RemoveAll();
  m_bUpdateCatiaLinksInPdm = 0;
  m_AttrsModifiableAtRevise.RemoveAll();

  m_bSpecialPdmNodeHandling = 0;
}

int KDNSchema::GetObjectCount() const { return m_ListOfObjects.Size(); }
int KDNSchema::GetRelationCount() const { return m_ListOfRelations.Size(); }
int KDNSchema::GetFormCount() const { return m_ListOfForms.Size(); }
int KDNSchema::GetPdmTreeCount() const { return m_ListOfPdmTrees.Size(); }
