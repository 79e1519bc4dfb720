// The schema record: construction, emptying, destruction and the plain
// accessors. The reading is in KDNSchemaInit*.cpp.

#include "KDNSchema.h"

#include <new>
#include <set>

#include "CATHashTab.h"
#include "KDNHashTableSchemaElementBasePtrValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"

namespace {

// Name tables and name/value tables are made with the dimension 100.
const int kTableDimension = 100;

std::unique_ptr<CATHashTabKDNHashTableSchemaElementBasePtrValue> NewElementTable() {
  return std::make_unique<CATHashTabKDNHashTableSchemaElementBasePtrValue>(KDNHashTableValue::Hash,
                                                                           KDNHashTableValue::Compare, kTableDimension);
}

std::unique_ptr<CATHashTabKDNHashTableStringValue> NewStringTable() {
  return std::make_unique<CATHashTabKDNHashTableStringValue>(KDNHashTableValue::Hash, KDNHashTableValue::Compare,
                                                             kTableDimension);
}

// Moves the list's element objects to the end of the kept list and empties
// the list.
void KeepListElements(CATListPtrKDNSchemaElementBase& List, CATListPtrKDNSchemaElementBase& Kept) {
  for (int i = 1; i <= List.Size(); i++)
    if (List[i]) Kept.Append(List[i]);
  List.RemoveAll();
}

// Empties the table (its value records are deleted); with pKept, the element
// objects its values point to are moved to the end of the kept list.
void EmptyElementTable(CATHashTabKDNHashTableSchemaElementBasePtrValue* pTable, CATListPtrKDNSchemaElementBase* pKept) {
  if (!pTable) return;
  if (pKept) {
    int Position = 0;
    while (KDNHashTableSchemaElementBasePtrValue* pValue = pTable->Next(Position)) {
      if (pValue->GetValue()) pKept->Append(pValue->GetValue());
      pValue->SetValue(nullptr);
    }
  }
  KDNHashTableUtil::RemoveAll(pTable, 1);
}

// Deletes every element object of the list once (an object met twice is
// deleted at its first place only) and empties the list.
void DeleteListElements(CATListPtrKDNSchemaElementBase& List, std::set<KDNSchemaElementBase*>& Deleted) {
  for (int i = 1; i <= List.Size(); i++) {
    KDNSchemaElementBase* pElement = List[i];
    List[i] = nullptr;
    if (pElement && Deleted.insert(pElement).second) delete pElement;
  }
  List.RemoveAll();
}

}  // namespace

KDNSchemaElementBase* KDNSchema::CreateObject() {
  // Every member owns what it allocates, so a construction that runs out of
  // memory half way leaves nothing behind.
  try {
    return new KDNSchema();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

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
  FreeElementObjects();
}

void KDNSchema::EmptyElementCollections() {
  // The object table only points to the objects of the list.
  EmptyElementTable(m_pObjectsHt.get(), nullptr);
  KeepListElements(m_ListOfObjects, m_ListOfEmptiedElements);
  KeepListElements(m_ListOfRelations, m_ListOfEmptiedElements);
  EmptyElementTable(m_pAttributesHt.get(), &m_ListOfEmptiedElements);
  KeepListElements(m_ListOfKdnAttributes, m_ListOfEmptiedElements);
  EmptyElementTable(m_pDataSourcesHt.get(), &m_ListOfEmptiedElements);
  KeepListElements(m_ListOfDateFormats, m_ListOfEmptiedElements);
  // The forms and the PDM trees stay as they are.
}

void KDNSchema::FreeElementObjects() {
  EmptyElementCollections();
  std::set<KDNSchemaElementBase*> Deleted;
  DeleteListElements(m_ListOfForms, Deleted);
  DeleteListElements(m_ListOfPdmTrees, Deleted);
  DeleteListElements(m_ListOfEmptiedElements, Deleted);
}

void KDNSchema::Empty() {
  // Owned element objects.
  m_pSessionSettings.reset();
  m_pBoundingBoxAttributes.reset();
  m_pCatiaEnvironmentDefinitions.reset();
  m_pCatiaNodeBehaviorDefinitions.reset();
  EmptyElementCollections();

  // Name/value tables.
  KDNHashTableUtil::RemoveAll(m_pOptionsHt.get(), 1);
  KDNHashTableUtil::RemoveAll(m_pMessagesHt.get(), 1);
  KDNHashTableUtil::RemoveAll(m_pMethodsHt.get(), 1);
  KDNHashTableUtil::RemoveAll(m_pSettingsHt.get(), 1);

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
