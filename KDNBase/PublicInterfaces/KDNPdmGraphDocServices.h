#ifndef KDNPdmGraphDocServices_h
#define KDNPdmGraphDocServices_h
// What the file, document, drawing and product-tree status services of the
// PDM graph (KDNPdmGraphUtil, KDNNavigUtil) ask of the PDM information
// readers (KDNInfoUtil), the exchange folder (KDNFileUtil), the documents of
// the CATIA session (KDNDocUtil), drawings (KDNDrawingUtil) and the load
// registry (g_KDNLoadManager) that the base library does not offer yet. The
// PDM graph reaches them through this table; the layers that own them
// install their own. Tests install fakes.
//
// Defaults: the readers of KdnInfo entries and of the exchange folder read
// them (see each entry); the session look-up by file name and the root
// product of a document are the session's own (KDNDocUtil); everything else
// that needs a CATIA document, a drawing,
// the load registry or the graph walk of the non-BOM test fails without an
// error object (traced), never answering as if nothing were there.
//
// Main thread only.

#include "CATBaseUnknown.h"
#include "CATListOfInt.h"
#include "IUnknown.h"

class CATDocument;
class CATIProduct_var;
class CATListValCATUnicodeString;
class CATUnicodeString;
class KDNIPdmNode_var;
class KDNIPdmObjNode_var;

struct KDNPdmGraphDocServices {
  // ---- PDM information ----
  // "KdnLastUpdate", the PDM's last-update time stamp of a file object (an
  // empty value counts); missing: a plain failure.
  HRESULT (*GetLastModificationDateFromPdm)(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusDate);
  // The specific CAD files of a CAD item with their time stamps, position by
  // position (both lists emptied first): the entry
  // "KdnSpecificCadFileInfos", entries separated by "|||", each a file name,
  // "||" and "name=value" pairs separated by "|", whose "ts" is the time
  // stamp (required, not empty: else an assertion error). A missing or empty
  // entry is a plain failure with both lists empty.
  HRESULT (*GetSpecificCadFileInfos)(const KDNIPdmObjNode_var& spIPdmObjNode, CATListValCATUnicodeString* pFileNames,
                                     CATListValCATUnicodeString* pTimeStamps);
  // The drawing attribute names and values (both lists emptied first) from
  // the KdnInfo list entries the session names
  // (KDNPdmSessionUtil::GetDrwAttrNamesKdnAttr, GetDrwAttrValuesKdnAttr): no
  // names entry, or an empty one, gives two empty lists; a missing values
  // entry fails, an empty one or lists of different lengths are assertion
  // errors.
  HRESULT (*GetDrawingAttrsFromPdm)(const KDNIPdmNode_var& spIPdmNode, CATListValCATUnicodeString* pNames,
                                    CATListValCATUnicodeString* pValues);
  // Whether the PDM document object has a file: for an object of another
  // authoring tool while the schema checks the CAD owner, no file when its
  // string attribute "kdnnx_is_assembly" is "1", else a file exactly when
  // "KdnExternalFileObjectId" is not empty; otherwise the boolean
  // "KdnHasFile", TRUE when missing or not a boolean word.
  HRESULT (*PdmDocumentHasFile)(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbHasFile);
  // "KdnFileChecksum"; a missing entry succeeds with the output untouched.
  HRESULT (*GetFileChecksumFromPdm)(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusChecksum);
  // "KdnPrevGenPartNumber", "KdnPrevGenFileName", "KdnPrevGenVersion" into
  // the outputs given (each may be null); a missing entry leaves its output
  // untouched. Always succeeds for a node.
  HRESULT (*GetPrevGenInfo)(const KDNIPdmObjNode_var& spIPdmObjNode, CATUnicodeString* pusPartNumber,
                            CATUnicodeString* pusFileName, CATUnicodeString* pusVersion);
  // Whether a CATIA file object is a non-BOM file (only in BOM mode; FALSE
  // outside it). Default: FALSE outside BOM mode, a failure in BOM mode.
  HRESULT (*GetIsNonBomFromPdm)(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsNonBom);
  // The load registry's flag that the node needs synchronisation, and its
  // reasons (bit 1 duplicate, bit 2 update as-saved to current; may be
  // null). Default: the session's registry (g_KDNLoadManager), which fails
  // for a node without CATIA part number.
  HRESULT (*SyncIsNecessary)(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbSyncIsNecessary,
                             unsigned int* pReasons);

