#ifndef KDNArchiveUtil_h
#define KDNArchiveUtil_h
// Structure archives: which PDM nodes are archives and which files they hold,
// writing the structure file of an archive from the product structure, and
// packing and unpacking archives with the archive programs.
//
// Structure file (KDNArchiveManager.h for the format) and DTD
// ("RVQArchive.dtd") are written whole: each to a temporary file beside it,
// then renamed over the old one, so that a failure (a full disk, a part
// number missing below the root) leaves the old files as they were and is
// reported as a failure. Values are escaped once with the five XML entities
// and written as UTF-8; positions as sixteen numbers ("%.16g", "C" locale).
//
// Archive programs. The commands come from the environment, read at every
// call ("program and options", split into words at blanks; no shell ever
// sees them):
//   "KDN_PACK_ARCHIVE_CMD"      first pack command     default rvq_zip -0 -q -j
//   "KDN_PACK_ADD_ARCHIVE_CMD"  further pack commands  default rvq_zip -0 -q -j
//   "KDN_UNPACK_ARCHIVE_CMD"    unpack command         default rvq_unzip -o -j -q -d
//   "KDN_PACK_ARCHIVE_MAX_COMMANDLINE"  longest command line in characters
//                               (decimal; default KDNFileUtil's limit, 8092)
// The default programs are started by absolute path from the folder of the
// base library (or the "bin" folder beside it). Every path is one quoted
// argument (CATProcess::QuoteArgument). A command counts as failed by its
// exit status alone.
//
// Packing: the structure file, the DTD, the given files, then the non-CATIA
// files of the archive read from the structure file (extra directory, then
// exchange folder) go into a new archive built under a temporary name beside
// the archive, which replaces the old archive only when every command
// succeeded. Unpacking: the archive is unpacked into a new private folder
// inside the exchange folder (KDNPrivateFolder.h: the folders of unpacks that
// were killed are swept first); the files the structure file names are then
// moved into the exchange folder, and the private folder is removed. A file
// of the exchange folder, the structure file and the DTD included, is
// replaced only when it holds the archive's content already or is unchanged
// since this process recorded it or since its download; any other is kept
// (with a warning) and keeps the time stamp recorded for it before, so that
// the next unpack keeps it again and the archive counts as changed. Only the
// files that came from the archive have their time stamps recorded.
//
// Names read from PDM nodes and structure files ("ArchiveContentFileName",
// FILENAME values) pass KDNFileUtil::CheckNameFromOutside (a single path
// component, none of the exchange folder's bookkeeping names); any other
// name is refused with an error naming it, before any file is touched.

#include <string>

#include "CATIProduct.h"
#include "CATListOfCATString.h"
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATListValCATBaseUnknown_var;
class KDNIPdmNode_var;
class KDNArchiveUtilTestAccess;
class KDNPsnNodeForUpdate;

class KDNArchiveUtil {
 public:
  // Whether the PDM node is of the archive file class. Null output: E_FAIL;
  // a null node or a node without a class name: S_OK and 0.
  static HRESULT IsArchiveNode(const KDNIPdmNode_var& spNode, unsigned char* pbIsArchive);
  // The FILENAME of the root of the archive's structure file (read before
  // into g_KDNArchiveManager). E_FAIL when the node has no structure-file
  // name or the name is empty; an error naming it when it is no single path
  // component.
  static HRESULT GetRootFileName(const KDNIPdmNode_var& spArchiveNode, CATUnicodeString* pusRootFileName);
  // Appends the FILENAME of every part of the archive's structure file.
  static HRESULT GetStoredArchiveFileNames(const KDNIPdmNode_var& spArchiveNode,
                                           CATListValCATUnicodeString* pStoredArchiveNames);
  // Whether the CATIA file node of the product (its link to the PDM window)
  // is an archive node. Null output: E_FAIL; a product without a CATIA file
  // node: E_FAIL; a product without a link: the internal error.
  static HRESULT IsPsnNodeArchiveNode(const CATIProduct_var& spProduct, unsigned char* pbIsArchive);

