#ifndef KDNMessageUtil_h
#define KDNMessageUtil_h
// The factories of the user messages: one static function per message, each
// returning a new KDNError, KDNWarning or KDNInformation (one reference, owned
// by the caller) keyed "KDNMessageUtil.<Name>_<number>" in the catalogue
// "KDNUserMessages", with the message's parameters in order; null when the
// message could not be made. The caller returns it as its failure
// (KDN_RETURN_ERROR), adds it to the information list or shows it.
//
// Typed factories (last argument iType) make an information for
// KDN_MESSAGE_TYPE_INFORMATION, a warning for KDN_MESSAGE_TYPE_WARNING and an
// error for any other value, with the same key and parameters. A list
// "joined" is one parameter: its entries each followed by ", " and a line
// break, the last by a line break alone; "with the limit" means at most 21
// entries and then "...". A node's "label" is KDNTraceUtil::GetNodeString
// without options; a product's "text" is its part number, " ( ", its
// instance name and " )" ("" when it cannot be read).
//
// The declarations are grouped by subject; each group names its source.

#include "CATError.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNMessageType.h"

class CATIDOMDocument_var;
class CATDocument;
class CATIProduct_var;
class KDNIPdmRelNode_var;
class KDNIRepNode_var;
class KDNPdmMessage;

class KDNMessageUtil {
 public:
  // ==== base services (KDNMessageUtil.cpp) ====
  // Environment variables, settings, keyed tables, actions and functions not available.

  // Typed "KDNMessageUtil.ActionCannotBePerformed_1292": /p1 the number in
  // decimal.
  static CATError* ActionCannotBePerformed(int iNumber, KDNMessageType iType);
  // Warning "KDNMessageUtil.EnvVarNotDefined_1013": /p1 the variable (or
  // setting) that has no value.
  static CATError* EnvVarNotDefinedWarning(const CATUnicodeString& iEnvVarName);
  // Information "KDNMessageUtil.FunctionalityNotImplemented_1061", no
  // parameter.
  static CATError* FunctionalityNotImplemented();
  // Typed "KDNMessageUtil.InvalidSettingValue_1303": /p1 the setting name, /p2
  // its value.
  static CATError* InvalidSettingValue(const CATUnicodeString& usSettingName, const CATUnicodeString& usValue,
                                       KDNMessageType iType);
  // Error "KDNMessageUtil.KeyAlreadyExistsInTable_1121": /p1 the key.
  static CATError* KeyAlreadyExistsInTableError(const CATUnicodeString& iKey);
  // Error "KDNMessageUtil.ValueContainsSeparator_1312": /p1 the key, name or
  // value that cannot be written into a list or table text, /p2 the
  // separator it holds or merges with.
  static CATError* ValueContainsSeparatorError(const CATUnicodeString& usValue, const CATUnicodeString& usSeparator);

  // ==== Settings files (KDNMessageUtilSettings.cpp) ====
  // The settings repositories: files that cannot be read, values that cannot
  // be taken, settings that are missing, options that cannot be saved.

  // Warning "KDNMessageUtil.SettingsFileNotRead_1681" (the user's file) or
  // "KDNMessageUtil.AdminSettingsFileNotRead_1682" (the administrator's): /p1
  // the file, /p2 why it could not be read whole.
  static CATError* SettingsFileNotReadWarning(const CATUnicodeString& usFile, const CATUnicodeString& usWhy,
                                              unsigned char bAdministrators);
  // Warning "KDNMessageUtil.AdminOptionRefused_1683": /p1 the option, /p2 the
  // administrator's file, /p3 why its value cannot be taken.
  static CATError* AdminOptionRefusedWarning(const CATUnicodeString& usOption, const CATUnicodeString& usFile,
                                             const CATUnicodeString& usWhy);
  // Error "KDNMessageUtil.CatiaSettingMissing_1684": /p1 the CATIA setting,
  // /p2 the settings file that should give it, /p3 what cannot be done.
  static CATError* CatiaSettingMissingError(const CATUnicodeString& usSetting, const CATUnicodeString& usFile,
                                            const CATUnicodeString& usWhatFails);
  // Error "KDNMessageUtil.SettingsNotSaved_1685": /p1 the settings file, /p2
  // why it could not be written.
  static CATError* SettingsNotSavedError(const CATUnicodeString& usFile, const CATUnicodeString& usWhy);

  // ==== PDM session (KDNMessageUtilSession.cpp) ====
  // Connection, login and logout, versions, environment and server settings, local save and restore.

  // Warning "KDNMessageUtil.CustomEnvValueNotDefined_1172": /p1 the
  // environment variable that has no value.
  static CATError* CustomEnvValueNotDefined(const CATUnicodeString& iEnvVarName);
  // Error "KDNMessageUtil.DatamodelMismatch_1294": /p1 the server's
  // "UseBomPartStructure", /p2 the schema's.
  static CATError* DatamodelMismatchError(const CATUnicodeString& iServerValue, const CATUnicodeString& iSchemaValue);
  // Error "KDNMessageUtil.ExternalSoapClientError_1130": /p1 the text, /p2 the
  // code in decimal.
  static CATError* ExternalSoapClientError(const CATUnicodeString& usText, int iCode);
  // Typed "KDNMessageUtil.FunctionalityRequiresServerSetting_1266": /p1 the
  // server setting, /p2 the value it must have.
  static CATError* FunctionalityRequiresServerSetting(const CATUnicodeString& usServerSettingName,
                                                      const CATUnicodeString& usRequiredValue, KDNMessageType iType);
  // Error "KDNMessageUtil.InitCommFailed_1025", no parameter.
  static CATError* InitCommError();
  // Error "KDNMessageUtil.LocalRestoreNoSavedSessiony_1273", no parameter.
  static CATError* LocalRestoreNoSavedSession();
  // Error "KDNMessageUtil.LocalRestoreSessionFileDamaged_1843": /p1 the
  // saved session file, which lacks a part of its content or holds one that
  // cannot be read.
  static CATError* LocalRestoreSessionFileDamaged(const CATUnicodeString& usPath);
  // Error "KDNMessageUtil.LocalRestoreSessionNotEmpty_1272", no parameter.
  static CATError* LocalRestoreSessionNotEmpty();
  // Error "KDNMessageUtil.LocalRestoreWrongContextProduct_1271": /p1 the
  // context product of the saved session.
  static CATError* LocalRestoreWrongContextProduct(const CATUnicodeString& usContextProduct);
  // Error "KDNMessageUtil.LocalRestoreWrongUser_1270": /p1 the user of the
  // saved session.
  static CATError* LocalRestoreWrongUser(const CATUnicodeString& usUser);
  // Error "KDNMessageUtil.LocalSaveSessionEmpty_1295", no parameter.
  static CATError* LocalSaveSessionEmpty();
  // Error "KDNMessageUtil.LocalSaveSessionNotSaved_1561": /p1 the file the
  // exchange folder did not take.
  static CATError* LocalSaveSessionNotSaved(const CATUnicodeString& usPath);
  // Information "KDNMessageUtil.LogInBeforeOpeningCatiaFile_1156", no
  // parameter.
  static CATError* LogInBeforeOpeningCatiaFileInformation();
  // Information "KDNMessageUtil.LoginBeforeCreatingKDNDocWindow_1199", no
  // parameter.
  static CATError* LoginBeforeCreatingKDNDocWindowInformation();
  // Typed "KDNMessageUtil.LoginBeforeToCatia_1246", no parameter.
  static CATError* LoginBeforeToCatia(KDNMessageType iType);
  // Error "KDNMessageUtil.NotLoggedIn_1758", no parameter: an action that
  // needs the PDM session while it is not logged in.
  static CATError* NotLoggedInError();
  // Error "KDNMessageUtil.StructureDocumentRefused_1640": /p1 the reason
  // (KDNStructureDocument).
  static CATError* StructureDocumentRefused(const CATUnicodeString& usReason);
  // Error "KDNMessageUtil.LoginFailed_1052": /p1.
  static CATError* LoginFailedError(const CATUnicodeString& usText);
  // Error "KDNMessageUtil.LogoutFailed_1024", no parameter.
  static CATError* LogoutFailedError();
  // Error "KDNMessageUtil.NoPdmTemplateFileFound_1155": /p1 the template file.
  static CATError* NoPdmTemplateFileFound(const CATUnicodeString& iTemplateFileName);
  // Error "KDNMessageUtil.VersionMismatch_1153": /p1 the server's version, /p2
  // the client's version.
  static CATError* VersionMismatchError(const CATUnicodeString& iServerVersion, const CATUnicodeString& iClientVersion);
  // Typed "KDNMessageUtil.OnlyOneServerMethodAllowed_1296": /p1, /p2.
  static CATError* OnlyOneServerMethodAllowed(const CATUnicodeString& usText1, const CATUnicodeString& usText2,
                                              KDNMessageType iType);
  // Error "KDNMessageUtil.OpenInArasFailed_1260": /p1.
  static CATError* OpenInArasFailed(const CATUnicodeString& usText);
  // Warning "KDNMessageUtil.SessionTimeoutAtSync_1116", no parameter.
  static CATError* SessionTimeoutAtSyncWarning();
  // Warning "KDNMessageUtil.WrongEnvironmentAttributes_1171": /p1 the node's
  // label, /p2 the current value, /p3 the setting, /p4 the value expected;
  // null for a null node.
  static CATError* WrongEnvironmentAttributes(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usValue,
                                              const CATUnicodeString& usSettingName,
                                              const CATUnicodeString& usExpectedValue);

  // ==== selection (KDNMessageUtilSelection.cpp) ====
  // Actions that do not apply to the selection, several nodes or none, the clipboard, rights.