  // ---- exchange folder ----
  // Whether the file (a single path component) is in the exchange folder
  // and, when pbIsModified is given, whether its time stamp differs from the
  // one recorded at its download (a file without record counts as modified).
  HRESULT (*FileExistsInExMap)(const CATUnicodeString& usFileName, unsigned char* pbExists,
                               unsigned char* pbIsModified);
  // The last modification of the node's CATIA file in the exchange folder,
  // as the decimal text of its time stamp in seconds; a node without file
  // name, or a file that cannot be read, is a failure.
  HRESULT (*GetLastModificationFromCatiaFileKdnNode)(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusDate);

  // ---- documents of the session ----
  // The first document of the session whose file name equals the file-name
  // part of the path (exact); with bRecogniseCgr also a cgr document through
  // the document it shows (*pbFoundAsCgr then TRUE; the pointer may be
  // null). S_OK with a null document when none matches.
  HRESULT (*FindDocumentInSession)(const CATUnicodeString& usPath, CATDocument** ppDocument,
                                   unsigned char bRecogniseCgr, unsigned char* pbFoundAsCgr);
  // The document's first root as a product; E_FAIL without an error when it
  // has no product root.
  HRESULT (*GetDocumentRootProduct)(CATDocument* pDocument, CATIProduct_var* pspIProduct);
  // Whether the document is modified in the session.
  HRESULT (*DocumentIsModifiedInSession)(CATDocument* pDocument, unsigned char* pbIsModified);
  // Whether the document's root product differs from what was synchronised
  // (with bCompareWithPdmNode and a PDM node: from the node's reference
  // attributes). The flag is cleared first.
  HRESULT (*DocumentIsNotSynchronized)(const KDNIPdmNode_var& spIPdmNode, CATDocument* pDocument,
                                       unsigned char* pbIsNotSynchronized, unsigned char bCompareWithPdmNode);
  // The PDM file-object name of the document, from its file name and
  // extension.
  HRESULT (*GetPdmFileObjNameOfDocument)(CATDocument* pDocument, CATUnicodeString* pusPdmFileObjName);

  // ---- drawings ----
  // One value and one flag per name (empty and 0; 1 and the value when the
  // drawing has a string or real parameter of that name, also under
  // "Drawing\"). Both outputs are refilled.
  HRESULT (*GetParameterFromDrawing)(CATDocument* pDrawing, const CATListValCATUnicodeString& Names,
                                     CATListValCATUnicodeString* pValues, CATListOfInt* pFlags);
  // Writes the node's drawing attributes from PDM into the drawing's
  // parameters (missing ones created; iMode 0 changes existing ones, 1
  // leaves them), unless the session maps attributes only for current files
  // and the object is read-only or not the latest version. With pOnlyNames
  // only the attributes of those names are written. *pbChanged (may be
  // null) tells whether a parameter changed.
  HRESULT (*SetDrawingAttributesFromPdm)(const KDNIPdmNode_var& spIPdmNode, CATDocument* pDrawing, int iMode,
                                         const CATListValCATUnicodeString* pOnlyNames, unsigned char* pbChanged);

  // ---- load registry ----
  // The PDM file node registered for the PDM object name (null when none).
  HRESULT (*GetPdmFileForPdmObjName)(const CATUnicodeString& usPdmObjName, KDNIPdmNode_var* pspIPdmNode);

  // Null restores the defaults. The table is not copied.
  static void Set(const KDNPdmGraphDocServices* pServices);
  static const KDNPdmGraphDocServices& Get();
  // The defaults, for a table that replaces only some entries.
  static const KDNPdmGraphDocServices& Defaults();
};

#endif
