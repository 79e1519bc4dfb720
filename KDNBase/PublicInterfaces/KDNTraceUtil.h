#ifndef KDNTraceUtil_h
#define KDNTraceUtil_h
// Text labels of nodes, products, relations and enumerations, and the trace
// dumps of the system's objects. Static functions only; no state.
//
// Labels (GetBooleanString, GetBomTypeString, GetSyncReasonString, GetString,
// GetEditorString, GetNodeString, GetPsnPathToRootString) return a short text
// and write nothing of their own but internal-error lines; they work whether
// tracing is on or off and never fail. GetNodeString is the system's standard
// short label of a node, product or drawing.
//
// Dumps (the Print functions) write whole lines to the trace output
// (std::cout, KDNDebugUtil.h):
// - Every dump line goes through the trace gate: tracing on and level not 2.
//   The gate is tested at each write, so a dump walks and reads its objects
//   even when nothing is written, unless the dump says that it tests the level
//   first ("levels 1 and 3 only": nothing at all is done at other levels).
// - Internal errors met on the way (KDNErrorUtil.h) are written through the
//   error gate. The HRESULT dumps end at the first failed step and return its
//   error; lines written so far stay (a begun line may stay unfinished).
// - Indentation is one tab per level (PrintTabs).
// - Scope messages begin with the dump's context ("KDNTraceUtil::<name>"),
//   ":", the line where the dump opened its trace scope and " -> ".
//
// Flags are one-byte values (0 false, anything else true).

#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNBomType.h"
#include "KDNSelectionWindow.h"

class CATBaseUnknown_var;
class CATFrmWindow;
class CATHashTabKDNHashTableCatBaseUnknownListValue;
class CATHashTabKDNHashTableCatBaseUnknownNvSetValue;
class CATHashTabKDNHashTableCatBaseUnknownValue;
class CATHashTabKDNHashTableFileStructureInfoValue;
class CATHashTabKDNHashTableNodeAttributePtrValue;
class CATHashTabKDNHashTableNvSetValue;
class CATHashTabKDNHashTablePsnNodeForUpdateValue;
class CATHashTabKDNHashTableStringListValue;
class CATHashTabKDNHashTableStringValue;
class CATIEditor_var;
class CATIProduct_var;
class CATISpecAttrAccess_var;
class CATISpecAttrKey_var;
class CATISpecObject_var;
class CATListPtrCATFrmWindow;
class CATListValCATBaseUnknown_var;
class CATListValCATISpecObject_var;
class CATListValCATUnicodeString;
class CATListPtrKDNAttributeValuesContainer;
class CATListValKDNNodeRelationInfo;
class CATListValKDNPartInstanceInfo;
class CATListValKDNPartToPartRelInstanceInfo;
class CATListValKDNPsnNodeForUpdate;
class CATListValKDNTrafoMatrix;
class CATPathElement;
class KDNIPdmNode_var;
class KDNIPdmRelNode_var;
class KDNIPdmUpdCtx_var;
class KDNIPsnNode_var;
class KDNIRepNodeCont_var;
class KDNIRepNode_var;
class KDNNameValueListAttr;
class KDNNodeRelationInfo;
class KDNObjectAttr;
class KDNSimpleListAttr;
class KDNStringAttr;
class KDNTableAttr;

class KDNTraceUtil {
 public:
  // ---- labels, node keys, relations and lists (KDNTraceUtil.cpp) ----

