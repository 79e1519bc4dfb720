// The base library's text constants. They are made before every other object
// of the library (and destroyed after them), so that start-up code anywhere in
// the library may read them whatever the order of its files.

#include "KDNGlobalConstants.h"
#include "SettingDefs.h"

// Defines fixed texts as named string objects for the rest of the library to refer to. Two macros
// make nearly all of them: one takes the name and the text apart, the other derives the text from
// the member's own name. Both give the object the same init_priority, which orders construction
// within one linked module. A lower number runs earlier and numbers up to 100 are reserved for the
// implementation, so 200 sits near the front. Objects of equal priority are built from top to
// bottom.
#define KDN_CONSTANT_FIRST __attribute__((init_priority(200)))

// A constexpr object is a compile-time constant, so these two characters are ready before any
// constructor runs and need no priority.
constexpr CATUnicodeChar ucBLANK_CHAR(' ');
constexpr CATUnicodeChar ucOR_CHAR('|');

// KDN_CONSTANT_FIRST takes no arguments, so the bracketed value after it stays as the constructor
// call: usPDF becomes a const CATUnicodeString with the attribute, built from "pdf". A const
// object at namespace scope is private to its file unless an extern declaration was seen first, so
// a new constant needs one in the header.
#define KDN_TEXT(name, value) const CATUnicodeString name KDN_CONSTANT_FIRST(value)

KDN_TEXT(us3DXML, "3dxml");
KDN_TEXT(usAUXILIARY, "Auxiliary");
KDN_TEXT(usBROKENLINK, "BrokenLink");
KDN_TEXT(usCATALOG, "catalog");
KDN_TEXT(usCATDRAWING, "CATDrawing");
KDN_TEXT(usCATPART, "CATPart");
KDN_TEXT(usCATPROCESS, "CATProcess");
KDN_TEXT(usCATPRODUCT, "CATProduct");
KDN_TEXT(usCATSHAPE, "CATShape");
KDN_TEXT(usCGR, "cgr");
KDN_TEXT(usRVQARCHIVE, "RVQArchive");
KDN_TEXT(usDESIGNTABLE, "DesignTable");
KDN_TEXT(usEMBCOMP, "EmbeddedComponent");
// These five are not const and get no text here, so they can be assigned later; what a reader
// finds depends on whether that has happened yet.
CATUnicodeString usGENERICSHAPE_1 KDN_CONSTANT_FIRST;
CATUnicodeString usGENERICSHAPE_2 KDN_CONSTANT_FIRST;
CATUnicodeString usGENERICSHAPE_3 KDN_CONSTANT_FIRST;
CATUnicodeString usGENERICSHAPE_4 KDN_CONSTANT_FIRST;
CATUnicodeString usGENERICSHAPE_5 KDN_CONSTANT_FIRST;
KDN_TEXT(usPDF, "pdf");
KDN_TEXT(usV4MODEL, "model");

KDN_TEXT(usCREATE_CORRESPONDING_PART, "CreateCorrespondingPart");
KDN_TEXT(usQUERY_FOR_CORRESPONDING_PART, "QueryForCorrespondingPart");
KDN_TEXT(usRELATE_CORRESPONDING_PART, "RelateCorrespondingPart");
KDN_TEXT(usNO_PART, "NoPart");
KDN_TEXT(usCUSTOM_NO_PART, "CustomNoPart");
KDN_TEXT(usIGNORE_NODE, "IgnoreNode");
KDN_TEXT(usSKIP_NODE, "SkipNode");
KDN_TEXT(usMAIN, "Main");
KDN_TEXT(usDISPLAY_MESSAGE, "DisplayMessage");
KDN_TEXT(usDO_NOT_EXECUTE, "do_not_execute");
KDN_TEXT(usEXECUTE_NORMALLY, "execute_normally");
KDN_TEXT(usEXECUTE_WITH_ADDITIONAL_LOGS, "execute_with_additional_logs");
KDN_TEXT(usLOADPDMSTRUC_BOTH, "LoadPdmStructures-Both");
KDN_TEXT(usLOADPDMSTRUC_DEACTIVATE, "LoadPdmStructures-Deactivate");
KDN_TEXT(usLOADPDMSTRUC_HIDE, "LoadPdmStructures-Hide");
KDN_TEXT(usLOADPDMSTRUC_NONE, "LoadPdmStructures-None");
// The texts follow no single spelling rule: capitals here, mixed case just below. Take the text
// from the definition, not from the constant's name.
KDN_TEXT(usLEFT_TO_RIGHT, "LEFT_TO_RIGHT");
KDN_TEXT(usRIGHT_TO_LEFT, "RIGHT_TO_LEFT");
KDN_TEXT(usRELATIONS_DISPLAY, "relDisplay");
KDN_TEXT(usNO_RELATIONS_DISPLAY, "noRelDisplay");
// These two are words, not truth values: a test has to compare texts.
KDN_TEXT(usTRUE, "true");
KDN_TEXT(usFALSE, "false");