  // Information "KDNMessageUtil.ActionNotPossibleDocumentsNotLoadedFromPdm_1209":
  // /p1 the labels of the nodes joined with the limit.
  static CATError* ActionNotPossibleDocumentsNotLoadedFromPdm(const CATListValCATBaseUnknown_var& iNodes);
  // Information "KDNMessageUtil.ActionNotPossiblePartIsUsed_1167": /p1 the
  // descriptions of the PDM nodes joined with the limit; null when one of them
  // is no PDM node or has no description.
  static CATError* ActionNotPossiblePartIsUsed(const CATListValCATBaseUnknown_var& iUsingPdmNodes);
  // Information "KDNMessageUtil.ActionPossibleOnlyForFiles_1160", no parameter.
  static CATError* ActionPossibleOnlyForFiles();
  // Information "KDNMessageUtil.ActionPossibleOnlyForParts_1159", no parameter.
  static CATError* ActionPossibleOnlyForParts();
  // Information "KDNMessageUtil.ActivateCatiaNode_1149", no parameter.
  static CATError* ActivateCatiaNodeInformation();
  // Information "KDNMessageUtil.CouldNotDeleteUsedNode_1146": /p1 the node's
  // CATIA part number (its information attribute); null when it cannot be
  // read.
  static CATError* CouldNotDeleteUsedNodeInformation(const KDNIPdmObjNode_var& spIPdmObjNode);
  // Warning "KDNMessageUtil.DuplicateSourceNotSuperseded_1613": /p1 the
  // duplicated object's CATIA part number, /p2 the duplicate's (each its
  // PDM key when the number cannot be read).
  static CATError* DuplicateSourceNotSupersededWarning(const KDNIPdmObjNode_var& spIPdmObjNodeOnSource,
                                                       const KDNIPdmObjNode_var& spIPdmObjNodeOnDuplicate);
  // Error "KDNMessageUtil.DrawingDuplicateCycleAbandoned_1844", no
  // parameter: the drawing was closed before its linked 3D documents were
  // all duplicated.
  static CATError* DrawingDuplicateCycleAbandonedError();
  // Error "KDNMessageUtil.DeleteNotAllowed_1122", no parameter.
  static CATError* DeleteNotAllowedError();
  // Information "KDNMessageUtil.EmptyClipboard_1225", no parameter.
  static CATError* EmptyClipboard();
  // Error "KDNMessageUtil.LockNotAllowed_1131", no parameter.
  static CATError* LockNotAllowedError();
  // Information "KDNMessageUtil.MultipleNodesSelected_1224", no parameter.
  static CATError* MultipleNodesSelected();
  // Error "KDNMessageUtil.MultipleVersionsOfSameItemSelected_1281": /p1.
  static CATError* MultipleVersionsOfSameItemSelected(const CATUnicodeString& usText);
  // Information "KDNMessageUtil.NoMultiSelect_1037", no parameter.
  static CATError* NoMultiSelectInformation();
  // Error "KDNMessageUtil.InsertIntoPart_1693": /p1 the selected product (a
  // part, which holds no children).
  static CATError* InsertIntoPartError(const CATUnicodeString& usProduct);
  // Error "KDNMessageUtil.InsertIntoDocumentNotCheckedOut_1694": /p1 the
  // product inserted into, /p2 its document's file name.
  static CATError* InsertIntoDocumentNotCheckedOutError(const CATUnicodeString& usProduct,
                                                        const CATUnicodeString& usFileName);
  // Error "KDNMessageUtil.QueryResultIndexOutOfRange_1695": /p1 the index a
  // macro asked for, /p2 the number of results.
  static CATError* QueryResultIndexOutOfRangeError(long iIndex, long iCount);
  // Typed "KDNMessageUtil.NoNodeLoadedFromPdmSelected_1301", no parameter.
  static CATError* NoNodeLoadedFromPdmSelected(KDNMessageType iType);
  // Warning "KDNMessageUtil.NoStandardPartAdmin_1138", no parameter.
  static CATError* NoStandardPartAdminWarning();
  // Warning "KDNMessageUtil.NoTemplateFileAdmin_1154", no parameter.
  static CATError* NoTemplateFileAdminWarning();
  // Typed "KDNMessageUtil.NodesOfTheseTypesCannotBeDeleted_1238": /p1 the node
  // types.
  static CATError* NodesOfTheseTypesCannotBeDeleted(const CATUnicodeString& usNodeTypes, KDNMessageType iType);
  // Error "KDNMessageUtil.OneRelationAtATime_1028", no parameter.
  static CATError* OneRelationAtATime();
  // Information "KDNMessageUtil.OnlyOneObjectInformation_1142", no parameter.
  static CATError* OnlyOneObjectInformation();
  // Error "KDNMessageUtil.OnlyRelationsCanBeDeleted_1009", no parameter.
  static CATError* OnlyRelationsCanBeDeletedError();
  // Error "KDNMessageUtil.RelationsCanNotBeCopied_1010", no parameter.
  static CATError* RelationsCanNotBeCopiedError();
  // Information "KDNMessageUtil.SelectPartFromListInformation_1141", no
  // parameter.
  static CATError* SelectPartFromListInformation();
  // Typed "KDNMessageUtil.SelectRootNodes_1255", no parameter.
  static CATError* SelectRootNodes(KDNMessageType iType);
  // Warning "KDNMessageUtil.UnableToEditObject_1078": /p1.
  static CATError* UnableToEditObjectWarning(const CATUnicodeString& usText);
  // Error "KDNMessageUtil.UnlockNotAllowed_1132", no parameter.
  static CATError* UnlockNotAllowedError();

  // ==== dialogs, forms and queries (KDNMessageUtilDialogs.cpp) ====
  // Their definition in the schema and the values entered in them.

  // Typed "KDNMessageUtil.AllowedWildcardsForSelectNodes_1247", no parameter.
  static CATError* AllowedWildcardsForSelectNodes(KDNMessageType iType);
  // Warning "KDNMessageUtil.AttributeContainsInvalidCharactersWarning_1039":
  // /p1, /p2.
  static CATError* AttributeContainsInvalidCharactersWarning(const CATUnicodeString& usText1,
                                                             const CATUnicodeString& usText2);
  // Error "KDNMessageUtil.AttributeNotDefined_1007": /p1 the attribute name,
  // /p2 the node description (note the order).
  static CATError* AttributeNotDefinedError(const CATUnicodeString& usNodeDescription,
                                            const CATUnicodeString& usAttrName);
  // Error "KDNMessageUtil.AttributeValueEqualToParentPartNumber_1103": /p1,
  // /p2.
  static CATError* AttributeValueEqualToParentPartNumberError(const CATUnicodeString& usText1,
                                                              const CATUnicodeString& usText2);
  // Error "KDNMessageUtil.AttributeValueTooLong_1140": /p1, /p2, /p3 the
  // number in decimal.
  static CATError* AttributeValueTooLong(const CATUnicodeString& usText1, const CATUnicodeString& usText2,
                                         int iNumber);
  // Error "KDNMessageUtil.ComboBoxNeedsDataSource_1041": /p1 the display name
  // of the form element.
  static CATError* ComboBoxNeedsDataSource(const CATUnicodeString& usElementName);
  // Information "KDNMessageUtil.DateFormatValueCountWrong_1044", no parameter.
  static CATError* DateFormatValueCountWrong();
  // Information "KDNMessageUtil.DayNotValid_1048", no parameter.
  static CATError* DayNotValid();
  // Warning "KDNMessageUtil.DefaultSortAttrWarning_1245": /p1, /p2.
  static CATError* DefaultSortAttrWarning(const CATUnicodeString& usText1, const CATUnicodeString& usText2);
  // Typed "KDNMessageUtil.EmptyValueNotAllowed_1241", no parameter.
  static CATError* EmptyValueNotAllowed(KDNMessageType iType);
  // Typed "KDNMessageUtil.FormHasNoAttrs_1298": /p1 the form name.
  static CATError* FormHasNoAttrsCheckForDynDlgSetting(const CATUnicodeString& usFormName, KDNMessageType iType);
  // Information "KDNMessageUtil.KeyAttributeDoesNotExistInDialog_1207": /p1
  // the attribute's display name.
  static CATError* KeyAttributeDoesNotExistInDialogInformation(const CATUnicodeString& usAttrDisplayName);
  // Information "KDNMessageUtil.MonthNotValid_1047", no parameter.
  static CATError* MonthNotValid();
  // Warning "KDNMessageUtil.DialogNotRebuiltFromServer", no parameter: the
  // server's answer to a field change could not become a new dialog.
  static CATError* DialogNotRebuiltFromServerWarning();
  // Warning "KDNMessageUtil.NoDialogAttributesDefined_1031", no parameter.
  static CATError* NoDialogAttributesDefinedWarning();
  // Information "KDNMessageUtil.NoNewRevisionValue_1168", no parameter.
  static CATError* NoNewRevisionValueInformation();
  // Error "KDNMessageUtil.IdentifyingAttributeChangeNotAvailable_1491", no
  // parameter: the properties of an item refuse a change of its identifying
  // attributes.
  static CATError* IdentifyingAttributeChangeNotAvailableError();
  // Error "KDNMessageUtil.NoPartDefined_1293": /p1.
  static CATError* NoPartDialogDefined(const CATUnicodeString& usText);
  // Information "KDNMessageUtil.NoQueryAttributeFilled_1179", no parameter.
  static CATError* NoQueryAttributeFilled();
  // Warning "KDNMessageUtil.RequiredAttributeNotSet_1008": /p1 the attribute
  // name, while the schema has no value that marks a required dialog
  // attribute as not filled in; otherwise
  // "KDNMessageUtil.RequiredAttributeNotSet_1029": /p1 the attribute name, /p2
  // that value.
  static CATError* RequiredAttributeNotSetWarning(const CATUnicodeString& usAttrName);
  // Warning "KDNMessageUtil.SelectedDateInvalid_1250", no parameter.
  static CATError* SelectedDateInvalid();
  // Warning "KDNMessageUtil.PasswordControlCharacter_1781", no parameter: a
  // typed password holds a tab, a line break or another control character.
  static CATError* PasswordControlCharacter();
  // Typed "KDNMessageUtil.ValueNotValidUseInteger_1240": /p1 the value.
  static CATError* ValueNotValidUseInteger(const CATUnicodeString& usValue, KDNMessageType iType);
  // Typed "KDNMessageUtil.ValuesInAscendingOrder_1242", no parameter.
  static CATError* ValuesInAscendingOrder(KDNMessageType iType);
  // Error "KDNMessageUtil.WrongDataSourceTypeForSingleLineEditor_1042": /p1.
  static CATError* WrongDataSourceTypeForSingleLineEditor(const CATUnicodeString& usText);
  // Error "KDNMessageUtil.WrongDateFormat_1045": /p1.
  static CATError* WrongDateFormat(const CATUnicodeString& usText);
  // Information "KDNMessageUtil.YearNotValid_1046", no parameter.
  static CATError* YearNotValid();

  // ==== PDM objects, parts and relations (KDNMessageUtilNodes.cpp) ====
  // Relations that cannot be made or were made, CATIA files related to parts, nodes that do not fit.