  // "TRUE" for any nonzero value, "FALSE" for zero.
  static CATUnicodeString GetBooleanString(const unsigned char& bValue);
  // "KDN_BOM_TYPE_INVALID", "KDN_BOM_TYPE_BOM", "KDN_BOM_TYPE_NONBOM",
  // "KDN_BOM_TYPE_ALL"; "?" for any other value.
  static CATUnicodeString GetBomTypeString(const KDNBomType& BomType);
  // "KDN_SYNC_REASON_SYNC_NOT_NECESSARY" for zero; otherwise the names of the
  // set flags (KDNSyncReason.h) in flag order joined by "|"; other bits add
  // nothing (a value with only other bits gives "").
  static CATUnicodeString GetSyncReasonString(unsigned int uiSyncReasons);
  // "INVALID_SELECTION_WINDOW", "CATIA_WINDOW", "KDN_WINDOW";
  // "<switch/default>" for any other value.
  static CATUnicodeString GetString(const KDNSelectionWindow& SelectionWindow);
  // The context's own text; "<NULL_var>" for a null handle.
  static CATUnicodeString GetString(const KDNIPdmUpdCtx_var& spIPdmUpdCtx);
  // The storage name of the editor's document; "[NULL_var]" for a null
  // handle, "[ERROR]" when the document cannot be reached (a scope message
  // "caught error:'<message>'" tells why).
  static CATUnicodeString GetEditorString(const CATIEditor_var& spIEditor);
  // The object's label:
  // - a null handle: "<NULL_var>";
  // - the default root node: "'default root node'" (nothing else);
  // - a node: its description, then " (<class>|<key>)" as asked (class and
  //   key only with their flags; "'?KDN-Node?'" when the description cannot
  //   be read); with the relation flag, for a PDM relation node or a tree node
  //   showing one, the relation text "<left> <---> <relation> <---> <right>":
  //   appended as " (rel: <text> )" without key, replacing the label with key;
  // - a product: the part number, for an instance "<father's part
  //   number>/<instance name>";
  // - a drawing: its file name ("?<Drawing>?" when it has none);
  // - anything else: "'???'".
  // With brackets the label stands between "[" and "]" (not the default root
  // node's, and not a relation text that replaced the label).
  static CATUnicodeString GetNodeString(const CATBaseUnknown_var& spNode, unsigned char bBrackets = 0,
                                        unsigned char bWithClass = 0, unsigned char bWithRelation = 0,
                                        unsigned char bWithKey = 0);
  // The labels of the product and its fathers up to the root, root first: on
  // one line "'<root> / ... / <product>'", or one label per line each indented
  // by one more blank. "" for a null handle or a product without the PDM
  // product-node interface.
  static CATUnicodeString GetPsnPathToRootString(const CATIProduct_var& spIProduct, unsigned char bOneLine = 1);

  // Writes the labels of the objects (with brackets, class and relation as
  // asked, never the key): a non-empty caption first (with a line break in
  // multi-line form, else followed by " "), then in multi-line form one line
  // per object ("'<name>' -> " before it when Names has one name per object;
  // one leading blank when there was a caption), in one-line form
  // "'<label>'" or "'<name>'->'<label>'" separated by ", " and no line break.
  static void PrintNodeStrings(const CATListValCATBaseUnknown_var& Nodes, const CATUnicodeString& usCaption,
                               unsigned char bMultiLine, unsigned char bBrackets, unsigned char bWithClass,
                               unsigned char bWithRelation, const CATListValCATUnicodeString& Names);
  // "node key: <key>".
  static HRESULT PrintKdnNodeKey(const CATBaseUnknown_var& spKdnNode);
  // "<i>.[<text>]" per entry ("string is NULL pointer" for an empty text).
  static void PrintStringList(const CATListValCATUnicodeString& Strings);
  // "<i>. PDM Node:" and PrintKdnAttributes for each entry, an empty line.
  static HRESULT PrintKdnPdmNodeList(const CATListValCATBaseUnknown_var& PdmNodes);
  // "relations for node key: <key>", "right:", "<i>.:<name>: <count>" per
  // right relation, "left:" and the left relations, an empty line.
  static HRESULT PrintKdnRelations(const CATBaseUnknown_var& spKdnNode);
  // "Relation Instance Info List:", then "Relation Instance Info [<i>]:" and
  // the record's own dump for each.
  static HRESULT PrintRelationInstanceInfoList(const CATListValKDNPartToPartRelInstanceInfo& RelInstanceInfos);

  // ---- PDM nodes, containers and relations (KDNTraceUtilPdmNodes.cpp) ----