  // ---- archives in the product structure ----
  // Whether the product is the root of an archive: its CATIA file node is an
  // archive node whose root file name (non-empty) equals the product's
  // reference file name exactly. Null output: E_FAIL; a product without a
  // CATIA file node: S_OK and 0.
  static HRESULT IsArchiveRoot(CATIProduct_var& spProduct, unsigned char* pbIsArchiveRoot);
  // Whether the product is an archive root or stands below one (its father
  // chain); pbIsArchiveRoot (optional) tells whether it is the root itself.
  static HRESULT IsArchiveContent(CATIProduct_var& spProduct, unsigned char* pbIsArchiveContent,
                                  unsigned char* pbIsArchiveRoot = NULL);
  // The path and type of the document behind the product: the document that
  // holds it (a CGR document: the path of its "Default" shape), or the
  // "Default" shape's document when there is none. With CATIA's cache on
  // (setting "CacheActivation" of "CATIAV5Cache", read once per process), a
  // product without a part number whose "Default" shape is a CATPart gives
  // that CATPart. Path and type are empty when nothing can be read; fails
  // only for a null path output.
  static HRESULT GetProductFullPathAndType(const CATIProduct_var& spProduct, CATUnicodeString* pusFullPath,
                                           CATUnicodeString* pusType = NULL);

  // ---- saving archives for update ----
  // Saves every document of the archive's structure into the exchange folder,
  // writes its structure file (the archive node's "ArchiveContentFileName",
  // else the root's part number and ".xml") and packs the archive "<part
  // number>.RVQArchive" there; then marks the part number as archive root in
  // the load registry and reads the new structure file. The part number of
  // the root's link must make single path components of both file names.
  // The archive node may be null.
  static HRESULT SaveAndPackArchive(const CATIProduct_var& spArchiveRoot, const KDNIPdmNode_var& spArchiveNode);
  // ---- saving the archive of an update node ----
  // The same for the archive of an update node: its only instance (else its
  // reference product) as the root, its CATIA file node as the archive node,
  // which must exist. Every failure is the internal error naming the step.
  static HRESULT SaveAndPackArchive(const KDNPsnNodeForUpdate& PsnNodeForUpdate);
  // ---- end of saving the archive of an update node ----
  // Whether the archive below the root changed since it was unpacked or last
  // packed: a non-CATIA file changed, a document of the structure is modified
  // in the session, a document was added or removed against the structure
  // file, or a document's time stamp differs from the recorded one (or none
  // was recorded). E_FAIL (output 0) when the root has no CATIA file node.
  static HRESULT IsArchiveDirty(const CATIProduct_var& spArchiveRoot, unsigned char* pbIsDirty);

  // ---- archives before opening ----
  // Unpacks the archives among the PDM nodes (in list order; other nodes are
  // passed over) and marks the part files each one holds as its content in
  // the load registry. The first failure ends the operation.
  static HRESULT ProcessArchivesBeforeOpen(CATListValCATBaseUnknown_var& PdmNodes);

  // The text of a value with "&", "<", ">", "'" and '"' replaced by their
  // entities.
  static CATUnicodeString EscapeXmlString(const CATUnicodeString& usValue);

 private:
  friend class KDNArchiveUtilTestAccess;

  // The CATIA file node of the product; E_FAIL when it has none.
  static HRESULT GetPdmObjectForPsn(const CATIProduct_var& spProduct, KDNIPdmNode_var* pspIPdmNode);

  // The position of the instance in the context product (the twelve
  // coefficients of its CATIMovable position in its father's frame). E_FAIL
  // for null handles, an instance without a loaded reference, a context
  // without an instance of that reference, and a position not offered.
  static HRESULT GetProductPosition(CATIProduct_var spInstance, CATIProduct_var spContext,
                                    double* const pCoefficients);
  // Model information and feature extensions of a product: none are
  // collected (E_NOTIMPL, the lists untouched).
  static HRESULT GetModelInfoFromPsnNode(const CATIProduct_var& spProduct, CATListValCATString& Names,
                                         CATListValCATString& Values);
  static HRESULT GetFeatureExtentionsFromPsnNode(const CATIProduct_var& spProduct, CATListValCATString& List1,
                                                 CATListValCATString& List2, CATListValCATString& List3,
                                                 CATListValCATString& List4, CATListValCATString& List5);
  // Test only: the cache setting is read again on the next call.
  static void ResetCacheActivationForTests();

