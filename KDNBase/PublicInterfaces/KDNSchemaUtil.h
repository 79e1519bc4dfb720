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

#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNIPdmObjNode.h"

class KDNPdmTree;

class KDNSchemaUtil {
 public:
  // The filtered-models PDM tree of the part node: the tree that the schema
  // names for the node's PDM class. ppPdmTree must be given ("ppPdmTree !=
  // NULL") and point to null ("*ppPdmTree == NULL"). Fails for a null node,
  // when the node's class cannot be read, and when no tree is named for it.
  static HRESULT GetFilteredModelsForPartInfoForPartNode(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                                         KDNPdmTree** ppPdmTree);
  // The current schema's first PDM tree of that name (exact comparison).
  // Same checks of ppPdmTree; fails without a schema or without such a tree.
  static HRESULT GetPdmTreePtr(const CATUnicodeString& usName, KDNPdmTree** ppPdmTree);

  // Names of the key and of the class attribute of PDM nodes. A null output
  // fails ("pusKeyAttr != NULL", "pusClassAttr != NULL"); without a schema the
  // output keeps its value.
  static HRESULT GetKeyAttr(CATUnicodeString* pusKeyAttr);
  static HRESULT GetClassAttr(CATUnicodeString* pusClassAttr);

  // Call path of the external SOAP client program ("pusSoapClientCallPath !=
  // NULL").
  static HRESULT GetSoapClientCallPath(CATUnicodeString* pusSoapClientCallPath);
  // The exchange folder and, when asked, its size threshold in megabytes
  // ("pusExMapPath != NULL").
  static HRESULT GetExMapPath(CATUnicodeString* pusExMapPath, long long* pSizeThreshold = NULL);
  // Whether the schema shows the named option: false only for an option the
  // schema hides; true for an empty name, an unknown option and without a
  // schema.
  static unsigned char GetShowOptionInfo(const CATUnicodeString& usOptionName);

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
  };
  // Installs the record (not owned; null removes it).
  static void SetCurrentSchemaStandIn(const CurrentSchemaStandIn* pSchema);
  // The relationship that the schema relation of that class defines for the
  // direction: left-to-right for "LEFT_TO_RIGHT" exactly, else right-to-left.
  // Fails without a schema, for an unknown relation class and for an empty
  // relationship name.
  static HRESULT GetRelationship(const CATUnicodeString& usRelationClass, const CATUnicodeString& usDirection,
                                 CATUnicodeString* pusRelationship);

 private:
  static HRESULT GetCurrentSchema(const CurrentSchemaStandIn** ppSchema);
  static const CurrentSchemaStandIn* s_pCurrentSchema;
};

#endif
