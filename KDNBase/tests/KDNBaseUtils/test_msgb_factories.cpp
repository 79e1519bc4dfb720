// The message factories whose keys, classes or parameter orders are not what
// their names suggest: swapped parameters, numbers, joined lists with and
// without a limit, typed factories and documents.

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CATMsgCatalog.h"
#include "KDNMessageType.h"
#include "KDNMessageUtil.h"
#include "KDNMsgbTestSupport.h"
#include "KDNStringUtil.h"

namespace {

// One row of a table: what a factory made beside what it should have made. The message is made
// while the table is being built, so the factories of a table have all run before its first row is
// compared.
struct FactoryCase {
  // Only used in failure output, where it tells which row went wrong. Where a factory is tried
  // several times, the label also names the case, such as "CloseCatiaDocumentWindowsInformation
  // 21".
  const char* m_Name;
  // Built directly from the factory's result and kept by value. The tables are vectors filled from
  // a braced list, whose elements are copied, so this type has to stay copyable.
  KDNMsgbMade m_Made;
  // The full class name, such as "KDNWarning". For a factory that makes no message the rows expect
  // "null" here, with an empty key and no parameters.
  std::string m_Class;
  // The complete key, with the catalogue name before the dot and the number at the end. The number
  // alone does not identify a message: two keys below end in _1069 and two in _1275.
  std::string m_Key;
  // In the order in which the message holds them, which need not be the order of the arguments. {}
  // means no parameters, {""} means one parameter with an empty text.
  std::vector<std::string> m_Parameters;
};

// Compares the three parts of a message one by one. The checks are expectations, so a wrong class
// does not hide a wrong key, and the loop that calls this goes on to its next row.
void ExpectFactoryMade(const FactoryCase& c) {
  const KDNMsgbMade& made = c.m_Made;
  EXPECT_EQ(made.m_Class, c.m_Class) << c.m_Name;
  EXPECT_EQ(made.m_Key, c.m_Key) << c.m_Name;
  // The vectors are compared whole: {"A", "N"} does not match {"N", "A"}, and a parameter too many
  // or too few fails as well.
  EXPECT_EQ(made.m_Parameters, c.m_Parameters) << c.m_Name;
}

}  // namespace

// The factories here do something a caller would not expect from the signature.
// RvqArchiveContentUsedInStructure("x", "y") gives y, x, and DuplicateDesignTableError("P", "a",
// "b", "c") moves its first argument to the end: a, b, c, P. Whoever changes such an order must
// change the catalogue text with it, since placeholders are filled by position.
TEST(MsgbFactories, KeysClassesAndParameterOrder) {
  // Numbers are expected as plain decimal text with their sign: RvqArchiveCommandFailed("zip -r
  // a", -1, 13) gives "-1" and "13". An empty list gives one empty parameter, as the row for
  // NoUpdateOnlyReadOnlyFilesWarning shows, and a list of two gives "t1, \nt2\n" in a single
  // parameter.
  const std::vector<FactoryCase> cases = {
      // The attribute name is the first parameter, the node the second.
      {"AttributeNotDefinedError",
       KDNMsgbMade(KDNMessageUtil::AttributeNotDefinedError("N", "A")),
       "KDNError",
       "KDNMessageUtil.AttributeNotDefined_1007",
       {"A", "N"}},
      {"RvqArchiveContentUsedInStructure",
       KDNMsgbMade(KDNMessageUtil::RvqArchiveContentUsedInStructure("x", "y")),
       "KDNError",
       "KDNMessageUtil.RvqArchiveContentUsedInStructure_1190",
       {"y", "x"}},
      {"DuplicateDesignTableError",
       KDNMsgbMade(KDNMessageUtil::DuplicateDesignTableError("P", "a", "b", "c")),
       "KDNError",
       "KDNMessageUtil.DuplicateDesignTable_1123",
       {"a", "b", "c", "P"}},
      {"RvqArchiveStructureFileCorrupted",
       KDNMsgbMade(KDNMessageUtil::RvqArchiveStructureFileCorrupted("f", "r")),
       "KDNError",
       "KDNMessageUtil.StructureFileCorrupted_1053",
       {"f", "r"}},
      // Numbers in decimal.
      {"AttributeValueTooLong",
       KDNMsgbMade(KDNMessageUtil::AttributeValueTooLong("Title", "v", 40)),
       "KDNError",
       "KDNMessageUtil.AttributeValueTooLong_1140",
       {"Title", "v", "40"}},
      {"RvqArchiveCommandFailed",
       KDNMsgbMade(KDNMessageUtil::RvqArchiveCommandFailed("zip -r a", -1, 13)),
       "KDNError",
       "KDNMessageUtil.RvqArchiveCommandFailed_1074",
       {"zip -r a", "-1", "13"}},
      {"MaxExpansionLevelReached",
       KDNMsgbMade(KDNMessageUtil::MaxExpansionLevelReached(7)),
       "KDNInformation",
       "KDNMessageUtil.MaxExpansionLevelReached_1014",
       {"7"}},
      // Keys that are not the factory's name.
      {"ActivateCatiaNodeInformation",
       KDNMsgbMade(KDNMessageUtil::ActivateCatiaNodeInformation()),
       "KDNInformation",
       "KDNMessageUtil.ActivateCatiaNode_1149",
       {}},
      {"CatiaLinkCheckResultLine",
       KDNMsgbMade(KDNMessageUtil::CatiaLinkCheckResultLine()),
       "KDNInformation",
       "KDNMessageUtil.CatiaLinkCheckResult_1183",
       {}},
      {"DeleteBackupFileError",
       KDNMsgbMade(KDNMessageUtil::DeleteBackupFileError(KDNMsgbTexts(1))),
       "KDNError",
       "KDNMessageUtil.FileListDeleteBackupFailed_1021",
       {"t1\n"}},
      {"DidNotFindCorrespondingNodesInWindow",
       KDNMsgbMade(KDNMessageUtil::DidNotFindCorrespondingNodesInWindow("W1")),
       "KDNInformation",
       "KDNMessageUtil.NoCorrespondingNodesForHighlight_1065",
       {"W1"}},
      {"DuplicateSupersededObjNotLockedWarning",
       KDNMsgbMade(KDNMessageUtil::DuplicateSupersededObjNotLockedWarning("o")),
       "KDNWarning",
       "KDNMessageUtil.DuplicateSupersededNotLocked_1175",
       {"o"}},
      {"EnvVarNotDefinedWarning",
       KDNMsgbMade(KDNMessageUtil::EnvVarNotDefinedWarning("KDN_XMAP")),
       "KDNWarning",
       "KDNMessageUtil.EnvVarNotDefined_1013",
       {"KDN_XMAP"}},
      {"DefaultSortAttrWarning",
       KDNMsgbMade(KDNMessageUtil::DefaultSortAttrWarning("a", "b")),
       "KDNWarning",
       "KDNMessageUtil.DefaultSortAttrWarning_1245",
       {"a", "b"}},
      {"NoPartDialogDefined",
       KDNMsgbMade(KDNMessageUtil::NoPartDialogDefined("Part")),
       "KDNError",
       "KDNMessageUtil.NoPartDefined_1293",
       {"Part"}},
      {"NoProductForLoad",
       KDNMsgbMade(KDNMessageUtil::NoProductForLoad()),
       "KDNError",
       "KDNMessageUtil.NoCATProductFile_1019",
       {}},
      {"NoUpdateOnlyReadOnlyFilesWarning",
       KDNMsgbMade(KDNMessageUtil::NoUpdateOnlyReadOnlyFilesWarning(KDNMsgbTexts(0))),
       "KDNWarning",
       "KDNMessageUtil.NoUpdateOnlyReadOnlyFiles_1069",
       {""}},
      {"NoUpdateOfReadOnlyFilesWarning",
       KDNMsgbMade(KDNMessageUtil::NoUpdateOfReadOnlyFilesWarning(KDNMsgbTexts(2))),
       "KDNWarning",
       "KDNMessageUtil.NoUpdateOfReadOnlyFiles_1069",
       {"t1, \nt2\n"}},
      {"ClientFileTransceiverCftJarPathNotFoundProblem",
       KDNMsgbMade(KDNMessageUtil::ClientFileTransceiverCftJarPathNotFoundProblem()),
       "KDNError",
       "KDNMessageUtil.ClientFileTransceiverCftJarPathNotFoundProblem_1115",
       {}},
      // Empty texts stay empty parameters.
      {"CannotSaveInExMapExistingFileError",
       KDNMsgbMade(KDNMessageUtil::CannotSaveInExMapExistingFileError("", "")),
       "KDNError",
       "KDNMessageUtil.CannotSaveInExMapExistingFile_1178",
       {"", ""}},
  };
  // By now the messages exist already; the loop only compares, so the order of the rows has no
  // influence on the result.
  for (const FactoryCase& c : cases) ExpectFactoryMade(c);
}