  // The attributes of every PDM node of the session's container
  // (PrintKdnPdmNodeList).
  static HRESULT PrintAllPdmNodes();
  // The same for the container of the session object of the application
  // frame (KDNGlobVarsUtil::GetGlobalInterface).
  static HRESULT PrintGlobalPdmNodeContainerContent();
  // Levels 1 and 3 only. A relation node: the caption, " " and its relation
  // text; any other object: its label alone.
  static void PrintPdmNodeInfo(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usCaption);
  // Levels 1 and 3 only. The caption line, then PrintPdmNodeInfo of each entry
  // (empty caption); an entry that is no PDM node ends the dump with an
  // internal-error line.
  static void PrintPdmNodeListInfo(const CATListValCATBaseUnknown_var& PdmNodes, const CATUnicodeString& usCaption);
  // The attributes of the PDM node the tree node shows (PrintKdnAttributes).
  static HRESULT PrintPdmNodeAttributes(const KDNIRepNode_var& spIRepNode);
  // "relation name:<name>, relation direction:<direction>".
  static void PrintNodeRelationInfo(const KDNNodeRelationInfo& NodeRelationInfo);
  // A scope message "[<caption> -> ]<n> node relation info(s)", then
  // "<i>.: " and PrintNodeRelationInfo of each record.
  static void PrintNodeRelationInfoList(const CATListValKDNNodeRelationInfo& NodeRelationInfos,
                                        const CATUnicodeString& usCaption);
  // A relation standing for several placed instances: "...[<relation
  // attribute>] instance names:" and its instance names, "...[<relation
  // attribute>] transformation matrices:" and PrintMatrixList of its
  // matrices; any other relation: "...[<relation attribute>] is not a
  // multi-quantity relation". A null relation is an internal error; a failing
  // read ends the dump with its error.
  static HRESULT PrintMultiQuantityRelationInfo(const KDNIPdmRelNode_var& spIPdmRelNode);

  // ---- hash tables (KDNTraceUtilHashTables.cpp) ----
  // Entry by entry in the table's order: "[<key>]->[<value>]" separated by
  // ", " in one-line form, "[<key>] -> [<value>]" one per line in multi-line
  // form, and a line break at the end. Captions are accepted and not written.

  // Stops at an entry without attribute (assertion error).
  static HRESULT PrintHashTable(const CATHashTabKDNHashTableNodeAttributePtrValue& Ht, unsigned char bMultiLine,
                                const CATUnicodeString& usCaption);
  static void PrintHashTable(const CATHashTabKDNHashTableCatBaseUnknownListValue& Ht, unsigned char bMultiLine,
                             unsigned char bKeysOnly, const CATUnicodeString& usCaption);
  static void PrintHashTable(const CATHashTabKDNHashTableCatBaseUnknownNvSetValue& Ht, unsigned char bMultiLine,
                             unsigned char bKeysOnly, const CATUnicodeString& usCaption);
  static void PrintHashTable(const CATHashTabKDNHashTableCatBaseUnknownValue& Ht, unsigned char bMultiLine,
                             unsigned char bKeysOnly, const CATUnicodeString& usCaption);
  static void PrintHashTable(const CATHashTabKDNHashTableFileStructureInfoValue& Ht, unsigned char bMultiLine,
                             const CATUnicodeString& usCaption);
  // Only the entries whose key begins with the filter (all for "").
  static void PrintHashTable(const CATHashTabKDNHashTableNvSetValue& Ht, const CATUnicodeString& usKeyFilter);
  static void PrintHashTable(const CATHashTabKDNHashTablePsnNodeForUpdateValue& Ht, unsigned char bMultiLine,
                             const CATUnicodeString& usCaption);
  static void PrintHashTable(const CATHashTabKDNHashTableStringListValue& Ht, unsigned char bMultiLine,
                             const CATUnicodeString& usCaption);
  // Entries with an empty value only when asked; only the keys beginning with
  // the filter. With bUseErrorGate the entries go through the error gate (so
  // that they show at level 2), the closing line break through the trace gate.
  static void PrintHashTable(const CATHashTabKDNHashTableStringValue& Ht, unsigned char bMultiLine,
                             unsigned char bIncludeEmptyValues, const CATUnicodeString& usKeyFilter,
                             unsigned char bUseErrorGate);

