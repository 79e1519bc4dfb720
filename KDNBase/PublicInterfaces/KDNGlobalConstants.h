#ifndef KDNGlobalConstants_h
#define KDNGlobalConstants_h
// Text constants of the base library that the whole system compares against
// and writes: document types, option values, attribute kinds, hash-value type
// names. The schema-setting names are in SettingDefs.h.
//
// The constants are made when the base library is loaded, before any other
// object of the library, and destroyed last at unload. Only the five generic
// shape texts change afterwards: the login fills them from the session settings
// "GenericShapeExtension1" to "GenericShapeExtension5".

#include "CATUnicodeChar.h"
#include "CATUnicodeString.h"

// Characters.
extern const CATUnicodeChar ucBLANK_CHAR;  // ' '
extern const CATUnicodeChar ucOR_CHAR;     // '|'

// Document types, file kinds and node kinds.
extern const CATUnicodeString us3DXML;
extern const CATUnicodeString usAUXILIARY;
extern const CATUnicodeString usBROKENLINK;
extern const CATUnicodeString usCATALOG;
extern const CATUnicodeString usCATDRAWING;
extern const CATUnicodeString usCATPART;
extern const CATUnicodeString usCATPROCESS;
extern const CATUnicodeString usCATPRODUCT;
extern const CATUnicodeString usCATSHAPE;
extern const CATUnicodeString usCGR;
extern const CATUnicodeString usRVQARCHIVE;
extern const CATUnicodeString usDESIGNTABLE;
extern const CATUnicodeString usEMBCOMP;
extern CATUnicodeString usGENERICSHAPE_1;  // empty until the login sets it
extern CATUnicodeString usGENERICSHAPE_2;
extern CATUnicodeString usGENERICSHAPE_3;
extern CATUnicodeString usGENERICSHAPE_4;
extern CATUnicodeString usGENERICSHAPE_5;
extern const CATUnicodeString usPDF;
extern const CATUnicodeString usV4MODEL;

// Values of settings, modes and options.
extern const CATUnicodeString usCREATE_CORRESPONDING_PART;
extern const CATUnicodeString usQUERY_FOR_CORRESPONDING_PART;
extern const CATUnicodeString usRELATE_CORRESPONDING_PART;
extern const CATUnicodeString usNO_PART;
extern const CATUnicodeString usCUSTOM_NO_PART;
extern const CATUnicodeString usIGNORE_NODE;
extern const CATUnicodeString usSKIP_NODE;
extern const CATUnicodeString usMAIN;
extern const CATUnicodeString usDISPLAY_MESSAGE;
extern const CATUnicodeString usDO_NOT_EXECUTE;
extern const CATUnicodeString usEXECUTE_NORMALLY;
extern const CATUnicodeString usEXECUTE_WITH_ADDITIONAL_LOGS;
extern const CATUnicodeString usLOADPDMSTRUC_BOTH;
extern const CATUnicodeString usLOADPDMSTRUC_DEACTIVATE;
extern const CATUnicodeString usLOADPDMSTRUC_HIDE;
extern const CATUnicodeString usLOADPDMSTRUC_NONE;
extern const CATUnicodeString usLEFT_TO_RIGHT;
extern const CATUnicodeString usRIGHT_TO_LEFT;
extern const CATUnicodeString usRELATIONS_DISPLAY;
extern const CATUnicodeString usNO_RELATIONS_DISPLAY;
extern const CATUnicodeString usTRUE;
extern const CATUnicodeString usFALSE;

// Form names and form options.
extern const CATUnicodeString usFORMNAME_CREATE;
extern const CATUnicodeString usFORMNAME_QUERY;
extern const CATUnicodeString usFORMNAME_REGISTER;
extern const CATUnicodeString usFORMINFO_SHOWCLEARBUTTON;

// Attribute information values.
extern const CATUnicodeString usKDNATTRINFO_CLEARATDUPLICATE;
extern const CATUnicodeString usKDNATTRINFO_CORRESPONDINGPART;
extern const CATUnicodeString usKDNATTRINFO_DONOTCLEAR;
extern const CATUnicodeString usKDNATTRINFO_DONOTUSECATIAVALUE;

// Context and callback names.
extern const CATUnicodeString usCREATE_RELATION;
extern const CATUnicodeString usLOAD_STRUCTURE;
extern const CATUnicodeString usNEW_KDN_NODE;
extern const CATUnicodeString usNO_CONTEXT;
extern const CATUnicodeString usPASTE_CALLBACK;

// Main-file markers.
extern const CATUnicodeString usIS_MAIN_CATIA_FILE;
extern const CATUnicodeString usMAIN_CATIA_FILE_IS_MARKED;

// Kinds of generic node attributes.
extern const CATUnicodeString usSTRING;
extern const CATUnicodeString usSIMPLE_LIST;
extern const CATUnicodeString usNAME_VALUE_LIST;
extern const CATUnicodeString usTABLE;
extern const CATUnicodeString usOBJECT;
extern const CATUnicodeString usOBJECT_LIST;

// Type names of the hash-table value classes (each is the class name).
extern const CATUnicodeString usHT_CATBASEUNK_LIST_VAL;
extern const CATUnicodeString usHT_CATBASEUNK_NVSET_VAL;
extern const CATUnicodeString usHT_CATBASEUNK_VAL;
extern const CATUnicodeString usHT_CATIANODEFORSYNC_VAL;
extern const CATUnicodeString usHT_CUSTOMSYNCINFO_VAL;
extern const CATUnicodeString usHT_DOWNLDFILEINFO_VAL;
extern const CATUnicodeString usHT_FILESTRUCINFO_VAL;
extern const CATUnicodeString usHT_NODEATTRPTR_VAL;
extern const CATUnicodeString usHT_NVSET_VAL;
extern const CATUnicodeString usHT_PSNNODEFORUPD_VAL;
extern const CATUnicodeString usHT_SCHEMAELEMBASEPTR_VAL;
extern const CATUnicodeString usHT_STRING_LIST_VAL;
extern const CATUnicodeString usHT_STRING_VAL;

#endif