  // Information "KDNMessageUtil.CatProductsNotAllwedAsStandardParts_1222": /p1
  // the product's label; null for a null product.
  static CATError* CATProductsNotAllowedAsStandardParts(const CATIProduct_var& spIProduct);
  // Error "KDNMessageUtil.CanNotRelateNodeToItself_1101", no parameter.
  static CATError* CanNotRelateNodeToItselfError();
  // Information "KDNMessageUtil.CatPartsCanNotBeRelatedToPartType_1166": /p1.
  static CATError* CatPartsCanNotBeRelatedToPartTypeInformation(const CATUnicodeString& usText);
  // Warning "KDNMessageUtil.CouldNotRetrieveCatiaFilesRelatedToPart_1135": /p1
  // the part's label (its description; "<NULL_var>" for a null node).
  static CATError* CouldNotRetrieveCatiaFilesRelatedToPartWarning(const KDNIPdmObjNode_var& iPart);
  // Error "KDNMessageUtil.CouldNotRetrieveCatiaFilesRelatedToParts_1134", no
  // parameter.
  static CATError* CouldNotRetrieveCatiaFilesRelatedToPartsError();
  // ---- the file structure below a CATIA file ----
  // Error "KDNMessageUtil.FileStructureCycle_1530": /p1 the label of the
  // CATIA file that stands below itself over file-to-file relations.
  static CATError* FileStructureCycle(const CATBaseUnknown_var& spFileNode);
  // Error "KDNMessageUtil.FileStructureTooDeep_1531": /p1 the deepest
  // nesting allowed, /p2 the label of the file where it was passed.
  static CATError* FileStructureTooDeep(int iMaxDepth, const CATBaseUnknown_var& spFileNode);
  // ---- end of the file structure below a CATIA file ----
  // ---- items created on the PDM server (KDNMessageUtilCreatedItems.cpp) ----
  // Error "KDNUpdateUtil.CreatedItemWithoutObject": /p1 the item whose
  // creation the server answered without any object.
  static CATError* CreatedItemWithoutObject(const CATUnicodeString& usItemName);
  // Error "KDNUpdateUtil.CreatedItemWithSeveralObjects": /p1 the item, /p2
  // the number of objects, /p3 their keys, /p4 the key of the one kept.
  static CATError* CreatedItemWithSeveralObjects(const CATUnicodeString& usItemName, int iCount,
                                                 const CATUnicodeString& usKeys, const CATUnicodeString& usKeptKey);
  // Information "KDNMessageUtil.CreatedPdmObjectKept": /p1 the PDM object
  // that a command created on the server before it failed, and which stays.
  static CATError* CreatedPdmObjectKept(const KDNIPdmNode_var& spIPdmNode);
  // Error "KDNMessageUtil.DuplicateSourceNotRemoved": the source of a
  // duplicate stays in PDM, and the server gave no reason.
  static CATError* DuplicateSourceNotRemoved();
  // Error "KDNMessageUtil.SessionConfigurationRefused_1611": /p1 what the PDM
  // server answered instead of taking the session configuration.
  static CATError* SessionConfigurationRefused(const CATUnicodeString& usServerAnswer);
  // Information "KDNMessageUtil.PartNumberGivenTwiceInDuplication_1612": /p1 the
  // new part number that an earlier entry of the same duplication has.
  static CATError* PartNumberGivenTwiceInDuplication(const CATUnicodeString& usPartNumber);
  // ---- end of items created on the PDM server ----
  // Error "KDNMessageUtil.CreateRelationsOnlyForOneSourceClass_1219": /p1 the
  // classes joined with the limit.
  static CATError* CreateRelationsOnlyForOneSourceClass(const CATListValCATUnicodeString& iClasses);
  // Information "KDNMessageUtil.CreatedPdmRelation_1112": /p1, /p2, /p3 the
  // descriptions of the relation, its left and its right object; null when one
  // of them is null or has no description.
  static CATError* CreatedPdmRelation(const KDNIPdmRelNode_var& spIPdmRelNode,
                                      const KDNIPdmObjNode_var& spIPdmObjNodeLeft,
                                      const KDNIPdmObjNode_var& spIPdmObjNodeRight);
  // Warning "KDNMessageUtil.IgnoredInvalidNodeWarning_1119": /p1, /p2.
  static CATError* IgnoredInvalidNodeWarning(const CATUnicodeString& usText1, const CATUnicodeString& usText2);
  // Typed "KDNMessageUtil.MoreThanOnePartRelatedToFile_1274": /p1 the part's
  // label, /p2 the descriptions of the PDM nodes behind the tree nodes joined
  // with the limit.
  static CATError* MoreThanOneMainFileRelatedToPart(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                                    const CATListValCATBaseUnknown_var& iMainFileRepNodes,
                                                    KDNMessageType iType);
  // Error "KDNMessageUtil.MoreThanOnePartRelatedToFile_1206": /p1 the file's
  // label, /p2 the descriptions of the parts joined with the limit.
  static CATError* MoreThanOnePartRelatedToFileError(const KDNIPdmObjNode_var& spIPdmObjNodeOnFile,
                                                     const CATListValCATBaseUnknown_var& iPartPdmNodes);
  // Warning "KDNMessageUtil.MultiplePdmNodesInStructureWarning_1256": /p1, /p2.
  static CATError* MultiplePdmNodesInStructureWarning(const CATUnicodeString& usText1,
                                                      const CATUnicodeString& usText2);
  // Error "KDNMessageUtil.NoApplicableRelations_1012": /p1 the class of the
  // left node, /p2 that of the right node.
  static CATError* NoApplicableRelationsError(const CATUnicodeString& usLeftClass, const CATUnicodeString& usRightClass);
  // Typed: with a representation type
  // "KDNMessageUtil.NoCatiaFileRelatedToParts2_WithRepType_1275", /p1 the
  // parts joined with the limit, /p2 the types (split at "|") joined with the
  // limit; without one "KDNMessageUtil.NoCatiaFileRelatedToParts_WithoutRepType_1275",
  // /p1 the parts joined with the limit.
  static CATError* NoCatiaFilesRelatedTo(const CATListValCATUnicodeString& iParts, const CATUnicodeString& usRepTypes,
                                         KDNMessageType iType);
  // Error "KDNMessageUtil.ObjectAlreadyExistsInPdm_1136": /p1.
  static CATError* ObjectAlreadyExistsInPdm(const CATUnicodeString& usText);
  // Information "KDNMessageUtil.ObjectIsCheckedOutByUser_1118": /p1 the user
  // who holds the object's lock.
  static CATError* ObjectIsCheckedOutByUser(const CATUnicodeString& usUserName);
  // Error "KDNMessageUtil.PartStructureNotCorrect_1038", no parameter.
  static CATError* PartStructureNotCorrectError();
  // Error "KDNMessageUtil.RelCreateObjectsNotValid_1011", no parameter.
  static CATError* RelCreateObjectsNotValidError();
  // Information "KDNMessageUtil.RepNodeDeleted_1098": /p1, /p2.
  static CATError* RepNodeDeleted(const CATUnicodeString& usText1, const CATUnicodeString& usText2);
  // Error "KDNMessageUtil.SubPartRelationNotPossible_1102": /p1, /p2.
  static CATError* SubPartRelationNotPossible(const CATUnicodeString& usText1, const CATUnicodeString& usText2);
  // Error "KDNMessageUtil.WrongCadOwner_1157": /p1, /p2.
  static CATError* WrongCadOwnerError(const CATUnicodeString& usText1, const CATUnicodeString& usText2);

  // ==== loading from PDM (KDNMessageUtilLoad.cpp) ====
  // Documents not loaded or opened, expanding structures, versions already loaded.

  // Warning "KDNMessageUtil.AddTempExpandedRootExistsInSession_1299", no
  // parameter.
  static CATError* AddTempExpandedRootExistsInSession();
  // Error "KDNMessageUtil.CatDocCouldNotBeLoadedError_1117": /p1.
  static CATError* CatDocCouldNotBeLoadedError(const CATUnicodeString& usText);
  // Error "KDNMessageUtil.CatiaDocumentCouldNotBeOpened_1094": /p1 the
  // document's display name ("" for a null document).
  static CATError* CatiaDocumentCouldNotBeOpened(const CATDocument* pDocument);
  // Warning "KDNMessageUtil.CircleInRecursiveExpandWarning_1096": /p1.
  static CATError* CircleInRecursiveExpandWarning(const CATUnicodeString& usText);
  // Warning "KDNMessageUtil.CouldNotAttachPsnNodeFromFile_1097": /p1 the file
  // name of the child document, /p2 the label of the parent product.
  static CATError* CouldNotAttachPsnNodeFromFile(const CATUnicodeString& usFileName,
                                                 const CATUnicodeString& usParentLabel);
  // Typed "KDNMessageUtil.DifferentVersionLoaded_1287": /p1 the node's
  // description; null for a null node or a node without description.
  static CATError* DifferentVersionLoaded(const KDNIPdmObjNode_var& spIPdmObjNode, KDNMessageType iType);
  // Warning "KDNMessageUtil.ExpandedNodeExistsInSession_1174": /p1, /p2.
  static CATError* ExpandedNodeExistsInSession(const CATUnicodeString& usText1, const CATUnicodeString& usText2);
  // Warning "KDNMessageUtil.ExpandedRootExistsInSession_1173": /p1, /p2.
  static CATError* ExpandedRootExistsInSession(const CATUnicodeString& usText1, const CATUnicodeString& usText2);
  // Information "KDNMessageUtil.LinkedCadDocsCouldNotBeOpened_1189": /p1 the
  // document names joined (all of them).
  static CATError* LinkedCadDocsCouldNotBeOpenedInformation(const CATListValCATUnicodeString& iDocumentNames);
  // Information "KDNMessageUtil.LoadStructureCancelled_1034", no parameter.
  static CATError* LoadStructureCancelledInformation();
  // Typed "KDNMessageUtil.LoadWithOtherVersionLoaded_1286": /p1 one line
  // "KDNMessageUtil.FileInStructureHasVersion" per position (description and
  // version of the node to be loaded, version of the loaded one), joined with
  // the limit. Null
  // for an empty list, lists of different sizes or a node that is no PDM
  // object node.
  static CATError* LoadWithOtherVersionLoaded(const CATListValCATBaseUnknown_var& ConflictedPdmNodesToBeLoaded,
                                              const CATListValCATBaseUnknown_var& CorrespondingLoadedPdmNodes,
                                              KDNMessageType iType);
  // Typed "KDNMessageUtil.LoadedInDifferentVersion_1161": /p1 the description
  // of the first node, /p2 its version, /p3 the version of the second (a
  // version that cannot be read is empty); null when a node is null or its
  // description cannot be made.
  static CATError* LoadedInDifferentVersion(const KDNIPdmObjNode_var& spIPdmObjNode1,
                                            const KDNIPdmObjNode_var& spIPdmObjNode2, KDNMessageType iType);
  // Typed "KDNMessageUtil.LoadedInVisuDifferentVersion_1071": /p1, /p2 the
  // descriptions of the two nodes.
  static CATError* LoadedInVisuDifferentVersion(const KDNIPdmObjNode_var& spIPdmObjNode1,
                                                const KDNIPdmObjNode_var& spIPdmObjNode2, KDNMessageType iType);
  // Information "KDNMessageUtil.MaxExpansionLevelReached_1014": /p1 the level
  // in decimal.
  static CATError* MaxExpansionLevelReached(int iMaxLevel);
  // Typed "KDNMessageUtil.MoreRecentDrawingDownloaded_1289": /p1 the drawing's
  // label; null for a null node.
  static CATError* MoreRecentDrawingDownloaded(const KDNIPdmObjNode_var& spIPdmObjNodeOnDrawing, KDNMessageType iType);
  // Typed "KDNMessageUtil.MultipleVersionsInStructureWarning_1170" (whatever
  // the type): /p1 the node's description, /p2 its version, /p3 the version
  // met before; null for a null node or a node without description.
  static CATError* MultipleVersionsInStructure(const KDNIPdmObjNode_var& spIPdmObjNode, const CATUnicodeString& usVersion,
                                               const CATUnicodeString& usOtherVersion, KDNMessageType iType);
  // Error "KDNMessageUtil.NoCATProductFile_1019", no parameter.
  static CATError* NoProductForLoad();
  // Information "KDNMessageUtil.KDNDocOutDated_1257", no parameter.
  static CATError* KDNDocOutDated();
  // Typed "KDNMessageUtil.ObjectsDoNotHaveNewestGeneration_1259": /p1 the texts
  // joined with the limit.
  static CATError* ObjectsDoNotHaveNewestGeneration(const CATListValCATUnicodeString& iTexts, KDNMessageType iType);
  // Error "KDNMessageUtil.PsnNodeRefDocNotFound_1032": /p1.
  static CATError* PsnNodeRefDocNotFoundError(const CATUnicodeString& usText);
  // Typed "KDNMessageUtil.RemovedLinkedFileInDifferentVersion_1291": /p1, /p2.
  static CATError* RemovedLinkedFileInDifferentVersion(const CATUnicodeString& usText1,
                                                       const CATUnicodeString& usText2, KDNMessageType iType);
  // Information "KDNMessageUtil.SameStructureForLoadInContext_1212": /p1, /p2
  // the display strings of the two tree nodes; null when one is null or has
  // no display string.
  static CATError* SameStructureForLoadInContextInformation(const KDNIRepNode_var& spIRepNode1,
                                                            const KDNIRepNode_var& spIRepNode2);
  // Warning "KDNMessageUtil.StandardPartsAreNotDownloaded_1139", no parameter.
  static CATError* StandardPartsAreNotDownloadedWarning();
  // Typed "KDNMessageUtil.WasNotLoadedFromPdm_1231": /p1.
  static CATError* WasNotLoadedFromPdm(const CATUnicodeString& usText, KDNMessageType iType);

