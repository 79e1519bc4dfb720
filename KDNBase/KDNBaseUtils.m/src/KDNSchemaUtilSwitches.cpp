// The switches and simple settings of the current schema. The schema reader
// has already turned each attribute into its value (flag rule, text, list,
// number); an accessor hands that value on, or its fixed value when no schema
// can be had. None of them fails.
//
// Every accessor is one row: the member of the schema record it reads and
// its value without a schema.

#include "KDNSchemaUtil.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchema.h"

CATUnicodeString KDNSchemaUtil::s_usEmtyRetvalString;

namespace {

// The current schema; null when none can be had (the switches then answer
// their fixed value, so the failure is not passed on).
KDNSchema* CurrentSchemaOrNull() {
  KDNSchema* pSchema = NULL;
  if (FAILED(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema))) return NULL;
  return pSchema;
}

// A value of the schema record read through one of its getters, or
// NoSchemaValue without a schema.
template <typename Value, typename Getter>
Value Setting(Getter pGetter, const Value& NoSchemaValue) {
  KDNSchema* pSchema = CurrentSchemaOrNull();
  return pSchema ? Value((pSchema->*pGetter)()) : NoSchemaValue;
}

unsigned char Switch(unsigned char (KDNSchema::*pGetter)() const, unsigned char NoSchemaValue) {
  return Setting<unsigned char>(pGetter, NoSchemaValue);
}

// A column width, kept by the schema; the empty text without one.
const CATUnicodeString& Width(const CATUnicodeString& (KDNSchema::*pGetter)() const) {
  KDNSchema* pSchema = CurrentSchemaOrNull();
  return pSchema ? (pSchema->*pGetter)() : KDNSchemaUtil::s_usEmtyRetvalString;
}

// A list, copied; without a schema an empty list and a trace line.
CATListValCATUnicodeString List(CATListValCATUnicodeString (KDNSchema::*pGetter)() const, const char* pcName) {
  KDNSchema* pSchema = CurrentSchemaOrNull();
  if (pSchema) return (pSchema->*pGetter)();
  KDN_TRACE_LINE("KDNSchemaUtil::", pcName, " -> GetCurrentSchemaPtr failed -> returning an empty list");
  return CATListValCATUnicodeString();
}

}  // namespace

// ---- sessions and loading ------------------------------------------------------------------
unsigned char KDNSchemaUtil::AutoLoginOnSessionExpired() {
  return Switch(&KDNSchema::AutoLoginOnSessionExpired, FALSE);
}
unsigned char KDNSchemaUtil::CheckExpiredSessionBeforeRequest() {
  return Switch(&KDNSchema::CheckExpiredSessionBeforeRequest, FALSE);
}
unsigned char KDNSchemaUtil::AutoLogoutAtShutdown() { return Switch(&KDNSchema::AutoLogoutAtShutdown, FALSE); }
unsigned char KDNSchemaUtil::ColorSupersededNodesAsOutdated() {
  return Switch(&KDNSchema::ColorSupersededNodesAsOutdated, FALSE);
}
unsigned char KDNSchemaUtil::RenameExistingExMapFilesAtLoad() {
  return Switch(&KDNSchema::RenameExistingExMapFilesAtLoad, TRUE);
}
unsigned char KDNSchemaUtil::ShowLoadWithLinkInQueryDlg() {
  return Switch(&KDNSchema::ShowLoadWithLinkInQueryDlg, TRUE);
}
unsigned char KDNSchemaUtil::ShowLoadWithDrawingInQueryDlg() {
  return Switch(&KDNSchema::ShowLoadWithDrawingInQueryDlg, TRUE);
}
int KDNSchemaUtil::DuplicateRelatedDrawingsCharsToCompare() {
  return Setting<int>(&KDNSchema::DuplicateRelatedDrawingsCharsToCompare, 0);
}
unsigned char KDNSchemaUtil::DuplicateRelatedDrawingsSingleMode() {
  return Switch(&KDNSchema::DuplicateRelatedDrawingsSingleMode, FALSE);
}

