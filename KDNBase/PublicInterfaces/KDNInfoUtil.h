#ifndef KDNInfoUtil_h
#define KDNInfoUtil_h
// Information about the session's objects.
//
// The program's own per-object information that the PDM server sends in the
// "KdnInfo" entries of objects and relations, turned into CATIA values, and
// the component name of an object.

#include "CATBaseUnknown.h"
#include "CATRawCollint.h"
#include "CATUnicodeString.h"

class CATDocument;
class CATHashTabKDNHashTableNvSetValue;
class CATHashTabKDNHashTableStringValue;
class CATListValCATBaseUnknown_var;
class CATListValCATUnicodeString;
class CATListValKDNTrafoMatrix;
class KDNIInfoNode_var;
class KDNIPdmNode_var;
class KDNIPdmObjNode_var;
class KDNIPdmRelNode_var;
class CATDialog;
class CATFrmWindow;
class KDNIPdmUpdCtx_var;
class CATMathBox;
class CATCommand;
class KDNCmdInfo;

class KDNInfoUtil {
 public:
  // The class name of the implementation of the component the object belongs
  // to (an object reached through an extension gives the extended component;
  // a document gives its type, such as "CATDrawing"). A null object writes a
  // trace line and fails without an error, leaving the name as it was; a null
  // output fails with the assertion "pusName != NULL".
  static HRESULT GetComponentName(const CATBaseUnknown* pBaseUnknown, CATUnicodeString* pusName);

  // The entry "KdnVersion" of the node's information attribute "KdnInfo" (an
  // empty value is a version too). A null node fails with "NoInterfaceERR_1002"
  // for "spIPdmNode", a missing entry fails (source KDNInfoUtilVersion.cpp).
  static HRESULT GetKdnVersion(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusVersion);

  // The CATIA file name recorded for the file node: the entry of its
  // information attribute "KdnInfo" that the session names as the file-name
  // attribute (KDNPdmSessionUtil::GetFileNameAttr). A null node fails with
  // "NoInterfaceERR_1002", a null output with "AssertionFailedERR_1003"; a
  // missing entry fails, with an error when bReportMissing is set. While the
  // schema checks the CAD owner, a document of another authoring tool is
  // named by its external file name (GetExternalFileNameFromPdm), or, without
  // a file, "<part number>.CATProduct"; when no name can be given the call
  // fails plainly and the output keeps its value (source
  // KDNInfoUtilCatiaFileName.cpp).
  static HRESULT GetCatiaFileNameFromPdm(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusCatiaFileName,
                                         unsigned char bReportMissing);