KDN_TEXT(usFORMNAME_CREATE, "Create");
KDN_TEXT(usFORMNAME_QUERY, "Query");
KDN_TEXT(usFORMNAME_REGISTER, "Register");
KDN_TEXT(usFORMINFO_SHOWCLEARBUTTON, "ShowClearButton");

KDN_TEXT(usKDNATTRINFO_CLEARATDUPLICATE, "ClearAtDuplicate");
KDN_TEXT(usKDNATTRINFO_CORRESPONDINGPART, "CorrespondingPart");
KDN_TEXT(usKDNATTRINFO_DONOTCLEAR, "DoNotClear");
KDN_TEXT(usKDNATTRINFO_DONOTUSECATIAVALUE, "DoNotUseCatiaValue");

KDN_TEXT(usCREATE_RELATION, "createRelation");
KDN_TEXT(usLOAD_STRUCTURE, "loadStructure");
KDN_TEXT(usNEW_KDN_NODE, "newKdnNode");
KDN_TEXT(usNO_CONTEXT, "noContext");
KDN_TEXT(usPASTE_CALLBACK, "pasteCallback");

KDN_TEXT(usIS_MAIN_CATIA_FILE, "KdnIsMainCatiaFile");
KDN_TEXT(usMAIN_CATIA_FILE_IS_MARKED, "KdnMainCatiaFileIsMarked");

KDN_TEXT(usSTRING, "GenericString");
KDN_TEXT(usSIMPLE_LIST, "GenericSimpleList");
KDN_TEXT(usNAME_VALUE_LIST, "GenericNameValueList");
KDN_TEXT(usTABLE, "GenericTable");
KDN_TEXT(usOBJECT, "GenericObject");
KDN_TEXT(usOBJECT_LIST, "GenericObjectList");

// The constant's name shortens the text: usHT_NVSET_VAL holds "KDNHashTableNvSetValue". The text
// is a literal, so renaming a class does not change it.
KDN_TEXT(usHT_CATBASEUNK_LIST_VAL, "KDNHashTableCatBaseUnknownListValue");
KDN_TEXT(usHT_CATBASEUNK_NVSET_VAL, "KDNHashTableCatBaseUnknownNvSetValue");
KDN_TEXT(usHT_CATBASEUNK_VAL, "KDNHashTableCatBaseUnknownValue");
KDN_TEXT(usHT_CATIANODEFORSYNC_VAL, "KDNHashTableKDNCatiaNodeForSyncValue");
KDN_TEXT(usHT_CUSTOMSYNCINFO_VAL, "KDNHashTableCustomSyncInfoValue");
KDN_TEXT(usHT_DOWNLDFILEINFO_VAL, "KDNHashTableDownldFileInfoValue");
KDN_TEXT(usHT_FILESTRUCINFO_VAL, "KDNHashTableFileStructureInfoValue");
KDN_TEXT(usHT_NODEATTRPTR_VAL, "KDNHashTableNodeAttributePtrValue");
KDN_TEXT(usHT_NVSET_VAL, "KDNHashTableNvSetValue");
KDN_TEXT(usHT_PSNNODEFORUPD_VAL, "KDNHashTablePsnNodeForUpdateValue");
KDN_TEXT(usHT_SCHEMAELEMBASEPTR_VAL, "KDNHashTableSchemaElementBasePtrValue");
KDN_TEXT(usHT_STRING_LIST_VAL, "KDNHashTableStringListValue");
KDN_TEXT(usHT_STRING_VAL, "KDNHashTableStringValue");

// The # operator turns the argument into the text, so AddMessage holds "AddMessage" and renaming a
// member renames its text too. Each name must also be declared as a static member of SettingDefs.
#define KDN_SETTING(name) const CATUnicodeString SettingDefs::name KDN_CONSTANT_FIRST(#name)

KDN_SETTING(AddMessage);
KDN_SETTING(AfterCadSync);
KDN_SETTING(AfterLocalSave);
KDN_SETTING(AfterPdmSync);
KDN_SETTING(AmlCallAttrs);
KDN_SETTING(AskUpdateReadonlyDrawing);
KDN_SETTING(BeforeCadSync);
KDN_SETTING(BeforePdmSync);
KDN_SETTING(CatiaFileNameEqPdmFileName);
KDN_SETTING(CatiaPartNumberEqFileName);
KDN_SETTING(Checkpoint);
KDN_SETTING(Duplicate);
KDN_SETTING(Error);
KDN_SETTING(ExcludeContext);
KDN_SETTING(IfFileNamePrefixEq);
KDN_SETTING(Information);
KDN_SETTING(PdmUpdateProcessCheck);
KDN_SETTING(PromptStyle);
KDN_SETTING(PsnInstanceCheck);
KDN_SETTING(PsnReferenceCheck);
KDN_SETTING(Query);
KDN_SETTING(Warning);
KDN_SETTING(YesNo);