// ---- structure checks and update ------------------------------------------------------------
unsigned char KDNSchemaUtil::OpenInsertAndReplaceDocsInWindow() {
  return Switch(&KDNSchema::OpenInsertAndReplaceDocsInWindow, FALSE);
}
unsigned char KDNSchemaUtil::CheckForCadOwner() { return Switch(&KDNSchema::CheckForCadOwner, FALSE); }
unsigned char KDNSchemaUtil::CheckFileVersionsInStructure() {
  return Switch(&KDNSchema::CheckFileVersionsInStructure, FALSE);
}
unsigned char KDNSchemaUtil::CheckCatPartsInVisuMode() { return Switch(&KDNSchema::CheckCatPartsInVisuMode, FALSE); }
unsigned char KDNSchemaUtil::CheckCatiaPartNumbersBeforeUpdate() {
  return Switch(&KDNSchema::CheckCatiaPartNumbersBeforeUpdate, FALSE);
}
unsigned char KDNSchemaUtil::LockModifiedFilesBeforeUpdate() {
  return Switch(&KDNSchema::LockModifiedFilesBeforeUpdate, FALSE);
}
unsigned char KDNSchemaUtil::DownloadDrawingRelated3DFile() {
  return Switch(&KDNSchema::DownloadDrawingRelated3DFile, FALSE);
}
unsigned char KDNSchemaUtil::ShowOutOfDateLinkInfo() { return Switch(&KDNSchema::ShowOutOfDateLinkInfo, FALSE); }
unsigned char KDNSchemaUtil::StartUpdateAfterCreateNewCatiaFile() {
  return Switch(&KDNSchema::StartUpdateAfterCreateNewCatiaFile, FALSE);
}
unsigned char KDNSchemaUtil::UploadChangedFilesAtSyncFailure() {
  return Switch(&KDNSchema::UploadChangedFilesAtSyncFailure, FALSE);
}
unsigned char KDNSchemaUtil::CheckAuthoringToolVersion() {
  return Switch(&KDNSchema::CheckAuthoringToolVersion, FALSE);
}

// ---- query dialog --------------------------------------------------------------------------------
unsigned char KDNSchemaUtil::DisplayCustomQueryButtons(unsigned char* pbShowOkButton) {
  KDNSchema* pSchema = CurrentSchemaOrNull();
  if (!pSchema) return FALSE;
  if (pbShowOkButton) *pbShowOkButton = pSchema->ShowOkButton();
  return pSchema->DisplayCustomQueryButtons();
}
CATUnicodeString KDNSchemaUtil::RequiredDialogAttrInvalidValue() {
  return Setting<CATUnicodeString>(&KDNSchema::GetRequiredDialogAttrInvalidValue, CATUnicodeString());
}
unsigned char KDNSchemaUtil::QueryDialogIsModal() { return Switch(&KDNSchema::QueryDialogIsModal, FALSE); }
unsigned char KDNSchemaUtil::QueryDialogContextActionsDuringUpdate() {
  return Switch(&KDNSchema::QueryDialogContextActionsDuringUpdate, FALSE);
}
unsigned char KDNSchemaUtil::CheckIfNoQueryAttrsFilled() {
  return Switch(&KDNSchema::CheckIfNoQueryAttrsFilled, FALSE);
}

// ---- update dialog and interactive synchronisation to the BOM ----------------------------------
unsigned char KDNSchemaUtil::ShowCreateVersionAtUpdate() {
  return Switch(&KDNSchema::ShowCreateVersionAtUpdate, TRUE);
}
unsigned char KDNSchemaUtil::CreateNewVersionAtUpdate() {
  return Switch(&KDNSchema::CreateNewVersionAtUpdate, FALSE);
}
unsigned char KDNSchemaUtil::ShowMoveRelsToCurrentAtUpdate() {
  return Switch(&KDNSchema::ShowMoveRelsToCurrentAtUpdate, FALSE);
}
unsigned char KDNSchemaUtil::MoveRelsToCurrentAtUpdate() {
  return Switch(&KDNSchema::MoveRelsToCurrentAtUpdate, FALSE);
}
unsigned char KDNSchemaUtil::ShowCreatePartsAtUpdate() { return Switch(&KDNSchema::ShowCreatePartsAtUpdate, FALSE); }
unsigned char KDNSchemaUtil::CreatePartsAtUpdate() { return Switch(&KDNSchema::CreatePartsAtUpdate, FALSE); }
unsigned char KDNSchemaUtil::ShowCreateDialogsMultiColum() {
  return Switch(&KDNSchema::ShowCreateDialogsMultiColum, FALSE);
}
unsigned char KDNSchemaUtil::InteractiveSyncToBomEnableDiscardSync() {
  return Switch(&KDNSchema::InteractiveSyncToBomEnableDiscardSync, TRUE);
}
CATListValCATUnicodeString KDNSchemaUtil::InteractiveSyncToBomDisableActions() {
  return List(&KDNSchema::InteractiveSyncToBomDisableActions, "InteractiveSyncToBomDisableActions");
}
const CATUnicodeString& KDNSchemaUtil::AlignDlgColumnWidthState() {
  return Width(&KDNSchema::AlignDlgColumnWidthState);
}
const CATUnicodeString& KDNSchemaUtil::AlignDlgColumnWidthFileName() {
  return Width(&KDNSchema::AlignDlgColumnWidthFileName);
}
const CATUnicodeString& KDNSchemaUtil::AlignDlgColumnWidthCatiaPartNumber() {
  return Width(&KDNSchema::AlignDlgColumnWidthCatiaPartNumber);
}
const CATUnicodeString& KDNSchemaUtil::AlignDlgColumnWidthRelatedPart() {
  return Width(&KDNSchema::AlignDlgColumnWidthRelatedPart);
}
const CATUnicodeString& KDNSchemaUtil::ChildDlgColumnWidthState() {
  return Width(&KDNSchema::ChildDlgColumnWidthState);
}
const CATUnicodeString& KDNSchemaUtil::ChildDlgColumnWidthDocument() {
  return Width(&KDNSchema::ChildDlgColumnWidthDocument);
}
const CATUnicodeString& KDNSchemaUtil::ChildDlgColumnWidthCatiaQty() {
  return Width(&KDNSchema::ChildDlgColumnWidthCatiaQty);
}
const CATUnicodeString& KDNSchemaUtil::ChildDlgColumnWidthPartBom() {
  return Width(&KDNSchema::ChildDlgColumnWidthPartBom);
}
const CATUnicodeString& KDNSchemaUtil::ChildDlgColumnWidthAccess() {
  return Width(&KDNSchema::ChildDlgColumnWidthAccess);
}
const CATUnicodeString& KDNSchemaUtil::ChildDlgColumnWidthPart() {
  return Width(&KDNSchema::ChildDlgColumnWidthPart);
}