  // ---- part numbers and file objects (sources KDNInfoUtilPartNumber.cpp,
  // KDNInfoUtilCatiaFileName.cpp) ----
  // The CATIA part number of the node: its "KdnInfo" entry named by
  // KDNPdmSessionUtil::GetCatiaPartNumberAttr. A missing or empty entry:
  // with bFileNameIfNotFound the name is derived instead (a structure
  // archive: its root file name, else the CATIA file name; without the
  // extension); otherwise a plain failure (a trace line with bReportMissing),
  // the output holding what the read left there. A null node fails with
  // "NoInterfaceERR_1002", a null output with "AssertionFailedERR_1003".
  static HRESULT GetCatiaPartNumberFromPdm(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusPartNumber,
                                           const unsigned char& bFileNameIfNotFound,
                                           const unsigned char& bReportMissing);
  // The same for a PDM object node; every failure, a missing part number
  // included, is an internal error.
  static HRESULT GetCatiaPartNumberFromPdm(const KDNIPdmObjNode_var& spIPdmObjNode, CATUnicodeString* pusPartNumber,
                                           const unsigned char& bFileNameIfNotFound,
                                           const unsigned char& bReportMissing);
  // The external CAD file name of the node (the PDM attribute the session
  // names as "ExternalCadFormatAttr"), or the first of base name and
  // "item_number" with ".CATPart" or ".CATProduct" found as a file in the
  // exchange folder (not probed with bSkipProbe). S_FALSE, output unchanged,
  // when no external name is configured or present.
  static HRESULT GetExternalFileNameFromPdm(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusFileName,
                                            unsigned char bReportMissing, unsigned char bSkipProbe);
  // The PDM file-object information string "<object name>/<PDM class>" of a
  // CATIA file name, of a node ("KdnPdmFileObjInfo"; the object name is the
  // text before the last "/") and of a document's file.
  static HRESULT GetPdmFileObjInfo(const CATUnicodeString& usFileName, CATUnicodeString* pusPdmFileObjInfo);
  static HRESULT GetPdmFileObjInfo(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusPdmFileObjInfo,
                                   CATUnicodeString* pusPdmObjName);
  static HRESULT GetPdmFileObjInfo(CATDocument* pDocument, CATUnicodeString* pusPdmFileObjInfo);
  // Part number, file name and (when asked) version for a download: those
  // of the previous generation when both its part number and file name are
  // set (*pbIsPrevGen TRUE), else the node's own.
  static HRESULT GetPartNumberAndFileNameInfo(const KDNIPdmObjNode_var& spIPdmObjNode, CATUnicodeString* pusPartNumber,
                                              CATUnicodeString* pusFileName, CATUnicodeString* pusVersion,
                                              unsigned char* pbIsPrevGen);
  // TRUE when "OrigCatiaPartNumber" holds a value (the server changed the
  // part number); the earlier and the current part number when asked.
  static HRESULT CatiaPartNumberHasChanged(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbHasChanged,
                                           CATUnicodeString* pusOrigPartNumber, CATUnicodeString* pusPartNumber);
  // "KdnSpecificCadFiles": pairs "<file>|<value>" joined by "||"; the table
  // is refilled. A missing entry is a plain failure, an empty one leaves the
  // table as it was.
  static HRESULT GetSpecificCadFilesHt(const KDNIPdmObjNode_var& spIPdmObjNode,
                                       CATHashTabKDNHashTableStringValue* pSpecificCadFilesHt);
  // "KdnSpecificCadFileInfos": entries "<file>||<name>=<value>|..." joined by
  // "|||", stored per file name; the two lists get each file with its "ts".
  static HRESULT GetSpecificCadFileInfosHt(const KDNIPdmObjNode_var& spIPdmObjNode,
                                           CATHashTabKDNHashTableNvSetValue* pSpecificCadFilesInfoHt);
  static HRESULT GetSpecificCadFileInfos(const KDNIPdmObjNode_var& spIPdmObjNode, CATListValCATUnicodeString* pFileNames,
                                         CATListValCATUnicodeString* pCorrespondingTimeStamps, unsigned char bTrace);

  // ---- information entries (source KDNInfoUtilEntries.cpp) ----
  // Whether the entry is present (an empty value counts with bEmptyCounts).
  // A node without "KdnInfo" fails.
  static HRESULT KdnInfoAttributeIsDefined(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usEntryName,
                                           unsigned char* pbIsDefined, const unsigned char& bEmptyCounts);
  // Whether the session-named entry is present; an empty part number or
  // revision counts as not defined, the others count when empty.
  static HRESULT CatiaDefinitionFromPdmIsDefined(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsDefined);
  static HRESULT CatiaInstanceDescriptionFromPdmIsDefined(const KDNIPdmNode_var& spIPdmNode,
                                                          unsigned char* pbIsDefined);
  static HRESULT CatiaNomenclatureFromPdmIsDefined(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsDefined);
  static HRESULT CatiaPartNumberFromPdmIsDefined(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsDefined);
  static HRESULT CatiaReferenceDescriptionFromPdmIsDefined(const KDNIPdmNode_var& spIPdmNode,
                                                           unsigned char* pbIsDefined);
  static HRESULT CatiaRevisionFromPdmIsDefined(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsDefined);
  // Single entries; a missing entry fails with the output untouched, except
  // where noted.
  static HRESULT GetCatiaDefinitionFromPdm(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusValue);
  static HRESULT GetCatiaNomenclatureFromPdm(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusValue);
  static HRESULT GetCatiaRevisionFromPdm(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusValue);
  // The list items joined by line feeds.
  static HRESULT GetCatiaReferenceDescriptionFromPdm(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusValue);
  // Missing: success, output untouched (callers read empty as unknown).
  static HRESULT GetFileChecksumFromPdm(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusValue);
  static HRESULT GetLastModificationDateFromPdm(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusValue);
  static HRESULT GetKdnConfigId(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusValue);
  static HRESULT GetKdnIdentifierIndexFromPdm(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusValue);
  // Missing: success with an empty value; a pending error of the caller is
  // left alone.
  static HRESULT GetKdnPartType(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusValue);
  static HRESULT GetKdnPropertySetInfo(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusValue);
  static HRESULT GetKdnRelationKey(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusValue);
  static HRESULT GetRelevantBaseClassFromPdm(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusValue);
  // The previous generation's entries, each only when asked; missing ones
  // leave their output. Always succeeds for a node.
  static HRESULT GetPrevGenInfo(const KDNIPdmObjNode_var& spIPdmObjNode, CATUnicodeString* pusPartNumber,
                                CATUnicodeString* pusFileName, CATUnicodeString* pusVersion);
  // "KdnDownloaded" and "KdnOutdated": FALSE when unreadable; written as
  // "true" or "false".
  static HRESULT GetDownloadedAttribute(const KDNIPdmObjNode_var& spIPdmObjNode, unsigned char* pbDownloaded);
  static HRESULT IsOutdatedFlagSet(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsOutdated);
  static HRESULT SetDownloadedAttribute(const unsigned char& bDownloaded, KDNIPdmObjNode_var* pspIPdmObjNode);
  static HRESULT SetOutdatedFlag(unsigned char bOutdated, KDNIPdmNode_var* pspIPdmNode);
  // Whether the PDM document has a file: "KdnHasFile" (TRUE when missing);
  // for a document of another authoring tool (schema "checkForCadOwner"):
  // not an assembly ("kdnnx_is_assembly" not "1") with a
  // "KdnExternalFileObjectId".
  static HRESULT PdmDocumentHasFile(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbHasFile);