  // ==== updating PDM (KDNMessageUtilUpdate.cpp) ====
  // Error "KDNMessageUtil.FileDataNotUpdated_1562": /p1 the transaction
  // status of the server's answer.
  static CATError* FileDataNotUpdated(const CATUnicodeString& usStatus);
  // Error "KDNMessageUtil.FileDataUpdateReportsErrors_1563", no parameter.
  static CATError* FileDataUpdateReportsErrors();
  // Error "KDNMessageUtil.ResponseOfAnotherRequest_1564": /p1 what the
  // request asked of PDM, in the user's words, told from usFunction (the
  // request's function); both functions go to the trace.
  static CATError* ResponseOfAnotherRequest(const CATUnicodeString& usFunction,
                                            const CATUnicodeString& usAnsweredFunction);
  // PDM objects created for the CATIA structure, BOM nodes that stop an update, read-only and derived files.

  // Information "KDNMessageUtil.AddSubPartPdmRelation_1089": /p1 the instance
  // name taken from the instance information (the text after its last "/").
  static CATError* AddSubPartPdmRelation(const CATUnicodeString& usInstanceInfo);
  // Error "KDNMessageUtil.BomUsedAsNonBomNoUpdateError_1205": /p1.
  static CATError* BomUsedAsNonBomNoUpdateError(const CATUnicodeString& usText);
  // Error "KDNMessageUtil.CATPartNotRegistered_1278", no parameter.
  static CATError* CATPartNotRegistered();
  // Warning "KDNMessageUtil.CouldNotCreateCorrespondingPdmNode_1033": /p1.
  static CATError* CouldNotCreateCorrespondingPdmNodeWarning(const CATUnicodeString& usText);
  // Information "KDNMessageUtil.CouldNotCreatePdmObject_1085": /p1 the display
  // name of the class; null when it cannot be found.
  static CATError* CouldNotCreatePdmObject(const CATUnicodeString& usClassName);
  // Information "KDNMessageUtil.CreatePdmFileObjectAndRelateToPart_1086": /p1
  // the display name of the class, /p2 the product's part number ("" for a
  // null product); null when the display name cannot be found.
  static CATError* CreatePdmFileObjectAndRelateToPart(const CATUnicodeString& usClassName,
                                                      const CATIProduct_var& spIProduct);
  // Warning "KDNMessageUtil.CreatingDerived2DFilesFailed_1127": /p1.
  static CATError* CreatingDerived2DFilesFailedWarning(const CATUnicodeString& usText);
  // Warning "KDNMessageUtil.CreationOfDerived2DFileFailed_1120": /p1, /p2 the
  // format of the derived file ("cgm", "pdf").
  static CATError* CreationOfDerived2DFileFailedWarning(const CATUnicodeString& usText,
                                                        const CATUnicodeString& usFormat);
  // Error "KDNMessageUtil.DifferentMainCatiaFileClasses_1027": /p1, /p2, /p3.
  static CATError* DifferentMainCatiaFileClasses(const CATUnicodeString& usText1, const CATUnicodeString& usText2,
                                                 const CATUnicodeString& usText3);
  // Warning "KDNMessageUtil.UpdateReadonlyDrawing_1311": /p1 the drawing's
  // label; null for a null node.
  static CATError* DrawingCannotBeSaved(const KDNIPdmNode_var& spIPdmNodeOnDrawing);
  // Typed "KDNMessageUtil.FileCannotBeUpdated_1267", no parameter.
  static CATError* FileCannotBeUpdated(KDNMessageType iType);
  // Information "KDNMessageUtil.NoBomChildNodesAllowed_1095": /p1, /p2, /p3 the
  // CATIA part numbers of the child products without repeats, joined with the
  // limit; null when a child is no product.
  static CATError* NoBomChildNodesAllowed(const CATUnicodeString& usText1, const CATUnicodeString& usText2,
                                          const CATListValCATBaseUnknown_var& iChildNodes);
  // Information "KDNMessageUtil.NoBomUnderNonBom_1198": /p1 the product's text.
  static CATError* NoBomUnderNonBomInformation(const CATIProduct_var& spIProduct);
  // Warning "KDNMessageUtil.NoUpdateOfReadOnlyFiles_1069": /p1 the modified
  // read-only products joined with the limit.
  static CATError* NoUpdateOfReadOnlyFilesWarning(const CATListValCATUnicodeString& iProducts);
  // Warning "KDNMessageUtil.NoUpdateOnlyReadOnlyFiles_1069": /p1 the texts
  // joined with the limit.
  static CATError* NoUpdateOnlyReadOnlyFilesWarning(const CATListValCATUnicodeString& iTexts);
  // Error "KDNMessageUtil.NodeInBomChangedNoUpdateError_1204": /p1 the
  // product's text, or the PDM node's description; null for a null node.
  static CATError* NodeInBomChangedNoUpdateError(const CATIProduct_var& spIProduct);
  static CATError* NodeInBomChangedNoUpdateError(const KDNIPdmObjNode_var& spIPdmObjNode);
  // Error "KDNMessageUtil.NodeInBomChangedStructureError_1254": /p1 the
  // product's text.
  static CATError* NodeInBomChangedStructureError(const CATIProduct_var& spIProduct);
  // Warning "KDNMessageUtil.NonBomNodeAlreadyInPdm_1196": /p1.
  static CATError* NonBomNodeAlreadyInPdm(const CATUnicodeString& usText);
  // Information "KDNMessageUtil.NonBomNotAllowedWithBomChildren_1232": /p1 the
  // product's text, /p2 the descriptions of the PDM nodes joined with the
  // limit (up to the first node that is no PDM node).
  static CATError* NonBomNotAllowedWithBomChildren(const CATIProduct_var& spIProduct,
                                                   const CATListValCATBaseUnknown_var& iBomChildPdmNodes);
  // Error "KDNMessageUtil.NonBomRootWithoutBomParentError_1194": /p1.
  static CATError* NonBomRootWithoutBomParentError(const CATUnicodeString& usText);
  // Error "KDNMessageUtil.NonBomUnmarkError_1193": /p1.
  static CATError* NonBomUnmarkError(const CATUnicodeString& usText);
  // Information "KDNMessageUtil.NothingToUpdate_1022", no parameter.
  static CATError* NothingToUpdateInformation();
  // Information "KDNMessageUtil.PdmClassNotValidForNodes_1203": /p1 the class,
  // /p2 the part numbers by which the products are linked to PDM (each once,
  // may load a product's document to read it) joined with the limit; null
  // when a product has no link to PDM.
  static CATError* PdmClassNotValidInformation(const CATUnicodeString& usClassName,
                                               const CATListValCATBaseUnknown_var& iProducts);
  // Typed "KDNMessageUtil.PdmUpdateSettingsNotValid_1297", no parameter.
  static CATError* PdmUpdateSettingsNotValid(KDNMessageType iType);
  // Information "KDNMessageUtil.RelatePdmFileObjectToPart_1087": /p1.
  static CATError* RelatePdmFileObjectToPart(const CATUnicodeString& usText);
  // Information "KDNMessageUtil.RemovePdmFileObjectFromPart_1088": /p1.
  static CATError* RemovePdmFileObjectFromPart(const CATUnicodeString& usText);
  // Information "KDNMessageUtil.RemoveSubPartPdmRelation_1090": /p1 the
  // instance name taken from the instance information.
  static CATError* RemoveSubPartPdmRelation(const CATUnicodeString& usInstanceInfo);
  // Information "KDNMessageUtil.RootNodeAsNonBomInfo_1195": /p1.
  static CATError* RootNodeAsNonBomInfo(const CATUnicodeString& usText);
  // Information "KDNMessageUtil.StructureIsModified_1060", no parameter.
  static CATError* StructureIsModified();
  // Warning "KDNMessageUtil.ValidationFailed_1264", no parameter.
  static CATError* StructureNotValid();
  // Error "KDNMessageUtil.TempNodeInStructureNoUpdateError_1049": /p1 the
  // product's text.
  static CATError* TempNodeInStructureNoUpdateError(const CATIProduct_var& spIProduct);
  // Information "KDNMessageUtil.UpdateAttrsNotPossibleObjIsUsed_1164" for more
  // than one attribute, else "KDNMessageUtil.UpdateAttrNotPossibleObjIsUsed_1164":
  // /p1 the attribute names, /p2 the node's description, /p3 the descriptions
  // of the using nodes, both lists joined with the limit 10 (at most 11
  // entries); null when a node is null, no PDM node or has no description.
  static CATError* UpdateAttrsNotPossibleObjIsUsed(const CATListValCATUnicodeString& iAttrNames,
                                                   const KDNIPdmNode_var& spIPdmNode,
                                                   const CATListValCATBaseUnknown_var& iUsingPdmNodes);
  // Error "KDNMessageUtil.UpdateNotPossibleBomRelevantChanges_1091", no
  // parameter.
  static CATError* UpdateNotPossibleBomRelevantChanges();
  // Information "KDNMessageUtil.UpdatePdmCancelled_1035", no parameter.
  static CATError* UpdatePdmCancelledInformation();
  // Error "KDNMessageUtil.UpdatePdmCouldNotBeCompleted_1082", no parameter.
  static CATError* UpdatePdmCouldNotBeCompletedError();
  // Information "KDNMessageUtil.UpdateStillRunning_1200", no parameter.
  static CATError* UpdateStillRunningInformation();