// The factories that copy their arguments: each keeps its own class, its key
// (several with a message name other than the factory's) and the order of
// its arguments.
TEST(MsgbFactories, PlainCopiesKeepKeyClassAndArgumentOrder) {
  // The arguments of a row with several parameters differ from each other, so a swap would show:
  // DifferentMainCatiaFileClasses("a", "b", "c") must give a, b, c. An empty argument keeps its
  // place, as in DesignTableFileDoesNotExist("", "/x/dt.xls"), where the path stays the second
  // parameter. A path is passed on uncut: NoFileAccessError shows the folder as well as the file
  // name.
  const std::vector<FactoryCase> cases = {
      {"ActionPossibleOnlyForFiles", KDNMsgbMade(KDNMessageUtil::ActionPossibleOnlyForFiles()), "KDNInformation",
       "KDNMessageUtil.ActionPossibleOnlyForFiles_1160", {}},
      {"ActionPossibleOnlyForParts", KDNMsgbMade(KDNMessageUtil::ActionPossibleOnlyForParts()), "KDNInformation",
       "KDNMessageUtil.ActionPossibleOnlyForParts_1159", {}},
      {"AddTempExpandedRootExistsInSession", KDNMsgbMade(KDNMessageUtil::AddTempExpandedRootExistsInSession()),
       "KDNWarning", "KDNMessageUtil.AddTempExpandedRootExistsInSession_1299", {}},
      {"AttributeContainsInvalidCharactersWarning",
       KDNMsgbMade(KDNMessageUtil::AttributeContainsInvalidCharactersWarning("Name", "A/B")), "KDNWarning",
       "KDNMessageUtil.AttributeContainsInvalidCharactersWarning_1039", {"Name", "A/B"}},
      {"AttributeValueEqualToParentPartNumberError",
       KDNMsgbMade(KDNMessageUtil::AttributeValueEqualToParentPartNumberError("P1", "P2")), "KDNError",
       "KDNMessageUtil.AttributeValueEqualToParentPartNumber_1103", {"P1", "P2"}},
      {"BomUsedAsNonBomNoUpdateError", KDNMsgbMade(KDNMessageUtil::BomUsedAsNonBomNoUpdateError("Asm")), "KDNError",
       "KDNMessageUtil.BomUsedAsNonBomNoUpdateError_1205", {"Asm"}},
      {"CATPartNotRegistered", KDNMsgbMade(KDNMessageUtil::CATPartNotRegistered()), "KDNError",
       "KDNMessageUtil.CATPartNotRegistered_1278", {}},
      {"CanNotRelateNodeToItselfError", KDNMsgbMade(KDNMessageUtil::CanNotRelateNodeToItselfError()), "KDNError",
       "KDNMessageUtil.CanNotRelateNodeToItself_1101", {}},
      {"CatDocCouldNotBeLoadedError", KDNMsgbMade(KDNMessageUtil::CatDocCouldNotBeLoadedError("a.CATPart")),
       "KDNError", "KDNMessageUtil.CatDocCouldNotBeLoadedError_1117", {"a.CATPart"}},
      {"CatPartsCanNotBeRelatedToPartTypeInformation",
       KDNMsgbMade(KDNMessageUtil::CatPartsCanNotBeRelatedToPartTypeInformation("Document")), "KDNInformation",
       "KDNMessageUtil.CatPartsCanNotBeRelatedToPartType_1166", {"Document"}},
      {"CgrOnlyInsert", KDNMsgbMade(KDNMessageUtil::CgrOnlyInsert()), "KDNInformation",
       "KDNMessageUtil.CgrOnlyInsert_1258", {}},
      {"CircleInRecursiveExpandWarning", KDNMsgbMade(KDNMessageUtil::CircleInRecursiveExpandWarning("P1")),
       "KDNWarning", "KDNMessageUtil.CircleInRecursiveExpandWarning_1096", {"P1"}},
      {"ClientFileTransceiverCallFailed", KDNMsgbMade(KDNMessageUtil::ClientFileTransceiverCallFailed()), "KDNError",
       "KDNMessageUtil.ClientFileTransceiverCallFailed_1113", {}},
      {"ClientFileTransceiverDownloadProblem", KDNMsgbMade(KDNMessageUtil::ClientFileTransceiverDownloadProblem()),
       "KDNError", "KDNMessageUtil.ClientFileTransceiverDownloadProblem_1109", {}},
      {"ClientFileTransceiverInitProblem", KDNMsgbMade(KDNMessageUtil::ClientFileTransceiverInitProblem()), "KDNError",
       "KDNMessageUtil.ClientFileTransceiverInitProblem_1106", {}},
      {"ClientFileTransceiverJavaPathNotFoundProblem",
       KDNMsgbMade(KDNMessageUtil::ClientFileTransceiverJavaPathNotFoundProblem()), "KDNError",
       "KDNMessageUtil.ClientFileTransceiverJavaPathNotFoundProblem_1114", {}},
      {"ClientFileTransceiverLoginProblem", KDNMsgbMade(KDNMessageUtil::ClientFileTransceiverLoginProblem()),
       "KDNError", "KDNMessageUtil.ClientFileTransceiverLoginProblem_1107", {}},
      {"ClientFileTransceiverLogoutProblem", KDNMsgbMade(KDNMessageUtil::ClientFileTransceiverLogoutProblem()),
       "KDNError", "KDNMessageUtil.ClientFileTransceiverLogoutProblem_1108", {}},
      {"ClientFileTransceiverUnknownProblem", KDNMsgbMade(KDNMessageUtil::ClientFileTransceiverUnknownProblem()),
       "KDNError", "KDNMessageUtil.ClientFileTransceiverUnknownProblem_1111", {}},
      {"ClientFileTransceiverUploadProblem", KDNMsgbMade(KDNMessageUtil::ClientFileTransceiverUploadProblem()),
       "KDNError", "KDNMessageUtil.ClientFileTransceiverUploadProblem_1110", {}},
      {"ColorStringNotSupportedError", KDNMsgbMade(KDNMessageUtil::ColorStringNotSupportedError("pink")), "KDNError",
       "KDNMessageUtil.ColorStringNotSupportedError_1226", {"pink"}},
      {"ComboBoxNeedsDataSource", KDNMsgbMade(KDNMessageUtil::ComboBoxNeedsDataSource("Material")), "KDNError",
       "KDNMessageUtil.ComboBoxNeedsDataSource_1041", {"Material"}},
      {"CouldNotAttachPsnNodeFromFile", KDNMsgbMade(KDNMessageUtil::CouldNotAttachPsnNodeFromFile("c.CATPart", "Asm")),
       "KDNWarning", "KDNMessageUtil.CouldNotAttachPsnNodeFromFile_1097", {"c.CATPart", "Asm"}},
      {"CouldNotCreateCorrespondingPdmNodeWarning",
       KDNMsgbMade(KDNMessageUtil::CouldNotCreateCorrespondingPdmNodeWarning("x")), "KDNWarning",
       "KDNMessageUtil.CouldNotCreateCorrespondingPdmNode_1033", {"x"}},
      {"CouldNotFindFittingPdmTree", KDNMsgbMade(KDNMessageUtil::CouldNotFindFittingPdmTree("Assembly", "Part")),
       "KDNInformation", "KDNMessageUtil.CouldNotFindFittingPdmTree_1067", {"Assembly", "Part"}},
      {"CouldNotRetrieveCatiaFilesRelatedToPartsError",
       KDNMsgbMade(KDNMessageUtil::CouldNotRetrieveCatiaFilesRelatedToPartsError()), "KDNError",
       "KDNMessageUtil.CouldNotRetrieveCatiaFilesRelatedToParts_1134", {}},
      {"CouldNotSetInstanceNameError", KDNMsgbMade(KDNMessageUtil::CouldNotSetInstanceNameError("Bolt.1")), "KDNError",
       "KDNMessageUtil.CouldNotSetInstanceName_1030", {"Bolt.1"}},
      {"CouldNotUploadModifiedDesignTables", KDNMsgbMade(KDNMessageUtil::CouldNotUploadModifiedDesignTables()),
       "KDNError", "KDNMessageUtil.CouldNotUploadModifiedDesignTables_1177", {}},
      {"CreateInContextNotPossibleForNonBom", KDNMsgbMade(KDNMessageUtil::CreateInContextNotPossibleForNonBom()),
       "KDNInformation", "KDNMessageUtil.CreateInContextNotPossibleForNonBom_1230", {}},
      {"CreatingDerived2DFilesFailedWarning", KDNMsgbMade(KDNMessageUtil::CreatingDerived2DFilesFailedWarning("d")),
       "KDNWarning", "KDNMessageUtil.CreatingDerived2DFilesFailed_1127", {"d"}},
      {"CreationOfDerived2DFileFailedWarning",
       KDNMsgbMade(KDNMessageUtil::CreationOfDerived2DFileFailedWarning("d", "pdf")), "KDNWarning",
       "KDNMessageUtil.CreationOfDerived2DFileFailed_1120", {"d", "pdf"}},
      {"CustomContextActionDefinedMoreThanOnceError",
       KDNMsgbMade(KDNMessageUtil::CustomContextActionDefinedMoreThanOnceError("act", "Part")), "KDNError",
       "KDNMessageUtil.CustomContextActionDefinedMoreThanOnce_1197", {"act", "Part"}},
      {"CustomEnvValueNotDefined", KDNMsgbMade(KDNMessageUtil::CustomEnvValueNotDefined("KDN_ENV")), "KDNWarning",
       "KDNMessageUtil.CustomEnvValueNotDefined_1172", {"KDN_ENV"}},
      {"DatamodelMismatchError", KDNMsgbMade(KDNMessageUtil::DatamodelMismatchError("true", "false")), "KDNError",
       "KDNMessageUtil.DatamodelMismatch_1294", {"true", "false"}},
      {"DateFormatValueCountWrong", KDNMsgbMade(KDNMessageUtil::DateFormatValueCountWrong()), "KDNInformation",
       "KDNMessageUtil.DateFormatValueCountWrong_1044", {}},
      {"DayNotValid", KDNMsgbMade(KDNMessageUtil::DayNotValid()), "KDNInformation", "KDNMessageUtil.DayNotValid_1048",
       {}},
      {"DeleteNotAllowedError", KDNMsgbMade(KDNMessageUtil::DeleteNotAllowedError()), "KDNError",
       "KDNMessageUtil.DeleteNotAllowed_1122", {}},
      {"DesignTableFileDoesNotExist", KDNMsgbMade(KDNMessageUtil::DesignTableFileDoesNotExist("", "/x/dt.xls")),
       "KDNError", "KDNMessageUtil.DesignTableFileDoesNotExist_1124", {"", "/x/dt.xls"}},
      {"DesignTableFileOpen", KDNMsgbMade(KDNMessageUtil::DesignTableFileOpen("a", "b")), "KDNError",
       "KDNMessageUtil.DesignTableFileOpen_1252", {"a", "b"}},
      {"DidNotFindCorrespondingKdnWindowForHighlight",
       KDNMsgbMade(KDNMessageUtil::DidNotFindCorrespondingKdnWindowForHighlight()), "KDNInformation",
       "KDNMessageUtil.NoKdnWindowForHighlight_1064", {}},
      {"DidNotFindCorrespondingPsnWindowForHighlight",
       KDNMsgbMade(KDNMessageUtil::DidNotFindCorrespondingPsnWindowForHighlight()), "KDNInformation",
       "KDNMessageUtil.NoPsnWindowForHighlight_1063", {}},
      {"DifferentMainCatiaFileClasses", KDNMsgbMade(KDNMessageUtil::DifferentMainCatiaFileClasses("a", "b", "c")),
       "KDNError", "KDNMessageUtil.DifferentMainCatiaFileClasses_1027", {"a", "b", "c"}},
      {"DocumentInSessionNotInExMapInformation",
       KDNMsgbMade(KDNMessageUtil::DocumentInSessionNotInExMapInformation("b.CATPart")), "KDNInformation",
       "KDNMessageUtil.DocumentInSessionNotInExMap_1148", {"b.CATPart"}},
      {"DuplicatStructureBomInNonBom", KDNMsgbMade(KDNMessageUtil::DuplicatStructureBomInNonBom()), "KDNError",
       "KDNMessageUtil.DuplicatStructureBomInNonBom_1261", {}},
      {"DuplicateDeleteLockedCannotDeleted", KDNMsgbMade(KDNMessageUtil::DuplicateDeleteLockedCannotDeleted()),
       "KDNInformation", "KDNMessageUtil.DuplicateDeleteLockedCannotDeleted_1244", {}},
      {"DuplicateStrucOnlyInFileStrucModeInformation",
       KDNMsgbMade(KDNMessageUtil::DuplicateStrucOnlyInFileStrucModeInformation()), "KDNInformation",
       "KDNMessageUtil.DuplicateStrucOnlyInFileStrucMode_1213", {}},
      {"DuplicateStructureInvalidCharacters", KDNMsgbMade(KDNMessageUtil::DuplicateStructureInvalidCharacters("A/B")),
       "KDNInformation", "KDNMessageUtil.DuplicateStructureInvalidCharacters_1249", {"A/B"}},
      {"DuplicateStructureNewNumberNotUniq", KDNMsgbMade(KDNMessageUtil::DuplicateStructureNewNumberNotUniq("N1")),
       "KDNInformation", "KDNMessageUtil.DuplicateStructureNewNumberNotUniq_1218", {"N1"}},
      {"DuplicateStructureNewPartnumberEmpty", KDNMsgbMade(KDNMessageUtil::DuplicateStructureNewPartnumberEmpty("P1")),
       "KDNInformation", "KDNMessageUtil.DuplicateStructureNewPartnumberEmpty_1215", {"P1"}},
      {"DuplicateStructurePartnumberNotChanged",
       KDNMsgbMade(KDNMessageUtil::DuplicateStructurePartnumberNotChanged("P1")), "KDNInformation",
       "KDNMessageUtil.DuplicateStructurePartnumberNotChanged_1216", {"P1"}},
      {"DuplicateStructurePartnumberTooLong", KDNMsgbMade(KDNMessageUtil::DuplicateStructurePartnumberTooLong("P-long")),
       "KDNInformation", "KDNMessageUtil.DuplicateStructurePartnumberTooLong_1248", {"P-long"}},
      {"EmptyClipboard", KDNMsgbMade(KDNMessageUtil::EmptyClipboard()), "KDNInformation",
       "KDNMessageUtil.EmptyClipboard_1225", {}},
      {"MonthNotValid", KDNMsgbMade(KDNMessageUtil::MonthNotValid()), "KDNInformation",
       "KDNMessageUtil.MonthNotValid_1047", {}},
      {"MultipleDesignTablesDetected", KDNMsgbMade(KDNMessageUtil::MultipleDesignTablesDetected("DT1")), "KDNError",
       "KDNMessageUtil.MultipleDesignTablesDetected_1288", {"DT1"}},
      {"MultipleNodesSelected", KDNMsgbMade(KDNMessageUtil::MultipleNodesSelected()), "KDNInformation",
       "KDNMessageUtil.MultipleNodesSelected_1224", {}},
      {"MultiplePdmNodesInStructureWarning",
       KDNMsgbMade(KDNMessageUtil::MultiplePdmNodesInStructureWarning("a", "b")), "KDNWarning",
       "KDNMessageUtil.MultiplePdmNodesInStructureWarning_1256", {"a", "b"}},
      {"MultipleVersionsOfSameItemSelected",
       KDNMsgbMade(KDNMessageUtil::MultipleVersionsOfSameItemSelected("P1")), "KDNError",
       "KDNMessageUtil.MultipleVersionsOfSameItemSelected_1281", {"P1"}},
      {"NoApplicableRelationsError", KDNMsgbMade(KDNMessageUtil::NoApplicableRelationsError("Part", "Document")),
       "KDNError", "KDNMessageUtil.NoApplicableRelations_1012", {"Part", "Document"}},
      {"NoCatPartIsActiveWindowInformation", KDNMsgbMade(KDNMessageUtil::NoCatPartIsActiveWindowInformation()),
       "KDNInformation", "KDNMessageUtil.NoCatPartIsActiveWindow_1277", {}},
      {"NoCatPartOrDrawingIsActiveWindowInformation",
       KDNMsgbMade(KDNMessageUtil::NoCatPartOrDrawingIsActiveWindowInformation()), "KDNInformation",
       "KDNMessageUtil.NoCatPartOrDrawingIsActiveWindow_1165", {}},
      {"NoCatiaLinksInformation", KDNMsgbMade(KDNMessageUtil::NoCatiaLinksInformation()), "KDNInformation",
       "KDNMessageUtil.NoCatiaLinks_1184", {}},
      {"NoDialogAttributesDefinedWarning", KDNMsgbMade(KDNMessageUtil::NoDialogAttributesDefinedWarning()),
       "KDNWarning", "KDNMessageUtil.NoDialogAttributesDefined_1031", {}},
      {"NoFileAccessError", KDNMsgbMade(KDNMessageUtil::NoFileAccessError("C:\\x\\a.xml")), "KDNError",
       "KDNMessageUtil.NoFileAccess_1055", {"C:\\x\\a.xml"}},
      {"NoMainCatiaFileClassDefinedWarning",
       KDNMsgbMade(KDNMessageUtil::NoMainCatiaFileClassDefinedWarning("Part")), "KDNWarning",
       "KDNMessageUtil.NoMainCatiaFileClassDefined_1026", {"Part"}},
      {"NoMultiSelectInformation", KDNMsgbMade(KDNMessageUtil::NoMultiSelectInformation()), "KDNInformation",
       "KDNMessageUtil.NoMultiSelect_1037", {}},
      {"NoNewRevisionValueInformation", KDNMsgbMade(KDNMessageUtil::NoNewRevisionValueInformation()),
       "KDNInformation", "KDNMessageUtil.NoNewRevisionValue_1168", {}},
      {"NoPdmTemplateFileFound", KDNMsgbMade(KDNMessageUtil::NoPdmTemplateFileFound("Part.CATPart")), "KDNError",
       "KDNMessageUtil.NoPdmTemplateFileFound_1155", {"Part.CATPart"}},
      {"NoQueryAttributeFilled", KDNMsgbMade(KDNMessageUtil::NoQueryAttributeFilled()), "KDNInformation",
       "KDNMessageUtil.NoQueryAttributeFilled_1179", {}},
      {"NoStandardPartAdminWarning", KDNMsgbMade(KDNMessageUtil::NoStandardPartAdminWarning()), "KDNWarning",
       "KDNMessageUtil.NoStandardPartAdmin_1138", {}},
      {"NoStandardPartDirectorySetError", KDNMsgbMade(KDNMessageUtil::NoStandardPartDirectorySetError()),
       "KDNError", "KDNMessageUtil.NoStandardPartDirectorySet_1180", {}},
      {"NoTemplateFileAdminWarning", KDNMsgbMade(KDNMessageUtil::NoTemplateFileAdminWarning()), "KDNWarning",
       "KDNMessageUtil.NoTemplateFileAdmin_1154", {}},
      {"NoWindowForCatalog", KDNMsgbMade(KDNMessageUtil::NoWindowForCatalog()), "KDNWarning",
       "KDNMessageUtil.NoWindowForCatalog_1251", {}},
  };
  // The class is checked together with the key because the name often does not reveal it:
  // CouldNotFindFittingPdmTree is an information, CouldNotAttachPsnNodeFromFile a warning and
  // CouldNotSetInstanceNameError an error.
  for (const FactoryCase& c : cases) ExpectFactoryMade(c);
}

