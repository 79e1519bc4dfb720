#ifndef KDNSchemaUtil_h
#define KDNSchemaUtil_h
// Typed access to the settings of the current schema.
//
// So far the settings that the part-to-file records and the base library's
// start-up ask for: the key and class attribute names, the PDM trees (by name
// and the filtered-models tree of a part node), the SOAP client's call path,
// the exchange folder and the visibility of options.
//
// Until the schema file is read into the schema model, the current schema is
// a stand-in record installed through SetCurrentSchemaStandIn (by tests, and
// by nothing else): with none installed there is no current schema, so the
// HRESULT getters fail with an internal error and GetShowOptionInfo answers
// true. Nothing here reads a file.

#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNIPdmObjNode.h"

class KDNPdmTree;
class KDNSchema;

class KDNSchemaUtil {
 public:
  // ==== current schema and named settings ====
  // ---- the current schema of the schema file (source KDNSchemaUtilCurrent.cpp) ----
  // The current schema of GlobalSchemaManager's schemata, kept after the first
  // success (also when it comes while the file is being read: then it is the
  // schema that has already made itself current). Reads the file when there
  // are no schemata yet; an error thrown there is returned. Schemata without
  // a schema: the error "KDNMessageUtil.SchemaInitError_1129" with their
  // schema initialisation error text. A null ppSchema fails
  // ("ppSchema != NULL").
  static HRESULT GetCurrentSchemaPtr(KDNSchema** ppSchema);
  // Makes pSchema the current schema of GlobalSchemaManager's schemata (the
  // schema reader calls it for the schema being read). Fails without
  // schemata ("pSchemata != NULL") or when the schemata refuse it
  // ("pSchemata->SetSchemaPtr"). A schema already kept stays kept.
  static HRESULT SetSchemaPtr(KDNSchema* pSchema);
  // Drops the kept schema when it is pSchema (null: whatever is kept), and
  // has GlobalSchemaManager's schemata stop holding it as current. Whoever
  // frees a schema calls it first, so that no freed schema is handed out.
  static void ForgetCurrentSchema(const KDNSchema* pSchema);
  // The CATIA colour index of a named colour (exact names: "truecolor" 255,
  // "background" 254, ... "edgehighlight" 239). An unknown name fails with
  // "KDNMessageUtil.ColorStringNotSupportedError_1226"; an empty name or a
  // null output with an assertion ("usColor != \"\"", "pColor != NULL").
  static HRESULT StringToColor(const CATUnicodeString& usColor, unsigned int* pColor);
  // ---- end of the current schema of the schema file ----
  // Whether the schema shows the named option: false only for an option the
  // schema hides; true for an empty name, an unknown option and without a
  // schema.
  static unsigned char GetShowOptionInfo(const CATUnicodeString& usOptionName);
  // ---- session settings of the schema (used by the PDM session) ----
  // Whether the schema holds the named setting ("settings"/"setting"); its
  // text into *pusValue (untouched when missing). FALSE without a schema.
  static unsigned char SettingExists(const CATUnicodeString& usSettingName, CATUnicodeString* pusValue,
                                     unsigned char bTraceMissing = 0);
  // The schema's "UseBomPartStructure" as text, empty when not set
  // ("pusUseBomPartStructure != NULL"; fails without a schema).
  static HRESULT GetUseBomPartStructure(CATUnicodeString* pusUseBomPartStructure);
  // ---- display texts of the current schema (source KDNSchemaUtilNls.cpp) ----
  // The text of usKey in the current schema's display-name catalogue. An
  // empty key, no current schema or a key the catalogue lacks give "" (or,
  // for a missing key with bKeyAsFallback set, the key itself). Never fails.
  static CATUnicodeString GetCurrentSchemaNlsString(const CATUnicodeString& usKey,
                                                    const unsigned char& bKeyAsFallback);
  // ---- end of display texts of the current schema ----
  // ==== end of current schema and named settings ====

  // ==== switches and simple settings ====
  // ==== end of switches and simple settings ====

  // ==== exchange folder, client programs and server address ====
  // Call path of the external SOAP client program ("pusSoapClientCallPath !=
  // NULL").
  static HRESULT GetSoapClientCallPath(CATUnicodeString* pusSoapClientCallPath);
  // The exchange folder and, when asked, its size threshold in megabytes
  // ("pusExMapPath != NULL").
  static HRESULT GetExMapPath(CATUnicodeString* pusExMapPath, long long* pSizeThreshold = NULL);
  // ==== end of exchange folder, client programs and server address ====