  // ==== synchronising with PDM (KDNMessageUtilSync.cpp) ====
  // Error "KDNMessageUtil.SyncReplyGivesAnotherFile_1565": /p1 the node's
  // file, /p2 the PDM item the synchronisation's answer gave it.
  static CATError* SyncReplyGivesAnotherFile(const CATUnicodeString& usNode, const CATUnicodeString& usItem);
  // Error "KDNMessageUtil.SyncReplyNamesAnotherItem_1576": /p1 the part
  // synchronised, /p2 the PDM item the answer gave one of its nodes (with
  // its type) that is not that node's.
  static CATError* SyncReplyNamesAnotherItem(const CATUnicodeString& usPartNumber, const CATUnicodeString& usItem);
  // Error "KDNMessageUtil.SyncReplySucceededWithErrors_1577": /p1 the part
  // synchronised.
  static CATError* SyncReplySucceededWithErrors(const CATUnicodeString& usPartNumber);
  // Error "KDNMessageUtil.SyncReplyNotTaken_1578": /p1 the part synchronised.
  static CATError* SyncReplyNotTaken(const CATUnicodeString& usPartNumber);
  // Error "KDNMessageUtil.SyncReplyItemNotSent_1583": /p1 the key of the PDM
  // item a record of the answer names, which the answer does not send.
  static CATError* SyncReplyItemNotSent(const CATUnicodeString& usKey);
  // Error "KDNMessageUtil.SyncReplyItemWithoutKey_1584", no parameter: a
  // record of the answer names a PDM item without its key.
  static CATError* SyncReplyItemWithoutKey();
  // Error "KDNMessageUtil.MultiQuantityRelationUnreadable_1759": /p1 the PDM
  // relation, /p2 and /p3 the objects it joins, /p4 the number of its
  // instance names, /p5 their entry, /p6 the number of its matrix indices,
  // /p7 their entry.
  static CATError* MultiQuantityRelationUnreadable(const CATUnicodeString& usRelation, const CATUnicodeString& usLeft,
                                                   const CATUnicodeString& usRight, int iNames,
                                                   const CATUnicodeString& usNamesEntry, int iIndices,
                                                   const CATUnicodeString& usIndicesEntry);
  // Error "KDNMessageUtil.RelationInstanceNameMissing_1760": /p1 the PDM
  // relation, /p2 and /p3 the objects it joins, /p4 the entry of its
  // instance name.
  static CATError* RelationInstanceNameMissing(const CATUnicodeString& usRelation, const CATUnicodeString& usLeft,
                                               const CATUnicodeString& usRight, const CATUnicodeString& usEntry);
  // Warning "KDNMessageUtil.SubPartsKeptInPdm_1761": /p1 the part whose
  // sub-parts the server synchronised, /p2 the instances added, /p3 those
  // removed ("-" for none).
  static CATError* SubPartsKeptInPdm(const CATUnicodeString& usPartNumber, const CATUnicodeString& usAdded,
                                     const CATUnicodeString& usRemoved);
  // Error "KDNMessageUtil.PartWithoutCatiaPartNumber_1762": /p1 the PDM part,
  // /p2 the entry that holds a part's CATIA part number.
  static CATError* PartWithoutCatiaPartNumber(const CATUnicodeString& usPart, const CATUnicodeString& usEntry);
  // Error "KDNMessageUtil.FileWithoutCatiaPartNumber_1893": /p1 the PDM
  // file, /p2 the entry that holds a file's CATIA part number.
  static CATError* FileWithoutCatiaPartNumber(const CATUnicodeString& usFile, const CATUnicodeString& usEntry);
  // Error "KDNMessageUtil.FileWithoutRepresentationType_1894": /p1 the PDM
  // file, /p2 the attribute the session setting "RepTypeAttribute" names.
  static CATError* FileWithoutRepresentationType(const CATUnicodeString& usFile, const CATUnicodeString& usAttribute);
  // CATIA links, broken and ghost links, instances that cannot be matched.

  // Information "KDNMessageUtil.AddInvalidAuxPsnNodeForSync_1093": /p1, /p2,
  // /p3 the texts joined with the limit.
  static CATError* AddInvalidAuxPsnNodeForSync(const CATUnicodeString& usText1, const CATUnicodeString& usText2,
                                               const CATListValCATUnicodeString& iTexts);
  // Information "KDNMessageUtil.CatiaLinkCheckResult_1183", no parameter.
  static CATError* CatiaLinkCheckResultLine();
  // Information "KDNMessageUtil.CatiaLinkStatus1_1186": /p1 the texts joined
  // (all of them), /p2.
  static CATError* CatiaLinkStatusInformation1(const CATListValCATUnicodeString& iTexts, const CATUnicodeString& usText);
  // Information "KDNMessageUtil.CatiaLinkStatus2_1187": as CatiaLinkStatus1.
  static CATError* CatiaLinkStatusInformation2(const CATListValCATUnicodeString& iTexts, const CATUnicodeString& usText);
  // Information "KDNMessageUtil.CatiaLinkStatus3_1188": /p1, /p2 the two lists
  // joined (all entries), /p3.
  static CATError* CatiaLinkStatusInformation3(const CATListValCATUnicodeString& iTexts1,
                                               const CATListValCATUnicodeString& iTexts2,
                                               const CATUnicodeString& usText);
  // Information "KDNMessageUtil.CatiaLinkStatus4_1279": as CatiaLinkStatus1.
  static CATError* CatiaLinkStatusInformation4(const CATListValCATUnicodeString& iTexts, const CATUnicodeString& usText);
  // Information "KDNMessageUtil.CatiaLinkStatus5_1280": as CatiaLinkStatus3.
  static CATError* CatiaLinkStatusInformation5(const CATListValCATUnicodeString& iTexts1,
                                               const CATListValCATUnicodeString& iTexts2,
                                               const CATUnicodeString& usText);
  // Information "KDNMessageUtil.CatiaLinksWillBeCreated_1185": /p1 the
  // descriptions of the PDM nodes joined (all of them).
  static CATError* CatiaLinksWillBeCreatedInformation(const CATListValCATBaseUnknown_var& iPdmNodes);
  // Typed "KDNMessageUtil.ChildNodeIsBrokenLink_1227": /p1 the instance
  // names from the product up to the highest level a PDM window shows as its
  // root (KDNVisUtil::GetPathToRootInstanceNames), each followed by "/", then
  // the product's label; the label alone when no such level is found. Null
  // for a null product.
  static CATError* ChildNodeIsBrokenLink(const CATIProduct_var& spIProductOnChildNode, KDNMessageType iType);
  // Typed "KDNMessageUtil.GetInstanceInformationFailed_1243": /p1 usText2,
  // /p2 usText3, /p3 usText1 (note the order).
  static CATError* GetInstanceInformationFailed(const CATUnicodeString& usText1, const CATUnicodeString& usText2,
                                                const CATUnicodeString& usText3, KDNMessageType iType);
  // Error "KDNMessageUtil.GetReferenceFailed_1236": /p1.
  static CATError* GetReferenceFailed(const CATUnicodeString& usText);
  // Warning "KDNMessageUtil.GhostLinkDetected_1302": /p1, /p2.
  static CATError* GhostLinkDeleted(const CATUnicodeString& usText1, const CATUnicodeString& usText2);
  // Typed "KDNMessageUtil.InconsistencyAtPsnNode_1304": /p1 the product path,
  // /p2 the text.
  static CATError* InconsistencyAtPsnNode(const CATUnicodeString& usProductPath, const CATUnicodeString& usText,
                                          KDNMessageType iType);
  // Typed "KDNMessageUtil.Inst2DCatPrdNoCorrespondingBomInstNames_1239": /p1
  // the instance names joined with the limit.
  static CATError* Inst2DCatPrdNoCorrespondingBomInstNames(const CATListValCATUnicodeString& iInstanceNames,
                                                           KDNMessageType iType);
  // Typed "KDNMessageUtil.InstNameOccursMoreThanOnceThereforeNoLink_1229": /p1
  // the instance name.
  static CATError* InstNameOccursMoreThanOnceThereforeNoLink(const CATUnicodeString& usInstanceName,
                                                             KDNMessageType iType);
  // Warning "KDNMessageUtil.InstanceNameOccursMoreThanOnce_1023": /p1, /p2.
  static CATError* InstanceNameOccursMoreThanOnce(const CATUnicodeString& usText1, const CATUnicodeString& usText2);
  // Information "KDNMessageUtil.NoCatiaLinks_1184", no parameter.
  static CATError* NoCatiaLinksInformation();
  // Error "KDNMessageUtil.PsnStructureNotValidForSynchronize_1092", no
  // parameter.
  static CATError* PsnStructureNotValidForSynchronize();
  // Information "KDNMessageUtil.RefreshPsnNode1_1072": /p1 the instance's
  // parent part number, "/" and its instance name, /p2 the text, /p3 the file
  // name of the root product's document. The list form: with two or more
  // texts "KDNMessageUtil.RefreshPsnNode2_1073" and /p2 the texts joined with
  // the limit; with one, that text; with none, "-". Null for a product that is
  // no instance or whose root has no product data.
  static CATError* RefreshPsnNode(const CATIProduct_var& spIProduct, const CATListValCATUnicodeString& iTexts);
  static CATError* RefreshPsnNode(const CATIProduct_var& spIProduct, const CATUnicodeString& usText);
  // Warning "KDNMessageUtil.PsnNodeNotLinked_1471": /p1 the product, /p2 the
  // tree node, /p3 the reason (the error's message; "-" without one).
  static CATError* PsnNodeNotLinkedWarning(const CATIProduct_var& spIProduct, const KDNIRepNode_var& spIRepNode,
                                           const CATUnicodeString& usReason);
  // Error "KDNMessageUtil.SyncStructureTooDeep_1472": /p1 the deepest
  // nesting allowed, /p2 the product where it was passed.
  static CATError* SyncStructureTooDeep(int iMaxDepth, const CATIProduct_var& spIProduct);
  // Error "KDNMessageUtil.SyncStructureCycle_1473": /p1 the product whose
  // reference stands above itself in the walk.
  static CATError* SyncStructureCycle(const CATIProduct_var& spIProduct);
  // Error "KDNMessageUtil.SyncDialogNotOpened": /p1 the part whose
  // synchronisation asked for a dialog that could not be opened.
  static CATError* SyncDialogNotOpened(const CATUnicodeString& usPartNumber);
  // Error "KDNMessageUtil.FileNameFromPdmNotAllowed_1441": /p1 the name from
  // PDM that the synchronisation refused as a file name of the exchange
  // folder.
  static CATError* FileNameFromPdmNotAllowed(const CATUnicodeString& usFileName);
  // Warning "KDNMessageUtil.ExMapFileIsNotPdmDocument_1442": /p1 the file
  // name, /p2 the part number of its document, /p3 the part number PDM
  // describes.
  static CATError* ExMapFileIsNotPdmDocument(const CATUnicodeString& usFileName,
                                             const CATUnicodeString& usFilePartNumber,
                                             const CATUnicodeString& usPdmPartNumber);
  // Information "KDNMessageUtil.ReplacePsnNode_1076": /p1 the instance name,
  // /p2 the parent's part number (usText is not shown); null for a product
  // that is no instance.
  static CATError* ReplacePsnNode(const CATIProduct_var& spIProduct, const CATUnicodeString& usText);
  // Typed "KDNMessageUtil.SetSyncInfoWrongNodeSelection_1221", no parameter.
  static CATError* SetSyncInfoWrongNodeSelection(KDNMessageType iType);
  // Error "KDNMessageUtil.SetSyncInfoNeedsTwoRows_1751": /p1 the number of
  // rows of the set-sync-info dialog (the values are pairs of two rows).
  static CATError* SetSyncInfoNeedsTwoRowsError(int iRows);
  // Error "KDNMessageUtil.SetSyncInfoNeitherBomNorNonBom_1752", no parameter:
  // the selected product is neither a BOM nor a non-BOM node.
  static CATError* SetSyncInfoNeitherBomNorNonBomError();
  // Error "KDNMessageUtil.SetSyncInfoNotForThisObject_1753", no parameter:
  // the PDM object's class does not take synchronisation information.
  static CATError* SetSyncInfoNotForThisObjectError();
  // Error "KDNMessageUtil.SetSyncInfoAlreadySet_1754", no parameter: the
  // product holds synchronisation information already, which is kept.
  static CATError* SetSyncInfoAlreadySetError();
  // Information "KDNMessageUtil.SynchronizedStructureCancelled_1158", no
  // parameter.
  static CATError* SynchronizedStructureCancelledInformation();

  // ==== duplicating structures (KDNMessageUtilDuplicate.cpp) ====
  // What cannot be duplicated, and the new part numbers.