  // ---- CATIA product structure (KDNTraceUtilProducts.cpp) ----

  // Levels 1 and 3 only. "Instance: PartNumber:<pn>(InstanceName:<name>),
  // parent PartNumber:<father's pn>" or "Reference: PartNumber:<pn>(InstanceName:<name>)".
  static HRESULT PrintPsnAttributes(const CATIProduct_var& spIProductOnPsnNode);
  // Levels 1 and 3 only. The product's attributes, component name and
  // documents, and for an instance those of its reference; "NULL_var" for a
  // null handle.
  static HRESULT PrintPsnNodeInformation(const CATIProduct_var& spIProductOnPsnNode);
  // The component and storage names of the product's document and of its
  // shape representation's document ("no shape rep document" when none).
  static HRESULT PrintPsnDocumentInformation(const CATIProduct_var& spIProductOnPsnNode);
  // The PDM nodes linked to the product (and to its reference).
  static HRESULT PrintLinkToKdnInformation(const CATIProduct_var& spIProductOnPsnNode);
  // One line per object of the path, indented by its depth.
  static HRESULT PrintPathElement(CATPathElement* pPathElement);
  // "Part Instance Info List:", then "[<part number>]/[<instance name>]" per
  // record, each indented by one blank more than the one before.
  static HRESULT PrintPartInstanceInfoList(const CATListValKDNPartInstanceInfo& PartInstanceInfos);
  static void PrintPsnNodeForUpdateList(const CATListValKDNPsnNodeForUpdate& PsnNodes, const CATUnicodeString& usCaption);
  // "Matrix List:", then "Matrix [<i>]:" and the matrix's own dump for each;
  // stops at the first matrix whose dump fails.
  static HRESULT PrintMatrixList(const CATListValKDNTrafoMatrix& TrafoMatrices);

  // ---- product nodes (KDNTraceUtilProducts.cpp) ----

  // Levels 1 and 3 only. Node type, BOM type, direct BOM and non-BOM children
  // and their reference files, each line after depth tabs; with bRecursive
  // the same for every child (all BOM types) one tab deeper.
  static HRESULT PrintPsnNodeInformation(const KDNIPsnNode_var& spIPsnNode, const unsigned char& bRecursive,
                                         int iDepth);
  // "<i>. PSN Node: " and the product's PrintPsnAttributes for each entry.
  static HRESULT PrintPsnNodeList(const CATListValCATBaseUnknown_var& PsnNodes);

  // ---- node attributes (KDNTraceUtilAttributes.cpp) ----

  // "Key:<key>", one line (or block) per attribute after depth tabs, at depth
  // 0 an empty line, "Info attributes:" and for an information node its
  // string and list attributes "(<j>/<n>): '<name>': '<kind>' / '<string>' /
  // '<list joined by |>'".
  static HRESULT PrintKdnAttributes(const CATBaseUnknown_var& spKdnNode, int iDepth);
  // The entries of the PDM node's name-value attribute "KdnInfo"; "NULL_var"
  // for a null handle; fails for a node without that attribute.
  static HRESULT PrintKdnInfoAttributes(const KDNIPdmNode_var& spIPdmNode);
  // The caption, then per name "Single string:'<name>' (<i>/<n>) -> '<value>'"
  // or "String list:'<name>' (<i>/<n>) -> " and the values (PrintStringList)
  // by the container at the same position; other containers write nothing.
  // A container list shorter than the name list, or a null container, is
  // refused with an assertion error.
  static HRESULT PrintAttributeValuesContainerList(const CATListValCATUnicodeString& AttrNames,
                                                   const CATListPtrKDNAttributeValuesContainer& Containers,
                                                   const CATUnicodeString& usCaption);


  // ---- tree nodes and windows (KDNTraceUtilTrees.cpp) ----