// ---- windows and nodes ----------------------------------------------------------------------------
unsigned char KDNSchemaUtil::CreateThumbnailWithWindows() {
  if (KDNGlobVarsUtil::GetUseBatchMode()) return TRUE;
  return Switch(&KDNSchema::CreateThumbnailWithWindows, TRUE);
}
unsigned char KDNSchemaUtil::RedoUpdateKDNWindowButtonAvailability() {
  return Switch(&KDNSchema::RedoUpdateKDNWindowButtonAvailability, TRUE);
}
unsigned char KDNSchemaUtil::AllowBrokenLinkAtNewProduct() {
  return Switch(&KDNSchema::AllowBrokenLinkAtNewProduct, TRUE);
}
CATUnicodeString KDNSchemaUtil::PdmPropsDlgFromPsnWnd() {
  return Setting<CATUnicodeString>(&KDNSchema::PdmPropsDlgFromPsnWnd, CATUnicodeString());
}
unsigned char KDNSchemaUtil::PreselectSamePdmNode() { return Switch(&KDNSchema::PreselectSamePdmNode, TRUE); }
unsigned char KDNSchemaUtil::AttributeDependentIcons() { return Switch(&KDNSchema::AttributeDependentIcons, TRUE); }
unsigned char KDNSchemaUtil::ShowReconnectAtUpdate() { return Switch(&KDNSchema::ShowReconnectAtUpdate, FALSE); }
unsigned char KDNSchemaUtil::ShowUnlockAfterUpdate() { return Switch(&KDNSchema::ShowUnlockAfterUpdate, FALSE); }
unsigned char KDNSchemaUtil::DefaultShowUnlockAfterUpdateValue() {
  return Switch(&KDNSchema::DefaultShowUnlockAfterUpdateValue, FALSE);
}
unsigned char KDNSchemaUtil::SelectPartClassType() { return Switch(&KDNSchema::SelectPartClassType, FALSE); }
unsigned char KDNSchemaUtil::SpecialPdmNodeHandling() { return Switch(&KDNSchema::SpecialPdmNodeHandling, FALSE); }

// ---- revise and duplicate ---------------------------------------------------------------------------
unsigned char KDNSchemaUtil::UpdateCatiaLinksInPdm() { return Switch(&KDNSchema::UpdateCatiaLinksInPdm, FALSE); }
CATListValCATUnicodeString KDNSchemaUtil::AttrsModifiableAtRevise() {
  return List(&KDNSchema::AttrsModifiableAtRevise, "AttrsModifiableAtRevise");
}
unsigned char KDNSchemaUtil::DuplicateStructureShowDuplicateStdParts() {
  return Switch(&KDNSchema::DuplicateStructureShowDuplicateStdParts, FALSE);
}
unsigned char KDNSchemaUtil::DuplicateStructureDefaultDuplicateStdParts() {
  return Switch(&KDNSchema::DuplicateStructureDefaultDuplicateStdParts, TRUE);
}

CATUnicodeString KDNSchemaUtil::ExpandStructureForRevise() {
  KDNSchema* pSchema = CurrentSchemaOrNull();
  if (pSchema) return pSchema->ExpandStructureForRevise();
  KDN_TRACE_LINE("KDNSchemaUtil::ExpandStructureForRevise -> GetCurrentSchemaPtr failed",
                 " -> returning \"MultipleLevels\"");
  return "MultipleLevels";
}

unsigned char KDNSchemaUtil::DownloadStandardParts() {
  unsigned char bDownload = FALSE;
  if (FAILED(GetStandardPartFileInfo(&bDownload))) return FALSE;
  return bDownload;
}

CATUnicodeString KDNSchemaUtil::GetAutonameDlgAttrValue() {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetAutonameDlgAttrValue");
  CATUnicodeString usValue = KDNPdmSessionUtil::CustomizationBasedAutonameDlgAttrValue();
  if (usValue.GetLengthInChar() == 0) usValue = GetCurrentSchemaNlsString("NLS_Autoname", FALSE);
  if (usValue.GetLengthInChar() == 0) usValue = "autoname";
  return usValue;
}