  // Information "KDNMessageUtil.CanNotDuplicateLoadFirst_1163": /p1 the node's
  // label ("<NULL_var>" for a null node).
  static CATError* CanNotDuplicateLoadFirstInformation(const KDNIPdmObjNode_var& spIPdmObjNode);
  // Error "KDNMessageUtil.DuplicatStructureBomInNonBom_1261", no parameter.
  static CATError* DuplicatStructureBomInNonBom();
  // Warning "KDNMessageUtil.DuplicateDrawingsNotDownloaded_1651": /p1 the
  // drawings' file names joined with the limit: drawings asked for that stay
  // out of the duplication because their files could not be downloaded.
  static CATError* DuplicateDrawingsNotDownloaded(const CATListValCATUnicodeString& iDrawings);
  // Warning "KDNMessageUtil.DuplicateDrawingsNotFound_1652": /p1 the product
  // whose related drawings could not be found; it is duplicated without them.
  static CATError* DuplicateDrawingsNotFound(const CATUnicodeString& usProduct);
  // Information "KDNMessageUtil.DuplicateDeleteLockedCannotDeleted_1244", no
  // parameter.
  static CATError* DuplicateDeleteLockedCannotDeleted();
  // Information "KDNMessageUtil.DuplicateStrucOnlyInFileStrucMode_1213", no
  // parameter.
  static CATError* DuplicateStrucOnlyInFileStrucModeInformation();
  // Information "KDNMessageUtil.DuplicateStructureAlreadyExists_1217": /p1 the
  // names joined with the limit.
  static CATError* DuplicateStructureAlreadyExists(const CATListValCATUnicodeString& iNames);
  // Information "KDNMessageUtil.DuplicateStructureInvalidCharacters_1249",
  // "...NewNumberNotUniq_1218", "...NewPartnumberEmpty_1215",
  // "...PartnumberNotChanged_1216", "...PartnumberTooLong_1248": /p1 the part
  // number concerned.
  static CATError* DuplicateStructureInvalidCharacters(const CATUnicodeString& usPartNumber);
  static CATError* DuplicateStructureNewNumberNotUniq(const CATUnicodeString& usPartNumber);
  static CATError* DuplicateStructureNewPartnumberEmpty(const CATUnicodeString& usPartNumber);
  static CATError* DuplicateStructurePartnumberNotChanged(const CATUnicodeString& usPartNumber);
  static CATError* DuplicateStructurePartnumberTooLong(const CATUnicodeString& usPartNumber);
  // Information "KDNMessageUtil.DuplicateStructureFileNameTaken_1210": /p1
  // the file names the new part numbers would give and what already has them,
  // one per line.
  static CATError* DuplicateStructureFileNameTaken(const CATListValCATUnicodeString& iClashes);
  // Error "KDNMessageUtil.CopyStructureRenameFailed_1233", no parameter.
  static CATError* CopyStructureRenameFailed();
  // Error "KDNMessageUtil.CopyStructureOpenRenamedDocumentFailed_1234": /p1 the
  // document's full path.
  static CATError* CopyStructureOpenRenamedDocumentFailed(const CATUnicodeString& usPath);
  // Information "KDNMessageUtil.CopyStructureSuccess_1235", no parameter.
  static CATError* CopyStructureSuccess();
  // Error "KDNMessageUtil.CopyStructureRenameUnfinished_1396": /p1 the rename
  // tool's exit code.
  static CATError* CopyStructureRenameUnfinished(const CATUnicodeString& usExitCode);
  // Error "KDNMessageUtil.CopyStructureLeftOverRemoved_1397": /p1 the full
  // path of a renamed document a rename run that did not finish had left.
  static CATError* CopyStructureLeftOverRemoved(const CATUnicodeString& usPath);
  // Warning "KDNMessageUtil.DuplicateSupersededNotLocked_1175": /p1.
  static CATError* DuplicateSupersededObjNotLockedWarning(const CATUnicodeString& usText);
  // Information "KDNMessageUtil.NoDuplicateContainsNonBomStruc_1214": /p1 the
  // node's label ("<NULL_var>" for a null node).
  static CATError* NoDuplicateContainsNonBomStrucInformation(const KDNIPdmObjNode_var& spIPdmObjNode);
  // Information "KDNMessageUtil.NoDuplicateFileNotExistingInPdm_1143": /p1 the
  // product's label, or the document's file name (the storage name after its
  // last separator); null for a null product or document.
  static CATError* NoDuplicateFileNotExistingInPdmInformation(const CATIProduct_var& spIProduct);
  static CATError* NoDuplicateFileNotExistingInPdmInformation(const CATDocument* pDocument);
  // Information "KDNMessageUtil.NoDuplicateNotLoadedFromPdm_1144": as
  // NoDuplicateFileNotExistingInPdmInformation.
  static CATError* NoDuplicateNotLoadedFromPdmInformation(const CATIProduct_var& spIProduct);
  static CATError* NoDuplicateNotLoadedFromPdmInformation(const CATDocument* pDocument);

  // ==== the CATIA side (KDNMessageUtilCatia.cpp) ====
  // Windows and highlighting, inserting, instance names and positions, contexts and multishapes.

  // Information "KDNMessageUtil.CgrOnlyInsert_1258", no parameter.
  static CATError* CgrOnlyInsert();
  // Information "KDNMessageUtil.CloseCatiaDocumentWindowInformation_1169": /p1
  // the product's part number.
  static CATError* CloseCatiaDocumentWindowInformation(const CATIProduct_var& spIProduct);
  // Information "KDNMessageUtil.CloseCatiaDocumentWindows_1162": /p1 the
  // window names joined with the limit.
  static CATError* CloseCatiaDocumentWindowsInformation(const CATListValCATUnicodeString& iWindowNames);
  // Error "KDNMessageUtil.CouldNotSetInstanceName_1030": /p1 the instance name.
  static CATError* CouldNotSetInstanceNameError(const CATUnicodeString& usInstanceName);
  // Typed "KDNMessageUtil.CouldNotSetPosition_1228", no parameter.
  static CATError* CouldNotSetPosition(KDNMessageType iType);
  // Warning "KDNMessageUtil.BomPositionNotComparable_1841": /p1 the instance
  // name, /p2 the matrix attribute the instance's relation or its BOM
  // instance lacks.
  static CATError* BomPositionNotComparableWarning(const CATUnicodeString& usInstanceName,
                                                   const CATUnicodeString& usAttrName);
  // Information "KDNMessageUtil.ProductDocumentClosed_1857": /p1 the
  // product (its instance name, or the part number of a root) whose
  // document was closed while a dialog that changes it was open.
  static CATError* ProductDocumentClosedInformation(const CATUnicodeString& usProduct);
  // Information "KDNMessageUtil.CreateInContextNotPossibleForNonBom_1230", no
  // parameter.
  static CATError* CreateInContextNotPossibleForNonBom();
  // Typed "KDNMessageUtil.CreateMultishapeContextReadOnly_1285": /p1 the label
  // of the context node.
  static CATError* CreateMultishapeContextReadOnly(const CATUnicodeString& usContextLabel, KDNMessageType iType);
  // Information "KDNMessageUtil.NoKdnWindowForHighlight_1064", no parameter.
  static CATError* DidNotFindCorrespondingKdnWindowForHighlight();
  // Information "KDNMessageUtil.NoCorrespondingNodesForHighlight_1065": /p1 the
  // window's name.
  static CATError* DidNotFindCorrespondingNodesInWindow(const CATUnicodeString& usWindowName);
  // Information "KDNMessageUtil.NoPsnWindowForHighlight_1063", no parameter.
  static CATError* DidNotFindCorrespondingPsnWindowForHighlight();
  // Information "KDNMessageUtil.HighlightOnlyForProductStructures_1070": /p1
  // the texts joined with the limit.
  static CATError* HighlightOnlyForProductStructures(const CATListValCATUnicodeString& iTexts);
  // Information "KDNMessageUtil.HighlightedCorrespondingNodes_1066": /p1.
  static CATError* HighlightedCorrespondingNodesInWindow(const CATUnicodeString& usText);
  // Warning "KDNMessageUtil.InstanceNameAlreadyInUseWarning_1040": /p1 the
  // instance name.
  static CATError* InstanceNameAlreadyInUseWarning(const CATUnicodeString& usInstanceName);
  // Typed "KDNMessageUtil.MultishapeMaxLevelExceeded_1269": /p1 the levels
  // found, /p2 the maximum (decimal).
  static CATError* MultishapeMaxLevelExceeded(int iLevels, int iMaxLevels, KDNMessageType iType);
  // Error "KDNMessageUtil.NewInstanceOfMultishapeNotSupported_1282": /p1 the
  // product's text.
  static CATError* NewInstanceOfMultishapeNotSupported(const CATIProduct_var& spIProduct);
  // Information "KDNMessageUtil.NoCatPartIsActiveWindow_1277", no parameter.
  static CATError* NoCatPartIsActiveWindowInformation();
  // Information "KDNMessageUtil.NoCatPartOrDrawingIsActiveWindow_1165", no
  // parameter.
  static CATError* NoCatPartOrDrawingIsActiveWindowInformation();
  // Information "KDNMessageUtil.NoExisting2DProduct_1223": /p1 the product's
  // label; null for a null product.
  static CATError* NoExisting2DProduct(const CATIProduct_var& spIProduct);
  // Information "KDNMessageUtil.Another2DProductIsMarked_1795": /p1 the
  // label of the product the session holds as its 2D product; null for a
  // null product.
  static CATError* Another2DProductIsMarked(const CATIProduct_var& spIProductOn2DCatProduct);
  // Typed "KDNMessageUtil.NoMultishapeNodeAllowedAsContext_1268", no parameter.
  static CATError* NoMultishapeNodeAllowedAsContext(KDNMessageType iType);
  // Warning "KDNMessageUtil.NoWindowForCatalog_1251", no parameter.
  static CATError* NoWindowForCatalog();
  // Error "KDNMessageUtil.NotAllMultishapeInstancesDeleted_1283": /p1, /p2.
  static CATError* NotAllMultishapeInstancesDeleted(const CATUnicodeString& usText1, const CATUnicodeString& usText2);
  // Warning "KDNMessageUtil.PartNumberAlreadyExistsInStructure_1083": /p1 the
  // document's file name (its storage name after the last separator), /p2 the
  // part number.
  static CATError* PartNumberAlreadyExistsWarning(const CATDocument& iDocument, const CATUnicodeString& usPartNumber);
  // Information "KDNMessageUtil.PartNumberAttributeContainsOldValue_1208": /p1,
  // /p2.
  static CATError* PartNumberAttributeContainsOldValueInformation(const CATUnicodeString& usText1,
                                                                  const CATUnicodeString& usText2);
  // Information "KDNMessageUtil.PartNumberContainsInvalidCharactersInfo_1099":
  // /p1 the part number.
  static CATError* PartNumberContainsInvalidCharactersInformation(const CATUnicodeString& usPartNumber);
  // Warning "KDNMessageUtil.PartNumberEqualToParentPartNumber_1104": /p1, /p2.
  static CATError* PartNumberEqualToParentPartNumberWarning(const CATUnicodeString& usText1,
                                                            const CATUnicodeString& usText2);
  // Error "KDNMessageUtil.PartNumberNotSupported_1192": /p1 the part number.
  static CATError* PartNumberNotSupported(const CATUnicodeString& usPartNumber);
  // Typed "KDNMessageUtil.ProblemWithPsnNode_1300": /p1.
  static CATError* ProblemWithPsnNode(const CATUnicodeString& usText, KDNMessageType iType);
  // Error "KDNMessageUtil.PsnEmbeddedComponentNotSupported_1050": /p1 the type
  // of the product's feature object, /p2 the product's text; null for a
  // product without a feature object.
  static CATError* PsnEmbeddedComponentNotSupported(const CATIProduct_var& spIProduct);
  // Warning "KDNMessageUtil.PsnNodeHasNoShapeRep_1051": /p1 the product's text
  // (the part number alone for a reference); null for a null product.
  static CATError* PsnNodeHasNoShapeRep(const CATIProduct_var& spIProduct);
  // Error "KDNMessageUtil.RepAtCATProductDetected_1263": /p1 usText2, /p2
  // usText1 (note the order).
  static CATError* RepAtCATProductDetected(const CATUnicodeString& usText1, const CATUnicodeString& usText2);
  // Typed "KDNMessageUtil.SelectedCATPartAlreadyMultishape_1284", no
  // parameter.
  static CATError* SelectedCATPartAlreadyMultishape(KDNMessageType iType);
  // Typed "KDNMessageUtil.TwoPartsHaveSameInstanceNames_1237": /p1, /p2 the
  // labels of the two products.
  static CATError* TwoPartsHaveSameInstanceNames(const CATIProduct_var& spIProduct1,
                                                 const CATIProduct_var& spIProduct2, KDNMessageType iType);
  // Error "KDNMessageUtil.WrongRepType_1276": /p1, /p2.
  static CATError* WrongRepType(const CATUnicodeString& usText1, const CATUnicodeString& usText2);

