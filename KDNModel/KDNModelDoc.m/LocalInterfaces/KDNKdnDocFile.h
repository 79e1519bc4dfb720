#ifndef KDNKdnDocFile_h
#define KDNKdnDocFile_h
// The file of the PDM document ("<name>.KDNDoc"): one PDM window's rep trees
// and the PDM nodes behind them, as one XML member in a zip archive. This
// class is the single place where that file is written and read; the
// document's persistence and initialisation build the XML text from the
// window and rebuild the window from what is read here.
//
// The file:
// - a zip archive holding exactly one member, named after the document file
//   (without its folder) plus ".tmp" when it is written; when reading, any
//   single member name is accepted (a document renamed after it was saved
//   holds its old name);
// - a file of at most PlaceholderBytes (10) bytes is the placeholder of a
//   document created empty and never saved ("<dummy/>" and two line feeds):
//   it holds nothing, is never unpacked and counts as absent when saving;
// - the member: UTF-8 without byte-order mark, the declaration
//   <?xml version="1.0" encoding="UTF-8"?> directly followed by the root
//   element and two line feeds after it;
// - the root `kdnDoc` (version "1.0") holds `rootRepNodes`, `otherRepNodes`
//   and `pdmNodes` in this order, each always present, with no whitespace
//   between the elements the writer joins;
// - a rep-node element is `o` (it shows a PDM object node) or `r` (a PDM
//   relation node) holding seven attribute elements `a` with the XML
//   attribute `name` and the value as text, in the order of the names below;
//   list values are their elements joined by "|" (an empty list: "");
// - `pdmNodes` holds the PDM nodes' own elements as a server response
//   carries them.
//
// Writing (WriteDocument): the XML text goes into a file "<name>.tmp" of a
// new private folder (owner-only, KDNPrivateFolder.h: the folders of saves
// that were killed are swept first) beside the document, which "rvq_zip -q -j
// -m" moves into a new archive in that folder; only a complete archive is
// renamed over the document file, so a failure leaves the old file as it was
// and reaches the caller as an error. An existing document of more than ten
// bytes is replaced only when the caller says so (a document whose content
// was not fully read is never saved over). List values are joined by
// JoinList, which refuses an element holding "|" (or an empty one) with the
// user message "KDNMessageUtil.ValueContainsSeparator_1312": such a file could
// not be read back as written.
//
// Reading (ReadDocument): the archive is unpacked by "rvq_unzip -o -j -q -d"
// into a new private folder (owner-only, the folders of opens that were
// killed swept first) of the system's folder for
// temporary files, which must then hold exactly one regular file of at most
// the member limit; the program itself refuses links, names leading out of
// the folder, encrypted members and archives beyond its size, count and
// ratio limits. The text is parsed (never validated, no external entities)
// and checked: `pdmNodes` is the only child of that name of the root,
// `rootRepNodes` and `otherRepNodes` occur exactly once in the document, as
// children of the root; every rep-node element is `o` or `r` and has a
// non-empty "RepKey"; every root and every record the trees take has a
// non-empty "PdmKey" and as many relation names as directions (each
// "LEFT_TO_RIGHT", "RIGHT_TO_LEFT" or "UNDEFINED"). Of the records of
// `otherRepNodes` a later one of a rep key replaces the earlier one; a root
// may share its key with one of them or with another root (roots are only
// walked, never looked up). Walking down from the roots, every direct child
// key names a record of `otherRepNodes`, and each such record is reached at
// most once (so the trees hold no cycle); a record no root reaches is kept
// but never used, and left out when it could not be rebuilt. A root
// element without child elements is an empty
// document. Anything else refuses the document
// with the user message "KDNMessageUtil.FileCannotBeOpened_1018" for its path
// (the reason is traced); the document file is never changed and the private
// folder is always removed.
//
// The programs are started by absolute path (beside this library, else in
// the "bin" folder beside the library's folder) with an argument vector,
// never through a shell; a run counts as failed by its exit status alone.
// Text read through the DOM is already decoded and is taken as it is; every
// value written here is escaped exactly once.

#include <cstddef>
#include <vector>

#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

// One rep-node element.
class KDNKdnDocRepRecord {
 public:
  // "o" or "r".
  CATUnicodeString usTag;
  CATUnicodeString usRepKey;
  CATUnicodeString usPdmKey;
  CATListValCATUnicodeString RelationNames;
  CATListValCATUnicodeString RelationDirections;
  CATListValCATUnicodeString DirectChildKeys;
  CATListValCATUnicodeString DirectChildPdmKeys;
  CATUnicodeString usDisplayString;
  // Reading only: the element the record was read from.
  CATIDOMElement_var spElement;
  // Reading only: the names of the attributes above (after the two keys)
  // that the element does not hold; their values are then empty.
  CATListValCATUnicodeString MissingAttributes;
};

// What ReadDocument found.
class KDNKdnDocContent {
 public:
  enum State {
    // Nothing read yet, or the file holds nothing: missing, or the
    // placeholder of a never-saved document.
    Empty = 0,
    // The member was read and checked.
    Read = 1
  };
  State eState = Empty;
  // The member's name (Read only).
  CATUnicodeString usMemberName;
  // The parsed member; it keeps the elements below alive.
  CATIDOMDocument_var spDocument;
  // Records of `rootRepNodes` and of `otherRepNodes`: of each section its
  // objects, then its relations, each in document order; of `otherRepNodes`
  // one per rep key (the last of a key, at its place).
  std::vector<KDNKdnDocRepRecord> RootRecords;
  std::vector<KDNKdnDocRepRecord> OtherRecords;
  // The `pdmNodes` element (null for a root without child elements).
  CATIDOMElement_var spPdmNodesElement;
};