  // ---- multi-quantity relations (source KDNInfoUtilMultiQuantity.cpp) ----
  // Whether the relation stands for several instances (both
  // "CatiaMatrixIndices" and "CatiaInstanceNames" present), decided once per
  // user action. Appends, when asked, the completed instance names (empty
  // ones named "<instance name>#<index>"), the completed original names and
  // the matrix indices, and inserts the local names into the table. A
  // relation whose name and index lists differ in length, or whose indices
  // are not all whole numbers, is not usable: a trace line and a plain
  // failure, nothing paired.
  static HRESULT IsMultiQuantityRelation(const KDNIPdmRelNode_var& spIPdmRelNode, unsigned char* pbIsMultiQuantityRel,
                                         CATListValCATUnicodeString* pInstanceNames,
                                         CATListValCATUnicodeString* pOrigInstanceNames, CATRawCollint* pMatrixIndices,
                                         CATHashTabKDNHashTableStringValue* pLocalNamesHt);
  static HRESULT GetCatiaInstanceNameFromPdm(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusInstanceName,
                                             unsigned char bTrace, const CATUnicodeString& usEntryName);
  static HRESULT GetCatiaInstanceNameListFromPdm(const KDNIPdmNode_var& spIPdmNode,
                                                 CATListValCATUnicodeString* pInstanceNames);
  static HRESULT GetOrigCatiaInstanceNameFromPdm(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusInstanceName);
  static HRESULT GetOrigCatiaInstanceNameListFromPdm(const KDNIPdmNode_var& spIPdmNode,
                                                     CATListValCATUnicodeString* pOrigInstanceNames);
  static HRESULT SetOrigCatiaInstanceNameFromPdm(KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usInstanceName);
  static HRESULT GetCatiaInstanceDescriptionFromPdm(const KDNIPdmNode_var& spIPdmNode,
                                                    CATUnicodeString* pusInstanceDescription);
  static HRESULT GetActivateInBomFromPdm(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusActivateInBom);
  static HRESULT GetMatrixIndexListFromPdm(const KDNIPdmNode_var& spIPdmNode,
                                           CATListValCATUnicodeString* pMatrixIndicesList);
  static HRESULT CatiaInstanceNameFromPdmIsDefined(const KDNIPdmNode_var& spIPdmNode,
                                                   unsigned char* pbAttributeIsDefined);
  // The instance names the relation takes in CATIA, appended: its single
  // instance name, or for a multi-quantity relation the names of its
  // instances (an instance the server left unnamed by its generated name).
  static HRESULT GetCatiaInstanceNamesUsedInRelation(const KDNIPdmNode_var& spIPdmNode,
                                                     CATListValCATUnicodeString* pUsedNames);
  // Whether the relation has an instance of that name: one of the names
  // above, compared exactly.
  static HRESULT CatiaInstanceNameIsUsedInRelation(const KDNIPdmNode_var& spIPdmNode,
                                                   const CATUnicodeString& usInstanceName,
                                                   unsigned char* pbIsUsedInRelation);