// Whether a list is cut depends on the factory. The five CatiaLinkStatusInformation factories show
// all entries, while the others tried with long lists stop after the twenty-first. The lists
// without a limit are tested with 22 to 30 entries, more than the limit would let through, so a
// limit added by mistake would be seen.
TEST(MsgbFactories, JoinedListsWithAndWithoutLimit) {
  // KDNMsgbJoined takes the number of entries and the limit, with 0 for no limit. The row with 21
  // entries is written as the uncut text plus "...\n", because all 21 are shown and the mark
  // follows nevertheless. Where a factory takes two lists, each becomes a parameter of its own:
  // CatiaLinkStatusInformation3 gives 22 entries, then "t1\n", then "s".
  const std::vector<FactoryCase> cases = {
      // Without limit every entry is listed.
      {"CatiaLinkStatusInformation1 30",
       KDNMsgbMade(KDNMessageUtil::CatiaLinkStatusInformation1(KDNMsgbTexts(30), "s")),
       "KDNInformation",
       "KDNMessageUtil.CatiaLinkStatus1_1186",
       {KDNMsgbJoined(30, 0), "s"}},
      {"CatiaLinkStatusInformation4 25",
       KDNMsgbMade(KDNMessageUtil::CatiaLinkStatusInformation4(KDNMsgbTexts(25), "s")),
       "KDNInformation",
       "KDNMessageUtil.CatiaLinkStatus4_1279",
       {KDNMsgbJoined(25, 0), "s"}},
      {"CatiaLinkStatusInformation2 22",
       KDNMsgbMade(KDNMessageUtil::CatiaLinkStatusInformation2(KDNMsgbTexts(22), "s")),
       "KDNInformation",
       "KDNMessageUtil.CatiaLinkStatus2_1187",
       {KDNMsgbJoined(22, 0), "s"}},
      {"CatiaLinkStatusInformation3",
       KDNMsgbMade(KDNMessageUtil::CatiaLinkStatusInformation3(KDNMsgbTexts(22), KDNMsgbTexts(1), "s")),
       "KDNInformation",
       "KDNMessageUtil.CatiaLinkStatus3_1188",
       {KDNMsgbJoined(22, 0), "t1\n", "s"}},
      {"CatiaLinkStatusInformation5",
       KDNMsgbMade(KDNMessageUtil::CatiaLinkStatusInformation5(KDNMsgbTexts(2), KDNMsgbTexts(22), "s")),
       "KDNInformation",
       "KDNMessageUtil.CatiaLinkStatus5_1280",
       {"t1, \nt2\n", KDNMsgbJoined(22, 0), "s"}},
      // With the limit 20: 21 entries, then "...".
      {"CloseCatiaDocumentWindowsInformation 30",
       KDNMsgbMade(KDNMessageUtil::CloseCatiaDocumentWindowsInformation(KDNMsgbTexts(30))),
       "KDNInformation",
       "KDNMessageUtil.CloseCatiaDocumentWindows_1162",
       {KDNMsgbJoined(30, 20)}},
      {"CloseCatiaDocumentWindowsInformation 21",
       KDNMsgbMade(KDNMessageUtil::CloseCatiaDocumentWindowsInformation(KDNMsgbTexts(21))),
       "KDNInformation",
       "KDNMessageUtil.CloseCatiaDocumentWindows_1162",
       {KDNMsgbJoined(21, 0) + "...\n"}},
      {"CloseCatiaDocumentWindowsInformation 20",
       KDNMsgbMade(KDNMessageUtil::CloseCatiaDocumentWindowsInformation(KDNMsgbTexts(20))),
       "KDNInformation",
       "KDNMessageUtil.CloseCatiaDocumentWindows_1162",
       {KDNMsgbJoined(20, 0)}},
      {"DuplicateStructureAlreadyExists 3",
       KDNMsgbMade(KDNMessageUtil::DuplicateStructureAlreadyExists(KDNMsgbTexts(3))),
       "KDNInformation",
       "KDNMessageUtil.DuplicateStructureAlreadyExists_1217",
       {"t1, \nt2, \nt3\n"}},
      {"CreateRelationsOnlyForOneSourceClass empty",
       KDNMsgbMade(KDNMessageUtil::CreateRelationsOnlyForOneSourceClass(KDNMsgbTexts(0))),
       "KDNError",
       "KDNMessageUtil.CreateRelationsOnlyForOneSourceClass_1219",
       {""}},
      {"AddInvalidAuxPsnNodeForSync 25",
       KDNMsgbMade(KDNMessageUtil::AddInvalidAuxPsnNodeForSync("a", "b", KDNMsgbTexts(25))),
       "KDNInformation",
       "KDNMessageUtil.AddInvalidAuxPsnNodeForSync_1093",
       {"a", "b", KDNMsgbJoined(25, 20)}},
  };
  // This compares the factories with the helper's texts only. An error shared by both would pass,
  // which is why the helper is checked against literal texts next.
  for (const FactoryCase& c : cases) ExpectFactoryMade(c);
  // The expected texts themselves, written out.
  EXPECT_EQ(KDNMsgbJoined(3, 0), "t1, \nt2, \nt3\n");
  // 25 entries with the limit 20 is the case that two of the rows in this file rely on for a cut
  // list.
  const std::string joined = KDNMsgbJoined(25, 20);
  // The last 16 characters are the last two entries with their separators, six characters each,
  // and the four of "...\n". The entry before the mark keeps its ", ", unlike the last entry of a
  // list that is not cut.
  EXPECT_EQ(joined.substr(joined.size() - 16), "t20, \nt21, \n...\n");
  // Entry 22 is the first one left out. Together with the ending above this fixes the cut to
  // exactly 21 entries.
  EXPECT_EQ(joined.find("t22"), std::string::npos);
}