  // "Rep Node:[<display string>]", or with path "Rep Node:[<parent> / <node>
  // / <key>]" (no parent part for a root).
  static HRESULT PrintDisplayString(const KDNIRepNode_var& spIRepNode, unsigned char bWithPath);
  // The caption, then "<i>. " and PrintDisplayString of each tree node.
  static HRESULT PrintKdnRepNodeList(const CATListValCATBaseUnknown_var& RepNodes, const CATUnicodeString& usCaption,
                                     unsigned char bWithPath);
  // "[<display string>]" after depth tabs for the node and every node below
  // it; an empty line before and after a tree dumped at depth 0.
  static HRESULT PrintKdnRepTree(const KDNIRepNode_var& spIRepNodeOnRepTreeRoot, int iDepth);
  // Every tree node of the container (PrintKdnRepNodeList).
  static HRESULT PrintRepNodeContainerContent(const KDNIRepNodeCont_var& spIRepNodeCont);
  // The path from the root object down to the tree node, with the relations
  // each step shows; nothing for a root.
  static HRESULT PrintRepPathFromRoot(const KDNIRepNode_var& spIRepNode);
  // "Current Windows in Session:", then "i:[<i>]:" and the window's lines.
  static HRESULT PrintWindowInformation(const CATListPtrCATFrmWindow& FrmWindows);
  // "CATFrmWindow Base Name:[<name>]", then the PDM window's title or
  // "No KDNIKdnFrmWindow interface.".
  static HRESULT PrintWindowInformation(CATFrmWindow* pFrmWindow);

  // ---- feature objects (KDNTraceUtil.cpp) ----

  // "===> CATISpecObject: Component:... Name:... DisplayName:...
  // DocumentName:..."; with details also the aggregating parents and the
  // object's selection path in the current editor.
  static HRESULT PrintSpecObjectInfo(const CATISpecObject_var& spISpecObject, unsigned char bWithDetails);
  // The object's header line after depth tabs; with attributes every
  // attribute with its type, internal type, quality and value, following the
  // attributes that point to other feature objects one level deeper.
  // Objects already met in the current dump (the list is emptied by a dump
  // with attributes at depth 0) are not expanded again.
  static HRESULT PrintSpecObjectAttributes(const CATISpecObject_var& spISpecObject, unsigned char bWithAttributes,
                                           int iDepth);

 private:
  static void PrintTabs(int iCount);
  static HRESULT GetPdmRelString(const KDNIPdmRelNode_var& spIPdmRelNode, unsigned char bWithClass,
                                 unsigned char bWithKey, CATUnicodeString* pusPdmRelString);

  static HRESULT PrintStringAttribute(const KDNStringAttr* pStringAttr, int iPosition, int iDepth);
  static HRESULT PrintSimpleListAttribute(const KDNSimpleListAttr* pSimpleListAttr, int iPosition, int iDepth);
  static HRESULT PrintNameValueListAttribute(const KDNNameValueListAttr* pNameValueListAttr, int iPosition,
                                             int iDepth);
  static HRESULT PrintTableAttribute(KDNTableAttr* pTableAttr, int iPosition, int iDepth);
  static HRESULT PrintObjectAttribute(const KDNObjectAttr* pObjectAttr, int iPosition, int iDepth);
  static HRESULT PrintLinkedKdnNodes(const CATIProduct_var& spIProductOnPsnNode);


  // One object an attribute points to: "-> attribute is NULL_var", "->
  // attribute has already been processed (index <n>)", or "-> added
  // attribute (index <n>)" and its attribute dump one level deeper.
  static HRESULT PrintSpecObjectAttribute(const CATISpecObject_var& spISpecObject, int iDepth);
  // The value text of a value-type attribute ("%d", "%g", lists as
  // "[<entry>] " per entry); "" for any other type.
  static CATUnicodeString GetAttributeValueAsString(const CATISpecAttrAccess_var& spISpecAttrAccess,
                                                    const CATISpecAttrKey_var& spISpecAttrKey);
  // The internal type text of the key's kind ("tk_list of " and the entries'
  // kind for a list; "ERROR" for an unknown kind).
  static CATUnicodeString GetSpecAttributeTypeString(const CATISpecAttrKey_var& spISpecAttrKey);

  // The feature objects entered during the current attribute dump.
  static CATListValCATISpecObject_var m_ProcessedSpecObjects;

  KDNTraceUtil() = delete;
};

#endif