  // ---- information nodes and multishape data (source KDNInfoUtilInfoNodes.cpp) ----
  // A new information node (late type "KDNInfoNode") with the key-attribute
  // name set; the handle holds the only reference.
  static HRESULT CreateInfoNode(const CATUnicodeString& usKeyAttrName, KDNIInfoNode_var* pspIInfoNode);
  // The part item's "KdnMultishapeInfo" as a tree below a reference root
  // node; a plain failure when the entry is missing or empty, an internal
  // error when it is malformed.
  static HRESULT GetMultishapeInfoDataStructure(const KDNIPdmObjNode_var& spIPdmObjNode,
                                                KDNIInfoNode_var* pspIInfoNodeOnRoot);
  // Paths joined by "|||", nodes by "||", attributes "<name>=<value>" by "|".
  static HRESULT MultishapeStringToDataStructure(const CATUnicodeString& usMultishapeString,
                                                 const CATUnicodeString& usKeyAttrName,
                                                 KDNIInfoNode_var* pspIInfoNodeOnRoot);
  static HRESULT StringToLinkedInfoNodeList(const CATUnicodeString& usLinkedList, const CATUnicodeString& usKeyAttrName,
                                            KDNIInfoNode_var* pspIInfoNodeOnFirst);
  static HRESULT MultishapeAddPathToDataStructure(const KDNIInfoNode_var& spIInfoNodeOnFirst,
                                                  KDNIInfoNode_var* pspIInfoNodeOnRoot);
  // The name-value text read into the emptied table (a repeated name keeps
  // its last value).
  static HRESULT NvInfoStringToHashtable(const CATUnicodeString& usNvString, const CATUnicodeString& usSeparator1,
                                         const CATUnicodeString& usSeparator2,
                                         CATHashTabKDNHashTableStringValue* pHashtable);
  // The nodes' own attribute strings joined by "||"; a name or value holding
  // "|" or "=" is refused (KDNMessageUtil::ValueContainsSeparatorError).
  static HRESULT InfoNodeListToString(const CATListValCATBaseUnknown_var& Nodes, CATUnicodeString* pusString);

  // ---- version and permission entries (source KDNInfoUtilPermissions.cpp) ----
  // The version entries of the node: "KdnIsFinalized" (boolean, read only
  // when asked for; unreadable leaves the output), "KdnHasVersion" (required:
  // a missing entry fails with no output written), "KdnHasLatestVersion" and
  // "KdnHasFileVersion" (missing: empty). The node is the latest version
  // when the latest version is empty or equals the version (the latest
  // version then becomes the version). Every output may be null.
  static HRESULT GetPdmVersionInfo(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsLatestVersion,
                                   unsigned char* pbIsFinalized, CATUnicodeString* pusVersion,
                                   CATUnicodeString* pusLatestVersion, CATUnicodeString* pusFileVersion);
  // "KdnIsLatestVersion"; TRUE when missing or not a boolean word.
  static HRESULT PdmObjectIsLatestVersion(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsLatestVersion);
  // "KdnIsEditAllowed"; a failed read fails (its error traced only with
  // bReport).
  static HRESULT PdmObjectIsEditAllowed(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsEditAllowed,
                                        unsigned char bReport);
  // "KdnIsCheckOutAllowed" (a failed read fails), then, when asked for,
  // "KdnIsCheckedOutBy" (missing: the text stays as it was).
  static HRESULT PdmObjectIsCheckOutAllowed(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsCheckOutAllowed,
                                            CATUnicodeString* pusCheckedOutBy);
  // Whether the user may change the object: edit allowed into *pbEdit, and
  // only where it is not, check-out allowed into *pbCheckOut. A read that
  // fails answers no, and its error is dropped (traced with bReport).
  static void PdmObjectMayBeChanged(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbEdit,
                                    unsigned char* pbCheckOut, unsigned char bReport);
  // ==== permissions, non-BOM files, properties and windows (block of
  // KDNInfoUtilPermissions.cpp, KDNInfoUtilNonBom.cpp,
  // KDNInfoUtilProperties.cpp and KDNInfoUtilWindows.cpp) ====
  // "KdnIsCheckInAllowed": a failed read fails (a missing entry leaves the
  // answer as the caller set it, a value that is no boolean word FALSE).
  static HRESULT PdmObjectIsCheckInAllowed(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsCheckInAllowed);
  // "KdnIsUpdateSubCmpRelsAllowed"; FALSE when missing (traced) or not a
  // boolean word. Always succeeds once the answer pointer is given.
  static HRESULT PdmObjectIsUpdateSubCmpRelsAllowed(const KDNIPdmNode_var& spIPdmNode,
                                                    unsigned char* pbIsUpdateSubCmpRelsAllowed);
  // Check-in, check-out and promote over the current selection: each holds
  // as soon as one selected object grants it (objects read in selection
  // order, a granted permission not read again, the walk ending once all
  // three hold; the selection is KDNVisUtil::GetSelectedNodes of CATIA's
  // current window, tree nodes of relations included). A PDM-window record
  // is judged by its PDM node, any other by its CATIA file object (none:
  // "NoInterfaceERR_1002"). A missing "KdnIsPromoteAllowed" is traced only;
  // every other failure is returned with the three answers untouched, which
  // are written only at the end.
  static HRESULT GetPermissionOnSelectedPdmObjects(unsigned char* pbIsCheckInAllowed,
                                                   unsigned char* pbIsCheckOutAllowed,
                                                   unsigned char* pbIsPromoteAllowed);