// For these factories the caller chooses the class by an argument, while key and parameters must
// not depend on it. Ten factories are tried with five types, which makes 50 messages.
TEST(MsgbFactories, TypedFactoriesFollowTheType) {
  // Pairs a type with the class it must lead to, so that the table of factories needs to be
  // written only once.
  struct TypeCase {
    KDNMessageType m_Type;
    const char* m_Class;
  };
  // The last two rows pass the values 0 and 4 by cast. They must give an error like
  // KDN_MESSAGE_TYPE_ERROR, so a type that is neither information nor warning still produces a
  // message, and not a null pointer.
  const std::vector<TypeCase> types = {{KDN_MESSAGE_TYPE_INFORMATION, "KDNInformation"},
                                       {KDN_MESSAGE_TYPE_WARNING, "KDNWarning"},
                                       {KDN_MESSAGE_TYPE_ERROR, "KDNError"},
                                       {static_cast<KDNMessageType>(0), "KDNError"},
                                       {static_cast<KDNMessageType>(4), "KDNError"}};
  for (const TypeCase& t : types) {
    // A short name for the table below, where the type is the last argument of each call.
    const KDNMessageType type = t.m_Type;
    // Built anew in each round, because the messages are made with the current type. Numbers
    // become text here too: MultishapeMaxLevelExceeded(6, 4, type) gives "6" and "4", and -5 keeps
    // its sign. The text "A, B" stays a single parameter; it is not split at the comma.
    const std::vector<FactoryCase> cases = {
        {"ActionCannotBePerformed",
         KDNMsgbMade(KDNMessageUtil::ActionCannotBePerformed(-5, type)),
         t.m_Class,
         "KDNMessageUtil.ActionCannotBePerformed_1292",
         {"-5"}},
        {"AsyncPdmRequestIsRunning",
         KDNMsgbMade(KDNMessageUtil::AsyncPdmRequestIsRunning(type)),
         t.m_Class,
         "KDNMessageUtil.AsyncPdmRequestIsRunning_1290",
         {}},
        {"MultishapeMaxLevelExceeded",
         KDNMsgbMade(KDNMessageUtil::MultishapeMaxLevelExceeded(6, 4, type)),
         t.m_Class,
         "KDNMessageUtil.MultishapeMaxLevelExceeded_1269",
         {"6", "4"}},
        {"CreateMultishapeContextReadOnly",
         KDNMsgbMade(KDNMessageUtil::CreateMultishapeContextReadOnly("ctx", type)),
         t.m_Class,
         "KDNMessageUtil.CreateMultishapeContextReadOnly_1285",
         {"ctx"}},
        {"NodesOfTheseTypesCannotBeDeleted",
         KDNMsgbMade(KDNMessageUtil::NodesOfTheseTypesCannotBeDeleted("A, B", type)),
         t.m_Class,
         "KDNMessageUtil.NodesOfTheseTypesCannotBeDeleted_1238",
         {"A, B"}},
        {"NoMultishapeNodeAllowedAsContext",
         KDNMsgbMade(KDNMessageUtil::NoMultishapeNodeAllowedAsContext(type)),
         t.m_Class,
         "KDNMessageUtil.NoMultishapeNodeAllowedAsContext_1268",
         {}},
        {"NoNodeLoadedFromPdmSelected",
         KDNMsgbMade(KDNMessageUtil::NoNodeLoadedFromPdmSelected(type)),
         t.m_Class,
         "KDNMessageUtil.NoNodeLoadedFromPdmSelected_1301",
         {}},
        {"EmptyValueNotAllowed",
         KDNMsgbMade(KDNMessageUtil::EmptyValueNotAllowed(type)),
         t.m_Class,
         "KDNMessageUtil.EmptyValueNotAllowed_1241",
         {}},
        {"CouldNotSetPosition",
         KDNMsgbMade(KDNMessageUtil::CouldNotSetPosition(type)),
         t.m_Class,
         "KDNMessageUtil.CouldNotSetPosition_1228",
         {}},
        {"AllowedWildcardsForSelectNodes",
         KDNMsgbMade(KDNMessageUtil::AllowedWildcardsForSelectNodes(type)),
         t.m_Class,
         "KDNMessageUtil.AllowedWildcardsForSelectNodes_1247",
         {}},
    };
    // The rows do not name the type. When one fails, the expected class in the output tells which
    // round it was, except that three of the five rounds expect KDNError.
    for (const FactoryCase& c : cases) ExpectFactoryMade(c);
  }
}

