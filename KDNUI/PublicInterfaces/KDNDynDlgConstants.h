#ifndef KDNDynDlgConstants_h
#define KDNDynDlgConstants_h
// The names of the information exchanged with the PDM server's dialog methods
// (server-driven dialogs) and of the dialog information the commands, dialogs
// and managers collect on the CATIA side. Created when the user-interface
// library is loaded; they never change.

#include "CATUnicodeString.h"

// ---- the context of a server-driven dialog ----
// The context attribute (and dialog-information entry) naming the action in
// which a dialog runs, and its values.
extern const CATUnicodeString usCTX_FOR_DYNDLG_SERVER_METHOD;   // "Ctx-DynDlg-Server"
extern const CATUnicodeString usDYNDLG_CTX_SRV_CONTEXT_ACTION;  // "ContextAction"
extern const CATUnicodeString usDYNDLG_CTX_SRV_CREATE;          // "Create"
extern const CATUnicodeString usDYNDLG_CTX_SRV_DUPLICATE;       // "Duplicate"
extern const CATUnicodeString usDYNDLG_CTX_SRV_PDM_UPDATE;      // "PdmUpdate"

// ---- data handed to the server's dialog method ----
extern const CATUnicodeString usDYNDLG_DATA_CORRESPONDING_PDM_OBJ;  // "CorrespondingPdmObj"
extern const CATUnicodeString usDYNDLG_DATA_DUPLICATE_SOURCE_PART;  // "DuplicateSourcePart"
extern const CATUnicodeString usDYNDLG_DATA_DUPLICATE_SOURCE_FILE;  // "DuplicateSourceFile"
extern const CATUnicodeString usDYNDLG_DATA_BOMPARTS_IN_SESSION;    // "BomPartsInSession"

// ---- control values the server returns for a dialog ----
extern const CATUnicodeString usSRVCTRL_ACTION;       // "ActionFromServer"
extern const CATUnicodeString usSRVCTRL_ACTION_DATA;  // "ActionDataFromServer"

// ---- dialog information collected for the update and synchronisation
// dialogs ----
extern const CATUnicodeString usUPDINFO_DLG_MAIN_FILE_TYPE;            // "Dlg-MainFileType"
extern const CATUnicodeString usUPDINFO_DLG_CADLINK_LINK_TYPES;        // "Dlg-CadLink-LinkTypes"
extern const CATUnicodeString usUPDINFO_DLG_CADLINK_PDM_FILE_CLASSES;  // "Dlg-CadLink-PdmFileClasses"
extern const CATUnicodeString usUPDINFO_DLG_CADLINK_PDM_FILE_KEYS;     // "Dlg-CadLink-PdmFileKeys"
extern const CATUnicodeString usUPDINFO_DLG_ORIGINATEDFROMCAD;         // "OriginatedFromCad"
extern const CATUnicodeString usUPDINFO_DLG_ORIGINATEDFROMPART;        // "OriginatedFromPart"
extern const CATUnicodeString usUPDINFO_DLG_CADPARTNUMBER;             // "CadPartNumber"
extern const CATUnicodeString usUPDINFO_DLG_CADNOMENCLATURE;           // "CadNomenclature"
extern const CATUnicodeString usUPDINFO_DLG_CADDEFINITION;             // "CadDefinition"
extern const CATUnicodeString usUPDINFO_DLG_CADDESCRIPTIONREFERENCE;   // "CadDescriptionReference"
extern const CATUnicodeString usUPDINFO_DLG_CADREVISION;               // "CadRevision"
extern const CATUnicodeString usUPDINFO_DLG_CADFILENAME;               // "CadFileName"
extern const CATUnicodeString usUPDINFO_DLG_CADUDP;                    // "CadUDP"
extern const CATUnicodeString usUPDINFO_DLG_CADCOMPONENTNAME;          // "CadComponentName"
extern const CATUnicodeString usUPDINFO_DLG_CADPSNSPECTYPE;            // "CadPsnSpecType"
extern const CATUnicodeString usUPDINFO_DLG_ISBOM;                     // "IsBom"

// ---- entries kept by the dialogs themselves ----
extern const CATUnicodeString usUPDINFO_DLG_PREFIX;                     // "Dlg-"
extern const CATUnicodeString usUPDINFO_DLG_CHANGED_ATTRIBUTE;          // "Dlg-ChangedAttribute"
extern const CATUnicodeString usUPDINFO_DLG_INFO_CONTEXT;               // "Dlg-InfoContext"
extern const CATUnicodeString usUPDINFO_DLG_INTERNAL_SERVER_RESPONSE;   // "Dlg-InternalServerResponse"
extern const CATUnicodeString usUPDINFO_DLG_QUERY_FOR_PART_PDM_KEY;     // "Dlg-QueryForPartPdmKey"
extern const CATUnicodeString usUPDINFO_DLG_SERVER_CALLBACK;            // "Dlg-ServerCallback"
extern const CATUnicodeString usUPDINFO_DLG_SRV_CB_ACTIVE;              // "Dlg-ServerCallbackActive"
extern const CATUnicodeString us_DYNDLG_UPD_WITH_EXISTING_PDMOBJ;       // "DynDlg-UpdateWithExistingPdmObj"

#endif
