// The base library's text constants and schema-setting names.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KDNGlobalConstants.h"
#include "KDNHashTableCatBaseUnknownListValue.h"
#include "KDNHashTableCatBaseUnknownNvSetValue.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableCustomSyncInfoValue.h"
#include "KDNHashTableDownldFileInfoValue.h"
#include "KDNHashTableFileStructureInfoValue.h"
#include "KDNHashTableKDNCatiaNodeForSyncValue.h"
#include "KDNHashTableNodeAttributePtrValue.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTablePsnNodeForUpdateValue.h"
#include "KDNHashTableSchemaElementBasePtrValue.h"
#include "KDNHashTableStringListValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNTestSupport.h"
#include "SettingDefs.h"

using kdn_test::Narrow;

namespace {

// Pins the exact text of the global string constants, so that a changed spelling fails here
// instead of passing unnoticed to code that compares or writes these texts. The tests share one
// pattern: a local table pairs the address of each constant with its expected text, and a loop
// converts the constant with Narrow and compares the two. The first test holds the constants
// against typed-out literals, the second holds the hash value names against the value classes, and
// the third covers the setting names. No test changes a constant, so they can run in any order.
// The tables list their rows by hand, so a new constant is checked only once it has a row.
TEST(KDNGlobalConstants, EveryTextHasItsValueAtLoad)
{
  // The expected texts are literals because many cannot be derived from the identifier: usV4MODEL
  // holds "model", and usLOADPDMSTRUC_BOTH holds "LoadPdmStructures-Both". The five usGENERICSHAPE
  // constants are expected to be empty, so giving one of them a text fails this test. The table
  // stores addresses, so it is the global object itself that is read in the loop, not a copy taken
  // while the table was built.
  const std::vector<std::pair<const CATUnicodeString*, const char*>> expected = {
      {&us3DXML, "3dxml"},
      {&usAUXILIARY, "Auxiliary"},
      {&usBROKENLINK, "BrokenLink"},
      {&usCATALOG, "catalog"},
      {&usCATDRAWING, "CATDrawing"},
      {&usCATPART, "CATPart"},
      {&usCATPROCESS, "CATProcess"},
      {&usCATPRODUCT, "CATProduct"},
      {&usCATSHAPE, "CATShape"},
      {&usCGR, "cgr"},
      {&usRVQARCHIVE, "RVQArchive"},
      {&usDESIGNTABLE, "DesignTable"},
      {&usEMBCOMP, "EmbeddedComponent"},
      {&usGENERICSHAPE_1, ""},
      {&usGENERICSHAPE_2, ""},
      {&usGENERICSHAPE_3, ""},
      {&usGENERICSHAPE_4, ""},
      {&usGENERICSHAPE_5, ""},
      {&usPDF, "pdf"},
      {&usV4MODEL, "model"},
      {&usCREATE_CORRESPONDING_PART, "CreateCorrespondingPart"},
      {&usQUERY_FOR_CORRESPONDING_PART, "QueryForCorrespondingPart"},
      {&usRELATE_CORRESPONDING_PART, "RelateCorrespondingPart"},
      {&usNO_PART, "NoPart"},
      {&usCUSTOM_NO_PART, "CustomNoPart"},
      {&usIGNORE_NODE, "IgnoreNode"},
      {&usSKIP_NODE, "SkipNode"},
      {&usMAIN, "Main"},
      {&usDISPLAY_MESSAGE, "DisplayMessage"},
      {&usDO_NOT_EXECUTE, "do_not_execute"},
      {&usEXECUTE_NORMALLY, "execute_normally"},
      {&usEXECUTE_WITH_ADDITIONAL_LOGS, "execute_with_additional_logs"},
      {&usLOADPDMSTRUC_BOTH, "LoadPdmStructures-Both"},
      {&usLOADPDMSTRUC_DEACTIVATE, "LoadPdmStructures-Deactivate"},
      {&usLOADPDMSTRUC_HIDE, "LoadPdmStructures-Hide"},
      {&usLOADPDMSTRUC_NONE, "LoadPdmStructures-None"},
      {&usLEFT_TO_RIGHT, "LEFT_TO_RIGHT"},
      {&usRIGHT_TO_LEFT, "RIGHT_TO_LEFT"},
      {&usRELATIONS_DISPLAY, "relDisplay"},
      {&usNO_RELATIONS_DISPLAY, "noRelDisplay"},
      {&usTRUE, "true"},
      {&usFALSE, "false"},
      {&usFORMNAME_CREATE, "Create"},
      {&usFORMNAME_QUERY, "Query"},
      {&usFORMNAME_REGISTER, "Register"},
      {&usFORMINFO_SHOWCLEARBUTTON, "ShowClearButton"},
      {&usKDNATTRINFO_CLEARATDUPLICATE, "ClearAtDuplicate"},
      {&usKDNATTRINFO_CORRESPONDINGPART, "CorrespondingPart"},
      {&usKDNATTRINFO_DONOTCLEAR, "DoNotClear"},
      {&usKDNATTRINFO_DONOTUSECATIAVALUE, "DoNotUseCatiaValue"},
      {&usCREATE_RELATION, "createRelation"},
      {&usLOAD_STRUCTURE, "loadStructure"},
      {&usNEW_KDN_NODE, "newKdnNode"},
      {&usNO_CONTEXT, "noContext"},
      {&usPASTE_CALLBACK, "pasteCallback"},
      {&usIS_MAIN_CATIA_FILE, "KdnIsMainCatiaFile"},
      {&usMAIN_CATIA_FILE_IS_MARKED, "KdnMainCatiaFileIsMarked"},
      {&usSTRING, "GenericString"},
      {&usSIMPLE_LIST, "GenericSimpleList"},
      {&usNAME_VALUE_LIST, "GenericNameValueList"},
      {&usTABLE, "GenericTable"},
      {&usOBJECT, "GenericObject"},
      {&usOBJECT_LIST, "GenericObjectList"},
      {&usHT_CATBASEUNK_LIST_VAL, "KDNHashTableCatBaseUnknownListValue"},
      {&usHT_CATBASEUNK_NVSET_VAL, "KDNHashTableCatBaseUnknownNvSetValue"},
      {&usHT_CATBASEUNK_VAL, "KDNHashTableCatBaseUnknownValue"},
      {&usHT_CATIANODEFORSYNC_VAL, "KDNHashTableKDNCatiaNodeForSyncValue"},
      {&usHT_CUSTOMSYNCINFO_VAL, "KDNHashTableCustomSyncInfoValue"},
      {&usHT_DOWNLDFILEINFO_VAL, "KDNHashTableDownldFileInfoValue"},
      {&usHT_FILESTRUCINFO_VAL, "KDNHashTableFileStructureInfoValue"},
      {&usHT_NODEATTRPTR_VAL, "KDNHashTableNodeAttributePtrValue"},
      {&usHT_NVSET_VAL, "KDNHashTableNvSetValue"},
      {&usHT_PSNNODEFORUPD_VAL, "KDNHashTablePsnNodeForUpdateValue"},
      {&usHT_SCHEMAELEMBASEPTR_VAL, "KDNHashTableSchemaElementBasePtrValue"},
      {&usHT_STRING_LIST_VAL, "KDNHashTableStringListValue"},
      {&usHT_STRING_VAL, "KDNHashTableStringValue"},
  };
  // EXPECT_EQ does not stop the test, so one run reports every row that differs. It compares
  // contents only while one side is a string object; two char pointers would be compared by
  // address.
  for (const auto& [constant, value] : expected) EXPECT_EQ(value, Narrow(*constant));

  // The two character constants are no CATUnicodeString objects and so cannot be rows of the
  // table. They are compared as single UTF-16 units, hence the u prefix on the literals.
  EXPECT_EQ(u' ', ucBLANK_CHAR.GetUnit());
  EXPECT_EQ(u'|', ucOR_CHAR.GetUnit());
}

// Takes the expected side from the value classes instead of from literals. The same 13 constants
// also stand in the first test, so the two tests together fix the TypeName texts as well:
// usHT_NVSET_VAL must equal both "KDNHashTableNvSetValue" and KDNHashTableNvSetValue::TypeName. A
// rename therefore has to change the class, the constant and the literal above together.
TEST(KDNGlobalConstants, HashValueNamesAreTheKindsTheValuesCarry)
{
  // The names compared by IsAKindOf and written by the trace dumps are the
  // ones the value classes store.
  const std::vector<std::pair<const CATUnicodeString*, const char*>> kinds = {
      {&usHT_CATBASEUNK_LIST_VAL, KDNHashTableCatBaseUnknownListValue::TypeName},
      {&usHT_CATBASEUNK_NVSET_VAL, KDNHashTableCatBaseUnknownNvSetValue::TypeName},
      {&usHT_CATBASEUNK_VAL, KDNHashTableCatBaseUnknownValue::TypeName},
      {&usHT_CATIANODEFORSYNC_VAL, KDNHashTableKDNCatiaNodeForSyncValue::TypeName},
      {&usHT_CUSTOMSYNCINFO_VAL, KDNHashTableCustomSyncInfoValue::TypeName},
      {&usHT_DOWNLDFILEINFO_VAL, KDNHashTableDownldFileInfoValue::TypeName},
      {&usHT_FILESTRUCINFO_VAL, KDNHashTableFileStructureInfoValue::TypeName},
      {&usHT_NODEATTRPTR_VAL, KDNHashTableNodeAttributePtrValue::TypeName},
      {&usHT_NVSET_VAL, KDNHashTableNvSetValue::TypeName},
      {&usHT_PSNNODEFORUPD_VAL, KDNHashTablePsnNodeForUpdateValue::TypeName},
      {&usHT_SCHEMAELEMBASEPTR_VAL, KDNHashTableSchemaElementBasePtrValue::TypeName},
      {&usHT_STRING_LIST_VAL, KDNHashTableStringListValue::TypeName},
      {&usHT_STRING_VAL, KDNHashTableStringValue::TypeName},
  };
  // If a row fails here while the first test passes, the constant still has its old text and the
  // class's TypeName has moved away from it.
  for (const auto& [constant, typeName] : kinds) EXPECT_EQ(typeName, Narrow(*constant));
}

// Each setting's text must be the identifier of its SettingDefs member. C++ cannot read that
// identifier from a pointer, so every row spells it twice, and renaming a member means changing
// both halves.
TEST(KDNGlobalConstants, SettingNamesEqualTheirOwnNames)
{
  // The 23 names are all different, so a pass also shows that no two of these settings share a
  // text. If BeforeCadSync and BeforePdmSync had their texts swapped, both rows would fail.
  const std::vector<std::pair<const CATUnicodeString*, const char*>> settings = {
      {&SettingDefs::AddMessage, "AddMessage"},
      {&SettingDefs::AfterCadSync, "AfterCadSync"},
      {&SettingDefs::AfterLocalSave, "AfterLocalSave"},
      {&SettingDefs::AfterPdmSync, "AfterPdmSync"},
      {&SettingDefs::AmlCallAttrs, "AmlCallAttrs"},
      {&SettingDefs::AskUpdateReadonlyDrawing, "AskUpdateReadonlyDrawing"},
      {&SettingDefs::BeforeCadSync, "BeforeCadSync"},
      {&SettingDefs::BeforePdmSync, "BeforePdmSync"},
      {&SettingDefs::CatiaFileNameEqPdmFileName, "CatiaFileNameEqPdmFileName"},
      {&SettingDefs::CatiaPartNumberEqFileName, "CatiaPartNumberEqFileName"},
      {&SettingDefs::Checkpoint, "Checkpoint"},
      {&SettingDefs::Duplicate, "Duplicate"},
      {&SettingDefs::Error, "Error"},
      {&SettingDefs::ExcludeContext, "ExcludeContext"},
      {&SettingDefs::IfFileNamePrefixEq, "IfFileNamePrefixEq"},
      {&SettingDefs::Information, "Information"},
      {&SettingDefs::PdmUpdateProcessCheck, "PdmUpdateProcessCheck"},
      {&SettingDefs::PromptStyle, "PromptStyle"},
      {&SettingDefs::PsnInstanceCheck, "PsnInstanceCheck"},
      {&SettingDefs::PsnReferenceCheck, "PsnReferenceCheck"},
      {&SettingDefs::Query, "Query"},
      {&SettingDefs::Warning, "Warning"},
      {&SettingDefs::YesNo, "YesNo"},
  };
  // The match is exact, including upper and lower case: "yesNo" would not pass for "YesNo".
  for (const auto& [constant, name] : settings) EXPECT_EQ(name, Narrow(*constant));
}

}  // namespace