// NoCatiaFilesRelatedTo has two keys with the same number. An empty type text selects the one
// without types and gives one parameter; any other text tried here selects the one with types and
// adds the types as a second parameter. The list of parts does not influence the choice: in the
// third row it is empty and the key with types is still used.
TEST(MsgbFactories, RepresentationTypesChooseTheKey) {
  // The type text is split at "|" and joined again like a list, so "CATPart|cgr" becomes "CATPart,
  // \ncgr\n". In "|model" the piece before the bar is empty but counts as an entry, which gives ",
  // \nmodel\n". The parts follow the limit of 20, so 25 of them end after t21 with the "..." line.
  const std::vector<FactoryCase> cases = {
      {"without types",
       KDNMsgbMade(KDNMessageUtil::NoCatiaFilesRelatedTo(KDNMsgbTexts(2), "", KDN_MESSAGE_TYPE_ERROR)),
       "KDNError",
       "KDNMessageUtil.NoCatiaFileRelatedToParts_WithoutRepType_1275",
       {"t1, \nt2\n"}},
      {"two types",
       KDNMsgbMade(KDNMessageUtil::NoCatiaFilesRelatedTo(KDNMsgbTexts(1), "CATPart|cgr", KDN_MESSAGE_TYPE_WARNING)),
       "KDNWarning",
       "KDNMessageUtil.NoCatiaFileRelatedToParts2_WithRepType_1275",
       {"t1\n", "CATPart, \ncgr\n"}},
      // Empty pieces are types too.
      {"empty piece",
       KDNMsgbMade(KDNMessageUtil::NoCatiaFilesRelatedTo(KDNMsgbTexts(0), "|model", KDN_MESSAGE_TYPE_INFORMATION)),
       "KDNInformation",
       "KDNMessageUtil.NoCatiaFileRelatedToParts2_WithRepType_1275",
       {"", ", \nmodel\n"}},
      {"25 parts",
       KDNMsgbMade(KDNMessageUtil::NoCatiaFilesRelatedTo(KDNMsgbTexts(25), "", KDN_MESSAGE_TYPE_ERROR)),
       "KDNError",
       "KDNMessageUtil.NoCatiaFileRelatedToParts_WithoutRepType_1275",
       {KDNMsgbJoined(25, 20)}},
  };
  // The number of parameters is part of the comparison, so a row without types also shows that no
  // empty second parameter is added.
  for (const FactoryCase& c : cases) ExpectFactoryMade(c);
}