  // ==== attribute-name and list settings ====
  // Names of the key and of the class attribute of PDM nodes. A null output
  // fails ("pusKeyAttr != NULL", "pusClassAttr != NULL"); without a schema the
  // output keeps its value.
  static HRESULT GetKeyAttr(CATUnicodeString* pusKeyAttr);
  static HRESULT GetClassAttr(CATUnicodeString* pusClassAttr);
  // The attribute names the schema configures in "leftRelationClassAttribute",
  // "leftRelationshipAttribute", "rightRelationClassAttribute" and
  // "rightRelationshipAttribute". A null output or no schema fails with an
  // internal error.
  static HRESULT GetLeftRelationClassAttribute(CATUnicodeString* pusAttrName);
  static HRESULT GetLeftRelationshipAttr(CATUnicodeString* pusAttrName);
  static HRESULT GetRightRelationClassAttribute(CATUnicodeString* pusAttrName);
  static HRESULT GetRightRelationshipAttr(CATUnicodeString* pusAttrName);
  // The relationship that the schema relation of that class defines for the
  // direction: left-to-right for "LEFT_TO_RIGHT" exactly, else right-to-left.
  // Fails without a schema, for an unknown relation class and for an empty
  // relationship name.
  static HRESULT GetRelationship(const CATUnicodeString& usRelationClass, const CATUnicodeString& usDirection,
                                 CATUnicodeString* pusRelationship);
  // ==== end of attribute-name and list settings ====

  // ==== schema objects and relations ====
  // ==== end of schema objects and relations ====

  // ==== part classes and CATIA file types ====
  // The schema's part classes in file order: all of them, those whose
  // "canHaveSubParts" is exactly "true", those where it is exactly "false"
  // (each output may be null and is emptied first). Fails without a schema.
  static HRESULT GetPartClassNames(CATListValCATUnicodeString* pAllNames,
                                   CATListValCATUnicodeString* pNamesWithSubParts,
                                   CATListValCATUnicodeString* pNamesWithoutSubParts);
  // ==== end of part classes and CATIA file types ====

  // ==== PDM node types and display names ====
  // ==== end of PDM node types and display names ====

  // ==== binding nodes to the current schema ====
  // ==== end of binding nodes to the current schema ====

  // ==== context actions ====
  // ==== end of context actions ====

  // ==== forms and data sources ====
  // ==== end of forms and data sources ====

  // ==== template files and password encoding ====
  // The strings of the password-encoding element: "name",
  // "windowsUserNameEnvVar" ("USERNAME" when absent), "customLoginTokenUrl",
  // "oauthClientId", "oauthRedirectUri" (each output may be null; all empty
  // without the element). Fails without a schema.
  static HRESULT GetPasswordEncryption(CATUnicodeString* pusName, CATUnicodeString* pusWindowsUserNameEnvVar = NULL,
                                       CATUnicodeString* pusCustomLoginTokenUrl = NULL,
                                       CATUnicodeString* pusOauthClientId = NULL,
                                       CATUnicodeString* pusOauthRedirectUri = NULL);
  // "loadFrom"; the CATPart, CATProduct and CATDrawing template file names
  // (the session's "DefaultCat...TemplateFileName" with its extension when
  // set, else the first value of the schema's data source for the template,
  // else unchanged); "catPrdTemplPartNumber"; the three data-source names.
  // Each output may be null. Fails without a schema.
  static HRESULT GetTemplateFileInformation(CATUnicodeString* pusLoadFrom, CATUnicodeString* pusCatPartTemplate = NULL,
                                            CATUnicodeString* pusCatProductTemplate = NULL,
                                            CATUnicodeString* pusCatDrawingTemplate = NULL,
                                            CATUnicodeString* pusCatPrdTemplPartNumber = NULL,
                                            CATUnicodeString* pusCatPartDataSource = NULL,
                                            CATUnicodeString* pusCatProductDataSource = NULL,
                                            CATUnicodeString* pusCatDrawingDataSource = NULL);
  // ==== end of template files and password encoding ====

  // ==== dialog information strings ====
  // ==== end of dialog information strings ====

  // ==== embedded object attributes ====
  // ==== end of embedded object attributes ====

  // ==== dialog and window settings ====
  // ==== end of dialog and window settings ====