  // ==== design tables (KDNMessageUtilDesignTables.cpp) ====

  // Error "KDNMessageUtil.CouldNotUploadModifiedDesignTables_1177", no
  // parameter.
  static CATError* CouldNotUploadModifiedDesignTables();
  // Error "KDNMessageUtil.DesignTableFileDoesNotExist_1124": /p1 the label of
  // the owning product ("" when the owner is no product), /p2 the path of the
  // design-table file.
  static CATError* DesignTableFileDoesNotExist(const CATUnicodeString& usProductLabel,
                                               const CATUnicodeString& usFilePath);
  // Error "KDNMessageUtil.DesignTableFileOpen_1252": /p1, /p2.
  static CATError* DesignTableFileOpen(const CATUnicodeString& usText1, const CATUnicodeString& usText2);
  // Error "KDNMessageUtil.DesigntableDifferentTableWithSameNameExists_1211":
  // /p1 the text, /p2 the description of the design-table file's PDM node;
  // null for a null node or a node without description.
  static CATError* DesigntableDifferentTableWithSameNameExists(const CATUnicodeString& usText,
                                                               const KDNIPdmNode_var& spIPdmNode);
  // Error "KDNMessageUtil.DuplicateDesignTable_1123": /p1 the shared file name,
  // /p2, /p3 the files of the two tables, /p4 the product's label (note the
  // order).
  static CATError* DuplicateDesignTableError(const CATUnicodeString& usProductLabel,
                                             const CATUnicodeString& usSharedFileName,
                                             const CATUnicodeString& usTableFile1,
                                             const CATUnicodeString& usTableFile2);
  // Error "KDNMessageUtil.MultipleDesignTablesDetected_1288": /p1.
  static CATError* MultipleDesignTablesDetected(const CATUnicodeString& usText);
  // Warning "KDNMessageUtil.DesignTableWithoutPartNumber_1547": /p1 the
  // description of the PDM design-table object, /p2 the name of the
  // part-number attribute; null for a null node.
  static CATError* DesignTableWithoutPartNumber(const KDNIPdmNode_var& spIPdmNode,
                                                const CATUnicodeString& usPartNumberAttr);
  // Warning "KDNMessageUtil.DesignTableWithoutFile_1548": /p1 the description
  // of the PDM design-table object; null for a null node.
  static CATError* DesignTableWithoutFile(const KDNIPdmNode_var& spIPdmNode);

  // ==== files (KDNMessageUtilFiles.cpp) ====
  // Exchange folder, file names, file transfer program, programs that cannot be started, outdated files,
  // structure archive.

  // Error "KDNMessageUtil.CannotSaveInExMapExistingFile_1178": /p1, /p2.
  static CATError* CannotSaveInExMapExistingFileError(const CATUnicodeString& usText1,
                                                      const CATUnicodeString& usText2);
  // Errors of the file-transfer program, no parameter:
  // "KDNMessageUtil.ClientFileTransceiverCallFailed_1113",
  // "...CftJarPathNotFoundProblem_1115", "...DownloadProblem_1109",
  // "...InitProblem_1106", "...JavaPathNotFoundProblem_1114",
  // "...LoginProblem_1107", "...LogoutProblem_1108", "...UnknownProblem_1111",
  // "...UploadProblem_1110".
  static CATError* ClientFileTransceiverCallFailed();
  static CATError* ClientFileTransceiverCftJarPathNotFoundProblem();
  static CATError* ClientFileTransceiverDownloadProblem();
  static CATError* ClientFileTransceiverInitProblem();
  static CATError* ClientFileTransceiverJavaPathNotFoundProblem();
  static CATError* ClientFileTransceiverLoginProblem();
  static CATError* ClientFileTransceiverLogoutProblem();
  static CATError* ClientFileTransceiverUnknownProblem();
  static CATError* ClientFileTransceiverUploadProblem();
  // Error "KDNMessageUtil.FileListDeleteBackupFailed_1021": /p1 the files
  // joined with the limit.
  static CATError* DeleteBackupFileError(const CATListValCATUnicodeString& iFileNames);
  // Information "KDNMessageUtil.DocumentInSessionNotInExMap_1148": /p1 the
  // file name of the document.
  static CATError* DocumentInSessionNotInExMapInformation(const CATUnicodeString& usFileName);
  // Error "KDNMessageUtil.FailedToUploadNewFile_1253", no parameter.
  static CATError* FailedToUploadNewFile();
  // Warning "KDNMessageUtil.FileAlreadyExistsInExMapError_1077": /p1 the file.
  static CATError* FileAlreadyExistsInExMapError(const CATUnicodeString& usFileName);
  // Error "KDNMessageUtil.FileCannotBeOpened_1018": /p1 the file.
  static CATError* FileCanNotBeOpenedError(const CATUnicodeString& usFileName);
  // Error "KDNMessageUtil.FileListDownloadFailed_1016": /p1 the file names
  // joined with the limit.
  static CATError* FileDownloadError(const CATListValCATUnicodeString& iFileNames);
  // Information "KDNMessageUtil.FileIsModified_1182": /p1 the document's file
  // path.
  static CATError* FileIsModifiedInformation(const CATUnicodeString& usFilePath);
  // Information "KDNMessageUtil.FileNameContainsInvalidCharactersInfo_1100":
  // /p1 the file name.
  static CATError* FileNameContainsInvalidCharactersInformation(const CATUnicodeString& usFileName);
  // Error "KDNMessageUtil.FileNotFound_1176": /p1 the file path.
  static CATError* FileNotFoundError(const CATUnicodeString& iFilePath);
  // Error "KDNMessageUtil.FileNotWritten": /p1 the file path, /p2 the
  // system's reason.
  static CATError* FileNotWrittenError(const CATUnicodeString& iFilePath, const CATUnicodeString& usReason);
  // Warning "KDNMessageUtil.FileOutdatedAndLocked_1152": /p1 the node's text
  // ("<NULL_var>" for a null node).
  static CATError* FileOutdatedAndLockedWarning(const KDNIPdmNode_var& spIPdmNode);
  // Error "KDNMessageUtil.FileOutdatedLockNotAllowed_1151": /p1 the node's
  // text ("<NULL_var>" for a null node).
  static CATError* FileOutdatedLockNotAllowedError(const KDNIPdmNode_var& spIPdmNode);
  // Error "KDNMessageUtil.FileUploadFailed_1017": /p1 the file name.
  static CATError* FileUploadError(const CATUnicodeString& usFileName);
  // Error "KDNMessageUtil.InvalidCatiaFileTypeOrExtension_1262": /p1, /p2.
  static CATError* InvalidCatiaFileTypeOrExtension(const CATUnicodeString& usText1, const CATUnicodeString& usText2);
  // Warning "KDNMessageUtil.InvalidFileNameHasBeenChangedByCATIA_1084": /p1,
  // /p2.
  static CATError* InvalidFileNameHasBeenChanged(const CATUnicodeString& usText1, const CATUnicodeString& usText2);
  // Error "KDNMessageUtil.NoFileAccess_1055": /p1 the path of the file that
  // could not be written.
  static CATError* NoFileAccessError(const CATUnicodeString& iFilePath);
  // Error "KDNMessageUtil.RvqArchiveCommandFailed_1074": /p1 the command line
  // of the archive tool, /p2 its exit code, /p3 the system error number (both
  // in decimal).
  static CATError* RvqArchiveCommandFailed(const CATUnicodeString& usCommandLine, int iExitCode, int iErrorNumber);
  // Error "KDNMessageUtil.RvqArchiveContentUsedInStructure_1190": /p1 usText2,
  // /p2 usText1 (note the order).
  static CATError* RvqArchiveContentUsedInStructure(const CATUnicodeString& usText1, const CATUnicodeString& usText2);
  // Error "KDNMessageUtil.StructureFileCorrupted_1053": /p1, /p2.
  static CATError* RvqArchiveStructureFileCorrupted(const CATUnicodeString& usText1, const CATUnicodeString& usText2);
  // Typed "KDNMessageUtil.OnlyFilesOfThisTypeAllowed_1265": /p1 the file type.
  static CATError* OnlyFilesOfThisTypeAllowed(const CATUnicodeString& usFileType, KDNMessageType iType);
  // Typed "KDNMessageUtil.PdmObjectDoesNotContainFile_1128": /p1, /p2, /p3.
  static CATError* PdmObjectDoesNotContainFileMessage(const CATUnicodeString& usText1, const CATUnicodeString& usText2,
                                                      const CATUnicodeString& usText3, KDNMessageType iType);
  // Error "KDNMessageUtil.PlmObjectUsedInRvqArchive_1191": /p1, /p2, /p3.
  static CATError* PlmObjectUsedInRvqArchive(const CATUnicodeString& usText1, const CATUnicodeString& usText2,
                                             const CATUnicodeString& usText3);
  // Information "KDNMessageUtil.ProcessCreationFailed_1105", no parameter: a
  // program could not be started.
  static CATError* ProcessCreationFailed();
  // Error "KDNMessageUtil.RepeatedlyOccurringFilenames_1308": /p1 the file
  // names joined with the limit.
  static CATError* RepeatedlyOccurringFilenames(const CATListValCATUnicodeString& iFileNames);
  // Error "KDNMessageUtil.FileListRestoreBackupFailed_1020": /p1 the files
  // joined with the limit.
  static CATError* RestoreBackupFileError(const CATListValCATUnicodeString& iFileNames);
  // Error "KDNMessageUtil.TemplateFileNotFound_1133": /p1 the template file.
  static CATError* TemplateFileNotFoundError(const CATUnicodeString& usFileName);

  // ==== external programs (KDNMessageUtilPrograms.cpp) ====
  // Programs that could not be started, did not end in time or whose end could not be read.

  // Error "KDNMessageUtil.ProgramNotStarted_1401": /p1 the program, /p2 the
  // system's reason.
  static CATError* ProgramNotStartedError(const CATUnicodeString& usProgram, const CATUnicodeString& usReason);
  // Error "KDNMessageUtil.ProgramTimedOut_1402": /p1 the program, /p2 the time
  // it was given, in seconds (decimal).
  static CATError* ProgramTimedOutError(const CATUnicodeString& usProgram, int iSeconds);
  // Error "KDNMessageUtil.ProgramExitCodeUnknown_1403": /p1 the program.
  static CATError* ProgramExitCodeUnknownError(const CATUnicodeString& usProgram);
  // Error "KDNMessageUtil.ProgramEndedBySignal_1404": /p1 the program, /p2 the
  // signal's number (decimal).
  static CATError* ProgramEndedBySignalError(const CATUnicodeString& usProgram, int iSignal);
  // The requests below name their action (usAction, the name the request
  // was given: "Query", "upload", ...) in the words the catalogue gives it.
  // Error "KDNMessageUtil.AsyncRequestWithoutAnswer_1474": /p1 the request,
  // /p2 the program's exit code (decimal).
  static CATError* AsyncRequestWithoutAnswerError(const CATUnicodeString& usAction, unsigned long iExitCode);
  // Information "KDNMessageUtil.AsyncRequestCancelled_1475": /p1 the request.
  static CATError* AsyncRequestCancelledMessage(const CATUnicodeString& usAction);
  // Error "KDNMessageUtil.AsyncRequestTimedOut_1476": /p1 the request, /p2 the
  // time its program was given, in seconds (decimal).
  static CATError* AsyncRequestTimedOutError(const CATUnicodeString& usAction, int iSeconds);