// Three factories take a document but treat it differently. One shows the display name and makes a
// message even for a null document, with an empty parameter. The other two show the file name from
// the storage name and make no message for null, so their callers must be ready for a null
// pointer.
TEST(MsgbFactories, DocumentsGiveTheirNames) {
  // Path and display name are deliberately different, so the result shows which one was used:
  // "Part1.CATPart (shown)" can only be the display name, "Part1.CATPart" only the end of the
  // path. The doubled backslashes are single ones in the text.
  KDNDumpFakePartDoc* pDocument = KDNDumpFakePartDoc::New("C:\\work\\Part1.CATPart", "Part1.CATPart (shown)");
  // A storage name without a backslash: there is nothing to cut off, and the whole name
  // "Part2.CATPart" must be shown.
  KDNDumpFakePartDoc* pBareDocument = KDNDumpFakePartDoc::New("Part2.CATPart", "Part2");
  // A variable of the pointer type gives the null case the same argument type as the calls with
  // real documents.
  const CATDocument* pNoDocument = NULL;
  // The factories read the documents while this table is built, so the documents have to exist
  // from here on and are released only after the comparison.
  const std::vector<FactoryCase> cases = {
      {"opened, display name",
       KDNMsgbMade(KDNMessageUtil::CatiaDocumentCouldNotBeOpened(pDocument)),
       "KDNError",
       "KDNMessageUtil.CatiaDocumentCouldNotBeOpened_1094",
       {"Part1.CATPart (shown)"}},
      {"opened, null",
       KDNMsgbMade(KDNMessageUtil::CatiaDocumentCouldNotBeOpened(pNoDocument)),
       "KDNError",
       "KDNMessageUtil.CatiaDocumentCouldNotBeOpened_1094",
       {""}},
      // The file name after the last backslash, or the whole storage name.
      {"not in PDM, path",
       KDNMsgbMade(KDNMessageUtil::NoDuplicateFileNotExistingInPdmInformation(pDocument)),
       "KDNInformation",
       "KDNMessageUtil.NoDuplicateFileNotExistingInPdm_1143",
       {"Part1.CATPart"}},
      {"not in PDM, bare",
       KDNMsgbMade(KDNMessageUtil::NoDuplicateFileNotExistingInPdmInformation(pBareDocument)),
       "KDNInformation",
       "KDNMessageUtil.NoDuplicateFileNotExistingInPdm_1143",
       {"Part2.CATPart"}},
      {"not in PDM, null",
       KDNMsgbMade(KDNMessageUtil::NoDuplicateFileNotExistingInPdmInformation(pNoDocument)),
       "null",
       "",
       {}},
      {"not loaded, path",
       KDNMsgbMade(KDNMessageUtil::NoDuplicateNotLoadedFromPdmInformation(pDocument)),
       "KDNInformation",
       "KDNMessageUtil.NoDuplicateNotLoadedFromPdm_1144",
       {"Part1.CATPart"}},
      {"not loaded, null",
       KDNMsgbMade(KDNMessageUtil::NoDuplicateNotLoadedFromPdmInformation(pNoDocument)),
       "null",
       "",
       {}},
  };
  // A failed row does not leave the test, so the two releases below are still reached.
  for (const FactoryCase& c : cases) ExpectFactoryMade(c);
  // Gives back the reference obtained from New. The null document has nothing to release.
  pDocument->Release();
  pBareDocument->Release();
}