  // ==== expansion, request and update settings ====
  // The filtered-models PDM tree of the part node: the tree that the schema
  // names for the node's PDM class. ppPdmTree must be given ("ppPdmTree !=
  // NULL") and point to null ("*ppPdmTree == NULL"). Fails for a null node,
  // when the node's class cannot be read, and when no tree is named for it.
  static HRESULT GetFilteredModelsForPartInfoForPartNode(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                                         KDNPdmTree** ppPdmTree);
  // The current schema's first PDM tree of that name (exact comparison).
  // Same checks of ppPdmTree; fails without a schema or without such a tree.
  static HRESULT GetPdmTreePtr(const CATUnicodeString& usName, KDNPdmTree** ppPdmTree);
  // ==== end of expansion, request and update settings ====

  // ---- seam: the current schema until the schema model exists ----
  struct CurrentSchemaStandIn {
    struct PartClassTree {
      CATUnicodeString usPartClass;  // PDM class of part nodes
      CATUnicodeString usTreeName;   // their filtered-models tree
    };
    struct Relation {
      CATUnicodeString usName;  // relation class
      CATUnicodeString usLeftToRightRelationship;
      CATUnicodeString usRightToLeftRelationship;
    };
    CATUnicodeString usKeyAttr;
    CATUnicodeString usClassAttr;
    CATUnicodeString usSoapClientCallPath;
    CATUnicodeString usExMapPath;
    long long ExMapSizeThreshold = 0;
    std::vector<CATUnicodeString> HiddenOptions;  // options shown "false"
    std::vector<KDNPdmTree*> PdmTrees;            // not owned, in schema order
    std::vector<PartClassTree> PartClassTrees;
    std::vector<Relation> Relations;
    // ---- session settings and environment (used by the PDM session) ----
    struct Setting {
      CATUnicodeString usName;
      CATUnicodeString usValue;
    };
    struct DataSource {  // a data source by name and its first value
      CATUnicodeString usName;
      CATUnicodeString usFirstValue;
    };
    struct CatiaEnvironment {  // one "envAttribute"
      CATUnicodeString usEnv;
      CATUnicodeString usPdm;
      CATUnicodeString usDisplayName;
      CATUnicodeString usDefaultValue;  // empty: none
    };
    std::vector<Setting> Settings;
    CATUnicodeString usUseBomPartStructure;
    bool bHasPasswordEncryption = false;
    CATUnicodeString usPasswordEncryptionName;
    CATUnicodeString usWindowsUserNameEnvVar;  // empty: "USERNAME"
    CATUnicodeString usCustomLoginTokenUrl;
    CATUnicodeString usOauthClientId;
    CATUnicodeString usOauthRedirectUri;
    CATUnicodeString usTemplateLoadFrom;  // "templateFiles": loadFrom, catPrt, catPrd, catDrw, catPrdTemplPartNumber
    CATUnicodeString usTemplateCatPrt;
    CATUnicodeString usTemplateCatPrd;
    CATUnicodeString usTemplateCatDrw;
    CATUnicodeString usTemplateCatPrdTemplPartNumber;
    std::vector<DataSource> DataSources;
    bool bHasCatiaEnvironment = false;  // "catiaEnvironment"
    bool bLoadOthersReadOnly = false;
    std::vector<CatiaEnvironment> CatiaEnvironments;
    // ---- relation ends and part classes (used by the value records) ----
    struct PartClass {  // one "partClassName"
      CATUnicodeString usName;
      CATUnicodeString usCanHaveSubParts;
    };
    CATUnicodeString usLeftRelationClassAttribute;
    CATUnicodeString usLeftRelationshipAttribute;
    CATUnicodeString usRightRelationClassAttribute;
    CATUnicodeString usRightRelationshipAttribute;
    std::vector<PartClass> PartClasses;
  };
  // Installs the record (not owned; null removes it).
  static void SetCurrentSchemaStandIn(const CurrentSchemaStandIn* pSchema);
  // The schema's CATIA environment ("catiaEnvironment"), until the schema
  // model holds it: fails with an internal error without a schema; a plain
  // failure when the schema has none ("ppSchema != NULL").
  static HRESULT GetCatiaEnvironmentStandIn(const CurrentSchemaStandIn** ppSchema);

 private:
  static HRESULT GetCurrentSchema(const CurrentSchemaStandIn** ppSchema);
  static const CurrentSchemaStandIn* s_pStandInSchema;
  static KDNSchema* s_pCurrentKdnSchema;  // the current schema of the schema file, not owned
};

#endif