  // Whether a CATIA file object is a non-BOM file: only in BOM mode, a CATIA
  // file that is the right end of a relation of the session's default
  // file-to-file class, unless 2D CATProducts are in use and every object at
  // the left ends is one. A relation node or an object of no file class
  // answers FALSE. Null node: "NoInterfaceERR_1002"; the answer starts FALSE.
  static HRESULT GetIsNonBomFromPdm(KDNIPdmNode_var spIPdmNodeOnFileObjectNode, unsigned char* pbIsNonBom);
  // TRUE when the entry "KdnIs2DCatPrd" is present and reads TRUE; any other
  // outcome, a null node included, FALSE. Never fails.
  static unsigned char Is2DCatProduct(const KDNIPdmNode_var& spIPdmNode);
  // Whether a CATDrawing uses the object: a tree node of it under a
  // CATDrawing object in a PDM window, else one right-to-left expand request
  // of the document-to-drawing relation to the server.
  static HRESULT IsExisting2DCatProduct(const KDNIPdmNode_var& spIPdmNodeOnProduct,
                                        unsigned char* pIsExisting2DCatProduct);
  // Whether the part number is that of the product the running duplication
  // copies (the context's source product, by its link; exact comparison). A
  // null context, no source or no part number answers FALSE. Assertions:
  // "usPartNumber != \"\"", "pbIsBeingDuplicated != NULL".
  static HRESULT IsBeingDuplicated(const CATUnicodeString& usPartNumber, unsigned char* pbIsBeingDuplicated,
                                   const KDNIPdmUpdCtx_var& spIPdmUpdCtx);
  // The same for the node's CATIA part number (none: FALSE).
  static HRESULT IsBeingDuplicated(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsBeingDuplicated,
                                   const KDNIPdmUpdCtx_var& spIPdmUpdCtx);
  // Whether a CATIA file object or a part needs synchronisation, and the
  // reasons (KDNSyncReason bits), from the load registry. Other nodes answer
  // FALSE and 0. Failures after the argument checks are traced only: the
  // answer then stays FALSE and 0 or what the registry wrote.
  static HRESULT SyncIsNecessary(const KDNIPdmNode_var& spIPdmNodeOnFileObj, unsigned char* pbSyncIsNecessary,
                                 unsigned int* pSyncReasons);

  // The user-defined properties of the node, four lists corresponding by
  // position (all emptied first): names, values, display names (the names
  // when that entry is empty) and update directions (empty ones when the
  // entry is missing or empty). No names: four empty lists. A missing values
  // or display-names entry fails; an empty values entry and lists of unequal
  // lengths fail with the assertion error.
  static HRESULT GetUserDefPropsFromPdm(const KDNIPdmNode_var& spIPdmNode, CATListValCATUnicodeString* pUserDefNameList,
                                        CATListValCATUnicodeString* pUserDefValueList,
                                        CATListValCATUnicodeString* pUserDefDisplayList,
                                        CATListValCATUnicodeString* pUserDefUpdateDirectionList);
  // The drawing attributes of the node, names and values by position (both
  // emptied first); the same rules with two lists.
  static HRESULT GetDrawingAttrsFromPdm(const KDNIPdmNode_var& spIPdmNode, CATListValCATUnicodeString* pDrwAttrNameList,
                                        CATListValCATUnicodeString* pDrwAttrValueList);