// The factory accepts a text of part number and instance name and shows only the instance. The cut
// is made at the first slash, not the last, since an instance name may itself contain one:
// "ASM-1/Bolt/1" gives "Bolt/1", where a cut at the last slash would leave "1".
TEST(MsgbFactories, SubPartRelationNamesTheInstance) {
  // Without a slash the text is taken as the instance name, so "Bolt.1" is shown unchanged. If
  // nothing follows the slash, as in "ASM-1/", a message is still made, with an empty parameter.
  const std::vector<FactoryCase> cases = {
      {"part number and instance",
       KDNMsgbMade(KDNMessageUtil::AddSubPartPdmRelation("ASM-1/Bolt.1")),
       "KDNInformation",
       "KDNMessageUtil.AddSubPartPdmRelation_1089",
       {"Bolt.1"}},
      {"the instance name is all after the first slash",
       KDNMsgbMade(KDNMessageUtil::AddSubPartPdmRelation("ASM-1/Bolt/1")),
       "KDNInformation",
       "KDNMessageUtil.AddSubPartPdmRelation_1089",
       {"Bolt/1"}},
      {"name alone",
       KDNMsgbMade(KDNMessageUtil::AddSubPartPdmRelation("Bolt.1")),
       "KDNInformation",
       "KDNMessageUtil.AddSubPartPdmRelation_1089",
       {"Bolt.1"}},
      {"trailing slash",
       KDNMsgbMade(KDNMessageUtil::AddSubPartPdmRelation("ASM-1/")),
       "KDNInformation",
       "KDNMessageUtil.AddSubPartPdmRelation_1089",
       {""}},
  };
  // In all four rows only the parameter differs; class and key stay the same whatever the form of
  // the text.
  for (const FactoryCase& c : cases) ExpectFactoryMade(c);
  // The string helper is called directly here, with no place for its result. It must report this
  // by a failing HRESULT and not write through the null pointer.
  EXPECT_TRUE(FAILED(KDNStringUtil::GetInstanceNameFromInstanceInfoString("a/b", NULL)));
}