class KDNKdnDocFile {
 public:
  // ---- names of the format ----
  static const char* const DocumentExtension;  // ".KDNDoc"
  static const char* const MemberSuffix;       // ".tmp"
  static const char* const RootTag;            // "kdnDoc"
  static const char* const VersionAttr;        // "version"
  static const char* const Version;            // "1.0"
  static const char* const RootRepNodesTag;    // "rootRepNodes"
  static const char* const OtherRepNodesTag;   // "otherRepNodes"
  static const char* const PdmNodesTag;        // "pdmNodes"
  static const char* const ObjectTag;          // "o"
  static const char* const RelationTag;        // "r"
  static const char* const AttributeTag;       // "a"
  static const char* const NameAttr;           // "name"
  static const char* const ListSeparator;      // "|"
  // The seven attributes of a rep-node element, in their order.
  static const char* const RepKeyAttr;              // "RepKey"
  static const char* const PdmKeyAttr;              // "PdmKey"
  static const char* const RelationNamesAttr;       // "RelationNames"
  static const char* const RelationDirectionsAttr;  // "RelationDirections"
  static const char* const DirectChildKeysAttr;     // "DirectChildKeys"
  static const char* const DirectChildPdmKeysAttr;  // "DirectChildPdmKeys"
  static const char* const DisplayStringAttr;       // "DisplayString"
  // The relation directions.
  static const char* const LeftToRight;  // "LEFT_TO_RIGHT"
  static const char* const RightToLeft;  // "RIGHT_TO_LEFT"
  static const char* const Undefined;    // "UNDEFINED"

  // A file of at most this many bytes is the placeholder of a new document.
  static constexpr long long PlaceholderBytes = 10;
  // The largest member read by default (512 MiB).
  static constexpr std::size_t DefaultMaxMemberBytes = std::size_t(512) << 20;

  // ---- list values ----
  // Joins the list with "|" into *pusValue (an empty list: ""). An element
  // that holds "|" or is empty cannot be read back as written: the user error
  // "KDNMessageUtil.ValueContainsSeparator_1312" (the element, "|") is
  // returned and *pusValue is left as it was.
  static HRESULT JoinList(const CATListValCATUnicodeString& iList, CATUnicodeString* pusValue);
  // Empties the list, then appends the elements of the value: "" gives no
  // element, anything else the parts between the "|" (empty ones included).
  static HRESULT SplitList(const CATUnicodeString& usValue, CATListValCATUnicodeString* pList);

  // ---- writing ----
  // "<kdnDoc version=\"1.0\">" and "</kdnDoc>", "<section>" and "</section>".
  static CATUnicodeString DocumentStartTag();
  static CATUnicodeString DocumentEndTag();
  static CATUnicodeString SectionStartTag(const char* pcSection);
  static CATUnicodeString SectionEndTag(const char* pcSection);
  // Appends the rep-node element of the record to *pusText: its tag ("o" or
  // "r"), the seven attribute elements with every value escaped once, the
  // lists joined by JoinList. Refused (nothing appended): another tag, an
  // empty rep or PDM key, relation names and directions of different
  // counts, a direction other than the three, a list element JoinList
  // refuses.
  static HRESULT AppendRepNodeElement(const KDNKdnDocRepRecord& iRecord, CATUnicodeString* pusText);

  // Writes the document file usDocPath from the `kdnDoc` element's text
  // (without declaration; see above). bMayReplaceDocument: whether an
  // existing document of more than ten bytes may be replaced. Errors (the
  // file at the path is then as it was): an empty path or text, a file name
  // that is no single path component, a line break in the path (assertions);
  // an existing document that may not be replaced
  // ("KDNMessageUtil.SaveToDirFailed_1059" for the path); something other
  // than a regular file at the path (a link too), a file or folder that
  // cannot be written ("KDNMessageUtil.NoFileAccess_1055"); the archive
  // program failing ("KDNMessageUtil.RvqArchiveCommandFailed_1074", or the
  // error of a program that cannot be started or did not end in time).
  static HRESULT WriteDocument(const CATUnicodeString& usDocPath, const CATUnicodeString& usKdnDocText,
                               unsigned char bMayReplaceDocument);

  // ---- reading ----
  // Reads the document file into *pContent (emptied first): a missing file
  // or the placeholder gives the state Empty and S_OK; otherwise the member
  // is unpacked, read (at most iMaxMemberBytes) and checked as above, giving
  // the state Read. A refused document (a line break in its path included)
  // gives the error "KDNMessageUtil.FileCannotBeOpened_1018" and leaves
  // *pContent Empty; an unpack program that cannot be started gives its own
  // error.
  static HRESULT ReadDocument(const CATUnicodeString& usDocPath, KDNKdnDocContent* pContent,
                              std::size_t iMaxMemberBytes = DefaultMaxMemberBytes);
  // The same checks on a member's text already in memory (usDocPath names
  // the document in messages). Used by ReadDocument.
  static HRESULT ParseDocumentText(const CATUnicodeString& usText, const CATUnicodeString& usDocPath,
                                   KDNKdnDocContent* pContent);

  // The absolute path of an archive program ("rvq_zip" or "rvq_unzip").
  static CATUnicodeString ProgramPath(const char* pcProgram);

  KDNKdnDocFile() = delete;
};

#endif
