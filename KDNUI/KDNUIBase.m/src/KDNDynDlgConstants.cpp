// The names of the server-driven dialog information.

#include "KDNDynDlgConstants.h"

// Defines the shared strings that name contexts, actions and data items of the server-driven
// dialogs. They are objects built by a constructor at load time, so static initialisers in other
// translation units must not count on them being ready.
const CATUnicodeString usCTX_FOR_DYNDLG_SERVER_METHOD("Ctx-DynDlg-Server");
const CATUnicodeString usDYNDLG_CTX_SRV_CONTEXT_ACTION("ContextAction");
const CATUnicodeString usDYNDLG_CTX_SRV_CREATE("Create");
const CATUnicodeString usDYNDLG_CTX_SRV_DUPLICATE("Duplicate");
const CATUnicodeString usDYNDLG_CTX_SRV_PDM_UPDATE("PdmUpdate");

const CATUnicodeString usDYNDLG_DATA_CORRESPONDING_PDM_OBJ("CorrespondingPdmObj");
const CATUnicodeString usDYNDLG_DATA_DUPLICATE_SOURCE_PART("DuplicateSourcePart");
const CATUnicodeString usDYNDLG_DATA_DUPLICATE_SOURCE_FILE("DuplicateSourceFile");
const CATUnicodeString usDYNDLG_DATA_BOMPARTS_IN_SESSION("BomPartsInSession");

const CATUnicodeString usSRVCTRL_ACTION("ActionFromServer");
const CATUnicodeString usSRVCTRL_ACTION_DATA("ActionDataFromServer");

// The first four strings of this group start with "Dlg-". From OriginatedFromCad to IsBom they do
// not, although the constants are named alike, so a test for usUPDINFO_DLG_PREFIX finds only those
// four here.
const CATUnicodeString usUPDINFO_DLG_MAIN_FILE_TYPE("Dlg-MainFileType");
const CATUnicodeString usUPDINFO_DLG_CADLINK_LINK_TYPES("Dlg-CadLink-LinkTypes");
const CATUnicodeString usUPDINFO_DLG_CADLINK_PDM_FILE_CLASSES("Dlg-CadLink-PdmFileClasses");
const CATUnicodeString usUPDINFO_DLG_CADLINK_PDM_FILE_KEYS("Dlg-CadLink-PdmFileKeys");
const CATUnicodeString usUPDINFO_DLG_ORIGINATEDFROMCAD("OriginatedFromCad");
const CATUnicodeString usUPDINFO_DLG_ORIGINATEDFROMPART("OriginatedFromPart");
const CATUnicodeString usUPDINFO_DLG_CADPARTNUMBER("CadPartNumber");
const CATUnicodeString usUPDINFO_DLG_CADNOMENCLATURE("CadNomenclature");
const CATUnicodeString usUPDINFO_DLG_CADDEFINITION("CadDefinition");
const CATUnicodeString usUPDINFO_DLG_CADDESCRIPTIONREFERENCE("CadDescriptionReference");
const CATUnicodeString usUPDINFO_DLG_CADREVISION("CadRevision");
const CATUnicodeString usUPDINFO_DLG_CADFILENAME("CadFileName");
const CATUnicodeString usUPDINFO_DLG_CADUDP("CadUDP");
const CATUnicodeString usUPDINFO_DLG_CADCOMPONENTNAME("CadComponentName");
const CATUnicodeString usUPDINFO_DLG_CADPSNSPECTYPE("CadPsnSpecType");
const CATUnicodeString usUPDINFO_DLG_ISBOM("IsBom");

const CATUnicodeString usUPDINFO_DLG_PREFIX("Dlg-");
const CATUnicodeString usUPDINFO_DLG_CHANGED_ATTRIBUTE("Dlg-ChangedAttribute");
const CATUnicodeString usUPDINFO_DLG_INFO_CONTEXT("Dlg-InfoContext");
const CATUnicodeString usUPDINFO_DLG_INTERNAL_SERVER_RESPONSE("Dlg-InternalServerResponse");
const CATUnicodeString usUPDINFO_DLG_QUERY_FOR_PART_PDM_KEY("Dlg-QueryForPartPdmKey");
const CATUnicodeString usUPDINFO_DLG_SERVER_CALLBACK("Dlg-ServerCallback");
// Starts with the whole text of usUPDINFO_DLG_SERVER_CALLBACK, so the two can be told apart only
// by comparing complete strings.
const CATUnicodeString usUPDINFO_DLG_SRV_CB_ACTIVE("Dlg-ServerCallbackActive");
// Has "Dlg-" from its fourth character on, not at the start: a search for usUPDINFO_DLG_PREFIX
// anywhere in the text finds it, a starts-with test does not.
const CATUnicodeString us_DYNDLG_UPD_WITH_EXISTING_PDMOBJ("DynDlg-UpdateWithExistingPdmObj");