  // Whether the frame window shows a CATDrawing, a CATPart, a CATProduct or a
  // V4 model. A failed document-type look-up is returned unchanged with the
  // answer as it was.
  static HRESULT IsCatDrwWindow(CATFrmWindow* pFrmWindow, unsigned char* pbIsCatDrwWindow);
  static HRESULT IsCatPartWindow(CATFrmWindow* pFrmWindow, unsigned char* pbIsCatPartWindow);
  static HRESULT IsCatProductWindow(CATFrmWindow* pFrmWindow, unsigned char* pbIsCatProductWindow);
  static HRESULT IsV4ModelWindow(CATFrmWindow* pFrmWindow, unsigned char* pbIsV4ModelWindow);
  // Whether the window is one of the program's PDM windows (KDNIKdnFrmWindow
  // showing a "KDNDoc" document).
  static HRESULT IsKdnWindow(CATFrmWindow* pFrmWindow, unsigned char* pbIsKdnWindow);
  // Whether the dialog is one of the program's own: its name begins with
  // "KDN" and ends with "Dialog" (case-sensitive).
  static HRESULT IsKdnDialog(CATDialog* pDialog, unsigned char* pbIsKdnDialog);
  // Appends the input file of a user callback program: per PDM object node of
  // the list (other entries skipped) the line class|PDM key|CATIA file
  // name|CATIA part number and a line feed (undeterminable fields empty).
  // With a filter list (even an empty one) only objects whose class and
  // "item_number" match an object of the filter are written. The format has
  // no escape: a field holding "|", a carriage return or a line feed is
  // refused (KDNMessageUtil::ValueContainsSeparatorError) and nothing is
  // appended. ("pusInputFileString != NULL")
  static HRESULT GetScriptApiInputFileString(const CATListValCATBaseUnknown_var& PdmObjects,
                                             CATUnicodeString* pusInputFileString,
                                             const CATListValCATBaseUnknown_var* pFilterObjects);
  // ==== end of the block ====

  // ==== bounding boxes and command information (block of
  // KDNInfoUtilBoundingBox.cpp and KDNInfoUtilCommands.cpp) ====
  // The PDM bounding box of the node: the six plain string attributes the
  // schema's bounding-box record names (X min, X max, Y min, Y max, Z min,
  // Z max), each a number read with KDNStringUtil::ReadFiniteNumber. The box
  // is marked empty and *pbBoxIsValid FALSE first; bounding boxes not enabled
  // or a value that is no finite number: a plain failure; a missing or empty
  // value: success with *pbBoxIsValid FALSE; all six: the box's limits and
  // TRUE. A node without KDNINodeAttributes: "NoInterfaceERR_1002".
  static HRESULT GetBoundingBoxFromPdm(const KDNIPdmNode_var& spIPdmNode, CATMathBox* pMathBox,
                                       unsigned char* pbBoxIsValid);
  // Whether the two boxes are equal: both empty, or every limit of the first
  // within 1e-7 of the same limit of the second (a limit that is not a number
  // is never). Succeeds once the answer pointer is given.
  static HRESULT CompareBoundingBoxInfo(const CATMathBox& iMathBox1, const CATMathBox& iMathBox2,
                                        unsigned char* pbEqual);
  // The command and its fathers up to the root for traces:
  // "CmdPath:'<address>'(\"<name>\")/..." (address in lower-case hexadecimal),
  // "00000000000" for a null command.
  static CATUnicodeString GetCmdPtrsPathToRoot(const CATCommand* pCommand);
  // Writes the record's line for the text (KDNCmdInfo::LogString) as a trace
  // line; a null record gives "pCmdInfo == NULL -> " and the text.
  static void LogCmdInfo(const CATUnicodeString& usText, KDNCmdInfo* pCmdInfo);
  // ==== end of bounding boxes and command information ====