  // ==== schema model (KDNMessageUtilSchema.cpp) ====

  // Error "KDNMessageUtil.ColorStringNotSupportedError_1226": /p1 the colour
  // name.
  static CATError* ColorStringNotSupportedError(const CATUnicodeString& iColor);
  // Warning "KDNMessageUtil.ExMapDirDoesNotExist_1015": /p1 the folder.
  static CATError* ExMapDirDoesNotExistWarning(const CATUnicodeString& iDirPath);
  // Warning "KDNMessageUtil.ExMapDirPathEndsWithSeparator_1036": /p1 the folder.
  static CATError* ExMapDirPathEndsWithSeparator(const CATUnicodeString& iDirPath);
  // Error "KDNMessageUtil.FileDoesNotExist_1150": /p1 the path.
  static CATError* FileDoesNotExist(const CATUnicodeString& iFilePath);
  // Error "KDNMessageUtil.MultiLevelExpandParallelRequests_1421": /p1 the
  // value of "parallelRequests" of "multiLevelExpand" (decimal), which is
  // not 1.
  static CATError* MultiLevelExpandParallelRequestsError(int iParallelRequests);
  // Error "KDNMessageUtil.NoStandardPartDirectorySet_1180", no parameter.
  static CATError* NoStandardPartDirectorySetError();
  // Error "KDNMessageUtil.SchemaInitError_1129": /p1 why the schema could not
  // be read (may be empty).
  static CATError* SchemaInitError(const CATUnicodeString& iText);
  // Error "KDNMessageUtil.XmlElementMissing_1006": /p1 the name of the missing
  // element, attribute or entry.
  static CATError* XmlElementMissingError(const CATUnicodeString& iName);

  // ==== what a site does not configure (KDNMessageUtilSite.cpp) ====

  // Error "KDNMessageUtil.SessionSettingMissing_1630": /p1 the session
  // setting the PDM server does not give the session, which a command needs.
  static CATError* SessionSettingMissing(const CATUnicodeString& usSettingName);
  // Error "KDNMessageUtil.SchemaFormMissing_1631": /p1 the class, /p2 the
  // form the schema does not give it.
  static CATError* SchemaFormMissing(const CATUnicodeString& usClassName, const CATUnicodeString& usFormName);
  // Error "KDNMessageUtil.SchemaWidgetTypeUnknown_1686": /p1 the form, /p2
  // its field, /p3 the widget type the schema gives the field, which no
  // widget is made for.
  static CATError* SchemaWidgetTypeUnknown(const CATUnicodeString& usFormName, const CATUnicodeString& usFieldName,
                                           const CATUnicodeString& usWidgetType);
  // Error "KDNMessageUtil.SchemaValueMissing_1632": /p1 the kind of element
  // of the schema (its tag), /p2 its name, /p3 the attribute it must give
  // and does not; for an element without a name (usElementName empty)
  // "KDNMessageUtil.SchemaValueMissing_1633": /p1 the kind, /p2 the
  // attribute.
  static CATError* SchemaValueMissing(const CATUnicodeString& usElement, const CATUnicodeString& usElementName,
                                      const CATUnicodeString& usAttribute);
  // Error "KDNMessageUtil.LocalWorkspaceTooManyColumns_1670": /p1 the
  // columns the local-workspace list view names, /p2 the most the local
  // workspace shows.
  static CATError* LocalWorkspaceTooManyColumns(int iColumns, int iMaxColumns);

  // ==== schema's element classes (KDNMessageUtilSchemaElements.cpp) ====

  // "KDNMessageUtil.AsyncPdmRequestIsRunning_1290", no parameter: an
  // information, a warning or (for any other type) an error.
  static CATError* AsyncPdmRequestIsRunning(KDNMessageType iType);
  // Information "KDNMessageUtil.CouldNotFindFittingPdmTree_1067": /p1 the part
  // type, /p2 the class.
  static CATError* CouldNotFindFittingPdmTree(const CATUnicodeString& iPartType, const CATUnicodeString& iClass);
  // Error "KDNMessageUtil.CustomContextActionDefinedMoreThanOnce_1197": /p1 the
  // action, /p2 the node type.
  static CATError* CustomContextActionDefinedMoreThanOnceError(const CATUnicodeString& iActionName,
                                                               const CATUnicodeString& iNodeName);
  // Warning "KDNMessageUtil.NoMainCatiaFileClassDefined_1026": /p1 the part
  // class.
  static CATError* NoMainCatiaFileClassDefinedWarning(const CATUnicodeString& iPartClass);

  // ==== typed messages, server messages, invocation errors (KDNMessageUtilScheme.cpp) ====

  // TRUE when the error recorded as the last error for hr was made with the
  // message identifier usMessageId (whole string, case-sensitive); FALSE when
  // none is recorded.
  static CATBoolean ErrorHasMessageId(HRESULT hr, const CATUnicodeString& usMessageId);

  // A message sent by the PDM server: type 1 an information
  // "KDNMessageUtil.InformationFromPdm_1079", type 2 a warning
  // "KDNMessageUtil.WarningFromPdm_1080", any other an error
  // "KDNMessageUtil.ErrorFromPdm_1081"; /p1 the server's text unchanged.
  static CATError* MessageFromPdm(const KDNPdmMessage& iPdmMessage);

  // Lists the "pdmMessage" elements of a server response in the information
  // list (batch mode: the process state's message lists). bAddDuplicates lists
  // a text although it is listed already (interactive only); bSkipInformation
  // leaves information messages out.
  static HRESULT AddMessagesFromPdmToInfoListDialog(const CATIDOMDocument_var& spIDOMDocument,
                                                    CATBoolean bAddDuplicates, CATBoolean bSkipInformation);
  // The same for the response as text (not null, not empty).
  static HRESULT AddMessagesFromPdmToInfoListDialog(const CATUnicodeString* pusXmlResponseString,
                                                    CATBoolean bAddDuplicates, CATBoolean bSkipInformation);

  // Error "KDNMessageUtil.InvokeError_1068" of a failed call of the SOAP
  // client: /p1 usText1, /p2 usText2, /p3 the catalogue text of usErrorId (or
  // usErrorId itself), followed by ": " and usErrorDetail ("@EOL@" turned into
  // line breaks) when the detail is not empty. usText3 is not used. With
  // bAddToSoapResponseErrors the message text is also listed among the SOAP
  // response errors of the information list (never for "SESSION_TIMEOUT",
  // not in batch mode); the error is returned even when it cannot be listed.
  static CATError* InvokeError(const CATUnicodeString& usText1, const CATUnicodeString& usText2,
                               const CATUnicodeString& usText3, const CATUnicodeString& usErrorId,
                               const CATUnicodeString& usErrorDetail, CATBoolean bAddToSoapResponseErrors);

  // ==== faults of the PDM server (KDNMessageUtilServerFaults.cpp) ====

  // Error "KDNMessageUtil.XmlResponse_1004", or usKey when it is not empty:
  // /p1 the catalogue text whose key is the fault string (the fault string
  // itself when there is none); with bAppendFaultCode the first line of the
  // fault code replaces that text when it contains it, else follows it after
  // ": ". The fault detail is only traced.
  static CATError* XmlResponseError(const CATUnicodeString& usFaultCode, const CATUnicodeString& usFaultString,
                                    const CATUnicodeString& usFaultDetail, unsigned char bAppendFaultCode,
                                    const CATUnicodeString& usKey);
  // Information "KDNMessageUtil.Timeout_1005", no parameter, with the
  // information text "SESSION_TIMEOUT": the PDM session has expired.
  static CATError* TimeoutInformation();

  // ==== texts of nodes for message parameters (KDNMessageUtilNodeTexts.cpp) ====

  // The descriptions of the PDM nodes, in order; the walk ends at the first
  // node that is no PDM node (the texts so far stay). Fails only for a null
  // output list.
  static HRESULT PdmNodesToStrings(const CATListValCATBaseUnknown_var& iNodes, CATListValCATUnicodeString* pNodeStrings);
  // The descriptions of the PDM nodes behind PDM-window tree nodes; one tree
  // node without a PDM node leaves the output untouched. Fails only for a null
  // output list.
  static HRESULT RepNodesToStrings(const CATListValCATBaseUnknown_var& iRepNodes,
                                   CATListValCATUnicodeString* pNodeStrings);
  // The product's part number, with bWithInstanceName followed by " ( ", its
  // instance name as its product data gives it (inside a component prefixed
  // by the component levels) and " )" (empty brackets when the instance name
  // cannot be had); the output is left unchanged when the product cannot be
  // read.
  static void PsnNodeToString(const CATIProduct_var& spIProduct, CATUnicodeString* pusPsnNodeString,
                              unsigned char bWithInstanceName);

  // ==== confirmation texts (KDNMessageUtilPrompts.cpp) ====

  // The confirmation of an update that creates PDM objects: empty for an
  // empty list, else "PdmObjsWillBeCreated", the names (at most 21) and, when
  // usAutonameRule is not empty, "UsedAutonameRule" and the rule.
  static HRESULT BuildConfirmPdmUpdateMsg(const CATListValCATUnicodeString& iPdmObjectNames,
                                          const CATUnicodeString& usAutonameRule, CATUnicodeString* pusUpdateMsgString);
  // The authoring-tool version question of the catalogue "KDNUserPrompts":
  // "AuthoringToolVersionCheckLock" when bLock, else
  // "AuthoringToolVersionCheckVersion" when bVersion, else
  // "AuthoringToolVersionCheck"; /p1 usText, /p2 the file names (at most 21).
  // The title is "AuthoringToolVersionCheckVersionTitle".
  static HRESULT BuildAuthorinToolVersCheckConfirm(const CATListValCATUnicodeString& iFileNames,
                                                   const CATUnicodeString& usText, const CATBoolean& bVersion,
                                                   const CATBoolean& bLock, CATUnicodeString* pusPromptTitle,
                                                   CATUnicodeString* pusCheckString);

 private:
  // ---- the making of typed messages (KDNMessageUtilScheme.cpp) ----
  // A new message keyed "KDNMessageUtil." + usMessageNameAndId: information
  // for type 1, warning for type 2, error for any other value; null when it
  // could not be made. Used by the typed factories.
  static CATError* CreateErrorWithType(const CATUnicodeString& usMessageNameAndId, KDNMessageType iType);
  // A typed message made with CreateErrorWithType and given the iCount texts
  // iParameters as its parameters; null when it could not be made ("<iFactory>
  // FAILED" is traced then). The typed factories without conversions use it.
  static CATError* MakeTypedMessage(const char* iFactory, const char* iMessageNameAndId, KDNMessageType iType,
                                    const CATUnicodeString* iParameters, int iCount);
};

#endif