  // ---- the structure-file writer ----
  static HRESULT WriteStructureFile(const CATIProduct_var& spRootProduct, const CATUnicodeString& usStructureFilePath,
                                    const CATUnicodeString& usDTDDirectory);
  static HRESULT ConvertToString(const double* const pCoefficients, CATUnicodeString* pusText);
  // The pieces of the structure file, appended to its text: the part data of
  // a product (E_FAIL, nothing written, for an empty part number), its
  // direct instances, one instance with its position in the parent, and the
  // non-CATIA files of the archive last read from the path.
  static HRESULT WritePartDataTag(std::string& ioText, const CATIProduct_var& spProduct);
  static HRESULT WriteChildrenTag(std::string& ioText, const CATIProduct_var& spProduct);
  static HRESULT WriteProductChildrenTag(std::string& ioText, const CATIProduct_var& spParent,
                                         CATIProduct_var& spChild);
  static HRESULT WriteNonCatiaTags(std::string& ioText, const CATUnicodeString& usStructureFilePath);

  // ---- packing and unpacking ----
  // Packs into the archive at usArchivePath (see above). The file list is
  // read, not changed.
  static HRESULT PackArchive(const CATUnicodeString& usArchivePath, const CATUnicodeString& usStructureFilePath,
                             const CATListValCATUnicodeString& FilePaths);
  // Unpacks the archive into the exchange folder, reads its structure file
  // (usStructureFileName, in the exchange folder), moves the non-CATIA files
  // of the extra directory there and records the time stamps of what it
  // unpacked.
  static HRESULT UnpackArchive(const CATUnicodeString& usArchivePath, const CATUnicodeString& usStructureFileName);
  // ---- packing and unpacking the archive of an archive node ----
  // The archive is the node's CATIA file in the exchange folder
  // (KDNFileUtil::GetCatiaFileExMapPath), the structure file the exchange-folder
  // file its "ArchiveContentFileName" entry names (a single path component).
  // A node without that entry: E_FAIL without an error.
  static HRESULT PackArchive(const KDNIPdmNode_var& spArchiveNode, const CATListValCATUnicodeString& FilePaths);
  static HRESULT UnpackArchive(const KDNIPdmNode_var& spArchiveNode);
  // ---- end of the archive node forms ----

  // The command of a program setting: the variable's value, or the default
  // program (by absolute path) and its options.
  static HRESULT GetArchiveCommand(const char* pcVariable, const char* pcProgram, const char* pcOptions,
                                   CATUnicodeString* pusCommand);
  // Runs a command line; S_OK when the program ended with exit status 0.
  // Otherwise the message "KDNMessageUtil.RvqArchiveCommandFailed_1074" goes
  // to the information list and the failure is returned.
  static HRESULT RunArchiveCommand(const CATUnicodeString& usCommand, const char* pcFailureTrace,
                                   bool bFlush = false);

  // ---- saving archives for update ----
  // Saves the document of every product below the root, then the root's,
  // into the target folder; usSavedPaths gets the saved paths (each document
  // once when it lies in the target folder).
  static HRESULT CopyArchiveFilesToXmap(const CATIProduct_var& spRoot, const CATUnicodeString& usTargetDirectory,
                                        CATListValCATUnicodeString& usSavedPaths);
  static HRESULT CopySingleArchiveFileToXmap(const CATIProduct_var& spProduct,
                                             const CATUnicodeString& usTargetDirectory,
                                             CATListValCATUnicodeString& usSavedPaths);
  // Saves the document of the source path (or copies the file when it is not
  // in the session) into the target folder under its file name, and records
  // the saved file's time stamp.
  static HRESULT SaveToDir(const CATUnicodeString& usSourcePath, const CATUnicodeString& usTargetDirectory,
                           CATUnicodeString& usSavedPath);
  // Never reports a failed validation; null output: E_FAIL.
  static HRESULT ValidateArchiveInCatia(const CATUnicodeString& usStructureFilePath,
                                        const KDNIPdmNode_var& spArchiveNode, const CATIProduct_var& spArchiveRoot,
                                        unsigned char* pbValidationFailed);

  KDNArchiveUtil() = delete;
};

#endif