  // ---- placements of PDM relations (source KDNInfoUtilPlacements.cpp) ----
  // Placements are twelve coefficients (rotation rows, then the
  // translation), read from the entries "CatiaMatrix11" to "CatiaMatrix43"
  // with KDNStringUtil::ReadFiniteNumber; the unit entry ("CatiaUnit")
  // scales the translation.
  //
  // A text of sixteen numbers separated by single blanks (column 4 skipped);
  // any other count of items or an item that is no finite number: a plain
  // failure, oMatrix untouched.
  static HRESULT GetCatiaMatrixFromPdm(const CATUnicodeString& usMatrix, double oMatrix[12]);
  // The placement of a single-quantity node, the identity when element 11 is
  // not defined; *pbNeverSaved tells that it carries none of its own.
  static HRESULT GetCatiaMatrixFromPdm(const KDNIPdmNode_var& spIPdmNode, double oMatrix[12],
                                       unsigned char* pbNeverSaved);
  // The placement of the named instance of a relation (the alternative name
  // with bTryAlternative), its matrix index (-1 for a single-quantity
  // relation or an unknown instance, which gives the identity).
  static HRESULT GetCatiaMatrixFromPdm(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usInstanceName,
                                       const CATUnicodeString& usAltInstanceName,
                                       const unsigned char& bTryAlternative, double oMatrix[12], int* piMatrixIndex,
                                       unsigned char* pbNeverSaved);
  // Every placement of the relation with its instance name, appended to the
  // two lists position by position: one pair per instance of a
  // multi-quantity relation (PDM values, no unit factor), else one (unit
  // factor applied); *pbIsMultiQuantity tells which. A null output fails with
  // the assertion error, a node that is not a PDM relation with
  // "NoInterfaceERR_1002", as many names as matrices or an assertion error;
  // then the placement reader of the table below answers.
  static HRESULT GetCatiaMatrixFromPdm(const KDNIPdmNode_var& spIPdmNode, CATListValKDNTrafoMatrix* pTrafoMatrices,
                                       CATListValCATUnicodeString* pInstanceNames, unsigned char* pbIsMultiQuantity);
  // The matrices of a multi-quantity relation (cached on the relation for
  // the user action).
  static HRESULT GetTrafoMatrixInformation(const KDNIPdmRelNode_var& spIPdmRelNode,
                                           CATListValKDNTrafoMatrix* pTrafoMatrices);
  // Equal when every coefficient lies within 1e-7 of the other's; a NaN is
  // never equal.
  static HRESULT CompareMatrixInfo(const double iMatrix1[12], const double iMatrix2[12], unsigned char* pbEqual);
  // The placement reader of the all-matrices form: the default reads the
  // relation's entries, and nothing replaces it in a session. Tests install
  // placements the entries cannot hold (more matrices than instance names).
  struct Services {
    HRESULT (*ReadCatiaMatrices)(const KDNIPdmRelNode_var& spIPdmRelNode, CATListValKDNTrafoMatrix* pTrafoMatrices,
                                 CATListValCATUnicodeString* pInstanceNames, unsigned char* pbIsMultiQuantity);
  };
  // Null restores the default. The table is not copied.
  static void SetServices(const Services* pServices);
  static const Services& GetServices();

 private:
  // The children of the new structure merged into the existing one, level by
  // level, comparing usCompareAttrName (when not empty) on the two top nodes.
  // iDepth counts the levels walked; a structure deeper than any product path
  // is refused instead of being walked further.
  static HRESULT MergeInfoNodeStructuresWithSameInstanceNames(const KDNIInfoNode_var& spIInfoNodeOnNew,
                                                              KDNIInfoNode_var* pspIInfoNodeOnExisting,
                                                              const CATUnicodeString& usCompareAttrName,
                                                              int iDepth = 1);
};

// ==== command record (source KDNInfoUtilCommands.cpp) ====
// Remembers a command for traces: the command base and the dialog base each
// hold one pointing to themselves. The command is not owned and may be null.
class KDNCmdInfo {
 public:
  KDNCmdInfo();
  ~KDNCmdInfo();
  void SetCmdPtr(CATCommand* pCommand);
  // The line to trace: the text, a blank, "Cmp:'<component name>' " when the
  // command's component name is known, then the command path
  // (KDNInfoUtil::GetCmdPtrsPathToRoot; "00000000000" without a command).
  CATUnicodeString LogString(const CATUnicodeString& usText) const;

 private:
  CATCommand* m_pCmdPtr;
};
// ==== end of the command record ====

#endif