// The other tests compare parameters, this one the finished sentences. It points the catalogue
// path at the source tree, makes the messages, compares their texts and then restores the path.
// Path and cache belong to the whole process, so later tests depend on the restoring at the end.
TEST(MsgbFactories, CatalogueTextsTakeTheParametersInOrder) {
  const char* pcSaved = std::getenv("CATMsgCatalogPath");
  // The value is copied at once, because the storage behind the pointer from getenv may change
  // with the next setenv. After that pcSaved is only asked whether it was null.
  const std::string saved = pcSaved ? pcSaved : "";
  // If KDN_SOURCE_DIR is not set, the catalogue is looked for below the current directory, so the
  // test then has to be started from the source tree's root.
  const char* pcSource = std::getenv("KDN_SOURCE_DIR");
  // The final 1 lets setenv replace a value that is already there. setenv copies the text, so the
  // temporary string may disappear after this statement.
  setenv("CATMsgCatalogPath", (std::string(pcSource ? pcSource : ".") + "/resources/msgcatalog").c_str(), 1);
  // Catalogues may have been read earlier under the previous path. Without the reset their cached
  // texts could be used instead of those in the source tree.
  CATMsgCatalog::ResetCache();

  // Unlike the rows of the other tests, this one keeps the message itself, because the text is
  // requested from the living object in the loop.
  struct TextCase {
    // The row's pointer stays valid until the loop releases it. It may be null if the factory made
    // nothing, which the loop checks first.
    CATError* m_pMessage;
    std::string m_Text;
  };
  // Made after the path is set and the cache emptied, so it does not matter whether a message
  // reads its text when created or when asked. Two texts use their parameters out of sequence: the
  // design table message begins with its fourth parameter, "ASM-1", and the one about
  // representation types names the second, "cgr", before the parts. The first shows the swap of
  // AttributeNotDefinedError("Bolt", "Title") in a readable sentence.
  const std::vector<TextCase> cases = {
      {KDNMessageUtil::AttributeNotDefinedError("Bolt", "Title"),
       "The attribute \"Title\" is not defined for \"Bolt\"."},
      {KDNMessageUtil::DuplicateDesignTableError("ASM-1", "dt.xls", "a/dt.xls", "b/dt.xls"),
       "Two design tables of \"ASM-1\" share the file name \"dt.xls\": \"a/dt.xls\" and \"b/dt.xls\"."},
      {KDNMessageUtil::CloseCatiaDocumentWindowsInformation(KDNMsgbTexts(2)),
       "Please close these CATIA windows first:\nt1, \nt2\n"},
      {KDNMessageUtil::MultishapeMaxLevelExceeded(6, 4, KDN_MESSAGE_TYPE_WARNING),
       "The multishape structure has 6 levels, more than the maximum of 4."},
      {KDNMessageUtil::NoCatiaFilesRelatedTo(KDNMsgbTexts(1), "cgr", KDN_MESSAGE_TYPE_ERROR),
       "No CATIA file of these representation types:\ncgr\nis related to these parts:\nt1\n"},
  };
  for (const TextCase& c : cases) {
    // A missing message is recorded as a failure instead of being dereferenced. A crash here would
    // end the whole run and leave the remaining texts unchecked.
    if (c.m_pMessage == nullptr) {
      // The expected text identifies the row, as these rows have no name.
      ADD_FAILURE() << "no message for: " << c.m_Text;
      // Skips both the comparison and the release, since there is no object, and goes on with the
      // next text.
      continue;
    }
    // Checks the complete sentence, including the line breaks that joined lists bring along: two
    // windows give "t1, \nt2\n" after the heading line.
    EXPECT_EQ(c.m_pMessage->GetNLSMessage().ConvertToStdString(), c.m_Text);
    // Must stay after the comparison, which still needs the object. Each pointer is used once, so
    // it is released once.
    c.m_pMessage->Release();
  }

  // An unset variable and one set to an empty text are told apart: saved is empty in both cases,
  // and only pcSaved shows whether the variable has to be removed again.
  if (pcSaved)
    setenv("CATMsgCatalogPath", saved.c_str(), 1);
  else
    unsetenv("CATMsgCatalogPath");
  // The texts read from the source tree must not stay behind either; the next test reads its
  // catalogues under the restored path.
  CATMsgCatalog::ResetCache();
}
